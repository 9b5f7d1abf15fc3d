/*
 * Implements the data objects that hosts browse: thin public classes, each over a hidden state
 * class that holds the Engine and whatever has been read through it. Tables, fields, properties
 * and relationships are loaded on first request and cached in the state, and a failed load caches
 * nothing, so the next request tries again. A schema object's path lives in one shared
 * ObjectIdentity, which is how a rename reaches its properties. A rename goes to the engine first,
 * then to the path, the parent's key and the caches. A record set pairs an open cursor with its
 * request.
 */
#include "daoengine.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace orv {

// Shared by the lookups below, so a missing name gives the same error from any collection. A free
// function has no tr(), so the translation context is named explicitly.
Error itemNotFound(const QString &name)
{
    return makeError(ErrorNumber::ItemNotFound,
                     QCoreApplication::translate("orv::Dao", "Item not found in this collection: '%1'.").arg(name));
}

// ---- the hidden state behind the public classes ----

// The shared, current identity of a schema object: its properties keep it, so
// a renamed object's Name property reads the new name.
struct ObjectIdentity {
    ObjectPath path;
    // Weak because the object's state holds this identity: a strong pointer would form a cycle and
    // neither would be freed.
    std::weak_ptr<DaoObject> owner; // the object itself, while it exists
};

// Base of the state classes. It keeps the engine alive as long as an object made from it exists.
// stateOf() casts down from it without a check, so each public class must be made with the state
// class its methods expect.
class DaoObjectPrivate {
public:
    explicit DaoObjectPrivate(std::shared_ptr<Engine> engine) : engine(std::move(engine)) {}
    // States are deleted through a base pointer, so this must be virtual for derived caches and
    // cursors to be released.
    virtual ~DaoObjectPrivate() = default;
    virtual ObjectKind kind() const = 0;
    virtual QString name() const = 0;

    static DaoObjectPrivate &of(const DaoObject &object) { return *object.d_ptr; }

    // A new public object over its state. The public constructors are
    // protected, so hosts cannot make objects; a subclass of the library's
    // own makes them, in one allocation with the shared count.
    template<class Public, class State, class... Args>
    static std::shared_ptr<Public> make(Args &&...args)
    {
        struct Made final : Public {
            explicit Made(std::unique_ptr<DaoObjectPrivate> d) : Public(std::move(d)) {}
        };
        // Being owned by a shared pointer from the start is what lets DaoObject::database() call
        // shared_from_this().
        return std::make_shared<Made>(std::make_unique<State>(std::forward<Args>(args)...));
    }

    std::shared_ptr<Engine> engine;
};

namespace {

// The state of object o, as the class P it is known to have.
template<class P>
P &stateOf(const DaoObject &o)
{
    // An unchecked cast: naming the wrong class is undefined behaviour. The reference is mutable
    // even for a const object, which is how const getters such as TableDef::fields() fill their
    // caches.
    return static_cast<P &>(DaoObjectPrivate::of(o));
}

} // namespace

class CollectionState : public DaoObjectPrivate {
public:
    CollectionState(std::shared_ptr<Engine> engine, ObjectKind kind, QString name, ObjectPath owner = {})
        : DaoObjectPrivate(std::move(engine)), owner(std::move(owner)), m_kind(kind), m_name(std::move(name))
    {
    }
    ObjectKind kind() const override { return m_kind; }
    QString name() const override { return m_name; }
    virtual int count() const = 0;
    // The object whose members these are: the database, or a table for its
    // fields and indexes (a Properties collection knows its owner's identity).
    ObjectPath owner;
    // Renaming a member keeps its place and moves its key.
    virtual void rekey(const QString &oldName, const QString &newName) = 0;

private:
    ObjectKind m_kind;
    QString m_name;
};

// Holds its members as ready objects. From kHashFrom members up, byName maps a name to a position
// in items, so a change that moves positions must go through reset().
template<class T>
class MembersState final : public CollectionState {
public:
    using CollectionState::CollectionState;
    int count() const override { return int(items.size()); }

    void rekey(const QString &oldName, const QString &newName) override
    {
        const auto it = byName.find(oldName); // a small collection finds members by their current name
        if (it == byName.end())
            return;
        // Copied out first, since erase() invalidates the iterator.
        const int i = *it;
        byName.erase(it);
        byName.insert(newName, i);
    }

    void reset(QList<std::shared_ptr<T>> members)
    {
        // The keys come from the members' own names, so these must be set before the call. With 23
        // members byName stays empty and lookups scan; with 24 it is filled.
        items = std::move(members);
        byName.clear();
        if (items.size() < kHashFrom)
            return;
        byName.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            byName.insert(items[i]->name(), int(i)); // a later duplicate shadows an earlier one
    }

    // Handed out by value (items()): a change made here afterwards detaches
    // from the lists hosts hold.
    QList<std::shared_ptr<T>> items;
    // By name, for collections large enough to need it: the many small ones
    // (every field's properties) are searched, a hash costing over a kilobyte.
    static constexpr qsizetype kHashFrom = 24;
    QHash<QString, int> byName;
};

// The properties of one object as the engine listed them: light records,
// shared by the Properties collection and by the Property objects made from
// it, so that a value written through one is the value read through the other.
struct PropertyList {
    // Shared, not a copied path: a rename of the owner shows in its properties at once, even in
    // those whose Properties collection the owner has dropped.
    std::shared_ptr<ObjectIdentity> owner;
    // Not resized once makeProperties() has wrapped it, so a PropertyState can address its record
    // by index and hand out references to it.
    std::vector<PropertyDef> defs;
};

