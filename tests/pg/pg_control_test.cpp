// The control, its viewer, the window and the orvale program on a PostgreSQL
// database, as on a file: the tree, the password asked through the dialog
// service, a name that never holds the password, and the commands.
#include "pgtesting.h"

#include "frmdatagrid.h"
#include "mainwindow.h"
#include "orvale.h"
#include "propertystore.h"
#include "scripteddialogs.h"
#include "testenv.h"
#include "translations.h"
#include "treetext.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace orv::test {
namespace {

const QString kPassword = QString::fromUtf8(PgServer::kPassword);
const QString kUser = QString::fromLatin1(PgServer::kPasswordUser);

// The tree text has one node to a line, with the node's text, key and further columns parted by
// tabs. The key must match the second column exactly: Kstock does not find Kstock>AttachType. The
// line comes back trimmed, and a missing key gives a text that explains itself in a failed
// comparison.
QString treeLine(const QString &tree, const QString &key)
{
    for (const QString &line : tree.split(u'\n'))
        if (line.section(u'\t', 1, 1) == key)
            return line.trimmed();
    return QStringLiteral("(no node %1)").arg(key);
}

// Each test has a shop database and a control whose questions and messages go to scripted dialogs.
// What the control reports by signal gathers in errors, apart from what the user would have seen,
// which transcript() lists.
class PgControl : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_PG();
        m_connection = freshShop();
        ASSERT_FALSE(m_connection.isEmpty());
        // Set before any name is, so that a prompt or message box goes to the script and never
        // waits for a person.
        control.setDialogService(&dialogs);
        QObject::connect(&control, &Orvale::ErrorReported, &control,
                         [this](int number, const QString &text) { errors << QStringLiteral("%1 %2").arg(number).arg(text); });
    }
    // The connection as the user who must give a password.
    QString passwordUser() const { return PgServer::instance().connection(databaseOf(m_connection), kUser); }
    QString transcript() const
    {
        // One line for each dialog: kind, style, text and answer, parted by bars. A plain message
        // closed with OK reads "0|0|text|OK".
        QStringList lines;
        for (const auto &e : dialogs.log())
            lines << QStringLiteral("%1|%2|%3|%4").arg(int(e.kind)).arg(e.style).arg(e.text, e.answer);
        return lines.join(u'\n');
    }

    QString m_connection;
    // Declared before control, so it is destroyed after it: the control holds a pointer to it.
    ScriptedDialogs dialogs;
    Orvale control;
    QStringList errors;
};

TEST_F(PgControl, TheTreeShowsSchemasForeignTablesAndViews)
{
    control.setDatabaseName(m_connection);
    EXPECT_EQ(control.databaseName(), m_connection);
    const QString tree = treeText(control);
    EXPECT_EQ(treeLine(tree, QStringLiteral("Kcustomers")), QStringLiteral("customers\tKcustomers\tTable\tTable"));
    // A table outside the search path carries its schema both in its text and in its key.
    EXPECT_EQ(treeLine(tree, QStringLiteral("Ksales.invoices")),
              QStringLiteral("sales.invoices\tKsales.invoices\tTable\tTable"));
    // A foreign table is shown like an attached one. Its AttachType child names the foreign data
    // wrapper where a file would show its kind of link.
    EXPECT_EQ(treeLine(tree, QStringLiteral("Kstock")), QStringLiteral("stock\tKstock\tTable\tAttached"));
    EXPECT_EQ(treeLine(tree, QStringLiteral("Kstock>AttachType")),
              QStringLiteral("orv_wrapper Table\tKstock>AttachType\t\tAttached"));
    EXPECT_EQ(treeLine(tree, QStringLiteral("Ksales.big_invoices")),
              QStringLiteral("sales.big_invoices\tKsales.big_invoices\tQuery\tQuery"));
    EXPECT_FALSE(tree.contains(QStringLiteral("Kpg_class"))) << "system tables only under AllowSys";
    EXPECT_TRUE(transcript().isEmpty()) << transcript().toStdString();

    control.setAllowSys(true);
    // The name is set again so that the tree is read anew with AllowSys on.
    control.setDatabaseName(m_connection);
    EXPECT_EQ(treeLine(treeText(control), QStringLiteral("Kpg_class")), QStringLiteral("pg_class\tKpg_class\tTable\tTable"));
}

