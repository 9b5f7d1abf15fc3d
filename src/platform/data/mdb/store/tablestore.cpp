/*
 * Reads, adds, changes and deletes the rows of one table inside a write transaction, keeping
 * indexes, long values, usage maps and definition counts in step. open reads and checks the layout
 * that the other methods work from. A changed row passes through settleLongValues, which stores
 * pending long values, then through reindex and onto a page; insert places the row before it
 * indexes it. The methods that change pages take a savepoint and return to it on error, so a
 * failed call leaves none of its page changes behind. Rows are named by their header place, which
 * stays the same when their bytes move.
 */
#include "tablestore.h"

#include "bytes.h"
#include "datapage.h"
#include "indexkey.h"
#include "indexstore.h"
#include "usagemap.h"

#include "mdbpages.h"

#include <QCoreApplication>
#include <QUuid>

#include <set>

namespace orv::mdb::store {

namespace {

// The longest encoded row that update and insert accept. An ordinary row is not split over pages
// as a long value is, so a longer one is refused.
constexpr int kMaxRowSize = 4060;
// Up to this size a long value stays in the row behind its 12-byte field, so such a cell takes at
// most 76 bytes of the row.
constexpr int kMaxInlineLong = 64;
constexpr int kMaxLongRow = 4076; // a long value in one row of its own page
constexpr int kLongFieldSize = 12;
// Where the definition keeps the last autonumber given; insert hands out this number plus one.
constexpr int kAutoNumberAt = 20;
constexpr int kMaxCompressedChars = 1024;
constexpr quint8 kTypeDefinition = 0x02;

// Builds the fixed part of a long value's cell. The flags sit in the top byte of the first word: a
// 10-byte inline value gives 0x80 << 24 | 10 = 0x8000000a. Page 0 means there is no place to point
// to, and the place bytes then stay zero.
QByteArray longField(quint32 lengthAndFlags, RowId at)
{
    QByteArray f(kLongFieldSize, '\0');
    put32(f, 0, lengthAndFlags);
    if (at.page != 0) {
        put8(f, 4, at.row);
        put24(f, 5, at.page);
    }
    return f;
}

// Encodes a place so that RowId::fromStored reads it back: row 5 of page 0x1234 becomes the number
// 0x00123405. An empty RowId gives four zero bytes, which storeLong uses to end a chain.
QByteArray pointerTo(RowId at)
{
    QByteArray b(4, '\0');
    put8(b, 0, at.row);
    put24(b, 1, at.page);
    return b;
}

} // namespace

// The helpers here take no savepoint. When one fails it may already have written some pages, so a
// public method that calls one to make changes must restore its own savepoint. The transaction is
// held by reference and has to outlive the store.
struct TableStore::Impl {
    WriteTransaction &tx;
    TableLayout layout;
    QString name;

    explicit Impl(WriteTransaction &t) : tx(t) {}

    Error damagedTable(const QString &why) const
    {
        return damaged(QCoreApplication::translate("orv::AccessStore", "Table '%1' is damaged: %2.").arg(name, why));
    }
    QString mapName(const QString &of) const { return QCoreApplication::translate("orv::AccessStore", "The page map of %1").arg(of); }

