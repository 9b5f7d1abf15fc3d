// What the planner knows (sqlite_stat1, and sqlite_stat4 where another build
// of SQLite keeps it) follows every rename and change of design to the new
// names in the same transaction, and a delete takes only what belonged to the
// object deleted.
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

// The sample database, analysed, with a few sqlite_stat4 rows beside.
QString analysedSample()
{
    const QString file = copyOfSampleDatabase();
    // SQLite refuses to create a table whose name begins with sqlite_, so this one is made under
    // another name and its schema row is edited with writable_schema on. The name, table name and
    // SQL text change together, because SQLite expects them to agree when it next loads the
    // schema.
    exec(file, QStringLiteral("CREATE TABLE zz_stat4 (tbl, idx, neq, nlt, ndlt, sample);"
                              "PRAGMA writable_schema = ON;"
                              "UPDATE sqlite_schema SET name = 'sqlite_stat4', tbl_name = 'sqlite_stat4', "
                              "sql = 'CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)' WHERE name = 'zz_stat4';"));
    // This needs its own exec() call: that opens a new connection, which loads the edited schema,
    // while the first connection still knew the table as zz_stat4. The order_lines row carries the
    // table's own name as its index, the way SQLite records the primary key of a WITHOUT ROWID
    // table.
    exec(file, QStringLiteral("INSERT INTO sqlite_stat4 VALUES "
                              "('orders', 'orders_newest', '1', '0', '0', x'0301'), ('orders', 'orders_newest', '1', '5', '5', x'0302'),"
                              "('customers', 'sqlite_autoindex_customers_1', '1', '0', '0', x'0203'),"
                              "('order_lines', 'order_lines', '1 1', '0 0', '0 0', x'030101'),"
                              "('regions', 'sqlite_autoindex_regions_1', '1', '0', '0', x'0204');"));
    return file;
}

// Every statistics row, one a line, sorted.
QString statistics(const QString &file)
{
    // query() joins the columns with a bar, so a line reads stat4|orders|orders_newest|0301. The
    // edits in the cases below are written against this form.
    QStringList rows = query(file, QStringLiteral("SELECT 'stat1', tbl, idx, stat FROM sqlite_stat1"))
                       + query(file, QStringLiteral("SELECT 'stat4', tbl, idx, hex(sample) FROM sqlite_stat4"));
    rows.sort();
    return rows.join(u'\n');
}

// Statistics rows SQLite would not find a table or index for.
QStringList orphans(const QString &file)
{
    QStringList out;
    for (const char *stat : {"sqlite_stat1", "sqlite_stat4"})
        out += query(file, QStringLiteral("SELECT tbl, idx FROM %1 AS s WHERE NOT EXISTS "
                                          "(SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = s.tbl COLLATE NOCASE) "
                                          "OR (idx IS NOT NULL AND idx <> tbl COLLATE NOCASE AND NOT EXISTS "
                                          "(SELECT 1 FROM pragma_index_list(s.tbl) WHERE name = s.idx COLLATE NOCASE))")
                               .arg(QLatin1String(stat)));
    return out;
}

struct Move {
    const char *name;
    std::function<Status(Database &)> change;
    // Each "from>to" replaces from in the statistics before the change; "-line" removes a line.
    std::vector<const char *> edits;
    // Without this, GoogleTest would describe a case by the raw bytes of the struct.
    friend void PrintTo(const Move &m, std::ostream *os) { *os << m.name; }
};

class StatisticsFollow : public testing::TestWithParam<Move> {};

