// The host window, driven headless: what it keeps from one start to the next
// (and what it never keeps: a name that failed), the one load of a start,
// the status bar, dropped files.

#include "controlinternals.h"
#include "fakeengine.h"
#include "frmdatagrid.h"
#include "mainwindow.h"
#include "orvale.h"
#include "popupmenu.h"
#include "scripteddialogs.h"
#include "settingsfile.h"
#include "testenv.h"
#include "translations.h"
#include "treeview.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>

using namespace orv;

namespace {

QString iniFile()
{
    return test::tempDir() + QStringLiteral("/orvale.ini");
}

// A window over its settings file, asking nobody.
struct Window {
    explicit Window(const QString &ini) : settings(ini, QSettings::IniFormat), w(&settings)
    {
        w.control().setDialogService(&dialogs);
    }
    QSettings settings;
    ScriptedDialogs dialogs;
    MainWindow w;

    bool flag(const char *action) const { return w.findChild<QAction *>(QLatin1String(action))->isChecked(); }
    QStringList asked() const
    {
        QStringList out;
        for (const auto &e : dialogs.log())
            out << e.text;
        return out;
    }
};

TEST(MainWindow, FirstStartKeepsTheFlagsOfANewControl)
{
    Window first(iniFile());
    for (const char *name : {"AllowSys", "AllowRename", "AllowDelete", "AllowEdit"})
        EXPECT_FALSE(first.w.control().property(name).toBool()) << name;
    for (const char *action : {"actionAllowSys", "actionAllowRename", "actionAllowDelete", "actionAllowEdit"})
        EXPECT_FALSE(first.flag(action)) << action;
}

TEST(MainWindow, RestoresWhatTheLastRunLeft)
{
    const QString ini = iniFile();
    const QString db = test::sampleDatabase();
    {
        Window run(ini);
        run.w.resize(700, 500);
        run.w.openFile(db);
        run.w.findChild<QAction *>(QStringLiteral("actionAllowSys"))->trigger();
        run.w.findChild<QAction *>(QStringLiteral("actionAllowRename"))->trigger();
        EXPECT_TRUE(run.w.control().allowSys());
        EXPECT_TRUE(run.w.windowTitle().startsWith(QStringLiteral("sample.db")));
        run.w.close();
    }
    Window next(ini);
    EXPECT_EQ(next.w.size(), QSize(700, 500));
    EXPECT_EQ(next.w.recentFiles(), QStringList{db});
    EXPECT_TRUE(next.w.control().allowSys());
    EXPECT_TRUE(next.w.control().allowRename()) << "granted in the first run";
    EXPECT_FALSE(next.w.control().allowDelete()) << "never granted";
    EXPECT_TRUE(next.flag("actionAllowSys"));
    EXPECT_TRUE(next.w.control().databaseName().isEmpty()) << "nothing loads before the window chooses";
    EXPECT_EQ(next.w.savedDatabaseName(), db);
    next.w.openAtStart(QString());
    EXPECT_EQ(next.w.control().databaseName(), db);
    EXPECT_TRUE(treeViewOf(next.w.control())->node(QStringLiteral("Ksqlite_sequence")).ok()) << "loaded with AllowSys";
}

// The file named on the command line is the one load; the saved one is not
// opened first.
TEST(MainWindow, OneLoadAtStartTheArgumentElseTheSavedFile)
{
    const QString ini = iniFile();
    {
        Window run(ini);
        run.w.openFile(test::sampleDatabase());
        run.w.close();
    }
    const QString other = test::copyOfSampleDatabase();
    Window next(ini);
    QSignalSpy loads(&next.w.control(), &Orvale::DatabaseNameChanged);
    next.w.openAtStart(other);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(next.w.control().databaseName(), other);
    EXPECT_EQ(next.w.shownDatabase(), other);
}

// A saved file that is gone, or is now a FIFO, is not opened (the FIFO would
// block the start); nothing asks, the status bar says why.
TEST(MainWindow, ASavedFileThatCannotBeReadDoesNotStopTheStart)
{
    const QString dir = test::tempDir();
    const QString pipe = dir + QStringLiteral("/pipe.db");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        QString saved;
        const char *says;
    };
    for (const Case &c : {Case{pipe, "is a FIFO now, not a database file; it was not opened."},
                          Case{dir + QStringLiteral("/gone.db"), "is not there any more."}}) {
        const QString ini = test::tempDir() + QStringLiteral("/orvale.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("Orvale1/DatabaseName"), c.saved);
        }
        Window w(ini);
        w.w.openAtStart(QString());
        EXPECT_TRUE(w.w.control().databaseName().isEmpty());
        EXPECT_TRUE(w.asked().isEmpty()) << w.asked().join(u'|').toStdString();
        EXPECT_TRUE(w.w.statusText().contains(c.saved + QStringLiteral(", ") + QString::fromUtf8(c.says)))
            << w.w.statusText().toStdString();
    }
}

