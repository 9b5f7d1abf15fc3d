#pragma once
/// @file treenode.h
/// A node of the control's tree as a host sees it (Orvale::node(),
/// Orvale::findNode()).

#include "orvale_export.h"

#include <QList>
#include <QString>

#include <memory>

namespace orv {

class TreeNodePrivate;

/// A handle on one node of an Orvale control's tree: its key, text and kind,
/// and its place in the tree. Copies refer to the same node. A handle stays
/// safe to use after its node is gone (the tree reloaded, the node deleted,
/// the control destroyed): isValid() is false then and every accessor gives
/// an empty value.
///
/// **Keys** name nodes uniquely and never change: ">Properties" for the
/// database's properties folder; "K" + name for a table or query; a table's
/// key + ">Fields", ">Indexes" or ">Properties" for its folders, and +
/// ">AttachType" for an attached table's source node; a folder's key + ">" +
/// name for a field or index; for a property, its owner's key + ">" + name
/// (under a field or index, the folder's key, then the field's or index's
/// key, then ">" + name). Within a name, "\" is written "\\" and ">" "\>".
class ORVALE_EXPORT TreeNode {
public:
    /// No node.
    TreeNode();
    /// Another handle on the same node.
    TreeNode(const TreeNode &other);
    /// Refers to other's node.
    TreeNode &operator=(const TreeNode &other);
    ~TreeNode();

    /// True for no node at all (what a failed lookup returns).
    bool isNull() const;
    /// True while the node is in its tree.
    bool isValid() const;
    /// The node's key (see above).
    QString key() const;
    /// The label: an object's name, a folder's name, or "name=value" for a
    /// property.
    QString text() const;
    /// The node's kind: "Table", "Query", "Fields", "Field", "Indexes",
    /// "Index", "Properties" or "Property"; empty for an attached table's
    /// source node.
    QString kind() const;
    /// The key of the node's picture: "Table", "Attached", "Query", "Field",
    /// "Index" or "Property".
    QString image() const;
    /// The parent node; a null node for a top-level node.
    TreeNode parent() const;
    /// The children in tree order, as far as they are read: empty for a node
    /// whose children are not read yet (see isLoaded()).
    QList<TreeNode> children() const;
    /// False while the node's children have not been read from the database
    /// (they are read when it is first expanded).
    bool isLoaded() const;
    /// Whether the node is open.
    bool isExpanded() const;

    /// The same node (two null handles are equal).
    bool operator==(const TreeNode &other) const;
    /// Not the same node.
    bool operator!=(const TreeNode &other) const { return !(*this == other); }

private:
    friend class TreeNodePrivate;
    std::shared_ptr<const TreeNodePrivate> d;
};

} // namespace orv
