/*
 * Turns a command's CommandInfo into a configured QCommandLineParser and reads the words typed
 * after the command's name with it. The constructor registers options and arguments, parse() then
 * either ends the command with a status or lets it run, and only after that does argument() have
 * values to give. The help and the error messages share one usage line, taken from Qt's own help
 * text. The free functions check option values, which the parser keeps as plain text, and word the
 * failures.
 */
#include "commandline.h"

#include <QCoreApplication>

namespace orv {

namespace {

// Help paragraphs broken at spaces to fit a terminal's 80 columns.
QString wrapped(const QString &text, qsizetype width = 79)
{
    QString out;
    qsizetype lineLength = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 counts the space before the word: after 74 characters a word of 4 still fits in
        // 79, one of 5 goes to the next line. A word longer than the width is not cut and gets a
        // line of its own.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += u'\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += u' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

} // namespace

CommandInfo::Argument fileArgument()
{
    return {QStringLiteral("FILE"),
            QStringLiteral("The database file (SQLite, Access) or a PostgreSQL connection string "
                           "(postgresql://..., or key=value ...).")};
}

CommandLine::CommandLine(const CommandInfo &info)
    : m_info(info),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."))
{
    m_parser.setApplicationDescription(wrapped(info.description));
    // Makes -sys mean --sys; Qt's default would read it as the short options -s, -y and -s.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
    if (info.define)
        info.define(m_parser);
    for (const CommandInfo::Argument &a : info.arguments)
        m_parser.addPositionalArgument(a.name, a.description);
}

std::optional<int> CommandLine::parse(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // The parser takes the program's name first.
    if (!m_parser.parse(QStringList{QStringLiteral("orvale")} + args))
        return usageError(parseFailure(m_parser, args), err);
    // Looked at before the arguments are counted, so --help works without a FILE. An unknown
    // option beside it still fails, since parsing comes first.
    if (m_parser.isSet(m_help)) {
        out << helpText();
        out.flush();
        return ExitStatus::Success;
    }
    const QStringList given = m_parser.positionalArguments();
    // Names the first argument not given: one word for a command taking FILE and SCRIPT gives
    // "missing SCRIPT". Past both checks the counts are equal, which argument() builds on.
    if (given.size() < m_info.arguments.size())
        return usageError(QStringLiteral("missing %1").arg(m_info.arguments[given.size()].name), err);
    if (given.size() > m_info.arguments.size())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(given[m_info.arguments.size()]), err);
    return std::nullopt;
}

QString CommandLine::argument(const QString &name) const
{
    // Arguments are matched by place: the index of the name in the command's list is the index of
    // the typed word. An unknown name gives an empty string.
    for (qsizetype i = 0; i < m_info.arguments.size(); ++i)
        if (m_info.arguments[i].name == name)
            return m_parser.positionalArguments().value(i);
    return QString();
}

int CommandLine::usageError(const QString &reason, QTextStream &err) const
{
    err << "orvale " << m_info.name << ": " << reason << '\n'
        << usageLine() << '\n'
        << "Try 'orvale help " << m_info.name << "' for more.\n";
    err.flush();
    return ExitStatus::Usage;
}

QString CommandLine::helpText() const
{
    // Qt names the program by the path it was started with; the help names the command.
    QString text = m_parser.helpText();
    // Everything from the first line break on is kept, so only Qt's usage line is exchanged for
    // the command's own.
    const qsizetype eol = text.indexOf(u'\n');
    return usageLine() + text.mid(eol < 0 ? text.size() : eol);
}

QString CommandLine::usageLine() const
{
    QString line = QStringLiteral("Usage: orvale ") + m_info.name + QStringLiteral(" [options]");
    const QString first = m_parser.helpText().section(u'\n', 0, 0);
    // After the program's name and "[options]": the positional arguments' syntax.
    const qsizetype options = first.indexOf(QStringLiteral("[options]"));
    // 9 is the length of "[options]": from "Usage: /usr/bin/orvale [options] FILE" this adds "
    // FILE".
    if (options >= 0)
        line += first.mid(options + 9);
    return line;
}

QString parseFailure(const QCommandLineParser &parser, const QStringList &words)
{
    // Qt names an unknown option without its dashes: as it was typed, then.
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        // A guess from the name's length, used if no typed word matches below.
        QString typed = (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first();
        // The value is cut off before comparing, so --bogus=3 is reported as --bogus, and -bogus
        // keeps its single dash.
        for (const QString &w : words) {
            const QString option = w.section(u'=', 0, 0);
            if (option.startsWith(u'-') && QStringView(option).mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) == unknown.first()) {
                typed = option;
                break;
            }
        }
        return QStringLiteral("unknown option '%1'").arg(typed);
    }
    // "Missing value after '--sort'.", "Unexpected value after '--sys=1'.": Qt
    // quotes these as typed.
    QString text = parser.errorText();
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QCommandLineOption timeoutOption(const QString &after)
{
    return QCommandLineOption(QStringLiteral("timeout"),
                              QStringLiteral("Stop with status 1 after SECONDS (fractions allowed)%1.")
                                  .arg(after.isEmpty() ? QString() : QStringLiteral(", ") + after),
                              QStringLiteral("SECONDS"));
}

std::optional<double> timeoutSeconds(const QCommandLineParser &parser, QString *wrong)
{
    if (!parser.isSet(QStringLiteral("timeout")))
        return 0.0;
    const QString given = parser.value(QStringLiteral("timeout"));
    bool ok = false;
    const double s = given.toDouble(&ok);
    // Written as !(s > 0) so that NaN, which fails every comparison, is refused too. A typed 0 is
    // refused because 0.0 is the answer for an option not given.
    if (!ok || !(s > 0) || s > 1e7) {
        *wrong = QStringLiteral("--timeout needs a number of seconds above 0, not '%1'").arg(given);
        return std::nullopt;
    }
    return s;
}

std::optional<qint64> wholeNumber(const QString &text, qint64 min)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    // toLongLong accepts a leading plus sign, so that is refused separately; a number too large
    // for 64 bits already clears ok.
    if (!ok || n < min || text.trimmed().startsWith(u'+'))
        return std::nullopt;
    return n;
}

int failure(QTextStream &err, const QString &command, const QString &what)
{
    err << (command.isEmpty() ? QStringLiteral("orvale: ") : QStringLiteral("orvale %1: ").arg(command)) << what << '\n';
    err.flush();
    return ExitStatus::Failure;
}

} // namespace orv
