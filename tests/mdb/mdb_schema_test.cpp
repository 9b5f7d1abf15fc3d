// The schema of Access files as the data-access objects show it: tables
// (never forms or reports), links, fields, indexes and properties, and the
// refusal of every write.
#include "mdbtesting.h"

#include "daoengine.h"
#include "dbengine.h"
#include "testenv.h"

#include <QDir>

namespace orv::test {
namespace {

// Two separate bits, 0x80000000 and 0x2. Code that masks with this must test for nonzero, since a
// table with either bit counts as a system table.
constexpr quint32 kSystem = 0x80000002;

// Names in the order of the collection, without sorting, so the tests that use this also check the
// order. A table whose attributes can't be read counts as 0 and is therefore listed rather than
// hidden.
QStringList userTables(Database &db)
{
    QStringList names;
    for (const auto &t : (*db.tableDefs())->items())
        if (!(t->attributes().valueOr(0) & kSystem))
            names << t->name();
    return names;
}

// What the tree's attach-type node shows: the connect string up to its first
// ";", "Microsoft Access" when that is empty.
QString sourceType(const QString &connect)
{
    // `;DATABASE=x.mdb` has its semicolon at 0, so the head is empty and the result is "Microsoft
    // Access Table". `ODBC;DSN=Sales` gives "ODBC Table", and a string without a semicolon is used
    // whole.
    const int semi = int(connect.indexOf(u';'));
    const QString head = semi < 0 ? connect : connect.left(semi);
    return (head.isEmpty() ? QStringLiteral("Microsoft Access") : head) + QStringLiteral(" Table");
}

// The requirement sits in `SetUp`, so it is applied to each `TEST_F` of this class before the body
// opens a file.
class AccessSchema : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(AccessSchema, NwindListsItsTablesNotItsFormsOrReports)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(userTables(*db), (QStringList{QStringLiteral("Order Details"), QStringLiteral("Orders"),
                                            QStringLiteral("Products"), QStringLiteral("Shippers"),
                                            QStringLiteral("Categories"), QStringLiteral("Customers"),
                                            QStringLiteral("Employees"), QStringLiteral("Suppliers"),
                                            QStringLiteral("Umsätze")}));
    // A form and a report share the names Orders and Customers with tables.
    QStringList all;
    for (const auto &t : (*db->tableDefs())->items())
        all << t->name();
    // Counting in the full list, system tables included, shows a form or report taken for a table
    // as a second entry with the same name.
    EXPECT_EQ(all.count(QStringLiteral("Orders")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Customers")), 1);
    for (const QString &name : all) {
        const quint32 attributes = tableOf(*db, name)->attributes().valueOr(0);
        // The equality works both ways: an `MSys` table without a system bit fails, and so does a
        // user table that has one.
        EXPECT_EQ(name.startsWith(QStringLiteral("MSys")), (attributes & kSystem) != 0) << name.toStdString();
    }
    // Of the two bits in the mask only the high one may be set here; the nonzero test above would
    // accept either.
    EXPECT_EQ((*tableOf(*db, QStringLiteral("MSysObjects"))->attributes()) & kSystem, 0x80000000u);

    auto queries = *db->queryDefs();
    EXPECT_EQ(queries->count(), 22);
    // Checking the first name as well as the count fixes where the list starts, which a count
    // alone would leave open.
    EXPECT_EQ(queries->items().front()->name(), QStringLiteral("Alphabetical List of Products"));
    EXPECT_TRUE(queries->item(QStringLiteral("Ten Most Expensive Products")).ok());
}

TEST_F(AccessSchema, DatabasePropertiesGiveVersionAndStoredOnes)
{
    struct Case {
        const char *file, *version;
    };
    // One file for each of four format versions, from 3.0 to 14.0. The file name is streamed into
    // the checks that could differ between them, as the loop has no other trace.
    for (const Case c : {Case{"nwind.mdb", "3.0"}, Case{"schema_v2000.mdb", "4.0"},
                         Case{"linkerTestV2007.accdb", "12.0"}, Case{"queryTestV2010.accdb", "14.0"}}) {
        auto db = openFixture(QString::fromLatin1(c.file));
        ASSERT_TRUE(db);
        auto props = *db->properties();
        EXPECT_EQ(property(*props, QStringLiteral("Version")), QStringLiteral("Version=") + QLatin1String(c.version)) << c.file;
        // The database's name is the full path it was opened with, not the bare file name.
        EXPECT_EQ(property(*props, QStringLiteral("Name")), QStringLiteral("Name=") + accessFixture(QString::fromLatin1(c.file)));
        EXPECT_EQ(property(*props, QStringLiteral("Updatable")), QStringLiteral("Updatable=False"));
        EXPECT_EQ(property(*props, QStringLiteral("CollatingOrder")), QStringLiteral("CollatingOrder=1033")) << c.file;
    }
    // The handle from `openFixture` is a temporary that ends with this statement, while the
    // property collection is still read on the lines below.
    auto nwind = *openFixture(QStringLiteral("nwind.mdb"))->properties();
    EXPECT_EQ(property(*nwind, QStringLiteral("Title")), QStringLiteral("Title=Northwind Traders"));
    EXPECT_EQ(property(*nwind, QStringLiteral("Company")), QStringLiteral("Company=Northwind Traders"));
    EXPECT_EQ(property(*nwind, QStringLiteral("AccessVersion")), QStringLiteral("AccessVersion=07.53"));
    EXPECT_EQ(property(*nwind, QStringLiteral("StartUpShowDBWindow")), QStringLiteral("StartUpShowDBWindow=True"));
    // The text `True` would look the same for a property stored as text, so the type is checked on
    // its own.
    EXPECT_EQ(propertyType(*nwind, QStringLiteral("StartUpShowDBWindow")), DaoType::Boolean);
    auto schema = *openFixture(QStringLiteral("schema_v2000.mdb"))->properties();
    EXPECT_EQ(property(*schema, QStringLiteral("Title")), QStringLiteral("Title=Orvale fixture"));
    EXPECT_EQ(property(*schema, QStringLiteral("FixtureVersion")), QStringLiteral("FixtureVersion=3"));
    // As with the Boolean above, `3` reads alike for several types; only this line tells a Long
    // from an Integer or a text.
    EXPECT_EQ(propertyType(*schema, QStringLiteral("FixtureVersion")), DaoType::Long);
    EXPECT_EQ(property(*schema, QStringLiteral("Build")), QStringLiteral("Build=6620"));
}

TEST_F(AccessSchema, TablePropertiesOfNwind)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto customers = *tableOf(*db, QStringLiteral("Customers"))->properties();
    EXPECT_EQ(property(*customers, QStringLiteral("Description")),
              QStringLiteral("Description=Customers' names, addresses, and phone numbers."));
    EXPECT_EQ(property(*customers, QStringLiteral("RecordCount")), QStringLiteral("RecordCount=91"));
    EXPECT_EQ(property(*customers, QStringLiteral("Attributes")), QStringLiteral("Attributes=0"));
    // An empty value still has to be present: a property that isn't there would read as MISSING,
    // not as `Connect=`.
    EXPECT_EQ(property(*customers, QStringLiteral("Connect")), QStringLiteral("Connect="));
    EXPECT_EQ(property(*customers, QStringLiteral("Updatable")), QStringLiteral("Updatable=False"));
    EXPECT_EQ(propertyType(*customers, QStringLiteral("DateCreated")), DaoType::Date);
    // The position matters too: `Name` has to lead the list of a table's properties.
    EXPECT_EQ(customers->items().front()->name(), QStringLiteral("Name"));

    auto details = *tableOf(*db, QStringLiteral("Order Details"))->properties();
    EXPECT_EQ(property(*details, QStringLiteral("RecordCount")), QStringLiteral("RecordCount=2155"));
    // The lookup goes by a name with a letter outside ASCII, and reading the fields afterwards
    // shows that the table found is usable, not just listed.
    auto umsatze = tableOf(*db, QStringLiteral("Umsätze"));
    ASSERT_TRUE(umsatze);
    EXPECT_TRUE(umsatze->fields().ok());
}

// The row count a table's definition keeps is Jet's, written back lazily: in
// calcFieldTestV2010.accdb, Table1 keeps 3 and holds 4 rows (as mdb-export
// reads it too). It is shown as an estimate; the count asked for counts.
TEST_F(AccessSchema, TheStoredRowCountIsAnEstimateAndTheCountCounts)
{
    // The first case is where the two numbers differ, 3 stored and 4 counted, so an engine that
    // returned the stored number for both would fail. In the second they agree at 91.
    const struct {
        const char *file;
        const char *table;
        qint64 stored;
        qint64 rows;
    } cases[] = {
        {"calcFieldTestV2010.accdb", "Table1", 3, 4},
        {"nwind.mdb", "Customers", 91, 91},
    };
    for (const auto &c : cases) {
        auto db = openFixture(QString::fromLatin1(c.file));
        ASSERT_TRUE(db) << c.file;
        const std::shared_ptr<Engine> engine = engineOf(*db);
        const QString table = QString::fromLatin1(c.table);
        auto known = engine->knownRecordCount(table);
        // Two things are needed before the value is read: the call must succeed, and it must
        // actually have a count to give.
        ASSERT_TRUE(known.ok() && *known) << c.file;
        EXPECT_EQ((*known)->records, c.stored) << c.file;
        // Expected for nwind.mdb too, where the number happens to be right: a stored count is an
        // estimate whether or not it matches the rows.
        EXPECT_TRUE((*known)->estimated) << c.file;
        // The lookup for all tables at once must agree with the one for a single table.
        EXPECT_EQ(engine->knownRecordCounts().value().value(table).records, c.stored) << c.file;
        auto counted = engine->countRecords(table);
        ASSERT_TRUE(counted.ok()) << c.file;
        EXPECT_EQ(*counted, c.rows) << c.file;
    }
}

TEST_F(AccessSchema, FieldPropertiesOfNwind)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto fields = *tableOf(*db, QStringLiteral("Customers"))->fields();
    EXPECT_EQ(fields->count(), 11);
    auto id = *(*fields->item(QStringLiteral("CustomerID")))->properties();
    EXPECT_EQ(property(*id, QStringLiteral("Type")), QStringLiteral("Type=10"));
    EXPECT_EQ(property(*id, QStringLiteral("Size")), QStringLiteral("Size=5")) << "Jet 3 text sizes are characters";
    EXPECT_EQ(property(*id, QStringLiteral("Caption")), QStringLiteral("Caption=Customer ID"));
    // The mask itself starts with `>`, and the text after the equals sign must be the stored value
    // unchanged.
    EXPECT_EQ(property(*id, QStringLiteral("InputMask")), QStringLiteral("InputMask=>LLLLL"));
    EXPECT_EQ(property(*id, QStringLiteral("Required")), QStringLiteral("Required=False"));
    EXPECT_EQ(property(*id, QStringLiteral("OrdinalPosition")), QStringLiteral("OrdinalPosition=0"));
    EXPECT_EQ(property(*id, QStringLiteral("Description")),
              QStringLiteral("Description=Unique five-character code based on customer name."));
    EXPECT_EQ(propertyType(*id, QStringLiteral("ColumnWidth")), DaoType::Integer);
    auto name = *(*fields->item(QStringLiteral("CompanyName")))->properties();
    // The counterpart to CustomerID above, which is not required; with both values seen, a
    // constant answer can't pass.
    EXPECT_EQ(property(*name, QStringLiteral("Required")), QStringLiteral("Required=True"));
    EXPECT_EQ(property(*name, QStringLiteral("Size")), QStringLiteral("Size=40"));
    // `Value` is listed first even though this field comes from a table's definition and has no
    // record behind it. Reading it gives the error for no current record, and that error is shown
    // in place of a value.
    EXPECT_EQ(name->items().front()->name(), QStringLiteral("Value"));
    EXPECT_EQ(property(*name, QStringLiteral("Value")), QStringLiteral("ERROR %1").arg(ErrorNumber::NoCurrentRecord));
}

// The 14 column types of schema_v2000.mdb's Customers, as DAO describes them.
struct FieldCase {
    // The name serves both as the key for the lookup and as the name of the generated test, so it
    // must be unique in the list and usable in a test name.
    const char *name;
    int type, size;
    // Empty means an empty string, never a null pointer, because the test reads the first
    // character to decide.
    const char *extra; // one more property, "Name=Value", or empty
};

class AccessFieldTypes : public testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(AccessFieldTypes, TypeSizeAndStoredProperty)
{
    const FieldCase &c = GetParam();
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto field = (*tableOf(*db, QStringLiteral("Customers"))->fields())->item(QString::fromLatin1(c.name));
    ASSERT_TRUE(field.ok());
    auto props = *(*field)->properties();
    EXPECT_EQ(property(*props, QStringLiteral("Type")), QStringLiteral("Type=%1").arg(c.type));
    EXPECT_EQ(property(*props, QStringLiteral("Size")), QStringLiteral("Size=%1").arg(c.size));
    EXPECT_EQ(property(*props, QStringLiteral("Name")), QStringLiteral("Name=") + QLatin1String(c.name));
    // `MISSING` is the wanted result: the property must be absent, which says that the engine
    // knows the column's type.
    EXPECT_EQ(property(*props, QStringLiteral("UnsupportedType")), QStringLiteral("MISSING"));
    if (*c.extra) {
        const QString extra = QString::fromUtf8(c.extra);
        // Only the part before the first `=` is the property's name. `ValidationRule=>=0` looks up
        // `ValidationRule` and compares the whole text, so an equals sign in the value does no
        // harm.
        EXPECT_EQ(property(*props, extra.section(u'=', 0, 0)), extra);
    }
}

// Sizes are in bytes for the fixed types, such as 4 for Long and 16 for Guid, while Memo and
// LongBinary give 0. The last argument names each test after its field, so a failure shows which
// type it was.
INSTANTIATE_TEST_SUITE_P(
    SchemaV2000Customers, AccessFieldTypes,
    testing::Values(FieldCase{"CustomerID", DaoType::Long, 4, "Attributes=17"},
                    FieldCase{"Name", DaoType::Text, 40, "Required=True"},
                    FieldCase{"Country", DaoType::Text, 20, "DefaultValue=\"Germany\""},
                    FieldCase{"Credit", DaoType::Currency, 8, "ValidationRule=>=0"},
                    FieldCase{"Since", DaoType::Date, 8, "Format=Short Date"},
                    FieldCase{"Active", DaoType::Boolean, 1, "Attributes=1"},
                    FieldCase{"Notes", DaoType::Memo, 0, "Attributes=2"},
                    FieldCase{"Photo", DaoType::LongBinary, 0, ""},
                    FieldCase{"RowGuid", DaoType::Guid, 16, ""},
                    FieldCase{"Score", DaoType::Decimal, 16, "Precision=10"},
                    FieldCase{"Ratio", DaoType::Single, 4, ""},
                    FieldCase{"Tiny", DaoType::Byte, 1, ""},
                    FieldCase{"Small", DaoType::Integer, 2, ""},
                    FieldCase{"Raw", DaoType::Binary, 8, ""}),
    [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

TEST_F(AccessSchema, TablePropertiesOfSchemaV2000)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto customers = *tableOf(*db, QStringLiteral("Customers"))->properties();
    EXPECT_EQ(property(*customers, QStringLiteral("Description")), QStringLiteral("Description=Customer master data"));
    // A short description, but its stored type is Memo, so the type can't be derived from the
    // length of the text.
    EXPECT_EQ(propertyType(*customers, QStringLiteral("Description")), DaoType::Memo);
    EXPECT_EQ(property(*customers, QStringLiteral("RecordCount")), QStringLiteral("RecordCount=3"));
    // The same field as in the type cases above, here for the properties that don't fit the single
    // `extra` of a case.
    auto name = *(*(*tableOf(*db, QStringLiteral("Customers"))->fields())->item(QStringLiteral("Name")))->properties();
    EXPECT_EQ(property(*name, QStringLiteral("Caption")), QStringLiteral("Caption=Company"));
    EXPECT_EQ(property(*name, QStringLiteral("AllowZeroLength")), QStringLiteral("AllowZeroLength=False"));
    auto credit = *(*(*tableOf(*db, QStringLiteral("Customers"))->fields())->item(QStringLiteral("Credit")))->properties();
    EXPECT_EQ(property(*credit, QStringLiteral("ValidationText")), QStringLiteral("ValidationText=Credit must not be negative"));
}

// One index as "Primary Unique IgnoreNulls Required Foreign Fields".
QString indexText(Index &x)
{
    // A failure becomes text as well, so the comparison in the test shows the error number beside
    // the index's name.
    auto props = x.properties();
    if (!props)
        return QStringLiteral("ERROR %1").arg(props.error().number);
    QStringList flags;
    // The flags come out in the order of this list, whatever order the properties have, and a
    // missing property counts as not set. The expected strings must use the same order.
    for (const char *p : {"Primary", "Unique", "IgnoreNulls", "Required", "Foreign"})
        if (property(**props, QString::fromLatin1(p)).endsWith(QStringLiteral("=True")))
            flags << QString::fromLatin1(p);
    // `Fields=+data1;+data2` is cut after its first equals sign, giving `Unique +data1;+data2` for
    // a unique index. An index with no flags keeps the leading space, as in ` +data`.
    return flags.join(u' ') + u' ' + property(**props, QStringLiteral("Fields")).section(u'=', 1);
}

QStringList indexesText(Database &db, const QString &table)
{
    QStringList out;
    auto indexes = tableOf(db, table)->indexes();
    // A failure is recorded but doesn't stop the test, so the list is only walked when there is
    // one; otherwise the result is empty and the caller's comparison fails too.
    EXPECT_TRUE(indexes.ok());
    if (indexes)
        for (const auto &x : (*indexes)->items())
            out << x->name() + QStringLiteral(": ") + indexText(*x);
    return out;
}

// The expected lines have the form of `indexesText`, name first, and are compared in the order in
// which the table lists its indexes.
struct IndexCase {
    const char *table;
    std::vector<const char *> indexes;
};

class AccessIndexes : public testing::TestWithParam<IndexCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// libmdb reads these with the wrong keys and flags (it maps logical indexes to
// the b-trees by the wrong number); the engine reads the definition itself.
TEST_P(AccessIndexes, KeysAndFlagsAsDefined)
{
    auto db = openFixture(QStringLiteral("testIndexPropertiesV2003.mdb"));
    ASSERT_TRUE(db);
    QStringList expected;
    for (const char *x : GetParam().indexes)
        expected << QString::fromLatin1(x);
    EXPECT_EQ(indexesText(*db, QString::fromLatin1(GetParam().table)), expected);
}

// The cases cover one-column and two-column keys for both IgnoreNulls and Unique. Each table also
// has a primary key, so flags that landed on the wrong index would show up.
INSTANTIATE_TEST_SUITE_P(
    TestIndexPropertiesV2003, AccessIndexes,
    testing::Values(
        IndexCase{"TableIgnoreNulls1", {"DataIndex: IgnoreNulls +data", "PrimaryKey: Primary Unique Required +row"}},
        IndexCase{"TableIgnoreNulls1_temp", {"DataIndex: IgnoreNulls +data", "PrimaryKey: Primary Unique Required +row"}},
        IndexCase{"TableIgnoreNulls2", {"DataIndex: IgnoreNulls +data1;+data2", "PrimaryKey: Primary Unique Required +row"}},
        IndexCase{"TableIgnoreNulls2_temp", {"DataIndex: IgnoreNulls +data1;+data2", "PrimaryKey: Primary Unique Required +row"}},
        IndexCase{"TableUnique1_temp", {"DataIndex: Unique +data", "PrimaryKey: Primary Unique Required +row"}},
        IndexCase{"TableUnique2_temp", {"DataIndex: Unique +data1;+data2", "PrimaryKey: Primary Unique Required +row"}}),
    [](const testing::TestParamInfo<IndexCase> &info) { return std::string(info.param.table); });

TEST_F(AccessSchema, IndexesWithDescendingKeysAndRelationships)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    // The referenced side of the relationship (".rB") is no index of its own.
    EXPECT_EQ(indexesText(*db, QStringLiteral("Customers")),
              (QStringList{QStringLiteral("PrimaryKey: Primary Unique Required +CustomerID"),
                           QStringLiteral("UniqueName: Unique +Name"),
                           QStringLiteral("CountrySinceDesc: IgnoreNulls +Country;-Since")}));
    // The foreign key is an index on the referring side, Orders, under the relationship's name and
    // with the Foreign flag.
    EXPECT_EQ(indexesText(*db, QStringLiteral("Orders")),
              (QStringList{QStringLiteral("PrimaryKey: Primary Unique Required +OrderID"),
                           QStringLiteral("CustomersOrders: Foreign +CustomerID")}));
    auto nwind = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(nwind);
    const QStringList details = indexesText(*nwind, QStringLiteral("Order Details"));
    // Only the two-column primary key matters here, so the rest of the list is left open and
    // printed if the key isn't found.
    EXPECT_TRUE(details.contains(QStringLiteral("PrimaryKey: Primary Unique Required +OrderID;+ProductID")))
        << details.join(u'\n').toStdString();
}

TEST_F(AccessSchema, LinkedTablesCarryTheirKindAndConnect)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    struct Case {
        const char *table;
        // The complete expected value of the attributes, not a mask: the check compares for
        // equality, so an extra bit fails.
        quint32 bit;
        const char *connect, *shown;
    };
    // The first two have an empty part before the semicolon and are shown as Microsoft Access; the
    // third starts with `ODBC`. The absolute path must come back with its backslashes and drive
    // letter as stored.
    for (const Case c : {Case{"RemoteLinked", 0x40000000, ";DATABASE=linkee_v2000.mdb", "Microsoft Access Table"},
                         Case{"RemoteLinkedAbs", 0x40000000, ";DATABASE=C:\\data\\linkee_v2000.mdb", "Microsoft Access Table"},
                         Case{"OdbcLinked", 0x20000000, "ODBC;DSN=Sales;UID=u;DATABASE=sales", "ODBC Table"}}) {
        auto t = tableOf(*db, QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        EXPECT_EQ(t->attributes().valueOr(0), c.bit) << c.table;
        EXPECT_EQ(t->connect(), QString::fromLatin1(c.connect));
        EXPECT_EQ(sourceType(t->connect()), QString::fromLatin1(c.shown));
        auto props = *t->properties();
        // The table's name in the source is not the link's own: both Access links point to
        // `Remote`, the ODBC link to `dbo.Invoices`.
        EXPECT_EQ(property(*props, QStringLiteral("SourceTableName")),
                  QStringLiteral("SourceTableName=") + (c.bit == 0x20000000 ? QStringLiteral("dbo.Invoices") : QStringLiteral("Remote")));
        EXPECT_EQ(property(*props, QStringLiteral("Connect")), QStringLiteral("Connect=") + QLatin1String(c.connect));
    }
    // An ODBC link stored without its "ODBC;" prefix gets it.
    auto odbc = openFixture(QStringLiteral("odbcLinkerTestV2007.accdb"));
    ASSERT_TRUE(odbc);
    auto ordrar = tableOf(*odbc, QStringLiteral("Ordrar"));
    ASSERT_TRUE(ordrar);
    EXPECT_TRUE(ordrar->connect().startsWith(QStringLiteral("ODBC;DSN=Magnapinna;"))) << ordrar->connect().toStdString();
    EXPECT_EQ(sourceType(ordrar->connect()), QStringLiteral("ODBC Table"));
    EXPECT_EQ(ordrar->attributes().valueOr(0), 0x20000000u);
    // Links count as user tables, since their bits don't overlap the system mask: 0x20000000 &
    // 0x80000002 is 0.
    EXPECT_EQ(userTables(*odbc), (QStringList{QStringLiteral("Lokal"), QStringLiteral("Ordrar")}));
}

TEST_F(AccessSchema, FieldsOfAnAccessLinkComeFromTheLinkedFile)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    // One link stores a bare file name and the other a path under C:\data, yet both must lead to
    // the same two fields in the same order.
    for (const char *t : {"RemoteLinked", "RemoteLinkedAbs"}) {
        auto fields = tableOf(*db, QString::fromLatin1(t))->fields();
        ASSERT_TRUE(fields.ok()) << t << ": " << fields.error().description.toStdString();
        QStringList names;
        for (const auto &f : (*fields)->items())
            names << f->name();
        EXPECT_EQ(names, (QStringList{QStringLiteral("RID"), QStringLiteral("Label")})) << t;
    }
    // Stored as Z:\jackcess_test\linkeeTest.accdb: found by its name beside the linking file.
    auto linker = openFixture(QStringLiteral("linkerTestV2007.accdb"));
    ASSERT_TRUE(linker);
    auto table2 = tableOf(*linker, QStringLiteral("Table2"));
    ASSERT_TRUE(table2);
    auto fields = table2->fields();
    ASSERT_TRUE(fields.ok()) << fields.error().description.toStdString();
    EXPECT_TRUE((*fields)->item(QStringLiteral("Field1")).ok());
    auto f1 = *(*(*fields)->item(QStringLiteral("Field1")))->properties();
    EXPECT_EQ(property(*f1, QStringLiteral("Size")), QStringLiteral("Size=255"));
    // The source is the name in the linked file, Table1, although the link that was asked is
    // called Table2.
    EXPECT_EQ(property(*f1, QStringLiteral("SourceTable")), QStringLiteral("SourceTable=Table1"));
}

