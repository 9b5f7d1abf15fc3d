// The schema walk (treewalk.h, the widget-free `orvale tree`) prints exactly
// what the control prints once it has opened its nodes, and gives the first
// failure the control reports: for every option, on schemas that hit each of
// the control's rules (keys taken, refused nodes, failures, cut values, names
// with the characters that are escaped), on the sample database and on real
// Access files.
#include "controltest.h"

#include "dbengine.h"
#include "testenv.h"
#include "treewalk.h"

using namespace orv;
using namespace orv::test;

namespace {

FakeProperty text(const char *name, const QString &value)
{
    return {QString::fromUtf8(name), DaoType::Text, Variant(value)};
}

// Every rule of loading and expansion that can leave a node out, or change
// what it shows.
std::shared_ptr<FakeSchema> awkwardSchema()
{
    auto s = smallSchema();
    s->databaseProperties.push_back(text("Long", QString(70, u'd')));
    s->databaseProperties.push_back({QStringLiteral("Broken"), DaoType::Long, Variant(1), true});

    FakeTable odd;
    odd.name = QStringLiteral("a>b\\c\td\ne");
    odd.attributes = quint32(0x40000000);
    odd.connect = QStringLiteral(";DATABASE=other.mdb");
    odd.fields = {{QStringLiteral("x>y"), {text("Caption", QString(60, u'c'))}},
                  {QStringLiteral("Dummy_Node"), {}},
                  {QStringLiteral("x>y"), {}}, // a second field of the name: its key is taken
                  {QStringLiteral("dup props"), {text("P", QStringLiteral("1")), text("P", QStringLiteral("2"))}}};
    odd.indexes = {{QStringLiteral("i\\1"), {{QStringLiteral("Unique"), DaoType::Boolean, Variant(true)}}}};
    // Named like the table's folders and its source's node: keys taken.
    odd.properties = {text("Fields", QStringLiteral("f")), text("AttachType", QStringLiteral("t")),
                      text("Description", QString(80, u'x')), {QStringLiteral("Fails"), DaoType::Long, Variant(), true}};
    FakeTable odbc;
    odbc.name = QStringLiteral("Linked");
    odbc.attributes = quint32(0x20000000);
    odbc.connect = QStringLiteral("ODBC;DSN=x");
    odbc.fieldsFail = true;
    FakeTable noSemicolon;
    noSemicolon.name = QStringLiteral("NoSemicolon");
    noSemicolon.attributes = makeError(ErrorNumber::EngineError, QStringLiteral("unreadable")); // counts as attached
    noSemicolon.connect = QStringLiteral("Paradox 4.x");
    FakeTable system;
    system.name = QStringLiteral("MSysThing");
    system.attributes = quint32(0x80000002);
    FakeTable twin = odbc; // a second table of a name: refused
    twin.fieldsFail = false;
    s->tables.push_back(odd);
    s->tables.push_back(odbc);
    s->tables.push_back(noSemicolon);
    s->tables.push_back(system);
    s->tables.push_back(twin);
    s->tables.push_back(FakeTable{QStringLiteral("Empty"), quint32(0), {}, {}, {}, {}, false});
    s->queries.push_back({QStringLiteral("T2"), {text("SQL", QStringLiteral("refused: a table's name"))}});
    s->queries.push_back({QStringLiteral("MSysThing"), {text("SQL", QStringLiteral("listed unless --sys"))}});
    s->queries.push_back({QStringLiteral("Q>2"), {text("SQL", QString(55, u'q'))}});
    return s;
}

// The lines printed, and the first failure reported ("" for none).
struct Printed {
    QString text;
    QString firstError;
};

QString described(int number, const QString &description)
{
    return QStringLiteral("%1: %2").arg(number).arg(description);
}

Printed controlPrinted(const QString &file, bool sys, int depth, PrintedNodes printed = PrintedNodes::Kept)
{
    ScriptedDialogs dialogs;
    Orvale control;
    control.setDialogService(&dialogs);
    Printed p;
    QObject::connect(&control, &Orvale::ErrorReported, &control, [&](int number, const QString &description) {
        if (p.firstError.isEmpty())
            p.firstError = described(number, description);
    });
    control.setAllowSys(sys);
    control.setDatabaseName(file);
    QTextStream out(&p.text);
    expandAndPrintTree(control, out, depth, printed);
    out.flush();
    if (printed == PrintedNodes::Released) {
        EXPECT_EQ(treeViewOf(control)->nodeCount(), 0) << "every node let go once printed";
    }
    return p;
}

QString controlTree(const QString &file, bool sys, int depth)
{
    return controlPrinted(file, sys, depth).text;
}

Printed walked(const QString &file, bool sys, int depth)
{
    auto db = DBEngine::openDatabase(file);
    if (!db)
        return {QStringLiteral("cannot open: ") + db.error().description, {}};
    Printed p;
    QTextStream out(&p.text);
    TreeWalkOptions options;
    options.allowSys = sys;
    options.maxDepth = depth;
    if (const auto failed = printSchemaTree(**db, options, out))
        p.firstError = described(failed->number, failed->description);
    out.flush();
    return p;
}

struct Options {
    const char *name;
    bool sys;
    int depth;
};
const Options kOptions[] = {{"all", false, -1}, {"sys", true, -1}, {"depth0", false, 0},
                            {"depth1", true, 1},  {"depth2", false, 2}, {"depth3", false, 3}};

void expectSameTrees(const QString &file)
{
    for (const Options &o : kOptions) {
        const Printed control = controlPrinted(file, o.sys, o.depth);
        EXPECT_FALSE(control.text.isEmpty()) << o.name;
        const Printed walk = walked(file, o.sys, o.depth);
        EXPECT_EQ(walk.text.toStdString(), control.text.toStdString()) << o.name;
        EXPECT_EQ(walk.firstError.toStdString(), control.firstError.toStdString()) << o.name;
        const Printed released = controlPrinted(file, o.sys, o.depth, PrintedNodes::Released);
        EXPECT_EQ(released.text.toStdString(), control.text.toStdString())
            << o.name << ", the control letting go of each top-level node once printed";
        EXPECT_EQ(released.firstError.toStdString(), control.firstError.toStdString()) << o.name;
    }
}

TEST(TreeWalk, PrintsTheControlsTreeOfAnAwkwardSchema)
{
    FakeDatabase db(awkwardSchema());
    expectSameTrees(db.schema->fileName);
    // The awkward parts are there to be compared.
    const QString tree = controlTree(db.schema->fileName, false, -1);
    EXPECT_TRUE(tree.contains(QStringLiteral("Broken=N/A")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Microsoft Access Table")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Paradox 4.x Table")));
    EXPECT_FALSE(tree.contains(QStringLiteral("refused: a table's name")));
    EXPECT_TRUE(tree.contains(QStringLiteral("listed unless --sys")));
    EXPECT_FALSE(controlTree(db.schema->fileName, true, -1).contains(QStringLiteral("listed unless --sys")));
}

