// Renames, deletes and property writes on real files: what each change does
// to the file, and that a refused change leaves every byte as it was.
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

std::shared_ptr<TableDef> tableOf(Database &db, const char *name)
{
    auto t = (*db.tableDefs())->item(QString::fromUtf8(name));
    // A failure is recorded with EXPECT, as ASSERT returns without a value and so works only in
    // void functions. Callers that dereference the result at once still need a name that exists.
    EXPECT_TRUE(t.ok()) << name;
    return t.ok() ? *t : nullptr;
}

std::shared_ptr<QueryDef> viewOf(Database &db, const char *name)
{
    auto q = (*db.queryDefs())->item(QString::fromUtf8(name));
    EXPECT_TRUE(q.ok()) << name;
    return q.ok() ? *q : nullptr;
}

// A template, because tables, views, fields and indexes all offer properties() and the tests read
// from each of them.
template<class Owner>
std::shared_ptr<Property> propertyOf(Owner &owner, const char *name)
{
    auto p = (*owner.properties())->item(QString::fromUtf8(name));
    EXPECT_TRUE(p.ok()) << name;
    return p.ok() ? *p : nullptr;
}

// The lookup of the field is not checked, unlike that of the table, so a wrong field name does not
// give a tidy test failure.
std::shared_ptr<Field> fieldOf(Database &db, const char *table, const char *name)
{
    return *(*tableOf(db, table)->fields())->item(QString::fromUtf8(name));
}

std::shared_ptr<Index> indexOf(Database &db, const char *table, const char *name)
{
    return *(*tableOf(db, table)->indexes())->item(QString::fromUtf8(name));
}

// Each row comes back as type|table|sql, for example index|orders|CREATE INDEX and so on. The name
// is pasted between single quotes without escaping: double quotes in it are fine, a single quote
// would end the literal early.
QStringList schemaRow(const QString &file, const char *name)
{
    return query(file, QStringLiteral("SELECT type, tbl_name, sql FROM sqlite_schema WHERE name = '%1'").arg(QLatin1String(name)));
}

// Each test gets a fresh copy of the sample, so changes cannot reach another test. The tests make
// their change through m_db and mostly check it with query(), which has a connection of its own
// and therefore sees only what was committed.
class SqliteWrites : public testing::Test {
protected:
    void SetUp() override
    {
        m_file = copyOfSampleDatabase();
        m_db = openSqlite(m_file);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // m_db without checking it.
        ASSERT_TRUE(m_db);
    }
    QString m_file;
    std::shared_ptr<Database> m_db;
};

