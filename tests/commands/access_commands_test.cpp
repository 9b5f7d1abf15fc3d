// The commands on a copy of a real Access file: renames by label edit and
// through the Name property, deletes after their question, property values
// through the dialog (a Boolean through its check box). What they change is
// in the file when it is opened again, in the readers we did not write too;
// what the writer refuses is shown in its words while the tree keeps what
// the file holds.

#include "commandtest.h"

#include "daotesting.h"
#include "dbengine.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>

using namespace orv;
using namespace orv::test;

namespace {

// Runs the tree's rename, delete and edit commands on a writable copy of an Access file and checks
// that the changes reach the disk. A test picks a popup item, supplies the value by a label edit
// or a queued dialog answer, then compares the node texts and the dialog log. The file itself is
// read back through DBEngine or through the mdb-tools programs, whose trimmed standard output
// run() returns. Refused changes are checked by the message's wording and by names that stay as
// they were.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 60 seconds. Standard error is not read, so a program that fails to start gives
    // an empty string.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The null schema means that no fake database exists here, so load() and schema(), which
// dereference it, must not be used. Tests work on the copy named by file.
class AccessCommands : public CommandTest {
protected:
    AccessCommands() : CommandTest(nullptr) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        ORV_REQUIRE_FIXTURES();
        const QString dir = tempDir();
        for (const char *f : {"schema_v2000.mdb", "linkee_v2000.mdb"}) {
            ASSERT_TRUE(QFile::copy(accessFixture(QString::fromLatin1(f)), dir + u'/' + QString::fromLatin1(f)));
            // QFile::copy() carries the source's permissions over, so the copy of a read-only
            // fixture would be read-only too and refuse the writes.
            QFile::setPermissions(dir + u'/' + QString::fromLatin1(f), QFile::ReadOwner | QFile::WriteOwner);
        }
        file = dir + QStringLiteral("/schema_v2000.mdb");
        setFlags(true, true, true);
        control.setDatabaseName(file);
        ASSERT_TRUE(control.currentDatabase()) << "the file did not open";
        // Parents come before their children: expand() looks the node up by key and records a
        // failure when it is not in the tree yet.
        for (const char *k : {"KCustomers", "KCustomers>Fields", "KCustomers>Indexes", "KCustomers>Properties",
                              "KCustomers>Fields>Name", "KCustomers>Fields>Country", "KGermanCustomers"})
            expand(QString::fromLatin1(k));
    }
    // Asks DBEngine for the file again instead of using the control's current database. A failed
    // open is recorded and gives null, so callers assert on the result before using it.
    std::shared_ptr<Database> reopened()
    {
        auto db = DBEngine::openDatabase(file);
        EXPECT_TRUE(db.ok());
        return db ? *db : nullptr;
    }
    // Returns the text of the one message logged, without its style and answer. The checks are not
    // fatal, so an empty log has to return early, before last() is called on an empty list.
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

TEST_F(AccessCommands, RenamedTableIsInTheFileAndItsQueriesFollow)
{
    command(QStringLiteral("KCustomers"), "mnuDBPURename");
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("Clients")));
    EXPECT_EQ(log(), QString());
    // The key keeps the old name while the label changes, which is why the later lookups still say
    // KCustomers.
    EXPECT_EQ(text(QStringLiteral("KCustomers")), QStringLiteral("Clients"));
    // The tree goes on finding the table under its new name.
    command(QStringLiteral("KCustomers>Fields>Country"), "mnuDBPURename");
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("Land")));
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}), QStringLiteral("Clients\nOrders"));
    // Both renames show in the one stored query: the table as Clients, and the field in its
    // condition as Clients.Land.
    EXPECT_EQ(run(QStringLiteral("mdb-queries"), {file, QStringLiteral("GermanCustomers")}),
              QStringLiteral("SELECT Clients.Name,Clients.Credit FROM [Clients] WHERE (((Clients.Land)=\"Germany\")) "
                             "ORDER BY Clients.Name DESCENDING"));
    auto db = reopened();
    ASSERT_TRUE(db);
    EXPECT_TRUE(tableOf(*db, QStringLiteral("Clients")));
}

TEST_F(AccessCommands, ANameAccessRefusesIsShownWithItsRuleAndTheLabelStays)
{
    command(QStringLiteral("KCustomers>Fields>Name"), "mnuDBPURename");
    // True means only that the edit was taken. The refusal arrives as a message, and the label
    // goes back to Name.
    ASSERT_TRUE(tree().commitLabelEdit(QStringLiteral("Name!")));
    EXPECT_EQ(onlyMessage(MsgStyle::Plain),
              QStringLiteral("Cannot rename field 'Name' of table 'Customers' to 'Name!': an Access name cannot contain a "
                             "period (.), an exclamation point (!), an accent grave (`) or brackets ([ ]); this one has '!'."));
    EXPECT_EQ(text(QStringLiteral("KCustomers>Fields>Name")), QStringLiteral("Name"));
}

TEST_F(AccessCommands, DeletedIndexIsGoneFromTheFile)
{
    // Queued before the command, because the question is asked while the menu item is being
    // triggered.
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("KCustomers>Indexes>UniqueName"), "mnuDBPUDelete");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Index?=Yes"));
    EXPECT_FALSE(exists(QStringLiteral("KCustomers>Indexes>UniqueName")));
    // mdb-schema reads the file by itself, so this looks past the tree, which has already dropped
    // the node.
    EXPECT_FALSE(run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), QStringLiteral("Customers"), file, QStringLiteral("postgres")})
                     .contains(QStringLiteral("uniquename")));
}

