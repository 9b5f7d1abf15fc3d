/*
 * Lets a host reach one control by identifier or name: a name resolves to an identifier, the
 * identifier picks a row of a static table, and invoke() hands the value to the matching getter or
 * setter of the control. Failures travel back as automation error numbers inside the Result. The
 * control is held by a guarded pointer that is tested before use, so this object may outlive it.
 * Events go the other way, from the control's signal to the stored sink.
 */
#include "dispatch.h"

#include "dao.h"
#include "orvale.h"

#include <QPointer>

namespace orv {

class OrvaleDispatchPrivate {
public:
    explicit OrvaleDispatchPrivate(Orvale &control) : control(&control) {}
    // The connection's context object is the control, so Qt would keep it after this state is
    // gone. The connected lambda holds a raw pointer to the state, hence the explicit disconnect.
    ~OrvaleDispatchPrivate() { QObject::disconnect(connection); }

    QPointer<Orvale> control; // not owned; null once it is gone
    OrvaleDispatch::EventSink sink;
    QMetaObject::Connection connection;

    Error gone() const
    {
        return makeError(DispError::Disconnected, QStringLiteral("The control is no longer there."));
    }
};

const QList<OrvaleDispatch::Member> &OrvaleDispatch::members()
{
    // A new row also needs its case in the switches of invoke(). There, every writable member but
    // DatabaseName has its value converted to Boolean.
    static const QList<Member> list = {
        {DispId::DatabaseName, "DatabaseName", Variant::String, true},
        {DispId::AllowSys, "AllowSys", Variant::Boolean, true},
        {DispId::AllowRename, "AllowRename", Variant::Boolean, true},
        {DispId::AllowDelete, "AllowDelete", Variant::Boolean, true},
        {DispId::AllowEdit, "AllowEdit", Variant::Boolean, true},
        {DispId::SelectedItem, "SelectedItem", Variant::Object, false},
    };
    return list;
}

OrvaleDispatch::OrvaleDispatch(Orvale &control) : d(std::make_unique<OrvaleDispatchPrivate>(control)) {}

OrvaleDispatch::~OrvaleDispatch() = default;

Result<qint32> OrvaleDispatch::idOfName(const QString &name) const
{
    if (!d->control)
        return d->gone();
    for (const Member &m : members())
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m.dispid;
    // The event has no row in members(), so its name is matched separately, and invoke() answers
    // its identifier with MemberNotFound.
    if (name.compare(u"ItemSelected", Qt::CaseInsensitive) == 0)
        return DispId::ItemSelected;
    return makeError(DispError::UnknownName, QStringLiteral("Unknown name: '%1'.").arg(name));
}

Result<Variant> OrvaleDispatch::invoke(qint32 dispid, InvokeKind kind, const QList<Variant> &args)
{
    if (!d->control)
        return d->gone();
    Orvale &control = *d->control;
    const Member *member = nullptr;
    for (const Member &m : members())
        if (m.dispid == dispid)
            member = &m;
    // The cast to unsigned keeps negative identifiers readable as hexadecimal: -1 is reported as
    // 0xffffffff.
    if (!member)
        return makeError(DispError::MemberNotFound, QStringLiteral("Member not found: 0x%1.").arg(quint32(dispid), 0, 16));

    if (kind == PropertyGet) {
        if (!args.isEmpty())
            return makeError(DispError::BadParamCount, QStringLiteral("'%1' takes no arguments.").arg(QLatin1String(member->name)));
        switch (dispid) {
        case DispId::DatabaseName: return Variant(control.databaseName());
        case DispId::AllowSys: return Variant(control.allowSys());
        case DispId::AllowRename: return Variant(control.allowRename());
        case DispId::AllowDelete: return Variant(control.allowDelete());
        case DispId::AllowEdit: return Variant(control.allowEdit());
        case DispId::SelectedItem: {
            DaoRef item = control.selectedItem();
            return item ? Variant(item) : Variant();
        }
        }
    }
    // A put to a read-only member is refused before its arguments are counted, so it gives
    // MemberNotFound even when their number is wrong too.
    if (!member->writable)
        return makeError(DispError::MemberNotFound, QStringLiteral("'%1' is read-only.").arg(QLatin1String(member->name)));
    if (args.size() != 1)
        return makeError(DispError::BadParamCount, QStringLiteral("'%1' takes one value.").arg(QLatin1String(member->name)));
    const Variant &v = args.first();
    if (dispid == DispId::DatabaseName) {
        auto text = v.toStringStrict();
        // The conversion's description is kept but its number is replaced, so the caller sees an
        // automation code.
        if (!text)
            return makeError(DispError::TypeMismatch, text.error().description);
        control.setDatabaseName(*text);
        return Variant();
    }
    auto on = v.toBool();
    if (!on)
        return makeError(DispError::TypeMismatch, on.error().description);
    switch (dispid) {
    case DispId::AllowSys: control.setAllowSys(*on); break;
    case DispId::AllowRename: control.setAllowRename(*on); break;
    case DispId::AllowDelete: control.setAllowDelete(*on); break;
    case DispId::AllowEdit: control.setAllowEdit(*on); break;
    }
    return Variant();
}

void OrvaleDispatch::setEventSink(EventSink sink)
{
    d->sink = std::move(sink);
    // The old connection goes first; otherwise a second call would deliver each event twice. An
    // empty sink stops after this, leaving nothing connected.
    QObject::disconnect(d->connection);
    d->connection = {};
    if (!d->sink || !d->control)
        return;
    OrvaleDispatchPrivate *state = d.get();
    d->connection = QObject::connect(d->control, &Orvale::ItemSelected, d->control,
                                     [state](const QString &name, const DaoRef &item, Orvale::orvItemType type) {
                                         if (state->sink)
                                             state->sink(DispId::ItemSelected,
                                                         {Variant(name), Variant(item), Variant::longInt(int(type))});
                                     });
}

} // namespace orv
