// Changing a table's design through the properties of its fields and
// indexes, on real files: each property round-trips, everything else about
// the table and the database comes through the rebuild as it was, rows the
// new design would not take are counted and left alone, and writing the
// current value touches nothing.
#include "confirm.h"
#include "daoengine.h"
#include "sqliteengine_p.h"
#include "sqliterebuild.h"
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
    // The SQL of the changed table is left out because it is meant to differ. The root pages are
    // not selected either, since a table made again may lie on other pages without any change to
    // its content.
    out << query(file, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                      "WHERE NOT (type = 'table' AND name = '%1') ORDER BY type, name").arg(except));
    // The type filter leaves out views, virtual tables and their shadow tables. wr is 1 for a
    // WITHOUT ROWID table.
    for (const QString &line : query(file, QStringLiteral("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' "
                                                          "AND type = 'table' ORDER BY name"))) {
        const QString table = line.section(u'|', 0, 0);
        // Its rows were read above with the changed table's entry left out; read again here in
        // full, they would bring that entry back in.
        if (table == u"sqlite_schema")
            continue;
        // The engine's own tables keep their rows, not their rowids.
        const bool byValue = line.section(u'|', 1, 1) == u"1" || table.startsWith(u"sqlite_");
        out << QStringLiteral("-- ") + table;
        // A WITHOUT ROWID table has no rowid to select, so it is read by value. The sort by
        // columns 1 and 2 needs a table of at least two columns, which pairs, sqlite_sequence and
        // sqlite_stat1 have.
        out << query(file, byValue ? QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table)
                                   : QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return out.join(u'\n');
}

