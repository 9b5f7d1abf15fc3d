// The schema of a PostgreSQL database as the engine shows it: tables of every
// schema with their names, system schemas, partitions, foreign tables, views
// and materialized views, fields with their types, indexes and comments.
#include "pgtesting.h"

#include "daoengine.h"
#include "dbengine.h"

#include <QRegularExpression>

namespace orv::test {
namespace {

// The helpers return null when the table, the field or index, or its properties cannot be had, so
// a test can assert on the pointer before reading values.
class PgSchema : public PgShopTest {
protected:
    std::shared_ptr<Properties> propertiesOf(const QString &table)
    {
        auto t = tableOf(*m_db, table);
        if (!t)
            return nullptr;
        auto props = t->properties();
        return props ? *props : nullptr;
    }
    std::shared_ptr<Properties> fieldProperties(const QString &table, const QString &field)
    {
        auto t = tableOf(*m_db, table);
        if (!t)
            return nullptr;
        auto f = (*t->fields())->item(field);
        if (!f)
            return nullptr;
        auto props = (*f)->properties();
        return props ? *props : nullptr;
    }
    std::shared_ptr<Properties> indexProperties(const QString &table, const QString &index)
    {
        auto t = tableOf(*m_db, table);
        if (!t)
            return nullptr;
        auto i = (*t->indexes())->item(index);
        if (!i)
            return nullptr;
        auto props = (*i)->properties();
        return props ? *props : nullptr;
    }
    // "name=value" for each of the given properties.
    static QString some(Properties &props, const QStringList &names)
    {
        // Joining everything into one string lets a single comparison cover several properties, as
        // in "Kind=View Schema=sales". The expectations show how the odd cases read: a property
        // that holds null gives <null>, one the object does not have gives MISSING.
        QStringList out;
        for (const QString &n : names)
            out.append(n + u'=' + valueOf(props, n));
        return out.join(u' ');
    }
};

// Keeps the order of tableDefs() and leaves out tables with either bit of the mask set. A foreign
// table's 0x20000000 lies outside the mask, so stock stays in the list. Attributes that cannot be
// read count as 0, which keeps the table too.
QStringList userTables(Database &db)
{
    QStringList names;
    for (const auto &t : (*db.tableDefs())->items())
        if (!(t->attributes().valueOr(0) & 0x80000002u))
            names.append(t->name());
    return names;
}

TEST_F(PgSchema, TablesOfEverySchemaAreNamedAsTheSearchPathFindsThem)
{
    // Bare names come first in alphabetical order, then the qualified ones. Only tables outside
    // the search path carry their schema, so both regions tables can be listed without a clash.
    // Partitions and the foreign table stock stand among the rest.
    EXPECT_EQ(userTables(*m_db).join(u','),
              QStringLiteral("customers,events,events_2023,events_2024,kinds,orders,regions,stock,"
                             "sales.invoices,sales.regions"));
    // The materialized view region_counts is listed with the queries, not with the tables.
    EXPECT_EQ(queryNames(*m_db).join(u','),
              QStringLiteral("north_customers,order_totals,region_counts,sales.big_invoices"));

    // With sales first in the search path, its tables go bare and the public
    // table it shadows is the qualified one.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER DATABASE %1 SET search_path = sales, public")
                                       .arg(databaseOf(m_connection))),
              QString());
    // A setting made with ALTER DATABASE applies to sessions started afterwards, so the new search
    // path can only be seen through a database opened now.
    auto again = DBEngine::openDatabase(m_connection);
    ASSERT_TRUE(again.ok());
    const QStringList names = userTables(**again);
    EXPECT_TRUE(names.contains(QStringLiteral("invoices"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("regions")));
    EXPECT_TRUE(names.contains(QStringLiteral("public.regions")));
    // The names alone would not show whether the two regions tables had been swapped. The Schema
    // property proves that the qualified name leads to the public table and the bare one to that
    // of sales.
    EXPECT_EQ(valueOf(*(*tableOf(**again, QStringLiteral("public.regions"))->properties()), QStringLiteral("Schema")),
              QStringLiteral("public"));
    EXPECT_EQ(valueOf(*(*tableOf(**again, QStringLiteral("regions"))->properties()), QStringLiteral("Schema")),
              QStringLiteral("sales"));
}

TEST_F(PgSchema, SystemSchemasAreSystemTables)
{
    QStringList system;
    for (const auto &t : (*m_db->tableDefs())->items())
        if (t->attributes().valueOr(0) & 0x80000002u)
            system.append(t->name());
    // PostgreSQL searches pg_catalog without being told to, so its relations go bare, while
    // information_schema is outside the path and stays as a prefix. Views such as pg_stat_activity
    // count as system tables here, not as queries.
    for (const char *name : {"pg_class", "pg_stat_activity", "information_schema.tables", "information_schema.columns"})
        EXPECT_TRUE(system.contains(QString::fromLatin1(name))) << name;
    // The names of TOAST tables contain an object number that differs between databases, so only
    // the prefix can be checked.
    EXPECT_TRUE(std::any_of(system.begin(), system.end(), [](const QString &n) { return n.startsWith(u"pg_toast."); }));
    EXPECT_FALSE(system.contains(QStringLiteral("customers")));
    // Listed after the user's tables, and their fields read like any other.
    EXPECT_EQ((*m_db->tableDefs())->items().front()->name(), QStringLiteral("customers"));
    auto fields = tableOf(*m_db, QStringLiteral("pg_class"))->fields();
    ASSERT_TRUE(fields.ok());
    EXPECT_TRUE((*fields)->item(QStringLiteral("relname")).ok());
    auto props = propertiesOf(QStringLiteral("information_schema.tables"));
    ASSERT_TRUE(props);
    // Attributes is shown as a signed 32-bit number: 0x80000002 is 2147483650, and less 4294967296
    // that makes -2147483646. Both bits of the mask in userTables() are set.
    EXPECT_EQ(some(*props, {QStringLiteral("Attributes"), QStringLiteral("Kind"), QStringLiteral("Updatable")}),
              QStringLiteral("Attributes=-2147483646 Kind=View Updatable=False"));
}

TEST_F(PgSchema, ForeignTablesAreAttachedThroughTheirWrapper)
{
    auto stock = tableOf(*m_db, QStringLiteral("stock"));
    ASSERT_TRUE(stock);
    // The comparison is exact, so no other attribute may be set; the fallback 0 for a failed read
    // would not match either.
    EXPECT_EQ(stock->attributes().valueOr(0), 0x20000000u);
    // The connect string starts with the wrapper's name, followed by the server and then the
    // options of the foreign table. SourceTableName is expected to join the last two:
    // schema_name=inv and table_name=stock make inv.stock.
    EXPECT_EQ(stock->connect(), QStringLiteral("orv_wrapper;server=warehouse;schema_name=inv;table_name=stock"));
    auto props = *stock->properties();
    EXPECT_EQ(some(*props, {QStringLiteral("Kind"), QStringLiteral("SourceTableName"), QStringLiteral("Connect")}),
              QStringLiteral("Kind=Foreign Table SourceTableName=inv.stock "
                             "Connect=orv_wrapper;server=warehouse;schema_name=inv;table_name=stock"));
    // The fallback is 1 because an ordinary table is expected to have 0; with a fallback of 0 a
    // failed read would pass unnoticed.
    EXPECT_EQ(tableOf(*m_db, QStringLiteral("customers"))->attributes().valueOr(1), 0u);
}

TEST_F(PgSchema, PartitionsAreTablesThatNameTheirParent)
{
    auto parent = propertiesOf(QStringLiteral("events"));
    ASSERT_TRUE(parent);
    // The parent holds no rows itself, so its count takes in the partitions: 2 of the 3 rows are
    // in events_2024, as the check below shows.
    EXPECT_EQ(some(*parent, {QStringLiteral("Kind"), QStringLiteral("PartitionKey"), QStringLiteral("RecordCount")}),
              QStringLiteral("Kind=Partitioned Table PartitionKey=RANGE (happened) RecordCount=3"));
    auto part = propertiesOf(QStringLiteral("events_2024"));
    ASSERT_TRUE(part);
    EXPECT_EQ(some(*part, {QStringLiteral("Kind"), QStringLiteral("PartitionOf"), QStringLiteral("PartitionBound"),
                           QStringLiteral("RecordCount")}),
              QStringLiteral("Kind=Partition PartitionOf=events "
                             "PartitionBound=FOR VALUES FROM ('2024-01-01') TO ('2025-01-01') RecordCount=2"));
    // A partition that is not divided further has no PartitionKey property at all, which is why
    // this reads MISSING and not <null>.
    EXPECT_EQ(valueOf(*part, QStringLiteral("PartitionKey")), QStringLiteral("MISSING"));
}

// Without counting: the planner's estimates as of the last ANALYZE, a
// partitioned table's the sum of its partitions'.
TEST_F(PgSchema, KnownCountsAreThePlannersEstimates)
{
    // The estimates come from what ANALYZE stores, so it has to run before they are asked for.
    // Analyzing the partitioned table covers its partitions too, so events_2024 needs no statement
    // of its own.
    EXPECT_EQ(runSql(m_connection, QStringLiteral("ANALYZE events; ANALYZE customers")), QString());
    const std::shared_ptr<Engine> engine = engineOf(*m_db);
    // Puts an estimate and its mark in one string, such as "2 estimated". A failed call and a
    // table without a known count both give "none", so either fails the comparisons below.
    const auto known = [&](const char *table) {
        auto k = engine->knownRecordCount(QString::fromLatin1(table));
        if (!k || !*k)
            return QStringLiteral("none");
        return QStringLiteral("%1%2").arg((*k)->records).arg((*k)->estimated ? " estimated" : "");
    };
    EXPECT_EQ(known("events_2024"), QStringLiteral("2 estimated"));
    EXPECT_EQ(known("events"), QStringLiteral("3 estimated"));
    // ANALYZE reads a table this small completely, so its estimate must agree with a real count.
    // Comparing the two avoids fixing the number of customers here.
    EXPECT_EQ(QStringLiteral("%1 estimated").arg(*engine->countRecords(QStringLiteral("customers"))), known("customers"));

    // Listed, RecordCount is the estimate (and says so); read, the count.
    auto props = propertiesOf(QStringLiteral("events_2024"));
    ASSERT_TRUE(props);
    // propertyValue() takes a position, not a name, so the place of RecordCount is looked up
    // first.
    int i = 0;
    while (propertyName(*props, i) != u"RecordCount")
        ++i;
    // The same property is read twice. By position it gives the estimate with its mark, and
    // valueOf() then gets the plain count; swapping the two checks could hide that the first one
    // came without counting.
    EXPECT_EQ(propertyValue(*props, i)->toText(), QStringLiteral("2 (estimated)"));
    EXPECT_EQ(valueOf(*props, QStringLiteral("RecordCount")), QStringLiteral("2"));
}

TEST_F(PgSchema, ViewsAndMaterializedViewsAreQueriesWithTheirSql)
{
    // A view outside the search path is looked up by its qualified name, as a table is.
    auto view = queryOf(*m_db, QStringLiteral("sales.big_invoices"));
    ASSERT_TRUE(view);
    auto props = *view->properties();
    // The SQL is the server's own rendering of the stored view, not the text it was created with.
    // It begins with a space and ends with a semicolon, hence "SQL= SELECT" and the "; " before
    // Kind. PostgreSQL can update a simple view of one table like this one, so Updatable is True.
    EXPECT_EQ(some(*props, {QStringLiteral("SQL"), QStringLiteral("Kind"), QStringLiteral("Schema"), QStringLiteral("Updatable")}),
              QStringLiteral("SQL= SELECT invoices.invoice_id,\n    invoices.amount,\n    invoices.note\n"
                             "   FROM sales.invoices\n  WHERE invoices.amount > 15::numeric; "
                             "Kind=View Schema=sales Updatable=True"));
    auto matview = *queryOf(*m_db, QStringLiteral("region_counts"))->properties();
    // A materialized view keeps its own rows and takes no changes from INSERT or UPDATE, so
    // Updatable is False whatever its query looks like. Populated tells whether it has been
    // filled.
    EXPECT_EQ(some(*matview, {QStringLiteral("Kind"), QStringLiteral("Populated"), QStringLiteral("Updatable")}),
              QStringLiteral("Kind=Materialized View Populated=True Updatable=False"));
    EXPECT_TRUE(valueOf(*matview, QStringLiteral("SQL")).contains(QStringLiteral("count(*) AS customers")));
    EXPECT_EQ(valueOf(*(*queryOf(*m_db, QStringLiteral("order_totals"))->properties()), QStringLiteral("Description")),
              QStringLiteral("Orders per customer"));
}

// One row of the parameterized test below. The name becomes the end of the test's name, so it must
// be unique and made of characters GoogleTest accepts there, such as letters and digits.
struct FieldCase {
    const char *name;
    const char *table;
    const char *field;
    const char *expected; // Type DeclaredType Size Required DefaultValue AutoIncrement
};
// GoogleTest finds this function through the namespace of its argument. Failures then show the
// case's name instead of the bytes of the struct.
void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }

