// Record sets of SQLite files: what a source is, values and types, filters
// and sort, errors, the read-only rules, paging from any position; sorted
// record sets (the first rows from a top-N sort and the rest from the full
// sort agree row for row, ties included; the count a sort knows without
// counting is the true one; a caller's limit), and long work stopped through
// an InterruptScope with Cancelled.
#include "interrupt.h"
#include "sqliterecords.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

using namespace orv;

namespace {

// The kv rows are inserted out of key order so that reading in key order shows. BigOrders keeps
// the orders 1, 4 and 6, whose amounts are above 90. The virtual tables are there for the write
// tests, together with the shadow tables SQLite makes for them.
const char *const OrdersSql = R"sql(
CREATE TABLE Orders(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER, note BLOB);
INSERT INTO Orders VALUES (1, 'Ann', 120.5, 3, NULL), (2, 'Bob', 80, 7, x'00ff'), (3, 'Cid', 15.25, 1, NULL),
                          (4, 'Ann', 300, 2, NULL), (5, 'Dee', 45, 9, NULL), (6, 'Bob', 99.5, 4, NULL);
CREATE VIEW BigOrders AS SELECT id, customer, amount FROM Orders WHERE amount > 90;
CREATE TABLE "Odd ""Name""" (a INTEGER);
INSERT INTO "Odd ""Name""" VALUES (10), (20);
CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID;
INSERT INTO kv VALUES ('b', 2), ('a', 1), ('c', 3);
CREATE TABLE types(i INTEGER, big BIGINT, r REAL, t VARCHAR(20), m TEXT, b BLOB, d DATETIME, flag BOOLEAN, n);
INSERT INTO types VALUES (2147483647, 4294967296, 1.5, 'x', 'long text', x'0102', '2024-01-02', 1, NULL);
CREATE VIRTUAL TABLE docs USING fts5(title, body);
INSERT INTO docs VALUES ('Tea', 'green and black tea'), ('Coffee', 'roasted beans');
CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1);
INSERT INTO boxes VALUES (1, 0.5, 1.5);
)sql";

// Leaves the type and the limit of the request at their defaults; tableType below changes the
// type.
RecordRequest request(const QString &source, QStringList filters = {}, const QString &sort = {})
{
    RecordRequest r;
    r.source = source;
    r.filters = std::move(filters);
    r.sort = sort;
    return r;
}

// Every record, one line each, values joined by "|" (Null as "<null>").
QString dump(RecordCursor &cursor, int page = 4)
{
    // Collects the text page by page, so a dump also goes through the joins between pages.
    QString text;
    // Has no end condition of its own: a page shorter than asked ends it. Six records in pages of
    // 4 take two fetches; a count that divides evenly takes one more, which comes back empty.
    for (qint64 first = 0;; first += page) {
        auto rows = cursor.fetch(first, page);
        EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().description.toStdString());
        // Without this return a cursor that keeps failing would keep the loop running.
        if (!rows)
            return text;
        for (const auto &row : *rows) {
            QStringList values;
            for (const Variant &v : row)
                values << (v.isNull() ? QStringLiteral("<null>") : v.toText());
            // Each record ends its line, the last one too, which is why the expected texts end in
            // a line break.
            text += values.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        if (int(rows->size()) < page)
            return text;
    }
}

// Turns a failed opening into text as well, so a comparison that goes wrong shows the error number
// and description in place of the records.
QString openAndDump(const QString &file, const RecordRequest &r)
{
    auto cursor = openSqliteRecords(file, r);
    if (!cursor)
        return QStringLiteral("error %1: %2").arg(cursor.error().number).arg(cursor.error().description);
    return dump(**cursor);
}

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RecordSets : public testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the database is set up anew each
    // time and one test's work does not carry over to the next.
    QString file = test::makeSqliteDatabase(QString::fromUtf8(OrdersSql));
};

// ---- what a source is ----

struct SourceCase {
    // Shown as part of the test's name, so letters, digits and underscores only, and no name
    // twice.
    const char *name;
    const char *source;
    // The records in the form dump writes: values joined by "|", one record to a line.
    const char *expected;
};

// Takes WithParamInterface and not TestWithParam, because RecordSets already is a testing::Test
// and a second one would make the base ambiguous.
class RecordSources : public RecordSets, public testing::WithParamInterface<SourceCase> {};

TEST_P(RecordSources, ReadsTheRecordsOfTheSource)
{
    EXPECT_EQ(openAndDump(file, request(QString::fromUtf8(GetParam().source))).toStdString(), GetParam().expected);
}

// A name is looked up as it stands, quotes included, while a statement is run as SQL. The
// statements with a semicolon or a closing comment show that such endings do not spoil what is
// built around them, and the values clause that a statement need not begin with SELECT.
INSTANTIATE_TEST_SUITE_P(
    Sources, RecordSources,
    testing::Values(
        SourceCase{"table_in_key_order", "kv", "a|1\nb|2\nc|3\n"},
        SourceCase{"view_by_name", "BigOrders", "1|Ann|120.5\n4|Ann|300\n6|Bob|99.5\n"},
        SourceCase{"name_needing_quotes", "Odd \"Name\"", "10\n20\n"},
        SourceCase{"sql_statement", "SELECT customer, qty FROM Orders WHERE qty > 4 ORDER BY qty",
                   "Bob|7\nDee|9\n"},
        SourceCase{"sql_with_semicolon_and_comment", "SELECT id FROM Orders WHERE id < 3; -- first two\n",
                   "1\n2\n"},
        SourceCase{"sql_ending_in_a_comment", "SELECT id FROM Orders WHERE id = 5 -- just one", "5\n"},
        SourceCase{"values_clause", "VALUES (1, 'a'), (2, 'b')", "1|a\n2|b\n"}),
    [](const testing::TestParamInfo<SourceCase> &info) { return std::string(info.param.name); });

