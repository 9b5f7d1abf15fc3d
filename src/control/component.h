#pragma once
/** @file component.h
 * The component interface of libOrvaleControl: four exported C entry points
 * through which a host that only dlopen()s the library creates Orvale
 * controls by class identifier, drives them by dispatch identifier, receives
 * their event, registers the class and asks whether the library is in use.
 *
 *   DllGetClassObject    the class factory of a class identifier
 *   DllCanUnloadNow      ORV_S_OK when no object, factory or lock is alive
 *   DllRegisterServer    records the class in the per-user component registry
 *   DllUnregisterServer  removes it again
 *
 * Conventions
 * - Every call returns a 32-bit status (OrvHResult): ORV_S_OK (0) or
 *   ORV_S_FALSE (1) on success, a negative ORV_E_* code or one of the
 *   automation codes of dispatch.h (DispError) on failure, with its
 *   description in ErrorText. No exception leaves the library.
 * - Identifiers are GUID strings in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-
 *   XXXXXXXXXXXX}", matched without regard to case; the braces may be left out.
 * - Strings are UTF-8 and NUL-terminated.
 * - Controls are widgets: create and use them on the thread of the host's
 *   QApplication, which must exist before CreateInstance (ORV_E_UNEXPECTED
 *   otherwise; ORV_E_WRONG_THREAD from another thread).
 * - Objects and factories are reference counted; each starts with one
 *   reference, owned by the caller that received it.
 * - The library stays loaded once loaded (dlclose() does not unmap it): Qt
 *   keeps the library's types and resources registered for the process.
 *
 * Registry: an INI file, $XDG_CONFIG_HOME/orvale/components.ini (or
 * ~/.config/orvale/components.ini when XDG_CONFIG_HOME is unset or relative),
 * one section per class named by its identifier without braces, with the
 * keys Class, ProgID, Library (the absolute path of this library), TypeLib,
 * Interface and Version. */

#include "orvale_export.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/** A status: ORV_S_OK or ORV_S_FALSE on success, negative on failure. */
typedef int32_t OrvHResult;

#define ORV_S_OK ((OrvHResult)0) /**< success */
#define ORV_S_FALSE ((OrvHResult)1) /**< success, answering no */
#define ORV_E_NOTIMPL ((OrvHResult)0x80004001u) /**< not implemented */
#define ORV_E_NOINTERFACE ((OrvHResult)0x80004002u)     /**< the interface asked for is not offered */
#define ORV_E_POINTER ((OrvHResult)0x80004003u)         /**< a required pointer was null */
#define ORV_E_FAIL ((OrvHResult)0x80004005u) /**< an unexpected failure; ErrorText says which */
#define ORV_E_UNEXPECTED ((OrvHResult)0x8000FFFFu)      /**< no QApplication, or the control is gone */
#define ORV_E_OUTOFMEMORY ((OrvHResult)0x8007000Eu) /**< memory ran out */
#define ORV_E_INVALIDARG ((OrvHResult)0x80070057u) /**< an argument is malformed (an identifier, a count) */
#define ORV_E_WRONG_THREAD ((OrvHResult)0x8001010Eu)    /**< called off the QApplication's thread */
#define ORV_E_BADVARTYPE ((OrvHResult)0x80020008u)      /**< an argument of a type Invoke does not take */
#define ORV_E_CLASSNOTAVAILABLE ((OrvHResult)0x80040111u) /**< no class of that identifier here */
#define ORV_E_REGISTRATION ((OrvHResult)0x80040201u)    /**< the registry file could not be written */

/* The identifiers of the class, its type library and its interfaces. */
#define ORV_CLSID_ORVALE "{70308837-DEDF-49E6-A8D2-5BA3184A2C05}" /**< the class Orvale */
#define ORV_LIBID_ORVALE "{7C4FDBD9-1C5E-4D09-A80B-012B839A0C7C}" /**< the type library that describes it (class, interfaces, orvItemType) */
#define ORV_IID_ORVALE "{88E50FBA-481A-4301-8519-0BA274E27B09}" /**< its default interface _Orvale (OrvObject) */
#define ORV_IID_CLASSFACTORY "{EF69B508-9C4A-4F95-AD17-AD22987B4F6A}" /**< the class factory interface (OrvClassFactory) */
#define ORV_PROGID_ORVALE "OrvaleControl.Orvale" /**< the class's name in the registry */

/* Variant type codes: those of orv::Variant (variant.h). */
#define ORV_VT_EMPTY 0    /**< no value */
#define ORV_VT_NULL 1     /**< Null */
#define ORV_VT_I4 3       /**< a 32-bit integer, in lVal */
#define ORV_VT_R8 5       /**< a double, in dblVal */
#define ORV_VT_BSTR 8     /**< UTF-8 text, in text */
#define ORV_VT_DISPATCH 9 /**< an object, in object */
#define ORV_VT_BOOL 11    /**< a Boolean, in lVal: -1 True, 0 False */

/* Invoke kinds (OrvaleDispatch::InvokeKind). */
#define ORV_DISPATCH_PROPERTYGET 2 /**< Invoke reads the property */
#define ORV_DISPATCH_PROPERTYPUT 4 /**< Invoke writes the property */

