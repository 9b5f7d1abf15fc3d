// Connecting: where a password comes from (the connection string, the
// memory of this process, PGPASSWORD, the password file, a service file, a
// prompt asked once), that it never shows in a name or a message, and that
// every other option reaches libpq unchanged.
#include "pgtesting.h"

#include "dbengine.h"
#include "testenv.h"
#include "interrupt.h"
#include "pgconninfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>


namespace orv::test {
namespace {

// Decoded as UTF-8, while the user name is read as Latin-1, so the password may hold characters
// outside ASCII.
const QString kPassword = QString::fromUtf8(PgServer::kPassword);
const QString kUser = QString::fromLatin1(PgServer::kPasswordUser);

// Each test gets a database holding table t with the rows 1 and 2, and a connection string for the
// user who has to give a password. Tests open it through open() when they need to script or count
// prompts, and through DBEngine directly when there must be nobody to ask.
class PgConnect : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_PG();
        // Only the database's name is taken from the result. The connection string is then built
        // for kUser, because the tests are about a login that needs a password.
        m_database = databaseOf(freshDatabase(QStringLiteral("CREATE TABLE t (a int); INSERT INTO t VALUES (1), (2)")));
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty database name.
        ASSERT_FALSE(m_database.isEmpty());
        m_connection = PgServer::instance().connection(m_database, kUser);
    }
    void TearDown() override
    {
        // The environment and the two files outlive a test. Left in place, they would let a later
        // test log in where it expects a prompt or a failure. Removing a file that was not written
        // just returns false.
        qunsetenv("PGPASSWORD");
        QFile::remove(PgServer::instance().passwordFile());
        QFile::remove(PgServer::instance().serviceFile());
    }

    // Opens name, answering every password prompt with answer (nothing: declined).
    Result<std::shared_ptr<Database>> open(const QString &name, std::optional<QString> answer)
    {
        DBEngine::OpenOptions options;
        options.askPassword = [this, answer](const QString &prompt) {
            // The prompts gather over all opens of a test, so a count covers the whole test unless
            // the list is cleared first.
            m_prompts.append(prompt);
            return answer;
        };
        return DBEngine::openDatabase(name, options);
    }
    static void expectNoPassword(const QString &text)
    {
        EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
        // An escaped or percent-encoded password would not match the whole text above. Letters and
        // digits pass through both unchanged, so this fragment is looked for as well.
        EXPECT_FALSE(text.contains(QStringLiteral("s3cr"))) << text.toStdString();
    }
    // The user's password as libpq's files write it: ":" and "\" escaped.
    static QString fileEscaped(const QString &s)
    {
        QString e = s;
        // Backslashes go first, or the one put before a colon would be doubled in turn. a:b\c
        // becomes a:b\\c and then a\:b\\c; the other way round it would end as a\\:b\\c, where the
        // colon is bare again and splits the field.
        e.replace(u'\\', QStringLiteral("\\\\"));
        e.replace(u':', QStringLiteral("\\:"));
        return e;
    }
    static void writeFile(const QString &path, const QString &text)
    {
        QFile f(path);
        // ASSERT_TRUE returns from this helper only. The failure is recorded, but the calling test
        // goes on to its next line.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        // libpq ignores a password file others may read.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QString m_database;
    // Names kUser and holds no password, so a login with it needs one from some other source.
    QString m_connection;
    QStringList m_prompts;
};

TEST_F(PgConnect, WithoutAnyPasswordTheLoginFailsAndSaysSo)
{
    // No options are given, so there is no askPassword to call. The refused login then ends as
    // ConnectionFailed, where a prompt that is declined ends as Cancelled.
    auto db = DBEngine::openDatabase(m_connection);
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::ConnectionFailed);
    EXPECT_TRUE(db.error().description.startsWith(QStringLiteral("Cannot connect to '%1': ").arg(m_connection)))
        << db.error().description.toStdString();
    EXPECT_TRUE(db.error().description.contains(QStringLiteral("password"))) << db.error().description.toStdString();
}

