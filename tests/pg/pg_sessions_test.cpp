// The engine's sessions as a server's administrator meets them: a
// connection lost (the backend terminated) made again for reads and for the
// next change but a change never sent twice, reads that wait for another
// session's lock no longer than changes do and say who holds it, and the
// record sets of one database sharing one session.
#include "pgtesting.h"

#include "daoengine.h"
#include "interrupt.h"
#include "notices.h"
#include "othersession.h"
#include "pgengine.h"
#include "pgengine_p.h"

#include <QElapsedTimer>

#include <libpq-fe.h>

namespace orv::test {
namespace {

// Each test works on a fresh database through m_db and looks at or disturbs it from outside
// through m_connection. Notices are collected so that a test can count how often a connection was
// made again.
class PgSessions : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_PG();
        m_connection = freshShop();
        ASSERT_FALSE(m_connection.isEmpty());
        // The short lock timeout of 300 ms keeps the tests that wait for a lock quick.
        m_db = open(300);
        ASSERT_TRUE(m_db);
        setNoticeHandler([this](const QString &text) { m_notices << text; });
    }
    // The handler captures this fixture, so it is removed before the fixture is destroyed; a later
    // notice would otherwise reach a dead object.
    void TearDown() override { setNoticeHandler({}); }
    std::shared_ptr<Database> open(int lockTimeoutMs)
    {
        PgOpenOptions options;
        options.lockTimeoutMs = lockTimeoutMs;
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded with EXPECT and null is returned for the caller to assert on.
        auto engine = openPgEngine(m_connection, options);
        EXPECT_TRUE(engine.ok()) << engine.error().description.toStdString();
        return engine ? makeDatabase(*engine) : nullptr;
    }
    static pg::PgEngine &engine(Database &db) { return static_cast<pg::PgEngine &>(*engineOf(db)); }
    // Each connection has a server process of its own, so a changed number shows that the session
    // was made anew.
    static int backend(Database &db) { return PQbackendPID(engine(db).session().handle()); }
    // Ends a session's backend as an administrator would, and waits until it is gone.
    void terminate(int pid)
    {
        // The second argument lets the server wait up to 5000 ms for the process to end; without
        // it, the call returns once the signal is sent and the next step could still find the old
        // session alive.
        ASSERT_EQ(sqlValue(m_connection, QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)),
                  QStringLiteral("t"));
    }
    QString catalog(const QString &sql) { return sqlValue(m_connection, sql); }

    QString m_connection;
    std::shared_ptr<Database> m_db;
    QStringList m_notices;
};

TEST_F(PgSessions, AReadAfterALostConnectionConnectsOnceMoreAndSaysSo)
{
    const int before = backend(*m_db);
    terminate(before);
    auto tables = engineOf(*m_db)->readTables();
    ASSERT_TRUE(tables.ok()) << tables.error().description.toStdString();
    EXPECT_FALSE(tables->empty());
    EXPECT_NE(backend(*m_db), before);
    // One lost connection gives one notice, however many queries the read takes.
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_EQ(m_notices[0], QStringLiteral("The connection to '%1' was lost and has been made again.").arg(m_connection));
    EXPECT_FALSE(m_notices[0].contains(QStringLiteral("password")));
}

TEST_F(PgSessions, TheNextChangeAfterALostConnectionReachesTheServer)
{
    terminate(backend(*m_db));
    Status s = tableOf(*m_db, QStringLiteral("regions"))->setName(QStringLiteral("areas"));
    ASSERT_TRUE(s.ok()) << s.error().description.toStdString();
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'areas'")), QStringLiteral("1"));
    // Finding the table and renaming it share one new connection, so one notice is expected for
    // both.
    EXPECT_EQ(m_notices.size(), 1);
}

TEST_F(PgSessions, AChangeWhoseConnectionIsLostIsNeverSentAgain)
{
    // The timeout of 5000 ms is far above the 200 ms after which the backend is ended, so the
    // rename is still waiting at that point. With the 300 ms of m_db the margin would be thin.
    auto db = open(5000);
    ASSERT_TRUE(db);
    OtherSession holder(m_connection);
    // This lock mode lets ordinary reads pass but conflicts with the ACCESS EXCLUSIVE lock a
    // rename takes. The table can thus be looked up, and only the change has to wait.
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN; LOCK TABLE orders IN SHARE UPDATE EXCLUSIVE MODE")), QString());
    // The rename waits for the holder's lock; meanwhile its backend ends.
    const int pid = backend(*db);
    QElapsedTimer clock;
    clock.start();
    bool terminated = false;
    Status s;
    {
        // The function is polled while the rename waits, which lets this single thread end the
        // backend in the middle of it. The flag is set before terminate() so that another poll
        // during that call would not start it again. After 10 seconds the result true stops a wait
        // that does not end.
        InterruptScope scope([&] {
            if (!terminated && clock.elapsed() > 200) {
                terminated = true;
                terminate(pid);
            }
            return clock.elapsed() > 10000;
        });
        s = tableOf(*db, QStringLiteral("orders"))->setName(QStringLiteral("orders2"));
    }
    ASSERT_TRUE(terminated);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, ErrorNumber::ConnectionFailed) << s.error().description.toStdString();
    EXPECT_TRUE(s.error().description.startsWith(
        QStringLiteral("Cannot rename table 'orders' to 'orders2': the connection to the server was lost")))
        << s.error().description.toStdString();
    // The holder still has its lock, so a second attempt would wait up to 5000 ms more and break
    // this limit.
    EXPECT_LT(clock.elapsed(), 4000) << "not sent again to wait for the lock once more";

    ASSERT_EQ(holder.run(QStringLiteral("COMMIT")), QString());
    // The check comes after the holder's COMMIT: a rename still queued on the server could only
    // take effect once the lock is free.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'orders'")), QStringLiteral("1"))
        << "nothing was renamed behind the failure";
    EXPECT_TRUE(tableOf(*db, QStringLiteral("orders"))->setName(QStringLiteral("orders2")).ok())
        << "the next change connects again";
}

