/*
 * Reads the stored-property bytes of an object into blocks of typed raw values, and turns such a
 * value into a Variant or its type into a DAO type code. Parsing walks the chunks once, gathering
 * names and resolving the entries that index them, and fails at the first length or index that
 * does not fit. The values stay raw until storedValue() is asked for one, with the same jet3 and
 * code page as the parse, since text depends on both.
 */
#include "mdbprops.h"

#include "mdbformat.h"

#include "engine.h"

#include <QCoreApplication>

#include <cstring>

namespace orv::mdb {

namespace {

Error broken(const QString &what)
{
    return damaged(QCoreApplication::translate("orv::Access", "The stored properties are damaged: %1.").arg(what));
}

// Copies rather than casts, as the bytes need not be aligned for T. Bytes missing at the end stay
// zero; the callers check the size first. The bytes are taken in the host's order, so this relies
// on a little-endian host.
template<class T>
T readLe(const QByteArray &b)
{
    T v{};
    memcpy(&v, b.constData(), std::min<size_t>(sizeof(T), size_t(b.size())));
    return v;
}

} // namespace

// The blocks of all segments come back in one list, in file order; blocks of the same name are not
// joined. An empty blob gives an empty list, not an error.
Result<std::vector<PropertyBlock>> parsePropertyBlob(QByteArrayView blob, bool jet3, quint16 codePage)
{
    const ByteReader r(blob);
    std::vector<PropertyBlock> blocks;
    std::vector<QString> names;
    qsizetype pos = 0;
    // Either signature is accepted anywhere a chunk could start; how text is read depends on jet3,
    // not on the signature found.
    auto isMagic = [&](qsizetype at) {
        const QByteArrayView m = r.bytes(at, 4);
        return m == QByteArrayView("MR2\0", 4) || m == QByteArrayView("KKD\0", 4);
    };
    if (blob.isEmpty())
        return blocks;
    if (!isMagic(0))
        return broken(QCoreApplication::translate("orv::Access", "they do not start with a known signature"));

    while (pos < r.size()) {
        if (isMagic(pos)) {
            pos += 4;
            // Indexes count from the start of their own segment's list, so names of the segment
            // before must not stay.
            names.clear();
            continue;
        }
        if (!r.has(pos, 6))
            return broken(QCoreApplication::translate("orv::Access", "a chunk header is cut off"));
        const quint32 len = r.u32(pos);
        const quint16 kind = r.u16(pos + 4);
        // The length includes the six bytes of the header; a length of 0 would never move pos on.
        if (len < 6 || !r.has(pos, len))
            return broken(QCoreApplication::translate("orv::Access", "a chunk claims %1 bytes").arg(len));
        const qsizetype end = pos + len;
        qsizetype at = pos + 6;
        if (kind == 0x80) {
            while (at < end) {
                if (!r.has(at, 2) || at + 2 > end)
                    return broken(QCoreApplication::translate("orv::Access", "the list of names is cut off"));
                const quint16 n = r.u16(at);
                if (at + 2 + n > end)
                    return broken(QCoreApplication::translate("orv::Access", "a property name is cut off"));
                names.push_back(decodeText(r.bytes(at + 2, n), jet3, codePage));
                at += 2 + n;
            }
        } else if (kind <= 2) {
            // [uint32 header length][uint16 name length][name], then the entries.
            if (at + 6 > end)
                return broken(QCoreApplication::translate("orv::Access", "a block header is cut off"));
            const quint32 headerLen = r.u32(at);
            const quint16 nameLen = r.u16(at + 4);
            // The header length covers its own four bytes, the two of the name length and the
            // name, so it is at least 6 + nameLen.
            if (at + 6 + nameLen > end || headerLen < 6u + nameLen || at + qsizetype(headerLen) > end)
                return broken(QCoreApplication::translate("orv::Access", "a block name is cut off"));
            PropertyBlock block;
            block.name = decodeText(r.bytes(at + 6, nameLen), jet3, codePage);
            // Steps by the header length, not the name's, which passes over bytes that may follow
            // the name.
            at += headerLen;
            while (at < end) {
                // [uint16 entry length][uint8 ddl][uint8 type][uint16 name index][uint16 value length][value]
                if (at + 8 > end)
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' is cut off").arg(block.name));
                const quint16 entryLen = r.u16(at);
                const quint16 nameIndex = r.u16(at + 4);
                const quint16 valueLen = r.u16(at + 6);
                // An entry may be longer than its value needs: length 12 with a value of 2 bytes
                // passes, as 8 + 2 is not above 12, and the two bytes left are stepped over.
                if (entryLen < 8 || at + entryLen > end || 8 + valueLen > entryLen)
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' claims %2 bytes").arg(block.name, QString::number(entryLen)));
                // The list must come before the blocks that use it; until then names is empty and
                // any index fails.
                if (nameIndex >= names.size())
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' names property number %2 of %3")
                                      .arg(block.name, QString::number(nameIndex), QString::number(names.size())));
                StoredProperty p;
                p.ddl = r.u8(at + 2) != 0;
                p.jetType = r.u8(at + 3);
                p.name = names[nameIndex];
                p.value = r.bytes(at + 8, valueLen).toByteArray();
                block.properties.push_back(std::move(p));
                at += entryLen;
            }
            blocks.push_back(std::move(block));
        }
        // Other kinds are not properties; their length lets us step over them.
        pos = end;
    }
    return blocks;
}

