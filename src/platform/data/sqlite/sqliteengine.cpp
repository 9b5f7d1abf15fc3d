#include "sqliteengine.h"

#include "interrupt.h"
#include "sqliteengine_p.h"
#include "sqliterecords.h"
#include "sqlitesql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace orv {

using namespace sqlite;

namespace {
constexpr int kMaxBusyTimeoutMs = 5000;
// How long the schema as read is trusted while the pager has seen no change.
constexpr qint64 kSchemaTrustMs = 250;
// Virtual machine steps between two questions whether to stop.
constexpr int kProgressSteps = 1000;
}

Result<std::shared_ptr<Engine>> openSqliteEngine(const QString &fileName, SqliteOpenOptions options)
{
    const QFileInfo info(fileName);
    const QString full = info.absoluteFilePath();
    if (!info.exists())
        return makeError(ErrorNumber::FileNotFound,
                         QCoreApplication::translate("orv::Sqlite", "Could not find file '%1'.").arg(full));
    // A journal is written beside the file, so a file in a folder we cannot
    // write to is as read-only as a file we cannot write.
    // A file with no write permission at all is read-only also for a user
    // (such as root) whom the system would let write it anyway.
    // The same holds for its folder.
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const bool marked = !(info.permissions() & anyWrite);
    const QFileInfo folder(info.absolutePath());
    QString why;
    if (options.readOnly)
        why = QCoreApplication::translate("orv::Sqlite", "the file is opened for reading only");
    else if (marked || !info.isWritable())
        why = QCoreApplication::translate("orv::Sqlite", "the file '%1' cannot be written").arg(full);
    else if (!(folder.permissions() & anyWrite) || !folder.isWritable())
        why = QCoreApplication::translate("orv::Sqlite", "the folder '%1' cannot be written, and SQLite keeps the "
                                                         "file's journal there")
                  .arg(info.absolutePath());
    bool readOnly = !why.isEmpty();
    // Without SQLITE_OPEN_CREATE a file that vanished since the check fails
    // instead of coming back as a new empty database. The name is absolute,
    // so it is never taken for a "file:" URI. The connection is used on one
    // thread at a time (as every object is), so it goes without SQLite's
    // lock around each call, which a tree of many thousand nodes pays often.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_EXRESCODE
                      | SQLITE_OPEN_NOMUTEX;
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(full.toUtf8().constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        if (!QFileInfo::exists(full))
            return makeError(ErrorNumber::FileNotFound,
                             QCoreApplication::translate("orv::Sqlite", "Could not find file '%1'.").arg(full));
        return engineError(raw, rc, QCoreApplication::translate("orv::Sqlite", "Cannot open the database '%1'").arg(full));
    }
    // A file another connection is writing makes us wait, but never for long:
    // the caller is the user interface.
    sqlite3_busy_timeout(raw, std::clamp(options.busyTimeoutMs, 0, kMaxBusyTimeoutMs));
    sqlite3_extended_result_codes(raw, 1);
    // No writes to the schema table behind SQLite's back, no changes to the
    // shadow tables of virtual tables.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Deleting a table that other tables' rows refer to must fail, not orphan them.
    if (Status s = execute(raw, QStringLiteral("PRAGMA foreign_keys = ON"),
                           QCoreApplication::translate("orv::Sqlite", "Cannot open '%1'").arg(full)); !s)
        return s.error();
    // The header alone does not make a database: reading the schema does.
    // For a large schema that takes a while, and whoever opens may want to
    // repaint or stop meanwhile: nobody else knows this connection yet, so its
    // asking cannot lead back into it.
    sqlite3_progress_handler(raw, kProgressSteps, [](void *) { return interruptRequested() ? 1 : 0; }, nullptr);
    auto check = queryValue(raw, QStringLiteral("SELECT count(*) FROM sqlite_schema"),
                            QCoreApplication::translate("orv::Sqlite", "Cannot read the database '%1'").arg(full));
    sqlite3_progress_handler(raw, 0, nullptr, nullptr);
    if (!check && (check.error().engineCode & 0xff) == SQLITE_INTERRUPT)
        return makeError(ErrorNumber::Cancelled,
                         QCoreApplication::translate("orv::Sqlite", "Opening '%1' was stopped.").arg(full));
    if (!check) {
        Error e = check.error();
        if (e.number == ErrorNumber::NotADatabase || e.number == ErrorNumber::EngineError)
            e = makeError(ErrorNumber::NotADatabase,
                          QCoreApplication::translate("orv::Sqlite", "'%1' is not a readable SQLite database (%2).")
                              .arg(full, QString::fromUtf8(sqlite3_errmsg(raw))));
        return e;
    }
    if (!readOnly && sqlite3_db_readonly(raw, "main") == 1) {
        readOnly = true;
        why = QCoreApplication::translate("orv::Sqlite", "SQLite can only read it");
    }
    return std::shared_ptr<Engine>(std::make_shared<SqliteEngine>(full, std::move(db), readOnly, why));
}

