/*
 * Translates table rows between their stored bytes, cells and Variants. On the way in, forEachRow
 * scans the pages a table owns, locateRow follows moved rows, decodeRow cuts a row's bytes into
 * one cell per column, and cellValue turns a cell into a value, fetching Memo and Ole contents
 * from long-value pages. On the way out, cellFor checks and packs a value and encodeRow lays the
 * cells out again. An unset cell means null, except for Boolean columns, whose value is the mask
 * bit itself. A Row also carries its stored mask and fixed bytes, so encodeRow can keep what the
 * layout does not list.
 */
#include "rowcodec.h"

#include "bytes.h"
#include "datapage.h"
#include "usagemap.h"

#include <QCoreApplication>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace orv::mdb::store {

namespace {

// The fixed start of a Memo or Ole field: length and flags at 0, the pointer to the first row at
// 4. Inline contents begin at byte 12.
constexpr int kLongFieldSize = 12;
// The flags share a 32-bit number with the length: they are its top two bits, the length the low
// 30. 0x80000005 is thus a value of five bytes held inline. With neither flag set, the value is a
// chain of rows.
constexpr quint8 kLongInline = 0x80;
constexpr quint8 kLongOneRow = 0x40;
constexpr quint32 kLongLengthMask = 0x3fffffff;
constexpr int kMaxCompressedChars = 1024;
// Counts moves, not rows: locateRow looks at the header row and up to four more. The limit also
// ends a ring of pointers.
constexpr int kMaxOverflowHops = 4;

// Bit n is in byte n / 8, lowest bit first: column 10 is bit 2 of the second mask byte. The range
// is not checked, so callers first compare the number with the row's stored column count.
bool maskBit(const QByteArray &bytes, qsizetype maskAt, int number)
{
    return (u8(bytes, maskAt + number / 8) >> (number % 8)) & 1;
}

Error wrongType(const ColumnLayout &c, const Variant &v)
{
    return makeError(ErrorNumber::TypeMismatch,
                     QCoreApplication::translate("orv::AccessStore", "The value '%1' does not suit column '%2'.").arg(v.toText(), c.name));
}

// `why` completes the sentence "The value for column 'x' ...", so it has to start with a verb and
// carry no full stop.
Error outOfRange(const ColumnLayout &c, const QString &why)
{
    return makeError(ErrorNumber::InvalidProcedureCall,
                     QCoreApplication::translate("orv::AccessStore", "The value for column '%1' %2.").arg(c.name, why));
}

// Copies the value as it lies in memory, so the result is little-endian only on a little-endian
// machine.
template<class T>
QByteArray leBytes(T v)
{
    QByteArray b(int(sizeof(T)), '\0');
    memcpy(b.data(), &v, sizeof(T));
    return b;
}

// Bytes missing from a short array count as zero, and surplus ones are ignored. The copy relies on
// the machine being little-endian, as leBytes does.
template<class T>
T fromLe(const QByteArray &b)
{
    T v{};
    memcpy(&v, b.constData(), std::min(sizeof(T), size_t(b.size())));
    return v;
}

} // namespace

