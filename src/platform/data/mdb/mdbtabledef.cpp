/*
 * Splits the joined bytes of a table definition into lists of raw blocks and names, edits those
 * lists, and turns them back into bytes and page images. The accessors read and write fixed
 * offsets inside the raw blocks, so bytes that no accessor touches pass through an edit unchanged.
 * Counts and total length in the header go stale while lists are edited; encodeTableDef sets them
 * again. Its result goes to layoutTableDef, with as many pages as tableDefPageCount gives for its
 * size. After removeIndex, shiftRelatedIndexes must run on the definitions that refer to the
 * table's logical indexes by number.
 */
#include "mdbtabledef.h"

#include "mdbformat.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace orv::mdb {

namespace {

// Offsets of the Jet 4 / ACE layout.
constexpr int kHeaderSize = 0x3f;
// The column counts are 16 bits wide, the other fields 32. The last field begins at 0x3b and takes
// four bytes, so it ends exactly at kHeaderSize, 0x3f.
constexpr int kLengthAt = 0x08, kRowCountAt = 0x10, kMaxColsAt = 0x29, kNumColsAt = 0x2d,
              kNumIndexesAt = 0x2f, kNumRealAt = 0x33, kUsedPagesAt = 0x37, kFreePagesAt = 0x3b;
constexpr int kCountEntrySize = 12, kColumnSize = 25, kRealSize = 52, kLogicalSize = 28;
// A real index block has this many key slots whether used or not; ten slots of three bytes from
// offset 4 end at 34, where the usage map pointer begins.
constexpr int kMaxKeys = 10;
// On the first page these eight bytes are already part of the definition's own header, so only
// further pages lose room to them.
constexpr int kPageHeader = 8;

// Goes through quint8 because char may be signed: a byte such as 0xff would otherwise widen to -1
// and set all the higher bits. Does no bounds check, so the caller must know that the bytes are
// there.
quint16 get16(const QByteArray &b, int at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 get32(const QByteArray &b, int at)
{
    return quint32(get16(b, at)) | (quint32(get16(b, at + 2)) << 16);
}

void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, quint16(v & 0xffff));
    put16(b, at + 2, quint16(v >> 16));
}

// The prefix counts bytes, not characters: "Id" becomes 04 00 49 00 64 00. It has 16 bits, so a
// name must stay below 32768 UTF-16 units.
void appendName(QByteArray &out, const QString &name)
{
    const qsizetype bytes = name.size() * 2;
    out.append(char(bytes & 0xff)).append(char((bytes >> 8) & 0xff));
    for (QChar c : name)
        out.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
}

// Names are stored as plain UTF-16LE (never in the compressed form text
// values may take): read unit for unit, so every name writes back as it was.
QString utf16Text(QByteArrayView b)
{
    QString s(b.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8)));
    return s;
}

// Access's order of object names: case ignored, punctuation before digits
// before letters (".rB" < "_Data" < "Id" < "ParentIdName").
QString orderKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (QChar c : name) {
        const QChar f = c.toCaseFolded();
        if (f.isLetter())
            key.append(QChar(char16_t(0x3000 + f.unicode())));
        else if (f.isDigit())
            key.append(QChar(char16_t(0x2000 + f.unicode())));
        else
            key.append(QChar(char16_t(0x1000 + f.unicode() % 0x1000)));
    }
    return key;
}

// Equal keys count as sorted, and so does a list of no or one entry.
bool sortedByName(const std::vector<StoredLogicalIndex> &v)
{
    for (size_t i = 1; i < v.size(); ++i)
        if (orderKey(v[i - 1].name) > orderKey(v[i].name))
            return false;
    return true;
}

} // namespace

// ---- columns ----

int StoredColumn::type() const { return quint8(descriptor[0]); }
int StoredColumn::number() const { return get16(descriptor, 5); }
int StoredColumn::length() const { return get16(descriptor, 23); }
void StoredColumn::setLength(int bytes) { put16(descriptor, 23, quint16(bytes)); }
quint8 StoredColumn::flags() const { return quint8(descriptor[15]); }
// Either of the two top bits is enough to mark the column as calculated.
bool StoredColumn::isCalculated() const { return (quint8(descriptor[16]) & 0xc0) != 0; }
bool StoredColumn::isLongValue() const { return type() == JetType::Memo || type() == JetType::Ole; }
// The type is checked first because only complex columns have an id at this offset; for the others
// the result is 0.
quint32 StoredColumn::complexId() const { return type() == JetType::Complex ? get32(descriptor, 11) : 0; }

