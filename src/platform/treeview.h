#pragma once
// The tree view: a QTreeWidget whose nodes carry a unique key, a tag (Variant)
// and an image key, with the node operations and events the control uses.
//
// Node is a reference to a node, as the handlers keep them (also across a
// reload). It stays safe to use after its node is gone: every operation on a
// removed node, or on a node of a destroyed tree, fails with error 35605.

#include "error.h"
#include "variant.h"

#include <QTreeWidget>

#include <memory>

namespace orv {

class TreeView;
struct NodeData;

class Node {
public:
    Node() = default;              // none
    bool isNone() const { return !d; }
    explicit operator bool() const { return bool(d); }
    bool operator==(const Node &o) const { return d == o.d; }
    bool isAlive() const;          // not none and still in its tree

    Result<QString> key() const;
    Result<QString> text() const;
    Status setText(const QString &text);
    Result<Variant> tag() const;
    Status setTag(const Variant &tag);
    Result<QString> image() const;
    Result<Node> parent() const;   // none for a top-level node
    Result<Node> child() const;    // the first child, or none
    Result<int> children() const;  // number of children
    Result<bool> expanded() const;
    Status setExpanded(bool expanded); // raises no Expand event

    QTreeWidgetItem *item() const; // null when none or gone
    TreeView *view() const;        // null when none or gone

private:
    friend class TreeView;
    explicit Node(std::shared_ptr<NodeData> data) : d(std::move(data)) {}
    std::shared_ptr<NodeData> d;
};

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    enum Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // ---- the Nodes collection ----
    // Removes every node; references to them fail from then on.
    void clearNodes();
    // Adds a node. relative empty: a top-level node (relationship ignored);
    // otherwise the key of an existing node, and Child makes the new node its
    // last child. key may be empty (the node then has no key). A key already in
    // use fails with error 35602 and adds nothing; an unknown relative with 35601.
    Result<Node> add(const QString &relative, int relationship, const QString &key,
                     const QString &text, const QString &image = {});
    // Removes the node and everything below it.
    Status remove(const Node &node);
    // O(1).
    Result<Node> node(const QString &key) const;
    int nodeCount() const;
    QList<Node> topLevelNodes() const;
    QList<Node> childNodes(const Node &node) const;
    Node nodeOf(QTreeWidgetItem *item) const;

    // ---- the view ----
    Node selectedNode() const;
    Status setSelectedNode(const Node &node); // raises no NodeClick event
    // The node at a point in twips of the view's surface, or none.
    Node hitTest(double xTwips, double yTwips) const;
    // Begins editing the selected node's label (after BeforeLabelEdit allows it).
    Status startLabelEdit();
    // The node whose label is being edited, or none.
    Node editingNode() const;
    // Ends the edit as the user would by typing text and pressing Enter: raises
    // AfterLabelEdit and keeps the text unless it is cancelled. For tests and
    // scripts; the real editor ends the same way.
    Status commitLabelEdit(const QString &text);
    void cancelLabelEdit();

    // As the user's gestures: open a node (raises Expand when it has children),
    // click a node (raises NodeClick), double-click, release a mouse button.
    void userExpand(const Node &node);
    void userClick(const Node &node);
    void userDoubleClick();
    void userMouseUp(int button, int shift, double xTwips, double yTwips);

Q_SIGNALS:
    // Expand comes when a node with at least one child is opened.
    void expand(orv::Node node);
    void nodeClick(orv::Node node);
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
    void mouseUp(int button, int shift, double x, double y);
    void dblClick();
    void beforeLabelEdit(bool *cancel);
    void afterLabelEdit(bool *cancel, const QString &newString);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> const p;
    friend class Node;
};

} // namespace orv
