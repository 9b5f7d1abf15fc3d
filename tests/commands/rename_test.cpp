// Renaming by label edit, from the popup and from the tree's own gesture: the
// object is renamed in the database, a refusal is shown and the label keeps
// the old name, AllowRename gates both ways in, and the selection goes back
// to the node last clicked.

#include "commandtest.h"

#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {

// Every rename here runs as a label edit against a fake schema loaded into the control. SetUp adds
// L after T1 and T2, so tables[0], tables[1] and tables[2] are T1, T2 and L, and the tests index
// by those positions. It also opens the nodes whose children the tests name by key.
class RenameTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        FakeTable linked;
        linked.name = QStringLiteral("L");
        linked.attributes = 0x40000000u;
        linked.connect = QStringLiteral("dBase IV;DATABASE=x");
        schema().tables.push_back(linked);
        // Renaming has to be allowed here, or no label edit would begin in the tests below; the
        // ones about the gate turn it off themselves.
        setFlags(true, true, true);
        load();
        // A parent comes before its folders: KT1 must be open before KT1>Fields can be looked up
        // and opened in turn.
        for (const char *k : {"KT1", "KT1>Fields", "KT1>Indexes", "KL", "KQ1"})
            expand(QString::fromLatin1(k));
    }
    // Rename from the popup, typing text into the label.
    void renameByPopup(const QString &key, const QString &text)
    {
        // The command acts on the node given by key, which need not be the one last clicked. A
        // failed assertion in this helper returns from the helper only; the calling test carries
        // on with its own checks.
        command(key, "mnuDBPURename");
        ASSERT_EQ(tree().editingNode(), node(key)) << "the label edit did not begin";
        // True means the edit was taken to its end, not that the rename succeeded: the refusal
        // tests pass through here as well and then look for the message and the old label.
        ASSERT_TRUE(tree().commitLabelEdit(text));
    }
    // Reads the names from the fake schema itself, in stored order, so a comparison shows both
    // that the right table changed and that none moved or vanished.
    QStringList tableNames() const
    {
        QStringList out;
        for (const auto &t : fake->schema->tables)
            out << t.name;
        return out;
    }
};

struct RenameCase {
    const char *name;
    const char *key;
    const char *newName;
    // A function rather than a value, because the cases are built before any fixture exists; each
    // test hands it its own schema once the rename is done.
    std::function<QString(FakeSchema &)> stored; // the name the database now holds
};

class RenameKinds : public RenameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameKinds, PopupRenamesTheObjectAndKeepsTheLabel)
{
    const RenameCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    renameByPopup(key, QString::fromLatin1(c.newName));
    // An empty log means that no dialog was shown. Label and database are then checked apart,
    // since either could change without the other.
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(text(key), QString::fromLatin1(c.newName));
    EXPECT_EQ(c.stored(schema()), QString::fromLatin1(c.newName));
}

