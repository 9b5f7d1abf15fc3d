// PostgreSQL's foreign key constraints as relationships (pg_constraint).
//
// A constraint is named as the server names it; two tables may each have a
// constraint of the same name, and those are named "table.constraint" so
// that every relationship of the database has a name of its own. A foreign
// key of a partitioned table is listed once, as declared: the copies the
// server keeps on its partitions are not. Other sessions' temporary tables
// are left out, as the table list leaves them out.

#include "pgengine_p.h"
#include "pgnames.h"

#include <QCoreApplication>

#include <QJsonArray>
#include <QJsonDocument>

namespace orv::pg {

namespace {

QString ruleOf(const QString &code)
{
    switch (code.isEmpty() ? 'a' : code.at(0).toLatin1()) {
    case 'r': return QStringLiteral("RESTRICT");
    case 'c': return QStringLiteral("CASCADE");
    case 'n': return QStringLiteral("SET NULL");
    case 'd': return QStringLiteral("SET DEFAULT");
    default: return QStringLiteral("NO ACTION");
    }
}

QStringList namesOfJson(const QString &json)
{
    QStringList names;
    for (const QJsonValue &v : QJsonDocument::fromJson(json.toUtf8()).array())
        names << v.toString();
    return names;
}

// The columns of a constraint's key (conkey or confkey) on its table, in the
// key's order, as a JSON array of names.
QString keyColumns(const char *key, const char *table)
{
    return QStringLiteral("(SELECT pg_catalog.json_agg(a.attname ORDER BY u.n) "
                          "FROM pg_catalog.unnest(k.%1) WITH ORDINALITY AS u(att, n) "
                          "JOIN pg_catalog.pg_attribute a ON a.attrelid = k.%2 AND a.attnum = u.att)")
        .arg(QLatin1String(key), QLatin1String(table));
}

} // namespace

Result<std::vector<RelationEntry>> PgEngine::readRelations(const QString &table)
{
    const QString context = table.isEmpty() ? QCoreApplication::translate("orv::PostgreSQL", "Cannot read the relationships of '%1'").arg(fileName())
                                            : QCoreApplication::translate("orv::PostgreSQL", "Cannot read the relationships of table '%1'").arg(table);
    std::vector<Param> params;
    QString only;
    if (!table.isEmpty()) {
        auto t = findTable(table, context);
        if (!t)
            return t.error();
        params.push_back(t->oid);
        only = QStringLiteral("AND (k.conrelid = $1::oid OR k.confrelid = $1::oid) ");
    }
    // conenforced exists from PostgreSQL 18 on: read through the row's JSON,
    // a server without it says nothing, and its keys are all enforced.
    const QString notTemporary = QStringLiteral("!~ '^pg_(toast_)?temp_'");
    const QString sql =
        QStringLiteral("SELECT k.conname, cn.nspname, cc.relname, pg_catalog.pg_table_is_visible(cc.oid), "
                       "fn.nspname, fc.relname, pg_catalog.pg_table_is_visible(fc.oid), "
                       "k.confupdtype, k.confdeltype, "
                       "coalesce((pg_catalog.to_jsonb(k) ->> 'conenforced')::boolean, true), %1, %2, "
                       "(SELECT count(*) FROM pg_catalog.pg_constraint k2 "
                       "JOIN pg_catalog.pg_class c2 ON c2.oid = k2.conrelid "
                       "JOIN pg_catalog.pg_namespace n2 ON n2.oid = c2.relnamespace "
                       "WHERE k2.contype = 'f' AND k2.conparentid = 0 AND k2.conname = k.conname "
                       "AND n2.nspname %3) > 1 "
                       "FROM pg_catalog.pg_constraint k "
                       "JOIN pg_catalog.pg_class cc ON cc.oid = k.conrelid "
                       "JOIN pg_catalog.pg_namespace cn ON cn.oid = cc.relnamespace "
                       "JOIN pg_catalog.pg_class fc ON fc.oid = k.confrelid "
                       "JOIN pg_catalog.pg_namespace fn ON fn.oid = fc.relnamespace "
                       "WHERE k.contype = 'f' AND k.conparentid = 0 AND cn.nspname %3 AND fn.nspname %3 %4"
                       "ORDER BY cn.nspname, cc.relname, k.conname")
            .arg(keyColumns("conkey", "conrelid"), keyColumns("confkey", "confrelid"), notTemporary, only);
    auto rows = m_session->query(sql, params, context);
    if (!rows)
        return rows.error();
    std::vector<RelationEntry> out;
    out.reserve(size_t(rows->count()));
    for (int i = 0; i < rows->count(); ++i) {
        RelationEntry r;
        r.foreignTable = displayName(rows->text(i, 1), rows->text(i, 2), rows->boolean(i, 3));
        r.table = displayName(rows->text(i, 4), rows->text(i, 5), rows->boolean(i, 6));
        const QString constraint = rows->text(i, 0);
        r.name = rows->boolean(i, 12) ? r.foreignTable + u'.' + constraint : constraint;
        r.onUpdate = ruleOf(rows->text(i, 7));
        r.onDelete = ruleOf(rows->text(i, 8));
        r.enforced = rows->boolean(i, 9);
        const QStringList holding = namesOfJson(rows->text(i, 10));
        const QStringList referred = namesOfJson(rows->text(i, 11));
        for (qsizetype c = 0; c < holding.size(); ++c)
            r.columns.push_back(RelationColumn{referred.value(c), holding[c]});
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace orv::pg
