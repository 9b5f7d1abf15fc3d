#include "datagridview.h"

#include "daoengine.h"
#include "recordsetmodel.h"
#include "recordtsv.h"
#include "twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace orv {

namespace {

// Draws a NULL cell's mark greyed, in the colours of the grid's own palette
// (dark, high-contrast or a host's), as the placeholder of a text box is.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A value is drawn in its own direction, marked at both ends (U+200E or
    // U+200F, as its first strong letter is), so that "x = 1;" keeps its
    // order in a right-to-left grid and Arabic text its own in a
    // left-to-right one; copying takes the value itself.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString text = QStyledItemDelegate::displayText(value, locale);
        const QChar mark(text.isRightToLeft() ? 0x200F : 0x200E);
        return mark + text + mark;
    }
protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(RecordsetModel::NullRole).toBool())
            option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::PlaceholderText));
    }
};

} // namespace

DataGridView::DataGridView(QWidget *parent) : QTableView(parent), m_records(new QScrollBar(Qt::Vertical, this))
{
    setItemDelegate(new CellDelegate(this));
    m_records->setObjectName(QStringLiteral("vsbRecords"));
    m_records->setSingleStep(1);
    // The view's own bar keeps its place, so the table lays out as usual, and
    // scrolls at most one row (to show the last row whole); ours covers it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(ScrollPerItem);
    // One line per record, all of one height, so that a page is a count of rows.
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->viewport()->installEventFilter(this);
    setEditTriggers(NoEditTriggers);
    connect(m_records, &QScrollBar::valueChanged, this, [this](int value) { setTopRecord(value); });
    // A click flips the header's indicator before the grid has sorted
    // anything; it shows the record set's order again, whatever came of the click.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!m_settingIndicator)
            showSortIndicator();
    });
}

DataGridView::~DataGridView() = default;

void DataGridView::setRecordsetModel(RecordsetModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    m_top = 0;
    if (m_model)
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            m_top = 0;
            relayout();
            // The indicator first: a header showing one needs room for it.
            showSortIndicator();
            fitColumns();
        });
    relayout();
    showSortIndicator();
    fitColumns();
}

void DataGridView::fitColumns()
{
    if (!m_model)
        return;
    // Wide enough for the header and the rows on screen, never so wide that
    // one long text pushes the other columns out of sight.
    const int widest = fontMetrics().averageCharWidth() * 40;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        resizeColumnToContents(c);
        if (columnWidth(c) > widest)
            setColumnWidth(c, widest);
    }
}

void DataGridView::widenNumberColumns()
{
    if (!m_model)
        return;
    const int widest = fontMetrics().averageCharWidth() * 40;
    const int rows = m_model->rowCount();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int needed = columnWidth(c);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = m_model->index(r, c);
            // Only numbers: a cut text still shows its start, a cut number shows nothing true.
            if (m_model->data(index, Qt::TextAlignmentRole).isNull())
                continue;
            needed = std::max(needed, sizeHintForIndex(index).width() + (showGrid() ? 1 : 0));
        }
        if (needed > columnWidth(c))
            setColumnWidth(c, std::min(needed, widest));
    }
}

int DataGridView::sortColumn(const QString &sort, const std::vector<ColumnInfo> &columns, Qt::SortOrder *order)
{
    // The first term: up to a comma outside brackets, quotes and parentheses.
    QString term;
    QChar closing;
    int depth = 0;
    for (const QChar c : sort) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'"' || c == u'`') {
            closing = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            break;
        }
        term += c;
    }
    term = term.trimmed();
    Qt::SortOrder direction = Qt::AscendingOrder;
    static const QRegularExpression way(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = way.match(term); m.hasMatch()) {
        direction = m.captured(1).compare(u"desc", Qt::CaseInsensitive) == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
        term.chop(m.capturedLength(0));
    }
    QString name;
    if (term.size() >= 2 && term.startsWith(u'[') && term.endsWith(u']'))
        name = term.mid(1, term.size() - 2);
    else if (term.size() >= 2 && term.startsWith(u'"') && term.endsWith(u'"'))
        name = term.mid(1, term.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    else if (term.size() >= 2 && term.startsWith(u'`') && term.endsWith(u'`'))
        name = term.mid(1, term.size() - 2);
    else
        name = term;
    if (name.isEmpty())
        return -1;
    // Column names compare without case in both engines' expressions; an exact match wins.
    int loose = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name) {
            *order = direction;
            return int(i);
        }
        if (loose < 0 && columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            loose = int(i);
    }
    if (loose >= 0)
        *order = direction;
    return loose;
}

void DataGridView::showSortIndicator()
{
    Qt::SortOrder order = Qt::AscendingOrder;
    const int column = m_model && m_model->recordset()
                           ? sortColumn(requestOf(*m_model->recordset()).sort, m_model->fields(), &order)
                           : -1;
    m_settingIndicator = true;
    // Always "shown", so every header keeps room for the arrow and the
    // columns do not move under the pointer when a sort brings one; no
    // section (-1) draws none.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    m_settingIndicator = false;
}

