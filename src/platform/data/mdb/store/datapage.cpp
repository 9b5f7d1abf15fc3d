/*
 * Packs rows into a data page and finds them again through the row table. A row's length is not
 * stored but follows from its own entry and the one before it, so moving one start changes two
 * rows. The functions that add or resize rows keep entries, row count and the stored free space in
 * step, which isSound() verifies by recomputing them.
 */
#include "datapage.h"

#include "bytes.h"

#include <vector>

namespace orv::mdb::store::datapage {

int rowCount(const QByteArray &page)
{
    return u16(page, kRowCountAt);
}

quint16 rowEntry(const QByteArray &page, int row)
{
    return u16(page, kRowTableAt + 2 * row);
}

std::optional<std::pair<int, int>> rowBounds(const QByteArray &page, int row)
{
    const int rows = rowCount(page);
    // The count comes from the page itself, so it is checked before any entry is read through it.
    if (row < 0 || row >= rows || rows > kMaxRows || kRowTableAt + 2 * rows > page.size())
        return std::nullopt;
    const int start = rowEntry(page, row) & kOffsetMask;
    // On a 4096-byte page, a first row of 100 bytes is [3996, 4096) and a second of 50 bytes is
    // [3946, 3996).
    const int end = row == 0 ? int(page.size()) : rowEntry(page, row - 1) & kOffsetMask;
    if (start < kRowTableAt + 2 * rows || start > end || end > page.size())
        return std::nullopt;
    return std::make_pair(start, end);
}

bool isSound(const QByteArray &page)
{
    const int rows = rowCount(page);
    if (rows > kMaxRows || kRowTableAt + 2 * rows > page.size())
        return false;
    int used = 0;
    for (int r = 0; r < rows; ++r) {
        auto b = rowBounds(page, r);
        if (!b)
            return false;
        used += b->second - b->first;
    }
    // With those two rows: 4096 - 14 - 4 - 150 = 3928.
    return freeSpace(page) == int(page.size()) - kRowTableAt - 2 * rows - used;
}

int freeSpace(const QByteArray &page)
{
    return u16(page, kFreeSpaceAt);
}

bool fits(const QByteArray &page, int length)
{
    // The 2 is the new row's table entry.
    return rowCount(page) < kMaxRows && length + 2 <= freeSpace(page);
}

QByteArray newPage(int pageSize, quint32 owner)
{
    QByteArray page(pageSize, '\0');
    put8(page, 0, kType);
    put8(page, 1, 0x01);
    put16(page, kFreeSpaceAt, quint16(pageSize - kRowTableAt));
    put32(page, kOwnerAt, owner);
    return page;
}

int addRow(QByteArray &page, const QByteArray &row, quint16 flags)
{
    const int rows = rowCount(page);
    const int end = rows == 0 ? int(page.size()) : rowEntry(page, rows - 1) & kOffsetMask;
    const int start = end - int(row.size());
    memcpy(page.data() + start, row.constData(), size_t(row.size()));
    // The start and the flags share the entry, so flags must stay outside kOffsetMask.
    put16(page, kRowTableAt + 2 * rows, quint16(start | flags));
    put16(page, kRowCountAt, quint16(rows + 1));
    put16(page, kFreeSpaceAt, quint16(freeSpace(page) - row.size() - 2));
    return rows;
}

void setFlags(QByteArray &page, int row, quint16 flags)
{
    const quint16 e = rowEntry(page, row);
    // The flag bits are replaced, not merged: passing kDeleted alone clears kOverflow, and 0
    // clears both.
    put16(page, kRowTableAt + 2 * row, quint16((e & kOffsetMask) | flags));
}

void replaceRow(QByteArray &page, int row, const QByteArray &bytes)
{
    const int start = rowEntry(page, row) & kOffsetMask;
    memcpy(page.data() + start, bytes.constData(), size_t(bytes.size()));
}

bool resizeRow(QByteArray &page, int row, const QByteArray &bytes)
{
    const int rows = rowCount(page);
    auto bounds = rowBounds(page, row);
    if (!bounds)
        return false;
    // Negative when the row shrinks, which then gives bytes back to the free space.
    const int growth = int(bytes.size()) - (bounds->second - bounds->first);
    if (growth > freeSpace(page))
        return false;
    // Every row is copied out before anything is written, because repacking overwrites bytes of
    // rows still to be moved, and a bad row must be found while the page is still unchanged.
    std::vector<QByteArray> contents(static_cast<size_t>(rows));
    std::vector<quint16> flags(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto b = rowBounds(page, r);
        if (!b)
            return false;
        contents[size_t(r)] = r == row ? bytes : page.mid(b->first, b->second - b->first);
        flags[size_t(r)] = quint16(rowEntry(page, r) & ~kOffsetMask);
    }
    int end = int(page.size());
    for (int r = 0; r < rows; ++r) {
        const QByteArray &c = contents[size_t(r)];
        const int start = end - int(c.size());
        memcpy(page.data() + start, c.constData(), size_t(c.size()));
        put16(page, kRowTableAt + 2 * r, quint16(start | flags[size_t(r)]));
        end = start;
    }
    put16(page, kFreeSpaceAt, quint16(freeSpace(page) - growth));
    return true;
}

} // namespace orv::mdb::store::datapage
