/*
 * Keeps one fixed table of Access expressions and works out the value SQLite gives for one of
 * them, as text that can be compared with another engine's answer. An expression is translated to
 * SQL, run as a one-value SELECT in a private in-memory database that has the Access functions
 * registered, and its result reduced by kind to a common text form. That last step needs only a
 * kind, a text and a null flag, so output from other engines can go through it too. Failures come
 * back as text starting with "error: ", so callers have no separate error path. The table is the
 * only state kept between calls.
 */
#include "dialectcases.h"

#include "accesssql.h"
#include "convertdialect.h"
#include "snapshotfunctions.h"

#include <sqlite3.h>

namespace orv::test {

const std::vector<DialectCase> &dialectCases()
{
    using K = DialectCase;
    // Built on the first call and kept until the program ends, so the returned reference and the
    // literal pointers in it stay valid. In the C++ strings a doubled backslash is one backslash,
    // Access's integer division.
    static const std::vector<DialectCase> cases = {
        // Rounding: halves to the even number.
        {"RoundHalfDown", "Round(2.5)", K::Number},
        {"RoundHalfUp", "Round(3.5)", K::Number},
        {"RoundNegativeHalf", "Round(-2.5)", K::Number},
        {"RoundToDigits", "Round(2.345, 2)", K::Number},
        {"CCur", "CCur(10.123456)", K::Number},
        {"CLngHalf", "CLng(2.5)", K::Number},
        {"IntegerDivision", "7 \\ 2", K::Number},
        {"IntegerDivisionNegative", "-7 \\ 2", K::Number},
        {"IntegerDivisionRoundsFirst", "7.5 \\ 2", K::Number},
        {"Mod", "-7 Mod 3", K::Number},
        {"ModRoundsFirst", "7.5 Mod 2", K::Number},
        {"DivisionIsReal", "7 / 2", K::Number},
        {"Power", "2 ^ 10", K::Number},
        {"NegativePower", "2 ^ -1", K::Number},
        {"Int", "Int(-2.5)", K::Number},
        {"Fix", "Fix(-2.5)", K::Number},
        {"Sgn", "Sgn(-3)", K::Number},
        {"Abs", "Abs(-3)", K::Number},
        {"Sqr", "Sqr(16)", K::Number},
        // Text.
        {"ConcatNullIsEmpty", "'a' & Null & 'b'", K::Text},
        {"ConcatOfNulls", "Null & Null", K::Text},
        {"PlusJoinsTexts", "'x' + 'y'", K::Text},
        {"PlusWithNull", "'x' + Null", K::Text},
        {"Len", "Len('hello')", K::Number},
        {"Left", "Left('hello', 2)", K::Text},
        {"Right", "Right('hello', 3)", K::Text},
        {"RightBeyond", "Right('hi', 5)", K::Text},
        {"RightNone", "Right('hi', 0)", K::Text},
        {"Mid", "Mid('hello', 2, 3)", K::Text},
        {"MidToEnd", "Mid('hello', 3)", K::Text},
        {"InStrIgnoresCase", "InStr('Hello', 'LL')", K::Number},
        {"UCase", "UCase('abc')", K::Text},
        {"LCase", "LCase('ABC')", K::Text},
        {"Trim", "Trim('  a  ')", K::Text},
        {"LTrim", "LTrim('  a')", K::Text},
        {"RTrim", "RTrim('a  ')", K::Text},
        {"Asc", "Asc('A')", K::Number},
        {"Chr", "Chr(66)", K::Text},
        {"CStr", "CStr(12)", K::Text},
        {"Nz", "Nz(Null, 5)", K::Number},
        {"IIf", "IIf(1 > 2, 'x', 'y')", K::Text},
        {"IsNullOfNull", "IsNull(Null)", K::Boolean},
        {"IsNullOfValue", "IsNull(1)", K::Boolean},
        // Dates.
        {"Year", "Year(#3/4/2001#)", K::Number},
        {"Month", "Month(#3/4/2001#)", K::Number},
        {"Day", "Day(#3/4/2001#)", K::Number},
        {"Hour", "Hour(#3/4/2001 13:05:09#)", K::Number},
        {"Minute", "Minute(#3/4/2001 13:05:09#)", K::Number},
        {"Second", "Second(#3/4/2001 13:05:09#)", K::Number},
        {"Weekday", "Weekday(#3/4/2001#)", K::Number},
        {"DateSerialCarriesMonths", "DateSerial(2001, 14, 1)", K::Date},
        {"DateSerialDayZero", "DateSerial(2001, 3, 0)", K::Date},
        {"DatePlusDays", "#1/1/2000# + 1", K::Date},
        {"DateMinusDays", "#1/2/2000 06:00# - 1", K::Date},
        {"DaysBetweenDates", "#1/2/2000 12:00# - #1/1/2000#", K::Number},
        // Like, Between, In, logic.
        {"LikeStarIgnoresCase", "'abc' Like 'A*'", K::Boolean},
        {"LikeOne", "'abc' Like 'a?c'", K::Boolean},
        {"LikeDigit", "'a1' Like 'a#'", K::Boolean},
        {"LikeNotDigit", "'ab' Like 'a#'", K::Boolean},
        {"LikeRange", "'b' Like '[a-c]'", K::Boolean},
        {"LikeNotInRange", "'d' Like '[!a-c]'", K::Boolean},
        {"LikeLiteralStar", "'a*c' Like 'a[*]c'", K::Boolean},
        {"LikeDotIsPlain", "'xzy' Like 'x.y'", K::Boolean},
        {"NotLike", "'abc' Not Like 'b*'", K::Boolean},
        {"Between", "2 Between 1 And 3", K::Boolean},
        {"In", "2 In (1, 2)", K::Boolean},
        {"True", "True", K::Boolean},
        {"AndOrNot", "Not (True And False) Or False", K::Boolean},
        {"Xor", "True Xor True", K::Boolean},
        {"Imp", "False Imp False", K::Boolean},
        {"Eqv", "True Eqv False", K::Boolean},
    };
    return cases;
}

QString caseValue(DialectCase::Kind kind, const QString &text, bool null)
{
    // Null has to be settled before the kind is looked at: its text arrives empty, which a Number
    // would report as "not a number: " and a Boolean would read as false.
    if (null)
        return QStringLiteral("<null>");
    switch (kind) {
    case DialectCase::Number: {
        bool ok = false;
        // Going through a double removes differences in spelling: "4" and "4.0" both become "4".
        // Twelve digits also hide the last bits of binary arithmetic, so 0.30000000000000004
        // becomes "0.3".
        const double d = text.toDouble(&ok);
        return ok ? QString::number(d, 'g', 12) : QStringLiteral("not a number: ") + text;
    }
    case DialectCase::Boolean:
        if (text == u"t" || text == u"true")
            return QStringLiteral("true");
        if (text == u"f" || text == u"false")
            return QStringLiteral("false");
        // Engines that give a Boolean as a number end here, and any nonzero value counts as true:
        // "-1" and "1" both give "true". Text that is no number converts to 0 and so gives
        // "false".
        return text.toDouble() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case DialectCase::Date: {
        bool ok = false;
        const double days = text.toDouble(&ok); // the snapshot's dates are day numbers
        // Text that does not parse as a number is taken as a written date. Nineteen characters is
        // the length of "YYYY-MM-DD HH:MM:SS", so "2002-02-01 00:00:00.000" loses its fraction of
        // a second.
        return ok ? conversion::sqliteDateText(days) : text.left(19);
    }
    case DialectCase::Text:
        break;
    }
    return text;
}

QString snapshotValue(const DialectCase &c)
{
    auto sql = mdb::translateCondition(QString::fromUtf8(c.access));
    if (!sql)
        return QStringLiteral("error: ") + sql.error().description;
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLite keeps functions per connection, so they must be registered on this one before the
    // statement is prepared; preparing fails on a function name it does not know.
    mdb::registerAccessFunctions(db);
    sqlite3_stmt *st = nullptr;
    // The bytes need a named variable, because the pointer passed to prepare is only good while
    // they live.
    const QByteArray text = (QStringLiteral("SELECT ") + *sql).toUtf8();
    QString out;
    // The step runs only if preparing succeeded. The column's text belongs to the statement, so it
    // is copied into a QString before the statement is finalized.
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = caseValue(c.kind, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                        sqlite3_column_type(st, 0) == SQLITE_NULL);
    else
        out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // The statement goes before the connection, as sqlite3_close refuses to close while one is
    // open. After a failed prepare st is null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

} // namespace orv::test
