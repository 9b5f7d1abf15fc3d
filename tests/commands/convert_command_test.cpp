// Convert Database: offered only where the host asks for it, on an Access
// database; its form converts, asks before replacing, shows and reports a
// failure, and stops on Escape leaving the target as it was.

#include "commandtest.h"

#include "frmconvert.h"
#include "translations.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

#include <sqlite3.h>

using namespace orv;
using namespace orv::test;

namespace {

// Takes Access fixtures through the Convert Database item and its form, then counts the tables in
// the SQLite file that results. Most tests open a fixture, allow converting and hand convertWith()
// the answers that the form and its questions will take in turn. Converting has to be allowed
// first, because command() can only choose an item that the popup shows. Results are read from the
// dialog log, the control's error signal and the target file, which tablesIn() opens with the
// sqlite3 library.
class ConvertCommand : public CommandTest {
protected:
    ConvertCommand() : CommandTest(nullptr) {}
    void SetUp() override
    {
        // Comes before the control is shown, since the tests of this class all read an Access
        // fixture.
        ORV_REQUIRE_FIXTURES();
        CommandTest::SetUp();
    }
    void open(const char *fixture)
    {
        control.setDatabaseName(accessFixture(QString::fromLatin1(fixture)));
        ASSERT_TRUE(control.currentDatabase());
    }
    QString popupBelowEveryNode()
    {
        // Two pixels above the viewport's lower edge, in twips as the tree reports the mouse. It
        // misses the rows only while the tree is short enough to leave that edge free.
        const double below = Twips::fromPixelsY(tree().viewport(), tree().viewport()->height() - 2);
        return rightClickAt(200, below);
    }
    // Converts through the popup with these answers to the form and its questions.
    void convertWith(const QStringList &answers)
    {
        // The answers are queued up front because the form runs inside command(). Their order is
        // the order of use, for example the target, then Convert, then the reply to a question,
        // then Close.
        for (const QString &a : answers)
            dialogs.queueAnswer(a);
        command(QStringLiteral(">Properties"), "mnuDBPUConvert");
    }
    // Counts the file's own tables, leaving out views and SQLite's internal sqlite_ tables. The
    // result is -1 if the file cannot be opened or read, so a missing file differs from an empty
    // database, which gives 0. Opening read-only also keeps the check from creating the file.
    static int tablesIn(const QString &file)
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // Also reached when the open or the prepare failed: finalizing a null statement does
        // nothing, and a handle from a failed open still has to be closed.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
};

TEST_F(ConvertCommand, IsOfferedOnlyWhereTheHostAsksOnAnAccessDatabase)
{
    open("nwind.mdb");
    EXPECT_FALSE(rightClick(QStringLiteral(">Properties")).contains(QStringLiteral("mnuDBPUConvert")))
        << "a host that did not ask sees the popup as it always was";
    EXPECT_FALSE(popupBelowEveryNode().contains(QStringLiteral("mnuDBPUConvert")));

    control.setAllowConvert(true);
    EXPECT_EQ(rightClick(QStringLiteral(">Properties")).toStdString(), "Menu:mnuDBPURefresh\tmnuDBPUConvert");
    EXPECT_TRUE(popupBelowEveryNode().contains(QStringLiteral("mnuDBPUConvert")));
    EXPECT_FALSE(rightClick(QStringLiteral("KOrders")).contains(QStringLiteral("mnuDBPUConvert")));

    // The permission is still on from above, so only the change to a SQLite file can take the item
    // away.
    control.setDatabaseName(sampleDatabase());
    EXPECT_FALSE(rightClick(QStringLiteral(">Properties")).contains(QStringLiteral("mnuDBPUConvert")))
        << "only an Access database converts";
}

TEST_F(ConvertCommand, ConvertsIntoANewFile)
{
    open("schema_v2000.mdb");
    control.setAllowConvert(true);
    const QString target = tempDir() + QStringLiteral("/schema.db");
    convertWith({QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("Close")});
    // Compares the entire log, so a question or an error raised on the way to a new file would
    // fail the test.
    EXPECT_EQ(log().toStdString(),
              QStringLiteral("Form:Convert Database=target=%1\nForm:Convert Database=Convert\nForm:Convert Database=Close")
                  .arg(target)
                  .toStdString());
    EXPECT_EQ(tablesIn(target), 3) << "Customers, Orders and the report";
}

TEST_F(ConvertCommand, AFullTargetIsReplacedOnlyAfterTheQuestion)
{
    open("schema_v2000.mdb");
    control.setAllowConvert(true);
    // One table and no view, which are the counts the question below has to quote.
    const QString target = makeSqliteDatabase(QStringLiteral("CREATE TABLE mine (a);"));
    const QString question = QStringLiteral("The SQLite file '%1' already holds 1 table(s) and 0 view(s); it is replaced "
                                            "only when asked to. Replace what it holds?").arg(target);
    // After No the form is still open, so it needs a Close of its own.
    convertWith({QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("No"), QStringLiteral("Close")});
    EXPECT_TRUE(log().contains(QStringLiteral("Message(36):%1=No").arg(question))) << log().toStdString();
    EXPECT_EQ(tablesIn(target), 1);

    convertWith({QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("Yes"), QStringLiteral("Close")});
    EXPECT_TRUE(log().contains(QStringLiteral("Message(36):%1=Yes").arg(question))) << log().toStdString();
    // Three tables as in a new file: had 'mine' been kept beside them, there would be four.
    EXPECT_EQ(tablesIn(target), 3);
}

// The converter's own reasons in the form's questions follow the language
// installed, and come back in English after.
TEST_F(ConvertCommand, ItsQuestionComesInTheUsersLanguage)
{
    open("schema_v2000.mdb");
    control.setAllowConvert(true);
    const QString target = makeSqliteDatabase(QStringLiteral("CREATE TABLE mine (a);"));
    // Runs one conversion that is answered No and returns just the question's log line, cut at the
    // next line break. If no question was asked it returns the whole log, so that the failed
    // comparison shows what happened instead.
    const auto asked = [&] {
        convertWith({QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("No"), QStringLiteral("Close")});
        const QString all = log();
        const qsizetype at = all.lastIndexOf(QStringLiteral("Message(36):"));
        return at < 0 ? all : all.mid(at).section(u'\n', 0, 0);
    };
    // Puts English back when the test ends, even if a failed ASSERT leaves it early, so that later
    // tests do not meet German texts.
    struct English {
        ~English() { installTranslations(QLocale(QStringLiteral("en_US"))); }
    } english;
    ASSERT_EQ(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    EXPECT_EQ(asked(), QStringLiteral("Message(36):Die SQLite-Datei „%1“ enthält bereits 1 Tabelle(n) und 0 Sicht(en); sie "
                                      "wird nur auf Wunsch ersetzt. Den Inhalt des Ziels ersetzen?=No")
                           .arg(target));
    installTranslations(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(asked(), QStringLiteral("Message(36):The SQLite file '%1' already holds 1 table(s) and 0 view(s); it is "
                                      "replaced only when asked to. Replace what it holds?=No")
                           .arg(target));
    // Both runs were answered No, so the target still holds only its own table.
    EXPECT_EQ(tablesIn(target), 1);
}

// A second run into the same file, refused at the question: the form shows
// that, not the last run's "Done" and full bar.
TEST_F(ConvertCommand, ARunNotMadeShowsNothingOfTheRunBefore)
{
    // Used directly and not through the popup, so that the form stays open and its label, bar and
    // report can be read between two runs.
    frmConvert form;
    form.setDialogService(&dialogs);
    form.Source = accessFixture(QStringLiteral("schema_v2000.mdb"));
    form.show();
    const QString target = tempDir() + QStringLiteral("/again.db");
    form.scriptAnswer(QStringLiteral("target=") + target);
    form.scriptAnswer(QStringLiteral("Convert"));
    auto *stage = form.findChild<QLabel *>(QStringLiteral("lblStage"));
    auto *bar = form.findChild<QProgressBar *>(QStringLiteral("barProgress"));
    ASSERT_TRUE(stage && bar);
    // The first run has to have finished and filled the bar; otherwise the checks after the second
    // run would have nothing to see cleared.
    ASSERT_TRUE(stage->text().startsWith(QStringLiteral("Done: "))) << stage->text().toStdString();
    ASSERT_EQ(bar->value(), bar->maximum());

    // The first run filled the target, so converting into it again now raises the question.
    dialogs.queueAnswer(QStringLiteral("No"));
    form.scriptAnswer(QStringLiteral("Convert"));
    EXPECT_EQ(stage->text(), QStringLiteral("Not converted: %1 holds tables already.").arg(target));
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_TRUE(form.findChild<QPlainTextEdit *>(QStringLiteral("txtReport"))->toPlainText().isEmpty());
}

TEST_F(ConvertCommand, AFailureIsReportedThenShown)
{
    open("schema_v2000.mdb");
    control.setAllowConvert(true);
    const QString text = tempDir() + QStringLiteral("/notes.txt");
    {
        // The inner block closes the file, so its text is written out before the converter looks
        // at it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes\n");
    }
    QSignalSpy reported(&control, &Orvale::ErrorReported);
    convertWith({QStringLiteral("target=") + text, QStringLiteral("Convert"), QStringLiteral("Close")});
    const QString message = QStringLiteral("'%1' exists and is no SQLite database: it is left as it is.").arg(text);
    EXPECT_TRUE(log().contains(QStringLiteral("Message(0):%1=").arg(message))) << log().toStdString();
    // Fatal because the next lines index the signal. It must come once, with the error number
    // first and then the same text the user was shown.
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toInt(), ErrorNumber::NotADatabase);
    EXPECT_EQ(reported[0][1].toString(), message);

    // No target named: a warning, nothing run.
    convertWith({QStringLiteral("Convert"), QStringLiteral("Close")});
    EXPECT_TRUE(log().contains(QStringLiteral("Message(48):Enter the SQLite file to make, or a PostgreSQL connection "
                                              "string, to convert the database into.=")))
        << log().toStdString();
}

TEST_F(ConvertCommand, EscapeStopsItAndTheTargetIsAsItWas)
{
    open("big_v2000.mdb");
    control.setAllowConvert(true);
    const QString target = tempDir() + QStringLiteral("/big.db");
    // Escape while the rows are being copied.
    QTimer::singleShot(30, &control, [this] {
        if (auto *form = control.findChild<frmConvert *>())
            QTest::keyClick(form, Qt::Key_Escape);
    });
    convertWith({QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("Close")});
    // The target did not exist before the run, so leaving it as it was means that no partly filled
    // file remains.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(log().contains(QStringLiteral("Message"))) << "a stop is no failure: " << log().toStdString();
}

} // namespace
