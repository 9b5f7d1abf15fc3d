#include "frmdatagrid.h"

#include "data1.h"
#include "datagridview.h"
#include "defaultdialogs.h"
#include "plural.h"
#include "recordcsv.h"
#include "recordsetmodel.h"
#include "stoppablework.h"
#include "twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace orv {

namespace {

// Sizes of the form's design, in twips.
constexpr int ClientWidth = 8985;
constexpr int ClientHeight = 4590;
constexpr int ButtonStripHeight = 330;
// Used for the first layout only: resizeEvent stretches the grid from the strip down to the bottom
// of the form.
constexpr int GridHeight = 3645;
constexpr int CaptionLimit = 50;

// Translated where they are shown (frmDataGrid::tr).
const char *const FilterTableMessage = QT_TRANSLATE_NOOP("orv::frmDataGrid", "You Cannot Filter a Table Recordset!");
const char *const SortTableMessage = QT_TRANSLATE_NOOP("orv::frmDataGrid", "You Cannot Sort a Table Recordset!");
const char *const FilterPrompt = QT_TRANSLATE_NOOP("orv::frmDataGrid", "Enter Filter Expression:");
const char *const SortPrompt = QT_TRANSLATE_NOOP("orv::frmDataGrid", "Enter Sort Column:");

// The screen's hourglass for the time a record set is being reopened; put
// back when the work ends, however it ends.
class ScreenHourglass {
public:
    ScreenHourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ScreenHourglass() { restore(); }
    void restore()
    {
        // Override cursors form a stack, so a second pop would take away a cursor set by someone
        // else. The flag lets reopenWith restore early and makes the destructor's call do nothing.
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// A field name as a sort term, in brackets; a name holding "]" cannot be
// bracketed, so it is quoted with double quotes instead.
QString sortTerm(const QString &name)
{
    if (!name.contains(QLatin1Char(']')))
        return QLatin1Char('[') + name + QLatin1Char(']');
    // A double quote inside the name is doubled to keep it part of the name: a]b"c becomes
    // "a]b""c".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int left, int width)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // Its place in the design, from the strip's left; placeButtons() mirrors it
    // in a right-to-left form.
    b->setProperty("orvaleDesignLeft", left);
    b->setProperty("orvaleDesignWidth", width);
    b->setGeometry(Twips::toPixelsX(parent, left), 0, Twips::toPixelsX(parent, width),
                   Twips::toPixelsY(parent, ButtonStripHeight));
    return b;
}

} // namespace

frmDataGrid::frmDataGrid(QWidget *parent)
    : QDialog(parent),
      picButtons(new QWidget(this)),
      cmdSort(makeButton(picButtons, "cmdSort", tr("&Sort"), 0, 1320)),
      cmdFilter(makeButton(picButtons, "cmdFilter", tr("&Filter"), 1320, 1320)),
      cmdClose(makeButton(picButtons, "cmdClose", tr("&Close"), 2655, 1305)),
      lblRecords(new QLabel(picButtons)),
      cmdCancel(makeButton(picButtons, "cmdCancel", tr("Cancel"), 3975, 1305)),
      grdDataGrid(new DataGridView(this)),
      m_model(new RecordsetModel(this)),
      m_data1(new Data1(m_model, this))
{
    setObjectName(QStringLiteral("frmDataGrid"));
    setWindowTitle(tr("Record Set Viewer"));
    setSizeGripEnabled(true);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setAccessibleName(tr("Records", "the record set viewer's grid, as a screen reader names it"));
    grdDataGrid->setRecordsetModel(m_model);
    cmdCancel->hide(); // shown while long work runs
    m_model->setReadGuard([this](const std::function<Status()> &read) { return readForGrid(read); });

    resize(Twips::toPixelsX(this, ClientWidth), Twips::toPixelsY(this, ClientHeight));
    picButtons->setGeometry(0, 0, width(), Twips::toPixelsY(this, ButtonStripHeight));
    grdDataGrid->setGeometry(0, picButtons->height(), width(), Twips::toPixelsY(this, GridHeight));

    lblRecords->setObjectName(QStringLiteral("lblRecords"));
    lblRecords->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_model, &QAbstractItemModel::modelReset, this, &frmDataGrid::showRecordCount);

