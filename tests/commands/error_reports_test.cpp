// ErrorReported: every failure the control shows the user reaches the host as
// a signal too, with the error's number and description, just before the
// message box; questions and other boxes raise nothing. The transcript
// interleaves the signal and the dialog service's log in the order they came.

#include "commandtest.h"

#include "data1.h"
#include "frmdatagrid.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Extends the small schema with what the cases need: a text property that the form can edit, and a
// path the engine finds but rejects as no database. A path in neither the schema nor brokenFiles,
// such as '/fake/missing.mdb', gives the could-not-find error instead.
std::shared_ptr<FakeSchema> reportSchema()
{
    auto s = smallSchema();
    s->tables[0].properties.push_back(
        {QStringLiteral("Description"), DaoType::Text, Variant(QStringLiteral("People")), false, true});
    s->brokenFiles.insert(QStringLiteral("/fake/broken.mdb"));
    return s;
}

// Fixture that writes signals and dialog entries into one list, so that a test can check their
// order and not just their presence. The using lines make inherited members public because the
// cases are free lambdas that reach the fixture through a reference.
class ErrorReports : public CommandTest {
public:
    // What the cases below act through.
    using CommandTest::control;
    using CommandTest::dialogs;
    using CommandTest::schema;
    using CommandTest::tree;

protected:
    ErrorReports() : CommandTest(reportSchema())
    {
        QObject::connect(&control, &Orvale::ErrorReported, &control, [this](int number, const QString &description) {
            transcript << QStringLiteral("ErrorReported(%1):%2").arg(number).arg(description);
        });
        // Appends to the same list as the signal handler above. With two separate lists, a message
        // box shown before its signal would go unnoticed.
        dialogs.onEntry = [this](const ScriptedDialogs::Entry &e) {
            transcript << entryText(e);
            // The exchange empties onForm before the call, so a form that is shown again after a
            // refusal does not run the hook twice. The entry's own line is already in the
            // transcript by then.
            if (onForm && e.kind == ScriptedDialogs::Entry::Form)
                std::exchange(onForm, nullptr)();
        };
    }
    void SetUp() override
    {
        CommandTest::SetUp();
        setFlags(true, true, true);
        load();
        expand(QStringLiteral("KT1"));
        expand(QStringLiteral("KT1>Properties"));
        // Cleared last, so nothing logged while loading and expanding counts towards a case.
        transcript.clear();
    }
public:
    // The popup's item on the node, from a clean transcript.
    void commandOn(const QString &key, const char *item)
    {
        rightClick(key);
        // Cleared between the click and the choice, so the transcript holds what the chosen item
        // causes and nothing from opening the popup.
        transcript.clear();
        choose(item);
    }

    QStringList transcript;
    std::function<void()> onForm; // runs once, when the next form is shown
};

// One scenario: act drives the control, and transcript is the full expected text, its lines joined
// by line feeds. The name ends up in the test's name, so it must be unique and use letters, digits
// and underscores. PrintTo makes GoogleTest print that name for the parameter.
struct ReportCase {
    const char *name;
    std::function<void(ErrorReports &)> act;
    const char *transcript;
    friend void PrintTo(const ReportCase &c, std::ostream *os) { *os << c.name; }
};

class EveryShownFailure : public ErrorReports, public testing::WithParamInterface<ReportCase> {};

