/*
 * Sets up a throwaway PostgreSQL cluster in a temporary folder and runs SQL in it through libpq,
 * reached by a Unix socket alone. Construction does all the work: find the programs, choose an
 * account, make the folder, start a watcher process, create or copy the data, start the server. A
 * step that fails leaves its reason in m_whyNot, so callers must ask whether the server is running
 * before they use it. The watcher holds the read end of a pipe and clears everything away once
 * this process closes the other end or dies. A standby is built the same way from a running
 * primary, but takes its data and roles from a base backup.
 */
#include "pgserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QVersionNumber>

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the watcher's
// shell has a PATH to find cat, head and rm.
extern char **environ;

namespace orv::test {

namespace {

// Where initdb and pg_ctl are: ORVALE_PG_BINDIR, the PATH, or the newest
// /usr/lib/postgresql/<version>/bin, as Debian installs them.
QString findBinDir()
{
    // Returned as given; start checks that the folder holds an executable initdb, so a wrong
    // setting is reported instead of passed over for another installation.
    const QString env = qEnvironmentVariable("ORVALE_PG_BINDIR");
    if (!env.isEmpty())
        return env;
    // A link in the PATH leads to the folder that holds the other programs (psql) too.
    const QString inPath = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    // Both programs must be in the PATH, but the folder comes from initdb alone, with links
    // resolved; pg_ctl is then run from that folder.
    if (!inPath.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pg_ctl")).isEmpty())
        return QFileInfo(QFileInfo(inPath).canonicalFilePath()).absolutePath();
    QString best;
    QVersionNumber bestVersion;
    const QDir lib(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &v : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = lib.filePath(v) + QStringLiteral("/bin");
        // Compared as version numbers, not as text: 9.6 ranks below 16, while as strings "9.6"
        // would sort last.
        const QVersionNumber version = QVersionNumber::fromString(v);
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")) && QFileInfo::exists(dir + QStringLiteral("/pg_ctl"))
            && (best.isEmpty() || version > bestVersion)) {
            best = dir;
            bestVersion = version;
        }
    }
    return best;
}

// The name is filled in when root hands over to another user, and serves the error message about
// the folder's owner.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    QString name;
};

// Whom the server runs as: this process, or an unprivileged user when it is root.
std::optional<Account> serverAccount()
{
    // PostgreSQL refuses to run as root, so an ordinary user keeps its own ids and root needs one
    // of the accounts below, postgres first.
    if (geteuid() != 0)
        return Account{geteuid(), getegid(), QString()};
    for (const char *name : {"postgres", "nobody"}) {
        if (const passwd *pw = getpwnam(name))
            return Account{pw->pw_uid, pw->pw_gid, QString::fromLatin1(name)};
    }
    return std::nullopt;
}

// Runs a PostgreSQL program as the account; its output on failure.
std::optional<QString> runAs(const Account &account, const QString &program, const QStringList &args,
                             const QString &workDir, int timeoutMs)
{
    // Blocks until the program ends or the time is up. No value means success; otherwise the text
    // names the program and carries what it printed.
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setWorkingDirectory(workDir);
    // Standard error is merged into the output, so readAll below returns the program's error
    // messages too.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps messages in English whatever the user's settings. HOME points to the work
    // folder because the account may have no home, or one that holds PostgreSQL settings of its
    // own.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("HOME"), workDir);
    p.setProcessEnvironment(env);
    // Ids can be changed by root alone, so any other user skips the modifier and the program runs
    // as the caller.
    if (geteuid() == 0 && account.uid != 0) {
        const uid_t uid = account.uid;
        const gid_t gid = account.gid;
        // The order matters: groups first, then the group id, the user id last, since a process
        // that has given up root may no longer change its groups. A failure exits with 126, and
        // the caller sees it as a failed run.
        p.setChildProcessModifier([uid, gid] {
            // Between fork and exec: only what is safe there.
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(126);
        });
    }
    p.start();
    if (!p.waitForStarted(10000))
        return QStringLiteral("%1 cannot be started: %2").arg(program, p.errorString());
    if (!p.waitForFinished(timeoutMs)) {
        // The short wait after the kill collects the process and its last output before the
        // message is built.
        p.kill();
        p.waitForFinished(1000);
        return QStringLiteral("%1 did not finish in time: %2").arg(program, QString::fromLocal8Bit(p.readAll()));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed (exit %2): %3")
            .arg(program, QString::number(p.exitCode()), QString::fromLocal8Bit(p.readAll()).trimmed());
    return std::nullopt;
}

// The variables that would send libpq elsewhere, or give it passwords or
// services this program did not set.
void isolateEnvironment(const QString &folder)
{
    // This changes the environment of the whole process, so connections that test code opens
    // itself are covered as well as those made here.
    for (const char *name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "PGOPTIONS",
                             "PGSERVICE", "PGSSLMODE", "PGTARGETSESSIONATTRS", "PGAPPNAME", "PGCONNECT_TIMEOUT",
                             "PGREQUIRESSL", "PGSSLCERT", "PGSSLKEY", "PGSSLROOTCERT", "PGCLIENTENCODING"})
        qunsetenv(name);
    // Nothing here writes these files. Naming paths in the server's own folder keeps libpq from
    // falling back to the files in the user's home.
    qputenv("PGPASSFILE", (folder + QStringLiteral("/pgpass")).toLocal8Bit());
    qputenv("PGSERVICEFILE", (folder + QStringLiteral("/pg_service.conf")).toLocal8Bit());
    qputenv("PGSYSCONFDIR", folder.toLocal8Bit());
}

// Doubles each single quote and wraps the text in quotes: it's becomes 'it''s'.
QString quoteLiteral(const QString &s)
{
    QString q = s;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

} // namespace

PgServer &PgServer::instance()
{
    // Started at the first call and shared by the whole program; its destructor runs at normal
    // exit and stops the server.
    static PgServer server;
    return server;
}

bool PgServer::required()
{
    const QByteArray v = qgetenv("ORVALE_PG_REQUIRED");
    // Unset, empty and 0 mean no. Any other value means yes, even the word false.
    return !v.isEmpty() && v != "0";
}

PgServer::PgServer()
{
    start(nullptr);
}

PgServer::PgServer(const PgServer *primary)
{
    start(primary);
}

std::unique_ptr<PgServer> PgServer::newCluster()
{
    // A cluster apart from the shared instance, for tests that stop, restart or otherwise disturb
    // a server. The pointer is returned even if the start failed, so check running first.
    return std::unique_ptr<PgServer>(new PgServer(nullptr));
}

std::unique_ptr<PgServer> PgServer::newStandby() const
{
    // This server must be running, as the backup is taken over its socket. If the copy fails, the
    // reason is in the standby's whyNot.
    auto standby = std::unique_ptr<PgServer>(new PgServer(this));
    return standby;
}

QString PgServer::pgCtl(const QStringList &args)
{
    // Rebuilt from the ids that start stored, because the server must be controlled by the account
    // that owns its data folder.
    const Account account{uid_t(m_uid), gid_t(m_gid), QString()};
    const QString data = m_folder + QStringLiteral("/data");
    // With -w the command waits until the action is complete. It gives up after 60 seconds, before
    // the 90 second limit of runAs, so its own message is the one returned. Empty text means
    // success.
    if (auto failed = runAs(account, m_binDir + QStringLiteral("/pg_ctl"),
                            QStringList{QStringLiteral("-D"), data, QStringLiteral("-l"),
                                        m_folder + QStringLiteral("/server.log"), QStringLiteral("-w"),
                                        QStringLiteral("-t"), QStringLiteral("60")}
                                + args,
                            m_folder, 90000))
        return *failed;
    return {};
}

QString PgServer::stopServer()
{
    // Fast mode ends open sessions instead of waiting for clients to leave. The folder and the
    // watcher stay, so startServer can bring the same data back, while stop ends the server for
    // good.
    const QString e = pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
    if (e.isEmpty())
        m_running = false;
    return e;
}

QString PgServer::startServer()
{
    // The folder and port are unchanged, so connection strings made before the restart work again.
    const QString e = pgCtl({QStringLiteral("start")});
    if (e.isEmpty())
        m_running = true;
    return e;
}

QString PgServer::promote()
{
    // Makes a standby accept writes. It was running before and goes on running, so m_running is
    // left alone.
    return pgCtl({QStringLiteral("promote")});
}

PgServer::~PgServer()
{
    stop();
}

void PgServer::start(const PgServer *primary)
{
    const QString bin = findBinDir();
    m_binDir = bin;
    // Reached with a folder from findBinDir, so this catches an ORVALE_PG_BINDIR that points to
    // the wrong place.
    if (!bin.isEmpty() && !QFileInfo(bin + QStringLiteral("/initdb")).isExecutable()) {
        m_whyNot = QStringLiteral("there is no initdb in %1 (ORVALE_PG_BINDIR)").arg(bin);
        return;
    }
    if (bin.isEmpty()) {
        m_whyNot = QStringLiteral("PostgreSQL's initdb and pg_ctl were not found (install Debian's postgresql "
                                  "package, as scripts/deps.sh does, or set ORVALE_PG_BINDIR)");
        return;
    }
    const auto account = serverAccount();
    if (!account) {
        m_whyNot = QStringLiteral("running as root, and there is no unprivileged user (postgres, nobody) to run the server as");
        return;
    }
    // A short folder: the socket's path must fit in 107 bytes.
    QByteArray folderTemplate = QByteArrayLiteral("/tmp/orvale-pg-XXXXXX");
    // Replaces the six X characters in the array itself and creates the folder for its owner
    // alone, which is why root has to hand it over below.
    if (!mkdtemp(folderTemplate.data())) {
        m_whyNot = QStringLiteral("cannot make a temporary folder in /tmp");
        return;
    }
    m_folder = QString::fromLocal8Bit(folderTemplate);
    m_uid = long(account->uid);
    m_gid = long(account->gid);
    // The first server of the program sets the environment every connection
    // of the program finds (its password and service files).
    static bool isolated = false;
    // Done once: later servers must not redirect the password and service files while connections
    // to earlier ones are in use.
    if (!isolated) {
        isolateEnvironment(m_folder);
        isolated = true;
    }
    // initdb and the server run as the other account and need to write here, so the change of
    // owner must come before either starts.
    if (geteuid() == 0 && chown(folderTemplate.constData(), account->uid, account->gid) != 0) {
        m_whyNot = QStringLiteral("cannot hand the folder %1 to the user %2").arg(m_folder, account->name);
        return;
    }

    // The watcher: a shell that waits until this process lets go of the pipe
    // (by stopping, or by dying), then stops the server at once and removes
    // the folder. The pipe's write end is closed on exec, so no child of this
    // process (the server above all) keeps the watcher waiting.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_whyNot = QStringLiteral("cannot make a pipe for the server's watcher");
        return;
    }
    // The folder arrives as $0, the first argument after the script. The traps keep Ctrl-C in the
    // terminal from ending the watcher early, and cat returns when the last write end of the pipe
    // closes. The first line of postmaster.pid is the server's process id; QUIT asks for an
    // immediate shutdown. The loop waits at most 200 times 0.05 seconds, about 10 seconds, before
    // the folder is removed.
    const QByteArray script =
        "trap '' INT HUP TERM; cat >/dev/null; "
        "pid=$(head -n 1 \"$0/data/postmaster.pid\" 2>/dev/null); "
        "if [ -n \"$pid\" ]; then kill -QUIT \"$pid\" 2>/dev/null; i=0; "
        "while kill -0 \"$pid\" 2>/dev/null && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; fi; "
        "rm -rf \"$0\"";
    const QByteArray folder = m_folder.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on descriptor 0 is not closed on exec, so the shell keeps the read end as its
    // standard input while both original descriptors go.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>("/bin/sh"), const_cast<char *>("-c"), const_cast<char *>(script.constData()),
                    const_cast<char *>(folder.constData()), nullptr};
    pid_t watcher = -1;
    const int spawned = posix_spawn(&watcher, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        m_whyNot = QStringLiteral("cannot start the server's watcher (/bin/sh)");
        return;
    }
    // From here on, closing this descriptor is the signal to shut down. Keep it open for as long
    // as the server is needed.
    m_watcherPipe = fds[1];
    m_watcherPid = watcher;

    const QString data = m_folder + QStringLiteral("/data");
    // The primary is reached by its folder, given as the host, with the same port(): servers
    // differ by socket folder, not by port. The -R option writes the settings that make the copy
    // follow the primary.
    if (primary) {
        // A base backup of the primary, streaming from it once started.
        if (auto failed = runAs(*account, bin + QStringLiteral("/pg_basebackup"),
                                {QStringLiteral("-h"), primary->folder(), QStringLiteral("-p"), QString::number(port()),
                                 QStringLiteral("-U"), QStringLiteral("orvale"), QStringLiteral("-D"), data,
                                 QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"),
                                 QStringLiteral("--no-sync"), QStringLiteral("--checkpoint=fast")},
                                m_folder, 120000)) {
            m_whyNot = QStringLiteral("pg_basebackup could not copy the primary: %1").arg(*failed);
            return;
        }
        // The copied file already names the primary's socket folder. PostgreSQL takes the last
        // value of a repeated setting, so a line appended at the end wins.
        QFile conf(data + QStringLiteral("/postgresql.conf"));
        if (!conf.open(QIODevice::Append)) {
            m_whyNot = QStringLiteral("cannot write %1").arg(conf.fileName());
            return;
        }
        // Its own socket; the primary's settings otherwise.
        conf.write(QStringLiteral("\nunix_socket_directories = '%1'\nhot_standby = on\n").arg(m_folder).toUtf8());
    } else {
        // The superuser is named orvale whatever account runs the server, which is why connection
        // falls back to that user. Skipping the sync saves time, since the data need not survive a
        // crash.
        if (auto failed = runAs(*account, bin + QStringLiteral("/initdb"),
                                {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("orvale"),
                                 QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                 QStringLiteral("--locale=C"), QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")},
                                m_folder, 120000)) {
            m_whyNot = QStringLiteral("initdb could not make a cluster: %1").arg(*failed);
            return;
        }
        // Passwords for one role, trust for the rest (standbys copying it
        // too); the socket only.
        QFile hba(data + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_whyNot = QStringLiteral("cannot write %1").arg(hba.fileName());
            return;
        }
        // The first matching line decides, so the password role must come before the line for all.
        // Replication has a line of its own because the database keyword all does not cover it.
        hba.write(QByteArray("local all ") + kPasswordUser + " scram-sha-256\nlocal all all trust\n"
                  "local replication all trust\n");
        QFile conf(data + QStringLiteral("/postgresql.conf"));
        if (!conf.open(QIODevice::Append)) {
            m_whyNot = QStringLiteral("cannot write %1").arg(conf.fileName());
            return;
        }
        // An empty listen_addresses turns TCP off, so servers of parallel test runs can share a
        // port number. The settings for fsync, synchronous commit and full page writes trade
        // durability for speed, which suits data that is thrown away.
        conf.write(QStringLiteral("\nlisten_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n"
                                  "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
                                  "max_connections = 60\nshared_buffers = 32MB\nautovacuum = off\n"
                                  "dynamic_shared_memory_type = mmap\nmax_wal_size = 1GB\n")
                       .arg(m_folder)
                       .arg(port())
                       .toUtf8());
    }
    if (auto failed = runAs(*account, bin + QStringLiteral("/pg_ctl"),
                            {QStringLiteral("-D"), data, QStringLiteral("-l"), m_folder + QStringLiteral("/server.log"),
                             QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                            m_folder, 90000)) {
        // pg_ctl says little about why a start failed; the cause is usually in the server's log,
        // so its last 2000 characters are added.
        QFile log(m_folder + QStringLiteral("/server.log"));
        const QString tail = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).right(2000) : QString();
        m_whyNot = QStringLiteral("the server did not start: %1 %2").arg(*failed, tail);
        return;
    }
    // Set before the role is created, because run refuses to connect while this is false.
    m_running = true;
    if (primary)
        return; // the primary's roles came with the copy
    // Done over the trusted orvale login. The role name goes in as a bare identifier, so
    // kPasswordUser must be a plain lower-case name, while the password is quoted as a literal.
    const QString made = run(QStringLiteral("postgres"),
                             QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD %2")
                                 .arg(QString::fromLatin1(kPasswordUser), quoteLiteral(QString::fromUtf8(kPassword))));
    if (!made.isEmpty()) {
        // Taken back so that callers see one state, not running with a reason, although the
        // process is up; stop still ends it through the watcher.
        m_running = false;
        m_whyNot = QStringLiteral("the server started but refused its setup: %1").arg(made);
    }
}

