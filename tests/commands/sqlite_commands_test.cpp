// The commands on a real SQLite file: what they change is in the file when
// it is opened again, and what the engine refuses is shown with the engine's
// words while the tree keeps what the file holds.

#include "commandtest.h"

#include <QDialog>

#include "dbengine.h"
#include "testenv.h"

using namespace orv;
using namespace orv::test;

namespace {

// The tests lean on particular parts of this schema. The customer_id reference makes the engine
// refuse to drop customers while orders exists, orders_customer is the index that gets deleted,
// big_orders is the only view, and user_version 3 is the value the property tests start from.
const char *kSchema = R"sql(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT);
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers (id), total REAL);
CREATE INDEX orders_customer ON orders (customer_id);
CREATE VIEW big_orders AS SELECT * FROM orders WHERE total > 100;
INSERT INTO customers VALUES (1, 'Ann', 'ann@example.com');
INSERT INTO orders VALUES (1, 1, 150.0);
PRAGMA user_version = 3;
)sql";

// Each test gets a new file built from kSchema, runs a menu command on a node found by its key,
// and compares up to three things: the dialog log, the labels in the tree, and what a second
// connection reads from the file. Answers to dialogs have to be queued before the command runs,
// because the dialogs take them while it is running.
class SqliteCommands : public CommandTest {
protected:
    SqliteCommands() : CommandTest(nullptr) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        // The keys cover the folders whose children the tests address. A node such as
        // Kcustomers>Fields>email exists only once its folder has been opened, since folders are
        // filled on first expansion.
        file = loadNewFile(kSchema, {">Properties", "Kcustomers", "Kcustomers>Fields", "Kcustomers>Properties", "Korders",
                                     "Korders>Indexes"});
    }
    // What a fresh connection finds in the file.
    std::shared_ptr<Database> reopened()
    {
        // Opening the file a second time keeps the control's own objects out of the answer. A
        // failed open fails the test and returns null, so callers check the pointer before using
        // it.
        auto db = DBEngine::openDatabase(file);
        EXPECT_TRUE(db.ok());
        return db ? *db : nullptr;
    }
    // The names come in the collection's order, not sorted: after customers is renamed to people,
    // the expected list is people, orders. The engine's own sqlite_ tables are left out so that
    // the lists hold just what kSchema made.
    QStringList tables()
    {
        QStringList out;
        if (auto db = reopened())
            for (const auto &t : (*db->tableDefs())->items())
                if (!t->name().startsWith(QLatin1String("sqlite_")))
                    out << t->name();
        return out;
    }
    // Lists the columns when fields is true and the indexes when it is false. A table that is not
    // in the file gives an empty list.
    QStringList names(const QString &table, bool fields)
    {
        QStringList out;
        auto db = reopened();
        // A failed open is turned into the same kind of error as an unknown table, so the one
        // check below covers both.
        auto t = db ? (*db->tableDefs())->item(table) : Result<std::shared_ptr<TableDef>>(itemNotFound(table));
        if (!t)
            return out;
        if (fields) {
            for (const auto &f : (*(*t)->fields())->items())
                out << f->name();
        } else {
            for (const auto &i : (*(*t)->indexes())->items())
                out << i->name();
        }
        return out;
    }
    // For commands that must raise one message and nothing else. A wrong count is reported without
    // stopping, because a fatal assertion cannot be used in a function that returns a value; the
    // early return then keeps last() off an empty list.
    QString onlyMessage(int style)
    {
        const auto &entries = dialogs.log();
        EXPECT_EQ(entries.size(), 1) << log().toStdString();
        if (entries.isEmpty())
            return {};
        EXPECT_EQ(entries.last().kind, ScriptedDialogs::Entry::Message);
        EXPECT_EQ(entries.last().style, style);
        return entries.last().text;
    }

    QString file;
};

TEST_F(SqliteCommands, RenamedTableIsInTheFile)
{
    command(QStringLiteral("Kcustomers"), "mnuDBPURename");
    // The menu command only begins the label edit; the new name reaches the engine when the edit
    // is committed.
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("clients")));
    EXPECT_EQ(log(), QString());
    // The key keeps the name the table had at load, so the node is still Kcustomers although its
    // label is now clients. Later lookups must go on using the old key.
    EXPECT_EQ(text(QStringLiteral("Kcustomers")), QStringLiteral("clients"));
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("clients"), QStringLiteral("orders")}));
    // The tree goes on finding the table under its new name.
    command(QStringLiteral("Kcustomers>Fields>email"), "mnuDBPURename");
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("mail")));
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(names(QStringLiteral("clients"), true),
              (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("mail")}));
}

