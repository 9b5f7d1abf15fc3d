#pragma once
// The widget program's half of the command line (cli.h): the commands that
// drive the control (tree, shot, script) and the window.

#include <QString>
#include <QStringList>

namespace orv {

// The window and the widget commands, given the program's words.
int runWidgetModes(int &argc, char **argv);

// The window, on file when it is not empty (else on the last file opened).
int runWindow(const QString &file);
// What the window would show, printed, for a machine without a display.
int runWithoutDisplay(const QStringList &args);

} // namespace orv
