#pragma once
// The PostgreSQL engine behind openPgEngine (pgengine.h): one session for the
// schema and the changes, shared by every object read from the database;
// record sets open sessions of their own (pgrecords.h).
//
// Names are resolved against the catalogs on every call (pgnames.h), so a
// name always means what the lists would show now; nothing is cached that
// another session could change.

#include "engine.h"
#include "propertydefs.h"
#include "pgsession.h"

#include <functional>
#include <memory>

namespace orv::pg {

// Attribute bits of the platform's TableDef.
constexpr quint32 kSystemAttributes = 0x80000002u;
constexpr quint32 kAttachedOdbc = 0x20000000u;

// A relation as the catalogs describe it.
struct Relation {
    QString oid;
    QString schema;
    QString name;
    char kind = 'r'; // pg_class.relkind
    bool system = false;
    bool visible = false;
    QString display() const;
    bool isView() const { return kind == 'v' || kind == 'm'; }
};

class PgEngine final : public Engine, public std::enable_shared_from_this<PgEngine> {
public:
    PgEngine(std::unique_ptr<Session> session, bool readOnly, int lockTimeoutMs, int maxIdentifierBytes);

    QString fileName() const override { return m_session->connection(); }
    EngineFeatures features() const override;
    Result<std::vector<TableEntry>> readTables() override;
    Result<QStringList> readQueries() override;
    Result<QStringList> readFields(const QString &table) override;
    Result<QStringList> readIndexes(const QString &table) override;
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override;
    Result<bool> exists(const ObjectPath &object) override;
    Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &table) override;
    Result<qint64> countRecords(const QString &table) override;
    Status rename(const ObjectPath &object, const QString &newName) override;
    Status remove(const ObjectPath &object) override;
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;

    Session &session() { return *m_session; }
    bool readOnly() const { return m_readOnly; }

    // ---- lookups (pgengine.cpp) ----
    // The table (or, for queries, the view) the lists show under this name.
    Result<Relation> findTable(const QString &name, const QString &context);
    Result<Relation> findQuery(const QString &name, const QString &context);
    // A table or a view, as a record source names it.
    Result<std::optional<Relation>> findSource(const QString &name, const QString &context);
    struct Column {
        int number = 0;   // attnum
        int position = 0; // among the table's columns, from 0
        QString name;
    };
    Result<Column> findColumn(const Relation &table, const QString &field, const QString &context);
    struct IndexEntry {
        QString oid;
        QString name;
        QString constraint;    // the constraint it backs, if any
    };
    Result<IndexEntry> findIndex(const Relation &table, const QString &index, const QString &context);

    // ---- changes (pgalter.cpp) ----
    // Runs body in one transaction with the lock timeout: committed when body
    // succeeds, rolled back otherwise. A lock not granted in time on the
    // relation (oid) is reported as held by the sessions that hold it.
    Status change(const QString &context, const QString &relationOid, const std::function<Status()> &body);
    Status writeDescription(const ObjectPath &owner, const Variant &value);
    Status writeViewSql(const QString &view, const Variant &value);

private:
    Result<std::optional<Relation>> resolve(const QString &name, const char *kinds, const QString &context);
    // The first column of sql's rows, sql taking the table's oid as $1.
    Result<QStringList> namesOf(const QString &table, const QString &what, const QString &sql);

    // ---- properties (pgproperties.cpp) ----
    Result<std::vector<PropertyDef>> databaseProperties();
    Result<std::vector<PropertyDef>> tableProperties(const QString &table);
    Result<std::vector<PropertyDef>> queryProperties(const QString &view);
    Result<std::vector<PropertyDef>> fieldProperties(const QString &table, const QString &field);
    Result<std::vector<PropertyDef>> indexProperties(const QString &table, const QString &index);

    // ---- changes (pgalter.cpp) ----
    Status renameRelation(const ObjectPath &object, const QString &newName);
    Status renameField(const QString &table, const QString &field, const QString &newName);
    Status renameIndex(const QString &table, const QString &index, const QString &newName);
    Status checkNewName(const QString &newName, const QString &context) const;
    Error readOnlyError(const QString &context) const;

    std::unique_ptr<Session> m_session; // owned
    bool m_readOnly = false;
    int m_lockTimeoutMs = 2000;
    int m_maxIdentifierBytes = 63;
};

using props::describe;

// The SQL keyword of a relation kind, as ALTER, DROP and COMMENT name it.
QString kindKeyword(char relkind);

} // namespace orv::pg
