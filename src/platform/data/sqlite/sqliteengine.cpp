#include "sqliteengine.h"

#include "sqliteengine_p.h"
#include "sqliterecords.h"
#include "sqlitesql.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace orv {

using namespace sqlite;

namespace {
constexpr int kMaxBusyTimeoutMs = 5000;
}

Result<std::shared_ptr<Engine>> openSqliteEngine(const QString &fileName, SqliteOpenOptions options)
{
    const QFileInfo info(fileName);
    const QString full = info.absoluteFilePath();
    if (!info.exists())
        return makeError(ErrorNumber::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(full));
    // A journal is written beside the file, so a file in a folder we cannot
    // write to is as read-only as a file we cannot write.
    // A file with no write permission at all is read-only also for a user
    // (such as root) whom the system would let write it anyway.
    const bool marked = !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    bool readOnly = options.readOnly || marked || !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
    // Without SQLITE_OPEN_CREATE a file that vanished since the check fails
    // instead of coming back as a new empty database. The name is absolute,
    // so it is never taken for a "file:" URI.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_EXRESCODE;
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(full.toUtf8().constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        if (!QFileInfo::exists(full))
            return makeError(ErrorNumber::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(full));
        return engineError(raw, rc, QStringLiteral("Cannot open the database '%1'").arg(full));
    }
    // A file another connection is writing makes us wait, but never for long:
    // the caller is the user interface.
    sqlite3_busy_timeout(raw, std::clamp(options.busyTimeoutMs, 0, kMaxBusyTimeoutMs));
    sqlite3_extended_result_codes(raw, 1);
    // No writes to the schema table behind SQLite's back, no changes to the
    // shadow tables of virtual tables.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Deleting a table that other tables' rows refer to must fail, not orphan them.
    if (Status s = execute(raw, QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("Cannot open '%1'").arg(full)); !s)
        return s.error();
    // The header alone does not make a database: reading the schema does.
    auto check = queryValue(raw, QStringLiteral("SELECT count(*) FROM sqlite_schema"),
                            QStringLiteral("Cannot read the database '%1'").arg(full));
    if (!check) {
        Error e = check.error();
        if (e.number == ErrorNumber::NotADatabase || e.number == ErrorNumber::EngineError)
            e = makeError(ErrorNumber::NotADatabase,
                          QStringLiteral("'%1' is not a readable SQLite database (%2).")
                              .arg(full, QString::fromUtf8(sqlite3_errmsg(raw))));
        return e;
    }
    readOnly = readOnly || sqlite3_db_readonly(raw, "main") == 1;
    return std::shared_ptr<Engine>(std::make_shared<SqliteEngine>(full, std::move(db), readOnly));
}

