// The popup's node highlighted while its menu is open (and while the chosen
// command asks), put back afterwards; and the tree's keys for the node
// commands: Menu and Shift+F10, Delete, Enter.

#include "commandtest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QScopeGuard>
#include <QSignalSpy>

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Scripted dialogs that also act while the popup is open, as a user does
// before the menu closes, and note which node was selected at each question.
class OpenPopupDialogs : public ScriptedDialogs {
public:
    // Called from popupMenu once the base class has dealt with the menu, but before the code that
    // opened it gets control back, so it sees the state of an open popup. Left unset, it is
    // skipped.
    std::function<void(QMenu &)> whileOpen;
    // Called before the base class gives its answer, so what it records is the state in which the
    // question was put, untouched by the reply.
    std::function<void()> atQuestion;

    void popupMenu(QMenu &menu) override
    {
        // The base call comes first so that the menu's entry is in the log before anything the
        // callback sets off.
        ScriptedDialogs::popupMenu(menu);
        if (whileOpen)
            whileOpen(menu);
    }
    int messageBox(QWidget *parent, const QString &text, int style) override
    {
        if (atQuestion)
            atQuestion();
        return ScriptedDialogs::messageBox(parent, text, style);
    }
};

// Swaps in its own dialog service. Tests on this fixture must queue answers on popups and read the
// log with logText(), because the control's menus and questions go there.
class Highlight : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        control.setDialogService(&popups);
        load();
        // Parents before children. A property's key leaves its folder out: RecordCount appears
        // under KT1>Properties but is addressed as KT1>RecordCount, while a field keeps it, as in
        // KT1>Fields>A.
        expand(QStringLiteral("KT1"));
        expand(QStringLiteral("KT1>Fields"));
        expand(QStringLiteral("KT1>Properties"));
    }
    // With nothing selected there is no key, and the fixed text makes that case comparable like
    // any other.
    QString selected() const { return tree().selectedNode().key().valueOr(QStringLiteral("(none)")); }
    // A right-click on the node's row, through the tree's MouseUp.
    void rightClickOn(const QString &key)
    {
        const QPointF p = rowPoint(node(key));
        tree().userMouseUp(2, 0, p.x(), p.y());
    }
    // One line for each entry, so comparing the result with a single entry's text also fails when
    // something further was logged.
    QString logText() const
    {
        QStringList lines;
        for (const auto &e : popups.log())
            lines << entryText(e);
        return lines.join(u'\n');
    }

    OpenPopupDialogs popups;
};

TEST_F(Highlight, TheMenusNodeIsSelectedWhileItIsOpenAndTheSelectionComesBack)
{
    click(QStringLiteral("KT2"));
    QSignalSpy selections(&control, &Orvale::ItemSelected);
    QString during;
    popups.whileOpen = [&](QMenu &) { during = selected(); };
    rightClickOn(QStringLiteral("KT1>Fields>A"));
    EXPECT_EQ(during, QStringLiteral("KT1>Fields>A"));
    EXPECT_EQ(selected(), QStringLiteral("KT2"));
    EXPECT_EQ(selections.count(), 0) << "the host's selected item does not change";
    EXPECT_EQ(control.selectedItem()->name(), QStringLiteral("T2"));
    EXPECT_EQ(menuNode(), node(QStringLiteral("KT1>Fields>A")));
}

// SetUp loads and expands but clicks nothing, so there is no earlier node to return to and the
// highlight has to be cleared, not left on KQ1.
TEST_F(Highlight, NothingSelectedBeforeNothingSelectedAfter)
{
    QString during;
    popups.whileOpen = [&](QMenu &) { during = selected(); };
    rightClickOn(QStringLiteral("KQ1"));
    EXPECT_EQ(during, QStringLiteral("KQ1"));
    EXPECT_EQ(selected(), QStringLiteral("(none)"));
}

