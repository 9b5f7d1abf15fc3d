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

namespace {

// The commands of the popup, the viewer and the property dialog, driven from a
// script on a copy of the sample database.
TEST(ScriptCommand, PopupCommandsViewerAndDialog)
{
    const QString db = orv::test::copyOfSampleDatabase();
    const QByteArray script = "set AllowRename True\n"
                              "set AllowEdit True\n"
                              "menu Kcustomers\n"
                              "answer clients\n"
                              "choose mnuDBPURename\n"
                              "menu Kregions\n"
                              "choose mnuDBPUDelete\n"
                              "choose mnuDBPUBrowse\n"
                              "answer region_id = 3\n"
                              "filter\n"
                              "grid\n"
                              "close\n"
                              "menu >Properties>UserVersion\n"
                              "answer 9\n"
                              "choose mnuDBPUEdit\n"
                              "menu >Properties>Version\n"
                              "choose mnuDBPUEdit\n"
                              "click Kcustomers\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("menu\tmnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURename\tmnuDBPURefresh"));
    // Delete is hidden without AllowDelete: choosing it is refused by the runner.
    EXPECT_TRUE(lines.contains(QStringLiteral("error\tthe popup item 'mnuDBPUDelete' is not offered")));
    EXPECT_TRUE(lines.contains(QStringLiteral("viewer\tregions")));
    const int grid = int(lines.indexOf(QStringLiteral("grid\tregions")));
    ASSERT_GE(grid, 0) << r.out.toStdString();
    EXPECT_EQ(lines.value(grid + 1).section(u',', 0, 0), QStringLiteral("region_id"));
    EXPECT_EQ(lines.value(grid + 2).section(u',', 0, 0), QStringLiteral("3"));
    EXPECT_FALSE(lines.value(grid + 3).startsWith(u'4')) << "only the filtered row is shown";
    EXPECT_TRUE(lines.contains(QStringLiteral("menu\tmnuDBPUEdit\tmnuDBPURename (disabled)\tmnuDBPURefresh")))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("message\t48\t'Version' Property is Read Only!")));
    EXPECT_EQ(lines.last(), QStringLiteral("event ItemSelected\tclients\t0")) << "the node keeps its key, the label and the file have the new name";

    const Outcome tree = orvale({QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("1"), db});
    EXPECT_TRUE(tree.out.contains(QStringLiteral("\n  UserVersion=9\t"))) << tree.out.left(800).toStdString();
}

// The design properties of a SQLite file edited from a script, as a user's
// script does it: each comes back from the file with the value written, and
// a refusal is printed with its reason.
TEST(DesignScript, EveryDesignPropertyRoundTripsThroughTheFile)
{
    const QString db = orv::test::makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), price REAL, note TEXT, UNIQUE (name, note));"
        "CREATE INDEX items_price ON items (price);"
        "CREATE TABLE other (a TEXT UNIQUE);"
        "INSERT INTO items VALUES (1, 'pen', 1.5, NULL), (2, 'ink', 4, 'blue');"));
    struct Step {
        const char *key;
        const char *answer;
        const char *shown;
    };
    const Step steps[] = {
        {"Kitems>FieldsKitems>Fields>name>Required", "True", "Required=True"},
        {"Kitems>FieldsKitems>Fields>name>DefaultValue", "'new'", "DefaultValue='new'"},
        {"Kitems>FieldsKitems>Fields>name>Size", "40", "Size=40"},
        {"Kitems>FieldsKitems>Fields>price>Type", "5", "Type=5"},
        {"Kitems>FieldsKitems>Fields>price>ValidationRule", "price > 0", "ValidationRule=price > 0"},
        {"Kitems>FieldsKitems>Fields>price>ValidationText", "Prices are positive", "ValidationText=Prices are positive"},
        {"Kitems>IndexesKitems>Indexes>items_price>Unique", "True", "Unique=True"},
        {"Kother>IndexesKother>Indexes>sqlite_autoindex_other_1>Primary", "True", "Primary=True"},
    };
    QByteArray script = "set AllowEdit True\n";
    for (const Step &s : steps)
        script += QByteArray("menu ") + s.key + "\nanswer " + s.answer + "\nchoose mnuDBPUEdit\n";
    // Rows in the way: the reason is printed and the dialog is cancelled.
    script += "menu Kitems>FieldsKitems>Fields>note>Required\nanswer True\nanswer Cancel\nchoose mnuDBPUEdit\ntree\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString out = r.out;
    EXPECT_TRUE(out.contains(QStringLiteral("message\t0\tCannot set the property 'Required' of field 'note' of table 'items': "
                                            "it is empty (Null) in 1 row.\n")))
        << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("message\t")), 1) << out.toStdString();
    for (const Step &s : steps)
        EXPECT_TRUE(out.contains(u'\t' + QString::fromLatin1(s.shown) + u'\t') || out.contains(QString::fromLatin1(s.shown) + u'\t'))
            << s.shown;

    // A fresh load reads the same values from the file.
    const QString tree = orvale({QStringLiteral("tree"), db}).out;
    for (const Step &s : steps)
        EXPECT_TRUE(tree.contains(QStringLiteral("\t%1\t").arg(QString::fromLatin1(s.key)).prepend(QString::fromLatin1(s.shown))))
            << s.shown << "\n" << tree.toStdString();
    EXPECT_TRUE(tree.contains(QStringLiteral("Required=False\tKitems>FieldsKitems>Fields>note>Required\t")));
}

} // namespace
