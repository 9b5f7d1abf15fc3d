// A table's relationships in the tree (ShowRelations): the folder and its
// nodes, what selecting them hands the host, and going to the other table.

#include "commandtest.h"
#include "controltest.h"
#include "daotesting.h"

#include <QKeyEvent>

using namespace orv;
using namespace orv::test;

namespace {

// Adds T3 and three relations to smallSchema(): one between two tables, one from a table to
// itself, and one whose other table does not exist. Between them they cover both directions of a
// relation and the case where there is nowhere to go.
std::shared_ptr<FakeSchema> relatedSchema()
{
    auto s = smallSchema();
    FakeTable t3;
    t3.name = QStringLiteral("T3");
    s->tables.push_back(t3);
    RelationEntry holds;
    holds.name = QStringLiteral("T2_B_fkey");
    // The table is the end referred to and foreignTable the end that holds the key. The column
    // pair has the same order, so this entry says that T2's B refers to T1's A.
    holds.table = QStringLiteral("T1");
    holds.foreignTable = QStringLiteral("T2");
    holds.columns = {{QStringLiteral("A"), QStringLiteral("B")}};
    holds.onDelete = QStringLiteral("CASCADE");
    // Copies keep whatever is not set again, here the column pair A and B and the CASCADE on
    // delete.
    RelationEntry self = holds;
    self.name = QStringLiteral("T1_parent_fkey");
    self.table = self.foreignTable = QStringLiteral("T1");
    RelationEntry gone = holds;
    gone.name = QStringLiteral("T3_x_fkey");
    // No table of this name is added to the schema, so following the relation from T3 leads to
    // nothing in the tree.
    gone.table = QStringLiteral("Ghost");
    gone.foreignTable = QStringLiteral("T3");
    gone.enforced = false;
    s->relations = {holds, self, gone};
    return s;
}

class RelationsTest : public CommandTest {
protected:
    // Switched on before a test calls load(), so the folders are there when the tree is first
    // filled.
    RelationsTest() : CommandTest(relatedSchema()) { control.setShowRelations(true); }
};

TEST_F(RelationsTest, EachTableHasARelationsFolderAfterItsIndexes)
{
    load();
    EXPECT_EQ(treeLines(control, QStringLiteral("KT2")).toStdString(),
              "T2\tKT2\tTable\tTable\n"
              "  Fields\tKT2>Fields\tFields\tField\n"
              "  Indexes\tKT2>Indexes\tIndexes\tIndex\n"
              "  Relations\tKT2>Relations\tRelations\tRelation\n"
              "  Properties\tKT2>Properties\tProperties\tProperty");
    // The folder's contents wait until it is expanded, so a test must expand it before it names a
    // relation's node.
    EXPECT_TRUE(notLoaded(node(QStringLiteral("KT2>Relations"))));
}

TEST_F(RelationsTest, WithoutShowRelationsATableHasItsThreeFolders)
{
    // Undoes the fixture's setting, again before loading.
    control.setShowRelations(false);
    load();
    EXPECT_FALSE(tree().node(QStringLiteral("KT2>Relations")).ok());
    EXPECT_EQ(node(QStringLiteral("KT2")).children().value(), 3);
}

TEST_F(RelationsTest, TheFolderListsTheKeysTheTableHoldsThenThoseReferringToItAndRaisesNothing)
{
    load();
    // Created after load(), so it records only what the expansion raises, which must be nothing.
    EventSpy spy(control);
    expand(QStringLiteral("KT1>Relations"));
    // T1 holds the key of T1_parent_fkey, so that comes first; T2_B_fkey only refers to T1 and
    // follows. The relation to itself has T1 at both ends and is still listed once.
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1>Relations>")).toStdString(),
              "    T1_parent_fkey\tKT1>Relations>T1_parent_fkey\tRelation\tRelation\n"
              "    T2_B_fkey\tKT1>Relations>T2_B_fkey\tRelation\tRelation");
    EXPECT_EQ(spy.take(), QString());
    // Where each leads is drawn after its name, never in its text.
    EXPECT_EQ(node(QStringLiteral("KT1>Relations>T2_B_fkey")).index().data(TreeView::SuffixRole).toString(),
              QStringLiteral("\u2190 T2 (B)"));
    // The same relation seen from the table that holds the key: the arrow turns round, and the
    // suffix names T1 and its column A instead of T2 and B.
    expand(QStringLiteral("KT2>Relations"));
    EXPECT_EQ(node(QStringLiteral("KT2>Relations>T2_B_fkey")).index().data(TreeView::SuffixRole).toString(),
              QStringLiteral("\u2192 T1 (A)"));

