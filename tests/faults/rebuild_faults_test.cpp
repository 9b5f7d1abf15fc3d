// A change of a table's design fails at each of its steps in turn: the step
// itself fails, the disk fills up, the file system turns read-only, another
// connection holds the file, or the program dies there. Every time the file
// afterwards holds exactly what it held before (once SQLite has rolled back
// what was not committed), the user is told why, the engine's connection is
// as it was (foreign keys on, renames in their usual mode), and the same
// change goes through once the fault is gone.
//
// The steps are those the change reports through its step hook
// (sqliterebuild.h), recorded from a run without faults, so a step added to
// the rebuild is covered without a change here.

#include "daoengine.h"
#include "faulttest.h"
#include "faultvfs.h"

#include "sqliteengine.h"
#include "sqliteengine_p.h"
#include "sqliterebuild.h"

#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

// A table with all a rebuild carries, and rows enough to span pages.
const char *kRebuildSchema = R"sql(
CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE, owner TEXT, balance REAL);
CREATE TABLE moves (id INTEGER PRIMARY KEY, account_id INTEGER REFERENCES accounts (id), amount REAL);
CREATE INDEX accounts_owner ON accounts (owner);
CREATE UNIQUE INDEX accounts_balance ON accounts (balance, code);
CREATE TRIGGER accounts_touch AFTER UPDATE ON accounts BEGIN UPDATE moves SET amount = amount WHERE account_id = NEW.id; END;
CREATE VIEW rich AS SELECT code FROM accounts WHERE balance > 100;
CREATE TABLE tagged (tag TEXT UNIQUE, n INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
  INSERT INTO accounts (code, owner, balance) SELECT printf('A%05d', i), 'owner ' || (i % 97), i * 1.5 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
  INSERT INTO moves SELECT i, 1 + i % 2990, i FROM n;
INSERT INTO tagged SELECT 'tag ' || id, id FROM accounts;
DELETE FROM accounts WHERE id > 2990;
ANALYZE;
)sql";

struct Change {
    const char *name;
    const char *table;
    const char *object;
    bool index;
    const char *property;
    Variant value;
    friend void PrintTo(const Change &c, std::ostream *os) { *os << c.name; }
};

const Change kChanges[] = {
    {"field_rebuild", "accounts", "owner", false, "Required", Variant(true)},
    {"index_unique", "accounts", "accounts_balance", true, "Unique", Variant(false)},
    {"key_rebuild", "tagged", "sqlite_autoindex_tagged_1", true, "Primary", Variant(true)},
};

enum class Fault { StepFails, DiskFull, ReadOnly, Locked, Crash };

struct FaultCase {
    const char *name;
    Fault fault;
    const char *said; // a part of what the user is told, any of them (split by "|")
    bool wal = false; // the file in WAL mode, else with a rollback journal
    // A full disk: where, and whether it has room again after some refused writes.
    FaultVfs::Fault full = FaultVfs::Fault::DiskFull;
    int freedAfter = 0;
};

const FaultCase kFaults[] = {
    {"step_fails", Fault::StepFails, "the step failed"},
    {"disk_full", Fault::DiskFull, "full"},
    {"read_only", Fault::ReadOnly, "unable to open|I/O|readonly|read-only"},
    {"locked", Fault::Locked, "locked"},
    {"crash", Fault::Crash, ""},
    {"disk_full_in_wal_mode", Fault::DiskFull, "full", true},
    {"crash_in_wal_mode", Fault::Crash, "", true},
    // The journal written, the file's own writes refused (the commit's, then
    // those of SQLite's own rollback), then room again: the failure is told
    // with the file already as it was, not once the next program opens it.
    {"disk_full_then_freed", Fault::DiskFull, "full", false, FaultVfs::Fault::DiskFullInFile, 2},
};

std::shared_ptr<Property> propertyOf(Database &db, const Change &c)
{
    auto t = (*db.tableDefs())->item(QString::fromUtf8(c.table));
    if (!t)
        return nullptr;
    auto props = c.index ? (*(*(*t)->indexes())->item(QString::fromUtf8(c.object)))->properties()
                         : (*(*(*t)->fields())->item(QString::fromUtf8(c.object)))->properties();
    auto p = (*props)->item(QString::fromUtf8(c.property));
    return p ? *p : nullptr;
}

// The file opened the way the engine opens it, waiting little for locks.
std::shared_ptr<Database> openFile(const QString &path)
{
    SqliteOpenOptions options;
    options.busyTimeoutMs = 50;
    auto engine = openSqliteEngine(path, options);
    return engine ? makeDatabase(*engine) : nullptr;
}

Status runChange(const QString &path, const Change &c)
{
    auto db = openFile(path);
    if (!db)
        return makeError(0, QStringLiteral("the file did not open"));
    auto p = propertyOf(*db, c);
    if (!p)
        return makeError(0, QStringLiteral("no such property"));
    return p->setValue(c.value);
}

