#include "pgsession.h"

#include "interrupt.h"
#include "pgconninfo.h"

#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstring>

namespace orv::pg {

namespace {

// How long one wait for the socket lasts before the stop check is asked again.
constexpr int kPollMs = 20;

void ignoreNotice(void *, const char *) {}

// libpq's messages end with a line break and indent continuation lines.
QString tidy(const char *message)
{
    QString m = QString::fromUtf8(message ? message : "").trimmed();
    m.replace(QStringLiteral("\n\t"), QStringLiteral(" "));
    m.replace(u'\n', u' ');
    return m;
}

Error cancelledError(const QString &context)
{
    return makeError(ErrorNumber::Cancelled, QStringLiteral("%1: stopped by the user.").arg(context));
}

// Waits until the socket is ready for what libpq wants, at most ms.
// Returns false only when the socket is gone.
bool waitSocket(PGconn *conn, bool forWriting, int ms)
{
    const int fd = PQsocket(conn);
    if (fd < 0)
        return false;
    pollfd p{fd, short(forWriting ? POLLOUT : POLLIN), 0};
    const int rc = ::poll(&p, 1, ms);
    return rc >= 0 || errno == EINTR;
}

// The seconds of connect_timeout the connection string asks for; 0: none.
int connectTimeout(PGconn *conn)
{
    int seconds = 0;
    if (PQconninfoOption *options = PQconninfo(conn)) {
        for (PQconninfoOption *o = options; o->keyword; ++o) {
            if (std::strcmp(o->keyword, "connect_timeout") == 0 && o->val && *o->val)
                seconds = std::atoi(o->val);
        }
        PQconninfoFree(options);
    }
    // As libpq itself: anything from 1 on means at least 2 seconds.
    return seconds <= 0 ? 0 : std::max(seconds, 2);
}

struct Attempt {
    PGconn *conn = nullptr; // owned by the caller: finished on failure
    bool cancelled = false;
    bool timedOut = false;
};

// One connection attempt, polled so that a stop check can abandon it.
Attempt attempt(const QByteArray &connection, const std::optional<QByteArray> &password)
{
    const char *keywords[4] = {"dbname", "fallback_application_name", nullptr, nullptr};
    const char *values[4] = {connection.constData(), "orvale", nullptr, nullptr};
    if (password) {
        keywords[2] = "password";
        values[2] = password->constData();
    }
    Attempt a;
    a.conn = PQconnectStartParams(keywords, values, 1);
    if (!a.conn || PQstatus(a.conn) == CONNECTION_BAD)
        return a;
    const int timeout = connectTimeout(a.conn);
    QElapsedTimer clock;
    clock.start();
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const int fd = PQsocket(a.conn);
        pollfd p{fd, short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int rc = fd >= 0 ? ::poll(&p, 1, kPollMs) : 1;
        if (interruptRequested()) {
            a.cancelled = true;
            return a;
        }
        if (timeout > 0 && clock.elapsed() > qint64(timeout) * 1000) {
            a.timedOut = true;
            return a;
        }
        if (rc != 0)
            state = PQconnectPoll(a.conn);
    }
    return a;
}

QString promptFor(PGconn *conn)
{
    const QString user = QString::fromUtf8(PQuser(conn));
    const QString host = QString::fromUtf8(PQhost(conn));
    const QString db = QString::fromUtf8(PQdb(conn));
    return QStringLiteral("Password for user '%1' on the server '%2' (database '%3'):").arg(user, host, db);
}

int errorNumberOf(const QByteArray &state)
{
    if (state == "57014")
        return ErrorNumber::Cancelled;
    if (state == "55P03")
        return ErrorNumber::DatabaseLocked;
    if (state == "42P07" || state == "42701" || state == "42710" || state == "42P06" || state == "42723"
        || state == "42712")
        return ErrorNumber::ObjectExists;
    if (state == "42P01" || state == "42703" || state == "42704" || state == "3F000")
        return ErrorNumber::ItemNotFound;
    if (state == "42501")
        return ErrorNumber::NoPermission;
    if (state == "25006")
        return ErrorNumber::ReadOnlyDatabase;
    if (state == "0A000")
        return ErrorNumber::NotSupported;
    if (state.startsWith("08") || state.startsWith("57P"))
        return ErrorNumber::ConnectionFailed;
    if (state.startsWith("42"))
        return ErrorNumber::SyntaxError;
    return ErrorNumber::EngineError;
}

} // namespace

void ResultDeleter::operator()(PGresult *r) const
{
    PQclear(r);
}

int Rows::count() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

int Rows::columns() const
{
    return m_result ? PQnfields(m_result.get()) : 0;
}

bool Rows::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

QString Rows::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

QByteArray Rows::bytes(int row, int column) const
{
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

qint64 Rows::integer(int row, int column) const
{
    return std::strtoll(PQgetvalue(m_result.get(), row, column), nullptr, 10);
}

bool Rows::boolean(int row, int column) const
{
    return PQgetvalue(m_result.get(), row, column)[0] == 't';
}

QString quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString qualified(const QString &schema, const QString &name)
{
    return quoteIdentifier(schema) + u'.' + quoteIdentifier(name);
}

Error serverError(PGconn *conn, const PGresult *r, const QString &context)
{
    if (!r) {
        const int number = conn && PQstatus(conn) == CONNECTION_BAD ? ErrorNumber::ConnectionFailed : ErrorNumber::EngineError;
        const QString message = tidy(conn ? PQerrorMessage(conn) : "out of memory");
        return makeError(number, QStringLiteral("%1: %2").arg(context, message.isEmpty() ? QStringLiteral("no answer from the server") : message));
    }
    const QByteArray state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    QString message = tidy(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    if (message.isEmpty())
        message = tidy(PQresultErrorMessage(r));
    // A detail of several lines (each object a refused drop depends on) keeps them apart.
    QStringList detailLines;
    for (const QString &line : QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL)).split(u'\n'))
        if (!line.trimmed().isEmpty())
            detailLines << line.trimmed();
    const QString detail = detailLines.join(QStringLiteral("; "));
    // The hint of a refused drop is to add CASCADE, which this program never does.
    const QString hint = state == "2BP01" ? QString() : tidy(PQresultErrorField(r, PG_DIAG_MESSAGE_HINT));
    QString text = QStringLiteral("%1: %2").arg(context, message);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    if (!hint.isEmpty())
        text += QStringLiteral(" %1").arg(hint);
    return makeError(errorNumberOf(state), text);
}

Session::Session(PGconn *conn, Options options) : m_conn(conn), m_options(std::move(options)) {}

Session::~Session()
{
    PQfinish(m_conn);
}

Result<std::unique_ptr<Session>> Session::connect(Options options)
{
    const QByteArray connection = options.connection.toUtf8();
    const QString context = QStringLiteral("Cannot connect to '%1'").arg(options.connection);
    std::optional<QByteArray> password = options.password;
    bool remembered = false;
    if (!password) {
        password = PasswordStore::find(options.connection);
        remembered = password.has_value();
    }

    auto fail = [&](Attempt &a) -> Error {
        Error e = a.cancelled ? cancelledError(context)
                  : a.timedOut ? makeError(ErrorNumber::ConnectionFailed,
                                           QStringLiteral("%1: the server did not answer in time.").arg(context))
                               : makeError(ErrorNumber::ConnectionFailed,
                                           QStringLiteral("%1: %2").arg(context, tidy(a.conn ? PQerrorMessage(a.conn)
                                                                                               : "out of memory")));
        PQfinish(a.conn);
        a.conn = nullptr;
        return e;
    };
    auto succeeded = [](const Attempt &a) { return a.conn && !a.cancelled && !a.timedOut && PQstatus(a.conn) == CONNECTION_OK; };

    Attempt a = attempt(connection, password);
    if (!succeeded(a) && !a.cancelled && remembered && a.conn && PQconnectionUsedPassword(a.conn)) {
        // The password this process remembered no longer works: forget it and
        // let the standard sources (or the user) answer instead.
        PasswordStore::forget(options.connection);
        password.reset();
        PQfinish(a.conn);
        a = attempt(connection, password);
    }
    if (!succeeded(a) && !a.cancelled && !a.timedOut && a.conn && PQconnectionNeedsPassword(a.conn)
        && options.askPassword) {
        const QString prompt = promptFor(a.conn);
        PQfinish(a.conn);
        a.conn = nullptr;
        const std::optional<QString> given = options.askPassword(prompt);
        if (!given)
            return makeError(ErrorNumber::Cancelled, QStringLiteral("%1: no password was given.").arg(context));
        password = given->toUtf8();
        a = attempt(connection, password);
    }
    if (!succeeded(a))
        return fail(a);

    PGconn *conn = a.conn;
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    if (PQsetClientEncoding(conn, "UTF8") != 0) {
        const QString message = tidy(PQerrorMessage(conn));
        PQfinish(conn);
        return makeError(ErrorNumber::ConnectionFailed, QStringLiteral("%1: %2").arg(context, message));
    }
    if (password && !password->isEmpty())
        PasswordStore::remember(options.connection, *password);
    options.password = password;
    options.askPassword = {};
    std::unique_ptr<Session> session(new Session(conn, std::move(options)));
    // Values are read back from their text, so the session's text forms are fixed here.
    if (Status s = session->execute(QStringLiteral("SELECT pg_catalog.set_config('datestyle', 'ISO, YMD', false), "
                                                   "pg_catalog.set_config('intervalstyle', 'postgres', false), "
                                                   "pg_catalog.set_config('bytea_output', 'hex', false), "
                                                   "pg_catalog.set_config('extra_float_digits', '3', false), "
                                                   "pg_catalog.set_config('lc_monetary', 'C', false)"),
                                    {}, context);
        !s)
        return s.error();
    return session;
}

Result<std::unique_ptr<Session>> Session::another() const
{
    Options o = m_options;
    o.askPassword = {};
    return connect(std::move(o));
}

bool Session::inTransaction() const
{
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

bool Session::inFailedTransaction() const
{
    return PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

Result<ResultPtr> Session::run(Send how, const QByteArray &text, const std::vector<Param> *params,
                               const QString &context, bool interruptible)
{
    m_errorPosition = 0;
    m_errorMessage.clear();
    if (PQstatus(m_conn) != CONNECTION_OK)
        return serverError(m_conn, nullptr, context);
    int sent = 0;
    if (how == Send::Params) {
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        texts.reserve(params->size());
        values.reserve(params->size());
        for (const Param &p : *params) {
            texts.push_back(p ? p->toUtf8() : QByteArray());
            values.push_back(p ? texts.back().constData() : nullptr);
        }
        sent = PQsendQueryParams(m_conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
    } else if (how == Send::DescribePortal) {
        sent = PQsendDescribePortal(m_conn, text.constData());
    } else {
        sent = PQsendQuery(m_conn, text.constData());
    }
    if (!sent)
        return serverError(m_conn, nullptr, context);
    return collect(context, interruptible);
}

Result<ResultPtr> Session::collect(const QString &context, bool interruptible)
{
    bool cancelled = false;
    ResultPtr last, failure;
    for (;;) {
        bool done = false;
        while (!PQisBusy(m_conn)) {
            PGresult *r = PQgetResult(m_conn);
            if (!r) {
                done = true;
                break;
            }
            const ExecStatusType status = PQresultStatus(r);
            if ((status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR)) {
                if (!failure)
                    failure.reset(r);
                else
                    PQclear(r);
            } else {
                last.reset(r);
            }
        }
        if (done)
            break;
        if (!waitSocket(m_conn, false, kPollMs))
            return serverError(m_conn, nullptr, context);
        if (interruptible && !cancelled && interruptRequested()) {
            cancelled = true;
            if (PGcancel *cancel = PQgetCancel(m_conn)) {
                char message[256];
                PQcancel(cancel, message, int(sizeof message));
                PQfreeCancel(cancel);
            }
        }
        if (!PQconsumeInput(m_conn))
            return serverError(m_conn, nullptr, context);
    }
    if (failure) {
        m_errorPosition = QByteArray(PQresultErrorField(failure.get(), PG_DIAG_STATEMENT_POSITION)).toInt();
        m_errorMessage = tidy(PQresultErrorField(failure.get(), PG_DIAG_MESSAGE_PRIMARY));
        if (cancelled && QByteArray(PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE)) == "57014")
            return cancelledError(context);
        return serverError(m_conn, failure.get(), context);
    }
    if (!last)
        return serverError(m_conn, nullptr, context);
    return last;
}

Result<Rows> Session::query(const QString &sql, const std::vector<Param> &params, const QString &context)
{
    auto r = run(Send::Params, sql.toUtf8(), &params, context);
    if (!r)
        return r.error();
    return Rows(std::move(*r));
}

Status Session::execute(const QString &sql, const std::vector<Param> &params, const QString &context)
{
    auto r = run(Send::Params, sql.toUtf8(), &params, context);
    if (!r)
        return r.error();
    return {};
}

Status Session::command(const QString &sql, const QString &context)
{
    auto r = run(Send::Simple, sql.toUtf8(), nullptr, context);
    if (!r)
        return r.error();
    return {};
}

void Session::rollback()
{
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        (void)run(Send::Simple, QByteArrayLiteral("ROLLBACK"), nullptr, QStringLiteral("ROLLBACK"), false);
}

Result<Rows> Session::describePortal(const QString &name, const QString &context)
{
    auto r = run(Send::DescribePortal, name.toUtf8(), nullptr, context);
    if (!r)
        return r.error();
    return Rows(std::move(*r));
}

Result<std::optional<QString>> Session::value(const QString &sql, const std::vector<Param> &params,
                                              const QString &context)
{
    auto rows = query(sql, params, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0 || rows->columns() == 0 || rows->isNull(0, 0))
        return std::optional<QString>();
    return std::optional<QString>(rows->text(0, 0));
}

} // namespace orv::pg

namespace orv::pg {

Status Session::copyIn(const QString &sql, const std::function<Result<bool>(QByteArray &rows)> &next,
                       const QString &context)
{
    m_errorPosition = 0;
    m_errorMessage.clear();
    if (PQstatus(m_conn) != CONNECTION_OK || !PQsendQuery(m_conn, sql.toUtf8().constData()))
        return serverError(m_conn, nullptr, context);
    // The server answers with COPY IN, or with the statement's failure.
    for (;;) {
        if (!PQconsumeInput(m_conn))
            return serverError(m_conn, nullptr, context);
        if (!PQisBusy(m_conn))
            break;
        if (!waitSocket(m_conn, false, kPollMs))
            return serverError(m_conn, nullptr, context);
    }
    ResultPtr start(PQgetResult(m_conn));
    if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN) {
        const Error e = serverError(m_conn, start.get(), context);
        while (PGresult *r = PQgetResult(m_conn))
            PQclear(r);
        return e;
    }
    std::optional<Error> stopped;
    QByteArray rows;
    for (;;) {
        rows.clear();
        if (interruptRequested()) {
            stopped = cancelledError(context);
            break;
        }
        auto more = next(rows);
        if (!more) {
            stopped = more.error();
            break;
        }
        if (!rows.isEmpty() && PQputCopyData(m_conn, rows.constData(), int(rows.size())) != 1)
            return serverError(m_conn, nullptr, context);
        if (!*more)
            break;
    }
    if (PQputCopyEnd(m_conn, stopped ? "stopped" : nullptr) != 1)
        return serverError(m_conn, nullptr, context);
    auto end = collect(context, !stopped);
    if (stopped)
        return *stopped;
    if (!end)
        return end.error();
    return {};
}

} // namespace orv::pg