TEST_F(PgControl, TheDatabasesSizeIsMeasuredOnlyWhenReadOnItsOwn)
{
    // Measuring stats every file of the database: the load lists it unmeasured.
    control.setDatabaseName(m_connection);
    EXPECT_EQ(treeLine(treeText(control), QStringLiteral(">Properties>Size")),
              QStringLiteral("Size=(not measured)\t>Properties>Size\tProperty\tProperty"));
    // Asking for the value of this one property is what runs the measurement.
    auto size = (*control.currentDatabase()->properties())->item(QStringLiteral("Size"));
    ASSERT_TRUE(size.ok());
    auto bytes = (*size)->value();
    ASSERT_TRUE(bytes.ok()) << bytes.error().description.toStdString();
    // Even an empty PostgreSQL database takes several megabytes, so a correct size is well above
    // this bound.
    EXPECT_GT(bytes->toInt64().valueOr(0), 1000000);
}

TEST_F(PgControl, ThePasswordIsAskedThroughTheDialogServiceAndNeverKept)
{
    // Queued first, because the prompt comes up and is answered inside setDatabaseName.
    dialogs.queueAnswer(kPassword);
    control.setDatabaseName(passwordUser());
    EXPECT_EQ(treeLine(treeText(control), QStringLiteral("Kcustomers")), QStringLiteral("customers\tKcustomers\tTable\tTable"));
    // Fatal, because the entry is read by index below.
    ASSERT_EQ(dialogs.log().size(), 1) << transcript().toStdString();
    EXPECT_EQ(dialogs.log()[0].kind, ScriptedDialogs::Entry::Password);
    EXPECT_EQ(dialogs.log()[0].text, QStringLiteral("Password for user '%1' on the server '%2' (database '%3'):")
                                         .arg(kUser, PgServer::instance().folder(), databaseOf(m_connection)));
    // The transcript has a column for answers too, so this also checks that the log does not hold
    // what was typed.
    EXPECT_FALSE(transcript().contains(kPassword));

    // The viewer opens the same name: no second question.
    frmDataGrid form;
    form.setDialogService(&dialogs);
    // The viewer gets only the control's name, which has no password in it. It has to find the
    // password in this process's memory.
    form.DB = control.databaseName();
    form.RS = QStringLiteral("sales.invoices");
    ASSERT_TRUE(form.load()) << transcript().toStdString();
    form.headerClick(1, 1);
    // section starts at index 2, which leaves out the first two lines of the text. The invoices
    // must then stand as 2 before 1, the order the header click asks for; an empty note leaves the
    // comma at the end.
    EXPECT_EQ(form.gridCsv(-1).section(u'\n', 2).trimmed(), QStringLiteral("2,20.00,\n1,10.50,first"));
    // Neither the load nor the click led to another question.
    EXPECT_EQ(dialogs.log().size(), 1) << transcript().toStdString();
}

TEST_F(PgControl, AnUnansweredPromptShowsAPlainMessage)
{
    // No answer is queued, so the scripted dialogs log the question twice: once as the password
    // prompt and once as unanswered. The message box about the failure comes third.
    control.setDatabaseName(passwordUser());
    EXPECT_EQ(transcript(),
              QStringLiteral("%1|0|Password for user '%2' on the server '%3' (database '%4'):|\n"
                             "%5|0|Password for user '%2' on the server '%3' (database '%4'):|\n"
                             "0|0|Cannot connect to '%6': no password was given.|OK")
                  .arg(int(ScriptedDialogs::Entry::Password))
                  .arg(kUser, PgServer::instance().folder(), databaseOf(m_connection))
                  .arg(int(ScriptedDialogs::Entry::Unanswered))
                  .arg(passwordUser()));
    // The signal carries the same sentence as the box, with the error's number in front.
    EXPECT_EQ(errors.join(u'\n'), QStringLiteral("3059 Cannot connect to '%1': no password was given.").arg(passwordUser()));
    // A failed connect leaves no nodes behind.
    EXPECT_TRUE(treeText(control).trimmed().isEmpty());
}

