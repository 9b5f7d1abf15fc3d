// Finding one's way in a large schema, in a shown control (offscreen), against
// what Qt itself offers for the same work in the same run.
//
//   filter/N          typing into the filter on a file of N tables (the files
//                     of bench_schema: 5 columns and an index each, a view per
//                     5 tables): each keystroke sets Filter, lets the view lay
//                     itself out and paints it, as a frame of the window does.
//                     The keystrokes: "t", "t4", "t42", "t421", back to "t42",
//                     "t4", "t", the filter cleared, "*9", "v1*", cleared. Time:
//                     the mean keystroke; max_ms the slowest one. Plain: Qt's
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
//
//   bench/bench_tree                                every case
//   bench/bench_tree --benchmark_filter='filter/50000'

#include "controlinternals.h"
#include "dao.h"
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
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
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
    void add(double s)
    {
        total += s;
        worst = std::max(worst, s);
        ++count;
    }
};

// Each keystroke timed, from the text set to the frame painted.
template<class Set>
Times typeAll(QAbstractItemView &view, Set set)
{
    Times t;
    for (const char *k : kKeystrokes) {
        QElapsedTimer timer;
        timer.start();
        set(QString::fromLatin1(k));
        frame(view);
        t.add(timer.nsecsElapsed() / 1e9);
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
    QtFilter qt(control, withFields);
    Times ours, plain;
    for (auto _ : state) {
        const Times o = typeAll(tv, [&](const QString &t) { control.setFilter(t); });
        const Times p = typeAll(qt.view, [&](const QString &t) { qt.set(t); });
        state.SetIterationTime(o.total / o.count);
        ours.total += o.total;
        ours.count += o.count;
        ours.worst = std::max(ours.worst, o.worst);
        plain.total += p.total;
        plain.count += p.count;
        plain.worst = std::max(plain.worst, p.worst);
    }
    state.counters["max_ms"] = ours.worst * 1000;
    state.counters["plain_ms"] = plain.total / plain.count * 1000;
    state.counters["plain_max_ms"] = plain.worst * 1000;
    state.counters["ratio"] = (ours.total / ours.count) / (plain.total / plain.count);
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

} // namespace

BENCHMARK(BM_Filter)->Name("filter")->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFields)->Name("filter_fields")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshKept)->Name("refresh_kept")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
