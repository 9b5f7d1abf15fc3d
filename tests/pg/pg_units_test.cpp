// The PostgreSQL engine's pieces that need no server: connection strings and
// their passwords, the names of relations, the viewer's bracketed names, and
// values read from the server's text.
#include "pgconninfo.h"
#include "pgnames.h"
#include "pgsql.h"
#include "pgtypes.h"

#include "dbengine.h"
#include "engine.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::pg;

namespace {

struct SplitCase {
    const char *name;
    const char *given;
    const char *kept;        // the connection string without its secrets
    const char *password;    // nullptr: none
    const char *sslpassword = nullptr;
};
void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class PasswordSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PasswordSplit, TakesTheSecretsOutAndKeepsTheRest)
{
    const SplitCase &c = GetParam();
    auto split = splitSecrets(QString::fromUtf8(c.given));
    ASSERT_TRUE(split.ok()) << split.error().description.toStdString();
    EXPECT_EQ(split->connection, QString::fromUtf8(c.kept));
    for (const auto &[keyword, expected] : {std::pair<QByteArray, const char *>{"password", c.password},
                                            {"sslpassword", c.sslpassword}}) {
        const auto it = split->secrets.find(keyword);
        if (expected) {
            ASSERT_NE(it, split->secrets.end()) << keyword.constData();
            EXPECT_EQ(QByteArray(it->second.data(), it->second.size()), QByteArray(expected)) << keyword.constData();
        } else {
            EXPECT_EQ(it, split->secrets.end()) << keyword.constData();
        }
    }
    EXPECT_TRUE(isConnectionString(split->connection)) << "what is left still reads as a connection string";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PasswordSplit,
    testing::Values(
        SplitCase{"UriUserAndPassword", "postgresql://ann:s%40cret@db.example:5433/shop?sslmode=require",
                  "postgresql://ann@db.example:5433/shop?sslmode=require", "s@cret"},
        SplitCase{"UriShortScheme", "postgres://ann:pw@h/d", "postgres://ann@h/d", "pw"},
        SplitCase{"UriPasswordWithoutUser", "postgresql://:pw@h/d", "postgresql://@h/d", "pw"},
        SplitCase{"UriPasswordParameter", "postgresql://h/d?password=p%26w&sslmode=verify-full&application_name=x",
                  "postgresql://h/d?sslmode=verify-full&application_name=x", "p&w"},
        SplitCase{"UriOnlyParameter", "postgresql:///d?host=/tmp&password=x", "postgresql:///d?host=/tmp", "x"},
        SplitCase{"UriWithout", "postgresql://ann@h/d?sslmode=disable", "postgresql://ann@h/d?sslmode=disable", nullptr},
        SplitCase{"UriAtInPath", "postgresql://h/d@x", "postgresql://h/d@x", nullptr},
        SplitCase{"UriQuestionMarkInPassword", "postgresql://u:a?b#c@h/d?sslmode=require",
                  "postgresql://u@h/d?sslmode=require", "a?b#c"},
        SplitCase{"KeyValue", "host=h password=secret dbname=d", "host=h dbname=d", "secret"},
        SplitCase{"KeyValueQuoted", "host=h password='it\\'s' user=u", "host=h user=u", "it's"},
        SplitCase{"KeyValueQuotedEscapes", "host=h password = 'a b\\'c\\\\' sslmode=require", "host=h sslmode=require",
                  "a b'c\\"},
        SplitCase{"KeyValueFirst", "password=x host=h", "host=h", "x"},
        SplitCase{"KeyValueGluedAfterTheQuote", "host=h password='x y'port=5", "host=h port=5", "x y"},
        SplitCase{"KeyValueLastOneCounts", "password=a host=h password=b", "host=h", "b"},
        SplitCase{"KeyValueWithout", "service=shop sslmode=require", "service=shop sslmode=require", nullptr},
        SplitCase{"KeyValueEmptyPassword", "host=h password=''", "host=h", nullptr},
        // libpq reads "?password=" as part of the user part's password: it ends at the "@".
        SplitCase{"UriPasswordHoldingAPasswordParameter", "postgresql://u:a?password=b@h/d", "postgresql://u@h/d",
                  "a?password=b"},
        // The blank after the backslash belongs to the host's value ("h "), and stays.
        SplitCase{"KeyValueEscapedBlankBeforeTheSecret", "host=h\\  password=p", "host=h\\ ", "p"},
        SplitCase{"KeyValueSslPassword", "host=h sslpassword=k sslmode=require", "host=h sslmode=require", nullptr,
                  "k"},
        SplitCase{"UriSslPasswordParameter", "postgresql://u:p@h/d?sslpassword=k%20x&sslmode=require",
                  "postgresql://u@h/d?sslmode=require", "p", "k x"}),
    [](const testing::TestParamInfo<SplitCase> &i) { return std::string(i.param.name); });

