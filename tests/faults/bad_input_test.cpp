// What users type: awkward and bad names in a rename, property values of the
// wrong type, filters and sorts that are no expressions or try to write.
// A name the file can hold is given exactly to the object chosen and to no
// other; anything else gets a clear message and leaves the file byte for
// byte as it was.

#include "faulttest.h"

#include "frmdatagrid.h"

#include <QDialog>
#include <QLocale>

#include <sqlite3.h>

using namespace orv;
using namespace orv::test;

namespace {

// A schema with one object of each kind to rename, and neighbours to clash with.
const char *kNamesSchema = R"sql(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT);
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers (id), total REAL);
CREATE INDEX orders_customer ON orders (customer_id);
CREATE INDEX orders_total ON orders (total);
CREATE VIEW big_orders AS SELECT * FROM orders WHERE total > 100;
CREATE TRIGGER orders_check BEFORE INSERT ON orders BEGIN SELECT RAISE(ABORT, 'no') WHERE NEW.total < 0; END;
INSERT INTO customers VALUES (1, 'Ann', 'ann@example.com'), (2, 'Bob', NULL);
INSERT INTO orders VALUES (1, 1, 150.0), (2, 2, 20.0);
PRAGMA user_version = 3;
)sql";

enum class Kind { Table, Field, Index, Query };
// Indexed with int(kind) when the tests are named, so the order must stay the same as in Kind.
const char *kKindNames[] = {"table", "field", "index", "query"};

// The node of the object renamed, and the names of its kind in the file.
struct Target {
    Kind kind;
    // Key of the tree node, with > between its parts: an index is reached through its table and
    // that table's Indexes folder.
    const char *key;
    const char *oldName;
    const char *clash; // another object's name in another case
};

// Each clash differs only in case from a neighbour in kNamesSchema, because SQLite compares names
// without regard to ASCII case. For the view the neighbour is the table customers, since tables
// and views share one set of names.
const Target kTargets[] = {
    {Kind::Table, "Kcustomers", "customers", "ORDERS"},
    {Kind::Field, "Kcustomers>Fields>email", "email", "NAME"},
    {Kind::Index, "Korders>Indexes>orders_customer", "orders_customer", "Orders_Total"},
    {Kind::Query, "Kbig_orders", "big_orders", "Customers"},
};

enum class Outcome { Renamed, Refused };

struct NewName {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char *name;
    QString text;
    Outcome outcome;
};

// Quotes, brackets and pieces of SQL are plain text once a name is quoted properly, so they must
// be kept as typed. Control characters, empty names and names already taken are refused. The cases
// "empty" and "clash_in_another_case" both carry a null string; the test tells them apart by name.
std::vector<NewName> newNames()
{
    return {
        {"double_quotes", QStringLiteral("say \"hi\""), Outcome::Renamed},
        {"single_quotes", QStringLiteral("o'brien"), Outcome::Renamed},
        {"brackets", QStringLiteral("[x] y]"), Outcome::Renamed},
        {"backtick", QStringLiteral("a`b"), Outcome::Renamed},
        {"spaces", QStringLiteral("two words  here"), Outcome::Renamed},
        {"statement_inside", QStringLiteral("x\"; DROP TABLE orders; --"), Outcome::Renamed},
        {"arrow", QStringLiteral("a -> b"), Outcome::Renamed},
        {"unicode", QStringLiteral("Ünïcødé 名前"), Outcome::Renamed},
        {"thousand_characters", QString(1000, u'n'), Outcome::Renamed},
        {"empty", QString(), Outcome::Refused},
        {"tab", QStringLiteral("a\tb"), Outcome::Refused},
        {"line_break", QStringLiteral("a\nb"), Outcome::Refused},
        {"escape_character", QStringLiteral("a\x1b[31mred"), Outcome::Refused},
        {"null_character", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), Outcome::Refused},
        {"clash_in_another_case", QString(), Outcome::Refused}, // the target's clash name
    };
}

