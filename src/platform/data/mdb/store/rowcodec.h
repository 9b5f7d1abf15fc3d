#pragma once
// Rows of Jet 4 / ACE data pages, their values and long values, read from
// any PageSource (a file as it is, or a transaction with its changes).
//
// A row: the number of columns it holds (2 bytes), the fixed-length columns
// at their offsets, the variable-length ones one after the other, the offset
// where that data ends, the start offset of each variable column stored
// last-first, their count (2 bytes), and the null mask (a bit per column
// number, 1 = has a value; a Yes/No column's bit is its value). Columns
// added to the table after a row was written are past the row's own counts:
// Null there.
//
// Long values (Memo, OLE) are a 12-byte field in the row: the length with two
// flag bits (0x80 in the top byte: the value follows in the row; 0x40: in one
// row of a long-value page; neither: a chain of such rows, each starting with
// the place of the next), the place (row number byte, 3-byte page), 4 unused
// bytes.

#include "pagesource.h"
#include "tablelayout.h"

#include "variant.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace orv::mdb::store {

struct RowId {
    quint32 page = 0;
    quint8 row = 0;
    bool operator==(const RowId &o) const { return page == o.page && row == o.row; }
    bool operator!=(const RowId &o) const { return !(*this == o); }
    bool operator<(const RowId &o) const { return page != o.page ? page < o.page : row < o.row; }
    // The stored form of a place (row number in the low byte).
    static RowId fromStored(quint32 v) { return RowId{v >> 8, quint8(v & 0xff)}; }
};

// A row's stored values, one per column of the layout (in layout order):
// the bytes the row holds for it, nothing for Null; a Yes/No column one byte,
// 0 or 1; a long value its whole field (the 12-byte header and what follows
// it in the row). Values set since the row was read may carry a long value
// still to be written (pendingLong).
struct Row {
    std::vector<std::optional<QByteArray>> cells;
    std::vector<std::optional<QByteArray>> pendingLong; // same size as cells once a long value is set
    int storedColumns = 0;     // the counts the stored row had
    int storedVarColumns = 0;
    // The fixed-length part as stored: Access leaves old bytes under Null
    // fixed columns, which a row written back keeps.
    QByteArray storedFixed;
    // The null mask as stored: bits of column numbers the table no longer has
    // (deleted columns, and past the last) are kept as they were.
    QByteArray storedMask;

    int size() const { return int(cells.size()); }
    bool isNull(int column) const { return !cells[size_t(column)] && !hasPendingLong(column); }
    bool hasPendingLong(int column) const
    {
        return size_t(column) < pendingLong.size() && pendingLong[size_t(column)].has_value();
    }
};

// Splits a stored row into its values; fails with NotADatabase when the row
// contradicts itself or the layout (offsets outside it, a mask too short).
Result<Row> decodeRow(const TableLayout &table, const QByteArray &bytes, const QString &tableName);
// The stored form of a row with `columns` columns and `varColumns` entries in
// its offset table (the table's own counts for a row written now), at least
// `minSize` bytes (padding before the trailer, as Access pads a row written
// into a longer place). Long values must be written already (no pendingLong).
QByteArray encodeRow(const TableLayout &table, const Row &row, int columns, int varColumns, int minSize = 0);

// Text as Jet 4 stores it: UTF-16LE, or "compressed" (FF FE, then one byte a
// character, 0x00 switching to two-byte characters and back).
QString textOf(const QByteArray &stored);
// The stored form for a column: compressed when the column allows it and
// every character fits a byte (and there are 3 to 1024 of them), as Access
// writes it; UTF-16LE otherwise.
QByteArray storedText(const ColumnLayout &column, const QString &text);

// The whole long value of a 12-byte field (inline or on long-value pages).
Result<QByteArray> readLongValue(PageSource &pages, const QByteArray &field, const QString &what);
// The rows of long-value pages a field's value occupies (none when inline).
Result<std::vector<RowId>> longValueRows(PageSource &pages, const QByteArray &field, const QString &what);

// The value of a cell as a Variant: Yes/No a Boolean, numbers their type,
// Currency, dates (as their day number through Variant::oleDate), GUIDs as
// "{...}" text, Text and Memo as text, Binary and OLE as Binary, Numeric as
// exact text; long values read whole.
Result<Variant> cellValue(PageSource &pages, const ColumnLayout &column, const std::optional<QByteArray> &cell,
                          const QString &what);
// The stored bytes for a value of a column that is not a long value; nothing
// for Null (a Yes/No column: one byte). Fails with TypeMismatch for a value of
// the wrong kind, InvalidProcedureCall for one that does not fit.
Result<std::optional<QByteArray>> cellFor(const ColumnLayout &column, const Variant &value);

// A live row of a table: where its index entries point (header) and where its
// bytes are (data: another place when it moved, an overflow row).
struct RowPlace {
    RowId header;
    RowId data;
};

// Follows a row's place to its bytes; fails with NotADatabase when it
// points outside the table's pages. Nothing when the row is deleted.
Result<std::optional<RowPlace>> locateRow(PageSource &pages, const TableLayout &table, RowId header,
                                          const QString &tableName);
// Calls `visit` for every live row of the table, page by page as the table's
// page map lists them; the pages must be data pages of this table.
Status forEachRow(PageSource &pages, const TableLayout &table, const QString &tableName,
                  const std::function<Status(const RowPlace &, const QByteArray &bytes)> &visit);

} // namespace orv::mdb::store
