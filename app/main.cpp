// orvale: a window holding the control, and a command line tool.
//
//   orvale [FILE]                         the window, opened on FILE
//   orvale tree [--sys] [--depth N] FILE  the whole tree, printed
//   orvale records FILE SOURCE [...]      a record set as CSV
//   orvale shot FILE OUT.png [...]        the window rendered to a PNG
//   orvale script FILE SCRIPT             the control driven by a script

#include "cli.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const bool command = argc > 1 && orv::isCliCommand(QString::fromLocal8Bit(argv[1]));
    const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                           && qEnvironmentVariableIsEmpty("DISPLAY")
                           && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Commands never show a window, so they run without a display too.
    if ((command || noDisplay) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvale"));
    QApplication::setOrganizationName(QStringLiteral("Orvale"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (command)
        return orv::runCliCommand(args);
    if (noDisplay)
        return orv::runWithoutDisplay(args);
    return orv::runWindow(args);
}
