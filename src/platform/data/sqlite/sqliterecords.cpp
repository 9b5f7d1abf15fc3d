#include "sqliterecords.h"
#include "interrupt.h"
#include "sqlitedb.h"
#include "sqlitesql.h"
#include "sqlitetypes.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace orv {

namespace {

using Rows = std::vector<std::vector<Variant>>;

using Statement = sqlite::StatementPtr;
using sqlite::Connection;
using sqlite::quoteIdentifier;
using sqlite::Token;
using sqlite::tokenize;

constexpr qint64 MinKey = std::numeric_limits<qint64>::min();
constexpr qint64 MaxKey = std::numeric_limits<qint64>::max();
// Every row at a multiple of this position leaves its key behind, so a page
// anywhere is at most this many rows of stepping inside SQLite away from a key.
constexpr qint64 CheckpointEvery = 1024;
// The rows a sorted record set first takes from a top-N sort: the viewer's
// first page. A top-N costs one pass over the rows, about what sorting them
// all costs when nearly every row enters the top (rows stored in the reverse
// of the order asked for), so the head is no bigger than needed.
constexpr qint64 HeadRows = 128;
// The most rows a caller may ask for and still get a top-N sort: beyond, the
// merge sort of everything is faster.
constexpr qint64 MaxTopRows = 100'000;

Error sqliteError(sqlite3 *db, int number)
{
    if (sqlite3_errcode(db) == SQLITE_INTERRUPT)
        return cancelledError();
    if (sqlite3_errcode(db) == SQLITE_NOMEM)
        return outOfMemoryError(QCoreApplication::translate("orv::Sqlite", "Reading the records"));
    return makeError(number, QString::fromUtf8(sqlite3_errmsg(db)));
}

// The virtual tables of the file, by name in ASCII lower case (SQLite's own
// comparison): what the authorizer needs to know which tables are shadow
// tables of one.
using VirtualTables = QSet<QByteArray>;

QByteArray asciiLower(const char *text)
{
    QByteArray lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// A table named like one a virtual table's module keeps its data in: the name
// of a virtual table, "_", then a suffix, as SQLite itself tells them.
bool isShadowTable(const VirtualTables &tables, const char *name)
{
    if (!name)
        return false;
    const QByteArray lower = asciiLower(name);
    const qsizetype cut = lower.lastIndexOf('_');
    return cut > 0 && tables.contains(lower.left(cut));
}

// The user's text may read anything and call functions; every other action
// (writing, schema changes, ATTACH, transactions, PRAGMA) is refused while
// the statement is compiled. load_extension is off on the connection too.
//
// A virtual table's module runs statements of its own while the user's text
// reads it, and those need three more things: its declaration when it
// connects (SQLite authorizes it as an UPDATE of sqlite_master), statements on
// its shadow tables (R*Tree prepares its writes when it connects, and runs
// them only when the table is written) and the pragmas data_version and
// page_size, queried without a value. None of them can change the file: the
// connection is read-only with query_only on, defensive mode refuses direct
// writes to the schema and to shadow tables, and the user's own statement must
// be read-only by SQLite's judgement (prepareQuery).
int authorizeReading(void *context, int action, const char *arg1, const char *arg2, const char *database,
                     const char *)
{
    const auto &virtualTables = *static_cast<const VirtualTables *>(context);
    const bool inMain = database && sqlite3_stricmp(database, "main") == 0;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (arg2 && (sqlite3_stricmp(arg2, "load_extension") == 0 || sqlite3_stricmp(arg2, "fts3_tokenizer") == 0))
            return SQLITE_DENY;
        return SQLITE_OK;
    case SQLITE_UPDATE:
        if (inMain && arg1 && sqlite3_stricmp(arg1, "sqlite_master") == 0)
            return SQLITE_OK;
        [[fallthrough]];
    case SQLITE_INSERT:
    case SQLITE_DELETE:
        return inMain && isShadowTable(virtualTables, arg1) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        if (!arg2 && arg1 && (sqlite3_stricmp(arg1, "data_version") == 0 || sqlite3_stricmp(arg1, "page_size") == 0))
            return SQLITE_OK;
        return SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Compiles the user's text (or SQL built around it) under the read-only rules:
// one statement, read-only by SQLite's own judgement.
Result<Statement> prepareQuery(sqlite3 *db, const QByteArray &sql, const char **tailOut = nullptr)
{
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_AUTH)
            return makeError(ErrorNumber::ReadOnlyDatabase,
                             QCoreApplication::translate("orv::Sqlite", "Only queries that read the database can be run here (%1).")
                                 .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return sqliteError(db, ErrorNumber::SyntaxError);
    }
    if (!stmt)
        return makeError(ErrorNumber::SyntaxError, QCoreApplication::translate("orv::Sqlite", "The query is empty."));
    if (tailOut)
        *tailOut = tail;
    if (sqlite::moreStatementsFollow(db, tail, sql.constData() + sql.size()))
        return makeError(ErrorNumber::SyntaxError,
                         QCoreApplication::translate("orv::Sqlite", "Only one SQL statement can be run at a time; found more after: %1")
                             .arg(QString::fromUtf8(sql.constData(), int(tail - sql.constData())).trimmed()));
    if (!sqlite3_stmt_readonly(stmt.get()))
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::Sqlite", "Only queries that read the database can be run here."));
    return stmt;
}

Variant columnValue(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(s, i);
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return Variant::longInt(qint32(v));
        return Variant::longLong(v);
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
        return Variant(QString::fromUtf8(text, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(s, i));
        return Variant::binary(QByteArray(data, sqlite3_column_bytes(s, i)));
    }
    default:
        return Variant::null();
    }
}

std::vector<ColumnInfo> columnsOf(sqlite3_stmt *s, int from)
{
    std::vector<ColumnInfo> columns;
    const int n = sqlite3_column_count(s);
    for (int i = from; i < n; ++i) {
        const char *decl = sqlite3_column_decltype(s, i);
        columns.push_back({QString::fromUtf8(sqlite3_column_name(s, i)),
                           daoTypeOfDeclared(decl ? QString::fromUtf8(decl) : QString())});
    }
    return columns;
}

// Does the text start like a query? Decides whether a source that failed to
// compile was meant as SQL (report SQLite's message) or as a name (report it
// missing).
QString firstWord(const QString &source)
{
    const QString t = source.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isLetter())
        ++n;
    return t.left(n).toLower();
}

