// Changes to a PostgreSQL database through the engine: renames and deletes of
// every kind of object, comments, a view's SQL; each whole or not at all,
// never cascading, and refused clearly while another session holds a lock.
#include "pgtesting.h"

#include "daoengine.h"
#include "dbengine.h"
#include "othersession.h"
#include "pgengine.h"

#include <QElapsedTimer>

namespace orv::test {
namespace {

// Each test gets its own fresh shop database and may alter it freely. The engine under test sits
// behind m_db, while m_connection lets a test change or inspect the same database without going
// through that engine.
class PgChanges : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_PG();
        m_connection = freshShop();
        ASSERT_FALSE(m_connection.isEmpty());
        reopen();
    }
    // Replaces m_db with a database on a newly opened engine. Tests call it to read names afresh
    // from the server, and after ALTER DATABASE ... SET, because PostgreSQL applies such settings
    // only to sessions that start later.
    void reopen()
    {
        PgOpenOptions options;
        options.lockTimeoutMs = 300; // a short wait keeps the lock tests quick
        auto engine = openPgEngine(m_connection, options);
        ASSERT_TRUE(engine.ok()) << engine.error().description.toStdString();
        m_db = makeDatabase(*engine);
    }
    // The table must exist and its fields must be readable, since both results are dereferenced
    // unchecked; only an unknown field name gives null. index() follows the same rule.
    std::shared_ptr<Field> field(const QString &table, const QString &name)
    {
        auto f = (*tableOf(*m_db, table)->fields())->item(name);
        return f ? *f : nullptr;
    }
    std::shared_ptr<Index> index(const QString &table, const QString &name)
    {
        auto i = (*tableOf(*m_db, table)->indexes())->item(name);
        return i ? *i : nullptr;
    }
    // Asks the server by connection string instead of through m_db, so what the engine claims is
    // checked against the system catalogs.
    QString catalog(const QString &sql) { return sqlValue(m_connection, sql); }

    QString m_connection;
    std::shared_ptr<Database> m_db;
};