// Joining the fixture with the parameter in a class of its own lets these cases use
// fieldProperties() while the plain tests on PgSchema stay without parameters.
class PgFields : public PgSchema, public testing::WithParamInterface<FieldCase> {};

TEST_P(PgFields, ReportTheirTypeAndDefinition)
{
    auto props = fieldProperties(QString::fromLatin1(GetParam().table), QString::fromLatin1(GetParam().field));
    ASSERT_TRUE(props);
    EXPECT_EQ(some(*props, {QStringLiteral("Type"), QStringLiteral("DeclaredType"), QStringLiteral("Size"),
                            QStringLiteral("Required"), QStringLiteral("DefaultValue"), QStringLiteral("AutoIncrement")}),
              QString::fromUtf8(GetParam().expected));
}

// Size is the width in bytes for types of fixed width, 4 for integer and 8 for bigint, and the
// declared length for character types, 80 and 4. It is 0 for numeric, text, bytea and arrays. Type
// alone can be shared: varchar, timestamp with time zone and text[] all give 10, and only
// DeclaredType separates them. An identity column and a serial one both report AutoIncrement=True,
// but only the serial one shows a default, its nextval call.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PgFields,
    testing::Values(
        FieldCase{"Identity", "customers", "customer_id",
                  "Type=4 DeclaredType=integer Size=4 Required=True DefaultValue=<null> AutoIncrement=True"},
        FieldCase{"Serial", "orders", "order_id",
                  "Type=4 DeclaredType=integer Size=4 Required=True "
                  "DefaultValue=nextval('orders_order_id_seq'::regclass) AutoIncrement=True"},
        FieldCase{"Varchar", "customers", "name",
                  "Type=10 DeclaredType=character varying(80) Size=80 Required=True DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Numeric", "customers", "credit_limit",
                  "Type=20 DeclaredType=numeric(12,2) Size=0 Required=True DefaultValue=1000 AutoIncrement=False"},
        FieldCase{"Date", "customers", "created_on",
                  "Type=8 DeclaredType=date Size=4 Required=True DefaultValue='2024-01-01'::date AutoIncrement=False"},
        FieldCase{"Text", "customers", "email",
                  "Type=12 DeclaredType=text Size=0 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Boolean", "kinds", "flag",
                  "Type=1 DeclaredType=boolean Size=1 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Bigint", "kinds", "big",
                  "Type=16 DeclaredType=bigint Size=8 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Bytea", "kinds", "bytes",
                  "Type=11 DeclaredType=bytea Size=0 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Uuid", "kinds", "ident",
                  "Type=15 DeclaredType=uuid Size=16 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"TimestampTz", "kinds", "stamp_tz",
                  "Type=10 DeclaredType=timestamp with time zone Size=8 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Array", "kinds", "tags",
                  "Type=10 DeclaredType=text[] Size=0 Required=False DefaultValue=<null> AutoIncrement=False"},
        FieldCase{"Char", "kinds", "code",
                  "Type=18 DeclaredType=character(4) Size=4 Required=False DefaultValue=<null> AutoIncrement=False"}),
    [](const testing::TestParamInfo<FieldCase> &i) { return std::string(i.param.name); });

