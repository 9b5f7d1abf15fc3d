#pragma once
// What the control's tree shows of a node and tells a screen reader, in the
// user's language (translations.h). The nodes themselves keep the texts the
// tree is built with ("Fields", "ODBC Table"): hosts, keys, scripts and the
// printed tree read those, never the words shown.

#include "treeview.h"

#include <QCoreApplication>

namespace orv {

class TreeWords {
    Q_DECLARE_TR_FUNCTIONS(orv::TreeWords)
public:
    // For TreeView::setNodeWords.
    static TreeView::NodeWords words();
    // The label drawn for the node: a folder's caption ("Fields", "Indexes",
    // "Relations", "Properties") and an attached table's source node ("ODBC Table")
    // translated; every other node's text as it is.
    static QString shown(const Node &node);
    // The accessible description: the node's kind and its level in the tree
    // (1 for a top-level node), "table, level 1".
    static QString described(const Node &node);
    // The kind of node, as the description names it ("table", "fields folder").
    static QString kindName(const Node &node);
    // The accessible name of the tree itself.
    static QString treeName();
};

} // namespace orv