QString sqliteLibraryVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

namespace sqlite {

SqliteEngine::SqliteEngine(QString fileName, Connection db, bool readOnly, QString readOnlyReason)
    : m_fileName(std::move(fileName)), m_db(std::move(db)), m_readOnly(readOnly),
      m_readOnlyReason(std::move(readOnlyReason))
{
    if (m_readOnly && m_readOnlyReason.isEmpty())
        m_readOnlyReason = QCoreApplication::translate("orv::Sqlite", "the file is opened for reading only");
}

EngineFeatures SqliteEngine::features() const
{
    return {!m_readOnly, !m_readOnly, !m_readOnly};
}

std::optional<QString> SqliteEngine::readOnlyReason() const
{
    return m_readOnly ? std::optional<QString>(m_readOnlyReason) : std::nullopt;
}

bool SqliteEngine::needsOrderlyClose() const
{
    // A connection that only read leaves nothing on disk for its close to
    // settle, except in WAL mode, where the last one to close checkpoints and
    // removes the -wal and -shm files.
    if (!sqlite3_get_autocommit(db()))
        return true;
    auto mode = Statement::prepare(db(), QStringLiteral("PRAGMA main.journal_mode"), {});
    if (!mode)
        return true;
    const auto row = mode->step();
    return !row || !*row || mode->text(0).compare(u"wal", Qt::CaseInsensitive) == 0;
}

Result<std::unique_ptr<RecordCursor>> SqliteEngine::openRecords(const RecordRequest &request)
{
    return openSqliteRecords(m_fileName, request);
}

Error SqliteEngine::readOnlyError(const QString &context) const
{
    return makeError(ErrorNumber::ReadOnlyDatabase,
                     QCoreApplication::translate("orv::Sqlite", "%1: the database '%2' is read-only: %3.")
                                                        .arg(context, m_fileName, m_readOnlyReason));
}

// ---- lists ----

namespace {

bool hasSystemPrefix(const QString &name)
{
    return name.size() >= 7 && sameName(name.left(7), QStringLiteral("sqlite_"));
}

// SQLite stores every virtual table's statement as "CREATE VIRTUAL TABLE ...".
bool isVirtualSql(const QString &sql)
{
    return sql.trimmed().startsWith(u"CREATE VIRTUAL", Qt::CaseInsensitive);
}

// The ASCII lower case SQLite compares names in.
QString foldedName(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded)
        if (c.unicode() < 128)
            c = c.toLower();
    return folded;
}

TableEntry makeEntry(const QString &name, const QString &sql, bool isShadow)
{
    TableEntry e;
    e.name = name;
    quint32 attributes = 0;
    if (hasSystemPrefix(name) || isShadow)
        attributes |= kSystemAttributes;
    if (isVirtualSql(sql)) {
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
    std::vector<TableEntry> tables;
    if (Status s = eachTable([&tables](const TableEntry &t) {
            tables.push_back(t);
            return true;
        });
        !s)
        return s.error();
    return tables;
}

Status SqliteEngine::eachTable(const std::function<bool(const TableEntry &)> &each)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot list the tables of '%1'").arg(m_fileName);
    // Shadow tables exist only beside virtual tables, which most files have
    // none of: those are found first, so that each table comes out whole.
    QSet<QString> virtualTables; // folded
    {
        auto st = Statement::prepare(db(),
                                     QStringLiteral("SELECT name, sql FROM sqlite_schema "
                                                    "WHERE type = 'table' AND sql NOT LIKE 'CREATE TABLE%'"),
                                     context);
        if (!st)
            return st.error();
        if (Status s = st->eachRow([&] {
                if (isVirtualSql(st->text(1)))
                    virtualTables.insert(foldedName(st->text(0)));
            });
            !s)
            return s;
    }
    // Only a virtual table's statement says more than its name here: those
    // of plain tables (SQLite stores them as "CREATE TABLE ...") stay in the file.
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT name, CASE WHEN sql NOT LIKE 'CREATE TABLE%' THEN sql END "
                                                "FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"),
                                 context);
    if (!st)
        return st.error();
    TableEntry schema;
    schema.name = QStringLiteral("sqlite_schema");
    schema.attributes = kSystemAttributes;
    if (!each(schema))
        return {};
    for (;;) {
        auto row = st->step();
        if (!row)
            return row.error();
        if (!*row)
            return {};
        TableEntry t = makeEntry(st->text(0), st->text(1), false);
        if (!virtualTables.isEmpty() && t.attributes.ok() && !(*t.attributes & kAttachedOdbc)
            && isShadowTable(t.name, virtualTables))
            t.attributes = *t.attributes | kSystemAttributes;
        if (!each(t))
            return {};
    }
}

