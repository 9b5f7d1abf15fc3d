/*
 * Carries out one design change to an Access database file as a single write transaction. The
 * public entry points build a phrase for error messages and pass an operation to run(), which
 * begins a Change, applies the operation and commits if it succeeded. A Change loads MSysObjects
 * into m_catalog when it begins, and its setters write the stored row first and the in-memory copy
 * after it, so later steps see earlier edits. Opened tables are kept in m_stores, while
 * m_changedStores, m_written and m_changedQueries note what was altered. commit() turns those
 * notes and the catalog into a list of expectations, which is checked against the written file.
 */
#include "mdbwriter_p.h"

#include "mdbnames.h"
#include "mdbquerysql.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace orv::mdb {

namespace write {

namespace {

// The definition page of MSysObjects has to be known in advance: the pages of other tables are
// looked up through the catalog rows that this table holds.
constexpr quint32 kObjectsPage = 2;

} // namespace

// Gives a phrase that fits in the middle of a sentence such as "Cannot delete %1". Kinds without a
// case of their own fall back to a general wording with the name.
QString describe(const ObjectPath &p)
{
    switch (p.kind) {
    case ObjectKind::Database: return QCoreApplication::translate("orv::Access", "the database");
    case ObjectKind::TableDef: return QCoreApplication::translate("orv::Access", "table '%1'").arg(p.name);
    case ObjectKind::QueryDef: return QCoreApplication::translate("orv::Access", "query '%1'").arg(p.name);
    // The two-argument arg() replaces both places in one pass, so a field name that itself
    // contains "%2" is shown as it is and does not swallow the table's name.
    case ObjectKind::Field: return QCoreApplication::translate("orv::Access", "field '%1' of table '%2'").arg(p.name, p.table);
    case ObjectKind::Index: return QCoreApplication::translate("orv::Access", "index '%1' of table '%2'").arg(p.name, p.table);
    default: return QCoreApplication::translate("orv::Access", "the object '%1'").arg(p.name);
    }
}

// On success the caller owns a Change with an open transaction and a loaded catalog. Failures from
// either step get the context put in front here, because refuse() needs a finished object.
Result<std::unique_ptr<Change>> Change::begin(const QString &path, const WriteOptions &options, const QString &context)
{
    std::unique_ptr<Change> c(new Change);
    c->m_context = context;
    // The time is fixed once, so objects touched in the same change carry the same DateUpdate.
    c->m_now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
    c->m_stats = options.stats;
    store::WriteTransaction::Options o;
    o.vfs = options.vfs;
    auto tx = store::WriteTransaction::begin(path, o);
    if (!tx)
        return makeError(tx.error().number, QStringLiteral("%1: %2").arg(context, tx.error().description));
    // The transaction must be in place before readCatalog(), which opens its table through m_tx.
    c->m_tx = std::move(*tx);
    if (Status s = c->readCatalog(); !s)
        return makeError(s.error().number, QStringLiteral("%1: %2").arg(context, s.error().description));
    return c;
}

// Puts the context before the reason: "Cannot delete table 'A'" and "it is in use" become "Cannot
// delete table 'A': it is in use". Callers therefore pass the bare reason.
Error Change::refuse(int number, const QString &why) const
{
    return makeError(number, QStringLiteral("%1: %2").arg(m_context, why));
}

// Reads a column as text with its terminator taken off. A column the table does not have gives an
// empty string, not an error, so callers that depend on a column must check for it themselves.
Result<QString> Change::text(store::TableStore &t, const store::Row &row, const QString &column)
{
    const int c = t.column(column);
    if (c < 0)
        return QString();
    auto v = t.value(row, c);
    if (!v)
        return v.error();
    return QueryRow::withoutTerminator(v->toText());
}

// Reads a column as an integer. A missing column, a Null and a value that does not convert give 0,
// so a caller cannot tell these from a stored 0; a failed read is still an error.
Result<qint64> Change::number(store::TableStore &t, const store::Row &row, const QString &column)
{
    const int c = t.column(column);
    if (c < 0)
        return qint64(0);
    auto v = t.value(row, c);
    if (!v)
        return v.error();
    return v->isNull() ? 0 : v->toInt64().valueOr(0);
}

Status Change::readCatalog()
{
    auto objects = store::TableStore::open(*m_tx, kObjectsPage, QStringLiteral("MSysObjects"));
    if (!objects)
        return objects.error();
    store::TableStore &t = **objects;
    // These columns are checked up front because number() and text() would turn a missing one into
    // 0 or an empty string, and because setName() and setLvProp() use the column's position
    // without testing it.
    for (const char *col : {"Id", "ParentId", "Name", "Type", "Flags", "LvProp"})
        if (t.column(QLatin1String(col)) < 0)
            return damaged(QCoreApplication::translate("orv::Access", "its table of objects lacks the column %1").arg(QLatin1String(col)));
    auto rows = t.find([](const store::Row &) { return true; });
    if (!rows)
        return rows.error();
    for (auto &found : *rows) {
        const store::Row &row = found.second;
        CatalogRow c;
        // The row id and the raw row are kept beside the parsed values: the setters change this
        // row and write it back under this id.
        c.rowId = found.first;
        c.row = row;
        auto num = [&](const char *col) { return number(t, row, QLatin1String(col)); };
        auto objectId = num("Id"), parent = num("ParentId"), type = num("Type"), flags = num("Flags");
        auto name = text(t, row, QStringLiteral("Name"));
        auto props = t.value(row, t.column(QStringLiteral("LvProp")));
        for (const Result<qint64> *r : {&objectId, &parent, &type, &flags})
            if (!r->ok())
                return r->error();
        if (!name)
            return name.error();
        if (!props)
            return props.error();
        c.id = qint32(*objectId);
        c.parentId = qint32(*parent);
        c.type = qint16(*type);
        // The conversion keeps the bit pattern: flags read as -2147483648 become 0x80000000, so
        // the top bit can be tested like the others.
        c.flags = quint32(*flags);
        c.name = *name;
        c.lvProp = props->binaryValue();
        m_catalog.push_back(std::move(c));
    }
    // The setters fetch this entry with at(), which throws if it is absent, so it has to be stored
    // before any of them runs.
    m_stores.emplace(QStringLiteral("MSysObjects"), std::move(*objects));
    return {};
}

// Compares names exactly, case included, and passes over removed rows. The pointer leads into
// m_catalog; removal merely flags a row there, so it does not invalidate pointers obtained
// earlier.
CatalogRow *Change::object(const QString &name, int type)
{
    for (CatalogRow &c : m_catalog)
        if (!c.removed && c.type == type && c.name == name)
            return &c;
    return nullptr;
}

// Accepts whatever isTable() accepts, linked tables included; designable() narrows this to local
// ones.
CatalogRow *Change::table(const QString &name)
{
    for (CatalogRow &c : m_catalog)
        if (!c.removed && c.isTable() && c.name == name)
            return &c;
    return nullptr;
}

CatalogRow *Change::query(const QString &name)
{
    return object(name, Type::Query);
}

CatalogRow *Change::byId(qint32 id)
{
    for (CatalogRow &c : m_catalog)
        if (!c.removed && c.id == id)
            return &c;
    return nullptr;
}

// Looks for a table or query whose name Access would treat as equal. Passing the object itself as
// self lets a rename change nothing but the case, such as "orders" to "Orders", without clashing
// with itself.
const CatalogRow *Change::clash(const QString &name, const CatalogRow *self) const
{
    for (const CatalogRow &c : m_catalog)
        if (!c.removed && &c != self && (c.isTable() || c.type == Type::Query) && sameAccessName(c.name, name))
            return &c;
    return nullptr;
}

// Renames the MSysObjects row alone; references to the name in other tables are the caller's task.
// The in-memory name changes after the update has succeeded, and commit() then expects the new
// name in the file.
Status Change::setName(CatalogRow &object, const QString &name)
{
    store::TableStore &t = *m_stores.at(QStringLiteral("MSysObjects"));
    if (Status s = t.set(object.row, t.column(QStringLiteral("Name")), Variant(name)); !s)
        return s;
    if (Status s = t.update(object.rowId, object.row); !s)
        return s;
    object.name = name;
    m_changedStores.insert(QStringLiteral("MSysObjects"));
    return {};
}

// Writes any MSysObjects column, but refreshes the raw row alone, not parsed members such as name
// or lvProp. Those two have setters of their own, which keep the values commit() compares in step.
Status Change::setColumn(CatalogRow &object, const QString &column, const Variant &value)
{
    store::TableStore &t = *m_stores.at(QStringLiteral("MSysObjects"));
    const int c = t.column(column);
    if (c < 0)
        return refuse(ErrorNumber::NotADatabase, QCoreApplication::translate("orv::Access", "the table of objects lacks the column %1.").arg(column));
    if (Status s = t.set(object.row, c, value); !s)
        return s;
    if (Status s = t.update(object.rowId, object.row); !s)
        return s;
    m_changedStores.insert(QStringLiteral("MSysObjects"));
    return {};
}

// Reads from the held row, so it returns values set earlier in the same change.
Result<QString> Change::columnText(const CatalogRow &object, const QString &column)
{
    return text(*m_stores.at(QStringLiteral("MSysObjects")), object.row, column);
}

// An empty blob is stored as Null. The copy in lvProp must follow the row, since setProperties()
// compares against it and commit() expects it in the file.
Status Change::setLvProp(CatalogRow &object, const QByteArray &blob)
{
    store::TableStore &t = *m_stores.at(QStringLiteral("MSysObjects"));
    const Variant value = blob.isEmpty() ? Variant::null() : Variant::binary(blob);
    if (Status s = t.set(object.row, t.column(QStringLiteral("LvProp")), value); !s)
        return s;
    if (Status s = t.update(object.rowId, object.row); !s)
        return s;
    object.lvProp = blob;
    m_changedStores.insert(QStringLiteral("MSysObjects"));
    return {};
}

// DateUpdate is not among the columns readCatalog() insists on, so a catalog without it counts as
// success and nothing is written.
Status Change::touch(CatalogRow &object)
{
    store::TableStore &t = *m_stores.at(QStringLiteral("MSysObjects"));
    const int c = t.column(QStringLiteral("DateUpdate"));
    if (c < 0)
        return {};
    if (Status s = t.set(object.row, c, Variant::date(m_now)); !s)
        return s;
    m_changedStores.insert(QStringLiteral("MSysObjects"));
    return t.update(object.rowId, object.row);
}

// Deletes the catalog row and flags the in-memory one, which hides it from the lookups and from
// commit()'s expectations. Pages and rows in other tables that belong to the object are not
// touched here.
Status Change::removeObject(CatalogRow &object)
{
    store::TableStore &t = *m_stores.at(QStringLiteral("MSysObjects"));
    if (Status s = t.remove(object.rowId); !s)
        return s;
    object.removed = true;
    m_changedStores.insert(QStringLiteral("MSysObjects"));
    return {};
}

// Finds a table whose definition may be changed. Linked tables pass table() but fail the type
// test, and system tables are refused last, so each case gets its own message.
Result<CatalogRow *> Change::designable(const QString &name)
{
    CatalogRow *t = table(name);
    if (!t)
        return refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no table named '%1'.").arg(name));
    if (t->type != Type::Table)
        return refuse(ErrorNumber::NotSupported,
                      QCoreApplication::translate("orv::Access", "'%1' is a linked table: its design belongs to its source.").arg(name));
    if (t->isSystem())
        return refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "it belongs to a system table."));
    return t;
}