    // A property's key is the folder's key, then the relation's whole key, then the property's
    // name: "KT2>Relations", "KT2>Relations>T2_B_fkey" and ">Name" joined without a separator
    // between the first two. OnUpdate was left unset in the schema and is listed as NO ACTION.
    expand(QStringLiteral("KT2>Relations>T2_B_fkey"));
    EXPECT_EQ(treeLines(control, QStringLiteral("KT2>RelationsKT2>Relations>T2_B_fkey")).toStdString(),
              "      Name=T2_B_fkey\tKT2>RelationsKT2>Relations>T2_B_fkey>Name\tProperty\tProperty\n"
              "      Table=T1\tKT2>RelationsKT2>Relations>T2_B_fkey>Table\tProperty\tProperty\n"
              "      ForeignTable=T2\tKT2>RelationsKT2>Relations>T2_B_fkey>ForeignTable\tProperty\tProperty\n"
              "      Fields=A\tKT2>RelationsKT2>Relations>T2_B_fkey>Fields\tProperty\tProperty\n"
              "      ForeignFields=B\tKT2>RelationsKT2>Relations>T2_B_fkey>ForeignFields\tProperty\tProperty\n"
              "      OnUpdate=NO ACTION\tKT2>RelationsKT2>Relations>T2_B_fkey>OnUpdate\tProperty\tProperty\n"
              "      OnDelete=CASCADE\tKT2>RelationsKT2>Relations>T2_B_fkey>OnDelete\tProperty\tProperty\n"
              "      Enforced=True\tKT2>RelationsKT2>Relations>T2_B_fkey>Enforced\tProperty\tProperty\n"
              "      Attributes=4096\tKT2>RelationsKT2>Relations>T2_B_fkey>Attributes\tProperty\tProperty");
}

TEST_F(RelationsTest, SelectingTheFolderARelationOrItsPropertyHandsTheHostTheObject)
{
    load();
    expand(QStringLiteral("KT2>Relations"));
    expand(QStringLiteral("KT2>Relations>T2_B_fkey"));
    EventSpy spy(control);
    click(QStringLiteral("KT2>Relations"));
    click(QStringLiteral("KT2>Relations>T2_B_fkey"));
    click(QStringLiteral("KT2>RelationsKT2>Relations>T2_B_fkey>OnDelete"));
    EXPECT_EQ(spy.take().toStdString(),
              "Relations|5|Relations:Relations\n"
              "T2_B_fkey|6|Relation:T2_B_fkey\n"
              "OnDelete|4|Property:OnDelete");
    // Index 1 is the second click, the relation itself; the folder is at 0 and the property at 2.
    auto relation = std::dynamic_pointer_cast<Relation>(spy.objects[1]);
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->table(), QStringLiteral("T1"));
    EXPECT_EQ(relation->foreignTable(), QStringLiteral("T2"));
}

TEST_F(RelationsTest, GoToTableSelectsTheTableAtTheOtherEnd)
{
    load();
    expand(QStringLiteral("KT1>Relations"));
    expand(QStringLiteral("KT2>Relations"));
    EXPECT_EQ(rightClick(QStringLiteral("KT1>Relations>T2_B_fkey")).toStdString(),
              "Menu:mnuDBPUGoTo\tmnuDBPUBar0\tmnuDBPURefresh");
    // Opened after the relation's popup, so it also shows that the Go To item is hidden again and
    // does not linger.
    EXPECT_EQ(rightClick(QStringLiteral("KT1")).toStdString(), "Menu:mnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURefresh")
        << "only on a relation";

    // The expected event starts with the name of the table reached. The second case leaves T1
    // selected, and the third must still report T1 to the host although it is the same table.
    const struct {
        const char *relation;
        const char *expected;
    } cases[] = {
        {"KT1>Relations>T2_B_fkey", "T2|0|TableDef:T2"},      // a table referring to this one
        {"KT2>Relations>T2_B_fkey", "T1|0|TableDef:T1"},      // the table this one refers to
        {"KT1>Relations>T1_parent_fkey", "T1|0|TableDef:T1"}, // its own table
    };
    EventSpy spy(control);
    for (const auto &c : cases) {
        command(QString::fromLatin1(c.relation), "mnuDBPUGoTo");
        EXPECT_EQ(spy.take().toStdString(), c.expected) << c.relation;
        // Compares the label with the event's first two characters, "T2" from "T2|0|TableDef:T2".
        // This works only while the table names in the cases are two characters long.
        EXPECT_EQ(tree().selectedNode().text().value().toStdString(), std::string(c.expected).substr(0, 2));
    }
}