// A row is read from both ends. The column count and the fixed columns are at the front; the null
// mask is at the very end, before it the count of variable columns, and before that their offsets.
// The row's own counts are used, not the table's, because a row may have been stored with fewer
// columns than the table has now.
Result<Row> decodeRow(const TableLayout &table, const QByteArray &bytes, const QString &tableName)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "A row of table '%1' is damaged: %2.").arg(tableName, why));
    };
    const qsizetype n = bytes.size();
    if (n < 3)
        return broken(QCoreApplication::translate("orv::AccessStore", "it is %1 bytes long").arg(n));
    Row row;
    row.storedColumns = u16(bytes, 0);
    const int maskLen = (row.storedColumns + 7) / 8;
    if (2 + maskLen > n)
        return broken(QCoreApplication::translate("orv::AccessStore", "its null mask does not fit it"));
    const qsizetype maskAt = n - maskLen;
    std::vector<int> offsets;
    int eod = 0;
    if (table.varColumns > 0) {
        if (maskAt - 2 < 2)
            return broken(QCoreApplication::translate("orv::AccessStore", "its table of variable columns does not fit it"));
        row.storedVarColumns = u16(bytes, maskAt - 2);
        // The offsets run backwards from the count, with the end of the variable data stored in
        // front of them. With a 30-byte row, a one-byte mask and two variable columns, the mask is
        // at 29, the count at 27, the offsets at 25 and 23 and the end of data at 21.
        const qsizetype eodAt = maskAt - 4 - 2 * qsizetype(row.storedVarColumns);
        if (eodAt < 2)
            return broken(QCoreApplication::translate("orv::AccessStore", "its table of variable columns does not fit it"));
        eod = u16(bytes, eodAt);
        if (eod < 2 || eod > eodAt)
            return broken(QCoreApplication::translate("orv::AccessStore", "its variable data ends outside it"));
        offsets.resize(size_t(row.storedVarColumns));
        for (int i = 0; i < row.storedVarColumns; ++i) {
            offsets[size_t(i)] = u16(bytes, maskAt - 4 - 2 * i);
            // Offsets may repeat, which gives an empty column, but may not fall. The cell lengths
            // computed further down as end minus start therefore cannot be negative.
            if (offsets[size_t(i)] < 2 || offsets[size_t(i)] > eod || (i > 0 && offsets[size_t(i)] < offsets[size_t(i - 1)]))
                return broken(QCoreApplication::translate("orv::AccessStore", "its variable columns overlap"));
        }
    }
    row.cells.resize(table.columns.size());
    int fixedEnd = 2;
    // Finds where the fixed part of this row ends, counting just the columns the row was stored
    // with. The raw bytes up to there are kept, including gaps between known columns, for
    // encodeRow to start from.
    for (const ColumnLayout &c : table.columns)
        if (c.isFixed() && c.type != JetType::Boolean && c.number < row.storedColumns)
            fixedEnd = std::max(fixedEnd, 2 + c.fixedOffset + c.length);
    row.storedFixed = bytes.mid(2, std::min<qsizetype>(fixedEnd, maskAt) - 2);
    row.storedMask = bytes.mid(maskAt);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnLayout &c = table.columns[i];
        // A Boolean has no bytes of its own: its mask bit is the value. Its cell is always set,
        // and it reads as false when the row is older than the column.
        if (c.type == JetType::Boolean) {
            const bool set = c.number < row.storedColumns && maskBit(bytes, maskAt, c.number);
            row.cells[i] = QByteArray(1, set ? '\1' : '\0');
            continue;
        }
        // A column beyond the stored count was added after the row was written, and so reads as
        // null, just like one whose mask bit is clear.
        if (c.number >= row.storedColumns || !maskBit(bytes, maskAt, c.number))
            continue;
        if (c.isFixed()) {
            const qsizetype at = 2 + c.fixedOffset;
            if (at + c.length > maskAt)
                return broken(QCoreApplication::translate("orv::AccessStore", "column '%1' lies outside it").arg(c.name));
            row.cells[i] = bytes.mid(at, c.length);
        } else {
            if (c.varIndex >= row.storedVarColumns)
                continue;
            const int start = offsets[size_t(c.varIndex)];
            // A variable column ends where the next one starts. The last stored one ends at the
            // end of data, not at the offset table, as padding may lie between the two.
            const int end = c.varIndex + 1 < row.storedVarColumns ? offsets[size_t(c.varIndex + 1)] : eod;
            row.cells[i] = bytes.mid(start, end - start);
        }
    }
    return row;
}

