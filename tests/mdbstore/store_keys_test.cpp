// Index keys made by the encoder, case by case: the forms Access wrote in the
// test files (checked there wholesale by store_fixtures_test.cpp) and the
// characters the encoder refuses rather than guess.

#include "indexkey.h"

#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::mdb::store;

namespace {

// Hand-made column layouts and cell bytes go through encodeKeyColumn and encodeTextKey, and the
// keys come back as spaced hex text to compare with literals. hex() turns a refusal into text as
// well, so one table can hold both expected keys and expected refusals. Two parameterized suites
// run the tables, one for typed cells and one for text under two collations. The plain tests at
// the end check what the hex text does not show: error numbers, the length limit, and refusals
// that depend on the column. No database file is opened.
ColumnLayout column(int type, quint8 sortVersion = 0)
{
    ColumnLayout c;
    c.name = QStringLiteral("c");
    c.type = type;
    c.sortOrder = 1033;
    c.sortVersion = sortVersion;
    return c;
}

// Writes the lowest byte first. The mask keeps the two's complement pattern of a negative value,
// so le(-1, 4) is ff ff ff ff and le(0x0f000000, 4) is 00 00 00 0f. n must not exceed 8, or the
// shift would pass the width of v.
QByteArray le(qint64 v, int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

QByteArray leDouble(double d)
{
    QByteArray b(8, '\0');
    memcpy(b.data(), &d, 8);
    return b;
}

QString hex(const Result<QByteArray> &r)
{
    return r ? QString::fromLatin1(r->toHex(' ')) : QStringLiteral("refused: ") + r.error().description;
}

struct KeyCase {
    const char *name;
    ColumnLayout column;
    bool ascending;
    // std::nullopt stands for Null, which has a key of its own. An empty byte array is a value
    // with no bytes, which is a different case.
    std::optional<QByteArray> cell;
    const char *key;
};

class StoreKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StoreKeys, IsTheFormAccessStores)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(hex(encodeKeyColumn(c.column, c.ascending, c.cell)).toStdString(), c.key);
}

// Writes each UTF-16 unit low byte first, so "a" becomes 61 00.
QByteArray utf16(const QString &s)
{
    QByteArray b;
    for (QChar ch : s) {
        b.append(char(ch.unicode() & 0xff));
        b.append(char(ch.unicode() >> 8));
    }
    return b;
}

// An ascending key starts with 7f, then the value high byte first with its sign bit flipped, so
// that byte order is number order: 0x0f000000 gives 8f 00 00 00. A negative double is inverted
// whole: c0 00 … becomes 3f ff …. Descending inverts the finished key, flag included: 7f 80 00 00
// 01 becomes 80 7f ff ff fe. Binary goes in groups of eight padded with zeros, each followed by 09
// if another group comes, else by the count of bytes used.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreKeys,
    ::testing::Values(
        // MSysObjects' ParentId of the tables folder, and its Id column's values.
        KeyCase{"long", column(mdb::JetType::Long), true, le(0x0f000000, 4), "7f 8f 00 00 00"},
        KeyCase{"long_negative", column(mdb::JetType::Long), true, le(-1, 4), "7f 7f ff ff ff"},
        KeyCase{"long_descending", column(mdb::JetType::Long), false, le(1, 4), "80 7f ff ff fe"},
        KeyCase{"null", column(mdb::JetType::Long), true, std::nullopt, "00"},
        KeyCase{"null_descending", column(mdb::JetType::Long), false, std::nullopt, "ff"},
        KeyCase{"byte", column(mdb::JetType::Byte), true, QByteArray(1, '\x2a'), "7f 2a"},
        KeyCase{"yes", column(mdb::JetType::Boolean), true, QByteArray(1, '\1'), "7f 00"},
        KeyCase{"no", column(mdb::JetType::Boolean), true, QByteArray(1, '\0'), "7f ff"},
        KeyCase{"double", column(mdb::JetType::Double), true, leDouble(2.0), "7f c0 00 00 00 00 00 00 00"},
        KeyCase{"double_negative", column(mdb::JetType::Double), true, leDouble(-2.0), "7f 3f ff ff ff ff ff ff ff"},
        KeyCase{"date_descending", column(mdb::JetType::DateTime), false, leDouble(2.0), "80 3f ff ff ff ff ff ff ff"},
        KeyCase{"binary_short", column(mdb::JetType::Binary), true, QByteArray::fromHex("0102"), "7f 01 02 00 00 00 00 00 00 02"},
        KeyCase{"binary_two_groups", column(mdb::JetType::Binary), true, QByteArray::fromHex("010203040506070809"),
                "7f 01 02 03 04 05 06 07 08 09 09 00 00 00 00 00 00 00 01"},
        // A GUID's first three groups are stored little-endian, keyed in written order.
        KeyCase{"guid", column(mdb::JetType::Guid), true, QByteArray::fromHex("33221100554477668899aabbccddeeff"),
                "7f 00 11 22 33 44 55 66 77 09 88 99 aa bb cc dd ee ff 08"}),
    [](const auto &info) { return std::string(info.param.name); });