TEST_F(RelationsTest, EnterOnARelationGoesThereAndATableNotInTheTreeIsSaidSo)
{
    load();
    // Needed by the second half of the test, where T3's relation is followed.
    expand(QStringLiteral("KT3>Relations"));
    expand(QStringLiteral("KT2>Relations"));
    tree().userClick(node(QStringLiteral("KT2>Relations>T2_B_fkey")));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the tree, so the test does not depend on the control being shown or having
    // the focus.
    QApplication::sendEvent(&tree(), &enter);
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1")));

    command(QStringLiteral("KT3>Relations>T3_x_fkey"), "mnuDBPUGoTo");
    EXPECT_EQ(log().toStdString(), "Message(48):The table 'Ghost' is not in the tree.=OK");
    // Enter left KT1 selected above, and the failed command must not move the selection to KT3 or
    // to the relation.
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1"))) << "the selection stays";
}

// A rename keeps a node's key (its label tells the name): what goes from a
// name to a node finds the renamed table by its label.
TEST_F(RelationsTest, ARenamedTableIsFoundByItsNewName)
{
    load();
    setFlags(true, false, false);
    expand(QStringLiteral("KT1>Relations"));
    expand(QStringLiteral("KT2>Relations"));
    command(QStringLiteral("KT1"), "mnuDBPURename");
    // The Rename command only starts the label's editing; the new name takes effect when the edit
    // is committed. An ASSERT is used because everything after this relies on the table being
    // called T9.
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("T9")));
    ASSERT_EQ(log(), QString());
    // The folders read before say where each leads by the new name.
    EXPECT_TRUE(node(QStringLiteral("KT2>Relations")).expanded().value());
    // The folder is not expanded again here: the suffix has to change from T1 to T9 in the nodes
    // already read.
    EXPECT_EQ(node(QStringLiteral("KT2>Relations>T2_B_fkey")).index().data(TreeView::SuffixRole).toString(),
              QStringLiteral("\u2192 T9 (A)"));

    command(QStringLiteral("KT2>Relations>T2_B_fkey"), "mnuDBPUGoTo");
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1")));

    // Fetched from the database under its new name, so the lookup starts from an object called T9
    // and must still arrive at the key KT1.
    const auto table = tableOf(*control.currentDatabase(), QStringLiteral("T9"));
    ASSERT_TRUE(table);
    EXPECT_EQ(control.nodeFromObject(*table).key().toStdString(), "KT1");
    auto fields = table->fields();
    ASSERT_TRUE(fields);
    // Taking the first item of an empty list is not allowed, so the test stops here if there are
    // no fields.
    ASSERT_FALSE((*fields)->items().isEmpty());
    const auto field = (*fields)->items().first();
    // The expected key is built with T1, the name the table had when its nodes were made, not with
    // T9.
    EXPECT_EQ(control.nodeFromObject(*field).key(), TreeKey::field(QStringLiteral("T1"), field->name()));
    auto required = field->properties().value()->item(QStringLiteral("Required"));
    ASSERT_TRUE(required);
    // The first star opens the returned result, the second the pointer in it, since nodeFromObject
    // takes the object itself.
    EXPECT_EQ(control.nodeFromObject(**required).key(),
              TreeKey::fieldProperty(QStringLiteral("T1"), field->name(), QStringLiteral("Required")));

    // A renamed field likewise.
    const QString fieldKey = TreeKey::field(QStringLiteral("T1"), field->name());
    // The key was built before this rename, while the field was still called A, and it must go on
    // naming the node afterwards.
    command(fieldKey, "mnuDBPURename");
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("A2")));
    ASSERT_EQ(log(), QString());
    auto renamed = table->fields().value()->item(QStringLiteral("A2"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(control.nodeFromObject(**renamed).key(), fieldKey);
    auto itsRequired = (*renamed)->properties().value()->item(QStringLiteral("Required"));
    ASSERT_TRUE(itsRequired);
    // Both renames are in play: the property belongs to T9's field A2, yet its key is still made
    // of T1 and A.
    EXPECT_EQ(control.nodeFromObject(**itsRequired).key(),
              TreeKey::fieldProperty(QStringLiteral("T1"), QStringLiteral("A"), QStringLiteral("Required")));
}

} // namespace
