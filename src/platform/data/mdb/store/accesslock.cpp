#include "accesslock.h"

namespace orv::mdb::store {

struct WriterLock::State {};

QString lockFilePath(const QString &databasePath, bool) { return databasePath; }
Result<std::vector<LockUser>> lockingUsers(const QString &, bool, Vfs &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
QString describeUsers(const std::vector<LockUser> &) { return {}; }
Result<std::unique_ptr<WriterLock>> WriterLock::acquire(const QString &, bool, VfsFile &, Vfs &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
WriterLock::~WriterLock() = default;
Result<bool> writerActive(VfsFile &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