// A table of as many columns as SQLite's result holds (SELECT * of it works):
// read, filtered and sorted like any other, with no column of the record
// set's own beside them.
TEST(WideTables, ATableOfTheMostColumnsSQLiteTakesIsReadFilteredAndSorted)
{
    // Three rows of 2000 values that are zero but for the first column (1, 2, 3) and a 9 at the
    // end of the second row. The third row is deleted again once it is in, so two records remain.
    QStringList columns, row1, row2, row3;
    for (int i = 1; i <= 2000; ++i) {
        columns << QStringLiteral("c%1").arg(i);
        row1 << QString::number(i == 1 ? 1 : 0);
        // The 9 in c2000 makes the last column matter: it alone decides the filter and the sort
        // below.
        row2 << QString::number(i == 1 ? 2 : i == 2000 ? 9 : 0);
        row3 << QString::number(i == 1 ? 3 : 0);
    }
    const QString file = test::makeSqliteDatabase(
        QStringLiteral("CREATE TABLE wide (%1); INSERT INTO wide VALUES (%2), (%3), (%4); DELETE FROM wide WHERE c1 = 3;")
            .arg(columns.join(u','), row1.join(u','), row2.join(u','), row3.join(u',')));
    // Shortens a dump to something readable. The second record becomes "2..9 (2000)": its first
    // value, its last value and the number of values.
    const auto firstAndLast = [](const QString &dumped) {
        QStringList out;
        for (const QString &line : dumped.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList values = line.split(u'|');
            // The number of values is what would give away an extra column added by the record
            // set.
            out << QStringLiteral("%1..%2 (%3)").arg(values.first(), values.last()).arg(values.size());
        }
        return out.join(u' ');
    };
    EXPECT_EQ(firstAndLast(openAndDump(file, request(QStringLiteral("wide")))), QStringLiteral("1..0 (2000) 2..9 (2000)"));
    EXPECT_EQ(firstAndLast(openAndDump(file, request(QStringLiteral("wide"), {QStringLiteral("c2000 > 0")}))),
              QStringLiteral("2..9 (2000)"));
    // Descending by c2000 puts the 9 before the 0, so the two records change places against the
    // plain reading.
    EXPECT_EQ(firstAndLast(openAndDump(file, request(QStringLiteral("wide"), {}, QStringLiteral("c2000 DESC, c1")))),
              QStringLiteral("2..9 (2000) 1..0 (2000)"));
}

TEST_F(RecordSets, ValuesCarryTheirStorageTypeAndFieldsTheirDaoType)
{
    auto cursor = openSqliteRecords(file, request(QStringLiteral("types")));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    QStringList fields;
    for (const ColumnInfo &c : (*cursor)->columns())
        fields << QStringLiteral("%1:%2").arg(c.name).arg(c.type);
    // The field types follow the declared column types: VARCHAR(20), TEXT and the column with no
    // type at all come out as 10, BOOLEAN as 1 and DATETIME as 8.
    EXPECT_EQ(fields.join(u' ').toStdString(), "i:4 big:16 r:7 t:10 m:10 b:11 d:8 flag:1 n:10");

    auto rows = (*cursor)->fetch(0, 1);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 1u);
    const auto &row = rows->front();
    // The largest value that fits 32 bits is still expected as a Long; the next one, 2 to the
    // power of 32, needs the 64-bit type.
    EXPECT_EQ(row[0], Variant::longInt(2147483647));
    EXPECT_EQ(row[1], Variant::longLong(4294967296LL));
    EXPECT_EQ(row[2], Variant(1.5));
    EXPECT_EQ(row[3], Variant(QStringLiteral("x")));
    // The length is given, so the comparison does not depend on where a zero byte would end the
    // text.
    EXPECT_EQ(row[5], Variant::binary(QByteArray("\x01\x02", 2)));
    // The field is declared BOOLEAN, but the value keeps the integer SQLite stored.
    EXPECT_EQ(row[7], Variant::longInt(1));
    EXPECT_TRUE(row[8].isNull());
}

// ---- filters and sort ----

TEST_F(RecordSets, FiltersNarrowInOrderAndTheSortOrdersTheResult)
{
    // Orders 3 (15.25) and 5 (45) fall out, and the rest come by amount downwards. The blob is
    // written as hexadecimal digits and Null as "<null>".
    EXPECT_EQ(openAndDump(file, request(QStringLiteral("Orders"), {QStringLiteral("amount > 50")},
                                        QStringLiteral("amount DESC")))
                  .toStdString(),
              "4|Ann|300|2|<null>\n1|Ann|120.5|3|<null>\n6|Bob|99.5|4|<null>\n2|Bob|80|7|0x00FF\n");
    // Both filters apply: the first drops order 1, the second drops Bob's orders 2 and 6. The sort
    // is given as a header click writes it, with the name in brackets and the direction in lower
    // case.
    EXPECT_EQ(openAndDump(file, request(QStringLiteral("SELECT id, customer FROM Orders"),
                                        {QStringLiteral("id > 1"), QStringLiteral("customer <> 'Bob'")},
                                        QStringLiteral("[customer] desc, id")))
                  .toStdString(),
              "5|Dee\n3|Cid\n4|Ann\n");
    // A filter can name a field the way a header click does, and combine with a sort on a view.
    EXPECT_EQ(openAndDump(file, request(QStringLiteral("BigOrders"), {QStringLiteral("[customer] = 'Ann'")},
                                        QStringLiteral("[amount] desc")))
                  .toStdString(),
              "4|Ann|300\n1|Ann|120.5\n");
}

