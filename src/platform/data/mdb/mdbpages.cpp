/*
 * Finds the pages that belong to a table and checks that they are what they claim to be.
 * tableDefinitionBytes joins the chain of definition pages, tableDataPages follows the usage map
 * named in those bytes to a list of data pages, and checkTablePages runs both and then tests each
 * listed page. Pages are fetched through the caller's PageReader, and page numbers are compared
 * with pageCount before a read, so a bad reference ends in an error.
 */
#include "mdbpages.h"

#include <QCoreApplication>

#include <set>

namespace orv::mdb {

namespace {

constexpr quint8 kDataPage = 0x01, kDefinitionPage = 0x02, kBitmapPage = 0x05;

// Where the row count of a data page is (its row offsets follow), and where
// a definition's first page points at the usage map's row.
int rowCountAt(const Header &h)
{
    return h.isJet3() ? 8 : 12;
}
int mapPointerAt(const Header &h)
{
    return h.isJet3() ? 0x23 : 0x37;
}

Error cannotRead(const QString &name, const QString &why)
{
    return damaged(QCoreApplication::translate("orv::Access", "The table '%1' cannot be read: %2.").arg(name, why));
}

Error cutOff(const QString &name, quint32 page, quint32 pages)
{
    return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is cut off (it lists page %1, and the file has %2 pages)")
                                .arg(page).arg(pages));
}

// Row `row` of a data page, or an empty view when the page has no such row
// or its offsets do not fit the page.
QByteArrayView rowOf(const Header &h, QByteArrayView page, int row)
{
    // Rows fill the page from its end backwards, so row 0 ends at the page end and any other row
    // ends where the one before it starts. In Jet 4, with row 0 at 4000 and row 1 at 3900, row 1
    // is the 100 bytes from 3900.
    const ByteReader r(page);
    const int at = rowCountAt(h);
    const int rows = r.u16(at);
    if (row < 0 || row >= rows || !r.has(at + 2 + 2 * row, 2))
        return {};
    // Only the low 13 bits are the offset, enough for a 4096-byte page; the upper three must be
    // masked off or the offset would point far outside.
    const qsizetype start = r.u16(at + 2 + 2 * row) & 0x1fff;
    const qsizetype end = row == 0 ? page.size() : qsizetype(r.u16(at + 2 * row) & 0x1fff);
    // Offsets that are out of order or past the end give an empty view, which callers treat as a
    // missing row.
    if (start >= end || end > page.size())
        return {};
    return page.sliced(start, end - start);
}

} // namespace

// A Header that was never filled in gives 0, which makes every page number out of range. The
// result is capped at 0xffffffff so that it fits the 32-bit page numbers.
quint32 pageCount(const Header &header)
{
    if (header.pageSize <= 0 || header.fileSize <= 0)
        return 0;
    return quint32(std::min<qint64>(header.fileSize / header.pageSize, 0xffffffff));
}

Result<QByteArray> tableDefinitionBytes(const Header &header, quint32 firstPage, const QString &name,
                                        const PageReader &read)
{
    const quint32 pages = pageCount(header);
    QByteArray joined;
    std::set<quint32> seen;
    // Each page holds the number of the next at offset 4, and 0 ends the chain. A firstPage of 0
    // therefore gives empty bytes, not an error.
    for (quint32 pg = firstPage; pg != 0;) {
        if (pg >= pages)
            return damaged(QCoreApplication::translate("orv::Access", "The definition of table '%1' is damaged: it refers to page %2, "
                                          "which the file does not have.").arg(name, QString::number(pg)));
        // A page met twice means the chain is a loop, which would otherwise be followed forever.
        if (!seen.insert(pg).second)
            return damaged(QCoreApplication::translate("orv::Access", "The definition of table '%1' is damaged: its pages come back to "
                                          "page %2.").arg(name, QString::number(pg)));
        auto page = read(pg);
        if (!page)
            return page.error();
        const ByteReader r{QByteArrayView(*page)};
        if (r.size() != header.pageSize || r.u8(0) != kDefinitionPage)
            return damaged(QCoreApplication::translate("orv::Access", "The definition of table '%1' is damaged: page %2 is not part of a "
                                          "table definition.").arg(name, QString::number(pg)));
        // The first page stays whole so that the offsets parseTableDef uses hold; later pages lose
        // their 8-byte header so that entries crossing a page border become continuous.
        if (joined.isEmpty())
            joined.append(*page);
        else
            joined.append(page->constData() + 8, header.pageSize - 8);
        pg = r.u32(4);
    }
    return joined;
}

