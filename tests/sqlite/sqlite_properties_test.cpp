// The properties of each kind of object, in order, with their values and
// types, on a small file made for the purpose.
#include "sqlitetesting.h"
#include "testenv.h"

#include <QLocale>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace orv::test {
namespace {

// Run once to build the file that the Objects cases read. Its layout is part of the test: SQLite
// stores CREATE text as written, so the Table case expects these very line breaks and column gaps,
// and respacing items breaks it. Adding an object also changes RecordCount=13 of sqlite_schema,
// which is six written tables, views and virtual tables less two of other kinds plus three
// indexes, sqlite_sequence for AUTOINCREMENT and the five tables fts5 adds. A further row in items
// changes its RecordCount=3.
const char *const kFixture = R"(
PRAGMA user_version = 7;
PRAGMA application_id = 1234;
CREATE TABLE items (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    label   VARCHAR(40) NOT NULL DEFAULT 'none' COLLATE NOCASE,
    price   MONEY,
    born    DATE,
    flag    BOOLEAN DEFAULT 0,
    data    BLOB,
    notes   CLOB,
    plain,
    doubled REAL GENERATED ALWAYS AS (price * 2) STORED,
    big     BIGINT
);
CREATE UNIQUE INDEX items_label ON items (label DESC, id);
CREATE INDEX items_priced ON items (price) WHERE price > 0;
CREATE INDEX items_lower ON items (lower(label), born COLLATE NOCASE);
CREATE TABLE pairs (a TEXT, b INT, PRIMARY KEY (a, b DESC)) WITHOUT ROWID, STRICT;
CREATE VIEW cheap (id, what) AS SELECT id, label FROM items WHERE price < 10;
CREATE VIRTUAL TABLE docs USING fts5(content, title);
INSERT INTO items (label, price) VALUES ('a', 1), ('b', 20), ('c', NULL);
)";

// One object and the listing expected of it. The name becomes the last part of the test's name, so
// it must be unique and hold only letters, digits or underscores. In the expected text $FILE and
// $VERSION stand for values known only at run time. PrintTo, found by argument-dependent lookup,
// makes a failure show the case's name instead of the raw bytes of the struct.
struct PropertiesCase {
    const char *name;
    ObjectPath owner;
    const char *expected;
    friend void PrintTo(const PropertiesCase &c, std::ostream *os) { *os << c.name; }
};

// The cases share a single file, which works because none of them writes to it. A test that
// changes the schema or the rows needs a file of its own, or its outcome would depend on the order
// of the tests.
class SqliteProperties : public testing::TestWithParam<PropertiesCase> {
protected:
    // googletest calls this once before the first case of the suite, not before each one, so the
    // fixture SQL runs a single time.
    static void SetUpTestSuite() { s_file = makeSqliteDatabase(QString::fromUtf8(kFixture)); }
    // Static because googletest builds a new fixture object for each case, while the path has to
    // outlive them all and be set from a static function.
    static QString s_file;
};
QString SqliteProperties::s_file;

// Walks from the database down to the owner, one collection at a time, and returns the Result of
// the last step. The steps before it are dereferenced unchecked, so the path must name an object
// that exists in the fixture; only a failure of properties() itself reaches the caller's
// assertion. Fields and indexes are looked up through their table, in owner.table, and then by
// owner.name.
Result<std::shared_ptr<Properties>> propertiesOf(Database &db, const ObjectPath &owner)
{
    switch (owner.kind) {
    case ObjectKind::Database:
        return db.properties();
    case ObjectKind::TableDef:
        return (*(*db.tableDefs())->item(owner.name))->properties();
    // Views are found among the query definitions, not the table definitions, so a case for a view
    // needs ObjectPath::queryDef.
    case ObjectKind::QueryDef:
        return (*(*db.queryDefs())->item(owner.name))->properties();
    case ObjectKind::Field:
        return (*(*(*(*db.tableDefs())->item(owner.table))->fields())->item(owner.name))->properties();
    case ObjectKind::Index:
        return (*(*(*(*db.tableDefs())->item(owner.table))->indexes())->item(owner.name))->properties();
    // A kind without a branch above gives an error, so a new case of such a kind stops at the
    // test's ok() assertion until a branch is added for it.
    default:
        return makeError(0, {});
    }
}

