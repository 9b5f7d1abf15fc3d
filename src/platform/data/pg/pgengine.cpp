/*
 * Opens a PostgreSQL connection as an Engine and answers what the database holds by querying the
 * system catalogs. A user-facing name is parsed and resolved to a Relation, whose oid then drives
 * the narrower queries for fields, indexes and constraints; lists go the other way, from catalog
 * rows to display names. Queries run on one shared session, and their SQL is assembled from the
 * same fragments, so a relation is named and classed alike in a list and in a lookup. Reading the
 * tables also leaves the view names behind for a call that follows at once.
 */
#include "pgengine.h"

#include "libpqloader.h"
#include "pgcatalog.h"
#include "pgconninfo.h"
#include "pgengine_p.h"
#include "pgnames.h"
#include "pgrecords.h"

#include <QCoreApplication>

#include <algorithm>

namespace orv {

using namespace pg;

// Each step can end the opening with its own error. Only the state read at the end cannot: an
// engine whose state could not be read is still returned, with the state it was constructed with.
Result<std::shared_ptr<Engine>> openPgEngine(const QString &connection, const PgOpenOptions &options)
{
    // This comes before the split because the list of secret keywords is asked of libpq itself.
    if (const auto why = libpqLoadError())
        return makeError(ErrorNumber::ConnectionFailed, *why);
    // From here on only the split text is used, so the session and the messages built from its
    // connection name hold no secret.
    auto split = splitSecrets(connection);
    if (!split)
        return split.error();
    Session::Options o;
    o.connection = split->connection;
    o.secrets = std::move(split->secrets);
    o.askPassword = options.askPassword;
    o.lockTimeoutMs = options.lockTimeoutMs;
    auto session = Session::connect(std::move(o));
    if (!session)
        return session.error();
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot open '%1'").arg((*session)->connection());
    // The answer is text. A null or non-numeric one becomes 0 in toInt(), which the PgEngine
    // constructor replaces with its fallback, whereas a failed query gives up the opening.
    auto identifier = (*session)->value(QStringLiteral("SELECT pg_catalog.current_setting('max_identifier_length')"), {},
                                        context);
    if (!identifier)
        return identifier.error();
    // The probe needs the session, so it must run before the next statement moves the session into
    // the engine.
    CatalogFeatures catalog = CatalogFeatures::probe(**session);
    auto engine = std::make_shared<PgEngine>(std::move(*session), ServerState{}, std::move(catalog),
                                             options.lockTimeoutMs, identifier->value_or(QString()).toInt());
    // The constructor only registers the hook for later reconnects, so the first reading of the
    // state has to be asked for here.
    engine->refreshState();
    return std::shared_ptr<Engine>(std::move(engine));
}

namespace pg {

namespace {

// The schemas whose every relation is a system table.
const QString kSystemSchemas = QStringLiteral("('pg_catalog', 'information_schema', 'pg_toast')");
// Temporary schemas: another session's tables cannot be read, and this
// session makes none.
const QString kNotTemporary = QStringLiteral("n.nspname !~ '^pg_(toast_)?temp_'");

// The relation kinds of the two lists.
const char kTableKinds[] = "(c.relkind IN ('r', 'p', 'f') "
                           "OR (c.relkind IN ('v', 'm', 't') AND n.nspname IN ('pg_catalog', 'information_schema', 'pg_toast')))";
// The two kind filters never overlap: a view in one of the three system schemas counts as a table,
// a view anywhere else as a query. For example pg_catalog.pg_class and pg_catalog.pg_tables are
// both listed as tables, while a view public.v is listed as a query. Both fragments expect the
// aliases c for pg_class and n for pg_namespace in the statement around them.
const char kQueryKinds[] = "(c.relkind IN ('v', 'm') AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast'))";

// Reads six consecutive columns starting at from: oid, schema, name, relkind, system, visible. A
// SELECT that feeds it has to keep that order, as resolve() does.
Relation relationAt(const Rows &rows, int row, int from = 0)
{
    Relation r;
    r.oid = rows.text(row, from);
    r.schema = rows.text(row, from + 1);
    r.name = rows.text(row, from + 2);
    const QByteArray kind = rows.text(row, from + 3).toLatin1();
    // An empty kind is read as an ordinary table, which also avoids indexing into an empty array.
    r.kind = kind.isEmpty() ? 'r' : kind[0];
    r.system = rows.boolean(row, from + 4);
    r.visible = rows.boolean(row, from + 5);
    return r;
}

// sentence: the context's "%1: there is no ... named '%2'." of what was looked for.
Error notFound(const char *sentence, const QString &context, const QString &name)
{
    // The context and the name go into one arg() call, which replaces both markers in a single
    // pass. With two chained calls, a name containing "%2" would itself be taken for a marker.
    return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::PostgreSQL", sentence).arg(context, name));
}

} // namespace

// Picks the sentence for the kind of object and fills it in: the name is %1 and, for fields and
// indexes, the owning table is %2. The sentences arrive untranslated, so callers mark them with
// QT_TRANSLATE_NOOP. A sentence may be null for a kind the caller has nothing to say about, which
// gives an empty string.
QString aboutObject(const ObjectPath &object, const ObjectSentences &sentences)
{
    const auto said = [](const char *sentence) {
        return sentence ? QCoreApplication::translate("orv::PostgreSQL", sentence) : QString();
    };
    switch (object.kind) {
    case ObjectKind::TableDef: return said(sentences.table).arg(object.name);
    case ObjectKind::QueryDef: return said(sentences.view).arg(object.name);
    case ObjectKind::Field: return said(sentences.field).arg(object.name, object.table);
    case ObjectKind::Index: return said(sentences.index).arg(object.name, object.table);
    default: return said(sentences.database);
    }
}

QString Relation::display() const
{
    return displayName(schema, name, visible);
}

// Ordinary and partitioned tables, and every kind not named here, share the default keyword. Plain
// and partitioned indexes ('i' and 'I') also take the same one.
QString kindKeyword(char relkind)
{
    switch (relkind) {
    case 'v': return QStringLiteral("VIEW");
    case 'm': return QStringLiteral("MATERIALIZED VIEW");
    case 'f': return QStringLiteral("FOREIGN TABLE");
    case 'i': case 'I': return QStringLiteral("INDEX");
    default: return QStringLiteral("TABLE");
    }
}

// A limit of zero or less means the server's answer was unusable, and 63 bytes, the limit of a
// standard server build, is taken instead. The reconnect hook captures this, so the session must
// not call it after the engine is gone; the engine owns the session through m_session.
PgEngine::PgEngine(std::unique_ptr<Session> session, ServerState state, CatalogFeatures catalog, int lockTimeoutMs,
                   int maxIdentifierBytes)
    : m_session(std::move(session)), m_state(state), m_catalog(std::move(catalog)), m_lockTimeoutMs(lockTimeoutMs),
      m_maxIdentifierBytes(maxIdentifierBytes > 0 ? maxIdentifierBytes : 63)
{
    // After a failover the connection may reach another server than before.
    m_session->setReconnectedHook([this] { refreshState(); });
}

// All three features follow readOnly(), so they are switched on or off together.
EngineFeatures PgEngine::features() const
{
    return {!readOnly(), !readOnly(), !readOnly()};
}

std::optional<QString> PgEngine::readOnlyReason() const
{
    // Recovery is tested first, so a standby that also has the read-only default on is reported as
    // a standby.
    if (m_state.standby)
        return QCoreApplication::translate("orv::PostgreSQL", "the server is a hot standby (in recovery): it only allows reading");
    if (m_state.readOnlyDefault)
        return QCoreApplication::translate("orv::PostgreSQL", "the server makes every transaction read-only (default_transaction_read_only is on)");
    return std::nullopt;
}

// Asks for both flags in one row. A failure is not reported and leaves the previous state
// standing, so a brief error after a reconnect does not reset what was known.
void PgEngine::refreshState()
{
    // Where the server lacks the function, a literal false takes its place, so the row keeps two
    // columns and the reading below stays the same.
    const QString recovery = m_catalog.hasFunction("pg_is_in_recovery") ? QStringLiteral("pg_catalog.pg_is_in_recovery()")
                                                                        : QStringLiteral("false");
    auto rows = m_session->query(
        QStringLiteral("SELECT %1, pg_catalog.current_setting('default_transaction_read_only') = 'on'").arg(recovery), {},
        QCoreApplication::translate("orv::PostgreSQL", "Cannot read the state of '%1'").arg(fileName()));
    if (rows && rows->count() == 1)
        m_state = ServerState{rows->boolean(0, 0), rows->boolean(0, 1)};
}

// Closes the engine's own session first, then the one held for records if there is one. Only that
// second session may be missing; m_records itself is used without a test.
void PgEngine::closeBeforeExit()
{
    m_session->close();
    if (m_records->session)
        m_records->session->close();
    m_closed = true;
}

// ---- lists ----

namespace {

// Whether the search path finds each relation under its bare name, for a
// whole list at once: a relation is found when its schema is in the path and
// no schema before it holds a relation of that name. (pg_table_is_visible
// says the same of one relation, but on a fresh session it costs a catalog
// lookup per row, which dominates the reading of a list of thousands.) Joined
// as "pp" (the position of the relation's schema in the path) and "e" (the
// first position before the last that holds its name).
const QString kPathWith = QStringLiteral(
    "WITH path AS MATERIALIZED (SELECT n.oid, p.ord FROM pg_catalog.unnest(pg_catalog.current_schemas(true)) "
    "WITH ORDINALITY AS p(name, ord) JOIN pg_catalog.pg_namespace n ON n.nspname = p.name), "
    "earlier AS (SELECT c.relname, min(p.ord) AS ord FROM pg_catalog.pg_class c JOIN path p ON p.oid = c.relnamespace "
    "WHERE p.ord < (SELECT max(ord) FROM path) GROUP BY c.relname) ");
// Left joins keep relations whose schema is not in the path (pp is null) and names that occur in
// no earlier schema (e is null). Since "earlier" is grouped by name, joining it adds no rows.
const QString kPathJoins = QStringLiteral(
    "LEFT JOIN path pp ON pp.oid = c.relnamespace LEFT JOIN earlier e ON e.relname = c.relname ");
const QString kVisible = QStringLiteral("(pp.ord IS NOT NULL AND (e.ord IS NULL OR e.ord >= pp.ord))");

// A listed relation and what it is sorted by: system ones last, those the
// search path finds first, then schema and name in byte order (as the
// catalogs' "C" collation sorts them).
struct Listed {
    bool system = false;
    bool visible = false;
    // Kept as the raw bytes, since comparing them gives the byte order wanted: "Zoo" sorts before
    // "apple" because 'Z' is 0x5A and 'a' is 0x61.
    QByteArray schema;
    QByteArray name;
    // Index of the result row, so that the remaining columns can still be found after sorting.
    int row = 0;
    // Each test decides only when the two sides differ and otherwise passes on to the next, which
    // gives std::sort the strict ordering it requires.
    bool operator<(const Listed &o) const
    {
        if (system != o.system)
            return !system;
        if (visible != o.visible)
            return visible;
        if (schema != o.schema)
            return schema < o.schema;
        return name < o.name;
    }
};

} // namespace

// Returns three fragments that belong together: a WITH clause to put before the SELECT, joins to
// put after the FROM, and a boolean expression. The expression may refer to aliases the other two
// define, so a caller has to use all three.
PgEngine::Visibility PgEngine::visibility(bool wholeList) const
{
    // A list reads the path once for all its rows; one relation asks the
    // server's own function. Each stands in for the other where the server
    // lacks it; where it lacks both, every name is qualified.
    const bool path = m_catalog.hasFunction("current_schemas") && m_catalog.hasFunction("unnest");
    const bool function = m_catalog.hasFunction("pg_table_is_visible");
    if (path && (wholeList || !function))
        return {kPathWith, kPathJoins, kVisible};
    if (function)
        return {{}, {}, QStringLiteral("pg_catalog.pg_table_is_visible(c.oid)")};
    return {{}, {}, QStringLiteral("false")};
}

namespace {

// Expects schema, name and visibility in columns 0 to 2, which both the table listing and the view
// listing provide. The system flag is fixed to false because kQueryKinds leaves out the system
// schemas.
QStringList sortedNames(const Rows &rows, const std::vector<int> &which)
{
    std::vector<Listed> order;
    order.reserve(which.size());
    for (const int i : which)
        order.push_back({false, rows.boolean(i, 2), rows.bytes(i, 0), rows.bytes(i, 1), i});
    std::sort(order.begin(), order.end());
    QStringList names;
    names.reserve(qsizetype(order.size()));
    for (const Listed &l : order)
        names.append(displayName(QString::fromUtf8(l.schema), QString::fromUtf8(l.name), l.visible));
    return names;
}

// How long the views read with the tables stand for the next list of views:
// the two lists a load asks for, one right after the other.
constexpr qint64 kListedViewsMs = 1000;

} // namespace

// One result carries tables and views, told apart by column 7. The columns are schema, name,
// visible, system, wrapper, server, options and is-view; the loops below read them by number, so a
// change to the SELECT must be carried over to them and to sortedNames().
Result<std::vector<TableEntry>> PgEngine::readTables()
{
    // Dropped before anything can fail, so an error below does not leave older view names for
    // readQueries() to hand out.
    m_listedViews.reset();
    const Visibility v = visibility(true);
    // Foreign tables are attached where the server has the catalogs that tell their wrapper.
    const bool foreign = m_catalog.has("pg_foreign_table", "ftoptions") && m_catalog.has("pg_foreign_table", "ftserver")
                         && m_catalog.has("pg_foreign_server", "srvname") && m_catalog.has("pg_foreign_server", "srvfdw")
                         && m_catalog.has("pg_foreign_data_wrapper", "fdwname") && m_catalog.hasFunction("array_to_string");
    // The tables and the views in one reading of the catalog (a load asks
    // for both); should that fail, the tables on their own, so that what
    // fails is only the part it belongs to.
    const auto listing = [&](bool withViews) {
        // All nine fragments go in through one arg() call, so a percent sign inside a fragment is
        // not taken for a marker. %5 and %6 stand side by side without a space, so a non-empty
        // join fragment has to end with one. Without the foreign catalogs, three typed nulls keep
        // the later columns at their numbers.
        return v.with + QStringLiteral(
            "SELECT n.nspname, c.relname, %1, n.nspname IN %2, %3, %4 "
            "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace %5%6"
            "WHERE (%7%8) AND %9")
            .arg(v.visible, kSystemSchemas,
                 foreign ? QStringLiteral("w.fdwname, s.srvname, pg_catalog.array_to_string(ft.ftoptions, ';')")
                         : QStringLiteral("NULL::text, NULL::text, NULL::text"),
                 withViews ? QLatin1String(kQueryKinds) : QLatin1String("false"), v.joins,
                 foreign ? QStringLiteral("LEFT JOIN pg_catalog.pg_foreign_table ft ON ft.ftrelid = c.oid "
                                          "LEFT JOIN pg_catalog.pg_foreign_server s ON s.oid = ft.ftserver "
                                          "LEFT JOIN pg_catalog.pg_foreign_data_wrapper w ON w.oid = s.srvfdw ")
                         : QString(),
                 QLatin1String(kTableKinds),
                 withViews ? QStringLiteral(" OR %1").arg(QLatin1String(kQueryKinds)) : QString(), kNotTemporary);
    };
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot list the tables of '%1'").arg(fileName());
    bool withViews = true;
    auto rows = m_session->query(listing(true), {}, context);
    // A cancelled query is not tried again, since that would start the work the user has just
    // stopped. Any other failure gets a second attempt without the views.
    if (!rows && rows.error().number != ErrorNumber::Cancelled) {
        withViews = false;
        rows = m_session->query(listing(false), {}, context);
    }
    if (!rows)
        return rows.error();
    const int n = rows->count();
    std::vector<Listed> order;
    order.reserve(size_t(n));
    std::vector<int> views;
    for (int i = 0; i < n; ++i) {
        if (rows->boolean(i, 7))
            views.push_back(i);
        else
            order.push_back({rows->boolean(i, 3), rows->boolean(i, 2), rows->bytes(i, 0), rows->bytes(i, 1), i});
    }
    std::sort(order.begin(), order.end());
    std::vector<TableEntry> tables;
    tables.reserve(order.size());
    for (const Listed &l : order) {
        const int i = l.row;
        TableEntry e;
        e.name = displayName(QString::fromUtf8(l.schema), QString::fromUtf8(l.name), l.visible);
        quint32 attributes = l.system ? kSystemAttributes : 0;
        // The wrapper name is null for a relation that is not foreign, and for every row when the
        // foreign catalogs were not joined. A foreign table gets a string such as
        // "postgres_fdw;server=east;schema_name=public;table_name=orders", where the last part is
        // left off when the table has no options.
        if (!rows->isNull(i, 4)) {
            attributes |= kAttachedOdbc;
            e.connect = rows->text(i, 4) + QStringLiteral(";server=") + rows->text(i, 5);
            if (!rows->isNull(i, 6) && !rows->text(i, 6).isEmpty())
                e.connect += u';' + rows->text(i, 6);
        }
        e.attributes = attributes;
        tables.push_back(std::move(e));
    }
    // Kept only when the combined reading worked, even if it found no views: an empty list is a
    // valid answer. After the fallback nothing is kept, so readQueries() asks the server itself
    // and reports its own error.
    if (withViews) {
        m_listedViews.emplace();
        m_listedViews->names = sortedNames(*rows, views);
        m_listedViews->taken.start();
    }
    return tables;
}

// Takes the names readTables() left behind if they are under a second old, and otherwise queries
// for them.
Result<QStringList> PgEngine::readQueries()
{
    if (m_listedViews && m_listedViews->taken.elapsed() < kListedViewsMs) {
        // The names serve one call only. They are moved out and the holder is reset, so a second
        // call reads the catalog afresh and sees views made in between.
        QStringList names = std::move(m_listedViews->names);
        m_listedViews.reset();
        return names;
    }
    m_listedViews.reset();
    const Visibility v = visibility(true);
    const QString sql = v.with + QStringLiteral(
        "SELECT n.nspname, c.relname, %1 "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace %2"
        "WHERE %3 AND %4")
                            .arg(v.visible, v.joins, QLatin1String(kQueryKinds), kNotTemporary);
    auto rows = m_session->query(sql, {}, QCoreApplication::translate("orv::PostgreSQL", "Cannot list the views of '%1'").arg(fileName()));
    if (!rows)
        return rows.error();
    // The statement has no ORDER BY; sortedNames() puts the rows in order, and here every row is a
    // view, so all indexes are passed.
    std::vector<int> all(size_t(rows->count()));
    for (int i = 0; i < rows->count(); ++i)
        all[size_t(i)] = i;
    return sortedNames(*rows, all);
}

// Positive attnum values leave out system columns such as ctid. The attisdropped test is needed
// because PostgreSQL keeps the catalog row of a dropped column.
Result<QStringList> PgEngine::readFields(const QString &table)
{
    return namesOf(table, QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the fields of table '%1'"),
                   QStringLiteral("SELECT attname FROM pg_catalog.pg_attribute "
                                  "WHERE attrelid = $1::oid AND attnum > 0 AND NOT attisdropped ORDER BY attnum"));
}

// Sorting by oid and attnum puts the columns of one table next to each other, so a change of name
// marks the end of a group. Rows (a, x), (a, y), (b, z) store a with [x, y] when b appears, and b
// with [z] after the loop. A table without columns yields no row and is absent from the result.
Result<QHash<QString, QStringList>> PgEngine::readAllFields()
{
    // The table list's relations and their columns in one statement, named
    // as the list names them.
    const QString sql = kPathWith + QStringLiteral(
        "SELECT n.nspname, c.relname, %1, a.attname "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace %2"
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE %3 AND %4 ORDER BY c.oid, a.attnum")
                            .arg(kVisible, kPathJoins, QLatin1String(kTableKinds), kNotTemporary);
    auto rows = m_session->query(sql, {}, QCoreApplication::translate("orv::PostgreSQL", "Cannot read the fields of '%1'").arg(fileName()));
    if (!rows)
        return rows.error();
    QHash<QString, QStringList> out;
    QString table;
    QStringList fields;
    for (int i = 0; i < rows->count(); ++i) {
        const QString name = displayName(rows->text(i, 0), rows->text(i, 1), rows->boolean(i, 2));
        // The null table name marks the time before the first row, when there is no group to store
        // yet. The exchange hands over the finished list and leaves an empty one for the next
        // table.
        if (name != table && !table.isNull())
            out.insert(table, std::exchange(fields, {}));
        table = name;
        fields.append(rows->text(i, 3));
    }
    // The last group has no following name to close it, so it is stored here; an empty result
    // stores nothing.
    if (!table.isNull())
        out.insert(table, fields);
    return out;
}

// A negative reltuples means the relation was never analysed, and the minimum over the leaves
// detects even one of those. Leaves with 100 and 200 give 300, while 100 and -1 give null, as does
// a partitioned table without leaves.
Result<QHash<QString, KnownRecordCount>> PgEngine::knownRecordCounts()
{
    // What knownRecordCount says of each table of the list, in one statement:
    // the planner's estimate, a partitioned table's as the sum of its leaf
    // partitions once every one has been analysed.
    const QString sql = kPathWith + QStringLiteral(
        "SELECT n.nspname, c.relname, %1, CASE WHEN c.relkind = 'p' THEN "
        "(SELECT CASE WHEN pg_catalog.min(p.reltuples) >= 0 THEN pg_catalog.sum(p.reltuples)::bigint END "
        "FROM pg_catalog.pg_partition_tree(c.oid) t JOIN pg_catalog.pg_class p ON p.oid = t.relid WHERE t.isleaf) "
        "WHEN c.reltuples >= 0 THEN c.reltuples::bigint END "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace %2"
        "WHERE %3 AND %4")
                            .arg(kVisible, kPathJoins, QLatin1String(kTableKinds), kNotTemporary);
    auto rows = m_session->query(sql, {}, QCoreApplication::translate("orv::PostgreSQL", "Cannot read the statistics of '%1'").arg(fileName()));
    if (!rows)
        return rows.error();
    QHash<QString, KnownRecordCount> out;
    out.reserve(rows->count());
    // Tables without an estimate are left out, so a missing entry means the count is unknown, not
    // that it is zero.
    for (int i = 0; i < rows->count(); ++i)
        if (!rows->isNull(i, 3))
            out.insert(displayName(rows->text(i, 0), rows->text(i, 1), rows->boolean(i, 2)),
                       KnownRecordCount{rows->integer(i, 3), true});
    return out;
}

Result<QStringList> PgEngine::readIndexes(const QString &table)
{
    // In the order they were made.
    return namesOf(table, QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the indexes of table '%1'"),
                   QStringLiteral("SELECT ic.relname FROM pg_catalog.pg_index i "
                                  "JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
                                  "WHERE i.indrelid = $1::oid ORDER BY ic.oid"));
}

// Shared by the field and index lists. The statement must take the table's oid as $1 and return
// the names in its first column, in the order wanted; the reading sentence is untranslated with
// the table as %1. An unknown table ends in ItemNotFound before the statement runs.
Result<QStringList> PgEngine::namesOf(const QString &table, const char *reading, const QString &sql)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", reading).arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto rows = m_session->query(sql, {t->oid}, context);
    if (!rows)
        return rows.error();
    QStringList names;
    names.reserve(rows->count());
    for (int i = 0; i < rows->count(); ++i)
        names.append(rows->text(i, 0));
    return names;
}

// Fields and indexes are identified by their table as well as their name, as neither name is
// unique on its own within a database.
Result<std::vector<PropertyDef>> PgEngine::readProperties(const ObjectPath &owner)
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
        return makeError(ErrorNumber::NotSupported, QCoreApplication::translate("orv::PostgreSQL", "This kind of object has no properties."));
    }
}