namespace sqlite {

SqliteEngine::SqliteEngine(QString fileName, Connection db, bool readOnly)
    : m_fileName(std::move(fileName)), m_db(std::move(db)), m_readOnly(readOnly)
{
}

EngineFeatures SqliteEngine::features() const
{
    return {!m_readOnly, !m_readOnly, !m_readOnly};
}

Result<std::unique_ptr<RecordCursor>> SqliteEngine::openRecords(const RecordRequest &request)
{
    return openSqliteRecords(m_fileName, request);
}

Error SqliteEngine::readOnlyError(const QString &context) const
{
    return makeError(ErrorNumber::ReadOnlyDatabase,
                     QStringLiteral("%1: the database '%2' is opened read-only.").arg(context, m_fileName));
}

// ---- lists ----

namespace {

// Virtual and shadow tables by name, as SQLite itself classifies them. A
// module that is not available still shows its table as virtual.
struct TableKinds {
    QSet<QString> virtualTables;
    QSet<QString> shadowTables;
};

TableKinds readTableKinds(sqlite3 *db)
{
    TableKinds kinds;
    auto st = Statement::prepare(db,
                                 QStringLiteral("SELECT name, type FROM pragma_table_list "
                                                "WHERE schema = 'main' AND type IN ('virtual', 'shadow')"),
                                 QStringLiteral("Cannot list the tables"));
    if (!st)
        return kinds;
    for (auto row = st->step(); row && *row; row = st->step())
        (st->text(1) == u"virtual" ? kinds.virtualTables : kinds.shadowTables).insert(st->text(0));
    return kinds;
}

bool hasSystemPrefix(const QString &name)
{
    return name.size() >= 7 && sameName(name.left(7), QStringLiteral("sqlite_"));
}

TableEntry makeEntry(const QString &name, const QString &sql, bool isVirtual, bool isShadow)
{
    TableEntry e;
    e.name = name;
    quint32 attributes = 0;
    if (hasSystemPrefix(name) || isShadow)
        attributes |= kSystemAttributes;
    if (isVirtual || sql.trimmed().startsWith(u"CREATE VIRTUAL", Qt::CaseInsensitive)) {
        attributes |= kAttachedOdbc;
        if (const auto decl = parseVirtualTable(sql))
            e.connect = decl->module + u';' + decl->arguments;
        else
            e.connect = QStringLiteral("virtual;");
    }
    e.attributes = attributes;
    return e;
}

} // namespace

Result<std::vector<TableEntry>> SqliteEngine::readTables()
{
    const QString context = QStringLiteral("Cannot list the tables of '%1'").arg(m_fileName);
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"),
                                 context);
    if (!st)
        return st.error();
    const TableKinds kinds = readTableKinds(db());
    std::vector<TableEntry> tables;
    TableEntry schema;
    schema.name = QStringLiteral("sqlite_schema");
    schema.attributes = kSystemAttributes;
    tables.push_back(schema);
    for (;;) {
        auto row = st->step();
        if (!row)
            return row.error();
        if (!*row)
            break;
        const QString name = st->text(0);
        tables.push_back(makeEntry(name, st->text(1), kinds.virtualTables.contains(name), kinds.shadowTables.contains(name)));
    }
    return tables;
}

Result<QStringList> SqliteEngine::readQueries()
{
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"),
                                 QStringLiteral("Cannot list the views of '%1'").arg(m_fileName));
    if (!st)
        return st.error();
    QStringList names;
    for (;;) {
        auto row = st->step();
        if (!row)
            return row.error();
        if (!*row)
            return names;
        names.append(st->text(0));
    }
}

Result<QStringList> SqliteEngine::readFields(const QString &table)
{
    const QString context = QStringLiteral("Cannot read the fields of table '%1'").arg(table);
    auto columns = readColumns(table, context);
    if (!columns)
        return columns.error();
    QStringList names;
    for (const ColumnRow &c : *columns) {
        // A virtual table's hidden columns (FTS5's own column named like the
        // table, its rank) are not among its fields, as SELECT * does not
        // show them; generated columns (hidden 2 and 3) are fields.
        if (c.hidden != 1)
            names.append(c.name);
    }
    return names;
}

Result<QStringList> SqliteEngine::readIndexes(const QString &table)
{
    const QString context = QStringLiteral("Cannot read the indexes of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto list = Statement::prepare(db(), QStringLiteral("SELECT name FROM pragma_index_list(?1, 'main')"), context);
    if (!list)
        return list.error();
    list->bind(1, t->name);
    QStringList names;
    for (;;) {
        auto row = list->step();
        if (!row)
            return row.error();
        if (!*row)
            break;
        names.append(list->text(0));
    }
    // SQLite lists indexes newest first; show them in the order they were
    // made. The primary key of a WITHOUT ROWID table has no row of its own and
    // is as old as the table.
    auto order = Statement::prepare(db(),
                                    QStringLiteral("SELECT name, rowid FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1"),
                                    context);
    if (!order)
        return order.error();
    order->bind(1, t->name);
    QHash<QString, qint64> rowids;
    for (auto row = order->step(); row && *row; row = order->step())
        rowids.insert(order->text(0), order->integer(1));
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        return rowids.value(a, -1) < rowids.value(b, -1);
    });
    return names;
}