TEST_F(PgConnect, ThePromptIsAskedOnceAndItsAnswerKeptInMemory)
{
    auto db = open(m_connection, kPassword);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(m_prompts.size(), 1);
    // The server is named by its socket folder. All three values go in with one arg call, so a
    // percent sign inside one of them is not taken for a place marker.
    EXPECT_EQ(m_prompts[0], QStringLiteral("Password for user '%1' on the server '%2' (database '%3'):")
                                .arg(kUser, PgServer::instance().folder(), m_database));
    EXPECT_EQ((*(*(*db)->properties())->item(QStringLiteral("Name")))->value()->toText(), m_connection);

    // Its record sets and later opens of the same name use it without asking.
    auto rs = (*db)->openRecordset(QStringLiteral("t"));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    EXPECT_EQ(rowsText(**rs).join(u','), QStringLiteral("1,2"));
    // There is no answer this time: if the password had to be asked for again, this open would
    // fail as declined.
    auto again = open(m_connection, std::nullopt);
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_EQ(m_prompts.size(), 1);
}

TEST_F(PgConnect, ADeclinedOrWrongPasswordFailsWithoutShowingIt)
{
    auto declined = open(m_connection, std::nullopt);
    ASSERT_FALSE(declined.ok());
    // Declining has a number of its own, so a caller can tell a user who gave up from a server
    // that refused.
    EXPECT_EQ(declined.error().number, ErrorNumber::Cancelled);
    EXPECT_EQ(m_prompts.size(), 1);

    m_prompts.clear();
    // The wrong password contains the right one, so a message that showed it would fail both
    // checks below.
    const QString wrong = QStringLiteral("not-%1").arg(kPassword);
    auto refused = open(m_connection, wrong);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, ErrorNumber::ConnectionFailed);
    EXPECT_EQ(m_prompts.size(), 1) << "asked once, not again after a wrong answer";
    EXPECT_TRUE(refused.error().description.contains(QStringLiteral("password authentication failed")))
        << refused.error().description.toStdString();
    expectNoPassword(refused.error().description);
    EXPECT_FALSE(refused.error().description.contains(wrong));

    m_prompts.clear();
    EXPECT_TRUE(open(m_connection, kPassword).ok()) << "a wrong answer is not remembered";
}

