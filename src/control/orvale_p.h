#pragma once
// The state and the handlers of one Orvale control. Each handler lives in the
// file of its subsystem: loading.cpp, expansion.cpp, selection.cpp,
// persistence.cpp; the node commands reach the control through CommandHost.

#include "orvale.h"

#include "commandhost.h"
#include "dao.h"
#include "dialogguard.h"
#include "treeview.h"

namespace orv {

class PopupMenu;

class OrvalePrivate : public CommandHost {
public:
    explicit OrvalePrivate(Orvale *q);
    static OrvalePrivate &of(const Orvale &control) { return *control.d; }

    // ---- loading (loading.cpp) ----
    void loadDatabase();
    void refreshListCommand();
    void openDatabaseCommand() override;
    void setDatabaseName(const QString &name);

    // ---- expansion (expansion.cpp) ----
    void onExpand(const Node &node);

    // ---- selection (selection.cpp) ----
    void onNodeClick(const Node &node);
    // What a node stands for, looked up as a click looks it up. selects is
    // false for the nodes a click ignores (untagged ones); object is null
    // when the lookup fails.
    struct Lookup {
        bool selects = false;
        DaoRef object;
        QString name;
        ItemType type = ItemType::NoItem;
    };
    Lookup lookUp(const Node &node) const;
    // Tells the host of an object reported: ItemSelected, then itemSelected.
    void reportItem(const QString &name, const DaoRef &object, ItemType type);

    // ---- the Qt-style notifications (orvale.cpp) ----
    // Emits the change signal of every property whose value differs from the
    // one last announced, in the order the properties are declared.
    void announce();
    // A load began; the one under way, if any, is finished (not ok) first.
    void beginLoad();
    // The load under way ended; nothing when none is.
    void finishLoad(bool ok);

    // ---- layout ----
    void initialize();
    void layoutTree();

    // ---- CommandHost ----
    TreeView &tree() override { return *tvDatabase; }
    std::shared_ptr<Database> currentDatabase() const override { return CurrentDatabase; }
    bool allowRename() const override { return AllowRename; }
    bool allowDelete() const override { return AllowDelete; }
    bool allowEdit() const override { return AllowEdit; }
    DialogService &dialogs() override;
    QWidget *dialogParent() override { return q; }
    Node &editNode() override { return EditNode; }
    Node &currentNode() override { return CurrentNode; }
    Node &menuNode() override { return MenuNode; }
    void refreshList() override { refreshListCommand(); }
    void nodeDeleted() override;
    void errorReported(const Error &error) override;

    // Walking from a node to its schema object.
    Result<std::shared_ptr<TableDef>> tableOf(const Node &tableNode) const;

    Orvale *const q;
    TreeView *tvDatabase = nullptr;   // owned by q (child widget)
    PopupMenu *mnuDBPopUp = nullptr;  // owned by q

    QString DatabaseName;
    bool AllowSys = false;
    bool AllowRename = false;
    bool AllowDelete = false;
    bool AllowEdit = false;
    std::shared_ptr<Database> CurrentDatabase;
    DaoRef SelectedObject;
    Node SelectedNode; // the node whose click made SelectedObject; none after a reload
    Node EditNode;
    // Each control's own: what one control's user did never steers another's commands.
    Node CurrentNode;
    Node MenuNode;

    DialogServicePointer m_dialogs; // not owned; none (or gone): the default service
    bool m_userMode = true;
    quint64 m_loads = 0; // loads begun: a load that sees another begin ends
    bool m_loading = false; // between loadStarted and loadFinished

    // The values the Qt-style change signals last announced.
    struct Announced {
        bool allowSys = false;
        bool allowRename = false;
        bool allowDelete = false;
        bool allowEdit = false;
        QString databaseName;
        DaoRef selectedItem;
    } m_announced;
};

} // namespace orv