TEST_F(SqliteWrites, RenamingATableCarriesItsReferencesAlong)
{
    auto customers = tableOf(*m_db, "customers");
    ASSERT_TRUE(customers->setName(QStringLiteral("clients")).ok());
    EXPECT_EQ(customers->name(), QStringLiteral("clients"));
    // This compares pointers: the collection must hand out the very object that was renamed, so
    // that a caller who already holds it keeps a live one.
    EXPECT_EQ(*(*m_db->tableDefs())->item(QStringLiteral("clients")), customers);
    EXPECT_FALSE((*m_db->tableDefs())->item(QStringLiteral("customers")).ok());
    EXPECT_EQ(*propertyOf(*customers, "Name")->value(), Variant("clients"));

    EXPECT_TRUE(query(m_file, QStringLiteral("SELECT name FROM sqlite_schema WHERE name = 'customers'")).isEmpty());
    // value(0) gives an empty string when there is no such row, so a missing object fails the
    // check instead of indexing past the end of the list.
    EXPECT_TRUE(schemaRow(m_file, "orders").value(0).contains(QStringLiteral("REFERENCES \"clients\"")))
        << "foreign keys follow";
    EXPECT_TRUE(schemaRow(m_file, "customer_sales").value(0).contains(QStringLiteral("FROM \"clients\" AS c")))
        << "views follow";
    // Counting through the view makes SQLite compile its SELECT against the renamed table, which
    // the text comparison above does not prove.
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT count(*) FROM customer_sales")), QStringList{"600"});
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// SQLite ignores case when it looks up names, so the new name already finds the object being
// renamed. That must not count as a name taken by another object, nor as nothing to do.
TEST_F(SqliteWrites, AChangeOfCaseOnlyRenamesToo)
{
    auto regions = tableOf(*m_db, "regions");
    ASSERT_TRUE(regions->setName(QStringLiteral("Regions")).ok());
    // LIKE ignores case and so finds the table under either spelling; the comparison with Regions
    // then shows which one was stored.
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT name FROM sqlite_schema WHERE name LIKE 'regions'")), QStringList{"Regions"});
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT count(*) FROM Regions")), QStringList{"8"});
    auto email = fieldOf(*m_db, "customers", "email");
    ASSERT_TRUE(email->setName(QStringLiteral("EMail")).ok());
    auto index = indexOf(*m_db, "orders", "orders_newest");
    ASSERT_TRUE(index->setName(QStringLiteral("Orders_Newest")).ok());
    // Only the name is replaced, and quoted; the table, the column and DESC stay as they were
    // written.
    EXPECT_EQ(schemaRow(m_file, "Orders_Newest"), QStringList{"index|orders|CREATE INDEX \"Orders_Newest\" ON orders (ordered_at DESC)"});
}

TEST_F(SqliteWrites, RenamingAFieldKeepsItsRows)
{
    auto email = fieldOf(*m_db, "customers", "email");
    ASSERT_TRUE(email->setName(QStringLiteral("mail address")).ok());
    // The field must also keep its place: it is still the third one, at position 2.
    EXPECT_EQ(namesOf(**tableOf(*m_db, "customers")->fields()).value(2), QStringLiteral("mail address"));
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT \"mail address\" FROM customers WHERE customer_id = 1")),
              QStringList{"customer0001@example.org"});
}

// The new name contains double quotes to show that they are doubled inside the SQL.
TEST_F(SqliteWrites, AViewIsRenamedByMakingItAgainFromItsOwnSql)
{
    auto open = viewOf(*m_db, "open_orders");
    // Read before the rename, so that the text from the old view can be compared with what the new
    // one holds.
    const QString select = propertyOf(*open, "SQL")->value()->toText();
    ASSERT_TRUE(open->setName(QStringLiteral("orders \"still\" open")).ok());
    const QStringList row = schemaRow(m_file, "orders \"still\" open");
    // Fatal, because the lines below index row[0].
    ASSERT_EQ(row.size(), 1);
    // The name column holds the plain name, orders "still" open, while in the CREATE VIEW text the
    // same name is wrapped in quotes and each inner quote is written twice.
    EXPECT_TRUE(row[0].startsWith(QStringLiteral("view|orders \"still\" open|CREATE VIEW \"orders \"\"still\"\" open\" AS\n")))
        << row[0].toStdString();
    EXPECT_TRUE(row[0].endsWith(select)) << "the SELECT is kept as written";
    EXPECT_EQ(*propertyOf(*open, "SQL")->value(), Variant(select));
    // query() also reports a failure if the statement does not compile, so this proves that the
    // renamed view can be used.
    EXPECT_FALSE(query(m_file, QStringLiteral("SELECT count(*) FROM \"orders \"\"still\"\" open\"")).isEmpty());
}

// Dropping a view drops its triggers too, so a rename that makes the view again has to make them
// again on the new name.
TEST_F(SqliteWrites, AViewKeepsItsInsteadOfTriggersWhenRenamed)
{
    exec(m_file, QStringLiteral("CREATE TRIGGER add_region INSTEAD OF INSERT ON \"open_orders\" "
                                "BEGIN INSERT INTO regions (name) VALUES (NEW.customer); END;"));
    // Opened after the trigger was added from outside, so this engine starts from a schema that
    // has it.
    auto db = openSqlite(m_file);
    ASSERT_TRUE(viewOf(*db, "open_orders")->setName(QStringLiteral("waiting")).ok());
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT tbl_name FROM sqlite_schema WHERE name = 'add_region'")), QStringList{"waiting"});
    // A plain view takes no INSERT. This works only if the trigger came along, and the count below
    // shows that its body ran.
    exec(m_file, QStringLiteral("INSERT INTO waiting (customer) VALUES ('Far North')"));
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT count(*) FROM regions WHERE name = 'Far North'")), QStringList{"1"});
}

