/*
 * Answers late-bound calls on a control by turning names and identifiers into calls of its typed
 * getters and setters. One static member table backs both the name lookup and the call, which
 * checks identifier, access and argument count before it touches the control. Events travel the
 * other way: a signal connection packs the ItemSelected arguments into variants and hands them to
 * the single stored sink.
 */
#include "dispatch.h"

#include "dao.h"
#include "orvale.h"

namespace orv {

// Disconnects on destruction, so resetting the pointer or destroying the dispatch object ends
// delivery to the lambda, which captures this.
struct OrvaleDispatch::Connection {
    QMetaObject::Connection c;
    ~Connection() { QObject::disconnect(c); }
};

const QList<OrvaleDispatch::Member> &OrvaleDispatch::members()
{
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

OrvaleDispatch::OrvaleDispatch(Orvale &control) : m_control(control) {}

// Defaulted here, where Connection is complete, because unique_ptr needs the full type to delete
// it.
OrvaleDispatch::~OrvaleDispatch() = default;

Result<qint32> OrvaleDispatch::idOfName(const QString &name) const
{
    for (const Member &m : members())
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m.dispid;
    if (name.compare(u"ItemSelected", Qt::CaseInsensitive) == 0)
        return DispId::ItemSelected;
    return makeError(DispError::UnknownName, QStringLiteral("Unknown name: '%1'.").arg(name));
}

Result<Variant> OrvaleDispatch::invoke(qint32 dispid, InvokeKind kind, const QList<Variant> &args)
{
    const Member *member = nullptr;
    for (const Member &m : members())
        if (m.dispid == dispid)
            member = &m;
    // The event's identifier is not in the table, so invoke(1) ends here with "Member not found:
    // 0x1." although idOfName returns 1 for ItemSelected.
    if (!member)
        return makeError(DispError::MemberNotFound, QStringLiteral("Member not found: 0x%1.").arg(quint32(dispid), 0, 16));

    if (kind == PropertyGet) {
        if (!args.isEmpty())
            return makeError(DispError::BadParamCount, QStringLiteral("'%1' takes no arguments.").arg(QLatin1String(member->name)));
        switch (dispid) {
        case DispId::DatabaseName: return Variant(m_control.databaseName());
        case DispId::AllowSys: return Variant(m_control.allowSys());
        case DispId::AllowRename: return Variant(m_control.allowRename());
        case DispId::AllowDelete: return Variant(m_control.allowDelete());
        case DispId::AllowEdit: return Variant(m_control.allowEdit());
        case DispId::SelectedItem: {
            DaoRef item = m_control.selectedItem();
            return item ? Variant(item) : Variant();
        }
        }
    }
    // A kind other than PropertyGet is handled as a write. SelectedItem has to be turned away
    // here, since the Boolean code below has no case for it.
    if (!member->writable)
        return makeError(DispError::MemberNotFound, QStringLiteral("'%1' is read-only.").arg(QLatin1String(member->name)));
    if (args.size() != 1)
        return makeError(DispError::BadParamCount, QStringLiteral("'%1' takes one value.").arg(QLatin1String(member->name)));
    const Variant &v = args.first();
    if (dispid == DispId::DatabaseName) {
        auto text = v.toStringStrict();
        if (!text)
            return makeError(DispError::TypeMismatch, text.error().description);
        m_control.setDatabaseName(*text);
        return Variant();
    }
    // The four members still possible here are all Boolean, so one conversion serves them.
    auto on = v.toBool();
    if (!on)
        return makeError(DispError::TypeMismatch, on.error().description);
    switch (dispid) {
    case DispId::AllowSys: m_control.setAllowSys(*on); break;
    case DispId::AllowRename: m_control.setAllowRename(*on); break;
    case DispId::AllowDelete: m_control.setAllowDelete(*on); break;
    case DispId::AllowEdit: m_control.setAllowEdit(*on); break;
    }
    return Variant();
}

void OrvaleDispatch::setEventSink(EventSink sink)
{
    m_sink = std::move(sink);
    // The old connection goes before a new one is made; two live ones would deliver each event
    // twice.
    m_connection.reset();
    if (!m_sink)
        return;
    m_connection = std::make_unique<Connection>();
    // With the control as receiver too, Qt drops the connection itself if the control is destroyed
    // first.
    m_connection->c = QObject::connect(&m_control, &Orvale::ItemSelected, &m_control,
                                       [this](const QString &name, const DaoRef &item, Orvale::orvItemType type) {
                                           if (m_sink)
                                               m_sink(DispId::ItemSelected,
                                                      {Variant(name), Variant(item), Variant::longInt(int(type))});
                                       });
}

} // namespace orv
