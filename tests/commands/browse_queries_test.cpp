// Browse Records on queries (BrowseQueries): offered only with the property,
// opening views and select queries in the viewer, refusing, with a message
// saying why, the queries that have no records to show.

#include "commandtest.h"

#include <QDialog>

using namespace orv;
using namespace orv::test;

namespace {

// Checks when Browse Records is offered on a query and what choosing it does. The popup and the
// refusals are tested on a fake schema, the viewer on the sample database and an Access fixture.
// The outcome is read from the dialog log: a Form entry means that the viewer opened, a Message
// entry that the query was refused.
class BrowseQueries : public CommandTest {};

TEST_F(BrowseQueries, OfferedOnAQueryOnlyWithTheProperty)
{
    load();
    EXPECT_EQ(rightClick(QStringLiteral("KQ1")), QStringLiteral("Menu:mnuDBPURefresh"));
    // Set on a control that is already loaded: the next right-click has to offer the item without
    // the database being opened again.
    control.setBrowseQueries(true);
    EXPECT_EQ(rightClick(QStringLiteral("KQ1")), QStringLiteral("Menu:mnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURefresh"));
    EXPECT_EQ(rightClick(QStringLiteral("KT1")), QStringLiteral("Menu:mnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURefresh"));
}

// One refused query. The label becomes part of the test's name, so it must be unique and made of
// letters and digits. The message holds only the reason, without the final period, since the test
// adds the sentence around it.
struct RefusedCase {
    const char *label;
    int type;
    const char *sql;
    const char *message;
};

// CommandTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring in a second Test base.
class RefusedQueries : public CommandTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedQueries, AreRefusedSayingWhy)
{
    const RefusedCase &c = GetParam();
    // Replaces the schema's queries with the single Q1, and does so before load() opens the
    // database.
    schema().queries = {{QStringLiteral("Q1"),
                         {{QStringLiteral("Type"), DaoType::Integer, Variant(c.type)},
                          {QStringLiteral("SQL"), DaoType::Memo, Variant(QString::fromLatin1(c.sql))}}}};
    control.setBrowseQueries(true);
    load();
    command(QStringLiteral("KQ1"), "mnuDBPUBrowse");
    EXPECT_EQ(log().toStdString(), std::string("Message(48):The query 'Q1' cannot be browsed: ") + c.message + ".=OK");
    EXPECT_TRUE(control.findChildren<QDialog *>().isEmpty()) << "no viewer";
}

// Type and SQL both matter here: the pass-through case has an ordinary SELECT and differs by its
// type 112, while the parameter case has type 0 and differs by its PARAMETERS clause.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedQueries,
    testing::Values(
        RefusedCase{"Delete", 32, "DELETE FROM T1", "it is a delete query: it changes data instead of showing records"},
        RefusedCase{"Update", 48, "UPDATE T1 SET A = 1", "it is an update query: it changes data instead of showing records"},
        RefusedCase{"Append", 64, "INSERT INTO T1 SELECT * FROM T2", "it is an append query: it changes data instead of showing records"},
        RefusedCase{"MakeTable", 80, "SELECT * INTO T9 FROM T1", "it is a make-table query: it changes data instead of showing records"},
        RefusedCase{"DataDefinition", 96, "CREATE TABLE T9 (a INT)", "it is a data-definition query: it changes the design instead of showing records"},
        RefusedCase{"PassThrough", 112, "SELECT 1", "it is a pass-through query: it runs on its ODBC data source, which this program does not connect to"},
        RefusedCase{"Parameters", 0, "PARAMETERS [Who] Text;\r\nSELECT * FROM T1 WHERE B = [Who]", "it asks for parameters, which a record set cannot be given"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.label); });

// Has no fake database; its tests name a real file themselves.
class SampleQueries : public CommandTest {
protected:
    SampleQueries() : CommandTest(nullptr) {}
};

TEST_F(SampleQueries, AViewOpensInTheViewerAsATableDoes)
{
    control.setBrowseQueries(true);
    control.setDatabaseName(sampleDatabase());
    ASSERT_TRUE(control.currentDatabase());
    dialogs.queueAnswer(QStringLiteral("Close"));
    command(QStringLiteral("Korder_totals"), "mnuDBPUBrowse");
    EXPECT_EQ(log(), QStringLiteral("Form:order_totals=Close"));
}

TEST_F(SampleQueries, AccessQueriesOfEveryKind)
{
    ORV_REQUIRE_FIXTURES();
    control.setBrowseQueries(true);
    control.setDatabaseName(accessFixture(QStringLiteral("queryTestV2003.mdb")));
    ASSERT_TRUE(control.currentDatabase());
    const struct {
        const char *query;
        const char *log;
    } cases[] = {
        {"SelectQuery", "Form:SelectQuery=Close"},
        {"MakeTableQuery", "Message(48):The query 'MakeTableQuery' cannot be browsed: it is a make-table query: it "
                           "changes data instead of showing records.=OK"},
        {"DeleteQuery", "Message(48):The query 'DeleteQuery' cannot be browsed: it is a delete query: it changes data "
                        "instead of showing records.=OK"},
    };
    for (const auto &c : cases) {
        // Queued for each case, though only the viewer's form takes it; the refusals are logged
        // with OK.
        dialogs.queueAnswer(QStringLiteral("Close"));
        command(QStringLiteral("K") + QLatin1String(c.query), "mnuDBPUBrowse");
        EXPECT_EQ(log().toStdString(), c.log) << c.query;
        // Drops a Close that a refusal left unused, so that it cannot answer something in the next
        // case.
        while (dialogs.pendingAnswers() > 0)
            (void)dialogs.takeQueuedAnswer();
    }
}

} // namespace
