// Access files converted into SQLite: every file proven value for value
// through Orvale's own SQLite engine, and what each part of a file becomes.
#include "convert.h"
#include "convert_p.h"
#include "converttesting.h"
#include "daotesting.h"
#include "dbengine.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace orv::test {
namespace {

// Runs SQL on a file, a row a line ("a|b"), or "error: ..." as the only line.
QStringList query(const QString &file, const QString &sql)
{
    // SQLITE_OPEN_CREATE is left out, so asking a file that does not exist cannot create it. The
    // connection lasts for one call, which matters for settings such as foreign_keys that SQLite
    // keeps per connection.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QStringList rows;
    char *err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // sqlite3_exec runs the statements of the string in turn and stops at the first that fails.
    // Statements without rows add nothing, so "INSERT ...; SELECT max(...)" gives just the line of
    // the SELECT.
    const int rc = sqlite3_exec(
        db, utf8.constData(),
        [](void *out, int n, char **values, char **) {
            // A lambda without captures converts to the C function pointer sqlite3_exec wants, so
            // the list travels through the void pointer. A return value other than 0 would abort
            // the statement.
            QStringList cells;
            for (int i = 0; i < n; ++i)
                cells << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("<null>"));
            static_cast<QStringList *>(out)->append(cells.join(u'|'));
            return 0;
        },
        &rows, &err);
    // The error replaces rows gathered before it, so a test comparing the whole list sees a
    // failure even when earlier statements had given rows.
    if (rc != SQLITE_OK)
        rows = {QStringLiteral("error: ") + QString::fromUtf8(err)};
    sqlite3_free(err);
    sqlite3_close(db);
    return rows;
}

// Gives a path and creates no file, so a test can check later whether the conversion made one. The
// file name is the same at each call; two targets are apart only through the directory tempDir()
// gives.
QString newTarget()
{
    return tempDir() + QStringLiteral("/converted.db");
}

// Both strings must match exactly, including case, and the first match wins. The pointer refers to
// an entry of the report, so the report has to outlive it; nullptr means there is no such entry.
const ConvertReport::Entry *entry(const ConvertReport &r, const QString &kind, const QString &object)
{
    for (const ConvertReport::Entry &e : r.entries())
        if (e.kind == kind && e.object == object)
            return &e;
    return nullptr;
}

// Base of the tests that need the Access fixtures. Its helper converts a fixture into a new target
// and hands back the report, so a test can compare what the report says with what the file holds.
class ToSqlite : public testing::Test {
protected:
    // GoogleTest calls SetUp before each test, also for fixtures derived from this one, so they
    // need not repeat the requirement.
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }

    // A fixture converted into a new file; the report.
    ConvertReport converted(const char *fixture, QString *file = nullptr)
    {
        // The path is handed out before converting, so the caller has it even when the conversion
        // fails.
        const QString target = newTarget();
        if (file)
            *file = target;
        // ASSERT_TRUE works only in functions returning void, so a failure is recorded with
        // EXPECT_TRUE and an empty report goes back. The test then runs on.
        auto r = convert(accessFixture(QString::fromLatin1(fixture)), target);
        EXPECT_TRUE(r.ok()) << fixture << ": " << (r ? "" : r.error().description.toStdString());
        return r ? *r : ConvertReport();
    }
};

