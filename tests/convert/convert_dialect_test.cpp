// The SQL a converted SQLite database holds for Access expressions: evaluated
// by plain SQLite (no function of ours), it gives what the snapshot gives for
// the same Access text; rules, defaults and queries are written with the
// target's own names.
#include "accesssql.h"
#include "convertdialect.h"
#include "dialectcases.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QString>

namespace orv::test {
namespace {

using namespace orv::mdb;

// The value of sql in an SQLite database without any function of ours.
QString plainSqlite(DialectCase::Kind kind, const QString &sql)
{
    // Each call gets its own empty in-memory database, so no table or registered function can
    // reach one case from another. An expression that needs anything beyond SQLite's built-in
    // functions therefore fails to prepare.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt *st = nullptr;
    const QByteArray text = (QStringLiteral("SELECT ") + sql).toUtf8();
    QString out;
    // Preparing and stepping share one condition, so an unknown function, a syntax error and a
    // failure at run time all end in the else branch. The text returned there starts with "error:"
    // and names the SQL, and the caller's comparison then shows it as the actual value.
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = caseValue(kind, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                        sqlite3_column_type(st, 0) == SQLITE_NULL);
    else
        out = QStringLiteral("error: %1 in %2").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql);
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is open. By now out holds its own copy of the column text or the error message,
    // whose memory belongs to SQLite and ends with these calls. Finalizing a null statement, as
    // after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class SqliteDialectValues : public testing::TestWithParam<DialectCase> {};

TEST_P(SqliteDialectValues, AreTheSnapshotsValues)
{
    const DialectCase &c = GetParam();
    // The column list is empty, so a case may use constants and functions but no field.
    auto sql = translateExpression(QString::fromUtf8(c.access), {}, conversion::sqliteDialect());
    ASSERT_TRUE(sql.ok()) << sql.error().description.toStdString();
    EXPECT_EQ(plainSqlite(c.kind, sql->sql), snapshotValue(c)) << c.access << " -> " << sql->sql.toStdString();
}

// The label becomes part of the test's name. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new case needs a label of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteDialectValues, testing::ValuesIn(dialectCases()),
                         [](const testing::TestParamInfo<DialectCase> &info) { return std::string(info.param.label); });

// One Access text and the SQL expected from it in each dialect. The SQL is compared character for
// character, brackets and spaces included, so a change in how the translator brackets its output
// shows up here even where the meaning stays the same. Rules and Defaults share the type.
struct Written {
    const char *label;
    const char *access;
    const char *sqlite;
    const char *postgres;
};

// Builds the subject of a rule the way a caller would: the name already quoted for SQL, and the
// type that decides how it is compared. The other members of SqlExpr keep their defaults.
SqlExpr column(const char *name, SqlType type)
{
    SqlExpr e;
    e.sql = quoteIdentifier(QString::fromLatin1(name));
    e.type = type;
    return e;
}

// A field's rule leaves its left side out; the field it is about stands there.
class Rules : public testing::TestWithParam<Written> {};

TEST_P(Rules, NameTheirField)
{
    // The third member is the name Access uses where it differs from the target's; left empty, one
    // name serves for both. Price is ExactText, a number kept as text, so that a dialect's
    // conversion before comparing can be seen.
    const std::vector<SqlColumn> columns = {{QStringLiteral("Qty"), SqlType::Number, {}},
                                            {QStringLiteral("Code"), SqlType::Text, {}},
                                            {QStringLiteral("Price"), SqlType::ExactText, {}}};
    const Written &w = GetParam();
    // The label also picks the subject: a case with "Price" in its label is about the Price
    // column, any other about Qty. Keep that in mind when naming a new case.
    const bool onPrice = QString::fromLatin1(w.label).contains(QStringLiteral("Price"));
    const SqlExpr subject = onPrice ? column("Price", SqlType::ExactText) : column("Qty", SqlType::Number);
    // Both calls get the same text, subject and columns, so a difference between the two results
    // comes from the dialect alone.
    auto lite = translateRule(QString::fromUtf8(w.access), subject, columns, conversion::sqliteDialect());
    auto pg = translateRule(QString::fromUtf8(w.access), subject, columns, conversion::postgresDialect());
    ASSERT_TRUE(lite.ok()) << lite.error().description.toStdString();
    ASSERT_TRUE(pg.ok()) << pg.error().description.toStdString();
    EXPECT_EQ(lite->sql.toStdString(), std::string(w.sqlite));
    EXPECT_EQ(pg->sql.toStdString(), std::string(w.postgres));
}

// And binds tighter than Or, so "Is Null Or >5 And <10" becomes one test for null or a pair of
// comparisons, with the field put in three times. Like ignores case as in Access: SQLite gets
// upper() with GLOB, PostgreSQL the ~* operator on a cast to text, with A* turned into ^A.*$. In
// OtherFieldsByName each comparison has a left side of its own, so no subject is added, and [code]
// and [QTY] are found whatever their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    testing::Values(Written{"Comparison", ">=0", "(\"Qty\" >= 0)", "(\"Qty\" >= 0)"},
                    Written{"Between", "Between 0 And 1", "(\"Qty\" BETWEEN 0 AND 1)", "(\"Qty\" BETWEEN 0 AND 1)"},
                    Written{"EachSideOfOr", "Is Null Or >5 And <10",
                            "((\"Qty\" IS NULL) OR ((\"Qty\" > 5) AND (\"Qty\" < 10)))",
                            "((\"Qty\" IS NULL) OR ((\"Qty\" > 5) AND (\"Qty\" < 10)))"},
                    Written{"BareValuesMeanEquals", "\"M\" Or \"F\"", "((\"Qty\" = 'M') OR (\"Qty\" = 'F'))",
                            "((\"Qty\" = 'M') OR (\"Qty\" = 'F'))"},
                    Written{"NotLike", "Not Like \"A*\"", "(NOT (upper(\"Qty\") GLOB 'A*'))",
                            "(NOT (CAST(\"Qty\" AS text) ~* '^A.*$'))"},
                    Written{"InList", "In (1, 2)", "(\"Qty\" IN (1, 2))", "(\"Qty\" IN (1, 2))"},
                    Written{"OtherFieldsByName", "[code] <> '' And Len([Code]) < [QTY]",
                            "((\"Code\" <> '') AND (length(\"Code\") < \"Qty\"))",
                            "((\"Code\" <> '') AND (length(\"Code\") < \"Qty\"))"},
                    Written{"PriceComparesAsNumber", ">0", "(CAST(\"Price\" AS REAL) > 0)", "(\"Price\" > 0)"}),
    [](const testing::TestParamInfo<Written> &info) { return std::string(info.param.label); });