    connect(cmdSort, &QPushButton::clicked, this, &frmDataGrid::sortCommand);
    connect(cmdFilter, &QPushButton::clicked, this, &frmDataGrid::filterCommand);
    connect(cmdClose, &QPushButton::clicked, this, &frmDataGrid::closeForm);
    connect(grdDataGrid, &DataGridView::mouseUp, this, &frmDataGrid::gridMouseUp);
    connect(grdDataGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmDataGrid::gridHeaderClick);
}

frmDataGrid::~frmDataGrid()
{
    // The grid goes before the model it shows.
    delete grdDataGrid;
}

void frmDataGrid::setDialogService(DialogService *dialogs)
{
    m_dialogs = DialogServicePointer(dialogs);
}

DialogService &frmDataGrid::dialogs() const
{
    return *m_dialogs;
}

bool frmDataGrid::load()
{
    m_loadTried = true;
    const QPointer<frmDataGrid> self(this);
    // Handler mode: the first step that fails ends the handler with its message.
    Status s = [&]() -> Status {
        m_data1->setDatabaseName(DB);
        m_data1->setRecordSource(RS);
        if (Status t = m_data1->setRecordsetType(Data1::SnapshotType); !t)
            return t;
        m_data1->setOptions(0);
        // Refresh, with its reading stoppable.
        Result<Data1::Refreshed> refreshed = makeError(ErrorNumber::Cancelled, {});
        m_loading = true;
        const Status read = runStoppable([work = m_data1->refreshWork(), &refreshed] {
            refreshed = work();
            return refreshed ? Status{} : Status(refreshed.error());
        });
        if (!self)
            return read;
        m_loading = false;
        if (!read)
            return read;
        return m_data1->finishRefresh(std::move(*refreshed));
    }();
    if (!self)
        return false;
    if (!s && m_closeAsked) {
        m_loaded = false;
        done(QDialog::Rejected);
        return false;
    }
    if (!s) {
        Q_EMIT errorReported(s.error());
        askMessage(dialogs(), this,
                             tr("Error:") + QString::number(s.error().number) + QLatin1Char(' ')
                                 + s.error().description,
                             MsgStyle::Plain);
        m_loaded = false;
        done(QDialog::Rejected);
        return false;
    }
    const QString source = m_data1->recordSource();
    setWindowTitle(source.size() <= CaptionLimit ? source : tr("SQL Statement"));
    m_loaded = true;
    return true;
}

bool frmDataGrid::loadOnFirstShow()
{
    // A later show gets the outcome of the first attempt: a failed load is not tried again from
    // here.
    if (m_loadTried)
        return m_loaded;
    // Centred on the screen it opens on.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes after the move, so a form shown early by a long load is already in its place.
    return load();
}

int frmDataGrid::exec()
{
    // Loaded before the modal loop starts: a form that closes while it is
    // being shown would leave exec() waiting for ever. A long load shows it
    // early, modal as the loop will keep it.
    setModal(true);
    const QPointer<frmDataGrid> self(this);
    if (!loadOnFirstShow())
        return QDialog::Rejected;
    if (!self)
        return QDialog::Rejected;
    // The show made by the modal loop passes through setVisible, which finds the load done and
    // goes straight on.
    return QDialog::exec();
}

void frmDataGrid::setVisible(bool visible)
{
    // The load is tried only when a hidden form is to be shown. Hiding it, showing it again while
    // visible, and the early show during a load go directly to QDialog.
    if (visible && !isVisible() && !m_loading && !loadOnFirstShow())
        return; // unloaded by its Load handler: never shown
    QDialog::setVisible(visible);
}

void frmDataGrid::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    // The strip and the grid are aligned to the top: both as wide as the form,
    // the grid down to the bottom of the client area, which leaves out the
    // window's frame and caption whatever their size on this screen.
    picButtons->setGeometry(0, 0, width(), picButtons->height());
    grdDataGrid->setGeometry(0, picButtons->height(), width(), std::max(0, height() - picButtons->height()));
    placeButtons();
}

void frmDataGrid::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeButtons();
}

