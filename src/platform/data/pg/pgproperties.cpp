// The properties of PostgreSQL objects, in the order the tree lists them, and
// the writes a few of them accept (Description everywhere, a view's SQL).
// Values that change or cost time to find (counts, sizes, comments, a view's
// SQL) are read when asked for; the others are taken when the list is made.

#include "pgcatalog.h"
#include "pgengine_p.h"
#include "pgnames.h"
#include "pgtypes.h"
#include "propertydefs.h"

#include <QCoreApplication>
#include <QStringList>

#include <libpq-fe.h>

#include <limits>

namespace orv::pg {

namespace {

using Writer = props::Writer<PgEngine>;
using props::computed;
using props::fieldValue;
using props::fixed;
using props::nameProperty;

// Keeps SQL NULL apart from an empty string: NULL becomes a Null variant, while '' stays a text of
// length zero.
Variant textOrNull(const Rows &rows, int row, int column)
{
    return rows.isNull(row, column) ? Variant::null() : Variant(rows.text(row, column));
}

// The narrower Long is used as long as the number fits in 32 bits: 2147483647 comes back as a
// Long, 2147483648 as a 64-bit value.
Variant count(qint64 n)
{
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return Variant::longInt(qint32(n));
    return Variant::longLong(n);
}

// The value of one statement's single number, or Null when there is none.
Result<Variant> numberOf(PgEngine &e, const QString &sql, const std::vector<Param> &params, const QString &context)
{
    // Meant for a statement with a single numeric result; the session hands it over as text, and
    // toLongLong() would turn text that is no whole number into 0 without an error.
    auto v = e.session().value(sql, params, context);
    if (!v)
        return v.error();
    // Two levels are told apart here: the result says whether the statement ran, the optional
    // inside it whether there was a value. Only the first is an error.
    if (!*v)
        return Variant::null();
    return count((*v)->toLongLong());
}

// The comment of an object (COMMENT ON), read anew each time.
PropertyDef description(const std::weak_ptr<PgEngine> &engine)
{
    // The engine is handed over as a weak pointer, so a list of properties need not keep it alive.
    // Both functions take the engine and the object's path as arguments and capture nothing, so
    // one definition serves every kind of object.
    return computed(
        engine, "Description", DaoType::Memo,
        [](PgEngine &e, const ObjectPath &owner) -> Result<Variant> {
            const QString context = aboutObject(
                owner, {QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the description of table '%1'"),
                        QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the description of view '%1'"),
                        QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the description of field '%1' of table '%2'"),
                        QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the description of index '%1' of table '%2'"),
                        QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot read the description of the database")});
            // Starts as a success without a value, so a kind of object the switch does not handle
            // ends as Null and not as an error.
            Result<std::optional<QString>> v = std::optional<QString>();
            switch (owner.kind) {
            case ObjectKind::Database:
                // A database is shared by the whole server, and its comment is kept in the shared
                // catalog pg_shdescription. Only shobj_description() looks there;
                // obj_description() would find nothing.
                v = e.session().value(QStringLiteral("SELECT pg_catalog.shobj_description(d.oid, 'pg_database') "
                                                     "FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()"),
                                      {}, context);
                break;
            case ObjectKind::TableDef:
            case ObjectKind::QueryDef: {
                // Tables and views both live in pg_class, so one statement serves them; only the
                // lookup differs, because a name is resolved against the list, of tables or of
                // queries, that shows it.
                auto r = owner.kind == ObjectKind::TableDef ? e.findTable(owner.name, context) : e.findQuery(owner.name, context);
                if (!r)
                    return r.error();
                v = e.session().value(QStringLiteral("SELECT pg_catalog.obj_description($1::oid, 'pg_class')"), {r->oid}, context);
                break;
            }
            case ObjectKind::Field: {
                auto t = e.findTable(owner.table, context);
                if (!t)
                    return t.error();
                auto c = e.findColumn(*t, owner.name, context);
                if (!c)
                    return c.error();
                // Column comments are filed under the table's oid and the column's attnum, so
                // number is passed and not position: the first column has number 1 but position 0,
                // and numbers keep gaps where columns were dropped.
                v = e.session().value(QStringLiteral("SELECT pg_catalog.col_description($1::oid, $2::int)"),
                                      {t->oid, QString::number(c->number)}, context);
                break;
            }
            case ObjectKind::Index: {
                auto t = e.findTable(owner.table, context);
                if (!t)
                    return t.error();
                auto i = e.findIndex(*t, owner.name, context);
                if (!i)
                    return i.error();
                // An index is a relation with a pg_class row of its own, so its own oid is used,
                // not the table's. A comment on the constraint it backs is filed under
                // pg_constraint and does not show here.
                v = e.session().value(QStringLiteral("SELECT pg_catalog.obj_description($1::oid, 'pg_class')"), {i->oid}, context);
                break;
            }
            default:
                break;
            }
            // A failed lookup has already returned from inside the switch; what is left here is a
            // failure of the statement that reads the comment.
            if (!v)
                return v.error();
            return *v ? Variant(**v) : Variant::null();
        },
        [](PgEngine &e, const ObjectPath &owner, const Variant &value) { return e.writeDescription(owner, value); });
}

// The partition flag counts only for kinds without a case of their own. A partition that is itself
// partitioned (kind 'p') is called "Partitioned Table" and a foreign one "Foreign Table"; that
// they are partitions is told by the PartitionOf property.
QString relationKind(char kind, bool partition)
{
    switch (kind) {
    case 'p': return QStringLiteral("Partitioned Table");
    case 'f': return QStringLiteral("Foreign Table");
    case 'v': return QStringLiteral("View");
    case 'm': return QStringLiteral("Materialized View");
    case 't': return QStringLiteral("TOAST Table");
    default: return partition ? QStringLiteral("Partition") : QStringLiteral("Table");
    }
}

// Takes pg_class.relpersistence. Any code but 'u' and 't' counts as permanent, which includes the
// 'p' that tableProperties puts in when the catalog has no such column.
QString persistence(const QString &code)
{
    if (code == u"u")
        return QStringLiteral("Unlogged");
    if (code == u"t")
        return QStringLiteral("Temporary");
    return QStringLiteral("Permanent");
}

} // namespace

// ---- database ----

Result<std::vector<PropertyDef>> PgEngine::databaseProperties()
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the properties of '%1'").arg(fileName());
    // The values are picked out below by their place in this SELECT, from 0 (database name) to 8
    // (time zone), and the properties are listed in another order. A column added in the middle
    // shifts the indexes after it. The search path and time zone are the settings of this session.
    auto rows = m_session->query(
        QStringLiteral("SELECT pg_catalog.current_database(), pg_catalog.current_setting('server_version'), "
                       "pg_catalog.pg_encoding_to_char(d.encoding), d.datcollate, d.datctype, "
                       "pg_catalog.pg_get_userbyid(d.datdba), current_user, "
                       "pg_catalog.current_setting('search_path'), pg_catalog.current_setting('TimeZone') "
                       "FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()"),
        {}, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0)
        return makeError(ErrorNumber::EngineError, QCoreApplication::translate("orv::PostgreSQL", "%1: the database is not in the catalog.").arg(context));
    const std::weak_ptr<PgEngine> self = weak_from_this();
    // The connection stays the session's, and the strings PQhost() and PQport() return belong to
    // it. They are copied into QStrings at once and must not be freed here.
    PGconn *conn = m_session->handle();
    std::vector<PropertyDef> props;
    props.push_back(nameProperty());
    props.push_back(fixed("Connect", DaoType::Text, QString()));
    // Uses the server state as last seen, without asking the server again; refreshState() is what
    // brings it up to date.
    props.push_back(fixed("Updatable", DaoType::Boolean, !readOnly()));
    props.push_back(fixed("Version", DaoType::Text, rows->text(0, 1)));
    props.push_back(fixed("Database", DaoType::Text, rows->text(0, 0)));
    // Taken from the live connection and not from the connection string: when the string lists
    // several hosts, this is the one libpq connected to.
    props.push_back(fixed("Host", DaoType::Text, QString::fromUtf8(PQhost(conn))));
    props.push_back(fixed("Port", DaoType::Text, QString::fromUtf8(PQport(conn))));
    // This is current_user, the role whose rights apply now. It can differ from the role that
    // logged in, for instance after SET ROLE.
    props.push_back(fixed("User", DaoType::Text, rows->text(0, 6)));
    props.push_back(fixed("Owner", DaoType::Text, rows->text(0, 5)));
    props.push_back(fixed("Encoding", DaoType::Text, rows->text(0, 2)));
    props.push_back(fixed("Collation", DaoType::Text, rows->text(0, 3)));
    props.push_back(fixed("CType", DaoType::Text, rows->text(0, 4)));
    props.push_back(fixed("SearchPath", DaoType::Text, rows->text(0, 7)));
    props.push_back(fixed("TimeZone", DaoType::Text, rows->text(0, 8)));
    props.push_back(fixed("SSL", DaoType::Boolean, PQsslInUse(conn) != 0));
    // pg_database_size() looks at every file of the database: read when the
    // property is read on its own, never for a listing (the tree's load).
    PropertyDef size = computed(self, "Size", DaoType::BigInt, [](PgEngine &e, const ObjectPath &) {
        return numberOf(e, QStringLiteral("SELECT pg_catalog.pg_database_size(pg_catalog.current_database())"), {},
                        QCoreApplication::translate("orv::PostgreSQL", "Cannot read the size of the database"));
    });
    size.listedValue = true;
    // A text although the property is a BigInt: it stands in a listing where a number would have
    // to be measured first.
    size.value = Variant(QStringLiteral("(not measured)"));
    props.push_back(std::move(size));
    props.push_back(description(self));
    return props;
}

// ---- tables ----

namespace {

// The rows of table c (pg_class) as the planner estimates them, as of the
// last VACUUM or ANALYZE; Null before the first (reltuples -1). A partitioned
// table holds no rows itself: its partitions' sum, once every one of them has
// been analysed.
constexpr const char *kEstimatedRows =
    "CASE WHEN c.relkind = 'p' THEN "
    "(SELECT CASE WHEN pg_catalog.min(p.reltuples) >= 0 THEN pg_catalog.sum(p.reltuples)::bigint END "
    "FROM pg_catalog.pg_partition_tree(c.oid) t JOIN pg_catalog.pg_class p ON p.oid = t.relid WHERE t.isleaf) "
    "WHEN c.reltuples >= 0 THEN c.reltuples::bigint END";

// No figure gives no count at all and not a count of 0, since a table that was never analysed is
// not known to be empty.
std::optional<KnownRecordCount> estimated(const std::optional<QString> &rows)
{
    if (!rows)
        return std::nullopt;
    return KnownRecordCount{rows->toLongLong(), true};
}

} // namespace

// Asks only the catalog for the planner's figure and reads no rows of the table, so it stays quick
// on large tables where countRecords would have to scan.
Result<std::optional<KnownRecordCount>> PgEngine::knownRecordCount(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the statistics of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    // Two kinds of placeholder meet here: %1 is filled in by Qt before sending, $1 by the server
    // from the parameters. The table must go by the alias c, because kEstimatedRows refers to it.
    auto v = m_session->value(QStringLiteral("SELECT %1 FROM pg_catalog.pg_class c WHERE c.oid = $1::oid")
                                  .arg(QLatin1String(kEstimatedRows)),
                              {t->oid}, context);
    if (!v)
        return v.error();
    return estimated(*v);
}

// The exact count, made by the server going through the table, so its time grows with the table's
// size.
Result<qint64> PgEngine::countRecords(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot count the records of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    // A relation's name cannot be a statement parameter, so it goes into the text. It is built
    // from the schema and name the lookup found, not from the caller's text, so the search path
    // has no say in which table is counted.
    auto v = m_session->value(QStringLiteral("SELECT count(*) FROM %1").arg(qualified(t->schema, t->name)), {}, context);
    if (!v)
        return v.error();
    return *v ? (*v)->toLongLong() : 0;
}

Result<std::vector<PropertyDef>> PgEngine::tableProperties(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the properties of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    // Each part the server's catalog lacks is left out (its properties
    // missing or Null), not the table's properties as a whole.
    const CatalogFeatures &k = m_catalog;
    // Each flag covers every catalog column and function its part of the statement mentions, on
    // both sides of a join. One name the server does not know would make the whole statement fail,
    // and all the properties with it.
    const bool tablespaces = k.has("pg_class", "reltablespace") && k.has("pg_tablespace", "spcname");
    const bool partitions = k.has("pg_class", "relispartition") && k.has("pg_inherits", "inhparent")
                            && k.has("pg_inherits", "inhrelid");
    // Builds on partitions, and options below builds on foreign in the same way: a part that needs
    // another part's joins must not be switched on without it.
    const bool bounds = partitions && k.has("pg_class", "relpartbound") && k.hasFunction("pg_get_expr");
    const bool foreign = k.has("pg_foreign_table", "ftoptions") && k.has("pg_foreign_server", "srvname")
                         && k.has("pg_foreign_data_wrapper", "fdwname") && k.hasFunction("array_to_string");
    const bool options = foreign && k.hasFunction("pg_options_to_table");
    // Asks about the parent (pc), not the table itself. Where the server cannot tell, false makes
    // displayName write the parent with its schema, which is right under any search path.
    const QString visible = k.hasFunction("pg_table_is_visible") ? QStringLiteral("pg_catalog.pg_table_is_visible(pc.oid)")
                                                                : QStringLiteral("false");
    // The results are read by index below, so both branches of an entry must give the same number
    // of columns. Owner, row estimate, persistence and tablespace are 0 to 3; the partition entry
    // gives four, 4 to 7; bound and partition key are 8 and 9; wrapper, server and options 10 to
    // 12; the remote schema and table 13 and 14; the summed estimate 15.
    QStringList columns = {
        k.hasFunction("pg_get_userbyid") ? QStringLiteral("pg_catalog.pg_get_userbyid(c.relowner)") : QStringLiteral("c.relowner::text"),
        k.has("pg_class", "reltuples") ? QStringLiteral("c.reltuples::bigint") : QStringLiteral("-1::bigint"),
        k.has("pg_class", "relpersistence") ? QStringLiteral("c.relpersistence") : QStringLiteral("'p'::\"char\""),
        tablespaces ? QStringLiteral("COALESCE(ts.spcname, '')") : QStringLiteral("''::name"),
        partitions ? QStringLiteral("c.relispartition, pn.nspname, pc.relname, ") + visible
                   : QStringLiteral("false, NULL::name, NULL::name, false"),
        bounds ? QStringLiteral("pg_catalog.pg_get_expr(c.relpartbound, c.oid)") : QStringLiteral("NULL::text"),
        k.hasFunction("pg_get_partkeydef") ? QStringLiteral("CASE WHEN c.relkind = 'p' THEN pg_catalog.pg_get_partkeydef(c.oid) END")
                                           : QStringLiteral("NULL::text"),
        foreign ? QStringLiteral("w.fdwname, s.srvname, pg_catalog.array_to_string(ft.ftoptions, ';')")
                : QStringLiteral("NULL::name, NULL::name, NULL::text"),
        options ? QStringLiteral("(SELECT option_value FROM pg_catalog.pg_options_to_table(ft.ftoptions) WHERE option_name = "
                                 "'schema_name'), (SELECT option_value FROM pg_catalog.pg_options_to_table(ft.ftoptions) "
                                 "WHERE option_name = 'table_name')")
                : QStringLiteral("NULL::text, NULL::text"),
        k.has("pg_class", "reltuples") && k.hasFunction("pg_partition_tree") ? QString::fromLatin1(kEstimatedRows)
                                                                              : QStringLiteral("NULL::bigint"),
    };
    // Joins are added under the same flags as the columns that use their aliases, so no alias is
    // named without its join. They are LEFT JOINs, or a table without a tablespace entry, parent
    // or foreign server would give no row and be taken for gone.
    QString joins;
    if (tablespaces)
        joins += QStringLiteral("LEFT JOIN pg_catalog.pg_tablespace ts ON ts.oid = c.reltablespace ");
    // The test on relispartition matters: a child made by plain inheritance has rows in
    // pg_inherits too, one for each parent, and would come back as several rows. A partition has a
    // single parent.
    if (partitions)
        joins += QStringLiteral("LEFT JOIN pg_catalog.pg_inherits inh ON inh.inhrelid = c.oid AND c.relispartition "
                                "LEFT JOIN pg_catalog.pg_class pc ON pc.oid = inh.inhparent "
                                "LEFT JOIN pg_catalog.pg_namespace pn ON pn.oid = pc.relnamespace ");
    if (foreign)
        joins += QStringLiteral("LEFT JOIN pg_catalog.pg_foreign_table ft ON ft.ftrelid = c.oid "
                                "LEFT JOIN pg_catalog.pg_foreign_server s ON s.oid = ft.ftserver "
                                "LEFT JOIN pg_catalog.pg_foreign_data_wrapper w ON w.oid = s.srvfdw ");
    // Each join text ends in a space, so WHERE can follow %2 directly, whether there are joins or
    // none.
    auto rows = m_session->query(
        QStringLiteral("SELECT %1 FROM pg_catalog.pg_class c %2WHERE c.oid = $1::oid").arg(columns.join(QStringLiteral(", ")), joins),
        {t->oid}, context);
    // The false says that a read was waiting, not a change. A failure that has nothing to do with
    // locks comes back as it was.
    if (!rows)
        return lockedError(rows.error(), t->oid, false);
    // The lookup and this statement are separate, so another session can drop the table in
    // between. No row then means that it is gone.
    if (rows->count() == 0)
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::PostgreSQL", "%1: it is gone.").arg(context));

    quint32 attributes = t->system ? kSystemAttributes : 0;
    QString connect, sourceTable;
    // The wrapper's name is there only for a foreign table, so it decides whether the table counts
    // as attached. For an ordinary table Connect and SourceTableName stay empty.
    if (!rows->isNull(0, 10)) {
        attributes |= kAttachedOdbc;
        connect = rows->text(0, 10) + QStringLiteral(";server=") + rows->text(0, 11);
        // The options come as name=value pairs already joined by semicolons. With wrapper
        // postgres_fdw, server remote and the options schema_name 'sales' and table_name 'orders',
        // Connect becomes "postgres_fdw;server=remote;schema_name=sales;table_name=orders" and
        // SourceTableName "sales.orders".
        if (!rows->isNull(0, 12) && !rows->text(0, 12).isEmpty())
            connect += u';' + rows->text(0, 12);
        // Only the option names schema_name and table_name are looked for. A wrapper that names
        // its source in another way leaves SourceTableName empty, though its options still show in
        // Connect.
        sourceTable = rows->isNull(0, 14) ? QString() : rows->text(0, 14);
        if (!sourceTable.isEmpty() && !rows->isNull(0, 13))
            sourceTable = rows->text(0, 13) + u'.' + sourceTable;
    }
    const bool partition = rows->boolean(0, 4);

    const std::weak_ptr<PgEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.push_back(nameProperty());
    // The property is a signed 32-bit Long, so the top bit makes the number negative: a system
    // table's 0x80000002 shows as -2147483646. Test the bits, not the sign or the size.
    props.push_back(fixed("Attributes", DaoType::Long, Variant::longInt(qint32(attributes))));
    props.push_back(fixed("Connect", DaoType::Text, connect));
    props.push_back(fixed("SourceTableName", DaoType::Text, sourceTable));
    props.push_back(fixed("Updatable", DaoType::Boolean, !readOnly() && !t->system));
    // Listed, what the statistics say; read on its own, counted.
    const std::optional<QString> estimate = rows->isNull(0, 15) ? std::nullopt : std::optional<QString>(rows->text(0, 15));
    // Only the read function of the inner computed property is used; the estimate beside it comes
    // from column 15, where a partitioned table has its partitions' sum.
    props.push_back(props::recordCount(
        estimated(estimate), computed(self, "RecordCount", DaoType::Long, [](PgEngine &e, const ObjectPath &owner) -> Result<Variant> {
            const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot count the records of table '%1'").arg(owner.name);
            // The name is resolved anew at each read and nothing from the listing is kept, so a
            // table dropped and made again under the same name is counted by its new oid.
            auto r = e.findTable(owner.name, context);
            if (!r)
                return r.error();
            auto n = numberOf(e, QStringLiteral("SELECT count(*) FROM %1").arg(qualified(r->schema, r->name)), {}, context);
            // Counting has to wait while another session holds the table exclusively. Passing the
            // oid lets the message name the sessions in the way.
            return n ? n : Result<Variant>(e.lockedError(n.error(), r->oid, false));
        }).read));
    props.push_back(fixed("Schema", DaoType::Text, t->schema));
    props.push_back(fixed("Owner", DaoType::Text, rows->text(0, 0)));
    props.push_back(fixed("Kind", DaoType::Text, relationKind(t->kind, partition)));
    props.push_back(description(self));
    // The figure of the table's own pg_class row, column 1, as the server keeps it: it can be -1
    // for a table never analysed, and it is not the sum over partitions that RecordCount lists.
    props.push_back(fixed("EstimatedRows", DaoType::BigInt, Variant::longLong(rows->integer(0, 1))));
    props.push_back(computed(self, "Size", DaoType::BigInt, [](PgEngine &e, const ObjectPath &owner) -> Result<Variant> {
        const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the size of table '%1'").arg(owner.name);
        auto r = e.findTable(owner.name, context);
        if (!r)
            return r.error();
        // Counts the table with its indexes and TOAST data. A partitioned table has no storage of
        // its own, so the space its partitions take is not in its number.
        auto n = numberOf(e, QStringLiteral("SELECT pg_catalog.pg_total_relation_size($1::oid)"), {r->oid}, context);
        return n ? n : Result<Variant>(e.lockedError(n.error(), r->oid, false));
    }));
    // Empty for a table in the database's default tablespace: pg_class then holds 0, which matches
    // no pg_tablespace row, and COALESCE turns the missing name into ''.
    props.push_back(fixed("Tablespace", DaoType::Text, rows->text(0, 3)));
    props.push_back(fixed("Persistence", DaoType::Text, persistence(rows->text(0, 2))));
    // Left out, and not shown as Null, for a table that is not partitioned or a server that cannot
    // print the key.
    if (t->kind == 'p' && m_catalog.hasFunction("pg_get_partkeydef"))
        props.push_back(fixed("PartitionKey", DaoType::Text, textOrNull(*rows, 0, 9)));
    // The parent is the direct one: a partition of a partition names the level above it, not the
    // top table. It is written as the lists show it, so the text can be used to look the parent
    // up.
    if (partition) {
        props.push_back(fixed("PartitionOf", DaoType::Text,
                              displayName(rows->text(0, 5), rows->text(0, 6), rows->boolean(0, 7))));
        // The bound as the server prints it, such as "FOR VALUES FROM (1) TO (100)" or "DEFAULT".
        props.push_back(fixed("PartitionBound", DaoType::Text, textOrNull(*rows, 0, 8)));
    }
    return props;
}

// ---- views ----

Result<std::vector<PropertyDef>> PgEngine::queryProperties(const QString &view)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the properties of view '%1'").arg(view);
    auto v = findQuery(view, context);
    if (!v)
        return v.error();
    // Only what cannot change the choice of properties by failing later is read here; the SQL and
    // the Description are fetched when asked for, each with a lookup of its own.
    auto rows = m_session->query(QStringLiteral("SELECT pg_catalog.pg_get_userbyid(c.relowner), c.relispopulated "
                                                "FROM pg_catalog.pg_class c WHERE c.oid = $1::oid"),
                                 {v->oid}, context);
    if (!rows)
        return rows.error();
    if (rows->count() == 0)
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::PostgreSQL", "%1: it is gone.").arg(context));
    const bool materialized = v->kind == 'm';
    const std::weak_ptr<PgEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.push_back(nameProperty());
    Writer writeSql;
    if (!materialized) // a materialized view is made again, not replaced
        writeSql = [](PgEngine &e, const ObjectPath &owner, const Variant &value) { return e.writeViewSql(owner.name, value); };
    props.push_back(computed(
        self, "SQL", DaoType::Memo,
        [](PgEngine &e, const ObjectPath &owner) -> Result<Variant> {
            const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the SQL of view '%1'").arg(owner.name);
            auto r = e.findQuery(owner.name, context);
            if (!r)
                return r.error();
            // The server writes this text from the parsed query it stores, so layout, brackets and
            // qualified names can differ from what was typed. The true asks for the indented,
            // easier form.
            auto sql = e.session().value(QStringLiteral("SELECT pg_catalog.pg_get_viewdef($1::oid, true)"), {r->oid}, context);
            if (!sql)
                return e.lockedError(sql.error(), r->oid, false);
            return *sql ? Variant(**sql) : Variant::null();
        },
        writeSql));
    props.push_back(fixed("Type", DaoType::Integer, Variant::longInt(0)));
    props.push_back(fixed("Updatable", DaoType::Boolean, !readOnly() && !materialized));
    props.push_back(fixed("ReturnsRecords", DaoType::Boolean, true));
    props.push_back(fixed("Schema", DaoType::Text, v->schema));
    props.push_back(fixed("Owner", DaoType::Text, rows->text(0, 0)));
    props.push_back(fixed("Kind", DaoType::Text, relationKind(v->kind, false)));
    // False for a view made or refreshed WITH NO DATA, which the server refuses to read until it
    // is refreshed. A plain view stores no rows, so it does not get the property.
    if (materialized)
        props.push_back(fixed("Populated", DaoType::Boolean, rows->boolean(0, 1)));
    props.push_back(description(self));
    return props;
}

// ---- fields ----

Result<std::vector<PropertyDef>> PgEngine::fieldProperties(const QString &table, const QString &field)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the properties of field '%1' of table '%2'").arg(field, table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto c = findColumn(*t, field, context);
    if (!c)
        return c.error();
    // As with tables, each optional part is switched on only when the catalog has all it needs.
    // The same flag picks both the column and its join, %2 with %6 and %5 with %7.
    const bool defaults = m_catalog.has("pg_attrdef", "adbin") && m_catalog.hasFunction("pg_get_expr");
    const bool collations = m_catalog.has("pg_attribute", "attcollation") && m_catalog.has("pg_collation", "collname");
    // Columns 1 and 2 look through a domain to the type beneath. For a column of a domain over
    // varchar(20), the column's own typmod is -1, while the domain's typtypmod is 24, the length
    // plus 4. Column 0 still gives the domain's name, which becomes DeclaredType. The last column
    // is true for every column of a composite primary key.
    auto rows = m_session->query(
        QStringLiteral(
            "SELECT %1, "
            "CASE WHEN ty.typtype = 'd' THEN ty.typbasetype ELSE a.atttypid END, "
            "CASE WHEN ty.typtype = 'd' THEN ty.typtypmod ELSE a.atttypmod END, "
            "a.attnotnull, %2, %3, %4, "
            "%5, "
            "EXISTS (SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary "
            "AND a.attnum = ANY (i.indkey)) "
            "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type ty ON ty.oid = a.atttypid "
            "%6%7"
            "WHERE a.attrelid = $1::oid AND a.attnum = $2::int")
            .arg(m_catalog.hasFunction("format_type") ? QStringLiteral("pg_catalog.format_type(a.atttypid, a.atttypmod)")
                                                      : QStringLiteral("ty.typname::text"),
                 defaults ? QStringLiteral("pg_catalog.pg_get_expr(d.adbin, d.adrelid)") : QStringLiteral("NULL::text"),
                 columnOr(m_catalog, "pg_attribute", "attidentity", QStringLiteral("a.attidentity"), "''::\"char\""),
                 columnOr(m_catalog, "pg_attribute", "attgenerated", QStringLiteral("a.attgenerated"), "''::\"char\""),
                 collations ? QStringLiteral("co.collname") : QStringLiteral("NULL::name"),
                 defaults ? QStringLiteral("LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum ")
                          : QString(),
                 collations ? QStringLiteral("LEFT JOIN pg_catalog.pg_collation co ON co.oid = a.attcollation ") : QString()),
        {t->oid, QString::number(c->number)}, context);
    if (!rows)
        return lockedError(rows.error(), t->oid, false);
    if (rows->count() == 0)
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::PostgreSQL", "%1: it is gone.").arg(context));
    const Oid baseType = Oid(rows->text(0, 1).toUInt());
    const int typmod = int(rows->integer(0, 2));
    const int type = daoTypeOf(baseType);
    const QString identity = rows->text(0, 5);
    const QString generated = rows->text(0, 6);
    const Variant expression = textOrNull(*rows, 0, 4);
    const bool isGenerated = !generated.isEmpty();
    // Identity columns count, and so do serial ones, which are plain columns whose default reads
    // like nextval('orders_id_seq'::regclass). A generated column's expression comes from the same
    // pg_attrdef column as a default, so it is ruled out first.
    const bool autoIncrement = !identity.isEmpty()
                               || (!isGenerated && expression.toText().startsWith(QLatin1String("nextval(")));

