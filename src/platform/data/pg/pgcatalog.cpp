/*
 * Turns two fixed name lists into array parameters for one query and sorts the returned rows into
 * sets of table, column and function names. The has functions then answer from those sets without
 * going back to the server. A name absent from the lists is never asked about, so after a
 * successful probe it is reported as missing even if the server has it.
 */
#include "pgcatalog.h"

#include "pgsession.h"

#include <QCoreApplication>
#include <QStringList>

namespace orv::pg {

namespace {

// The closing nullptr ends the loop in arrayLiteral(), so new names go before it.
const char *const kTables[] = {
    "pg_class", "pg_namespace", "pg_attribute", "pg_attrdef", "pg_type", "pg_collation", "pg_index", "pg_am",
    "pg_inherits", "pg_tablespace", "pg_foreign_table", "pg_foreign_server", "pg_foreign_data_wrapper",
    "pg_database", "pg_locks", "pg_stat_activity", nullptr};

const char *const kFunctions[] = {
    "current_schemas", "unnest", "pg_table_is_visible", "pg_get_viewdef", "pg_get_expr", "pg_get_indexdef",
    "pg_get_partkeydef", "pg_get_userbyid", "pg_database_size", "pg_total_relation_size", "obj_description",
    "col_description", "shobj_description", "format_type", "array_to_string", "pg_options_to_table",
    "pg_encoding_to_char", "pg_is_in_recovery", "pg_has_role", "generate_series", "pg_partition_tree", nullptr};

// Joins the names into PostgreSQL's array text form: "pg_am", "pg_type" gives {pg_am,pg_type}.
// Nothing is quoted or escaped, so a name must hold no comma, brace, quote, backslash or blank.
QString arrayLiteral(const char *const *names)
{
    QStringList list;
    for (const char *const *n = names; *n; ++n)
        list << QString::fromLatin1(*n);
    return u'{' + list.join(u',') + u'}';
}

} // namespace

const char *const *CatalogFeatures::tables()
{
    return kTables;
}

const char *const *CatalogFeatures::functions()
{
    return kFunctions;
}

CatalogFeatures CatalogFeatures::probe(Session &session)
{
    // One round trip: the readable columns of the catalog tables, then the
    // functions that may be called. Compared as names, so the catalogs'
    // indexes find them (a database of many tables has a large pg_class).
    auto rows = session.query(
        QStringLiteral(
            "SELECT 'c', c.relname::text, a.attname::text FROM pg_catalog.pg_class c "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
            "WHERE n.nspname = 'pg_catalog' AND c.relname = ANY ($1::pg_catalog.name[]) AND a.attnum > 0 "
            "AND NOT a.attisdropped AND pg_catalog.has_column_privilege(c.oid, a.attnum, 'SELECT') "
            "UNION ALL "
            "SELECT 'f', p.proname::text, '' FROM pg_catalog.pg_proc p "
            "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
            "WHERE n.nspname = 'pg_catalog' AND p.proname = ANY ($2::pg_catalog.name[]) "
            "AND pg_catalog.has_function_privilege(p.oid, 'EXECUTE')"),
        {arrayLiteral(kTables), arrayLiteral(kFunctions)}, QCoreApplication::translate("orv::PostgreSQL", "Cannot read what the catalog holds"));
    CatalogFeatures f;
    // Returned with m_probed still false, which makes each lookup answer true.
    if (!rows)
        return f;
    f.m_probed = true;
    for (int i = 0; i < rows->count(); ++i) {
        const QByteArray name = rows->bytes(i, 1);
        // Overloads of a function give one row each; the set merges them, so one callable overload
        // is enough.
        if (rows->bytes(i, 0) == "f") {
            f.m_functions.insert(name);
        } else {
            // Rows come per column, so a table is entered only if at least one of its columns is
            // readable.
            f.m_tables.insert(name);
            f.m_columns.insert(name + '.' + rows->bytes(i, 2));
        }
    }
    return f;
}

bool CatalogFeatures::has(const char *table, const char *column) const
{
    // The key must be built just as probe() builds it, as in "pg_class.relispartition".
    return !m_probed || m_columns.contains(QByteArray(table) + '.' + column);
}

bool CatalogFeatures::hasTable(const char *table) const
{
    return !m_probed || m_tables.contains(QByteArray(table));
}

bool CatalogFeatures::hasFunction(const char *name) const
{
    return !m_probed || m_functions.contains(QByteArray(name));
}

} // namespace orv::pg
