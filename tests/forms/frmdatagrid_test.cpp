// The record set viewer run headless: loading and its caption, the layout,
// filter, sort and header-click sorting, the refusals for table-type record
// sets, the prompts, the edit confirmations and the errors.
#include "data1.h"
#include "datagridview.h"
#include "frmdatagrid.h"
#include "recordsetmodel.h"
#include "scripteddialogs.h"
#include "testenv.h"
#include "twips.h"
#include "viewertesting.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using test::entryText;
using test::OrdersSql;

// Each test gets its own database file, scripted dialogs and viewer, so no filter, sort or logged
// prompt carries over to the next test. Tests queue an answer, call a command on the form, then
// compare the records shown and the dialog transcript.
class Viewer : public testing::Test {
protected:
    // Loads the form without showing it; tests that need real geometry or mouse input call show()
    // themselves. The dialog service is set before load(), because load() reports its errors
    // through it. The function returns void because ASSERT_TRUE needs that.
    void open(const QString &source)
    {
        form.DB = file;
        form.RS = source;
        form.setDialogService(&dialogs);
        ASSERT_TRUE(form.load()) << transcript().toStdString();
    }
    QString transcript() const { return test::transcriptOf(dialogs); }
    // The records shown, as CSV without the caption and field names.
    QString records() const { return form.gridCsv(-1).section(u'\n', 2); }
    // Reduces the grid to its first column, in display order, so one string checks both which
    // records are shown and how they are sorted. It only means ids when the record source puts its
    // key first: three rows with keys 3, 2, 1 give "3 2 1".
    QString ids() const
    {
        QStringList out;
        for (const QString &line : records().split(u'\n', Qt::SkipEmptyParts))
            out << line.section(u',', 0, 0);
        return out.join(u' ');
    }
    // The answer is queued first because filterCommand() prompts during the call and takes its
    // answer from the queue. An accepted expression leaves one log entry, the prompt; a refused
    // one leaves a second, the message.
    void filter(const QString &expression)
    {
        dialogs.queueAnswer(expression);
        form.filterCommand();
    }
    void sort(const QString &expression)
    {
        dialogs.queueAnswer(expression);
        form.sortCommand();
    }

    // A test that needs other tables replaces this path before it calls open(), which copies it
    // into form.DB.
    QString file = test::makeSqliteDatabase(QString::fromUtf8(OrdersSql));
    // Declared before the form, so it is destroyed after it: the form is given this object's
    // address as its dialog service.
    ScriptedDialogs dialogs;
    frmDataGrid form;
};

// ---- loading ----

TEST_F(Viewer, LoadsASnapshotOfTheTableWithTheDesignLayout)
{
    // Checked before open(), since loading replaces the design caption with the record source.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Record Set Viewer")) << "caption at design";
    open(QStringLiteral("Orders"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orders"));
    EXPECT_EQ(form.data1().recordsetType(), Data1::SnapshotType);
    EXPECT_EQ(form.data1().databaseName(), file);
    // The CSV starts with a caption line and a field name line; the argument 2 limits the records
    // that follow to two. The helpers above rely on this shape when they drop the first two lines.
    EXPECT_EQ(form.gridCsv(2).toStdString(), "Orders\nid,customer,amount,qty\n1,Ann,120.5,3\n2,Bob,80.0,7\n");
    EXPECT_TRUE(transcript().isEmpty());

    auto *picButtons = form.findChild<QWidget *>(QStringLiteral("picButtons"));
    auto *grid = form.findChild<DataGridView *>(QStringLiteral("grdDataGrid"));
    ASSERT_TRUE(picButtons && grid);
    // The expected sizes are converted from twips with the same functions and the same form, so
    // the check does not depend on the screen's resolution.
    EXPECT_EQ(form.size(), QSize(Twips::toPixelsX(&form, 8985), Twips::toPixelsY(&form, 4590)));
    EXPECT_EQ(picButtons->height(), Twips::toPixelsY(&form, 330));
    EXPECT_EQ(grid->y(), picButtons->height());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList buttons;
    for (const char *name : {"cmdSort", "cmdFilter", "cmdClose"}) {
        auto *b = picButtons->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        buttons << QStringLiteral("%1 %2 %3").arg(b->text()).arg(b->x()).arg(b->width());
    }
    // Text, left edge and width are compared in one go. Sort covers 0 to 1320 twips and Filter
    // 1320 to 2640, while Close starts at 2655, which leaves a gap of 15 twips before it.
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Sort 0 %1").arg(Twips::toPixelsX(&form, 1320)),
                                    QStringLiteral("&Filter %1 %2").arg(Twips::toPixelsX(&form, 1320)).arg(Twips::toPixelsX(&form, 1320)),
                                    QStringLiteral("&Close %1 %2").arg(Twips::toPixelsX(&form, 2655)).arg(Twips::toPixelsX(&form, 1305))}));
}