QString tableSql(const QString &file, const QString &table)
{
    // A table that does not exist gives an empty string, since value(0) of an empty list is one.
    return query(file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '%1'").arg(table)).value(0);
}

// integrity_check and foreign_key_check as a fresh connection sees them.
void expectSound(const QString &file)
{
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    // foreign_key_check returns a row for each violation, so no rows is the good answer.
    EXPECT_EQ(query(file, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

// A property of a field (or of an index, when index is set).
struct Target {
    const char *table;
    // For the index behind a UNIQUE or PRIMARY KEY constraint this is the name SQLite gives it,
    // such as sqlite_autoindex_keyed_1.
    const char *object;
    bool index;
    const char *property;
};

// Goes from the table to its field or index and on to the property. A name that is not found on
// the way gives null, so callers assert on the pointer before they use it.
std::shared_ptr<Property> propertyOf(Database &db, const QString &table, const QString &object, bool index, const QString &name)
{
    auto t = (*db.tableDefs())->item(table);
    if (!t)
        return nullptr;
    // Holds an error until one of the two branches below puts the properties of the index or field
    // in it.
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

// One property write with what must follow from it. value and readBack are kept apart because a
// write may come as text and be read as a number: "60" written to Size reads back as the long 60.
struct Change {
    const char *name;
    Target target;
    Variant value;      // what is written (the dialog writes text)
    Variant readBack;   // what the property reads afterwards
    const char *sql;    // the table's (or index's) new SQL
    friend void PrintTo(const Change &c, std::ostream *os) { *os << c.name; }
};

// Each case gets a database file of its own, so one change cannot affect the next.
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
    // The name whose SQL the change rewrites. stateOf leaves out entries of type 'table' only, so
    // with an index's name nothing is left out and the changed SQL is part of the state; this is
    // why index cases compare no more than the number of lines.
    const QString sqlOf = c.target.index ? object : table;
    const QString before = stateOf(m_file, sqlOf);
    auto db = openSqlite(m_file);
    ASSERT_TRUE(db);
    auto p = propertyOf(*db, c.target);
    ASSERT_TRUE(p);
    // Kept from before the change, to be written back in the second half of the test.
    const Variant old = *p->value();

    Status s = p->setValue(c.value);
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(*p->value(), c.readBack);
    // The index behind a constraint has no SQL of its own, so turning UNIQUE (a, b) into the
    // primary key shows in the table's statement. The expected text tells which of the two
    // statements to read.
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
        // A second connection has to find the value in the file, so a value merely remembered by
        // the first one would not pass.
        auto fresh = openSqlite(m_file);
        auto again = propertyOf(*fresh, c.target);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again->value(), c.readBack);
    }

    // The way back is a change like the first, with a rebuild of its own. The table's own
    // statement is left out of stateOf, so the value and the rest of the file must return, not the
    // exact wording.
    s = p->setValue(old);
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(*p->value(), old);
    if (!c.target.index) {
        EXPECT_EQ(stateOf(m_file, sqlOf).toStdString(), before.toStdString());
    }
    expectSound(m_file);
}

// A table's statement comes back with its name in quotes and one clause changed, line breaks and
// spacing included, while a CREATE INDEX statement gains or loses just the word UNIQUE. RuleText
// shows where a ValidationText is kept: as the name of the CHECK constraint, with inner quotes
// doubled. In the STRICT table Decimal is declared as ANY. An empty text removes a default or a
// rule; the removed default then reads as Null, the removed rule as an empty text.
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
    // The plan of this test is to record counter, statistics and rowids, rebuild three tables
    // through a type change, compare, and then use the database to see that keys, trigger and
    // views still work.
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    // Statistics of the kind another build of SQLite keeps, beside ours.
    exec(file, QStringLiteral("CREATE TABLE zz_stat4 (tbl, idx, neq, nlt, ndlt, sample);"
                              "PRAGMA writable_schema = ON;"
                              "UPDATE sqlite_schema SET name = 'sqlite_stat4', tbl_name = 'sqlite_stat4', "
                              "sql = 'CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)' WHERE name = 'zz_stat4';"));
    // SQLite does not let a table be created under a sqlite_ name, hence the renamed schema entry
    // above. The rows go in with a separate call, because the connection that edited the entry
    // still knows the table as zz_stat4.
    exec(file, QStringLiteral("INSERT INTO sqlite_stat4 VALUES ('parents', 'sqlite_autoindex_parents_1', '1', '0', '0', x'0201'),"
                              "('plain', 'plain_b', '2', '1', '1', x'0301');"));
    // The samples are blobs, so they are compared as hex text.
    const QString stats = query(file, QStringLiteral("SELECT * FROM sqlite_stat1 ORDER BY tbl, idx")).join(u'\n')
                          + query(file, QStringLiteral("SELECT tbl, idx, hex(sample) FROM sqlite_stat4 ORDER BY tbl")).join(u'\n');
    // Makes sure that there are statistics to lose; two empty texts would compare equal as well.
    ASSERT_TRUE(stats.contains(QLatin1String("parents|sqlite_autoindex_parents_1"))) << stats.toStdString();
    const QStringList sequence = query(file, QStringLiteral("SELECT * FROM sqlite_sequence"));
    // Row 'd' had id 4 and was deleted, so the highest id left is 3. A counter worked out again
    // from the rows would be 3 and fail the comparison below.
    ASSERT_EQ(sequence, QStringList{"parents|4"}) << "the counter is ahead of the rows";

    auto db = openSqlite(file);
    // Among the three are the parent of a foreign key with its AUTOINCREMENT counter, a plain
    // table with a gap in its rowids, and a child table with a generated column.
    for (const auto &[table, field] : {std::pair{"parents", "note"}, std::pair{"plain", "note"}, std::pair{"children", "name"}}) {
        SCOPED_TRACE(table);
        auto type = propertyOf(*db, QString::fromLatin1(table), QString::fromLatin1(field), false, QStringLiteral("Type"));
        ASSERT_TRUE(type);
        // Memo is declared as CLOB, which has text affinity like TEXT, so the values stay as they
        // are and no conversion has to be confirmed.
        Status s = type->setValue(Variant(DaoType::Memo));
        ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    }
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM sqlite_sequence")), sequence);
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM sqlite_stat1 ORDER BY tbl, idx")).join(u'\n')
                  + query(file, QStringLiteral("SELECT tbl, idx, hex(sample) FROM sqlite_stat4 ORDER BY tbl")).join(u'\n'),
              stats);
    // The deleted row 'q' had rowid 2. Rows copied without their rowids would be numbered 1, 2, 3.
    EXPECT_EQ(query(file, QStringLiteral("SELECT rowid, a FROM plain")), (QStringList{"1|p", "3|r", "4|s"})) << "rowids with gaps";
    expectSound(file);

    // The counter goes on from where it was, the cascade still deletes, the
    // trigger still fires, the views still read.
    exec(file, QStringLiteral("PRAGMA foreign_keys = ON; INSERT INTO parents (code) VALUES ('e');"
                              "DELETE FROM parents WHERE code = 'a'; UPDATE parents SET note = 'changed' WHERE code = 'b';"));
    // The counter stood at 4, so the next id is 5 although 4 is free.
    EXPECT_EQ(query(file, QStringLiteral("SELECT id FROM parents WHERE code = 'e'")), QStringList{"5"});
    // Deleting 'a' takes its children 'one' and 'two' along through the cascade. The update of b's
    // note fires the trigger, which turns 'three' into 'THREE'. The orphan has no parent and is
    // touched by neither.
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM children ORDER BY id")), (QStringList{"THREE", "orphan"}));
    // family reads through parent_names, so this shows that a view on a view still finds the
    // rebuilt tables.
    EXPECT_EQ(query(file, QStringLiteral("SELECT * FROM family ORDER BY name")), QStringList{"b|THREE"});
    EXPECT_EQ(query(file, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'")), QStringList{"1"});
}

// A table keyed by one TEXT column has rowids of its own (its key is no alias
// of the rowid, with an index of its own): the rebuild keeps them, gap and all.
TEST(DesignRebuild, ATableKeyedByOneTextColumnKeepsItsRowids)
{
    const QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE coded (code TEXT PRIMARY KEY, label TEXT);"
        "INSERT INTO coded VALUES ('a', 'one'), ('b', 'two'), ('c', 'three'); DELETE FROM coded WHERE code = 'b';"));
    // The gap has to be there to begin with. Were the rows numbered anew by the change, 'c' would
    // come out with rowid 2.
    ASSERT_EQ(query(file, QStringLiteral("SELECT rowid, code FROM coded ORDER BY rowid")), (QStringList{"1|a", "3|c"}));
    auto db = openSqlite(file);
    auto required = propertyOf(*db, QStringLiteral("coded"), QStringLiteral("label"), false, QStringLiteral("Required"));
    ASSERT_TRUE(required);
    const Status s = required->setValue(Variant(true));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(query(file, QStringLiteral("SELECT rowid, code FROM coded ORDER BY rowid")), (QStringList{"1|a", "3|c"}));
    expectSound(file);
}