TEST_F(PgSchema, FieldsTellIdentityGenerationPositionKeyAndComment)
{
    auto id = fieldProperties(QStringLiteral("customers"), QStringLiteral("customer_id"));
    ASSERT_TRUE(id);
    // OrdinalPosition counts from 0, while PostgreSQL's own column numbers start at 1.
    EXPECT_EQ(some(*id, {QStringLiteral("Identity"), QStringLiteral("PrimaryKey"), QStringLiteral("OrdinalPosition")}),
              QStringLiteral("Identity=BY DEFAULT PrimaryKey=True OrdinalPosition=0"));
    auto email = fieldProperties(QStringLiteral("customers"), QStringLiteral("email"));
    EXPECT_EQ(some(*email, {QStringLiteral("Description"), QStringLiteral("OrdinalPosition"), QStringLiteral("Collation")}),
              QStringLiteral("Description=Where invoices go OrdinalPosition=2 Collation=default"));
    auto generated = fieldProperties(QStringLiteral("orders"), QStringLiteral("line_total"));
    // PostgreSQL stores the expression of a generated column in the same catalog as the defaults.
    // It must come out as Expression and leave DefaultValue null, or the column would look like
    // one with an ordinary default.
    EXPECT_EQ(some(*generated, {QStringLiteral("Generated"), QStringLiteral("Expression"), QStringLiteral("DefaultValue")}),
              QStringLiteral("Generated=STORED Expression=(total * (2)::numeric) DefaultValue=<null>"));

    // A dropped column leaves no gap in the positions.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("ALTER TABLE kinds DROP COLUMN flag")), QString());
    // The column was dropped through another connection, so the definitions are refreshed before
    // the fields are read.
    ASSERT_TRUE(m_db->refreshTableDefs().ok());
    auto t = tableOf(*m_db, QStringLiteral("kinds"));
    QStringList names;
    for (const auto &f : (*t->fields())->items())
        names.append(f->name());
    EXPECT_EQ(names.mid(0, 3).join(u','), QStringLiteral("id,small,big"));
    // PostgreSQL does not renumber columns after a drop, so positions have to be counted over
    // those that remain: id is 0 and small is 1.
    EXPECT_EQ(valueOf(*(*(*(*t->fields())->item(QStringLiteral("small")))->properties()), QStringLiteral("OrdinalPosition")),
              QStringLiteral("1"));
}

