#pragma once
// frmConvert: the Convert Database command's form. The Access database Source
// goes into a new SQLite file or a PostgreSQL schema (convert.h): the user
// names the target (Browse... asks the dialog service for a file name), for
// a server the schema, and presses Convert. The conversion runs on the
// form's thread with the form repainting and its progress bar filling
// (StoppableWork): Stop, Escape or closing the form stop it, and the target
// is then as it was. A target that already holds tables is replaced only
// after a question (style 36); a failure is shown in a plain message box,
// told through errorReported first. Once done the report is in the form. A
// server's password comes from the connection string or libpq's own
// sources: nothing can be typed while the conversion runs.
//
// The opener sets Source and shows the form modally through its
// DialogService; Converted says afterwards whether a conversion was
// committed.

#include "convert.h"
#include "dialogs.h"
#include "error.h"
#include "scriptabledialog.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orv {

class frmConvert : public QDialog, public ScriptableDialog {
    Q_OBJECT
public:
    explicit frmConvert(QWidget *parent = nullptr);
    ~frmConvert() override;

    // Where questions and failures are shown; not owned. Null: the default service.
    void setDialogService(DialogService *dialogs) { m_dialogs = dialogs; }

    // The Access file to convert.
    QString Source;
    // The result: True once a conversion was committed.
    bool Converted = false;
    // The report of the last conversion committed.
    const std::optional<ConvertReport> &report() const { return m_report; }

    // The caption. Answers: "target=TEXT", "schema=TEXT", "replace=True" or
    // "replace=False", "Browse", "Convert", "Close" (what the user would type,
    // tick or press).
    QString scriptPrompt() const override;
    void scriptAnswer(const QString &answer) override;

    // Esc and the close button: the form closes, unless a conversion runs,
    // which they stop instead.
    void reject() override;

Q_SIGNALS:
    // A failure, just before its message is shown.
    void errorReported(const orv::Error &error);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onBrowse();
    void onConvert();
    Result<ConvertReport> run(ConvertOptions options);
    void showProgress(const ConvertProgress &p);
    void showReport(const ConvertReport &r);
    DialogService &dialogs() const;

    QLabel *lblSource;            // the child widgets are owned by the form
    QLineEdit *txtTarget;
    QPushButton *cmdBrowse;
    QLineEdit *txtSchema;
    QCheckBox *chkReplace;
    QLabel *lblStage;
    QProgressBar *barProgress;
    QPlainTextEdit *txtReport;
    QPushButton *cmdConvert;
    QPushButton *cmdStop;
    QPushButton *cmdClose;

    bool m_running = false;
    std::optional<ConvertReport> m_report;
    DialogService *m_dialogs = nullptr; // not owned
};

} // namespace orv
