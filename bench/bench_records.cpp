// Browsing a table of ten million records in the record set viewer, against
// the plain SQLite C API running the same queries in the same process.
//
// The table is made once in the temporary folder and reused. Each benchmark
// times the viewer's way (the record set, the model and the grid, down to the
// first page painted) and, in the same iterations, the plain queries that
// fetch the same records; "ratio" is ours over plain (target: at most 1.5).
// The viewer needs the row count for its scroll bar, so the plain work counts
// the rows too, and it reads the page of 128 records that the grid reads.
// jump_to_last_page times the jump without painting (the same for any page;
// paint_ms gives it). scroll_memory reports the peak resident memory above
// the empty viewer while scrolling all over the table (target: under 64 MB);
// run it alone (--benchmark_filter=scroll_memory/sorted:0, then :1) for a
// clean figure, as memory freed by earlier benchmarks is reused unseen.

#include "data1.h"
#include "datagridview.h"
#include "dbengine.h"
#include "frmdatagrid.h"
#include "recordsetmodel.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <random>
#include <string>

namespace {

constexpr qint64 Rows = 10'000'000;
constexpr int GridWidth = 600;
constexpr int GridHeight = 243; // the design's grid, 3645 twips at 96 dpi

QString bigTable()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = QDir::tempPath() + QStringLiteral("/orvale-bench-records-%1.db").arg(Rows);
    if (QFile::exists(path))
        return path;
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    const QByteArray sql = QStringLiteral(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE big(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER, code TEXT, note TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO big SELECT i, 'Customer ' || (i * 7919 % 50000), (i * 104729 % 1000000) / 100.0, i % 97, "
        "printf('C%08d', (i * 2654435761) % 100000000), 'note ' || i FROM n;").arg(Rows).toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "cannot make the table: %s\n", error);
        std::exit(1);
    }
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// ---- the plain C API ----

struct Plain {
    sqlite3 *db = nullptr;
    Plain() { sqlite3_open_v2(bigTable().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr); }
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

std::shared_ptr<orv::Recordset> openBig()
{
    auto db = orv::DBEngine::openDatabase(bigTable());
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

// Times ours with manual timing and plain alongside; ratio = ours / plain.
// setup runs before each of ours, untimed.
template<class Ours, class PlainWork, class Setup = void (*)()>
void compare(benchmark::State &state, Ours ours, PlainWork plain, Setup setup = [] {})
{
    double oursTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        setup();
        QElapsedTimer t;
        t.start();
        ours();
        const double o = t.nsecsElapsed() / 1e9;
        t.restart();
        plain();
        const double p = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(o);
        oursTotal += o;
        plainTotal += p;
    }
    state.counters["plain_ms"] = plainTotal * 1000 / double(state.iterations());
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
}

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

void BM_Filter(benchmark::State &state)
{
    Plain plain;
    Grid grid;
    const auto rs = openBig();
    compare(
        state,
        [&] {
            grid.model.setRecordset(reopen(rs, QStringLiteral("qty = 5"), {}));
            grid.paint();
        },
        [&] {
            plain.run("SELECT count(*) FROM big WHERE qty = 5");
            plain.run("SELECT * FROM big WHERE qty = 5 LIMIT 128");
        });
}

void BM_SortWithoutIndex(benchmark::State &state)
{
    Plain plain;
    Grid grid;
    const auto rs = openBig();
    compare(
        state,
        [&] {
            grid.model.setRecordset(reopen(rs, {}, QStringLiteral("amount")));
            grid.paint();
        },
        [&] {
            plain.run("SELECT count(*) FROM big");
            plain.firstRows("SELECT * FROM big ORDER BY amount", 128);
        });
}

void BM_HeaderClickSort(benchmark::State &state)
{
    Plain plain;
    orv::ScriptedDialogs dialogs;
    orv::frmDataGrid form;
    form.DB = bigTable();
    form.RS = QStringLiteral("big");
    form.setDialogService(&dialogs);
    form.show();
    QApplication::processEvents();
    compare(
        state,
        [&] {
            form.headerClick(3, 0); // [code]: text, no index
            form.grid().viewport()->repaint();
            QApplication::processEvents();
        },
        [&] {
            plain.run("SELECT count(*) FROM big");
            plain.firstRows("SELECT * FROM big ORDER BY code", 128);
        });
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
BENCHMARK(BM_SortWithoutIndex)->Name("records/sort_without_index")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HeaderClickSort)->Name("records/header_click_sort")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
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