Result<std::vector<PropertyDef>> SqliteEngine::readProperties(const ObjectPath &owner)
{
    switch (owner.kind) {
    case ObjectKind::Database:
        return databaseProperties();
    case ObjectKind::TableDef:
        return tableProperties(owner.name);
    case ObjectKind::QueryDef:
        return queryProperties(owner.name);
    case ObjectKind::Field:
        return fieldProperties(owner.table, owner.name);
    case ObjectKind::Index:
        return indexProperties(owner.table, owner.name);
    default:
        return makeError(ErrorNumber::NotSupported, QStringLiteral("This kind of object has no properties."));
    }
}

// ---- lookups ----

namespace {

Result<std::optional<SchemaEntry>> schemaRow(sqlite3 *db, const QString &sql, const QStringList &args,
                                             const QString &context)
{
    auto st = Statement::prepare(db, sql, context);
    if (!st)
        return st.error();
    for (int i = 0; i < args.size(); ++i)
        st->bind(i + 1, args[i]);
    auto row = st->step();
    if (!row)
        return row.error();
    if (!*row)
        return std::optional<SchemaEntry>();
    SchemaEntry e;
    e.type = st->text(0);
    e.name = st->text(1);
    e.table = st->text(2);
    e.sql = st->text(3);
    e.hasSql = !st->isNull(3);
    return std::optional<SchemaEntry>(e);
}

Error notFound(const QString &context, const QString &what, const QString &name)
{
    return makeError(ErrorNumber::ItemNotFound,
                     QStringLiteral("%1: there is no %2 named '%3'.").arg(context, what, name));
}

} // namespace

Result<SchemaEntry> SqliteEngine::findTable(const QString &name, const QString &context)
{
    if (name == u"sqlite_schema") {
        SchemaEntry e;
        e.type = QStringLiteral("table");
        e.name = e.table = name;
        return e;
    }
    return findEntry(QStringLiteral("table"), name, context);
}

Result<SchemaEntry> SqliteEngine::findView(const QString &name, const QString &context)
{
    return findEntry(QStringLiteral("view"), name, context);
}

Result<SchemaEntry> SqliteEngine::findEntry(const QString &type, const QString &name, const QString &context)
{
    auto row = schemaRow(db(),
                         QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                        "WHERE type = ?1 AND name = ?2"),
                         {type, name}, context);
    if (!row)
        return row.error();
    if (!*row)
        return notFound(context, type, name);
    return **row;
}

Result<SchemaEntry> SqliteEngine::findIndex(const QString &table, const QString &name, const QString &context)
{
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto st = Statement::prepare(db(), QStringLiteral("SELECT 1 FROM pragma_index_list(?1, 'main') WHERE name = ?2"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, t->name).bind(2, name);
    auto row = st->step();
    if (!row)
        return row.error();
    if (!*row)
        return notFound(context, QStringLiteral("index of table '%1'").arg(table), name);
    auto stored = schemaRow(db(),
                            QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                           "WHERE type = 'index' AND name = ?1"),
                            {name}, context);
    if (!stored)
        return stored.error();
    if (*stored)
        return **stored;
    SchemaEntry e;
    e.type = QStringLiteral("index");
    e.name = name;
    e.table = t->name;
    return e;
}

Result<bool> SqliteEngine::exists(const ObjectPath &object)
{
    // ItemNotFound is the answer no; any other failure is the file's.
    auto answer = [](const Status &found) -> Result<bool> {
        if (found)
            return true;
        if (found.error().number == ErrorNumber::ItemNotFound)
            return false;
        return found.error();
    };
    auto status = [](const auto &result) -> Status { return result ? Status() : Status(result.error()); };
    const QString context = QStringLiteral("Cannot look up %1").arg(describe(object));
    switch (object.kind) {
    case ObjectKind::TableDef:
        return answer(status(findTable(object.name, context)));
    case ObjectKind::QueryDef:
        return answer(status(findView(object.name, context)));
    case ObjectKind::Index:
        return answer(status(findIndex(object.table, object.name, context)));
    case ObjectKind::Field: {
        auto t = findTable(object.table, context);
        if (!t)
            return answer(t.error());
        // Hidden columns of virtual tables are no fields (readFields).
        auto st = Statement::prepare(db(),
                                     QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1, 'main') "
                                                    "WHERE name = ?2 AND hidden <> 1"),
                                     context);
        if (!st)
            return st.error();
        st->bind(1, t->name).bind(2, object.name);
        return st->step();
    }
    default:
        return true;
    }
}

