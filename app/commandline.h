#pragma once
// The words of one `orvale` command, read with QCommandLineParser, and the
// program's conventions for them: `-h`/`--help` prints the command's help on
// standard output and ends with status 0; words that mean nothing (an unknown
// option, a missing value, a missing or extra argument, a value of the wrong
// kind) print the reason, the usage line and a pointer to the help on
// standard error and end with status 2. Failures of the work itself end with
// status 1. Qt Core only.

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace orv {

namespace ExitStatus {
constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int Usage = 2;
} // namespace ExitStatus

// What `orvale help` says about a command, and the options and arguments it takes.
struct CommandInfo {
    struct Argument {
        QString name; // "FILE"
        QString description;
    };
    QString name;                // "records"
    QString summary;             // one line for the list of commands
    QString description;         // the paragraph of its help
    QList<Argument> arguments;   // positional, all required, in order
    // Adds the command's options (the help option is added by CommandLine).
    std::function<void(QCommandLineParser &)> define;
};

// The FILE argument every command takes: a database file or a PostgreSQL
// connection string.
CommandInfo::Argument fileArgument();

class CommandLine {
public:
    explicit CommandLine(const CommandInfo &info);

    // Parses the words after the command's name. Returns a status when the
    // command ends here (the help was printed on out, or why the words are
    // wrong on err); nullopt when the command should run with exactly its
    // arguments.
    std::optional<int> parse(const QStringList &args, QTextStream &out, QTextStream &err);
    // The positional argument of that name, after a successful parse.
    QString argument(const QString &name) const;

    QCommandLineParser &parser() { return m_parser; }
    const QCommandLineParser &parser() const { return m_parser; }

    // Prints "orvale NAME: reason", the usage line and where the help is on
    // err, and returns ExitStatus::Usage.
    int usageError(const QString &reason, QTextStream &err) const;
    // The whole help: usage line, description, options, arguments.
    QString helpText() const;
    // "Usage: orvale NAME [options] FILE ..."
    QString usageLine() const;

private:
    CommandInfo m_info;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
};

// Why parser refused words, in the words of the program's other messages: in
// lower case, without a full stop, an option named as it was typed, dashes
// and all ("unknown option '--bogus'", "missing value after '--sort'").
QString parseFailure(const QCommandLineParser &parser, const QStringList &words);

// A whole number of at least min written in decimal, or nullopt.
std::optional<qint64> wholeNumber(const QString &text, qint64 min);

// --timeout SECONDS, which every command that reads a database takes; after
// what it leaves describes what a stopped command leaves behind, if anything.
QCommandLineOption timeoutOption(const QString &after = {});
// Its value: 0 when it is not given, else the seconds; nullopt with *wrong
// set when the words are wrong.
std::optional<double> timeoutSeconds(const QCommandLineParser &parser, QString *wrong);

// Prints "orvale: what" (or "orvale NAME: what") on err and returns ExitStatus::Failure.
int failure(QTextStream &err, const QString &command, const QString &what);

} // namespace orv
