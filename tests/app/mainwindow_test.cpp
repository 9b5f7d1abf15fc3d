// The host window keeps its size, its recent files and the control's five
// properties from one start to the next, through the control's own handlers.

#include "mainwindow.h"
#include "orvale.h"
#include "testenv.h"
#include "treeview.h"

#include <QAction>
#include <QLabel>
#include <QSettings>

#include <gtest/gtest.h>

using namespace orv;

TEST(MainWindow, RestoresWhatTheLastRunLeft)
{
    const QString ini = test::tempDir() + QStringLiteral("/orvale.ini");
    const QString db = test::sampleDatabase();
    {
        QSettings settings(ini, QSettings::IniFormat);
        MainWindow w(&settings);
        w.resize(700, 500);
        w.openFile(db);
        w.findChild<QAction *>(QStringLiteral("actionAllowSys"))->trigger();
        w.findChild<QAction *>(QStringLiteral("actionAllowDelete"))->trigger();
        EXPECT_TRUE(w.control().allowSys());
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("sample.db")));
        w.close();
    }
    QSettings settings(ini, QSettings::IniFormat);
    MainWindow w(&settings);
    EXPECT_EQ(w.size(), QSize(700, 500));
    EXPECT_EQ(w.recentFiles(), QStringList{db});
    EXPECT_EQ(w.control().databaseName(), db);
    EXPECT_TRUE(w.control().allowSys());
    EXPECT_FALSE(w.control().allowDelete()) << "toggled off in the first run";
    EXPECT_TRUE(w.control().allowRename()) << "the first start found no saved flags and granted them";
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("actionAllowSys"))->isChecked());
    EXPECT_TRUE(w.control().treeView()->node(QStringLiteral("Ksqlite_sequence")).ok()) << "restoring loads the tree";
}

TEST(MainWindow, ShowsWhatItemSelectedTells)
{
    MainWindow w(nullptr);
    w.openFile(test::sampleDatabase());
    TreeView &tv = *w.control().treeView();
    tv.userClick(*tv.node(QStringLiteral(">Properties>PageSize")));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemName"))->text(), QStringLiteral("PageSize"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemKind"))->text(), QStringLiteral("Property"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemType"))->text(), QStringLiteral("Long (4)"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemValue"))->text(), QStringLiteral("4096"));
    tv.userExpand(*tv.node(QStringLiteral("Kcustomers>Fields")));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemKind"))->text(), QStringLiteral("Collection"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemValue"))->text(), QStringLiteral("7")) << "the field count";
}
