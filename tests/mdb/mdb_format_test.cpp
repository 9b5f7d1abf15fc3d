// The readers of the Access format on bytes made or damaged here: the header
// (password, encryption, truncation), stored property blobs, table
// definitions, text encodings, and query rows rebuilt into SQL.
#include "mdbformat.h"
#include "mdbprops.h"
#include "mdbquerysql.h"
#include "stderrcapture.h"

#include "dbengine.h"
#include "engine.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <cstring>
#include <limits>

namespace orv::test {
namespace {

using namespace orv::mdb;

// Reads at most length bytes from offset, so a shorter file gives a shorter array; one caller
// relies on this to take a whole file. A failed open only records a test failure and the function
// still returns, so callers may go on with an empty array.
QByteArray readFixture(const QString &name, qint64 length, qint64 offset = 0)
{
    QFile f(accessFixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    f.seek(offset);
    return f.read(length);
}

// The header mask: RC4 with the fixed key 0x6b39dac7, written again here so
// the test does not use the code it checks.
void maskHeader(QByteArray &page, int length)
{
    // RC4 in its two usual steps: the key first shuffles the table of 256 values, then each output
    // step swaps two more entries and yields one mask byte.
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = quint8(i);
    // The bytes of the key 0x6b39dac7, lowest first. The other order would give a different mask.
    const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + key[i % 4]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[size_t(i)]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
        // The mask starts at offset 0x18 and is applied by XOR, so a second call with the same
        // length restores the page. The page must hold at least 0x18 + length bytes.
        page[0x18 + n] = char(quint8(page[0x18 + n]) ^ s[size_t((s[size_t(i)] + s[size_t(j)]) & 0xff)]);
    }
}

class AccessHeader : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(AccessHeader, RealFilesPass)
{
    struct Case {
        const char *file;
        int version, pageSize;
    };
    // Each file carries a different version number, 0 to 3. Only version 0 has pages of 2048
    // bytes; the later ones use 4096.
    for (const Case c : {Case{"nwind.mdb", 0, 2048}, Case{"schema_v2000.mdb", 1, 4096},
                         Case{"linkerTestV2007.accdb", 2, 4096}, Case{"queryTestV2010.accdb", 3, 4096}}) {
        auto h = readHeader(accessFixture(QString::fromLatin1(c.file)));
        ASSERT_TRUE(h.ok()) << c.file << ": " << h.error().description.toStdString();
        EXPECT_EQ(h->version, c.version);
        EXPECT_EQ(h->pageSize, c.pageSize);
        EXPECT_EQ(h->codePage, 1252);
        EXPECT_EQ(h->sortOrder, 1033);
        EXPECT_FALSE(h->hasPassword);
    }
}

TEST_F(AccessHeader, APasswordIsDetectedInJet3AndJet4)
{
    for (const char *file : {"nwind.mdb", "schema_v2000.mdb"}) {
        const QString name = QString::fromLatin1(file);
        // 4096 bytes are one page of the Jet 4 file but two of the Jet 3 file, whose pages are
        // 2048 bytes. The masked area lies in the first page either way.
        QByteArray page = readFixture(name, 4096);
        // The version byte lies before 0x18, where the mask begins, so it can be read while the
        // page is still masked.
        const bool jet3 = page[0x14] == 0;
        // The masked area runs from 0x18 to 0x95 in Jet 3 and to 0x97 in Jet 4. Unmasking and
        // masking again must use the same length, or the last two bytes would be changed.
        const int masked = jet3 ? 126 : 128;
        maskHeader(page, masked); // now clear
        // Six UTF-16 characters, low byte first. The length is given because the text contains
        // zero bytes, at which a plain C string would end.
        QByteArray secret("s\0e\0c\0r\0e\0t\0", 12);
        // Jet 4 also mixes the password with the creation date: the whole days, as four bytes
        // lowest first, are XORed over it again and again. With 36526 days (0x8eae) the bytes are
        // ae, 8e, 00, 00, so the first byte 's' (0x73) becomes 0xdd and the third stays as it is.
        if (!jet3) {
            double created;
            // The date at 0x72 lies inside the masked area, so it can only be read after the
            // unmasking above. It is copied with memcpy because the offset need not suit the
            // alignment of a double.
            memcpy(&created, page.constData() + 0x72, 8);
            const qint32 days = qint32(created);
            for (int i = 0; i < secret.size(); ++i)
                secret[i] = char(quint8(secret[i]) ^ quint8(days >> (8 * (i % 4))));
        }
        page.replace(0x42, secret.size(), secret);
        maskHeader(page, masked); // masked again, as stored
        // 100 * 4096 bytes is a whole number of pages for both page sizes, so the size gives no
        // reason to refuse the file and the password has to be the cause.
        auto h = parseHeader(QByteArrayView(page), 100 * 4096, name);
        ASSERT_FALSE(h.ok()) << file;
        EXPECT_EQ(h.error().number, ErrorNumber::NotADatabase);
        EXPECT_TRUE(h.error().description.contains(QStringLiteral("password"))) << h.error().description.toStdString();

        // The whole file with that header: libmdb would read a Jet 4 file
        // anyway; the engine refuses it, as Access asks for the password.
        QByteArray whole = readFixture(name, 1 << 26);
        // Replaces exactly as many bytes as were read, so everything after the header keeps its
        // offset.
        whole.replace(0, page.size(), page);
        const QString path = tempDir() + QStringLiteral("/protected-") + name;
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole);
        // Closing writes out what is still buffered; the engine opens the same path next and must
        // find the complete file.
        out.close();
        auto db = DBEngine::openDatabase(path);
        ASSERT_FALSE(db.ok()) << file;
        EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase);
        EXPECT_TRUE(db.error().description.contains(QStringLiteral("password"))) << db.error().description.toStdString();
    }
}