    const std::weak_ptr<PgEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.push_back(fieldValue(type));
    props.push_back(nameProperty());
    props.push_back(fixed("Type", DaoType::Integer, Variant::longInt(type)));
    props.push_back(fixed("DeclaredType", DaoType::Text, rows->text(0, 0)));
    props.push_back(fixed("Size", DaoType::Long, Variant::longInt(daoSizeOf(baseType, typmod))));
    props.push_back(fixed("Required", DaoType::Boolean, rows->boolean(0, 3)));
    // The expression of a generated column is not a default, though the catalog keeps both in one
    // place. It is shown as Expression instead, and DefaultValue is Null.
    props.push_back(fixed("DefaultValue", DaoType::Text, isGenerated ? Variant::null() : expression));
    props.push_back(fixed("OrdinalPosition", DaoType::Integer, Variant::longInt(c->position)));
    // Null for types that have no collation, such as integers: attcollation is 0 there and the
    // LEFT JOIN finds no row.
    props.push_back(fixed("Collation", DaoType::Text, textOrNull(*rows, 0, 7)));
    props.push_back(fixed("PrimaryKey", DaoType::Boolean, rows->boolean(0, 8)));
    props.push_back(fixed("AutoIncrement", DaoType::Boolean, autoIncrement));
    // The catalog marks GENERATED ALWAYS with 'a' and BY DEFAULT with 'd'. The text is empty for
    // other columns and where the catalog has no attidentity, and then the property is left out.
    if (!identity.isEmpty())
        props.push_back(fixed("Identity", DaoType::Text, identity == u"a" ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT")));
    if (isGenerated) {
        props.push_back(fixed("Generated", DaoType::Text, QStringLiteral("STORED")));
        props.push_back(fixed("Expression", DaoType::Memo, expression));
    }
    props.push_back(description(self));
    return props;
}

// ---- indexes ----

Result<std::vector<PropertyDef>> PgEngine::indexProperties(const QString &table, const QString &index)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot read the properties of index '%1' of table '%2'").arg(index, table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto ix = findIndex(*t, index, context);
    if (!ix)
        return ix.error();
    const bool methods = m_catalog.has("pg_class", "relam") && m_catalog.has("pg_am", "amname");
    // Read by index below: unique, primary, method, predicate, definition and clustered are 0 to
    // 5. The missing space before WHERE is supplied by the join text in %5.
    auto rows = m_session->query(
        QStringLiteral("SELECT i.indisunique, i.indisprimary, %1, %2, %3, %4 "
                       "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
                       "%5WHERE i.indexrelid = $1::oid")
            .arg(methods ? QStringLiteral("am.amname") : QStringLiteral("NULL::name"),
                 m_catalog.hasFunction("pg_get_expr") ? QStringLiteral("pg_catalog.pg_get_expr(i.indpred, i.indrelid, true)")
                                                      : QStringLiteral("NULL::text"),
                 m_catalog.hasFunction("pg_get_indexdef") ? QStringLiteral("pg_catalog.pg_get_indexdef(i.indexrelid)")
                                                          : QStringLiteral("NULL::text"),
                 columnOr(m_catalog, "pg_index", "indisclustered", QStringLiteral("i.indisclustered"), "false"),
                 methods ? QStringLiteral("LEFT JOIN pg_catalog.pg_am am ON am.oid = ic.relam ") : QString()),
        {ix->oid}, context);
    // The table's oid is passed, not the index's, so the sessions named are those holding locks on
    // the table.
    if (!rows)
        return lockedError(rows.error(), t->oid, false);
    if (rows->count() == 0)
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::PostgreSQL", "%1: it is gone.").arg(context));
    // Key columns (and expressions) in order, each with its direction; the
    // columns an index only carries along (INCLUDE) apart.
    auto columns = m_session->query(
        QStringLiteral("SELECT pg_catalog.pg_get_indexdef(i.indexrelid, k, true), %1, "
                       "%2 FROM pg_catalog.pg_index i, pg_catalog.generate_series(1, i.indnatts) k "
                       "WHERE i.indexrelid = $1::oid ORDER BY k")
            .arg(columnOr(m_catalog, "pg_index", "indoption", QStringLiteral("COALESCE(i.indoption[k - 1], 0)"), "0"),
                 columnOr(m_catalog, "pg_index", "indnkeyatts", QStringLiteral("k <= i.indnkeyatts"), "true")),
        {ix->oid}, context);
    if (!columns)
        return lockedError(columns.error(), t->oid, false);
    // For an index on (a DESC, b) INCLUDE (c), indnatts is 3, indnkeyatts 2 and indoption "1 0".
    // Then k = 1 gives "-a", k = 2 gives "+b", and k = 3 lies beyond the keys, so Fields is
    // "-a;+b" and Include is "c".
    QStringList keys, included;
    for (int i = 0; i < columns->count(); ++i) {
        const QString term = columns->text(i, 0);
        // Bit 1 of indoption means descending. The vector counts from 0 while k starts at 1, hence
        // k - 1 in the statement; it has no entry for included columns, and COALESCE makes that 0.
        if (columns->boolean(i, 2))
            keys.append(((columns->integer(i, 1) & 1) ? u'-' : u'+') + term);
        else
            included.append(term);
    }
    // An index over the whole table has no predicate, so NULL in column 3 is what tells the two
    // apart; Where then shows Null as well.
    const bool partial = !rows->isNull(0, 3);
    const std::weak_ptr<PgEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.push_back(nameProperty());
    props.push_back(fixed("Unique", DaoType::Boolean, rows->boolean(0, 0)));
    props.push_back(fixed("Primary", DaoType::Boolean, rows->boolean(0, 1)));
    props.push_back(fixed("Fields", DaoType::Text, keys.join(u';')));
    // PostgreSQL has no such index option. An index that leaves nulls out is a partial one with an
    // IS NOT NULL predicate, and shows in Partial and Where.
    props.push_back(fixed("IgnoreNulls", DaoType::Boolean, false));
    props.push_back(fixed("Partial", DaoType::Boolean, partial));
    props.push_back(fixed("Where", DaoType::Memo, textOrNull(*rows, 0, 3)));
    props.push_back(fixed("SQL", DaoType::Memo, rows->text(0, 4)));
    props.push_back(fixed("Method", DaoType::Text, rows->text(0, 2)));
    if (!included.isEmpty())
        props.push_back(fixed("Include", DaoType::Text, included.join(u';')));
    props.push_back(fixed("Clustered", DaoType::Boolean, rows->boolean(0, 5)));
    // An index made by a PRIMARY KEY or UNIQUE constraint names it here; one made by CREATE INDEX
    // alone gives Null.
    props.push_back(fixed("Constraint", DaoType::Text, ix->constraint.isEmpty() ? Variant::null() : Variant(ix->constraint)));
    props.push_back(description(self));
    return props;
}

} // namespace orv::pg
