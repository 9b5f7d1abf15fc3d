/*
 * Turns the raw bytes of a Jet or ACE database file into a Header, a TableDef and readable text.
 * readHeader loads the start of the file and passes it to parseHeader, which unmasks page 0 and
 * refuses files that are cut off, encrypted or password-protected. parseTableDef and decodeText
 * then need the same Jet 3 flag and code page that the Header gives. parseTableDef walks the
 * joined definition with a single cursor, so its sections must be read in stored order. Failures
 * come back as an Error made by damaged, and no state is kept between calls.
 */
#include "mdbformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace orv::mdb {

// Gives every failure the one code NotADatabase, even a file that cannot be opened, so only the
// message tells the cases apart.
Error damaged(const QString &what)
{
    return makeError(ErrorNumber::NotADatabase, what);
}

namespace {

// Bytes 0x18 onwards of page 0 are masked with the RC4 stream of this fixed key
// in every version of the format.
constexpr quint32 kHeaderKey = 0x6b39dac7;

// Plain RC4: the key first shuffles the 256-entry state, then each output byte swaps two entries
// and picks a third. Each byte depends on the steps before it, so the stream has to be lined up
// with the first masked byte. XOR with it both masks and unmasks.
std::vector<quint8> rc4Stream(quint32 key, int length)
{
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = quint8(i);
    // The key goes in lowest byte first, here c7 da 39 6b; any other order would give an unrelated
    // stream.
    const quint8 k[4] = {quint8(key), quint8(key >> 8), quint8(key >> 16), quint8(key >> 24)};
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + k[i % 4]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    std::vector<quint8> out(static_cast<size_t>(length));
    int x = 0;
    j = 0;
    for (int n = 0; n < length; ++n) {
        x = (x + 1) & 0xff;
        j = (j + s[size_t(x)]) & 0xff;
        std::swap(s[size_t(x)], s[size_t(j)]);
        out[size_t(n)] = s[size_t((s[size_t(x)] + s[size_t(j)]) & 0xff)];
    }
    return out;
}

// Windows-1252 for 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(QByteArrayView bytes)
{
    QString s;
    s.resize(bytes.size());
    QChar *out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes[i]);
        // Only 0x80 to 0x9f need the table: 0x80 becomes U+20AC, while 0xe9 already equals its
        // code point U+00E9.
        out[i] = (c >= 0x80 && c < 0xa0) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return s;
}

QString decodeUtf16(QByteArrayView bytes)
{
    // Rounds down, so an odd last byte is dropped: 5 bytes give 2 characters.
    const qsizetype units = bytes.size() / 2;
    QString s;
    s.resize(units);
    QChar *out = s.data();
    for (qsizetype i = 0; i < units; ++i)
        out[i] = QChar(char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)));
    return s;
}

// Starts in one-byte form and changes form at each zero byte. FF FE 41 42 00 AC 20 00 43 reads as
// A, B, switch, U+20AC, switch, C.
QString decodeCompressed(QByteArrayView bytes)
{
    QString s;
    s.reserve(bytes.size());
    bool oneByte = true;
    qsizetype i = 2; // after FF FE
    while (i < bytes.size()) {
        const quint8 c = quint8(bytes[i]);
        if (c == 0) {
            // The zero byte is only a switch: it is consumed and adds no character to the text.
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            s.append(QChar(c));
            ++i;
        } else {
            // A two-byte character with its second byte missing ends the text; what was decoded so
            // far is kept.
            if (i + 1 >= bytes.size())
                break;
            s.append(QChar(char16_t(c | (quint8(bytes[i + 1]) << 8))));
            i += 2;
        }
    }
    return s;
}

} // namespace