    // A data page of this table (or of long values), checked before it is changed.
    Result<QByteArray> dataPage(quint32 number, quint32 owner)
    {
        auto page = tx.page(number);
        if (!page)
            return page.error();
        // For a table's rows the owner is its definition page. For long values it is one fixed
        // mark shared by all tables, so this test cannot tell which table such a page serves.
        if (u8(*page, 0) != datapage::kType || u32(*page, datapage::kOwnerAt) != owner)
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "page %1 is not one of its data pages").arg(number));
        if (!datapage::isSound(*page))
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "the row table of page %1 is inconsistent").arg(number));
        return page;
    }

    // Finds a row's bytes from its header place: locateRow gives the place of the bytes, dataPage
    // checks that page, and the row is cut out by its bounds. The length of the result is the room
    // the row has on its page, which update relies on. A deleted row is reported as
    // NoCurrentRecord, not as damage.
    Result<std::pair<RowPlace, QByteArray>> fetch(RowId id)
    {
        auto place = locateRow(tx, layout, id, name);
        if (!place)
            return place.error();
        if (!*place)
            return makeError(ErrorNumber::NoCurrentRecord,
                             QCoreApplication::translate("orv::AccessStore", "Row %1 of page %2 of table '%3' is deleted.").arg(id.row).arg(id.page).arg(name));
        auto page = dataPage((*place)->data.page, layout.definitionPage);
        if (!page)
            return page.error();
        auto bounds = datapage::rowBounds(*page, (*place)->data.row);
        if (!bounds)
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "page %1 has no row %2").arg((*place)->data.page).arg((*place)->data.row));
        return std::make_pair(**place, page->mid(bounds->first, bounds->second - bounds->first));
    }

    // Adds a row to a page of the given maps that has room for it, or to a new
    // page made for them; returns where it went.
    Result<RowId> place(const QByteArray &bytes, quint16 flags, MapRef ownedRef, MapRef freeRef, quint32 owner,
                        const QString &what)
    {
        auto owned = UsageMap::read(tx, ownedRef, mapName(what));
        if (!owned)
            return owned.error();
        auto free = UsageMap::read(tx, freeRef, QCoreApplication::translate("orv::AccessStore", "The free-space map of %1").arg(what));
        if (!free)
            return free.error();
        // Pages are tried from the end of the map. Being listed as free is only a hint: a page
        // must also be in the owned map and inside the file, or a row put there could be missed by
        // a scan of the owned pages.
        for (auto it = free->pages().rbegin(); it != free->pages().rend(); ++it) {
            const quint32 number = *it;
            if (!owned->contains(number) || number >= tx.pageCount())
                continue;
            auto page = tx.page(number);
            if (!page)
                return page.error();
            // An unsuitable page is skipped here, where dataPage would report damage, because
            // another listed page or a new one can take the row instead.
            if (u8(*page, 0) != datapage::kType || u32(*page, datapage::kOwnerAt) != owner || !datapage::isSound(*page))
                continue;
            if (!datapage::fits(*page, int(bytes.size())))
                continue;
            QByteArray changed = *page;
            const int row = datapage::addRow(changed, bytes, flags);
            if (auto st = tx.writePage(number, changed); !st)
                return st.error();
            return RowId{number, quint8(row)};
        }
        auto number = tx.allocatePage();
        if (!number)
            return number.error();
        QByteArray page = datapage::newPage(tx.pageSize(), owner);
        const int row = datapage::addRow(page, bytes, flags);
        if (auto st = tx.writePage(*number, page); !st)
            return st.error();
        // The new page joins both maps. Without the owned map forEachRow would not come to the
        // row, and without the free map a later call would not find the room left on the page.
        if (auto st = owned->add(tx, *number); !st)
            return st.error();
        if (auto st = free->add(tx, *number); !st)
            return st.error();
        return RowId{*number, quint8(row)};
    }

    // Adds flags to a row's entry without touching its bytes. The row must exist on a page of the
    // given owner.
    Status flagRow(RowId at, quint16 flags, quint32 owner)
    {
        auto page = dataPage(at.page, owner);
        if (!page)
            return page.error();
        if (at.row >= datapage::rowCount(*page))
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "page %1 has no row %2").arg(at.page).arg(at.row));
        QByteArray changed = *page;
        // The two top bits already set are carried over, so this call can add a flag but not clear
        // one. update calls setFlags directly where the old flags must go.
        datapage::setFlags(changed, at.row, quint16((datapage::rowEntry(changed, at.row) & 0xc000) | flags));
        return tx.writePage(at.page, changed);
    }

    // The 12-byte field of a new long value, its value written where it goes.
    Result<QByteArray> storeLong(const ColumnLayout &c, const QByteArray &value)
    {
        const QString what = QCoreApplication::translate("orv::AccessStore", "column '%1' of table '%2'").arg(c.name, name);
        if (value.size() <= kMaxInlineLong) {
            QByteArray f = longField(quint32(value.size()) | (0x80u << 24), RowId{});
            return f + value;
        }
        if (!c.ownedPages.isValid() || !c.freePages.isValid())
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::AccessStore", "The long values of %1 have no page map of their own; this program does not "
                                            "write them.").arg(what));
        auto put = [&](const QByteArray &rowBytes) {
            return place(rowBytes, 0, c.ownedPages, c.freePages, datapage::kLongValueOwner,
                         QCoreApplication::translate("orv::AccessStore", "the long values of %1").arg(what));
        };
        // A value of exactly 4076 bytes still takes one row; one byte more makes a chain, since
        // each part of a chain gives up 4 bytes to its pointer.
        if (value.size() <= kMaxLongRow) {
            auto at = put(value);
            if (!at)
                return at.error();
            return longField(quint32(value.size()) | (0x40u << 24), *at);
        }
        // A chain: the last part first, so that each part can point to the next.
        const int chunk = kMaxLongRow - 4;
        // Each entry is a start and a length. A value of 10000 bytes gives (0, 4072), (4072, 4072)
        // and (8144, 1856).
        std::vector<std::pair<qsizetype, qsizetype>> parts;
        for (qsizetype at = 0; at < value.size(); at += chunk)
            parts.emplace_back(at, std::min<qsizetype>(chunk, value.size() - at));
        // Still empty for the part written first, which is the end of the value, so that part
        // carries a zero pointer and closes the chain.
        RowId next;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            auto at = put(pointerTo(next) + value.mid(it->first, it->second));
            if (!at)
                return at.error();
            next = *at;
        }
        // After the loop next is the place of the value's first part, where a reader has to begin.
        // The length is that of the whole value, without the pointers, and no flag bit marks it as
        // a chain.
        return longField(quint32(value.size()), next);
    }

    // Flags the rows a long value occupies as deleted; an inline value has none, so nothing
    // happens. longValueRows lists the whole chain before the first row is flagged, so the walk
    // does not meet rows changed here.
    Status releaseLong(const ColumnLayout &c, const QByteArray &field)
    {
        auto rows = longValueRows(tx, field, QCoreApplication::translate("orv::AccessStore", "column '%1' of table '%2'").arg(c.name, name));
        if (!rows)
            return rows.error();
        for (const RowId &at : *rows)
            if (auto st = flagRow(at, datapage::kDeleted | datapage::kOverflow, datapage::kLongValueOwner); !st)
                return st;
        return {};
    }

    // Writes the long values set in the row and drops those of `old` it no
    // longer holds; the row then holds only fields.
    Status settleLongValues(Row &row, const Row *old)
    {
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const ColumnLayout &c = layout.columns[i];
            if (!c.isLongValue())
                continue;
            const bool pending = row.hasPendingLong(int(i));
            const std::optional<QByteArray> before = old ? old->cells[i] : std::nullopt;
            if (pending) {
                // The new value is written before the old one is released below, so the two never
                // share a row. Once the field is in cells the pending copy is cleared, as
                // encodeRow takes no pending values.
                auto field = storeLong(c, *row.pendingLong[i]);
                if (!field)
                    return field.error();
                row.cells[i] = *field;
                row.pendingLong[i].reset();
            }
            // The old value goes when a new one replaced it or when the cell was changed, for
            // instance set to Null. An untouched cell still equals the old field; releasing it
            // then would delete a value the row goes on using.
            if (before && (pending || row.cells[i] != before))
                if (auto st = releaseLong(c, *before); !st)
                    return st;
        }
        return {};
    }

    // Tells whether a row has no value in any key column of the index. A Yes/No column does not
    // count as a value, since its cell holds 0 or 1 even in a blank row. Only cells is looked at,
    // so long values must be settled first.
    bool allNull(const RealIndexLayout &index, const Row &row) const
    {
        for (const IndexKeyColumn &k : index.keys) {
            for (size_t i = 0; i < layout.columns.size(); ++i)
                if (layout.columns[i].number == k.column && row.cells[i].has_value()
                    && layout.columns[i].type != JetType::Boolean)
                    return false;
        }
        return true;
    }

    Result<QByteArray> definition() { return readDefinitionBytes(tx, layout.definitionPage, name); }

    // Sets a 4-byte field of the definition at its offset in the joined bytes.
    Status patchDefinition(int offset, quint32 value)
    {
        // Inverts the joining done by readDefinitionBytes. With 4096-byte pages, offset 91 stays
        // at 91 on the first page, offset 5000 lands at 8 + 904 = 912 on chain[1], and offset 8184
        // at 8 on chain[2].
        const int pageSize = tx.pageSize();
        size_t chainIndex = 0;
        int at = offset;
        if (offset >= pageSize) {
            chainIndex = size_t(1 + (offset - pageSize) / (pageSize - 8));
            at = 8 + (offset - pageSize) % (pageSize - 8);
        }
        // Only one page is patched, so a field that would run over a page's end is refused as well
        // as one beyond the chain.
        if (chainIndex >= layout.chain.size() || at + 4 > pageSize)
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "its definition is shorter than it claims"));
        auto page = tx.page(layout.chain[chainIndex]);
        if (!page)
            return page.error();
        QByteArray changed = *page;
        put32(changed, at, value);
        return tx.writePage(layout.chain[chainIndex], changed);
    }

    // The cached count and the stored one change together, so that the next change starts from the
    // right number.
    Status changeRowCount(int delta)
    {
        layout.rowCount = quint32(qint64(layout.rowCount) + delta);
        return patchDefinition(TableLayout::kRowCountAt, layout.rowCount);
    }

    // Adds one to the index's count of distinct keys. The current value is read from the
    // definition in the transaction, so several bumps in a row add up; the offset is one in the
    // joined bytes, which is why the pages are joined for it.
    Status bumpDistinct(const RealIndexLayout &index)
    {
        auto def = definition();
        if (!def)
            return def.error();
        if (index.uniqueCountAt + 4 > def->size())
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "its definition is cut off"));
        return patchDefinition(index.uniqueCountAt, u32(*def, index.uniqueCountAt) + 1);
    }

    // The index entries of a row leave (old), come (new), or both.
    Status reindex(RowId id, const Row *old, const Row *now)
    {
        // An error from encodeKey, even NotSupported, ends the whole change: a row must not be
        // written while one of its indexes cannot be kept up. checkIndexes is more lenient, as it
        // only reads.
        for (const RealIndexLayout &index : layout.indexes) {
            std::optional<QByteArray> oldKey, newKey;
            // An index that ignores nulls holds no entry for an all-Null row, so there is none to
            // remove. The missing key also lets a row that goes from Null to a value get an insert
            // without a removal.
            if (old && !(index.ignoresNulls() && allNull(index, *old))) {
                auto key = encodeKey(layout, index, *old);
                if (!key)
                    return key.error();
                oldKey = *key;
            }
            if (now && !(index.ignoresNulls() && allNull(index, *now))) {
                auto key = encodeKey(layout, index, *now);
                if (!key)
                    return key.error();
                newKey = *key;
            }
            // Entries point to the header place, which an update does not change. An equal key
            // therefore needs no work even if the row's bytes move, and two absent keys are equal
            // too.
            if (oldKey == newKey)
                continue;
            IndexWriter writer(tx, layout, index, name);
            // The old entry leaves before the new one comes, so that the row does not stand in the
            // index twice while the new key is inserted.
            if (oldKey)
                if (auto st = writer.remove(IndexEntry{*oldKey, id.page, id.row}); !st)
                    return st;
            if (newKey) {
                auto distinct = writer.insert(IndexEntry{*newKey, id.page, id.row}, allNull(index, *now));
                if (!distinct)
                    return distinct.error();
                // insert reports whether the key was new to the index, and only then does the
                // count of distinct keys grow.
                if (*distinct)
                    if (auto st = bumpDistinct(index); !st)
                        return st;
            }
        }
        return {};
    }

    // Runs once, from open, so that a table with broken maps, index roots or data pages is refused
    // before a first change. The maps read here are dropped again; the point is only that they can
    // be read.
    Status checkOpenable()
    {
        auto owned = UsageMap::read(tx, layout.ownedPages, mapName(QCoreApplication::translate("orv::AccessStore", "table '%1'").arg(name)));
        if (!owned)
            return owned.error();
        if (auto free = UsageMap::read(tx, layout.freePages, QCoreApplication::translate("orv::AccessStore", "The free-space map of table '%1'").arg(name)); !free)
            return free.error();
        // Testing the last page is enough only because the map's pages come in ascending order.
        if (!owned->pages().empty() && *owned->pages().rbegin() >= tx.pageCount())
            return damagedTable(QCoreApplication::translate("orv::AccessStore", "its page map names page %1, beyond the end of the file (%2 pages)")
                                    .arg(*owned->pages().rbegin()).arg(tx.pageCount()));
        for (const RealIndexLayout &index : layout.indexes) {
            if (index.rootPage == 0 || index.rootPage >= tx.pageCount())
                return damagedTable(QCoreApplication::translate("orv::AccessStore", "an index starts at page %1, which the file does not have").arg(index.rootPage));
            auto root = tx.page(index.rootPage);
            if (!root)
                return root.error();
            // An index page names its table at offset 4. Without this test a wrong root number
            // could lead index changes into another table's tree.
            if ((u8(*root, 0) != 0x03 && u8(*root, 0) != 0x04) || u32(*root, 4) != layout.definitionPage)
                return damagedTable(QCoreApplication::translate("orv::AccessStore", "page %1, where an index starts, is not one of its index pages")
                                        .arg(index.rootPage));
            if (auto map = UsageMap::read(tx, index.ownedPages, mapName(QCoreApplication::translate("orv::AccessStore", "an index of table '%1'").arg(name))); !map)
                return map.error();
        }
        // What the reader checks as it reads the rows: the definition's
        // chain, the map, and that every page the map lists is one of the
        // table's data pages. A table the reader calls damaged is never
        // changed, not even in its definition alone. Its pages are read
        // once, not kept.
        return checkTablePages(tx.header(), layout.definitionPage, name,
                               [this](quint32 number) { return tx.peek(number); });
    }
};