// Rows that break a foreign key already (written by a program with foreign
// keys off) are not the change's doing: a change that breaks none of its own
// goes through and leaves them as they are. A row the change makes break one
// (here put in by the change's own connection while it runs) is refused.
TEST(DesignRebuild, OnlyRowsTheChangeMakesBreakAForeignKeyBlockIt)
{
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    // No parent has id 9, and the row can go in because foreign keys are off on this connection.
    exec(file, QStringLiteral("PRAGMA foreign_keys = OFF; INSERT INTO children (parent_id, name) VALUES (9, 'lost');"));
    auto db = openSqlite(file);
    auto required = propertyOf(*db, QStringLiteral("children"), QStringLiteral("name"), false, QStringLiteral("Required"));
    ASSERT_TRUE(required);
    // The names are filled in every row, so nothing but the row that was already broken could
    // stand in the way.
    const Status s = required->setValue(Variant(true));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(query(file, QStringLiteral("SELECT name FROM children WHERE parent_id = 9")), QStringList{"lost"});

    // The hook needs the engine's raw connection: a row written there becomes part of the running
    // change, which a write from another connection could not.
    auto engine = std::dynamic_pointer_cast<sqlite::SqliteEngine>(engineOf(*db));
    ASSERT_TRUE(engine);
    // Taken after the first change, which went through and altered the file.
    const QByteArray before = fileBytes(file);
    // Runs at the named steps of a change. At "statistics" it adds a child of parent 8, which does
    // not exist, and then returns an OK status so that the change goes on to its own check of the
    // foreign keys.
    sqlite::setChangeStepHook([&](const char *step) {
        if (qstrcmp(step, "statistics") == 0)
            sqlite3_exec(engine->db(), "INSERT INTO children (parent_id, name) VALUES (8, 'new')", nullptr, nullptr, nullptr);
        return Status();
    });
    const Status refused = propertyOf(*db, QStringLiteral("children"), QStringLiteral("name"), false, QStringLiteral("Required"))
                               ->setValue(Variant(false));
    // The hook is set globally and captures locals of this test by reference, so it is cleared
    // before the first ASSERT that could leave the function.
    sqlite::setChangeStepHook({});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, ErrorNumber::RelatedRecordRequired);
    // The count is 1 although two rows now lack their parent: 'lost' was broken before the change
    // and is not held against it.
    EXPECT_EQ(refused.error().description.toStdString(),
              "Cannot set the property 'Required' of field 'name' of table 'children': 1 row of table 'children' would not "
              "match their foreign key to table 'parents'.");
    // Compared inside EXPECT_TRUE, so a failure does not print two whole files. The equality also
    // shows that the row added by the hook was rolled back with the change.
    EXPECT_TRUE(fileBytes(file) == before);
}