Result<QStringList> SqliteEngine::readQueries()
{
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"),
                                 QCoreApplication::translate("orv::Sqlite", "Cannot list the views of '%1'").arg(m_fileName));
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
    const OneSchemaCheck once(*this);
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot read the fields of table '%1'").arg(table);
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

Result<QHash<QString, QStringList>> SqliteEngine::readAllFields()
{
    // One statement over the whole schema, keeping nothing in the cache of
    // each table's details (which a search of every field does not need).
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT m.name, p.name FROM sqlite_schema m, pragma_table_xinfo(m.name) p "
                                                "WHERE m.type = 'table' AND p.hidden <> 1 ORDER BY m.rowid, p.cid"),
                                 QCoreApplication::translate("orv::Sqlite", "Cannot read the fields of '%1'").arg(m_fileName));
    QHash<QString, QStringList> out;
    Status read = st ? Status() : Status(st.error());
    if (st)
        read = st->eachRow([&] { out[st->text(0)].append(st->text(1)); });
    if (!read) {
        // A table whose module is missing or whose statement cannot be read
        // stops the one pass: then table by table, leaving those out.
        if (read.error().number == ErrorNumber::Cancelled)
            return read.error();
        return Engine::readAllFields();
    }
    if (auto schema = readFields(QStringLiteral("sqlite_schema")))
        out.insert(QStringLiteral("sqlite_schema"), *schema);
    return out;
}

Result<QStringList> SqliteEngine::readIndexes(const QString &table)
{
    const OneSchemaCheck once(*this);
    auto rows = readIndexRows(table,
                              QCoreApplication::translate("orv::Sqlite", "Cannot read the indexes of table '%1'").arg(table));
    if (!rows)
        return rows.error();
    QStringList names;
    names.reserve(qsizetype(rows->size()));
    for (const IndexRow &r : *rows)
        names.append(r.name);
    return names;
}

Result<std::vector<PropertyDef>> SqliteEngine::readProperties(const ObjectPath &owner)
{
    const OneSchemaCheck once(*this);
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
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Sqlite", "This kind of object has no properties."));
    }
}

// ---- the schema as read ----

Error notFound(const QString &context, const QString &what, const QString &name)
{
    // One sentence for each kind of object the schema lists, so that a
    // translation can word each one whole.
    QString text;
    if (what == u"table")
        text = QCoreApplication::translate("orv::Sqlite", "%1: there is no table named '%2'.");
    else if (what == u"view")
        text = QCoreApplication::translate("orv::Sqlite", "%1: there is no view named '%2'.");
    else if (what == u"index")
        text = QCoreApplication::translate("orv::Sqlite", "%1: there is no index named '%2'.");
    else
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Sqlite", "%1: there is no %2 named '%3'.")
                                                        .arg(context, what, name));
    return makeError(ErrorNumber::ItemNotFound, text.arg(context, name));
}