// The control reports what its load could not do before anything its
// expansion could not: the walk, which reads a table's children before the
// next table, gives the same failure first.
TEST(TreeWalk, GivesTheFirstFailureTheControlReports)
{
    FakeTable unreadable; // its fields cannot be read: known once its folder opens
    unreadable.name = QStringLiteral("Unreadable");
    unreadable.fieldsFail = true;
    FakeTable twin = unreadable; // refused while the control loads
    twin.fieldsFail = false;
    const struct {
        const char *name;
        std::vector<FakeTable> tables;
        bool queriesFail; // the list of queries cannot be read
        const char *firstError; // with every node opened
    } cases[] = {
        {"expansion_only", {unreadable}, false, "Cannot read the fields of 'Unreadable'."},
        {"a_table_refused_later", {unreadable, twin}, false, "Key is not unique in collection"},
        {"the_queries_unread", {unreadable}, true, "Cannot read the queries."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto schema = smallSchema();
        schema->tables.insert(schema->tables.begin(), c.tables.begin(), c.tables.end());
        if (c.queriesFail)
            schema->queriesError = makeError(ErrorNumber::EngineError, QStringLiteral("Cannot read the queries."));
        FakeDatabase db(schema);
        expectSameTrees(db.schema->fileName);
        EXPECT_TRUE(walked(db.schema->fileName, false, -1).firstError.endsWith(QLatin1String(c.firstError)))
            << walked(db.schema->fileName, false, -1).firstError.toStdString();
    }
}

TEST(TreeWalk, PrintsTheControlsTreeOfTheSampleDatabase)
{
    expectSameTrees(sampleDatabase());
    EXPECT_EQ(walked(sampleDatabase(), true, -1).firstError, QString()) << "nothing failed";
}

TEST(TreeWalk, PrintsTheControlsTreeOfAccessFiles)
{
    ORV_REQUIRE_FIXTURES();
    for (const char *file : {"nwind.mdb", "linkerTestV2007.accdb", "odbcLinkerTestV2007.accdb",
                             "complexDataTestV2010.accdb", "queryTestV2010.accdb"}) {
        SCOPED_TRACE(file);
        expectSameTrees(accessFixture(QString::fromLatin1(file)));
    }
}

} // namespace
