// Stopping the record set viewer's long work, headless: a filter, a sort or a
// record source that never ends, and a read while scrolling, stopped by
// Escape, the Cancel button or closing the form; other input is kept out
// meanwhile and the window repaints.
#include "data1.h"
#include "datagridview.h"
#include "fakeengine.h"
#include "frmdatagrid.h"
#include "interrupt.h"
#include "recordsetmodel.h"
#include "scripteddialogs.h"
#include "stoppablework.h"
#include "testenv.h"
#include "viewertesting.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The viewer's table and a view that never ends.
const QString Sql = QString::fromUtf8(test::OrdersSql) + QStringLiteral(
    "CREATE VIEW Endless AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r;");

// A filter that never finds its first record, and a sort that never ends.
const QString EndlessFilter = QStringLiteral("id IN (SELECT i FROM Endless WHERE i < 0)");
// As a sort key this scalar subquery must count all of Endless before it can give its first value,
// so no record can be placed.
const QString EndlessSort = QStringLiteral("(SELECT count(*) FROM Endless WHERE i < 0)");

// CloseButton is the form's own cmdClose; CloseBox is a close event marked as coming from the
// window system. A value added here needs its case in stopLater().
enum class Gesture { Escape, CancelButton, CloseButton, CloseBox };

class StoppingViewer : public testing::Test {
protected:
    // Loads and shows the form. The wait for exposure comes last because the tests then click,
    // type and count paint events, which need a window that is already exposed.
    void open(const QString &source)
    {
        form.DB = file;
        form.RS = source;
        form.setDialogService(&dialogs);
        ASSERT_TRUE(form.load()) << transcript().toStdString();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QString transcript() const { return test::transcriptOf(dialogs); }
    // Takes the first field of each record line after the caption and the field names: with the
    // records 1,Ann,120.5,3 and 2,Bob,80,7 the result is "1 2".
    QString ids() const
    {
        QStringList out;
        for (const QString &line : form.gridCsv(-1).section(u'\n', 2).split(u'\n', Qt::SkipEmptyParts))
            out << line.section(u',', 0, 0);
        return out.join(u' ');
    }
    QPushButton *button(const char *name) const { return form.findChild<QPushButton *>(QLatin1String(name)); }

    // Makes the gesture once the work has run long enough to show its Cancel
    // button, noting whether it was shown; should the work not stop, a
    // watchdog fails the test and stops it with the button.
    void stopLater(Gesture gesture)
    {
        // Call stopLater() before the blocking command: the timers fire while that command runs.
        // Both flags are read before the gesture, since stopping hides the button and may close
        // the form. The form is the timer's context, so nothing fires once it is destroyed.
        QTimer::singleShot(StoppableWork::ShowAfterMs + 150, &form, [this, gesture] {
            cancelShown = button("cmdCancel")->isVisible();
            formShown = form.isVisible();
            switch (gesture) {
            case Gesture::Escape: QTest::keyClick(&form.grid(), Qt::Key_Escape); break;
            case Gesture::CancelButton: QTest::mouseClick(button("cmdCancel"), Qt::LeftButton); break;
            case Gesture::CloseButton: QTest::mouseClick(button("cmdClose"), Qt::LeftButton); break;
            case Gesture::CloseBox: {
                // As the window system delivers its close box.
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close);
                // notify() is called directly because sendEvent() would clear the spontaneous mark
                // just set, and the event would look like a close made by the program.
                QCoreApplication::instance()->notify(&form, &close);
                break;
            }
            }
        });
        // A passing test ends before ten seconds are up, and destroying the form, the timer's
        // context, drops this watchdog.
        QTimer::singleShot(10'000, &form, [this] {
            ADD_FAILURE() << "the work did not stop";
            QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        });
    }

    // Members are destroyed in reverse order, so form goes before the dialogs object it was given
    // a pointer to. Keep form declared after dialogs.
    QString file = test::makeSqliteDatabase(Sql);
    ScriptedDialogs dialogs;
    frmDataGrid form;
    // Stays false when the work ends before stopLater()'s timer fires, so a test that expects true
    // also shows that the work was still running.
    bool cancelShown = false;
    bool formShown = false;
};

struct StopCase {
    const char *name;
    Gesture gesture;
    bool sort;          // the endless work is a sort (else a filter)
    const char *message; // what the user is told; empty when the form closes
};

class StoppingFilterAndSort : public StoppingViewer, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppingFilterAndSort, StopsTheWorkAndKeepsTheRecordSetShown)
{
    const StopCase &c = GetParam();
    open(QStringLiteral("Orders"));
    const auto shown = form.data1().recordset();
    stopLater(c.gesture);
    dialogs.queueAnswer(c.sort ? EndlessSort : EndlessFilter);
    if (c.sort)
        form.sortCommand();
    else
        form.filterCommand();