bool looksLikeQuery(const QString &source)
{
    if (source.trimmed().startsWith(QLatin1Char('(')))
        return true;
    const QString word = firstWord(source);
    return word == QLatin1String("select") || word == QLatin1String("with") || word == QLatin1String("values");
}

// Does the text start like a statement that is no query (one that writes,
// changes the schema or the connection)? Its refusal is then a refusal to
// write, whatever SQLite found wrong with it first.
bool looksLikeOtherStatement(const QString &source)
{
    static const QStringList words = {
        QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("replace"),
        QStringLiteral("create"), QStringLiteral("drop"), QStringLiteral("alter"), QStringLiteral("pragma"),
        QStringLiteral("attach"), QStringLiteral("detach"), QStringLiteral("vacuum"), QStringLiteral("reindex"),
        QStringLiteral("analyze"), QStringLiteral("begin"), QStringLiteral("savepoint")};
    return words.contains(firstWord(source));
}

struct SourceObject {
    enum Kind { None, Table, View } kind = None;
    bool virtualTable = false;
    VirtualTables virtualTables; // of the whole file
};

// The table or view named exactly `name`, and every virtual table of the file,
// read in one pass over the schema.
Result<SourceObject> findSourceObject(sqlite3 *db, const QString &name)
{
    sqlite3_stmt *raw = nullptr;
    const char *sql = "SELECT name = ?1, name, type, sql LIKE 'CREATE VIRTUAL TABLE%' FROM sqlite_schema "
                      "WHERE type IN ('table', 'view') AND (name = ?1 OR sql LIKE 'CREATE VIRTUAL TABLE%')";
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return sqliteError(db, ErrorNumber::EngineError);
    Statement stmt(raw);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(raw, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    SourceObject found;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const bool isVirtual = sqlite3_column_int(raw, 3) != 0;
        if (isVirtual)
            found.virtualTables.insert(asciiLower(reinterpret_cast<const char *>(sqlite3_column_text(raw, 1))));
        if (sqlite3_column_int(raw, 0) && found.kind == SourceObject::None) {
            const QByteArray type = reinterpret_cast<const char *>(sqlite3_column_text(raw, 2));
            found.kind = type == "view" ? SourceObject::View : SourceObject::Table;
            found.virtualTable = isVirtual;
        }
    }
    if (rc != SQLITE_DONE)
        return sqliteError(db, ErrorNumber::EngineError);
    // The schema table has no row of its own, yet is listed among the tables.
    if (found.kind == SourceObject::None && name == u"sqlite_schema")
        found.kind = SourceObject::Table;
    return found;
}

// One of the rowid's names that no column of the table hides, if the table
// has rowids at all.
std::optional<QString> rowidAlias(sqlite3 *db, const QString &quotedTable, const std::vector<ColumnInfo> &columns)
{
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        const QString alias = QString::fromLatin1(candidate);
        const bool hidden = std::any_of(columns.begin(), columns.end(), [&](const ColumnInfo &c) {
            return c.name.compare(alias, Qt::CaseInsensitive) == 0;
        });
        if (hidden)
            continue;
        const QByteArray probe = QStringLiteral("SELECT %1 FROM %2").arg(alias, quotedTable).toUtf8();
        sqlite3_stmt *raw = nullptr;
        const int rc = sqlite3_prepare_v2(db, probe.constData(), -1, &raw, nullptr);
        sqlite3_finalize(raw);
        return rc == SQLITE_OK ? std::optional<QString>(alias) : std::nullopt; // WITHOUT ROWID fails here
    }
    return std::nullopt;
}

QString unusedName(const std::vector<ColumnInfo> &columns, const QString &wanted)
{
    QString name = wanted;
    for (int n = 1;; ++n) {
        const bool used = std::any_of(columns.begin(), columns.end(), [&](const ColumnInfo &c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!used)
            return name;
        name = wanted + QLatin1Char('_') + QString::number(n);
    }
}

QString narrowed(const QString &query, const QStringList &filters)
{
    QString q = query;
    for (const QString &f : filters)
        q = QStringLiteral("SELECT * FROM (\n%1\n) WHERE (\n%2\n)").arg(q, f);
    return q;
}

// What in a filter or sort expression would reach past it once it is put
// into the statement built around it: an unclosed text, name or comment, a
// bracket closed that it did not open (or left open), a ";". Positions count
// characters from 1. Nothing when the expression keeps to itself.
std::optional<QString> strayPart(const QString &expression)
{
    std::vector<qsizetype> open; // positions of the brackets still open
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        const auto at = QString::number(i + 1);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (; j < expression.size(); ++j) {
                if (expression.at(j) != close)
                    continue;
                // A quote doubled inside is the quote itself; brackets have no such escape.
                if (c != u'[' && j + 1 < expression.size() && expression.at(j + 1) == close)
                    ++j;
                else
                    break;
            }
            if (j >= expression.size())
                return c == u'\''
                           ? QCoreApplication::translate("orv::Sqlite", "the text that starts at character %1 is not closed with '").arg(at)
                           : QCoreApplication::translate("orv::Sqlite", "the name that starts at character %1 is not closed with %2").arg(at, close);
            i = j;
        } else if (c == u'-' && expression.mid(i, 2) == u"--") {
            const qsizetype end = expression.indexOf(u'\n', i);
            if (end < 0)
                break;
            i = end;
        } else if (c == u'/' && expression.mid(i, 2) == u"/*") {
            const qsizetype end = expression.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return QCoreApplication::translate("orv::Sqlite", "the comment that starts at character %1 is not closed").arg(at);
            i = end + 1;
        } else if (c == u'(') {
            open.push_back(i);
        } else if (c == u')') {
            if (open.empty())
                return QCoreApplication::translate("orv::Sqlite", "the ')' at character %1 closes a bracket that was not opened").arg(at);
            open.pop_back();
        } else if (c == u';') {
            return QCoreApplication::translate("orv::Sqlite", "it holds a ';' at character %1, but only one "
                                                              "expression can be given").arg(at);
        }
    }
    if (!open.empty())
        return QCoreApplication::translate("orv::Sqlite", "the '(' at character %1 is not closed").arg(open.back() + 1);
    return std::nullopt;
}