TEST_F(RecordSets, RowCountFollowsTheFilters)
{
    auto cursor = openSqliteRecords(file, request(QStringLiteral("Orders"), {QStringLiteral("customer = 'Bob'")}));
    ASSERT_TRUE(cursor.ok());
    auto n = (*cursor)->rowCount();
    ASSERT_TRUE(n.ok());
    // Bob has the orders 2 and 6.
    EXPECT_EQ(*n, 2);
}

// ---- errors ----

struct ErrorCase {
    const char *name;
    // A whole request and not just a source, so a case can go wrong in its source, a filter, the
    // sort or the type.
    RecordRequest request;
    int number;
    // Only a part of the description, enough to show that the culprit is named; the words around
    // it are left open.
    const char *descriptionPart;
};

class RecordSetErrors : public RecordSets, public testing::WithParamInterface<ErrorCase> {};

TEST_P(RecordSetErrors, FailWithANumberAndTheEngineDescription)
{
    auto cursor = openSqliteRecords(file, GetParam().request);
    ASSERT_FALSE(cursor.ok());
    EXPECT_EQ(cursor.error().number, GetParam().number);
    EXPECT_TRUE(cursor.error().description.contains(QString::fromUtf8(GetParam().descriptionPart)))
        << cursor.error().description.toStdString();
}

RecordRequest tableType(const QString &source)
{
    RecordRequest r = request(source);
    // Asks for a table-type record set, which the cases below expect to be refused for a view and
    // for a statement.
    r.type = 1;
    return r;
}