// A name that failed is recorded nowhere: the title, Recent Files and the
// file saved for the next start name the database the tree shows.
TEST(MainWindow, AFileThatFailedToOpenIsNeverRecorded)
{
    const QString ini = iniFile();
    const QString good = test::sampleDatabase();
    const QString missing = test::tempDir() + QStringLiteral("/missing.db");
    const QString junk = test::tempDir() + QStringLiteral("/junk.db");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all");
    }
    {
        Window run(ini);
        run.w.openFile(good);
        run.dialogs.queueAnswer(QStringLiteral("Cancel")); // the open dialog a missing file brings up
        run.w.openFile(missing);
        QCoreApplication::processEvents();
        EXPECT_EQ(run.w.windowTitle(), QStringLiteral("sample.db — Orvale"));
        EXPECT_EQ(run.w.recentFiles(), QStringList{good});
        EXPECT_EQ(run.w.shownDatabase(), good) << "the tree still shows the file before";
        EXPECT_TRUE(run.w.statusText().contains(QStringLiteral("Could not find file"))) << run.w.statusText().toStdString();
        run.w.close();
    }
    {
        QSettings s(ini, QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("Orvale1/DatabaseName")).toString(), good);
    }
    {
        Window run(ini);
        run.w.openAtStart(QString());
        run.w.openFile(junk);
        QCoreApplication::processEvents();
        EXPECT_EQ(run.w.windowTitle(), QStringLiteral("Orvale")) << "no tree is shown";
        EXPECT_EQ(run.w.recentFiles(), QStringList{good});
        EXPECT_TRUE(run.w.statusText().contains(QStringLiteral("is not a database file"))) << run.w.statusText().toStdString();
        run.w.close();
    }
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Orvale1/DatabaseName")).toString(), QString());
    EXPECT_EQ(s.value(QStringLiteral("RecentFiles")).toStringList(), QStringList{good});
}

// The open dialog of a missing file can choose another: that one is recorded.
TEST(MainWindow, TheFileChosenInsteadOfAMissingOneIsRecorded)
{
    Window run(iniFile());
    const QString other = test::copyOfSampleDatabase();
    run.dialogs.queueAnswer(other);
    run.w.openFile(test::tempDir() + QStringLiteral("/missing.db"));
    QCoreApplication::processEvents();
    EXPECT_EQ(run.w.shownDatabase(), other);
    EXPECT_EQ(run.w.recentFiles(), QStringList{other});
    EXPECT_TRUE(run.w.statusText().startsWith(QStringLiteral("Opened sample.db: "))) << run.w.statusText().toStdString();
}

TEST(MainWindow, TheStatusBarSaysWhatHappened)
{
    Window run(iniFile());
    EXPECT_TRUE(run.w.statusText().startsWith(QStringLiteral("No database is open"))) << run.w.statusText().toStdString();
    run.w.openFile(test::sampleDatabase());
    EXPECT_EQ(run.w.statusText(), QStringLiteral("Opened sample.db: 11 tables, 4 queries."));

    // While the viewer is open: its records; once it is gone, the load again.
    QString whileOpen;
    run.dialogs.modalDriver = [&](QDialog &dialog) {
        auto *viewer = qobject_cast<frmDataGrid *>(&dialog);
        if (!viewer)
            return false;
        viewer->show();
        whileOpen = run.w.statusText();
        viewer->closeForm();
        return true;
    };
    TreeView &tv = *treeViewOf(run.w.control());
    menuNodeOf(run.w.control()) = *tv.node(QStringLiteral("Kregions"));
    run.w.control().findChild<PopupMenu *>()->item(QStringLiteral("mnuDBPUBrowse"))->trigger();
    EXPECT_EQ(whileOpen, QStringLiteral("Record set viewer: regions, 8 records."));
    EXPECT_EQ(run.w.statusText(), QStringLiteral("Opened sample.db: 11 tables, 4 queries."));
}

