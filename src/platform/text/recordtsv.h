#pragma once
// Lines of tab-separated text that stay one line each, whatever the texts
// hold: inside a field a tab, a line feed, a carriage return and a backslash
// are written as \t, \n, \r and \\ (as PostgreSQL's text format writes
// them), so a reader splits lines on "\n" and fields on "\t" and
// then undoes the four escapes. The viewer's copied cells, `orvale records
// --format tsv` and the lines of `orvale tree` are written so.

#include <QStringList>

namespace orv::Tsv {

// text with its tabs, line breaks, carriage returns and backslashes escaped.
QString escaped(const QString &text);
// The same written at out, which has room for twice text's length; returns
// the end of what it wrote. For callers that build many lines in one buffer.
QChar *escapeInto(QStringView text, QChar *out);
// The same appended to out.
void appendEscaped(QStringView text, QString &out);
// The fields escaped, joined by tabs, ending with "\n".
QString line(const QStringList &fields);
// text with the four escapes undone: "\t", "\n", "\r" and "\\" become the
// character they stand for; a backslash before anything else stays as it is.
QString unescaped(QStringView text);

} // namespace orv::Tsv
