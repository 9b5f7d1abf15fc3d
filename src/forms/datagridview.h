#pragma once
// The record viewer's grid: a QTableView over a RecordsetModel that scrolls
// through the whole record set with a scroll bar of its own.
//
// The model holds only the rows on screen (recordsetmodel.h explains why), so
// the table view's own vertical scroll bar would span those alone. It stays in
// place but under the grid's record scroll bar (objectName "vsbRecords"),
// which spans every record; moving it, the wheel, and the arrow, page, and
// Ctrl+Home/End keys move the model's window. Reaching any record costs one
// page of reading, never a walk through the records before it. The grid has
// the model read the window's rows as soon as it moves (readWindow), so that
// the model's read guard can let the user stop a long read; a read that was
// stopped moves the grid back where it was.
//
// The grid reports the mouse-up of its cells and of its column headers (before
// a header's click is handled) with the modifier mask 1 Shift, 2 Ctrl, 4 Alt and
// the point in twips. It shows, never edits.
//
// The header's sort indicator shows the order the record set was opened
// with (its sort's first term, when that names a column): a header click
// itself never moves it, only a record set sorted otherwise. A header's tip
// names the direction in words. Columns of
// numbers grow as wider values scroll into view, so an id is never cut short.
// Ctrl+C copies the selected cells as tab-separated text (recordtsv.h; NULL
// as an empty field).

#include "engine.h"

#include <QTableView>

class QScrollBar;

namespace orv {

class RecordsetModel;

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget *parent = nullptr);
    ~DataGridView() override;

    // model is not owned; it must outlive the grid or be replaced first.
    void setRecordsetModel(RecordsetModel *model);
    RecordsetModel *recordsetModel() const { return m_model; }
    // Sizes the columns to their header and the rows shown, within a cap.
    void fitColumns();
    // The selected cells as tab-separated lines: the rows and columns from the
    // first selected to the last, a cell not selected left empty.
    QString selectedText() const;
    void copySelection() const;
    // The column and order of the record set's sort, or -1 when it is not
    // sorted by a column of its own.
    static int sortColumn(const QString &sort, const std::vector<ColumnInfo> &columns, Qt::SortOrder *order);

    // The record at the top of the grid, and how many records fit in it whole.
    qint64 topRecord() const;
    int pageRecords() const;
    // Scrolls so that record is at the top, or as near as the end allows.
    void setTopRecord(qint64 record);
    QScrollBar *recordScrollBar() const { return m_records; }

    // The modifier mask of the mouse-up handler: 1 Shift, 2 Ctrl, 4 Alt.
    static int shiftMask(Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void mouseUp(int button, int shift, double x, double y);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void relayout();
    void showSortIndicator();
    void widenNumberColumns();
    void reportMouseUp(QMouseEvent *event, QWidget *from);

    RecordsetModel *m_model = nullptr; // not owned
    QScrollBar *m_records;             // owned by the grid (child widget)
    qint64 m_top = 0;
    int m_wheelRemainder = 0;
    bool m_relayingOut = false;
    bool m_settingIndicator = false;
    bool m_goingBack = false; // back where it was after a stopped read
};

} // namespace orv
