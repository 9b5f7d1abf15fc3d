// The real dialogs, driven as a person would: each test answers the modal
// window that comes up.
#include "defaultdialogs.h"
#include "dialogs.h"
#include "treetesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Waits for the next modal window and hands it to answer (which must close it).
void whenModal(std::function<void(QWidget *)> answer)
{
    // On the heap because whenModal returns before the window exists. Call it before the blocking
    // dialog call, once for each dialog: the timer goes on polling until a modal window appears,
    // whichever that is.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // The dialog's own event loop fires this timeout while the test is blocked in the dialog
        // call.
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before answering, because the answer may process events itself and a second
            // timeout would then answer the same window twice. deleteLater keeps the timer alive
            // until this handler has returned.
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

// One row of the table below: the style passed in, how the box is answered, and what it must show
// and return. The last two fields have defaults, so a row names them only when it presses
// something other than Escape or checks the default button.
struct QtBoxCase {
    const char *name;
    int style;
    QMessageBox::StandardButton press; // NoButton: the key
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    int expected;
    Qt::Key key = Qt::Key_Escape;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // NoButton: not checked
};
// GoogleTest finds this by the argument's type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const QtBoxCase &c, std::ostream *os) { *os << c.name; }

class QtMessageBox : public testing::TestWithParam<QtBoxCase> {};

// The box is there only while messageBox blocks, so the handler copies what it shows into locals
// and the comparisons follow the call.
TEST_P(QtMessageBox, ShowsTheStyleWithoutTitleAndReturnsTheAnswer)
{
    const QtBoxCase &c = GetParam();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Starts as text that is neither empty nor expected, so the title check can't pass unless the
    // handler has really read the title.
    QString title = QStringLiteral("unset"), text;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        buttons = box->standardButtons();
        title = box->windowTitle();
        text = box->text();
        // Stays NoButton when the box has no default button, which then fails the rows that expect
        // one.
        if (box->defaultButton())
            defaultButton = box->standardButton(box->defaultButton());
        // A key goes to the widget with the focus, as it would from a keyboard, or to the box
        // itself when nothing has the focus.
        if (c.press == QMessageBox::NoButton)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key);
        else
            box->button(c.press)->click();
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.messageBox(nullptr, QStringLiteral("Delete Index?"), c.style), c.expected);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(text, QStringLiteral("Delete Index?"));
    if (c.defaultButton != QMessageBox::NoButton) {
        EXPECT_EQ(defaultButton, c.defaultButton);
    }
    // A title equal to the application's display name counts as no title.
    EXPECT_TRUE(title.isEmpty() || title == QApplication::applicationDisplayName()) << title.toStdString();
}

// A style is an icon number plus a button number: 36 is 32 (question) + 4 (Yes and No), and 48 is
// the warning icon + 0 (OK alone). Enter must answer No because No is the default button; Return
// and the keypad's Enter are separate key codes in Qt, so each has a row. Escape on a box with
// only OK answers OK.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBox,
    testing::Values(
        QtBoxCase{"Plain", 0, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, MsgAnswer::OK},
        QtBoxCase{"Warning", 48, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, MsgAnswer::OK},
        QtBoxCase{"QuestionYes", 36, QMessageBox::Yes, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  MsgAnswer::Yes},
        QtBoxCase{"QuestionNo", 36, QMessageBox::No, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  MsgAnswer::No},
        QtBoxCase{"QuestionEscapeIsNo", 36, QMessageBox::NoButton, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, MsgAnswer::No},
        QtBoxCase{"QuestionEnterIsNo", 36, QMessageBox::NoButton, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, MsgAnswer::No, Qt::Key_Return, QMessageBox::No},
        QtBoxCase{"QuestionKeypadEnterIsNo", 36, QMessageBox::NoButton, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, MsgAnswer::No, Qt::Key_Enter, QMessageBox::No},
        QtBoxCase{"PlainEscapeIsOK", 0, QMessageBox::NoButton, QMessageBox::NoIcon, QMessageBox::Ok, MsgAnswer::OK}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QtDialogs, InputBoxHasNoTitleNoDefaultAndCancelGivesEmpty)
{
    QtDialogs dialogs;
    // Both start as "unset" so that the checks for empty text prove the dialog was read.
    QString title = QStringLiteral("unset"), label, initial = QStringLiteral("unset");
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        label = d->labelText();
        initial = d->textValue();
        d->setTextValue(QStringLiteral("Country = 'UK'"));
        d->accept();
    });
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Filter Expression:")), QStringLiteral("Country = 'UK'"));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(label, QStringLiteral("Enter Filter Expression:"));
    EXPECT_TRUE(initial.isEmpty());

    // Text is entered before the cancel, so an empty result shows that cancelling discards it.
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        d->setTextValue(QStringLiteral("typed"));
        d->reject();
    });
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Sort Column:")), QString());
}

