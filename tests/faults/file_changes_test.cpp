// Another program deletes, replaces or cuts the file while its tree is shown;
// the user then opens folders, browses records and refreshes the list. The
// control must not crash, must say what went wrong, must never write to the
// file the other program left (nor bring back a deleted one), and must load
// the next file as usual.

#include "faulttest.h"

#include <QRandomGenerator>

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

enum class After { Gone, TreeOfNewFile, Refused };

struct FileChange {
    const char *name;
    // Changes file as another program would; other is a second, sound database of the same engine.
    std::function<void(const QString &file, const QString &other)> apply;
    After refresh; // what Refresh List shows afterwards
};

void overwriteInPlace(const QString &file, const QByteArray &bytes)
{
    // The same file (same inode) with new contents, as an editor saving in place does.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray junk(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(20261220);
    for (char &c : b)
        c = char(gen.bounded(256));
    return b;
}

const FileChange kChanges[] = {
    {"deleted", [](const QString &f, const QString &) { ASSERT_TRUE(QFile::remove(f)); }, After::Gone},
    {"replaced_by_another_database_in_place",
     [](const QString &f, const QString &other) { overwriteInPlace(f, bytesOf(other)); }, After::TreeOfNewFile},
    {"replaced_by_another_database_renamed_over",
     [](const QString &f, const QString &other) {
         ASSERT_TRUE(QFile::remove(f));
         ASSERT_TRUE(QFile::copy(other, f));
     },
     After::TreeOfNewFile},
    {"replaced_by_junk_in_place", [](const QString &f, const QString &) { overwriteInPlace(f, junk(QFileInfo(f).size())); },
     After::Refused},
    {"truncated_to_half",
     [](const QString &f, const QString &) { ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() / 2)); }, After::Refused},
    {"truncated_to_nothing", [](const QString &f, const QString &) { ASSERT_TRUE(QFile::resize(f, 0)); }, After::Refused},
};

// Browse Records either shows the records it could read or says why it
// cannot, with the engine's number and words, and closes.
class FileChangeTest : public FaultTest {
protected:
    void expectViewerShownOrRefused(const QString &table)
    {
        const QString shown = log();
        EXPECT_TRUE(shown == QStringLiteral("Form:%1=Close").arg(table)
                    || (shown.startsWith(QStringLiteral("Message(0):Error:")) && !shown.contains(u'\n')))
            << shown.toStdString();
    }
};

std::string changeName(const testing::TestParamInfo<FileChange> &info)
{
    return info.param.name;
}

class SqliteFileChanged : public FileChangeTest, public testing::WithParamInterface<FileChange> {};

TEST_P(SqliteFileChanged, NothingWrittenAndTheControlStaysUsable)
{
    open(makeFile());
    ASSERT_TRUE(control.currentDatabase());
    expand(QStringLiteral("Kcustomers>Fields"));
    const QString shown = treeLines(control);
    const QString other = makeSqliteDatabase(QStringLiteral("CREATE TABLE replacement (x INTEGER); INSERT INTO replacement VALUES (42);"));

    GetParam().apply(file, other);
    const bool present = QFile::exists(file);
    const QByteArray left = bytesOf(file);

    dialogs.clearLog();
    expand(QStringLiteral("Korders>Fields"));
    expand(QStringLiteral("Korders>Indexes"));
    expand(QStringLiteral("Kbig_orders"));
    EXPECT_TRUE(treeLines(control).startsWith(shown.section(u'\n', 0, 0)));

    EXPECT_EQ(messages(), QStringList()) << "expansion reports nothing";

    dialogs.queueAnswer(QStringLiteral("Close"));
    command(QStringLiteral("Kcustomers"), "mnuDBPUBrowse");
    drainAnswers();
    expectViewerShownOrRefused(QStringLiteral("customers"));

    command(QStringLiteral("Kcustomers"), "mnuDBPURefresh");
    switch (GetParam().refresh) {
    case After::Gone:
        // The open-file dialog, as for any missing file; nobody answers and the tree stays.
        EXPECT_TRUE(log().contains(QStringLiteral("OpenFile:Open Database="))) << log().toStdString();
        EXPECT_EQ(treeLines(control).section(u'\n', 0, 0), shown.section(u'\n', 0, 0));
        break;
    case After::TreeOfNewFile:
        EXPECT_EQ(topLevel(), QStringLiteral("Properties,replacement"));
        EXPECT_EQ(messages(), QStringList());
        break;
    case After::Refused:
        // The reason, and no tree of a database other than the file holds.
        ASSERT_EQ(messages().size(), 1) << log().toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
        EXPECT_EQ(topLevel(), QString());
        EXPECT_FALSE(control.currentDatabase());
        break;
    }

    EXPECT_EQ(QFile::exists(file), present) << "a deleted file came back";
    EXPECT_TRUE(bytesOf(file) == left) << "the control wrote to the file another program left";
    expectStillUsable();
}

INSTANTIATE_TEST_SUITE_P(Changes, SqliteFileChanged, testing::ValuesIn(kChanges), changeName);

// A change asked for after another program deleted the file or put another
// one in its place: refused with what happened and what to do, nothing
// written, no file brought back.
struct ChangeAfter {
    const char *name;
    bool deleted; // else replaced by another database, renamed over it
    const char *says;
};

enum class Write { RenameTable, DeleteField, EditDatabaseProperty };
const char *kWriteNames[] = {"rename_table", "delete_field", "edit_database_property"};

