/*
 * Turns key events of the host's tree view into node commands. The event filter asks one
 * side-effect-free classifier what a key means, first when Qt offers the key as a shortcut
 * override and again when the press arrives, so both answers follow the same rules. Only the press
 * acts: it records the selected node as the menu node, then runs the command or opens the popup.
 */
#include "treekeyboard.h"

#include "nodecommands.h"
#include "popupmenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace orv {

TreeKeyboard::TreeKeyboard(CommandHost &host, PopupMenu &menu, QObject *parent)
    : QObject(parent), m_host(host), m_menu(menu), m_hostAlive(host.aliveToken())
{
}

TreeKeyboard::Action TreeKeyboard::actionFor(const QKeyEvent &key) const
{
    // Enter on the numeric keypad carries KeypadModifier; masked out, it counts as a plain key.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_Menu && mods == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier))
        return Action::Popup;
    // Shift+F10 has been taken above, so a modifier still held here, as in Ctrl+Delete, leaves the
    // key to the tree.
    if (mods != Qt::NoModifier)
        return Action::None;
    if (key.key() == Qt::Key_F5)
        return Action::Refresh;
    const Node node = m_host.tree().selectedNode();
    const QString tag = node.tagText();
    if (key.key() == Qt::Key_Delete) {
        const bool deletable = tag == u"Table" || tag == u"Query" || tag == u"Field" || tag == u"Index";
        return deletable && m_host.allowDelete() ? Action::Delete : Action::None;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return tag == u"Property" ? Action::Edit : tag == u"Relation" ? Action::GoTo : Action::None;
    return Action::None;
}

void TreeKeyboard::popupFromKeyboard()
{
    TreeView &tv = m_host.tree();
    const Node node = tv.selectedNode();
    // Where the row's label begins: at its left, or at its right in a
    // right-to-left tree (where the menu opens leftwards from the point).
    const bool rtl = tv.isRightToLeft();
    // Without a valid index the menu opens at the viewport's top corner: x is 0, or 299 in a
    // right-to-left viewport 300 wide.
    QPoint at = tv.viewport()->mapToGlobal(QPoint(rtl ? tv.viewport()->width() - 1 : 0, 0));
    if (const QModelIndex index = node.index(); index.isValid()) {
        // Scrolling comes first because visualRect gives the row's place at the current scroll
        // position.
        tv.scrollTo(index);
        const QRect row = tv.visualRect(index);
        at = tv.viewport()->mapToGlobal(
            QPoint(rtl ? row.right() - row.height() : row.left() + row.height(), row.bottom()));
    }
    m_menu.popupFor(node, at);
}

bool TreeKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // The token is tested before m_host.tree(), since m_host may dangle once the host is gone.
    if (!*m_hostAlive || watched != &m_host.tree())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ours before any shortcut of the host's window with the same key.
        if (actionFor(*static_cast<QKeyEvent *>(event)) != Action::None) {
            // Accepting makes Qt deliver the key as a KeyPress, where the action runs.
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const Action action = actionFor(*static_cast<QKeyEvent *>(event));
        if (action == Action::None)
            return false;
        event->accept();
        m_host.menuNode() = m_host.tree().selectedNode();
        switch (action) {
        case Action::Popup: popupFromKeyboard(); break;
        case Action::Delete: NodeCommands::remove(m_host); break;
        case Action::Edit: NodeCommands::edit(m_host); break;
        case Action::GoTo: m_host.goToOtherTable(m_host.menuNode()); break;
        case Action::Refresh: m_host.refreshList(); break;
        case Action::None: break;
        }
        return true;
    }
    case QEvent::ContextMenu:
        // The window system's own event for the Menu key, which also arrives
        // as the key press handled above: one popup, not two.
        return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
    default:
        return false;
    }
}

} // namespace orv
