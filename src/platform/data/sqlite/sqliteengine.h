#pragma once
// The SQLite engine: reads and writes SQLite 3 files. Never creates a file.
//
// Opening fails with FileNotFound (3024) when the file does not exist, with
// NotADatabase (3343) when its schema cannot be read, and with DatabaseLocked
// (3008) when another connection holds it exclusively past the busy timeout.
// A file that cannot be written (or readOnly) opens read-only: every change
// then refuses with ReadOnlyDatabase (3027). The engine is shared by every
// object read from it and closes the file when the last one goes.

#include "engine.h"

namespace orv {

struct SqliteOpenOptions {
    bool readOnly = false; // open without write access (also chosen when the file is not writable)
    int busyTimeoutMs = 2000; // how long a change waits for another connection; at most 5000
};

Result<std::shared_ptr<Engine>> openSqliteEngine(const QString &fileName, SqliteOpenOptions options = {});

// The version of the SQLite library in use ("3.40.1").
QString sqliteLibraryVersion();

} // namespace orv