TEST_F(AccessHeader, EncryptedCutOffAndForeignFilesFail)
{
    auto encrypted = readHeader(accessFixture(QStringLiteral("encrypted.accdb")));
    ASSERT_FALSE(encrypted.ok());
    EXPECT_TRUE(encrypted.error().description.contains(QStringLiteral("encrypted")));
    auto truncated = readHeader(accessFixture(QStringLiteral("truncated.mdb")));
    ASSERT_FALSE(truncated.ok());
    EXPECT_TRUE(truncated.error().description.contains(QStringLiteral("cut off")));

    const QByteArray page = readFixture(QStringLiteral("schema_v2000.mdb"), 4096);
    struct Case {
        const char *label;
        QByteArray bytes;
        qint64 size;
        const char *says;
    };
    QByteArray foreign = page;
    // The new text has the same 15 characters as the stretch it replaces, so the fields behind it,
    // such as the version at 0x14, do not move.
    foreign.replace(4, 15, "Standard XYZ DB");
    QByteArray future = page;
    future[0x14] = 9;
    // The first three cases damage the bytes; the last two pass a good page and differ only in the
    // file size. 8192 is a whole number of pages and still too few, while 409610 is 100 pages and
    // 10 bytes over.
    for (const Case &c : {Case{"short", page.left(100), 100, "not an Access"},
                          Case{"foreign", foreign, 409600, "not an Access"},
                          Case{"unknown version", future, 409600, "version 9"},
                          Case{"two pages", page, 8192, "cut off"},
                          Case{"part page", page, 409600 + 10, "cut off"}}) {
        auto h = parseHeader(QByteArrayView(c.bytes), c.size, QStringLiteral("x.mdb"));
        ASSERT_FALSE(h.ok()) << c.label;
        EXPECT_EQ(h.error().number, ErrorNumber::NotADatabase);
        EXPECT_TRUE(h.error().description.contains(QString::fromLatin1(c.says))) << c.label << ": "
                                                                              << h.error().description.toStdString();
    }
}

