#pragma once
// What the node commands need of the control they run in. The control
// implements it; tests may too.

#include "dao.h"
#include "defaultdialogs.h"
#include "treeview.h"

#include <memory>

class QWidget;

namespace orv {

class CommandHost {
public:
    virtual ~CommandHost() { *m_alive = false; }
    virtual TreeView &tree() = 0;
    // The open database, or null.
    virtual std::shared_ptr<Database> currentDatabase() const = 0;
    virtual bool allowRename() const = 0;
    virtual bool allowDelete() const = 0;
    virtual bool allowEdit() const = 0;
    // Whether the popup offers Convert Database (a host opts in).
    virtual bool allowConvert() const { return false; }
    virtual DialogService &dialogs() = 0;
    // The widget dialogs are parented to.
    virtual QWidget *dialogParent() = 0;
    // The node whose label is being edited (set when an edit may begin).
    virtual Node &editNode() = 0;
    // The node of the last click or expansion in this control's tree, read by
    // the double-click and after a rename.
    virtual Node &currentNode() = 0;
    // The node of the last right-click, double-click or menu key in this
    // control's tree: the popup's commands act on it.
    virtual Node &menuNode() = 0;
    // Told once the Delete command has removed a node with everything below it.
    virtual void nodeDeleted() {}
    // Told once the object of node (a table, query, field or index) is renamed
    // in the database, by its label edit or its Name property, once the node
    // has its new label: what the control knows of it by name follows it.
    virtual void renamed(const Node &node, const QString &from, const QString &to)
    {
        Q_UNUSED(node);
        Q_UNUSED(from);
        Q_UNUSED(to);
    }
    // The Refresh List and Open Database commands of the control.
    virtual void refreshList() = 0;
    virtual void openDatabaseCommand() = 0;
    // Whether Browse Records is offered on queries too (the control's BrowseQueries).
    virtual bool browseQueries() const { return false; }
    // Goes to the node of the table at the other end of a relation node's
    // relationship (the control's own command).
    virtual void goToOtherTable(const Node &relationNode) { Q_UNUSED(relationNode); }
    // Whether tables show their record counts (the control's ShowCounts), and
    // the command that counts a table's records exactly, now.
    virtual bool showCounts() const { return false; }
    virtual void countNow(const Node &tableNode) { Q_UNUSED(tableNode); }
    // Told of every failure a command or one of its forms shows the user, just
    // before it is shown (the control raises ErrorReported from here).
    virtual void errorReported(const Error &error) { Q_UNUSED(error); }
    // Shows a failure as report-and-continue does: tells errorReported, then
    // shows text (the error's description unless given) in a box of that style.
    void showError(const Error &error, int style = MsgStyle::Plain, const QString &text = {})
    {
        errorReported(error);
        askMessage(dialogs(), dialogParent(), text.isNull() ? error.description : text, style);
    }

    // False once the host is gone. The popup keeps it, so that a tree event
    // coming while the control is being destroyed (an open label editor that
    // loses its focus commits) finds no host to act on.
    std::shared_ptr<const bool> aliveToken() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orv
