// Reading a stored CREATE TABLE statement clause by clause and changing one
// column's declaration in it: the rest stays as written, and what comes out
// is a statement SQLite takes, meaning what was asked.
#include "sqlitesql.h"
#include "sqlitetypes.h"
#include "engine.h"
#include "sqlitedb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace orv::sqlite {
namespace {

// Every clause SQLite allows in a column definition or table constraint, with
// quotes, comments, odd spacing and no commas between table constraints.
const char *const kAwkward =
    "CREATE TABLE \"t\" ( \"a b\" VARCHAR ( 10 ) CONSTRAINT nn NOT NULL ON CONFLICT IGNORE DEFAULT (1+(2)) COLLATE \"NOCASE\",\n"
    "  [c] INT REFERENCES \"p\"(\"x\") ON DELETE SET NULL ON UPDATE SET DEFAULT MATCH FULL NOT DEFERRABLE INITIALLY IMMEDIATE "
    "CHECK (c > 0),\n"
    "  d DEFAULT -1.5e3 NULL, e DEFAULT x'00' /* , f INT */, g \"my type\" DEFAULT CURRENT_TIMESTAMP,\n"
    "  h TEXT GENERATED ALWAYS AS (upper(\"a b\")) VIRTUAL, `i` UNSIGNED BIG INT AS (c * 2) STORED,\n"
    "  CONSTRAINT pk PRIMARY KEY (\"a b\" DESC) UNIQUE (c, d) ON CONFLICT FAIL CHECK (d <> 0)\n"
    "  FOREIGN KEY (d) REFERENCES p (x) DEFERRABLE\n"
    ") WITHOUT ROWID";

// Writes the parsed columns back as one line of name[type](clauses), cutting type and clauses out
// of the statement by their spans, so that a span off by one character shows up as a wrong text.
TEST(CreateTable, EveryClauseIsReadWithItsSpans)
{
    // The spans are positions in this QString with an exclusive end, so they fit this string and
    // not, for instance, its UTF-8 bytes.
    const QString sql = QString::fromUtf8(kAwkward);
    const auto decl = parseCreateTable(sql);
    ASSERT_TRUE(decl.has_value());
    QStringList columns;
    for (const ColumnDef &c : decl->columns) {
        QStringList kinds;
        // The keyword is shown as written, followed by "=" and the name where the clause has one:
        // CONSTRAINT nn NOT NULL becomes "NOT NULL=nn".
        for (const ConstraintDecl &k : c.constraints)
            kinds << sql.mid(k.keyword.begin, k.keyword.end - k.keyword.begin) + (k.nameText.isEmpty() ? QString() : u'=' + k.nameText);
        // A column without a type has an empty span and shows as "d[]". The name comes without its
        // quotes, while the type span keeps them, as in g["my type"].
        columns << QStringLiteral("%1[%2](%3)").arg(c.name, sql.mid(c.type.begin, c.type.end - c.type.begin), kinds.join(u','));
    }
    // Column f stands inside a comment and must not appear. The SET NULL, SET DEFAULT and NOT
    // DEFERRABLE of column c belong to its REFERENCES clause and must not be listed as NULL,
    // DEFAULT or NOT NULL clauses.
    EXPECT_EQ(columns.join(u' ').toStdString(),
              "a b[VARCHAR ( 10 )](NOT NULL=nn,DEFAULT,COLLATE) c[INT](REFERENCES,CHECK) d[](DEFAULT,NULL) e[](DEFAULT) "
              "g[\"my type\"](DEFAULT) h[TEXT](GENERATED ALWAYS AS) i[UNSIGNED BIG INT](AS)");
    // Four constraints are found although no commas part them. This is an ASSERT because the lines
    // below index into the list.
    ASSERT_EQ(decl->constraints.size(), 4u);
    EXPECT_EQ(decl->constraints[0].nameText, QStringLiteral("pk"));
    // The DESC after the key column is not part of its name.
    EXPECT_EQ(decl->constraints[0].columns, QStringList{QStringLiteral("a b")});
    EXPECT_EQ(decl->constraints[1].columns, (QStringList{QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(decl->constraints[3].kind, ConstraintDecl::ForeignKey);
    const ColumnDef &a = decl->columns[0];
    // The size span holds the digits alone, without the brackets and spaces of "( 10 )".
    EXPECT_EQ(sql.mid(a.size.begin, a.size.end - a.size.begin), QStringLiteral("10"));
    // Clause 1 of this column is its DEFAULT. Its body keeps the outer parentheses, and the nested
    // pair must not end it early.
    EXPECT_EQ(sql.mid(a.constraints[1].body.begin, a.constraints[1].body.end - a.constraints[1].body.begin), QStringLiteral("(1+(2))"));
}

TEST(CreateTable, WhatItCannotReadItDoesNotGuess)
{
    // Each of these must give no result instead of a partial one: a CHECK without parentheses, a
    // list left open, a clause without its operand, a column after a table constraint, a table
    // without columns, a parameter as default, and statements that make no ordinary table.
    for (const char *sql : {"CREATE TABLE t (a CHECK a > 0)", "CREATE TABLE t (a INT NOT DEFERRABLE)", "CREATE TABLE t (a, b",
                            "CREATE TABLE t (a DEFAULT)", "CREATE TABLE t (a REFERENCES)", "CREATE TABLE t (PRIMARY KEY (a))",
                            "CREATE TABLE t (a, PRIMARY KEY (a), b INT)", "CREATE VIRTUAL TABLE t USING fts5(a)",
                            "CREATE VIEW t AS SELECT 1", "CREATE TABLE t (a CONSTRAINT)", "CREATE TABLE t (a DEFAULT ?1)"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(parseCreateTable(QString::fromUtf8(sql)).has_value());
    }
}

// One edit of kAwkward with its expected outcome. The expected statement is not written out: the
// test derives it by replacing from with to in the original, so whatever lies outside from is
// checked to be untouched.
struct Edit {
    const char *label;
    std::function<std::optional<QString>(const QString &)> edit;
    const char *from; // the part of kAwkward that changes ...
    const char *to;   // ... and what it becomes; to empty: the edit is refused
    // What SQLite then says of the column: "name|type|notnull|dflt" from
    // table_info; empty: only that SQLite takes the statement; "-": not asked
    // (a WITHOUT ROWID table cannot be without its key).
    const char *column;
    friend void PrintTo(const Edit &e, std::ostream *os) { *os << e.label; }
};

class ColumnEdit : public testing::TestWithParam<Edit> {};

// What SQLite reads of column once it has made table t from sql (beside the
// parent table p), or its error.
QString tableInfo(const QString &sql, const QString &column)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE p (x UNIQUE)", nullptr, nullptr, nullptr);
    QString out;
    char *err = nullptr;
    // A failure is handed back as text starting with "error: ", which the caller looks for. A
    // table that was made but has no such column leaves the result empty.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        out = QStringLiteral("error: ") + QString::fromUtf8(err);
    } else {
        sqlite3_stmt *st = nullptr;
        // notnull is quoted because SQLite reads the bare word as an operator.
        sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('t') WHERE name = ?1", -1, &st, nullptr);
        const QByteArray name = column.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            // A NULL dflt_value arrives as a null pointer, which fromUtf8 turns into an empty
            // string: a column without a default ends in a bare bar, as in "e||0|".
            for (int i = 0; i < 4; ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out = cols.join(u'|');
        }
        // The statement has to be finalized first, because sqlite3_close does not close a
        // connection that still has one.
        sqlite3_finalize(st);
    }
    // err is null unless the statement failed, and sqlite3_free takes null, so one call serves
    // both branches.
    sqlite3_free(err);
    sqlite3_close(db);
    return out;
}

TEST_P(ColumnEdit, ChangesOnlyItsClauseAndSQLiteReadsTheChange)
{
    const Edit &e = GetParam();
    const QString sql = QString::fromUtf8(kAwkward);
    // If from did not occur, the replacement below would change nothing and the expected text
    // would be the unedited statement.
    ASSERT_TRUE(sql.contains(QString::fromUtf8(e.from))) << e.from;
    const auto out = e.edit(sql);
    // An empty to alone does not mean a refusal: CheckRemoved has one because its clause
    // disappears. It takes an empty column as well.
    if (!*e.to && !*e.column) {
        EXPECT_FALSE(out.has_value()) << out.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(out.has_value());
    // QString::replace changes each occurrence of from, so a case whose clause occurs more than
    // once needs enough text around it to be unique.
    EXPECT_EQ(out->toStdString(), QString(sql).replace(QString::fromUtf8(e.from), QString::fromUtf8(e.to)).toStdString());
    const QString expected = QString::fromUtf8(e.column);
    if (expected == u"-")
        return;
    // The name to look up is the first part of the expected answer. Where nothing is expected that
    // name is empty, no row matches, and the test is that no error came back.
    const QString info = tableInfo(*out, expected.section(u'|', 0, 0));
    if (expected.isEmpty())
        EXPECT_FALSE(info.startsWith(QLatin1String("error"))) << info.toStdString();
    else
        EXPECT_EQ(info.toStdString(), e.column);
}

// Column names are found whatever their case ("D" edits d). KeyRef{-1, 0} is the first table
// constraint, pk, and {-1, 1} the UNIQUE after it. TypeOfAGeneratedColumn leaves its column text
// empty because table_info does not list generated columns. The parentheses put around 'x' || 'y'
// belong to the clause and do not come back in dflt_value.
INSTANTIATE_TEST_SUITE_P(
    Clauses, ColumnEdit,
    testing::Values(
        Edit{"RequiredDropsTheNullClause", [](const QString &s) { return withColumnRequired(s, QStringLiteral("D"), true); },
             "d DEFAULT -1.5e3 NULL,", "d DEFAULT -1.5e3 NOT NULL,", "d||1|-1.5e3"},
        Edit{"NotRequiredDropsTheNamedClause", [](const QString &s) { return withColumnRequired(s, QStringLiteral("a b"), false); },
             "VARCHAR ( 10 ) CONSTRAINT nn NOT NULL ON CONFLICT IGNORE DEFAULT", "VARCHAR ( 10 ) DEFAULT",
             "a b|VARCHAR ( 10 )|1|1+(2)"}, // a WITHOUT ROWID key stays required anyway
        Edit{"RequiredWhenItIs", [](const QString &s) { return withColumnRequired(s, QStringLiteral("a b"), true); },
             "NOT NULL", "NOT NULL", "a b|VARCHAR ( 10 )|1|1+(2)"},
        Edit{"DefaultAfterTheLastClause", [](const QString &s) { return withColumnDefault(s, QStringLiteral("c"), QStringLiteral("0")); },
             "CHECK (c > 0),", "CHECK (c > 0) DEFAULT 0,", "c|INT|0|0"},
        Edit{"DefaultReplacedKeepsItsPlace", [](const QString &s) { return withColumnDefault(s, QStringLiteral("a b"), QStringLiteral("'x' || 'y'")); },
             "DEFAULT (1+(2))", "DEFAULT ('x' || 'y')", "a b|VARCHAR ( 10 )|1|'x' || 'y'"},
        Edit{"DefaultRemovedBeforeAComment", [](const QString &s) { return withColumnDefault(s, QStringLiteral("e"), QString()); },
             "e DEFAULT x'00' /*", "e /*", "e||0|"},
        Edit{"DefaultThatIsNoExpression", [](const QString &s) { return withColumnDefault(s, QStringLiteral("e"), QStringLiteral("1)")); },
             "e", "", ""},
        Edit{"TypeReplaced", [](const QString &s) { return withColumnType(s, QStringLiteral("g"), QStringLiteral("INTEGER")); },
             "g \"my type\" DEFAULT", "g INTEGER DEFAULT", "g|INTEGER|0|CURRENT_TIMESTAMP"},
        Edit{"TypeWhereThereWasNone", [](const QString &s) { return withColumnType(s, QStringLiteral("e"), QStringLiteral("BLOB")); },
             "e DEFAULT x'00'", "e BLOB DEFAULT x'00'", "e|BLOB|0|x'00'"},
        Edit{"TypeOfAGeneratedColumn", [](const QString &s) { return withColumnType(s, QStringLiteral("i"), QStringLiteral("REAL")); },
             "`i` UNSIGNED BIG INT AS", "`i` REAL AS", ""},
        Edit{"Size", [](const QString &s) { return withColumnSize(s, QStringLiteral("a b"), 20); },
             "VARCHAR ( 10 )", "VARCHAR ( 20 )", "a b|VARCHAR ( 20 )|1|1+(2)"},
        Edit{"SizeWhereThereIsNone", [](const QString &s) { return withColumnSize(s, QStringLiteral("g"), 20); }, "g", "", ""},
        Edit{"CheckReplaced", [](const QString &s) { return withColumnCheck(s, QStringLiteral("c"), QStringLiteral("c >= 0")); },
             "CHECK (c > 0)", "CHECK (c >= 0)", "c|INT|0|"},
        Edit{"CheckAdded", [](const QString &s) { return withColumnCheck(s, QStringLiteral("d"), QStringLiteral("d < 9")); },
             "d DEFAULT -1.5e3 NULL,", "d DEFAULT -1.5e3 NULL CHECK (d < 9),", "d||0|-1.5e3"},
        Edit{"CheckRemoved", [](const QString &s) { return withColumnCheck(s, QStringLiteral("c"), QString()); },
             " CHECK (c > 0)", "", "c|INT|0|"},
        Edit{"CheckNamed", [](const QString &s) { return withColumnCheckName(s, QStringLiteral("c"), QStringLiteral("c is \"positive\"")); },
             "CHECK (c > 0)", "CONSTRAINT \"c is \"\"positive\"\"\" CHECK (c > 0)", "c|INT|0|"},
        Edit{"CheckNameWithoutACheck", [](const QString &s) { return withColumnCheckName(s, QStringLiteral("d"), QStringLiteral("x")); },
             "d", "", ""},
        Edit{"KeyBecomesUnique", [](const QString &s) { return withKeyPrimary(s, KeyRef{-1, 0}, false); },
             "CONSTRAINT pk PRIMARY KEY (\"a b\" DESC)", "CONSTRAINT pk UNIQUE (\"a b\" DESC)", "-"},
        Edit{"UniqueBecomesTheKey", [](const QString &s) { return withKeyPrimary(s, KeyRef{-1, 1}, true); },
             "UNIQUE (c, d) ON CONFLICT FAIL", "PRIMARY KEY (c, d) ON CONFLICT FAIL", "-"},
        Edit{"NoSuchColumn", [](const QString &s) { return withColumnRequired(s, QStringLiteral("zz"), true); }, "d", "", ""}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Expressions, SelfContainedOnly)
{
    // A bracket inside quotes does not count towards the balance, and a doubled quote does not end
    // a string.
    for (const char *ok : {"1", "(1)", "a > 0 AND (b < 2)", "'it''s'", "x'00'", "\"quoted ) name\" > 1", "  -1  "})
        EXPECT_TRUE(isSelfContainedExpression(QString::fromUtf8(ok))) << ok;
    // Such text is placed between parentheses in a statement: ") OR (" would close them early, and
    // "1 -- x" would swallow the closing one. An expression with a comment is therefore refused,
    // as is one that is empty or leaves a quote open.
    for (const char *bad : {"", "  ", "1)", "(1", ") OR (", "1; 2", "1 -- x", "1 /* x */", "'open", "\"open"})
        EXPECT_FALSE(isSelfContainedExpression(QString::fromUtf8(bad))) << bad;
}

TEST(Expressions, ADefaultIsBracketedUnlessItIsOneTerm)
{
    // "(1) + (2)" begins and ends with a bracket, but the first pair closes before the end, so it
    // needs a pair of its own, unlike "(1 + 2)". A name is bracketed because SQLite takes a bare
    // DEFAULT b as the string 'b'; in brackets it is a column, which a default may not name.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "1"}, {" -1 ", "-1"}, {"'a'", "'a'"}, {"x'00'", "x'00'"}, {"CURRENT_TIME", "CURRENT_TIME"}, {"1 + 2", "(1 + 2)"},
        {"(1) + (2)", "((1) + (2))"}, {"(1 + 2)", "(1 + 2)"}, {"- 'a'", "(- 'a')"},
        {"NULL", "NULL"}, {"true", "true"}, {"b", "(b)"}, {"\"b\"", "(\"b\")"}, {"[b]", "([b])"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(defaultClauseValue(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(Indexes, UniqueAddedOrRemoved)
{
    EXPECT_EQ(withIndexUnique(QStringLiteral("CREATE INDEX i ON t(a)"), true), QStringLiteral("CREATE UNIQUE INDEX i ON t(a)"));
    // The index's own name is the word being removed, so only the keyword before INDEX may go. The
    // rest keeps its lower case.
    EXPECT_EQ(withIndexUnique(QStringLiteral("create unique index \"unique\" on t(a) where a > 0"), false),
              QStringLiteral("create index \"unique\" on t(a) where a > 0"));
    // Nothing to change gives the statement back, whereas a statement that makes no index gives no
    // value.
    EXPECT_EQ(withIndexUnique(QStringLiteral("CREATE INDEX i ON t(a)"), false), QStringLiteral("CREATE INDEX i ON t(a)"));
    EXPECT_FALSE(withIndexUnique(QStringLiteral("CREATE TABLE i (a)"), true).has_value());
}

// The declared type written for a type number is shown as that number again,
// and a STRICT table gets only the types it allows.
TEST(DeclaredTypesForTypeNumbers, ComeBackAsTheirNumber)
{
    // Counts the numbers that have a declared type, over both kinds of table. Without the total at
    // the end, a type that dropped out of the mapping would simply be skipped by the loop.
    int mapped = 0;
    for (int code = 0; code <= 30; ++code) {
        for (bool strict : {false, true}) {
            const auto type = declaredTypeOfDao(code, strict);
            if (!type)
                continue;
            ++mapped;
            // The way back must give the same number, so two numbers cannot share one declared
            // type within the same kind of table.
            EXPECT_EQ(daoTypeOfDeclared(*type), code) << type->toStdString();
            if (strict) {
                EXPECT_TRUE((QStringList{"INTEGER", "REAL", "TEXT", "BLOB", "ANY"}).contains(*type)) << type->toStdString();
            }
        }
    }
    EXPECT_EQ(mapped, 16 + 5);
}

// The types whose values are no numbers take text that looks like one as it
// is: their declared names have no numeric affinity.
TEST(DeclaredTypesForTypeNumbers, KeepTextThatLooksLikeANumberWhereTheTypeHoldsNoNumbers)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const Connection db(raw);
    for (const int code : {DaoType::Binary, DaoType::VarBinary, DaoType::Guid, DaoType::LongBinary, DaoType::Text,
                           DaoType::Memo}) {
        const QString type = *declaredTypeOfDao(code, false);
        SCOPED_TRACE(type.toStdString());
        ASSERT_TRUE(execute(raw, QStringLiteral("CREATE TABLE t (v %1)").arg(type), {}));
        ASSERT_TRUE(execute(raw, QStringLiteral("INSERT INTO t VALUES ('0012')"), {}));
        // Under numeric affinity '0012' would be stored as the integer 12 and read "integer 12"
        // here; the type name and the leading zeros together show that the text was left alone.
        EXPECT_EQ(queryValue(raw, QStringLiteral("SELECT typeof(v) || ' ' || v FROM t"), {})->toText(), QStringLiteral("text 0012"));
        // The next type makes a table of the same name.
        ASSERT_TRUE(execute(raw, QStringLiteral("DROP TABLE t"), {}));
    }
}

} // namespace
} // namespace orv::sqlite
