/*
 * Turns a schema and a name into the text the lists show, and parses such text back into its
 * parts. Writing quotes a part only where the reader would otherwise split or misread it, so part
 * and readPart have to change together.
 */
#include "pgnames.h"

namespace orv::pg {

namespace {

QString part(const QString &name)
{
    // An empty part is quoted too, because readPart takes an unquoted empty part as no name at
    // all.
    if (!name.isEmpty() && !name.contains(u'.') && !name.startsWith(u'"'))
        return name;
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// One part from `at`: quoted, or up to the next "." or the end.
std::optional<QString> readPart(const QString &text, qsizetype &at)
{
    if (at < text.size() && text[at] == u'"') {
        QString name;
        for (++at; at < text.size(); ++at) {
            if (text[at] == u'"') {
                if (at + 1 < text.size() && text[at + 1] == u'"') {
                    name += u'"';
                    ++at;
                    continue;
                }
                ++at;
                return name;
            }
            name += text[at];
        }
        return std::nullopt; // no closing quote
    }
    const qsizetype dot = text.indexOf(u'.', at);
    const qsizetype end = dot < 0 ? text.size() : dot;
    if (end == at)
        return std::nullopt;
    QString name = text.mid(at, end - at);
    at = end;
    return name;
}

} // namespace

QString displayName(const QString &schema, const QString &name, bool visible)
{
    return visible ? part(name) : part(schema) + u'.' + part(name);
}

// The whole text must be used up: a.b.c fails at its second dot, while "a.b".c gives the schema
// a.b and the name c.
std::optional<RelationName> parseDisplayName(const QString &text)
{
    qsizetype at = 0;
    auto first = readPart(text, at);
    if (!first)
        return std::nullopt;
    if (at == text.size())
        return RelationName{QString(), *first};
    if (text[at] != u'.')
        return std::nullopt;
    ++at;
    auto second = readPart(text, at);
    if (!second || at != text.size())
        return std::nullopt;
    return RelationName{*first, *second};
}

} // namespace orv::pg
