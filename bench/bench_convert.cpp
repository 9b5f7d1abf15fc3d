// Converting the largest Access fixture (big_v2000.mdb: 300,000 rows of 7
// columns) against mdbtools, in the same run.
//
// process/sqlite: `orvale convert big_v2000.mdb out.db` (the whole
// conversion: the table, its key, the counter, the report, one committed
// transaction) against `mdb-export -I sqlite` writing the same table as SQL
// inserts (to /dev/null), both as whole processes. Target: ratio at most 1.
//
// process/postgres: the same into a schema of the program's throwaway
// PostgreSQL server (tools/pgserver), against `mdb-export -I postgres`
// alone, and (pipeline_ms) against mdb-schema and mdb-export piped into psql,
// which is what loading the table the mdbtools way costs.
//
// in_process/sqlite: orv::convert in this process against libmdb's own row
// loop (every column bound as text) feeding SQLite prepared inserts in one
// transaction: the plain libraries doing the copy.
//
// ORVALE_FIXTURES names the fixtures folder (default: the build's setting).

#include "benchprocess.h"
#include "convert.h"
#include "pgserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <glib.h> // before mdbtools.h, whose extern "C" would wrap glib's C++ parts
#include <mdbtools.h>
#include <sqlite3.h>

#include <vector>

namespace {

using orv::bench::Run;
using orv::bench::spawn;
using orv::test::PgServer;

QString fixture()
{
    QString dir = qEnvironmentVariable("ORVALE_FIXTURES");
    if (dir.isEmpty())
        dir = QStringLiteral(ORVALE_FIXTURES_DEFAULT);
    const QString path = dir + QStringLiteral("/access/big_v2000.mdb");
    return QFileInfo::exists(path) ? path : QString();
}

QString workDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

bool ready(benchmark::State &state, const QString &source)
{
    if (source.isEmpty()) {
        state.SkipWithError("Access fixtures not found: set ORVALE_FIXTURES to the folder of access/");
        return false;
    }
    if (!QFile::exists(QStringLiteral(ORVALE_MDB_EXPORT))) {
        state.SkipWithError("mdb-export is not installed (Debian package mdbtools)");
        return false;
    }
    return true;
}

void report(benchmark::State &state, double ours, double plain, long oursPeak, long plainPeak)
{
    state.counters["plain_ms"] = plain * 1000 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
    state.counters["peak_mb"] = oursPeak / 1024.0;
    state.counters["plain_peak_mb"] = plainPeak / 1024.0;
}

void WholeProcessIntoSqlite(benchmark::State &state)
{
    const QString source = fixture();
    if (!ready(state, source))
        return;
    const QString target = workDir() + QStringLiteral("/big.db");
    double ours = 0, plain = 0;
    long oursPeak = 0, plainPeak = 0;
    for (auto _ : state) {
        QFile::remove(target);
        const Run o = spawn({QStringLiteral(ORVALE_BINARY), QStringLiteral("convert"), source, target});
        const Run p = spawn({QStringLiteral(ORVALE_MDB_EXPORT), QStringLiteral("-I"), QStringLiteral("sqlite"), source,
                             QStringLiteral("Big")});
        if (o.status != 0 || p.status != 0)
            state.SkipWithError("a process failed");
        state.SetIterationTime(o.seconds);
        ours += o.seconds;
        plain += p.seconds;
        oursPeak = std::max(oursPeak, o.peakKb);
        plainPeak = std::max(plainPeak, p.peakKb);
    }
    report(state, ours, plain, oursPeak, plainPeak);
}

void WholeProcessIntoPostgres(benchmark::State &state)
{
    const QString source = fixture();
    if (!ready(state, source))
        return;
    PgServer &server = PgServer::instance();
    if (!server.running()) {
        state.SkipWithError(("PostgreSQL server not started: " + server.whyNot()).toStdString().c_str());
        return;
    }
    static const QString database = server.createDatabase();
    const QString connection = server.connection(database);
    const QString psql = server.binDir() + QStringLiteral("/psql");
    // mdbtools' way: its schema and its inserts, each piped into psql.
    const QString pipeline = QStringLiteral("%1 %2 postgres | PGOPTIONS=-csearch_path=mdbtools %3 -q '%4'; "
                                            "%5 -I postgres %2 Big | PGOPTIONS=-csearch_path=mdbtools %3 -q '%4'")
                                 .arg(QStringLiteral(ORVALE_MDB_SCHEMA), source, psql, connection,
                                      QStringLiteral(ORVALE_MDB_EXPORT));
    double ours = 0, plain = 0, piped = 0;
    long oursPeak = 0, plainPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each conversion into a schema that is not there yet, as a first one
        // goes: the last run's rows written out first (CHECKPOINT), so that
        // neither load pays for writing the other's pages out of the
        // server's small buffer pool.
        server.run(database, QStringLiteral("DROP SCHEMA IF EXISTS mdbtools CASCADE; CREATE SCHEMA mdbtools; "
                                            "DROP SCHEMA IF EXISTS orvale CASCADE; CHECKPOINT"));
        state.ResumeTiming();
        const Run o = spawn({QStringLiteral(ORVALE_BINARY), QStringLiteral("convert"), source, connection,
                             QStringLiteral("--schema"), QStringLiteral("orvale")});
        const Run p = spawn({QStringLiteral(ORVALE_MDB_EXPORT), QStringLiteral("-I"), QStringLiteral("postgres"), source,
                             QStringLiteral("Big")});
        server.run(database, QStringLiteral("CHECKPOINT"));
        const Run pipe = spawn({QStringLiteral("/bin/sh"), QStringLiteral("-c"), pipeline});
        if (o.status != 0 || p.status != 0)
            state.SkipWithError("a process failed");
        state.SetIterationTime(o.seconds);
        ours += o.seconds;
        plain += p.seconds;
        piped += pipe.seconds;
        oursPeak = std::max(oursPeak, o.peakKb);
        plainPeak = std::max(plainPeak, p.peakKb);
    }
    report(state, ours, plain, oursPeak, plainPeak);
    state.counters["pipeline_ms"] = piped * 1000 / double(state.iterations());
}

