// The orvale program's commands, run as a user runs them: the program built,
// started as a process, with or without a display.

#include "controlinternals.h"
#include "orvale.h"
#include "testenv.h"
#include "treeview.h"
#include "twips.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <functional>

namespace {

// Starts the built program as a child process and judges it by what its caller can see: exit
// status, stdout, stderr, running time and the files it leaves. Tests go through orvale(), which
// feeds stdin, waits and fills an Outcome; the Ctrl+C test drives a QProcess itself, because it
// has to act while the child runs. Help, UsageErrors and NotARegularFile each run one body over a
// table of cases. Tests that edit a database work on a copy or on one made for them, and a second
// run of the program then reads back what reached the file.
struct Outcome {
    // After a signal Qt puts the signal's number here on Unix, so 2 can mean a usage error or
    // SIGINT; crashed tells the two apart.
    int status = -1;
    QString out;
    QString err;
    bool crashed = false; // ended by a signal
    // False when the wait ran out. orvale() then kills the child, so status and crashed describe
    // the kill and not the program; a test that guards against hanging checks this first.
    bool finished = false;
    qint64 ms = 0;        // how long it ran
};

// The environment of a machine with no display and no XDG runtime folder,
// unless a test adds to it.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    // In English, whatever the language of the machine running the tests.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

// Runs the program to its end and gathers what it did. With no input, stdin ends at once, so a
// script read from "-" is empty and not waited for. Tests about blocking pass a limit shorter than
// the default minute and assert finished, so that a hang fails as a hang.
Outcome orvale(const QStringList &args, const QByteArray &input = {}, QProcessEnvironment env = bareEnvironment(),
               int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(ORVALE_BINARY), args);
    // The write is only buffered here; the bytes go out while waitForFinished runs. The channel
    // closes after the last of them, and without that close a script read from "-" would never see
    // its end.
    p.write(input);
    p.closeWriteChannel();
    Outcome r;
    // Waiting also moves the child's output into QProcess's buffers, so a long tree cannot fill
    // the pipe and stall the child before it exits.
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
        // The second wait collects the killed process; until then its exit code and exit status
        // are not settled, and the QProcess would be destroyed with its child still running.
        p.kill();
        p.waitForFinished();
    }
    r.ms = clock.elapsed();
    r.status = p.exitCode();
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Makes the pipe and returns its path. mkfifo fails on a path that exists, so a call needs a
// folder without a pipe.db. The check is an EXPECT because gtest's ASSERT macros return without a
// value and cannot stand in a function that returns one.
QString fifo()
{
    const QString path = orv::test::tempDir() + QStringLiteral("/pipe.db");
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

// ---- help, version, usage ----

struct HelpCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores, as gtest demands. The same goes for the names in the other
    // case tables.
    const char *name;
    QStringList args;
    // Only the opening is compared, so the rest of a help text can change without touching the
    // table.
    const char *begins; // how stdout begins
};

class Help : public testing::TestWithParam<HelpCase> {};

// Without a display, with nothing on stderr, status 0.
TEST_P(Help, PrintsOnStdoutAndSucceeds)
{
    const Outcome r = orvale(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Compared as std::string because gtest prints that as readable text when the check fails.
    EXPECT_EQ(r.err.toStdString(), "");
    EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(GetParam().begins))) << r.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Words, Help,
    testing::Values(HelpCase{"long_help", {QStringLiteral("--help")}, "Usage: orvale [FILE]\n"},
                    HelpCase{"short_help", {QStringLiteral("-h")}, "Usage: orvale [FILE]\n"},
                    HelpCase{"help_word", {QStringLiteral("help")}, "Usage: orvale [FILE]\n"},
                    HelpCase{"help_after_a_file", {QStringLiteral("some.db"), QStringLiteral("--help")}, "Usage: orvale [FILE]\n"},
                    HelpCase{"version", {QStringLiteral("--version")}, "orvale 0.2.0\n"},
                    HelpCase{"short_version", {QStringLiteral("-v")}, "orvale 0.2.0\n"},
                    HelpCase{"help_tree", {QStringLiteral("help"), QStringLiteral("tree")},
                             "Usage: orvale tree [options] FILE\n"},
                    HelpCase{"help_records", {QStringLiteral("help"), QStringLiteral("records")},
                             "Usage: orvale records [options] FILE SOURCE\n"},
                    HelpCase{"help_convert", {QStringLiteral("convert"), QStringLiteral("--help")},
                             "Usage: orvale convert [options] SOURCE TARGET\n"},
                    HelpCase{"help_shot", {QStringLiteral("help"), QStringLiteral("shot")},
                             "Usage: orvale shot [options] FILE OUT.png\n"},
                    HelpCase{"help_script", {QStringLiteral("help"), QStringLiteral("script")},
                             "Usage: orvale script [options] FILE SCRIPT\n"},
                    HelpCase{"command_help_option", {QStringLiteral("tree"), QStringLiteral("--help")},
                             "Usage: orvale tree [options] FILE\n"},
                    HelpCase{"command_short_help", {QStringLiteral("shot"), QStringLiteral("-h")},
                             "Usage: orvale shot [options] FILE OUT.png\n"}),
    [](const testing::TestParamInfo<HelpCase> &info) { return std::string(info.param.name); });

TEST(Help, ListsEveryCommandAndTheExitStatuses)
{
    const Outcome r = orvale({QStringLiteral("--help")});
    for (const char *line : {"\n  tree ", "\n  records ", "\n  convert ", "\n  shot ", "\n  script ", "\n  help ",
                             "Exit status: 0 success, 1 failure, 2 wrong words on the command line."})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(line))) << line;
    const Outcome records = orvale({QStringLiteral("help"), QStringLiteral("records")});
    for (const char *option : {"--filter <EXPR>", "--sort <EXPR>", "--limit <N>", "--format <FORMAT>", "--null <TEXT>",
                               "--no-header", "--blob <ENCODING>", "--timeout <SECONDS>"})
        EXPECT_TRUE(records.out.contains(QString::fromLatin1(option))) << option;
    // Every command takes a connection string where it takes a file; each help says so.
    EXPECT_TRUE(r.out.contains(QStringLiteral("PostgreSQL"))) << r.out.toStdString();
    for (const char *command : {"tree", "records", "shot", "script"}) {
        const Outcome help = orvale({QStringLiteral("help"), QString::fromLatin1(command)});
        EXPECT_TRUE(help.out.simplified().contains(QStringLiteral("or a PostgreSQL connection string"))) << command;
    }
}

struct UsageCase {
    const char *name;
    QStringList args; // "DB" stands for the sample database
    // A part of stderr that is enough to tell this refusal from the others; it need not be the
    // whole message.
    const char *reason;
};

class UsageErrors : public testing::TestWithParam<UsageCase> {};