    EXPECT_TRUE(cancelShown) << "the Cancel button shows while the work runs";
    EXPECT_FALSE(button("cmdCancel")->isVisible()) << "and goes when it ends";
    const QString prompt = c.sort ? QStringLiteral("input: Enter Sort Column: -> ") + EndlessSort
                                  : QStringLiteral("input: Enter Filter Expression: -> ") + EndlessFilter;
    // An empty message means that the prompt is the whole transcript: a form being closed reports
    // nothing about the work it gave up.
    EXPECT_EQ(transcript(), *c.message ? prompt + QStringLiteral("\nmessage 0: ") + QString::fromUtf8(c.message) : prompt);
    EXPECT_EQ(form.data1().recordset(), shown);
    EXPECT_EQ(ids().toStdString(), "1 2 3 4 5 6");
    EXPECT_EQ(form.isVisible(), *c.message != 0) << "closing the form closes it";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is put back";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, StoppingFilterAndSort,
    testing::Values(StopCase{"escape_stops_a_filter", Gesture::Escape, false, "Stopped before it finished."},
                    StopCase{"escape_stops_a_sort", Gesture::Escape, true, "Stopped before it finished."},
                    StopCase{"the_cancel_button", Gesture::CancelButton, false, "Stopped before it finished."},
                    StopCase{"the_close_button_closes", Gesture::CloseButton, true, ""},
                    StopCase{"the_close_box_closes", Gesture::CloseBox, false, ""}),
    [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

TEST_F(StoppingViewer, OtherInputIsKeptOutWhileTheWindowRepaints)
{
    open(QStringLiteral("Orders"));
    int paints = 0;
    struct PaintCounter : QObject {
        int *count;
        explicit PaintCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    form.grid().viewport()->installEventFilter(&counter);
    int paintsWhileWorking = 0;
    // Runs inside filterCommand(), 100 ms after the start. The counter is reset first so that
    // paints from showing the form do not count, then update() asks for one that must come
    // although the clicks and the key are held back.
    QTimer::singleShot(100, &form, [&] {
        paints = 0;
        form.grid().viewport()->update();
        QTest::mouseClick(button("cmdSort"), Qt::LeftButton);   // would ask for a sort column
        QTest::mouseClick(button("cmdFilter"), Qt::LeftButton); // would ask for another filter
        QTest::keyClick(&form.grid(), Qt::Key_End, Qt::ControlModifier);
    });
    QTimer::singleShot(250, &form, [&] { paintsWhileWorking = paints; });
    stopLater(Gesture::Escape);
    dialogs.queueAnswer(EndlessFilter);
    form.filterCommand();
    form.grid().viewport()->removeEventFilter(&counter);

    EXPECT_GT(paintsWhileWorking, 0) << "the grid repainted while the filter ran";
    // The two entries are the filter prompt and the message about the stop; a click that got
    // through would have added a prompt of its own.
    EXPECT_EQ(dialogs.log().size(), 2) << transcript().toStdString();
    EXPECT_EQ(form.grid().topRecord(), 0);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(StoppingViewer, StoppingTheLoadReportsItAndClosesTheForm)
{
    form.DB = file;
    form.RS = QStringLiteral("Endless"); // its first page comes, its count never ends
    form.setDialogService(&dialogs);
    // load() blocks until its work ends, so the gesture is set up first. The test does not show
    // the form itself, so formShown comes true only if load() did.
    stopLater(Gesture::CancelButton);
    EXPECT_FALSE(form.load());
    EXPECT_TRUE(formShown) << "a long load shows the form, so that it can be stopped";
    EXPECT_TRUE(cancelShown);
    // A stopped load is reported with an error number, unlike a stopped filter or sort, whose
    // message is the bare text.
    EXPECT_EQ(transcript().toStdString(), "message 0: Error:3059 Stopped before it finished.");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(StoppingViewer, ClosingDuringTheLoadClosesWithoutAMessage)
{
    form.DB = file;
    // Here even the first row needs the endless count, so the form is closed while the load still
    // waits for its first page.
    form.RS = QStringLiteral("SELECT count(*) FROM Endless");
    form.setDialogService(&dialogs);
    stopLater(Gesture::CloseBox);
    EXPECT_FALSE(form.load());
    EXPECT_TRUE(dialogs.log().isEmpty()) << transcript().toStdString();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(StoppingViewer, AFormDestroyedWhileItsSortRunsStopsTheSort)
{
    // On the heap, because the timer deletes it while sortCommand() is still on the stack; the
    // fixture's own form stays unused. alive turns null when the form is destroyed.
    auto *doomed = new frmDataGrid;
    const QPointer<frmDataGrid> alive(doomed);
    doomed->DB = file;
    doomed->RS = QStringLiteral("Orders");
    doomed->setDialogService(&dialogs);
    ASSERT_TRUE(doomed->load());
    doomed->show();
    // As a host's timer that deletes the control, and with it the form.
    QTimer::singleShot(200, [doomed] { delete doomed; });
    QTimer::singleShot(10'000, [&] {
        if (alive) {
            ADD_FAILURE() << "the form was not deleted";
            QTest::keyClick(alive.data(), Qt::Key_Escape);
        }
    });
    dialogs.queueAnswer(EndlessSort);
    doomed->sortCommand();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(dialogs.log().size(), 1) << "nothing shown for a form that is gone";
}

// ---- reading while scrolling ----

// Ten million records: the first page at once, any other only once the work
// is asked to stop (it then fails as stopped work does).
class SlowCursor : public RecordCursor {
public:
    explicit SlowCursor(bool *reentered) : m_reentered(reentered) {}
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override { return qint64(10'000'000); }
    // A call that arrives while another is still waiting sets the flag: that would be a paint
    // asking for rows during a read.
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) override
    {
        if (m_busy)
            *m_reentered = true;
        std::vector<std::vector<Variant>> rows;
        if (first > 0) {
            m_busy = true;
            QElapsedTimer waiting;
            waiting.start();
            while (!interruptRequested() && waiting.elapsed() < 10'000)
                QThread::msleep(1);
            m_busy = false;
            // Time left over means that the stop request ended the loop. After a timeout the rows
            // are returned as if read, and the checks in the test fail.
            if (waiting.elapsed() < 10'000)
                return cancelledError();
        }
        // Each record holds its own index: fetch(0, 3) gives 0, 1 and 2, so a cell shows which
        // record the grid is at.
        for (qint64 i = first; i < first + count; ++i)
            rows.push_back({Variant::longLong(i)});
        return rows;
    }

private:
    bool *m_reentered;
    bool m_busy = false;
    std::vector<ColumnInfo> m_columns{{QStringLiteral("n"), DaoType::Long}};
};

TEST_F(StoppingViewer, AReadStoppedWhileScrollingLeavesTheGridWhereItWas)
{
    open(QStringLiteral("Orders"));
    bool reentered = false;
    auto slow = test::cursorRecords([&reentered] { return std::make_unique<SlowCursor>(&reentered); });
    ASSERT_TRUE(slow);
    ASSERT_TRUE(form.data1().setRecordset(slow).ok());
    ASSERT_EQ(form.grid().topRecord(), 0);

    stopLater(Gesture::Escape);
    QScrollBar *bar = form.grid().recordScrollBar();
    // Jumping to the end asks for a page far beyond the first, so this call blocks in fetch()
    // until the Escape set up above.
    bar->setValue(bar->maximum());

    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(reentered) << "painting during the read read nothing";
    EXPECT_EQ(form.grid().topRecord(), 0) << "back where it was";
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(transcript().toStdString(), "message 0: Stopped before it finished.");
    EXPECT_EQ(form.gridCsv(1).section(u'\n', 2).trimmed().toStdString(), "0");
    EXPECT_TRUE(form.isVisible());
}

} // namespace

namespace {

struct AnyInputCase {
    const char *name;
    bool key; // a key (any key) rather than a mouse button
};

class StopOnAnyInput : public testing::TestWithParam<AnyInputCase> {};

} // namespace

// A window without a stop button (the program's main window reading a value
// on its own): any key or click in it stops the work, and a hidden window
// stays hidden.
TEST_P(StopOnAnyInput, AKeyOrAClickInTheWindowStopsTheWork)
{
    QWidget window;
    window.resize(200, 100);
    StoppableWork work(&window, nullptr, nullptr);
    work.setStopOnAnyInput(true);
    const bool key = GetParam().key;
    QTimer::singleShot(StoppableWork::ShowAfterMs + 100, &window, [&window, key] {
        EXPECT_FALSE(window.isVisible()) << "a hidden window is not shown for the work";
        if (key)
            QTest::keyClick(&window, Qt::Key_A);
        else
            QTest::mousePress(&window, Qt::LeftButton);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] { timedOut = true; });
    watchdog.start(10'000);
    const Status s = work.run([&] {
        while (!interruptRequested() && !timedOut)
            QThread::msleep(1);
        return timedOut ? Status() : cancelledError();
    });
    EXPECT_FALSE(timedOut) << "the work did not stop";
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::Cancelled);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Gestures, StopOnAnyInput,
                         testing::Values(AnyInputCase{"key", true}, AnyInputCase{"click", false}),
                         [](const testing::TestParamInfo<AnyInputCase> &info) { return std::string(info.param.name); });
