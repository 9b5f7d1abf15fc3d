// SQLite's foreign keys as relationships. The file names none of them (a
// CONSTRAINT name is not kept where the pragmas can read it), so each is
// named by its table and fields, the way PostgreSQL names a key it is not
// given a name for: "Orders_CustomerID_fkey", with "_2", "_3" ... where two
// keys would share a name.
//
// Only a table whose stored statement mentions REFERENCES can hold one, so
// a large schema asks the pragma of few tables. What was read is kept with
// the schema as read (see SchemaCache) and goes with it.

#include "sqliteengine_p.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>

namespace orv::sqlite {

namespace {

// SQLite's words for a rule, as the relationship's.
QString ruleOf(const QString &pragmaRule)
{
    const QString r = pragmaRule.trimmed().toUpper();
    return r.isEmpty() || r == u"NONE" ? QStringLiteral("NO ACTION") : r;
}

QString foldedAscii(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded)
        if (c.unicode() < 128)
            c = c.toLower();
    return folded;
}

} // namespace

Result<std::vector<RelationEntry>> SqliteEngine::readRelations(const QString &table)
{
    const OneSchemaCheck once(*this);
    const QString context = table.isEmpty() ? QCoreApplication::translate("orv::Sqlite", "Cannot read the "
                                                                                         "relationships of '%1'").arg(m_fileName)
                                            : QCoreApplication::translate("orv::Sqlite", "Cannot read the "
                                                                                         "relationships of table '%1'").arg(table);
    auto cache = schema(context);
    if (!cache)
        return cache.error();
    SchemaCache &c = **cache;
    if (!table.isEmpty() && table != u"sqlite_schema" && !c.has(SchemaCache::Kind::Table, table))
        return notFound(context, QStringLiteral("table"), table);
    if (!c.relations) {
        auto all = readAllRelations(c, context);
        if (!all)
            return all.error();
        c.relations = std::move(*all);
    }
    if (table.isEmpty())
        return *c.relations;
    std::vector<RelationEntry> mine;
    for (const RelationEntry &r : *c.relations)
        if (r.foreignTable == table || r.table == table)
            mine.push_back(r);
    return mine;
}

Result<std::vector<RelationEntry>> SqliteEngine::readAllRelations(SchemaCache &cache, const QString &context)
{
    // Tables by their folded names, as SQLite finds the table a key names;
    // those whose statement names another table hold keys. (The schema
    // cache keeps no statements: they are read here, once.)
    QHash<QString, QString> byFolded;
    std::vector<QString> holders;
    {
        auto tables = Statement::prepare(
            db(), QStringLiteral("SELECT name, sql LIKE '%references%' FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"),
            context);
        if (!tables)
            return tables.error();
        const Status listed = tables->eachRow([&] {
            const QString name = tables->text(0);
            if (!byFolded.contains(foldedAscii(name)))
                byFolded.insert(foldedAscii(name), name);
            if (tables->integer(1) != 0)
                holders.push_back(name);
        });
        if (!listed)
            return listed.error();
    }
    (void)cache;
    bool enforced = true;
    if (auto on = queryValue(db(), QStringLiteral("PRAGMA foreign_keys"), context))
        enforced = on->toInt64().valueOr(1) != 0;

    std::vector<RelationEntry> out;
    QSet<QString> names;
    for (const QString &holder : holders) {
        auto st = Statement::prepare(db(), QStringLiteral("PRAGMA main.foreign_key_list(%1)").arg(quoteIdentifier(holder)),
                                     context);
        if (!st)
            return st.error();
        // id, seq, table, from, to, on_update, on_delete, match; the key made
        // last comes first (id 0), its fields in order of seq.
        std::map<qint64, RelationEntry, std::greater<qint64>> keys;
        std::map<qint64, QString> written; // the table each key names, as written
        const Status read = st->eachRow([&] {
            RelationEntry &r = keys[st->integer(0)];
            written[st->integer(0)] = st->text(2);
            r.foreignTable = holder;
            r.onUpdate = ruleOf(st->text(5));
            r.onDelete = ruleOf(st->text(6));
            r.enforced = enforced;
            r.columns.push_back(RelationColumn{st->isNull(4) ? QString() : st->text(4), st->text(3)});
        });
        if (!read)
            return read.error();
        for (auto &[id, r] : keys) {
            const QString parent = byFolded.value(foldedAscii(written[id]), written[id]);
            r.table = parent;
            // A key without its parent's fields refers to the parent's primary key.
            const bool toPrimaryKey =
                std::all_of(r.columns.begin(), r.columns.end(), [](const RelationColumn &k) { return k.name.isEmpty(); });
            if (toPrimaryKey && byFolded.contains(foldedAscii(written[id]))) {
                auto columns = readColumns(parent, context);
                if (!columns)
                    return columns.error();
                std::vector<const ColumnRow *> key;
                for (const ColumnRow &col : *columns)
                    if (col.primaryKey > 0)
                        key.push_back(&col);
                std::sort(key.begin(), key.end(),
                          [](const ColumnRow *a, const ColumnRow *b) { return a->primaryKey < b->primaryKey; });
                for (size_t i = 0; i < r.columns.size() && i < key.size(); ++i)
                    r.columns[i].name = key[i]->name;
            }
            QStringList parts{holder};
            for (const RelationColumn &k : r.columns)
                parts << k.foreignName;
            const QString base = parts.join(u'_') + QStringLiteral("_fkey");
            QString name = base;
            for (int n = 2; names.contains(name); ++n)
                name = base + u'_' + QString::number(n);
            names.insert(name);
            r.name = name;
            out.push_back(std::move(r));
        }
    }
    return out;
}

} // namespace orv::sqlite
