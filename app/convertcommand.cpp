/*
 * Describes the convert command's words and options, and runs it by turning them into a
 * ConvertOptions for one call of convert(). The option constants serve both the definition and the
 * run, so the parser is queried with the same names it was given. Wrong words return a usage error
 * before any conversion starts. After that a CommandStop ties Ctrl+C and the time limit to the
 * work through the progress callback, and the reason it records selects the message and status of
 * a cancelled run.
 */
#include "convertcommand.h"

#include "commandstop.h"
#include "convert.h"
#include "dbengine.h"

namespace orv {

namespace {

const QCommandLineOption SchemaOption(QStringLiteral("schema"),
                                      QStringLiteral("PostgreSQL: the schema to fill (made when missing; public unless "
                                                     "given)."),
                                      QStringLiteral("NAME"));
const QCommandLineOption ReplaceOption(QStringLiteral("replace"),
                                       QStringLiteral("Drop the tables and views TARGET already holds first (without it "
                                                      "such a target is refused)."));

} // namespace

CommandInfo convertCommandInfo()
{
    CommandInfo info;
    info.name = QStringLiteral("convert");
    info.summary = QStringLiteral("convert an Access database into SQLite or PostgreSQL, with a report");
    info.description = QStringLiteral(
        "Converts the Access database SOURCE into TARGET: its tables with their rows, keys, indexes and rules, "
        "its relationships as foreign keys, its select and union queries as views (the others are kept as text "
        "in orvale_access_queries), all in one transaction. Prints a report of every object, what it became and "
        "every loss or change (also kept in TARGET as orvale_conversion_report) as tab-separated lines. Ctrl+C "
        "stops it and leaves TARGET as it was.");
    info.arguments = {{QStringLiteral("SOURCE"), QStringLiteral("The Access file (.mdb, .accdb).")},
                      {QStringLiteral("TARGET"),
                       QStringLiteral("A new SQLite file, or a PostgreSQL connection string (postgresql://..., or "
                                      "key=value ...).")}};
    info.define = [](QCommandLineParser &p) { p.addOptions({SchemaOption, ReplaceOption, timeoutOption(QStringLiteral("leaving TARGET as it was"))}); };
    return info;
}

int runConvertCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine cl(convertCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return *status;
    const QCommandLineParser &p = cl.parser();
    const QString source = cl.argument(QStringLiteral("SOURCE"));
    const QString target = cl.argument(QStringLiteral("TARGET"));
    ConvertOptions options;
    options.setReplace(p.isSet(ReplaceOption));
    if (p.isSet(SchemaOption)) {
        if (!DBEngine::isConnectionString(target))
            return cl.usageError(QStringLiteral("--schema names a PostgreSQL schema, and '%1' is no connection string")
                                     .arg(target),
                                 err);
        options.setSchema(p.value(SchemaOption));
        // "--schema=" counts as set but carries an empty value, so being set is not enough.
        if (options.schema().isEmpty())
            return cl.usageError(QStringLiteral("--schema needs a name"), err);
    }
    QString wrong;
    const std::optional<double> timeout = timeoutSeconds(p, &wrong);
    // Tests whether a value is present, not whether it is nonzero; when none is, wrong holds the
    // message.
    if (!timeout)
        return cl.usageError(wrong, err);

    // Constructing this starts the clock, so it comes after the checks of the words. The callback
    // below holds it by reference: it must outlive convert().
    CommandStop stop(*timeout);
    // Returning false asks the conversion to stop. shouldStop() also records the reason, which the
    // branches below read; without a poll it stays None.
    options.setProgress([&](const ConvertProgress &) { return !stop.shouldStop(); });
    auto report = convert(source, target, options);
    if (!report) {
        // Both tests are needed: a different error that strikes after a stop was requested is
        // still reported as itself, by the general branch below.
        if (report.error().number == ErrorNumber::Cancelled && stop.reason() == CommandStop::Interrupted) {
            err << "orvale convert: interrupted; " << target << " is as it was\n";
            err.flush();
            return CommandStop::InterruptedStatus;
        }
        if (report.error().number == ErrorNumber::Cancelled && stop.reason() == CommandStop::TimedOut)
            return failure(err, QStringLiteral("convert"),
                           QStringLiteral("stopped: the time limit of %1 s (--timeout) was reached; %2 is as it was")
                               .arg(*timeout)
                               .arg(target));
        err << "orvale convert: error " << report.error().number << ": " << report.error().description << '\n';
        err.flush();
        return ExitStatus::Failure;
    }
    out << report->text();
    // Flushed before the summary is written, so the report comes first where both streams share a
    // terminal.
    out.flush();
    err << "orvale convert: " << report->summary() << '\n';
    err.flush();
    return ExitStatus::Success;
}

} // namespace orv
