#pragma once
// Where tests find their files, and small helpers they share.

#include <QString>

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orv::test {

// The folder of the real Access files (ORVALE_FIXTURES, else the build's
// setting), or empty when it is absent.
QString fixturesDir();
// The path of an Access fixture, e.g. accessFixture("nwind.mdb"); empty when
// the fixtures are absent. Tests then skip with fixturesMissingMessage().
QString accessFixture(const QString &name);
QString fixturesMissingMessage();

// The sample SQLite database built with the project.
QString sampleDatabase();
// A fresh copy of the sample database in a temporary folder that lives until
// the end of the test program.
QString copyOfSampleDatabase();
// A new SQLite file in a temporary folder, created by running sql.
QString makeSqliteDatabase(const QString &sql);
// A fresh temporary folder that lives until the end of the test program.
QString tempDir();

} // namespace orv::test

// Skips the current test, saying why, when the Access fixtures are absent.
#define ORV_REQUIRE_FIXTURES()                                                               \
    do {                                                                                     \
        if (orv::test::fixturesDir().isEmpty())                                              \
            GTEST_SKIP() << orv::test::fixturesMissingMessage().toStdString();               \
    } while (0)
