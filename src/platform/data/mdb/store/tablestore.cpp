#include "tablestore.h"

namespace orv::mdb::store {

struct TableStore::Impl {};

Result<std::unique_ptr<TableStore>> TableStore::open(WriteTransaction &, quint32, const QString &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<std::vector<RowId>> TableStore::rowIds() { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<Row> TableStore::read(RowId) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<std::vector<std::pair<RowId, Row>>> TableStore::find(const std::function<bool(const Row &)> &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<Variant> TableStore::value(const Row &, int) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status TableStore::set(Row &, int, const Variant &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Row TableStore::blankRow() const { return {}; }
Status TableStore::update(RowId, const Row &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status TableStore::remove(RowId) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<RowId> TableStore::insert(const Row &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status TableStore::checkIndexes() { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status TableStore::writeDefinition(const QByteArray &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status TableStore::release() { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