// Builds the layout decodeRow reads: column count, fixed part, variable data, padding, offset
// table, mask. `varColumns` must exceed the varIndex of each variable column with a value;
// otherwise its bytes would count as part of the last slot. Cells must match table.columns in
// number and order.
QByteArray encodeRow(const TableLayout &table, const Row &row, int columns, int varColumns, int minSize)
{
    QByteArray out(2, '\0');
    put16(out, 0, quint16(columns));
    const int maskLen = (columns + 7) / 8;
    // Starts from the stored mask, so bits of columns the layout does not list stay as they were.
    // The bits of listed columns are cleared here and set again below where there is a value.
    QByteArray mask = row.storedMask.left(maskLen);
    mask.resize(maskLen, '\0');
    for (const ColumnLayout &c : table.columns)
        if (c.number < maskLen * 8)
            mask[c.number / 8] = char(u8(mask, c.number / 8) & ~(1 << (c.number % 8)));
    auto mark = [&](int number) {
        if (number < columns)
            mask[number / 8] = char(u8(mask, number / 8) | (1 << (number % 8)));
    };
    // The stored bytes go in first and the cells are written over them, so bytes between the
    // listed columns are carried over unchanged.
    out.append(row.storedFixed);
    int fixedEnd = 2;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnLayout &c = table.columns[i];
        if (!c.isFixed())
            continue;
        const auto &cell = row.cells[i];
        if (c.type == JetType::Boolean) {
            if (cell && !cell->isEmpty() && (*cell)[0] != '\0')
                mark(c.number);
            continue;
        }
        const int end = 2 + c.fixedOffset + c.length;
        if (out.size() < end)
            out.resize(end, '\0');
        // A null column within the stored bytes keeps its old bytes, as the clear mask bit alone
        // makes it null. Beyond them its space is zeroed, but still taken up, since fixed offsets
        // do not shift.
        if (cell) {
            mark(c.number);
            memcpy(out.data() + 2 + c.fixedOffset, cell->constData(), size_t(std::min<qsizetype>(cell->size(), c.length)));
        } else if (2 + c.fixedOffset >= 2 + row.storedFixed.size()) {
            memset(out.data() + 2 + c.fixedOffset, 0, size_t(c.length));
        }
        fixedEnd = std::max(fixedEnd, end);
    }
    out.resize(fixedEnd, '\0');
    if (varColumns > 0) {
        std::vector<const ColumnLayout *> vars;
        std::vector<size_t> where;
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (!table.columns[i].isFixed())
                where.push_back(i);
        // Data must be appended in varIndex order, or the offsets would not rise and decodeRow
        // would refuse the row.
        std::sort(where.begin(), where.end(),
                  [&](size_t a, size_t b) { return table.columns[a].varIndex < table.columns[b].varIndex; });
        std::vector<int> offsets(size_t(varColumns), 0);
        int next = 0;
        for (size_t i : where) {
            const ColumnLayout &c = table.columns[i];
            const int offset = int(out.size());
            if (const auto &cell = row.cells[i]) {
                mark(c.number);
                out.append(*cell);
            }
            // Slots without a listed column get the offset of the next listed one and so become
            // empty. With columns in slots 0 and 2, the data starting at 10 and values of 3 and 5
            // bytes, the offsets are 10, 13, 13 and the end of data is 18.
            while (next <= c.varIndex && next < varColumns)
                offsets[size_t(next++)] = offset;
        }
        while (next < varColumns)
            offsets[size_t(next++)] = int(out.size());
        // Taken before the padding is added, so that the padding does not become part of the last
        // variable column.
        const int eod = int(out.size());
        const int trailer = maskLen + 4 + 2 * varColumns;
        if (out.size() + trailer < minSize)
            out.append(QByteArray(minSize - int(out.size()) - trailer, '\0'));
        QByteArray tail(4 + 2 * varColumns - 2, '\0');
        put16(tail, 0, quint16(eod));
        // Written last slot first, as decodeRow counts the offsets backwards from the end of the
        // row.
        for (int i = varColumns - 1, at = 2; i >= 0; --i, at += 2)
            put16(tail, at, quint16(offsets[size_t(i)]));
        out.append(tail);
        out.append(le32(quint32(varColumns)).left(2));
    } else if (out.size() + maskLen < minSize) {
        out.append(QByteArray(minSize - int(out.size()) - maskLen, '\0'));
    }
    out.append(mask);
    return out;
}

QString textOf(const QByteArray &stored)
{
    return mdb::decodeText(stored, false, 0);
}