// A Properties collection. Its Property objects are made only when someone
// asks for them (items(), item()), each once: a listing of every property of
// a large schema reads the records alone.
class PropertiesState final : public CollectionState {
public:
    PropertiesState(std::shared_ptr<Engine> engine, std::shared_ptr<PropertyList> list)
        : CollectionState(std::move(engine), ObjectKind::Properties, QStringLiteral("Properties")),
          list(std::move(list))
    {
    }
    int count() const override { return int(list->defs.size()); }
    void rekey(const QString &, const QString &) override {} // properties are never renamed
    // The record of that name (a later duplicate shadows an earlier one), or -1.
    int find(const QString &name)
    {
        const auto &defs = list->defs;
        if (qsizetype(defs.size()) < MembersState<Property>::kHashFrom) {
            // Scanned from the end so that the last duplicate wins, as in the hash, where a later
            // insert replaces an earlier one.
            for (int i = int(defs.size()) - 1; i >= 0; --i)
                if (defs[size_t(i)].name == name)
                    return i;
            return -1;
        }
        // Empty means not built yet: a list this long gives at least one key, so the hash is built
        // once.
        if (byName.isEmpty()) {
            byName.reserve(qsizetype(defs.size()));
            for (size_t i = 0; i < defs.size(); ++i)
                byName.insert(defs[i].name, int(i)); // a later duplicate shadows an earlier one
        }
        return byName.value(name, -1);
    }
    const std::shared_ptr<Property> &object(size_t i);
    const QList<std::shared_ptr<Property>> &all()
    {
        // Makes the objects that item() calls have not made yet. Lists are handed out only after
        // this, so they hold no null entries.
        if (!complete) {
            for (size_t i = 0; i < list->defs.size(); ++i)
                object(i);
            complete = true;
        }
        return made;
    }

    std::shared_ptr<PropertyList> list;
    QList<std::shared_ptr<Property>> made; // by record once one is asked for; null until then
    bool complete = false;
    QHash<QString, int> byName; // for long lists, made on the first lookup
};

// A Property is a position in the shared list, not a copy of the record. It holds the list itself,
// so it goes on working after its Properties collection is gone.
class PropertyState final : public DaoObjectPrivate {
public:
    PropertyState(std::shared_ptr<Engine> engine, std::shared_ptr<PropertyList> list, size_t index)
        : DaoObjectPrivate(std::move(engine)), list(std::move(list)), index(index)
    {
    }
    ObjectKind kind() const override { return ObjectKind::Property; }
    QString name() const override { return def().name; }
    PropertyDef &def() const { return list->defs[index]; }
    ObjectIdentity &owner() const { return *list->owner; }

    std::shared_ptr<PropertyList> list;
    size_t index;
};

// State of the objects that can be renamed. Kind and name come from the shared path, so a change
// there is enough for the object and its properties to answer with the new name.
class SchemaState : public DaoObjectPrivate {
public:
    SchemaState(std::shared_ptr<Engine> engine, ObjectPath path)
        : DaoObjectPrivate(std::move(engine)), identity(std::make_shared<ObjectIdentity>())
    {
        identity->path = std::move(path);
    }
    ObjectKind kind() const override { return identity->path.kind; }
    QString name() const override { return identity->path.name; }
    // After a rename: what was read under the old name is read again.
    virtual void forgetChildren() { properties.reset(); }

    std::shared_ptr<ObjectIdentity> identity;
    // Weak, as the collection owns its members. A member may outlive its collection, and then a
    // rename has no key to move.
    std::weak_ptr<CollectionBase> parent;
    std::shared_ptr<Properties> properties;
};

// Caches a table's lists until a rename drops them. The relations are also dropped by a refresh of
// the tables and by renames elsewhere in the schema, since they name other tables as well.
class TableState final : public SchemaState {
public:
    TableState(std::shared_ptr<Engine> engine, const TableEntry &entry)
        : SchemaState(std::move(engine), ObjectPath::tableDef(entry.name)),
          attributes(entry.attributes), connect(entry.connect)
    {
    }
    void forgetChildren() override;

    // Kept as a Result, so a table whose attributes could not be read is still listed and the
    // failure comes back from attributes().
    Result<quint32> attributes;
    QString connect;
    std::shared_ptr<Fields> fields;
    std::shared_ptr<Indexes> indexes;
    std::shared_ptr<Relations> relations;
};

// Keeps the engine's whole entry for one relationship, so the getters need no further read. It has
// no parent and is never rekeyed: after a rename the whole collection is read again.
class RelationState final : public DaoObjectPrivate {
public:
    RelationState(std::shared_ptr<Engine> engine, RelationEntry entry)
        : DaoObjectPrivate(std::move(engine)), identity(std::make_shared<ObjectIdentity>()), entry(std::move(entry))
    {
        // Written this->entry because the plain name is the constructor's parameter, already moved
        // from. The path uses the foreign table, the side that holds the key.
        identity->path = {ObjectKind::Relation, this->entry.foreignTable, this->entry.name};
    }
    ObjectKind kind() const override { return ObjectKind::Relation; }
    QString name() const override { return entry.name; }

    std::shared_ptr<ObjectIdentity> identity;
    RelationEntry entry;
    std::shared_ptr<Properties> properties;
};

// filter and sort are only notes for the next openRecordset(); the open cursor goes on with the
// request it was made for.
class RecordsetState final : public DaoObjectPrivate {
public:
    RecordsetState(std::shared_ptr<Engine> engine, RecordRequest request, std::unique_ptr<RecordCursor> cursor)
        : DaoObjectPrivate(std::move(engine)), request(std::move(request)), cursor(std::move(cursor))
    {
    }
    ObjectKind kind() const override { return ObjectKind::Recordset; }
    QString name() const override { return request.source; }

    RecordRequest request;
    std::unique_ptr<RecordCursor> cursor;
    QString filter;
    QString sort;
};