// The index chosen is a partial one, so its WHERE clause has to survive the rename as well as its
// column.
TEST_F(SqliteWrites, AnIndexIsRenamedByMakingItAgain)
{
    auto index = indexOf(*m_db, "orders", "orders_unshipped");
    ASSERT_TRUE(index->setName(QStringLiteral("waiting to ship")).ok());
    EXPECT_EQ(schemaRow(m_file, "waiting to ship"),
              QStringList{"index|orders|CREATE INDEX \"waiting to ship\" ON orders (ordered_at) "
                          "WHERE shipped_at IS NULL AND status = 'open'"});
    EXPECT_EQ(namesOf(**tableOf(*m_db, "orders")->indexes()),
              (QStringList{"orders_customer_date", "orders_newest", "waiting to ship"}));
}

// All the deletes go through one open database, one after another, so each must leave the engine
// fit for the next.
TEST_F(SqliteWrites, DeletingEachKindOfObject)
{
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("price_changes")).ok());
    ASSERT_TRUE((*m_db->queryDefs())->remove(QStringLiteral("products_to_reorder")).ok());
    ASSERT_TRUE((*tableOf(*m_db, "orders")->indexes())->remove(QStringLiteral("orders_newest")).ok());
    ASSERT_TRUE((*tableOf(*m_db, "customers")->fields())->remove(QStringLiteral("active")).ok());
    // A virtual table keeps its data in shadow tables named after it, such as product_docs_data.
    // The LIKE pattern below finds these as well as the table itself.
    ASSERT_TRUE((*m_db->tableDefs())->remove(QStringLiteral("product_docs")).ok()) << "with its shadow tables";
    EXPECT_TRUE(query(m_file, QStringLiteral("SELECT name FROM sqlite_schema WHERE name IN "
                                             "('price_changes', 'products_to_reorder', 'orders_newest') "
                                             "OR name LIKE 'product_docs%'"))
                    .isEmpty());
    // Deleting a field has to take its definition out of the table's stored SQL.
    EXPECT_FALSE(query(m_file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'customers'")).value(0).contains(u"active"));
    EXPECT_FALSE((*m_db->tableDefs())->item(QStringLiteral("price_changes")).ok());
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// Foreign keys from other tables stop a delete, as the refusals below show, but a reference from
// the table to itself must not. The rows form a chain, 3 to 2 to 1, with ON DELETE CASCADE, so
// emptying the table also sets off its own key.
TEST(SqliteDelete, ATableThatRefersOnlyToItselfCanGo)
{
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE tree (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES tree (id) ON DELETE CASCADE);"
        "CREATE TABLE kept (id INTEGER PRIMARY KEY);"
        "INSERT INTO tree VALUES (1, NULL), (2, 1), (3, 2); INSERT INTO kept VALUES (1);"));
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    Status s = (*db->tableDefs())->remove(QStringLiteral("tree"));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM sqlite_schema")), QStringList{"kept"});
    // The other table must keep its row.
    EXPECT_EQ(query(file, QStringLiteral("SELECT count(*) FROM kept")), QStringList{"1"});
}

TEST_F(SqliteWrites, AViewsSqlReplacesTheView)
{
    // The property object is kept across the change, and must then read the new text rather than
    // what it gave before.
    auto sql = propertyOf(*viewOf(*m_db, "open_orders"), "SQL");
    ASSERT_TRUE(sql->setValue(Variant("SELECT order_id FROM orders WHERE status = 'open' ORDER BY order_id DESC")).ok());
    EXPECT_EQ(*sql->value(), Variant("SELECT order_id FROM orders WHERE status = 'open' ORDER BY order_id DESC"));
    // Only the part after AS is replaced; the view keeps its name as it was first written, without
    // quotes.
    EXPECT_EQ(schemaRow(m_file, "open_orders"),
              QStringList{"view|open_orders|CREATE VIEW open_orders AS SELECT order_id FROM orders "
                          "WHERE status = 'open' ORDER BY order_id DESC"});
    // The first row is the highest order_id, so the new ORDER BY is in effect and not merely
    // stored.
    EXPECT_EQ(query(m_file, QStringLiteral("SELECT order_id FROM open_orders LIMIT 1")), QStringList{"2400"});
}

