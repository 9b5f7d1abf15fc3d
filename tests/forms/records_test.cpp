// `orvale records`: the record sets as CSV, run through runRecordsCommand.
#include "records.h"
#include "testenv.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const char *const Sql = R"sql(
CREATE TABLE Orders(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER, note TEXT, tag BLOB);
INSERT INTO Orders VALUES
  (1, 'Ann', 1234.5, 3, 'plain', NULL),
  (2, 'Bob, Jr.', 0.1, 7, 'says "hi"', x'00ff'),
  (3, 'Cid', -2.0, NULL, 'two
lines', NULL),
  (4, 'Ann', 1e20, 2, NULL, NULL),
  (5, 'Dee', 45, 9, '', NULL),
  (6, 'Émile', 99.5, 5000000000, 'ünï', NULL);
)sql";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome run(QStringList args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    Outcome r;
    r.status = runRecordsCommand(args, o, e);
    r.out = out.toStdString();
    r.err = err.toStdString();
    return r;
}

struct CsvCase {
    const char *name;
    QStringList args; // after FILE
    const char *expected;
};

QString ordersFile()
{
    static const QString f = test::makeSqliteDatabase(QString::fromUtf8(Sql));
    return f;
}

class RecordsCsv : public testing::TestWithParam<CsvCase> {};

TEST_P(RecordsCsv, PrintsTheRecordSet)
{
    // Numbers must not follow the user's locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Outcome r = run(QStringList{ordersFile()} << GetParam().args);
    QLocale::setDefault(saved);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Output, RecordsCsv,
    testing::Values(
        CsvCase{"whole_table_quoted_where_needed",
                {QStringLiteral("Orders")},
                "id,customer,amount,qty,note,tag\n"
                "1,Ann,1234.5,3,plain,\n"
                "2,\"Bob, Jr.\",0.1,7,\"says \"\"hi\"\"\",0x00FF\n"
                "3,Cid,-2,,\"two\nlines\",\n"
                "4,Ann,1e+20,2,,\n"
                "5,Dee,45,9,,\n"
                "6,Émile,99.5,5000000000,ünï,\n"},
        CsvCase{"filters_in_order_then_the_sort",
                {QStringLiteral("Orders"), QStringLiteral("--filter"), QStringLiteral("qty > 2"),
                 QStringLiteral("--filter=amount < 1000"), QStringLiteral("--sort"), QStringLiteral("[amount] desc")},
                "id,customer,amount,qty,note,tag\n"
                "6,Émile,99.5,5000000000,ünï,\n"
                "5,Dee,45,9,,\n"
                "2,\"Bob, Jr.\",0.1,7,\"says \"\"hi\"\"\",0x00FF\n"},
        CsvCase{"limit_caps_the_records",
                {QStringLiteral("SELECT customer, id FROM Orders ORDER BY id DESC"), QStringLiteral("--limit"),
                 QStringLiteral("2")},
                "customer,id\nÉmile,6\nDee,5\n"},
        CsvCase{"limit_zero_prints_the_field_names",
                {QStringLiteral("Orders"), QStringLiteral("--limit=0")},
                "id,customer,amount,qty,note,tag\n"},
        CsvCase{"no_records", {QStringLiteral("SELECT id AS \"a,b\" FROM Orders WHERE 0")}, "\"a,b\"\n"}),
    [](const testing::TestParamInfo<CsvCase> &info) { return std::string(info.param.name); });

struct FailureCase {
    const char *name;
    QStringList args; // FILE is the placeholder "DB"
    const char *errorPart;
};

class RecordsFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(RecordsFailures, ExitWithStatusOneAndTheMessageOnStderr)
{
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("DB"), ordersFile());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().errorPart), std::string::npos)
        << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RecordsFailures,
    testing::Values(
        FailureCase{"missing_file", {QStringLiteral("DB.gone"), QStringLiteral("Orders")}, "error 3024"},
        FailureCase{"missing_source", {QStringLiteral("DB"), QStringLiteral("Nope")}, "error 3265: Cannot find"},
        FailureCase{"bad_filter",
                    {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--filter"), QStringLiteral("nosuch = 1")},
                    "error 3075: no such column: nosuch"},
        FailureCase{"writing_source", {QStringLiteral("DB"), QStringLiteral("DELETE FROM Orders")}, "error"},
        FailureCase{"missing_source_argument", {QStringLiteral("DB")}, "usage: orvale records"},
        FailureCase{"bad_limit", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--limit"), QStringLiteral("-3")},
                    "--limit needs a whole number"},
        FailureCase{"option_without_value", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--sort")},
                    "--sort needs a value"},
        FailureCase{"unknown_option", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--fast")},
                    "unknown option --fast"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(RecordsAccess, PrintsATableOfAnAccessFile)
{
    ORV_REQUIRE_FIXTURES();
    const Outcome r = run({test::accessFixture(QStringLiteral("nwind.mdb")), QStringLiteral("Customers"),
                       QStringLiteral("--limit"), QStringLiteral("2")});
    ASSERT_EQ(r.status, 0) << r.err;
    const QStringList lines = QString::fromStdString(r.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CustomerID,"))) << r.out;
}

} // namespace