// A file's name is quoted as it is, also when it holds what looks like a
// placeholder of the message.
TEST_F(AccessHeader, AFileNameIsQuotedAsItIs)
{
    const QByteArray page = readFixture(QStringLiteral("schema_v2000.mdb"), 4096);
    QByteArray future = page;
    future[0x14] = 9;
    // QString::arg fills the lowest placeholder it finds in the text so far. If the name were put
    // in first and the version by a second call, the 9 would land in the %1 of the name.
    const QString name = QStringLiteral("/tmp/Sales%1 %2.mdb");
    auto unknown = parseHeader(QByteArrayView(future), 409600, name);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().description.toStdString(),
              "'/tmp/Sales%1 %2.mdb' uses an Access file format this program does not know (version 9).");
    // The page itself is undamaged here; only the size is wrong, 100 * 4096 + 10 bytes, so the
    // message must come from the size check.
    auto cut = parseHeader(QByteArrayView(page), 409610, name);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().description.toStdString(),
              "The database file '/tmp/Sales%1 %2.mdb' is damaged: it is cut off (409610 bytes, not a whole number "
              "of 4096-byte pages).");
}

// ---- the byte reader ----

// Reads at the edges of a buffer: what fits is read, one byte more is not, and
// a position or length below zero never is.
struct BoundsCase {
    const char *name;
    qsizetype pos, len;
    bool fits;
};

class ByteReaderBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(ByteReaderBounds, ReadOnlyWhatIsThere)
{
    const QByteArray bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const ByteReader r{QByteArrayView(bytes)};
    const BoundsCase &c = GetParam();
    // The has call is checked apart from the bytes call, because an empty view alone does not tell
    // a valid read of length zero from a refused one.
    EXPECT_EQ(r.has(c.pos, c.len), c.fits);
    const QByteArrayView view = r.bytes(c.pos, c.len);
    if (c.fits)
        EXPECT_TRUE(view == QByteArrayView(bytes).sliced(c.pos, c.len));
    else
        EXPECT_TRUE(view.isEmpty());
    // Single bytes and words read as zero once they would pass the end.
    if (c.len == 1) {
        // The index into the array is evaluated only when the read fits, so the negative and the
        // huge positions reach just the reader.
        EXPECT_EQ(r.u8(c.pos), c.fits ? quint8(bytes[c.pos]) : 0);
    }
    if (c.len == 4 && c.fits) {
        // Words are put together lowest byte first: at position 4 the bytes 05 06 07 08 give
        // 0x08070605.
        EXPECT_EQ(r.u32(c.pos), quint32(quint8(bytes[c.pos])) | quint32(quint8(bytes[c.pos + 1])) << 8
                                    | quint32(quint8(bytes[c.pos + 2])) << 16 | quint32(quint8(bytes[c.pos + 3])) << 24);
    }
}

// The buffer has 8 bytes, so position 8 is valid for a length of zero only. In the two overflow
// cases position plus length exceeds the largest qsizetype; a check that simply added them would
// overflow, so the bounds must be tested without that sum.
INSTANTIATE_TEST_SUITE_P(
    Edges, ByteReaderBounds,
    testing::Values(BoundsCase{"whole", 0, 8, true}, BoundsCase{"one_byte_more_than_there_is", 0, 9, false},
                    BoundsCase{"last_byte", 7, 1, true}, BoundsCase{"one_byte_past_the_end", 8, 1, false},
                    BoundsCase{"nothing_at_the_end", 8, 0, true}, BoundsCase{"nothing_past_the_end", 9, 0, false},
                    BoundsCase{"zero_length_inside", 3, 0, true}, BoundsCase{"negative_length", 2, -1, false},
                    BoundsCase{"negative_position", -1, 1, false}, BoundsCase{"negative_position_and_length", -1, -1, false},
                    BoundsCase{"last_word", 4, 4, true}, BoundsCase{"word_one_byte_short", 5, 4, false},
                    BoundsCase{"length_that_overflows", 4, std::numeric_limits<qsizetype>::max(), false},
                    BoundsCase{"position_that_overflows", std::numeric_limits<qsizetype>::max(), 1, false}),
    [](const testing::TestParamInfo<BoundsCase> &info) { return std::string(info.param.name); });

TEST(ByteReaderEdges, AnEmptyBufferHoldsOnlyNothingAtZero)
{
    // A default view has no data pointer at all, so a reader that touched memory before checking
    // the bounds would fail here.
    const ByteReader r{QByteArrayView()};
    EXPECT_TRUE(r.has(0, 0));
    EXPECT_FALSE(r.has(0, 1));
    EXPECT_EQ(r.u8(0), 0);
    EXPECT_EQ(r.u16(0), 0);
}

