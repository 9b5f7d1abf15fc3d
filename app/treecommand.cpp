#include "treecommand.h"

#include "commands.h"
#include "commandstop.h"
#include "daoengine.h"
#include "dbengine.h"
#include "interrupt.h"
#include "treewalk.h"

#include <cstdio>
#include <cstdlib>

namespace orv {

std::optional<int> readTreeArguments(const QStringList &args, QTextStream &out, QTextStream &err,
                                     TreeArguments *read)
{
    CommandLine cl(treeCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return status;
    if (cl.parser().isSet(QStringLiteral("depth"))) {
        const QString value = cl.parser().value(QStringLiteral("depth"));
        const auto n = wholeNumber(value, 0);
        if (!n || *n > 1000)
            return cl.usageError(QStringLiteral("--depth needs a whole number of levels, 0 or more, not '%1'").arg(value),
                                 err);
        read->depth = int(*n);
    }
    QString wrong;
    const auto timeout = timeoutSeconds(cl.parser(), &wrong);
    if (!timeout)
        return cl.usageError(wrong, err);
    read->timeout = *timeout;
    read->sys = cl.parser().isSet(QStringLiteral("sys"));
    read->filter = cl.parser().value(QStringLiteral("filter"));
    read->fields = cl.parser().isSet(QStringLiteral("fields"));
    read->relations = cl.parser().isSet(QStringLiteral("relations"));
    read->file = cl.argument(QStringLiteral("FILE"));
    for (const QString &option : cl.parser().optionNames())
        if (option != u"sys" && option != u"depth" && option != u"timeout")
            read->walkPrints = false;
    return std::nullopt;
}

int printTreeOf(const TreeArguments &a, QTextStream &out, QTextStream &err)
{
    const auto described = [](const Error &e) {
        return QStringLiteral("error %1: %2").arg(QString::number(e.number), e.description);
    };
    // Ctrl+C and the time limit stop the connecting and every read.
    CommandStop stop(a.timeout);
    const InterruptScope scope([&] { return stop.shouldStop(); }, InterruptScope::Reach::AndInnerScopes);
    // As the control opens DatabaseName: the password kept in memory only,
    // and nobody there to be asked for one.
    DBEngine::OpenOptions options;
    options.askPassword = [](const QString &) -> std::optional<QString> { return std::nullopt; };
    auto db = DBEngine::openDatabase(DBEngine::withoutPassword(a.file), options);
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("tree"));
    if (!db)
        return failure(err, QStringLiteral("tree"), described(db.error()));
    TreeWalkOptions walk;
    walk.allowSys = a.sys;
    walk.maxDepth = a.depth;
    const std::optional<Error> unread = printSchemaTree(**db, walk, out);
    out.flush();
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("tree"));
    if (unread)
        return failure(err, QStringLiteral("tree"), described(*unread));
    err.flush();
    // Closing a large schema (SQLite frees what it parsed of it) costs time
    // for a process that is ending anyway: where the engine leaves nothing
    // for a close to settle, the process ends here.
    const std::shared_ptr<Engine> engine = engineOf(**db);
    engine->closeBeforeExit();
    if (!engine->needsOrderlyClose()) {
        std::fflush(nullptr);
        std::_Exit(ExitStatus::Success);
    }
    return ExitStatus::Success;
}

int runTreeWalkCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    TreeArguments a;
    if (const auto status = readTreeArguments(args, out, err, &a))
        return *status;
    return printTreeOf(a, out, err);
}

} // namespace orv
