// Access files converted into PostgreSQL schemas on the program's throwaway
// server: every file proven value for value through Orvale's own PostgreSQL
// engine with every constraint valid, the dialect's values against the
// snapshot's, keys, rules and counters for new rows, and the one
// transaction.
#include "accesssql.h"
#include "convert.h"
#include "convertdialect.h"
#include "converttesting.h"
#include "dbengine.h"
#include "dialectcases.h"
#include "pgtesting.h"
#include "target.h"
#include "testenv.h"

#include <QFileInfo>
#include <QtEndian>

namespace orv::test {
namespace {

// Each test works in a database of its own, so the schemas one test creates cannot meet those of
// another, and the tests may run in any order.
class ToPostgres : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because freshDatabase needs the server. If the assertion below fails,
        // GoogleTest does not run the test's body.
        ORV_REQUIRE_PG();
        m_connection = freshDatabase();
        ASSERT_FALSE(m_connection.isEmpty());
    }

    // The options are taken by value, so setting the schema changes a copy: a caller can use the
    // same options for several schemas. A schema already set in them is overwritten.
    Result<ConvertReport> into(const QString &source, const QString &schema, ConvertOptions options = {})
    {
        options.setSchema(schema);
        return convert(source, m_connection, options);
    }
    // The schema as the engine sees it, its tables named bare.
    Result<std::shared_ptr<Database>> openSchema(const QString &schema)
    {
        // With the search path set to this one schema, a bare table name cannot find a table of
        // another schema. The name goes in unquoted, and PostgreSQL folds such names to lower
        // case, so the tests use lower-case schema names.
        return DBEngine::openDatabase(m_connection + QStringLiteral(" options='-csearch_path=%1'").arg(schema));
    }
    QString value(const QString &sql) { return sqlValue(m_connection, sql); }
    // Returns the server's error message, or an empty string when the statement succeeded, so
    // tests compare with QString() for success and look for a piece of text for a refusal.
    QString run(const QString &sql) { return runSql(m_connection, sql); }

    QString m_connection;
};

TEST_F(ToPostgres, EveryAccessFileArrivesValueForValueWithEveryConstraintValid)
{
    ORV_REQUIRE_FIXTURES();
    // All files go into one database, each into its own numbered schema, so a later conversion
    // also has to cope with what the earlier ones left beside it.
    int n = 0;
    for (const QString &source : accessFiles()) {
        SCOPED_TRACE(source.toStdString());
        const QString schema = QStringLiteral("file%1").arg(++n);
        auto report = into(source, schema);
        // A conversion may fail just where the engine cannot open the source either. Even then the
        // schema must not exist afterwards, as it is created in the transaction that was rolled
        // back.
        if (!report) {
            auto opened = DBEngine::openDatabase(source);
            EXPECT_FALSE(opened.ok()) << report.error().description.toStdString();
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = '%1'").arg(schema)),
                      QStringLiteral("0"));
            continue;
        }
        // The rows meet every key, rule and reference made valid; one they
        // break (Access kept such rows) is NOT VALID, and the report says so.
        int notValid = 0;
        // Occurrences are counted, not entries, because one note can speak of several constraints:
        // a note with two of them adds 2.
        for (const ConvertReport::Entry &e : report->entries())
            notValid += int(e.note.count(QStringLiteral("NOT VALID")));
        // The catalogue has the last word: the number of constraints PostgreSQL holds as not
        // validated must equal the number the report admits to, so neither a silent one nor an
        // invented one passes.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM pg_constraint c JOIN pg_namespace s ON s.oid = c.connamespace "
                                       "WHERE s.nspname = '%1' AND NOT c.convalidated").arg(schema)),
                  QString::number(notValid));
        // The report is also stored as a table in the new schema, one row for each entry.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM \"%1\".orvale_conversion_report").arg(schema)),
                  QString::number(report->entries().size()));
        auto from = DBEngine::openDatabase(source);
        auto to = openSchema(schema);
        ASSERT_TRUE(from.ok());
        ASSERT_TRUE(to.ok()) << to.error().description.toStdString();
        // Both sides are opened anew through the engine, so the proof reads what was really stored
        // and not what the conversion had in memory. The report goes along as the account of what
        // was changed on purpose.
        const Proof proof = proveConversion(**from, **to, *report);
        EXPECT_EQ(proof.problems, QStringList());
        // The proof counts the views it compared; a view it passed over would make the two numbers
        // differ.
        EXPECT_EQ(proof.views, report->views());
    }
}

