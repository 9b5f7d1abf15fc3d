// Saved queries following a renamed table, query or field: the rows of
// MSysQueries that change, shown as the query's SQL rebuilt from them
// (mdbquerysql.h), and the refusals, which name the query.
#include "mdbnames.h"
#include "mdbqueryrename.h"
#include "mdbquerysql.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::test {
namespace {

using namespace orv::mdb;

// Test shorthand for one query row, written as a braced list in member order, so a row that needs
// just an expression still spells out the two names before it as {}.
struct Row {
    // Decides how the other members are read. In select() below, 5 is a table with its name in
    // name1 and its alias in name2, 6 is a column with its alias in name1 and its text in
    // expression, and 8 is the where text.
    int attribute;
    // A null string, which is what {} gives, becomes a Null cell in query(). An empty but non-null
    // string would become an empty text cell instead.
    QString name1, name2, expression;
    // What it selects depends on the attribute. On the attribute 1 rows of the cases, 1 gives a
    // select, 2 a SELECT INTO, 3 an INSERT INTO and 4 an UPDATE; on the attribute 7 row, 1 gives
    // an INNER JOIN. Rows that have no use for it leave it off and get 0.
    int flag = 0;
};

// Turns the shorthand rows into the QueryRow form that the rename functions and buildQuery take.
// The rows keep the order they are listed in, which matters because a QueryRowChange refers to a
// row by its index in q.rows.
SavedQuery query(const QString &name, const std::vector<Row> &rows, quint32 flags = 0)
{
    SavedQuery q;
    q.name = name;
    q.flags = flags;
    // Incremented before use, so the first row gets the byte 1, the second 2 and so on. A single
    // byte keeps the keys distinct for up to 255 rows, far more than a case here has.
    int order = 0;
    for (const Row &r : rows) {
        QueryRow row;
        row.attribute = r.attribute;
        // isNull() rather than isEmpty() makes the choice, so a case can still ask for an empty
        // text cell by passing a non-null empty string.
        row.name1 = r.name1.isNull() ? Variant::null() : Variant(r.name1);
        row.name2 = r.name2.isNull() ? Variant::null() : Variant(r.name2);
        row.expression = r.expression.isNull() ? Variant::null() : Variant(r.expression);
        row.flag = Variant::integer(qint16(r.flag));
        row.order = QByteArray(1, char(++order));
        q.rows.push_back(row);
    }
    return q;
}

// A select of the given parts: tables (name, alias), columns (expression,
// alias), and optional where.
SavedQuery select(const QString &name, const std::vector<std::pair<QString, QString>> &tables,
                  const std::vector<std::pair<QString, QString>> &columns, const QString &where = {},
                  std::vector<Row> more = {})
{
    // The row that makes this a select goes first. Every later row is appended, so tables come
    // before columns, columns before the where, and the caller's extra rows last.
    std::vector<Row> rows{{1, {}, {}, {}, 1}};
    // An alias that is empty in any way is turned into a null string here, so that query() stores
    // Null for it and not empty text.
    for (const auto &t : tables)
        rows.push_back({5, t.first, t.second.isEmpty() ? QString() : t.second, {}});
    // The pair is (expression, alias) but the row stores the alias first: {"Orders.Total",
    // "Stale"} becomes name1 "Stale" and expression "Orders.Total", which is rebuilt as
    // Orders.Total AS Stale.
    for (const auto &c : columns)
        rows.push_back({6, c.second.isEmpty() ? QString() : c.second, {}, c.first});
    if (!where.isEmpty())
        rows.push_back({8, {}, {}, where});
    // Extra rows go at the end whatever their attribute. The 'remote' case adds its attribute 4
    // row after the tables and columns, and the IN clause is still expected after FROM, so the
    // rebuilt SQL does not follow the order of the rows.
    rows.insert(rows.end(), more.begin(), more.end());
    return query(name, rows);
}

// The SQL of every query after applying the changes.
QString sqlAfter(std::vector<SavedQuery> queries, const std::vector<QueryRowChange> &changes)
{
    // The queries were taken by value, so the edits land in a copy and the test parameter stays as
    // it was. Both indexes are used unchecked: the vector must be the same one, in the same order,
    // that the rename function was given when it produced the changes.
    for (const QueryRowChange &c : changes) {
        // A change replaces the whole cell with its text and is not a patch within it. A column
        // other than Name1 or Name2 is taken to be the expression.
        QueryRow &r = queries[c.query].rows[c.row];
        (c.column == QueryColumn::Name1 ? r.name1 : c.column == QueryColumn::Name2 ? r.name2 : r.expression) = Variant(c.text);
    }
    QStringList out;
    // Queries without a change are rebuilt too, so an expected text also proves what was left
    // alone. Line breaks in the SQL become spaces, which leaves the newline free to separate one
    // query from the next.
    for (const SavedQuery &q : queries)
        out << q.name + QStringLiteral(": ") + buildQuery(q.rows, q.flags).sql.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return out.join(u'\n');
}

// The schema that the field cases are judged against. Id belongs to both Orders and Customers,
// while Total belongs to Orders alone; adding Total to another table here would change what a bare
// Total can mean in the cases below.
const std::map<QString, QStringList> kFields = {
    {QStringLiteral("Orders"), {QStringLiteral("Id"), QStringLiteral("Customer"), QStringLiteral("Total")}},
    {QStringLiteral("Customers"), {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("City")}},
    {QStringLiteral("Notes"), {QStringLiteral("Memo")}},
};

// The lookup handed to renameFieldInQueries. It scans the map instead of using find(), because the
// map's own ordering is case-sensitive and a query may spell the table differently. No value means
// the fields are unknown, which differs from an empty list: a joined table 'Totals' is not in
// kFields, so a bare Total beside it is refused.
std::optional<QStringList> tableFields(const QString &t)
{
    for (const auto &[name, fields] : kFields)
        if (name.compare(t, Qt::CaseInsensitive) == 0)
            return fields;
    return std::nullopt; // "Linked", say: not known
}

// One scenario, shared by the source and the field suites. Which rename is applied is set in the
// test body, so a case holds just the queries before and the outcome after.
struct Case {
    // Also becomes the last part of the test's name through the lambda at the end of each suite,
    // so it has to be unique within its suite and made of letters, digits and underscores, as
    // GoogleTest demands.
    const char *name;
    // May hold several queries that read one another. Their order fixes the order of the lines in
    // expected.
    std::vector<SavedQuery> queries;
    QString expected; // the SQL after, or "refused: <message>"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. With it a failing parameter is shown by its name instead of as a dump of raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// An empty fixture whose type ties TEST_P to its own list of cases. FieldRename needs a separate
// one although the parameter type is the same, since otherwise each body would run with the cases
// of both.
class SourceRename : public testing::TestWithParam<Case> {};

// Success and refusal both come down to one string compared with expected. A case that should be
// refused but yields changes therefore fails with the rewritten SQL on display, and the opposite
// mistake shows the refusal message.
TEST_P(SourceRename, RewritesOrRefuses)
{
    const Case &c = GetParam();
    // The new name contains a space, so a rewritten reference has to appear as [Orders 2024]; a
    // reference that was bare before must gain brackets.
    auto changes = renameSourceInQueries(c.queries, QStringLiteral("Orders"), QStringLiteral("Orders 2024"));
    if (!changes)
        EXPECT_EQ(QStringLiteral("refused: ") + changes.error().description, c.expected);
    else
        EXPECT_EQ(sqlAfter(c.queries, *changes), c.expected);
}

// In the first case [orders]![Customer] changes despite its lower case, while [Customers].[Orders]
// keeps its last part, because there Orders is a field behind a qualifier. The output alias
// Orders, the quoted "Orders.x" and the bare Orders in the where also stay. Aliases shift what the
// name means: with Orders AS o, a qualifier Orders no longer points at the table and is left, and
// when another table is aliased Orders the query is refused. Pass-through SQL and a query reading
// from another database are left as they are, even though they name Orders.
INSTANTIATE_TEST_SUITE_P(
    Queries, SourceRename,
    testing::Values(
        Case{"QualifiedJoinedAndBare",
             {query(QStringLiteral("q"), {{1, {}, {}, {}, 1}, {5, QStringLiteral("Orders"), {}, {}},
                                          {5, QStringLiteral("Customers"), {}, {}},
                                          {6, {}, {}, QStringLiteral("Orders.Total")},
                                          {6, {}, {}, QStringLiteral("[orders]![Customer]")},
                                          {6, QStringLiteral("Orders"), {}, QStringLiteral("[Customers].[Orders]")},
                                          {7, QStringLiteral("Orders"), QStringLiteral("Customers"),
                                           QStringLiteral("Orders.Customer=Customers.Id"), 1},
                                          {8, {}, {}, QStringLiteral("((Orders.Total)>100 And \"Orders.x\"<>Orders)")}})},
             QStringLiteral("q: SELECT [Orders 2024].Total, [Orders 2024]![Customer], [Customers].[Orders] AS Orders "
                            "FROM [Orders 2024] INNER JOIN Customers ON [Orders 2024].Customer=Customers.Id "
                            "WHERE (([Orders 2024].Total)>100 And \"Orders.x\"<>Orders);")},
        Case{"AliasedTableKeepsItsAlias",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), QStringLiteral("o")}},
                     {{QStringLiteral("o.Total"), {}}, {QStringLiteral("Orders.Total"), QStringLiteral("Stale")}})},
             QStringLiteral("q: SELECT o.Total, Orders.Total AS Stale FROM [Orders 2024] AS o;")},
        Case{"AnotherTableCalledByTheName",
             {select(QStringLiteral("q"), {{QStringLiteral("Customers"), QStringLiteral("Orders")}},
                     {{QStringLiteral("Orders.Name"), {}}})},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: it calls its table 'Customers' [Orders] "
                            "(an alias)")},
        Case{"Subqueries",
             {select(QStringLiteral("q"), {{QStringLiteral("Customers"), {}}}, {{QStringLiteral("Name"), {}}},
                     QStringLiteral("Id In (SELECT Customer FROM Orders WHERE Orders.Total > 5) And Exists "
                                    "(SELECT * FROM Notes, [Orders] WHERE [Orders].Id = Customers.Id)"))},
             QStringLiteral("q: SELECT Name FROM Customers WHERE Id In (SELECT Customer FROM [Orders 2024] WHERE "
                            "[Orders 2024].Total > 5) And Exists (SELECT * FROM Notes, [Orders 2024] WHERE "
                            "[Orders 2024].Id = Customers.Id);")},
        Case{"SubqueryAliasHidingTheName",
             {select(QStringLiteral("q"), {{QStringLiteral("Customers"), {}}}, {{QStringLiteral("Name"), {}}},
                     QStringLiteral("Id In (SELECT Orders.Id FROM Notes AS Orders)"))},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: it calls something else [Orders] (an alias)")},
        Case{"QualifierOfATableNotReadIsLeft",
             {select(QStringLiteral("q"), {{QStringLiteral("Customers"), {}}}, {{QStringLiteral("Orders.Value"), {}}})},
             QStringLiteral("q: SELECT Orders.Value FROM Customers;")},
        Case{"TargetsOfActionQueries",
             {query(QStringLiteral("make"), {{1, QStringLiteral("Orders"), {}, {}, 2}, {5, QStringLiteral("Customers"), {}, {}},
                                             {6, {}, {}, QStringLiteral("Name")}}),
              query(QStringLiteral("append"), {{1, QStringLiteral("orders"), {}, {}, 3}, {5, QStringLiteral("Customers"), {}, {}},
                                               {6, {}, QStringLiteral("Customer"), QStringLiteral("Id")}}),
              query(QStringLiteral("update"), {{1, {}, {}, {}, 4}, {5, QStringLiteral("Orders"), {}, {}},
                                               {6, {}, QStringLiteral("Orders.Total"), QStringLiteral("Orders.Total*2")}})},
             QStringLiteral("make: SELECT Name INTO [Orders 2024] FROM Customers;\n"
                            "append: INSERT INTO [Orders 2024] ( Customer ) SELECT Id FROM Customers;\n"
                            "update: UPDATE [Orders 2024] SET [Orders 2024].Total = [Orders 2024].Total*2;")},
        Case{"UnionParts",
             {query(QStringLiteral("u"), {{1, {}, {}, {}, 9}, {3, {}, {}, {}, 1},
                                          {5, {}, QStringLiteral("X7YZ_____1"), QStringLiteral("SELECT Orders.Id FROM Orders")},
                                          {5, {}, QStringLiteral("X7YZ_____2"), QStringLiteral("SELECT Id FROM Customers")}},
                    128)},
             QStringLiteral("u: SELECT [Orders 2024].Id FROM [Orders 2024] UNION ALL SELECT Id FROM Customers;")},
        Case{"DataDefinitionNamingItIsRefused",
             {query(QStringLiteral("ddl"), {{1, {}, {}, QStringLiteral("ALTER TABLE Orders DROP COLUMN Total;"), 7}}, 96)},
             QStringLiteral("refused: the query 'ddl' cannot be rewritten safely: it is a data-definition query whose "
                            "SQL names [Orders]")},
        Case{"PassThroughAndOtherDatabasesAreLeft",
             {query(QStringLiteral("pt"), {{1, QStringLiteral("ODBC;"), {}, QStringLiteral("SELECT * FROM Orders"), 8}}, 112),
              select(QStringLiteral("remote"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Orders.Id"), {}}}, {},
                     {{4, QStringLiteral("C:\\other.mdb"), {}, {}}})},
             QStringLiteral("pt: SELECT * FROM Orders\nremote: SELECT Orders.Id FROM Orders IN 'C:\\other.mdb';")},
        Case{"TextThatDoesNotTokenizeIsRefused",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Orders.Id"), {}}},
                     QStringLiteral("[Orders.Id = 1"))},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: its SQL cannot be read (a name opened with "
                            "[ at position 1 is not closed with ])")}),
    [](const auto &info) { return std::string(info.param.name); });

