// Record sets of a PostgreSQL database: sources, filters and sorts in
// PostgreSQL's SQL, values of every kind of type, paging on a server-side
// cursor, nothing the user types able to write, and stopping a long
// statement on the server.
#include "pgtesting.h"

#include "daoengine.h"
#include "dbengine.h"
#include "interrupt.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace orv::test {
namespace {

// Fixture for the record set tests. They read through record sets opened on m_db, while changes to
// the data and checks of what the server holds go through runSql and sqlValue on m_connection, so
// a check does not rely on the record set under test.
class PgRecords : public PgShopTest {
protected:
    Result<std::shared_ptr<Recordset>> open(const QString &source, const QStringList &filters = {},
                                             const QString &sort = {})
    {
        return openFiltered(*m_db, source, filters, sort);
    }
    // Gives the rows as text so that a test can compare them in one string. A failed open becomes
    // a single entry with the error's number and description, which then shows up in the failed
    // comparison.
    QStringList rows(const QString &source, const QStringList &filters = {}, const QString &sort = {})
    {
        auto rs = open(source, filters, sort);
        if (!rs)
            return {QStringLiteral("ERROR %1 %2").arg(rs.error().number).arg(rs.error().description)};
        return rowsText(**rs);
    }
};

TEST_F(PgRecords, TablesViewsAndStatementsAreSources)
{
    EXPECT_EQ(rows(QStringLiteral("regions")).join(u'\n'), QStringLiteral("1|North\n2|South\n3|East"));
    EXPECT_EQ(rows(QStringLiteral("sales.invoices")).join(u'\n'),
              QStringLiteral("1|10.50|first\n2|20.00|<null>"));
    EXPECT_EQ(rows(QStringLiteral("sales.big_invoices")).join(u'\n'), QStringLiteral("2|20.00|<null>"));
    EXPECT_EQ(rows(QStringLiteral("region_counts"), {}, QStringLiteral("region_id")).join(u'\n'),
              QStringLiteral("1|10\n2|10\n3|10"));
    EXPECT_EQ(rows(QStringLiteral("events")).size(), 3) << "a partitioned table shows every partition's rows";
    // The closing semicolon and the blanks after it have to be tolerated. Regions 2 and 3 pass the
    // condition, and the statement's own ORDER BY puts East before South.
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM regions WHERE region_id > 1 ORDER BY name;  ")).join(u'\n'),
              QStringLiteral("East\nSouth"));
    // A line comment runs to the end of its line, so anything appended on that same line would be
    // swallowed by it.
    EXPECT_EQ(rows(QStringLiteral("VALUES (1, 'a') -- a closing comment")).join(u'\n'), QStringLiteral("1|a"));
    auto columns = open(QStringLiteral("orders"));
    ASSERT_TRUE(columns.ok());
    QStringList names;
    // Joins each column's name with its type number, so one comparison checks order, names and
    // types together. No row is fetched for this.
    for (const ColumnInfo &c : (*columns)->fields())
        names.append(QStringLiteral("%1:%2").arg(c.name).arg(c.type));
    EXPECT_EQ(names.join(u','), QStringLiteral("order_id:4,customer_id:4,ordered_at:23,total:20,line_total:20"));
}

