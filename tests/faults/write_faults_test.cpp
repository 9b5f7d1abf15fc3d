// The disk fills up, or the file turns read-only, while a rename, a delete or
// a property write is being written: the user is told why, the tree keeps
// showing what the file holds, the file holds exactly what it held before
// (once SQLite has rolled back what it could not finish), and the same
// command works when the fault is gone.
//
// The faults come from FaultVfs (faultvfs.h): the tests run as root, for
// whom chmod does not stop writes. A file that is marked read-only before it
// is opened is refused by the engine itself, also for root (last test).

#include "faulttest.h"
#include "faultvfs.h"

#include <sqlite3.h>
#include <sys/mount.h>

using namespace orv;
using namespace orv::test;

namespace {

struct Write {
    const char *name;
    const char *node;
    const char *item;
    const char *answer;
    const char *unchanged; // a node that must keep its text
};

const Write kWrites[] = {
    {"rename_table", "Kcustomers", "mnuDBPURename", "clients", "Kcustomers"},
    {"rename_field", "Kcustomers>Fields>email", "mnuDBPURename", "mail", "Kcustomers>Fields>email"},
    {"delete_table", "Korders", "mnuDBPUDelete", "Yes", "Korders"},
    {"delete_index", "Korders>Indexes>orders_customer", "mnuDBPUDelete", "Yes", "Korders>Indexes>orders_customer"},
    {"edit_property", ">Properties>UserVersion", "mnuDBPUEdit", "7", ">Properties>UserVersion"},
};

struct Fault {
    const char *name;
    FaultVfs::Fault fault;
    qint64 budget;        // bytes written before the disk is full
    const char *message;  // what the user's message says
};

const Fault kFaults[] = {
    {"disk_full_at_once", FaultVfs::Fault::DiskFull, 0, "full"},
    {"disk_full_in_the_journal", FaultVfs::Fault::DiskFull, 3000, "full"},
    {"disk_full_writing_the_file", FaultVfs::Fault::DiskFullInFile, 0, "full"},
    // SQLite's words for a journal it cannot create: "unable to open database file".
    {"file_system_read_only", FaultVfs::Fault::ReadOnly, 0, "unable to open"},
};

using Case = std::tuple<Write, Fault>;

// What a fresh connection finds: SQLite rolls back a transaction it could not
// finish (the hot journal) the first time the file is read again.
QString integrity(const QString &path)
{
    sqlite3 *db = nullptr;
    QString result = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return result;
}

class WriteFault : public FaultTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        FaultVfs::install();
        FaultTest::SetUp();
    }
    void TearDown() override
    {
        FaultVfs::install().disarm();
        FaultTest::TearDown();
    }
    void run(const Write &w)
    {
        dialogs.clearLog();
        if (QByteArray(w.item) == "mnuDBPURename") {
            command(QString::fromLatin1(w.node), w.item);
            ASSERT_TRUE(tree().editingNode());
            (void)tree().commitLabelEdit(QString::fromLatin1(w.answer));
        } else {
            dialogs.queueAnswer(QString::fromLatin1(w.answer));
            dialogs.queueAnswer(QStringLiteral("Cancel")); // should the dialog stay open on a refusal
            command(QString::fromLatin1(w.node), w.item);
            drainAnswers();
        }
    }
};

