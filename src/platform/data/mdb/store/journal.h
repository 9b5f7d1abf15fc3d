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

#include "vfs.h"

#include <QString>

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

} // namespace orv::mdb::store
