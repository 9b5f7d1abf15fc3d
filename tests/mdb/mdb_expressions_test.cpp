// Access expressions translated for the snapshot, and the Access semantics of
// the functions they are translated to, evaluated by SQLite itself.
#include "accesssql.h"
#include "mdbformat.h"
#include "snapshotfunctions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QString>
#include <QStringList>

namespace orv::test {
namespace {

using namespace orv::mdb;

// One row serves two suites: AccessConditions translates `access` with no field context,
// AccessComplexConditions with the context from complexFields().
struct Translation {
    // Becomes the test's name through the generator lambda, so within one suite it must be unique
    // and hold only letters, digits and underscores.
    const char *label;
    // Read as UTF-8 before it is translated.
    const char *access;
    // Compared character by character with the result, so each space, quote and parenthesis the
    // translator writes is part of what is checked. A harmless change of its layout breaks these
    // rows.
    const char *sqlite;
};

// No set-up is needed: translation takes text and returns text, without a database or a fixture
// file.
class AccessConditions : public testing::TestWithParam<Translation> {};

TEST_P(AccessConditions, TranslateToSqlite)
{
    // Without a field context no name is looked up. Names are only quoted for SQLite, which is why
    // the cases can use columns that exist nowhere.
    auto r = translateCondition(QString::fromUtf8(GetParam().access));
    // Must stop the test here, since the next line dereferences the result.
    ASSERT_TRUE(r.ok()) << r.error().description.toStdString();
    EXPECT_EQ(r->toStdString(), std::string(GetParam().sqlite));
}

// Parentheses in the expected text show how the operators bind. In the Precedence case ^ binds
// first, then the minus sign, then *, Mod, +, & and last =, so -a ^ 2 is the negative of a
// squared. Dates turn into day numbers with the month read first: #1/2/2000# is 2 January, 36527,
// and 18:00 adds 0.75. True becomes -1, as Access stores it, not SQLite's 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessConditions,
    testing::Values(
        Translation{"BracketedName", "[Unit Price] > 10", "(\"Unit Price\" > 10)"},
        Translation{"QualifiedNames", "[Order Details].Qty = Orders!Qty", "(\"Order Details\".\"Qty\" = \"Orders\".\"Qty\")"},
        Translation{"QuotesInNamesAndText", "[a\"b] = 'O''Brien' Or x = \"say \"\"hi\"\"\"",
                    "((\"a\"\"b\" = 'O''Brien') OR (\"x\" = 'say \"hi\"'))"},
        Translation{"Booleans", "Active = True And Gone = No", "((\"Active\" = -1) AND (\"Gone\" = 0))"},
        Translation{"UsDate", "d = #1/2/2000#", "(\"d\" = 36527)"},
        Translation{"DateAndTime", "d < #2000-01-02 18:00#", "(\"d\" < 36527.75)"},
        Translation{"LikeAndNotLike", "a Like 'x*' And b Not Like '?#'", "((\"a\" LIKE 'x*') AND (\"b\" NOT LIKE '?#'))"},
        Translation{"BetweenBindsTighterThanAnd", "a Between 1 And 2 And b", "((\"a\" BETWEEN 1 AND 2) AND \"b\")"},
        Translation{"InAndNotIn", "a In (1, 2) Or b Not In ('x')", "((\"a\" IN (1, 2)) OR (\"b\" NOT IN ('x')))"},
        Translation{"IsNull", "a Is Null Or b Is Not Null", "((\"a\" IS NULL) OR (\"b\" IS NOT NULL))"},
        Translation{"Precedence", "-a ^ 2 * 3 + b Mod 2 & 'x' = 'y'",
                    "(orv_concat(orv_add(((- orv_pow(\"a\", 2)) * 3), orv_mod(\"b\", 2)), 'x') = 'y')"},
        Translation{"DivisionIsReal", "a / 2 > b \\ 3", "((CAST(\"a\" AS REAL) / 2) > orv_intdiv(\"b\", 3))"},
        Translation{"NotBindsLooserThanComparison", "Not a = 1", "(NOT (\"a\" = 1))"},
        Translation{"LogicalOperators", "a Xor b Or c Eqv d", "orv_eqv(orv_xor(\"a\", (\"b\" OR \"c\")), \"d\")"},
        Translation{"Functions", "UCase(Left([Name], 2)) = 'AB' And IIf(IsNull(x), 0, x) > Nz(y, 1)",
                    "((orv_ucase(orv_left(\"Name\", 2)) = 'AB') AND ((CASE WHEN orv_isnull(\"x\") THEN 0 ELSE \"x\" END) > orv_nz(\"y\", 1)))"},
        Translation{"HexAndExponent", "a = &H1F Or b = 1.5E3", "((\"a\" = 31) OR (\"b\" = 1.5E3))"},
        // An SQL comment marker is two minus signs here, never a comment.
        Translation{"NoComments", "a = 1 -- x", "(\"a\" = (1 - (- \"x\")))"},
        Translation{"ComparisonSpellings", "a =< 1 And b => 2 And c <> 3", "(((\"a\" <= 1) AND (\"b\" >= 2)) AND (\"c\" <> 3))"}),
    [](const testing::TestParamInfo<Translation> &info) { return std::string(info.param.label); });

// Input that must be refused, with the words the user should find in the message.
struct Rejection {
    const char *label;
    const char *access;
    // Only a part of the description, so the wording around it may change freely.
    const char *says;
};

// Kept apart from AccessConditions because a parameterized suite has one parameter type.
class AccessBadConditions : public testing::TestWithParam<Rejection> {};

TEST_P(AccessBadConditions, FailWithSyntaxError)
{
    auto r = translateCondition(QString::fromUtf8(GetParam().access));
    // The translation is printed only when the call wrongly succeeded, which is the one case in
    // which the result holds a value to print.
    ASSERT_FALSE(r.ok()) << r->toStdString();
    EXPECT_EQ(r.error().number, ErrorNumber::SyntaxError);
    EXPECT_TRUE(r.error().description.contains(QString::fromUtf8(GetParam().says))) << r.error().description.toStdString();
}

// Each row stops the parser at a different point. A semicolon ends nothing in a condition, it is
// an error, so the DELETE behind it never becomes a second statement. The last row also fixes how
// positions count, from 1: the first [Sales%1] takes positions 1 to 9, and the second starts at
// 15. Its %1 must come through unchanged although the message itself is put together from
// arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessBadConditions,
    testing::Values(Rejection{"Empty", "  ", "empty"},
                    Rejection{"Semicolon", "a = 1; DELETE FROM t", "unexpected ';'"},
                    Rejection{"StrayQuote", "a = 'x", "not closed"},
                    Rejection{"UnbalancedParenthesis", "(a = 1", "')' is missing"},
                    Rejection{"ExtraParenthesis", "a = 1)", "unexpected ')'"},
                    Rejection{"UnknownCharacter", "a = 1 | 2", "'|'"},
                    Rejection{"NotADate", "d = #31/31/2000#", "not a date"},
                    Rejection{"NotANumber", "a = 12abc", "not a number"},
                    Rejection{"EmptyName", "[] = 1", "empty name"},
                    Rejection{"UnknownFunction", "Shell('x') = 1", "Shell"},
                    Rejection{"WrongArgumentCount", "Left(a) = 'x'", "Left() does not take 1"},
                    Rejection{"IsWithoutNull", "a Is 1", "Is must be followed"},
                    Rejection{"BetweenWithoutAnd", "a Between 1 Or 2", "Between needs And"},
                    // The user's text is quoted as typed, placeholders and all.
                    Rejection{"NameHoldingAPlaceholder", "[Sales%1] = 1 [Sales%1]", "unexpected '[Sales%1]' at position 15"}),
    [](const testing::TestParamInfo<Rejection> &info) { return std::string(info.param.label); });