TEST_P(WriteFault, ToldWhyAndTheFileAsItWas)
{
    const auto &[w, f] = GetParam();
    const QString path = makeFile();
    open(path);
    for (const char *k : {">Properties", "Kcustomers>Fields", "Korders>Indexes"})
        expand(QString::fromLatin1(k));
    const QByteArray original = bytesOf(path);
    const QString before = text(QString::fromLatin1(w.unchanged));
    const QString beforeTree = treeLines(control);

    FaultVfs::install().arm(QFileInfo(path).absolutePath(), f.fault, f.budget);
    run(w);
    const int refusals = FaultVfs::install().refusals();
    FaultVfs::install().disarm();

    ASSERT_GT(refusals, 0) << "the fault never came: the case tests nothing";
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty()) << "nothing told the user: " << log().toStdString();
    EXPECT_TRUE(shown.last().contains(QLatin1String(f.message), Qt::CaseInsensitive)) << log().toStdString();
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    EXPECT_EQ(text(QString::fromLatin1(w.unchanged)), before);
    EXPECT_EQ(treeLines(control), beforeTree);

    EXPECT_EQ(integrity(path), QStringLiteral("ok"));
    EXPECT_TRUE(bytesOf(path) == original) << "the file does not hold what it held before the failed write";

    // The fault gone, the same command goes through.
    run(w);
    EXPECT_EQ(messages().filter(QStringLiteral("Message(0)")), QStringList()) << log().toStdString();
    EXPECT_FALSE(bytesOf(path) == original) << "nothing was written once the fault was gone";
    EXPECT_EQ(integrity(path), QStringLiteral("ok"));
    expectStillUsable();
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteFault, testing::Combine(testing::ValuesIn(kWrites), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<Case> &i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// A file without write permission opens read-only, for root as for anyone:
// every change is refused before anything is written, with that reason.
TEST_F(FaultTest, FileMarkedReadOnlyRefusesEveryChange)
{
    const QString path = makeFile();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    open(path);
    for (const char *k : {">Properties", "Kcustomers>Fields", "Korders>Indexes"})
        expand(QString::fromLatin1(k));
    const QByteArray original = bytesOf(path);
    const QString beforeTree = treeLines(control);

    for (const Write &w : kWrites) {
        SCOPED_TRACE(w.name);
        dialogs.clearLog();
        if (QByteArray(w.item) == "mnuDBPURename") {
            command(QString::fromLatin1(w.node), w.item);
            ASSERT_TRUE(tree().editingNode());
            (void)tree().commitLabelEdit(QString::fromLatin1(w.answer));
        } else {
            dialogs.queueAnswer(QString::fromLatin1(w.answer));
            command(QString::fromLatin1(w.node), w.item);
            drainAnswers();
        }
        const QStringList shown = messages();
        ASSERT_FALSE(shown.isEmpty()) << log().toStdString();
        EXPECT_TRUE(shown.last().contains(QStringLiteral("read-only"), Qt::CaseInsensitive)
                    || shown.last().contains(QStringLiteral("Read Only")))
            << log().toStdString();
    }
    EXPECT_EQ(treeLines(control), beforeTree);
    EXPECT_TRUE(bytesOf(path) == original);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    expectStillUsable();
}

} // namespace

namespace {

// The disk really full: a tiny tmpfs filled up under the control's open file.
// (Linux refuses to remount a file system read-only while a file on it is
// open for writing, so the read-only case exists only simulated, above.)
// Mounting needs root with the right to mount, which CI containers often
// lack; the test then says so and skips.
class RealFileSystem : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        mountPoint = tempDir() + QStringLiteral("/tmpfs");
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", mountPoint.toUtf8().constData(), "tmpfs", 0, "size=2m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << strerror(errno) << "): the simulated faults above stand in";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(mountPoint.toUtf8().constData(), MNT_DETACH); // the control may still hold the file
        FaultTest::TearDown();
    }
    // Fills the file system up to the last byte.
    void fill()
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size() && filler.flush()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
    }
    void renameCustomers(const QString &to)
    {
        dialogs.clearLog();
        command(QStringLiteral("Kcustomers"), "mnuDBPURename");
        ASSERT_TRUE(tree().editingNode());
        (void)tree().commitLabelEdit(to);
    }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(RealFileSystem, FullWhileTheFileIsOpen)
{
    const QString path = mountPoint + QStringLiteral("/shop.db");
    ASSERT_TRUE(QFile::copy(makeFile(), path));
    open(path);
    ASSERT_TRUE(control.currentDatabase());
    const QByteArray original = bytesOf(path);

    fill();
    renameCustomers(QStringLiteral("clients"));
    ASSERT_EQ(messages().size(), 1) << log().toStdString();
    EXPECT_TRUE(messages().first().contains(QStringLiteral("full"))) << log().toStdString();
    EXPECT_EQ(text(QStringLiteral("Kcustomers")), QStringLiteral("customers"));
    ASSERT_TRUE(QFile::remove(mountPoint + QStringLiteral("/filler")));
    EXPECT_EQ(integrity(path), QStringLiteral("ok"));
    EXPECT_TRUE(bytesOf(path) == original);

    renameCustomers(QStringLiteral("clients"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(text(QStringLiteral("Kcustomers")), QStringLiteral("clients"));
    expectStillUsable();
}

} // namespace
