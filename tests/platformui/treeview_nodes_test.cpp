// The Nodes collection: keys, placement, tags and texts, removal, and Node
// references that outlive their nodes.
#include "treetesting.h"
#include "treeview.h"

#include <QAbstractItemModelTester>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using orv::test::treeText;

namespace {

// A table with its three folders and placeholders, as loading builds them.
void addTable(TreeView &view, const QString &name)
{
    // Each call makes five nodes: the table, two folders and one placeholder in each folder. The
    // node counts in the tests below rest on this, such as 5 for one table and 10 for two. A
    // failed ASSERT here leaves only this helper, so the calling test goes on and shows the damage
    // in its own checks.
    const QString k = QStringLiteral("K") + name;
    Node t = view.add({}, TreeView::Last, k, name, QStringLiteral("Table")).value();
    ASSERT_TRUE(t.setTag(Variant("Table")));
    for (const auto &[folder, image] : {std::pair{QStringLiteral("Fields"), QStringLiteral("Field")},
                                        std::pair{QStringLiteral("Indexes"), QStringLiteral("Index")}}) {
        // The folder's key is the table's key, then ">" and the folder's name, so "Orders" gives
        // "KOrders" and "KOrders>Fields". Tests look folders up by that form.
        Node f = view.add(k, TreeView::Child, k + QStringLiteral(">") + folder, folder, image).value();
        ASSERT_TRUE(f.setTag(Variant(folder)));
        // The placeholder gets an empty key, so the same call can run for every folder without
        // clashing in the collection. It gives the folder a child before its real content is
        // loaded.
        ASSERT_TRUE(view.add(k + QStringLiteral(">") + folder, TreeView::Child, {}, QStringLiteral("Dummy_Node")));
    }
}

TEST(TreeNodes, BuildsTheTreeInInsertionOrderWithKeysTagsAndTexts)
{
    TreeView view;
    addTable(view, QStringLiteral("Orders"));
    addTable(view, QStringLiteral("Customers"));
    Node q = view.add({}, TreeView::Last, QStringLiteral("KAlpha"), QStringLiteral("Alpha"), QStringLiteral("Query")).value();
    ASSERT_TRUE(q.setTag(Variant("Query")));

    // In this dump each level is indented by two spaces and a node reads key:text[tag]. A "-"
    // stands where a node has no key, and the brackets are left out when there is no tag.
    EXPECT_EQ(treeText(view), QStringLiteral("KOrders:Orders[Table]\n"
                                             "  KOrders>Fields:Fields[Fields]\n"
                                             "    -:Dummy_Node\n"
                                             "  KOrders>Indexes:Indexes[Indexes]\n"
                                             "    -:Dummy_Node\n"
                                             "KCustomers:Customers[Table]\n"
                                             "  KCustomers>Fields:Fields[Fields]\n"
                                             "    -:Dummy_Node\n"
                                             "  KCustomers>Indexes:Indexes[Indexes]\n"
                                             "    -:Dummy_Node\n"
                                             "KAlpha:Alpha[Query]"));
    // Two tables of five nodes each and the one query make 11.
    EXPECT_EQ(view.nodeCount(), 11);
    EXPECT_TRUE(view.isHeaderHidden());
    EXPECT_EQ(view.model()->columnCount(), 1);

    const Node fields = view.node(QStringLiteral("KOrders>Fields")).value();
    EXPECT_EQ(fields.parent()->key().value(), QStringLiteral("KOrders"));
    EXPECT_EQ(fields.children().value(), 1);
    EXPECT_EQ(fields.child()->text().value(), QStringLiteral("Dummy_Node"));
    EXPECT_EQ(fields.image().value(), QStringLiteral("Field"));
    // Walking past the top or the last sibling, or into a node without children, succeeds and
    // gives a none node. It is not an error, so callers test isNone() and not the result.
    EXPECT_TRUE(fields.parent()->parent()->isNone());
    EXPECT_TRUE(q.child()->isNone());
    EXPECT_EQ(fields.next()->key().value(), QStringLiteral("KOrders>Indexes"));
    EXPECT_TRUE(fields.next()->next()->isNone()) << "the last sibling";
    EXPECT_EQ(view.node(QStringLiteral("KOrders"))->next()->key().value(), QStringLiteral("KCustomers"));
    // The image name given to add() also reaches the model as an icon under the decoration role,
    // which is where the delegate takes it from.
    EXPECT_FALSE(fields.index().data(Qt::DecorationRole).value<QIcon>().isNull());
}

// A label is drawn in its own direction whatever the tree's: in a
// right-to-left tree "DefaultValue=" keeps its sign at the end, and a name in
// Arabic keeps its order in a left-to-right one. The marks that do it take no
// room and no other font, so rows keep their height; the node keeps its text.
TEST(TreeNodes, LabelsAreDrawnInTheirOwnDirectionAtTheirOwnHeight)
{
    TreeView view;
    // The tree runs right to left here, so the Latin label is the one whose direction differs from
    // the tree's. Without marks its trailing "=" is neutral and would take the direction of the
    // surroundings.
    view.setLayoutDirection(Qt::RightToLeft);
    Node latin = view.add({}, TreeView::Last, QStringLiteral("Ka"), QStringLiteral("DefaultValue="), {}).value();
    Node arabic = view.add({}, TreeView::Last, QStringLiteral("Kb"), QStringLiteral("الاسم=1"), {}).value();
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view.itemDelegate());
    ASSERT_TRUE(delegate);
    const QString drawn = delegate->displayText(latin.index().data(), QLocale());
    // U+200E, the left-to-right mark, stands on both sides of the label. The one at the end keeps
    // the "=" between two left-to-right characters, and so in its place.
    EXPECT_EQ(drawn, QString(QChar(0x200E)) + QStringLiteral("DefaultValue=") + QChar(0x200E));
    // U+200F is the right-to-left mark, chosen because this label is Arabic, although "=1" follows
    // the letters.
    EXPECT_EQ(delegate->displayText(arabic.index().data(), QLocale()).front(), QChar(0x200F));
    // The marks are added by displayText() alone. The stored text stays free of them, so comparing
    // or saving a node's text is not affected.
    EXPECT_EQ(latin.text().value(), QStringLiteral("DefaultValue="));
    QTextLayout marked(drawn, view.font()), plain(QStringLiteral("DefaultValue="), view.font());
    for (QTextLayout *l : {&marked, &plain}) {
        // QTextLayout has no height until a line has been created between beginLayout() and
        // endLayout(). Both strings get one line in the same font, so a difference in height could
        // only come from the marks, for instance through a fallback font.
        l->beginLayout();
        l->createLine();
        l->endLayout();
    }
    EXPECT_EQ(marked.boundingRect().height(), plain.boundingRect().height());
}

