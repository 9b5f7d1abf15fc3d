// The component entry points: the class factory, the control objects it
// hands out, the count of what is alive, and the record of the class in the
// per-user component registry. Each entry point catches everything: a host
// that knows only the C interface must never see a C++ exception.

#include "component.h"

#include "dao.h"
#include "dispatch.h"
#include "orvale.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QUuid>

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

using orv::Variant;

// Objects and factories not yet finally released, and LockServer locks.
std::atomic<int> g_alive{0};
std::atomic<int> g_locks{0};

template<class F>
OrvHResult guarded(F &&f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc &) {
        return ORV_E_OUTOFMEMORY;
    } catch (...) {
        return ORV_E_FAIL;
    }
}

enum class IdMatch { Same, Other, Malformed };

IdMatch matchId(const char *given, const char *expected)
{
    const QUuid id = QUuid::fromString(QAnyStringView(given));
    if (id.isNull())
        return IdMatch::Malformed;
    return id == QUuid::fromString(QAnyStringView(expected)) ? IdMatch::Same : IdMatch::Other;
}

// Widgets live on the QApplication's thread only.
OrvHResult checkGuiThread()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return ORV_E_UNEXPECTED;
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return ORV_E_WRONG_THREAD;
    return ORV_S_OK;
}

// ---- values across the C interface ----

struct Converted {
    bool ok = true;
    Variant value;
};

Converted fromC(const OrvVariant &v)
{
    switch (v.type) {
    case ORV_VT_EMPTY: return {true, Variant()};
    case ORV_VT_NULL: return {true, Variant::null()};
    case ORV_VT_I4: return {true, Variant::longInt(v.lVal)};
    case ORV_VT_R8: return {true, Variant(v.dblVal)};
    case ORV_VT_BOOL: return {true, Variant(v.lVal != 0)};
    case ORV_VT_BSTR: return {true, Variant(QString::fromUtf8(v.text ? v.text : ""))};
    default: return {false, Variant()}; // objects cannot be passed in: nothing here takes one
    }
}

// Fills out from v; texts point into *textBuffer, which the caller keeps
// alive as long as out is read.
void toC(const Variant &v, OrvVariant &out, QByteArray &textBuffer)
{
    out = OrvVariant{};
    switch (v.type()) {
    case Variant::Empty: out.type = ORV_VT_EMPTY; break;
    case Variant::Null: out.type = ORV_VT_NULL; break;
    case Variant::Boolean:
        out.type = ORV_VT_BOOL;
        out.lVal = v.toBool().valueOr(false) ? -1 : 0;
        break;
    case Variant::Byte:
    case Variant::Integer:
    case Variant::Long:
        out.type = ORV_VT_I4;
        out.lVal = qint32(v.toInt64().valueOr(0));
        break;
    case Variant::Single:
    case Variant::Double:
        out.type = ORV_VT_R8;
        out.dblVal = v.toDouble().valueOr(0);
        break;
    case Variant::Object:
        out.type = ORV_VT_DISPATCH;
        out.object = v.objectValue().get();
        break;
    default: // strings, and the kinds only text can carry in C
        textBuffer = v.toText().toUtf8();
        out.type = ORV_VT_BSTR;
        out.text = textBuffer.constData();
        break;
    }
}

// ---- the control object ----

struct ControlObject final : OrvObject {
    ControlObject();

    // Counted from any thread; the object itself ends on the application's.
    std::atomic<uint32_t> refs{1};
    QPointer<orv::Orvale> control;                    // owned; may be destroyed by a host's parent first
    std::unique_ptr<orv::OrvaleDispatch> dispatch;    // owned; reset when the control goes
    QMetaObject::Connection controlGone;
    Variant lastResult;      // keeps a returned object alive
    QByteArray lastText;     // a returned string
    QByteArray errorText;    // ErrorText
    OrvEventSink sink = nullptr;
    void *sinkContext = nullptr;
    int busy = 0;            // inside a call into the control or into the sink (application's thread only)
    // What the dispatch's event sink reaches this object through: it may
    // outlive the object (see destroy), and then finds no owner.
    struct SinkLink {
        ControlObject *owner;
    };
    std::shared_ptr<SinkLink> link = std::make_shared<SinkLink>(SinkLink{this});

    static ControlObject *of(OrvObject *o) { return static_cast<ControlObject *>(o); }

