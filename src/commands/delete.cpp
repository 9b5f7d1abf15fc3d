// Delete: after a yes/no question, deletes the table, query, field or index
// under the popup from the database, then its node with everything below it.
//
// The node goes only when the database has deleted the object: a refusal
// (object in use, a relation needs it, no permission) is shown and the tree
// keeps showing what the database still holds.

#include "nodecommands.h"

#include "commandreport.h"
#include "defaultdialogs.h"
#include "nodeobjects.h"

#include <QCoreApplication>

namespace orv::NodeCommands {

namespace {

template<class Coll>
Status removeFrom(const Result<std::shared_ptr<Coll>> &collection, const QString &name)
{
    if (!collection)
        return collection.error();
    return (*collection)->remove(name);
}

Status removeMember(const Result<std::shared_ptr<TableDef>> &table, bool field, const QString &name)
{
    if (!table)
        return table.error();
    return field ? removeFrom((*table)->fields(), name) : removeFrom((*table)->indexes(), name);
}

} // namespace

// Report-and-continue.
void remove(CommandHost &host)
{
    Steps s = Steps::reportAndContinue(reportTo(host));
    const std::shared_ptr<Database> D = host.currentDatabase();
    const Node M = host.menuNode();
    if (!M)
        return;
    auto tag = M.tag();
    if (!tag) {
        s.fail(tag.error());
        return;
    }
    const QString kind = NodeObjects::tagText(*tag);
    QString question;
    if (kind == u"Table")
        question = QCoreApplication::translate("orv::NodeCommands", "Delete Table?");
    else if (kind == u"Query")
        question = QCoreApplication::translate("orv::NodeCommands", "Delete QueryDef?");
    else if (kind == u"Field")
        question = QCoreApplication::translate("orv::NodeCommands", "Delete Field?");
    else if (kind == u"Index")
        question = QCoreApplication::translate("orv::NodeCommands", "Delete Index?");
    else
        return; // folders, properties and untagged nodes are not deleted

    // A table node's text is the table's name: attached tables show their
    // source in a child node, never after an arrow. A name the database no
    // longer has (renamed since by the host or another program) is refused as
    // not found; it is never cut down to the name of some other table.
    QString name;
    if (auto text = s(M.text()))
        name = *text;

    if (askMessage(host.dialogs(), host.dialogParent(), question, MsgStyle::Question) != MsgAnswer::Yes)
        return;

    Status deleted;
    if (kind == u"Table")
        deleted = removeFrom(NodeObjects::tableDefs(D), name);
    else if (kind == u"Query")
        deleted = removeFrom(NodeObjects::queryDefs(D), name);
    else
        deleted = removeMember(NodeObjects::memberTable(D, M), kind == u"Field", name);
    if (!s(deleted))
        return;

    if (s(host.tree().remove(M)))
        host.nodeDeleted();
}

} // namespace orv::NodeCommands
