// Another connection holds the file's write lock (BEGIN EXCLUSIVE) while the
// user renames, deletes or edits: the user is told the file is locked within
// the busy timeout, the file stays as it was, and once the lock goes the same
// command works.

#include "faulttest.h"

#include <QElapsedTimer>

#include <sqlite3.h>

using namespace orv;
using namespace orv::test;

namespace {

// A second connection to the file, as another program holds it.
class OtherConnection {
public:
    explicit OtherConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close_v2(m_db); }
    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3 *m_db = nullptr;
};

struct LockedCommand {
    const char *name;
    const char *journal;  // the file's journal mode
    const char *node;     // the node under the popup
    const char *item;     // the popup item
    const char *answer;   // the question's answer, or the label typed
    const char *unchanged; // a node whose text must stay as it was
};

// The file with its write-ahead log, if any: a change in WAL mode reaches the
// log first.
QByteArray stateOf(const QString &path)
{
    return bytesOf(path) + bytesOf(path + QStringLiteral("-wal"));
}

class LockedFile : public FaultTest, public testing::WithParamInterface<LockedCommand> {
protected:
    void run(const LockedCommand &c)
    {
        dialogs.clearLog();
        if (QByteArray(c.item) == "mnuDBPURename") {
            command(QString::fromLatin1(c.node), c.item);
            ASSERT_TRUE(tree().editingNode()) << "no label edit began";
            (void)tree().commitLabelEdit(QString::fromLatin1(c.answer));
        } else {
            dialogs.queueAnswer(QString::fromLatin1(c.answer));
            if (QByteArray(c.item) == "mnuDBPUEdit")
                dialogs.queueAnswer(QStringLiteral("Cancel")); // should the dialog stay open on a refusal
            command(QString::fromLatin1(c.node), c.item);
            drainAnswers();
        }
    }
};

TEST_P(LockedFile, ClearMessageWithinTheBusyTimeoutAndTheFileUnchanged)
{
    const LockedCommand &c = GetParam();
    const QString path = makeFile();
    {
        OtherConnection setup(path);
        ASSERT_TRUE(setup.exec((QByteArray("PRAGMA journal_mode = ") + c.journal).constData()));
    }
    open(path);
    for (const char *k : {">Properties", "Kcustomers>Fields", "Korders>Indexes", "Kbig_orders"})
        expand(QString::fromLatin1(k));
    const QString before = text(QString::fromLatin1(c.unchanged));
    const QString beforeTree = treeLines(control);

    auto other = std::make_unique<OtherConnection>(path);
    ASSERT_TRUE(other->exec("BEGIN EXCLUSIVE"));
    const QByteArray bytes = stateOf(path);

    QElapsedTimer timer;
    timer.start();
    run(c);
    const qint64 waited = timer.elapsed();

    // A hang guard, not a speed target: the busy timeout is a few seconds.
    EXPECT_LT(waited, 10000) << "the command waited " << waited << " ms for the lock";
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty()) << "nothing told the user: " << log().toStdString();
    EXPECT_TRUE(shown.last().contains(QStringLiteral("locked"), Qt::CaseInsensitive)) << log().toStdString();
    EXPECT_EQ(text(QString::fromLatin1(c.unchanged)), before);
    EXPECT_EQ(treeLines(control), beforeTree);

    ASSERT_TRUE(other->exec("ROLLBACK"));
    other.reset();
    EXPECT_TRUE(stateOf(path) == bytes) << "the file changed under the lock";

    // With the lock gone the same command goes through.
    run(c);
    EXPECT_EQ(messages().filter(QStringLiteral("locked"), Qt::CaseInsensitive), QStringList()) << log().toStdString();
    EXPECT_FALSE(stateOf(path) == bytes) << "nothing was written once the lock was gone";
    expectStillUsable();
}

#define LOCKED_CASES(journal)                                                                                     \
    LockedCommand{"rename_table_" journal, journal, "Kcustomers", "mnuDBPURename", "clients", "Kcustomers"},       \
        LockedCommand{"rename_field_" journal, journal, "Kcustomers>Fields>email", "mnuDBPURename", "mail",        \
                      "Kcustomers>Fields>email"},                                                                \
        LockedCommand{"rename_index_" journal, journal, "Korders>Indexes>orders_customer", "mnuDBPURename", "oc",  \
                      "Korders>Indexes>orders_customer"},                                                        \
        LockedCommand{"rename_query_" journal, journal, "Kbig_orders", "mnuDBPURename", "large", "Kbig_orders"},   \
        LockedCommand{"delete_table_" journal, journal, "Korders", "mnuDBPUDelete", "Yes", "Korders"},             \
        LockedCommand{"delete_field_" journal, journal, "Kcustomers>Fields>email", "mnuDBPUDelete", "Yes",         \
                      "Kcustomers>Fields>email"},                                                                \
        LockedCommand{"delete_index_" journal, journal, "Korders>Indexes>orders_customer", "mnuDBPUDelete", "Yes", \
                      "Korders>Indexes>orders_customer"},                                                        \
        LockedCommand{"delete_query_" journal, journal, "Kbig_orders", "mnuDBPUDelete", "Yes", "Kbig_orders"},     \
        LockedCommand{"edit_property_" journal, journal, ">Properties>UserVersion", "mnuDBPUEdit", "7",            \
                      ">Properties>UserVersion"}

INSTANTIATE_TEST_SUITE_P(Commands, LockedFile, testing::Values(LOCKED_CASES("delete"), LOCKED_CASES("wal")),
                         [](const testing::TestParamInfo<LockedCommand> &i) { return std::string(i.param.name); });

} // namespace