// A failure stays in the status bar until the user goes on in the window;
// then what is open shows, counted as the tree is now (a table deleted since
// the load no longer counts).
TEST(MainWindow, TheStatusBarSaysWhatHappenedLast)
{
    Window run(iniFile());
    run.w.show();
    run.w.openFile(test::copyOfSampleDatabase());
    const QString opened = run.w.statusText();
    ASSERT_EQ(opened, QStringLiteral("Opened sample.db: 11 tables, 4 queries."));
    run.w.control().setAllowDelete(true);
    TreeView &tv = *treeViewOf(run.w.control());
    auto deleteTable = [&](const char *name) {
        menuNodeOf(run.w.control()) = *tv.node(QStringLiteral("K") + QLatin1String(name));
        run.dialogs.queueAnswer(QStringLiteral("Yes"));
        run.w.control().findChild<PopupMenu *>()->item(QStringLiteral("mnuDBPUDelete"))->trigger();
        menuNodeOf(run.w.control()) = Node();
    };
    // regions is referred to by other tables: SQLite refuses.
    deleteTable("regions");
    const QString refusal = run.w.statusText();
    EXPECT_NE(refusal, opened);
    QTest::mouseMove(tv.viewport());
    EXPECT_EQ(run.w.statusText(), refusal) << "moving the pointer is not going on";
    QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, tv.visualRect(tv.node(QStringLiteral("Kcustomers"))->index()).center());
    EXPECT_EQ(run.w.statusText(), opened) << "the click succeeded: the failure is no longer what happened last";
    deleteTable("product_docs");
    EXPECT_EQ(run.w.statusText(), QStringLiteral("Opened sample.db: 10 tables, 4 queries."));
}

