#pragma once
// The tree view's model: the nodes as compact records, shown to Qt's views
// only as far as they have been opened.
//
// Every node lives in the record structure from the moment it is added (its
// key, text, tag, image, parent and children are there for the Node API), but
// a node's children become rows of the model only once the node has been
// opened, or once someone asks for the index of one of them. Until then the
// model says the node has children (so the view draws its expand button)
// without listing them. So a freshly loaded tree of many thousand tables, each
// with folders and placeholders, costs the views one row per table, and the
// placeholder a node is created with never becomes a row when the node's Expand
// handler removes it before the children are shown: neither its insertion nor
// its removal reaches the views, which would otherwise walk every persistent
// index (one per open node) on each removal.
//
// Rows are only ever appended when a node's children are first shown, which
// Qt does without touching persistent indexes. Changes after that (adding,
// removing, renaming shown nodes) are reported to the views as any model does.
// While top-level rows are held (a load), top-level nodes appended wait and
// reach the views in one insertion.
//
// Not a general-purpose model: TreeView owns it and is its only writer.

#include "variant.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class TreeModel;
class TreeView;

// One node. Node handles share it, so it outlives its place in the tree: once
// the node is removed (or its tree is gone), alive() is false and every use
// through a Node fails.
struct NodeData {
    TreeModel *model = nullptr; // not owned; null once the node has left its tree
    NodeData *parent = nullptr; // not owned; the model's root for a top-level node
    std::vector<std::shared_ptr<NodeData>> children; // owned, shared with Node handles
    QString text;
    QString key; // empty: the node has no key
    Variant tag;
    int row = 0;            // position among the parent's children
    int rows = 0;           // how many of the children (the first ones) are rows of the model
    qint8 image = -1;       // index into TreeIcons::keys(); -1: no picture
    bool rowsShown = false; // the children are rows: those added become rows at once

    bool alive() const;
};

class TreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TreeModel(TreeView *view);
    ~TreeModel() override;

    TreeView *view() const { return m_view; }
    NodeData *root() { return &m_root; }
    const NodeData *root() const { return &m_root; }

    // The node's own shared record (the one its parent holds).
    static std::shared_ptr<NodeData> shared(const NodeData *node);
    NodeData *byKey(const QString &key) const { return m_byKey.value(key); }
    int nodeCount() const { return m_count; }

    // Adds a node as child number row of parent (0 ... children). The key must
    // be free (or empty) and image a valid index or -1.
    std::shared_ptr<NodeData> insert(NodeData *parent, int row, const QString &key, const QString &text, int image);
    // Takes the node and everything below it out of the tree; they go dead.
    void remove(NodeData *node) { removeRun(node->parent, node->row, 1); }
    // Removes every node.
    void clear();
    // Marks every node dead at once, without telling the views: for the
    // view's own destruction, when nothing will ask the model again.
    void forgetAll() { m_dead = true; }
    bool isDead() const { return m_dead; }

    // While held (holds nest), top-level nodes appended are no rows yet;
    // the last release (or showing the pending ones) makes them rows in one insertion.
    void holdTopLevelRows(bool hold);
    void showPendingTopLevelRows() { showRows(&m_root); }

    void setText(NodeData *node, const QString &text);

    // The node's index, making it (and its ancestors) rows first if they are
    // not yet. Invalid for the root and for a node of another model or a gone one.
    QModelIndex indexOf(NodeData *node);
    // Whether the node is a row of the model.
    static bool isRow(const NodeData *node) { return node->parent && node->row < node->parent->rows; }
    // Makes the node's children rows, telling the views (one insertion).
    void showRows(NodeData *node);
    static NodeData *nodeAt(const QModelIndex &index)
    {
        return index.isValid() ? static_cast<NodeData *>(index.internalPointer()) : nullptr;
    }

    // Asked before a view fetches a node's children: true keeps them back
    // (the view is opening the node and its Expand handler has yet to run).
    std::function<bool(const QModelIndex &)> holdRows;
    // Whether a node's label may be edited (ItemIsEditable); null: none may.
    std::function<bool(const NodeData *)> editable;
    // A node that is a row, but whose children are not, gained its first child
    // or lost its last one: views draw its expand button from a layout they
    // made before, so the owner has them lay out again.
    std::function<void(NodeData *)> expandButtonChanged;

    // ---- QAbstractItemModel ----
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Removing rows removes their nodes (as TreeView::remove does), the run
    // of them told to the views as one removal.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    const NodeData *nodeOrRoot(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<const NodeData *>(index.internalPointer()) : &m_root;
    }
    QModelIndex indexOfRow(const NodeData *node) const;
    // Takes count children of parent from row on (with everything below them)
    // out of the tree; the views hear of the rows among them at once.
    void removeRun(NodeData *parent, int row, int count);
    // Marks node and everything below it dead and drops their keys; returns them.
    std::vector<NodeData *> kill(NodeData *node);
    // Unlinks the records of a killed subtree, so those no Node holds are freed.
    static void release(const std::vector<NodeData *> &subtree);
    void renumber(NodeData *parent, int from);
    // Whether a node added as child number row of parent becomes a row at once.
    bool listedOnInsert(const NodeData *parent, int row) const
    {
        return parent->rowsShown && row <= parent->rows && !(parent == &m_root && m_holdTop > 0 && row == parent->rows);
    }

    TreeView *m_view; // not owned: the view that owns this model
    NodeData m_root;
    QHash<QString, NodeData *> m_byKey; // keyed nodes only; not owned
    int m_count = 0;
    bool m_dead = false;     // the view is going: every node is gone
    int m_holdTop = 0;       // > 0: top-level nodes appended wait to become rows
    int m_announcing = 0; // > 0 from a change's begin to the end of its announcement
    mutable QIcon m_icons[8]; // drawn on first use, by image index
};

} // namespace orv

namespace orv {
inline bool NodeData::alive() const
{
    return model && !model->isDead();
}
} // namespace orv