QString decodeText(QByteArrayView bytes, bool jet3, quint16 codePage)
{
    if (jet3) {
        // Code page 0 is read as 1252. The built-in table serves both, so this common case does
        // not depend on which codecs Qt was built with.
        if (codePage == 0 || codePage == 1252)
            return decodeCp1252(bytes);
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
        // A code page Qt has no decoder for still gives text, read as 1252, instead of an error.
        if (!decoder.isValid())
            return decodeCp1252(bytes);
        return decoder(bytes);
    }
    // Without the FF FE mark the bytes are plain UTF-16; with it, decodeCompressed skips the mark
    // itself.
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0xff && quint8(bytes[1]) == 0xfe)
        return decodeCompressed(bytes);
    return decodeUtf16(bytes);
}

// Reads exactly 16 bytes with no length check, so the caller must supply them. Stored bytes 04 03
// 02 01 open the text as 01020304, while the last eight bytes are printed as they lie.
QString guidText(const unsigned char *p)
{
    // The first three groups are little-endian numbers, the last two bytes in order.
    auto le = [p](int at, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | p[at + i];
        return v;
    };
    auto hex = [p](int at, int n) {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(p + at), n).toHex());
    };
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(le(0, 4), 8, 16, QChar(u'0'))
        .arg(le(4, 2), 4, 16, QChar(u'0'))
        .arg(le(6, 2), 4, 16, QChar(u'0'))
        .arg(hex(8, 2), hex(10, 6))
        .toUpper();
}

// ObjectData, Complex and ExtendedDate also give 0, so 0 means that this table knows no size, not
// that the value is empty.
int fixedSizeOf(int type)
{
    switch (type) {
    case JetType::Boolean: case JetType::Byte: return 1;
    case JetType::Integer: return 2;
    case JetType::Long: case JetType::Float: return 4;
    case JetType::BigInt: case JetType::Money: case JetType::Double: case JetType::DateTime: return 8;
    case JetType::Guid: return 16;
    case JetType::Numeric: return 17;
    default: return 0;
    }
}