QByteArray storedText(const ColumnLayout &column, const QString &text)
{
    // Packed text is a two-byte marker and one byte a character, so it saves space only from three
    // characters on: "abc" takes 5 bytes instead of 6, "ab" would take 4 either way. Characters
    // above 0xff do not fit a byte, and a zero byte has a meaning of its own in packed text.
    const bool compressible = column.isCompressedText() && text.size() > 2 && text.size() <= kMaxCompressedChars
                              && std::all_of(text.begin(), text.end(),
                                             [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 0xff; });
    if (compressible) {
        QByteArray out("\xff\xfe", 2);
        for (QChar c : text)
            out.append(char(c.unicode()));
        return out;
    }
    QByteArray out(int(text.size() * 2), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        put16(out, 2 * i, text[i].unicode());
    return out;
}

namespace {

// The bytes of a row of a long-value page, checked.
Result<QByteArray> longValueRow(PageSource &pages, RowId at, const QString &what)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 cannot be read: %2.").arg(what, why));
    };
    // Page 0 holds the file header and can never hold a row, so a zero pointer is caught here too.
    if (at.page == 0 || at.page >= pages.pageCount())
        return broken(QCoreApplication::translate("orv::AccessStore", "it is said to be on page %1, which the file does not have").arg(at.page));
    auto page = pages.page(at.page);
    if (!page)
        return page.error();
    // Long-value pages share the type byte of ordinary data pages; the owner field tells them
    // apart. Without this check a stray pointer could return a table row as Memo text.
    if (u8(*page, 0) != datapage::kType || u32(*page, datapage::kOwnerAt) != datapage::kLongValueOwner)
        return broken(QCoreApplication::translate("orv::AccessStore", "page %1 is not a long-value page").arg(at.page));
    auto bounds = datapage::rowBounds(*page, at.row);
    if (!bounds)
        return broken(QCoreApplication::translate("orv::AccessStore", "page %1 has no row %2").arg(at.page).arg(at.row));
    return page->mid(bounds->first, bounds->second - bounds->first);
}

// Follows a long value in any of its three forms: inline, in one row, or in a chain of rows.
// Either output may be null, and is then not filled, but the rows are read and checked all the
// same. Outputs can be partly filled when it fails, so callers drop them on error.
Status walkLongValue(PageSource &pages, const QByteArray &field, const QString &what, QByteArray *value,
                     std::vector<RowId> *rows)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 cannot be read: %2.").arg(what, why));
    };
    if (field.size() < kLongFieldSize)
        return broken(QCoreApplication::translate("orv::AccessStore", "its field is %1 bytes long").arg(field.size()));
    const quint32 lengthAndFlags = u32(field, 0);
    const qint64 length = lengthAndFlags & kLongLengthMask;
    const quint8 kind = quint8(lengthAndFlags >> 24) & 0xc0;
    if (kind == kLongInline) {
        if (field.size() - kLongFieldSize < length)
            return broken(QCoreApplication::translate("orv::AccessStore", "it is cut off"));
        if (value)
            *value = field.mid(kLongFieldSize, length);
        return {};
    }
    RowId at = RowId::fromStored(u32(field, 4));
    if (kind == kLongOneRow) {
        auto bytes = longValueRow(pages, at, what);
        if (!bytes)
            return bytes.error();
        if (bytes->size() < length)
            return broken(QCoreApplication::translate("orv::AccessStore", "it is cut off"));
        if (value)
            *value = bytes->left(length);
        if (rows)
            rows->push_back(at);
        return {};
    }
    if (kind != 0)
        return broken(QCoreApplication::translate("orv::AccessStore", "its kind is unknown"));
    QByteArray whole;
    std::set<RowId> seen;
    qint64 left = length;
    // Each row of a chain starts with a 4-byte pointer to the next, followed by data. For a length
    // of 10 and rows of 8 and 12 bytes, the first gives 4 bytes and the second the remaining 6.
    // The length ends the walk, so the last row's pointer is not followed, and a length of 0 reads
    // no row.
    while (left > 0) {
        // Needed although `left` falls, because a row holding only its pointer adds nothing, and a
        // ring of such rows would never end.
        if (!seen.insert(at).second)
            return broken(QCoreApplication::translate("orv::AccessStore", "its pages form a loop"));
        auto bytes = longValueRow(pages, at, what);
        if (!bytes)
            return bytes.error();
        if (bytes->size() < 4)
            return broken(QCoreApplication::translate("orv::AccessStore", "a part of it is cut off"));
        if (rows)
            rows->push_back(at);
        const qint64 take = std::min<qint64>(left, bytes->size() - 4);
        if (value)
            whole.append(bytes->mid(4, take));
        left -= take;
        at = RowId::fromStored(u32(*bytes, 0));
        if (left > 0 && at.page == 0)
            return broken(QCoreApplication::translate("orv::AccessStore", "it ends before its length"));
    }
    if (value)
        *value = whole;
    return {};
}

} // namespace