// The lambdas read by position: T2 is tables[1], and field B is fields[1] of T1. The last argument
// ends each test's name with the case's name, which therefore has to be unique and free of spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenameKinds,
    ::testing::Values(
        RenameCase{"Table", "KT2", "Orders", [](FakeSchema &s) { return s.tables[1].name; }},
        RenameCase{"Query", "KQ1", "Recent", [](FakeSchema &s) { return s.queries[0].name; }},
        RenameCase{"Field", "KT1>Fields>B", "Amount", [](FakeSchema &s) { return s.tables[0].fields[1].name; }},
        RenameCase{"Index", "KT1>Indexes>PK", "PrimaryKey",
                   [](FakeSchema &s) { return s.tables[0].indexes[0].name; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RenameTest, RenamedTableKeepsItsFoldersWorking)
{
    renameByPopup(QStringLiteral("KT1"), QStringLiteral("People"));
    EXPECT_EQ(tableNames(), (QStringList{QStringLiteral("People"), QStringLiteral("T2"), QStringLiteral("L")}));
    // Keys stay; the folders find the table by the node's new text.
    expand(QStringLiteral("KT1>Properties"));
    EXPECT_TRUE(exists(QStringLiteral("KT1>RecordCount")));
    // Made after the folder was opened, so that take() returns only what the click raises: the
    // name Fields, kind 5 and the Fields collection.
    EventSpy spy(control);
    click(QStringLiteral("KT1>Fields"));
    EXPECT_EQ(spy.take(), QStringLiteral("Fields|5|Fields:Fields"));
    // A field renamed under the renamed table.
    renameByPopup(QStringLiteral("KT1>Fields>A"), QStringLiteral("Id"));
    EXPECT_EQ(log(), QString());
    // The field was reached through a table now called People, so this fails if the rename still
    // looked for T1.
    EXPECT_EQ(schema().tables[0].fields[0].name, QStringLiteral("Id"));
}

TEST_F(RenameTest, TreeGestureRenamesTheSelectedNode)
{
    // The gesture has no node of its own to go by, so the click decides which label is edited.
    click(QStringLiteral("KQ1"));
    ASSERT_TRUE(tree().startLabelEdit());
    ASSERT_EQ(tree().editingNode(), node(QStringLiteral("KQ1")));
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("Q9")));
    EXPECT_EQ(text(QStringLiteral("KQ1")), QStringLiteral("Q9"));
    EXPECT_EQ(schema().queries[0].name, QStringLiteral("Q9"));
}

TEST_F(RenameTest, F2StartsTheEditOnTheSelectedNode)
{
    click(QStringLiteral("KT2"));
    tree().setFocus();
    QTest::keyClick(tree().viewport(), Qt::Key_F2);
    // Item views create their editors as children of the viewport, which is why the search starts
    // there. Visibility is checked too, because a hidden line edit would not show that F2 had
    // opened one.
    auto *editor = tree().viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor && editor->isVisible()) << "F2 opened no editor";
    EXPECT_EQ(tree().editingNode(), node(QStringLiteral("KT2")));
    editor->setText(QStringLiteral("Invoices"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate ends the edit from a queued call
    // Stops the test here if the edit is still open, as the label and the stored name mean nothing
    // until it has ended.
    ASSERT_TRUE(tree().editingNode().isNone());
    EXPECT_EQ(text(QStringLiteral("KT2")), QStringLiteral("Invoices"));
    EXPECT_EQ(schema().tables[1].name, QStringLiteral("Invoices"));
}

// Sets the two nodes apart: KT1 is the one clicked, KT2 the one the popup was opened on. Only
// tables[1] may change, giving T1, C, L.
TEST_F(RenameTest, RightClickedNodeIsRenamedNotTheClickedOne)
{
    click(QStringLiteral("KT1"));
    renameByPopup(QStringLiteral("KT2"), QStringLiteral("C"));
    EXPECT_EQ(tableNames(), (QStringList{QStringLiteral("T1"), QStringLiteral("C"), QStringLiteral("L")}));
    EXPECT_EQ(text(QStringLiteral("KT1")), QStringLiteral("T1"));
}

TEST_F(RenameTest, SelectionReturnsToCurrentNode)
{
    click(QStringLiteral("KT1>Fields"));
    renameByPopup(QStringLiteral("KQ1"), QStringLiteral("Q2"));
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1>Fields")));
    // A refused rename puts it back as well.
    renameByPopup(QStringLiteral("KT2"), QStringLiteral("T1"));
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1>Fields")));
}

struct RefusalCase {
    const char *name;
    const char *key;
    const char *newName;
    const char *refuse; // an old name the engine refuses to rename, or ""
    const char *message;
};

class RenameRefused : public RenameTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenameRefused, MessageAndTheOldLabel)
{
    const RefusalCase &c = GetParam();
    // The set holds the object's present name, not the new one, and has to be filled before the
    // edit is committed.
    if (*c.refuse)
        schema().refuse.insert(QString::fromLatin1(c.refuse));
    const QString key = QString::fromLatin1(c.key);
    // Taken before the edit, since afterwards there would be nothing to tell the old label from a
    // wrong one.
    const QString before = text(key);
    renameByPopup(key, QString::fromLatin1(c.newName));
    // The whole log is compared, so exactly one message may appear. For InUse it reads
    // "Message(0):Cannot rename 'Q1'.=OK": the dialog, its text, then the answer given.
    EXPECT_EQ(log().toStdString(), std::string("Message(0):") + c.message + "=OK");
    EXPECT_EQ(text(key), before);
}

