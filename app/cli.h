#pragma once
// The host program's entry points.

#include <QStringList>

namespace orv {

bool isCliCommand(const QString &word);
// Runs "tree", "records", "shot" or "script" with its arguments (args[0] is
// the command). Returns the exit status.
int runCliCommand(const QStringList &args);
// The window, on the file named in args (if any).
int runWindow(const QStringList &args);
// What the window would show, printed, for a machine without a display.
int runWithoutDisplay(const QStringList &args);

} // namespace orv