// Another program changed the table (a rule of another field) just before:
// the change is planned on the table as it is inside the change's
// transaction, so the other program's rule stays.
TEST(DesignRebuild, AChangeAnotherProgramCommittedJustBeforeIsKept)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t (a INTEGER CHECK (a > 0), b TEXT); INSERT INTO t VALUES (1, 'x');"));
    auto db = openSqlite(file);
    // The property is fetched before the other program's change, so it comes from the table as it
    // was with CHECK (a > 0).
    auto required = propertyOf(*db, QStringLiteral("t"), QStringLiteral("b"), false, QStringLiteral("Required"));
    ASSERT_TRUE(required);
    // Swaps the table for one with another rule on a, under the same name and while the first
    // connection stays open.
    exec(file, QStringLiteral("BEGIN; CREATE TABLE t2 (a INTEGER CHECK (a >= 1), b TEXT); INSERT INTO t2 SELECT * FROM t;"
                              "DROP TABLE t; ALTER TABLE t2 RENAME TO t; COMMIT;"));
    const Status s = required->setValue(Variant(true));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    // Had the change been planned on the statement read earlier, CHECK (a > 0) would be back here.
    EXPECT_EQ(tableSql(file, QStringLiteral("t")), QStringLiteral("CREATE TABLE \"t\" (a INTEGER CHECK (a >= 1), b TEXT NOT NULL)"));
}

// Bytes of the stored SQL that are no UTF-8 (another program wrote them into
// a default, a rule, a partial index's condition, a trigger's body) come
// through a change of another field unchanged: not as U+FFFD.
TEST(DesignRebuild, BytesThatAreNoUtf8ComeThroughAsTheyWere)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE seed (x);"));
    const QByteArray table = "CREATE TABLE t (a TEXT DEFAULT 'caf\xE9', b TEXT CHECK (b <> '\xFF\xFE'), c TEXT)";
    const QByteArray index = "CREATE INDEX ti ON t (a) WHERE a <> '\xC3('";
    const QByteArray trigger = "CREATE TRIGGER tt AFTER INSERT ON t BEGIN SELECT '\xED\xA0\x80', '\xF4\x90\x80\x80'; END";
    sqlite3 *raw = nullptr;
    // The statements are run through the C interface as bytes. A QString would already have
    // replaced what is no UTF-8 before SQLite saw it.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const QByteArray &sql : {table, index, trigger})
        EXPECT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close_v2(raw);
    // hex() is worked out inside SQLite, so what passes through QString on the way here is plain
    // ASCII and cannot hide a changed byte.
    const auto storedHex = [&](const char *name) {
        return query(file, QStringLiteral("SELECT hex(sql) FROM sqlite_schema WHERE name = '%1'").arg(QLatin1String(name))).value(0);
    };
    auto db = openSqlite(file);
    auto required = propertyOf(*db, QStringLiteral("t"), QStringLiteral("c"), false, QStringLiteral("Required"));
    ASSERT_TRUE(required);
    const Status s = required->setValue(Variant(true));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    // Built from the original bytes with the two differences a rebuild makes here: the table's
    // name in quotes and the new clause on c. Index and trigger have to match without any
    // difference.
    QByteArray expected = table;
    expected.replace("CREATE TABLE t ", "CREATE TABLE \"t\" ").replace("c TEXT)", "c TEXT NOT NULL)");
    // hex() of SQLite writes capitals and QByteArray::toHex small letters.
    EXPECT_EQ(storedHex("t"), QString::fromLatin1(expected.toHex().toUpper()));
    EXPECT_EQ(storedHex("ti"), QString::fromLatin1(index.toHex().toUpper()));
    EXPECT_EQ(storedHex("tt"), QString::fromLatin1(trigger.toHex().toUpper()));
}