Result<QByteArray> readLongValue(PageSource &pages, const QByteArray &field, const QString &what)
{
    QByteArray value;
    if (auto st = walkLongValue(pages, field, what, &value, nullptr); !st)
        return st.error();
    return value;
}

// Lists the rows in chain order; an inline value gives an empty list. A chain that breaks part way
// gives the error and none of the rows found before it.
Result<std::vector<RowId>> longValueRows(PageSource &pages, const QByteArray &field, const QString &what)
{
    std::vector<RowId> rows;
    if (auto st = walkLongValue(pages, field, what, nullptr, &rows); !st)
        return st.error();
    return rows;
}

Result<Variant> cellValue(PageSource &pages, const ColumnLayout &c, const std::optional<QByteArray> &cell,
                          const QString &what)
{
    // Comes before the null test because a Boolean is never null: an unset cell is false.
    if (c.type == JetType::Boolean)
        return Variant(cell && !cell->isEmpty() && (*cell)[0] != '\0');
    if (!cell)
        return Variant::null();
    const QByteArray &b = *cell;
    auto need = [&](int n) { return b.size() >= n; };
    auto shortCell = [&] {
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: its value of column '%2' is too short.").arg(what, c.name));
    };
    switch (c.type) {
    case JetType::Byte: if (!need(1)) return shortCell(); return Variant::byte(u8(b, 0));
    case JetType::Integer: if (!need(2)) return shortCell(); return Variant::integer(qint16(u16(b, 0)));
    case JetType::Long: case JetType::Complex:
        if (!need(4)) return shortCell();
        return Variant::longInt(qint32(u32(b, 0)));
    case JetType::BigInt: if (!need(8)) return shortCell(); return Variant::longLong(qint64(u64(b, 0)));
    case JetType::Money: if (!need(8)) return shortCell(); return Variant::currencyScaled(qint64(u64(b, 0)));
    case JetType::Float: if (!need(4)) return shortCell(); return Variant::single(fromLe<float>(b));
    case JetType::Double: if (!need(8)) return shortCell(); return Variant(fromLe<double>(b));
    case JetType::DateTime: if (!need(8)) return shortCell(); return Variant::oleDate(fromLe<double>(b));
    case JetType::Text: return Variant(textOf(b));
    case JetType::Guid:
        if (!need(16)) return shortCell();
        return Variant(guidText(reinterpret_cast<const unsigned char *>(b.constData())));
    case JetType::Numeric: {
        if (!need(17)) return shortCell();
        unsigned __int128 n = 0;
        // The 16 bytes after the sign byte are four words, highest word first, each little-endian
        // in itself. If the first three are zero and the last is 39 30 00 00, n is 0x3039, or
        // 12345.
        for (int w = 0; w < 4; ++w)
            n = (n << 32) | u32(b, 1 + 4 * w);
        return Variant(decimalText(n, c.scale, u8(b, 0) & 0x80));
    }
    case JetType::Memo: {
        auto v = readLongValue(pages, b, QCoreApplication::translate("orv::AccessStore", "%1 (column '%2')").arg(what, c.name));
        if (!v)
            return v.error();
        return Variant(textOf(*v));
    }
    case JetType::Ole: {
        auto v = readLongValue(pages, b, QCoreApplication::translate("orv::AccessStore", "%1 (column '%2')").arg(what, c.name));
        if (!v)
            return v.error();
        return Variant::binary(*v);
    }
    default:
        return Variant::binary(b);
    }
}