// Each cache is null until asked for. A refresh refills tableDefs in place, while relations is
// dropped and made anew.
class DatabaseState final : public DaoObjectPrivate {
public:
    explicit DatabaseState(std::shared_ptr<Engine> engine)
        : DaoObjectPrivate(std::move(engine)), identity(std::make_shared<ObjectIdentity>())
    {
    }
    ~DatabaseState() override;
    ObjectKind kind() const override { return ObjectKind::Database; }
    QString name() const override { return engine->fileName(); }

    std::shared_ptr<ObjectIdentity> identity;
    std::shared_ptr<TableDefs> tableDefs;
    std::shared_ptr<QueryDefs> queryDefs;
    std::shared_ptr<Properties> properties;
    std::shared_ptr<Relations> relations;
};

namespace {

Status readTables(DatabaseState &d);

// The Database the objects of each open engine came from, while one is held:
// what DaoObject::database() answers. Objects of one database may be used on
// another thread than those of the next, hence the lock. Never destroyed, as
// objects may outlive the statics of the process.
struct DatabaseRegistry {
    QMutex mutex;
    QHash<const Engine *, std::weak_ptr<Database>> byEngine;
};

DatabaseRegistry &databases()
{
    static auto *registry = new DatabaseRegistry;
    return *registry;
}

} // namespace

DatabaseState::~DatabaseState()
{
    // engine is a member of the base class and still alive here, so its address cannot already
    // belong to a new engine when the entry is looked up.
    DatabaseRegistry &r = databases();
    const QMutexLocker lock(&r.mutex);
    // Another Database may have been made for the engine since this one's
    // last owner let go; that one stays.
    const auto it = r.byEngine.find(engine.get());
    if (it != r.byEngine.end() && it->expired())
        r.byEngine.erase(it);
}

namespace {

// K serves twice: as part of the public type and as the kind the state answers at run time. The
// collection starts empty and is filled through reset().
template<class T, ObjectKind K>
std::shared_ptr<Collection<T, K>> makeCollection(const std::shared_ptr<Engine> &engine, const QString &name,
                                                 ObjectPath owner = ObjectPath::database())
{
    return DaoObjectPrivate::make<Collection<T, K>, MembersState<T>>(engine, K, name, std::move(owner));
}

template<class T, ObjectKind K>
MembersState<T> &membersOf(const Collection<T, K> &c)
{
    // Not for a Properties collection: its state is PropertiesState, and the unchecked cast would
    // treat it as another class.
    return stateOf<MembersState<T>>(c);
}

std::shared_ptr<Properties> makeProperties(const std::shared_ptr<Engine> &engine,
                                           const std::shared_ptr<ObjectIdentity> &identity,
                                           std::vector<PropertyDef> defs)
{
    defs.shrink_to_fit(); // kept as long as the object is, without the room the engine left
    auto list = std::make_shared<PropertyList>(PropertyList{identity, std::move(defs)});
    return DaoObjectPrivate::make<Properties, PropertiesState>(engine, std::move(list));
}

// A member of a collection: it follows renames and is rekeyed in its parent.
void attach(const std::shared_ptr<SchemaObject> &member, const std::shared_ptr<CollectionBase> &parent)
{
    // Without the parent, a rename would leave the old key in the collection's hash. Without the
    // owner, writing the Name property would rename through the engine alone and leave the
    // object's caches as they were.
    auto &d = stateOf<SchemaState>(*member);
    d.parent = parent;
    d.identity->owner = member;
}

Result<std::shared_ptr<Properties>> propertiesOf(SchemaState &d)
{
    // The whole set is read in one call and kept, so Field::type() followed by Field::size() costs
    // one readProperties().
    if (!d.properties) {
        auto defs = withoutAllocationFailure([&] { return d.engine->readProperties(d.identity->path); });
        if (!defs)
            return defs.error();
        d.properties = makeProperties(d.engine, d.identity, std::move(*defs));
    }
    return d.properties;
}

// The value of the object's own property of that name.
Result<Variant> ownPropertyValue(const SchemaObject &object, const QString &name)
{
    auto props = propertiesOf(stateOf<SchemaState>(object));
    if (!props)
        return props.error();
    auto p = (*props)->item(name);
    if (!p)
        return p.error();
    return (*p)->value();
}

Result<bool> booleanProperty(const SchemaObject &object, const QString &name)
{
    auto v = ownPropertyValue(object, name);
    if (!v)
        return v.error();
    return v->toBool();
}

Result<int> integerProperty(const SchemaObject &object, const QString &name)
{
    auto v = ownPropertyValue(object, name);
    if (!v)
        return v.error();
    auto n = v->toInt64();
    if (!n)
        return n.error();
    return int(*n);
}

} // namespace

// ---- DaoObject and the collections ----

DaoObject::DaoObject(std::unique_ptr<DaoObjectPrivate> d) : d_ptr(std::move(d)) {}
// Defined here because a unique_ptr to DaoObjectPrivate can only be destroyed where that class is
// complete.
DaoObject::~DaoObject() = default;
ObjectKind DaoObject::kind() const { return d_ptr->kind(); }
QString DaoObject::name() const { return d_ptr->name(); }

CollectionBase::CollectionBase(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}
int CollectionBase::count() const { return stateOf<CollectionState>(*this).count(); }

template<class T, ObjectKind K>
Collection<T, K>::Collection(std::unique_ptr<DaoObjectPrivate> d) : CollectionBase(std::move(d))
{
}

// Defined after PropertyState, which make() needs complete. The first request sizes made to one
// null per record; each Property is then made once, at its record's index, so asking twice gives
// the same object.
const std::shared_ptr<Property> &PropertiesState::object(size_t i)
{
    if (made.empty())
        made.resize(qsizetype(list->defs.size()));
    const qsizetype at = qsizetype(i);
    if (!made.at(at))
        made[at] = DaoObjectPrivate::make<Property, PropertyState>(engine, list, i);
    return made.at(at);
}

