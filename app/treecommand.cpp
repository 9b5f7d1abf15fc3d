#include "treecommand.h"

#include "commands.h"
#include "dbengine.h"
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
    read->sys = cl.parser().isSet(QStringLiteral("sys"));
    read->file = cl.argument(QStringLiteral("FILE"));
    for (const QString &option : cl.parser().optionNames())
        if (option != u"sys" && option != u"depth")
            read->walkPrints = false;
    return std::nullopt;
}

int printTreeOf(const TreeArguments &a, QTextStream &out, QTextStream &err)
{
    // As the control opens DatabaseName: the password kept in memory only,
    // and nobody there to be asked for one.
    DBEngine::OpenOptions options;
    options.askPassword = [](const QString &) -> std::optional<QString> { return std::nullopt; };
    auto db = DBEngine::openDatabase(DBEngine::withoutPassword(a.file), options);
    if (!db)
        return failure(err, QStringLiteral("tree"),
                       QStringLiteral("error %1: %2").arg(QString::number(db.error().number), db.error().description));
    TreeWalkOptions walk;
    walk.allowSys = a.sys;
    walk.maxDepth = a.depth;
    printSchemaTree(**db, walk, out);
    out.flush();
    err.flush();
    // Closing a large schema (SQLite frees what it parsed of it) costs time
    // for a process that is ending anyway: where the engine leaves nothing
    // for a close to settle, the process ends here.
    if (!engineOf(**db)->needsOrderlyClose()) {
        std::fflush(nullptr);
        std::_Exit(ExitStatus::Success);
    }
    return ExitStatus::Success;
}

} // namespace orv