TEST(ConnectionStrings, AreToldFromFileNames)
{
    for (const char *yes : {"postgresql://h/d", "postgres://", "host=/tmp dbname=x", "service=shop",
                            "dbname = x  sslmode=require"})
        EXPECT_TRUE(isConnectionString(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"", "shop.db", "/tmp/a=b.db", "a=b", "host=x nonsense=y", "postgresql:/h", "host",
                           "host='open"})
        EXPECT_FALSE(isConnectionString(QString::fromUtf8(no))) << no;
}

TEST(ConnectionStrings, AnUnreadableOneFailsWithoutQuotingIt)
{
    auto split = splitSecrets(QStringLiteral("host=h password='hunter2"));
    ASSERT_FALSE(split.ok());
    EXPECT_EQ(split.error().number, ErrorNumber::InvalidProcedureCall);
    EXPECT_FALSE(split.error().description.contains(QStringLiteral("hunter2")));
}

TEST(ConnectionStrings, AnUnreadableOneKeepsNoneOfItsPassword)
{
    for (const char *text : {"host=h password='hunter2", "host=h password=hunter2 oops", "password = hunter2 x",
                             "host=h sslpassword=hunter2 oops"}) {
        const QString name = QString::fromUtf8(text);
        EXPECT_TRUE(mentionsSecret(name)) << text;
        EXPECT_FALSE(scrubbed(name).contains(QStringLiteral("hunter2"))) << text;
        EXPECT_FALSE(DBEngine::withoutPassword(name).contains(QStringLiteral("hunter2"))) << text;
        auto opened = DBEngine::openDatabase(name);
        ASSERT_FALSE(opened.ok());
        EXPECT_FALSE(opened.error().description.contains(QStringLiteral("hunter2"))) << text;
    }
    EXPECT_FALSE(mentionsSecret(QStringLiteral("/data/passwords.db")));
    // A URI whose password cannot be told from the rest keeps neither user part nor password parameters.
    const QString odd = QStringLiteral("postgresql://?e=&password=hunter2/x?e=&:a@@d=x");
    EXPECT_FALSE(splitSecrets(odd).ok());
    EXPECT_FALSE(DBEngine::withoutPassword(odd).contains(QStringLiteral("hunter2")));
    EXPECT_EQ(DBEngine::withoutPassword(QStringLiteral("/data/shop.db")), QStringLiteral("/data/shop.db"));
}

TEST(SecretStore, RemembersByConnectionAndForgets)
{
    const QString a = QStringLiteral("host=store_a");
    SecretStore::rememberOne(a, "password", SecretBytes(QByteArray("one")));
    SecretStore::rememberOne(a, "password", SecretBytes(QByteArray("two")));
    SecretStore::rememberOne(a, "sslpassword", SecretBytes(QByteArray("key")));
    Secrets found = SecretStore::find(a);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_STREQ(found["password"].data(), "two");
    EXPECT_TRUE(SecretStore::find(QStringLiteral("host=store_b")).empty());
    SecretStore::forget(a, "password");
    EXPECT_EQ(SecretStore::find(a).count("password"), 0u) << "a refused password goes, the key's stays";
    EXPECT_EQ(SecretStore::find(a).count("sslpassword"), 1u);
    SecretStore::forgetAll(a);
    EXPECT_TRUE(SecretStore::find(a).empty());
    EXPECT_TRUE(SecretStore::isKnown(a)) << "the name still stands for a connection";
    EXPECT_FALSE(SecretStore::isKnown(QStringLiteral("host=store_b")));
}

TEST(SecretStore, EveryHolderHasItsOwnBuffer)
{
    // A wipe overwrites the bytes where they live: no holder shares them
    // with another, as copies of a QByteArray would.
    const QString c = QStringLiteral("host=store_c");
    SecretStore::rememberOne(c, "password", SecretBytes(QByteArray("hunter2")));
    Secrets first = SecretStore::find(c);
    Secrets second = SecretStore::find(c);
    EXPECT_NE(first["password"].data(), second["password"].data());
    SecretBytes copy = first["password"];
    EXPECT_NE(copy.data(), first["password"].data());
    first["password"].wipe();
    EXPECT_TRUE(first["password"].isEmpty());
    EXPECT_STREQ(copy.data(), "hunter2");
    EXPECT_STREQ(SecretStore::find(c)["password"].data(), "hunter2");
    SecretStore::forgetAll(c);
}

