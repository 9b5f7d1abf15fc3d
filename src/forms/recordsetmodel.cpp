/*
 * Feeds a table view with a window of rows onto a record set that may be far larger, reading it in
 * pages kept in a bounded cache. A start read from the record set is installed by a model reset;
 * moving the window then only shifts the offset that turns a view row into a record number. Cells
 * and headers are answered from that offset, and a cell whose page is not cached makes the model
 * fetch it. Loading the window's pages beforehand, through the read guard when one is set, spares
 * painting those reads.
 */
#include "recordsetmodel.h"

#include "interrupt.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace orv {

namespace {

const std::vector<ColumnInfo> NoFields;
const QString NullText = QStringLiteral("NULL");

// A cancelled read says nothing about the data, so its page is not cached and can be read later;
// any other error is kept as an empty page.
bool stopped(const Error &e)
{
    return e.number == ErrorNumber::Cancelled;
}

// Booleans are left out so that they are not right-aligned like numbers.
bool isNumber(const Variant &v)
{
    return v.isNumeric() && v.type() != Variant::Boolean;
}

// An estimate for the cache limit: each value counts its own size, and text and binary add their
// content plus a flat 32. A string of 10 characters adds 10 * 2 + 32 = 52 bytes.
qint64 estimatedBytes(const std::vector<std::vector<Variant>> &rows)
{
    qint64 bytes = 0;
    for (const auto &row : rows) {
        bytes += qint64(sizeof(row) + row.size() * sizeof(Variant));
        for (const Variant &v : row) {
            if (v.type() == Variant::String)
                bytes += v.toText().size() * qint64(sizeof(QChar)) + 32;
            else if (v.type() == Variant::Binary)
                bytes += v.binaryValue().size() + 32;
        }
    }
    return bytes;
}

} // namespace

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() = default;

// Changes nothing in the model, so a failure leaves what is shown intact. A null record set gives
// an empty start, which setRecordset takes as nothing to show.
Result<RecordsetStart> RecordsetModel::readStart(std::shared_ptr<Recordset> rs)
{
    RecordsetStart start;
    if (!rs)
        return start;
    // The first page first: a short one is the whole record set, which then
    // needs no count (a count may cost as much as the whole query again).
    auto rows = rs->fetch(0, PageRows);
    if (!rows)
        return rows.error();
    start.firstPage = std::move(*rows);
    if (int(start.firstPage.size()) < PageRows) {
        start.total = qint64(start.firstPage.size());
    } else {
        auto count = rs->rowCount();
        if (!count)
            return count.error();
        start.total = std::max<qint64>(0, *count);
    }
    start.recordset = std::move(rs);
    return start;
}

// The window's height survives the reset, while its start returns to 0. Pages and their byte count
// are cleared together, since eviction relies on the two agreeing.
void RecordsetModel::setRecordset(RecordsetStart start)
{
    beginResetModel();
    m_recordset = std::move(start.recordset);
    m_pages.clear();
    m_cachedBytes = 0;
    m_lastError.reset();
    m_start = 0;
    m_total = m_recordset ? start.total : 0;
    m_totalKnown = bool(m_recordset); // a start is made only once the count is read
    if (m_recordset)
        keep(0, std::move(start.firstPage));
    endResetModel();
}

void RecordsetModel::setRecordset(std::shared_ptr<Recordset> rs)
{
    auto start = readStart(rs);
    if (start) {
        setRecordset(std::move(*start));
        return;
    }
    // The reset clears m_lastError, so the error is stored after it.
    setRecordset(RecordsetStart{});
    m_lastError = start.error();
}

const std::vector<ColumnInfo> &RecordsetModel::fields() const
{
    return m_recordset ? m_recordset->fields() : NoFields;
}

int RecordsetModel::visibleRows() const
{
    return int(std::min<qint64>(m_windowRows, m_total));
}

// Rows are added or removed at the end, whichever way the window moves. m_windowRows changes
// between the begin and end calls because rowCount() is derived from it. Shrinking from 40 visible
// rows to 25 removes rows 25 to 39.
void RecordsetModel::setWindow(qint64 start, int rows)
{
    rows = std::max(0, rows);
    const int before = visibleRows();
    const int after = int(std::min<qint64>(rows, m_total));
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_windowRows = rows;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_windowRows = rows;
        endInsertRows();
    } else {
        m_windowRows = rows;
    }
    // Keeps the window full where it can: with 100 records and 30 rows the last start is 70; with
    // fewer records than rows it is 0.
    const qint64 clamped = std::clamp<qint64>(start, 0, std::max<qint64>(0, m_total - m_windowRows));
    if (clamped == m_start)
        return;
    m_start = clamped;
    const int shown = visibleRows();
    if (shown > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(shown - 1, columnCount() - 1), {Qt::DisplayRole});
    if (shown > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, shown - 1);
}

