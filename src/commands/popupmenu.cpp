#include "popupmenu.h"

#include "dbengine.h"
#include "nodecommands.h"

#include <QGuiApplication>
#include <QScreen>

namespace orv {

namespace {

struct ItemSpec {
    const char *name;
    const char *caption; // "-" for a separator
    bool visible;
    bool enabled;
};

// The items in display order with their design-time state.
constexpr ItemSpec kItems[] = {
    {"mnuDBPUBrowse", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Browse Records..."), false, true},
    {"mnuDBPUGoTo", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Go to Table"), false, true},
    {"mnuDBPUCount", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Count Records"), false, true},
    {"mnuDBPUBar0", "-", false, true},
    {"mnuDBPUEdit", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Edit"), true, true},
    {"mnuDBPURename", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Rename"), true, true},
    {"mnuDBPUDelete", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Delete"), true, true},
    {"mnuDBPUBar1", "-", true, true},
    {"mnuDBPURefresh", QT_TRANSLATE_NOOP("orv::PopupMenu", "Re&fresh List"), true, true},
    {"mnuDBPUOpenDB", QT_TRANSLATE_NOOP("orv::PopupMenu", "&Open Database..."), false, false},
    // Offered only where the host asks for it (CommandHost::allowConvert).
    {"mnuDBPUConvert", QT_TRANSLATE_NOOP("orv::PopupMenu", "Con&vert Database..."), false, true},
};

} // namespace

PopupMenu::PopupMenu(CommandHost &host, QWidget *parent)
    : QMenu(parent), m_host(host), m_hostAlive(host.aliveToken())
{
    setObjectName(QStringLiteral("mnuDBPopUp"));
    for (const ItemSpec &spec : kItems) {
        QAction *a = qstrcmp(spec.caption, "-") == 0 ? addSeparator() : addAction(tr(spec.caption));
        a->setObjectName(QString::fromLatin1(spec.name));
        a->setVisible(spec.visible);
        a->setEnabled(spec.enabled);
    }
    connect(item(QStringLiteral("mnuDBPUBrowse")), &QAction::triggered, this, [this] { NodeCommands::browse(m_host); });
    connect(item(QStringLiteral("mnuDBPUEdit")), &QAction::triggered, this, [this] { NodeCommands::edit(m_host); });
    connect(item(QStringLiteral("mnuDBPURename")), &QAction::triggered, this, [this] { NodeCommands::rename(m_host); });
    connect(item(QStringLiteral("mnuDBPUDelete")), &QAction::triggered, this, [this] { NodeCommands::remove(m_host); });
    connect(item(QStringLiteral("mnuDBPURefresh")), &QAction::triggered, this, [this] { m_host.refreshList(); });
    connect(item(QStringLiteral("mnuDBPUGoTo")), &QAction::triggered, this,
            [this] { m_host.goToOtherTable(m_host.menuNode()); });
    connect(item(QStringLiteral("mnuDBPUCount")), &QAction::triggered, this, [this] { m_host.countNow(m_host.menuNode()); });
    connect(item(QStringLiteral("mnuDBPUOpenDB")), &QAction::triggered, this, [this] { m_host.openDatabaseCommand(); });
    connect(item(QStringLiteral("mnuDBPUConvert")), &QAction::triggered, this, [this] { NodeCommands::convert(m_host); });
}

void PopupMenu::changeEvent(QEvent *event)
{
    QMenu::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    for (const ItemSpec &entry : kItems)
        if (qstrcmp(entry.caption, "-") != 0)
            item(QString::fromLatin1(entry.name))->setText(tr(entry.caption));
}

QAction *PopupMenu::item(const QString &objectName) const
{
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

void PopupMenu::onMouseUp(int button, int shift, double x, double y)
{
    if (button != 2 || !*m_hostAlive)
        return;
    TreeView &tv = m_host.tree();
    // Also a click on the row outside its label finds the node, when the label
    // covers one of the two fixed positions.
    Node node = tv.hitTest(x, y);
    if (!node)
        node = tv.hitTest(800, y);
    if (!node)
        node = tv.hitTest(1200, y);
    popupFor(node);
}

void PopupMenu::popupFor(const Node &node, std::optional<QPoint> at)
{
    if (!*m_hostAlive)
        return;
    TreeView &tv = m_host.tree();
    m_host.menuNode() = node;

    QAction *browse = item(QStringLiteral("mnuDBPUBrowse"));
    QAction *bar0 = item(QStringLiteral("mnuDBPUBar0"));
    QAction *edit = item(QStringLiteral("mnuDBPUEdit"));
    QAction *rename = item(QStringLiteral("mnuDBPURename"));
    QAction *del = item(QStringLiteral("mnuDBPUDelete"));
    QAction *bar1 = item(QStringLiteral("mnuDBPUBar1"));
    QAction *goTo = item(QStringLiteral("mnuDBPUGoTo"));
    // Only on a relation node (a table's Relations folder, with ShowRelations).
    goTo->setVisible(node && node.tagText() == u"Relation");
    // Only on a table, where the counts show (ShowCounts).
    item(QStringLiteral("mnuDBPUCount"))->setVisible(node && node.tagText() == u"Table" && m_host.showCounts());

    if (!node) {
        rename->setVisible(false);
        del->setVisible(false);
        edit->setVisible(false);
        bar0->setVisible(false);
        bar1->setVisible(false);
        // Browse Records keeps the visibility of the previous popup.
    } else {
        bar0->setVisible(false);
        browse->setVisible(false);
        rename->setVisible(m_host.allowRename());
        del->setVisible(m_host.allowDelete());
        bar1->setVisible(m_host.allowDelete());
        const QString tag = node.tagText();
        if (tag == u"Table" || tag == u"Query" || tag == u"Index" || tag == u"Field") {
            if (tag == u"Table" || (tag == u"Query" && m_host.browseQueries())) {
                browse->setVisible(true);
                bar0->setVisible(true);
            }
            edit->setVisible(false);
            rename->setEnabled(m_host.allowRename());
            del->setEnabled(m_host.allowDelete());
        } else if (tag == u"Property") {
            edit->setVisible(m_host.allowEdit());
            rename->setEnabled(false);
            del->setEnabled(false);
        } else if (tag == u"Properties") {
            edit->setVisible(false);
            rename->setEnabled(false);
            del->setEnabled(false);
        } else {
            // Folders and untagged nodes: Edit stays as the previous popup left it.
            rename->setEnabled(false);
            del->setEnabled(false);
            if (tag == u"Relation")
                bar0->setVisible(true); // between Go to Table and the rest
        }
    }

    // Convert Database is about the database: its properties folder, or a
    // click below every node; and only an Access database converts.
    if (QAction *convert = item(QStringLiteral("mnuDBPUConvert"))) {
        const std::shared_ptr<Database> db = m_host.currentDatabase();
        const bool onDatabase = !node || node.key().valueOr(QString()) == u">Properties";
        convert->setVisible(m_host.allowConvert() && db && onDatabase
                            && DBEngine::sniff(db->name()) == DBEngine::FileKind::Access);
    }

    const Node before = tv.keptSelection(); // also one the filter hides
    const bool highlight = node && node.view() == &tv && node != before;
    if (highlight)
        (void)tv.setSelectedNode(node);
    m_at = at;
    // The host may go while the menu or its command runs (a host's timer inside the modal loop).
    const std::shared_ptr<const bool> alive = m_hostAlive;
    m_host.dialogs().popupMenu(*this);
    m_at.reset();
    if (!highlight || !*alive || tv.editingNode())
        return;
    // Unless the command selected another node (or reloaded the tree), the
    // selection goes back; a node the command deleted cannot keep it anyway.
    if (tv.selectedNode() != node && node.isAlive())
        return;
    if (before.isAlive())
        (void)tv.setSelectedNode(before);
    else if (!before)
        tv.clearSelection();
}

void PopupMenu::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    if (!m_at)
        return;
    // Opened from the keyboard: at the node's row (its right edge there in a
    // right-to-left menu, which opens leftwards), kept on its screen.
    QPoint p = *m_at;
    if (isRightToLeft())
        p.rx() -= width() - 1;
    if (const QScreen *screen = QGuiApplication::screenAt(p)) {
        const QRect area = screen->availableGeometry();
        p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() - width())));
        p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(p);
}

void PopupMenu::onDoubleClick()
{
    if (*m_hostAlive)
        NodeCommands::onDoubleClick(m_host);
}

void PopupMenu::onBeforeLabelEdit(bool *cancel)
{
    if (!*m_hostAlive) {
        *cancel = true;
        return;
    }
    NodeCommands::onBeforeLabelEdit(m_host, cancel);
}

void PopupMenu::onAfterLabelEdit(bool *cancel, const QString &newString)
{
    // The control is going: nothing is renamed on the way out.
    if (!*m_hostAlive) {
        *cancel = true;
        return;
    }
    NodeCommands::onAfterLabelEdit(m_host, cancel, newString);
}

} // namespace orv