TEST(RulesRefused, SaySo)
{
    const std::vector<SqlColumn> columns = {{QStringLiteral("Qty"), SqlType::Number, {}}};
    // A rule has no parameters to fall back on, so a name outside the column list is an error, and
    // the message repeats the name for the user.
    auto unknown = translateRule(QStringLiteral("[Nope] > 1"), column("Qty", SqlType::Number), columns,
                                 conversion::sqliteDialect());
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error().description.contains(QStringLiteral("no field [Nope]")));
    // A pattern is rewritten during translation, as A* is into a GLOB or a regular expression.
    // What a field holds is not known then, so a pattern taken from one is refused as not
    // supported.
    auto pattern = translateRule(QStringLiteral("Like [Qty]"), column("Qty", SqlType::Number), columns,
                                 conversion::sqliteDialect());
    ASSERT_FALSE(pattern.ok());
    EXPECT_EQ(pattern.error().number, ErrorNumber::NotSupported);
    // Inside a function's arguments a comparison is whole.
    EXPECT_FALSE(translateRule(QStringLiteral("IIf(>0, 1, 0) = 1"), column("Qty", SqlType::Number), columns,
                               conversion::sqliteDialect())
                     .ok());
    // The subject is typed as a date here so that comparing it with Date() makes sense.
    // Translation succeeds and only sets the clock flag, which leaves it to the caller what to do
    // with such a rule.
    auto clock = translateRule(QStringLiteral("<Date()"), column("Qty", SqlType::Date), columns, conversion::sqliteDialect());
    ASSERT_TRUE(clock.ok());
    EXPECT_TRUE(clock->clock) << "SQLite takes no clock in a rule: the conversion must know";
}