TEST_F(PgConnect, APasswordInTheNameIsTakenOutOfIt)
{
    // A name with its password, and the exact text that must be left of it.
    struct Form {
        QString given;
        QString kept;
    };
    // Encoding turns the slashes of the path into %2F. The names below must therefore be filled by
    // a single arg call: in a chain of calls, the %2 of an inserted %2F would be taken for the
    // second place marker.
    const QString folder = QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder()));
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(kPassword));
    QString quoted = kPassword;
    // Inside single quotes libpq reads a backslash as an escape. Backslashes are doubled before
    // the quotes are escaped, so that the ones added for the quotes stay single.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    // The password stands as a keyword, after the user in a URI, and as a URI parameter. Its
    // separator has to go with it: "user:P@" leaves "user@", and "?password=P&host=H" leaves
    // "?host=H".
    const std::vector<Form> forms = {
        {m_connection + QStringLiteral(" password='%1'").arg(quoted), m_connection},
        {QStringLiteral("postgresql://%1:%2@/%3?host=%4&application_name=orv").arg(kUser, encoded, m_database, folder),
         QStringLiteral("postgresql://%1@/%2?host=%3&application_name=orv").arg(kUser, m_database, folder)},
        {QStringLiteral("postgres://%1@/%2?password=%3&host=%4").arg(kUser, m_database, encoded, folder),
         QStringLiteral("postgres://%1@/%2?host=%3").arg(kUser, m_database, folder)},
    };
    for (const Form &f : forms) {
        // The message shows the kept form, since the given one would print the password in the
        // test's output.
        ASSERT_TRUE(DBEngine::isConnectionString(f.given)) << f.kept.toStdString();
        auto db = open(f.given, std::nullopt);
        ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
        EXPECT_EQ((*db)->name(), f.kept);
        EXPECT_EQ((*(*(*db)->properties())->item(QStringLiteral("Name")))->value()->toText(), f.kept);
        // All properties are searched, not just Name. One whose value cannot be read counts as an
        // empty Variant here and does not fail the test.
        for (const auto &p : (*(*db)->properties())->items())
            expectNoPassword(p->value().valueOr(Variant()).toText());

        // The name a control keeps is the same, and opens on its own from then on.
        EXPECT_EQ(DBEngine::withoutPassword(f.given), f.kept);
        auto kept = open(f.kept, std::nullopt);
        EXPECT_TRUE(kept.ok()) << kept.error().description.toStdString();
    }
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PgConnect, TheStandardSourcesAnswerWithoutAPrompt)
{
    qputenv("PGPASSWORD", kPassword.toUtf8());
    EXPECT_TRUE(open(m_connection, std::nullopt).ok()) << "PGPASSWORD";
    // Each source is taken away before the next is tried, or an open could succeed through the
    // earlier one.
    qunsetenv("PGPASSWORD");

    // The fields are host, port, database, user and password. The stars match any host and port,
    // so only the database and the user decide whether the line applies.
    writeFile(PgServer::instance().passwordFile(),
              QStringLiteral("*:*:%1:%2:%3\n").arg(m_database, kUser, fileEscaped(kPassword)));
    auto viaFile = open(m_connection, std::nullopt);
    EXPECT_TRUE(viaFile.ok()) << "the password file: " << (viaFile ? "" : viaFile.error().description.toStdString());
    if (viaFile) { // a record set's own session finds it there too
        auto rs = (*viaFile)->openRecordset(QStringLiteral("t"));
        EXPECT_TRUE(rs.ok());
    }
    QFile::remove(PgServer::instance().passwordFile());

    // The password is written as it is, unlike in the password file: a service file takes what
    // follows the equals sign as the value, without escapes.
    writeFile(PgServer::instance().serviceFile(),
              QStringLiteral("[shop]\nhost=%1\nport=%2\ndbname=%3\nuser=%4\npassword=%5\n")
                  .arg(PgServer::instance().folder(), QString::number(PgServer::instance().port()), m_database, kUser,
                       kPassword));
    auto viaService = open(QStringLiteral("service=shop"), std::nullopt);
    ASSERT_TRUE(viaService.ok()) << viaService.error().description.toStdString();
    // The name stays the short form given. What the service file fills in, the password among it,
    // does not appear in it.
    EXPECT_EQ((*viaService)->name(), QStringLiteral("service=shop"));
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PgConnect, OtherOptionsPassUnchanged)
{
    // Without a user argument the connection is one that logs in with no password, as no prompt is
    // given to the opens below.
    const QString admin = PgServer::instance().connection(m_database);
    // The value of options holds a blank, so it needs the single quotes to stay one value.
    auto db = DBEngine::openDatabase(admin + QStringLiteral(" application_name=orv_app sslmode=disable options='-c search_path=pg_catalog'"));
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    // db is still open while this is asked, so its session is the one counted under that name.
    EXPECT_EQ(sqlValue(admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'orv_app'")),
              QStringLiteral("1"));
    // The server itself reports the path here, which shows that the options value got through to
    // the session.
    EXPECT_EQ(valueOf(*(*(*db)->properties()), QStringLiteral("SearchPath")), QStringLiteral("pg_catalog"));
    EXPECT_TRUE(tableOf(**db, QStringLiteral("public.t"))) << "public is then outside the search path";

    // libpq checks sslmode before it contacts a server, and its message names the option.
    auto bad = DBEngine::openDatabase(admin + QStringLiteral(" sslmode=sometimes"));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().description.contains(QStringLiteral("sslmode"))) << bad.error().description.toStdString();
}

TEST_F(PgConnect, AServerThatIsNotThereFailsQuickly)
{
    // A host that begins with a slash is a socket folder to libpq. This one does not exist, so the
    // connect is refused at once and no timeout is needed.
    auto db = DBEngine::openDatabase(QStringLiteral("host=%1/nowhere dbname=x").arg(PgServer::instance().folder()));
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::ConnectionFailed);
    // Here the server does answer, and it is the database that is missing.
    auto unknown = DBEngine::openDatabase(PgServer::instance().connection(QStringLiteral("no_such_database")));
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error().description.contains(QStringLiteral("no_such_database")));
}

