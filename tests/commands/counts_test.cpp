// Record counts beside the tables' names (ShowCounts): what the engine knows
// at once, exact counts in the background and on request, a count too long
// for the background left to a request, and nothing of it in the texts.

#include "commandtest.h"

#include "interrupt.h"

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <cstdlib>

using namespace orv;
using namespace orv::test;

namespace {

// These tests drive the control through a fake database that hands out two kinds of record counts:
// ones known beforehand and ones it has to count. The known and counted numbers differ for each
// table, so a suffix in the tree shows which source it came from. A test turns ShowCounts on,
// loads the tree, then asks for a count through the background run or the popup menu and reads the
// suffix back. Both ways end in the same callback, which counts its calls and can be made slow for
// one table.
class Counts : public CommandTest {
protected:
    Counts()
    {
        schema().knownCounts.insert(QStringLiteral("T1"), KnownRecordCount{1200, true});
        schema().knownCounts.insert(QStringLiteral("T2"), KnownRecordCount{7, false});
        // T1 goes from an estimated 1200 to a counted 1234, T2 from 7 to 8. The call is tallied
        // before the slow loop, so a cancelled count is included in the tally. A slow count nobody
        // interrupts ends after 5 seconds with the normal number.
        schema().countRecords = [this](const QString &table) -> Result<qint64> {
            ++counts;
            if (table == slowTable) { // counts until it is told to stop
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < 5000)
                    if (interruptRequested())
                        return cancelledError();
            }
            return table == QStringLiteral("T1") ? qint64(1234) : qint64(8);
        };
    }
    // Reads the suffix from its own model role, apart from the node's text, so a test can check
    // that the count never gets into the label.
    QString suffix(const char *key) { return node(QString::fromLatin1(key)).index().data(TreeView::SuffixRole).toString(); }
    void waitForCounts()
    {
        // Waiting runs the event loop, which the background counting needs to get on. The limit of
        // 10 seconds is longer than the slow table's 5, so even a count that is not cut short ends
        // within the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !control.isCounting(); }, 10000));
    }
    int counts = 0;
    QString slowTable;
};

TEST_F(Counts, NoneWithoutShowCounts)
{
    load();
    EXPECT_EQ(suffix("KT1"), QString());
    EXPECT_EQ(rightClick(QStringLiteral("KT1")), QStringLiteral("Menu:mnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURefresh"));
    // The fake knows 1200 for T1, yet with ShowCounts off the control reports -1, its answer for
    // no count.
    EXPECT_EQ(control.recordCount(QStringLiteral("T1")), -1);
}

TEST_F(Counts, WhatTheEngineKnowsShowsAtOnceMarkedWhereItIsAnEstimate)
{
    control.setShowCounts(true);
    load();
    // The expected number is formatted with the same default locale, since the digit grouping
    // differs from one machine to the next.
    EXPECT_EQ(suffix("KT1"), QString(QStringLiteral("\u2248 ") + QLocale().toString(1200)));
    EXPECT_EQ(suffix("KT2"), QStringLiteral("7"));
    EXPECT_EQ(node(QStringLiteral("KT1")).text().value(), QStringLiteral("T1")) << "never in the text";
    // Starts as the opposite of the expected value, so the check passes only if recordCount()
    // really writes the flag.
    bool estimated = false;
    EXPECT_EQ(control.recordCount(QStringLiteral("T1"), &estimated), 1200);
    EXPECT_TRUE(estimated);
    EXPECT_EQ(counts, 0) << "nothing is counted unasked";
    control.setShowCounts(false);
    EXPECT_EQ(suffix("KT1"), QString());
}