// Tables and queries share one set of names, so T2 cannot become Q1, while a field clashes only
// within its own case of T1's fields. The duplicate messages quote the new name. InUse asks for
// Q7, which is free, so its refusal can come only from the refuse set, and its message quotes the
// old name.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RenameRefused,
    ::testing::Values(
        RefusalCase{"DuplicateTable", "KT2", "T1", "", "Object 'T1' already exists."},
        RefusalCase{"TableNamedLikeAQuery", "KT2", "Q1", "", "Object 'Q1' already exists."},
        RefusalCase{"DuplicateField", "KT1>Fields>B", "A", "", "Object 'A' already exists."},
        RefusalCase{"InUse", "KQ1", "Q7", "Q1", "Cannot rename 'Q1'."}),
    [](const auto &info) { return std::string(info.param.name); });

// PK is already in the collection, but held by the very index being renamed, so the check for
// duplicates must not count it.
TEST_F(RenameTest, SameNameIsNoRefusal)
{
    renameByPopup(QStringLiteral("KT1>Indexes>PK"), QStringLiteral("PK"));
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(text(QStringLiteral("KT1>Indexes>PK")), QStringLiteral("PK"));
}

TEST_F(RenameTest, TableGoneBehindTheTreeIsRefused)
{
    schema().tables.erase(schema().tables.begin() + 1); // dropped by another program
    // Brings the control's own collection up to date while the tree still shows KT2, so the rename
    // looks for a table that is no longer there. The message quotes T2, the label before the edit.
    ASSERT_TRUE(control.currentDatabase()->refreshTableDefs());
    renameByPopup(QStringLiteral("KT2"), QStringLiteral("X"));
    EXPECT_EQ(log(), QStringLiteral("Message(0):Item not found in this collection: 'T2'.=OK"));
    EXPECT_EQ(text(QStringLiteral("KT2")), QStringLiteral("T2"));
}

TEST_F(RenameTest, AttachTypeNodeChangesOnlyItsLabel)
{
    const QString key = QStringLiteral("KL>AttachType");
    // A copy by value, not a reference, so it keeps the connect string as it was before the edit.
    const auto before = *fake->schema;
    click(key);
    ASSERT_TRUE(tree().startLabelEdit());
    ASSERT_EQ(tree().editingNode(), node(key));
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("Somewhere else")));
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(text(key), QStringLiteral("Somewhere else"));
    EXPECT_EQ(tableNames(), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("L")}));
    EXPECT_EQ(schema().tables[2].connect, before.tables[2].connect);
}

TEST_F(RenameTest, AllowRenameFalseBlocksBothWaysIn)
{
    control.setAllowRename(false);
    rightClick(QStringLiteral("KT1"));
    EXPECT_FALSE(menu().item(QStringLiteral("mnuDBPURename"))->isVisible());
    // Drops whatever the right-click logged, so that the last check of this test covers only the
    // attempts to rename.
    dialogs.clearLog();
    // Run all the same (the item is hidden, not disabled), the command cannot begin an edit.
    menu().item(QStringLiteral("mnuDBPURename"))->trigger();
    EXPECT_TRUE(tree().editingNode().isNone());
    // Nor can the tree's own gesture, on any kind of node.
    for (const char *k : {"KT1", "KQ1", "KT1>Fields>A", "KT1>Indexes>PK", "KL>AttachType"}) {
        click(QString::fromLatin1(k));
        // The call returns true even though no edit begins, so only editingNode() tells whether
        // the gesture was blocked.
        ASSERT_TRUE(tree().startLabelEdit());
        EXPECT_TRUE(tree().editingNode().isNone()) << k;
    }
    EXPECT_EQ(log(), QString());
}

