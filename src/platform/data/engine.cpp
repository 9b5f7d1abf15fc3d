#include "engine.h"

namespace orv {

namespace {

// A list that says whether its owner exists: read, or gone (ItemNotFound).
Result<bool> holds(const Result<QStringList> &names, const QString &name)
{
    // When the owning table is gone, its field or index is gone too, so that error becomes a plain
    // false; other errors are passed on.
    if (!names)
        return names.error().number == ErrorNumber::ItemNotFound ? Result<bool>(false) : Result<bool>(names.error());
    return names->contains(name);
}

} // namespace

Result<bool> Engine::exists(const ObjectPath &object)
{
    switch (object.kind) {
    case ObjectKind::TableDef: {
        auto tables = readTables();
        if (!tables)
            return tables.error();
        // Attributes are not looked at, so a table whose attributes failed to read still exists.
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

} // namespace orv
