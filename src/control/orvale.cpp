#include "orvale.h"
#include "orvale_p.h"

#include "controlinternals.h"
#include "defaultdialogs.h"
#include "counts.h"
#include "filterstate.h"
#include "nodecommands.h"
#include "popupmenu.h"
#include "propertystore.h"
#include "treekeyboard.h"
#include "treetext.h"
#include "twips.h"

#include <QResizeEvent>

namespace orv {

namespace {
// The tree's offsets inside the control, in twips: it keeps the same margin on
// the far side, so it sits centred with a thin frame around it.
constexpr double kTreeLeft = 15;
constexpr double kTreeTop = 30;
constexpr double kDesignWidth = 4095;
constexpr double kDesignHeight = 3015;
} // namespace

OrvalePrivate::OrvalePrivate(Orvale *q_) : q(q_)
{
}

OrvalePrivate::~OrvalePrivate() = default;

DialogService &OrvalePrivate::dialogs()
{
    return m_dialogs ? *m_dialogs : defaultDialogs();
}

void OrvalePrivate::initialize()
{
    tvDatabase = new TreeView(q);
    tvDatabase->setObjectName(QStringLiteral("tvDatabase"));
    mnuDBPopUp = new PopupMenu(*this, q);

    // The menu's permission items start as the flags are: all False in a new instance.
    mnuDBPopUp->item(QStringLiteral("mnuDBPURename"))->setVisible(AllowRename);
    mnuDBPopUp->item(QStringLiteral("mnuDBPUDelete"))->setVisible(AllowDelete);
    mnuDBPopUp->item(QStringLiteral("mnuDBPUEdit"))->setVisible(AllowEdit);

    QObject::connect(tvDatabase, &TreeView::expand, q, [this](const Node &n) { onExpand(n); });
    QObject::connect(tvDatabase, &TreeView::nodeClick, q, [this](const Node &n) { onNodeClick(n); });
    QObject::connect(tvDatabase, &TreeView::mouseUp, mnuDBPopUp, &PopupMenu::onMouseUp);
    QObject::connect(tvDatabase, &TreeView::dblClick, mnuDBPopUp, &PopupMenu::onDoubleClick);
    QObject::connect(tvDatabase, &TreeView::beforeLabelEdit, mnuDBPopUp, &PopupMenu::onBeforeLabelEdit);
    QObject::connect(tvDatabase, &TreeView::afterLabelEdit, mnuDBPopUp, &PopupMenu::onAfterLabelEdit);
    tvDatabase->installEventFilter(new TreeKeyboard(*this, *mnuDBPopUp, mnuDBPopUp));
    tvDatabase->setLabelEditable([this](const Node &n) { return NodeCommands::labelEditable(*this, n); });
    tvDatabase->treeModel().extraData = [this](const NodeData *n, int role) { return nodeExtra(n, role); };

    q->resize(Twips::toPixelsX(q, kDesignWidth), Twips::toPixelsY(q, kDesignHeight));
    layoutTree();
}

void OrvalePrivate::layoutTree()
{
    const int left = Twips::toPixelsX(q, kTreeLeft);
    const int top = Twips::toPixelsY(q, kTreeTop);
    tvDatabase->setGeometry(left, top, qMax(0, q->width() - 2 * left), qMax(0, q->height() - 2 * top));
}

Orvale::Orvale(QWidget *parent) : QWidget(parent), d(std::make_unique<OrvalePrivate>(this))
{
    d->initialize();
}

Orvale::~Orvale()
{
    // A label edit still open when the host lets the control go ends unsaved;
    // the tree and the menu call back into d, so they go first, while d is whole.
    d->tvDatabase->cancelLabelEdit();
    delete d->tvDatabase;
    d->tvDatabase = nullptr;
    delete d->mnuDBPopUp;
    d->mnuDBPopUp = nullptr;
}

QString Orvale::databaseName() const { return d->DatabaseName; }
void Orvale::setDatabaseName(const QString &name) { d->setDatabaseName(name); }

bool Orvale::allowSys() const { return d->AllowSys; }
void Orvale::setAllowSys(bool on)
{
    d->AllowSys = on;
    Q_EMIT AllowSysChanged();
}

bool Orvale::allowRename() const { return d->AllowRename; }
void Orvale::setAllowRename(bool on)
{
    d->AllowRename = on;
    Q_EMIT AllowRenameChanged();
}

bool Orvale::allowDelete() const { return d->AllowDelete; }
void Orvale::setAllowDelete(bool on)
{
    d->AllowDelete = on;
    Q_EMIT AllowDeleteChanged();
}

bool Orvale::allowEdit() const { return d->AllowEdit; }
void Orvale::setAllowEdit(bool on)
{
    d->AllowEdit = on;
    Q_EMIT AllowEditChanged();
}

bool Orvale::allowConvert() const { return d->AllowConvert; }
void Orvale::setAllowConvert(bool on)
{
    d->AllowConvert = on;
    Q_EMIT AllowConvertChanged();
}

DaoRef Orvale::selectedItem() const { return d->SelectedObject; }

bool Orvale::showRelations() const { return d->ShowRelations; }
void Orvale::setShowRelations(bool on)
{
    d->ShowRelations = on;
    Q_EMIT ShowRelationsChanged();
}

bool Orvale::showCounts() const { return d->ShowCounts; }
void Orvale::setShowCounts(bool on)
{
    d->ShowCounts = on;
    if (on)
        d->readKnownCounts();
    else
        d->stopCounting();
    d->tvDatabase->treeModel().extraDataChanged(nullptr);
    Q_EMIT ShowCountsChanged();
}

void Orvale::countRecords(const QString &table) { d->countInBackground(table); }
void Orvale::stopCounting() { d->stopCounting(); }
bool Orvale::isCounting() const { return d->isCounting(); }
qint64 Orvale::recordCount(const QString &table, bool *estimated) const { return d->recordCount(table, estimated); }

bool Orvale::browseQueries() const { return d->BrowseQueries; }
void Orvale::setBrowseQueries(bool on)
{
    d->BrowseQueries = on;
    Q_EMIT BrowseQueriesChanged();
}

bool Orvale::keepState() const { return d->KeepState; }
void Orvale::setKeepState(bool on)
{
    d->KeepState = on;
    Q_EMIT KeepStateChanged();
}

QString Orvale::filter() const { return d->Filter; }
void Orvale::setFilter(const QString &text)
{
    d->Filter = text;
    d->applyFilter();
    Q_EMIT FilterChanged();
}

bool Orvale::filterFields() const { return d->FilterFields; }
void Orvale::setFilterFields(bool on)
{
    d->FilterFields = on;
    if (!d->Filter.isEmpty())
        d->applyFilter();
    Q_EMIT FilterFieldsChanged();
}

QByteArray Orvale::saveState() const { return d->saveState(); }
bool Orvale::restoreState(const QByteArray &state) { return d->restoreState(state, false); }

void Orvale::setUserMode(bool runMode) { d->m_userMode = runMode; }
void Orvale::setDialogService(DialogService *dialogs) { d->m_dialogs = dialogs; }
DialogService &Orvale::dialogService() const { return d->dialogs(); }
std::shared_ptr<Database> Orvale::currentDatabase() const { return d->CurrentDatabase; }

TreeNode Orvale::node(const QString &key) const
{
    auto n = d->tvDatabase->node(key);
    return treeNodeOf(n ? *n : Node());
}

TreeNode Orvale::findNode(const QString &key)
{
    return treeNodeOf(revealNode(*d->tvDatabase, key));
}

bool Orvale::expandNode(const QString &key)
{
    const Node n = showNode(*d->tvDatabase, key);
    if (!n)
        return false;
    if (!n.expanded().valueOr(false))
        d->tvDatabase->userExpand(n);
    return true;
}

bool Orvale::selectNode(const QString &key)
{
    const Node n = showNode(*d->tvDatabase, key);
    if (!n)
        return false;
    d->tvDatabase->userClick(n);
    // A node whose object is gone (another program dropped it) selects nothing;
    // one the filter hides is selected for when it shows.
    return d->tvDatabase->selectedNode() == n || d->tvDatabase->hiddenSelection() == n;
}

TreeNode Orvale::selectedNode() const
{
    return treeNodeOf(d->tvDatabase->selectedNode());
}

QList<TreeNode> Orvale::topLevelNodes() const
{
    QList<TreeNode> out;
    for (const Node &n : d->tvDatabase->topLevelNodes())
        out.append(treeNodeOf(n));
    return out;
}

void Orvale::refresh()
{
    d->refreshListCommand();
}

TreeView *treeViewOf(const Orvale &control)
{
    return OrvalePrivate::of(control).tvDatabase;
}

Node &currentNodeOf(Orvale &control)
{
    return OrvalePrivate::of(control).CurrentNode;
}

Node &menuNodeOf(Orvale &control)
{
    return OrvalePrivate::of(control).MenuNode;
}

void Orvale::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->layoutTree();
}

} // namespace orv