namespace {

// A row of sqlite_schema read as type, name, tbl_name, sql.
SchemaEntry schemaEntryOf(const Statement &st)
{
    SchemaEntry e;
    e.type = st.text(0);
    e.name = st.text(1);
    e.table = st.text(2);
    e.sql = st.sqlText(3); // every byte kept: it may be written back

    e.hasSql = !st.isNull(3);
    return e;
}

// The options after a CREATE TABLE statement's column list, as SQLite reads
// them: WITHOUT ROWID and STRICT, separated by commas.
struct TableOptions {
    bool withoutRowid = false;
    bool strict = false;
};

TableOptions tableOptions(const QString &sql)
{
    TableOptions options;
    const std::vector<Token> tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"TABLE")
        return options;
    size_t i = head->after;
    if (i >= tokens.size() || sql.mid(tokens[i].begin, tokens[i].end - tokens[i].begin) != u"(")
        return options; // CREATE TABLE ... AS SELECT has none
    for (int depth = 0; i < tokens.size(); ++i) {
        const QStringView t = QStringView(sql).mid(tokens[i].begin, tokens[i].end - tokens[i].begin);
        if (tokens[i].kind != Token::Punct)
            continue;
        if (t == u"(")
            ++depth;
        else if (t == u")" && --depth == 0)
            break;
    }
    for (++i; i < tokens.size(); ++i) {
        if (isKeyword(sql, tokens[i], "STRICT"))
            options.strict = true;
        else if (isKeyword(sql, tokens[i], "ROWID") && i > 0 && isKeyword(sql, tokens[i - 1], "WITHOUT"))
            options.withoutRowid = true;
    }
    return options;
}

} // namespace

Result<SqliteEngine::SchemaCache *> SqliteEngine::schema(const QString &context)
{
    if (m_oneCheck > 0 && m_schemaChecked && m_schema && m_changing == 0)
        return &*m_schema;
    // The pager's data version moves with every change it has seen, of ours
    // or of other connections, and costs no transaction. Between the checks of
    // the cookie it tells of changes the pager saw; the cookie itself is asked
    // again at least every kSchemaTrustMs, since the pager learns of another
    // connection's change only at the start of its next transaction.
    unsigned dataVersion = 0;
    sqlite3_file_control(db(), "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion);
    // Within a change of our own the pager may not count its uncommitted
    // changes yet: there the cookie is asked every time.
    if (m_schema && m_changing == 0 && dataVersion == m_schemaDataVersion && m_sinceCookie.isValid()
        && m_sinceCookie.elapsed() < kSchemaTrustMs) {
        m_schemaChecked = m_oneCheck > 0;
        return &*m_schema;
    }
    if (!m_cookieQuery) {
        sqlite3_stmt *raw = nullptr;
        const int rc = sqlite3_prepare_v2(db(), "PRAGMA main.schema_version", -1, &raw, nullptr);
        if (rc != SQLITE_OK)
            return engineError(db(), rc, context);
        m_cookieQuery.reset(raw);
    }
    sqlite3_stmt *q = m_cookieQuery.get();
    const int rc = sqlite3_step(q);
    if (rc != SQLITE_ROW) {
        Error e = engineError(db(), rc, context);
        sqlite3_reset(q);
        return e;
    }
    const qint64 cookie = sqlite3_column_int64(q, 0);
    sqlite3_reset(q);
    m_sinceCookie.start();
    sqlite3_file_control(db(), "main", SQLITE_FCNTL_DATA_VERSION, &m_schemaDataVersion);
    if (m_schema && m_schema->cookie == cookie) {
        m_schemaChecked = m_oneCheck > 0;
        return &*m_schema;
    }

    SchemaCache fresh;
    fresh.cookie = cookie;
    // Room for exactly what comes: a schema of a hundred thousand objects
    // would otherwise hold up to twice that while it grows.
    {
        auto sizes = Statement::prepare(db(),
                                        QStringLiteral("SELECT count(*), total(length(CAST(name AS BLOB)) + "
                                                       "length(CAST(tbl_name AS BLOB)) + 2) FROM sqlite_schema "
                                                       "WHERE type IN ('table', 'view', 'index')"),
                                        context);
        if (!sizes)
            return sizes.error();
        auto row = sizes->step();
        if (!row)
            return row.error();
        if (*row)
            fresh.reserve(size_t(sizes->integer(0)), qsizetype(sizes->integer(1)));
    }
    // The statements stay in the file: a table's beginning says whether it
    // is virtual.
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT type, name, tbl_name, sql IS NOT NULL, rowid, "
                                                "CASE WHEN type = 'table' THEN substr(ltrim(sql), 1, 16) END "
                                                "FROM sqlite_schema WHERE type IN ('table', 'view', 'index') ORDER BY rowid"),
                                 context);
    if (!st)
        return st.error();
    sqlite3_stmt *raw = st->handle();
    const auto bytes = [raw](int column) {
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(raw, column)),
                          sqlite3_column_bytes(raw, column));
    };
    const Status read = st->eachRow([&] {
        SchemaCache::Row row;
        const QByteArray type = bytes(0);
        row.kind = type == "table"  ? SchemaCache::Kind::Table
                   : type == "view" ? SchemaCache::Kind::View
                                    : SchemaCache::Kind::Index;
        row.hasSql = st->integer(3) != 0;
        row.rowid = st->integer(4);
        const QByteArray name = bytes(1);
        if (row.kind == SchemaCache::Kind::Table && isVirtualSql(st->text(5)))
            fresh.virtualTables.insert(foldedName(QString::fromUtf8(name)));
        fresh.add(row, name, bytes(2));
    });
    if (!read)
        return read.error();
    m_schema = std::move(fresh);
    m_schemaChecked = m_oneCheck > 0;
    return &*m_schema;
}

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
    const SchemaCache::Kind kind = type == u"view"    ? SchemaCache::Kind::View
                                   : type == u"index" ? SchemaCache::Kind::Index
                                                      : SchemaCache::Kind::Table;
    // Twice at most: a row whose statement another connection changed since
    // the schema was read sends it to be read again.
    for (int attempt = 0;; ++attempt) {
        auto cache = schema(context);
        if (!cache)
            return cache.error();
        const int row = (*cache)->find(kind, name);
        if (row < 0)
            return notFound(context, type, name);
        auto entry = entryAt(**cache, row, context);
        if (entry || attempt > 0 || entry.error().number != ErrorNumber::ItemNotFound)
            return entry;
        m_schema.reset();
        m_sinceCookie.invalidate();
    }
}

