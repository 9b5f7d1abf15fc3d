// The tree's label-edit events. Before: only tables, queries, fields, indexes
// and untagged nodes (the attach-type node) may be edited, and only while
// AllowRename is on. After: the schema object is renamed in the database; when
// the database refuses, the user sees why and the label keeps the old name.

#include "nodecommands.h"

#include "nodeobjects.h"
#include "steps.h"

namespace orv::NodeCommands {

using NodeObjects::tagText;

bool labelEditable(CommandHost &host, const Node &node)
{
    if (!host.allowRename())
        return false;
    auto tag = node.tag();
    if (!tag)
        return false;
    const QString t = tagText(*tag);
    return t != u"Fields" && t != u"Indexes" && t != u"Properties" && t != u"Property";
}

// Continue-on-failure.
void onBeforeLabelEdit(CommandHost &host, bool *cancel)
{
    const Node selected = host.tree().selectedNode();
    if (labelEditable(host, selected)) {
        host.editNode() = selected;
        return;
    }
    *cancel = true;
}

// Continue-on-failure. EditNode still shows the old name: it names the object.
void onAfterLabelEdit(CommandHost &host, bool *cancel, const QString &newString)
{
    Steps s = Steps::continueOnFailure();
    const std::shared_ptr<Database> D = host.currentDatabase();
    const Node E = host.editNode();

    if (auto tag = s(E.tag())) {
        const QString t = tagText(*tag);
        std::optional<std::shared_ptr<SchemaObject>> object;
        if (t == u"Table") {
            if (auto name = s(E.text()))
                object = s(NodeObjects::table(D, *name));
        } else if (t == u"Query") {
            if (auto name = s(E.text()))
                object = s(NodeObjects::query(D, *name));
        } else if (t == u"Index") {
            object = s(NodeObjects::index(D, E));
        } else if (t == u"Field") {
            object = s(NodeObjects::field(D, E));
        }
        // Any other node (the attach-type node): only its label changes.
        if (object) {
            const QString before = (*object)->name();
            if (s((*object)->setName(newString))) {
                // The label the tree keeps, already now: what the control reads
                // again for the rename goes by it.
                s(E.setText(newString));
                host.renamed(E, before, newString);
            }
        }
    }

    if (s.failed()) {
        host.showError(s.pending());
        *cancel = true;
    }
    if (const Node current = host.currentNode())
        s(host.tree().setSelectedNode(current));
}

} // namespace orv::NodeCommands
