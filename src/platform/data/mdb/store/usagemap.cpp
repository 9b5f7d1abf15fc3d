/*
 * Keeps sets of page numbers as bitmaps stored in a data page row, either inline or through map
 * pages that the row names. read() decodes such a row into a sorted set; add() and remove() change
 * the set and hand it to write(), which encodes it again into a row of the same length. markUsed()
 * and markFree() do this for the database's free page map, reading it afresh from the transaction
 * on each call, so they see what earlier calls changed. There a set bit means a free page, so
 * taking a page into use clears its bit. Nothing here reaches the file itself: the pages go
 * through WriteTransaction.
 */
#include "usagemap.h"

#include "bytes.h"
#include "datapage.h"
#include "transaction.h"

#include <QCoreApplication>

namespace orv::mdb::store {

namespace {

constexpr quint8 kInline = 0x00;
constexpr quint8 kReference = 0x01;
constexpr quint8 kMapPageType = 0x05;
constexpr int kMapPageDataAt = 4;

// Rounds down to a multiple of 8, so that a range which is moved starts on a whole byte of page
// numbers: page 1003 gives 1000. The range then begins up to 7 pages early, which add() has to
// count when it asks whether everything fits.
quint32 validStart(quint32 page)
{
    return page / 8 * 8;
}

// A reference map's slot names a map page only when it holds a page number:
// Access leaves slots it never used 0, and some files carry leftover bytes
// with the top bit set there (0xFFFFFF80 in the last slot, say), which other
// readers take as a negative number, no page. Such a slot is written back as
// it was read.
bool namesMapPage(quint32 slot)
{
    return slot != 0 && slot < 0x80000000u;
}

} // namespace

// Leaves out slots that name no page, so an index into this list is not a slot number; code that
// needs the slot must use m_mapPages.
std::vector<quint32> UsageMap::mapPages() const
{
    std::vector<quint32> pages;
    for (quint32 p : m_mapPages)
        if (namesMapPage(p))
            pages.push_back(p);
    return pages;
}

// Pages that one map page covers, one bit for each after the 4-byte head: with 4096-byte pages
// (4096 - 4) * 8 = 32,736. Dividing a page number by this gives its slot.
quint32 UsageMap::referenceCapacity() const
{
    return quint32(m_pageSize - kMapPageDataAt) * 8;
}

// Decodes the map at ref, checking each page number against the page count before following it.
// Damage comes back as an error that names the map by `what`; a failed page read is passed on as
// it is.
Result<UsageMap> UsageMap::read(PageSource &pages, MapRef ref, const QString &what)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: %2.").arg(what, why));
    };
    // Page 0 is the database header and can hold no map row.
    if (ref.page == 0 || ref.page >= pages.pageCount())
        return broken(QCoreApplication::translate("orv::AccessStore", "it is said to be on page %1, which the file does not have").arg(ref.page));
    auto page = pages.page(ref.page);
    if (!page)
        return page.error();
    if (u8(*page, 0) != datapage::kType)
        return broken(QCoreApplication::translate("orv::AccessStore", "page %1, which should hold it, is not a data page").arg(ref.page));
    // A deleted row, or one moved to another page, is refused here and not followed.
    auto bounds = datapage::rowBounds(*page, ref.row);
    if (!bounds || (datapage::rowEntry(*page, ref.row) & (datapage::kDeleted | datapage::kOverflow)))
        return broken(QCoreApplication::translate("orv::AccessStore", "row %1 of page %2 does not hold it").arg(ref.row).arg(ref.page));
    const QByteArray row = page->mid(bounds->first, bounds->second - bounds->first);
    UsageMap map;
    map.m_ref = ref;
    map.m_what = what;
    map.m_pageSize = pages.pageSize();
    map.m_rowLength = int(row.size());
    // 5 bytes are the type and the first page number of an inline map. The check also keeps
    // inlineCapacity(), which subtracts 5 from the row length, from going negative.
    if (row.size() < 5)
        return broken(QCoreApplication::translate("orv::AccessStore", "it is only %1 bytes long").arg(row.size()));
    const quint8 type = u8(row, 0);
    if (type == kInline) {
        map.m_inline = true;
        map.m_start = u32(row, 1);
        for (qsizetype i = 5; i < row.size(); ++i) {
            const quint8 bits = u8(row, i);
            for (int b = 0; b < 8; ++b)
                if (bits & (1 << b))
                    map.m_pages.insert(map.m_start + quint32(i - 5) * 8 + quint32(b));
        }
    } else if (type == kReference) {
        map.m_inline = false;
        // Four bytes a slot after the type byte: a 69-byte row has 68 / 4 = 17 slots, enough for
        // 17 * 32,736 = 556,512 pages.
        const int slots = int(row.size() - 1) / 4;
        for (int s = 0; s < slots; ++s) {
            const quint32 mapPage = u32(row, 1 + 4 * s);
            // Stored even when it names no page, so that the index in m_mapPages stays the slot
            // number and write() can put the same value back.
            map.m_mapPages.push_back(mapPage);
            if (!namesMapPage(mapPage))
                continue;
            if (mapPage >= pages.pageCount())
                return broken(QCoreApplication::translate("orv::AccessStore", "it names map page %1, which the file does not have").arg(mapPage));
            auto bits = pages.page(mapPage);
            if (!bits)
                return bits.error();
            if (u8(*bits, 0) != kMapPageType)
                return broken(QCoreApplication::translate("orv::AccessStore", "page %1 is not a page of it").arg(mapPage));
            // The slot's position alone decides which pages its bits mean. In slot 2, bit 5 of the
            // byte at offset 14 is page 2 * 32,736 + 10 * 8 + 5 = 65,557.
            const quint32 base = quint32(s) * map.referenceCapacity();
            for (int i = kMapPageDataAt; i < map.m_pageSize; ++i) {
                const quint8 byte = u8(*bits, i);
                for (int b = 0; b < 8; ++b)
                    if (byte & (1 << b))
                        map.m_pages.insert(base + quint32(i - kMapPageDataAt) * 8 + quint32(b));
            }
        }
    } else {
        return broken(QCoreApplication::translate("orv::AccessStore", "its type %1 is unknown").arg(type));
    }
    return map;
}