TEST_F(ToSqlite, EveryAccessFileArrivesValueForValue)
{
    int converted = 0;
    for (const QString &source : accessFiles()) {
        // Adds the path to the message of failures in this round of the loop; without it a failed
        // check would not tell which file it was about.
        SCOPED_TRACE(source.toStdString());
        const QString target = newTarget();
        auto report = convert(source, target);
        if (!report) {
            // Files no program of ours can read fail as the engine fails them, and leave nothing behind.
            auto opened = DBEngine::openDatabase(source);
            EXPECT_FALSE(opened.ok()) << report.error().description.toStdString();
            // The conditional keeps error() from being read on a database that did open. That case
            // has already failed the check before it.
            EXPECT_EQ(report.error().number, opened ? 0 : opened.error().number);
            EXPECT_FALSE(QFileInfo::exists(target));
            continue;
        }
        ++converted;
        // integrity_check answers with the single row "ok" when it finds nothing wrong.
        // foreign_key_check gives a row for each violation, so there the expected result is an
        // empty list; it looks at stored rows even though enforcement is off.
        EXPECT_EQ(query(target, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        EXPECT_EQ(query(target, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
        EXPECT_EQ(query(target, QStringLiteral("SELECT count(*) FROM orvale_conversion_report")),
                  QStringList{QString::number(report->entries().size())});
        // The table of kept queries is asked for only if the report counts some, so a target
        // without kept queries is not expected to have it.
        if (report->keptQueries()) {
            EXPECT_EQ(query(target, QStringLiteral("SELECT count(*) FROM orvale_access_queries")),
                      QStringList{QString::number(report->keptQueries())});
        }
        auto from = DBEngine::openDatabase(source);
        auto to = DBEngine::openDatabase(target);
        ASSERT_TRUE(from.ok() && to.ok());
        const Proof proof = proveConversion(**from, **to, *report);
        EXPECT_EQ(proof.problems, QStringList());
        // proveConversion counts a view only after reading it on both sides. Equal numbers
        // therefore show that no view of the report was passed over.
        EXPECT_EQ(proof.views, report->views());
        // Every table and query of the file is in the report.
        for (const QString &t : tableNames(**from)) {
            auto def = tableOf(**from, t);
            // Tables with either bit of this mask need no entry in the report. Attributes that
            // cannot be read count as 0, so such a table is still expected there, as an ordinary
            // one.
            if (def->attributes().valueOr(0) & 0x80000002)
                continue;
            // One bit of the mask is enough: 0x40000000 & 0x60000000 is not 0, so the entry is
            // looked up as "linked table" instead of "table".
            const bool linked = def->attributes().valueOr(0) & 0x60000000;
            EXPECT_NE(entry(*report, linked ? QStringLiteral("linked table") : QStringLiteral("table"), t), nullptr) << t.toStdString();
        }
        for (const QString &q : queryNames(**from))
            EXPECT_NE(entry(*report, QStringLiteral("query"), q), nullptr) << q.toStdString();
    }
    // Without this the test would pass when no file was found or when each one was refused.
    EXPECT_GT(converted, 0);
}

// The statements run one after another against the same target, so later ones see the rows earlier
// ones added. Each expects either the values of the new row or SQLite's message for the constraint
// that refused it.
TEST_F(ToSqlite, KeysRulesDefaultsAndCountersHoldForNewRows)
{
    QString file;
    converted("nwind.mdb", &file);
    // The counters go on after the last number Access gave, which a deleted row may have had.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO Orders (CustomerID) VALUES ('ALFKI'); SELECT max(OrderID) FROM Orders")),
              QStringList{QStringLiteral("11078")});
    // Each table has its own counter: this one must stand at 11159 for the new row to get 11160,
    // whatever was added to Orders before. The name also shows that letters outside ASCII survive
    // in quoted identifiers.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO \"Umsätze\" (CustomerID) VALUES ('ALFKI'); "
                                         "SELECT max(OrderID) FROM \"Umsätze\"")),
              QStringList{QStringLiteral("11160")});
    // A rule breaks under its ValidationText; defaults as Access gives them.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO Products (ProductName, UnitPrice) VALUES ('x', -1)")),
              QStringList{QStringLiteral("error: CHECK constraint failed: You must enter a positive number.")});
    // Neither column is given in the INSERT, so both zeros come from defaults. The default price
    // must also pass the rule that has just refused -1.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO Products (ProductName) VALUES ('y'); "
                                         "SELECT UnitPrice, Discontinued FROM Products WHERE ProductName = 'y'")),
              QStringList{QStringLiteral("0|0")});
    // SQLite names the constraint in this message if it has a name and otherwise prints its
    // expression. Here the expression appears, while the price rule above shows its text.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO Customers (CustomerID, CompanyName) VALUES ('ZZZZZ', '')")),
              QStringList{QStringLiteral("error: CHECK constraint failed: (\"CompanyName\" <> '')")})
        << "AllowZeroLength No";
    // SQLite accepts NULL in a primary key that is not an INTEGER PRIMARY KEY unless the column is
    // declared NOT NULL, so the converted key needs that declaration of its own.
    EXPECT_EQ(query(file, QStringLiteral("INSERT INTO Customers (CustomerID) VALUES (NULL)")),
              QStringList{QStringLiteral("error: NOT NULL constraint failed: Customers.CustomerID")})
        << "no Null in a key";
    // Text compares as Access compares it; relationships with their rules.
    EXPECT_EQ(query(file, QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'alfki'")),
              QStringList{QStringLiteral("Alfreds Futterkiste")});
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA foreign_keys = ON; DELETE FROM Orders WHERE OrderID = 10248; "
                                         "SELECT count(*) FROM \"Order Details\" WHERE OrderID = 10248")),
              QStringList{QStringLiteral("0")})
        << "deletes cascade";
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA foreign_keys = ON; INSERT INTO Orders (CustomerID) VALUES ('NOONE')")),
              QStringList{QStringLiteral("error: FOREIGN KEY constraint failed")});
}

