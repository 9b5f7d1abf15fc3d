#pragma once
// `orvale tree [--sys] [--depth N] [--timeout SECONDS] FILE` without widgets: the tree printed by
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
    int depth = -1;      // negative: every level
    double timeout = 0;  // seconds; 0: no time limit
    QString filter;      // --filter TEXT
    bool fields = false; // --fields
    bool relations = false;
    // Whether the words ask for nothing but what the walk prints (--sys,
    // --depth, --timeout); else only the control prints it.
    bool walkPrints = true;
};
std::optional<int> readTreeArguments(const QStringList &args, QTextStream &out, QTextStream &err,
                                     TreeArguments *read);

// Opens the file and prints its tree (0), or says on err why it cannot be
// opened, or the first thing that could not be read, after the tree that
// could (1); Ctrl+C and the time limit stop it (CommandStop: what was printed
// stays). May end the process itself once the lines are out, where the
// engine leaves nothing for a close to settle.
int printTreeOf(const TreeArguments &a, QTextStream &out, QTextStream &err);

// The walk's `tree` as a command: the words read (readTreeArguments), the
// tree printed (printTreeOf).
int runTreeWalkCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
