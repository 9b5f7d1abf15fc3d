// Loading a large schema into the control, against the plain SQLite read of
// the same schema plus the bare QTreeWidget insertion of the same nodes.
//
// Databases of N tables (5 columns and 1 index each) and N/5 views are made
// once in the temporary folder and reused. Loading should cost at most three
// times plain read + bare insertion, and grow linearly with N.

#include "orvale.h"
#include "scripteddialogs.h"
#include "treeview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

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

void BM_LoadDatabase(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    for (auto _ : state) {
        control.setDatabaseName(file);
        benchmark::DoNotOptimize(control.treeView()->nodeCount());
    }
    state.counters["nodes"] = control.treeView()->nodeCount();
    state.SetComplexityN(state.range(0));
}

// What loading does at the least: read the schema with the C API, and insert
// the same nodes (tables with three folders and placeholders, views with one)
// into a bare QTreeWidget.
void BM_PlainReadAndInsert(benchmark::State &state)
{
    const QString file = databaseWith(int(state.range(0)));
    QTreeWidget tree;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &st, nullptr);
        QStringList tables, views;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            if (qstrcmp(type, "table") == 0)
                tables << name;
            else if (qstrcmp(type, "view") == 0)
                views << name;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        tree.clear();
        for (const QString &t : tables) {
            auto *item = new QTreeWidgetItem(&tree, QStringList{t});
            for (const char *folder : {"Fields", "Indexes", "Properties"}) {
                auto *f = new QTreeWidgetItem(item, QStringList{QString::fromLatin1(folder)});
                new QTreeWidgetItem(f, QStringList{QStringLiteral("Dummy_Node")});
            }
        }
        for (const QString &v : views) {
            auto *item = new QTreeWidgetItem(&tree, QStringList{v});
            new QTreeWidgetItem(item, QStringList{QStringLiteral("Dummy_Node")});
        }
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.SetComplexityN(state.range(0));
}

// Opening every folder, field and index of one table, as a user would.
void BM_ExpandOneTable(benchmark::State &state)
{
    const QString file = databaseWith(10000);
    orv::ScriptedDialogs dialogs;
    orv::Orvale control;
    control.setDialogService(&dialogs);
    orv::TreeView &tv = *control.treeView();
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

} // namespace

BENCHMARK(BM_LoadDatabase)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PlainReadAndInsert)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExpandOneTable)->Unit(benchmark::kMillisecond);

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
