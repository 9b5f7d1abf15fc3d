// Every kind of change the Access writer makes, failing at each of its steps
// in turn: the step fails with an I/O error, the disk fills up there, the
// medium turns read-only there, or the program is killed there (kill -9).
// Every time, once the next open has rolled back what a crash left, the file
// is exactly the old one or exactly the new one, and a change reported done
// is the new one; once the fault is gone the same change goes through.
//
// The steps are those the file operations report (faultyvfs.h), counted
// from a run without faults, so a step added to the writer or the store is
// covered without a change here.

#include "faultyvfs.h"
#include "storetesting.h"

#include "journal.h"
#include "mdbwriter.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

struct Change {
    const char *name;
    const char *fixture;
    std::function<Status(const QString &path, const mdb::WriteOptions &)> run;
    friend void PrintTo(const Change &c, std::ostream *os) { *os << c.name; }
};

Status renamed(const QString &path, const ObjectPath &o, const QString &to, const mdb::WriteOptions &w)
{
    return mdb::renameObject(path, o, to, w);
}

const Change kChanges[] = {
    {"RenameTable", "schema_v2000.mdb",
     [](const QString &p, const mdb::WriteOptions &w) { return renamed(p, ObjectPath::tableDef(QStringLiteral("Customers")), QStringLiteral("Kunden"), w); }},
    {"RenameField", "queryTestV2010.accdb",
     [](const QString &p, const mdb::WriteOptions &w) { return renamed(p, ObjectPath::field(QStringLiteral("Table2"), QStringLiteral("col3")), QStringLiteral("third"), w); }},
    {"RenameIndex", "testIndexPropertiesV2003.mdb",
     [](const QString &p, const mdb::WriteOptions &w) { return renamed(p, ObjectPath::index(QStringLiteral("TableIgnoreNulls1"), QStringLiteral("DataIndex")), QStringLiteral("ByData"), w); }},
    {"RenameQuery", "queryTestV2003.mdb",
     [](const QString &p, const mdb::WriteOptions &w) { return renamed(p, ObjectPath::queryDef(QStringLiteral("SelectQuery")), QStringLiteral("Chosen"), w); }},
    {"DeleteTable", "complexDataTestV2010.accdb",
     [](const QString &p, const mdb::WriteOptions &w) { return mdb::removeObject(p, ObjectPath::tableDef(QStringLiteral("Table1")), w); }},
    {"DeleteQuery", "ASampleDatabase.accdb",
     [](const QString &p, const mdb::WriteOptions &w) { return mdb::removeObject(p, ObjectPath::queryDef(QStringLiteral("qryGSTCalculations")), w); }},
    {"DeleteField", "schema_v2000.mdb",
     [](const QString &p, const mdb::WriteOptions &w) { return mdb::removeObject(p, ObjectPath::field(QStringLiteral("Customers"), QStringLiteral("Notes")), w); }},
    {"DeleteIndex", "schema_v2000.mdb",
     [](const QString &p, const mdb::WriteOptions &w) { return mdb::removeObject(p, ObjectPath::index(QStringLiteral("Customers"), QStringLiteral("UniqueName")), w); }},
    {"StoredProperty", "linkeeTest.accdb",
     [](const QString &p, const mdb::WriteOptions &w) {
         return mdb::writeProperty(p, ObjectPath::field(QStringLiteral("Table1"), QStringLiteral("Field1")), QStringLiteral("Description"),
                                   Variant(QStringLiteral("A description long enough to move the row of the table")), w);
     }},
    {"FieldSize", "calcFieldTestV2010.accdb",
     [](const QString &p, const mdb::WriteOptions &w) {
         return mdb::writeProperty(p, ObjectPath::field(QStringLiteral("Table1"), QStringLiteral("City")), QStringLiteral("Size"), Variant(100), w);
     }},
};

class AccessChangeFaults : public testing::TestWithParam<Change> {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        original = writableCopy(QString::fromLatin1(GetParam().fixture));
        oldBytes = fileBytes(original);
        FaultyVfs counting;
        const QString path = copy();
        const Status s = change(path, &counting);
        ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
        newBytes = fileBytes(path);
        ASSERT_NE(newBytes, oldBytes);
        steps = counting.steps();
        ASSERT_GT(steps, 3);
    }
    Status change(const QString &path, FaultyVfs *vfs)
    {
        mdb::WriteOptions w;
        w.vfs = vfs;
        w.now = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); // so that every new file is the same
        return GetParam().run(path, w);
    }
    QString copy()
    {
        const QString path = tempDir() + QStringLiteral("/") + QFileInfo(original).fileName();
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(original, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QByteArray afterNextOpen(const QString &path)
    {
        const Status st = mdb::store::prepareForReading(path);
        EXPECT_TRUE(st.ok()) << st.error().description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(mdb::store::journalPath(path)));
        return fileBytes(path);
    }

    QString original;
    QByteArray oldBytes, newBytes;
    int steps = 0;
};