// A missing name gives ItemNotFound, while the same mistake inside a statement gives SyntaxError
// with SQLite's own message. Names are matched more strictly than in SQLite, which would find
// Orders under 'orders'.
INSTANTIATE_TEST_SUITE_P(
    Errors, RecordSetErrors,
    testing::Values(
        ErrorCase{"missing_table_is_named", request(QStringLiteral("Orderz")), ErrorNumber::ItemNotFound, "'Orderz'"},
        ErrorCase{"names_are_case_sensitive", request(QStringLiteral("orders")), ErrorNumber::ItemNotFound, "'orders'"},
        ErrorCase{"missing_table_in_sql", request(QStringLiteral("SELECT * FROM Nowhere")), ErrorNumber::SyntaxError,
                  "no such table: Nowhere"},
        ErrorCase{"bad_sql", request(QStringLiteral("SELECT FROM WHERE")), ErrorNumber::SyntaxError, "syntax error"},
        ErrorCase{"bad_filter", request(QStringLiteral("Orders"), {QStringLiteral("nosuch > 1")}),
                  ErrorNumber::SyntaxError, "no such column: nosuch"},
        ErrorCase{"bad_sort", request(QStringLiteral("Orders"), {}, QStringLiteral("[nosuch] desc")),
                  ErrorNumber::SyntaxError, "no such column: nosuch"},
        ErrorCase{"two_statements", request(QStringLiteral("SELECT 1; SELECT 2")), ErrorNumber::SyntaxError,
                  "one SQL statement"},
        ErrorCase{"table_type_on_a_view", tableType(QStringLiteral("BigOrders")), ErrorNumber::NotSupported,
                  "'BigOrders'"},
        ErrorCase{"table_type_on_sql", tableType(QStringLiteral("SELECT 1")), ErrorNumber::NotSupported,
                  "table-type"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// ---- the user's text never changes the file ----

struct WriteCase {
    const char *name;
    // May contain DIR, which the test replaces with the folder of the database, so that a file
    // made by the statement would turn up in the listing.
    const char *source;
    const char *filter;
    const char *sort;
};

class WritesRefused : public RecordSets, public testing::WithParamInterface<WriteCase> {};

// Compares the bytes of the database and the names in its folder from before and after. Either
// alone would miss something: ATTACH and VACUUM INTO make new files and leave the database as it
// is.
TEST_P(WritesRefused, LeaveTheFileAsItWas)
{
    const QString dir = QFileInfo(file).absolutePath();
    const QByteArray before = bytesOf(file);
    const QStringList filesBefore = QDir(dir).entryList(QDir::Files);
    QString source = QString::fromUtf8(GetParam().source).replace(QLatin1String("DIR"), dir);
    RecordRequest r = request(source);
    if (*GetParam().filter)
        r.filters << QString::fromUtf8(GetParam().filter);
    r.sort = QString::fromUtf8(GetParam().sort);

    auto cursor = openSqliteRecords(file, r);
    // A prepared statement does its work only when it is stepped, so a cursor that opened against
    // expectation is read through before the bytes are compared.
    if (cursor) // should it open at all, reading it must not write either
        (void)dump(**cursor);
    EXPECT_FALSE(cursor.ok());
    if (!cursor) {
        // Both numbers are right: a write can be turned down as a write, or fail earlier because
        // the text is not one valid statement.
        EXPECT_TRUE(cursor.error().number == ErrorNumber::ReadOnlyDatabase
                    || cursor.error().number == ErrorNumber::SyntaxError)
            << cursor.error().number << " " << cursor.error().description.toStdString();
    }
    EXPECT_EQ(bytesOf(file), before);
    // The listing is sorted by name, so the two lists can be compared as they are.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), filesBefore);
}

// The filters closing their bracket are written to leave valid SQL if they were pasted between
// brackets: "(1); DELETE FROM Orders; SELECT (1)". The last case puts the write inside a filter on
// a virtual table, where the table's own module may do more than the user.
INSTANTIATE_TEST_SUITE_P(
    Writes, WritesRefused,
    testing::Values(
        WriteCase{"delete", "DELETE FROM Orders", "", ""},
        WriteCase{"update", "UPDATE Orders SET qty = 0", "", ""},
        WriteCase{"insert_returning", "INSERT INTO Orders(customer) VALUES ('x') RETURNING *", "", ""},
        WriteCase{"drop", "DROP TABLE Orders", "", ""},
        WriteCase{"create", "CREATE TABLE x(a)", "", ""},
        WriteCase{"cte_then_delete", "WITH t AS (SELECT 1) DELETE FROM Orders", "", ""},
        WriteCase{"pragma_setting", "PRAGMA user_version = 7", "", ""},
        WriteCase{"pragma_query_only_off", "PRAGMA query_only = 0", "", ""},
        WriteCase{"attach_creates_no_file", "ATTACH 'DIR/new.db' AS n", "", ""},
        WriteCase{"vacuum_into_creates_no_file", "VACUUM INTO 'DIR/copy.db'", "", ""},
        WriteCase{"select_then_delete", "SELECT 1; DELETE FROM Orders", "", ""},
        WriteCase{"filter_closing_its_bracket", "Orders", "1); DELETE FROM Orders; SELECT (1", ""},
        WriteCase{"filter_after_sql", "SELECT * FROM Orders", "1); DROP TABLE Orders; SELECT (1", ""},
        WriteCase{"sort_then_drop", "Orders", "", "id; DROP TABLE Orders"},
        WriteCase{"load_extension", "SELECT load_extension('DIR/none')", "", ""},
        // What a virtual table's module may do for itself is still refused to the user.
        WriteCase{"fts5_delete", "DELETE FROM docs", "", ""},
        WriteCase{"fts5_command", "INSERT INTO docs(docs) VALUES ('delete-all')", "", ""},
        WriteCase{"fts5_shadow_table", "DELETE FROM docs_data", "", ""},
        WriteCase{"rtree_update", "UPDATE boxes SET x0 = 0", "", ""},
        WriteCase{"rtree_shadow_table", "INSERT INTO boxes_node VALUES (7, x'00')", "", ""},
        WriteCase{"schema_table", "UPDATE sqlite_master SET sql = NULL", "", ""},
        WriteCase{"pragma_module_reads_set", "PRAGMA page_size = 1024", "", ""},
        WriteCase{"shadow_table_write_in_filter", "docs", "1 IN (DELETE FROM docs_data RETURNING 1)", ""}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// ---- paging ----

// A table of 5000 records under each kind of record set, read in pages in a
// shuffled order (the last page among the first) against the same records
// read straight through by SQLite.
struct PagingCase {
    // Forms the test's name under Kinds/Paging, and under Modules/VirtualTables where the struct
    // is used again, so it has to be unique in each list.
    const char *name;
    const char *source;
    const char *filter;
    const char *sort;
    const char *plainSql; // the same records in the same order
};

// Turns a case into a request; an empty filter text means that no filter is added at all.
RecordRequest requestOf(const PagingCase &c)
{
    RecordRequest r = request(QString::fromUtf8(c.source));
    if (*c.filter)
        r.filters << QString::fromUtf8(c.filter);
    r.sort = QString::fromUtf8(c.sort);
    return r;
}

class Paging : public testing::TestWithParam<PagingCase> {
protected:
    // Static, so that it needs no fixture object and the file is built once for all the paging
    // cases, which only read it.
    static QString file()
    {
        // The number 5003 is a prime above 5000, so v differs in every record of dense and sorting
        // by v leaves no ties. The table gaps has no declared key and lacks each seventh id and
        // the ids 2000 to 2300, so a record's position cannot be worked out from its id.
        static const QString f = test::makeSqliteDatabase(QStringLiteral(R"sql(
            CREATE TABLE dense(id INTEGER PRIMARY KEY, v INTEGER, s TEXT);
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
            INSERT INTO dense SELECT i, (i * 7919) % 5003, 'r' || i FROM n;
            CREATE TABLE gaps AS SELECT * FROM dense;
            DELETE FROM gaps WHERE id % 7 = 0 OR id BETWEEN 2000 AND 2300;
            CREATE TABLE nokey(id INTEGER PRIMARY KEY, v INTEGER) WITHOUT ROWID;
            INSERT INTO nokey SELECT id, v FROM dense;
            CREATE VIEW dense_view AS SELECT id, v FROM dense WHERE v % 2 = 0;
        )sql"));
        return f;
    }
};

// Reads the comparison rows through the SQLite library alone, so a mistake in the cursor cannot
// hide in both results.
QStringList plainRows(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    // Failure is not reported here: s stays null, the loop finds no row and the list is empty.
    // Callers therefore check the size of the list before they rely on it.
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList values;
        // NULL comes as a null pointer and becomes an empty text.
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)));
        rows << values.join(u'|');
    }
    // Before the connection is closed, since sqlite3_close does not close one that has statements
    // left.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

QString rowText(const std::vector<Variant> &row)
{
    QStringList values;
    // Texts go in as they are and the rest as whole numbers, -1 where there is none, which is
    // enough for the integer and text columns compared with it. Reals and Nulls need sqliteText
    // further down.
    for (const Variant &v : row)
        values << (v.type() == Variant::String ? v.toText() : QString::number(v.toInt64().valueOr(-1)));
    return values.join(u'|');
}

TEST_P(Paging, AnyPageInAnyOrderHoldsTheRecordsAtItsPosition)
{
    const PagingCase &c = GetParam();
    const QStringList expected = plainRows(file(), QString::fromUtf8(c.plainSql));
    // Keeps the test honest: with few records the shuffle would hardly leave the first pages, and
    // an empty list would compare nothing.
    ASSERT_GT(expected.size(), 1000);
    auto cursor = openSqliteRecords(file(), requestOf(c));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();

    // Does not divide the record counts evenly; 5000 records make 51 full pages and a last one of
    // 53.
    constexpr int PageSize = 97;
    const qint64 total = expected.size();
    std::vector<qint64> starts;
    for (qint64 s = 0; s < total; s += PageSize)
        starts.push_back(s);
    // The seed is fixed, so a page order that fails comes again on the next run.
    std::mt19937 random(42);
    std::shuffle(starts.begin(), starts.end(), random);
    // Integer division rounds down to a page start: for 5000 records 4999 / 97 = 51, and 51 * 97 =
    // 4947.
    const qint64 lastStart = (total - 1) / PageSize * PageSize;
    // Puts the last page first, so the cursor must jump to the end before it has read anything on
    // the way. The value is among the starts, so find does not return the end.
    std::iter_swap(starts.begin(), std::find(starts.begin(), starts.end(), lastStart));
    // Starts five records before the end, so this page must come back with 5 rows and not 97.
    starts.insert(starts.begin() + 2, total - 5); // a page running past the end

    for (qint64 first : starts) {
        auto rows = (*cursor)->fetch(first, PageSize);
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        // The records left from this start, where fewer than a page remain.
        const qint64 want = std::min<qint64>(PageSize, total - first);
        ASSERT_EQ(qint64(rows->size()), want) << "page at " << first;
        for (qint64 i = 0; i < want; ++i)
            ASSERT_EQ(rowText((*rows)[size_t(i)]).toStdString(), expected[first + i].toStdString())
                << "record " << first + i;
    }
    // One long read back over records already passed.
    auto longRead = (*cursor)->fetch(3, 1500);
    ASSERT_TRUE(longRead.ok()) << longRead.error().description.toStdString();
    // Needs a case with at least 1503 records, more than the 1000 asserted at the top; a new case
    // has to meet that too.
    ASSERT_EQ(longRead->size(), 1500u);
    for (size_t i = 0; i < longRead->size(); ++i)
        ASSERT_EQ(rowText((*longRead)[i]).toStdString(), expected[qsizetype(3 + i)].toStdString()) << "record " << 3 + i;

    // Asked only after the pages were read, unlike in the sorted tests, which ask first.
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok());
    EXPECT_EQ(*count, total);
    // The position just after the last record is not an error: the fetch succeeds with no rows.
    auto beyond = (*cursor)->fetch(total, PageSize);
    ASSERT_TRUE(beyond.ok());
    EXPECT_TRUE(beyond->empty());
}

// Table cases compare in key order, which the cursor must keep without being asked for a sort. For
// the unsorted view and statement the plain SQL has no ORDER BY either, so both sides take the
// order SQLite reads them in.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Paging,
    testing::Values(
        PagingCase{"dense_keys", "dense", "", "", "SELECT id, v, s FROM dense ORDER BY id"},
        PagingCase{"keys_with_gaps", "gaps", "", "", "SELECT id, v, s FROM gaps ORDER BY id"},
        PagingCase{"filtered_table", "gaps", "v % 3 <> 0", "", "SELECT id, v, s FROM gaps WHERE v % 3 <> 0 ORDER BY id"},
        PagingCase{"sorted_table", "dense", "", "v DESC, id", "SELECT id, v, s FROM dense ORDER BY v DESC, id"},
        PagingCase{"filtered_and_sorted_table", "gaps", "v > 100", "[s] desc",
                   "SELECT id, v, s FROM gaps WHERE v > 100 ORDER BY s DESC"},
        PagingCase{"sorted_view", "dense_view", "", "v", "SELECT id, v FROM dense_view ORDER BY v"},
        PagingCase{"without_rowid", "nokey", "", "", "SELECT id, v FROM nokey ORDER BY id"},
        PagingCase{"view", "dense_view", "", "", "SELECT id, v FROM dense_view"},
        PagingCase{"sql", "SELECT s, id FROM dense WHERE id > 100", "", "", "SELECT s, id FROM dense WHERE id > 100"}),
    [](const testing::TestParamInfo<PagingCase> &info) { return std::string(info.param.name); });

// ---- virtual tables ----

// The tables of SQLite's own modules read as a plain sqlite3 connection reads
// them: their modules run statements of their own under the reading rules.
const char *const VirtualSql = R"sql(
CREATE VIRTUAL TABLE docs USING fts5(title, body);
INSERT INTO docs VALUES ('Tea', 'green and black tea'), ('Coffee', 'roasted beans'), ('Cocoa', 'beans, sugar and milk');
CREATE VIRTUAL TABLE notes USING fts4(body);
INSERT INTO notes VALUES ('first note'), ('second note about beans');
CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1, y0, y1);
INSERT INTO boxes VALUES (1, 0.5, 1.5, 2.25, 3.75), (2, -4.5, 10.125, 0.5, 0.75), (3, 7.5, 8.5, -1.5, 1.25);
CREATE VIEW bean_docs AS SELECT title FROM docs WHERE docs MATCH 'beans';
PRAGMA writable_schema = ON;
INSERT INTO sqlite_schema VALUES ('table', 'ghost', 'ghost', 0, 'CREATE VIRTUAL TABLE ghost USING nowhere(p, q)');
)sql";