// Each Access rounding repeats its operand in SQLite's SQL, so nested ones
// grow the text fivefold a level; and a number of digits is written out as a
// power of ten. Both are refused before they take the memory.
TEST(ExpressionsTooLarge, AreRefused)
{
    const std::vector<SqlColumn> columns = {{QStringLiteral("Qty"), SqlType::Number, {}}};
    // Eight integer divisions in a chain, each holding the one before as its left operand. At five
    // copies a level the innermost operand would be written 5^8 = 390625 times.
    const QString chained = QStringLiteral("[Qty] + 0.5") + QStringLiteral(" \\ 3").repeated(8);
    auto nested = translateExpression(chained, columns, conversion::sqliteDialect());
    // The streamed text is evaluated only when the assertion fails, which is when nested does hold
    // a value, so reading nested->sql there is no access to a missing result.
    ASSERT_FALSE(nested.ok()) << nested->sql.size();
    EXPECT_EQ(nested.error().number, ErrorNumber::NotSupported);
    EXPECT_TRUE(nested.error().description.contains(QStringLiteral("nests too deeply"))) << nested.error().description.toStdString();
    // The same chain passes for PostgreSQL because a call of round() names its operand once, so
    // the text grows by a fixed amount a level. The limit is on the size of the result, not on the
    // number of divisions.
    EXPECT_TRUE(translateExpression(chained, columns, conversion::postgresDialect()).ok()) << "its rounding is round()";

    // The bounds on digits are the same in both dialects: 28 is accepted, 29 and -1 are refused.
    // At 28 the power of ten is still a short literal, a one and 28 zeros, where 999999999 would
    // ask for about a gigabyte of text.
    for (const mdb::SqlDialect *d : {&conversion::sqliteDialect(), &conversion::postgresDialect()}) {
        for (const char *digits : {"999999999", "29", "-1"}) {
            auto e = translateExpression(QStringLiteral("Round([Qty], %1)").arg(QLatin1String(digits)), columns, *d);
            ASSERT_FALSE(e.ok()) << digits;
            EXPECT_EQ(e.error().number, ErrorNumber::NotSupported) << digits;
        }
        EXPECT_TRUE(translateExpression(QStringLiteral("Round([Qty], 28)"), columns, *d).ok());
        // Three levels make at most 5^3 = 125 copies, so ordinary nesting still has to pass.
        EXPECT_TRUE(translateExpression(QStringLiteral("([Qty] + 0.5) \\ 3 \\ 2 \\ 2"), columns, *d).ok());
    }
}

class Defaults : public testing::TestWithParam<Written> {};

// translateDefault takes no column list, unlike translateRule: a default is worked out before
// there is a row to read from.
TEST_P(Defaults, AreConstants)
{
    const Written &w = GetParam();
    auto lite = translateDefault(QString::fromUtf8(w.access), conversion::sqliteDialect());
    auto pg = translateDefault(QString::fromUtf8(w.access), conversion::postgresDialect());
    ASSERT_TRUE(lite.ok()) << lite.error().description.toStdString();
    ASSERT_TRUE(pg.ok()) << pg.error().description.toStdString();
    EXPECT_EQ(lite->sql.toStdString(), std::string(w.sqlite));
    EXPECT_EQ(pg->sql.toStdString(), std::string(w.postgres));
}

// A leading equals sign is dropped, and No becomes 0 in SQLite but FALSE in PostgreSQL, which has
// a boolean type. Access date literals put the month first. SQLite keeps dates as text, so Date()
// gets ' 00:00:00' appended to have the same form as the literal '1999-12-31 00:00:00'; without it
// the two would not compare equal on the same day. 'localtime' is needed because SQLite's 'now' is
// UTC.
INSTANTIATE_TEST_SUITE_P(
    Cases, Defaults,
    testing::Values(Written{"Number", "0", "0", "0"}, Written{"EqualsSign", "=No", "0", "FALSE"},
                    Written{"Text", "\"n/a\"", "'n/a'", "'n/a'"},
                    Written{"Today", "Date()", "(date('now', 'localtime') || ' 00:00:00')", "CAST(CURRENT_DATE AS timestamp)"},
                    Written{"DateLiteral", "#12/31/1999#", "'1999-12-31 00:00:00'", "TIMESTAMP '1999-12-31 00:00:00'"}),
    [](const testing::TestParamInfo<Written> &info) { return std::string(info.param.label); });

TEST(DefaultsRefused, WhenTheyNameAField)
{
    auto d = translateDefault(QStringLiteral("[Other] + 1"), conversion::sqliteDialect());
    ASSERT_FALSE(d.ok());
    EXPECT_TRUE(d.error().description.contains(QStringLiteral("cannot refer to fields")));
}

