#include "cli.h"

#include "dbengine.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treetext.h"

#include <QFile>
#include <QTextStream>

namespace orv {

namespace {

QTextStream &stdOut()
{
    static QFile f;
    static QTextStream s;
    if (!f.isOpen()) {
        (void)f.open(stdout, QIODevice::WriteOnly);
        s.setDevice(&f);
    }
    return s;
}

QTextStream &stdErr()
{
    static QFile f;
    static QTextStream s;
    if (!f.isOpen()) {
        (void)f.open(stderr, QIODevice::WriteOnly);
        s.setDevice(&f);
    }
    return s;
}

int usage(const QString &text)
{
    stdErr() << "usage: " << text << '\n';
    stdErr().flush();
    return 2;
}

// The control loads only what it can open; a command says why it cannot.
bool checkOpens(const QString &file)
{
    auto db = DBEngine::openDatabase(file);
    if (db)
        return true;
    stdErr() << db.error().description << '\n';
    stdErr().flush();
    return false;
}

int treeCommand(const QStringList &args)
{
    bool sys = false;
    int depth = -1;
    QString file;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--sys") {
            sys = true;
        } else if (args[i] == u"--depth" && i + 1 < args.size()) {
            bool ok = false;
            depth = args[++i].toInt(&ok);
            if (!ok || depth < 0)
                return usage(QStringLiteral("orvale tree [--sys] [--depth N] FILE"));
        } else if (file.isEmpty()) {
            file = args[i];
        } else {
            return usage(QStringLiteral("orvale tree [--sys] [--depth N] FILE"));
        }
    }
    if (file.isEmpty())
        return usage(QStringLiteral("orvale tree [--sys] [--depth N] FILE"));
    if (!checkOpens(file))
        return 1;
    ScriptedDialogs dialogs;
    Orvale control;
    control.setDialogService(&dialogs);
    control.setAllowSys(sys);
    control.setDatabaseName(file);
    expandAndPrintTree(control, stdOut(), depth);
    stdOut().flush();
    return 0;
}

} // namespace

bool isCliCommand(const QString &word)
{
    return word == u"tree" || word == u"records" || word == u"shot" || word == u"script";
}

int runCliCommand(const QStringList &args)
{
    const QString cmd = args.value(0);
    if (cmd == u"tree")
        return treeCommand(args);
    return usage(QStringLiteral("orvale [FILE] | tree | records | shot | script"));
}

int runWithoutDisplay(const QStringList &args)
{
    stdErr() << "orvale: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                "printing the tree instead of showing the window.\n";
    stdErr().flush();
    if (args.isEmpty())
        return usage(QStringLiteral("orvale FILE"));
    return treeCommand(QStringList{QStringLiteral("tree"), args.first()});
}

} // namespace orv