TEST(TreeNodes, KeepsTagsOfEveryVariantTypeAndTextsAsSet)
{
    TreeView view;
    Node n = view.add({}, TreeView::Last, QStringLiteral("k"), QStringLiteral("a=b")).value();
    // A new node has an empty tag, not a failed result.
    EXPECT_TRUE(n.tag()->isEmpty());
    // The last value sets the tag back to empty after a null, which checks that the two are kept
    // apart and that a tag can be cleared.
    for (const Variant &v : {Variant("Property"), Variant(true), Variant(42), Variant::null(), Variant()}) {
        ASSERT_TRUE(n.setTag(v));
        EXPECT_EQ(n.tag().value(), v);
        // The type is compared as well as the value, so that an equality which converts between
        // types could not hide a changed type.
        EXPECT_EQ(n.tag()->type(), v.type());
    }
    ASSERT_TRUE(n.setText(QStringLiteral("Required=True")));
    EXPECT_EQ(n.text().value(), QStringLiteral("Required=True"));
    EXPECT_EQ(n.key().value(), QStringLiteral("k")) << "the key never changes with the text";
    // Texts and tags are exact: no trimming, case kept.
    ASSERT_TRUE(n.setText(QStringLiteral("  Mixed Case  ")));
    EXPECT_EQ(n.text().value(), QStringLiteral("  Mixed Case  "));
}

TEST(TreeNodes, DuplicateKeyIsRefusedAndAddsNothing)
{
    TreeView view;
    addTable(view, QStringLiteral("Orders"));
    // The whole tree is kept as text before the refused adds. Comparing it afterwards finds a
    // stray node, a moved one or a changed tag at once.
    const QString before = treeText(view);

    // A query of the same name as a table, as loading may meet it.
    const Result<Node> dup = view.add({}, TreeView::Last, QStringLiteral("KOrders"), QStringLiteral("Orders"),
                                      QStringLiteral("Query"));
    ASSERT_FALSE(dup.ok());
    EXPECT_EQ(dup.error().number, ErrorNumber::DuplicateKey);
    EXPECT_EQ(dup.error().description, QStringLiteral("Key is not unique in collection"));
    // The same rule holds for a child: its key must be unique in the whole collection, whatever
    // the relative and the relationship.
    const Result<Node> dupChild = view.add(QStringLiteral("KOrders"), TreeView::Child, QStringLiteral("KOrders>Fields"), QStringLiteral("x"));
    EXPECT_EQ(dupChild.error().number, ErrorNumber::DuplicateKey);

    EXPECT_EQ(treeText(view), before);
    EXPECT_EQ(view.nodeCount(), 5);
    // The first holder of the key keeps it, with its tag "Table" still in place. A refused add
    // does not replace anything.
    EXPECT_EQ(view.node(QStringLiteral("KOrders"))->tag()->toText(), QStringLiteral("Table"));
}

TEST(TreeNodes, KeysAreExactAndCaseSensitive)
{
    TreeView view;
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("Korders"), QStringLiteral("orders")));
    EXPECT_TRUE(view.add({}, TreeView::Last, QStringLiteral("KOrders"), QStringLiteral("Orders")));
    // The trailing blank makes this a third key, as keys are not trimmed.
    EXPECT_TRUE(view.add({}, TreeView::Last, QStringLiteral("KOrders "), QStringLiteral("Orders ")));
    EXPECT_EQ(view.node(QStringLiteral("KOrders"))->text().value(), QStringLiteral("Orders"));
    // "korders" differs only in case from two keys that exist, and is still unknown.
    EXPECT_EQ(view.node(QStringLiteral("korders")).error().number, ErrorNumber::InvalidKey);
}

TEST(TreeNodes, NodesWithoutKeyAreManyAndNotFoundByKey)
{
    TreeView view;
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("KT"), QStringLiteral("T")));
    // Three siblings with an empty key are accepted, since the rule of unique keys applies only to
    // nodes that have one.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(view.add(QStringLiteral("KT"), TreeView::Child, {}, QStringLiteral("Dummy_Node")));
    EXPECT_EQ(view.nodeCount(), 4);
    // An empty key does not find the first keyless node. Such nodes are reached only through a
    // parent, a sibling, an index or a Node already held.
    EXPECT_EQ(view.node(QString()).error().number, ErrorNumber::InvalidKey);
}

// One row of the table of refused adds. The relationship is a plain int so that a row can hold a
// number that is none of the TreeView constants.
struct AddFailure {
    const char *name;
    QString relative;
    int relationship;
    QString image;
    int error;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const AddFailure &c, std::ostream *os) { *os << c.name; }

class TreeAddFailures : public testing::TestWithParam<AddFailure> {};

