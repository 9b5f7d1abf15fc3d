/*
 * Escapes fields so that tabs and line feeds are left to act as separators, and undoes it again.
 * escapeOf() decides what needs a backslash, and escapeInto() writes the result unchecked, so both
 * of its callers here size the buffer first.
 */
#include "recordtsv.h"

namespace orv::Tsv {

namespace {

// The letter after the backslash that stands for c, or 0 when c stands for itself.
char16_t escapeOf(char16_t c)
{
    if (c > u'\\')
        return 0; // most characters: one comparison
    switch (c) {
    case u'\t': return u't';
    case u'\n': return u'n';
    case u'\r': return u'r';
    case u'\\': return u'\\';
    default: return 0;
    }
}

} // namespace

QChar *escapeInto(QStringView text, QChar *out)
{
    for (const QChar c : text) {
        if (const char16_t e = escapeOf(c.unicode())) {
            *out++ = u'\\';
            *out++ = e;
        } else {
            *out++ = c;
        }
    }
    return out;
}

void appendEscaped(QStringView text, QString &out)
{
    const qsizetype at = out.size();
    // Room for the worst case, every character escaped; the surplus is cut off below. For a, tab,
    // b it grows by 6, writes 4 and drops 2. Growing may move the buffer, so text must not be a
    // view into out.
    out.resize(at + 2 * text.size());
    QChar *end = escapeInto(text, out.data() + at);
    out.truncate(end - out.constData());
}

QString escaped(const QString &text)
{
    // Counting first gives the exact length, and lets text without specials return as it is.
    qsizetype special = 0;
    for (const QChar c : text)
        special += escapeOf(c.unicode()) != 0;
    if (special == 0)
        return text;
    QString out;
    out.resize(text.size() + special);
    escapeInto(text, out.data());
    return out;
}

QString line(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // An empty list gives just "\n", the same line as one empty field.
        if (i)
            out += u'\t';
        out += escaped(fields[i]);
    }
    return out + u'\n';
}

QString unescaped(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // 0 after the last character matches no escape, so a trailing backslash is kept.
        const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        const char16_t meant = c != u'\\' ? 0
                               : next == u't' ? u'\t'
                               : next == u'n' ? u'\n'
                               : next == u'r' ? u'\r'
                               : next == u'\\' ? u'\\'
                                               : 0;
        if (meant) {
            out += QChar(meant);
            // Skips the second character of the pair, so an escaped backslash followed by t gives
            // a backslash and t, not a tab.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace orv::Tsv
