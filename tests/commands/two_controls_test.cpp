// Two controls side by side in one host: each keeps its own CurrentNode and
// MenuNode, so a double-click, a popup command or the selection after a
// rename in one control depends only on what the user did in that control,
// whatever the user did in the other one meanwhile.

#include "commandtest.h"

using namespace orv;
using namespace orv::test;

namespace {

const char *kSchema = "CREATE TABLE T1 (A INTEGER, B TEXT); CREATE TABLE T2 (x);"
                      "CREATE VIEW Q1 AS SELECT * FROM T1; PRAGMA user_version = 7;";

// The tables of a control's database, as it reads them now.
QString tablesOf(const Orvale &c)
{
    QStringList names;
    for (const auto &t : (*c.currentDatabase()->tableDefs())->items())
        names << t->name();
    return names.join(u',');
}

class TwoControls : public CommandTest {
protected:
    TwoControls() : CommandTest(nullptr) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        loadNewFile(kSchema, {"KT1>Fields"});
        other.setDialogService(&otherDialogs);
        other.setAllowRename(true);
        other.setAllowDelete(true);
        other.setAllowEdit(true);
        other.resize(400, 700);
        other.move(control.x() + 420, control.y());
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.setDatabaseName(makeSqliteDatabase(QString::fromUtf8(kSchema)));
        otherTree().userExpand(*otherTree().node(QStringLiteral("KT1>Fields")));
    }
    TreeView &otherTree() { return *treeViewOf(other); }
    // A click and a right-click on a node of the other control, as its user makes them.
    void otherClick(const QString &key) { otherTree().userClick(*otherTree().node(key)); }
    void otherRightClick(const QString &key)
    {
        TreeView &tv = otherTree();
        const Node n = *tv.node(key);
        tv.scrollTo(n.index());
        const QPoint c = tv.visualRect(n.index()).center();
        tv.userMouseUp(2, 0, Twips::fromPixelsX(tv.viewport(), c.x()), Twips::fromPixelsY(tv.viewport(), c.y()));
    }

    ScriptedDialogs otherDialogs;
    Orvale other;
};

TEST_F(TwoControls, DoubleClickEditsThePropertyClickedInItsOwnTree)
{
    click(QStringLiteral(">Properties>UserVersion"));
    otherClick(QStringLiteral("KT2"));
    dialogs.clearLog();
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    tree().userDoubleClick();
    EXPECT_EQ(log(), QStringLiteral("Form:UserVersion Property Value=Cancel"));
    EXPECT_EQ(currentNodeOf(other), *otherTree().node(QStringLiteral("KT2")));
    EXPECT_TRUE(otherDialogs.log().isEmpty());
}

TEST_F(TwoControls, PopupCommandsActOnTheNodeRightClickedInTheirOwnTree)
{
    rightClick(QStringLiteral("KT1>Fields>B"));
    otherRightClick(QStringLiteral("KT2"));
    dialogs.clearLog();
    dialogs.queueAnswer(QStringLiteral("No"));
    choose("mnuDBPUDelete");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Field?=No"));
    EXPECT_EQ(menuNodeOf(other), *otherTree().node(QStringLiteral("KT2")));

    // And the other way round: the other control's Delete asks about its own table.
    otherDialogs.clearLog();
    otherDialogs.queueAnswer(QStringLiteral("No"));
    other.findChild<QAction *>(QStringLiteral("mnuDBPUDelete"))->trigger();
    ASSERT_EQ(otherDialogs.log().size(), 1);
    EXPECT_EQ(entryText(otherDialogs.log().first()), QStringLiteral("Message(36):Delete Table?=No"));
    EXPECT_EQ(tablesOf(control), QStringLiteral("sqlite_schema,T1,T2"));
    EXPECT_EQ(tablesOf(other), QStringLiteral("sqlite_schema,T1,T2"));
}

TEST_F(TwoControls, RenameStartsOnItsOwnNodeAndGivesTheSelectionBackToItsOwnCurrentNode)
{
    click(QStringLiteral("KQ1"));
    rightClick(QStringLiteral("KT2"));
    otherClick(QStringLiteral("KT1"));
    otherRightClick(QStringLiteral("KT1>Fields>A"));
    dialogs.clearLog();
    choose("mnuDBPURename");
    ASSERT_EQ(tree().editingNode(), node(QStringLiteral("KT2")));
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("T3")));
    EXPECT_EQ(tablesOf(control), QStringLiteral("sqlite_schema,T1,T3"));
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KQ1")));
    EXPECT_EQ(otherTree().selectedNode(), *otherTree().node(QStringLiteral("KT1")));
    EXPECT_EQ(tablesOf(other), QStringLiteral("sqlite_schema,T1,T2"));
    EXPECT_EQ(log(), QString());
}

} // namespace
