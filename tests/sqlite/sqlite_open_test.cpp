// Opening SQLite files: never creating one, refusing what is not a database,
// read-only files and files locked by another connection.
#include "sqlitetesting.h"
#include "testenv.h"

#include "interrupt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace orv::test {
namespace {

// WriteOnly truncates, so the file holds exactly the given bytes. The QFile closes and flushes
// when it goes out of scope, before the caller opens the path.
QString writeFile(const QByteArray &bytes)
{
    const QString path = tempDir() + QStringLiteral("/file.db");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(SqliteOpen, AMissingFileFailsWith3024AndIsNotCreated)
{
    const QString dir = tempDir();
    // SQLite's plain open call creates a missing file, so the test checks the directory as well as
    // the error.
    const QString path = dir + QStringLiteral("/missing.db");
    auto engine = openSqliteEngine(path);
    ASSERT_FALSE(engine.ok());
    EXPECT_EQ(engine.error().number, ErrorNumber::FileNotFound);
    EXPECT_TRUE(engine.error().description.contains(path)) << engine.error().description.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "no journal or other file left behind";
}

// Reading a large schema takes a while: the opener may repaint meanwhile, or stop.
TEST(SqliteOpen, ALargeSchemaAsksWhetherToStopWhileItIsRead)
{
    // One transaction around all 1200 statements spares a commit for each. In every round arg()
    // replaces all three %1 at once, giving t7 and t7_a for i = 7.
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < 600; ++i)
        sql += QStringLiteral("CREATE TABLE t%1(a, b); CREATE INDEX t%1_a ON t%1(a);").arg(i);
    const QString file = makeSqliteDatabase(sql + QStringLiteral("COMMIT;"));
    int asked = 0;
    {
        QThread::msleep(30); // the last question of this thread lies back far enough to be asked at once
        // The counter is raised before the comparison, so the first answer is 1 < 0, false. The
        // callback counts the questions and never asks to stop.
        const InterruptScope scope([&asked] { return ++asked < 0; });
        auto engine = openSqliteEngine(file);
        ASSERT_TRUE(engine.ok()) << engine.error().description.toStdString();
    }
    // How often the question comes depends on timing, so only a lower bound is checked.
    EXPECT_GT(asked, 0);
    {
        QThread::msleep(30);
        // Here the first question already stops the opening. The block ends the scope, so the
        // later opening runs without this callback.
        const InterruptScope scope([] { return true; });
        auto engine = openSqliteEngine(file);
        ASSERT_FALSE(engine.ok());
        EXPECT_EQ(engine.error().number, ErrorNumber::Cancelled);
    }
    // A cancelled opening must leave the file usable and complete for the next one.
    auto again = openSqlite(file);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again->tableDefs())->count(), 601) << "sqlite_schema and the 600 tables";
}

TEST(SqliteOpen, NamesAreFilesNeverUris)
{
    // "file:" names and query strings would open another file, or make one, if
    // taken as a URI.
    const QString dir = tempDir();
    // A relative name resolves against the current directory, so a file made by mistake would land
    // in dir and show in the listing below.
    QDir::setCurrent(dir);
    auto engine = openSqliteEngine(QStringLiteral("file:made.db?mode=rwc"));
    ASSERT_FALSE(engine.ok());
    EXPECT_EQ(engine.error().number, ErrorNumber::FileNotFound);
    EXPECT_TRUE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // In a URI, ? starts the query, # the fragment, and %20 stands for a space. Read that way,
    // this path would point to a file named "a" instead.
    const QString odd = dir + QStringLiteral("/a?b#c%20.db");
    QFile::copy(sampleDatabase(), odd);
    auto db = openSqlite(odd);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->name(), odd);
}

