// The tree view narrowed (the filter's view): what its model shows as rows,
// what stays as it was behind it (nodes, keys, open nodes, the selection),
// and changes made while narrowed.
#include "treemodel.h"
#include "treetesting.h"
#include "treeview.h"

#include <QAbstractItemModelTester>
#include <QApplication>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::ModelUse;

namespace {

// Runs the tree view with a narrowing set and compares the rows its model shows with the nodes
// that stay behind them. SetUp builds four tables, each with a Fields node holding A, B and C; a
// test then narrows by key through narrowTo, opens, selects or changes nodes, and reads the result
// back as text through rows. Nodes are addressed by key, which works whether or not they show.
// Each test runs once for each way of using the model, so its expected text has to hold for both.
class Narrowing : public testing::TestWithParam<ModelUse> {
protected:
    // A key spells out the path to its node: "KOrders", "KOrders>Fields", "KOrders>Fields>A". The
    // order of the names is the order of the rows the tests expect.
    void SetUp() override
    {
        for (const char *name : {"Orders", "Customers", "Order Lines", "Regions"}) {
            const QString k = QStringLiteral("K") + QLatin1String(name);
            Node t = view.add({}, TreeView::Last, k, QLatin1String(name), QStringLiteral("Table")).value();
            ASSERT_TRUE(t.setTag(Variant("Table")));
            Node f = view.add(k, TreeView::Child, k + QStringLiteral(">Fields"), QStringLiteral("Fields")).value();
            ASSERT_TRUE(f.setTag(Variant("Fields")));
            for (const char *field : {"A", "B", "C"})
                ASSERT_TRUE(view.addChild(f, k + QStringLiteral(">Fields>") + QLatin1String(field), QLatin1String(field)));
        }
        // Attached once the tree is filled, so the tester watches the changes the tests make and
        // not the building of the fixture.
        tester = orv::test::testModel(view, GetParam());
    }

    // Only for keys that are in the tree, since it takes the value unchecked; tests that expect a
    // node to be gone ask view.node and look at ok().
    Node node(const char *key) { return view.node(QString::fromLatin1(key)).value(); }
    NodeData *rec(const char *key) { return view.record(node(key)); }

    // The rows as the view's model shows them, "+" after an open one.
    QString rows(const QModelIndex &parent = {}, int depth = 0)
    {
        QStringList out;
        const QAbstractItemModel *m = view.model();
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            out << QString(depth * 2, u' ') + i.data().toString() + (view.isExpanded(i) ? QStringLiteral("+") : QString());
            // Worked out for closed rows too, then dropped. An open row with nothing below it
            // keeps its "+" but adds no blank line.
            const QString below = rows(i, depth + 1);
            if (view.isExpanded(i) && !below.isEmpty())
                out << below;
        }
        return out.join(u'\n');
    }

    // top lists the top-level nodes to show, and below the children to show under an owner. An
    // owner that below leaves out shows all its children.
    void narrowTo(std::initializer_list<const char *> top,
                  std::initializer_list<std::pair<const char *, std::vector<const char *>>> below = {})
    {
        auto n = std::make_unique<TreeModel::Narrowing>();
        for (const char *k : top)
            n->top.push_back(rec(k));
        for (const auto &[owner, children] : below) {
            std::vector<NodeData *> shown;
            for (const char *c : children)
                shown.push_back(rec(c));
            n->below.insert(rec(owner), shown);
        }
        // The view takes ownership, and the new narrowing replaces the one before it; nothing is
        // merged.
        view.setNarrowing(std::move(n));
    }

