#include "treeview.h"

#include "treeicons.h"
#include "treemodel.h"
#include "twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace orv {

namespace {

Error nodeRemoved()
{
    return makeError(ErrorNumber::NodeRemoved, QCoreApplication::translate("orv::TreeView", "The node has been removed from the tree"));
}

Error noNode()
{
    return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::TreeView", "Object required"));
}

Error elementNotFound()
{
    return makeError(ErrorNumber::InvalidKey, QCoreApplication::translate("orv::TreeView", "Element not found"));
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

// text between two marks of its own direction (U+200E or U+200F).
QString markedInItsDirection(const QString &text)
{
    const QChar mark(text.isRightToLeft() ? 0x200F : 0x200E);
    return mark + text + mark;
}

// The room between a label and the text drawn after it, in pixels.
constexpr int kSuffixGap = 8;

// Draws a label as the style does, or, where the owner marks parts of it or
// gives a text to draw after it (TreeView::ExtraRole), with the marked parts
// on a highlight and the text after it muted. Tells the view which widget
// edits a label, since QAbstractItemView keeps its editors to itself.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(QObject *parent, QPointer<QWidget> *editor) : QStyledItemDelegate(parent), m_editor(editor) {}

    // A label is drawn in its own direction, marked at both ends (a
    // left-to-right or right-to-left mark, as its first strong letter is):
    // "DefaultValue=" stays so in a right-to-left tree, a name in Arabic keeps
    // its order in a left-to-right one. Marks, not isolates, so that no other
    // font is asked for them and rows keep their height. Only what is drawn:
    // the editor and the model keep the text itself.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return markedInItsDirection(QStyledItemDelegate::displayText(value, locale));
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        *m_editor = w;
        return w;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<int> marks = index.data(TreeView::HighlightRole).value<QList<int>>();
        const QString suffix = index.data(TreeView::SuffixRole).toString();
        if (marks.isEmpty() && suffix.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear(); // the style draws the row, its selection and picture; the text is drawn here
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(textMargin(widget), 0, -textMargin(widget), 0);
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor ink = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);

        const QColor paper = opt.palette.color(group, QPalette::Base);
        const QColor accent = opt.palette.color(group, QPalette::Highlight);
        const auto mix = [](int a, int b) { return a + (b - a) * 45 / 100; };
        const QColor marked(mix(paper.red(), accent.red()), mix(paper.green(), accent.green()),
                            mix(paper.blue(), accent.blue()));

        QTextLayout layout(text, opt.font, painter->device());
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype i = 0; i + 1 < marks.size(); i += 2) {
            QTextLayout::FormatRange r;
            r.start = marks[i] + 1; // after the mark displayText begins with
            r.length = marks[i + 1];
            if (selected) {
                r.format.setFontUnderline(true);
            } else {
                // A tint of the selection's colour on the paper, the text's
                // ink over it: as readable on a dark or high-contrast palette.
                r.format.setBackground(marked);
                r.format.setForeground(ink);
            }
            formats.append(r);
        }
        layout.setFormats(formats);
        // The label's glyphs start at the line's left end whatever their direction; where the line sits is chosen below.
        QTextOption textOption(Qt::AlignLeft | Qt::AlignAbsolute);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QFontMetrics fm(opt.font);
        const int y = area.top() + (area.height() - fm.height()) / 2;
        const int textWidth = line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;
        // A right-to-left row begins at the right: the label beside its
        // picture there, the text after it on the label's left.
        const bool rightToLeft = opt.direction == Qt::RightToLeft;
        const int textLeft = rightToLeft ? area.right() + 1 - textWidth : area.left();
        painter->save();
        painter->setPen(ink);
        painter->setClipRect(opt.rect);
        if (line.isValid())
            layout.draw(painter, QPointF(textLeft, y));
        if (!suffix.isEmpty()) {
            QColor muted = ink;
            muted.setAlphaF(selected ? 0.75 : 0.55);
            painter->setPen(muted);
            const QRect after = rightToLeft
                                    ? QRect(opt.rect.left(), area.top(), std::max(0, textLeft - kSuffixGap - opt.rect.left()),
                                            area.height())
                                    : QRect(textLeft + textWidth + kSuffixGap, area.top(),
                                            std::max(0, opt.rect.right() - (textLeft + textWidth + kSuffixGap)),
                                            area.height());
            painter->drawText(after,
                              (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter
                                  | Qt::TextSingleLine,
                              suffix);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString suffix = index.data(TreeView::SuffixRole).toString();
        if (!suffix.isEmpty())
            size.rwidth() += kSuffixGap + QFontMetrics(option.font).horizontalAdvance(suffix);
        return size;
    }

private:
    static int textMargin(const QWidget *widget)
    {
        QStyle *style = widget ? widget->style() : QApplication::style();
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

    QPointer<QWidget> *m_editor; // not owned: the view's record of its editor
};

} // namespace

struct TreeView::Private {
    TreeModel *model = nullptr;   // owned by the view (QObject child)
    int quietExpansion = 0;       // > 0 while the program expands: no Expand event
    int programmaticSelections = 0; // counts setSelectedNode, to tell gestures apart
    NodeRef editing; // the node whose label is being edited
    QPointer<QWidget> editor;          // its editor widget, while open (owned by the view)
    std::optional<QString> committed;  // text the editor handed in, until it closes
    NodeRef ending;  // the edited node while AfterLabelEdit runs
    // A slow second click starts the edit once no double-click followed it.
    QTimer slowClick;
    QPersistentModelIndex slowClickIndex;
    bool releaseEndsDoubleClick = false;
    bool fittingColumn = false;
    // While many nodes are opened at once (ManyExpansions) a selection made by
    // a handler waits for the end: selecting a row lays out the whole view.
    int bulk = 0;
    NodeRef bulkSelection;
    // While narrowed: the nodes left open that it hides, the selection it
    // hides, and what to scroll back to once every node shows again.
    std::vector<NodeRef> hiddenOpen;
    NodeRef hiddenSelection;
    NodeRef topBeforeNarrowing;
    NodeRef selectedBeforeNarrowing;