// How a message names the user's expressions: "the filter 'a'", "the
// filters 'a' and 'b' and the sort 'c'".
QString namedExpressions(const RecordRequest &request)
{
    QStringList quoted;
    for (const QString &f : request.filters)
        quoted << u'\'' + f + u'\'';
    QStringList parts;
    if (!quoted.isEmpty()) {
        const QString last = quoted.takeLast();
        parts << (quoted.isEmpty() ? QCoreApplication::translate("orv::Sqlite", "the filter %1").arg(last)
                                   : QCoreApplication::translate("orv::Sqlite", "the filters %1 and %2").arg(quoted.join(QStringLiteral(", ")), last));
    }
    if (!request.sort.trimmed().isEmpty())
        parts << QCoreApplication::translate("orv::Sqlite", "the sort '%1'").arg(request.sort);
    return parts.size() < 2 ? parts.join(QString())
                            : QCoreApplication::translate("orv::Sqlite", "%1 and %2", "the filters and the sort").arg(parts[0], parts[1]);
}

// Checks a filter (or the sort) alone against the rows it narrows (or
// orders), so that a mistake in it is reported in its own terms: which
// expression, what is wrong and where in it, never the statement built
// around it. The statement is only compiled, on the reading connection.
Status checkExpression(sqlite3 *db, const QString &rowsSelect, const QString &expression, bool isSort)
{
    auto refuse = [&](const QString &reason) {
        return makeError(ErrorNumber::SyntaxError,
                         (isSort ? QCoreApplication::translate("orv::Sqlite", "The sort '%1' cannot be used: %2.")
                                 : QCoreApplication::translate("orv::Sqlite", "The filter '%1' cannot be used: %2."))
                             .arg(expression, reason));
    };
    if (const auto stray = strayPart(expression))
        return refuse(*stray);
    const QByteArray head = QString::fromLatin1(isSort ? "SELECT * FROM (\n%1\n) ORDER BY\n" : "SELECT * FROM (\n%1\n) WHERE (\n")
                                .arg(rowsSelect)
                                .toUtf8();
    const auto problem = sqlite::compileProblem(db, head, expression, isSort ? QByteArray("\n") : QByteArray("\n)"));
    if (!problem)
        return {};
    if ((problem->code & 0xff) == SQLITE_AUTH)
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         (isSort ? QCoreApplication::translate("orv::Sqlite", "The sort '%1' cannot be used: only expressions "
                                                                              "that read the database can be used here (%2).")
                                 : QCoreApplication::translate("orv::Sqlite", "The filter '%1' cannot be used: only expressions "
                                                                              "that read the database can be used here (%2)."))
                             .arg(expression, problem->message));
    return refuse(problem->reason);
}

// How many terms an ORDER BY text has: its commas outside parentheses, and one.
int sortTerms(const QString &sort)
{
    int terms = 1, depth = 0;
    for (const Token &t : tokenize(sort)) {
        if (t.kind != Token::Punct)
            continue;
        const QChar c = sort.at(t.begin);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0)
            ++terms;
    }
    return terms;
}

// A table with rowids behind a record set: its rows can be read again by key.
struct KeyedTable {
    QString quoted;                 // the table's name as an identifier
    QString alias;                  // a name of its rowid that no column hides
    std::vector<ColumnInfo> columns;
};

class SqliteRecordCursor final : public RecordCursor {
public:
    SqliteRecordCursor(Connection db, VirtualTables virtualTables)
        : m_virtualTables(std::move(virtualTables)), m_db(std::move(db))
    {
        // Modules prepare statements also while rows are read: the rules
        // stay with the connection as long as it is open.
        sqlite3_set_authorizer(m_db.get(), authorizeReading, const_cast<VirtualTables *>(&m_virtualTables));
    }

    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override;
    Result<Rows> fetch(qint64 first, int count) override;

    // Set up by openSqliteRecords.
    Status openKeyed(const QString &quotedTable, const QString &alias, const std::vector<ColumnInfo> &tableColumns,
                     const QStringList &filters);
    Status openOrdered(const QString &query, const QStringList &filters, const QString &sort,
                       const std::optional<KeyedTable> &table, qint64 limit);

private:
    Result<Rows> fetchByKey(qint64 first, int count);
    Result<Rows> fetchInOrder(qint64 first, int count);
    Status readKeyed(sqlite3_stmt *s, qint64 key, int limit, qint64 offset, Rows &rows, std::vector<qint64> &keys);
    Result<std::optional<qint64>> denseBase();
    void remember(qint64 first, const std::vector<qint64> &keys);
    std::vector<Variant> readRow(sqlite3_stmt *s, int from) const;
    void recordKey(qint64 key);
    Result<Rows> readByKeys(qint64 first, int count);
    Status rewind(qint64 first);
    Result<bool> stepOrdered();
    Status runFull(qint64 at);
    void countWhileSorting(QString &orderBy, const QByteArray &headSql);

    const VirtualTables m_virtualTables; // read by the authorizer; outlives the connection
    Connection m_db; // owned; closed last
    std::vector<ColumnInfo> m_columns;
    QByteArray m_countSql;
    std::optional<qint64> m_count;

