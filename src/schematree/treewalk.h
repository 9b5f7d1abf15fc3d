#pragma once
// Every node of a database's tree, printed (treelines.h) without a tree view:
// the nodes the control would make, with the same texts, keys, tags and
// images, opened in the same order as the control opens them when all of its
// tree is printed (loading, then each node before its children, depth first),
// but made one top-level node at a time and let go once its lines are out.
// So printing a schema of any size holds one table's nodes, not the tree.
//
// It follows the control's rules (loading and expansion, src/control) to the
// letter: the database's properties folder, filled at once; then the tables
// the flags list, each with its three folders and, when attached, the node of
// its source; then the queries; a node whose key is taken is left out with
// what would hang below it; a step that fails leaves its node without the
// children it would have had. The tests hold it to the control's own output.

#include "dao.h"
#include "error.h"

#include <QTextStream>

#include <optional>

namespace orv {

struct TreeWalkOptions {
    bool allowSys = false; // list system tables (the control's AllowSys)
    int maxDepth = -1;     // open nodes down to this depth only; negative: all; 0: as loading leaves them
};

// Prints the tree of db as the control would show it once every node is
// opened down to options.maxDepth. Reads through db's engine only what it
// prints, keeping none of it. Gives back the first failure the control would
// report (ErrorReported) for that tree, if any: a list or a node's children
// that could not be read, a node refused for its taken key. Once the work is
// asked to stop (interrupt.h) it prints no further node.
std::optional<Error> printSchemaTree(Database &db, const TreeWalkOptions &options, QTextStream &out);

} // namespace orv
