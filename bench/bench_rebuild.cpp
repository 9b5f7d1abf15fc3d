// Changing a table's design on a table of a million rows, against SQLite
// running the same rebuild statements by hand in the same run.
//
// The tables (N rows, three indexes) are made once in the temporary folder and
// copied before every run, untimed, so each run starts from the same file.
// In process, ours is a property write through the data-access objects and
// the peer the plain C API running the statements the rebuild runs (foreign
// keys off, create, copy, drop, rename, indexes, foreign key check, commit);
// "ratio" is ours over the peer (target: at most 1.5). As whole processes,
// `orvale script` making the change is compared with the sqlite3 shell
// reading the same statements; their peak resident memory is reported for
// 100k and 1M rows (target: flat in rows).

#include "benchprocess.h"
#include "dbengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>


namespace {

using orv::bench::Run;
using orv::bench::spawn;

QString templateWith(qint64 rows)
{
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-rebuild-%1.db").arg(rows);
    if (QFile::exists(path))
        return path;
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    const QByteArray sql = QStringLiteral(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b INTEGER, c REAL, d TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO t SELECT i, 'name ' || (i * 7919 % 100000), i % 1000, i * 0.5, printf('%08x', (i * 2654435761) % 4294967296) FROM n;"
        "CREATE INDEX t_a ON t (a); CREATE INDEX t_b ON t (b); CREATE INDEX t_d ON t (d);").arg(rows).toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "cannot make the table: %s\n", error);
        std::exit(1);
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

// A fresh copy of the template: the file a run changes.
QString workCopy(qint64 rows, const char *who)
{
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-rebuild-work-%1.db").arg(QLatin1String(who));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::copy(templateWith(rows), path);
    return path;
}

// What the rebuild runs for Required on t.d, as one would type it.
const char *const kRequiredByHand =
    "PRAGMA foreign_keys = OFF;\n"
    "BEGIN IMMEDIATE;\n"
    "CREATE TABLE t_new (id INTEGER PRIMARY KEY, a TEXT, b INTEGER, c REAL, d TEXT NOT NULL);\n"
    "INSERT INTO t_new (id, a, b, c, d) SELECT id, a, b, c, d FROM t;\n"
    "DROP TABLE t;\n"
    "PRAGMA legacy_alter_table = ON;\n"
    "ALTER TABLE t_new RENAME TO t;\n"
    "PRAGMA legacy_alter_table = OFF;\n"
    "CREATE INDEX t_a ON t (a);\n"
    "CREATE INDEX t_b ON t (b);\n"
    "CREATE INDEX t_d ON t (d);\n"
    "PRAGMA foreign_key_check(t);\n"
    "COMMIT;\n"
    "PRAGMA foreign_keys = ON;\n";

const char *const kUniqueByHand =
    "BEGIN IMMEDIATE;\n"
    "DROP INDEX t_d;\n"
    "CREATE UNIQUE INDEX t_d ON t (d);\n"
    "COMMIT;\n";

std::shared_ptr<orv::Property> propertyOf(const std::shared_ptr<orv::Database> &db, const char *object, bool index,
                                          const char *name)
{
    auto t = *(*db->tableDefs())->item(QStringLiteral("t"));
    auto props = index ? (*(*t->indexes())->item(QString::fromLatin1(object)))->properties()
                       : (*(*t->fields())->item(QString::fromLatin1(object)))->properties();
    return *(*props)->item(QString::fromLatin1(name));
}

void runByHand(const QString &file, const char *sql, benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        state.SkipWithError(error ? error : "the statements failed");
    sqlite3_free(error);
    sqlite3_close(db);
}

// One property write, ours against the statements by hand; range(0) rows.
void inProcess(benchmark::State &state, const char *object, bool index, const char *property, const char *byHand)
{
    const qint64 rows = state.range(0);
    double oursTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = orv::DBEngine::openDatabase(workCopy(rows, "ours"));
        auto p = db ? propertyOf(*db, object, index, property) : nullptr;
        const QString peer = workCopy(rows, "peer");
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const orv::Status s = p ? p->setValue(orv::Variant(true)) : orv::makeError(0, QStringLiteral("no property"));
        const double ours = t.nsecsElapsed() / 1e9;
        if (!s)
            state.SkipWithError(s.error().description.toUtf8().constData());
        t.restart();
        runByHand(peer, byHand, state);
        const double plain = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(ours);
        oursTotal += ours;
        plainTotal += plain;
    }
    state.counters["plain_ms"] = plainTotal * 1000 / double(state.iterations());
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
}

void BM_RequiredInProcess(benchmark::State &state)
{
    inProcess(state, "d", false, "Required", kRequiredByHand);
}

void BM_UniqueInProcess(benchmark::State &state)
{
    inProcess(state, "t_d", true, "Unique", kUniqueByHand);
}

// ---- whole processes ----

QString writeFile(const char *name, const QByteArray &text)
{
    const QString path = QDir::tempPath() + u'/' + QLatin1String(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
    return path;
}

void BM_RequiredWholeProcess(benchmark::State &state)
{
    const QString shell = QStringLiteral(ORVALE_SQLITE3_SHELL);
    if (!QFile::exists(shell)) {
        state.SkipWithError("the sqlite3 shell is not installed (Debian package sqlite3)");
        return;
    }
    const qint64 rows = state.range(0);
    const QString script = writeFile("orvale-bench-rebuild.script",
                                     "set AllowEdit True\n"
                                     "menu Kt>FieldsKt>Fields>d>Required\n"
                                     "answer True\n"
                                     "choose mnuDBPUEdit\n");
    const QString statements = writeFile("orvale-bench-rebuild.sql", kRequiredByHand);
    double oursTotal = 0, plainTotal = 0;
    long oursPeak = 0, plainPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString mine = workCopy(rows, "ours");
        const QString peer = workCopy(rows, "peer");
        state.ResumeTiming();
        const Run ours = spawn({QStringLiteral(ORVALE_BINARY), QStringLiteral("script"), mine, QStringLiteral("-")}, script);
        const Run plain = spawn({shell, peer}, statements);
        if (ours.status != 0 || plain.status != 0)
            state.SkipWithError("a process failed");
        state.SetIterationTime(ours.seconds);
        oursTotal += ours.seconds;
        plainTotal += plain.seconds;
        oursPeak = std::max(oursPeak, ours.peakKb);
        plainPeak = std::max(plainPeak, plain.peakKb);
        // The change is in the file.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(mine.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT \"notnull\" FROM pragma_table_info('t') WHERE name = 'd'", -1, &st, nullptr);
        if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int(st, 0) != 1)
            state.SkipWithError("orvale script did not make the change");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["plain_ms"] = plainTotal * 1000 / double(state.iterations());
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
    state.counters["peak_mb"] = oursPeak / 1024.0;
    state.counters["plain_peak_mb"] = plainPeak / 1024.0;
}

} // namespace

BENCHMARK(BM_RequiredInProcess)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UniqueInProcess)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RequiredWholeProcess)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