// libmdb's loop over every row, each column bound as text, into SQLite.
double plainCopy(const QString &source, const QString &target)
{
    QElapsedTimer t;
    t.start();
    MdbHandle *mdb = mdb_open(source.toLocal8Bit().constData(), MDB_NOFLAGS);
    mdb_read_catalog(mdb, MDB_TABLE);
    MdbTableDef *table = mdb_read_table_by_name(mdb, const_cast<gchar *>("Big"), MDB_TABLE);
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const int n = int(table->num_cols);
    std::vector<std::vector<char>> values(size_t(n), std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        mdb_bind_column(table, i + 1, values[size_t(i)].data(), &lengths[size_t(i)]);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(target).constData(), &db);
    sqlite3_exec(db, "BEGIN; CREATE TABLE Big (ID INTEGER PRIMARY KEY, Name, Amount, Created, Flag, Qty, Notes)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Big VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    while (mdb_fetch_row(table)) {
        for (int i = 0; i < n; ++i)
            sqlite3_bind_text(insert, i + 1, values[size_t(i)].data(), lengths[size_t(i)], SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    mdb_free_tabledef(table);
    mdb_close(mdb);
    return t.nsecsElapsed() / 1e9;
}

void InProcessIntoSqlite(benchmark::State &state)
{
    const QString source = fixture();
    if (source.isEmpty()) {
        state.SkipWithError("Access fixtures not found: set ORVALE_FIXTURES to the folder of access/");
        return;
    }
    const QString ours = workDir() + QStringLiteral("/ours.db"), plain = workDir() + QStringLiteral("/plain.db");
    double oursTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        QFile::remove(ours);
        QFile::remove(plain);
        QElapsedTimer t;
        t.start();
        auto r = orv::convert(source, ours);
        const double o = t.nsecsElapsed() / 1e9;
        if (!r)
            state.SkipWithError(r.error().description.toStdString().c_str());
        const double p = plainCopy(source, plain);
        state.SetIterationTime(o);
        oursTotal += o;
        plainTotal += p;
    }
    state.counters["plain_ms"] = plainTotal * 1000 / double(state.iterations());
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
}

} // namespace

BENCHMARK(WholeProcessIntoSqlite)->Name("process/sqlite")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WholeProcessIntoPostgres)->Name("process/postgres")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(InProcessIntoSqlite)->Name("in_process/sqlite")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