// Writes digits from the end of the buffer backwards, then sets the point by counting from the
// right. Mantissa 123 with scale 4 gives 00123, then 0.0123; 10000 with scale 2 gives 100.00,
// which is trimmed to 100.
QString decimalText(unsigned __int128 n, int scale, bool negative)
{
    char digits[64]; // 2^128 has 39 digits; the scale pads at most to 40 more below
    const int kMax = int(sizeof digits);
    // The scale may come straight from a damaged file. Clamping it to 38 limits the loop below to
    // 39 digits, which fit the buffer.
    scale = std::clamp(scale, 0, 38);
    int at = kMax;
    int written = 0;
    do {
        digits[--at] = char('0' + int(n % 10));
        n /= 10;
        // Running until there is one more digit than the scale guarantees a digit before the
        // point, and a mantissa of 0 still yields a digit.
        ++written;
    } while (n > 0 || written <= scale);
    QByteArray text(digits + at, kMax - at);
    if (scale > 0) {
        // Zeros are trimmed only when there is a point; with scale 0 the text 100 must keep both
        // of its zeros.
        text.insert(text.size() - scale, '.');
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A negative zero has been trimmed to 0 by now and gets no sign.
    if (negative && text != "0")
        text.prepend('-');
    return QString::fromLatin1(text);
}

// The checks run from the outside in: signature, version, file length, then the masked fields.
// Each step relies on the one before, since the version decides the page size and the offsets used
// later.
Result<Header> parseHeader(QByteArrayView page, qint64 fileSize, const QString &fileName)
{
    ByteReader r(page);
    if (!r.has(0, 0x80) || r.u32(0) != 0x100
        || (page.sliced(4, 15) != QByteArrayView("Standard Jet DB")
            && page.sliced(4, 15) != QByteArrayView("Standard ACE DB")))
        return damaged(QCoreApplication::translate("orv::Access", "'%1' is not an Access database file.").arg(fileName));

    Header h;
    // The version byte lies before 0x18, so it can be read before unmasking, which itself depends
    // on the version.
    h.version = r.u8(0x14);
    if (h.version > 6)
        return damaged(QCoreApplication::translate("orv::Access", "'%1' uses an Access file format this program does not know "
                                      "(version %2).").arg(fileName, QString::number(h.version)));
    h.pageSize = h.isJet3() ? 2048 : 4096;
    h.fileSize = fileSize;
    // Page 2 holds the definition of the table of objects; a shorter file, or
    // one that ends inside a page, was cut off.
    if (fileSize < 3 * h.pageSize || fileSize % h.pageSize != 0)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' is damaged: it is cut off "
                                      "(%2 bytes, not a whole number of %3-byte pages).")
                           .arg(fileName, QString::number(fileSize), QString::number(h.pageSize)));
    // The first check covered only 128 bytes; the unmasking below needs 0x18 + 128 = 152.
    if (!r.has(0x18, 128))
        return damaged(QCoreApplication::translate("orv::Access", "'%1' is not an Access database file.").arg(fileName));

    QByteArray clear = page.first(0x18 + 128).toByteArray();
    // In Jet 3 only 126 bytes are masked; the last two of the copy stay as stored.
    const int masked = h.isJet3() ? 126 : 128;
    const auto stream = rc4Stream(kHeaderKey, masked);
    for (int i = 0; i < masked; ++i)
        clear[0x18 + i] = char(quint8(clear[0x18 + i]) ^ stream[size_t(i)]);
    // From here on fields are read from the unmasked copy; the same offsets in the page itself
    // still hold masked bytes.
    ByteReader c{QByteArrayView(clear)};
    // The collating order: at 0x3a in Jet 3, at 0x6e in later versions.
    h.sortOrder = c.u16(h.isJet3() ? 0x3a : 0x6e);
    h.codePage = c.u16(0x3c);
    h.dbKey = c.u32(0x3e);

    // The password: 20 bytes in Jet 3; 40 bytes in Jet 4 and ACE, further
    // masked with the whole days of the creation date stored at 0x72.
    QByteArray password = clear.mid(0x42, h.isJet3() ? 20 : 40);
    if (!h.isJet3()) {
        double created = 0;
        const QByteArray d = clear.mid(0x72, 8);
        memcpy(&created, d.constData(), 8);
        quint32 days = 0;
        // Converting a double outside the range of int is undefined, so such a date, or a NaN,
        // which fails both comparisons, leaves the mask at zero.
        if (created > -2147483648.0 && created < 2147483648.0)
            days = quint32(qint32(created));
        const quint8 mask[4] = {quint8(days), quint8(days >> 8), quint8(days >> 16), quint8(days >> 24)};
        // The four mask bytes repeat along the password. An unset password comes out as all zeros,
        // which is what the test below looks for, so this must be done first.
        for (qsizetype i = 0; i < password.size(); ++i)
            password[i] = char(quint8(password[i]) ^ mask[i % 4]);
    }
    for (char b : std::as_const(password))
        if (b != 0)
            h.hasPassword = true;

    // Only ACE files are refused for their key. With versions 0 and 1 a non-zero dbKey is passed
    // on in the Header for the caller to deal with.
    if (h.version >= 2 && h.dbKey != 0)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' is encrypted; this program cannot "
                                      "read encrypted files.").arg(fileName));
    if (h.hasPassword)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' is protected by a database password; "
                                      "this program cannot open password-protected files.")
                           .arg(fileName));
    return h;
}

// 4096 bytes cover page 0 for both page sizes. A shorter file just gives fewer bytes, which
// parseHeader rejects, and the real file size goes along for the truncation check.
Result<Header> readHeader(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return damaged(QCoreApplication::translate("orv::Access", "Cannot read the file '%1': %2").arg(fileName, f.errorString()));
    const QByteArray page = f.read(4096);
    return parseHeader(page, f.size(), fileName);
}

// ---- table definitions ----