TEST_F(PgChanges, RenamesEveryKindOfObject)
{
    // Capitals, spaces and the ampersand survive only if the new name is quoted as an identifier
    // in the SQL.
    ASSERT_TRUE(tableOf(*m_db, QStringLiteral("customers"))->setName(QStringLiteral("Clients & Co")).ok());
    // A table shown with its schema must also be given its new name with that schema; the bare
    // form is refused in the cases further down.
    ASSERT_TRUE(tableOf(*m_db, QStringLiteral("sales.invoices"))->setName(QStringLiteral("sales.bills")).ok());
    ASSERT_TRUE(tableOf(*m_db, QStringLiteral("stock"))->setName(QStringLiteral("stock_remote")).ok());
    ASSERT_TRUE(queryOf(*m_db, QStringLiteral("order_totals"))->setName(QStringLiteral("totals")).ok());
    ASSERT_TRUE(queryOf(*m_db, QStringLiteral("region_counts"))->setName(QStringLiteral("counts")).ok());
    ASSERT_TRUE(field(QStringLiteral("orders"), QStringLiteral("total"))->setName(QStringLiteral("amount")).ok());
    ASSERT_TRUE(index(QStringLiteral("orders"), QStringLiteral("orders_pkey"))->setName(QStringLiteral("orders_key")).ok());

    // The relkind letter shows that each object kept its kind: r is a table, m a materialized
    // view, i an index, f a foreign table and v a view. Names sort by byte value, which puts the
    // capital C of Clients before the b of bills.
    EXPECT_EQ(catalog(QStringLiteral("SELECT string_agg(c.relname::text || ':' || c.relkind::text, ',' ORDER BY c.relname) "
                                     "FROM pg_class c WHERE c.relname IN ('Clients & Co', 'bills', 'stock_remote', "
                                     "'totals', 'counts', 'orders_key')")),
              QStringLiteral("Clients & Co:r,bills:r,counts:m,orders_key:i,stock_remote:f,totals:v"));
    EXPECT_EQ(catalog(QStringLiteral("SELECT conname FROM pg_constraint WHERE conrelid = 'orders'::regclass AND contype = 'p'")),
              QStringLiteral("orders_key")) << "the primary key's constraint follows its index";
    // The column is found by its number, which a rename does not change: total is column 4 of
    // orders, so amount must now stand there.
    EXPECT_EQ(catalog(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = 'orders'::regclass AND attnum = 4")),
              QStringLiteral("amount"));

    // The renamed objects could merely have updated themselves in memory; a new engine has to find
    // the new names on the server.
    reopen();
    EXPECT_TRUE(tableOf(*m_db, QStringLiteral("Clients & Co")));
    EXPECT_TRUE(tableOf(*m_db, QStringLiteral("sales.bills")));
    EXPECT_TRUE(queryOf(*m_db, QStringLiteral("totals")));
}

// One refused rename: the table to rename, the name asked for, the error number expected and a
// piece of text the description must contain. The name field labels the case and becomes part of
// the test's name.
struct RefusedRename {
    const char *name;
    const char *table;
    const char *newName;
    int number;
    const char *says;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's label; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const RefusedRename &c, std::ostream *os) { *os << c.name; }

// Inheriting the fixture gives every case its own fresh database, so no case can be upset by a
// rename that an earlier one wrongly let through.
class PgRefusedRenames : public PgChanges, public testing::WithParamInterface<RefusedRename> {};

TEST_P(PgRefusedRenames, SayWhyAndChangeNothing)
{
    const RefusedRename &c = GetParam();
    auto t = tableOf(*m_db, QString::fromUtf8(c.table));
    ASSERT_TRUE(t);
    Status s = t->setName(QString::fromUtf8(c.newName));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, c.number) << s.error().description.toStdString();
    EXPECT_TRUE(s.error().description.contains(QString::fromUtf8(c.says))) << s.error().description.toStdString();
    // The object in hand must keep its old name after the refusal; the reopening below then checks
    // that the server did too.
    EXPECT_EQ(t->name(), QString::fromUtf8(c.table));
    reopen();
    EXPECT_TRUE(tableOf(*m_db, QString::fromUtf8(c.table)));
}

// Tables and indexes of one schema share a set of names, so an index can block a table's rename.
// The new name must take the form in which the table is listed: bare for customers, qualified for
// sales.invoices. The long name has 64 bytes, and PostgreSQL would cut it to 63 with only a
// notice, so it must be refused beforehand. A name of spaces counts as empty. Labels must be
// unique and fit for a test name, as the lambda uses them unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PgRefusedRenames,
    testing::Values(
        RefusedRename{"TakenByATable", "customers", "orders", ErrorNumber::ObjectExists, "already exists"},
        RefusedRename{"TakenByAnIndex", "customers", "customers_region_name", ErrorNumber::ObjectExists, "already exists"},
        RefusedRename{"ToAnotherSchema", "customers", "sales.customers", ErrorNumber::InvalidProcedureCall,
                      "another schema"},
        RefusedRename{"QualifiedThoughVisible", "customers", "public.clients", ErrorNumber::InvalidProcedureCall,
                      "named 'clients'"},
        RefusedRename{"BareThoughQualified", "sales.invoices", "bills", ErrorNumber::InvalidProcedureCall,
                      "named 'sales.bills'"},
        RefusedRename{"TooLong", "customers", "a_name_of_sixty_four_bytes_is_one_more_than_the_server_keeps_xyz",
                      ErrorNumber::InvalidProcedureCall, "63 bytes"},
        RefusedRename{"ControlCharacter", "customers", "a\tb", ErrorNumber::InvalidProcedureCall, "control characters"},
        RefusedRename{"SystemTable", "pg_class", "classes", ErrorNumber::ReadOnlyProperty, "system tables"},
        RefusedRename{"Empty", "customers", "", ErrorNumber::InvalidProcedureCall, "the new name is empty"},
        RefusedRename{"Blank", "sales.invoices", "  ", ErrorNumber::InvalidProcedureCall, "the new name is empty"}),
    [](const testing::TestParamInfo<RefusedRename> &i) { return std::string(i.param.name); });