TEST_P(TreeAddFailures, FailWithTheirErrorAndAddNothing)
{
    TreeView view;
    addTable(view, QStringLiteral("T"));
    const QString before = treeText(view);
    const AddFailure &c = GetParam();
    // The key "Knew" is free in every row, so the refusal can come only from the relative, the
    // relationship or the image.
    const Result<Node> r = view.add(c.relative, c.relationship, QStringLiteral("Knew"), QStringLiteral("new"), c.image);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, c.error);
    EXPECT_EQ(treeText(view), before);
    EXPECT_FALSE(view.node(QStringLiteral("Knew")).ok()) << "the refused key stays free";
}

// Each row breaks one argument and leaves the rest valid. The bad relationship 9 comes with a
// relative that exists, as a top-level add does not go by the relationship. The names become part
// of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeAddFailures,
    testing::Values(AddFailure{"UnknownRelative", QStringLiteral("KNoSuch"), TreeView::Child, {}, ErrorNumber::InvalidKey},
                    AddFailure{"RelativeDiffersInCase", QStringLiteral("kt"), TreeView::Child, {}, ErrorNumber::InvalidKey},
                    AddFailure{"UnknownImage", {}, TreeView::Last, QStringLiteral("Tables"), ErrorNumber::InvalidKey},
                    AddFailure{"BadRelationship", QStringLiteral("KT"), 9, {}, ErrorNumber::InvalidProcedureCall}),
    [](const auto &info) { return std::string(info.param.name); });

struct Placement {
    const char *name;
    int relationship;
    QString expected; // the children of P after adding "n" relative to "b"
};
void PrintTo(const Placement &c, std::ostream *os) { *os << c.name; }

class TreePlacement : public testing::TestWithParam<Placement> {};

TEST_P(TreePlacement, PutsTheNodeWhereTheRelationshipSays)
{
    TreeView view;
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("P"), QStringLiteral("P")));
    // The new node is placed relative to "b", the middle one of three. With "a" as the relative,
    // First and Previous would give the same order, and with "c" Last and Next would.
    for (const char *k : {"a", "b", "c"})
        ASSERT_TRUE(view.add(QStringLiteral("P"), TreeView::Child, QString::fromLatin1(k), QString::fromLatin1(k)));
    ASSERT_TRUE(view.add(QStringLiteral("b"), GetParam().relationship, QStringLiteral("n"), QStringLiteral("n")));
    QStringList keys;
    for (const Node &c : view.childNodes(view.node(QStringLiteral("P")).value()))
        keys.append(c.key().value());
    // childNodes() is read for P only, so a node that went below "b" would be missing from the
    // list. It is appended as "b/n", which tells the Child case from a node that was lost.
    if (const Node b = view.node(QStringLiteral("b")).value(); b.children().value() > 0)
        keys.append(QStringLiteral("b/") + b.child()->key().value());
    EXPECT_EQ(keys.join(QLatin1Char(' ')), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreePlacement,
                         testing::Values(Placement{"First", TreeView::First, QStringLiteral("n a b c")},
                                         Placement{"Last", TreeView::Last, QStringLiteral("a b c n")},
                                         Placement{"Next", TreeView::Next, QStringLiteral("a b n c")},
                                         Placement{"Previous", TreeView::Previous, QStringLiteral("a n b c")},
                                         Placement{"Child", TreeView::Child, QStringLiteral("a b c b/n")}),
                         [](const auto &info) { return std::string(info.param.name); });

// addChild() takes the parent as a Node where add() takes its key, so it can also fill a parent
// that has no key. It needs no relationship, as the new node goes last.
TEST(TreeNodes, AddChildPutsTheNodeLastUnderTheOneHeld)
{
    TreeView view, other;
    addTable(view, QStringLiteral("T"));
    const Node fields = view.node(QStringLiteral("KT>Fields")).value();
    const Node a = view.addChild(fields, QStringLiteral("KT>Fields>a"), QStringLiteral("a"), QStringLiteral("Field")).value();
    EXPECT_EQ(a.parent().value(), fields);
    EXPECT_EQ(view.childNodes(fields).last(), a);
    EXPECT_EQ(a.image().value(), QStringLiteral("Field"));
    // "KT" is the key of the table above this folder, so the clash is found outside the parent's
    // own children too.
    EXPECT_EQ(view.addChild(fields, QStringLiteral("KT"), QStringLiteral("x")).error().number, ErrorNumber::DuplicateKey);
    EXPECT_EQ(view.addChild(fields, {}, QStringLiteral("x"), QStringLiteral("Tables")).error().number, ErrorNumber::InvalidKey);
    // The three ways a parent can be unusable give three errors: a none node gives ObjectRequired,
    // a removed one NodeRemoved, and a live node of another tree InvalidKey.
    EXPECT_EQ(view.addChild(Node(), {}, QStringLiteral("x")).error().number, ErrorNumber::ObjectRequired);
    const Node gone = fields.child().value();
    ASSERT_TRUE(view.remove(gone));
    EXPECT_EQ(view.addChild(gone, {}, QStringLiteral("x")).error().number, ErrorNumber::NodeRemoved);
    EXPECT_EQ(other.addChild(fields, {}, QStringLiteral("x")).error().number, ErrorNumber::InvalidKey);
    // Five nodes from addTable, plus "a", less the removed placeholder make 5, so none of the
    // refused calls left a node behind.
    EXPECT_EQ(view.nodeCount(), 5) << "the table, its two folders, the placeholder left and a";
}

TEST(TreeNodes, TopLevelAddIgnoresTheRelationship)
{
    TreeView view;
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("a"), QStringLiteral("a")));
    // With an empty relative there is nothing to be first of, so "b" goes after "a", and "c" after
    // that in spite of Child.
    ASSERT_TRUE(view.add({}, TreeView::First, QStringLiteral("b"), QStringLiteral("b")));
    ASSERT_TRUE(view.add({}, TreeView::Child, QStringLiteral("c"), QStringLiteral("c")));
    EXPECT_EQ(treeText(view), QStringLiteral("a:a\nb:b\nc:c"));
}

