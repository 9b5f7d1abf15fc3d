// The data-access contract on a fresh copy of the shop database, on the
// program's own PostgreSQL server.
#include "contract_suite.h"

#include "pgtesting.h"

namespace orv::test {
namespace {

// Feeds a PostgreSQL copy of the shop to the shared DataAccessContract suite: shopCase() bundles
// the callbacks and the object names that the suite is instantiated with, and an empty connection
// string is how shopOrNothing() tells that no server is running.
QString shopOrNothing()
{
    if (!PgServer::instance().running()) {
        // A missing server is a failure where one is required; otherwise the empty result alone
        // tells it.
        if (PgServer::required())
            ADD_FAILURE() << pgRequiredMessage().toStdString();
        return {};
    }
    return freshShop();
}

void addPgTable(const QString &connection, const QString &name)
{
    EXPECT_EQ(runSql(connection, QStringLiteral("CREATE TABLE \"%1\" (id integer PRIMARY KEY)").arg(name)), QString());
}

ContractCase shopCase()
{
    ContractCase c{"shop",
                   shopOrNothing,
                   QStringLiteral("customers"),
                   {QStringLiteral("customer_id"), QStringLiteral("name"), QStringLiteral("email")},
                   QStringLiteral("customers_region_name"),
                   QStringLiteral("order_totals"),
                   QStringLiteral("orders"),
                   true,
                   addPgTable,
                   pgMissingMessage};
    return c;
}

INSTANTIATE_TEST_SUITE_P(Pg, DataAccessContract, testing::Values(shopCase()), contractCaseName);

} // namespace
} // namespace orv::test
