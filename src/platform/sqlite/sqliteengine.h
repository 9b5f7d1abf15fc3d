#pragma once
// The SQLite engine: reads and writes SQLite 3 files. Never creates a file.

#include "../engine.h"

namespace orv {

struct SqliteOpenOptions {
    bool readOnly = false; // open without write access (also chosen when the file is not writable)
    int busyTimeoutMs = 2000;
};

Result<std::shared_ptr<Engine>> openSqliteEngine(const QString &fileName, SqliteOpenOptions options = {});

} // namespace orv
