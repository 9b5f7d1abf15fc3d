#pragma once
// Printing the control's tree: one line per node, two spaces per depth level,
// then Text, Key, Tag and Image key separated by tabs (empty when none).

#include <QTextStream>

namespace orv {

class Orvale;
class Node;

// Prints the tree as it is, opening no node.
void printTree(const Orvale &control, QTextStream &out);
// Opens every node through the control's own expansion, depth first in tree
// order, down to maxDepth (negative: no limit), printing each node before its
// children.
void expandAndPrintTree(Orvale &control, QTextStream &out, int maxDepth);
QString nodeLine(const Node &node, int depth);
// The tree as it is, as printTree prints it.
QString treeText(const Orvale &control);

} // namespace orv
