// Deleting after a yes/no question: each kind leaves the database and the
// tree together; No leaves both alone; a refusal is shown and the node stays;
// a table is deleted by its exact name before any arrow is cut off.

#include "commandtest.h"
#include "module1.h"
#include "treekeys.h"

using namespace orv;
using namespace orv::test;

namespace {

// Deletions are run from the popup menu against a fake database, with the yes/no answer queued
// beforehand, and then checked in three places: the message log, the names left in the fake, and
// the nodes left in the tree. The fixture loads and expands the tree first, so that tables,
// queries, fields and indexes can all be addressed by key. A second group of tests uses table
// names containing an arrow, where cutting the name short would hit another table. The schema
// built here gives T1 a second index, so that deleting PK leaves a neighbour to check.
std::shared_ptr<FakeSchema> deleteSchema()
{
    auto s = smallSchema();
    s->tables[0].indexes.push_back({QStringLiteral("ByB"), {}});
    return s;
}

class DeleteTest : public CommandTest {
protected:
    DeleteTest() : CommandTest(deleteSchema()) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        setFlags(true, true, true);
        load();
        // Goes from the parent down, so the table is open before its Fields and Indexes are.
        for (const char *k : {"KT1", "KT1>Fields", "KT1>Indexes"})
            expand(QString::fromLatin1(k));
    }
    // The answer is queued first because the question is asked while the command runs.
    void deleteAnswering(const QString &key, const char *answer)
    {
        dialogs.queueAnswer(QString::fromLatin1(answer));
        command(key, "mnuDBPUDelete");
    }
    // Names in the fake database: tables, queries, T1's fields, T1's indexes.
    QString stored()
    {
        QStringList tables, queries, fields, indexes;
        for (const auto &t : schema().tables)
            tables << t.name;
        for (const auto &q : schema().queries)
            queries << q.name;
        if (FakeTable *t1 = schema().table(QStringLiteral("T1"))) {
            for (const auto &f : t1->fields)
                fields << f.name;
            for (const auto &i : t1->indexes)
                indexes << i.name;
        }
        return tables.join(u',') + u'|' + queries.join(u',') + u'|' + fields.join(u',') + u'|' + indexes.join(u',');
    }
};

// One kind of object to delete. The same row serves the Yes and the No test, so the question must
// fit both.
struct DeleteCase {
    const char *name;
    const char *key;
    const char *question;
    const char *storedAfter; // as stored() prints it after a Yes
    const char *keptKey;     // a neighbour that must stay in the tree
};

// Adds the parameter to the loaded and expanded fixture, so each case starts from a fresh tree and
// schema.
class DeleteKinds : public DeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKinds, YesDeletesTheObjectAndItsNode)
{
    const DeleteCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    deleteAnswering(key, "Yes");
    EXPECT_EQ(log().toStdString(), std::string("Message(36):") + c.question + "=Yes");
    EXPECT_EQ(stored().toStdString(), c.storedAfter);
    EXPECT_FALSE(exists(key));
    EXPECT_TRUE(exists(QString::fromLatin1(c.keptKey)));
}

TEST_P(DeleteKinds, NoLeavesDatabaseAndTreeAlone)
{
    const DeleteCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    const QString before = stored();
    // The whole tree is compared, not just the node, so a change elsewhere after a No is noticed
    // too.
    const QString treeBefore = treeLines(control);
    deleteAnswering(key, "No");
    EXPECT_EQ(log().toStdString(), std::string("Message(36):") + c.question + "=No");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(treeLines(control), treeBefore);
}

// The table case takes T2, because stored() lists the fields and indexes of T1 and can then show
// them untouched. Deleting the only query leaves its part empty, hence the two bars in a row in
// "T1,T2||A,B|PK,ByB".
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteKinds,
    ::testing::Values(DeleteCase{"Table", "KT2", "Delete Table?", "T1|Q1|A,B|PK,ByB", "KT1"},
                      DeleteCase{"Query", "KQ1", "Delete QueryDef?", "T1,T2||A,B|PK,ByB", "KT2"},
                      DeleteCase{"Field", "KT1>Fields>A", "Delete Field?", "T1,T2|Q1|B|PK,ByB", "KT1>Fields>B"},
                      DeleteCase{"Index", "KT1>Indexes>PK", "Delete Index?", "T1,T2|Q1|A,B|ByB", "KT1>Indexes>ByB"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeleteTest, TableGoesWithEverythingBelowIt)
{
    deleteAnswering(QStringLiteral("KT1"), "Yes");
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1")), QString());
    // The popup menu was opened on the node now deleted. The remembered node may be none or a dead
    // handle, but it must not pass for a living one.
    EXPECT_TRUE(menuNode().isNone() || !menuNode().isAlive());
}

// The selected item was a field of the table deleted: it goes with it, and
// the tree selects nothing in place of the table.
TEST_F(DeleteTest, TheSelectedItemGoesWithTheTableItBelongsTo)
{
    click(QStringLiteral("KT1>Fields>B"));
    ASSERT_EQ(control.selectedItem()->name(), QStringLiteral("B"));
    deleteAnswering(QStringLiteral("KT1"), "Yes");
    // The selection is checked as the control's item, the tree's node and the control's node, as
    // one of them could outlive the others.
    EXPECT_EQ(control.selectedItem(), nullptr);
    EXPECT_TRUE(tree().selectedNode().isNone());
    EXPECT_TRUE(control.selectedNode().isNull());
}

TEST_F(DeleteTest, RefusedDeletionKeepsTheNodeAndSaysWhy)
{
    // Names in this set are refused by the fake when a deletion is tried. The refusal shows up
    // only after the Yes, so the log holds the question first and the reason second.
    schema().refuse.insert(QStringLiteral("T2"));
    const QString treeBefore = treeLines(control);
    deleteAnswering(QStringLiteral("KT2"), "Yes");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Table?=Yes\n"
                                    "Message(0):Cannot delete 'T2': it is in use.=OK"));
    EXPECT_EQ(stored(), QStringLiteral("T1,T2|Q1|A,B|PK,ByB"));
    EXPECT_EQ(treeLines(control), treeBefore);
}