// As for paging: a source, a filter and a sort, and the same records as
// sqlite3 reads them.
using VirtualCase = PagingCase;

class VirtualTables : public testing::TestWithParam<VirtualCase> {
protected:
    static QString file()
    {
        // One file for the cases of this suite. Its last insert writes straight into the schema,
        // which is the only way to get a table whose module does not exist.
        static const QString f = test::makeSqliteDatabase(QString::fromUtf8(VirtualSql));
        return f;
    }
};

// A value as sqlite3_column_text writes it.
QString sqliteText(const Variant &v)
{
    // Matches plainRows, where NULL also turns into an empty text.
    if (v.isNull())
        return QString();
    // Fifteen significant digits, as SQLite writes a real. Whole reals differ, since SQLite writes
    // 2.0 where this gives 2, so the box coordinates above have a fractional part. They are also
    // exact in the 32-bit floats rtree stores.
    if (v.type() == Variant::Double)
        return QString::number(*v.toDouble(), 'g', 15);
    if (v.type() == Variant::String)
        return v.toText();
    return QString::number(v.toInt64().valueOr(-1));
}

TEST_P(VirtualTables, ReadLikeSqliteReadsThem)
{
    const VirtualCase &c = GetParam();
    const QStringList expected = plainRows(file(), QString::fromUtf8(c.plainSql));
    // Two empty lists would be equal, and plainRows gives an empty list when its statement cannot
    // be prepared.
    ASSERT_FALSE(expected.isEmpty()) << "the comparison reads nothing";
    auto cursor = openSqliteRecords(file(), requestOf(c));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    // Far more than the two or three records these tables hold, so one page is the whole record
    // set.
    auto rows = (*cursor)->fetch(0, 100);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    QStringList got;
    for (const auto &row : *rows) {
        QStringList values;
        for (const Variant &v : row)
            values << sqliteText(v);
        got << values.join(u'|');
    }
    EXPECT_EQ(got, expected);
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok()) << count.error().description.toStdString();
    EXPECT_EQ(*count, expected.size());
}

