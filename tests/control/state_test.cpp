// The tree's state across Refresh (KeepState) and across runs (saveState,
// restoreState): open nodes, the selection, the filter, the scroll position.

#include "controltest.h"

#include <QScrollBar>

using namespace orv;
using namespace orv::test;

namespace {

// Many tables, so the view scrolls.
std::shared_ptr<FakeSchema> longSchema()
{
    auto s = smallSchema();
    for (int i = 3; i <= 60; ++i) {
        FakeTable t;
        t.name = QStringLiteral("T%1").arg(i);
        t.fields = {{QStringLiteral("X"), {}}};
        s->tables.push_back(t);
    }
    return s;
}

// Each case on a control the user sees, and on one never shown (a host
// restores the tree before showing its window, or keeps it on a page in the
// background).
class StateTest : public ControlTest, public testing::WithParamInterface<bool> {
protected:
    StateTest() : ControlTest(longSchema())
    {
        control.resize(300, 300);
        if (GetParam())
            control.show();
    }
    // The open nodes by key, in tree order.
    QString openKeys()
    {
        QStringList keys;
        for (const Node &n : tree().openNodes())
            keys << n.key().valueOr({});
        return keys.join(u' ');
    }
    void openSome()
    {
        expand(QStringLiteral("KT1"));
        expand(QStringLiteral("KT1>Fields"));
        expand(QStringLiteral("KT1>Fields>A"));
        expand(QStringLiteral("KT40"));
        click(QStringLiteral("KT1>Fields>B"));
        tree().scrollTo(node(QStringLiteral("KT30")).index(), QAbstractItemView::PositionAtTop);
    }
    QString topKey() { return tree().nodeOf(tree().indexAt(QPoint(0, 0))).key().valueOr({}); }
};

TEST_P(StateTest, RefreshWithKeepStateKeepsWhatWasOpenSelectedAndScrolledQuietly)
{
    control.setKeepState(true);
    load();
    openSome();
    const DaoRef selected = control.selectedItem();
    const QString open = openKeys();
    ASSERT_EQ(open.toStdString(), "KT1 KT40 KT1>Fields KT1>Fields>A");
    ASSERT_EQ(topKey(), QStringLiteral("KT30"));
    EventSpy spy(control);
    control.refresh();
    EXPECT_EQ(openKeys(), open);
    EXPECT_EQ(tree().selectedNode().key().value(), QStringLiteral("KT1>Fields>B"));
    EXPECT_EQ(topKey(), QStringLiteral("KT30"));
    EXPECT_EQ(spy.take(), QString()) << "nothing is raised: the host knows these objects";
    EXPECT_EQ(control.selectedItem(), selected);
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1>FieldsKT1>Fields>A")).count(u'\n'), 1) << "A's properties read again";
}

TEST_P(StateTest, RefreshKeepsWhatIsStillThereAndLeavesTheRest)
{
    control.setKeepState(true);
    load();
    openSome();
    schema().tables.erase(schema().tables.begin()); // T1 is gone
    control.refresh();
    EXPECT_EQ(openKeys().toStdString(), "KT40");
    EXPECT_TRUE(tree().selectedNode().isNone());
}

// What a filter hides is still open and selected (for when it shows again):
// a Refresh, or a state saved, meanwhile keeps it so.
TEST_P(StateTest, WhatTheFilterHidesIsKeptToo)
{
    control.setKeepState(true);
    load();
    openSome();
    const QString open = openKeys();
    control.setFilter(QStringLiteral("T4"));
    const QByteArray state = control.saveState();
    control.refresh();
    control.setFilter(QString());
    EXPECT_EQ(openKeys(), open);
    EXPECT_EQ(tree().selectedNode().key().valueOr({}), QStringLiteral("KT1>Fields>B"));

    Orvale other;
    other.setDialogService(&dialogs);
    other.setDatabaseName(fake.schema->fileName);
    ASSERT_TRUE(other.restoreState(state));
    other.setFilter(QString());
    EXPECT_EQ(treeViewOf(other)->selectedNode().key().valueOr({}), QStringLiteral("KT1>Fields>B"));
}

// A host opens and selects by key nodes whose table the user never opened:
// what it opened is in view, so Refresh and saveState keep it.
TEST_P(StateTest, WhatAHostOpensByKeyIsKeptToo)
{
    control.setKeepState(true);
    load();
    ASSERT_TRUE(control.expandNode(QStringLiteral("KT40>Fields")));
    ASSERT_TRUE(control.selectNode(QStringLiteral("KT2>Indexes")));
    ASSERT_EQ(openKeys().toStdString(), "KT2 KT40 KT40>Fields");
    control.refresh();
    EXPECT_EQ(openKeys().toStdString(), "KT2 KT40 KT40>Fields");
    EXPECT_EQ(tree().selectedNode().key().value(), QStringLiteral("KT2>Indexes"));
}

TEST_P(StateTest, RefreshWithoutKeepStateShowsTheTreeAsAFirstLoadDoes)
{
    load();
    openSome();
    control.refresh();
    EXPECT_EQ(openKeys(), QString());
    EXPECT_TRUE(notLoaded(node(QStringLiteral("KT1>Fields"))));
}

TEST_P(StateTest, AStateSavedIsRestoredInAnotherControlWithTheSelectionRaisedOnce)
{
    load();
    openSome();
    control.setFilter(QStringLiteral("T"));
    const QByteArray state = control.saveState();

    Orvale other;
    other.setDialogService(&dialogs);
    other.resize(300, 300);
    if (GetParam())
        other.show();
    other.setDatabaseName(fake.schema->fileName);
    EventSpy spy(other);
    ASSERT_TRUE(other.restoreState(state));
    TreeView &tv = *treeViewOf(other);
    QStringList keys;
    for (const Node &n : tv.openNodes())
        keys << n.key().valueOr({});
    EXPECT_EQ(keys.join(u' ').toStdString(), "KT1 KT40 KT1>Fields KT1>Fields>A");
    EXPECT_EQ(tv.selectedNode().key().value(), QStringLiteral("KT1>Fields>B"));
    EXPECT_EQ(spy.take().toStdString(), "B|2|Field:B") << "the selection as a click, the opening quiet";
    EXPECT_EQ(other.filter(), QStringLiteral("T"));
    EXPECT_EQ(tv.nodeOf(tv.indexAt(QPoint(0, 0))).key().value(), QStringLiteral("KT30"));
}

TEST_P(StateTest, DataThatIsNoStateIsRefused)
{
    load();
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a state"), control.saveState().left(7)})
        EXPECT_FALSE(control.restoreState(bytes)) << bytes.toHex().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Control, StateTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Shown" : "NeverShown");
                         });

} // namespace