// The name is set before the layout is read and checked, because the error texts use it. A store
// is handed out only after checkOpenable has passed, so the other methods can count on a layout
// whose maps and index roots were found in order.
Result<std::unique_ptr<TableStore>> TableStore::open(WriteTransaction &tx, quint32 definitionPage, const QString &name)
{
    std::unique_ptr<TableStore> store(new TableStore);
    store->d = std::make_unique<Impl>(tx);
    store->d->name = name;
    auto layout = readTableLayout(tx, definitionPage, name);
    if (!layout)
        return layout.error();
    store->d->layout = std::move(*layout);
    if (auto st = store->d->checkOpenable(); !st)
        return st.error();
    return store;
}

TableStore::~TableStore() = default;

const TableLayout &TableStore::layout() const { return d->layout; }
const QString &TableStore::name() const { return d->name; }
int TableStore::column(const QString &columnName) const { return d->layout.columnIndex(columnName); }

// Collects header places, which are the ids that read, update and remove expect, not the places of
// moved bytes.
Result<std::vector<RowId>> TableStore::rowIds()
{
    std::vector<RowId> ids;
    auto st = forEachRow(d->tx, d->layout, d->name, [&](const RowPlace &p, const QByteArray &) {
        ids.push_back(p.header);
        return Status();
    });
    if (!st)
        return st.error();
    return ids;
}

