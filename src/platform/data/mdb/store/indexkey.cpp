#include "indexkey.h"

namespace orv::mdb::store {

std::optional<Collation> collationOf(const ColumnLayout &) { return std::nullopt; }
Result<QByteArray> encodeKeyColumn(const ColumnLayout &, bool, const std::optional<QByteArray> &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<QByteArray> encodeTextKey(Collation, const QString &, bool) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