TEST_F(PgSchema, IndexesTellColumnsOrderUniquenessMethodAndPredicate)
{
    auto t = tableOf(*m_db, QStringLiteral("customers"));
    QStringList names;
    for (const auto &i : (*t->indexes())->items())
        names.append(i->name());
    // The index of the primary key comes first. The other two are not in alphabetical order, so
    // the comparison also pins the order of the list.
    EXPECT_EQ(names.join(u','), QStringLiteral("customers_pkey,customers_region_name,customers_email"));
    const QStringList shown = {QStringLiteral("Fields"), QStringLiteral("Unique"), QStringLiteral("Primary"),
                               QStringLiteral("Method"), QStringLiteral("Partial"), QStringLiteral("Where")};
    // In Fields a plus sign marks an ascending column and a minus sign a descending one, with
    // semicolons between them: +region_id;-name sorts names backwards within each region.
    EXPECT_EQ(some(*indexProperties(QStringLiteral("customers"), QStringLiteral("customers_pkey")), shown),
              QStringLiteral("Fields=+customer_id Unique=True Primary=True Method=btree Partial=False Where=<null>"));
    EXPECT_EQ(some(*indexProperties(QStringLiteral("customers"), QStringLiteral("customers_region_name")), shown),
              QStringLiteral("Fields=+region_id;-name Unique=False Primary=False Method=btree Partial=False Where=<null>"));
    // An index on an expression shows the expression where a column's name would stand. Partial
    // and Where go together: the predicate is given without the word WHERE, and an index over all
    // rows has <null> there.
    EXPECT_EQ(some(*indexProperties(QStringLiteral("customers"), QStringLiteral("customers_email")), shown),
              QStringLiteral("Fields=+lower(email) Unique=True Primary=False Method=btree Partial=True "
                             "Where=email IS NOT NULL"));
    EXPECT_EQ(valueOf(*indexProperties(QStringLiteral("customers"), QStringLiteral("customers_region_name")),
                       QStringLiteral("Description")),
              QStringLiteral("For the regional lists"));
    // The index that backs the primary key names its constraint, which here has the same name as
    // the index.
    EXPECT_EQ(valueOf(*indexProperties(QStringLiteral("customers"), QStringLiteral("customers_pkey")),
                       QStringLiteral("Constraint")),
              QStringLiteral("customers_pkey"));

    // One index uses a method other than btree, the other carries columns that are not part of its
    // key. INCLUDE columns are only stored along with the entries and have no order, so label and
    // code must appear under Include without signs and stay out of Fields.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("CREATE INDEX kinds_doc ON kinds USING gin (doc); "
                                                  "CREATE INDEX kinds_cover ON kinds (day) INCLUDE (label, code)")),
              QString());
    ASSERT_TRUE(m_db->refreshTableDefs().ok());
    EXPECT_EQ(valueOf(*indexProperties(QStringLiteral("kinds"), QStringLiteral("kinds_doc")), QStringLiteral("Method")),
              QStringLiteral("gin"));
    auto cover = indexProperties(QStringLiteral("kinds"), QStringLiteral("kinds_cover"));
    EXPECT_EQ(some(*cover, {QStringLiteral("Fields"), QStringLiteral("Include")}),
              QStringLiteral("Fields=+day Include=label;code"));
}