/** A value passed to or returned by Invoke and the event sink; only the field
 * of its type is meaningful. Booleans are -1 (True) and 0 (False). */
typedef struct OrvVariant {
    int32_t type;     /**< ORV_VT_* */
    int32_t lVal;     /**< ORV_VT_I4, ORV_VT_BOOL */
    double dblVal;    /**< ORV_VT_R8 */
    const char *text; /**< ORV_VT_BSTR */
    void *object;     /**< ORV_VT_DISPATCH: an orv::DaoObject * (dao.h) */
} OrvVariant;

/** One control (below). */
typedef struct OrvObject OrvObject;

/** Called for each event, with its dispatch identifier (1: ItemSelected, whose
 * arguments are ItemName BSTR, Item DISPATCH, ItemType I4). The arguments and
 * what they point to are valid during the call only. */
typedef void (*OrvEventSink)(void *context, int32_t dispid, const OrvVariant *args, int32_t argCount);

/** One control: the default interface _Orvale, created by the class factory. */
struct OrvObject {
    /** The control as a QWidget *. The object owns it: the last Release
     * destroys it. A host may reparent it into its own window; should the
     * widget be destroyed with that window first, Widget returns null and
     * the calls below fail with ORV_E_UNEXPECTED. */
    void *(*Widget)(OrvObject *self);
    /** The orv::OrvaleDispatch * (dispatch.h) behind Invoke, for C++ hosts that
     * link the library; owned by the object; null once the widget is gone. */
    void *(*Dispatch)(OrvObject *self);
    /** The dispatch identifier of a member or event name (any case). */
    OrvHResult (*IdOfName)(OrvObject *self, const char *name, int32_t *dispid);
    /** Gets (no arguments) or puts (one argument) the member dispid. result
     * may be null; a BSTR or DISPATCH in it stays valid until the next
     * Invoke on this object or its last Release. */
    OrvHResult (*Invoke)(OrvObject *self, int32_t dispid, int32_t kind, const OrvVariant *args,
                         int32_t argCount, OrvVariant *result);
    /** Connects the event sink (one sink; a null sink disconnects). */
    OrvHResult (*Advise)(OrvObject *self, OrvEventSink sink, void *context);
    /** The description of this object's last failure ("" after a success);
     * valid until the next call on the object. */
    const char *(*ErrorText)(OrvObject *self);
    /** AddRef and Release may be called from any thread. AddRef returns the
     * references held, or 0 once the last was released. */
    uint32_t (*AddRef)(OrvObject *self);
    /** Returns the references left; at 0 the object and its control go, on
     * the application's thread: at once when called there, otherwise once its
     * event loop runs (the event sink is called no more). A Release from
     * inside the event sink takes effect once the sink returns. */
    uint32_t (*Release)(OrvObject *self);
};

/** The class factory (below). */
typedef struct OrvClassFactory OrvClassFactory;

/** The class factory of ORV_CLSID_ORVALE, from DllGetClassObject. */
struct OrvClassFactory {
    /** A new control; iid is ORV_IID_ORVALE or null (the default interface).
     * On failure *object is null. */
    OrvHResult (*CreateInstance)(OrvClassFactory *self, const char *iid, OrvObject **object);
    /** lock non-zero keeps the library in use (DllCanUnloadNow answers
     * ORV_S_FALSE) until a matching call with lock zero. */
    OrvHResult (*LockServer)(OrvClassFactory *self, int32_t lock);
    /** Returns the references left; at 0 the factory goes. Any thread. */
    uint32_t (*Release)(OrvClassFactory *self);
};

/** The factory of class clsid (ORV_CLSID_ORVALE) with interface iid
 * (ORV_IID_CLASSFACTORY, or null), as an OrvClassFactory *. On failure
 * *factory is null: ORV_E_CLASSNOTAVAILABLE, ORV_E_NOINTERFACE,
 * ORV_E_INVALIDARG for a malformed identifier, ORV_E_POINTER. */
ORVALE_EXPORT OrvHResult DllGetClassObject(const char *clsid, const char *iid, void **factory);
/** ORV_S_OK when no object or factory is alive and no lock is held, else
 * ORV_S_FALSE. */
ORVALE_EXPORT OrvHResult DllCanUnloadNow(void);
/** Records the class (replacing an earlier record of it); ORV_E_REGISTRATION
 * when the registry file cannot be written. */
ORVALE_EXPORT OrvHResult DllRegisterServer(void);
/** Removes the class's record (ORV_S_OK also when there was none);
 * ORV_E_REGISTRATION when the registry file cannot be written. */
ORVALE_EXPORT OrvHResult DllUnregisterServer(void);

/* The entry points' types, for dlsym(). */
typedef OrvHResult (*OrvDllGetClassObjectFn)(const char *clsid, const char *iid, void **factory); /**< DllGetClassObject */
typedef OrvHResult (*OrvDllCanUnloadNowFn)(void);         /**< DllCanUnloadNow */
typedef OrvHResult (*OrvDllRegisterServerFn)(void);       /**< DllRegisterServer */
typedef OrvHResult (*OrvDllUnregisterServerFn)(void);     /**< DllUnregisterServer */

#ifdef __cplusplus
} /* extern "C" */
#endif