// The outer Result tells whether the value suits the column; an unset optional inside it is a
// valid null. Null and Empty are accepted for each column type, and a Boolean stores them as
// false.
Result<std::optional<QByteArray>> cellFor(const ColumnLayout &c, const Variant &v)
{
    if (c.type == JetType::Boolean) {
        if (v.isNull() || v.isEmpty())
            return std::optional<QByteArray>(QByteArray(1, '\0'));
        auto b = v.toBool();
        if (!b)
            return wrongType(c, v);
        return std::optional<QByteArray>(QByteArray(1, *b ? '\1' : '\0'));
    }
    if (v.isNull() || v.isEmpty())
        return std::optional<QByteArray>();
    // Strings and binaries are turned down before any conversion, so a text such as "12" is not
    // silently stored as a number.
    auto whole = [&](qint64 lo, qint64 hi) -> Result<qint64> {
        if (v.type() == Variant::String || v.type() == Variant::Binary)
            return wrongType(c, v);
        auto n = v.toInt64();
        if (!n)
            return wrongType(c, v);
        if (*n < lo || *n > hi)
            return outOfRange(c, QCoreApplication::translate("orv::AccessStore", "must lie between %1 and %2").arg(lo).arg(hi));
        return *n;
    };
    auto real = [&]() -> Result<double> {
        if (v.type() == Variant::String || v.type() == Variant::Binary)
            return wrongType(c, v);
        if (v.type() == Variant::Date)
            return v.oleDateValue();
        auto d = v.toDouble();
        if (!d)
            return wrongType(c, v);
        return *d;
    };
    using Cell = std::optional<QByteArray>;
    switch (c.type) {
    case JetType::Byte: { auto n = whole(0, 255); if (!n) return n.error(); return Cell(QByteArray(1, char(*n))); }
    case JetType::Integer: { auto n = whole(-32768, 32767); if (!n) return n.error(); return Cell(leBytes(qint16(*n))); }
    case JetType::Long: case JetType::Complex: {
        auto n = whole(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        if (!n) return n.error();
        return Cell(leBytes(qint32(*n)));
    }
    case JetType::BigInt: {
        auto n = whole(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        if (!n) return n.error();
        return Cell(leBytes(qint64(*n)));
    }
    case JetType::Money: {
        // A Currency value already is a count of ten-thousandths and is stored as it is; going
        // through a double could lose its last digits.
        if (v.type() == Variant::Currency)
            return Cell(leBytes(v.currencyScaledValue()));
        auto d = real();
        if (!d) return d.error();
        // The limit is the largest 64-bit integer divided by 10000, without its fraction, so the
        // multiplication below cannot overflow. 1.2345 becomes 12345.
        if (!std::isfinite(*d) || std::fabs(*d) > 922337203685477.0)
            return outOfRange(c, QCoreApplication::translate("orv::AccessStore", "does not fit a Currency"));
        return Cell(leBytes(qint64(std::llround(*d * 10000.0))));
    }
    case JetType::Float: { auto d = real(); if (!d) return d.error(); return Cell(leBytes(float(*d))); }
    case JetType::Double: case JetType::DateTime: { auto d = real(); if (!d) return d.error(); return Cell(leBytes(*d)); }
    case JetType::Text: {
        if (v.type() != Variant::String)
            return wrongType(c, v);
        const QString text = v.toText();
        // The column length is in bytes at two a character, so a length of 100 allows 50. The
        // limit applies to the unpacked text even where storedText would pack it, and a character
        // outside the basic plane counts as two.
        if (text.size() * 2 > c.length)
            return outOfRange(c, QCoreApplication::translate("orv::AccessStore", "is longer than its %1 characters").arg(c.length / 2));
        return Cell(storedText(c, text));
    }
    case JetType::Binary: {
        if (v.type() != Variant::Binary)
            return wrongType(c, v);
        if (v.binaryValue().size() > c.length)
            return outOfRange(c, QCoreApplication::translate("orv::AccessStore", "is longer than its %1 bytes").arg(c.length));
        return Cell(v.binaryValue());
    }
    case JetType::Guid: {
        const QUuid id = QUuid::fromString(v.toText());
        // fromString gives a null id for text it cannot parse, so this test turns down such text
        // and the all-zero GUID alike.
        if (v.type() != Variant::String || id.isNull())
            return wrongType(c, v);
        // The first three groups little-endian, the last two as written.
        QByteArray b(16, '\0');
        put32(b, 0, id.data1);
        put16(b, 4, id.data2);
        put16(b, 6, id.data3);
        for (int i = 0; i < 8; ++i)
            b[8 + i] = char(id.data4[i]);
        return Cell(b);
    }
    // Memo, Ole and Numeric values end up here, as do those of any type not listed above. A null
    // for such a column has already been returned further up.
    default:
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "Values of column '%1' (type %2) cannot be written.").arg(c.name).arg(c.type));
    }
}