class PostgresDialectValues : public testing::TestWithParam<DialectCase> {
protected:
    void SetUp() override { ORV_REQUIRE_PG(); }
};

TEST_P(PostgresDialectValues, AreTheSnapshotsValues)
{
    // Created when the first case runs, after SetUp has asked for the server, and then shared by
    // all cases. That is enough because the cases only select expressions and leave nothing
    // behind.
    static const QString connection = freshDatabase();
    const DialectCase &c = GetParam();
    auto sql = mdb::translateExpression(QString::fromUtf8(c.access), {}, conversion::postgresDialect());
    ASSERT_TRUE(sql.ok()) << sql.error().description.toStdString();
    // The marker keeps null apart from an empty string in the text that comes back. The cast to
    // text comes first because coalesce needs both its arguments to be of one type.
    const QString text = sqlValue(connection, QStringLiteral("SELECT coalesce(CAST((%1) AS text), '<null>')").arg(sql->sql));
    EXPECT_EQ(caseValue(c.kind, text, text == u"<null>"), snapshotValue(c)) << c.access << " -> " << sql->sql.toStdString();
}

// The same cases as for SQLite, so both dialects are held to one set of expected values.
INSTANTIATE_TEST_SUITE_P(Cases, PostgresDialectValues, testing::ValuesIn(dialectCases()),
                         [](const testing::TestParamInfo<DialectCase> &info) { return std::string(info.param.label); });

TEST_F(ToPostgres, KeysRulesDefaultsAndCountersHoldForNewRows)
{
    ORV_REQUIRE_FIXTURES();
    auto report = into(accessFixture(QStringLiteral("nwind.mdb")), QStringLiteral("nw"));
    ASSERT_TRUE(report.ok()) << report.error().description.toStdString();
    // No OrderID is given, so the number comes from the column's counter, which must go on after
    // the copied rows. A counter left at its start would hand out numbers from the beginning and
    // sooner or later run into existing orders.
    EXPECT_EQ(value(QStringLiteral("INSERT INTO nw.\"Orders\" (\"CustomerID\") VALUES ('ALFKI') RETURNING \"OrderID\"")),
              QStringLiteral("11078"));
    EXPECT_EQ(value(QStringLiteral("INSERT INTO nw.\"Umsätze\" (\"CustomerID\") VALUES ('ALFKI') RETURNING \"OrderID\"")),
              QStringLiteral("11160"));
    // The rule's ValidationText is the name of the check constraint, and PostgreSQL names the
    // broken constraint in its message, so the user still reads the text written in Access.
    EXPECT_TRUE(run(QStringLiteral("INSERT INTO nw.\"Products\" (\"ProductName\", \"UnitPrice\") VALUES ('x', -1)"))
                    .contains(QStringLiteral("You must enter a positive number.")));
    // The rule PostgreSQL takes and SQLite does not: no birth date in the future.
    EXPECT_TRUE(run(QStringLiteral("INSERT INTO nw.\"Employees\" (\"LastName\", \"FirstName\", \"BirthDate\") "
                                   "VALUES ('a', 'b', now() + interval '1 year')"))
                    .contains(QStringLiteral("check constraint")));
    // Neither column is named in the INSERT, so both values are defaults. The cast to text shows
    // the four decimals of a currency column and a real boolean.
    EXPECT_EQ(value(QStringLiteral("INSERT INTO nw.\"Products\" (\"ProductName\") VALUES ('y') "
                                   "RETURNING \"UnitPrice\"::text || '|' || \"Discontinued\"::text")),
              QStringLiteral("0.0000|false"));
    // The rule on UnitPrice already has this text as its name, so the one on UnitsInStock is named
    // after its column and keeps the text as a comment.
    EXPECT_EQ(value(QStringLiteral("SELECT obj_description(oid) FROM pg_constraint WHERE conname = 'UnitsInStock_check'")),
              QStringLiteral("You must enter a positive number.")) << "a ValidationText that is no free name stays as the rule's comment";
    EXPECT_EQ(value(QStringLiteral("SELECT col_description('nw.\"Orders\"'::regclass, 1)")), QStringLiteral("Unique order number."));
    // Deleting an order must take its details along, as the relationship in the Access file says.
    // Without the cascade the foreign key would refuse the delete, and run would return that
    // message instead of an empty string.
    EXPECT_EQ(run(QStringLiteral("DELETE FROM nw.\"Orders\" WHERE \"OrderID\" = 10248")), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM nw.\"Order Details\" WHERE \"OrderID\" = 10248")), QStringLiteral("0"));
    EXPECT_TRUE(run(QStringLiteral("INSERT INTO nw.\"Orders\" (\"CustomerID\") VALUES ('NOONE')")).contains(QStringLiteral("foreign key")));
    // LIMIT 2 takes the first rows in the view's own order, so this also shows that the ordering
    // of the Access query came through. The alias list renames the view's columns by position.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(\"ProductName\", ',') FROM (SELECT * FROM nw.\"Ten Most Expensive Products\" "
                                   "LIMIT 2) t(\"ProductName\", p)")),
              QStringLiteral("Côte de Blaye,Thüringer Rostbratwurst"));
}

