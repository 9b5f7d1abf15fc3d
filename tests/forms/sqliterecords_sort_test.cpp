// Sorted SQLite record sets and stopping: the first rows from a top-N sort and
// the rest from the full sort agree row for row (ties included), the row count
// a sort knows without counting is the true one, a caller's limit is honoured,
// and long work stops through an InterruptScope with Cancelled.
#include "interrupt.h"
#include "sqlite/sqliterecords.h"
#include "testenv.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

using namespace orv;

namespace {

// 3000 records whose sort columns have few distinct values, so that almost
// every row ties with hundreds of others across every page boundary.
QString tiesFile()
{
    // Built on the first call and shared by the tests after it, so no test may change the file.
    // Since 7919 and 5 have no common factor, each of the five grp values gets 600 records; name
    // has seven values, while pad differs in every record of t.
    static const QString f = test::makeSqliteDatabase(QStringLiteral(R"sql(
        CREATE TABLE t(id INTEGER PRIMARY KEY, grp INTEGER, name TEXT, pad TEXT);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO t SELECT i, (i * 7919) % 5, 'n' || ((i * 31) % 7), 'p' || i FROM n;
        CREATE INDEX t_name ON t(name);
        CREATE TABLE nokey(id INTEGER PRIMARY KEY, grp INTEGER, name TEXT) WITHOUT ROWID;
        INSERT INTO nokey SELECT id, grp, name FROM t;
        CREATE VIEW v AS SELECT id, grp, name FROM t WHERE id % 3 <> 0;
        CREATE TABLE side(grp INTEGER PRIMARY KEY, label TEXT);
        INSERT INTO side VALUES (0, 'zero'), (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four');
        CREATE TABLE exact(id INTEGER PRIMARY KEY, g INTEGER);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 129)
        INSERT INTO exact SELECT i, i % 2 FROM n;
    )sql"));
    return f;
}

// The yardstick for the cursor: runs the statement straight through the SQLite library, with none
// of the code under test in between.
QStringList plainRows(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    // If preparing fails, s stays null, stepping it gives no row, and the caller gets an empty
    // list besides this failure.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList values;
        // SQLite returns a null pointer for NULL, which becomes an empty text here.
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)));
        rows << values.join(u'|');
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Joins the values with the same "|" as plainRows, so a fetched row and a plain row can be
// compared as text.
QString rowText(const std::vector<Variant> &row)
{
    QStringList values;
    for (const Variant &v : row)
        values << v.toText();
    return values.join(u'|');
}

RecordRequest request(const char *source, const char *filter, const char *sort, qint64 limit = -1)
{
    RecordRequest r;
    r.source = QString::fromUtf8(source);
    // An empty text means no filter and must not enter the list, where it would count as a filter
    // of its own.
    if (*filter)
        r.filters << QString::fromUtf8(filter);
    r.sort = QString::fromUtf8(sort);
    r.limit = limit;
    return r;
}

// ---- the first rows and the rest ----

struct SortCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char *name;
    // Either the name of a table or view, or a whole SELECT statement.
    const char *source;
    const char *filter;
    const char *sort;
    const char *plainSql; // the same records in the order promised: ties by key, else by every column
};

class SortedPaging : public testing::TestWithParam<SortCase> {};

// Pages in a shuffled order, some in the first rows and some beyond, some
// across the boundary, read again after others: each holds the records at
// its position, every time.
TEST_P(SortedPaging, FirstRowsAndTheRestAgreeRowForRowAcrossTies)
{
    const SortCase &c = GetParam();
    const QStringList expected = plainRows(tiesFile(), QString::fromUtf8(c.plainSql));
    // Makes sure there is plenty to read beyond the first rows, or the full sort would go
    // untested.
    ASSERT_GT(expected.size(), 500);
    auto cursor = openSqliteRecords(tiesFile(), request(c.source, c.filter, c.sort));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok());
    // Asked before the first fetch, so the count cannot lean on pages already read.
    EXPECT_EQ(*count, expected.size());

    constexpr int PageSize = 50;
    // With the first rows ending at 128, these pages lie inside (0 to 49), across the end (100 to
    // 149) and inside again (60 to 109).
    std::vector<qint64> starts{0, 100, 60};
    // Takes every third page: 3000 records give the starts 0, 150, and so on up to 2850.
    for (qint64 s = 0; s < expected.size(); s += PageSize * 3)
        starts.push_back(s);
    // A fixed seed keeps the order the same from run to run, so a failure can be repeated.
    std::mt19937 random(7);
    // Leaves the three chosen starts at the front and shuffles only the rest.
    std::shuffle(starts.begin() + 3, starts.end(), random);
    starts.push_back(0);   // back to the first rows after the full sort ran
    starts.push_back(110); // and across their end once more
    for (qint64 first : starts) {
        auto rows = (*cursor)->fetch(first, PageSize);
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        // Guards against a page that runs past the end, should a case have a record count that
        // does not fill its last page.
        const qint64 want = std::min<qint64>(PageSize, expected.size() - first);
        ASSERT_EQ(qint64(rows->size()), want) << "page at " << first;
        for (qint64 i = 0; i < want; ++i)
            ASSERT_EQ(rowText((*rows)[size_t(i)]).toStdString(), expected[first + i].toStdString())
                << "record " << first + i;
    }
}

