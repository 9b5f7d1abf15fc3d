#pragma once
// Access SQL written in the SQL of a converted database (accesssql.h's
// SqlDialect): SQLite's, over the values as the conversion stores them there
// (Yes/No as 1 and 0, dates as ISO text, Decimal and Currency as exact
// decimal text), or PostgreSQL's (boolean, timestamp, numeric). Both write
// only the target's built-in functions, so the views, rules and defaults they
// make work in every program that reads the target. What cannot be written
// as Access means it is refused with NotSupported and the reason: a Like
// whose pattern is no literal text, text made from dates (Access writes
// dates its own way), Val(), InStr() from a position, Nz() of a value of
// unknown type.
//
// Rounding follows Access: Round(), CCur(), CLng(), \ and Mod round halves to
// the even number.

#include "accesssql.h"

namespace orv::conversion {

const mdb::SqlDialect &sqliteDialect();
const mdb::SqlDialect &postgresDialect();

// The text an SQLite target holds for a date: "YYYY-MM-DD HH:MM:SS", with
// ".mmm" when there are milliseconds; empty when days is no date.
QString sqliteDateText(double days);

} // namespace orv::conversion
