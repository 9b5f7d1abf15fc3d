// The Edit command and the double-click: the property behind the node is
// found under each kind of owner, a property the engine will not write gets
// the warning and no dialog, and a confirmed change relabels the property's
// node (and, for Name, the node of the renamed object).

#include "commandtest.h"

using namespace orv;
using namespace orv::test;

namespace {

// The key of a field's or an index's property is the folder's key, the owner's key, '>' and the
// property's name: 'KT1>Fields' + 'KT1>Fields>A' + '>' here. The closing '>' lets a test append
// the name, as in kFieldA + "Required".
const QString kFieldA = QStringLiteral("KT1>FieldsKT1>Fields>A>");
const QString kIndexPK = QStringLiteral("KT1>IndexesKT1>Indexes>PK>");

// Adds three properties to the first table: a one-line text, a text with CR LF inside, and a Null.
// Pushed at the end, they leave the positions of the properties already there unchanged.
std::shared_ptr<FakeSchema> editSchema()
{
    auto s = smallSchema();
    FakeTable &t1 = s->tables[0];
    t1.properties.push_back({QStringLiteral("Description"), DaoType::Text, Variant(QStringLiteral("People")), false, true});
    t1.properties.push_back(
        {QStringLiteral("ValidationText"), DaoType::Memo, Variant(QStringLiteral("Line one\r\nLine two")), false, true});
    t1.properties.push_back({QStringLiteral("Format"), DaoType::Text, Variant::null(), false, true});
    return s;
}

class EditTest : public CommandTest {
protected:
    EditTest() : CommandTest(editSchema()) {}
    void SetUp() override
    {
        // This override replaces the base one, so the base has to be called explicitly, before the
        // flags, the load and the expanding.
        CommandTest::SetUp();
        setFlags(true, true, true);
        load();
        // Parents come before their children: 'KT1', then 'KT1>Fields', then 'KT1>Fields>A'. A
        // test that looks at properties of another owner needs that owner's key added here.
        for (const char *k : {">Properties", "KT1", "KT1>Properties", "KT1>Fields", "KT1>Fields>A", "KT1>Fields>B", "KT1>Indexes",
                              "KT1>Indexes>PK", "KQ1"})
            expand(QString::fromLatin1(k));
    }
    // Queues the answers before the command, since the dialogs open and end inside it. An empty
    // list is for cases in which no property dialog may appear.
    void editAnswering(const QString &key, const QStringList &answers)
    {
        for (const QString &a : answers)
            dialogs.queueAnswer(a);
        command(key, "mnuDBPUEdit");
    }
    // Returns the fake's own property by reference, so a test can set readFails on it as well as
    // read its value. The table is taken by position, which still works after it has been renamed.
    FakeProperty &tableProperty(const char *name)
    {
        for (auto &p : schema().tables[0].properties)
            if (p.name == QLatin1String(name))
                return p;
        ADD_FAILURE() << "no property " << name;
        static FakeProperty none;
        return none;
    }
};

// The name becomes the suffix of the test's name, so it must be unique in its suite and free of
// spaces and punctuation.
struct ReadOnlyCase {
    const char *name;
    QString key;
    const char *message;
};

class EditReadOnly : public EditTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(EditReadOnly, WarnsAndOpensNoDialog)
{
    const QString before = text(GetParam().key);
    editAnswering(GetParam().key, {});
    // The whole log is compared, so a property dialog would show up as an extra 'Form:' line and
    // fail the test.
    EXPECT_EQ(log().toStdString(), std::string("Message(48):") + GetParam().message + "=OK");
    EXPECT_EQ(text(GetParam().key), before);
}

// One per owner: each is found by where its node sits.
INSTANTIATE_TEST_SUITE_P(
    Owners, EditReadOnly,
    ::testing::Values(ReadOnlyCase{"Database", QStringLiteral(">Properties>Version"), "'Version' Property is Read Only!"},
                      ReadOnlyCase{"DatabaseName", QStringLiteral(">Properties>Name"), "'Name' Property is Read Only!"},
                      ReadOnlyCase{"Table", QStringLiteral("KT1>RecordCount"), "'RecordCount' Property is Read Only!"},
                      ReadOnlyCase{"Query", QStringLiteral("KQ1>SQL"), "'SQL' Property is Read Only!"},
                      ReadOnlyCase{"Field", QStringLiteral("KT1>FieldsKT1>Fields>B>Size"), "'Size' Property is Read Only!"},
                      ReadOnlyCase{"Index", kIndexPK + QStringLiteral("Primary"), "'Primary' Property is Read Only!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditTest, BooleanFieldPropertyShowsItsNewValue)
{
    editAnswering(kFieldA + QStringLiteral("Required"), {QStringLiteral("True")});
    // A form's log line is its prompt, '=' and the scripted answer.
    EXPECT_EQ(log(), QStringLiteral("Form:Required Property Value=True"));
    EXPECT_EQ(schema().tables[0].fields[0].properties[1].value, Variant(true));
    EXPECT_EQ(text(kFieldA + QStringLiteral("Required")), QStringLiteral("Required=True"));
    // The field's own node keeps its label: a change to Required must not be taken for a rename.
    EXPECT_EQ(text(QStringLiteral("KT1>Fields>A")), QStringLiteral("A"));
}

TEST_F(EditTest, OneLineValueIsWrittenAndShown)
{
    editAnswering(QStringLiteral("KT1>Description"), {QStringLiteral("Customers of the shop")});
    EXPECT_EQ(log(), QStringLiteral("Form:Description Property Value=Customers of the shop"));
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("Customers of the shop")));
    EXPECT_EQ(text(QStringLiteral("KT1>Description")), QStringLiteral("Description=Customers of the shop"));
}

TEST_F(EditTest, MultiLineValueIsWrittenAndShownUncut)
{
    // The second line alone has 63 characters and the whole value 75 with its CR LF, so a label
    // cut at fifty characters or at the line break would differ from the one expected below.
    const QString value = QStringLiteral("First line\r\nSecond line, long enough to pass the fifty characters of a list");
    editAnswering(QStringLiteral("KT1>ValidationText"), {value});
    EXPECT_EQ(tableProperty("ValidationText").value, Variant(value));
    EXPECT_EQ(text(QStringLiteral("KT1>ValidationText")), QStringLiteral("ValidationText=") + value);
}

TEST_F(EditTest, DatabasePropertyOfAnotherTypeTakesTheText)
{
    editAnswering(QStringLiteral(">Properties>UserVersion"), {QStringLiteral("8")});
    // Compared as text, which holds whether the new value is kept as a number or as a string.
    EXPECT_EQ(schema().databaseProperties[2].value.toText(), QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral(">Properties>UserVersion")), QStringLiteral("UserVersion=8"));
}

TEST_F(EditTest, CancelLeavesTheTextAndTheValue)
{
    editAnswering(QStringLiteral("KT1>Description"), {QStringLiteral("Cancel")});
    EXPECT_EQ(log(), QStringLiteral("Form:Description Property Value=Cancel"));
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("People")));
    EXPECT_EQ(text(QStringLiteral("KT1>Description")), QStringLiteral("Description=People"));
}

