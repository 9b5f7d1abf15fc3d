/*
 * Turns the raw pages of a table definition into a TableLayout, checking that a section lies
 * inside the joined bytes before reading it. readTableLayout has readDefinitionBytes follow the
 * page chain and join it, then walks the result with one running position: header, per-index
 * counts, columns, column names, real indexes, logical indexes, their names, long-value maps. A
 * section starts where the one before it ended, so the order of the loops is the format, and a
 * wrong step in one shifts all that follow. The two column lookups serve callers that hold a
 * column's number or its name.
 */
#include "tablelayout.h"

#include "bytes.h"

#include <QCoreApplication>

#include <set>

namespace orv::mdb::store {

namespace {

// Jet 4 / ACE table definitions.
constexpr int kTypeDefinition = 0x02;
// Counted from the start of each page in the chain, whereas the offsets below count from the start
// of the joined definition.
constexpr int kNextPageAt = 4;
constexpr int kMaxColsAt = 41;
constexpr int kVarColsAt = 43;
constexpr int kNumColsAt = 45;
constexpr int kNumIndexesAt = 47;
constexpr int kNumRealAt = 51;
constexpr int kOwnedAt = 55;
constexpr int kFreeAt = 59;
constexpr int kRealCountsAt = 63;
constexpr int kRealCountSize = 12;
constexpr int kColumnSize = 25;
constexpr int kRealIndexSize = 52;
constexpr int kLogicalSize = 28;
constexpr quint16 kNoColumn = 0xffff;

} // namespace

bool ColumnLayout::isLongValue() const
{
    return type == JetType::Memo || type == JetType::Ole;
}

// Searches by the stored number, which need not be the position in columns. The pointer goes into
// that vector, so it is good only until the vector changes; null when no column has the number.
const ColumnLayout *TableLayout::columnNumbered(int number) const
{
    for (const ColumnLayout &c : columns)
        if (c.number == number)
            return &c;
    return nullptr;
}

// Gives the position in columns, which is also the index of the column's cell in a Row. Of two
// equal names the first one wins.
int TableLayout::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return int(i);
    return -1;
}

Result<QByteArray> readDefinitionBytes(PageSource &pages, quint32 page, const QString &tableName,
                                       std::vector<quint32> *chain)
{
    QByteArray joined;
    std::set<quint32> seen;
    quint32 pg = page;
    while (pg != 0) {
        // A page met twice would keep the loop running forever, so a repeated number counts as
        // damage just like one past the end of the file.
        if (pg >= pages.pageCount() || !seen.insert(pg).second)
            return damaged(QCoreApplication::translate("orv::AccessStore", "The definition of table '%1' is damaged: it refers to page %2, which the "
                                          "file does not have.").arg(tableName).arg(pg));
        auto bytes = pages.page(pg);
        if (!bytes)
            return bytes.error();
        if (u8(*bytes, 0) != kTypeDefinition)
            return damaged(QCoreApplication::translate("orv::AccessStore", "The definition of table '%1' is damaged: page %2 is not part of a table "
                                          "definition.").arg(tableName).arg(pg));
        if (chain)
            chain->push_back(pg);
        // The first page keeps its 8-byte header, so its offsets are unchanged by the joining.
        // With 4096-byte pages, byte 8 of the second page becomes joined byte 4096.
        if (joined.isEmpty())
            joined = *bytes;
        else
            joined.append(bytes->mid(8));
        pg = u32(*bytes, kNextPageAt);
    }
    return joined;
}

