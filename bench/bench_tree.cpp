// Finding one's way in a large schema, in a shown control (offscreen), against
// what Qt itself offers for the same work in the same run.
//
//   filter/N          typing into the filter on a file of N tables (the files
//                     of bench_schema: 5 columns and an index each, a view per
//                     5 tables): each keystroke sets Filter, lets the view lay
//                     itself out and paints it, as a frame of the window does.
//                     The keystrokes: "t", "t4", "t42", "t421", back to "t42",
//                     "t4", "t", the filter cleared, "*9", "v1*", cleared. Time:
//                     the mean keystroke; p99_ms the time within which 99% of
//                     them were done, max_ms the slowest one. Plain: Qt's
//                     QSortFilterProxyModel over a QStandardItemModel of the
//                     same names in a QTreeView, given the same texts (its
//                     fixed string, or its wildcard for the patterns).
//                     Target: every keystroke within a frame (16 ms) at 50,000.
//   filter_fields/N   the same with FilterFields (field names read once, before
//                     the first timed keystroke). Plain: the same proxy, its
//                     rows holding the names of the table and its fields.
//   refresh_kept/N    Refresh with KeepState: 20 tables open with their fields
//                     folders, a field selected, scrolled halfway down; the
//                     tree reloaded and all of that back. Plain: the Refresh of
//                     the classic tree (KeepState off), which opens nothing.
//   count_all/N       every table's records counted in the background
//                     (countRecords()) until done, the event loop turning
//                     between slices: time to the last count, and max_gap_ms
//                     the longest the window waited for its turn (the input
//                     latency the counting adds). Plain: sqlite3 counting every
//                     table in one loop, nothing else to do.
//   count_big         the same on a file of one table of 3,000,000 rows: its
//                     count is too long for the background and is cut short
//                     (max_gap_ms says how soon).
//   pg_filter, pg_count_all   filter and count_all on a PostgreSQL database
//                     of 10,000 tables (3 columns each) on a throwaway server.
//
//   bench/bench_tree                                every case
//   bench/bench_tree --benchmark_filter='filter/50000'

