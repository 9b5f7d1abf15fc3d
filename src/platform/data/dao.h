#pragma once
// The data-access objects: Database, TableDefs, QueryDefs, Fields, Indexes,
// Properties and their members, and Recordset, over an Engine (engine.h).
//
// Ownership is shared: every object is held by std::shared_ptr and keeps its
// engine (so its file) alive, so an object handed to a host stays valid while
// the host holds it, also after the control reloads or is destroyed. Children
// are read from the engine on first use and cached; lookups by name are exact,
// case-sensitive and O(1). Every failure comes back as an Error value.

#include "engine.h"
#include "orvale_export.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace orv {

class Property;
class Field;
class Index;
class TableDef;
class QueryDef;

class ORVALE_EXPORT DaoObject : public std::enable_shared_from_this<DaoObject> {
public:
    virtual ~DaoObject() = default;
    virtual ObjectKind kind() const = 0;
    // The object's name; for a collection, the collection's name ("Fields").
    virtual QString name() const = 0;
};

// The shared, current identity of a schema object: its properties keep it, so
// a renamed object's Name property reads the new name.
struct ObjectIdentity {
    ObjectPath path;
    std::weak_ptr<DaoObject> owner; // the object itself, while it exists
};

class ORVALE_EXPORT CollectionBase : public DaoObject {
public:
    // Renaming a member keeps its place and moves its key.
    virtual void rekey(const QString &oldName, const QString &newName) = 0;
};

// A collection in enumeration order, with O(1) lookup by exact name.
template<class T, ObjectKind K>
class Collection : public CollectionBase {
public:
    explicit Collection(std::shared_ptr<Engine> engine, QString name)
        : m_engine(std::move(engine)), m_name(std::move(name)) {}

    ObjectKind kind() const override { return K; }
    QString name() const override { return m_name; }

    int count() const { return int(m_items.size()); }
    const std::vector<std::shared_ptr<T>> &items() const { return m_items; }
    Result<std::shared_ptr<T>> item(const QString &name) const;

    // Deletes the member from the database, then from the collection.
    Status remove(const QString &name);

    void rekey(const QString &oldName, const QString &newName) override;
    void reset(std::vector<std::shared_ptr<T>> items);

private:
    std::shared_ptr<Engine> m_engine;
    QString m_name;
    std::vector<std::shared_ptr<T>> m_items;
    // By name, for collections large enough to need it: the many small ones
    // (every field's properties) are searched, a hash costing over a kilobyte.
    static constexpr size_t kHashFrom = 24;
    QHash<QString, int> m_byName;
};

using Properties = Collection<Property, ObjectKind::Properties>;
using Fields = Collection<Field, ObjectKind::Fields>;
using Indexes = Collection<Index, ObjectKind::Indexes>;
using TableDefs = Collection<TableDef, ObjectKind::TableDefs>;
using QueryDefs = Collection<QueryDef, ObjectKind::QueryDefs>;

class ORVALE_EXPORT Property : public DaoObject {
public:
    Property(std::shared_ptr<Engine> engine, std::shared_ptr<ObjectIdentity> owner, PropertyDef def);
    ObjectKind kind() const override { return ObjectKind::Property; }
    QString name() const override { return m_def.name; }
    int type() const { return m_def.type; }
    Result<Variant> value() const;
    // Fails for read-only properties (also when the value is the current one)
    // and for values the engine does not accept.
    Status setValue(const Variant &value);

private:
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<ObjectIdentity> m_owner;
    PropertyDef m_def;
};

// A named schema object: TableDef, QueryDef, Field, Index.
class ORVALE_EXPORT SchemaObject : public DaoObject {
public:
    QString name() const override { return m_identity->path.name; }
    // Renames in the database; on success the object and its collection carry the new name.
    Status setName(const QString &newName);
    Result<std::shared_ptr<Properties>> properties();
    const ObjectPath &path() const { return m_identity->path; }

    // Internal: made by the collections that own them.
    void attach(std::weak_ptr<CollectionBase> parent);
    // Internal: the table of a field or index was renamed.
    void setTableName(const QString &table) { m_identity->path.table = table; }
    std::shared_ptr<Engine> engine() const { return m_engine; }

protected:
    SchemaObject(std::shared_ptr<Engine> engine, ObjectPath path);
    virtual void forgetChildren();
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<ObjectIdentity> m_identity;
    std::weak_ptr<CollectionBase> m_parent;
    std::shared_ptr<Properties> m_properties;
};

class ORVALE_EXPORT Field : public SchemaObject {
public:
    Field(std::shared_ptr<Engine> engine, ObjectPath path) : SchemaObject(std::move(engine), std::move(path)) {}
    ObjectKind kind() const override { return ObjectKind::Field; }
};

class ORVALE_EXPORT Index : public SchemaObject {
public:
    Index(std::shared_ptr<Engine> engine, ObjectPath path) : SchemaObject(std::move(engine), std::move(path)) {}
    ObjectKind kind() const override { return ObjectKind::Index; }
};

class ORVALE_EXPORT QueryDef : public SchemaObject {
public:
    QueryDef(std::shared_ptr<Engine> engine, ObjectPath path) : SchemaObject(std::move(engine), std::move(path)) {}
    ObjectKind kind() const override { return ObjectKind::QueryDef; }
};

