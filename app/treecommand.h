#pragma once
// `orvale tree [--sys] [--depth N] FILE` without widgets: the tree printed by
// the schema walk (treewalk.h), one top-level node at a time, so that its
// memory stays that of one table whatever the schema's size. The widget
// program's `tree` (tree.h) prints the control's own tree; both print the
// same lines. Qt Core only.

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace orv {

// The words of `tree`, read: a status to end with (help printed, or the
// words are wrong), or what to print.
struct TreeArguments {
    QString file;
    bool sys = false;
    int depth = -1; // negative: every level
    // Whether the words ask for nothing but what the walk prints (--sys,
    // --depth); else only the control prints it.
    bool walkPrints = true;
};
std::optional<int> readTreeArguments(const QStringList &args, QTextStream &out, QTextStream &err,
                                     TreeArguments *read);

// Opens the file and prints its tree (0), or says why it cannot be opened
// on err (1). May end the process itself once the lines are out, where the
// engine leaves nothing for a close to settle.
int printTreeOf(const TreeArguments &a, QTextStream &out, QTextStream &err);

} // namespace orv
