// The window's ways around a large tree: the filter box (Ctrl+F, Escape), the
// View menu's settings of the tree, and the last file's tree as it was left.

#include "controlinternals.h"
#include "mainwindow.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "testenv.h"
#include "treeview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Drives a shown main window by keys and menu actions, then checks what the tree, the filter box,
// the status bar and the settings file hold. A Window owns its settings, a scripted dialog service
// and the window itself, which is shown and made active before a test touches it. Tests look nodes
// up by key in the control's tree. A second Window on the same ini file stands for the next start
// of the program, which is how kept state is checked.
struct Window {
    explicit Window(const QString &ini) : settings(ini, QSettings::IniFormat), w(&settings)
    {
        w.control().setDialogService(&dialogs);
        w.resize(800, 600);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("the window was not exposed");
        // The focus checks need this: QWidget::hasFocus() stays false while the application has no
        // active window.
        QApplication::setActiveWindow(&w);
    }
    TreeView &tree() { return *treeViewOf(w.control()); }
    // Joins the open nodes' keys with spaces in the order openNodes() gives them, so a comparison
    // covers order as well as content. No open node gives an empty string.
    QString openKeys()
    {
        QStringList keys;
        for (const Node &n : tree().openNodes())
            keys << n.key().valueOr({});
        return keys.join(u' ');
    }
    // Must stay declared before w: members are destroyed in reverse order, so the window, which
    // was handed pointers to settings and dialogs, goes first.
    QSettings settings;
    ScriptedDialogs dialogs;
    MainWindow w;
};

TEST(WindowTree, TheFilterBoxFiltersCtrlFGoesThereAndEscapeClearsIt)
{
    Window win(test::tempDir() + QStringLiteral("/filterbox.ini"));
    win.w.openFile(test::sampleDatabase());
    QLineEdit *box = win.w.filterBox();
    win.tree().setFocus();
    QTest::keySequence(&win.w, QKeySequence::Find);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("cust"));
    EXPECT_EQ(win.w.control().filter(), QStringLiteral("cust"));
    // A filtered node is still found by its key; only isShown() turns false.
    EXPECT_FALSE(win.tree().isShown(win.tree().node(QStringLiteral("Korders")).value()));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(win.w.control().filter(), QString());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(win.tree().hasFocus()) << "a second Escape goes back to the tree";
    // Set on the control this time, not typed, to check the other direction.
    win.w.control().setFilter(QStringLiteral("ord"));
    EXPECT_EQ(box->text(), QStringLiteral("ord")) << "the box shows the control's filter";
}

// Stop Counting is offered while the tables are being counted, never to
// report a stop when nothing ran.
TEST(WindowTree, StopCountingIsOfferedOnlyWhileCounting)
{
    Window win(test::tempDir() + QStringLiteral("/stopcounting.ini"));
    win.w.openFile(test::sampleDatabase());
    QAction *stop = win.w.findChild<QAction *>(QStringLiteral("actionStopCounting"));
    QMenu *view = qobject_cast<QMenu *>(stop->parent());
    ASSERT_TRUE(view);
    // The menu is never popped up. Emitting aboutToShow() by hand stands in for opening it, so a
    // fresh emit comes before each look at isEnabled().
    Q_EMIT view->aboutToShow();
    EXPECT_FALSE(stop->isEnabled());
    win.w.findChild<QAction *>(QStringLiteral("actionCountRecords"))->trigger();
    ASSERT_TRUE(win.w.control().isCounting());
    Q_EMIT view->aboutToShow();
    EXPECT_TRUE(stop->isEnabled());
    stop->trigger();
    Q_EMIT view->aboutToShow();
    EXPECT_FALSE(stop->isEnabled());
}

