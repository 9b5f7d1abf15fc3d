// The faults the fuzzers found, each checked by what it did wrong (the kept
// inputs in replay_test.cpp show them only under the sanitizers).

#include "accesssql.h"
#include "entries.h"
#include "testenv.h"
#include "mdbsnapshot.h"
#include "variant.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <limits>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

// A stored date/time holds any double; only the dates of the format's range
// are dates. Beyond it the conversion to a day count was undefined (and gave
// a garbage date); now the number stays a number.
struct DayCount {
    const char *name;
    double days;
    int type;
};

class StoredDayCount : public testing::TestWithParam<DayCount> {};

TEST_P(StoredDayCount, IsADateOnlyInsideTheRangeOfDates)
{
    const Variant v = Variant::oleDate(GetParam().days);
    EXPECT_EQ(v.type(), GetParam().type);
    if (v.type() == Variant::Double) {
        const double d = v.toDouble().valueOr(0);
        EXPECT_TRUE(std::isnan(GetParam().days) ? std::isnan(d) : d == GetParam().days);
    } else {
        EXPECT_FALSE(v.toText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, StoredDayCount,
    testing::Values(DayCount{"first_day_of_year_100", -657434.0, Variant::Date},
                    DayCount{"last_moment_of_9999", 2958465.99, Variant::Date},
                    DayCount{"year_10000", 2958466.0, Variant::Double},
                    DayCount{"before_year_100", -657435.0, Variant::Double},
                    DayCount{"huge", 7.76426e+35, Variant::Double},
                    DayCount{"infinite", std::numeric_limits<double>::infinity(), Variant::Double},
                    DayCount{"not_a_number", std::numeric_limits<double>::quiet_NaN(), Variant::Double}),
    [](const testing::TestParamInfo<DayCount> &i) { return std::string(i.param.name); });

// What the snapshot's SQLite says to one expression: its value as text, or
// "error: " + the message.
std::string evaluate(const char *expression)
{
    auto snap = mdb::Snapshot::create();
    if (!snap)
        return "no snapshot";
    sqlite3_stmt *st = nullptr;
    const std::string sql = std::string("SELECT ") + expression;
    std::string out;
    if (sqlite3_prepare_v2((*snap)->db(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        out = std::string("error: ") + sqlite3_errmsg((*snap)->db());
    } else if (sqlite3_step(st) == SQLITE_ROW) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        out = t ? t : "NULL";
    } else {
        out = std::string("error: ") + sqlite3_errmsg((*snap)->db());
    }
    sqlite3_finalize(st);
    return out;
}

// Mod and \ convert their operands to whole numbers; numbers beyond 64 bits
// made that conversion undefined. They are an overflow, as in Access.
TEST(IntegerOperators, OverflowInsteadOfUndefinedConversion)
{
    EXPECT_EQ(evaluate("orv_mod(1e308, 7)"), "error: Overflow");
    EXPECT_EQ(evaluate("orv_intdiv(-1e19, 2)"), "error: Overflow");
    EXPECT_EQ(evaluate("orv_mod(5, 1e300)"), "error: Overflow");
    EXPECT_EQ(evaluate("orv_mod(17, 5)"), "2");
    EXPECT_EQ(evaluate("orv_intdiv(-9, 2)"), "-4");
    EXPECT_EQ(evaluate("orv_mod(9.2e15, 7)"), std::to_string(9200000000000000LL % 7));
}

// + of two whole numbers overflowed 64 bits (undefined); the sum is now a
// real number, as the sum of a whole and a real number already was.
TEST(Addition, BeyondSixtyFourBitsIsAReal)
{
    EXPECT_EQ(evaluate("orv_add(1777777777795556240, 7777777777777777778)"), "9.55555555557333e+18");
    EXPECT_EQ(evaluate("orv_add(-9223372036854775807, -2)"), "-9.22337203685478e+18");
    EXPECT_EQ(evaluate("orv_add(9223372036854775806, 1)"), "9223372036854775807");
    EXPECT_EQ(evaluate("orv_add('a', 'b')"), "ab");
}

std::string nested(int depth, const char *inner)
{
    return std::string(size_t(depth), '(') + inner + std::string(size_t(depth), ')');
}

// A typed filter or a stored query nested a few hundred levels deep ran the
// recursive translator out of stack and took the host down. Deep nesting is
// now a syntax error; everyday nesting still translates.
TEST(DeepNesting, IsRefusedBeforeTheStackRunsOut)
{
    for (int depth : {400, 100000}) {
        const QString deep = QString::fromStdString(nested(depth, "1"));
        auto c = mdb::translateCondition(deep);
        ASSERT_FALSE(c.ok()) << depth;
        EXPECT_EQ(c.error().number, ErrorNumber::SyntaxError);
        EXPECT_TRUE(c.error().description.contains(QStringLiteral("nested too deeply"))) << c.error().description.toStdString();
    }
    const QString nots = QStringLiteral("Not ").repeated(5000) + QStringLiteral("True");
    EXPECT_FALSE(mdb::translateCondition(nots).ok());
    const QString minus = QStringLiteral("-").repeated(5000) + QStringLiteral("1");
    EXPECT_FALSE(mdb::translateCondition(minus).ok());
    mdb::SqlContext ctx;
    ctx.source = [](const QString &n) -> Result<QString> { return n; };
    const QString joins = QStringLiteral("SELECT * FROM ") + QString::fromStdString(nested(5000, "t"));
    EXPECT_FALSE(mdb::translateSelect(joins, ctx).ok());

    EXPECT_TRUE(mdb::translateCondition(QString::fromStdString(nested(30, "[a] = 1"))).ok());
    EXPECT_TRUE(mdb::translateCondition(QStringLiteral("IIf([a], IIf([b], IIf([c], 1, 2), 3), Not Not [d])")).ok());
    EXPECT_TRUE(mdb::translateSelect(QStringLiteral("SELECT * FROM ((a INNER JOIN b ON a.x = b.x) "
                                                    "INNER JOIN c ON b.y = c.y)"),
                                     ctx)
                    .ok());
}

// Seventeen bytes changed in a real file (found by fuzz_schemaWrite) give an
// object stored properties on which libmdb's own catalog reader, which also
// parses every object's properties, loops without end and eats all memory.
// The writer's read-back asked libmdb for its catalog and hung there; now it
// reads MSysObjects as libmdb reads any table, and the change ends.
TEST(SchemaWriterFinding, ReadBackDoesNotHangInLibmdbsPropertyParser)
{
    const QString fixture = orv::test::accessFixture(QStringLiteral("ASampleDatabase.accdb"));
    if (orv::test::fixturesDir().isEmpty())
        GTEST_SKIP() << orv::test::fixturesMissingMessage().toStdString();
    QFile f(fixture);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const std::pair<int, char> changes[] = {
        {0x113bf, 0x01}, {0x113c0, 0x06}, {0x29c4b, 0x03}, {0x29c4d, 0x00}, {0x29c4e, 0x00}, {0x29c50, 0x00},
        {0x29c52, 0x00}, {0x63ef8, 0x00}, {0x63ef9, char(0x80)}, {0x63efa, 0x01}, {0x63efc, 0x00}, {0x63efd, 0x0f},
        {0x63efe, 0x05}, {0x69516, 0x6c}, {0x69cfa, 0x03}, {0x69d00, 0x00}, {0x7489c, 0x40},
    };
    for (auto [at, value] : changes)
        bytes[at] = value;
    const pid_t child = fork();
    if (child == 0) {
        alarm(30); // a hang ends the child with SIGALRM, its appetite with a failed allocation
#if !defined(__SANITIZE_ADDRESS__) && !(defined(__has_feature) && __has_feature(address_sanitizer))
        // (AddressSanitizer maps its shadow memory in the same address space.)
        const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        orv::fuzz::quietMessages();
        orv::fuzz::schemaWrite(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "exited " + std::to_string(WEXITSTATUS(status)));
}

} // namespace