// Long values come back as their stored fields, not their contents; value fetches those when
// asked.
Result<Row> TableStore::read(RowId id)
{
    auto fetched = d->fetch(id);
    if (!fetched)
        return fetched.error();
    return decodeRow(d->layout, fetched->second, d->name);
}

// Decodes the live rows one by one and keeps those that match. The predicate sees stored cells, so
// a long value kept on other pages shows only as its 12-byte field. The first row that cannot be
// decoded ends the search with its error.
Result<std::vector<std::pair<RowId, Row>>> TableStore::find(const std::function<bool(const Row &)> &match)
{
    std::vector<std::pair<RowId, Row>> out;
    auto st = forEachRow(d->tx, d->layout, d->name, [&](const RowPlace &p, const QByteArray &bytes) {
        auto row = decodeRow(d->layout, bytes, d->name);
        if (!row)
            return Status(row.error());
        if (match(*row))
            out.emplace_back(p.header, std::move(*row));
        return Status();
    });
    if (!st)
        return st.error();
    return out;
}

// The column is a position in the layout, not a stored column number. Both the row and the layout
// are tested, as a Row can be older than the layout.
Result<Variant> TableStore::value(const Row &row, int column)
{
    if (column < 0 || column >= row.size() || size_t(column) >= d->layout.columns.size())
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::AccessStore", "Table '%1' has no column %2.").arg(d->name).arg(column));
    const ColumnLayout &c = d->layout.columns[size_t(column)];
    // A value set but not yet written exists only in the row, so it is converted from there; its
    // cell is empty and would read as Null.
    if (row.hasPendingLong(column)) {
        const QByteArray &v = *row.pendingLong[size_t(column)];
        return c.type == JetType::Memo ? Variant(textOf(v)) : Variant::binary(v);
    }
    return cellValue(d->tx, c, row.cells[size_t(column)], QCoreApplication::translate("orv::AccessStore", "A row of table '%1'").arg(d->name));
}

