// Holding an Access file as Access holds it: the lock file beside it with a
// record per user and one-byte user locks, the same range on the database
// file while we write. A file someone has open is refused naming who holds
// it; while we write, another writer, another program and every reader of
// this program (another process or not) find the file busy.

#include "faultyvfs.h"
#include "storetesting.h"

#include "accesslock.h"
#include "dao.h"
#include "journal.h"
#include "tablestore.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

using namespace orv;
using namespace orv::mdb::store;
using namespace orv::test;

namespace {

// Writable copies of the test databases are opened for writing while something else holds them:
// another transaction in this process, a byte lock taken directly on the lock file, or a forked
// child stopped in mid-commit. The tests check the error number and its wording, then compare
// files byte for byte to see that a refused writer left no trace. A holder must have its lock
// before the attempt that should fail, and must be gone before the one that should succeed.
// Computer names are compared by their first 31 characters.
QString hostName()
{
    return systemVfs().computerName();
}

// A record of the lock file as Access writes it.
QByteArray lockRecord(const char *computer, const char *account)
{
    // The record has two equal halves, the computer name and then the account. The zero fill ends
    // each name, so a name must be shorter than half a record.
    QByteArray r(kLockRecordSize, '\0');
    memcpy(r.data(), computer, strlen(computer));
    memcpy(r.data() + kLockRecordSize / 2, account, strlen(account));
    return r;
}

class StoreLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        path = writableCopy(QStringLiteral("queryTestV2010.accdb"));
        // The tests expect the writer to make the lock file and take it away again. One that was
        // there already would be kept, and the checks for its absence would fail.
        QFile::remove(lockFilePath(path, true));
    }
    QString path;
};

TEST(StoreLockNames, TheLockFileIsNamedAsAccessNamesIt)
{
    struct Case {
        const char *database;
        bool ace;
        const char *lock;
    };
    // The last extension alone is replaced, so shop.v2.accdb keeps its ".v2". A name without an
    // extension gets one appended, and the ace flag chooses between .laccdb and .ldb.
    const Case cases[] = {
        {"/d/shop.mdb", false, "/d/shop.ldb"},
        {"/d/shop.accdb", true, "/d/shop.laccdb"},
        {"/d/shop.v2.accdb", true, "/d/shop.v2.laccdb"},
        {"/d/noextension", false, "/d/noextension.ldb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QDir::cleanPath(lockFilePath(QString::fromLatin1(c.database), c.ace)), QString::fromLatin1(c.lock));
}

TEST_F(StoreLocks, ASecondWriterIsRefusedNamingTheFirst)
{
    auto first = WriteTransaction::begin(path);
    ASSERT_TRUE(first) << first.error().description.toStdString();
    // Our record is in the lock file, as Access's tools read it.
    auto users = lockingUsers(path, true);
    ASSERT_TRUE(users);
    ASSERT_FALSE(users->empty());
    EXPECT_EQ(users->front().computer, hostName().left(31));
    EXPECT_EQ(users->front().account, QStringLiteral("Admin"));

    // Both transactions are in this process, so the locks must also count between two handles of
    // one program.
    auto second = WriteTransaction::begin(path);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(second.error().description.toStdString(),
              QStringLiteral("The database '%1' is open in Admin on computer %2; it cannot be changed until it is "
                             "closed there.").arg(path, hostName().left(31)).toStdString());
    // Destroys the transaction without a commit, which gives up its locks. The lock file can be
    // checked for absence only after this.
    first->reset();
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(path, true))) << "the lock file we made goes with us";
    EXPECT_TRUE(WriteTransaction::begin(path));
}