namespace {

// Byte offsets and entry sizes that differ between Jet 3 and later versions. The first group
// counts from the start of the definition, the col, realIndex and logical offsets from the start
// of their own entry.
struct Layout {
    int rowCount, autoNumber, varCols, numCols, numIndexes, numRealIndexes, realIndexStart;
    int realIndexCountSize;   // per real index, before the columns
    int columnSize;
    int colNumber, colFlags, colSize, colPrecision, colScale, colExtFlags;
    int realIndexSize, realIndexKeysAt, realIndexFlagsAt;
    int logicalSize, logicalReal, logicalRelType, logicalType;
};

// The values are matched to the fields by position, so a field added to Layout must be added at
// the same place in both tables. A colExtFlags of -1 marks a field that Jet 3 lacks.
constexpr Layout kJet3 = {0x0c, 0x10, 0x17, 0x19, 0x1b, 0x1f, 0x2b, 8,  18, 1, 13, 16, 9,  10, -1,
                          39,   0,    38,   20,   4,    8,    19};
constexpr Layout kJet4 = {0x10, 0x14, 0x2b, 0x2d, 0x2f, 0x33, 0x3f, 12, 25, 5, 15, 23, 11, 12, 16,
                          52,   4,    46,   28,   8,    12,   23};

// Names: a length (one byte in Jet 3, two in Jet 4), then the text.
bool readName(const ByteReader &r, qsizetype &pos, bool jet3, quint16 codePage, QString &name)
{
    // The length counts bytes, not characters: the name ID has length 2 in Jet 3 and 4 in
    // uncompressed Jet 4 text. The cursor may already have moved when this fails, so callers must
    // stop.
    const int lenSize = jet3 ? 1 : 2;
    if (!r.has(pos, lenSize))
        return false;
    const int len = jet3 ? r.u8(pos) : r.u16(pos);
    pos += lenSize;
    if (!r.has(pos, len))
        return false;
    name = decodeText(r.bytes(pos, len), jet3, codePage);
    pos += len;
    return true;
}

} // namespace

