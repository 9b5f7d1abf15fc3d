/*
 * Answers the engine interface from a schema in memory, so tests can drive the layers above
 * without a database file. An opener installed in DBEngine hands out engines that share one schema
 * with the test; they look things up in it at each call, so changes by either side show at the
 * next read. Failures come from switches and name sets in the schema and become ordinary error
 * results. A second, schema-less engine lists nothing and serves whatever cursor a factory makes.
 */
#include "fakeengine.h"

#include "daoengine.h"

#include <QFileInfo>

namespace orv::test {

namespace {

// The definition has no read or write function of its own; isName marks it instead. readProperties
// puts it in front of the properties the schema lists.
PropertyDef nameProperty()
{
    PropertyDef def;
    def.name = QStringLiteral("Name");
    def.type = DaoType::Text;
    def.isName = true;
    return def;
}

// Holds nothing but the shared schema, so several engines opened on one schema see each other's
// renames, deletions and property writes.
class FakeEngine : public Engine {
public:
    explicit FakeEngine(std::shared_ptr<FakeSchema> s) : m_s(std::move(s)) {}

    QString fileName() const override { return m_s->fileName; }
    EngineFeatures features() const override { return {true, true, true}; }
    std::optional<QString> readOnlyReason() const override { return m_s->readOnlyReason; }

    Result<std::vector<TableEntry>> readTables() override
    {
        // The hook runs before the list is copied, so tables it adds or removes already show in
        // this result.
        if (m_s->whileReadingTables)
            m_s->whileReadingTables();
        std::vector<TableEntry> out;
        for (const FakeTable &t : m_s->tables)
            out.push_back(TableEntry{t.name, t.attributes, t.connect});
        return out;
    }
    Result<QStringList> readQueries() override
    {
        if (m_s->queriesError)
            return *m_s->queriesError;
        QStringList out;
        for (const FakeQuery &q : m_s->queries)
            out << q.name;
        return out;
    }
    Result<QStringList> readFields(const QString &table) override
    {
        FakeTable *t = m_s->table(table);
        // An unknown table and a table whose fieldsFail is set give different errors, ItemNotFound
        // and EngineError, so a test can tell the two apart.
        if (!t)
            return missing(table);
        if (t->fieldsFail)
            return makeError(ErrorNumber::EngineError, QStringLiteral("Cannot read the fields of '%1'.").arg(table));
        return names(t->fields);
    }
    Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &table) override
    {
        if (!m_s->table(table))
            return itemNotFound(table);
        // A known table without an entry is a success holding an empty optional, which means the
        // count is not known; an error is kept for a table that does not exist.
        const auto it = m_s->knownCounts.constFind(table);
        return it == m_s->knownCounts.constEnd() ? std::optional<KnownRecordCount>() : std::optional<KnownRecordCount>(*it);
    }

    Result<qint64> countRecords(const QString &table) override
    {
        if (!m_s->table(table))
            return itemNotFound(table);
        return m_s->countRecords ? m_s->countRecords(table) : Result<qint64>(qint64(0));
    }

    Result<std::vector<RelationEntry>> readRelations(const QString &table) override
    {
        std::vector<RelationEntry> out;
        // An empty table name selects every relation. Otherwise either end may match, and a
        // relation from a table to itself is still listed once.
        for (const RelationEntry &r : m_s->relations)
            if (table.isEmpty() || r.table == table || r.foreignTable == table)
                out.push_back(r);
        return out;
    }