// The result is an optional with three outcomes to tell apart: the typed text, no value after a
// cancel, and an empty string when an empty password is accepted.
TEST(QtDialogs, PasswordBoxHidesWhatIsTypedAndCancelGivesNothing)
{
    QtDialogs dialogs;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString title = QStringLiteral("unset"), label;
    bool editShowsText = true;
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        echo = d->textEchoMode();
        title = d->windowTitle();
        label = d->labelText();
        // Typing into the dialog's own line edit, instead of setting the value, lets the test see
        // what the edit displays for real key presses.
        auto *edit = d->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("pass word"));
        // displayText is what the user sees, mask characters included. "pass word" contains "ss",
        // so finding it there would mean the text is readable. The flag starts true and only this
        // line can clear it.
        editShowsText = edit->displayText().contains(QStringLiteral("ss"));
        d->accept();
    });
    EXPECT_EQ(dialogs.passwordBox(nullptr, QStringLiteral("Password for user 'ann':")), QStringLiteral("pass word"));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_FALSE(editShowsText);
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(label, QStringLiteral("Password for user 'ann':"));

    whenModal([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        d->setTextValue(QStringLiteral("typed"));
        d->reject();
    });
    EXPECT_FALSE(dialogs.passwordBox(nullptr, QStringLiteral("Password:")).has_value());
    // Accepted without typing: the optional must hold a value, although that value is empty.
    whenModal([](QWidget *w) { qobject_cast<QInputDialog *>(w)->accept(); });
    EXPECT_EQ(dialogs.passwordBox(nullptr, QStringLiteral("Password:")), QString()) << "an empty password is an answer";
}

TEST(QtDialogs, OpenFileDialogTakesTitleFilterAndMustExistFlag)
{
    QtDialogs dialogs;
    QString title;
    QStringList filters;
    // Starts as a mode other than the expected one, so the last check depends on what the dialog
    // reports.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        filters = d->nameFilters();
        mode = d->fileMode();
        d->reject();
    });
    // The handler rejects the dialog, and a rejected dialog gives an empty name.
    EXPECT_EQ(dialogs.openFileName(nullptr, QStringLiteral("Open Database"),
                                   QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb"), 0x1004),
              QString());
    EXPECT_EQ(title, QStringLiteral("Open Database"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Microsoft Access Database (*.mdb)")});
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

// Asked for a missing file, the dialog opens in that file's folder, or in
// the nearest folder above it that is there.
TEST(QtDialogs, OpenFileDialogStartsInTheMissingFilesFolder)
{
    const QTemporaryDir temp;
    // The temporary folder may be reached through a symbolic link, so both this path and the one
    // the dialog reports are made canonical before they are compared.
    const QString dir = QDir(temp.path()).canonicalPath();
    // The first file's folder exists. For the second neither "gone/deeper" nor "gone" does, so the
    // search has to climb two levels to the same folder.
    for (const auto &[missing, folder] : {std::pair{dir + QStringLiteral("/missing.db"), dir},
                                          std::pair{dir + QStringLiteral("/gone/deeper/missing.db"), dir}}) {
        QWidget control;
        // The call below has no argument for a path; the missing file reaches the dialog only
        // through this property of the parent widget.
        control.setProperty("DatabaseName", missing);
        QString opened;
        whenModal([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(d, nullptr);
            opened = d->directory().canonicalPath();
            d->reject();
        });
        QtDialogs dialogs;
        (void)dialogs.openFileName(&control, QStringLiteral("Open Database"), QString(), 0x1004);
        EXPECT_EQ(opened, folder) << missing.toStdString();
    }
}

// A classic filter, which alternates descriptions and patterns between "|" signs, and the Qt
// filter it must become.
struct FilterCase {
    const char *name;
    QString input;
    QString expected;
};
void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.name; }

class FileFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, BecomesQtsNameFilters)
{
    EXPECT_EQ(DialogService::qtFilter(GetParam().input), GetParam().expected);
}

// The pattern is added in brackets, with spaces for semicolons, unless the description already
// names it: "Databases|*.mdb;*.accdb" becomes "Databases (*.mdb *.accdb)". Brackets alone are not
// enough: "Access files (mdb)" still gets "(*.mdb)" added, since "mdb" is not the pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileFilter,
    testing::Values(
        FilterCase{"DescriptionNamesItsPattern", QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb"),
                   QStringLiteral("Microsoft Access Database (*.mdb)")},
        FilterCase{"DescriptionWithoutPattern", QStringLiteral("Databases|*.mdb;*.accdb"),
                   QStringLiteral("Databases (*.mdb *.accdb)")},
        FilterCase{"SeveralEntries", QStringLiteral("Access (*.mdb)|*.mdb|All Files (*.*)|*.*"),
                   QStringLiteral("Access (*.mdb);;All Files (*.*)")},
        FilterCase{"DescriptionNamesOtherPatterns", QStringLiteral("Access files (mdb)|*.mdb"),
                   QStringLiteral("Access files (mdb) (*.mdb)")},
        FilterCase{"Empty", QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// The window is only hidden, neither accepted nor rejected, and showModal must still return. The
// last check wants the same default service object from both calls.
TEST(QtDialogs, ShowModalReturnsWhenTheDialogIsHidden)
{
    QDialog dialog;
    whenModal([](QWidget *w) { w->hide(); });
    defaultDialogs().showModal(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(&defaultDialogs(), &defaultDialogs());
}

} // namespace
