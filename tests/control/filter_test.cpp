// The tree's filter: the pattern, what the tree shows and marks, field names,
// and the tree as it was once the filter is cleared.

#include "controltest.h"

#include "namepattern.h"
#include "orvale_p.h"
#include "propertystore.h"

#include <QAbstractItemModelTester>

using namespace orv;
using namespace orv::test;

namespace {

// The marks are a flat list of start and length pairs: {1, 1, 2, 1} means one character at 1 and
// one at 2. Since an empty list stands for no match, this table cannot describe a name that
// matches with nothing marked.
struct PatternCase {
    const char *label;
    const char *pattern;
    const char *name;
    QList<int> marks; // empty: no match
};

class Patterns : public testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchAndMarkTheParts)
{
    const PatternCase &c = GetParam();
    const NamePattern p(QString::fromUtf8(c.pattern));
    const QString name = QString::fromUtf8(c.name);
    // Both calls are checked against the same list, so matches() and marks() cannot drift apart.
    EXPECT_EQ(p.matches(name), !c.marks.isEmpty());
    EXPECT_EQ(p.marks(name), c.marks);
}

// A plain pattern is searched anywhere in the name: "ord" is found at 9 in "Customer Orders". With
// * or ? the pattern must cover the whole name, and what a star covers is not marked, while the
// character under a question mark is. Plain hits that touch stay separate, as in "Food", but the
// two letters of "a*b" on "ab" join into {0, 2}. The case with many stars would take very long
// with naive backtracking.
INSTANTIATE_TEST_SUITE_P(
    NamePattern, Patterns,
    testing::Values(PatternCase{"PlainAnywhere", "ord", "Customer Orders", {9, 3}},
                    PatternCase{"PlainIgnoresCase", "ORD", "orders", {0, 3}},
                    PatternCase{"PlainEveryPlace", "o", "Food", {1, 1, 2, 1}},
                    PatternCase{"PlainMissing", "xyz", "orders", {}},
                    PatternCase{"StarIsWholeName", "ord*", "orders", {0, 3}},
                    PatternCase{"StarNotAtTheStart", "ord*", "reorders", {}},
                    PatternCase{"StarsAround", "*ORD*", "reorders", {2, 3}},
                    PatternCase{"QuestionMark", "t?", "T1", {0, 2}},
                    PatternCase{"QuestionMarkIsOne", "t?", "T12", {}},
                    PatternCase{"StarMatchesNothingToo", "a*b", "ab", {0, 2}},
                    PatternCase{"ManyStarsStayQuick", "*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", {}},
                    PatternCase{"Unicode", "\u00e9t\u00e9", "\u00c9T\u00c9S", {0, 3}}),
    [](const testing::TestParamInfo<PatternCase> &info) { return std::string(info.param.label); });

// A pattern narrows another when whatever it matches, the other matches too, so names the other
// rejected need no second look. "xord" contains "OR" when case is ignored, and anything narrows
// the empty pattern.
TEST(NamePattern, ALongerPlainTextNarrowsWhatTheShorterShowed)
{
    EXPECT_TRUE(NamePattern(QStringLiteral("ord")).narrows(NamePattern(QStringLiteral("or"))));
    EXPECT_TRUE(NamePattern(QStringLiteral("xord")).narrows(NamePattern(QStringLiteral("OR"))));
    EXPECT_TRUE(NamePattern(QStringLiteral("a")).narrows(NamePattern()));
    EXPECT_FALSE(NamePattern(QStringLiteral("or")).narrows(NamePattern(QStringLiteral("ord"))));
    // Each name that begins with "or" also contains it, yet the answer is no: with a wildcard here
    // the cautious reply is expected, which costs at most a full check.
    EXPECT_FALSE(NamePattern(QStringLiteral("or*")).narrows(NamePattern(QStringLiteral("or"))));
}

// Tables Orders, Customers, Order Lines, Regions (each with the fields given),
// queries OrderTotals and Regional.
std::shared_ptr<FakeSchema> shopSchema()
{
    auto s = std::make_shared<FakeSchema>();
    s->databaseProperties = {{QStringLiteral("Name"), DaoType::Text, Variant(s->fileName)}};
    // The names overlap on purpose: "order" hits two tables and a query, "reg" a table and a
    // query, and CustomerID is a field of two tables while no table or query name contains it.
    const std::pair<const char *, std::vector<const char *>> tables[] = {
        {"Orders", {"OrderID", "CustomerID", "Placed"}},
        {"Customers", {"CustomerID", "Name"}},
        {"Order Lines", {"OrderID", "Quantity"}},
        {"Regions", {"RegionID", "Name"}},
    };
    for (const auto &[name, fields] : tables) {
        FakeTable t;
        t.name = QString::fromLatin1(name);
        for (const char *f : fields)
            t.fields.push_back({QString::fromLatin1(f), {}});
        s->tables.push_back(t);
    }
    s->queries = {{QStringLiteral("OrderTotals"), {}}, {QStringLiteral("Regional"), {}}};
    return s;
}