Result<PropertyBlob> Change::properties(const CatalogRow &object) const
{
    auto blob = decodePropertyBlob(QByteArrayView(object.lvProp));
    if (!blob)
        return refuse(blob.error().number, QCoreApplication::translate("orv::Access", "the stored properties of '%1' cannot be read: %2")
                                               .arg(object.name, blob.error().description));
    return blob;
}

Status Change::setProperties(CatalogRow &object, const PropertyBlob &blob)
{
    // A blob left without a property is no blob: the row holds Null, as
    // rows of objects that never had properties do.
    const bool none = std::none_of(blob.segments.begin(), blob.segments.end(), [](const BlobSegment &s) {
        // A segment counts as holding a property when it has a chunk other than a list of names. A
        // blob with a single segment that holds just a Names chunk therefore ends up as Null.
        return std::any_of(s.chunks.begin(), s.chunks.end(), [](const auto &c) { return !std::holds_alternative<BlobSegment::Names>(c); });
    });
    const QByteArray bytes = none ? QByteArray() : encodePropertyBlob(blob);
    // Compares the encoded bytes, so setting a property to its current value leaves the row alone,
    // and commit() has nothing to do if nothing else changed.
    if (bytes == object.lvProp)
        return {};
    return setLvProp(object, bytes);
}

