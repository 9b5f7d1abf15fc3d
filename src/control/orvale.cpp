/*
 * Gives the public control its body: Orvale forwards each call to its private half d, which holds
 * the properties, the tree and the popup menu. The constructor runs initialize(), which builds
 * both widgets and routes the tree's signals to handlers in d and in the menu. A property setter
 * stores the value, emits the classic signal and then lets announce() emit the Qt-style signals
 * for whatever differs from what was last told. Handlers may delete the control, so code that goes
 * on after a signal first asks a QPointer. nodeFromObject() and objectFromNode() translate between
 * engine objects and tree nodes, the first by way of node keys.
 */
#include "orvale.h"
#include "orvale_p.h"

#include "controlinternals.h"
#include "daoengine.h"
#include "defaultdialogs.h"
#include "counts.h"
#include "filterstate.h"
#include "nodecommands.h"
#include "popupmenu.h"
#include "propertystore.h"
#include "treekeyboard.h"
#include "treekeys.h"
#include "treetext.h"
#include "treewords.h"
#include "twips.h"

#include <QPointer>
#include <QResizeEvent>

namespace orv {

namespace {
// The tree's offsets inside the control, in twips: it keeps the same margin on
// the far side, so it sits centred with a thin frame around it.
constexpr double kTreeLeft = 15;
constexpr double kTreeTop = 30;
// The size a new control starts with, in twips (1440 to the inch). At 96 dots per inch 15 twips
// make a pixel, so this is 4095 / 15 = 273 by 3015 / 15 = 201 pixels.
constexpr double kDesignWidth = 4095;
constexpr double kDesignHeight = 3015;
} // namespace

OrvalePrivate::OrvalePrivate(Orvale *q_) : q(q_)
{
}

// Defined where filterstate.h is included, since destroying an owned FilterState needs its full
// type.
OrvalePrivate::~OrvalePrivate() = default;

DialogService &OrvalePrivate::dialogs()
{
    return *m_dialogs;
}

// Tells the host of an error twice, by number and text and then as the whole Error. A handler of
// either signal may destroy the control, so a caller that goes on afterwards has to check for that
// itself, as loadDatabase() does with ended().
void OrvalePrivate::errorReported(const Error &error)
{
    const QPointer<Orvale> alive(q);
    Q_EMIT q->ErrorReported(error.number, error.description);
    if (alive)
        Q_EMIT q->errorReported(error);
}

void OrvalePrivate::reportItem(const QString &name, const DaoRef &object, ItemType type)
{
    const QPointer<Orvale> alive(q);
    // The classic signal carries the coarser type, the second one the exact type: for a table's
    // Fields folder the first says orvCollection, the second ItemType::Fields.
    Q_EMIT q->ItemSelected(name, object, Orvale::orvItemType(Orvale::classicItemType(type)));
    if (alive)
        Q_EMIT q->itemSelected(name, object, type);
}

void OrvalePrivate::announce()
{
    // A handler may change a value (or destroy the control) while another is
    // being announced: each is compared again when its turn comes.
    const QPointer<Orvale> alive(q);
    const auto flag = [&](bool now, bool &told, void (Orvale::*changed)(bool)) {
        if (!alive || now == told)
            return;
        // Recorded before the signal goes out. If a handler of allowSysChanged sets AllowRename, a
        // nested announce() finds AllowSys already told and reports AllowRename alone; the outer
        // pass then finds that one equal too and does not repeat it.
        told = now;
        Q_EMIT(q->*changed)(now);
    };
    flag(AllowSys, m_announced.allowSys, &Orvale::allowSysChanged);
    flag(AllowRename, m_announced.allowRename, &Orvale::allowRenameChanged);
    flag(AllowDelete, m_announced.allowDelete, &Orvale::allowDeleteChanged);
    flag(AllowEdit, m_announced.allowEdit, &Orvale::allowEditChanged);
    if (alive && DatabaseName != m_announced.databaseName) {
        m_announced.databaseName = DatabaseName;
        Q_EMIT q->databaseNameChanged(DatabaseName);
    }
    if (alive && SelectedObject != m_announced.selectedItem) {
        m_announced.selectedItem = SelectedObject;
        Q_EMIT q->selectedItemChanged(SelectedObject);
    }
    flag(ShowRelations, m_announced.showRelations, &Orvale::showRelationsChanged);
    flag(ShowCounts, m_announced.showCounts, &Orvale::showCountsChanged);
    flag(BrowseQueries, m_announced.browseQueries, &Orvale::browseQueriesChanged);
    flag(KeepState, m_announced.keepState, &Orvale::keepStateChanged);
    flag(FilterFields, m_announced.filterFields, &Orvale::filterFieldsChanged);
    if (alive && Filter != m_announced.filter) {
        m_announced.filter = Filter;
        Q_EMIT q->filterChanged(Filter);
    }
    flag(AllowConvert, m_announced.allowConvert, &Orvale::allowConvertChanged);
}

void OrvalePrivate::beginLoad()
{
    const QPointer<Orvale> alive(q);
    // A load started while another one breathes closes that one first, as not ok, so the host sees
    // its loadFinished before the next loadStarted. The outer load finds its number in m_loads
    // outdated and does not report its end again.
    finishLoad(false);
    if (!alive)
        return;
    m_loading = true;
    Q_EMIT q->loadStarted();
}

void OrvalePrivate::finishLoad(bool ok)
{
    if (!m_loading)
        return;
    // Cleared before the signal, so that a handler which starts a new load does not make
    // beginLoad() report this one a second time. Nothing may follow the signal here, as the
    // control may be gone.
    m_loading = false;
    Q_EMIT q->loadFinished(ok);
}

// Runs once, from the constructor, when d is already set: the menu and the callbacks below keep
// referring to this object for as long as they live.
void OrvalePrivate::initialize()
{
    tvDatabase = new TreeView(q);
    tvDatabase->setObjectName(QStringLiteral("tvDatabase"));
    tvDatabase->setNodeWords(TreeWords::words());
    tvDatabase->setAccessibleName(TreeWords::treeName());
    mnuDBPopUp = new PopupMenu(*this, q);

    // The menu's permission items start as the flags are: all False in a new instance.
    mnuDBPopUp->item(QStringLiteral("mnuDBPURename"))->setVisible(AllowRename);
    mnuDBPopUp->item(QStringLiteral("mnuDBPUDelete"))->setVisible(AllowDelete);
    mnuDBPopUp->item(QStringLiteral("mnuDBPUEdit"))->setVisible(AllowEdit);

    // The context object decides when a connection ends: these two go with the control, the ones
    // to the menu with the menu.
    QObject::connect(tvDatabase, &TreeView::expand, q, [this](const Node &n) { onExpand(n); });
    QObject::connect(tvDatabase, &TreeView::nodeClick, q, [this](const Node &n) { onNodeClick(n); });
    QObject::connect(tvDatabase, &TreeView::mouseUp, mnuDBPopUp, &PopupMenu::onMouseUp);
    QObject::connect(tvDatabase, &TreeView::dblClick, mnuDBPopUp, &PopupMenu::onDoubleClick);
    QObject::connect(tvDatabase, &TreeView::beforeLabelEdit, mnuDBPopUp, &PopupMenu::onBeforeLabelEdit);
    QObject::connect(tvDatabase, &TreeView::afterLabelEdit, mnuDBPopUp, &PopupMenu::onAfterLabelEdit);
    tvDatabase->installEventFilter(new TreeKeyboard(*this, *mnuDBPopUp, mnuDBPopUp));
    tvDatabase->setLabelEditable([this](const Node &n) { return NodeCommands::labelEditable(*this, n); });
    // Supplies the tooltip, the filter's marks and the muted suffix without making them part of a
    // node's text. When a setting changes what nodeExtra() answers, the model has to be told
    // through extraDataChanged(), as setShowCounts() does.
    tvDatabase->treeModel().extraData = [this](const NodeData *n, int role) { return nodeExtra(n, role); };

    q->resize(Twips::toPixelsX(q, kDesignWidth), Twips::toPixelsY(q, kDesignHeight));
    // A widget not yet shown gets its resizeEvent only when it is shown, so the tree is placed
    // here directly. The resize has to come first, because the layout reads the control's width
    // and height.
    layoutTree();
}

void OrvalePrivate::layoutTree()
{
    const int left = Twips::toPixelsX(q, kTreeLeft);
    const int top = Twips::toPixelsY(q, kTreeTop);
    // The margin is taken off twice, once for each side. At 15 twips to the pixel the margins are
    // 1 and 2 pixels, so a control of 273 by 201 holds a tree of 271 by 197. A control smaller
    // than its margins gives a tree of size zero, not a negative one.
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
    // Left to ~QWidget, these children would be deleted only after the member d had been
    // destroyed.
    delete d->tvDatabase;
    d->tvDatabase = nullptr;
    delete d->mnuDBPopUp;
    d->mnuDBPopUp = nullptr;
}

QString Orvale::databaseName() const { return d->DatabaseName; }
void Orvale::setDatabaseName(const QString &name) { d->setDatabaseName(name); }

// The classic signal after every assignment, then the Qt-style one when the
// value changed.
bool Orvale::allowSys() const { return d->AllowSys; }
void Orvale::setAllowSys(bool on)
{
    const QPointer<Orvale> alive(this);
    d->AllowSys = on;
    Q_EMIT AllowSysChanged();
    // A handler may have deleted the control, and d with it.
    if (alive)
        d->announce();
}

bool Orvale::allowRename() const { return d->AllowRename; }
void Orvale::setAllowRename(bool on)
{
    const QPointer<Orvale> alive(this);
    d->AllowRename = on;
    Q_EMIT AllowRenameChanged();
    if (alive)
        d->announce();
}

bool Orvale::allowDelete() const { return d->AllowDelete; }
void Orvale::setAllowDelete(bool on)
{
    const QPointer<Orvale> alive(this);
    d->AllowDelete = on;
    Q_EMIT AllowDeleteChanged();
    if (alive)
        d->announce();
}

bool Orvale::allowEdit() const { return d->AllowEdit; }
void Orvale::setAllowEdit(bool on)
{
    const QPointer<Orvale> alive(this);
    d->AllowEdit = on;
    Q_EMIT AllowEditChanged();
    if (alive)
        d->announce();
}

// Folds the item types into the classic constants: the folders and the two top-level lists all
// become orvCollection. Types without a classic counterpart give -1. The switch names them instead
// of using a default, so a compiler can warn when a new ItemType is not handled.
int Orvale::classicItemType(ItemType type)
{
    switch (type) {
    case ItemType::Table: return orvTable;
    case ItemType::Query: return orvQuery;
    case ItemType::Field: return orvField;
    case ItemType::Index: return orvIndex;
    case ItemType::Property: return orvProperty;
    case ItemType::Relation: return orvRelation;
    case ItemType::Fields:
    case ItemType::Indexes:
    case ItemType::Properties:
    case ItemType::Relations:
    case ItemType::TableDefs:
    case ItemType::QueryDefs: return orvCollection;
    case ItemType::NoItem:
    case ItemType::Database:
    case ItemType::Recordset: break;
    }
    return -1;
}

bool Orvale::allowConvert() const { return d->AllowConvert; }
void Orvale::setAllowConvert(bool on)
{
    d->AllowConvert = on;
    const QPointer<Orvale> alive(this);
    Q_EMIT AllowConvertChanged();
    if (alive)
        d->announce();
}

DaoRef Orvale::selectedItem() const { return d->SelectedObject; }

bool Orvale::showRelations() const { return d->ShowRelations; }
void Orvale::setShowRelations(bool on)
{
    d->ShowRelations = on;
    const QPointer<Orvale> alive(this);
    Q_EMIT ShowRelationsChanged();
    if (alive)
        d->announce();
}

bool Orvale::showCounts() const { return d->ShowCounts; }
void Orvale::setShowCounts(bool on)
{
    d->ShowCounts = on;
    // Turning counts on brings in only those already known; new counting is started by
    // countRecords(). Turning them off also ends a count under way.
    if (on)
        d->readKnownCounts();
    else
        d->stopCounting();
    // The label suffixes depend on ShowCounts, so labels already drawn are out of date for any
    // table, not for one node.
    d->tvDatabase->treeModel().extraDataChanged(nullptr);
    const QPointer<Orvale> alive(this);
    Q_EMIT ShowCountsChanged();
    if (alive)
        d->announce();
}

void Orvale::countRecords(const QString &table) { d->countInBackground(table); }
void Orvale::stopCounting() { d->stopCounting(); }
bool Orvale::isCounting() const { return d->isCounting(); }
qint64 Orvale::recordCount(const QString &table, bool *estimated) const { return d->recordCount(table, estimated); }

bool Orvale::browseQueries() const { return d->BrowseQueries; }
void Orvale::setBrowseQueries(bool on)
{
    d->BrowseQueries = on;
    const QPointer<Orvale> alive(this);
    Q_EMIT BrowseQueriesChanged();
    if (alive)
        d->announce();
}

bool Orvale::keepState() const { return d->KeepState; }
void Orvale::setKeepState(bool on)
{
    d->KeepState = on;
    const QPointer<Orvale> alive(this);
    Q_EMIT KeepStateChanged();
    if (alive)
        d->announce();
}

QString Orvale::filter() const { return d->Filter; }
void Orvale::setFilter(const QString &text)
{
    d->Filter = text;
    // Applied before the signals, so a handler already sees the narrowed tree.
    d->applyFilter();
    const QPointer<Orvale> alive(this);
    Q_EMIT FilterChanged();
    if (alive)
        d->announce();
}

bool Orvale::filterFields() const { return d->FilterFields; }
void Orvale::setFilterFields(bool on)
{
    d->FilterFields = on;
    // With an empty filter this flag changes nothing that is shown, so there is nothing to redo.
    if (!d->Filter.isEmpty())
        d->applyFilter();
    const QPointer<Orvale> alive(this);
    Q_EMIT FilterFieldsChanged();
    if (alive)
        d->announce();
}

QByteArray Orvale::saveState() const { return d->saveState(); }
bool Orvale::restoreState(const QByteArray &state) { return d->restoreState(state, false); }

// Without run mode a load asks for no password and opens neither a message box nor the file
// dialog; its failures reach the host through the error signals alone.
void Orvale::setUserMode(bool runMode) { d->m_userMode = runMode; }
void Orvale::setDialogService(DialogService *dialogs) { d->m_dialogs = DialogServicePointer(dialogs); }
DialogService &Orvale::dialogService() const { return d->dialogs(); }
std::shared_ptr<Database> Orvale::currentDatabase() const { return d->CurrentDatabase; }

// Looks only among the nodes that exist now. What lies in a folder is added when the folder is
// first expanded, so a key below an unopened one gives an invalid node here, where findNode()
// would open the way to it.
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
    // A node already open is left as it is and still counts as success. If its state cannot be
    // read it is taken as closed.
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

// Works in three steps: the name of the table or query the object belongs to, the key of the node
// showing that name, then the object's own key, which findNode() opens. For field City of table
// Customers, top is "Customers", topKey is that node's key, and itemKey() looks for the label City
// in its Fields folder. An object that the tree does not show gives an invalid node.
TreeNode Orvale::nodeFromObject(const DaoObject &object)
{
    // Objects are matched by name from here on, so one from another database could otherwise find
    // a node that merely has the same name.
    if (!d->CurrentDatabase || engineOf(object) != engineOf(*d->CurrentDatabase))
        return {};
    const ObjectPath owner = ownerPathOf(object);
    // The table or query whose node the key starts from: a renamed one keeps
    // the key it was loaded with, so its node is found by its label, and the
    // keys below it start from that node's key.
    QString top;
    switch (object.kind()) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: top = object.name(); break;
    case ObjectKind::Field:
    case ObjectKind::Index: top = pathOf(static_cast<const SchemaObject &>(object)).table; break;
    case ObjectKind::Fields:
    case ObjectKind::Indexes:
    case ObjectKind::Relations: top = owner.kind == ObjectKind::TableDef ? owner.table : QString(); break;
    // Listed under both its tables: the one holding the key is asked.
    case ObjectKind::Relation: top = static_cast<const Relation &>(object).foreignTable(); break;
    case ObjectKind::Properties: top = owner.kind == ObjectKind::TableDef ? owner.name : QString(); break;
    case ObjectKind::Property:
        // A property of a table or query hangs under its owner's own node, one of a field or index
        // under the owner's table. For a property of field City in Customers, owner.name is City
        // and owner.table is Customers.
        top = owner.kind == ObjectKind::TableDef || owner.kind == ObjectKind::QueryDef ? owner.name : owner.table;
        break;
    default: break;
    }
    QString topKey;
    if (!top.isEmpty()) {
        const Node shown = d->objectNode(top);
        // A table that was never listed, such as a system table while AllowSys is off, ends the
        // search here.
        if (!shown)
            return {};
        topKey = shown.key().valueOr({});
    }
    // The key of the item of a table's folder labelled name (a renamed field
    // or index keeps its key too); the folder is opened as findNode opens it.
    const auto itemKey = [&](const QString &folder, const QString &name) {
        const QString folderKey = TreeKeys::child(topKey, folder);
        // Opening the folder comes first, since until then it holds only its placeholder and no
        // label could match.
        if (findNode(folderKey).isValid()) {
            Node n = d->tvDatabase->node(folderKey).valueOr(Node()).child().valueOr(Node());
            for (; n; n = n.next().valueOr(Node()))
                if (n.text().valueOr({}) == name)
                    return n.key().valueOr({});
        }
        // No label matched, so the key is formed from the name as given, and the findNode() at the
        // end decides whether such a node exists.
        return TreeKeys::child(folderKey, name);
    };
    const auto itemPropertyKey = [&](const QString &folder, const QString &item, const QString &property) {
        // Uses the item's key as found in the tree, so the properties of a renamed field are still
        // looked for under the key it was loaded with.
        return TreeKeys::child(TreeKeys::child(topKey, folder) + itemKey(folder, item), property);
    };
    QString key;
    switch (object.kind()) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: key = topKey; break;
    case ObjectKind::Field: key = itemKey(QStringLiteral("Fields"), object.name()); break;
    case ObjectKind::Index: key = itemKey(QStringLiteral("Indexes"), object.name()); break;
    case ObjectKind::Fields: key = TreeKeys::child(topKey, QStringLiteral("Fields")); break;
    case ObjectKind::Indexes: key = TreeKeys::child(topKey, QStringLiteral("Indexes")); break;
    case ObjectKind::Relations:
        if (!topKey.isEmpty()) // the database's own are in no folder
            key = TreeKeys::child(topKey, QStringLiteral("Relations"));
        break;
    case ObjectKind::Relation:
        key = TreeKeys::child(TreeKeys::child(topKey, QStringLiteral("Relations")), object.name());
        break;
    case ObjectKind::Properties:
        // Only the database and the tables list their properties in a folder.
        if (owner.kind == ObjectKind::Database)
            key = TreeKey::databaseProperties();
        else if (owner.kind == ObjectKind::TableDef)
            key = TreeKeys::child(topKey, QStringLiteral("Properties"));
        break;
    case ObjectKind::Property:
        switch (owner.kind) {
        case ObjectKind::Database: key = TreeKey::databaseProperty(object.name()); break;
        case ObjectKind::TableDef:
        case ObjectKind::QueryDef: key = TreeKeys::child(topKey, object.name()); break;
        case ObjectKind::Field: key = itemPropertyKey(QStringLiteral("Fields"), owner.name, object.name()); break;
        case ObjectKind::Index: key = itemPropertyKey(QStringLiteral("Indexes"), owner.name, object.name()); break;
        case ObjectKind::Relation:
            key = TreeKeys::itemProperty(topKey, QStringLiteral("Relations"), owner.name, object.name());
            break;
        default: break;
        }
        break;
    default: break;
    }
    if (key.isEmpty())
        return {};
    TreeNode found = findNode(key);
    // Tables and queries share their keys' form: a query named as a table
    // finds the table's node, which does not show it.
    if (found.kind() != itemTypeOf(object.kind()))
        return {};
    return found;
}

DaoRef Orvale::objectFromNode(const TreeNode &node) const
{
    const Node n = orv::nodeOf(node);
    // A TreeNode may outlive its node or come from another control; neither can be looked up in
    // this tree.
    if (!n.isAlive() || n.view() != d->tvDatabase)
        return {};
    return d->lookUp(n).object;
}

TreeView *treeViewOf(const Orvale &control)
{
    return OrvalePrivate::of(control).tvDatabase;
}

// Hands out the control's own member, not a copy: assigning to it changes what the control works
// with, and the reference is valid only while the control exists.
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

void Orvale::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the drawn words and the accessible name follow the language. The nodes keep the texts
    // given at load, such as "Fields", from which the folder keys are formed, so lookups go on
    // working after a switch.
    if (event->type() == QEvent::LanguageChange) {
        d->tvDatabase->setAccessibleName(TreeWords::treeName());
        // The folders' captions are drawn in the language of the moment.
        d->tvDatabase->setNodeWords(TreeWords::words());
    }
}

} // namespace orv
