// The design properties of a SQLite file edited from `orvale script`, as a
// user's script does it: each comes back from the file with the value
// written, and a refusal is printed with its reason.

#include "testenv.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString run(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVALE_BINARY), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
    const QString out = run({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    EXPECT_TRUE(out.contains(QStringLiteral("message\t0\tCannot set the property 'Required' of field 'note' of table 'items': "
                                            "it is empty (Null) in 1 row.\n")))
        << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("message\t")), 1) << out.toStdString();
    for (const Step &s : steps)
        EXPECT_TRUE(out.contains(u'\t' + QString::fromLatin1(s.shown) + u'\t') || out.contains(QString::fromLatin1(s.shown) + u'\t'))
            << s.shown;

    // A fresh load reads the same values from the file.
    const QString tree = run({QStringLiteral("tree"), db});
    for (const Step &s : steps)
        EXPECT_TRUE(tree.contains(QStringLiteral("\t%1\t").arg(QString::fromLatin1(s.key)).prepend(QString::fromLatin1(s.shown))))
            << s.shown << "\n" << tree.toStdString();
    EXPECT_TRUE(tree.contains(QStringLiteral("Required=False\tKitems>FieldsKitems>Fields>note>Required\t")));
}

} // namespace
