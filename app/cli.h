#pragma once
// The program's entry: what the words on its command line ask for, and
// running it, in one of two programs.
//
//   orvale [FILE]                    the window (on FILE, else on the last file)
//   orvale COMMAND [options] ARGS    tree, records, convert, shot, script (commands.h)
//   orvale help [COMMAND]            the help; also -h/--help anywhere, and --version
//
// Two programs share this entry. `orvale` links no widget library and answers
// help, the version, usage errors, `records`, `convert` and `tree` with a
// QCoreApplication only; for anything else it becomes `orvale-gui` (gui.h,
// installed in libexec/orvale), which runs the window and the commands that
// drive the control, and anything else too. Whole-process start-up is most of
// the time a small job takes: loading the widget libraries would double it,
// and a first program that only picked one of the two would add a start of
// its own.
// Commands never need a display, and Qt's platform notes are kept off their
// standard error (quietqt.h).

#include <QString>

class QTextStream;

namespace orv {

// What runs the window and the widget commands: given the program's words.
using WidgetModes = int (*)(int &argc, char **argv);

int orvaleMain(int argc, char **argv, WidgetModes widgets);

// For orvale's main: replaces the process with orvale-gui (beside it in the
// build tree, installed in libexec/orvale), given the same words. Returns only when it cannot be started,
// with status 1.
int execWidgetProgram(int &argc, char **argv);

// Takes the secrets of every connection string among the program's words
// (argv[1] on) out of the process's own argument list, so that others (ps,
// /proc) no longer see them: each such word is overwritten in place with the
// name kept of it (DBEngine::withoutPassword, which remembers the secrets in
// this process's memory), the rest of its bytes zeroed. Called by the program
// that runs the command itself, once the words are read and before the work
// begins; never before handing the words to another program.
void hideSecretsOfArguments(int argc, char **argv);

// For a command that makes its QCoreApplication only where its work needs
// one (Command::appWhenNeeded): makes it now, unless there is one. It lives
// until the command has run. Making one sets the C library's locale from the
// environment (the locale's files read, one for each category where no
// archive holds them: a tenth of a small job), which the C library's and
// libpq's messages then follow; Qt's own conversions of text, numbers and
// dates are the same without one.
void needCoreApplication();

// Stdout and stderr as text streams (UTF-8), shared by both programs.
QTextStream &stdOut();
QTextStream &stdErr();
// "orvale: reason", then the overview, on stderr; returns 2.
int usageError(const QString &reason);

} // namespace orv