TEST_F(SqliteCommands, RenameToATakenNameIsRefusedAndTheLabelStays)
{
    command(QStringLiteral("Korders"), "mnuDBPURename");
    // The commit returns true even though the engine refuses the name; the refusal shows in the
    // message and in the unchanged label.
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("customers")));
    const QString message = onlyMessage(MsgStyle::Plain);
    // Only the clashing name is looked for, as the rest of the wording belongs to the engine.
    EXPECT_TRUE(message.contains(QLatin1String("customers"))) << message.toStdString();
    EXPECT_EQ(text(QStringLiteral("Korders")), QStringLiteral("orders"));
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("customers"), QStringLiteral("orders")}));
}

TEST_F(SqliteCommands, DeletedIndexIsGoneFromTheFile)
{
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("Korders>Indexes>orders_customer"), "mnuDBPUDelete");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Index?=Yes"));
    EXPECT_FALSE(exists(QStringLiteral("Korders>Indexes>orders_customer")));
    // No index is left because an INTEGER PRIMARY KEY in SQLite is the rowid itself and gets no
    // index of its own, which made orders_customer the only one on the table.
    EXPECT_EQ(names(QStringLiteral("orders"), false), QStringList());
}

TEST_F(SqliteCommands, TableOthersReferToIsRefusedAndKeepsItsNode)
{
    // A snapshot of the whole tree shows that the refused delete changed no node, not just that
    // Kcustomers is still there.
    const QString before = treeLines(control);
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("Kcustomers"), "mnuDBPUDelete");
    // The count is asserted because the checks below index entries 0 and 1: first the question,
    // then the engine's refusal.
    ASSERT_EQ(dialogs.log().size(), 2) << log().toStdString();
    EXPECT_EQ(entryText(dialogs.log()[0]), QStringLiteral("Message(36):Delete Table?=Yes"));
    const auto &refusal = dialogs.log()[1];
    EXPECT_EQ(refusal.style, MsgStyle::Plain);
    EXPECT_TRUE(refusal.text.contains(QLatin1String("orders"))) << refusal.text.toStdString();
    EXPECT_EQ(treeLines(control), before);
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("customers"), QStringLiteral("orders")}));

    // Once nothing refers to it, it goes.
    dialogs.queueAnswer(QStringLiteral("Yes"));
    // The referring table has to go first. The view big_orders still selects from orders, but that
    // does not hold up the drop.
    command(QStringLiteral("Korders"), "mnuDBPUDelete");
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("Kcustomers"), "mnuDBPUDelete");
    // Three deletes have been confirmed by now, yet the log is expected to hold only the last
    // question: entries of earlier commands do not carry over.
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Table?=Yes"));
    EXPECT_EQ(tables(), QStringList());
    EXPECT_FALSE(exists(QStringLiteral("Kcustomers")));
}

TEST_F(SqliteCommands, DeletedViewIsGoneFromTheFile)
{
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("Kbig_orders"), "mnuDBPUDelete");
    // Views are handled as queries, so the question speaks of a QueryDef.
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete QueryDef?=Yes"));
    auto db = reopened();
    ASSERT_TRUE(db);
    EXPECT_EQ((*db->queryDefs())->count(), 0);
}

TEST_F(SqliteCommands, EditedDatabasePropertyIsInTheFile)
{
    dialogs.queueAnswer(QStringLiteral("7"));
    command(QStringLiteral(">Properties>UserVersion"), "mnuDBPUEdit");
    EXPECT_EQ(log(), QStringLiteral("Form:UserVersion Property Value=7"));
    EXPECT_EQ(text(QStringLiteral(">Properties>UserVersion")), QStringLiteral("UserVersion=7"));
    auto db = reopened();
    ASSERT_TRUE(db);
    // SQLite keeps user_version in the file itself, so a new connection reads 7 instead of the 3
    // set by kSchema.
    EXPECT_EQ((*(*db->properties())->item(QStringLiteral("UserVersion")))->value()->toText(), QStringLiteral("7"));
}

TEST_F(SqliteCommands, RefusedValueKeepsTheDialogOpen)
{
    dialogs.queueAnswer(QStringLiteral("seven"));
    // The form comes back after the refusal and needs an answer of its own. The log therefore
    // holds three entries: the form with seven, the message, and the form again with Cancel.
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    command(QStringLiteral(">Properties>UserVersion"), "mnuDBPUEdit");
    ASSERT_EQ(dialogs.log().size(), 3) << log().toStdString();
    EXPECT_EQ(entryText(dialogs.log()[0]), QStringLiteral("Form:UserVersion Property Value=seven"));
    EXPECT_EQ(dialogs.log()[1].kind, ScriptedDialogs::Entry::Message);
    EXPECT_EQ(dialogs.log()[1].style, MsgStyle::Plain);
    EXPECT_FALSE(dialogs.log()[1].text.isEmpty());
    EXPECT_EQ(entryText(dialogs.log()[2]), QStringLiteral("Form:UserVersion Property Value=Cancel"));
    EXPECT_EQ(text(QStringLiteral(">Properties>UserVersion")), QStringLiteral("UserVersion=3"));
}

