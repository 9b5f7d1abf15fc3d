#pragma once
// The stored properties of an object (the LvProp blob of its MSysObjects row)
// as the file holds them, to be changed and written back; mdbprops.h reads
// the same bytes for display.
//
// A Jet 4/ACE blob is "MR2\0", then chunks of [uint32 length][uint16 kind]
// [data]: kind 0x80 the list of property names (uint16 byte length, UTF-16LE
// text), then one block per owner: kind 0 the object itself, kind 1 (or 2) a
// column, named by the column's name. A block's data: [uint32 header length]
// [uint16 name length][name], then entries [uint16 length][uint8 DDL flag]
// [uint8 value type][uint16 index into the names][uint16 value length][value].
// The list keeps names no entry uses any more (Access leaves them); a new
// property's name is appended, and the entries of the others keep their
// indexes. Chunks of other kinds are kept as they are.

#include "error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace orv::mdb {

struct BlobEntry {
    QString name;
    quint8 ddl = 0;   // set by a data-definition statement (Access's designer sets it on its own)
    quint8 type = 0;  // JetType of the value
    QByteArray value; // raw
    int nameIndex = -1; // where the list holds the name (a list may hold one twice); -1 for a new entry
};

struct BlobBlock {
    quint16 kind = 0; // 0 the object, 1 or 2 a column
    QString name;     // the column's name; empty for the object
    QByteArray headerExtra; // bytes the block's header length counts after the name; none were ever seen
    std::vector<BlobEntry> entries;

    BlobEntry *entry(const QString &property);
    const BlobEntry *entry(const QString &property) const;
};

// One "MR2\0" segment: its chunks in order, one of them the list of names.
struct BlobSegment {
    QStringList names;
    struct Names {}; // where the list of names stands among the chunks
    struct Raw {
        QByteArray bytes; // a whole chunk of a kind that holds no properties
    };
    std::vector<std::variant<Names, BlobBlock, Raw>> chunks;
};

struct PropertyBlob {
    std::vector<BlobSegment> segments;

    bool isEmpty() const { return segments.empty(); }
    BlobBlock *block(const QString &owner);
    const BlobBlock *block(const QString &owner) const;

    // Sets a property of an owner (empty: the object itself), adding the
    // entry, the block and the name as needed. A new block goes after the
    // others, a new entry at the end of its block. Fails, changing nothing,
    // for a value longer than an entry can hold (65,527 bytes).
    Status set(const QString &owner, const QString &property, quint8 type, quint8 ddl, const QByteArray &value);
    // Removes the entry; a block left empty goes too. False when there was none.
    bool remove(const QString &owner, const QString &property);
    // The block of a renamed column follows it. False when it had none.
    bool renameOwner(const QString &from, const QString &to);
    // The block of a deleted column goes. False when it had none.
    bool removeOwner(const QString &owner);
};

// Fails with NotADatabase, saying what is wrong, when the blob is damaged, is
// a Jet 3 one ("KKD\0", never written), or holds a segment with two lists of
// names (never seen; not written either). An empty blob gives an
// empty PropertyBlob.
Result<PropertyBlob> decodePropertyBlob(QByteArrayView blob);
// The blob's bytes; a blob without segments is empty, as a row holds no blob.
QByteArray encodePropertyBlob(const PropertyBlob &blob);

} // namespace orv::mdb
