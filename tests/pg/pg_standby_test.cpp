// Servers as administrators run them, made by the test itself: a primary
// with a hot standby streaming from it (pg_basebackup), a host list with
// target_session_attrs, a failover (the primary stopped, the standby
// promoted) and a server restarted under an open database.
#include "pgtesting.h"

#include "daoengine.h"
#include "dbengine.h"
#include "notices.h"

#include <QElapsedTimer>
#include <QThread>

namespace orv::test {
namespace {

// A primary of the test's own with a standby of it, and a database on both.
struct Pair {
    std::unique_ptr<PgServer> primary;
    std::unique_ptr<PgServer> standby;
    QString database;
    QString whyNot;

    static Pair make()
    {
        Pair p;
        p.primary = PgServer::newCluster();
        if (!p.primary->running()) {
            p.whyNot = p.primary->whyNot();
            return p;
        }
        p.database = p.primary->createDatabase(QStringLiteral(
            "CREATE TABLE regions (region_id integer PRIMARY KEY, name text); "
            "INSERT INTO regions VALUES (1, 'North'), (2, 'South'); "
            "CREATE VIEW names AS SELECT name FROM regions"));
        if (p.database.isEmpty()) {
            p.whyNot = p.primary->error();
            return p;
        }
        p.standby = p.primary->newStandby();
        if (!p.standby->running())
            p.whyNot = p.standby->whyNot();
        return p;
    }
    bool ready() const { return whyNot.isEmpty(); }
    // Waits until the standby has replayed what the primary holds now.
    bool caughtUp() const
    {
        const QString lsn = primary->value(QStringLiteral("postgres"), QStringLiteral("SELECT pg_current_wal_lsn()"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (standby->value(QStringLiteral("postgres"),
                               QStringLiteral("SELECT pg_last_wal_replay_lsn() >= '%1'::pg_lsn").arg(lsn))
                == u"t")
                return true;
            QThread::msleep(50);
        }
        return false;
    }
};

#define ORV_REQUIRE_PAIR(pair)                                                                         \
    do {                                                                                               \
        if (!(pair).ready()) {                                                                         \
            if (PgServer::required())                                                                  \
                FAIL() << "ORVALE_PG_REQUIRED is set, but the servers did not start: "                 \
                       << (pair).whyNot.toStdString();                                                 \
            GTEST_SKIP() << "PostgreSQL server not started: " << (pair).whyNot.toStdString();          \
        }                                                                                              \
    } while (0)

TEST(PgStandby, AHotStandbyIsReadAndRefusesEveryWriteAtOnce)
{
    Pair pair = Pair::make();
    ORV_REQUIRE_PAIR(pair);
    ASSERT_TRUE(pair.caughtUp());
    auto db = DBEngine::openDatabase(pair.standby->connection(pair.database));
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();

    EXPECT_TRUE(tableOf(**db, QStringLiteral("regions")));
    EXPECT_TRUE(queryOf(**db, QStringLiteral("names")));
    EXPECT_EQ(rowsText(**(*db)->openRecordset(QStringLiteral("regions"))).join(u','), QStringLiteral("1|North,2|South"));
    EXPECT_EQ(engineOf(**db)->readOnlyReason().value_or(QString()),
              QStringLiteral("the server is a hot standby (in recovery): it only allows reading"));
    EXPECT_EQ(valueOf(**(*db)->properties(), QStringLiteral("Updatable")), QStringLiteral("False"));
    // Counting only reads: the estimates and the exact count come as on a primary.
    ASSERT_TRUE(engineOf(**db)->knownRecordCounts().ok());
    EXPECT_EQ(engineOf(**db)->countRecords(QStringLiteral("regions")).valueOr(-1), 2);

    QElapsedTimer clock;
    clock.start();
    Status rename = tableOf(**db, QStringLiteral("regions"))->setName(QStringLiteral("areas"));
    Status remove = (*(*db)->queryDefs())->remove(QStringLiteral("names"));
    auto description = *(*tableOf(**db, QStringLiteral("regions"))->properties())->item(QStringLiteral("Description"));
    Status comment = description->setValue(Variant(QStringLiteral("x")));
    EXPECT_LT(clock.elapsed(), 1500) << "refused at once, not after a lock timeout";
    for (const Status &s : {rename, remove, comment}) {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().number, ErrorNumber::ReadOnlyDatabase) << s.error().description.toStdString();
        EXPECT_TRUE(s.error().description.contains(QStringLiteral("read-only transaction")))
            << "the server's reason: " << s.error().description.toStdString();
        EXPECT_TRUE(s.error().description.contains(QStringLiteral("hot standby"))) << s.error().description.toStdString();
    }
    EXPECT_EQ(rename.error().description,
              QStringLiteral("Cannot rename table 'regions' to 'areas': cannot execute ALTER TABLE in a read-only "
                             "transaction (the server is a hot standby (in recovery): it only allows reading)."));
    // The Edit command's write-back of an unchanged view SQL is refused too.
    auto sql = *(*queryOf(**db, QStringLiteral("names"))->properties())->item(QStringLiteral("SQL"));
    EXPECT_EQ(sql->setValue(*sql->value()).error().number, ErrorNumber::ReadOnlyDatabase);
}

TEST(PgStandby, AHostListFindsThePrimaryAndFollowsAFailover)
{
    Pair pair = Pair::make();
    ORV_REQUIRE_PAIR(pair);
    QStringList notices;
    setNoticeHandler([&](const QString &text) { notices << text; });
    // The standby first: target_session_attrs passes it over while it only reads.
    const QString list = QStringLiteral("host=%1,%2 port=5432 dbname=%3 user=orvale target_session_attrs=read-write")
                             .arg(pair.standby->folder(), pair.primary->folder(), pair.database);
    auto db = DBEngine::openDatabase(list);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    EXPECT_EQ(valueOf(**(*db)->properties(), QStringLiteral("Host")), pair.primary->folder());
    EXPECT_FALSE(engineOf(**db)->readOnlyReason().has_value());
    ASSERT_TRUE(tableOf(**db, QStringLiteral("regions"))->setName(QStringLiteral("areas")).ok());
    ASSERT_TRUE(pair.caughtUp());

    // The primary goes; the standby takes its place.
    ASSERT_EQ(pair.primary->stopServer(), QString());
    ASSERT_EQ(pair.standby->promote(), QString());
    auto areas = tableOf(**db, QStringLiteral("areas"));
    ASSERT_TRUE(areas);
    Status s = areas->setName(QStringLiteral("zones"));
    ASSERT_TRUE(s.ok()) << "the next change reaches the new primary: " << s.error().description.toStdString();
    EXPECT_EQ(pair.standby->value(pair.database, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'zones'")),
              QStringLiteral("1"));
    EXPECT_FALSE(engineOf(**db)->readOnlyReason().has_value());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("was lost and has been made again")));
    setNoticeHandler({});
}

TEST(PgStandby, AServerRestartedUnderAnOpenDatabaseIsConnectedAgain)
{
    auto server = PgServer::newCluster();
    if (!server->running()) {
        if (PgServer::required())
            FAIL() << "ORVALE_PG_REQUIRED is set, but the server did not start: " << server->whyNot().toStdString();
        GTEST_SKIP() << "PostgreSQL server not started: " << server->whyNot().toStdString();
    }
    const QString database = server->createDatabase(QStringLiteral("CREATE TABLE t (a int); INSERT INTO t VALUES (1)"));
    ASSERT_FALSE(database.isEmpty());
    auto db = DBEngine::openDatabase(server->connection(database));
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    auto rs = (*db)->openRecordset(QStringLiteral("t"));
    ASSERT_TRUE(rs.ok());
    ASSERT_EQ(server->stopServer(), QString());
    ASSERT_EQ(server->startServer(), QString());

    auto tables = engineOf(**db)->readTables();
    ASSERT_TRUE(tables.ok()) << tables.error().description.toStdString();
    EXPECT_EQ(rowsText(**rs).join(u','), QStringLiteral("1")) << "the record set reads on too";
    rs->reset(); // its transaction would keep the rename waiting
    Status renamed = tableOf(**db, QStringLiteral("t"))->setName(QStringLiteral("u"));
    EXPECT_TRUE(renamed.ok()) << renamed.error().description.toStdString();
}

} // namespace
} // namespace orv::test
