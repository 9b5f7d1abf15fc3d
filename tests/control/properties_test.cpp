// The control's properties: initial values, change notification, the
// container's store, and the layout margins.

#include "controltest.h"

#include "propertystore.h"
#include "twips.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

// Sets and reads the control's properties through its C++ setters, through Qt's meta-object and
// through a property store that saves and restores them. On writing, a value equal to its default
// is left out of the store; on reading, a key that is not there yields that default. The
// permissions default to True in a store but start False in a new control, so a False permission
// has to be written to survive. The fixture loads nothing by itself; a tree appears once a test
// sets or restores a database name.
class PropertiesTest : public ControlTest {};

TEST_F(PropertiesTest, NewInstanceStartsWithFlagsOffAndPermissionItemsHidden)
{
    EXPECT_EQ(control.databaseName(), QString());
    EXPECT_FALSE(control.allowSys());
    EXPECT_FALSE(control.allowRename());
    EXPECT_FALSE(control.allowDelete());
    EXPECT_FALSE(control.allowEdit());
    EXPECT_EQ(control.selectedItem(), nullptr);
    // The actions are looked up by object name, so these strings have to follow if a menu item is
    // renamed.
    for (const char *item : {"mnuDBPURename", "mnuDBPUDelete", "mnuDBPUEdit"})
        EXPECT_FALSE(control.findChild<QAction *>(QString::fromLatin1(item))->isVisible()) << item;
}

TEST_F(PropertiesTest, QtPropertiesUseTheControlsNamesAndNotify)
{
    for (const char *name : {"DatabaseName", "AllowSys", "AllowRename", "AllowDelete", "AllowEdit"}) {
        const int i = control.metaObject()->indexOfProperty(name);
        // indexOfProperty() gives -1 for an unknown name, so the test stops here before using the
        // index.
        ASSERT_GE(i, 0) << name;
        const QMetaProperty p = control.metaObject()->property(i);
        ASSERT_TRUE(p.hasNotifySignal()) << name;
        // The spy is made anew in each round, so every property is counted from zero.
        QSignalSpy spy(&control, p.notifySignal());
        // The name is the one text property; the others are flags, and True is a real change from
        // their initial False.
        if (qstrcmp(name, "DatabaseName") == 0)
            control.setProperty(name, fake.schema->fileName);
        else
            control.setProperty(name, true);
        EXPECT_EQ(spy.count(), 1) << name;
    }
    EXPECT_TRUE(tree().node(QStringLiteral("KT1")).ok()) << "DatabaseName loads";
    EXPECT_GE(control.metaObject()->indexOfProperty("SelectedItem"), 0);
}

TEST_F(PropertiesTest, AStoreLackingKeysGrantsThePermissions)
{
    MemoryPropertyStore store;
    // The permissions were False in this control and become True by reading an empty store: a
    // missing key means its default and not "leave as it is".
    control.readProperties(store);
    EXPECT_FALSE(control.allowSys());
    EXPECT_TRUE(control.allowRename());
    EXPECT_TRUE(control.allowDelete());
    EXPECT_TRUE(control.allowEdit());
    EXPECT_EQ(tree().nodeCount(), 0) << "an empty name loads nothing";
}

TEST_F(PropertiesTest, ANeverConfiguredInstanceIsRestoredAsItWas)
{
    MemoryPropertyStore store;
    control.writeProperties(store);
    // The name is always written (a string never equals the Boolean default);
    // AllowSys False is the default and is omitted; the permissions are written False.
    EXPECT_TRUE(store.contains(QStringLiteral("DatabaseName")));
    EXPECT_EQ(store.values().value(QStringLiteral("DatabaseName")), Variant(QString()));
    EXPECT_FALSE(store.contains(QStringLiteral("AllowSys")));
    EXPECT_EQ(store.values().value(QStringLiteral("AllowRename")), Variant(false));

    // A second control shows that the values come from the store. The permissions read False only
    // because they were written; had they been left out like AllowSys, they would come back True.
    Orvale restored;
    restored.readProperties(store);
    EXPECT_FALSE(restored.allowRename());
    EXPECT_FALSE(restored.allowDelete());
    EXPECT_FALSE(restored.allowEdit());
}

TEST_F(PropertiesTest, RestoringANameLoadsTheTree)
{
    MemoryPropertyStore store;
    // set() puts a value in as it is, without the comparison with a default that write() makes.
    store.set(QStringLiteral("DatabaseName"), Variant(fake.schema->fileName));
    store.set(QStringLiteral("AllowSys"), Variant(true));
    QSignalSpy changed(&control, &Orvale::DatabaseNameChanged);
    control.readProperties(store);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(control.allowSys());
    EXPECT_TRUE(tree().node(QStringLiteral("KT1")).ok());
}

