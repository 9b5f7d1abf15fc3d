// `orvale records`: the record sets as CSV, TSV and JSON, run through
// runRecordsCommand; usage errors and failures with their statuses.
#include "fakeengine.h"
#include "recordcsv.h"
#include "recordjson.h"
#include "records.h"
#include "recordtsv.h"
#include "testenv.h"

#include <QFile>
#include <QLocale>

#include <algorithm>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace orv;

namespace {

// The tests call runRecordsCommand in-process with the words a user would type and compare its
// status, stdout and stderr with what is expected. Most read one shared SQLite database built from
// this script; others use a few megabytes of text and bytes, a fake engine that logs its requests,
// tables of SQLite's modules, or an Access file. The rows are picked for their edge cases: a comma
// and quotes in row 2, a line break in row 3, NULL against the empty string in the notes of rows 4
// and 5, and a quantity beyond 32 bits in row 6.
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

// What one call left behind. The status starts at -1, which no test accepts, so a default value
// can't pass for a result.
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
    // The command writes into strings instead of the real stdout and stderr. QTextStream appends
    // to a QString without buffering, so both strings are complete when they are read below,
    // although the streams still exist.
    r.status = runRecordsCommand(args, o, e);
    // toStdString gives UTF-8, so names such as "Émile" are compared byte for byte with the
    // literals in the cases.
    r.out = out.toStdString();
    r.err = err.toStdString();
    return r;
}

// One successful call and its complete stdout; in spite of the name it serves the TSV and JSON
// cases too. FILE is left out because the database's path is known only at run time.
struct CsvCase {
    const char *name;
    QStringList args; // after FILE
    const char *expected;
};

// The database is made on the first call and then shared by every test in the process that asks
// for it, so no test may change its rows. The writing_source case relies on this too: its DELETE
// has to be refused, or later tests would find Orders empty.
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
    // German writes 1234.5 as 1.234,5, and the comma would also split a CSV field in two. With
    // this default in place, output that followed the locale would differ from the expected text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Outcome r = run(QStringList{ordersFile()} << GetParam().args);
    // Put back before the checks, so the default locale is the former one for whatever runs next,
    // whether or not the checks pass.
    QLocale::setDefault(saved);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().expected);
}