// ---- libmdb's messages ----

TEST(AccessStderr, CapturesNestedAndGivesStderrBack)
{
    {
        StderrCapture outer;
        // The text returned below keeps the line break between the lines but not the one at the
        // end.
        fprintf(stderr, "first line\nsecond line\n");
        {
            StderrCapture inner;
            fprintf(stderr, "inner only\n");
            EXPECT_EQ(inner.text(), QStringLiteral("inner only"));
        }
        // The inner capture has ended by now, and what it held has reached the outer one, after
        // the outer one's own lines. So a nested capture takes no messages away from the code
        // around it.
        EXPECT_EQ(outer.text(), QStringLiteral("first line\nsecond line\ninner only"));
    }
    // Created only after the block above has closed, so that it is not nested and nothing of the
    // earlier text may show up in it.
    StderrCapture later;
    EXPECT_EQ(later.text(), QString()) << "a new capture starts empty";
}

// ---- stored properties ----

QByteArray le16(int v) { return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff); }
// Low half first, each half low byte first: 500 (0x1f4) becomes f4 01 00 00.
QByteArray le32(quint32 v) { return le16(int(v & 0xffff)) + le16(int(v >> 16)); }
// Copies the characters as raw two-byte units without a terminating zero, so the result has twice
// as many bytes as the text has units.
QByteArray utf16(const QString &s) { return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); }

// The stored length counts its own four bytes and the two of the kind, hence the 6. Four bytes of
// data give a length of 10.
QByteArray chunk(int kind, const QByteArray &data) { return le32(quint32(data.size() + 6)) + le16(kind) + data; }

QByteArray entry(int type, int nameIndex, const QByteArray &value)
{
    // The 8 is the fixed part of an entry: two bytes of entry length, a zero byte, the type byte,
    // two bytes of name index and two of value length. The Integer 1440 therefore has an entry
    // length of 10 and a value length of 2.
    return le16(8 + int(value.size())) + char(0) + char(type) + le16(nameIndex) + le16(int(value.size())) + value;
}

// Inside the chunk comes a second length, covering itself (4 bytes), the name's length (2) and the
// name, but not the entries. For "Amount" with 12 name bytes it is 18. An empty name stands for
// the object itself.
QByteArray block(int kind, const QString &name, const QByteArray &entries)
{
    const QByteArray n = utf16(name);
    return chunk(kind, le32(quint32(6 + n.size())) + le16(int(n.size())) + n + entries);
}

// Jet 4: names Caption, Required, Width; the object's Caption; column "Amount"
// with Required (Boolean) and Width (Integer).
QByteArray sampleBlob()
{
    // An entry refers to its name by the position in this list, from zero: Caption is 0, Required
    // 1, Width 2. Changing the order would rename the properties below.
    QByteArray names;
    for (const QString &n : {QStringLiteral("Caption"), QStringLiteral("Required"), QStringLiteral("Width")})
        names += le16(int(utf16(n).size())) + utf16(n);
    return QByteArray("MR2\0", 4) + chunk(0x80, names)
           + block(0, QString(), entry(JetType::Memo, 0, utf16(QStringLiteral("Sales"))))
           + block(1, QStringLiteral("Amount"), entry(JetType::Boolean, 1, QByteArray(1, char(0xff))) + entry(JetType::Integer, 2, le16(1440)));
}

