#pragma once
// Access's rules for the names of tables, queries, fields and indexes, as its
// own designer applies them: at most 64 characters; no period, exclamation
// point, accent grave or brackets; no leading space; no control characters.
// Names are compared without regard to case, as Access compares them.

#include <QString>

namespace orv::mdb {

constexpr int kMaxNameLength = 64;

// The rule a new name breaks, as a clause for a message ("an Access name is at
// most 64 characters long; this one has 70"), or empty when Access takes it.
QString nameRuleBroken(const QString &name);

// The same name to Access (case ignored).
bool sameAccessName(const QString &a, const QString &b);

// A name written into Access SQL: bare when it is a plain identifier that is no
// reserved word, else in brackets (which every allowed name can stand in).
QString accessSqlName(const QString &name);

} // namespace orv::mdb