template<class T, ObjectKind K>
QList<std::shared_ptr<T>> Collection<T, K>::items() const
{
    // Chosen at compile time: a Properties collection has another state class, and its remaining
    // objects are made by this call.
    if constexpr (K == ObjectKind::Properties)
        return stateOf<PropertiesState>(*this).all();
    else
        return membersOf(*this).items;
}

template<class T, ObjectKind K>
Result<std::shared_ptr<T>> Collection<T, K>::item(const QString &name) const
{
    if constexpr (K == ObjectKind::Properties) {
        auto &d = stateOf<PropertiesState>(*this);
        const int i = d.find(name);
        if (i < 0)
            return itemNotFound(name);
        // Makes just this one Property; the other records stay as they are.
        return d.object(size_t(i));
    } else {
        const auto &d = membersOf(*this);
        // The same limit as in reset(): below it byName is empty and would find nothing.
        if (d.items.size() < d.kHashFrom) {
            for (auto it = d.items.rbegin(); it != d.items.rend(); ++it) // a later duplicate shadows an earlier one
                if ((*it)->name() == name)
                    return *it;
            return itemNotFound(name);
        }
        const auto it = d.byName.constFind(name);
        if (it == d.byName.constEnd())
            return itemNotFound(name);
        return d.items.at(*it);
    }
}

template<class T, ObjectKind K>
Status Collection<T, K>::remove(const QString &name)
{
    // The lookup comes first in every collection: where members cannot be deleted, an unknown name
    // still gives ItemNotFound and a known one NotSupported.
    auto found = item(name);
    if (!found)
        return found.error();
    if constexpr (std::is_base_of_v<SchemaObject, T>) {
        auto &d = membersOf(*this);
        // The engine deletes first; if it refuses, the collection stays as it was. found holds the
        // object, and with it the path passed here.
        if (Status s = withoutAllocationFailure([&] { return d.engine->remove(pathOf(**found)); }); !s)
            return s;
        d.items.removeOne(*found);
        // Removal shifts the positions behind the member (with number 4 gone, number 5 becomes 4),
        // so the hash is rebuilt. reset() takes its list by value, so items can be moved into it
        // and back.
        d.reset(std::move(d.items));
        return {};
    } else {
        // Property and Relation derive from DaoObject directly, so their collections end up here.
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Dao", "Members of %1 cannot be deleted.").arg(stateOf<CollectionState>(*this).name()));
    }
}

// The member functions of Collection are defined in this file, so each kind in use is instantiated
// here; a new kind without such a line would fail to link.
template class Collection<Property, ObjectKind::Properties>;
template class Collection<Field, ObjectKind::Fields>;
template class Collection<Index, ObjectKind::Indexes>;
template class Collection<TableDef, ObjectKind::TableDefs>;
template class Collection<QueryDef, ObjectKind::QueryDefs>;
template class Collection<Relation, ObjectKind::Relations>;

// ---- Property ----

Property::Property(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}

namespace {

// The value of a property record, read through its owner for Name, through
// the engine for the values it reads on demand, and read again for a value
// taken before the engine changed what it stands for.
Result<Variant> valueOf(const Engine &engine, const ObjectPath &owner, PropertyDef &def)
{
    // A database is named by its file, which the engine knows; other objects take their name from
    // the shared path, current after a rename.
    if (def.isName)
        return Variant(owner.kind == ObjectKind::Database ? engine.fileName() : owner.name);
    if (def.read)
        return withoutAllocationFailure([&] { return def.read(owner); });
    if (def.source) {
        // The version is asked before the reread: should the source change in between, takenAt
        // holds the older number and the next call reads again. With takenAt 5 and version 7 the
        // value is reread and takenAt becomes 7; a further call at 7 returns the stored value.
        // When no version is to be had, the stored value stands.
        const auto now = def.source->version();
        if (now && *now != def.takenAt) {
            auto fresh = withoutAllocationFailure([&] { return def.source->reread(owner, def.name); });
            // value and takenAt are still untouched here, so after a failure the next request
            // tries the reread again.
            if (!fresh)
                return fresh.error();
            def.value = std::move(*fresh);
            def.takenAt = *now;
        }
    }
    return def.value;
}

} // namespace

int Property::type() const
{
    return stateOf<PropertyState>(*this).def().type;
}

Result<Variant> Property::value() const
{
    const auto &d = stateOf<PropertyState>(*this);
    // const for the caller, though a reread may update the record, which the other holders of this
    // list share.
    return valueOf(*d.engine, d.owner().path, d.def());
}

Status Property::setValue(const Variant &value)
{
    auto &d = stateOf<PropertyState>(*this);
    PropertyDef &def = d.def();
    ObjectPath &owner = d.owner().path;
    // An object's name is written by renaming the object. A database's Name takes the ordinary
    // path below, through def.write.
    if (def.isName && owner.kind != ObjectKind::Database) {
        auto text = value.toStringStrict();
        if (!text)
            return text.error();
        if (*text == owner.name)
            return {};
        // An object that still exists renames itself, so that its parent's key, its caches and the
        // relationships follow.
        if (auto object = std::dynamic_pointer_cast<SchemaObject>(d.owner().owner.lock()))
            return object->setName(*text);
        // The object is gone and only properties read from it are left: the engine renames, and
        // the shared path is corrected so that they answer with the new name.
        if (Status s = withoutAllocationFailure([&] { return d.engine->rename(owner, *text); }); !s)
            return s;
        owner.name = *text;
        // A table's path carries its name twice, as name and as table, and both must change
        // together.
        if (owner.kind == ObjectKind::TableDef)
            owner.table = *text;
        return {};
    }
    if (!def.write)
        return makeError(ErrorNumber::ReadOnlyProperty,
                         QCoreApplication::translate("orv::Dao", "The property '%1' is read-only.").arg(def.name));
    // A refused write returns before def.value is touched, so the old value stays readable.
    if (Status s = withoutAllocationFailure([&] { return def.write(owner, value); }); !s)
        return s;
    // A value that follows its source is read again: the engine may have
    // stored it in a form of its own.
    if (!def.read && !def.source)
        def.value = value;
    return {};
}