    Result<QStringList> readIndexes(const QString &table) override
    {
        FakeTable *t = m_s->table(table);
        if (!t)
            return missing(table);
        return names(t->indexes);
    }
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override
    {
        std::vector<FakeProperty> *props = find(owner);
        if (!props)
            return missing(owner.name);
        std::vector<PropertyDef> out;
        // The database gets no added Name entry; smallSchema lists one among the database's own
        // properties instead.
        if (owner.kind != ObjectKind::Database)
            out.push_back(nameProperty());
        for (size_t i = 0; i < props->size(); ++i) {
            const FakeProperty &p = (*props)[i];
            PropertyDef def;
            def.name = p.name;
            def.type = p.type;
            auto schema = m_s;
            // The callbacks take a copy of the name and look the property up again by path at each
            // call. A pointer into the vector would dangle once a test adds or removes entries.
            // They also hold this engine by plain pointer, so they may be called only while it is
            // alive.
            const QString name = p.name;
            // Values are read live, so a write shows at the next read.
            def.read = [this, name](const ObjectPath &path) -> Result<Variant> {
                FakeProperty *fp = property(path, name);
                if (!fp)
                    return missing(name);
                if (fp->readFails)
                    return makeError(ErrorNumber::EngineError, QStringLiteral("Cannot read '%1'.").arg(name));
                return fp->value;
            };
            // Without the writable flag the write function stays empty, which is how a read-only
            // property is told from a writable one.
            if (p.writable) {
                def.write = [this, name](const ObjectPath &path, const Variant &v) -> Status {
                    FakeProperty *fp = property(path, name);
                    if (!fp)
                        return missing(name);
                    // Refusal goes by the property's name alone, whoever owns it. It comes before
                    // the value is stored, so a refused write changes neither the value nor the
                    // propertyWrites count.
                    if (m_s->refuse.contains(name))
                        return makeError(ErrorNumber::TypeMismatch, QStringLiteral("Value refused for '%1'.").arg(name));
                    fp->value = v;
                    ++m_s->propertyWrites;
                    return {};
                };
            }
            out.push_back(std::move(def));
        }
        return out;
    }
    Status rename(const ObjectPath &o, const QString &newName) override
    {
        // Checked before the lookup, so a refused name gives ObjectExists even if no such object
        // is in the schema.
        if (m_s->refuse.contains(o.name))
            return makeError(ErrorNumber::ObjectExists, QStringLiteral("Cannot rename '%1'.").arg(o.name));
        QString *name = nameOf(o);
        if (!name)
            return missing(o.name);
        // Renaming an object to its present name must skip this test, since taken would find the
        // object itself and report a clash.
        if (newName != o.name && taken(o, newName))
            return makeError(ErrorNumber::ObjectExists, QStringLiteral("Object '%1' already exists.").arg(newName));
        *name = newName;
        // The old name is still in o after the change above, so it can be matched here. Both ends
        // are tested: renaming T1 to T9 turns a relation from T1 to T1 into one from T9 to T9.
        if (o.kind == ObjectKind::TableDef) // as a database's keys follow their tables
            for (RelationEntry &r : m_s->relations)
                for (QString *end : {&r.table, &r.foreignTable})
                    if (*end == o.name)
                        *end = newName;
        return {};
    }
    Status remove(const ObjectPath &o) override
    {
        if (m_s->refuse.contains(o.name))
            return makeError(ErrorNumber::EngineError, QStringLiteral("Cannot delete '%1': it is in use.").arg(o.name));
        // One lambda serves tables, queries, fields and indexes, as the element types all have a
        // name. It returns right after erasing because the erase invalidates the iterator the loop
        // would go on with.
        auto erase = [&](auto &vec) {
            for (auto it = vec.begin(); it != vec.end(); ++it)
                if (it->name == o.name) {
                    vec.erase(it);
                    return true;
                }
            return false;
        };
        bool done = false;
        switch (o.kind) {
        case ObjectKind::TableDef: done = erase(m_s->tables); break;
        case ObjectKind::QueryDef: done = erase(m_s->queries); break;
        // If the owning table does not exist, done stays false and the caller gets the same
        // ItemNotFound error as for a missing field.
        case ObjectKind::Field: if (FakeTable *t = m_s->table(o.table)) done = erase(t->fields); break;
        case ObjectKind::Index: if (FakeTable *t = m_s->table(o.table)) done = erase(t->indexes); break;
        default: break;
        }
        return done ? Status() : Status(missing(o.name));
    }
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override
    {
        // Recorded before the refusal, so a test can check which source and options were asked for
        // although no record set opens.
        m_s->recordRequests.push_back(request);
        return makeError(ErrorNumber::NotSupported, QStringLiteral("No records in a fake database."));
    }

private:
    static Error missing(const QString &name)
    {
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
    }
    static QStringList names(const std::vector<FakeMember> &v)
    {
        QStringList out;
        for (const auto &m : v)
            out << m.name;
        return out;
    }
    // Returns the first match, compared with case, as a pointer into the vector; it holds until
    // the vector is next changed.
    static FakeMember *member(std::vector<FakeMember> &v, const QString &name)
    {
        for (auto &m : v)
            if (m.name == name)
                return &m;
        return nullptr;
    }
    FakeQuery *query(const QString &name)
    {
        for (auto &q : m_s->queries)
            if (q.name == name)
                return &q;
        return nullptr;
    }
    // Finds the property list a path stands for. Tables and queries are looked up by o.name, while
    // fields and indexes need o.table for the owner and o.name for the member. Null means that the
    // object is missing or that its kind has no properties here.
    std::vector<FakeProperty> *find(const ObjectPath &o)
    {
        switch (o.kind) {
        case ObjectKind::Database: return &m_s->databaseProperties;
        case ObjectKind::TableDef: if (FakeTable *t = m_s->table(o.name)) return &t->properties; break;
        case ObjectKind::QueryDef: if (FakeQuery *q = query(o.name)) return &q->properties; break;
        case ObjectKind::Field:
            if (FakeTable *t = m_s->table(o.table))
                if (FakeMember *m = member(t->fields, o.name))
                    return &m->properties;
            break;
        case ObjectKind::Index:
            if (FakeTable *t = m_s->table(o.table))
                if (FakeMember *m = member(t->indexes, o.name))
                    return &m->properties;
            break;
        default: break;
        }
        return nullptr;
    }
    // Shared by the read and write callbacks, so both fail alike when the object or the property
    // has gone since the definitions were made.
    FakeProperty *property(const ObjectPath &o, const QString &name)
    {
        if (auto *props = find(o))
            for (auto &p : *props)
                if (p.name == name)
                    return &p;
        return nullptr;
    }
    // Whether a sibling of o already has the name: tables and queries share one
    // set of names, fields and indexes are per table.
    bool taken(const ObjectPath &o, const QString &name)
    {
        switch (o.kind) {
        case ObjectKind::TableDef:
        // A new table name is checked against the queries too, and the other way round: with query
        // Q1 present, T1 cannot become Q1.
        case ObjectKind::QueryDef: return m_s->table(name) || query(name);
        case ObjectKind::Field:
        case ObjectKind::Index:
            if (FakeTable *t = m_s->table(o.table))
                return member(o.kind == ObjectKind::Field ? t->fields : t->indexes, name);
            return false;
        default: return false;
        }
    }
    // Gives rename the string to overwrite in place. There is no case for the database, so
    // renaming it ends in ItemNotFound.
    QString *nameOf(const ObjectPath &o)
    {
        switch (o.kind) {
        case ObjectKind::TableDef: if (FakeTable *t = m_s->table(o.name)) return &t->name; break;
        case ObjectKind::QueryDef: if (FakeQuery *q = query(o.name)) return &q->name; break;
        case ObjectKind::Field:
            if (FakeTable *t = m_s->table(o.table))
                if (FakeMember *m = member(t->fields, o.name))
                    return &m->name;
            break;
        case ObjectKind::Index:
            if (FakeTable *t = m_s->table(o.table))
                if (FakeMember *m = member(t->indexes, o.name))
                    return &m->name;
            break;
        default: break;
        }
        return nullptr;
    }