TEST_F(PgSchema, TheDatabaseTellsItsServerAndNeverAPassword)
{
    auto props = *m_db->properties();
    // Name is the same string the tests pass to openDatabase().
    EXPECT_EQ(valueOf(*props, QStringLiteral("Name")), m_connection);
    EXPECT_EQ(some(*props, {QStringLiteral("Database"), QStringLiteral("Encoding"), QStringLiteral("User"),
                            QStringLiteral("Updatable"), QStringLiteral("SSL")}),
              QStringLiteral("Database=%1 Encoding=UTF8 User=orvale Updatable=True SSL=False").arg(databaseOf(m_connection)));
    // The expected version is asked from the server itself, so the test does not depend on one
    // release.
    EXPECT_TRUE(valueOf(*props, QStringLiteral("Version")).startsWith(sqlValue(m_connection, QStringLiteral("SHOW server_version"))));
    bool ok = false;
    // Size is a text for people, so everything but its digits is removed before it is read as a
    // number; a text such as "7,500 kB" would give 7500. Its value varies between servers, and
    // only being above zero is checked.
    EXPECT_GT(valueOf(*props, QStringLiteral("Size")).remove(QRegularExpression(QStringLiteral("\\D"))).toLongLong(&ok), 0);
    EXPECT_EQ(valueOf(*props, QStringLiteral("Description")), QStringLiteral("<null>"));
}

