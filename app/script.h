#pragma once
// `orvale script FILE SCRIPT`: the control loaded without a window and driven
// by a script, step by step, through the same handlers a user's clicks reach.
// A transcript goes to out: every ItemSelected, message box, unanswered
// question, popup menu, printed tree and failed step.
//
// Steps (one a line; blank lines and lines starting with # are skipped):
//   set PROPERTY VALUE   one of the five properties, through its setter (Booleans True/False)
//   expand KEY           opens the node with that key (its ancestors first)
//   click KEY            clicks it (its ancestors opened first)
//   tree                 prints the tree as `orvale tree` does
//   selected             prints SelectedItem's name and kind, or none
//   menu KEY             a right-click on that node's row; prints the visible items
//   menu-at X Y          a right-click at a point, in twips
//   choose ITEM          runs a popup item by its object name
//   dblclick             the tree's double-click
//   answer TEXT          queues the answer for the next question (Yes/No, OK/Cancel,
//                        a label's or a property's new text, a file name)
//   edit-label TEXT      the tree's own label edit on the selected node, ending with TEXT
// While the record set viewer is open (after `choose mnuDBPUBrowse`):
//   grid                 prints the caption and the rows shown, as CSV
//   filter, sort         the viewer's commands (their prompts take the queued answer)
//   header COL [shift]   a click on a column header, with Shift held or not
//   close                closes the viewer

#include <QStringList>
#include <QTextStream>

namespace orv {

// Steps' arguments take the four escapes of `tree` (\t, \n, \r, \\), and the
// transcript writes names and texts with them: each entry is one line.
//
// Runs the script's lines on FILE. Returns 0, or 1 when the file cannot be
// opened or the time limit (timeout seconds; 0: none) stopped it, 130 when
// Ctrl+C did (the program then ends by SIGINT).
int runScript(const QString &file, const QStringList &lines, QTextStream &out, QTextStream &err, double timeout = 0);

// args are the words after "script": FILE and SCRIPT ("-" reads standard input).
int runScriptCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
