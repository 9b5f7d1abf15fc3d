#pragma once
// Helpers of the Access engine's tests: fixtures opened through the
// data-access objects, values and properties as short text (and those of
// every engine's tests, daotesting.h).

#include "dao.h"
#include "daotesting.h"

#include <gtest/gtest.h>

#include <QString>

namespace orv::test {

// Opens an Access fixture; fails the test (returns null) when it does not open.
std::shared_ptr<Database> openFixture(const QString &name);
// A copy of fixture files in a fresh temporary folder; returns the folder.
QString copyFixtures(const QStringList &names);

// "Name=Value" of one property, Variant text; "ERROR <number>" when reading fails,
// "MISSING" when there is no such property.
QString property(Properties &props, const QString &name);
// Type code of one property, or -1.
int propertyType(Properties &props, const QString &name);

} // namespace orv::test