// Refresh, from the tree's F5 as from the popup's Refresh List, counts the
// tables and queries anew (here those another program added), and the
// database it opened anew is the one the window names.
TEST(MainWindow, RefreshCountsTheTreeAnew)
{
    for (const bool fromPopup : {false, true}) {
        SCOPED_TRACE(fromPopup ? "Refresh List" : "F5");
        Window run(iniFile());
        const QString db = test::copyOfSampleDatabase();
        run.w.openFile(db);
        ASSERT_EQ(run.w.statusText(), QStringLiteral("Opened sample.db: 11 tables, 4 queries."));
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(db.toUtf8().constData(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE added (x); CREATE VIEW seen AS SELECT x FROM added", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
        TreeView &tv = *treeViewOf(run.w.control());
        if (fromPopup)
            run.w.control().findChild<PopupMenu *>()->item(QStringLiteral("mnuDBPURefresh"))->trigger();
        else
            QTest::keyClick(&tv, Qt::Key_F5);
        ASSERT_TRUE(tv.node(QStringLiteral("Kadded")).ok());
        EXPECT_EQ(run.w.statusText(), QStringLiteral("Opened sample.db: 12 tables, 5 queries."));
        EXPECT_EQ(run.w.windowTitle(), QStringLiteral("sample.db — Orvale")) << "the database reopened is the one shown";
    }
}

// A text too long for the status bar ends in an ellipsis, whole in the tool tip.
TEST(MainWindow, ALongStatusIsCutWithAnEllipsis)
{
    Window run(iniFile());
    run.w.resize(420, 300);
    run.w.show();
    const QString missing = test::tempDir() + QStringLiteral("/") + QString(120, u'x') + QStringLiteral(".db");
    run.w.openFile(missing); // asks for another file, nobody answers, the failure shows
    auto *label = run.w.findChild<QLabel *>(QStringLiteral("statusMessage"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(run.w.statusText().contains(QString(120, u'x'))) << run.w.statusText().toStdString();
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_EQ(label->toolTip(), run.w.statusText());
    run.w.resize(4000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->text(), run.w.statusText()) << "room for all of it";
    EXPECT_TRUE(label->toolTip().isEmpty());
}

// A database that cannot be written says so at once, with the reason: in the
// title and in the status bar.
TEST(MainWindow, ADatabaseThatCannotBeWrittenSaysSoAtOnce)
{
    const QString folder = test::tempDir() + QStringLiteral("/kept");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inFolder = folder + QStringLiteral("/shop.db");
    ASSERT_TRUE(QFile::copy(test::sampleDatabase(), inFolder));
    const QString marked = test::copyOfSampleDatabase();
    QFile::setPermissions(marked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    struct Case {
        QString file;
        QString says;
    };
    // An Access file: one of Access 97's, a fixture where the fixtures are
    // kept read-only, and a copy that can be written.
    const QString access = test::accessFixture(QStringLiteral("schema_v2000.mdb"));
    QString accessCopy;
    if (!access.isEmpty()) {
        accessCopy = test::tempDir() + QStringLiteral("/schema.mdb");
        ASSERT_TRUE(QFile::copy(access, accessCopy));
        QFile::setPermissions(accessCopy, QFile::ReadOwner | QFile::WriteOwner);
    }
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QString jet3 = access.isEmpty() ? QString() : QFileInfo(test::accessFixture(QStringLiteral("nwind.mdb"))).absoluteFilePath();
    const QString accessFile =
        access.isEmpty() || (QFile::permissions(access) & anyWrite) ? QString() : QFileInfo(access).absoluteFilePath();
    for (const Case &c : {Case{inFolder, QStringLiteral("the folder '%1' cannot be written").arg(folder)},
                          Case{marked, QStringLiteral("the file '%1' cannot be written").arg(marked)},
                          Case{jet3, QStringLiteral("the Access database '%1' is in the Access 97 (Jet 3) format, which "
                                                    "this program keeps read-only").arg(jet3)},
                          Case{accessFile, QStringLiteral("the file '%1' cannot be written").arg(accessFile)},
                          Case{accessCopy, QString()},
                          Case{test::copyOfSampleDatabase(), QString()}}) {
        if (c.file.isEmpty())
            continue; // no Access fixtures
        SCOPED_TRACE(c.file.toStdString());
        Window run(iniFile());
        run.w.openFile(c.file);
        ASSERT_FALSE(run.w.shownDatabase().isEmpty()) << run.w.statusText().toStdString();
        EXPECT_EQ(run.w.windowTitle().contains(QStringLiteral("(read-only)")), !c.says.isEmpty()) << run.w.windowTitle().toStdString();
        if (c.says.isEmpty())
            EXPECT_FALSE(run.w.statusText().contains(QStringLiteral("Read-only"))) << run.w.statusText().toStdString();
        else
            EXPECT_TRUE(run.w.statusText().contains(QStringLiteral(" Read-only: ") + c.says)) << run.w.statusText().toStdString();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Whatever the engine gives as its reason: a server that only reads.
    auto standby = test::smallSchema();
    standby->readOnlyReason = QStringLiteral("the server is a hot standby: it only allows reading");
    test::FakeDatabase fake(standby);
    Window run(iniFile());
    run.w.openFile(standby->fileName);
    EXPECT_TRUE(run.w.windowTitle().contains(QStringLiteral("(read-only)"))) << run.w.windowTitle().toStdString();
    EXPECT_TRUE(run.w.statusText().endsWith(QStringLiteral(" Read-only: the server is a hot standby: it only allows reading.")))
        << run.w.statusText().toStdString();
}

// Two files of one name in Open Recent show as much of their folders as tells
// them apart; a file of a name of its own shows its name.
TEST(MainWindow, OpenRecentTellsFilesOfOneNameApart)
{
    const QString root = test::tempDir();
    QStringList files;
    for (const char *dir : {"a/data", "b/data", "c"}) {
        ASSERT_TRUE(QDir().mkpath(root + u'/' + QLatin1String(dir)));
        files << root + u'/' + QLatin1String(dir) + QStringLiteral("/shop.db");
        ASSERT_TRUE(QFile::copy(test::sampleDatabase(), files.last()));
    }
    files << test::copyOfSampleDatabase();
    Window run(iniFile());
    for (const QString &f : files)
        run.w.openFile(f);
    EXPECT_EQ(run.w.recentLabels(),
              (QStringList{QStringLiteral("sample.db"), QStringLiteral("shop.db — …/c"), QStringLiteral("shop.db — …/b/data"),
                           QStringLiteral("shop.db — …/a/data")}));
    QStringList menu;
    for (QAction *a : run.w.findChild<QMenu *>(QStringLiteral("menuRecent"))->actions())
        menu << a->text();
    EXPECT_EQ(menu, run.w.recentLabels());
}

TEST(MainWindow, TheMenusStandInTheUsualOrderHelpLast)
{
    Window run(iniFile());
    QStringList menus;
    for (QAction *a : run.w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus.join(u' ').toStdString(), "&File &Settings &View &Help");
}

// Help > About names the version, the libraries the program is built on and
// the licences.
TEST(MainWindow, TheAboutBoxNamesTheVersionTheLibrariesAndTheLicences)
{
    Window run(iniFile());
    QString text, title;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    run.w.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    EXPECT_EQ(title, QStringLiteral("About Orvale"));
    EXPECT_EQ(text, MainWindow::aboutText());
    for (const QString &part : {QStringLiteral("Orvale " ORVALE_PROGRAM_VERSION), QStringLiteral("Qt ") + QLatin1String(qVersion()),
                                QStringLiteral("SQLite 3."), QStringLiteral("libmdb (mdbtools) "), QStringLiteral("libpq (PostgreSQL) "),
                                QStringLiteral("(GNU LGPL 3)"), QStringLiteral("(public domain)"), QStringLiteral("Licence: ")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
}

// In another language the About box has no English words left: the
// libraries' licences and libpq's state, and the program's licence unless a
// build names one.
TEST(MainWindow, TheAboutBoxIsWhollyInTheUsersLanguage)
{
    ASSERT_EQ(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    const QString text = MainWindow::aboutText();
    installTranslations(QLocale(QStringLiteral("en_US")));
    EXPECT_TRUE(text.contains(QStringLiteral("SQLite 3."))) << text.toStdString();
    for (const char *english : {"Built on", "not loaded yet", "public domain", "or later", "Licence", "none stated"})
        EXPECT_FALSE(text.contains(QLatin1String(english))) << english << " in:\n" << text.toStdString();
}

TEST(MainWindow, ADroppedDatabaseFileOpens)
{
    Window run(iniFile());
    const QString db = test::copyOfSampleDatabase();
    auto dragged = [](const QString &path) {
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(path)});
        return mime;
    };
    {
        std::unique_ptr<QMimeData> folder(dragged(test::tempDir()));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, folder.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&run.w, &enter);
        EXPECT_FALSE(enter.isAccepted()) << "a folder is no database";
    }
    std::unique_ptr<QMimeData> file(dragged(db));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, file.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, file.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Opened once the drop has ended. (QTRY_COMPARE would end the test quietly
    // on a failure: it reports to QtTest, not to GoogleTest.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.w.shownDatabase() == db; }, 5000));
    EXPECT_EQ(run.w.recentFiles(), QStringList{db});
}

TEST(MainWindow, ShowsWhatItemSelectedTells)
{
    MainWindow w(nullptr);
    w.openFile(test::sampleDatabase());
    TreeView &tv = *treeViewOf(w.control());
    tv.userClick(*tv.node(QStringLiteral(">Properties>PageSize")));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemName"))->text(), QStringLiteral("PageSize"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemKind"))->text(), QStringLiteral("Property"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemType"))->text(), QStringLiteral("Long (4)"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemValue"))->text(), QStringLiteral("4096"));
    tv.userExpand(*tv.node(QStringLiteral("Kcustomers>Fields")));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemKind"))->text(), QStringLiteral("Collection"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemValue"))->text(), QStringLiteral("7")) << "the field count";

    // A table's record count: the tree lists what the engine knows without
    // counting; selected on its own, the property is counted.
    tv.userExpand(*tv.node(QStringLiteral("Kcustomers>Properties")));
    const Node count = *tv.node(QStringLiteral("Kcustomers>RecordCount"));
    EXPECT_TRUE(count.text()->endsWith(QStringLiteral(" (estimated)"))) << count.text()->toStdString()
        << ": the sample is analysed";
    tv.userClick(count);
    auto customers = (*openDatabase(test::sampleDatabase()))->openRecordset(QStringLiteral("customers"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemValue"))->text(), QString::number(*(*customers)->rowCount()));
}

// The settings live in the XDG configuration folder, orvale/orvale.ini; what
// an earlier version kept in Orvale/orvale.ini is taken over once, while the
// new file does not exist, and the old file is left as it was.
TEST(SettingsFile, FollowsXdgConfigHomeAndTakesOverTheOldFileOnce)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    const QString home = test::tempDir() + QStringLiteral("/config-home");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    EXPECT_EQ(settingsFile(), home + QStringLiteral("/orvale/orvale.ini"));
    EXPECT_EQ(oldSettingsFile(), home + QStringLiteral("/Orvale/orvale.ini"));
    {
        QSettings old(oldSettingsFile(), QSettings::IniFormat);
        old.setValue(QStringLiteral("Orvale1/AllowEdit"), true);
        old.setValue(QStringLiteral("RecentFiles"), QStringList{QStringLiteral("/a.db"), QStringLiteral("/b.db")});
    }
    {
        const auto settings = openSettings();
        EXPECT_EQ(settings->fileName(), settingsFile());
        EXPECT_TRUE(settings->value(QStringLiteral("Orvale1/AllowEdit")).toBool());
        EXPECT_EQ(settings->value(QStringLiteral("RecentFiles")).toStringList().size(), 2);
        settings->setValue(QStringLiteral("Orvale1/AllowEdit"), false);
    }
    {
        QSettings old(oldSettingsFile(), QSettings::IniFormat);
        old.setValue(QStringLiteral("Orvale1/AllowEdit"), true);
    }
    // Taken over once: the new file's own values win from then on.
    EXPECT_FALSE(openSettings()->value(QStringLiteral("Orvale1/AllowEdit")).toBool());
    EXPECT_TRUE(QSettings(oldSettingsFile(), QSettings::IniFormat).value(QStringLiteral("Orvale1/AllowEdit")).toBool());
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
}

// With a screen reader and the keyboard alone: each value on the right is
// heard with its title, every part that takes the focus is named, and Tab
// goes round them (the tree, the event log, the filter box).
TEST(MainWindow, EveryPartIsNamedAndTheKeyboardGoesRoundThem)
{
    MainWindow w(nullptr);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.openFile(test::sampleDatabase());
    TreeView &tv = *treeViewOf(w.control());
    const auto heard = [&w](const char *name) {
        return QAccessible::queryAccessibleInterface(w.findChild<QWidget *>(QLatin1String(name)))
            ->text(QAccessible::Name)
            .toStdString();
    };
    EXPECT_EQ(heard("itemName"), "Name: (nothing selected)");
    tv.userClick(*tv.node(QStringLiteral(">Properties>PageSize")));
    EXPECT_EQ(heard("itemName"), "Name: PageSize");
    EXPECT_EQ(heard("itemKind"), "Kind: Property");
    EXPECT_EQ(heard("itemType"), "Type: Long (4)");
    EXPECT_EQ(heard("itemValue"), "Value: 4096");
    tv.userClick(*tv.node(QStringLiteral("Kcustomers")));
    EXPECT_EQ(heard("itemType"), "Attributes: 0x00000000");

    // Qt's own parts of the window are named too: the filter's clear button.
    auto *filter = w.findChild<QLineEdit *>(QStringLiteral("filterBox"));
    filter->setText(QStringLiteral("cust"));
    QStringList buttons;
    for (QWidget *b : filter->findChildren<QWidget *>()) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
        if (a && a->role() == QAccessible::PushButton)
            buttons << a->text(QAccessible::Name);
    }
    EXPECT_EQ(buttons.join(u',').toStdString(), "Clear the filter");
    filter->clear();

    tv.setFocus();
    QStringList round;
    for (int i = 0; i < 4; ++i) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(focused);
        round << focused->objectName() + u'=' + a->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(round.join(u' ').toStdString(), "tvDatabase=Database schema eventLog=Events filterBox=Filter tables and queries "
                                          "tvDatabase=Database schema");
}