// A "|" is only a character of a name or a default to the design check.
TEST(DesignRebuild, ABarInANameOrADefaultIsNoSeparator)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE p (\"a|b\" TEXT DEFAULT 'x|y', c TEXT); INSERT INTO p VALUES ('1', '2');"));
    auto db = openSqlite(file);
    // The second change starts from the table the first one has already rebuilt, so both the field
    // beside the odd name and that field itself are tried.
    for (const char *field : {"c", "a|b"}) {
        auto required = propertyOf(*db, QStringLiteral("p"), QString::fromUtf8(field), false, QStringLiteral("Required"));
        ASSERT_TRUE(required) << field;
        const Status s = required->setValue(Variant(true));
        EXPECT_TRUE(s.ok()) << field << ": " << s.error().description.toStdString();
    }
    // The new clause goes behind the DEFAULT of "a|b", whose text is kept with its bar.
    EXPECT_EQ(tableSql(file, QStringLiteral("p")), QStringLiteral("CREATE TABLE \"p\" (\"a|b\" TEXT DEFAULT 'x|y' NOT NULL, c TEXT NOT NULL)"));
}

// The design check compares the whole design: a clause other than the one the
// change rewrites that comes out different (here made so by the change's own
// connection while it runs) refuses the change, whatever the clause.
struct ClauseCase {
    const char *name;
    const char *as;   // what the clause becomes
    const char *was;  // the clause as it was, which the refusal names
    friend void PrintTo(const ClauseCase &c, std::ostream *os) { *os << c.name; }
};

class DesignCheck : public testing::TestWithParam<ClauseCase> {};

