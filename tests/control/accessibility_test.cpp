// What a screen reader learns of the control's tree through Qt's
// accessibility layer (AT-SPI on Linux): each node's name, role, kind, level
// and whether it is open; the tree's own name.

#include "controltest.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>

using namespace orv;
using namespace orv::test;

namespace {

// The extra table goes in third, after T1 and T2, so its rows are expected between those of T2 and
// Q1.
std::shared_ptr<FakeSchema> withAttachedTable()
{
    auto s = smallSchema();
    FakeTable linked;
    linked.name = QStringLiteral("Linked");
    linked.attributes = quint32(0x20000000);
    linked.connect = QStringLiteral("ODBC;DSN=shop");
    s->tables.push_back(linked);
    return s;
}

class Accessibility : public ControlTest {
protected:
    Accessibility() : ControlTest(withAttachedTable())
    {
        control.resize(400, 600);
        control.show();
        load();
    }
    // Asks Qt for the interface by object, the way its accessibility layer finds one, instead of
    // building it in the test.
    QAccessibleInterface *treeInterface() { return QAccessible::queryAccessibleInterface(&tree()); }
    // Every node row as a screen reader is told it: name, description, state.
    QString announced()
    {
        // A screen reader asks once the view has laid out what changed.
        QCoreApplication::processEvents();
        QAccessibleInterface *view = treeInterface();
        QStringList lines;
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface *item = view->child(i);
            // A view may expose children other than nodes, and child() may return null; neither
            // counts as a row.
            if (!item || item->role() != QAccessible::TreeItem)
                continue;
            const QAccessible::State st = item->state();
            // Expandable is tested before expanded, so a node with nothing below it reads as a
            // leaf and not as closed.
            const QString open = !st.expandable ? QStringLiteral("leaf")
                                 : st.expanded ? QStringLiteral("open")
                                               : QStringLiteral("closed");
            // Field A, open and selected, gives "A|field, level 3|open|selected"; the last part is
            // left out for rows that are not selected.
            lines << item->text(QAccessible::Name) + u'|' + item->text(QAccessible::Description) + u'|' + open
                         + (st.selected ? QStringLiteral("|selected") : QString());
        }
        return lines.join(u'\n');
    }
};

TEST_F(Accessibility, TheTreeIsNamedAndEachNodeTellsItsNameKindLevelAndOpenState)
{
    QAccessibleInterface *view = treeInterface();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->role(), QAccessible::Tree);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Database schema"));

    // Parents are opened before their children. Only rows under open nodes are announced, so B,
    // left closed, shows no properties, while A adds two rows at level 4.
    expand(QStringLiteral("KT1"));
    expand(QStringLiteral("KT1>Fields"));
    expand(QStringLiteral("KT1>Fields>A"));
    expand(QStringLiteral("KLinked"));
    expand(QStringLiteral("KQ1"));
    // One comparison covers order, wording and state. The rows run depth first, each parent
    // directly followed by its children, and the level is part of the description. Linked is
    // called an attached table and has one row more than T1, for its source, which is a leaf.
    // Nothing is clicked in this test, yet A is expected to be selected.
    EXPECT_EQ(announced().toStdString(),
              "Properties|properties folder, level 1|closed\n"
              "T1|table, level 1|open\n"
              "Fields|fields folder, level 2|open\n"
              "A|field, level 3|open|selected\n"
              "Name=A|property, level 4|leaf\n"
              "Required=False|property, level 4|leaf\n"
              "B|field, level 3|closed\n"
              "Indexes|indexes folder, level 2|closed\n"
              "Properties|properties folder, level 2|closed\n"
              "T2|table, level 1|closed\n"
              "Linked|attached table, level 1|open\n"
              "Fields|fields folder, level 2|closed\n"
              "Indexes|indexes folder, level 2|closed\n"
              "Properties|properties folder, level 2|closed\n"
              "ODBC Table|source of the attached table, level 2|leaf\n"
              "Q1|query, level 1|open\n"
              "Name=Q1|property, level 2|leaf\n"
              "SQL=SELECT * FROM T1|property, level 2|leaf");
}

TEST_F(Accessibility, ClosingANodeIsToldAsItsState)
{
    expand(QStringLiteral("KT1"));
    // Closes the node directly rather than through a user's gesture, so the announced state has to
    // follow the node itself.
    ASSERT_TRUE(node(QStringLiteral("KT1")).setExpanded(false));
    const QString told = announced();
    // The line break in the text searched for means that nothing follows the state, so the row
    // must be closed and not selected.
    EXPECT_TRUE(told.contains(QStringLiteral("T1|table, level 1|closed\n"))) << told.toStdString();
}

} // namespace