// The tree pane keeps its margin on the window's outer side in either
// direction: a right-to-left window does not put the filter box and the tree
// against its right edge.
TEST(MainWindow, TheTreePaneKeepsItsOuterMarginRightToLeft)
{
    const auto outerMargin = [](Qt::LayoutDirection direction) {
        MainWindow w(nullptr);
        w.setLayoutDirection(direction);
        w.resize(800, 500);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QWidget *filter = w.findChild<QLineEdit *>(QStringLiteral("filterBox"));
        const QWidget *pane = filter->parentWidget();
        const QRect box = filter->geometry();
        return direction == Qt::LeftToRight ? box.left() : pane->width() - 1 - box.right();
    };
    const int leftToRight = outerMargin(Qt::LeftToRight);
    EXPECT_GT(leftToRight, 0);
    EXPECT_EQ(outerMargin(Qt::RightToLeft), leftToRight);
}

// The object the side pane describes is deleted: the pane says nothing is
// selected, as the control's SelectedItem does.
TEST(MainWindow, TheSidePaneLetsADeletedObjectGo)
{
    Window run(iniFile());
    run.w.openFile(test::copyOfSampleDatabase());
    run.w.control().setAllowDelete(true);
    TreeView &tv = *treeViewOf(run.w.control());
    tv.userClick(*tv.node(QStringLiteral("Kprice_changes")));
    ASSERT_EQ(run.w.findChild<QLabel *>(QStringLiteral("itemName"))->text(), QStringLiteral("price_changes"));
    run.dialogs.queueAnswer(QStringLiteral("Yes"));
    QTest::keyClick(&tv, Qt::Key_Delete);
    ASSERT_FALSE(tv.node(QStringLiteral("Kprice_changes")).ok()) << run.asked().join(u'|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(run.w.findChild<QLabel *>(QStringLiteral("itemName"))->text(), QStringLiteral("(nothing selected)"));
    EXPECT_EQ(run.w.findChild<QLabel *>(QStringLiteral("itemKind"))->text(), QString());
    EXPECT_EQ(run.w.findChild<QLabel *>(QStringLiteral("itemType"))->text(), QString());
}

// The side pane describes the object as it is now: the value written through
// the property dialog (of the property shown, or of the field whose type and
// size it shows) and the name a rename gave.
TEST(MainWindow, TheSidePaneFollowsAnEditAndARename)
{
    Window run(iniFile());
    run.w.openFile(test::copyOfSampleDatabase());
    run.w.control().setAllowEdit(true);
    run.w.control().setAllowRename(true);
    TreeView &tv = *treeViewOf(run.w.control());
    auto label = [&](const char *name) { return run.w.findChild<QLabel *>(QLatin1String(name))->text(); };
    auto edit = [&](const QString &key, const QString &answer) {
        menuNodeOf(run.w.control()) = *tv.node(key);
        run.dialogs.queueAnswer(answer);
        run.w.control().findChild<PopupMenu *>()->item(QStringLiteral("mnuDBPUEdit"))->trigger();
        menuNodeOf(run.w.control()) = Node();
    };

    tv.userClick(*tv.node(QStringLiteral(">Properties>UserVersion")));
    ASSERT_EQ(label("itemValue"), QStringLiteral("3"));
    edit(QStringLiteral(">Properties>UserVersion"), QStringLiteral("8"));
    EXPECT_EQ(label("itemName"), QStringLiteral("UserVersion"));
    EXPECT_EQ(label("itemValue"), QStringLiteral("8")) << run.asked().join(u'|').toStdString();

    const QString email = QStringLiteral("Kcustomers>Fields>email");
    ASSERT_TRUE(run.w.control().selectNode(email));
    ASSERT_TRUE(run.w.control().expandNode(email));
    const QString before = label("itemValue");
    edit(QStringLiteral("Kcustomers>FieldsKcustomers>Fields>email>Size"), QStringLiteral("77"));
    EXPECT_NE(label("itemValue"), before);
    EXPECT_EQ(label("itemValue"), QStringLiteral("77")) << "the field's size, written through its property";

    ASSERT_TRUE(run.w.control().selectNode(QStringLiteral("Kcustomers")));
    ASSERT_EQ(label("itemName"), QStringLiteral("customers"));
    ASSERT_TRUE(tv.startLabelEdit().ok());
    ASSERT_TRUE(tv.commitLabelEdit(QStringLiteral("clients")).ok()) << run.asked().join(u'|').toStdString();
    EXPECT_EQ(label("itemName"), QStringLiteral("clients"));
    EXPECT_EQ(label("itemKind"), QStringLiteral("Table"));
}

// Every type code an engine reports has a name: PostgreSQL's Char and Time,
// Access's attachment and multi-valued fields included.
TEST(MainWindow, NamesEveryTypeCodeTheEnginesReport)
{
    for (int code : {DaoType::Boolean, DaoType::Byte, DaoType::Integer, DaoType::Long, DaoType::Currency,
                     DaoType::Single, DaoType::Double, DaoType::Date, DaoType::Binary, DaoType::Text,
                     DaoType::LongBinary, DaoType::Memo, DaoType::Guid, DaoType::BigInt, DaoType::VarBinary,
                     DaoType::Char, DaoType::Numeric, DaoType::Decimal, DaoType::Float, DaoType::Time,
                     DaoType::TimeStamp, DaoType::Attachment, DaoType::ComplexByte, DaoType::ComplexInteger,
                     DaoType::ComplexLong, DaoType::ComplexSingle, DaoType::ComplexDouble, DaoType::ComplexGuid,
                     DaoType::ComplexDecimal, DaoType::ComplexText})
        EXPECT_FALSE(daoTypeName(code).startsWith(QStringLiteral("Type "))) << code;
}

// A complex field's type is named as the Access engine names its kind.
TEST(MainWindow, NamesAComplexFieldsTypeAsItsComplexType)
{
    ORV_REQUIRE_FIXTURES();
    MainWindow w(nullptr);
    w.openFile(test::accessFixture(QStringLiteral("complexDataTestV2010.accdb")));
    TreeView &tv = *treeViewOf(w.control());
    tv.userExpand(*tv.node(QStringLiteral("KTable1")));
    tv.userExpand(*tv.node(QStringLiteral("KTable1>Fields")));
    struct Case {
        const char *field;
        const char *shown;
    };
    for (const Case &c : {Case{"multi-value-data", "Multi-valued Text (109)"}, Case{"attach-data", "Attachment (101)"}}) {
        const QString key = QStringLiteral("KTable1>Fields>") + QLatin1String(c.field);
        tv.userClick(*tv.node(key));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("itemType"))->text().toStdString(), c.shown);
        tv.userExpand(*tv.node(key));
        auto complexType = tv.node(QStringLiteral("KTable1>Fields") + key + QStringLiteral(">ComplexType"));
        ASSERT_TRUE(complexType.ok()) << c.field;
        EXPECT_TRUE(QString::fromUtf8(c.shown).startsWith(complexType->text()->section(u'=', 1))) << c.field;
    }
}