// The question names no object: the highlight shows which one it is about.
TEST_F(Highlight, DeletesQuestionIsAskedWithItsNodeHighlighted)
{
    setFlags(false, true, false);
    click(QStringLiteral("KT2"));
    QString atQuestion;
    popups.atQuestion = [&] { atQuestion = selected(); };
    popups.whileOpen = [&](QMenu &menu) {
        popups.queueAnswer(QStringLiteral("Yes"));
        menu.findChild<QAction *>(QStringLiteral("mnuDBPUDelete"))->trigger();
    };
    rightClickOn(QStringLiteral("KT1"));
    EXPECT_EQ(atQuestion, QStringLiteral("KT1"));
    EXPECT_TRUE(logText().contains(QStringLiteral("Message(36):Delete Table?=Yes"))) << logText().toStdString();
    EXPECT_FALSE(exists(QStringLiteral("KT1")));
    EXPECT_EQ(selected(), QStringLiteral("KT2")) << "back where it was once the node is gone";
    EXPECT_EQ(control.selectedItem()->name(), QStringLiteral("T2"));
}

// The filter hides the selected node: a command on another node's popup (a
// delete, here) leaves it selected for when the filter is cleared.
TEST_F(Highlight, ASelectionTheFilterHidesOutlastsThePopup)
{
    setFlags(false, true, false);
    click(QStringLiteral("KT2"));
    control.setFilter(QStringLiteral("1"));
    popups.whileOpen = [&](QMenu &menu) {
        popups.queueAnswer(QStringLiteral("Yes"));
        menu.findChild<QAction *>(QStringLiteral("mnuDBPUDelete"))->trigger();
    };
    rightClickOn(QStringLiteral("KT1"));
    EXPECT_FALSE(exists(QStringLiteral("KT1")));
    control.setFilter(QString());
    EXPECT_EQ(selected(), QStringLiteral("KT2"));
    EXPECT_EQ(control.selectedItem()->name(), QStringLiteral("T2"));
}

// Rename edits the node's label: the selection stays with it.
TEST_F(Highlight, RenameKeepsItsNodeSelected)
{
    setFlags(true, false, false);
    click(QStringLiteral("KT2"));
    popups.whileOpen = [&](QMenu &menu) { menu.findChild<QAction *>(QStringLiteral("mnuDBPURename"))->trigger(); };
    rightClickOn(QStringLiteral("KQ1"));
    EXPECT_EQ(tree().editingNode(), node(QStringLiteral("KQ1")));
    // The exception to the rule above: the earlier selection, KT2, is not restored while the label
    // is being edited.
    EXPECT_EQ(selected(), QStringLiteral("KQ1"));
    // Ends the edit without a commit, so KQ1 keeps its name and no editor is left open for the
    // teardown.
    tree().cancelLabelEdit();
}

// ---- keys ----

class Keys : public Highlight {
protected:
    // Clears the log first, so that logText() afterwards holds only what this key caused. Answers
    // queued beforehand survive the clearing, which the Delete tests depend on.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        popups.clearLog();
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key(key), mods);
    }
};

