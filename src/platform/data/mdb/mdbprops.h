#pragma once
// Stored properties: the LvProp blob of an MSysObjects row, parsed with a
// bounds check on every length (libmdb's own parser loses the types and
// reads uninitialised memory on damaged blobs).
//
// A blob is one or more segments, each "MR2\0" (Jet 4, ACE) or "KKD\0"
// (Jet 3) followed by chunks of [uint32 length][uint16 kind][data]. Kind 0x80
// lists the property names; kinds 0, 1 and 2 are blocks of values, each named
// after the column (or other part) it belongs to, or unnamed for the object
// itself.

#include "variant.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orv::mdb {

struct StoredProperty {
    QString name;
    int jetType = 0;    // of the value (JetType); the same property may be Text in one file, Memo in another
    bool ddl = false;   // set by a data-definition statement rather than the user interface
    QByteArray value;   // raw bytes
};

struct PropertyBlock {
    QString name;       // column name; empty for the object itself
    std::vector<StoredProperty> properties;
};

// Fails with NotADatabase, naming what is wrong, when the blob is damaged.
Result<std::vector<PropertyBlock>> parsePropertyBlob(QByteArrayView blob, bool jet3, quint16 codePage);

// The value as its stored type gives it: Boolean, numbers, Currency, Date, text, binary.
Variant storedValue(const StoredProperty &p, bool jet3, quint16 codePage);
// The DAO type code (engine.h DaoType) of a raw column or value type; Text when unknown.
int daoTypeOfJet(int jetType);

} // namespace orv::mdb
