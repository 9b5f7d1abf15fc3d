/*
 * Generates an SQLite file of computed rows, one per row count, and returns its path; a call that
 * finds the file already there skips the work.
 */
#include "benchfiles.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace orv::bench {

QString recordsTable(qint64 rows)
{
    const QString path = QDir::tempPath() + QStringLiteral("/orvale-bench-records-%1.db").arg(rows);
    if (QFile::exists(path))
        return path;
    // Built under a temporary name and renamed once complete, so an interrupted run leaves nothing
    // the check above would take for finished.
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    // Values derive from i alone, so every build holds the same rows: i = 1 gives 'Customer 7919',
    // 1047.29, 1.
    const QByteArray sql = QStringLiteral(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE big(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER, code TEXT, note TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO big SELECT i, 'Customer ' || (i * 7919 % 50000), (i * 104729 % 1000000) / 100.0, i % 97, "
        "printf('C%08d', (i * 2654435761) % 100000000), 'note ' || i FROM n;").arg(rows).toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot make the table: %s\n", error);
        std::exit(1);
    }
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

} // namespace orv::bench