TEST_F(SqliteWrites, DatabasePragmasTakeNumbersAndTheirText)
{
    auto props = *m_db->properties();
    auto version = *props->item(QStringLiteral("UserVersion"));
    ASSERT_TRUE(version->setValue(Variant(42)).ok());
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA user_version")), QStringList{"42"});
    // Spaces around the digits are ignored and a sign is allowed: " -43 " becomes the number -43,
    // and is read back as a number, not as text.
    ASSERT_TRUE(version->setValue(Variant(" -43 ")).ok()) << "the property dialog writes text";
    EXPECT_EQ(*version->value(), Variant::longInt(-43));
    auto app = *props->item(QStringLiteral("ApplicationID"));
    // A floating-point value is accepted when it is whole, so 2.0 is stored as 2; the
    // UserVersionFraction case below shows 1.5 refused.
    ASSERT_TRUE(app->setValue(Variant(2.0)).ok());
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA application_id")), QStringList{"2"});
    auto journal = *props->item(QStringLiteral("JournalMode"));
    ASSERT_TRUE(journal->setValue(Variant("WAL")).ok());
    // The mode may be written in any case, but reads back in lower case, as SQLite reports it.
    EXPECT_EQ(*journal->value(), Variant("wal"));
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"}) << "WAL is kept in the file";
    // SQLite leaves WAL mode only when no other connection has the database open. This works here
    // because query() closes its connection before it returns.
    ASSERT_TRUE(journal->setValue(Variant("delete")).ok());
    EXPECT_EQ(query(m_file, QStringLiteral("PRAGMA journal_mode")), QStringList{"delete"});
}

// ---- refusals ----

struct Refusal {
    // Also used as the GoogleTest name of the case, so it may hold only letters, digits and
    // underscores.
    const char *name;
    std::function<Status(Database &db)> change;
    // One of the ErrorNumber values, compared apart from the text so that a right message with the
    // wrong number still fails.
    int number;
    const char *description; // the whole text, or a part of it when it ends in "..."
    friend void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }
};

class SqliteRefusals : public testing::TestWithParam<Refusal> {};

// Each case has to fail with the expected number and text. The bytes are taken before the engine
// opens the file and again after it is closed, so a change that was begun and undone with any
// trace left in the file fails too.
TEST_P(SqliteRefusals, NameTheObjectAndLeaveTheFileAsItWas)
{
    const QString file = copyOfSampleDatabase();
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    Status s = GetParam().change(*db);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, GetParam().number) << s.error().description.toStdString();
    QString expected = QString::fromUtf8(GetParam().description);
    // The three dots are cut off and the rest compared as a prefix. This lets a case leave out the
    // tail of a message, such as the details SQLite adds after "error in index".
    if (expected.endsWith(QStringLiteral("...")))
        EXPECT_TRUE(s.error().description.startsWith(expected.chopped(3))) << s.error().description.toStdString();
    else
        EXPECT_EQ(s.error().description.toStdString(), expected.toStdString());
    // Closed before the comparison, so that anything written on closing is compared as well.
    db.reset();
    EXPECT_EQ(fileBytes(file), before);
}

// The table named by from must exist, as tableOf() gives null otherwise. The AMissingTable case
// therefore calls the engine directly with a path.
Status renameTable(Database &db, const char *from, const QString &to) { return tableOf(db, from)->setName(to); }