    OrvHResult fail(OrvHResult code, const QString &description)
    {
        errorText = description.toUtf8();
        return code;
    }
    OrvHResult ready()
    {
        errorText.clear();
        if (const OrvHResult r = checkGuiThread(); r != ORV_S_OK)
            return fail(r, QStringLiteral("The control can only be used on the thread of a QApplication."));
        if (!control || !dispatch)
            return fail(ORV_E_UNEXPECTED, QStringLiteral("The control has been destroyed."));
        return ORV_S_OK;
    }
    // The end of the last reference. widgetNow: delete the control at once;
    // otherwise it goes when the event loop next runs.
    void destroy(bool widgetNow);
};

// Keeps a released object alive until the call it was released in returns.
struct Busy {
    ControlObject *o;
    explicit Busy(ControlObject *object) : o(object) { ++o->busy; }
    ~Busy()
    {
        if (--o->busy == 0 && o->refs == 0)
            o->destroy(false);
    }
};

void ControlObject::destroy(bool widgetNow)
{
    QObject::disconnect(controlGone);
    link->owner = nullptr;
    orv::Orvale *w = control.data();
    control.clear();
    if (widgetNow || !w) {
        dispatch.reset();
        delete w;
    } else {
        // Released from inside the control's own call chain (the event sink
        // runs inside the dispatch's own handler, inside the tree's click):
        // the control and its dispatch are still on the stack, so both go
        // only once back in the event loop.
        orv::OrvaleDispatch *d = dispatch.release();
        QObject::connect(w, &QObject::destroyed, [d] { delete d; });
        if (w->thread() == QThread::currentThread())
            w->hide();
        w->deleteLater();
    }
    delete this;
    --g_alive;
}

void *objWidget(OrvObject *self)
{
    if (!self)
        return nullptr;
    return static_cast<QWidget *>(ControlObject::of(self)->control.data());
}

void *objDispatch(OrvObject *self)
{
    if (!self)
        return nullptr;
    ControlObject *o = ControlObject::of(self);
    return o->control ? o->dispatch.get() : nullptr;
}

OrvHResult objIdOfName(OrvObject *self, const char *name, int32_t *dispid)
{
    return guarded([&] {
        if (!self)
            return ORV_E_POINTER;
        ControlObject *o = ControlObject::of(self);
        if (!name || !dispid)
            return o->fail(ORV_E_POINTER, QStringLiteral("A name and a place for its identifier are needed."));
        if (const OrvHResult r = o->ready(); r != ORV_S_OK)
            return r;
        const auto id = o->dispatch->idOfName(QString::fromUtf8(name));
        if (!id)
            return o->fail(id.error().number, id.error().description);
        *dispid = *id;
        return ORV_S_OK;
    });
}

OrvHResult objInvoke(OrvObject *self, int32_t dispid, int32_t kind, const OrvVariant *args, int32_t argCount,
                     OrvVariant *result)
{
    return guarded([&] {
        if (!self)
            return ORV_E_POINTER;
        ControlObject *o = ControlObject::of(self);
        if (result)
            *result = OrvVariant{};
        if (argCount < 0 || (argCount > 0 && !args))
            return o->fail(ORV_E_INVALIDARG, QStringLiteral("The argument list is malformed."));
        if (const OrvHResult r = o->ready(); r != ORV_S_OK)
            return r;
        // OrvaleDispatch treats every other kind as a put.
        if (kind != ORV_DISPATCH_PROPERTYGET && kind != ORV_DISPATCH_PROPERTYPUT)
            return o->fail(orv::DispError::MemberNotFound,
                           QStringLiteral("The control has properties only; invoke kind %1 is not offered.").arg(kind));
        QList<Variant> list;
        for (int i = 0; i < argCount; ++i) {
            Converted c = fromC(args[i]);
            if (!c.ok)
                return o->fail(ORV_E_BADVARTYPE, QStringLiteral("Argument %1 has a type (%2) that is not accepted.")
                                                     .arg(i + 1)
                                                     .arg(args[i].type));
            list << std::move(c.value);
        }
        Busy busy(o);
        auto r = o->dispatch->invoke(dispid, orv::OrvaleDispatch::InvokeKind(kind), list);
        if (!r)
            return o->fail(r.error().number, r.error().description);
        o->lastResult = *r;
        if (result)
            toC(o->lastResult, *result, o->lastText);
        return ORV_S_OK;
    });
}

