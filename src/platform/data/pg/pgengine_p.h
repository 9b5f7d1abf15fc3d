#pragma once
// The PostgreSQL engine behind openPgEngine (pgengine.h): one session for the
// schema and the changes, shared by every object read from the database;
// record sets open sessions of their own (pgrecords.h).
//
// Names are resolved against the catalogs on every call (pgnames.h), so a
// name always means what the lists would show now; nothing is cached that
// another session could change, but for the views a list of tables reads
// along, which stand for the list of views asked right after (within a
// second: the two lists of one load, from one reading of the catalog).

#include "engine.h"
#include "propertydefs.h"
#include "pgcatalog.h"
#include "pgsession.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

namespace orv::pg {

// The context of a message about an object, in the user's language: the
// English sentences for each kind of object (marked with QT_TRANSLATE_NOOP in
// the context "orv::PostgreSQL"), the object's name (and its table's) put in.
// A kind left without a sentence (nullptr) gives an empty text.
struct ObjectSentences {
    const char *table;    // '%1': the table
    const char *view;     // '%1': the view
    const char *field;    // '%1': the field, '%2': its table
    const char *index;    // '%1': the index, '%2': its table
    const char *database; // no name
};
QString aboutObject(const ObjectPath &object, const ObjectSentences &sentences);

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

// The session the record sets of one engine read through, one after the
// other: a record set opened takes it over, and the one that had it lets go
// of its transaction (its next read opens its cursor again). So the record
// sets of one viewer share one session, as a psql user's queries do: what a
// filter did to the session (an advisory lock it took) stays with it, and
// the next record set never waits on the one before.
struct RecordSession {
    std::unique_ptr<Session> session; // made on first use
    const void *owner = nullptr;      // the record set whose cursor is open on it
};

// What the server allows now, as last seen.
struct ServerState {
    bool standby = false;         // in recovery: a hot standby
    bool readOnlyDefault = false; // default_transaction_read_only
};

class PgEngine final : public Engine, public std::enable_shared_from_this<PgEngine> {
public:
    PgEngine(std::unique_ptr<Session> session, ServerState state, CatalogFeatures catalog, int lockTimeoutMs,
             int maxIdentifierBytes);

    QString fileName() const override { return m_session->connection(); }
    EngineFeatures features() const override;
    std::optional<QString> readOnlyReason() const override;
    Result<std::vector<TableEntry>> readTables() override;
    Result<QStringList> readQueries() override;
    Result<QStringList> readFields(const QString &table) override;
    Result<QHash<QString, QStringList>> readAllFields() override;
    Result<QStringList> readIndexes(const QString &table) override;
    Result<std::vector<RelationEntry>> readRelations(const QString &table) override; // pgrelations.cpp
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override;
    Result<bool> exists(const ObjectPath &object) override;
    Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &table) override;
    Result<qint64> countRecords(const QString &table) override;
    Result<QHash<QString, KnownRecordCount>> knownRecordCounts() override;
    Status rename(const ObjectPath &object, const QString &newName) override;
    Status remove(const ObjectPath &object) override;
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;
    bool needsOrderlyClose() const override { return !m_closed; }
    void closeBeforeExit() override;

    Session &session() { return *m_session; }
    const std::shared_ptr<RecordSession> &recordSession() const { return m_records; }
    const CatalogFeatures &catalog() const { return m_catalog; }
    bool readOnly() const { return m_state.standby || m_state.readOnlyDefault; }
    int lockTimeoutMs() const { return m_lockTimeoutMs; }
    // Reads the server's state again (after a reconnection, or a change the
    // server refused as read-only).
    void refreshState();

    // The failure of a statement that waited too long for a lock another
    // session holds, naming the sessions that hold locks on the relation
    // (oid; any relation of this database when empty) as far as this role
    // may see them; any other failure as it is.
    Error lockedError(const Error &e, const QString &relationOid, bool change);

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
    // How a query tells whether the search path finds a relation (as "c")
    // by its bare name: a WITH clause to put first, joins after the FROM, and
    // the Boolean expression; built from what the catalog offers.
    struct Visibility {
        QString with, joins, visible;
    };
    Visibility visibility(bool wholeList) const;
    Result<std::optional<Relation>> resolve(const QString &name, const char *kinds, const QString &context);
    // The first column of sql's rows, sql taking the table's oid as $1;
    // reading: the context of its failures, "... of table '%1'", marked for
    // translation.
    Result<QStringList> namesOf(const QString &table, const char *reading, const QString &sql);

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
    // A write that would change nothing (a property given its own value)
    // still must be one this role may make on this server: the object's
    // owner, on a server that writes.
    Status checkMayChange(const QString &relationOid, const QString &context);
    // Refuses to delete a partitioned table that still has partitions.
    Status refuseWithPartitions(const Relation &table, const QString &context);

    std::unique_ptr<Session> m_session; // owned
    ServerState m_state;
    CatalogFeatures m_catalog;
    std::shared_ptr<RecordSession> m_records = std::make_shared<RecordSession>();
    int m_lockTimeoutMs = 2000;
    int m_maxIdentifierBytes = 63;
    bool m_closed = false;
    // The views read with the tables, for the list of views asked for right after.
    struct ListedViews {
        QStringList names;
        QElapsedTimer taken;
    };
    std::optional<ListedViews> m_listedViews;
};

using props::describe;

// The SQL keyword of a relation kind, as ALTER, DROP and COMMENT name it.
QString kindKeyword(char relkind);

} // namespace orv::pg