TEST(AccessPropertyBlob, ParsesNamesTypesAndValues)
{
    // The blob is a temporary that is gone after this statement, so the checks below rely on
    // blocks that do not point into it.
    auto blocks = parsePropertyBlob(QByteArrayView(sampleBlob()), false, 1252);
    ASSERT_TRUE(blocks.ok()) << blocks.error().description.toStdString();
    ASSERT_EQ(blocks->size(), 2u);
    EXPECT_EQ((*blocks)[0].name, QString());
    EXPECT_EQ((*blocks)[1].name, QStringLiteral("Amount"));
    const auto &p = (*blocks)[1].properties;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].name, QStringLiteral("Required"));
    // The stored byte is 0xff, and the value has to come out as a Boolean, not as a number.
    EXPECT_EQ(storedValue(p[0], false, 1252), Variant(true));
    EXPECT_EQ(daoTypeOfJet(p[0].jetType), DaoType::Boolean);
    EXPECT_EQ(storedValue(p[1], false, 1252), Variant::integer(1440));
    EXPECT_EQ(storedValue((*blocks)[0].properties[0], false, 1252), Variant(QStringLiteral("Sales")));
    EXPECT_EQ(daoTypeOfJet((*blocks)[0].properties[0].jetType), DaoType::Memo);
}

TEST(AccessPropertyBlob, EveryCutAndFlipFailsCleanly)
{
    const QByteArray good = sampleBlob();
    for (int n = 0; n < good.size(); ++n) {
        auto cut = parsePropertyBlob(QByteArrayView(good.left(n)), false, 1252);
        if (n == 0 || n == 4) { // nothing, or a signature alone: no properties
            // Other cuts may parse as well: at 56 bytes the signature and the complete name list
            // remain. So a success is accepted at any length, and the loop demands only that a
            // refusal carries the right error number.
            EXPECT_TRUE(cut.ok()) << n;
        } else if (!cut.ok()) {
            EXPECT_EQ(cut.error().number, ErrorNumber::NotADatabase) << n;
        }
    }
    for (int i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        // Turns over all eight bits of one byte. A changed letter in a name can still parse, so
        // only a refusal is checked, which must come with a message.
        bad[i] = char(~quint8(bad[i]));
        auto r = parsePropertyBlob(QByteArrayView(bad), false, 1252);
        if (!r.ok()) {
            EXPECT_FALSE(r.error().description.isEmpty());
        }
    }
}

struct BlobCase {
    const char *label;
    QByteArray blob;
    const char *says;
};

class AccessPropertyBlobDamage : public testing::TestWithParam<BlobCase> {};

TEST_P(AccessPropertyBlobDamage, SaysWhatIsWrong)
{
    auto r = parsePropertyBlob(QByteArrayView(GetParam().blob), false, 1252);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().description.contains(QString::fromLatin1(GetParam().says))) << r.error().description.toStdString();
}

// A list with the single name "A", so 0 is the only valid name index.
QByteArray names1() { return chunk(0x80, le16(2) + utf16(QStringLiteral("A"))); }

// Each blob after the first has a valid signature and one wrong number. The entries of the last
// two really take 12 bytes: one claims 200, the other claims its 12 rightly but a value of 90
// bytes, where only 12 - 8 = 4 are left.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessPropertyBlobDamage,
    testing::Values(BlobCase{"NoSignature", QByteArray("XYZ\0....", 8), "signature"},
                    BlobCase{"ChunkTooLong", QByteArray("MR2\0", 4) + le32(500) + le16(0x80), "claims 500 bytes"},
                    BlobCase{"NameIndexOutOfRange", QByteArray("MR2\0", 4) + names1() + block(0, {}, entry(JetType::Long, 7, le32(1))),
                             "property number 7 of 1"},
                    BlobCase{"EntryBeyondItsBlock",
                             QByteArray("MR2\0", 4) + names1() + block(0, {}, le16(200) + char(0) + char(4) + le16(0) + le16(4) + le32(1)),
                             "claims 200 bytes"},
                    BlobCase{"ValueBeyondItsEntry",
                             QByteArray("MR2\0", 4) + names1() + block(0, {}, le16(12) + char(0) + char(4) + le16(0) + le16(90) + le32(1)),
                             "claims 12 bytes"}),
    [](const testing::TestParamInfo<BlobCase> &info) { return std::string(info.param.label); });

// ---- table definitions ----