class WriteAfterTheFileWent : public FaultTest, public testing::WithParamInterface<std::tuple<ChangeAfter, Write>> {
protected:
    void run(Write write)
    {
        switch (write) {
        case Write::RenameTable:
            command(QStringLiteral("Korders"), "mnuDBPURename");
            ASSERT_TRUE(tree().editingNode());
            (void)tree().commitLabelEdit(QStringLiteral("purchases"));
            break;
        case Write::DeleteField:
            dialogs.queueAnswer(QStringLiteral("Yes"));
            command(QStringLiteral("Kcustomers>Fields>email"), "mnuDBPUDelete");
            break;
        case Write::EditDatabaseProperty:
            dialogs.queueAnswer(QStringLiteral("9"));
            dialogs.queueAnswer(QStringLiteral("Cancel")); // the dialog stays open after a refusal
            command(QStringLiteral(">Properties>UserVersion"), "mnuDBPUEdit");
            break;
        }
        drainAnswers();
    }
};

TEST_P(WriteAfterTheFileWent, SaysWhatHappened)
{
    const auto &[change, write] = GetParam();
    open(makeFile());
    expand(QStringLiteral(">Properties"));
    expand(QStringLiteral("Kcustomers>Fields"));
    const QString other = makeSqliteDatabase(QStringLiteral("CREATE TABLE customers (id INTEGER, email TEXT);"));
    ASSERT_TRUE(QFile::remove(file));
    if (!change.deleted) {
        ASSERT_TRUE(QFile::copy(other, file));
    }
    const QByteArray left = bytesOf(file);

    dialogs.clearLog();
    run(write);
    QStringList shown = messages();
    shown.removeIf([](const QString &m) { return m.startsWith(QStringLiteral("Message(36):")); }); // the question
    ASSERT_EQ(shown.size(), 1) << log().toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    EXPECT_TRUE(shown.first().contains(QString::fromLatin1(change.says))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("Refresh the list"))) << shown.first().toStdString();
    EXPECT_FALSE(shown.first().contains(QStringLiteral("readonly database"))) << shown.first().toStdString();
    EXPECT_EQ(QFile::exists(file), !change.deleted) << "a deleted file came back";
    EXPECT_TRUE(bytesOf(file) == left) << "the control wrote to the file another program left";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WriteAfterTheFileWent,
    testing::Combine(testing::Values(ChangeAfter{"deleted", true, "was deleted or moved by another program"},
                                     ChangeAfter{"replaced", false, "was replaced by another program"}),
                     testing::Values(Write::RenameTable, Write::DeleteField, Write::EditDatabaseProperty)),
    [](const testing::TestParamInfo<std::tuple<ChangeAfter, Write>> &i) {
        return std::string(std::get<0>(i.param).name) + "_then_" + kWriteNames[int(std::get<1>(i.param))];
    });

// The same with an Access file (read through libmdb, which keeps its own
// handle on the file and reads pages long after opening).
class AccessFileChanged : public FileChangeTest, public testing::WithParamInterface<FileChange> {};

TEST_P(AccessFileChanged, NothingWrittenAndTheControlStaysUsable)
{
    ORV_REQUIRE_FIXTURES();
    open(copyOfAccessFixture(QStringLiteral("nwind.mdb")));
    ASSERT_TRUE(control.currentDatabase());
    expand(QStringLiteral("KCustomers>Fields"));
    const QString shown = treeLines(control);
    const QString other = copyOfAccessFixture(QStringLiteral("linkee_v2000.mdb"));

    GetParam().apply(file, other);
    const bool present = QFile::exists(file);
    const QByteArray left = bytesOf(file);

    dialogs.clearLog();
    expand(QStringLiteral("KOrders>Fields"));
    expand(QStringLiteral("KOrders>Indexes"));
    expand(QStringLiteral("KOrders>Properties"));
    expand(QStringLiteral("KInvoices"));

    EXPECT_EQ(messages(), QStringList()) << "expansion reports nothing";

    dialogs.queueAnswer(QStringLiteral("Close"));
    command(QStringLiteral("KCustomers"), "mnuDBPUBrowse");
    drainAnswers();
    expectViewerShownOrRefused(QStringLiteral("Customers"));

    command(QStringLiteral("KCustomers"), "mnuDBPURefresh");
    switch (GetParam().refresh) {
    case After::Gone:
        EXPECT_TRUE(log().contains(QStringLiteral("OpenFile:Open Database="))) << log().toStdString();
        EXPECT_EQ(treeLines(control).section(u'\n', 0, 0), shown.section(u'\n', 0, 0));
        break;
    case After::TreeOfNewFile:
        EXPECT_TRUE(topLevel().startsWith(QStringLiteral("Properties,"))) << topLevel().toStdString();
        EXPECT_FALSE(topLevel().contains(QStringLiteral("Customers"))) << topLevel().toStdString();
        EXPECT_EQ(messages(), QStringList());
        break;
    case After::Refused:
        ASSERT_EQ(messages().size(), 1) << log().toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
        EXPECT_EQ(topLevel(), QString());
        EXPECT_FALSE(control.currentDatabase());
        break;
    }

    EXPECT_EQ(QFile::exists(file), present);
    EXPECT_TRUE(bytesOf(file) == left) << "the control wrote to the file another program left";
    expectStillUsable();
}

INSTANTIATE_TEST_SUITE_P(Changes, AccessFileChanged, testing::ValuesIn(kChanges), changeName);

} // namespace