// The engine's own words (the prompt, the context of a failure and its
// reason) follow the language installed, and come back in English after.
TEST_F(PgControl, TheEnginesOwnWordsFollowTheUsersLanguage)
{
    // Returns the texts of the dialogs that one unanswered login brings up. It goes through a name
    // that opens silently first, so that both runs start from the same state.
    const auto unansweredPrompt = [this] {
        control.setDatabaseName(m_connection); // asks nothing
        // Removes the entries of the previous run, so that each result holds only its own.
        dialogs.clearLog();
        control.setDatabaseName(passwordUser());
        QStringList lines;
        for (const auto &e : dialogs.log())
            lines << e.text;
        return lines.join(u'\n');
    };
    ASSERT_EQ(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    const QString german = unansweredPrompt();
    // English is put back before the checks on the German text, because the translation holds for
    // the whole application and later tests compare English messages.
    installTranslations(QLocale(QStringLiteral("en_US")));
    const QString prompt = QStringLiteral("Kennwort für den Benutzer „%1“ auf dem Server „%2“ (Datenbank „%3“):")
                               .arg(kUser, PgServer::instance().folder(), databaseOf(m_connection));
    // The prompt is expected twice, as it is logged both when asked and when left unanswered.
    EXPECT_EQ(german, QStringLiteral("%1\n%1\nKeine Verbindung zu „%2“ möglich: Es wurde kein Kennwort angegeben.")
                          .arg(prompt, passwordUser()));
    // The lines are counted from 0, so this is the third: the message after the two prompts.
    EXPECT_EQ(unansweredPrompt().section(u'\n', 2, 2),
              QStringLiteral("Cannot connect to '%1': no password was given.").arg(passwordUser()));
}

TEST_F(PgControl, APasswordInDatabaseNameIsNeverReportedOrSaved)
{
    const QString uri = QStringLiteral("postgresql://%1:%2@/%3?host=%4")
                            .arg(kUser, QString::fromLatin1(QUrl::toPercentEncoding(kPassword)), databaseOf(m_connection),
                                 QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder())));
    const QString kept = QStringLiteral("postgresql://%1@/%2?host=%3")
                             .arg(kUser, databaseOf(m_connection),
                                  QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder())));
    QStringList names;
    // Reads the name at the moment the signal is sent, so a password shown even briefly would be
    // caught. The list must hold the kept name exactly once.
    QObject::connect(&control, &Orvale::DatabaseNameChanged, &control, [&] { names << control.databaseName(); });
    control.setDatabaseName(uri);
    EXPECT_EQ(control.databaseName(), kept);
    EXPECT_EQ(names, QStringList{kept});
    EXPECT_EQ(treeLine(treeText(control), QStringLiteral("Kcustomers")), QStringLiteral("customers\tKcustomers\tTable\tTable"));
    MemoryPropertyStore store;
    control.writeProperties(store);
    // What is saved is the stripped name, so a stored form never brings the password back.
    EXPECT_EQ(store.values().value(QStringLiteral("DatabaseName")).toText(), kept);
    // Read back into another control, the name opens from this process's memory.
    Orvale other;
    // Both controls share the dialogs, so the empty log below speaks for both of them.
    other.setDialogService(&dialogs);
    other.readProperties(store);
    EXPECT_EQ(treeLine(treeText(other), QStringLiteral("Kcustomers")), QStringLiteral("customers\tKcustomers\tTable\tTable"));
    EXPECT_TRUE(dialogs.log().isEmpty()) << transcript().toStdString();

    // A failure names the server without the password too.
    const QString wrong = QStringLiteral("postgresql://%1:%2@/no_such_db?host=%3")
                              .arg(kUser, QStringLiteral("hunter2"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder())));
    // It does not matter whether the login or the missing database fails first: the password must
    // be absent from the name, the reports and the boxes alike.
    control.setDatabaseName(wrong);
    EXPECT_FALSE(control.databaseName().contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(errors.join(u'\n').contains(QStringLiteral("hunter2"))) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(transcript().contains(QStringLiteral("hunter2")));
}

TEST_F(PgControl, TheWindowsTitleAndRecentFilesHoldNoPassword)
{
    const QString ini = tempDir() + QStringLiteral("/orvale.ini");
    const QString uri = QStringLiteral("postgresql://%1:%2@/%3?host=%4")
                            .arg(kUser, QString::fromLatin1(QUrl::toPercentEncoding(kPassword)), databaseOf(m_connection),
                                 QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder())));
    {
        // Settings and window live in a block of their own. QSettings writes its changes when it
        // is destroyed, so the file is complete when it is read below.
        QSettings settings(ini, QSettings::IniFormat);
        MainWindow window(&settings);
        window.openFile(uri);
        // The name is percent-encoded here, so the fragment is looked for and not the password as
        // it is spelled.
        EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("s3cr"))) << window.windowTitle().toStdString();
        EXPECT_FALSE(window.windowFilePath().contains(QStringLiteral("s3cr")));
        EXPECT_EQ(window.findChild<Orvale *>()->databaseName().contains(QStringLiteral("s3cr")), false);
        window.close();
    }
    QFile saved(ini);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // Shows that the connection did get into the file. Without this, the two checks after it would
    // also pass on an empty one.
    EXPECT_TRUE(text.contains("orvale_pw@")) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cr")) << text.toStdString();
    EXPECT_FALSE(text.contains(QUrl::toPercentEncoding(kPassword)));
}