// Tables and views go through resolve(), which reports absence as an empty value. Fields and
// indexes go through the find methods, which report it as an ItemNotFound error that is turned
// into false here. Keeping other errors apart matters: a lost connection must not be read as
// "there is no such table".
Result<bool> PgEngine::exists(const ObjectPath &object)
{
    const QString context = aboutObject(object, {QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot look for table '%1'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot look for view '%1'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot look for field '%1' of table '%2'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot look for index '%1' of table '%2'"),
                                                 nullptr});
    // A lookup that says the object is not there answers "no"; any other failure stays one.
    auto absent = [](const Error &e) { return e.number == ErrorNumber::ItemNotFound; };
    switch (object.kind) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: {
        auto r = resolve(object.name, object.kind == ObjectKind::TableDef ? kTableKinds : kQueryKinds, context);
        if (!r)
            return r.error();
        return r->has_value();
    }
    case ObjectKind::Field:
    case ObjectKind::Index: {
        auto t = findTable(object.table, context);
        // A missing table settles the question for its fields and indexes too, so this is a "no"
        // and not an error.
        if (!t)
            return absent(t.error()) ? Result<bool>(false) : Result<bool>(t.error());
        if (object.kind == ObjectKind::Field) {
            auto c = findColumn(*t, object.name, context);
            return c ? Result<bool>(true) : absent(c.error()) ? Result<bool>(false) : Result<bool>(c.error());
        }
        auto i = findIndex(*t, object.name, context);
        return i ? Result<bool>(true) : absent(i.error()) ? Result<bool>(false) : Result<bool>(i.error());
    }
    default:
        // Kinds that are not looked up, the database itself among them, count as existing.
        return true;
    }
}