TEST(SecretStore, ArgumentsThatMayHoldASecretAreToldWithoutLibpq)
{
    for (const char *yes : {"host=h password=x", "postgresql://u:p@h/d", "postgres://h/d?sslpassword=k",
                            "sslpassword=k host=h"})
        EXPECT_TRUE(mayHoldSecret(yes)) << yes;
    for (const char *no : {"shop.db", "tree", "--depth", "postgresql://h/d", "total > 100", "host=h dbname=d"})
        EXPECT_FALSE(mayHoldSecret(no)) << no;
}

struct NameCase {
    const char *name;
    const char *schema;
    const char *relation;
    bool visible;
    const char *display;
};
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class RelationNames : public testing::TestWithParam<NameCase> {};

TEST_P(RelationNames, ReadBackToTheirParts)
{
    const NameCase &c = GetParam();
    const QString display = displayName(QString::fromUtf8(c.schema), QString::fromUtf8(c.relation), c.visible);
    EXPECT_EQ(display, QString::fromUtf8(c.display));
    const auto parsed = parseDisplayName(display);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->name, QString::fromUtf8(c.relation));
    EXPECT_EQ(parsed->schema, c.visible ? QString() : QString::fromUtf8(c.schema));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelationNames,
    testing::Values(NameCase{"Visible", "public", "orders", true, "orders"},
                    NameCase{"Qualified", "sales", "orders", false, "sales.orders"},
                    NameCase{"SpacesAndCase", "Sales Dept", "Order Lines", false, "Sales Dept.Order Lines"},
                    NameCase{"DotInName", "public", "a.b", true, "\"a.b\""},
                    NameCase{"DotInBoth", "x.y", "a.b", false, "\"x.y\".\"a.b\""},
                    NameCase{"LeadingQuote", "s", "\"q", false, "s.\"\"\"q\""},
                    NameCase{"InnerQuote", "s", "a\"b", false, "s.a\"b"},
                    NameCase{"Unicode", "ventes", "\u00e9t\u00e9", false, "ventes.\u00e9t\u00e9"}),
    [](const testing::TestParamInfo<NameCase> &i) { return std::string(i.param.name); });

TEST(RelationNames, TextThatIsNoNameIsRefused)
{
    for (const char *bad : {"", ".x", "x.", "a.b.c", "\"open", "\"a\"b", "s.\"a\"b"})
        EXPECT_FALSE(parseDisplayName(QString::fromUtf8(bad)).has_value()) << bad;
}

struct BracketCase {
    const char *name;
    const char *given;
    const char *expected;
};
void PrintTo(const BracketCase &c, std::ostream *os) { *os << c.name; }

class Brackets : public testing::TestWithParam<BracketCase> {};

