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

#include "dao.h"

#include <QAbstractTableModel>

#include <optional>
#include <unordered_map>

namespace orv {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 128;
    static constexpr int MaxPages = 256;
    static constexpr qint64 CacheBytes = 16 * 1024 * 1024;
    static constexpr int DefaultWindowRows = 64;

    explicit RecordsetModel(QObject *parent = nullptr);
    ~RecordsetModel() override;

    // Shows rs from its first record (null shows nothing). Reads its fields
    // and its row count once; a count that fails shows no rows.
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

    // A value by its record's position in the record set (not the window);
    // Empty past the end or when its page could not be read.
    Variant value(qint64 record, int column) const;
    const std::vector<ColumnInfo> &fields() const;

    std::optional<Error> lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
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
};

} // namespace orv