// Tables, indexes and views share one set of names in SQLite, so a rename is checked against all
// three kinds. The check ignores case, and the message gives the existing spelling: ORDERS_NEWEST
// clashes with orders_newest. A path to an existing object is matched exactly, however, so
// Customers is not found. Dependents also block a change: views that would stop compiling, and
// other tables with foreign keys, even where those would cascade. Where SQLite itself refuses, its
// message follows the engine's own opening words.
INSTANTIATE_TEST_SUITE_P(
    Changes, SqliteRefusals,
    testing::Values(
        Refusal{"TableToATakenName", [](Database &db) { return renameTable(db, "customers", "orders"); },
                ErrorNumber::ObjectExists,
                "Cannot rename table 'customers' to 'orders': there is already a table named 'orders'."},
        Refusal{"TableToAnIndexNameInOtherCase", [](Database &db) { return renameTable(db, "customers", "ORDERS_NEWEST"); },
                ErrorNumber::ObjectExists,
                "Cannot rename table 'customers' to 'ORDERS_NEWEST': there is already an index named 'orders_newest'."},
        Refusal{"TableToAViewName", [](Database &db) { return renameTable(db, "customers", "open_orders"); },
                ErrorNumber::ObjectExists,
                "Cannot rename table 'customers' to 'open_orders': there is already a view named 'open_orders'."},
        Refusal{"TableToAReservedName", [](Database &db) { return renameTable(db, "customers", "SQLite_mine"); },
                ErrorNumber::InvalidProcedureCall,
                "Cannot rename table 'customers' to 'SQLite_mine': names beginning with 'sqlite_' are kept for the "
                "engine's own tables."},
        Refusal{"TableToNoName", [](Database &db) { return renameTable(db, "customers", QString()); },
                ErrorNumber::InvalidProcedureCall, "Cannot rename table 'customers': the new name is empty."},
        Refusal{"SystemTable", [](Database &db) { return renameTable(db, "sqlite_sequence", "seq"); },
                ErrorNumber::NotSupported, "Cannot rename table 'sqlite_sequence' to 'seq': it is a system table."},
        Refusal{"ShadowTable", [](Database &db) { return renameTable(db, "product_docs_data", "data"); },
                ErrorNumber::NotSupported, "Cannot rename table 'product_docs_data' to 'data': it is a system table."},
        Refusal{"FieldToATakenName",
                [](Database &db) { return fieldOf(db, "customers", "email")->setName(QStringLiteral("NAME")); },
                ErrorNumber::ObjectExists,
                "Cannot rename field 'email' of table 'customers' to 'NAME': the table already has a field named 'name'."},
        Refusal{"ViewOthersUse", [](Database &db) { return viewOf(db, "order_totals")->setName(QStringLiteral("totals")); },
                ErrorNumber::NotSupported,
                "Cannot rename view 'order_totals' to 'totals': the view 'customer_sales' would no longer work..."},
        Refusal{"AutomaticIndex",
                [](Database &db) { return indexOf(db, "customers", "sqlite_autoindex_customers_1")->setName(QStringLiteral("by_mail")); },
                ErrorNumber::NotSupported,
                "Cannot rename index 'sqlite_autoindex_customers_1' of table 'customers' to 'by_mail': the engine made "
                "it for a constraint of the table, and its name cannot change."},
        Refusal{"IndexToATableName", [](Database &db) { return indexOf(db, "orders", "orders_newest")->setName(QStringLiteral("payments")); },
                ErrorNumber::ObjectExists,
                "Cannot rename index 'orders_newest' of table 'orders' to 'payments': there is already a table named 'payments'."},
        Refusal{"DeleteAutomaticIndex",
                [](Database &db) { return (*tableOf(db, "order_lines")->indexes())->remove(QStringLiteral("sqlite_autoindex_order_lines_1")); },
                ErrorNumber::NotSupported,
                "Cannot delete index 'sqlite_autoindex_order_lines_1' of table 'order_lines': the engine made it for a "
                "constraint of the table; it goes only with the table."},
        Refusal{"DeleteSystemTable", [](Database &db) { return (*db.tableDefs())->remove(QStringLiteral("sqlite_stat1")); },
                ErrorNumber::NotSupported, "Cannot delete table 'sqlite_stat1': it is a system table."},
        Refusal{"DeleteATableOthersReferTo", [](Database &db) { return (*db.tableDefs())->remove(QStringLiteral("customers")); },
                ErrorNumber::NotSupported,
                "Cannot delete table 'customers': other tables refer to it with foreign keys: 'orders'."},
        Refusal{"DeleteATableWhoseRowsWouldCascade", [](Database &db) { return (*db.tableDefs())->remove(QStringLiteral("orders")); },
                ErrorNumber::NotSupported,
                "Cannot delete table 'orders': other tables refer to it with foreign keys: 'order_lines', 'payments'."},
        Refusal{"DeleteAnIndexedField", [](Database &db) { return (*tableOf(db, "orders")->fields())->remove(QStringLiteral("ordered_at")); },
                ErrorNumber::EngineError, "Cannot delete field 'ordered_at' of table 'orders': error in index..."},
        Refusal{"DeleteAKeyField", [](Database &db) { return (*tableOf(db, "regions")->fields())->remove(QStringLiteral("region_id")); },
                ErrorNumber::EngineError, "Cannot delete field 'region_id' of table 'regions': cannot drop PRIMARY KEY column..."},
        Refusal{"ViewSqlThatDoesNotCompile",
                [](Database &db) { return propertyOf(*viewOf(db, "open_orders"), "SQL")->setValue(Variant("SELECT x FROM nowhere")); },
                ErrorNumber::EngineError, "Cannot change the SQL of view 'open_orders': no such table: main.nowhere."},
        Refusal{"ViewSqlWithASecondStatement",
                [](Database &db) {
                    // The first statement is valid by itself. Text after it must be refused, not
                    // run or silently dropped, and the byte comparison shows that regions was not
                    // deleted.
                    return propertyOf(*viewOf(db, "open_orders"), "SQL")->setValue(Variant("SELECT 1; DROP TABLE regions"));
                },
                ErrorNumber::SyntaxError, "Cannot change the SQL of view 'open_orders': only one statement is allowed."},
        Refusal{"ViewSqlThatIsNotASelect",
                [](Database &db) { return propertyOf(*viewOf(db, "open_orders"), "SQL")->setValue(Variant("DELETE FROM regions")); },
                ErrorNumber::EngineError, "Cannot change the SQL of view 'open_orders': near \"DELETE\": syntax error."},
        Refusal{"ViewSqlThatBreaksAnotherView",
                [](Database &db) { return propertyOf(*viewOf(db, "order_totals"), "SQL")->setValue(Variant("SELECT 1 AS one")); },
                ErrorNumber::NotSupported,
                "Cannot change the SQL of view 'order_totals': the view 'customer_sales' would no longer work..."},
        Refusal{"UserVersionNotANumber",
                [](Database &db) { return (*(*db.properties())->item(QStringLiteral("UserVersion")))->setValue(Variant("seven")); },
                ErrorNumber::TypeMismatch,
                "Cannot set the property 'UserVersion' of the database: 'seven' is not a whole number from -2147483648 to 2147483647 "
                "written in digits (such as 42 or -7)."},
        Refusal{"UserVersionFraction",
                [](Database &db) { return (*(*db.properties())->item(QStringLiteral("UserVersion")))->setValue(Variant(1.5)); },
                ErrorNumber::TypeMismatch, "Cannot set the property 'UserVersion' of the database: '1.5' is not a whole..."},
        Refusal{"ApplicationIdTooLarge",
                [](Database &db) {
                    return (*(*db.properties())->item(QStringLiteral("ApplicationID")))->setValue(Variant::longLong(1LL << 40));
                },
                ErrorNumber::TypeMismatch, "Cannot set the property 'ApplicationID' of the database: '1099511627776' is not..."},
        Refusal{"JournalModeOff",
                [](Database &db) { return (*(*db.properties())->item(QStringLiteral("JournalMode")))->setValue(Variant("OFF")); },
                ErrorNumber::TypeMismatch,
                "Cannot set the property 'JournalMode' of the database: the journal mode 'OFF' is not offered, as a "
                "failed change could then damage the database."},
        Refusal{"JournalModeUnknown",
                [](Database &db) { return (*(*db.properties())->item(QStringLiteral("JournalMode")))->setValue(Variant("fast")); },
                ErrorNumber::TypeMismatch,
                "Cannot set the property 'JournalMode' of the database: 'fast' is not a journal mode; use DELETE, "
                "TRUNCATE, PERSIST or WAL."},
        Refusal{"ReadOnlyPropertyWithItsOwnValue",
                [](Database &db) {
                    // Writing back the value just read leaves nothing to object to in the value
                    // itself, so the refusal can come only from the property being read-only.
                    auto p = propertyOf(*fieldOf(db, "customers", "name"), "Collation");
                    return p->setValue(*p->value());
                },
                ErrorNumber::ReadOnlyProperty, "The property 'Collation' is read-only."},
        Refusal{"TheDatabasesName",
                [](Database &db) { return (*(*db.properties())->item(QStringLiteral("Name")))->setValue(Variant("x.db")); },
                ErrorNumber::ReadOnlyProperty, "The property 'Name' is read-only."},
        Refusal{"AMissingTable",
                [](Database &db) { return engineOf(db)->rename(ObjectPath::tableDef(QStringLiteral("Customers")), QStringLiteral("x")); },
                ErrorNumber::ItemNotFound, "Cannot rename table 'Customers' to 'x': there is no table named 'Customers'."}),
    [](const auto &info) { return std::string(info.param.name); });

