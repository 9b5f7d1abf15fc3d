/*
 * Keeps the table of the program's commands and the help data of those declared here. orvaleMain
 * looks a command up with findCommand and uses its row to decide whether it runs in this process
 * or goes to the widget program. overview() walks the same table, so a new row appears in the
 * general help by itself. Each info function builds a fresh CommandInfo, whose define function
 * runs later, when a CommandLine is constructed from it.
 */
#include "commands.h"

#include "convertcommand.h"
#include "records.h"
#include "treecommand.h"

namespace orv {

const QList<Command> &commands()
{
    // Built on the first call and never changed afterwards, so the pointers findCommand() returns
    // stay valid while the program runs. The Widgets rows leave run null: orvaleMain passes them
    // on before anything would call it, and a Core row must have one. The order here is the order
    // in the overview.
    static const QList<Command> list = {
        // Printed without widgets by the schema walk; the control prints what
        // only it can (treecommand.h).
        {treeCommandInfo, AppKind::Core, runTreeWalkCommand},
        {recordsCommandInfo, AppKind::Core, runRecordsCommand, /*appWhenNeeded=*/true},
        {convertCommandInfo, AppKind::Core, runConvertCommand},
        {shotCommandInfo, AppKind::Widgets},
        // Scripts hit-test rows in twips: the rows must be as tall as on a screen.
        {scriptCommandInfo, AppKind::Widgets},
    };
    return list;
}

const Command *findCommand(const QString &name)
{
    // The comparison is exact, case included. "help" has no row and gives null like an unknown
    // word, which is why orvaleMain tests for it first.
    for (const Command &c : commands())
        if (c.info().name == name)
            return &c;
    return nullptr;
}

QString programDescription()
{
    return QStringLiteral(
        "Without a command: the window, showing the schema of FILE (SQLite, Access) or of a PostgreSQL\n"
        "connection string, or the last database opened.");
}

QString overview()
{
    QString text = QStringLiteral(
        "Usage: orvale [FILE]\n"
        "       orvale COMMAND [options] ARGUMENTS\n"
        "\n");
    text += programDescription() + QStringLiteral("\n\nCommands:\n");
    for (const Command &c : commands()) {
        const CommandInfo info = c.info();
        // The width of -10 pads on the right: "tree" gets six spaces, and the summaries line up
        // after the two-space indent. A name of ten letters or more would run straight into its
        // summary.
        text += QStringLiteral("  %1%2\n").arg(info.name, -10).arg(info.summary);
    }
    // Added by hand, as help is answered by orvaleMain and is not in the table.
    text += QStringLiteral("  %1%2\n")
                .arg(QStringLiteral("help"), -10)
                .arg(QStringLiteral("print the help of a command"));
    // The version option counts only where the first word is no command: after a command's name,
    // its own parser reads the words, and -v is not among the options CommandLine adds.
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  -h, --help     Show this help and exit.\n"
        "  -v, --version  Show the version and exit.\n"
        "\n"
        "'orvale help COMMAND' or 'orvale COMMAND --help' shows a command's options.\n"
        "Exit status: 0 success, 1 failure, 2 wrong words on the command line.\n");
    return text;
}

