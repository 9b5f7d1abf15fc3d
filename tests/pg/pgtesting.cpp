#include "pgtesting.h"

#include "dbengine.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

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

QString valueOf(Properties &props, const QString &name)
{
    auto p = props.item(name);
    if (!p)
        return QStringLiteral("MISSING");
    auto v = (*p)->value();
    if (!v)
        return QStringLiteral("ERROR %1").arg(v.error().number);
    return v->isNull() ? QStringLiteral("<null>") : v->toText();
}

SilentServer::SilentServer()
{
    static int count = 0;
    m_folder = tempDir() + QStringLiteral("/silent%1").arg(++count);
    QDir().mkpath(m_folder);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = (m_folder + QStringLiteral("/.s.PGSQL.5432")).toLocal8Bit();
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.constData());
    m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                  && ::listen(m_fd, 16) == 0;
}

SilentServer::~SilentServer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void PgShopTest::SetUp()
{
    ORV_REQUIRE_PG();
    m_connection = freshShop();
    ASSERT_FALSE(m_connection.isEmpty());
    auto db = DBEngine::openDatabase(m_connection);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    m_db = *db;
}

} // namespace orv::test
