// The tree from the host's side, by key: finding a node opens the way to it
// as the user would, expanding and selecting act as the user's gestures
// (with the same ItemSelected), refresh reloads, and a node handle outlives
// its node safely.

#include "controltest.h"

#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

// Drives a loaded control through the calls a host makes with string keys, and checks the TreeNode
// handles that come back. SetUp loads the tree before each test of the fixture, so a test starts
// with the top level read and its branches still closed. Finding, expanding and selecting open
// branches on the way, and an EventSpy made beforehand records what the host hears of it. The
// tests then change the schema, reload or destroy the control to see what is left of a handle. The
// last test uses no fixture, because it has to destroy its control itself.
class HostNodes : public ControlTest {
protected:
    void SetUp() override { load(); }
    // Flattens a level of the tree into one line, in tree order, so a single comparison covers
    // count, order and text. An empty list gives an empty string.
    static QString texts(const QList<TreeNode> &nodes)
    {
        QStringList out;
        for (const TreeNode &n : nodes)
            out << n.text();
        return out.join(u' ');
    }
};

TEST_F(HostNodes, NodeLooksOnlyAtTheTreeAsItIsFindNodeOpensTheWay)
{
    EventSpy spy(control);
    // The key of a field's property holds the folder's key twice: "KT1>Fields" as a prefix, then
    // the field's own key "KT1>Fields>A", then ">Required".
    const QString key = QStringLiteral("KT1>FieldsKT1>Fields>A>Required");
    // This has to come before findNode(), which loads the branch; afterwards node() finds the same
    // key, as checked further down.
    EXPECT_TRUE(control.node(key).isNull()) << "nothing is read by node()";
    EXPECT_EQ(texts(control.topLevelNodes()), QStringLiteral("Properties T1 T2 Q1"));

    const TreeNode required = control.findNode(key);
    ASSERT_TRUE(required.isValid());
    EXPECT_EQ(required.key(), key);
    EXPECT_EQ(required.text(), QStringLiteral("Required=False"));
    EXPECT_EQ(required.kind(), ItemType::Property);
    EXPECT_EQ(required.tag(), QStringLiteral("Property"));
    EXPECT_EQ(required.image(), QStringLiteral("Property"));
    const TreeNode field = required.parent();
    EXPECT_EQ(field.key(), QStringLiteral("KT1>Fields>A"));
    EXPECT_EQ(field.kind(), ItemType::Field);
    EXPECT_EQ(field.tag(), QStringLiteral("Field"));
    EXPECT_TRUE(field.isLoaded());
    EXPECT_EQ(texts(field.children()), QStringLiteral("Name=A Required=False"));
    // Two steps up from the field pass its Fields folder and reach the table. A third step gives a
    // null handle, since a table is a top-level node.
    EXPECT_EQ(field.parent().parent().key(), QStringLiteral("KT1"));
    EXPECT_TRUE(field.parent().parent().parent().isNull());
    EXPECT_EQ(control.node(key), required);
    // Each event reads name, classic kind, object: 5 is the collection kind and 2 the field kind.
    // Required gives no event, because it was found and not selected.
    EXPECT_EQ(spy.take(), QStringLiteral("Fields|5|Fields:Fields\nA|2|Field:A"))
        << "opening a fields folder and a field tell the host, as the user's opening does";

    EXPECT_FALSE(control.node(QStringLiteral("KT2>Indexes")).isLoaded()) << "only its placeholder yet";
    // The placeholder is not handed out as a child, so an unread folder looks empty; isLoaded()
    // tells it from one that has no members.
    EXPECT_TRUE(control.node(QStringLiteral("KT2>Indexes")).children().isEmpty());
    EXPECT_TRUE(control.findNode(QStringLiteral("KT1>Fields>Z")).isNull());
    EXPECT_TRUE(control.findNode(QStringLiteral("Knowhere")).isNull());
    EXPECT_TRUE(spy.take().isEmpty()) << "looking for what is not there opens nothing else";
    // A table property's key leaves out the Properties folder it sits in, yet finding it opens
    // that folder.
    EXPECT_EQ(control.findNode(QStringLiteral("KT1>RecordCount")).text(), QStringLiteral("RecordCount=3"));
    EXPECT_FALSE(control.node(QStringLiteral("KT1>Indexes")).isLoaded()) << "only the properties folder was opened";
}

