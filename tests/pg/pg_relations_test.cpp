// PostgreSQL's foreign key constraints as relationships: both directions,
// keys of several columns in their order, the rules, names two tables share,
// tables outside the search path, partitioned tables listed once.
#include "pgtesting.h"

namespace orv::test {
namespace {

// The keys name their columns in the order of the primary key, (code, maker), though both tables
// declare maker first, so a reader that follows the column order would pair them wrongly.
// REFERENCES without columns means the primary key. Two constraints are called boss. The key on
// events is added after its partition exists, and PostgreSQL then gives events_2024 a copy of it.
const char *const kSchema =
    "CREATE TABLE parts (maker text, code text, PRIMARY KEY (code, maker));"
    "CREATE TABLE stock (qty int, maker text, code text,"
    "  CONSTRAINT stock_part FOREIGN KEY (code, maker) REFERENCES parts ON UPDATE CASCADE ON DELETE SET NULL);"
    "CREATE TABLE staff (id int PRIMARY KEY, boss int CONSTRAINT boss REFERENCES staff ON DELETE RESTRICT);"
    "CREATE SCHEMA sales;"
    "CREATE TABLE sales.orders (id int PRIMARY KEY, part_code text, part_maker text,"
    "  CONSTRAINT orders_part FOREIGN KEY (part_code, part_maker) REFERENCES parts ON DELETE CASCADE);"
    "CREATE TABLE sales.lines (order_id int CONSTRAINT boss REFERENCES sales.orders ON UPDATE SET DEFAULT);"
    "CREATE TABLE events (id int, part_code text, part_maker text, day date) PARTITION BY RANGE (day);"
    "CREATE TABLE events_2024 PARTITION OF events FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');"
    "ALTER TABLE events ADD CONSTRAINT events_part FOREIGN KEY (part_code, part_maker) REFERENCES parts;"
    "CREATE TABLE plain (a int);";

class PgRelations : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_PG();
        m_connection = freshDatabase(QString::fromLatin1(kSchema));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // m_db without checking it.
        ASSERT_FALSE(m_connection.isEmpty());
        auto db = openDatabase(m_connection);
        ASSERT_TRUE(db) << db.error().description.toStdString();
        m_db = *db;
    }
    QString m_connection;
    std::shared_ptr<Database> m_db;
};

TEST_F(PgRelations, EveryForeignKeyOfTheDatabaseOnceUnderANameOfItsOwn)
{
    auto relations = m_db->relations();
    ASSERT_TRUE(relations) << relations.error().description.toStdString();
    // The order follows the table that holds the key, public tables before those of sales, not the
    // relation's name. Only the shared name boss gets its table in front. RESTRICT and SET DEFAULT
    // give 0x0 just as NO ACTION does, so the text alone tells these rules apart.
    EXPECT_EQ(relationLines(**relations),
              (QStringList{
                  "events_part: events(part_code, part_maker) -> parts(code, maker) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]",
                  "staff.boss: staff(boss) -> staff(id) ON UPDATE NO ACTION ON DELETE RESTRICT [0x0]",
                  "stock_part: stock(code, maker) -> parts(code, maker) ON UPDATE CASCADE ON DELETE SET NULL [0x2100]",
                  "sales.lines.boss: sales.lines(order_id) -> sales.orders(id) ON UPDATE SET DEFAULT ON DELETE NO ACTION [0x0]",
                  "orders_part: sales.orders(part_code, part_maker) -> parts(code, maker) ON UPDATE NO ACTION ON DELETE CASCADE [0x1000]",
              }));
}

TEST_F(PgRelations, ATableListsTheKeysItHoldsThenTheTablesReferringToIt)
{
    // For sales.orders the held key orders_part comes before sales.lines.boss, the reverse of the
    // database's list. The key of staff refers to staff itself and meets both conditions, yet it
    // is expected once.
    const struct {
        const char *table;
        QStringList names;
    } cases[] = {
        {"parts", {"events_part", "stock_part", "orders_part"}},
        {"sales.orders", {"orders_part", "sales.lines.boss"}},
        {"staff", {"staff.boss"}},
        {"events_2024", {}}, // the partition's copy of its parent's key is not listed
        {"plain", {}},
    };
    for (const auto &c : cases) {
        auto t = tableOf(*m_db, QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        auto relations = t->relations();
        ASSERT_TRUE(relations) << c.table << ": " << relations.error().description.toStdString();
        QStringList names;
        for (const auto &r : (*relations)->items())
            names << r->name();
        EXPECT_EQ(names, c.names) << c.table;
    }
}

TEST_F(PgRelations, AKeyAddedInAnotherSessionShowsAfterARefresh)
{
    // Reading the list before the change makes sure that one kept from then would show up as 5
    // later.
    ASSERT_EQ((*m_db->relations())->count(), 5);
    // NOT VALID leaves existing rows unchecked; such a key is a relation all the same.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER TABLE plain ADD CONSTRAINT plain_staff FOREIGN KEY (a) "
                                                  "REFERENCES staff NOT VALID")),
              QString());
    ASSERT_TRUE(m_db->refreshTableDefs());
    EXPECT_EQ((*m_db->relations())->count(), 6);
    auto plain = tableOf(*m_db, QStringLiteral("plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(relationLines(**plain->relations()),
              (QStringList{"plain_staff: plain(a) -> staff(id) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]"}));
}

} // namespace
} // namespace orv::test
