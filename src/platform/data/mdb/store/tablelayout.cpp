#include "tablelayout.h"

namespace orv::mdb::store {

bool ColumnLayout::isLongValue() const { return type == JetType::Memo || type == JetType::Ole; }
const ColumnLayout *TableLayout::columnNumbered(int) const { return nullptr; }
int TableLayout::columnIndex(const QString &) const { return -1; }
Result<TableLayout> readTableLayout(PageSource &, quint32, const QString &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Result<QByteArray> readDefinitionBytes(PageSource &, quint32, const QString &, std::vector<quint32> *) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
