#include "treeview.h"

#include "treeicons.h"
#include "twips.h"

#include <QHash>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace orv {

// What a Node shares with the view. The view clears view and item the moment
// the node leaves the tree; from then on every Node holding it fails safely.
struct NodeData {
    TreeView *view = nullptr;        // not owned; null once the node is gone
    QTreeWidgetItem *item = nullptr; // owned by the view's model; null once gone
    QString key;                     // empty: the node has no key
    Variant tag;
    QString image;
};

namespace {

Error nodeRemoved()
{
    return makeError(ErrorNumber::NodeRemoved, QStringLiteral("The node has been removed from the tree"));
}

Error noNode()
{
    return makeError(ErrorNumber::ObjectRequired, QStringLiteral("Object required"));
}

Error elementNotFound()
{
    return makeError(ErrorNumber::InvalidKey, QStringLiteral("Element not found"));
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

QString editorText(QWidget *editor)
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    return user.isValid() ? user.read(editor).toString() : QString();
}

void setEditorText(QWidget *editor, const QString &text)
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (user.isValid())
        user.write(editor, text);
}

// Tells the view which widget edits a label, since QAbstractItemView keeps
// its editors to itself.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(QObject *parent, QPointer<QWidget> *editor) : QStyledItemDelegate(parent), m_editor(editor) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        *m_editor = w;
        return w;
    }

private:
    QPointer<QWidget> *m_editor; // not owned: the view's record of its editor
};

} // namespace

struct TreeView::Private {
    QHash<QString, std::shared_ptr<NodeData>> byKey;                  // keyed nodes only
    QHash<const QTreeWidgetItem *, std::shared_ptr<NodeData>> byItem; // every node
    int quietExpansion = 0;       // > 0 while the program expands: no Expand event
    int programmaticSelections = 0; // counts setSelectedNode, to tell gestures apart
    std::shared_ptr<NodeData> editing; // the node whose label is being edited
    QPointer<QWidget> editor;          // its editor widget, while open (owned by the view)
    std::optional<QString> committed;  // text the editor handed in, until it closes
    std::shared_ptr<NodeData> ending;  // the edited node while AfterLabelEdit runs
    // A slow second click starts the edit once no double-click followed it.
    QTimer slowClick;
    QPersistentModelIndex slowClickIndex;
    bool releaseEndsDoubleClick = false;
    bool fittingColumn = false;
    QList<QMetaObject::Connection> connections;

    // Marks item and everything below it dead and drops them from the maps.
    void forget(QTreeWidgetItem *item)
    {
        QList<QTreeWidgetItem *> pending{item};
        while (!pending.isEmpty()) {
            QTreeWidgetItem *it = pending.takeLast();
            for (int i = 0; i < it->childCount(); ++i)
                pending.append(it->child(i));
            const auto found = byItem.find(it);
            if (found == byItem.end())
                continue;
            const std::shared_ptr<NodeData> d = found.value();
            byItem.erase(found);
            if (!d->key.isEmpty())
                byKey.remove(d->key);
            kill(*d);
        }
    }

    void forgetAll()
    {
        for (const auto &d : std::as_const(byItem))
            kill(*d);
        byItem.clear();
        byKey.clear();
    }

    void kill(NodeData &d)
    {
        d.view = nullptr;
        d.item = nullptr;
        if (editing.get() == &d) {
            editing.reset();
            committed.reset();
        }
    }
};

// ---- Node ----

bool Node::isAlive() const
{
    return d && d->view;
}

#define ORV_NODE_ALIVE()                                                                           \
    do {                                                                                           \
        if (!d)                                                                                    \
            return noNode();                                                                       \
        if (!d->view)                                                                              \
            return nodeRemoved();                                                                  \
    } while (0)

Result<QString> Node::key() const
{
    ORV_NODE_ALIVE();
    return d->key;
}

Result<QString> Node::text() const
{
    ORV_NODE_ALIVE();
    return d->item->text(0);
}

Status Node::setText(const QString &text) const
{
    ORV_NODE_ALIVE();
    d->item->setText(0, text);
    return {};
}

Result<Variant> Node::tag() const
{
    ORV_NODE_ALIVE();
    return d->tag;
}

Status Node::setTag(const Variant &tag) const
{
    ORV_NODE_ALIVE();
    d->tag = tag;
    return {};
}

Result<QString> Node::image() const
{
    ORV_NODE_ALIVE();
    return d->image;
}

Result<Node> Node::parent() const
{
    ORV_NODE_ALIVE();
    return d->view->nodeOf(d->item->parent());
}

Result<Node> Node::child() const
{
    ORV_NODE_ALIVE();
    return d->item->childCount() > 0 ? d->view->nodeOf(d->item->child(0)) : Node();
}

