#pragma once
// frmProperty: the small modal dialog in which the user sees and changes the
// value of one Property. A Boolean property gets a check box, a property
// whose writes take only some values (an SQLite field's Type) a list of them
// with what each means, a value with a line break (or longer than 32,767
// characters) the tall box, any other value the one-line box; OK writes the
// new value into the property itself. A write the engine must confirm (a new
// type that converts values) is asked about first, as a Yes/No question.
//
// The caller sets PropObject and AllowEdit, shows the dialog modally through
// its DialogService and reads OK once the dialog has hidden itself. The dialog
// fills itself when it is first shown, not when the members are set. It opens
// at its design size with the value selected, and may be made larger (the
// boxes grow with it); a box that takes no typing (AllowEdit False) looks so.
//
// OK stays False until a write succeeds: when the engine refuses the value,
// the dialog shows the engine's description in a plain message box, keeps
// open with the focus on the editor, and the user may change the value again
// or cancel. A question answered No keeps it open the same way, without a
// message.

#include "dialogguard.h"
#include "dialogs.h"
#include "error.h"
#include "scriptabledialog.h"
#include "variant.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class Property;

class frmProperty : public QDialog, public ScriptableDialog {
    Q_OBJECT
public:
    explicit frmProperty(QWidget *parent = nullptr);
    ~frmProperty() override;

    // Where the refusal message is shown; not owned. Null: the default service.
    void setDialogService(DialogService *dialogs) { m_dialogs = DialogServicePointer(dialogs); }

    // The property shown and written (shared with the caller).
    std::shared_ptr<Property> PropObject;
    // False: the value is shown but cannot be changed.
    bool AllowEdit = false;
    // The result: True once OK has written the value (or found nothing to write).
    bool OK = false;

    // The text box in use: 0 the one-line box, 1 the tall box.
    int activeBox() const { return ActiveBox; }

    // The caption; answers are "OK", "Cancel", or a value to enter before
    // pressing OK ("True"/"False" for the check box, a value or its entry's
    // text for the list). A locked or disabled editor takes no value, as it
    // takes no typing.
    QString scriptPrompt() const override;
    void scriptAnswer(const QString &answer) override;

    // Esc and the close button come here: the same as Cancel.
    void reject() override;

Q_SIGNALS:
    // A value the engine refused (or could not be compared), just before its
    // message is shown.
    void errorReported(const orv::Error &error);

protected:
    void showEvent(QShowEvent *event) override;
    // The boxes follow the size the user gives the dialog.
    void resizeEvent(QResizeEvent *event) override;
    // A change of layout direction mirrors the design's positions.
    void changeEvent(QEvent *event) override;

private:
    void load();
    void layOut();
    void placeChildren();
    void onOK();
    void onCancel();
    QWidget *editor() const;
    // The active box's text as the property would receive it: the tall box
    // gives back the value's own line breaks.
    QString boxText() const;
    DialogService &dialogs() const;

    QLabel *lblLabel;             // the child widgets are owned by the dialog
    QLineEdit *txtPropValue0;
    QPlainTextEdit *txtPropValue1;
    QCheckBox *chkPropValue;
    QComboBox *cboPropValue; // the values a property takes, when it lists them
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    int ActiveBox = 0;
    bool m_loaded = false;
    bool m_listed = false;        // the list is the editor
    std::vector<Variant> m_choices; // the list's values, by entry
    QString m_tallShown;          // the tall box's text as filled, and the value it stands for
    QString m_tallValue;
    DialogServicePointer m_dialogs; // not owned
};

} // namespace orv