TEST_F(PgRecords, ExplainAndShowGiveTheirRows)
{
    EXPECT_EQ(rows(QStringLiteral("SHOW search_path")).join(u','), QStringLiteral("\"$user\", public"));
    const QStringList plan = rows(QStringLiteral("EXPLAIN ANALYZE SELECT count(*) FROM orders;"));
    ASSERT_FALSE(plan.isEmpty());
    // PostgreSQL prints actual times when ANALYZE has really run the statement; a plain EXPLAIN
    // gives estimates alone.
    EXPECT_TRUE(plan.join(u'\n').contains(QStringLiteral("actual time"))) << plan.join(u'\n').toStdString();
    // They run in the record set's read-only transaction.
    auto write = open(QStringLiteral("EXPLAIN ANALYZE DELETE FROM orders"));
    // EXPLAIN ANALYZE executes what it explains, so this DELETE would empty the table if the
    // transaction let it write. The count of 100 below confirms that it did not.
    ASSERT_FALSE(write.ok());
    EXPECT_EQ(write.error().number, ErrorNumber::ReadOnlyDatabase) << write.error().description.toStdString();
    EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT count(*) FROM orders")), QStringLiteral("100"));
    // SHOW cannot stand as a subquery in PostgreSQL, so there is nothing to attach a WHERE to. The
    // filter must be refused with an error rather than silently dropped.
    auto filtered = open(QStringLiteral("SHOW ALL"), {QStringLiteral("name LIKE 'lock%'")});
    ASSERT_FALSE(filtered.ok());
    EXPECT_EQ(filtered.error().number, ErrorNumber::NotSupported);
}

TEST_F(PgRecords, FiltersAccumulateAndSortsTakeBracketedNames)
{
    // Both filters must hold: region 1 with an id below 10 leaves customers 3, 6 and 9, which the
    // sort reverses. The pattern cuts each line from "|c" onwards; it is case-sensitive, so
    // "|Customer" survives, and the dot stops at the line break, so every row is trimmed
    // separately.
    EXPECT_EQ(rows(QStringLiteral("customers"), {QStringLiteral("region_id = 1"), QStringLiteral("customer_id < 10")},
                   QStringLiteral("[name] desc"))
                  .join(u'\n')
                  .remove(QRegularExpression(QStringLiteral("\\|c.*"))),
              QStringLiteral("9|Customer 9\n6|Customer 6\n3|Customer 3"));
    EXPECT_EQ(rows(QStringLiteral("order_totals"), {QStringLiteral("[orders] > 3")}, QStringLiteral("[name]")).size(), 10);
    EXPECT_EQ(rows(QStringLiteral("kinds"), {QStringLiteral("tags[1] = 'x'")}).size(), 1) << "a subscript stays one";
    // The same name in the tree and in SQL: a quoted one with odd characters.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("CREATE TABLE \"Odd \"\"Name\"\"\" (\"Total [net]\" int); "
                                                  "INSERT INTO \"Odd \"\"Name\"\"\" VALUES (2), (1)")),
              QString());
    // The source is the bare table name with its inner quotes undoubled, unlike in the SQL above.
    // The column name itself contains square brackets, so the sort names it in PostgreSQL's double
    // quotes. The rows went in as 2, 1 and must come back as 1, 2.
    EXPECT_EQ(rows(QStringLiteral("Odd \"Name\""), {}, QStringLiteral("\"Total [net]\"")).join(u','), QStringLiteral("1,2"));
}