TEST_P(AccessChangeFaults, AFailureAtEachStepLeavesTheOldFileOrTheNew)
{
    for (auto [fault, said] : {std::pair{FaultyVfs::Fault::IoError, "Input/output error"},
                               std::pair{FaultyVfs::Fault::DiskFull, "full"},
                               std::pair{FaultyVfs::Fault::ReadOnly, "read-only"}}) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE("fault " + std::to_string(int(fault)) + " at step " + std::to_string(at));
            const QString path = copy();
            FaultyVfs vfs;
            vfs.arm(fault, at);
            const Status st = change(path, &vfs);
            const QByteArray after = afterNextOpen(path);
            if (st.ok()) {
                EXPECT_EQ(after, newBytes) << "reported done, but the file is not the new one";
            } else {
                EXPECT_EQ(after, oldBytes) << "reported failed, but the file is not the old one: "
                                           << st.error().description.toStdString();
                EXPECT_TRUE(st.error().description.startsWith(QLatin1String("Cannot "))) << st.error().description.toStdString();
                EXPECT_TRUE(st.error().description.contains(QLatin1String(said), Qt::CaseInsensitive))
                    << st.error().description.toStdString();
            }
        }
    }
    // Once the fault is gone the same change goes through.
    const QString path = copy();
    ASSERT_TRUE(change(path, nullptr).ok());
    EXPECT_EQ(fileBytes(path), newBytes);
}

TEST_P(AccessChangeFaults, KilledAtEachStepTheNextOpenFindsTheOldFileOrTheNew)
{
    int old = 0, changed = 0;
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        const QString path = copy();
        const pid_t child = fork();
        if (child == 0) {
            FaultyVfs vfs;
            vfs.arm(FaultyVfs::Fault::Kill, at);
            _exit(change(path, &vfs).ok() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
        const QByteArray after = afterNextOpen(path);
        EXPECT_TRUE(after == oldBytes || after == newBytes) << "neither the old file nor the new one";
        (after == oldBytes ? old : changed)++;
    }
    // Killed before the journal goes the change is undone, after it it stays.
    EXPECT_GT(old, 0);
    EXPECT_GT(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, AccessChangeFaults, testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Writes to the database (never to its journal) reach the disk with one name
// spelt otherwise: what a faulty disk or driver might do.
class MisspellingVfs : public mdb::store::VfsShim {
public:
    MisspellingVfs(QByteArray from, QByteArray to) : VfsShim(mdb::store::systemVfs()), m_from(std::move(from)), m_to(std::move(to)) {}
    Result<std::unique_ptr<mdb::store::VfsFile>> open(const QString &path, mdb::store::OpenMode mode) override
    {
        auto f = base().open(path, mode);
        if (!f || path.endsWith(QLatin1String("-journal")))
            return f;
        return std::unique_ptr<mdb::store::VfsFile>(new File(std::move(*f), *this));
    }

private:
    class File : public mdb::store::VfsFile {
    public:
        File(std::unique_ptr<mdb::store::VfsFile> base, MisspellingVfs &vfs) : m_base(std::move(base)), m_vfs(vfs) {}
        Result<qint64> size() override { return m_base->size(); }
        Status read(qint64 o, char *d, qint64 n) override { return m_base->read(o, d, n); }
        Status write(qint64 o, const char *d, qint64 n) override
        {
            QByteArray bytes(d, int(n));
            bytes.replace(m_vfs.m_from, m_vfs.m_to);
            return m_base->write(o, bytes.constData(), n);
        }
        Status truncate(qint64 s) override { return m_base->truncate(s); }
        Status sync() override { return m_base->sync(); }
        Result<bool> tryLock(qint64 s, qint64 l, mdb::store::LockKind k) override { return m_base->tryLock(s, l, k); }
        Status unlock(qint64 s, qint64 l) override { return m_base->unlock(s, l); }
        Result<bool> heldElsewhere(qint64 s, qint64 l, mdb::store::LockKind k) override { return m_base->heldElsewhere(s, l, k); }

    private:
        std::unique_ptr<mdb::store::VfsFile> m_base;
        MisspellingVfs &m_vfs;
    };
    QByteArray m_from, m_to;
};

QByteArray utf16(const char *s)
{
    QByteArray b;
    for (const char *p = s; *p; ++p)
        b.append(*p).append('\0');
    return b;
}

// What is written is read back before it lasts: a file that does not read
// as meant is put back as it was, and the message says which reader saw what.
TEST(AccessChangeReadBack, AChangeThatDoesNotReadBackAsMeantIsUndone)
{
    ORV_REQUIRE_FIXTURES();
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    const QByteArray before = fileBytes(path);
    MisspellingVfs vfs(utf16("Kunden"), utf16("Kundxn"));
    mdb::WriteOptions w;
    w.vfs = &vfs;
    const Status s = mdb::renameObject(path, ObjectPath::tableDef(QStringLiteral("Customers")), QStringLiteral("Kunden"), w);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().description,
              QStringLiteral("Cannot rename table 'Customers' to 'Kunden': The changed file did not read back as it should: "
                             "this program's reader finds that the file names object number 24 'Kundxn' where 'Kunden' was "
                             "meant. Nothing was changed."));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(mdb::store::journalPath(path)));
}

} // namespace