// What the panel tells stands whole in it: each value takes the width of its
// column and as many lines as its text needs there.
TEST(MainWindow, ShowsEachValueWhole)
{
    MainWindow w(nullptr);
    w.resize(900, 620);
    w.openFile(test::sampleDatabase());
    w.show();
    TreeView &tv = *treeViewOf(w.control());
    auto *name = w.findChild<QLabel *>(QStringLiteral("itemName"));
    tv.userExpand(*tv.node(QStringLiteral("Kcustomers>Fields")));
    for (const char *key : {"Korder_totals", "Kcustomers>Fields>email", ">Properties>Name"}) {
        tv.userClick(*tv.node(QString::fromLatin1(key)));
        QApplication::processEvents();
        for (const char *label : {"itemType", "itemValue"}) {
            auto *l = w.findChild<QLabel *>(QLatin1String(label));
            if (l->text().isEmpty())
                continue;
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << key << " " << label << " clipped";
            EXPECT_EQ(l->width(), name->width()) << key << " " << label << " narrower than its column";
        }
    }
}

struct PasswordCase {
    const char *name;
    const char *given;
    const char *kept;
};

class ConnectionStrings : public testing::TestWithParam<PasswordCase> {};

// What the window shows and keeps of a connection string never holds its password.
TEST_P(ConnectionStrings, AreKeptWithoutTheirPassword)
{
    const QString given = QString::fromUtf8(GetParam().given);
    EXPECT_TRUE(isConnectionString(given));
    EXPECT_EQ(withoutPassword(given).toStdString(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ConnectionStrings,
    testing::Values(PasswordCase{"uri_with_password", "postgresql://ann:s3cret@db.example/shop", "postgresql://ann@db.example/shop"},
                    PasswordCase{"short_scheme", "postgres://ann:x@/shop?host=/tmp", "postgres://ann@/shop?host=/tmp"},
                    PasswordCase{"uri_query_password", "postgresql:///shop?user=ann&password=x&sslmode=off",
                                 "postgresql:///shop?user=ann&sslmode=off"},
                    PasswordCase{"uri_without_password", "postgresql://ann@db/shop", "postgresql://ann@db/shop"},
                    PasswordCase{"key_value", "host=/tmp dbname=shop password=s3cret user=ann", "host=/tmp dbname=shop user=ann"},
                    PasswordCase{"key_value_quoted", "dbname=shop password = 'a \\' secret' port=5433", "dbname=shop port=5433"}),
    [](const testing::TestParamInfo<PasswordCase> &info) { return std::string(info.param.name); });

TEST(ConnectionStrings, FileNamesAreNotConnectionStrings)
{
    for (const char *name : {"/tmp/a.db", "sample.db", "C:/data/x=1.mdb", "my file.accdb"})
        EXPECT_FALSE(isConnectionString(QString::fromUtf8(name))) << name;
}

TEST(MainWindow, TellsALoadsProgressInTheStatusBar)
{
    MainWindow w(nullptr);
    QStringList shown; // the status bar as each report left it
    QObject::connect(&w.control(), &Orvale::LoadProgress, &w, [&](int, int) { shown << w.statusText(); });
    w.openFile(test::sampleDatabase());
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first(), QStringLiteral("Opening the database..."));
    EXPECT_TRUE(w.statusText().startsWith(QStringLiteral("Opened sample.db"))) << w.statusText().toStdString();
}

} // namespace