struct CaptionCase {
    const char *name;
    // The length of the whole record source after padding, not the number of blanks added.
    int length;
    bool shownAsCaption;
};

class Captions : public Viewer, public testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, ShowTheRecordSourceUpToFiftyCharacters)
{
    QString source = QStringLiteral("SELECT id FROM Orders WHERE id > 2");
    // Blanks before the '>' lengthen the statement without changing its meaning. The text has 34
    // characters, so 16 blanks make 50 and 17 make 51, one on each side of the caption's limit.
    source.insert(source.indexOf(u'>'), QString(GetParam().length - source.size(), u' '));
    ASSERT_EQ(source.size(), GetParam().length);
    open(source);
    EXPECT_EQ(form.windowTitle(), GetParam().shownAsCaption ? source : QStringLiteral("SQL Statement"));
    // The padded statement must still run as written: id > 2 leaves 3, 4, 5 and 6 whichever
    // caption is used.
    EXPECT_EQ(ids().toStdString(), "3 4 5 6");
}

INSTANTIATE_TEST_SUITE_P(Lengths, Captions,
                         testing::Values(CaptionCase{"fifty_is_the_caption", 50, true},
                                         CaptionCase{"fifty_one_is_an_sql_statement", 51, false}),
                         [](const testing::TestParamInfo<CaptionCase> &info) { return std::string(info.param.name); });