Result<std::unique_ptr<RecordCursor>> PgEngine::openRecords(const RecordRequest &request)
{
    return openPgRecords(*this, request);
}

// ---- lookups ----

Result<std::optional<Relation>> PgEngine::resolve(const QString &name, const char *kinds, const QString &context)
{
    // A name that cannot be parsed cannot belong to a relation, so the answer is "none" without a
    // query and without an error.
    const auto parsed = parseDisplayName(name);
    if (!parsed)
        return std::optional<Relation>();
    const QString from = QStringLiteral("FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace ");
    const Visibility v = visibility(false);
    // These are the six columns relationAt() reads, in its order.
    const QString columns = QStringLiteral("c.oid, n.nspname, c.relname, c.relkind, n.nspname IN %1, %2")
                                .arg(kSystemSchemas, v.visible);
    // A bare name must also be visible through the search path, which picks one relation where
    // several schemas hold that name: with app before public, "t" means app.t, and public.t has to
    // be written in full. A qualified name needs no such test. The names travel as parameters, so
    // quotes in them cannot alter the statement.
    Result<Rows> rows = parsed->schema.isEmpty()
        ? m_session->query(v.with + QStringLiteral("SELECT %1 %2%3 WHERE c.relname = $1 AND %4 AND %5 AND %6")
                                        .arg(columns, from, v.joins, v.visible, kNotTemporary, QLatin1String(kinds)),
                           {parsed->name}, context)
        : m_session->query(v.with + QStringLiteral("SELECT %1 %2%3 WHERE n.nspname = $1 AND c.relname = $2 AND %4 AND %5")
                                        .arg(columns, from, v.joins, kNotTemporary, QLatin1String(kinds)),
                           {parsed->schema, parsed->name}, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0)
        return std::optional<Relation>();
    return std::optional<Relation>(relationAt(*rows, 0));
}

