#pragma once
// Helpers of the Access engine's tests: fixtures opened through the
// data-access objects, values and properties as short text.

#include "dao.h"

#include <gtest/gtest.h>

#include <QString>

namespace orv::test {

// Opens an Access fixture; fails the test (returns null) when it does not open.
std::shared_ptr<Database> openFixture(const QString &name);
// A copy of fixture files in a fresh temporary folder; returns the folder.
QString copyFixtures(const QStringList &names);

std::shared_ptr<TableDef> tableOf(Database &db, const QString &name);
std::shared_ptr<QueryDef> queryOf(Database &db, const QString &name);

// "Name=Value" of one property, Variant text; "ERROR <number>" when reading fails,
// "MISSING" when there is no such property.
QString property(Properties &props, const QString &name);
// Type code of one property, or -1.
int propertyType(Properties &props, const QString &name);

// Every row of a record set as "a|b|c" lines (Null as <null>); at most limit rows.
QStringList rowsText(Recordset &rs, int limit = 1000);
// A record set opened from source with filters applied in order and a sort.
Result<std::shared_ptr<Recordset>> openFiltered(Database &db, const QString &source, const QStringList &filters,
                                                 const QString &sort = {});

} // namespace orv::test
