/*
 * Runs SQL on one PostgreSQL connection through libpq's asynchronous calls, so that a stop check
 * can be asked while the server works. connect() makes the connection, with a remembered, given or
 * typed password, and setUp() fixes the session's settings; the SQL wrappers then go through
 * run(), which hands the statement to runOnce() to send and to collect() to read the answer. A
 * lost connection is made again by reconnect() with the options and secrets kept from connect(),
 * but a statement is repeated only when it was sent outside a transaction. COPY has a path of its
 * own, copyIn(), which does not reconnect. Server errors are turned into the program's error
 * numbers by their SQLSTATE.
 */
#include "pgsession.h"

#include "interrupt.h"
#include "notices.h"
#include "pgconninfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstring>

#include <strings.h>

namespace orv::pg {

namespace {

// How long one wait for the socket lasts before the stop check is asked again.
constexpr int kPollMs = 20;

// Installed by setUp() in place of libpq's own notice processor, which would print the server's
// notices and warnings to stderr.
void ignoreNotice(void *, const char *) {}

// libpq's messages end with a line break and indent continuation lines.
QString tidy(const char *message)
{
    // A null message, which libpq gives for an absent error field, becomes an empty string, so
    // callers need only test isEmpty().
    QString m = QString::fromUtf8(message ? message : "").trimmed();
    // The break with its tab must go before the plain break: "a\n\tb" becomes "a b", while the
    // other order would leave the tab behind as "a \tb".
    m.replace(QStringLiteral("\n\t"), QStringLiteral(" "));
    m.replace(u'\n', u' ');
    return m;
}

// The one form of a user's stop, shared by connecting, reconnecting, statements and COPY; callers
// recognise it by the number Cancelled, not by the text.
Error cancelledError(const QString &context)
{
    return makeError(ErrorNumber::Cancelled, QCoreApplication::translate("orv::PostgreSQL", "%1: stopped by the user.").arg(context));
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
    // A timeout (0) and a signal (EINTR) count as fine too, so true does not mean there is data:
    // the caller must look at the connection again and come back here if it is still busy.
    return rc >= 0 || errno == EINTR;
}

// The options libpq settled on for a connection (the string, the service
// file, the environment and the defaults taken together), by keyword; its
// secrets left out (they are passed on from where they came, and libpq's
// copies wiped).
std::vector<std::pair<QByteArray, QByteArray>> settledOptions(PGconn *conn)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    if (PQconninfoOption *all = PQconninfo(conn)) {
        for (PQconninfoOption *o = all; o->keyword; ++o) {
            // libpq marks the options to be hidden, such as the password, with a '*' in dispchar.
            const bool secret = o->dispchar && std::strchr(o->dispchar, '*');
            if (o->val && secret)
                explicit_bzero(o->val, std::strlen(o->val));
            else if (o->val && *o->val)
                options.emplace_back(QByteArray(o->keyword), QByteArray(o->val));
        }
        // Frees the option list and its strings; the entries returned are copies of their own, so
        // they outlive both this list and the connection.
        PQconninfoFree(all);
    }
    return options;
}

// An absent option and an empty one both come back empty, since settledOptions() does not list
// options without a value.
QByteArray optionOf(const std::vector<std::pair<QByteArray, QByteArray>> &options, const char *keyword)
{
    for (const auto &[k, v] : options)
        if (k == keyword)
            return v;
    return {};
}

// The hosts of a connection, each with its address and port, as libpq pairs
// them: one entry per host (or per address when only addresses are given),
// a single port serving them all.
struct Host {
    // Each may be empty: host when only addresses are given, address when only names are, port
    // when the list of ports has nothing at this place.
    QByteArray host, address, port;
};

// Pairs the lists by position. With host "a,b" and port "5433,5434" this gives a:5433 and b:5434;
// with the single port "5433" both get 5433. Splitting an empty value yields one empty element, so
// even a connection that names no host has one entry, and attempt() can index the list from the
// start.
std::vector<Host> hostsOf(const std::vector<std::pair<QByteArray, QByteArray>> &options)
{
    const QList<QByteArray> hosts = optionOf(options, "host").split(',');
    const QByteArray addressText = optionOf(options, "hostaddr");
    const QList<QByteArray> addresses = addressText.isEmpty() ? QList<QByteArray>() : addressText.split(',');
    const QList<QByteArray> ports = optionOf(options, "port").split(',');
    const qsizetype n = std::max(addresses.isEmpty() ? hosts.size() : addresses.size(), qsizetype(1));
    std::vector<Host> list;
    for (qsizetype i = 0; i < n; ++i)
        list.push_back({hosts.value(i), addresses.value(i), ports.size() == 1 ? ports[0] : ports.value(i)});
    return list;
}

// The seconds of connect_timeout: anything from 1 on means at least 2, as
// libpq reads it; 0: none.
int timeoutOf(const std::vector<std::pair<QByteArray, QByteArray>> &options)
{
    // Text that is no number reads as 0 and so means no timeout, as a negative value does; 1
    // becomes 2, and 10 stays 10.
    const int seconds = optionOf(options, "connect_timeout").toInt();
    return seconds <= 0 ? 0 : std::max(seconds, 2);
}

// libpq's message of a failed connection attempt, made verbose to carry the
// server's SQLSTATE ("FATAL:  28P01: ..."), told as libpq's plain message
// (the code and the source location taken out), with the last code seen.
struct Failure {
    QString message;
    // Empty when the message carries no code, as when no server was reached.
    QByteArray state;
};

Failure failureOf(const QByteArray &verbose)
{
    // In "FATAL:  28P01: password authentication failed" the first group takes "FATAL" and the
    // second "28P01"; the replacement below puts back only the first, giving "FATAL:  password
    // authentication failed".
    static const QRegularExpression code(QStringLiteral("([^\\s:][^:\\n]{0,40}):  ([0-9A-Z]{5}): "));
    // Matches a verbose message's source line, of the form "LOCATION:  function, file.c:123",
    // which is dropped whole.
    static const QRegularExpression location(QStringLiteral("^[^\\n]*:  \\S+, [^\\s:]+:\\d+$"));
    Failure f;
    QStringList lines;
    for (QString line : QString::fromUtf8(verbose).split(u'\n')) {
        if (location.match(line).hasMatch())
            continue;
        QRegularExpressionMatchIterator it = code.globalMatch(line);
        // Overwritten at each match, so when several hosts were tried the code is that of the last
        // one that sent any.
        while (it.hasNext())
            f.state = it.next().captured(2).toLatin1();
        line.replace(code, QStringLiteral("\\1:  "));
        lines << line;
    }
    f.message = tidy(lines.join(u'\n').toUtf8().constData());
    return f;
}

// The outcome of attempt(). A non-null conn does not mean success: its PQstatus must be
// CONNECTION_OK and cancelled must be false. conn is null when libpq could not allocate one or
// when the last host ran out of time.
struct Attempt {
    PGconn *conn = nullptr; // owned by the caller: finished on failure
    bool cancelled = false;
    QString earlier;        // the hosts given up on before conn's, each with why
    Failure failure() const
    {
        if (!conn && !earlier.isEmpty()) // every host given up on
            return {earlier, {}};
        // Reads the message out of conn, so failure() must be called before conn is finished.
        Failure f = failureOf(conn ? QByteArray(PQerrorMessage(conn)) : QByteArrayLiteral("out of memory"));
        if (!earlier.isEmpty())
            f.message = earlier + u' ' + f.message;
        return f;
    }
};

// Starts a connection; its messages carry the server's codes.
PGconn *start(const std::vector<const char *> &keywords, const std::vector<const char *> &values, int expand)
{
    // This only begins the connection. The verbosity is set before the first PQconnectPoll, so a
    // refusal by the server is already worded with its SQLSTATE, which failureOf() looks for.
    PGconn *conn = PQconnectStartParams(keywords.data(), values.data(), expand);
    if (conn)
        PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    return conn;
}

// One connection attempt, polled so that a stop check can abandon it. With
// a connect_timeout and several hosts, each host gets the timeout on its own
// (libpq's own polling leaves the timeout to its caller): a host that takes
// longer is given up, and the attempt goes on with the hosts after it.
Attempt attempt(const QByteArray &connection, const Secrets &secrets)
{
    // The whole connection string goes in as dbname, which libpq expands into its separate options
    // because start() is called with expand 1. The fallback name applies only if nothing else sets
    // application_name.
    std::vector<const char *> keywords = {"dbname", "fallback_application_name"};
    std::vector<const char *> values = {connection.constData(), "orvale"};
    // After the expanded string: the secrets it no longer holds.
    for (const auto &[keyword, value] : secrets) {
        keywords.push_back(keyword.constData());
        values.push_back(value.data());
    }
    // libpq reads both arrays up to a null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    Attempt a;
    a.conn = start(keywords, values, 1);
    // A connection that is bad at once, for instance from a malformed string, is returned with its
    // message still in conn for failure() to read.
    if (!a.conn || PQstatus(a.conn) == CONNECTION_BAD)
        return a;
    const auto options = settledOptions(a.conn);
    const int timeout = timeoutOf(options);
    const std::vector<Host> hosts = hostsOf(options);
    size_t first = 0;   // the first host of hosts the current connection tries
    size_t current = 0; // the one it tries now
    // Which host the connection tries now: libpq moves along the list itself.
    const auto tried = [&]() -> size_t {
        const QByteArray host = PQhost(a.conn);
        const QByteArray port = PQport(a.conn);
        // Searches forward from the current host only, so a host listed twice is not taken for its
        // earlier entry, and the position never moves back.
        for (size_t i = current; i < hosts.size(); ++i) {
            // PQhost gives the address when a host has no name, so the comparison uses the same
            // substitute.
            const QByteArray &name = hosts[i].host.isEmpty() ? hosts[i].address : hosts[i].host;
            if ((name == host || hosts[i].address == host) && (hosts[i].port.isEmpty() || hosts[i].port == port))
                return i;
        }
        return current;
    };
    QElapsedTimer clock;
    clock.start();
    // libpq asks that a new connection be treated as if its last poll had asked to write.
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const int fd = PQsocket(a.conn);
        pollfd p{fd, short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        // Without a socket there is nothing to wait for; 1 stands for "ready", so PQconnectPoll is
        // called below and can move on or report the failure.
        const int rc = fd >= 0 ? ::poll(&p, 1, kPollMs) : 1;
        if (interruptRequested()) {
            // conn is left half open here: the caller finishes it, as after a failure.
            a.cancelled = true;
            return a;
        }
        // libpq has gone on to another host by itself, after a refusal for example; the new host
        // gets a full timeout of its own.
        if (const size_t now = tried(); now != current) {
            current = now;
            clock.restart();
        }
        // With connect_timeout=3 and hosts a, b and c, a silent host a is given up once more than
        // 3000 ms have passed, and a new connection is started for "b,c". A timeout of 0 skips
        // this block, and the wait is then ended by libpq or a stop.
        if (timeout > 0 && clock.elapsed() > qint64(timeout) * 1000) {
            const Host &h = hosts[std::min(current, hosts.size() - 1)];
            const QString given = QStringLiteral("connection to server \"%1\", port %2 failed: timeout expired.")
                                      .arg(QString::fromUtf8(h.host.isEmpty() ? h.address : h.host),
                                           QString::fromUtf8(h.port.isEmpty() ? QByteArray("5432") : h.port));
            a.earlier = a.earlier.isEmpty() ? given : a.earlier + u' ' + given;
            // No host is left: with conn null, failure() answers from earlier, which now tells of
            // the hosts that timed out.
            if (current + 1 >= hosts.size()) {
                PQfinish(a.conn);
                a.conn = nullptr;
                return a;
            }
            // The rest of the list, every other option as libpq settled it.
            first = current + 1;
            std::vector<const char *> k, v;
            // Builds one comma-separated list from the remaining hosts. Empty parts keep their
            // place, so the three lists still match by position.
            auto join = [&](QByteArray Host::*part) {
                QList<QByteArray> parts;
                for (size_t i = first; i < hosts.size(); ++i)
                    parts << hosts[i].*part;
                return parts.join(',');
            };
            const QByteArray restHosts = join(&Host::host), restAddresses = join(&Host::address),
                             restPorts = join(&Host::port);
            // The options are passed one by one from the settled copies, and start() gets expand
            // 0, because dbname is now a plain database name and no longer a connection string.
            for (const auto &[keyword, value] : options) {
                if (keyword == "host" || keyword == "hostaddr" || keyword == "port")
                    continue;
                k.push_back(keyword.constData());
                v.push_back(value.constData());
            }
            for (const auto &[keyword, value] : {std::pair<const char *, const QByteArray *>{"host", &restHosts},
                                                 {"hostaddr", &restAddresses}, {"port", &restPorts}}) {
                // A list of nothing but commas, such as "," for two hosts without a port, counts
                // as not given.
                if (QByteArray(*value).replace(",", "").isEmpty())
                    continue; // none given for these hosts: libpq's default
                k.push_back(keyword);
                v.push_back(value->constData());
            }
            // Added again because settledOptions() leaves the secrets out; without them the
            // remaining hosts could not be given the password.
            for (const auto &[keyword, value] : secrets) {
                k.push_back(keyword.constData());
                v.push_back(value.data());
            }
            k.push_back(nullptr);
            v.push_back(nullptr);
            PQfinish(a.conn);
            a.conn = start(k, v, 0);
            // Still an index into the full list of hosts, not into the shorter one given to the
            // new connection, as tried() compares against the full list.
            current = first;
            clock.restart();
            state = PGRES_POLLING_WRITING;
            if (!a.conn || PQstatus(a.conn) == CONNECTION_BAD)
                return a;
            // The poll result above belongs to the socket just closed, so the new connection
            // starts with a wait of its own.
            continue;
        }
        // After a wait that merely timed out, PQconnectPoll is not called: libpq expects the
        // socket to be ready first. The loop asks the stop check and the clock again instead.
        if (rc != 0)
            state = PQconnectPoll(a.conn);
    }
    return a;
}

// Asks the failed connection rather than the user's string, so that names libpq filled in from its
// defaults appear too. The connection must not be finished yet.
QString promptFor(PGconn *conn)
{
    const QString user = QString::fromUtf8(PQuser(conn));
    const QString host = QString::fromUtf8(PQhost(conn));
    const QString db = QString::fromUtf8(PQdb(conn));
    return QCoreApplication::translate("orv::PostgreSQL", "Password for user '%1' on the server '%2' (database '%3'):").arg(user, host, db);
}

// The order matters: the single codes of class 42 are tested before the class as a whole. "42P01"
// gives ItemNotFound, while "42601" falls through to SyntaxError. Likewise "57014" is a
// cancellation but "57P01" a lost connection. An empty or unlisted state gives EngineError.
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

// The server's or libpq's words on a lost connection, without the context
// they were put in.
QString lostReason(const QString &description, const QString &context)
{
    // Keeps run() from naming the context twice: "Cannot read x: server closed" with the context
    // "Cannot read x" gives "server closed". A text without the prefix is returned unchanged.
    const QString prefix = context + QStringLiteral(": ");
    return description.startsWith(prefix) ? description.mid(prefix.size()) : description;
}

} // namespace