TEST_F(PgConnect, APasswordGivenIsKeptThroughFailuresThatAreNotAboutIt)
{
    // A database that is not there yet: the server accepts the password,
    // then says so. That is reported as it is, and the password stays.
    const QString database = QStringLiteral("later_%1").arg(m_database);
    // replace changes the string it is called on, so it gets a copy of the constant.
    const QString given = PgServer::instance().connection(database, kUser) + QStringLiteral(" password='%1'")
                                                                               .arg(QString(kPassword).replace(u'\'', QStringLiteral("\\'")));
    // withoutPassword does more than shorten the text: it also puts the password into this
    // process's memory. The opens below have no other source for it.
    const QString kept = DBEngine::withoutPassword(given);
    auto missing = open(kept, std::nullopt);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, ErrorNumber::ConnectionFailed);
    EXPECT_TRUE(missing.error().description.contains(QStringLiteral("database \"%1\" does not exist").arg(database)))
        << missing.error().description.toStdString();
    EXPECT_FALSE(missing.error().description.contains(QStringLiteral("28P01"))) << "libpq's plain words";
    EXPECT_TRUE(m_prompts.isEmpty()) << "nobody is asked for a password that was not refused";

    // run returns the error text, empty on success. The statement goes through the postgres
    // database because the new one cannot be connected to before it exists.
    ASSERT_EQ(PgServer::instance().run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(database)),
              QString());
    // The same name opens now with nothing given again, so the failure above did not drop the
    // password.
    auto made = open(kept, std::nullopt);
    EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PgConnect, ARememberedPasswordTheServerRefusesIsAskedForOnce)
{
    // This puts a password the server will refuse into memory, as an earlier login would have left
    // it after the password was changed.
    const QString kept = DBEngine::withoutPassword(m_connection + QStringLiteral(" password=outdated"));
    ASSERT_EQ(kept, m_connection);
    // The remembered password is tried first and refused, and only then is the user asked. A wrong
    // answer to the prompt, in contrast, ends the open without a second question.
    auto db = open(kept, kPassword);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    EXPECT_EQ(m_prompts.size(), 1);
    m_prompts.clear();
    EXPECT_TRUE(open(kept, std::nullopt).ok()) << "the answer is remembered instead";
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PgConnect, EverySecretLibpqHidesStaysOutOfNamesAndMessages)
{
    // libpq shows sslpassword as it shows password: it is taken out the same.
    const QString key = QStringLiteral("k3y-pass");
    for (const QString &given :
         {m_connection + QStringLiteral(" sslpassword=%1 password='%2'").arg(key, QString(kPassword).replace(u'\'', QStringLiteral("\\'"))),
          QStringLiteral("postgresql://%1:%2@/%3?host=%4&sslpassword=%5")
              .arg(kUser, QString::fromLatin1(QUrl::toPercentEncoding(kPassword)), m_database,
                   QString::fromLatin1(QUrl::toPercentEncoding(PgServer::instance().folder())), key)}) {
        // Taken before the open, to check that the name a control would keep and the name the
        // database reports are the same text.
        const QString kept = DBEngine::withoutPassword(given);
        EXPECT_FALSE(kept.contains(key)) << kept.toStdString();
        auto db = open(given, std::nullopt);
        ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
        EXPECT_EQ((*db)->name(), kept);
        for (const auto &p : (*(*db)->properties())->items())
            EXPECT_FALSE(p->value().valueOr(Variant()).toText().contains(key));
        // A failing open says nothing of it either.
        QString broken = given;
        // Only the database changes and both secrets stay in the string, so the failing open has
        // them at hand when it writes its message.
        broken.replace(m_database, QStringLiteral("no_such_db"));
        auto failed = DBEngine::openDatabase(broken);
        ASSERT_FALSE(failed.ok());
        EXPECT_FALSE(failed.error().description.contains(key)) << failed.error().description.toStdString();
        expectNoPassword(failed.error().description);
    }
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(PgConnect, AHostThatDoesNotAnswerGivesWayToTheNextOne)
{
    SilentServer silent;
    ASSERT_TRUE(silent.listening());
    // libpq tries the hosts in order, applies the one port to both, and counts connect_timeout for
    // each host separately.
    const QString list = QStringLiteral("host=%1,%2 port=5432 dbname=%3 user=orvale connect_timeout=2")
                             .arg(silent.folder(), PgServer::instance().folder(), m_database);
    QElapsedTimer clock;
    clock.start();
    auto db = DBEngine::openDatabase(list);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    // The property names the host that was reached, not the list that was given.
    EXPECT_EQ(valueOf(*(*(*db)->properties()), QStringLiteral("Host")), PgServer::instance().folder());
    // The timeout is 2 seconds, so about 2000 ms pass on the first host. The lower bound leaves
    // some room for coarse timing.
    EXPECT_GE(clock.elapsed(), 1500) << "the silent host had its time";

    // With no host after it, the timeout ends the attempt, naming the host.
    auto alone = DBEngine::openDatabase(
        QStringLiteral("host=%1 dbname=%2 user=orvale connect_timeout=2").arg(silent.folder(), m_database));
    ASSERT_FALSE(alone.ok());
    EXPECT_EQ(alone.error().number, ErrorNumber::ConnectionFailed);
    EXPECT_TRUE(alone.error().description.contains(QStringLiteral("timeout expired"))) << alone.error().description.toStdString();
}

TEST_F(PgConnect, ConnectingIsStoppedByTheStopCheck)
{
    SilentServer silent;
    ASSERT_TRUE(silent.listening());
    QElapsedTimer clock;
    clock.start();
    // The check is in force while scope lives, and asks for a stop once 300 ms have passed.
    InterruptScope scope([&] { return clock.elapsed() > 300; });
    // No connect_timeout is given, so it is the check that has to end this attempt.
    auto db = DBEngine::openDatabase(QStringLiteral("host=%1 dbname=x user=orvale").arg(silent.folder()));
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::Cancelled);
    EXPECT_LT(clock.elapsed(), 2000);
}

