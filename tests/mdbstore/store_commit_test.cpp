// A change of an Access file is whole or not at all, and durable: the pages
// it writes, the journal that guards them, a verification that fails, an
// I/O error, a full disk or a read-only medium at every single step of it,
// the process killed (kill -9) at every step, mid-write or at random moments.
// Afterwards, once the next open has rolled back what a journal holds, the
// file is byte for byte the old one or the new one, never anything else.

#include "faultyvfs.h"
#include "storetesting.h"

#include "accesslock.h"
#include "journal.h"
#include "tablestore.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;
using namespace orv::mdb::store;
using namespace orv::test;

namespace {

constexpr quint32 kObjects = 2;


// The change the fault tests put faults into: a catalog row renamed so that
// it must move (an overflow row), rows added to a table with an index until
// it needs a new data page and a split of its index, a long value written to
// pages of its own. It touches data, index, long-value, usage-map and free
// page map pages, and adds pages to the file.
Status theChange(const QString &path, Vfs *vfs, WriteTransaction::Verifier verify = {})
{
    WriteTransaction::Options options;
    options.vfs = vfs;
    auto tx = WriteTransaction::begin(path, options);
    if (!tx)
        return tx.error();
    auto objects = TableStore::open(**tx, kObjects, QStringLiteral("MSysObjects"));
    if (!objects)
        return objects.error();
    const int name = (*objects)->column(QStringLiteral("Name"));
    auto found = (*objects)->find([&](const Row &r) {
        return r.cells[size_t(name)] && textOf(*r.cells[size_t(name)]) == QLatin1String("Orders");
    });
    if (!found || found->size() != 1)
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("no Orders row"));
    Row row = found->front().second;
    if (auto st = (*objects)->set(row, name, Variant(QStringLiteral("OrdersPlacedByCustomersOverTheYears"))); !st)
        return st;
    if (auto st = (*objects)->update(found->front().first, row); !st)
        return st;
    const int lvExtra = (*objects)->column(QStringLiteral("LvExtra"));
    if (auto st = (*objects)->set(row, lvExtra, Variant::binary(QByteArray(9000, 'x'))); !st)
        return st;
    if (auto st = (*objects)->update(found->front().first, row); !st)
        return st;

    const CatalogTable customers = [&] {
        for (const CatalogTable &t : catalogTables(**tx))
            if (t.name == QLatin1String("Customers"))
                return t;
        return CatalogTable{};
    }();
    auto table = TableStore::open(**tx, customers.page, customers.name);
    if (!table)
        return table.error();
    const int text = [&] {
        for (size_t i = 0; i < (*table)->layout().columns.size(); ++i)
            if ((*table)->layout().columns[i].type == mdb::JetType::Text)
                return int(i);
        return -1;
    }();
    for (int i = 0; i < 120; ++i) {
        Row r = (*table)->blankRow();
        if (text >= 0)
            if (auto st = (*table)->set(r, text, Variant(QStringLiteral("Added customer %1").arg(i, 3, 10, QChar(u'0')))); !st)
                return st;
        if (auto at = (*table)->insert(r); !at)
            return at.error();
    }
    if (auto st = (*table)->checkIndexes(); !st)
        return st;
    return (*tx)->commit(verify);
}

class StoreCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        original = writableCopy(QStringLiteral("schema_v2000.mdb"));
        oldBytes = fileBytes(original);
        const QString done = QDir(tempDir()).filePath(QStringLiteral("changed.mdb"));
        QFile::copy(original, done);
        FaultyVfs counting;
        const Status st = theChange(done, &counting);
        ASSERT_TRUE(st) << st.error().description.toStdString();
        steps = counting.steps();
        log = counting.log();
        newBytes = fileBytes(done);
        ASSERT_NE(oldBytes, newBytes);
    }

    // A fresh copy of the unchanged file.
    QString copy()
    {
        const QString path = QDir(tempDir()).filePath(QStringLiteral("work.mdb"));
        QFile::remove(path);
        QFile::remove(journalPath(path));
        QFile::remove(lockFilePath(path, false));
        QFile::copy(original, path);
        return path;
    }

    // What the next open leaves: the hot journal rolled back, nothing left over.
    QByteArray afterNextOpen(const QString &path)
    {
        const Status st = prepareForReading(path);
        EXPECT_TRUE(st) << st.error().description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(journalPath(path)));
        return fileBytes(path);
    }

    QString original;
    QByteArray oldBytes, newBytes;
    int steps = 0;
    QStringList log;

    // The step (from 1) of the n-th operation `verb` on a file whose name
    // ends with `suffix`.
    int stepOf(const QString &verb, const QString &suffix, int n = 1) const
    {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].startsWith(verb + u' ') && log[i].endsWith(suffix) && --n == 0)
                return i + 1;
        ADD_FAILURE() << "no step " << verb.toStdString() << " of *" << suffix.toStdString();
        return 1;
    }
};