// Each module is read as a whole table and through its own search, by MATCH or by range, because
// those take different ways through the module. The match on docs is ordered by rank, a column
// that fts5 supplies itself.
INSTANTIATE_TEST_SUITE_P(
    Modules, VirtualTables,
    testing::Values(
        VirtualCase{"fts5_table", "docs", "", "", "SELECT * FROM docs"},
        VirtualCase{"fts5_match", "SELECT title FROM docs WHERE docs MATCH 'beans' ORDER BY rank", "", "",
                    "SELECT title FROM docs WHERE docs MATCH 'beans' ORDER BY rank"},
        VirtualCase{"fts5_auxiliary_functions",
                    "SELECT highlight(docs, 1, '[', ']'), snippet(docs, 1, '<', '>', '', 2) FROM docs WHERE docs MATCH 'tea'",
                    "", "",
                    "SELECT highlight(docs, 1, '[', ']'), snippet(docs, 1, '<', '>', '', 2) FROM docs WHERE docs MATCH 'tea'"},
        VirtualCase{"fts5_filtered_and_sorted", "docs", "title <> 'Tea'", "title DESC",
                    "SELECT * FROM docs WHERE title <> 'Tea' ORDER BY title DESC"},
        VirtualCase{"fts5_in_a_view", "bean_docs", "", "title", "SELECT title FROM bean_docs ORDER BY title"},
        VirtualCase{"fts4_table", "notes", "", "", "SELECT * FROM notes"},
        VirtualCase{"fts4_match_and_offsets", "SELECT rowid, offsets(notes) FROM notes WHERE notes MATCH 'note'", "",
                    "", "SELECT rowid, offsets(notes) FROM notes WHERE notes MATCH 'note'"},
        VirtualCase{"rtree_table", "boxes", "", "", "SELECT * FROM boxes"},
        VirtualCase{"rtree_range", "boxes", "x0 > 0", "id DESC", "SELECT * FROM boxes WHERE x0 > 0 ORDER BY id DESC"},
        VirtualCase{"table_valued_function", "SELECT key, value FROM json_each('[10, 20]')", "", "",
                    "SELECT key, value FROM json_each('[10, 20]')"}),
    [](const testing::TestParamInfo<VirtualCase> &info) { return std::string(info.param.name); });

TEST(VirtualTableModules, AMissingModuleIsNamed)
{
    // Sets up its own copy, since the file of VirtualTables is a protected member and out of reach
    // for a plain test.
    const QString f = test::makeSqliteDatabase(QString::fromUtf8(VirtualSql));
    // The module has to be named on both ways in, by table name and from within a statement.
    for (const char *source : {"ghost", "SELECT p FROM ghost"}) {
        auto cursor = openSqliteRecords(f, request(QString::fromUtf8(source)));
        ASSERT_FALSE(cursor.ok()) << source;
        EXPECT_TRUE(cursor.error().description.contains(QLatin1String("nowhere")))
            << cursor.error().description.toStdString();
    }
    // Opened by name once more, because only this way promises the exact number and wording; the
    // statement is held to the module's name alone.
    auto cursor = openSqliteRecords(f, request(QStringLiteral("ghost")));
    ASSERT_FALSE(cursor.ok());
    EXPECT_EQ(cursor.error().number, ErrorNumber::NotSupported);
    EXPECT_EQ(cursor.error().description.toStdString(),
              "The virtual table 'ghost' cannot be read: it needs the module 'nowhere', which this program does not have.");
}