class AccessTableDef : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(AccessTableDef, EveryCutOfARealDefinitionFailsCleanly)
{
    // Customers of schema_v2000.mdb: one page, at page 24.
    const QByteArray page = readFixture(QStringLiteral("schema_v2000.mdb"), 4096, 24 * 4096);
    auto whole = parseTableDef(QByteArrayView(page), false, 1252, QStringLiteral("Customers"));
    ASSERT_TRUE(whole.ok()) << whole.error().description.toStdString();
    EXPECT_EQ(whole->columns.size(), 14u);
    EXPECT_EQ(whole->rowCount, 3u);
    EXPECT_EQ(whole->columns[9].name, QStringLiteral("Score"));
    EXPECT_EQ(whole->columns[9].precision, 10);
    EXPECT_EQ(whole->columns[9].scale, 3);
    // Steps of 7 give cuts from 0 to 973 bytes, all short of the definition's end, so each one
    // must fail, and with the table's name in the message.
    for (int n = 0; n < 980; n += 7) { // the definition ends at byte 985
        auto cut = parseTableDef(QByteArrayView(page.left(n)), false, 1252, QStringLiteral("Customers"));
        ASSERT_FALSE(cut.ok()) << n;
        EXPECT_TRUE(cut.error().description.contains(QStringLiteral("Customers"))) << n;
    }
}

TEST_F(AccessTableDef, AnIndexOnAMissingColumnIsMarkedNotTrusted)
{
    QByteArray page = readFixture(QStringLiteral("schema_v2000.mdb"), 4096, 24 * 4096);
    // The real index of PrimaryKey starts after the row counts, columns and
    // their names; its first key is the column number right after 4 bytes.
    auto whole = parseTableDef(QByteArrayView(page), false, 1252, QStringLiteral("Customers"));
    ASSERT_TRUE(whole.ok());
    // 63 bytes of header, 3 row counts of 12 bytes and 14 columns of 25 bytes end at 449. The loop
    // then adds each stored name, two bytes of length and two per character: "Score" takes 12.
    qsizetype at = 0x3f + 3 * 12 + 14 * 25;
    for (const ColumnDef &c : whole->columns)
        at += 2 + c.name.size() * 2;
    // Confirms the computed offset before the byte is changed; with a wrong offset the test would
    // damage something else.
    ASSERT_EQ(quint8(page[at + 4]), 0); // CustomerID, column 0
    page[at + 4] = char(0x40);          // column 64: there is none
    auto damaged = parseTableDef(QByteArrayView(page), false, 1252, QStringLiteral("Customers"));
    // Damage to one index must not cost the table: the definition still parses, the bad index gets
    // a text saying why and loses its keys, and the next index stays unmarked.
    ASSERT_TRUE(damaged.ok());
    EXPECT_TRUE(damaged->indexes[0].inconsistency.contains(QStringLiteral("column number 64")))
        << damaged->indexes[0].inconsistency.toStdString();
    EXPECT_TRUE(damaged->indexes[0].keys.empty()) << "no keys shown that cannot be trusted";
    EXPECT_TRUE(damaged->indexes[1].inconsistency.isEmpty());
}

// ---- text ----

TEST(AccessText, EncodingsOfJet3AndJet4)
{
    // In code page 1252 the byte 0xe4 is ä and 0x80 is the euro sign, one byte for each character.
    EXPECT_EQ(decodeText(QByteArrayView("Ums\xe4tze \x80", 9), true, 1252), QStringLiteral("Umsätze €"));
    EXPECT_EQ(decodeText(QByteArrayView(utf16(QStringLiteral("Bólido"))), false, 0), QStringLiteral("Bólido"));
    // Compressed: one-byte characters, a zero switching to two-byte ones and back.
    EXPECT_EQ(decodeText(QByteArrayView("\xff\xfe" "ab\0\xac\x20\0c", 9), false, 0), QStringLiteral("ab€c"));
    EXPECT_EQ(decodeText(QByteArrayView("\xff\xfe", 2), false, 0), QString());
    EXPECT_EQ(decodeText(QByteArrayView("\xff\xfe" "a\0\xac", 5), false, 0), QStringLiteral("a")) << "a half character is dropped";
    // Without the mark the bytes are plain UTF-16: 61 00 is "a", and the single byte left over is
    // dropped.
    EXPECT_EQ(decodeText(QByteArrayView("a\0b", 3), false, 0), QStringLiteral("a"));
}