// Prefers the definition written earlier in this change, so successive edits build on one another.
// The result is a copy: edits take effect once it is passed to writeDefinition().
Result<StoredTableDef> Change::definition(const CatalogRow &table)
{
    const auto written = m_written.find(table.tablePage());
    if (written != m_written.end())
        return written->second;
    auto bytes = store::readDefinitionBytes(*m_tx, table.tablePage(), table.name);
    if (!bytes)
        return bytes.error();
    return decodeTableDef(QByteArrayView(*bytes), table.name);
}

Status Change::writeDefinition(const CatalogRow &table, const StoredTableDef &def)
{
    auto t = store::TableStore::open(*m_tx, table.tablePage(), table.name);
    if (!t)
        return t.error();
    // Laid out on as many pages as it needs; the store links them (reusing
    // the chain's pages, adding or giving back the difference).
    const QByteArray bytes = encodeTableDef(def);
    // One entry per page the encoded definition needs: a definition that takes two pages gives {0,
    // 0}. The numbers stay zero because the store does the linking.
    const std::vector<quint32> numbers(size_t(tableDefPageCount(bytes.size(), m_tx->pageSize())), 0);
    if (Status s = (*t)->writeDefinition(layoutTableDef(QByteArrayView(bytes), numbers, m_tx->pageSize())); !s)
        return s;
    // Keyed by page, not by name, so that the entry is still found after a rename. A second write
    // to the same table replaces the first, and commit() checks the last one.
    m_written[table.tablePage()] = def;
    // A store opened before reads the old layout: open it again on need.
    m_stores.erase(table.name);
    return {};
}

