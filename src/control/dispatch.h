#pragma once
/// @file dispatch.h
/// Late binding for hosts that script the control: the members of its default
/// interface by dispatch identifier or by name, and its event by identifier.
///
///     DISPID       member          kind
///     0x68030005   DatabaseName    string, read/write (bindable)
///     0x68030004   AllowSys        Boolean, read/write
///     0x68030003   AllowRename     Boolean, read/write
///     0x68030002   AllowDelete     Boolean, read/write
///     0x68030001   AllowEdit       Boolean, read/write
///     0x68030000   SelectedItem    object, read-only
///     1            ItemSelected    event (ItemName string, Item object, ItemType long)
///
/// Names are matched without regard to case, as late-bound callers expect.
/// Failures carry the automation error codes (as 32-bit numbers).

#include "error.h"
#include "orvale_export.h"
#include "variant.h"

#include <QList>

#include <functional>
#include <memory>

namespace orv {

class Orvale;

/// The dispatch identifiers of the default interface and of the event.
namespace DispId {
constexpr qint32 DatabaseName = 0x68030005; ///< Orvale::databaseName(), read/write
constexpr qint32 AllowSys = 0x68030004;     ///< Orvale::allowSys(), read/write
constexpr qint32 AllowRename = 0x68030003;  ///< Orvale::allowRename(), read/write
constexpr qint32 AllowDelete = 0x68030002;  ///< Orvale::allowDelete(), read/write
constexpr qint32 AllowEdit = 0x68030001;    ///< Orvale::allowEdit(), read/write
constexpr qint32 SelectedItem = 0x68030000; ///< Orvale::selectedItem(), read-only
constexpr qint32 ItemSelected = 1;          ///< the event Orvale::ItemSelected
} // namespace DispId

/// The automation error numbers of late-bound calls (Error::number).
namespace DispError {
constexpr int UnknownName = int(0x80020006u);    ///< no member of that name
constexpr int MemberNotFound = int(0x80020003u); ///< no member of that identifier, or not writable
constexpr int TypeMismatch = int(0x80020005u);   ///< a value of the wrong type
constexpr int BadParamCount = int(0x8002000Eu);  ///< the wrong number of arguments
constexpr int Disconnected = int(0x80010108u);   ///< the control is gone
} // namespace DispError

/// The default interface of one control, by dispatch identifier.
class ORVALE_EXPORT OrvaleDispatch {
public:
    /// What invoke() does with a property.
    enum InvokeKind {
        PropertyGet = 2, ///< reads it
        PropertyPut = 4  ///< writes it
    };
    /// One member of the default interface: a plain value whose members are
    /// fixed, as the interface's are.
    struct Member {
        qint32 dispid;    ///< its dispatch identifier (DispId)
        const char *name; ///< its name, as declared
        int variantType;  ///< the Variant::Type of its value
        bool writable;    ///< whether PropertyPut is allowed
    };

    /// Late binding to control, which it does not own. Should the control be
    /// destroyed first, every call fails from then on with
    /// DispError::Disconnected and the event sink is called no more.
    explicit OrvaleDispatch(Orvale &control);
    ~OrvaleDispatch();

    /// The members of the default interface, in their declared order.
    static const QList<Member> &members();
    /// The identifier of a member or of the event, by name in any case;
    /// DispError::UnknownName when there is none.
    Result<qint32> idOfName(const QString &name) const;
    /// Reads or writes a member: PropertyGet takes no arguments, PropertyPut
    /// the new value (converted as the member's type requires).
    Result<Variant> invoke(qint32 dispid, InvokeKind kind, const QList<Variant> &args = {});

    /// The event sink: called with the event's identifier and arguments
    /// (ItemName, Item, ItemType) for every ItemSelected the control raises.
    using EventSink = std::function<void(qint32 dispid, const QList<Variant> &args)>;
    /// Connects the sink; one sink at a time, an empty one disconnects.
    void setEventSink(EventSink sink);

private:
    Q_DISABLE_COPY(OrvaleDispatch)
    std::unique_ptr<class OrvaleDispatchPrivate> const d;
};

} // namespace orv