void PgServer::stop()
{
    // The pipe must be closed before the wait below: the watcher acts when its input ends, so
    // waiting first would block for ever. Resetting both members makes a second call harmless.
    if (m_watcherPipe >= 0) {
        ::close(m_watcherPipe);
        m_watcherPipe = -1;
    }
    if (m_watcherPid > 0) {
        int status = 0;
        // Returns once the watcher has stopped the server and removed the folder, so neither
        // outlives this call in the normal case.
        waitpid(pid_t(m_watcherPid), &status, 0);
        m_watcherPid = -1;
    }
    m_running = false;
}

QString PgServer::connection(const QString &database, const QString &user) const
{
    // libpq takes a host that begins with a slash as the folder of a Unix socket. An empty user
    // means orvale, which needs no password.
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
        .arg(m_folder, QString::number(port()), database, user.isEmpty() ? QStringLiteral("orvale") : user);
}

// Opens a connection for this one call and returns the error text, or empty text on success.
// Several statements in one string run as a single transaction unless they contain their own
// transaction commands, and the first error ends them.
QString PgServer::run(const QString &database, const QString &sql) const
{
    if (!m_running)
        return QStringLiteral("the server is not running: %1").arg(m_whyNot);
    PGconn *conn = PQconnectdb(connection(database).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString e = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // A failed connection still has to be freed, and the message belongs to it, so the text is
        // copied first.
        PQfinish(conn);
        return e;
    }
    // Drops notices, which libpq would otherwise print to standard error among the test output.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    QString e;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        e = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    PQfinish(conn);
    return e;
}

