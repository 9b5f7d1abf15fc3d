// Clicking a node hands the host the live object behind it.

#include "controltest.h"

using namespace orv;
using namespace orv::test;

namespace {

// One click and the event it must raise, written as node text, kind number and object. For field A
// that is "A|2|Field:A": the kinds in the table below are 0 table, 1 query, 2 field, 3 index, 4
// property and 5 folder.
struct ClickCase {
    const char *name;
    const char *key;
    const char *event; // "" when no event is raised
};

// Holds no parameter itself, so both parameterized suites below can share its schema and opened
// nodes.
class SelectionFixture : public ControlTest {
protected:
    void SetUp() override
    {
        // L supplies KL>AttachType, the one clicked node that has no object behind it.
        FakeTable linked;
        linked.name = QStringLiteral("L");
        linked.attributes = 0x40000000u;
        linked.connect = QStringLiteral(";DATABASE=x.mdb");
        schema().tables.push_back(linked);
        // A query property named like a database property: the click must find the query's.
        schema().queries[0].properties.push_back({QStringLiteral("Version"), DaoType::Text, Variant(QStringLiteral("q"))});
        // Loading comes after the schema edits, so that the tree is built with L and the query's
        // Version. Parents then open before their children: KT1>Fields before KT1>Fields>A.
        load();
        for (const char *k : {"KT1>Fields", "KT1>Fields>A", "KT1>Indexes", "KT1>Indexes>PK", "KT1>Properties", "KQ1"})
            expand(QString::fromLatin1(k));
    }
};

class SelectionTest : public SelectionFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SelectionTest, ClickReportsTheObject)
{
    const ClickCase &c = GetParam();
    // Created after SetUp, so the log holds this click alone.
    EventSpy spy(control);
    click(QString::fromLatin1(c.key));
    EXPECT_EQ(spy.take().toStdString(), c.event);
    // The current node moves even where no event is raised, as for KL>AttachType.
    EXPECT_EQ(currentNode(), node(QString::fromLatin1(c.key)));
    if (*c.event) {
        EXPECT_EQ(control.selectedItem(), spy.objects.back());
    }
}

