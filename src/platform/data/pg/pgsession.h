#pragma once
// One connection to a PostgreSQL server, on libpq, and the only way the
// engine talks to it.
//
// Waiting: every wait for the server (connecting, and every statement) polls
// the connection's socket and asks orv::interruptRequested() every few
// milliseconds; when it says stop, the running statement is cancelled on the
// server (PQcancel) and the call fails with ErrorNumber::Cancelled. A
// connection attempt is simply abandoned. A connect_timeout applies to each
// host of a host list in turn, as libpq applies it: a host that does not
// answer in time gives way to the next one. Every statement waits at most
// the lock timeout for a lock another session holds (DatabaseLocked).
//
// Lost connections (the server restarted, the backend terminated, the
// network cut): a statement sent outside a transaction only reads (every
// change of the engine runs in a transaction of its own), so when the
// connection breaks under it, the session connects once more, with the
// secrets that worked, and sends it again. A connection found broken before
// a statement is sent is made again first, so the next change reaches the
// server. A statement inside a transaction is never sent again: its
// transaction is gone with the connection, and the call fails with
// ConnectionFailed. Each connection made again is posted as a notice
// (notices.h) and announced to the reconnected hook.
//
// Statements: always sent through the extended protocol, which never runs
// more than one statement, with every value bound as a parameter; SQL text
// is built only from constants and quoted identifiers (quoteIdentifier).
//
// Passwords: a connection uses the secrets it is given (or those this process
// remembers for its connection string, pgconninfo.h), else libpq's own
// sources (PGPASSWORD, the password file, a service file); when the server
// wants a password that none of them had, the prompt (if any) is asked once.
// Only a password the server refused (SQLSTATE 28P01) is taken for a wrong
// one: a remembered password is then forgotten and the other sources asked;
// any other failure is reported in the server's own words. The secrets that
// worked are kept in memory by the session, for the sessions opened after
// it, and never put into a message.
//
// Server messages become errors described as "<context>: <message> (<detail>)",
// with numbers: DatabaseLocked for a lock not granted in time (naming the
// sessions that hold it when they can be seen), ObjectExists, ItemNotFound,
// SyntaxError, ReadOnlyDatabase, NoPermission, Cancelled, ConnectionFailed,
// EngineError for the rest.

#include "error.h"
#include "pgconninfo.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace orv::pg {

// Asks the user for the password of a connection: the prompt names the user
// and the server, never a password. Nothing when the user declines.
using PasswordPrompt = std::function<std::optional<QString>(const QString &prompt)>;

struct ResultDeleter {
    void operator()(PGresult *r) const;
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The rows of a statement's result; columns and rows count from 0.
class Rows {
public:
    explicit Rows(ResultPtr result) : m_result(std::move(result)) {}
    int count() const;
    int columns() const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    qint64 integer(int row, int column) const;
    bool boolean(int row, int column) const; // "t"
    PGresult *get() const { return m_result.get(); }

private:
    ResultPtr m_result;
};

// A parameter: its text, or SQL NULL.
using Param = std::optional<QString>;

// name as an SQL identifier: in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString &name);
// schema.name, both quoted.
QString qualified(const QString &schema, const QString &name);

class Session {
public:
    struct Options {
        QString connection;        // as the user wrote it, less its secrets
        Secrets secrets;           // from the string, or remembered
        PasswordPrompt askPassword; // may be empty: nobody is asked
        int lockTimeoutMs = 0;     // the longest wait for another session's lock; 0: no limit
    };

    // Connects and sets the session up for the engine (UTF-8, ISO dates, hex
    // bytes, the lock timeout, notices discarded). Fails with Cancelled when
    // interrupted or when the user declines the password prompt, with
    // ConnectionFailed otherwise (the server's own message).
    static Result<std::unique_ptr<Session>> connect(Options options);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Another connection to the same server and database, as this one was
    // made (the secrets that worked, no prompt).
    Result<std::unique_ptr<Session>> another() const;

    // Called on the new connection each time the session connected again
    // after losing its connection (see above), before the statement that
    // found it lost goes on; it may run statements.
    void setReconnectedHook(std::function<void()> hook) { m_reconnected = std::move(hook); }
    // How many times the session connected again.
    int reconnects() const { return m_reconnects; }

    // Runs one statement with its parameters and waits for it (see above).
    Result<Rows> query(const QString &sql, const std::vector<Param> &params, const QString &context);
    Status execute(const QString &sql, const std::vector<Param> &params, const QString &context);
    // Runs one of the engine's own statements without parameters through the
    // simple protocol (transaction control, cursor moves).
    Status command(const QString &sql, const QString &context);

    // Runs a COPY ... FROM STDIN: next fills its buffer with the next rows in
    // COPY's text form and returns whether more follow. Stopping (or next
    // failing) ends the copy with an error, which undoes it.
    Status copyIn(const QString &sql, const std::function<Result<bool>(QByteArray &rows)> &next, const QString &context);

    // Ends the transaction, whatever state it is in; never stopped by the
    // stop check, so a session is never left inside a transaction.
    void rollback();
    // The columns of an open cursor (a portal): a result without rows.
    Result<Rows> describePortal(const QString &name, const QString &context);
    // The columns a query would return, without running it: the server
    // parses and checks it (a fault in it fails here) as an unnamed
    // prepared statement. A result without rows.
    Result<Rows> describe(const QString &sql, const QString &context);

    // The first value of the first row, or nothing when there is no row.
    Result<std::optional<QString>> value(const QString &sql, const std::vector<Param> &params, const QString &context);

    // Of the last statement the server refused: where in it the fault is
    // (PostgreSQL's position, in characters from 1; 0 when it named none) and
    // the server's own message, without context or detail.
    int lastErrorPosition() const { return m_errorPosition; }
    const QString &lastErrorMessage() const { return m_errorMessage; }

    // Whether the last statement left a transaction that failed and awaits ROLLBACK.
    bool inFailedTransaction() const;
    bool inTransaction() const;

    // Ends the connection for good (a process about to exit): every
    // statement fails from then on, and nothing connects again.
    void close();

    PGconn *handle() const { return m_conn; }
    const QString &connection() const { return m_options.connection; }

private:
    explicit Session(PGconn *conn, Options options);
    enum class Send { Params, Simple, DescribePortal, Prepare, DescribePrepared };
    Result<ResultPtr> run(Send how, const QByteArray &text, const std::vector<Param> *params, const QString &context,
                          bool interruptible = true);
    // Waits for the results of what was sent (see above); the last one, or the failure.
    Result<ResultPtr> collect(const QString &context, bool interruptible);
    Result<ResultPtr> runOnce(Send how, const QByteArray &text, const std::vector<Param> *params,
                              const QString &context, bool interruptible);
    // The session's text forms and limits, on a connection just made.
    Status setUp(const QString &context);
    // Replaces a lost connection by a new one, as this one was made.
    Status reconnect(const QString &context);

    PGconn *m_conn = nullptr; // owned
    Options m_options;
    int m_errorPosition = 0;
    QString m_errorMessage;
    std::function<void()> m_reconnected;
    int m_reconnects = 0;
    bool m_reconnecting = false;
    bool m_closed = false;
};

// The error of a failed result (or of the connection, when r is null).
Error serverError(PGconn *conn, const PGresult *r, const QString &context);

} // namespace orv::pg
