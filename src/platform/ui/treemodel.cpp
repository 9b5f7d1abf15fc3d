#include "treemodel.h"

#include "treeicons.h"
#include "treeview.h"

#include <algorithm>

namespace orv {

namespace {
// How many rows ahead index() reads a node's record.
constexpr int kReadAhead = 8;
} // namespace

TreeModel::TreeModel(TreeView *view) : QAbstractItemModel(view), m_view(view)
{
    m_root.model = this;
    m_root.rowsShown = true; // the top level is always listed
}

namespace {

// Unlinks the records of a subtree as it goes, depth first, so each is freed
// (unless a Node holds it, which then keeps its own record only) while it is
// still in the cache. pending is the caller's, kept for the next subtree.
void unlinkSubtree(std::shared_ptr<NodeData> top, std::vector<std::shared_ptr<NodeData>> &pending)
{
    pending.push_back(std::move(top));
    while (!pending.empty()) {
        const std::shared_ptr<NodeData> n = std::move(pending.back());
        pending.pop_back();
        n->model = nullptr;
        n->parent = nullptr;
        for (auto &c : n->children)
            pending.push_back(std::move(c));
        n->children.clear();
    }
}

} // namespace

TreeModel::~TreeModel()
{
    std::vector<std::shared_ptr<NodeData>> top = std::move(m_root.children);
    m_root.children.clear();
    std::vector<std::shared_ptr<NodeData>> pending;
    for (auto &n : top)
        unlinkSubtree(std::move(n), pending);
}

std::shared_ptr<NodeData> TreeModel::shared(const NodeData *node)
{
    return node->parent->children[size_t(node->row)];
}

std::shared_ptr<NodeData> TreeModel::insert(NodeData *parent, int row, const QString &key, const QString &text,
                                            int image)
{
    Q_ASSERT(parent->model == this && row >= 0 && row <= int(parent->children.size()));
    auto node = std::make_shared<NodeData>();
    node->model = this;
    node->parent = parent;
    node->text = text;
    node->key = key;
    node->image = qint8(image);
    node->row = row;
    // Counted among the rows, and told to the views where they show them.
    const bool listed = listedOnInsert(parent, row);
    const bool told = listed && announces(parent);
    if (told) {
        ++m_announcing;
        beginInsertRows(indexOfRow(parent), row, row);
    }
    parent->children.insert(parent->children.begin() + row, node);
    renumber(parent, row + 1);
    if (listed)
        ++parent->rows;
    if (!key.isEmpty())
        m_byKey.insert(key, node.get());
    ++m_count;
    topLevelChanged(parent);
    if (told) {
        endInsertRows();
        --m_announcing;
    } else if (!listed && parent->children.size() == 1 && isRow(parent) && shown(parent) && expandButtonChanged)
        expandButtonChanged(parent);
    return node;
}

void TreeModel::removeRun(NodeData *parent, int row, int count)
{
    Q_ASSERT(parent->model == this && row >= 0 && count > 0 && row + count <= int(parent->children.size()));
    // The rows of the model among them (rows are the first children).
    const int listed = std::clamp(parent->rows - row, 0, count);
    // The rows the views know them by, where they show them, told as one: a
    // narrowing lists children in tree order, so a run of children is a run
    // of its list too.
    auto *list = const_cast<std::vector<NodeData *> *>(narrowedChildren(parent));
    int firstShown = row;
    int shownCount = 0;
    if (list) {
        const auto byRow = [](const NodeData *n, int r) { return n->row < r; };
        const auto lo = std::lower_bound(list->begin(), list->end(), row, byRow);
        const auto hi = std::lower_bound(lo, list->end(), row + count, byRow);
        firstShown = int(lo - list->begin());
        shownCount = int(hi - lo);
    } else {
        shownCount = listed;
    }
    const bool told = shownCount > 0 && shown(parent);
    // Dead before the views hear of it: whatever they do about the rows going
    // (moving the current row, closing an editor on it) finds the Nodes gone.
    std::vector<std::vector<NodeData *>> subtrees;
    subtrees.reserve(size_t(count));
    for (int i = row; i < row + count; ++i)
        subtrees.push_back(kill(parent->children[size_t(i)].get()));
    if (told) {
        ++m_announcing;
        beginRemoveRows(indexOfRow(parent), firstShown, firstShown + shownCount - 1);
    }
    // The records may live on in Node handles; the tree lets them go here.
    const std::vector<std::shared_ptr<NodeData>> keep(parent->children.begin() + row,
                                                      parent->children.begin() + row + count);
    // Found again: killing the children took their own lists out of the narrowing.
    list = const_cast<std::vector<NodeData *> *>(narrowedChildren(parent));
    if (list && shownCount > 0)
        list->erase(list->begin() + firstShown, list->begin() + firstShown + shownCount);
    parent->children.erase(parent->children.begin() + row, parent->children.begin() + row + count);
    renumber(parent, row);
    parent->rows -= listed;
    topLevelChanged(parent);
    if (told) {
        endRemoveRows();
        --m_announcing;
    }
    for (const auto &s : subtrees)
        release(s);
    if (listed == 0 && !told && parent->children.empty() && isRow(parent) && shown(parent) && expandButtonChanged)
        expandButtonChanged(parent);
}

void TreeModel::clear()
{
    std::vector<std::vector<NodeData *>> subtrees;
    for (const auto &n : m_root.children)
        subtrees.push_back(kill(n.get()));
    ++m_announcing;
    beginResetModel();
    std::vector<std::shared_ptr<NodeData>> top = std::move(m_root.children);
    m_root.children.clear();
    m_root.rows = 0;
    m_byKey.clear();
    m_count = 0;
    ++m_topGeneration;
    if (m_narrowing) // still narrowed, with nothing to show yet
        *m_narrowing = Narrowing{};
    endResetModel();
    --m_announcing;
    for (const auto &s : subtrees)
        release(s);
}

void TreeModel::holdTopLevelRows(bool hold)
{
    m_holdTop += hold ? 1 : -1;
    if (m_holdTop == 0)
        showRows(&m_root);
}

std::vector<NodeData *> TreeModel::kill(NodeData *node)
{
    std::vector<NodeData *> all{node};
    for (size_t i = 0; i < all.size(); ++i) {
        NodeData *n = all[i];
        for (const auto &c : n->children)
            all.push_back(c.get());
        n->model = nullptr;
        if (m_narrowing && !n->children.empty())
            m_narrowing->below.remove(n);
        if (!n->key.isEmpty()) {
            const auto it = m_byKey.find(n->key);
            if (it != m_byKey.end() && *it == n)
                m_byKey.erase(it);
        }
        --m_count;
    }
    return all;
}

void TreeModel::release(const std::vector<NodeData *> &subtree)
{
    // A Node kept by a handler holds only its own record, not the subtree
    // that hung below it.
    if (subtree.empty())
        return;
    NodeData *top = subtree.front();
    std::vector<std::shared_ptr<NodeData>> below = std::move(top->children);
    top->children.clear();
    top->parent = nullptr;
    std::vector<std::shared_ptr<NodeData>> pending;
    for (auto &n : below)
        unlinkSubtree(std::move(n), pending);
}

void TreeModel::renumber(NodeData *parent, int from)
{
    for (size_t i = size_t(from); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
}

void TreeModel::setText(NodeData *node, const QString &text)
{
    node->text = text;
    topLevelChanged(node->parent);
    if (shown(node)) {
        const QModelIndex index = indexOfRow(node);
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TreeModel::extraDataChanged(const NodeData *node)
{
    if (!node) {
        const int rows = rowCountOf(&m_root);
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0));
        return;
    }
    if (node->model == this && shown(node)) {
        const QModelIndex i = indexOfRow(node);
        Q_EMIT dataChanged(i, i);
    }
}

QModelIndex TreeModel::indexOf(NodeData *node)
{
    if (!node || node->model != this || node == &m_root)
        return {};
    if (m_narrowing && !passesNarrowing(node))
        return {};
    std::vector<NodeData *> hidden; // ancestors whose children are not all rows yet, nearest first
    for (NodeData *n = node; n->parent; n = n->parent) {
        if (!narrowedChildren(n->parent) && n->row >= n->parent->rows)
            hidden.push_back(n->parent);
    }
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        showRows(*it);
    return createIndex(rowOf(node), 0, node);
}

QModelIndex TreeModel::indexOfRow(const NodeData *node) const
{
    if (node == &m_root)
        return {};
    return createIndex(rowOf(node), 0, const_cast<NodeData *>(node));
}

int TreeModel::rowOf(const NodeData *node) const
{
    const NodeData *parent = node->parent;
    if (!parent)
        return -1;
    if (const auto *list = narrowedChildren(parent)) {
        // In tree order, so in the order of their places among the children.
        const auto it = std::lower_bound(list->begin(), list->end(), node->row,
                                         [](const NodeData *n, int row) { return n->row < row; });
        return it != list->end() && *it == node ? int(it - list->begin()) : -1;
    }
    return node->row < parent->rows ? node->row : -1;
}

bool TreeModel::shown(const NodeData *node) const
{
    for (const NodeData *n = node; n != &m_root; n = n->parent) {
        if (!n->parent || rowOf(n) < 0)
            return false;
    }
    return true;
}

bool TreeModel::passesNarrowing(const NodeData *node) const
{
    if (!m_narrowing)
        return true;
    for (const NodeData *n = node; n && n != &m_root; n = n->parent) {
        const auto *list = narrowedChildren(n->parent);
        if (list && !std::binary_search(list->begin(), list->end(), n,
                                        [](const NodeData *a, const NodeData *b) { return a->row < b->row; }))
            return false;
    }
    return true;
}

void TreeModel::relayout(const std::function<void()> &change)
{
    ++m_announcing;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<NodeData *> nodes;
    nodes.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        nodes.push_back(nodeAt(index));
    change();
    QModelIndexList after;
    after.reserve(before.size());
    for (NodeData *node : nodes)
        after.append(node && node->model == this && shown(node) ? createIndex(rowOf(node), 0, node) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
    --m_announcing;
}

void TreeModel::setNarrowing(std::unique_ptr<Narrowing> n)
{
    if (!n && !m_narrowing)
        return;
    relayout([&] {
        m_narrowing = std::move(n);
        if (m_narrowing)
            for (auto it = m_narrowing->below.begin(); it != m_narrowing->below.end(); ++it)
                allRows(const_cast<NodeData *>(it.key()));
    });
}

void TreeModel::allRows(NodeData *owner)
{
    // The children of a narrowed node are read: they all count as rows, for
    // when it shows them all again.
    owner->rowsShown = true;
    owner->rows = int(owner->children.size());
}

void TreeModel::setNarrowedChildren(const NodeData *owner, std::vector<NodeData *> shownChildren, bool narrowed)
{
    if (!m_narrowing || owner == &m_root)
        return;
    relayout([&] {
        if (narrowed) {
            m_narrowing->below.insert(owner, std::move(shownChildren));
            allRows(const_cast<NodeData *>(owner));
        } else
            m_narrowing->below.remove(owner);
    });
}

void TreeModel::showRows(NodeData *node)
{
    node->rowsShown = true;
    const int count = int(node->children.size());
    if (node->rows >= count)
        return;
    if (!announces(node)) {
        // Rows the views do not show: the next narrowing shows them.
        node->rows = count;
        return;
    }
    // Appended after the last row: Qt moves no persistent index.
    ++m_announcing;
    beginInsertRows(indexOfRow(node), node->rows, count - 1);
    node->rows = count;
    endInsertRows();
    --m_announcing;
}

// ---- QAbstractItemModel ----

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || parent.column() > 0)
        return {};
    const NodeData *p = nodeOrRoot(parent);
    const int rows = rowCountOf(p);
    if (row >= rows)
        return {};
    // Views lay rows out one after the other, asking each one's children
    // next: its record read ahead, a long list costs no wait on memory a row.
    if (row + kReadAhead < rows)
        __builtin_prefetch(childAtRow(p, row + kReadAhead));
    return createIndex(row, 0, childAtRow(p, row));
}

QModelIndex TreeModel::parent(const QModelIndex &child) const
{
    const NodeData *n = nodeAt(child);
    if (!n || !n->parent || n->parent == &m_root)
        return {};
    return indexOfRow(n->parent);
}

QModelIndex TreeModel::sibling(int row, int column, const QModelIndex &index) const
{
    const NodeData *n = nodeAt(index);
    if (!n || !n->parent || column != 0 || row < 0 || row >= rowCountOf(n->parent))
        return {};
    return createIndex(row, 0, childAtRow(n->parent, row));
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return rowCountOf(nodeOrRoot(parent));
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TreeModel::hasChildren(const QModelIndex &parent) const
{
    return parent.column() <= 0 && !nodeOrRoot(parent)->children.empty();
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    const NodeData *n = nodeAt(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return n->text;
    case Qt::DecorationRole:
        if (n->image < 0)
            return {};
        if (m_icons[n->image].isNull())
            m_icons[n->image] = TreeIcons::icon(TreeIcons::allKeys().at(n->image));
        return m_icons[n->image];
    default:
        return extraData ? extraData(n, role) : QVariant();
    }
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    NodeData *n = nodeAt(index);
    if (!n || n->model != this || role != Qt::EditRole)
        return false;
    setText(n, value.toString());
    return true;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    // Nothing is dragged or dropped: no node has mime data, none takes a drop.
    const NodeData *n = nodeAt(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->alive() && editable && editable(n))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TreeModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    // Nothing is fetched while a change is being announced: a listener that
    // fetches from its slot would start a second change inside the first.
    if (m_announcing > 0)
        return false;
    const NodeData *p = nodeOrRoot(parent);
    return !narrowedChildren(p) && p->rows < int(p->children.size()) && !(holdRows && holdRows(parent));
}

void TreeModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        showRows(const_cast<NodeData *>(nodeOrRoot(parent)));
}

bool TreeModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.column() > 0)
        return false;
    NodeData *p = const_cast<NodeData *>(nodeOrRoot(parent));
    if (row < 0 || count < 0 || row + count > rowCountOf(p))
        return false;
    if (narrowedChildren(p)) {
        // Rows of a narrowed list need not be children side by side.
        for (int i = row + count - 1; i >= row; --i)
            remove(childAtRow(p, i));
    } else if (count > 0) {
        removeRun(p, row, count);
    }
    return true;
}

} // namespace orv