// The nwind file shows which queries become views and how one that cannot is explained. The second
// file holds a query of many kinds and shows the kind recorded for each one that is kept as text.
TEST_F(ToSqlite, QueriesBecomeViewsInTheirOrderOrStayAsText)
{
    QString file;
    const ConvertReport r = converted("nwind.mdb", &file);
    // The SELECT has no ORDER BY of its own, so the two dearest products come first only if the
    // view carries the order of the Access query.
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM \"Ten Most Expensive Products\" LIMIT 2")),
              (QStringList{QStringLiteral("Côte de Blaye|263.5"), QStringLiteral("Thüringer Rostbratwurst|123.79")}));
    // A view over views, made after them.
    EXPECT_EQ(entry(r, QStringLiteral("query"), QStringLiteral("Sales by Category"))->became,
              QStringLiteral("view \"Sales by Category\""));
    // "Invoices Filter" is listed as an ordinary select: the kind alone does not decide whether a
    // query becomes a view, what it refers to counts as well.
    EXPECT_EQ(query(file, QStringLiteral("SELECT name, kind FROM orvale_access_queries ORDER BY name")),
              (QStringList{QStringLiteral("Employee Sales by Country|parameter"), QStringLiteral("Invoices Filter|select"),
                           QStringLiteral("Quarterly Orders by Product|crosstab"), QStringLiteral("Sales by Year|parameter")}));
    EXPECT_EQ(entry(r, QStringLiteral("query"), QStringLiteral("Invoices Filter"))->note,
              QStringLiteral("not a view: it refers to a form ([Forms]!...), which only Access itself can evaluate; its "
                             "Access SQL is kept"));

    // The helper writes the new target's path into the same variable, so the queries from here on
    // go to the second database.
    const ConvertReport kinds = converted("queryTestV2003.mdb", &file);
    EXPECT_EQ(query(file, QStringLiteral("SELECT name || '|' || kind FROM orvale_access_queries ORDER BY name")),
              (QStringList{QStringLiteral("AppendQuery|append"), QStringLiteral("CrosstabQuery|crosstab"),
                           QStringLiteral("DataDefinitionQuery|data-definition"), QStringLiteral("DeleteQuery|delete"),
                           QStringLiteral("MakeTableQuery|make-table"), QStringLiteral("PassthroughQuery|pass-through"),
                           QStringLiteral("UnionQuery|union"), QStringLiteral("UpdateQuery|update")}));
    EXPECT_EQ(entry(kinds, QStringLiteral("query"), QStringLiteral("SelectQuery"))->became, QStringLiteral("view \"SelectQuery\""));
    // The kept SQL is compared to the last character, semicolon included.
    EXPECT_EQ(query(file, QStringLiteral("SELECT sql FROM orvale_access_queries WHERE name = 'DataDefinitionQuery'")),
              QStringList{QStringLiteral("CREATE TABLE Table5 (col1 CHAR, col2 CHAR);")});
}