// Lists the column names of a local table, matching its name as Access does, and includes columns
// as changed so far. No value comes back both when no such table exists and when its definition
// cannot be read.
std::optional<QStringList> Change::fieldsOf(const QString &name)
{
    const CatalogRow *t = nullptr;
    for (const CatalogRow &c : m_catalog)
        if (!c.removed && c.type == Type::Table && sameAccessName(c.name, name))
            t = &c;
    if (!t)
        return std::nullopt;
    auto def = definition(*t);
    if (!def)
        return std::nullopt;
    QStringList out;
    for (const StoredColumn &c : def->columns)
        out << c.name;
    return out;
}

// Opens a table by name once and keeps it. A table the file lacks is a success holding a null
// pointer, so callers test the result first and the pointer second. The store belongs to m_stores,
// and writeDefinition() on the same table ends its life.
Result<store::TableStore *> Change::system(const QString &name)
{
    const auto it = m_stores.find(name);
    if (it != m_stores.end())
        return it->second.get();
    const CatalogRow *t = object(name, Type::Table);
    if (!t) {
        // The absence is remembered too, so later calls skip the catalog search.
        m_stores.emplace(name, nullptr);
        return static_cast<store::TableStore *>(nullptr);
    }
    auto opened = store::TableStore::open(*m_tx, t->tablePage(), name);
    if (!opened)
        return opened.error();
    // Taken before the move, which leaves the unique_ptr in opened empty.
    store::TableStore *p = opened->get();
    m_stores.emplace(name, std::move(*opened));
    return p;
}

