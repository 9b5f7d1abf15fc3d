// Browsing a table of ten million records in the record set viewer, against
// the plain SQLite C API running the same queries in the same process.
//
// The table is made once in the temporary folder and reused (the growth
// benchmarks make 1 and 3 million too). Each benchmark times the viewer's way
// (the record set, the model and the grid, down to the first page painted)
// and, in the same iterations, the plain queries that fetch the same records;
// "ratio" is ours over plain (target: at most 1.5). Unsorted, the viewer needs
// the row count for its scroll bar, so the plain work counts the rows too, and
// it reads the page of 128 records that the grid reads. Sorted, the plain
// work is ORDER BY ... LIMIT 128, what sqlite3 does for a first page; the
// viewer learns the count from that same pass. sorted_first_page_growth
// reports the time per million rows and the memory the sorted first page
// needs at 1, 3 and 10 million (flat is the target).
// jump_to_last_page times the jump without painting (the same for any page;
// paint_ms gives it). scroll_past_first_page times the first read beyond the
// sorted first page, where the full sort runs, against SQLite sorting it all.
// stop_runaway_filter times a filter that never ends from Escape to the
// viewer's message (target: under a second). scroll_memory reports the peak
// resident memory above the empty viewer while scrolling all over the table
// (target: under 64 MB); run it alone (--benchmark_filter=scroll_memory/sorted:0,
// then :1) for a clean figure, as memory freed by earlier benchmarks is reused
// unseen.

#include "benchcompare.h"
#include "benchfiles.h"
#include "data1.h"
#include "datagridview.h"
#include "benchmemory.h"
#include "dbengine.h"
#include "frmdatagrid.h"
#include "recordsetmodel.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <random>
#include <string>

namespace {

constexpr qint64 Rows = 10'000'000;
constexpr int GridWidth = 600;
constexpr int GridHeight = 243; // the design's grid, 3645 twips at 96 dpi

QString bigTable(qint64 rows = Rows)
{
    return orv::bench::recordsTable(rows);
}

// ---- the plain C API ----

struct Plain {
    sqlite3 *db = nullptr;
    explicit Plain(qint64 rows = Rows)
    {
        sqlite3_open_v2(bigTable(rows).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Plain() { sqlite3_close(db); }

    // Runs sql, binding the integers given, and reads every column of every row.
    qint64 run(const char *sql, std::initializer_list<qint64> binds = {})
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        int i = 0;
        for (qint64 b : binds)
            sqlite3_bind_int64(s, ++i, b);
        qint64 rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++rows;
        }
        sqlite3_finalize(s);
        return rows;
    }
    // The first page of an ordered query: its first rows stepped, as ours does.
    qint64 firstRows(const char *sql, int n)
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        qint64 rows = 0;
        while (rows < n && sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++rows;
        }
        sqlite3_finalize(s);
        return rows;
    }
};

// ---- the viewer's way ----

struct Grid {
    orv::RecordsetModel model;
    orv::DataGridView view;
    Grid()
    {
        view.setRecordsetModel(&model);
        view.resize(GridWidth, GridHeight);
        view.show();
        QApplication::processEvents();
    }
    void paint()
    {
        view.viewport()->repaint();
        QApplication::processEvents();
    }
};

// The viewer shown on the big table, as Browse Records opens it.
struct Viewer {
    orv::ScriptedDialogs dialogs;
    orv::frmDataGrid form;
    Viewer()
    {
        form.DB = bigTable();
        form.RS = QStringLiteral("big");
        form.setDialogService(&dialogs);
        form.show();
        QApplication::processEvents();
    }
};

std::shared_ptr<orv::Recordset> openBig(qint64 rows = Rows)
{
    auto db = orv::DBEngine::openDatabase(bigTable(rows));
    if (!db)
        return nullptr;
    auto rs = (*db)->openRecordset(QStringLiteral("big"), orv::Recordset::Snapshot);
    return rs ? *rs : nullptr;
}

std::shared_ptr<orv::Recordset> reopen(const std::shared_ptr<orv::Recordset> &rs, const QString &filter,
                                       const QString &sort)
{
    rs->setFilter(filter);
    rs->setSort(sort);
    auto next = rs->openRecordset(rs->type());
    rs->setFilter({});
    rs->setSort({});
    return next ? *next : nullptr;
}

using orv::bench::compare;