TEST_F(PgSessions, ARecordSetReadsOnAfterItsConnectionWasLost)
{
    auto rs = openFiltered(*m_db, QStringLiteral("orders"), {}, QStringLiteral("order_id"));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    // Reading the first page makes sure that the record set's session exists before it is ended.
    ASSERT_EQ((*rs)->fetch(0, 10)->size(), 10u);
    ASSERT_TRUE(engine(*m_db).recordSession()->session);
    // This session is not the one backend() reports; record sets read through one of their own,
    // and that is the one to end here.
    terminate(PQbackendPID(engine(*m_db).recordSession()->session->handle()));
    auto page = (*rs)->fetch(10, 5);
    ASSERT_TRUE(page.ok()) << page.error().description.toStdString();
    ASSERT_EQ(page->size(), 5u);
    // Rows count from 0 and are sorted by order_id, so the row at position 10 is order 11.
    EXPECT_EQ((*page)[0][0].toText(), QStringLiteral("11"));
    EXPECT_EQ(*(*rs)->rowCount(), 100);
}

TEST_F(PgSessions, ReadsWaitNoLongerThanTheLockTimeoutAndNameTheHolder)
{
    OtherSession holder(m_connection);
    // ACCESS EXCLUSIVE conflicts even with plain reads. Every message checked below has to contain
    // the description of this one holder.
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN; LOCK TABLE orders, order_totals IN ACCESS EXCLUSIVE MODE")), QString());
    const QString held = QStringLiteral("another session holds a lock on it (process %1 of user 'orvale', application "
                                        "'holder')")
                             .arg(holder.pid());
    QElapsedTimer clock;
    clock.start();
    InterruptScope guard([&] { return clock.elapsed() > 20000; }); // what waited for ever is stopped, not hung

    auto sql = (*(*queryOf(*m_db, QStringLiteral("order_totals"))->properties())->item(QStringLiteral("SQL")))->value();
    ASSERT_FALSE(sql.ok());
    EXPECT_EQ(sql.error().number, ErrorNumber::DatabaseLocked) << sql.error().description.toStdString();
    EXPECT_TRUE(sql.error().description.startsWith(QStringLiteral("Cannot read the SQL of view 'order_totals': ") + held))
        << sql.error().description.toStdString();

    // The field itself is found in spite of the lock; only reading its properties has to wait and
    // fail.
    auto field = (*tableOf(*m_db, QStringLiteral("orders"))->fields())->item(QStringLiteral("order_id"));
    ASSERT_TRUE(field.ok());
    auto props = (*field)->properties();
    ASSERT_FALSE(props.ok());
    EXPECT_EQ(props.error().number, ErrorNumber::DatabaseLocked) << props.error().description.toStdString();
    EXPECT_TRUE(props.error().description.contains(held)) << props.error().description.toStdString();

    // Opening the record set may already meet the lock, or only the count may. Either error is
    // taken over, so the test does not depend on which step fails.
    auto rs = openFiltered(*m_db, QStringLiteral("orders"), {}, {});
    Result<qint64> count = rs ? (*rs)->rowCount() : Result<qint64>(rs.error());
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error().number, ErrorNumber::DatabaseLocked) << count.error().description.toStdString();
    EXPECT_TRUE(count.error().description.contains(held)) << count.error().description.toStdString();
    // Three reads of about 300 ms each come to roughly one second, which leaves ample room under
    // the limit.
    EXPECT_LT(clock.elapsed(), 5000) << "each read gave up after the lock timeout";
}

TEST_F(PgSessions, TheRecordSetsOfOneDatabaseShareOneSession)
{
    // A filter that takes a session's advisory lock: the next record set,
    // made from the first as the viewer's sort is, holds it already.
    const QString filter = QStringLiteral("pg_advisory_lock(42) IS NOT NULL");
    // PostgreSQL grants an advisory lock again to the session that holds it but makes other
    // sessions wait. The filter is true for every row, so it changes no result and only shows
    // which session runs the query.
    auto first = openFiltered(*m_db, QStringLiteral("orders"), {filter}, {});
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    ASSERT_EQ((*first)->fetch(0, 5)->size(), 5u);
    QElapsedTimer clock;
    clock.start();
    InterruptScope guard([&] { return clock.elapsed() > 10000; });
    auto sorted = openFiltered(*m_db, QStringLiteral("orders"), {filter}, QStringLiteral("order_id DESC"));
    ASSERT_TRUE(sorted.ok()) << sorted.error().description.toStdString();
    auto page = (*sorted)->fetch(0, 2);
    ASSERT_TRUE(page.ok()) << page.error().description.toStdString();
    // The descending sort puts the last of the 100 orders first, which shows that the page comes
    // from the new record set.
    EXPECT_EQ((*page)[0][0].toText(), QStringLiteral("100"));
    EXPECT_LT(clock.elapsed(), 2000) << "it did not wait on its own session's lock";
    // The first still reads, taking the session back.
    auto again = (*first)->fetch(0, 5);
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_EQ(again->size(), 5u);
    // Sessions are counted on the server by database and application name, so an extra one left
    // open by either record set would make it 3.
    EXPECT_EQ(catalog(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                     "AND application_name = 'orvale'")),
              QStringLiteral("2"))
        << "the schema's session and one for the record sets";
}

} // namespace
} // namespace orv::test
