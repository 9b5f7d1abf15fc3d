// What the tree reads of every table at once (the filter's field names, the
// counts it shows beside the tables) says what the engine says of each table
// on its own, also where one pass cannot read a table.
#include "daoengine.h"
#include "sqlitetesting.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

void expectAsEachTable(const QString &file)
{
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    const std::shared_ptr<Engine> engine = engineOf(*db);
    auto fields = engine->readAllFields();
    ASSERT_TRUE(fields) << fields.error().description.toStdString();
    auto counts = engine->knownRecordCounts();
    ASSERT_TRUE(counts) << counts.error().description.toStdString();
    auto tables = engine->readTables();
    ASSERT_TRUE(tables);
    for (const TableEntry &t : *tables) {
        SCOPED_TRACE(t.name.toStdString());
        auto one = engine->readFields(t.name);
        EXPECT_EQ(fields->contains(t.name), one.ok());
        if (one) {
            EXPECT_EQ(fields->value(t.name), *one);
        }
        auto known = engine->knownRecordCount(t.name);
        ASSERT_TRUE(known);
        EXPECT_EQ(counts->contains(t.name), known->has_value());
        if (*known) {
            EXPECT_EQ(counts->value(t.name).records, (*known)->records);
        }
    }
}

TEST(SqliteBulk, TheSampleAsEachTableGivesIt)
{
    const QString file = copyOfSampleDatabase();
    exec(file, QStringLiteral("ANALYZE"));
    expectAsEachTable(file);
}

TEST(SqliteBulk, ATableOfAMissingModuleIsLeftOutAndTheRestRead)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE a (x, y); CREATE TABLE b (z);"));
    // A virtual table of a module this program lacks, written as SQLite would store it.
    exec(file, QStringLiteral("PRAGMA writable_schema = ON; "
                              "INSERT INTO sqlite_schema VALUES ('table', 'gone', 'gone', 0, "
                              "'CREATE VIRTUAL TABLE gone USING nosuchmodule(a)'); PRAGMA writable_schema = OFF"));
    expectAsEachTable(file);
    auto db = openSqlite(file);
    ASSERT_TRUE(db);
    auto fields = engineOf(*db)->readAllFields();
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->value(QStringLiteral("a")), (QStringList{"x", "y"}));
    EXPECT_FALSE(fields->contains(QStringLiteral("gone")));
}

} // namespace
} // namespace orv::test
