#pragma once
// The commands on the node under the popup (Module1::MenuNode) and the tree
// events that lead to them. Each runs on the host's thread and asks the user
// only through host.dialogs().

#include "commandhost.h"

namespace orv::NodeCommands {

// Browse Records: the record set viewer on the table under MenuNode, modal.
void browse(CommandHost &host);
// Edit: the property value dialog for the property node under MenuNode.
void edit(CommandHost &host);
// Rename: starts the label edit on MenuNode.
void rename(CommandHost &host);
// Delete: after a confirmation, deletes the object under MenuNode and its node.
void remove(CommandHost &host);

// The tree's double-click: Edit on a property node.
void onDoubleClick(CommandHost &host);
// The tree's label-edit events: whether an edit may begin, and the rename it asks for.
void onBeforeLabelEdit(CommandHost &host, bool *cancel);
void onAfterLabelEdit(CommandHost &host, bool *cancel, const QString &newString);

} // namespace orv::NodeCommands