// ---- the schema cache ----

size_t SqliteEngine::SchemaCache::slotOf(Kind kind, QByteArrayView name) const
{
    return (qHash(name) ^ (size_t(kind) * 0x9e3779b97f4a7c15u)) & (slots.size() - 1);
}

void SqliteEngine::SchemaCache::reserve(size_t count, qsizetype nameBytes)
{
    rows.reserve(count);
    names.reserve(nameBytes);
    size_t size = 64;
    while (size < 2 * (count + 1))
        size *= 2;
    slots.assign(size, -1);
}

void SqliteEngine::SchemaCache::add(Row row, const QByteArray &name, const QByteArray &table)
{
    // Kept to at most half full, so that a probe ends soon.
    if (slots.size() < 2 * (rows.size() + 1)) {
        std::vector<qint32> more(std::max<size_t>(64, slots.size() * 2), -1);
        slots.swap(more);
        for (size_t i = 0; i < rows.size(); ++i) {
            size_t s = slotOf(rows[i].kind, QByteArrayView(names.constData() + rows[i].name));
            while (slots[s] >= 0)
                s = (s + 1) & (slots.size() - 1);
            slots[s] = qint32(i);
        }
    }
    size_t s = slotOf(row.kind, name);
    for (; slots[s] >= 0; s = (s + 1) & (slots.size() - 1)) {
        const Row &other = rows[size_t(slots[s])];
        if (other.kind == row.kind && QByteArrayView(names.constData() + other.name) == name)
            break; // the first of a name wins, as a lookup by name in the stored order finds it
    }
    row.name = quint32(names.size());
    names.append(name).append('\0');
    if (table == name) {
        row.table = row.name;
    } else {
        row.table = quint32(names.size());
        names.append(table).append('\0');
    }
    if (slots[s] < 0)
        slots[s] = qint32(rows.size());
    rows.push_back(row);
}