// Wrong words must end the run before any output: stdout stays empty, so a pipe reading it gets
// nothing, and stderr carries both the reason and a usage line.
TEST_P(UsageErrors, ExitWithStatusTwoAndTheReasonOnStderr)
{
    QStringList args = GetParam().args;
    // Replaces the letters wherever they occur in an argument, not just where they are the whole
    // of it. A new case must therefore not use a capital "DB" inside another word.
    args.replaceInStrings(QStringLiteral("DB"), orv::test::sampleDatabase());
    const Outcome r = orvale(args);
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "");
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().reason))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: orvale "))) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Words, UsageErrors,
    testing::Values(
        UsageCase{"unknown_command", {QStringLiteral("frobnicate")}, "orvale: unknown command 'frobnicate'"},
        UsageCase{"help_on_an_unknown_command", {QStringLiteral("help"), QStringLiteral("nope")}, "unknown command 'nope'"},
        UsageCase{"unknown_program_option", {QStringLiteral("--bogus")}, "orvale: unknown option '--bogus'\n"},
        UsageCase{"depth_not_a_number", {QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("abc"), QStringLiteral("DB")},
                  "orvale tree: --depth needs a whole number of levels, 0 or more, not 'abc'"},
        UsageCase{"depth_negative", {QStringLiteral("tree"), QStringLiteral("--depth=-1"), QStringLiteral("DB")},
                  "not '-1'"},
        UsageCase{"tree_without_file", {QStringLiteral("tree")}, "orvale tree: missing FILE"},
        UsageCase{"tree_unknown_option", {QStringLiteral("tree"), QStringLiteral("--all"), QStringLiteral("DB")},
                  "orvale tree: unknown option '--all'\n"},
        UsageCase{"tree_unknown_short_option", {QStringLiteral("tree"), QStringLiteral("-x"), QStringLiteral("DB")},
                  "orvale tree: unknown option '-x'\n"},
        UsageCase{"tree_option_without_value", {QStringLiteral("tree"), QStringLiteral("DB"), QStringLiteral("--depth")},
                  "orvale tree: missing value after '--depth'\n"},
        UsageCase{"tree_value_for_a_flag", {QStringLiteral("tree"), QStringLiteral("--sys=1"), QStringLiteral("DB")},
                  "orvale tree: unexpected value after '--sys'\n"},
        UsageCase{"records_without_source", {QStringLiteral("records"), QStringLiteral("DB")}, "orvale records: missing SOURCE"},
        UsageCase{"shot_without_picture", {QStringLiteral("shot"), QStringLiteral("DB")}, "orvale shot: missing OUT.png"},
        UsageCase{"shot_viewer_and_property",
                  {QStringLiteral("shot"), QStringLiteral("DB"), QStringLiteral("x.png"), QStringLiteral("--viewer"),
                   QStringLiteral("customers"), QStringLiteral("--property"), QStringLiteral(">Properties>Version")},
                  "--viewer and --property cannot both be rendered"},
        UsageCase{"shot_sort_without_viewer",
                  {QStringLiteral("shot"), QStringLiteral("DB"), QStringLiteral("x.png"), QStringLiteral("--sort"), QStringLiteral("a")},
                  "--sort sorts the viewer: it needs --viewer"},
        UsageCase{"script_without_script", {QStringLiteral("script"), QStringLiteral("DB")}, "orvale script: missing SCRIPT"},
        UsageCase{"convert_without_target", {QStringLiteral("convert"), QStringLiteral("DB")}, "orvale convert: missing TARGET"},
        UsageCase{"convert_schema_into_a_file",
                  {QStringLiteral("convert"), QStringLiteral("DB"), QStringLiteral("out.db"), QStringLiteral("--schema"),
                   QStringLiteral("s")},
                  "--schema names a PostgreSQL schema, and 'out.db' is no connection string"},
        UsageCase{"convert_timeout_not_a_number",
                  {QStringLiteral("convert"), QStringLiteral("DB"), QStringLiteral("out.db"), QStringLiteral("--timeout"),
                   QStringLiteral("soon")},
                  "--timeout needs a number of seconds above 0, not 'soon'"},
        UsageCase{"window_with_two_files", {QStringLiteral("DB"), QStringLiteral("DB")}, "the window opens one file"}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

// ---- what is not a database file ----

struct RefusalCase {
    const char *name;
    QStringList args; // "F" stands for the file
};

class NotARegularFile : public testing::TestWithParam<RefusalCase> {};

// A FIFO would block a reader until a writer came: every command refuses it
// at once, naming what it is.
TEST_P(NotARegularFile, IsRefusedAtOnceByEveryCommand)
{
    // Both kinds of path go through each command. A directory cannot block a reader as the pipe
    // can, but it has to be refused in the same form, with its path and what it is.
    for (const QString &file : {fifo(), orv::test::tempDir()}) {
        QStringList args = GetParam().args;
        // As with "DB" above, each capital F in an argument is replaced, so the other arguments of
        // a case must not contain one.
        args.replaceInStrings(QStringLiteral("F"), file);
        const Outcome r = orvale(args, {}, bareEnvironment(), 20000);
        // Stops the test here, since the checks below would otherwise judge a process that was
        // killed and had nothing to say.
        ASSERT_TRUE(r.finished) << "waited on " << file.toStdString();
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(file)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("is a FIFO, not a database file"))
                    || r.err.contains(QStringLiteral("is a directory, not a database file")))
            << r.err.toStdString();
    }
}

