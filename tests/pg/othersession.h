#pragma once
// Another session of a test's database, made straight through libpq (not the
// engine), holding what a test makes it hold: a lock, an open transaction, a
// backend the test terminates. The tests that use it link libpq themselves.

#include <QString>

#include <libpq-fe.h>

namespace orv::test {

class OtherSession {
public:
    explicit OtherSession(const QString &connection)
        : m_conn(PQconnectdb((connection + QStringLiteral(" application_name=holder")).toUtf8().constData()))
    {
    }
    ~OtherSession() { PQfinish(m_conn); }
    OtherSession(const OtherSession &) = delete;
    OtherSession &operator=(const OtherSession &) = delete;

    // Empty when the statement ran, else the server's message.
    QString run(const QString &sql)
    {
        PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        const QString e = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK ? QString() : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return e;
    }
    int pid() const { return PQbackendPID(m_conn); }

private:
    PGconn *m_conn;
};

} // namespace orv::test
