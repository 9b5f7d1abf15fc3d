/*
 * Supplies the default behaviour of an engine, built from the lists, properties and record sets
 * that each concrete engine must read itself. Most defaults read the table list first and pass its
 * failure straight up; passes over many tables then ask the per-table operation for each name.
 * Those calls are virtual, so an engine that overrides only the per-table operation improves the
 * whole pass too. Nothing is cached here: each call reads anew.
 */
#include "engine.h"

#include <QCoreApplication>

namespace orv {

namespace {

// A list that says whether its owner exists: read, or gone (ItemNotFound).
Result<bool> holds(const Result<QStringList> &names, const QString &name)
{
    // A field or index whose table was dropped counts as absent, not as a failure; other errors go
    // up unchanged.
    if (!names)
        return names.error().number == ErrorNumber::ItemNotFound ? Result<bool>(false) : Result<bool>(names.error());
    return names->contains(name);
}

} // namespace

Error outOfMemoryError(const QString &context)
{
    return makeError(ErrorNumber::OutOfMemory, context.isEmpty() ? QCoreApplication::translate("orv::Dao", "Out of memory.")
                                                                 : QCoreApplication::translate("orv::Dao", "%1: out of memory.").arg(context));
}

Result<bool> Engine::exists(const ObjectPath &object)
{
    switch (object.kind) {
    case ObjectKind::TableDef: {
        auto tables = readTables();
        if (!tables)
            return tables.error();
        for (const TableEntry &t : *tables)
            if (t.name == object.name)
                return true;
        return false;
    }
    case ObjectKind::QueryDef:
        return holds(readQueries(), object.name);
    case ObjectKind::Field:
        return holds(readFields(object.table), object.name);
    case ObjectKind::Index:
        return holds(readIndexes(object.table), object.name);
    default:
        return true; // the database itself, while it is open
    }
}

Result<QHash<QString, QStringList>> Engine::readAllFields()
{
    auto tables = readTables();
    if (!tables)
        return tables.error();
    QHash<QString, QStringList> out;
    out.reserve(qsizetype(tables->size()));
    for (const TableEntry &t : *tables) {
        // A name listed twice is read once.
        if (out.contains(t.name))
            continue;
        // One unreadable table is left out, but a cancellation must end the whole pass, or the
        // loop would go on to the next table.
        if (auto fields = readFields(t.name))
            out.insert(t.name, *fields);
        else if (fields.error().number == ErrorNumber::Cancelled)
            return fields.error();
    }
    return out;
}

Result<std::vector<RelationEntry>> Engine::readRelations(const QString &)
{
    return std::vector<RelationEntry>{};
}

quint32 relationAttributes(const RelationEntry &r)
{
    // Tests presence, not value: stored bits of 0 are returned as they are.
    if (r.attributes)
        return *r.attributes;
    // Rules without a bit, such as "RESTRICT", add nothing. An enforced, not unique relationship
    // with onUpdate "CASCADE" and onDelete "SET NULL" gives 0x100 | 0x2000 = 0x2100.
    quint32 bits = 0;
    if (r.unique)
        bits |= RelationAttribute::Unique;
    if (!r.enforced)
        bits |= RelationAttribute::DontEnforce;
    if (r.onUpdate == u"CASCADE")
        bits |= RelationAttribute::UpdateCascade;
    if (r.onDelete == u"CASCADE")
        bits |= RelationAttribute::DeleteCascade;
    else if (r.onDelete == u"SET NULL")
        bits |= RelationAttribute::DeleteSetNull;
    return bits;
}

Status Engine::eachTable(const std::function<bool(const TableEntry &)> &each)
{
    auto tables = readTables();
    if (!tables)
        return tables.error();
    // Stopping early still ends in success.
    for (const TableEntry &t : *tables)
        if (!each(t))
            break;
    return {};
}

Result<std::optional<KnownRecordCount>> Engine::knownRecordCount(const QString &table)
{
    auto tables = readTables();
    if (!tables)
        return tables.error();
    // A listed table gives a success holding nothing, which callers must tell apart from the error
    // for a missing one.
    for (const TableEntry &t : *tables)
        if (t.name == table)
            return std::optional<KnownRecordCount>();
    return itemNotFound(table);
}

Result<QHash<QString, KnownRecordCount>> Engine::knownRecordCounts()
{
    auto tables = readTables();
    if (!tables)
        return tables.error();
    QHash<QString, KnownRecordCount> out;
    for (const TableEntry &t : *tables) {
        auto known = knownRecordCount(t.name);
        // The first test is for failure, the second for a count being known.
        if (known && *known)
            out.insert(t.name, **known);
        else if (!known && known.error().number == ErrorNumber::Cancelled)
            return known.error();
    }
    return out;
}

Result<qint64> Engine::countRecords(const QString &table)
{
    // The limit stays at -1, so the count covers all rows.
    RecordRequest request;
    request.source = table;
    auto records = openRecords(request);
    if (!records)
        return records.error();
    return (*records)->rowCount();
}

Result<std::vector<IndexColumn>> Engine::readIndexColumns(const QString &table, const QString &index)
{
    auto props = readProperties(ObjectPath::index(table, index));
    if (!props)
        return props.error();
    for (const PropertyDef &p : *props) {
        if (p.name != u"Fields")
            continue;
        auto value = p.read ? p.read(ObjectPath::index(table, index)) : Result<Variant>(p.value);
        if (!value)
            return value.error();
        std::vector<IndexColumn> columns;
        // "+a;-b" gives a ascending and b descending; a term without a sign is ascending. Only one
        // leading sign is removed, and empty terms add no column.
        const QStringList terms = value->toText().split(u';', Qt::SkipEmptyParts);
        columns.reserve(size_t(terms.size()));
        for (const QString &term : terms) {
            IndexColumn c;
            c.descending = term.startsWith(u'-');
            c.name = term.startsWith(u'-') || term.startsWith(u'+') ? term.mid(1) : term;
            columns.push_back(std::move(c));
        }
        return columns;
    }
    return itemNotFound(QStringLiteral("Fields"));
}

} // namespace orv
