#pragma once
// Shared by the fault tests: the shown control on a real file of its own (a
// fresh copy per test), the file's bytes to compare before and after, and the
// check that the control is still usable after a fault: it loads another file
// and shows, expands and browses it as usual.

#include "commandtest.h"

#include "dbengine.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace orv::test {

// A small database with enough rows that its tables span many pages.
inline const char *kFaultSchema = R"sql(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT);
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers (id), total REAL);
CREATE INDEX orders_customer ON orders (customer_id);
CREATE VIEW big_orders AS SELECT * FROM orders WHERE total > 100;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO customers SELECT i, 'customer ' || i, printf('c%d@example.com', i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
  INSERT INTO orders SELECT i, 1 + i % 2000, i * 0.75 FROM n;
PRAGMA user_version = 3;
)sql";

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs sql on the file as another program would, on a connection of its own.
inline bool changeElsewhere(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A copy of an Access fixture in a folder of its own, writable; empty when
// the fixtures are absent.
inline QString copyOfAccessFixture(const QString &name)
{
    const QString source = accessFixture(name);
    if (source.isEmpty())
        return {};
    const QString target = tempDir() + u'/' + name;
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

class FaultTest : public CommandTest {
protected:
    FaultTest() : CommandTest(nullptr) {}

    // Loads file with every command allowed.
    void open(const QString &path)
    {
        file = path;
        setFlags(true, true, true);
        control.setDatabaseName(file);
    }
    QString makeFile(const char *sql = kFaultSchema) { return makeSqliteDatabase(QString::fromUtf8(sql)); }

    // The messages logged since the log was cleared, one a line, without the
    // questions' answers ("Message(0):text").
    QStringList messages() const
    {
        QStringList out;
        for (const auto &e : dialogs.log())
            if (e.kind == ScriptedDialogs::Entry::Message)
                out << QStringLiteral("Message(%1):%2").arg(e.style).arg(e.text);
        return out;
    }
    void drainAnswers()
    {
        while (dialogs.pendingAnswers() > 0)
            dialogs.takeQueuedAnswer();
    }
    // The top-level lines of the tree: its tables and queries.
    QString topLevel() const
    {
        QStringList out;
        for (const Node &n : tree().topLevelNodes())
            out << n.text().valueOr(QStringLiteral("(gone)"));
        return out.join(u',');
    }

    // After a fault: the control loads a sound file and everything works on
    // it as usual, with nothing left over from the fault.
    void expectStillUsable()
    {
        SCOPED_TRACE("still usable afterwards");
        drainAnswers();
        const QString good = makeSqliteDatabase(QStringLiteral(
            "CREATE TABLE fresh (id INTEGER PRIMARY KEY, label TEXT); INSERT INTO fresh VALUES (1, 'one');"));
        dialogs.clearLog();
        control.setDatabaseName(good);
        ASSERT_TRUE(control.currentDatabase());
        EXPECT_EQ(control.currentDatabase()->name(), QFileInfo(good).absoluteFilePath());
        EXPECT_EQ(topLevel(), QStringLiteral("Properties,fresh"));
        expand(QStringLiteral("Kfresh>Fields"));
        EXPECT_EQ(treeLines(control, QStringLiteral("Kfresh>Fields>")).count(u'\n'), 1) << treeLines(control).toStdString();
        dialogs.queueAnswer(QStringLiteral("Close"));
        command(QStringLiteral("Kfresh"), "mnuDBPUBrowse");
        EXPECT_EQ(log(), QStringLiteral("Form:fresh=Close"));
        command(QStringLiteral("Kfresh"), "mnuDBPURename");
        ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("renamed")));
        EXPECT_EQ(text(QStringLiteral("Kfresh")), QStringLiteral("renamed"));
        EXPECT_EQ(messages(), QStringList());
    }

    QString file;
};

} // namespace orv::test