// Offers each row to the callback, which edits it in place and returns true if it should be
// written back. An error stops the loop with earlier rows already updated in the transaction, so
// the caller must pass the error on and not commit. A table that does not exist counts as success.
Status Change::updateRows(const QString &tableName,
                          const std::function<Result<bool>(store::TableStore &, store::Row &)> &change)
{
    auto t = system(tableName);
    if (!t)
        return t.error();
    if (!*t)
        return {};
    auto rows = (*t)->find([](const store::Row &) { return true; });
    if (!rows)
        return rows.error();
    for (auto &[id, row] : *rows) {
        auto changed = change(**t, row);
        if (!changed)
            return changed.error();
        if (!*changed)
            continue;
        if (Status s = (*t)->update(id, row); !s)
            return s;
        m_changedStores.insert(tableName);
    }
    return {};
}

// Works like updateRows(), but the callback just decides, and a row it answers true for is
// deleted.
Status Change::removeRows(const QString &tableName,
                          const std::function<Result<bool>(store::TableStore &, const store::Row &)> &match)
{
    auto t = system(tableName);
    if (!t)
        return t.error();
    if (!*t)
        return {};
    auto rows = (*t)->find([](const store::Row &) { return true; });
    if (!rows)
        return rows.error();
    for (auto &[id, row] : *rows) {
        auto hit = match(**t, row);
        if (!hit)
            return hit.error();
        if (!*hit)
            continue;
        if (Status s = (*t)->remove(id); !s)
            return s;
        m_changedStores.insert(tableName);
    }
    return {};
}

// Loads the saved queries on the first call and returns the same list afterwards, with names and
// flags as the catalog had them at that first call. applyQueryChanges() addresses queries and rows
// by their position in this list.
Result<const std::vector<SavedQuery> *> Change::queries()
{
    if (m_queries)
        return &*m_queries;
    std::vector<SavedQuery> out;
    std::vector<std::vector<store::RowId>> ids;
    QHash<qint32, size_t> index;
    for (const CatalogRow &c : m_catalog) {
        if (c.removed || c.type != Type::Query)
            continue;
        // Maps an object id to its place in out: with queries 5 and 9 in that order, a row whose
        // ObjectId is 9 goes to out[1].
        index.insert(c.id, out.size());
        out.push_back(SavedQuery{c.name, c.flags, {}});
        ids.emplace_back();
    }
    auto t = system(QStringLiteral("MSysQueries"));
    if (!t)
        return t.error();
    if (*t) {
        auto rows = (*t)->find([](const store::Row &) { return true; });
        if (!rows)
            return rows.error();
        store::TableStore &q = **t;
        for (auto &found : *rows) {
            const store::RowId id = found.first;
            const store::Row &row = found.second;
            auto object = number(q, row, QStringLiteral("ObjectId"));
            if (!object)
                return object.error();
            const auto at = index.constFind(qint32(*object));
            if (at == index.constEnd())
                continue; // rows of no query: left alone
            QueryRow r;
            r.objectId = qint32(*object);
            auto get = [&](const char *col) -> Result<Variant> {
                const int c = q.column(QLatin1String(col));
                // A column the table lacks reads as Null, so the row is still loaded.
                return c < 0 ? Result<Variant>(Variant::null()) : q.value(row, c);
            };
            auto attr = get("Attribute"), expr = get("Expression"), flag = get("Flag"), n1 = get("Name1"),
                 n2 = get("Name2"), order = get("Order");
            for (const auto *v : {&attr, &expr, &flag, &n1, &n2, &order})
                if (!v->ok())
                    return v->error();
            r.attribute = int(attr->toInt64().valueOr(0));
            r.expression = *expr;
            r.flag = *flag;
            r.name1 = *n1;
            r.name2 = *n2;
            r.order = order->binaryValue();
            out[*at].rows.push_back(std::move(r));
            // Pushed in step with the row above, so that the row at out[q].rows[r] has its id at
            // ids[q][r]. Saving a change depends on this pairing.
            ids[*at].push_back(id);
        }
    }
    m_queries = std::move(out);
    m_queryRowIds = std::move(ids);
    return &*m_queries;
}