TEST(TreeNodes, RemoveTakesTheSubtreeAndFreesItsKeys)
{
    TreeView view;
    addTable(view, QStringLiteral("Orders"));
    addTable(view, QStringLiteral("Customers"));
    // Both references are taken before the removal, as the nodes could not be looked up
    // afterwards. The placeholder has no key at all, so only a held Node can show that it died.
    const Node fields = view.node(QStringLiteral("KOrders>Fields")).value();
    const Node placeholder = fields.child().value();

    // Only the table is named. The four nodes below it must go with it, and their keys must leave
    // the lookup, or adding the table again would fail with a duplicate key.
    ASSERT_TRUE(view.remove(view.node(QStringLiteral("KOrders")).value()));

    EXPECT_EQ(treeText(view), QStringLiteral("KCustomers:Customers[Table]\n"
                                             "  KCustomers>Fields:Fields[Fields]\n"
                                             "    -:Dummy_Node\n"
                                             "  KCustomers>Indexes:Indexes[Indexes]\n"
                                             "    -:Dummy_Node"));
    EXPECT_EQ(view.nodeCount(), 5);
    EXPECT_FALSE(fields.isAlive());
    EXPECT_FALSE(placeholder.isAlive()) << "nodes without key below the removed one die too";
    EXPECT_EQ(view.node(QStringLiteral("KOrders>Indexes")).error().number, ErrorNumber::InvalidKey);
    // The keys are free again: a reload may add the same table.
    addTable(view, QStringLiteral("Orders"));
    EXPECT_EQ(view.nodeCount(), 10);
}

TEST(TreeNodes, RemovingTheOnlyChildLeavesTheParentWithNone)
{
    TreeView view;
    addTable(view, QStringLiteral("T"));
    const Node fields = view.node(QStringLiteral("KT>Fields")).value();
    ASSERT_TRUE(view.remove(fields.child().value()));
    EXPECT_EQ(fields.children().value(), 0);
    // After the last child goes, child() gives a none node again and not a reference to the
    // removed one, while the parent stays usable.
    EXPECT_TRUE(fields.child()->isNone());
}

// Every operation of a Node, so that a stale one is checked on all of them.
void expectAllFail(const Node &n, int number)
{
    // These are EXPECT and not ASSERT, so one run lists every operation that breaks the rule. The
    // expected number is a parameter because the same list serves removed nodes and none nodes.
    EXPECT_EQ(n.key().error().number, number);
    EXPECT_EQ(n.text().error().number, number);
    EXPECT_EQ(n.setText(QStringLiteral("x")).error().number, number);
    EXPECT_EQ(n.tag().error().number, number);
    EXPECT_EQ(n.setTag(Variant("x")).error().number, number);
    EXPECT_EQ(n.image().error().number, number);
    EXPECT_EQ(n.parent().error().number, number);
    EXPECT_EQ(n.child().error().number, number);
    EXPECT_EQ(n.next().error().number, number);
    EXPECT_EQ(n.children().error().number, number);
    EXPECT_EQ(n.expanded().error().number, number);
    EXPECT_EQ(n.setExpanded(true).error().number, number);
    // These three return plain values and have no room for an error, so a dead node answers with
    // an invalid index, a null view and false.
    EXPECT_FALSE(n.index().isValid());
    EXPECT_EQ(n.view(), nullptr);
    EXPECT_FALSE(n.isAlive());
}

struct StaleCase {
    const char *name;
    // The view is passed as a reference to its owning pointer, so that a case can destroy the tree
    // itself and not just empty it.
    std::function<void(std::unique_ptr<TreeView> &, const Node &)> loseNode;
};
void PrintTo(const StaleCase &c, std::ostream *os) { *os << c.name; }

class TreeStaleNodes : public testing::TestWithParam<StaleCase> {};

TEST_P(TreeStaleNodes, FailWith35605OnEveryUse)
{
    // The view lives on the heap for the case that resets it. The Node references are declared
    // after it and outlive it there.
    auto view = std::make_unique<TreeView>();
    addTable(*view, QStringLiteral("T"));
    const Node table = view->node(QStringLiteral("KT")).value();
    const Node folder = view->node(QStringLiteral("KT>Indexes")).value();
    const Node placeholder = folder.child().value();

    GetParam().loseNode(view, table);

    // Only the table is handed to loseNode. The folder and its keyless placeholder must become
    // stale along with it, each with the same error.
    for (const Node &n : {table, folder, placeholder})
        expectAllFail(n, ErrorNumber::NodeRemoved);
    // The pointer is null after the case that destroys the view, so the calls on the tree itself
    // are made only in the others.
    if (view) {
        EXPECT_EQ(view->remove(folder).error().number, ErrorNumber::NodeRemoved);
        EXPECT_EQ(view->setSelectedNode(folder).error().number, ErrorNumber::NodeRemoved);
        // childNodes() and the two user calls after it report no error. For a stale node the list
        // is empty, and the calls must simply return without touching the dead node.
        EXPECT_TRUE(view->childNodes(folder).isEmpty());
        view->userExpand(folder);
        view->userClick(folder);
    }
}

