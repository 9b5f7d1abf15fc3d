// The scripted dialog service: which questions take an answer, what each
// answer means, what is logged, and how forms are driven.
#include "scripteddialogs.h"
#include "treetesting.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace orv;
using Entry = ScriptedDialogs::Entry;

namespace {

QString kindName(Entry::Kind k)
{
    switch (k) {
    case Entry::Message: return QStringLiteral("Message");
    case Entry::Input: return QStringLiteral("Input");
    case Entry::Password: return QStringLiteral("Password");
    case Entry::OpenFile: return QStringLiteral("OpenFile");
    case Entry::Form: return QStringLiteral("Form");
    case Entry::Beep: return QStringLiteral("Beep");
    case Entry::Menu: return QStringLiteral("Menu");
    case Entry::Unanswered: return QStringLiteral("Unanswered");
    }
    // Reached for a value outside the cases. The switch has no default, so compilers that warn
    // about unhandled enumerators can point at a newly added kind.
    return {};
}

// The log as lines "Kind style 'text' -> answer".
QString logText(const QList<Entry> &log)
{
    QStringList lines;
    // Text and answer go in through one two-argument arg call, which fills %3 and %4 in a single
    // pass. With separate calls a "%4" inside the text would be taken for the answer's place.
    for (const Entry &e : log)
        lines.append(QStringLiteral("%1 %2 '%3' -> %4").arg(kindName(e.kind)).arg(e.style).arg(e.text, e.answer));
    return lines.join(QLatin1Char('\n'));
}

// One row: the style, the answers queued beforehand, and the return value, log and queue length
// expected after a single message box.
struct BoxCase {
    const char *name;
    int style;
    QStringList queued;
    int expected;
    QString log;
    int left; // answers still queued afterwards
};
void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class ScriptedMessageBox : public testing::TestWithParam<BoxCase> {};

// The whole queue is filled before the one question is asked, so the number left over shows
// whether the box took an answer.
TEST_P(ScriptedMessageBox, AnswersAndLogsAsTheRulesSay)
{
    const BoxCase &c = GetParam();
    ScriptedDialogs dialogs;
    for (const QString &a : c.queued)
        dialogs.queueAnswer(a);
    EXPECT_EQ(dialogs.messageBox(nullptr, QStringLiteral("Delete Table?"), c.style), c.expected);
    EXPECT_EQ(logText(dialogs.log()), c.log);
    EXPECT_EQ(dialogs.pendingAnswers(), c.left);
}

// Style 36 takes an answer and compares it exactly: "Yes" gives Yes, while "yes" gives No and is
// logged as No. With an empty queue it also returns No, and a second entry of kind Unanswered
// follows the message. Styles 0 and 48 return OK without touching the queue, so the "Yes" queued
// for the plain box is still pending and left is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedMessageBox,
    testing::Values(
        BoxCase{"QuestionYes", 36, {QStringLiteral("Yes")}, MsgAnswer::Yes, QStringLiteral("Message 36 'Delete Table?' -> Yes"), 0},
        BoxCase{"QuestionNo", 36, {QStringLiteral("No")}, MsgAnswer::No, QStringLiteral("Message 36 'Delete Table?' -> No"), 0},
        BoxCase{"QuestionOtherWordIsNo", 36, {QStringLiteral("yes")}, MsgAnswer::No,
                QStringLiteral("Message 36 'Delete Table?' -> No"), 0},
        BoxCase{"QuestionUnanswered", 36, {}, MsgAnswer::No,
                QStringLiteral("Message 36 'Delete Table?' -> No\nUnanswered 36 'Delete Table?' -> "), 0},
        BoxCase{"PlainTakesNoAnswer", 0, {QStringLiteral("Yes")}, MsgAnswer::OK,
                QStringLiteral("Message 0 'Delete Table?' -> OK"), 1},
        BoxCase{"WarningTakesNoAnswer", 48, {}, MsgAnswer::OK, QStringLiteral("Message 48 'Delete Table?' -> OK"), 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Three calls meet two answers, so the last one runs with an empty queue.
TEST(ScriptedDialogs, InputBoxTakesTheTypedTextAndCancel)
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(QStringLiteral("Country = 'UK'"));
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Filter Expression:")), QStringLiteral("Country = 'UK'"));
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Filter Expression:")), QString());
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Sort Column:")), QString());
    // Cancelled and unanswered boxes both return an empty string, and the log is what tells them
    // apart: one shows "Cancel", the other an empty answer and an Unanswered entry.
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("Input 0 'Enter Filter Expression:' -> Country = 'UK'\n"
                                                     "Input 0 'Enter Filter Expression:' -> Cancel\n"
                                                     "Input 0 'Enter Sort Column:' -> \n"
                                                     "Unanswered 0 'Enter Sort Column:' -> "));
}

// Covers both ways a password could get out: the stored log and the onEntry callback.
TEST(ScriptedDialogs, PasswordBoxTakesTheAnswerButNeverLogsIt)
{
    ScriptedDialogs dialogs;
    QStringList seen;
    // Text and answer are joined so that the password would be noticed in either field.
    dialogs.onEntry = [&](const Entry &e) { seen << e.text + e.answer; };
    dialogs.queueAnswer(QStringLiteral("hunter2"));
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    EXPECT_EQ(dialogs.passwordBox(nullptr, QStringLiteral("Password for user 'ann':")), QStringLiteral("hunter2"));
    EXPECT_FALSE(dialogs.passwordBox(nullptr, QStringLiteral("Password for user 'ann':")).has_value());
    // The queue is empty by now. A missing answer gives no value, just as "Cancel" does.
    EXPECT_FALSE(dialogs.passwordBox(nullptr, QStringLiteral("Password for user 'bob':")).has_value());
    // A given password and a cancel leave identical lines, so the log doesn't reveal which of the
    // two happened. Only the unanswered call adds a further entry.
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("Password 0 'Password for user 'ann':' -> \n"
                                                     "Password 0 'Password for user 'ann':' -> \n"
                                                     "Password 0 'Password for user 'bob':' -> \n"
                                                     "Unanswered 0 'Password for user 'bob':' -> "));
    EXPECT_FALSE(seen.join(u' ').contains(QStringLiteral("hunter2")));
}