TEST(AccessSorts, TranslateDirectionsAndRejectTheRest)
{
    // ASC is left out of the result because it is SQLite's default order. A sort key can be an
    // expression as well as a name.
    EXPECT_EQ(translateOrderBy(QStringLiteral("[Name] desc, City ASC, Len(x)"))->toStdString(),
              "\"Name\" DESC, \"City\", length(\"x\")");
    // A word after the key that is no direction is an error, not an alias or a second key.
    EXPECT_EQ(translateOrderBy(QStringLiteral("[Name] upward")).error().number, ErrorNumber::SyntaxError);
    // An empty sort is refused too, so a caller that wants no ordering must not ask for a
    // translation.
    EXPECT_EQ(translateOrderBy(QStringLiteral("")).error().number, ErrorNumber::SyntaxError);
}

TEST(AccessStatements, SelectsAreRebuiltWithTheirSources)
{
    // Filled by the callback below through a reference, so it has to outlive each use of ctx.
    QStringList asked;
    SqlContext ctx;
    // The translator asks this for every table it meets and writes the returned name into the SQL.
    // Returning the name unchanged keeps the expected text readable, while the list records what
    // was asked.
    ctx.source = [&](const QString &name) -> Result<QString> {
        asked << name;
        return name;
    };
    // One statement with most clauses at once. DISTINCTROW and the final semicolon disappear, and
    // TOP 3 moves to the end as LIMIT 3.
    auto r = translateSelect(QStringLiteral("SELECT DISTINCTROW TOP 3 o.ID, [Order Details].ID, Sum(x) "
                                            "FROM Orders AS o INNER JOIN [Order Details] ON o.ID = [Order Details].ID "
                                            "WHERE o.ID > 1 GROUP BY o.ID, [Order Details].ID HAVING Sum(x) > 0 "
                                            "ORDER BY o.ID DESC;"),
                             ctx);
    ASSERT_TRUE(r.ok()) << r.error().description.toStdString();
    // Both sources have an ID, so each column is named with its source, o.ID and Order Details.ID,
    // to keep the two apart. The unnamed Sum(x) gets the name Expr1000.
    EXPECT_EQ(r->toStdString(),
              "SELECT \"o\".\"ID\" AS \"o.ID\", \"Order Details\".\"ID\" AS \"Order Details.ID\", sum(\"x\") AS \"Expr1000\" "
              "FROM \"Orders\" AS \"o\" INNER JOIN \"Order Details\" ON (\"o\".\"ID\" = \"Order Details\".\"ID\") "
              "WHERE (\"o\".\"ID\" > 1) GROUP BY \"o\".\"ID\", \"Order Details\".\"ID\" HAVING (sum(\"x\") > 0) "
              "ORDER BY \"o\".\"ID\" DESC LIMIT 3");
    // The source is asked for the table's own name, Orders, not for its alias o, and once per
    // table in FROM although the columns mention them many times.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Orders"), QStringLiteral("Order Details")}));

    // Both halves of a union and a nested select go through the same rebuilding. A column name
    // that is not ambiguous stays as it is, without its source.
    auto u = translateSelect(QStringLiteral("SELECT a FROM t UNION ALL SELECT b FROM (SELECT b FROM s) AS q ORDER BY a"), ctx);
    ASSERT_TRUE(u.ok()) << u.error().description.toStdString();
    EXPECT_EQ(u->toStdString(), "SELECT \"a\" AS \"a\" FROM \"t\" UNION ALL SELECT \"b\" AS \"b\" FROM (SELECT \"b\" AS \"b\" "
                                "FROM \"s\") AS \"q\" ORDER BY \"a\"");

    // These are recognized statements that are not translated, so they report NotSupported.
    // SyntaxError would tell the user that the text itself is wrong.
    for (const char *refused : {"PARAMETERS x Long; SELECT x FROM t", "TRANSFORM Count(a) SELECT b FROM t GROUP BY b PIVOT c",
                                "UPDATE t SET a = 1", "SELECT a INTO t2 FROM t", "SELECT TOP 5 PERCENT a FROM t",
                                "SELECT a FROM t IN 'other.mdb'"})
        EXPECT_EQ(translateSelect(QString::fromLatin1(refused), ctx).error().number, ErrorNumber::NotSupported) << refused;
    // Leading blanks, an opening parenthesis and the case of the keyword do not matter.
    EXPECT_TRUE(looksLikeSql(QStringLiteral("  select * from t")));
    EXPECT_TRUE(looksLikeSql(QStringLiteral("(SELECT 1)")));
    // Select has to be a whole word, otherwise a table with this name would be taken for a
    // statement.
    EXPECT_FALSE(looksLikeSql(QStringLiteral("Selected Customers")));
}

