#pragma once
// A throwaway PostgreSQL server for one test or benchmark program, made from
// Debian's postgresql package: initdb into a temporary folder, listening on a
// Unix socket in that folder only (no TCP), run as an unprivileged user
// ("postgres", else "nobody") when the program runs as root. Started on first
// use, stopped when the program ends.
//
// Should the program die on the way, a small watcher process (a shell
// waiting on a pipe the program holds) stops the server and removes the
// folder, so nothing outlives the run.
//
// Besides the program's own server, a test may make clusters of its own
// (newCluster), which it may stop, start again and promote, and hot standbys
// of them (newStandby: a base backup streaming from its primary, on a folder
// and socket of its own). Each is stopped and removed with its object.
//
// The superuser "orvale" logs in without a password; the role "orvale_pw"
// (also a superuser) must give its password, kPassword, by SCRAM. The
// server's environment is kept from the program's: the PG* variables that
// would steer a connection elsewhere are cleared in this process, and the
// password file and service file point into the folder, where there are none
// unless a test writes them.

#include <QString>

#include <memory>

namespace orv::test {

class PgServer {
public:
    static constexpr const char *kPassword = "s3cr\xc3\xa9t pw'\"";
    static constexpr const char *kPasswordUser = "orvale_pw";

    // The server of this process, started on the first call.
    static PgServer &instance();
    // Whether ORVALE_PG_REQUIRED asks that a server that cannot start fail the
    // tests instead of skipping them (scripts/test sets it, having installed it).
    static bool required();

    bool running() const { return m_running; }
    // Why it is not running, for the skip message.
    QString whyNot() const { return m_whyNot; }
    // The folder of the socket (and of the data, the password file ...).
    QString folder() const { return m_folder; }
    // The folder of the server's programs (psql among them).
    QString binDir() const { return m_binDir; }
    int port() const { return 5432; }

    // A key=value connection string for database as user (the superuser
    // "orvale" when empty).
    QString connection(const QString &database, const QString &user = {}) const;
    // A new database with a name of its own, a copy of templateName (of an
    // empty one when empty), with sql (if any) run in it. Returns its name,
    // or empty when that failed (error() says why).
    QString createDatabase(const QString &sql = {}, const QString &templateName = {});
    // Runs sql (several statements may follow one another) in database as the
    // superuser; empty when it succeeded, else the server's message.
    QString run(const QString &database, const QString &sql) const;
    // The first value of the first row sql returns, as text.
    QString value(const QString &database, const QString &sql) const;
    QString error() const { return m_error; }

    // The folder's files for the password file and the service file, which
    // PGPASSFILE and PGSERVICEFILE name.
    QString passwordFile() const { return m_folder + QStringLiteral("/pgpass"); }
    QString serviceFile() const { return m_folder + QStringLiteral("/pg_service.conf"); }

    // A server of the caller's own, started; running() says whether it did.
    static std::unique_ptr<PgServer> newCluster();
    // A hot standby of this server, streaming from it, started.
    std::unique_ptr<PgServer> newStandby() const;
    // pg_ctl's stop (fast: sessions are ended), start and promote; each
    // returns empty when it succeeded, else why not.
    QString stopServer();
    QString startServer();
    QString promote();

    ~PgServer();

private:
    PgServer();
    explicit PgServer(const PgServer *primary);
    void start(const PgServer *primary);
    void stop();
    QString pgCtl(const QStringList &args);

    bool m_running = false;
    QString m_whyNot;
    QString m_error;
    QString m_folder;
    QString m_binDir;
    long m_uid = -1, m_gid = -1; // whom the server runs as
    int m_watcherPipe = -1; // the write end: closing it stops the server
    long m_watcherPid = -1;
    int m_databases = 0;
};

} // namespace orv::test