// Turns the empty answer of resolve() into an ItemNotFound error, which exists() relies on to tell
// absence from failure. Views outside the system schemas are not found here; findQuery() looks for
// those.
Result<Relation> PgEngine::findTable(const QString &name, const QString &context)
{
    auto r = resolve(name, kTableKinds, context);
    if (!r)
        return r.error();
    if (!*r)
        return notFound(QT_TRANSLATE_NOOP("orv::PostgreSQL", "%1: there is no table named '%2'."), context, name);
    return **r;
}

Result<Relation> PgEngine::findQuery(const QString &name, const QString &context)
{
    auto r = resolve(name, kQueryKinds, context);
    if (!r)
        return r.error();
    if (!*r)
        return notFound(QT_TRANSLATE_NOOP("orv::PostgreSQL", "%1: there is no view named '%2'."), context, name);
    return **r;
}

// Looks among the tables first, then among the views. Unlike findTable() and findQuery() it
// returns an empty value when neither holds the name, so the caller has to handle that case.
Result<std::optional<Relation>> PgEngine::findSource(const QString &name, const QString &context)
{
    auto t = resolve(name, kTableKinds, context);
    // Both a failure and a hit end the search; only a clean "none" goes on to the views.
    if (!t || *t)
        return t;
    return resolve(name, kQueryKinds, context);
}

