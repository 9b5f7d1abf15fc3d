// Changing a table's design through the properties of its fields and
// indexes, on real files: each property round-trips, everything else about
// the table and the database comes through the rebuild as it was, rows the
// new design would not take are counted and left alone, and writing the
// current value touches nothing.
#include "sqliteengine_p.h"
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace orv::test {
namespace {

// Something of each kind a rebuild must carry: AUTOINCREMENT counters ahead
// of the rows, rowids with gaps, collations, CHECKs, a generated column,
// foreign keys both ways (with an action), triggers, views, statistics,
// STRICT and WITHOUT ROWID tables.
const char *const kDesign = R"sql(
CREATE TABLE parents (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,
    label VARCHAR(40) DEFAULT 'none',
    score REAL CHECK (score >= 0),
    note  TEXT
);
CREATE TABLE children (
    id        INTEGER PRIMARY KEY,
    parent_id INTEGER REFERENCES parents (id) ON DELETE CASCADE,
    name      TEXT,
    doubled   INTEGER GENERATED ALWAYS AS (parent_id * 2) STORED
);
CREATE INDEX children_parent ON children (parent_id);
CREATE UNIQUE INDEX parents_label ON parents (label DESC) WHERE label IS NOT NULL;
CREATE TRIGGER parents_touch AFTER UPDATE OF note ON parents
    BEGIN UPDATE children SET name = upper(name) WHERE parent_id = NEW.id; END;
CREATE VIEW parent_names AS SELECT id, code, label FROM parents;
CREATE VIEW family AS SELECT p.code, c.name FROM parent_names AS p JOIN children AS c ON c.parent_id = p.id;
CREATE TABLE plain (a TEXT, b INTEGER, c BLOB, note TEXT);
CREATE INDEX plain_a ON plain (a COLLATE NOCASE);
CREATE INDEX plain_b ON plain (b);
CREATE TABLE typed (k INTEGER PRIMARY KEY, v TEXT, w ANY) STRICT;
CREATE TABLE pairs (a TEXT, b INT, c, PRIMARY KEY (a, b)) WITHOUT ROWID;
CREATE TABLE keyed (a TEXT, b TEXT, n INTEGER, UNIQUE (a, b));
CREATE TABLE listed (code TEXT PRIMARY KEY, label TEXT);
CREATE TABLE referring (code TEXT REFERENCES listed);

INSERT INTO parents (code, label, score, note) VALUES
    ('a', 'Ann', 1, 'x'), ('b', 'Bob', 2, 'y'), ('c', NULL, 3, 'z'), ('d', 'Dan', 4, 'w');
DELETE FROM parents WHERE code = 'd';
INSERT INTO children (parent_id, name) VALUES (1, 'one'), (1, 'two'), (2, 'three'), (NULL, 'orphan');
INSERT INTO plain VALUES ('p', 1, x'00ff', NULL), ('q', 2, NULL, 'n'), ('r', 2, x'01', NULL), ('s', 3, NULL, 'm');
DELETE FROM plain WHERE a = 'q';
INSERT INTO typed VALUES (1, 'one', 1), (2, 'two', 'zwei'), (3, '3', 3.5);
INSERT INTO pairs VALUES ('a', 1, 'x'), ('a', 2, 'y'), ('b', 1, NULL);
INSERT INTO keyed VALUES ('a', 'b', 1), ('a', 'c', 2), (NULL, 'c', 3);
INSERT INTO listed VALUES ('x', 'ex'), ('y', 'why');
INSERT INTO referring VALUES ('x'), ('y'), (NULL);
ANALYZE;
)sql";

// Whatever the file holds besides the CREATE TABLE statement of `except`:
// every row (with its rowid where there is one), every other schema row,
// the counters and the statistics.
QString stateOf(const QString &file, const QString &except)
{
    QStringList out;
    out << query(file, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                      "WHERE NOT (type = 'table' AND name = '%1') ORDER BY type, name").arg(except));
    for (const QString &line : query(file, QStringLiteral("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' "
                                                          "AND type = 'table' ORDER BY name"))) {
        const QString table = line.section(u'|', 0, 0);
        if (table == u"sqlite_schema")
            continue;
        // The engine's own tables keep their rows, not their rowids.
        const bool byValue = line.section(u'|', 1, 1) == u"1" || table.startsWith(u"sqlite_");
        out << QStringLiteral("-- ") + table;
        out << query(file, byValue ? QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table)
                                   : QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return out.join(u'\n');
}

QString tableSql(const QString &file, const QString &table)
{
    return query(file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '%1'").arg(table)).value(0);
}

// integrity_check and foreign_key_check as a fresh connection sees them.
void expectSound(const QString &file)
{
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

// A property of a field (or of an index, when index is set).
struct Target {
    const char *table;
    const char *object;
    bool index;
    const char *property;
};

std::shared_ptr<Property> propertyOf(Database &db, const QString &table, const QString &object, bool index, const QString &name)
{
    auto t = (*db.tableDefs())->item(table);
    if (!t)
        return nullptr;
    Result<std::shared_ptr<Properties>> props = makeError(0, {});
    if (index) {
        auto i = (*(*t)->indexes())->item(object);
        if (!i)
            return nullptr;
        props = (*i)->properties();
    } else {
        auto f = (*(*t)->fields())->item(object);
        if (!f)
            return nullptr;
        props = (*f)->properties();
    }
    auto p = (*props)->item(name);
    return p ? *p : nullptr;
}

std::shared_ptr<Property> propertyOf(Database &db, const Target &t)
{
    return propertyOf(db, QString::fromUtf8(t.table), QString::fromUtf8(t.object), t.index, QString::fromUtf8(t.property));
}

struct Change {
    const char *name;
    Target target;
    Variant value;      // what is written (the dialog writes text)
    Variant readBack;   // what the property reads afterwards
    const char *sql;    // the table's (or index's) new SQL
    friend void PrintTo(const Change &c, std::ostream *os) { *os << c.name; }
};

class DesignChange : public testing::TestWithParam<Change> {
protected:
    void SetUp() override { m_file = makeSqliteDatabase(QString::fromUtf8(kDesign)); }
    QString m_file;
};

// The property reads its new value from the same object and from a fresh
// connection; only the table's own SQL changed in the file, which stays
// sound; and writing the old value back gives the old value.
TEST_P(DesignChange, RoundTripsAndKeepsEverythingElse)
{
    const Change &c = GetParam();
    const QString table = QString::fromUtf8(c.target.table);
    const QString object = QString::fromUtf8(c.target.object);
    const QString sqlOf = c.target.index ? object : table;
    const QString before = stateOf(m_file, sqlOf);
    auto db = openSqlite(m_file);
    ASSERT_TRUE(db);
    auto p = propertyOf(*db, c.target);
    ASSERT_TRUE(p);
    const Variant old = *p->value();

    Status s = p->setValue(c.value);
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(*p->value(), c.readBack);
    const bool ofTheIndex = c.target.index && !QByteArray(c.sql).startsWith("CREATE TABLE");
    const QString sql = ofTheIndex ? query(m_file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = '%1'").arg(object)).value(0)
                                : tableSql(m_file, table);
    EXPECT_EQ(sql.toStdString(), c.sql);
    if (c.target.index) // the index is made again, so it moves to the end of the schema
        EXPECT_EQ(stateOf(m_file, sqlOf).split(u'\n').size(), before.split(u'\n').size());
    else
        EXPECT_EQ(stateOf(m_file, sqlOf).toStdString(), before.toStdString());
    expectSound(m_file);
    {
        auto fresh = openSqlite(m_file);
        auto again = propertyOf(*fresh, c.target);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again->value(), c.readBack);
    }

    s = p->setValue(old);
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(*p->value(), old);
    if (!c.target.index) {
        EXPECT_EQ(stateOf(m_file, sqlOf).toStdString(), before.toStdString());
    }
    expectSound(m_file);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, DesignChange,
    testing::Values(
        Change{"RequiredTrue", {"parents", "note", false, "Required"}, Variant(true), Variant(true),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'none',\n    score REAL CHECK (score >= 0),\n    note  TEXT NOT NULL\n)"},
        Change{"RequiredFalseAsText", {"parents", "code", false, "Required"}, Variant("False"), Variant(false),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'none',\n    score REAL CHECK (score >= 0),\n    note  TEXT\n)"},
        Change{"TypeOfAGeneratedField", {"children", "doubled", false, "Type"}, Variant(DaoType::Text), Variant::longInt(DaoType::Text),
               "CREATE TABLE \"children\" (\n    id        INTEGER PRIMARY KEY,\n"
               "    parent_id INTEGER REFERENCES parents (id) ON DELETE CASCADE,\n    name      TEXT,\n"
               "    doubled   TEXT GENERATED ALWAYS AS (parent_id * 2) STORED\n)"},
        Change{"DefaultLiteral", {"parents", "label", false, "DefaultValue"}, Variant("'unknown'"), Variant("'unknown'"),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'unknown',\n    score REAL CHECK (score >= 0),\n    note  TEXT\n)"},
        Change{"DefaultExpression", {"plain", "b", false, "DefaultValue"}, Variant("1 + 2"), Variant("1 + 2"),
               "CREATE TABLE \"plain\" (a TEXT, b INTEGER DEFAULT (1 + 2), c BLOB, note TEXT)"},
        Change{"DefaultNumber", {"plain", "b", false, "DefaultValue"}, Variant(-7), Variant("-7"),
               "CREATE TABLE \"plain\" (a TEXT, b INTEGER DEFAULT -7, c BLOB, note TEXT)"},
        Change{"DefaultRemoved", {"parents", "label", false, "DefaultValue"}, Variant(""), Variant::null(),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40),\n    score REAL CHECK (score >= 0),\n    note  TEXT\n)"},
        Change{"TypeAsTextOfItsNumber", {"plain", "note", false, "Type"}, Variant("12"), Variant::longInt(DaoType::Memo),
               "CREATE TABLE \"plain\" (a TEXT, b INTEGER, c BLOB, note CLOB)"},
        Change{"TypeOfAStrictField", {"typed", "v", false, "Type"}, Variant(DaoType::Decimal), Variant::longInt(DaoType::Decimal),
               "CREATE TABLE \"typed\" (k INTEGER PRIMARY KEY, v ANY, w ANY) STRICT"},
        Change{"TypeOfAWithoutRowidKey", {"pairs", "a", false, "Type"}, Variant(DaoType::Memo), Variant::longInt(DaoType::Memo),
               "CREATE TABLE \"pairs\" (a CLOB, b INT, c, PRIMARY KEY (a, b)) WITHOUT ROWID"},
        Change{"Size", {"parents", "label", false, "Size"}, Variant("60"), Variant::longInt(60),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(60) DEFAULT 'none',\n    score REAL CHECK (score >= 0),\n    note  TEXT\n)"},
        Change{"RuleReplaced", {"parents", "score", false, "ValidationRule"}, Variant("score BETWEEN 0 AND 10"),
               Variant("score BETWEEN 0 AND 10"),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'none',\n    score REAL CHECK (score BETWEEN 0 AND 10),\n    note  TEXT\n)"},
        Change{"RuleAdded", {"plain", "b", false, "ValidationRule"}, Variant("b > 0"), Variant("b > 0"),
               "CREATE TABLE \"plain\" (a TEXT, b INTEGER CHECK (b > 0), c BLOB, note TEXT)"},
        Change{"RuleRemoved", {"parents", "score", false, "ValidationRule"}, Variant(""), Variant(""),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'none',\n    score REAL,\n    note  TEXT\n)"},
        Change{"RuleText", {"parents", "score", false, "ValidationText"}, Variant("A score is never \"negative\""),
               Variant("A score is never \"negative\""),
               "CREATE TABLE \"parents\" (\n    id    INTEGER PRIMARY KEY AUTOINCREMENT,\n    code  TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
               "    label VARCHAR(40) DEFAULT 'none',\n    score REAL CONSTRAINT \"A score is never \"\"negative\"\"\" CHECK (score >= 0),\n"
               "    note  TEXT\n)"},
        Change{"IndexUnique", {"plain", "plain_a", true, "Unique"}, Variant(true), Variant(true),
               "CREATE UNIQUE INDEX plain_a ON plain (a COLLATE NOCASE)"},
        Change{"IndexNotUnique", {"parents", "parents_label", true, "Unique"}, Variant("False"), Variant(false),
               "CREATE INDEX parents_label ON parents (label DESC) WHERE label IS NOT NULL"},
        Change{"UniqueConstraintBecomesTheKey", {"keyed", "sqlite_autoindex_keyed_1", true, "Primary"}, Variant(true), Variant(true),
               "CREATE TABLE \"keyed\" (a TEXT, b TEXT, n INTEGER, PRIMARY KEY (a, b))"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- what comes through ----

TEST(DesignRebuild, CarriesCountersRowidsStatisticsAndKeys)
{
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    // Statistics of the kind another build of SQLite keeps, beside ours.
    exec(file, QStringLiteral("CREATE TABLE zz_stat4 (tbl, idx, neq, nlt, ndlt, sample);"
                              "PRAGMA writable_schema = ON;"
                              "UPDATE sqlite_schema SET name = 'sqlite_stat4', tbl_name = 'sqlite_stat4', "
                              "sql = 'CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)' WHERE name = 'zz_stat4';"));
    exec(file, QStringLiteral("INSERT INTO sqlite_stat4 VALUES ('parents', 'sqlite_autoindex_parents_1', '1', '0', '0', x'0201'),"
                              "('plain', 'plain_b', '2', '1', '1', x'0301');"));
    const QString stats = query(file, QStringLiteral("SELECT * FROM sqlite_stat1 ORDER BY tbl, idx")).join(u'\n')
                          + query(file, QStringLiteral("SELECT tbl, idx, hex(sample) FROM sqlite_stat4 ORDER BY tbl")).join(u'\n');
    ASSERT_TRUE(stats.contains(QLatin1String("parents|sqlite_autoindex_parents_1"))) << stats.toStdString();
    const QStringList sequence = query(file, QStringLiteral("SELECT * FROM sqlite_sequence"));
    ASSERT_EQ(sequence, QStringList{"parents|4"}) << "the counter is ahead of the rows";

    auto db = openSqlite(file);
    for (const auto &[table, field] : {std::pair{"parents", "note"}, std::pair{"plain", "note"}, std::pair{"children", "name"}}) {
        SCOPED_TRACE(table);
        auto type = propertyOf(*db, QString::fromLatin1(table), QString::fromLatin1(field), false, QStringLiteral("Type"));
        ASSERT_TRUE(type);
        Status s = type->setValue(Variant(DaoType::Memo));
        ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    }
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM sqlite_sequence")), sequence);
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM sqlite_stat1 ORDER BY tbl, idx")).join(u'\n')
                  + query(file, QStringLiteral("SELECT tbl, idx, hex(sample) FROM sqlite_stat4 ORDER BY tbl")).join(u'\n'),
              stats);
    EXPECT_EQ(query(file, QStringLiteral("SELECT rowid, a FROM plain")), (QStringList{"1|p", "3|r", "4|s"})) << "rowids with gaps";
    expectSound(file);

    // The counter goes on from where it was, the cascade still deletes, the
    // trigger still fires, the views still read.
    exec(file, QStringLiteral("PRAGMA foreign_keys = ON; INSERT INTO parents (code) VALUES ('e');"
                              "DELETE FROM parents WHERE code = 'a'; UPDATE parents SET note = 'changed' WHERE code = 'b';"));
    EXPECT_EQ(query(file, QStringLiteral("SELECT id FROM parents WHERE code = 'e'")), QStringList{"5"});
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM children ORDER BY id")), (QStringList{"THREE", "orphan"}));
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM family ORDER BY name")), QStringList{"b|THREE"});
    EXPECT_EQ(query(file, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'")), QStringList{"1"});
}

TEST(DesignRebuild, ForeignKeysOfTheEngineStayOnAfterwards)
{
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    auto db = openSqlite(file);
    ASSERT_TRUE(propertyOf(*db, QStringLiteral("parents"), QStringLiteral("note"), false, QStringLiteral("Required"))
                    ->setValue(Variant(true)).ok());
    // With the keys on, a table others refer to still cannot go.
    Status s = (*db->tableDefs())->remove(QStringLiteral("parents"));
    EXPECT_FALSE(s.ok());
    auto engine = std::dynamic_pointer_cast<sqlite::SqliteEngine>(engineOf(*db));
    ASSERT_TRUE(engine);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(engine->db(), "PRAGMA foreign_keys", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
}

// ---- refusals ----

struct Refusal {
    const char *name;
    const char *setup; // SQL run on the file first, or empty
    Target target;
    Variant value;
    int number;
    const char *description;
    friend void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }
};

class DesignRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DesignRefusal, SaysWhyAndLeavesEveryByte)
{
    const Refusal &r = GetParam();
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    if (*r.setup)
        exec(file, QString::fromUtf8(r.setup));
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto p = propertyOf(*db, r.target);
    ASSERT_TRUE(p);
    const Variant old = *p->value();
    Status s = p->setValue(r.value);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, r.number) << s.error().description.toStdString();
    EXPECT_EQ(s.error().description.toStdString(), r.description);
    EXPECT_EQ(*p->value(), old);
    db.reset();
    EXPECT_TRUE(fileBytes(file) == before) << "the file changed";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DesignRefusal,
    testing::Values(
        Refusal{"RequiredOverNulls", "", {"plain", "note", false, "Required"}, Variant(true), ErrorNumber::NullInRequired,
                "Cannot set the property 'Required' of field 'note' of table 'plain': it is empty (Null) in 2 rows."},
        Refusal{"RequiredOfAGeneratedFieldThatComputesNull", "", {"children", "doubled", false, "Required"}, Variant(true),
                ErrorNumber::NullInRequired,
                "Cannot set the property 'Required' of field 'doubled' of table 'children': it is empty (Null) in 1 row."},
        Refusal{"RequiredOverOneNull", "", {"parents", "label", false, "Required"}, Variant(true), ErrorNumber::NullInRequired,
                "Cannot set the property 'Required' of field 'label' of table 'parents': it is empty (Null) in 1 row."},
        Refusal{"UniqueOverDuplicates", "INSERT INTO plain VALUES ('P', 9, NULL, NULL), ('R', 9, NULL, NULL)",
                {"plain", "plain_a", true, "Unique"}, Variant(true), ErrorNumber::DuplicateValues,
                "Cannot set the property 'Unique' of index 'plain_a' of table 'plain': 4 rows hold the same values as another row."},
        Refusal{"RuleRowsBreak", "", {"plain", "b", false, "ValidationRule"}, Variant("b < 3"), ErrorNumber::RuleBroken,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': the rule fails for 1 row."},
        Refusal{"StrictTypeThatLosesValues", "", {"typed", "w", false, "Type"}, Variant(DaoType::Long), ErrorNumber::ConversionLoss,
                "Cannot set the property 'Type' of field 'w' of table 'typed': the type INTEGER cannot hold the values of 2 rows."},
        Refusal{"StrictTypeThatDoesNotExist", "", {"typed", "v", false, "Type"}, Variant(DaoType::Boolean), ErrorNumber::TypeMismatch,
                "Cannot set the property 'Type' of field 'v' of table 'typed': the fields of a STRICT table are 4 (INTEGER), "
                "7 (REAL), 10 (TEXT), 11 (BLOB) or 20 (ANY)."},
        Refusal{"TypeNoDeclaredTypeShows", "", {"plain", "b", false, "Type"}, Variant(DaoType::Single), ErrorNumber::TypeMismatch,
                "Cannot set the property 'Type' of field 'b' of table 'plain': no SQLite type is shown as type 6."},
        Refusal{"TypeThatIsNoNumber", "", {"plain", "b", false, "Type"}, Variant("Text"), ErrorNumber::TypeMismatch,
                "Cannot set the property 'Type' of field 'b' of table 'plain': 'Text' is not a type number such as 4 (Long) "
                "or 10 (Text)."},
        Refusal{"TypeThatMakesTheKeyTheRowid", "", {"listed", "code", false, "Type"}, Variant(DaoType::Long), ErrorNumber::NotSupported,
                "Cannot set the property 'Type' of field 'code' of table 'listed': as INTEGER the table's only key field "
                "would become its rowid."},
        Refusal{"SizeBelowOne", "", {"parents", "label", false, "Size"}, Variant(0), ErrorNumber::InvalidProcedureCall,
                "Cannot set the property 'Size' of field 'label' of table 'parents': a size is a whole number from 1."},
        Refusal{"DefaultNotConstant", "", {"plain", "b", false, "DefaultValue"}, Variant("a || 'x'"), ErrorNumber::EngineError,
                "Cannot set the property 'DefaultValue' of field 'b' of table 'plain': default value of column [b] is not constant."},
        Refusal{"DefaultCutShort", "", {"plain", "b", false, "DefaultValue"}, Variant("1 +"), ErrorNumber::SyntaxError,
                "Cannot set the property 'DefaultValue' of field 'b' of table 'plain': '1 +' cannot be used: it ends too early."},
        Refusal{"DefaultCallingNoFunction", "", {"plain", "b", false, "DefaultValue"}, Variant("2 * nosuch(1)"),
                ErrorNumber::SyntaxError,
                "Cannot set the property 'DefaultValue' of field 'b' of table 'plain': '2 * nosuch(1)' cannot be used: no such "
                "function: nosuch at character 5."},
        Refusal{"RuleCutShort", "", {"plain", "b", false, "ValidationRule"}, Variant("b >"), ErrorNumber::SyntaxError,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': 'b >' cannot be used: it ends too early."},
        Refusal{"RuleNamingNoField", "", {"plain", "b", false, "ValidationRule"}, Variant("b > 0 AND nosuch < 1"),
                ErrorNumber::SyntaxError,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': 'b > 0 AND nosuch < 1' cannot be used: "
                "no such column: nosuch at character 11."},
        Refusal{"DefaultThatLeavesItsParentheses", "", {"plain", "b", false, "DefaultValue"}, Variant("1), evil INTEGER, x (1"),
                ErrorNumber::SyntaxError,
                "Cannot set the property 'DefaultValue' of field 'b' of table 'plain': '1), evil INTEGER, x (1' is not one expression."},
        Refusal{"DefaultWithAComment", "", {"plain", "b", false, "DefaultValue"}, Variant("1 -- and the rest"), ErrorNumber::SyntaxError,
                "Cannot set the property 'DefaultValue' of field 'b' of table 'plain': '1 -- and the rest' is not one expression."},
        Refusal{"RuleThatLeavesItsParentheses", "", {"plain", "b", false, "ValidationRule"}, Variant("b > 0) OR (1"),
                ErrorNumber::SyntaxError,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': 'b > 0) OR (1' is not one expression."},
        Refusal{"RuleWithAStatementAfter", "", {"plain", "b", false, "ValidationRule"}, Variant("b > 0; DROP TABLE plain"),
                ErrorNumber::SyntaxError,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': 'b > 0; DROP TABLE plain' is not one "
                "expression."},
        Refusal{"RuleWithASubquery", "", {"plain", "b", false, "ValidationRule"}, Variant("b IN (SELECT id FROM parents)"),
                ErrorNumber::EngineError,
                "Cannot set the property 'ValidationRule' of field 'b' of table 'plain': subqueries prohibited in CHECK constraints."},
        Refusal{"TextWithoutARule", "", {"plain", "b", false, "ValidationText"}, Variant("Must be positive"),
                ErrorNumber::InvalidProcedureCall,
                "Cannot set the property 'ValidationText' of field 'b' of table 'plain': the field has no ValidationRule for "
                "the text to go with."},
        Refusal{"ChildRowsWithoutTheirParent", "PRAGMA foreign_keys = OFF; INSERT INTO children (parent_id, name) VALUES (9, 'lost')",
                {"children", "name", false, "Required"}, Variant(true), ErrorNumber::RelatedRecordRequired,
                "Cannot set the property 'Required' of field 'name' of table 'children': 1 row of table 'children' would not "
                "match their foreign key to table 'parents'."},
        Refusal{"KeyOthersReferToImplicitly", "", {"listed", "sqlite_autoindex_listed_1", true, "Primary"}, Variant(false),
                ErrorNumber::EngineError,
                "Cannot set the property 'Primary' of index 'sqlite_autoindex_listed_1' of table 'listed': foreign key mismatch - "
                "\"referring\" referencing \"listed\"."}),
    [](const auto &info) { return std::string(info.param.name); });

// Properties the design cannot take: no writer at all, so the Edit command
// warns before any dialog opens.
struct Fixed {
    const char *name;
    Target target;
    friend void PrintTo(const Fixed &f, std::ostream *os) { *os << f.name; }
};

class DesignReadOnly : public testing::TestWithParam<Fixed> {};

TEST_P(DesignReadOnly, RefusesEvenItsOwnValue)
{
    const Fixed &f = GetParam();
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign) + QStringLiteral(
        "CREATE VIRTUAL TABLE docs USING fts5(title, body);"));
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file);
    auto p = propertyOf(*db, f.target);
    ASSERT_TRUE(p);
    Status s = p->setValue(*p->value());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::ReadOnlyProperty) << s.error().description.toStdString();
    db.reset();
    EXPECT_TRUE(fileBytes(file) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, DesignReadOnly,
    testing::Values(Fixed{"TypeOfTheRowid", {"parents", "id", false, "Type"}},
                    Fixed{"SizeOfAnUnsizedType", {"parents", "note", false, "Size"}},
                    Fixed{"RequiredOfAWithoutRowidKey", {"pairs", "a", false, "Required"}},
                    Fixed{"DefaultOfAGeneratedField", {"children", "doubled", false, "DefaultValue"}},
                    Fixed{"VirtualTableField", {"docs", "title", false, "Required"}},
                    Fixed{"ShadowTableField", {"docs_data", "block", false, "Type"}},
                    Fixed{"SystemTableField", {"sqlite_sequence", "seq", false, "DefaultValue"}},
                    Fixed{"StatisticsField", {"sqlite_stat1", "stat", false, "Required"}},
                    Fixed{"UniqueOfAConstraint", {"parents", "sqlite_autoindex_parents_1", true, "Unique"}},
                    Fixed{"PrimaryOfAnIndexMadeByCreateIndex", {"plain", "plain_a", true, "Primary"}},
                    Fixed{"PrimaryOfAWithoutRowidTable", {"pairs", "sqlite_autoindex_pairs_1", true, "Primary"}},
                    Fixed{"PrimaryOfUniqueBesideAKey", {"parents", "sqlite_autoindex_parents_1", true, "Primary"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DesignReadOnlyFile, RefusesAsReadOnlyBeforeReadingAnything)
{
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file, SqliteOpenOptions{true});
    auto p = propertyOf(*db, QStringLiteral("parents"), QStringLiteral("note"), false, QStringLiteral("Required"));
    Status s = p->setValue(Variant(false));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::ReadOnlyDatabase);
    db.reset();
    EXPECT_TRUE(fileBytes(file) == before);
}

// Every property of every field and index that takes its own value back (as
// the Edit command writes it before the dialog opens, and as the dialog
// writes the text it shows) leaves every byte of the file as it was.
TEST(DesignProbe, TheCurrentValueChangesNoByte)
{
    for (const QString &file : {makeSqliteDatabase(QString::fromUtf8(kDesign)), copyOfSampleDatabase()}) {
        const QByteArray before = fileBytes(file);
        auto db = openSqlite(file);
        int written = 0;
        for (const auto &t : (*db->tableDefs())->items()) {
            std::vector<std::shared_ptr<Properties>> owners;
            if (auto fields = t->fields())
                for (const auto &f : (*fields)->items())
                    owners.push_back(*f->properties());
            if (auto indexes = t->indexes())
                for (const auto &i : (*indexes)->items())
                    owners.push_back(*i->properties());
            for (const auto &props : owners) {
                for (const auto &p : props->items()) {
                    auto v = p->value();
                    if (!v || p->name() == u"Name")
                        continue;
                    if (p->setValue(*v).ok()) {
                        ++written;
                        EXPECT_TRUE(p->setValue(Variant(v->toText())).ok()) << t->name().toStdString() << " " << p->name().toStdString();
                    }
                }
            }
        }
        EXPECT_GT(written, 20) << "the design properties are writable";
        db.reset();
        EXPECT_TRUE(fileBytes(file) == before) << file.toStdString();
    }
}

} // namespace
} // namespace orv::test
