#pragma once
// The tree view: a QTreeView over a model of its own (treemodel.h) whose nodes
// carry a unique key, a tag (Variant) and an image key, with the node
// operations and events the control uses.
//
// Node is a reference to a node, as the handlers keep them (also across a
// reload). It stays safe to use after its node is gone: every operation on a
// removed node, or on a node of a destroyed tree, fails with error 35605 (on a
// none Node with 424). The view owns the nodes; a Node shares only the node's
// small record, which the view marks dead when the node leaves the tree,
// however it leaves (remove(), clearNodes(), the view's destruction, or rows
// removed through the model).
//
// Nodes cost the view nothing until they are shown: a node's children become
// rows of the model when the node is first opened (or when one of them is
// selected, scrolled to or asked for its index), so loading, expanding and
// removing placeholders stay linear in the size of the tree.
//
// Events are for the user's gestures only: programmatic changes
// (setSelectedNode, Node::setExpanded, add, remove) raise nothing, so handlers
// may change the tree from inside any event. (Expanding through QTreeView's
// own calls, such as expand(), counts as the user's.)
//
// One node is selected at a time and the selection follows the keyboard's
// cursor (Ctrl neither deselects nor moves without selecting). Only the left
// button selects: a right-click leaves the selection alone and reports
// MouseUp, whose point hitTest turns into the node under it. A removal that
// takes the selected node selects nothing in its place: the cursor stays on
// the row above where the node was, unselected, so the arrows go on from there.

#include "error.h"
#include "noderef.h"
#include "treemodel.h"
#include "variant.h"

#include <QPointer>
#include <QTreeView>

#include <functional>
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
    const void *identity() const { return d.get(); } // the same for handles on the same node
    bool isAlive() const;          // not none and still in its tree

    Result<QString> key() const;
    Result<QString> text() const;
    Status setText(const QString &text) const; // a handle: setters change the node, not the handle
    Result<Variant> tag() const;
    // The node's kind: its tag's text when the tag holds a string, else ""
    // (also for none or a gone node).
    QString tagText() const
    {
        auto t = tag();
        return t && t->type() == Variant::String ? t->toText() : QString();
    }
    Status setTag(const Variant &tag) const;
    Result<QString> image() const;
    Result<Node> parent() const;   // none for a top-level node
    Result<Node> child() const;    // the first child, or none
    Result<Node> next() const;     // the next sibling, or none
    Result<int> children() const;  // number of children
    Result<bool> expanded() const;
    Status setExpanded(bool expanded) const; // raises no Expand event

    // The node's row in the view's model (its parents' children are made
    // rows first if they are not yet); invalid when none or gone.
    QModelIndex index() const;
    TreeView *view() const; // null when none or gone

private:
    friend class TreeView;
    explicit Node(NodeRef data) : d(std::move(data)) {}
    NodeRef d;
};

class TreeView : public QTreeView {
    Q_OBJECT
public:
    enum Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // ---- the Nodes collection ----
    // Removes every node; references to them fail from then on.
    void clearNodes();
    // While one lives, top-level nodes added at the end become rows of the
    // view together (when it ends, at showAddedRows(), or when one of them is
    // selected or asked for its index): a load of many thousand tables costs
    // the view one insertion instead of one each. Lives no longer than the view.
    class BulkAdd {
    public:
        explicit BulkAdd(TreeView &view);
        ~BulkAdd();
        BulkAdd(const BulkAdd &) = delete;
        BulkAdd &operator=(const BulkAdd &) = delete;

    private:
        QPointer<TreeView> m_view;
    };
    // Shows the top-level nodes a BulkAdd holds back so far (as a load
    // shows its progress).
    void showAddedRows();
    // Adds a node. relative empty: a top-level node at the end (relationship
    // ignored); otherwise the key of an existing node, and relationship places
    // the new node: First/Last among the relative's siblings, Next/Previous
    // beside it, Child as its last child. key may be empty (the node then has
    // no key and cannot be found by key). image is a TreeIcons key or empty.
    // Fails, adding nothing: a key already in use with 35602; an unknown
    // relative or image key with 35601; another relationship with 5.
    Result<Node> add(const QString &relative, int relationship, const QString &key,
                     const QString &text, const QString &image = {});
    // The same as the last child of parent (add(parent's key, Child, ...)
    // without looking the key up, for handlers that fill a node they hold).
    // Fails with 424 for a none parent, 35605 for a gone one, 35601 for one of
    // another tree, and as add() does.
    Result<Node> addChild(const Node &parent, const QString &key, const QString &text, const QString &image = {});
    // Removes the node and everything below it; all their Nodes go dead.
    // Fails with 35605 for a gone node, 35601 for a node of another tree.
    Status remove(const Node &node);
    // O(1). An unknown key fails with 35601.
    Result<Node> node(const QString &key) const;
    int nodeCount() const;
    QList<Node> topLevelNodes() const;
    QList<Node> childNodes(const Node &node) const;
    // The node of an index of this view's model, or none.
    Node nodeOf(const QModelIndex &index) const;

