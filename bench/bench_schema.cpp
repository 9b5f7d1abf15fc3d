// Large schemas in the control, against the plain SQLite C API doing the same
// reads in the same run.
//
// Files of N tables (5 columns and an index each) and N/5 views are made once
// in the temporary folder and reused (the 50,000-table file takes minutes to
// make the first time: SQLite's own cost of creating so many tables).
//
//   load/N          setting DatabaseName: opening the file, listing tables and
//                   views, building the top of the tree. Plain: opening the file
//                   and reading every row of sqlite_schema, as the sqlite3 shell
//                   reading sqlite_master. Targets: ratio at most 1.5 at 10,000
//                   tables, 2 at 50,000.
//   expand_all/N    the load and then every node opened and printed (to a null
//                   device), as `orvale tree FILE` does. Plain: the catalog walk,
//                   every table's table_info and index_list, every index's
//                   index_info and every view's table_info, each statement
//                   prepared from its text as the sqlite3 shell runs a script.
//                   Target: ratio at most 5, and linear.
//   expand_shown/N  every node opened in a shown window (offscreen) in one go,
//                   then laid out and painted: no path of a visible tree may
//                   cost more than linear either.
//   expand_one_table  the folders, fields and indexes of one table of 10,000.
//   process_load/N  as whole processes, Qt's start included: `orvale tree
//                   --depth 0 FILE` against `sqlite3 FILE "SELECT * FROM
//                   sqlite_master"`, with both peak resident memories (target:
//                   under 64 MiB at 10,000 tables).
//   process_tree/N  `orvale tree FILE` against the sqlite3 shell running the
//                   catalog walk as a script, with both peak memories (targets:
//                   ratio at most 2.5 at 1,000, 10,000 and 50,000 tables, growing
//                   linearly; peak under 64 MiB at 50,000 tables, flat in the
//                   tables beyond what SQLite holds of the schema).
//   shown_memory/N  every node opened in a shown window, in a process of its
//                   own (this program run with --shown-memory FILE): what the
//                   process holds then beyond the shown window with no file,
//                   per node (target: at most 200 bytes at 10,000 tables).
//
// After the run, the growth of each case: its time at each size over its time
// at the smallest size, beside that size ratio (linear growth matches it;
// target: 2,000 tables at most 2.2 times 1,000).
//
//   bench/bench_schema                              every case
//   bench/bench_schema --benchmark_filter='load/10000|expand_all'

#include "benchcompare.h"
#include "benchmemory.h"
#include "benchprocess.h"
#include "controlinternals.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treetext.h"
#include "treeview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

