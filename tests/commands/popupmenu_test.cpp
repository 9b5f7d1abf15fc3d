// The popup: which items a right-click on each kind of node offers under the
// three flags, what stays as the previous popup left it, and what a release
// away from any node or of another button does.

#include "commandtest.h"

#include <QDialog>

using namespace orv;
using namespace orv::test;

namespace {

// Adds to smallSchema() one more table, L, with a connect string and its own attribute value. In
// the tree it becomes the node KL, next to the plain tables and the query, so that the cases can
// compare an attached table's popup with an ordinary one's.
std::shared_ptr<FakeSchema> schemaWithAttachedTable()
{
    auto s = smallSchema();
    FakeTable linked;
    linked.name = QStringLiteral("L");
    linked.attributes = 0x40000000u;
    linked.connect = QStringLiteral("dBase IV;DATABASE=x");
    s->tables.push_back(linked);
    return s;
}

class PopupTest : public CommandTest {
protected:
    // The schema goes in through the base constructor, so table L is already there when SetUp
    // calls load().
    PopupTest() : CommandTest(schemaWithAttachedTable()) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        load();
        // The cases right-click rows inside these nodes, such as KT1>Fields>A and KQ1>SQL, and a
        // row under a collapsed parent has no place to click. KT1 comes before its own folders so
        // that they are on show when their turn comes.
        for (const char *k : {"KT1", "KT1>Fields", "KT1>Indexes", "KT1>Properties", "KQ1"})
            expand(QString::fromLatin1(k));
        expand(QStringLiteral("KL"));
    }
    // The menu's items by the popup's log, without the "Menu:" prefix.
    QString popupOn(const QString &key) { return rightClick(key).mid(5); }
};

// One right-click on a fresh control. The flags rename and del decide whether their items are
// listed, the node's kind whether they are enabled: with both on, KT1>Properties still lists
// mnuDBPURename and mnuDBPUDelete, each marked (disabled). The edit flag matters only on a
// property: KT1 has no mnuDBPUEdit even with it on.
struct VisibilityCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char *name;
    bool rename, del, edit;
    const char *key;
    const char *items; // the visible items, space-separated
};

// GoogleTest builds a new fixture for each case, so no case sees what an earlier one's popup left
// behind. PopupSequence covers that carry-over.
class PopupVisibility : public PopupTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(PopupVisibility, ItemsFollowTheKindAndTheFlags)
{
    const VisibilityCase &c = GetParam();
    setFlags(c.rename, c.del, c.edit);
    // The log separates items with tabs. Turning them into spaces lets the expected lists be
    // written as plain words, and the order of the items is still compared.
    const QString items = popupOn(QString::fromLatin1(c.key)).replace(u'\t', u' ');
    EXPECT_EQ(items.toStdString(), c.items);
    // The menu's node is still set after the popup has closed.
    EXPECT_EQ(menuNode(), node(QString::fromLatin1(c.key)));
}

