#pragma once
// mnuDBPopUp, the tree's popup menu, and the handlers of the tree's events that
// lead to node commands: the right-button release that opens the menu, the
// double-click that edits a property, and the two label-edit events of renaming.
//
// The menu's actions carry the object names mnuDBPUBrowse, mnuDBPUBar0,
// mnuDBPUEdit, mnuDBPURename, mnuDBPUDelete, mnuDBPUBar1, mnuDBPURefresh and
// mnuDBPUOpenDB, in display order.

#include "commandhost.h"

#include <QMenu>

#include <memory>

namespace orv {

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    // host must outlive the menu.
    PopupMenu(CommandHost &host, QWidget *parent);

    QAction *item(const QString &objectName) const;

    // The tree's MouseUp: for the right button, finds the node, sets the items and pops up.
    void onMouseUp(int button, int shift, double x, double y);
    void onDoubleClick();
    void onBeforeLabelEdit(bool *cancel);
    void onAfterLabelEdit(bool *cancel, const QString &newString);

private:
    CommandHost &m_host;
    std::shared_ptr<const bool> m_hostAlive; // CommandHost::aliveToken()
};

} // namespace orv
