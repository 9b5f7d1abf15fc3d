#pragma once
// The program's commands: what each takes and says about itself (its help),
// and what each needs of Qt. Qt Core only, so that the program can answer
// help, usage errors and `records` without loading any widget library; the
// commands that need widgets run in the widget program (gui.h), which reads
// their options here by name.

#include "commandline.h"

#include <QList>
#include <QTextStream>

namespace orv {

// What a command needs of Qt: start-up of a whole widget application is most
// of the time a small job takes, so a command gets only what it uses.
enum class AppKind {
    Core,           // no widgets at all
    WidgetsNoFonts, // the control's widgets on a platform that draws nothing
    Widgets,        // widgets drawn offscreen, as on a screen
};

struct Command {
    CommandInfo (*info)();
    AppKind app;
    // A Core command's work: given the words after its name, returns the exit status.
    int (*run)(const QStringList &args, QTextStream &out, QTextStream &err) = nullptr;
    // A Core command that makes its QCoreApplication itself, only where its
    // work needs one (needCoreApplication(), cli.h); every other command has
    // one before it runs.
    bool appWhenNeeded = false;
};

const QList<Command> &commands();
const Command *findCommand(const QString &name);

// The program's own help: how it is called, its commands, its options.
QString overview();
// What the program does without a command, as the overview says it.
QString programDescription();

CommandInfo treeCommandInfo();   // --sys, --depth N, --timeout SECONDS
CommandInfo shotCommandInfo();   // --expand KEY..., --select KEY, --viewer SOURCE, --sort EXPR, --property KEY, --timeout SECONDS
CommandInfo scriptCommandInfo(); // FILE SCRIPT, --timeout SECONDS

} // namespace orv