// Runs the control on the shop schema instead of the default one. The helpers look from two sides:
// shown() walks the rows of the view's model and so sees only what the filter lets through, while
// node() finds a node by key even when it is hidden.
class FilterTest : public ControlTest {
protected:
    FilterTest() : ControlTest(shopSchema()) {}
    // The top-level nodes the view shows, "+" after an open one.
    QString shown()
    {
        // Names are joined with single spaces, so "Order Lines" in an expected text is one node,
        // not two.
        QStringList out;
        QAbstractItemModel *m = tree().model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            out << i.data().toString() + (tree().isExpanded(i) ? QStringLiteral("+") : QString());
        }
        return out.join(u' ');
    }
    QList<int> marks(const QString &key) { return node(key).index().data(TreeView::HighlightRole).value<QList<int>>(); }
};

TEST_F(FilterTest, OnlyTablesAndQueriesThatMatchShowThePropertiesFolderAlways)
{
    load();
    // Has to exist before the filter changes, because it checks the model at each change it
    // announces. In Fatal mode an inconsistent row count or index aborts the test at once.
    QAbstractItemModelTester tester(tree().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        const char *filter;
        const char *shown;
    } cases[] = {
        {"", "Properties Orders Customers Order Lines Regions OrderTotals Regional"},
        {"order", "Properties Orders Order Lines OrderTotals"},
        {"ORDERS", "Properties Orders"},
        {"reg*", "Properties Regions Regional"},
        {"*s", "Properties Orders Customers Order Lines Regions OrderTotals"},
        {"?????", "Properties"},
        {"zzz", "Properties"},
        {"", "Properties Orders Customers Order Lines Regions OrderTotals Regional"},
    };
    for (const auto &c : cases) {
        control.setFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(shown().toStdString(), c.shown) << "filter '" << c.filter << "'";
    }
    // The folder, four tables and two queries.
    EXPECT_EQ(tree().topLevelNodes().size(), 7) << "hidden nodes stay in the tree";
}

TEST_F(FilterTest, TheMatchedPartsAreMarkedAndTheTextStaysTheName)
{
    load();
    control.setFilter(QStringLiteral("der"));
    // In "Orders" the letters "der" start at 2 and are three long. The marks travel in a role of
    // their own, so the text needs no markup.
    EXPECT_EQ(marks(QStringLiteral("KOrders")), (QList<int>{2, 3}));
    EXPECT_EQ(marks(QStringLiteral("KOrderTotals")), (QList<int>{2, 3}));
    EXPECT_EQ(node(QStringLiteral("KOrders")).text().value(), QStringLiteral("Orders"));
    // The folder is shown whatever the filter says, so it has no matched part to mark.
    EXPECT_TRUE(node(QStringLiteral(">Properties")).index().data(TreeView::HighlightRole).isNull());
    control.setFilter(QString());
    EXPECT_TRUE(node(QStringLiteral("KOrders")).index().data(TreeView::HighlightRole).isNull());
}

TEST_F(FilterTest, ClearingItShowsTheTreeAsItWas)
{
    load();
    expand(QStringLiteral("KCustomers"));
    expand(QStringLiteral("KCustomers>Fields"));
    // The selected field lies two levels below a table that the filter will hide, so both the open
    // nodes and the selection have to survive.
    click(QStringLiteral("KCustomers>Fields>Name"));
    EventSpy spy(control);
    control.setFilter(QStringLiteral("reg"));
    EXPECT_EQ(shown().toStdString(), "Properties Regions Regional");
    // A second filter on top of the first: the state to return to is the one before any filter,
    // not the one between the two.
    control.setFilter(QStringLiteral("regi"));
    control.setFilter(QString());
    EXPECT_EQ(shown().toStdString(), "Properties Orders Customers+ Order Lines Regions OrderTotals Regional");
    EXPECT_TRUE(node(QStringLiteral("KCustomers>Fields")).expanded().value());
    // The selection stays on the field although its row was gone from the view in the meantime.
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KCustomers>Fields>Name")));
    EXPECT_EQ(spy.take(), QString()) << "filtering raises nothing";
    EXPECT_EQ(control.selectedItem()->name(), QStringLiteral("Name"));
}