TEST_F(Keys, MenuKeyAndShiftF10OpenThePopupForTheSelectedNode)
{
    setFlags(true, true, true);
    click(QStringLiteral("KT1"));
    for (const auto &[key, mods] : {std::pair{int(Qt::Key_Menu), Qt::KeyboardModifiers(Qt::NoModifier)},
                                    std::pair{int(Qt::Key_F10), Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        menuNode() = Node();
        press(key, mods);
        EXPECT_EQ(logText().toStdString(),
                  "Menu:mnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURename\tmnuDBPUDelete\tmnuDBPUBar1\tmnuDBPURefresh");
        EXPECT_EQ(menuNode(), node(QStringLiteral("KT1")));
    }
    click(QStringLiteral("KT1>RecordCount"));
    press(Qt::Key_Menu);
    EXPECT_EQ(logText().toStdString(),
              "Menu:mnuDBPUEdit\tmnuDBPURename (disabled)\tmnuDBPUDelete (disabled)\tmnuDBPUBar1\tmnuDBPURefresh");
}

TEST_F(Keys, TheKeyboardsPopupOpensAtTheNodesRow)
{
    click(QStringLiteral("KT1>Fields>B"));
    QPoint shownAt;
    popups.whileOpen = [&](QMenu &menu) {
        menu.show(); // as the real service pops it up
        shownAt = menu.pos();
        menu.hide();
    };
    press(Qt::Key_Menu);
    // visualRect answers in viewport coordinates, hence the mapping through the viewport and not
    // through the tree.
    const QRect row = tree().visualRect(node(QStringLiteral("KT1>Fields>B")).index());
    const QPoint rowOnScreen = tree().viewport()->mapToGlobal(row.bottomLeft());
    // The bottom of a QRect is its last pixel row: for a top of 40 and a height of 20 it is 59, so
    // a menu placed at 60 is within the tolerance. Horizontally the menu only has to start no
    // further left than the row.
    EXPECT_NEAR(shownAt.y(), rowOnScreen.y(), 2);
    EXPECT_GE(shownAt.x(), rowOnScreen.x());
}

// In a right-to-left tree the label begins at the row's right: the menu
// opens leftwards from there, its right edge at the label, not off the row.
TEST_F(Keys, TheKeyboardsPopupOpensAtTheLabelOfARightToLeftRow)
{
    // As an application in a right-to-left language is laid out.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto back = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    control.resize(400, 300);
    click(QStringLiteral("KT1>Fields>B"));
    QRect shown;
    popups.whileOpen = [&](QMenu &menu) {
        menu.show();
        shown = menu.geometry();
        menu.hide();
    };
    press(Qt::Key_Menu);
    const QRect row = tree().visualRect(node(QStringLiteral("KT1>Fields>B")).index());
    const QPoint rowRight = tree().viewport()->mapToGlobal(row.bottomRight());
    EXPECT_NEAR(shown.top(), rowRight.y(), 2);
    EXPECT_LE(shown.right(), rowRight.x());
    EXPECT_GT(shown.right(), rowRight.x() - row.height() * 2) << "beside the label's start";
}

// The window system also sends a context-menu event for the Menu key: it
// opens no second popup.
TEST_F(Keys, TheKeyboardsContextMenuEventOpensNothingMore)
{
    click(QStringLiteral("KT1"));
    popups.clearLog();
    // Sent by itself, without a key press, so any entry in the log could come only from this
    // event.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), tree().viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&tree(), &event);
    EXPECT_EQ(logText().toStdString(), "");
}

struct DeleteCase {
    const char *name;
    bool allowDelete;
    const char *key;
    // Queued in every case, even where no question is expected; an empty log then shows that it
    // was not used.
    const char *answer;
    const char *asked; // the log, or "" when nothing is asked
    bool gone;
};

class DeleteKey : public Keys, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKey, RunsDeleteWithItsQuestionWhereThePopupWouldOfferIt)
{
    const DeleteCase &c = GetParam();
    // Only the delete flag varies; rename and edit stay off.
    setFlags(false, c.allowDelete, false);
    const QString key = QString::fromLatin1(c.key);
    click(key);
    popups.queueAnswer(QString::fromLatin1(c.answer));
    press(Qt::Key_Delete);
    EXPECT_EQ(logText().toStdString(), c.asked);
    EXPECT_EQ(!exists(key), c.gone);
}

// In not_allowed the flag is what stops the key. The folder and the property have the flag on, but
// their popups show Delete disabled, so the key must stay silent there as well. In table_no the
// question is asked and the table stays.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteKey,
    testing::Values(DeleteCase{"table_yes", true, "KT2", "Yes", "Message(36):Delete Table?=Yes", true},
                    DeleteCase{"table_no", true, "KT2", "No", "Message(36):Delete Table?=No", false},
                    DeleteCase{"field", true, "KT1>Fields>B", "Yes", "Message(36):Delete Field?=Yes", true},
                    DeleteCase{"query", true, "KQ1", "Yes", "Message(36):Delete QueryDef?=Yes", true},
                    DeleteCase{"not_allowed", false, "KT2", "Yes", "", false},
                    DeleteCase{"folder", true, "KT1>Fields", "Yes", "", false},
                    DeleteCase{"property", true, "KT1>RecordCount", "Yes", "", false}),
    [](const testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

// Delete, then Delete or Enter again: the first deletes the node the user
// selected; afterwards nothing is selected (no node the user did not choose
// stands in for it), so the keys that follow delete nothing. The cursor stays
// where the node was: Down selects the node that came after it, as a click.
TEST_F(Keys, AfterADeleteNothingIsSelectedAndTheNextKeysDeleteNothing)
{
    setFlags(false, true, true);
    click(QStringLiteral("KT1>Fields>A"));
    popups.queueAnswer(QStringLiteral("Yes"));
    press(Qt::Key_Delete);
    ASSERT_EQ(logText().toStdString(), "Message(36):Delete Field?=Yes");
    ASSERT_FALSE(exists(QStringLiteral("KT1>Fields>A")));

    EventSpy spy(control);
    EXPECT_EQ(selected(), QStringLiteral("(none)"));
    EXPECT_EQ(control.selectedItem(), nullptr) << "the deleted field is no longer the selected item";
    for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Return), int(Qt::Key_Delete)}) {
        popups.queueAnswer(QStringLiteral("Yes"));
        press(key);
        EXPECT_EQ(logText().toStdString(), "") << "key " << key;
        while (popups.pendingAnswers() > 0)
            popups.takeQueuedAnswer();
    }
    EXPECT_TRUE(exists(QStringLiteral("KT1>Fields>B")));
    EXPECT_EQ(spy.take(), QString());

    press(Qt::Key_Down);
    EXPECT_EQ(selected(), QStringLiteral("KT1>Fields>B"));
    EXPECT_EQ(spy.take(), QStringLiteral("B|2|Field:B"));
}