Result<int> Node::children() const
{
    ORV_NODE_ALIVE();
    return d->item->childCount();
}

Result<bool> Node::expanded() const
{
    ORV_NODE_ALIVE();
    return d->item->isExpanded();
}

Status Node::setExpanded(bool expanded) const
{
    ORV_NODE_ALIVE();
    TreeView::Private &p = *d->view->p;
    ++p.quietExpansion;
    d->item->setExpanded(expanded);
    --p.quietExpansion;
    return {};
}

#undef ORV_NODE_ALIVE

QTreeWidgetItem *Node::item() const
{
    return d ? d->item : nullptr;
}

TreeView *Node::view() const
{
    return d ? d->view : nullptr;
}

// ---- TreeView ----

TreeView::TreeView(QWidget *parent) : QTreeWidget(parent), p(std::make_unique<Private>())
{
    // The application's font at its own size stands for the classic small
    // dialog font, so the tree looks native wherever it runs: none is set.
    setColumnCount(1);
    setHeaderHidden(true);
    setIconSize(QSize(16, 16));
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new LabelDelegate(this, &p->editor));
    // The one column is as wide as the surface or the longest label (see
    // updateGeometries), so a long name scrolls instead of being cut and a
    // click anywhere on a row is on its node.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);

    p->slowClick.setSingleShot(true);
    connect(&p->slowClick, &QTimer::timeout, this, [this] {
        const QPersistentModelIndex index = std::exchange(p->slowClickIndex, {});
        if (index.isValid() && index == currentIndex() && state() == NoState)
            edit(index, AllEditTriggers, nullptr);
    });

    // However items leave the model (our remove and clear, or QTreeWidget's own
    // calls), their Nodes go dead before the items are freed.
    p->connections.append(connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      QTreeWidgetItem *owner = parent.isValid() ? itemFromIndex(parent) : nullptr;
                                      for (int row = first; row <= last; ++row) {
                                          QTreeWidgetItem *it = owner ? owner->child(row) : topLevelItem(row);
                                          if (it)
                                              p->forget(it);
                                      }
                                  }));
    p->connections.append(
        connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { p->forgetAll(); }));
    p->connections.append(connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (p->quietExpansion > 0 || item->childCount() == 0)
            return;
        if (const Node n = nodeOf(item))
            Q_EMIT expand(n);
    }));
}

TreeView::~TreeView()
{
    // QTreeWidget frees the items after this body; Nodes must be dead by then
    // and the model's signals must no longer reach Private.
    for (const auto &c : std::as_const(p->connections))
        disconnect(c);
    p->forgetAll();
}

void TreeView::clearNodes()
{
    p->forgetAll();
    clear();
}

Result<Node> TreeView::add(const QString &relative, int relationship, const QString &key, const QString &text,
                           const QString &image)
{
    if (!key.isEmpty() && p->byKey.contains(key))
        return makeError(ErrorNumber::DuplicateKey, QStringLiteral("Key is not unique in collection"));
    if (!image.isEmpty() && !TreeIcons::keys().contains(image))
        return elementNotFound();

    QTreeWidgetItem *parentItem = nullptr; // null: top level
    int row = topLevelItemCount();
    if (!relative.isEmpty()) {
        const std::shared_ptr<NodeData> rel = p->byKey.value(relative);
        if (!rel)
            return elementNotFound();
        QTreeWidgetItem *relItem = rel->item;
        QTreeWidgetItem *siblingsOwner = relItem->parent();
        // The relative's row costs a search among its siblings: only Next
        // and Previous need it (Child, the common case, stays O(1)).
        const auto relRow = [&] {
            return siblingsOwner ? siblingsOwner->indexOfChild(relItem) : indexOfTopLevelItem(relItem);
        };
        switch (relationship) {
        case First: parentItem = siblingsOwner; row = 0; break;
        case Last:
            parentItem = siblingsOwner;
            row = siblingsOwner ? siblingsOwner->childCount() : topLevelItemCount();
            break;
        case Next: parentItem = siblingsOwner; row = relRow() + 1; break;
        case Previous: parentItem = siblingsOwner; row = relRow(); break;
        case Child: parentItem = relItem; row = relItem->childCount(); break;
        default:
            return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        }
    }

    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!image.isEmpty())
        item->setIcon(0, TreeIcons::icon(image));

    auto d = std::make_shared<NodeData>();
    d->view = this;
    d->item = item;
    d->key = key;
    d->image = image;
    p->byItem.insert(item, d);
    if (!key.isEmpty())
        p->byKey.insert(key, d);

    if (parentItem)
        parentItem->insertChild(row, item);
    else
        insertTopLevelItem(row, item);
    return Node(d);
}

