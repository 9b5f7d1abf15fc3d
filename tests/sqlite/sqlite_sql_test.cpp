// Finding the parts of stored CREATE statements by tokens.
#include "sqlitesql.h"
#include "sqlitedb.h"
#include "sqlitetypes.h"
#include "engine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace orv::sqlite {
namespace {

namespace DaoType = orv::DaoType;

// One statement with its expected rewriting. The label becomes the last part of the test's name,
// so it has to be unique and made of letters and digits, and PrintTo makes GoogleTest show it
// instead of the raw bytes of the struct.
struct RenameCase {
    const char *label;
    const char *sql;
    const char *renamed; // with the name "N", or empty when the statement cannot be read
    friend void PrintTo(const RenameCase &c, std::ostream *os) { *os << c.label; }
};

class CreateRename : public testing::TestWithParam<RenameCase> {};

TEST_P(CreateRename, ReplacesTheNameAndNothingElse)
{
    const auto out = renameInCreate(QString::fromUtf8(GetParam().sql), QStringLiteral("N"));
    // An empty expectation stands for a statement that is refused, and the test returns here
    // because there is no text to compare.
    if (!*GetParam().renamed) {
        EXPECT_FALSE(out.has_value());
        return;
    }
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->toStdString(), GetParam().renamed);
}

