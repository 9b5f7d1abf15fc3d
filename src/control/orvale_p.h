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
struct NodeData;

class OrvalePrivate : public CommandHost {
public:
    explicit OrvalePrivate(Orvale *q);
    ~OrvalePrivate() override;
    static OrvalePrivate &of(const Orvale &control) { return *control.d; }

    // ---- loading (loading.cpp) ----
    void loadDatabase();
    void refreshListCommand();
    void openDatabaseCommand() override;
    void setDatabaseName(const QString &name);

    // ---- expansion (expansion.cpp) ----
    void onExpand(const Node &node);
    // The Relations folders read so far, read again (a rename changed what
    // they say: the other end's name, and SQLite's names made of them); an
    // open one is read at once, quietly, a closed one when next opened.
    void rereadRelations();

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

    // ---- relations (relations.cpp) ----
    // The relationship behind a relation node, and the table at its other end.
    Result<std::shared_ptr<Relation>> relationOf(const Node &relationNode) const;
    QString otherTableOf(const Node &relationNode) const;
    // Goes to the node of the table at the relationship's other end: selects
    // it as a click does; a message when it is not in the tree.
    void goToOtherTable(const Node &relationNode) override;

    // ---- the filter (filter.cpp) ----
    // Narrows the tree as Filter says, or shows every node when it is empty.
    void applyFilter();
    // After an expansion under a table shown for its fields: its fields
    // folder shows only the fields that match.
    void filterExpanded(const Node &node);
    // The children of a fields folder whose names are among names, in order.
    static std::vector<NodeData *> matchingChildren(const NodeData *folder, const QStringList &names);
    // The filter's marks, what is drawn after labels and the tooltips
    // (TreeModel::extraData; labels.cpp).
    QVariant nodeExtra(const NodeData *node, int role);
    // An object's Description, for its node's tooltip; empty when it has none.
    QString descriptionOf(const NodeData *node);
    struct FilterState;

    // ---- record counts (counts.cpp) ----
    struct Counts;
    Counts &counts(); // made on first use, emptied for each load
    // What the engine knows of every table without counting, once per load.
    void readKnownCounts();
    // The count drawn after a table's name, or "" (also without ShowCounts).
    QString countText(const QString &table);
    qint64 recordCount(const QString &table, bool *estimated) const;
    void counted(const QString &table, qint64 records);
    // Every table (empty), or that one first, counted in the background.
    void countInBackground(const QString &table);
    void countSlice();
    void stopCounting();
    bool isCounting() const;
    // The popup's Count Records: that table counted now, stoppably.
    void countNow(const Node &tableNode) override;
    bool showCounts() const override { return ShowCounts; }
    // A table renamed: its counts go with it.
    void countsRenamed(const QString &from, const QString &to);

    // ---- state (state.cpp) ----
    QByteArray saveState() const;
    bool restoreState(const QByteArray &state, bool asReload);

    // ---- layout ----
    void initialize();
    void layoutTree();

    // ---- CommandHost ----
    TreeView &tree() override { return *tvDatabase; }
    std::shared_ptr<Database> currentDatabase() const override { return CurrentDatabase; }
    bool allowRename() const override { return AllowRename; }
    bool allowDelete() const override { return AllowDelete; }
    bool allowEdit() const override { return AllowEdit; }
    bool allowConvert() const override { return AllowConvert; }
    DialogService &dialogs() override;
    QWidget *dialogParent() override { return q; }
    Node &editNode() override { return EditNode; }
    Node &currentNode() override { return CurrentNode; }
    Node &menuNode() override { return MenuNode; }
    void refreshList() override { refreshListCommand(); }
    bool browseQueries() const override { return BrowseQueries; }
    void nodeDeleted() override;
    void renamed(const Node &node, const QString &from, const QString &to) override;
    void errorReported(const Error &error) override;

    // Walking from a node to its schema object.
    Result<std::shared_ptr<TableDef>> tableOf(const Node &tableNode) const;
    // The node of the table or query named name, or none. A rename keeps a
    // node's key, so the key made of a name finds the node only while its
    // object has the name it was loaded with; the label always tells.
    Node objectNode(const QString &name) const;

    Orvale *const q;
    TreeView *tvDatabase = nullptr;   // owned by q (child widget)
    PopupMenu *mnuDBPopUp = nullptr;  // owned by q

    QString DatabaseName;
    bool AllowSys = false;
    bool AllowRename = false;
    bool AllowDelete = false;
    bool AllowEdit = false;
    bool ShowRelations = false;
    bool ShowCounts = false;
    bool BrowseQueries = false;
    bool KeepState = false;
    bool FilterFields = false;
    QString Filter;
    bool AllowConvert = false; // the host's, not stored with the five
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
    int m_quietExpansions = 0; // > 0: expansions raise no ItemSelected (restoring a state)
    std::unique_ptr<FilterState> m_filter; // what the filter has read and shown; null until first used
    std::unique_ptr<Counts> m_counts;      // null until counts are first shown
    // Texts drawn after the labels of relation nodes, by key.
    QHash<QString, QString> m_relationSuffixes;
    bool m_loading = false; // between loadStarted and loadFinished

    // The values the Qt-style change signals last announced.
    struct Announced {
        bool allowSys = false;
        bool allowRename = false;
        bool allowDelete = false;
        bool allowEdit = false;
        QString databaseName;
        DaoRef selectedItem;
        bool showRelations = false;
        bool showCounts = false;
        bool browseQueries = false;
        bool keepState = false;
        bool filterFields = false;
        QString filter;
        bool allowConvert = false;
    } m_announced;
};

} // namespace orv