    std::shared_ptr<FakeSchema> m_s;
};

} // namespace

// The pointer leads into the tables vector, so adding or removing a table may invalidate it; look
// the table up again afterwards.
FakeTable *FakeSchema::table(const QString &name)
{
    for (auto &t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

FakeDatabase::FakeDatabase(std::shared_ptr<FakeSchema> s) : schema(std::move(s))
{
    // The opener captures its own shared pointer instead of this object, so it keeps using the
    // schema given here even if the public member is later set to another one.
    auto held = schema;
    DBEngine::setOpenerForTesting([held](const QString &fileName) -> Result<std::shared_ptr<Engine>> {
        // Broken names are tested first, so a test can make even the schema's own fileName fail by
        // listing it there.
        if (held->brokenFiles.contains(fileName))
            return makeError(ErrorNumber::NotADatabase, QStringLiteral("'%1' is not a database file.").arg(fileName));
        if (fileName != held->fileName)
            return makeError(ErrorNumber::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(fileName));
        // Counts successful opens alone. Each one gets a new engine over the same schema.
        ++held->opens;
        return std::shared_ptr<Engine>(std::make_shared<FakeEngine>(held));
    });
}

FakeDatabase::~FakeDatabase()
{
    // The opener is a static setting of DBEngine, not tied to one FakeDatabase, so keep no more
    // than one alive at a time.
    DBEngine::setOpenerForTesting({});
}

std::shared_ptr<FakeSchema> smallSchema()
{
    auto s = std::make_shared<FakeSchema>();
    // The values in each entry are name, type, value, readFails and writable, in that order.
    // UserVersion ends in false, true: it can be read, starts at 7 and accepts writes.
    s->databaseProperties = {
        {QStringLiteral("Name"), DaoType::Text, Variant(s->fileName)},
        {QStringLiteral("Version"), DaoType::Text, Variant(QStringLiteral("4.0"))},
        {QStringLiteral("UserVersion"), DaoType::Long, Variant(7), false, true},
    };
    FakeTable t1;
    t1.name = QStringLiteral("T1");
    // The Value property of both fields has readFails set, so reading it gives an EngineError.
    // Required of A can be written, and Size of B is fixed at 40.
    t1.fields = {
        {QStringLiteral("A"), {{QStringLiteral("Value"), DaoType::Long, Variant(), true},
                               {QStringLiteral("Required"), DaoType::Boolean, Variant(false), false, true}}},
        {QStringLiteral("B"), {{QStringLiteral("Value"), DaoType::Text, Variant(), true},
                               {QStringLiteral("Size"), DaoType::Long, Variant(40)}}},
    };
    t1.indexes = {{QStringLiteral("PK"), {{QStringLiteral("Primary"), DaoType::Boolean, Variant(true)}}}};
    t1.properties = {{QStringLiteral("RecordCount"), DaoType::Long, Variant(3)}};
    FakeTable t2;
    t2.name = QStringLiteral("T2");
    // The tables are copied in, so later changes must go through s->tables or s->table, not
    // through t1 and t2.
    s->tables = {t1, t2};
    s->queries = {{QStringLiteral("Q1"), {{QStringLiteral("SQL"), DaoType::Memo, Variant(QStringLiteral("SELECT * FROM T1"))}}}};
    return s;
}

// Keeps the factory, not a cursor, so one engine can serve any number of openRecords calls.
CursorEngine::CursorEngine(std::function<std::unique_ptr<RecordCursor>()> makeCursor)
    : m_makeCursor(std::move(makeCursor))
{
}

QString CursorEngine::fileName() const
{
    return QStringLiteral("/virtual");
}

EngineFeatures CursorEngine::features() const
{
    return {};
}

// An empty list is a success, here and in the other read methods, so code that walks the
// collections finds nothing instead of meeting an error.
Result<std::vector<TableEntry>> CursorEngine::readTables()
{
    return std::vector<TableEntry>{};
}

Result<QStringList> CursorEngine::readQueries()
{
    return QStringList();
}

Result<QStringList> CursorEngine::readFields(const QString &)
{
    return QStringList();
}

Result<QStringList> CursorEngine::readIndexes(const QString &)
{
    return QStringList();
}

Result<std::vector<PropertyDef>> CursorEngine::readProperties(const ObjectPath &)
{
    return std::vector<PropertyDef>{};
}

Status CursorEngine::rename(const ObjectPath &, const QString &)
{
    return makeError(ErrorNumber::NotSupported, QStringLiteral("Nothing to rename here."));
}

Status CursorEngine::remove(const ObjectPath &)
{
    return makeError(ErrorNumber::NotSupported, QStringLiteral("Nothing to delete here."));
}

Result<std::unique_ptr<RecordCursor>> CursorEngine::openRecords(const RecordRequest &)
{
    // The request is ignored and the factory runs at each call, so it should return a new cursor
    // every time.
    return m_makeCursor();
}

std::shared_ptr<Recordset> cursorRecords(std::function<std::unique_ptr<RecordCursor>()> makeCursor)
{
    RecordRequest r;
    // The source name is a placeholder, as CursorEngine never looks at it. If the record set
    // cannot be opened the result is null and the error is dropped.
    r.source = QStringLiteral("virtual");
    auto rs = openRecordset(std::make_shared<CursorEngine>(std::move(makeCursor)), r);
    return rs ? *rs : nullptr;
}

} // namespace orv::test
