// A load that takes a while: LoadProgress from start to end, the window
// repainted meanwhile with the wait cursor shown, and what the host may do
// while the control breathes (reload it, delete it) ending that load cleanly.

#include "controltest.h"

#include "interrupt.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

class LoadProgressTest : public ControlTest {
protected:
    LoadProgressTest()
    {
        QObject::connect(&control, &Orvale::LoadProgress, &control,
                         [this](int done, int total) { progress << QStringLiteral("%1/%2").arg(done).arg(total); });
    }
    // The engine reading the table list works a while, asking as a real one
    // does whether to stop, until the window has breathed (something posted
    // before the load has run).
    void slowTableList(const bool &breathed)
    {
        schema().whileReadingTables = [&breathed] {
            QElapsedTimer t;
            t.start();
            while (!breathed && t.elapsed() < 5000) {
                QThread::msleep(10);
                (void)interruptRequested();
            }
        };
    }

    QStringList progress;
};

TEST_F(LoadProgressTest, ReportsFromOpeningToTheLastTableOrQuery)
{
    FakeTable sys;
    sys.name = QStringLiteral("MSysObjects");
    sys.attributes = 0x80000002u;
    schema().tables.push_back(sys);
    load();
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), QStringLiteral("0/0")) << "opening: the total is not known yet";
    EXPECT_EQ(progress.last(), QStringLiteral("3/3")) << "T1, T2 and Q1; the system table is not listed";

    progress.clear();
    control.setAllowSys(true);
    load();
    EXPECT_EQ(progress.last(), QStringLiteral("4/4"));
}

TEST_F(LoadProgressTest, ALongLoadRepaintsWithTheWaitCursorAndReportsHowFarItIs)
{
    bool breathed = false;
    Qt::CursorShape cursorMeanwhile = Qt::ArrowCursor;
    QStringList progressMeanwhile;
    slowTableList(breathed);
    QTimer::singleShot(0, &control, [&] {
        breathed = true;
        cursorMeanwhile = control.cursor().shape();
        progressMeanwhile = progress;
    });
    load();
    ASSERT_TRUE(breathed) << "the load let the event loop run";
    EXPECT_EQ(cursorMeanwhile, Qt::WaitCursor);
    EXPECT_EQ(progressMeanwhile.value(0), QStringLiteral("0/0"));
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(progress.last(), QStringLiteral("3/3"));
    EXPECT_TRUE(tree().node(QStringLiteral("KQ1")).ok()) << "the load went on after breathing";
}

TEST_F(LoadProgressTest, AReloadWhileBreathingEndsTheFirstLoad)
{
    FakeTable sys;
    sys.name = QStringLiteral("MSysObjects");
    sys.attributes = 0x80000002u;
    schema().tables.push_back(sys);
    bool breathed = false;
    slowTableList(breathed);
    QTimer::singleShot(0, &control, [&] {
        breathed = true;
        schema().whileReadingTables = nullptr;
        control.setAllowSys(true); // the second load lists one table more
        load();                    // from a host's timer
    });
    load();
    ASSERT_TRUE(breathed);
    EXPECT_EQ(progress.last(), QStringLiteral("4/4")) << "the first load went on after the second";
    EXPECT_TRUE(tree().node(QStringLiteral("KMSysObjects")).ok());
    EXPECT_EQ(tree().topLevelNodes().size(), 5) << "the database folder, four tables and the query, once each";
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LoadProgressTest, AHostThatDeletesTheControlWhileItBreathesEndsTheLoad)
{
    auto *doomed = new Orvale;
    doomed->setDialogService(&dialogs);
    const QPointer<Orvale> watch(doomed);
    bool breathed = false;
    slowTableList(breathed);
    QTimer::singleShot(0, doomed, [&] {
        breathed = true;
        delete doomed;
    });
    doomed->setDatabaseName(schema().fileName);
    EXPECT_TRUE(breathed);
    EXPECT_TRUE(watch.isNull());
}

} // namespace
