#pragma once
// What the record set viewer's tests share: their table, and the dialog
// service's log as one line per entry.

#include "scripteddialogs.h"

#include <QString>
#include <QStringList>

namespace orv::test {

inline const char *const OrdersSql = R"sql(
CREATE TABLE Orders(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER);
INSERT INTO Orders VALUES (1, 'Ann', 120.5, 3), (2, 'Bob', 80, 7), (3, 'Cid', 15.25, 1),
                          (4, 'Ann', 300, 2), (5, 'Dee', 45, 9), (6, 'Bob', 99.5, 4);
)sql";

inline QString entryText(const ScriptedDialogs::Entry &e)
{
    switch (e.kind) {
    case ScriptedDialogs::Entry::Message: return QStringLiteral("message %1: %2").arg(e.style).arg(e.text);
    case ScriptedDialogs::Entry::Input: return QStringLiteral("input: %1 -> %2").arg(e.text, e.answer);
    case ScriptedDialogs::Entry::Beep: return QStringLiteral("beep");
    case ScriptedDialogs::Entry::Form: return QStringLiteral("form: %1 -> %2").arg(e.text, e.answer);
    case ScriptedDialogs::Entry::Unanswered: return QStringLiteral("unanswered: %1").arg(e.text);
    default: return QStringLiteral("other: %1").arg(e.text);
    }
}

// Every entry of the log, one line each.
inline QString transcriptOf(const ScriptedDialogs &dialogs)
{
    QStringList lines;
    for (const auto &e : dialogs.log())
        lines << entryText(e);
    return lines.join(u'\n');
}

} // namespace orv::test
