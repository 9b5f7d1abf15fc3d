#pragma once
// The tree's keys for the node commands, an event filter on the tree view:
//   Menu, Shift+F10  the popup for the selected node (none selected: as a
//                    right-click away from every node), opened at its row
//   Delete           the Delete command on the selected node, with its
//                    question, where the popup would offer it enabled
//                    (AllowDelete; a table, query, field or index); after a
//                    delete nothing is selected, so the next Delete (or an
//                    Enter) deletes nothing the user has not chosen
//   Enter, Return    on a property node, what a double-click does (Edit); on
//                    a relation node, Go to Table
//   F5               Refresh List
// Each sets MenuNode to the selected node first, as a right-click or a
// double-click does. Other keys, and these where they do nothing, go on to
// the tree. Keys typed into a label being edited never reach the tree.

#include "commandhost.h"

#include <QObject>

#include <memory>

namespace orv {

class PopupMenu;

class TreeKeyboard : public QObject {
    Q_OBJECT
public:
    // host and menu must outlive the filter (the control owns all three).
    TreeKeyboard(CommandHost &host, PopupMenu &menu, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Action { None, Popup, Delete, Edit, GoTo, Refresh };
    Action actionFor(const class QKeyEvent &key) const;
    void popupFromKeyboard();

    CommandHost &m_host;
    PopupMenu &m_menu;
    std::shared_ptr<const bool> m_hostAlive; // CommandHost::aliveToken()
};

} // namespace orv
