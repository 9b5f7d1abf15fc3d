// Record counts of SQLite tables: what the planner's statistics say without
// reading the rows (an estimate, as of the last ANALYZE), and the exact count,
// which can be stopped.
#include "interrupt.h"
#include "sqlitetesting.h"
#include "testenv.h"

#include <QThread>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Folds the outcomes of knownRecordCount into one string, so that a test checks them with a single
// comparison: "!" and the error number when the call fails, "none" when it succeeds without a
// count, else the number, with " estimated" after it where the count is flagged so.
QString known(Engine &engine, const QString &table)
{
    auto k = engine.knownRecordCount(table);
    if (!k)
        return QStringLiteral("!%1").arg(k.error().number);
    // The call went through; what may still be empty is the optional inside the result, so the two
    // tests must stay in this order.
    if (!*k)
        return QStringLiteral("none");
    return QStringLiteral("%1%2").arg((*k)->records).arg((*k)->estimated ? QStringLiteral(" estimated") : QString());
}

TEST(SqliteCounts, TheKnownCountIsTheLastAnalysisOnly)
{
    // keyed_big is partial and holds the five rows with b from 6 to 10, so a count taken from its
    // statistics would read 5 where the table has 10.
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE plain(a);"
        "CREATE TABLE keyed(a, b); CREATE INDEX keyed_a ON keyed(a); CREATE INDEX keyed_big ON keyed(b) WHERE b > 5;"
        "CREATE TABLE empty(a);"
        "INSERT INTO plain VALUES (1), (2), (3);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) INSERT INTO keyed SELECT i, i FROM n;"));
    const auto before = openSqlite(file);
    ASSERT_TRUE(before);
    EXPECT_EQ(known(*engineOf(*before), QStringLiteral("plain")), QStringLiteral("none")) << "never analysed";

    exec(file, QStringLiteral("ANALYZE"));
    const auto db = openSqlite(file);
    ASSERT_TRUE(db);
    const std::shared_ptr<Engine> engine = engineOf(*db);
    EXPECT_EQ(known(*engine, QStringLiteral("plain")), QStringLiteral("3 estimated"));
    EXPECT_EQ(known(*engine, QStringLiteral("keyed")), QStringLiteral("10 estimated")) << "the full index, not the partial one";
    EXPECT_EQ(known(*engine, QStringLiteral("empty")), QStringLiteral("none"));

    // The rows are added after the analysis, so the two ways of counting part here: the known
    // count stays at 3, the exact one reads the rows and finds 5.
    exec(file, QStringLiteral("INSERT INTO plain VALUES (4), (5)"));
    EXPECT_EQ(known(*engine, QStringLiteral("plain")), QStringLiteral("3 estimated")) << "statistics age until analysed again";
    EXPECT_EQ(*engine->countRecords(QStringLiteral("plain")), 5);
    EXPECT_EQ(known(*engine, QStringLiteral("gone")), QStringLiteral("!%1").arg(ErrorNumber::ItemNotFound));
}

// A table's RecordCount: listed (the tree, `orvale tree`) it costs nothing
// with the rows and says what it is; read on its own it is counted.
TEST(SqliteCounts, RecordCountIsListedAsKnownAndCountedWhenReadOnItsOwn)
{
    // u is analysed with one row in it and gets its second afterwards, so its known count (1) and
    // its exact count (2) differ; t has no statistics at all.
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t(a); CREATE TABLE u(a); INSERT INTO t VALUES (1), (2), (3); INSERT INTO u VALUES (1);"
        "ANALYZE u; INSERT INTO u VALUES (2);"));
    const auto db = openSqlite(file);
    ASSERT_TRUE(db);
    const auto listedAndRead = [&](const char *table) {
        auto props = *(*(*db->tableDefs())->item(QString::fromLatin1(table)))->properties();
        int i = 0;
        while (propertyName(*props, i) != u"RecordCount")
            ++i;
        // Taken before the exact read, so that nothing the count does can show in the listed
        // value.
        const Variant listed = *propertyValue(*props, i);
        const Variant read = *(*props->item(QStringLiteral("RecordCount")))->value();
        return QStringLiteral("%1 | %2 (%3)").arg(listed.toText(), read.toText()).arg(int(read.type()));
    };
    EXPECT_EQ(listedAndRead("t"), QStringLiteral("(not counted) | 3 (3)"));
    EXPECT_EQ(listedAndRead("u"), QStringLiteral("1 (estimated) | 2 (3)"));
}

TEST(SqliteCounts, ACountStopsWhenToldAndTheConnectionGoesOn)
{
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t(a);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO t SELECT i FROM n;"));
    const auto db = openSqlite(file);
    ASSERT_TRUE(db);
    const std::shared_ptr<Engine> engine = engineOf(*db);
    {
        QThread::msleep(30); // the last question of this thread lies back far enough to be asked at once
        // The callback answers yes whenever it is asked, so the count is cancelled. The braces end
        // the scope before the second count, which must run to its end on the same engine.
        const InterruptScope scope([] { return true; });
        auto n = engine->countRecords(QStringLiteral("t"));
        ASSERT_FALSE(n.ok());
        EXPECT_EQ(n.error().number, ErrorNumber::Cancelled);
    }
    auto again = engine->countRecords(QStringLiteral("t"));
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_EQ(*again, 20000);
}

} // namespace
} // namespace orv::test