class FieldRename : public testing::TestWithParam<Case> {};

// Works like the source test, but the result also depends on tableFields, since a bare field name
// can be resolved only by knowing what the joined tables contain.
TEST_P(FieldRename, RewritesOrRefuses)
{
    const Case &c = GetParam();
    // The new field name has a space as well, so Orders.Total has to become Orders.[Amount due],
    // with the qualifier untouched.
    auto changes = renameFieldInQueries(c.queries, QStringLiteral("Orders"), QStringLiteral("Total"),
                                        QStringLiteral("Amount due"), tableFields);
    if (!changes)
        EXPECT_EQ(QStringLiteral("refused: ") + changes.error().description, c.expected);
    else
        EXPECT_EQ(sqlAfter(c.queries, *changes), c.expected);
}

// A rename travels through queries that pass the field on. 'base' outputs Total without an alias,
// so its output is now called Amount due and 'onBase' must follow, both in base.Total and in the
// bare Total. 'star' passes it on through *, so its own SQL stays while 'onStar' changes.
// 'renamedAway' outputs it as Sum, so the chain ends there and 'onRenamedAway' is untouched. Names
// inside subqueries and union parts are not resolved: naming Total there is enough for a refusal.
// In [Forms]![Total]![Total] and the call Total(1) the word is not the field, and both stay.
INSTANTIATE_TEST_SUITE_P(
    Queries, FieldRename,
    testing::Values(
        Case{"QualifiedAndBareWhereOnlyItCanBeMeant",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}, {QStringLiteral("Customers"), QStringLiteral("c")}},
                     {{QStringLiteral("Orders.Total"), {}}, {QStringLiteral("Sum([total])"), QStringLiteral("S")},
                      {QStringLiteral("c.Name"), {}}},
                     QStringLiteral("Total > 5 And c.City = \"Total\""))},
             QStringLiteral("q: SELECT Orders.[Amount due], Sum([Amount due]) AS S, c.Name FROM Orders, Customers AS c "
                            "WHERE [Amount due] > 5 And c.City = \"Total\";")},
        Case{"AliasQualified",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), QStringLiteral("o")}},
                     {{QStringLiteral("[o]![Total]"), QStringLiteral("T")}})},
             QStringLiteral("q: SELECT [o]![Amount due] AS T FROM Orders AS o;")},
        Case{"BareNameOfTwoTables",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}, {QStringLiteral("Customers"), {}}},
                     {{QStringLiteral("Id"), {}}, {QStringLiteral("Total"), {}}})},
             QStringLiteral("q: SELECT Id, [Amount due] FROM Orders, Customers;")},
        Case{"BareNameAnotherTableHasToo",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}, {QStringLiteral("Totals"), {}}},
                     {{QStringLiteral("Total"), {}}})},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: the bare name [Total] may mean a field "
                            "of 'Totals', whose fields cannot be told")},
        Case{"BareNameAlsoAParameter",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Id"), {}}},
                     QStringLiteral("Orders.Total > [Total]"), {{2, QStringLiteral("Total"), {}, {}, 7}})},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: [Total] is also one of its parameters")},
        Case{"PassedOnThroughQueries",
             {select(QStringLiteral("base"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Orders.Total"), {}}, {QStringLiteral("Id"), {}}}),
              select(QStringLiteral("star"), {{QStringLiteral("Orders"), {}}}, {}, {}, {{3, {}, {}, {}, 1}}),
              select(QStringLiteral("renamedAway"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Total"), QStringLiteral("Sum")}}),
              select(QStringLiteral("onBase"), {{QStringLiteral("base"), {}}, {QStringLiteral("Customers"), {}}},
                     {{QStringLiteral("base.Total"), {}}, {QStringLiteral("Total"), QStringLiteral("T2")}}),
              select(QStringLiteral("onStar"), {{QStringLiteral("star"), QStringLiteral("s")}}, {{QStringLiteral("s.Total"), {}}}),
              select(QStringLiteral("onRenamedAway"), {{QStringLiteral("renamedAway"), {}}}, {{QStringLiteral("Sum"), {}}})},
             QStringLiteral("base: SELECT Orders.[Amount due], Id FROM Orders;\n"
                            "star: SELECT * FROM Orders;\n"
                            "renamedAway: SELECT [Amount due] AS Sum FROM Orders;\n"
                            "onBase: SELECT base.[Amount due], [Amount due] AS T2 FROM base, Customers;\n"
                            "onStar: SELECT s.[Amount due] FROM star AS s;\n"
                            "onRenamedAway: SELECT Sum FROM renamedAway;")},
        Case{"AppendTargetColumnAndUpdateTarget",
             {query(QStringLiteral("append"), {{1, QStringLiteral("Orders"), {}, {}, 3}, {5, QStringLiteral("Customers"), {}, {}},
                                               {6, {}, QStringLiteral("Total"), QStringLiteral("Id")}}),
              query(QStringLiteral("update"), {{1, {}, {}, {}, 4}, {5, QStringLiteral("Orders"), {}, {}},
                                               {6, {}, QStringLiteral("[Orders].[Total]"), QStringLiteral("0")}})},
             QStringLiteral("append: INSERT INTO Orders ( [Amount due] ) SELECT Id FROM Customers;\n"
                            "update: UPDATE Orders SET [Orders].[Amount due] = 0;")},
        Case{"ASubqueryNamingTheField",
             {select(QStringLiteral("q"), {{QStringLiteral("Customers"), {}}}, {{QStringLiteral("Name"), {}}},
                     QStringLiteral("Id In (SELECT Customer FROM Orders WHERE Total > 5)"))},
             QStringLiteral("refused: the query 'q' cannot be rewritten safely: a subquery in it names [Total]")},
        Case{"AUnionPartNamingTheField",
             {query(QStringLiteral("u"), {{1, {}, {}, {}, 9},
                                          {5, {}, QStringLiteral("X7YZ_____1"), QStringLiteral("SELECT Total FROM Orders")}},
                    128)},
             QStringLiteral("refused: the query 'u' cannot be rewritten safely: a part of the union names [Total]")},
        Case{"FormReferencesAndFunctionsAreLeft",
             {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}}, {{QStringLiteral("Id"), {}}},
                     QStringLiteral("Orders.Id = [Forms]![Total]![Total] And Total(1) = 2"))},
             QStringLiteral("q: SELECT Id FROM Orders WHERE Orders.Id = [Forms]![Total]![Total] And Total(1) = 2;")}),
    [](const auto &info) { return std::string(info.param.name); });

