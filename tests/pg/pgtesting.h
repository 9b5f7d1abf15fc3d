#pragma once
// Helpers of the PostgreSQL tests: the program's throwaway server
// (pgserver.h), fresh databases made from the shop fixture (shop.sql), and
// property values as short text.

#include "dao.h"
#include "daotesting.h"
#include "pgserver.h"

#include <gtest/gtest.h>

#include <QString>

namespace orv::test {

// The skip message when the server is not running; ctest marks a program
// whose output holds it as skipped.
QString pgMissingMessage();
// The failure when it is not running although ORVALE_PG_REQUIRED says it must.
QString pgRequiredMessage();

// A fresh copy of the shop database; its connection string (key=value, as
// the superuser who needs no password). Empty when that failed.
QString freshShop();
// A fresh empty database with sql run in it; its connection string.
QString freshDatabase(const QString &sql = {});
// The name of the database a connection string made by the two above names.
QString databaseOf(const QString &connection);
// Runs SQL as the superuser in the database of a connection string; empty
// when it succeeded, else the server's message.
QString runSql(const QString &connection, const QString &sql);
QString sqlValue(const QString &connection, const QString &sql);

// The value of one property as Variant text ("<null>" for Null); "ERROR
// <number>" when reading fails, "MISSING" when there is no such property.
QString valueOf(Properties &props, const QString &name);

// A server that takes connections and never answers: a Unix socket that
// listens in a folder of its own (for "host=<folder>") and accepts nothing,
// so a client's startup waits there for ever.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;
    bool listening() const { return m_listening; }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    int m_fd = -1;
    bool m_listening = false;
};

// A test on a fresh copy of the shop, opened; skipped, saying why, when the
// server cannot run.
class PgShopTest : public testing::Test {
protected:
    void SetUp() override;
    QString m_connection;
    std::shared_ptr<Database> m_db;
};

} // namespace orv::test

// Skips the test, saying why, when the server cannot run; fails it instead
// when ORVALE_PG_REQUIRED is set.
#define ORV_REQUIRE_PG()                                                                      \
    do {                                                                                      \
        if (!orv::test::PgServer::instance().running()) {                                     \
            if (orv::test::PgServer::required())                                              \
                FAIL() << orv::test::pgRequiredMessage().toStdString();                        \
            GTEST_SKIP() << orv::test::pgMissingMessage().toStdString();                      \
        }                                                                                     \
    } while (0)