// ---- indexes ----

std::vector<StoredRealIndex::Key> StoredRealIndex::keys() const
{
    std::vector<Key> out;
    for (int k = 0; k < kMaxKeys; ++k) {
        const int at = 4 + 3 * k;
        const quint16 col = get16(block, at);
        if (col != 0xffff)
            out.push_back(Key{col, block[at + 2] == 0});
    }
    return out;
}

bool StoredRealIndex::usesColumn(int number) const
{
    const auto k = keys();
    return std::any_of(k.begin(), k.end(), [&](const Key &key) { return key.column == number; });
}

quint32 StoredRealIndex::usageMap() const { return get32(block, 34); }
quint32 StoredRealIndex::rootPage() const { return get32(block, 38); }
quint8 StoredRealIndex::flags() const { return quint8(block[42]); }

quint32 StoredLogicalIndex::number() const { return get32(block, 4); }
void StoredLogicalIndex::setNumber(quint32 n) { put32(block, 4, n); }
quint32 StoredLogicalIndex::realIndex() const { return get32(block, 8); }
void StoredLogicalIndex::setRealIndex(quint32 r) { put32(block, 8, r); }
int StoredLogicalIndex::type() const { return quint8(block[23]); }
// The byte at 12 is looked at only when the block belongs to a relationship; for other types the
// answer is false whatever it holds.
bool StoredLogicalIndex::isReferencedSide() const { return isRelationship() && quint8(block[12]) == 1; }
quint32 StoredLogicalIndex::relatedIndex() const { return get32(block, 13); }
void StoredLogicalIndex::setRelatedIndex(quint32 n) { put32(block, 13, n); }
quint32 StoredLogicalIndex::relatedTablePage() const { return get32(block, 17); }

// ---- the definition ----

quint32 StoredTableDef::rowCount() const { return get32(header, kRowCountAt); }
quint32 StoredTableDef::usedPagesMap() const { return get32(header, kUsedPagesAt); }
quint32 StoredTableDef::freePagesMap() const { return get32(header, kFreePagesAt); }
int StoredTableDef::maxColumns() const { return get16(header, kMaxColsAt); }

// The comparison is exact, case included, and the first match wins. The pointer leads into the
// vector, so adding or removing columns makes it invalid.
StoredColumn *StoredTableDef::column(const QString &name)
{
    auto it = std::find_if(columns.begin(), columns.end(), [&](const StoredColumn &c) { return c.name == name; });
    return it == columns.end() ? nullptr : &*it;
}

const StoredColumn *StoredTableDef::column(const QString &name) const
{
    return const_cast<StoredTableDef *>(this)->column(name);
}

StoredLogicalIndex *StoredTableDef::logicalIndex(const QString &name)
{
    auto it = std::find_if(logicalIndexes.begin(), logicalIndexes.end(),
                           [&](const StoredLogicalIndex &x) { return x.name == name; });
    return it == logicalIndexes.end() ? nullptr : &*it;
}

const StoredLogicalIndex *StoredTableDef::logicalIndex(const QString &name) const
{
    return const_cast<StoredTableDef *>(this)->logicalIndex(name);
}

// A real index number is taken from the file as stored, so it is compared with the list's size
// before use; an entry that points past the list is left out. The pointers returned lead into
// logicalIndexes and do not outlive a change to that list.
std::vector<const StoredLogicalIndex *> StoredTableDef::indexesUsing(int columnNumber) const
{
    std::vector<const StoredLogicalIndex *> out;
    for (const StoredLogicalIndex &x : logicalIndexes)
        if (x.realIndex() < realIndexes.size() && realIndexes[x.realIndex()].usesColumn(columnNumber))
            out.push_back(&x);
    return out;
}

