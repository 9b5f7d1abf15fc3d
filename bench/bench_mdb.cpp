// The Access engine against libmdb's own plain loops, in the same run, over
// big_v2000.mdb (300,000 rows of 7 columns) and nwind.mdb.
//
//   bench/bench_mdb                      every benchmark
//   bench/bench_mdb --benchmark_filter=Big
//
// ORVALE_FIXTURES names the fixtures folder (default: the build's setting).

#include "dbengine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <glib.h> // before mdbtools.h, whose extern "C" would wrap glib's C++ parts
#include <mdbtools.h>

#include <cstring>
#include <vector>

namespace {

using namespace orv;

// Joins the fixtures folder, /access/ and the name: with ORVALE_FIXTURES=/f, "nwind.mdb" becomes
// /f/access/nwind.mdb. A file that does not exist gives a null string, which REQUIRE_FIXTURE turns
// into a skipped benchmark.
QString fixture(const char *name)
{
    QString dir = qEnvironmentVariable("ORVALE_FIXTURES");
    if (dir.isEmpty())
        dir = QStringLiteral(ORVALE_FIXTURES_DEFAULT);
    const QString path = dir + QStringLiteral("/access/") + QLatin1String(name);
    return QFileInfo::exists(path) ? path : QString();
}

// A macro rather than a function because it declares path in the benchmark that uses it and
// returns from that benchmark. It needs a variable called state in scope, and stands before the
// timing loop so that the check is not timed.
#define REQUIRE_FIXTURE(path, name)                                                                  \
    const QString path = fixture(name);                                                              \
    if (path.isEmpty()) {                                                                            \
        state.SkipWithError("Access fixtures not found: set ORVALE_FIXTURES to the folder of access/"); \
        return;                                                                                      \
    }

// Reduces the engine's result to a plain pointer: null when the open failed, with the error's
// description dropped.
std::shared_ptr<Database> open(const QString &path)
{
    auto db = DBEngine::openDatabase(path);
    return db ? *db : nullptr;
}

// ---- opening and loading what the tree shows at once ----

void OpenAndLoad(benchmark::State &state, const char *name)
{
    REQUIRE_FIXTURE(path, name);
    for (auto _ : state) {
        auto db = open(path);
        auto tables = db->tableDefs();
        auto queries = db->queryDefs();
        auto props = db->properties();
        // Each value is asked for, so the cost of value() is in the figure and not just that of
        // listing the properties.
        for (const auto &p : (*props)->items())
            benchmark::DoNotOptimize(p->value());
        benchmark::DoNotOptimize(tables);
        benchmark::DoNotOptimize(queries);
    }
}

// libmdb alone: open and read its catalog (with its own property parsing).
void LibmdbOpenAndCatalog(benchmark::State &state, const char *name)
{
    REQUIRE_FIXTURE(path, name);
    const QByteArray file = path.toLocal8Bit();
    for (auto _ : state) {
        MdbHandle *mdb = mdb_open(file.constData(), MDB_NOFLAGS);
        // MDB_ANY takes in every kind of object, where the other libmdb benchmarks here read only
        // the tables.
        benchmark::DoNotOptimize(mdb_read_catalog(mdb, MDB_ANY));
        // Closing is timed too, as the engine's side also lets go of its database at the end of
        // each iteration.
        mdb_close(mdb);
    }
}

// ---- every table's fields, indexes and properties ----

template<class T>
void readProperties(const std::shared_ptr<T> &owner)
{
    // A template because tables, fields, indexes and queries all come through here. An owner whose
    // properties cannot be read adds nothing and does not stop the run.
    auto props = owner->properties();
    if (props)
        for (const auto &p : (*props)->items())
            benchmark::DoNotOptimize(p->value());
}

void FullSchema(benchmark::State &state, const char *name)
{
    REQUIRE_FIXTURE(path, name);
    for (auto _ : state) {
        auto db = open(path);
        for (const auto &t : (*db->tableDefs())->items()) {
            readProperties(t);
            // A table whose fields or indexes cannot be read just goes without that part; the walk
            // continues with the next one.
            if (auto fields = t->fields())
                for (const auto &f : (*fields)->items())
                    readProperties(f);
            if (auto indexes = t->indexes())
                for (const auto &x : (*indexes)->items())
                    readProperties(x);
        }
        for (const auto &q : (*db->queryDefs())->items())
            readProperties(q);
    }
}

// libmdb alone: every table's columns and indexes (no properties: it has no typed ones).
void LibmdbFullSchema(benchmark::State &state, const char *name)
{
    REQUIRE_FIXTURE(path, name);
    const QByteArray file = path.toLocal8Bit();
    for (auto _ : state) {
        MdbHandle *mdb = mdb_open(file.constData(), MDB_NOFLAGS);
        mdb_read_catalog(mdb, MDB_TABLE);
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE)
                continue;
            MdbTableDef *t = mdb_read_table(entry);
            if (!t)
                continue;
            // Columns come before indexes: libmdb starts reading the indexes from the place where
            // reading the columns ended.
            mdb_read_columns(t);
            mdb_read_indices(t);
            benchmark::DoNotOptimize(t->num_cols);
            // The definition is freed for each table, while its entry belongs to the catalog and
            // goes with the handle.
            mdb_free_tabledef(t);
        }
        mdb_close(mdb);
    }
}