TEST_F(SqliteCommands, PropertyTheEngineWillNotWriteGetsTheWarning)
{
    // Keys of a table's properties leave out the Properties folder, unlike those of the database
    // folder, such as >Properties>UserVersion. No form answer is queued because the warning comes
    // in place of the form.
    command(QStringLiteral("Kcustomers>RecordCount"), "mnuDBPUEdit");
    EXPECT_EQ(log(), QStringLiteral("Message(48):'RecordCount' Property is Read Only!=OK"));
}

TEST_F(SqliteCommands, TableNameEditedInTheDialogRenamesAndRelabels)
{
    dialogs.queueAnswer(QStringLiteral("people"));
    command(QStringLiteral("Kcustomers>Name"), "mnuDBPUEdit");
    EXPECT_EQ(log(), QStringLiteral("Form:Name Property Value=people"));
    EXPECT_EQ(text(QStringLiteral("Kcustomers")), QStringLiteral("people"));
    // The Name line sits inside this folder although its key skips it. The new name must go to the
    // table's node above, not to the folder that is the line's direct parent.
    EXPECT_EQ(text(QStringLiteral("Kcustomers>Properties")), QStringLiteral("Properties"));
    EXPECT_EQ(text(QStringLiteral("Kcustomers>Name")), QStringLiteral("Name=people"));
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("people"), QStringLiteral("orders")}));
}

TEST_F(SqliteCommands, BrowseRecordsOpensTheViewerOnTheTable)
{
    dialogs.queueAnswer(QStringLiteral("Close"));
    command(QStringLiteral("Korders"), "mnuDBPUBrowse");
    EXPECT_EQ(log(), QStringLiteral("Form:orders=Close"));
    // A viewer that outlived its closing would still be found here as a child of the control.
    EXPECT_TRUE(control.findChildren<QDialog *>().isEmpty()) << "the viewer is released";
}

// Every table of the bundled sample opens in the viewer, with the system
// tables listed: the full-text table, its shadow tables, the schema table.
class SampleCommands : public CommandTest {
protected:
    SampleCommands() : CommandTest(nullptr) {}
};

TEST_F(SampleCommands, EveryTableOpensInTheViewer)
{
    // This has to come before the database name is set, because the setting takes effect only at
    // the next load.
    control.setAllowSys(true);
    control.setDatabaseName(sampleDatabase());
    ASSERT_TRUE(control.currentDatabase());
    QStringList browsed;
    // The top level also holds the database folder and any queries, so nodes are picked by tag.
    // The command takes the node's key and the log shows its text; the two differ by the K prefix
    // and any escaping.
    for (const Node &n : tree().topLevelNodes()) {
        if (n.tagText() != u"Table")
            continue;
        const QString name = n.text().valueOr({});
        browsed << name;
        dialogs.queueAnswer(QStringLiteral("Close"));
        command(n.key().valueOr({}), "mnuDBPUBrowse");
        EXPECT_EQ(log(), QStringLiteral("Form:%1=Close").arg(name));
    }
    // A tree that listed no tables would pass the loop untested; these names show that ordinary,
    // full-text, shadow and schema tables were all reached.
    for (const char *t : {"customers", "product_docs", "product_docs_data", "sqlite_schema"})
        EXPECT_TRUE(browsed.contains(QLatin1String(t))) << t;
}

// A virtual table whose module this program lacks: its node opens, clicks and
// browses without a crash, and the viewer says which module is missing.
TEST_F(SampleCommands, ATableOfAMissingModuleSaysSo)
{
    // CREATE VIRTUAL TABLE would fail at once for an unknown module, so the row is written
    // straight into the schema table, which SQLite permits only with writable_schema on. Its root
    // page is 0 because a virtual table has no storage of its own.
    control.setDatabaseName(makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE plain (x INTEGER);"
        "PRAGMA writable_schema = ON;"
        "INSERT INTO sqlite_schema VALUES ('table', 'ghost', 'ghost', 0, 'CREATE VIRTUAL TABLE ghost USING nowhere(p, q)');")));
    ASSERT_TRUE(control.currentDatabase());
    for (const char *k : {"Kghost", "Kghost>Fields", "Kghost>Indexes", "Kghost>Properties"}) {
        expand(QString::fromLatin1(k));
        click(QString::fromLatin1(k));
    }
    command(QStringLiteral("Kghost"), "mnuDBPUBrowse");
    EXPECT_EQ(log(), QStringLiteral("Message(0):Error:3251 The virtual table 'ghost' cannot be read: it needs the module "
                                    "'nowhere', which this program does not have.=OK"));
    EXPECT_TRUE(control.findChildren<QDialog *>().isEmpty()) << "the viewer is released";
}

} // namespace
