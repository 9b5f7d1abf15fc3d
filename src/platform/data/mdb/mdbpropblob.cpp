/*
 * Turns the stored-property bytes into a tree of segments, chunks, blocks and entries, lets a
 * caller change that tree, and turns it back into bytes. Decoding resolves each entry's index to
 * its name but remembers the index, and keeps the chunks in their order along with the ones it
 * does not understand, so a blob decoded and encoded without a change comes out byte for byte the
 * same. The edits work on the tree alone; lengths and the indexes of new entries are worked out
 * when encoding. Decoding stops at the first length or index that does not fit.
 */
#include "mdbpropblob.h"

#include "mdbformat.h"

#include <QCoreApplication>

#include <algorithm>

namespace orv::mdb {

namespace {

// The length is given because the signature ends in a NUL, which a plain C string would lose.
const QByteArray kMagic("MR2\0", 4);
constexpr quint16 kNamesKind = 0x80;

Error broken(const QString &what)
{
    return damaged(QCoreApplication::translate("orv::Access", "The stored properties are damaged: %1.").arg(what));
}

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// Overwrites four bytes that must already be in out. The encoder uses it to fill in a chunk's
// length once the chunk is complete.
void set32(QByteArray &out, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xff);
}

// Names are plain UTF-16LE: read unit for unit, so each writes back as it was.
QString utf16Text(QByteArrayView b)
{
    // Half the byte count, so an odd last byte would be dropped; the decoder refuses odd lengths
    // before it calls this.
    QString s(b.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8)));
    return s;
}

// The reverse of utf16Text(): a surrogate pair is two units and so four bytes, and no byte order
// mark is added.
QByteArray utf16(const QString &s)
{
    QByteArray b;
    b.reserve(s.size() * 2);
    for (QChar c : s)
        b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return b;
}

} // namespace

// The first entry of exactly that name, upper and lower case told apart. The pointer leads into
// the vector and does not outlive a change to entries.
BlobEntry *BlobBlock::entry(const QString &property)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const BlobEntry &e) { return e.name == property; });
    return it == entries.end() ? nullptr : &*it;
}

const BlobEntry *BlobBlock::entry(const QString &property) const
{
    // The search changes nothing, so the const form can share it.
    return const_cast<BlobBlock *>(this)->entry(property);
}

// The first block of that name over all segments, in the order of the file. The pointer is lost as
// soon as the chunks of its segment or the segments themselves move.
BlobBlock *PropertyBlob::block(const QString &owner)
{
    for (BlobSegment &s : segments)
        for (auto &c : s.chunks)
            if (auto *b = std::get_if<BlobBlock>(&c); b && b->name == owner)
                return b;
    return nullptr;
}

const BlobBlock *PropertyBlob::block(const QString &owner) const
{
    return const_cast<PropertyBlob *>(this)->block(owner);
}

Status PropertyBlob::set(const QString &owner, const QString &property, quint8 type, quint8 ddl, const QByteArray &value)
{
    // An entry's own length is 16 bits and counts its eight header bytes as well, which leaves
    // 65535 - 8 = 65527 for the value. Checked first, so a refusal leaves the tree as it was.
    if (value.size() > 0xffff - 8)
        return makeError(ErrorNumber::EngineError,
                         QCoreApplication::translate("orv::Access", "The value of the property '%1' is too long to be stored (%2 bytes, at most %3).")
                             .arg(property).arg(value.size()).arg(0xffff - 8));
    // The owner's block (the first of its name, as block() finds it) and the
    // segment whose names its entries index; else the first segment.
    BlobSegment *segment = nullptr;
    BlobBlock *b = nullptr;
    for (BlobSegment &s : segments) {
        for (auto &c : s.chunks) {
            if (auto *found = std::get_if<BlobBlock>(&c); found && found->name == owner) {
                segment = &s;
                b = found;
                break;
            }
        }
        if (b)
            break;
    }
    if (b) {
        // An entry that is there keeps its place and its index; only flag, type and value change,
        // and the names are not touched.
        if (BlobEntry *e = b->entry(property)) {
            e->type = type;
            e->ddl = ddl;
            e->value = value;
            return {};
        }
    }
    // No block has this owner yet. An empty blob gets its first segment here, which the encoder
    // needs to write a signature at all.
    if (!segment) {
        if (segments.empty())
            segments.emplace_back();
        segment = &segments.front();
    }
    // Appended at the end, never inserted: every entry of the segment holds a position in this
    // list, and those positions must not shift.
    if (!segment->names.contains(property))
        segment->names.append(property);
    // The list of names must come before the block that will index it: a
    // segment without one gets one at its start, and one that stands after
    // the owner's block (never so in a blob Access wrote) moves there.
    auto &chunks = segment->chunks;
    const auto names = std::find_if(chunks.begin(), chunks.end(),
                                    [](const auto &c) { return std::holds_alternative<BlobSegment::Names>(c); });
    const auto own = std::find_if(chunks.begin(), chunks.end(), [&](const auto &c) {
        const auto *found = std::get_if<BlobBlock>(&c);
        return found && found->name == owner;
    });
    // The decoder looks an index up in the names read so far, so a block standing before the list
    // would not read back. Chunks of [block, names] become [names, block].
    if (names == chunks.end() || (own != chunks.end() && own < names)) {
        if (names != chunks.end())
            chunks.erase(names);
        chunks.insert(chunks.begin(), BlobSegment::Names{});
        b = nullptr; // the chunks moved: found again
        for (auto &c : chunks)
            if (auto *found = std::get_if<BlobBlock>(&c); found && found->name == owner && !b)
                b = found;
    }
    // Reached with no block when the owner had none, or none was found again after the move.
    if (!b) {
        BlobBlock nb;
        nb.kind = owner.isEmpty() ? 0 : 1;
        nb.name = owner;
        segment->chunks.emplace_back(std::move(nb));
        b = &std::get<BlobBlock>(segment->chunks.back());
    }
    // The members are in the order of BlobEntry, flag before type, the other way round from this
    // function's parameters. Index -1 makes the encoder find the name by its text.
    b->entries.push_back(BlobEntry{property, ddl, type, value, -1});
    return {};
}

