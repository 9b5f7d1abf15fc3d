// The tree's events: Expand only for the user's opening of a node with
// children, NodeClick for the user's selection by mouse or keyboard but not the
// program's, MouseUp in twips, DblClick, and hitTest.
#include "treetesting.h"
#include "treeview.h"
#include "twips.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::EventLog;
using orv::test::treeText;

namespace {

// A tree as loading leaves it: T and U with a placeholder each, and a leaf L.
// The Expand handler fills a node as the control does: it removes the
// placeholder, adds two children and marks the node expanded, all inside the
// event; a filled child selects itself, as a field node does.
class TreeEvents : public testing::TestWithParam<test::ModelUse> {
protected:
    // log is connected when the fixture is built and fill only here. Qt calls slots in the order
    // they were connected, so an event is recorded before fill changes the tree.
    void SetUp() override
    {
        for (const char *k : {"T", "U"}) {
            const QString key = QString::fromLatin1(k);
            ASSERT_TRUE(view.add({}, TreeView::Last, key, key, QStringLiteral("Table")));
            ASSERT_TRUE(view.add(key, TreeView::Child, {}, QStringLiteral("Dummy_Node")));
        }
        ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("L"), QStringLiteral("L"), QStringLiteral("Query")));
        QObject::connect(&view, &TreeView::expand, &view, [this](Node n) { fill(n); });
        // The tester comes last, so it watches the changes the tests make and not the building of
        // the tree.
        tester = test::testModel(view, GetParam());
    }

    // Opening T removes its placeholder and adds T1 and T2, each with a placeholder of its own
    // because T's key has one letter. Opening T1 adds T11 and T12 as leaves and then selects T1,
    // because its key is longer.
    void fill(const Node &n)
    {
        const Node first = n.child().value();
        // Both conditions matter: a single child may also be a real one, which must stay.
        if (n.children().value() == 1 && first.text().value() == QLatin1String("Dummy_Node")) {
            ASSERT_TRUE(view.remove(first));
        }
        // A node that was filled before still has its children here, so opening it again changes
        // nothing.
        if (n.children().value() > 0)
            return;
        const QString key = n.key().value();
        for (const char *c : {"1", "2"}) {
            const QString ck = key + QString::fromLatin1(c);
            ASSERT_TRUE(view.add(key, TreeView::Child, ck, ck, QStringLiteral("Field")));
            if (key.size() == 1) {
                ASSERT_TRUE(view.add(ck, TreeView::Child, {}, QStringLiteral("Dummy_Node")));
            }
        }
        // Expanding from the program raises no expand event, so the handler doesn't call itself
        // again.
        ASSERT_TRUE(n.setExpanded(true));
        if (key.size() > 1) {
            ASSERT_TRUE(view.setSelectedNode(n));
        }
    }

    Node node(const char *key) { return view.node(QString::fromLatin1(key)).value(); }
    QPoint labelPoint(const char *key) { return view.visualRect(node(key).index()).center(); }
    // The button lies in the indentation just left of the item's rectangle. With an indentation of
    // 20 and a rectangle starting at 40, the x is 30.
    QPoint buttonPoint(const char *key)
    {
        const QRect r = view.visualRect(node(key).index());
        return QPoint(r.left() - view.indentation() / 2, r.center().y());
    }
    void show() { orv::test::showForTest(view); }

    // The order of these members matters: log and tester both refer to view, so view must be built
    // before them and destroyed after them.
    TreeView view;
    EventLog log{view};
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(TreeEvents, ClickOnTheExpandButtonRaisesExpandOnceAndTheHandlerFillsTheNode)
{
    show();
    // The expected string has expand before mouseUp, because the node opens on the press and the
    // release is reported afterwards.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, buttonPoint("T"));
    EXPECT_EQ(log.take(), QStringLiteral("expand(T) mouseUp(1,0,%1,%2)")
                              .arg(Twips::fromPixelsX(view.viewport(), buttonPoint("T").x()))
                              .arg(Twips::fromPixelsY(view.viewport(), buttonPoint("T").y())));
    EXPECT_EQ(treeText(view), QStringLiteral("T:T+\n  T1:T1\n    -:Dummy_Node\n  T2:T2\n    -:Dummy_Node\n"
                                             "U:U\n  -:Dummy_Node\nL:L"));
    EXPECT_TRUE(view.selectedNode().isNone()) << "the expand button does not select";

    // Closing raises nothing; opening again raises Expand again (the handler
    // then finds the node filled).
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, buttonPoint("T"));
    EXPECT_FALSE(node("T").expanded().value());
    // The log now covers one closing and one opening click, so a count of 1 shows that closing was
    // silent.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, buttonPoint("T"));
    EXPECT_EQ(log.take().count(QStringLiteral("expand(T)")), 1);
}

