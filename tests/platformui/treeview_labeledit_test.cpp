// Label editing: BeforeLabelEdit may refuse the edit; AfterLabelEdit sees the
// new text while the node still shows the old one, and may cancel it; Esc
// ends without an event. By the program, by F2 and by a slow second click.
#include "treetesting.h"
#include "treeview.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::EventLog;

namespace {

// Runs each test twice, once for each ModelUse value passed at the end, on a fresh view holding
// two top-level nodes, Orders and Customers.
class LabelEdit : public testing::TestWithParam<test::ModelUse> {
protected:
    void SetUp() override
    {
        a = view.add({}, TreeView::Last, QStringLiteral("KA"), QStringLiteral("Orders"), QStringLiteral("Table")).value();
        b = view.add({}, TreeView::Last, QStringLiteral("KB"), QStringLiteral("Customers"), QStringLiteral("Table")).value();
        tester = test::testModel(view, GetParam());
    }
    QLineEdit *editor() const { return view.viewport()->findChild<QLineEdit *>(); }
    // Looks below the viewport, where Qt puts item editors. A closed editor may stay there hidden
    // until the event loop deletes it, so only a visible one counts; null means that no edit is on
    // screen.
    QLineEdit *visibleEditor() const
    {
        for (QLineEdit *e : view.viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    TreeView view;
    // Built from view, so it has to be declared after it.
    EventLog log{view};
    Node a, b;
    // Declared after view, so it is destroyed first, while the model is still there.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(LabelEdit, CommitKeepsTheNewTextAfterTheEvent)
{
    // Selecting by the program leaves no entry in the log: the text expected below begins with the
    // edit itself.
    ASSERT_TRUE(view.setSelectedNode(a));
    ASSERT_TRUE(view.startLabelEdit());
    EXPECT_EQ(view.editingNode(), a);
    ASSERT_TRUE(view.commitLabelEdit(QStringLiteral("Orders2")));
    // Entries are separated by a space, and after(...) gives the new text, then the old one.
    EXPECT_EQ(log.take(), QStringLiteral("before after(Orders2<-Orders)"));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders2"));
    EXPECT_EQ(a.key().value(), QStringLiteral("KA"));
    EXPECT_TRUE(view.editingNode().isNone());
}

TEST_P(LabelEdit, CancelInAfterLabelEditKeepsTheOldLabel)
{
    log.cancelAfter = true;
    ASSERT_TRUE(view.setSelectedNode(a));
    ASSERT_TRUE(view.startLabelEdit());
    // The commit succeeds although the handler cancels. Its result says that there was an edit to
    // finish, not that the text was taken over.
    ASSERT_TRUE(view.commitLabelEdit(QStringLiteral("Customers")));
    EXPECT_EQ(log.take(), QStringLiteral("before after(Customers<-Orders)"));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders"));
}

TEST_P(LabelEdit, CancelInBeforeLabelEditStopsTheEditFromBeginning)
{
    log.cancelBefore = true;
    ASSERT_TRUE(view.setSelectedNode(a));
    // A refused start is no error either, so editingNode() is what tells whether an edit is
    // running.
    ASSERT_TRUE(view.startLabelEdit());
    EXPECT_TRUE(view.editingNode().isNone());
    // With no edit running there is nothing to commit, and the call fails instead of writing x to
    // the selected node.
    EXPECT_EQ(view.commitLabelEdit(QStringLiteral("x")).error().number, ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(log.take(), QStringLiteral("before"));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders"));
}

TEST_P(LabelEdit, CancelLabelEditRaisesNothing)
{
    ASSERT_TRUE(view.setSelectedNode(a));
    ASSERT_TRUE(view.startLabelEdit());
    view.cancelLabelEdit();
    EXPECT_EQ(log.take(), QStringLiteral("before"));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders"));
    EXPECT_TRUE(view.editingNode().isNone());
}

TEST_P(LabelEdit, NothingSelectedStartsNothing)
{
    // Without a selection the start succeeds and does nothing; the handler is not even asked.
    ASSERT_TRUE(view.startLabelEdit());
    EXPECT_EQ(log.take(), QString());
    EXPECT_TRUE(view.editingNode().isNone());
}

TEST_P(LabelEdit, RemovingTheEditedNodeEndsTheEditWithoutEvent)
{
    ASSERT_TRUE(view.setSelectedNode(a));
    ASSERT_TRUE(view.startLabelEdit());
    // The removal has to drop the edit together with its node, or the commit below would write to
    // a node that is gone.
    ASSERT_TRUE(view.remove(a));
    EXPECT_TRUE(view.editingNode().isNone());
    EXPECT_FALSE(view.commitLabelEdit(QStringLiteral("x")).ok());
    view.clearNodes();
    // Read last, so that an after event from the removal, the late commit or the clearing would
    // show up here.
    EXPECT_EQ(log.take(), QStringLiteral("before"));
}

TEST_P(LabelEdit, TypingAndEnterInTheRealEditor)
{
    orv::test::showForTest(view);
    ASSERT_TRUE(view.setSelectedNode(b));
    QTest::keyClick(&view, Qt::Key_F2);
    QLineEdit *e = visibleEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("Customers"));
    // Makes the typed text replace the label whatever the editor had selected when it opened.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("Clients"));
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands Enter on through the event loop
    EXPECT_EQ(log.take(), QStringLiteral("before after(Clients<-Customers)"));
    EXPECT_EQ(b.text().value(), QStringLiteral("Clients"));
}

TEST_P(LabelEdit, EscapeInTheRealEditorRaisesNothing)
{
    orv::test::showForTest(view);
    ASSERT_TRUE(view.setSelectedNode(b));
    QTest::keyClick(&view, Qt::Key_F2);
    QLineEdit *e = visibleEditor();
    ASSERT_NE(e, nullptr);
    // The letters change the line edit alone. Escape discards them, so neither the node nor an
    // after event gets to see zzz.
    QTest::keyClicks(e, QStringLiteral("zzz"));
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(log.take(), QStringLiteral("before"));
    EXPECT_EQ(b.text().value(), QStringLiteral("Customers"));
    EXPECT_TRUE(view.editingNode().isNone());
}

TEST_P(LabelEdit, F2IsRefusedByBeforeLabelEdit)
{
    orv::test::showForTest(view);
    log.cancelBefore = true;
    ASSERT_TRUE(view.setSelectedNode(b));
    QTest::keyClick(&view, Qt::Key_F2);
    EXPECT_EQ(visibleEditor(), nullptr);
    EXPECT_EQ(log.take(), QStringLiteral("before"));
}

TEST_P(LabelEdit, SlowSecondClickOnTheSelectedNodeStartsTheEdit)
{
    orv::test::showForTest(view);
    // visualRect() gives viewport coordinates, which is why the clicks go to the viewport and not
    // to the view.
    const QPoint at = view.visualRect(a.index()).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    // The first click selects the node. The pause keeps Qt from joining both clicks into a
    // double-click: with an interval of 400 ms they are 450 ms apart.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(log.text().contains(QStringLiteral("before"))) << "the start waits out a double-click";
    // The second click has only scheduled the edit; this wait lets its delay run out, 500 ms in
    // the same example.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(log.text().contains(QStringLiteral("click(KA)")));
    EXPECT_TRUE(log.text().endsWith(QStringLiteral("before")));
    EXPECT_EQ(view.editingNode(), a);
    ASSERT_TRUE(view.commitLabelEdit(QStringLiteral("Orders3")));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders3"));
}

TEST_P(LabelEdit, LeavingTheEditorCommitsOnceEvenWhenTheHandlerShowsAMessage)
{
    orv::test::showForTest(view);
    QLineEdit elsewhere;
    elsewhere.show();
    int afterEvents = 0;
    // The box takes the focus from the editor while the commit is still running. Were that loss of
    // focus treated as leaving the editor, the handler would run a second time, which the counter
    // would show.
    QObject::connect(&view, &TreeView::afterLabelEdit, &view, [&](bool *cancel, const QString &) {
        ++afterEvents;
        // As the rename handler does on a refusal: a modal box takes the focus.
        QTimer::singleShot(0, [] {
            // Runs inside the event loop of the message box. The timer must be set before the box
            // opens, because information() returns only once the box is closed.
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        QMessageBox::information(&view, QString(), QStringLiteral("refused"));
        *cancel = true;
    });
    ASSERT_TRUE(view.setSelectedNode(a));
    QTest::keyClick(&view, Qt::Key_F2);
    QLineEdit *e = visibleEditor();
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("X"));
    QTest::keyClick(e, Qt::Key_Return);
    // Enter is handled through the event loop, so the handler and its box may run only here.
    QCoreApplication::processEvents();
    EXPECT_EQ(afterEvents, 1);
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders"));
    EXPECT_EQ(visibleEditor(), nullptr);
}

TEST_P(LabelEdit, SelectingAnotherNodeEndsTheEditAsLeavingIt)
{
    orv::test::showForTest(view);
    ASSERT_TRUE(view.setSelectedNode(a));
    ASSERT_TRUE(view.startLabelEdit());
    QLineEdit *e = visibleEditor();
    ASSERT_NE(e, nullptr);
    e->setText(QStringLiteral("Orders9"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(b.index()).center());
    // Only the first two entries are compared, since the mouse click that ends the edit can add
    // entries of its own after them.
    EXPECT_EQ(log.take().section(QLatin1Char(' '), 0, 1), QStringLiteral("before after(Orders9<-Orders)"));
    EXPECT_EQ(a.text().value(), QStringLiteral("Orders9"));
    EXPECT_EQ(view.selectedNode(), b);
}

INSTANTIATE_TEST_SUITE_P(Models, LabelEdit,
                         testing::Values(test::ModelUse::RowsOnDemand, test::ModelUse::UnderModelTester),
                         test::modelUseName);

} // namespace
