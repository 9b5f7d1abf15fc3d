#pragma once
// Opening a database file. The engine is chosen from the file's first bytes,
// never from its name: SQLite files and Access (Jet 3, Jet 4, ACE) files.
// A missing file fails with error 3024 and nothing is created; a file that is
// neither fails with error 3343. Only regular files are read: a directory, a
// FIFO, a socket or a device fails with 3343 before anything opens it (a FIFO
// would block the reader until some writer came, a device could read for ever).

#include "dao.h"

#include <functional>

namespace orv::DBEngine {

enum class FileKind { Missing, NotRegular, Unreadable, Unknown, Sqlite, Access };

// What the file's header says it is; NotRegular without opening it.
FileKind sniff(const QString &fileName);
// What kind of thing other than a regular file the name is ("a directory",
// "a FIFO", ...), for messages; empty for a regular or a missing file.
QString nonRegularKind(const QString &fileName);

Result<std::shared_ptr<Database>> openDatabase(const QString &fileName);

// For tests: while set, every open goes through opener instead of the file
// engines (a missing file still fails first with 3024 unless the opener
// answers for it). Pass an empty function to restore.
using Opener = std::function<Result<std::shared_ptr<Engine>>(const QString &fileName)>;
void setOpenerForTesting(Opener opener);

} // namespace orv::DBEngine