TEST_F(Viewer, ShowsAnSqlRecordSource)
{
    open(QStringLiteral("SELECT customer, sum(amount) AS total FROM Orders GROUP BY customer ORDER BY total DESC"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SQL Statement"));
    // The order comes from the statement's own ORDER BY on the computed total, so the viewer must
    // keep the order its source delivers. Ann's 420.5 includes the 120.5 of record 1.
    EXPECT_EQ(records().toStdString(), "Ann,420.5\nBob,179.5\nDee,45.0\nCid,15.25\n");
}

struct BadSourceCase {
    const char *name;
    const char *source;
    // The complete transcript, not a fragment, so the case also fails if a second message or a
    // form entry is logged.
    const char *message;
};

class BadSources : public Viewer, public testing::WithParamInterface<BadSourceCase> {};

TEST_P(BadSources, ReportTheErrorAndCloseTheViewer)
{
    form.DB = file;
    form.RS = QString::fromUtf8(GetParam().source);
    form.setDialogService(&dialogs);
    // No answer is queued: the load fails, so the form closes by itself and is never logged as
    // shown.
    dialogs.showModal(form); // as the Browse Records command opens it
    EXPECT_EQ(transcript().toStdString(), GetParam().message);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // A second exec() on the rejected form must also come back, otherwise a caller that runs the
    // dialog after a failed load would hang, and this test with it.
    EXPECT_EQ(form.exec(), QDialog::Rejected) << "exec returns at once, it never waits on a closed form";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadSources,
    testing::Values(BadSourceCase{"missing_table", "NoSuchTable",
                                  "message 0: Error:3265 Cannot find the table or query 'NoSuchTable'."},
                    BadSourceCase{"bad_sql", "SELECT * FROM Orders WHERE",
                                  "message 0: Error:3075 incomplete input"}),
    [](const testing::TestParamInfo<BadSourceCase> &info) { return std::string(info.param.name); });

TEST_F(Viewer, AMissingFileClosesTheViewerWithErrorFileNotFound)
{
    form.DB = file + QStringLiteral(".gone");
    form.RS = QStringLiteral("Orders");
    form.setDialogService(&dialogs);
    EXPECT_FALSE(form.load());
    // Only the start with the error number is compared; the wording after it is left open.
    EXPECT_TRUE(transcript().startsWith(QStringLiteral("message 0: Error:3024 "))) << transcript().toStdString();
}

TEST_F(Viewer, ShownThroughTheScriptedServiceItAnswersWithItsCaption)
{
    form.DB = file;
    form.RS = QStringLiteral("Orders");
    form.setDialogService(&dialogs);
    // The queued answer stands for the user closing the form. The transcript then holds the form's
    // caption, which proves that the record source had been loaded by the time the form was
    // logged, and the result is Accepted, unlike after a failed load.
    dialogs.queueAnswer(QStringLiteral("Close"));
    dialogs.showModal(form);
    EXPECT_EQ(transcript().toStdString(), "form: Orders -> Close");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(Viewer, TheCloseButtonClosesIt)
{
    open(QStringLiteral("Orders"));
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(form.isVisible());
}

// ---- resizing ----

TEST_F(Viewer, TheGridFillsTheFormBelowTheButtonsAndMinimisingChangesNothing)
{
    open(QStringLiteral("Orders"));
    form.show();
    const auto *grid = form.findChild<QWidget *>(QStringLiteral("grdDataGrid"));
    const auto *strip = form.findChild<QWidget *>(QStringLiteral("picButtons"));
    form.resize(700, 500);
    // The button strip keeps its height and takes the full width; the grid gets the rest, so its
    // height is 500 less the strip's.
    EXPECT_EQ(grid->geometry(), QRect(0, strip->height(), 700, 500 - strip->height()));
    EXPECT_EQ(strip->width(), 700);

    form.setWindowState(Qt::WindowMinimized);
    // A size that arrives while the form is minimised must not reach the layout: the grid is still
    // expected at the geometry worked out for 700 by 500.
    form.resize(300, 200);
    EXPECT_EQ(grid->geometry(), QRect(0, strip->height(), 700, 500 - strip->height()));
}

// ---- filter and sort ----

TEST_F(Viewer, FiltersAccumulate)
{
    open(QStringLiteral("Orders"));
    filter(QStringLiteral("amount > 50"));
    EXPECT_EQ(ids().toStdString(), "1 2 4 6");
    // The second filter works on top of the first. From 1 2 4 6 it drops Ann's records 1 and 4,
    // leaving 2 and 6; on its own it would also have let 3 and 5 through.
    filter(QStringLiteral("customer <> 'Ann'"));
    EXPECT_EQ(ids().toStdString(), "2 6");
    EXPECT_EQ(transcript().toStdString(),
              "input: Enter Filter Expression: -> amount > 50\ninput: Enter Filter Expression: -> customer <> 'Ann'");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is put back";
}

TEST_F(Viewer, ANewSortReplacesThePreviousOneAndKeepsTheFilters)
{
    open(QStringLiteral("Orders"));
    sort(QStringLiteral("customer, id DESC"));
    EXPECT_EQ(ids().toStdString(), "4 1 6 2 3 5");
    filter(QStringLiteral("qty > 1"));
    // Sorting by qty must drop the earlier order by customer but keep the filter. Record 3 stays
    // out because of qty > 1, and the other five come in order of qty.
    sort(QStringLiteral("qty"));
    EXPECT_EQ(ids().toStdString(), "4 1 6 2 5");
    EXPECT_EQ(transcript().count(QStringLiteral("input: Enter Sort Column:")), 2);
}

TEST_F(Viewer, CancellingOrLeavingThePromptEmptyChangesNothing)
{
    open(QStringLiteral("Orders"));
    const auto shown = form.data1().recordset();
    // Both ways of giving no expression are tried on both commands. That makes the four log
    // entries expected below, all of them prompts, with no message added.
    for (const QString &answer : {QStringLiteral("Cancel"), QString()}) {
        dialogs.queueAnswer(answer);
        form.filterCommand();
        dialogs.queueAnswer(answer);
        form.sortCommand();
    }
    // Compares the record set itself, not just its rows: building an equal one again would fail
    // here.
    EXPECT_EQ(form.data1().recordset(), shown);
    EXPECT_EQ(ids().toStdString(), "1 2 3 4 5 6");
    EXPECT_EQ(dialogs.log().size(), 4);
}

// A refused expression is never skipped silently, which would leave a grid
// that looks filtered while it is not: the viewer says why and keeps what it
// shows.
struct RefusedExpressionCase {
    const char *name;
    bool isFilter;
    const char *expression;
    // A part of the message is enough. Positions in it count from 1 within the expression the user
    // typed, not within the statement built around it: in "qty > 6)" the bracket is character 8.
    const char *messagePart;
};

class RefusedExpressions : public Viewer, public testing::WithParamInterface<RefusedExpressionCase> {};

TEST_P(RefusedExpressions, AreReportedAndLeaveTheRecordSetAsItWas)
{
    // The file's bytes are taken before the viewer opens it and compared at the end, so an
    // expression that managed to write would be noticed even if the grid looked unchanged. The
    // lambda closes the file again before the viewer needs it.
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    open(QStringLiteral("Orders"));
    // An accepted filter comes first, so there is a state to lose: record 3 is gone, and it must
    // stay gone after the refusal.
    filter(QStringLiteral("qty > 1"));
    const auto shown = form.data1().recordset();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // whatever the pointer was, it comes back
    const Qt::CursorShape outside = QGuiApplication::overrideCursor()->shape();
    // Stays empty if no message is logged, and then the comparison with the outer pointer fails
    // instead of passing by accident.
    std::optional<Qt::CursorShape> pointerAtMessage;
    // Samples the pointer at the moment the message is logged; after the command returns it would
    // be too late to tell whether the hourglass was still up. The arrow set above guarantees that
    // overrideCursor() is not null here.
    dialogs.onEntry = [&](const ScriptedDialogs::Entry &e) {
        if (e.kind == ScriptedDialogs::Entry::Message)
            pointerAtMessage = QGuiApplication::overrideCursor()->shape();
    };
    // Drops the prompt of the first filter, so the log holds exactly the refused command's prompt
    // and its message.
    dialogs.clearLog();
    if (GetParam().isFilter)
        filter(QString::fromUtf8(GetParam().expression));
    else
        sort(QString::fromUtf8(GetParam().expression));
    // The hook refers to local variables of this test, while dialogs outlives them, so it is
    // removed before any assertion can leave the function.
    dialogs.onEntry = nullptr;
    ASSERT_EQ(dialogs.log().size(), 2) << transcript().toStdString();
    const auto &message = dialogs.log().at(1);
    EXPECT_EQ(message.kind, ScriptedDialogs::Entry::Message);
    EXPECT_EQ(message.style, MsgStyle::Plain);
    EXPECT_TRUE(message.text.contains(QString::fromUtf8(GetParam().messagePart))) << message.text.toStdString();
    // The statement built around the expression is never shown.
    const QString besides = QString(message.text).remove(QString::fromUtf8(GetParam().expression));
    // The message quotes the user's expression, which may itself contain such words, as the case
    // with "SELECT (1" does. It is therefore cut out first, and what remains must not show any of
    // the viewer's own SQL.
    for (const char *built : {"SELECT", "WHERE", "ORDER BY", "orv_key", "OFFSET"})
        EXPECT_FALSE(besides.contains(QLatin1String(built))) << message.text.toStdString();
    EXPECT_EQ(pointerAtMessage, outside) << "the hourglass is gone before the message";
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), outside);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(form.data1().recordset(), shown);
    EXPECT_EQ(ids().toStdString(), "1 2 4 5 6");
    // Nothing of the refused expression stays behind for the next command.
    sort(QStringLiteral("amount"));
    // A fresh sort succeeds and runs over the filtered records only: the order by amount is 5 2 6
    // 1 4, with record 3, the smallest amount, still filtered out.
    EXPECT_EQ(ids().toStdString(), "5 2 6 1 4");
    const QByteArray after = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(after, before);
}

// The cases cover names the table does not have, expressions that are cut short or unbalanced, and
// attempts to add a second statement. In "1); DELETE FROM Orders; SELECT (1" the brackets balance
// in number, but the first one closes before any is opened, and that is what gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RefusedExpressions,
    testing::Values(
        RefusedExpressionCase{"unknown_field_in_filter", true, "nosuch > 1",
                              "The filter 'nosuch > 1' cannot be used: no such column: nosuch"},
        RefusedExpressionCase{"filter_ending_too_early", true, "qty >", "The filter 'qty >' cannot be used: it ends too early."},
        RefusedExpressionCase{"filter_with_an_unclosed_text", true, "customer = 'Ann",
                              "The filter 'customer = 'Ann' cannot be used: the text that starts at character 12 is not closed"},
        RefusedExpressionCase{"filter_with_a_stray_bracket", true, "qty > 6)",
                              "The filter 'qty > 6)' cannot be used: the ')' at character 8 closes a bracket that was not opened."},
        RefusedExpressionCase{"unknown_sort_field", false, "[nosuch] desc",
                              "The sort '[nosuch] desc' cannot be used: no such column: nosuch"},
        RefusedExpressionCase{"sort_with_a_wrong_word", false, "qty desc desc",
                              "The sort 'qty desc desc' cannot be used: near \"desc\": syntax error at character 10."},
        RefusedExpressionCase{"filter_that_tries_to_write", true, "1); DELETE FROM Orders; SELECT (1",
                              "closes a bracket that was not opened"},
        RefusedExpressionCase{"sort_that_tries_to_write", false, "id; DROP TABLE Orders",
                              "it holds a ';' at character 3, but only one expression can be given"}),
    [](const testing::TestParamInfo<RefusedExpressionCase> &info) { return std::string(info.param.name); });

