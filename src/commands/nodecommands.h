#pragma once
// The commands on the node under the popup (CommandHost::menuNode()) and the tree
// events that lead to them. Each runs on the host's thread, asks the user only
// through host.dialogs() (message boxes without a title) and shows a failure
// as the engine describes it; none of them throws.

#include "commandhost.h"

namespace orv::NodeCommands {

// Browse Records: the record set viewer on the table under MenuNode, modal;
// the viewer reports what it cannot open.
void browse(CommandHost &host);
// Edit: the property value dialog for the property node under MenuNode. A
// property the engine will not write gets a warning instead; after a
// confirmed change the node (and for Name, the renamed object's node) is
// relabelled.
void edit(CommandHost &host);
// Rename: starts the label edit on MenuNode (onBeforeLabelEdit decides).
void rename(CommandHost &host);
// Delete: after a yes/no question, deletes the object under MenuNode, then
// its node; a deletion the database refuses is shown and the node stays.
void remove(CommandHost &host);
// Convert Database: the open Access database into SQLite or PostgreSQL, in
// the Convert Database form (frmconvert.h), modal.
void convert(CommandHost &host);

// The tree's double-click: Edit on the property node last clicked in this tree.
void onDoubleClick(CommandHost &host);
// The tree's label-edit events: whether an edit may begin (AllowRename, and
// only tables, queries, fields, indexes and untagged nodes), and the rename it
// asks for; a refused rename is shown and *cancel keeps the old label.
void onBeforeLabelEdit(CommandHost &host, bool *cancel);
// Whether onBeforeLabelEdit would let the edit of node's label begin.
bool labelEditable(CommandHost &host, const Node &node);
void onAfterLabelEdit(CommandHost &host, bool *cancel, const QString &newString);

} // namespace orv::NodeCommands