    bool alive(const NodeRef &d) const { return d && d->model == model && !model->isDead(); }
    // Whether node is a live node of this view: 424 for none, 35605 for a
    // gone one, 35601 for one of another tree.
    Status own(const Node &node) const;
};

// ---- Node ----

Status TreeView::Private::own(const Node &node) const
{
    if (!node.d)
        return noNode();
    if (!node.d->alive())
        return nodeRemoved();
    if (node.d->model != model)
        return elementNotFound();
    return {};
}

bool Node::isAlive() const
{
    return d && d->alive();
}

#define ORV_NODE_ALIVE()                                                                           \
    do {                                                                                           \
        if (!d)                                                                                    \
            return noNode();                                                                       \
        if (!d->alive())                                                                           \
            return nodeRemoved();                                                                  \
    } while (0)

Result<QString> Node::key() const
{
    ORV_NODE_ALIVE();
    return d->model->key(d.get());
}

Result<QString> Node::text() const
{
    ORV_NODE_ALIVE();
    return d->model->text(d.get());
}

Status Node::setText(const QString &text) const
{
    ORV_NODE_ALIVE();
    d->model->setText(d.get(), text);
    return {};
}

Result<Variant> Node::tag() const
{
    ORV_NODE_ALIVE();
    return d->model->tag(d.get());
}

Status Node::setTag(const Variant &tag) const
{
    ORV_NODE_ALIVE();
    d->model->setTag(d.get(), tag);
    return {};
}

Result<QString> Node::image() const
{
    ORV_NODE_ALIVE();
    return d->image < 0 ? QString() : TreeIcons::allKeys().at(d->image);
}

Result<Node> Node::parent() const
{
    ORV_NODE_ALIVE();
    if (d->parent == d->model->root())
        return Node();
    return Node(TreeModel::shared(d->parent));
}

Result<Node> Node::child() const
{
    ORV_NODE_ALIVE();
    return d->childCount() == 0 ? Node() : Node(TreeModel::shared(d->childAt(0)));
}

Result<Node> Node::next() const
{
    ORV_NODE_ALIVE();
    const int after = d->row + 1;
    return after < d->parent->childCount() ? Node(TreeModel::shared(d->parent->childAt(after))) : Node();
}

Result<int> Node::children() const
{
    ORV_NODE_ALIVE();
    return d->childCount();
}

Result<bool> Node::expanded() const
{
    ORV_NODE_ALIVE();
    // A node that is no row of the model yet cannot have been opened, unless
    // it was left open where a narrowing hides it.
    if (!TreeModel::isRow(d.get()))
        return d->model->view()->isOpenWhileHidden(d.get());
    return d->model->view()->isExpanded(d->model->indexOf(d.get()));
}

Status Node::setExpanded(bool expanded) const
{
    ORV_NODE_ALIVE();
    d->model->view()->setNodeExpanded(d.get(), expanded, true);
    return {};
}

#undef ORV_NODE_ALIVE

QModelIndex Node::index() const
{
    return isAlive() ? d->model->indexOf(d.get()) : QModelIndex();
}

TreeView *Node::view() const
{
    return isAlive() ? d->model->view() : nullptr;
}

// ---- TreeView ----

TreeView::TreeView(QWidget *parent) : QTreeView(parent), p(std::make_unique<Private>())
{
    p->model = new TreeModel(this);
    // Children wait for the Expand handler while this view opens their node:
    // the placeholder it removes then never becomes a row.
    p->model->holdRows = [this](const QModelIndex &index) { return isExpanded(index); };
    p->model->expandButtonChanged = [this](NodeData *) { scheduleDelayedItemsLayout(); };
    setLabelEditable({});
    setModel(p->model);

    // The application's font at its own size stands for the classic small
    // dialog font, so the tree looks native wherever it runs: none is set.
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
    connect(this, &QTreeView::expanded, this, &TreeView::onExpanded);
}

TreeView::~TreeView()
{
    // The model goes after this body, with the view's other children; Nodes
    // held elsewhere must be dead by then, and no Expand may come.
    disconnect(this, &QTreeView::expanded, this, &TreeView::onExpanded);
    p->model->holdRows = nullptr;
    p->model->expandButtonChanged = nullptr;
    p->model->editable = nullptr;
    p->model->shownText = nullptr;
    p->model->description = nullptr;
    p->model->forgetAll();
}

void TreeView::onExpanded(const QModelIndex &index)
{
    NodeData *rec = TreeModel::nodeAt(index);
    if (!rec || rec->model != p->model)
        return;
    const NodeRef d = TreeModel::shared(rec);
    if (p->quietExpansion == 0 && d->childCount() > 0)
        Q_EMIT expand(Node(d));
    // The handler has had its say (removing a placeholder, adding children):
    // only now do the children become rows, in one insertion.
    if (!p->alive(d) || !TreeModel::isRow(d.get()))
        return;
    const QModelIndex now = p->model->indexOf(d.get());
    if (!isExpanded(now))
        return;
    if (!d->rowsShown() && d->childCount() == 0)
        scheduleDelayedItemsLayout(); // its expand button goes
    p->model->showRows(d.get());
}

void TreeView::setNodeExpanded(NodeData *node, bool expanded, bool quiet)
{
    if (p->model->narrowing() && !p->model->passesNarrowing(node)) {
        // Hidden: opened (its children read, as the view's opening reads
        // them) for when it shows again.
        auto &open = p->hiddenOpen;
        const auto it = std::find_if(open.begin(), open.end(), [&](const auto &d) { return d.get() == node; });
        if (!expanded) {
            if (it != open.end())
                open.erase(it);
            return;
        }
        if (it != open.end())
            return;
        const NodeRef d = TreeModel::shared(node);
        open.push_back(d);
        if (!quiet && d->childCount() > 0)
            Q_EMIT expand(Node(d));
        return;
    }
    if (!expanded && !TreeModel::isRow(node))
        return; // never shown, so never opened
    const QModelIndex index = p->model->indexOf(node);
    if (isExpanded(index) == expanded)
        return;
    // With a layout pending, QTreeView only notes the state: opening one
    // node then costs nothing in proportion to the rows already shown.
    scheduleDelayedItemsLayout();
    if (quiet)
        ++p->quietExpansion;
    if (expanded)
        QTreeView::expand(index); // the signal expand(Node) hides it
    else
        collapse(index);
    if (quiet)
        --p->quietExpansion;
}

void TreeView::clearNodes()
{
    p->model->clear();
}

bool TreeView::isOpenWhileHidden(const NodeData *node) const
{
    return std::any_of(p->hiddenOpen.begin(), p->hiddenOpen.end(), [&](const auto &d) { return d.get() == node; });
}

bool TreeView::isNarrowed() const
{
    return p->model->narrowing() != nullptr;
}

bool TreeView::isShown(const Node &node) const
{
    return p->alive(node.d) && p->model->passesNarrowing(node.d.get());
}

QList<Node> TreeView::openNodes() const
{
    std::vector<NodeRef> open = p->hiddenOpen;
    for (const QModelIndex &index : p->model->persistentIndexes()) {
        NodeData *d = TreeModel::nodeAt(index);
        if (d && d->model == p->model && isExpanded(index) && !isOpenWhileHidden(d))
            open.push_back(TreeModel::shared(d));
    }
    // By depth, then by the path of rows from the top: parents first, each level in tree order.
    auto path = [](const NodeData *d) {
        std::vector<int> rows;
        for (; d && d->parent; d = d->parent)
            rows.push_back(d->row);
        std::reverse(rows.begin(), rows.end());
        return rows;
    };
    std::vector<std::pair<std::vector<int>, NodeRef>> keyed;
    for (auto &d : open)
        if (p->alive(d))
            keyed.emplace_back(path(d.get()), std::move(d));
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
    QList<Node> out;
    for (auto &k : keyed)
        if (out.isEmpty() || out.last().d != k.second)
            out.append(Node(std::move(k.second)));
    return out;
}

TreeModel &TreeView::treeModel() const
{
    return *p->model;
}

NodeData *TreeView::record(const Node &node) const
{
    return p->alive(node.d) ? node.d.get() : nullptr;
}

void TreeView::setNarrowing(std::unique_ptr<TreeModel::Narrowing> n)
{
    if (!n && !isNarrowed())
        return;
    const bool dropping = !n;
    narrow([&] { p->model->setNarrowing(std::move(n)); }, dropping);
}

void TreeView::narrowChildren(const Node &owner, std::vector<NodeData *> shown, bool narrowed)
{
    if (!isNarrowed() || !p->alive(owner.d))
        return;
    narrow([&] { p->model->setNarrowedChildren(owner.d.get(), std::move(shown), narrowed); }, false);
}

void TreeView::narrow(const std::function<void()> &change, bool dropping)
{
    if (editingNode())
        cancelLabelEdit();
    const bool first = !isNarrowed();
    if (first) {
        const Node top = nodeOf(indexAt(QPoint(0, 0)));
        p->topBeforeNarrowing = top ? top.d : NodeRef();
        const Node selected = selectedNode();
        p->selectedBeforeNarrowing = selected ? selected.d : NodeRef();
    }
    // What is open and selected now, as the view keeps it.
    for (const QModelIndex &index : p->model->persistentIndexes()) {
        NodeData *d = TreeModel::nodeAt(index);
        if (d && d->model == p->model && isExpanded(index) && !isOpenWhileHidden(d))
            p->hiddenOpen.push_back(TreeModel::shared(d));
    }
    const Node selected = selectedNode();
    change();

    // Open again what shows again; keep the rest for later.
    std::vector<NodeRef> still;
    for (const NodeRef &d : std::exchange(p->hiddenOpen, {})) {
        if (!p->alive(d))
            continue;
        if (!p->model->passesNarrowing(d.get())) {
            still.push_back(d);
            continue;
        }
        const QModelIndex index = p->model->indexOf(d.get());
        if (index.isValid() && !isExpanded(index)) {
            scheduleDelayedItemsLayout();
            ++p->quietExpansion;
            QTreeView::expand(index);
            --p->quietExpansion;
        }
    }
    p->hiddenOpen = std::move(still);
    if (selected && !isShown(selected))
        p->hiddenSelection = selected.d;
    if (p->hiddenSelection && p->alive(p->hiddenSelection) && p->model->passesNarrowing(p->hiddenSelection.get())) {
        const Node back(std::exchange(p->hiddenSelection, {}));
        (void)setSelectedNode(back);
    }
    if (dropping) {
        p->hiddenOpen.clear();
        p->hiddenSelection.reset();
        const Node now = selectedNode();
        const bool moved = now && now.d != p->selectedBeforeNarrowing;
        const NodeRef top = std::exchange(p->topBeforeNarrowing, {});
        p->selectedBeforeNarrowing.reset();
        if (moved)
            scrollTo(now.index(), QAbstractItemView::PositionAtCenter);
        else if (p->alive(top))
            scrollTo(p->model->indexOf(top.get()), QAbstractItemView::PositionAtTop);
    }
}

TreeView::BulkAdd::BulkAdd(TreeView &view) : m_view(&view)
{
    m_view->p->model->holdTopLevelRows(true);
}

TreeView::BulkAdd::~BulkAdd()
{
    if (m_view)
        m_view->p->model->holdTopLevelRows(false);
}

void TreeView::showAddedRows()
{
    p->model->showPendingTopLevelRows();
}

namespace {

// The picture's index in the image list (-1 for none), or nothing for an unknown key.
std::optional<int> imageIndexOf(const QString &image)
{
    if (image.isEmpty())
        return -1;
    const int i = int(TreeIcons::allKeys().indexOf(image));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

Error duplicateKey()
{
    return makeError(ErrorNumber::DuplicateKey, QCoreApplication::translate("orv::TreeView", "Key is not unique in collection"));
}

} // namespace

Result<Node> TreeView::addChild(const Node &parent, const QString &key, const QString &text, const QString &image)
{
    if (Status own = p->own(parent); !own)
        return own.error();
    if (!key.isEmpty() && p->model->byKey(key))
        return duplicateKey();
    const std::optional<int> imageIndex = imageIndexOf(image);
    if (!imageIndex)
        return elementNotFound();
    NodeData *owner = parent.d.get();
    return Node(p->model->insert(owner, owner->childCount(), key, text, *imageIndex));
}

Result<Node> TreeView::add(const QString &relative, int relationship, const QString &key, const QString &text,
                           const QString &image)
{
    if (!key.isEmpty() && p->model->byKey(key))
        return duplicateKey();
    const std::optional<int> imageIndex = imageIndexOf(image);
    if (!imageIndex)
        return elementNotFound();

    NodeData *parent = p->model->root();
    int row = parent->childCount();
    if (!relative.isEmpty()) {
        NodeData *rel = p->model->byKey(relative);
        if (!rel)
            return elementNotFound();
        NodeData *siblingsOwner = rel->parent;
        switch (relationship) {
        case First: parent = siblingsOwner; row = 0; break;
        case Last: parent = siblingsOwner; row = siblingsOwner->childCount(); break;
        case Next: parent = siblingsOwner; row = rel->row + 1; break;
        case Previous: parent = siblingsOwner; row = rel->row; break;
        case Child: parent = rel; row = rel->childCount(); break;
        default:
            return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::TreeView", "Invalid procedure call or argument"));
        }
    }
    return Node(p->model->insert(parent, row, key, text, *imageIndex));
}

Status TreeView::remove(const Node &node)
{
    if (Status own = p->own(node); !own)
        return own.error();
    p->model->remove(node.d.get());
    return {};
}

Result<Node> TreeView::node(const QString &key) const
{
    NodeData *d = key.isEmpty() ? nullptr : p->model->byKey(key);
    if (!d)
        return elementNotFound();
    return Node(TreeModel::shared(d));
}

int TreeView::nodeCount() const
{
    return p->model->nodeCount();
}

QList<Node> TreeView::topLevelNodes() const
{
    QList<Node> list;
    const NodeData *root = p->model->root();
    list.reserve(root->childCount());
    for (int i = 0; i < root->childCount(); ++i)
        list.append(Node(TreeModel::shared(root->childAt(i))));
    return list;
}

QList<Node> TreeView::childNodes(const Node &node) const
{
    QList<Node> list;
    if (!p->alive(node.d))
        return list;
    list.reserve(node.d->childCount());
    for (int i = 0; i < node.d->childCount(); ++i)
        list.append(Node(TreeModel::shared(node.d->childAt(i))));
    return list;
}

Node TreeView::nodeOf(const QModelIndex &index) const
{
    NodeData *d = index.model() == p->model ? TreeModel::nodeAt(index) : nullptr;
    if (!d || d->model != p->model)
        return {};
    return Node(TreeModel::shared(d));
}

Node TreeView::selectedNode() const
{
    if (p->bulk > 0 && p->alive(p->bulkSelection))
        return Node(p->bulkSelection);
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? nodeOf(current) : Node();
}

Status TreeView::setSelectedNode(const Node &node)
{
    if (Status own = p->own(node); !own)
        return own.error();
    ++p->programmaticSelections;
    if (p->bulk > 0) {
        p->bulkSelection = node.d;
        return {};
    }
    selectQuietly(node.d);
    return {};
}

void TreeView::selectQuietly(const NodeRef &d)
{
    if (d && !p->model->passesNarrowing(d.get())) {
        // Hidden by the narrowing: selected once it shows again, as a click does.
        clearSelection();
        p->hiddenSelection = d;
        return;
    }
    setCurrentIndex(d ? p->model->indexOf(d.get()) : QModelIndex());
}

Node TreeView::keptSelection() const
{
    const Node shown = selectedNode();
    return shown ? shown : hiddenSelection();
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
    return nodeOf(indexAt(QPoint(std::clamp(x, left, right), y)));
}

void TreeView::setLabelEditable(std::function<bool(const Node &)> editable)
{
    if (!editable) {
        p->model->editable = [](const NodeData *) { return true; };
        return;
    }
    p->model->editable = [editable = std::move(editable)](const NodeData *n) {
        return editable(Node(TreeModel::shared(n)));
    };
}

void TreeView::setNodeWords(NodeWords words)
{
    auto wrap = [](std::function<QString(const Node &)> f) -> std::function<QString(const NodeData *)> {
        if (!f)
            return nullptr;
        return [f = std::move(f)](const NodeData *n) { return f(Node(TreeModel::shared(n))); };
    };
    p->model->shownText = wrap(std::move(words.shown));
    p->model->description = wrap(std::move(words.described));
    // What is drawn may be other words now.
    scheduleDelayedItemsLayout();
}

QString TreeView::shownText(const Node &node) const
{
    if (!node.isAlive() || node.view() != this)
        return {};
    return p->model->shownText ? p->model->shownText(node.d.get()) : p->model->text(node.d.get());
}

Status TreeView::startLabelEdit()
{
    const Node selected = selectedNode();
    if (!selected)
        return {};
    edit(selected.index(), AllEditTriggers, nullptr);
    return {};
}

Node TreeView::editingNode() const
{
    const NodeRef &d = p->editing ? p->editing : p->ending;
    return p->alive(d) ? Node(d) : Node();
}

Status TreeView::commitLabelEdit(const QString &text)
{
    if (p->editing && !p->alive(p->editing)) {
        // The node went while its label was open: the edit ended with it.
        p->editing.reset();
        p->committed.reset();
    }
    if (!p->editing)
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::TreeView", "No label is being edited"));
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
    if (!p->alive(node.d) || node.d->childCount() == 0 || node.expanded().valueOr(true))
        return;
    setNodeExpanded(node.d.get(), true, false); // through expanded(), as the user's expansion is
}

void TreeView::userClick(const Node &node)
{
    if (!p->alive(node.d))
        return;
    if (!isShown(node)) {
        // Hidden by the narrowing: selected once it shows again.
        clearSelection();
        p->hiddenSelection = node.d;
    } else {
        setCurrentIndex(p->model->indexOf(node.d.get()));
    }
    Q_EMIT nodeClick(node);
}

Node TreeView::hiddenSelection() const
{
    return p->alive(p->hiddenSelection) ? Node(p->hiddenSelection) : Node();
}

void TreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    // Another node chosen: the one a narrowing hid is no longer the selection.
    if (current.isValid())
        p->hiddenSelection.reset();
}

void TreeView::userDoubleClick()
{
    const QModelIndex current = currentIndex();
    if (NodeData *d = TreeModel::nodeAt(current); d && d->model == p->model && d->childCount() > 0)
        setNodeExpanded(d, !isExpanded(current), false);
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
        return QTreeView::edit(index, trigger, event);

    const Node target = nodeOf(index);
    if (!target)
        return false;
    if (p->editing == target.d && p->editor)
        return QTreeView::edit(index, trigger, event); // already editing: focus the editor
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
    if (!QTreeView::edit(persistent, trigger, event) || !p->editor) {
        p->editing.reset();
        return false;
    }
    return true;
}

void TreeView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The view would select the next row in place of the one going: a node
    // nobody chose, which the next Delete would be about.
    const QModelIndex current = currentIndex();
    bool taken = false;
    for (QModelIndex i = current; i.isValid() && !taken; i = i.parent())
        taken = i.parent() == parent && i.row() >= start && i.row() <= end;
    if (taken) {
        QModelIndex cursor = indexAbove(model()->index(start, 0, parent));
        if (!cursor.isValid() && end + 1 < model()->rowCount(parent))
            cursor = model()->index(end + 1, 0, parent);
        selectionModel()->setCurrentIndex(cursor, QItemSelectionModel::Clear);
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void TreeView::commitData(QWidget *editor)
{
    if (p->editing && editor == p->editor) {
        // Held back: the label changes only after AfterLabelEdit, when closed.
        p->committed = editorText(editor);
        return;
    }
    QTreeView::commitData(editor);
}

void TreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool ours = p->editing && editor == p->editor;
    if (!ours) {
        QTreeView::closeEditor(editor, hint);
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
    QTreeView::closeEditor(editor, hint);
    if (text && hint != QAbstractItemDelegate::RevertModelCache)
        finishLabelEdit(node, *text);
}

void TreeView::finishLabelEdit(const Node &node, const QString &text)
{
    if (!node.isAlive())
        return;
    bool cancel = false;
    const NodeRef outer = std::exchange(p->ending, node.d);
    Q_EMIT afterLabelEdit(&cancel, text);
    p->ending = outer;
    if (!cancel && node.isAlive())
        static_cast<void>(node.setText(text));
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
    const QModelIndex at = indexAt(event->position().toPoint());
    const Node target = nodeOf(at);
    const bool wasExpanded = target && isExpanded(at);
    const int selections = p->programmaticSelections;
    QTreeView::mousePressEvent(event);
    // A press that opened or closed the node was on its expand button.
    if (target.isAlive() && p->programmaticSelections == selections && nodeOf(currentIndex()) == target
        && target.expanded().valueOr(false) == wasExpanded)
        Q_EMIT nodeClick(target);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool endsDoubleClick = std::exchange(p->releaseEndsDoubleClick, false);
        QTreeView::mouseReleaseEvent(event);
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
    QTreeView::mouseDoubleClickEvent(event);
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
    const Node before = nodeOf(currentIndex());
    const int selections = p->programmaticSelections;
    QTreeView::keyPressEvent(event);
    const QModelIndex current = currentIndex();
    const Node after = nodeOf(current);
    // Arrows, Home/End, Page keys and type-ahead select as a click does.
    if (after && !(after == before) && selectionModel()->isSelected(current)
        && p->programmaticSelections == selections)
        Q_EMIT nodeClick(after);
}

QItemSelectionModel::SelectionFlags TreeView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Ctrl+click would deselect the node and Ctrl+arrows move without
    // selecting: a tree of this kind always has its cursor's node selected.
    if (index.isValid() && event && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTreeView::selectionCommand(index, event);
}

void TreeView::updateGeometries()
{
    QTreeView::updateGeometries();
    if (p->fittingColumn)
        return;
    p->fittingColumn = true;
    const int width = std::max(sizeHintForColumn(0), viewport()->width());
    if (header()->sectionSize(0) != width)
        header()->resizeSection(0, width);
    p->fittingColumn = false;
}

TreeView::ManyExpansions::ManyExpansions(TreeView &view) : m_view(&view)
{
    ++m_view->p->bulk;
}

TreeView::ManyExpansions::~ManyExpansions()
{
    if (!m_view)
        return;
    Private &p = *m_view->p;
    if (--p.bulk > 0)
        return;
    const NodeRef chosen = std::exchange(p.bulkSelection, {});
    if (p.alive(chosen))
        m_view->selectQuietly(chosen);
}

void TreeView::expandBelow(const Node &node)
{
    // Selections the handlers make wait until every node is open: each one
    // would otherwise lay out and repaint the whole view.
    const ManyExpansions many(*this);
    QList<Node> pending{node};
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const Node n = pending[i];
        if (!n.isAlive())
            continue;
        userExpand(n);
        pending.append(childNodes(n));
    }
}

} // namespace orv
