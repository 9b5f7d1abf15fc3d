// The PostgreSQL engine against psql and plain libpq, on the program's own
// throwaway server (tools/pgserver), in the same run.
//
// schema/10000_tables: opening a database of 10,000 tables and reading its
// tables and queries (what loading the tree asks of the engine), against
// psql reading the same catalog rows (a whole process: start, connect, query,
// print) and libpq doing it in this process.
// schema/control_load times the control building its whole top level
// (10,000 table nodes with their folders) on the same database.
//
// records/first_page: the first page (100 rows) of a table of 10 million
// rows, from opening the database to the rows in hand, against psql's
// SELECT ... LIMIT 100 and libpq's. Target: at most 2 times psql. The
// viewer also asks for the row count; records/first_page_with_count adds it,
// against psql running the count and the LIMIT.
//
// records/sorted_first_page: the first page of the same table sorted by a
// column without an index (amount), and filtered then sorted (qty = 5), from
// opening the database to the rows in hand, against psql's SELECT ... ORDER
// BY ... LIMIT 100 (and WHERE ...). Target: at most 1.2 times psql: the
// first page gets the plans psql gets.
//
// records/memory: resident memory while reading 10,000, 100,000 and
// 1,000,000 rows page by page: it stays flat (the growth from the first to
// the last figure is reported, in MB).
//
// The processes: process/tree (at 10,000 and 50,000 tables) and
// process/records run the orvale program itself (tree --depth 0, records
// --limit 100) against the psql processes reading the same rows. Target for
// the tree's load: at most 2 times psql.
//
// Building the tables takes a minute or two; they live as long as the run.

#include "benchmemory.h"
#include "dbengine.h"
#include "orvale.h"
#include "pgserver.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <string>