// shot gets /dev/null as its picture so that its arguments are complete and the input file is all
// there is to refuse. The last case has no command word: without a display that call takes the
// path that prints the tree, and it must refuse the file too.
INSTANTIATE_TEST_SUITE_P(
    Commands, NotARegularFile,
    testing::Values(RefusalCase{"tree", {QStringLiteral("tree"), QStringLiteral("F")}},
                    RefusalCase{"records", {QStringLiteral("records"), QStringLiteral("F"), QStringLiteral("t")}},
                    RefusalCase{"shot", {QStringLiteral("shot"), QStringLiteral("F"), QStringLiteral("/dev/null")}},
                    RefusalCase{"script", {QStringLiteral("script"), QStringLiteral("F"), QStringLiteral("-")}},
                    RefusalCase{"window_without_display", {QStringLiteral("F")}}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// ---- tree ----

TEST(TreeCommand, PrintsEveryNodeOpenedThroughTheControl)
{
    const Outcome r = orvale({QStringLiteral("tree"), orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A line holds four fields parted by tabs, beginning with the label and the key, and is
    // indented by two spaces a level. The field property checked next has six spaces, so three
    // levels. Its key is the folder's key Kcustomers>Fields, followed directly by the field's
    // Kcustomers>Fields>email, then >Name.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Properties\t>Properties\tProperties\tProperty\n")));
    // A field's properties sit three levels down, under keys that join the folder's and the field's.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n      Name=email\tKcustomers>FieldsKcustomers>Fields>email>Name\tProperty\tProperty\n")))
        << r.out.left(2000).toStdString();
    // Dummy_Node is the label of the placeholder under a folder that has not been opened, as the
    // next test shows with depth 0. One left in the full output means that a node was printed
    // without being opened.
    EXPECT_FALSE(r.out.contains(QStringLiteral("Dummy_Node"))) << "every node was opened";
    EXPECT_FALSE(r.out.contains(QStringLiteral("sqlite_sequence")));
}

TEST(TreeCommand, DepthZeroAndSystemTables)
{
    const Outcome r = orvale({QStringLiteral("tree"), QStringLiteral("--sys"), QStringLiteral("--depth"), QStringLiteral("0"),
                          orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Four spaces put the placeholder two levels down, and the three tabs with nothing between
    // them show that its key and the other two fields are empty.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n    Dummy_Node\t\t\t\n")));
    // The table appears because of --sys; the test above expects it to be absent without the
    // option.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nsqlite_sequence\tKsqlite_sequence\tTable\tTable\n")));
}

// One line per node whatever the names and texts hold: a table's SQL spans
// lines, a name may hold a tab or a backslash.
TEST(TreeCommand, PrintsOneLinePerNodeWithTextsEscaped)
{
    const QString db = orv::test::makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE \"a\tb\\c\"(id INTEGER,\n\"x\ny\" TEXT);\n"
        "CREATE VIEW v AS SELECT id\r\nFROM \"a\tb\\c\";"));
    const Outcome r = orvale({QStringLiteral("tree"), db});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        EXPECT_EQ(line.count(u'\t'), 3) << "not one node: " << line.toStdString();
    // (A key doubles the backslashes of the name it holds.)
    EXPECT_TRUE(lines.contains(QStringLiteral("a\\tb\\\\c\tKa\\tb\\\\\\\\c\tTable\tTable"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("  SQL=CREATE TABLE \"a\\tb\\\\c\"(id INTEGER,\\n\"x\\ny\" TEXT)\t")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("SELECT id\\r\\nFROM"))) << r.out.toStdString();
    // The script's tree step prints the same lines; its steps name a node by
    // the key as these lines print it.
    const Outcome script = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, "expand Ka\\tb\\\\\\\\c>Fields\ntree\n");
    EXPECT_TRUE(script.out.contains(QStringLiteral("\n    x\\ny\tKa\\tb\\\\\\\\c>Fields>x\\ny\tField\tField\n")))
        << script.out.toStdString();
}

// The command may end its process without freeing the tree it printed, but
// never before the last line is out, and never leaving behind what an
// orderly close would tidy away (a WAL file's -wal and -shm).
TEST(TreeCommand, EndsWithEveryLineOutAndNothingLeftBehind)
{
    for (const char *mode : {"DELETE", "WAL"}) {
        // The journal mode WAL is stored in the file, so the program opens it in that mode as
        // well. The view is created last to give the output a known final line; if the end of the
        // output were lost, endsWith would fail.
        const QString db = orv::test::makeSqliteDatabase(
            QStringLiteral("PRAGMA journal_mode = %1; CREATE TABLE t(a); CREATE VIEW last_view AS SELECT a FROM t;")
                .arg(QLatin1String(mode)));
        const Outcome r = orvale({QStringLiteral("tree"), db});
        ASSERT_EQ(r.status, 0) << mode << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith(QStringLiteral("  ReturnsRecords=True\tKlast_view>ReturnsRecords\tProperty\tProperty\n")))
            << mode << ": " << r.out.right(300).toStdString();
        // SQLite keeps these two files beside a WAL database while it is open and removes them
        // when the last connection closes properly. The DELETE round is the plain case, in which
        // they do not arise.
        EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal"))) << mode;
        EXPECT_FALSE(QFile::exists(db + QStringLiteral("-shm"))) << mode;
    }
}

// Every command says an engine's failure one way: "orvale COMMAND: error N:
// <the engine's text>".
TEST(Commands, AnUnopenableFileFailsWithItsReasonWordedOneWay)
{
    const QString junk = orv::test::tempDir() + QStringLiteral("/junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text, not a database");
    f.close();
    const QString png = orv::test::tempDir() + QStringLiteral("/never.png");
    for (const QString &file : {junk, orv::test::tempDir() + QStringLiteral("/missing.db")}) {
        for (const QStringList &words : {QStringList{QStringLiteral("tree"), file},
                                         QStringList{QStringLiteral("records"), file, QStringLiteral("t")},
                                         QStringList{QStringLiteral("shot"), file, png},
                                         QStringList{QStringLiteral("script"), file, QStringLiteral("-")}}) {
            SCOPED_TRACE(words.join(u' ').toStdString());
            const Outcome r = orvale(words);
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            // (shot first tells what the window would have shown.)
            const QString last = r.err.trimmed().section(u'\n', -1);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^orvale %1: error \\d+: .*%2").arg(words[0], QRegularExpression::escape(file)))
                            .match(last)
                            .hasMatch())
                << r.err.toStdString();
        }
    }
}

// Without a display, the window prints the tree instead.
TEST(WindowWithoutDisplay, PrintsTheTreeAndSaysWhy)
{
    const Outcome r = orvale({orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Properties\t>Properties\t"))) << r.out.left(200).toStdString();
    // The whole of stderr is compared, so a second message would fail the test. Falling back to
    // the tree is not an error: the status above stays 0.
    EXPECT_EQ(r.err.toStdString(), "orvale: no display found (DISPLAY and WAYLAND_DISPLAY are unset); printing the tree "
                                   "instead of showing the window.\n");
}

// ---- nothing but the command's own output ----

// As root without XDG_RUNTIME_DIR, Qt's platform layer notes so on every
// start; commands that show nothing print only their own output. A Qt
// platform that cannot be loaded shows what records and help never load.
TEST(QuietCommands, PrintNothingOfQtsOwnOnStderr)
{
    const QString db = orv::test::sampleDatabase();
    const QList<QStringList> runs = {
        {QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("0"), db},
        {QStringLiteral("records"), db, QStringLiteral("regions")},
        {QStringLiteral("script"), db, QStringLiteral("-")},
        {QStringLiteral("shot"), db, orv::test::tempDir() + QStringLiteral("/quiet.png")},
        {QStringLiteral("--help")},
    };
    // The input is meant for the script run, which reads its steps from "-". All runs share the
    // loop, so the same bytes are offered to each.
    for (const QStringList &args : runs) {
        const Outcome r = orvale(args, "tree\n");
        EXPECT_EQ(r.status, 0) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), "") << args.join(u' ').toStdString();
    }
    // Qt aborts a process that creates a GUI application with a platform it cannot load. Ending
    // with 0 in this environment therefore shows that these commands got by without one.
    QProcessEnvironment broken = bareEnvironment();
    broken.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    for (const QStringList &args : {QStringList{QStringLiteral("records"), db, QStringLiteral("regions")},
                                    QStringList{QStringLiteral("help"), QStringLiteral("tree")},
                                    QStringList{QStringLiteral("--version")}}) {
        const Outcome r = orvale(args, {}, broken);
        EXPECT_EQ(r.status, 0) << args.join(u' ').toStdString() << " made a GUI application: " << r.err.toStdString();
    }
}

// ---- records, stopped ----

// Ctrl+C ends a long run at once, as interrupted commands end (by SIGINT),
// with what was printed kept.
TEST(RecordsCommand, CtrlCEndsItAtOnce)
{
    // orvale() returns only after the child has ended, so this test holds the process itself to
    // send it a signal halfway. The query has no end, so without the signal the program would go
    // on printing.
    QProcess p;
    p.setProcessEnvironment(bareEnvironment());
    p.start(QStringLiteral(ORVALE_BINARY),
            {QStringLiteral("records"), orv::test::sampleDatabase(),
             QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n")});
    ASSERT_TRUE(p.waitForStarted());
    // Once it prints, it is inside the work.
    ASSERT_TRUE(p.waitForReadyRead(20000));
    // Started only after the first output, so the time measured is from the signal to the end and
    // does not include loading the program.
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(p.processId()), SIGINT);
    // The wait is longer than the two seconds allowed below, so a slow end is reported with its
    // time and a hang stops the test here.
    ASSERT_TRUE(p.waitForFinished(5000)) << "still running after Ctrl+C";
    EXPECT_LT(clock.elapsed(), 2000);
    // The process has to die by the signal and not exit with a number of its own, because a shell
    // looks at this to decide whether to stop a loop or script around it. For such an end
    // exitCode() gives the signal's number.
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p.exitCode(), SIGINT);
    EXPECT_TRUE(p.readAllStandardError().contains("interrupted"));
}

// Two interrupts at once (what `timeout -s INT` sends, to the program and
// its process group): the program ends at once, by SIGINT, saying so, and
// its output ends after a whole record's line, never inside one.
TEST(RecordsCommand, ASecondCtrlCNeverCutsARecord)
{
    const QString endless = QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x, printf('%0700d', x) AS wide FROM n");
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        QProcess p;
        p.setProcessEnvironment(bareEnvironment());
        p.start(QStringLiteral(ORVALE_BINARY), {QStringLiteral("records"), orv::test::sampleDatabase(), endless});
        ASSERT_TRUE(p.waitForStarted());
        ASSERT_TRUE(p.waitForReadyRead(20000));
        QThread::msleep(run * 7 % 40);
        ::kill(pid_t(p.processId()), SIGINT);
        ::kill(pid_t(p.processId()), SIGINT);
        ASSERT_TRUE(p.waitForFinished(5000)) << "still running after two Ctrl+C";
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(p.exitCode(), SIGINT);
        const QByteArray out = p.readAllStandardOutput();
        ASSERT_FALSE(out.isEmpty());
        EXPECT_TRUE(out.endsWith('\n')) << "ends inside a record: ..." << out.right(60).toStdString();
        EXPECT_TRUE(p.readAllStandardError().endsWith("orvale records: interrupted\n"));
    }
}

// The time limit holds even where the engine cannot stop by itself in time:
// a sort of an endless source never gives a first row.
TEST(RecordsCommand, TimeoutStopsWithStatusOne)
{
    const QString endless = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n");
    // The first source yields rows forever, so the limit falls while they are being printed. The
    // second must read all its input before it can sort, so no row ever arrives at which the time
    // could be checked.
    for (const QString &source : {endless, endless + QStringLiteral(" ORDER BY x DESC")}) {
        const Outcome r = orvale({QStringLiteral("records"), orv::test::sampleDatabase(), source, QStringLiteral("--timeout"),
                                  QStringLiteral("0.5")},
                                 {}, bareEnvironment(), 20000);
        ASSERT_TRUE(r.finished) << source.toStdString();
        // Unlike Ctrl+C, the time limit is an ordinary failure: the program exits by itself with 1
        // and gives its reason.
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        // The limit given is 0.5 seconds; the rest of the four is room for starting and ending the
        // process on a slow machine.
        EXPECT_LT(r.ms, 4000) << source.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("time limit"))) << r.err.toStdString();
    }
}

