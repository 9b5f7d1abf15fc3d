// Rows changed through the storage layer on copies of the real Access files,
// read back by three readers that are not the writer: this program's engine
// (libmdb underneath), mdbtools' programs and the npm package mdb-reader.
// After each change the indexes read back sound and complete, and every
// reader sees the file as before but for the change.

#include "storetesting.h"

#include "accessreaders.h"
#include "indexstore.h"
#include "tablestore.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace orv;
using namespace orv::mdb::store;
using namespace orv::test;

namespace {

constexpr quint32 kObjects = 2;

struct Dumps {
    QString ours, tools, reader;
};

Dumps dumpAll(const QString &path)
{
    return Dumps{ourReaderDump(path), mdbToolsDump(path), mdbReaderDir().isEmpty() ? QString() : mdbReaderDump(path)};
}

void expectSame(const Dumps &a, const Dumps &b)
{
    EXPECT_EQ(changedLines(a.ours, b.ours).join(u'\n').toStdString(), "") << "our reader";
    EXPECT_EQ(changedLines(a.tools, b.tools).join(u'\n').toStdString(), "") << "mdbtools";
    EXPECT_EQ(changedLines(a.reader, b.reader).join(u'\n').toStdString(), "") << "mdb-reader";
}

Status checkAllIndexes(const QString &path)
{
    auto tx = WriteTransaction::begin(path);
    if (!tx)
        return tx.error();
    for (const CatalogTable &t : catalogTables(**tx)) {
        auto store = TableStore::open(**tx, t.page, t.name);
        if (!store)
            return store.error();
        if (auto st = (*store)->checkIndexes(); !st)
            return st;
    }
    return {};
}

// Renames the catalog row of an object (only its Name: enough for the
// storage layer; the schema operations do the rest of a rename).
Status renameCatalogRow(const QString &path, const QString &from, const QString &to, CommitStats *stats = nullptr)
{
    auto tx = WriteTransaction::begin(path);
    if (!tx)
        return tx.error();
    auto objects = TableStore::open(**tx, kObjects, QStringLiteral("MSysObjects"));
    if (!objects)
        return objects.error();
    const int name = (*objects)->column(QStringLiteral("Name"));
    auto found = (*objects)->find([&](const Row &r) {
        return r.cells[size_t(name)] && textOf(*r.cells[size_t(name)]) == from;
    });
    if (!found)
        return found.error();
    if (found->size() != 1)
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("%1 rows named %2").arg(found->size()).arg(from));
    Row row = found->front().second;
    if (auto st = (*objects)->set(row, name, Variant(to)); !st)
        return st;
    if (auto st = (*objects)->update(found->front().first, row); !st)
        return st;
    if (auto st = (*objects)->checkIndexes(); !st)
        return st;
    auto st = (*tx)->commit();
    if (stats)
        *stats = (*tx)->stats();
    return st;
}

class StoreRows : public ::testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(StoreRows, RenamingACatalogRowAwayAndBackLeavesEveryReaderSeeingTheSameFile)
{
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    const Dumps before = dumpAll(path);
    ASSERT_FALSE(before.ours.startsWith(QLatin1String("ERROR"))) << before.ours.toStdString();

    struct Step {
        const char *from, *to;
    };
    // Shorter (in place), much longer (moves: an overflow row), back (in its new place).
    const Step steps[] = {{"Orders", "Ord"}, {"Ord", "OrdersPlacedByCustomersOverTheYears"}, {"OrdersPlacedByCustomersOverTheYears", "Orders"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.from) + " -> " + s.to);
        CommitStats stats;
        ASSERT_TRUE(renameCatalogRow(path, QString::fromLatin1(s.from), QString::fromLatin1(s.to), &stats));
        EXPECT_GT(stats.pagesWritten, 0);
        EXPECT_LE(stats.pagesWritten, 4);
        const Status indexes = checkAllIndexes(path);
        EXPECT_TRUE(indexes) << indexes.error().description.toStdString();
        const Dumps now = dumpAll(path);
        if (QString::fromLatin1(s.to) != QLatin1String("Orders")) {
            // Every reader sees the new name where the old one was, and nothing else changed.
            Dumps renamed = now;
            for (QString *d : {&renamed.ours, &renamed.tools, &renamed.reader})
                d->replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(s.to))), QStringLiteral("Orders"));
            expectSame(before, renamed);
        } else {
            expectSame(before, now);
        }
    }
}

} // namespace