// Nodes can be lost through the collection, with the view, or through the model's own row
// functions. The last two cases matter because a removal that starts in the model must also end
// the nodes and free their keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeStaleNodes,
    testing::Values(
        StaleCase{"Removed", [](auto &view, const Node &n) { ASSERT_TRUE(view->remove(n)); }},
        StaleCase{"Cleared", [](auto &view, const Node &) { view->clearNodes(); }},
        StaleCase{"ViewDestroyed", [](auto &view, const Node &) { view.reset(); }},
        StaleCase{"RowRemovedThroughTheModel",
                  [](auto &view, const Node &n) { ASSERT_TRUE(view->model()->removeRow(n.index().row())); }},
        StaleCase{"AllRowsRemovedThroughTheModel",
                  [](auto &view, const Node &) { ASSERT_TRUE(view->model()->removeRows(0, view->model()->rowCount())); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TreeNodes, NoneNodeFailsWithObjectRequired)
{
    TreeView view;
    // A default Node never belonged to a tree, so it fails with ObjectRequired. That keeps "never
    // set" apart from "removed", which is NodeRemoved.
    expectAllFail(Node(), ErrorNumber::ObjectRequired);
    EXPECT_EQ(view.remove(Node()).error().number, ErrorNumber::ObjectRequired);
}

TEST(TreeNodes, NodeOfAnotherTreeIsRefused)
{
    TreeView a, b;
    const Node n = a.add({}, TreeView::Last, QStringLiteral("k"), QStringLiteral("k")).value();
    // The node is alive and its key is valid in its own tree, but it is unknown to this one. The
    // check after the calls makes sure the refusal did not remove it from its owner.
    EXPECT_EQ(b.remove(n).error().number, ErrorNumber::InvalidKey);
    EXPECT_EQ(b.setSelectedNode(n).error().number, ErrorNumber::InvalidKey);
    EXPECT_TRUE(n.isAlive());
}

TEST(TreeNodes, NodeReferencesCompareByNodeNotByKey)
{
    TreeView view;
    const Node first = view.add({}, TreeView::Last, QStringLiteral("k"), QStringLiteral("k")).value();
    EXPECT_EQ(view.node(QStringLiteral("k")).value(), first);
    view.clearNodes();
    // The key "k" is free after the clear and is given to a new node. A reference that looked its
    // node up by key would now silently point at the new one.
    const Node second = view.add({}, TreeView::Last, QStringLiteral("k"), QStringLiteral("k")).value();
    EXPECT_FALSE(first == second) << "a node of the same key after a reload is another node";
    EXPECT_FALSE(first.isAlive());
    // Going from node to index and back gives an equal Node, so handlers that get an index may
    // compare the result with a Node they hold.
    EXPECT_EQ(view.nodeOf(second.index()), second);
}


// ---- rows of the model ----

// The rows the model reports inserted and about to go, counted.
struct RowSignals {
    // The lambdas hold this object's address, so the counter must stay where it was made. The
    // QObject member already makes the struct impossible to copy.
    explicit RowSignals(QAbstractItemModel *model)
    {
        // Qt gives both ends of a row range inclusively, so rows 0 to 1 count as 1 - 0 + 1 = 2.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context,
                         [this](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, &context,
                         [this](const QModelIndex &, int first, int last) { removed += last - first + 1; });
    }
    // The receiver of both connections. When the counter is destroyed this goes too and cuts them,
    // so a model that lives longer does not call into a dead object.
    QObject context;
    int inserted = 0;
    int removed = 0;
};

// An Expand handler as the control's: the placeholder goes, two children
// come (each with its own placeholder below a table's folder).
void fillOnExpand(TreeView &view)
{
    QObject::connect(&view, &TreeView::expand, &view, [&view](const Node &n) {
        // Only a sole child with the placeholder's text is taken out. A table has two folders
        // below it, so expanding one leaves its children alone.
        if (n.children().value() == 1 && n.child()->text().value() == QLatin1String("Dummy_Node")) {
            ASSERT_TRUE(view.remove(n.child().value()));
        }
        // Returns for a node that still has children, which covers a table and a folder filled
        // earlier, so that a second expand does not add the same keys again. A folder with another
        // tag, such as "Indexes", has just lost its placeholder and stays empty.
        if (n.children().value() > 0 || n.tagText() != QLatin1String("Fields"))
            return;
        for (const char *f : {"a", "b"}) {
            const QString key = n.key().value() + QStringLiteral(">") + QString::fromLatin1(f);
            ASSERT_TRUE(view.add(n.key().value(), TreeView::Child, key, QString::fromLatin1(f)));
            ASSERT_TRUE(view.add(key, TreeView::Child, {}, QStringLiteral("Dummy_Node")));
        }
        // The node is opened only once its children are in place.
        ASSERT_TRUE(n.setExpanded(true));
    });
}

TEST(TreeRows, ChildrenBecomeRowsWhenTheirNodeIsOpened)
{
    TreeView view;
    addTable(view, QStringLiteral("Orders"));
    const QAbstractItemModel &m = *view.model();
    const QModelIndex table = m.index(0, 0);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_TRUE(m.hasChildren(table)) << "the view draws the expand button";
    // hasChildren() and rowCount() differ on purpose here. The first is answered from the nodes,
    // the second counts only what has been made into rows, so code that walks the model does not
    // see unopened parts of the tree.
    EXPECT_EQ(m.rowCount(table), 0) << "the folders are no rows before the table is opened";

    ASSERT_TRUE(view.node(QStringLiteral("KOrders"))->setExpanded(true));
    ASSERT_EQ(m.rowCount(table), 2);
    const QModelIndex fields = m.index(0, 0, table);
    EXPECT_EQ(fields.data().toString(), QStringLiteral("Fields"));
    EXPECT_EQ(view.nodeOf(fields), view.node(QStringLiteral("KOrders>Fields")).value());
    // Opening the table makes rows for one level only. The placeholder below "Fields" is still no
    // row, although the folder shows that it has children.
    EXPECT_EQ(m.rowCount(fields), 0);
    EXPECT_TRUE(m.hasChildren(fields));
}

TEST(TreeRows, APlaceholderTheHandlerReplacesNeverReachesTheViews)
{
    TreeView view;
    addTable(view, QStringLiteral("T"));
    fillOnExpand(view);
    // The counter is attached after the table was added, so the table's own row is not counted and
    // the numbers come from the three expands alone.
    RowSignals rows(view.model());
    view.userExpand(view.node(QStringLiteral("KT")).value());
    view.userExpand(view.node(QStringLiteral("KT>Fields")).value());
    view.userExpand(view.node(QStringLiteral("KT>Indexes")).value());
    // The handler takes the placeholder out before the folder's children become rows. If the rows
    // were made first, each expand of a folder would report one row removed.
    EXPECT_EQ(rows.removed, 0) << "every removal makes Qt walk all persistent indexes";
    // The table gives 2 rows, "Fields" gives 2 for "a" and "b", and "Indexes" gives 0. The new
    // placeholders below "a" and "b" do not count, as those two were not opened.
    EXPECT_EQ(rows.inserted, 4) << "the two folders, then the two fields; nothing under the empty folder";
    EXPECT_EQ(treeText(view), QStringLiteral("KT:T[Table]+\n"
                                             "  KT>Fields:Fields[Fields]+\n"
                                             "    KT>Fields>a:a\n"
                                             "      -:Dummy_Node\n"
                                             "    KT>Fields>b:b\n"
                                             "      -:Dummy_Node\n"
                                             "  KT>Indexes:Indexes[Indexes]+"));
    const QModelIndex indexes = view.node(QStringLiteral("KT>Indexes"))->index();
    EXPECT_FALSE(view.model()->hasChildren(indexes)) << "the emptied folder loses its expand button";
}

TEST(TreeRows, AskingForTheIndexOfADeepNodeMakesItsParentsRowsWithoutOpeningThem)
{
    TreeView view;
    addTable(view, QStringLiteral("T"));
    const Node placeholder = view.node(QStringLiteral("KT>Indexes"))->child().value();
    // An index can exist only if every ancestor is a row, so this call makes the rows on the way
    // down from the table. It therefore changes the model and may emit insert signals.
    const QModelIndex index = placeholder.index();
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(index.data().toString(), QStringLiteral("Dummy_Node"));
    EXPECT_EQ(view.nodeOf(index), placeholder);
    EXPECT_EQ(view.model()->rowCount(view.model()->index(0, 0)), 2);
    EXPECT_FALSE(view.node(QStringLiteral("KT"))->expanded().value()) << "made rows, not opened";
    EXPECT_FALSE(Node().index().isValid());
    EXPECT_TRUE(view.nodeOf(QModelIndex()).isNone());
}

TEST(TreeRows, TopLevelNodesAddedInBulkBecomeRowsTogether)
{
    TreeView view;
    // The tester checks the model's consistency on its signals and, in Fatal mode, ends the
    // program at the first breach. It is declared after the view, so it is destroyed first.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("Kfirst"), QStringLiteral("first")));
    RowSignals rows(view.model());
    {
        // While this object lives, new top-level nodes are put in the collection at once but held
        // back from the model. Its end of scope shows what is still held, so the checks on the
        // final rows stand after the closing brace.
        const TreeView::BulkAdd bulk(view);
        addTable(view, QStringLiteral("A"));
        addTable(view, QStringLiteral("B"));
        EXPECT_EQ(view.model()->rowCount(), 1) << "held back";
        // The first node and two tables of five nodes make 11, and each can already be looked up
        // by key.
        EXPECT_EQ(view.nodeCount(), 11) << "yet every node is there";
        ASSERT_TRUE(view.add(QStringLiteral("Kfirst"), TreeView::First, QStringLiteral("Kzero"), QStringLiteral("zero")))
            << "added before the rows: a row at once";
        EXPECT_EQ(view.model()->rowCount(), 2);
        // Shows the held rows in the middle of a bulk add without ending it: "zero" and "first"
        // were there, and "A" and "B" make 4. Tables added later are held back again.
        view.showAddedRows();
        EXPECT_EQ(view.model()->rowCount(), 4);
        addTable(view, QStringLiteral("C"));
        EXPECT_TRUE(view.node(QStringLiteral("KC"))->index().isValid()) << "asking for an index shows the row";
        addTable(view, QStringLiteral("D"));
        ASSERT_TRUE(view.remove(view.node(QStringLiteral("KD")).value())) << "a held node goes unseen";
        addTable(view, QStringLiteral("E"));
    }
    EXPECT_EQ(view.model()->rowCount(), 6);
    // The insertions add up as 1 for "zero", 2 for "A" and "B", 1 for "C" and 1 for "E". "D" came
    // and went while it was held, so it appears in neither count.
    EXPECT_EQ(rows.inserted, 5) << "zero, the two shown, C, then E at the end";
    EXPECT_EQ(rows.removed, 0);
    // The rows end as zero, first, A, B, C, E. Held nodes keep their order, and the removed "D"
    // leaves no gap.
    EXPECT_EQ(view.model()->index(5, 0).data().toString(), QStringLiteral("E"));
}

// Texts of the top-level rows as the model lists them, each with the row its
// node says it is at ("B@1"), so a node whose row went stale shows.
QString topRows(const TreeView &view)
{
    QStringList out;
    const QAbstractItemModel *m = view.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const Node n = view.nodeOf(m->index(r, 0));
        // The loop's row comes from the model and the printed one from the node. After a removal
        // that did not renumber the rest, "D" would still print "D@3" while standing at row 1.
        out << n.text().valueOr(QStringLiteral("?")) + u'@' + QString::number(n.index().row());
    }
    return out.join(u' ');
}

struct RunRemoval {
    QStringList spans; // rowsAboutToBeRemoved as "first-last"
    explicit RunRemoval(QAbstractItemModel *model)
    {
        // Each signal adds one entry, so the list shows how many removals there were and not just
        // how many rows went.
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, &context,
                         [this](const QModelIndex &, int first, int last) { spans << QStringLiteral("%1-%2").arg(first).arg(last); });
    }
    QObject context;
};

