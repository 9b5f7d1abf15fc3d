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
        QFile::setPermissions(dir + u'/' + n, QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir;
}

std::shared_ptr<TableDef> tableOf(Database &db, const QString &name)
{
    auto tables = db.tableDefs();
    if (!tables)
        return nullptr;
    auto t = (*tables)->item(name);
    return t ? *t : nullptr;
}

std::shared_ptr<QueryDef> queryOf(Database &db, const QString &name)
{
    auto queries = db.queryDefs();
    if (!queries)
        return nullptr;
    auto q = (*queries)->item(name);
    return q ? *q : nullptr;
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

QStringList rowsText(Recordset &rs, int limit)
{
    QStringList out;
    auto rows = rs.fetch(0, limit);
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().description.toStdString());
    if (!rows)
        return out;
    for (const auto &row : *rows) {
        QStringList cells;
        for (const Variant &v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        out << cells.join(u'|');
    }
    return out;
}

Result<std::shared_ptr<Recordset>> openFiltered(Database &db, const QString &source, const QStringList &filters,
                                                 const QString &sort)
{
    auto rs = db.openRecordset(source, Recordset::Snapshot);
    if (!rs)
        return rs;
    for (const QString &f : filters) {
        (*rs)->setFilter(f);
        auto next = (*rs)->openRecordset(Recordset::Snapshot);
        if (!next)
            return next;
        rs = next;
    }
    if (!sort.isEmpty()) {
        (*rs)->setSort(sort);
        return (*rs)->openRecordset(Recordset::Snapshot);
    }
    return rs;
}

} // namespace orv::test