// ---- the orvale program ----

struct Outcome {
    int status;
    QString out;
    QString err;
};

// Runs the program to its end and returns its exit code and both outputs. The password travels in
// the environment, so it is not among the arguments; when it is empty, PGPASSWORD stays as this
// process has it.
Outcome orvale(const QStringList &args, const QByteArray &input = {}, const QString &password = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the commands that need widgets run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVALE_BINARY), args);
    p.write(input);
    // Closing the channel gives the program an end of input. One that reads a script from there
    // would otherwise wait for more.
    p.closeWriteChannel();
    // One minute, twice QProcess's default, for commands that start up, connect and draw.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(PgControl, EscapeStopsConnectingWhileTheWindowsMenusWork)
{
    SilentServer silent;
    ASSERT_TRUE(silent.listening());
    const QString ini = tempDir() + QStringLiteral("/escape.ini");
    QSettings settings(ini, QSettings::IniFormat);
    MainWindow window(&settings);
    // The window has a control of its own, so the dialogs and the error list of the fixture are
    // attached to that one as well.
    auto *tree = window.findChild<Orvale *>();
    tree->setDialogService(&dialogs);
    QObject::connect(tree, &Orvale::ErrorReported, tree,
                     [this](int number, const QString &text) { errors << QStringLiteral("%1 %2").arg(number).arg(text); });
    window.show();
    QMenu *file = window.menuBar()->actions().value(0)->menu();
    ASSERT_TRUE(file);
    bool menuShown = false;
    // openFile does not return before the connect ends, so the timer can only fire if events are
    // handled meanwhile. That is what this test is about.
    QTimer::singleShot(300, &window, [&] {
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                          window.menuBar()->actionGeometry(window.menuBar()->actions().value(0)).center());
        // Noted now, since the menu is closed again on the next line.
        menuShown = file->isVisible();
        // The menu is closed before Escape is sent, so that the key has only the connecting left
        // to stop.
        file->hide();
        QTest::keyClick(tree, Qt::Key_Escape);
    });
    QElapsedTimer clock;
    clock.start();
    // The timeout only ends a connect that nothing stopped.
    window.openFile(QStringLiteral("host=%1 dbname=x user=orvale connect_timeout=6").arg(silent.folder()));
    // Well under the timeout of 6 seconds and well over the 300 ms before the key, so passing
    // means that Escape ended the wait.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(menuShown) << "the menus open while the server is asked";
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("3059 "))) << errors[0].toStdString();
    EXPECT_TRUE(transcript().isEmpty()) << "the user who stopped it is not asked to close a box: "
                                        << transcript().toStdString();
    EXPECT_TRUE(treeText(*tree).trimmed().isEmpty());
}

TEST_F(PgControl, AListTheServerRefusesIsReportedAndTheRestOfTheTreeShown)
{
    const QString database = databaseOf(m_connection);
    // Roles belong to the whole server and not to one database, so the name is made from the
    // database's to keep it distinct.
    const QString role = QStringLiteral("orv_limited_%1").arg(database);
    // pg_class exists once in each database, so taking the right away here does not touch the
    // databases of other tests.
    ASSERT_EQ(runSql(m_connection, QStringLiteral("CREATE ROLE %1 LOGIN; REVOKE SELECT ON pg_catalog.pg_class FROM PUBLIC")
                                       .arg(role)),
              QString());
    const QString limited = PgServer::instance().connection(database, role);
    const QString refused = QStringLiteral("Cannot list the tables of '%1': permission denied for table pg_class").arg(limited);
    control.setDatabaseName(limited);
    ASSERT_FALSE(errors.isEmpty());
    // The refused list comes first among the errors, with the server's own reason after the
    // control's words.
    EXPECT_EQ(errors[0], QStringLiteral("3033 ") + refused);
    const QString tree = treeText(control);
    // The properties come from other queries than the table list, so they must still be there.
    EXPECT_EQ(treeLine(tree, QStringLiteral(">Properties>Database")), QStringLiteral("Database=%1\t>Properties>Database\tProperty\tProperty").arg(database));
    EXPECT_FALSE(tree.contains(QStringLiteral("Kcustomers")));

    {
        QSettings settings(tempDir() + QStringLiteral("/limited.ini"), QSettings::IniFormat);
        MainWindow window(&settings);
        window.findChild<Orvale *>()->setDialogService(&dialogs);
        window.openFile(limited);
        EXPECT_TRUE(window.statusText().contains(refused)) << "not \"0 tables\": " << window.statusText().toStdString();
    }

    const Outcome printed = orvale({QStringLiteral("tree"), limited});
    // The status reports the failure even though part of the tree was printed.
    EXPECT_EQ(printed.status, 1);
    EXPECT_TRUE(printed.err.contains(refused)) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.contains(QStringLiteral(">Properties>Database"))) << "what could be read is printed";
}