// Changes the Row in memory only; update or insert writes it. Ordinary values are encoded at once,
// so a wrong type shows here, while a long value waits in pendingLong because storing it takes
// pages. On error the column's value in the row stays as it was.
Status TableStore::set(Row &row, int column, const Variant &value)
{
    if (column < 0 || column >= row.size() || size_t(column) >= d->layout.columns.size())
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::AccessStore", "Table '%1' has no column %2.").arg(d->name).arg(column));
    const ColumnLayout &c = d->layout.columns[size_t(column)];
    if (c.isLongValue()) {
        // The vector is empty until a first long value is set, and it must match cells in size
        // before it is indexed.
        row.pendingLong.resize(row.cells.size());
        if (value.isNull() || value.isEmpty()) {
            // Both places are cleared. A pending value left behind would still be written by
            // settleLongValues, and the column would not be Null.
            row.pendingLong[size_t(column)].reset();
            row.cells[size_t(column)].reset();
            return {};
        }
        QByteArray bytes;
        if (c.type == JetType::Memo) {
            if (value.type() != Variant::String)
                return makeError(ErrorNumber::TypeMismatch,
                                 QCoreApplication::translate("orv::AccessStore", "The value '%1' does not suit column '%2'.").arg(value.toText(), c.name));
            const QString text = value.toText();
            // The flag is dropped on a copy, so the layout keeps it for shorter texts. A text of
            // 3000 characters becomes 6000 bytes of UTF-16LE, which storeLong then splits into
            // rows of 4072 and 1928 bytes plus pointers.
            ColumnLayout asText = c;
            if (text.size() > kMaxCompressedChars)
                asText.extFlags = quint8(asText.extFlags & ~0x01);
            bytes = storedText(asText, text);
        } else {
            if (value.type() != Variant::Binary)
                return makeError(ErrorNumber::TypeMismatch,
                                 QCoreApplication::translate("orv::AccessStore", "The value for column '%1' must be binary.").arg(c.name));
            bytes = value.binaryValue();
        }
        // The old field leaves cells now, but its rows are released only in update, which finds
        // the field in the row as stored.
        row.pendingLong[size_t(column)] = bytes;
        row.cells[size_t(column)].reset();
        return {};
    }
    auto cell = cellFor(c, value);
    if (!cell)
        return cell.error();
    row.cells[size_t(column)] = *cell;
    return {};
}

// Starts a row for insert with Null in the columns, except that a Yes/No column gets 0, since its
// null mask bit is its value and it cannot be Null. Autonumber columns stay empty, which is the
// sign for insert to fill them.
Row TableStore::blankRow() const
{
    Row row;
    row.cells.resize(d->layout.columns.size());
    for (size_t i = 0; i < d->layout.columns.size(); ++i)
        if (d->layout.columns[i].type == JetType::Boolean)
            row.cells[i] = QByteArray(1, '\0');
    row.storedColumns = d->layout.maxColumns;
    row.storedVarColumns = d->layout.varColumns;
    return row;
}