TEST(AccessDates, LiteralsAsDayNumbers)
{
    // Day 0 of the count. The exact comparison of doubles is sound in this test because whole
    // days, halves and quarters have exact binary values.
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("12/30/1899")), 0.0);
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("1/1/95")), 34700.0);
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("1/1/29")), 47119.0) << "two-digit years below 30 are 20xx";
    // The year-first form is accepted beside the month-first one, and 12 PM is noon, which adds
    // 0.5.
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("2000-01-01 12:00:00 PM")), 36526.5);
    // A time alone belongs to day 0, so only the fraction is left.
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("6:00")), 0.25);
    // 29 December 1899 is day -1, and 6:00 is a quarter of a day. The fraction is added to the
    // size of the number, giving -1.25. Plain addition would give -0.75.
    EXPECT_EQ(*parseDateLiteral(QStringLiteral("12/29/1899 6:00")), -1.25) << "before the epoch the time still counts forward";
    // Impossible dates are not carried over into the next month, and 13/1/2000 is not read again
    // with the day first.
    for (const char *bad : {"", "2/30/2000", "13/1/2000", "1/1/2000 25:00", "13:00 PM", "yesterday"})
        EXPECT_FALSE(parseDateLiteral(QString::fromLatin1(bad)).ok()) << bad;
}