void BM_OpenToFirstPage(benchmark::State &state)
{
    Plain plain;
    compare(
        state,
        [] {
            Grid grid;
            grid.model.setRecordset(openBig());
            grid.paint();
        },
        [&] {
            plain.run("SELECT count(*) FROM big");
            plain.run("SELECT * FROM big LIMIT 128");
        });
}

// Reads every cell of the grid's window through the model, as painting does.
void readWindow(const orv::RecordsetModel &model)
{
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
}

// The jump itself: the grid moved to the last page and its cells read, from a
// model that has read no page yet (the row count is the record set's, known).
// Painting is the same for any page; paint_ms reports it apart.
template<class PlainWork>
void jumpToLastPage(benchmark::State &state, PlainWork plain)
{
    Grid grid;
    const auto rs = openBig();
    grid.model.setRecordset(rs);
    grid.paint();
    compare(
        state,
        [&] {
            grid.view.recordScrollBar()->setValue(grid.view.recordScrollBar()->maximum());
            readWindow(grid.model);
        },
        plain, [&] { grid.model.setRecordset(rs); });
    QElapsedTimer t;
    t.start();
    grid.paint();
    state.counters["paint_ms"] = t.nsecsElapsed() / 1e6;
}

void BM_JumpToLastPage(benchmark::State &state)
{
    Plain plain;
    jumpToLastPage(state, [&] { plain.run("SELECT * FROM big WHERE rowid >= ?1 ORDER BY rowid LIMIT 128", {Rows - 127}); });
}

void BM_JumpToLastPageVersusOffset(benchmark::State &state)
{
    // The same jump against the plain OFFSET query, for scale.
    Plain plain;
    jumpToLastPage(state, [&] { plain.run("SELECT * FROM big LIMIT 128 OFFSET ?1", {Rows - 128}); });
}

// rs reopened with filter and sort and shown down to the first page painted,
// against the plain queries of sqls.
void compareReopened(benchmark::State &state, const std::shared_ptr<orv::Recordset> &rs, const QString &filter,
                     const QString &sort, std::initializer_list<const char *> sqls)
{
    Plain plain;
    Grid grid;
    compare(
        state,
        [&] {
            grid.model.setRecordset(reopen(rs, filter, sort));
            grid.paint();
        },
        [&] {
            for (const char *sql : sqls)
                plain.run(sql);
        });
}

void BM_Filter(benchmark::State &state)
{
    compareReopened(state, openBig(), QStringLiteral("qty = 5"), {},
                    {"SELECT count(*) FROM big WHERE qty = 5", "SELECT * FROM big WHERE qty = 5 LIMIT 128"});
}

// range(0): 0 by a column in no particular order, 1 in the reverse of the
// stored order (nearly every row enters SQLite's top rows: its worst case).
void BM_SortWithoutIndex(benchmark::State &state)
{
    if (state.range(0) == 1)
        compareReopened(state, openBig(), {}, QStringLiteral("-id"), {"SELECT * FROM big ORDER BY -id LIMIT 128"});
    else
        compareReopened(state, openBig(), {}, QStringLiteral("amount"), {"SELECT * FROM big ORDER BY amount LIMIT 128"});
}

void BM_FilterThenSort(benchmark::State &state)
{
    compareReopened(state, reopen(openBig(), QStringLiteral("qty = 5"), {}), {}, QStringLiteral("amount DESC"),
                    {"SELECT * FROM big WHERE qty = 5 ORDER BY amount DESC LIMIT 128"});
}

// range(0): the table's rows, in millions.
void BM_SortedFirstPageGrowth(benchmark::State &state)
{
    const qint64 rows = state.range(0) * 1'000'000;
    Plain plain(rows);
    const auto rs = openBig(rows);
    long peakAbove = 0;
    compare(
        state,
        [&] {
            const long before = residentKb();
            Grid grid;
            grid.model.setRecordset(reopen(rs, {}, QStringLiteral("customer DESC")));
            grid.paint();
            peakAbove = std::max(peakAbove, residentKb() - before);
        },
        [&] { plain.run("SELECT * FROM big ORDER BY customer DESC LIMIT 128"); });
    state.counters["ms_per_million_rows"] = state.counters["plain_ms"] / double(state.range(0))
                                            * state.counters["ratio"];
    state.counters["rss_growth_MB"] = peakAbove / 1024.0;
}