    // Paging by key (a table with rowids, unsorted).
    bool m_keyed = false;
    bool m_filtered = false;
    QByteArray m_boundsSql;
    Statement m_forward;  // key >= ?1 ORDER BY key LIMIT ?2 OFFSET ?3
    Statement m_backward; // key <= ?1 ORDER BY key DESC LIMIT ?2 OFFSET ?3
    std::optional<std::optional<qint64>> m_dense; // once known: key of row 0 when keys have no gaps
    std::map<qint64, qint64> m_checkpoints;        // position -> key of the row there
    // Where the last page read ended: the next position and a key no greater
    // than its row's, so a reader going on page by page (of any size) never
    // needs the count to find its place.
    std::optional<std::pair<qint64, qint64>> m_nextPage;

    // Paging in order (everything else): one statement stepped forward.
    // A sorted record set starts on its head, the same order cut to its first
    // m_headRows rows, which SQLite sorts as a top-N (a pass over the rows
    // keeping the best few) at a fraction of the cost of sorting them all;
    // the full sort runs only once a row beyond the head is wanted. A
    // tiebreak (the key, or every column) ends each ORDER BY, so that both
    // give the same rows in the same order.
    Statement m_full;          // the whole record set in order
    QByteArray m_fullSql;      // prepared on first need when there is a head
    Statement m_head;          // ... LIMIT m_headRows
    qint64 m_headRows = -1;    // -1: no head
    sqlite3_stmt *m_ordered = nullptr; // m_head or m_full: the one stepped
    qint64 m_sorted = 0;       // rows the head's sort was given, counted while sorting
    bool m_counting = false;   // m_sorted counts the record set (countWhileSorting)
    int m_valuesFrom = 0;   // 1 when column 0 is the row's key
    qint64 m_next = 0;      // position of the next row the statement yields
    bool m_pending = false; // the statement already holds row m_next
    bool m_done = false;
    bool m_positioned = false;

    // Over a table with rowids, the key of every row stepped past is kept in
    // a temporary file (8 bytes a record, never in memory), so going back
    // reads those rows by key instead of running the query (a sort, say)
    // again from the start.
    QString m_lookupSql;                          // ... WHERE key IN ( ; empty: no keys kept
    std::map<int, Statement> m_lookups;           // by number of keys
    std::unique_ptr<QTemporaryFile> m_keyFile;    // keys of positions [0, m_keysFlushed)
    std::vector<qint64> m_keyBuffer;              // keys of the positions after those
    qint64 m_keysFlushed = 0;
};

Status SqliteRecordCursor::openKeyed(const QString &quotedTable, const QString &alias,
                                     const std::vector<ColumnInfo> &tableColumns, const QStringList &filters)
{
    m_keyed = true;
    m_filtered = !filters.isEmpty();
    QString forward, backward;
    if (filters.isEmpty()) {
        const QString select = QStringLiteral("SELECT %1, * FROM %2 WHERE %1 ").arg(alias, quotedTable);
        forward = select + QStringLiteral(">= ?1 ORDER BY %1 LIMIT ?2 OFFSET ?3").arg(alias);
        backward = select + QStringLiteral("<= ?1 ORDER BY %1 DESC LIMIT ?2 OFFSET ?3").arg(alias);
        m_countSql = QStringLiteral("SELECT count(*) FROM %1").arg(quotedTable).toUtf8();
        // Two subqueries: min() and max() together in one would scan the table.
        m_boundsSql = QStringLiteral("SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM %2)")
                          .arg(alias, quotedTable)
                          .toUtf8();
    } else {
        // The key rides along as a first column under a name no column has,
        // so filters see the table's columns unchanged.
        const QString key = quoteIdentifier(unusedName(tableColumns, QStringLiteral("orv_key")));
        const QString inner = narrowed(QStringLiteral("SELECT %1 AS %2, * FROM %3").arg(alias, key, quotedTable), filters);
        const QString select = QStringLiteral("SELECT * FROM (\n%1\n) WHERE %2 ").arg(inner, key);
        forward = select + QStringLiteral(">= ?1 ORDER BY %1 LIMIT ?2 OFFSET ?3").arg(key);
        backward = select + QStringLiteral("<= ?1 ORDER BY %1 DESC LIMIT ?2 OFFSET ?3").arg(key);
        m_countSql = QStringLiteral("SELECT count(*) FROM (\n%1\n)").arg(inner).toUtf8();
    }
    auto f = prepareQuery(m_db.get(), forward.toUtf8());
    if (!f)
        return f.error();
    auto b = prepareQuery(m_db.get(), backward.toUtf8());
    if (!b)
        return b.error();
    m_forward = std::move(*f);
    m_backward = std::move(*b);
    m_columns = columnsOf(m_forward.get(), 1);
    if (m_filtered) {
        // Read up to the first row that passes now, so that a filter that
        // fails only when evaluated fails the open and not a later page; its
        // key spares the first page that reading again.
        Rows first;
        std::vector<qint64> keys;
        if (Status s = readKeyed(m_forward.get(), MinKey, 1, 0, first, keys); !s)
            return s;
        if (keys.empty())
            m_count = 0;
        else
            remember(0, keys);
    }
    return {};
}