// Has no label, because patterns make poor test names; the cases are named by their index. A row
// added in the middle therefore renames those after it.
struct LikeCase {
    const char *text, *pattern;
    bool matches;
};

class AccessLike : public testing::TestWithParam<LikeCase> {};

TEST_P(AccessLike, MatchesAsAccessDoes)
{
    // The failure text repeats both strings, as the test's name says nothing about them.
    EXPECT_EQ(accessLike(QString::fromUtf8(GetParam().text), QString::fromUtf8(GetParam().pattern)), GetParam().matches)
        << GetParam().text << " Like " << GetParam().pattern;
}

// Wildcards are * for any run, ? for one character and # for one digit. G?many fails on Germany
// because ? takes the e and the m then meets an r. In abc*? the star may take nothing, but ? still
// needs a character after abc. A wildcard in brackets stands for itself, and a bracket that is
// never closed is plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessLike,
    testing::Values(LikeCase{"Germany", "G*", true}, LikeCase{"germany", "G*", true}, LikeCase{"Germany", "*many", true},
                    LikeCase{"Germany", "G?rmany", true}, LikeCase{"Germany", "G?many", false},
                    LikeCase{"a1b", "a#b", true}, LikeCase{"aXb", "a#b", false}, LikeCase{"b", "[a-c]", true},
                    LikeCase{"d", "[a-c]", false}, LikeCase{"d", "[!a-c]", true}, LikeCase{"*", "[*]", true},
                    LikeCase{"a*b", "a[*]b", true}, LikeCase{"axb", "a[*]b", false}, LikeCase{"", "*", true},
                    LikeCase{"", "?", false}, LikeCase{"Ärger", "ä*", true}, LikeCase{"abc", "a**c", true},
                    LikeCase{"abc", "abc*?", false}, LikeCase{"a[", "a[", true}),
    [](const testing::TestParamInfo<LikeCase> &info) { return "Case" + std::to_string(info.index); });

// The registered functions, run by SQLite.
class AccessFunctions : public testing::Test {
protected:
    // Functions and collations belong to one connection, so each test opens its own empty database
    // and registers them again.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // If either assertion fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(registerAccessFunctions(m_db));
    }
    // SQLite refuses to close a connection that has open statements, so eval() must finalize what
    // it prepares.
    void TearDown() override { sqlite3_close(m_db); }
    // The first column of the first row as text; "<null>" for NULL; "error: ..." when it fails.
    std::string eval(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        // After a failed prepare there is no statement, so returning without finalizing leaks
        // nothing.
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            return std::string("error: ") + sqlite3_errmsg(m_db);
        std::string out;
        // Errors raised inside a function, such as a division by zero, appear only here and not in
        // the prepare. A statement that returns no row ends in the error text too, so pass SQL
        // that yields one.
        const int rc = sqlite3_step(st);
        // The type is asked first because the text of a NULL column is a null pointer, from which
        // no std::string may be built.
        if (rc == SQLITE_ROW)
            out = sqlite3_column_type(st, 0) == SQLITE_NULL ? "<null>"
                                                            : reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        else
            out = std::string("error: ") + sqlite3_errmsg(m_db);
        // Must come after the text is copied into `out`: the pointer to the column's text dies
        // with the statement.
        sqlite3_finalize(st);
        return out;
    }
    // Starts as null so that closing it does no harm if it was never opened.
    sqlite3 *m_db = nullptr;
};