// ---- convert ----

TEST(ConvertCommand, PrintsTheReportAndRefusesAFullTargetUnlessReplacing)
{
    if (orv::test::fixturesDir().isEmpty())
        GTEST_SKIP() << orv::test::fixturesMissingMessage().toStdString();
    const QString target = orv::test::tempDir() + QStringLiteral("/nwind.db");
    const QStringList args = {QStringLiteral("convert"), orv::test::accessFixture(QStringLiteral("nwind.mdb")), target};
    // Qt's platform is never loaded: a broken one changes nothing.
    QProcessEnvironment broken = bareEnvironment();
    broken.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    const Outcome made = orvale(args, {}, broken);
    EXPECT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith(QStringLiteral("kind\tobject\tbecame\tnote\n"))) << made.out.left(200).toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("\ntable\tOrders\ttable \"Orders\", 830 rows\t\n")));
    EXPECT_TRUE(made.err.startsWith(QStringLiteral("orvale convert: 11 table(s) with 4032 row(s), 18 view(s)"))) << made.err.toStdString();

    const Outcome again = orvale(args);
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("error 3012: The SQLite file"))) << again.err.toStdString();
    const Outcome replaced = orvale(args + QStringList{QStringLiteral("--replace")});
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
}

// Stopped, by Ctrl+C or the time limit, it leaves no file behind.
TEST(ConvertCommand, StopsAndLeavesNothing)
{
    if (orv::test::fixturesDir().isEmpty())
        GTEST_SKIP() << orv::test::fixturesMissingMessage().toStdString();
    const QString big = orv::test::accessFixture(QStringLiteral("big_v2000.mdb"));
    const QString timed = orv::test::tempDir() + QStringLiteral("/timed.db");
    const Outcome r = orvale({QStringLiteral("convert"), big, timed, QStringLiteral("--timeout"), QStringLiteral("0.01")});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("time limit"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(timed));

    const QString interrupted = orv::test::tempDir() + QStringLiteral("/interrupted.db");
    QProcess p;
    p.setProcessEnvironment(bareEnvironment());
    p.start(QStringLiteral(ORVALE_BINARY), {QStringLiteral("convert"), big, interrupted});
    ASSERT_TRUE(p.waitForStarted());
    // Once the file is there, the conversion is under way.
    while (!QFile::exists(interrupted) && p.state() == QProcess::Running)
        p.waitForFinished(1);
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(5000));
    if (p.exitStatus() == QProcess::CrashExit) {
        EXPECT_EQ(p.exitCode(), SIGINT);
        EXPECT_TRUE(p.readAllStandardError().contains("interrupted"));
        EXPECT_FALSE(QFile::exists(interrupted));
    }
}

// `records` runs in the program without widgets: no widget or GUI library is
// loaded, by the program's own needs or later; nor, on an SQLite file,
// libmdb, which comes with the first Access file.
TEST(RecordsCommand, LoadsNoWidgetLibrary)
{
    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const Outcome r = orvale({QStringLiteral("records"), orv::test::sampleDatabase(), QStringLiteral("customers"),
                              QStringLiteral("--limit"), QStringLiteral("1")},
                             {}, env);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_TRUE(r.err.contains(QStringLiteral("libQt6Core.so"))) << "the loader said nothing: " << r.err.left(300).toStdString();
    for (const char *library : {"libQt6Widgets", "libQt6Gui", "libQt6OpenGL", "libGL", "libX11", "libxcb", "libmdb"})
        EXPECT_FALSE(r.err.contains(QLatin1String(library))) << library << " was loaded";
}

// ---- the window's commands, stopped ----