// Takes the joined bytes from tableDefinitionBytes, which hold the pointer to the usage map. The
// pages are listed as the map gives them; whether they are really data pages of this table is left
// to checkDataPage.
Result<std::vector<quint32>> tableDataPages(const Header &header, quint32 firstPage, QByteArrayView definition,
                                            const QString &name, const PageReader &read)
{
    const quint32 pages = pageCount(header);
    const ByteReader def(definition);
    if (!def.has(mapPointerAt(header), 4))
        return cannotRead(name, QCoreApplication::translate("orv::Access", "its definition is cut off"));
    // The low byte is the row and the upper three the page: 0x00012305 means row 5 of page 0x123.
    const quint32 pointer = def.u32(mapPointerAt(header));
    const quint32 mapPage = pointer >> 8;
    const int mapRow = int(pointer & 0xff);
    if (mapPage >= pages)
        return cutOff(name, mapPage, pages);
    auto holder = read(mapPage);
    if (!holder)
        return holder.error();
    // The views here and in map point into holder, which must outlive them.
    const QByteArrayView holderPage(*holder);
    const QByteArrayView map = holderPage.size() == header.pageSize && quint8(holderPage[0]) == kDataPage
                                   ? rowOf(header, holderPage, mapRow)
                                   : QByteArrayView();
    if (map.isEmpty())
        return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (its page map, row %1 of page %2, is missing)")
                                    .arg(mapRow).arg(mapPage));

    std::vector<quint32> listed;
    const ByteReader m(map);
    // Kind 0 keeps the bitmap in the row itself: a start page in four bytes, then one bit per
    // page. With start 100 and a first bitmap byte of 0x05, pages 100 and 102 are listed.
    if (m.u8(0) == 0) {
        if (m.size() < 5)
            return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (its page map is cut off)"));
        const quint64 start = m.u32(1);
        for (qsizetype bit = 0; bit < (m.size() - 5) * 8; ++bit)
            if (m.u8(5 + bit / 8) & (1 << (bit % 8)))
                listed.push_back(quint32(std::min<quint64>(start + quint64(bit), 0xffffffff)));
    } else if (m.u8(0) == 1) {
        // Kind 1 lists whole bitmap pages, each with a 4-byte header, so one covers 32736 pages of
        // 4096 bytes or 16352 of 2048.
        const quint64 perBitmap = quint64(header.pageSize - 4) * 8;
        for (qsizetype k = 0; k < (m.size() - 1) / 4; ++k) {
            const quint32 bitmapPage = m.u32(1 + 4 * k);
            // An empty slot still stands for its span of pages: k keeps counting, so the slots
            // after it keep their page numbers.
            if (bitmapPage == 0)
                continue;
            if (bitmapPage >= pages)
                return cutOff(name, bitmapPage, pages);
            auto bitmap = read(bitmapPage);
            if (!bitmap)
                return bitmap.error();
            const ByteReader b{QByteArrayView(*bitmap)};
            if (b.size() != header.pageSize || b.u8(0) != kBitmapPage)
                return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (page %1, a page of its page map, "
                                                       "holds something else)").arg(bitmapPage));
            // Slot k starts at page k * perBitmap, so bit 3 of slot 1 is page 32739 with 4096-byte
            // pages. The sum is made in 64 bits and capped at 0xffffffff, which the check below
            // always rejects; wrapping round could name a wrong but existing page.
            for (quint64 bit = 0; bit < perBitmap; ++bit)
                if (b.u8(qsizetype(4 + bit / 8)) & (1 << (bit % 8)))
                    listed.push_back(quint32(std::min<quint64>(quint64(k) * perBitmap + bit, 0xffffffff)));
        }
    } else {
        return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (its page map is of no known kind)"));
    }
    // Bits can be set past the end of the file, so every number is checked before the list is
    // handed out.
    for (quint32 page : listed)
        if (page >= pages)
            return cutOff(name, page, pages);
    return listed;
}

Status checkDataPage(const Header &header, QByteArrayView page, quint32 number, quint32 firstPage,
                     const QString &name)
{
    const ByteReader r(page);
    if (r.size() != header.pageSize || r.u8(0) != kDataPage)
        return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (page %1, one of its data pages, is no "
                                               "data page)").arg(number));
    // A data page names its owner by the first page of that table's definition, which catches a
    // map pointing at another table's rows.
    if (r.u32(4) != firstPage)
        return cannotRead(name, QCoreApplication::translate("orv::Access", "the file is damaged (page %1, one of its data pages, belongs "
                                               "to another table)").arg(number));
    return {};
}

// Long-value pages have the same type byte as data pages and carry the letters LVAL where those
// hold the owner, so checkDataPage would refuse them.
Status checkLongValuePage(const Header &header, QByteArrayView page, quint32 number, const QString &what)
{
    const ByteReader r(page);
    if (r.size() != header.pageSize || r.u8(0) != kDataPage || r.bytes(4, 4) != QByteArrayView("LVAL"))
        return damaged(QCoreApplication::translate("orv::Access", "%1 cannot be read: the file is damaged (page %2, which holds it, is "
                                      "no page of long values).").arg(what).arg(number));
    return {};
}

// Reads every data page of the table and stops at the first failure, so its cost grows with the
// table. It looks at page headers only, not at the rows.
Status checkTablePages(const Header &header, quint32 firstPage, const QString &name, const PageReader &read)
{
    auto definition = tableDefinitionBytes(header, firstPage, name, read);
    if (!definition)
        return definition.error();
    auto listed = tableDataPages(header, firstPage, QByteArrayView(*definition), name, read);
    if (!listed)
        return listed.error();
    for (quint32 number : *listed) {
        auto page = read(number);
        if (!page)
            return page.error();
        if (Status s = checkDataPage(header, QByteArrayView(*page), number, firstPage, name); !s)
            return s;
    }
    return {};
}

} // namespace orv::mdb