TEST_F(AccessFunctions, TextAndOperators)
{
    EXPECT_EQ(eval("SELECT orv_concat(NULL, 'x')"), "x") << "& treats Null as empty";
    EXPECT_EQ(eval("SELECT orv_concat(NULL, NULL)"), "<null>");
    // Two texts are joined, two numbers are added, and unlike with & a Null on either side makes
    // the result Null.
    EXPECT_EQ(eval("SELECT orv_add('ab', 'cd')"), "abcd") << "+ joins two texts";
    EXPECT_EQ(eval("SELECT orv_add(2, 3)"), "5");
    EXPECT_EQ(eval("SELECT orv_add(NULL, 'x')"), "<null>");
    // 7.5 becomes 8 and 8 Mod 2 is 0. Cutting off the fraction would give 7 Mod 2, which is 1.
    EXPECT_EQ(eval("SELECT orv_mod(7.5, 2)"), "0") << "Mod rounds to even first: 8 Mod 2";
    EXPECT_EQ(eval("SELECT orv_intdiv(7, 2)"), "3");
    EXPECT_EQ(eval("SELECT orv_intdiv(1, 0)"), "error: Division by zero");
    // The upper-case form can be longer than the text, so no caller may count on an equal length.
    EXPECT_EQ(eval("SELECT orv_ucase('straße')"), "STRASSE");
    EXPECT_EQ(eval("SELECT orv_mid('abcdef', 2, 3)"), "bcd");
    EXPECT_EQ(eval("SELECT orv_mid('abcdef', 0)"), "error: Invalid procedure call: Mid starts at 1");
    EXPECT_EQ(eval("SELECT orv_right('abcdef', 2)"), "ef");
    EXPECT_EQ(eval("SELECT orv_instr('Hello', 'L')"), "3") << "InStr compares without case";
    // With three arguments the start comes first. The result still counts from the beginning of
    // the text: the l at position 4 gives 4, not 1.
    EXPECT_EQ(eval("SELECT orv_instr(4, 'Hello', 'l')"), "4");
    EXPECT_EQ(eval("SELECT orv_trim('  a b  ')"), "a b");
    EXPECT_EQ(eval("SELECT orv_nz(NULL, 5)"), "5");
    // True is -1, all bits set, so True Xor True leaves 0.
    EXPECT_EQ(eval("SELECT orv_xor(-1, -1)"), "0");
    // SQLite's own LIKE operator is replaced on this connection, so translated conditions can keep
    // the word LIKE with Access patterns.
    EXPECT_EQ(eval("SELECT 'ABC' LIKE 'a*'"), "1") << "LIKE is Access's Like";
    EXPECT_EQ(eval("SELECT 'a%c' LIKE 'a%c'"), "1");
    EXPECT_EQ(eval("SELECT 'abc' LIKE 'a%'"), "0") << "% is no wildcard in Access";
    EXPECT_EQ(eval("SELECT 'x' LIKE NULL"), "<null>");
}