void frmDataGrid::placeButtons()
{
    // The design's positions are from the strip's left; a right-to-left form
    // mirrors them, its first button at the right.
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect strip = picButtons->rect();
    int buttonsEnd = 0;
    for (QPushButton *b : picButtons->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        const QRect r(Twips::toPixelsX(this, b->property("orvaleDesignLeft").toInt()), 0,
                      Twips::toPixelsX(this, b->property("orvaleDesignWidth").toInt()), picButtons->height());
        b->setGeometry(QStyle::visualRect(direction, strip, r));
        buttonsEnd = std::max(buttonsEnd, r.right() + 1);
    }
    // The count takes the strip's far end, beside whatever buttons it holds.
    const int margin = Twips::toPixelsX(this, 120);
    const QRect count(buttonsEnd + margin, 0, std::max(0, width() - buttonsEnd - 2 * margin), picButtons->height());
    lblRecords->setGeometry(QStyle::visualRect(direction, strip, count));
}

qint64 frmDataGrid::recordCount() const
{
    // An empty record set whose total is known gives 0, which showRecordCount writes as "0
    // records"; -1 leaves the label blank.
    return m_model->recordset() && m_model->totalKnown() ? m_model->totalRows() : -1;
}

void frmDataGrid::showRecordCount()
{
    const qint64 count = recordCount();
    const bool known = count >= 0;
    lblRecords->setText(!known      ? QString()
                        : count == 1 ? tr("1 record")
                                     : withCount(tr("%1 records", "more than one, or none", pluralCount(count)), count));
    Q_EMIT recordCountChanged(count);
}

void frmDataGrid::closeForm()
{
    done(QDialog::Accepted);
}

void frmDataGrid::gridMouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Kept until the next mouse-up replaces it or a header click with a modifier uses it up.
    LastShift = qint16(shift);
}

void frmDataGrid::refuse(const QString &message)
{
    Q_EMIT errorReported(makeError(ErrorNumber::NotSupported, message));
    dialogs().beep();
    askMessage(dialogs(), this, message, MsgStyle::Warning);
}

void frmDataGrid::filterCommand()
{
    if (m_data1->recordsetType() == Data1::TableType) {
        refuse(tr(FilterTableMessage));
        return;
    }
    const QString expression = dialogs().inputBox(this, tr(FilterPrompt));
    if (expression.isEmpty())
        return;
    reopenWith(Reopen::Filter, expression);
}

void frmDataGrid::sortCommand()
{
    if (m_data1->recordsetType() == Data1::TableType) {
        refuse(tr(SortTableMessage));
        return;
    }
    const QString expression = !SortExpr.isEmpty() ? SortExpr : dialogs().inputBox(this, tr(SortPrompt));
    if (expression.isEmpty())
        return;
    reopenWith(Reopen::Sort, expression);
}

void frmDataGrid::reopenWith(Reopen what, const QString &expression)
{
    const std::shared_ptr<Recordset> r = m_data1->recordset();
    if (!r)
        return; // nothing shown: the form failed to load
    ScreenHourglass hourglass;
    if (what == Reopen::Filter)
        r->setFilter(expression);
    else
        r->setSort(expression);
    Result<RecordsetStart> r2 = makeError(ErrorNumber::Cancelled, {});
    const QPointer<frmDataGrid> self(this);
    const Status read = runStoppable([&r, &r2] {
        auto opened = r->openRecordset(r->type());
        r2 = opened ? RecordsetModel::readStart(std::move(*opened)) : Result<RecordsetStart>(opened.error());
        return r2 ? Status{} : Status(r2.error());
    });
    // The expression was for this opening only: should it have failed, the
    // record set shown stays as it was, and a later command must not meet it.
    r->setFilter({});
    r->setSort({});
    if (!self)
        return;
    Status bound = read ? m_data1->setRecordset(std::move(*r2)) : read;
    hourglass.restore();
    if (m_closeAsked) {
        closeForm();
    } else if (!bound) {
        Q_EMIT errorReported(bound.error());
        askMessage(dialogs(), this, bound.error().description, MsgStyle::Plain);
    }
}