TEST_P(Brackets, BecomeQuotedNamesWhereATermBegins)
{
    EXPECT_EQ(bracketsToIdentifiers(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Brackets,
    testing::Values(BracketCase{"HeaderClick", "[Order Date]", "\"Order Date\""},
                    BracketCase{"Descending", "[qty] desc", "\"qty\" desc"},
                    BracketCase{"QuoteInside", "[a\"b]", "\"a\"\"b\""},
                    BracketCase{"InAFilter", "[qty] > 3 AND [code] = 'x'", "\"qty\" > 3 AND \"code\" = 'x'"},
                    BracketCase{"AfterOperatorAndComma", "-[a], ([b])", "-\"a\", (\"b\")"},
                    BracketCase{"Subscript", "tags[1] = 'x'", "tags[1] = 'x'"},
                    BracketCase{"SubscriptOfExpression", "(a)[1]", "(a)[1]"},
                    BracketCase{"ArrayConstructor", "x = ARRAY[1, 2]", "x = ARRAY[1, 2]"},
                    BracketCase{"ArrayType", "x::int[] = y", "x::int[] = y"},
                    BracketCase{"InsideLiteral", "note = '[a]'", "note = '[a]'"},
                    BracketCase{"InsideEscapeLiteral", "note = E'\\'[a]'", "note = E'\\'[a]'"},
                    BracketCase{"InsideDollarQuote", "note = $$[a]$$ OR [b]", "note = $$[a]$$ OR \"b\""},
                    BracketCase{"InsideComment", "x -- [a]\n", "x -- [a]\n"},
                    BracketCase{"Unclosed", "[a", "[a"}),
    [](const testing::TestParamInfo<BracketCase> &i) { return std::string(i.param.name); });

struct ValueCase {
    const char *name;
    Oid type;
    const char *text;
    Variant expected;
};
void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, ComeFromTheServersText)
{
    const ValueCase &c = GetParam();
    const Variant v = valueOf(c.type, c.text, int(qstrlen(c.text)));
    EXPECT_EQ(v.type(), c.expected.type()) << v.toText().toStdString();
    if (c.expected.type() == Variant::Double && std::isnan(*c.expected.toDouble()))
        EXPECT_TRUE(std::isnan(*v.toDouble()));
    else
        EXPECT_EQ(v, c.expected) << v.toText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Values,
    testing::Values(
        ValueCase{"BoolTrue", 16, "t", Variant(true)},
        ValueCase{"BoolFalse", 16, "f", Variant(false)},
        ValueCase{"Int2", 21, "-12", Variant::integer(-12)},
        ValueCase{"Int4", 23, "2147483647", Variant::longInt(2147483647)},
        ValueCase{"Int8", 20, "9007199254740993", Variant::longLong(9007199254740993LL)},
        ValueCase{"Float4", 700, "1.5", Variant::single(1.5f)},
        ValueCase{"Float8", 701, "0.1", Variant(0.1)},
        // The server's words, as numeric's: "nan" and "-inf" in one place and "NaN" in another no more.
        ValueCase{"Float8NaN", 701, "NaN", Variant(QStringLiteral("NaN"))},
        ValueCase{"Float8Infinity", 701, "-Infinity", Variant(QStringLiteral("-Infinity"))},
        ValueCase{"Float4Infinity", 700, "Infinity", Variant(QStringLiteral("Infinity"))},
        ValueCase{"NumericStaysExact", 1700, "12345678901234567890.0123456789",
                  Variant(QStringLiteral("12345678901234567890.0123456789"))},
        ValueCase{"Money", 790, "-$1,234.56", Variant::currencyScaled(-12345600)},
        ValueCase{"MoneyBeyondACurrency", 790, "$92,233,720,368,547,758.07", Variant(QStringLiteral("92233720368547758.07"))},
        ValueCase{"MoneyBeyondACurrencyBelow", 790, "-$92,233,720,368,547,758.08",
                  Variant(QStringLiteral("-92233720368547758.08"))},
        ValueCase{"Date", 1082, "2024-02-29", Variant::date(QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC))},
        ValueCase{"DateBeforeChrist", 1082, "0044-03-15 BC", Variant(QStringLiteral("0044-03-15 BC"))},
        ValueCase{"DateInfinity", 1082, "infinity", Variant(QStringLiteral("infinity"))},
        ValueCase{"DateBeyond9999", 1082, "10000-01-01", Variant(QStringLiteral("10000-01-01"))},
        ValueCase{"TimestampMilliseconds", 1114, "2024-02-29 13:45:10.25", Variant(QStringLiteral("2024-02-29 13:45:10.25"))},
        ValueCase{"TimestampAtMidnightKeepsItsTime", 1114, "2024-03-01 00:00:00",
                  Variant(QStringLiteral("2024-03-01 00:00:00"))},
        ValueCase{"TimestampMicroseconds", 1114, "2024-02-29 13:45:10.123456",
                  Variant(QStringLiteral("2024-02-29 13:45:10.123456"))},
        ValueCase{"TimestampWithZone", 1184, "2024-02-29 11:45:10+00", Variant(QStringLiteral("2024-02-29 11:45:10+00"))},
        ValueCase{"Bytea", 17, "\\x00ff10", Variant::binary(QByteArray("\x00\xff\x10", 3))},
        ValueCase{"Uuid", 2950, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11",
                  Variant(QStringLiteral("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"))},
        ValueCase{"TextArray", 1009, "{x,\"y z\"}", Variant(QStringLiteral("{x,\"y z\"}"))},
        ValueCase{"Unicode", 25, "\xc3\xa9t\xc3\xa9", Variant(QStringLiteral("\u00e9t\u00e9"))}),
    [](const testing::TestParamInfo<ValueCase> &i) { return std::string(i.param.name); });

TEST(Types, MapOntoTheDaoTypes)
{
    EXPECT_EQ(daoTypeOf(16), DaoType::Boolean);
    EXPECT_EQ(daoTypeOf(23), DaoType::Long);
    EXPECT_EQ(daoTypeOf(20), DaoType::BigInt);
    EXPECT_EQ(daoTypeOf(1700), DaoType::Decimal);
    EXPECT_EQ(daoTypeOf(1082), DaoType::Date);
    EXPECT_EQ(daoTypeOf(1114), DaoType::TimeStamp);
    EXPECT_EQ(daoTypeOf(17), DaoType::LongBinary);
    EXPECT_EQ(daoTypeOf(2950), DaoType::Guid);
    EXPECT_EQ(daoTypeOf(3802), DaoType::Memo);
    EXPECT_EQ(daoTypeOf(1184), DaoType::Text);
    EXPECT_EQ(daoSizeOf(1043, 24), 20) << "varchar(20)";
    EXPECT_EQ(daoSizeOf(1043, -1), 0) << "varchar";
}

} // namespace
