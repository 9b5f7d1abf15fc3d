// The tree's keys beyond the popup's: F5 refreshes, typing a name selects it
// as a click does, F2 renames where renaming is allowed.

#include "commandtest.h"

using namespace orv;
using namespace orv::test;

namespace {

class TreeKeys : public CommandTest {
protected:
    // Gives the tree the focus first, then sends the key to the tree itself rather than to its
    // viewport.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key(key), mods);
    }
};

TEST_F(TreeKeys, F5RefreshesTheListKeepingTheTreeWithKeepState)
{
    control.setKeepState(true);
    load();
    expand(QStringLiteral("KT1"));
    click(QStringLiteral("KT1"));
    FakeTable added;
    added.name = QStringLiteral("T9");
    // Added behind the control's back after loading, so KT9 can appear only if F5 reads the list
    // again.
    schema().tables.push_back(added);
    press(Qt::Key_F5);
    EXPECT_TRUE(tree().node(QStringLiteral("KT9")).ok()) << "the table added meanwhile";
    EXPECT_TRUE(node(QStringLiteral("KT1")).expanded().value());
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1")));
}

TEST_F(TreeKeys, TypingANameSelectsItAsAClickDoes)
{
    load();
    // Starts away from Q1, so the typed q has to move the selection. The spy comes after this
    // click and sees only the event raised by typing.
    click(QStringLiteral(">Properties"));
    EventSpy spy(control);
    tree().setFocus();
    QTest::keyClicks(&tree(), QStringLiteral("q"));
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KQ1")));
    EXPECT_EQ(spy.take().toStdString(), "Q1|1|QueryDef:Q1");
}

TEST_F(TreeKeys, F2RenamesOnlyWhereRenamingIsAllowed)
{
    load();
    click(QStringLiteral("KT2"));
    press(Qt::Key_F2);
    EXPECT_TRUE(tree().editingNode().isNone()) << "AllowRename is False";
    // Takes effect without a reload: the same key on the same selected node now opens the edit.
    control.setAllowRename(true);
    press(Qt::Key_F2);
    EXPECT_EQ(tree().editingNode(), node(QStringLiteral("KT2")));
    tree().cancelLabelEdit();
}

} // namespace
