#include "transaction.h"

#include "accesslock.h"

namespace orv::mdb::store {

Result<std::unique_ptr<WriteTransaction>> WriteTransaction::begin(const QString &, const Options &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
WriteTransaction::~WriteTransaction() = default;
Result<QByteArray> WriteTransaction::page(quint32) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status WriteTransaction::writePage(quint32, const QByteArray &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<quint32> WriteTransaction::allocatePage() { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status WriteTransaction::freePage(quint32) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
std::set<quint32> WriteTransaction::changedPages() const { return {}; }
Status WriteTransaction::commit(const Verifier &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status WriteTransaction::usable() const { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
