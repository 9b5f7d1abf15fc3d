#pragma once
// The b-tree pages of one index: reading every entry, checking the tree, and
// putting entries in or taking them out.
//
// Index pages (Jet 4 / ACE, indexpage.h): 0x03 an inner node, 0x04 a leaf.
// An entry is its key bytes (indexkey.h) and the row's place (3-byte page,
// 1-byte row, big-endian); a node entry adds its child page (4 bytes,
// big-endian) and carries the last (greatest) entry of that child's whole
// subtree. A node may have a tail: a last child with no entry of its own,
// holding the entries above all of the node's entries. Leaves are linked to
// their neighbours (previous and next page) from the first to the last.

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
    // The entry as a leaf stores it: the key, then the place.
    QByteArray stored() const;
    bool operator<(const IndexEntry &o) const { return stored() < o.stored(); }
    bool operator==(const IndexEntry &o) const { return key == o.key && page == o.page && row == o.row; }
};

// Every leaf entry of the index in order, walking the tree from its root and
// checking it on the way: page types, that each page belongs to the table,
// entry order within and across pages, node entries equal to the greatest
// entry below them, the links between leaves. Fails with NotADatabase saying
// where.
Result<std::vector<IndexEntry>> readIndex(PageSource &pages, const TableLayout &table, const RealIndexLayout &index,
                                          const QString &tableName);

// Changes to one index inside a transaction, one entry at a time. A leaf that
// overflows is split in two, the new page taking the first half (a root leaf
// first gets a node page above it, the root keeping its page number); node
// entries follow the greatest entry below them; a leaf that empties is taken
// out and its page given back. An inner node that would have to split, or to
// go, fails with NotSupported: the caller then drops the whole change.
class IndexWriter {
public:
    IndexWriter(WriteTransaction &tx, const TableLayout &table, const RealIndexLayout &index, QString tableName);
    // Whether the entry's key differs from its neighbours' (the index's count
    // of distinct keys grows then). A unique index refuses a key it holds
    // already (DuplicateValues), unless the key is all Nulls.
    Result<bool> insert(const IndexEntry &entry, bool allNull);
    // Fails with NotADatabase when the entry is not in the index.
    Status remove(const IndexEntry &entry);

private:
    struct Step;
    Result<std::vector<Step>> descend(const QByteArray &target);
    Status store(const std::vector<Step> &path, size_t level);
    Status raiseMaximum(std::vector<Step> &path, size_t level);
    Status split(std::vector<Step> &path);
    Status dropPage(std::vector<Step> &path, size_t level);
    Status writePage(const struct IndexPage &page);
    Result<quint32> newPage();
    QString what() const;

    WriteTransaction &m_tx;
    const TableLayout &m_table;
    const RealIndexLayout &m_index;
    QString m_tableName;
};

} // namespace orv::mdb::store
