/*
 * Builds the conversion dialog in code and drives a conversion from it. A press of Convert enters
 * a loop in onConvert(), which resets the display and hands a copy of the options to run(). That
 * calls convert() under StoppableWork, with a progress callback that repaints the form and passes
 * a stop request back. The outcome returns to onConvert(), which shows the report, notes the stop,
 * asks about replacing and goes round again, or reports the error. While m_running is set,
 * reject() leaves the form open, and run() does the closing afterwards.
 */
#include "frmconvert.h"

#include "defaultdialogs.h"
#include "interrupt.h"
#include "stoppablework.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

frmConvert::frmConvert(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(tr("Convert Database"));

    lblSource = new QLabel(this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    // Plain text keeps a path or name that looks like markup from being rendered as rich text.
    lblSource->setTextFormat(Qt::PlainText);
    lblSource->setWordWrap(true);

    txtTarget = new QLineEdit(this);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));
    txtTarget->setPlaceholderText(tr("a new SQLite file, or a PostgreSQL connection string"));
    cmdBrowse = new QPushButton(tr("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    txtSchema = new QLineEdit(QStringLiteral("public"), this);
    txtSchema->setObjectName(QStringLiteral("txtSchema"));
    chkReplace = new QCheckBox(tr("&Replace the tables and views the target holds"), this);
    chkReplace->setObjectName(QStringLiteral("chkReplace"));

    lblStage = new QLabel(this);
    lblStage->setObjectName(QStringLiteral("lblStage"));
    lblStage->setTextFormat(Qt::PlainText);
    lblStage->setWordWrap(true);
    barProgress = new QProgressBar(this);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would make Qt show a busy indicator
    // instead.
    barProgress->setRange(0, 1);
    barProgress->setValue(0);
    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);

    cmdConvert = new QPushButton(tr("&Convert"), this);
    cmdConvert->setObjectName(QStringLiteral("cmdConvert"));
    cmdConvert->setDefault(true);
    cmdStop = new QPushButton(tr("&Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->hide();
    cmdClose = new QPushButton(tr("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(txtTarget, 1);
    targetRow->addWidget(cmdBrowse);
    // The field of this row is a layout, so the form layout cannot pick a buddy itself; without
    // this label the mnemonic would not reach txtTarget. The schema row gets its buddy from
    // addRow().
    auto *into = new QLabel(tr("&Into:"), this);
    into->setBuddy(txtTarget);
    auto *form = new QFormLayout;
    form->addRow(tr("From:"), lblSource);
    form->addRow(into, targetRow);
    form->addRow(tr("Sc&hema:"), txtSchema);
    form->addRow(QString(), chkReplace);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdConvert);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(lblStage);
    all->addWidget(barProgress);
    all->addWidget(txtReport, 1);
    all->addLayout(buttons);
    resize(640, 420);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(cmdConvert, &QPushButton::clicked, this, [this] { onConvert(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

frmConvert::~frmConvert() = default;

DialogService &frmConvert::dialogs() const
{
    return m_dialogs ? *m_dialogs : defaultDialogs();
}

// Source is a plain member set after construction, so its label is filled on each show rather than
// in the constructor.
void frmConvert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblSource->setText(Source);
}

void frmConvert::reject()
{
    // While a conversion runs, closing stops it (StoppableWork hears the close box).
    if (!m_running)
        QDialog::reject();
}

void frmConvert::onBrowse()
{
    const QString file = dialogs().openFileName(this, tr("Convert Into"),
                                                tr("SQLite Databases (*.db;*.sqlite;*.sqlite3)") + QStringLiteral("|*.db;*.sqlite;*.sqlite3|")
                                                    + tr("All Files (*)") + QStringLiteral("|*"),
                                                0x4);
    // An empty name leaves the target already typed as it was.
    if (!file.isEmpty())
        txtTarget->setText(file);
}

void frmConvert::showProgress(const ConvertProgress &p)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside an object name stays
    // as it is.
    lblStage->setText(p.object.isEmpty() ? p.stage : QStringLiteral("%1: %2").arg(p.stage, p.object));
    if (p.rowsTotal > 0) {
        // A bar counts in int: rows are shown in thousandths of the whole.
        barProgress->setRange(0, 1000);
        // 2500 rows of 10000 give 250. The cap holds the bar at 1000 should more rows arrive than
        // the total foretold. Without a positive total the bar keeps its last position, and
        // nothing is divided by zero.
        barProgress->setValue(int(std::min<qint64>(1000, p.rowsDone * 1000 / p.rowsTotal)));
    }
}

void frmConvert::showReport(const ConvertReport &r)
{
    QString text;
    for (const ConvertReport::Entry &e : r.entries()) {
        if (!text.isEmpty())
            text += u'\n';
        // Each entry takes one line, with its note, if it has one, indented on the next.
        text += QStringLiteral("%1 %2: %3").arg(e.kind, e.object, e.became);
        if (!e.note.isEmpty())
            text += QStringLiteral("\n    ") + e.note;
    }
    txtReport->setPlainText(text);
}

// The options come by value because the callback set here refers to locals of this call; the
// caller's copy never holds it and can be used for another run.
Result<ConvertReport> frmConvert::run(ConvertOptions options)
{
    StoppableWork work(this, cmdStop, nullptr);
    // Stands as the result if the work below is never entered.
    Result<ConvertReport> result = cancelledError();
    // The answer is turned round: poll() returning true becomes false for convert().
    options.setProgress([&](const ConvertProgress &p) {
        showProgress(p);
        return !work.poll();
    });
    m_running = true;
    // cmdStop is left out, so it stays usable while the inputs are locked. The same list is
    // enabled again below; keep the two alike.
    for (QWidget *w : std::initializer_list<QWidget *>{txtTarget, cmdBrowse, txtSchema, chkReplace, cmdConvert, cmdClose})
        w->setEnabled(false);
    (void)work.run([&]() -> Status {
        // The outcome travels through the captured result, since a Status cannot carry the report;
        // that is why the value of work.run() is dropped.
        result = convert(Source, txtTarget->text().trimmed(), options);
        return result ? Status() : Status(result.error());
    });
    for (QWidget *w : std::initializer_list<QWidget *>{txtTarget, cmdBrowse, txtSchema, chkReplace, cmdConvert, cmdClose})
        w->setEnabled(true);
    m_running = false;
    // A close asked for during the run is carried out now. The caller still handles the result, so
    // Converted can be true although the dialog ended as rejected.
    if (work.closeAsked())
        QDialog::reject();
    return result;
}

void frmConvert::onConvert()
{
    const QString target = txtTarget->text().trimmed();
    if (target.isEmpty()) {
        dialogs().messageBox(this, tr("Enter the SQLite file to make, or a PostgreSQL connection string, to "
                                      "convert the database into."),
                             MsgStyle::Warning);
        return;
    }
    ConvertOptions options;
    options.setSchema(txtSchema->text().trimmed());
    options.setReplace(chkReplace->isChecked());
    // At most two passes: the second comes only after a Yes to replacing, and with replace set the
    // question cannot come up again.
    for (;;) {
        // Nothing of the last run stays beside this one's outcome.
        lblStage->clear();
        barProgress->setRange(0, 1);
        barProgress->setValue(0);
        txtReport->clear();
        auto r = run(options);
        if (r) {
            // Written on success only, so a later run that fails or is stopped leaves the earlier
            // report and Converted standing.
            m_report = *r;
            Converted = true;
            lblStage->setText(tr("Done: %1", "what the conversion made").arg(r->summary()));
            barProgress->setRange(0, 1);
            barProgress->setValue(1);
            showReport(*r);
            return;
        }
        if (r.error().number == ErrorNumber::Cancelled) {
            lblStage->setText(tr("Stopped: nothing was written, %1 is as it was.").arg(target));
            barProgress->setValue(barProgress->minimum());
            return;
        }
        if (r.error().number == ErrorNumber::ObjectExists && !options.replace()) {
            if (dialogs().messageBox(this, tr("%1 Replace what it holds?", "after why the target cannot take the tables").arg(r.error().description),
                                     MsgStyle::Question)
                != MsgAnswer::Yes) {
                lblStage->setText(tr("Not converted: %1 holds tables already.").arg(target));
                return;
            }
            // Only this press's options change; chkReplace stays unticked, so the next Convert
            // asks again.
            options.setReplace(true);
            continue;
        }
        lblStage->setText(tr("Not converted."));
        Q_EMIT errorReported(r.error());
        dialogs().messageBox(this, r.error().description, MsgStyle::Plain);
        return;
    }
}

QString frmConvert::scriptPrompt() const
{
    return windowTitle();
}

// The key is trimmed and matched in any case, while "Browse" and "Convert" must match exactly. For
// replace, any value but "true" in some casing clears the box. The click() calls do nothing on a
// disabled button, so a second conversion cannot start during a run.
void frmConvert::scriptAnswer(const QString &answer)
{
    const QString key = answer.section(u'=', 0, 0).trimmed().toLower();
    // Takes everything after the first "=", so "target=host=db1 port=5432" gives "host=db1
    // port=5432".
    const QString value = answer.section(u'=', 1);
    // Without an "=", section() returns the whole answer as the key; the contains() test keeps a
    // bare "target" from emptying the field.
    if (answer.contains(u'=') && key == u"target")
        txtTarget->setText(value);
    else if (answer.contains(u'=') && key == u"schema")
        txtSchema->setText(value);
    else if (answer.contains(u'=') && key == u"replace")
        chkReplace->setChecked(value.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    else if (answer == u"Browse")
        cmdBrowse->click();
    else if (answer == u"Convert")
        cmdConvert->click();
    else
        reject(); // Close, Cancel
}

} // namespace orv
