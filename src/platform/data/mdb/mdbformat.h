#pragma once
// What the Jet 3, Jet 4 and ACE file formats store, read from raw bytes without
// libmdb: the header page (version, code page, password, encryption), table
// definitions (columns and indexes) and the two text encodings. Every reader
// here checks every length and offset against the bytes it was given, so a
// damaged file gives an Error, never a read outside the buffer.

#include "error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace orv::mdb {

// Version byte of the header: 0 Jet 3, 1 Jet 4, 2 ACE 12 (2007), 3 ACE 14 (2010),
// 4 ACE 15 (2013), 5 ACE 16, 6 ACE 17.
struct Header {
    int version = 0;
    int pageSize = 0;      // 2048 for Jet 3, 4096 otherwise
    quint16 codePage = 0;  // of text stored in 8 bits (Jet 3)
    quint16 sortOrder = 0; // the collating order the file was made with
    quint32 dbKey = 0;     // non-zero: the pages are encoded
    bool hasPassword = false;
    qint64 fileSize = 0;

    bool isJet3() const { return version == 0; }
};

// Reads and checks page 0. Fails with NotADatabase when the file is no Jet or
// ACE file, is shorter than its first pages or not a whole number of pages
// (truncated), is encrypted, or carries a database password.
Result<Header> readHeader(const QString &fileName);
// The same checks over bytes already read (the first page, and the file's size).
Result<Header> parseHeader(QByteArrayView firstPage, qint64 fileSize, const QString &fileName);

// Text of a column or property value: Jet 3 in the file's code page, Jet 4 and
// ACE in UTF-16LE, optionally in the "compressed" form (FF FE, then runs of
// one-byte characters, a zero byte switching between the two forms).
QString decodeText(QByteArrayView bytes, bool jet3, quint16 codePage);

// Bytes a stored value of a fixed-size type takes (Boolean: 1, as a
// calculated column stores it; Numeric: 17); 0 for the types of any length.
int fixedSizeOf(int jetType);

// A Decimal as exact text: the unsigned mantissa with `scale` digits after the
// point, without trailing zeros after it ("50.325", "-0.0123", "100"); never
// through a double, so all 28 digits stay.
QString decimalText(unsigned __int128 mantissa, int scale, bool negative);

// A GUID as text, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", from its 16 stored bytes.
QString guidText(const unsigned char *bytes);

// Raw column types of the format (the numbering libmdb uses too). ObjectData
// (0x11) is the type of MSysAccessObjects.Data in Jet 4 and ACE files: raw
// bytes of a fixed length (3,992), where Jet 3 files give the same column the
// type Binary; libmdb and mdb-reader do not read it.
namespace JetType {
constexpr int Boolean = 0x01, Byte = 0x02, Integer = 0x03, Long = 0x04, Money = 0x05,
              Float = 0x06, Double = 0x07, DateTime = 0x08, Binary = 0x09, Text = 0x0a,
              Ole = 0x0b, Memo = 0x0c, Guid = 0x0f, Numeric = 0x10, ObjectData = 0x11,
              Complex = 0x12, BigInt = 0x13, ExtendedDate = 0x14;
}

struct ColumnDef {
    QString name;
    int type = 0;          // JetType
    int number = 0;        // the column's id, referred to by indexes; has gaps after deletes
    int size = 0;          // in bytes
    int precision = 0;     // Numeric only
    int scale = 0;         // Numeric only
    quint8 flags = 0;      // 0x01 fixed length, 0x04 autonumber, 0x40 automatic GUID, 0x80 hyperlink
    bool calculated = false; // ACE 2010 calculated field: the stored value is wrapped
    quint32 complexId = 0; // Complex only: its row in MSysComplexColumns (ComplexID)

    bool isFixed() const { return flags & 0x01; }
    bool isAutoNumber() const { return flags & 0x04; }
    bool isHyperlink() const { return flags & 0x80; }
};

struct IndexKey {
    int column = -1;       // column number (ColumnDef::number)
    bool descending = false;
};

// An index as the table definition stores it. A logical index names a real
// one (the b-tree with its keys and flags); foreign-key references are
// logical indexes of type 2 sharing the real index of the same keys.
struct IndexDef {
    QString name;
    int type = 0;          // 1 primary key, 2 foreign-key reference, 0 other
    int realIndex = -1;    // which real index holds the keys and flags
    std::vector<IndexKey> keys;
    quint8 flags = 0;      // 0x01 unique, 0x02 ignore nulls, 0x08 required
    bool foreignReference = false;
    // Set when the definition contradicts itself (a key column that does not
    // exist, a real index out of range): keys and flags are then not shown.
    QString inconsistency;
};

struct TableDef {
    quint32 rowCount = 0;  // as stored; may be stale after a crash
    quint32 lastAutoNumber = 0; // the last AutoNumber value given (its counter goes on from there)
    std::vector<ColumnDef> columns; // in column-number order
    std::vector<IndexDef> indexes;  // in stored order
};

// Parses a whole table definition (its pages already joined: the first page
// whole, each further page without its 8-byte header).
Result<TableDef> parseTableDef(QByteArrayView bytes, bool jet3, quint16 codePage, const QString &tableName);

// Little-endian reads that fail instead of overrunning.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}
    bool has(qsizetype pos, qsizetype len) const
    {
        return pos >= 0 && len >= 0 && pos <= m_bytes.size() && len <= m_bytes.size() - pos;
    }
    quint8 u8(qsizetype pos) const { return has(pos, 1) ? quint8(m_bytes[pos]) : 0; }
    quint16 u16(qsizetype pos) const { return quint16(u8(pos) | (u8(pos + 1) << 8)); }
    quint32 u32(qsizetype pos) const { return quint32(u16(pos)) | (quint32(u16(pos + 2)) << 16); }
    QByteArrayView bytes(qsizetype pos, qsizetype len) const
    {
        return has(pos, len) ? m_bytes.sliced(pos, len) : QByteArrayView();
    }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
};

Error damaged(const QString &what);

} // namespace orv::mdb
