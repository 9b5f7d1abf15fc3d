#include "data1.h"

#include "dbengine.h"
#include "recordsetmodel.h"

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
                         QStringLiteral("Invalid RecordsetType %1: use 0 (table), 1 (dynaset) or 2 (snapshot).")
                             .arg(type));
    m_recordsetType = type;
    return {};
}

Status Data1::refresh()
{
    if (!m_database || m_openedName != m_databaseName) {
        auto db = DBEngine::openDatabase(m_databaseName);
        if (!db)
            return db.error();
        m_database = std::move(*db);
        m_openedName = m_databaseName;
    }
    auto rs = m_database->openRecordset(m_recordSource, daoType(m_recordsetType));
    if (!rs)
        return rs.error();
    return setRecordset(std::move(*rs));
}

Status Data1::setRecordset(std::shared_ptr<Recordset> rs)
{
    if (!rs)
        return makeError(ErrorNumber::ObjectRequired, QStringLiteral("Object required."));
    m_recordset = std::move(rs);
    m_recordsetType = recordsetTypeOf(m_recordset->type());
    if (m_model)
        m_model->setRecordset(m_recordset);
    return {};
}

} // namespace orv
