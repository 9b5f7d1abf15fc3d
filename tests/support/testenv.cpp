/*
 * Finds the files tests read and makes the throwaway ones they write to. An environment variable
 * wins over the compiled-in default, and an empty one counts as unset. New databases go into
 * temporary folders held until the program ends; failing to make one throws std::runtime_error.
 */
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace orv::test {

namespace {

QString configuredFixtures()
{
    const QString env = qEnvironmentVariable("ORVALE_FIXTURES");
    return env.isEmpty() ? QStringLiteral(ORVALE_FIXTURES_DEFAULT) : env;
}

} // namespace

QString fixturesDir()
{
    const QString dir = configuredFixtures();
    // One known file stands for the whole set: a folder without nwind.mdb counts as absent,
    // whatever else it holds.
    return QFileInfo(dir + QStringLiteral("/access/nwind.mdb")).exists() ? QDir(dir).absolutePath() : QString();
}

QString fixturesMissingMessage()
{
    return QStringLiteral("Access fixtures not found in '%1' (set ORVALE_FIXTURES or the CMake "
                          "cache entry ORVALE_FIXTURES_DIR to the folder holding access/)")
        .arg(configuredFixtures());
}

QString accessFixture(const QString &name)
{
    const QString dir = fixturesDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/access/") + name;
}

QString tempDir()
{
    // The static list owns the folders, and QTemporaryDir deletes its folder when destroyed at
    // program exit.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

QString sampleDatabase()
{
    const QString env = qEnvironmentVariable("ORVALE_SAMPLE_DB");
    return env.isEmpty() ? QStringLiteral(ORVALE_SAMPLE_DB_DEFAULT) : env;
}

QString copyOfSampleDatabase()
{
    const QString target = tempDir() + QStringLiteral("/sample.db");
    if (!QFile::copy(sampleDatabase(), target))
        throw std::runtime_error("cannot copy the sample database " + sampleDatabase().toStdString());
    // QFile::copy carries the permissions over, so a read-only sample would otherwise give a copy
    // that tests cannot write to.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString makeSqliteDatabase(const QString &sql)
{
    const QString target = tempDir() + QStringLiteral("/db-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128));
    sqlite3 *db = nullptr;
    if (sqlite3_open(target.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + target.toStdString());
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // Copied before sqlite3_free releases the text; the handle is closed too before the result is
    // checked, so the throw leaks neither.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("test SQL failed: " + message);
    return target;
}

} // namespace orv::test