// Imitates a rebuild that goes wrong. While the change runs, the hook puts a table in place that
// has the requested NOT NULL and one further clause altered; the check must refuse it, name the
// clause that was lost and leave the file untouched.
TEST_P(DesignCheck, RefusesAnyOtherClauseThatCameOutDifferent)
{
    const char *table = "CREATE TABLE t (a INTEGER CONSTRAINT positive CHECK (a > 0), b TEXT COLLATE NOCASE, "
                        "c INTEGER GENERATED ALWAYS AS (a * 2) VIRTUAL, d TEXT)";
    // The one row satisfies each of the altered tables too, so a refusal comes from comparing the
    // design and not from the data. c is generated and gets no value.
    const QString file = makeSqliteDatabase(QString::fromUtf8(table) + QStringLiteral("; INSERT INTO t (a, b, d) VALUES (1, 'x', 'y');"));
    const QByteArray before = fileBytes(file);
    auto db = openSqlite(file);
    auto engine = std::dynamic_pointer_cast<sqlite::SqliteEngine>(engineOf(*db));
    ASSERT_TRUE(engine);
    // This is the difference that was asked for. With it in place the swapped clause is the single
    // surprise left for the check.
    QString remade = QString::fromUtf8(table).replace(QStringLiteral("d TEXT)"), QStringLiteral("d TEXT NOT NULL)"));
    // The old clause must occur in the statement exactly as given. Otherwise nothing is swapped
    // and the table is just what the change should produce.
    remade.replace(QString::fromUtf8(GetParam().was), QString::fromUtf8(GetParam().as));
    // The table is built as x and renamed at the end, because t still exists and supplies the
    // rows.
    remade.replace(QStringLiteral("CREATE TABLE t "), QStringLiteral("CREATE TABLE x "));
    sqlite::setChangeStepHook([&](const char *step) {
        // By this step the table has been made anew, and the check is still to come. The hook uses
        // the engine's connection, so its statements belong to the change and are undone with it.
        if (qstrcmp(step, "statistics") == 0) {
            const QByteArray sql = (remade + QStringLiteral("; INSERT INTO x (a, b, d) SELECT a, b, d FROM t; DROP TABLE t;"
                                                            "ALTER TABLE x RENAME TO t;")).toUtf8();
            EXPECT_EQ(sqlite3_exec(engine->db(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(engine->db());
        }
        return Status();
    });
    const Status s = propertyOf(*db, QStringLiteral("t"), QStringLiteral("d"), false, QStringLiteral("Required"))->setValue(Variant(true));
    // Cleared before the assertions, since the hook refers to variables of this test and would
    // otherwise stay set if one of them returned early.
    sqlite::setChangeStepHook({});
    ASSERT_FALSE(s.ok()) << "a changed clause went unnoticed";
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("would not come out as it was"))) << s.error().description.toStdString();
    EXPECT_TRUE(s.error().description.contains(QString::fromUtf8(GetParam().was))) << s.error().description.toStdString();
    // Closes the connection first, so that whatever closing it might write is part of the
    // comparison.
    db.reset();
    EXPECT_TRUE(fileBytes(file) == before);
}

INSTANTIATE_TEST_SUITE_P(Clauses, DesignCheck,
                         testing::Values(ClauseCase{"Check", "CHECK (a >= 0)", "CHECK (a > 0)"},
                                         ClauseCase{"Collation", "COLLATE RTRIM", "COLLATE NOCASE"},
                                         ClauseCase{"GeneratedExpression", "(a * 3)", "(a * 2)"},
                                         ClauseCase{"ConstraintName", "CONSTRAINT above_zero", "CONSTRAINT positive"}),
                         [](const testing::TestParamInfo<ClauseCase> &i) { return std::string(i.param.name); });

// A new type of a field of a table that is not STRICT converts values by
// SQLite's affinity: whoever asked is asked first, with how many values would
// change and one of them; without a yes (or without anybody to ask) nothing
// changes and the refusal says the same. No value that would change: nobody
// is asked.
class TypeConversion : public testing::Test {
protected:
    // Three values of v change as INTEGER: '01234' to 1234, '1e3' to 1000 and ' 42 ' to 42. 'abc'
    // stays text and Null stays Null, so neither is counted. w holds a Null and a blob besides its
    // text. The members are initialised in this order, so the file exists when db opens it.
    QString file = makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT, w TEXT);"
        "INSERT INTO t VALUES (1, '01234', 'a'), (2, '1e3', 'b'), (3, ' 42 ', NULL), (4, 'abc', x'00'), (5, NULL, 'c');"));
    std::shared_ptr<Database> db = openSqlite(file);
    std::shared_ptr<Property> type(const char *field)
    {
        return propertyOf(*db, QStringLiteral("t"), QString::fromLatin1(field), false, QStringLiteral("Type"));
    }
    QStringList asked;
    // Makes a callback that notes the question in asked and gives a fixed answer, so a test can
    // check both the wording and whether anything was asked. It keeps a pointer to the fixture and
    // must not outlive it.
    std::function<bool(const QString &)> answering(bool yes)
    {
        return [this, yes](const QString &q) {
            asked << q;
            return yes;
        };
    }
    // Both texts carry the same count and example, so a user who is refused reads what a user who
    // is asked would read.
    const char *kRefusal = "Cannot set the property 'Type' of field 'v' of table 't': 3 values would change, such as '01234' to 1234.";
    const char *kQuestion = "3 values would change, such as '01234' to 1234. Change the type of field 'v' to INTEGER all the same?";
};

TEST_F(TypeConversion, NobodyToAskRefusesWithTheCountAndAnExample)
{
    const QByteArray before = fileBytes(file);
    // No ConfirmScope is open here, so there is nobody to put the question to.
    const Status s = type("v")->setValue(Variant(DaoType::Long));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::ConversionLoss);
    EXPECT_EQ(s.error().description.toStdString(), kRefusal);
    EXPECT_TRUE(fileBytes(file) == before);
}