const std::vector<PropertyChoice> *choicesOf(const Property &property)
{
    const PropertyDef &def = stateOf<PropertyState>(property).def();
    // A read-only property answers null even where its record has choices. The pointer is borrowed
    // from the record, not owned by the caller.
    return def.write ? def.choices.get() : nullptr;
}

int propertyCount(const Properties &properties)
{
    return properties.count();
}

QString propertyName(const Properties &properties, int i)
{
    // Reads the record, so no Property object is made. i is not checked and must lie in 0 to
    // propertyCount() - 1.
    return stateOf<PropertiesState>(properties).list->defs[size_t(i)].name;
}

Result<Variant> listedPropertyValue(const Engine &engine, const ObjectPath &owner, PropertyDef &def)
{
    // A record marked listedValue answers with the value it already carries; valueOf() might call
    // the engine for each property listed.
    if (def.listedValue)
        return def.value;
    return valueOf(engine, owner, def);
}

namespace {

Status listFrom(const std::shared_ptr<Properties> &kept, Engine &engine, const ObjectPath &owner,
                const PropertyListing &each)
{
    // Properties the object already holds are used again. Otherwise the records are read for this
    // listing alone and dropped, so walking a large schema leaves nothing behind on its objects.
    // In the kept case the callback must not rename the object, as that releases the collection
    // being walked.
    if (kept) {
        for (int i = 0, n = propertyCount(*kept); i < n; ++i)
            each(propertyName(*kept, i), propertyValue(*kept, i));
        return {};
    }
    auto defs = engine.readProperties(owner);
    if (!defs)
        return defs.error();
    // The callback receives a Result: a value that cannot be read is reported in its place and the
    // listing goes on. Only a failure to read the records themselves is returned.
    for (PropertyDef &def : *defs)
        each(def.name, listedPropertyValue(engine, owner, def));
    return {};
}

} // namespace

Status listProperties(SchemaObject &object, const PropertyListing &each)
{
    auto &d = stateOf<SchemaState>(object);
    return listFrom(d.properties, *d.engine, d.identity->path, each);
}

Status listProperties(Database &database, const PropertyListing &each)
{
    auto &d = stateOf<DatabaseState>(database);
    return listFrom(d.properties, *d.engine, d.identity->path, each);
}

Result<Variant> propertyValue(const Properties &properties, int i)
{
    const auto &d = stateOf<PropertiesState>(properties);
    // The path comes from the shared identity, so values read on demand are asked for under the
    // owner's current name.
    return listedPropertyValue(*d.engine, d.list->owner->path, d.list->defs[size_t(i)]);
}

// ---- SchemaObject and its kinds ----

SchemaObject::SchemaObject(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}

Status SchemaObject::setName(const QString &newName)
{
    auto &d = stateOf<SchemaState>(*this);
    ObjectPath &path = d.identity->path;
    // A copy, as path.name is overwritten before the parent needs the old key.
    const QString old = path.name;
    if (newName == old)
        return {};
    // The engine goes first: if it refuses, path, keys and caches stay as they were.
    if (Status s = withoutAllocationFailure([&] { return d.engine->rename(path, newName); }); !s)
        return s;
    path.name = newName;
    if (path.kind == ObjectKind::TableDef)
        path.table = newName;
    if (auto parent = d.parent.lock())
        stateOf<CollectionState>(*parent).rekey(old, newName);
    // Only after the path is set, since TableState::forgetChildren() takes the new name from it
    // for the fields and indexes.
    d.forgetChildren();
    if (path.kind == ObjectKind::TableDef || path.kind == ObjectKind::Field) {
        // The relationships read so far name the table and its fields as they
        // were (and SQLite names its own after them): all are read again.
        if (const std::shared_ptr<Database> db = database()) {
            auto &state = stateOf<DatabaseState>(*db);
            state.relations.reset();
            // Only a table list already loaded is walked; loading one just to clear its caches
            // would cost an engine read.
            if (state.tableDefs)
                for (const auto &t : state.tableDefs->items())
                    stateOf<TableState>(*t).relations.reset();
        }
    }
    return {};
}

void forgetChildren(SchemaObject &object)
{
    stateOf<SchemaState>(object).forgetChildren();
}

Result<std::shared_ptr<Properties>> SchemaObject::properties() const
{
    return propertiesOf(stateOf<SchemaState>(*this));
}

Field::Field(std::unique_ptr<DaoObjectPrivate> d) : SchemaObject(std::move(d)) {}
Result<int> Field::type() const { return integerProperty(*this, QStringLiteral("Type")); }
Result<int> Field::size() const { return integerProperty(*this, QStringLiteral("Size")); }
Result<bool> Field::required() const { return booleanProperty(*this, QStringLiteral("Required")); }

Index::Index(std::unique_ptr<DaoObjectPrivate> d) : SchemaObject(std::move(d)) {}

Result<std::vector<IndexColumn>> Index::columns() const
{
    const auto &d = stateOf<SchemaState>(*this);
    // Not cached: each call asks the engine, under the current names of the table and the index.
    return withoutAllocationFailure(
        [&] { return d.engine->readIndexColumns(d.identity->path.table, d.identity->path.name); });
}

Result<bool> Index::unique() const { return booleanProperty(*this, QStringLiteral("Unique")); }
Result<bool> Index::primary() const { return booleanProperty(*this, QStringLiteral("Primary")); }

QueryDef::QueryDef(std::unique_ptr<DaoObjectPrivate> d) : SchemaObject(std::move(d)) {}

TableDef::TableDef(std::unique_ptr<DaoObjectPrivate> d) : SchemaObject(std::move(d)) {}

