// Running out of memory inside an engine: every call of the data-access
// objects into it fails with the engine's out-of-memory error (7) instead of
// ending the process, whichever call it is.
#include "daoengine.h"

#include <gtest/gtest.h>

#include <new>

namespace orv {
namespace {

// Which of its calls throws; the others answer with one table T (field F,
// index X), one query Q and one property P, writable.
enum class Throws { Nothing, Tables, Queries, Fields, Indexes, Properties, PropertyRead, PropertyWrite,
                    Rename, Remove, Open, Fetch, Count };

// A cursor of one column and one row that can throw while being counted or fetched, after the
// record set has been opened successfully.
class Cursor final : public RecordCursor {
public:
    explicit Cursor(Throws t) : m_throws(t) {}
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override
    {
        if (m_throws == Throws::Count)
            throw std::bad_alloc();
        return qint64(1);
    }
    Result<std::vector<std::vector<Variant>>> fetch(qint64, int) override
    {
        if (m_throws == Throws::Fetch)
            throw std::bad_alloc();
        // The requested range is ignored: the answer is one row with one Double, matching the row
        // count of 1 and the single column.
        return std::vector<std::vector<Variant>>{{Variant(1.0)}};
    }

private:
    Throws m_throws;
    std::vector<ColumnInfo> m_columns{{QStringLiteral("a"), DaoType::Double}};
};

// An engine with fixed answers that throws std::bad_alloc from the one call it was built to fail
// in. The exception leaves the engine as it is, so turning it into an Error is left to the objects
// calling it.
class HungryEngine final : public Engine {
public:
    explicit HungryEngine(Throws t) : m_throws(t) {}
    QString fileName() const override { return QStringLiteral("/hungry.db"); }
    EngineFeatures features() const override { return {true, true, true}; }
    Result<std::vector<TableEntry>> readTables() override
    {
        check(Throws::Tables);
        return std::vector<TableEntry>{TableEntry{QStringLiteral("T"), quint32(0), {}}};
    }
    // The comma operator runs the check first, so a throw comes before the list is built. The
    // one-line overrides below work the same way.
    Result<QStringList> readQueries() override { return check(Throws::Queries), QStringList{QStringLiteral("Q")}; }
    Result<QStringList> readFields(const QString &) override { return check(Throws::Fields), QStringList{QStringLiteral("F")}; }
    Result<QStringList> readIndexes(const QString &) override { return check(Throws::Indexes), QStringList{QStringLiteral("X")}; }
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &) override
    {
        check(Throws::Properties);
        PropertyDef p;
        p.name = QStringLiteral("P");
        // The callbacks capture a copy of the value and not the engine, so they hold no pointer
        // that could dangle if a property outlives it.
        Throws t = m_throws;
        p.read = [t](const ObjectPath &) -> Result<Variant> {
            if (t == Throws::PropertyRead)
                throw std::bad_alloc();
            return Variant(QStringLiteral("v"));
        };
        // Throws when the property is written, not when it is listed. The read and write cases
        // therefore pass readProperties and fail in the callback.
        p.write = [t](const ObjectPath &, const Variant &) -> Status {
            if (t == Throws::PropertyWrite)
                throw std::bad_alloc();
            return {};
        };
        return std::vector<PropertyDef>{p};
    }
    Status rename(const ObjectPath &, const QString &) override { return check(Throws::Rename), Status(); }
    Status remove(const ObjectPath &) override { return check(Throws::Remove), Status(); }
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &) override
    {
        check(Throws::Open);
        // The cursor gets the same setting: the Open case has already thrown above, while Fetch
        // and Count get a working cursor that throws later.
        return std::unique_ptr<RecordCursor>(std::make_unique<Cursor>(m_throws));
    }

private:
    void check(Throws here) const
    {
        // No caller passes Throws::Nothing, so an engine built with it answers every call.
        if (m_throws == here)
            throw std::bad_alloc();
    }
    Throws m_throws;
};

// Each call as the objects make it, down to the one that throws: its error.
std::optional<Error> firstFailure(Database &db)
{
    std::optional<Error> failure;
    // Stores the first error only and returns whether to go on. Being generic, it takes a Result
    // of any type as well as a Status.
    auto step = [&](const auto &r) {
        if (!failure && !r.ok())
            failure = r.error();
        return !failure;
    };
    auto tables = db.tableDefs();
    if (!step(tables))
        return failure;
    auto table = (*tables)->item(QStringLiteral("T"));
    // The || chain stops at the first failure, so no later call runs and the error belongs to the
    // call under test.
    if (!step(table) || !step(db.queryDefs()) || !step((*table)->fields()) || !step((*table)->indexes()))
        return failure;
    auto props = (*table)->properties();
    if (!step(props))
        return failure;
    auto p = (*props)->item(QStringLiteral("P"));
    // The order matters: the table is renamed to U and then removed under that name, so the
    // collection has to follow the rename for the removal to find it.
    if (!step(p) || !step((*p)->value()) || !step((*p)->setValue(Variant(QStringLiteral("w"))))
        || !step((*table)->setName(QStringLiteral("U"))) || !step((*tables)->remove(QStringLiteral("U"))))
        return failure;
    // The table has been removed by now, so the record set does not name it. The engine ignores
    // the request's text.
    auto rs = db.openRecordset(QStringLiteral("SELECT 1"), Recordset::Snapshot);
    if (!step(rs) || !step((*rs)->fetch(0, 1)) || !step((*rs)->rowCount()))
        return failure;
    return failure;
}

struct MemoryCase {
    const char *name;
    Throws throws;
};

class OutOfMemoryInAnEngine : public testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemoryInAnEngine, FailsThatCallWithTheOutOfMemoryError)
{
    auto db = makeDatabase(std::make_shared<HungryEngine>(GetParam().throws));
    const auto failure = firstFailure(*db);
    // Must stop the test if there is no failure, since the lines below dereference it.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number, ErrorNumber::OutOfMemory);
    // Leaving off the first letter lets the check match both "Out of memory" and "out of memory".
    EXPECT_TRUE(failure->description.contains(QStringLiteral("ut of memory"))) << failure->description.toStdString();
}

// Has one case for each value of Throws except Nothing, which is tested separately below. A new
// value needs a case here and a call in firstFailure that reaches it.
INSTANTIATE_TEST_SUITE_P(
    Calls, OutOfMemoryInAnEngine,
    testing::Values(MemoryCase{"tables", Throws::Tables}, MemoryCase{"queries", Throws::Queries},
                    MemoryCase{"fields", Throws::Fields}, MemoryCase{"indexes", Throws::Indexes},
                    MemoryCase{"properties", Throws::Properties}, MemoryCase{"property_read", Throws::PropertyRead},
                    MemoryCase{"property_write", Throws::PropertyWrite}, MemoryCase{"rename", Throws::Rename},
                    MemoryCase{"remove", Throws::Remove}, MemoryCase{"open_records", Throws::Open},
                    MemoryCase{"fetch", Throws::Fetch}, MemoryCase{"count", Throws::Count}),
    [](const testing::TestParamInfo<MemoryCase> &info) { return std::string(info.param.name); });

// The control for the cases above: with no throw the whole chain must succeed, so their failures
// come from the exception and not from a broken step. The message is evaluated only when the check
// fails, so an empty failure is not dereferenced.
TEST(OutOfMemoryInAnEngine, NothingFailsWhenNothingThrows)
{
    auto db = makeDatabase(std::make_shared<HungryEngine>(Throws::Nothing));
    const auto failure = firstFailure(*db);
    EXPECT_FALSE(failure.has_value()) << failure->description.toStdString();
}

} // namespace
} // namespace orv