class ORVALE_EXPORT TableDef : public SchemaObject {
public:
    TableDef(std::shared_ptr<Engine> engine, const TableEntry &entry);
    ObjectKind kind() const override { return ObjectKind::TableDef; }
    Result<quint32> attributes() const { return m_attributes; }
    QString connect() const { return m_connect; }
    Result<std::shared_ptr<Fields>> fields();
    Result<std::shared_ptr<Indexes>> indexes();

protected:
    void forgetChildren() override;

private:
    Result<quint32> m_attributes;
    QString m_connect;
    std::shared_ptr<Fields> m_fields;
    std::shared_ptr<Indexes> m_indexes;
};

class ORVALE_EXPORT Recordset : public DaoObject {
public:
    enum Type { Table = 1, Dynaset = 2, Snapshot = 4 };

    ObjectKind kind() const override { return ObjectKind::Recordset; }
    QString name() const override { return m_request.source; }
    int type() const { return m_request.type; }
    const std::vector<ColumnInfo> &fields() const { return m_cursor->columns(); }

    // Take effect on the record set opened next from this one.
    void setFilter(const QString &expression) { m_filter = expression; }
    void setSort(const QString &expression) { m_sort = expression; }
    // A new record set from this one: the rows of this one that pass the filter
    // set here, in the order of the sort set here (or this one's order).
    Result<std::shared_ptr<Recordset>> openRecordset(int type) const;

    Result<qint64> rowCount() { return m_cursor->rowCount(); }
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) { return m_cursor->fetch(first, count); }
    const RecordRequest &request() const { return m_request; }

    static Result<std::shared_ptr<Recordset>> open(std::shared_ptr<Engine> engine, RecordRequest request);

private:
    Recordset(std::shared_ptr<Engine> engine, RecordRequest request, std::unique_ptr<RecordCursor> cursor);
    std::shared_ptr<Engine> m_engine;
    RecordRequest m_request;
    std::unique_ptr<RecordCursor> m_cursor;
    QString m_filter;
    QString m_sort;
};

class ORVALE_EXPORT Database : public DaoObject {
public:
    explicit Database(std::shared_ptr<Engine> engine);
    ObjectKind kind() const override { return ObjectKind::Database; }
    QString name() const override { return m_engine->fileName(); }

    // Read on first use; TableDefs::refresh re-reads them from the file.
    Result<std::shared_ptr<TableDefs>> tableDefs();
    Result<std::shared_ptr<QueryDefs>> queryDefs();
    Result<std::shared_ptr<Properties>> properties();
    // Picks up tables added or dropped by other programs.
    Status refreshTableDefs();

    // limit: the most records the caller will read (RecordRequest::limit),
    // kept by every record set opened from this one; -1 for all.
    Result<std::shared_ptr<Recordset>> openRecordset(const QString &source, int type = Recordset::Dynaset,
                                                     qint64 limit = -1);
    std::shared_ptr<Engine> engine() const { return m_engine; }

private:
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<ObjectIdentity> m_identity;
    std::shared_ptr<TableDefs> m_tableDefs;
    std::shared_ptr<QueryDefs> m_queryDefs;
    std::shared_ptr<Properties> m_properties;
};

ORVALE_EXPORT Error itemNotFound(const QString &name);

// ---- template members ----

template<class T, ObjectKind K>
Result<std::shared_ptr<T>> Collection<T, K>::item(const QString &name) const
{
    if (m_items.size() < kHashFrom) {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) // a later duplicate shadows an earlier one
            if ((*it)->name() == name)
                return *it;
        return itemNotFound(name);
    }
    const auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd())
        return itemNotFound(name);
    return m_items[size_t(*it)];
}

template<class T, ObjectKind K>
void Collection<T, K>::reset(std::vector<std::shared_ptr<T>> items)
{
    m_items = std::move(items);
    m_byName.clear();
    if (m_items.size() < kHashFrom)
        return;
    m_byName.reserve(qsizetype(m_items.size()));
    for (size_t i = 0; i < m_items.size(); ++i)
        m_byName.insert(m_items[i]->name(), int(i)); // a later duplicate shadows an earlier one
}

template<class T, ObjectKind K>
void Collection<T, K>::rekey(const QString &oldName, const QString &newName)
{
    const auto it = m_byName.find(oldName); // a small collection finds members by their current name
    if (it == m_byName.end())
        return;
    const int i = *it;
    m_byName.erase(it);
    m_byName.insert(newName, i);
}

template<class T, ObjectKind K>
Status Collection<T, K>::remove(const QString &name)
{
    auto found = item(name);
    if (!found)
        return found.error();
    if constexpr (std::is_base_of_v<SchemaObject, T>) {
        if (Status s = m_engine->remove((*found)->path()); !s)
            return s;
    } else {
        return makeError(ErrorNumber::NotSupported,
                         QStringLiteral("Members of %1 cannot be deleted.").arg(m_name));
    }
    m_items.erase(std::find(m_items.begin(), m_items.end(), *found));
    reset(std::move(m_items));
    return {};
}

} // namespace orv