// The log is taken after Right, then once more after Left and Plus together. One expand(U) in the
// second take means that Left closed the node without an event.
TEST_P(TreeEvents, KeyboardOpensAsTheUserDoes)
{
    show();
    ASSERT_TRUE(view.setSelectedNode(node("U")));
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(log.take(), QStringLiteral("expand(U)"));
    EXPECT_TRUE(node("U").expanded().value());
    EXPECT_EQ(view.selectedNode(), node("U"));
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_EQ(log.take(), QStringLiteral("expand(U)"));
}

TEST_P(TreeEvents, DoubleClickOpensTheNodeAndRaisesDblClick)
{
    show();
    // A double-click as the window system delivers it: press, release,
    // double-click, release.
    const QPoint at = labelPoint("T");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    const QString up = QStringLiteral("mouseUp(1,0,%1,%2)")
                           .arg(Twips::fromPixelsX(view.viewport(), at.x()))
                           .arg(Twips::fromPixelsY(view.viewport(), at.y()));
    // The text of up is inserted at both %1 places. The first click selects and reports its
    // release; the second press opens the node and raises dblClick before the last release.
    EXPECT_EQ(log.take(), QStringLiteral("click(T) %1 expand(T) dblClick %1").arg(up));
    EXPECT_TRUE(node("T").expanded().value());
    // A label edit begun by a slow second click would start after a delay, so the test waits past
    // the double-click interval before it looks.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(view.editingNode().isNone()) << "a double-click is no slow second click";
}

TEST_P(TreeEvents, ProgrammaticExpansionAndChildlessNodesRaiseNothing)
{
    show();
    ASSERT_TRUE(node("T").setExpanded(true));
    EXPECT_TRUE(node("T").expanded().value());
    // T and U still have their placeholders. fill would have removed T's, so the count shows that
    // no event was raised.
    EXPECT_EQ(treeText(view).count(QStringLiteral("Dummy_Node")), 2) << "no handler ran";
    view.userExpand(node("L"));
    view.userExpand(node("T")); // already open
    // The base class name is needed because TreeView has a signal called expand that hides
    // QTreeView's slot.
    view.QTreeView::expand(node("L").index());
    EXPECT_EQ(log.take(), QString());
}

// The view is never shown here: userExpand must work without a window or mouse positions.
TEST_P(TreeEvents, UserExpandRaisesExpandWithTheSameResultAsTheMouse)
{
    view.userExpand(node("T"));
    EXPECT_EQ(log.take(), QStringLiteral("expand(T)"));
    EXPECT_TRUE(node("T").expanded().value());
    view.userExpand(node("T1"));
    EXPECT_EQ(log.take(), QStringLiteral("expand(T1)")) << "the child's handler selects it: no click";
    EXPECT_EQ(view.selectedNode(), node("T1"));
    EXPECT_EQ(treeText(view), QStringLiteral("T:T+\n  T1:T1+\n    T11:T11\n    T12:T12\n  T2:T2\n    -:Dummy_Node\n"
                                             "U:U\n  -:Dummy_Node\nL:L"));
}

TEST_P(TreeEvents, ExpandingAChildThatSelectsItselfIsNoClick)
{
    show();
    view.userExpand(node("T"));
    log.take();
    // The handler selects T2 during this press, and that selection must not be taken for one made
    // by the user.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, buttonPoint("T2"));
    // Only the first word is compared, so the mouseUp coordinates that follow don't matter.
    EXPECT_EQ(log.take().section(QLatin1Char(' '), 0, 0), QStringLiteral("expand(T2)"));
    EXPECT_EQ(view.selectedNode(), node("T2"));
}

