#pragma once
/// @file dialogs.h
/// The one door through which the control asks the user anything: message
/// boxes, yes/no questions, the input box, the password box, the open-file
/// dialog, the beep, the modal show of its own forms and its popup menu.
///
/// A host routes the control's questions into its own user interface, or
/// answers them without any window, by implementing DialogService and
/// handing it to Orvale::setDialogService(). With such a service the control
/// shows no message box, input box, password box or file dialog of its own:
/// every one of them becomes a call here. QtDialogs is the service a control starts with
/// (real Qt dialogs); subclass it to replace only some of them.
///
/// Every call comes on the thread of the host's QApplication, from inside the
/// control's handlers; the service may run a nested event loop (as a modal
/// dialog does) or answer at once. parent is the widget asking: the control,
/// or one of its forms.

#include "orvale_export.h"

#include <QString>

#include <optional>

class QDialog;
class QMenu;
class QWidget;

namespace orv {

/// Styles of DialogService::messageBox(): a button set plus an icon.
namespace MsgStyle {
constexpr int Plain = 0;     ///< OK only, no icon: failures and notices
constexpr int Question = 36; ///< question icon, Yes and No: confirmations
constexpr int Warning = 48;  ///< warning icon, OK only: refusals
} // namespace MsgStyle

/// Answers of DialogService::messageBox().
namespace MsgAnswer {
constexpr int OK = 1;     ///< the OK button
constexpr int Cancel = 2; ///< the Cancel button, or a box closed without an answer
constexpr int Yes = 6;    ///< the Yes button: the only answer that confirms
constexpr int No = 7;     ///< the No button
} // namespace MsgAnswer

/// Every way the control asks the user. Implement all of it to take over the
/// control's questions; the control never owns the service.
class ORVALE_EXPORT DialogService {
public:
    virtual ~DialogService();

    /// A message box with no title. style is the sum of a button set (0 OK,
    /// 1 OK and Cancel, 4 Yes and No ...) and an icon (16 critical, 32
    /// question, 48 warning, 64 information); the control uses the three
    /// MsgStyle values. Returns a MsgAnswer; closing a Yes/No box without
    /// choosing answers No, and so does Enter: No is its default button, so
    /// that only a Yes the user chose confirms. A failure comes here as a box telling the
    /// error's description, just after Orvale::ErrorReported told the host.
    virtual int messageBox(QWidget *parent, const QString &text, int style) = 0;
    /// The input box with no title and no default value: a new filter or
    /// sort order in the record set viewer. Returns the text typed, or an
    /// empty string when cancelled.
    virtual QString inputBox(QWidget *parent, const QString &prompt) = 0;
    /// The same box with what is typed hidden, for a password: a PostgreSQL
    /// server that asks for one when the control connects. Returns nothing
    /// when cancelled. The answer is never recorded or shown anywhere.
    virtual std::optional<QString> passwordBox(QWidget *parent, const QString &prompt) = 0;
    /// An open-file dialog with that title. filter is in the form
    /// "Description (*.ext)|*.ext|Other (*)|*"; flags 0x1000 means the file
    /// must exist, 0x4 that no read-only check box is wanted. Returns the
    /// chosen file, or an empty string when cancelled. The control asks this
    /// when the file named by DatabaseName does not exist (at run time only);
    /// parent is then the control, whose DatabaseName property names the
    /// missing file.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags) = 0;
    /// A beep, before a refusal.
    virtual void beep() = 0;
    /// Shows one of the control's own forms, a QDialog: the property value
    /// dialog (objectName "frmProperty") or the record set viewer
    /// ("frmDataGrid"), which open only on the user's gestures (the popup
    /// menu, a double-click on a property). Returns once the dialog is hidden (done(), reject(), or the user
    /// closing it); the control deletes it afterwards. QtDialogs runs
    /// QDialog::exec(); a service that wants no modal loop may show it as it
    /// likes, or reject() it at once to decline.
    virtual void showModal(QDialog &dialog) = 0;
    /// Pops the control's context menu up at the pointer and returns when it
    /// closes, after the chosen action (if any) has run. QtDialogs runs
    /// QMenu::exec().
    virtual void popupMenu(QMenu &menu) = 0;
};

/// The real dialogs, on screen: what a control uses until the host sets a
/// service of its own.
class ORVALE_EXPORT QtDialogs : public DialogService {
public:
    QtDialogs();
    ~QtDialogs() override;
    /// A QMessageBox with the style's buttons and icon; No is the default
    /// button of a box that has one.
    int messageBox(QWidget *parent, const QString &text, int style) override;
    /// A QInputDialog for text.
    QString inputBox(QWidget *parent, const QString &prompt) override;
    /// A QInputDialog whose text is hidden.
    std::optional<QString> passwordBox(QWidget *parent, const QString &prompt) override;
    /// A QFileDialog with the filter's name filters, opening in the folder of
    /// the parent's DatabaseName property (the missing file's), or in the
    /// nearest folder above it that exists.
    QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags) override;
    /// QApplication::beep().
    void beep() override;
    /// QDialog::exec().
    void showModal(QDialog &dialog) override;
    /// QMenu::exec() at the pointer.
    void popupMenu(QMenu &menu) override;
};

} // namespace orv
