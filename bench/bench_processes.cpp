// Whole processes against their peers, the way a user runs them, each pair
// in the same iteration (ours, then the peer's): the records written as CSV,
// TSV and JSON against the sqlite3 shell's -csv, -tabs and -json on a million
// records of mixed types; a sorted --limit against SQLite's ORDER BY ...
// LIMIT on ten million; and the start of small jobs: `records` on a small
// file against sqlite3 doing the same, `tree` of the sample database (its
// target is absolute: 10 ms), and `tree` of a small Access file against
// mdb-schema and mdb-tables run one after the other; and `tree` of one table
// of 1 and 10 million records (the same time: no node reads the rows).
// start/floor is the small records job done by the least program on Qt Core:
// the ratio start/records cannot go below while it loads Qt Core.
//
// "ratio" is ours over the peer's (targets: export at most 1.2, sorted limit
// 1.1, the small jobs 2); peak_MiB is our peak resident memory. The tables are
// made in the temporary folder on first use (benchfiles.h). For the spread,
// run with --benchmark_repetitions=10 (the README's figures are so measured).
//
//   bench/bench_processes
//   bench/bench_processes --benchmark_filter=export --benchmark_repetitions=10

#include "benchfiles.h"
#include "benchprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const QString kOrvale = QStringLiteral(ORVALE_BINARY);
const QString kSqlite3 = QStringLiteral(ORVALE_SQLITE3_SHELL);

// The first missing program, or empty.
QString missing(const QStringList &programs)
{
    for (const QString &p : programs)
        if (p.isEmpty() || !QFile::exists(p))
            return p.isEmpty() ? QStringLiteral("a peer program") : p;
    return {};
}

