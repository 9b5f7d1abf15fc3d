/*
 * Turns data-access objects into plain values that tests can compare: pointers, name lists and
 * lines of text. The lookups and name lists ask the database for its collection at each call and
 * turn a failure into null or an empty list, so a test cannot tell a missing item from a
 * collection that failed to load. Record sets are opened as snapshots, narrowed step by step, then
 * read as text.
 */
#include "daotesting.h"

#include <gtest/gtest.h>

namespace orv::test {

std::shared_ptr<TableDef> tableOf(Database &db, const QString &name)
{
    auto tables = db.tableDefs();
    if (!tables)
        return nullptr;
    auto t = (*tables)->item(name);
    return t ? *t : nullptr;
}

std::shared_ptr<QueryDef> queryOf(Database &db, const QString &name)
{
    auto queries = db.queryDefs();
    if (!queries)
        return nullptr;
    auto q = (*queries)->item(name);
    return q ? *q : nullptr;
}

QStringList tableNames(Database &db)
{
    QStringList names;
    if (auto tables = db.tableDefs())
        for (const auto &t : (*tables)->items())
            names.append(t->name());
    return names;
}

QStringList queryNames(Database &db)
{
    QStringList names;
    if (auto queries = db.queryDefs())
        for (const auto &q : (*queries)->items())
            names.append(q->name());
    return names;
}

QStringList relationLines(const Relations &relations)
{
    QStringList out;
    for (const auto &r : relations.items()) {
        QStringList names, foreignNames;
        for (const RelationColumn &c : r->fields()) {
            names << c.name;
            foreignNames << c.foreignName;
        }
        // All nine values go into a single arg call, which fills the places in one pass, so a
        // percent sign inside a name is left as it stands. Attributes of 4352 print as [0x1100].
        out << QStringLiteral("%1: %2(%3) -> %4(%5) ON UPDATE %6 ON DELETE %7%8 [0x%9]")
                   .arg(r->name(), r->foreignTable(), foreignNames.join(QStringLiteral(", ")), r->table(),
                        names.join(QStringLiteral(", ")), r->onUpdate(), r->onDelete(),
                        r->enforced() ? QString() : QStringLiteral(" not enforced"),
                        QString::number(r->attributes(), 16));
    }
    return out;
}

QStringList rowsText(Recordset &rs, int limit)
{
    QStringList out;
    auto rows = rs.fetch(0, limit);
    // The expectation does not end the function, so a failed read still returns, with an empty
    // list.
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().description.toStdString());
    if (!rows)
        return out;
    for (const auto &row : *rows) {
        QStringList cells;
        for (const Variant &v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        out << cells.join(u'|');
    }
    return out;
}

Result<std::shared_ptr<Recordset>> openFiltered(Database &db, const QString &source, const QStringList &filters,
                                                 const QString &sort)
{
    auto rs = db.openRecordset(source, Recordset::Snapshot);
    if (!rs)
        return rs;
    for (const QString &f : filters) {
        (*rs)->setFilter(f);
        auto next = (*rs)->openRecordset(Recordset::Snapshot);
        if (!next)
            return next;
        // The next filter is set on this narrowed set, so filters add up.
        rs = next;
    }
    if (!sort.isEmpty()) {
        (*rs)->setSort(sort);
        return (*rs)->openRecordset(Recordset::Snapshot);
    }
    return rs;
}

} // namespace orv::test