void TableState::forgetChildren()
{
    SchemaState::forgetChildren();
    // Fields and indexes a host still holds go on naming their table by its
    // current name: never a table that takes the old name later.
    const QString table = identity->path.name;
    // Done before the lists are released below, as the table cannot reach them afterwards. When
    // Orders becomes Sales, a held field of Orders answers for Sales from here on, while the next
    // fields() loads a new list.
    if (fields) {
        stateOf<CollectionState>(*fields).owner = ObjectPath::tableDef(table);
        for (const auto &f : fields->items())
            stateOf<SchemaState>(*f).identity->path.table = table;
    }
    if (indexes) {
        stateOf<CollectionState>(*indexes).owner = ObjectPath::tableDef(table);
        for (const auto &x : indexes->items())
            stateOf<SchemaState>(*x).identity->path.table = table;
    }
    fields.reset();
    indexes.reset();
    relations.reset();
}

Result<quint32> TableDef::attributes() const
{
    return stateOf<TableState>(*this).attributes;
}

QString TableDef::connect() const
{
    return stateOf<TableState>(*this).connect;
}

namespace {

// Common to fields and indexes, which differ in where the names come from and in the path made for
// each. names arrives already read, so a failed read returns before a collection exists.
template<class Member, ObjectKind K>
Result<std::shared_ptr<Collection<Member, K>>> loadMembers(const std::shared_ptr<Engine> &engine,
                                                          const QString &table, const QString &collName,
                                                          Result<QStringList> names,
                                                          ObjectPath (*pathOfMember)(const QString &, const QString &))
{
    if (!names)
        return names.error();
    auto coll = makeCollection<Member, K>(engine, collName, ObjectPath::tableDef(table));
    QList<std::shared_ptr<Member>> items;
    items.reserve(names->size());
    for (const QString &n : *names) {
        auto m = DaoObjectPrivate::make<Member, SchemaState>(engine, pathOfMember(table, n));
        attach(m, coll);
        items.push_back(std::move(m));
    }
    // Handed over in one go, so the hash is built once, from the full list.
    membersOf(*coll).reset(std::move(items));
    return coll;
}

} // namespace

Result<std::shared_ptr<Fields>> TableDef::fields() const
{
    auto &d = stateOf<TableState>(*this);
    // The same Fields object, with the same Field objects, comes back until a rename drops it.
    if (!d.fields) {
        auto r = loadMembers<Field, ObjectKind::Fields>(d.engine, name(), QStringLiteral("Fields"),
                                                         withoutAllocationFailure([&] { return d.engine->readFields(name()); }), &ObjectPath::field);
        if (!r)
            return r.error();
        d.fields = *r;
    }
    return d.fields;
}

Result<std::shared_ptr<Indexes>> TableDef::indexes() const
{
    auto &d = stateOf<TableState>(*this);
    if (!d.indexes) {
        auto r = loadMembers<Index, ObjectKind::Indexes>(d.engine, name(), QStringLiteral("Indexes"),
                                                          withoutAllocationFailure([&] { return d.engine->readIndexes(name()); }), &ObjectPath::index);
        if (!r)
            return r.error();
        d.indexes = *r;
    }
    return d.indexes;
}

namespace {

// A Relations collection of the relationships as the engine read them.
std::shared_ptr<Relations> makeRelations(const std::shared_ptr<Engine> &engine, std::vector<RelationEntry> entries,
                                         ObjectPath owner = ObjectPath::database())
{
    // The members are not attached: a Relation has no rename of its own, and setName() and
    // readTables() drop the whole collection instead.
    auto coll = makeCollection<Relation, ObjectKind::Relations>(engine, QStringLiteral("Relations"), std::move(owner));
    QList<std::shared_ptr<Relation>> items;
    items.reserve(qsizetype(entries.size()));
    for (RelationEntry &e : entries)
        items.push_back(DaoObjectPrivate::make<Relation, RelationState>(engine, std::move(e)));
    membersOf(*coll).reset(std::move(items));
    return coll;
}

} // namespace

Result<std::shared_ptr<Relations>> TableDef::relations() const
{
    auto &d = stateOf<TableState>(*this);
    if (!d.relations) {
        auto entries = d.engine->readRelations(name());
        if (!entries)
            return entries.error();
        // The keys the table holds first, then the tables that refer to it.
        const QString table = name();
        // Stable, so each group keeps the engine's order. For the table Orders, the entries Items
        // to Orders and Orders to Customers (key holder first) come out as Orders to Customers,
        // then Items to Orders.
        std::stable_partition(entries->begin(), entries->end(),
                              [&](const RelationEntry &e) { return e.foreignTable == table; });
        QSet<QString> seen;
        std::vector<RelationEntry> mine;
        mine.reserve(entries->size());
        for (RelationEntry &e : *entries) {
            // Entries that touch the table on neither side are dropped, and each name is taken
            // once, so a repeated entry shows as one relationship. The name is noted before the
            // entry is moved away.
            if ((e.foreignTable == table || e.table == table) && !seen.contains(e.name)) {
                seen.insert(e.name);
                mine.push_back(std::move(e));
            }
        }
        d.relations = makeRelations(d.engine, std::move(mine), ObjectPath::tableDef(table));
    }
    return d.relations;
}

// ---- Relation ----

Relation::Relation(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}
QString Relation::table() const { return stateOf<RelationState>(*this).entry.table; }
QString Relation::foreignTable() const { return stateOf<RelationState>(*this).entry.foreignTable; }
const std::vector<RelationColumn> &Relation::fields() const { return stateOf<RelationState>(*this).entry.columns; }
QString Relation::onUpdate() const { return stateOf<RelationState>(*this).entry.onUpdate; }
QString Relation::onDelete() const { return stateOf<RelationState>(*this).entry.onDelete; }
bool Relation::enforced() const { return stateOf<RelationState>(*this).entry.enforced; }
// Computed by the same function that fills the Attributes property, so the two agree.
quint32 Relation::attributes() const { return relationAttributes(stateOf<RelationState>(*this).entry); }

