#pragma once
// Helpers of the SQLite engine's tests: opening through the engine, looking at
// the file from beside it with a connection of its own, and printing property
// lists as one comparable text.

#include "daoengine.h"
#include "sqliteengine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

namespace orv::test {

// The file opened as the control would open it, or a failed test.
std::shared_ptr<Database> openSqlite(const QString &file, SqliteOpenOptions options = {});

// Every byte of the file (and of its -wal file, when there is one).
QByteArray fileBytes(const QString &file);

// The rows of sql run on a connection of its own, each as its columns joined by "|".
QStringList query(const QString &file, const QString &sql);
// Runs sql on a connection of its own; fails the test when SQLite refuses.
void exec(const QString &file, const QString &sql);

// "Name=value (variant type/DAO type)" per property, one per line; a value
// that cannot be read shows as "Name=!error number".
QString propertiesText(const Properties &props);

// The members of a collection by name, in order.
template<class Coll>
QStringList namesOf(const Coll &coll)
{
    QStringList names;
    for (const auto &m : coll.items())
        names.append(m->name());
    return names;
}

} // namespace orv::test

namespace orv {
// Lets GoogleTest show a Variant as its type and text.
void PrintTo(const Variant &v, std::ostream *os);
} // namespace orv