TEST(SqliteOpen, ARelativeNameReportsTheFullPath)
{
    const QString copy = copyOfSampleDatabase();
    QDir::setCurrent(QFileInfo(copy).absolutePath());
    auto db = openSqlite(QStringLiteral("sample.db"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->name(), copy);
}

// The name doubles as the test's suffix, and PrintTo prints it in place of the raw bytes.
struct BadFile {
    const char *name;
    QByteArray bytes;
    friend void PrintTo(const BadFile &c, std::ostream *os) { *os << c.name; }
};

class SqliteOpenBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(SqliteOpenBadFile, FailsAsNotADatabaseAndLeavesTheFileAlone)
{
    const QString path = writeFile(GetParam().bytes);
    auto engine = openSqliteEngine(path);
    ASSERT_FALSE(engine.ok());
    EXPECT_EQ(engine.error().number, ErrorNumber::NotADatabase);
    EXPECT_TRUE(engine.error().description.contains(path)) << engine.error().description.toStdString();
    // The file must be neither repaired nor set up as a new database.
    EXPECT_EQ(fileBytes(path), GetParam().bytes);
}

// The length is explicit because the 16-byte signature ends in a null character, which a plain C
// string conversion would drop.
QByteArray header(QByteArray rest)
{
    return QByteArray("SQLite format 3\0", 16) + rest;
}

// The first 100 bytes stay intact, so the file still passes as SQLite by its header and the damage
// only shows when the schema is read. The sample must be at least 4096 bytes long. gtest calls
// this while it builds the parameters, before the first test runs.
QByteArray damagedSample()
{
    QFile f(sampleDatabase());
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    // Page 1 holds the schema's b-tree: scramble it past the 100-byte header.
    for (int i = 100; i < 4096; ++i)
        bytes[i] = char(0xA5);
    return bytes;
}

// With the 16-byte signature, the first case is 4096 bytes long and the second exactly the 100
// bytes of a database header. The text file matches the signature for 15 characters, then has a
// space where the null belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteOpenBadFile,
    testing::Values(BadFile{"HeaderThenGarbage", header(QByteArray(4080, 'x'))},
                    BadFile{"HeaderOnly", header(QByteArray(84, '\0'))},
                    BadFile{"TextFile", QByteArray("SQLite format 3 is what this is not\n").repeated(200)},
                    BadFile{"DamagedSchemaPage", damagedSample()}),
    [](const auto &info) { return std::string(info.param.name); });

class SqliteReadOnly : public testing::Test {
protected:
    void SetUp() override
    {
        m_file = copyOfSampleDatabase();
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        m_bytes = fileBytes(m_file);
    }
    // Write permission comes back because some platforms refuse to delete a read-only file.
    void TearDown() override { QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner); }
    QString m_file;
    QByteArray m_bytes;
};

// Every change on a read-only file refuses with 3027, naming the object and
// the file, and nothing is written.
TEST_F(SqliteReadOnly, AReadOnlyFileRefusesEveryWrite)
{
    // The first pass relies on the permissions from SetUp. The second makes the file writable
    // again, so only the open option can cause the refusals. Both share one file and one set of
    // expected bytes, since neither may change it.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "read-only by option" : "read-only file");
        if (asked)
            QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
        auto db = openSqlite(m_file, SqliteOpenOptions{asked, 2000});
        ASSERT_TRUE(db);
        const EngineFeatures f = engineOf(*db)->features();
        // The features must announce the limits up front, and the calls below must still refuse
        // when made anyway.
        EXPECT_FALSE(f.canRename || f.canDelete || f.canWriteProperties);
        auto props = *db->properties();
        EXPECT_EQ(*(*props->item(QStringLiteral("Updatable")))->value(), Variant(false));

        auto customers = *(*db->tableDefs())->item(QStringLiteral("customers"));
        Status rename = customers->setName(QStringLiteral("clients"));
        ASSERT_FALSE(rename.ok());
        EXPECT_EQ(rename.error().number, ErrorNumber::ReadOnlyDatabase);
        EXPECT_TRUE(rename.error().description.contains(QStringLiteral("'customers'")));
        EXPECT_TRUE(rename.error().description.contains(m_file)) << rename.error().description.toStdString();
        // A refused rename must not leave the new name in the object.
        EXPECT_EQ(customers->name(), QStringLiteral("customers"));

        EXPECT_EQ((*db->queryDefs())->remove(QStringLiteral("order_totals")).error().number, ErrorNumber::ReadOnlyDatabase);
        EXPECT_EQ((*customers->fields())->remove(QStringLiteral("email")).error().number, ErrorNumber::ReadOnlyDatabase);
        // Even the current value: the Edit command's probe must see read-only.
        auto userVersion = *props->item(QStringLiteral("UserVersion"));
        Status same = userVersion->setValue(*userVersion->value());
        ASSERT_FALSE(same.ok());
        EXPECT_EQ(same.error().number, ErrorNumber::ReadOnlyDatabase);
        auto sql = *(*(*(*db->queryDefs())->item(QStringLiteral("order_totals")))->properties())->item(QStringLiteral("SQL"));
        // The view's SQL follows the same rule: writing back the text just read is refused, not
        // skipped as no change.
        EXPECT_EQ(sql->setValue(*sql->value()).error().number, ErrorNumber::ReadOnlyDatabase);

        // Reading still works.
        EXPECT_GT((*db->tableDefs())->count(), 10);
        EXPECT_TRUE((*(*customers->properties())->item(QStringLiteral("RecordCount")))->value().ok());
        EXPECT_EQ(fileBytes(m_file), m_bytes);
    }
}