struct GateCase {
    const char *name;
    const char *key;
    bool opens;
};

class RenameGate : public RenameTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(RenameGate, OnlyObjectsAndUntaggedNodesOpenForEditing)
{
    const GateCase &c = GetParam();
    click(QString::fromLatin1(c.key));
    // True for the folders and the property as well; whether an edit opened is read from
    // editingNode() on the next line.
    ASSERT_TRUE(tree().startLabelEdit());
    EXPECT_EQ(!tree().editingNode().isNone(), c.opens);
    // Runs whether or not an edit opened, so no case ends with an editor still on the tree.
    tree().cancelLabelEdit();
}

// What the tree's model offers its views says the same: editable exactly
// where a label edit can begin (nowhere while AllowRename is off), and
// nothing to drag or drop anywhere, since no node has data to give or takes any.
TEST_P(RenameGate, TheModelOffersEditingWhereTheEditCanBeginAndNoDragOrDrop)
{
    const GateCase &c = GetParam();
    const QAbstractItemModel &model = *tree().model();
    const QModelIndex index = node(QString::fromLatin1(c.key)).index();
    const Qt::ItemFlags flags = model.flags(index);
    EXPECT_EQ(flags.testFlag(Qt::ItemIsEditable), c.opens);
    // With the editable flag masked out, the rest must equal these two exactly; a drag or drop
    // flag on any kind of node would break the equality.
    EXPECT_EQ(flags & ~Qt::ItemIsEditable, Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags) << "nothing drops onto the tree's surface";
    // The same index is asked again without a reload, so the flag has to follow the property at
    // once, also for nodes that were editable a moment ago.
    control.setAllowRename(false);
    EXPECT_FALSE(model.flags(index).testFlag(Qt::ItemIsEditable));
}

// Both RenameGate tests run over these ten cases, giving twenty tests. The attached table's source
// node opens although it is no database object; folders and properties do not.
INSTANTIATE_TEST_SUITE_P(Kinds, RenameGate,
                         ::testing::Values(GateCase{"Table", "KT1", true}, GateCase{"Query", "KQ1", true},
                                           GateCase{"Field", "KT1>Fields>A", true},
                                           GateCase{"Index", "KT1>Indexes>PK", true},
                                           GateCase{"AttachType", "KL>AttachType", true},
                                           GateCase{"FieldsFolder", "KT1>Fields", false},
                                           GateCase{"IndexesFolder", "KT1>Indexes", false},
                                           GateCase{"TableFolder", "KT1>Properties", false},
                                           GateCase{"DatabaseFolder", ">Properties", false},
                                           GateCase{"Property", "KQ1>SQL", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Uses no fixture, because the control has to be deleted in the middle of the test. The fake
// database and the dialogs are locals declared before it and outlive it, so both can still be read
// afterwards.
TEST(RenameOnTheWayOut, ControlDestroyedWhileALabelIsEditedRenamesNothing)
{
    FakeDatabase fake(smallSchema());
    ScriptedDialogs dialogs;
    auto *control = new Orvale;
    control->setDialogService(&dialogs);
    control->setAllowRename(true);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control));
    control->setDatabaseName(fake.schema->fileName);
    TreeView &tree = *treeViewOf(*control);
    tree.userClick(*tree.node(QStringLiteral("KT1")));
    ASSERT_TRUE(tree.startLabelEdit());
    auto *editor = tree.viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    // Typed but not committed: the edit is still open with a changed text when the control goes.
    editor->setText(QStringLiteral("Gone"));
    delete control; // the editor commits as the window closes
    EXPECT_EQ(fake.schema->tables[0].name, QStringLiteral("T1"));
    EXPECT_TRUE(dialogs.log().isEmpty());
}

} // namespace
