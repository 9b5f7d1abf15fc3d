#pragma once
// The SQLite engine behind openSqliteEngine (sqliteengine.h): one read-write
// (or read-only) connection per open file, shared by every object read from it.
//
// Lists come from sqlite_schema in its stored (rowid) order; details of one
// object are read only when asked for, and what was read is kept while the
// schema stays as it was (see SchemaCache). Every change runs in one IMMEDIATE
// transaction that is either committed whole or rolled back, so a refused
// change leaves the file as it was. Names are exact: an object is found only
// under the name it is stored with, while new names are checked against the
// existing ones the way SQLite compares them (ignoring ASCII case).

#include "engine.h"
#include "propertydefs.h"
#include "sqlitedb.h"
#include "sqlitesql.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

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
    qint64 rowid = -1;   // its place in sqlite_schema; -1 when it has no row there
};

// The failure of a lookup of a schema object: "<context>: there is no
// <what> named '<name>'." (3265).
Error notFound(const QString &context, const QString &what, const QString &name);

// A table made again in a new design (SqliteEngine::rebuildTable).
struct TableRebuild {
    QString table;     // as stored
    QString createSql; // the table's new CREATE TABLE statement, under the table's own name
    QString column;    // the column whose declaration changes; empty when none does
    // What the change rewrites of that column's declaration: its type
    // (with its size), and its clauses of these kinds.
    bool typeChanges = false;
    std::vector<ConstraintDecl::Kind> clauses;
    // The column's new declared type when the copy converts values to its
    // affinity (a table that is not STRICT); empty otherwise.
    QString convertsTo;
    QString keyIndex;  // the automatic index whose constraint changes kind; empty when none does
    // When copying the rows fails on a constraint (rc: SQLite's extended
    // code): the refusal that says how many rows are in the way, or
    // nothing when it was not the new design that stopped them.
    std::function<std::optional<Error>(int rc)> rowsInTheWay;
    // Run first inside the change, before anything is made (what the
    // user confirmed checked against the file as it is then).
    std::function<Status()> check;
};

// Attribute bits of the platform's TableDef.
constexpr quint32 kSystemAttributes = 0x80000002u;
constexpr quint32 kAttachedOdbc = 0x20000000u;

class SqliteEngine final : public Engine, public std::enable_shared_from_this<SqliteEngine> {
public:
    // readOnlyReason: why a file opened read-only cannot be written (empty
    // when readOnly is false).
    SqliteEngine(QString fileName, Connection db, bool readOnly, QString readOnlyReason = {});