// SQLite locks work between connections even inside one process, so a second raw connection can
// play the other program.
class SqliteLocked : public testing::Test {
protected:
    void SetUp() override
    {
        m_file = copyOfSampleDatabase();
        ASSERT_EQ(sqlite3_open_v2(m_file.toUtf8().constData(), &m_other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    // SQLite will not close a connection that still has an unfinished statement, so a test must
    // finalize its own statements first.
    void TearDown() override { sqlite3_close(m_other); }
    void lock(const char *how) { ASSERT_EQ(sqlite3_exec(m_other, how, nullptr, nullptr, nullptr), SQLITE_OK); }
    QString m_file;
    sqlite3 *m_other = nullptr; // another program's connection
};

// BEGIN IMMEDIATE reserves the right to write but still lets others read. The table can therefore
// be looked up, while its rename is refused.
TEST_F(SqliteLocked, AWriteOnAFileInAnotherWriteRefusesAsLocked)
{
    auto db = openSqlite(m_file, SqliteOpenOptions{false, 100});
    ASSERT_TRUE(db);
    lock("BEGIN IMMEDIATE; CREATE TABLE pending(x);");
    // Taken after the lock, so the comparison below covers only the refused changes.
    const QByteArray bytes = fileBytes(m_file);

    auto customers = *(*db->tableDefs())->item(QStringLiteral("customers"));
    Status s = customers->setName(QStringLiteral("clients"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("locked"))) << s.error().description.toStdString();
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("'customers'")));
    EXPECT_EQ(customers->name(), QStringLiteral("customers"));

    auto version = *(*db->properties())->item(QStringLiteral("UserVersion"));
    EXPECT_EQ(version->setValue(Variant(99)).error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(fileBytes(m_file), bytes);

    // Once the other connection is done, the same change goes through.
    lock("ROLLBACK");
    // Using the same object again shows that the failed attempt left no open transaction behind.
    EXPECT_TRUE(customers->setName(QStringLiteral("clients")).ok());
}

// In exclusive locking mode the connection keeps its file lock after COMMIT. In normal mode the
// commit would release it and the opening would succeed.
TEST_F(SqliteLocked, AFileHeldExclusivelyCannotBeOpened)
{
    lock("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE pending(x); COMMIT;");
    auto engine = openSqliteEngine(m_file, SqliteOpenOptions{false, 100});
    ASSERT_FALSE(engine.ok());
    EXPECT_EQ(engine.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_TRUE(engine.error().description.contains(m_file));
}

TEST_F(SqliteLocked, AReaderDelaysACommitOnlyUntilTheTimeout)
{
    // A statement left open by another program holds the file's shared lock,
    // so a change cannot commit; it must give up and roll back.
    lock("PRAGMA journal_mode = DELETE");
    // With a rollback journal, a commit needs the file to itself and waits for readers. In WAL
    // mode a reader would not hold it up, hence the journal mode set first.
    sqlite3_stmt *reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_other, "SELECT * FROM orders", -1, &reading, nullptr), SQLITE_OK);
    // Preparing takes no lock. The first step does, and it lasts while the statement is
    // unfinished, so orders needs at least one row.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    auto db = openSqlite(m_file, SqliteOpenOptions{false, 100});
    ASSERT_TRUE(db);
    const QByteArray bytes = fileBytes(m_file);
    Status s = (*db->queryDefs())->remove(QStringLiteral("open_orders"));
    // Finalized before the assertions, so a failing one cannot leave the statement open for
    // TearDown. It also frees the lock for the second attempt below.
    sqlite3_finalize(reading);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(fileBytes(m_file), bytes);
    EXPECT_TRUE((*db->queryDefs())->remove(QStringLiteral("open_orders")).ok()) << "the connection is usable again";
}

} // namespace
} // namespace orv::test