TEST_F(RecordSets, FetchReturnsNoMoreThanAsked)
{
    for (const char *source : {"Orders", "SELECT * FROM Orders"}) {
        auto cursor = openSqliteRecords(file, request(QString::fromUtf8(source)));
        ASSERT_TRUE(cursor.ok());
        for (int count : {0, 1, 2, 5}) {
            // Starts at the second of six records, so five remain. A count of 0 must succeed with
            // no rows, and 5 takes exactly what is left.
            auto rows = (*cursor)->fetch(1, count);
            ASSERT_TRUE(rows.ok());
            EXPECT_EQ(int(rows->size()), std::min(count, 5)) << source << " count " << count;
        }
    }
}

// ---- sorted record sets ----

// 3000 records whose sort columns have few distinct values, so that almost
// every row ties with hundreds of others across every page boundary.
QString tiesFile()
{
    // Made once and read by all the sorted tests below, so none of them may write to it. The grp
    // values repeat every 5 records and the names every 7, which leaves 35 different pairs; the
    // view v keeps 2000 records and exact has 129, one more than the first rows.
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

// An overload of the one for paging cases, for tests that give their texts one by one and may set
// a limit.
RecordRequest requestOf(const char *source, const char *filter, const char *sort, qint64 limit = -1)
{
    RecordRequest r;
    r.source = QString::fromUtf8(source);
    if (*filter)
        r.filters << QString::fromUtf8(filter);
    r.sort = QString::fromUtf8(sort);
    // Tests that do not care about a limit leave it at -1, which the limit test does not use.
    r.limit = limit;
    return r;
}

// ---- the first rows and the rest ----

struct SortCase {
    const char *name;
    // The name of a table or view, or a SELECT that the filter and sort are then applied to.
    const char *source;
    const char *filter;
    // In the form the caller of a record set writes it, so names may stand in brackets and
    // directions in either case.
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
    // The first rows end at 128, so this leaves a good part that only the full sort can deliver.
    ASSERT_GT(expected.size(), 500);
    auto cursor = openSqliteRecords(tiesFile(), requestOf(c.source, c.filter, c.sort));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    // Before any page is read, so the number must come from the opening or from a count of its
    // own.
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok());
    EXPECT_EQ(*count, expected.size());

    constexpr int PageSize = 50;
    // The page at 100 reaches to 149 and so takes its first 28 rows from before 128 and the other
    // 22 from after it. The page at 60 then goes back to the rows before.
    std::vector<qint64> starts{0, 100, 60};
    // Steps over two pages out of three, which keeps the test short and still reaches far into the
    // record set.
    for (qint64 s = 0; s < expected.size(); s += PageSize * 3)
        starts.push_back(s);
    std::mt19937 random(7);
    // The first three starts keep their places, so the crossing at 128 is tested early in every
    // case.
    std::shuffle(starts.begin() + 3, starts.end(), random);
    starts.push_back(0);   // back to the first rows after the full sort ran
    starts.push_back(110); // and across their end once more
    for (qint64 first : starts) {
        auto rows = (*cursor)->fetch(first, PageSize);
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        const qint64 want = std::min<qint64>(PageSize, expected.size() - first);
        ASSERT_EQ(qint64(rows->size()), want) << "page at " << first;
        // Compares row by row with ASSERT, so the first wrong record stops the test and is named
        // by its position.
        for (qint64 i = 0; i < want; ++i)
            ASSERT_EQ(rowText((*rows)[size_t(i)]).toStdString(), expected[first + i].toStdString())
                << "record " << first + i;
    }
}

// Where rows tie in the sort column, the expected order goes on with id for table t and with the
// columns from left to right for the others. Two sorts that left ties open could repeat a record
// at the crossing or lose one.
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
    // A statement that yields one number, or the number itself where it follows from the data.
    const char *plainCount;
};

class SortedCounts : public testing::TestWithParam<CountCase> {};

TEST_P(SortedCounts, AreTheNumberOfRecords)
{
    const CountCase &c = GetParam();
    const QStringList plain = plainRows(tiesFile(), QString::fromUtf8(c.plainCount));
    // The next lines use front(), which needs an entry in the list.
    ASSERT_EQ(plain.size(), 1);
    auto cursor = openSqliteRecords(tiesFile(), requestOf(c.source, c.filter, c.sort));
    ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
    auto count = (*cursor)->rowCount();
    ASSERT_TRUE(count.ok()) << count.error().description.toStdString();
    EXPECT_EQ(QString::number(*count), plain.front());
    // The count stays right once pages have been read (the sort ran again).
    ASSERT_TRUE((*cursor)->fetch(500, 10).ok());
    // Returns to the first rows after a page at 500. For the short cases both fetches give few
    // rows or none, so only their success is checked.
    ASSERT_TRUE((*cursor)->fetch(0, 10).ok());
    EXPECT_EQ(QString::number(*(*cursor)->rowCount()), plain.front());
}

