#pragma once
// The user's SQL text as the record sets take it: sources, filters and sort
// expressions in PostgreSQL's own SQL.

#include <QString>

namespace orv::pg {

// The expression with each bracketed name that stands where a term begins
// ("[Order Date] desc", "[qty] > 3 AND [code] = 'x'") written as a quoted
// identifier instead: the viewer's header click sorts by "[name]", which
// PostgreSQL would read as an array subscript. Brackets after a term (a
// subscript, ARRAY[...], a type's []) and everything inside literals, quoted
// identifiers and comments stay as they are.
QString bracketsToIdentifiers(const QString &expression);

// The statement without the blanks and semicolons that may close it.
QString withoutClosingSemicolons(const QString &sql);

// Whether the text starts like a query (SELECT, WITH, VALUES, TABLE or a
// parenthesis): decides whether a source the server could not read was meant
// as SQL (report the server's message) or as a name (report it missing).
bool looksLikeQuery(const QString &source);
// Whether the text starts with EXPLAIN or SHOW: statements that only read
// and return rows, but cannot stand as a query inside another (a cursor's,
// a filter's).
bool isReadingStatement(const QString &source);
// Whether the text starts with a word of a statement that writes or changes
// the schema (INSERT, UPDATE, DELETE, CREATE ...), which a record set never runs.
bool isStatement(const QString &source);

} // namespace orv::pg