// Names in the file by kind, as a fresh connection reads them.
QStringList namesIn(const QString &file, Kind kind)
{
    sqlite3 *db = nullptr;
    QStringList out;
    // Opened read-only, so that looking at the file cannot change the bytes the tests compare.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {QStringLiteral("cannot open")};
    // Ordering by rowid gives the order of the schema table, so a renamed object can be expected
    // in its old place. Fields are read from the first table, which is customers in kNamesSchema;
    // it is found by position, so the query does not depend on that table's name.
    const char *sql = kind == Kind::Table   ? "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"
                      : kind == Kind::Query ? "SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"
                      : kind == Kind::Index ? "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY rowid"
                                            : "SELECT name FROM pragma_table_info((SELECT name FROM sqlite_schema "
                                              "WHERE type = 'table' ORDER BY rowid LIMIT 1))";
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // sqlite3_prepare_v2 leaves st null when it fails. The loop is then skipped, the list stays
    // empty and the comparison in the test fails.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out;
}

// Returns the first row of the integrity check, which is "ok" for a sound file and otherwise
// describes a problem. The text "cannot open" also remains when the statement cannot be prepared
// or gives no row.
QString integrityOf(const QString &file)
{
    sqlite3 *db = nullptr;
    QString out = QStringLiteral("cannot open");
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

using RenameCase = std::tuple<Target, NewName>;

// FaultTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class BadName : public FaultTest, public testing::WithParamInterface<RenameCase> {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        open(makeFile(kNamesSchema));
        // Opens the folders that hold the field and index targets, so that the test can address
        // their nodes by key.
        for (const char *k : {"Kcustomers>Fields", "Korders>Indexes", "Kcustomers>Properties"})
            expand(QString::fromLatin1(k));
    }
};

TEST_P(BadName, RenamedExactlyOrRefusedWithTheFileUnchanged)
{
    const auto &[target, name] = GetParam();
    // Picks the clash name for the one refused case that has a null text and is not called
    // "empty". For the table target this gives ORDERS. The case with a null character inside has a
    // text of three characters, so isNull() is false for it.
    const QString newName = name.text.isNull() && name.outcome == Outcome::Refused && QByteArray(name.name) != "empty"
                                ? QString::fromLatin1(target.clash)
                                : name.text;
    const QString key = QString::fromLatin1(target.key);
    // Both snapshots must be taken before the command: the bytes prove that a refusal changed
    // nothing, the names are the base for the expected list.
    const QByteArray before = bytesOf(file);
    QStringList expected = namesIn(file, target.kind);

    command(key, "mnuDBPURename");
    // Without an open label editor the commit below would have nothing to act on, and the later
    // checks would mislead.
    ASSERT_TRUE(tree().editingNode()) << "no label edit began";
    // Emptied after the edit has begun, so the log checked below holds only what the commit
    // caused.
    dialogs.clearLog();
    (void)tree().commitLabelEdit(newName);

    if (name.outcome == Outcome::Renamed) {
        EXPECT_EQ(log(), QString()) << "a name the file can hold was refused";
        // The node is still addressed by its old key after the rename; only its text is new. The
        // browse and expand steps below rely on this too.
        EXPECT_EQ(text(key), newName);
        // Replaces the name in its place, so the comparison also catches a neighbour that was
        // renamed, lost or moved.
        expected.replace(expected.indexOf(QString::fromLatin1(target.oldName)), newName);
        QStringList found = namesIn(file, target.kind);
        if (target.kind == Kind::Index) { // an index is renamed by making it again: it moves to the end
            expected.sort();
            found.sort();
        }
        EXPECT_EQ(found, expected) << "not exactly that object renamed to exactly that name";
        // Objects of the other kinds are only counted: kNamesSchema has two tables, two indexes,
        // one view, and three fields in customers. If the DROP TABLE inside a new name ran as a
        // statement, the count of tables would fall to one.
        for (Kind other : {Kind::Table, Kind::Field, Kind::Index, Kind::Query}) {
            if (other != target.kind && !(target.kind == Kind::Table && other == Kind::Field)) {
                EXPECT_EQ(namesIn(file, other).size(), other == Kind::Index ? 2 : other == Kind::Field ? 3 : other == Kind::Table ? 2 : 1);
            }
        }
        EXPECT_EQ(integrityOf(file), QStringLiteral("ok"));
        // The renamed object is found again by its new label.
        if (target.kind == Kind::Table) {
            // The answer must be queued before the command, because the form takes it while the
            // command runs.
            dialogs.queueAnswer(QStringLiteral("Close"));
            command(key, "mnuDBPUBrowse");
            // The form is expected to carry the table's name up to 50 characters and a fixed
            // caption beyond that. Of the names here, only the one with a thousand characters
            // takes the second branch.
            EXPECT_EQ(log(), QStringLiteral("Form:%1=Close").arg(newName.size() > 50 ? QStringLiteral("SQL Statement") : newName));
            expand(key + QStringLiteral(">Fields"));
            EXPECT_TRUE(exists(key + QStringLiteral(">Fields>email")));
        } else {
            dialogs.clearLog();
            expand(key);
            // valueOr(0) turns a failed lookup into no children, so it fails this check instead of
            // reading a value that is not there.
            EXPECT_GT(node(key).children().valueOr(0), 0) << "the renamed object's properties are not found";
            EXPECT_EQ(messages(), QStringList());
        }
    } else {
        // Asserted, because first() below needs a message in the list.
        ASSERT_EQ(messages().size(), 1) << log().toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
        // The label must go back to the old name, or the tree would show a name that the file does
        // not have.
        EXPECT_EQ(text(key), QString::fromLatin1(target.oldName));
        // The comparison is made inside EXPECT_TRUE, so a failure prints this short message and
        // not the bytes of both files.
        EXPECT_TRUE(bytesOf(file) == before) << "a refused rename changed the file";
    }
}

