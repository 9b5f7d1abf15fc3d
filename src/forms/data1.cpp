/*
 * Refreshing is split in two: refreshWork() packs the engine work into a closure, and
 * finishRefresh() takes its result, keeps the database and passes the rows on to be bound.
 * refresh() simply runs one after the other. Both that path and a record set supplied by a caller
 * end in setRecordset(RecordsetStart), the one place that changes the bound record set.
 */
#include "data1.h"

#include "dbengine.h"

namespace orv {

Data1::Data1(RecordsetModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    setObjectName(QStringLiteral("Data1"));
}

Data1::~Data1() = default;

int Data1::daoType(int recordsetType)
{
    switch (recordsetType) {
    case TableType: return Recordset::Table;
    case SnapshotType: return Recordset::Snapshot;
    default: return Recordset::Dynaset;
    }
}

// A type with no counterpart here reads back as 1 (dynaset).
int Data1::recordsetTypeOf(int daoType)
{
    switch (daoType) {
    case Recordset::Table: return TableType;
    case Recordset::Snapshot: return SnapshotType;
    default: return DynasetType;
    }
}

Status Data1::setRecordsetType(int type)
{
    if (type < TableType || type > SnapshotType)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         tr("Invalid RecordsetType %1: use 0 (table), 1 (dynaset) or 2 (snapshot).")
                             .arg(type));
    m_recordsetType = type;
    return {};
}

Status Data1::refresh()
{
    auto refreshed = refreshWork()();
    if (!refreshed)
        return refreshed.error();
    return finishRefresh(std::move(*refreshed));
}

std::function<Result<Data1::Refreshed>()> Data1::refreshWork() const
{
    // Before the first opening both names may be empty and so match; m_database is then null, and
    // the closure still opens one.
    std::shared_ptr<Database> open = m_openedName == m_databaseName ? m_database : nullptr;
    // Everything is captured by value, so properties set later affect only the next refresh, and
    // the shared pointer keeps a reused database alive meanwhile.
    return [open, name = m_databaseName, source = m_recordSource, type = daoType(m_recordsetType)]() -> Result<Refreshed> {
        Refreshed r{open, name, {}};
        if (!r.database) {
            auto db = DBEngine::openDatabase(name);
            if (!db)
                return db.error();
            r.database = std::move(*db);
        }
        auto rs = r.database->openRecordset(source, type);
        if (!rs)
            return rs.error();
        auto start = RecordsetModel::readStart(std::move(*rs));
        if (!start)
            return start.error();
        r.start = std::move(*start);
        return r;
    };
}

Status Data1::finishRefresh(Refreshed refreshed)
{
    m_database = std::move(refreshed.database);
    // Taken from the result, as DatabaseName may have changed since the work was made; the next
    // refresh then sees the difference and opens the new file.
    m_openedName = refreshed.openedName;
    return setRecordset(std::move(refreshed.start));
}

Status Data1::setRecordset(std::shared_ptr<Recordset> rs)
{
    if (!rs)
        return makeError(ErrorNumber::ObjectRequired, tr("Object required."));
    auto start = RecordsetModel::readStart(std::move(rs));
    if (!start)
        return start.error();
    return setRecordset(std::move(*start));
}

Status Data1::setRecordset(RecordsetStart start)
{
    if (!start.recordset)
        return makeError(ErrorNumber::ObjectRequired, tr("Object required."));
    // Copied before start is moved into the model below.
    m_recordset = start.recordset;
    m_recordsetType = recordsetTypeOf(m_recordset->type());
    if (m_model)
        m_model->setRecordset(std::move(start));
    return {};
}

} // namespace orv
