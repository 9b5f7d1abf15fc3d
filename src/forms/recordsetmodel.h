#pragma once
// The grid's model: a window onto one record set (dao.h), read in pages as the
// grid asks for rows.
//
// The model's rows are the records windowStart() to windowStart() +
// rowCount() - 1, never the whole record set: a view of ten million rows
// would otherwise keep per-row state for every one of them. The grid view
// (datagridview.h) moves the window as the user scrolls. Pages of PageRows
// records are fetched on first use and kept in a bounded cache (the first page
// always, then the most recently used, up to MaxPages and about CacheBytes of
// values), so memory stays the same wherever the window goes and scrolling
// back over the last few tens of thousands of records reads nothing again.
//
// The model holds the record set (shared) and never changes it; it is read
// only (no editable items). A failed read leaves the affected rows empty and
// is kept in lastError().
//
// A NULL is shown as "NULL" in the disabled text colour and in italics, so it
// never looks like an empty string (which shows nothing).
//
// Reading may take long (a sort, a slow view) and may be stopped. A viewer
// that lets the user stop it reads ahead of painting: readStart before a
// record set is shown, readWindow after the window moves, both through the
// read guard it sets. While an InterruptScope's check runs (interrupt.h: a
// repaint during long engine work) the model reads nothing: rows not read yet
// show empty and are read when next asked for outside the check. A read that
// was stopped (ErrorNumber::Cancelled) is not kept as a failure.

#include "dao.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <unordered_map>

namespace orv {

// What showing a record set first needs, read before it is shown.
struct RecordsetStart {
    std::shared_ptr<Recordset> recordset;
    qint64 total = 0;
    std::vector<std::vector<Variant>> firstPage; // records 0 to PageRows - 1 (fewer at the end)
};

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 128;
    static constexpr int MaxPages = 256;
    static constexpr qint64 CacheBytes = 16 * 1024 * 1024;
    static constexpr int DefaultWindowRows = 64;

    explicit RecordsetModel(QObject *parent = nullptr);
    ~RecordsetModel() override;

    // Reads rs's first page and its row count (not asked for when the first
    // page is the whole record set). Engine work only: it uses no model, so
    // whatever it runs in may destroy models meanwhile.
    static Result<RecordsetStart> readStart(std::shared_ptr<Recordset> rs);
    // Shows a record set from its first record, read by readStart.
    void setRecordset(RecordsetStart start);
    // Reads and shows rs (null shows nothing); a read that fails shows no rows.
    void setRecordset(std::shared_ptr<Recordset> rs);
    const std::shared_ptr<Recordset> &recordset() const { return m_recordset; }
    qint64 totalRows() const { return m_total; }
    // Whether totalRows() is the record set's count (false when counting failed).
    bool totalKnown() const { return m_totalKnown; }

    // The records the model's rows stand for. start is kept within
    // [0, totalRows() - rows], so the window is full whenever there are enough
    // records; rowCount() is min(rows, totalRows()).
    void setWindow(qint64 start, int rows);
    qint64 windowStart() const { return m_start; }
    int windowRows() const { return m_windowRows; }

    // Runs a read of the engine: read() does it, the guard decides how (with
    // a way for the user to stop it, say) and returns its status.
    using ReadGuard = std::function<Status(const std::function<Status()> &read)>;
    void setReadGuard(ReadGuard guard) { m_readGuard = std::move(guard); }
    // Reads the pages of the window not read yet, through the read guard;
    // the first failure comes back (a stop as ErrorNumber::Cancelled).
    Status readWindow();

    // A value by its record's position in the record set (not the window);
    // Empty past the end or when its page could not be read.
    Variant value(qint64 record, int column) const;
    const std::vector<ColumnInfo> &fields() const;

    std::optional<Error> lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // A cell's data: its text (NULL shown as the word, in italics), alignment,
    // tip, and for a screen reader its column and record number
    // (Qt::AccessibleDescriptionRole). NullRole: whether the value is NULL,
    // which the grid draws greyed in its own palette.
    static constexpr int NullRole = Qt::UserRole + 1;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Page {
        std::vector<std::vector<Variant>> rows;
        qint64 bytes = 0; // estimated size of the values
        quint64 lastUse = 0;
    };
    const Page &page(qint64 number) const;
    const Page &keep(qint64 number, Result<std::vector<std::vector<Variant>>> rows) const;
    void evictFor(qint64 incomingBytes) const;
    int visibleRows() const;

    std::shared_ptr<Recordset> m_recordset; // shared with the data source
    qint64 m_total = 0;
    bool m_totalKnown = false;
    qint64 m_start = 0;
    int m_windowRows = DefaultWindowRows;
    mutable std::unordered_map<qint64, Page> m_pages;
    mutable qint64 m_cachedBytes = 0;
    mutable quint64 m_useClock = 0;
    mutable std::optional<Error> m_lastError;
    ReadGuard m_readGuard;
};

} // namespace orv
