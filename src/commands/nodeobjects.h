#pragma once
// Walking from a node to the schema object it shows, as the node commands
// need it: objects are looked up again by name each time, starting from the
// open database, so a renamed node finds its object by its new label.
//
// Every lookup fails as a value: with 424 when no database is open or a node
// is none, with 35605 when a node is gone, and with the collection's error
// (3265) when no object has that name.

#include "dao.h"
#include "treeview.h"

namespace orv::NodeObjects {

// The node's tag as text: empty for an untagged node (or a tag that is no string).
QString tagText(const Variant &tag);

Result<std::shared_ptr<TableDefs>> tableDefs(const std::shared_ptr<Database> &db);
Result<std::shared_ptr<QueryDefs>> queryDefs(const std::shared_ptr<Database> &db);
Result<std::shared_ptr<TableDef>> table(const std::shared_ptr<Database> &db, const QString &name);
Result<std::shared_ptr<QueryDef>> query(const std::shared_ptr<Database> &db, const QString &name);

// The table of a field or index node: the one named by the text of the node's
// parent's parent (the fields or indexes folder sits between them).
Result<std::shared_ptr<TableDef>> memberTable(const std::shared_ptr<Database> &db, const Node &memberNode);
// The field or index a node shows, by the node's text, in the table above.
Result<std::shared_ptr<Field>> field(const std::shared_ptr<Database> &db, const Node &fieldNode);
Result<std::shared_ptr<Index>> index(const std::shared_ptr<Database> &db, const Node &indexNode);

} // namespace orv::NodeObjects