// ---- queries ----

QueryRow row(int attribute, const char *expr = nullptr, int flag = 0, const char *n1 = nullptr, const char *n2 = nullptr,
             int order = 0)
{
    QueryRow r;
    r.attribute = attribute;
    // A missing text becomes Null, not an empty string, so a row can leave a field unset.
    r.expression = expr ? Variant(QString::fromUtf8(expr)) : Variant::null();
    r.flag = Variant::integer(qint16(flag));
    r.name1 = n1 ? Variant(QString::fromUtf8(n1)) : Variant::null();
    r.name2 = n2 ? Variant(QString::fromUtf8(n2)) : Variant::null();
    // The order is held as four bytes, lowest first, not as a number: 1 is 01 00 00 00.
    r.order = le32(quint32(order));
    return r;
}

TEST(AccessQuerySql, OptionsAliasesAndRemoteTables)
{
    // The option flags together give the star, TOP, PERCENT and the closing owner access option;
    // the count 5 comes from that row's expression. The row for the other database carries the
    // path as its name and the connect string as its expression.
    const std::vector<QueryRow> rows = {
        row(1, nullptr, 1),
        row(3, nullptr, 0x01 | 0x10 | 0x20 | 0x04, "5"),
        row(4, ";PWD=x", 0, "C:\\other.mdb"),
        row(5, nullptr, 0, "Order Details", "d"),
        row(6, "d.Qty*2", 0, "Twice", nullptr, 1),
        row(11, "d.Qty", 0, "D", nullptr, 1),
    };
    const QueryDefinition q = buildQuery(rows, 0);
    EXPECT_EQ(q.kind, QueryKind::Select);
    EXPECT_EQ(q.sql.toStdString(), "SELECT TOP 5 PERCENT *, d.Qty*2 AS Twice\r\n"
                                   "FROM [Order Details] AS d IN 'C:\\other.mdb' [;PWD=x]\r\n"
                                   "ORDER BY d.Qty DESC\r\n"
                                   "WITH OWNERACCESS OPTION;");
    // The list holds the table's own name, without the alias and without the brackets the SQL
    // needs.
    EXPECT_EQ(q.tables, QStringList{QStringLiteral("Order Details")});
}

TEST(AccessQuerySql, JoinsFoldInTheirStoredOrder)
{
    // Rows arrive in any order; the Order column sorts them.
    const std::vector<QueryRow> rows = {
        row(7, "b.k = c.k", 3, "b", "c", 2), row(5, nullptr, 0, "c", nullptr, 3),
        row(7, "a.k = b.k", 1, "a", "b", 1), row(7, "a.j = b.j", 1, "a", "b", 3),
        row(5, nullptr, 0, "a", nullptr, 1), row(5, nullptr, 0, "b", nullptr, 2),
        row(5, nullptr, 0, "lonely", nullptr, 4), row(6, "a.x", 0, nullptr, nullptr, 1),
        row(1, nullptr, 1),
    };
    EXPECT_EQ(buildQuery(rows, 0).sql.toStdString(),
              "SELECT a.x\r\nFROM (a INNER JOIN b ON (a.k = b.k) AND (a.j = b.j)) RIGHT JOIN c ON b.k = c.k, lonely;");
}

TEST(AccessQuerySql, KindComesFromTheObjectWhenNoRowSaysIt)
{
    // No row with attribute 1 is given, so the kind has to come from the second argument.
    const QueryDefinition q = buildQuery({row(6, "1", 0, nullptr, nullptr, 1)}, 0x80);
    EXPECT_EQ(q.kind, QueryKind::Union);
    // An underscore or a digit later in the name needs no brackets; a space or a digit at the
    // start does.
    EXPECT_EQ(sqlName(QStringLiteral("Plain_1")), QStringLiteral("Plain_1"));
    EXPECT_EQ(sqlName(QStringLiteral("Order Details")), QStringLiteral("[Order Details]"));
    EXPECT_EQ(sqlName(QStringLiteral("1st")), QStringLiteral("[1st]"));
}

} // namespace
} // namespace orv::test
