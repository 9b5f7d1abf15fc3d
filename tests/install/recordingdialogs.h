#pragma once
// A dialog service written against the installed headers only, as a host
// writes one: it shows nothing, answers every question with a cancel, and
// records each as one line ("message 0 text", "open Open Database" ...).

#include "dialogs.h"

#include <QDialog>
#include <QStringList>

namespace orv::test {

class RecordingDialogs : public DialogService {
public:
    QStringList asked;

    int messageBox(QWidget *, const QString &text, int style) override
    {
        asked << QStringLiteral("message %1 %2").arg(style).arg(text);
        return (style & 0x7) == 4 ? MsgAnswer::No : MsgAnswer::OK;
    }
    QString inputBox(QWidget *, const QString &prompt) override
    {
        asked << QStringLiteral("input ") + prompt;
        return {};
    }
    std::optional<QString> passwordBox(QWidget *, const QString &prompt) override
    {
        asked << QStringLiteral("password ") + prompt;
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &title, const QString &, int) override
    {
        asked << QStringLiteral("open ") + title;
        return {};
    }
    void beep() override { asked << QStringLiteral("beep"); }
    void showModal(QDialog &dialog) override
    {
        asked << QStringLiteral("form ") + dialog.objectName();
        dialog.reject();
    }
    void popupMenu(QMenu &) override { asked << QStringLiteral("menu"); }
};

} // namespace orv::test