Result<std::optional<SchemaEntry>> SqliteEngine::findClash(const QString &name, const QString &context)
{
    // Tables, views and indexes share one name space in SQLite, compared
    // without regard to ASCII case.
    return schemaRow(db(),
                     QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                    "WHERE type IN ('table', 'view', 'index') AND name = ?1 COLLATE NOCASE"),
                     {name}, context);
}

Result<std::optional<SqliteEngine::TableListRow>> SqliteEngine::tableListRow(const QString &name, const QString &context)
{
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT type, wr, strict FROM pragma_table_list(?1) WHERE schema = 'main'"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, name);
    auto row = st->step();
    if (!row)
        return row.error();
    if (!*row)
        return std::optional<TableListRow>();
    return std::optional<TableListRow>(TableListRow{st->text(0), st->integer(1) != 0, st->integer(2) != 0});
}

bool SqliteEngine::isSystemTable(const QString &name)
{
    if (hasSystemPrefix(name))
        return true;
    auto row = tableListRow(name, QString());
    return row && *row && (*row)->type == u"shadow";
}

Result<TableEntry> SqliteEngine::tableEntry(const SchemaEntry &e, const std::optional<TableListRow> &listed)
{
    if (e.name == u"sqlite_schema") {
        TableEntry t;
        t.name = e.name;
        t.attributes = kSystemAttributes;
        return t;
    }
    return makeEntry(e.name, e.sql, listed && listed->type == u"virtual", listed && listed->type == u"shadow");
}

Result<std::vector<SqliteEngine::ColumnRow>> SqliteEngine::readColumns(const QString &table, const QString &context)
{
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden "
                                                "FROM pragma_table_xinfo(?1, 'main') ORDER BY cid"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, t->name);
    std::vector<ColumnRow> columns;
    for (;;) {
        auto row = st->step();
        if (!row)
            return row.error();
        if (!*row)
            break;
        ColumnRow c;
        c.cid = int(st->integer(0));
        c.name = st->text(1);
        c.declaredType = st->text(2);
        c.notNull = st->integer(3) != 0;
        c.defaultValue = st->isNull(4) ? Variant::null() : Variant(st->text(4));
        c.primaryKey = int(st->integer(5));
        c.hidden = int(st->integer(6));
        columns.push_back(std::move(c));
    }
    // A virtual table whose module is missing has no columns to show, and an
    // empty list would pass for a table without fields.
    if (columns.empty())
        return makeError(ErrorNumber::EngineError, QStringLiteral("%1: its columns cannot be read.").arg(context));
    return columns;
}

// ---- changes ----

Status SqliteEngine::change(const QString &context, const std::function<Status()> &body)
{
    if (m_readOnly)
        return readOnlyError(context);
    int rc = sqlite3_exec(db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return engineError(db(), rc, context);
    Status s = body();
    if (s) {
        rc = sqlite3_exec(db(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            ++m_generation;
            return {};
        }
        s = engineError(db(), rc, context);
    }
    // SQLite will not write to a file that was deleted or replaced since it
    // was opened ("attempt to write a readonly database"): say what happened.
    if (sqlite3_extended_errcode(db()) == SQLITE_READONLY_DBMOVED)
        s = movedError(context);
    sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
    return s;
}

Error SqliteEngine::movedError(const QString &context) const
{
    if (!QFileInfo::exists(m_fileName))
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QStringLiteral("%1: the database file '%2' was deleted or moved by another program after it "
                                        "was opened, so nothing was changed. Refresh the list.")
                             .arg(context, m_fileName));
    return makeError(ErrorNumber::ReadOnlyDatabase,
                     QStringLiteral("%1: the database file '%2' was replaced by another program after it was opened, "
                                    "so nothing was changed. Refresh the list to see what it holds now.")
                         .arg(context, m_fileName));
}

} // namespace sqlite

} // namespace orv
