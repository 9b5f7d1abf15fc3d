// SQLite's foreign keys as relationships: both directions, the rules, keys
// of several fields and keys to a primary key left unnamed, the names they
// are given, and what another connection changes.
#include "daotesting.h"
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Each test below builds its own file from this schema, which declares six foreign keys: two in
// orders, two in stock over the same fields, one in staff that points back at staff, and one in
// notes whose parent is missing. The expected names, counts and order all rest on it, so a key
// added here has to be added to them too.
const char *const kShop =
    "CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer_id INT REFERENCES customers(id) ON DELETE CASCADE,"
    " agent INT REFERENCES CUSTOMERS ON UPDATE SET NULL);" // names the parent in another case, its key left out
    "CREATE TABLE parts(maker TEXT, code TEXT, PRIMARY KEY(code, maker));"
    "CREATE TABLE stock(maker TEXT, code TEXT, qty INT,"
    " FOREIGN KEY(code, maker) REFERENCES parts ON UPDATE CASCADE ON DELETE RESTRICT,"
    " FOREIGN KEY(code, maker) REFERENCES parts(code, maker) ON DELETE SET DEFAULT);" // the same fields again
    "CREATE TABLE staff(id INTEGER PRIMARY KEY, boss INT REFERENCES staff(id));"
    "CREATE TABLE notes(topic INT REFERENCES ghost(id));" // a table that is not there
    "CREATE TABLE plain(a);";

TEST(SqliteRelations, EveryForeignKeyOfTheFileInTheOrderTheyWereMade)
{
    auto db = openSqlite(makeSqliteDatabase(QString::fromLatin1(kShop)));
    ASSERT_TRUE(db);
    auto relations = db->relations();
    ASSERT_TRUE(relations) << relations.error().description.toStdString();
    // Keys come in the order their tables were created and, within a table, in the order written.
    // A name is made of the table, the fields and _fkey, and the second stock key over the same
    // fields gets _2 to stay distinct. The agent key must come out with the parent's own spelling
    // and its primary key filled in. In the brackets a cascading delete shows as 0x1000 and a
    // cascading update as 0x100, while the other rules add nothing.
    EXPECT_EQ(relationLines(**relations),
              (QStringList{
                  "orders_customer_id_fkey: orders(customer_id) -> customers(id) ON UPDATE NO ACTION ON DELETE CASCADE [0x1000]",
                  "orders_agent_fkey: orders(agent) -> customers(id) ON UPDATE SET NULL ON DELETE NO ACTION [0x0]",
                  "stock_code_maker_fkey: stock(code, maker) -> parts(code, maker) ON UPDATE CASCADE ON DELETE RESTRICT [0x100]",
                  "stock_code_maker_fkey_2: stock(code, maker) -> parts(code, maker) ON UPDATE NO ACTION ON DELETE SET DEFAULT [0x0]",
                  "staff_boss_fkey: staff(boss) -> staff(id) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]",
                  "notes_topic_fkey: notes(topic) -> ghost(id) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]",
              }));
}