    // Declared before the tester, so it is destroyed after it and the tester doesn't outlive the
    // model it watches.
    TreeView view;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(Narrowing, ShowsOnlyWhatItListsAndEverythingWhenDropped)
{
    narrowTo({"KCustomers", "KRegions"});
    EXPECT_EQ(rows(), QStringLiteral("Customers\nRegions"));
    EXPECT_TRUE(view.isShown(node("KRegions")));
    EXPECT_FALSE(view.isShown(node("KOrders")));
    EXPECT_FALSE(view.isShown(node("KOrders>Fields>A"))) << "under a hidden node";
    EXPECT_EQ(view.topLevelNodes().size(), 4) << "the nodes stay in the tree";
    EXPECT_EQ(node("KOrders").text().value(), QStringLiteral("Orders"));
    // A hidden node still answers for its text but has no place in the model, so its index is
    // invalid.
    EXPECT_FALSE(node("KOrders").index().isValid());

    // Narrows at three levels: one table, its Fields node, and only B of the three fields.
    narrowTo({"KOrders"}, {{"KOrders", {"KOrders>Fields"}}, {"KOrders>Fields", {"KOrders>Fields>B"}}});
    view.userExpand(node("KOrders"));
    view.userExpand(node("KOrders>Fields"));
    EXPECT_EQ(rows(), QStringLiteral("Orders+\n  Fields+\n    B"));

    // Null drops the narrowing. Orders and Fields stay open, so A and C appear beside B without a
    // new expand.
    view.setNarrowing(nullptr);
    EXPECT_FALSE(view.isNarrowed());
    EXPECT_EQ(rows(), QStringLiteral("Orders+\n  Fields+\n    A\n    B\n    C\nCustomers\nOrder Lines\nRegions"));
}

TEST_P(Narrowing, WhatWasOpenAndSelectedComesBackWhenItShowsAgain)
{
    view.userExpand(node("KCustomers"));
    view.userExpand(node("KCustomers>Fields"));
    ASSERT_TRUE(view.setSelectedNode(node("KCustomers>Fields>B")));
    narrowTo({"KOrders"});
    EXPECT_EQ(rows(), QStringLiteral("Orders"));
    // The selection is reported as none while its node is hidden, yet it is remembered: the second
    // narrowing brings it back without the test selecting again.
    EXPECT_TRUE(view.selectedNode().isNone()) << "the selected node is hidden";
    EXPECT_TRUE(node("KCustomers").expanded().value()) << "open while hidden";

    narrowTo({"KOrders", "KCustomers"});
    EXPECT_EQ(rows(), QStringLiteral("Orders\nCustomers+\n  Fields+\n    A\n    B\n    C"));
    EXPECT_EQ(view.selectedNode(), node("KCustomers>Fields>B"));
}

TEST_P(Narrowing, AHiddenNodeOpenedByTheProgramIsOpenedOnceAndShowsOpen)
{
    orv::test::EventLog log(view);
    narrowTo({"KOrders"});
    view.userExpand(node("KRegions"));
    // The second call finds the node already open and must raise no event, even though no row
    // could show that it is.
    view.userExpand(node("KRegions"));
    EXPECT_EQ(log.take(), QStringLiteral("expand(KRegions)")) << "the handler reads its children once";
    EXPECT_TRUE(node("KRegions").expanded().value());
    view.setNarrowing(nullptr);
    // Only the table was opened, so its Fields row shows without a "+".
    EXPECT_EQ(rows(), QStringLiteral("Orders\nCustomers\nOrder Lines\nRegions+\n  Fields"));
    EXPECT_EQ(log.take(), QString()) << "showing it again raises nothing";
}

TEST_P(Narrowing, ChangesWhileNarrowedReachTheViewOnlyWhereTheyShow)
{
    narrowTo({"KOrders", "KRegions"});
    ASSERT_TRUE(view.remove(node("KCustomers")));  // hidden: no row goes
    EXPECT_EQ(rows(), QStringLiteral("Orders\nRegions"));
    ASSERT_TRUE(view.remove(node("KOrders")));     // shown: its row goes
    EXPECT_EQ(rows(), QStringLiteral("Regions"));
    ASSERT_TRUE(view.add({}, TreeView::Last, QStringLiteral("KNew"), QStringLiteral("New")));
    EXPECT_EQ(rows(), QStringLiteral("Regions")) << "a node added shows with the next narrowing";
    ASSERT_TRUE(node("KRegions").setText(QStringLiteral("Areas")));
    EXPECT_EQ(rows(), QStringLiteral("Areas"));
    // Setting the text left the key alone, so the node now called Areas is still found as
    // KRegions.
    narrowTo({"KRegions", "KNew"});
    EXPECT_EQ(rows(), QStringLiteral("Areas\nNew"));
    view.clearNodes();
    EXPECT_EQ(rows(), QString());
    EXPECT_TRUE(view.isNarrowed()) << "a cleared tree stays narrowed until the owner says otherwise";
    view.setNarrowing(nullptr);
    EXPECT_EQ(view.model()->rowCount(), 0);
}

TEST_P(Narrowing, ChildrenNarrowedOneNodeAtATime)
{
    narrowTo({"KOrders", "KCustomers"});
    view.userExpand(node("KOrders"));
    view.userExpand(node("KOrders>Fields"));
    // Replaces the list for this one parent; with true only C shows under Fields, and the
    // top-level narrowing is untouched.
    view.narrowChildren(node("KOrders>Fields"), {rec("KOrders>Fields>C")}, true);
    EXPECT_EQ(rows(), QStringLiteral("Orders+\n  Fields+\n    C\nCustomers"));
    // With false the parent's children are no longer narrowed, so the empty list doesn't hide
    // them: A, B and C all return.
    view.narrowChildren(node("KOrders>Fields"), {}, false);
    EXPECT_EQ(rows(), QStringLiteral("Orders+\n  Fields+\n    A\n    B\n    C\nCustomers"));
}

TEST_P(Narrowing, RowsRemovedThroughTheModelAreTheRowsShown)
{
    narrowTo({"KOrders", "KOrder Lines", "KRegions"});
    // Row numbers count the rows shown: 0 and 1 are Orders and Order Lines. In the tree Customers
    // lies between them, so removing two neighbouring nodes from the first one on would take the
    // wrong node.
    ASSERT_TRUE(view.model()->removeRows(0, 2));
    EXPECT_EQ(rows(), QStringLiteral("Regions"));
    EXPECT_TRUE(view.node(QStringLiteral("KCustomers")).ok()) << "the hidden node between them stays";
    EXPECT_FALSE(view.node(QStringLiteral("KOrder Lines")).ok());
    view.setNarrowing(nullptr);
    EXPECT_EQ(rows(), QStringLiteral("Customers\nRegions"));
}

// Under the model tester rows are also fetched before a node is opened, so this second run catches
// results that depend on when children become rows.
INSTANTIATE_TEST_SUITE_P(Models, Narrowing, testing::Values(ModelUse::RowsOnDemand, ModelUse::UnderModelTester),
                         orv::test::modelUseName);

} // namespace
