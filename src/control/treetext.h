#pragma once
// Printing the control's tree: one line per node, two spaces per depth level,
// then Text, Key, Tag and Image key separated by tabs (empty when none), each
// with its tabs, line breaks, carriage returns and backslashes escaped as
// \t, \n, \r and \\ (recordtsv.h).

#include <QTextStream>

namespace orv {

class Orvale;
class Node;
class TreeView;

// Prints the tree as it is, opening no node; what the filter hides is left out.
void printTree(const Orvale &control, QTextStream &out);
// Opens every node through the control's own expansion, depth first in tree
// order, down to maxDepth (negative: no limit), printing each node before its
// children; what the filter hides is neither opened nor printed.
void expandAndPrintTree(Orvale &control, QTextStream &out, int maxDepth);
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
