/*
 * Gives the tests two separate ways into one database file. openSqlite() goes through the engine
 * being tested, while query() and exec() use plain SQLite connections that are opened and closed
 * within each call. What they read is therefore what was committed, whatever the engine holds in
 * memory. fileBytes() and propertiesText() turn a file and a set of properties into values that
 * can be compared whole.
 */
#include "sqlitetesting.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace orv::test {

std::shared_ptr<Database> openSqlite(const QString &file, SqliteOpenOptions options)
{
    auto engine = openSqliteEngine(file, options);
    EXPECT_TRUE(engine.ok()) << engine.error().description.toStdString();
    return engine.ok() ? makeDatabase(*engine) : nullptr;
}

QByteArray fileBytes(const QString &file)
{
    QByteArray bytes;
    // In WAL mode, committed changes may still be only in the -wal file, so it counts too; a file
    // that cannot be opened adds nothing.
    for (const QString &name : {file, file + QStringLiteral("-wal")}) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll();
    }
    return bytes;
}

QStringList query(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        // SQLite usually gives a handle even when opening fails, and it must be closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            // A NULL column becomes empty text, so it looks the same as an empty string.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            rows.append(cols.join(u'|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void exec(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails instead of making a new file.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

QString propertiesText(const Properties &props)
{
    QStringList lines;
    for (const auto &p : props.items()) {
        auto v = p->value();
        // A value that cannot be read is shown as name=! and its error number.
        if (!v.ok())
            lines.append(p->name() + QStringLiteral("=!") + QString::number(v.error().number));
        else
            lines.append(p->name() + u'=' + v->toText() + QStringLiteral(" (") + QString::number(int(v->type()))
                         + u'/' + QString::number(p->type()) + u')');
    }
    return lines.join(u'\n');
}

} // namespace orv::test

void orv::PrintTo(const Variant &v, std::ostream *os)
{
    *os << "Variant(" << int(v.type()) << ", \"" << v.toText().toStdString() << "\")";
}