// Returns the attribute number together with the zero-based position among the columns still
// there. The two differ once a column was dropped: with a (1), b (2, dropped) and c (3), the
// column c has number 3 but position 1, as only a is counted before it.
Result<PgEngine::Column> PgEngine::findColumn(const Relation &table, const QString &field, const QString &context)
{
    auto rows = m_session->query(QStringLiteral("SELECT a.attnum, (SELECT count(*) FROM pg_catalog.pg_attribute b "
                                                "WHERE b.attrelid = a.attrelid AND b.attnum > 0 AND b.attnum < a.attnum "
                                                "AND NOT b.attisdropped) "
                                                "FROM pg_catalog.pg_attribute a WHERE a.attrelid = $1::oid "
                                                "AND a.attname = $2 AND a.attnum > 0 AND NOT a.attisdropped"),
                                 {table.oid, field}, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0)
        return notFound(QT_TRANSLATE_NOOP("orv::PostgreSQL", "%1: there is no field named '%2'."), context, field);
    return Column{int(rows->integer(0, 0)), int(rows->integer(0, 1)), field};
}

// Also finds the constraint the index stands behind. The contype filter is needed because a
// foreign key records the index it refers to in conindid as well, and one that refers to its own
// table would pass the conrelid test.
Result<PgEngine::IndexEntry> PgEngine::findIndex(const Relation &table, const QString &index, const QString &context)
{
    auto rows = m_session->query(QStringLiteral("SELECT ic.oid, con.conname FROM pg_catalog.pg_index i "
                                                "JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
                                                "LEFT JOIN pg_catalog.pg_constraint con ON con.conindid = ic.oid "
                                                "AND con.conrelid = i.indrelid AND con.contype IN ('p', 'u', 'x') "
                                                "WHERE i.indrelid = $1::oid AND ic.relname = $2"),
                                 {table.oid, index}, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0)
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: there is no index of table '%2' named '%3'.")
                             .arg(context, table.display(), index));
    // An empty constraint name means a plain index. The difference matters when changing it, as
    // PostgreSQL refuses to drop an index on its own while a constraint needs it.
    return IndexEntry{rows->text(0, 0), index, rows->isNull(0, 1) ? QString() : rows->text(0, 1)};
}

} // namespace pg

} // namespace orv
