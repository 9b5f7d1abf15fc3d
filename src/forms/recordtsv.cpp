/*
 * Writes fields as one tab-separated line, escaping tabs, line breaks and backslashes, so a raw
 * tab or newline in the result is always a boundary.
 */
#include "recordtsv.h"

namespace orv::Tsv {

QString escaped(const QString &text)
{
    qsizetype special = 0;
    for (const QChar c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\\')
            ++special;
    if (special == 0)
        return text;
    QString out;
    out.reserve(text.size() + special);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        // Escaped too, or a field holding a backslash followed by t would look like an escaped
        // tab.
        case u'\\': out += QLatin1String("\\\\"); break;
        default: out += c;
        }
    }
    return out;
}

QString line(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += u'\t';
        out += escaped(fields[i]);
    }
    return out + u'\n';
}

} // namespace orv::Tsv
