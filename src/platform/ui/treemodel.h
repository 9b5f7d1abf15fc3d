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
// A narrowing (the tree's filter) shows only some of the nodes: the top-level
// nodes it lists and, under the nodes it narrows, the children it lists.
// Every other node stays in the tree as it was (keys, Node handles, children)
// and is merely no row. Setting or dropping one is one layout change. Without
// a narrowing the model costs nothing more than it did before there were any.
//
// A schema opened whole makes a million nodes, so a node is small: its record
// holds places rather than strings. Texts live in the model's store (one byte
// a character where it can); a key is kept as the part it adds to its
// parent's or grandparent's key (most keys are built so, from the node's own
// text), and found by an index of the keys' hashes. Tags are a few distinct
// values, each kept once. The records come from a pool of their own.
//
// Not a general-purpose model: TreeView owns it and is its only writer.

#include "noderef.h"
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
struct NodeChildren;

// One node. Node handles count on it (refs), so it outlives its place in the
// tree: once the node is removed (or its tree is gone), alive() is false and
// every use through a Node fails.
struct NodeData {
    TreeModel *model = nullptr;    // not owned; null once the node has left its tree
    NodeData *parent = nullptr;    // not owned; the model's root for a top-level node
    NodeChildren *below = nullptr; // owned; null while the node has had no children and shown none
    quint32 record = 0;            // its text and its key's own part (keyForm), in the model's store
    quint32 keyHash = 0;           // of the whole key, for the model's index
    int row = 0;                   // position among the parent's children
    int refs = 0;                  // the tree's own link and every Node handle
    quint16 tag = 0;               // into the model's tags; 0: Empty
    qint8 image = -1;              // index into TreeIcons::allKeys(); -1: no picture
    quint8 keyForm = 0;            // how the key is made (treemodel.cpp); 0: no key

    bool alive() const;
    int childCount() const;
    NodeData *childAt(int i) const;
    // How many of the children (the first ones) are rows of the model.
    int rows() const;
    // The children are rows: those added become rows at once.
    bool rowsShown() const;

    static void *operator new(size_t size);
    static void operator delete(void *p);
};

// A node's children and how many of them are rows, in one block; made for a
// node when it first has children (or shows them), grown in place.
struct NodeChildren {
    int size = 0;
    int capacity = 0;
    int rows = 0;
    bool rowsShown = false;
    NodeData *items[1]; // size of them (room for capacity); each counts one ref of its node (the tree's own)

    static NodeChildren *make(int capacity);
    // Makes room for one more (the block may move: the owner's pointer is updated).
    static void insert(NodeChildren *&block, int at, NodeData *node);
    static void erase(NodeChildren *block, int at);
    static void destroy(NodeChildren *block);
};

// The texts and key parts of a model's nodes, a record each: appended to
// chunks that never move, never freed one by one (a node's old text stays
// until the tree is cleared), so records are never changed and nodes may
// share one: a short text without a part of its own is kept once while it
// recurs (most of a schema's property texts are the same few). Latin-1
// takes a byte a character, anything else two.
class TextStore {
public:
    quint32 add(const QString &text, QStringView part);
    QString text(quint32 record) const;
    QString part(quint32 record) const;
    // The text (or what comes before its first "=") or the part, appended to out.
    void appendText(quint32 record, QString &out, bool beforeEquals) const;
    void appendPart(quint32 record, QString &out) const;
    void clear();

private:
    // A record: the lengths of text and part (two bytes each, the top bit
    // telling a wide one; 0x7fff: the length follows in four), then each.
    struct Layout {
        const char *text;
        quint32 textSize;
        bool textWide;
        const char *part;
        quint32 partSize;
        bool partWide;
    };
    Layout layout(quint32 record) const;
    static constexpr quint32 kChunkBits = 16;
    static constexpr quint32 kChunk = 1u << kChunkBits;
    static constexpr qsizetype kMostShared = 48;  // characters of a text kept once
    static constexpr qsizetype kMostKnown = 8192; // texts kept once at a time
    std::vector<std::unique_ptr<char[]>> m_chunks;
    quint32 m_used = kChunk; // in the last chunk
    QHash<QString, quint32> m_shared; // short texts without a part of their own, by text
};

class TreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TreeModel(TreeView *view);
    ~TreeModel() override;

    TreeView *view() const { return m_view; }
    NodeData *root() { return &m_root; }
    const NodeData *root() const { return &m_root; }

    // A counted handle of the node.
    static NodeRef shared(const NodeData *node) { return NodeRef(const_cast<NodeData *>(node)); }
    NodeData *byKey(const QString &key) const;
    int nodeCount() const { return m_count; }

    // What a live node holds.
    QString text(const NodeData *node) const { return m_store.text(node->record); }
    QString key(const NodeData *node) const;
    const Variant &tag(const NodeData *node) const;
    void setTag(NodeData *node, const Variant &tag);

    // Adds a node as child number row of parent (0 ... children). The key must
    // be free (or empty) and image a valid index or -1.
    NodeRef insert(NodeData *parent, int row, const QString &key, const QString &text, int image);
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
    // Whether the node is a row of the model (its parent's children are rows,
    // and the narrowing, if any, shows it among them).
    static bool isRow(const NodeData *node) { return node->parent && node->model && node->model->rowOf(node) >= 0; }
    // A node's children and the count of them that are rows, made when it has none.
    static NodeChildren &childrenOf(NodeData *node);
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
    // The label shown (and edited) for a node, in place of its text; null: the text.
    std::function<QString(const NodeData *)> shownText;
    // What a screen reader is told of a node beyond its label and its state
    // (Qt::AccessibleDescriptionRole); null: nothing.
    std::function<QString(const NodeData *)> description;
    // A node that is a row, but whose children are not, gained its first child
    // or lost its last one: views draw its expand button from a layout they
    // made before, so the owner has them lay out again.
    std::function<void(NodeData *)> expandButtonChanged;

    // What a narrowing shows, each list in tree order: the top-level nodes,
    // and for each node it narrows, the children shown. Only nodes whose
    // children are read may be narrowed (a placeholder must never become a
    // row); their children all count as read then.
    struct Narrowing {
        std::vector<NodeData *> top;
        QHash<const NodeData *, std::vector<NodeData *>> below;
    };
    // Shows the tree as n says (null: everything, as without one), in one
    // layout change: rows that stay keep their persistent indexes, those of
    // nodes no longer shown become invalid. Nodes added under a narrowed node
    // are not shown until the next narrowing.
    void setNarrowing(std::unique_ptr<Narrowing> n);
    // Changes what the narrowing shows under one node (empty shown: it no
    // longer narrows that node's children), in one layout change as above.
    // Nothing without a narrowing.
    void setNarrowedChildren(const NodeData *owner, std::vector<NodeData *> shown, bool narrowed);
    const Narrowing *narrowing() const { return m_narrowing.get(); }
    // Whether the narrowing lets the node and its ancestors show (true without
    // one), whether or not their parents are open.
    bool passesNarrowing(const NodeData *node) const;
    // The persistent indexes the views keep (their open nodes, selection,
    // current row, editors).
    QModelIndexList persistentIndexes() const { return persistentIndexList(); }
    // Counts every change of the top level (nodes added, removed, renamed,
    // the tree cleared): lists of top-level nodes taken at one count hold
    // while it stays.
    quint64 topLevelGeneration() const { return m_topGeneration; }

    // Extra data the owner gives for a node and role (tooltips, the filter's
    // highlights, texts drawn beside the label); null: none.
    std::function<QVariant(const NodeData *, int role)> extraData;
    // The owner's extra data changed: for one node (where it is shown), or
    // for every top-level row (null).
    void extraDataChanged(const NodeData *node);

    // ---- QAbstractItemModel ----
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The one column is named as the view is (its header is hidden, but a
    // screen reader reads the name).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Removing rows removes their nodes (as TreeView::remove does), the run
    // of them told to the views as one removal.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    // The children of parent the narrowing shows, or null when it does not narrow them.
    const std::vector<NodeData *> *narrowedChildren(const NodeData *parent) const
    {
        if (!m_narrowing)
            return nullptr;
        if (parent == &m_root)
            return &m_narrowing->top;
        const auto it = m_narrowing->below.constFind(parent);
        return it == m_narrowing->below.constEnd() ? nullptr : &*it;
    }
    // The node's row among its parent's rows, or -1 when it is none.
    int rowOf(const NodeData *node) const;
    int rowCountOf(const NodeData *parent) const
    {
        const auto *list = narrowedChildren(parent);
        return list ? int(list->size()) : parent->rows();
    }
    NodeData *childAtRow(const NodeData *parent, int row) const
    {
        const auto *list = narrowedChildren(parent);
        return list ? (*list)[size_t(row)] : parent->childAt(row);
    }
    // Whether the node is shown, it and all its ancestors rows: changes below
    // it reach the views.
    bool shown(const NodeData *node) const;
    // Whether changes among node's children are told to the views: it is
    // shown and the narrowing does not narrow its children.
    bool announces(const NodeData *node) const { return !m_narrowing || (!narrowedChildren(node) && shown(node)); }
    // Runs change (which alters the narrowing) inside one layout change,
    // moving the persistent indexes to the nodes' new rows.
    void relayout(const std::function<void()> &change);
    static void allRows(NodeData *owner);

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
    static void unlinkSubtree(NodeData *top);
    void renumber(NodeData *parent, int from);
    // Whether a node added as child number row of parent becomes a row at once.
    bool listedOnInsert(const NodeData *parent, int row) const
    {
        return parent->rowsShown() && row <= parent->rows()
               && !(parent == &m_root && m_holdTop > 0 && row == parent->rows());
    }
    // Counts a change of the top level (topLevelGeneration()).
    void topLevelChanged(const NodeData *parent)
    {
        if (parent == &m_root)
            ++m_topGeneration;
    }

    // ---- keys ----
    // Sets node's key form from key, as its parent's and grandparent's keys and
    // its text allow; returns the part to keep in its record (empty when none).
    QString formKey(NodeData *node, const QString &key, const QString &text);
    // The key's own part of node as it stands (for a part made from the text).
    QString keyPartOf(const NodeData *node) const;
    void appendKeyPart(const NodeData *node, QString &out) const;
    void appendKey(const NodeData *node, QString &out) const;
    void indexKey(NodeData *node);
    void unindexKey(NodeData *node);
    void growKeyIndex();
    size_t slotOf(quint32 hash) const { return hash & (m_keySlots.size() - 1); }
    // The slots hold a node's address and, above it where addresses leave
    // room, a part of its key's hash: a probe reads the node only when those
    // agree.
    static constexpr quintptr kSlotPointer = (quintptr(1) << 48) - 1;
    static quintptr slotTag(quint32 hash) { return quintptr((hash >> 16) | 1) << 48; }
    NodeData *slotNode(quintptr slot) const { return reinterpret_cast<NodeData *>(m_tagged ? slot & kSlotPointer : slot); }
    quintptr slotFor(NodeData *node);

    TreeView *m_view; // not owned: the view that owns this model
    NodeData m_root;
    TextStore m_store;
    std::vector<quintptr> m_keySlots; // keyed nodes by keyHash, open addressing; 0 free; not owned
    bool m_tagged = true;             // the slots hold a part of the hash beside the address
    struct KeyCache {
        const NodeData *node = nullptr; // not owned; a live node
        QString key;
    };
    static constexpr size_t kKeptKeys = 61;
    mutable KeyCache m_keyCache[kKeptKeys]; // keys made lately, by node
    int m_keyed = 0;
    std::vector<Variant> m_tags{Variant()}; // distinct tags, Empty first
    QHash<QString, quint16> m_tagIndex;     // of string tags, when many
    static constexpr quint16 kOverflowTag = 0xffff;   // the node's tag is in m_tagOverflow
    QHash<const NodeData *, Variant> m_tagOverflow;   // tags past the numbered ones, by node
    int m_count = 0;
    bool m_dead = false;     // the view is going: every node is gone
    int m_holdTop = 0;       // > 0: top-level nodes appended wait to become rows
    int m_announcing = 0; // > 0 from a change's begin to the end of its announcement
    std::unique_ptr<Narrowing> m_narrowing; // null: every node shown
    quint64 m_topGeneration = 0;
    mutable QIcon m_icons[8]; // drawn on first use, by image index
};

} // namespace orv

namespace orv {
inline bool NodeData::alive() const
{
    return model && !model->isDead();
}
inline int NodeData::childCount() const
{
    return below ? below->size : 0;
}
inline NodeData *NodeData::childAt(int i) const
{
    return below->items[i];
}
inline int NodeData::rows() const
{
    return below ? below->rows : 0;
}
inline bool NodeData::rowsShown() const
{
    return below && below->rowsShown;
}
} // namespace orv