TEST_F(TypeConversion, NoRefusesAndChangesNothing)
{
    const QByteArray before = fileBytes(file);
    // In force until the end of the test, which is why declined() can still be read after the
    // write.
    const ConfirmScope confirm(answering(false));
    const Status s = type("v")->setValue(Variant(DaoType::Long));
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(kQuestion)});
    // Tells a refusal by the user apart from a change that failed for another reason.
    EXPECT_TRUE(confirm.declined());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().description.toStdString(), kRefusal);
    EXPECT_TRUE(fileBytes(file) == before);
}

TEST_F(TypeConversion, YesConvertsAsSQLiteDoes)
{
    const ConfirmScope confirm(answering(true));
    const Status s = type("v")->setValue(Variant(DaoType::Long));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(kQuestion)});
    // '1e3' ends up as an integer because its value is whole. 'abc' does not look like a number,
    // so SQLite keeps the text even in an INTEGER column.
    EXPECT_EQ(query(file, QStringLiteral("SELECT typeof(v) || ':' || quote(v) FROM t ORDER BY k")),
              (QStringList{"integer:1234", "integer:1000", "integer:42", "text:'abc'", "null:NULL"}));
}

TEST_F(TypeConversion, NothingThatWouldChangeAsksNothing)
{
    // The prepared answer is no, so a question asked needlessly would show in asked and would make
    // the change fail as well.
    const ConfirmScope confirm(answering(false));
    // TEXT and CLOB have the same affinity, so neither the texts nor the blob in w would change.
    const Status s = type("w")->setValue(Variant(DaoType::Memo));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(asked, QStringList());
    EXPECT_EQ(tableSql(file, QStringLiteral("t")), QStringLiteral("CREATE TABLE \"t\" (k INTEGER PRIMARY KEY, v TEXT, w CLOB)"));
}

// The values change between the question and the change (another program
// adds one): the change converts only what the user agreed to, so it is refused.
TEST_F(TypeConversion, ValuesChangedAfterTheAnswerAreRefused)
{
    // The insert runs while the question is open and needs the write lock, so the change may not
    // be holding a write transaction while it waits for the answer.
    const ConfirmScope confirm([&](const QString &q) {
        asked << q;
        exec(file, QStringLiteral("INSERT INTO t VALUES (6, '7', NULL)"));
        return true;
    });
    const Status s = type("v")->setValue(Variant(DaoType::Long));
    ASSERT_FALSE(s.ok());
    // The yes was given for 3 values and there are 4 now. The count is taken again after the
    // answer, and a different one refuses the change.
    EXPECT_EQ(s.error().description.toStdString(),
              "Cannot set the property 'Type' of field 'v' of table 't': 4 values would change, such as '01234' to 1234 "
              "(the field's values changed meanwhile).");
    // '01234' is still text: the consent did not lead to a partial conversion either.
    EXPECT_EQ(query(file, QStringLiteral("SELECT typeof(v) FROM t WHERE k = 1")), QStringList{"text"});
}

TEST(DesignRebuild, ForeignKeysOfTheEngineStayOnAfterwards)
{
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    auto db = openSqlite(file);
    // A rebuild of the table that children refers to, after which the setting is looked at.
    ASSERT_TRUE(propertyOf(*db, QStringLiteral("parents"), QStringLiteral("note"), false, QStringLiteral("Required"))
                    ->setValue(Variant(true)).ok());
    // With the keys on, a table others refer to still cannot go.
    Status s = (*db->tableDefs())->remove(QStringLiteral("parents"));
    EXPECT_FALSE(s.ok());
    // foreign_keys belongs to a connection and is not stored in the file, so it has to be asked on
    // the engine's own handle; another connection would report its own setting.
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
    // Names the case in the output of the test run.
    const char *name;
    const char *setup; // SQL run on the file first, or empty
    Target target;
    Variant value;
    int number;
    const char *description;
    friend void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }
};

class DesignRefusal : public testing::TestWithParam<Refusal> {};

// Besides number and text of the error, this checks that the property still reads its old value
// and that not one byte of the file has changed.
TEST_P(DesignRefusal, SaysWhyAndLeavesEveryByte)
{
    const Refusal &r = GetParam();
    const QString file = makeSqliteDatabase(QString::fromUtf8(kDesign));
    if (*r.setup)
        exec(file, QString::fromUtf8(r.setup));
    // Taken after the setup SQL, so the rows it adds count as the state to be kept.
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
    // The connection is closed before the comparison, which then covers anything written on
    // closing.
    db.reset();
    EXPECT_TRUE(fileBytes(file) == before) << "the file changed";
}