namespace {

using orv::test::PgServer;

constexpr int Tables = 10'000;
constexpr int ManyTables = 50'000;
constexpr qint64 Rows = 10'000'000;

// The catalog rows the tree's top level is made of: every table and view of
// every schema, with its kind, schema, visibility and foreign wrapper.
const char CatalogRows[] =
    "SELECT n.nspname, c.relname, c.relkind, pg_catalog.pg_table_is_visible(c.oid), w.fdwname, s.srvname "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_catalog.pg_foreign_table ft ON ft.ftrelid = c.oid "
    "LEFT JOIN pg_catalog.pg_foreign_server s ON s.oid = ft.ftserver "
    "LEFT JOIN pg_catalog.pg_foreign_data_wrapper w ON w.oid = s.srvfdw "
    "WHERE c.relkind IN ('r', 'p', 'f', 'v', 'm') ORDER BY 1, 2";

QString makeSchemaDatabase(int tables)
{
    PgServer &server = PgServer::instance();
    const QString name = server.createDatabase();
    for (int from = 1; from <= tables; from += 500) {
        const QString e = server.run(
            name, QStringLiteral("DO $$ BEGIN FOR i IN %1..%2 LOOP EXECUTE format("
                                 "'CREATE TABLE t%s (id integer PRIMARY KEY, name text, amount numeric)', i); "
                                 "END LOOP; END $$")
                      .arg(from)
                      .arg(from + 499));
        if (!e.isEmpty()) {
            fprintf(stderr, "cannot make the tables: %s\n", qPrintable(e));
            std::exit(1);
        }
    }
    // As a server in use has them: the statistics that the planner and
    // reltuples read.
    (void)server.run(name, QStringLiteral("VACUUM ANALYZE"));
    return server.connection(name);
}

QString schemaDatabase()
{
    static const QString connection = makeSchemaDatabase(Tables);
    return connection;
}

QString manyTablesDatabase()
{
    static const QString connection = makeSchemaDatabase(ManyTables);
    return connection;
}

QString bigDatabase()
{
    static QString connection = [] {
        PgServer &server = PgServer::instance();
        const QString name = server.createDatabase(
            QStringLiteral("CREATE TABLE big (id integer PRIMARY KEY, customer text, amount numeric(12, 2), "
                           "qty integer, code text, note text); "
                           "INSERT INTO big SELECT i, 'Customer ' || (i::bigint * 7919 % 50000), (i::bigint * 104729 % 1000000) / 100.0, "
                           "i % 97, 'C' || lpad(((i::bigint * 2654435761) % 100000000)::text, 8, '0'), 'note ' || i "
                           "FROM generate_series(1, %1) i")
                .arg(Rows));
        if (name.isEmpty() || !server.run(name, QStringLiteral("VACUUM ANALYZE big")).isEmpty()) {
            fprintf(stderr, "cannot make the table: %s\n", qPrintable(server.error()));
            std::exit(1);
        }
        return server.connection(name);
    }();
    return connection;
}

// A whole process, to its end.
void runProcess(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(600000);
    if (p.exitCode() != 0)
        fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
}

void psql(const QString &connection, const QStringList &sql)
{
    QStringList args = {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t")};
    for (const QString &s : sql)
        args << QStringLiteral("-c") << s;
    args << QStringLiteral("-d") << connection;
    runProcess(PgServer::instance().binDir() + QStringLiteral("/psql"), args);
}

// libpq in this process: connect, run, read every value.
void libpq(const QString &connection, const QStringList &sql)
{
    PGconn *conn = PQconnectdb(connection.toUtf8().constData());
    for (const QString &s : sql) {
        PGresult *r = PQexec(conn, s.toUtf8().constData());
        for (int i = 0; i < PQntuples(r); ++i)
            for (int c = 0; c < PQnfields(r); ++c)
                benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
        PQclear(r);
    }
    PQfinish(conn);
}

// Times ours and the two peers in each iteration; ratio = ours / psql.
template<class Ours, class Psql, class Libpq>
void compare(benchmark::State &state, Ours ours, Psql viaPsql, Libpq viaLibpq)
{
    double oursTotal = 0, psqlTotal = 0, libpqTotal = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ours();
        const double o = t.nsecsElapsed() / 1e9;
        t.restart();
        viaPsql();
        const double p = t.nsecsElapsed() / 1e9;
        t.restart();
        viaLibpq();
        const double l = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(o);
        oursTotal += o;
        psqlTotal += p;
        libpqTotal += l;
    }
    const double n = double(state.iterations());
    state.counters["psql_ms"] = psqlTotal * 1000 / n;
    state.counters["libpq_ms"] = libpqTotal * 1000 / n;
    state.counters["ratio"] = psqlTotal > 0 ? oursTotal / psqlTotal : 0;
    state.counters["ratio_libpq"] = libpqTotal > 0 ? oursTotal / libpqTotal : 0;
}

void BM_Schema(benchmark::State &state)
{
    const QString connection = schemaDatabase();
    double openMs = 0, tablesMs = 0, queriesMs = 0;
    compare(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            auto db = orv::DBEngine::openDatabase(connection);
            if (!db) {
                state.SkipWithError(qPrintable(db.error().description));
                return;
            }
            openMs += t.nsecsElapsed() / 1e6;
            t.restart();
            auto tables = (*db)->tableDefs();
            tablesMs += t.nsecsElapsed() / 1e6;
            t.restart();
            auto queries = (*db)->queryDefs();
            queriesMs += t.nsecsElapsed() / 1e6;
            if (!tables || (*tables)->count() < Tables || !queries)
                state.SkipWithError("the tables were not read");
        },
        [&] { psql(connection, {QString::fromLatin1(CatalogRows)}); },
        [&] { libpq(connection, {QString::fromLatin1(CatalogRows)}); });
    // Where our time goes: connecting, the tables, the queries.
    const double n = double(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["tables_ms"] = tablesMs / n;
    state.counters["queries_ms"] = queriesMs / n;
}

void BM_ControlLoad(benchmark::State &state)
{
    const QString connection = schemaDatabase();
    compare(
        state,
        [&] {
            orv::ScriptedDialogs dialogs;
            orv::Orvale control;
            control.setDialogService(&dialogs);
            control.setDatabaseName(connection);
            if (!dialogs.log().isEmpty())
                state.SkipWithError("the control showed a message");
        },
        [&] { psql(connection, {QString::fromLatin1(CatalogRows)}); },
        [&] { libpq(connection, {QString::fromLatin1(CatalogRows)}); });
}

std::shared_ptr<orv::Recordset> openBig(const QString &connection)
{
    auto db = orv::DBEngine::openDatabase(connection);
    if (!db)
        return nullptr;
    auto rs = (*db)->openRecordset(QStringLiteral("big"), orv::Recordset::Snapshot);
    return rs ? *rs : nullptr;
}

void BM_FirstPage(benchmark::State &state)
{
    const QString connection = bigDatabase();
    const bool count = state.range(0) != 0;
    QStringList sql;
    if (count)
        sql << QStringLiteral("SELECT count(*) FROM big");
    sql << QStringLiteral("SELECT * FROM big LIMIT 100");
    compare(
        state,
        [&] {
            auto rs = openBig(connection);
            if (!rs) {
                state.SkipWithError("the record set did not open");
                return;
            }
            if (count)
                benchmark::DoNotOptimize(rs->rowCount());
            auto page = rs->fetch(0, 100);
            if (!page || page->size() != 100)
                state.SkipWithError("the first page was not read");
        },
        [&] { psql(connection, sql); }, [&] { libpq(connection, sql); });
}

void BM_Memory(benchmark::State &state)
{
    const QString connection = bigDatabase();
    for (auto _ : state) {
        auto rs = openBig(connection);
        if (!rs) {
            state.SkipWithError("the record set did not open");
            return;
        }
        qint64 read = 0;
        long at10k = 0, at100k = 0, at1m = 0;
        while (read < 1'000'000) {
            auto page = rs->fetch(read, 1000);
            if (!page || page->empty())
                break;
            read += qint64(page->size());
            if (read == 10'000)
                at10k = residentKb();
            else if (read == 100'000)
                at100k = residentKb();
        }
        at1m = residentKb();
        // Pages far apart, as a scroll bar dragged across the table asks.
        for (qint64 at : {Rows - 100, Rows / 2, qint64(17), Rows / 3 * 2})
            benchmark::DoNotOptimize(rs->fetch(at, 100));
        state.counters["rss_10k_MB"] = at10k / 1024.0;
        state.counters["rss_100k_MB"] = at100k / 1024.0;
        state.counters["rss_1M_MB"] = at1m / 1024.0;
        state.counters["growth_10k_to_1M_MB"] = (at1m - at10k) / 1024.0;
        state.counters["rss_after_jumps_MB"] = residentKb() / 1024.0;
    }
}

void BM_SortedFirstPage(benchmark::State &state)
{
    const QString connection = bigDatabase();
    const bool filtered = state.range(0) != 0;
    const QStringList filters = filtered ? QStringList{QStringLiteral("qty = 5")} : QStringList();
    const QString sql = filtered ? QStringLiteral("SELECT * FROM big WHERE qty = 5 ORDER BY amount LIMIT 100")
                                 : QStringLiteral("SELECT * FROM big ORDER BY amount LIMIT 100");
    compare(
        state,
        [&] {
            auto db = orv::DBEngine::openDatabase(connection);
            if (!db) {
                state.SkipWithError(qPrintable(db.error().description));
                return;
            }
            // As the viewer makes them: each record set from the one before.
            auto rs = (*db)->openRecordset(QStringLiteral("big"), orv::Recordset::Snapshot);
            if (rs && filtered) {
                (*rs)->setFilter(filters[0]);
                rs = (*rs)->openRecordset(orv::Recordset::Snapshot);
            }
            if (rs) {
                (*rs)->setSort(QStringLiteral("amount"));
                rs = (*rs)->openRecordset(orv::Recordset::Snapshot);
            }
            if (!rs) {
                state.SkipWithError(qPrintable(rs.error().description));
                return;
            }
            auto page = (*rs)->fetch(0, 100);
            if (!page || page->size() != 100)
                state.SkipWithError("the first page was not read");
        },
        [&] { psql(connection, {sql}); }, [&] { libpq(connection, {sql}); });
}

void BM_Process(benchmark::State &state)
{
    const bool records = state.range(0) == 1;
    const bool many = state.range(0) == 2;
    const QString connection = records ? bigDatabase() : many ? manyTablesDatabase() : schemaDatabase();
    const QStringList ours = records ? QStringList{QStringLiteral("records"), connection, QStringLiteral("big"),
                                                   QStringLiteral("--limit"), QStringLiteral("100")}
                                     : QStringList{QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("0"),
                                                   connection};
    const QStringList sql = {records ? QStringLiteral("SELECT * FROM big LIMIT 100") : QString::fromLatin1(CatalogRows)};
    compare(
        state, [&] { runProcess(QStringLiteral(ORVALE_BINARY), ours); }, [&] { psql(connection, sql); },
        [&] { libpq(connection, sql); });
}

} // namespace

BENCHMARK(BM_Schema)->Name("schema/10000_tables")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ControlLoad)->Name("schema/control_load")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstPage)->Name("records/first_page")->ArgName("with_count")->Arg(0)->Arg(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Memory)->Name("records/memory")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortedFirstPage)->Name("records/sorted_first_page")->ArgName("filtered")->Arg(0)->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// 0: the tree's load at 10,000 tables, 1: records, 2: the tree's load at 50,000 tables.
BENCHMARK(BM_Process)->Name("process")->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!PgServer::instance().running()) {
        fprintf(stderr, "bench_pg: the PostgreSQL server did not start: %s\n", qPrintable(PgServer::instance().whyNot()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