Status SqliteRecordCursor::openOrdered(const QString &query, const QStringList &filters, const QString &sort,
                                      const std::optional<KeyedTable> &table, qint64 limit)
{
    QString q = query;
    QString key;
    if (table) {
        key = quoteIdentifier(unusedName(table->columns, QStringLiteral("orv_key")));
        q = QStringLiteral("SELECT %1 AS %2, * FROM %3").arg(table->alias, key, table->quoted);
        m_valuesFrom = 1;
        m_lookupSql = QStringLiteral("SELECT %1, * FROM %2 WHERE %1 IN (").arg(table->alias, table->quoted);
    }
    q = narrowed(q, filters);
    m_countSql = QStringLiteral("SELECT count(*) FROM (\n%1\n)").arg(q).toUtf8();

    const bool sorted = !sort.trimmed().isEmpty();
    // A caller that reads only a few rows gets them from a top-N sort; beyond
    // some tens of thousands SQLite's merge sort of everything is faster.
    const qint64 headRows = !sorted ? -1 : limit < 0 ? HeadRows : limit <= MaxTopRows ? limit : -1;
    if (!sorted) {
        auto s = prepareQuery(m_db.get(), q.toUtf8());
        if (!s)
            return s.error();
        m_full = std::move(*s);
        m_ordered = m_full.get();
    } else {
        // The tiebreak and the LIMIT follow the user's text, which therefore
        // must not leave a comment or a quoted text open.
        if (headRows >= 0 && !sqlite3_complete((sort + QStringLiteral("\n;")).toUtf8().constData()))
            return makeError(ErrorNumber::SyntaxError,
                             QCoreApplication::translate("orv::Sqlite", "The sort expression ends inside a comment or a quoted text: %1").arg(sort));
        QString orderBy = QStringLiteral("SELECT * FROM (\n%1\n) ORDER BY\n%2\n").arg(q, sort);
        // A caller that reads no more than its limit reads the head alone:
        // no later page needs its ties broken the way the full sort breaks
        // them, and it asked for no count.
        const bool headOnly = limit >= 0 && headRows == limit;
        QString headOrder = orderBy;
        if (headRows >= 0) {
            if (table) {
                orderBy += QStringLiteral(", ") + key;
            } else {
                // Rows equal in every column are interchangeable: ordering
                // by all of them after the sort leaves no tie that matters.
                // An ORDER BY holds no more terms than a result has columns:
                // the user's terms and the count's one come first.
                auto probe = prepareQuery(m_db.get(), q.toUtf8());
                if (!probe)
                    return probe.error();
                const int room = sqlite3_limit(m_db.get(), SQLITE_LIMIT_COLUMN, -1) - sortTerms(sort) - 1;
                const int tiebreak = std::min(sqlite3_column_count(probe->get()), room);
                for (int i = 1; i <= tiebreak; ++i)
                    orderBy += QStringLiteral(", ") + QString::number(i);
            }
            if (!headOnly)
                headOrder = orderBy;
        }
        // No LIMIT or OFFSET on the full sort: with either, SQLite sorts into
        // a b-tree instead of its merge sorter, many times slower on large
        // record sets.
        m_fullSql = orderBy.toUtf8();
        if (headRows < 0) {
            auto s = prepareQuery(m_db.get(), m_fullSql);
            if (!s)
                return s.error();
            m_full = std::move(*s);
            m_ordered = m_full.get();
        } else {
            m_headRows = headRows;
            const QString limitClause = QStringLiteral("\nLIMIT %1").arg(headRows);
            // Counted on the way for a caller that will want the count (the
            // viewer's scroll bar): count(*) would read every row again.
            if (!headOnly)
                countWhileSorting(headOrder, (headOrder + limitClause).toUtf8());
            auto s = prepareQuery(m_db.get(), (headOrder + limitClause).toUtf8());
            if (!s)
                return s.error();
            m_head = std::move(*s);
            m_ordered = m_head.get();
        }
    }
    m_columns = columnsOf(m_ordered, m_valuesFrom);
    // Run it up to its first row now, so that an expression that fails only
    // when evaluated fails the open and not a later page. A sort has seen
    // every row by then.
    m_sorted = 0;
    const int rc = sqlite3_step(m_ordered);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return sqliteError(m_db.get(), ErrorNumber::EngineError);
    m_positioned = true;
    m_next = 0;
    m_pending = rc == SQLITE_ROW;
    m_done = rc == SQLITE_DONE && m_ordered != m_head.get();
    if (rc == SQLITE_DONE && (m_ordered != m_head.get() || m_headRows > 0))
        m_count = 0;
    else if (m_counting && m_sorted > 0)
        m_count = m_sorted;
    return {};
}

// Counts the rows while the head sorts them, by a function of this connection
// that counts its calls, given as a last sort term (it orders nothing: the
// terms before it leave no ties). That holds only when SQLite sorts every row
// of the record set before the first comes out, as its plan says; otherwise
// (an index gives the order, a compound query sorts its parts) the count is
// left to count(*).
void SqliteRecordCursor::countWhileSorting(QString &orderBy, const QByteArray &headSql)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + headSql;
    if (sqlite3_prepare_v2(m_db.get(), explain.constData(), int(explain.size()), &raw, nullptr) != SQLITE_OK)
        return; // the head's own prepare reports what is wrong
    Statement plan(raw);
    bool sortsAll = false;
    while (sqlite3_step(raw) == SQLITE_ROW)
        if (sqlite3_column_int(raw, 1) == 0
            && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(raw, 3)), "USE TEMP B-TREE FOR ORDER BY") == 0)
            sortsAll = true;
    if (!sortsAll)
        return;
    // A name no text from outside can know, so only the sort calls it.
    const QByteArray name = "orv_counted_" + QByteArray::number(quintptr(this), 16)
                            + QByteArray::number(std::random_device{}(), 16);
    const int rc = sqlite3_create_function_v2(
        m_db.get(), name.constData(), 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, &m_sorted,
        [](sqlite3_context *context, int, sqlite3_value **) {
            ++*static_cast<qint64 *>(sqlite3_user_data(context));
            sqlite3_result_null(context);
        },
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return;
    orderBy += QStringLiteral(", %1()").arg(QString::fromLatin1(name));
    m_counting = true;
}

Result<qint64> SqliteRecordCursor::rowCount()
{
    if (m_count)
        return *m_count;
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), m_countSql.constData(), int(m_countSql.size()), &raw, nullptr) != SQLITE_OK)
        return sqliteError(m_db.get(), ErrorNumber::EngineError);
    Statement stmt(raw);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return sqliteError(m_db.get(), ErrorNumber::EngineError);
    m_count = sqlite3_column_int64(raw, 0);
    return *m_count;
}

