#pragma once
// Record sets of SQLite files: rows fetched in pages on a read-only connection
// of their own.

#include "../engine.h"

namespace orv {

Result<std::unique_ptr<RecordCursor>> openSqliteRecords(const QString &fileName, const RecordRequest &request);

} // namespace orv
