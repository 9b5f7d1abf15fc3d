#include "journal.h"

namespace orv::mdb::store {

QString journalPath(const QString &databasePath) { return databasePath + QStringLiteral("-journal"); }
Status prepareForReading(const QString &, Vfs &) { return {}; }

} // namespace orv::mdb::store