// Combine pairs each of the four targets with each of the fifteen names, which makes 60 tests with
// names such as table_double_quotes.
INSTANTIATE_TEST_SUITE_P(Names, BadName, testing::Combine(testing::ValuesIn(kTargets), testing::ValuesIn(newNames())),
                         [](const testing::TestParamInfo<RenameCase> &i) {
                             return std::string(kKindNames[int(std::get<0>(i.param).kind)]) + "_"
                                    + std::get<1>(i.param).name;
                         });

// The name of a table that holds an arrow is its own: deleting it deletes
// that table, not the table named by the text before the arrow.
TEST_F(FaultTest, TableNamedWithAnArrowIsDeletedByItsOwnName)
{
    open(makeFile("CREATE TABLE a (x INTEGER); CREATE TABLE \"a -> b\" (y INTEGER);"));
    dialogs.queueAnswer(QStringLiteral("Yes"));
    // A bare > separates the parts of a key, so the one in the arrow is escaped with a backslash,
    // which the C++ literal doubles.
    command(QStringLiteral("Ka -\\> b"), "mnuDBPUDelete");
    EXPECT_EQ(log(), QStringLiteral("Message(36):Delete Table?=Yes"));
    EXPECT_EQ(namesIn(file, Kind::Table), QStringList{QStringLiteral("a")});
}

// A table node whose table is gone under that name (renamed since by the host
// or by another program): Delete refuses it as not found and never deletes the
// table named by the text before an arrow.
struct RenamedAway {
    const char *name;
    // A rename made through the host's objects uses the control, one made outside it uses the
    // file's path; each case ignores what it does not need.
    void (*rename)(FaultTest &test, Orvale &control, const QString &file);
};

class DeleteOfATableRenamedAway : public FaultTest, public testing::WithParamInterface<RenamedAway> {};