Status StoredTableDef::renameColumn(const QString &from, const QString &to)
{
    StoredColumn *c = column(from);
    if (!c)
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "Item not found in this collection: '%1'.").arg(from));
    // Indexes and usage maps refer to the column by number, so nothing else in this definition has
    // to follow the new name.
    c->name = to;
    return {};
}

Status StoredTableDef::renameIndex(const QString &from, const QString &to)
{
    auto it = std::find_if(logicalIndexes.begin(), logicalIndexes.end(),
                           [&](const StoredLogicalIndex &x) { return x.name == from; });
    if (it == logicalIndexes.end())
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "Item not found in this collection: '%1'.").arg(from));
    // Must be asked before the name changes, since the new name may itself break the order. A list
    // that was not sorted keeps its order, and the entry stays where it is.
    const bool sorted = sortedByName(logicalIndexes);
    it->name = to;
    if (sorted) {
        // Taken out before the search so that the entry is not compared with itself. It goes
        // before the first greater key, thus after equal ones: with Alpha, Id and Name, renaming
        // Alpha to Zeta finds no greater key and puts it last. Its logical number is in the block
        // and does not change with the position.
        StoredLogicalIndex moved = std::move(*it);
        logicalIndexes.erase(it);
        const QString key = orderKey(to);
        auto at = std::find_if(logicalIndexes.begin(), logicalIndexes.end(),
                               [&](const StoredLogicalIndex &x) { return orderKey(x.name) > key; });
        logicalIndexes.insert(at, std::move(moved));
    }
    return {};
}

Result<StoredColumn> StoredTableDef::removeColumn(const QString &name)
{
    auto it = std::find_if(columns.begin(), columns.end(), [&](const StoredColumn &c) { return c.name == name; });
    if (it == columns.end())
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "Item not found in this collection: '%1'.").arg(name));
    // Moved out before the erase, because its number is still needed to find its usage maps. The
    // other columns keep their numbers, which leaves a gap, and the header's maximum column count
    // stays as it was.
    StoredColumn removed = std::move(*it);
    columns.erase(it);
    std::erase_if(columnMaps, [&](const ColumnUsageMaps &m) { return m.column == removed.number(); });
    return removed;
}

Result<StoredTableDef::RemovedIndex> StoredTableDef::removeIndex(const QString &name)
{
    auto it = std::find_if(logicalIndexes.begin(), logicalIndexes.end(),
                           [&](const StoredLogicalIndex &x) { return x.name == name; });
    if (it == logicalIndexes.end())
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "Item not found in this collection: '%1'.").arg(name));
    RemovedIndex r;
    r.number = it->number();
    const quint32 real = it->realIndex();
    logicalIndexes.erase(it);
    // Asked after the erase, so that the removed entry does not count as a user of its own real
    // index.
    const bool shared = std::any_of(logicalIndexes.begin(), logicalIndexes.end(),
                                    [&](const StoredLogicalIndex &x) { return x.realIndex() == real; });
    if (!shared && real < realIndexes.size()) {
        r.realIndex = int(real);
        r.real = realIndexes[real];
        realIndexes.erase(realIndexes.begin() + qsizetype(real));
    }
    // Closes the gaps in both numberings. With logical and real numbers 0, 1 and 2, removing 1
    // turns the last entry's 2 into 1 in both. When the real index was shared it stays,
    // r.realIndex is -1, and only the logical numbers move.
    for (StoredLogicalIndex &x : logicalIndexes) {
        if (x.number() > r.number)
            x.setNumber(x.number() - 1);
        if (r.realIndex >= 0 && x.realIndex() > quint32(r.realIndex))
            x.setRealIndex(x.realIndex() - 1);
    }
    return r;
}

bool StoredTableDef::shiftRelatedIndexes(quint32 tablePage, quint32 removed)
{
    bool changed = false;
    for (StoredLogicalIndex &x : logicalIndexes) {
        // 0xffffffff stands for no related index and must be excluded, or it would count as
        // greater than the removed number and be lowered. With 3 removed, 5 becomes 4, while 2 and
        // 3 stay.
        if (x.isRelationship() && x.relatedTablePage() == tablePage && x.relatedIndex() != 0xffffffff
            && x.relatedIndex() > removed) {
            x.setRelatedIndex(x.relatedIndex() - 1);
            changed = true;
        }
    }
    return changed;
}