TEST_F(EditTest, RefusedValueKeepsTheDialogOpenUntilCancelled)
{
    // The engine starts refusing once the dialog is up: a refusal of the
    // unchanged value written back first would make it count as read-only.
    dialogs.onEntry = [this](const ScriptedDialogs::Entry &e) {
        // The form's entry arrives before its answer is applied, so even the first answer meets
        // the refusal.
        if (e.kind == ScriptedDialogs::Entry::Form)
            schema().refuse.insert(QStringLiteral("Description"));
    };
    // Two answers are needed: the refusal of 'Bad' leaves the dialog open, and 'Cancel' then ends
    // it.
    editAnswering(QStringLiteral("KT1>Description"), {QStringLiteral("Bad"), QStringLiteral("Cancel")});
    dialogs.onEntry = nullptr;
    EXPECT_EQ(log(), QStringLiteral("Form:Description Property Value=Bad\n"
                                    "Message(0):Value refused for 'Description'.=OK\n"
                                    "Form:Description Property Value=Cancel"));
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("People")));
    EXPECT_EQ(text(QStringLiteral("KT1>Description")), QStringLiteral("Description=People"));
}

struct NameCase {
    const char *name;
    QString propertyKey;
    QString renamedKey;   // the node relabelled with the new name
    QString untouchedKey; // a node whose label stays
    // A function rather than a value, since it is called after the edit. It finds the object by
    // position, because its name has just changed.
    std::function<QString(FakeSchema &)> stored;
};