TEST_F(PgRecords, ValuesKeepTheirTypesOrTheirExactText)
{
    auto rs = open(QStringLiteral("kinds"), {}, QStringLiteral("id"));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    auto page = (*rs)->fetch(0, 10);
    ASSERT_TRUE(page.ok());
    // The checks below index rows 0 to 3, so a wrong count has to end the test here.
    ASSERT_EQ(page->size(), 4u);
    QStringList typed;
    const auto &row = (*page)[0];
    // Takes the type from the value in the first row, not from the column's description, and puts
    // the column name beside it so that a mismatch shows where it is.
    for (size_t c = 0; c < row.size(); ++c)
        typed.append(QStringLiteral("%1:%2").arg((*rs)->fields()[c].name).arg(int(row[c].type())));
    EXPECT_EQ(typed.join(u' '),
              QStringLiteral("id:3 flag:11 small:2 big:20 real4:4 real8:5 exact:8 price:6 day:7 moment:8 finer:8 "
                             "stamp_tz:8 clock:8 span:8 bytes:8209 ident:8 doc:8 tags:8 code:8 label:8"));
    // This number has more digits than a double can hold, so it survives only as text.
    EXPECT_EQ(row[6].toText(), QStringLiteral("12345678901234567890.0123456789"));
    // Compared as the scaled integer, which keeps floating-point rounding out of the check.
    EXPECT_EQ(row[7].currencyScaledValue(), 12345600);
    EXPECT_EQ(row[9].toText(), QStringLiteral("2024-02-29 13:45:10.25"));
    EXPECT_EQ(row[10].toText(), QStringLiteral("2024-02-29 13:45:10.123456"));
    // Only the date is checked, because PostgreSQL shows a timestamp with time zone in the
    // session's zone, which decides the hour and the offset.
    EXPECT_TRUE(row[11].toText().startsWith(QStringLiteral("2024-02-29 ")));
    EXPECT_EQ(row[13].toText(), QStringLiteral("1 day 02:00:00"));
    // The explicit length is needed: the first byte is zero, and without a length QByteArray would
    // take the literal as an empty string.
    EXPECT_EQ(row[14].binaryValue(), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(row[16].toText(), QStringLiteral("{\"a\": [1, 2]}"));
    // The trailing blanks are part of the expected text; trimming the value would break this.
    EXPECT_EQ(row[18].toText(), QStringLiteral("ab  "));
    // The second row is null in every column but the first, so the loop starts at 1.
    for (size_t c = 1; c < (*page)[1].size(); ++c)
        EXPECT_TRUE((*page)[1][c].isNull()) << (*rs)->fields()[c].name.toStdString();
    EXPECT_EQ((*page)[2][8].toText(), QStringLiteral("0044-03-15 BC"));
    EXPECT_EQ((*page)[2][5].toText(), QStringLiteral("NaN"));
    EXPECT_EQ((*page)[3][5].toText(), QStringLiteral("-Infinity"));
    EXPECT_EQ((*page)[3][8].toText(), QStringLiteral("infinity"));
    // Every timestamp of a column in one form, midnight's too.
    EXPECT_EQ(rows(QStringLiteral("SELECT ordered_at FROM orders WHERE order_id IN (13, 14) ORDER BY 1")).join(u','),
              QStringLiteral("2024-03-01 23:00:00,2024-03-02 00:00:00"));
}

TEST_F(PgRecords, PagesComeFromAnywhereInAnyOrder)
{
    auto rs = open(QStringLiteral("orders"), {}, QStringLiteral("order_id"));
    ASSERT_TRUE(rs.ok());
    // Lists the first column of a page. A failed fetch gives text starting with ERROR, so it
    // cannot pass for an empty page. With the sort on order_id, position n holds order n + 1.
    auto ids = [&](qint64 first, int count) {
        QStringList out;
        auto page = (*rs)->fetch(first, count);
        if (!page)
            return QStringLiteral("ERROR ") + page.error().description;
        for (const auto &row : *page)
            out.append(row[0].toText());
        return out.join(u',');
    };
    EXPECT_EQ(ids(0, 3), QStringLiteral("1,2,3"));
    // Ten rows are asked for from position 97, but three are left: a page may be short at the end.
    EXPECT_EQ(ids(97, 10), QStringLiteral("98,99,100"));
    EXPECT_EQ(ids(50, 2), QStringLiteral("51,52")) << "backwards";
    EXPECT_EQ(ids(52, 2), QStringLiteral("53,54")) << "straight on";
    EXPECT_EQ(ids(0, 1), QStringLiteral("1"));
    // Position 100 is just past the last row, which gives an empty page and not an error.
    EXPECT_EQ(ids(100, 5), QString());
    EXPECT_EQ(*(*rs)->rowCount(), 100);

    auto filtered = open(QStringLiteral("orders"), {QStringLiteral("total > 100")});
    ASSERT_TRUE(filtered.ok());
    EXPECT_EQ(*(*filtered)->rowCount(), 20);
}

TEST_F(PgRecords, TheCountAndThePagesShareOneSnapshot)
{
    auto rs = open(QStringLiteral("orders"));
    ASSERT_TRUE(rs.ok());
    // The fetch comes before the delete so that the record set has already run a statement, and so
    // has its snapshot, when the rows go away.
    ASSERT_EQ((*rs)->fetch(0, 1)->size(), 1u);
    ASSERT_EQ(runSql(m_connection, QStringLiteral("DELETE FROM orders WHERE order_id > 10")), QString());
    EXPECT_EQ(*(*rs)->rowCount(), 100);
    // Positions 90 to 99 still exist in the snapshot, so 10 of the 20 rows asked for arrive,
    // although the table itself now holds 10 rows in all. The record set opened afterwards sees
    // those 10.
    EXPECT_EQ((*rs)->fetch(90, 20)->size(), 10u);
    auto fresh = open(QStringLiteral("orders"));
    EXPECT_EQ(*(*fresh)->rowCount(), 10);
}

TEST_F(PgRecords, ALimitBoundsTheRows)
{
    RecordRequest request;
    request.source = QStringLiteral("orders");
    request.sort = QStringLiteral("total DESC");
    request.limit = 5;
    // Goes to the engine directly, because the open helper has no parameter for a limit.
    auto cursor = engineOf(*m_db)->openRecords(request);
    ASSERT_TRUE(cursor.ok());
    auto page = (*cursor)->fetch(0, 100);
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page->size(), 5u);
    // The sort must be applied before the limit: order 100 has the highest total and comes first.
    // Limiting first would sort an arbitrary five rows.
    EXPECT_EQ((*page)[0][0].toText(), QStringLiteral("100"));
    EXPECT_EQ(*(*cursor)->rowCount(), 5);
}

