// Loading: the top of the tree, its keys, texts, tags and images, the
// attach-type nodes, system tables, and what a failed open leaves behind.

#include "controltest.h"

#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

// Adds nothing to ControlTest; it groups the cases and is the base of the parameterised fixture
// below. A case shapes the fake schema, loads it by file name, then looks at the tree, the errors
// reported to the host and the dialog log.
class LoadingTest : public ControlTest {};

TEST_F(LoadingTest, BuildsTopLevelWithKeysTagsAndImages)
{
    load();
    // Without a key argument the printout includes the placeholders, which have only a text. The
    // database folder is filled at once, each table gets three folders with one placeholder
    // apiece, and a query holds its placeholder directly.
    EXPECT_EQ(treeLines(control).toStdString(),
              "Properties\t>Properties\tProperties\tProperty\n"
              "  Name=/fake/test.mdb\t>Properties>Name\tProperty\tProperty\n"
              "  Version=4.0\t>Properties>Version\tProperty\tProperty\n"
              "  UserVersion=7\t>Properties>UserVersion\tProperty\tProperty\n"
              "T1\tKT1\tTable\tTable\n"
              "  Fields\tKT1>Fields\tFields\tField\n"
              "    Dummy_Node\t\t\t\n"
              "  Indexes\tKT1>Indexes\tIndexes\tIndex\n"
              "    Dummy_Node\t\t\t\n"
              "  Properties\tKT1>Properties\tProperties\tProperty\n"
              "    Dummy_Node\t\t\t\n"
              "T2\tKT2\tTable\tTable\n"
              "  Fields\tKT2>Fields\tFields\tField\n"
              "    Dummy_Node\t\t\t\n"
              "  Indexes\tKT2>Indexes\tIndexes\tIndex\n"
              "    Dummy_Node\t\t\t\n"
              "  Properties\tKT2>Properties\tProperties\tProperty\n"
              "    Dummy_Node\t\t\t\n"
              "Q1\tKQ1\tQuery\tQuery\n"
              "  Dummy_Node\t\t\t");
    // Filled does not mean open: its three properties are there, but the folder starts closed.
    EXPECT_FALSE(node(QStringLiteral(">Properties")).expanded().value());
    EXPECT_EQ(currentNode(), node(QStringLiteral(">Properties")));
}

// One table as the engine reports it, and the text its attach-type node should get.
struct AttachCase {
    const char *name;
    std::optional<quint32> attributes; // nullopt: reading them fails
    const char *connect;
    const char *expectedText;          // nullptr: not attached
};

// LoadingTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in testing::Test a second time.
class AttachTypeTest : public LoadingTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachTypeTest, AttachTypeNodeText)
{
    const AttachCase &c = GetParam();
    FakeTable t;
    t.name = QStringLiteral("L");
    t.attributes = c.attributes ? Result<quint32>(*c.attributes)
                                : Result<quint32>(makeError(ErrorNumber::EngineError, QStringLiteral("unreadable")));
    t.connect = QString::fromUtf8(c.connect);
    // Replaces the default tables, so L is the only one in the tree.
    schema().tables = {t};
    load();
    // A local table gets the plain image and no attach-type node. The case ends here because the
    // lookups below need that node.
    if (!c.expectedText) {
        EXPECT_FALSE(tree().node(QStringLiteral("KL>AttachType")).ok());
        EXPECT_EQ(node(QStringLiteral("KL")).image().value(), QStringLiteral("Table"));
        return;
    }
    EXPECT_EQ(node(QStringLiteral("KL")).image().value(), QStringLiteral("Attached"));
    const Node at = node(QStringLiteral("KL>AttachType"));
    EXPECT_EQ(at.text().value(), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(at.image().value(), QStringLiteral("Attached"));
    EXPECT_TRUE(at.tag().value().isEmpty());
    // A true leaf: no placeholder either, so it cannot be opened.
    EXPECT_EQ(at.children().value(), 0);
}

// The text is the part of the connect string before the first semicolon, followed by " Table":
// "ODBC;DSN=sales" gives "ODBC Table", and "fts5" without a semicolon is taken whole. When that
// part is empty the text is "Microsoft Access Table". Unreadable attributes count as attached, so
// that table still gets a node.
INSTANTIATE_TEST_SUITE_P(
    Connects, AttachTypeTest,
    ::testing::Values(AttachCase{"JetLink", 0x40000000u, ";DATABASE=/x/other.mdb", "Microsoft Access Table"},
                      AttachCase{"OdbcLink", 0x20000000u, "ODBC;DSN=sales", "ODBC Table"},
                      AttachCase{"NoSemicolon", 0x20000000u, "fts5", "fts5 Table"},
                      AttachCase{"UnreadableAttributes", std::nullopt, "", "Microsoft Access Table"},
                      AttachCase{"LocalTable", 0u, "", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoadingTest, SystemTablesOnlyWithAllowSysAndOnlyAfterReload)
{
    // Either bit alone makes a table a system table, so each gets its own. The name carries the
    // bits in hexadecimal: Sys80000000 and Sys2.
    for (quint32 bits : {0x80000000u, 0x2u}) {
        FakeTable sys;
        sys.name = QStringLiteral("Sys%1").arg(bits, 0, 16);
        sys.attributes = bits;
        schema().tables.push_back(sys);
    }
    load();
    EXPECT_FALSE(tree().node(QStringLiteral("KSys80000000")).ok());
    EXPECT_FALSE(tree().node(QStringLiteral("KSys2")).ok());
    control.setAllowSys(true);
    EXPECT_FALSE(tree().node(QStringLiteral("KSys2")).ok()) << "takes effect at the next load";
    load();
    EXPECT_TRUE(tree().node(QStringLiteral("KSys80000000")).ok());
    EXPECT_TRUE(tree().node(QStringLiteral("KSys2")).ok());
}

TEST_F(LoadingTest, QueryNamedLikeATableIsLeftOutAndTouchesNothingElse)
{
    // Tables and queries share one key space: this query would need KT2, which the table already
    // has.
    schema().queries.push_back({QStringLiteral("T2"), {}});
    QStringList reported;
    QObject::connect(&control, &Orvale::ErrorReported, &control,
                     [&](int number, const QString &text) { reported << QString::number(number) + u' ' + text; });
    load();
    EXPECT_EQ(reported, QStringList{QStringLiteral("35602 Key is not unique in collection")});
    // Nothing of the refused query lands elsewhere: T2 keeps its tag and its
    // three folders, Q1 its single placeholder.
    EXPECT_EQ(treeLines(control, QStringLiteral("KT2")).toStdString(),
              "T2\tKT2\tTable\tTable\n"
              "  Fields\tKT2>Fields\tFields\tField\n"
              "  Indexes\tKT2>Indexes\tIndexes\tIndex\n"
              "  Properties\tKT2>Properties\tProperties\tProperty");
    // The printout above leaves out nodes without a key, so a stray placeholder under T2 would
    // only show in this count.
    EXPECT_EQ(node(QStringLiteral("KT2")).children().value(), 3);
    // Q1 is the query added just before; a placeholder meant for the refused one would make this
    // 2.
    EXPECT_EQ(node(QStringLiteral("KQ1")).children().value(), 1);
    EXPECT_TRUE(dialogs.log().isEmpty());
}

// In a key, a backslash goes before each ">" or backslash that belongs to a name. The table
// "A>Fields" becomes KA\>Fields and stays apart from KA>Fields, the folder of table A. The
// backslash needs this too: the folder of table "A\" would otherwise also be KA\>Fields.
TEST_F(LoadingTest, NamesWithArrowsGetTheirOwnKeys)
{
    FakeTable a;
    a.name = QStringLiteral("A");
    FakeTable tricky;
    tricky.name = QStringLiteral("A>Fields");
    FakeTable slash;
    slash.name = QStringLiteral("A\\");
    schema().tables = {a, tricky, slash};
    load();
    EXPECT_EQ(node(QStringLiteral("KA>Fields")).text().value(), QStringLiteral("Fields"));
    EXPECT_EQ(node(QStringLiteral("KA\\>Fields")).text().value(), QStringLiteral("A>Fields"));
    EXPECT_EQ(node(QStringLiteral("KA\\>Fields>Fields")).parent()->text().value(), QStringLiteral("A>Fields"));
    EXPECT_EQ(node(QStringLiteral("KA\\\\")).text().value(), QStringLiteral("A\\"));
    EXPECT_EQ(node(QStringLiteral("KA\\\\>Fields")).parent()->text().value(), QStringLiteral("A\\"));
}

TEST_F(LoadingTest, SameNameAgainReloads)
{
    load();
    // Remembered so that the check counts only the second load: setting the same name must open
    // the file exactly once more.
    const int opens = schema().opens;
    FakeTable t3;
    t3.name = QStringLiteral("T3");
    schema().tables.push_back(t3);
    load();
    EXPECT_EQ(schema().opens, opens + 1);
    EXPECT_TRUE(tree().node(QStringLiteral("KT3")).ok());
}

TEST_F(LoadingTest, RefreshListShowsTablesAddedElsewhere)
{
    load();
    FakeTable t3;
    t3.name = QStringLiteral("T3");
    schema().tables.push_back(t3);
    // The menu action is found by its object name; renaming it makes findChild() return null and
    // this line crash.
    control.findChild<QAction *>(QStringLiteral("mnuDBPURefresh"))->trigger();
    EXPECT_TRUE(tree().node(QStringLiteral("KT3")).ok());
}

TEST_F(LoadingTest, MissingFileAtRunTimeAsksForAnotherFile)
{
    load();
    // Queued beforehand, because the file dialog is answered inside the setDatabaseName() call.
    dialogs.queueAnswer(schema().fileName);
    control.setDatabaseName(QStringLiteral("/nowhere/missing.mdb"));
    ASSERT_EQ(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].kind, ScriptedDialogs::Entry::OpenFile);
    EXPECT_EQ(dialogs.log()[0].text, QStringLiteral("Open Database"));
    // The property ends up with the file that was picked, not the missing one that was asked for.
    EXPECT_EQ(control.databaseName(), schema().fileName);
    EXPECT_TRUE(tree().node(QStringLiteral("KT1")).ok());
}

TEST_F(LoadingTest, MissingFileAndNoAnswerLeavesTheTree)
{
    load();
    const QString before = treeText(control);
    control.setDatabaseName(QStringLiteral("/nowhere/missing.mdb"));
    EXPECT_EQ(treeText(control), before);
    // The name and the tree part ways here: the property keeps the missing file while the old
    // database's nodes stay.
    EXPECT_EQ(control.databaseName(), QStringLiteral("/nowhere/missing.mdb"));
    ASSERT_FALSE(dialogs.log().isEmpty());
    // With no answer queued, the request is logged as Unanswered, which shows that the user was
    // asked.
    EXPECT_EQ(dialogs.log().back().kind, ScriptedDialogs::Entry::Unanswered);
}

TEST_F(LoadingTest, MissingFileAtDesignTimeAsksNothing)
{
    // Must come before the name is set, since the mode decides whether a missing file leads to a
    // question.
    control.setUserMode(false);
    control.setDatabaseName(QStringLiteral("/nowhere/missing.mdb"));
    EXPECT_TRUE(dialogs.log().isEmpty());
    EXPECT_EQ(tree().nodeCount(), 0);
}

// A file that exists but cannot be opened must not leave the tree of the
// database that was open before under the new name.
TEST_F(LoadingTest, UnreadableFileClearsTheTreeAndSaysWhy)
{
    load();
    // Marked after the first load, so there is a tree and an open database to be cleared. Unlike a
    // missing file, this one brings a message and no file dialog.
    schema().brokenFiles.insert(QStringLiteral("/fake/broken.db"));
    control.setDatabaseName(QStringLiteral("/fake/broken.db"));
    EXPECT_EQ(tree().nodeCount(), 0);
    EXPECT_EQ(control.currentDatabase(), nullptr);
    ASSERT_EQ(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].kind, ScriptedDialogs::Entry::Message);
    EXPECT_EQ(dialogs.log()[0].style, 0);
    EXPECT_EQ(dialogs.log()[0].text, QStringLiteral("'/fake/broken.db' is not a database file."));
}

TEST_F(LoadingTest, PointerIsBackAfterLoading)
{
    load();
    // The control shows the wait cursor during a load, so the arrow here means it was put back at
    // the end.
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
