#include "defaultdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>

namespace orv {

namespace {

// Buttons and answers of a box: the low bits of the style choose the buttons,
// 16/32/48/64 the icon, as the boxes' style numbers have always meant.
QMessageBox::StandardButtons buttonsOf(int style)
{
    switch (style & 0x7) {
    case 1: return QMessageBox::Ok | QMessageBox::Cancel;
    case 2: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4: return QMessageBox::Yes | QMessageBox::No;
    case 5: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

} // namespace

QString toQtFileFilter(const QString &filter)
{
    // "Desc|*.a;*.b|Other|*.c" pairs a description with its patterns. Qt reads
    // the patterns from the last parentheses of each entry, so they are added
    // there unless the description already ends with exactly them.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        entries.append(description.endsWith(tail) ? description
                       : description.isEmpty()    ? tail
                                                  : description + QLatin1Char(' ') + tail);
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        entries.append(parts.last().trimmed()); // already in Qt's form
    return entries.join(QStringLiteral(";;"));
}

DialogService::~DialogService() = default;
QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

int QtDialogs::messageBox(QWidget *parent, const QString &text, int style)
{
    // No title: the platform's default caption (the application's name) applies.
    QMessageBox box(iconOf(style), QString(), text, buttonsOf(style), parent);
    // Only Yes confirms, and only when chosen: Enter on a question (a key
    // pressed once too often after a Delete) answers No.
    if (box.button(QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    box.exec();
    // Closed without a button (Esc, the close box, reject()): the box's escape
    // button answers, No for a Yes/No box.
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        clicked = box.escapeButton();
    if (!clicked && box.buttons().size() == 1)
        clicked = box.buttons().constFirst();
    return clicked ? answerOf(box.standardButton(clicked)) : MsgAnswer::Cancel;
}

QString QtDialogs::inputBox(QWidget *parent, const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString());
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtDialogs::passwordBox(QWidget *parent, const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(QString());
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &filter, int flags)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (parent) {
        const QString missing = parent->property("DatabaseName").toString();
        if (!missing.isEmpty()) {
            QString folder = QFileInfo(missing).absolutePath();
            while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
                folder = QFileInfo(folder).path();
            if (QFileInfo(folder).isDir())
                dialog.setDirectory(folder);
        }
    }
    dialog.setFileMode(flags & 0x1000 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString qtFilter = toQtFileFilter(filter);
    if (!qtFilter.isEmpty())
        dialog.setNameFilters(qtFilter.split(QStringLiteral(";;")));
    // 0x4 hides a read-only check box, which Qt's dialog never has.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::showModal(QDialog &dialog)
{
    dialog.exec();
}

void QtDialogs::popupMenu(QMenu &menu)
{
    menu.exec(QCursor::pos());
}

DialogService &defaultDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

} // namespace orv