TEST_F(FilterTest, AHiddenNodeIsStillFoundAndOpenedByKey)
{
    load();
    control.setFilter(QStringLiteral("reg"));
    EventSpy spy(control);
    // The field has no node yet. Selecting it by key must fill the Fields folder first, which is
    // why the folder's event comes before the field's.
    EXPECT_TRUE(control.selectNode(QStringLiteral("KOrders>Fields>Placed")));
    EXPECT_EQ(spy.take().toStdString(), "Fields|5|Fields:Fields\nPlaced|2|Field:Placed");
    EXPECT_EQ(shown().toStdString(), "Properties Regions Regional") << "the filter still holds";
    control.setFilter(QString());
    EXPECT_TRUE(node(QStringLiteral("KOrders>Fields")).expanded().value()) << "opened while hidden";
}

TEST_F(FilterTest, FieldNamesMatchWithTheOptionAndTheTableShowsTheField)
{
    load();
    control.setFilter(QStringLiteral("customerid"));
    EXPECT_EQ(shown().toStdString(), "Properties");
    // Changing the option applies the current filter again; no new setFilter() call is needed.
    control.setFilterFields(true);
    EXPECT_EQ(shown().toStdString(), "Properties Orders Customers");
    // The suffix spells the field as the schema does, not as the filter was typed.
    EXPECT_EQ(node(QStringLiteral("KOrders")).index().data(TreeView::SuffixRole).toString(),
              QStringLiteral("fields: CustomerID"));
    EventSpy spy(control);
    expand(QStringLiteral("KOrders"));
    expand(QStringLiteral("KOrders>Fields"));
    // Searching the field names did not count as opening the folder, so the first real opening
    // still raises its event.
    EXPECT_EQ(spy.take().toStdString(), "Fields|5|Fields:Fields") << "the user's opening, as ever";
    QAbstractItemModel *m = tree().model();
    // A plain QModelIndex is good only until the model changes. It is used while the filter stays
    // as it is; after the filter is cleared the index is asked for again.
    const QModelIndex orders = node(QStringLiteral("KOrders")).index();
    // Orders is here for its field and not its name, so Indexes and Properties, which lead to no
    // match, are hidden.
    ASSERT_EQ(m->rowCount(orders), 1) << "the fields folder only";
    const QModelIndex fields = m->index(0, 0, orders);
    ASSERT_EQ(m->rowCount(fields), 1);
    EXPECT_EQ(m->index(0, 0, fields).data().toString(), QStringLiteral("CustomerID"));
    EXPECT_EQ(marks(QStringLiteral("KOrders>Fields>CustomerID")), (QList<int>{0, 10}));

    control.setFilter(QString());
    // OrderID, CustomerID and Placed: the folder was filled completely when it was opened, and the
    // filter only hid two of them.
    EXPECT_EQ(m->rowCount(node(QStringLiteral("KOrders>Fields")).index()), 3) << "every field again";
    EXPECT_EQ(m->rowCount(node(QStringLiteral("KOrders")).index()), 3) << "and every folder";
}

TEST_F(FilterTest, ItHoldsAcrossALoadAndIsPrintedAsShown)
{
    // Set before anything is loaded, so the load itself has to apply it.
    control.setFilter(QStringLiteral("lines"));
    load();
    EXPECT_EQ(shown().toStdString(), "Properties Order Lines");
    // The start "K" leaves out the database folder, whose key begins with ">", and the
    // placeholders, which have no key.
    EXPECT_EQ(treeLines(control, QStringLiteral("K")).toStdString(), "Order Lines\tKOrder Lines\tTable\tTable\n"
                                                                      "  Fields\tKOrder Lines>Fields\tFields\tField\n"
                                                                      "  Indexes\tKOrder Lines>Indexes\tIndexes\tIndex\n"
                                                                      "  Properties\tKOrder Lines>Properties\tProperties\tProperty");
    FakeTable more;
    more.name = QStringLiteral("More Lines");
    // The new table matches the filter that is still set, so it must show after the refresh
    // without the filter being entered again.
    schema().tables.push_back(more);
    control.refresh();
    EXPECT_EQ(shown().toStdString(), "Properties Order Lines More Lines");
}

