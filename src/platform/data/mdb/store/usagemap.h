#pragma once
// Usage maps: which pages a table, an index or a long-value column owns (and
// which of them have room), and the database's free page map (page 1, row
// 0). A map is a row of a data page:
//   inline     0x00, the first page it covers (4 bytes), then one bit per
//              page from there (lowest bit first): 512 pages in a 69-byte row;
//   reference  0x01, then 4-byte numbers of map pages (type 0x05: 0x05 0x01
//              and 2 unused bytes, then bits for 32,736 pages each), the
//              i-th covering pages i * 32,736 onwards.
// A table map that must record a page outside its inline range moves its
// first page when everything still fits, else becomes a reference map (its
// row keeps its length). In the free page map a set bit is a free page;
// pages past its range count as free, pages before it as used: recording a
// page past the range as used moves the range forward, as the published
// format notes say Access does (the pages it leaves behind count as used,
// small holes a compaction recovers).

#include "pagesource.h"
#include "tablelayout.h"

#include <set>

namespace orv::mdb::store {

class WriteTransaction;

class UsageMap {
public:
    // `what` names the map in messages ("the page map of table 'x'").
    static Result<UsageMap> read(PageSource &pages, MapRef ref, const QString &what);

    const std::set<quint32> &pages() const { return m_pages; }
    bool contains(quint32 page) const { return m_pages.count(page) > 0; }
    bool isInline() const { return m_inline; }
    // A reference map's own pages (type 0x05), none for an inline map.
    std::vector<quint32> mapPages() const;

    // Records the page (a table, index or column map), writing the map's row
    // (and map pages) through the transaction.
    Status add(WriteTransaction &tx, quint32 page);
    // Forgets the page; nothing when it is not there.
    Status remove(WriteTransaction &tx, quint32 page);

    // The free page map: a page taken into use, a page given back.
    static Status markUsed(WriteTransaction &tx, quint32 page);
    static Status markFree(WriteTransaction &tx, quint32 page);

private:
    UsageMap() = default;
    Status write(WriteTransaction &tx);
    quint32 inlineCapacity() const { return quint32(m_rowLength - 5) * 8; }
    quint32 referenceCapacity() const;

    MapRef m_ref;
    QString m_what;
    int m_pageSize = 0;
    int m_rowLength = 0;
    bool m_inline = true;
    quint32 m_start = 0;                 // inline
    std::vector<quint32> m_mapPages;     // reference: the slots as stored
    std::set<quint32> m_pages;
    std::set<size_t> m_dirtyMapPages;    // reference: map pages to rewrite
};

} // namespace orv::mdb::store