// The counts follow from kDesign. note is Null for 'p' and 'r', 'q' being deleted: 2 rows. doubled
// is Null for the orphan: 1. The setup adds 'P' and 'R', equal to 'p' and 'r' under NOCASE: 4. b <
// 3 fails for 's' alone. As INTEGER, w cannot hold 'zwei' and 3.5: 2. Positions in messages count
// from 1, so nosuch in "2 * nosuch(1)" is at character 5. referring names listed without a column
// and so depends on its primary key.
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
        Refusal{"DefaultThatIsABareFieldName", "", {"plain", "b", false, "DefaultValue"}, Variant("a"), ErrorNumber::EngineError,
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
        Refusal{"KeyOthersReferToImplicitly", "", {"listed", "sqlite_autoindex_listed_1", true, "Primary"}, Variant(false),
                ErrorNumber::EngineError,
                "Cannot set the property 'Primary' of index 'sqlite_autoindex_listed_1' of table 'listed': foreign key mismatch - "
                "\"referring\" referencing \"listed\"."}),
    [](const auto &info) { return std::string(info.param.name); });

// Properties the design cannot take: no writer at all, so the Edit command
// warns before any dialog opens.
struct Fixed {
    // Names the case in the output of the test run.
    const char *name;
    Target target;
    friend void PrintTo(const Fixed &f, std::ostream *os) { *os << f.name; }
};

class DesignReadOnly : public testing::TestWithParam<Fixed> {};

// Writes back the value just read. A property that can be set accepts that without changing the
// file, so a ReadOnlyProperty error here comes from the property itself and not from the value.
TEST_P(DesignReadOnly, RefusesEvenItsOwnValue)
{
    const Fixed &f = GetParam();
    // The full-text table brings shadow tables such as docs_data with it, which gives the cases a
    // virtual table and a shadow table to try.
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

// The id of parents is an INTEGER PRIMARY KEY and so the rowid itself. sqlite_autoindex_parents_1
// belongs to the UNIQUE on code: its uniqueness is part of that constraint, and it cannot become
// the primary key because id already is one.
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
    // The option opens the file for reading only.
    auto db = openSqlite(file, SqliteOpenOptions{true});
    auto p = propertyOf(*db, QStringLiteral("parents"), QStringLiteral("note"), false, QStringLiteral("Required"));
    // note is not required, so this writes the value the property already has. On a writable file
    // that would pass; here the read-only database is reported before the values are compared.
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
    // Runs over the table designs above and over the sample database, so the rule is not tied to
    // one set of declarations.
    for (const QString &file : {makeSqliteDatabase(QString::fromUtf8(kDesign)), copyOfSampleDatabase()}) {
        const QByteArray before = fileBytes(file);
        auto db = openSqlite(file);
        int written = 0;
        for (const auto &t : (*db->tableDefs())->items()) {
            // Gathers the properties of a table's fields and indexes in one list, so both go
            // through the same loop. A table that cannot list its fields or indexes adds nothing.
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
                    // Left out are names, and properties whose value cannot be read and which
                    // therefore have nothing to write back.
                    if (!v || p->name() == u"Name")
                        continue;
                    // A property without a writer refuses even its own value; that is expected
                    // here and is passed over without a failure.
                    if (p->setValue(*v).ok()) {
                        ++written;
                        // The same value once more in the form of text: a property that takes a
                        // number or a Boolean must also recognise its own value when it is spelled
                        // out.
                        EXPECT_TRUE(p->setValue(Variant(v->toText())).ok()) << t->name().toStdString() << " " << p->name().toStdString();
                    }
                }
            }
        }
        // Refused writes are passed over in the loop, so without this count the test would succeed
        // even if no property could be written.
        EXPECT_GT(written, 20) << "the design properties are writable";
        // Closed before the file is read again, so the comparison sees its final state.
        db.reset();
        EXPECT_TRUE(fileBytes(file) == before) << file.toStdString();
    }
}

} // namespace
} // namespace orv::test