TEST_F(PgSchema, ObjectsDroppedElsewhereAreToldGone)
{
    Engine &engine = *engineOf(*m_db);
    // Each kind of path is covered once. A field or an index is found through its table, so the
    // table's name comes first in its path.
    const std::vector<ObjectPath> paths = {
        ObjectPath::tableDef(QStringLiteral("sales.invoices")), ObjectPath::queryDef(QStringLiteral("order_totals")),
        ObjectPath::field(QStringLiteral("kinds"), QStringLiteral("label")),
        ObjectPath::index(QStringLiteral("customers"), QStringLiteral("customers_email"))};
    // Checking that everything exists at first gives the later answers their meaning: a misspelt
    // name would otherwise pass as dropped.
    for (const ObjectPath &p : paths)
        EXPECT_EQ(engine.exists(p).valueOr(false), true) << p.name.toStdString();
    // CASCADE is needed because the view sales.big_invoices reads from sales.invoices. No refresh
    // follows, so exists() has to find out from the server and not from definitions read earlier.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("DROP VIEW order_totals; DROP TABLE sales.invoices CASCADE; "
                                                  "ALTER TABLE kinds DROP COLUMN label; DROP INDEX customers_email")),
              QString());
    for (const ObjectPath &p : paths) {
        // An object that is gone is an ordinary answer, a success holding false. The two checks
        // keep it apart from a call that failed.
        auto there = engine.exists(p);
        ASSERT_TRUE(there.ok()) << there.error().description.toStdString();
        EXPECT_FALSE(*there) << p.name.toStdString();
    }
    // A field whose whole table is missing counts as gone as well, not as an error; with true as
    // the fallback a failed call would not pass.
    EXPECT_FALSE(engine.exists(ObjectPath::field(QStringLiteral("no_such_table"), QStringLiteral("x"))).valueOr(true));
    EXPECT_TRUE(engine.exists(ObjectPath::tableDef(QStringLiteral("customers"))).valueOr(false));
}