// Replaces a row's values while keeping its id. The new bytes go to the first place that takes
// them: the row's present room, the same page repacked, or another page with a pointer left at the
// header. The stored row is read again for the old index keys and long values, so the Row passed
// in need not carry them. Row count and autonumber are not touched.
Status TableStore::update(RowId id, const Row &changed)
{
    WriteTransaction &tx = d->tx;
    const auto savepoint = tx.savepoint();
    auto fail = [&](const Error &e) {
        tx.restore(savepoint);
        return Status(e);
    };
    if (changed.size() != int(d->layout.columns.size()))
        return fail(makeError(ErrorNumber::InvalidProcedureCall,
                              QCoreApplication::translate("orv::AccessStore", "The row does not match the columns of table '%1'.").arg(d->name)));
    auto fetched = d->fetch(id);
    if (!fetched)
        return fail(fetched.error());
    const RowPlace place = fetched->first;
    const int slot = int(fetched->second.size());
    auto old = decodeRow(d->layout, fetched->second, d->name);
    if (!old)
        return fail(old.error());
    Row row = changed;
    // Must come before reindex and encodeRow, which both work from cells and know nothing of
    // pending values.
    if (auto st = d->settleLongValues(row, &*old); !st)
        return fail(st.error());
    if (auto st = d->reindex(id, &*old, &row); !st)
        return fail(st.error());
    const QByteArray bytes = encodeRow(d->layout, row, d->layout.maxColumns, d->layout.varColumns);
    if (bytes.size() > kMaxRowSize)
        return fail(makeError(ErrorNumber::InvalidProcedureCall,
                              QCoreApplication::translate("orv::AccessStore", "The row of table '%1' would be %2 bytes long; a row holds at most %3.")
                                  .arg(d->name).arg(bytes.size()).arg(kMaxRowSize)));
    const quint32 owner = d->layout.definitionPage;
    // A row that does not grow keeps its full slot. If 120 bytes were stored and 90 are needed,
    // the row is encoded again with a minimum of 120, so its neighbours on the page need not
    // shift.
    if (bytes.size() <= slot) {
        auto page = d->dataPage(place.data.page, owner);
        if (!page)
            return fail(page.error());
        QByteArray image = *page;
        datapage::replaceRow(image, place.data.row,
                             encodeRow(d->layout, row, d->layout.maxColumns, d->layout.varColumns, slot));
        if (auto st = tx.writePage(place.data.page, image); !st)
            return fail(st.error());
        return {};
    }
    // Longer: where its page has the room the page is repacked around it, so
    // that every row stays where readers meet it; else it moves, its first
    // place keeping a pointer to it.
    {
        auto page = d->dataPage(place.data.page, owner);
        if (!page)
            return fail(page.error());
        // A fresh copy of the page. It is written only if resizeRow succeeds, so a failed attempt
        // leaves nothing behind.
        QByteArray image = *page;
        if (datapage::resizeRow(image, place.data.row, bytes)) {
            if (auto st = tx.writePage(place.data.page, image); !st)
                return fail(st.error());
            return {};
        }
    }
    // The row moves; its first place keeps a pointer to it.
    auto target = d->place(bytes, datapage::kDeleted, d->layout.ownedPages, d->layout.freePages, owner,
                           QCoreApplication::translate("orv::AccessStore", "table '%1'").arg(d->name));
    if (!target)
        return fail(target.error());
    // A row that had moved before leaves its second place for a third. The old copy is flagged,
    // and the header below is pointed straight at the new place, so pointers do not build up into
    // a chain.
    if (place.data != place.header)
        if (auto st = d->flagRow(place.data, datapage::kDeleted | datapage::kOverflow, owner); !st)
            return fail(st.error());
    // Read only now, because place and flagRow may have written this same page; an earlier copy
    // would undo their changes.
    auto header = d->dataPage(place.header.page, owner);
    if (!header)
        return fail(header.error());
    QByteArray image = *header;
    auto bounds = datapage::rowBounds(image, place.header.row);
    // The pointer needs 4 bytes in the header's own slot, as the header cannot move: index entries
    // refer to it.
    if (!bounds || bounds->second - bounds->first < 4)
        return fail(makeError(ErrorNumber::NotSupported,
                              QCoreApplication::translate("orv::AccessStore", "A row of table '%1' is too short to point to where it would move.").arg(d->name)));
    QByteArray pointer = pointerTo(*target);
    // Zeros fill the rest so that the slot keeps its length: a 40-byte slot gets the 4-byte
    // pointer and 36 zeros.
    pointer.append(QByteArray(bounds->second - bounds->first - 4, '\0'));
    datapage::replaceRow(image, place.header.row, pointer);
    // Marks the slot as holding a pointer. Without the flag its bytes would be decoded as a row.
    datapage::setFlags(image, place.header.row, datapage::kOverflow);
    if (auto st = tx.writePage(place.header.page, image); !st)
        return fail(st.error());
    return {};
}

// Takes the row out of the indexes, releases its long values, flags its place or places, and
// lowers the row count. The row is decoded first, since its old cells supply the index keys and
// the long-value fields.
Status TableStore::remove(RowId id)
{
    WriteTransaction &tx = d->tx;
    const auto savepoint = tx.savepoint();
    auto fail = [&](const Error &e) {
        tx.restore(savepoint);
        return Status(e);
    };
    auto fetched = d->fetch(id);
    if (!fetched)
        return fail(fetched.error());
    const RowPlace place = fetched->first;
    auto old = decodeRow(d->layout, fetched->second, d->name);
    if (!old)
        return fail(old.error());
    if (auto st = d->reindex(id, &*old, nullptr); !st)
        return fail(st.error());
    // Null cells have nothing to release, and for an inline value releaseLong finds no rows.
    for (size_t i = 0; i < d->layout.columns.size(); ++i)
        if (d->layout.columns[i].isLongValue() && old->cells[i])
            if (auto st = d->releaseLong(d->layout.columns[i], *old->cells[i]); !st)
                return fail(st.error());
    const quint32 owner = d->layout.definitionPage;
    if (auto st = d->flagRow(place.header, datapage::kDeleted | datapage::kOverflow, owner); !st)
        return fail(st.error());
    // Readers that do not follow moved rows take the moved copy for a row of
    // its own unless it is flagged deleted too.
    if (place.data != place.header)
        if (auto st = d->flagRow(place.data, datapage::kDeleted | datapage::kOverflow, owner); !st)
            return fail(st.error());
    if (auto st = d->changeRowCount(-1); !st)
        return fail(st.error());
    return {};
}

