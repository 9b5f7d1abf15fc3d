// The orvale program's commands, run as a user runs them.

#include "testenv.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome orvale(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVALE_BINARY), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(TreeCommand, PrintsEveryNodeOpenedThroughTheControl)
{
    const Outcome r = orvale({QStringLiteral("tree"), orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Properties\t>Properties\tProperties\tProperty\n")));
    // A field's properties sit three levels down, under keys that join the folder's and the field's.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n      Name=email\tKcustomers>FieldsKcustomers>Fields>email>Name\tProperty\tProperty\n")))
        << r.out.left(2000).toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Dummy_Node"))) << "every node was opened";
    EXPECT_FALSE(r.out.contains(QStringLiteral("sqlite_sequence")));
}

TEST(TreeCommand, DepthZeroAndSystemTables)
{
    const Outcome r = orvale({QStringLiteral("tree"), QStringLiteral("--sys"), QStringLiteral("--depth"), QStringLiteral("0"),
                          orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n    Dummy_Node\t\t\t\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nsqlite_sequence\tKsqlite_sequence\tTable\tTable\n")));
}

TEST(TreeCommand, UnopenableFileFailsWithItsReason)
{
    const QString junk = orv::test::tempDir() + QStringLiteral("/junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text, not a database");
    f.close();
    for (const QString &file : {junk, orv::test::tempDir() + QStringLiteral("/missing.db")}) {
        const Outcome r = orvale({QStringLiteral("tree"), file});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(file)) << r.err.toStdString();
    }
}

TEST(ScriptCommand, StepsEventsAndErrors)
{
    const QByteArray script = "# a comment\n"
                              "click Kcustomers\n"
                              "selected\n"
                              "expand Kcustomers>Fields\n"
                              "click Kcustomers>FieldsKcustomers>Fields>email>Required\n"
                              "selected\n"
                              "click Knothing\n"
                              "frobnicate\n";
    const Outcome r = orvale({QStringLiteral("script"), orv::test::sampleDatabase(), QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(),
              "event ItemSelected\tcustomers\t0\n"
              "selected\tcustomers\tTableDef\n"
              "event ItemSelected\tFields\t5\n"
              "event ItemSelected\temail\t2\n"
              "event ItemSelected\tRequired\t4\n"
              "selected\tRequired\tProperty\n"
              "error\tno node with the key 'Knothing'\n"
              "error\tunknown step 'frobnicate'\n");
}

TEST(ShotCommand, WritesAPicture)
{
    const QString png = orv::test::tempDir() + QStringLiteral("/shot.png");
    const Outcome r = orvale({QStringLiteral("shot"), orv::test::sampleDatabase(), png, QStringLiteral("--expand"),
                          QStringLiteral("Kcustomers>Fields"), QStringLiteral("--select"), QStringLiteral("Kcustomers")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(8).startsWith("\x89PNG"));
}

} // namespace