// Needs an earlier successful queries() call, since it uses m_queries and m_queryRowIds directly.
// Each change names a query and a row by position, and both the stored row and the loaded copy are
// updated.
Status Change::applyQueryChanges(const std::vector<QueryRowChange> &changes)
{
    if (changes.empty())
        return {};
    auto t = system(QStringLiteral("MSysQueries"));
    if (!t)
        return t.error();
    if (!*t)
        return refuse(ErrorNumber::NotADatabase, QCoreApplication::translate("orv::Access", "the file has queries but no query table"));
    store::TableStore &q = **t;
    // Every row once, with all its changes.
    std::map<std::pair<size_t, size_t>, std::vector<const QueryRowChange *>> byRow;
    // Two changes to row 3 of query 0, say to Name1 and Expression, land under the key {0, 3}; the
    // row is then read once, gets both values and is written once.
    for (const QueryRowChange &c : changes)
        byRow[{c.query, c.row}].push_back(&c);
    for (const auto &[where, list] : byRow) {
        const store::RowId id = m_queryRowIds[where.first][where.second];
        auto row = q.read(id);
        if (!row)
            return row.error();
        // The loaded copy must receive the same text, because commit() builds the SQL it expects
        // from these rows.
        QueryRow &mine = (*m_queries)[where.first].rows[where.second];
        for (const QueryRowChange *c : list) {
            const char *column = c->column == QueryColumn::Name1 ? "Name1" : c->column == QueryColumn::Name2 ? "Name2" : "Expression";
            if (Status s = q.set(*row, q.column(QLatin1String(column)), Variant(c->text)); !s)
                return refuse(s.error().number, QCoreApplication::translate("orv::Access", "the query '%1' cannot take its new SQL: %2")
                                                    .arg((*m_queries)[where.first].name, s.error().description));
            (c->column == QueryColumn::Name1 ? mine.name1 : c->column == QueryColumn::Name2 ? mine.name2 : mine.expression) =
                Variant(c->text);
        }
        if (Status s = q.update(id, *row); !s)
            return s;
        m_changedQueries.insert(where.first);
    }
    m_changedStores.insert(QStringLiteral("MSysQueries"));
    return {};
}

// Removes the stored rows by object id; the list loaded by queries() keeps its copy.
Status Change::removeQueryRows(qint32 objectId)
{
    return removeRows(QStringLiteral("MSysQueries"), [&](store::TableStore &t, const store::Row &row) -> Result<bool> {
        auto id = number(t, row, QStringLiteral("ObjectId"));
        if (!id)
            return id.error();
        return *id == objectId;
    });
}

// Reads the table afresh on each call, so commit() gets the rows as this change left them. There
// is one entry per stored row, and a file without the table gives an empty list.
Result<std::vector<Change::Relationship>> Change::relationships()
{
    std::vector<Relationship> out;
    auto t = system(QStringLiteral("MSysRelationships"));
    if (!t)
        return t.error();
    if (!*t)
        return out;
    auto rows = (*t)->find([](const store::Row &) { return true; });
    if (!rows)
        return rows.error();
    for (auto &[id, row] : *rows) {
        Relationship r;
        // Pairs each member with its column so that one loop reads them all; a missing column
        // leaves its member empty.
        for (auto [field, column] : {std::pair{&r.name, "szRelationship"}, {&r.object, "szObject"}, {&r.column, "szColumn"},
                                     {&r.referencedObject, "szReferencedObject"}, {&r.referencedColumn, "szReferencedColumn"}}) {
            auto v = text(**t, row, QLatin1String(column));
            if (!v)
                return v.error();
            *field = *v;
        }
        out.push_back(std::move(r));
    }
    return out;
}

