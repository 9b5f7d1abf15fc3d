// orvale-test-pgserver SQL: the tests' throwaway PostgreSQL server for test
// programs that cannot link it (the Python host's tests). It starts the
// server, makes a database of its own with SQL run in it, and prints, one a
// line:
//
//   connection <key=value string of the database for the password role, without its password>
//   password <that role's password>
//
// or "skip <why the server cannot run>" (or "fail <why>" when the database
// cannot be made), then waits until its standard input closes; the server
// goes with it (and with the test program, should that die first).

#include "pgserver.h"

#include <QCoreApplication>

#include <cstdio>

using orv::test::PgServer;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    PgServer &server = PgServer::instance();
    if (!server.running()) {
        std::printf("skip %s\n", qPrintable(server.whyNot()));
        return 0;
    }
    const QString database = server.createDatabase(app.arguments().value(1));
    if (database.isEmpty()) {
        std::printf("fail %s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("connection %s\n", qPrintable(server.connection(database, QString::fromLatin1(PgServer::kPasswordUser))));
    std::printf("password %s\n", PgServer::kPassword);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