TEST_F(DeleteTest, RefusedFieldDeletionKeepsTheField)
{
    schema().refuse.insert(QStringLiteral("B"));
    deleteAnswering(QStringLiteral("KT1>Fields>B"), "Yes");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Field?=Yes\n"
                                    "Message(0):Cannot delete 'B': it is in use.=OK"));
    EXPECT_TRUE(exists(QStringLiteral("KT1>Fields>B")));
    // The collection still lists it, so a second try asks the database again.
    schema().refuse.clear();
    deleteAnswering(QStringLiteral("KT1>Fields>B"), "Yes");
    // B is gone after the second try, which works only if the first, refused one left it in the
    // control's collection.
    EXPECT_EQ(stored(), QStringLiteral("T1,T2|Q1|A|PK,ByB"));
    EXPECT_FALSE(exists(QStringLiteral("KT1>Fields>B")));
}

TEST_F(DeleteTest, ObjectGoneBehindTheTreeIsReportedAndTheNodeStays)
{
    schema().queries.clear(); // dropped by another program; the control's list still has it
    deleteAnswering(QStringLiteral("KQ1"), "Yes");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete QueryDef?=Yes\n"
                                    "Message(0):Item not found in this collection: 'Q1'.=OK"));
    EXPECT_TRUE(exists(QStringLiteral("KQ1")));
}

class ArrowTableTest : public CommandTest {
protected:
    // Static because it is called for the base class's constructor argument, before the object
    // itself exists. "Orders" stands beside "Orders -> Archive" so that a name cut at the arrow
    // would find a real table, and the wrong one.
    static std::shared_ptr<FakeSchema> arrowSchema()
    {
        auto s = std::make_shared<FakeSchema>();
        for (const char *name : {"Orders", "Orders -> Archive", "Customers"}) {
            FakeTable t;
            t.name = QString::fromUtf8(name);
            s->tables.push_back(t);
        }
        return s;
    }
    ArrowTableTest() : CommandTest(arrowSchema()) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        setFlags(true, true, true);
        load();
    }
    QStringList tables() const
    {
        QStringList out;
        for (const auto &t : fake->schema->tables)
            out << t.name;
        return out;
    }
};

TEST_F(ArrowTableTest, TableWithAnArrowInItsNameIsDeletedByThatName)
{
    dialogs.queueAnswer(QStringLiteral("Yes"));
    // The name contains the ">" that also separates the parts of keys such as KT1>Fields, so the
    // key is built by TreeKeys and not written out by hand.
    const QString key = TreeKeys::object(QStringLiteral("Orders -> Archive"));
    command(key, "mnuDBPUDelete");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Table?=Yes"));
    // "Orders" has to survive: it is what would have been deleted had the arrow been cut off
    // first.
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("Orders"), QStringLiteral("Customers")}));
    EXPECT_FALSE(exists(key));
    EXPECT_TRUE(exists(QStringLiteral("KOrders")));
}

TEST_F(ArrowTableTest, LabelNamingNoTableIsRefusedAsNotFound)
{
    // A label in the "name -> target" form that is no table's own name. Labels
    // never carry such a suffix, so the name before the arrow would be a guess
    // that can hit another table: the deletion is refused as not found.
    ASSERT_TRUE(node(QStringLiteral("KCustomers")).setText(QStringLiteral("Customers -> Other.mdb")));
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("KCustomers"), "mnuDBPUDelete");
    // The message names the changed label, not the node's key, so the deletion goes by the text
    // shown. "Customers" is a real table here and must still be there afterwards.
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Table?=Yes\n"
                                    "Message(0):Item not found in this collection: 'Customers -> Other.mdb'.=OK"));
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("Orders"), QStringLiteral("Orders -> Archive"), QStringLiteral("Customers")}));
    EXPECT_TRUE(exists(QStringLiteral("KCustomers")));
}

struct StripCase {
    const char *name;
    const char *text;
    const char *result;
};

// Needs no control or database, as the function under test takes a text and returns one.
class StripArrowSuffixCases : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripArrowSuffixCases, CutsBeforeTheFirstArrow)
{
    EXPECT_EQ(Module1::StripArrowSuffix(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().result);
}

// The character before the arrow goes as well, whatever it is: "ab->x" gives "a", just as "Orders
// -> Other.mdb" loses its space and gives "Orders". With fewer than two characters before the
// arrow nothing is left, so "a->x" and "->x" both give an empty text. A text without an arrow
// comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, StripArrowSuffixCases,
                         ::testing::Values(StripCase{"NameAndTarget", "Orders -> Other.mdb", "Orders"},
                                           StripCase{"NoArrow", "Orders", "Orders"},
                                           StripCase{"ArrowFirst", "->x", ""},
                                           StripCase{"ArrowSecond", "a->x", ""},
                                           StripCase{"NoSpaceBeforeArrow", "ab->x", "a"},
                                           StripCase{"FirstArrowCounts", "a -> b -> c", "a"},
                                           StripCase{"Empty", "", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
