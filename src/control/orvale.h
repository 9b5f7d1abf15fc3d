#pragma once
/// @file orvale.h
/// Orvale, the embeddable database-schema browser.
///
/// Put it on a form, set its databaseName to an SQLite or Access file (or a
/// PostgreSQL connection string), and it shows the schema as a lazily loaded
/// tree: the database's properties, its tables (attached ones marked with
/// their source) and its queries; under a table its fields, indexes and
/// properties; under each field, index and query its properties. A click on a
/// node emits itemSelected() with the live schema object behind it. A
/// right-click menu browses a table's records, edits a property's value,
/// renames and deletes objects and refreshes the list, as the four allow
/// flags permit.
///
/// **Two sets of names.** The control has the names a Qt program expects
/// (properties databaseName, allowSys, allowRename, allowDelete, allowEdit,
/// selectedItem, showRelations, showCounts, browseQueries, keepState, filter,
/// filterFields and allowConvert, each with its change signal, emitted only
/// when the value really changes; itemSelected(), loadStarted(),
/// loadFinished(), errorReported()) and, beside them, the classic ones its
/// container and late-bound hosts use (DatabaseName, AllowSys ...
/// SelectedItem, ItemSelected, DatabaseNameChanged ...), whose signals keep
/// their classic timing (DatabaseNameChanged after every assignment, also of
/// the same name). The two sets read and write the same values; the classic
/// properties are the ones form files (.ui) and the container's store keep.
///
/// Everything runs on the thread of the host's QApplication; the control
/// starts no threads, and no timers of its own but the one that counts
/// records in the background when countRecords() asks it to.

#include "error.h"
#include "orvale_export.h"
#include "treenode.h"

#include <QWidget>

#include <memory>

namespace orv {

class DaoObject;
class DialogService;
class Database;
class PropertyStore;

/// A schema object as the control hands it over: a Database, TableDef,
/// QueryDef, Field, Index, Property or a collection (dao.h), shared. It stays
/// valid while the host keeps it, also after a reload or after the control is
/// gone (and keeps its database file open while it is kept).
using DaoRef = std::shared_ptr<DaoObject>;

/// The widget. Make it, give it a dialog service if the host answers the
/// control's questions itself (setDialogService()), set the flags, then
/// the database name.
class ORVALE_EXPORT Orvale : public QWidget {
    Q_OBJECT
    // Form files (Qt Designer's .ui) store and restore properties in this
    // order: the flags come first so that the load DatabaseName starts
    // already sees them, as when the container restores the five.
    Q_PROPERTY(bool AllowSys READ allowSys WRITE setAllowSys NOTIFY AllowSysChanged)
    Q_PROPERTY(bool AllowRename READ allowRename WRITE setAllowRename NOTIFY AllowRenameChanged)
    Q_PROPERTY(bool AllowDelete READ allowDelete WRITE setAllowDelete NOTIFY AllowDeleteChanged)
    Q_PROPERTY(bool AllowEdit READ allowEdit WRITE setAllowEdit NOTIFY AllowEditChanged)
    // Beyond the classic five: persisted with them by readProperties() and
    // writeProperties(), not in form files (which keep the five).
    Q_PROPERTY(bool ShowRelations READ showRelations WRITE setShowRelations NOTIFY ShowRelationsChanged DESIGNABLE false)
    Q_PROPERTY(bool ShowCounts READ showCounts WRITE setShowCounts NOTIFY ShowCountsChanged DESIGNABLE false)
    Q_PROPERTY(bool BrowseQueries READ browseQueries WRITE setBrowseQueries NOTIFY BrowseQueriesChanged DESIGNABLE false)
    Q_PROPERTY(bool KeepState READ keepState WRITE setKeepState NOTIFY KeepStateChanged DESIGNABLE false)
    Q_PROPERTY(bool FilterFields READ filterFields WRITE setFilterFields NOTIFY FilterFieldsChanged DESIGNABLE false)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter NOTIFY FilterChanged DESIGNABLE false)
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName NOTIFY DatabaseNameChanged)
    Q_PROPERTY(orv::DaoRef SelectedItem READ selectedItem DESIGNABLE false STORED false)
    // Never stored (readProperties(), writeProperties(), form files): a host
    // that wants the command sets it.
    Q_PROPERTY(bool AllowConvert READ allowConvert WRITE setAllowConvert NOTIFY AllowConvertChanged DESIGNABLE false
                   STORED false)
    // The same values by the names a Qt program expects, notified only on a
    // real change; the classic ones above are those form files keep.
    Q_PROPERTY(bool allowSys READ allowSys WRITE setAllowSys NOTIFY allowSysChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool allowRename READ allowRename WRITE setAllowRename NOTIFY allowRenameChanged DESIGNABLE false
                   STORED false)
    Q_PROPERTY(bool allowDelete READ allowDelete WRITE setAllowDelete NOTIFY allowDeleteChanged DESIGNABLE false
                   STORED false)
    Q_PROPERTY(bool allowEdit READ allowEdit WRITE setAllowEdit NOTIFY allowEditChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QString databaseName READ databaseName WRITE setDatabaseName NOTIFY databaseNameChanged DESIGNABLE
                   false STORED false)
    Q_PROPERTY(orv::DaoRef selectedItem READ selectedItem NOTIFY selectedItemChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool showRelations READ showRelations WRITE setShowRelations NOTIFY showRelationsChanged DESIGNABLE
                   false STORED false)
    Q_PROPERTY(bool showCounts READ showCounts WRITE setShowCounts NOTIFY showCountsChanged DESIGNABLE false STORED
                   false)
    Q_PROPERTY(bool browseQueries READ browseQueries WRITE setBrowseQueries NOTIFY browseQueriesChanged DESIGNABLE
                   false STORED false)
    Q_PROPERTY(bool keepState READ keepState WRITE setKeepState NOTIFY keepStateChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool filterFields READ filterFields WRITE setFilterFields NOTIFY filterFieldsChanged DESIGNABLE false
                   STORED false)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool allowConvert READ allowConvert WRITE setAllowConvert NOTIFY allowConvertChanged DESIGNABLE false
                   STORED false)

