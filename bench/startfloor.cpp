// The least a program on Qt Core takes for the job of `orvale records FILE
// TABLE --limit N`: Qt Core and SQLite loaded, the file opened read-only, the
// rows read and written as CSV lines (no quoting: the sample's values need
// none) in one write; no QCoreApplication, as orvale makes none for it.
// bench_processes runs it against the sqlite3 shell as it runs orvale
// (start/floor): the ratio no program on Qt Core can go below.
//
//   orvale_start_floor FILE TABLE N

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    const QByteArray sql = "SELECT * FROM \"" + QByteArray(argv[2]) + "\" LIMIT " + QByteArray(argv[3]);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return 1;
    QString out;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        out += (i ? QStringLiteral(",") : QString()) + QString::fromUtf8(sqlite3_column_name(st, i));
    out += u'\n';
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i)
                out += u',';
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                     sqlite3_column_bytes(st, i));
        }
        out += u'\n';
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    const QByteArray utf8 = out.toUtf8();
    return std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout) == size_t(utf8.size()) ? 0 : 1;
}
