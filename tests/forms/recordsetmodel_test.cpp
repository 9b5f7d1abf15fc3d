// The grid's model and grid: a window onto a record set, read in pages only
// as the grid shows them, under QAbstractItemModelTester.
#include "datagridview.h"
#include "fakeengine.h"
#include "recordsetmodel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Every fetch the model makes, as "first+count".
struct FetchLog {
    // One entry for each fetch, in the order asked, so a test can compare the whole history as
    // text, such as "0+128 9999872+128".
    QStringList calls;
    // Counts the rows handed back, not the rows asked for: a fetch of 128 starting at record 990
    // of 1000 adds 10.
    qint64 rowsFetched = 0;
};

// A record set of `rows` records computed on request: record i is (i, "r<i>").
class CountingCursor : public RecordCursor {
public:
    // The log is only borrowed, so it must outlive the cursor and whatever holds the cursor.
    CountingCursor(qint64 rows, FetchLog *log) : m_rows(rows), m_log(log) {}
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override { return m_rows; }
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) override
    {
        m_log->calls << QStringLiteral("%1+%2").arg(first).arg(count);
        std::vector<std::vector<Variant>> rows;
        // Stops at the record count, so a fetch near the end gives a short page and one starting
        // at or past the end gives no rows.
        for (qint64 i = first; i < std::min(m_rows, first + count); ++i)
            rows.push_back({Variant::longLong(i), Variant(QStringLiteral("r%1").arg(i))});
        m_log->rowsFetched += qint64(rows.size());
        return rows;
    }

private:
    qint64 m_rows;
    FetchLog *m_log;
    // Must stay in step with the two values fetch puts in each row: a whole number first, then a
    // text.
    std::vector<ColumnInfo> m_columns{{QStringLiteral("n"), DaoType::Long}, {QStringLiteral("s"), DaoType::Text}};
};

std::shared_ptr<Recordset> virtualRecords(qint64 rows, FetchLog *log)
{
    auto rs = test::cursorRecords([rows, log] { return std::make_unique<CountingCursor>(rows, log); });
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function with a result.
    EXPECT_TRUE(rs);
    return rs;
}

// An exact multiple of the 128-row page (78125 * 128), so even the last page is full and the count
// of rows read stays a multiple of the page size.
constexpr qint64 TenMillion = 10'000'000;

