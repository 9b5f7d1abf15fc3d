#pragma once
// mnuDBPopUp, the tree's popup menu, and the handlers of the tree's events that
// lead to node commands: the right-button release that opens the menu, the
// double-click that edits a property, and the two label-edit events of renaming.
//
// The menu's actions carry the object names mnuDBPUBrowse, mnuDBPUGoTo,
// mnuDBPUCount, mnuDBPUBar0, mnuDBPUEdit, mnuDBPURename, mnuDBPUDelete,
// mnuDBPUBar1, mnuDBPURefresh and mnuDBPUOpenDB, in display order.
// mnuDBPUGoTo ("Go to Table") shows only on a relation node, mnuDBPUCount
// ("Count Records") only on a table where the host shows counts
// (CommandHost::showCounts()); Browse Records shows on a table, and on a
// query where the host offers it (CommandHost::browseQueries()).
// After them comes mnuDBPUConvert, which only a host that asks for it
// (CommandHost::allowConvert) ever sees: for an Access database, on its
// properties folder or below every node.
//
// While the menu is open (and while the command chosen from it runs) its node
// is the tree's selected node, so the user sees what "Delete Table?" is about.
// The selection is put programmatically (no NodeClick: the host's selected
// item does not change) and goes back to where it was when the menu is done,
// unless the command moved it or began editing the node's label.

#include "commandhost.h"

#include <QMenu>

#include <memory>
#include <optional>

namespace orv {

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    // host must outlive the menu.
    PopupMenu(CommandHost &host, QWidget *parent);

    QAction *item(const QString &objectName) const;

    // The tree's MouseUp: for the right button, finds the node, sets the items and pops up.
    void onMouseUp(int button, int shift, double x, double y);
    // The popup for node, as a right-click on its row opens it (none: as a
    // click away from every node), at the pointer or, when given, at a point
    // on the screen (the keyboard's popup opens at the node's row).
    void popupFor(const Node &node, std::optional<QPoint> at = std::nullopt);
    void onDoubleClick();
    void onBeforeLabelEdit(bool *cancel);
    void onAfterLabelEdit(bool *cancel, const QString &newString);

protected:
    void showEvent(QShowEvent *event) override;
    // A new language (translations.h): the captions in it.
    void changeEvent(QEvent *event) override;

private:
    CommandHost &m_host;
    std::optional<QPoint> m_at; // where the popup being shown opens, when not at the pointer
    std::shared_ptr<const bool> m_hostAlive; // CommandHost::aliveToken()
};

} // namespace orv
