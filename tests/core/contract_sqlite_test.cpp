// The data-access contract on a copy of the sample SQLite database.
#include "contract_suite.h"

#include "testenv.h"

#include <sqlite3.h>

namespace orv::test {
namespace {

// Runs the shared contract suite on the SQLite engine by instantiating it with one writable case.
// The case's file function supplies a copy for each test, and addSqliteTable changes that copy
// over a second connection, so the refresh test meets a table that the open Database did not
// create.
void addSqliteTable(const QString &file, const QString &name)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails here instead of making an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray sql = QStringLiteral("CREATE TABLE \"%1\"(id INTEGER PRIMARY KEY)").arg(name).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Sqlite, DataAccessContract,
    testing::Values(ContractCase{"sample",
                                 [] { return copyOfSampleDatabase(); },
                                 QStringLiteral("customers"),
                                 {QStringLiteral("customer_id"), QStringLiteral("name"), QStringLiteral("email")},
                                 QStringLiteral("customers_region_name"),
                                 QStringLiteral("order_totals"),
                                 QStringLiteral("orders"),
                                 true,
                                 addSqliteTable,
                                 {}}),
    contractCaseName);

} // namespace
} // namespace orv::test
