// The component entry points as a host that knows only the C interface uses
// them: dlopen() the library, register the class, get its factory, create a
// control, drive it by dispatch identifier, take its event, release
// everything, ask whether the library may be unloaded, unregister, dlclose().

#include "component.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace orv::test;

namespace {

// The identifiers are written out as numbers because a host stores them: a renumbered member must
// fail here, not follow a shared header.
constexpr int32_t kDatabaseName = 0x68030005;
constexpr int32_t kAllowSys = 0x68030004;
constexpr int32_t kSelectedItem = 0x68030000;
constexpr int32_t kItemSelected = 1;
// The standard automation error codes. Their top bit is set, so the literals are unsigned and the
// cast carries the bit pattern over.
constexpr OrvHResult kMemberNotFound = OrvHResult(0x80020003u);
constexpr OrvHResult kTypeMismatch = OrvHResult(0x80020005u);
constexpr OrvHResult kBadParamCount = OrvHResult(0x8002000Eu);

// The registry section is the class identifier in upper case without braces.
const QString kSection = QStringLiteral("70308837-DEDF-49E6-A8D2-5BA3184A2C05");

// The variant borrows the pointer, so the characters must outlive its use; the tests keep their
// QByteArray in a local for that reason.
OrvVariant text(const char *s)
{
    OrvVariant v{};
    v.type = ORV_VT_BSTR;
    v.text = s;
    return v;
}

OrvVariant boolean(bool b)
{
    OrvVariant v{};
    v.type = ORV_VT_BOOL;
    // Automation's true is -1, all bits set, and not 1; reading the property back below expects
    // the same value.
    v.lVal = b ? -1 : 0;
    return v;
}

// The library, opened as a host would open it, with the registry in a
// temporary config folder.
class ComponentLibrary : public ::testing::Test {
protected:
    // The config folder is set before the library is loaded, so no test touches the user's own
    // registry. RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test.
    void SetUp() override
    {
        configHome = tempDir();
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
        handle = dlopen(ORVALE_CONTROL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        getClassObject = entry<OrvDllGetClassObjectFn>("DllGetClassObject");
        canUnloadNow = entry<OrvDllCanUnloadNowFn>("DllCanUnloadNow");
        registerServer = entry<OrvDllRegisterServerFn>("DllRegisterServer");
        unregisterServer = entry<OrvDllUnregisterServerFn>("DllUnregisterServer");
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    }
    // The library's code is unmapped here, so objects and widgets that came from it must be gone
    // by now. The handle is null if loading failed.
    void TearDown() override
    {
        if (handle) {
            EXPECT_EQ(dlclose(handle), 0) << dlerror();
        }
    }
    // Looks the symbol up by its plain C name. A missing one is recorded with its name, and the
    // assertion at the end of SetUp then stops the test before a null pointer is called.
    template<class F>
    F entry(const char *name)
    {
        auto f = reinterpret_cast<F>(dlsym(handle, name));
        EXPECT_NE(f, nullptr) << name << ": " << dlerror();
        return f;
    }
    QString registryFile() const { return configHome + QStringLiteral("/orvale/components.ini"); }
    // A section of the registry as "key=value" lines.
    QString section(const QString &file, const QString &name) const
    {
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(name);
        QStringList lines;
        // The comparison below expects the keys in alphabetical order, from Class to Version.
        for (const QString &k : s.childKeys())
            lines << k + u'=' + s.value(k).toString();
        return lines.join(u'\n');
    }
    // Hands the caller one reference, to be given back with Release. It returns a value, so it
    // cannot use ASSERT: a failure is recorded and the result may be null.
    OrvClassFactory *factory()
    {
        void *f = nullptr;
        EXPECT_EQ(getClassObject(ORV_CLSID_ORVALE, ORV_IID_CLASSFACTORY, &f), ORV_S_OK);
        return static_cast<OrvClassFactory *>(f);
    }

    QString configHome;
    void *handle = nullptr;
    OrvDllGetClassObjectFn getClassObject = nullptr;
    OrvDllCanUnloadNowFn canUnloadNow = nullptr;
    OrvDllRegisterServerFn registerServer = nullptr;
    OrvDllUnregisterServerFn unregisterServer = nullptr;
};

TEST_F(ComponentLibrary, RegistrationRecordsAndRemovesTheClassAndLeavesOthersAlone)
{
    QDir().mkpath(configHome + QStringLiteral("/orvale"));
    {
        // The settings object lives in its own block because its destructor writes the file, which
        // has to be on disk before the library edits it.
        QSettings other(registryFile(), QSettings::IniFormat);
        other.setValue(QStringLiteral("11111111-2222-3333-4444-555555555555/Library"), QStringLiteral("/opt/other.so"));
    }
    ASSERT_EQ(registerServer(), ORV_S_OK);
    ASSERT_EQ(registerServer(), ORV_S_OK) << "registering again replaces the record";
    const QString expected = QStringLiteral("Class=Orvale\n"
                                            "Interface=88E50FBA-481A-4301-8519-0BA274E27B09\n"
                                            "Library=%1\n"
                                            "ProgID=OrvaleControl.Orvale\n"
                                            "TypeLib=7C4FDBD9-1C5E-4D09-A80B-012B839A0C7C\n"
                                            "Version=" ORVALE_PROJECT_VERSION)
                                 .arg(QFileInfo(QStringLiteral(ORVALE_CONTROL_LIBRARY)).absoluteFilePath());
    EXPECT_EQ(section(registryFile(), kSection).toStdString(), expected.toStdString());

    ASSERT_EQ(unregisterServer(), ORV_S_OK);
    // Opened after the removal, so that it reads the file as the library left it: the foreign
    // section is the single group remaining.
    QSettings after(registryFile(), QSettings::IniFormat);
    EXPECT_EQ(after.childGroups().join(u' ').toStdString(), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(unregisterServer(), ORV_S_OK) << "nothing left to remove is no failure";
}

TEST_F(ComponentLibrary, ARegistryThatCannotBeWrittenFailsBothWays)
{
    // The config folder is a file: no folder can be made below it.
    QFile blocker(configHome + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the folder that SetUp chose. The expectations hold only if the library reads the
    // variable at the time of the call and not once at load.
    qputenv("XDG_CONFIG_HOME", blocker.fileName().toLocal8Bit());
    EXPECT_EQ(registerServer(), ORV_E_REGISTRATION);
    EXPECT_EQ(unregisterServer(), ORV_S_OK) << "no registry, nothing to remove";
}

struct LocationCase {
    const char *name;
    bool setXdg;
    const char *xdg;   // relative to the temporary folder unless it starts with '!'
    const char *where; // the file, relative to the temporary folder
};

// Lets googletest show the case's name in its output instead of the raw bytes of the structure.
void PrintTo(const LocationCase &c, std::ostream *os) { *os << c.name; }

class RegistryLocation : public ComponentLibrary, public ::testing::WithParamInterface<LocationCase> {};

// Runs one registration under a changed HOME and XDG_CONFIG_HOME, then looks for the file where
// the case says. With "xdg" the variable is the temporary folder plus /xdg; with "!relative/cfg"
// the mark is skipped and the bare relative path is set, which must count as unset.
TEST_P(RegistryLocation, FollowsXdgConfigHome)
{
    const LocationCase &c = GetParam();
    const QString root = tempDir();
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", root.toLocal8Bit() + "/home");
    if (!c.setXdg)
        qunsetenv("XDG_CONFIG_HOME");
    else if (c.xdg[0] == '!')
        qputenv("XDG_CONFIG_HOME", c.xdg + 1);
    else
        qputenv("XDG_CONFIG_HOME", root.toLocal8Bit() + '/' + c.xdg);
    const OrvHResult registered = registerServer();
    // HOME is restored before the assertion, which would otherwise leave the function with the
    // temporary value still set for later tests. XDG_CONFIG_HOME needs no such care, as SetUp sets
    // it anew for each test.
    qputenv("HOME", home);
    ASSERT_EQ(registered, ORV_S_OK);
    const QString file = root + u'/' + QString::fromLatin1(c.where);
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(section(file, kSection).contains(QStringLiteral("Class=Orvale")));
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryLocation,
                         ::testing::Values(LocationCase{"XdgConfigHome", true, "xdg", "xdg/orvale/components.ini"},
                                           LocationCase{"UnsetMeansHomeConfig", false, "", "home/.config/orvale/components.ini"},
                                           LocationCase{"RelativeIsIgnored", true, "!relative/cfg",
                                                        "home/.config/orvale/components.ini"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A null iid asks for the factory without naming an interface; a null clsid is an error of its
// own, distinct from a malformed one.
struct FactoryCase {
    const char *name;
    const char *clsid;
    const char *iid;
    OrvHResult expected;
};

void PrintTo(const FactoryCase &c, std::ostream *os) { *os << c.name; }

class ClassFactoryLookup : public ComponentLibrary, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(ClassFactoryLookup, ByClassAndInterfaceIdentifier)
{
    const FactoryCase &c = GetParam();
    // Starts as a non-null value, so the check for null after a failure proves that the call
    // itself cleared it.
    void *f = reinterpret_cast<void *>(1);
    EXPECT_EQ(getClassObject(c.clsid, c.iid, &f), c.expected);
    if (c.expected == ORV_S_OK) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(canUnloadNow(), ORV_S_FALSE) << "a factory is alive";
        // A count of 0 shows that the caller held the sole reference. The library must then be
        // free to unload, after refused lookups as well.
        EXPECT_EQ(static_cast<OrvClassFactory *>(f)->Release(static_cast<OrvClassFactory *>(f)), 0u);
    } else {
        EXPECT_EQ(f, nullptr) << "a failure hands out nothing";
    }
    EXPECT_EQ(canUnloadNow(), ORV_S_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassFactoryLookup,
    ::testing::Values(FactoryCase{"ClassWithFactoryInterface", ORV_CLSID_ORVALE, ORV_IID_CLASSFACTORY, ORV_S_OK},
                      FactoryCase{"ClassWithNoInterfaceNamed", ORV_CLSID_ORVALE, nullptr, ORV_S_OK},
                      FactoryCase{"LowerCaseWithoutBraces", "70308837-dedf-49e6-a8d2-5ba3184a2c05", nullptr, ORV_S_OK},
                      FactoryCase{"AnotherClass", "{00000000-1111-2222-3333-444444444444}", nullptr,
                                  ORV_E_CLASSNOTAVAILABLE},
                      FactoryCase{"MalformedClass", "Orvale", nullptr, ORV_E_INVALIDARG},
                      FactoryCase{"NullClass", nullptr, nullptr, ORV_E_POINTER},
                      FactoryCase{"NotAFactoryInterface", ORV_CLSID_ORVALE, ORV_IID_ORVALE, ORV_E_NOINTERFACE},
                      FactoryCase{"MalformedInterface", ORV_CLSID_ORVALE, "{1234}", ORV_E_INVALIDARG}),
    [](const auto &info) { return std::string(info.param.name); });

// One control made through the factory; the factory is released at once, as
// hosts do, so only the object keeps the library in use.
class ComponentObject : public ComponentLibrary {
protected:
    // Builds on the loaded library and leaves the test with exactly one reference to one control.
    void SetUp() override
    {
        ComponentLibrary::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the code would go on and call a null entry point.
        if (HasFatalFailure())
            return;
        OrvClassFactory *f = factory();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CreateInstance(f, ORV_IID_ORVALE, &object), ORV_S_OK);
        ASSERT_NE(object, nullptr);
        // The factory reaches 0 although the control is alive, so a control holds no reference to
        // the factory that made it.
        EXPECT_EQ(f->Release(f), 0u);
    }
    // The order matters: release the object, let the pending widget deletion run, ask whether the
    // library is free, and close it last. Closing earlier would unmap code that the widget's
    // destructor still needs.
    void TearDown() override
    {
        if (object)
            object->Release(object);
        // Deferred deletions are normally left to the event loop, which does not run here; naming
        // the event type carries them out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(canUnloadNow(), ORV_S_OK) << "every object released";
        ComponentLibrary::TearDown();
    }
    QWidget *widget() { return static_cast<QWidget *>(object->Widget(object)); }
    OrvHResult put(int32_t dispid, OrvVariant value)
    {
        return object->Invoke(object, dispid, ORV_DISPATCH_PROPERTYPUT, &value, 1, nullptr);
    }
    // Expects success and shows the object's own error text if there is none. The variant starts
    // empty, so ORV_VT_EMPTY from a successful call means that the property has no value.
    OrvVariant get(int32_t dispid)
    {
        OrvVariant v{};
        EXPECT_EQ(object->Invoke(object, dispid, ORV_DISPATCH_PROPERTYGET, nullptr, 0, &v), ORV_S_OK)
            << object->ErrorText(object);
        return v;
    }
    // A left click on the top-level row, as the user makes it.
    void clickRow(int row)
    {
        auto *tree = widget()->findChild<QTreeView *>();
        ASSERT_NE(tree, nullptr);
        const QModelIndex item = tree->model()->index(row, 0);
        ASSERT_TRUE(item.isValid());
        const QRect r = tree->visualRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    }
    void show()
    {
        widget()->show();
        // Waits until the window is really on screen, since clicks before that may miss the rows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget()));
    }

    // The fixture's one reference. A test that releases it must set this to null, or TearDown
    // would release it a second time.
    OrvObject *object = nullptr;
};

// A copy of one event. The name is copied into a string, while item is a bare pointer without a
// reference, kept for comparison only.
struct Event {
    int32_t dispid;
    std::vector<int32_t> types;
    std::string name;
    void *item;
    int32_t kind;
};

// The context is the test's vector. The types are noted for any number of arguments, but the
// values are read only when there are three, so an event of another shape leaves kind at -1 and
// fails a comparison instead of reading past the array.
void recordEvent(void *context, int32_t dispid, const OrvVariant *args, int32_t argCount)
{
    Event e{dispid, {}, {}, nullptr, -1};
    for (int i = 0; i < argCount; ++i)
        e.types.push_back(args[i].type);
    if (argCount == 3) {
        e.name = args[0].text ? args[0].text : "";
        e.item = args[1].object;
        e.kind = args[2].lVal;
    }
    static_cast<std::vector<Event> *>(context)->push_back(e);
}

TEST_F(ComponentObject, DrivesTheControlThroughItsDispatchInterfaceAndEvent)
{
    ASSERT_NE(widget(), nullptr);
    EXPECT_NE(object->Dispatch(object), nullptr);
    EXPECT_EQ(canUnloadNow(), ORV_S_FALSE) << "a control is alive";

    int32_t id = 0;
    // The name is given in lower case on purpose: lookup by name ignores case.
    ASSERT_EQ(object->IdOfName(object, "databasename", &id), ORV_S_OK);
    EXPECT_EQ(id, kDatabaseName);
    const QByteArray file = sampleDatabase().toUtf8();
    ASSERT_EQ(put(kDatabaseName, text(file.constData())), ORV_S_OK) << object->ErrorText(object);
    const OrvVariant name = get(kDatabaseName);
    EXPECT_EQ(name.type, ORV_VT_BSTR);
    EXPECT_STREQ(name.text, file.constData());

    OrvVariant sys = get(kAllowSys);
    EXPECT_EQ(sys.type, ORV_VT_BOOL);
    EXPECT_EQ(sys.lVal, 0) << "a new control lists no system tables";
    ASSERT_EQ(put(kAllowSys, boolean(true)), ORV_S_OK);
    EXPECT_EQ(get(kAllowSys).lVal, -1);
    EXPECT_EQ(get(kSelectedItem).type, ORV_VT_EMPTY) << "nothing selected yet";

    std::vector<Event> events;
    ASSERT_EQ(object->Advise(object, recordEvent, &events), ORV_S_OK);
    show();
    clickRow(1); // the first table, below the database properties folder
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dispid, kItemSelected);
    EXPECT_EQ(events[0].types, (std::vector<int32_t>{ORV_VT_BSTR, ORV_VT_DISPATCH, ORV_VT_I4}));
    EXPECT_EQ(events[0].name, "regions");
    EXPECT_NE(events[0].item, nullptr);
    EXPECT_EQ(events[0].kind, 0) << "orvTable";
    const OrvVariant selected = get(kSelectedItem);
    EXPECT_EQ(selected.type, ORV_VT_DISPATCH);
    EXPECT_EQ(selected.object, events[0].item) << "SelectedItem is the object the event passed";

    // A null sink disconnects. The next click goes to another row, so the selection does change
    // and the silence comes from the missing sink.
    ASSERT_EQ(object->Advise(object, nullptr, nullptr), ORV_S_OK);
    clickRow(2);
    EXPECT_EQ(events.size(), 1u) << "a disconnected sink hears nothing";

    // A QPointer turns null when its widget is destroyed, so it can be tested after the object is
    // gone. Outside an event the destruction happens within Release itself, with no event loop
    // needed.
    QPointer<QWidget> control = widget();
    EXPECT_EQ(object->Release(object), 0u);
    object = nullptr;
    EXPECT_TRUE(control.isNull()) << "the last Release destroys the control";
    EXPECT_EQ(canUnloadNow(), ORV_S_OK);
}

// The lock belongs to the library and not to the factory that set it: the first factory is
// released while locked, and a second one takes the lock off. A further unlock is refused, so the
// count cannot fall below zero.
TEST_F(ComponentObject, LockServerKeepsTheLibraryInUse)
{
    OrvClassFactory *f = factory();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LockServer(f, 1), ORV_S_OK);
    EXPECT_EQ(f->Release(f), 0u);
    object->Release(object);
    object = nullptr;
    EXPECT_EQ(canUnloadNow(), ORV_S_FALSE) << "locked, though nothing is alive";
    f = factory();
    EXPECT_EQ(f->LockServer(f, 0), ORV_S_OK);
    EXPECT_EQ(f->LockServer(f, 0), ORV_E_UNEXPECTED) << "an unlock without a lock";
    f->Release(f);
    EXPECT_EQ(canUnloadNow(), ORV_S_OK);
}

struct InvokeCase {
    const char *name;
    int32_t dispid;
    int32_t kind;
    std::vector<OrvVariant> args;
    OrvHResult expected;
};

void PrintTo(const InvokeCase &c, std::ostream *os) { *os << c.name; }

class ComponentInvoke : public ComponentObject, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(ComponentInvoke, RefusesWithTheAutomationCodeAndADescription)
{
    const InvokeCase &c = GetParam();
    // Starts as a filled value, so an empty result afterwards shows that the refusal cleared it.
    OrvVariant result = boolean(true);
    EXPECT_EQ(object->Invoke(object, c.dispid, c.kind, c.args.data(), int32_t(c.args.size()), &result), c.expected);
    EXPECT_EQ(result.type, ORV_VT_EMPTY) << "a refusal returns nothing";
    EXPECT_STRNE(object->ErrorText(object), "");
    // The description has to be read before this line, because the successful get clears it.
    EXPECT_EQ(get(kAllowSys).lVal, 0) << "and changes nothing";
    EXPECT_STREQ(object->ErrorText(object), "") << "a success clears the description";
}

OrvVariant objectArg()
{
    OrvVariant v{};
    v.type = ORV_VT_DISPATCH;
    v.object = &v;
    return v;
}

// A write to the read-only SelectedItem answers like an unknown member, even with one well-formed
// argument. Too few or too many arguments give the count error, and an argument whose type cannot
// be passed at all differs from one that merely cannot be converted, such as "maybe" for a
// boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentInvoke,
    ::testing::Values(InvokeCase{"MethodCall", kAllowSys, 1, {}, kMemberNotFound},
                      InvokeCase{"UnknownMember", 0x1234, ORV_DISPATCH_PROPERTYGET, {}, kMemberNotFound},
                      InvokeCase{"PutOnReadOnly", kSelectedItem, ORV_DISPATCH_PROPERTYPUT, {boolean(true)}, kMemberNotFound},
                      InvokeCase{"TextThatIsNoBoolean", kAllowSys, ORV_DISPATCH_PROPERTYPUT, {text("maybe")}, kTypeMismatch},
                      InvokeCase{"PutWithoutValue", kAllowSys, ORV_DISPATCH_PROPERTYPUT, {}, kBadParamCount},
                      InvokeCase{"GetWithArgument", kAllowSys, ORV_DISPATCH_PROPERTYGET, {boolean(true)}, kBadParamCount},
                      InvokeCase{"ObjectArgument", kAllowSys, ORV_DISPATCH_PROPERTYPUT, {objectArg()}, ORV_E_BADVARTYPE},
                      InvokeCase{"UnknownTypeCode", kAllowSys, ORV_DISPATCH_PROPERTYPUT, {OrvVariant{77, 0, 0, nullptr, nullptr}},
                                 ORV_E_BADVARTYPE}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers both ways in which count and array can disagree: a count below zero, and a count of 1
// with no array.
TEST_F(ComponentObject, NegativeArgumentCountIsRefused)
{
    OrvVariant v = boolean(true);
    EXPECT_EQ(object->Invoke(object, kAllowSys, ORV_DISPATCH_PROPERTYPUT, &v, -1, nullptr), ORV_E_INVALIDARG);
    EXPECT_EQ(object->Invoke(object, kAllowSys, ORV_DISPATCH_PROPERTYPUT, nullptr, 1, nullptr), ORV_E_INVALIDARG);
}

// The host's sink lets go of the control while the control is still inside
// its own click handling: the control must outlive that handling.
struct ReleasingSink {
    // The fixture's own reference, not an additional one, which is why the sink's Release reaches
    // 0.
    OrvObject *object;
    int events = 0;
};

void releaseInSink(void *context, int32_t, const OrvVariant *, int32_t)
{
    auto *s = static_cast<ReleasingSink *>(context);
    ++s->events;
    EXPECT_EQ(s->object->Release(s->object), 0u);
}

TEST_F(ComponentObject, ReleaseFromInsideTheEventTakesEffectAfterIt)
{
    const QByteArray file = sampleDatabase().toUtf8();
    ASSERT_EQ(put(kDatabaseName, text(file.constData())), ORV_S_OK);
    show();
    // Taken before the click, because widget() goes through the object, which is gone afterwards.
    QPointer<QWidget> control = widget();
    ReleasingSink sink{object};
    ASSERT_EQ(object->Advise(object, releaseInSink, &sink), ORV_S_OK);
    clickRow(1);
    // The sink has already given the reference back, so TearDown must not do it again.
    object = nullptr;
    EXPECT_EQ(sink.events, 1);
    // The library counts the object as gone although the widget still waits for its deferred
    // deletion. That deletion therefore has to run before the library is closed.
    EXPECT_EQ(canUnloadNow(), ORV_S_OK) << "released once the event returned";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isNull()) << "the control goes once back in the event loop";
}

// Deleting the parent window deletes the control as its child, while the host still holds the
// object. The object must notice this: pointers come back null and calls are refused with a
// description, until TearDown releases it.
TEST_F(ComponentObject, AControlDestroyedWithItsHostsWindowLeavesTheObjectSafe)
{
    auto *window = new QWidget;
    widget()->setParent(window);
    delete window;
    EXPECT_EQ(object->Widget(object), nullptr);
    EXPECT_EQ(object->Dispatch(object), nullptr);
    OrvVariant v{};
    EXPECT_EQ(object->Invoke(object, kAllowSys, ORV_DISPATCH_PROPERTYGET, nullptr, 0, &v), ORV_E_UNEXPECTED);
    EXPECT_STREQ(object->ErrorText(object), "The control has been destroyed.");
    EXPECT_EQ(object->Advise(object, recordEvent, nullptr), ORV_E_UNEXPECTED);
    EXPECT_EQ(canUnloadNow(), ORV_S_FALSE) << "the object itself lives until released";
}

// Hosts may take and drop references on threads of their own, all at once.
TEST_F(ComponentObject, ReferencesCountedFromManyThreadsAddUp)
{
    // The fixture's reference is held throughout, so the count stays at 1 or more and none of the
    // 160000 paired releases can end the control.
    constexpr int Threads = 8, Rounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < Rounds; ++i) {
                object->AddRef(object);
                object->Release(object);
            }
        });
    // Taken while the workers run, so that this thread competes for the count too; these
    // references stay until the end.
    for (int t = 0; t < Threads; ++t)
        object->AddRef(object);
    for (auto &t : threads)
        t.join();
    // After the joins the count is 1 from the fixture plus 8 from the loop above; this call makes
    // it 10, which is Threads + 2. The 9 releases below bring it back to 1.
    EXPECT_EQ(object->AddRef(object), uint32_t(Threads + 2));
    for (int t = 0; t < Threads + 1; ++t)
        object->Release(object);
    EXPECT_NE(widget(), nullptr) << "one reference is left";
    EXPECT_EQ(canUnloadNow(), ORV_S_FALSE);
}

// The last reference dropped on another thread: the control goes on the
// application's thread, once its event loop runs, and hears no more events.
TEST_F(ComponentObject, TheLastReleaseOnAnotherThreadEndsTheControlOnTheApplicationsThread)
{
    QPointer<QWidget> control = widget();
    QThread *endedOn = nullptr;
    // Records the thread on which the widget ends; destroyed is emitted from its destructor.
    QObject::connect(control.data(), &QObject::destroyed, [&] { endedOn = QThread::currentThread(); });
    uint32_t left = 1;
    std::thread([&] { left = object->Release(object); }).join();
    object = nullptr;
    EXPECT_EQ(left, 0u);
    // This thread has handled no events since the release, so the widget must still be there.
    EXPECT_FALSE(control.isNull()) << "a widget is never destroyed on another thread";
    // Two calls are needed: the plain one delivers posted events but leaves deferred deletions
    // alone outside an event loop, and the second carries those out.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(endedOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(canUnloadNow(), ORV_S_OK);
}

TEST_F(ComponentLibrary, ControlsAreMadeOnTheApplicationsThreadOnly)
{
    OrvClassFactory *f = factory();
    ASSERT_NE(f, nullptr);
    // Non-null at first, so that the refused call has to clear it.
    OrvObject *made = reinterpret_cast<OrvObject *>(1);
    OrvHResult r = ORV_S_OK;
    // Joined at once, so r and made are settled before they are read. The factory itself comes
    // from the application's thread; what is refused is making a control elsewhere.
    std::thread([&] { r = f->CreateInstance(f, nullptr, &made); }).join();
    EXPECT_EQ(r, ORV_E_WRONG_THREAD);
    EXPECT_EQ(made, nullptr);
    // Back on the application's thread the request gets as far as its arguments: a control does
    // not offer the factory interface, and a null result pointer is an error of its own.
    EXPECT_EQ(f->CreateInstance(f, ORV_IID_CLASSFACTORY, &made), ORV_E_NOINTERFACE);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(f->CreateInstance(f, nullptr, nullptr), ORV_E_POINTER);
    f->Release(f);
    // The refused creations must leave nothing counted as alive.
    EXPECT_EQ(canUnloadNow(), ORV_S_OK);
}

} // namespace
