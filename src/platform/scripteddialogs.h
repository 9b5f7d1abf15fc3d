#pragma once
// A DialogService that asks nobody: answers come from a queue and every
// question is recorded, so tests and scripts see each message with its exact
// text and style.
//
// Answers: for a Yes/No box "Yes" or "No" (anything else is No); for the input
// box the text typed ("Cancel" cancels); for the file dialog a file name; for
// a form its scriptAnswer text. Boxes with only an OK button take no answer.
// A question that finds the queue empty is cancelled and recorded as
// unanswered.

#include "dialogs.h"

#include <QStringList>

#include <functional>

namespace orv {

class ScriptedDialogs : public DialogService {
public:
    struct Entry {
        enum Kind { Message, Input, OpenFile, Form, Beep, Menu, Unanswered } kind;
        int style = 0;   // Message: its style
        QString text;    // the message, prompt, title, form prompt or menu items
        QString answer;  // what was answered
    };

    void queueAnswer(const QString &answer) { m_answers.append(answer); }
    int pendingAnswers() const { return int(m_answers.size()); }
    const QList<Entry> &log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Called for every entry as it is recorded (transcripts print from here).
    std::function<void(const Entry &)> onEntry;

    int messageBox(QWidget *parent, const QString &text, int style) override;
    QString inputBox(QWidget *parent, const QString &prompt) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter, int flags) override;
    void beep() override;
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