TEST_F(AccessFunctions, NumbersAndDates)
{
    // A half goes to the even neighbour: 2.5 down to 2 and 3.5 up to 4.
    EXPECT_EQ(eval("SELECT orv_clng(2.5)"), "2") << "banker's rounding";
    EXPECT_EQ(eval("SELECT orv_clng(3.5)"), "4");
    // Int goes down to the next whole number and Fix goes toward zero, so they differ only below
    // zero. The .0 shows that both return a REAL.
    EXPECT_EQ(eval("SELECT orv_int(-1.5)"), "-2.0");
    EXPECT_EQ(eval("SELECT orv_fix(-1.5)"), "-1.0");
    // Currency keeps four decimals, so 1.23456 is rounded to 1.2346.
    EXPECT_EQ(eval("SELECT orv_ccur(1.23456)"), "1.2346");
    EXPECT_EQ(eval("SELECT orv_val(' 12.5 apples')"), "12.5");
    // 36527.75 is 2 January 2000 at 18:00, which this and the next three lines take apart.
    EXPECT_EQ(eval("SELECT orv_year(36527.75)"), "2000");
    EXPECT_EQ(eval("SELECT orv_month(36527.75)"), "1");
    EXPECT_EQ(eval("SELECT orv_day(36527.75)"), "2");
    EXPECT_EQ(eval("SELECT orv_hour(36527.75)"), "18");
    EXPECT_EQ(eval("SELECT orv_weekday(36527)"), "1") << "2 Jan 2000 was a Sunday";
    // 1 January 2000 is 36526, and the leap year adds 366 days, giving 36892. Parts out of range
    // are carried over here, whereas a date literal with month 13 is refused.
    EXPECT_EQ(eval("SELECT orv_dateserial(2000, 13, 1)"), "36892.0") << "month 13 is January of the next year";
    EXPECT_EQ(eval("SELECT orv_year('text')"), "error: Type mismatch: not a date");
    EXPECT_EQ(eval("SELECT orv_sqr(-1)"), "error: Invalid procedure call: Sqr of a negative number");
}

TEST_F(AccessFunctions, TextCollationIgnoresCaseBeyondAscii)
{
    // SQLite's built-in NOCASE folds only A to Z and would find these two different.
    EXPECT_EQ(eval("SELECT 'ÄRGER' = 'ärger' COLLATE ACCESSTEXT"), "1");
    // Compared by bytes, every capital comes before the small letters and this would be false.
    EXPECT_EQ(eval("SELECT 'abc' < 'ABD' COLLATE ACCESSTEXT"), "1");
    EXPECT_EQ(eval("SELECT 'b' > 'A' COLLATE ACCESSTEXT"), "1");
}

// Two decimals as text and how they must compare.
struct DecimalOrder {
    const char *label;
    const char *a;
    const char *b;
    // Only the sign counts.
    int order; // of a against b
};

// Takes the connection and eval() from AccessFunctions. That class is already a gtest Test, so the
// parameter comes from WithParamInterface; TestWithParam would bring in a second Test base.
class AccessDecimalCollation : public AccessFunctions, public testing::WithParamInterface<DecimalOrder> {};

// Decimals are text of exact digits in the snapshot; the collation orders
// them as the numbers they are, also beyond a double's 17 digits.
TEST_P(AccessDecimalCollation, OrdersAsNumbers)
{
    const DecimalOrder &c = GetParam();
    const std::string a = c.a, b = c.b;
    // The quotes keep the operands text. SQLite uses a collation only between two texts, so bare
    // numbers would be compared as numbers and pass without calling it.
    EXPECT_EQ(eval(("SELECT '" + a + "' < '" + b + "' COLLATE ACCESSDECIMAL").c_str()), c.order < 0 ? "1" : "0");
    EXPECT_EQ(eval(("SELECT '" + a + "' = '" + b + "' COLLATE ACCESSDECIMAL").c_str()), c.order == 0 ? "1" : "0");
    // Asked again with the sides swapped, because sorting needs an order that agrees with itself
    // in both directions.
    EXPECT_EQ(eval(("SELECT '" + b + "' < '" + a + "' COLLATE ACCESSDECIMAL").c_str()), c.order > 0 ? "1" : "0");
}

// Doubles near 102030405060 lie about 0.000015 apart, so the two values in BeyondADouble, which
// differ by 0.000001, would fall together. The same goes for 1.0e+20 and the twenty nines, which
// differ by 1. Text that is no number sorts after the numbers and is then compared without case.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessDecimalCollation,
    testing::Values(DecimalOrder{"NotAsText", "9", "10", -1}, DecimalOrder{"Negatives", "-10", "-9", -1},
                    DecimalOrder{"ZeroAndNegativeZero", "0", "-0.000", 0}, DecimalOrder{"TrailingZeros", "50.325", "50.325000", 0},
                    DecimalOrder{"LeadingZeros", "007.5", "7.50", 0}, DecimalOrder{"BelowOne", "0.0123", "0.123", -1},
                    DecimalOrder{"TheTwentyEighthDigit", "0.0000000000000000000000000001", "0.0000000000000000000000000002", -1},
                    DecimalOrder{"BeyondADouble", "102030405060.654321", "102030405060.654322", -1},
                    DecimalOrder{"ExponentsFromRealsTurnedToText", "1.0e+20", "99999999999999999999", 1},
                    DecimalOrder{"SmallExponent", "1.5e-3", "0.0015", 0},
                    DecimalOrder{"NumbersBeforeText", "99", "abc", -1}, DecimalOrder{"TextAsText", "abc", "ABD", -1}),
    [](const testing::TestParamInfo<DecimalOrder> &info) { return std::string(info.param.label); });

