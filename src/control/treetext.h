#pragma once
// Printing the control's tree, one line per node as treelines.h writes them.

#include <QTextStream>

namespace orv {

class Orvale;
class Node;
class TreeView;

// Prints the tree as it is, opening no node; what the filter hides is left out.
void printTree(const Orvale &control, QTextStream &out);
// What becomes of the nodes once printed: kept in the tree, or, for a control
// that has nothing more to do (`orvale tree`), each top-level node taken out
// of the tree with everything below it once its lines are out, and what was
// read from the database for it let go: the memory then stays that of one
// table however many the database holds. Keys never repeat across top-level
// nodes (a key holds its top-level node's), so what is printed is the same.
enum class PrintedNodes { Kept, Released };
// Opens every node through the control's own expansion, depth first in tree
// order, down to maxDepth (negative: no limit), printing each node before its
// children; what the filter hides is neither opened nor printed.
void expandAndPrintTree(Orvale &control, QTextStream &out, int maxDepth, PrintedNodes printed = PrintedNodes::Kept);
QString nodeLine(const Node &node, int depth);
// Whether the node still has only its placeholder: its children are not read.
bool notLoaded(const Node &node);
// The node with that key, opened to as a user would: nodes whose keys are
// part of it are expanded first (longest first), then a table's properties
// folder when the deepest of them is a table, until the node appears, each
// once the nodes above it are open. None when the tree has no such node.
Node revealNode(TreeView &tv, const QString &key);
// The same node with every node above it open, top first, as a user's
// opening or click of it needs: the node is in view (where the filter lets it
// show).
Node showNode(TreeView &tv, const QString &key);
// The tree as it is, as printTree prints it.
QString treeText(const Orvale &control);

} // namespace orv