// Adds a row and returns its header place. Empty autonumber cells are filled, long values stored,
// the row placed, its index entries made and the count raised. The caller's Row is copied and not
// changed, so numbers given here are seen only by reading the row back.
Result<RowId> TableStore::insert(const Row &given)
{
    WriteTransaction &tx = d->tx;
    const auto savepoint = tx.savepoint();
    auto fail = [&](const Error &e) {
        tx.restore(savepoint);
        return Result<RowId>(e);
    };
    if (given.size() != int(d->layout.columns.size()))
        return fail(makeError(ErrorNumber::InvalidProcedureCall,
                              QCoreApplication::translate("orv::AccessStore", "The row does not match the columns of table '%1'.").arg(d->name)));
    Row row = given;
    for (size_t i = 0; i < d->layout.columns.size(); ++i) {
        const ColumnLayout &c = d->layout.columns[i];
        if (row.cells[i])
            continue;
        if (c.isAutoNumber() && c.type == JetType::Long) {
            auto def = d->definition();
            if (!def)
                return fail(def.error());
            // The counter comes from the definition in the transaction, not from the cached
            // layout, so two inserts in a row get different numbers: a stored 41 gives 42 and then
            // 43. A failed insert restores the savepoint and with it the counter.
            const quint32 next = u32(*def, kAutoNumberAt) + 1;
            if (auto st = d->patchDefinition(kAutoNumberAt, next); !st)
                return fail(st.error());
            row.cells[i] = le32(next);
        } else if ((c.flags & 0x40) && c.type == JetType::Guid) {
            // A new GUID passes through cellFor as text, so it gets the same stored form as one
            // set by a caller.
            auto cell = cellFor(c, Variant(QUuid::createUuid().toString(QUuid::WithBraces)));
            if (!cell)
                return fail(cell.error());
            row.cells[i] = *cell;
        }
    }
    // There is no old row, so this only writes values and releases none.
    if (auto st = d->settleLongValues(row, nullptr); !st)
        return fail(st.error());
    const QByteArray bytes = encodeRow(d->layout, row, d->layout.maxColumns, d->layout.varColumns);
    if (bytes.size() > kMaxRowSize)
        return fail(makeError(ErrorNumber::InvalidProcedureCall,
                              QCoreApplication::translate("orv::AccessStore", "The row of table '%1' would be %2 bytes long; a row holds at most %3.")
                                  .arg(d->name).arg(bytes.size()).arg(kMaxRowSize)));
    auto at = d->place(bytes, 0, d->layout.ownedPages, d->layout.freePages, d->layout.definitionPage,
                       QCoreApplication::translate("orv::AccessStore", "table '%1'").arg(d->name));
    if (!at)
        return fail(at.error());
    // Comes after placing the row, because index entries contain its page and row number, which
    // are not known sooner.
    if (auto st = d->reindex(*at, nullptr, &row); !st)
        return fail(st.error());
    if (auto st = d->changeRowCount(+1); !st)
        return fail(st.error());
    return *at;
}

// Compares the indexes with the rows without changing anything. The rows are decoded once and
// kept, then each index is tested both ways: a row's expected entry must be stored, and there must
// be no entries beyond those. It holds the whole table's rows in memory, though long values on
// other pages only as fields.
Status TableStore::checkIndexes()
{
    std::vector<std::pair<RowId, Row>> rows;
    auto st = forEachRow(d->tx, d->layout, d->name, [&](const RowPlace &p, const QByteArray &bytes) {
        auto row = decodeRow(d->layout, bytes, d->name);
        if (!row)
            return Status(row.error());
        rows.emplace_back(p.header, std::move(*row));
        return Status();
    });
    if (!st)
        return st;
    for (const RealIndexLayout &index : d->layout.indexes) {
        auto entries = readIndex(d->tx, d->layout, index, d->name);
        if (!entries)
            return entries.error();
        std::set<QByteArray> stored;
        for (const IndexEntry &e : *entries)
            stored.insert(e.stored());
        bool complete = true;
        size_t made = 0;
        for (const auto &[id, row] : rows) {
            // The same condition as in reindex; the two must agree, or rows rightly left out would
            // be reported as lacking an entry.
            if (index.ignoresNulls() && d->allNull(index, row))
                continue;
            auto key = encodeKey(d->layout, index, row);
            if (!key) {
                // A key that this program cannot build proves nothing about the index. The row is
                // passed over, and the count test below is dropped for this index.
                if (key.error().number != ErrorNumber::NotSupported)
                    return key.error();
                complete = false;
                continue;
            }
            ++made;
            if (!stored.count(IndexEntry{*key, id.page, id.row}.stored()))
                return damaged(QCoreApplication::translate("orv::AccessStore", "An index of table '%1' lacks the entry of the row on page %2, row %3.")
                                   .arg(d->name).arg(id.page).arg(id.row));
        }
        // The expected entries were all found, and they differ from one another by their row's
        // place, so equal counts mean the index holds nothing else. With 10 rows of which 2 are
        // all Null in an index that ignores nulls, 8 entries are expected.
        if (complete && made != stored.size())
            return damaged(QCoreApplication::translate("orv::AccessStore", "An index of table '%1' holds %2 entries for %3 rows.")
                               .arg(d->name).arg(stored.size()).arg(made));
    }
    return {};
}