// A host's window with Delete as a shortcut of its own: in the tree, the key is the tree's.
TEST_F(Keys, DeleteInTheTreeIsNotTakenByTheHostsShortcut)
{
    QMainWindow host;
    QAction hostDelete(&host);
    hostDelete.setShortcut(QKeySequence::Delete);
    host.addAction(&hostDelete);
    QSignalSpy hostDeletes(&hostDelete, &QAction::triggered);
    control.setParent(&host);
    host.setCentralWidget(&control);
    host.show();
    // The window must really be on screen: a shortcut in a window that is not shown does not fire,
    // and the count of zero below would prove nothing.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    setFlags(false, true, false);
    click(QStringLiteral("KT2"));
    // Answering No keeps KT2, while the logged question still proves that the tree received the
    // key.
    popups.queueAnswer(QStringLiteral("No"));
    press(Qt::Key_Delete);
    EXPECT_EQ(logText().toStdString(), "Message(36):Delete Table?=No");
    EXPECT_EQ(hostDeletes.count(), 0);
    // The main window owns its central widget and would delete it on leaving this scope, but
    // control belongs to the fixture, so it is detached first.
    control.setParent(nullptr);
}

TEST_F(Keys, EnterOnAPropertyNodeDoesWhatADoubleClickDoes)
{
    setFlags(false, false, true);
    click(QStringLiteral("KT1>RecordCount"));
    press(Qt::Key_Return);
    EXPECT_EQ(logText().toStdString(), "Message(48):'RecordCount' Property is Read Only!=OK");
    EXPECT_EQ(menuNode(), node(QStringLiteral("KT1>RecordCount")));
    // On anything else Enter is the tree's own.
    click(QStringLiteral("KT2"));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(logText().toStdString(), "");
}

} // namespace
