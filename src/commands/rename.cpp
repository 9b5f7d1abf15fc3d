// Rename: the popup's way into the label edit of the node under the popup.
// Whether the edit may begin and what it renames are the label-edit events'
// business (labeledit.cpp), which the tree's own gesture reaches as well.

#include "nodecommands.h"

#include "commandreport.h"
#include "nodeobjects.h"

namespace orv::NodeCommands {

// Report-and-continue.
void rename(CommandHost &host)
{
    Steps s = Steps::reportAndContinue(reportTo(host));
    const Node M = host.menuNode();
    if (!M)
        return;
    // A node that is gone (the tree was reloaded) cannot be selected: the edit
    // would begin on whatever node is selected instead, and rename that.
    if (!s(host.tree().setSelectedNode(M)))
        return;
    s(host.tree().startLabelEdit());
}

} // namespace orv::NodeCommands