Result<Rows> SqliteRecordCursor::fetch(qint64 first, int count)
{
    if (first < 0 || count <= 0)
        return Rows{};
    if (m_count) {
        if (first >= *m_count)
            return Rows{};
        count = int(std::min<qint64>(count, *m_count - first));
    }
    return m_keyed ? fetchByKey(first, count) : fetchInOrder(first, count);
}

std::vector<Variant> SqliteRecordCursor::readRow(sqlite3_stmt *s, int from) const
{
    std::vector<Variant> row;
    const int n = sqlite3_column_count(s);
    row.reserve(size_t(n - from));
    for (int i = from; i < n; ++i)
        row.push_back(columnValue(s, i));
    return row;
}

Status SqliteRecordCursor::readKeyed(sqlite3_stmt *s, qint64 key, int limit, qint64 offset, Rows &rows,
                                     std::vector<qint64> &keys)
{
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, key);
    sqlite3_bind_int(s, 2, limit);
    sqlite3_bind_int64(s, 3, offset);
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            Error e = sqliteError(m_db.get(), ErrorNumber::EngineError);
            sqlite3_reset(s);
            return e;
        }
        keys.push_back(sqlite3_column_int64(s, 0));
        rows.push_back(readRow(s, 1));
    }
    sqlite3_reset(s); // ends the read transaction between pages
    return {};
}

Result<std::optional<qint64>> SqliteRecordCursor::denseBase()
{
    if (m_dense)
        return *m_dense;
    std::optional<qint64> base;
    if (!m_filtered) {
        auto total = rowCount();
        if (!total)
            return total.error();
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), m_boundsSql.constData(), -1, &raw, nullptr) != SQLITE_OK)
            return sqliteError(m_db.get(), ErrorNumber::EngineError);
        Statement stmt(raw);
        if (sqlite3_step(raw) != SQLITE_ROW)
            return sqliteError(m_db.get(), ErrorNumber::EngineError);
        if (sqlite3_column_type(raw, 0) == SQLITE_INTEGER) {
            const qint64 lo = sqlite3_column_int64(raw, 0);
            const qint64 hi = sqlite3_column_int64(raw, 1);
            // Keys are unique, so as many rows as keys from lo to hi means no gaps.
            if (hi >= lo && quint64(hi) - quint64(lo) + 1 == quint64(*total))
                base = lo;
        }
    }
    m_dense = base;
    return base;
}

void SqliteRecordCursor::remember(qint64 first, const std::vector<qint64> &keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        const qint64 pos = first + qint64(i);
        if (pos % CheckpointEvery == 0)
            m_checkpoints[pos] = keys[i];
    }
    if (!keys.empty() && keys.back() < std::numeric_limits<qint64>::max())
        m_nextPage = std::pair{first + qint64(keys.size()), keys.back() + 1};
}

Result<Rows> SqliteRecordCursor::fetchByKey(qint64 first, int count)
{
    Rows rows;
    std::vector<qint64> keys;
    rows.reserve(size_t(count));
    keys.reserve(size_t(count));

    // A start whose key is known costs one page of reading.
    std::optional<qint64> startKey;
    if (auto it = m_checkpoints.find(first); it != m_checkpoints.end())
        startKey = it->second;
    else if (first == 0)
        startKey = MinKey;
    else if (m_nextPage && m_nextPage->first == first)
        startKey = m_nextPage->second; // the first key at or above it is the next row's
    else {
        auto base = denseBase();
        if (!base)
            return base.error();
        if (*base)
            startKey = **base + first;
    }
    if (startKey) {
        if (Status s = readKeyed(m_forward.get(), *startKey, count, 0, rows, keys); !s)
            return s.error();
        remember(first, keys);
        return rows;
    }

    // Otherwise start from the nearest key known below the page, or read
    // backwards from the nearest one above it (the end counts as known).
    auto total = rowCount();
    if (!total)
        return total.error();
    if (first >= *total)
        return rows;
    count = int(std::min<qint64>(count, *total - first));
    const qint64 last = first + count - 1;

    qint64 belowPos = 0, belowKey = MinKey;
    if (auto it = m_checkpoints.upper_bound(first); it != m_checkpoints.begin()) {
        --it;
        belowPos = it->first;
        belowKey = it->second;
    }
    qint64 abovePos = *total - 1, aboveKey = MaxKey;
    if (auto it = m_checkpoints.lower_bound(last); it != m_checkpoints.end()) {
        abovePos = it->first;
        aboveKey = it->second;
    }
    if (abovePos - last < first - belowPos) {
        if (Status s = readKeyed(m_backward.get(), aboveKey, count, abovePos - last, rows, keys); !s)
            return s.error();
        std::reverse(rows.begin(), rows.end());
        std::reverse(keys.begin(), keys.end());
        // Fewer rows than asked means the file changed under us; the rows we
        // have still end at `last`.
        const qint64 from = last - qint64(keys.size()) + 1;
        remember(from, keys);
        return rows;
    }
    if (Status s = readKeyed(m_forward.get(), belowKey, count, first - belowPos, rows, keys); !s)
        return s.error();
    remember(first, keys);
    return rows;
}

void SqliteRecordCursor::recordKey(qint64 key)
{
    m_keyBuffer.push_back(key);
    if (m_keyBuffer.size() < 8192)
        return;
    if (!m_keyFile) {
        m_keyFile = std::make_unique<QTemporaryFile>();
        if (!m_keyFile->open()) {
            m_keyFile.reset();
            m_lookupSql.clear(); // no room for keys: going back runs the query again
            m_keyBuffer.clear();
            return;
        }
    }
    const qint64 bytes = qint64(m_keyBuffer.size() * sizeof(qint64));
    if (m_keyFile->write(reinterpret_cast<const char *>(m_keyBuffer.data()), bytes) != bytes) {
        m_keyFile.reset();
        m_lookupSql.clear();
        m_keyBuffer.clear();
        return;
    }
    m_keysFlushed += qint64(m_keyBuffer.size());
    m_keyBuffer.clear();
}

