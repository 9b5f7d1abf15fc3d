/*
 * Gives hosts their handles on tree nodes and builds the keys that name them. A handle holds a
 * shared, constant TreeNodePrivate around the tree's own Node, or nothing at all for a null
 * handle. Most accessors go through nodeOf(), which turns a null handle into an empty Node, and
 * then replace a failed read with an empty value, so they work alike for null handles, dead nodes
 * and live ones. The TreeKey functions touch no tree: they pass names on to TreeKeys.
 */
#include "treenode.h"

#include "treekeys.h"
#include "treetext.h"
#include "treeview.h"

#include <QStringBuilder>

namespace orv {

// TreeNode names this class as its friend, so its two static functions are the way other code here
// gets from a Node to a handle and back.
class TreeNodePrivate {
public:
    explicit TreeNodePrivate(Node n) : node(std::move(n)) {}
    Node node;

    // An empty Node leaves d unset, which is what lets isNull() test the pointer alone.
    static TreeNode make(const Node &node)
    {
        TreeNode t;
        if (node)
            t.d = std::make_shared<const TreeNodePrivate>(node);
        return t;
    }
    static Node nodeOf(const TreeNode &t) { return t.d ? t.d->node : Node(); }
};

TreeNode treeNodeOf(const Node &node)
{
    return TreeNodePrivate::make(node);
}

Node nodeOf(const TreeNode &node)
{
    return TreeNodePrivate::nodeOf(node);
}

TreeNode::TreeNode() = default;
// With the copy operations declared, the class has no move operations: std::move on a handle
// copies the shared pointer, and the source keeps its node.
TreeNode::TreeNode(const TreeNode &other) = default;
TreeNode &TreeNode::operator=(const TreeNode &other) = default;
TreeNode::~TreeNode() = default;

// Looks at the pointer only, so a handle whose node has been removed is not null, though it is no
// longer valid.
bool TreeNode::isNull() const { return !d; }
bool TreeNode::isValid() const { return d && d->node.isAlive(); }
QString TreeNode::key() const { return nodeOf(*this).key().valueOr({}); }
QString TreeNode::text() const { return nodeOf(*this).text().valueOr({}); }
QString TreeNode::tag() const { return nodeOf(*this).tagText(); }

// Compares the tag exactly, case included. A new kind of node needs a line here, or hosts see it
// as NoItem.
ItemType TreeNode::kind() const
{
    const QString tag = nodeOf(*this).tagText();
    if (tag == u"Table")
        return ItemType::Table;
    if (tag == u"Query")
        return ItemType::Query;
    if (tag == u"Fields")
        return ItemType::Fields;
    if (tag == u"Field")
        return ItemType::Field;
    if (tag == u"Indexes")
        return ItemType::Indexes;
    if (tag == u"Index")
        return ItemType::Index;
    if (tag == u"Properties")
        return ItemType::Properties;
    if (tag == u"Property")
        return ItemType::Property;
    if (tag == u"Relations")
        return ItemType::Relations;
    if (tag == u"Relation")
        return ItemType::Relation;
    return ItemType::NoItem;
}
QString TreeNode::image() const { return nodeOf(*this).image().valueOr({}); }
// A failed read and an empty parent both end as an empty Node, and so as a null handle.
TreeNode TreeNode::parent() const { return treeNodeOf(nodeOf(*this).parent().valueOr(Node())); }
bool TreeNode::isExpanded() const { return nodeOf(*this).expanded().valueOr(false); }

bool TreeNode::isLoaded() const
{
    // The validity test comes first because notLoaded() is also false where the child count cannot
    // be read; alone it would report such a node as loaded. It also guards the use of d.
    return isValid() && !notLoaded(d->node);
}

QList<TreeNode> TreeNode::children() const
{
    QList<TreeNode> out;
    const Node n = nodeOf(*this);
    TreeView *view = n.view();
    // Stops before the placeholder child of an unread node could be handed to the host as a real
    // one.
    if (!view || notLoaded(n))
        return out;
    for (const Node &c : view->childNodes(n))
        out.append(treeNodeOf(c));
    return out;
}

bool TreeNode::operator==(const TreeNode &other) const
{
    return nodeOf(*this) == nodeOf(other);
}

size_t qHash(const TreeNode &node, size_t seed) noexcept
{
    // The global qHash is named in full because this function hides it inside the namespace.
    return ::qHash(nodeOf(node).identity(), seed);
}

// ---- keys ----

QString TreeKey::escape(const QString &name) { return TreeKeys::escapeName(name); }
QString TreeKey::databaseProperties() { return TreeKeys::DatabaseProperties; }
QString TreeKey::databaseProperty(const QString &property)
{
    return TreeKeys::child(TreeKeys::DatabaseProperties, property);
}
QString TreeKey::table(const QString &table) { return TreeKeys::object(table); }
QString TreeKey::fields(const QString &table) { return TreeKeys::child(TreeKeys::object(table), QStringLiteral("Fields")); }
QString TreeKey::indexes(const QString &table)
{
    return TreeKeys::child(TreeKeys::object(table), QStringLiteral("Indexes"));
}
QString TreeKey::tableProperties(const QString &table)
{
    return TreeKeys::child(TreeKeys::object(table), QStringLiteral("Properties"));
}
QString TreeKey::tableProperty(const QString &table, const QString &property)
{
    // The properties folder is not part of the key: Description of Orders is
    // "KOrders>Description", whereas a database property does carry its folder, as in
    // ">Properties>Name".
    return TreeKeys::child(TreeKeys::object(table), property);
}
QString TreeKey::attachType(const QString &table)
{
    return TreeKeys::child(TreeKeys::object(table), QStringLiteral("AttachType"));
}
QString TreeKey::field(const QString &table, const QString &field) { return TreeKeys::child(fields(table), field); }
QString TreeKey::index(const QString &table, const QString &index) { return TreeKeys::child(indexes(table), index); }
QString TreeKey::fieldProperty(const QString &table, const QString &field, const QString &property)
{
    // By the key rules in the header, Type of the field Id in Orders is "KOrders>Fields", then
    // "KOrders>Fields>Id", then ">Type", joined without a separator between the first two.
    return TreeKeys::itemProperty(TreeKeys::object(table), QStringLiteral("Fields"), field, property);
}
QString TreeKey::indexProperty(const QString &table, const QString &index, const QString &property)
{
    return TreeKeys::itemProperty(TreeKeys::object(table), QStringLiteral("Indexes"), index, property);
}
QString TreeKey::relations(const QString &table)
{
    return TreeKeys::child(TreeKeys::object(table), QStringLiteral("Relations"));
}
QString TreeKey::relation(const QString &table, const QString &relation)
{
    return TreeKeys::child(relations(table), relation);
}
QString TreeKey::relationProperty(const QString &table, const QString &relation, const QString &property)
{
    return TreeKeys::itemProperty(TreeKeys::object(table), QStringLiteral("Relations"), relation, property);
}
QString TreeKey::query(const QString &query) { return TreeKeys::object(query); }
QString TreeKey::queryProperty(const QString &query, const QString &property)
{
    return TreeKeys::child(TreeKeys::object(query), property);
}

} // namespace orv