// Encodes the whole row from the fields, but only those map pages marked in m_dirtyMapPages; a
// change to m_pages in a reference map must mark its slot or it is lost. An inline map must have
// all its pages within the range from m_start, since the bit positions are not checked here.
Status UsageMap::write(WriteTransaction &tx)
{
    // Fetched now, not kept from read(): the same data page may hold other rows that have changed
    // since, and the whole page is written back below.
    auto page = tx.page(m_ref.page);
    if (!page)
        return page.error();
    QByteArray row(m_rowLength, '\0');
    if (m_inline) {
        put8(row, 0, kInline);
        put32(row, 1, m_start);
        for (quint32 p : m_pages) {
            const quint32 bit = p - m_start;
            row[5 + bit / 8] = char(u8(row, 5 + bit / 8) | (1 << (bit % 8)));
        }
    } else {
        put8(row, 0, kReference);
        for (size_t s = 0; s < m_mapPages.size(); ++s)
            put32(row, qsizetype(1 + 4 * s), m_mapPages[s]);
        for (size_t s : m_dirtyMapPages) {
            // Built from zero, so bits of removed pages vanish without being cleared one by one.
            QByteArray bits(m_pageSize, '\0');
            put8(bits, 0, kMapPageType);
            put8(bits, 1, 0x01);
            const quint32 base = quint32(s) * referenceCapacity();
            // The set is sorted, so this visits just the pages that belong to slot s.
            for (auto it = m_pages.lower_bound(base); it != m_pages.end() && *it < base + referenceCapacity(); ++it) {
                const quint32 bit = *it - base;
                const qsizetype at = kMapPageDataAt + bit / 8;
                bits[at] = char(u8(bits, at) | (1 << (bit % 8)));
            }
            if (auto st = tx.writePage(m_mapPages[s], bits); !st)
                return st;
        }
        m_dirtyMapPages.clear();
    }
    QByteArray changed = *page;
    datapage::replaceRow(changed, m_ref.row, row);
    return tx.writePage(m_ref.page, changed);
}

// Adds a page, changing the map's form if need be: an inline map first tries to move its range,
// then becomes a reference map. A page already recorded causes no write.
Status UsageMap::add(WriteTransaction &tx, quint32 page)
{
    if (contains(page))
        return {};
    if (m_inline) {
        if (page < m_start || page >= m_start + inlineCapacity()) {
            // The new range must hold the old pages and the new one. An empty map has no old pages
            // to keep and can move anywhere.
            const quint32 first = std::min(page, m_pages.empty() ? page : *m_pages.begin());
            const quint32 last = std::max(page, m_pages.empty() ? page : *m_pages.rbegin());
            const quint32 start = validStart(first);
            // With 512 bits, a map holding page 100 that gets page 600 starts at 96, and 600 - 96
            // = 504 still fits. If it holds page 10 the start is 8, and 592 does not fit.
            if (last - start < inlineCapacity()) {
                m_start = start;
            } else {
                // A reference map with the same row: as many map pages as
                // the row has slots.
                const int slots = (m_rowLength - 1) / 4;
                // Tested before any field changes or page is allocated. The row cannot grow, so
                // its slots set the limit; the product is taken in 64 bits so that it cannot wrap.
                if (quint64(last) >= quint64(slots) * referenceCapacity())
                    return makeError(ErrorNumber::NotSupported,
                                     QCoreApplication::translate("orv::AccessStore", "%1 cannot record page %2: the file is too large for it.")
                                         .arg(m_what).arg(page));
                m_inline = false;
                m_mapPages.assign(size_t(slots), 0);
                std::set<quint32> all = m_pages;
                all.insert(page);
                // Each slot gets a map page when the first page in its range turns up, and slots
                // without pages stay 0. All slots in use are marked dirty, as their map pages are
                // new and hold no bits yet.
                for (quint32 p : all) {
                    const size_t s = p / referenceCapacity();
                    if (m_mapPages[s] == 0) {
                        auto made = tx.allocatePage();
                        if (!made)
                            return made.error();
                        m_mapPages[s] = *made;
                    }
                    m_dirtyMapPages.insert(s);
                }
                m_pages = std::move(all);
                return write(tx);
            }
        }
        m_pages.insert(page);
        return write(tx);
    }
    const size_t s = page / referenceCapacity();
    if (s >= m_mapPages.size())
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "%1 cannot record page %2: the file is too large for it.").arg(m_what).arg(page));
    // First page in this slot's range; read() took no pages from such a slot, so the new map page
    // starts with this page alone.
    if (!namesMapPage(m_mapPages[s])) {
        auto made = tx.allocatePage();
        if (!made)
            return made.error();
        m_mapPages[s] = *made;
    }
    m_pages.insert(page);
    m_dirtyMapPages.insert(s);
    return write(tx);
}

