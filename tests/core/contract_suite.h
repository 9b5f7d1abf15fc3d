#pragma once
// The data-access contract every engine keeps, as one parameterised suite
// (DataAccessContract, in contract_test.cpp) over DBEngine::openDatabase.
//
// An engine's tests run it by linking OrvaleContractSuite and instantiating
// the suite with a description of one of its files:
//
//   INSTANTIATE_TEST_SUITE_P(Access, DataAccessContract,
//       testing::Values(orv::test::ContractCase{"nwind", [] { return accessFixture("nwind.mdb"); }, ...}),
//       orv::test::contractCaseName);
//
// A case whose file function returns an empty path is skipped with its
// missing() message (fixturesMissingMessage() when it has none).

#include "dao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::test {

struct ContractCase {
    std::string label; // the instantiation's name
    // The file to open: a fresh one for each test, as tests may change it.
    std::function<QString()> file;
    QString table;         // a table of the file
    QStringList fields;    // the first fields of that table, in order
    QString index;         // an index of that table
    QString query;         // a query of the file
    QString secondTable;   // another table, for renames that must clash
    bool writable = false; // whether the engine renames and deletes
    // Adds a table named name to file through a connection of its own; empty
    // when the engine's files cannot be changed from here (the refresh test then
    // checks a refresh with nothing added).
    std::function<void(const QString &file, const QString &name)> addTable;
    // Why the file is missing, when file() returns none.
    std::function<QString()> missing;
    friend void PrintTo(const ContractCase &c, std::ostream *os) { *os << c.label; }
};

std::string contractCaseName(const testing::TestParamInfo<ContractCase> &info);

class DataAccessContract : public testing::TestWithParam<ContractCase> {
protected:
    void SetUp() override;
    QString m_file;
    std::shared_ptr<Database> m_db;
};

} // namespace orv::test
