#pragma once
// The b-tree pages of one index: reading every entry, checking the tree, and
// putting entries in or taking them out.
//
// Index pages (Jet 4 / ACE): 0x03 an inner node, 0x04 a leaf; the table's
// definition page, the previous and next page of the same level, the tail
// page (a node's last child, which has no entry of its own), the length of
// the prefix every entry of the page shares with the first, then a bitmap
// marking where each entry ends, then the entries from 0x1e0. An entry is
// its key bytes and the row's place (3-byte page, 1-byte row, big-endian);
// a node entry adds its child page (4 bytes, big-endian) and is the last
// entry of that child.

#include "pagesource.h"
#include "tablelayout.h"

#include <QByteArray>

#include <vector>

namespace orv::mdb::store {

class WriteTransaction;

struct IndexEntry {
    QByteArray key;    // the key bytes, without the row's place
    quint32 page = 0;  // the row's place
    quint8 row = 0;
    bool operator<(const IndexEntry &o) const;
    bool operator==(const IndexEntry &o) const { return key == o.key && page == o.page && row == o.row; }
};

// Every leaf entry of the index in order, walking the tree from its root and
// checking it on the way: page types, that each page belongs to the table,
// entry order within and across pages, node entries equal to their child's
// last entry, leaf links. Fails with NotADatabase saying where.
Result<std::vector<IndexEntry>> readIndex(PageSource &pages, const TableLayout &table, const RealIndexLayout &index);

// Changes to one index inside a transaction. Entries are inserted and removed
// one at a time; a leaf that overflows is split (a root leaf gets a node page
// above it), and the node entries above a changed leaf follow its last entry.
// An inner node that would overflow fails with NotSupported before anything is
// changed.
class IndexWriter {
public:
    IndexWriter(WriteTransaction &tx, const TableLayout &table, const RealIndexLayout &index);
    Status insert(const IndexEntry &entry);
    // Fails with NotADatabase when the entry is not in the index.
    Status remove(const IndexEntry &entry);

private:
    WriteTransaction &m_tx;
    const TableLayout &m_table;
    const RealIndexLayout &m_index;
};

} // namespace orv::mdb::store