QString DataGridView::selectedText() const
{
    if (!m_model || !selectionModel())
        return QString();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    int top = std::numeric_limits<int>::max(), bottom = -1;
    int left = std::numeric_limits<int>::max(), right = -1;
    for (const QModelIndex &i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList fields;
        for (int c = left; c <= right; ++c) {
            const QModelIndex index = m_model->index(r, c);
            const Variant v = m_model->value(m_model->windowStart() + r, c);
            // As the cell shows it, but NULL as nothing: "NULL" would paste as text.
            fields << (selectionModel()->isSelected(index) && !v.isNull() ? v.toText() : QString());
        }
        text += Tsv::line(fields);
    }
    return text;
}

void DataGridView::copySelection() const
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void DataGridView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int DataGridView::shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

qint64 DataGridView::topRecord() const
{
    return m_top;
}

int DataGridView::pageRecords() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

void DataGridView::setTopRecord(qint64 record)
{
    if (!m_model)
        return;
    const int page = pageRecords();
    const qint64 before = m_top;
    m_top = std::clamp<qint64>(record, 0, std::max<qint64>(0, m_model->totalRows() - page));
    // One row more than fits, so a partly shown last row is filled too.
    m_model->setWindow(m_top, page + 1);
    // At the end the window starts a row early and the view scrolls by that
    // row, which its range must already allow for rows just added.
    const int offset = int(m_top - m_model->windowStart());
    if (verticalScrollBar()->maximum() < offset)
        QTableView::updateGeometries();
    verticalScrollBar()->setValue(offset);
    {
        const QSignalBlocker block(m_records);
        m_records->setValue(int(std::min<qint64>(m_top, std::numeric_limits<int>::max())));
    }
    // The rows are read now, not while painting, so that a long read can be
    // stopped; a stopped one leaves the grid where it was.
    const QPointer<DataGridView> self(this);
    const Status read = m_model->readWindow();
    if (self && !read && read.error().number == ErrorNumber::Cancelled && m_top != before && !m_goingBack) {
        m_goingBack = true;
        setTopRecord(before);
        m_goingBack = false;
    }
    if (self)
        widenNumberColumns();
}

void DataGridView::relayout()
{
    if (!m_model || m_relayingOut)
        return;
    m_relayingOut = true;
    const int page = pageRecords();
    {
        const QSignalBlocker block(m_records);
        m_records->setRange(0, int(std::min<qint64>(std::max<qint64>(0, m_model->totalRows() - page),
                                                     std::numeric_limits<int>::max())));
        m_records->setPageStep(page);
    }
    setTopRecord(m_top);
    m_relayingOut = false;
}

void DataGridView::updateGeometries()
{
    QTableView::updateGeometries();
    const QWidget *place = verticalScrollBar()->parentWidget();
    m_records->setGeometry(place && place != this ? place->geometry() : verticalScrollBar()->geometry());
    m_records->raise();
    m_records->show();
}

void DataGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    relayout();
}

void DataGridView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0) {
        QTableView::wheelEvent(event); // sideways: the columns
        return;
    }
    m_wheelRemainder += delta.y();
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    if (notches)
        setTopRecord(m_top - qint64(notches) * QApplication::wheelScrollLines());
    event->accept();
}

QModelIndex DataGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (!m_model || m_model->totalRows() == 0)
        return QTableView::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const qint64 record = m_model->windowStart() + (current.isValid() ? current.row() : 0);
    const int page = pageRecords();
    qint64 target = record;
    switch (action) {
    case MoveUp: target = record - 1; break;
    case MoveDown: target = record + 1; break;
    case MovePageUp: target = record - page; break;
    case MovePageDown: target = record + page; break;
    case MoveHome:
    case MoveEnd:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(action, modifiers);
        target = action == MoveHome ? 0 : m_model->totalRows() - 1;
        break;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
    target = std::clamp<qint64>(target, 0, m_model->totalRows() - 1);
    if (target < m_top)
        setTopRecord(target);
    else if (target >= m_top + page)
        setTopRecord(target - page + 1);
    return m_model->index(int(target - m_model->windowStart()), column);
}

void DataGridView::reportMouseUp(QMouseEvent *event, QWidget *from)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    const QPoint at = from->mapTo(this, event->position().toPoint());
    Q_EMIT mouseUp(button, shiftMask(event->modifiers()), Twips::fromPixelsX(this, at.x()),
                   Twips::fromPixelsY(this, at.y()));
}

void DataGridView::mouseReleaseEvent(QMouseEvent *event)
{
    reportMouseUp(event, viewport());
    QTableView::mouseReleaseEvent(event);
}

bool DataGridView::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow's direction is a convention of the style; the tip says it in words.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::ToolTip && m_model) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int section = horizontalHeader()->logicalIndexAt(help->pos());
        if (section >= 0 && section < m_model->columnCount()) {
            QString tip = m_model->fields()[size_t(section)].name;
            if (section == horizontalHeader()->sortIndicatorSection())
                tip += horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                           ? tr(": sorted ascending", "after a column's name in its header's tip")
                           : tr(": sorted descending", "after a column's name in its header's tip");
            QToolTip::showText(help->globalPos(), tip, horizontalHeader()->viewport());
            return true;
        }
    }
    // Seen before the header handles the release, which is when it reports its click.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease)
        reportMouseUp(static_cast<QMouseEvent *>(event), horizontalHeader()->viewport());
    return QTableView::eventFilter(watched, event);
}

} // namespace orv