// A column holding several values per record becomes a table named after the table and the column,
// such as "Table1_attach-data". Its rows carry the id of the record they belong to, so a record
// with four values appears four times.
TEST_F(ToSqlite, ComplexColumnsBecomeTablesOfTheirOwn)
{
    QString file;
    const ConvertReport r = converted("complexDataTestV2010.accdb", &file);
    EXPECT_EQ(query(file, QStringLiteral("SELECT id, Value FROM \"Table1_multi-value-data\" ORDER BY rowid")),
              (QStringList{QStringLiteral("row2|value1"), QStringLiteral("row2|value4"), QStringLiteral("row3|value1"),
                           QStringLiteral("row3|value2"), QStringLiteral("row3|value3"), QStringLiteral("row3|value4")}));
    // The cast lets the stored bytes be compared as text. They must be the content of the attached
    // file itself, since additional bytes in front would show here.
    EXPECT_EQ(query(file, QStringLiteral("SELECT id, FileName, FileType, CAST(FileData AS TEXT) FROM \"Table1_attach-data\" ORDER BY rowid")),
              (QStringList{QStringLiteral("row2|test_data.txt|txt|this is some test data for attachment."),
                           QStringLiteral("row2|test_data2.txt|txt|this is some more test data for attachment."),
                           QStringLiteral("row4|test_data2.txt|txt|this is some more test data for attachment.")}));
    // Modified is text with the year first and fixed widths, so sorting it as text sorts it by
    // time. The milliseconds are kept, and descending order puts the newest version first.
    EXPECT_EQ(query(file, QStringLiteral("SELECT id, \"append-memo-data\", Modified FROM \"Table1_append-memo-data_history\" "
                                         "ORDER BY Modified DESC LIMIT 2")),
              (QStringList{QStringLiteral("row3|row3-memo-again|2011-09-12 21:22:45.382"),
                           QStringLiteral("row3|row3-memo-revised|2011-09-12 21:22:33.077")}));
    // The record keeps its current text; the values are tied to it.
    EXPECT_EQ(query(file, QStringLiteral("SELECT \"append-memo-data\" FROM Table1 WHERE id = 'row3'")),
              QStringList{QStringLiteral("row3-memo-again")});
    // Of the three attachments two belong to row2 and go with it, which leaves the one of row4.
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA foreign_keys = ON; DELETE FROM Table1 WHERE id = 'row2'; "
                                         "SELECT count(*) FROM \"Table1_attach-data\"")),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(entry(r, QStringLiteral("field"), QStringLiteral("Table1.attach-data"))
                    ->became.startsWith(QStringLiteral("table \"Table1_attach-data\": the attached files")));
}

TEST_F(ToSqlite, CalculatedColumnsAreGeneratedWhereSqliteGivesAccessValues)
{
    QString file;
    const ConvertReport r = converted("calcFieldTestV2010.accdb", &file);
    // hidden 3: a stored generated column.
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM pragma_table_xinfo('Table1') WHERE hidden = 3")),
              (QStringList{QStringLiteral("LastFirst"), QStringLiteral("LastFirstLen"), QStringLiteral("IsRich"),
                           QStringLiteral("AllNames"), QStringLiteral("SalaryTest"), QStringLiteral("BoolTest"),
                           QStringLiteral("DecimalTest")}));
    // Access stored MonthlySalary rounded to Currency; SQLite's division would not be.
    EXPECT_TRUE(entry(r, QStringLiteral("field"), QStringLiteral("Table1.MonthlySalary"))
                    ->note.contains(QStringLiteral("kept as the values Access stored")));
    // A generated column follows its fields.
    EXPECT_EQ(query(file, QStringLiteral("UPDATE Table1 SET LastName = 'Kent', FirstName = 'Clark' WHERE ID = 1; "
                                         "SELECT LastFirst, LastFirstLen FROM Table1 WHERE ID = 1")),
              QStringList{QStringLiteral("Kent, Clark|11")});
}

