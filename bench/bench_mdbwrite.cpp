// The Access writer's cost against the size of the file: a catalog row
// renamed (and back: the benchmark alternates), each a whole change (locks,
// journal synced, pages written and synced, the caller's read-back of the
// catalog and its indexes, the journal removed), in files of 1 MB to 1 GB
// that the benchmark makes from a fixture with the writer itself (the table
// Customers of schema_v2000.mdb grown by copies of its data page, so that its
// page map becomes a reference map and the file's free page map moves with
// the growth). Counters: pages written, journaled and added by the rename;
// the file's size; plain_ms is copying the file once (synced), what a writer
// that rewrites the file would cost at the least.
//
//   bench/bench_mdbwrite                        1 MB, 64 MB, 256 MB, 1 GB
//   bench/bench_mdbwrite --benchmark_filter=/64
//
// The files are /tmp/orvale-bench-mdbwrite-<MB>.mdb, made on first use.
// ORVALE_FIXTURES names the fixtures folder (default: the build's setting).

#include "indexstore.h"
#include "tablestore.h"
#include "usagemap.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

using namespace orv;
using namespace orv::mdb::store;

constexpr quint32 kObjects = 2;

QString fixture(const char *name)
{
    QString dir = qEnvironmentVariable("ORVALE_FIXTURES");
    if (dir.isEmpty())
        dir = QStringLiteral(ORVALE_FIXTURES_DEFAULT);
    const QString path = dir + QStringLiteral("/access/") + QLatin1String(name);
    return QFileInfo::exists(path) ? path : QString();
}

Result<std::pair<RowId, Row>> catalogRow(TableStore &objects, const QString &name)
{
    const int column = objects.column(QStringLiteral("Name"));
    auto found = objects.find([&](const Row &r) {
        return r.cells[size_t(column)] && textOf(*r.cells[size_t(column)]) == name;
    });
    if (!found)
        return found.error();
    if (found->size() != 1)
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("no catalog row %1").arg(name));
    return found->front();
}

// The file of `megabytes`, made by growing the fixture's Customers table.
QString bigFile(int megabytes, QString *error)
{
    const QString path = QDir::temp().filePath(QStringLiteral("orvale-bench-mdbwrite-%1.mdb").arg(megabytes));
    if (QFileInfo(path).size() >= qint64(megabytes) * 1024 * 1024 * 9 / 10)
        return path;
    const QString source = fixture("schema_v2000.mdb");
    if (source.isEmpty()) {
        *error = QStringLiteral("Access fixtures not found: set ORVALE_FIXTURES to the folder of access/");
        return {};
    }
    QFile::remove(path);
    QFile::copy(source, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const quint32 target = quint32(qint64(megabytes) * 1024 * 1024 / 4096);
    for (;;) {
        auto tx = WriteTransaction::begin(path);
        if (!tx) {
            *error = tx.error().description;
            return {};
        }
        if ((*tx)->pageCount() >= target)
            break;
        auto objects = TableStore::open(**tx, kObjects, QStringLiteral("MSysObjects"));
        auto customers = objects ? catalogRow(**objects, QStringLiteral("Customers")) : Result<std::pair<RowId, Row>>(objects.error());
        if (!customers) {
            *error = customers.error().description;
            return {};
        }
        auto id = (*objects)->value(customers->second, (*objects)->column(QStringLiteral("Id")));
        const quint32 definition = quint32(id->toInt64().valueOr(0)) & 0x00ffffff;
        auto layout = readTableLayout(**tx, definition, QStringLiteral("Customers"));
        auto owned = layout ? UsageMap::read(**tx, layout->ownedPages, QStringLiteral("Customers")) : Result<UsageMap>(layout.error());
        if (!owned || owned->pages().empty()) {
            *error = QStringLiteral("Customers has no data page");
            return {};
        }
        auto sample = (*tx)->page(*owned->pages().begin());
        const quint32 batch = std::min<quint32>(8192, target - (*tx)->pageCount());
        for (quint32 i = 0; i < batch; ++i) {
            auto n = (*tx)->allocatePage();
            Status st = n ? (*tx)->writePage(*n, *sample) : Status(n.error());
            if (st)
                st = owned->add(**tx, *n);
            if (!st) {
                *error = st.error().description;
                return {};
            }
        }
        if (auto st = (*tx)->commit(); !st) {
            *error = st.error().description;
            return {};
        }
    }
    return path;
}

// Renames the catalog row `from` to `to` as a whole change, checked by
// reading the catalog's indexes back from the file as written.
Status rename(const QString &path, const QString &from, const QString &to, CommitStats *stats)
{
    auto tx = WriteTransaction::begin(path);
    if (!tx)
        return tx.error();
    auto objects = TableStore::open(**tx, kObjects, QStringLiteral("MSysObjects"));
    if (!objects)
        return objects.error();
    auto found = catalogRow(**objects, from);
    if (!found)
        return found.error();
    Row row = found->second;
    if (auto st = (*objects)->set(row, (*objects)->column(QStringLiteral("Name")), Variant(to)); !st)
        return st;
    if (auto st = (*objects)->update(found->first, row); !st)
        return st;
    const Status st = (*tx)->commit([](const QString &written) -> Status {
        auto pages = FilePages::open(written);
        if (!pages)
            return pages.error();
        auto layout = readTableLayout(**pages, kObjects, QStringLiteral("MSysObjects"));
        if (!layout)
            return layout.error();
        for (const RealIndexLayout &index : layout->indexes)
            if (auto entries = readIndex(**pages, *layout, index, QStringLiteral("MSysObjects")); !entries)
                return entries.error();
        return {};
    });
    *stats = (*tx)->stats();
    return st;
}

void RenameInAFileOf(benchmark::State &state)
{
    const int megabytes = int(state.range(0));
    QString error;
    const QString path = bigFile(megabytes, &error);
    if (path.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Copying the file once, its data synced, before the renames: a copy's
    // dirty pages would otherwise be flushed by the renames' own syncs.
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
    const double copying = t.nsecsElapsed() / 1e9;
    QFile::remove(copy);
    bool away = true;
    CommitStats stats;
    for (auto _ : state) {
        t.restart();
        const Status st = away ? rename(path, QStringLiteral("Orders"), QStringLiteral("OrdersOfTheYears"), &stats)
                               : rename(path, QStringLiteral("OrdersOfTheYears"), QStringLiteral("Orders"), &stats);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!st) {
            state.SkipWithError(st.error().description.toStdString().c_str());
            return;
        }
        away = !away;
    }
    if (!away) {
        CommitStats back;
        (void)rename(path, QStringLiteral("OrdersOfTheYears"), QStringLiteral("Orders"), &back);
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["pages_written"] = stats.pagesWritten;
    state.counters["pages_journaled"] = stats.pagesJournaled;
    state.counters["pages_added"] = stats.pagesAdded;
    state.counters["plain_ms"] = copying * 1000;
}

BENCHMARK(RenameInAFileOf)->Arg(1)->Arg(64)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
