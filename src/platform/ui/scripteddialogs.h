#pragma once
// A DialogService that asks nobody: answers come from a queue and every
// question is recorded, so tests and scripts see each message with its exact
// text and style.
//
// Answers: for a Yes/No box "Yes" or "No" (anything else is No); for the input
// box the text typed ("Cancel" cancels), the same for the password box, whose
// answer is never logged (its entry holds the prompt only); for the file dialog a file name
// ("Cancel" cancels); for a form its scriptAnswer text, one answer after
// another while the form stays open. Boxes with only an OK button take no
// answer and return OK.
//
// Every question is logged as its own kind of Entry with the answer it got.
// A question that finds the queue empty is cancelled (No, "", the form
// rejected) and its entry is followed by an Unanswered entry with the same
// text. beep logs a Beep; popupMenu logs a Menu and runs nothing.

#include "dialogs.h"
#include "scriptabledialog.h"

#include <QStringList>

#include <functional>

namespace orv {

class ScriptedDialogs : public DialogService {
public:
    struct Entry {
        enum Kind { Message, Input, OpenFile, Form, Beep, Menu, Unanswered, Password } kind;
        int style = 0;   // Message: its style
        QString text;    // the message, prompt, title, form prompt or menu items
        QString answer;  // what was answered
    };

    void queueAnswer(const QString &answer) { m_answers.append(answer); }
    int pendingAnswers() const { return int(m_answers.size()); }
    // Takes the next queued answer for a question asked outside this service
    // (the label editor of the tree); empty when none is queued.
    QString takeQueuedAnswer() { return m_answers.isEmpty() ? QString() : m_answers.takeFirst(); }
    const QList<Entry> &log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Called for every entry as it is recorded (transcripts print from here).
    std::function<void(const Entry &)> onEntry;
    // Runs a form in place of the answer queue (a script runner uses it to run
    // its next steps while the form is open): returning true means it has run
    // the form until the form was hidden, and showModal then just returns;
    // false leaves the form to the answer queue.
    std::function<bool(QDialog &)> modalDriver;

    int messageBox(QWidget *parent, const QString &text, int style) override;
    QString inputBox(QWidget *parent, const QString &prompt) override;
    std::optional<QString> passwordBox(QWidget *parent, const QString &prompt) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags) override;
    void beep() override;
    // The form must be a ScriptableDialog; it is shown without a modal loop
    // and fed the queued answers while it stays visible. Another dialog is
    // logged as Unanswered (by its window title) and not shown.
    void showModal(QDialog &dialog) override;
    // Records the menu's visible items (by object name, in order, "(disabled)"
    // after a disabled one) and returns at once: the script chooses an item later.
    void popupMenu(QMenu &menu) override;

private:
    bool takeAnswer(QString *answer);
    void record(Entry e);
    QStringList m_answers;
    QList<Entry> m_log;
};

} // namespace orv