// A name keeps the old one's style: bare stays bare where it can, brackets
// stay where they were by choice; a name taken through one that needs
// brackets and back is written as it was.
TEST(QueryRename, NamesKeepTheirStyle)
{
    // Kept modifiable and reused through the test: each rename starts from the cells the previous
    // one left, which is what makes the round trip meaningful. One column is written bare and one
    // with brackets, to follow both styles.
    std::vector<SavedQuery> queries = {select(QStringLiteral("q"), {{QStringLiteral("Orders"), {}}},
                                              {{QStringLiteral("Orders.Total"), {}}, {QStringLiteral("[Orders].[Id]"), {}}})};
    // Returns nothing because ASSERT_TRUE needs a void function to return from. A failed assertion
    // leaves the lambda alone, and the checks after the call still run.
    auto apply = [&](const QString &from, const QString &to) {
        auto changes = renameSourceInQueries(queries, from, to);
        ASSERT_TRUE(changes.ok());
        // The changes are written into queries itself, unlike in sqlAfter, which edits a copy.
        // With a single query, c.query is not needed, and the table name sits in name1 while the
        // column texts sit in expression.
        for (const QueryRowChange &c : *changes)
            (c.column == QueryColumn::Name1 ? queries[0].rows[c.row].name1 : queries[0].rows[c.row].expression) = Variant(c.text);
    };
    apply(QStringLiteral("Orders"), QStringLiteral("Orders 2024"));
    // An empty change list makes sqlAfter a plain renderer of the present state. Both qualifiers
    // now have brackets because of the space; [Id] had them from the start and keeps them, as the
    // field is not being renamed.
    EXPECT_EQ(sqlAfter(queries, {}), QStringLiteral("q: SELECT [Orders 2024].Total, [Orders 2024].[Id] FROM [Orders 2024];"));
    // Brackets around a name that needs them say nothing about choice, so going back drops them
    // from both qualifiers. The second column, which began as [Orders].[Id], therefore ends as
    // Orders.[Id].
    apply(QStringLiteral("Orders 2024"), QStringLiteral("Orders"));
    EXPECT_EQ(sqlAfter(queries, {}), QStringLiteral("q: SELECT Orders.Total, Orders.[Id] FROM Orders;"));
    // From one plain name to another: neither needs brackets, so none appear.
    apply(QStringLiteral("Orders"), QStringLiteral("Sales"));
    EXPECT_EQ(sqlAfter(queries, {}), QStringLiteral("q: SELECT Sales.Total, Sales.[Id] FROM Sales;"));
}