// The count follows the label in the row's own direction: on its right in a
// left-to-right tree, on its left in a right-to-left one, where the label
// sits beside its picture at the right. Told apart on screen by their inks
// (the count is muted).
TEST_F(Counts, TheCountFollowsTheLabelInTheTreesDirection)
{
    control.setShowCounts(true);
    load();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        control.setLayoutDirection(direction);
        const QModelIndex index = node(QStringLiteral("KT2")).index();
        tree().scrollTo(index);
        // Lets the new direction and the scrolling take effect before the row's rectangle is taken
        // and its pixels are grabbed.
        QApplication::processEvents();
        const QRect row = tree().visualRect(index);
        const QImage shot = tree().viewport()->grab(row).toImage();
        const QColor ink = tree().palette().color(QPalette::Text);
        const QColor paper = tree().palette().color(QPalette::Base);
        // Sum of the three channel differences, from 0 for equal colours to 765 for black against
        // white.
        const auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // What is drawn, in runs of columns (a run ends at a gap of 5
        // pixels), each with how close its darkest pixel comes to the ink.
        struct Run {
            int left, right, nearest;
        };
        QList<Run> runs;
        int gap = 0;
        for (int x = 0; x < shot.width(); ++x) {
            // Stays -1 while the column holds nothing but paper. Pixels within 30 of the paper
            // colour count as paper, so faint smoothing at the edges of letters does not join two
            // runs.
            int nearest = -1;
            for (int y = 0; y < shot.height(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (distance(c, paper) > 30)
                    nearest = nearest < 0 ? distance(c, ink) : std::min(nearest, distance(c, ink));
            }
            if (nearest < 0) {
                ++gap;
                continue;
            }
            // Narrow gaps between letters stay inside a run. With ink in columns 10 to 14 and 18
            // to 20 the gap is 3 and there is one run, 10 to 20; had the second ink begun at
            // column 20, the gap of 5 would start a new run.
            if (runs.isEmpty() || gap >= 5)
                runs.append({x, x, nearest});
            runs.last().right = x;
            runs.last().nearest = std::min(runs.last().nearest, nearest);
            gap = 0;
        }
        // Must stop the test here, because the lookups below take the second run from one end.
        ASSERT_GE(runs.size(), 2) << "a label and a count";
        // The run farthest from the picture is the count (muted), the one before it the label (full ink).
        const Run count = direction == Qt::LeftToRight ? runs.last() : runs.first();
        const Run label = direction == Qt::LeftToRight ? runs.at(runs.size() - 2) : runs.at(1);
        // The two limits leave a band between them: even the count's darkest pixel is more than
        // 150 from the text colour, while the label has one within 60. Swapped places or equal
        // inks fail in either direction.
        EXPECT_GT(count.nearest, 150) << (direction == Qt::LeftToRight ? "left to right" : "right to left")
                                      << ": the count at the row's far end, muted";
        EXPECT_LT(label.nearest, 60) << "the label beside it, in full ink";
    }
    control.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(Counts, EveryTableIsCountedInTheBackgroundAndShownAsItComes)
{
    control.setShowCounts(true);
    load();
    // Attached before the counting starts so that no signal is missed; one is expected for each of
    // the two tables.
    QSignalSpy counted(&control, &Orvale::RecordsCounted);
    control.countRecords();
    EXPECT_TRUE(control.isCounting());
    // No event has run since countRecords(), so the callback cannot have been called yet.
    EXPECT_EQ(counts, 0) << "between the user's events, not at once";
    waitForCounts();
    EXPECT_EQ(counted.count(), 2);
    EXPECT_EQ(suffix("KT1"), QLocale().toString(1234));
    bool estimated = true;
    EXPECT_EQ(control.recordCount(QStringLiteral("T1"), &estimated), 1234);
    EXPECT_FALSE(estimated);
}

TEST_F(Counts, ACountTooLongForTheBackgroundIsLeftAndCountedOnRequest)
{
    slowTable = QStringLiteral("T1");
    control.setShowCounts(true);
    load();
    QElapsedTimer t;
    t.start();
    control.countRecords();
    waitForCounts();
    // The slow table would take 5 seconds on its own, so finishing within 2 shows that the count
    // was interrupted.
    EXPECT_LT(t.elapsed(), 2000) << "cut short";
    EXPECT_EQ(suffix("KT1"), QString(QStringLiteral("\u2248 ") + QLocale().toString(1200))) << "what was known stays";
    // Giving up on T1 does not end the run: T2 still goes from the known 7 to the counted 8.
    EXPECT_EQ(suffix("KT2"), QStringLiteral("8"));

    EXPECT_EQ(rightClick(QStringLiteral("KT1")),
              QStringLiteral("Menu:mnuDBPUBrowse\tmnuDBPUCount\tmnuDBPUBar0\tmnuDBPURefresh"));
    // From here T1 counts without delay, and the request replaces the estimate with 1234.
    slowTable.clear();
    command(QStringLiteral("KT1"), "mnuDBPUCount");
    EXPECT_EQ(suffix("KT1"), QLocale().toString(1234));
    EXPECT_EQ(log(), QString());
}

TEST_F(Counts, EscapeStopsACountOnRequest)
{
    slowTable = QStringLiteral("T1");
    control.setShowCounts(true);
    load();
    // Set up before the command, which is busy until the count ends, so the key press arrives in
    // the middle of it. The limit of 3 seconds lies between these 200 ms and the 5 seconds of an
    // undisturbed count.
    QTimer::singleShot(200, &control, [&] { QTest::keyClick(&tree(), Qt::Key_Escape); });
    QElapsedTimer t;
    t.start();
    command(QStringLiteral("KT1"), "mnuDBPUCount");
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(suffix("KT1"), QString(QStringLiteral("\u2248 ") + QLocale().toString(1200)));
    EXPECT_EQ(log(), QString()) << "a stopped count is no failure";
}

TEST_F(Counts, StoppingAndANewLoadEndTheBackgroundCounting)
{
    control.setShowCounts(true);
    load();
    control.countRecords();
    control.stopCounting();
    EXPECT_FALSE(control.isCounting());
    // Gives a step that was still queued the chance to run; the tally of 0 then shows that none
    // was left behind.
    QTest::qWait(50);
    EXPECT_EQ(counts, 0);
    control.countRecords();
    control.refresh();
    EXPECT_FALSE(control.isCounting());
    QTest::qWait(50);
    EXPECT_EQ(counts, 0);
}

TEST_F(Counts, ARenamedTableKeepsItsCount)
{
    control.setShowCounts(true);
    setFlags(true, false, true);
    load();
    // Gives T2 a counted 8 while T1 keeps its estimate, so the renames below cover both kinds of
    // count.
    command(QStringLiteral("KT2"), "mnuDBPUCount");
    ASSERT_EQ(suffix("KT2"), QStringLiteral("8"));
    const struct {
        const char *key;
        QString count;
    } tables[] = {{"KT1", QStringLiteral("\u2248 ") + QLocale().toString(1200)}, {"KT2", QStringLiteral("8")}};
    for (const auto &t : tables) {
        const QString key = QString::fromLatin1(t.key);
        command(key, "mnuDBPURename");
        // The label becomes T1x or T2x while the node keeps its old key, so the suffix is still
        // looked up by that key and recordCount() by the new name.
        ASSERT_TRUE(tree().commitLabelEdit(text(key) + u'x'));
        ASSERT_EQ(log(), QString());
        EXPECT_EQ(suffix(t.key), t.count) << t.key;
        EXPECT_NE(control.recordCount(text(key)), -1) << t.key;
    }
    // Through its Name property as well.
    expand(QStringLiteral("KT1>Properties"));
    ASSERT_TRUE(exists(QStringLiteral("KT1>Name")));
    dialogs.queueAnswer(QStringLiteral("T7"));
    command(QStringLiteral("KT1>Name"), "mnuDBPUEdit");
    ASSERT_EQ(text(QStringLiteral("KT1")), QStringLiteral("T7")) << log().toStdString();
    EXPECT_EQ(suffix("KT1"), tables[0].count);
}

TEST_F(Counts, ACountThatFailsIsShown)
{
    // Replaces the fixture's callback with one that fails. Unlike a cancelled count, which leaves
    // the log empty, this error has to reach the user as a message.
    schema().countRecords = [](const QString &) -> Result<qint64> {
        return makeError(ErrorNumber::EngineError, QStringLiteral("The table cannot be read."));
    };
    control.setShowCounts(true);
    load();
    command(QStringLiteral("KT2"), "mnuDBPUCount");
    EXPECT_EQ(log(), QStringLiteral("Message(0):The table cannot be read.=OK"));
}

} // namespace
