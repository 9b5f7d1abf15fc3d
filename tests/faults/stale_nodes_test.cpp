// Node references the commands act on, kept past the life of their node:
// MenuNode and EditNode, across a
// reload of the tree, then used by each command. The user gets an error
// message or nothing; never a crash, and never a change to an object other
// than the one whose node was chosen.

#include "faulttest.h"

using namespace orv;
using namespace orv::test;

namespace {

struct StaleUse {
    const char *name;
    const char *node;     // MenuNode before the reload
    const char *item;     // the command run afterwards
    const char *answer;   // answers queued for it
};

const StaleUse kUses[] = {
    {"browse_table", "Kcustomers", "mnuDBPUBrowse", "Close"},
    {"edit_table_property", "Kcustomers>Name", "mnuDBPUEdit", "people"},
    {"edit_field_property", "Kcustomers>FieldsKcustomers>Fields>email>Required", "mnuDBPUEdit", "True"},
    {"edit_database_property", ">Properties>UserVersion", "mnuDBPUEdit", "9"},
    {"rename_table", "Kcustomers", "mnuDBPURename", "people"},
    {"rename_field", "Kcustomers>Fields>email", "mnuDBPURename", "mail"},
    {"delete_table", "Korders", "mnuDBPUDelete", "Yes"},
    {"delete_field", "Kcustomers>Fields>email", "mnuDBPUDelete", "Yes"},
    {"delete_index", "Korders>Indexes>orders_customer", "mnuDBPUDelete", "Yes"},
    {"delete_query", "Kbig_orders", "mnuDBPUDelete", "Yes"},
};

const char *kReloads[] = {"refresh_list", "same_name_again", "another_file_and_back"};

class StaleNode : public FaultTest, public testing::WithParamInterface<std::tuple<StaleUse, int>> {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        open(makeFile());
        for (const char *k : {">Properties", "Kcustomers>Fields", "Kcustomers>Fields>email", "Kcustomers>Properties",
                              "Korders>Indexes"})
            expand(QString::fromLatin1(k));
    }
    void reload(int how)
    {
        switch (how) {
        case 0: // Refresh List, run as the popup runs it
            menu().item(QStringLiteral("mnuDBPURefresh"))->trigger();
            break;
        case 1:
            control.setDatabaseName(file);
            break;
        default:
            control.setDatabaseName(makeSqliteDatabase(QStringLiteral("CREATE TABLE customers (id INTEGER, email TEXT);")));
            control.setDatabaseName(file);
            break;
        }
    }
    // The command as the popup runs it, whatever the popup shows now.
    void trigger(const char *item, const char *answer)
    {
        dialogs.clearLog();
        dialogs.queueAnswer(QString::fromLatin1(answer));
        menu().item(QString::fromLatin1(item))->trigger();
        // A label edit the command began ends as the user would end it.
        if (tree().editingNode())
            (void)tree().commitLabelEdit(QString::fromLatin1(answer));
        drainAnswers();
    }
    // What the file holds, object by object, as a fresh connection reads it.
    QString schema() const
    {
        auto db = DBEngine::openDatabase(file);
        if (!db)
            return QStringLiteral("cannot open");
        QStringList out;
        for (const auto &t : (*(*db)->tableDefs())->items()) {
            QStringList fields;
            for (const auto &f : (*t->fields())->items()) {
                QString required;
                if (auto p = (*f->properties())->item(QStringLiteral("Required")))
                    required = (*p)->value().valueOr(Variant()).toText();
                fields << f->name() + u'=' + required;
            }
            QStringList indexes;
            for (const auto &x : (*t->indexes())->items())
                indexes << x->name();
            out << t->name() + u'(' + fields.join(u',') + u';' + indexes.join(u',') + u')';
        }
        for (const auto &q : (*(*db)->queryDefs())->items())
            out << q->name();
        out << (*(*(*db)->properties())->item(QStringLiteral("UserVersion")))->value().valueOr(Variant()).toText();
        return out.join(u' ');
    }
};

TEST_P(StaleNode, ErrorOrNothingAndNoWriteToAnyObject)
{
    const auto &[use, how] = GetParam();
    rightClick(QString::fromLatin1(use.node));
    ASSERT_TRUE(menuNode().isAlive());
    ASSERT_EQ(menuNode(), node(QString::fromLatin1(use.node)));
    const QString before = schema();

    reload(how);
    ASSERT_FALSE(menuNode().isAlive()) << "the reload kept the old node";
    // The user goes on clicking (which moves the selection, not MenuNode).
    click(QStringLiteral("Korders"));
    const QString reloaded = treeLines(control);

    trigger(use.item, use.answer);
    for (const auto &e : dialogs.log())
        EXPECT_TRUE(e.kind == ScriptedDialogs::Entry::Message && e.style == MsgStyle::Plain)
            << "the stale node led to more than a message: " << log().toStdString();
    EXPECT_EQ(schema(), before) << log().toStdString();
    EXPECT_EQ(treeLines(control), reloaded);
    expectStillUsable();
}

INSTANTIATE_TEST_SUITE_P(Commands, StaleNode, testing::Combine(testing::ValuesIn(kUses), testing::Range(0, 3)),
                         [](const testing::TestParamInfo<std::tuple<StaleUse, int>> &i) {
                             return std::string(std::get<0>(i.param).name) + "_after_" + kReloads[std::get<1>(i.param)];
                         });

