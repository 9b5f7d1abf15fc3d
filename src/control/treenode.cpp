/*
 * Wraps the tree's own Node in the handle a host holds and unwraps it again for each query. A
 * handle without a node unwraps to a default Node, and a read that fails falls back to an empty
 * string, false or a null handle, so no accessor reports an error.
 */
#include "treenode.h"

#include "treetext.h"
#include "treeview.h"

namespace orv {

class TreeNodePrivate {
public:
    explicit TreeNodePrivate(Node n) : node(std::move(n)) {}
    Node node;

    static TreeNode make(const Node &node)
    {
        // A null node leaves d unset, so isNull() tells "never had a node" from a node that has
        // since gone, which only isValid() reports.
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
TreeNode::TreeNode(const TreeNode &other) = default;
TreeNode &TreeNode::operator=(const TreeNode &other) = default;
TreeNode::~TreeNode() = default;

bool TreeNode::isNull() const { return !d; }
bool TreeNode::isValid() const { return d && d->node.isAlive(); }
QString TreeNode::key() const { return nodeOf(*this).key().valueOr({}); }
QString TreeNode::text() const { return nodeOf(*this).text().valueOr({}); }
QString TreeNode::kind() const { return nodeOf(*this).tagText(); }
QString TreeNode::image() const { return nodeOf(*this).image().valueOr({}); }
TreeNode TreeNode::parent() const { return treeNodeOf(nodeOf(*this).parent().valueOr(Node())); }
bool TreeNode::isExpanded() const { return nodeOf(*this).expanded().valueOr(false); }

bool TreeNode::isLoaded() const
{
    return isValid() && !notLoaded(d->node);
}

QList<TreeNode> TreeNode::children() const
{
    QList<TreeNode> out;
    const Node n = nodeOf(*this);
    TreeView *view = n.view();
    // A placeholder child must not reach the host as a real node.
    if (!view || notLoaded(n))
        return out;
    for (const Node &c : view->childNodes(n))
        out.append(treeNodeOf(c));
    return out;
}

bool TreeNode::operator==(const TreeNode &other) const
{
    // Compares the nodes, not d: each wrapping allocates its own private object, even for the same
    // node.
    return nodeOf(*this) == nodeOf(other);
}

} // namespace orv
