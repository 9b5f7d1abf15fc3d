#include "gui.h"

#include "buttonstyle.h"
#include "cli.h"
#include "commands.h"
#include "commandstop.h"
#include "icons.h"
#include "memoryend.h"
#include "quietqt.h"
#include "script.h"
#include "shot.h"
#include "translations.h"
#include "tree.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <memory>
#include <optional>

namespace orv {

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Orvale"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVALE_PROGRAM_VERSION));
}

// A widget application that shows nothing: drawn offscreen, or on a platform
// without fonts when nothing is drawn at all.
std::unique_ptr<QApplication> makeOffscreenApplication(AppKind kind, int &argc, char **argv)
{
    // A platform the user has set is kept. The variable has to be in place before the next step,
    // because the constructor reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", kind == AppKind::WidgetsNoFonts ? "minimal" : "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    nameApplication();
    return app;
}

bool hasDisplay()
{
    // A platform named in the environment counts as a display whatever it is, so
    // QT_QPA_PLATFORM=offscreen leads to the window route.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The window's words: at most one FILE (Qt's own options such as -platform
// and -style were taken out by Qt). Returns a status to end with, or none
// with the file set.
std::optional<int> windowFile(QString *file)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parseFailure(parser, QCoreApplication::arguments().mid(1)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("the window opens one file, not '%1'").arg(files.join(u' ')));
    *file = files.value(0);
    return std::nullopt;
}

int runWindowMode(int &argc, char **argv)
{
    QString file;
    if (!hasDisplay()) {
        const auto app = makeOffscreenApplication(AppKind::WidgetsNoFonts, argc, argv);
        if (const auto status = windowFile(&file))
            return *status;
        return runWithoutDisplay(file.isEmpty() ? QStringList() : QStringList{file});
    }
    QApplication app(argc, argv);
    nameApplication();
    // The user's language: LANGUAGE, else LC_ALL, LC_MESSAGES or LANG.
    installTranslations();
    ButtonStyle::useWhereRightToLeft();
    QGuiApplication::setDesktopFileName(QStringLiteral("orvale"));
    QApplication::setWindowIcon(Icons::program());
    if (const auto status = windowFile(&file))
        return *status;
    return runWindow(file);
}

} // namespace

int runWidgetModes(int &argc, char **argv)
{
    QuietQt::install();
    // This program reads its words itself, from here on through Qt.
    hideSecretsOfArguments(argc, argv);
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    using Runner = int (*)(const QStringList &, QTextStream &, QTextStream &);
    Runner run = nullptr;
    if (first == u"tree")
        run = runTreeCommand;
    else if (first == u"shot")
        run = runShotCommand;
    else if (first == u"script")
        run = runScriptCommand;
    if (!run)
        return runWindowMode(argc, argv);
    MemoryEnd::install(argv[1]);
    CommandStop::catchInterrupt(argv[1]);
    // A command that runs without widgets comes here only for what needs the
    // control (a filtered tree): its widgets, drawing nothing.
    const AppKind kind = findCommand(first)->app;
    const auto app = makeOffscreenApplication(kind == AppKind::Core ? AppKind::WidgetsNoFonts : kind, argc, argv);
    // A picture shows the window as the user would see it, in the user's
    // language; the tree and a script's transcript are for programs to read,
    // in the texts the control defines.
    if (run == runShotCommand) {
        installTranslations();
        ButtonStyle::useWhereRightToLeft();
    }
    const int status = run(QCoreApplication::arguments().mid(2), stdOut(), stdErr());
    stdOut().flush();
    stdErr().flush();
    if (status == CommandStop::InterruptedStatus)
        CommandStop::endInterrupted();
    return status;
}

int runWithoutDisplay(const QStringList &args)
{
    stdErr() << "orvale: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                "printing the tree instead of showing the window.\n";
    // Flushed now so that the notice comes before the tree when both streams share a terminal.
    stdErr().flush();
    if (args.isEmpty())
        return usageError(QStringLiteral("without a display, name the FILE whose tree to print"));
    // The dashes keep a file name that starts with one from being read as an option.
    const int status = runTreeCommand(QStringList{QStringLiteral("--"), args.first()}, stdOut(), stdErr());
    stdOut().flush();
    return status;
}

} // namespace orv