OrvHResult objAdvise(OrvObject *self, OrvEventSink sink, void *context)
{
    return guarded([&] {
        if (!self)
            return ORV_E_POINTER;
        ControlObject *o = ControlObject::of(self);
        if (const OrvHResult r = o->ready(); r != ORV_S_OK)
            return r;
        o->sink = sink;
        o->sinkContext = context;
        if (!sink) {
            o->dispatch->setEventSink({});
            return ORV_S_OK;
        }
        o->dispatch->setEventSink([link = o->link](qint32 id, const QList<Variant> &eventArgs) {
            ControlObject *o = link->owner;
            // Released (perhaps from another thread, its end still on the way): the host hears no more.
            if (!o || !o->sink || o->refs.load() == 0)
                return;
            Busy busy(o);
            std::vector<OrvVariant> cArgs(eventArgs.size());
            std::vector<QByteArray> texts(eventArgs.size());
            for (qsizetype i = 0; i < eventArgs.size(); ++i)
                toC(eventArgs[i], cArgs[i], texts[i]);
            try {
                o->sink(o->sinkContext, id, cArgs.data(), int32_t(cArgs.size()));
            } catch (...) {
                // A C++ host's sink that throws must not unwind through Qt.
            }
        });
        return ORV_S_OK;
    });
}

const char *objErrorText(OrvObject *self)
{
    return self ? ControlObject::of(self)->errorText.constData() : "";
}

// Counts that never go below zero and never come back from it: at zero the
// object's end is under way.
uint32_t addRef(std::atomic<uint32_t> &refs)
{
    uint32_t held = refs.load();
    while (held > 0 && !refs.compare_exchange_weak(held, held + 1)) {
    }
    return held > 0 ? held + 1 : 0;
}

// The references left, or nullopt when there were none to release.
std::optional<uint32_t> release(std::atomic<uint32_t> &refs)
{
    uint32_t held = refs.load();
    while (held > 0 && !refs.compare_exchange_weak(held, held - 1)) {
    }
    return held > 0 ? std::optional<uint32_t>(held - 1) : std::nullopt;
}

uint32_t objAddRef(OrvObject *self)
{
    if (!self)
        return 0;
    return addRef(ControlObject::of(self)->refs);
}

// The last reference may go on any thread: the control, a widget, goes on the
// application's thread, now when this is it, else once that thread's event
// loop runs.
uint32_t objRelease(OrvObject *self)
{
    if (!self)
        return 0;
    ControlObject *o = ControlObject::of(self);
    const auto left = release(o->refs);
    if (!left)
        return 0; // already released, destruction pending
    if (*left > 0)
        return *left;
    auto end = [link = o->link] {
        ControlObject *owner = link->owner;
        if (!owner)
            return; // ended meanwhile, from inside a call that held it
        owner->sink = nullptr;
        // Inside the control's own call chain (the sink) the widget is still
        // on the stack: it and the object go once that call returns.
        if (owner->busy == 0)
            owner->destroy(true);
    };
    if (checkGuiThread() == ORV_S_OK)
        end();
    else if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, end, Qt::QueuedConnection);
    else if (o->busy == 0)
        o->destroy(false); // no application left to run widgets: nothing else can use the object
    return 0;
}

ControlObject::ControlObject() : OrvObject{}
{
    Widget = objWidget;
    Dispatch = objDispatch;
    IdOfName = objIdOfName;
    Invoke = objInvoke;
    Advise = objAdvise;
    ErrorText = objErrorText;
    AddRef = objAddRef;
    Release = objRelease;
}

// ---- the class factory ----

struct Factory final : OrvClassFactory {
    Factory();
    std::atomic<uint32_t> refs{1}; // counted from any thread
};

OrvHResult factoryCreateInstance(OrvClassFactory *self, const char *iid, OrvObject **object)
{
    return guarded([&] {
        if (!object)
            return ORV_E_POINTER;
        *object = nullptr;
        if (!self)
            return ORV_E_POINTER;
        if (iid) {
            const IdMatch m = matchId(iid, ORV_IID_ORVALE);
            if (m != IdMatch::Same)
                return m == IdMatch::Malformed ? ORV_E_INVALIDARG : ORV_E_NOINTERFACE;
        }
        if (const OrvHResult r = checkGuiThread(); r != ORV_S_OK)
            return r;
        auto o = std::make_unique<ControlObject>();
        o->control = new orv::Orvale;
        o->dispatch = std::make_unique<orv::OrvaleDispatch>(*o->control);
        ControlObject *raw = o.get();
        // The dispatch refers to the control: it must not outlive it.
        o->controlGone = QObject::connect(o->control.data(), &QObject::destroyed, [raw] { raw->dispatch.reset(); });
        ++g_alive;
        *object = o.release();
        return ORV_S_OK;
    });
}

