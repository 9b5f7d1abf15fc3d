#pragma once
// Data1, the record viewer's data source: it opens a database file and a
// record set from it, and binds the record set to the grid's model.
//
// The database is opened through DBEngine::openDatabase, so SQLite and Access
// files work alike, and is kept until DatabaseName names another file. Refresh
// opens a new record set of RecordSource with RecordsetType (0 table,
// 1 dynaset, 2 snapshot); setting Recordset binds one opened elsewhere and
// RecordsetType then follows its type. Either reads the record set's start
// (RecordsetModel::readStart) before binding it. A failure leaves the bound
// record set as it was and comes back as the error.
//
// The reading can be done apart from the binding, for a caller that lets the
// user stop it: refreshWork() is Refresh's engine work, which uses nothing of
// this object once made (the form may go while it runs), and finishRefresh()
// binds what it read.
//
// The data source shows nothing: the grid shows its rows.

#include "dao.h"
#include "recordsetmodel.h"

#include <QObject>

#include <functional>

namespace orv {

class Data1 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName)
    Q_PROPERTY(QString RecordSource READ recordSource WRITE setRecordSource)
    Q_PROPERTY(int RecordsetType READ recordsetType)
    Q_PROPERTY(int Options READ options WRITE setOptions)
public:
    enum RecordsetTypes { TableType = 0, DynasetType = 1, SnapshotType = 2 };

    // model (not owned) is the grid's; it must outlive the data source.
    explicit Data1(RecordsetModel *model, QObject *parent = nullptr);
    ~Data1() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &fileName) { m_databaseName = fileName; }
    QString recordSource() const { return m_recordSource; }
    void setRecordSource(const QString &source) { m_recordSource = source; }
    int recordsetType() const { return m_recordsetType; }
    // Fails with ErrorNumber::InvalidProcedureCall outside 0 to 2.
    Status setRecordsetType(int type);
    // Kept for the record set's options; none change how records are read here.
    int options() const { return m_options; }
    void setOptions(int options) { m_options = options; }

    // Opens the database (unless it is the one open) and a new record set.
    Status refresh();
    struct Refreshed {
        std::shared_ptr<Database> database;
        QString openedName; // the DatabaseName it was opened from
        RecordsetStart start;
    };
    std::function<Result<Refreshed>()> refreshWork() const;
    Status finishRefresh(Refreshed refreshed);

    const std::shared_ptr<Recordset> &recordset() const { return m_recordset; }
    // Binds rs to the grid; null fails with ErrorNumber::ObjectRequired.
    Status setRecordset(std::shared_ptr<Recordset> rs);
    Status setRecordset(RecordsetStart start);
    const std::shared_ptr<Database> &database() const { return m_database; }

    // Recordset::Type of a RecordsetType, and back.
    static int daoType(int recordsetType);
    static int recordsetTypeOf(int daoType);

private:
    RecordsetModel *m_model; // not owned: the grid's
    QString m_databaseName;
    QString m_openedName; // the DatabaseName m_database was opened from
    QString m_recordSource;
    int m_recordsetType = DynasetType;
    int m_options = 0;
    std::shared_ptr<Database> m_database;   // shared with the record sets opened from it
    std::shared_ptr<Recordset> m_recordset; // shared with the model
};

} // namespace orv