    QString fileName() const override { return m_fileName; }
    EngineFeatures features() const override;
    std::optional<QString> readOnlyReason() const override;
    bool needsOrderlyClose() const override;
    Result<std::vector<TableEntry>> readTables() override;
    Status eachTable(const std::function<bool(const TableEntry &)> &each) override;
    Result<QStringList> readQueries() override;
    Result<QStringList> readFields(const QString &table) override;
    Result<QHash<QString, QStringList>> readAllFields() override;
    Result<QStringList> readIndexes(const QString &table) override;
    Result<std::vector<IndexColumn>> readIndexColumns(const QString &table, const QString &index) override;
    Result<std::vector<RelationEntry>> readRelations(const QString &table) override;
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override;
    Result<bool> exists(const ObjectPath &object) override;
    Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &table) override;
    Result<qint64> countRecords(const QString &table) override;
    Status rename(const ObjectPath &object, const QString &newName) override;
    Status remove(const ObjectPath &object) override;
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;

    sqlite3 *db() const { return m_db.get(); }
    bool readOnly() const { return m_readOnly; }
    // How many changes this engine has committed: values read before stay
    // right while it is the same.
    quint64 generation() const { return m_generation; }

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
    // What SQLite itself makes of one table of the main schema, as its table
    // list would say (which is not asked: it compiles every view of the file
    // each time, and restarts its walk after each).
    struct TableListRow {
        QString type; // "table", "virtual", "shadow"
        bool withoutRowid = false;
        bool strict = false;
    };
    Result<TableListRow> tableListRow(const SchemaEntry &table, const QString &context);
    // The same by name: type "view" for a view, nothing when there is no such table or view.
    Result<std::optional<TableListRow>> tableListRow(const QString &name, const QString &context);
    bool isSystemTable(const QString &name);
    Result<TableEntry> tableEntry(const SchemaEntry &e, const std::optional<TableListRow> &listed);
    // Whether SQLite treats table as the shadow table of a virtual table. Only
    // a name of the form <virtual table>_<suffix> can be one; SQLite's module
    // decides, which shows in its refusing writes to it (the connection is
    // defensive).
    // virtualTables: their names in ASCII lower case.
    bool isShadowTable(const QString &table, const QSet<QString> &virtualTables);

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

    struct IndexRow {
        QString name;
        bool unique = false;
        QString origin; // "c" made by CREATE INDEX, "u" a UNIQUE constraint, "pk" the primary key
        bool partial = false;
    };
    // The indexes of a table, in the order they were made.
    Result<std::vector<IndexRow>> readIndexRows(const QString &table, const QString &context);

    // The schema as read: sqlite_schema in one pass, and each table's columns
    // and indexes on first use. It holds while SQLite's schema cookie stays
    // the same (so also across changes other connections make), and every
    // change of our own drops it, committed or not.
    //
    // Of sqlite_schema only what finds an object is kept, compactly (a large
    // schema has a hundred thousand rows, and SQLite already holds all of it
    // parsed): each table's, view's and index's kind, names and place; its
    // statement is read again by its place when asked for, and the few read
    // last are kept.
    struct TableDetails {
        std::optional<std::vector<ColumnRow>> columns;
        std::optional<std::vector<IndexRow>> indexes;
        std::optional<bool> shadow;
        std::optional<std::pair<bool, bool>> options; // WITHOUT ROWID, STRICT
        bool declRead = false;
        std::shared_ptr<const TableDecl> decl; // its stored SQL clause by clause; null when unreadable
    };
    struct SchemaCache {
        enum class Kind : quint8 { Table, View, Index };
        struct Row {
            qint64 rowid = -1;
            quint32 name = 0;  // where its name starts in names
            quint32 table = 0; // where its tbl_name starts (its name's place for tables and views)
            Kind kind = Kind::Table;
            bool hasSql = false;
        };
        qint64 cookie = -1;
        std::vector<Row> rows;         // tables, views and indexes, in stored order
        QByteArray names;              // the names, UTF-8, each ended by a NUL (which no name holds)
        std::vector<qint32> slots;     // rows by kind and exact name: open addressing, -1 free
        QSet<QString> virtualTables;   // in ASCII lower case, for finding shadow tables
        QHash<QString, TableDetails> details; // by exact table name
        std::optional<std::vector<RelationEntry>> relations; // every foreign key, once asked for
        // The entries read last, whole, by row + 1; 0 free.
        static constexpr int kKeptEntries = 16;
        std::pair<int, SchemaEntry> kept[kKeptEntries] = {};
        int nextKept = 0;

        // The row of that kind and exact name, or -1.
        int find(Kind kind, const QString &name) const;
        bool has(Kind kind, const QString &name) const { return find(kind, name) >= 0; }
        void reserve(size_t count, qsizetype nameBytes);
        void add(Row row, const QByteArray &name, const QByteArray &table);
        QString nameOf(const Row &row) const { return QString::fromUtf8(names.constData() + row.name); }
        QString tableOf(const Row &row) const { return QString::fromUtf8(names.constData() + row.table); }

    private:
        size_t slotOf(Kind kind, QByteArrayView name) const;
    };
    // The whole row of sqlite_schema behind row number row of the cache,
    // its statement read by its place; fails when another connection changed
    // the schema since it was read.
    Result<SchemaEntry> entryAt(SchemaCache &cache, int row, const QString &context);
    // The cache, read again when the schema changed; fails when the file cannot be read.
    Result<SchemaCache *> schema(const QString &context);
    // The rows of a per-table pragma (its %1 the quoted table) kept in the
    // table's details as kept: read once, each by readRow, and kept once
    // finish (which may sort them or refuse) lets them.
    template<class Row, class ReadRow, class Finish>
    Result<std::vector<Row>> tableRows(const QString &table, const QString &context,
                                       std::optional<std::vector<Row>> TableDetails::*kept, const char *pragma,
                                       ReadRow readRow, Finish finish);
    // Within one read of ours nothing of our own changes the schema: the
    // cookie, which costs a read transaction of its own, is then asked once.
    // The outermost one, outside a change, is also where the details of
    // tables read long ago are let go (no reference into them is held there).
    class OneSchemaCheck {
    public:
        explicit OneSchemaCheck(SqliteEngine &e) : m_e(e)
        {
            if (m_e.m_oneCheck++ == 0 && m_e.m_changing == 0)
                m_e.trimDetails();
        }
        ~OneSchemaCheck()
        {
            if (--m_e.m_oneCheck == 0)
                m_e.m_schemaChecked = false;
        }
        OneSchemaCheck(const OneSchemaCheck &) = delete;
        OneSchemaCheck &operator=(const OneSchemaCheck &) = delete;

    private:
        SqliteEngine &m_e;
    };
    TableDetails &details(SchemaCache &cache, const QString &table) { return cache.details[table]; }
    // The details of at most this many tables are kept: a walk through every
    // table of a large schema (printing the tree, opening every node) reads
    // each once and needs it no more, and what is let go is read again on
    // the next use.
    static constexpr qsizetype kKeptDetails = 256;
    void trimDetails()
    {
        if (m_schema && m_schema->details.size() > kKeptDetails)
            m_schema->details.clear();
    }
    // Every foreign key of the file, named (sqliterelations.cpp).
    Result<std::vector<RelationEntry>> readAllRelations(SchemaCache &cache, const QString &context);

    // Runs body in one IMMEDIATE transaction: committed when body succeeds,
    // rolled back otherwise. Refuses at once when the file is read-only.
    Status change(const QString &context, const std::function<Status()> &body);
    Error readOnlyError(const QString &context) const;
    // A change refused because the file was deleted or replaced since it was opened.
    Error movedError(const QString &context) const;
    // Whether the file at the name is no longer the one this connection has open.
    bool fileMoved() const;

    // ---- record counts (sqlitecounts.cpp) ----
    // The rows each analysed table had at its last ANALYZE (sqlite_stat1),
    // read once per schema and data version (another connection's ANALYZE
    // moves the latter).
    struct Statistics {
        bool read = false;
        qint64 cookie = -1;
        unsigned dataVersion = 0;
        quint64 generation = 0;
        QHash<QString, qint64> rows; // by table name as stat1 holds it
    };
    Result<const QHash<QString, qint64> *> analysedCounts(const QString &context);

    // ---- properties (sqliteproperties.cpp) ----
    Result<std::vector<PropertyDef>> databaseProperties();
    Result<std::vector<PropertyDef>> tableProperties(const QString &table);
    Result<std::vector<PropertyDef>> queryProperties(const QString &view);
    Result<std::vector<PropertyDef>> fieldProperties(const QString &table, const QString &field);
    Result<std::vector<PropertyDef>> indexProperties(const QString &table, const QString &index);
    Result<std::vector<IndexColumn>> indexColumns(const SchemaEntry &index, const QString &context);
    Status writeViewSelect(const QString &view, const Variant &value);
    Status writeIntegerPragma(const char *pragma, const QString &property, const Variant &value);
    Status writeJournalMode(const Variant &value);
    // Marks the values taken in props to be read again once this engine has
    // changed the file (see EngineValues).
    void followChanges(std::vector<PropertyDef> &props);
    // The writer kept in slot, made by make on first use: one for the engine,
    // shared by every property list that takes such writes.
    template<class Make>
    const PropertyWriter &sharedWriter(PropertyWriter &slot, Make make);

    // ---- changes (sqlitealter.cpp) ----
    Status renameTable(const QString &table, const QString &newName);
    Status renameField(const QString &table, const QString &field, const QString &newName);
    Status renameView(const QString &view, const QString &newName);
    Status renameIndex(const QString &table, const QString &index, const QString &newName);
    // Moves the statistics of table (and of its automatic indexes) to newName.
    Status renameStatistics(const QString &table, const QString &newName, const QString &context);
    // Checks a new name of a table, view or index: not empty, not reserved,
    // not taken by another object.
    Status checkNewName(const QString &oldName, const QString &newName, const QString &context);
    // Drops view and creates it again from createSql with its INSTEAD OF
    // triggers, then checks that the views that compiled before still do.
    Status recreateView(const SchemaEntry &view, const QString &createSql, const QString &newName,
                        const QString &context);

    // ---- design changes (sqlitedesign.cpp) ----
    // The properties of a field that change its table's design.
    enum class FieldProperty { Required, DefaultValue, Type, Size, ValidationRule, ValidationText };
    // What a field's properties show of its design, read from its table's
    // stored SQL alone (cheap enough for every listing): whether the column's
    // declaration can be read clause by clause, so that the design properties
    // take writes (each checked in full when it comes), and its CHECK.
    struct FieldDesign {
        bool readable = false; // a column of a CREATE TABLE statement this layer can rewrite
        QString rule;          // its CHECK's expression (several: each in parentheses, joined by AND), or ""
        QString ruleName;      // its one CHECK's name, or ""
        bool oneRule = true;   // at most one CHECK: ValidationRule and ValidationText stand for it
    };
    FieldDesign fieldDesign(const SchemaEntry &table, const QString &column);
    // The table's stored SQL read clause by clause (null when it cannot be),
    // once per table while the schema stays as it was: every field's listing asks.
    std::shared_ptr<const TableDecl> parsedTable(const SchemaEntry &table);
    // Writes one of them; the current value changes nothing, unless the
    // field's design cannot take the property at all (then even that is
    // refused as read-only). Rows the new design would not take are never
    // changed: the write is refused, saying how many rows are in the way.
    // number: the value as a whole number, when it is one (Type and Size take one).
    Status writeFieldProperty(const ObjectPath &field, FieldProperty which, const Variant &value,
                              std::optional<qint32> number = std::nullopt);
    // What writing it makes of the table, from the file as read now: nothing
    // (the current value), a rebuild, or why not.
    Result<std::optional<TableRebuild>> planFieldChange(const ObjectPath &field, FieldProperty which, const Variant &value,
                                                        std::optional<qint32> number, const QString &context);
    // An ordinary table (not virtual, shadow or the engine's own) with its
    // stored SQL read clause by clause, or why its design cannot change.
    struct DesignedTable;
    Result<DesignedTable> designedTable(const QString &table, const QString &context);
    // The key constraint of the table an automatic index stands for, when it
    // can turn from UNIQUE into PRIMARY KEY or back; why not otherwise.
    struct KeyMapping;
    Result<KeyMapping> keyMapping(const QString &table, const QString &index, const QString &context);
    // An index's Unique (its CREATE INDEX made again) and Primary (its
    // constraint turned from UNIQUE into PRIMARY KEY or back, by a rebuild).
    // Where the design cannot take the property, even its current value is
    // refused as read-only.
    Status writeIndexUnique(const ObjectPath &index, const Variant &value);
    Status writeIndexPrimary(const ObjectPath &index, const Variant &value);
    Result<std::optional<TableRebuild>> planIndexPrimary(const ObjectPath &index, const Variant &value,
                                                         const QString &context);


    // ---- the table rebuild (sqliterebuild.cpp) ----
    // A table made again in a new design, SQLite's way for what ALTER TABLE
    // cannot do: the new table created and filled, the old one dropped, the
    // new one renamed, and everything that went with the old one made again.
    // The plan of a rebuild, made from the file as it is when asked (inside
    // the change's transaction, so from what no other program can change any
    // more); nothing when there is nothing to change.
    using RebuildPlanner = std::function<Result<std::optional<TableRebuild>>()>;
    // Runs the rebuild in one transaction with foreign keys off, planned
    // inside it and checked before it commits: the table's rows (with their
    // rowids), its indexes, triggers, AUTOINCREMENT counter and statistics
    // come through, its whole design but what the plan rewrites stays as it
    // was (the pragmas' reading of it and its stored SQL clause by clause),
    // every view that named it still works, and no row breaks a foreign key
    // to or from it that did not before. Any failure leaves the file as it was.
    Status rebuildTable(const RebuildPlanner &planner, const QString &context);

    QString m_fileName;
    Connection m_db; // owned
    bool m_readOnly = false;
    QString m_readOnlyReason;
    quint64 m_generation = 0;
    std::optional<SchemaCache> m_schema;
    int m_oneCheck = 0;           // OneSchemaCheck scopes open
    int m_changing = 0;           // > 0 within change(): every lookup asks the cookie
    bool m_schemaChecked = false; // the cookie was asked within them
    unsigned m_schemaDataVersion = 0; // the pager's data version when the cookie was asked
    QElapsedTimer m_sinceCookie;
    StatementPtr m_cookieQuery; // PRAGMA schema_version, kept prepared; goes before m_db
    StatementPtr m_entryQuery;  // a row of sqlite_schema by rowid, kept prepared; goes before m_db
    // What the property lists share (sqliteproperties.cpp).
    std::shared_ptr<const ValueSource> m_values;
    PropertyWriter m_fieldWriters[6]; // by FieldProperty
    PropertyWriter m_indexUniqueWriter, m_indexPrimaryWriter;
    std::shared_ptr<const std::vector<PropertyChoice>> m_typeChoices[2]; // of other tables, of STRICT ones
    PropertyReader m_recordCountReader;
    Statistics m_statistics;
};

using props::describe;

} // namespace orv::sqlite
