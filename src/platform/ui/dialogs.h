#pragma once
// The one door through which the system asks the user anything: message
// boxes, the input box, the open-file dialog, the beep and the modal show of
// its own forms. The control and its forms take a DialogService; QtDialogs is
// the real one, ScriptedDialogs (scripteddialogs.h) answers from a script.

#include <QString>

#include <optional>

class QDialog;
class QMenu;
class QWidget;

namespace orv {

namespace MsgStyle {
constexpr int Plain = 0;      // OK only, no icon
constexpr int Question = 36;  // question icon, Yes and No
constexpr int Warning = 48;   // warning icon, OK only
} // namespace MsgStyle

namespace MsgAnswer {
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgAnswer

// A form of the system that a script can answer: the scripted service hands it
// the queued answer instead of waiting for a person.
class ScriptableDialog {
public:
    virtual ~ScriptableDialog() = default;
    virtual QString scriptPrompt() const = 0;
    // Acts on the answer as the user would ("OK", "Cancel", or a value to type).
    virtual void scriptAnswer(const QString &answer) = 0;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // A message box with no title; returns the answer (MsgAnswer). style is
    // the sum of a button set (0 OK, 4 Yes/No ...) and an icon (32 question,
    // 48 warning ...); closing a Yes/No box without choosing answers No.
    virtual int messageBox(QWidget *parent, const QString &text, int style) = 0;
    // The input box with no title and no default; empty when cancelled.
    virtual QString inputBox(QWidget *parent, const QString &prompt) = 0;
    // The same box with what is typed hidden, for a password; nothing when
    // cancelled. The answer is never recorded or shown anywhere.
    virtual std::optional<QString> passwordBox(QWidget *parent, const QString &prompt) = 0;
    // An open-file dialog. filter is in the "Description (*.ext)|*.ext" form.
    // flags 0x1000: the file must exist; 0x4: no read-only check box.
    // Returns the chosen file, or empty.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 int flags) = 0;
    virtual void beep() = 0;
    // Shows the dialog modally and returns once it is hidden.
    virtual void showModal(QDialog &dialog) = 0;
    // Pops the menu up at the pointer; returns when it closes (after the
    // chosen item, if any, has run).
    virtual void popupMenu(QMenu &menu) = 0;
};

// The real dialogs, on screen.
class QtDialogs : public DialogService {
public:
    int messageBox(QWidget *parent, const QString &text, int style) override;
    QString inputBox(QWidget *parent, const QString &prompt) override;
    std::optional<QString> passwordBox(QWidget *parent, const QString &prompt) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags) override;
    void beep() override;
    void showModal(QDialog &dialog) override;
    void popupMenu(QMenu &menu) override;
};

// The service every control starts with unless the host sets another: one
// QtDialogs for the whole process, never destroyed before the controls.
DialogService &defaultDialogs();

// A file-dialog filter in the "Description (*.ext)|*.ext" form as Qt's name
// filters joined by ";;": "Access (*.mdb)|*.mdb" gives "Access (*.mdb)", a
// pattern list "*.a;*.b" becomes "(*.a *.b)" after the description.
QString toQtFileFilter(const QString &filter);

} // namespace orv
