#pragma once
// The rollback journal of the Access writer, and the check every open of an
// Access file makes before it reads a page.
//
// Before the first page of the database is overwritten, the old image of
// every page a change overwrites is written to "<database>-journal" beside
// it, with the file's size before the change; the journal and its folder
// are synced first. The journal is removed once the changed file has been
// synced and read back. A journal left behind (a crash, a power cut, a
// failed rollback) is "hot": the next open of the file, by any Orvale
// reader or writer, writes the old images back, cuts the file to its old
// size, syncs it and removes the journal, so the file is exactly the one
// before the change. A journal whose records were never completely synced
// means the database itself was never touched; it is simply removed.
//
// The journal: a 512-byte header ("ORVJRNL1", format 1, page size, the
// database's size before the change, a random nonce, the record count, a
// checksum of the header), then per page its number, 4 unused bytes, its old
// image and a checksum over the nonce, the number and the image. The count
// is written (and synced) only after every record is: a count of 0, or a
// header that fails its checksum, is a journal that never became hot.

#include "vfs.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace orv::mdb::store {

QString journalPath(const QString &databasePath);

// Called before an Access file is read. Succeeds at once when there is no
// journal. With a hot journal it rolls the change back (which needs the file
// and its folder writable) and succeeds. Fails with DatabaseLocked when a
// change is being written by another program at this moment (naming who,
// where Access's lock file tells), and with ReadOnlyDatabase or EngineError
// when a hot journal cannot be rolled back (a read-only file or folder, a
// damaged journal): the file is then not to be read, as it may hold half a
// change. A file this process is itself verifying (see WriteTransaction) is
// let through.
Status prepareForReading(const QString &databasePath, Vfs &vfs = systemVfs());

// For the writer (transaction.cpp).

// Writes and syncs the journal of a change: the old images by page number and
// the database's size before it. The journal must not exist.
Status writeJournal(Vfs &vfs, const QString &databasePath, int pageSize, qint64 originalSize,
                    const std::map<quint32, QByteArray> &oldImages);
// Rolls back the journal of `databasePath` into `database` (open read-write,
// locked by the caller) and removes it. A journal that never became hot is
// only removed. Succeeds at once when there is none. A journal that is hot
// but damaged (nothing is written then) sets *journalBroken.
Status rollBackJournal(Vfs &vfs, const QString &databasePath, VfsFile &database, int pageSize,
                       bool *journalBroken = nullptr);
// Removes the journal and syncs its folder: the commit point of a change.
Status removeJournal(Vfs &vfs, const QString &databasePath);

// While a writer of this process verifies the file it wrote, readers of this
// process may open it although its journal is there and its lock is held.
class VerifyingScope {
public:
    explicit VerifyingScope(const QString &databasePath);
    ~VerifyingScope();
    VerifyingScope(const VerifyingScope &) = delete;
    VerifyingScope &operator=(const VerifyingScope &) = delete;

private:
    QString m_key;
};

} // namespace orv::mdb::store