// Where a name is decided a file or a connection string: on the name exactly
// as given, in the folder the program works in.
class PgNames : public PgConnect {
protected:
    void SetUp() override
    {
        // The base goes first, since the folder's name is built from m_database.
        PgConnect::SetUp();
        m_previous = QDir::currentPath();
        m_folder = tempDir() + QStringLiteral("/names%1").arg(m_database);
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // The working folder belongs to the whole process, so TearDown has to put the previous one
        // back for the tests that follow.
        QDir::setCurrent(m_folder);
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previous);
        PgConnect::TearDown();
    }
    // An SQLite file at a path relative to the working folder.
    static void putSqliteFile(const QString &path)
    {
        // The path may hold folders of its own, as the URI read as a path does.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QFile::copy does not overwrite, so a file left at this path fails the test here.
        ASSERT_TRUE(QFile::copy(sampleDatabase(), path)) << path.toStdString();
    }
    QString m_previous;
    QString m_folder;
};

TEST_F(PgNames, AKeyValueNameThatIsAFileOpensTheFile)
{
    putSqliteFile(QStringLiteral("dbname=shop"));
    // The text is a well-formed connection string; it is the file of that name in the working
    // folder that makes the answer false.
    EXPECT_FALSE(DBEngine::isConnectionString(QStringLiteral("dbname=shop")));
    auto db = DBEngine::openDatabase(QStringLiteral("dbname=shop"));
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    // A file's name becomes its full path, while a connection string is kept as given.
    EXPECT_EQ((*db)->name(), m_folder + QStringLiteral("/dbname=shop"));
}

TEST_F(PgNames, ANameGivenWithASecretIsAConnectionWhateverFilesThereAre)
{
    // The name without its password is a file here, the name given is not.
    const QString bare = QStringLiteral("service=orv_no_such_service_%1").arg(m_database);
    putSqliteFile(bare);
    const QString given = bare + QStringLiteral(" password=hunter2");
    ASSERT_TRUE(DBEngine::isConnectionString(given));
    // The call also marks the shortened name as a connection. Without that, the file put there
    // above would win, as in the test before.
    const QString kept = DBEngine::withoutPassword(given);
    EXPECT_EQ(kept, bare);
    EXPECT_TRUE(DBEngine::isConnectionString(kept)) << "it stands for the connection from then on";
    auto db = DBEngine::openDatabase(kept);
    // The service does not exist, so the failure shows that libpq was asked. Taken as a file, the
    // name would have opened the SQLite copy.
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::ConnectionFailed) << db.error().description.toStdString();
}

TEST_F(PgNames, AUriIsNeverAFile)
{
    // The socket folder /tmp/orv_nowhere, encoded so that it can stand in the host part of a URI.
    const QString socket = QStringLiteral("%2Ftmp%2Forv_nowhere");
    const QString uri = QStringLiteral("postgresql://%1/shop").arg(socket);
    // Repeated slashes in a path count as one, so the two after the colon lead to this file. The
    // line after makes sure of it.
    putSqliteFile(QStringLiteral("postgresql:/%1/shop").arg(socket)); // the same text read as a relative path
    ASSERT_TRUE(QFileInfo::exists(uri));
    EXPECT_TRUE(DBEngine::isConnectionString(uri));
    auto db = DBEngine::openDatabase(uri);
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::ConnectionFailed) << db.error().description.toStdString();
}

TEST_F(PgConnect, AFileNamedLikeAConnectionStringIsAFile)
{
    const QString file = tempDir() + QStringLiteral("/host=x dbname=y");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    EXPECT_FALSE(DBEngine::isConnectionString(file));
    auto db = DBEngine::openDatabase(file);
    ASSERT_FALSE(db.ok());
    // This number shows that the file was opened and its content rejected. Read as a connection
    // string, the name would have given ConnectionFailed.
    EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase);
}

} // namespace
} // namespace orv::test