Result<std::shared_ptr<Properties>> Relation::properties() const
{
    auto &d = stateOf<RelationState>(*this);
    // Built from the entry alone, without asking the engine, and then kept.
    if (!d.properties) {
        const RelationEntry &e = d.entry;
        QStringList names, foreignNames;
        // Both lists are filled in one pass, so the nth name in Fields pairs with the nth in
        // ForeignFields: a key a, b that matches x, y gives "a, b" and "x, y".
        for (const RelationColumn &c : e.columns) {
            names << c.name;
            foreignNames << c.foreignName;
        }
        // Sets neither a reader nor a writer: the value stays the one given here, and
        // Property::setValue() reports the property as read-only.
        const auto fixed = [](const char *name, int type, Variant value) {
            PropertyDef p;
            p.name = QString::fromLatin1(name);
            p.type = type;
            p.value = std::move(value);
            return p;
        };
        // The attributes are unsigned but a Long is signed, so a value with the top bit set shows
        // as negative: 0x80000000 reads as -2147483648.
        std::vector<PropertyDef> defs{
            fixed("Name", DaoType::Text, Variant(e.name)),
            fixed("Table", DaoType::Text, Variant(e.table)),
            fixed("ForeignTable", DaoType::Text, Variant(e.foreignTable)),
            fixed("Fields", DaoType::Text, Variant(names.join(QStringLiteral(", ")))),
            fixed("ForeignFields", DaoType::Text, Variant(foreignNames.join(QStringLiteral(", ")))),
            fixed("OnUpdate", DaoType::Text, Variant(e.onUpdate)),
            fixed("OnDelete", DaoType::Text, Variant(e.onDelete)),
            fixed("Enforced", DaoType::Boolean, Variant(e.enforced)),
            fixed("Attributes", DaoType::Long, Variant::longInt(qint32(relationAttributes(e)))),
        };
        d.properties = makeProperties(d.engine, d.identity, std::move(defs));
    }
    return d.properties;
}

// ---- Recordset ----

Recordset::Recordset(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}

int Recordset::type() const { return stateOf<RecordsetState>(*this).request.type; }
// The reference comes from the cursor, so do not keep it beyond the record set.
const std::vector<ColumnInfo> &Recordset::fields() const { return stateOf<RecordsetState>(*this).cursor->columns(); }
// Takes effect in the next openRecordset(), not in the rows this record set reads. The expression
// is not checked here.
void Recordset::setFilter(const QString &expression) { stateOf<RecordsetState>(*this).filter = expression; }
void Recordset::setSort(const QString &expression) { stateOf<RecordsetState>(*this).sort = expression; }
Result<qint64> Recordset::rowCount() const
{
    // Asked of the cursor on each call; no count is remembered here.
    return withoutAllocationFailure([&] { return stateOf<RecordsetState>(*this).cursor->rowCount(); });
}

Result<std::vector<std::vector<Variant>>> Recordset::fetch(qint64 first, int count) const
{
    return withoutAllocationFailure([&] { return stateOf<RecordsetState>(*this).cursor->fetch(first, count); },
                                    QCoreApplication::translate("orv::Dao", "Reading the records"));
}

Result<std::shared_ptr<Recordset>> openRecordset(std::shared_ptr<Engine> engine, RecordRequest request)
{
    // request is used by reference here and moved only into the finished object, which needs it
    // later to derive further record sets.
    auto cursor = withoutAllocationFailure([&] { return engine->openRecords(request); });
    if (!cursor)
        return cursor.error();
    return DaoObjectPrivate::make<Recordset, RecordsetState>(std::move(engine), std::move(request),
                                                             std::move(*cursor));
}

const RecordRequest &requestOf(const Recordset &recordset)
{
    return stateOf<RecordsetState>(recordset).request;
}

Result<std::shared_ptr<Recordset>> Recordset::openRecordset(int type) const
{
    const auto &d = stateOf<RecordsetState>(*this);
    // The type checked is this record set's own, not the one asked for. Without a filter or sort,
    // a table-type set can still be reopened.
    if (d.request.type == Table && (!d.filter.isEmpty() || !d.sort.isEmpty()))
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Dao", "A table-type record set cannot be filtered or sorted."));
    // Starting from a copy carries over the source, limit and earlier filters. Filters add up
    // while a sort replaces the last: filter A, reopened and filtered by B, applies both, but sort
    // X followed by sort Y leaves Y.
    RecordRequest next = d.request;
    next.type = type;
    if (!d.filter.isEmpty())
        next.filters.append(d.filter);
    if (!d.sort.isEmpty())
        next.sort = d.sort;
    // Qualified because the member function of the same name hides the free one.
    return orv::openRecordset(d.engine, std::move(next));
}

// ---- Database ----

Database::Database(std::unique_ptr<DaoObjectPrivate> d) : DaoObject(std::move(d)) {}

std::shared_ptr<Database> makeDatabase(std::shared_ptr<Engine> engine)
{
    DatabaseRegistry &r = databases();
    // Taken before engine is moved into the state. The key only identifies the engine and is never
    // dereferenced.
    const Engine *key = engine.get();
    auto made = DaoObjectPrivate::make<Database, DatabaseState>(std::move(engine));
    const QMutexLocker lock(&r.mutex);
    // The newest Database becomes the answer of DaoObject::database(), even while an older one is
    // still held.
    r.byEngine.insert(key, made);
    return made;
}