TEST_F(PgControl, OpenRecentNamesAConnectionByItsWholeName)
{
    QSettings settings(tempDir() + QStringLiteral("/recent.ini"), QSettings::IniFormat);
    MainWindow window(&settings);
    // This user logs in without a password, so the one given changes nothing about the login. It
    // only has to be gone from the menu.
    window.openFile(m_connection + QStringLiteral(" password=unused"));
    QMenu *recent = window.findChild<QMenu *>(QStringLiteral("menuRecent"));
    ASSERT_TRUE(recent);
    ASSERT_FALSE(recent->actions().isEmpty());
    // The connection holds a path with slashes. Shortened like a file's path, the entry would lose
    // the database and the user.
    EXPECT_EQ(recent->actions()[0]->text(), m_connection);
}

TEST_F(PgControl, ValuesHaveOneFormInEveryWriter)
{
    // These are values that writers tend to treat differently. The amount is the largest money can
    // hold: 9223372036854775807 hundredths, which is 2^63 - 1. A double has 53 bits of precision
    // and would change its last digits. The timestamp at midnight must still show its time.
    const QString sql = QStringLiteral("SELECT 'NaN'::float8 AS f, '-Infinity'::float4 AS g, "
                                       "'92233720368547758.07'::money AS m, TIMESTAMP '2024-03-02 00:00' AS t, "
                                       "'NaN'::numeric AS n");
    const Outcome csv = orvale({QStringLiteral("records"), m_connection, sql});
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, QStringLiteral("f,g,m,t,n\nNaN,-Infinity,92233720368547758.07,2024-03-02 00:00:00,NaN\n"));
    // JSON has no number for NaN or infinity, so they are written as strings.
    const Outcome json = orvale({QStringLiteral("records"), m_connection, sql, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    // simplified turns each run of blanks and line breaks into one blank, so the layout of the
    // output does not matter here.
    EXPECT_EQ(json.out.simplified(),
              QStringLiteral("[ {\"f\":\"NaN\",\"g\":\"-Infinity\",\"m\":\"92233720368547758.07\","
                             "\"t\":\"2024-03-02 00:00:00\",\"n\":\"NaN\"} ]"))
        << json.out.toStdString();
}

TEST_F(PgControl, APasswordOnTheCommandLineLeavesTheProgramsArguments)
{
    QString quoted = kPassword;
    // Quoted the way a keyword value needs it, with the backslashes doubled first so that those
    // added for the quotes are not.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    const QString given = passwordUser() + QStringLiteral(" password='%1'").arg(quoted);
    // Looked at while the command runs a statement on the server: it has read its words by then.
    // records runs in the program without widgets, shot in the other.
    const QString png = tempDir() + QStringLiteral("/sleeper.png");
    for (const QStringList &args :
         {QStringList{QStringLiteral("records"), given, QStringLiteral("SELECT pg_sleep(30) AS orv_sleeper_records")},
          QStringList{QStringLiteral("shot"), given, png, QStringLiteral("--viewer"),
                      QStringLiteral("SELECT pg_sleep(30) AS orv_sleeper_shot")}}) {
        // Started by hand and not through orvale(), which returns only after the program has
        // ended: its arguments have to be read while it runs.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVALE_BINARY), args);
        ASSERT_TRUE(p.waitForStarted());
        // The polling query contains the searched text itself. It runs as a different user, so the
        // condition on usename keeps it from counting itself. The marker %1 becomes the command,
        // giving orv_sleeper_records or orv_sleeper_shot.
        const QString running = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%orv_sleeper_%1%' "
                                               "AND usename = '%2' AND state = 'active'")
                                    .arg(args[0], kUser);
        QElapsedTimer clock;
        clock.start();
        // Waits until the server shows the statement running, but at most 20 seconds, which is
        // less than the 30 it sleeps.
        while (sqlValue(m_connection, running) == u"0" && clock.elapsed() < 20000)
            QThread::msleep(50);
        // Linux shows the arguments here as they stand in the process's memory now, so what the
        // program has overwritten since its start is gone from them too.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly)) << args[0].toStdString();
        QByteArray words = cmdline.readAll();
        // The arguments are parted by zero bytes; blanks make them readable in a message.
        words.replace('\0', ' ');
        EXPECT_FALSE(words.contains("s3cr")) << args[0].toStdString() << ": " << words.toStdString();
        EXPECT_TRUE(words.contains(passwordUser().toUtf8())) << "the rest stays: " << words.toStdString();
        // Killing the program does not wake its session, which sleeps on in the server. The
        // statement after the loop ends those sessions.
        p.kill();
        p.waitForFinished(5000);
    }
    (void)sqlValue(m_connection, QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                "WHERE query LIKE '%orv_sleeper_%' AND pid <> pg_backend_pid()"));
}

