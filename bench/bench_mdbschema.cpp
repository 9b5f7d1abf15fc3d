// The schema writer's cost against the size of the file: a table renamed
// (and back: the benchmark alternates) with everything that names it (its
// catalog row, the relationship, the query that reads it rewritten), and a
// field's Description written and taken away again, a field of the file's
// large table renamed (and back), each a whole change as
// the engine makes it (mdbwriter.h: locks, journal, pages written and
// synced, the read-back through our reader and libmdb, the journal removed),
// in the files bench_mdbwrite grows from schema_v2000.mdb (1 MB to 1 GB,
// /tmp/orvale-bench-mdbwrite-<MB>.mdb: run it first). Counters: pages
// written and journaled by the change, the file's size; plain_ms is
// copying the file once, what a writer that rewrites the file would cost at
// the least.
//
//   bench/bench_mdbschema                       every size bench_mdbwrite made
//   bench/bench_mdbschema --benchmark_filter=/1024

#include "mdbwriter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

using namespace orv;

QString fileOf(int megabytes)
{
    const QString path = QStringLiteral("/tmp/orvale-bench-mdbwrite-%1.mdb").arg(megabytes);
    return QFileInfo::exists(path) ? path : QString();
}

double copyingMs(const QString &path)
{
    const QString copy = path + QStringLiteral(".copy");
    QElapsedTimer t;
    t.start();
    QFile::remove(copy);
    QFile::copy(path, copy);
    {
        QFile f(copy);
        if (f.open(QIODevice::ReadWrite))
            ::fsync(f.handle());
    }
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(copy);
    return ms;
}

template<class Change>
void measure(benchmark::State &state, Change change)
{
    const QString path = fileOf(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no file of that size: run bench_mdbwrite first, which makes them");
        return;
    }
    const double copying = copyingMs(path);
    bool away = true;
    mdb::store::CommitStats stats;
    for (auto _ : state) {
        mdb::WriteOptions options;
        options.stats = &stats;
        QElapsedTimer t;
        t.start();
        const Status st = change(path, away, options);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!st) {
            state.SkipWithError(st.error().description.toStdString().c_str());
            return;
        }
        away = !away;
    }
    if (!away)
        (void)change(path, false, mdb::WriteOptions());
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["pages_written"] = stats.pagesWritten;
    state.counters["pages_journaled"] = stats.pagesJournaled;
    state.counters["plain_ms"] = copying;
}

void RenameTableInAFileOf(benchmark::State &state)
{
    measure(state, [](const QString &path, bool away, const mdb::WriteOptions &options) {
        const QString a = QStringLiteral("Orders"), b = QStringLiteral("Orders of the years");
        return mdb::renameObject(path, ObjectPath::tableDef(away ? a : b), away ? b : a, options);
    });
}

void DescribeFieldInAFileOf(benchmark::State &state)
{
    measure(state, [](const QString &path, bool away, const mdb::WriteOptions &options) {
        return mdb::writeProperty(path, ObjectPath::field(QStringLiteral("Orders"), QStringLiteral("Amount")),
                                  QStringLiteral("Description"),
                                  Variant(away ? QStringLiteral("What the order came to") : QString()), options);
    });
}

// A field of the table that holds nearly all the file (Customers, which
// bench_mdbwrite grew): only its definition changes, but the table's pages
// are each read once first, to refuse a table the reader would call damaged.
void RenameFieldOfTheLargeTableInAFileOf(benchmark::State &state)
{
    measure(state, [](const QString &path, bool away, const mdb::WriteOptions &options) {
        const QString a = QStringLiteral("Country"), b = QStringLiteral("Country of residence");
        return mdb::renameObject(path, ObjectPath::field(QStringLiteral("Customers"), away ? a : b), away ? b : a, options);
    });
}

BENCHMARK(RenameTableInAFileOf)->Arg(1)->Arg(64)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(DescribeFieldInAFileOf)->Arg(1)->Arg(64)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RenameFieldOfTheLargeTableInAFileOf)->Arg(1)->Arg(64)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