TEST_F(ToPostgres, ComplexAndCalculatedColumns)
{
    ORV_REQUIRE_FIXTURES();
    // A column of several values becomes a table of its own with one row for each value, next to
    // the id of the row it belongs to: row3 has four values and so four rows. Sorting by value and
    // then id makes the joined text the same on every run.
    ASSERT_TRUE(into(accessFixture(QStringLiteral("complexDataTestV2010.accdb")), QStringLiteral("cx")).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(\"id\" || ':' || \"Value\", ',' ORDER BY \"Value\", \"id\") "
                                   "FROM cx.\"Table1_multi-value-data\"")),
              QStringLiteral("row2:value1,row3:value1,row3:value2,row3:value3,row2:value4,row3:value4"));
    // FileData holds the file itself, already taken out of the wrapping Access stores around it;
    // otherwise header bytes would stand before this text.
    EXPECT_EQ(value(QStringLiteral("SELECT convert_from(\"FileData\", 'UTF8') FROM cx.\"Table1_attach-data\" WHERE \"id\" = 'row4'")),
              QStringLiteral("this is some more test data for attachment."));
    auto calc = into(accessFixture(QStringLiteral("calcFieldTestV2010.accdb")), QStringLiteral("calc"));
    ASSERT_TRUE(calc.ok());
    // PostgreSQL computes no generated column from another: those stay stored, as the report says.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                                   "WHERE table_schema = 'calc' AND is_generated = 'ALWAYS'")),
              QStringLiteral("LastFirst,MonthlySalary,IsRich,WeeklySalary,SalaryTest,BoolTest,DecimalTest"));
    for (const ConvertReport::Entry &e : calc->entries()) {
        if (e.object == u"Table1.LastFirstLen") {
            EXPECT_TRUE(e.note.contains(QStringLiteral("kept as the values Access stored"))) << e.note.toStdString();
        }
    }
}

TEST_F(ToPostgres, ASchemaHoldingTablesIsRefusedUnlessReplacedAndAStopLeavesNothing)
{
    ORV_REQUIRE_FIXTURES();
    // The table with its one row is the witness for the rest of the test: it must outlive the
    // refusal and the stopped conversion, and go when a replacement succeeds.
    ASSERT_EQ(run(QStringLiteral("CREATE SCHEMA mine; CREATE TABLE mine.t (a int); INSERT INTO mine.t VALUES (1)")), QString());
    auto refused = into(accessFixture(QStringLiteral("schema_v2000.mdb")), QStringLiteral("mine"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, ErrorNumber::ObjectExists);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM mine.t")), QStringLiteral("1"));

    ConvertOptions stop;
    stop.setReplace(true);
    // Returning false asks the conversion to stop. At 50000 rows the old table has been replaced
    // and many rows are written, so there is real work to undo.
    stop.setProgress([](const ConvertProgress &p) { return p.rowsDone < 50000; });
    auto stopped = into(accessFixture(QStringLiteral("big_v2000.mdb")), QStringLiteral("mine"), stop);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().number, ErrorNumber::Cancelled);
    // pg_class lists indexes, sequences and views as well as tables, so "t" alone shows that
    // nothing of the half-made conversion remained.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(relname, ',') FROM pg_class WHERE relnamespace = 'mine'::regnamespace")),
              QStringLiteral("t")) << "the replaced table is back, nothing else is there";
    // The same stop with a schema that did not exist before: its creation belongs to the
    // transaction too and is undone with the rest.
    auto fresh = into(accessFixture(QStringLiteral("big_v2000.mdb")), QStringLiteral("never"), stop);
    ASSERT_FALSE(fresh.ok());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'never'")), QStringLiteral("0"));

    // Without a progress function the same replacement runs to its end; now the new tables are
    // there and the old one is gone.
    ConvertOptions replace;
    replace.setReplace(true);
    ASSERT_TRUE(into(accessFixture(QStringLiteral("schema_v2000.mdb")), QStringLiteral("mine"), replace).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM mine.\"Orders\"")), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 't' AND relnamespace = 'mine'::regnamespace")),
              QStringLiteral("0"));
}