TEST(ScriptedDialogs, OpenFileTakesAFileName)
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(QStringLiteral("/data/nwind.mdb"));
    const QString filter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb");
    // The 4100 passed here isn't logged as the style, which stays 0, and the filter doesn't appear
    // in the log either.
    EXPECT_EQ(dialogs.openFileName(nullptr, QStringLiteral("Open Database"), filter, 4100), QStringLiteral("/data/nwind.mdb"));
    EXPECT_EQ(dialogs.openFileName(nullptr, QStringLiteral("Open Database"), filter, 4100), QString());
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("OpenFile 0 'Open Database' -> /data/nwind.mdb\n"
                                                     "OpenFile 0 'Open Database' -> \n"
                                                     "Unanswered 0 'Open Database' -> "));
}

// There is one queue for all kinds of question, so a script has to list its answers in the order
// the questions come up.
TEST(ScriptedDialogs, AnswersAreTakenInOrderAcrossKinds)
{
    ScriptedDialogs dialogs;
    QStringList seen;
    dialogs.onEntry = [&](const Entry &e) { seen.append(kindName(e.kind)); };
    dialogs.queueAnswer(QStringLiteral("Yes"));
    dialogs.queueAnswer(QStringLiteral("Name"));
    // A beep is logged but takes no answer. If it took "Yes", the message box would get "Name" and
    // return No.
    dialogs.beep();
    EXPECT_EQ(dialogs.messageBox(nullptr, QStringLiteral("Delete Field?"), MsgStyle::Question), MsgAnswer::Yes);
    EXPECT_EQ(dialogs.inputBox(nullptr, QStringLiteral("Enter Sort Column:")), QStringLiteral("Name"));
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("Beep Message Input"));
    // Clearing is checked last because the order of the entries was collected through onEntry, not
    // read from the log.
    dialogs.clearLog();
    EXPECT_TRUE(dialogs.log().isEmpty());
}

// A form as the system's dialogs are: answers act on it as the user would,
// "OK" and "Cancel" close it.
class ValueForm : public QDialog, public ScriptableDialog {
public:
    // The dialog is the parent of the line edit and deletes it, so box needs no cleanup.
    ValueForm() { box = new QLineEdit(this); }
    // The prompt includes the current value, so each log line shows the effect of the answers
    // before it.
    QString scriptPrompt() const override { return QStringLiteral("Value: ") + box->text(); }
    void scriptAnswer(const QString &answer) override
    {
        // Closing goes through hide() and not accept(), which leaves result() unchanged. Tests
        // therefore read ok to learn how the form was closed.
        if (answer == QLatin1String("OK")) {
            ok = true;
            hide();
        } else if (answer == QLatin1String("Cancel")) {
            hide();
        } else {
            // Any other answer is typed text: it replaces the whole value and leaves the form open
            // for the next answer.
            box->setText(answer);
        }
    }
    QLineEdit *box;
    bool ok = false;
};

// "42" fills the field, "OK" hides the form, and a hidden form takes nothing more. The third
// answer therefore stays for the next question.
TEST(ScriptedDialogs, FormTakesAnswersWhileItIsOpen)
{
    ScriptedDialogs dialogs;
    ValueForm form;
    dialogs.queueAnswer(QStringLiteral("42"));
    dialogs.queueAnswer(QStringLiteral("OK"));
    dialogs.queueAnswer(QStringLiteral("Yes")); // for the next question
    dialogs.showModal(form);
    EXPECT_TRUE(form.ok);
    EXPECT_EQ(form.box->text(), QStringLiteral("42"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.pendingAnswers(), 1);
    // Each prompt is read before its answer is applied: the first line has an empty value, the
    // second already shows 42.
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("Form 0 'Value: ' -> 42\nForm 0 'Value: 42' -> OK"));
}