int SqliteEngine::SchemaCache::find(Kind kind, const QString &name) const
{
    if (slots.empty())
        return -1;
    const QByteArray utf8 = name.toUtf8();
    for (size_t s = slotOf(kind, utf8); slots[s] >= 0; s = (s + 1) & (slots.size() - 1)) {
        const Row &row = rows[size_t(slots[s])];
        if (row.kind == kind && QByteArrayView(names.constData() + row.name) == utf8)
            return slots[s];
    }
    return -1;
}

Result<SchemaEntry> SqliteEngine::entryAt(SchemaCache &cache, int row, const QString &context)
{
    for (const auto &[keptRow, entry] : cache.kept)
        if (keptRow == row + 1)
            return entry;
    const SchemaCache::Row &r = cache.rows[size_t(row)];
    SchemaEntry e;
    e.type = r.kind == SchemaCache::Kind::Table  ? QStringLiteral("table")
             : r.kind == SchemaCache::Kind::View ? QStringLiteral("view")
                                                 : QStringLiteral("index");
    e.name = cache.nameOf(r);
    e.table = r.table == r.name ? e.name : cache.tableOf(r);
    e.hasSql = r.hasSql;
    e.rowid = r.rowid;
    const auto keep = [&cache, row](const SchemaEntry &entry) {
        cache.kept[cache.nextKept] = {row + 1, entry};
        cache.nextKept = (cache.nextKept + 1) % SchemaCache::kKeptEntries;
    };
    if (!r.hasSql) {
        keep(e);
        return e;
    }
    if (!m_entryQuery) {
        sqlite3_stmt *raw = nullptr;
        const int rc = sqlite3_prepare_v2(db(), "SELECT type, name, sql FROM main.sqlite_schema WHERE rowid = ?1", -1,
                                          &raw, nullptr);
        if (rc != SQLITE_OK)
            return engineError(db(), rc, context);
        m_entryQuery.reset(raw);
    }
    sqlite3_stmt *q = m_entryQuery.get();
    sqlite3_bind_int64(q, 1, r.rowid);
    const int rc = sqlite3_step(q);
    const auto text = [q](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, column)), sqlite3_column_bytes(q, column));
    };
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Error error = engineError(db(), rc, context);
        sqlite3_reset(q);
        return error;
    }
    const bool same = rc == SQLITE_ROW && text(0) == e.type && text(1) == e.name;
    if (same) // every byte kept: it may be written back
        e.sql = sqlFromBytes(reinterpret_cast<const char *>(sqlite3_column_text(q, 2)), sqlite3_column_bytes(q, 2));
    sqlite3_reset(q);
    if (!same) // gone, or another object in its place: the schema changed since it was read
        return notFound(context, e.type, e.name);
    keep(e);
    return e;
}

Result<SchemaEntry> SqliteEngine::findIndex(const QString &table, const QString &name, const QString &context)
{
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto rows = readIndexRows(t->name, context);
    if (!rows)
        return rows.error();
    if (std::none_of(rows->begin(), rows->end(), [&](const IndexRow &r) { return r.name == name; }))
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Sqlite", "%1: there is no index of table '%2' named '%3'.")
                             .arg(context, table, name));
    auto stored = findEntry(QStringLiteral("index"), name, context);
    if (stored || stored.error().number != ErrorNumber::ItemNotFound)
        return stored;
    SchemaEntry e;
    e.type = QStringLiteral("index");
    e.name = name;
    e.table = t->name;
    return e;
}

Result<bool> SqliteEngine::exists(const ObjectPath &object)
{
    // Asked to tell what the file holds now: the schema as read is checked
    // against the file's cookie first, however lately it was.
    m_sinceCookie.invalidate();
    // ItemNotFound is the answer no; any other failure is the file's.
    auto answer = [](const Status &found) -> Result<bool> {
        if (found)
            return true;
        if (found.error().number == ErrorNumber::ItemNotFound)
            return false;
        return found.error();
    };
    auto status = [](const auto &result) -> Status { return result ? Status() : Status(result.error()); };
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot look up %1").arg(describe(object));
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
    auto st = Statement::prepare(db(),
                                 QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                                "WHERE type IN ('table', 'view', 'index') AND name = ?1 COLLATE NOCASE"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, name);
    auto row = st->step();
    if (!row)
        return row.error();
    if (!*row)
        return std::optional<SchemaEntry>();
    return std::optional<SchemaEntry>(schemaEntryOf(*st));
}