TEST_P(StatisticsFollow, ToTheNewNamesAndNoFurther)
{
    const QString file = analysedSample();
    QString expected = statistics(file);
    // The sample must start without orphans, or the check at the end could blame the change for
    // them.
    ASSERT_TRUE(orphans(file).isEmpty());
    // The edits run in order over the whole text and replace every match. The bars keep
    // |customers| from matching inside sqlite_autoindex_customers_1, which has an edit of its own.
    for (const char *edit : GetParam().edits) {
        const QString e = QString::fromUtf8(edit);
        if (e.startsWith(u'-')) {
            QStringList lines = expected.split(u'\n');
            // The minus is cut off and the rest compared as a prefix, so "-stat1|price_changes|"
            // takes out every stat1 line of that table.
            lines.removeIf([&](const QString &l) { return l.startsWith(e.mid(1)); });
            expected = lines.join(u'\n');
        } else {
            expected.replace(e.section(u'>', 0, 0), e.section(u'>', 1));
        }
    }
    // An edit can move a line's place in the order: Regions sorts before orders, though regions
    // came after it.
    QStringList sorted = expected.split(u'\n');
    sorted.sort();
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    Status s = GetParam().change(*db);
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    db.reset();
    EXPECT_EQ(statistics(file).toStdString(), sorted.join(u'\n').toStdString());
    EXPECT_EQ(orphans(file), QStringList());
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// Neither result is checked, so the name has to exist in the sample.
std::shared_ptr<TableDef> table(Database &db, const char *name)
{
    return *(*db.tableDefs())->item(QString::fromUtf8(name));
}

std::shared_ptr<Property> fieldProperty(Database &db, const char *t, const char *f, const char *p)
{
    return *(*(*(*table(db, t)->fields())->item(QString::fromUtf8(f)))->properties())->item(QString::fromUtf8(p));
}

// An empty edit list means that the statistics must come out exactly as they were. That matters
// for the rebuilds, since SQLite deletes the statistics of a table or index when it drops it, so a
// change that makes the object again has to keep the rows. Renaming order_lines changes both its
// table name and the index entry equal to it, but leaves order_lines_product alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, StatisticsFollow,
    testing::Values(
        Move{"RenameIndex",
             [](Database &db) { return (*(*table(db, "orders")->indexes())->item(QStringLiteral("orders_newest")))->setName(QStringLiteral("by date")); },
             {"|orders_newest|>|by date|"}},
        Move{"RenameIndexInCaseOnly",
             [](Database &db) { return (*(*table(db, "orders")->indexes())->item(QStringLiteral("orders_newest")))->setName(QStringLiteral("Orders_Newest")); },
             {"|orders_newest|>|Orders_Newest|"}},
        Move{"RenameTable", [](Database &db) { return table(db, "customers")->setName(QStringLiteral("clients")); },
             {"|customers|>|clients|", "sqlite_autoindex_customers_1>sqlite_autoindex_clients_1"}},
        Move{"RenameTableInCaseOnly", [](Database &db) { return table(db, "regions")->setName(QStringLiteral("Regions")); },
             {"|regions|>|Regions|", "sqlite_autoindex_regions_1>sqlite_autoindex_Regions_1"}},
        Move{"RenameTableWithoutRowid", [](Database &db) { return table(db, "order_lines")->setName(QStringLiteral("lines")); },
             {"|order_lines|order_lines|>|lines|lines|", "|order_lines|order_lines_product|>|lines|order_lines_product|"}},
        Move{"RenameField",
             [](Database &db) { return (*(*table(db, "orders")->fields())->item(QStringLiteral("ordered_at")))->setName(QStringLiteral("placed")); },
             {}},
        Move{"DeleteIndex", [](Database &db) { return (*table(db, "orders")->indexes())->remove(QStringLiteral("orders_newest")); },
             {"-stat1|orders|orders_newest|", "-stat4|orders|orders_newest|"}},
        Move{"DeleteTable", [](Database &db) { return (*db.tableDefs())->remove(QStringLiteral("price_changes")); },
             {"-stat1|price_changes|"}},
        Move{"DeleteField", [](Database &db) { return (*table(db, "suppliers")->fields())->remove(QStringLiteral("phone")); }, {}},
        Move{"RebuildATable", [](Database &db) { return fieldProperty(db, "customers", "email", "Size")->setValue(Variant(200)); },
             {}},
        Move{"RebuildAWithoutRowidTable",
             [](Database &db) { return fieldProperty(db, "order_lines", "discount", "Required")->setValue(Variant(false)); }, {}},
        Move{"MakeAnIndexUnique",
             [](Database &db) {
                 return (*(*(*(*table(db, "orders")->indexes())->item(QStringLiteral("orders_customer_date")))->properties())
                              ->item(QStringLiteral("Unique")))
                     ->setValue(Variant(true));
             },
             {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace orv::test
