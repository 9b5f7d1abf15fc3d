#pragma once
// frmDataGrid, the record set viewer: the records of one record source (a
// table, a view or an SQL statement) in a grid, with Sort, Filter and Close
// buttons and sorting by a click on a column header.
//
// The opener sets DB (the database file) and RS (the record source), sets the
// dialog service, and shows the form; the first show (or load()) opens the
// record set. When it cannot be opened the form shows "Error:" + number + " " +
// description and closes: it never appears, and exec() returns Rejected.
// Every message, prompt and beep goes through the dialog service (not owned;
// defaultDialogs() unless set).
//
// Each filter or sort opens a new record set from the one shown: filters
// accumulate, a new sort order replaces the previous one. An expression the
// engine refuses is reported in a plain message box with the engine's
// description and the record set shown stays as it was (never a grid that only
// looks filtered). A table-type record set (RecordsetType 0) refuses both.
//
// Opening, filtering and sorting the record set, and reading rows as the grid
// scrolls, may take long (a sort of millions of rows, a slow view, a query
// that never ends): that work can be stopped by Escape, the Cancel button
// (cmdCancel, shown once the work has taken a moment) or closing the form,
// and nothing else can be done meanwhile (stoppablework.h). Stopping shows the
// plain message "Stopped before it finished." and keeps the record set shown
// as it was (the grid where it was); stopping the load reports it as the load's
// failure and closes the form; closing closes it without a message.
//
// Children by objectName: picButtons (cmdSort, cmdFilter, cmdClose,
// cmdCancel, and lblRecords at its right end: how many records the record set
// shown holds, when that is known), grdDataGrid (the grid, never editable) and
// Data1 (the data source).
//
// Script runners drive it through gridCsv, filterCommand, sortCommand,
// headerClick and closeForm; as a ScriptableDialog its prompt is its caption
// and the answers "Sort", "Filter" and "Close" press those buttons.

#include "dialogguard.h"
#include "dialogs.h"
#include "error.h"
#include "scriptabledialog.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace orv {

class Data1;
class DataGridView;
class RecordsetModel;
class Recordset;

class frmDataGrid : public QDialog, public ScriptableDialog {
    Q_OBJECT
public:
    explicit frmDataGrid(QWidget *parent = nullptr);
    ~frmDataGrid() override;

    // Set by the opener before the form is shown.
    QString DB; // database file name
    QString RS; // record source: a table name or an SQL statement

    void setDialogService(DialogService *dialogs); // not owned; null: defaultDialogs()

    // The Load handler: opens the record set and sets the caption (the record
    // source when it is at most 50 characters, else "SQL Statement"). On
    // failure reports it, closes the form and returns false. Showing the form
    // runs it once.
    bool load();
    bool isLoaded() const { return m_loaded; }

    // The buttons, the grid's events and the two edit confirmations.
    void sortCommand();
    void filterCommand();
    void closeForm();
    void gridMouseUp(int button, int shift, double x, double y);
    void gridHeaderClick(int colIndex);
    void gridBeforeUpdate(bool *cancel);
    void gridBeforeDelete(bool *cancel);

    // A header click as the user makes it: the mouse-up with this modifier
    // mask (1 Shift, 2 Ctrl, 4 Alt), then the click on column col (0-based).
    void headerClick(int col, int shift);
    // The caption on the first line, then as CSV (recordcsv.h) the field names
    // and at most maxRows records from the first one shown in the grid (all
    // the rest when maxRows is negative).
    QString gridCsv(int maxRows) const;

    // The number of records of the record set shown, or -1 when it is not
    // known (nothing shown, or the count failed).
    qint64 recordCount() const;

    Data1 &data1() const { return *m_data1; }
    DataGridView &grid() const { return *grdDataGrid; }

    // ScriptableDialog
    QString scriptPrompt() const override;
    void scriptAnswer(const QString &answer) override;

    int exec() override;
    void setVisible(bool visible) override;

Q_SIGNALS:
    // The record set shown changed (opened, filtered, sorted): its number of
    // records, or -1 when it cannot be counted.
    void recordCountChanged(qint64 count);

    // Every failure the form shows, just before its message: one it could
    // not open, a filter or sort the engine refused, work the user stopped
    // (3059), and the refusals of a table-type record set (3251, with the
    // warning's text).
    void errorReported(const orv::Error &error);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A change of layout direction mirrors the strip's buttons.
    void changeEvent(QEvent *event) override;

private:
    // The strip's buttons at their design places, mirrored right to left; the count beside them.
    void placeButtons();
    enum class Reopen { Filter, Sort };
    void reopenWith(Reopen what, const QString &expression);
    // Runs engine work the user may stop (stoppablework.h). The form may be
    // gone when it returns: callers check first (a QPointer). A close asked
    // for meanwhile is left in m_closeAsked.
    Status runStoppable(const std::function<Status()> &work);
    Status readForGrid(const std::function<Status()> &read);
    void refuse(const QString &message); // beep and warning
    DialogService &dialogs() const;
    bool loadOnFirstShow();
    void showRecordCount();

    // The form's controls and state keep the names of its design; the rest are m_ members.
    QWidget *picButtons;          // child widgets: owned by the form
    QPushButton *cmdSort;
    QPushButton *cmdFilter;
    QPushButton *cmdClose;
    QLabel *lblRecords;
    QPushButton *cmdCancel;
    DataGridView *grdDataGrid;
    RecordsetModel *m_model;      // owned by the form (QObject child)
    Data1 *m_data1;               // owned by the form (QObject child)
    QString SortExpr;             // from a header click to the Sort command; empty otherwise
    qint16 LastShift = 0;         // modifier mask of the last mouse-up on the grid

    DialogServicePointer m_dialogs; // not owned
    bool m_loadTried = false;
    bool m_loaded = false;
    bool m_loading = false;    // the Load handler runs: the form may show before it ends
    bool m_closeAsked = false; // closed while work ran: closed when it ends
};

} // namespace orv
