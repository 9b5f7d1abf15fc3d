#include "tree.h"

#include "commands.h"
#include "commandstop.h"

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
    CommandLine cl(treeCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return *status;
    int depth = -1;
    if (cl.parser().isSet(QStringLiteral("depth"))) {
        const QString value = cl.parser().value(QStringLiteral("depth"));
        const auto n = wholeNumber(value, 0);
        if (!n || *n > 1000)
            return cl.usageError(QStringLiteral("--depth needs a whole number of levels, 0 or more, not '%1'").arg(value),
                                 err);
        depth = int(*n);
    }
    QString wrong;
    const auto timeout = timeoutSeconds(cl.parser(), &wrong);
    if (!timeout)
        return cl.usageError(wrong, err);
    // Ctrl+C and the time limit stop the work of the control too: its load,
    // the connecting, every node it reads.
    CommandStop stop(*timeout);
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
    control.setAllowSys(cl.parser().isSet(QStringLiteral("sys")));
    control.setShowRelations(cl.parser().isSet(QStringLiteral("relations")));
    control.setFilterFields(cl.parser().isSet(QStringLiteral("fields")));
    control.setFilter(cl.parser().value(QStringLiteral("filter")));
    control.setDatabaseName(cl.argument(QStringLiteral("FILE")));
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("tree"));
    if (!control.currentDatabase())
        return failure(err, QStringLiteral("tree"),
                       firstError.isEmpty() ? QStringLiteral("cannot open the database") : firstError);
    expandAndPrintTree(control, out, depth);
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