class EditName : public EditTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EditName, RelabelsTheNodeOfTheRenamedObject)
{
    const NameCase &c = GetParam();
    const QString untouched = text(c.untouchedKey);
    editAnswering(c.propertyKey, {QStringLiteral("Renamed")});
    EXPECT_EQ(c.stored(schema()), QStringLiteral("Renamed"));
    // Keys do not follow the rename: the table is still found under 'KT1' although its label now
    // reads 'Renamed', so the keys of a case serve before and after the edit.
    EXPECT_EQ(text(c.propertyKey), QStringLiteral("Name=Renamed"));
    EXPECT_EQ(text(c.renamedKey), QStringLiteral("Renamed"));
    EXPECT_EQ(text(c.untouchedKey), untouched);
}

// The untouched node is one that a misplaced relabelling could hit: the table's own folder, a
// table beside the query, or the folder that holds the field or index.
INSTANTIATE_TEST_SUITE_P(
    Owners, EditName,
    ::testing::Values(NameCase{"Table", QStringLiteral("KT1>Name"), QStringLiteral("KT1"), QStringLiteral("KT1>Properties"),
                               [](FakeSchema &s) { return s.tables[0].name; }},
                      NameCase{"Query", QStringLiteral("KQ1>Name"), QStringLiteral("KQ1"), QStringLiteral("KT1"),
                               [](FakeSchema &s) { return s.queries[0].name; }},
                      NameCase{"Field", kFieldA + QStringLiteral("Name"), QStringLiteral("KT1>Fields>A"),
                               QStringLiteral("KT1>Fields"), [](FakeSchema &s) { return s.tables[0].fields[0].name; }},
                      NameCase{"Index", kIndexPK + QStringLiteral("Name"), QStringLiteral("KT1>Indexes>PK"),
                               QStringLiteral("KT1>Indexes"),
                               [](FakeSchema &s) { return s.tables[0].indexes[0].name; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditTest, RenamedTableStillFindsItsProperties)
{
    // From here the label of 'KT1' is 'People' while its key is unchanged, and the second edit has
    // to reach the table under its new name.
    editAnswering(QStringLiteral("KT1>Name"), {QStringLiteral("People")});
    editAnswering(QStringLiteral("KT1>Description"), {QStringLiteral("Everyone")});
    EXPECT_EQ(schema().tables[0].name, QStringLiteral("People"));
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("Everyone")));
    EXPECT_EQ(text(QStringLiteral("KT1>Description")), QStringLiteral("Description=Everyone"));
}

TEST_F(EditTest, RefusedNameLeavesEveryLabel)
{
    // The name T2 is taken, so the engine refuses it and the dialog waits for the second answer.
    editAnswering(QStringLiteral("KT1>Name"), {QStringLiteral("T2"), QStringLiteral("Cancel")});
    EXPECT_EQ(log(), QStringLiteral("Form:Name Property Value=T2\n"
                                    "Message(0):Object 'T2' already exists.=OK\n"
                                    "Form:Name Property Value=Cancel"));
    EXPECT_EQ(text(QStringLiteral("KT1")), QStringLiteral("T1"));
    EXPECT_EQ(text(QStringLiteral("KT1>Name")), QStringLiteral("Name=T1"));
}

TEST_F(EditTest, DatabaseNameEditLeavesTheFolderLabel)
{
    // Name is the first database property and is read-only until this line, as the DatabaseName
    // case above shows.
    schema().databaseProperties[0].writable = true;
    control.setDatabaseName(schema().fileName); // properties are read at load
    expand(QStringLiteral(">Properties"));
    editAnswering(QStringLiteral(">Properties>Name"), {QStringLiteral("/fake/other.mdb")});
    EXPECT_EQ(text(QStringLiteral(">Properties>Name")), QStringLiteral("Name=/fake/other.mdb"));
    // The node above Name is a folder here, not a renamed object. Copying the new name to the
    // parent, as is right for a table, would have turned 'Properties' into '/fake/other.mdb'.
    EXPECT_EQ(text(QStringLiteral(">Properties")), QStringLiteral("Properties"));
}

TEST_F(EditTest, AllowEditFalseShowsTheValueLocked)
{
    control.setAllowEdit(false);
    rightClick(QStringLiteral("KT1>Description"));
    EXPECT_FALSE(menu().item(QStringLiteral("mnuDBPUEdit"))->isVisible());
    // The double-click checks no flag; the dialog shows the value and takes no typing.
    click(QStringLiteral("KT1>Description"));
    dialogs.clearLog();
    dialogs.queueAnswer(QStringLiteral("Changed"));
    tree().userDoubleClick();
    // The log records the answer the script gave, not what was written; the two checks after it
    // show that nothing changed.
    EXPECT_EQ(log(), QStringLiteral("Form:Description Property Value=Changed"));
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("People")));
    EXPECT_EQ(text(QStringLiteral("KT1>Description")), QStringLiteral("Description=People"));
}

