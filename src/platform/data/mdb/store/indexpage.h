#pragma once
// One index page in memory: its links and its entries with the shared prefix
// restored; written back with no prefix when the entries fit without one
// (most pages Access writes have none), else with the prefix all entries of
// the page share.

#include "pagesource.h"

#include <QByteArray>

#include <vector>

namespace orv::mdb::store {

struct IndexPage {
    static constexpr quint8 kNode = 0x03;
    static constexpr quint8 kLeaf = 0x04;
    static constexpr int kEntriesAt = 0x1e0;
    static constexpr int kMaskAt = 27;
    static constexpr int kMaskSize = kEntriesAt - kMaskAt;

    quint32 number = 0;
    bool leaf = true;
    quint32 owner = 0;      // the table's definition page
    quint32 prev = 0, next = 0, tail = 0;
    std::vector<QByteArray> entries; // whole: key, row place (4 bytes), child page (nodes, 4 bytes)
    QByteArray original;    // the page as read (its unknown bytes are kept)

    // The room entries may take on a page.
    static int capacity(int pageSize);
    // Bytes the entries take when written (with the best prefix).
    int encodedSize(int pageSize) const;
    bool fits(int pageSize) const { return encodedSize(pageSize) <= capacity(pageSize); }

    static quint32 childOf(const QByteArray &nodeEntry);
    // A node entry's key and row place (its child page taken off).
    static QByteArray withoutChild(const QByteArray &nodeEntry) { return nodeEntry.left(nodeEntry.size() - 4); }
};

// Reads and checks one index page: its type, the entry bitmap, that entries
// are in order. `what` names the index in messages.
Result<IndexPage> readIndexPage(PageSource &pages, quint32 number, const QString &what);
// The page's bytes for its current entries and links.
QByteArray encodeIndexPage(const IndexPage &page, int pageSize);

} // namespace orv::mdb::store