struct TextCase {
    const char *name;
    Collation collation;
    // Read up to its terminating zero, so a case cannot contain U+0000.
    const char16_t *text;
    const char *key; // or the start of the refusal
};

class StoreTextKeys : public ::testing::TestWithParam<TextCase> {};

TEST_P(StoreTextKeys, AreMadeOrRefused)
{
    const TextCase &c = GetParam();
    const QString key = hex(encodeTextKey(c.collation, QString::fromUtf16(c.text), true));
    // Compares the start because refusals are listed by their opening words. The keys in the table
    // are written out to their closing 00.
    EXPECT_TRUE(key.startsWith(QString::fromUtf8(c.key))) << key.toStdString();
}

// The legacy collation gives these letters one byte each, the general one two: "Ab" is 4a 4c or 0e
// 02 0e 09. 01 ends the weights and 00 the key. In "Ból" the accent part is 02 for B and 0e for ó,
// with nothing for the l after the last accent. "Z-1" and "a-b" share the tail 80 0b 06 82 because
// their hyphens stand at the same place.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreTextKeys,
    ::testing::Values(
        // As Access wrote them in the test files.
        TextCase{"legacy_word", Collation::GeneralLegacy, u"DataAccessPages", "4f 4a 6d 4a 4a 4d 4d 51 6b 6b 66 4a 55 51 6b 01 00"},
        TextCase{"legacy_case_blind", Collation::GeneralLegacy, u"dataaccesspages", "4f 4a 6d 4a 4a 4d 4d 51 6b 6b 66 4a 55 51 6b 01 00"},
        TextCase{"trailing_spaces_ignored", Collation::GeneralLegacy, u"Ab  ", "4a 4c 01 00"},
        TextCase{"empty", Collation::GeneralLegacy, u"", "01 00"},
        TextCase{"general_word", Collation::General, u"Ab1", "0e 02 0e 09 0d 19 01 00"},
        // Hyphens sort as if absent; their place and code follow the weights.
        TextCase{"legacy_hyphen", Collation::GeneralLegacy, u"Z-1", "78 38 01 01 01 01 80 0b 06 82 00"},
        TextCase{"general_hyphen", Collation::General, u"a-b", "0e 02 0e 09 01 01 01 01 80 0b 06 82 00"},
        // Accents weigh after the letters: 2 for each letter before without one.
        TextCase{"legacy_accent", Collation::GeneralLegacy, u"B\u00f3l", "4c 64 5e 01 02 0e 00"},
        TextCase{"accent_in_general_refused", Collation::General, u"B\u00f3l", "refused: The text 'B\u00f3l' holds the character"},
        TextCase{"unchecked_accent_refused", Collation::GeneralLegacy, u"\u00e8", "refused: The text"},
        TextCase{"control_character_refused", Collation::GeneralLegacy, u"\u0003DirData", "refused: The text"},
        TextCase{"other_script_refused", Collation::GeneralLegacy, u"\u0391", "refused: The text '\u0391' holds the character '\u0391' (U+0391)"},
        TextCase{"accent_and_hyphen_refused", Collation::GeneralLegacy, u"\u00e5-a", "refused: The text '\u00e5-a' mixes accented letters"}),
    [](const auto &info) { return std::string(info.param.name); });

// Found by fuzzing the writer: a damaged definition made a Long column of a
// row hold no bytes, and making its key wrote past them.
TEST(StoreKeyFaults, ANumberOfTheWrongLengthIsRefusedAsDamage)
{
    // No bytes, one too few and one too many for a Long, which takes four.
    for (const QByteArray &cell : {QByteArray(), QByteArray(3, '\1'), QByteArray(5, '\1')}) {
        auto key = encodeKeyColumn(column(mdb::JetType::Long), true, cell);
        ASSERT_FALSE(key) << cell.size();
        EXPECT_EQ(key.error().number, ErrorNumber::NotADatabase);
    }
    // Four bytes would do for a Long but not for a Double, so the length has to be checked against
    // the column's type.
    EXPECT_FALSE(encodeKeyColumn(column(mdb::JetType::Double), true, QByteArray(4, '\0')));
}

TEST(StoreTextKeyLimits, OnlyTheFirst255CharactersCountAndDescendingTextIsRefused)
{
    const QString longText(300, u'a');
    // Of the 300 letters 255 are kept at one byte each, and the closing 01 00 makes 257.
    EXPECT_EQ(encodeTextKey(Collation::GeneralLegacy, longText, true)->size(), 255 + 2);
    ColumnLayout text = column(mdb::JetType::Text);
    auto descending = encodeKeyColumn(text, false, utf16(QStringLiteral("a")));
    ASSERT_FALSE(descending);
    EXPECT_EQ(descending.error().number, ErrorNumber::NotSupported);
    ColumnLayout otherOrder = text;
    // The key is ascending here, so the direction cannot be the reason for the refusal; the sort
    // order is all that differs from the column above.
    otherOrder.sortOrder = 1053;
    EXPECT_FALSE(encodeKeyColumn(otherOrder, true, utf16(QStringLiteral("a"))));
}

} // namespace
