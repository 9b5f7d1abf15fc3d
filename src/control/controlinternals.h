#pragma once
// What the in-tree programs, tests and benchmarks reach inside a control that
// hosts do not: its tree view, and the tree view's nodes behind the public
// node handles.

#include "orvale.h"
#include "treenode.h"
#include "treeview.h"

namespace orv {

// The control's tree view (owned by the control).
TreeView *treeViewOf(const Orvale &control);
// The control's own CurrentNode and MenuNode.
Node &currentNodeOf(Orvale &control);
Node &menuNodeOf(Orvale &control);
// A public handle on the node (a null handle for none), and back.
TreeNode treeNodeOf(const Node &node);
Node nodeOf(const TreeNode &node);

} // namespace orv