TEST_F(AccessCommands, ATableARelationshipUsesIsRefusedWithTheWriterWords)
{
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("KOrders"), "mnuDBPUDelete");
    // Fatal because the next lines index both entries: the question first, then the refusal, which
    // comes only after the user has said Yes.
    ASSERT_EQ(dialogs.log().size(), 2) << log().toStdString();
    EXPECT_EQ(entryText(dialogs.log()[0]), QStringLiteral("Message(36):Delete Table?=Yes"));
    EXPECT_EQ(entryText(dialogs.log()[1]),
              QStringLiteral("Message(0):Cannot delete table 'Orders': it is part of the relationship 'CustomersOrders'; "
                             "delete the relationship first.=OK"));
    EXPECT_EQ(run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}), QStringLiteral("Customers\nOrders"));
}

TEST_F(AccessCommands, ABooleanWrittenThroughTheDialogStaysABoolean)
{
    dialogs.queueAnswer(QStringLiteral("True"));
    // A field property's key is the Fields node's key, the field's whole key and the property name
    // run together: 'KCustomers>Fields' + 'KCustomers>Fields>Country' + '>Required'.
    command(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Required"), "mnuDBPUEdit");
    EXPECT_EQ(log(), QStringLiteral("Form:Required Property Value=True"));
    EXPECT_EQ(text(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Required")), QStringLiteral("Required=True"));
    auto db = reopened();
    ASSERT_TRUE(db);
    auto p = *(*(*(*tableOf(*db, QStringLiteral("Customers"))->fields())->item(QStringLiteral("Country")))->properties())
                  ->item(QStringLiteral("Required"));
    // The answer was the text "True", so both the property's declared type and the type of its
    // value are checked for having stayed Boolean.
    EXPECT_EQ(p->type(), DaoType::Boolean);
    EXPECT_EQ(p->value()->type(), Variant::Boolean);
    EXPECT_TRUE(run(QStringLiteral("mdb-prop"), {file, QStringLiteral("Customers")})
                    .contains(QStringLiteral("name: Country\n\tDefaultValue: \"Germany\"\n\tRequired: yes")));
    // The same setting seen from the table's design: a required field is printed as NOT NULL.
    EXPECT_TRUE(run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), QStringLiteral("Customers"), file})
                    .contains(QStringLiteral("[Country]\t\t\tText (20) NOT NULL")));
}

TEST_F(AccessCommands, ATextPropertyIsAddedAndRemovedByAnEmptyValue)
{
    // Caption is offered on every field of a file the writer writes, empty
    // until set.
    EXPECT_EQ(text(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Caption")), QStringLiteral("Caption="));
    dialogs.queueAnswer(QStringLiteral("Land"));
    command(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Caption"), "mnuDBPUEdit");
    EXPECT_EQ(text(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Caption")), QStringLiteral("Caption=Land"));
    EXPECT_TRUE(run(QStringLiteral("mdb-prop"), {file, QStringLiteral("Customers")}).contains(QStringLiteral("\tCaption: Land")));
    // An empty answer removes the property from the file, while the tree goes on listing it with
    // nothing after the equals sign.
    dialogs.queueAnswer(QString());
    command(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Caption"), "mnuDBPUEdit");
    EXPECT_EQ(text(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Caption")), QStringLiteral("Caption="));
    EXPECT_FALSE(run(QStringLiteral("mdb-prop"), {file, QStringLiteral("Customers")}).contains(QStringLiteral("Caption: Land")));
}

TEST_F(AccessCommands, TableNameEditedInTheDialogRenamesAndRelabels)
{
    dialogs.queueAnswer(QStringLiteral("People"));
    command(QStringLiteral("KCustomers>Name"), "mnuDBPUEdit");
    EXPECT_EQ(log(), QStringLiteral("Form:Name Property Value=People"));
    // One edit of the Name property has to change two labels, the table's own node and the
    // property's node below it.
    EXPECT_EQ(text(QStringLiteral("KCustomers")), QStringLiteral("People"));
    EXPECT_EQ(text(QStringLiteral("KCustomers>Name")), QStringLiteral("Name=People"));
    EXPECT_EQ(run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}), QStringLiteral("People\nOrders"));
}

TEST_F(AccessCommands, APropertyTheWriterKeepsGetsTheReadOnlyWarning)
{
    command(QStringLiteral("KCustomers>RecordCount"), "mnuDBPUEdit");
    // The whole log is compared, so this also shows that no value form was opened.
    EXPECT_EQ(log(), QStringLiteral("Message(48):'RecordCount' Property is Read Only!=OK"));
    // A field's type: the warning, and why.
    command(QStringLiteral("KCustomers>FieldsKCustomers>Fields>Country>Type"), "mnuDBPUEdit");
    // command() clears the log before choosing the item, so the first warning is not part of this
    // text.
    EXPECT_EQ(log(), QStringLiteral("Message(48):'Type' Property is Read Only!\n\nCannot set the property 'Type' of "
                                    "field 'Country' of table 'Customers': a new type would have every row of the "
                                    "table written again, which this program does not do.=OK"));
}

} // namespace
