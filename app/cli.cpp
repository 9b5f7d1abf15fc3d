#include "cli.h"

#include "commands.h"
#include "commandstop.h"
#include "dbengine.h"
#include "memoryend.h"
#include "quietqt.h"
#include "treecommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace orv {

QTextStream &stdOut()
{
    // Straight onto the descriptor, without the C library's buffer between:
    // what the stream writes (whole lines, flushed at the end of what it was
    // given) is what reaches the output, also when the process is ended by a
    // signal meanwhile.
    static QFile f;
    static QTextStream s;
    if (!f.isOpen()) {
        (void)f.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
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

int usageError(const QString &reason)
{
    stdErr() << "orvale: " << reason << "\n\n" << overview();
    stdErr().flush();
    return ExitStatus::Usage;
}

namespace {

int printText(const QString &text)
{
    stdOut() << text;
    stdOut().flush();
    return ExitStatus::Success;
}

int helpCommand(const QStringList &args)
{
    if (args.isEmpty())
        return printText(overview());
    if (args.size() > 1)
        return usageError(QStringLiteral("help takes one command, not '%1'").arg(args.join(u' ')));
    if (const Command *c = findCommand(args[0]))
        return printText(CommandLine(c->info()).helpText());
    // help is not in the command table, so findCommand returns null for "orvale help help" and the
    // word is answered here.
    if (args[0] == u"help")
        return printText(overview());
    return usageError(QStringLiteral("unknown command '%1'").arg(args[0]));
}

// The words before "--", where options may stand.
QStringList optionWords(const QStringList &args)
{
    // In "records -- -h" the -h after the dashes is an argument, so it must not count as a request
    // for help.
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return end < 0 ? args : args.first(end);
}

bool asksFor(const QStringList &args, const char *shortName, const char *longName)
{
    const QStringList words = optionWords(args);
    return words.contains(QLatin1String(shortName)) || words.contains(QLatin1String(longName));
}

// A word that can only have been meant as a command: no file of that name,
// nothing a file name or a connection string would hold.
bool looksLikeCommand(const QString &word)
{
    static const QRegularExpression commandWord(QStringLiteral("^[a-z][a-z0-9-]*$"));
    // An absent "tre" is taken for a mistyped command, but "db.mdb" and "host=x" hold characters
    // the pattern refuses. An empty word does not match either.
    return commandWord.match(word).hasMatch() && !QFileInfo::exists(word);
}

// The running command's application, made before it runs or when it asks.
struct CoreApplicationPlace {
    std::optional<QCoreApplication> *app = nullptr;
    int *argc = nullptr;
    char **argv = nullptr;
};
CoreApplicationPlace g_coreApplication;

// A command without widgets, in a core application.
int runCore(const Command &command, QStringList args, int &argc, char **argv)
{
    const QByteArray name = command.info().name.toLatin1();
    MemoryEnd::install(name.constData());
    hideSecretsOfArguments(argc, argv);
    // The words as they now stand: a connection string without its secrets,
    // which this process remembers.
    for (int i = 2; i < argc && i - 2 < args.size(); ++i)
        args[i - 2] = QString::fromLocal8Bit(argv[i]);
    std::optional<QCoreApplication> app;
    g_coreApplication = {&app, &argc, argv};
    if (!command.appWhenNeeded)
        needCoreApplication();
    CommandStop::catchInterrupt(name.constData());
    const int status = command.run(args, stdOut(), stdErr());
    stdOut().flush();
    stdErr().flush();
    g_coreApplication = {};
    if (status == CommandStop::InterruptedStatus)
        CommandStop::endInterrupted();
    return status;
}

// The tree printed without widgets, unless its words ask for what only the
// control prints: then the widget program prints it, the words untouched.
int runTree(const Command &command, const QStringList &args, int &argc, char **argv, WidgetModes widgets)
{
    TreeArguments a;
    if (const auto status = readTreeArguments(args, stdOut(), stdErr(), &a)) {
        stdOut().flush();
        stdErr().flush();
        return *status;
    }
    if (!a.walkPrints)
        return widgets(argc, argv);
    return runCore(command, args, argc, argv);
}

QString selfDirectory()
{
    char path[4096];
    // readlink writes no terminating zero; the length n marks the end of the path.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return QString();
    return QFileInfo(QFile::decodeName(QByteArray(path, n))).absolutePath();
}

} // namespace

void needCoreApplication()
{
    if (QCoreApplication::instance() || !g_coreApplication.app)
        return;
    g_coreApplication.app->emplace(*g_coreApplication.argc, g_coreApplication.argv);
}

void hideSecretsOfArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (!DBEngine::mayHoldSecret(word))
            continue;
        const QString given = QString::fromLocal8Bit(word);
        const QByteArray kept = DBEngine::withoutPassword(given).toLocal8Bit();
        const size_t size = std::strlen(word);
        if (size_t(kept.size()) > size || kept == QByteArray(word))
            continue;
        std::memcpy(word, kept.constData(), size_t(kept.size()));
        std::memset(word + kept.size(), 0, size - size_t(kept.size()));
    }
}

int orvaleMain(int argc, char **argv, WidgetModes widgets)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString first = args.value(0);
    QuietQt::install();

    if (first == u"help") {
        QCoreApplication app(argc, argv);
        return helpCommand(args.mid(1));
    }
    if (const Command *command = findCommand(first)) {
        if (asksFor(args.mid(1), "-h", "--help")) {
            QCoreApplication app(argc, argv);
            return printText(CommandLine(command->info()).helpText());
        }
        if (command->app == AppKind::Core)
            return first == u"tree" ? runTree(*command, args.mid(1), argc, argv, widgets)
                                    : runCore(*command, args.mid(1), argc, argv);
        return widgets(argc, argv);
    }
    if (asksFor(args, "-h", "--help") || asksFor(args, "-v", "--version")) {
        QCoreApplication app(argc, argv);
        if (asksFor(args, "-h", "--help"))
            return printText(overview());
        return printText(QStringLiteral("orvale " ORVALE_PROGRAM_VERSION "\n"));
    }
    if (!first.startsWith(u'-') && looksLikeCommand(first)) {
        QCoreApplication app(argc, argv);
        return usageError(QStringLiteral("unknown command '%1'").arg(first));
    }
    return widgets(argc, argv);
}

int execWidgetProgram(int &argc, char **argv)
{
    (void)argc;
    // Beside this program in the build tree; installed, where CMake put it.
    const QString here = selfDirectory();
    for (const QString &place : {here + QStringLiteral("/orvale-gui"),
                                 here + QStringLiteral("/" ORVALE_PROGRAMS_FROM_BIN "/orvale-gui")}) {
        const QByteArray path = QFile::encodeName(place);
        if (::access(path.constData(), X_OK) != 0)
            continue;
        ::execv(path.constData(), argv);
        stdErr() << "orvale: cannot start " << place << ": " << std::strerror(errno) << '\n';
        stdErr().flush();
        return ExitStatus::Failure;
    }
    stdErr() << "orvale: orvale-gui is not installed beside " << here << '\n';
    stdErr().flush();
    return ExitStatus::Failure;
}

} // namespace orv