TEST(AccessDecimalText, ExactDigitsWithoutTrailingZeros)
{
    // The arguments are the digits as a whole number, how many of them follow the point, and the
    // sign: 50325000 with 6 gives 50.325000, and the zeros at the end are dropped.
    EXPECT_EQ(decimalText(50325000, 6, false), QStringLiteral("50.325"));
    // Missing places are filled with zeros after the point.
    EXPECT_EQ(decimalText(123, 5, true), QStringLiteral("-0.00123"));
    // Zeros before the point carry value and have to stay.
    EXPECT_EQ(decimalText(100, 0, false), QStringLiteral("100"));
    EXPECT_EQ(decimalText(0, 4, true), QStringLiteral("0")) << "no negative zero";
    // The largest value of the type, with 39 digits, so the conversion cannot go through a 64-bit
    // number or a double.
    const unsigned __int128 max = ~static_cast<unsigned __int128>(0);
    EXPECT_EQ(decimalText(max, 0, false), QStringLiteral("340282366920938463463374607431768211455"));
    EXPECT_EQ(decimalText(max, 38, false), QStringLiteral("3.40282366920938463463374607431768211455"));
    EXPECT_EQ(decimalText(1, 255, false), QStringLiteral("0.00000000000000000000000000000000000001"))
        << "a damaged scale is bounded";
}

// Conditions on the complex fields of the filtered table ask each of the
// record's items; anything else about them stays plain.
class AccessComplexConditions : public testing::TestWithParam<Translation> {};

// A table T with one multi-valued and one attachment field. The short names let the expected SQL
// show where each part of the context ends up.
FieldContext complexFields()
{
    FieldContext f;
    f.table = QStringLiteral("T");
    // The column of an items table that holds the rowid of the record in T an item belongs to.
    f.ownerColumn = QStringLiteral("o");
    // The column of an items table that holds the item itself.
    f.itemColumn = QStringLiteral("v");
    // Each entry gives the kind, the field's name and the table of its items. Field and table
    // differ only in case here, so "Tags" in the expected SQL is the cell and "tags" the items.
    f.complex = {{FieldContext::Kind::MultiValue, QStringLiteral("Tags"), QStringLiteral("tags")},
                 {FieldContext::Kind::Attachment, QStringLiteral("Files"), QStringLiteral("files")}};
    return f;
}

TEST_P(AccessComplexConditions, AskEachItem)
{
    const FieldContext fields = complexFields();
    // The context is passed by address and must live through the call.
    auto r = translateCondition(QString::fromUtf8(GetParam().access), &fields);
    ASSERT_TRUE(r.ok()) << r.error().description.toStdString();
    EXPECT_EQ(r->toStdString(), std::string(GetParam().sqlite));
}

// True when at least one item of the record fulfils the condition. The parts are joined as
// adjacent string literals, so `cond` has to be a literal too.
#define ANY(cond) "(EXISTS (SELECT 1 FROM \"tags\" WHERE \"tags\".\"o\" = \"T\".rowid AND " cond "))"
// True when no item fulfils it, which includes a record without items.
#define NONE(cond) "(NOT EXISTS (SELECT 1 FROM \"tags\" WHERE \"tags\".\"o\" = \"T\".rowid AND " cond "))"