public:
    /// The classic kinds of object ItemSelected reports (itemSelected()
    /// reports an ItemType, which tells the collections apart).
    enum orvItemType {
        orvTable = 0,      ///< a TableDef
        orvQuery = 1,      ///< a QueryDef
        orvField = 2,      ///< a Field
        orvIndex = 3,      ///< an Index
        orvProperty = 4,   ///< a Property
        orvCollection = 5, ///< a Fields, Indexes, Properties or Relations collection
        orvRelation = 6,   ///< a Relation (only with ShowRelations)
    };
    Q_ENUM(orvItemType)
    /// The classic kind of an item type, as ItemSelected reports it: Table,
    /// Query, Field, Index, Property and Relation their own; every collection
    /// orvCollection; -1 for NoItem, Database and Recordset, which have none.
    static int classicItemType(ItemType type);

    /// An empty control of the design size (4095 x 3015 twips), all four
    /// flags False, in run mode, asking through QtDialogs.
    explicit Orvale(QWidget *parent = nullptr);
    ~Orvale() override;

    /// @name Properties
    /// @{

    /// The database shown (the properties databaseName and DatabaseName):
    /// a file name, or a PostgreSQL connection string without its password.
    QString databaseName() const;
    /// Whether system tables are listed (allowSys, AllowSys).
    bool allowSys() const;
    /// Whether the popup offers Rename, and label editing is allowed
    /// (allowRename, AllowRename).
    bool allowRename() const;
    /// Whether the popup offers Delete (allowDelete, AllowDelete).
    bool allowDelete() const;
    /// Whether the popup offers Edit, and the property dialog may change
    /// values (allowEdit, AllowEdit).
    bool allowEdit() const;
    /// The object of the last node click (or selectNode()), or null: also
    /// after a click on a node whose object is gone, and once the Delete
    /// command has deleted the object (or the table it belongs to)
    /// (selectedItem, SelectedItem).
    DaoRef selectedItem() const;
    /// Whether the popup offers Convert Database... (False unless the host
    /// sets it): the open Access database into a new SQLite file or a
    /// PostgreSQL schema (convert.h), in a form with its progress, a Stop
    /// button and the report. Offered on the database's properties folder
    /// and below every node, for an Access database only. Never stored
    /// (readProperties() and writeProperties() leave it out).
    bool allowConvert() const;
    /// Offers Convert Database... or not, from the next popup on; False keeps
    /// the popup as it always was.
    void setAllowConvert(bool on);

    /// Whether each table has a Relations folder (after its Indexes; tag
    /// "Relations", key its table's + ">Relations") listing the relationships
    /// it takes part in, the keys it holds first, then the tables that refer
    /// to it (each tag "Relation", key the folder's + ">" + name). False by
    /// default.
    bool showRelations() const;
    /// Lists the folders or not, from the next load on (as AllowSys).
    void setShowRelations(bool on);
    /// Whether a table's node shows its number of records beside its name
    /// (drawn after the label, never part of its text): at once what the
    /// engine knows cheaply, marked "≈" where it is an estimate, and exact
    /// counts as countRecords() finds them. False by default.
    bool showCounts() const;
    /// Shows the counts or not, at once.
    void setShowCounts(bool on);
    /// Whether the popup offers Browse Records on a query too (views and
    /// select queries; a query that asks for parameters or changes data is
    /// refused with a message saying why). False by default.
    bool browseQueries() const;
    /// Offers it or not, from the next popup on.
    void setBrowseQueries(bool on);
    /// Whether Refresh keeps what was open, the selection and the scroll
    /// position, wherever the objects are still there (as saveState() and
    /// restoreState() around the reload). False by default: Refresh shows the
    /// tree as a first load does.
    bool keepState() const;
    /// Keeps the state across Refresh or not, from the next Refresh on.
    void setKeepState(bool on);
    /// The filter: only the tables and queries whose names match it are shown
    /// (the database's properties folder always is), the parts that matched
    /// marked. Plain text matches anywhere in a name, case ignored; with "*"
    /// (any characters) or "?" (one character) the text matches whole names
    /// ("ord*", "*ord*"). Empty (the default): every node. Filtering reads
    /// nothing from the database (but the field names, once, with
    /// FilterFields); nodes hidden stay in the tree, found by key as before.
    QString filter() const;
    /// Filters the tree at once; clearing it shows the tree as it was (what
    /// was open is open).
    void setFilter(const QString &text);
    /// Whether the filter matches field names too: a table one of whose
    /// fields matches is shown, its Fields folder holding the fields that
    /// match (and their names drawn after the table's). False by default.
    bool filterFields() const;
    /// Matches field names or not, at once.
    void setFilterFields(bool on);

    /// Counts the records of every table exactly (table empty), or of that
    /// table first, in the background: a few tables at a time between the
    /// user's events, each count shown as it comes (RecordsCounted). A
    /// table whose count would keep the window from the user's input for
    /// more than a moment is left as it was, to be counted on request (the
    /// popup's Count Records, on a table, with ShowCounts). A new load ends it.
    void countRecords(const QString &table = QString());
    /// Stops the background counting; what was counted stays.
    void stopCounting();
    /// Whether the background counting still has tables to count.
    bool isCounting() const;
    /// The table's number of records as known now: an exact count made, or
    /// what the engine knows without counting (with ShowCounts, read when the
    /// tree loads), *estimated telling which; -1 when none is known.
    qint64 recordCount(const QString &table, bool *estimated = nullptr) const;

    /// The tree's state as the user left it, for restoreState(): the open
    /// nodes, the selected node, the filter and the scroll position, by key
    /// (so it holds for another run on the same database).
    QByteArray saveState() const;
    /// Opens the nodes (reading their children, raising nothing), selects the
    /// node (as a click, raising ItemSelected) and scrolls as saveState()
    /// said, wherever those nodes are still there, and sets the filter.
    /// False for data saveState() did not write.
    bool restoreState(const QByteArray &state);

    /// The container's store: reads the five properties (a missing permission
    /// flag reads as True), then ShowRelations, ShowCounts, BrowseQueries,
    /// KeepState, FilterFields (each False when missing) and Filter (empty),
    /// and loads the tree when a file name is stored.
    void readProperties(PropertyStore &store);
    /// Writes the five properties into the store, then the others, each left
    /// out where it has its default (False, or an empty Filter).
    void writeProperties(PropertyStore &store) const;

    /// Run mode (the container's UserMode, true unless a designer host says
    /// otherwise): only then does a failed open ask or show anything.
    void setUserMode(bool runMode);
    /// @}

    /// @name The host's own dialogs
    /// @{

    /// Where the control asks the user: every message box, question, input
    /// box and file dialog of the control and of the forms it opens goes to
    /// dialogs, so with a service of the host's the control shows none of its
    /// own. Not owned: it must outlive the control, or be replaced (null
    /// restores QtDialogs) before it goes. Takes effect at the next question.
    void setDialogService(DialogService *dialogs);
    /// The service in use: the host's, or the control's QtDialogs (also once
    /// the host's is destroyed).
    DialogService &dialogService() const;
    /// @}

    /// @name The tree, by key
    /// Keys are described with TreeNode. Finding, expanding and selecting
    /// act as the user's gestures would: opening a node reads its children
    /// from the database, and may raise ItemSelected as the user's opening
    /// does (for a fields folder or a field); selecting raises it as a click
    /// does.
    /// @{

    /// The node with that key as the tree is now (nothing is read), or a
    /// null node.
    TreeNode node(const QString &key) const;
    /// The node with that key, opening the nodes on the way to it as needed
    /// (so a field can be found in a table not yet opened); a null node when
    /// the database has no such object.
    TreeNode findNode(const QString &key);
    /// Finds the node and opens it, reading its children, the nodes above it
    /// opened first (as the user must, so it is in view, and Refresh with
    /// KeepState and saveState() keep it); false when there is no such node.
    bool expandNode(const QString &key);
    /// Finds the node, opens the nodes above it, makes it the selected node
    /// and runs the node click: the object behind it becomes selectedItem()
    /// and ItemSelected is raised.
    /// False when there is no such node, or when its object is gone (another
    /// program dropped it): selectedNode() and selectedItem() are then null.
    bool selectNode(const QString &key);
    /// The selected node, or a null node.
    TreeNode selectedNode() const;
    /// The top-level nodes: the database's properties folder, the tables and
    /// the queries.
    QList<TreeNode> topLevelNodes() const;
    /// The node that shows object (a table, query, field, index, relation,
    /// property or collection of the database the control shows), opening
    /// the nodes on the way as findNode() does (a relation: under the table
    /// holding its key); a null node for an object of another database (one
    /// open before a reload, say) or one the tree does not show.
    TreeNode nodeFromObject(const DaoObject &object);
    /// The object behind a node of this control's tree, looked up as a click
    /// looks it up but selecting nothing and emitting nothing; null for a
    /// node that stands for no object, one that is gone, one of another
    /// control, or an object the database no longer has.
    DaoRef objectFromNode(const TreeNode &node) const;
    /// @}

    /// The open database, or null (nothing open, or the last open failed).
    std::shared_ptr<Database> currentDatabase() const;

