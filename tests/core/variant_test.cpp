// The Variant's text conversion, strict conversions and comparison: the rules
// the tree's "name=value" labels and the property dialog's change test rely on.
#include "variant.h"
#include "variantops.h"

#include <QLocale>

#include <gtest/gtest.h>

using orv::Variant;

namespace {

// Runs each test in a fixed locale and puts the previous default back.
class InLocale {
public:
    // The member initializer runs before the body, so m_old holds the default that was in force
    // before l replaces it.
    explicit InLocale(const QLocale &l) : m_old(QLocale()) { QLocale::setDefault(l); }
    // Runs on every way out of the block, including the early return of a failed ASSERT, so a
    // test's locale cannot leak into the next one.
    ~InLocale() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// One value with the text expected for it in each of the two locales. The value itself is built
// once and is independent of the locale; only toText() is called under each one.
struct TextCase {
    const char *name;
    Variant value;
    const char *us;     // en_US
    const char *german; // de_DE
    // googletest finds this by argument-dependent lookup and prints the case's name in place of
    // the object's raw bytes.
    friend void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }
};

// Month and day count from 1, as QDate takes them, and leaving out the time gives midnight. The
// text cases rely on that: a date at midnight is shown without a time.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

class VariantText : public testing::TestWithParam<TextCase> {};

TEST_P(VariantText, FollowsTheUserLocale)
{
    const TextCase &c = GetParam();
    {
        // Each locale has a block of its own, so the first is put back before the second is set.
        InLocale l(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(c.value.toText().toStdString(), c.us);
    }
    {
        InLocale l(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(c.value.toText().toStdString(), c.german);
    }
}

// Currency values are given in ten-thousandths: 15000 is 1.5, and -1 is -0.0001. A day count has
// the date in its whole part and the time in its fraction: 0.5625 of 24 hours is 13.5 hours, so
// 13:30, and day 0 shows the time alone. Before the epoch the fraction still runs forward from
// midnight: -1.25 is day -1, 29 December 1899, plus a quarter day, so 06:00. The names become part
// of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, VariantText,
    testing::Values(
        TextCase{"Empty", Variant(), "", ""},
        TextCase{"Null", Variant::null(), "", ""},
        TextCase{"True", Variant(true), "True", "True"},
        TextCase{"False", Variant(false), "False", "False"},
        TextCase{"String", Variant("a=b"), "a=b", "a=b"},
        TextCase{"Long", Variant(1234567), "1234567", "1234567"},
        TextCase{"NegativeInteger", Variant::integer(-32768), "-32768", "-32768"},
        TextCase{"LongLong", Variant::longLong(9007199254740993LL), "9007199254740993", "9007199254740993"},
        TextCase{"Double", Variant(1.5), "1.5", "1,5"},
        TextCase{"DoubleExponent", Variant(1e20), "1E+20", "1E+20"},
        TextCase{"SingleKeepsSevenDigits", Variant::single(0.1f), "0.1", "0,1"},
        TextCase{"CurrencyWhole", Variant::currencyScaled(20000), "2", "2"},
        TextCase{"CurrencyFraction", Variant::currencyScaled(15000), "1.5", "1,5"},
        TextCase{"CurrencyNegative", Variant::currencyScaled(-1234567), "-123.4567", "-123,4567"},
        TextCase{"CurrencySmallestNegative", Variant::currencyScaled(-1), "-0.0001", "-0,0001"},
        TextCase{"DateOnly", Variant::date(at(2024, 3, 5)), "3/5/2024", "05.03.2024"},
        TextCase{"DateAndTime", Variant::date(at(2024, 3, 5, 13, 30, 5)), "3/5/2024 1:30:05 PM", "05.03.2024 13:30:05"},
        TextCase{"TimeOnly", Variant::oleDate(0.5625), "1:30:00 PM", "13:30:00"},
        TextCase{"DayCountWithTime", Variant::oleDate(45356.25), "3/5/2024 6:00:00 AM", "05.03.2024 06:00:00"},
        TextCase{"BeforeTheEpoch", Variant::oleDate(-1.25), "12/29/1899 6:00:00 AM", "29.12.1899 06:00:00"},
        TextCase{"Binary", Variant::binary(QByteArray("\x01\xab", 2)), "0x01AB", "0x01AB"},
        // A fraction of a second rounds to the nearest second, as Access shows it.
        TextCase{"FractionRoundsUp", Variant::date(at(2024, 3, 5, 7, 24, 17).addMSecs(590)), "3/5/2024 7:24:18 AM",
                 "05.03.2024 07:24:18"},
        TextCase{"FractionRoundsDown", Variant::date(at(2024, 3, 5, 7, 24, 17).addMSecs(499)), "3/5/2024 7:24:17 AM",
                 "05.03.2024 07:24:17"},
        TextCase{"RoundingPastMidnightIsTheNextDay", Variant::date(at(2024, 3, 5, 23, 59, 59).addMSecs(500)), "3/6/2024",
                 "06.03.2024"},
        TextCase{"AFractionOfAStoredDayCount", Variant::oleDate(45356.25 + 0.6 / 86400), "3/5/2024 6:00:01 AM",
                 "05.03.2024 06:00:01"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VariantTypes, CodesAreThePlatformsVariantTypes)
{
    // The codes are spelt as plain numbers because a comparison with the class's own constants
    // would still pass if those were renumbered.
    EXPECT_EQ(Variant("x").type(), 8);
    EXPECT_EQ(Variant(QString()).type(), 8); // an empty string is still a string, not Empty
    EXPECT_EQ(Variant(true).type(), 11);
    EXPECT_EQ(Variant::null().type(), 1);
    EXPECT_EQ(Variant().type(), 0);
    EXPECT_EQ(Variant(3).type(), 3);
    EXPECT_EQ(Variant::currencyScaled(1).type(), 6);
    EXPECT_EQ(Variant::oleDate(1).type(), 7);
    // Booleans hold True as -1, as the platform's 16-bit Boolean does.
    EXPECT_EQ(*Variant(true).toInt64(), -1);
    EXPECT_EQ(*Variant(false).toInt64(), 0);
}

TEST(VariantDates, DayCountsRoundTrip)
{
    // The negative counts catch a conversion that simply adds the fraction: -1.25 would then land
    // on 18:00 of day -2 instead of 06:00 of day -1. 2958465 is 31 December 9999.
    for (double days : {0.0, 1.5, 45356.25, -1.25, -700.75, 2958465.0}) {
        SCOPED_TRACE(days);
        EXPECT_DOUBLE_EQ(Variant::oleDate(days).oleDateValue(), days);
    }
    EXPECT_EQ(Variant::oleDate(0).dateValue(), at(1899, 12, 30));
    // A fraction that rounds up to a whole day moves to the next day, not to 24:00.
    EXPECT_EQ(Variant::oleDate(1.9999999999).dateValue(), at(1900, 1, 1));
}

TEST(VariantConversion, StrictTextRefusesNullAndObjects)
{
    auto null = Variant::null().toStringStrict();
    // The lines below read the error, so the test has to end here if the conversion succeeded.
    ASSERT_FALSE(null.ok());
    EXPECT_EQ(null.error().number, orv::ErrorNumber::InvalidUseOfNull);
    EXPECT_EQ(null.error().description, QStringLiteral("Invalid use of Null"));
    // An object variant holding a null pointer is still an object: it gives a type mismatch, not
    // the error for Null.
    EXPECT_EQ(Variant(std::shared_ptr<orv::DaoObject>()).toStringStrict().error().number, orv::ErrorNumber::TypeMismatch);
    // Empty, unlike Null, converts, and gives an empty string.
    EXPECT_EQ(*Variant().toStringStrict(), QString());
    EXPECT_EQ(*Variant(false).toStringStrict(), QStringLiteral("False"));
}

TEST(VariantConversion, BooleansFromTextAndNumbers)
{
    InLocale l(QLocale(QLocale::English, QLocale::UnitedStates));
    // Surrounding spaces and letter case do not matter for the two words.
    EXPECT_TRUE(*Variant(" TRUE ").toBool());
    EXPECT_FALSE(*Variant("false").toBool());
    // Text that is neither word is read as a number, and any value but zero is True.
    EXPECT_TRUE(*Variant("-1").toBool());
    EXPECT_FALSE(*Variant("0").toBool());
    // The fraction is not rounded to a whole number first, which would make 0.25 False.
    EXPECT_TRUE(*Variant(0.25).toBool());
    EXPECT_EQ(Variant("yes please").toBool().error().number, orv::ErrorNumber::TypeMismatch);
    EXPECT_EQ(Variant::null().toBool().error().number, orv::ErrorNumber::InvalidUseOfNull);
}

TEST(VariantConversion, NumbersFromText)
{
    // The decimal comma in the texts below is read by the default locale, so this must be set
    // before the conversions.
    InLocale l(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(*Variant("1,5").toDouble(), 1.5);
    EXPECT_EQ(*Variant("42").toInt64(), 42);
    EXPECT_EQ(*Variant("2,5").toInt64(), 3); // rounds like the platform's conversion
    // 25000 ten-thousandths are 2.5, which gives 3: the fraction is rounded, not cut off.
    EXPECT_EQ(*Variant::currencyScaled(25000).toInt64(), 3);
    EXPECT_DOUBLE_EQ(*Variant::currencyScaled(-15000).toDouble(), -1.5);
    EXPECT_EQ(Variant("zwölf").toInt64().error().number, orv::ErrorNumber::TypeMismatch);
    EXPECT_EQ(Variant::binary("x").toDouble().error().number, orv::ErrorNumber::TypeMismatch);
}

// The property dialog writes a value only when `value <> text` holds.
TEST(VariantComparison, DiffersFromTextComparesTheText)
{
    // The value's text depends on the locale: under a German one 1.5 would read "1,5" and differ
    // from "1.5".
    InLocale l(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(orv::differsFromText(Variant("abc"), "abc"), std::optional<bool>(false));
    EXPECT_EQ(orv::differsFromText(Variant("abc"), "ABC"), std::optional<bool>(true)); // exact, case-sensitive
    EXPECT_EQ(orv::differsFromText(Variant(true), "True"), std::optional<bool>(false));
    // True converts to the number -1, but its text is "True", and only the text counts here.
    EXPECT_EQ(orv::differsFromText(Variant(true), "-1"), std::optional<bool>(true));
    EXPECT_EQ(orv::differsFromText(Variant(12), "12"), std::optional<bool>(false));
    // Equal as numbers, yet the value's text is "1.5", so "1.50" counts as a change.
    EXPECT_EQ(orv::differsFromText(Variant(1.5), "1.50"), std::optional<bool>(true));
    EXPECT_EQ(orv::differsFromText(Variant::currencyScaled(15000), "1.5"), std::optional<bool>(false));
    EXPECT_EQ(orv::differsFromText(Variant(), ""), std::optional<bool>(false));
    EXPECT_EQ(orv::differsFromText(Variant::null(), ""), std::nullopt); // Null compares to nothing
}

TEST(VariantComparison, EqualityNeedsTypeAndValue)
{
    EXPECT_EQ(Variant("1"), Variant("1"));
    EXPECT_NE(Variant("1"), Variant(1));
    // The same number in another integer type is not equal, so a caller that means only the value
    // must convert first.
    EXPECT_NE(Variant(1), Variant::longLong(1));
    EXPECT_NE(Variant(true), Variant(-1));
    // Here Null equals Null, unlike in differsFromText, which gives no answer for it.
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_NE(Variant::null(), Variant());
    // Day 1 is 31 December 1899 and half a day is noon; both factories give the same type, so the
    // two are equal.
    EXPECT_EQ(Variant::oleDate(1.5), Variant::date(at(1899, 12, 31, 12)));
}

TEST(VariantLeft, CutsOnlyStrings)
{
    const QString sixty(60, u'x');
    EXPECT_EQ(orv::leftChars(Variant(sixty), 50).toText().size(), 50);
    EXPECT_EQ(orv::leftChars(Variant(sixty), 50).type(), Variant::String);
    EXPECT_EQ(orv::leftChars(Variant("short"), 50), Variant("short"));
    // A number is returned whole with its type, although its text has 11 digits and the limit is
    // 3.
    EXPECT_EQ(orv::leftChars(Variant::longLong(12345678901LL), 3), Variant::longLong(12345678901LL));
    EXPECT_EQ(orv::leftChars(Variant::null(), 3), Variant::null());
}

// A character outside the basic plane (two UTF-16 units) is kept whole or
// left out, never cut in half.
TEST(VariantLeft, NeverSplitsACharacterOutsideTheBasicPlane)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    // The character takes units 50 and 51, so a cut at 50 would keep only its first half; the
    // result is one unit shorter than the limit instead.
    const QString straddling = QString(49, u'x') + emoji + QStringLiteral("tail");
    EXPECT_EQ(orv::leftChars(Variant(straddling), 50).toText(), QString(49, u'x'));
    // Here it takes units 49 and 50 and just fits.
    const QString whole = QString(48, u'x') + emoji + QStringLiteral("tail");
    EXPECT_EQ(orv::leftChars(Variant(whole), 50).toText(), QString(48, u'x') + emoji);
    // The string is exactly 51 units long, so nothing is cut even though it ends in a pair.
    EXPECT_EQ(orv::leftChars(Variant(QString(49, u'x') + emoji), 51).toText(), QString(49, u'x') + emoji);
}

} // namespace