// In several cases the old name occurs again in the body, in a comment, in a string or as the
// indexed table, and these must stay as they were. The new name is written in double quotes
// whichever quoting the old one had, and a schema before it goes away with it: main.[my view](x)
// becomes "N"(x).
INSTANTIATE_TEST_SUITE_P(
    Statements, CreateRename,
    testing::Values(
        RenameCase{"View", "CREATE VIEW v AS SELECT v FROM v", "CREATE VIEW \"N\" AS SELECT v FROM v"},
        RenameCase{"QuotedWithDoubledQuote", "create view \"a\"\"b\" as select 1", "create view \"N\" as select 1"},
        RenameCase{"BracketsAndSchema", "CREATE VIEW main.[my view](x) AS SELECT 1", "CREATE VIEW \"N\"(x) AS SELECT 1"},
        RenameCase{"CommentsBeforeTheName", "CREATE /* v */ VIEW -- v\n v AS SELECT 'v'", "CREATE /* v */ VIEW -- v\n \"N\" AS SELECT 'v'"},
        RenameCase{"TempIfNotExists", "CREATE TEMP VIEW IF NOT EXISTS v AS SELECT 1", "CREATE TEMP VIEW IF NOT EXISTS \"N\" AS SELECT 1"},
        RenameCase{"UniqueIndex", "CREATE UNIQUE INDEX ix ON ix (ix)", "CREATE UNIQUE INDEX \"N\" ON ix (ix)"},
        RenameCase{"Backticks", "CREATE INDEX `odd``name` ON t(a)", "CREATE INDEX \"N\" ON t(a)"},
        RenameCase{"StringAsName", "CREATE TABLE 'docs_data'(id)", "CREATE TABLE \"N\"(id)"},
        RenameCase{"NotACreate", "SELECT 1", ""},
        RenameCase{"Unterminated", "CREATE VIEW \"open AS SELECT 1", ""}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ViewSql, TheSelectIsTheTextAfterTheHeadsAs)
{
    // The select starts at its first token, without the line break and spaces after AS. The later
    // AS before a and b must not be taken for the head's.
    EXPECT_EQ(viewSelect(QStringLiteral("CREATE VIEW v(a, b) AS\n  SELECT 1 AS a, 2 AS b")), QStringLiteral("SELECT 1 AS a, 2 AS b"));
    // A view whose quoted name is "as" checks that a quoted identifier does not count as the
    // keyword.
    EXPECT_EQ(viewSelect(QStringLiteral("CREATE VIEW \"as\" AS WITH x AS (SELECT 1) SELECT * FROM x")),
              QStringLiteral("WITH x AS (SELECT 1) SELECT * FROM x"));
    EXPECT_EQ(replaceViewSelect(QStringLiteral("CREATE VIEW v(a) AS SELECT 1"), QStringLiteral("SELECT 2")),
              QStringLiteral("CREATE VIEW v(a) AS SELECT 2"));
    // CREATE TABLE also has an AS with a select behind it, but the statement is no view and gives
    // nothing.
    EXPECT_FALSE(viewSelect(QStringLiteral("CREATE TABLE v AS SELECT 1")).has_value());
}

TEST(VirtualTables, ModuleAndArgumentsAsWritten)
{
    auto d = parseVirtualTable(QStringLiteral("CREATE VIRTUAL TABLE docs USING fts5(content, title, tokenize = 'porter')"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->module, QStringLiteral("fts5"));
    EXPECT_EQ(d->arguments, QStringLiteral("content, title, tokenize = 'porter'"));
    // Lower case keywords, IF NOT EXISTS and a schema are passed over. A module without
    // parentheses gives empty arguments and still counts as parsed.
    auto bare = parseVirtualTable(QStringLiteral("create virtual table if not exists s.x using counter"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->module, QStringLiteral("counter"));
    EXPECT_EQ(bare->arguments, QString());
}

TEST(Indexes, TermsWithoutOrderAndCollationAndThePartialCondition)
{
    // The comma in lower(b || ',') sits inside both parentheses and a string, so it must not split
    // the term. Collation and direction are cut from the terms, and the condition keeps its own
    // parentheses.
    auto d = parseIndex(QStringLiteral("CREATE INDEX i ON t (a COLLATE NOCASE DESC, lower(b || ','), c ASC) WHERE a > 0 AND (b IS NOT NULL)"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->terms, (QStringList{"a", "lower(b || ',')", "c"}));
    EXPECT_EQ(d->where, QStringLiteral("a > 0 AND (b IS NOT NULL)"));
    // An index without a condition still parses and gives an empty text.
    EXPECT_EQ(parseIndex(QStringLiteral("CREATE INDEX i ON t(a)"))->where, QString());
}

TEST(Triggers, TheTableAfterTheHeadsOn)
{
    // The trigger's name begins with on and one of its columns is the quoted "on". Neither is the
    // keyword that comes before the table.
    const QString sql = QStringLiteral("CREATE TRIGGER on_v INSTEAD OF UPDATE OF \"on\", x ON main.\"v\" "
                                       "BEGIN UPDATE t SET x = 1 WHERE id IN (SELECT id FROM v); END");
    EXPECT_EQ(triggerTable(sql), QStringLiteral("v"));
    // The schema goes away with the old name, and the new one is quoted, which its space requires.
    // The v inside the body stays, since just the head is rewritten.
    EXPECT_EQ(retargetTrigger(sql, QStringLiteral("w w")),
              QStringLiteral("CREATE TRIGGER on_v INSTEAD OF UPDATE OF \"on\", x ON \"w w\" "
                             "BEGIN UPDATE t SET x = 1 WHERE id IN (SELECT id FROM v); END"));
    // Identifiers match without regard to case, but the same letters inside a string or a comment
    // are no mention.
    EXPECT_TRUE(mentionsIdentifier(sql, QStringLiteral("V")));
    EXPECT_FALSE(mentionsIdentifier(QStringLiteral("SELECT 'v' FROM t -- v"), QStringLiteral("v")));
}

TEST(TableColumns, GeneratedColumnsAndTheirExpressions)
{
    auto cols = parseTableColumns(QStringLiteral(
        "CREATE TABLE t (a INT DEFAULT (1 + 2), b AS (a * 2), c TEXT GENERATED ALWAYS AS (CAST(a AS TEXT)) STORED, "
        "CONSTRAINT pk PRIMARY KEY (a), CHECK (a > 0))"));
    ASSERT_TRUE(cols.has_value());
    // The two table constraints at the end are not columns, which leaves three of the five
    // entries. The size is asserted before the elements are indexed.
    ASSERT_EQ(cols->size(), 3u);
    // A default in parentheses looks much like a generated expression, but it must leave the
    // column an ordinary one.
    EXPECT_EQ((*cols)[0].generated, QString());
    EXPECT_EQ((*cols)[1].name, QStringLiteral("b"));
    // Column b names no kind, and SQLite then takes it as VIRTUAL.
    EXPECT_EQ((*cols)[1].generated, QStringLiteral("VIRTUAL"));
    EXPECT_EQ((*cols)[1].expression, QStringLiteral("a * 2"));
    EXPECT_EQ((*cols)[2].generated, QStringLiteral("STORED"));
    // The expression ends at the parenthesis matching its first one, so the inner pair of CAST(a
    // AS TEXT) stays whole.
    EXPECT_EQ((*cols)[2].expression, QStringLiteral("CAST(a AS TEXT)"));
}

TEST(Quoting, IdentifiersAreQuotedWithDoubledQuotes)
{
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // A null name still gives a pair of quotes, so the SQL built around it keeps an identifier in
    // that place.
    EXPECT_EQ(quoteIdentifier(QString()), QStringLiteral("\"\""));
    EXPECT_TRUE(sameName(QStringLiteral("Orders"), QStringLiteral("oRDERS")));
    EXPECT_FALSE(sameName(QStringLiteral("Ä"), QStringLiteral("ä"))) << "SQLite folds ASCII only";
}

// A failed statement's error carries SQLite's extended code itself: nobody
// asks the connection afterwards (when another statement may have run).
TEST(EngineErrors, CarryTheExtendedCode)
{
    sqlite3 *raw = nullptr;
    // SQLITE_OPEN_EXRESCODE turns extended result codes on for this connection from its opening.
    ASSERT_EQ(sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr), SQLITE_OK);
    const Connection db(raw);
    ASSERT_TRUE(execute(raw, QStringLiteral("CREATE TABLE t (k UNIQUE, n NOT NULL, c CHECK (c > 0))"), {}));
    ASSERT_TRUE(execute(raw, QStringLiteral("INSERT INTO t VALUES (1, 1, 1)"), {}));
    // Each insert breaks one constraint: the first repeats k = 1 from the row above, the second
    // has no n, the third has c = 0. All three share the primary code SQLITE_CONSTRAINT, so just
    // the extended code tells them apart. A missing table has no finer code than SQLITE_ERROR.
    const struct {
        const char *sql;
        int code;
    } cases[] = {
        {"INSERT INTO t VALUES (1, 1, 1)", SQLITE_CONSTRAINT_UNIQUE},
        {"INSERT INTO t VALUES (2, NULL, 1)", SQLITE_CONSTRAINT_NOTNULL},
        {"INSERT INTO t VALUES (3, 1, 0)", SQLITE_CONSTRAINT_CHECK},
        {"SELECT * FROM missing", SQLITE_ERROR},
    };
    for (const auto &c : cases) {
        const Status s = execute(raw, QString::fromLatin1(c.sql), QStringLiteral("Cannot"));
        ASSERT_FALSE(s) << c.sql;
        EXPECT_EQ(s.error().engineCode, c.code) << c.sql;
        EXPECT_EQ(s.error().number, ErrorNumber::EngineError) << c.sql;
        // Another statement in between changes nothing about it.
        ASSERT_TRUE(execute(raw, QStringLiteral("SELECT 1"), {}));
        EXPECT_EQ(s.error().engineCode, c.code);
    }
    // An error that did not come from SQLite carries 0 as its engine code.
    EXPECT_EQ(makeError(ErrorNumber::EngineError, QStringLiteral("x")).engineCode, 0);
}

// SQL text read byte for byte and written back: valid UTF-8 as QString reads
// it, every other byte as it was.
TEST(SqlBytes, RoundTripEveryByte)
{
    // The last literal is written in two pieces because a hex escape takes in every hex digit that
    // follows, and the a of "after" is one.
    const QByteArray cases[] = {
        "plain ascii", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "lone \xE9 byte", "cut \xE2\x82",
        "overlong \xC0\xAF and \xE0\x80\xAF", "surrogate \xED\xA0\x80", "beyond \xF4\x90\x80\x80", "\xFF\xFE\x80", "\xEF\xBB\xBF" "after a byte order mark",
    };
    for (const QByteArray &bytes : cases) {
        const QString text = sqlFromBytes(bytes.constData(), bytes.size());
        EXPECT_EQ(sqlBytes(text), bytes) << bytes.toHex().toStdString();
        // This holds for valid UTF-8, where the text must equal what Qt reads. For malformed
        // bytes, and for the byte order mark that fromUtf8 drops, the round trip above is the
        // whole check.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(text, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
        }
    }
    // A byte that is not valid UTF-8 becomes a low surrogate, 0xDC00 plus the byte: 0xE9 gives
    // 0xDCE9, which sqlBytes can turn back into that byte.
    EXPECT_EQ(sqlFromBytes("caf\xE9", 4), QStringLiteral("caf") + QChar(char16_t(0xDCE9)));
    // 0xD800 lies outside that range, so it is written as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(sqlBytes(QStringLiteral("a") + QChar(char16_t(0xD800)) + u'b'), QByteArray("a\xEF\xBF\xBD" "b"))
        << "a lone surrogate of no byte is no byte";
}

// A declared type with the DAO type and size it must map to. The declared text also serves as the
// name of the test.
struct TypeCase {
    const char *declared;
    int type;
    int size;
    friend void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.declared; }
};

class DeclaredTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(DeclaredTypes, MapToDaoTypeAndSize)
{
    EXPECT_EQ(daoTypeOfDeclared(QString::fromUtf8(GetParam().declared)), GetParam().type);
    EXPECT_EQ(daoSizeOfDeclared(QString::fromUtf8(GetParam().declared)), GetParam().size);
}

// Fixed types give their width in bytes and text gives its declared length, or 0 without one:
// VARCHAR(40) gives 40, TEXT gives 0. The precision of NUMERIC(10, 2) does not change its 16. By
// affinity POINT is an integer because it contains INT, which SQLite looks for first, and STRANGE
// matches no rule and falls to numeric. A column declared without a type counts as a blob.
INSTANTIATE_TEST_SUITE_P(
    Names, DeclaredTypes,
    testing::Values(TypeCase{"INTEGER", DaoType::Long, 4}, TypeCase{"int", DaoType::Long, 4},
                    TypeCase{"BIGINT", DaoType::BigInt, 8}, TypeCase{"unsigned big int", DaoType::BigInt, 8},
                    TypeCase{"TINYINT", DaoType::Byte, 1}, TypeCase{"SMALLINT", DaoType::Integer, 2},
                    TypeCase{"BOOLEAN", DaoType::Boolean, 1}, TypeCase{"REAL", DaoType::Double, 8},
                    TypeCase{"DOUBLE PRECISION", DaoType::Double, 8}, TypeCase{"NUMERIC(10, 2)", DaoType::Decimal, 16},
                    TypeCase{"DECIMAL", DaoType::Decimal, 16}, TypeCase{"MONEY", DaoType::Currency, 8},
                    TypeCase{"DATE", DaoType::Date, 8}, TypeCase{"DATETIME", DaoType::Date, 8},
                    TypeCase{"TEXT", DaoType::Text, 0}, TypeCase{"VARCHAR(40)", DaoType::Text, 40},
                    TypeCase{"NATIVE CHARACTER(70)", DaoType::Text, 70}, TypeCase{"CLOB", DaoType::Memo, 0},
                    TypeCase{"BLOB", DaoType::LongBinary, 0}, TypeCase{"", DaoType::LongBinary, 0},
                    TypeCase{"GUID", DaoType::Guid, 16},
                    // Other names by SQLite's affinity rules, in their order.
                    TypeCase{"POINT", DaoType::Long, 4}, TypeCase{"LONGVARCHAR", DaoType::Text, 0},
                    TypeCase{"FLOAT8", DaoType::Double, 8}, TypeCase{"STRANGE", DaoType::Decimal, 16}),
    [](const auto &info) {
        // GoogleTest accepts letters, digits and underscores in a name, so NUMERIC(10, 2) becomes
        // NUMERIC_10__2_. Two declared types must not come out equal after this, as test names
        // have to be unique.
        std::string n = info.param.declared;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n.empty() ? std::string("None") : n;
    });

} // namespace
} // namespace orv::sqlite