// A file whose tree takes a while, printed without widgets too (a second
// or so): thousands of tables of many fields.
QString manyTables()
{
    static const QString file = [] {
        QString columns;
        for (int c = 0; c < 40; ++c)
            columns += QStringLiteral(", c%1 TEXT").arg(c);
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < 3000; ++i)
            sql += QStringLiteral("CREATE TABLE t%1(a INTEGER PRIMARY KEY%2); CREATE INDEX i%1 ON t%1(c0);").arg(i).arg(columns);
        return orv::test::makeSqliteDatabase(sql + QStringLiteral("COMMIT;"));
    }();
    return file;
}

// A view that never ends, and a table to browse with a filter that never ends.
QString endlessSources()
{
    static const QString file = orv::test::makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE t(a); INSERT INTO t VALUES(1);"
        "CREATE VIEW endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n;"));
    return file;
}

// A server that takes the connection and never answers: libpq waits for ever
// for the reply to its start-up message. Returns the connection string.
QString silentServer()
{
    const QString dir = orv::test::tempDir();
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/.s.PGSQL.5999"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd, 16), 0); // never accepted: the kernel queues the connections
    return QStringLiteral("host=%1 port=5999 dbname=d user=u").arg(dir);
}

struct StopCase {
    const char *name;
    std::function<QStringList()> args; // before --timeout
    const char *command;
    QByteArray input;
};

class WindowCommandsStopped : public testing::TestWithParam<StopCase> {};