bool SqliteEngine::isShadowTable(const QString &table, const QSet<QString> &virtualTables)
{
    const qsizetype underscore = table.lastIndexOf(u'_');
    if (underscore <= 0 || !virtualTables.contains(foldedName(table.left(underscore))))
        return false;
    // Not stepped: preparing is where SQLite refuses to write a shadow table.
    sqlite3_stmt *raw = nullptr;
    const QByteArray sql = QStringLiteral("DELETE FROM main.%1").arg(quoteIdentifier(table)).toUtf8();
    const int rc = sqlite3_prepare_v2(db(), sql.constData(), int(sql.size()), &raw, nullptr);
    StatementPtr probe(raw);
    return rc != SQLITE_OK;
}

Result<SqliteEngine::TableListRow> SqliteEngine::tableListRow(const SchemaEntry &table, const QString &context)
{
    TableListRow row;
    if (isVirtualSql(table.sql)) {
        row.type = QStringLiteral("virtual");
        return row;
    }
    auto cache = schema(context);
    if (!cache)
        return cache.error();
    TableDetails &d = details(**cache, table.name);
    if (!d.shadow)
        d.shadow = isShadowTable(table.name, (*cache)->virtualTables);
    row.type = *d.shadow ? QStringLiteral("shadow") : QStringLiteral("table");
    // Read once per table while the schema stays as it was (every field's
    // listing asks), for the statement the cache holds.
    bool current = false;
    if (const int stored = (*cache)->find(SchemaCache::Kind::Table, table.name); stored >= 0) {
        const auto entry = entryAt(**cache, stored, context);
        current = entry && entry->sql == table.sql;
    }
    if (!current || !d.options) {
        const TableOptions options = tableOptions(table.sql);
        if (!current) {
            row.withoutRowid = options.withoutRowid;
            row.strict = options.strict;
            return row;
        }
        d.options = std::pair(options.withoutRowid, options.strict);
    }
    row.withoutRowid = d.options->first;
    row.strict = d.options->second;
    return row;
}

Result<std::optional<SqliteEngine::TableListRow>> SqliteEngine::tableListRow(const QString &name, const QString &context)
{
    auto cache = schema(context);
    if (!cache)
        return cache.error();
    if (name != u"sqlite_schema" && !(*cache)->has(SchemaCache::Kind::Table, name)) {
        if ((*cache)->has(SchemaCache::Kind::View, name))
            return std::optional<TableListRow>(TableListRow{QStringLiteral("view"), false, false});
        return std::optional<TableListRow>();
    }
    auto t = findTable(name, context);
    if (!t)
        return t.error();
    auto row = tableListRow(*t, context);
    if (!row)
        return row.error();
    return std::optional<TableListRow>(*row);
}

bool SqliteEngine::isSystemTable(const QString &name)
{
    if (hasSystemPrefix(name))
        return true;
    auto t = findTable(name, QString());
    if (!t)
        return false;
    auto row = tableListRow(*t, QString());
    return row && row->type == u"shadow";
}

Result<TableEntry> SqliteEngine::tableEntry(const SchemaEntry &e, const std::optional<TableListRow> &listed)
{
    if (e.name == u"sqlite_schema") {
        TableEntry t;
        t.name = e.name;
        t.attributes = kSystemAttributes;
        return t;
    }
    return makeEntry(e.name, e.sql, listed && listed->type == u"shadow");
}

template<class Row, class ReadRow, class Finish>
Result<std::vector<Row>> SqliteEngine::tableRows(const QString &table, const QString &context,
                                                 std::optional<std::vector<Row>> TableDetails::*kept,
                                                 const char *pragma, ReadRow readRow, Finish finish)
{
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto cache = schema(context);
    if (!cache)
        return cache.error();
    TableDetails &d = details(**cache, t->name);
    if (d.*kept)
        return *(d.*kept);
    // The quoted name goes into the text: a pragma takes no parameters. (Its
    // table-valued form, which does, runs the same pragma behind a virtual
    // table, at half the speed.)
    auto st = Statement::prepare(db(), QString::fromLatin1(pragma).arg(quoteIdentifier(t->name)), context);
    if (!st)
        return st.error();
    std::vector<Row> rows;
    if (Status read = st->eachRow([&] { rows.push_back(readRow(*st)); }); !read)
        return read.error();
    if (Status s = finish(**cache, rows); !s)
        return s.error();
    d.*kept = rows;
    return rows;
}