TEST_P(SqliteProperties, InOrderWithValuesAndTypes)
{
    // Values are compared as text, so the locale is pinned to keep the machine's own settings out
    // of the result. The default locale belongs to the whole process and stays set after this
    // test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto db = openSqlite(s_file);
    ASSERT_TRUE(db);
    auto props = propertiesOf(*db, GetParam().owner);
    ASSERT_TRUE(props.ok()) << props.error().description.toStdString();
    // The raw strings open and close with a line break that is no part of the listing; trimming
    // removes both and leaves the breaks between properties alone. The listing itself must
    // therefore have no blank space at either end.
    QString expected = QString::fromUtf8(GetParam().expected).trimmed();
    // The path is only known once the fixture file has been made, so it is filled in here rather
    // than in the table.
    expected.replace(QStringLiteral("$FILE"), s_file);
    // Taken from the library in use at run time, so the Database case keeps passing when SQLite is
    // updated.
    expected.replace(QStringLiteral("$VERSION"), QString::fromUtf8(sqlite3_libversion()));
    // Compared as one string, so a missing, extra or reordered property fails as surely as a wrong
    // value.
    EXPECT_EQ(propertiesText(**props).toStdString(), expected.toStdString());
}

// Attributes appear as signed 32-bit decimals: 536870912 is hex 20000000 for the virtual table,
// and -2147483646 is hex 80000002 for the system table. OrdinalPosition counts from 0, so plain,
// the eighth column of items, has 7. DefaultValue keeps the SQL quotes, as in 'none'. An index's
// Fields joins its terms with semicolons, + for ascending and - for descending, so (label DESC,
// id) gives -label;+id, and a COLLATE clause is left out, as born shows.
INSTANTIATE_TEST_SUITE_P(
    Objects, SqliteProperties,
    testing::Values(
        PropertiesCase{"Database", ObjectPath::database(), R"(
Name=$FILE (8/10)
Connect= (8/10)
Updatable=True (11/1)
Version=$VERSION (8/10)
PageSize=4096 (3/4)
Encoding=UTF-8 (8/10)
UserVersion=7 (3/4)
ApplicationID=1234 (3/4)
JournalMode=delete (8/10)
)"},
        PropertiesCase{"Table", ObjectPath::tableDef("items"), R"(
Name=items (8/10)
Attributes=0 (3/4)
Connect= (8/10)
SourceTableName= (8/10)
Updatable=True (11/1)
RecordCount=3 (3/4)
WithoutRowid=False (11/1)
Strict=False (11/1)
SQL=CREATE TABLE items (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    label   VARCHAR(40) NOT NULL DEFAULT 'none' COLLATE NOCASE,
    price   MONEY,
    born    DATE,
    flag    BOOLEAN DEFAULT 0,
    data    BLOB,
    notes   CLOB,
    plain,
    doubled REAL GENERATED ALWAYS AS (price * 2) STORED,
    big     BIGINT
) (8/12)
)"},
        PropertiesCase{"WithoutRowidStrictTable", ObjectPath::tableDef("pairs"), R"(
Name=pairs (8/10)
Attributes=0 (3/4)
Connect= (8/10)
SourceTableName= (8/10)
Updatable=True (11/1)
RecordCount=0 (3/4)
WithoutRowid=True (11/1)
Strict=True (11/1)
SQL=CREATE TABLE pairs (a TEXT, b INT, PRIMARY KEY (a, b DESC)) WITHOUT ROWID, STRICT (8/12)
)"},
        PropertiesCase{"VirtualTable", ObjectPath::tableDef("docs"), R"(
Name=docs (8/10)
Attributes=536870912 (3/4)
Connect=fts5;content, title (8/10)
SourceTableName= (8/10)
Updatable=True (11/1)
RecordCount=0 (3/4)
WithoutRowid=False (11/1)
Strict=False (11/1)
SQL=CREATE VIRTUAL TABLE docs USING fts5(content, title) (8/12)
)"},
        PropertiesCase{"SystemTable", ObjectPath::tableDef("sqlite_schema"), R"(
Name=sqlite_schema (8/10)
Attributes=-2147483646 (3/4)
Connect= (8/10)
SourceTableName= (8/10)
Updatable=False (11/1)
RecordCount=13 (3/4)
WithoutRowid=False (11/1)
Strict=False (11/1)
SQL= (1/12)
)"},
        PropertiesCase{"View", ObjectPath::queryDef("cheap"), R"(
Name=cheap (8/10)
SQL=SELECT id, label FROM items WHERE price < 10 (8/12)
Type=0 (3/3)
Updatable=False (11/1)
ReturnsRecords=True (11/1)
)"},
        PropertiesCase{"AutoIncrementKey", ObjectPath::field("items", "id"), R"(
Value=!3021
Name=id (8/10)
Type=4 (3/3)
DeclaredType=INTEGER (8/10)
Size=4 (3/4)
Required=False (11/1)
DefaultValue= (1/10)
ValidationRule= (8/10)
ValidationText= (8/10)
OrdinalPosition=0 (3/3)
Collation=BINARY (8/10)
PrimaryKey=True (11/1)
AutoIncrement=True (11/1)
)"},
        PropertiesCase{"TextWithDefaultAndCollation", ObjectPath::field("items", "label"), R"(
Value=!3021
Name=label (8/10)
Type=10 (3/3)
DeclaredType=VARCHAR(40) (8/10)
Size=40 (3/4)
Required=True (11/1)
DefaultValue='none' (8/10)
ValidationRule= (8/10)
ValidationText= (8/10)
OrdinalPosition=1 (3/3)
Collation=NOCASE (8/10)
PrimaryKey=False (11/1)
AutoIncrement=False (11/1)
)"},
        PropertiesCase{"Money", ObjectPath::field("items", "price"), R"(
Value=!3021
Name=price (8/10)
Type=5 (3/3)
DeclaredType=MONEY (8/10)
Size=8 (3/4)
Required=False (11/1)
DefaultValue= (1/10)
ValidationRule= (8/10)
ValidationText= (8/10)
OrdinalPosition=2 (3/3)
Collation=BINARY (8/10)
PrimaryKey=False (11/1)
AutoIncrement=False (11/1)
)"},
        PropertiesCase{"Untyped", ObjectPath::field("items", "plain"), R"(
Value=!3021
Name=plain (8/10)
Type=11 (3/3)
DeclaredType= (1/10)
Size=0 (3/4)
Required=False (11/1)
DefaultValue= (1/10)
ValidationRule= (8/10)
ValidationText= (8/10)
OrdinalPosition=7 (3/3)
Collation=BINARY (8/10)
PrimaryKey=False (11/1)
AutoIncrement=False (11/1)
)"},
        PropertiesCase{"Generated", ObjectPath::field("items", "doubled"), R"(
Value=!3021
Name=doubled (8/10)
Type=7 (3/3)
DeclaredType=REAL (8/10)
Size=8 (3/4)
Required=False (11/1)
DefaultValue= (1/10)
ValidationRule= (8/10)
ValidationText= (8/10)
OrdinalPosition=8 (3/3)
Collation=BINARY (8/10)
PrimaryKey=False (11/1)
AutoIncrement=False (11/1)
Generated=STORED (8/10)
Expression=price * 2 (8/12)
)"},
        PropertiesCase{"ColumnOfAVirtualTable", ObjectPath::field("docs", "title"), R"(
Value=!3021
Name=title (8/10)
Type=11 (3/3)
DeclaredType= (1/10)
Size=0 (3/4)
Required=False (11/1)
DefaultValue= (1/10)
OrdinalPosition=1 (3/3)
Collation=BINARY (8/10)
PrimaryKey=False (11/1)
AutoIncrement=False (11/1)
)"},
        PropertiesCase{"UniqueDescendingIndex", ObjectPath::index("items", "items_label"), R"(
Name=items_label (8/10)
Unique=True (11/1)
Primary=False (11/1)
Fields=-label;+id (8/10)
IgnoreNulls=False (11/1)
Partial=False (11/1)
Where= (1/12)
SQL=CREATE UNIQUE INDEX items_label ON items (label DESC, id) (8/12)
)"},
        PropertiesCase{"PartialIndex", ObjectPath::index("items", "items_priced"), R"(
Name=items_priced (8/10)
Unique=False (11/1)
Primary=False (11/1)
Fields=+price (8/10)
IgnoreNulls=False (11/1)
Partial=True (11/1)
Where=price > 0 (8/12)
SQL=CREATE INDEX items_priced ON items (price) WHERE price > 0 (8/12)
)"},
        PropertiesCase{"ExpressionIndex", ObjectPath::index("items", "items_lower"), R"(
Name=items_lower (8/10)
Unique=False (11/1)
Primary=False (11/1)
Fields=+lower(label);+born (8/10)
IgnoreNulls=False (11/1)
Partial=False (11/1)
Where= (1/12)
SQL=CREATE INDEX items_lower ON items (lower(label), born COLLATE NOCASE) (8/12)
)"},
        PropertiesCase{"PrimaryKeyOfAWithoutRowidTable", ObjectPath::index("pairs", "sqlite_autoindex_pairs_1"), R"(
Name=sqlite_autoindex_pairs_1 (8/10)
Unique=True (11/1)
Primary=True (11/1)
Fields=+a;-b (8/10)
IgnoreNulls=False (11/1)
Partial=False (11/1)
Where= (1/12)
SQL= (8/12)
)"}),
    [](const auto &info) { return std::string(info.param.name); });

// Reads the Type property through real Field objects of an opened file, so it covers the way from
// the stored declaration to the property, not just the mapping function.
TEST(SqliteFieldTypes, DeclaredTypesMapToDaoTypes)
{
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t (a INTEGER, b BIGINT, c BOOLEAN, d DOUBLE, e NUMERIC(10,2), f MONEY, g DATETIME, "
        "h VARCHAR(12), i CLOB, j BLOB, k TEXT, l SMALLINT, m FLOATING POINT, n CHARACTER VARYING(3), o DECIMAL)"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto fields = *(*(*db->tableDefs())->item(QStringLiteral("t")))->fields();
    QStringList types;
    // Builds one "name=type" entry per column, in the order of the fields collection, so the
    // joined text checks that order along with the types.
    for (const auto &f : fields->items())
        types.append(f->name() + u'=' + (*(*(*f->properties())->item(QStringLiteral("Type")))->value()).toText());
    // FLOATING POINT contains INT, so SQLite gives it integer affinity.
    EXPECT_EQ(types.join(u' ').toStdString(),
              "a=4 b=16 c=1 d=7 e=20 f=5 g=8 h=10 i=12 j=11 k=10 l=3 m=4 n=10 o=20");
}

struct TableOptionsCase {
    // Used as the test's name, so it must be unique and made of letters, digits or underscores.
    const char *name;
    const char *sql; // makes table t
    bool withoutRowid;
    bool strict;
    friend void PrintTo(const TableOptionsCase &c, std::ostream *os) { *os << c.name; }
};

// Holds no shared file: each case creates its own from its statement, so the cases can all call
// their table t.
class SqliteTableOptions : public testing::TestWithParam<TableOptionsCase> {};

// As SQLite reads the options after the column list, whatever the columns hold.
TEST_P(SqliteTableOptions, WithoutRowidAndStrictAsTheStatementSays)
{
    const TableOptionsCase &c = GetParam();
    // SQLite runs the statement itself, so a case must be valid SQL, including the rule that a
    // WITHOUT ROWID table has a primary key and that the columns of a STRICT table have a type.
    auto db = openSqlite(makeSqliteDatabase(QString::fromUtf8(c.sql)));
    ASSERT_TRUE(db);
    auto props = (*(*db->tableDefs())->item(QStringLiteral("t")))->properties();
    ASSERT_TRUE(props.ok()) << props.error().description.toStdString();
    EXPECT_EQ(*(*(*props)->item(QStringLiteral("WithoutRowid")))->value(), Variant(c.withoutRowid));
    EXPECT_EQ(*(*(*props)->item(QStringLiteral("Strict")))->value(), Variant(c.strict));
}

// The fourth case hides closing parentheses in a string default, a comment, a quoted name and a
// CHECK, and the word STRICT after some of them. Ending the column list at the first ")" would
// report strict by mistake; only WITHOUT ROWID follows the real end. In the last case strict is
// merely the name of a column, so both options are false.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteTableOptions,
    testing::Values(
        TableOptionsCase{"Plain", "CREATE TABLE t (a, b)", false, false},
        TableOptionsCase{"StrictOnly", "CREATE TABLE t (a INT) STRICT", false, true},
        TableOptionsCase{"LowerCaseAndSpaced", "create table t (a text primary key) without   rowid ,strict", true, true},
        TableOptionsCase{"ParenthesesAndWordsInsideTheColumns",
                         "CREATE TABLE t (a TEXT PRIMARY KEY DEFAULT ')' /* ) STRICT */, \"b)\" TEXT "
                         "CHECK (\"b)\" <> 'x) STRICT'), \"strict\" INT, \"without\" INT) WITHOUT ROWID",
                         true, false},
        TableOptionsCase{"MadeFromASelect", "CREATE TABLE t AS SELECT 1 AS strict", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST, so it does not use the fixture class above or its s_file. Its suite is apart from
// the parameterised one, which googletest prefixes with Objects/, and it makes its own file
// because it writes.
TEST(SqliteProperties, ReadOnDemandValuesFollowTheFile)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto props = *(*(*db->tableDefs())->item(QStringLiteral("t")))->properties();
    // The Property object is taken before the rows change and asked again afterwards; a value
    // stored when the object was made would still be 1 at the second check.
    auto count = *props->item(QStringLiteral("RecordCount"));
    EXPECT_EQ(*count->value(), Variant::longInt(1));
    // Works on the file by its path and not through db. Two rows join the one already there, which
    // gives the 3 expected next.
    exec(file, QStringLiteral("INSERT INTO t VALUES (2), (3); PRAGMA user_version = 12;"));
    EXPECT_EQ(*count->value(), Variant::longInt(3));
    EXPECT_EQ(*(*(*db->properties())->item(QStringLiteral("UserVersion")))->value(), Variant::longInt(12));
}

// A listing reads the records; the Property objects a host asks for are made
// then, once each, and agree with the listing whatever happened to the owner
// in between.
TEST(SqliteProperties, ObjectsMadeWhenAskedForAgreeWithTheListing)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto table = *(*db->tableDefs())->item(QStringLiteral("t"));
    auto fields = *table->fields();
    auto b = *fields->item(QStringLiteral("b"));
    auto props = *b->properties();
    // Finds a property's position in the listing by its name, or -1 when it is not listed.
    const auto indexOf = [&](const QString &name) {
        for (int i = 0; i < propertyCount(*props); ++i)
            if (propertyName(*props, i) == name)
                return i;
        return -1;
    };
    const int required = indexOf(QStringLiteral("Required"));
    // Stops here on -1, which would turn into a huge index in the size_t casts below.
    ASSERT_GE(required, 0);

    // Asked for before items() is called, so the checks below show that asking by name twice and
    // listing all the objects lead to the same one.
    auto asked = *props->item(QStringLiteral("Required"));
    EXPECT_EQ(*props->item(QStringLiteral("Required")), asked) << "one object per property";
    // Has to hold before the loop, which uses positions of the listing to index the objects.
    ASSERT_EQ(int(props->items().size()), propertyCount(*props));
    EXPECT_EQ(props->items()[size_t(required)], asked) << "the listing hands out the same object";
    for (int i = 0; i < propertyCount(*props); ++i) {
        EXPECT_EQ(props->items()[size_t(i)]->name(), propertyName(*props, i));
        // Some properties have no value to read here: the Value of a field outside a recordset
        // fails, as the cases above show with !3021. So the two ways must first agree on success,
        // and only then are the values compared.
        const auto listed = propertyValue(*props, i), read = props->items()[size_t(i)]->value();
        ASSERT_EQ(listed.ok(), read.ok()) << propertyName(*props, i).toStdString();
        if (listed) {
            EXPECT_EQ(*listed, *read) << propertyName(*props, i).toStdString();
        }
    }

    // A write through the object is what the listing reads, read again from the file.
    ASSERT_TRUE(asked->setValue(Variant(true)).ok());
    EXPECT_EQ(*propertyValue(*props, required), Variant(true));
    // Asks the file itself, so the change is seen to have reached the table and not just the
    // object. The column name is quoted because NOTNULL is a keyword in SQLite.
    EXPECT_EQ(query(file, QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('t') WHERE name = 'b'")),
              QStringList{QStringLiteral("1")});

    // Made only after its owner was renamed, the Name property reads the new name.
    ASSERT_TRUE(b->setName(QStringLiteral("c")).ok());
    EXPECT_EQ(*(*props->item(QStringLiteral("Name")))->value(), Variant(QStringLiteral("c")));
    EXPECT_EQ(*propertyValue(*props, indexOf(QStringLiteral("Name"))), Variant(QStringLiteral("c")));
}

// The properties of a deleted field, listed before and asked for after, fail
// with the engine's not-found error instead of showing what the field was.
TEST(SqliteProperties, ADeletedObjectsPropertiesFailCleanly)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto fields = *(*(*db->tableDefs())->item(QStringLiteral("t")))->fields();
    // Taken while b still exists; the removal that follows leaves this list without an owner.
    auto props = *(*fields->item(QStringLiteral("b")))->properties();
    ASSERT_TRUE(fields->remove(QStringLiteral("b")).ok());

    // Looking up a property by name still succeeds after the removal; it is reading its value that
    // must fail.
    auto type = props->item(QStringLiteral("Type"));
    ASSERT_TRUE(type.ok()) << "the list still names its properties";
    auto value = (*type)->value();
    ASSERT_FALSE(value.ok());
    EXPECT_EQ(value.error().number, ErrorNumber::ItemNotFound) << value.error().description.toStdString();
    // Writing has to fail too, and the query after it checks that the attempt did not bring b back
    // into the table.
    EXPECT_FALSE((*props->item(QStringLiteral("Required")))->setValue(Variant(true)).ok());
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM pragma_table_info('t')")), QStringList{QStringLiteral("a")});
}

} // namespace
} // namespace orv::test