TEST_F(AccessSchema, ALinkWhoseFileIsMissingFailsClearly)
{
    // Only the linking file is copied, so the directory has no linkee_v2000.mdb beside it and the
    // lookup by name must fail as well.
    const QString dir = copyFixtures({QStringLiteral("schema_v2000.mdb")});
    auto db = DBEngine::openDatabase(dir + QStringLiteral("/schema_v2000.mdb"));
    ASSERT_TRUE(db.ok());
    // Opening the database and finding the link still work; the missing file only matters once
    // something from inside it is needed.
    auto t = tableOf(**db, QStringLiteral("RemoteLinked"));
    ASSERT_TRUE(t);
    auto fields = t->fields();
    ASSERT_FALSE(fields.ok());
    EXPECT_EQ(fields.error().number, ErrorNumber::FileNotFound);
    EXPECT_TRUE(fields.error().description.contains(QStringLiteral("linkee_v2000.mdb"))) << fields.error().description.toStdString();
    EXPECT_FALSE(t->indexes().ok());
    // Opening the records must give the same error number as reading the fields, so both ways into
    // the linked file report the cause alike.
    auto records = (*db)->openRecordset(QStringLiteral("RemoteLinked"));
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.error().number, ErrorNumber::FileNotFound);
    // The link itself is still listed, with its connect string.
    EXPECT_EQ(t->connect(), QStringLiteral(";DATABASE=linkee_v2000.mdb"));
    EXPECT_TRUE(t->properties().ok());
}