// A label edit that began before a reload ends after it: the rename it asks
// for has no node to name its object, and the file keeps every name.
TEST_F(FaultTest, EditNodeKeptAcrossAReload)
{
    open(makeFile());
    expand(QStringLiteral("Kcustomers>Fields"));
    command(QStringLiteral("Kcustomers>Fields>email"), "mnuDBPURename");
    ASSERT_TRUE(tree().editingNode());
    const QByteArray bytes = bytesOf(file);

    control.setDatabaseName(file);
    EXPECT_FALSE(tree().editingNode()) << "the editor outlived its node";
    EXPECT_FALSE(tree().commitLabelEdit(QStringLiteral("mail")).ok());

    // The tree's own event, as a late editor would send it with EditNode gone.
    dialogs.clearLog();
    bool cancel = false;
    Q_EMIT tree().afterLabelEdit(&cancel, QStringLiteral("mail"));
    EXPECT_TRUE(cancel);
    ASSERT_EQ(messages().size(), 1) << log().toStdString();
    EXPECT_TRUE(bytesOf(file) == bytes);
    expectStillUsable();
}

// A right-click in one control leaves another control's commands where they
// were: they never act on a node of this control, nor on this database.
TEST_F(FaultTest, MenuNodeOfAnotherControl)
{
    const QString mine = makeFile();
    const QString theirs = makeFile();
    open(mine);
    expand(QStringLiteral("Kcustomers>Fields"));
    expand(QStringLiteral(">Properties"));
    ScriptedDialogs otherDialogs;
    Orvale other;
    other.setDialogService(&otherDialogs);
    other.setAllowRename(true);
    other.setAllowDelete(true);
    other.setAllowEdit(true);
    other.setDatabaseName(theirs);
    const QByteArray mineBytes = bytesOf(mine), theirBytes = bytesOf(theirs);

    for (const char *key : {"Kcustomers", "Kcustomers>Fields>email", ">Properties>UserVersion"}) {
        rightClick(QString::fromLatin1(key));
        for (const char *item : {"mnuDBPUDelete", "mnuDBPURename", "mnuDBPUEdit", "mnuDBPUBrowse"}) {
            SCOPED_TRACE(std::string(key) + " " + item);
            otherDialogs.clearLog();
            otherDialogs.queueAnswer(QStringLiteral("Yes"));
            other.findChild<QAction *>(QString::fromLatin1(item))->trigger();
            if (treeViewOf(other)->editingNode())
                (void)treeViewOf(other)->commitLabelEdit(QStringLiteral("renamed"));
            while (otherDialogs.pendingAnswers() > 0)
                otherDialogs.takeQueuedAnswer();
            for (const auto &e : otherDialogs.log())
                EXPECT_EQ(e.kind, ScriptedDialogs::Entry::Message) << "the other control asked about our node";
        }
    }
    EXPECT_TRUE(bytesOf(theirs) == theirBytes) << "the other control changed its file for a node of ours";
    EXPECT_TRUE(bytesOf(mine) == mineBytes);
    EXPECT_TRUE(node(QStringLiteral("Kcustomers")).isAlive());
    expectStillUsable();
}

// Another program drops the object of a node (the control read and cached it
// before); a click on the node then hands the host nothing.
struct DroppedElsewhere {
    const char *name;
    const char *key;
    const char *sql;
};

class DroppedByAnotherProgram : public FaultTest, public testing::WithParamInterface<DroppedElsewhere> {};

TEST_P(DroppedByAnotherProgram, ClickSelectsNothingAndRaisesNothing)
{
    open(makeFile());
    for (const char *k : {"Kcustomers>Fields", "Kcustomers>Fields>email", "Korders>Indexes", "Kbig_orders"})
        expand(QString::fromLatin1(k));
    const QString key = QString::fromLatin1(GetParam().key);
    EventSpy spy(control);
    click(key);
    ASSERT_NE(spy.take(), QString());
    ASSERT_TRUE(changeElsewhere(file, GetParam().sql));
    click(QStringLiteral("Kcustomers"));
    ASSERT_NE(spy.take(), QString());
    click(key);
    EXPECT_EQ(spy.take(), QString());
    EXPECT_EQ(control.selectedItem(), nullptr);
    EXPECT_EQ(messages(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DroppedByAnotherProgram,
    testing::Values(DroppedElsewhere{"table", "Korders", "DROP TABLE orders"},
                    DroppedElsewhere{"fields_of_the_table", "Korders>Fields", "DROP TABLE orders"},
                    DroppedElsewhere{"view", "Kbig_orders", "DROP VIEW big_orders"},
                    DroppedElsewhere{"field", "Kcustomers>Fields>email", "ALTER TABLE customers DROP COLUMN email"},
                    DroppedElsewhere{"field_property", "Kcustomers>FieldsKcustomers>Fields>email>Required",
                                     "ALTER TABLE customers DROP COLUMN email"},
                    DroppedElsewhere{"index", "Korders>Indexes>orders_customer", "DROP INDEX orders_customer"},
                    DroppedElsewhere{"table_renamed", "Korders", "ALTER TABLE orders RENAME TO purchases"}),
    [](const testing::TestParamInfo<DroppedElsewhere> &i) { return std::string(i.param.name); });

} // namespace