QString pragmaOf(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// What a fresh connection finds (rolling back a transaction a dead program
// left in a hot journal; a journal it left before writing the file is not
// hot and is ignored), and the checks a sound file passes.
QString soundness(const QString &path)
{
    sqlite3 *db = nullptr;
    QString out = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        out = pragmaOf(db, "PRAGMA integrity_check") + u'/' + pragmaOf(db, "SELECT count(*) FROM pragma_foreign_key_check");
    sqlite3_close_v2(db);
    return out;
}

class OtherReader {
public:
    explicit OtherReader(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr);
    }
    ~OtherReader()
    {
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }

private:
    sqlite3 *m_db = nullptr;
};

using Case = std::tuple<Change, FaultCase>;

class RebuildFault : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { FaultVfs::install(); }
    void TearDown() override
    {
        sqlite::setChangeStepHook({});
        FaultVfs::install().disarm();
    }
    // A file of its own in a folder of its own (the fault VFS watches folders).
    QString freshFile(bool wal = false)
    {
        auto dir = std::make_unique<QTemporaryDir>(tempDir() + QStringLiteral("/rebuild-XXXXXX"));
        const QString path = dir->path() + QStringLiteral("/design.db");
        EXPECT_TRUE(QFile::copy(m_template, path));
        m_dirs.push_back(std::move(dir));
        if (wal) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            EXPECT_EQ(pragmaOf(db, "PRAGMA journal_mode = WAL"), QStringLiteral("wal"));
            sqlite3_close_v2(db);
        }
        return path;
    }
    QStringList stepsOf(const Change &c)
    {
        QStringList steps;
        sqlite::setChangeStepHook([&](const char *step) {
            steps << QString::fromLatin1(step);
            return Status();
        });
        const Status s = runChange(freshFile(), c);
        sqlite::setChangeStepHook({});
        EXPECT_TRUE(s.ok()) << s.error().description.toStdString();
        return steps;
    }

    QString m_template = makeSqliteDatabase(QString::fromUtf8(kRebuildSchema));
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
};