// Ours and the peer's (one or more processes in a row), in the same iterations.
void compareProcesses(benchmark::State &state, const QStringList &ours, const QList<QStringList> &peer,
                      orv::bench::Peak peak)
{
    QStringList programs{ours.first()};
    for (const QStringList &p : peer)
        programs << p.first();
    if (const QString m = missing(programs); !m.isEmpty()) {
        state.SkipWithError(qPrintable(m + QStringLiteral(" is not installed")));
        return;
    }
    double oursTotal = 0, peerTotal = 0;
    long oursPeak = 0;
    for (auto _ : state) {
        const orv::bench::Run o = orv::bench::spawn(ours, QStringLiteral("/dev/null"), peak);
        double peerSeconds = 0;
        for (const QStringList &p : peer) {
            const orv::bench::Run r = orv::bench::spawn(p, QStringLiteral("/dev/null"), orv::bench::Peak::Skipped);
            if (r.status != 0) {
                state.SkipWithError("the peer failed");
                return;
            }
            peerSeconds += r.seconds;
        }
        if (o.status != 0) {
            state.SkipWithError("ours failed");
            return;
        }
        state.SetIterationTime(o.seconds);
        oursTotal += o.seconds;
        peerTotal += peerSeconds;
        oursPeak = std::max(oursPeak, o.peakKb);
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = peerTotal * 1000 / iterations;
    state.counters["ratio"] = peerTotal > 0 ? oursTotal / peerTotal : 0;
    if (peak == orv::bench::Peak::Measured)
        state.counters["peak_MiB"] = oursPeak / 1024.0;
}

// ---- the records of a table written out ----

void BM_Export(benchmark::State &state, const char *format, const char *shellMode)
{
    const QString file = orv::bench::recordsTable(1'000'000);
    compareProcesses(state,
                     {kOrvale, QStringLiteral("records"), file, QStringLiteral("big"), QStringLiteral("--format"),
                      QString::fromLatin1(format)},
                     {{kSqlite3, QString::fromLatin1(shellMode), QStringLiteral("-header"), file,
                       QStringLiteral("SELECT * FROM big")}},
                     orv::bench::Peak::Measured);
}

void BM_SortedLimit(benchmark::State &state)
{
    const QString file = orv::bench::recordsTable(10'000'000);
    compareProcesses(state,
                     {kOrvale, QStringLiteral("records"), file, QStringLiteral("big"), QStringLiteral("--sort"),
                      QStringLiteral("[amount] desc"), QStringLiteral("--limit"), QStringLiteral("100")},
                     {{kSqlite3, QStringLiteral("-csv"), QStringLiteral("-header"), file,
                       QStringLiteral("SELECT * FROM big ORDER BY amount DESC LIMIT 100")}},
                     orv::bench::Peak::Measured);
}

// `tree` of a file of one table of 1 or 10 million records costs the same:
// no node reads the rows (RecordCount is what the engine knows without
// counting). The peer lists the table's columns.
void BM_TreeOfRows(benchmark::State &state)
{
    const QString file = orv::bench::recordsTable(state.range(0));
    compareProcesses(state, {kOrvale, QStringLiteral("tree"), file},
                     {{kSqlite3, file, QStringLiteral("SELECT * FROM pragma_table_info('big')")}},
                     orv::bench::Peak::Skipped);
}

// ---- small jobs: the process's start ----

void BM_StartRecords(benchmark::State &state)
{
    const QString file = QStringLiteral(ORVALE_SAMPLE_DB);
    compareProcesses(state,
                     {kOrvale, QStringLiteral("records"), file, QStringLiteral("customers"), QStringLiteral("--limit"),
                      QStringLiteral("100")},
                     {{kSqlite3, QStringLiteral("-csv"), QStringLiteral("-header"), file,
                       QStringLiteral("SELECT * FROM customers LIMIT 100")}},
                     orv::bench::Peak::Skipped);
}

// The same job by the least program on Qt Core (startfloor.cpp): how near
// start/records comes to what loading Qt Core alone allows.
void BM_StartFloor(benchmark::State &state)
{
    const QString file = QStringLiteral(ORVALE_SAMPLE_DB);
    compareProcesses(state,
                     {QStringLiteral(ORVALE_START_FLOOR), file, QStringLiteral("customers"), QStringLiteral("100")},
                     {{kSqlite3, QStringLiteral("-csv"), QStringLiteral("-header"), file,
                       QStringLiteral("SELECT * FROM customers LIMIT 100")}},
                     orv::bench::Peak::Skipped);
}

// Its target is absolute (10 ms); the peer, sqlite3 listing the same tables'
// columns, is for reference.
void BM_StartTreeSqlite(benchmark::State &state)
{
    const QString file = QStringLiteral(ORVALE_SAMPLE_DB);
    compareProcesses(state, {kOrvale, QStringLiteral("tree"), file},
                     {{kSqlite3, file,
                       QStringLiteral("SELECT m.name, p.* FROM sqlite_schema m, pragma_table_info(m.name) p "
                                      "WHERE m.type = 'table'")}},
                     orv::bench::Peak::Skipped);
}

void BM_StartTreeAccess(benchmark::State &state)
{
    QString fixtures = qEnvironmentVariable("ORVALE_FIXTURES", QStringLiteral(ORVALE_FIXTURES_DEFAULT));
    const QString file = fixtures + QStringLiteral("/access/nwind.mdb");
    if (!QFile::exists(file)) {
        state.SkipWithError("the Access fixtures are not there (ORVALE_FIXTURES)");
        return;
    }
    compareProcesses(state, {kOrvale, QStringLiteral("tree"), file},
                     {{QStringLiteral(ORVALE_MDB_SCHEMA), file}, {QStringLiteral(ORVALE_MDB_TABLES), file}},
                     orv::bench::Peak::Skipped);
}

} // namespace

BENCHMARK_CAPTURE(BM_Export, csv, "csv", "-csv")->Name("export/csv")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, tsv, "tsv", "-tabs")->Name("export/tsv")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, json, "json", "-json")->Name("export/json")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedLimit)->Name("sorted_limit/10M")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeOfRows)->Name("tree_of_rows")->Arg(1'000'000)->Arg(10'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartRecords)->Name("start/records")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartFloor)->Name("start/floor")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTreeSqlite)->Name("start/tree_sqlite")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTreeAccess)->Name("start/tree_access")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
