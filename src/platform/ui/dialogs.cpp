#include "defaultdialogs.h"
#include "dialogguard.h"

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

// What a service's lifetime is known by: a token that lives exactly as long
// as the service, which guarded pointers watch.
class DialogServicePrivate {
public:
    std::shared_ptr<const char> alive = std::make_shared<const char>('\0');

    static std::weak_ptr<const char> aliveOf(const DialogService &service) { return service.d->alive; }
};

namespace {

// The classic answers the boxes' buttons have always had, beyond the four
// MsgAnswer names.
constexpr int kAbort = 3;
constexpr int kRetry = 4;
constexpr int kIgnore = 5;

} // namespace

// ---- between the two terms ----

QMessageBox::StandardButtons DialogService::buttonsOfStyle(int style)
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

QMessageBox::Icon DialogService::iconOfStyle(int style)
{
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int DialogService::classicStyle(QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    int style = 0;
    for (int set = 1; set <= 5; ++set)
        if (buttonsOfStyle(set) == buttons)
            style = set;
    switch (icon) {
    case QMessageBox::Critical: return style + 16;
    case QMessageBox::Question: return style + 32;
    case QMessageBox::Warning: return style + 48;
    case QMessageBox::Information: return style + 64;
    case QMessageBox::NoIcon: break;
    }
    return style;
}

int DialogService::classicAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return kAbort;
    case QMessageBox::Retry: return kRetry;
    case QMessageBox::Ignore: return kIgnore;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

QMessageBox::StandardButton DialogService::buttonOfAnswer(int answer)
{
    switch (answer) {
    case MsgAnswer::OK: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case kAbort: return QMessageBox::Abort;
    case kRetry: return QMessageBox::Retry;
    case kIgnore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QString DialogService::qtFilter(const QString &classicFilter)
{
    // "Desc|*.a;*.b|Other|*.c" pairs a description with its patterns. Qt reads
    // the patterns from the last parentheses of each entry, so they are added
    // there unless the description already ends with exactly them.
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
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

QString DialogService::classicFilter(const QString &qtFilter)
{
    // Qt reads an entry's patterns from its last parentheses, or takes the
    // whole entry as the patterns when it has none.
    static const QRegularExpression lastParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList parts;
    for (const QString &entry : qtFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString description = entry.trimmed();
        const QRegularExpressionMatch m = lastParentheses.match(description);
        const QString patterns = m.hasMatch() ? m.captured(1) : description;
        parts << description << patterns.simplified().replace(QLatin1Char(' '), QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

// ---- the service ----

DialogService::DialogService() : d(std::make_unique<DialogServicePrivate>()) {}
DialogService::DialogService(const DialogService &) : d(std::make_unique<DialogServicePrivate>()) {}
DialogService &DialogService::operator=(const DialogService &) { return *this; }
DialogService::~DialogService() = default;

QMessageBox::StandardButton DialogService::message(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                                   QMessageBox::StandardButtons buttons)
{
    return buttonOfAnswer(messageBox(parent, text, classicStyle(icon, buttons)));
}

QString DialogService::getOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                                       QFileDialog::Options)
{
    // An open dialog: the file must exist (0x1000); Qt's has no read-only
    // check box to hide (0x4).
    return openFileName(parent, caption, classicFilter(filter), 0x1004);
}

int DialogService::messageBox(QWidget *parent, const QString &text, int style)
{
    // No title: the platform's default caption (the application's name) applies.
    QMessageBox box(iconOfStyle(style), QString(), text, buttonsOfStyle(style), parent);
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
    return clicked ? classicAnswer(box.standardButton(clicked)) : MsgAnswer::Cancel;
}

QString DialogService::inputBox(QWidget *parent, const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString());
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> DialogService::passwordBox(QWidget *parent, const QString &prompt)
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

QString DialogService::openFileName(QWidget *parent, const QString &title, const QString &filter, int flags)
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
    const QString filters = qtFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    // 0x4 hides a read-only check box, which Qt's dialog never has.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void DialogService::beep()
{
    QApplication::beep();
}

void DialogService::showModal(QDialog &dialog)
{
    dialog.exec();
}

void DialogService::popupMenu(QMenu &menu)
{
    menu.exec(QCursor::pos());
}

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

// ---- the library's side ----

DialogService &defaultDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

int askMessage(DialogService &service, QWidget *parent, const QString &text, int style)
{
    return DialogService::classicAnswer(
        service.message(parent, text, DialogService::iconOfStyle(style), DialogService::buttonsOfStyle(style)));
}

QString askOpenFileName(DialogService &service, QWidget *parent, const QString &title, const QString &filter)
{
    return service.getOpenFileName(parent, title, DialogService::qtFilter(filter), {});
}

DialogServicePointer::DialogServicePointer(DialogService *service)
    : m_service(service), m_alive(service ? DialogServicePrivate::aliveOf(*service) : std::weak_ptr<const char>())
{
}

DialogService *DialogServicePointer::get() const
{
    return m_alive.expired() ? nullptr : m_service;
}

DialogService &DialogServicePointer::operator*() const
{
    DialogService *service = get();
    return service ? *service : defaultDialogs();
}

} // namespace orv
