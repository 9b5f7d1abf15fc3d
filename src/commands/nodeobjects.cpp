/*
 * Turns tree nodes and names into schema objects by chained lookups: database to collection,
 * collection to item, and for a field or index first up the tree to its table. Each step yields a
 * Result, and the first error ends the chain and reaches the caller unchanged.
 */
#include "nodeobjects.h"

#include <QCoreApplication>

namespace orv::NodeObjects {

namespace {

Error noDatabase()
{
    return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::NodeCommands", "No database is open."));
}

// Shared body of field() and index(); the member pointer picks which collection of the table is
// searched.
template<class Member, class Coll>
Result<std::shared_ptr<Member>> memberOf(const std::shared_ptr<Database> &db, const Node &memberNode,
                                         Result<std::shared_ptr<Coll>> (TableDef::*collection)() const)
{
    // Read first, so a node without readable text fails with its own error even when no database
    // is open.
    auto name = memberNode.text();
    if (!name)
        return name.error();
    auto t = memberTable(db, memberNode);
    if (!t)
        return t.error();
    auto members = ((**t).*collection)();
    if (!members)
        return members.error();
    return (*members)->item(*name);
}

} // namespace

QString tagText(const Variant &tag)
{
    return tag.type() == Variant::String ? tag.toText() : QString();
}

Result<std::shared_ptr<TableDefs>> tableDefs(const std::shared_ptr<Database> &db)
{
    // table() and query() pass db on unchecked and rely on this test before the dereference.
    if (!db)
        return noDatabase();
    return db->tableDefs();
}

Result<std::shared_ptr<QueryDefs>> queryDefs(const std::shared_ptr<Database> &db)
{
    if (!db)
        return noDatabase();
    return db->queryDefs();
}

Result<std::shared_ptr<TableDef>> table(const std::shared_ptr<Database> &db, const QString &name)
{
    auto tables = tableDefs(db);
    if (!tables)
        return tables.error();
    return (*tables)->item(name);
}

Result<std::shared_ptr<QueryDef>> query(const std::shared_ptr<Database> &db, const QString &name)
{
    auto queries = queryDefs(db);
    if (!queries)
        return queries.error();
    return (*queries)->item(name);
}

Result<std::shared_ptr<TableDef>> memberTable(const std::shared_ptr<Database> &db, const Node &memberNode)
{
    // Climbs by level without checking tags: from "ID" under "Fields" under "Orders" it looks up
    // "Orders", so the node must sit exactly two levels below its table.
    auto folder = memberNode.parent();
    if (!folder)
        return folder.error();
    auto tableNode = folder->parent();
    if (!tableNode)
        return tableNode.error();
    auto tableName = tableNode->text();
    if (!tableName)
        return tableName.error();
    return table(db, *tableName);
}

// Goes by the current label, so a rename must find the object before relabelling the node, as
// onAfterLabelEdit does.
Result<std::shared_ptr<Field>> field(const std::shared_ptr<Database> &db, const Node &fieldNode)
{
    return memberOf<Field, Fields>(db, fieldNode, &TableDef::fields);
}

Result<std::shared_ptr<Index>> index(const std::shared_ptr<Database> &db, const Node &indexNode)
{
    return memberOf<Index, Indexes>(db, indexNode, &TableDef::indexes);
}

} // namespace orv::NodeObjects
