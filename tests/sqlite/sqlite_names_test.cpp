// Names that need quoting: every change quotes them as identifiers, so they
// work as names and never as SQL.
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// PrintTo cuts a failure message down to the label, so the thousand-character name is not dumped
// into the output.
struct OddName {
    const char *label;
    QString name;
    friend void PrintTo(const OddName &n, std::ostream *os) { *os << n.label; }
};

class SqliteOddNames : public testing::TestWithParam<OddName> {
protected:
    void SetUp() override
    {
        m_file = makeSqliteDatabase(QStringLiteral(
            "CREATE TABLE plain (col TEXT, other INT);"
            "CREATE INDEX plain_ix ON plain (col);"
            "CREATE VIEW plain_v AS SELECT col FROM plain;"
            "INSERT INTO plain VALUES ('kept', 1);"));
        m_db = openSqlite(m_file);
        ASSERT_TRUE(m_db);
    }
    // Takes the names from the file instead of from m_db, so a rename that only changed the
    // objects in memory would show up as a mismatch.
    QStringList stored(const char *type)
    {
        return query(m_file, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = '%1' ORDER BY rowid").arg(QLatin1String(type)));
    }
    QString m_file;
    std::shared_ptr<Database> m_db;
};

TEST_P(SqliteOddNames, RenameReadAndDeleteEveryKindOfObject)
{
    const QString name = GetParam().name;
    auto table = *(*m_db->tableDefs())->item(QStringLiteral("plain"));
    auto col = *(*table->fields())->item(QStringLiteral("col"));
    auto view = *(*m_db->queryDefs())->item(QStringLiteral("plain_v"));

    // The view selects col from plain, so these two renames change both names that its text relies
    // on. Column and table end up with the same name, which SQL allows.
    ASSERT_TRUE(col->setName(name).ok());
    ASSERT_TRUE(table->setName(name).ok());
    // Members are looked up again under their table's new name.
    auto index = *(*table->indexes())->item(QStringLiteral("plain_ix"));
    // SQLite keeps tables, indexes and views in one namespace, so the index and the view need a
    // suffix to differ from the table: "select", "select ix" and "select v" for the keyword case.
    Status renamed = index->setName(name + QStringLiteral(" ix"));
    ASSERT_TRUE(renamed.ok()) << renamed.error().description.toStdString();
    ASSERT_TRUE(view->setName(name + QStringLiteral(" v")).ok());
    // Comparing whole lists also proves that the old names are gone and that no helper object was
    // left behind.
    EXPECT_EQ(stored("table"), QStringList{name});
    EXPECT_EQ(stored("index"), QStringList{name + QStringLiteral(" ix")});
    EXPECT_EQ(stored("view"), QStringList{name + QStringLiteral(" v")});

    // Everything reads back under the new names, from a fresh open too.
    auto db = openSqlite(m_file);
    auto t = (*db->tableDefs())->item(name);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(namesOf(**(*t)->fields()), (QStringList{name, QStringLiteral("other")}));
    EXPECT_EQ(namesOf(**(*t)->indexes()), QStringList{name + QStringLiteral(" ix")});
    // The single row inserted in SetUp must still be there and be counted under the new table
    // name.
    auto count = (*(*(*t)->properties())->item(QStringLiteral("RecordCount")))->value();
    ASSERT_TRUE(count.ok()) << count.error().description.toStdString();
    EXPECT_EQ(*count, Variant::longInt(1));
    auto fieldProps = (*(*(*t)->fields())->item(name))->properties();
    ASSERT_TRUE(fieldProps.ok()) << fieldProps.error().description.toStdString();
    EXPECT_EQ((*(*fieldProps)->item(QStringLiteral("DeclaredType")))->value()->toText(), QStringLiteral("TEXT"));
    // The property holds a sign and the bare column name without quotes, so the keyword case reads
    // "+select".
    auto ixFields = (*(*(*(*(*t)->indexes())->item(name + QStringLiteral(" ix")))->properties())->item(QStringLiteral("Fields")))->value();
    EXPECT_EQ(ixFields->toText(), u'+' + name);
    auto viewSql = (*(*(*(*db->queryDefs())->item(name + QStringLiteral(" v")))->properties())->item(QStringLiteral("SQL")))->value();
    EXPECT_TRUE(viewSql.ok());

    // Deleting by these names removes exactly those objects.
    ASSERT_TRUE((*(*t)->indexes())->remove(name + QStringLiteral(" ix")).ok());
    // SQLite refuses to drop a column that is indexed, used by a view or the last one left. The
    // column "other" is none of these, so it can go while the view still exists.
    ASSERT_TRUE((*(*t)->fields())->remove(QStringLiteral("other")).ok());
    ASSERT_TRUE((*db->queryDefs())->remove(name + QStringLiteral(" v")).ok());
    ASSERT_TRUE((*db->tableDefs())->remove(name).ok());
    EXPECT_TRUE(query(m_file, QStringLiteral("SELECT name FROM sqlite_schema")).isEmpty());
}

// The labels become test names, which gtest limits to letters, digits and underscores. Each name
// breaks a different shortcut: an inner double quote must be doubled to stay inside a quoted
// identifier, outer spaces are lost if the name is trimmed, and "%1 %2" is altered if the name
// passes through a second QString::arg.
INSTANTIATE_TEST_SUITE_P(
    Names, SqliteOddNames,
    testing::Values(OddName{"DoubleQuotes", QStringLiteral("say \"hi\"")},
                    OddName{"SingleQuote", QStringLiteral("it's")},
                    OddName{"Spaces", QStringLiteral("  two  words ")},
                    OddName{"Arrow", QStringLiteral("a > b -> c")},
                    OddName{"Keyword", QStringLiteral("select")},
                    OddName{"Brackets", QStringLiteral("[x]")},
                    OddName{"SqlInjection", QStringLiteral("x\"; DROP TABLE plain; --")},
                    OddName{"Percent", QStringLiteral("%1 %2")},
                    OddName{"NonLatin", QStringLiteral("顧客 Ωmega")},
                    OddName{"ThousandCharacters", QString(1000, u'n')}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(SqliteNames, ANullCharacterIsRefused)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE t(a);"));
    auto db = openSqlite(file);
    const QByteArray before = fileBytes(file);
    // A QString can hold a null character, but SQL text handed to SQLite ends at the first one.
    // This name has three characters, a, null and b, and would be cut to "a" or break the
    // statement.
    Status s = (*(*db->tableDefs())->item(QStringLiteral("t")))->setName(QStringLiteral("a") + QChar(0) + u'b');
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(fileBytes(file), before);
}

} // namespace
} // namespace orv::test
