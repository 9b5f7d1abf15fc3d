#pragma once
// The host program's window: the control on the left under a filter box
// (Ctrl+F goes there, Escape clears it); on the right what the host learns
// from ItemSelected (name, kind, and a property's type and value or a
// collection's count), as it is after a rename or an edit and gone once the
// selected object is (deleted), above a short event log. File opens databases (also
// dropped on the window), lists recent ones and converts an Access database
// (the control's Convert Database command, which the window offers in the
// control's popup too), Settings toggles the control's four flags, View what
// the tree shows (relationships, record counts, field names in the filter,
// Browse Records on queries); the status bar says what happened last. The
// tree keeps its state across Refresh, and the last file's state (open
// nodes, selection, filter, scroll) across runs.
//
// Only a database that opened is recorded: the title, Recent Files and the
// file saved for the next start name the database the tree shows, never a
// name that failed (missing and no other chosen, not a database, refused).
// A database that cannot be written says so at once, in the title and the
// status bar, with the engine's reason (a read-only file or folder, an
// Access file, a server that only reads).
//
// The status bar says what happened last: a failure stays until the user
// does something else, and then gives way to what is open now, counted as
// the tree is (after deletes too); a text too long for it ends in "…", whole
// in its tool tip.
// With no saved settings the control's flags start as a new control's do,
// all False: nothing can be renamed, deleted or edited before the user allows it.

#include "dao.h"
#include "orvale.h"

#include <QMainWindow>

#include <memory>

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSettings;
class QVBoxLayout;

namespace orv {

class Orvale;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // settings: where the window keeps its size, recent files and the
    // control's properties; null keeps nothing (as for screenshots). Not owned.
    // The flags are restored here; no database is opened (see openAtStart).
    explicit MainWindow(QSettings *settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    Orvale &control() const { return *m_control; }
    // Opens a database file (or connection string) in the control; it is
    // recorded once it has opened.
    void openFile(const QString &file);
    // The one load of a start: the file named on the command line, else the
    // one saved by the last run. A saved file that is gone or is not a regular
    // file is not opened; the status bar says so.
    void openAtStart(const QString &argument);
    // The database the tree shows, as the window names and records it, or empty.
    QString shownDatabase() const;
    // The file the last run saved, or empty.
    QString savedDatabaseName() const;
    QStringList recentFiles() const { return m_recent; }
    // The filter box above the tree.
    QLineEdit *filterBox() const { return m_filter; }
    // What the status bar says, whole.
    QString statusText() const;
    // The labels of Open Recent, in order: a file's name, and as much of its
    // folder as tells it from another file of that name.
    QStringList recentLabels() const;
    // What the About box says: the version, the libraries and the licences.
    static QString aboutText();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // The tree pane's margins on its outer side, which is the right one in a
    // right-to-left window (a layout does not mirror its margins).
    void placeTreePane();
    void onItemSelected(const QString &name, const DaoRef &item, int type);
    // Fills the pane from m_shownItem as it is now.
    void describeShownItem();
    void showNothingSelected();
    void onDatabaseNameChanged();
    // What the load just ended left: a database it opened (a Refresh opens
    // the same one anew) becomes the one shown, recorded and counted.
    void followLoad();
    void logEvent(const QString &text);
    // What a screen reader hears of each value on the right: its row's title
    // and the value ("Name: customers").
    void nameValues();
    // What the status bar says, and whether a failure is in it.
    enum class StatusKind { State, Failure, Other };
    void showStatus(const QString &text, StatusKind kind = StatusKind::Other);
    // What is open now, counted as the tree is, with why it cannot be written.
    void showState();
    void fitStatus();
    // The control's database when it is the one shown, else null.
    std::shared_ptr<Database> shownDatabaseObject() const;
    // Why the database shown cannot be written, or empty.
    QString readOnlyReason() const;
    void updateTitle();
    void rememberRecent(const QString &file);
    void rebuildRecentMenu();
    void save();
    // The last run's tree state, when the database just opened is the one it was saved for.
    void restoreTreeState();

    QSettings *m_settings; // not owned
    Orvale *m_control;     // child
    QFormLayout *m_details; // the rows of the selected item, in their group box
    QLabel *m_name;
    QLabel *m_kind;
    QLabel *m_typeLabel;
    QLabel *m_type;
    QLabel *m_valueLabel;
    QLabel *m_value;
    QListWidget *m_log;
    QLabel *m_status; // in the status bar
    QString m_statusText; // whole: the label may show it cut
    StatusKind m_statusKind = StatusKind::Other;
    QLineEdit *m_filter;
    QVBoxLayout *m_treeLayout; // the filter box over the tree
    bool m_stateRestored = false; // the saved tree state is restored once a run
    bool m_restorePending = false; // a database was opened: its state comes with DatabaseNameChanged
    qint64 m_counted = 0;         // tables counted since Count All Records
    QMenu *m_recentMenu;
    QAction *m_convert;  // File > Convert Database, for an Access database
    QStringList m_recent;
    DaoRef m_shownItem; // the object described on the right, held as any host would
    QString m_shownName; // as ItemSelected named it, or its current name
    int m_shownType = 0; // its classic kind
    DaoRef m_selected;   // the control's selectedItem as last announced
    // The database of the last load that succeeded, and the name it was opened
    // by: a later failed load leaves the control's CurrentDatabase as it was
    // (or none), which tells the two apart. A reload under that name (Refresh
    // from the tree's key or popup, a setting that reloads the tree) opens the
    // same database as a new object, which is then the one shown.
    std::weak_ptr<Database> m_loaded;
    QString m_openedName; // as given, for reloading it
    QString m_shown;      // without a password, for showing and keeping
    QString m_loadError;  // the first failure the load now under way reported
    QString m_loadNote;   // what the last load that succeeded reported of it
};

// The name of an item kind as the window shows it.
QString itemKindName(int type);
// The name of a DAO type code ("Boolean", "Text", ...).
QString daoTypeName(int type);
// A PostgreSQL connection string (postgresql://..., postgres://..., or libpq's
// key=value form) rather than a file name.
bool isConnectionString(const QString &name);
// The name with any password in it left out, as it may be shown and kept.
QString withoutPassword(const QString &name);

} // namespace orv
