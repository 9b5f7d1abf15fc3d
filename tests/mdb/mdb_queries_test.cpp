// Queries: their kind and their SQL rebuilt from MSysQueries, checked by hand
// against what each query of the test files does.
#include "mdbtesting.h"

#include "testenv.h"

namespace orv::test {
namespace {

// Checks what a query stored in an Access file reports about itself: its type number, its SQL text
// and whether it returns records. A table of expected answers is crossed with two test files, and
// one parameterised test opens the file, finds the query by name and compares its properties with
// the table. The later tests mostly go through sqlOf, for statements whose joins, aliases and
// unions are harder to rebuild, and one of them also checks the order in which properties are
// listed. No records are fetched here: the SQL is compared as text.
struct QueryCase {
    const char *name;
    // The number shown after the equals sign in the Type property, so 48 is expected as "Type=48".
    int type;
    const char *sql; // lines joined by \r\n, as Access writes them
    // Cannot be worked out from the wording of the SQL: MakeTableQuery starts with SELECT yet is
    // false, while PassthroughQuery holds an ALTER TABLE and is true.
    bool returnsRecords;
};

// One of each kind. The test files store some odd statements on purpose (an
// UPDATE of a column of a table it does not read, a union without FROM): the
// rebuilt text is what the rows say.
const QueryCase kKinds[] = {
    {"SelectQuery", 0,
     "SELECT DISTINCT Table1.*, Table2.col1, Table2.col2, Table3.col3\r\n"
     "FROM (Table1 LEFT JOIN Table3 ON Table1.col1 = Table3.col1) INNER JOIN Table2 ON (Table3.col1 = Table2.col1) AND (Table3.col1 = Table2.col2)\r\n"
     "WHERE (((Table2.col2)=\"foo\" Or (Table2.col2) In (\"buzz\",\"bazz\")))\r\n"
     "ORDER BY Table2.col1;",
     true},
    {"CrosstabQuery", 16,
     "TRANSFORM Count([Table2].[col2]) AS CountOfcol2\r\n"
     "SELECT Table2_1.col1, [Table2].[col3], Avg(Table2_1.col2) AS AvgOfcol2\r\n"
     "FROM (Table1 INNER JOIN Table2 ON [Table1].[col1]=[Table2].[col1]) INNER JOIN Table2 AS Table2_1 ON [Table2].[col1]=Table2_1.col3\r\n"
     "WHERE ((([Table1].[col1])>\"10\") And ((Table2_1.col1) Is Not Null) And ((Avg(Table2_1.col2))>\"10\"))\r\n"
     "GROUP BY Table2_1.col1, [Table2].[col3]\r\n"
     "ORDER BY [Table2].[col3]\r\n"
     "PIVOT [Table1].[col1];",
     true},
    {"DeleteQuery", 32,
     "DELETE Table1.col1, Table1.col2, Table1.col3\r\n"
     "FROM Table1\r\n"
     "WHERE (((Table1.col1)>\"blah\"));",
     false},
    {"UpdateQuery", 48,
     "PARAMETERS [User Name] Text ( 255 );\r\n"
     "UPDATE Table1\r\n"
     "SET Table1.col1 = \"foo\", Table1.col2 = [Table2].[col3], [Table2].[col1] = [User Name]\r\n"
     "WHERE ((([Table2].[col1]) Is Not Null));",
     false},
    {"AppendQuery", 64,
     "INSERT INTO Table3 ( col2, col2, col3 )\r\n"
     "SELECT [Table1].[col2], [Table2].[col2], [Table2].[col3]\r\n"
     "FROM Table3, Table1 INNER JOIN Table2 ON [Table1].[col1]=[Table2].[col1];",
     false},
    {"MakeTableQuery", 80,
     "SELECT Max(Table2.col1) AS MaxOfcol1, Table2.col2, Table3.col2 INTO Table4\r\n"
     "FROM (Table2 INNER JOIN Table1 ON Table2.col1 = Table1.col2) RIGHT JOIN Table3 ON Table1.col2 = Table3.col3\r\n"
     "GROUP BY Table2.col2, Table3.col2\r\n"
     "HAVING (((Max(Table2.col1))=\"buzz\") AND ((Table2.col2)<>\"blah\"));",
     false},
    {"DataDefinitionQuery", 96, "CREATE TABLE Table5 (col1 CHAR, col2 CHAR);", false},
    {"PassthroughQuery", 112, "ALTER TABLE Table4 DROP COLUMN col5;", true},
    // Its options row lacks the plain-UNION flag: the parts are joined with UNION ALL.
    {"UnionQuery", 128,
     "Select Table1.col1, Table1.col2\r\n"
     "where Table1.col1 = \"foo\"\r\n"
     "UNION\r\n"
     "Select Table2.col1, Table2.col2\r\n"
     "UNION ALL\r\n"
     "Select Table3.col1, Table3.col2\r\n"
     "where Table3.col3 > \"blah\";",
     true},
};

// Pairs a file with a query expected in it. Copying it into the parameter list is cheap and leaves
// nothing dangling, because its strings are pointers to literals.
struct KindCase {
    const char *file;
    QueryCase query;
};

class AccessQueryKinds : public testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// The file, the query and its properties are checked with ASSERT, because the lines after them
// dereference the results. The comparisons use EXPECT, so a wrong type and a wrong SQL text both
// show up in one run.
TEST_P(AccessQueryKinds, TypeAndRebuiltSql)
{
    const QueryCase &c = GetParam().query;
    auto db = openFixture(QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(db);
    auto q = queryOf(*db, QString::fromLatin1(c.name));
    ASSERT_TRUE(q);
    auto props = q->properties();
    ASSERT_TRUE(props.ok()) << props.error().description.toStdString();
    EXPECT_EQ(property(**props, QStringLiteral("Type")), QStringLiteral("Type=%1").arg(c.type));
    auto sql = (*(*props)->item(QStringLiteral("SQL")))->value();
    ASSERT_TRUE(sql.ok());
    // The whole text must match, including the \r\n line ends, the double quotes around text and
    // the closing semicolon.
    EXPECT_EQ(sql->toText().toStdString(), std::string(c.sql));
    EXPECT_EQ(property(**props, QStringLiteral("ReturnsRecords")),
              QStringLiteral("ReturnsRecords=") + (c.returnsRecords ? QStringLiteral("True") : QStringLiteral("False")));
    // Memo and not Text, since a statement can be longer than the 255 characters an Access Text
    // field holds.
    EXPECT_EQ(propertyType(**props, QStringLiteral("SQL")), DaoType::Memo);
}

// Two files times nine kinds give 18 cases, the .mdb file first. Both formats share one expected
// text, so they must rebuild to identical SQL.
std::vector<KindCase> kindCases()
{
    std::vector<KindCase> out;
    for (const char *file : {"queryTestV2003.mdb", "queryTestV2010.accdb"})
        for (const QueryCase &q : kKinds)
            out.push_back({file, q});
    return out;
}

INSTANTIATE_TEST_SUITE_P(QueryTestFiles, AccessQueryKinds, testing::ValuesIn(kindCases()),
                         [](const testing::TestParamInfo<KindCase> &info) {
                             // Googletest needs unique test names made of letters, digits and
                             // underscores. The query names repeat across the two files, so the
                             // prefix keeps them apart: V2003_SelectQuery and V2010_SelectQuery.
                             return std::string(QString::fromLatin1(info.param.file).startsWith(QStringLiteral("queryTestV2003"))
                                                    ? "V2003_" : "V2010_")
                                    + info.param.query.name;
                         });

class AccessQueries : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
    // Gives the SQL of a query, or an empty string after recording a failure. It uses EXPECT with
    // its own early return because ASSERT compiles only in functions returning void. A caller
    // comparing with real SQL then fails as well, but does not crash.
    static QString sqlOf(Database &db, const char *name)
    {
        auto q = queryOf(db, QString::fromLatin1(name));
        EXPECT_TRUE(q) << name;
        if (!q)
            return {};
        auto props = q->properties();
        EXPECT_TRUE(props.ok()) << name;
        return props ? (*(*(*props)->item(QStringLiteral("SQL")))->value()).toText() : QString();
    }
};

TEST_F(AccessQueries, PassThroughKeepsItsConnectString)
{
    auto db = openFixture(QStringLiteral("queryTestV2003.mdb"));
    ASSERT_TRUE(db);
    auto props = *queryOf(*db, QStringLiteral("PassthroughQuery"))->properties();
    EXPECT_EQ(property(*props, QStringLiteral("Connect")), QStringLiteral("Connect=ODBC;"));
}

TEST_F(AccessQueries, NwindJoinsNestAsAccessWritesThem)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    // The nesting is the point here: joins sit on the right of other joins, and the parentheses
    // must fall in the same places. Only the FROM clause is compared, up to the closing semicolon.
    EXPECT_TRUE(sqlOf(*db, "Invoices").contains(QStringLiteral(
        "FROM Shippers INNER JOIN (Products INNER JOIN ((Employees INNER JOIN (Customers INNER JOIN Orders ON "
        "Customers.CustomerID = Orders.CustomerID) ON Employees.EmployeeID = Orders.EmployeeID) INNER JOIN [Order "
        "Details] ON Orders.OrderID = [Order Details].OrderID) ON Products.ProductID = [Order Details].ProductID) ON "
        "Shippers.ShipperID = Orders.ShipVia;")));
    EXPECT_EQ(sqlOf(*db, "Ten Most Expensive Products"),
              QStringLiteral("SELECT DISTINCTROW TOP 10 Products.ProductName AS TenMostExpensiveProducts, Products.UnitPrice\r\n"
                             "FROM Products\r\n"
                             "ORDER BY Products.UnitPrice DESC;"));
    // The table has an alias, so the columns, the condition and the sort must be qualified with
    // [Product List] and not with Products. The alias holds a space and therefore needs its
    // brackets each time.
    EXPECT_EQ(sqlOf(*db, "Current Product List"),
              QStringLiteral("SELECT [Product List].ProductID, [Product List].ProductName\r\n"
                             "FROM Products AS [Product List]\r\n"
                             "WHERE ((([Product List].Discontinued)=No))\r\n"
                             "ORDER BY [Product List].ProductName;"));
    // Only the first line is taken, which is where the parameters are declared.
    EXPECT_EQ(sqlOf(*db, "Employee Sales by Country").section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime;"));
    // Plain UNION (its options row has the flag), then the union's ORDER BY.
    EXPECT_EQ(sqlOf(*db, "Customers and Suppliers by City"),
              QStringLiteral("SELECT City, CompanyName, ContactName, \"Customers\" AS [Relationship] \r\n"
                             "FROM Customers\r\n"
                             "UNION\r\n"
                             "SELECT City, CompanyName, ContactName, \"Suppliers\"\r\n"
                             "FROM Suppliers\r\n"
                             "ORDER BY City, CompanyName;"));
    // Just the two ends of this crosstab are checked: the aggregate that opens it and the fixed
    // list of column headings that closes the PIVOT clause.
    EXPECT_TRUE(sqlOf(*db, "Quarterly Orders by Product").startsWith(QStringLiteral("TRANSFORM Sum(")));
    EXPECT_TRUE(sqlOf(*db, "Quarterly Orders by Product").endsWith(QStringLiteral("In (\"Qtr 1\",\"Qtr 2\",\"Qtr 3\",\"Qtr 4\");")));
}

TEST_F(AccessQueries, StoredPropertiesFollowTheBuiltInOnes)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(sqlOf(*db, "GermanCustomers"),
              QStringLiteral("SELECT Customers.Name, Customers.Credit\r\nFROM Customers\r\n"
                             "WHERE (((Customers.Country)=\"Germany\"))\r\nORDER BY Customers.Name DESC;"));
    EXPECT_EQ(sqlOf(*db, "TotalsByCustomer"),
              QStringLiteral("SELECT Customers.Name, Sum(Orders.Amount) AS Total\r\n"
                             "FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID\r\n"
                             "GROUP BY Customers.Name;"));
    auto props = *queryOf(*db, QStringLiteral("GermanCustomers"))->properties();
    // The names are collected in listing order, because the order is what is being tested.
    QStringList names;
    for (const auto &p : props->items())
        names << p->name();
    // Only the first five places are fixed. Whatever properties come later may vary without
    // failing the test.
    EXPECT_EQ(names.mid(0, 5), (QStringList{QStringLiteral("Name"), QStringLiteral("DateCreated"), QStringLiteral("LastUpdated"),
                                            QStringLiteral("Type"), QStringLiteral("SQL")}));
    EXPECT_EQ(property(*props, QStringLiteral("Updatable")), QStringLiteral("Updatable=False"));

    auto sample = openFixture(QStringLiteral("ASampleDatabase.accdb"));
    ASSERT_TRUE(sample);
    auto qprops = *queryOf(*sample, QStringLiteral("qryCostsSummedByOwner"))->properties();
    // A source name with a space must come out in brackets. The rest of the statement is not
    // compared, so the full SQL is printed on failure.
    EXPECT_TRUE(property(*qprops, QStringLiteral("SQL")).contains(QStringLiteral("FROM [Asset Items]")))
        << property(*qprops, QStringLiteral("SQL")).toStdString();
}

} // namespace
} // namespace orv::test
