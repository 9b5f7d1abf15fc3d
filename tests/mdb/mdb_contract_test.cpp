// The data-access contract (tests/core/contract_suite.h) on nwind.mdb: the
// Access engine refuses every write, so the refresh test finds nothing added.
#include "contract_suite.h"

#include "testenv.h"

namespace orv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Access, DataAccessContract,
    testing::Values(ContractCase{"nwind",
                                 [] { return accessFixture(QStringLiteral("nwind.mdb")); },
                                 QStringLiteral("Customers"),
                                 {QStringLiteral("CustomerID"), QStringLiteral("CompanyName"), QStringLiteral("ContactName")},
                                 QStringLiteral("PrimaryKey"),
                                 QStringLiteral("Invoices"),
                                 QStringLiteral("Orders"),
                                 false,
                                 {},
                                 {}}),
    contractCaseName);

} // namespace
} // namespace orv::test