TEST(QueryRename, QueriesReadingASource)
{
    // 'a' spells the table in lower case and 'c' reads it under the alias o, and both count as
    // readers. 'b' reads another table and must be absent.
    const std::vector<SavedQuery> queries = {
        select(QStringLiteral("a"), {{QStringLiteral("orders"), {}}}, {{QStringLiteral("Id"), {}}}),
        select(QStringLiteral("b"), {{QStringLiteral("Customers"), {}}}, {{QStringLiteral("Id"), {}}}),
        select(QStringLiteral("c"), {{QStringLiteral("Orders"), QStringLiteral("o")}}, {{QStringLiteral("o.Id"), {}}}),
    };
    // The result is query names in the order of the input, compared as an ordered list.
    EXPECT_EQ(queriesReading(queries, QStringLiteral("Orders")), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
}

// Access's own rules for a new name, as the clause the refusal gives.
TEST(AccessNames, RulesAccessApplies)
{
    struct Rule {
        QString name;
        // Has to match the whole clause word for word, since callers build their message from it.
        QString broken; // empty: allowed
    };
    // The limits are tried from both sides: 64 characters pass and 65 do not, and the message
    // gives the actual length. A forbidden character is quoted in the clause, so each one tried
    // has its own expected text. The last name adds QChar(0) to "nul", giving four characters with
    // the NUL as a real part of the name and not as its end.
    const Rule rules[] = {
        {QStringLiteral("Orders 2024 (old) - ½ #1 & co's"), {}},
        {QString(64, u'x'), {}},
        {QStringLiteral("Umsätze"), {}},
        {QString(65, u'x'), QStringLiteral("an Access name is at most 64 characters long; this one has 65")},
        {QString(), QStringLiteral("an Access name cannot be empty")},
        {QStringLiteral("a.b"), QStringLiteral("an Access name cannot contain a period (.), an exclamation point (!), an "
                                              "accent grave (`) or brackets ([ ]); this one has '.'")},
        {QStringLiteral("Hi!"), QStringLiteral("an Access name cannot contain a period (.), an exclamation point (!), an "
                                              "accent grave (`) or brackets ([ ]); this one has '!'")},
        {QStringLiteral("a`b"), QStringLiteral("an Access name cannot contain a period (.), an exclamation point (!), an "
                                              "accent grave (`) or brackets ([ ]); this one has '`'")},
        {QStringLiteral("[x"), QStringLiteral("an Access name cannot contain a period (.), an exclamation point (!), an "
                                             "accent grave (`) or brackets ([ ]); this one has '['")},
        {QStringLiteral(" lead"), QStringLiteral("an Access name cannot begin with a space")},
        {QStringLiteral("tab\there"), QStringLiteral("an Access name cannot contain control characters (codes 0 to 31)")},
        {QStringLiteral("nul") + QChar(0), QStringLiteral("an Access name cannot contain control characters (codes 0 to 31)")},
    };
    // An allowed name has a null string as its expected clause. QString compares null and empty as
    // equal, so either one from nameRuleBroken passes. The name is streamed to tell which rule
    // failed.
    for (const Rule &r : rules)
        EXPECT_EQ(nameRuleBroken(r.name), r.broken) << r.name.toStdString();
    // The comparison ignores case beyond ASCII as well: Ä and ä have to match.
    EXPECT_TRUE(sameAccessName(QStringLiteral("UMSÄTZE"), QStringLiteral("umsätze")));
    // A plain name that needs no brackets comes back bare. The next check differs from it by one
    // letter: Order is a reserved word in SQL, Orders is not.
    EXPECT_EQ(accessSqlName(QStringLiteral("Orders")), QStringLiteral("Orders"));
    EXPECT_EQ(accessSqlName(QStringLiteral("Order")), QStringLiteral("[Order]"));
    EXPECT_EQ(accessSqlName(QStringLiteral("From")), QStringLiteral("[From]"));
    // A letter outside ASCII is enough to call for brackets, although the same name is allowed by
    // nameRuleBroken above.
    EXPECT_EQ(accessSqlName(QStringLiteral("Umsätze")), QStringLiteral("[Umsätze]"));
    // A leading digit also calls for brackets, even when the rest is plain letters.
    EXPECT_EQ(accessSqlName(QStringLiteral("2nd")), QStringLiteral("[2nd]"));
}

} // namespace
} // namespace orv::test