// One source that must be refused, with the error number expected. A null filter means none at
// all; the name becomes part of the test's name.
struct Refused {
    const char *name;
    const char *source;
    const char *filter;
    int number;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refused.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Refused &c, std::ostream *os) { *os << c.name; }

class PgRefusedSources : public PgRecords, public testing::WithParamInterface<Refused> {};

TEST_P(PgRefusedSources, FailCleanlyAndWriteNothing)
{
    const Refused &c = GetParam();
    const QStringList filters = c.filter ? QStringList{QString::fromUtf8(c.filter)} : QStringList();
    auto rs = open(QString::fromUtf8(c.source), filters);
    // Zero stands for success here, so a source that is wrongly accepted fails the comparison with
    // the expected number.
    int number = rs ? 0 : rs.error().number;
    if (rs) { // some fail only once rows are read
        auto page = (*rs)->fetch(0, 10);
        number = page ? 0 : page.error().number;
    }
    EXPECT_EQ(number, c.number);
    // Whatever the error was, the data must be untouched: all 100 orders remain, and no relation
    // has the name that the ASchemaChange case tries to create.
    EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT count(*) FROM orders")), QStringLiteral("100"));
    EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'evil'")), QStringLiteral("0"));
}

// The expected number depends on how a write is attempted. A plain DELETE and a SELECT calling
// nextval run into the read-only transaction, a DELETE inside a WITH is not supported, and a
// second statement after a semicolon is a syntax error. GoogleTest requires the generated names to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PgRefusedSources,
    testing::Values(
        Refused{"MissingName", "no_such_table", nullptr, ErrorNumber::ItemNotFound},
        Refused{"BadSql", "SELECT nonsense FROM orders", nullptr, ErrorNumber::SyntaxError},
        Refused{"TwoStatements", "SELECT 1; DELETE FROM orders", nullptr, ErrorNumber::SyntaxError},
        Refused{"AWrite", "DELETE FROM orders RETURNING *", nullptr, ErrorNumber::ReadOnlyDatabase},
        Refused{"AWritingCte", "WITH d AS (DELETE FROM orders RETURNING *) SELECT * FROM d", nullptr,
                ErrorNumber::NotSupported},
        Refused{"AnUnknownColumnInAFilter", "orders", "nonsense > 1", ErrorNumber::SyntaxError},
        Refused{"ASchemaChange", "SELECT 1 FROM (SELECT 1) x; CREATE TABLE evil (a int)", nullptr, ErrorNumber::SyntaxError},
        Refused{"AFunctionThatWrites", "SELECT nextval('orders_order_id_seq')", nullptr, ErrorNumber::ReadOnlyDatabase},
        Refused{"FilterClosingItsParenthesis", "orders", "true) UNION SELECT 1, 1, now()::timestamp, 1, 1; DELETE FROM orders --",
                ErrorNumber::SyntaxError},
        Refused{"FilterNotAnExpression", "orders", "DELETE FROM orders", ErrorNumber::SyntaxError},
        Refused{"UnhandledForeignTable", "stock", nullptr, ErrorNumber::EngineError}),
    [](const testing::TestParamInfo<Refused> &i) { return std::string(i.param.name); });