// ---- decoding and encoding ----

Result<StoredTableDef> decodeTableDef(QByteArrayView joined, const QString &tableName)
{
    const ByteReader r(joined);
    auto broken = [&](const QString &what) {
        return damaged(QCoreApplication::translate("orv::Access", "The definition of table '%1' is damaged: %2.").arg(tableName, what));
    };
    if (!r.has(0, kHeaderSize) || r.u8(0) != 0x02)
        return broken(QCoreApplication::translate("orv::Access", "its first page is not a table definition"));
    const quint32 length = r.u32(kLengthAt);
    // The least possible definition is the header and the two bytes of the end mark. Joined pages
    // may hold more than the stated length, as the last one is padded; what lies beyond it is
    // ignored from here on.
    if (length < quint32(kHeaderSize) + 2 || length > quint32(joined.size()))
        return broken(QCoreApplication::translate("orv::Access", "it claims %1 bytes of %2").arg(length).arg(joined.size()));
    const ByteReader d(joined.first(length));

    StoredTableDef t;
    t.header = joined.first(kHeaderSize).toByteArray();
    const int numCols = d.u16(kNumColsAt);
    const quint32 numIdx = d.u32(kNumIndexesAt);
    const quint32 numReal = d.u32(kNumRealAt);
    // Every entry takes bytes of the definition: counts beyond them are damage.
    if (qint64(numCols) * kColumnSize + qint64(numIdx) * kLogicalSize + qint64(numReal) * (kCountEntrySize + kRealSize)
        > qint64(length))
        return broken(QCoreApplication::translate("orv::Access", "it claims %1 columns and %2 indexes").arg(numCols).arg(numIdx));

    qsizetype pos = kHeaderSize;
    // Both helpers move pos only on success, and together they walk the definition from front to
    // back, so the reads below must keep the stored order.
    auto take = [&](qsizetype n, QByteArray &out) {
        if (!d.has(pos, n))
            return false;
        out = d.bytes(pos, n).toByteArray();
        pos += n;
        return true;
    };
    auto takeName = [&](QString &out) {
        if (!d.has(pos, 2))
            return false;
        const int n = d.u16(pos);
        // A name is made of two-byte units, so an odd length can only be damage.
        if (n % 2 != 0 || !d.has(pos + 2, n))
            return false;
        out = utf16Text(d.bytes(pos + 2, n));
        pos += 2 + n;
        return true;
    };

    // The parts of one column or index lie in separate runs, joined only by position: the first
    // name belongs to the first descriptor, and the first count entry to the first real index
    // block. That is why each list is sized once and then filled in several passes.
    t.realIndexes.resize(numReal);
    for (StoredRealIndex &x : t.realIndexes)
        if (!take(kCountEntrySize, x.countEntry))
            return broken(QCoreApplication::translate("orv::Access", "its index counts are cut off"));
    t.columns.resize(size_t(numCols));
    for (StoredColumn &c : t.columns)
        if (!take(kColumnSize, c.descriptor))
            return broken(QCoreApplication::translate("orv::Access", "its column list is cut off"));
    for (StoredColumn &c : t.columns)
        if (!takeName(c.name))
            return broken(QCoreApplication::translate("orv::Access", "its column names are cut off"));
    for (StoredRealIndex &x : t.realIndexes)
        if (!take(kRealSize, x.block))
            return broken(QCoreApplication::translate("orv::Access", "its index list is cut off"));
    t.logicalIndexes.resize(numIdx);
    for (StoredLogicalIndex &x : t.logicalIndexes)
        if (!take(kLogicalSize, x.block))
            return broken(QCoreApplication::translate("orv::Access", "its index list is cut off"));
    for (StoredLogicalIndex &x : t.logicalIndexes)
        if (!takeName(x.name))
            return broken(QCoreApplication::translate("orv::Access", "its index names are cut off"));
    // This list has no count in the header. It runs in entries of ten bytes, a column number and
    // eight bytes of maps, until 0xffff stands where a number would.
    for (;;) {
        if (!d.has(pos, 2))
            return broken(QCoreApplication::translate("orv::Access", "its list of long-value columns has no end"));
        const quint16 col = d.u16(pos);
        pos += 2;
        if (col == 0xffff)
            break;
        ColumnUsageMaps m;
        m.column = col;
        if (!take(8, m.maps))
            return broken(QCoreApplication::translate("orv::Access", "its list of long-value columns is cut off"));
        t.columnMaps.push_back(std::move(m));
    }
    t.tail = d.bytes(pos, d.size() - pos).toByteArray();
    return t;
}

