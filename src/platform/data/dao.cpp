/*
 * Implements renaming, lazy loading and record access for the data-access objects on top of one
 * shared Engine. A schema object shares an ObjectIdentity with its properties, so a name changed
 * through setName or the Name property reaches both. Collections own their members, which point
 * back only weakly; attach sets up that link once both sides are held by shared pointers. Renames
 * go to the engine first, and the objects in memory follow only when it succeeds.
 */
#include "dao.h"

namespace orv {

Error itemNotFound(const QString &name)
{
    return makeError(ErrorNumber::ItemNotFound,
                     QStringLiteral("Item not found in this collection: '%1'.").arg(name));
}

namespace {

template<class Coll>
std::shared_ptr<Properties> makeProperties(const std::shared_ptr<Engine> &engine,
                                           const std::shared_ptr<ObjectIdentity> &identity,
                                           std::vector<PropertyDef> defs)
{
    std::vector<std::shared_ptr<Property>> items;
    items.reserve(defs.size());
    for (auto &def : defs)
        items.push_back(std::make_shared<Property>(engine, identity, std::move(def)));
    auto props = std::make_shared<Properties>(engine, QStringLiteral("Properties"));
    props->reset(std::move(items));
    return props;
}

} // namespace

// ---- Property ----

Property::Property(std::shared_ptr<Engine> engine, std::shared_ptr<ObjectIdentity> owner, PropertyDef def)
    : m_engine(std::move(engine)), m_owner(std::move(owner)), m_def(std::move(def))
{
}

// The name comes from the shared identity, not the definition, so it is current after a rename.
// Other properties ask their reader on each call, or give the stored value when they have none.
Result<Variant> Property::value() const
{
    if (m_def.isName)
        return Variant(m_owner->path.kind == ObjectKind::Database ? m_engine->fileName()
                                                                   : m_owner->path.name);
    if (m_def.read)
        return m_def.read(m_owner->path);
    return m_def.value;
}

Status Property::setValue(const Variant &value)
{
    if (m_def.isName && m_owner->path.kind != ObjectKind::Database) {
        auto text = value.toStringStrict();
        if (!text)
            return text.error();
        if (*text == m_owner->path.name)
            return {};
        // A living owner does the rename itself, since it can rekey its collection and drop its
        // children. That drops the cached Properties too, which may hold the last reference to
        // this Property, so no member may be touched after the call.
        if (auto owner = std::dynamic_pointer_cast<SchemaObject>(m_owner->owner.lock()))
            return owner->setName(*text);
        // Without a live owner only the shared identity is left to update. A table's path carries
        // its name in both name and table, so both change.
        if (Status s = m_engine->rename(m_owner->path, *text); !s)
            return s;
        m_owner->path.name = *text;
        if (m_owner->path.kind == ObjectKind::TableDef)
            m_owner->path.table = *text;
        return {};
    }
    // The Name property of a database also lands here, so it can be changed only if its definition
    // has a writer.
    if (!m_def.write)
        return makeError(ErrorNumber::ReadOnlyProperty,
                         QStringLiteral("The property '%1' is read-only.").arg(m_def.name));
    if (Status s = m_def.write(m_owner->path, value); !s)
        return s;
    // Without a reader, value() returns the stored copy, so it must follow the write.
    if (!m_def.read)
        m_def.value = value;
    return {};
}

// ---- SchemaObject ----

SchemaObject::SchemaObject(std::shared_ptr<Engine> engine, ObjectPath path)
    : m_engine(std::move(engine)), m_identity(std::make_shared<ObjectIdentity>())
{
    m_identity->path = std::move(path);
}

// Cannot be done in the constructor: weak_from_this() is empty until a shared_ptr owns the object.
// The Name property finds its way to setName through the owner set here.
void SchemaObject::attach(std::weak_ptr<CollectionBase> parent)
{
    m_parent = std::move(parent);
    m_identity->owner = weak_from_this();
}

Status SchemaObject::setName(const QString &newName)
{
    const QString old = m_identity->path.name;
    if (newName == old)
        return {};
    // The engine is given the old path to find the object by, so the identity changes only after
    // it succeeds; on failure nothing in memory has moved.
    if (Status s = m_engine->rename(m_identity->path, newName); !s)
        return s;
    m_identity->path.name = newName;
    if (m_identity->path.kind == ObjectKind::TableDef)
        m_identity->path.table = newName;
    if (auto parent = m_parent.lock())
        parent->rekey(old, newName);
    // Runs after the identity has changed because TableDef's override hands the new name() to its
    // fields and indexes.
    forgetChildren();
    return {};
}

void SchemaObject::forgetChildren()
{
    m_properties.reset();
}

Result<std::shared_ptr<Properties>> SchemaObject::properties()
{
    if (!m_properties) {
        auto defs = m_engine->readProperties(m_identity->path);
        if (!defs)
            return defs.error();
        m_properties = makeProperties<Properties>(m_engine, m_identity, std::move(*defs));
    }
    return m_properties;
}

// ---- TableDef ----

TableDef::TableDef(std::shared_ptr<Engine> engine, const TableEntry &entry)
    : SchemaObject(std::move(engine), ObjectPath::tableDef(entry.name)),
      m_attributes(entry.attributes), m_connect(entry.connect)
{
}

void TableDef::forgetChildren()
{
    SchemaObject::forgetChildren();
    // Fields and indexes a host still holds go on naming their table by its
    // current name: never a table that takes the old name later.
    for (const auto &f : m_fields ? m_fields->items() : std::vector<std::shared_ptr<Field>>())
        f->setTableName(name());
    for (const auto &x : m_indexes ? m_indexes->items() : std::vector<std::shared_ptr<Index>>())
        x->setTableName(name());
    m_fields.reset();
    m_indexes.reset();
}

// Builds the whole collection before the caller caches it. An error in names is passed on and
// nothing is cached, so the next call to fields() or indexes() reads again.
template<class Member, class Coll>
static Result<std::shared_ptr<Coll>> loadMembers(const std::shared_ptr<Engine> &engine,
                                                 const QString &table, const QString &collName,
                                                 Result<QStringList> names,
                                                 ObjectPath (*pathOf)(const QString &, const QString &))
{
    if (!names)
        return names.error();
    auto coll = std::make_shared<Coll>(engine, collName);
    std::vector<std::shared_ptr<Member>> items;
    items.reserve(size_t(names->size()));
    for (const QString &n : *names)
        items.push_back(std::make_shared<Member>(engine, pathOf(table, n)));
    for (auto &m : items)
        m->attach(coll);
    coll->reset(std::move(items));
    return coll;
}

Result<std::shared_ptr<Fields>> TableDef::fields()
{
    if (!m_fields) {
        auto r = loadMembers<Field, Fields>(m_engine, name(), QStringLiteral("Fields"),
                                            m_engine->readFields(name()), &ObjectPath::field);
        if (!r)
            return r.error();
        m_fields = *r;
    }
    return m_fields;
}

Result<std::shared_ptr<Indexes>> TableDef::indexes()
{
    if (!m_indexes) {
        auto r = loadMembers<Index, Indexes>(m_engine, name(), QStringLiteral("Indexes"),
                                             m_engine->readIndexes(name()), &ObjectPath::index);
        if (!r)
            return r.error();
        m_indexes = *r;
    }
    return m_indexes;
}

// ---- Recordset ----

Recordset::Recordset(std::shared_ptr<Engine> engine, RecordRequest request, std::unique_ptr<RecordCursor> cursor)
    : m_engine(std::move(engine)), m_request(std::move(request)), m_cursor(std::move(cursor))
{
}

Result<std::shared_ptr<Recordset>> Recordset::open(std::shared_ptr<Engine> engine, RecordRequest request)
{
    // Opened before request is moved into the record set, which keeps it as the base for later
    // ones.
    auto cursor = engine->openRecords(request);
    if (!cursor)
        return cursor.error();
    return std::shared_ptr<Recordset>(new Recordset(std::move(engine), std::move(request), std::move(*cursor)));
}

Result<std::shared_ptr<Recordset>> Recordset::openRecordset(int type) const
{
    if (m_request.type == Table && (!m_filter.isEmpty() || !m_sort.isEmpty()))
        return makeError(ErrorNumber::NotSupported,
                         QStringLiteral("A table-type record set cannot be filtered or sorted."));
    // Starting from a copy keeps the source, the limit and earlier filters. Filters add up while a
    // sort replaces: filter A and sort X, given filter B and sort Y here, become filters A, B and
    // sort Y.
    RecordRequest next = m_request;
    next.type = type;
    if (!m_filter.isEmpty())
        next.filters.append(m_filter);
    if (!m_sort.isEmpty())
        next.sort = m_sort;
    return open(m_engine, std::move(next));
}

// ---- Database ----

Database::Database(std::shared_ptr<Engine> engine)
    : m_engine(std::move(engine)), m_identity(std::make_shared<ObjectIdentity>())
{
}

Result<std::shared_ptr<TableDefs>> Database::tableDefs()
{
    if (!m_tableDefs) {
        if (Status s = refreshTableDefs(); !s)
            return s.error();
    }
    return m_tableDefs;
}

Status Database::refreshTableDefs()
{
    auto entries = m_engine->readTables();
    if (!entries)
        return entries.error();
    // The collection object is reused, so holders of it see the new list; a failed read above
    // leaves the old one as it was.
    if (!m_tableDefs)
        m_tableDefs = std::make_shared<TableDefs>(m_engine, QStringLiteral("TableDefs"));
    std::vector<std::shared_ptr<TableDef>> items;
    items.reserve(entries->size());
    for (const TableEntry &e : *entries) {
        // Keep the objects of tables that are still there, so a refresh does
        // not turn objects a host holds into strangers.
        auto existing = m_tableDefs->item(e.name);
        // Only whether the attributes could be read is compared, not their value. With A and B
        // known and B and C now listed, B normally keeps its object, C gets a new one and A leaves
        // the collection.
        if (existing && (*existing)->attributes().ok() == e.attributes.ok()) {
            items.push_back(*existing);
            continue;
        }
        auto t = std::make_shared<TableDef>(m_engine, e);
        t->attach(m_tableDefs);
        items.push_back(std::move(t));
    }
    m_tableDefs->reset(std::move(items));
    return {};
}

Result<std::shared_ptr<QueryDefs>> Database::queryDefs()
{
    // Read once per Database: after the first success the same collection is returned, with no
    // counterpart to refreshTableDefs().
    if (!m_queryDefs) {
        auto names = m_engine->readQueries();
        if (!names)
            return names.error();
        auto coll = std::make_shared<QueryDefs>(m_engine, QStringLiteral("QueryDefs"));
        std::vector<std::shared_ptr<QueryDef>> items;
        items.reserve(size_t(names->size()));
        for (const QString &n : *names) {
            auto q = std::make_shared<QueryDef>(m_engine, ObjectPath::queryDef(n));
            q->attach(coll);
            items.push_back(std::move(q));
        }
        coll->reset(std::move(items));
        m_queryDefs = std::move(coll);
    }
    return m_queryDefs;
}

Result<std::shared_ptr<Properties>> Database::properties()
{
    if (!m_properties) {
        auto defs = m_engine->readProperties(ObjectPath::database());
        if (!defs)
            return defs.error();
        m_properties = makeProperties<Properties>(m_engine, m_identity, std::move(*defs));
    }
    return m_properties;
}

// Filters and sort stay at the request's defaults; Recordset::openRecordset adds them for record
// sets opened from this one.
Result<std::shared_ptr<Recordset>> Database::openRecordset(const QString &source, int type, qint64 limit)
{
    RecordRequest r;
    r.source = source;
    r.type = type;
    r.limit = limit;
    return Recordset::open(m_engine, std::move(r));
}

} // namespace orv