// In the filter case, qty > 2 drops row 3 (NULL is not greater than 2) and row 4 (qty 2); amount <
// 1000 then drops row 1 with 1234.5. Sorting what is left by amount, descending, gives 99.5, 45
// and 0.1, that is rows 6, 5 and 2. The same case passes --filter both with a separate value and
// with "=". The 45 of row 5 prints as 45.0 because its column is REAL. JSON has no infinity, so
// 1e300 * 1e300 comes out as a string, and the bytes 00 FF are AP8= in base64.
INSTANTIATE_TEST_SUITE_P(
    Output, RecordsCsv,
    testing::Values(
        CsvCase{"whole_table_quoted_where_needed",
                {QStringLiteral("Orders")},
                "id,customer,amount,qty,note,tag\n"
                "1,Ann,1234.5,3,plain,\n"
                "2,\"Bob, Jr.\",0.1,7,\"says \"\"hi\"\"\",0x00FF\n"
                "3,Cid,-2.0,,\"two\nlines\",\n"
                "4,Ann,1.0e+20,2,,\n"
                "5,Dee,45.0,9,,\n"
                "6,Émile,99.5,5000000000,ünï,\n"},
        CsvCase{"filters_in_order_then_the_sort",
                {QStringLiteral("Orders"), QStringLiteral("--filter"), QStringLiteral("qty > 2"),
                 QStringLiteral("--filter=amount < 1000"), QStringLiteral("--sort"), QStringLiteral("[amount] desc")},
                "id,customer,amount,qty,note,tag\n"
                "6,Émile,99.5,5000000000,ünï,\n"
                "5,Dee,45.0,9,,\n"
                "2,\"Bob, Jr.\",0.1,7,\"says \"\"hi\"\"\",0x00FF\n"},
        CsvCase{"limit_caps_the_records",
                {QStringLiteral("SELECT customer, id FROM Orders ORDER BY id DESC"), QStringLiteral("--limit"),
                 QStringLiteral("2")},
                "customer,id\nÉmile,6\nDee,5\n"},
        CsvCase{"limit_zero_prints_the_field_names",
                {QStringLiteral("Orders"), QStringLiteral("--limit=0")},
                "id,customer,amount,qty,note,tag\n"},
        CsvCase{"no_records", {QStringLiteral("SELECT id AS \"a,b\" FROM Orders WHERE 0")}, "\"a,b\"\n"},
        // NULL and the empty string look alike unless --null tells them apart.
        CsvCase{"null_text_tells_null_from_empty",
                {QStringLiteral("SELECT id, note FROM Orders WHERE id IN (4, 5)"), QStringLiteral("--null"),
                 QStringLiteral("NULL"), QStringLiteral("--no-header")},
                "4,NULL\n5,\n"},
        CsvCase{"tsv_one_line_per_record",
                {QStringLiteral("SELECT id, customer, note, tag FROM Orders WHERE id IN (2, 3, 4)"),
                 QStringLiteral("--format=tsv"), QStringLiteral("--null"), QStringLiteral("\\N")},
                "id\tcustomer\tnote\ttag\n"
                "2\tBob, Jr.\tsays \"hi\"\t0x00FF\n"
                "3\tCid\ttwo\\nlines\t\\N\n"
                "4\tAnn\t\\N\t\\N\n"},
        CsvCase{"tsv_escapes_tabs_and_backslashes",
                {QStringLiteral("SELECT 'a' || char(9) || 'b\\c' || char(13) AS \"x\ty\""), QStringLiteral("--format"),
                 QStringLiteral("tsv")},
                "x\\ty\na\\tb\\\\c\\r\n"},
        CsvCase{"json_keeps_types",
                {QStringLiteral("Orders"), QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--limit"),
                 QStringLiteral("3")},
                "[\n"
                "{\"id\":1,\"customer\":\"Ann\",\"amount\":1234.5,\"qty\":3,\"note\":\"plain\",\"tag\":null},\n"
                "{\"id\":2,\"customer\":\"Bob, Jr.\",\"amount\":0.1,\"qty\":7,\"note\":\"says \\\"hi\\\"\",\"tag\":\"0x00FF\"},\n"
                "{\"id\":3,\"customer\":\"Cid\",\"amount\":-2.0,\"qty\":null,\"note\":\"two\\nlines\",\"tag\":null}\n"
                "]\n"},
        CsvCase{"json_without_header_gives_arrays_and_base64_blobs",
                {QStringLiteral("SELECT id, tag, 5000000000 AS big, 1e300 * 1e300 AS inf FROM Orders WHERE id = 2"),
                 QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--no-header"), QStringLiteral("--blob"),
                 QStringLiteral("base64")},
                "[\n[2,\"AP8=\",5000000000,\"Infinity\"]\n]\n"},
        CsvCase{"json_of_no_records_is_an_empty_array",
                {QStringLiteral("SELECT id FROM Orders WHERE 0"), QStringLiteral("--format"), QStringLiteral("json")},
                "[]\n"},
        CsvCase{"csv_blob_as_base64",
                {QStringLiteral("SELECT tag FROM Orders WHERE id = 2"), QStringLiteral("--blob=base64")},
                "tag\nAP8=\n"}),
    [](const testing::TestParamInfo<CsvCase> &info) { return std::string(info.param.name); });

// Shared by the failure and the usage tests. errorPart is only searched for within stderr, so a
// case can leave out the parts of a message that vary, such as the path.
struct FailureCase {
    const char *name;
    QStringList args; // FILE is the placeholder "DB"
    const char *errorPart;
};

class RecordsFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(RecordsFailures, ExitWithStatusOneAndTheMessageOnStderr)
{
    // A copy, since the parameter is const and the replacement works in place.
    QStringList args = GetParam().args;
    // Every "DB" inside any argument is replaced, not just a whole word: "DB.gone" becomes the
    // real path with ".gone" after it, a file that isn't there. A new case must therefore not use
    // these two capitals in a source, filter or option.
    args.replaceInStrings(QStringLiteral("DB"), ordersFile());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 1);
    // These failures come before anything is printed, so not even the field names may show. A stop
    // by the time limit also ends with status 1 but keeps its output.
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
                    "error 3075: The filter 'nosuch = 1' cannot be used: no such column: nosuch"},
        FailureCase{"writing_source", {QStringLiteral("DB"), QStringLiteral("DELETE FROM Orders")}, "error"},
        FailureCase{"a_directory", {QStringLiteral("/"), QStringLiteral("Orders")}, "error 3343: '/' is a directory"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// Words that mean nothing: status 2, the reason and the usage on stderr, nothing on stdout.
class RecordsUsage : public testing::TestWithParam<FailureCase> {};

// Status 2 separates a command line that makes no sense from a request that failed, which gives 1.
// The arguments still name a real database, so the words alone are what is wrong.
TEST_P(RecordsUsage, ExitWithStatusTwoTheReasonAndTheUsage)
{
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("DB"), ordersFile());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The prefix joined to the reason pins where the message starts. Cases whose text ends in a
    // line break pin its end as well, so nothing may follow the reason on that line.
    EXPECT_NE(r.err.find(std::string("orvale records: ") + GetParam().errorPart), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage: orvale records [options] FILE SOURCE"), std::string::npos) << r.err;
}

// The bounds differ between the options: a limit of 0 is valid and prints just the field names,
// while a timeout of 0 is refused. --filter may be repeated, but a second --sort is an error.
INSTANTIATE_TEST_SUITE_P(
    Usage, RecordsUsage,
    testing::Values(
        FailureCase{"missing_source_argument", {QStringLiteral("DB")}, "missing SOURCE"},
        FailureCase{"extra_argument", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("more")},
                    "unexpected argument 'more'"},
        FailureCase{"negative_limit", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--limit=-3")},
                    "--limit needs a whole number of records, 0 or more, not '-3'"},
        FailureCase{"limit_not_a_number", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--limit"), QStringLiteral("ten")},
                    "--limit needs a whole number of records, 0 or more, not 'ten'"},
        FailureCase{"option_without_value", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--sort")},
                    "missing value after '--sort'\n"},
        FailureCase{"unknown_option", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--fast")},
                    "unknown option '--fast'\n"},
        FailureCase{"unknown_format", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--format"), QStringLiteral("xml")},
                    "--format is csv, tsv or json, not 'xml'"},
        FailureCase{"unknown_blob_encoding", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--blob"), QStringLiteral("raw")},
                    "--blob is hex or base64, not 'raw'"},
        FailureCase{"zero_timeout", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--timeout"), QStringLiteral("0")},
                    "--timeout needs a number of seconds above 0, not '0'"},
        FailureCase{"two_sorts", {QStringLiteral("DB"), QStringLiteral("Orders"), QStringLiteral("--sort"), QStringLiteral("id"),
                                  QStringLiteral("--sort"), QStringLiteral("qty")},
                    "--sort is given more than once"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// ---- values too large to be turned into text whole ----

// A text of a few million characters with every character the formats treat
// specially, some of them and a character outside the basic plane (two
// UTF-16 units) where pieces of the text end, and a binary value of a few
// million bytes: the lines come out as the writers of whole values write them.
struct LargeValues {
    // A database whose table "big" holds a single row: the text, the bytes and the number 7. The
    // two values are also kept here, because the expected output is computed from them.
    QString file;
    QString text;
    QByteArray blob;
};

const LargeValues &largeValues()
{
    // Built once, on first use, as the values take time and memory to make; callers share it by
    // const reference.
    static const LargeValues v = [] {
        LargeValues l;
        const QString specials = QStringLiteral("a,b\"c\td\ne\rf\\g\x01h ") + QString::fromUtf8("\xF0\x9F\x98\x80");
        // A pass adds 18 UTF-16 units of specials and 16383 of filler, 16401 in all. That is 17
        // more than 16 K, so the specials start 17 units further along against each multiple of 16
        // K instead of meeting it at the same spot. The loop ends after 192 passes with 3148992
        // units.
        while (l.text.size() < 3 * 1024 * 1024)
            l.text += specials + QString(16 * 1024 - 1 - (l.text.size() % 7), u'x');
        // The bytes run 0, 131, 6 and so on, i * 131 modulo 256. As 131 is odd, each run of 256
        // holds every byte value once, zero included. The largest product is about 412 million,
        // well within an int.
        for (int i = 0; l.blob.size() < 3 * 1024 * 1024; ++i)
            l.blob += char(i * 131);
        l.file = test::makeSqliteDatabase(QStringLiteral("CREATE TABLE big(t TEXT, b BLOB, n INTEGER);"));
        sqlite3 *db = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a lambda that returns one.
        EXPECT_EQ(sqlite3_open(QFile::encodeName(l.file).constData(), &db), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        // The large values are bound as parameters, so they need no quoting and the statement
        // stays short.
        sqlite3_prepare_v2(db, "INSERT INTO big VALUES(?, ?, 7)", -1, &st, nullptr);
        const QByteArray utf8 = l.text.toUtf8();
        // The length is in UTF-8 bytes, not in QString units: the character outside the basic
        // plane counts 4 here and 2 there. SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, l.blob.constData(), int(l.blob.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // Finalized before the close, since sqlite3_close refuses a connection that still has an
        // open statement.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return l;
    }();
    return v;
}

// The expected output is put together from the functions that convert a whole value at once, such
// as Csv::field and Tsv::escaped. The test thus shows that the command agrees with them on large
// values; that their results are right is for the small cases to show.
TEST(RecordsOfLargeValues, ComeOutAsWholeValuesWould)
{
    const LargeValues &v = largeValues();
    const Variant text(v.text), blob = Variant::binary(v.blob);
    const QString hex = blob.toText();
    // The CSV, TSV and plain JSON expectations rest on this text, so its form is checked first:
    // "0x" and two digits for each byte.
    ASSERT_TRUE(hex.startsWith(QStringLiteral("0x")) && hex.size() == 2 + 2 * v.blob.size());
    const QString base64 = QString::fromLatin1(v.blob.toBase64());
    struct Case {
        const char *name;
        QStringList args;
        QString expected;
    };
    const Case cases[] = {
        {"csv", {}, QStringLiteral("t,b,n\n") + Csv::field(v.text) + u',' + hex + QStringLiteral(",7\n")},
        {"tsv", {QStringLiteral("--format=tsv")}, QStringLiteral("t\tb\tn\n") + Tsv::escaped(v.text) + u'\t' + hex + QStringLiteral("\t7\n")},
        {"json", {QStringLiteral("--format=json")},
         QStringLiteral("[\n{\"t\":") + Json::value(text, Json::Blobs::Hex) + QStringLiteral(",\"b\":") + Json::value(blob, Json::Blobs::Hex)
             + QStringLiteral(",\"n\":7}\n]\n")},
        {"csv_base64", {QStringLiteral("--blob=base64"), QStringLiteral("--no-header")},
         Csv::field(v.text) + u',' + base64 + QStringLiteral(",7\n")},
        {"json_base64", {QStringLiteral("--format=json"), QStringLiteral("--blob=base64"), QStringLiteral("--no-header")},
         QStringLiteral("[\n[") + Json::string(v.text) + QStringLiteral(",\"") + base64 + QStringLiteral("\",7]\n]\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(QStringList{v.file, QStringLiteral("big")} << c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        const QString out = QString::fromStdString(r.out);
        // Fatal, because std::mismatch below is given no end for the expected text and would read
        // past it if that were the shorter one.
        ASSERT_EQ(out.size(), c.expected.size());
        // EXPECT_TRUE keeps megabytes of text out of a failure message; the offset of the first
        // difference is reported instead.
        EXPECT_TRUE(out == c.expected) << "first difference at " << std::mismatch(out.begin(), out.end(), c.expected.begin()).first - out.begin();
    }
}

// Dates are written to the nearest second, the day carried over at midnight.
TEST(RecordDates, RoundToTheNearestSecond)
{
    // 600 ms rounds up to midnight of the next day. A date at midnight is written without a time,
    // hence the bare 2024-03-06 below.
    const QDateTime late(QDate(2024, 3, 5), QTime(23, 59, 59, 600));
    // One millisecond short of the half second: 17.499 stays at 17, and with the millisecond added
    // 17.500 becomes 18.
    const QDateTime early(QDate(2024, 3, 5), QTime(7, 24, 17, 499));
    EXPECT_EQ(Csv::valueText(Variant::date(late)), QStringLiteral("2024-03-06"));
    EXPECT_EQ(Csv::valueText(Variant::date(early)), QStringLiteral("2024-03-05 07:24:17"));
    EXPECT_EQ(Csv::valueText(Variant::date(early.addMSecs(1))), QStringLiteral("2024-03-05 07:24:18"));
    EXPECT_EQ(Json::value(Variant::date(late), Json::Blobs::Hex), QStringLiteral("\"2024-03-06\""));
    EXPECT_EQ(Json::value(Variant::date(early.addMSecs(1)), Json::Blobs::Hex), QStringLiteral("\"2024-03-05T07:24:18\""));
}

// Undoing the four escapes gives back what was escaped; a backslash before
// anything else, or at the end, stays.
TEST(TsvEscapes, UndoneGiveBackTheText)
{
    // The third text holds a real backslash followed by n. It must come back as those two
    // characters, which works only if the backslash itself is escaped.
    for (const QString &text : {QStringLiteral("plain"), QStringLiteral("a\tb\nc\rd\\e"), QStringLiteral("\\n is not a break"),
                                QStringLiteral("\\\\\t\n"), QString()})
        EXPECT_EQ(Tsv::unescaped(Tsv::escaped(text)), text);
    EXPECT_EQ(Tsv::unescaped(u"C:\\x\\"), QStringLiteral("C:\\x\\"));
    // The text is a, two backslashes, n, b. The pair has to be read first, as one backslash, which
    // leaves a plain n; replacing the escapes one kind after another could find a line break in
    // it.
    EXPECT_EQ(Tsv::unescaped(u"a\\\\nb"), QStringLiteral("a\\nb"));
}

// The time limit stops a source that never ends; what was printed stays.
TEST(RecordsStop, TheTimeLimitStopsWithStatusOne)
{
    // The recursive query has no end condition, so without the time limit this call would not
    // return.
    const Outcome r = run({ordersFile(),
                           QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n"),
                           QStringLiteral("--timeout"), QStringLiteral("0.3")});
    EXPECT_EQ(r.status, 1);
    // Only the first lines are compared, as the number of records read in 0.3 s depends on the
    // machine.
    EXPECT_EQ(r.out.substr(0, 6), "x\n1\n2\n") << "the records read before the stop are printed";
    EXPECT_NE(r.err.find("orvale records: stopped: the time limit of 0.3 s (--timeout) was reached"), std::string::npos)
        << r.err;
}

// The limit reaches the engine with the request, so it may sort only the top.
TEST(RecordsLimit, GoesToTheEngineWithTheRequest)
{
    test::FakeDatabase fake(test::smallSchema());
    const Outcome r = run({fake.schema->fileName, QStringLiteral("T1"), QStringLiteral("--sort"), QStringLiteral("[A] desc"),
                           QStringLiteral("--filter"), QStringLiteral("A > 1"), QStringLiteral("--limit"), QStringLiteral("7")});
    // Exactly one request, and checked fatally, since front() on an empty list is undefined.
    ASSERT_EQ(fake.schema->recordRequests.size(), 1u) << r.err;
    const RecordRequest &seen = fake.schema->recordRequests.front();
    EXPECT_EQ(seen.source, QStringLiteral("T1"));
    EXPECT_EQ(seen.limit, 7);
    EXPECT_EQ(seen.sort, QStringLiteral("[A] desc"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("A > 1")});
}
// `orvale records` on the tables of SQLite's own modules prints what the
// sqlite3 library reads from the same table on a connection of its own.
QString csvField(const QString &text)
{
    // The quoting is written out here instead of calling Csv::field, so the expected side shares
    // no code with the output it is compared with. For example, says "hi" becomes "says ""hi""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the table directly through the sqlite3 library and returns it as CSV with a line of column
// names. If the statement can't be prepared, SQLite's message is returned in place of the CSV.
QString sqlite3Csv(const QString &file, const QString &table)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = (QStringLiteral("SELECT * FROM \"%1\"").arg(table)).toUtf8();
    QString csv;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            names << csvField(QString::fromUtf8(sqlite3_column_name(st, i)));
        csv = names.join(u',') + u'\n';
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            // SQLite converts numbers to text itself. For NULL it returns a null pointer, which
            // fromUtf8 turns into an empty string, the same empty field the command prints without
            // --null.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                values << csvField(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            csv += values.join(u',') + u'\n';
        }
    } else {
        csv = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // Also reached when preparing failed; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return csv;
}

struct ModuleCase {
    const char *name;
    const char *sql; // empty: the sample database
    const char *table;
};

class RecordsOfModules : public testing::TestWithParam<ModuleCase> {};

TEST_P(RecordsOfModules, EqualWhatSqliteReads)
{
    const QString file = *GetParam().sql ? test::makeSqliteDatabase(QString::fromUtf8(GetParam().sql)) : test::sampleDatabase();
    const QString table = QString::fromUtf8(GetParam().table);
    const QString expected = sqlite3Csv(file, table);
    // At least two line breaks mean the column names and one record. This stops an empty table
    // from passing as equal, and an error message returned in place of the CSV fails here and is
    // shown.
    ASSERT_GT(expected.count(u'\n'), 1) << expected.toStdString();
    const Outcome r = run({file, table});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected.toStdString());
}

// Reals are chosen so that SQLite's text of them is the shortest one too.
INSTANTIATE_TEST_SUITE_P(
    Modules, RecordsOfModules,
    testing::Values(
        ModuleCase{"fts5_of_the_sample", "", "product_docs"},
        ModuleCase{"fts4",
                   "CREATE VIRTUAL TABLE notes USING fts4(title, body);"
                   "INSERT INTO notes VALUES ('first', 'a note, with a comma'), ('second', 'says \"hi\"');",
                   "notes"},
        ModuleCase{"rtree",
                   "CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1, y0, y1);"
                   "INSERT INTO boxes VALUES (1, 0.5, 1.5, 2.25, 3.75), (2, -4.5, 10.125, 0.5, 0.75);",
                   "boxes"}),
    [](const testing::TestParamInfo<ModuleCase> &info) { return std::string(info.param.name); });

TEST(RecordsAccess, PrintsATableOfAnAccessFile)
{
    ORV_REQUIRE_FIXTURES();
    const Outcome r = run({test::accessFixture(QStringLiteral("nwind.mdb")), QStringLiteral("Customers"),
                       QStringLiteral("--limit"), QStringLiteral("2")});
    ASSERT_EQ(r.status, 0) << r.err;
    const QStringList lines = QString::fromStdString(r.out).split(u'\n', Qt::SkipEmptyParts);
    // The field names and two records; the piece after the last line break is empty and was
    // skipped. The count holds as long as no field of these two records contains a line break.
    ASSERT_EQ(lines.size(), 3) << r.out;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CustomerID,"))) << r.out;
}

} // namespace
