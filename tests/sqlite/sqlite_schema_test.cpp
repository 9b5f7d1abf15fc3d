// What the engine lists: tables with their attribute bits and connect
// strings, views, fields and indexes, in the file's order.
#include "sqlitetesting.h"
#include "testenv.h"

#include <QThread>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Gives each table a line of name, attributes in hex and connect string. Hex keeps the bits apart
// and shows the sign bit as a digit, so -2147483646 reads 80000002. An empty connect string leaves
// a space at the line's end, which the replace and the final trim remove: "regions 0 " becomes
// "regions 0". Attributes that cannot be read show as 0, just like those of an ordinary table.
QString tablesText(Database &db)
{
    QStringList lines;
    for (const auto &t : (*db.tableDefs())->items())
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(t->name(), QString::number(t->attributes().valueOr(0), 16), t->connect()));
    return lines.join(u'\n').replace(QStringLiteral(" \n"), QStringLiteral("\n")).trimmed();
}

TEST(SqliteTables, SampleTablesInStoredOrderWithTheirAttributes)
{
    // Opened in place because the test only reads; tests that write take a copy of the sample.
    auto db = openSqlite(sampleDatabase());
    ASSERT_TRUE(db);
    // sqlite_schema comes first although it has no row of its own in the schema. The tables fts5
    // keeps for product_docs carry the same bits as the sqlite_ tables, while product_docs itself
    // has 20000000 and its module and arguments as connect string.
    EXPECT_EQ(tablesText(*db).toStdString(),
              "sqlite_schema 80000002\n"
              "regions 0\n"
              "customers 0\n"
              "sqlite_sequence 80000002\n"
              "suppliers 0\n"
              "categories 0\n"
              "products 0\n"
              "employees 0\n"
              "orders 0\n"
              "order_lines 0\n"
              "payments 0\n"
              "price_changes 0\n"
              "product_docs 20000000 fts5;title, body\n"
              "product_docs_data 80000002\n"
              "product_docs_idx 80000002\n"
              "product_docs_content 80000002\n"
              "product_docs_docsize 80000002\n"
              "product_docs_config 80000002\n"
              "sqlite_stat1 80000002");
    EXPECT_EQ(namesOf(**db->queryDefs()),
              (QStringList{"order_totals", "customer_sales", "products_to_reorder", "open_orders"}));
}

TEST(SqliteTables, ShadowTablesAreThoseOfRealVirtualTables)
{
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE notes_content(a);"                   // looks like a shadow table, is not one
        "CREATE VIRTUAL TABLE places USING rtree(id, x0, x1);"
        "CREATE VIRTUAL TABLE words USING fts4(body);"
        "CREATE TABLE Words_extra(a);" // beside a virtual table, but no part of its module
        "CREATE TABLE after_them(a);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    // Neither a matching ending nor a matching start is enough. notes_content has no virtual table
    // called notes, and Words_extra has one called words but an ending that fts4 does not use, so
    // both show 0. The three rtree tables and the five of fts4 show 80000002.
    EXPECT_EQ(tablesText(*db).toStdString(),
              "sqlite_schema 80000002\n"
              "notes_content 0\n"
              "places 20000000 rtree;id, x0, x1\n"
              "places_rowid 80000002\n"
              "places_node 80000002\n"
              "places_parent 80000002\n"
              "words 20000000 fts4;body\n"
              "words_content 80000002\n"
              "words_segments 80000002\n"
              "words_segdir 80000002\n"
              "words_docsize 80000002\n"
              "words_stat 80000002\n"
              "Words_extra 0\n"
              "after_them 0");
}

TEST(SqliteTables, AVirtualTableWhoseModuleIsMissingStillLoads)
{
    // The row is written into sqlite_schema by hand, because SQLite refuses to run CREATE VIRTUAL
    // TABLE for a module it does not have. The root page is 0, as for any virtual table, which has
    // no b-tree of its own.
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE a(x);"
        "PRAGMA writable_schema = ON;"
        "INSERT INTO sqlite_schema VALUES('table', 'ghost', 'ghost', 0, 'CREATE VIRTUAL TABLE ghost USING nowhere(p, q)');"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    // Name, module and arguments can be had from the stored statement, so listing the table works
    // without its module.
    EXPECT_EQ(tablesText(*db).toStdString(), "sqlite_schema 80000002\na 0\nghost 20000000 nowhere;p, q");
    auto ghost = *(*db->tableDefs())->item(QStringLiteral("ghost"));
    auto fields = ghost->fields();
    // The columns are known only to the module, so reading them fails, and the error must name the
    // module for the user to see what is lacking.
    ASSERT_FALSE(fields.ok());
    EXPECT_TRUE(fields.error().description.contains(QStringLiteral("nowhere"))) << fields.error().description.toStdString();
    auto count = (*(*ghost->properties())->item(QStringLiteral("RecordCount")))->value();
    EXPECT_FALSE(count.ok()) << "a value that cannot be read fails instead of showing a wrong one";
}