TEST_P(TreeEvents, StarExpandsEverythingBelowTheSelectedNode)
{
    show();
    view.userClick(node("T"));
    log.take();
    // T1 and T2 don't exist until the handler for T has run, so the key must also reach children
    // added on the way. T11 and the other new leaves have no children and raise nothing.
    QTest::keyClick(&view, Qt::Key_Asterisk);
    EXPECT_EQ(log.take(), QStringLiteral("expand(T) expand(T1) expand(T2)"));
    EXPECT_EQ(treeText(view).count(QStringLiteral("Dummy_Node")), 1) << "only U keeps its placeholder";
}

TEST_P(TreeEvents, ManyExpansionsSelectTheLastChosenNodeAtTheirEnd)
{
    show();
    view.userClick(node("L"));
    {
        // While this object lives, selections made by handlers are noted but the view's current
        // row stays put. Its destructor moves the row, so the inner block decides when that
        // happens.
        const TreeView::ManyExpansions many(view);
        view.userExpand(node("T"));
        view.userExpand(node("T1")); // its handler selects T1
        view.userExpand(node("T2")); // and T2
        EXPECT_EQ(view.selectedNode(), node("T2")) << "the choice is told at once";
        EXPECT_EQ(view.nodeOf(view.currentIndex()), node("L")) << "the view follows at the end";
    }
    EXPECT_EQ(view.nodeOf(view.currentIndex()), node("T2"));
    EXPECT_EQ(view.selectedNode(), node("T2"));
    EXPECT_EQ(log.take(), QStringLiteral("click(L) expand(T) expand(T1) expand(T2)")) << "no click for the choices";
}

TEST_P(TreeEvents, MouseClickSelectsAndRaisesNodeClickEveryTime)
{
    show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, labelPoint("U"));
    // 120 pixels right of the label's centre. The node is already selected, and a click must be
    // reported all the same.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, labelPoint("U") + QPoint(120, 0));
    const QStringList events = log.events();
    // Two clicks give click and mouseUp each. The size is asserted because the lines below index
    // into the list.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0], QStringLiteral("click(U)"));
    EXPECT_TRUE(events[1].startsWith(QStringLiteral("mouseUp(1,0,")));
    EXPECT_EQ(events[2], QStringLiteral("click(U)")) << "right of the label is still the row";
    EXPECT_EQ(view.selectedNode(), node("U"));
}

// The tree is closed, so the rows are T, U and L: Down goes to U, End to L, Home to T, the second
// Home stays there, and typing L jumps to L.
TEST_P(TreeEvents, KeyboardSelectionRaisesNodeClick)
{
    show();
    view.userClick(node("T"));
    EXPECT_EQ(log.take(), QStringLiteral("click(T)"));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Home); // no move, no event
    QTest::keyClick(&view, Qt::Key_L);    // type-ahead
    EXPECT_EQ(log.take(), QStringLiteral("click(U) click(L) click(T) click(L)"));
    EXPECT_EQ(view.selectedNode(), node("L"));
}

// In Qt's item views Ctrl can toggle a selected row off or move the current row without selecting
// it. Here the selection must follow the current row, so Ctrl+Down counts as a normal move and
// Ctrl+Space leaves L selected.
TEST_P(TreeEvents, CtrlNeitherDeselectsNorMovesWithoutSelecting)
{
    show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, labelPoint("U"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, labelPoint("U"));
    EXPECT_EQ(view.selectedNode(), node("U"));
    log.take();
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view.selectedNode(), node("L"));
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(view.selectedNode(), node("L"));
    EXPECT_EQ(log.take(), QStringLiteral("click(L)"));
}

TEST_P(TreeEvents, ProgrammaticSelectionRaisesNothing)
{
    show();
    ASSERT_TRUE(view.setSelectedNode(node("U")));
    EXPECT_EQ(view.selectedNode(), node("U"));
    ASSERT_TRUE(view.setSelectedNode(node("L")));
    // SetUp adds nodes but raises no events, so an empty log here covers both selections.
    EXPECT_EQ(log.take(), QString());
}