QString databaseWith(int tables)
{
    static std::map<int, QString> made;
    if (auto it = made.find(tables); it != made.end())
        return it->second;
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-schema-%1.db").arg(tables);
    if (!QFile::exists(path)) {
        const QString tmp = path + QStringLiteral(".tmp");
        QFile::remove(tmp);
        sqlite3 *db = nullptr;
        sqlite3_open(tmp.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < tables; ++i) {
            const QByteArray sql = QStringLiteral(
                "CREATE TABLE t%1 (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price REAL, "
                "created DATE, note VARCHAR(40)); CREATE INDEX t%1_name ON t%1(name);").arg(i).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        for (int i = 0; i < tables / 5; ++i) {
            const QByteArray sql = QStringLiteral("CREATE VIEW v%1 AS SELECT id, name FROM t%1;").arg(i).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile::rename(tmp, path);
    }
    made[tables] = path;
    return path;
}

// Every row of a statement stepped through, its text columns touched as a
// program printing them would.
void drain(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
}

void plainReadSchema(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    drain(db, "SELECT * FROM sqlite_master");
    sqlite3_close(db);
}

void plainCatalogWalk(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::pair<std::string, std::string>> objects; // type, name
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view', 'index')", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        objects.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                             reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    for (const auto &[type, name] : objects) {
        const auto run = [&](const char *pragma) {
            char *sql = sqlite3_mprintf("SELECT * FROM %s(%Q);", pragma, name.c_str());
            drain(db, sql);
            sqlite3_free(sql);
        };
        if (type == "index") {
            run("pragma_index_info");
        } else {
            run("pragma_table_info");
            if (type == "table")
                run("pragma_index_list");
        }
    }
    sqlite3_close(db);
}

// The catalog walk as a script for the sqlite3 shell, made once beside its file.
QString walkScript(const QString &file)
{
    const QString path = file + QStringLiteral(".walk.sql");
    if (QFile::exists(path))
        return path;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT printf('SELECT * FROM pragma_table_info(%Q);', name) FROM sqlite_schema "
                       "WHERE type IN ('table', 'view') "
                       "UNION ALL SELECT printf('SELECT * FROM pragma_index_list(%Q);', name) FROM sqlite_schema "
                       "WHERE type = 'table' "
                       "UNION ALL SELECT printf('SELECT * FROM pragma_index_info(%Q);', name) FROM sqlite_schema "
                       "WHERE type = 'index'",
                       -1, &st, nullptr);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            out.write(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            out.write("\n");
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return path;
}

// Each case's time by size, for the growth printed at the end.
std::map<std::string, std::map<int, double>> &growth()
{
    static std::map<std::string, std::map<int, double>> g;
    return g;
}

// Ours and plain in the same iterations, each size's times kept for the growth.
template<class Ours, class Plain>
void compare(benchmark::State &state, const char *name, Ours ours, Plain plain)
{
    const auto [oursSeconds, plainSeconds] = orv::bench::compare(state, ours, plain);
    state.SetComplexityN(state.range(0));
    growth()[name][int(state.range(0))] = oursSeconds;
    growth()[std::string(name) + " plain"][int(state.range(0))] = plainSeconds;
}

void BM_Load(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    compare(state, "load", [&] { control.setDatabaseName(file); }, [&] { plainReadSchema(file); });
    state.counters["nodes"] = treeViewOf(control)->nodeCount();
}

void BM_ExpandAll(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    QFile null(QStringLiteral("/dev/null"));
    (void)null.open(QIODevice::WriteOnly);
    QTextStream out(&null);
    int nodes = 0;
    compare(
        state, "expand_all",
        [&] {
            orv::ScriptedDialogs dialogs;
            orv::Orvale control;
            control.setDialogService(&dialogs);
            control.setDatabaseName(file);
            orv::expandAndPrintTree(control, out, -1);
            out.flush();
            nodes = treeViewOf(control)->nodeCount();
        },
        [&] { plainCatalogWalk(file); });
    state.counters["nodes"] = nodes;
}

void BM_ExpandShown(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    compare(
        state, "expand_shown",
        [&] {
            orv::ScriptedDialogs dialogs;
            orv::Orvale control;
            control.setDialogService(&dialogs);
            control.resize(400, 600);
            control.show();
            control.setDatabaseName(file);
            orv::TreeView &tv = *treeViewOf(control);
            {
                const orv::TreeView::ManyExpansions many(tv);
                QList<orv::Node> pending = tv.topLevelNodes();
                for (qsizetype i = 0; i < pending.size(); ++i) {
                    tv.userExpand(pending[i]);
                    pending.append(tv.childNodes(pending[i]));
                }
            }
            tv.viewport()->repaint();
            QCoreApplication::processEvents();
        },
        [&] { plainCatalogWalk(file); });
}

// Opening every folder, field and index of one table, as a user would.
void BM_ExpandOneTable(benchmark::State &state)
{
    const QString file = databaseWith(10000);
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    orv::TreeView &tv = *treeViewOf(control);
    for (auto _ : state) {
        state.PauseTiming();
        control.setDatabaseName(file);
        state.ResumeTiming();
        for (const char *folder : {"Kt5000>Fields", "Kt5000>Indexes", "Kt5000>Properties"}) {
            const orv::Node n = *tv.node(QString::fromLatin1(folder));
            tv.userExpand(n);
            for (const orv::Node &child : tv.childNodes(n))
                tv.userExpand(child);
        }
        benchmark::DoNotOptimize(tv.nodeCount());
    }
}

// Ours and the plain program as whole processes, in the same iterations.
void compareProcesses(benchmark::State &state, const char *name, const QStringList &ours, const QStringList &plain,
                      const QString &plainInput = QStringLiteral("/dev/null"))
{
    if (!QFile::exists(plain.first())) {
        state.SkipWithError("the sqlite3 shell is not installed (Debian package sqlite3)");
        return;
    }
    double oursTotal = 0, plainTotal = 0;
    long oursPeak = 0, plainPeak = 0;
    for (auto _ : state) {
        const orv::bench::Run o = orv::bench::spawn(ours);
        const orv::bench::Run p = orv::bench::spawn(plain, plainInput);
        if (o.status != 0 || p.status != 0) {
            state.SkipWithError("a process failed");
            return;
        }
        state.SetIterationTime(o.seconds);
        oursTotal += o.seconds;
        plainTotal += p.seconds;
        oursPeak = std::max(oursPeak, o.peakKb);
        plainPeak = std::max(plainPeak, p.peakKb);
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = plainTotal * 1000 / iterations;
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
    state.counters["peak_MiB"] = oursPeak / 1024.0;
    state.counters["plain_peak_MiB"] = plainPeak / 1024.0;
    state.SetComplexityN(state.range(0));
    growth()[name][int(state.range(0))] = oursTotal / iterations;
    growth()[std::string(name) + " plain"][int(state.range(0))] = plainTotal / iterations;
}

void BM_ProcessLoad(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    compareProcesses(state, "process_load",
                     {QStringLiteral(ORVALE_BINARY), QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("0"), file},
                     {QStringLiteral(ORVALE_SQLITE3_SHELL), file, QStringLiteral("SELECT * FROM sqlite_master")});
}

void BM_ProcessTree(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    compareProcesses(state, "process_tree", {QStringLiteral(ORVALE_BINARY), QStringLiteral("tree"), file},
                     {QStringLiteral(ORVALE_SQLITE3_SHELL), file}, walkScript(file));
}

// Opens every node of file in a shown window and prints the bytes the
// process holds per node beyond the window shown with no file, then the node
// count. Run in a process of its own, so nothing else is in its memory.
int shownMemory(const QString &file)
{
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    control.resize(400, 600);
    control.show();
    QCoreApplication::processEvents();
    const long before = residentKb();
    control.setDatabaseName(file);
    orv::TreeView &tv = *treeViewOf(control);
    {
        const orv::TreeView::ManyExpansions many(tv);
        QList<orv::Node> pending = tv.topLevelNodes();
        for (qsizetype i = 0; i < pending.size(); ++i) {
            tv.userExpand(pending[i]);
            pending.append(tv.childNodes(pending[i]));
        }
    }
    tv.viewport()->repaint();
    QCoreApplication::processEvents();
    const long after = residentKb();
    const int nodes = tv.nodeCount();
    std::printf("%.1f %d\n", double(after - before) * 1024.0 / nodes, nodes);
    std::fflush(stdout);
    std::_Exit(0); // the figure is out; freeing the tree would only take time
}

void BM_ShownMemory(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    double perNode = 0;
    int nodes = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--shown-memory"), file});
        p.waitForFinished(-1);
        const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || words.size() != 2) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        perNode = words[0].toDouble();
        nodes = words[1].toInt();
    }
    state.counters["bytes_per_node"] = perNode;
    state.counters["nodes"] = nodes;
}