// peek() answers as page() does (the transaction's own changes over the
// file), in sequence (read on from the file in one go) or not, without
// keeping what it read.
TEST(StoreTransaction, PeekSeesWhatPageSees)
{
    ORV_REQUIRE_FIXTURES();
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    const QByteArray file = fileBytes(path);
    auto tx = WriteTransaction::begin(path);
    ASSERT_TRUE(tx) << tx.error().description.toStdString();
    const quint32 pages = (*tx)->pageCount();
    ASSERT_GT(pages, 50u);
    // Pages changed before they are peeked, after a peek read on past them,
    // and one added.
    ASSERT_TRUE((*tx)->writePage(5, QByteArray(4096, 'a')));
    ASSERT_TRUE((*tx)->peek(30));
    ASSERT_TRUE((*tx)->peek(31)); // reads on from 31 to the end
    ASSERT_TRUE((*tx)->writePage(40, QByteArray(4096, 'b')));
    auto added = (*tx)->allocatePage();
    ASSERT_TRUE(added);
    std::vector<quint32> order;
    for (quint32 n = 0; n < *added + 1; ++n)
        order.push_back(n);
    for (quint32 n = *added + 1; n-- > 0;)
        order.push_back(n);
    for (quint32 n = 0; n < *added + 1; n += 7)
        order.push_back(n);
    const std::set<quint32> changed = (*tx)->changedPages(); // 5, 40, the new page, the free page map
    for (quint32 n : order) {
        auto peeked = (*tx)->peek(n);
        auto paged = (*tx)->page(n);
        ASSERT_TRUE(peeked && paged) << n;
        ASSERT_EQ(*peeked, *paged) << "page " << n;
        if (!changed.count(n)) {
            ASSERT_EQ(*peeked, file.mid(qsizetype(n) * 4096, 4096)) << "page " << n;
        }
    }
    EXPECT_EQ(*(*tx)->peek(40), QByteArray(4096, 'b'));
    EXPECT_FALSE((*tx)->peek(*added + 1).ok()) << "beyond the file";
}

TEST_F(StoreCommit, WritesOnlyTheChangedPagesAndLeavesNoJournalNorLockFile)
{
    const QString path = copy();
    ASSERT_TRUE(theChange(path, nullptr));
    EXPECT_EQ(fileBytes(path), newBytes);
    EXPECT_FALSE(QFileInfo::exists(journalPath(path)));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(path, false)));
    EXPECT_GT(newBytes.size(), oldBytes.size()) << "the change adds pages";
}

TEST_F(StoreCommit, TheJournalIsNoMoreReadableThanTheDatabase)
{
    const QString path = copy();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFileDevice::Permissions seen;
    ASSERT_TRUE(theChange(path, nullptr, [&](const QString &written) {
        seen = QFileInfo(journalPath(written)).permissions();
        return Status();
    }));
    EXPECT_EQ(seen & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFileDevice::Permissions());
}

TEST_F(StoreCommit, AVerificationThatFailsLeavesTheOldFileAndSaysWhy)
{
    const QString path = copy();
    bool sawNewFile = false;
    const Status st = theChange(path, nullptr, [&](const QString &written) {
        sawNewFile = fileBytes(written) == newBytes && prepareForReading(written).ok();
        return Status(makeError(ErrorNumber::EngineError, QStringLiteral("table 'Orders' is missing")));
    });
    ASSERT_FALSE(st);
    EXPECT_TRUE(sawNewFile) << "the verification reads the file as written, journal and lock notwithstanding";
    EXPECT_TRUE(st.error().description.contains(QLatin1String("table 'Orders' is missing"))) << st.error().description.toStdString();
    EXPECT_TRUE(st.error().description.contains(QLatin1String("Nothing was changed"))) << st.error().description.toStdString();
    EXPECT_EQ(fileBytes(path), oldBytes);
    EXPECT_FALSE(QFileInfo::exists(journalPath(path)));
}

struct FaultCase {
    const char *name;
    FaultyVfs::Fault fault;
    const char *said;
};