TEST_P(RebuildFault, AtEveryStepTheFileStaysAsItWasAndTheUserIsToldWhy)
{
    // Not a structured binding: the lambda below captures them.
    const Change &change = std::get<0>(GetParam());
    const FaultCase &fault = std::get<1>(GetParam());
    const QStringList steps = stepsOf(change);
    ASSERT_GE(steps.size(), 5) << steps.join(u' ').toStdString();
    for (const QString &step : steps) {
        SCOPED_TRACE(step.toStdString());
        const QString path = freshFile(fault.wal);
        const QByteArray original = bytesOf(path);
        const QString folder = QFileInfo(path).absolutePath();
        std::unique_ptr<OtherReader> reader;
        bool struck = false;
        auto strike = [&](const char *name) -> Status {
            if (struck || step != QLatin1String(name))
                return {};
            struck = true;
            switch (fault.fault) {
            case Fault::StepFails:
                return makeError(ErrorNumber::EngineError, QStringLiteral("the step failed"));
            case Fault::DiskFull:
                FaultVfs::install().arm(folder, fault.full, 0, fault.freedAfter);
                return {};
            case Fault::ReadOnly:
                FaultVfs::install().arm(folder, FaultVfs::Fault::ReadOnly);
                return {};
            case Fault::Locked:
                reader = std::make_unique<OtherReader>(path);
                return {};
            case Fault::Crash:
                _exit(0); // no rollback, no clean-up: the journal stays behind
            }
            return {};
        };

        if (fault.fault == Fault::Crash) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                sqlite::setChangeStepHook(strike);
                (void)runChange(path, change);
                _exit(3); // the change ended without reaching the step
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the step was never reached";
        } else {
            auto db = openFile(path);
            ASSERT_TRUE(db);
            auto p = propertyOf(*db, change);
            ASSERT_TRUE(p);
            const Variant before = *p->value();
            sqlite::setChangeStepHook(strike);
            const Status s = p->setValue(change.value);
            sqlite::setChangeStepHook({});
            FaultVfs::install().disarm();
            reader.reset();
            ASSERT_TRUE(struck);
            // After the last step the change is committed: a fault there has nothing left to break.
            if (s.ok()) {
                EXPECT_EQ(step, QStringLiteral("commit")) << "a fault was not noticed";
                continue;
            }
            bool told = false;
            for (const QString &part : QString::fromUtf8(fault.said).split(u'|'))
                told = told || s.error().description.contains(part, Qt::CaseInsensitive);
            EXPECT_TRUE(told) << s.error().description.toStdString();
            EXPECT_EQ(*p->value(), before);
            // The connection is as it was before the change.
            auto engine = std::dynamic_pointer_cast<sqlite::SqliteEngine>(engineOf(*db));
            ASSERT_TRUE(engine);
            EXPECT_EQ(pragmaOf(engine->db(), "PRAGMA foreign_keys"), QStringLiteral("1"));
            int legacy = -1;
            sqlite3_db_config(engine->db(), SQLITE_DBCONFIG_LEGACY_ALTER_TABLE, -1, &legacy);
            EXPECT_EQ(legacy, 0);
            EXPECT_EQ(sqlite3_get_autocommit(engine->db()), 1) << "a transaction was left open";
            // Before any other connection looks: rolled back by the change itself.
            const QString journal = path + QStringLiteral("-journal");
            EXPECT_FALSE(QFile::exists(journal) && QFileInfo(journal).size() > 0) << "a hot journal was left";
            EXPECT_TRUE(fault.wal || bytesOf(path) == original) << "the file was left as the failed change made it";
        }
        EXPECT_EQ(soundness(path), QStringLiteral("ok/0"));
        EXPECT_TRUE(bytesOf(path) == original) << "the file does not hold what it held";

        // Without the fault the same change goes through.
        const Status again = runChange(path, change);
        EXPECT_TRUE(again.ok()) << again.error().description.toStdString();
        EXPECT_EQ(soundness(path), QStringLiteral("ok/0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RebuildFault, testing::Combine(testing::ValuesIn(kChanges), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<Case> &i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// Another program puts a new file in the file's place while a change runs (as
// a copy renamed over it does): the change is refused, whether the file is in
// WAL mode or has a rollback journal, and the new file stays as that program
// left it, sound, with nothing of the change beside it.
class ReplacedDuringAChange : public RebuildFault {};

TEST_P(ReplacedDuringAChange, IsRefusedAndTheNewFileStaysAsItWasPut)
{
    const Change &change = std::get<0>(GetParam());
    const bool wal = std::get<1>(GetParam()).wal;
    const QString path = freshFile(wal);
    const QString replacement = makeSqliteDatabase(QStringLiteral("CREATE TABLE replacement (x); INSERT INTO replacement VALUES (42);"));
    const QByteArray replacementBytes = bytesOf(replacement);
    const QString staged = path + QStringLiteral(".new");
    ASSERT_TRUE(QFile::copy(replacement, staged));
    Status s;
    {
        auto db = openFile(path);
        ASSERT_TRUE(db);
        auto p = propertyOf(*db, change);
        ASSERT_TRUE(p);
        sqlite::setChangeStepHook([&](const char *step) {
            if (qstrcmp(step, "commit") == 0) {
                EXPECT_EQ(::rename(staged.toUtf8().constData(), path.toUtf8().constData()), 0);
            }
            return Status();
        });
        s = p->setValue(change.value);
        sqlite::setChangeStepHook({});
        EXPECT_TRUE(bytesOf(path) == replacementBytes) << "the change wrote into the new file";
    }
    ASSERT_FALSE(s.ok()) << "reported as a success";
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("was replaced by another program"))) << s.error().description.toStdString();
    EXPECT_EQ(soundness(path), QStringLiteral("ok/0"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(pragmaOf(db, "SELECT group_concat(name) FROM sqlite_schema"), QStringLiteral("replacement"));
    sqlite3_close_v2(db);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedDuringAChange,
                         testing::Combine(testing::ValuesIn(kChanges),
                                          testing::Values(FaultCase{"rollback_journal", Fault::StepFails, ""},
                                                          FaultCase{"wal_mode", Fault::StepFails, "", true})),
                         [](const testing::TestParamInfo<Case> &i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// Through the control: Required set to True on a full disk is told in a plain
// message, the dialog stays open, and the node keeps its value.
TEST_F(FaultTest, RequiredOnAFullDiskIsToldAndTheNodeKeepsItsValue)
{
    FaultVfs::install();
    const QString path = makeFile(kRebuildSchema);
    open(path);
    for (const char *k : {"Kaccounts", "Kaccounts>Fields", "Kaccounts>Fields>owner"})
        expand(QString::fromLatin1(k));
    const QString key = QStringLiteral("Kaccounts>FieldsKaccounts>Fields>owner>Required");
    const QByteArray original = bytesOf(path);
    FaultVfs::install().arm(QFileInfo(path).absolutePath(), FaultVfs::Fault::DiskFull, 0);
    dialogs.queueAnswer(QStringLiteral("True"));
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    command(key, "mnuDBPUEdit");
    FaultVfs::install().disarm();
    drainAnswers();
    ASSERT_EQ(messages().size(), 1) << log().toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):Cannot set the property 'Required' of field 'owner'")))
        << log().toStdString();
    EXPECT_TRUE(messages().first().contains(QStringLiteral("full"))) << log().toStdString();
    EXPECT_EQ(text(key), QStringLiteral("Required=False"));
    EXPECT_EQ(soundness(path), QStringLiteral("ok/0"));
    EXPECT_TRUE(bytesOf(path) == original);

    dialogs.clearLog();
    dialogs.queueAnswer(QStringLiteral("True"));
    command(key, "mnuDBPUEdit");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(text(key), QStringLiteral("Required=True"));
    expectStillUsable();
}

} // namespace
