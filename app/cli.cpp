#include "cli.h"

#include "dbengine.h"
#include "orvale.h"
#include "script.h"
#include "scripteddialogs.h"
#include "shot.h"
#include "treetext.h"

#if __has_include("records.h")
#include "records.h"
#define ORVALE_HAS_RECORDS 1
#endif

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
    if (cmd == u"shot")
        return runShot(args, stdErr());
    if (cmd == u"script") {
        if (args.size() != 3)
            return usage(QStringLiteral("orvale script FILE SCRIPT (- reads standard input)"));
        QFile f;
        if (args[2] == u"-") {
            (void)f.open(stdin, QIODevice::ReadOnly);
        } else {
            f.setFileName(args[2]);
            if (!f.open(QIODevice::ReadOnly)) {
                stdErr() << "cannot read " << args[2] << '\n';
                stdErr().flush();
                return 1;
            }
        }
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        const int rc = runScript(args[1], lines, stdOut(), stdErr());
        stdOut().flush();
        stdErr().flush();
        return rc;
    }
#ifdef ORVALE_HAS_RECORDS
    if (cmd == u"records") {
        const int rc = runRecordsCommand(args.mid(1), stdOut(), stdErr());
        stdOut().flush();
        stdErr().flush();
        return rc;
    }
#endif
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