Result<TableLayout> readTableLayout(PageSource &pages, quint32 page, const QString &tableName)
{
    TableLayout t;
    t.definitionPage = page;
    auto joined = readDefinitionBytes(pages, page, tableName, &t.chain);
    if (!joined)
        return joined.error();
    const QByteArray &b = *joined;
    const ByteReader r(b);
    auto broken = [&](const QString &what) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "The definition of table '%1' is damaged: %2.").arg(tableName, what));
    };
    // This also catches a start page of 0, for which the chain loop does not run and the joined
    // bytes are empty.
    if (!r.has(0, kRealCountsAt))
        return broken(QCoreApplication::translate("orv::AccessStore", "it is cut off"));
    t.rowCount = r.u32(TableLayout::kRowCountAt);
    t.maxColumns = r.u16(kMaxColsAt);
    t.varColumns = r.u16(kVarColsAt);
    const int numCols = r.u16(kNumColsAt);
    const quint32 numLogical = r.u32(kNumIndexesAt);
    const quint32 numReal = r.u32(kNumRealAt);
    // The counts size the vectors below, so they are capped first; a garbage count must not ask
    // for a huge allocation.
    if (numCols > 4096 || numLogical > 4096 || numReal > 4096)
        return broken(QCoreApplication::translate("orv::AccessStore", "it claims %1 columns and %2 indexes").arg(numCols).arg(numLogical));
    t.ownedPages = MapRef::fromStored(r.u32(kOwnedAt));
    t.freePages = MapRef::fromStored(r.u32(kFreeAt));

    // With 3 real indexes the columns start at 63 + 3 * 12 = 99.
    qsizetype pos = kRealCountsAt + qsizetype(numReal) * kRealCountSize;
    t.columns.resize(size_t(numCols));
    for (ColumnLayout &c : t.columns) {
        if (!r.has(pos, kColumnSize))
            return broken(QCoreApplication::translate("orv::AccessStore", "its column list is cut off"));
        c.type = r.u8(pos);
        c.number = r.u16(pos + 5);
        c.varIndex = r.u16(pos + 7);
        // Bytes 11 and 12 are read twice, here as a sort order and below as precision and scale.
        // The column's type decides which reading means something.
        c.sortOrder = r.u16(pos + 11);
        c.precision = r.u8(pos + 11);
        c.scale = r.u8(pos + 12);
        c.sortVersion = r.u8(pos + 14);
        c.flags = r.u8(pos + 15);
        c.extFlags = r.u8(pos + 16);
        c.fixedOffset = r.u16(pos + 21);
        c.length = r.u16(pos + 23);
        pos += kColumnSize;
    }
    for (ColumnLayout &c : t.columns) {
        if (!r.has(pos, 2) || !r.has(pos + 2, r.u16(pos)))
            return broken(QCoreApplication::translate("orv::AccessStore", "its column names are cut off"));
        const int len = r.u16(pos);
        c.name = decodeText(r.bytes(pos + 2, len), false, 0);
        pos += 2 + len;
    }
    t.indexes.resize(numReal);
    for (quint32 i = 0; i < numReal; ++i) {
        RealIndexLayout &x = t.indexes[i];
        if (!r.has(pos, kRealIndexSize))
            return broken(QCoreApplication::translate("orv::AccessStore", "its index list is cut off"));
        x.number = int(i);
        // Ten slots of three bytes, a column number and a flag byte. Unused slots are skipped, so
        // keys holds only the columns in use, in key order.
        for (int k = 0; k < 10; ++k) {
            const qsizetype at = pos + 4 + 3 * k;
            const quint16 col = r.u16(at);
            if (col == kNoColumn)
                continue;
            if (!t.columnNumbered(col))
                return broken(QCoreApplication::translate("orv::AccessStore", "an index refers to column number %1, which the table does not have")
                                  .arg(col));
            x.keys.push_back(IndexKeyColumn{col, (r.u8(at + 2) & 0x01) != 0});
        }
        x.ownedPages = MapRef::fromStored(r.u32(pos + 34));
        x.rootPage = r.u32(pos + 38);
        x.flags = r.u8(pos + 46);
        // For index 2 this is 63 + 2 * 12 + 4 = 91: a place in the counts ahead of the columns,
        // not in this record.
        x.uniqueCountAt = int(kRealCountsAt + i * kRealCountSize + 4);
        pos += kRealIndexSize;
    }
    // The names follow only after the last record, so the real index numbers wait here until the
    // next loop pairs the two by position.
    std::vector<int> logicalReal(numLogical);
    for (quint32 i = 0; i < numLogical; ++i) {
        if (!r.has(pos, kLogicalSize))
            return broken(QCoreApplication::translate("orv::AccessStore", "its index list is cut off"));
        logicalReal[i] = int(r.u32(pos + 8));
        pos += kLogicalSize;
    }
    for (quint32 i = 0; i < numLogical; ++i) {
        if (!r.has(pos, 2) || !r.has(pos + 2, r.u16(pos)))
            return broken(QCoreApplication::translate("orv::AccessStore", "its index names are cut off"));
        const int len = r.u16(pos);
        t.logicalIndexes.emplace_back(decodeText(r.bytes(pos + 2, len), false, 0), logicalReal[i]);
        pos += 2 + len;
    }
    // The usage maps of the long-value columns, to 0xffff.
    for (;;) {
        if (!r.has(pos, 2))
            return broken(QCoreApplication::translate("orv::AccessStore", "its list of long-value pages is cut off"));
        const quint16 col = r.u16(pos);
        if (col == kNoColumn)
            break;
        if (!r.has(pos, 10))
            return broken(QCoreApplication::translate("orv::AccessStore", "its list of long-value pages is cut off"));
        // An entry whose number matches no column is passed over, but its 10 bytes are still
        // stepped across.
        for (ColumnLayout &c : t.columns) {
            if (c.number == col) {
                c.ownedPages = MapRef::fromStored(r.u32(pos + 2));
                c.freePages = MapRef::fromStored(r.u32(pos + 6));
            }
        }
        pos += 10;
    }
    return t;
}

} // namespace orv::mdb::store