TEST(SqliteTables, TheListIsReadAgainOnRefresh)
{
    // A copy, since this test drops a table that other tests expect in the sample.
    const QString file = copyOfSampleDatabase();
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    const int before = (*db->tableDefs())->count();
    // One table is added and one dropped, so the count stays the same and proves little alone; the
    // name at the end and the failed lookup show that the list was really read again.
    exec(file, QStringLiteral("CREATE TABLE zz_new(a); DROP TABLE price_changes;"));
    ASSERT_TRUE(db->refreshTableDefs().ok());
    auto tables = *db->tableDefs();
    EXPECT_EQ(tables->count(), before);
    EXPECT_EQ(tables->items().back()->name(), QStringLiteral("zz_new"));
    EXPECT_FALSE(tables->item(QStringLiteral("price_changes")).ok());
}

// What the engine has read of the schema it keeps, but never past a change:
// its own at once, another connection's as soon as a read of the file shows
// it, and in any case within a moment.
TEST(SqliteTables, TheSchemaAsReadFollowsChangesOfEveryConnection)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t(a, b); CREATE TABLE u(x); CREATE TABLE w(y);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    Engine &engine = *engineOf(*db);
    // This first read gives the engine something to keep, without which the later checks could not
    // catch a stale answer.
    EXPECT_EQ(*engine.readFields(QStringLiteral("t")), (QStringList{"a", "b"}));

    exec(file, QStringLiteral("ALTER TABLE t ADD COLUMN c"));
    ASSERT_TRUE(db->refreshTableDefs().ok()); // a read of the file, as Refresh List makes
    EXPECT_EQ(*engine.readFields(QStringLiteral("t")), (QStringList{"a", "b", "c"}));

    exec(file, QStringLiteral("ALTER TABLE t ADD COLUMN d; CREATE INDEX t_d ON t(d);"));
    // The wait must be longer than the engine may hold on to what it has read; shortening it can
    // make the checks below fail. No call on db comes between the change and the wait, so time
    // alone has to bring the new column and index to light.
    QThread::msleep(300); // nothing read meanwhile
    EXPECT_EQ(*engine.readFields(QStringLiteral("t")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(*engine.readIndexes(QStringLiteral("t")), QStringList{"t_d"});

    EXPECT_TRUE(*engine.exists(ObjectPath::tableDef(QStringLiteral("w"))));
    exec(file, QStringLiteral("DROP TABLE w"));
    // Neither a refresh nor a wait comes before this, so exists() may not answer from what was
    // kept when it said true two lines earlier.
    EXPECT_FALSE(*engine.exists(ObjectPath::tableDef(QStringLiteral("w")))) << "asked what the file holds now: at once";

    // Changes made through the engine itself need no refresh or wait either: the next read must
    // show e, and a removed table must be reported as not found.
    ASSERT_TRUE(engine.rename(ObjectPath::field(QStringLiteral("t"), QStringLiteral("d")), QStringLiteral("e")).ok());
    EXPECT_EQ(*engine.readFields(QStringLiteral("t")), (QStringList{"a", "b", "c", "e"})) << "our own change, at once";
    ASSERT_TRUE(engine.remove(ObjectPath::tableDef(QStringLiteral("u"))).ok());
    EXPECT_EQ(engine.readFields(QStringLiteral("u")).error().number, ErrorNumber::ItemNotFound);
}

// The table's name serves as the test's name as well, so only names of letters, digits and
// underscores will do here. Both lists are in the order expected.
struct MembersCase {
    const char *table;
    QStringList fields;
    QStringList indexes;
    friend void PrintTo(const MembersCase &c, std::ostream *os) { *os << c.table; }
};

class SqliteMembers : public testing::TestWithParam<MembersCase> {};

TEST_P(SqliteMembers, FieldsInDeclaredOrderIndexesInTheOrderMade)
{
    auto db = openSqlite(sampleDatabase());
    ASSERT_TRUE(db);
    auto t = *(*db->tableDefs())->item(QString::fromLatin1(GetParam().table));
    auto fields = t->fields();
    // Checked before the double dereference below, so a failed read is reported with the engine's
    // message.
    ASSERT_TRUE(fields.ok()) << fields.error().description.toStdString();
    EXPECT_EQ(namesOf(**fields), GetParam().fields);
    auto indexes = t->indexes();
    ASSERT_TRUE(indexes.ok()) << indexes.error().description.toStdString();
    EXPECT_EQ(namesOf(**indexes), GetParam().indexes);
}

// The sqlite_autoindex_ entries are indexes SQLite makes by itself for PRIMARY KEY or UNIQUE
// constraints; they are made with the table and so precede those of later CREATE INDEX statements.
// For product_docs just the declared columns are listed, not the hidden ones fts5 adds.
INSTANTIATE_TEST_SUITE_P(
    Sample, SqliteMembers,
    testing::Values(
        MembersCase{"employees",
                    {"employee_id", "first_name", "last_name", "title", "reports_to", "hired_on", "full_name"},
                    {"employees_manager"}},
        MembersCase{"orders",
                    {"order_id", "customer_id", "employee_id", "ordered_at", "shipped_at", "status", "freight"},
                    {"orders_customer_date", "orders_newest", "orders_unshipped"}},
        MembersCase{"order_lines",
                    {"order_id", "product_id", "quantity", "unit_price", "discount"},
                    {"sqlite_autoindex_order_lines_1", "order_lines_product"}},
        MembersCase{"customers",
                    {"customer_id", "name", "email", "region_id", "created_on", "credit_limit", "active"},
                    {"sqlite_autoindex_customers_1", "customers_region_name"}},
        MembersCase{"product_docs", {"title", "body"}, {}},
        MembersCase{"sqlite_schema", {"type", "name", "tbl_name", "rootpage", "sql"}, {}}),
    [](const auto &info) { return std::string(info.param.table); });

// Typed schema information as a host reads it: the column names of an index
// exactly as declared, also where the "Fields" text cannot tell them apart.
TEST(SqliteTypedSchema, IndexColumnsKeepAwkwardNamesDirectionsAndExpressions)
{
    // The names are picked to clash with the Fields text, where ";" separates the terms and a sign
    // gives the direction: a column "a;b" would look like two terms, and "-c" like a descending c.
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t (\"a;b\" TEXT, \"-c\" INTEGER, d VARCHAR(12) NOT NULL, e BLOB);"
        "CREATE UNIQUE INDEX tx ON t (\"a;b\", \"-c\" DESC, lower(d));"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto t = *(*db->tableDefs())->item(QStringLiteral("t"));
    auto x = *(*t->indexes())->item(QStringLiteral("tx"));
    auto columns = x->columns();
    ASSERT_TRUE(columns.ok()) << columns.error().description.toStdString();
    QStringList shown;
    for (const IndexColumn &c : *columns)
        shown.append(c.name + (c.descending ? QStringLiteral(" desc") : QStringLiteral(" asc")));
    // Joined with "|", which occurs in none of the names; the expression comes back as its own
    // text in place of a column name.
    EXPECT_EQ(shown.join(u'|'), QStringLiteral("a;b asc|-c desc|lower(d) asc"));
    // Each fallback here and below differs from the value expected, so an accessor that fails
    // cannot pass for a right answer.
    EXPECT_EQ(x->unique().valueOr(false), true);
    EXPECT_EQ(x->primary().valueOr(true), false);

    auto d = *(*t->fields())->item(QStringLiteral("d"));
    EXPECT_EQ(d->type().valueOr(0), DaoType::Text);
    EXPECT_EQ(d->size().valueOr(0), 12);
    EXPECT_EQ(d->required().valueOr(false), true);
    auto e = *(*t->fields())->item(QStringLiteral("e"));
    EXPECT_EQ(e->type().valueOr(0), DaoType::LongBinary);
    EXPECT_EQ(e->required().valueOr(true), false);
}

TEST(SqliteTypedSchema, AccessorsOfADroppedIndexFailWithTheEnginesError)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t (a); CREATE INDEX tx ON t (a);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    // The index object is obtained before the drop, which goes to the file by its path and is not
    // followed by a refresh, so the object itself must notice that its index is gone.
    auto x = *(*(*(*db->tableDefs())->item(QStringLiteral("t")))->indexes())->item(QStringLiteral("tx"));
    exec(file, QStringLiteral("DROP INDEX tx"));
    auto columns = x->columns();
    ASSERT_FALSE(columns.ok());
    EXPECT_FALSE(columns.error().description.isEmpty());
}

} // namespace
} // namespace orv::test
