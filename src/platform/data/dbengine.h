#pragma once
// Opening a database file. The engine is chosen from the file's first bytes,
// never from its name: SQLite files and Access (Jet 3, Jet 4, ACE) files.
// A missing file fails with error 3024 and nothing is created; a file that is
// neither fails with error 3343.

#include "dao.h"

#include <functional>

namespace orv::DBEngine {

enum class FileKind { Missing, Unreadable, Unknown, Sqlite, Access };

// What the file's header says it is.
FileKind sniff(const QString &fileName);

Result<std::shared_ptr<Database>> openDatabase(const QString &fileName);

// For tests: while set, every open goes through opener instead of the file
// engines (a missing file still fails first with 3024 unless the opener
// answers for it). Pass an empty function to restore.
using Opener = std::function<Result<std::shared_ptr<Engine>>(const QString &fileName)>;
void setOpenerForTesting(Opener opener);

} // namespace orv::DBEngine
