/*
 * Each box method takes at most one answer from the front of the queue, turns it into the value a
 * real dialog would return, and logs the question through record(). showModal instead keeps
 * drawing answers until the form is hidden. Nested questions share the same queue, so answers must
 * be queued in the order the questions come up.
 */
#include "scripteddialogs.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

namespace orv {

namespace {

const QString CancelAnswer = QStringLiteral("Cancel");

} // namespace

// Leaves the target untouched when the queue is empty; the return value tells that case from a
// queued empty string.
bool ScriptedDialogs::takeAnswer(QString *answer)
{
    if (m_answers.isEmpty())
        return false;
    *answer = m_answers.takeFirst();
    return true;
}

void ScriptedDialogs::record(Entry e)
{
    // Logged before the callback runs, so onEntry already finds the entry in log().
    m_log.append(e);
    // Our own copy: the callback may record more entries and so move the list.
    if (onEntry)
        onEntry(e);
}

int ScriptedDialogs::messageBox(QWidget *, const QString &text, int style)
{
    // The low three bits pick the button set: 36 & 7 is 4 (Yes and No), 48 & 7 is 0 (OK only).
    const int buttons = style & 0x7;
    if (buttons == 0) {
        record({Entry::Message, style, text, QStringLiteral("OK")});
        return MsgAnswer::OK;
    }
    QString answer;
    const bool answered = takeAnswer(&answer);
    int result = MsgAnswer::Cancel;
    QString given;
    switch (buttons) {
    case 3: // Yes, No, Cancel
        // Matching is exact, so "yes" or an empty queue gives Cancel here.
        result = answer == QLatin1String("Yes") ? MsgAnswer::Yes
                 : answer == QLatin1String("No") ? MsgAnswer::No
                                                 : MsgAnswer::Cancel;
        break;
    case 4: // Yes, No
        result = answer == QLatin1String("Yes") ? MsgAnswer::Yes : MsgAnswer::No;
        break;
    default: // OK and Cancel, and the rarer sets: only "OK" is a yes
        result = answer == QLatin1String("OK") ? MsgAnswer::OK : MsgAnswer::Cancel;
        break;
    }
    // The log gets the answer that took effect, not the queued text: "Maybe" to a Yes/No box is
    // logged as "No".
    switch (result) {
    case MsgAnswer::Yes: given = QStringLiteral("Yes"); break;
    case MsgAnswer::No: given = QStringLiteral("No"); break;
    case MsgAnswer::OK: given = QStringLiteral("OK"); break;
    default: given = CancelAnswer; break;
    }
    record({Entry::Message, style, text, given});
    if (!answered)
        record({Entry::Unanswered, style, text, {}});
    return result;
}

QString ScriptedDialogs::inputBox(QWidget *, const QString &prompt)
{
    QString answer;
    const bool answered = takeAnswer(&answer);
    const QString typed = answered && answer != CancelAnswer ? answer : QString();
    record({Entry::Input, 0, prompt, answered ? answer : QString()});
    if (!answered)
        record({Entry::Unanswered, 0, prompt, {}});
    return typed;
}

std::optional<QString> ScriptedDialogs::passwordBox(QWidget *, const QString &prompt)
{
    QString answer;
    const bool answered = takeAnswer(&answer);
    record({Entry::Password, 0, prompt, {}});
    if (!answered)
        record({Entry::Unanswered, 0, prompt, {}});
    // A queued empty string is returned as an empty password, distinct from cancelling.
    if (!answered || answer == CancelAnswer)
        return std::nullopt;
    return answer;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &, int)
{
    QString answer;
    const bool answered = takeAnswer(&answer);
    const QString file = answered && answer != CancelAnswer ? answer : QString();
    record({Entry::OpenFile, 0, title, answered ? answer : QString()});
    if (!answered)
        record({Entry::Unanswered, 0, title, {}});
    return file;
}

void ScriptedDialogs::beep()
{
    record({Entry::Beep, 0, {}, {}});
}

void ScriptedDialogs::showModal(QDialog &dialog)
{
    if (modalDriver && modalDriver(dialog))
        return;
    // QDialog and ScriptableDialog are unrelated types, so the cast succeeds only if the form's
    // class derives from both.
    auto *form = dynamic_cast<ScriptableDialog *>(&dialog);
    if (!form) {
        record({Entry::Unanswered, 0, dialog.windowTitle(), {}});
        return;
    }
    // Shown without a modal loop of its own: each answer acts on the form as
    // the user would, and the form hides itself when an answer ends it.
    dialog.show();
    while (dialog.isVisible()) {
        // Read on every pass, since the previous answer may have changed what the form asks.
        const QString prompt = form->scriptPrompt();
        QString answer;
        if (!takeAnswer(&answer)) {
            record({Entry::Form, 0, prompt, {}});
            record({Entry::Unanswered, 0, prompt, {}});
            dialog.reject();
            dialog.hide(); // should a form's reject() keep it open
            break;
        }
        // Recorded before the form acts, so boxes it raises while handling the answer are logged
        // after it.
        record({Entry::Form, 0, prompt, answer});
        form->scriptAnswer(answer);
    }
}

void ScriptedDialogs::popupMenu(QMenu &menu)
{
    QStringList items;
    const QList<QAction *> actions = menu.actions();
    for (const QAction *a : actions) {
        if (!a->isVisible())
            continue;
        items.append(a->isEnabled() ? a->objectName() : a->objectName() + QStringLiteral(" (disabled)"));
    }
    record({Entry::Menu, 0, items.join(QLatin1Char('\t')), {}});
}

} // namespace orv