// A field's or index's property key is the folder's key followed by the object's full key:
// "KT1>Fields" + "KT1>Fields>A" + ">Required". A table's property hangs directly on the table's
// key, as in KT1>RecordCount, while the database's keys start with ">".
INSTANTIATE_TEST_SUITE_P(
    Tags, SelectionTest,
    ::testing::Values(
        ClickCase{"Table", "KT1", "T1|0|TableDef:T1"},
        ClickCase{"Query", "KQ1", "Q1|1|QueryDef:Q1"},
        ClickCase{"FieldsFolder", "KT1>Fields", "Fields|5|Fields:Fields"},
        ClickCase{"Field", "KT1>Fields>A", "A|2|Field:A"},
        ClickCase{"IndexesFolder", "KT1>Indexes", "Indexes|5|Indexes:Indexes"},
        ClickCase{"Index", "KT1>Indexes>PK", "PK|3|Index:PK"},
        ClickCase{"DatabaseFolder", ">Properties", "Properties|5|Properties:Properties"},
        ClickCase{"TableFolder", "KT1>Properties", "Properties|5|Properties:Properties"},
        ClickCase{"DatabaseProperty", ">Properties>Version", "Version|4|Property:Version"},
        ClickCase{"TableProperty", "KT1>RecordCount", "RecordCount|4|Property:RecordCount"},
        ClickCase{"FieldProperty", "KT1>FieldsKT1>Fields>A>Required", "Required|4|Property:Required"},
        ClickCase{"IndexProperty", "KT1>IndexesKT1>Indexes>PK>Primary", "Primary|4|Property:Primary"},
        ClickCase{"QueryProperty", "KQ1>Version", "Version|4|Property:Version"},
        ClickCase{"AttachType", "KL>AttachType", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Both Version properties raise "Version|4|Property:Version", so only the value "q" tells them
// apart. A TEST_F in this suite runs once without a parameter and must not call GetParam().
TEST_F(SelectionTest, QueryPropertyIsTheQuerysNotTheDatabases)
{
    click(QStringLiteral("KQ1>Version"));
    auto p = std::dynamic_pointer_cast<Property>(control.selectedItem());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value()->toText(), QStringLiteral("q"));
}

// A node that stands for no object leaves the selection alone, unlike a node whose object is gone,
// which clears it.
TEST_F(SelectionTest, UntaggedNodeKeepsTheSelection)
{
    click(QStringLiteral("KT1"));
    const DaoRef before = control.selectedItem();
    click(QStringLiteral("KL>AttachType"));
    EXPECT_EQ(control.selectedItem(), before);
}

// An object deleted behind the control's back: the host must not be handed
// the previous selection under the new node's name.
TEST_F(SelectionTest, DeletedObjectSelectsNothingAndRaisesNothing)
{
    click(QStringLiteral("KT1"));
    // Without a selection here, the null expected at the end would prove nothing.
    ASSERT_TRUE(control.selectedItem());
    ASSERT_TRUE(control.currentDatabase()->queryDefs().value()->remove(QStringLiteral("Q1")));
    EventSpy spy(control);
    click(QStringLiteral("KQ1"));
    EXPECT_EQ(spy.take(), QString());
    EXPECT_EQ(control.selectedItem(), nullptr);
}

// An object another program dropped since the tree was loaded (the fake
// schema changed behind the control, its objects read and cached before):
// every kind is looked up in the file as it is now.
struct DroppedCase {
    const char *name;
    const char *key;
    void (*drop)(FakeSchema &);
};

// T1 is still the first table because SetUp appends L at the end.
void dropT1(FakeSchema &s) { s.tables.erase(s.tables.begin()); }
void dropQ1(FakeSchema &s) { s.queries.clear(); }
void dropFieldA(FakeSchema &s) { s.tables[0].fields.erase(s.tables[0].fields.begin()); }
void dropIndexPK(FakeSchema &s) { s.tables[0].indexes.clear(); }

class DroppedBehind : public SelectionFixture, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedBehind, SelectsNothingAndRaisesNothing)
{
    const DroppedCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    EventSpy spy(control);
    click(key);
    // Proves that the key selects something before the drop, and gives the control the chance to
    // cache it.
    ASSERT_NE(spy.take(), QString()) << "the object was there at first";
    // Moves the selection elsewhere, so the second click on the key is a real change and has a
    // previous object to clear. The take() after it discards KT2's own event.
    click(QStringLiteral("KT2"));
    spy.take();
    c.drop(schema());
    click(key);
    EXPECT_EQ(spy.take(), QString());
    EXPECT_EQ(control.selectedItem(), nullptr);
}

// Folders and properties are tested by dropping their owner. With dropFieldA, T1 itself remains,
// so the lookup of Required has to fail at the field.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DroppedBehind,
    ::testing::Values(DroppedCase{"Table", "KT1", dropT1}, DroppedCase{"Query", "KQ1", dropQ1},
                      DroppedCase{"Field", "KT1>Fields>A", dropFieldA}, DroppedCase{"Index", "KT1>Indexes>PK", dropIndexPK},
                      DroppedCase{"FieldsFolderOfTheTable", "KT1>Fields", dropT1},
                      DroppedCase{"IndexesFolderOfTheTable", "KT1>Indexes", dropT1},
                      DroppedCase{"PropertiesFolderOfTheTable", "KT1>Properties", dropT1},
                      DroppedCase{"PropertyOfTheTable", "KT1>RecordCount", dropT1},
                      DroppedCase{"PropertyOfTheField", "KT1>FieldsKT1>Fields>A>Required", dropFieldA},
                      DroppedCase{"PropertyOfTheIndex", "KT1>IndexesKT1>Indexes>PK>Primary", dropIndexPK},
                      DroppedCase{"PropertyOfTheQuery", "KQ1>SQL", dropQ1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SelectionTest, HostKeepsTheObjectAfterReloadAndDestruction)
{
    // Declared outside the block so that it outlives both the control and the fake database.
    DaoRef kept;
    {
        FakeDatabase fake2(smallSchema());
        auto c = std::make_unique<Orvale>();
        c->setDialogService(&dialogs);
        c->setDatabaseName(fake2.schema->fileName);
        treeViewOf(*c)->userExpand(*treeViewOf(*c)->node(QStringLiteral("KT1>Fields")));
        treeViewOf(*c)->userClick(*treeViewOf(*c)->node(QStringLiteral("KT1>Fields>A")));
        kept = c->selectedItem();
        // Setting the same name again is the reload; the control is then destroyed while fake2
        // still exists.
        c->setDatabaseName(fake2.schema->fileName);
        c.reset();
    }
    auto field = std::dynamic_pointer_cast<Field>(kept);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name(), QStringLiteral("A"));
    // Read only now, with control and database gone, so the kept field must still deliver its
    // properties by itself.
    auto props = field->properties();
    ASSERT_TRUE(props);
    EXPECT_EQ((*props)->item(QStringLiteral("Required")).value()->value()->toText(), QStringLiteral("False"));
}

} // namespace