TEST_F(AccessSchema, AnOdbcLinkHasNoFieldsHere)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto fields = tableOf(*db, QStringLiteral("OdbcLinked"))->fields();
    ASSERT_FALSE(fields.ok());
    // Not the error for a missing file, as with an Access link: the source is of a kind that isn't
    // read here, and the message names it by its connect string.
    EXPECT_EQ(fields.error().number, ErrorNumber::NotSupported);
    EXPECT_TRUE(fields.error().description.contains(QStringLiteral("DSN=Sales"))) << fields.error().description.toStdString();
}

TEST_F(AccessSchema, TheAttachmentColumnOfASystemTableShowsItsFileNames)
{
    // MSysResources of ACE files keeps the theme as an attachment.
    auto db = openFixture(QStringLiteral("linkeeTest.accdb"));
    ASSERT_TRUE(db);
    auto field = (*tableOf(*db, QStringLiteral("MSysResources"))->fields())->item(QStringLiteral("Data"));
    ASSERT_TRUE(field.ok());
    auto props = *(*field)->properties();
    EXPECT_EQ(property(*props, QStringLiteral("UnsupportedType")), QStringLiteral("MISSING"));
    EXPECT_EQ(property(*props, QStringLiteral("Type")), QStringLiteral("Type=101")) << "dbAttachment";
    EXPECT_EQ(property(*props, QStringLiteral("ComplexType")), QStringLiteral("ComplexType=Attachment"));
    auto rs = db->openRecordset(QStringLiteral("MSysResources"));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    const QStringList rows = rowsText(**rs);
    // The size is asserted, not just expected, because `front()` on an empty list is undefined.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front(), QStringLiteral("1|Office Theme|thmx|thmx|Office Theme.thmx")) << "the file's name, never its id";
}