public Q_SLOTS:
    /// Opens the file (or connects, for a connection string: see
    /// openDatabase()) and rebuilds the tree, also when the name is the same:
    /// databaseNameChanged() when the name differs from the one before,
    /// loadStarted() and loadFinished() around the load, then
    /// DatabaseNameChanged (after every assignment, also when the open
    /// failed). At run time a server that wants a password asks
    /// DialogService::passwordBox() once. A database that cannot be opened
    /// raises errorReported(); at run time a missing file then asks for
    /// another through DialogService::getOpenFileName(), any other failure is
    /// shown in a plain message box and the tree stays empty.
    void setDatabaseName(const QString &name);
    /// Lists system tables or not, from the next load on (setDatabaseName(),
    /// refresh()).
    void setAllowSys(bool on);
    /// Offers Rename or not, from the next popup on.
    void setAllowRename(bool on);
    /// Offers Delete or not, from the next popup on.
    void setAllowDelete(bool on);
    /// Offers Edit or not, from the next popup on.
    void setAllowEdit(bool on);
    /// The Refresh List command: reads the list of tables anew (picking up
    /// changes other programs made) and rebuilds the tree.
    void refresh();

Q_SIGNALS:
    /// @name Signals by the names a Qt program expects
    /// @{

    /// The user selected a node (or the host did, by selectNode()), or opened
    /// a fields folder or a field: the object behind it, its name (a
    /// property's name without its value; "Fields" for a fields folder) and
    /// its type. Not emitted when the object cannot be found. Comes just
    /// after ItemSelected.
    void itemSelected(const QString &name, const orv::DaoRef &item, orv::ItemType type);
    /// selectedItem() changed: a click selected another object (or none,
    /// when the clicked node's object cannot be found), or the Delete
    /// command deleted the selected one (none).
    void selectedItemChanged(const orv::DaoRef &item);
    /// databaseName() changed, as soon as it did: before the load it starts.
    void databaseNameChanged(const QString &name);
    /// allowSys() changed.
    void allowSysChanged(bool on);
    /// allowRename() changed.
    void allowRenameChanged(bool on);
    /// allowDelete() changed.
    void allowDeleteChanged(bool on);
    /// allowEdit() changed.
    void allowEditChanged(bool on);
    /// showRelations() changed.
    void showRelationsChanged(bool on);
    /// showCounts() changed.
    void showCountsChanged(bool on);
    /// browseQueries() changed.
    void browseQueriesChanged(bool on);
    /// keepState() changed.
    void keepStateChanged(bool on);
    /// filterFields() changed.
    void filterFieldsChanged(bool on);
    /// filter() changed.
    void filterChanged(const QString &text);
    /// allowConvert() changed.
    void allowConvertChanged(bool on);
    /// A load begins: setDatabaseName(), readProperties() with a name,
    /// refresh(). Each is followed by one loadFinished(); a load that
    /// replaces one still under way (a host's handler setting another name)
    /// finishes that one first.
    void loadStarted();
    /// While a load runs: the tables and queries put in the tree so far, out
    /// of total (0 while not yet known).
    void loadProgress(int done, int total);
    /// The load ended: ok when the database opened and its tables and queries
    /// were listed; false when it could not be opened, a list could not be
    /// read (errorReported() told why), or the load was stopped or replaced.
    void loadFinished(bool ok);
    /// A failure the control met, as ErrorReported tells it, just after it.
    void errorReported(const orv::Error &error);
    /// @}

    /// @name The classic signals
    /// @{


    /// The user selected a node (or the host did, by selectNode()), or opened
    /// a fields folder or a field: the object behind it, its name (a
    /// property's name without its value; "Fields" for a fields folder) and
    /// its kind. Not raised when the object cannot be found.
    void ItemSelected(const QString &ItemName, const orv::DaoRef &Item, orv::Orvale::orvItemType ItemType);
    /// DatabaseName was set.
    void DatabaseNameChanged();
    /// A failure the control met, with the error's number and description:
    /// a database that could not be opened (also a missing one, before the
    /// open-file dialog is offered, and also at design time, when nothing is
    /// shown), and every failure the control or its forms show the user,
    /// just before the message goes to the dialog service, whichever service
    /// that is. Where the user reads a fixed text instead of the engine's
    /// (a read-only property's warning), the engine's error is reported.
    /// Also every step a load or an expansion leaves out as it goes on
    /// without a message: a node the tree refuses (a query named like a
    /// table), a list or an object that cannot be read.
    void ErrorReported(int Number, const QString &Description);
    /// While a load runs: the tables and queries put in the tree so far, out
    /// of Total (0 while not yet known).
    void LoadProgress(int Done, int Total);
    /// AllowSys was set.
    void AllowSysChanged();
    /// AllowRename was set.
    void AllowRenameChanged();
    /// AllowDelete was set.
    void AllowDeleteChanged();
    /// AllowEdit was set.
    void AllowEditChanged();
    /// AllowConvert was set.
    void AllowConvertChanged();
    /// ShowRelations was set.
    void ShowRelationsChanged();
    /// ShowCounts was set.
    void ShowCountsChanged();
    /// BrowseQueries was set.
    void BrowseQueriesChanged();
    /// KeepState was set.
    void KeepStateChanged();
    /// FilterFields was set.
    void FilterFieldsChanged();
    /// Filter was set.
    void FilterChanged();
    /// A table's records were counted exactly (countRecords(), Count Records).
    void RecordsCounted(const QString &Table, qint64 Count);
    /// @}

protected:
    /// Keeps the tree filling the control, inside its margin.
    void resizeEvent(QResizeEvent *event) override;
    /// Takes a new language (installTranslations()) into what the control shows.
    void changeEvent(QEvent *event) override;

private:
    friend class OrvalePrivate;
    std::unique_ptr<class OrvalePrivate> const d;
};

} // namespace orv

Q_DECLARE_METATYPE(orv::DaoRef)