TEST_F(HostNodes, ExpandAndSelectActAsTheUsersGestures)
{
    EventSpy spy(control);
    EXPECT_TRUE(control.expandNode(QStringLiteral("KT1>Indexes")));
    EXPECT_TRUE(control.node(QStringLiteral("KT1>Indexes")).isExpanded());
    EXPECT_TRUE(control.node(QStringLiteral("KT1")).isExpanded()) << "its table opened first, as a user must";
    EXPECT_EQ(texts(control.node(QStringLiteral("KT1>Indexes")).children()), QStringLiteral("PK"));
    EXPECT_TRUE(spy.take().isEmpty()) << "an indexes folder opens silently";
    // Expanding twice must not read the folder twice: the child list is still one PK and not two.
    EXPECT_TRUE(control.expandNode(QStringLiteral("KT1>Indexes"))) << "an open node stays open";
    EXPECT_EQ(texts(control.node(QStringLiteral("KT1>Indexes")).children()), QStringLiteral("PK"));

    EXPECT_TRUE(control.selectNode(QStringLiteral("KT1>Indexes>PK")));
    EXPECT_EQ(spy.take(), QStringLiteral("PK|3|Index:PK"));
    // take() empties the event text but leaves the spy's objects, so the last object heard can
    // still be compared with the selection.
    EXPECT_EQ(control.selectedItem(), spy.objects.back());
    EXPECT_EQ(control.selectedNode().key(), QStringLiteral("KT1>Indexes>PK"));

    EXPECT_TRUE(control.selectNode(QStringLiteral(">Properties>Version")));
    EXPECT_EQ(spy.take(), QStringLiteral("Version|4|Property:Version"));
    EXPECT_TRUE(control.node(QStringLiteral(">Properties")).isExpanded()) << "a node is selected in view";

    // KT9 names no table, so both calls return false, tell the host nothing and leave the
    // selection alone.
    EXPECT_FALSE(control.expandNode(QStringLiteral("KT9")));
    EXPECT_FALSE(control.selectNode(QStringLiteral("KT9")));
    EXPECT_TRUE(spy.take().isEmpty());
    EXPECT_EQ(control.selectedNode().key(), QStringLiteral(">Properties>Version")) << "a failed select changes nothing";
}

// A table another program dropped: the host hears of the failure, and the
// selected node and the selected item agree that nothing is selected.
TEST_F(HostNodes, SelectingANodeWhoseObjectIsGoneFailsAndSelectsNothing)
{
    // Something has to be selected first, or the empty selection checked below would prove
    // nothing.
    ASSERT_TRUE(control.selectNode(QStringLiteral("KT2")));
    // T1 goes from the schema only; the tree has not been refreshed and still shows its node, so
    // the failure comes from reading the object and not from an unknown key.
    schema().tables.erase(schema().tables.begin());
    EventSpy spy(control);
    EXPECT_FALSE(control.selectNode(QStringLiteral("KT1")));
    EXPECT_TRUE(spy.take().isEmpty());
    EXPECT_TRUE(control.selectedNode().isNull());
    EXPECT_EQ(control.selectedItem(), nullptr);
    EXPECT_TRUE(control.selectNode(QStringLiteral("KT2"))) << "a table still there is selected as before";
    EXPECT_EQ(control.selectedNode().key(), QStringLiteral("KT2"));
}

TEST_F(HostNodes, RefreshReadsTheTablesAgainAndOldHandlesGoEmpty)
{
    // This handle is taken before the reload. T2 itself stays in the schema, so the handle empties
    // because the node was rebuilt and not because the table went.
    const TreeNode t2 = control.node(QStringLiteral("KT2"));
    ASSERT_TRUE(t2.isValid());
    FakeTable t3;
    t3.name = QStringLiteral("T3");
    schema().tables.push_back(t3);
    control.refresh();
    EXPECT_EQ(texts(control.topLevelNodes()), QStringLiteral("Properties T1 T2 T3 Q1"));
    // A null handle never named a node; a handle whose node has gone is not null but no longer
    // valid. A host that keeps handles has to ask isValid().
    EXPECT_FALSE(t2.isNull());
    EXPECT_FALSE(t2.isValid()) << "the node it named went with the reload";
    EXPECT_TRUE(t2.key().isEmpty());
    EXPECT_TRUE(t2.parent().isNull());
    EXPECT_TRUE(t2.children().isEmpty());
    // Handles compare by node and not by key: the new KT2 node is a different one, although its
    // key is the same.
    EXPECT_NE(t2, control.node(QStringLiteral("KT2")));
}

TEST(HostNodeHandle, OutlivesTheControl)
{
    FakeDatabase fake(smallSchema());
    // Held by pointer so that the control can be destroyed in mid-test while the handle lives on.
    auto control = std::make_unique<Orvale>();
    control->setDatabaseName(fake.schema->fileName);
    const TreeNode t1 = control->findNode(QStringLiteral("KT1>Fields"));
    ASSERT_TRUE(t1.isValid());
    control.reset();
    EXPECT_FALSE(t1.isValid());
    EXPECT_TRUE(t1.text().isEmpty());
    EXPECT_TRUE(t1.children().isEmpty());
    EXPECT_FALSE(t1.isLoaded());
    EXPECT_EQ(TreeNode(), TreeNode());
}

} // namespace