TEST_F(EditTest, DoubleClickEditsTheClickedPropertyOnly)
{
    // No answer is queued for the field node, as no dialog may open. Its log stays empty, so the
    // second half starts without clearing it.
    click(QStringLiteral("KT1>Fields>A"));
    dialogs.clearLog();
    tree().userDoubleClick();
    EXPECT_EQ(log(), QString()) << "a field node opens no dialog";
    EXPECT_EQ(menuNode(), node(QStringLiteral("KT1>Fields>A")));

    click(kFieldA + QStringLiteral("Required"));
    dialogs.queueAnswer(QStringLiteral("True"));
    tree().userDoubleClick();
    EXPECT_EQ(log(), QStringLiteral("Form:Required Property Value=True"));
    EXPECT_EQ(text(kFieldA + QStringLiteral("Required")), QStringLiteral("Required=True"));
}

TEST_F(EditTest, ValueThatCannotBeReadIsNotWrittenBack)
{
    // Set after the tree was loaded, so the node exists and the read fails during the command
    // itself.
    tableProperty("Description").readFails = true;
    editAnswering(QStringLiteral("KT1>Description"), {});
    EXPECT_EQ(log(), QStringLiteral("Message(0):Cannot read 'Description'.=OK"));
    tableProperty("Description").readFails = false;
    // Writing back the result of the failed read would have replaced 'People'.
    EXPECT_EQ(tableProperty("Description").value, Variant(QStringLiteral("People")));
}

TEST_F(EditTest, EditOnAFolderAfterAPropertyReportsAndOpensNothing)
{
    rightClick(QStringLiteral("KT1>Description"));
    command(QStringLiteral("KT1>Fields"), "mnuDBPUEdit"); // Edit stays shown from the property's popup
    // Both messages come from the one command, in this order, and the exact comparison rules out a
    // 'Form:' line after them.
    EXPECT_EQ(log(), QStringLiteral("Message(0):Invalid procedure call or argument=OK\n"
                                    "Message(0):Item not found in this collection: ''.=OK"));
}

} // namespace