// Checks the indexes, gathers what the file should now contain, and lets the transaction write and
// verify it. With nothing changed it succeeds at once, without verification and without filling in
// the statistics.
Status Change::commit()
{
    if (!m_tx->hasChanges())
        return {};
    // Runs before the transaction's commit, so a table whose indexes fail the check stops the
    // change at this point.
    for (const QString &name : m_changedStores) {
        auto t = system(name);
        if (!t)
            return t.error();
        if (*t)
            if (Status s = (*t)->checkIndexes(); !s)
                return refuse(s.error().number, QCoreApplication::translate("orv::Access", "the indexes of %1 would not read right: %2")
                                                    .arg(name, s.error().description));
    }
    Expectations e;
    // Lists the live objects, not just the changed ones, so damage to an unrelated catalog row
    // would show up as well.
    for (const CatalogRow &c : m_catalog)
        if (!c.removed)
            e.catalog.push_back(ExpectedObject{c.id, c.name, c.type, c.lvProp});
    for (const auto &written : m_written) {
        const quint32 page = written.first;
        const StoredTableDef &def = written.second;
        // Finds the table by its page and takes its current name, which may have changed after the
        // definition was written. A table deleted since has no live row and is skipped.
        const auto t = std::find_if(m_catalog.begin(), m_catalog.end(),
                                    [&](const CatalogRow &c) { return !c.removed && c.isTable() && c.tablePage() == page; });
        if (t == m_catalog.end())
            continue;
        ExpectedTable x{t->name, page, {}, {}};
        for (const StoredColumn &col : def.columns)
            x.columns << col.name;
        for (const StoredLogicalIndex &i : def.logicalIndexes)
            x.indexes << i.name;
        e.tables.push_back(std::move(x));
    }
    for (size_t qi : m_changedQueries) {
        const SavedQuery &q = (*m_queries)[qi];
        const CatalogRow *row = query(q.name);
        if (!row)
            continue;
        // The expected SQL is rebuilt from the updated rows, so the check covers the query as a
        // whole as well as its single rows.
        ExpectedQuery x{q.name, row->id, q.flags, {}, buildQuery(q.rows, q.flags).sql};
        for (const QueryRow &r : q.rows)
            x.rows.push_back(ExpectedQueryRow{r.attribute, r.name1Text(), r.name2Text(), r.expressionText()});
        e.queries.push_back(std::move(x));
    }
    // Relationships are compared just when this change altered their table; otherwise the
    // expectation stays unset.
    if (m_changedStores.contains(QStringLiteral("MSysRelationships"))) {
        auto rel = relationships();
        if (!rel)
            return rel.error();
        std::vector<RelationshipNames> rows;
        for (const Relationship &r : *rel)
            rows.push_back(RelationshipNames{r.name, r.object, r.column, r.referencedObject, r.referencedColumn});
        e.relationships = std::move(rows);
    }
    const Status committed = m_tx->commit([&](const QString &path) { return verifyWritten(path, e); });
    // Copied before the result is examined, so the caller gets the figures of a failed commit too.
    if (m_stats)
        *m_stats = m_tx->stats();
    if (!committed)
        return refuse(committed.error().number, committed.error().description);
    return {};
}

} // namespace write

// ---- the entry points ----

namespace {

// The common path of the entry points. When op fails, commit() is not reached and the Change is
// destroyed along with its transaction. Errors are passed on as they come, so op should word its
// own refusals through Change::refuse().
template<class Op>
Status run(const QString &path, const WriteOptions &options, const QString &context, Op op)
{
    auto change = write::Change::begin(path, options, context);
    if (!change)
        return change.error();
    if (Status s = op(**change); !s)
        return s;
    return (*change)->commit();
}

} // namespace

Status renameObject(const QString &path, const ObjectPath &object, const QString &newName, const WriteOptions &options)
{
    const QString context = QCoreApplication::translate("orv::Access", "Cannot rename %1 to '%2'").arg(write::describe(object), newName);
    // Capturing by reference is fine here because run() calls the lambda before it returns.
    return run(path, options, context, [&](write::Change &c) { return write::rename(c, object, newName); });
}

Status removeObject(const QString &path, const ObjectPath &object, const WriteOptions &options)
{
    const QString context = QCoreApplication::translate("orv::Access", "Cannot delete %1").arg(write::describe(object));
    return run(path, options, context, [&](write::Change &c) { return write::remove(c, object); });
}

Status writeProperty(const QString &path, const ObjectPath &owner, const QString &property, const Variant &value,
                     const WriteOptions &options)
{
    const QString context = QCoreApplication::translate("orv::Access", "Cannot set the property '%1' of %2").arg(property, write::describe(owner));
    // The write:: qualifier selects the function that works on a Change, not this entry point of
    // the same name.
    return run(path, options, context, [&](write::Change &c) { return write::writeProperty(c, owner, property, value); });
}

} // namespace orv::mdb