TEST_F(PropertiesTest, SettingsStoreRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + QStringLiteral("/host.ini");
    {
        // The inner scope ends the first QSettings, which saves its changes to the file before the
        // second one is opened on it.
        QSettings settings(ini, QSettings::IniFormat);
        SettingsPropertyStore store(settings, QStringLiteral("Orvale1"));
        control.setDatabaseName(fake.schema->fileName);
        control.setAllowSys(true);
        control.setAllowEdit(true);
        control.writeProperties(store);
    }
    QSettings settings(ini, QSettings::IniFormat);
    // Flags are kept as the text "False", under a group named after the instance. The test reads
    // the raw value because this is the form an existing settings file holds.
    EXPECT_EQ(settings.value(QStringLiteral("Orvale1/AllowRename")).toString(), QStringLiteral("False"));
    EXPECT_FALSE(settings.contains(QStringLiteral("Orvale1/AllowEdit"))) << "equal to its default";
    SettingsPropertyStore store(settings, QStringLiteral("Orvale1"));
    Orvale restored;
    // Restoring a name starts a load, so the scripted dialogs are set first to take any question
    // it may ask.
    restored.setDialogService(&dialogs);
    restored.readProperties(store);
    EXPECT_EQ(restored.databaseName(), fake.schema->fileName);
    EXPECT_TRUE(restored.allowSys());
    EXPECT_FALSE(restored.allowRename());
    // This True comes from the default, since the key is not in the file.
    EXPECT_TRUE(restored.allowEdit());
}

// The settings are not the store's: should they go first, the store holds
// nothing from then on, rather than reaching a QSettings that is gone.
TEST_F(PropertiesTest, ASettingsStoreWhoseSettingsAreGoneReadsDefaults)
{
    QTemporaryDir dir;
    // Created with new so that it can be deleted while the store that refers to it is still in
    // scope.
    auto *settings = new QSettings(dir.filePath(QStringLiteral("host.ini")), QSettings::IniFormat);
    SettingsPropertyStore store(*settings, QStringLiteral("Orvale1"));
    // The last argument is the default. True differs from it and is kept, which the next read
    // confirms.
    store.write(QStringLiteral("AllowSys"), Variant(true), Variant(false));
    EXPECT_EQ(store.read(QStringLiteral("AllowSys"), Variant(false)), Variant(true));
    delete settings;
    EXPECT_EQ(store.read(QStringLiteral("AllowSys"), Variant(false)), Variant(false));
    // Writing with the settings gone must have no effect; that the test gets past this line is
    // part of what it checks.
    store.write(QStringLiteral("AllowSys"), Variant(true), Variant(false));
    control.readProperties(store);
    EXPECT_TRUE(control.allowRename()) << "read as a store without the key";
}

TEST_F(PropertiesTest, AMemoryStoreHandsOutCopies)
{
    MemoryPropertyStore store;
    store.set(QStringLiteral("AllowSys"), Variant(true));
    // Two snapshots are taken before the change, the map of values and a copy of the store, and
    // neither may follow what happens to the original.
    const QMap<QString, Variant> before = store.values();
    MemoryPropertyStore copy = store;
    // Writing a value equal to its default removes the entry already there and does not store
    // False.
    store.write(QStringLiteral("AllowSys"), Variant(false), Variant(false));
    EXPECT_FALSE(store.contains(QStringLiteral("AllowSys")));
    EXPECT_EQ(before.value(QStringLiteral("AllowSys")), Variant(true));
    EXPECT_TRUE(copy.contains(QStringLiteral("AllowSys")));
}

TEST_F(PropertiesTest, TreeKeepsItsMarginsOnEverySide)
{
    // The control is shown so that its layout is active and sets the tree's geometry on each
    // resize.
    control.show();
    control.resize(400, 300);
    const QRect g = tree().geometry();
    // The margins are 15 twips at the sides and 30 above and below. At 96 dpi a pixel is 15 twips,
    // which gives 1 and 2 pixels and a tree of 398 by 296 in a control of 400 by 300. They are
    // computed here so that the test holds at other resolutions.
    const int left = Twips::toPixelsX(&control, 15);
    const int top = Twips::toPixelsY(&control, 30);
    EXPECT_EQ(g, QRect(left, top, 400 - 2 * left, 300 - 2 * top));
    // Shrinking must keep the same margins: at 96 dpi the tree becomes 118 by 86.
    control.resize(120, 90);
    EXPECT_EQ(tree().geometry().size(), QSize(120 - 2 * left, 90 - 2 * top));
}

} // namespace
