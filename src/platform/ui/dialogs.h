#pragma once
/// @file dialogs.h
/// The one door through which the control asks the user anything: message
/// boxes, yes/no questions, the input box, the password box, the open-file
/// dialog, the beep, the modal show of its own forms and its popup menu.
///
/// A host routes the control's questions into its own user interface, or
/// answers them without any window, by subclassing DialogService and handing
/// it to Orvale::setDialogService(). With such a service the control shows no
/// message box, input box, password box or file dialog of its own: every one
/// of them becomes a call here. The questions a subclass does not answer are
/// asked with Qt's own dialogs, as QtDialogs, the service a control starts
/// with, asks them all.
///
/// Every call comes on the thread of the host's QApplication, from inside the
/// control's handlers; the service may run a nested event loop (as a modal
/// dialog does) or answer at once. parent is the widget asking: the control,
/// or one of its forms.

#include "orvale_export.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QMenu;
class QWidget;

namespace orv {

/// The classic styles of DialogService::messageBox(): a button set plus an
/// icon.
namespace MsgStyle {
constexpr int Plain = 0;     ///< OK only, no icon: failures and notices
constexpr int Question = 36; ///< question icon, Yes and No: confirmations
constexpr int Warning = 48;  ///< warning icon, OK only: refusals
} // namespace MsgStyle

/// The classic answers of DialogService::messageBox().
namespace MsgAnswer {
constexpr int OK = 1;     ///< the OK button
constexpr int Cancel = 2; ///< the Cancel button, or a box closed without an answer
constexpr int Yes = 6;    ///< the Yes button: the only answer that confirms
constexpr int No = 7;     ///< the No button
} // namespace MsgAnswer

class DialogServicePrivate;

/// Every way the control asks the user. Override the questions the host
/// answers itself; the others show Qt's own dialogs.
///
/// **Two forms of the same questions.** The control asks a message box and
/// the open-file dialog in Qt's terms, message() and getOpenFileName(); their
/// default implementations put the question in the classic terms (style and
/// answer numbers, a "|"-separated filter) and ask messageBox() and
/// openFileName(), whose default implementations show Qt's dialogs. So a
/// service may answer either form: one written in Qt's terms never sees the
/// classic numbers, one written in the classic terms keeps working as it is.
///
/// **Growth.** A question a later version of the library adds comes as a new
/// virtual function, declared after these, with a default implementation that
/// asks it with Qt's own dialog, as those here have: a host's service
/// compiles unchanged and goes on answering what it answers. Such a change
/// alters the class's virtual table, and so comes with a new minor version
/// while the version is 0.x (see version.h), which a host is rebuilt for.
///
/// **Lifetime.** The control never owns its service. A service destroyed
/// while a control (or one of its forms) still names it is forgotten: from
/// then on they ask through QtDialogs, never through the object that is gone.
class ORVALE_EXPORT DialogService {
public:
    DialogService();
    /// A service of its own: copies share no lifetime with the original.
    DialogService(const DialogService &other);
    /// Keeps this service's own lifetime (controls using it go on using it).
    DialogService &operator=(const DialogService &other);
    virtual ~DialogService();

    /// @name The questions in Qt's terms
    /// @{