// A set of filters and a sort over orders, with the exact message expected. An empty sort string
// means no sort.
struct BadExpression {
    const char *name;
    QStringList filters;
    const char *sort;
    const char *message;
};
void PrintTo(const BadExpression &c, std::ostream *os) { *os << c.name; }

class PgBadExpressions : public PgRecords, public testing::WithParamInterface<BadExpression> {};

// A fault in a filter or the sort is told in that expression's own terms:
// which one, what and where in it; never a bracket the user did not type.
TEST_P(PgBadExpressions, AreToldInTheirOwnTerms)
{
    const BadExpression &c = GetParam();
    auto rs = open(QStringLiteral("orders"), c.filters, QString::fromUtf8(c.sort));
    ASSERT_FALSE(rs.ok());
    EXPECT_EQ(rs.error().number, ErrorNumber::SyntaxError);
    // The whole text is compared, so any change to the wording or to a character position has to
    // be made in the cases below as well.
    EXPECT_EQ(rs.error().description.toStdString(), c.message);
}

// Positions count from 1 within the expression as typed. In "total > 1)" the bracket is character
// 10; in "[total] > 0 AND nonsense" the unknown name starts at 17, with the square brackets
// counted and the preceding filter not. Where one expression is good and another bad, the message
// must quote the bad one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PgBadExpressions,
    testing::Values(
        BadExpression{"FilterCutShort", {QStringLiteral("total >")}, "", "The filter 'total >' cannot be used: it ends too early."},
        BadExpression{"FilterWithAClosingBracketTooMany", {QStringLiteral("total > 1)")}, "",
                      "The filter 'total > 1)' cannot be used: the ')' at character 10 closes a bracket that was not opened."},
        BadExpression{"SecondFilterNamingNoColumn", {QStringLiteral("total > 1"), QStringLiteral("[total] > 0 AND nonsense")}, "",
                      "The filter '[total] > 0 AND nonsense' cannot be used: column \"nonsense\" does not exist at character 17."},
        BadExpression{"SortCutShort", {QStringLiteral("total > 1")}, "total DESC,",
                      "The sort 'total DESC,' cannot be used: it ends too early."},
        BadExpression{"SortNamingNoColumn", {}, "[nonsense] DESC",
                      "The sort '[nonsense] DESC' cannot be used: column \"nonsense\" does not exist at character 1."}),
    [](const testing::TestParamInfo<BadExpression> &i) { return std::string(i.param.name); });

TEST_F(PgRecords, ATableTypeRecordsetIsOnlyForTables)
{
    EXPECT_TRUE(open(QStringLiteral("order_totals")).ok());
    // The same source that has just opened without a type is refused as a table, so the refusal
    // comes from the requested type and not from the name.
    auto view = m_db->openRecordset(QStringLiteral("order_totals"), Recordset::Table);
    ASSERT_FALSE(view.ok());
    EXPECT_EQ(view.error().number, ErrorNumber::NotSupported);
    EXPECT_TRUE(m_db->openRecordset(QStringLiteral("orders"), Recordset::Table).ok());
}