void printGrowth()
{
    if (growth().empty())
        return;
    std::printf("\nGrowth: time at each size over time at the smallest (linear growth is the size ratio, in\n"
                "brackets; the plain program's own growth, SQLite's, follows as \"plain\"):\n");
    for (const auto &[name, bySize] : growth()) {
        std::printf("  %-20s", name.c_str());
        const auto &[smallest, base] = *bySize.begin();
        for (const auto &[size, seconds] : bySize)
            std::printf("  %6d: %6.2f (%5.1f)", size, base > 0 ? seconds / base : 0.0, double(size) / smallest);
        std::printf("\n");
    }
}

} // namespace

BENCHMARK(BM_Load)
    ->Name("load")->Arg(1000)->Arg(2000)->Arg(10000)->Arg(50000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExpandAll)
    ->Name("expand_all")->Arg(1000)->Arg(2000)->Arg(10000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExpandShown)
    ->Name("expand_shown")->Arg(1000)->Arg(2000)->Arg(10000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExpandOneTable)->Name("expand_one_table")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessLoad)
    ->Name("process_load")->Arg(1000)->Arg(2000)->Arg(10000)->Arg(50000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ProcessTree)
    ->Name("process_tree")->Arg(1000)->Arg(2000)->Arg(10000)->Arg(50000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShownMemory)->Name("shown_memory")->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--shown-memory")
        return shownMemory(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGrowth();
    return 0;
}