TEST_F(PgChanges, ABareNameTheSearchPathWouldNotFindIsRefused)
{
    // With sales first in the path, a public table renamed to a name sales
    // already uses would no longer be found under it.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER DATABASE %1 SET search_path = sales, public")
                                       .arg(databaseOf(m_connection))),
              QString());
    // The changed search path reaches only new sessions, so the engine has to connect again before
    // the rename.
    reopen();
    Status s = tableOf(*m_db, QStringLiteral("customers"))->setName(QStringLiteral("invoices"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::ObjectExists);
    // The name invoices is free in public, so the server itself would have accepted this rename;
    // the count shows that it was not carried out.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'customers'")), QStringLiteral("1"));
}

TEST_F(PgChanges, DeletesNeverCascade)
{
    // Tables and columns that views or keys depend on stay, with the server's word why.
    Status table = (*m_db->tableDefs())->remove(QStringLiteral("customers"));
    ASSERT_FALSE(table.ok());
    EXPECT_TRUE(table.error().description.contains(QStringLiteral("depend"))) << table.error().description.toStdString();
    // PostgreSQL's hint for this error suggests DROP ... CASCADE, and that advice must not reach
    // the user.
    EXPECT_FALSE(table.error().description.contains(QStringLiteral("CASCADE")));
    // The server lists one dependent object per line in the error's detail; the semicolon and
    // space show that those lines were joined with a separator.
    EXPECT_TRUE(table.error().description.contains(QStringLiteral("depends on table customers; ")))
        << "each dependent object told apart: " << table.error().description.toStdString();
    Status column = (*tableOf(*m_db, QStringLiteral("customers"))->fields())->remove(QStringLiteral("name"));
    ASSERT_FALSE(column.ok());
    EXPECT_TRUE(column.error().description.contains(QStringLiteral("view order_totals depends on column name")))
        << column.error().description.toStdString();
    Status key = (*tableOf(*m_db, QStringLiteral("regions"))->indexes())->remove(QStringLiteral("regions_pkey"));
    ASSERT_FALSE(key.ok()) << "a foreign key needs it";
    // Both relations must still be in the catalog: the customers table and the index behind the
    // primary key of regions.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname IN ('customers', 'regions_pkey')")),
              QStringLiteral("2"));
    EXPECT_TRUE(tableOf(*m_db, QStringLiteral("customers"))) << "a refused delete keeps the object listed";

    // What nothing depends on goes.
    ASSERT_TRUE((*m_db->queryDefs())->remove(QStringLiteral("order_totals")).ok());
    ASSERT_TRUE((*m_db->queryDefs())->remove(QStringLiteral("region_counts")).ok());
    ASSERT_TRUE((*m_db->queryDefs())->remove(QStringLiteral("sales.big_invoices")).ok());
    ASSERT_TRUE((*tableOf(*m_db, QStringLiteral("orders"))->fields())->remove(QStringLiteral("ordered_at")).ok());
    // PostgreSQL will not drop an index that a constraint owns, so deleting this one has to drop
    // the primary key constraint, which takes the index with it.
    ASSERT_TRUE((*tableOf(*m_db, QStringLiteral("orders"))->indexes())->remove(QStringLiteral("orders_pkey")).ok());
    ASSERT_TRUE((*tableOf(*m_db, QStringLiteral("customers"))->indexes())->remove(QStringLiteral("customers_email")).ok());
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("stock")).ok());
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("events_2023")).ok());
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("sales.invoices")).ok());
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname IN ('order_totals', 'region_counts', "
                                     "'big_invoices', 'orders_pkey', 'customers_email', 'stock', 'events_2023', 'invoices')")),
              QStringLiteral("0"));
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conrelid = 'orders'::regclass AND contype = 'p'")),
              QStringLiteral("0")) << "the primary key went with its index";
    // The partitioned table began with 3 rows, and the one in events_2023 went with that
    // partition, leaving 2.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM events")), QStringLiteral("2"));

    // A table of a system schema is refused with ReadOnlyProperty, the same number as for renaming
    // pg_class.
    Status system = (*m_db->tableDefs())->remove(QStringLiteral("information_schema.tables"));
    ASSERT_FALSE(system.ok());
    EXPECT_EQ(system.error().number, ErrorNumber::ReadOnlyProperty);
}