void ResultDeleter::operator()(PGresult *r) const
{
    PQclear(r);
}

// Without a result there are 0 rows, so a loop over count() does nothing. The cell accessors below
// have no such check and need a result and a row and column within range.
int Rows::count() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

int Rows::columns() const
{
    return m_result ? PQnfields(m_result.get()) : 0;
}

// The way to tell NULL from an empty string: libpq gives an empty value for both.
bool Rows::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

QString Rows::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

// The value in the server's text form, since runOnce() asks for text results: a bytea arrives here
// as its hex text, not decoded.
QByteArray Rows::bytes(int row, int column) const
{
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

// NULL and text that does not begin with a number read as 0; ask isNull() first where that differs
// from a real 0.
qint64 Rows::integer(int row, int column) const
{
    return std::strtoll(PQgetvalue(m_result.get(), row, column), nullptr, 10);
}

// The server writes booleans as "t" and "f". NULL reads as false, because its value is an empty
// string.
bool Rows::boolean(int row, int column) const
{
    return PQgetvalue(m_result.get(), row, column)[0] == 't';
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
// Quoting also keeps the case of the letters.
QString quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The parts are quoted separately, so a dot inside a name stays part of it: schema a.b and table t
// give "a.b"."t".
QString qualified(const QString &schema, const QString &name)
{
    return quoteIdentifier(schema) + u'.' + quoteIdentifier(name);
}

// Turns a failure into an Error. Without a result the words come from the connection, and its
// status decides between ConnectionFailed and EngineError; with one, the number comes from its
// SQLSTATE. The text reads "context: message (detail) hint", with absent parts left out.
Error serverError(PGconn *conn, const PGresult *r, const QString &context)
{
    if (!r) {
        const int number = conn && PQstatus(conn) == CONNECTION_BAD ? ErrorNumber::ConnectionFailed : ErrorNumber::EngineError;
        const QString message = tidy(conn ? PQerrorMessage(conn) : "out of memory");
        return makeError(number, QStringLiteral("%1: %2").arg(context, message.isEmpty() ? QCoreApplication::translate("orv::PostgreSQL", "no answer from the server") : message));
    }
    const QByteArray state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    QString message = tidy(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    // Results that libpq makes itself may have no separate primary field; the whole message is
    // used then.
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
    // Both values are put in by one arg() call, so a "%2" inside the context or a name is not
    // taken for a placeholder.
    QString text = QStringLiteral("%1: %2").arg(context, message);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    if (!hint.isEmpty())
        text += QStringLiteral(" %1").arg(hint);
    return makeError(errorNumberOf(state), text);
}

// Takes ownership of conn: the destructor finishes it.
Session::Session(PGconn *conn, Options options) : m_conn(conn), m_options(std::move(options)) {}

Session::~Session()
{
    // PQfinish does nothing on null, which is what close() leaves behind.
    PQfinish(m_conn);
}

// Tries at most three times: with the secrets at hand, again without a remembered password that
// was refused, and once more with a typed one. The failed connection is finished before the next
// attempt replaces it.
Result<std::unique_ptr<Session>> Session::connect(Options options)
{
    const QByteArray connection = options.connection.toUtf8();
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot connect to '%1'").arg(options.connection);
    // What this process remembers for the name, under what the caller gives.
    Secrets secrets = SecretStore::find(options.connection);
    // Worked out before the merge below, after which a remembered password could not be told from
    // the caller's. Only a remembered one may be forgotten when refused.
    const bool remembered = secrets.count(QByteArrayLiteral("password")) && !options.secrets.count(QByteArrayLiteral("password"));
    for (const auto &[keyword, value] : options.secrets)
        secrets[keyword] = value;

    // The error is built before PQfinish, since the message lives in the connection.
    auto fail = [&](Attempt &a) -> Error {
        const Error e = a.cancelled ? cancelledError(context)
                                    : makeError(ErrorNumber::ConnectionFailed,
                                                QStringLiteral("%1: %2").arg(context, a.failure().message));
        PQfinish(a.conn);
        a.conn = nullptr;
        return e;
    };
    auto succeeded = [](const Attempt &a) { return a.conn && !a.cancelled && PQstatus(a.conn) == CONNECTION_OK; };
    // Requires both that a password was sent and that the server answered 28P01 (invalid
    // password).
    auto refusedPassword = [](const Attempt &a) {
        return a.conn && !a.cancelled && PQconnectionUsedPassword(a.conn) && a.failure().state == "28P01";
    };

    Attempt a = attempt(connection, secrets);
    if (!succeeded(a) && remembered && refusedPassword(a)) {
        // The password this process remembered was refused: forget it and
        // let the standard sources (or the user) answer instead. Any other
        // failure (a database that is not there, a bad option) says nothing
        // of the password, and is reported as it is.
        SecretStore::forget(options.connection, QByteArrayLiteral("password"));
        // Removed from this call's copy as well as from the store; otherwise the next attempt
        // would send the refused password again.
        secrets.erase(QByteArrayLiteral("password"));
        PQfinish(a.conn);
        a = attempt(connection, secrets);
    }
    // True when the server wanted a password and libpq had none to send. The user is asked once:
    // if the typed password is refused, the failure is reported.
    if (!succeeded(a) && !a.cancelled && a.conn && PQconnectionNeedsPassword(a.conn) && options.askPassword) {
        const QString prompt = promptFor(a.conn);
        PQfinish(a.conn);
        // Cleared because the function may return before another attempt replaces it.
        a.conn = nullptr;
        const std::optional<QString> given = options.askPassword(prompt);
        if (!given)
            return makeError(ErrorNumber::Cancelled, QCoreApplication::translate("orv::PostgreSQL", "%1: no password was given.").arg(context));
        QByteArray typed = given->toUtf8();
        secrets[QByteArrayLiteral("password")] = SecretBytes(typed);
        // Overwrites this plain copy of the password as soon as it has been handed on;
        // explicit_bzero is not optimised away as a memset may be.
        explicit_bzero(typed.data(), size_t(typed.size()));
        a = attempt(connection, secrets);
    }
    if (!succeeded(a))
        return fail(a);

    PGconn *conn = a.conn;
    // Verbose messages served to find the code of a refused connection. From here on serverError()
    // takes codes from the result's fields, so messages can be plain.
    PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
    const auto password = secrets.find(QByteArrayLiteral("password"));
    // Remembered only after a successful connection that really used a password, so one that the
    // server did not ask for is not stored as if it had been accepted.
    if (password != secrets.end() && !password->second.isEmpty() && PQconnectionUsedPassword(conn))
        SecretStore::rememberOne(options.connection, password->first, password->second);
    // Kept for reconnect() and another(), which connect later without asking the user.
    options.secrets = std::move(secrets);
    options.askPassword = {};
    // The session owns conn from here on, so a failing setUp() closes it through the destructor.
    std::unique_ptr<Session> session(new Session(conn, std::move(options)));
    if (Status s = session->setUp(context); !s)
        return s.error();
    return session;
}

// Runs on every new connection, first or remade, because these settings belong to the server's
// session and end with it. It calls runOnce() and not run(), which would try to reconnect from
// within reconnect().
Status Session::setUp(const QString &context)
{
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
    // Rows::text() and tidy() decode as UTF-8, so the server must send it whatever the database's
    // own encoding.
    if (PQsetClientEncoding(m_conn, "UTF8") != 0)
        return makeError(ErrorNumber::ConnectionFailed,
                         QStringLiteral("%1: %2").arg(context, tidy(PQerrorMessage(m_conn))));
    // Values are read back from their text, so the session's text forms are
    // fixed here; reads wait for another session's lock no longer than
    // changes do.
    const QString lockTimeout = m_options.lockTimeoutMs > 0 ? QString::number(m_options.lockTimeoutMs) + QStringLiteral("ms")
                                                             : QStringLiteral("0");
    // 1500 becomes "1500ms"; 0 or less becomes "0", which turns PostgreSQL's lock timeout off. The
    // false given to set_config makes a setting last for the session, not just the transaction.
    const std::vector<Param> params = {lockTimeout};
    auto r = runOnce(Send::Params,
                     QByteArrayLiteral("SELECT pg_catalog.set_config('datestyle', 'ISO, YMD', false), "
                                       "pg_catalog.set_config('intervalstyle', 'postgres', false), "
                                       "pg_catalog.set_config('bytea_output', 'hex', false), "
                                       "pg_catalog.set_config('extra_float_digits', '3', false), "
                                       "pg_catalog.set_config('lc_monetary', 'C', false), "
                                       "pg_catalog.set_config('lock_timeout', $1, false)"),
                     &params, context, true);
    if (!r)
        return r.error();
    return {};
}

// Replaces the lost connection. Until the new one is established m_conn stays the old one, so
// after a failed attempt the next run() still finds it lost and tries again.
Status Session::reconnect(const QString &context)
{
    // Reached when a statement run from the m_reconnected callback loses the connection too: it
    // fails rather than starting a reconnection inside this one.
    if (m_reconnecting)
        return serverError(m_conn, nullptr, context);
    m_reconnecting = true;
    // Clears the flag on every way out, including the early returns.
    const struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_reconnecting};
    Attempt a = attempt(m_options.connection.toUtf8(), m_options.secrets);
    if (a.cancelled) {
        PQfinish(a.conn);
        return cancelledError(context);
    }
    if (!a.conn || PQstatus(a.conn) != CONNECTION_OK) {
        // Copied out before PQfinish frees the connection that holds the message.
        const QString why = a.failure().message;
        PQfinish(a.conn);
        return makeError(ErrorNumber::ConnectionFailed,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: the connection to the server was lost, and connecting again failed: %2")
                             .arg(context, why));
    }
    PQsetErrorVerbosity(a.conn, PQERRORS_DEFAULT);
    PQfinish(m_conn);
    m_conn = a.conn;
    if (Status s = setUp(context); !s)
        return s;
    // Counted only once the new session is set up. The callback comes after that, so it can
    // already run statements with the settings in place.
    ++m_reconnects;
    if (m_reconnected)
        m_reconnected();
    postNotice(QCoreApplication::translate("orv::PostgreSQL", "The connection to '%1' was lost and has been made again.").arg(m_options.connection));
    return {};
}

// Opens a second, independent connection with the same options and secrets. It cannot prompt: if a
// password is missing or refused, the caller gets the error.
Result<std::unique_ptr<Session>> Session::another() const
{
    Options o = m_options;
    o.askPassword = {};
    return connect(std::move(o));
}

// A transaction that has failed but is not yet rolled back counts as open. A statement still
// running, or a lost connection, does not.
bool Session::inTransaction() const
{
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

// In this state the server refuses further statements until a rollback.
bool Session::inFailedTransaction() const
{
    return PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

void Session::close()
{
    PQfinish(m_conn);
    m_conn = nullptr;
    // Needed besides the null pointer: PQstatus reports a null connection as bad, and without the
    // flag run() would connect again after a deliberate close.
    m_closed = true;
}

// Adds recovery to runOnce(). There are two moments to notice a loss: before sending, when libpq
// already knows, and after, when the statement itself fails on it. At most one reconnection is
// made per call.
Result<ResultPtr> Session::run(Send how, const QByteArray &text, const std::vector<Param> *params,
                               const QString &context, bool interruptible)
{
    if (m_closed)
        return makeError(ErrorNumber::ConnectionFailed, QCoreApplication::translate("orv::PostgreSQL", "%1: the connection is closed.").arg(context));
    // Found lost before anything of this statement went out: made again first.
    bool reconnected = false;
    if (PQstatus(m_conn) != CONNECTION_OK) {
        if (Status s = reconnect(context); !s)
            return s.error();
        reconnected = true;
    }
    // Must be read before sending: once the connection is lost, libpq no longer says whether a
    // transaction was open.
    const bool outsideTransaction = PQtransactionStatus(m_conn) == PQTRANS_IDLE;
    auto r = runOnce(how, text, params, context, interruptible);
    // Success, an error from a server that is still connected, and a stop by the user are all
    // final and go back as they are.
    if (r || PQstatus(m_conn) != CONNECTION_BAD || r.error().number == ErrorNumber::Cancelled)
        return r;
    // Lost under the statement. Outside a transaction it only read: sent
    // once more. Inside one, whatever it did is gone with the connection,
    // and it is never sent again.
    if (!outsideTransaction || reconnected || m_reconnecting)
        return makeError(ErrorNumber::ConnectionFailed,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: the connection to the server was lost (%2)")
                             .arg(context, lostReason(r.error().description, context)));
    if (Status s = reconnect(context); !s)
        return s.error();
    // runOnce() rather than run(), so a second loss is reported and not retried.
    return runOnce(how, text, params, context, interruptible);
}

// Sends one statement and collects its answer, without reconnecting. params is read only for
// Send::Params and must not be null then; the other kinds pass null.
Result<ResultPtr> Session::runOnce(Send how, const QByteArray &text, const std::vector<Param> *params,
                                   const QString &context, bool interruptible)
{
    // Position and message describe the latest statement only, so an earlier failure must not show
    // through.
    m_errorPosition = 0;
    m_errorMessage.clear();
    if (PQstatus(m_conn) != CONNECTION_OK)
        return serverError(m_conn, nullptr, context);
    int sent = 0;
    if (how == Send::Params) {
        // values holds pointers into texts, so texts must stay in place until the send call
        // returns; the reservation keeps it from being moved as it grows.
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        texts.reserve(params->size());
        values.reserve(params->size());
        for (const Param &p : *params) {
            texts.push_back(p ? p->toUtf8() : QByteArray());
            // A null pointer is how libpq is told NULL; a Param holding an empty string gives a
            // pointer to an empty text instead.
            values.push_back(p ? texts.back().constData() : nullptr);
        }
        // With no types given, the server infers each parameter's type from the SQL, which is why
        // callers write casts such as $1::oid. The last 0 asks for results as text.
        sent = PQsendQueryParams(m_conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
    } else if (how == Send::DescribePortal) {
        sent = PQsendDescribePortal(m_conn, text.constData());
    } else if (how == Send::Prepare) {
        // The empty name is the unnamed statement, which the next Prepare or Params statement
        // replaces; DescribePrepared must therefore follow directly.
        sent = PQsendPrepare(m_conn, "", text.constData(), 0, nullptr);
    } else if (how == Send::DescribePrepared) {
        sent = PQsendDescribePrepared(m_conn, "");
    } else {
        // The simple protocol also accepts several statements in one text; collect() then keeps
        // the last result.
        sent = PQsendQuery(m_conn, text.constData());
    }
    if (!sent)
        return serverError(m_conn, nullptr, context);
    return collect(context, interruptible);
}

// Reads until PQgetResult gives null, which libpq requires before another statement can be sent.
// It keeps the last good result and the first failure, and a failure wins over any result.
Result<ResultPtr> Session::collect(const QString &context, bool interruptible)
{
    bool cancelled = false;
    ResultPtr last, failure;
    for (;;) {
        bool done = false;
        // While PQisBusy is false, PQgetResult returns without blocking, so the waiting is left to
        // the short polls below.
        while (!PQisBusy(m_conn)) {
            PGresult *r = PQgetResult(m_conn);
            if (!r) {
                done = true;
                break;
            }
            const ExecStatusType status = PQresultStatus(r);
            if ((status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR)) {
                // The first failure is the cause; later ones are freed unread.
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
        // The cancel request is sent once, and the loop goes on reading, because the server still
        // has to answer. A statement that finishes before the request reaches it returns its
        // result as usual.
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
        // Counted in characters from 1; a failure without a position gives 0.
        m_errorPosition = QByteArray(PQresultErrorField(failure.get(), PG_DIAG_STATEMENT_POSITION)).toInt();
        m_errorMessage = tidy(PQresultErrorField(failure.get(), PG_DIAG_MESSAGE_PRIMARY));
        // 57014 can also come from the server's own statement timeout. Only when this call asked
        // for the cancel is it told as the user's stop; otherwise the server's words are kept.
        if (cancelled && QByteArray(PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE)) == "57014")
            return cancelledError(context);
        return serverError(m_conn, failure.get(), context);
    }
    if (!last)
        return serverError(m_conn, nullptr, context);
    return last;
}

// Sent with the extended protocol, which takes a single statement, even when params is empty.
Result<Rows> Session::query(const QString &sql, const std::vector<Param> &params, const QString &context)
{
    auto r = run(Send::Params, sql.toUtf8(), &params, context);
    if (!r)
        return r.error();
    return Rows(std::move(*r));
}

// Like query(), for statements whose rows, if any, are not wanted.
Status Session::execute(const QString &sql, const std::vector<Param> &params, const QString &context)
{
    auto r = run(Send::Params, sql.toUtf8(), &params, context);
    if (!r)
        return r.error();
    return {};
}

// Uses the simple protocol, so the text may hold several statements but no parameters.
Status Session::command(const QString &sql, const QString &context)
{
    auto r = run(Send::Simple, sql.toUtf8(), nullptr, context);
    if (!r)
        return r.error();
    return {};
}

// Bypasses run(), as a lost connection has already ended its transaction and needs no new one. It
// is not interruptible, so a pending stop does not cancel the rollback itself. A failure is
// dropped, since nothing is returned.
void Session::rollback()
{
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        (void)runOnce(Send::Simple, QByteArrayLiteral("ROLLBACK"), nullptr, QStringLiteral("ROLLBACK"), false);
}

// The Rows returned describe the portal's columns and hold no rows.
Result<Rows> Session::describePortal(const QString &name, const QString &context)
{
    auto r = run(Send::DescribePortal, name.toUtf8(), nullptr, context);
    if (!r)
        return r.error();
    return Rows(std::move(*r));
}

// Has the server parse the SQL without running it, then asks for its columns. A syntax error thus
// shows up in the first step, with its position recorded.
Result<Rows> Session::describe(const QString &sql, const QString &context)
{
    if (auto prepared = run(Send::Prepare, sql.toUtf8(), nullptr, context); !prepared)
        return prepared.error();
    auto r = run(Send::DescribePrepared, QByteArray(), nullptr, context);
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
    // No row, no column and NULL all give an empty optional. The counts are tested first because
    // isNull() needs an existing cell.
    if (rows->count() == 0 || rows->columns() == 0 || rows->isNull(0, 0))
        return std::optional<QString>();
    return std::optional<QString>(rows->text(0, 0));
}

} // namespace orv::pg

namespace orv::pg {

// Streams rows to a COPY ... FROM STDIN. next() fills the buffer with one batch and returns true
// while more are to come. The data cannot be replayed from here, so a lost connection is an error
// and not retried.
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
        // Reads the rest of the answer, so the connection can take another statement.
        while (PGresult *r = PQgetResult(m_conn))
            PQclear(r);
        return e;
    }
    // Why the copy was broken off, by a stop or by a failure of next(). It is kept aside because
    // the COPY must still be ended on the server before returning.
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
        // Sent before *more is looked at, so rows delivered together with false are not lost. An
        // empty batch with true just leads to another call.
        if (!rows.isEmpty() && PQputCopyData(m_conn, rows.constData(), int(rows.size())) != 1)
            return serverError(m_conn, nullptr, context);
        if (!*more)
            break;
    }
    // With a message the server fails the COPY and keeps none of its rows; with null it finishes
    // it normally.
    if (PQputCopyEnd(m_conn, stopped ? "stopped" : nullptr) != 1)
        return serverError(m_conn, nullptr, context);
    // After a stop only the server's refusal of the copy remains to be read, so the stop check,
    // which may still say yes, must not send a cancel as well.
    auto end = collect(context, !stopped);
    // The reason found here goes before the server's error, which would only repeat that the copy
    // was broken off.
    if (stopped)
        return *stopped;
    if (!end)
        return end.error();
    return {};
}

} // namespace orv::pg