Result<Rows> SqliteRecordCursor::readByKeys(qint64 first, int count)
{
    std::vector<qint64> keys(static_cast<size_t>(count));
    qint64 at = first;
    if (at < m_keysFlushed) {
        const qint64 fromFile = std::min<qint64>(count, m_keysFlushed - at);
        const qint64 bytes = fromFile * qint64(sizeof(qint64));
        if (!m_keyFile->seek(at * qint64(sizeof(qint64)))
            || m_keyFile->read(reinterpret_cast<char *>(keys.data()), bytes) != bytes)
            return makeError(ErrorNumber::EngineError,
                             QCoreApplication::translate("orv::Sqlite", "Cannot read back the record set's keys."));
        m_keyFile->seek(m_keyFile->size()); // later keys are appended
        at += fromFile;
    }
    for (; at < first + count; ++at)
        keys[size_t(at - first)] = m_keyBuffer[size_t(at - m_keysFlushed)];

    Statement &lookup = m_lookups[count];
    if (!lookup) {
        QString sql = m_lookupSql;
        for (int i = 1; i <= count; ++i)
            sql += (i > 1 ? QStringLiteral(",?") : QStringLiteral("?")) + QString::number(i);
        auto prepared = prepareQuery(m_db.get(), (sql + QLatin1Char(')')).toUtf8());
        if (!prepared)
            return prepared.error();
        lookup = std::move(*prepared);
    }
    sqlite3_stmt *s = lookup.get();
    sqlite3_reset(s);
    for (int i = 0; i < count; ++i)
        sqlite3_bind_int64(s, i + 1, keys[size_t(i)]);
    QHash<qint64, std::vector<Variant>> byKey;
    byKey.reserve(count);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        byKey.insert(sqlite3_column_int64(s, 0), readRow(s, 1));
    Error failure = rc == SQLITE_DONE ? Error{} : sqliteError(m_db.get(), ErrorNumber::EngineError);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        return failure;
    Rows rows;
    rows.reserve(size_t(count));
    for (qint64 key : keys) {
        auto it = byKey.find(key);
        if (it == byKey.end())
            break; // changed by another program since: the rows up to here are right
        rows.push_back(std::move(it.value()));
    }
    return rows;
}

Status SqliteRecordCursor::rewind(qint64 first)
{
    // The head is the cheaper way to the rows it holds.
    if (m_headRows < 0 || first < m_headRows) {
        m_ordered = m_headRows < 0 ? m_full.get() : m_head.get();
    } else if (Status s = runFull(0); !s) {
        return s;
    }
    sqlite3_reset(m_ordered);
    m_next = 0;
    m_pending = false;
    m_done = false;
    m_positioned = true;
    return {};
}

// The full sort from its start, stepped (inside SQLite) to position at.
Status SqliteRecordCursor::runFull(qint64 at)
{
    if (!m_full) {
        auto s = prepareQuery(m_db.get(), m_fullSql);
        if (!s)
            return s.error();
        m_full = std::move(*s);
    }
    m_ordered = m_full.get();
    sqlite3_reset(m_ordered);
    m_positioned = false; // until the skipping below is through
    m_pending = false;
    m_done = false;
    for (qint64 skipped = 0; skipped < at; ++skipped) {
        const int rc = sqlite3_step(m_ordered);
        if (rc == SQLITE_DONE) {
            m_next = skipped;
            m_done = true;
            m_positioned = true;
            return {}; // fewer rows than the head had: the file changed
        }
        if (rc != SQLITE_ROW) {
            Error e = sqliteError(m_db.get(), ErrorNumber::EngineError);
            sqlite3_reset(m_ordered);
            return e;
        }
    }
    m_next = at;
    m_positioned = true;
    return {};
}

// The row at m_next, read next: true when the statement holds it, false at
// the end of the record set.
Result<bool> SqliteRecordCursor::stepOrdered()
{
    if (m_pending) {
        m_pending = false;
    } else {
        if (m_done)
            return false;
        int rc = sqlite3_step(m_ordered);
        if (rc == SQLITE_DONE && m_ordered == m_head.get() && m_next == m_headRows) {
            // The head is used up, not the record set: on with the full sort.
            if (Status s = runFull(m_next); !s) {
                m_positioned = false;
                return s.error();
            }
            rc = m_done ? SQLITE_DONE : sqlite3_step(m_ordered);
        }
        if (rc == SQLITE_DONE) {
            m_done = true;
            if (!m_count)
                m_count = m_next;
            return false;
        }
        if (rc != SQLITE_ROW) {
            Error e = sqliteError(m_db.get(), ErrorNumber::EngineError);
            sqlite3_reset(m_ordered);
            m_positioned = false;
            return e;
        }
    }
    if (!m_lookupSql.isEmpty() && m_next == m_keysFlushed + qint64(m_keyBuffer.size()))
        recordKey(sqlite3_column_int64(m_ordered, 0));
    return true;
}

Result<Rows> SqliteRecordCursor::fetchInOrder(qint64 first, int count)
{
    Rows rows;
    const qint64 keysKnown = m_keysFlushed + qint64(m_keyBuffer.size());
    // Rows whose keys are known are read by key, a bounded number per statement.
    constexpr int KeysPerLookup = 256;
    while (!m_lookupSql.isEmpty() && first < keysKnown && count > 0) {
        const int known = int(std::min<qint64>({count, keysKnown - first, KeysPerLookup}));
        auto looked = readByKeys(first, known);
        if (!looked)
            return looked.error();
        const bool complete = int(looked->size()) == known;
        std::move(looked->begin(), looked->end(), std::back_inserter(rows));
        if (!complete)
            return rows;
        first += known;
        count -= known;
    }
    if (count == 0)
        return rows;

    // Going back without keys means running the statement again from the start.
    if (!m_positioned || first < m_next)
        if (Status s = rewind(first); !s)
            return s.error();
    // Going forward steps inside SQLite, without reading the rows skipped.
    while (m_next < first) {
        auto more = stepOrdered();
        if (!more)
            return more.error();
        if (!*more)
            return rows;
        ++m_next;
    }
    rows.reserve(rows.size() + size_t(count));
    for (int taken = 0; taken < count; ++taken) {
        auto more = stepOrdered();
        if (!more)
            return more.error();
        if (!*more)
            break;
        rows.push_back(readRow(m_ordered, m_valuesFrom));
        ++m_next;
    }
    return rows;
}

} // namespace