// --timeout ends the command with status 1 and says why, what was printed
// staying; Ctrl+C ends it by SIGINT, saying it was interrupted.
TEST_P(WindowCommandsStopped, ByTheTimeLimitAndByCtrlC)
{
    const StopCase &c = GetParam();
    const QString prefix = QStringLiteral("orvale %1: ").arg(QLatin1String(c.command));
    const Outcome r = orvale(c.args() << QStringLiteral("--timeout") << QStringLiteral("0.3"), c.input, bareEnvironment(),
                             20000);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed) << r.err.toStdString();
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_LT(r.ms, 5000);
    EXPECT_TRUE(r.err.endsWith(prefix + QStringLiteral("stopped: the time limit of 0.3 s (--timeout) was reached\n")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("would show"))) << "the stopped work's own message";
    EXPECT_TRUE(r.out.isEmpty() || r.out.endsWith(u'\n')) << r.out.right(80).toStdString();

    QProcess p;
    p.setProcessEnvironment(bareEnvironment());
    p.start(QStringLiteral(ORVALE_BINARY), c.args());
    ASSERT_TRUE(p.waitForStarted());
    p.write(c.input);
    p.closeWriteChannel();
    QThread::msleep(150);
    ASSERT_EQ(p.state(), QProcess::Running) << "ended before the Ctrl+C";
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(5000)) << "still running after Ctrl+C";
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p.exitCode(), SIGINT);
    EXPECT_TRUE(p.readAllStandardError().endsWith((prefix + QStringLiteral("interrupted\n")).toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WindowCommandsStopped,
    testing::Values(
        StopCase{"tree_reading", [] { return QStringList{QStringLiteral("tree"), manyTables()}; }, "tree", {}},
        // --relations: the control's own tree, in the widget program
        StopCase{"tree_reading_through_the_control",
                 [] { return QStringList{QStringLiteral("tree"), QStringLiteral("--relations"), manyTables()}; }, "tree",
                 {}},
        StopCase{"tree_connecting", [] { return QStringList{QStringLiteral("tree"), silentServer()}; }, "tree", {}},
        StopCase{"shot_of_an_endless_view",
                 [] {
                     return QStringList{QStringLiteral("shot"), endlessSources(), orv::test::tempDir() + QStringLiteral("/s.png"),
                                        QStringLiteral("--viewer"), QStringLiteral("endless")};
                 },
                 "shot", {}},
        StopCase{"script_with_an_endless_filter",
                 [] { return QStringList{QStringLiteral("script"), endlessSources(), QStringLiteral("-")}; }, "script",
                 "menu Kt\nchoose mnuDBPUBrowse\n"
                 "answer a IN (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n WHERE x < 0)\n"
                 "filter\ngrid\n"},
        StopCase{"script_connecting", [] { return QStringList{QStringLiteral("script"), silentServer(), QStringLiteral("-")}; },
                 "script", "tree\n"}),
    [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// ---- records, out of memory ----

#if defined(__SANITIZE_ADDRESS__)
#define ORV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_SANITIZER 1
#endif
#endif

// A value larger than the memory the process may have fails the command with
// the engine's out-of-memory error, never by aborting it.
TEST(RecordsCommand, AValueTooLargeForTheMemoryFailsWithTheOutOfMemoryError)
{
#ifdef ORV_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
    QProcess p;
    p.setProcessEnvironment(bareEnvironment());
    // 500 MB of address space: the program and one copy of the 300 MB value
    // fit, a second copy does not.
    p.setChildProcessModifier([] {
        const rlimit limit{500u << 20, 500u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    p.start(QStringLiteral(ORVALE_BINARY), {QStringLiteral("records"), orv::test::sampleDatabase(),
                                            QStringLiteral("SELECT zeroblob(300000000) AS b")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("orvale records: error 7: "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("out of memory"))) << err.toStdString();
#endif
}

// The tree of a table of 2,000 columns under address-space limits from too
// little to start the program up to enough for all of it: wherever memory
// runs out, the command ends with status 1 and the out-of-memory error,
// never by aborting.
TEST(TreeCommand, MemoryRunningOutEndsItWithTheOutOfMemoryError)
{
#ifdef ORV_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits this test sets";
#else
    QStringList columns;
    for (int i = 0; i < 2000; ++i)
        columns << QStringLiteral("c%1 INTEGER DEFAULT %1").arg(i);
    const QString file = orv::test::makeSqliteDatabase(QStringLiteral("CREATE TABLE wide(%1); CREATE INDEX w ON wide(c1, c2);")
                                                           .arg(columns.join(u',')));
    const Outcome whole = orvale({QStringLiteral("tree"), file});
    ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
    int outOfMemory = 0;
    for (quint64 mb = 40; mb <= 400; mb += 2) {
        QProcess p;
        p.setProcessEnvironment(bareEnvironment());
        p.setChildProcessModifier([mb] {
            const rlimit limit{mb << 20, mb << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        p.start(QStringLiteral(ORVALE_BINARY), {QStringLiteral("tree"), file});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        SCOPED_TRACE(QStringLiteral("%1 MB: %2").arg(mb).arg(err).toStdString());
        // Too little for Qt to map its platform plugin: Qt itself aborts
        // before the program runs, as the loader fails for a library.
        if (p.exitStatus() == QProcess::CrashExit && err.contains(QStringLiteral("no Qt platform plugin could be initialized")))
            continue;
        if (p.exitStatus() != QProcess::NormalExit) {
            // Too little for the libraries' own start (a Qt library's
            // initializer that runs out, before main): the same program,
            // doing nothing, ends the same way under the same limit.
            QProcess idle;
            idle.setProcessEnvironment(bareEnvironment());
            idle.setChildProcessModifier([mb] {
                const rlimit limit{mb << 20, mb << 20};
                ::setrlimit(RLIMIT_AS, &limit);
            });
            idle.start(QFileInfo(QStringLiteral(ORVALE_BINARY)).absolutePath() + QStringLiteral("/orvale-gui"),
                       {QStringLiteral("--version")});
            ASSERT_TRUE(idle.waitForFinished(60000));
            if (idle.exitStatus() != QProcess::NormalExit || idle.exitCode() != 0)
                continue;
        }
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        const QByteArray out = p.readAllStandardOutput();
        if (!err.startsWith(QStringLiteral("orvale")) && out.isEmpty() && p.exitCode() != 0)
            continue; // too little for the libraries to start (the loader, OpenMP, ... say so themselves)
        if (p.exitCode() == 0) {
            // (Where the engine ran out while a node was filled, the control
            // leaves the node empty and says nothing: the tree is shorter.)
            if (out.size() == whole.out.toUtf8().size())
                break; // enough for the whole tree
            continue;
        }
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(err.startsWith(QStringLiteral("orvale tree: error 7: "))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("ut of memory"))) << err.toStdString();
        ++outOfMemory;
    }
    EXPECT_GT(outOfMemory, 0) << "no limit let the program start and then run out";
#endif
}

// ---- script ----

TEST(ScriptCommand, StepsEventsAndErrors)
{
    // The steps go from a table down to a property of one of its fields, then two steps fail on
    // purpose. They come last, and the second of them shows that a script continues after a failed
    // step.
    const QByteArray script = "# a comment\n"
                              "click Kcustomers\n"
                              "selected\n"
                              "expand Kcustomers>Fields\n"
                              "click Kcustomers>FieldsKcustomers>Fields>email>Required\n"
                              "selected\n"
                              "click Knothing\n"
                              "frobnicate\n";
    const Outcome r = orvale({QStringLiteral("script"), orv::test::sampleDatabase(), QStringLiteral("-")}, script);
    // A failed step is reported on stdout in its place among the events, and the run still counts
    // as a success.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The full text is compared, so order matters and the comment line must print nothing. Opening
    // nodes reports ItemSelected too: on the way from the table to Required come Fields, then
    // email, then Required itself.
    EXPECT_EQ(r.out.toStdString(),
              "event ItemSelected\tcustomers\t0\n"
              "selected\tcustomers\tTableDef\n"
              "event ItemSelected\tFields\t5\n"
              "event ItemSelected\temail\t2\n"
              "event ItemSelected\tRequired\t4\n"
              "selected\tRequired\tProperty\n"
              "error\tno node with the key 'Knothing'\n"
              "error\tunknown step 'frobnicate'\n");
}

// A property the engine will not write: the transcript has the warning and,
// with it, the engine's reason.
TEST(ScriptCommand, ARefusedWriteSaysWhyInTheTranscript)
{
    const QString db = orv::test::makeSqliteDatabase(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"));
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")},
                             "set AllowEdit True\nmenu Kt>FieldsKt>Fields>id>Type\nchoose mnuDBPUEdit\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("message\t48\t'Type' Property is Read Only!"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("it is the table's rowid (INTEGER PRIMARY KEY), whose type cannot change.")))
        << r.out.toStdString();
}

// Names with tabs and line breaks: a step names them with the escapes `tree`
// prints, and the transcript escapes them the same way, so every entry stays
// one line of tab-separated fields.
TEST(ScriptCommand, NamesWithTabsAndLineBreaksAreEscapedBothWays)
{
    const QString db = orv::test::makeSqliteDatabase(
        QStringLiteral("CREATE TABLE \"two\nlines\"(a); CREATE TABLE \"tab\tbed\"(b); CREATE TABLE c(x);"));
    const QByteArray script = "click Ktwo\\nlines\n"
                              "selected\n"
                              "click Ktab\\tbed\n"
                              "click Kback\\\\slash\\tnone\n"
                              "set AllowRename True\n"
                              "menu Ktwo\\nlines\n"
                              "answer c\n"
                              "choose mnuDBPURename\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 6) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("event ItemSelected\ttwo\\nlines\t0"));
    EXPECT_EQ(lines[1], QStringLiteral("selected\ttwo\\nlines\tTableDef"));
    EXPECT_EQ(lines[2], QStringLiteral("event ItemSelected\ttab\\tbed\t0"));
    EXPECT_EQ(lines[3], QStringLiteral("error\tno node with the key 'Kback\\\\slash\\tnone'"));
    EXPECT_EQ(lines[4], QStringLiteral("menu\tmnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURename\tmnuDBPURefresh"));
    // The rename to a name in use is refused, naming the table.
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("message\t0\t"))) << lines[5].toStdString();
    EXPECT_EQ(lines[5].count(u'\t'), 2) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].contains(QStringLiteral("two\\nlines"))) << lines[5].toStdString();
}

// menu-at hit-tests the tree as a shown control lays it out: a point on a row
// far down finds that row's node, with no step before it.
TEST(ScriptCommand, MenuAtFindsTheNodeOfAnyRow)
{
    // Where a control of the script's size, shown, has the row.
    orv::Orvale probe;
    probe.resize(600, 800);
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.show();
    probe.setDatabaseName(orv::test::sampleDatabase());
    orv::TreeView &tv = *orv::treeViewOf(probe);
    for (const char *table : {"customers", "payments", "price_changes"}) {
        SCOPED_TRACE(table);
        const orv::Node n = tv.node(QStringLiteral("K") + QLatin1String(table)).valueOr(orv::Node());
        ASSERT_TRUE(n);
        const QRect r = tv.visualRect(n.index());
        ASSERT_TRUE(r.isValid());
        const double y = orv::Twips::fromPixelsY(tv.viewport(), r.center().y());
        const QByteArray script = QStringLiteral("menu-at 600 %1\nchoose mnuDBPUBrowse\nclose\n").arg(y).toUtf8();
        const Outcome o = orvale({QStringLiteral("script"), orv::test::sampleDatabase(), QStringLiteral("-")}, script);
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_TRUE(o.out.contains(QStringLiteral("\nviewer\t") + QLatin1String(table) + u'\n')) << o.out.toStdString();
    }
}

// The commands of the popup, the viewer and the property dialog, driven from a
// script on a copy of the sample database.
TEST(ScriptCommand, PopupCommandsViewerAndDialog)
{
    // The script renames a table and writes the user version, so it must not run on the sample
    // that the other tests read.
    const QString db = orv::test::copyOfSampleDatabase();
    // An answer stands before the step that asks for it, since a dialog waits for its reply inside
    // that step. So "answer clients" serves the rename, and "answer region_id = 3" the filter.
    const QByteArray script = "set AllowRename True\n"
                              "set AllowEdit True\n"
                              "menu Kcustomers\n"
                              "answer clients\n"
                              "choose mnuDBPURename\n"
                              "menu Kregions\n"
                              "choose mnuDBPUDelete\n"
                              "choose mnuDBPUBrowse\n"
                              "answer region_id = 3\n"
                              "filter\n"
                              "grid\n"
                              "close\n"
                              "menu >Properties>UserVersion\n"
                              "answer 9\n"
                              "choose mnuDBPUEdit\n"
                              "menu >Properties>Version\n"
                              "choose mnuDBPUEdit\n"
                              "click Kcustomers\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("menu\tmnuDBPUBrowse\tmnuDBPUBar0\tmnuDBPURename\tmnuDBPURefresh"));
    // Delete is hidden without AllowDelete: choosing it is refused by the runner.
    EXPECT_TRUE(lines.contains(QStringLiteral("error\tthe popup item 'mnuDBPUDelete' is not offered")));
    EXPECT_TRUE(lines.contains(QStringLiteral("viewer\tregions")));
    const int grid = int(lines.indexOf(QStringLiteral("grid\tregions")));
    ASSERT_GE(grid, 0) << r.out.toStdString();
    // The line after the grid's title has the column names and the next one the first row, both
    // separated by commas. section() takes the first column of each.
    EXPECT_EQ(lines.value(grid + 1).section(u',', 0, 0), QStringLiteral("region_id"));
    EXPECT_EQ(lines.value(grid + 2).section(u',', 0, 0), QStringLiteral("3"));
    EXPECT_FALSE(lines.value(grid + 3).startsWith(u'4')) << "only the filtered row is shown";
    EXPECT_TRUE(lines.contains(QStringLiteral("menu\tmnuDBPUEdit\tmnuDBPURename (disabled)\tmnuDBPURefresh")))
        << r.out.toStdString();
    // AllowEdit is on at this point, so the refusal comes from the property itself. The script
    // goes on after the message, as the click that follows shows.
    EXPECT_TRUE(lines.contains(QStringLiteral("message\t48\t'Version' Property is Read Only!")));
    EXPECT_EQ(lines.last(), QStringLiteral("event ItemSelected\tclients\t0")) << "the node keeps its key, the label and the file have the new name";

    // A new process knows only what is in the file, so finding 9 here proves that the edit was
    // saved. Depth 1 is enough, as the property sits one level down.
    const Outcome tree = orvale({QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("1"), db});
    EXPECT_TRUE(tree.out.contains(QStringLiteral("\n  UserVersion=9\t"))) << tree.out.left(800).toStdString();
}

// The design properties of a SQLite file edited from a script, as a user's
// script does it: each comes back from the file with the value written, and
// a refusal is printed with its reason.
TEST(DesignScript, EveryDesignPropertyRoundTripsThroughTheFile)
{
    const QString db = orv::test::makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), price REAL, note TEXT, UNIQUE (name, note));"
        "CREATE INDEX items_price ON items (price);"
        "CREATE TABLE other (a TEXT UNIQUE);"
        "INSERT INTO items VALUES (1, 'pen', 1.5, NULL), (2, 'ink', 4, 'blue');"));
    struct Step {
        const char *key;
        const char *answer;
        const char *shown;
    };
    const Step steps[] = {
        {"Kitems>FieldsKitems>Fields>name>Required", "True", "Required=True"},
        {"Kitems>FieldsKitems>Fields>name>DefaultValue", "'new'", "DefaultValue='new'"},
        {"Kitems>FieldsKitems>Fields>name>Size", "40", "Size=40"},
        {"Kitems>FieldsKitems>Fields>price>Type", "5", "Type=5"},
        {"Kitems>FieldsKitems>Fields>price>ValidationRule", "price > 0", "ValidationRule=price > 0"},
        {"Kitems>FieldsKitems>Fields>price>ValidationText", "Prices are positive", "ValidationText=Prices are positive"},
        {"Kitems>IndexesKitems>Indexes>items_price>Unique", "True", "Unique=True"},
        {"Kother>IndexesKother>Indexes>sqlite_autoindex_other_1>Primary", "True", "Primary=True"},
    };
    QByteArray script = "set AllowEdit True\n";
    for (const Step &s : steps) {
        script += QByteArray("menu ") + s.key + "\nanswer " + s.answer + "\n";
        // MONEY's affinity stores the price 4.0 as 4: asked first.
        if (QByteArray(s.key).endsWith(">price>Type"))
            script += "answer Yes\n";
        script += "choose mnuDBPUEdit\n";
    }
    // Rows in the way: the reason is printed and the dialog is cancelled.
    script += "menu Kitems>FieldsKitems>Fields>note>Required\nanswer True\nanswer Cancel\nchoose mnuDBPUEdit\ntree\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString out = r.out;
    EXPECT_TRUE(out.contains(QStringLiteral("message\t0\tCannot set the property 'Required' of field 'note' of table 'items': "
                                            "it is empty (Null) in 1 row.\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("message\t36\t1 value would change (4.0 to 4). Change the type of field 'price' "
                                            "to MONEY all the same?\n")))
        << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("message\t")), 2) << out.toStdString();
    for (const Step &s : steps)
        EXPECT_TRUE(out.contains(u'\t' + QString::fromLatin1(s.shown) + u'\t') || out.contains(QString::fromLatin1(s.shown) + u'\t'))
            << s.shown;

    // A fresh load reads the same values from the file.
    const QString tree = orvale({QStringLiteral("tree"), db}).out;
    for (const Step &s : steps)
        EXPECT_TRUE(tree.contains(QStringLiteral("\t%1\t").arg(QString::fromLatin1(s.key)).prepend(QString::fromLatin1(s.shown))))
            << s.shown << "\n" << tree.toStdString();
    EXPECT_TRUE(tree.contains(QStringLiteral("Required=False\tKitems>FieldsKitems>Fields>note>Required\t")));
}