// The first read beyond the sorted first page: the full sort runs then.
void BM_ScrollPastFirstPage(benchmark::State &state)
{
    Plain plain;
    Grid grid;
    const auto rs = openBig();
    compare(
        state,
        [&] {
            grid.view.setTopRecord(orv::RecordsetModel::PageRows);
            readWindow(grid.model);
        },
        [&] { plain.firstRows("SELECT * FROM big ORDER BY amount", 256); },
        [&] {
            grid.model.setRecordset(reopen(rs, {}, QStringLiteral("amount")));
            grid.view.setTopRecord(0);
        });
}

// A filter that never finds a record, stopped by Escape: the time from when
// the key is pressed (a timer due then; like the key, it is seen at the
// viewer's next look at its events) to the viewer back with its message.
void BM_StopRunawayFilter(benchmark::State &state)
{
    Viewer viewer;
    orv::ScriptedDialogs &dialogs = viewer.dialogs;
    orv::frmDataGrid &form = viewer.form;
    const QString endless = QStringLiteral(
        "id IN (WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r WHERE i < 0)");
    double worst = 0;
    constexpr int PressedAfterMs = 500;
    for (auto _ : state) {
        QTimer::singleShot(PressedAfterMs, &form, [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&form.grid(), &escape);
        });
        dialogs.queueAnswer(endless);
        QElapsedTimer running;
        running.start();
        form.filterCommand();
        const double ms = running.nsecsElapsed() / 1e6 - PressedAfterMs;
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
    }
    state.counters["worst_ms"] = worst;
    if (dialogs.log().size() != 2 * int(state.iterations()))
        state.SkipWithError("the viewer did not say it stopped");
}

void BM_HeaderClickSort(benchmark::State &state)
{
    Plain plain;
    Viewer viewer;
    orv::ScriptedDialogs &dialogs = viewer.dialogs;
    orv::frmDataGrid &form = viewer.form;
    compare(
        state,
        [&] {
            form.headerClick(3, 0); // [code]: text, no index
            form.grid().viewport()->repaint();
            QApplication::processEvents();
        },
        [&] { plain.run("SELECT * FROM big ORDER BY code LIMIT 128"); });
    if (!dialogs.log().isEmpty())
        state.SkipWithError("the viewer showed a message");
}

// range(0): 0 the table as it opens, 1 sorted by a header click (no index).
void BM_ScrollMemory(benchmark::State &state)
{
    const bool sorted = state.range(0) == 1;
    for (auto _ : state) {
        orv::ScriptedDialogs dialogs;
        orv::frmDataGrid form;
        form.setDialogService(&dialogs);
        QApplication::processEvents();
        const long empty = residentKb();
        form.DB = bigTable();
        form.RS = QStringLiteral("big");
        form.show();
        QApplication::processEvents();
        if (sorted)
            form.headerClick(3, 0);
        long peak = residentKb();
        QScrollBar *bar = form.grid().recordScrollBar();
        auto visit = [&](int value) {
            bar->setValue(value);
            form.grid().viewport()->repaint();
            peak = std::max(peak, residentKb());
        };
        // Page by page forwards, then (unsorted) jumps all over, then the
        // end and page by page backwards.
        const int stretch = sorted ? 20'000 : 100'000;
        for (int v = 0; v < stretch; v += bar->pageStep())
            visit(v);
        if (!sorted) {
            std::mt19937 random(7);
            for (int i = 0; i < 1000; ++i)
                visit(int(random() % quint32(bar->maximum() + 1)));
        }
        for (int v = bar->maximum(); v > bar->maximum() - stretch; v -= bar->pageStep())
            visit(v);
        state.counters["rss_empty_viewer_MB"] = empty / 1024.0;
        state.counters["rss_peak_above_viewer_MB"] = (peak - empty) / 1024.0;
        if (!dialogs.log().isEmpty())
            state.SkipWithError("the viewer showed a message");
    }
}

} // namespace

BENCHMARK(BM_OpenToFirstPage)->Name("records/open_to_first_page")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JumpToLastPage)->Name("records/jump_to_last_page")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_JumpToLastPageVersusOffset)->Name("records/jump_to_last_page_vs_offset")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter)->Name("records/filter")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortWithoutIndex)->Name("records/sorted_first_page")->ArgName("reverse")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeaderClickSort)->Name("records/header_click_sort")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterThenSort)->Name("records/filter_then_sort")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortedFirstPageGrowth)->Name("records/sorted_first_page_growth")->ArgName("million_rows")->Arg(1)->Arg(3)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollPastFirstPage)->Name("records/scroll_past_first_page")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StopRunawayFilter)->Name("records/stop_runaway_filter")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollMemory)->Name("records/scroll_memory")->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bigTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