// A number or date whose bytes are too few gives Null instead of a value made of part of them.
// Bytes beyond the size of the type are ignored.
Variant storedValue(const StoredProperty &p, bool jet3, quint16 codePage)
{
    const QByteArray &b = p.value;
    auto needs = [&](qsizetype n) { return b.size() >= n; };
    switch (p.jetType) {
    case JetType::Boolean:
        // An empty value is False, not Null, and any first byte other than zero is True.
        return Variant(needs(1) && b[0] != 0);
    case JetType::Byte:
        return needs(1) ? Variant::byte(quint8(b[0])) : Variant::null();
    case JetType::Integer:
        return needs(2) ? Variant::integer(readLe<qint16>(b)) : Variant::null();
    case JetType::Long:
        return needs(4) ? Variant::longInt(readLe<qint32>(b)) : Variant::null();
    case JetType::Money:
        // Currency is stored as a whole number of ten-thousandths: 1.25 is 12500.
        return needs(8) ? Variant::currencyScaled(readLe<qint64>(b)) : Variant::null();
    case JetType::Float:
        return needs(4) ? Variant::single(readLe<float>(b)) : Variant::null();
    case JetType::Double:
        return needs(8) ? Variant(readLe<double>(b)) : Variant::null();
    case JetType::DateTime:
        // A count of days whose fraction is the time of day, so .5 is noon.
        return needs(8) ? Variant::oleDate(readLe<double>(b)) : Variant::null();
    case JetType::Text:
    case JetType::Memo:
        return Variant(decodeText(QByteArrayView(b), jet3, codePage));
    case JetType::Guid:
        // With fewer than 16 bytes there is no GUID to format, and the raw bytes are handed back.
        if (needs(16))
            return Variant(guidText(reinterpret_cast<const unsigned char *>(b.constData())));
        return Variant::binary(b);
    default:
        // Types without a form of their own here keep their bytes, so the caller still sees what
        // was stored.
        return Variant::binary(b);
    }
}

// Not reversible: Binary and ObjectData give the same code, and an unknown type cannot be told
// from Text afterwards.
int daoTypeOfJet(int jetType)
{
    switch (jetType) {
    case JetType::Boolean: return DaoType::Boolean;
    case JetType::Byte: return DaoType::Byte;
    case JetType::Integer: return DaoType::Integer;
    case JetType::Long: return DaoType::Long;
    case JetType::Money: return DaoType::Currency;
    case JetType::Float: return DaoType::Single;
    case JetType::Double: return DaoType::Double;
    case JetType::DateTime: return DaoType::Date;
    case JetType::Binary: case JetType::ObjectData: return DaoType::Binary;
    case JetType::Text: return DaoType::Text;
    case JetType::Ole: return DaoType::LongBinary;
    case JetType::Memo: return DaoType::Memo;
    case JetType::Guid: return DaoType::Guid;
    case JetType::Numeric: return DaoType::Decimal;
    case JetType::BigInt: return DaoType::BigInt;
    default: return DaoType::Text;
    }
}

} // namespace orv::mdb
