#pragma once
// Data pages (type 0x01) of Jet 4 / ACE files: rows packed from the end of
// the page towards its row table. The header: type, 1, free space (2 bytes),
// the owner (the table's definition page, or "LVAL" for long values), 4
// unused bytes, the row count (2 bytes), then one 2-byte entry per row: its
// start, with 0x8000 (deleted) and 0x4000 (overflow: the row holds a
// pointer to where it moved) as flags. A row ends where the one before it
// starts (the first at the end of the page). Free space is the page size
// less the header, the row table and every row, deleted ones included; that
// holds on every page of the test files.

#include <QByteArray>

#include <optional>

namespace orv::mdb::store::datapage {

constexpr quint8 kType = 0x01;
constexpr int kFreeSpaceAt = 2;
constexpr int kOwnerAt = 4;
constexpr int kRowCountAt = 12;
constexpr int kRowTableAt = 14;
constexpr quint16 kDeleted = 0x8000;
constexpr quint16 kOverflow = 0x4000;
constexpr quint16 kOffsetMask = 0x1fff;
constexpr int kMaxRows = 255;
constexpr quint32 kLongValueOwner = 0x4c41564c; // "LVAL"

int rowCount(const QByteArray &page);
quint16 rowEntry(const QByteArray &page, int row);
// The row's bytes [start, end); nothing when the row table is inconsistent
// (out of the page, overlapping the table, a row ending before it starts).
std::optional<std::pair<int, int>> rowBounds(const QByteArray &page, int row);
// Whether the page's row table is sound: every row inside the page, rows in
// descending order, the free space as computed.
bool isSound(const QByteArray &page);
int freeSpace(const QByteArray &page);
// Room for a new row of `length` bytes (its row table entry included).
bool fits(const QByteArray &page, int length);

// A new empty data page of the given owner.
QByteArray newPage(int pageSize, quint32 owner);
// Appends a row; returns its number. The page must have room (fits()).
int addRow(QByteArray &page, const QByteArray &row, quint16 flags = 0);
// Sets or clears flags of a row's entry.
void setFlags(QByteArray &page, int row, quint16 flags);
// Overwrites the bytes of an existing row (same length).
void replaceRow(QByteArray &page, int row, const QByteArray &bytes);
// Gives a row new bytes of another length, the page repacked as Jet
// reorganises one: every row keeps its number and flags, the rows' bytes are
// laid from the end of the page in their order again, the row table follows.
// False (the page untouched) when the page lacks the room.
bool resizeRow(QByteArray &page, int row, const QByteArray &bytes);

} // namespace orv::mdb::store::datapage