TEST_F(StoreLocks, AFileAccessHasOpenIsRefusedNamingItsUserAndItsLockFileIsLeftAsItWas)
{
    // Access on another computer: its record in the third place, its user
    // lock on the matching byte.
    const QString lockPath = lockFilePath(path, true);
    {
        // The inner scope closes the file, so the records are on disk before the bytes are read
        // for comparison.
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bob's record in the first place has no lock on its byte, so it is stale and the refusal
        // must not name him. The empty second record puts Ann at index 2.
        f.write(lockRecord("OLDPC", "Bob") + QByteArray(kLockRecordSize, '\0') + lockRecord("PC-ANN", "Ann"));
    }
    const QByteArray lockBefore = fileBytes(lockPath);
    auto access = systemVfs().open(lockPath, OpenMode::ReadWrite);
    ASSERT_TRUE(access);
    // Byte kUserLockStart + 2 belongs to the third record. The lock lives as long as the handle in
    // access, and valueOr(false) makes an error fail the assertion just as a refused lock does.
    ASSERT_TRUE((*access)->tryLock(kUserLockStart + 2, 1, LockKind::Exclusive).valueOr(false));

    auto tx = WriteTransaction::begin(path);
    ASSERT_FALSE(tx);
    EXPECT_EQ(tx.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_TRUE(tx.error().description.contains(QLatin1String("is open in Ann on computer PC-ANN")))
        << tx.error().description.toStdString();
    // A refused writer must not leave a record of its own behind.
    EXPECT_EQ(fileBytes(lockPath), lockBefore);

    // Access closed it (its stale records stay, as Access leaves them): now
    // we may write, and the lock file is as it was afterwards.
    access->reset();
    auto now = WriteTransaction::begin(path);
    ASSERT_TRUE(now) << now.error().description.toStdString();
    EXPECT_NE(fileBytes(lockPath), lockBefore) << "our record is written while we hold the file";
    ASSERT_TRUE((*now)->commit());
    // The transaction has to be gone before the comparison, because its record stands in the lock
    // file while it holds the database.
    now->reset();
    EXPECT_EQ(fileBytes(lockPath), lockBefore);
}

// A writer in another process, stopped inside its verification (the
// database written, its journal there, its locks held) until told to go on.
class WriterInAnotherProcess {
public:
    // The child reports through m_ready once it is inside the commit, then waits on m_go. If a
    // pipe cannot be made the constructor returns early, and started() stays false.
    explicit WriterInAnotherProcess(const QString &path)
    {
        if (pipe(m_ready) != 0 || pipe(m_go) != 0)
            return;
        m_pid = fork();
        // The child leaves through _exit on every path, so it never returns into the test runner
        // or runs the parent's cleanup. The codes 2, 3 and 4 tell whether begin, the page read or
        // the commit failed.
        if (m_pid == 0) {
            auto tx = WriteTransaction::begin(path);
            if (!tx)
                _exit(2);
            auto page = (*tx)->page(1);
            if (!page)
                _exit(3);
            QByteArray changed = *page;
            // Inverting the last byte makes the page differ whatever it held before, so the commit
            // has something to write.
            changed[changed.size() - 1] = char(~changed[changed.size() - 1]);
            (void)(*tx)->writePage(1, changed);
            // The callback sends one byte to say the commit has come this far, then blocks until
            // the parent answers. Returning an empty Status lets the commit finish.
            const Status st = (*tx)->commit([&](const QString &) {
                char c = 'r';
                (void)!write(m_ready[1], &c, 1);
                (void)!read(m_go[0], &c, 1);
                return Status();
            });
            _exit(st ? 0 : 4);
        }
        char c;
        // Blocks until the child's byte arrives, so the tests go on only when the child is in its
        // callback.
        m_started = read(m_ready[0], &c, 1) == 1;
    }
    bool started() const { return m_started; }
    // Lets the child go and collects its exit code: 0 after a good commit, -1 if it did not exit
    // normally. Call it once, after the checks that need the file to be busy.
    int finish()
    {
        char c = 'g';
        (void)!write(m_go[1], &c, 1);
        int status = 0;
        waitpid(m_pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // In each pair [0] is the read end and [1] the write end.
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_started = false;
};

TEST_F(StoreLocks, WhileAnotherProcessWritesEveryOpenFindsTheFileBusy)
{
    const QByteArray before = fileBytes(path);
    WriterInAnotherProcess writer(path);
    ASSERT_TRUE(writer.started());
    ASSERT_TRUE(QFileInfo::exists(journalPath(path)));

    auto tx = WriteTransaction::begin(path);
    ASSERT_FALSE(tx);
    EXPECT_EQ(tx.error().number, ErrorNumber::DatabaseLocked);

    // The wording differs from the refusal for a file that is merely open: a change in progress
    // ends by itself, so the reader is told to wait for it.
    const QString busy = QStringLiteral("The database '%1' is being changed by Admin on computer %2 at this moment; it "
                                        "can be opened once that change is done.").arg(path, hostName().left(31));
    const Status reading = prepareForReading(path);
    ASSERT_FALSE(reading);
    EXPECT_EQ(reading.error().description.toStdString(), busy.toStdString());
    // openDatabase must give the same refusal as prepareForReading, down to the text.
    auto db = openDatabase(path);
    ASSERT_FALSE(db) << "the engine must not read a half-written file";
    EXPECT_EQ(db.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(db.error().description.toStdString(), busy.toStdString());

    // The child has to finish before the remaining checks: the changed bytes, the removed journal
    // and a database that opens again.
    EXPECT_EQ(writer.finish(), 0);
    EXPECT_NE(fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(journalPath(path)));
    EXPECT_TRUE(openDatabase(path));
}

TEST_F(StoreLocks, AFolderThatCannotHoldALockFileIsRefused)
{
    // Declared before the options and the transaction, which use it by pointer, so it outlives
    // them.
    FaultyVfs readOnly;
    readOnly.arm(FaultyVfs::Fault::ReadOnly, 1);
    WriteTransaction::Options options;
    options.vfs = &readOnly;
    auto tx = WriteTransaction::begin(path, options);
    ASSERT_FALSE(tx);
    EXPECT_EQ(tx.error().number, ErrorNumber::ReadOnlyDatabase);
    // A read-only database file gives the same error number, so the text has to show that the lock
    // file was the obstacle.
    EXPECT_TRUE(tx.error().description.contains(QLatin1String("lock file"))) << tx.error().description.toStdString();
}

TEST(StoreRefusals, AFileOrFolderMadeReadOnlyIsNotWrittenEvenByRoot)
{
    ORV_REQUIRE_FIXTURES();
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    // Root passes the system's permission checks, so the refusal must come from looking at the
    // permission bits themselves.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    auto tx = WriteTransaction::begin(path);
    ASSERT_FALSE(tx);
    EXPECT_EQ(tx.error().number, ErrorNumber::ReadOnlyDatabase);
    EXPECT_TRUE(tx.error().description.endsWith(QLatin1String("the file is read-only."))) << tx.error().description.toStdString();

    // The file is made writable again so that the folder is the one thing left to refuse.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString folder = QFileInfo(path).absolutePath();
    const auto before = QFileInfo(folder).permissions();
    // The execute bit stays so that the path can still be followed; what the folder lacks is
    // permission to create files in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    auto inFolder = WriteTransaction::begin(path);
    // Put back before the assertions, since a failing one would leave the test with the folder
    // still read-only.
    QFile::setPermissions(folder, before);
    ASSERT_FALSE(inFolder);
    EXPECT_TRUE(inFolder.error().description.contains(QLatin1String("folder"))) << inFolder.error().description.toStdString();
    // With both permissions restored the same file is accepted, which shows that they caused the
    // refusals.
    EXPECT_TRUE(WriteTransaction::begin(path));
}

TEST(StoreRefusals, FilesThatStayReadOnlyAreRefusedBeforeAnythingIsTouched)
{
    ORV_REQUIRE_FIXTURES();
    struct Case {
        const char *file;
        int number;
        const char *said;
        bool keyed = false; // a page key set in the header, as an encrypted Jet 4 file has it
    };
    const Case cases[] = {
        {"nwind.mdb", ErrorNumber::ReadOnlyDatabase, "Access 97 (Jet 3) file"},
        {"encrypted.accdb", ErrorNumber::NotADatabase, "encrypted"},
        {"truncated.mdb", ErrorNumber::NotADatabase, "cut off"},
        {"queryTestV2003.mdb", ErrorNumber::ReadOnlyDatabase, "is encrypted, which this program only reads", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = writableCopy(QString::fromLatin1(c.file));
        if (c.keyed) {
            // The key at 0x3e lies under the header's mask, over a key of 0.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray head = f.read(0x42);
            // The stored byte is mask XOR key. With a key of 0, XORing 0x5a into it makes the key
            // byte 0x5a whatever the mask is.
            head[0x3e] = char(quint8(head[0x3e]) ^ 0x5a);
            // Reading moved the position to 0x42, and the header has to go back at the start.
            ASSERT_TRUE(f.seek(0));
            ASSERT_EQ(f.write(head), head.size());
        }
        // Taken after the key is set, so the comparison is with the file that begin was given.
        const QByteArray before = fileBytes(path);
        auto tx = WriteTransaction::begin(path);
        ASSERT_FALSE(tx);
        EXPECT_EQ(tx.error().number, c.number);
        EXPECT_TRUE(tx.error().description.contains(QLatin1String(c.said))) << tx.error().description.toStdString();
        EXPECT_EQ(fileBytes(path), before);
        // Both lock file names are checked because the cases mix .mdb and .accdb files.
        EXPECT_FALSE(QFileInfo::exists(lockFilePath(path, false)));
        EXPECT_FALSE(QFileInfo::exists(lockFilePath(path, true)));
    }
}

} // namespace