// Some numbers by hand: group_by has one record for each of 5 groups; union_all adds the 99 ids
// below 100 to 3000; limit_inside stops at 700 before the sort sees the rows; window_function
// keeps the numbers 1 to 49 in 5 groups, 245.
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
    // The pad values are all different, so descending order by them is complete without a second
    // term.
    const QStringList expected = plainRows(tiesFile(), QStringLiteral("SELECT * FROM t ORDER BY pad DESC"));
    // The small limits lie below the page at 2000 read later on, the large ones above the whole
    // table.
    for (qint64 limit : {0, 1, 5, 100'000, 1'000'000}) {
        auto cursor = openSqliteRecords(tiesFile(), requestOf("t", "", "pad DESC", limit));
        ASSERT_TRUE(cursor.ok()) << cursor.error().description.toStdString();
        // For limit 0 this fetches nothing, for 1 one row, and for the others five.
        auto top = (*cursor)->fetch(0, int(std::min<qint64>(limit, 5)));
        ASSERT_TRUE(top.ok());
        ASSERT_EQ(qint64(top->size()), std::min<qint64>(limit, 5)) << "limit " << limit;
        for (size_t i = 0; i < top->size(); ++i)
            EXPECT_EQ(rowText((*top)[i]).toStdString(), expected[qsizetype(i)].toStdString()) << "limit " << limit;
        // A hint, not a cut: reading on is slower but right.
        auto later = (*cursor)->fetch(2000, 3);
        ASSERT_TRUE(later.ok()) << "limit " << limit;
        ASSERT_EQ(later->size(), 3u);
        // Record 2000 must be the true one in sort order, though limits 0, 1 and 5 end long before
        // it.
        EXPECT_EQ(rowText(later->front()).toStdString(), expected[2000].toStdString()) << "limit " << limit;
        // The limit must not show in the count, which stays at 3000.
        EXPECT_EQ(*(*cursor)->rowCount(), expected.size());
    }
}

TEST(SortedLimit, ASortLeavingACommentOrTextOpenIsRefused)
{
    // SQLite lets an unclosed comment run on to the end of its input, so anything placed after
    // such a sort would be lost in it. An open quote does the same to the text that follows.
    for (const char *sort : {"pad /* open", "'pad"}) {
        auto cursor = openSqliteRecords(tiesFile(), requestOf("t", "", sort));
        ASSERT_FALSE(cursor.ok()) << sort;
        EXPECT_EQ(cursor.error().number, ErrorNumber::SyntaxError) << sort;
    }
    // The sort ends in a "--" comment, which reaches to the end of its line, so whatever follows
    // has to begin on a new one.
    auto closed = openSqliteRecords(tiesFile(), requestOf("t", "", "pad /* closed */ DESC -- and a comment"));
    ASSERT_TRUE(closed.ok()) << closed.error().description.toStdString();
    EXPECT_EQ(*(*closed)->rowCount(), 3000);
}

// ---- stopping ----

// Statements that never end: an endless recursive query as the source, as a
// filter, or counted.
const char *const Endless = "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r";

// Where a case is expected to be stopped: in opening the record set, in counting it, or in a fetch
// far into it.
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
    // Works for a table name too, which does not contain the word and stays as it is. The
    // statement put in ends in "FROM r", so a condition may follow it directly.
    const QString source = QString::fromUtf8(c.source).replace(QStringLiteral("ENDLESS"), QString::fromUtf8(Endless));
    RecordRequest r = requestOf("", c.filter, c.sort);
    r.source = source;
    // Changes the list in place; it is empty for the cases without a filter.
    r.filters.replaceInStrings(QStringLiteral("ENDLESS"), QString::fromUtf8(Endless));

    const QString file = tiesFile(); // made before the clock starts
    QElapsedTimer running;
    int checks = 0;
    // Called by the engine while it works. It says stop after 150 milliseconds and counts the
    // calls for the check at the end.
    auto stopAfterAWhile = [&] {
        ++checks;
        return running.elapsed() > 150;
    };
    // Kept outside the block so that the cursor outlives the scope. Used inside it again, the
    // cursor would be stopped at once, because the 150 milliseconds are over by then.
    std::unique_ptr<RecordCursor> cursor;
    Error failure;
    {
        // Started before the scope exists, since the check reads the clock from its first call on.
        running.start();
        InterruptScope scope(stopAfterAWhile);
        auto opened = openSqliteRecords(file, r);
        // These cases sort an endless source or filter for rows that never come, so opening has to
        // fail and no cursor is left.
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
                // The source is endless but unsorted, so its first rows must come without waiting;
                // this also proves that the cursor works before it is stopped.
                auto rows = cursor->fetch(0, 5);
                ASSERT_TRUE(rows.ok());
                ASSERT_EQ(rows->size(), 5u);
                // No run gets to this position within the time, so the fetch keeps stepping until
                // the check stops it.
                auto far = cursor->fetch(1'000'000'000'000, 5);
                ASSERT_FALSE(far.ok());
                failure = far.error();
            }
        }
    }
    EXPECT_EQ(failure.number, ErrorNumber::Cancelled);
    // The text must be the shared one for a stopped action, not whatever message SQLite gives for
    // an interrupted statement.
    EXPECT_EQ(failure.description, cancelledError().description);
    EXPECT_GT(checks, 1) << "the engine asked often while it worked";
    // Null after the Open cases. For the others three rows from the start show that stopping did
    // not spoil the cursor.
    if (cursor) {
        auto again = cursor->fetch(0, 3);
        ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
        EXPECT_EQ(again->size(), 3u);
    }
}

// The source endless through its filter on t keeps ids 1 to 4 cheap, as the left side of the OR
// already holds for them. That lets opening and the last fetch end, and leaves only the count
// without an end.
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

// Runs in a suite of its own name, as the parameterized tests carry the prefix Endless/.
TEST(Stopping, WorkThatEndsIsNotStoppedAndNoScopeCostsNothing)
{
    // A check that lets the work go on must change nothing in the result.
    InterruptScope scope([] { return false; });
    auto cursor = openSqliteRecords(tiesFile(), requestOf("t", "grp = 1", "pad"));
    ASSERT_TRUE(cursor.ok());
    // One of five equal groups of the 3000 records.
    EXPECT_EQ(*(*cursor)->rowCount(), 600);
    EXPECT_FALSE(scope.interrupted());
}

} // namespace