// Looks only into the first block of the owner, as block() does. The property's name stays in the
// segment's list, since taking it out would shift the indexes of the other entries.
bool PropertyBlob::remove(const QString &owner, const QString &property)
{
    for (BlobSegment &s : segments) {
        for (auto it = s.chunks.begin(); it != s.chunks.end(); ++it) {
            auto *b = std::get_if<BlobBlock>(&*it);
            if (!b || b->name != owner)
                continue;
            const auto before = b->entries.size();
            // Takes every entry of that name, should the block hold it twice.
            std::erase_if(b->entries, [&](const BlobEntry &e) { return e.name == property; });
            if (b->entries.size() == before)
                return false;
            // Erasing ends the life of the iterator and of b, so nothing may use them before the
            // return.
            if (b->entries.empty())
                s.chunks.erase(it);
            return true;
        }
    }
    return false;
}

// The block keeps its place, kind and entries; its name length is worked out anew when encoding.
bool PropertyBlob::renameOwner(const QString &from, const QString &to)
{
    BlobBlock *b = block(from);
    if (!b)
        return false;
    b->name = to;
    return true;
}

// Names used only by the removed block stay in the list, as in remove().
bool PropertyBlob::removeOwner(const QString &owner)
{
    for (BlobSegment &s : segments) {
        for (auto it = s.chunks.begin(); it != s.chunks.end(); ++it) {
            auto *b = std::get_if<BlobBlock>(&*it);
            if (b && b->name == owner) {
                s.chunks.erase(it);
                return true;
            }
        }
    }
    return false;
}

