#pragma once
// A Jet 4 or ACE table definition as the file stores it, every byte kept, so
// that it can be changed and written back (mdbformat.h reads the same bytes
// for display only).
//
// The definition is one byte string laid over a chain of pages: the first page
// whole, each further page after its own 8-byte header. In it: the header (page
// header, total length, row count, autonumber, the counts, the table's usage
// maps), one 12-byte entry per real index (its unique-key count among unknown
// bytes), the 25-byte column descriptors, the column names, the 52-byte real
// index blocks (key columns, usage map, root page, flags), the 28-byte logical
// index blocks (number, real index, the relationship it serves), their names,
// and the usage maps of the long-value columns, ended by FF FF. Access leaves
// unused bytes of all of these uninitialised; they are kept as they are.
//
// Column numbers have gaps once a column was deleted: rows keep the bytes of
// deleted columns, so the maximum column count and the count of variable
// columns in the header are never lowered, nor are the remaining columns'
// offsets into the rows changed.

#include "error.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orv::mdb {

struct StoredColumn {
    QByteArray descriptor; // 25 bytes
    QString name;

    int type() const;          // JetType
    int number() const;        // referred to by indexes and usage maps
    int length() const;        // bytes (text: two per character)
    void setLength(int bytes);
    quint8 flags() const;      // 0x01 fixed length, 0x04 autonumber, 0x40 automatic GUID, 0x80 hyperlink
    bool isCalculated() const; // ACE 2010
    bool isLongValue() const;  // Memo and OLE: values in long-value pages
    quint32 complexId() const; // Complex columns: their row in MSysComplexColumns
};

struct StoredRealIndex {
    QByteArray countEntry; // 12 bytes, after the header
    QByteArray block;      // 52 bytes, after the column names

    struct Key {
        int column;      // StoredColumn::number()
        bool descending;
    };
    std::vector<Key> keys() const;
    bool usesColumn(int number) const;
    quint32 usageMap() const;  // row pointer: row number in the low byte, page above
    quint32 rootPage() const;
    quint8 flags() const;      // 0x01 unique, 0x02 ignore nulls, 0x08 required
};

struct StoredLogicalIndex {
    QByteArray block; // 28 bytes
    QString name;

    quint32 number() const;           // what other tables' relationship entries refer to
    void setNumber(quint32 n);
    quint32 realIndex() const;        // position in StoredTableDef::realIndexes
    void setRealIndex(quint32 r);
    int type() const;                 // 1 primary key, 2 relationship, 0 other
    bool isRelationship() const { return type() == 2; }
    // The referenced side of a relationship: an entry of the definition
    // that is no index of its own (DAO does not list it).
    bool isReferencedSide() const;
    quint32 relatedIndex() const;     // the other table's logical index number, or 0xffffffff
    void setRelatedIndex(quint32 n);
    quint32 relatedTablePage() const; // the other table's definition page
};

struct ColumnUsageMaps {
    quint16 column = 0; // StoredColumn::number() of a long-value column
    QByteArray maps;    // 8 bytes: its used-pages and free-pages usage map row pointers
};

struct StoredTableDef {
    QByteArray header; // the first 63 bytes: page header, length, counts, the table's usage maps
    std::vector<StoredRealIndex> realIndexes;
    std::vector<StoredColumn> columns; // in stored order
    std::vector<StoredLogicalIndex> logicalIndexes;
    std::vector<ColumnUsageMaps> columnMaps;
    QByteArray tail; // bytes the stored length counts after the end mark; none were ever seen

    quint32 rowCount() const;
    quint32 usedPagesMap() const; // usage map row pointers of the table's data pages
    quint32 freePagesMap() const;
    int maxColumns() const;

    StoredColumn *column(const QString &name);
    const StoredColumn *column(const QString &name) const;
    StoredLogicalIndex *logicalIndex(const QString &name);
    const StoredLogicalIndex *logicalIndex(const QString &name) const;

    // The logical indexes whose keys include the column (listed ones and the
    // relationships' alike).
    std::vector<const StoredLogicalIndex *> indexesUsing(int columnNumber) const;

    // The edits. Each fails, changing nothing, when the object is not there;
    // the caller has checked the new name and what refers to the object.
    Status renameColumn(const QString &from, const QString &to);
    // Access keeps the logical indexes sorted by name: where they are, the
    // renamed one moves to its place.
    Status renameIndex(const QString &from, const QString &to);
    // The column goes from the definition (with its long-value usage maps);
    // its bytes stay in the rows. Returns what it was.
    Result<StoredColumn> removeColumn(const QString &name);

    struct RemovedIndex {
        quint32 number = 0;          // logical numbers above it moved down by one
        int realIndex = -1;          // the real index removed with it, or -1 when others share it
        StoredRealIndex real;        // its bytes (usage map, root page), when removed
    };
    // The logical index goes, and its real index when no other logical index
    // uses it; the numbers after them move down (libmdb pairs real index i
    // with the logical index numbered i). Relationship entries of other
    // tables that point past the removed number must be moved down by the
    // caller (shiftRelatedIndexes).
    Result<RemovedIndex> removeIndex(const QString &name);
    // After another table lost logical index `removed`: entries relating to
    // that table (its definition page) that point past it move down by one.
    // Returns whether anything changed.
    bool shiftRelatedIndexes(quint32 tablePage, quint32 removed);
};

// Decodes a whole definition (its pages joined as File::tableDef joins them);
// fails with NotADatabase, naming the table and what is wrong, when the bytes
// contradict themselves (counts beyond the bytes, a length that is not where
// the end is, a name cut off).
Result<StoredTableDef> decodeTableDef(QByteArrayView joined, const QString &tableName);
// The definition's bytes, counts and total length set from what it holds.
QByteArray encodeTableDef(const StoredTableDef &def);

// Pages a definition of that many bytes takes.
int tableDefPageCount(qsizetype bytes, int pageSize);
// The page images of an encoded definition on its chain of pages (as many
// as tableDefPageCount says): links and free space set, bytes after the
// definition zero.
std::vector<QByteArray> layoutTableDef(QByteArrayView encoded, const std::vector<quint32> &pages, int pageSize);

} // namespace orv::mdb