Status TreeView::remove(const Node &node)
{
    if (!node.d)
        return noNode();
    if (!node.d->view)
        return nodeRemoved();
    if (node.d->view != this)
        return elementNotFound();
    QTreeWidgetItem *item = node.d->item;
    p->forget(item);
    delete item;
    return {};
}

Result<Node> TreeView::node(const QString &key) const
{
    const std::shared_ptr<NodeData> d = key.isEmpty() ? nullptr : p->byKey.value(key);
    if (!d)
        return elementNotFound();
    return Node(d);
}

int TreeView::nodeCount() const
{
    return int(p->byItem.size());
}

QList<Node> TreeView::topLevelNodes() const
{
    QList<Node> list;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (const Node n = nodeOf(topLevelItem(i)))
            list.append(n);
    return list;
}

QList<Node> TreeView::childNodes(const Node &node) const
{
    QList<Node> list;
    if (!node.isAlive() || node.d->view != this)
        return list;
    QTreeWidgetItem *item = node.d->item;
    for (int i = 0; i < item->childCount(); ++i)
        if (const Node n = nodeOf(item->child(i)))
            list.append(n);
    return list;
}

Node TreeView::nodeOf(QTreeWidgetItem *item) const
{
    if (!item)
        return {};
    const std::shared_ptr<NodeData> d = p->byItem.value(item);
    return d ? Node(d) : Node();
}

Node TreeView::selectedNode() const
{
    QTreeWidgetItem *item = currentItem();
    return item && item->isSelected() ? nodeOf(item) : Node();
}

Status TreeView::setSelectedNode(const Node &node)
{
    if (!node.d)
        return noNode();
    if (!node.d->view)
        return nodeRemoved();
    if (node.d->view != this)
        return elementNotFound();
    ++p->programmaticSelections;
    setCurrentItem(node.d->item);
    return {};
}

Node TreeView::hitTest(double xTwips, double yTwips) const
{
    const QWidget *surface = viewport();
    const int x = Twips::toPixelsX(surface, xTwips);
    const int y = Twips::toPixelsY(surface, yTwips);
    if (x < 0 || y < 0 || x >= surface->width() || y >= surface->height())
        return {};
    // The row counts, not the label: move x into the column so a point right
    // of a short label still finds its row.
    const int left = header()->sectionViewportPosition(0);
    const int right = left + std::max(1, header()->sectionSize(0)) - 1;
    return nodeOf(itemAt(QPoint(std::clamp(x, left, right), y)));
}

Status TreeView::startLabelEdit()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || !item->isSelected())
        return {};
    edit(indexFromItem(item), AllEditTriggers, nullptr);
    return {};
}

Node TreeView::editingNode() const
{
    const std::shared_ptr<NodeData> &d = p->editing ? p->editing : p->ending;
    return d && d->view ? Node(d) : Node();
}

Status TreeView::commitLabelEdit(const QString &text)
{
    if (!p->editing)
        return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("No label is being edited"));
    if (QWidget *editor = p->editor) {
        setEditorText(editor, text);
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        return {};
    }
    // The editor could not open (the view is not laid out): end the edit all the same.
    const Node node(p->editing);
    p->editing.reset();
    p->committed.reset();
    finishLabelEdit(node, text);
    return {};
}

void TreeView::cancelLabelEdit()
{
    if (QWidget *editor = p->editor) {
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return;
    }
    p->editing.reset();
    p->committed.reset();
}

void TreeView::userExpand(const Node &node)
{
    if (!node.isAlive() || node.d->view != this)
        return;
    QTreeWidgetItem *item = node.d->item;
    if (item->childCount() == 0 || item->isExpanded())
        return;
    item->setExpanded(true); // through itemExpanded, as the user's expansion is
}

void TreeView::userClick(const Node &node)
{
    if (!node.isAlive() || node.d->view != this)
        return;
    setCurrentItem(node.d->item);
    Q_EMIT nodeClick(node);
}

void TreeView::userDoubleClick()
{
    if (QTreeWidgetItem *item = currentItem(); item && item->childCount() > 0)
        item->setExpanded(!item->isExpanded());
    Q_EMIT dblClick();
}

void TreeView::userMouseUp(int button, int shift, double xTwips, double yTwips)
{
    Q_EMIT mouseUp(button, shift, xTwips, yTwips);
}