// MSysAccessObjects.Data has a column type of its own in Jet 4 files (0x11,
// 3,992 bytes, Binary in Jet 3 files); its values are the bytes of Access's
// objects (one row starts a compound file), never Nulls.
TEST_F(AccessSchema, TheObjectDataColumnOfJet4ReadsAsItsBytes)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto field = (*tableOf(*db, QStringLiteral("MSysAccessObjects"))->fields())->item(QStringLiteral("Data"));
    ASSERT_TRUE(field.ok());
    auto props = *(*field)->properties();
    EXPECT_EQ(property(*props, QStringLiteral("UnsupportedType")), QStringLiteral("MISSING"));
    EXPECT_EQ(property(*props, QStringLiteral("Type")), QStringLiteral("Type=%1").arg(DaoType::Binary));
    EXPECT_EQ(property(*props, QStringLiteral("Size")), QStringLiteral("Size=3992"));
    auto rs = db->openRecordset(QStringLiteral("MSysAccessObjects"));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    // Up to 100 rows are asked for where 3 are expected, so surplus rows would be noticed and not
    // cut off.
    auto rows = (*rs)->fetch(0, 100);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3u);
    int compoundFiles = 0;
    for (const auto &row : *rows) {
        // The type is asserted first: a Null fails here with a clear message and isn't read as an
        // empty byte array below.
        ASSERT_EQ(row[0].type(), Variant::Binary);
        EXPECT_EQ(row[0].binaryValue().size(), 3992);
        // These eight bytes are the signature at the start of a compound file. `startsWith` gives
        // a bool, which adds 1 for a match.
        compoundFiles += row[0].binaryValue().startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    }
    EXPECT_EQ(compoundFiles, 1);
}