TEST(TreeRows, ARunOfRowsRemovedThroughTheModelGoesInOneRemoval)
{
    TreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const char *name : {"A", "B", "C", "D"})
        addTable(view, QString::fromLatin1(name));
    const Node b = view.node(QStringLiteral("KB")).value();
    RunRemoval removals(view.model());
    // The arguments are a first row and a count, so this removes rows 1 and 2, "B" and "C". Two
    // separate removals would leave the same tree but report "1-1" twice.
    ASSERT_TRUE(view.model()->removeRows(1, 2));
    EXPECT_EQ(removals.spans, QStringList{QStringLiteral("1-2")});
    EXPECT_EQ(topRows(view), QStringLiteral("A@0 D@1"));
    EXPECT_FALSE(b.isAlive());
    EXPECT_FALSE(view.node(QStringLiteral("KC>Fields")).ok()) << "their keys are free again";
    // Four tables hold 20 nodes and two of them took 10 along.
    EXPECT_EQ(view.nodeCount(), 10);
    // Rows 0 and 1 are left, so a run of two from row 1 would reach past the end. The call is
    // refused as a whole, and "D" at row 1 is not removed.
    EXPECT_FALSE(view.model()->removeRows(1, 2)) << "only rows that are there";
    EXPECT_EQ(topRows(view), QStringLiteral("A@0 D@1"));
}

