#include "datagridview.h"

#include "recordsetmodel.h"
#include "twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace orv {

DataGridView::DataGridView(QWidget *parent) : QTableView(parent), m_records(new QScrollBar(Qt::Vertical, this))
{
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
            fitColumns();
        });
    relayout();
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
    m_top = std::clamp<qint64>(record, 0, std::max<qint64>(0, m_model->totalRows() - page));
    // One row more than fits, so a partly shown last row is filled too.
    m_model->setWindow(m_top, page + 1);
    // At the end the window starts a row early and the view scrolls by that
    // row, which its range must already allow for rows just added.
    const int offset = int(m_top - m_model->windowStart());
    if (verticalScrollBar()->maximum() < offset)
        QTableView::updateGeometries();
    verticalScrollBar()->setValue(offset);
    const QSignalBlocker block(m_records);
    m_records->setValue(int(std::min<qint64>(m_top, std::numeric_limits<int>::max())));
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
    // Seen before the header handles the release, which is when it reports its click.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease)
        reportMouseUp(static_cast<QMouseEvent *>(event), horizontalHeader()->viewport());
    return QTableView::eventFilter(watched, event);
}

} // namespace orv