TEST_F(FilterTest, ATableTheFilterHidesCannotBeGoneTo)
{
    RelationEntry r;
    r.name = QStringLiteral("Orders_CustomerID_fkey");
    r.table = QStringLiteral("Customers");
    r.foreignTable = QStringLiteral("Orders");
    r.columns = {{QStringLiteral("CustomerID"), QStringLiteral("CustomerID")}};
    schema().relations = {r};
    // Switched on before load(), so the tables get their Relations folder when the tree is built.
    control.setShowRelations(true);
    load();
    // Keeps Orders, where the relation is listed, and hides Customers, the table at its other end.
    control.setFilter(QStringLiteral("orders"));
    expand(QStringLiteral("KOrders>Relations"));
    Node relation = node(QStringLiteral("KOrders>Relations>Orders_CustomerID_fkey"));
    // Called directly on the command interface, with no menu involved. The refusal must come as a
    // single message that names the hidden table.
    static_cast<CommandHost &>(OrvalePrivate::of(control)).goToOtherTable(relation);
    ASSERT_EQ(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].text, QStringLiteral("The table 'Customers' is hidden by the filter."));
    EXPECT_EQ(dialogs.log()[0].style, 48);
}

TEST_F(FilterTest, IsSavedWithTheOtherPropertiesOnlyWhenSet)
{
    MemoryPropertyStore store;
    control.writeProperties(store);
    // read() hands back the given default for a key that is not stored, so "absent" proves that a
    // control with untouched settings wrote none of these six.
    for (const char *key : {"Filter", "FilterFields", "ShowRelations", "ShowCounts", "BrowseQueries", "KeepState"})
        EXPECT_EQ(store.read(QString::fromLatin1(key), Variant(QStringLiteral("absent"))).toText(),
                  QStringLiteral("absent"))
            << key;
    control.setFilter(QStringLiteral("ord*"));
    control.setFilterFields(true);
    control.setShowRelations(true);
    control.setKeepState(true);
    control.writeProperties(store);
    Orvale restored;
    // The second control gets the scripted dialogs before it reads the store, so nothing it might
    // ask opens a real window.
    restored.setDialogService(&dialogs);
    restored.readProperties(store);
    EXPECT_EQ(restored.filter(), QStringLiteral("ord*"));
    EXPECT_TRUE(restored.filterFields());
    EXPECT_TRUE(restored.showRelations());
    EXPECT_TRUE(restored.keepState());
    // These two were left at their defaults and so never written; reading must fall back to false.
    EXPECT_FALSE(restored.showCounts());
    EXPECT_FALSE(restored.browseQueries());
}

} // namespace

namespace {

// Sets up its own control instead of using the fixture. The fake database and the dialogs are
// declared before the control, so they are destroyed after it and outlive its use of them.
TEST(Labels, AnObjectsDescriptionIsItsNodesTooltip)
{
    auto schema = smallSchema();
    schema->tables[0].properties.push_back({QStringLiteral("Description"), DaoType::Memo, Variant(QStringLiteral("The first table"))});
    schema->tables[0].fields[1].properties.push_back({QStringLiteral("Description"), DaoType::Memo, Variant(QStringLiteral("Its text"))});
    schema->queries[0].properties.push_back({QStringLiteral("Description"), DaoType::Memo, Variant(QStringLiteral("All of T1"))});
    FakeDatabase fake(schema);
    ScriptedDialogs dialogs;
    Orvale control;
    control.setDialogService(&dialogs);
    control.setDatabaseName(schema->fileName);
    TreeView &tv = *treeViewOf(control);
    // The fields have no nodes until their folder is filled, and B's tooltip is checked below.
    control.expandNode(QStringLiteral("KT1>Fields"));
    // An object without a Description gives an empty tooltip, and so does a folder, which stands
    // for no single object.
    const struct {
        const char *key;
        const char *tooltip;
    } cases[] = {
        {"KT1", "The first table"}, {"KT1>Fields>B", "Its text"}, {"KQ1", "All of T1"},
        {"KT2", ""},                {"KT1>Fields>A", ""},        {"KT1>Fields", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tv.node(QString::fromLatin1(c.key))->index().data(Qt::ToolTipRole).toString().toStdString(), c.tooltip)
            << c.key;
    EXPECT_EQ(tv.node(QStringLiteral("KT1"))->text().value(), QStringLiteral("T1")) << "the text stays the name";
}

} // namespace