// Clears the page's bit only. An emptied map page stays in its slot, and a reference map does not
// turn back into an inline one.
Status UsageMap::remove(WriteTransaction &tx, quint32 page)
{
    if (!contains(page))
        return {};
    m_pages.erase(page);
    if (!m_inline)
        m_dirtyMapPages.insert(page / referenceCapacity());
    return write(tx);
}

namespace {

constexpr MapRef kFreePageMap{1, 0};

Result<UsageMap> freePageMap(WriteTransaction &tx)
{
    return UsageMap::read(tx, kFreePageMap, QCoreApplication::translate("orv::AccessStore", "The free page map of '%1'").arg(tx.path()));
}

} // namespace

// Clears the page's free bit. A page whose bit is already clear, or which lies before an inline
// range, needs no change in a reference map or an inline one respectively.
Status UsageMap::markUsed(WriteTransaction &tx, quint32 page)
{
    auto map = freePageMap(tx);
    if (!map)
        return map.error();
    UsageMap &m = *map;
    if (!m.m_inline) {
        const size_t s = page / m.referenceCapacity();
        if (s < m.m_mapPages.size() && !namesMapPage(m.m_mapPages[s]))
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::AccessStore", "The free page map of '%1' has no page for page %2 yet; this program "
                                            "does not add one.").arg(tx.path()).arg(page));
        // Beyond the last slot there is no bit to clear, and a clear bit already says used.
        if (s >= m.m_mapPages.size() || !m.contains(page))
            return {};
        m.m_pages.erase(page);
        m.m_dirtyMapPages.insert(s);
        return m.write(tx);
    }
    const quint32 capacity = m.inlineCapacity();
    if (page < m.m_start)
        return {}; // before the range: used already
    if (page >= m.m_start + capacity) {
        // Past the range pages count as free: move the range so that it
        // reaches the page. The pages it newly covers are free if they are
        // past the end of the file; any the file already has are recorded as
        // used, whatever the map made of them before (a hole at worst).
        const quint32 oldEnd = m.m_start + capacity;
        // With free pages still listed, half the range is kept behind the page so that some of
        // them survive: 600 with 512 bits gives 344, and free pages from 344 on are kept. With
        // none listed the range starts at 600 itself. The subtraction cannot wrap, as the page is
        // at least one capacity in.
        const quint32 start = m.m_pages.empty() ? validStart(page) : validStart(page - capacity / 2);
        std::set<quint32> kept;
        for (quint32 p : m.m_pages)
            if (p >= start)
                kept.insert(p);
        // Continuing with start 344 and a file of 601 pages: 601 to 855 become free, while 512 to
        // 600 get no bit and so count as used.
        for (quint32 p = std::max({oldEnd, start, tx.pageCount()}); p < start + capacity; ++p)
            kept.insert(p);
        m.m_start = start;
        m.m_pages = std::move(kept);
    }
    m.m_pages.erase(page);
    return m.write(tx);
}

// Sets the page's free bit where the map has one. Neither the range nor the slots are extended for
// it, and a page already free causes no write.
Status UsageMap::markFree(WriteTransaction &tx, quint32 page)
{
    auto map = freePageMap(tx);
    if (!map)
        return map.error();
    UsageMap &m = *map;
    if (!m.m_inline) {
        const size_t s = page / m.referenceCapacity();
        if (s >= m.m_mapPages.size() || !namesMapPage(m.m_mapPages[s]) || m.contains(page))
            return {};
        m.m_pages.insert(page);
        m.m_dirtyMapPages.insert(s);
        return m.write(tx);
    }
    if (page < m.m_start || page >= m.m_start + m.inlineCapacity() || m.contains(page))
        return {}; // outside: left for a compaction
    m.m_pages.insert(page);
    return m.write(tx);
}

} // namespace orv::mdb::store
