#include "tree.h"

#include "commands.h"
#include "commandstop.h"
#include "treecommand.h"

#include "daoengine.h"
#include "interrupt.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treetext.h"

#include <cstdio>
#include <cstdlib>

namespace orv {

int runTreeCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    TreeArguments a;
    if (const auto status = readTreeArguments(args, out, err, &a))
        return *status;
    // Ctrl+C and the time limit stop the work of the control too: its load,
    // the connecting, every node it reads.
    CommandStop stop(a.timeout);
    const InterruptScope scope([&] { return stop.shouldStop(); }, InterruptScope::Reach::AndInnerScopes);
    // Nobody answers: a missing file's open dialog is cancelled, messages are
    // kept; what failed comes from ErrorReported.
    ScriptedDialogs dialogs;
    Orvale control;
    control.setDialogService(&dialogs);
    QString firstError; // as `records` prints an engine's error: its number, then its text
    QObject::connect(&control, &Orvale::ErrorReported, &control, [&](int number, const QString &description) {
        if (firstError.isEmpty())
            firstError = QStringLiteral("error %1: %2").arg(QString::number(number), description);
    });
    control.setAllowSys(a.sys);
    control.setShowRelations(a.relations);
    control.setFilterFields(a.fields);
    control.setFilter(a.filter);
    control.setDatabaseName(a.file);
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("tree"));
    if (!control.currentDatabase())
        return failure(err, QStringLiteral("tree"),
                       firstError.isEmpty() ? QStringLiteral("cannot open the database") : firstError);
    // Each table let go once printed, unless a filter narrows the tree: the
    // filter keeps to the top level it was applied to (and what it hides is
    // never opened, so what stays is the tree's top level and what it shows).
    expandAndPrintTree(control, out, a.depth, a.filter.isEmpty() ? PrintedNodes::Released : PrintedNodes::Kept);
    out.flush();
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("tree"));
    // What could not be read (memory that ran out, a list of tables the
    // server refused) fails the command, after the tree that could.
    if (!firstError.isEmpty())
        return failure(err, QStringLiteral("tree"), firstError);
    err.flush();
    // Freeing a large tree and its schema objects node by node takes a fifth
    // of the command's time, for a process that is ending anyway: where the
    // engine leaves nothing for a close to settle, the process ends here.
    const std::shared_ptr<Engine> engine = engineOf(*control.currentDatabase());
    engine->closeBeforeExit();
    if (!engine->needsOrderlyClose()) {
        std::fflush(nullptr);
        std::_Exit(ExitStatus::Success);
    }
    return ExitStatus::Success;
}

} // namespace orv
