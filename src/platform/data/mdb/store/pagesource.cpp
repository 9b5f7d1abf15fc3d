#include "pagesource.h"

namespace orv::mdb::store {

Result<std::unique_ptr<FilePages>> FilePages::open(const QString &, Vfs &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<QByteArray> FilePages::page(quint32) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