// Rows go to the server in its binary form: each value as the server's own
// send function writes it.
TEST_F(ToPostgres, BinaryValuesAreTheServersOwn)
{
    // PostgreSQL stores a numeric in groups of four decimal digits, and the values sit around the
    // edges of these groups: 10000 is a single 1 one group up, 0.0005 a single 5 one group below
    // the point. -12.3400 must keep its scale of four, trailing zeros included, and -0 must come
    // out as the server writes it.
    for (const char *decimal : {"0", "-0", "5", "-12.3400", "0.0005", "10000", "1.0001", "102030405060.654321",
                                "-922337203685477.5808", "12345678901234567890.123456789", "0.000000001"}) {
        SCOPED_TRACE(decimal);
        const auto ours = conversion::postgresNumeric(QString::fromLatin1(decimal));
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(QString::fromLatin1(ours->toHex()),
                  value(QStringLiteral("SELECT encode(numeric_send('%1'::numeric), 'hex')").arg(QLatin1String(decimal))));
    }
    // The function takes plain decimals. PostgreSQL itself would read 1e5 and NaN as numerics, but
    // here they yield no value, like malformed text.
    for (const char *notDecimal : {"", "-", "1e5", "1.2.3", "12a", "NaN"})
        EXPECT_FALSE(conversion::postgresNumeric(QString::fromLatin1(notDecimal)).has_value()) << notDecimal;

    // A timestamp travels as microseconds from 2000-01-01, so the dates lie on both sides of it:
    // 2000-01-01 00:00:00.001 is 1000, and noon of the day before is -43200000000.
    for (const char *date : {"0100-01-01 00:00:00", "1899-12-30 00:00:00", "1999-12-31 12:00:00", "2000-01-01 00:00:00.001",
                             "2024-02-29 23:59:59.500", "9999-12-31 23:59:59.999"}) {
        SCOPED_TRACE(date);
        // The first ten characters are the date; the time starts at position 11, after the space.
        // UTC keeps the machine's time zone and its clock changes out of the number.
        const QDateTime at(QDate::fromString(QString::fromLatin1(date).left(10), Qt::ISODate),
                           QTime::fromString(QString::fromLatin1(date).mid(11), Qt::ISODateWithMs), Qt::UTC);
        ASSERT_TRUE(at.isValid());
        // The binary protocol sends the most significant byte first, whatever the machine's own
        // order.
        const qint64 big = qToBigEndian(conversion::postgresTimestamp(at));
        EXPECT_EQ(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(&big), sizeof big).toHex()),
                  value(QStringLiteral("SELECT encode(timestamp_send('%1'::timestamp), 'hex')").arg(QLatin1String(date))));
    }
}

TEST_F(ToPostgres, NoPasswordIsShownOrKept)
{
    ORV_REQUIRE_FIXTURES();
    const QString password = QString::fromUtf8(PgServer::kPassword);
    QString quoted = password;
    // Backslashes are doubled before quotes are escaped. The other way round, the backslash just
    // put before a quote would be doubled too, and the quote would end the value early.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    const QString withPassword = PgServer::instance().connection(databaseOf(m_connection), QString::fromLatin1(PgServer::kPasswordUser))
                                 + QStringLiteral(" password='%1'").arg(quoted);
    ConvertOptions options;
    options.setSchema(QStringLiteral("odbc"));
    // Two passwords are at stake: the one in the connection to the server, and one the Access file
    // keeps in the connection of a linked table.
    auto report = convert(accessFixture(QStringLiteral("odbcLinkerTestV2007.accdb")), withPassword, options);
    ASSERT_TRUE(report.ok()) << report.error().description.toStdString();
    // A piece of the password is looked for rather than the whole, so one that is shown escaped or
    // cut short is found as well.
    EXPECT_FALSE(report->target().contains(QStringLiteral("s3cr"))) << report->target().toStdString();
    EXPECT_FALSE(report->text().contains(QStringLiteral("s3cr")));
    EXPECT_FALSE(report->text().contains(QStringLiteral("DummyPassword")));
    // The report stored in the database is checked too, since it stays there for everyone who can
    // read the schema.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM odbc.orvale_conversion_report WHERE note LIKE '%DummyPassword%' "
                                   "OR became LIKE '%s3cr%'")),
              QStringLiteral("0"));
}

} // namespace
} // namespace orv::test
