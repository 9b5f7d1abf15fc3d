// Values as the record text writers write them (recordcsv.h): a real is
// written as SQLite writes it, with its decimal point, so that the next
// program reads a real, but in the fewest digits that read back as the same
// value.
#include "recordcsv.h"
#include "recordjson.h"

#include <QLocale>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

using orv::Variant;

// SQLite's own text of a real (the sqlite3 shell writes this).
QString sqliteText(double value)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT CAST(?1 AS TEXT)", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, value);
    sqlite3_step(st);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return text;
}

struct RealCase {
    const char *name;
    double value;
    const char *text;
};

class RealText : public testing::TestWithParam<RealCase> {};

TEST_P(RealText, IsSqlitesLayoutInTheFewestDigits)
{
    const RealCase &c = GetParam();
    const QString text = orv::Csv::valueText(Variant(c.value));
    EXPECT_EQ(text.toStdString(), c.text);
    EXPECT_EQ(text.toDouble(), c.value) << "reads back as the same value";
    // Where SQLite's 15 digits are the fewest, its own text is the same.
    if (QString::number(c.value, 'g', 15) == QString::number(c.value, 'g', QLocale::FloatingPointShortest)) {
        EXPECT_EQ(text, sqliteText(c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, RealText,
    testing::Values(RealCase{"whole", 100.0, "100.0"}, RealCase{"zero", 0.0, "0.0"},
                    RealCase{"negative_whole", -2.0, "-2.0"}, RealCase{"fraction", 1234.5, "1234.5"},
                    RealCase{"tenth", 0.1, "0.1"}, RealCase{"smallest_fixed", 0.0001, "0.0001"},
                    RealCase{"below_fixed", 0.00001, "1.0e-05"}, RealCase{"small_with_digits", 1.25e-7, "1.25e-07"},
                    RealCase{"largest_fixed", 123456789012345.0, "123456789012345.0"},
                    RealCase{"above_fixed", 1e15, "1.0e+15"}, RealCase{"large", 1e20, "1.0e+20"},
                    RealCase{"huge", -1.5e300, "-1.5e+300"},
                    // 17 digits, where SQLite's 15 would read back as another value
                    RealCase{"needs_17_digits", 0.1 + 0.2, "0.30000000000000004"},
                    RealCase{"smallest", std::numeric_limits<double>::denorm_min(), "5.0e-324"}),
    [](const testing::TestParamInfo<RealCase> &info) { return std::string(info.param.name); });

TEST(RecordText, ASingleIsWrittenInItsOwnDigitsAndJsonKeepsTheRealsPoint)
{
    EXPECT_EQ(orv::Csv::valueText(Variant::single(0.1f)), QStringLiteral("0.1"));
    EXPECT_EQ(orv::Csv::valueText(Variant::single(3.0f)), QStringLiteral("3.0"));
    EXPECT_EQ(orv::Json::value(Variant(100.0), orv::Json::Blobs::Hex), QStringLiteral("100.0"));
    EXPECT_EQ(orv::Json::value(Variant(std::nan("")), orv::Json::Blobs::Hex), QStringLiteral("\"NaN\""));
    EXPECT_EQ(orv::Csv::valueText(Variant(42)), QStringLiteral("42")) << "whole numbers stay whole";
}

} // namespace