bool TreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == SelectedClicked && (editTriggers() & SelectedClicked)) {
        // A second click on the selected node: start once it is clear that it
        // was not the first half of a double-click.
        if (index.isValid() && state() == NoState) {
            p->slowClickIndex = index;
            p->slowClick.start(QApplication::doubleClickInterval());
        }
        return false;
    }
    const bool opens = index.isValid() && index.column() == 0
                       && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!opens)
        return QTreeWidget::edit(index, trigger, event);

    const Node target = nodeOf(itemFromIndex(index));
    if (!target)
        return false;
    if (p->editing == target.d && p->editor)
        return QTreeWidget::edit(index, trigger, event); // already editing: focus the editor
    if (p->editor)
        static_cast<void>(commitLabelEdit(editorText(p->editor))); // one label at a time: end the other edit as leaving it would

    const QPersistentModelIndex persistent(index);
    bool cancel = false;
    Q_EMIT beforeLabelEdit(&cancel);
    if (cancel || !target.isAlive() || !persistent.isValid())
        return false;

    p->editing = target.d;
    p->committed.reset();
    p->editor = nullptr;
    if (!QTreeWidget::edit(persistent, trigger, event) || !p->editor) {
        p->editing.reset();
        return false;
    }
    return true;
}

void TreeView::commitData(QWidget *editor)
{
    if (p->editing && editor == p->editor) {
        // Held back: the label changes only after AfterLabelEdit, when closed.
        p->committed = editorText(editor);
        return;
    }
    QTreeWidget::commitData(editor);
}

void TreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool ours = p->editing && editor == p->editor;
    if (!ours) {
        QTreeWidget::closeEditor(editor, hint);
        return;
    }
    const Node node(p->editing);
    const std::optional<QString> text = p->committed;
    p->editing.reset();
    p->committed.reset();
    p->editor = nullptr;
    // Tab would move on to edit the next label; a tree's edit ends here.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    // The editor is closed before the event, so a message box shown by the
    // handler cannot take its focus and end the same edit a second time.
    QTreeWidget::closeEditor(editor, hint);
    if (text && hint != QAbstractItemDelegate::RevertModelCache)
        finishLabelEdit(node, *text);
}

void TreeView::finishLabelEdit(const Node &node, const QString &text)
{
    if (!node.isAlive())
        return;
    bool cancel = false;
    const std::shared_ptr<NodeData> outer = std::exchange(p->ending, node.d);
    Q_EMIT afterLabelEdit(&cancel, text);
    p->ending = outer;
    if (!cancel && node.isAlive())
        node.d->item->setText(0, text);
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects: a right click names the node under the
    // pointer for the popup (through hitTest) and leaves the selection as is.
    p->slowClick.stop();
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const Node target = nodeOf(itemAt(event->position().toPoint()));
    const bool wasExpanded = target && target.d->item->isExpanded();
    const int selections = p->programmaticSelections;
    QTreeWidget::mousePressEvent(event);
    // A press that opened or closed the node was on its expand button.
    if (target.isAlive() && p->programmaticSelections == selections && currentItem() == target.d->item
        && target.d->item->isExpanded() == wasExpanded)
        Q_EMIT nodeClick(target);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool endsDoubleClick = std::exchange(p->releaseEndsDoubleClick, false);
        QTreeWidget::mouseReleaseEvent(event);
        if (endsDoubleClick)
            p->slowClick.stop(); // the release of a double-click is no slow click
    } else {
        event->accept();
    }
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), Twips::fromPixelsX(viewport(), pos.x()),
                   Twips::fromPixelsY(viewport(), pos.y()));
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    p->slowClick.stop();
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    p->releaseEndsDoubleClick = true;
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void TreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Asterisk) {
        // QTreeView's own expand-all walks indexes that the Expand handlers
        // invalidate as they load children; walk Nodes instead.
        if (const Node n = selectedNode())
            expandBelow(n);
        event->accept();
        return;
    }
    p->slowClick.stop();
    const QTreeWidgetItem *before = currentItem();
    const int selections = p->programmaticSelections;
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem *after = currentItem();
    // Arrows, Home/End, Page keys and type-ahead select as a click does.
    if (after && after != before && after->isSelected() && p->programmaticSelections == selections)
        if (const Node n = nodeOf(after))
            Q_EMIT nodeClick(n);
}

QItemSelectionModel::SelectionFlags TreeView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Ctrl+click would deselect the node and Ctrl+arrows move without
    // selecting: a tree of this kind always has its cursor's node selected.
    if (index.isValid() && event && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTreeWidget::selectionCommand(index, event);
}

void TreeView::updateGeometries()
{
    QTreeWidget::updateGeometries();
    if (p->fittingColumn)
        return;
    p->fittingColumn = true;
    const int width = std::max(sizeHintForColumn(0), viewport()->width());
    if (header()->sectionSize(0) != width)
        header()->resizeSection(0, width);
    p->fittingColumn = false;
}

void TreeView::expandBelow(const Node &node)
{
    QList<Node> pending{node};
    while (!pending.isEmpty()) {
        const Node n = pending.takeFirst();
        if (!n.isAlive())
            continue;
        userExpand(n);
        pending.append(childNodes(n));
    }
}

} // namespace orv
