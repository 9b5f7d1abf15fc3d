/*
 * Builds the roff source of a manual page as one string. A fixed preamble comes first, then one
 * section per command, then fixed sections on options, exit status, environment and files. Command
 * sections are parsed back out of the plain help text, so they depend on its layout: the usage
 * line, headings and indentation. Plain text passes through the escaping helper once, while
 * strings that already hold roff markup are appended as they are.
 */
#include "manpage.h"

#include "commandline.h"
#include "commands.h"


namespace orv {

namespace {

// Text as roff reads it: backslashes written out, hyphens as hyphens, no
// line taken for a request.
QString roff(QString text)
{
    // Backslashes go first, since the later steps add their own: with hyphens first, "-" would
    // become "\-" and then "\e-".
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    QStringList lines = text.split(u'\n');
    // The zero-width \& moves a leading dot or quote off the start of the line, where roff looks
    // for requests.
    for (QString &line : lines)
        if (line.startsWith(u'.') || line.startsWith(u'\''))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(u'\n');
}

// Only the text is escaped here; the term goes in as it is, so callers can pass font changes and
// must escape its plain parts themselves.
QString entry(const QString &term, const QString &text)
{
    return QStringLiteral(".TP\n%1\n%2\n").arg(term, roff(text));
}

// An option's term as the help writes it ("--depth <N>", "-h, --help"): its
// names in bold, its value in italics.
QString optionTerm(const QString &term)
{
    QStringList parts;
    for (const QString &piece : term.split(QStringLiteral(", "))) {
        const QString name = piece.section(u' ', 0, 0);
        // Everything after the first space is the value, so "--depth <N>" gives "--depth" in bold
        // and "N" in italics, and "-h" has none.
        QString value = piece.section(u' ', 1);
        value.remove(u'<').remove(u'>');
        parts << QStringLiteral("\\fB%1\\fR").arg(roff(name))
                     + (value.isEmpty() ? QString() : QStringLiteral(" \\fI%1\\fR").arg(roff(value)));
    }
    return parts.join(QStringLiteral(", "));
}

// One command, read from its help: the usage line, the paragraph, then the
// entries of "Options:" and "Arguments:" (a term, two spaces or more, its
// text; the text's further lines indented under it).
QString commandSection(const CommandInfo &info)
{
    const QStringList lines = CommandLine(info).helpText().split(u'\n');
    QString usage = lines.value(0);
    usage.remove(QStringLiteral("Usage: "));
    QString page = QStringLiteral(".SS \"%1\"\n").arg(roff(usage));
    QStringList paragraph;
    QString section, term, text;
    // Writes the entry gathered so far, if there is one, and clears it. The help option is left
    // out because the page's general options section covers it.
    auto flush = [&] {
        if (!term.isEmpty() && term != u"-h, --help")
            page += entry(section == u"Options:" ? optionTerm(term) : QStringLiteral("\\fI%1\\fR").arg(roff(term)), text);
        term.clear();
        text.clear();
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == u"Options:" || line == u"Arguments:") {
            // The pending entry must go out before the section changes, as the section decides how
            // its term is formatted.
            flush();
            section = line;
        } else if (section.isEmpty()) {
            if (!line.trimmed().isEmpty())
                paragraph << line.trimmed();
            // Before the first heading, a blank line ends a paragraph, whose lines are joined with
            // spaces.
            if (line.trimmed().isEmpty() && !paragraph.isEmpty()) {
                page += roff(paragraph.join(u' ')) + u'\n';
                paragraph.clear();
            }
        } else if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("   "))) {
            flush();
            // The search starts past the indentation: in "  -h, --help  Show" the gap is at 12, so
            // the term is the 10 characters from 2. With no gap, the text comes from the following
            // lines.
            const qsizetype gap = line.indexOf(QStringLiteral("  "), 2);
            term = line.mid(2, gap < 0 ? -1 : gap - 2).trimmed();
            text = gap < 0 ? QString() : line.mid(gap).trimmed();
        } else if (!line.trimmed().isEmpty()) {
            text += u' ' + line.trimmed();
        }
    }
    // No later term or heading follows the last entry to write it out.
    flush();
    if (!paragraph.isEmpty())
        page += roff(paragraph.join(u' ')) + u'\n';
    return page;
}

} // namespace

QString manPage()
{
    // This preamble is roff already, with its hyphens escaped by hand; passing it through roff()
    // would turn its macros into printed text.
    QString page = QStringLiteral(
        ".TH ORVALE 1 \"\" \"Orvale " ORVALE_PROGRAM_VERSION "\" \"User Commands\"\n"
        ".nh\n"
        ".SH NAME\n"
        "orvale \\- browse the schema and the records of SQLite, Access and PostgreSQL databases\n"
        ".SH SYNOPSIS\n"
        ".B orvale\n"
        "[\\fIFILE\\fR]\n"
        ".br\n"
        ".B orvale\n"
        "\\fICOMMAND\\fR [\\fIoptions\\fR] \\fIARGUMENTS\\fR\n"
        ".br\n"
        ".B orvale help\n"
        "[\\fICOMMAND\\fR]\n"
        ".SH DESCRIPTION\n");
    page += roff(programDescription()) + u'\n';
    page += QStringLiteral(".SH COMMANDS\n");
    for (const Command &c : commands())
        page += commandSection(c.info());
    page += QStringLiteral(".SS \"orvale help [COMMAND]\"\n")
            + roff(QStringLiteral("Prints the help of COMMAND, or the overview of the commands and options.")) + u'\n';
    page += QStringLiteral(".SH OPTIONS\n");
    page += entry(QStringLiteral("\\fB\\-h\\fR, \\fB\\-\\-help\\fR"), QStringLiteral("Show the help and exit; after a command, that command's."));
    page += entry(QStringLiteral("\\fB\\-v\\fR, \\fB\\-\\-version\\fR"), QStringLiteral("Show the version and exit."));
    page += QStringLiteral(".SH EXIT STATUS\n");
    page += entry(QStringLiteral("0"), QStringLiteral("Success."));
    page += entry(QStringLiteral("1"), QStringLiteral("Failure; the reason is on standard error."));
    page += entry(QStringLiteral("2"), QStringLiteral("Wrong words on the command line; the reason and the usage are on standard error."));
    page += QStringLiteral(".SH ENVIRONMENT\n");
    page += entry(QStringLiteral("\\fBLANGUAGE\\fR, \\fBLC_ALL\\fR, \\fBLC_MESSAGES\\fR, \\fBLANG\\fR"),
                  QStringLiteral("The language of the window and of its pictures (shot), where a translation exists "
                                 "(German, Arabic); the commands' output and their messages are always English."));
    page += entry(QStringLiteral("\\fBXDG_CONFIG_HOME\\fR"),
                  QStringLiteral("The folder of the window's settings (~/.config when unset)."));
    page += entry(QStringLiteral("\\fBQT_QPA_PLATFORM\\fR"),
                  QStringLiteral("Qt's platform: tree runs on minimal, shot and script on offscreen unless it is set."));
    page += QStringLiteral(".SH FILES\n");
    page += entry(QStringLiteral("\\fI$XDG_CONFIG_HOME/orvale/orvale.ini\\fR"),
                  QStringLiteral("The window's settings: the control's flags, the recent files, the window's size."));
    page += QStringLiteral(".SH SEE ALSO\n.BR sqlite3 (1),\n.BR psql (1),\n.BR mdb\\-tables (1)\n");
    return page;
}

} // namespace orv