OrvHResult factoryLockServer(OrvClassFactory *self, int32_t lock)
{
    if (!self)
        return ORV_E_POINTER;
    if (lock) {
        ++g_locks;
        return ORV_S_OK;
    }
    int held = g_locks.load();
    while (held > 0 && !g_locks.compare_exchange_weak(held, held - 1)) {
    }
    return held > 0 ? ORV_S_OK : ORV_E_UNEXPECTED;
}

uint32_t factoryRelease(OrvClassFactory *self)
{
    if (!self)
        return 0;
    auto *f = static_cast<Factory *>(self);
    const auto left = release(f->refs);
    if (left && *left == 0) {
        delete f;
        --g_alive;
    }
    return left.value_or(0);
}

Factory::Factory() : OrvClassFactory{}
{
    CreateInstance = factoryCreateInstance;
    LockServer = factoryLockServer;
    Release = factoryRelease;
}

// ---- registration ----

QString registryFileName()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orvale/components.ini");
}

QString registrySection()
{
    return QUuid::fromString(QAnyStringView(ORV_CLSID_ORVALE)).toString(QUuid::WithoutBraces).toUpper();
}

// The file this code was loaded from, as the loader found it.
QString libraryPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&DllRegisterServer), &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString withoutBraces(const char *id)
{
    return QUuid::fromString(QAnyStringView(id)).toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

extern "C" {

OrvHResult DllGetClassObject(const char *clsid, const char *iid, void **factory)
{
    return guarded([&] {
        if (!factory)
            return ORV_E_POINTER;
        *factory = nullptr;
        if (!clsid)
            return ORV_E_POINTER;
        const IdMatch c = matchId(clsid, ORV_CLSID_ORVALE);
        if (c != IdMatch::Same)
            return c == IdMatch::Malformed ? ORV_E_INVALIDARG : ORV_E_CLASSNOTAVAILABLE;
        if (iid) {
            const IdMatch i = matchId(iid, ORV_IID_CLASSFACTORY);
            if (i != IdMatch::Same)
                return i == IdMatch::Malformed ? ORV_E_INVALIDARG : ORV_E_NOINTERFACE;
        }
        auto *f = new Factory;
        ++g_alive;
        *factory = static_cast<OrvClassFactory *>(f);
        return ORV_S_OK;
    });
}

OrvHResult DllCanUnloadNow(void)
{
    return g_alive.load() == 0 && g_locks.load() == 0 ? ORV_S_OK : ORV_S_FALSE;
}

OrvHResult DllRegisterServer(void)
{
    return guarded([] {
        const QString library = libraryPath();
        if (library.isEmpty())
            return ORV_E_FAIL;
        const QString file = registryFileName();
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return ORV_E_REGISTRATION;
        QSettings registry(file, QSettings::IniFormat);
        if (!registry.isWritable())
            return ORV_E_REGISTRATION;
        registry.remove(registrySection());
        registry.beginGroup(registrySection());
        registry.setValue(QStringLiteral("Class"), QStringLiteral("Orvale"));
        registry.setValue(QStringLiteral("ProgID"), QStringLiteral(ORV_PROGID_ORVALE));
        registry.setValue(QStringLiteral("Library"), library);
        registry.setValue(QStringLiteral("TypeLib"), withoutBraces(ORV_LIBID_ORVALE));
        registry.setValue(QStringLiteral("Interface"), withoutBraces(ORV_IID_ORVALE));
        registry.setValue(QStringLiteral("Version"), QStringLiteral(ORVALE_VERSION_STRING));
        registry.endGroup();
        registry.sync();
        return registry.status() == QSettings::NoError ? ORV_S_OK : ORV_E_REGISTRATION;
    });
}

OrvHResult DllUnregisterServer(void)
{
    return guarded([] {
        const QString file = registryFileName();
        if (!QFileInfo::exists(file))
            return ORV_S_OK;
        QSettings registry(file, QSettings::IniFormat);
        if (!registry.childGroups().contains(registrySection()))
            return ORV_S_OK;
        if (!registry.isWritable())
            return ORV_E_REGISTRATION;
        registry.remove(registrySection());
        registry.sync();
        return registry.status() == QSettings::NoError ? ORV_S_OK : ORV_E_REGISTRATION;
    });
}

} // extern "C"
