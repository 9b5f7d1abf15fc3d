#pragma once
// Holding an Access file the way Access holds it, while we change it.
//
// Access (the Jet and ACE engines) keeps a lock file beside the database:
// "<name>.ldb" for a Jet 4 file, "<name>.laccdb" for an ACE file. It is an
// array of 64-byte records, one per user: the computer name (32 bytes) and
// the security account name (32 bytes, "Admin" without a workgroup), both
// zero-padded. An engine that opens the database takes a one-byte lock in the
// lock file at 0x10000001 + its record number (the "user lock") for as long as
// it has the database open, and writes its record. These are Windows
// byte-range locks beyond the end of the file; Samba and Wine hand them to
// the POSIX locks of the same ranges, which is what we take (open file
// description locks, so two opens in one process see each other too).
//
// While we write, we hold every user lock of the lock file (so no engine can
// open the database: it finds no free record) and the same range of the
// database file itself (so another Orvale, or any program that looks there,
// sees the file busy). Our record names this computer and "Orvale". A
// database someone has open is refused, naming the users the lock file lists.

#include "vfs.h"

#include <QString>

#include <memory>
#include <vector>

namespace orv::mdb::store {

// The first user lock and how many there are.
constexpr qint64 kUserLockStart = 0x10000001;
constexpr qint64 kUserLockCount = 255;
constexpr int kLockRecordSize = 64;

// "<name>.laccdb" for ACE files (header version 2 and later), "<name>.ldb"
// otherwise; the extension of the database is replaced, or added.
QString lockFilePath(const QString &databasePath, bool ace);

struct LockUser {
    int record = 0;       // its place in the lock file
    QString computer;     // as the lock file stores them
    QString account;
};

// The users holding a user lock now, with their records; empty when there is
// no lock file or nobody holds one.
Result<std::vector<LockUser>> lockingUsers(const QString &databasePath, bool ace, Vfs &vfs = systemVfs());
// "Admin on computer PC1, Ann on computer PC2", or "another program" when
// the records name nobody.
QString describeUsers(const std::vector<LockUser> &users);

// The hold of a writer on one database, released by the destructor (the
// lock file removed when we made it, our record cleared when it was there).
class WriterLock {
public:
    // Takes the locks on the database file `database` (opened read-write by
    // the caller) and on its lock file. Fails with DatabaseLocked naming the
    // holders when Access or another writer has the database, with
    // ReadOnlyDatabase when the folder cannot hold a lock file.
    static Result<std::unique_ptr<WriterLock>> acquire(const QString &databasePath, bool ace, VfsFile &database,
                                                       Vfs &vfs);
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

private:
    WriterLock() = default;
    struct State;
    std::unique_ptr<State> m_state;
};

// Whether a writer holds the database range of this file now (the file open
// in any mode).
Result<bool> writerActive(VfsFile &database);

} // namespace orv::mdb::store