Result<std::vector<SqliteEngine::ColumnRow>> SqliteEngine::readColumns(const QString &table, const QString &context)
{
    return tableRows<ColumnRow>(
        table, context, &TableDetails::columns, "PRAGMA main.table_xinfo(%1)", // in column order
        [](const Statement &st) {
            ColumnRow c;
            c.cid = int(st.integer(0));
            c.name = st.text(1);
            c.declaredType = st.text(2);
            c.notNull = st.integer(3) != 0;
            c.defaultValue = st.isNull(4) ? Variant::null() : Variant(st.text(4));
            c.primaryKey = int(st.integer(5));
            c.hidden = int(st.integer(6));
            return c;
        },
        [&](const SchemaCache &, const std::vector<ColumnRow> &columns) -> Status {
            // A virtual table whose module is missing has no columns to show,
            // and an empty list would pass for a table without fields.
            if (columns.empty())
                return makeError(ErrorNumber::EngineError,
                                 QCoreApplication::translate("orv::Sqlite", "%1: its columns cannot be read.").arg(context));
            return {};
        });
}

Result<std::vector<SqliteEngine::IndexRow>> SqliteEngine::readIndexRows(const QString &table, const QString &context)
{
    return tableRows<IndexRow>(
        table, context, &TableDetails::indexes, "PRAGMA main.index_list(%1)", // seq, name, unique, origin, partial
        [](const Statement &st) { return IndexRow{st.text(1), st.integer(2) != 0, st.text(3), st.integer(4) != 0}; },
        [](const SchemaCache &c, std::vector<IndexRow> &rows) -> Status {
            // SQLite lists indexes newest first; show them in the order they
            // were made. The primary key of a WITHOUT ROWID table has no row of
            // its own and is as old as the table.
            const auto rowidOf = [&c](const QString &name) {
                const int row = c.find(SchemaCache::Kind::Index, name);
                return row < 0 ? qint64(-1) : c.rows[size_t(row)].rowid;
            };
            std::stable_sort(rows.begin(), rows.end(),
                             [&](const IndexRow &a, const IndexRow &b) { return rowidOf(a.name) < rowidOf(b.name); });
            return {};
        });
}

// ---- changes ----

Status SqliteEngine::change(const QString &context, const std::function<Status()> &body)
{
    if (m_readOnly)
        return readOnlyError(context);
    int rc = sqlite3_exec(db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return engineError(db(), rc, context);
    ++m_changing;
    // Running out of memory midway rolls back below like any other failure.
    Status s = withoutAllocationFailure(body, context);
    --m_changing;
    // What was read of the schema during the change may be undone below.
    m_schema.reset();
    // A file another program put in this one's place while the change ran
    // (SQLite notices only at the next change): committed, the change would
    // go into the file no longer there, or in WAL mode into a log beside the
    // new file that does not belong to it.
    if (s && fileMoved())
        s = movedError(context);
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
    if (s.error().engineCode == SQLITE_READONLY_DBMOVED)
        s = movedError(context);
    sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
    // A rollback SQLite could not write (a full disk) leaves the file as the
    // change made it, with a hot journal beside it, until a connection next
    // reads it: this one reads now, so that the file is as it was before the
    // failure is told, wherever the disk has room again.
    sqlite3_exec(db(), "SELECT 1 FROM main.sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    return s;
}

bool SqliteEngine::fileMoved() const
{
    int moved = 0;
    return sqlite3_file_control(db(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

Error SqliteEngine::movedError(const QString &context) const
{
    if (!QFileInfo::exists(m_fileName))
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::Sqlite", "%1: the database file '%2' was deleted or moved "
                                                                    "by another program after it "
                                        "was opened, so nothing was changed. Refresh the list.")
                             .arg(context, m_fileName));
    return makeError(ErrorNumber::ReadOnlyDatabase,
                     QCoreApplication::translate("orv::Sqlite", "%1: the database file '%2' was replaced by another "
                                                                "program after it was opened, "
                                    "so nothing was changed. Refresh the list to see what it holds now.")
                         .arg(context, m_fileName));
}

} // namespace sqlite

} // namespace orv