    // ---- narrowing: the filter's view of the tree (TreeModel::Narrowing) ----
    // The roles the owner answers through TreeModel::extraData, besides
    // Qt::ToolTipRole: what the label draws beyond its text.
    enum ExtraRole {
        HighlightRole = Qt::UserRole + 1, // QList<int>: start and length of each part of the label to mark
        SuffixRole,                       // QString: drawn muted after the label, no part of its text
    };
    // Shows only the nodes n lists (null: every node again). What is open stays
    // open: a node open when the narrowing hides it (or opened while hidden)
    // is open again when it shows, and so is the selection; a label being
    // edited ends unsaved. Nothing is raised. When every node shows again the
    // view scrolls back to where it was before the first narrowing, or to the
    // selection when another node was selected meanwhile.
    void setNarrowing(std::unique_ptr<TreeModel::Narrowing> n);
    // The same for what shows under one node (TreeModel::setNarrowedChildren).
    void narrowChildren(const Node &owner, std::vector<NodeData *> shown, bool narrowed);
    bool isNarrowed() const;
    // Whether the narrowing shows the node (true without one), open or not.
    bool isShown(const Node &node) const;
    // The node selected where the narrowing hides it (it is selected again when
    // it shows), or none. selectedNode() never gives it: no key acts on a node
    // the user cannot see.
    Node hiddenSelection() const;
    // The open nodes (also those a narrowing hides), parents before their
    // children, each level in tree order.
    QList<Node> openNodes() const;
    // The model and a node's record in it, for the owner's narrowing and extra data.
    TreeModel &treeModel() const;
    NodeData *record(const Node &node) const;

    // ---- the view ----
    Node selectedNode() const;
    // Raises no NodeClick event. A node the narrowing hides is selected for
    // when it shows again (hiddenSelection()), as a click on it is.
    Status setSelectedNode(const Node &node);
    // The selection as the user left it: the selected node, or the one the
    // narrowing hides for now.
    Node keptSelection() const;
    // The node whose row is at a point in twips of the view's surface (the
    // viewport), wherever on the row the point falls; none below the last row
    // or outside the surface.
    Node hitTest(double xTwips, double yTwips) const;
    // Begins editing the selected node's label once BeforeLabelEdit allows it;
    // does nothing when no node is selected or the handler cancels.
    Status startLabelEdit();
    // Which nodes' labels can be edited at all, as the owner's BeforeLabelEdit
    // would decide now: the model offers editing (ItemIsEditable) of those
    // only. Every node when not set.
    void setLabelEditable(std::function<bool(const Node &)> editable);
    // What the view shows of a node and tells a screen reader, beyond its text
    // and its state (open or closed, selected): shown is the label drawn and
    // offered for editing in place of the node's text (a fixed caption in the
    // user's language), described the accessible description (its kind, its
    // level). Either may be null: the text itself, no description. Node
    // texts, keys and tags stay as they are.
    struct NodeWords {
        std::function<QString(const Node &)> shown;
        std::function<QString(const Node &)> described;
    };
    void setNodeWords(NodeWords words);
    // The label the view shows for the node: its text, or what NodeWords gave.
    QString shownText(const Node &node) const;
    // The node whose label is being edited (also while AfterLabelEdit runs), or none.
    Node editingNode() const;
    // Ends the edit as the user would by typing text and pressing Enter: raises
    // AfterLabelEdit (the node still shows its old text) and then keeps the
    // text unless the handler cancelled. For tests and scripts; the real
    // editor ends the same way (Enter or leaving the editor). Fails with 5 when
    // no label is being edited.
    Status commitLabelEdit(const QString &text);
    // Ends the edit as Esc does: the old label stays and no event is raised.
    void cancelLabelEdit();

    // As the user's gestures: open a closed node (raises Expand when it has
    // children; an open node or one without children is left alone), click a
    // node (selects it, raises NodeClick), double-click (opens or closes the
    // selected node as the tree does, then raises DblClick), release a mouse
    // button over the surface. Opening asks for no layout of its own (the
    // view lays out once, later), so opening many nodes in a row stays linear.
    void userExpand(const Node &node);
    void userClick(const Node &node);
    void userDoubleClick();
    void userMouseUp(int button, int shift, double xTwips, double yTwips);

    // While one lives, nodes the handlers select (setSelectedNode) are
    // selected in the view only at its end, the last of them: opening many
    // nodes in a row (the * key, printing the whole tree) then lays the view
    // out once, not once a node. selectedNode() tells the one chosen meanwhile.
    // Lives no longer than the view.
    class ManyExpansions {
    public:
        explicit ManyExpansions(TreeView &view);
        ~ManyExpansions();
        ManyExpansions(const ManyExpansions &) = delete;
        ManyExpansions &operator=(const ManyExpansions &) = delete;

    private:
        QPointer<TreeView> m_view;
    };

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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

protected Q_SLOTS:
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    // The label editor's end: the new text is held back until AfterLabelEdit
    // has had its say.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void finishLabelEdit(const Node &node, const QString &text);
    // Whether a node the narrowing hides was left open (or opened while hidden).
    bool isOpenWhileHidden(const NodeData *node) const;
    // Runs a change of the narrowing, keeping what is open and selected.
    void narrow(const std::function<void()> &change, bool dropping);
    void expandBelow(const Node &node);
    void onExpanded(const QModelIndex &index);
    // Expands or collapses without a layout of its own; quiet raises no Expand.
    void setNodeExpanded(NodeData *node, bool expanded, bool quiet);
    // Makes the node (or none) the selection, raising nothing; one the
    // narrowing hides becomes the hidden selection.
    void selectQuietly(const NodeRef &node);

    struct Private;
    std::unique_ptr<Private> const p;
    friend class Node;
};

} // namespace orv

Q_DECLARE_METATYPE(orv::Node)
