/*
 * Opens and copies fixtures for tests and turns property lookups into plain text or type codes, so
 * that a failed lookup becomes a value to compare instead of a crash.
 */
#include "mdbtesting.h"

#include "dbengine.h"
#include "testenv.h"

#include <QFile>

namespace orv::test {

std::shared_ptr<Database> openFixture(const QString &name)
{
    auto db = DBEngine::openDatabase(accessFixture(name));
    EXPECT_TRUE(db.ok()) << name.toStdString() << ": " << (db.ok() ? "" : db.error().description.toStdString());
    return db.ok() ? *db : nullptr;
}

QString copyFixtures(const QStringList &names)
{
    const QString dir = tempDir();
    for (const QString &n : names) {
        EXPECT_TRUE(QFile::copy(accessFixture(n), dir + u'/' + n)) << n.toStdString();
        // A copy takes over the permissions of its source, so a read-only fixture would otherwise
        // give a copy that tests cannot write.
        QFile::setPermissions(dir + u'/' + n, QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir;
}

QString property(Properties &props, const QString &name)
{
    auto p = props.item(name);
    if (!p)
        return QStringLiteral("MISSING");
    auto v = (*p)->value();
    if (!v)
        return QStringLiteral("ERROR %1").arg(v.error().number);
    return name + u'=' + v->toText();
}

int propertyType(Properties &props, const QString &name)
{
    auto p = props.item(name);
    return p ? (*p)->type() : -1;
}

} // namespace orv::test
