#pragma once
// Where a Jet 4 / ACE table keeps its rows, long values and index keys: the
// physical side of a table definition (what the writer needs to find and
// change rows), read from the definition's pages. The logical side (names,
// properties) is mdbformat.h's parseTableDef.
//
// Offsets are those of the joined definition: the first page whole, each
// further page of its chain without its 8-byte header (as mdbformat.h joins
// them), so a field at offset n of the joined bytes lives on page
// chain[(n - 8) / (pageSize - 8)] when n >= pageSize.

#include "pagesource.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orv::mdb::store {

// A usage map's place: a row of a data page (the definition stores it as
// row number in the low byte, page number above).
struct MapRef {
    quint32 page = 0;
    quint8 row = 0;
    static MapRef fromStored(quint32 v) { return MapRef{v >> 8, quint8(v & 0xff)}; }
    bool isValid() const { return page != 0; }
};

struct ColumnLayout {
    QString name;
    int type = 0;          // JetType
    int number = 0;        // referred to by indexes and the null mask
    int varIndex = 0;      // variable columns: its entry in a row's offset table
    int fixedOffset = 0;   // fixed columns: from the start of the fixed data
    int length = 0;        // bytes (0 for long values)
    quint8 flags = 0;      // 0x01 fixed, 0x04 autonumber, 0x40 GUID autonumber
    quint8 extFlags = 0;   // 0x01 compressed text
    int precision = 0;     // Numeric
    int scale = 0;
    quint16 sortOrder = 0; // text: 1033 for General
    quint8 sortVersion = 0;// text: 0 General legacy (Jet 4, ACE 12), 1 General (ACE 14 and later)
    MapRef ownedPages;     // long value columns: their pages, and those with room
    MapRef freePages;

    bool isFixed() const { return flags & 0x01; }
    bool isAutoNumber() const { return flags & 0x04; }
    bool isLongValue() const;
    bool isCompressedText() const { return extFlags & 0x01; }
};

struct IndexKeyColumn {
    int column = 0;        // ColumnLayout::number
    bool ascending = true;
};

// The b-tree of keys ("real index"); logical indexes (names, primary key,
// relationships) share them.
struct RealIndexLayout {
    int number = 0;
    std::vector<IndexKeyColumn> keys;
    MapRef ownedPages;     // its index pages
    quint32 rootPage = 0;
    quint8 flags = 0;      // 0x01 unique, 0x02 ignore nulls, 0x08 required
    int uniqueCountAt = 0; // offset of its count of distinct keys in the definition

    bool unique() const { return flags & 0x01; }
    bool ignoresNulls() const { return flags & 0x02; }
};

struct TableLayout {
    quint32 definitionPage = 0;
    std::vector<quint32> chain;   // the definition's pages, the first one first
    quint32 rowCount = 0;
    int maxColumns = 0;           // columns a row holds (deleted ones included)
    int varColumns = 0;           // entries of a row's offset table
    MapRef ownedPages;            // data pages of the table
    MapRef freePages;             // those of them with room
    std::vector<ColumnLayout> columns; // in stored order
    std::vector<RealIndexLayout> indexes;
    std::vector<std::pair<QString, int>> logicalIndexes; // name, its real index

    static constexpr int kRowCountAt = 16;

    const ColumnLayout *columnNumbered(int number) const;
    int columnIndex(const QString &name) const; // -1 when none; exact name
};

// Reads the definition starting at `page` (following its chain) and checks
// it: every page of the chain is a definition page, every offset and count
// stays inside it. Fails with NotADatabase for a damaged definition.
Result<TableLayout> readTableLayout(PageSource &pages, quint32 page, const QString &tableName);
// The joined bytes of the definition at `page` (first page whole, the others
// without their headers) and the pages they came from.
Result<QByteArray> readDefinitionBytes(PageSource &pages, quint32 page, const QString &tableName,
                                       std::vector<quint32> *chain = nullptr);

} // namespace orv::mdb::store