// Replaces the table's definition with the given page images, reusing the present chain, and then
// reads it back. The images need not carry next-page links, as these are set here. The cached
// layout changes only when the new definition reads without error. Rows and indexes are not
// converted, so they must suit the new definition.
Status TableStore::writeDefinition(const std::vector<QByteArray> &pages)
{
    WriteTransaction &tx = d->tx;
    const auto savepoint = tx.savepoint();
    auto fail = [&](const Error &e) {
        tx.restore(savepoint);
        return Status(e);
    };
    if (pages.empty())
        return fail(makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::AccessStore", "A table definition needs a page.")));
    for (const QByteArray &p : pages)
        if (p.size() != tx.pageSize() || u8(p, 0) != kTypeDefinition)
            return fail(makeError(ErrorNumber::InvalidProcedureCall,
                                  QCoreApplication::translate("orv::AccessStore", "The new definition of table '%1' is not made of definition pages.").arg(d->name)));
    // Starting from the present chain keeps the first page's number, by which the data and index
    // pages name their owner. Going from 2 pages to 3 allocates one more.
    std::vector<quint32> numbers = d->layout.chain;
    while (numbers.size() < pages.size()) {
        auto n = tx.allocatePage();
        if (!n)
            return fail(n.error());
        numbers.push_back(*n);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        QByteArray image = pages[i];
        // Links each page to the next one and ends with 0. Links left over in the images would
        // lead readers astray, since page numbers are settled only here.
        put32(image, 4, i + 1 < pages.size() ? numbers[i + 1] : 0);
        if (auto st = tx.writePage(numbers[i], image); !st)
            return fail(st.error());
    }
    // A shorter definition leaves pages at the end of the old chain, which nothing links to any
    // more.
    for (size_t i = pages.size(); i < numbers.size(); ++i)
        if (numbers[i] < tx.pageCount())
            if (auto st = tx.freePage(numbers[i]); !st)
                return fail(st.error());
    // Reading through the transaction sees the pages just written. A definition that does not
    // parse is rolled back, and the old layout stays in use.
    auto layout = readTableLayout(tx, d->layout.definitionPage, d->name);
    if (!layout)
        return fail(layout.error());
    d->layout = std::move(*layout);
    return {};
}

// Frees what the table occupies: data pages, long-value pages, index pages, usage maps and the
// definition. Pages are first gathered in a set and freed only at the end, because maps must still
// be readable on the way and a page listed twice must be freed once. The cached layout is not
// cleared, so the store must not be used afterwards.
Status TableStore::release()
{
    WriteTransaction &tx = d->tx;
    const auto savepoint = tx.savepoint();
    auto fail = [&](const Error &e) {
        tx.restore(savepoint);
        return Status(e);
    };
    const TableLayout &t = d->layout;
    std::set<quint32> pages;
    std::set<std::pair<quint32, quint8>> mapRows;
    auto collect = [&](MapRef ref, const QString &what, const std::function<bool(const QByteArray &)> &mine) -> Status {
        if (!ref.isValid())
            return {};
        // Several parts of the table may name the same map. It is read once, and mapRows also
        // keeps the list of map rows to be flagged later.
        if (!mapRows.insert({ref.page, ref.row}).second)
            return {};
        auto map = UsageMap::read(tx, ref, what);
        if (!map)
            return map.error();
        for (quint32 p : map->pages()) {
            if (p >= tx.pageCount())
                continue;
            auto page = tx.page(p);
            if (!page)
                return page.error();
            // A map entry alone is not enough: the page itself must name the right type and owner,
            // so that a wrong entry does not free a page of something else.
            if (mine(*page))
                pages.insert(p);
        }
        return {};
    };
    auto ownedBy = [&](quint8 type, quint32 owner) {
        return [type, owner](const QByteArray &page) {
            return u8(page, 0) == type && u32(page, 4) == owner;
        };
    };
    auto indexPage = [&](const QByteArray &page) {
        return (u8(page, 0) == 0x03 || u8(page, 0) == 0x04) && u32(page, 4) == t.definitionPage;
    };
    auto nothing = [](const QByteArray &) { return false; };
    if (auto st = collect(t.ownedPages, d->mapName(d->name), ownedBy(datapage::kType, t.definitionPage)); !st)
        return fail(st.error());
    // The free map is collected with a test that takes no page. Its pages are judged through the
    // owned map; the call is there to register the map's own row.
    if (auto st = collect(t.freePages, d->mapName(d->name), nothing); !st)
        return fail(st.error());
    for (const ColumnLayout &c : t.columns) {
        if (auto st = collect(c.ownedPages, d->mapName(c.name), ownedBy(datapage::kType, datapage::kLongValueOwner)); !st)
            return fail(st.error());
        if (auto st = collect(c.freePages, d->mapName(c.name), nothing); !st)
            return fail(st.error());
    }
    for (const RealIndexLayout &index : t.indexes)
        if (auto st = collect(index.ownedPages, d->mapName(d->name), indexPage); !st)
            return fail(st.error());
    // The usage maps themselves: their map pages, and their rows.
    for (const auto &[page, row] : mapRows) {
        auto map = UsageMap::read(tx, MapRef{page, row}, d->mapName(d->name));
        if (!map)
            return fail(map.error());
        for (quint32 p : map->mapPages())
            if (p < tx.pageCount())
                pages.insert(p);
        auto image = tx.page(page);
        if (!image)
            return fail(image.error());
        // The owner is read from the page itself, since a map's row need not lie on a page of this
        // table; dataPage still checks its type and row table. Only the row is flagged: this step
        // does not free the page, which can hold other rows.
        if (auto st = d->flagRow(RowId{page, row}, datapage::kDeleted | datapage::kOverflow, u32(*image, 4)); !st)
            return fail(st.error());
    }
    for (quint32 p : t.chain)
        pages.insert(p);
    // Nothing is read from these pages after this point, and an error part way brings them all
    // back through the savepoint.
    for (quint32 p : pages)
        if (auto st = tx.freePage(p); !st)
            return fail(st.error());
    return {};
}

} // namespace orv::mdb::store