#include "controlinternals.h"
#include "dao.h"
#include "pgserver.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treeview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The file bench_schema makes (and shares under the same name): N tables of 5
// columns and an index each, and a view per 5 tables.
QString databaseWith(int tables)
{
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-schema-%1.db").arg(tables);
    if (QFile::exists(path))
        return path;
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < tables; ++i) {
        const QByteArray sql = QStringLiteral("CREATE TABLE t%1 (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price REAL, "
                                              "created DATE, note VARCHAR(40)); CREATE INDEX t%1_name ON t%1(name);")
                                   .arg(i)
                                   .toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    for (int i = 0; i < tables / 5; ++i) {
        const QByteArray sql = QStringLiteral("CREATE VIEW v%1 AS SELECT id, name FROM t%1;").arg(i).toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

const char *const kKeystrokes[] = {"t", "t4", "t42", "t421", "t42", "t4", "t", "", "*9", "v1*", ""};

// The view laid out and painted, as the next frame of the window would be.
void frame(QAbstractItemView &view)
{
    QCoreApplication::processEvents();
    view.viewport()->repaint();
}

struct Times {
    double total = 0;
    double worst = 0;
    int count = 0;
    std::vector<double> all;
    void add(double s)
    {
        total += s;
        worst = std::max(worst, s);
        ++count;
        all.push_back(s);
    }
    void add(const Times &o)
    {
        total += o.total;
        count += o.count;
        worst = std::max(worst, o.worst);
        all.insert(all.end(), o.all.begin(), o.all.end());
    }
    // The time within which the fraction q of the keystrokes were done.
    double quantile(double q)
    {
        if (all.empty())
            return 0;
        std::sort(all.begin(), all.end());
        return all[std::min(all.size() - 1, size_t(q * double(all.size())))];
    }
};

// Each keystroke timed, from the text set to the frame painted; with
// ORVALE_BENCH_KEYS set, each printed with the rows it left.
template<class Set>
Times typeAll(QAbstractItemView &view, Set set)
{
    static const bool print = qEnvironmentVariableIsSet("ORVALE_BENCH_KEYS");
    Times t;
    for (const char *k : kKeystrokes) {
        QElapsedTimer timer;
        timer.start();
        set(QString::fromLatin1(k));
        frame(view);
        const double s = timer.nsecsElapsed() / 1e9;
        t.add(s);
        if (print)
            std::fprintf(stderr, "  %-8s %7.2f ms  %d rows\n", k, s * 1000, view.model()->rowCount());
    }
    return t;
}

// Qt's own filtering of a flat list of the same names (and, with fields, the
// field names beside each table's).
struct QtFilter {
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTreeView view;
    QtFilter(orv::Orvale &control, bool withFields)
    {
        auto db = control.currentDatabase();
        auto tables = db->tableDefs();
        auto queries = db->queryDefs();
        for (const auto &t : (*tables)->items()) {
            QString text = t->name();
            if (withFields) {
                if (auto fields = t->fields())
                    for (const auto &f : (*fields)->items())
                        text += u' ' + f->name();
            }
            model.appendRow(new QStandardItem(text));
        }
        for (const auto &q : (*queries)->items())
            model.appendRow(new QStandardItem(q->name()));
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setHeaderHidden(true);
        view.setUniformRowHeights(true);
        view.setModel(&proxy);
        view.resize(control.size());
        view.show();
        frame(view);
    }
    void set(const QString &text)
    {
        if (text.contains(u'*') || text.contains(u'?'))
            proxy.setFilterRegularExpression(QRegularExpression(QRegularExpression::wildcardToRegularExpression(text),
                                                                QRegularExpression::CaseInsensitiveOption));
        else
            proxy.setFilterFixedString(text);
    }
};

// Types every filter into the control's tree, then into a plain Qt filter
// over the same names, and sets the keystrokes' counters. Ours first, then
// Qt's, each on its own: interleaved, each would find the caches full of the
// other's rows.
void typeAgainstQt(benchmark::State &state, orv::Orvale &control, orv::TreeView &tv, bool withFields)
{
    Times ours, plain;
    for (auto _ : state) {
        const Times o = typeAll(tv, [&](const QString &t) { control.setFilter(t); });
        state.SetIterationTime(o.total / o.count);
        ours.add(o);
    }
    control.setFilter(QString());
    QtFilter qt(control, withFields);
    for (qint64 i = 0; i < state.iterations(); ++i) {
        const Times p = typeAll(qt.view, [&](const QString &t) { qt.set(t); });
        plain.add(p);
    }
    state.counters["p99_ms"] = ours.quantile(0.99) * 1000;
    state.counters["max_ms"] = ours.worst * 1000;
    state.counters["plain_ms"] = plain.total / plain.count * 1000;
    state.counters["plain_p99_ms"] = plain.quantile(0.99) * 1000;
    state.counters["ratio"] = (ours.total / ours.count) / (plain.total / plain.count);
}

void filterCase(benchmark::State &state, bool withFields)
{
    const QString file = databaseWith(int(state.range(0)));
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.resize(500, 800);
    control.show();
    control.setFilterFields(withFields);
    control.setDatabaseName(file);
    orv::TreeView &tv = *orv::treeViewOf(control);
    frame(tv);
    if (withFields) { // the field names are read once, with the first filter
        control.setFilter(QStringLiteral("zzz"));
        control.setFilter(QString());
        frame(tv);
    }
    typeAgainstQt(state, control, tv, withFields);
}

void BM_Filter(benchmark::State &state)
{
    filterCase(state, false);
}

void BM_FilterFields(benchmark::State &state)
{
    filterCase(state, true);
}

void BM_RefreshKept(benchmark::State &state)
{
    const int tables = int(state.range(0));
    const QString file = databaseWith(tables);
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.resize(500, 800);
    control.show();
    control.setDatabaseName(file);
    orv::TreeView &tv = *orv::treeViewOf(control);
    const auto openSome = [&] {
        for (int i = 0; i < 20; ++i) {
            const QString key = QStringLiteral("Kt%1").arg(i * (tables / 20));
            control.expandNode(key + QStringLiteral(">Fields"));
        }
        control.selectNode(QStringLiteral("Kt%1>Fields>name").arg(tables / 2));
        frame(tv);
    };
    double ours = 0, plain = 0;
    for (auto _ : state) {
        control.setKeepState(true);
        openSome();
        QElapsedTimer t;
        t.start();
        control.refresh();
        frame(tv);
        const double o = t.nsecsElapsed() / 1e9;
        control.setKeepState(false);
        openSome();
        t.restart();
        control.refresh();
        frame(tv);
        const double p = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(o);
        ours += o;
        plain += p;
    }
    state.counters["plain_ms"] = plain / double(state.iterations()) * 1000;
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

// The longest wait of the event loop while work goes on: a timer that fires
// on every turn notes the gaps between its shots.
struct Gaps {
    QTimer tick;
    QElapsedTimer since;
    double worst = 0;
    Gaps()
    {
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            if (since.isValid())
                worst = std::max(worst, since.nsecsElapsed() / 1e6);
            since.start();
        });
        tick.start();
    }
};

double countAllOnce(orv::Orvale &control, double *maxGap)
{
    Gaps gaps;
    QElapsedTimer t;
    t.start();
    control.countRecords();
    while (control.isCounting())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    *maxGap = std::max(*maxGap, gaps.worst);
    return t.nsecsElapsed() / 1e9;
}

void plainCountAll(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> tables;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string &t : tables) {
        char *sql = sqlite3_mprintf("SELECT count(*) FROM \"%w\"", t.c_str());
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_free(sql);
    }
    sqlite3_close(db);
}