Status frmDataGrid::runStoppable(const std::function<Status()> &work)
{
    // Cleared for each run, so that a close asked for during earlier work cannot close the form
    // after this one.
    m_closeAsked = false;
    StoppableWork stoppable(this, cmdCancel, cmdClose);
    const QPointer<frmDataGrid> self(this);
    const Status s = stoppable.run(work);
    if (self && stoppable.closeAsked())
        m_closeAsked = true;
    return s;
}

Status frmDataGrid::readForGrid(const std::function<Status()> &read)
{
    const QPointer<frmDataGrid> self(this);
    const Status s = runStoppable(read);
    if (!self)
        return s;
    if (m_closeAsked) {
        closeForm();
    } else if (!s && s.error().number == ErrorNumber::Cancelled) {
        Q_EMIT errorReported(s.error());
        askMessage(dialogs(), this, s.error().description, MsgStyle::Plain);
    }
    return s;
}

void frmDataGrid::gridHeaderClick(int colIndex)
{
    // A header click on a table-type record set is ignored quietly, without the beep and warning
    // that the Sort button gives.
    if (m_data1->recordsetType() == Data1::TableType)
        return;
    const std::shared_ptr<Recordset> r = m_data1->recordset();
    if (!r || colIndex < 0 || size_t(colIndex) >= r->fields().size())
        return;
    // A copy of the name, independent of the record set that the sort may replace.
    const QString name = r->fields()[size_t(colIndex)].name;
    // Any modifier means descending: Shift with a click on Name gives "[Name] desc". The mask is
    // then cleared, so it cannot turn a later click.
    if (LastShift != 0) {
        SortExpr = sortTerm(name) + QStringLiteral(" desc");
        LastShift = 0;
    } else {
        SortExpr = sortTerm(name);
    }
    const QPointer<frmDataGrid> self(this);
    sortCommand();
    if (self) // the host may have taken the form away while the sort ran
        SortExpr.clear();
}

void frmDataGrid::headerClick(int col, int shift)
{
    // Must come before the click, which reads the mask from LastShift. The button and the point
    // are fillers that gridMouseUp ignores.
    gridMouseUp(1, shift, 0, 0);
    gridHeaderClick(col);
}

void frmDataGrid::gridBeforeUpdate(bool *cancel)
{
    if (askMessage(dialogs(), this, tr("Commit changes?"), MsgStyle::Question) != MsgAnswer::Yes)
        *cancel = true;
}

void frmDataGrid::gridBeforeDelete(bool *cancel)
{
    if (askMessage(dialogs(), this, tr("Delete Current Row?"), MsgStyle::Question) != MsgAnswer::Yes)
        *cancel = true;
}

QString frmDataGrid::gridCsv(int maxRows) const
{
    QString text = windowTitle() + QLatin1Char('\n');
    text += Csv::headerRow(m_model->fields());
    const qint64 first = grdDataGrid->topRecord();
    // With 100 records, 90 at the top and maxRows 20, the end is min(100, 110) = 100 and ten rows
    // are written, records 90 to 99. A maxRows of 0 writes the caption and field names alone.
    const qint64 end = maxRows < 0 ? m_model->totalRows()
                                   : std::min<qint64>(m_model->totalRows(), first + maxRows);
    const int columns = int(m_model->fields().size());
    // One buffer serves all rows, each overwriting every column before it is written out.
    std::vector<Variant> values(static_cast<size_t>(columns));
    for (qint64 record = first; record < end; ++record) {
        for (int c = 0; c < columns; ++c)
            values[size_t(c)] = m_model->value(record, c);
        text += Csv::row(values);
    }
    return text;
}

QString frmDataGrid::scriptPrompt() const
{
    return windowTitle();
}

void frmDataGrid::scriptAnswer(const QString &answer)
{
    // Matching is exact, and an answer not listed does nothing. "Sort" and "Filter" still ask for
    // their expression through the dialog service.
    if (answer == QLatin1String("Sort"))
        sortCommand();
    else if (answer == QLatin1String("Filter"))
        filterCommand();
    else if (answer == QLatin1String("Close") || answer == QLatin1String("Cancel") || answer == QLatin1String("OK"))
        closeForm();
}

} // namespace orv
