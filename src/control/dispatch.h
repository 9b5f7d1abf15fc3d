#pragma once
// Late binding for hosts that script the control: the members of its default
// interface by dispatch identifier or by name, and its event by identifier.
//
//   DISPID       member          kind
//   0x68030005   DatabaseName    string, read/write (bindable)
//   0x68030004   AllowSys        Boolean, read/write
//   0x68030003   AllowRename     Boolean, read/write
//   0x68030002   AllowDelete     Boolean, read/write
//   0x68030001   AllowEdit       Boolean, read/write
//   0x68030000   SelectedItem    object, read-only
//   1            ItemSelected    event (ItemName string, Item object, ItemType long)
//
// Names are matched without regard to case, as late-bound callers expect.
// Failures carry the automation error codes (as 32-bit numbers).

#include "error.h"
#include "orvale_export.h"
#include "variant.h"

#include <QList>

#include <functional>
#include <memory>

namespace orv {

class Orvale;

namespace DispId {
constexpr qint32 DatabaseName = 0x68030005;
constexpr qint32 AllowSys = 0x68030004;
constexpr qint32 AllowRename = 0x68030003;
constexpr qint32 AllowDelete = 0x68030002;
constexpr qint32 AllowEdit = 0x68030001;
constexpr qint32 SelectedItem = 0x68030000;
constexpr qint32 ItemSelected = 1;
} // namespace DispId

namespace DispError {
constexpr int UnknownName = int(0x80020006u);
constexpr int MemberNotFound = int(0x80020003u);
constexpr int TypeMismatch = int(0x80020005u);
constexpr int BadParamCount = int(0x8002000Eu);
} // namespace DispError

class ORVALE_EXPORT OrvaleDispatch {
public:
    enum InvokeKind { PropertyGet = 2, PropertyPut = 4 };
    struct Member {
        qint32 dispid;
        const char *name;
        int variantType;  // Variant::Type of the value
        bool writable;
    };

    // control must outlive this object.
    explicit OrvaleDispatch(Orvale &control);
    ~OrvaleDispatch();

    // The members of the default interface, in their declared order.
    static const QList<Member> &members();
    Result<qint32> idOfName(const QString &name) const;
    // PropertyGet takes no arguments; PropertyPut takes the new value.
    Result<Variant> invoke(qint32 dispid, InvokeKind kind, const QList<Variant> &args = {});

    // The event sink: called with the event's identifier and arguments for
    // every ItemSelected the control raises. One sink; empty to disconnect.
    using EventSink = std::function<void(qint32 dispid, const QList<Variant> &args)>;
    void setEventSink(EventSink sink);

private:
    Orvale &m_control;
    EventSink m_sink;
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace orv