TEST_P(EveryShownFailure, IsReportedBySignalJustBeforeItsMessage)
{
    GetParam().act(*this);
    // Compares the whole transcript, so an extra, missing or swapped line fails. A failed ASSERT
    // inside act leaves just the lambda, and this check still runs.
    EXPECT_EQ(transcript.join(u'\n').toStdString(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Control, EveryShownFailure,
    testing::Values(
        ReportCase{"open_not_a_database",
                   [](ErrorReports &t) { t.control.setDatabaseName(QStringLiteral("/fake/broken.mdb")); },
                   "ErrorReported(3343):'/fake/broken.mdb' is not a database file.\n"
                   "Message(0):'/fake/broken.mdb' is not a database file.=OK"},
        ReportCase{"open_missing_file",
                   [](ErrorReports &t) { t.control.setDatabaseName(QStringLiteral("/fake/missing.mdb")); },
                   "ErrorReported(3024):Could not find file '/fake/missing.mdb'.\n"
                   "OpenFile:Open Database=\n"
                   "Unanswered:Open Database"},
        ReportCase{"rename_refused",
                   [](ErrorReports &t) {
                       t.schema().refuse.insert(QStringLiteral("T1"));
                       t.commandOn(QStringLiteral("KT1"), "mnuDBPURename");
                       // The menu item starts the label edit; committing the new text is what asks
                       // the engine to rename, and that is where the refusal for T1 comes up.
                       ASSERT_TRUE(t.tree().commitLabelEdit(QStringLiteral("People")));
                   },
                   "ErrorReported(3012):Cannot rename 'T1'.\n"
                   "Message(0):Cannot rename 'T1'.=OK"},
        ReportCase{"delete_refused",
                   [](ErrorReports &t) {
                       t.schema().refuse.insert(QStringLiteral("T2"));
                       // Queued before the command, because the question is answered from the
                       // script while the command is still running. The question adds a line
                       // without a signal; the refusal that follows adds both.
                       t.dialogs.queueAnswer(QStringLiteral("Yes"));
                       t.commandOn(QStringLiteral("KT2"), "mnuDBPUDelete");
                   },
                   "Message(36):Delete Table?=Yes\n"
                   "ErrorReported(3146):Cannot delete 'T2': it is in use.\n"
                   "Message(0):Cannot delete 'T2': it is in use.=OK"},
        ReportCase{"edit_read_only_property",
                   // The host hears the engine's refusal; the user reads the warning.
                   [](ErrorReports &t) { t.commandOn(QStringLiteral(">Properties>Version"), "mnuDBPUEdit"); },
                   "ErrorReported(3032):The property 'Version' is read-only.\n"
                   "Message(48):'Version' Property is Read Only!=OK"},
        ReportCase{"edit_value_refused_in_the_form",
                   [](ErrorReports &t) {
                       // The refusal is switched on while the form is up, so the command reaches
                       // the form first. 'Bad' is then refused, the form comes back, and the
                       // second queued answer, 'Cancel', ends it. That gives two Form lines around
                       // one error.
                       t.onForm = [&t] { t.schema().refuse.insert(QStringLiteral("Description")); };
                       t.dialogs.queueAnswer(QStringLiteral("Bad"));
                       t.dialogs.queueAnswer(QStringLiteral("Cancel"));
                       t.commandOn(QStringLiteral("KT1>Description"), "mnuDBPUEdit");
                   },
                   "Form:Description Property Value=Bad\n"
                   "ErrorReported(13):Value refused for 'Description'.\n"
                   "Message(0):Value refused for 'Description'.=OK\n"
                   "Form:Description Property Value=Cancel"},
        ReportCase{"viewer_cannot_open",
                   [](ErrorReports &t) { t.commandOn(QStringLiteral("KT1"), "mnuDBPUBrowse"); },
                   "ErrorReported(3251):No records in a fake database.\n"
                   "Message(0):Error:3251 No records in a fake database.=OK"},
        ReportCase{"delete_confirmed_is_no_failure",
                   [](ErrorReports &t) {
                       // Same steps as delete_refused but with nothing refused, so the question
                       // stands alone in the transcript.
                       t.dialogs.queueAnswer(QStringLiteral("Yes"));
                       t.commandOn(QStringLiteral("KT2"), "mnuDBPUDelete");
                   },
                   "Message(36):Delete Table?=Yes"}),
    [](const auto &info) { return std::string(info.param.name); });

// The viewer's refusals of a table-type record set and of a filter the engine
// cannot use, on a real file.
TEST(ViewerErrorReports, RefusalsAndRefusedFiltersAreReported)
{
    // Declared before the viewer, which is given its address, so it is destroyed after the viewer.
    ScriptedDialogs dialogs;
    frmDataGrid viewer;
    viewer.setDialogService(&dialogs);
    viewer.DB = copyOfSampleDatabase();
    viewer.RS = QStringLiteral("customers");
    QStringList transcript;
    QObject::connect(&viewer, &frmDataGrid::errorReported, &viewer, [&](const Error &e) {
        transcript << QStringLiteral("errorReported(%1):%2").arg(e.number).arg(e.description);
    });
    dialogs.onEntry = [&](const ScriptedDialogs::Entry &e) { transcript << entryText(e); };
    ASSERT_TRUE(viewer.load());
    dialogs.queueAnswer(QStringLiteral("no_such_column = 1"));
    viewer.filterCommand();
    // Fatal on a wrong count, since the lines below index entries 0 to 2.
    ASSERT_EQ(transcript.size(), 3) << transcript.join(u'\n').toStdString();
    EXPECT_EQ(transcript[0], QStringLiteral("Input:Enter Filter Expression:=no_such_column = 1"));
    EXPECT_TRUE(transcript[1].startsWith(QStringLiteral("errorReported(3075):"))) << transcript[1].toStdString();
    // section(':', 1) keeps everything after the first colon, including later colons:
    // 'errorReported(3075):a: b' gives 'a: b'. The box must carry the signal's exact description,
    // without the test spelling out the engine's wording.
    EXPECT_EQ(transcript[2], QStringLiteral("Message(0):") + transcript[1].section(u':', 1) + QStringLiteral("=OK"));

    transcript.clear();
    // Sorting is refused for this type of record set. The signal must come before the beep as well
    // as before the box.
    ASSERT_TRUE(viewer.data1().setRecordsetType(Data1::TableType).ok());
    viewer.sortCommand();
    EXPECT_EQ(transcript.join(u'\n'), QStringLiteral("errorReported(3251):You Cannot Sort a Table Recordset!\n"
                                                     "Beep:=\n"
                                                     "Message(48):You Cannot Sort a Table Recordset!=OK"));
}

} // namespace
