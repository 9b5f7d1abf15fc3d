#pragma once
// The Access semantics the translated SQL (accesssql.h) relies on, as SQLite
// functions: Like with Access wildcards (replacing SQLite's like()), & and +
// on text, Mod and \ with Access rounding, the text, number and date
// functions, the collation ACCESSTEXT (case-insensitive over all of Unicode,
// as Access compares text) and the collation ACCESSDECIMAL (Decimal values
// kept as exact text, compared as the numbers they are).

#include <QString>

struct sqlite3;

namespace orv::mdb {

// Registers every function and the collation on db. Returns false when SQLite refused one.
bool registerAccessFunctions(sqlite3 *db);

// Access's Like: * any run, ? one character, # one digit, [abc] [a-z] [!abc];
// letters compared without regard to case.
bool accessLike(const QString &text, const QString &pattern);

} // namespace orv::mdb