// A negated operator becomes NONE around the positive one. For a record with the items a and b,
// Tags <> 'a' must be false, but asking whether any item differs from 'a' would find b and say
// true. The last four rows show when a field is left as a plain column: under Is Null, inside a
// function or parentheses, and against another complex field.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessComplexConditions,
    testing::Values(
        Translation{"Equals", "[Tags] = 'a'", ANY("(\"tags\".\"v\" = 'a')")},
        Translation{"CaseOfTheName", "tags > 'a'", ANY("(\"tags\".\"v\" > 'a')")},
        Translation{"ValueOnTheLeft", "'a' = Tags", ANY("('a' = \"tags\".\"v\")")},
        Translation{"DiffersMeansNoneEquals", "Tags <> 'a'", NONE("(\"tags\".\"v\" = 'a')")},
        Translation{"Like", "Tags Like 'a*'", ANY("(\"tags\".\"v\" LIKE 'a*')")},
        Translation{"NotLike", "Tags Not Like 'a*'", NONE("(\"tags\".\"v\" LIKE 'a*')")},
        Translation{"Between", "Tags Between 'a' And 'b'", ANY("(\"tags\".\"v\" BETWEEN 'a' AND 'b')")},
        Translation{"NotIn", "Tags Not In ('a', 'b')", NONE("(\"tags\".\"v\" IN ('a', 'b'))")},
        Translation{"IsNullAsksTheCell", "Tags Is Null", "(\"Tags\" IS NULL)"},
        Translation{"AnExpressionIsPlain", "Len(Tags) > 3", "(length(\"Tags\") > 3)"},
        Translation{"ParenthesesArePlain", "(Tags) = 'a'", "((\"Tags\") = 'a')"},
        Translation{"TwoComplexFieldsComparePlainly", "Tags = Files", "(\"Tags\" = \"Files\")"}),
    [](const testing::TestParamInfo<Translation> &info) { return std::string(info.param.label); });

TEST(AccessComplexSorts, AreRefusedNamingTheField)
{
    const FieldContext fields = complexFields();
    // The second sort has the field behind a plain key and in another case, so the check covers
    // each key and ignores case.
    for (const char *sort : {"[Tags]", "ID, files DESC"}) {
        auto r = translateOrderBy(QString::fromLatin1(sort), &fields);
        ASSERT_FALSE(r.ok()) << sort;
        EXPECT_EQ(r.error().number, ErrorNumber::NotSupported);
    }
    // The message names the kind of field and uses the name from the context: files as typed is
    // reported as 'Files'.
    EXPECT_TRUE(translateOrderBy(QStringLiteral("[Tags]"), &fields).error().description.contains(QStringLiteral("multi-valued field 'Tags'")));
    EXPECT_TRUE(translateOrderBy(QStringLiteral("files"), &fields).error().description.contains(QStringLiteral("attachment field 'Files'")));
    // A key that only contains the field is an ordinary expression and stays allowed, as in
    // conditions.
    auto plain = translateOrderBy(QStringLiteral("Len(Tags) DESC, ID"), &fields);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->toStdString(), "length(\"Tags\") DESC, \"ID\"");
}

TEST(AccessNumbers, LongLiteralsAgainstAColumnKeepEveryDigit)
{
    // This literal has 18 significant digits, more than a double keeps. As a quoted text it
    // reaches the comparison whole, to be matched against decimals that are stored as text.
    EXPECT_EQ(translateCondition(QStringLiteral("[d] = 102030405060.654321"))->toStdString(), "(\"d\" = '102030405060.654321')");
    // The side on which the column stands makes no difference.
    EXPECT_EQ(translateCondition(QStringLiteral("102030405060.654321 < d"))->toStdString(), "('102030405060.654321' < \"d\")");
    // Each bound is judged by itself: the long one is quoted, and 1 stays a number.
    EXPECT_EQ(translateCondition(QStringLiteral("d Between 0.12345678901234567 And 1"))->toStdString(),
              "(\"d\" BETWEEN '0.12345678901234567' AND 1)");
    // A double holds these, or they are not compared with a column.
    EXPECT_EQ(translateCondition(QStringLiteral("d = 50.325"))->toStdString(), "(\"d\" = 50.325)");
    // A whole number of this size fits SQLite's 64-bit integers, so it needs no quotes in spite of
    // its 18 digits.
    EXPECT_EQ(translateCondition(QStringLiteral("d = 123456789012345678"))->toStdString(), "(\"d\" = 123456789012345678)");
    // The product is a number, not stored text. SQLite puts every number before every text, so a
    // quoted literal could never be equal to it.
    EXPECT_EQ(translateCondition(QStringLiteral("d * 2 = 102030405060.654321"))->toStdString(),
              "((\"d\" * 2) = 102030405060.654321)");
}

} // namespace
} // namespace orv::test