// Changes of an Access file made from a script, as a user's script makes
// them: a table and a field renamed, a field's Description written, a query
// deleted, a name Access refuses refused with its rule. A fresh load, the
// query that read the renamed field, and libmdb see the file changed.
TEST(AccessScript, ChangesReachTheFile)
{
    ORV_REQUIRE_FIXTURES();
    const QString dir = orv::test::tempDir();
    for (const char *name : {"schema_v2000.mdb", "linkee_v2000.mdb"}) {
        ASSERT_TRUE(QFile::copy(orv::test::accessFixture(QLatin1String(name)), dir + u'/' + QLatin1String(name)));
        QFile::setPermissions(dir + u'/' + QLatin1String(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString db = dir + QStringLiteral("/schema_v2000.mdb");
    const QByteArray script = "set AllowRename True\n"
                              "set AllowEdit True\n"
                              "set AllowDelete True\n"
                              "menu KOrders\nanswer Orders of the years\nchoose mnuDBPURename\n"
                              "menu KCustomers>FieldsKCustomers>Fields>Name>Description\nanswer The customer's name\n"
                              "choose mnuDBPUEdit\n"
                              "menu KCustomers>Fields>Country\nanswer Land\nchoose mnuDBPURename\n"
                              "menu KCustomers>Fields>Credit\nanswer credit.limit\nchoose mnuDBPURename\n"
                              "menu KTotalsByCustomer\nanswer Yes\nchoose mnuDBPUDelete\n";
    const Outcome r = orvale({QStringLiteral("script"), db, QStringLiteral("-")}, script);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList messages = r.out.split(u'\n').filter(QRegularExpression(QStringLiteral("^message\t")));
    EXPECT_EQ(messages, QStringList({QStringLiteral("message\t0\tCannot rename field 'Credit' of table 'Customers' to "
                                                    "'credit.limit': an Access name cannot contain a period (.), an "
                                                    "exclamation point (!), an accent grave (`) or brackets ([ ]); this "
                                                    "one has '.'."),
                                     QStringLiteral("message\t36\tDelete QueryDef?")}))
        << r.out.toStdString();

    const QString tree = orvale({QStringLiteral("tree"), db}).out;
    for (const char *line : {"\nOrders of the years\tKOrders of the years\tTable\tTable\n",
                             "\n    Land\tKCustomers>Fields>Land\tField\tField\n",
                             "\n      Description=The customer's name\tKCustomers>FieldsKCustomers>Fields>Name>Description\t",
                             "\n    Credit\tKCustomers>Fields>Credit\tField\tField\n"})
        EXPECT_TRUE(tree.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(tree.contains(QStringLiteral("KTotalsByCustomer")));
    EXPECT_FALSE(tree.contains(QStringLiteral("\tKOrders\t")));
    // The query that filtered on Country now filters on Land, and runs.
    const Outcome rows = orvale({QStringLiteral("records"), db, QStringLiteral("GermanCustomers")});
    EXPECT_EQ(rows.status, 0) << rows.err.toStdString();
    EXPECT_EQ(rows.out, QStringLiteral("Name,Credit\nAlfreds,100.25\n"));
    QProcess libmdb;
    libmdb.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), db});
    if (libmdb.waitForFinished(60000)) {
        EXPECT_TRUE(QString::fromUtf8(libmdb.readAllStandardOutput()).split(u'\n').contains(QStringLiteral("Orders of the years")));
    }
}

// ---- shot ----

QImage shot(const QStringList &options, Outcome *outcome = nullptr)
{
    // Each call writes to a path of its own, so a picture from an earlier call cannot be taken for
    // the result of one that wrote nothing.
    static int n = 0;
    const QString png = orv::test::tempDir() + QStringLiteral("/shot%1.png").arg(++n);
    const Outcome r = orvale(QStringList{QStringLiteral("shot"), orv::test::sampleDatabase(), png} + options);
    if (outcome)
        *outcome = r;
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // A missing or unreadable file gives a null image, which the callers notice by its size or
    // with isNull().
    return QImage(png);
}

TEST(ShotCommand, WritesAPictureOfTheWindowTheViewerAndTheDialog)
{
    const QImage window = shot({QStringLiteral("--select"), QStringLiteral("Kcustomers")});
    EXPECT_EQ(window.size(), QSize(900, 620));
    const QImage viewer = shot({QStringLiteral("--viewer"), QStringLiteral("customers"), QStringLiteral("--sort"),
                                QStringLiteral("[name] desc")});
    EXPECT_FALSE(viewer.isNull());
    EXPECT_LT(viewer.width(), 900) << "the viewer, not the window";
    // The three pictures are told apart by size: the window has a fixed one, the viewer is
    // narrower than the window, and the dialog is lower than the viewer.
    const QImage dialog = shot({QStringLiteral("--property"), QStringLiteral(">Properties>UserVersion")});
    EXPECT_FALSE(dialog.isNull());
    EXPECT_LT(dialog.height(), viewer.height()) << "the property dialog";
}

// A picture shows the window in the user's language, as the window itself
// would be: the first of LANGUAGE's languages there is a translation for,
// English when English comes first.
struct LanguageCase {
    const char *name;
    const char *language;
    const char *shown; // how the viewer's failure begins
};

class ShotLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(ShotLanguage, IsTheUsersLanguage)
{
    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(GetParam().language));
    const Outcome r = orvale({QStringLiteral("shot"), orv::test::sampleDatabase(), orv::test::tempDir() + QStringLiteral("/l.png"),
                              QStringLiteral("--viewer"), QStringLiteral("no_such_table")},
                             {}, env);
    EXPECT_EQ(r.status, 1);
    const QString shown = r.err.section(QStringLiteral("the window would show: "), 1, 1);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(GetParam().shown))) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShotLanguage,
                         testing::Values(LanguageCase{"none", "", "Error:3265 "},
                                         LanguageCase{"german", "de_DE:de", "Fehler:3265 "},
                                         LanguageCase{"arabic", "ar", "خطأ:3265 "},
                                         LanguageCase{"english_before_german", "en:de", "Error:3265 "}),
                         [](const testing::TestParamInfo<LanguageCase> &info) { return std::string(info.param.name); });