TEST_P(DeleteOfATableRenamedAway, IsRefusedAsNotFound)
{
    open(makeFile("CREATE TABLE orders (x INTEGER); CREATE TABLE \"orders -> archive\" (y INTEGER);"));
    // Runs after open(), so the tree was built with the old name and the key used below still
    // leads to that node.
    GetParam().rename(*this, control, file);
    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(QStringLiteral("Korders -\\> archive"), "mnuDBPUDelete");
    // The first message is the question answered with Yes, the second the refusal. The count is
    // asserted because at(1) is read next.
    ASSERT_EQ(messages().size(), 2) << log().toStdString();
    EXPECT_TRUE(messages().at(1).startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    EXPECT_TRUE(messages().at(1).contains(QStringLiteral("'orders -> archive'"))) << log().toStdString();
    // Both tables are still there, and the renamed one keeps its place in the schema, so the order
    // can be compared as well.
    EXPECT_EQ(namesIn(file, Kind::Table), (QStringList{QStringLiteral("orders"), QStringLiteral("archived")}));
}

// The cases differ in how much the control can know. In the first the rename goes through its own
// table object, in the second its table list is refreshed after an outside change, and in the
// third nothing tells it.
INSTANTIATE_TEST_SUITE_P(
    Renames, DeleteOfATableRenamedAway,
    testing::Values(
        RenamedAway{"by_the_host",
                    [](FaultTest &, Orvale &c, const QString &) {
                        auto t = (*c.currentDatabase()->tableDefs())->item(QStringLiteral("orders -> archive"));
                        // ASSERT_TRUE leaves only this function when it fails; the body of the
                        // test still goes on with the Delete.
                        ASSERT_TRUE(t.ok());
                        ASSERT_TRUE((*t)->setName(QStringLiteral("archived")).ok());
                    }},
        RenamedAway{"by_another_program_then_refreshed_by_the_host",
                    [](FaultTest &, Orvale &c, const QString &f) {
                        ASSERT_TRUE(changeElsewhere(f, "ALTER TABLE \"orders -> archive\" RENAME TO archived"));
                        ASSERT_TRUE(c.currentDatabase()->refreshTableDefs().ok());
                    }},
        RenamedAway{"by_another_program",
                    [](FaultTest &, Orvale &, const QString &f) {
                        ASSERT_TRUE(changeElsewhere(f, "ALTER TABLE \"orders -> archive\" RENAME TO archived"));
                    }}),
    [](const testing::TestParamInfo<RenamedAway> &i) { return std::string(i.param.name); });

// ---- property values ----

struct Value {
    const char *name;
    // A key that starts with > has no object in front: it leads to the properties of the database
    // itself.
    const char *key;
    QString typed;
    bool accepted;
};

class PropertyValue : public FaultTest, public testing::WithParamInterface<Value> {};

TEST_P(PropertyValue, WrongTypeIsRefusedInTheDialog)
{
    open(makeFile(kNamesSchema));
    expand(QStringLiteral(">Properties"));
    expand(QStringLiteral("Kcustomers>Properties"));
    const QString key = QString::fromLatin1(GetParam().key);
    // The label holds both the name and the value, so comparing it later shows whether the
    // displayed value changed.
    const QString before = text(key);
    const QByteArray bytes = bytesOf(file);

    dialogs.queueAnswer(GetParam().typed);
    dialogs.queueAnswer(QStringLiteral("Cancel")); // the dialog stays open after a refusal
    command(key, "mnuDBPUEdit");
    // An accepted value closes the dialog before the queued Cancel is needed, so what is left over
    // is removed here.
    drainAnswers();
    if (GetParam().accepted) {
        EXPECT_EQ(messages(), QStringList());
        // The accepted case types -5 while kNamesSchema sets the version to 3, so the label has to
        // change.
        EXPECT_NE(text(key), before);
        return;
    }
    ASSERT_EQ(messages().size(), 1) << log().toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    // A last entry of Cancel shows that the dialog was still open after the refusal and took the
    // second answer.
    EXPECT_TRUE(log().endsWith(QStringLiteral("=Cancel"))) << "the dialog closed on a refused value: " << log().toStdString();
    EXPECT_EQ(text(key), before);
    EXPECT_TRUE(bytesOf(file) == bytes);
}

// The two range cases lie outside a signed 32-bit integer: 99999999999 is far above 2147483647,
// and -2147483649 is one below the lowest value, -2147483648. The taken name, orders, is the other
// table of the schema.
INSTANTIATE_TEST_SUITE_P(
    Values, PropertyValue,
    testing::Values(Value{"integer_as_words", ">Properties>UserVersion", QStringLiteral("seven"), false},
                    Value{"integer_with_a_fraction", ">Properties>UserVersion", QStringLiteral("1.5"), false},
                    Value{"integer_beyond_32_bits", ">Properties>UserVersion", QStringLiteral("99999999999"), false},
                    Value{"integer_below_32_bits", ">Properties>ApplicationID", QStringLiteral("-2147483649"), false},
                    Value{"integer_empty", ">Properties>UserVersion", QString(), false},
                    Value{"integer_expression", ">Properties>UserVersion", QStringLiteral("1; DROP TABLE orders"), false},
                    Value{"integer_negative", ">Properties>UserVersion", QStringLiteral("-5"), true},
                    Value{"name_empty", "Kcustomers>Name", QString(), false},
                    Value{"name_with_a_line_break", "Kcustomers>Name", QStringLiteral("a\nb"), false},
                    Value{"name_taken", "Kcustomers>Name", QStringLiteral("orders"), false}),
    [](const testing::TestParamInfo<Value> &i) { return std::string(i.param.name); });

// The engine reads a number given as text in the C locale only, on every
// machine; the dialog reads what the user types in their own locale.
TEST_F(FaultTest, NumbersAsTextMeanTheSameEverywhere)
{
    // saved is default-constructed and so copies the current default locale; the object must
    // therefore exist before setDefault() is called below. Its destructor restores that locale
    // even when an ASSERT leaves the test early.
    struct Restore {
        const QLocale saved;
        ~Restore() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open(makeFile(kNamesSchema));
    auto version = (*control.currentDatabase()->properties())->item(QStringLiteral("UserVersion"));
    ASSERT_TRUE(version.ok());
    // With German rules the dot groups thousands and this would be 1234. In the C locale it is a
    // fraction, so a whole-number property must refuse it.
    const Status grouped = (*version)->setValue(Variant(QStringLiteral("1.234")));
    ASSERT_FALSE(grouped.ok());
    EXPECT_TRUE(grouped.error().description.contains(QStringLiteral("written in digits (such as 42 or -7)")))
        << grouped.error().description.toStdString();
    EXPECT_TRUE((*version)->setValue(Variant(QStringLiteral("1234"))).ok());

    expand(QStringLiteral(">Properties"));
    // The same kind of text typed into the dialog follows the user's locale: the dot is a group
    // separator, and 2.345 is stored as 2345.
    dialogs.queueAnswer(QStringLiteral("2.345"));
    command(QStringLiteral(">Properties>UserVersion"), "mnuDBPUEdit");
    drainAnswers();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(text(QStringLiteral(">Properties>UserVersion")), QStringLiteral("UserVersion=2345"));
}

// A host writing through a Property it was given: values of every type,
// including those no dialog produces.
TEST_F(FaultTest, HostWritesValuesOfTheWrongType)
{
    open(makeFile(kNamesSchema));
    auto props = control.currentDatabase()->properties();
    ASSERT_TRUE(props.ok());
    auto version = (*props)->item(QStringLiteral("UserVersion"));
    ASSERT_TRUE(version.ok());
    // Taken before the first write, so a single comparison after the loop covers all the refused
    // values.
    const QByteArray bytes = bytesOf(file);
    // These fail for different reasons: reals far out of range, NaN and infinity, a fraction, no
    // value at all, bytes, and 2^40, which is whole but does not fit in 32 bits.
    for (const Variant &v : {Variant(1e300), Variant(-1e300), Variant(std::numeric_limits<double>::quiet_NaN()),
                             Variant(std::numeric_limits<double>::infinity()), Variant(2.5), Variant::null(), Variant(),
                             Variant::binary(QByteArray("\x01\x02", 2)), Variant::longLong(1LL << 40)}) {
        // The values share one loop, so a failure has to say which of them it was working on.
        SCOPED_TRACE(v.toText().toStdString());
        const Status s = (*version)->setValue(v);
        EXPECT_FALSE(s.ok());
        // EXPECT_FALSE does not stop the test, so the error is read only if there is one.
        if (!s.ok()) {
            EXPECT_FALSE(s.error().description.isEmpty());
        }
    }
    EXPECT_TRUE(bytesOf(file) == bytes);
    // Comes after the byte comparison, because this write succeeds and may change the file.
    EXPECT_TRUE((*version)->setValue(Variant(7.0)).ok()) << "a whole number held as a real is a whole number";
}

// ---- filters and sorts ----

struct Expression {
    const char *name;
    bool filter; // else a sort
    QString text;
};

std::vector<Expression> badExpressions()
{
    return {
        {"filter_not_an_expression", true, QStringLiteral("name ===")},
        {"filter_unclosed_text", true, QStringLiteral("name = 'Ann")},
        {"filter_unknown_field", true, QStringLiteral("[no such field] = 1")},
        {"filter_second_statement", true, QStringLiteral("1; DROP TABLE orders")},
        {"filter_closing_the_condition", true, QStringLiteral("1) ; DELETE FROM orders; SELECT (1")},
        {"filter_comment_out_the_rest", true, QStringLiteral("1 /*")},
        {"filter_subquery_writing", true, QStringLiteral("id IN (DELETE FROM orders RETURNING id)")},
        {"filter_pragma", true, QStringLiteral("1 = (SELECT 1 FROM pragma_writable_schema)") },
        {"filter_attach", true, QStringLiteral("1); ATTACH DATABASE '/tmp/x.db' AS x; SELECT (1")},
        {"filter_load_extension", true, QStringLiteral("load_extension('libnothing.so') IS NULL")},
        {"filter_empty_answer", true, QStringLiteral("")},
        {"sort_second_statement", false, QStringLiteral("name; DROP TABLE orders")},
        {"sort_closing_the_query", false, QStringLiteral("name) ; DELETE FROM orders; --")},
        {"sort_unknown_field", false, QStringLiteral("[nothing] DESC")},
        {"sort_trailing_comma", false, QStringLiteral("name,")},
    };
}

class BadExpression : public FaultTest, public testing::WithParamInterface<Expression> {
protected:
    // Runs the viewer on table: the command, the expression typed, then the
    // rows it shows; returns the rows shown before and after.
    std::pair<QString, QString> runViewer(const QString &tableKey, const Expression &e)
    {
        std::pair<QString, QString> rows;
        // The viewer has to be worked while its form is open, so the steps are put into this
        // driver before the command is given. The rows are captured by reference and outlive the
        // form.
        dialogs.modalDriver = [&](QDialog &form) {
            // A cast to a reference throws std::bad_cast when another form opens, so the steps
            // cannot run on the wrong one.
            auto &viewer = dynamic_cast<frmDataGrid &>(form);
            viewer.show();
            rows.first = viewer.gridCsv(-1);
            // Queued just before the filter or sort command, which is the one that asks for it.
            dialogs.queueAnswer(e.text);
            if (e.filter)
                viewer.filterCommand();
            else
                viewer.sortCommand();
            // Read before the form closes, so it shows what the user would see right after the
            // refusal.
            rows.second = viewer.gridCsv(-1);
            viewer.closeForm();
            return true;
        };
        command(tableKey, "mnuDBPUBrowse");
        // The driver refers to locals of this function, so it must be removed before they go out
        // of scope.
        dialogs.modalDriver = nullptr;
        drainAnswers();
        return rows;
    }
};

TEST_P(BadExpression, SqliteToldWhyTheRowsStayAndTheFileUnchanged)
{
    const Expression &e = GetParam();
    open(makeFile(kFaultSchema));
    const QByteArray bytes = bytesOf(file);
    const auto [before, after] = runViewer(QStringLiteral("Kcustomers"), e);
    // Two empty texts would be equal, and the comparison of the rows below would then pass without
    // proving anything.
    ASSERT_FALSE(before.isEmpty()) << "the viewer showed nothing";
    if (e.text.isEmpty()) {
        EXPECT_EQ(messages(), QStringList()) << "an empty answer is a cancel";
    } else {
        ASSERT_EQ(messages().size(), 1) << log().toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    }
    EXPECT_EQ(after, before) << "the grid shows something other than the records shown before";
    EXPECT_TRUE(bytesOf(file) == bytes) << "the expression changed the file";
    // The filter_attach case names this path, so the file would be the trace of an ATTACH that was
    // carried out.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.db")));
}

TEST_P(BadExpression, AccessToldWhyTheRowsStayAndTheFileUnchanged)
{
    ORV_REQUIRE_FIXTURES();
    const Expression &e = GetParam();
    // The test works on a copy, so the fixture stays as it is for other tests.
    open(copyOfAccessFixture(QStringLiteral("nwind.mdb")));
    const QByteArray bytes = bytesOf(file);
    const auto [before, after] = runViewer(QStringLiteral("KShippers"), e);
    // As in the SQLite test, there must be rows to start with, or the comparison below would say
    // nothing.
    ASSERT_FALSE(before.isEmpty());
    if (e.text.isEmpty()) {
        EXPECT_EQ(messages(), QStringList());
    } else {
        ASSERT_EQ(messages().size(), 1) << log().toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Message(0):"))) << log().toStdString();
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(bytesOf(file) == bytes);
}

// Each of the fifteen expressions runs through both test bodies, the SQLite one and the Access
// one, which makes 30 tests.
INSTANTIATE_TEST_SUITE_P(Expressions, BadExpression, testing::ValuesIn(badExpressions()),
                         [](const testing::TestParamInfo<Expression> &i) { return std::string(i.param.name); });

} // namespace
