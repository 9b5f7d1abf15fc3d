// The control by the names a Qt program expects, beside the classic ones:
// change signals only on a real change, the load's start and end, the
// selection with its item type, failures as Error values; nodes and objects
// found from each other and keys built from names.

#include "controltest.h"

#include "daoengine.h"
#include "propertystore.h"

#include <QSet>
#include <QSignalSpy>
#include <QVariant>

using namespace orv;
using namespace orv::test;

namespace {

// Every signal of the control, both sets, and every question asked, as one
// transcript in the order they came.
class Transcript {
public:
    // Connects to both sets of signals and to the dialogs' entry hook, so that signals and
    // questions land in one list and their relative order can be compared. The handlers keep this
    // object's address, so a Transcript must stay where it was built.
    Transcript(Orvale &c, ScriptedDialogs &dialogs)
    {
        // The handlers below capture this small function by value; a reference to it would dangle
        // once the constructor returns.
        auto say = [this](const QString &line) { lines << line; };
        QObject::connect(&c, &Orvale::databaseNameChanged, &c, [say](const QString &n) { say("databaseNameChanged " + n); });
        QObject::connect(&c, &Orvale::DatabaseNameChanged, &c, [say] { say("DatabaseNameChanged"); });
        QObject::connect(&c, &Orvale::loadStarted, &c, [say] { say("loadStarted"); });
        QObject::connect(&c, &Orvale::loadFinished, &c, [say](bool ok) { say(ok ? "loadFinished ok" : "loadFinished failed"); });
        QObject::connect(&c, &Orvale::ErrorReported, &c,
                         [say](int n, const QString &) { say(QStringLiteral("ErrorReported %1").arg(n)); });
        // Both error signals are recorded, the classic one by number alone and this one with its
        // description, so a transcript shows that they come as a pair and in which order.
        QObject::connect(&c, &Orvale::errorReported, &c, [say](const Error &e) {
            say(QStringLiteral("errorReported %1 %2").arg(e.number).arg(e.description));
        });
        // Pairs the two signals of one flag: the classic one carries no value, the Qt-style one
        // carries the new value.
        struct Flag {
            void (Orvale::*classic)();
            void (Orvale::*qt)(bool);
            const char *name;
        };
        for (const Flag &f : {Flag{&Orvale::AllowSysChanged, &Orvale::allowSysChanged, "allowSys"},
                              Flag{&Orvale::AllowRenameChanged, &Orvale::allowRenameChanged, "allowRename"},
                              Flag{&Orvale::AllowDeleteChanged, &Orvale::allowDeleteChanged, "allowDelete"},
                              Flag{&Orvale::AllowEditChanged, &Orvale::allowEditChanged, "allowEdit"}}) {
            const QString n = QString::fromLatin1(f.name);
            // The classic line is built by raising the first letter, so "allowSys" is logged as
            // "AllowSysChanged" and the two signals differ in the transcript by that letter and by
            // the value.
            QObject::connect(&c, f.classic, &c, [say, n] { say(n.at(0).toUpper() + n.mid(1) + "Changed"); });
            QObject::connect(&c, f.qt, &c, [say, n](bool on) { say(n + "Changed " + (on ? "true" : "false")); });
        }
        // Questions are logged at the moment they are asked, which places them before or after
        // loadFinished. A message box is logged by its style number only; other kinds of entry are
        // ignored.
        dialogs.onEntry = [say](const ScriptedDialogs::Entry &e) {
            if (e.kind == ScriptedDialogs::Entry::OpenFile)
                say("asked open " + e.text);
            else if (e.kind == ScriptedDialogs::Entry::Message)
                say(QStringLiteral("asked message %1").arg(e.style));
        };
    }
    // Returns what has come since the last call and empties the list, so each expectation covers
    // only the steps just before it. Call it and drop the result to discard the noise of a setup
    // step.
    std::string take()
    {
        const QString s = lines.join(u'\n');
        lines.clear();
        return s.toStdString();
    }
    QStringList lines;
};

class QtNamesTest : public ControlTest {
protected:
    // The base class has already built the control and the dialogs when this runs, so the
    // transcript hears everything from the first step of a test on.
    QtNamesTest() : said(control, dialogs) {}
    Transcript said;
};

TEST_F(QtNamesTest, TheFlagsTellAChangeOnlyWhenThereIsOneTheClassicSignalsEveryAssignment)
{
    // The flag is False already, so only the classic signal may come.
    control.setAllowSys(false);
    EXPECT_EQ(said.take(), std::string("AllowSysChanged")) << "False already";
    control.setAllowSys(true);
    control.setAllowSys(true);
    // Two names for one flag: set through the Qt-style property and cleared through the classic
    // one, it gives both signals each time, whichever name was used.
    control.setProperty("allowRename", true);
    control.setProperty("AllowRename", false);
    control.setAllowDelete(true);
    control.setAllowEdit(true);
    control.setAllowEdit(false);
    EXPECT_EQ(said.take(), std::string("AllowSysChanged\nallowSysChanged true\n"
                                          "AllowSysChanged\n"
                                          "AllowRenameChanged\nallowRenameChanged true\n"
                                          "AllowRenameChanged\nallowRenameChanged false\n"
                                          "AllowDeleteChanged\nallowDeleteChanged true\n"
                                          "AllowEditChanged\nallowEditChanged true\n"
                                          "AllowEditChanged\nallowEditChanged false"));
    EXPECT_TRUE(control.property("allowSys").toBool());
    EXPECT_TRUE(control.property("allowDelete").toBool());
}

// Every flag by both its names: the classic signal after every assignment,
// the Qt-style one (with the new value) only when the value changed.
class QtStyleFlag : public QtNamesTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(QtStyleFlag, NotifiesOnlyARealChange)
{
    const QByteArray name = GetParam();
    QByteArray classic = name;
    // Raises the first letter to get the classic name, "showCounts" becoming "ShowCounts". A new
    // flag has to keep to this pairing for the test to find it.
    classic[0] = char(QChar::toUpper(uint(classic[0])));
    const QMetaObject *mo = control.metaObject();
    const QMetaProperty qt = mo->property(mo->indexOfProperty(name));
    const QMetaProperty old = mo->property(mo->indexOfProperty(classic));
    // An unknown name gives an invalid property, so the test stops here before making spies on
    // signals that do not exist.
    ASSERT_TRUE(qt.isValid() && qt.hasNotifySignal()) << name.constData();
    ASSERT_TRUE(old.isValid() && old.hasNotifySignal()) << classic.constData();
    QSignalSpy qtSpy(&control, qt.notifySignal());
    QSignalSpy oldSpy(&control, old.notifySignal());
    // True goes in by the Qt-style name and False by the classic one. From an initial False the
    // first, third and fifth assignments change the value and the second and fourth repeat it:
    // five classic signals, three Qt-style ones.
    for (bool value : {true, true, false, false, true})
        ASSERT_TRUE(control.setProperty(value ? name : classic, value));
    EXPECT_EQ(oldSpy.count(), 5) << "every assignment";
    ASSERT_EQ(qtSpy.count(), 3) << "false to true, to false, to true";
    // The second real change is the one to False, so this checks that the signal carries the new
    // value and not the old.
    EXPECT_EQ(qtSpy.at(1).value(0).toBool(), false);
    EXPECT_TRUE(control.property(name).toBool());
    EXPECT_TRUE(control.property(classic).toBool());
}

// The flag's name becomes the end of the test's name, which GoogleTest allows only letters, digits
// and underscores in. Each flag listed must start False, or the count of changes would be off.
INSTANTIATE_TEST_SUITE_P(Flags, QtStyleFlag,
                         ::testing::Values("allowSys", "allowRename", "allowDelete", "allowEdit", "showRelations",
                                           "showCounts", "browseQueries", "keepState", "filterFields", "allowConvert"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(QtNamesTest, TheFilterTellsItsNewTextOnlyWhenItChanges)
{
    load();
    QSignalSpy qtSpy(&control, &Orvale::filterChanged);
    QSignalSpy oldSpy(&control, &Orvale::FilterChanged);
    // Three assignments but two changes: "T*", then the same text again through the property, then
    // empty.
    control.setFilter(QStringLiteral("T*"));
    control.setProperty("filter", QStringLiteral("T*"));
    control.setFilter(QString());
    EXPECT_EQ(oldSpy.count(), 3);
    ASSERT_EQ(qtSpy.count(), 2);
    EXPECT_EQ(qtSpy.at(0).value(0).toString(), QStringLiteral("T*"));
    EXPECT_EQ(qtSpy.at(1).value(0).toString(), QString());
}

TEST_F(QtNamesTest, EachQtStylePropertyNotifiesAndStaysOutOfFormFiles)
{
    const QMetaObject *mo = control.metaObject();
    // Unlike the flag tests this list also holds the name, the filter and the selected item; each
    // must have a signal called after the property itself with "Changed" added.
    for (const char *name : {"databaseName", "allowSys", "allowRename", "allowDelete", "allowEdit", "selectedItem",
                             "showRelations", "showCounts", "browseQueries", "keepState", "filterFields", "filter",
                             "allowConvert"}) {
        const QMetaProperty p = mo->property(mo->indexOfProperty(name));
        ASSERT_TRUE(p.isValid()) << name;
        EXPECT_TRUE(p.hasNotifySignal()) << name;
        EXPECT_EQ(p.notifySignal().name(), QByteArray(name) + "Changed") << name;
        EXPECT_FALSE(p.isDesignable()) << name << ": Designer shows and .ui files keep the classic one";
        EXPECT_FALSE(p.isStored()) << name;
    }
    // The counterpart: the classic name stays visible in Designer, so a form keeps one copy of the
    // value and not two.
    EXPECT_TRUE(mo->property(mo->indexOfProperty("DatabaseName")).isDesignable());
}

TEST_F(QtNamesTest, TheNameChangesBeforeTheLoadItStartsAndOnlyWhenItDiffers)
{
    load();
    // The Qt-style signal comes before the load and the classic one after it. A handler of
    // databaseNameChanged still finds the old state of the tree, one of DatabaseNameChanged the
    // finished load.
    EXPECT_EQ(said.take(), std::string("databaseNameChanged /fake/test.mdb\nloadStarted\nloadFinished ok\n"
                                          "DatabaseNameChanged"));
    load();
    EXPECT_EQ(said.take(), std::string("loadStarted\nloadFinished ok\nDatabaseNameChanged"))
        << "the same name loads again, as the classic property does, but has not changed";
    // Refresh assigns no name, so neither name signal comes, only the start and end of the load.
    control.refresh();
    EXPECT_EQ(said.take(), std::string("loadStarted\nloadFinished ok"));
}

TEST_F(QtNamesTest, AMissingFileFinishesItsLoadBeforeTheQuestionThatStartsTheNext)
{
    // The answer has to be queued first, because the question is asked inside setDatabaseName().
    dialogs.queueAnswer(schema().fileName);
    control.setDatabaseName(QStringLiteral("/nowhere/missing.mdb"));
    // The first load is reported as failed before the user is asked, so a host never sees two
    // loads open at once. The answer then runs a whole second assignment inside the first, which
    // is why DatabaseNameChanged comes twice at the end: once for the inner call, once for the
    // outer.
    EXPECT_EQ(said.take(), std::string("databaseNameChanged /nowhere/missing.mdb\n"
                                          "loadStarted\n"
                                          "ErrorReported 3024\n"
                                          "errorReported 3024 Could not find file '/nowhere/missing.mdb'.\n"
                                          "loadFinished failed\n"
                                          "asked open Open Database\n"
                                          "databaseNameChanged /fake/test.mdb\n"
                                          "loadStarted\n"
                                          "loadFinished ok\n"
                                          "DatabaseNameChanged\n"
                                          "DatabaseNameChanged"));
}

TEST_F(QtNamesTest, AFailedOpenOrAnUnreadableListFinishesNotOk)
{
    // This file is there but cannot be opened. It leads to a message and not to the question for
    // another file, and the message comes before loadFinished, where the question for a missing
    // file comes after it.
    schema().brokenFiles.insert(QStringLiteral("/fake/broken.mdb"));
    control.setDatabaseName(QStringLiteral("/fake/broken.mdb"));
    EXPECT_EQ(said.take(), std::string("databaseNameChanged /fake/broken.mdb\nloadStarted\nErrorReported 3343\n"
                                          "errorReported 3343 '/fake/broken.mdb' is not a database file.\n"
                                          "asked message 0\nloadFinished failed\nDatabaseNameChanged"));

    // Here the database opens and only the list of queries fails. The error is reported without a
    // dialog and the load counts as failed.
    schema().queriesError = makeError(ErrorNumber::NoPermission, QStringLiteral("No queries for you."));
    load();
    EXPECT_EQ(said.take(), std::string("databaseNameChanged /fake/test.mdb\nloadStarted\nErrorReported 3033\n"
                                          "errorReported 3033 No queries for you.\nloadFinished failed\n"
                                          "DatabaseNameChanged"));
    // So a failed load does not mean an empty tree: loadFinished(false) may come with part of it
    // shown.
    EXPECT_TRUE(control.node(QStringLiteral("KT1")).isValid()) << "the tables are shown all the same";
}

TEST_F(QtNamesTest, ALoadReplacedFromAHandlerIsFinishedFirst)
{
    // The replacing load raises loadStarted as well and calls this handler again. The flag lets
    // only the first call through, for exchange() returns the old value, False once and True from
    // then on; without it the handler would start loads without end.
    bool once = false;
    QObject::connect(&control, &Orvale::loadStarted, &control, [&] {
        if (!std::exchange(once, true))
            control.setDatabaseName(schema().fileName);
    });
    control.setDatabaseName(QStringLiteral("/nowhere/first.mdb"));
    // The transcript was connected earlier than the handler, so it logs each loadStarted before
    // the handler acts. The first load is closed as failed before the second starts, which keeps
    // starts and ends in pairs. No error 3024 appears, because the missing file was given up
    // before it was reported.
    EXPECT_EQ(said.take(), std::string("databaseNameChanged /nowhere/first.mdb\n"
                                          "loadStarted\n"
                                          "databaseNameChanged /fake/test.mdb\n"
                                          "loadFinished failed\n"
                                          "loadStarted\n"
                                          "loadFinished ok\n"
                                          "DatabaseNameChanged\n"
                                          "DatabaseNameChanged"));
    EXPECT_TRUE(dialogs.log().isEmpty()) << "the first load asked nothing";
}

TEST_F(QtNamesTest, RestoringTellsWhatChangedWithoutTheClassicFlagSignals)
{
    // Delete is granted beforehand so that restoring it to True is no change and must stay silent.
    control.setAllowDelete(true);
    said.take();
    MemoryPropertyStore store;
    store.set(QStringLiteral("DatabaseName"), Variant(schema().fileName));
    // Edit is stored as False on purpose; left out, it would read as granted and be told as a
    // change.
    store.set(QStringLiteral("AllowEdit"), Variant(false));
    control.readProperties(store); // Rename and Delete read as granted; Delete already was
    // The flag is told before the name, so the load started by the name already runs with the
    // restored flags.
    EXPECT_EQ(said.take(), std::string("allowRenameChanged true\n"
                                          "databaseNameChanged /fake/test.mdb\n"
                                          "loadStarted\nloadFinished ok\nDatabaseNameChanged"));
}

// One kind of node: the test's name, the key to select, the name the host should hear, and the
// item type beside the classic kind it maps to.
struct SelectCase {
    const char *name;
    const char *key;
    const char *itemName;
    ItemType type;
    int classic;
};
// GoogleTest finds this by argument type and uses it to name the case in its output; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const SelectCase &c, std::ostream *os) { *os << c.name; }

class ItemSelectedTypes : public QtNamesTest, public ::testing::WithParamInterface<SelectCase> {};

// Selects one node and compares what the two sets of signals say of it. The Qt-style type must
// agree with the signal's own object, with the node's kind and, through classicItemType(), with
// the number the classic event carries.
TEST_P(ItemSelectedTypes, TellTheCollectionsApartWhereTheClassicKindSaysCollection)
{
    const SelectCase &c = GetParam();
    load();
    QStringList heard;
    QObject::connect(&control, &Orvale::itemSelected, &control,
                     [&](const QString &name, const DaoRef &item, ItemType type) {
                         heard << QStringLiteral("%1 %2 %3").arg(name).arg(int(type)).arg(describe(item));
                         EXPECT_EQ(itemTypeOf(item->kind()), type) << "the object's own kind agrees";
                     });
    EventSpy classic(control);
    ASSERT_TRUE(control.selectNode(QString::fromLatin1(c.key)));
    ASSERT_FALSE(heard.isEmpty()); // opening a fields folder on the way tells too
    // Only the last event is compared, as selecting "KT1>Fields>A" tells of Fields first and then
    // of A. The separator after the number belongs to the prefix, so that a 1 does not match a 12.
    EXPECT_TRUE(heard.last().startsWith(QStringLiteral("%1 %2 ").arg(QLatin1String(c.itemName)).arg(int(c.type))))
        << heard.last().toStdString();
    // Both signals must come equally often, for the openings on the way as well as for the
    // selection.
    EXPECT_EQ(heard.size(), classic.events.size());
    EXPECT_TRUE(classic.events.last().startsWith(QStringLiteral("%1|%2|").arg(QLatin1String(c.itemName)).arg(c.classic)))
        << classic.events.last().toStdString();
    EXPECT_EQ(Orvale::classicItemType(c.type), c.classic);
    EXPECT_EQ(control.node(QString::fromLatin1(c.key)).kind(), c.type);
}

// Fields, Indexes and Properties share the classic collection kind and differ only in their item
// type, which is the distinction this test is about.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ItemSelectedTypes,
    ::testing::Values(SelectCase{"Table", "KT1", "T1", ItemType::Table, Orvale::orvTable},
                      SelectCase{"Query", "KQ1", "Q1", ItemType::Query, Orvale::orvQuery},
                      SelectCase{"Fields", "KT1>Fields", "Fields", ItemType::Fields, Orvale::orvCollection},
                      SelectCase{"Field", "KT1>Fields>A", "A", ItemType::Field, Orvale::orvField},
                      SelectCase{"Indexes", "KT1>Indexes", "Indexes", ItemType::Indexes, Orvale::orvCollection},
                      SelectCase{"Index", "KT1>Indexes>PK", "PK", ItemType::Index, Orvale::orvIndex},
                      SelectCase{"DatabaseProperties", ">Properties", "Properties", ItemType::Properties,
                                 Orvale::orvCollection},
                      SelectCase{"TableProperty", "KT1>RecordCount", "RecordCount", ItemType::Property,
                                 Orvale::orvProperty}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QtNamesTest, TheSelectedItemNotifiesWhenAnotherObjectIsSelected)
{
    load();
    QSignalSpy changed(&control, &Orvale::selectedItemChanged);
    // Selected twice, to show that the notification depends on the object and not on the call.
    control.selectNode(QStringLiteral("KT1"));
    control.selectNode(QStringLiteral("KT1"));
    ASSERT_EQ(changed.count(), 1) << "the same table object twice";
    // The first argument of the first signal: it carries the newly selected object itself.
    EXPECT_EQ(changed.first().first().value<DaoRef>(), control.selectedItem());
    control.selectNode(QStringLiteral("KT2"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(control.property("selectedItem").value<DaoRef>()->name(), QStringLiteral("T2"));
    control.selectNode(QStringLiteral("KT1>AttachType")); // no such node: nothing changes
    EXPECT_EQ(changed.count(), 2);
}

// Every node that stands for an object: the object behind it, found without
// a click, leads back to it; its key is the one TreeKey builds.
TEST_F(QtNamesTest, NodesAndObjectsLeadToEachOtherAndTreeKeyBuildsTheirKeys)
{
    load();
    // Each key is given as TreeKey builds it and as it reads in full. Properties of fields and
    // indexes repeat the folder's key, those of a table or query leave the folder out, and those
    // of the database keep it, with nothing before the first separator.
    const std::vector<std::pair<QString, QString>> nodes = {
        {TreeKey::databaseProperties(), QStringLiteral(">Properties")},
        {TreeKey::databaseProperty(QStringLiteral("Version")), QStringLiteral(">Properties>Version")},
        {TreeKey::table(QStringLiteral("T1")), QStringLiteral("KT1")},
        {TreeKey::fields(QStringLiteral("T1")), QStringLiteral("KT1>Fields")},
        {TreeKey::field(QStringLiteral("T1"), QStringLiteral("A")), QStringLiteral("KT1>Fields>A")},
        {TreeKey::fieldProperty(QStringLiteral("T1"), QStringLiteral("A"), QStringLiteral("Required")),
         QStringLiteral("KT1>FieldsKT1>Fields>A>Required")},
        {TreeKey::indexes(QStringLiteral("T1")), QStringLiteral("KT1>Indexes")},
        {TreeKey::index(QStringLiteral("T1"), QStringLiteral("PK")), QStringLiteral("KT1>Indexes>PK")},
        {TreeKey::indexProperty(QStringLiteral("T1"), QStringLiteral("PK"), QStringLiteral("Primary")),
         QStringLiteral("KT1>IndexesKT1>Indexes>PK>Primary")},
        {TreeKey::tableProperties(QStringLiteral("T1")), QStringLiteral("KT1>Properties")},
        {TreeKey::tableProperty(QStringLiteral("T1"), QStringLiteral("RecordCount")), QStringLiteral("KT1>RecordCount")},
        {TreeKey::query(QStringLiteral("Q1")), QStringLiteral("KQ1")},
        {TreeKey::queryProperty(QStringLiteral("Q1"), QStringLiteral("SQL")), QStringLiteral("KQ1>SQL")},
    };
    // Made after the load, so that it hears only what the lookups below cause.
    EventSpy classic(control);
    // The tree stays open from one round to the next, so a folder on the way tells the host only
    // the first time: Fields when A is looked for, A when its Required is looked for. The indexes
    // folder opens without an event.
    for (const auto &[built, key] : nodes) {
        EXPECT_EQ(built, key);
        const TreeNode n = control.findNode(key);
        ASSERT_TRUE(n.isValid()) << key.toStdString();
        // Goes from node to object and back. The last check compares handles, so the object has to
        // lead to the very same node and not merely to one with an equal key.
        const DaoRef object = control.objectFromNode(n);
        ASSERT_TRUE(object) << key.toStdString();
        EXPECT_EQ(itemTypeOf(object->kind()), n.kind()) << key.toStdString();
        EXPECT_EQ(control.nodeFromObject(*object), n) << key.toStdString();
    }
    EXPECT_EQ(control.selectedItem(), nullptr) << "looking an object up selects nothing";
    EXPECT_EQ(classic.take().toStdString(), "Fields|5|Fields:Fields\nA|2|Field:A")
        << "only the openings on the way, as findNode's";
}

TEST_F(QtNamesTest, KeysEscapeWhatNamesHoldAndTheNodeOfAnotherDatabaseIsNone)
{
    FakeTable odd;
    // The name holds both characters that matter in a key, the separator and the backslash that
    // escapes it. Each gets a backslash in front, so a>b\c becomes Ka\>b\\c and the lookup does
    // not split the name in two.
    odd.name = QStringLiteral("a>b\\c");
    odd.fields = {{QStringLiteral("x>y"), {}}};
    // Added before the load, since the tree shows the tables as they were when it was read.
    schema().tables.push_back(odd);
    load();
    EXPECT_EQ(TreeKey::table(odd.name), QStringLiteral("Ka\\>b\\\\c"));
    const TreeNode field = control.findNode(TreeKey::field(odd.name, QStringLiteral("x>y")));
    ASSERT_TRUE(field.isValid());
    EXPECT_EQ(field.text(), QStringLiteral("x>y"));

    const DaoRef before = control.objectFromNode(control.node(QStringLiteral("KT1")));
    ASSERT_TRUE(before);
    load(); // the file opened anew: another database object, another engine
    // The new tree has a KT1 with the same name, yet the old object leads to no node: a match
    // needs the same database and not just the same name.
    EXPECT_TRUE(control.nodeFromObject(*before).isNull());
    EXPECT_TRUE(control.nodeFromObject(*control.currentDatabase()).isNull()) << "the database has no node";

    // A second control on the same file has equal keys and a valid handle, so only the owner of
    // the node can tell the two apart.
    Orvale other;
    other.setDialogService(&dialogs);
    other.setDatabaseName(schema().fileName);
    EXPECT_EQ(control.objectFromNode(other.node(QStringLiteral("KT1"))), nullptr) << "another control's node";
    EXPECT_EQ(control.objectFromNode(TreeNode()), nullptr);
}

TEST_F(QtNamesTest, AnObjectOpensItsDatabaseAfterTheControlHasReloaded)
{
    load();
    DaoRef table;
    // Keeps the object the way a host does that stores what the signal hands it and uses it later.
    QObject::connect(&control, &Orvale::itemSelected, &control, [&](const QString &, const DaoRef &item, ItemType) { table = item; });
    control.selectNode(QStringLiteral("KT1"));
    ASSERT_TRUE(table);
    std::shared_ptr<Database> first = control.currentDatabase();
    EXPECT_EQ(table->database(), first) << "the database it came from, while held";
    // The control now works on a new database object, while the one held here stays alive and
    // stays the answer of the table taken from it.
    load();
    ASSERT_NE(control.currentDatabase(), first);
    EXPECT_EQ(table->database(), first);
    EXPECT_EQ(first->database(), first) << "a database answers itself";

    // Every Database over the first file let go: the table keeps the file open.
    std::weak_ptr<Database> gone = first;
    // Only the address is kept, for the comparison below. Holding the shared pointer would keep
    // the engine alive from here and hide whether the table does so.
    const Engine *engine = engineOf(*first).get();
    first.reset();
    // Letting go of the last reference in the test ends the Database object, so the table does not
    // hold it; what the table holds is the engine behind it.
    ASSERT_TRUE(gone.expired());
    // With the old object gone the table makes a new Database over its engine. The engine's
    // address is unchanged, so the file was not opened a second time.
    const std::shared_ptr<Database> again = table->database();
    ASSERT_TRUE(again);
    EXPECT_EQ(engineOf(*again).get(), engine) << "a database over the same open file";
    // As long as someone holds that Database, further calls return the same one, so a host may
    // compare the pointers.
    EXPECT_EQ(table->database(), again) << "made once while held";
    (void)again->openRecordset(table->name()); // the fake engine has no records, but hears the request
    // The latest request names the table, which shows that the new Database reaches the same fake
    // engine and its schema.
    EXPECT_EQ(schema().recordRequests.back().source, QStringLiteral("T1"));
}

TEST_F(QtNamesTest, NodeHandlesAreValuesForQtsContainersAndVariants)
{
    load();
    // Three handles go in, two of them for KT1 by different calls. The set keeps two only if equal
    // handles also have equal hashes.
    QSet<TreeNode> seen;
    seen.insert(control.node(QStringLiteral("KT1")));
    seen.insert(control.findNode(QStringLiteral("KT1")));
    seen.insert(control.node(QStringLiteral("KT2")));
    EXPECT_EQ(seen.size(), 2) << "two handles on one node hash and compare alike";
    // The handle passes through a QVariant by value and must still name its node when it comes
    // out.
    const QVariant v = QVariant::fromValue(control.node(QStringLiteral("KQ1")));
    EXPECT_EQ(v.value<TreeNode>().key(), QStringLiteral("KQ1"));
    // Empty handles compare equal, so they must hash alike too.
    EXPECT_EQ(qHash(TreeNode()), qHash(TreeNode()));
}

TEST_F(QtNamesTest, AListOfMembersTakenStaysAsItWasWhenTheCollectionChanges)
{
    load();
    auto tables = *control.currentDatabase()->tableDefs();
    // The list is a copy that shares ownership of its members, so the TableDef of T1 lives on
    // after the collection has dropped it.
    const QList<std::shared_ptr<TableDef>> before = tables->items();
    ASSERT_TRUE(tables->remove(QStringLiteral("T1")).ok());
    // The test stops here if the size is wrong, before the index below could run past the end.
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(before.at(0)->name(), QStringLiteral("T1"));
    // The collection itself has moved on: T2 is now its first member, while in the list taken
    // earlier T1 still is.
    EXPECT_EQ(tables->items().size(), 1);
    EXPECT_EQ(tables->items().at(0)->name(), QStringLiteral("T2"));
}

} // namespace