// Returns the first column of the first row as text. A failed query, no rows, a null and an empty
// string all come back empty; use run where the error matters.
QString PgServer::value(const QString &database, const QString &sql) const
{
    if (!m_running)
        return {};
    PGconn *conn = PQconnectdb(connection(database).toUtf8().constData());
    QString v;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult *r = PQexec(conn, sql.toUtf8().constData());
        // PQgetvalue points into the result, so the text is copied before PQclear frees it.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    PQfinish(conn);
    return v;
}

QString PgServer::createDatabase(const QString &sql, const QString &templateName)
{
    if (!m_running) {
        m_error = m_whyNot;
        return {};
    }
    // The process id and a counter make the name: the second database of process 4711 is db4711_2.
    // The counter also moves on when creation fails, so no name is tried again.
    const QString name = QStringLiteral("db%1_%2").arg(getpid()).arg(++m_databases);
    // Copied file by file: the quickest way with fsync off (servers before 15
    // know no other).
    const QString from = templateName.isEmpty() ? QString() : QStringLiteral(" TEMPLATE \"%1\"").arg(templateName);
    m_error = run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1%2 STRATEGY file_copy").arg(name, from));
    // Any failure leads to this second try, not just an unknown STRATEGY, so the error kept is
    // that of the plain statement. It is a call of its own because CREATE DATABASE cannot run
    // inside a transaction.
    if (!m_error.isEmpty())
        m_error = run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1%2").arg(name, from));
    if (!m_error.isEmpty())
        return {};
    if (!sql.isEmpty()) {
        // Runs in the new database. If it fails, the caller gets an empty name and finds the
        // reason in m_error.
        m_error = run(name, sql);
        if (!m_error.isEmpty())
            return {};
    }
    return name;
}

} // namespace orv::test