TEST(SqliteRelations, ATableListsTheKeysItHoldsThenTheTablesReferringToIt)
{
    auto db = openSqlite(makeSqliteDatabase(QString::fromLatin1(kShop)));
    ASSERT_TRUE(db);
    // customers and parts hold no keys of their own, so theirs are found from the other end, while
    // orders shows the keys it holds. A table without keys must give an empty list and not an
    // error, and so must sqlite_schema.
    const struct {
        const char *table;
        QStringList names;
    } cases[] = {
        {"customers", {"orders_customer_id_fkey", "orders_agent_fkey"}},
        {"orders", {"orders_customer_id_fkey", "orders_agent_fkey"}},
        {"parts", {"stock_code_maker_fkey", "stock_code_maker_fkey_2"}},
        {"staff", {"staff_boss_fkey"}}, // its own table: once
        {"plain", {}},
        {"sqlite_schema", {}},
    };
    for (const auto &c : cases) {
        auto t = tableOf(*db, QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        auto relations = t->relations();
        ASSERT_TRUE(relations) << c.table << ": " << relations.error().description.toStdString();
        EXPECT_EQ(namesOf(**relations), c.names) << c.table;
    }
}

TEST(SqliteRelations, ARelationsPropertiesAreReadOnlyAndSayEverything)
{
    auto db = openSqlite(makeSqliteDatabase(QString::fromLatin1(kShop)));
    ASSERT_TRUE(db);
    auto t = tableOf(*db, QStringLiteral("stock"));
    ASSERT_TRUE(t);
    auto relation = (*t->relations())->item(QStringLiteral("stock_code_maker_fkey"));
    ASSERT_TRUE(relation);
    auto props = (*relation)->properties();
    ASSERT_TRUE(props);
    // Table is the side referred to and ForeignTable the side holding the key, so asking through
    // stock still gives parts as Table. Attributes 256 is the 0x100 of the cascading update seen
    // in the list of all relations.
    EXPECT_EQ(propertiesText(**props).toStdString(),
              "Name=stock_code_maker_fkey (8/10)\n"
              "Table=parts (8/10)\n"
              "ForeignTable=stock (8/10)\n"
              "Fields=code, maker (8/10)\n"
              "ForeignFields=code, maker (8/10)\n"
              "OnUpdate=CASCADE (8/10)\n"
              "OnDelete=RESTRICT (8/10)\n"
              "Enforced=True (11/1)\n"
              "Attributes=256 (3/4)");
    auto onDelete = (*props)->item(QStringLiteral("OnDelete"));
    ASSERT_TRUE(onDelete);
    const Status write = (*onDelete)->setValue(Variant(QStringLiteral("CASCADE")));
    ASSERT_FALSE(write);
    EXPECT_EQ(write.error().number, ErrorNumber::ReadOnlyProperty);
    // The collection refuses changes as well, not just the properties of its members.
    EXPECT_FALSE((*db->relations())->remove(QStringLiteral("stock_code_maker_fkey")));
}

TEST(SqliteRelations, AKeyAddedByAnotherConnectionShowsAfterARefresh)
{
    const QString file = makeSqliteDatabase(QString::fromLatin1(kShop));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    // The count before the change shows that the seventh relation comes from the new table, and it
    // makes the connection read its relations once, so the refresh has something to renew.
    ASSERT_EQ((*db->relations())->count(), 6);
    exec(file, QStringLiteral("CREATE TABLE invoices(order_id INT REFERENCES orders(id))"));
    ASSERT_TRUE(db->refreshTableDefs());
    EXPECT_EQ((*db->relations())->count(), 7);
    auto orders = tableOf(*db, QStringLiteral("orders"));
    ASSERT_TRUE(orders);
    // The key that refers to orders comes after the two that orders holds, as it would for a key
    // known from the start.
    EXPECT_EQ(namesOf(**orders->relations()),
              (QStringList{"orders_customer_id_fkey", "orders_agent_fkey", "invoices_order_id_fkey"}));
}

TEST(SqliteRelations, ATableThatIsGoneIsNotFound)
{
    const QString file = makeSqliteDatabase(QString::fromLatin1(kShop));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    // The object is fetched while the table still exists and outlives the drop. Since plain never
    // had a key, an empty list would look the same as before, so the test asks for an error.
    auto plain = tableOf(*db, QStringLiteral("plain"));
    ASSERT_TRUE(plain);
    exec(file, QStringLiteral("DROP TABLE plain"));
    ASSERT_TRUE(db->refreshTableDefs());
    auto relations = plain->relations();
    ASSERT_FALSE(relations);
    EXPECT_EQ(relations.error().number, ErrorNumber::ItemNotFound);
}

} // namespace
} // namespace orv::test