TEST_F(PgRecords, AStopCancelsTheStatementOnTheServer)
{
    // Each of the 400 rows sleeps 0.05 seconds, so counting them all takes about 20 seconds, while
    // the first two need about 0.1.
    auto rs = open(QStringLiteral("SELECT g, pg_sleep(0.05) FROM generate_series(1, 400) g"));
    ASSERT_TRUE(rs.ok());
    QElapsedTimer clock;
    clock.start();
    Result<qint64> count = qint64(0);
    {
        // The condition turns true after 200 ms and stays true, so the scope must close before the
        // record set is used again; otherwise the later fetch would be stopped as well.
        InterruptScope scope([&] { return clock.elapsed() > 200; });
        count = (*rs)->rowCount(); // 20 seconds of sleeping, were it not stopped
    }
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error().number, ErrorNumber::Cancelled);
    // The bound is generous for a slow machine yet far below the 20 seconds of a full run.
    EXPECT_LT(clock.elapsed(), 3000);
    // This query contains the pattern it searches for, so its own backend is excluded by pid. The
    // state matters too: a session that has finished still lists its last statement.
    EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%pg_sleep(0.05)%' "
                                                    "AND state = 'active' AND pid <> pg_backend_pid()")),
              QStringLiteral("0"))
        << "nothing runs on after the stop";
    // The record set is usable again; its first rows come without waiting for the rest.
    auto page = (*rs)->fetch(0, 2);
    ASSERT_TRUE(page.ok()) << page.error().description.toStdString();
    EXPECT_EQ(page->size(), 2u);

    clock.restart();
    // Starts as an error numbered 0, so the Cancelled checked below can only come from
    // openDatabase.
    Result<std::shared_ptr<Database>> stopped = makeError(0, {});
    {
        InterruptScope scope([] { return true; });
        stopped = DBEngine::openDatabase(m_connection);
    }
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().number, ErrorNumber::Cancelled) << "connecting stops too";
}

TEST_F(PgRecords, AForeignTableReadsThroughItsWrapper)
{
    // The foreign server points back at this same database, so remote_regions reads the local
    // regions table through the wrapper and no second server is needed.
    const QString made = runSql(
        m_connection,
        QStringLiteral("CREATE EXTENSION postgres_fdw; "
                       "CREATE SERVER loopback FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '%1', port '%2', dbname '%3'); "
                       "CREATE USER MAPPING FOR CURRENT_USER SERVER loopback OPTIONS (user 'orvale'); "
                       "CREATE FOREIGN TABLE remote_regions (region_id integer, name text) "
                       "SERVER loopback OPTIONS (table_name 'regions')")
            .arg(PgServer::instance().folder(), QString::number(PgServer::instance().port()), databaseOf(m_connection)));
    // Skips only when the message says that the extension is not available; any other failure of
    // the setup is caught by the assertion after it.
    if (made.contains(QStringLiteral("postgres_fdw")) && made.contains(QStringLiteral("not available")))
        GTEST_SKIP() << "postgres_fdw is not installed with this server: " << made.toStdString();
    ASSERT_EQ(made, QString());
    // The foreign table was created through m_connection after m_db was opened, so the table
    // definitions are refreshed before it is looked up.
    ASSERT_TRUE(m_db->refreshTableDefs().ok());
    auto t = tableOf(*m_db, QStringLiteral("remote_regions"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->connect().startsWith(QStringLiteral("postgres_fdw;server=loopback"))) << t->connect().toStdString();
    EXPECT_EQ(rows(QStringLiteral("remote_regions"), {QStringLiteral("region_id > 1")}, QStringLiteral("[name]")).join(u','),
              QStringLiteral("3|East,2|South"));
}

} // namespace
} // namespace orv::test
