#include "tree.h"

#include "commands.h"
#include "treecommand.h"

#include "dao_p.h"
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
    const int depth = a.depth;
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
    control.setDatabaseName(a.file);
    if (!control.currentDatabase())
        return failure(err, QStringLiteral("tree"),
                       firstError.isEmpty() ? QStringLiteral("cannot open the database") : firstError);
    expandAndPrintTree(control, out, depth, PrintedNodes::Released);
    out.flush();
    err.flush();
    // Freeing a large tree and its schema objects node by node takes a fifth
    // of the command's time, for a process that is ending anyway: where the
    // engine leaves nothing for a close to settle, the process ends here.
    if (!engineOf(*control.currentDatabase())->needsOrderlyClose()) {
        std::fflush(nullptr);
        std::_Exit(ExitStatus::Success);
    }
    return ExitStatus::Success;
}

} // namespace orv