// A view's own INSTEAD OF triggers move with it, but here a trigger on another table names the
// view in its body. The rename is refused and the trigger named in the error.
TEST_F(SqliteWrites, ATriggerThatUsesAViewKeepsItFromBeingRenamed)
{
    exec(m_file, QStringLiteral("CREATE TRIGGER log_region AFTER INSERT ON regions "
                                "BEGIN SELECT count(*) FROM open_orders; END;"));
    // Taken after the trigger was added, since that is the state the refused rename has to leave.
    const QByteArray before = fileBytes(m_file);
    auto db = openSqlite(m_file);
    Status s = viewOf(*db, "open_orders")->setName(QStringLiteral("waiting"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().description.toStdString(),
              "Cannot rename view 'open_orders' to 'waiting': the trigger 'log_region' uses it.");
    EXPECT_EQ(fileBytes(m_file), before);
}

// The Edit command probes whether a property can be written by writing its
// own value back: that must succeed for writable properties and leave the file
// untouched.
struct Probe {
    const char *name;
    // Picks the property from the database the test has just opened. The result may be null when a
    // lookup fails, which the test checks before using it.
    std::function<std::shared_ptr<Property>(Database &db)> property;
    friend void PrintTo(const Probe &p, std::ostream *os) { *os << p.name; }
};

class SqliteProbes : public testing::TestWithParam<Probe> {};

// Success alone is not enough: a view or index made again under the same name would look alike in
// the schema yet could change the file, so the bytes are compared too.
TEST_P(SqliteProbes, WritingTheCurrentValueChangesNothing)
{
    const QString file = copyOfSampleDatabase();
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto p = GetParam().property(*db);
    ASSERT_TRUE(p);
    auto v = p->value();
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(p->setValue(*v).ok());
    // The text has to be turned back into the same value, so a number given as digits must also
    // count as no change.
    EXPECT_TRUE(p->setValue(Variant(v->toText())).ok()) << "nor does its text, as the dialog writes it";
    db.reset();
    EXPECT_EQ(fileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writable, SqliteProbes,
    testing::Values(
        Probe{"UserVersion", [](Database &db) { return *(*db.properties())->item(QStringLiteral("UserVersion")); }},
        Probe{"ApplicationID", [](Database &db) { return *(*db.properties())->item(QStringLiteral("ApplicationID")); }},
        Probe{"JournalMode", [](Database &db) { return *(*db.properties())->item(QStringLiteral("JournalMode")); }},
        Probe{"ViewSql", [](Database &db) { return propertyOf(*viewOf(db, "customer_sales"), "SQL"); }},
        Probe{"TableName", [](Database &db) { return propertyOf(*tableOf(db, "orders"), "Name"); }},
        Probe{"FieldName", [](Database &db) { return propertyOf(*fieldOf(db, "orders", "status"), "Name"); }},
        Probe{"IndexName", [](Database &db) { return propertyOf(*indexOf(db, "orders", "orders_newest"), "Name"); }},
        Probe{"ViewName", [](Database &db) { return propertyOf(*viewOf(db, "open_orders"), "Name"); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace orv::test