TEST(RecordsetModel, PassesTheModelTesterWhileTheWindowMovesAndResizes)
{
    FetchLog log;
    RecordsetModel model;
    // Attached before the first record set so that it watches the changes below. Fatal mode aborts
    // at the first broken model rule, which is why several steps need no expectation of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecordset(virtualRecords(1000, &log));
    model.setWindow(10, 20);
    model.setWindow(990, 20); // kept full: starts at 980
    EXPECT_EQ(model.windowStart(), 980);
    // Row 19 of a window that starts at 980 is record 999, the last one.
    EXPECT_EQ(model.data(model.index(19, 0)).toString(), QStringLiteral("999"));
    // Moves the window and shrinks it from 20 rows to 5; the next call keeps the start and only
    // grows the window to 40.
    model.setWindow(500, 5);
    model.setWindow(500, 40);
    model.setRecordset(virtualRecords(3, &log)); // fewer records than the window
    EXPECT_EQ(model.rowCount(), 3);
    model.setWindow(0, 2);
    model.setRecordset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(RecordsetModel, ShowsFieldNamesValuesAndNothingEditable)
{
    FetchLog log;
    RecordsetModel model;
    model.setRecordset(virtualRecords(100, &log));
    model.setWindow(40, 10);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("s"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("r42"));
    // Row 2 of a window starting at 40 is record 42 counted from zero, hence the header 43.
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toLongLong(), 43); // record numbers count from 1
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST(RecordsetModel, FetchesOnlyThePagesItShowsAndKeepsFewPages)
{
    FetchLog log;
    RecordsetModel model;
    model.setRecordset(virtualRecords(TenMillion, &log));
    EXPECT_EQ(log.calls.join(u' ').toStdString(), "0+128") << "opening reads the first page only";

    // Asks for each cell of the window as a painting view would. The values are dropped because
    // only the fetches they cause matter.
    auto showWindow = [&] {
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                (void)model.data(model.index(r, c));
    };
    model.setWindow(0, 30);
    showWindow();
    EXPECT_EQ(log.calls.join(u' ').toStdString(), "0+128");

    // Record 9,999,970 lies in the page that starts at 78124 * 128 = 9,999,872, so one fetch
    // covers the 30 rows.
    model.setWindow(TenMillion - 30, 30); // the last page: no walk through the records before it
    showWindow();
    EXPECT_EQ(log.calls.join(u' ').toStdString(), "0+128 9999872+128");

    model.setWindow(0, 30); // the first page is kept
    showWindow();
    EXPECT_EQ(log.calls.size(), 2);

    // Scrolling through many pages keeps a bounded number of them.
    for (qint64 start = 1'000'000; start < 1'000'000 + (RecordsetModel::MaxPages + 50) * RecordsetModel::PageRows;
         start += 30) {
        // A step of 30 is shorter than a page, so no page on the way is skipped and the loop
        // passes 50 pages more than MaxPages.
        model.setWindow(start, 30);
        showWindow();
    }
    const qint64 before = log.rowsFetched;
    model.setWindow(1'000'000, 30); // long since dropped from the cache: read again
    showWindow();
    EXPECT_GT(log.rowsFetched, before);
    EXPECT_EQ(log.rowsFetched % RecordsetModel::PageRows, 0) << "whole pages only";
}

// ---- the grid over the model ----

class Grid : public testing::Test {
protected:
    // The window must be exposed first, since the number of records in view depends on the real
    // viewport height. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        model.setRecordset(virtualRecords(TenMillion, &log));
        grid.setRecordsetModel(&model);
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // The n column of the top and bottom rows wholly in view.
    QString shownRange()
    {
        const int page = grid.pageRecords();
        return QStringLiteral("%1..%2")
            .arg(model.value(grid.topRecord(), 0).toText(), model.value(grid.topRecord() + page - 1, 0).toText());
    }
    bool recordWhollyVisible(qint64 record)
    {
        // Turns a record number into a window row. A record outside the window gives a row the
        // model has no index for, and the answer is then false.
        const QModelIndex i = model.index(int(record - model.windowStart()), 0);
        return i.isValid() && grid.viewport()->rect().contains(grid.visualRect(i));
    }
    // Declared before the model and the grid and so destroyed after them: the cursor behind the
    // model writes to this log.
    FetchLog log;
    RecordsetModel model;
    DataGridView grid;
};

TEST_F(Grid, HoldsOnlyTheRowsOnScreenAndItsScrollBarSpansAllRecords)
{
    const int page = grid.pageRecords();
    // The one row beyond the page leaves room for a row cut off by the bottom edge.
    EXPECT_LE(model.rowCount(), page + 1);
    EXPECT_EQ(grid.verticalHeader()->count(), model.rowCount());
    QScrollBar *bar = grid.findChild<QScrollBar *>(QStringLiteral("vsbRecords"));
    ASSERT_NE(bar, nullptr);
    // The bar's value is the top record, so its maximum is the top record at which the last page
    // still fills the view.
    EXPECT_EQ(bar->maximum(), TenMillion - page);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Grid, JumpingToTheEndShowsTheLastRecordWholeAndReadsOnlyThere)
{
    log.calls.clear();
    grid.recordScrollBar()->setValue(grid.recordScrollBar()->maximum());
    QTest::qWait(0);
    // Paints at once, so the fetches that painting causes are in the log before the checks.
    grid.viewport()->repaint();
    EXPECT_EQ(grid.topRecord(), TenMillion - grid.pageRecords());
    EXPECT_TRUE(recordWhollyVisible(TenMillion - 1));
    // The row count was not cleared with the calls, so this limit includes the first page read
    // during set-up and leaves one page for the end.
    EXPECT_LE(log.rowsFetched, 2 * RecordsetModel::PageRows);
    for (const QString &call : log.calls)
        EXPECT_GE(call.section(u'+', 0, 0).toLongLong(), TenMillion - 2 * RecordsetModel::PageRows) << call.toStdString();
}

TEST_F(Grid, KeysAndWheelMoveThroughTheWholeRecordSet)
{
    const int page = grid.pageRecords();
    grid.setFocus();
    grid.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.topRecord(), TenMillion - page);
    // The current index holds a window row; adding the window's start gives the record number.
    EXPECT_EQ(model.windowStart() + grid.currentIndex().row(), TenMillion - 1);

    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.topRecord(), 0);
    EXPECT_EQ(shownRange().toStdString(), QStringLiteral("0..%1").arg(page - 1).toStdString());

    // Starting at record 0, this many steps reach record number page, one below the last row
    // wholly shown.
    for (int i = 0; i < page; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.topRecord(), 1) << "moving past the last row shown scrolls by one";
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.topRecord(), 1 + page);

    // An angle delta of -120 is one notch of a common wheel, turned towards the user.
    QWheelEvent down(QPointF(10, 10), grid.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.topRecord(), 1 + page + QApplication::wheelScrollLines());
    EXPECT_EQ(grid.recordScrollBar()->value(), grid.topRecord());
}

TEST_F(Grid, ReportsMouseUpsWithTheShiftMask)
{
    QStringList ups;
    QObject::connect(&grid, &DataGridView::mouseUp,
                     [&](int button, int shift, double, double) { ups << QStringLiteral("%1/%2").arg(button).arg(shift); });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(20, 10));
    const QHeaderView *header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::RightButton, Qt::ControlModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, 5));
    // Button, then mask: left is 1 with Shift 1 + Alt 4 = 5; right is 2 with Ctrl 2. The second
    // click lands on the header and still arrives through the grid's signal.
    EXPECT_EQ(ups.join(u' ').toStdString(), "1/5 2/2");
}

} // namespace