TEST_F(PgControl, TheProgramsCommandsTakeAConnectionString)
{
    const Outcome tree = orvale({QStringLiteral("tree"), m_connection});
    ASSERT_EQ(tree.status, 0) << tree.err.toStdString();
    // The line breaks at both ends make sure that the whole line matches, not a part of a longer
    // one.
    EXPECT_TRUE(tree.out.contains(QStringLiteral("\nsales.invoices\tKsales.invoices\tTable\tTable\n")));
    EXPECT_TRUE(tree.out.contains(QStringLiteral("Description=People who buy"))) << tree.out.left(3000).toStdString();

    // The password comes from the environment here, so the command runs without a prompt. The sort
    // puts 20.00 before 10.50.
    const Outcome records = orvale({QStringLiteral("records"), passwordUser(), QStringLiteral("sales.invoices"),
                                    QStringLiteral("--sort"), QStringLiteral("[amount] desc")},
                                   {}, kPassword);
    ASSERT_EQ(records.status, 0) << records.err.toStdString();
    EXPECT_EQ(records.out, QStringLiteral("invoice_id,amount,note\n2,20.00,\n1,10.50,first\n"));

    // The dash makes the program read the script from its input. Each answer stands before the
    // choose line that opens the dialog it is for, as the dialog is answered while that command
    // runs.
    const Outcome script = orvale({QStringLiteral("script"), m_connection, QStringLiteral("-")},
                                  "set AllowRename True\nmenu Korders\nanswer purchases\nchoose mnuDBPURename\n"
                                  "set AllowDelete True\nmenu Kregion_counts\nanswer Yes\nchoose mnuDBPUDelete\n");
    ASSERT_EQ(script.status, 0) << script.err.toStdString();
    // The script prints the errors of its steps in its output, so the exit status is not the only
    // thing to look at.
    EXPECT_FALSE(script.out.contains(QStringLiteral("error\t"))) << script.out.toStdString();
    // The server is asked directly. Of the three names only purchases may be left: orders was
    // renamed to it and region_counts deleted.
    EXPECT_EQ(sqlValue(m_connection, QStringLiteral("SELECT string_agg(relname, ',' ORDER BY relname) FROM pg_class "
                                                    "WHERE relname IN ('orders', 'purchases', 'region_counts')")),
              QStringLiteral("purchases"));

    const QString png = tempDir() + QStringLiteral("/pg.png");
    const Outcome shot = orvale({QStringLiteral("shot"), m_connection, png, QStringLiteral("--expand"),
                                 QStringLiteral("Ksales.invoices")});
    ASSERT_EQ(shot.status, 0) << shot.err.toStdString();
    // A missing file has size 0 and fails here too.
    EXPECT_GT(QFile(png).size(), 1000);

    // No password is passed on and the input is closed, so nothing can answer a prompt and the
    // command has to end with an error.
    const Outcome refused = orvale({QStringLiteral("tree"), passwordUser()});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("password"))) << refused.err.toStdString();
}

// `orvale tree` prints without the control (treewalk.h) what the control
// shows with every node opened.
TEST_F(PgControl, TheProgramsTreeIsTheControlsTree)
{
    control.setDatabaseName(m_connection);
    QString shown;
    QTextStream out(&shown);
    expandAndPrintTree(control, out, -1);
    // The stream buffers its text, so shown is complete only after this.
    out.flush();
    const Outcome printed = orvale({QStringLiteral("tree"), m_connection});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out.toStdString(), shown.toStdString());
}

} // namespace
} // namespace orv::test