// A key under a closed node is shown: its ancestors are opened first.
TEST(ShotCommand, ExpandOpensTheKeysAncestors)
{
    // The tree only: the event log beside it carries the time of day.
    auto tree = [](const QImage &window) { return window.copy(0, 0, 440, 560); };
    // The starting point for comparison. If the folder were opened while its table stayed closed,
    // nothing visible would change and the next picture would equal this one.
    const QImage plain = tree(shot({}));
    const QImage expanded = tree(shot({QStringLiteral("--expand"), QStringLiteral("Kcustomers>Fields")}));
    EXPECT_NE(plain, expanded) << "the fields folder opened under a table left closed";
    const QImage both = tree(shot({QStringLiteral("--expand"), QStringLiteral("Kcustomers"), QStringLiteral("--expand"),
                                   QStringLiteral("Kcustomers>Fields")}));
    // Naming the table explicitly must add nothing. The pictures are compared pixel by pixel, so
    // both ways have to end in the same tree with the same look.
    EXPECT_EQ(expanded, both);
}

// Nothing on screen would be answered: what the window would show goes to
// stderr and the command fails at once.
TEST(ShotCommand, NeverWaitsOnADialog)
{
    struct Case {
        QStringList args;
        const char *says;
    };
    const QString db = orv::test::sampleDatabase();
    // Shared by the cases and never created by the test, so the check at the end of the loop also
    // shows that a failed command leaves no picture behind.
    const QString png = orv::test::tempDir() + QStringLiteral("/never.png");
    // The cases fail at different points: a viewer for an unknown table, a file that is not there,
    // an unknown key, and a key that exists but belongs to a table and not to a property.
    const Case cases[] = {
        {{db, png, QStringLiteral("--viewer"), QStringLiteral("nosuchtable")},
         "the window would show: Error:3265 Cannot find the table or query 'nosuchtable'."},
        {{orv::test::tempDir() + QStringLiteral("/missing.db"), png}, "Could not find file"},
        {{db, png, QStringLiteral("--select"), QStringLiteral("Knothing")}, "no node with the key 'Knothing'"},
        {{db, png, QStringLiteral("--property"), QStringLiteral("Kcustomers")}, "'Kcustomers' is not a property node"},
    };
    for (const Case &c : cases) {
        const Outcome r = orvale(QStringList{QStringLiteral("shot")} + c.args, {}, bareEnvironment(), 20000);
        // The limit of 20 seconds turns a dialog waiting for a click into a failure that names the
        // arguments.
        ASSERT_TRUE(r.finished) << "waited: " << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}

} // namespace