TEST_F(PgSchema, TableProperties)
{
    auto props = propertiesOf(QStringLiteral("sales.invoices"));
    ASSERT_TRUE(props);
    // Name keeps the schema prefix for a table outside the search path, although Schema gives it
    // separately. RecordCount is read through valueOf() and so is the plain number, without the
    // mark of an estimate.
    EXPECT_EQ(some(*props, {QStringLiteral("Name"), QStringLiteral("Schema"), QStringLiteral("Owner"),
                            QStringLiteral("Kind"), QStringLiteral("RecordCount"), QStringLiteral("Persistence"),
                            QStringLiteral("Attributes"), QStringLiteral("Updatable")}),
              QStringLiteral("Name=sales.invoices Schema=sales Owner=orvale Kind=Table RecordCount=2 "
                             "Persistence=Permanent Attributes=0 Updatable=True"));
    EXPECT_EQ(valueOf(*propertiesOf(QStringLiteral("customers")), QStringLiteral("Description")),
              QStringLiteral("People who buy"));
}

} // namespace
} // namespace orv::test

namespace orv::test {
namespace {

// A role that may not read parts of the catalog stands in for the engines
// that speak PostgreSQL's protocol without all of it: what is missing leaves
// only its own part of the tree out.
TEST_F(PgSchema, WhatTheCatalogLacksLeavesOnlyItsOwnPartOut)
{
    // Roles belong to the whole server and not to one database, so the database's name is made
    // part of the role's to keep tests with other databases from clashing with it.
    const QString role = QStringLiteral("orv_partial_%1").arg(databaseOf(m_connection));
    // These catalogs exist once per database, so the revoked rights are missing in this test's
    // database only. Column rights cannot narrow a right on the whole table, so SELECT on
    // pg_attribute is revoked first and then granted for the basic columns; attidentity is among
    // those left out.
    const QString setup = QStringLiteral(
        "CREATE ROLE %1 LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1; "
        "REVOKE SELECT ON pg_catalog.pg_foreign_table, pg_catalog.pg_foreign_server, "
        "pg_catalog.pg_foreign_data_wrapper, pg_catalog.pg_inherits FROM PUBLIC; "
        "REVOKE EXECUTE ON FUNCTION pg_catalog.pg_get_partkeydef(oid), pg_catalog.pg_get_viewdef(oid, boolean) FROM PUBLIC; "
        "REVOKE SELECT ON pg_catalog.pg_attribute FROM PUBLIC; "
        "GRANT SELECT (attrelid, attname, atttypid, attnum, atttypmod, attnotnull, attisdropped, attcollation) "
        "ON pg_catalog.pg_attribute TO PUBLIC")
                              .arg(role);
    ASSERT_EQ(runSql(m_connection, setup), QString());
    // The rights of the role only matter in a session of its own, so a second database is opened
    // as that role.
    auto db = DBEngine::openDatabase(PgServer::instance().connection(databaseOf(m_connection), role));
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();

    const QStringList tables = userTables(**db);
    // sales.invoices is expected although the role got rights on the tables of public only:
    // listing a table takes the catalog, not the right to read its rows.
    for (const char *t : {"customers", "events", "events_2023", "stock", "sales.invoices"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(t))) << t << ": " << tables.join(u',').toStdString();
    EXPECT_EQ(tableOf(**db, QStringLiteral("stock"))->connect(), QString()) << "its wrapper cannot be told";

    auto partition = *tableOf(**db, QStringLiteral("events_2023"))->properties();
    // Without pg_inherits nothing tells that events_2023 belongs to events, so it is shown as an
    // ordinary table. The parent below keeps its Kind, since pg_class itself records that a table
    // is partitioned; only the key, which needs pg_get_partkeydef, is left out.
    EXPECT_EQ(valueOf(*partition, QStringLiteral("PartitionOf")), QStringLiteral("MISSING"));
    EXPECT_EQ(valueOf(*partition, QStringLiteral("Kind")), QStringLiteral("Table"));
    auto parent = *tableOf(**db, QStringLiteral("events"))->properties();
    EXPECT_EQ(valueOf(*parent, QStringLiteral("PartitionKey")), QStringLiteral("MISSING"));
    EXPECT_EQ(valueOf(*parent, QStringLiteral("Kind")), QStringLiteral("Partitioned Table"));

    auto field = (*(*tableOf(**db, QStringLiteral("customers"))->fields())->item(QStringLiteral("customer_id")))->properties();
    ASSERT_TRUE(field.ok()) << field.error().description.toStdString();
    // The type comes from columns the role may read, while Identity depends on attidentity, which
    // it may not, so that property is absent and the rest remain.
    EXPECT_EQ(valueOf(**field, QStringLiteral("Type")), QStringLiteral("4"));
    EXPECT_EQ(valueOf(**field, QStringLiteral("Identity")), QStringLiteral("MISSING"));

    // A function the role may not call: that one value cannot be read, and says why.
    auto sql = (*(*queryOf(**db, QStringLiteral("order_totals"))->properties())->item(QStringLiteral("SQL")))->value();
    ASSERT_FALSE(sql.ok());
    EXPECT_TRUE(sql.error().description.contains(QStringLiteral("pg_get_viewdef"))) << sql.error().description.toStdString();
    EXPECT_TRUE(queryOf(**db, QStringLiteral("order_totals"))) << "the views are still listed";
    // Rows can still be read, with the SELECT right granted on public, although much of the
    // catalog is closed to the role.
    EXPECT_EQ(rowsText(**(*db)->openRecordset(QStringLiteral("regions"))).size(), 3);
}

} // namespace
} // namespace orv::test