QByteArray encodeTableDef(const StoredTableDef &def)
{
    // Works on a copy of the header, so def stays as it is and header fields not set here, such as
    // the row count and maximum column count, go out as they were read. The runs must follow the
    // order in which decodeTableDef takes them; an unedited definition then gives its stored bytes
    // back.
    QByteArray out = def.header;
    out.reserve(4096);
    put16(out, kNumColsAt, quint16(def.columns.size()));
    put32(out, kNumIndexesAt, quint32(def.logicalIndexes.size()));
    put32(out, kNumRealAt, quint32(def.realIndexes.size()));
    for (const StoredRealIndex &x : def.realIndexes)
        out.append(x.countEntry);
    for (const StoredColumn &c : def.columns)
        out.append(c.descriptor);
    for (const StoredColumn &c : def.columns)
        appendName(out, c.name);
    for (const StoredRealIndex &x : def.realIndexes)
        out.append(x.block);
    for (const StoredLogicalIndex &x : def.logicalIndexes)
        out.append(x.block);
    for (const StoredLogicalIndex &x : def.logicalIndexes)
        appendName(out, x.name);
    for (const ColumnUsageMaps &m : def.columnMaps) {
        out.append(char(m.column & 0xff)).append(char(m.column >> 8));
        out.append(m.maps);
    }
    out.append(char(0xff)).append(char(0xff));
    out.append(def.tail);
    // Set last, since it counts everything written, the header and the tail included.
    put32(out, kLengthAt, quint32(out.size()));
    return out;
}

int tableDefPageCount(qsizetype bytes, int pageSize)
{
    if (bytes <= pageSize)
        return 1;
    // The first page holds pageSize bytes of the definition, the others eight fewer, and the
    // division rounds up. With 4096-byte pages, 4096 bytes take one page, 4097 to 8184 take two,
    // and 8185 take three.
    const qsizetype perPage = pageSize - kPageHeader;
    return int(1 + (bytes - pageSize + perPage - 1) / perPage);
}

std::vector<QByteArray> layoutTableDef(QByteArrayView encoded, const std::vector<quint32> &pages, int pageSize)
{
    // The loop below runs over the pages and not over the bytes, so the number of pages must match
    // the size.
    Q_ASSERT(int(pages.size()) == tableDefPageCount(encoded.size(), pageSize));
    std::vector<QByteArray> out;
    qsizetype at = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        QByteArray page(pageSize, '\0');
        qsizetype used = 0;
        if (i == 0) {
            used = std::min<qsizetype>(encoded.size(), pageSize);
            memcpy(page.data(), encoded.data(), size_t(used));
        } else {
            // A further page begins with the same type byte as the first, which decodeTableDef
            // checks there.
            page[0] = 0x02;
            page[1] = 0x01;
            const qsizetype n = std::min<qsizetype>(encoded.size() - at, pageSize - kPageHeader);
            memcpy(page.data() + kPageHeader, encoded.data() + at, size_t(n));
            used = kPageHeader + n;
        }
        // Counts only bytes of the definition, so the header of a further page is taken off again.
        at += i == 0 ? used : used - kPageHeader;
        // On the first page this and the link overwrite bytes 2 to 7 of the copied header, which
        // still hold the values from when it was read. The free space leaves out another eight
        // bytes and stops at 0: 1000 bytes on a 4096-byte page give 3088, a full page gives 0.
        put16(page, 2, quint16(std::max<qsizetype>(pageSize - used - kPageHeader, 0)));
        // Each page links to the next one in the order given; 0 ends the chain.
        put32(page, 4, i + 1 < pages.size() ? pages[i + 1] : 0);
        out.push_back(std::move(page));
    }
    return out;
}

} // namespace orv::mdb