// ---- records ----

void FirstPage(benchmark::State &state, const char *name, const char *table)
{
    REQUIRE_FIXTURE(path, name);
    // Opened once, outside the loop: the figure covers opening the record set and fetching up to
    // 50 rows, not opening the file.
    auto db = open(path);
    for (auto _ : state) {
        auto rs = db->openRecordset(QString::fromUtf8(table), Recordset::Snapshot);
        auto rows = (*rs)->fetch(0, 50);
        benchmark::DoNotOptimize(rows);
    }
}

// Every row of Big read and decoded through the record set.
void FullRead(benchmark::State &state)
{
    REQUIRE_FIXTURE(path, "big_v2000.mdb");
    auto db = open(path);
    for (auto _ : state) {
        auto rs = db->openRecordset(QStringLiteral("Big"), Recordset::Snapshot);
        qint64 n = 0;
        // The loop has no end condition of its own; an empty page ends it. With 300,000 rows that
        // is 300 full pages, then one more fetch at 300000 that finds nothing.
        for (qint64 first = 0;; first += 1000) {
            auto rows = (*rs)->fetch(first, 1000);
            if (rows->empty())
                break;
            n += qint64(rows->size());
        }
        benchmark::DoNotOptimize(n);
    }
    // Gives the report a rows-per-second figure. The constant is the row count of Big, so it must
    // change if the fixture does.
    state.SetItemsProcessed(state.iterations() * 300000);
}

