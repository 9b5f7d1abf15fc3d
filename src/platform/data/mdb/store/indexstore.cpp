#include "indexstore.h"

#include "transaction.h"

namespace orv::mdb::store {

bool IndexEntry::operator<(const IndexEntry &o) const
{
    if (key != o.key)
        return key < o.key;
    return page != o.page ? page < o.page : row < o.row;
}
Result<std::vector<IndexEntry>> readIndex(PageSource &, const TableLayout &, const RealIndexLayout &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
IndexWriter::IndexWriter(WriteTransaction &tx, const TableLayout &table, const RealIndexLayout &index)
    : m_tx(tx), m_table(table), m_index(index) {}
Status IndexWriter::insert(const IndexEntry &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }
Status IndexWriter::remove(const IndexEntry &) { return makeError(ErrorNumber::NotSupported, QStringLiteral("The Access writer is not yet built")); }

} // namespace orv::mdb::store
