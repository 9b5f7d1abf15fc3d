#pragma once
/// @file treenode.h
/// A node of the control's tree as a host sees it (Orvale::node(),
/// Orvale::findNode()).

#include "daotypes.h"
#include "orvale_export.h"

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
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
/// TreeKey builds them from names.
///
/// Handles are values for Qt's containers and QVariant: equal when they name
/// the same node, hashed alike then (qHash()).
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
    /// The node's kind: Table, Query, Fields, Field, Indexes, Index,
    /// Properties (the database's properties folder and a table's),
    /// Property, Relations or Relation (with Orvale::showRelations());
    /// NoItem for an attached table's source node and for a node that is
    /// gone.
    ItemType kind() const;
    /// The node's tag, its kind as the tree names it: "Table", "Query",
    /// "Fields", "Field", "Indexes", "Index", "Properties", "Property",
    /// "Relations" or "Relation"; empty for an attached table's source node.
    QString tag() const;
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

/// The hash of a node handle: the same for handles on the same node.
ORVALE_EXPORT size_t qHash(const TreeNode &node, size_t seed = 0) noexcept;

/// The keys of the tree's nodes, built from the objects' names as the control
/// builds them ("\" and ">" inside a name escaped), for Orvale::node(),
/// Orvale::findNode(), Orvale::expandNode() and Orvale::selectNode(): hosts
/// never assemble a key by hand.
class ORVALE_EXPORT TreeKey {
public:
    /// ">Properties": the database's properties folder.
    static QString databaseProperties();
    /// A property of the database, listed under its properties folder.
    static QString databaseProperty(const QString &property);
    /// "K" + name: a table.
    static QString table(const QString &table);
    /// A table's fields folder.
    static QString fields(const QString &table);
    /// A table's indexes folder.
    static QString indexes(const QString &table);
    /// A table's properties folder.
    static QString tableProperties(const QString &table);
    /// A property of a table, listed under its properties folder.
    static QString tableProperty(const QString &table, const QString &property);
    /// An attached table's source node.
    static QString attachType(const QString &table);
    /// A field of a table.
    static QString field(const QString &table, const QString &field);
    /// A property of a field.
    static QString fieldProperty(const QString &table, const QString &field, const QString &property);
    /// An index of a table.
    static QString index(const QString &table, const QString &index);
    /// A property of an index.
    static QString indexProperty(const QString &table, const QString &index, const QString &property);
    /// A table's relations folder (with Orvale::showRelations()).
    static QString relations(const QString &table);
    /// A relationship listed in a table's relations folder.
    static QString relation(const QString &table, const QString &relation);
    /// A property of a relationship listed under a table.
    static QString relationProperty(const QString &table, const QString &relation, const QString &property);
    /// "K" + name: a query (queries and tables share the form, so a query
    /// named as a table has no node of its own).
    static QString query(const QString &query);
    /// A property of a query.
    static QString queryProperty(const QString &query, const QString &property);
    /// A name as it stands inside a key: "\" written "\\", ">" written "\>".
    static QString escape(const QString &name);
};

} // namespace orv

Q_DECLARE_METATYPE(orv::TreeNode)