// libmdb's own loop over Big: every column bound as text, or none bound.
void LibmdbFetchLoop(benchmark::State &state, bool bindAll)
{
    REQUIRE_FIXTURE(path, "big_v2000.mdb");
    const QByteArray file = path.toLocal8Bit();
    MdbHandle *mdb = mdb_open(file.constData(), MDB_NOFLAGS);
    mdb_read_catalog(mdb, MDB_TABLE);
    // A writable array, since libmdb takes the name as a plain char pointer.
    char name[] = "Big";
    MdbTableDef *t = mdb_read_table_by_name(mdb, name, MDB_TABLE);
    mdb_read_columns(t);
    // libmdb keeps the pointers bound below and writes into them on every fetch, so these vectors
    // must not be resized and must outlive the last fetch.
    std::vector<std::vector<char>> buffers(t->num_cols, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(t->num_cols);
    if (bindAll)
        for (unsigned i = 0; i < t->num_cols; ++i)
            mdb_bind_column(t, int(i) + 1, buffers[i].data(), &lengths[i]);
    for (auto _ : state) {
        // Back to the first row: without this, every iteration after the first would start at the
        // end of the table and count nothing.
        mdb_rewind_table(t);
        qint64 n = 0;
        while (mdb_fetch_row(t))
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 300000);
    mdb_free_tabledef(t);
    mdb_close(mdb);
}

// A filter or sort on a fresh engine (the table is copied into the snapshot
// each time), or on a warm one (the copy is made before timing).
void FilterOrSort(benchmark::State &state, const char *filter, const char *sort, bool warm)
{
    REQUIRE_FIXTURE(path, "big_v2000.mdb");
    std::shared_ptr<Database> db = warm ? open(path) : nullptr;
    // The warm case opens a sorted record set once, which makes the engine copy Big into its
    // snapshot before the clock starts.
    if (warm) {
        auto rs = *db->openRecordset(QStringLiteral("Big"), Recordset::Snapshot);
        rs->setSort(QStringLiteral("[ID]"));
        benchmark::DoNotOptimize(rs->openRecordset(Recordset::Snapshot));
    }
    for (auto _ : state) {
        // Cold runs open the file in every iteration, so their figure holds the open and the copy
        // as well as the filter or sort.
        std::shared_ptr<Database> d = warm ? db : open(path);
        auto rs = *d->openRecordset(QStringLiteral("Big"), Recordset::Snapshot);
        // An empty filter or sort text is not set at all, so one function serves filter only, sort
        // only and both.
        if (*filter)
            rs->setFilter(QString::fromUtf8(filter));
        if (*sort)
            rs->setSort(QString::fromUtf8(sort));
        // The filter and sort are set on rs but measured on the record set opened from it, and
        // this is where a failure in them is caught.
        auto next = rs->openRecordset(Recordset::Snapshot);
        if (!next) {
            state.SkipWithError(next.error().description.toStdString().c_str());
            return;
        }
        auto rows = (*next)->fetch(0, 50);
        benchmark::DoNotOptimize(rows);
        // The row count is part of the timed work, on top of the first 50 rows.
        benchmark::DoNotOptimize((*next)->rowCount());
    }
}

// Opens the file anew in each iteration, so the figure is for the open, the query and its first
// rows together.
void NwindQuery(benchmark::State &state)
{
    REQUIRE_FIXTURE(path, "nwind.mdb");
    for (auto _ : state) {
        auto db = open(path);
        auto rs = db->openRecordset(QStringLiteral("Invoices"), Recordset::Snapshot);
        benchmark::DoNotOptimize((*rs)->fetch(0, 50));
    }
}

// The second argument only names the case, giving OpenAndLoad/Nwind in the report; the rest are
// passed on after state. The engine and libmdb share case names here so their lines can be
// compared.
BENCHMARK_CAPTURE(OpenAndLoad, Nwind, "nwind.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbOpenAndCatalog, Nwind, "nwind.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndLoad, Big, "big_v2000.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbOpenAndCatalog, Big, "big_v2000.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullSchema, Nwind, "nwind.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbFullSchema, Nwind, "nwind.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullSchema, Big, "big_v2000.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbFullSchema, Big, "big_v2000.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPage, NwindOrderDetails, "nwind.mdb", "Order Details")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPage, Big, "big_v2000.mdb", "Big")->Unit(benchmark::kMillisecond);
// Reads Big, but its name does not contain that word, so --benchmark_filter=Big leaves it out.
BENCHMARK(FullRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbFetchLoop, BigAllColumnsBound, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibmdbFetchLoop, BigNoColumnBound, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOrSort, BigFilterCold, "[Notes] Like '*7*'", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOrSort, BigFilterWarm, "[Notes] Like '*7*'", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOrSort, BigSortCold, "", "[Amount] DESC", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOrSort, BigSortWarm, "", "[Amount] DESC", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOrSort, BigFilterAndSortWarm, "[Qty] > 500 And [Flag] = True", "[Name] DESC", true)->Unit(benchmark::kMillisecond);
BENCHMARK(NwindQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, so whatever remains after the program name is
    // unknown and ends the run with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