// The sections follow one another without offsets of their own: fixed part, one count entry per
// real index, columns, column names, real indexes, logical indexes, index names. The cursor pos
// finds each only by having passed all those before it, so even entries of no interest must be
// stepped over by their full size.
Result<TableDef> parseTableDef(QByteArrayView bytes, bool jet3, quint16 codePage, const QString &tableName)
{
    const Layout &L = jet3 ? kJet3 : kJet4;
    const ByteReader r(bytes);
    auto broken = [&](const QString &what) {
        return damaged(QCoreApplication::translate("orv::Access", "The definition of table '%1' is damaged: %2.").arg(tableName, what));
    };
    if (!r.has(0, L.realIndexStart) || r.u8(0) != 0x02)
        return broken(QCoreApplication::translate("orv::Access", "its first page is not a table definition"));

    TableDef t;
    t.rowCount = r.u32(L.rowCount);
    t.lastAutoNumber = r.u32(L.autoNumber);
    const int numCols = r.u16(L.numCols);
    const quint32 numIdx = r.u32(L.numIndexes);
    const quint32 numReal = r.u32(L.numRealIndexes);
    // Every entry takes bytes of the definition, so counts beyond its size are damage.
    if (numCols > 4096 || numIdx > 4096 || numReal > numIdx + 1 || numReal > 4096)
        return broken(QCoreApplication::translate("orv::Access", "it claims %1 columns and %2 indexes").arg(numCols).arg(numIdx));

    qsizetype pos = L.realIndexStart + qsizetype(numReal) * L.realIndexCountSize;
    std::vector<ColumnDef> cols(static_cast<size_t>(numCols));
    for (auto &c : cols) {
        if (!r.has(pos, L.columnSize))
            return broken(QCoreApplication::translate("orv::Access", "its column list is cut off"));
        c.type = r.u8(pos);
        c.number = r.u16(pos + L.colNumber);
        c.flags = r.u8(pos + L.colFlags);
        c.size = r.u16(pos + L.colSize);
        if (c.type == JetType::Numeric) {
            c.precision = r.u8(pos + L.colPrecision);
            c.scale = r.u8(pos + L.colScale);
        }
        // Jet 3 has no such byte, and reading at -1 would hit the entry before. Either of the top
        // two bits marks a calculated column.
        if (L.colExtFlags >= 0)
            c.calculated = (r.u8(pos + L.colExtFlags) & 0xc0) != 0;
        // Complex columns keep their MSysComplexColumns id where numbers keep precision and scale.
        if (c.type == JetType::Complex && !jet3)
            c.complexId = r.u32(pos + L.colPrecision);
        pos += L.columnSize;
    }
    // Names are stored in the same order as the column entries, so they must be assigned before
    // the columns are sorted.
    for (auto &c : cols) {
        if (!readName(r, pos, jet3, codePage, c.name))
            return broken(QCoreApplication::translate("orv::Access", "its column names are cut off"));
    }

    struct RealIndex {
        std::vector<IndexKey> keys;
        quint8 flags = 0;
    };
    std::vector<RealIndex> reals(numReal);
    for (auto &ri : reals) {
        if (!r.has(pos, L.realIndexSize))
            return broken(QCoreApplication::translate("orv::Access", "its index list is cut off"));
        // Ten key slots of three bytes are present whether used or not: a column number, then a
        // direction byte. 05 00 01 is column 5 ascending, 05 00 00 is column 5 descending, and ff
        // ff marks an unused slot.
        for (int k = 0; k < 10; ++k) {
            const qsizetype at = pos + L.realIndexKeysAt + 3 * k;
            const quint16 col = r.u16(at);
            if (col == 0xffff)
                continue;
            ri.keys.push_back(IndexKey{col, r.u8(at + 2) == 0});
        }
        ri.flags = r.u8(pos + L.realIndexFlagsAt);
        pos += L.realIndexSize;
    }

    std::vector<IndexDef> indexes(numIdx);
    for (auto &x : indexes) {
        if (!r.has(pos, L.logicalSize))
            return broken(QCoreApplication::translate("orv::Access", "its index list is cut off"));
        // A stored value above 0x7fffffff turns negative here and is caught by the range check
        // below.
        x.realIndex = int(r.u32(pos + L.logicalReal));
        x.foreignReference = r.u8(pos + L.logicalRelType) == 1; // the referenced side of a relationship
        x.type = r.u8(pos + L.logicalType);
        pos += L.logicalSize;
    }
    for (auto &x : indexes) {
        if (!readName(r, pos, jet3, codePage, x.name))
            return broken(QCoreApplication::translate("orv::Access", "its index names are cut off"));
    }

    std::sort(cols.begin(), cols.end(), [](const ColumnDef &a, const ColumnDef &b) { return a.number < b.number; });
    // Searches cols by reference, so it may only be used before the columns are moved into the
    // result.
    auto hasColumn = [&](int number) {
        return std::any_of(cols.begin(), cols.end(), [&](const ColumnDef &c) { return c.number == number; });
    };
    // A contradictory index does not fail the table: it keeps its name and type, gets the first
    // problem found as its inconsistency, and is left without keys and flags. Several logical
    // indexes may copy from the same real one.
    for (auto &x : indexes) {
        if (x.realIndex < 0 || size_t(x.realIndex) >= reals.size()) {
            x.inconsistency = QCoreApplication::translate("orv::Access", "it refers to index data number %1, which the table does not have")
                                  .arg(x.realIndex);
            continue;
        }
        const RealIndex &ri = reals[size_t(x.realIndex)];
        for (const IndexKey &k : ri.keys) {
            if (!hasColumn(k.column)) {
                x.inconsistency = QCoreApplication::translate("orv::Access", "it refers to column number %1, which the table does not have")
                                      .arg(k.column);
                break;
            }
        }
        if (x.inconsistency.isEmpty() && ri.keys.empty())
            x.inconsistency = QCoreApplication::translate("orv::Access", "it has no key columns");
        if (x.inconsistency.isEmpty()) {
            x.keys = ri.keys;
            x.flags = ri.flags;
        }
    }
    t.columns = std::move(cols);
    t.indexes = std::move(indexes);
    return t;
}

} // namespace orv::mdb