// A fresh control's Edit item is hidden; only a property's popup shows it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupVisibility,
    ::testing::Values(
        VisibilityCase{"TableAll", true, true, true, "KT1",
                       "mnuDBPUBrowse mnuDBPUBar0 mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"TableRenameOnly", true, false, false, "KT1",
                       "mnuDBPUBrowse mnuDBPUBar0 mnuDBPURename mnuDBPURefresh"},
        VisibilityCase{"TableNoFlags", false, false, false, "KT1", "mnuDBPUBrowse mnuDBPUBar0 mnuDBPURefresh"},
        VisibilityCase{"AttachedTable", true, true, true, "KL",
                       "mnuDBPUBrowse mnuDBPUBar0 mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"Query", true, true, true, "KQ1", "mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"QueryDeleteOnly", false, true, false, "KQ1", "mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"Field", true, true, true, "KT1>Fields>A",
                       "mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"Index", true, true, true, "KT1>Indexes>PK",
                       "mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"Property", true, true, true, "KT1>RecordCount",
                       "mnuDBPUEdit mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"PropertyNoEdit", true, true, false, "KQ1>SQL",
                       "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"DatabaseProperty", false, false, true, ">Properties>Version", "mnuDBPUEdit mnuDBPURefresh"},
        VisibilityCase{"TableFolder", true, true, true, "KT1>Properties",
                       "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"DatabaseFolder", true, false, true, ">Properties", "mnuDBPURename (disabled) mnuDBPURefresh"},
        VisibilityCase{"FieldsFolder", true, true, true, "KT1>Fields",
                       "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"IndexesFolder", false, true, false, "KT1>Indexes",
                       "mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        VisibilityCase{"AttachType", true, true, true, "KL>AttachType",
                       "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"}),
    [](const auto &info) { return std::string(info.param.name); });

// What one popup leaves for the next: Edit on folders and untagged nodes,
// Browse Records on empty space, and the enabled state everywhere.
struct SequenceCase {
    // Names the test, under the same rules as in VisibilityCase.
    const char *name;
    const char *first;  // key, or "" for empty space
    const char *second; // key, or "" for empty space
    const char *items;  // of the second popup
};

// Opens two popups in a row on one control, which a VisibilityCase cannot do since each of those
// starts afresh.
class PopupSequence : public PopupTest, public ::testing::WithParamInterface<SequenceCase> {
protected:
    QString popupAt(const char *key)
    {
        // An empty key begins with its terminating zero, so "" falls through to the click on empty
        // space.
        if (*key)
            return popupOn(QString::fromLatin1(key));
        // Below the last row.
        const double below = Twips::fromPixelsY(tree().viewport(), tree().viewport()->height() - 2);
        // The height is converted to twips because the click takes the tree's own units. It lands
        // two pixels above the viewport's lower edge, so the expanded rows must not reach that far
        // down, or the click would hit a node.
        return rightClickAt(200, below).mid(5);
    }
};

TEST_P(PopupSequence, ItemsPersistWhereTheStepsDoNotSetThem)
{
    const SequenceCase &c = GetParam();
    // With all three flags on, an item absent from the second popup is absent because of the two
    // places clicked, not because of a flag.
    setFlags(true, true, true);
    // The first popup's own list is dropped; it is opened only for the state it leaves in the
    // menu.
    popupAt(c.first);
    EXPECT_EQ(popupAt(c.second).replace(u'\t', u' ').toStdString(), c.items);
}

// For example, a popup on KT1>RecordCount shows mnuDBPUEdit. KT1>Fields then leaves that item as
// it is, so Edit is still listed, whereas KT1>Properties hides it. Empty space after KT1 keeps
// mnuDBPUBrowse but drops the separator below it along with Rename and Delete. The last case
// checks the enabled state: the property disables Rename and Delete, and the table has to enable
// them again.
INSTANTIATE_TEST_SUITE_P(
    Persistence, PopupSequence,
    ::testing::Values(
        SequenceCase{"FieldsFolderAfterPropertyKeepsEdit", "KT1>RecordCount", "KT1>Fields",
                     "mnuDBPUEdit mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"AttachTypeAfterPropertyKeepsEdit", "KQ1>SQL", "KL>AttachType",
                     "mnuDBPUEdit mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"TablePropertiesFolderAfterPropertyHidesEdit", "KT1>RecordCount", "KT1>Properties",
                     "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"DatabasePropertiesFolderAfterPropertyHidesEdit", ">Properties>Version", ">Properties",
                     "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"FieldsFolderAfterTableHidesEdit", "KT1", "KT1>Fields",
                     "mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"EmptySpaceAfterTableKeepsBrowse", "KT1", "", "mnuDBPUBrowse mnuDBPURefresh"},
        SequenceCase{"EmptySpaceAfterQuery", "KQ1", "", "mnuDBPURefresh"},
        SequenceCase{"EmptySpaceAfterProperty", "KT1>RecordCount", "", "mnuDBPURefresh"},
        SequenceCase{"PropertyAfterEmptySpace", "", "KT1>RecordCount",
                     "mnuDBPUEdit mnuDBPURename (disabled) mnuDBPUDelete (disabled) mnuDBPUBar1 mnuDBPURefresh"},
        SequenceCase{"TableAfterPropertyEnablesAgain", "KT1>RecordCount", "KT1",
                     "mnuDBPUBrowse mnuDBPUBar0 mnuDBPURename mnuDBPUDelete mnuDBPUBar1 mnuDBPURefresh"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PopupTest, EmptySpaceLeavesNoMenuNode)
{
    setFlags(true, true, true);
    // Gives the menu a node first, so that the check below shows it being cleared rather than
    // never having been set.
    popupOn(QStringLiteral("KT1"));
    const double below = Twips::fromPixelsY(tree().viewport(), tree().viewport()->height() - 2);
    rightClickAt(200, below);
    EXPECT_TRUE(menuNode().isNone());
}

TEST_F(PopupTest, RowOutsideTheLabelStillFindsTheNode)
{
    setFlags(true, true, true);
    const QPointF p = rowPoint(node(QStringLiteral("KQ1")));
    // Three pixels inside the viewport's right edge, well past the label's text, while the height
    // is still that of KQ1's row. The node is thus found by its row.
    const double farRight = Twips::fromPixelsX(tree().viewport(), tree().viewport()->width() - 3);
    EXPECT_EQ(rightClickAt(farRight, p.y()).toStdString(),
              "Menu:mnuDBPURename\tmnuDBPUDelete\tmnuDBPUBar1\tmnuDBPURefresh");
    EXPECT_EQ(menuNode(), node(QStringLiteral("KQ1")));
}

TEST_F(PopupTest, OtherButtonsDoNothing)
{
    setFlags(true, true, true);
    popupOn(QStringLiteral("KT1"));
    // Kept for comparison: releases over KQ1 must leave the menu's node at KT1.
    const Node before = menuNode();
    const QPointF p = rowPoint(node(QStringLiteral("KQ1")));
    // The right button is 2 in these calls; 1 and 4 are other buttons.
    for (int button : {1, 4}) {
        // Removes the entry of the popup on KT1, or of the previous pass, so that anything logged
        // comes from this release.
        dialogs.clearLog();
        tree().userMouseUp(button, 0, p.x(), p.y());
        EXPECT_EQ(log(), QString()) << "button " << button;
        EXPECT_EQ(menuNode(), before);
    }
    // A popup on KQ1 would have hidden Browse, so finding it visible shows that the items were not
    // set up for the query. An action's visibility is its own setting and does not need the menu
    // to be open.
    EXPECT_TRUE(menu().item(QStringLiteral("mnuDBPUBrowse"))->isVisible()) << "the items stay as the table left them";
}

TEST_F(PopupTest, RefreshListReloadsTheTree)
{
    // Loading in SetUp has already opened the database, so the test counts from here and expects
    // exactly one more.
    const int opens = schema().opens;
    FakeTable t3;
    t3.name = QStringLiteral("T3");
    // The tree was filled before T3 existed, so KT3 can appear only if the refresh reads the
    // schema again.
    schema().tables.push_back(t3);
    command(QStringLiteral("KT1"), "mnuDBPURefresh");
    EXPECT_EQ(schema().opens, opens + 1);
    EXPECT_TRUE(exists(QStringLiteral("KT3")));
}

TEST_F(PopupTest, BrowseRecordsShowsWhyTheRecordsCannotBeOpened)
{
    command(QStringLiteral("KT1"), "mnuDBPUBrowse");
    // The fake database cannot open records, so the command ends in the error's message.
    EXPECT_EQ(log(), QStringLiteral("Message(0):Error:3251 No records in a fake database.=OK"));
    // The search covers all descendants of the control, so a viewer left hidden after the failure
    // would be found too.
    EXPECT_TRUE(control.findChildren<QDialog *>().isEmpty()) << "the viewer is released";
}

} // namespace
