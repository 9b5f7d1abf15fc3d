#pragma once
// The SQLite engine behind openSqliteEngine (sqliteengine.h): one read-write
// (or read-only) connection per open file, shared by every object read from it.
//
// Lists come from sqlite_schema in its stored (rowid) order; details of one
// object are read only when asked for. Every change runs in one IMMEDIATE
// transaction that is either committed whole or rolled back, so a refused
// change leaves the file as it was. Names are exact: an object is found only
// under the name it is stored with, while new names are checked against the
// existing ones the way SQLite compares them (ignoring ASCII case).

#include "engine.h"
#include "sqlitedb.h"

#include <functional>
#include <memory>
#include <optional>

namespace orv::sqlite {

// One row of sqlite_schema.
struct SchemaEntry {
    QString type; // "table", "view", "index", "trigger"
    QString name;
    QString table; // tbl_name
    QString sql;
    bool hasSql = false; // false for sqlite_schema itself and the automatic indexes
};

// Attribute bits of the platform's TableDef.
constexpr quint32 kSystemAttributes = 0x80000002u;
constexpr quint32 kAttachedOdbc = 0x20000000u;

class SqliteEngine final : public Engine, public std::enable_shared_from_this<SqliteEngine> {
public:
    SqliteEngine(QString fileName, Connection db, bool readOnly);

    QString fileName() const override { return m_fileName; }
    EngineFeatures features() const override;
    Result<std::vector<TableEntry>> readTables() override;
    Result<QStringList> readQueries() override;
    Result<QStringList> readFields(const QString &table) override;
    Result<QStringList> readIndexes(const QString &table) override;
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override;
    Status rename(const ObjectPath &object, const QString &newName) override;
    Status remove(const ObjectPath &object) override;
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;

    sqlite3 *db() const { return m_db.get(); }
    bool readOnly() const { return m_readOnly; }

private:
    // ---- schema lookups (sqliteengine.cpp) ----
    // The table stored under exactly this name (sqlite_schema included).
    Result<SchemaEntry> findTable(const QString &name, const QString &context);
    Result<SchemaEntry> findView(const QString &name, const QString &context);
    // The sqlite_schema row of that type and exact name; not found names the object.
    Result<SchemaEntry> findEntry(const QString &type, const QString &name, const QString &context);
    // The index of table, by exact name; automatic indexes of WITHOUT ROWID
    // primary keys, which sqlite_schema does not list, come back without SQL.
    Result<SchemaEntry> findIndex(const QString &table, const QString &name, const QString &context);
    // Any table, view or index whose name SQLite would take for name.
    Result<std::optional<SchemaEntry>> findClash(const QString &name, const QString &context);
    // What SQLite's table list says of one table of the main schema; nothing when it is not listed.
    struct TableListRow {
        QString type; // "table", "virtual", "shadow"
        bool withoutRowid = false;
        bool strict = false;
    };
    Result<std::optional<TableListRow>> tableListRow(const QString &name, const QString &context);
    bool isSystemTable(const QString &name);
    Result<TableEntry> tableEntry(const SchemaEntry &e, const std::optional<TableListRow> &listed);

    struct ColumnRow {
        int cid = 0;
        QString name;
        QString declaredType;
        bool notNull = false;
        Variant defaultValue;
        int primaryKey = 0; // position in the primary key from 1, 0 when not in it
        int hidden = 0;     // 0 ordinary, 1 hidden column of a virtual table, 2 and 3 generated
    };
    Result<std::vector<ColumnRow>> readColumns(const QString &table, const QString &context);

    // Runs body in one IMMEDIATE transaction: committed when body succeeds,
    // rolled back otherwise. Refuses at once when the file is read-only.
    Status change(const QString &context, const std::function<Status()> &body);
    Error readOnlyError(const QString &context) const;

    // ---- properties (sqliteproperties.cpp) ----
    Result<std::vector<PropertyDef>> databaseProperties();
    Result<std::vector<PropertyDef>> tableProperties(const QString &table);
    Result<std::vector<PropertyDef>> queryProperties(const QString &view);
    Result<std::vector<PropertyDef>> fieldProperties(const QString &table, const QString &field);
    Result<std::vector<PropertyDef>> indexProperties(const QString &table, const QString &index);
    Status writeViewSelect(const QString &view, const Variant &value);
    Status writeIntegerPragma(const char *pragma, const QString &property, const Variant &value);
    Status writeJournalMode(const Variant &value);

    // ---- changes (sqlitealter.cpp) ----
    Status renameTable(const QString &table, const QString &newName);
    Status renameField(const QString &table, const QString &field, const QString &newName);
    Status renameView(const QString &view, const QString &newName);
    Status renameIndex(const QString &table, const QString &index, const QString &newName);
    // Checks a new name of a table, view or index: not empty, not reserved,
    // not taken by another object.
    Status checkNewName(const QString &oldName, const QString &newName, const QString &context);
    // Drops view and creates it again from createSql with its INSTEAD OF
    // triggers, then checks that the views that compiled before still do.
    Status recreateView(const SchemaEntry &view, const QString &createSql, const QString &newName,
                        const QString &context);

    QString m_fileName;
    Connection m_db; // owned
    bool m_readOnly = false;
};

// How messages name objects: "table 'A'", "field 'f' of table 'T'".
QString describe(const ObjectPath &path);

} // namespace orv::sqlite