TEST_F(PgChanges, APartitionedTableGoesOnlyOnceItsPartitionsHaveGone)
{
    // PostgreSQL drops a partitioned table's partitions along with it even without CASCADE, so the
    // server would not stop this delete; the engine has to refuse it by itself.
    Status s = (*m_db->tableDefs())->remove(QStringLiteral("events"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::NotSupported);
    EXPECT_EQ(s.error().description,
              QStringLiteral("Cannot delete table 'events': it is partitioned, and deleting it would delete its 2 "
                             "partitions (events_2023, events_2024) and every row in them. Detach or delete its "
                             "partitions first."));
    // All 3 rows are still there, 1 in events_2023 and 2 in events_2024.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM events")), QStringLiteral("3"));

    // The two ways out that the message offers are each used once: one partition is deleted, the
    // other detached. After that the parent has no partitions and can be deleted.
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("events_2023")).ok());
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER TABLE events DETACH PARTITION events_2024")), QString());
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("events")).ok());
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM events_2024")), QStringLiteral("2")) << "the detached one stays";
}

TEST_F(PgChanges, OnlyWhatTheRoleMayChangeIsOfferedForEditing)
{
    // The Edit command writes a value back before it opens the dialog: the
    // view's SQL given back as it is must be refused to a role that does not
    // own the view, as its Description is.
    const QString role = QStringLiteral("orv_reader_%1").arg(databaseOf(m_connection));
    // The role may read the tables and views of public but owns none of them, so reading the
    // properties works and only the writing is refused.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("CREATE ROLE %1 LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1")
                                       .arg(role)),
              QString());
    auto engine = openPgEngine(PgServer::instance().connection(databaseOf(m_connection), role));
    ASSERT_TRUE(engine.ok()) << engine.error().description.toStdString();
    auto db = makeDatabase(*engine);
    auto props = *queryOf(*db, QStringLiteral("order_totals"))->properties();
    for (const char *name : {"SQL", "Description"}) {
        auto p = *props->item(QString::fromLatin1(name));
        // The value is read first and written back unchanged, so the refusal must come from the
        // missing permission and not from the content. A write skipped because nothing differs
        // would count as success and fail the test.
        const Variant v = *p->value();
        Status s = p->setValue(v);
        ASSERT_FALSE(s.ok()) << name;
        EXPECT_EQ(s.error().number, ErrorNumber::NoPermission) << name << ": " << s.error().description.toStdString();
    }
    // Its owner may.
    auto own = *(*queryOf(*m_db, QStringLiteral("order_totals"))->properties())->item(QStringLiteral("SQL"));
    EXPECT_TRUE(own->setValue(*own->value()).ok());
}

TEST_F(PgChanges, DescriptionsAreWrittenReadAndRemoved)
{
    // Holds whatever could end a carelessly quoted SQL literal early: single and double quotes, a
    // backslash, a dollar-quote mark, a statement separator and a comment start.
    const QString text = QStringLiteral("It's \"quoted\", \\ and $$ dollars; DROP TABLE orders; --");
    struct Owner {
        const char *what;
        std::shared_ptr<Properties> props;
        const char *check; // the catalog's own reading
    };
    // Each kind of object is paired with the query that reads its comment straight from the
    // catalog. The database's comment is in the shared catalog and needs shobj_description, and a
    // field's is found by table and column number, 4 being total.
    const std::vector<Owner> owners = {
        {"database", *m_db->properties(),
         "SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = current_database()"},
        {"table", *tableOf(*m_db, QStringLiteral("sales.invoices"))->properties(),
         "SELECT obj_description('sales.invoices'::regclass, 'pg_class')"},
        {"foreign table", *tableOf(*m_db, QStringLiteral("stock"))->properties(),
         "SELECT obj_description('stock'::regclass, 'pg_class')"},
        {"view", *queryOf(*m_db, QStringLiteral("order_totals"))->properties(),
         "SELECT obj_description('order_totals'::regclass, 'pg_class')"},
        {"materialized view", *queryOf(*m_db, QStringLiteral("region_counts"))->properties(),
         "SELECT obj_description('region_counts'::regclass, 'pg_class')"},
        {"field", *field(QStringLiteral("orders"), QStringLiteral("total"))->properties(),
         "SELECT col_description('orders'::regclass, 4)"},
        {"index", *index(QStringLiteral("orders"), QStringLiteral("orders_pkey"))->properties(),
         "SELECT obj_description('orders_pkey'::regclass, 'pg_class')"},
    };
    for (const Owner &o : owners) {
        auto d = o.props->item(QStringLiteral("Description"));
        ASSERT_TRUE(d.ok()) << o.what;
        ASSERT_TRUE((*d)->setValue(Variant(text)).ok()) << o.what;
        // Two readings are compared: the property's own, which the user sees, and the catalog's,
        // which shows that the text was stored unaltered.
        EXPECT_EQ((*d)->value()->toText(), text) << o.what;
        EXPECT_EQ(catalog(QString::fromLatin1(o.check)), text) << o.what;
    }
    // The text contains DROP TABLE orders; the 100 rows still being there shows that it was stored
    // and never run.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM orders")), QStringLiteral("100"));
    for (const Owner &o : owners) {
        auto d = *o.props->item(QStringLiteral("Description"));
        // Empty text removes the comment, and the property then reads as Null, not as an empty
        // string.
        ASSERT_TRUE(d->setValue(Variant(QString())).ok()) << o.what;
        EXPECT_TRUE(d->value()->isNull()) << o.what;
    }
}

