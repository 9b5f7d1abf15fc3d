/*
 * Turns a name into an open database. The name is taken as a connection string if it can be one,
 * otherwise as a file whose kind sniff() settles, and makeDatabase() wraps the engine that
 * results. isConnectionString() makes that first choice for opening, for withoutPassword() and for
 * openRecordsOnly(), so the three agree about a name. Secrets that withoutPassword() takes out go
 * to pg::SecretStore, through which the shortened name is still known as a connection later. An
 * opener set for tests comes before all of this.
 */
#include "dbengine.h"

#include "daoengine.h"
#include "libpqloader.h"
#include "mdbengine.h"
#include "pgconninfo.h"
#include "pgengine.h"
#include "sqliteengine.h"
#include "sqliterecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace orv::DBEngine {

QString nonRegularKind(const QString &fileName)
{
    // stat() follows links, as opening would; QFileInfo cannot tell a FIFO from a device.
    struct stat st;
    // A stat() that fails, for a missing file or a folder that may not be searched, gives the same
    // empty answer as a regular file; sniff() therefore checks existence first.
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("orv::DBEngine", "a directory");
    if (S_ISFIFO(st.st_mode))
        return QCoreApplication::translate("orv::DBEngine", "a FIFO");
    if (S_ISSOCK(st.st_mode))
        return QCoreApplication::translate("orv::DBEngine", "a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QCoreApplication::translate("orv::DBEngine", "a device");
    return QCoreApplication::translate("orv::DBEngine", "a special file");
}

FileKind sniff(const QString &fileName)
{
    QFileInfo info(fileName);
    if (!info.exists())
        return FileKind::Missing;
    if (!nonRegularKind(fileName).isEmpty())
        return FileKind::NotRegular;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    // A shorter file gives a shorter head, so an empty one matches neither signature and ends as
    // Unknown. In the Access test the length 4 is spelt out because the magic number begins with a
    // zero byte; the format's name is the 15 bytes from offset 4.
    const QByteArray head = f.read(32);
    // The zero written in the literal counts: 16 bytes are compared, not 15.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::Sqlite;
    // Page 0 of every Jet and ACE file: a magic number, then the format's name.
    if (head.size() >= 20 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && (head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB")
            || head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB")))
        return FileKind::Access;
    return FileKind::Unknown;
}

namespace {
Opener &testOpener()
{
    // Empty until a test sets it; an empty function tests false, which is how the open functions
    // see that there is none.
    static Opener opener;
    return opener;
}
} // namespace

void setOpenerForTesting(Opener opener)
{
    testOpener() = std::move(opener);
}

bool isConnectionString(const QString &name)
{
    if (name.isEmpty())
        return false;
    // A URI is never a file (a relative path "postgresql://h/d" would be
    // one), and a name this process took secrets out of stands for its
    // connection; only key=value text may also be the name of a file.
    if (pg::isUri(name) || pg::SecretStore::isKnown(name))
        return pg::isConnectionString(name);
    // The file is looked for first, so text that is also a file's name is not parsed at all.
    return !QFileInfo::exists(name) && pg::isConnectionString(name);
}

QString withoutPassword(const QString &name)
{
    if (!isConnectionString(name)) {
        // Meant as a connection string but unreadable: nothing of what may be
        // a secret is kept (opening it refuses it without quoting it).
        if (!name.isEmpty() && !QFileInfo::exists(name) && pg::mentionsSecret(name))
            return pg::scrubbed(name);
        return name;
    }
    auto split = pg::splitSecrets(name);
    if (!split)
        return pg::scrubbed(name);
    // Stored under the shortened text, which is what callers keep and pass back in; without
    // secrets nothing is stored.
    if (!split->secrets.empty())
        pg::SecretStore::remember(split->connection, split->secrets);
    return split->connection;
}

std::vector<Library> libraries()
{
    QString libpq = QCoreApplication::translate("orv::DBEngine", "not loaded yet", "a library's version");
    // 150004 / 10000 is 15 and 150004 % 10000 is 4, which gives "15.4".
    if (const auto v = pg::libpqVersionIfLoaded())
        libpq = QStringLiteral("%1.%2").arg(*v / 10000).arg(*v % 10000);
    return {
        {QStringLiteral("SQLite"), sqliteLibraryVersion(),
         QCoreApplication::translate("orv::DBEngine", "public domain", "a library's licence")},
        {QStringLiteral("libmdb (mdbtools)"), libmdbVersion(),
         QCoreApplication::translate("orv::DBEngine", "GNU LGPL 2 or later", "a library's licence")},
        {QStringLiteral("libpq (PostgreSQL)"), libpq,
         QCoreApplication::translate("orv::DBEngine", "PostgreSQL Licence", "a library's licence")},
    };
}

bool mayHoldSecret(const char *word)
{
    return pg::mayHoldSecret(word);
}

Result<std::shared_ptr<Database>> openDatabase(const QString &fileName)
{
    return openDatabase(fileName, OpenOptions{});
}

Result<std::shared_ptr<Database>> openDatabase(const QString &fileName, const OpenOptions &options)
{
    // The test opener gets the name untouched, before any check for a file or a connection string.
    if (testOpener()) {
        auto engine = testOpener()(fileName);
        if (!engine)
            return engine.error();
        return makeDatabase(std::move(*engine));
    }
    // Caught here because the Missing case below would quote the whole text, password included, in
    // its message.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName) && !isConnectionString(fileName)
        && pg::mentionsSecret(fileName))
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::DBEngine", "The connection string cannot be read: a key without \"=\" or a value "
                                        "with an open quote."));
    if (isConnectionString(fileName)) {
        PgOpenOptions pg;
        pg.askPassword = options.askPassword;
        auto engine = openPgEngine(fileName, pg);
        if (!engine)
            return engine.error();
        return makeDatabase(std::move(*engine));
    }
    const QString full = QFileInfo(fileName).absoluteFilePath();
    // A placeholder error: each case of the switch either returns or replaces it.
    Result<std::shared_ptr<Engine>> engine = makeError(0, {});
    switch (sniff(fileName)) {
    case FileKind::Missing:
        return makeError(ErrorNumber::FileNotFound,
                         QCoreApplication::translate("orv::DBEngine", "Could not find file '%1'.").arg(full));
    case FileKind::NotRegular:
        return makeError(ErrorNumber::NotADatabase,
                         QCoreApplication::translate("orv::DBEngine", "'%1' is %2, not a database file.").arg(full, nonRegularKind(fileName)));
    case FileKind::Unreadable:
        return makeError(ErrorNumber::NotADatabase,
                         QCoreApplication::translate("orv::DBEngine", "Cannot read the file '%1'.").arg(full));
    case FileKind::Unknown:
        return makeError(ErrorNumber::NotADatabase,
                         QCoreApplication::translate("orv::DBEngine", "'%1' is not a database file this program can read "
                                        "(neither SQLite nor Access).").arg(full));
    case FileKind::Sqlite:
        engine = openSqliteEngine(full);
        break;
    case FileKind::Access:
        engine = openMdbEngine(full);
        break;
    }
    if (!engine)
        return engine.error();
    return makeDatabase(std::move(*engine));
}

Result<RecordsOnly> openRecordsOnly(const QString &name, const RecordRequest &request)
{
    // The short way is for SQLite files only. Servers, Access files and a test's opener go through
    // openDatabase() below, as does an SQLite file whose cursor could not be opened.
    if (!testOpener() && !isConnectionString(name) && sniff(name) == FileKind::Sqlite) {
        auto cursor = openSqliteRecords(QFileInfo(name).absoluteFilePath(), request);
        if (cursor)
            return RecordsOnly{nullptr, std::move(*cursor)};
        // Whatever failed is told as opening the database and its record set tell it.
    }
    auto db = openDatabase(name);
    if (!db)
        return db.error();
    auto cursor = engineOf(**db)->openRecords(request);
    if (!cursor)
        return cursor.error();
    // The database travels with the cursor, which reads through that database's engine.
    return RecordsOnly{*db, std::move(*cursor)};
}

} // namespace orv::DBEngine

namespace orv {

Result<std::shared_ptr<Database>> openDatabase(const QString &name)
{
    return DBEngine::openDatabase(name);
}

} // namespace orv