// Follows a row from its header, the place where it was first stored, to where its bytes are now.
// An unset result means the row is deleted, which is not an error. Each page on the way must
// belong to this table.
Result<std::optional<RowPlace>> locateRow(PageSource &pages, const TableLayout &table, RowId header,
                                          const QString &tableName)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "Table '%1' is damaged: %2.").arg(tableName, why));
    };
    RowId at = header;
    for (int hop = 0; hop <= kMaxOverflowHops; ++hop) {
        if (at.page == 0 || at.page >= pages.pageCount())
            return broken(QCoreApplication::translate("orv::AccessStore", "a row points to page %1, which the file does not have").arg(at.page));
        auto page = pages.page(at.page);
        if (!page)
            return page.error();
        if (u8(*page, 0) != datapage::kType || u32(*page, datapage::kOwnerAt) != table.definitionPage)
            return broken(QCoreApplication::translate("orv::AccessStore", "page %1 is not one of its data pages").arg(at.page));
        auto bounds = datapage::rowBounds(*page, at.row);
        if (!bounds)
            return broken(QCoreApplication::translate("orv::AccessStore", "page %1 has no row %2").arg(at.page).arg(at.row));
        const quint16 entry = datapage::rowEntry(*page, at.row);
        if (hop == 0 && (entry & datapage::kDeleted))
            return std::optional<RowPlace>();
        // After the first hop the deleted flag no longer means that the row is gone: there it
        // marks bytes reached through a pointer, and the search ends with them.
        if (!(entry & datapage::kOverflow) || (entry & datapage::kDeleted))
            return std::optional<RowPlace>(RowPlace{header, at});
        if (bounds->second - bounds->first < 4)
            return broken(QCoreApplication::translate("orv::AccessStore", "a moved row on page %1 lost its pointer").arg(at.page));
        at = RowId::fromStored(u32(*page, bounds->first));
    }
    return broken(QCoreApplication::translate("orv::AccessStore", "a row on page %1 moved too many times").arg(header.page));
}

// Visits the rows in the order of the page map and, within a page, by row number. A moved row is
// visited at its header's turn, with the bytes from its present page. The first error, from
// reading or from `visit`, ends the scan and is returned.
Status forEachRow(PageSource &pages, const TableLayout &table, const QString &tableName,
                  const std::function<Status(const RowPlace &, const QByteArray &)> &visit)
{
    auto owned = UsageMap::read(pages, table.ownedPages, QCoreApplication::translate("orv::AccessStore", "The page map of table '%1'").arg(tableName));
    if (!owned)
        return owned.error();
    for (quint32 number : owned->pages()) {
        if (number >= pages.pageCount())
            continue;
        auto page = pages.page(number);
        if (!page)
            return page.error();
        // Readers skip pages the map lists that are not this table's data
        // pages (left over from earlier use); so do we.
        if (u8(*page, 0) != datapage::kType || u32(*page, datapage::kOwnerAt) != table.definitionPage)
            continue;
        if (!datapage::isSound(*page))
            return damaged(QCoreApplication::translate("orv::AccessStore", "Table '%1' is damaged: the row table of page %2 is inconsistent.")
                               .arg(tableName).arg(number));
        const int rows = datapage::rowCount(*page);
        for (int r = 0; r < rows; ++r) {
            const quint16 entry = datapage::rowEntry(*page, r);
            // Besides deleted rows, this passes over the flagged target of a moved row, which
            // would otherwise be visited a second time on its own page.
            if (entry & datapage::kDeleted)
                continue;
            auto place = locateRow(pages, table, RowId{number, quint8(r)}, tableName);
            if (!place)
                return place.error();
            // locateRow reads the page anew, so a row that was deleted after this loop fetched its
            // copy of the page is left out here.
            if (!*place)
                continue;
            auto dataPage = (*place)->data.page == number ? *page : pages.page((*place)->data.page).valueOr({});
            auto bounds = datapage::rowBounds(dataPage, (*place)->data.row);
            if (!bounds)
                return damaged(QCoreApplication::translate("orv::AccessStore", "Table '%1' is damaged: a moved row cannot be found.").arg(tableName));
            if (auto st = visit(**place, dataPage.mid(bounds->first, bounds->second - bounds->first)); !st)
                return st;
        }
    }
    return {};
}

} // namespace orv::mdb::store