std::shared_ptr<Database> DaoObject::database() const
{
    if (kind() == ObjectKind::Database)
        return std::static_pointer_cast<Database>(std::const_pointer_cast<DaoObject>(shared_from_this()));
    const std::shared_ptr<Engine> &engine = d_ptr->engine;
    DatabaseRegistry &r = databases();
    {
        // Locked in a block of its own: makeDatabase() takes the same mutex, which is not
        // recursive, and would deadlock if it were still held.
        const QMutexLocker lock(&r.mutex);
        if (auto held = r.byEngine.value(engine.get()).lock())
            return held;
    }
    // The registry refers to it weakly, so the caller has to hold the result for it, and what it
    // caches, to last.
    return makeDatabase(engine);
}

std::shared_ptr<Engine> engineOf(const DaoObject &object)
{
    return DaoObjectPrivate::of(object).engine;
}

const ObjectPath &pathOf(const SchemaObject &object)
{
    // A reference to the live path, which changes with a rename; copy it to keep the old one.
    return stateOf<SchemaState>(object).identity->path;
}

ObjectPath ownerPathOf(const DaoObject &object)
{
    // Property owners are read through the shared identity and so follow renames. A kind not named
    // here answers the database path; pathOf() gives a schema object's own place.
    switch (object.kind()) {
    case ObjectKind::Property: return stateOf<PropertyState>(object).owner().path;
    case ObjectKind::Properties: return stateOf<PropertiesState>(object).list->owner->path;
    case ObjectKind::TableDefs:
    case ObjectKind::QueryDefs:
    case ObjectKind::Fields:
    case ObjectKind::Indexes:
    case ObjectKind::Relations: return stateOf<CollectionState>(object).owner;
    default: return ObjectPath::database();
    }
}

Result<std::shared_ptr<TableDefs>> Database::tableDefs() const
{
    auto &d = stateOf<DatabaseState>(*this);
    if (!d.tableDefs) {
        if (Status s = readTables(d); !s)
            return s.error();
    }
    return d.tableDefs;
}

Status Database::refreshTableDefs()
{
    // The collection object stays the same, so one a host already holds shows the new list. A
    // failed read leaves the old list in place.
    return readTables(stateOf<DatabaseState>(*this));
}

namespace {

Status readTables(DatabaseState &d)
{
    auto entries = withoutAllocationFailure([&] { return d.engine->readTables(); });
    if (!entries)
        return entries.error();
    // Made only after a successful read, so a failed first read leaves tableDefs null and the next
    // request tries again.
    if (!d.tableDefs)
        d.tableDefs = makeCollection<TableDef, ObjectKind::TableDefs>(d.engine, QStringLiteral("TableDefs"));
    QList<std::shared_ptr<TableDef>> items;
    items.reserve(qsizetype(entries->size()));
    for (const TableEntry &e : *entries) {
        // Keep the objects of tables that are still there, so a refresh does
        // not turn objects a host holds into strangers.
        auto existing = d.tableDefs->item(e.name);
        // Attributes that became readable, or stopped being so, count as a change and give a new
        // object. With tables A, B and C held and entries B, C and D read, B and C normally keep
        // their objects, D gets a new one and A leaves the list.
        if (existing && (*existing)->attributes().ok() == e.attributes.ok()) {
            items.push_back(*existing);
            continue;
        }
        auto t = DaoObjectPrivate::make<TableDef, TableState>(d.engine, e);
        attach(t, d.tableDefs);
        items.push_back(std::move(t));
    }
    // The old members are replaced only now, as the lookups above search them.
    membersOf(*d.tableDefs).reset(std::move(items));
    // Relationships are read again on their next use, the tables' too.
    d.relations.reset();
    for (const auto &t : d.tableDefs->items())
        stateOf<TableState>(*t).relations.reset();
    return {};
}

} // namespace

Result<std::shared_ptr<QueryDefs>> Database::queryDefs() const
{
    auto &d = stateOf<DatabaseState>(*this);
    // Read once: a refresh of the tables does not touch this list, and renaming a query keeps its
    // place in it.
    if (!d.queryDefs) {
        auto names = withoutAllocationFailure([&] { return d.engine->readQueries(); });
        if (!names)
            return names.error();
        auto coll = makeCollection<QueryDef, ObjectKind::QueryDefs>(d.engine, QStringLiteral("QueryDefs"));
        QList<std::shared_ptr<QueryDef>> items;
        items.reserve(names->size());
        for (const QString &n : *names) {
            auto q = DaoObjectPrivate::make<QueryDef, SchemaState>(d.engine, ObjectPath::queryDef(n));
            attach(q, coll);
            items.push_back(std::move(q));
        }
        membersOf(*coll).reset(std::move(items));
        d.queryDefs = std::move(coll);
    }
    return d.queryDefs;
}

Result<std::shared_ptr<Properties>> Database::properties() const
{
    auto &d = stateOf<DatabaseState>(*this);
    // Kept as long as the Database, unlike a schema object's properties, which a rename drops.
    if (!d.properties) {
        auto defs = withoutAllocationFailure([&] { return d.engine->readProperties(ObjectPath::database()); });
        if (!defs)
            return defs.error();
        d.properties = makeProperties(d.engine, d.identity, std::move(*defs));
    }
    return d.properties;
}

Result<std::shared_ptr<Relations>> Database::relations() const
{
    auto &d = stateOf<DatabaseState>(*this);
    // Null again after a table or field is renamed or the tables are refreshed. A collection
    // handed out earlier stays as it was; the new one is a separate object.
    if (!d.relations) {
        auto entries = d.engine->readRelations(QString());
        if (!entries)
            return entries.error();
        d.relations = makeRelations(d.engine, std::move(*entries));
    }
    return d.relations;
}

Result<std::shared_ptr<Recordset>> Database::openRecordset(const QString &source, int type, qint64 limit) const
{
    // Narrowing comes later, by setFilter() or setSort() on the result and a further
    // openRecordset() from it.
    RecordRequest r;
    r.source = source;
    r.type = type;
    r.limit = limit;
    return orv::openRecordset(stateOf<DatabaseState>(*this).engine, std::move(r));
}

} // namespace orv