TEST_F(PgChanges, AViewsSqlIsReplacedKeepingItsOptions)
{
    auto sql = *(*queryOf(*m_db, QStringLiteral("north_customers"))->properties())->item(QStringLiteral("SQL"));
    // The closing semicolon is accepted, though a second statement after one is refused below.
    ASSERT_TRUE(sql->setValue(Variant(QStringLiteral("SELECT * FROM customers WHERE region_id = 1 AND credit_limit > 0;"))).ok());
    // The SQL read back is the server's own rendering of the stored view, which is why the plain 0
    // returns as 0::numeric.
    EXPECT_TRUE(sql->value()->toText().contains(QStringLiteral("credit_limit > 0::numeric"))) << sql->value()->toText().toStdString();
    // CREATE OR REPLACE VIEW drops options that it does not repeat, so the check option has to be
    // passed along with the new SQL or it would be lost.
    EXPECT_EQ(catalog(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = 'north_customers'")),
              QStringLiteral("check_option=local"));
    EXPECT_EQ(catalog(QStringLiteral("SELECT obj_description('order_totals'::regclass, 'pg_class')")),
              QStringLiteral("Orders per customer"));

    // Refused: SQL that does not compile, a second statement, a changed column list; the view stays.
    const QString before = sqlValue(m_connection, QStringLiteral("SELECT pg_get_viewdef('north_customers'::regclass, true)"));
    // The third case compiles but is still refused, because PostgreSQL lets a replaced view add
    // columns at the end and not drop or rename existing ones. The last case is blank SQL.
    for (const QString &bad : {QStringLiteral("SELECT nonsense FROM customers"),
                               QStringLiteral("SELECT * FROM customers; DROP TABLE orders"),
                               QStringLiteral("SELECT 1 AS one"), QStringLiteral("  ")}) {
        Status s = sql->setValue(Variant(bad));
        ASSERT_FALSE(s.ok()) << bad.toStdString();
        EXPECT_FALSE(s.error().description.isEmpty());
        EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT pg_get_viewdef('north_customers'::regclass, true)")), before);
    }
    // The DROP TABLE in the second case must not have run, even though the SQL before it was
    // valid.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM orders")), QStringLiteral("100"));

    // PostgreSQL cannot replace a materialized view's query in place, so its SQL property refuses
    // the write as read-only.
    auto matview = *(*queryOf(*m_db, QStringLiteral("region_counts"))->properties())->item(QStringLiteral("SQL"));
    EXPECT_EQ(matview->setValue(Variant(QStringLiteral("SELECT 1"))).error().number, ErrorNumber::ReadOnlyProperty);
}

TEST_F(PgChanges, ALockHeldElsewhereIsReportedAndChangesNothing)
{
    // This session connects with the application name holder, which the expected message quotes
    // along with its process number.
    OtherSession holder(m_connection);
    // Enough to keep out a rename, a dropped column and a comment alike.
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN; LOCK TABLE orders IN SHARE UPDATE EXCLUSIVE MODE")), QString());
    QElapsedTimer clock;
    clock.start();
    Status s = tableOf(*m_db, QStringLiteral("orders"))->setName(QStringLiteral("orders2"));
    ASSERT_FALSE(s.ok());
    // The engine was opened with a lock timeout of 300 ms; the limit of 5000 leaves room for a
    // slow machine and still catches a wait without end.
    EXPECT_LT(clock.elapsed(), 5000) << "the wait ends with the lock timeout";
    EXPECT_EQ(s.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(s.error().description,
              QStringLiteral("Cannot rename table 'orders' to 'orders2': another session holds a lock on it "
                             "(process %1 of user 'orvale', application 'holder'), so nothing was changed. Try again "
                             "once that session's transaction has ended.")
                  .arg(holder.pid()));
    // The comment and the dropped column run on the same engine after a failed rename, so each
    // also shows that the failure before it left the session able to work.
    Status comment = (*(*tableOf(*m_db, QStringLiteral("orders"))->properties())->item(QStringLiteral("Description")))
                         ->setValue(Variant(QStringLiteral("x")));
    ASSERT_FALSE(comment.ok());
    EXPECT_EQ(comment.error().number, ErrorNumber::DatabaseLocked);
    Status drop = (*tableOf(*m_db, QStringLiteral("orders"))->fields())->remove(QStringLiteral("total"));
    ASSERT_FALSE(drop.ok());
    EXPECT_EQ(drop.error().number, ErrorNumber::DatabaseLocked);
    EXPECT_EQ(tableOf(*m_db, QStringLiteral("orders"))->name(), QStringLiteral("orders"));

    // Ending the transaction releases the lock, so the rename refused above must now succeed on
    // the same engine without reopening.
    ASSERT_EQ(holder.run(QStringLiteral("COMMIT")), QString());
    EXPECT_TRUE(tableOf(*m_db, QStringLiteral("orders"))->setName(QStringLiteral("orders2")).ok())
        << "the engine's session is usable again";
}

TEST_F(PgChanges, AServerThatOnlyReadsRefusesEveryChange)
{
    // This is only a default for new sessions, so the reopening that follows is needed before the
    // engine meets it.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on")
                                       .arg(databaseOf(m_connection))),
              QString());
    reopen();
    const EngineFeatures f = engineOf(*m_db)->features();
    // The features must already say that nothing can be changed, so a caller can withhold those
    // commands before trying one.
    EXPECT_FALSE(f.canRename || f.canDelete || f.canWriteProperties);
    EXPECT_EQ(engineOf(*m_db)->readOnlyReason().value_or(QString()),
              QStringLiteral("the server makes every transaction read-only (default_transaction_read_only is on)"));
    // A change attempted despite the features must still fail. The message joins the server's
    // refusal to the reason that readOnlyReason gives.
    Status refused = tableOf(*m_db, QStringLiteral("orders"))->setName(QStringLiteral("x"));
    EXPECT_EQ(refused.error().description,
              QStringLiteral("Cannot rename table 'orders' to 'x': cannot execute ALTER TABLE in a read-only transaction "
                             "(the server makes every transaction read-only (default_transaction_read_only is on)).")) << "the server's reason, and why";
    EXPECT_EQ(tableOf(*m_db, QStringLiteral("orders"))->setName(QStringLiteral("x")).error().number,
              ErrorNumber::ReadOnlyDatabase);
    // Deleting a table and writing the database's Description must report the same number as the
    // rename, so callers can recognise the state whichever change they tried.
    EXPECT_EQ((*m_db->tableDefs())->remove(QStringLiteral("orders")).error().number, ErrorNumber::ReadOnlyDatabase);
    EXPECT_EQ((*(*m_db->properties())->item(QStringLiteral("Description")))->setValue(Variant(QStringLiteral("x"))).error().number,
              ErrorNumber::ReadOnlyDatabase);
    // The database's own property must agree with the features and report that it cannot be
    // updated.
    EXPECT_EQ(valueOf(*(*m_db->properties()), QStringLiteral("Updatable")), QStringLiteral("False"));
}

} // namespace
} // namespace orv::test