// "7" leaves the form open with nothing queued. The service must then close it itself, since a
// script has no user who could, and log the prompt as Unanswered.
TEST(ScriptedDialogs, FormLeftWithoutAnswersIsCancelled)
{
    ScriptedDialogs dialogs;
    ValueForm form;
    dialogs.queueAnswer(QStringLiteral("7"));
    dialogs.showModal(form);
    EXPECT_FALSE(form.ok);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(logText(dialogs.log()),
              QStringLiteral("Form 0 'Value: ' -> 7\nForm 0 'Value: 7' -> \nUnanswered 0 'Value: 7' -> "));
}

// A plain QDialog doesn't implement ScriptableDialog, so there is nothing to hand answers to. It
// is logged by its window title and the queued "OK" stays where it is.
TEST(ScriptedDialogs, DialogThatCannotBeScriptedIsNotShown)
{
    ScriptedDialogs dialogs;
    QDialog plain;
    plain.setWindowTitle(QStringLiteral("Other"));
    dialogs.queueAnswer(QStringLiteral("OK"));
    dialogs.showModal(plain);
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(dialogs.pendingAnswers(), 1);
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("Unanswered 0 'Other' -> "));
}

// The driver gets the first chance at a form. Returning true means it has dealt with the form, so
// the queue isn't used and no Form entry is logged.
TEST(ScriptedDialogs, ModalDriverRunsTheFormInsteadOfTheQueue)
{
    ScriptedDialogs dialogs;
    ValueForm form;
    dialogs.queueAnswer(QStringLiteral("kept"));
    QStringList driven;
    dialogs.modalDriver = [&](QDialog &d) {
        driven.append(QStringLiteral("drive"));
        // A cast to a reference throws std::bad_cast when the type is wrong, so a wrong dialog
        // can't go unnoticed.
        auto &f = dynamic_cast<ValueForm &>(d);
        f.show();
        // The runner's next steps run "inside" the form, and may ask questions.
        dialogs.messageBox(&f, QStringLiteral("inside"), MsgStyle::Plain);
        // The driver must close the form itself before it returns true; this sets ok and hides it.
        f.scriptAnswer(QStringLiteral("OK"));
        return true;
    };
    dialogs.showModal(form);
    EXPECT_EQ(driven, QStringList{QStringLiteral("drive")});
    EXPECT_TRUE(form.ok);
    EXPECT_EQ(dialogs.pendingAnswers(), 1);
    // The plain box asked inside the form is the single entry, and it took no answer, so "kept" is
    // still pending.
    EXPECT_EQ(logText(dialogs.log()), QStringLiteral("Message 0 'inside' -> OK"));

    dialogs.modalDriver = [](QDialog &) { return false; }; // declines: the queue answers
    ValueForm second;
    // With the driver declining, the queue fills the field with "kept". The queue is then empty,
    // so the form is closed as in the test for forms left without answers.
    dialogs.showModal(second);
    EXPECT_EQ(second.box->text(), QStringLiteral("kept"));
}

TEST(ScriptedDialogs, MenuIsLoggedByVisibleItemsAndRunsNothing)
{
    ScriptedDialogs dialogs;
    QMenu menu;
    bool ran = false;
    // Every action, separators included, gets an object name, because the log names items by it.
    // Each one is also connected to ran, so triggering any of them would show.
    const auto add = [&](const char *name, bool visible, bool enabled, bool separator = false) {
        QAction *a = separator ? menu.addSeparator() : menu.addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(visible);
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, [&] { ran = true; });
    };
    // The rows mix the states. Hidden items must drop out of the log, even when they are disabled
    // too, as mnuDBPUOpenDB is. A visible but disabled item stays and is marked, and a visible
    // separator counts as an item.
    add("mnuDBPUBrowse", true, true);
    add("mnuDBPUBar0", false, true, true);
    add("mnuDBPUEdit", false, true);
    add("mnuDBPURename", true, false);
    add("mnuDBPUDelete", true, true);
    add("mnuDBPUBar1", true, true, true);
    add("mnuDBPURefresh", true, true);
    add("mnuDBPUOpenDB", false, false);
    dialogs.popupMenu(menu);
    // Stops the test here if the count is wrong, because indexing an empty list below would be out
    // of range.
    ASSERT_EQ(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].kind, Entry::Menu);
    EXPECT_EQ(dialogs.log()[0].text, QStringLiteral("mnuDBPUBrowse\tmnuDBPURename (disabled)\tmnuDBPUDelete\t"
                                                    "mnuDBPUBar1\tmnuDBPURefresh"));
    // popupMenu has to return without showing the menu, as an open menu would wait for a click
    // that no script gives.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