TEST(WindowTree, TheViewMenuShowsRelationshipsAtOnce)
{
    Window win(test::tempDir() + QStringLiteral("/viewmenu.ini"));
    win.w.openFile(test::sampleDatabase());
    // Opened beforehand so that the last check has an open node to find again after the setting
    // changes.
    win.w.control().expandNode(QStringLiteral("Kcustomers"));
    EXPECT_FALSE(win.tree().node(QStringLiteral("Kcustomers>Relations")).ok());
    win.w.findChild<QAction *>(QStringLiteral("actionShowRelations"))->trigger();
    EXPECT_TRUE(win.tree().node(QStringLiteral("Kcustomers>Relations")).ok());
    EXPECT_TRUE(win.tree().node(QStringLiteral("Kcustomers"))->expanded().value()) << "the tree as it was";
}

// Every way the tree reloads the database it shows opens it anew: the window
// still shows it (status bar, title) and keeps it for the next start.
TEST(WindowTree, AReloadOfTheDatabaseShownKeepsItShownAndKept)
{
    const struct {
        const char *name;
        std::function<void(Window &)> reload;
    } ways[] = {
        {"F5 in the tree", [](Window &win) { QTest::keyClick(&win.tree(), Qt::Key_F5); }},
        {"View > Show Relationships",
         [](Window &win) { win.w.findChild<QAction *>(QStringLiteral("actionShowRelations"))->trigger(); }},
        {"File > Refresh", [](Window &win) { win.w.findChild<QAction *>(QStringLiteral("actionRefresh"))->trigger(); }},
        {"the control's refresh()", [](Window &win) { win.w.control().refresh(); }},
    };
    const QString db = test::copyOfSampleDatabase();
    for (const auto &way : ways) {
        const QString ini = test::tempDir() + QStringLiteral("/reload.ini");
        // The rounds share one ini name. Without the removal, the path saved by an earlier round
        // could satisfy the last check.
        QFile::remove(ini);
        {
            Window win(ini);
            win.w.openFile(db);
            win.tree().setFocus();
            way.reload(win);
            EXPECT_EQ(win.w.shownDatabase(), db) << way.name;
            EXPECT_TRUE(win.w.statusText().startsWith(QStringLiteral("Opened ") + QFileInfo(db).fileName()))
                << way.name << ": " << win.w.statusText().toStdString();
            EXPECT_TRUE(win.w.windowTitle().startsWith(QFileInfo(db).fileName())) << way.name;
            win.w.close();
        }
        // Read only after the block above has destroyed the window and its QSettings, so the value
        // comes from what was saved.
        QSettings saved(ini, QSettings::IniFormat);
        EXPECT_EQ(saved.value(QStringLiteral("Orvale1/DatabaseName")).toString(), db) << way.name;
    }
}

TEST(WindowTree, TheLastFilesTreeComesBackAsItWasLeft)
{
    const QString ini = test::tempDir() + QStringLiteral("/laststate.ini");
    const QString db = test::sampleDatabase();
    QString open;
    {
        Window run(ini);
        run.w.openFile(db);
        // Selecting a nested node opens its parents: Kcustomers and Kcustomers>Fields appear in
        // the list below although only Korders is expanded by name.
        ASSERT_TRUE(run.w.control().selectNode(QStringLiteral("Kcustomers>Fields>email")));
        run.w.control().expandNode(QStringLiteral("Korders"));
        run.w.filterBox()->setText(QStringLiteral("o"));
        open = run.openKeys();
        // Pins the list to real keys, so the comparison after the restart cannot pass on two empty
        // strings.
        ASSERT_EQ(open.toStdString(), "Kcustomers Korders Kcustomers>Fields");
        run.w.close();
    }
    Window next(ini);
    next.w.openAtStart(QString());
    EXPECT_EQ(next.openKeys(), open);
    EXPECT_EQ(next.tree().selectedNode().key().valueOr({}), QStringLiteral("Kcustomers>Fields>email"));
    EXPECT_EQ(next.w.filterBox()->text(), QStringLiteral("o"));

    // The copy has the same tables and therefore the same keys, so only its different path keeps
    // the saved state from applying.
    Window other(ini);
    other.w.openAtStart(test::copyOfSampleDatabase());
    EXPECT_EQ(other.openKeys(), QString()) << "another file starts as loaded";
}

} // namespace