    /// A message box with no title, the icon and the buttons given; returns
    /// the button chosen (QMessageBox::NoButton is read as no answer). The
    /// control asks three kinds: a failure or notice (no icon, Ok), a
    /// confirmation (Question, Yes and No: only Yes confirms) and a refusal
    /// (Warning, Ok). A failure comes here as a box telling the error's
    /// description, just after Orvale::errorReported() told the host. The
    /// default asks messageBox() with the classic style of icon and buttons.
    virtual QMessageBox::StandardButton message(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons);
    /// An open-file dialog for an existing file, with that caption and Qt's
    /// name filters joined by ";;" ("Microsoft Access Database (*.mdb);;All
    /// Files (*)"). Returns the chosen file, or an empty string when
    /// cancelled. The control asks this when the file named by DatabaseName
    /// does not exist (at run time only); parent is then the control, whose
    /// databaseName() names the missing file. The default asks openFileName()
    /// with the filter in its classic form and the flags 0x1004.
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                                    QFileDialog::Options options);
    /// The input box with no title and no default value: a new filter or
    /// sort order in the record set viewer. Returns the text typed, or an
    /// empty string when cancelled. The default is a QInputDialog.
    virtual QString inputBox(QWidget *parent, const QString &prompt);
    /// The same box with what is typed hidden, for a password: a PostgreSQL
    /// server that asks for one when the control connects. Returns nothing
    /// when cancelled. The answer is never recorded or shown anywhere. The
    /// default is a QInputDialog whose text is hidden.
    virtual std::optional<QString> passwordBox(QWidget *parent, const QString &prompt);
    /// A beep, before a refusal. The default is QApplication::beep().
    virtual void beep();
    /// Shows one of the control's own forms, a QDialog: the property value
    /// dialog (objectName "frmProperty") or the record set viewer
    /// ("frmDataGrid"), which open only on the user's gestures (the popup
    /// menu, a double-click on a property). Returns once the dialog is hidden
    /// (done(), reject(), or the user closing it); the control deletes it
    /// afterwards. A service that wants no modal loop may show it as it
    /// likes, or reject() it at once to decline. The default runs
    /// QDialog::exec().
    virtual void showModal(QDialog &dialog);
    /// Pops the control's context menu up at the pointer and returns when it
    /// closes, after the chosen action (if any) has run. The default runs
    /// QMenu::exec() at the pointer.
    virtual void popupMenu(QMenu &menu);
    /// @}

    /// @name The questions in the classic terms
    /// @{

    /// A message box with no title. style is the sum of a button set (0 OK,
    /// 1 OK and Cancel, 4 Yes and No ...) and an icon (16 critical, 32
    /// question, 48 warning, 64 information); the control asks the three
    /// MsgStyle values. Returns a MsgAnswer; closing a Yes/No box without
    /// choosing answers No, and so does Enter: No is its default button, so
    /// that only a Yes the user chose confirms. Asked by the default
    /// message(); the default is a QMessageBox with the style's buttons and
    /// icon, No its default button when it has one.
    virtual int messageBox(QWidget *parent, const QString &text, int style);
    /// An open-file dialog with that title. filter is in the form
    /// "Description (*.ext)|*.ext|Other (*)|*"; flags 0x1000 means the file
    /// must exist, 0x4 that no read-only check box is wanted. Returns the
    /// chosen file, or an empty string when cancelled. Asked by the default
    /// getOpenFileName(); the default is a QFileDialog with the filter's name
    /// filters, opening in the folder of the parent's DatabaseName property
    /// (the missing file's), or in the nearest folder above it that exists.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags);
    /// @}

    /// @name Between the two terms
    /// @{

    /// The classic style of a box with that icon and those buttons (Question
    /// with Yes and No gives 36); buttons of no classic set give 0 (OK).
    static int classicStyle(QMessageBox::Icon icon, QMessageBox::StandardButtons buttons);
    /// The icon of a classic style.
    static QMessageBox::Icon iconOfStyle(int style);
    /// The buttons of a classic style.
    static QMessageBox::StandardButtons buttonsOfStyle(int style);
    /// The classic answer of a button (Yes gives MsgAnswer::Yes); Cancel for
    /// QMessageBox::NoButton and the buttons the classic answers lack.
    static int classicAnswer(QMessageBox::StandardButton button);
    /// The button of a classic answer; QMessageBox::NoButton for another number.
    static QMessageBox::StandardButton buttonOfAnswer(int answer);
    /// A classic filter ("Access (*.mdb)|*.mdb|All Files (*)|*") as Qt's name
    /// filters joined by ";;" ("Access (*.mdb);;All Files (*)").
    static QString qtFilter(const QString &classicFilter);
    /// Qt's name filters joined by ";;" as a classic filter: each entry's
    /// description as it stands, then its patterns separated by ";".
    static QString classicFilter(const QString &qtFilter);
    /// @}

private:
    friend class DialogServicePrivate;
    std::unique_ptr<DialogServicePrivate> const d;
};

/// The service a control starts with: every question asked with Qt's own
/// dialogs on screen. Subclass it (or DialogService, the same) to answer
/// only some of them.
class ORVALE_EXPORT QtDialogs : public DialogService {
public:
    QtDialogs();
    ~QtDialogs() override;
};

} // namespace orv