TEST(TreeRows, ANodeInsertedBeforeTheFirstRowThenTheOldFirstRemoved)
{
    TreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    addTable(view, QStringLiteral("A"));
    addTable(view, QStringLiteral("B"));
    // Inserting at the front shifts every row behind it, and the removal of "A" from row 1 then
    // shifts "B" back. Both the stored row numbers and the sibling links have to follow.
    ASSERT_TRUE(view.add(QStringLiteral("KA"), TreeView::Previous, QStringLiteral("KZ"), QStringLiteral("Z")));
    EXPECT_EQ(topRows(view), QStringLiteral("Z@0 A@1 B@2"));
    ASSERT_TRUE(view.remove(view.node(QStringLiteral("KA")).value()));
    EXPECT_EQ(topRows(view), QStringLiteral("Z@0 B@1"));
    // "Z" must now link straight to "B". A link left on "A" would lead to a dead node.
    EXPECT_EQ(view.node(QStringLiteral("KZ"))->next().value(), view.node(QStringLiteral("KB")).value());
    ASSERT_TRUE(view.add(QStringLiteral("KB"), TreeView::Child, QStringLiteral("KB>x"), QStringLiteral("x")));
    EXPECT_EQ(view.node(QStringLiteral("KB>x"))->parent().value(), view.node(QStringLiteral("KB")).value());
}

TEST(TreeRows, EveryKindOfChangeKeepsTheModelSoundUnderTheModelTester)
{
    TreeView view;
    addTable(view, QStringLiteral("A"));
    addTable(view, QStringLiteral("B"));
    fillOnExpand(view);
    // The tester is attached before the expands, so it watches rows being made as well as the
    // inserts, removals, edits and the clear that follow.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.userExpand(view.node(QStringLiteral("KA")).value());
    view.userExpand(view.node(QStringLiteral("KA>Fields")).value());
    // All four are placed relative to "a" among "a b". The order grows to "n1 a b", "n1 a n2 b",
    // "n1 n3 a n2 b" and at last "n1 n3 a n2 b n4".
    for (const auto &[relationship, key] : {std::pair{TreeView::First, "n1"}, std::pair{TreeView::Next, "n2"},
                                            std::pair{TreeView::Previous, "n3"}, std::pair{TreeView::Last, "n4"}})
        ASSERT_TRUE(view.add(QStringLiteral("KA>Fields>a"), relationship, QString::fromLatin1(key),
                             QString::fromLatin1(key)));
    ASSERT_TRUE(view.node(QStringLiteral("n2"))->setText(QStringLiteral("renamed")));
    ASSERT_TRUE(view.remove(view.node(QStringLiteral("n3")).value()));
    // "B" was never opened, so this folder is not a row. Its node has to go without the model
    // reporting a removal for a row it never had.
    ASSERT_TRUE(view.remove(view.node(QStringLiteral("KB>Indexes")).value()));
    // Row 0 below the folder is "n1", which the next check confirms by its key. The removal starts
    // in the model and must still reach the collection.
    ASSERT_TRUE(view.model()->removeRow(0, view.node(QStringLiteral("KA>Fields"))->index()));
    EXPECT_FALSE(view.node(QStringLiteral("n1")).ok());
    // An edit through the model lands in the node's text, so an edit made in a view and setText()
    // have the same effect.
    ASSERT_TRUE(view.model()->setData(view.node(QStringLiteral("n4"))->index(), QStringLiteral("edited")));
    EXPECT_EQ(view.node(QStringLiteral("n4"))->text().value(), QStringLiteral("edited"));
    view.clearNodes();
    addTable(view, QStringLiteral("C"));
    view.userExpand(view.node(QStringLiteral("KC")).value());
    EXPECT_EQ(view.nodeCount(), 5);
}

} // namespace

namespace {

// A node's key and text as the Nodes collection gives them back.
QString keyAndText(const TreeView &view, const QString &key)
{
    // Gives "key|text" for a node that is found and "(none)" for one that is not, so that a single
    // comparison checks the lookup, the key and the text.
    auto n = view.node(key);
    if (!n)
        return QStringLiteral("(none)");
    return n->key().value() + u'|' + n->text().value();
}

} // namespace