// ---- header clicks ----

TEST_F(Viewer, AHeaderClickSortsAscendingAndWithShiftDescendingOnce)
{
    open(QStringLiteral("Orders"));
    // Columns count from 0, so 2 is amount and 3 is qty. The second argument is the modifier
    // state: 0 sorts ascending, 1 descending.
    form.headerClick(2, 0);
    EXPECT_EQ(ids().toStdString(), "3 5 2 6 1 4");
    form.headerClick(2, 1);
    EXPECT_EQ(ids().toStdString(), "4 1 6 2 5 3");
    form.gridHeaderClick(3); // no mouse-up in between: the Shift state was cleared
    EXPECT_EQ(ids().toStdString(), "3 4 1 6 2 5");
    EXPECT_TRUE(transcript().isEmpty()) << "the header's sort asks nothing";
}

class HeaderModifiers : public Viewer, public testing::WithParamInterface<Qt::KeyboardModifier> {};

TEST_P(HeaderModifiers, OnTheRealHeaderSortDescending)
{
    open(QStringLiteral("Orders"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QHeaderView *header = form.grid().horizontalHeader();
    // A point 5 pixels inside the qty column and halfway down the header. It is in viewport
    // coordinates, so the click below goes to the header's viewport; the form has to be shown
    // first for the sections to have their real positions.
    const QPoint qty(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, GetParam(), qty);
    EXPECT_EQ(ids().toStdString(), "5 2 6 1 4 3");
    // A plain click straight after the modified one sorts ascending again, so the modifier must
    // not be remembered.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, qty);
    EXPECT_EQ(ids().toStdString(), "3 4 1 6 2 5");
}

INSTANTIATE_TEST_SUITE_P(Modifiers, HeaderModifiers,
                         testing::Values(Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier),
                         [](const testing::TestParamInfo<Qt::KeyboardModifier> &info) {
                             // The modifier has no name of its own to use for the test. Whatever
                             // is neither Shift nor Ctrl is called "alt", so a further modifier in
                             // the list needs its own branch, or two tests would share a name.
                             return info.param == Qt::ShiftModifier ? std::string("shift")
                                    : info.param == Qt::ControlModifier ? std::string("ctrl")
                                                                        : std::string("alt");
                         });

TEST_F(Viewer, AFieldNameWithABracketIsStillSortedBy)
{
    // In SQLite a ']' ends a name written in square brackets, so [a]b] would not name this field
    // and the header's sort has to quote it another way. The rows are inserted as 2, 1, 3, an
    // order that neither sort direction gives.
    file = test::makeSqliteDatabase(QStringLiteral("CREATE TABLE t(\"a]b\" INTEGER, c); "
                                                   "INSERT INTO t VALUES (2, 'x'), (1, 'y'), (3, 'z');"));
    open(QStringLiteral("t"));
    form.headerClick(0, 1);
    EXPECT_EQ(ids().toStdString(), "3 2 1");
    EXPECT_TRUE(transcript().isEmpty()) << transcript().toStdString();
}

// ---- table-type record sets ----

TEST_F(Viewer, ATableTypeRecordSetRefusesFilterSortAndHeaderClicks)
{
    open(QStringLiteral("Orders"));
    ASSERT_TRUE(form.data1().setRecordsetType(Data1::TableType).ok());
    // The refresh comes after the change of type, so that the commands below meet a table-type
    // record set rather than the snapshot that open() loaded.
    ASSERT_TRUE(form.data1().refresh().ok());
    form.filterCommand();
    form.sortCommand();
    form.headerClick(1, 0);
    // Filter and sort each beep and explain, without prompting first. The header click adds
    // nothing to the transcript: it is ignored silently, and the order below stays as it was.
    EXPECT_EQ(transcript().toStdString(), "beep\nmessage 48: You Cannot Filter a Table Recordset!\n"
                                          "beep\nmessage 48: You Cannot Sort a Table Recordset!");
    EXPECT_EQ(ids().toStdString(), "1 2 3 4 5 6");
}

// ---- edit confirmations ----

struct ConfirmCase {
    const char *name;
    bool deleting;
    const char *answer;
    bool cancelled;
};

class Confirmations : public Viewer, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirmations, CancelUnlessTheAnswerIsYes)
{
    open(QStringLiteral("Orders"));
    dialogs.queueAnswer(QString::fromUtf8(GetParam().answer));
    // Starts as false, so the "No" cases pass only if the handler sets it, and the "Yes" cases
    // only if it leaves the edit allowed.
    bool cancel = false;
    if (GetParam().deleting)
        form.gridBeforeDelete(&cancel);
    else
        form.gridBeforeUpdate(&cancel);
    EXPECT_EQ(cancel, GetParam().cancelled);
    ASSERT_FALSE(dialogs.log().isEmpty());
    EXPECT_EQ(dialogs.log().front().style, MsgStyle::Question);
    EXPECT_EQ(dialogs.log().front().text,
              GetParam().deleting ? QStringLiteral("Delete Current Row?") : QStringLiteral("Commit changes?"));
}

INSTANTIATE_TEST_SUITE_P(Answers, Confirmations,
                         testing::Values(ConfirmCase{"update_yes", false, "Yes", false},
                                         ConfirmCase{"update_no", false, "No", true},
                                         ConfirmCase{"delete_yes", true, "Yes", false},
                                         ConfirmCase{"delete_no", true, "No", true}),
                         [](const testing::TestParamInfo<ConfirmCase> &info) { return std::string(info.param.name); });

// ---- Access files, through the same data source ----

TEST_F(Viewer, ShowsATableOfAnAccessFile)
{
    ORV_REQUIRE_FIXTURES();
    // Sets the form up by hand because open() would use the SQLite file of the fixture.
    form.DB = test::accessFixture(QStringLiteral("nwind.mdb"));
    form.RS = QStringLiteral("Customers");
    form.setDialogService(&dialogs);
    ASSERT_TRUE(form.load()) << transcript().toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Customers"));
    // Only the second line, the field names, is searched, so neither the caption nor a value in a
    // record can satisfy the check.
    EXPECT_TRUE(form.gridCsv(1).section(u'\n', 1, 1).contains(QStringLiteral("CustomerID"))) << form.gridCsv(1).toStdString();
    EXPECT_GT(form.grid().recordsetModel()->totalRows(), 0);
}

} // namespace