void RecordsetModel::evictFor(qint64 incomingBytes) const
{
    while (!m_pages.empty()
           && (m_pages.size() >= size_t(MaxPages) || m_cachedBytes + incomingBytes > CacheBytes)) {
        // The first page stays: it is where users come back to, and in a
        // sorted record set it is the costliest to read again.
        auto oldest = m_pages.end();
        for (auto p = m_pages.begin(); p != m_pages.end(); ++p)
            if (p->first != 0 && (oldest == m_pages.end() || p->second.lastUse < oldest->second.lastUse))
                oldest = p;
        // Only the first page is left, so the new page is kept even if it exceeds the byte limit.
        if (oldest == m_pages.end())
            return;
        m_cachedBytes -= oldest->second.bytes;
        m_pages.erase(oldest);
    }
}

const RecordsetModel::Page &RecordsetModel::keep(qint64 number, Result<std::vector<std::vector<Variant>>> rows) const
{
    Page fresh;
    if (rows)
        fresh.rows = std::move(*rows);
    else
        m_lastError = rows.error(); // kept empty: asking again would fail again
    fresh.bytes = estimatedBytes(fresh.rows);
    // Room is made before the page goes in, so it cannot be evicted by its own arrival. Eviction
    // also ends references to the pages it drops.
    evictFor(fresh.bytes);
    m_cachedBytes += fresh.bytes;
    auto it = m_pages.insert_or_assign(number, std::move(fresh)).first;
    it->second.lastUse = ++m_useClock;
    return it->second;
}

const RecordsetModel::Page &RecordsetModel::page(qint64 number) const
{
    static const Page notRead;
    auto it = m_pages.find(number);
    if (it != m_pages.end()) {
        it->second.lastUse = ++m_useClock;
        return it->second;
    }
    if (interruptCheckRunning())
        return notRead; // painted while the engine works: read when asked again
    auto rows = m_recordset->fetch(number * PageRows, PageRows);
    if (!rows && stopped(rows.error()))
        return notRead;
    return keep(number, std::move(rows));
}

Status RecordsetModel::readWindow()
{
    const int shown = visibleRows();
    if (!m_recordset || shown == 0)
        return {};
    // If a page held 100 rows, a window of 30 from record 90 would end at record 119 and need
    // pages 0 and 1.
    const qint64 last = (m_start + shown - 1) / PageRows;
    for (qint64 number = m_start / PageRows; number <= last; ++number) {
        if (m_pages.count(number))
            continue;
        // The read runs inside the guard, which may let events through; it
        // holds what it needs itself.
        const std::shared_ptr<Recordset> rs = m_recordset;
        Result<std::vector<std::vector<Variant>>> rows = std::vector<std::vector<Variant>>{};
        const auto read = [&rs, &rows, number]() -> Status {
            rows = rs->fetch(number * PageRows, PageRows);
            return rows ? Status{} : Status(rows.error());
        };
        // A copy, so the guard being run outlives a change to the member or the end of the model.
        const ReadGuard guard = m_readGuard;
        const QPointer<RecordsetModel> self(this);
        const Status s = guard ? guard(read) : read();
        // Events let through may have deleted the model or given it another record set; these rows
        // then belong to no current cache. self is tested first, as m_recordset is a member.
        if (!self || m_recordset != rs)
            return s;
        if (!rows && stopped(rows.error()))
            return rows.error();
        keep(number, std::move(rows));
        if (!s)
            return s;
    }
    return {};
}

Variant RecordsetModel::value(qint64 record, int column) const
{
    if (!m_recordset || record < 0 || record >= m_total || column < 0)
        return {};
    const Page &p = page(record / PageRows);
    const size_t at = size_t(record % PageRows);
    // A page that failed or was not read has no rows, so its cells come back as a default Variant.
    if (at >= p.rows.size() || size_t(column) >= p.rows[at].size())
        return {};
    return p.rows[at][size_t(column)];
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : visibleRows();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fields().size());
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::AccessibleDescriptionRole) {
        // A screen reader hears which column and which record of the whole
        // set a cell is: the grid's rows are only the window on screen.
        const size_t column = size_t(index.column());
        return tr("%1, record %2", "a grid cell's column and record number")
            .arg(column < fields().size() ? fields()[column].name : QString())
            .arg(QLocale().toString(m_start + index.row() + 1));
    }
    // Other roles are turned away before value(), which may have to fetch a page.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::TextAlignmentRole && role != NullRole
        && role != Qt::FontRole)
        return {};
    const Variant v = value(m_start + index.row(), index.column());
    switch (role) {
    case Qt::TextAlignmentRole:
        return isNumber(v) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case NullRole:
        return v.isNull();
    case Qt::FontRole:
        if (!v.isNull())
            return {};
        {
            // Based on the font item views use, so that a null differs only in its slant.
            QFont italic = QApplication::font("QAbstractItemView");
            italic.setItalic(true);
            return italic;
        }
    default:
        return v.isNull() ? QVariant(NullText) : QVariant(v.toText());
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return size_t(section) < fields().size() ? QVariant(fields()[size_t(section)].name) : QVariant();
    // Numbers records, not view rows: with m_start 200, row 4 is headed 205.
    return section < visibleRows() ? QVariant(m_start + section + 1) : QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace orv