// Queries: every name written as its table spells it; * as the columns it
// stands for, named as Access names them.
class ResolvedQueries : public testing::Test {
protected:
    // The context keeps a pointer to the dialect, so the dialect must outlive it. The two lambdas
    // capture nothing and stay valid after the fixture is gone.
    SqlContext context(const SqlDialect &dialect)
    {
        SqlContext ctx;
        ctx.dialect = &dialect;
        // First step of the lookup: a table name as the query writes it, in any case, becomes the
        // table's own spelling. An unknown name is an error.
        ctx.source = [](const QString &name) -> Result<QString> {
            if (name.compare(QStringLiteral("orders"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Orders");
            if (name.compare(QStringLiteral("order details"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Order Details");
            return makeError(ErrorNumber::ItemNotFound, QStringLiteral("no '%1'").arg(name));
        };
        // Second step: it is given the spelling that source returned, so an exact comparison is
        // enough, and whatever is not Orders is Order Details. Both tables have an ID, which the
        // tests for ambiguous names and for * rely on. "Long name cut" is the target's name for
        // what Access calls "Long name".
        ctx.columns = [](const QString &source) -> Result<std::vector<SqlColumn>> {
            if (source == u"Orders")
                return std::vector<SqlColumn>{{QStringLiteral("ID"), SqlType::Number, {}},
                                              {QStringLiteral("When"), SqlType::Date, {}},
                                              {QStringLiteral("Long name cut"), SqlType::Text, QStringLiteral("Long name")}};
            return std::vector<SqlColumn>{{QStringLiteral("ID"), SqlType::Number, {}},
                                          {QStringLiteral("Price"), SqlType::ExactText, {}}};
        };
        return ctx;
    }
};

TEST_F(ResolvedQueries, NameEveryColumnAsTheTargetSpellsIt)
{
    const SqlContext ctx = context(conversion::postgresDialect());
    // Nearly every name is written in another case than its table's. [long name] is looked up by
    // its Access name and comes out as "Long name cut"; it and [when] belong to one table each, so
    // they stay unqualified.
    auto q = translateQuery(QStringLiteral("SELECT o.id, [long name], d.PRICE FROM orders AS o INNER JOIN [order details] AS d "
                                           "ON o.ID = d.id WHERE [when] > #1/1/2000# ORDER BY o.Id"),
                            ctx);
    ASSERT_TRUE(q.ok()) << q.error().description.toStdString();
    EXPECT_EQ(q->sql.toStdString(),
              "SELECT \"o\".\"ID\" AS \"ID\", \"Long name cut\" AS \"Long name cut\", \"d\".\"Price\" AS \"Price\" FROM "
              "\"Orders\" AS \"o\" INNER JOIN \"Order Details\" AS \"d\" ON (\"o\".\"ID\" = \"d\".\"ID\") WHERE (\"When\" > "
              "TIMESTAMP '2000-01-01 00:00:00') ORDER BY \"o\".\"ID\"");
    ASSERT_EQ(q->columns.size(), 3u);
    // The type of a result column comes from the table's column, so whoever reads the query still
    // knows that Price is a number kept as text.
    EXPECT_EQ(q->columns[2].type, SqlType::ExactText);
}

TEST_F(ResolvedQueries, StarBecomesTheColumnsNamedAsAccessNamesThem)
{
    const SqlContext ctx = context(conversion::sqliteDialect());
    // ID is in both tables, so each of the two gets its table's name in front, as in "Orders.ID";
    // When is in one table and keeps its bare name. The count is three columns of Orders and two
    // of Order Details.
    auto q = translateQuery(QStringLiteral("SELECT * FROM Orders INNER JOIN [Order Details] ON Orders.ID = [Order Details].ID"), ctx);
    ASSERT_TRUE(q.ok()) << q.error().description.toStdString();
    EXPECT_TRUE(q->sql.startsWith(QStringLiteral("SELECT \"Orders\".\"ID\" AS \"Orders.ID\", \"Orders\".\"When\" AS \"When\"")))
        << q->sql.toStdString();
    EXPECT_TRUE(q->sql.contains(QStringLiteral("\"Order Details\".\"ID\" AS \"Order Details.ID\""))) << q->sql.toStdString();
    EXPECT_EQ(q->columns.size(), 5u);
}

TEST_F(ResolvedQueries, AmbiguousAndUnknownNamesAreRefused)
{
    const SqlContext ctx = context(conversion::sqliteDialect());
    auto ambiguous = translateQuery(QStringLiteral("SELECT ID FROM Orders, [Order Details]"), ctx);
    ASSERT_FALSE(ambiguous.ok());
    EXPECT_TRUE(ambiguous.error().description.contains(QStringLiteral("more than one table")));
    // Access takes a name that no table has for a parameter and asks for its value. A stored view
    // cannot ask, so the message has to speak of a parameter rather than of a missing field.
    auto parameter = translateQuery(QStringLiteral("SELECT ID FROM Orders WHERE ID = [Which order?]"), ctx);
    ASSERT_FALSE(parameter.ok());
    EXPECT_TRUE(parameter.error().description.contains(QStringLiteral("parameter")));
    // Price is found in the subquery's own FROM, without a table name. The cast matters because
    // max() on text would rank '9.5' above '10.25'.
    auto subquery = translateQuery(QStringLiteral("SELECT ID FROM Orders WHERE ID > (SELECT Max(Price) FROM [Order Details])"), ctx);
    ASSERT_TRUE(subquery.ok()) << subquery.error().description.toStdString();
    EXPECT_TRUE(subquery->sql.contains(QStringLiteral("max(CAST(\"Price\" AS REAL))"))) << subquery->sql.toStdString();
}

} // namespace
} // namespace orv::test