CommandInfo treeCommandInfo()
{
    CommandInfo info;
    info.name = QStringLiteral("tree");
    info.summary = QStringLiteral("print every node of the schema tree");
    // The backslashes are doubled for the C++ literal; the help shows \t, \n, \r and \\.
    info.description = QStringLiteral(
        "Prints every node of FILE's tree, each opened through the control as a user would open it, one line "
        "per node: two spaces per level, then its text, key, tag and image key separated by tabs. Tabs, line "
        "breaks, carriage returns and backslashes inside them are written as \\t, \\n, \\r and \\\\. Ctrl+C "
        "or --timeout stops it, connecting or reading; what was printed stays.");
    info.arguments = {fileArgument()};
    info.define = [](QCommandLineParser &p) {
        // An option with a third string takes a value, as depth and filter do; the others are
        // plain switches. The parser does not check that N is a number, so whoever reads the
        // option has to. The names are also the keys by which the values are fetched, so renaming
        // one here means changing its readers.
        p.addOptions({{QStringLiteral("sys"), QStringLiteral("List system tables too.")},
                      {QStringLiteral("depth"),
                       QStringLiteral("Open nodes down to N levels only; 0 prints the tree as loading leaves it."),
                       QStringLiteral("N")},
                      {QStringLiteral("filter"),
                       QStringLiteral("Only the tables and queries whose names match TEXT (anywhere, case ignored; "
                                      "with * and ? the whole name), as the window's filter shows them."),
                       QStringLiteral("TEXT")},
                      {QStringLiteral("fields"),
                       QStringLiteral("The filter matches field names too: a table with a field that matches is "
                                      "printed with that field.")},
                      {QStringLiteral("relations"),
                       QStringLiteral("Each table with its Relations folder: the keys it holds and the tables that "
                                      "refer to it.")},
                      timeoutOption()});
    };
    return info;
}

CommandInfo shotCommandInfo()
{
    CommandInfo info;
    info.name = QStringLiteral("shot");
    info.summary = QStringLiteral("render the window, the viewer or the property dialog to a PNG");
    info.description = QStringLiteral(
        "Renders the window on FILE offscreen into OUT.png, after opening and selecting the nodes given; or "
        "the record set viewer or a property's dialog over it. Nothing waits for an answer: what the window "
        "would ask or tell is printed on standard error and the command fails. Ctrl+C or --timeout stops "
        "work that takes long (a record source that never ends).");
    // Both are required, and their order here is the order in which they must be typed.
    info.arguments = {fileArgument(),
                      {QStringLiteral("OUT.png"), QStringLiteral("The picture to write.")}};
    info.define = [](QCommandLineParser &p) {
        // Nothing here ties --sort to --viewer or makes --viewer and --property exclude each
        // other; the parser accepts any mixture. Repeating needs no declaration either:
        // QCommandLineParser keeps each KEY given to --expand, values() returns them all and
        // value() only the last.
        p.addOptions({{QStringLiteral("expand"),
                       QStringLiteral("Open the node with KEY, and its ancestors (repeatable)."), QStringLiteral("KEY")},
                      {QStringLiteral("select"), QStringLiteral("Click the node with KEY."), QStringLiteral("KEY")},
                      {QStringLiteral("viewer"), QStringLiteral("Render the record set viewer on SOURCE instead."),
                       QStringLiteral("SOURCE")},
                      {QStringLiteral("sort"),
                       QStringLiteral("With --viewer: sort it by EXPR, as its Sort button does."),
                       QStringLiteral("EXPR")},
                      {QStringLiteral("property"),
                       QStringLiteral("Render the property dialog of the property node KEY instead."),
                       QStringLiteral("KEY")},
                      timeoutOption()});
    };
    return info;
}

CommandInfo scriptCommandInfo()
{
    CommandInfo info;
    info.name = QStringLiteral("script");
    info.summary = QStringLiteral("drive the control by a script, printing a transcript");
    info.description = QStringLiteral(
        "Loads FILE in the control without a window and runs SCRIPT's steps, one a line, through the "
        "control's own handlers, printing every event, message, question and menu (see the README). Ctrl+C "
        "or --timeout stops it, connecting or reading; the transcript printed stays.");
    // A lone - reaches the command as an ordinary argument, since QCommandLineParser does not take
    // a single dash for an option.
    info.arguments = {fileArgument(),
                      {QStringLiteral("SCRIPT"), QStringLiteral("The script; - reads standard input.")}};
    // The option is made when define runs, so each parser gets its own.
    info.define = [](QCommandLineParser &p) { p.addOption(timeoutOption()); };
    return info;
}

} // namespace orv