class StoreCommitFaults : public StoreCommit, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StoreCommitFaults, AtEveryStepTheFileStaysOldOrBecomesNew)
{
    const FaultCase &c = GetParam();
    ASSERT_GT(steps, 5);
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("fault at step " + std::to_string(at) + " of " + std::to_string(steps));
        const QString path = copy();
        FaultyVfs vfs;
        vfs.arm(c.fault, at);
        const Status st = theChange(path, &vfs);
        const QByteArray after = afterNextOpen(path);
        if (st) {
            EXPECT_EQ(after, newBytes) << "reported done, but the file is not the new one";
        } else {
            EXPECT_EQ(after, oldBytes) << "reported failed, but the file is not the old one";
            EXPECT_TRUE(st.error().description.contains(QLatin1String(c.said))) << st.error().description.toStdString();
        }
        // Once the fault is gone the same change goes through.
        ASSERT_TRUE(theChange(copy(), nullptr));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreCommitFaults,
                         ::testing::Values(FaultCase{"io_error", FaultyVfs::Fault::IoError, "Input/output error"},
                                           FaultCase{"disk_full", FaultyVfs::Fault::DiskFull, "the disk is full"},
                                           FaultCase{"read_only", FaultyVfs::Fault::ReadOnly, "Read-only file system"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs the change in a child process that kills itself at a step (or that
// the parent kills after a while: the child then pauses at every step, so that
// the moment may fall anywhere in the change); returns whether the child
// ended by a kill.
constexpr int kPausePerStep = 300; // microseconds

bool changeInChild(const QString &path, FaultyVfs::Fault fault, int at, int killAfterMicros = -1, bool slow = false)
{
    const pid_t child = fork();
    if (child == 0) {
        FaultyVfs vfs;
        vfs.arm(fault, at);
        if (slow || killAfterMicros >= 0)
            vfs.slowDown(kPausePerStep);
        _exit(theChange(path, &vfs) ? 0 : 1);
    }
    if (killAfterMicros >= 0) {
        usleep(useconds_t(killAfterMicros));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(StoreCommit, KilledAtEveryStepTheNextOpenFindsTheOldFileOrTheNew)
{
    int old = 0, changed = 0;
    for (FaultyVfs::Fault kind : {FaultyVfs::Fault::Kill, FaultyVfs::Fault::KillMidWrite}) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE("killed at step " + std::to_string(at) + (kind == FaultyVfs::Fault::KillMidWrite ? " mid-write" : ""));
            const QString path = copy();
            EXPECT_TRUE(changeInChild(path, kind, at));
            const QByteArray after = afterNextOpen(path);
            EXPECT_TRUE(after == oldBytes || after == newBytes) << "neither the old file nor the new one";
            (after == oldBytes ? old : changed)++;
        }
    }
    // Killed before the journal goes the change is undone, after it it stays.
    EXPECT_GT(old, 0);
    EXPECT_GT(changed, 0);
}

TEST_F(StoreCommit, KilledAtRandomMomentsTheNextOpenFindsTheOldFileOrTheNew)
{
    // How long the slowed-down change takes, then kills anywhere in it.
    QElapsedTimer timer;
    timer.start();
    ASSERT_FALSE(changeInChild(copy(), FaultyVfs::Fault::None, 0, -1, true));
    const qint64 span = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
    for (int run = 0; run < 25; ++run) {
        const int delay = int(QRandomGenerator::global()->bounded(span));
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        const QString path = copy();
        changeInChild(path, FaultyVfs::Fault::None, 0, delay);
        const QByteArray after = afterNextOpen(path);
        EXPECT_TRUE(after == oldBytes || after == newBytes) << "neither the old file nor the new one";
    }
}

TEST_F(StoreCommit, AHotJournalThatCannotBeRolledBackKeepsTheFileClosed)
{
    const QString path = copy();
    // Killed when the database is written and its journal not yet removed.
    ASSERT_TRUE(changeInChild(path, FaultyVfs::Fault::Kill, stepOf(QStringLiteral("remove"), QStringLiteral("-journal"))));
    ASSERT_TRUE(QFileInfo::exists(journalPath(path)));
    FaultyVfs readOnly;
    readOnly.arm(FaultyVfs::Fault::ReadOnly, 1);
    // The medium is read-only now: the journal cannot be played back.
    const Status st = prepareForReading(path, readOnly);
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error().number, ErrorNumber::ReadOnlyDatabase);
    EXPECT_TRUE(st.error().description.contains(QLatin1String("left half-changed"))) << st.error().description.toStdString();
    EXPECT_TRUE(QFileInfo::exists(journalPath(path)));
    // Writable again, the next open restores it.
    EXPECT_EQ(afterNextOpen(path), oldBytes);
}

TEST_F(StoreCommit, AJournalThatNeverBecameHotIsOnlyRemoved)
{
    const QString path = copy();
    // Killed while the journal's records are written: its count is still 0.
    ASSERT_TRUE(changeInChild(path, FaultyVfs::Fault::Kill, stepOf(QStringLiteral("write"), QStringLiteral("-journal"), 2)));
    ASSERT_TRUE(QFileInfo::exists(journalPath(path)));
    EXPECT_EQ(fileBytes(path), oldBytes);
    EXPECT_EQ(afterNextOpen(path), oldBytes);
}

TEST_F(StoreCommit, ADamagedHotJournalIsRefusedAndKept)
{
    const QString path = copy();
    ASSERT_TRUE(changeInChild(path, FaultyVfs::Fault::Kill, stepOf(QStringLiteral("remove"), QStringLiteral("-journal"))));
    QFile journal(journalPath(path));
    ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
    journal.seek(600);
    journal.write("garbage");
    journal.close();
    const Status st = prepareForReading(path);
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.error().description.contains(QLatin1String("fails its checksum"))) << st.error().description.toStdString();
    EXPECT_TRUE(QFileInfo::exists(journalPath(path)));
}

} // namespace
