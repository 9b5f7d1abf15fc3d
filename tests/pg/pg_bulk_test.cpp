// What the tree reads of every table at once (the filter's field names, the
// counts it shows beside the tables) says what the engine says of each table
// on its own.
#include "pgtesting.h"

#include "daoengine.h"

namespace orv::test {
namespace {

class PgBulk : public PgShopTest {};

TEST_F(PgBulk, EveryTablesFieldsAsEachTableGivesThem)
{
    const std::shared_ptr<Engine> engine = engineOf(*m_db);
    auto all = engine->readAllFields();
    ASSERT_TRUE(all) << all.error().description.toStdString();
    int compared = 0;
    auto tables = engine->readTables();
    ASSERT_TRUE(tables);
    for (const TableEntry &t : *tables) {
        auto one = engine->readFields(t.name);
        // A table whose fields cannot be read singly is passed over, so the count of comparisons
        // below keeps the test from succeeding on nothing.
        if (!one)
            continue;
        // A table absent from the map reads as an empty list here, which differs from the single
        // reading unless that is empty too.
        EXPECT_EQ(all->value(t.name), *one) << t.name.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_EQ(all->value(QStringLiteral("sales.invoices")), (QStringList{"invoice_id", "amount", "note"}));
}

TEST_F(PgBulk, EveryTablesKnownCountAsEachTableGivesIt)
{
    // ANALYZE stores each table's row estimate in the catalog; a table never analyzed may have
    // none to report.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ANALYZE")), QString());
    const std::shared_ptr<Engine> engine = engineOf(*m_db);
    auto all = engine->knownRecordCounts();
    ASSERT_TRUE(all) << all.error().description.toStdString();
    int known = 0;
    auto tables = engine->readTables();
    ASSERT_TRUE(tables);
    for (const TableEntry &t : *tables) {
        auto one = engine->knownRecordCount(t.name);
        ASSERT_TRUE(one) << t.name.toStdString();
        // Both readings must agree on which tables have no known count, as well as on the numbers.
        ASSERT_EQ(all->contains(t.name), one->has_value()) << t.name.toStdString();
        if (!*one)
            continue;
        EXPECT_EQ(all->value(t.name).records, (*one)->records) << t.name.toStdString();
        EXPECT_TRUE(all->value(t.name).estimated);
        ++known;
    }
    // Guards against a run in which no table had a count and the loop compared nothing.
    EXPECT_GT(known, 5);
    EXPECT_EQ(all->value(QStringLiteral("orders")).records, 100);
    EXPECT_EQ(all->value(QStringLiteral("events")).records, 3) << "a partitioned table: its partitions' sum";
}

} // namespace
} // namespace orv::test