// Every change is refused with ReadOnlyDatabase, naming the object.
TEST_F(AccessSchema, EveryWriteIsRefusedAsReadOnly)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto customers = tableOf(*db, QStringLiteral("Customers"));
    // The objects are fetched before any write is tried, and the same ones are used for the
    // attempts and for the check afterwards that nothing changed.
    auto field = *(*customers->fields())->item(QStringLiteral("CompanyName"));
    auto index = *(*customers->indexes())->item(QStringLiteral("PrimaryKey"));
    auto query = queryOf(*db, QStringLiteral("Invoices"));
    struct Attempt {
        const char *what;
        Status status;
        const char *names;
    };
    // Building this list runs all the attempts, from top to bottom, before the first result is
    // looked at. The third text is what the error must name: for a property that is the object it
    // belongs to, not the property.
    const std::vector<Attempt> attempts = {
        {"rename table", customers->setName(QStringLiteral("Clients")), "table 'Customers'"},
        {"rename field", field->setName(QStringLiteral("Company")), "field 'CompanyName' of table 'Customers'"},
        {"rename index", index->setName(QStringLiteral("PK")), "index 'PrimaryKey' of table 'Customers'"},
        {"rename query", query->setName(QStringLiteral("Bills")), "query 'Invoices'"},
        {"delete table", (*db->tableDefs())->remove(QStringLiteral("Shippers")), "table 'Shippers'"},
        {"delete field", (*customers->fields())->remove(QStringLiteral("Fax")), "field 'Fax' of table 'Customers'"},
        {"delete query", (*db->queryDefs())->remove(QStringLiteral("Catalog")), "query 'Catalog'"},
        {"set property", (*(*field->properties())->item(QStringLiteral("Caption")))->setValue(Variant(QStringLiteral("x"))),
         "field 'CompanyName' of table 'Customers'"},
        {"set table property", (*(*customers->properties())->item(QStringLiteral("Description")))->setValue(Variant(QStringLiteral("x"))),
         "table 'Customers'"},
    };
    for (const Attempt &a : attempts) {
        // Asserted, because the lines below read the error, which a write that succeeded wouldn't
        // have.
        ASSERT_FALSE(a.status.ok()) << a.what;
        EXPECT_EQ(a.status.error().number, ErrorNumber::ReadOnlyDatabase) << a.what;
        EXPECT_TRUE(a.status.error().description.contains(QString::fromLatin1(a.names))) << a.what << ": "
                                                                                          << a.status.error().description.toStdString();
        EXPECT_TRUE(a.status.error().description.contains(QStringLiteral("read-only"))) << a.what;
    }
    // A refusal must also leave the objects in memory alone: the table keeps its old name and the
    // one that was to be deleted is still found.
    EXPECT_EQ(customers->name(), QStringLiteral("Customers"));
    EXPECT_TRUE((*db->tableDefs())->item(QStringLiteral("Shippers")).ok());
    // One true flag is enough to fail. The engine has to announce beforehand what the attempts
    // above found out by trying.
    EXPECT_FALSE(engineOf(*db)->features().canRename || engineOf(*db)->features().canDelete
                 || engineOf(*db)->features().canWriteProperties);
}

} // namespace
} // namespace orv::test