// The plain statement spells out the tie-break the cursor must keep: the key for table t, and the
// remaining columns by position for sources without a rowid. In rows_equal_in_every_column tied
// rows are identical, so their order among themselves cannot show.
INSTANTIATE_TEST_SUITE_P(
    Sources, SortedPaging,
    testing::Values(
        SortCase{"table_by_few_values", "t", "", "grp", "SELECT * FROM t ORDER BY grp, id"},
        SortCase{"table_descending_two_terms", "t", "", "[grp] desc, name",
                 "SELECT * FROM t ORDER BY grp DESC, name, id"},
        SortCase{"filtered_table", "t", "grp <> 2", "name DESC", "SELECT * FROM t WHERE grp <> 2 ORDER BY name DESC, id"},
        SortCase{"table_by_an_indexed_column", "t", "", "name", "SELECT * FROM t ORDER BY name, id"},
        SortCase{"without_rowid", "nokey", "", "grp", "SELECT * FROM nokey ORDER BY grp, 1, 2, 3"},
        SortCase{"rows_equal_in_every_column", "SELECT grp, name FROM t", "", "grp",
                 "SELECT grp, name FROM t ORDER BY grp, name"},
        SortCase{"view", "v", "", "name", "SELECT * FROM v ORDER BY name, 1, 2, 3"},
        SortCase{"sql_join", "SELECT t.id, side.label FROM t JOIN side USING (grp)", "id > 10", "label",
                 "SELECT t.id, side.label FROM t JOIN side USING (grp) WHERE id > 10 ORDER BY label, 1, 2"}),
    [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

// ---- the count a sort knows ----

struct CountCase {
    const char *name;
    const char *source;
    const char *filter;
    const char *sort;
    // Must give a single row with a single value. A constant such as SELECT 5 does where the
    // number is known from the data.
    const char *plainCount;
};

class SortedCounts : public testing::TestWithParam<CountCase> {};

TEST_P(SortedCounts, AreTheNumberOfRecords)
{
    const CountCase &c = GetParam();
    const QStringList plain = plainRows(tiesFile(), QString::fromUtf8(c.plainCount));
    // Checked before front() is used below, which must not be called on an empty list.
    ASSERT_EQ(plain.size(), 1);
    auto cursor = openSqliteRecords(tiesFile(), request(c.source, c.filter, c.sort));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok()) << count.error().description.toStdString();
    // Compared as text, because plainRows delivers texts.
    EXPECT_EQ(QString::number(*count), plain.front());
    // The count stays right once pages have been read (the sort ran again).
    ASSERT_TRUE((*cursor)->fetch(500, 10).ok());
    // Goes back to the start after reading at 500. Only success is asked for, since cases such as
    // no_record have no row to return at either place.
    ASSERT_TRUE((*cursor)->fetch(0, 10).ok());
    EXPECT_EQ(QString::number(*(*cursor)->rowCount()), plain.front());
}

// The cases sit around the end of the first rows, with 128 and 129 records, and on sources that
// shape their own rows. For union_all the count is 3000 + 99 = 3099; for window_function it is 49
// numbers below 50 in each of 5 groups, 245.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SortedCounts,
    testing::Values(
        CountCase{"table", "t", "", "pad", "SELECT count(*) FROM t"},
        CountCase{"filtered_twice", "t", "grp = 1", "pad DESC", "SELECT count(*) FROM t WHERE grp = 1"},
        CountCase{"no_record", "t", "grp = 9", "pad", "SELECT 0"},
        CountCase{"fewer_than_the_first_rows", "t", "id <= 40", "pad", "SELECT 40"},
        CountCase{"one_more_than_the_first_rows", "exact", "", "g", "SELECT 129"},
        CountCase{"exactly_the_first_rows", "exact", "id <= 128", "g", "SELECT 128"},
        CountCase{"ordered_by_an_index", "t", "", "name", "SELECT count(*) FROM t"},
        CountCase{"view", "v", "", "name DESC", "SELECT count(*) FROM v"},
        CountCase{"distinct", "SELECT DISTINCT grp, name FROM t", "", "name", "SELECT count(*) FROM (SELECT DISTINCT grp, name FROM t)"},
        CountCase{"group_by", "SELECT grp, count(*) AS n FROM t GROUP BY grp", "", "n", "SELECT 5"},
        CountCase{"union_all", "SELECT id FROM t UNION ALL SELECT id FROM t WHERE id < 100", "", "id % 10",
                  "SELECT 3099"},
        CountCase{"limit_inside", "SELECT * FROM t LIMIT 700", "", "pad", "SELECT 700"},
        CountCase{"join", "SELECT t.id, side.label FROM t JOIN side USING (grp)", "", "label",
                  "SELECT count(*) FROM t JOIN side USING (grp)"},
        CountCase{"window_function", "SELECT id, row_number() OVER (PARTITION BY grp ORDER BY id) AS k FROM t", "k < 50",
                  "k", "SELECT 245"}),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

// ---- a caller's limit ----

TEST(SortedLimit, GivesTheTopRowsAndStillReadsOnWhenAskedForMore)
{
    // No two records share a pad, so this order needs no tie-break.
    const QStringList expected = plainRows(tiesFile(), QStringLiteral("SELECT * FROM t ORDER BY pad DESC"));
    // Zero, a few rows, and limits far above the 3000 records there are.
    for (qint64 limit : {0, 1, 5, 100'000, 1'000'000}) {
        auto cursor = openSqliteRecords(tiesFile(), request("t", "", "pad DESC", limit));
        ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
        // Asks for no more than the limit, so limit 0 turns into a fetch of no rows, which must
        // succeed too.
        auto top = (*cursor)->fetch(0, int(std::min<qint64>(limit, 5)));
        ASSERT_TRUE(top.ok());
        ASSERT_EQ(qint64(top->size()), std::min<qint64>(limit, 5)) << "limit " << limit;
        for (size_t i = 0; i < top->size(); ++i)
            EXPECT_EQ(rowText((*top)[i]).toStdString(), expected[qsizetype(i)].toStdString()) << "limit " << limit;
        // A hint, not a cut: reading on is slower but right.
        auto later = (*cursor)->fetch(2000, 3);
        ASSERT_TRUE(later.ok()) << "limit " << limit;
        ASSERT_EQ(later->size(), 3u);
        EXPECT_EQ(rowText(later->front()).toStdString(), expected[2000].toStdString()) << "limit " << limit;
        // The count is that of the whole record set, 3000, whatever the limit.
        EXPECT_EQ(*(*cursor)->rowCount(), expected.size());
    }
}

// Text left open would swallow whatever SQL follows the sort. Closed comments are harmless, and a
// trailing "--" comment must end with the sort as well.
TEST(SortedLimit, ASortLeavingACommentOrTextOpenIsRefused)
{
    for (const char *sort : {"pad /* open", "'pad"}) {
        auto cursor = openSqliteRecords(tiesFile(), request("t", "", sort));
        ASSERT_FALSE(cursor.ok()) << sort;
        EXPECT_EQ(cursor.error().number, ErrorNumber::SyntaxError) << sort;
    }
    auto closed = openSqliteRecords(tiesFile(), request("t", "", "pad /* closed */ DESC -- and a comment"));
    ASSERT_TRUE(closed.ok()) << closed.error().description.toStdString();
    EXPECT_EQ(*(*closed)->rowCount(), 3000);
}

// ---- stopping ----

// Statements that never end: an endless recursive query as the source, as a
// filter, or counted.
const char *const Endless = "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r";

// Names the call that is expected to be stopped; the calls before it must succeed.
enum class Stage { Open, Count, Fetch };

struct StopCase {
    const char *name;
    const char *source;
    const char *filter;
    const char *sort;
    Stage stage; // where the work never ends
};

class Stopping : public testing::TestWithParam<StopCase> {};

// The check stops the work once it has run for a while; the cursor stays
// usable for work that ends.
TEST_P(Stopping, EndlessWorkFailsWithCancelledAndTheCursorStaysUsable)
{
    const StopCase &c = GetParam();
    // The endless statement ends in "FROM r", so a case can add a condition: "ENDLESS WHERE i < 0"
    // becomes a search that never finds a row and never ends.
    const QString source = QString::fromUtf8(c.source).replace(QStringLiteral("ENDLESS"), QString::fromUtf8(Endless));
    RecordRequest r = request("", c.filter, c.sort);
    r.source = source;
    r.filters.replaceInStrings(QStringLiteral("ENDLESS"), QString::fromUtf8(Endless));

    QElapsedTimer running;
    int checks = 0;
    // Reads the clock by reference, so the clock must be started before the scope below can call
    // this.
    auto stopAfterAWhile = [&] {
        ++checks;
        return running.elapsed() > 150;
    };
    // These outlive the block on purpose. The scope ends with it, so the last fetch runs without
    // the check, which would by then say stop at once.
    std::unique_ptr<RecordCursor> cursor;
    Error failure;
    {
        running.start();
        InterruptScope scope(stopAfterAWhile);
        auto opened = openSqliteRecords(tiesFile(), r);
        // With a sort, or with a filter no row passes, the opening itself never ends, so there is
        // no cursor to go on with.
        if (c.stage == Stage::Open) {
            ASSERT_FALSE(opened.ok());
            failure = opened.error();
        } else {
            ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
            cursor = std::move(*opened);
            if (c.stage == Stage::Count) {
                auto n = cursor->rowCount();
                ASSERT_FALSE(n.ok());
                failure = n.error();
            } else {
                // Without a sort the first five rows come at once from the endless source; only
                // the far position in the next fetch cannot be reached in time.
                auto rows = cursor->fetch(0, 5);
                ASSERT_TRUE(rows.ok());
                ASSERT_EQ(rows->size(), 5u);
                auto far = cursor->fetch(1'000'000'000'000, 5);
                ASSERT_FALSE(far.ok());
                failure = far.error();
            }
        }
    }
    EXPECT_EQ(failure.number, ErrorNumber::Cancelled);
    EXPECT_EQ(failure.description, cancelledError().description);
    // More than one call shows that the check is repeated during the work and not made just once
    // at its start.
    EXPECT_GT(checks, 1) << "the engine asked often while it worked";
    // Stays null in the Open cases, which end with the checks above.
    if (cursor) {
        auto again = cursor->fetch(0, 3);
        ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
        EXPECT_EQ(again->size(), 3u);
    }
}

// In counting_a_filtered_table the records with id 1 to 4 pass on the left side of the OR, so
// opening and the last fetch of three rows can end, while counting has to go into the endless
// part.
INSTANTIATE_TEST_SUITE_P(
    Endless, Stopping,
    testing::Values(
        StopCase{"sorted_source", "ENDLESS", "", "i DESC", Stage::Open},
        StopCase{"filter_on_a_table_with_a_sort", "t", "id IN (ENDLESS WHERE i < 0)", "pad", Stage::Open},
        StopCase{"filter_on_a_source", "ENDLESS", "i < 0", "", Stage::Open},
        StopCase{"counting_a_source", "ENDLESS", "", "", Stage::Count},
        StopCase{"counting_a_filtered_table", "t", "id < 5 OR grp IN (ENDLESS WHERE i > 3)", "", Stage::Count},
        StopCase{"reading_on", "ENDLESS", "", "", Stage::Fetch}),
    [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// A plain test beside the parameterized ones: those run under the name Endless/Stopping, so the
// two do not share a suite.
TEST(Stopping, WorkThatEndsIsNotStoppedAndNoScopeCostsNothing)
{
    InterruptScope scope([] { return false; });
    auto cursor = openSqliteRecords(tiesFile(), request("t", "grp = 1", "pad"));
    ASSERT_TRUE(cursor.ok());
    // The 3000 records spread evenly over five grp values, 600 each.
    EXPECT_EQ(*(*cursor)->rowCount(), 600);
    EXPECT_FALSE(scope.interrupted());
}

} // namespace