// Nodes keep their key as the part it adds to an ancestor's, or make it from
// their text: whatever the key and the text, each is given back as it was
// added (a key as it was even after the text changes), wide and long ones
// too, and every key is found while the others come and go.
TEST(TreeNodes, EveryKeyAndTextIsGivenBackAsGivenWhateverTheyHold)
{
    TreeView view;
    // The text is 70,002 characters long. The key made from it further down takes the first 70,000
    // after "KT>", which is the name without "=v".
    const QString longText = QString(70'000, u'x') + QStringLiteral("=v");
    struct Add {
        const char *parent; // empty: top level
        QString key;
        QString text;
    };
    // The order matters, as each parent must be added before the rows that name it. The rows
    // differ in how much of the key repeats an ancestor's key or the node's own text, from all of
    // it to none.
    const std::vector<Add> adds = {
        {"", QStringLiteral("KT"), QStringLiteral("T")},
        {"KT", QStringLiteral("KT>Fields"), QStringLiteral("Fields")},                 // the parent's, then ">" and the text
        {"KT>Fields", QStringLiteral("KT>Fields>f"), QStringLiteral("f")},
        {"KT>Fields>f", QStringLiteral("KT>FieldsKT>Fields>f>Size"), QStringLiteral("Size=4")}, // both, then the name
        {"KT", QStringLiteral("KT>Properties"), QStringLiteral("Properties")},
        {"KT>Properties", QStringLiteral("KT>RecordCount"), QStringLiteral("RecordCount=3")}, // the grandparent's
        {"KT>Properties", QStringLiteral("KT>a\\>b"), QStringLiteral("a>b=1")},            // an escaped name: kept
        {"KT", QStringLiteral("other key"), QStringLiteral("other=text")},                 // no ancestor's
        {"", QStringLiteral("K\u00e9\U0001F600"), QStringLiteral("\u00e9\U0001F600")},      // beyond Latin-1
        {"K\u00e9\U0001F600", QStringLiteral("K\u00e9\U0001F600>\u03a9"), QStringLiteral("\u03a9")},
        {"KT", QStringLiteral("KT>") + longText.left(70'000), longText},                   // beyond a chunk
        {"KT", QString(), QStringLiteral("Dummy_Node")},
    };
    for (const Add &a : adds) {
        // The parent is read as UTF-8 because one of the parent keys goes beyond ASCII. Child is
        // passed for the top-level rows too, where an empty relative makes the relationship
        // irrelevant.
        auto added = view.add(QString::fromUtf8(a.parent), TreeView::Child, a.key, a.text);
        ASSERT_TRUE(added.ok()) << a.key.left(40).toStdString();
    }
    // Reading back starts only after everything was added, so a later key or text that spoiled an
    // earlier one would show. The keyless placeholder is skipped, as it cannot be looked up.
    for (const Add &a : adds) {
        if (!a.key.isEmpty()) {
            EXPECT_EQ(keyAndText(view, a.key), a.key + u'|' + a.text) << a.key.left(40).toStdString();
        }
    }
    // Texts change, keys stay; what hangs below keeps its keys.
    ASSERT_TRUE(view.node(QStringLiteral("KT>Fields>f"))->setText(QStringLiteral("g")));
    ASSERT_TRUE(view.node(QStringLiteral("KT>FieldsKT>Fields>f>Size"))->setText(QStringLiteral("Size=8")));
    ASSERT_TRUE(view.node(QStringLiteral("KT"))->setText(QStringLiteral("Renamed")));
    EXPECT_EQ(keyAndText(view, QStringLiteral("KT>Fields>f")), QStringLiteral("KT>Fields>f|g"));
    EXPECT_EQ(keyAndText(view, QStringLiteral("KT>FieldsKT>Fields>f>Size")), QStringLiteral("KT>FieldsKT>Fields>f>Size|Size=8"));
    // The text is now "g", and a key rebuilt from the current text would read "KT>Fields>g". No
    // such key may exist, while "KT>Fields>f" is still found.
    EXPECT_EQ(keyAndText(view, QStringLiteral("KT>Fields>g")), QStringLiteral("(none)"));
    EXPECT_EQ(keyAndText(view, QStringLiteral("KT")), QStringLiteral("KT|Renamed"));
    EXPECT_EQ(keyAndText(view, QStringLiteral("KT>Properties")), QStringLiteral("KT>Properties|Properties"));

    // Many keys of one parent, every other one removed: the rest are still found.
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(view.add(QStringLiteral("KT>Fields"), TreeView::Child, QStringLiteral("KT>Fields>n%1").arg(i),
                             QStringLiteral("n%1").arg(i)));
    for (int i = 0; i < 3000; i += 2)
        ASSERT_TRUE(view.remove(*view.node(QStringLiteral("KT>Fields>n%1").arg(i))));
    // The even numbers were removed, so n0 must be unknown and n1 found. Checking both halves
    // catches a lookup that loses a remaining key when its neighbours go, and one that keeps a
    // removed key.
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(view.node(QStringLiteral("KT>Fields>n%1").arg(i)).ok(), i % 2 == 1) << i;
    EXPECT_EQ(view.node(QStringLiteral("K\u00e9\U0001F600>\u03a9"))->text().value(), QStringLiteral("\u03a9"));
}

TEST(TreeNodes, ManyDistinctTagsAreEachKept)
{
    TreeView view;
    std::vector<Node> nodes;
    for (int i = 0; i < 200; ++i) {
        Node n = view.add({}, TreeView::Last, QStringLiteral("k%1").arg(i), QStringLiteral("n")).value();
        // Every third tag is a number and the others are texts that repeat after 100. Nodes 1 and
        // 101 both get "tag 1", while 2 gets "tag 2" and 102 the number 102, so equal and
        // different tags of both types are mixed.
        ASSERT_TRUE(n.setTag(i % 3 == 0 ? Variant(i) : Variant(QStringLiteral("tag %1").arg(i % 100))));
        nodes.push_back(n);
    }
    // The tags are read only after all 200 were set, through the Node references held since then.
    // A tag that a later one had overwritten would show here.
    for (int i = 0; i < 200; ++i) {
        const Variant expected = i % 3 == 0 ? Variant(i) : Variant(QStringLiteral("tag %1").arg(i % 100));
        EXPECT_EQ(nodes[size_t(i)].tag().value(), expected) << i;
    }
}
