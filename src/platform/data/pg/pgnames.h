#pragma once
// How the tree names PostgreSQL relations: the bare name when the
// connection's search path finds the relation under it, else "schema.name".
// A part that holds a "." or starts with a double quote is written as a
// quoted identifier ("a.b"), so every name reads back to one schema and one
// name, and no two relations share a name in the lists.

#include <QString>

#include <optional>

namespace orv::pg {

struct RelationName {
    QString schema; // empty: a bare name, found through the search path
    QString name;
};

QString displayName(const QString &schema, const QString &name, bool visible);

// The parts of a name written as displayName writes them (a quoted part may
// be written for any name); nothing when the text is no such name.
std::optional<RelationName> parseDisplayName(const QString &text);

} // namespace orv::pg