void countCase(benchmark::State &state, const QString &file)
{
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.resize(500, 800);
    control.show();
    control.setShowCounts(true);
    control.setDatabaseName(file);
    frame(*orv::treeViewOf(control));
    double ours = 0, plain = 0, maxGap = 0;
    for (auto _ : state) {
        control.refresh(); // nothing counted yet
        const double o = countAllOnce(control, &maxGap);
        QElapsedTimer t;
        t.start();
        plainCountAll(file);
        const double p = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(o);
        ours += o;
        plain += p;
    }
    state.counters["max_gap_ms"] = maxGap;
    state.counters["plain_ms"] = plain / double(state.iterations()) * 1000;
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

void BM_CountAll(benchmark::State &state)
{
    countCase(state, databaseWith(int(state.range(0))));
}

QString bigTableFile()
{
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-tree-big.db");
    if (QFile::exists(path))
        return path;
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; "
                 "CREATE TABLE big (id INTEGER PRIMARY KEY, name TEXT, amount REAL); "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                 "INSERT INTO big SELECT i, 'name ' || i, i * 0.5 FROM n; "
                 "CREATE TABLE small (id INTEGER PRIMARY KEY); INSERT INTO small VALUES (1), (2), (3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

void BM_CountBig(benchmark::State &state)
{
    countCase(state, bigTableFile());
}

// A database of 10,000 tables on the throwaway server, as bench_pg makes it.
QString pgTables()
{
    static QString connection = [] {
        orv::test::PgServer &server = orv::test::PgServer::instance();
        if (!server.running())
            return QString();
        const QString name = server.createDatabase();
        for (int from = 1; from <= 10000; from += 500) {
            const QString e = server.run(
                name, QStringLiteral("DO $$ BEGIN FOR i IN %1..%2 LOOP EXECUTE format("
                                     "'CREATE TABLE t%s (id integer PRIMARY KEY, name text, amount numeric)', i); "
                                     "END LOOP; END $$")
                          .arg(from)
                          .arg(from + 499));
            if (!e.isEmpty())
                return QString();
        }
        server.run(name, QStringLiteral("ANALYZE"));
        return server.connection(name);
    }();
    return connection;
}

void BM_PgFilter(benchmark::State &state)
{
    const QString connection = pgTables();
    if (connection.isEmpty()) {
        state.SkipWithError("the PostgreSQL server did not start");
        return;
    }
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.resize(500, 800);
    control.show();
    control.setDatabaseName(connection);
    orv::TreeView &tv = *orv::treeViewOf(control);
    frame(tv);
    typeAgainstQt(state, control, tv, false);
}

void BM_PgCountAll(benchmark::State &state)
{
    const QString connection = pgTables();
    if (connection.isEmpty()) {
        state.SkipWithError("the PostgreSQL server did not start");
        return;
    }
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.show();
    control.setShowCounts(true);
    QElapsedTimer known;
    known.start();
    control.setDatabaseName(connection); // the load reads every table's estimate
    const double loadWithEstimates = known.nsecsElapsed() / 1e9;
    double maxGap = 0;
    for (auto _ : state) {
        control.refresh();
        state.SetIterationTime(countAllOnce(control, &maxGap));
    }
    state.counters["max_gap_ms"] = maxGap;
    state.counters["load_ms"] = loadWithEstimates * 1000;
}

} // namespace

BENCHMARK(BM_Filter)->Name("filter")->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFields)->Name("filter_fields")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshKept)->Name("refresh_kept")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAll)->Name("count_all")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CountBig)->Name("count_big")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgFilter)->Name("pg_filter")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgCountAll)->Name("pg_count_all")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