TEST_F(ToSqlite, LinkedTablesAreReportedWithTheirSourceButNoPassword)
{
    QString file;
    // No path is asked for here, because the checks on this file concern the report alone.
    const ConvertReport r = converted("linkerTestV2007.accdb");
    const ConvertReport::Entry *link = entry(r, QStringLiteral("linked table"), QStringLiteral("Table2"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->became, QStringLiteral("not copied"));
    // The note gives the connection and the name the table has at its source: Table2 here is
    // Table1 there.
    EXPECT_TRUE(link->note.contains(QStringLiteral(";DATABASE=Z:\\jackcess_test\\linkeeTest.accdb (as 'Table1')")))
        << link->note.toStdString();

    const ConvertReport odbc = converted("odbcLinkerTestV2007.accdb", &file);
    link = entry(odbc, QStringLiteral("linked table"), QStringLiteral("Ordrar"));
    ASSERT_NE(link, nullptr);
    // The data source name must stay in the note. Dropping the whole connection string would hide
    // the password too, but would not tell where the table came from.
    EXPECT_TRUE(link->note.contains(QStringLiteral("DSN=Magnapinna"))) << link->note.toStdString();
    EXPECT_FALSE(odbc.text().contains(QStringLiteral("DummyPassword")));
    // Searching the raw bytes covers more than the report table: a password left in another table
    // or in an unused page would be found as well.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("DummyPassword")) << "the report kept in the target holds no password";
}

// These tests look at the target file and at what a refused or stopped conversion does to it. The
// suite has its own name but keeps the requirement for fixtures.
class SqliteTargets : public ToSqlite {};

TEST_F(SqliteTargets, HoldingTablesAreRefusedUnlessReplaced)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE mine (a); INSERT INTO mine VALUES (1);"));
    auto refused = convert(accessFixture(QStringLiteral("schema_v2000.mdb")), file);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, ErrorNumber::ObjectExists);
    // The schema still lists just the old table, so the refusal came without leaving report tables
    // behind.
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM sqlite_schema")), QStringList{QStringLiteral("mine")});

    // With replace set, the same conversion into the same file succeeds. The old table is gone and
    // the rows of the source are there.
    ConvertOptions replace;
    replace.setReplace(true);
    ASSERT_TRUE(convert(accessFixture(QStringLiteral("schema_v2000.mdb")), file, replace).ok());
    EXPECT_EQ(query(file, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'mine'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(query(file, QStringLiteral("SELECT count(*) FROM Orders")), QStringList{QStringLiteral("3")});
}

TEST_F(SqliteTargets, AStoppedConversionLeavesThemAsTheyWere)
{
    // Stopped in the middle of the big table's rows.
    ConvertOptions stop;
    // The callback returns true to go on. The first call that reports 50000 rows or more returns
    // false, and the conversion ends with Cancelled.
    stop.setProgress([](const ConvertProgress &p) { return p.rowsDone < 50000; });
    const QString fresh = newTarget();
    auto stopped = convert(accessFixture(QStringLiteral("big_v2000.mdb")), fresh, stop);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().number, ErrorNumber::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(fresh)) << "a file the conversion made goes again";

    const QString kept = makeSqliteDatabase(QStringLiteral("CREATE TABLE mine (a); INSERT INTO mine VALUES (1);"));
    // Without replace this target would be refused for the table it holds, and the stop would not
    // be reached.
    stop.setReplace(true);
    ASSERT_FALSE(convert(accessFixture(QStringLiteral("big_v2000.mdb")), kept, stop).ok());
    // Replacing was allowed, yet both the table and its row must survive: the old content may be
    // given up only when the conversion completes.
    EXPECT_EQ(query(kept, QStringLiteral("SELECT name FROM sqlite_schema")), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(query(kept, QStringLiteral("SELECT a FROM mine")), QStringList{QStringLiteral("1")});
}

TEST_F(SqliteTargets, OnlyAccessFilesGoIntoOnlySqliteFiles)
{
    const QString text = tempDir() + QStringLiteral("/notes.txt");
    {
        // The inner scope closes the file, which flushes the text to disk before the conversion
        // looks at it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    }
    auto intoText = convert(accessFixture(QStringLiteral("schema_v2000.mdb")), text);
    ASSERT_FALSE(intoText.ok());
    EXPECT_EQ(intoText.error().number, ErrorNumber::NotADatabase);
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database\n"));

    auto fromSqlite = convert(makeSqliteDatabase(QStringLiteral("CREATE TABLE t (a);")), newTarget());
    ASSERT_FALSE(fromSqlite.ok());
    EXPECT_EQ(fromSqlite.error().number, ErrorNumber::NotADatabase);
    // A missing source has its own error number, apart from a file that exists but is of the wrong
    // kind.
    EXPECT_EQ(convert(tempDir() + QStringLiteral("/missing.mdb"), newTarget()).error().number, ErrorNumber::FileNotFound);
}

// An Access file that cannot be read whole (cut off, encrypted, a table's
// page the page checks refuse) is refused before anything is written.
TEST_F(SqliteTargets, ADamagedSourceIsRefusedAndNothingIsWritten)
{
    QFile nwind(accessFixture(QStringLiteral("nwind.mdb")));
    ASSERT_TRUE(nwind.open(QIODevice::ReadOnly));
    QByteArray bytes = nwind.readAll();
    constexpr qsizetype kPage = 2048; // Jet 3
    // The new bytes are as many as the old ones, so the pages behind keep their places. The change
    // starts at byte 450 * 2048 = 921600 of the copy in memory; the fixture itself is opened for
    // reading only.
    bytes.replace(450 * kPage, kPage, QByteArray(kPage, '\0')); // the page map of Orders
    const QString zeroed = tempDir() + QStringLiteral("/zeroed.mdb");
    QFile out(zeroed);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing writes out what is still buffered; otherwise the conversion could see a shorter file
    // than intended.
    out.close();
    for (const QString &source : {accessFixture(QStringLiteral("truncated.mdb")), accessFixture(QStringLiteral("encrypted.accdb")), zeroed}) {
        const QString target = newTarget();
        auto r = convert(source, target);
        ASSERT_FALSE(r.ok()) << source.toStdString();
        EXPECT_EQ(r.error().number, ErrorNumber::NotADatabase) << r.error().description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << source.toStdString();
    }
    // The message has to name the damaged table, so that the user learns which part of the file
    // cannot be read.
    auto r = convert(zeroed, newTarget());
    EXPECT_TRUE(r.error().description.contains(QStringLiteral("'Orders'"))) << r.error().description.toStdString();
}

// A source that is no file to read is refused in the words every command
// uses (opening it as a database would say the same); a database of another
// kind is no Access database.
TEST(ConvertSources, ThatCannotBeReadAreRefusedAsEveryCommandRefusesThem)
{
    const QString dir = tempDir();
    const QString fifo = dir + QStringLiteral("/pipe.mdb");
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The source
    // must be recognised as no regular file before such an open, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &source : {dir + QStringLiteral("/missing.mdb"), dir, fifo}) {
        auto r = convert(source, newTarget());
        ASSERT_FALSE(r.ok()) << source.toStdString();
        auto opened = DBEngine::openDatabase(source);
        ASSERT_FALSE(opened.ok());
        // Number and description are both compared with what the engine gives for the same path,
        // so a change of wording in one place alone fails here.
        EXPECT_EQ(r.error().number, opened.error().number) << source.toStdString();
        EXPECT_EQ(r.error().description, opened.error().description) << source.toStdString();
    }
    // A SQLite file and a connection string are both databases of another kind. Just the end of
    // the message is compared, which leaves open how it names the source.
    for (const QString &source : {makeSqliteDatabase(QStringLiteral("CREATE TABLE t (a);")),
                                  QStringLiteral("host=/nonexistent dbname=shop")}) {
        auto r = convert(source, newTarget());
        ASSERT_FALSE(r.ok()) << source.toStdString();
        EXPECT_EQ(r.error().number, ErrorNumber::NotADatabase) << source.toStdString();
        EXPECT_TRUE(r.error().description.endsWith(QStringLiteral("is not an Access database: only Access files "
                                                                  "(.mdb, .accdb) are converted.")))
            << r.error().description.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(newTarget()));
}

TEST(ConvertReports, AreTabSeparatedLinesWithTheirEscapes)
{
    ConvertReport r;
    // The entries are set directly, without a conversion, so the tabs, the line break and the
    // backslash can be placed where the escapes have to act.
    ConvertReportPrivate::of(r).entries = {{QStringLiteral("table"), QStringLiteral("A\tB"), QStringLiteral("table \"A\tB\""), QString()},
                 {QStringLiteral("field"), QStringLiteral("A\tB.x"), QStringLiteral("column \"x\" TEXT"),
                  QStringLiteral("two\nlines \\ here")}};
    // Tabs separate the cells and line breaks the lines, so both are escaped inside a cell, and so
    // is the backslash that marks an escape. An empty note still leaves its tab at the end of the
    // line.
    EXPECT_EQ(r.text(), QStringLiteral("kind\tobject\tbecame\tnote\n"
                                       "table\tA\\tB\ttable \"A\\tB\"\t\n"
                                       "field\tA\\tB.x\tcolumn \"x\" TEXT\ttwo\\nlines \\\\ here\n"));
    // One of the two entries has a note; the empty one does not count.
    EXPECT_EQ(r.notes(), 1);
}

} // namespace
} // namespace orv::test