int daoTypeOfDeclared(const QString &declaredType)
{
    // The same type the column's Field reports; a result column computed by an
    // expression has no declaration and shows as text.
    return declaredType.trimmed().isEmpty() ? DaoType::Text : sqlite::daoTypeOfDeclared(declaredType);
}

Result<std::unique_ptr<RecordCursor>> openSqliteRecords(const QString &fileName, const RecordRequest &request)
{
    sqlite3 *raw = nullptr;
    // A record set is used on one thread at a time, as every object is: its
    // connection goes without SQLite's lock around each call (several a
    // value read).
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        return makeError(ErrorNumber::EngineError, QCoreApplication::translate("orv::Sqlite", "Cannot open '%1': %2")
                                                       .arg(fileName, QString::fromUtf8(sqlite3_errmsg(raw))));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, 0);
    sqlite::stopOnInterrupt(raw);
    if (sqlite3_exec(raw, "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteError(raw, ErrorNumber::EngineError);

    auto object = findSourceObject(raw, request.source);
    if (!object)
        return object.error();
    if (request.type == 1 /* Recordset::Table */ && object->kind != SourceObject::Table)
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Sqlite", "A table-type record set can only be opened on a "
                                                                    "table; '%1' is not one.")
                             .arg(request.source));
    auto cursor = std::make_unique<SqliteRecordCursor>(std::move(db), std::move(object->virtualTables));
    // Each filter narrows rows of the source's columns, and so does the sort.
    auto checkExpressions = [&](const QString &rowsSelect) -> Status {
        for (const QString &f : request.filters)
            if (Status s = checkExpression(raw, rowsSelect, f, false); !s)
                return s;
        if (!request.sort.trimmed().isEmpty())
            return checkExpression(raw, rowsSelect, request.sort, true);
        return {};
    };
    Status opened;
    if (object->kind != SourceObject::None) {
        const QString quoted = quoteIdentifier(request.source);
        if (Status s = checkExpressions(QStringLiteral("SELECT * FROM %1").arg(quoted)); !s)
            return s.error();
        std::optional<KeyedTable> table;
        if (object->kind == SourceObject::Table && !object->virtualTable) {
            auto probe = prepareQuery(raw, QStringLiteral("SELECT * FROM %1").arg(quoted).toUtf8());
            if (!probe)
                return probe.error();
            std::vector<ColumnInfo> tableColumns = columnsOf(probe->get(), 0);
            // The key rides along as a column of its own: a table with as many
            // columns as SQLite's result can hold has no room for it, and is
            // read in order instead.
            const bool roomForTheKey = int(tableColumns.size()) < sqlite3_limit(raw, SQLITE_LIMIT_COLUMN, -1);
            if (auto alias = roomForTheKey ? rowidAlias(raw, quoted, tableColumns) : std::nullopt)
                table = KeyedTable{quoted, *alias, std::move(tableColumns)};
        }
        if (table && request.sort.trimmed().isEmpty())
            opened = cursor->openKeyed(table->quoted, table->alias, table->columns, request.filters);
        else
            opened = cursor->openOrdered(QStringLiteral("SELECT * FROM %1").arg(quoted), request.filters,
                                         request.sort, table, request.limit);
    } else {
        // The user's own statement: checked alone first, so its errors speak of
        // its own text, then run as a subquery so filters, sort and paging fit
        // around it.
        const QByteArray sql = request.source.toUtf8();
        const char *tail = nullptr;
        auto alone = prepareQuery(raw, sql, &tail);
        if (!alone) {
            if (alone.error().number == ErrorNumber::SyntaxError && looksLikeOtherStatement(request.source))
                return makeError(ErrorNumber::ReadOnlyDatabase,
                                 QCoreApplication::translate("orv::Sqlite", "Only queries that read the database can be run here (%1).")
                                     .arg(alone.error().description));
            if (alone.error().number == ErrorNumber::SyntaxError && !looksLikeQuery(request.source))
                return makeError(ErrorNumber::ItemNotFound,
                                 QCoreApplication::translate("orv::Sqlite", "Cannot find the table or query '%1'.").arg(request.source));
            return alone.error();
        }
        QString statement = QString::fromUtf8(sql.constData(), int(tail - sql.constData())).trimmed();
        while (statement.endsWith(QLatin1Char(';')))
            statement = statement.chopped(1).trimmed();
        if (Status s = checkExpressions(statement); !s)
            return s.error();
        opened = cursor->openOrdered(QStringLiteral("SELECT * FROM (\n%1\n)").arg(statement), request.filters,
                                     request.sort, std::nullopt, request.limit);
    }
    if (!opened) {
        // A virtual table whose module this program does not have: say so
        // in words, not as the engine's bare "no such module".
        const QString missing = QStringLiteral("no such module: ");
        if (object->virtualTable && opened.error().description.startsWith(missing))
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Sqlite", "The virtual table '%1' cannot be read: it needs the module '%2', "
                                            "which this program does not have.")
                                 .arg(request.source, opened.error().description.mid(missing.size())));
        // The expressions compiled, so this failed while they were evaluated.
        if (opened.error().number == ErrorNumber::EngineError && (!request.filters.isEmpty() || !request.sort.trimmed().isEmpty()))
            return makeError(ErrorNumber::EngineError,
                             QCoreApplication::translate("orv::Sqlite", "The records cannot be read with %1: %2.")
                                 .arg(namedExpressions(request), opened.error().description));
        return opened.error();
    }
    return std::unique_ptr<RecordCursor>(std::move(cursor));
}

} // namespace orv
