#include "pgtesting.h"

#include <QFile>
#include <QRegularExpression>

namespace orv::test {

namespace {

// The shop, made once per program; each test copies it.
QString shopTemplate()
{
    static QString name = [] {
        QFile sql(QStringLiteral(ORVALE_PG_SHOP_SQL));
        if (!sql.open(QIODevice::ReadOnly))
            return QString();
        const QString made = PgServer::instance().createDatabase(QString::fromUtf8(sql.readAll()));
        if (made.isEmpty())
            ADD_FAILURE() << "the shop database cannot be made: " << PgServer::instance().error().toStdString();
        return made;
    }();
    return name;
}

} // namespace

QString pgMissingMessage()
{
    return QStringLiteral("PostgreSQL server not started: %1").arg(PgServer::instance().whyNot());
}

QString pgRequiredMessage()
{
    return QStringLiteral("ORVALE_PG_REQUIRED is set, but the PostgreSQL server did not start: %1")
        .arg(PgServer::instance().whyNot());
}

QString freshShop()
{
    const QString from = shopTemplate();
    if (from.isEmpty())
        return {};
    const QString name = PgServer::instance().createDatabase({}, from);
    EXPECT_FALSE(name.isEmpty()) << PgServer::instance().error().toStdString();
    return name.isEmpty() ? QString() : PgServer::instance().connection(name);
}

QString freshDatabase(const QString &sql)
{
    const QString name = PgServer::instance().createDatabase(sql);
    EXPECT_FALSE(name.isEmpty()) << PgServer::instance().error().toStdString();
    return name.isEmpty() ? QString() : PgServer::instance().connection(name);
}

QString databaseOf(const QString &connection)
{
    static const QRegularExpression db(QStringLiteral("dbname=(\\S+)"));
    return db.match(connection).captured(1);
}

QString runSql(const QString &connection, const QString &sql)
{
    return PgServer::instance().run(databaseOf(connection), sql);
}

QString sqlValue(const QString &connection, const QString &sql)
{
    return PgServer::instance().value(databaseOf(connection), sql);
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

QStringList tableNames(Database &db)
{
    QStringList names;
    if (auto tables = db.tableDefs())
        for (const auto &t : (*tables)->items())
            names.append(t->name());
    return names;
}

QStringList queryNames(Database &db)
{
    QStringList names;
    if (auto queries = db.queryDefs())
        for (const auto &q : (*queries)->items())
            names.append(q->name());
    return names;
}

QString property(Properties &props, const QString &name)
{
    auto p = props.item(name);
    if (!p)
        return QStringLiteral("MISSING");
    auto v = (*p)->value();
    if (!v)
        return QStringLiteral("ERROR %1").arg(v.error().number);
    return v->isNull() ? QStringLiteral("<null>") : v->toText();
}

QStringList rowsText(Recordset &rs, int limit)
{
    QStringList lines;
    auto rows = rs.fetch(0, limit);
    if (!rows)
        return {QStringLiteral("ERROR %1 %2").arg(rows.error().number).arg(rows.error().description)};
    for (const auto &row : *rows) {
        QStringList cells;
        for (const Variant &v : row)
            cells.append(v.isNull() ? QStringLiteral("<null>") : v.toText());
        lines.append(cells.join(u'|'));
    }
    return lines;
}

} // namespace orv::test