namespace {

// File > Convert Database runs the control's command, offered for an Access
// database only; the window asks for it in the control's popup too.
TEST(MainWindow, ConvertsAnAccessDatabaseFromTheFileMenu)
{
    if (test::fixturesDir().isEmpty())
        GTEST_SKIP() << test::fixturesMissingMessage().toStdString();
    Window run(iniFile());
    QAction *convert = run.w.findChild<QAction *>(QStringLiteral("actionConvert"));
    ASSERT_NE(convert, nullptr);
    EXPECT_TRUE(run.w.control().allowConvert());
    EXPECT_FALSE(convert->isEnabled()) << "nothing is open";
    run.w.openFile(test::sampleDatabase());
    EXPECT_FALSE(convert->isEnabled()) << "an SQLite database does not convert";
    run.w.openFile(test::accessFixture(QStringLiteral("schema_v2000.mdb")));
    ASSERT_TRUE(convert->isEnabled());

    const QString target = test::tempDir() + QStringLiteral("/converted.db");
    for (const QString &answer : {QStringLiteral("target=") + target, QStringLiteral("Convert"), QStringLiteral("Close")})
        run.dialogs.queueAnswer(answer);
    convert->trigger();
    EXPECT_EQ(run.asked(), (QStringList{QStringLiteral("Convert Database"), QStringLiteral("Convert Database"),
                                        QStringLiteral("Convert Database")}));
    EXPECT_TRUE(QFile::exists(target));
}

} // namespace