TEST_P(TreeEvents, RightButtonReportsMouseUpWithoutSelecting)
{
    show();
    view.userClick(node("T"));
    log.take();
    const QPoint at = labelPoint("L");
    // Shift and Ctrl together are reported as 3 and the right button as 2. Further down the middle
    // button gives 4, and Alt gives 4 as the shift value.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, at);
    EXPECT_EQ(log.take(), QStringLiteral("mouseUp(2,3,%1,%2)")
                              .arg(Twips::fromPixelsX(view.viewport(), at.x()))
                              .arg(Twips::fromPixelsY(view.viewport(), at.y())));
    EXPECT_EQ(view.selectedNode(), node("T"));
    // The popup finds the row from the reported point.
    EXPECT_EQ(view.hitTest(Twips::fromPixelsX(view.viewport(), at.x()), Twips::fromPixelsY(view.viewport(), at.y())),
              node("L"));
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, Qt::AltModifier, at);
    EXPECT_TRUE(log.take().startsWith(QStringLiteral("mouseUp(4,4,")));
}

TEST_P(TreeEvents, RightClickOnTheSelectedNodeNeverStartsAnEdit)
{
    show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, labelPoint("T"));
    // T is already selected, so a left click here could count as the slow second click that starts
    // an edit.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, labelPoint("T"));
    // Waits long enough for a delayed edit to have started, or the checks below would pass too
    // early.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(view.editingNode().isNone());
    EXPECT_FALSE(log.text().contains(QStringLiteral("before")));
}

// Runs on a view that isn't shown, and userMouseUp takes its position in twips as given. The first
// double-click opens U and raises expand; the second closes it, so only dblClick follows.
TEST_P(TreeEvents, UserGesturesForScriptsRaiseTheSameEvents)
{
    view.userClick(node("U"));
    view.userMouseUp(2, 1, 800, 450);
    view.userDoubleClick(); // opens U as a double-click does
    view.userDoubleClick(); // and closes it
    EXPECT_EQ(log.take(), QStringLiteral("click(U) mouseUp(2,1,800,450) expand(U) dblClick dblClick"));
    EXPECT_FALSE(node("U").expanded().value());
}

TEST_P(TreeEvents, HitTestFindsTheRowAtAPointInTwips)
{
    show();
    // Opening T first adds rows at a deeper indentation, so the lookup is tried on both levels.
    view.userExpand(node("T"));
    const QWidget *vp = view.viewport();
    const auto tw = [vp](QPoint p) { return std::pair{Twips::fromPixelsX(vp, p.x()), Twips::fromPixelsY(vp, p.y())}; };
    for (const char *key : {"T", "T1", "T2", "U", "L"}) {
        const auto [x, y] = tw(labelPoint(key));
        EXPECT_EQ(view.hitTest(x, y), node(key)) << key;
        // Only y decides the row: an x that misses the label still finds the node.
        EXPECT_EQ(view.hitTest(800, y), node(key)) << key << " at the popup's fallback x";
        EXPECT_EQ(view.hitTest(1200, y), node(key)) << key;
    }
    const QRect last = view.visualRect(node("L").index());
    // Each side is tried in turn: 4 pixels below the last row, then left of the viewport, above
    // it, and 5 pixels past its right edge. A point outside must give none and not the nearest
    // row.
    EXPECT_TRUE(view.hitTest(200, tw(QPoint(0, last.bottom() + 4)).second).isNone()) << "below the last row";
    EXPECT_TRUE(view.hitTest(-30, tw(labelPoint("T")).second).isNone());
    EXPECT_TRUE(view.hitTest(200, -30).isNone());
    EXPECT_TRUE(view.hitTest(tw(QPoint(vp->width() + 5, 0)).first, tw(labelPoint("T")).second).isNone());
}

// The clicked node is gone by the time the event returns, so the view must not go on using it. The
// handler leaves a single N however often it runs.
TEST_P(TreeEvents, HandlersMayClearTheTreeInsideAnEvent)
{
    show();
    QObject::connect(&view, &TreeView::nodeClick, &view, [this](Node) {
        view.clearNodes();
        ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("N"), QStringLiteral("N")));
    });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, labelPoint("U"));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(treeText(view), QStringLiteral("N:N"));
}

// Runs each test twice, with and without the model tester, so a result may not depend on when
// child rows are fetched.
INSTANTIATE_TEST_SUITE_P(Models, TreeEvents,
                         testing::Values(test::ModelUse::RowsOnDemand, test::ModelUse::UnderModelTester),
                         test::modelUseName);

} // namespace
