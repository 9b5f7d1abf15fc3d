/*
 * Makes an interrupted change to a database file undoable through a journal of old page images
 * beside it. writeJournal() has to succeed before the first changed page goes to the database, and
 * removeJournal() ends a completed change. A journal is hot, meaning it is to be rolled back, only
 * if its header is intact and counts at least one record. Before a database is read,
 * prepareForReading() looks for a leftover journal, rules out a writer still at work and has
 * rollBackJournal() restore the old pages and size. Databases under verification in this process
 * are let through, by a set of paths behind a mutex.
 */
#include "journal.h"

#include "accesslock.h"
#include "bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <set>

namespace orv::mdb::store {

namespace {

// The header holds the magic at byte 0, format at 8, page size at 12, database size at 16, nonce
// at 24, record count at 32 and checksum at 36; the rest up to 512 stays zero. Writer and reader
// both depend on these places.
constexpr char kMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '1'};
constexpr int kHeaderSize = 512;
constexpr int kFormat = 1;
constexpr int kCountAt = 32;
constexpr int kHeaderSumAt = 36;
// A record is this head, one page image and an 8-byte checksum: 8 + 4096 + 8 = 4112 bytes for
// 4096-byte pages.
constexpr int kRecordHead = 8; // page number, 4 unused bytes

// The cast to quint8 matters: where char is signed, bytes above 0x7f would be sign-extended into
// the upper bits of h. The multiplication is meant to wrap at 64 bits.
quint64 fnv1a(quint64 h, const char *data, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        h ^= quint8(data[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The seed is mixed into the starting value, so the same bytes give different sums under different
// seeds.
quint64 checksum(const QByteArray &bytes, qsizetype from, qsizetype n, quint64 seed = 0)
{
    return fnv1a(0xcbf29ce484222325ULL ^ seed, bytes.constData() + from, n);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

QMutex &verifyingMutex()
{
    static QMutex m;
    return m;
}

// To be touched only while verifyingMutex() is held.
std::set<QString> &verifyingPaths()
{
    static std::set<QString> paths;
    return paths;
}

// Gives one key for a file however its path is written, with links resolved. canonicalFilePath()
// is empty for a file that does not exist; the absolute path is used then.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

bool beingVerifiedHere(const QString &path)
{
    QMutexLocker lock(&verifyingMutex());
    return verifyingPaths().count(canonical(path)) > 0;
}

Error journalDamaged(const QString &databasePath, const QString &why)
{
    return makeError(ErrorNumber::EngineError,
                     QCoreApplication::translate("orv::AccessStore", "The database '%1' was left half-changed by an interrupted change, and its "
                                    "journal '%2', which would undo it, is damaged (%3); the database is not "
                                    "opened. Keep both files for recovery.")
                         .arg(databasePath, journalPath(databasePath), why));
}

} // namespace

QString journalPath(const QString &databasePath)
{
    return databasePath + QStringLiteral("-journal");
}

// The key is worked out once and kept, so the destructor takes out exactly what was put in, even
// if the path resolves differently by then.
VerifyingScope::VerifyingScope(const QString &databasePath) : m_key(canonical(databasePath))
{
    QMutexLocker lock(&verifyingMutex());
    verifyingPaths().insert(m_key);
}

VerifyingScope::~VerifyingScope()
{
    QMutexLocker lock(&verifyingMutex());
    verifyingPaths().erase(m_key);
}

// The order of steps carries the guarantee: a header with count 0, the records, a sync, then the
// count and another sync. A crash before the count is written leaves a journal that
// rollBackJournal() merely removes.
Status writeJournal(Vfs &vfs, const QString &databasePath, int pageSize, qint64 originalSize,
                    const std::map<quint32, QByteArray> &oldImages)
{
    const QString path = journalPath(databasePath);
    auto opened = vfs.open(path, OpenMode::CreateNew);
    if (!opened)
        return opened.error();
    VfsFile &journal = **opened;
    // The journal holds pages of the database: nobody may read it who may not
    // read the database.
    QFile::setPermissions(path, QFileInfo(databasePath).permissions());
    // Seeds the record checksums, so that records of another journal do not pass under this
    // header.
    const quint64 nonce = QRandomGenerator::system()->generate64();

    QByteArray header(kHeaderSize, '\0');
    memcpy(header.data(), kMagic, sizeof kMagic);
    put32(header, 8, kFormat);
    put32(header, 12, quint32(pageSize));
    put64(header, 16, quint64(originalSize));
    put64(header, 24, nonce);
    put32(header, kCountAt, 0);
    put32(header, kHeaderSumAt, quint32(checksum(header, 0, kHeaderSumAt)));

    auto fail = [&](const Error &e) -> Status {
        // Not hot: the database was not touched. Whatever is left of the
        // journal carries no count, so a later open only removes it.
        opened->reset();
        (void)vfs.remove(path);
        return e;
    };
    if (auto st = journal.write(0, header.constData(), header.size()); !st)
        return fail(st.error());
    const qint64 recordSize = kRecordHead + pageSize + 8;
    qint64 at = kHeaderSize;
    QByteArray record(int(recordSize), '\0');
    for (const auto &[number, image] : oldImages) {
        Q_ASSERT(image.size() == pageSize);
        put32(record, 0, number);
        put32(record, 4, 0);
        memcpy(record.data() + kRecordHead, image.constData(), size_t(pageSize));
        // Covers the page number as well as the image, so a damaged number cannot send an image to
        // the wrong page unnoticed.
        const quint64 sum = checksum(record, 0, kRecordHead + pageSize, nonce);
        put64(record, kRecordHead + pageSize, sum);
        if (auto st = journal.write(at, record.constData(), record.size()); !st)
            return fail(st.error());
        at += recordSize;
    }
    // Without this sync the count could reach the disk before the records it vouches for.
    if (auto st = journal.sync(); !st)
        return fail(st.error());
    // The count lies within the summed bytes 0 to 35, so the sum is renewed with it; one write of
    // the first 40 bytes carries both.
    put32(header, kCountAt, quint32(oldImages.size()));
    put32(header, kHeaderSumAt, quint32(checksum(header, 0, kHeaderSumAt)));
    if (auto st = journal.write(0, header.constData(), kHeaderSumAt + 4); !st)
        return fail(st.error());
    if (auto st = journal.sync(); !st)
        return fail(st.error());
    // The file's name in its folder needs a sync of its own, or the journal could be missing after
    // a crash although its contents were written.
    if (auto st = vfs.syncDirectory(folderOf(databasePath)); !st)
        return fail(st.error());
    return {};
}

// The folder is synced too: if a crash lost the deletion, the journal would be back and the next
// opening would undo a finished change.
Status removeJournal(Vfs &vfs, const QString &databasePath)
{
    if (auto st = vfs.remove(journalPath(databasePath)); !st)
        return st;
    return vfs.syncDirectory(folderOf(databasePath));
}

// Works in two phases: all records are read and checked before the database is touched, so a
// broken one leaves it as it was. journalBroken may be null; it is set for a damaged journal, not
// for a failed read or write.
Status rollBackJournal(Vfs &vfs, const QString &databasePath, VfsFile &database, int pageSize, bool *journalBroken)
{
    auto broken = [&](const QString &why) {
        if (journalBroken)
            *journalBroken = true;
        return Status(journalDamaged(databasePath, why));
    };
    const QString path = journalPath(databasePath);
    if (!vfs.exists(path))
        return {};
    std::map<quint32, QByteArray> images;
    // Stays -1 for a journal that is not hot; restoring is then skipped and the journal only
    // removed.
    qint64 originalSize = -1;
    {
        auto opened = vfs.open(path, OpenMode::ReadOnly);
        if (!opened)
            return opened.error();
        VfsFile &journal = **opened;
        auto size = journal.size();
        if (!size)
            return size.error();
        QByteArray header(kHeaderSize, '\0');
        // The tests build on each other: the size before the read, and the count believed only
        // after the checksum. A journal that fails here counts as never finished.
        bool hot = *size >= kHeaderSize && journal.read(0, header.data(), kHeaderSize).ok()
                   && memcmp(header.constData(), kMagic, sizeof kMagic) == 0
                   && u32(header, kHeaderSumAt) == quint32(checksum(header, 0, kHeaderSumAt))
                   && u32(header, kCountAt) > 0;
        if (hot) {
            if (u32(header, 8) != quint32(kFormat))
                return broken(QCoreApplication::translate("orv::AccessStore", "it is of format %1").arg(u32(header, 8)));
            if (u32(header, 12) != quint32(pageSize))
                return broken(QCoreApplication::translate("orv::AccessStore", "its pages are of %1 bytes, the database's of %2")
                                                        .arg(u32(header, 12)).arg(pageSize));
            originalSize = qint64(u64(header, 16));
            const quint64 nonce = u64(header, 24);
            const quint32 count = u32(header, kCountAt);
            const qint64 recordSize = kRecordHead + pageSize + 8;
            // The count is widened to 64 bits before multiplying. Three records of 4112 bytes need
            // a file of at least 512 + 12336 = 12848 bytes; a longer one is accepted.
            if (originalSize <= 0 || originalSize % pageSize != 0 || *size < kHeaderSize + qint64(count) * recordSize)
                return broken(QCoreApplication::translate("orv::AccessStore", "it is cut off"));
            QByteArray record(int(recordSize), '\0');
            for (quint32 i = 0; i < count; ++i) {
                if (auto st = journal.read(kHeaderSize + qint64(i) * recordSize, record.data(), recordSize); !st)
                    return st;
                if (u64(record, kRecordHead + pageSize) != checksum(record, 0, kRecordHead + pageSize, nonce))
                    return broken(QCoreApplication::translate("orv::AccessStore", "record %1 fails its checksum").arg(i + 1));
                const quint32 number = u32(record, 0);
                // Pages count from 0: with a size of 40960 and 4096-byte pages, page 9 passes and
                // page 10 is refused.
                if (qint64(number) * pageSize >= originalSize)
                    return broken(QCoreApplication::translate("orv::AccessStore", "it names page %1, beyond the file").arg(number));
                images[number] = record.mid(kRecordHead, pageSize);
            }
        }
    }
    if (originalSize > 0) {
        for (const auto &[number, image] : images) {
            if (auto st = database.write(qint64(number) * pageSize, image.constData(), image.size()); !st)
                return st;
        }
        // Cuts off pages that the interrupted change had added at the end.
        if (auto st = database.truncate(originalSize); !st)
            return st;
        // The old pages must be on disk before the journal goes. After a crash up to this point
        // the journal is still there and the rollback can run again from the start.
        if (auto st = database.sync(); !st)
            return st;
    }
    return removeJournal(vfs, databasePath);
}

Status prepareForReading(const QString &databasePath, Vfs &vfs)
{
    const QString journal = journalPath(databasePath);
    // While this process verifies its own change the journal is there on purpose; rolling it back
    // would undo that change.
    if (!vfs.exists(journal) || beingVerifiedHere(databasePath))
        return {};
    // Which lock file, and the page size: from the header's version byte.
    auto reader = vfs.open(databasePath, OpenMode::ReadOnly);
    if (!reader)
        return reader.error();
    QByteArray head(0x20, '\0');
    if (auto st = (*reader)->read(0, head.data(), head.size()); !st)
        return st;
    const int version = u8(head, 0x14);
    const bool ace = version >= 2;
    const int pageSize = version == 0 ? 2048 : 4096;

    // Falls back to "another program" when the users cannot be read or none are listed.
    auto busy = [&]() -> Status {
        auto users = lockingUsers(databasePath, ace, vfs);
        const QString who = users && !users->empty() ? describeUsers(*users) : QCoreApplication::translate("orv::AccessStore", "another program");
        return makeError(ErrorNumber::DatabaseLocked,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' is being changed by %2 at this moment; it can be opened "
                                        "once that change is done.").arg(databasePath, who));
    };
    // A writer at work has a journal too, so its presence alone does not prove an interruption.
    auto active = writerActive(**reader);
    if (!active)
        return active.error();
    if (*active)
        return busy();

    auto writable = vfs.open(databasePath, OpenMode::ReadWrite);
    if (!writable) {
        // A missing file keeps its own error; other failures to open for writing are reported as
        // read-only, since the half-changed pages must not be read.
        return makeError(writable.error().number == ErrorNumber::FileNotFound ? ErrorNumber::FileNotFound
                                                                              : ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' was left half-changed by an interrupted change; its "
                                        "journal '%2' would undo that, but the file cannot be written (%3). It is "
                                        "not opened: make the file and its folder writable and open it again.")
                             .arg(databasePath, journal, writable.error().description));
    }
    // Asks for the whole user lock range exclusively, so one other holder of any part of it is
    // enough to be refused.
    auto locked = (*writable)->tryLock(kUserLockStart, kUserLockCount, LockKind::Exclusive);
    if (!locked)
        return locked.error();
    if (!*locked)
        return busy();
    // Another opener may have rolled it back meanwhile.
    if (!vfs.exists(journal))
        return {};
    bool journalBroken = false;
    if (auto st = rollBackJournal(vfs, databasePath, **writable, pageSize, &journalBroken); !st) {
        // This message already explains the damage in full; the other errors are wrapped below to
        // say what was being undone.
        if (journalBroken)
            return st;
        return makeError(st.error().number == ErrorNumber::ReadOnlyDatabase ? ErrorNumber::ReadOnlyDatabase
                                                                             : ErrorNumber::EngineError,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' was left half-changed by an interrupted change, and "
                                        "undoing it from its journal failed: %2 It is not opened.")
                             .arg(databasePath, st.error().description));
    }
    return {};
}

} // namespace orv::mdb::store