Result<PropertyBlob> decodePropertyBlob(QByteArrayView blob)
{
    PropertyBlob out;
    if (blob.isEmpty())
        return out;
    const ByteReader r(blob);
    if (r.bytes(0, 4) == QByteArrayView("KKD\0", 4))
        return broken(QCoreApplication::translate("orv::Access", "they are of the Access 97 kind, which is not written"));
    if (r.bytes(0, 4) != QByteArrayView(kMagic))
        return broken(QCoreApplication::translate("orv::Access", "they do not start with a known signature"));
    // The signature was checked above, so the first pass through the loop sets segment before any
    // chunk uses it.
    qsizetype pos = 0;
    BlobSegment *segment = nullptr;
    bool hasNames = false;
    while (pos < r.size()) {
        if (r.bytes(pos, 4) == QByteArrayView(kMagic)) {
            out.segments.emplace_back();
            // Taken anew after each emplace_back(), which may move the segments.
            segment = &out.segments.back();
            hasNames = false;
            pos += 4;
            continue;
        }
        if (!r.has(pos, 6))
            return broken(QCoreApplication::translate("orv::Access", "a chunk header is cut off"));
        const quint32 len = r.u32(pos);
        const quint16 kind = r.u16(pos + 4);
        // The length counts its own six header bytes. A smaller one is refused, as a length of 0
        // would keep the loop at the same place for ever.
        if (len < 6 || !r.has(pos, len))
            return broken(QCoreApplication::translate("orv::Access", "a chunk claims %1 bytes").arg(len));
        const qsizetype end = pos + len;
        qsizetype at = pos + 6;
        if (kind == kNamesKind) {
            if (hasNames)
                return broken(QCoreApplication::translate("orv::Access", "a part of them has two lists of names"));
            hasNames = true;
            while (at < end) {
                if (at + 2 > end)
                    return broken(QCoreApplication::translate("orv::Access", "the list of names is cut off"));
                const quint16 n = r.u16(at);
                // The length is in bytes and the text in units of two, so it must be even and end
                // within the chunk.
                if (n % 2 != 0 || at + 2 + n > end)
                    return broken(QCoreApplication::translate("orv::Access", "a property name is cut off"));
                segment->names.append(utf16Text(r.bytes(at + 2, n)));
                at += 2 + n;
            }
            // Only marks the place; the names themselves are in the segment.
            segment->chunks.emplace_back(BlobSegment::Names{});
        } else if (kind <= 2) {
            if (at + 6 > end)
                return broken(QCoreApplication::translate("orv::Access", "a block header is cut off"));
            const quint32 headerLen = r.u32(at);
            const quint16 nameLen = r.u16(at + 4);
            // The header length counts itself, the name length and the name: for "Notes" it is 4 +
            // 2 + 10 = 16, and anything above that is headerExtra.
            if (nameLen % 2 != 0 || at + 6 + nameLen > end || headerLen < 6u + nameLen || at + qsizetype(headerLen) > end)
                return broken(QCoreApplication::translate("orv::Access", "a block name is cut off"));
            BlobBlock b;
            b.kind = kind;
            b.name = utf16Text(r.bytes(at + 6, nameLen));
            b.headerExtra = r.bytes(at + 6 + nameLen, headerLen - 6 - nameLen).toByteArray();
            at += headerLen;
            while (at < end) {
                if (at + 8 > end)
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' is cut off").arg(b.name));
                const quint16 entryLen = r.u16(at);
                const quint16 nameIndex = r.u16(at + 4);
                const quint16 valueLen = r.u16(at + 6);
                // The length counts exactly the entry's eight bytes and its value
                // in every blob seen; anything after the value would be lost here.
                if (entryLen != 8 + valueLen || at + entryLen > end)
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' claims %2 bytes").arg(b.name, QString::number(entryLen)));
                // Also fails for an entry that comes before its segment's list of names, as the
                // list is still empty then.
                if (nameIndex >= segment->names.size())
                    return broken(QCoreApplication::translate("orv::Access", "an entry of '%1' names property number %2 of %3")
                                      .arg(b.name, QString::number(nameIndex), QString::number(segment->names.size())));
                BlobEntry e;
                e.ddl = r.u8(at + 2);
                e.type = r.u8(at + 3);
                e.name = segment->names[nameIndex];
                e.value = r.bytes(at + 8, valueLen).toByteArray();
                e.nameIndex = nameIndex;
                b.entries.push_back(std::move(e));
                at += entryLen;
            }
            segment->chunks.emplace_back(std::move(b));
        } else {
            // Copied from pos, not at, so that its header goes along and the encoder can write it
            // back unchanged.
            segment->chunks.emplace_back(BlobSegment::Raw{r.bytes(pos, len).toByteArray()});
        }
        pos = end;
    }
    return out;
}

QByteArray encodePropertyBlob(const PropertyBlob &blob)
{
    QByteArray out;
    for (const BlobSegment &s : blob.segments) {
        out.append(kMagic);
        for (const auto &c : s.chunks) {
            const qsizetype start = out.size();
            if (std::holds_alternative<BlobSegment::Names>(c)) {
                // A placeholder for the length, filled in once the end of the chunk is known.
                put32(out, 0);
                put16(out, kNamesKind);
                for (const QString &n : s.names) {
                    const QByteArray b = utf16(n);
                    put16(out, quint16(b.size()));
                    out.append(b);
                }
            } else if (const auto *raw = std::get_if<BlobSegment::Raw>(&c)) {
                // These bytes already hold their length, so the step that fills it in is passed
                // over.
                out.append(raw->bytes);
                continue;
            } else {
                const BlobBlock &b = std::get<BlobBlock>(c);
                const QByteArray name = utf16(b.name);
                put32(out, 0);
                put16(out, b.kind);
                put32(out, quint32(6 + name.size() + b.headerExtra.size()));
                put16(out, quint16(name.size()));
                out.append(name).append(b.headerExtra);
                for (const BlobEntry &e : b.entries) {
                    put16(out, quint16(8 + e.value.size()));
                    out.append(char(e.ddl)).append(char(e.type));
                    // The remembered index is used while the list still holds the name there. With
                    // names Caption, Format, Caption, an entry of index 2 stays 2, where a search
                    // would give 0. For a new entry the search needs the name in the list, which
                    // set() sees to.
                    const bool kept = e.nameIndex >= 0 && e.nameIndex < s.names.size() && s.names[e.nameIndex] == e.name;
                    put16(out, quint16(kept ? e.nameIndex : s.names.indexOf(e.name)));
                    put16(out, quint16(e.value.size()));
                    out.append(e.value);
                }
            }
            // Counted from the length field itself, so a list without names gives 6, the least the
            // decoder accepts.
            set32(out, start, quint32(out.size() - start));
        }
    }
    return out;
}

} // namespace orv::mdb
