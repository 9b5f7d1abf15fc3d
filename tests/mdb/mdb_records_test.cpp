// Record sets of Access files: every column type shown faithfully, filters
// and sorts in Access syntax, queries and SQL as sources, big tables paged.
#include "mdbtesting.h"

#include "recordcsv.h"
#include "testenv.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

namespace orv::test {
namespace {

// Shared by the tests that take no parameters. The fixture check sits in SetUp, so it runs before
// a test body opens a database.
class AccessRecords : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Walks the fields in order and returns the index of the first whose name matches exactly, case
// included, or -1 if none does. Callers that index a row cast the result to size_t, where -1 turns
// into the largest index, so they must pass a name the record set really has.
int column(const Recordset &rs, const QString &name)
{
    for (size_t i = 0; i < rs.fields().size(); ++i)
        if (rs.fields()[i].name == name)
            return int(i);
    return -1;
}

// The same rows must come back whether read straight from the file or
// through the snapshot (a sort by the stored order forces the snapshot).
struct PathCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char *label;
    // Empty means no sort at all.
    const char *sort;
};

class AccessValues : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Runs once for each PathCase against the same expected values. Values are looked up by column
// name; the list of types at the end fixes the column order.
TEST_P(AccessValues, EveryColumnTypeKeepsItsTypeAndValue)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto rs = openFiltered(*db, QStringLiteral("Customers"), {}, QString::fromLatin1(GetParam().sort));
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    // Asks for more rows than the table holds, so the size check below proves that there are
    // exactly three and not just at least three.
    auto rows = (*rs)->fetch(0, 10);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    ASSERT_EQ(rows->size(), 3u);
    // Finds the column by name on each call, so the value checks don't depend on column positions.
    // It hands back a copy of the cell.
    auto at = [&](int row, const char *name) { return (*rows)[size_t(row)][size_t(column(**rs, QString::fromLatin1(name)))]; };

    EXPECT_EQ(at(0, "CustomerID"), Variant::longInt(1));
    EXPECT_EQ(at(0, "Name"), Variant(QStringLiteral("Alfreds")));
    EXPECT_EQ(at(1, "Name"), Variant(QStringLiteral("Bólido Comidas")));
    // Currency is held as a whole number of ten-thousandths: 100.25 * 10000 = 1002500. Comparing
    // the scaled number keeps floating point out of the check.
    EXPECT_EQ(at(0, "Credit"), Variant::currencyScaled(1002500));
    EXPECT_EQ(at(0, "Since"), Variant::date(QDateTime(QDate(2000, 1, 2), QTime(0, 0))));
    EXPECT_EQ(at(0, "Active"), Variant(true));
    EXPECT_EQ(at(1, "Active"), Variant(false));
    EXPECT_EQ(at(0, "Notes"), Variant(QStringLiteral("short note")));
    EXPECT_EQ(at(0, "RowGuid"), Variant(QStringLiteral("{6E7E2A38-8C2F-4E5E-9F8B-1A2B3C4D5E6F}")));
    EXPECT_EQ(at(0, "Score"), Variant(QStringLiteral("1234.567"))) << "Decimals are exact text";
    EXPECT_EQ(at(0, "Ratio"), Variant::single(0.5f));
    EXPECT_EQ(at(0, "Tiny"), Variant::byte(7));
    EXPECT_EQ(at(0, "Small"), Variant::integer(-3));
    EXPECT_EQ(at(0, "Raw"), Variant::binary(QByteArray::fromHex("0100020003000400")));

    // Long values whole: a 40,000-character memo and a 40,000-byte OLE object.
    const QString notes = at(1, "Notes").toText();
    EXPECT_EQ(notes.size(), 40000);
    // The 16-character pattern repeated 2500 times gives the 40,000 characters. Comparing the
    // whole text also catches pieces joined in the wrong order, which the length alone would miss.
    EXPECT_EQ(notes, QStringLiteral("0123456789abcdef").repeated(2500));
    const QByteArray photo = at(1, "Photo").binaryValue();
    // An assertion, because the loop below takes its bound from this size and would pass on an
    // empty array.
    ASSERT_EQ(photo.size(), 40000);
    bool pattern = true;
    // Byte i must be i modulo 256. The cast to quint8 matters where char is signed: byte 200 would
    // otherwise read as -56 and never equal 200. One flag gathers the result, so a damaged object
    // gives one failure and not thousands.
    for (int i = 0; i < photo.size(); ++i)
        pattern = pattern && quint8(photo[i]) == quint8(i % 256);
    EXPECT_TRUE(pattern);

    // NULL is not empty text.
    EXPECT_EQ(at(2, "Country"), Variant(QString()));
    EXPECT_EQ(at(2, "Notes"), Variant(QString()));
    EXPECT_TRUE(at(0, "Photo").isNull());
    EXPECT_TRUE(at(1, "RowGuid").isNull());
    EXPECT_TRUE(at(2, "Tiny").isNull());

    // Text, memo, GUID and decimal values are all compared as text above, so this list is what
    // tells those columns apart. It is in field order, and a column added, lost or moved changes
    // the comparison.
    const std::vector<int> types = {DaoType::Long, DaoType::Text, DaoType::Text, DaoType::Currency, DaoType::Date,
                                    DaoType::Boolean, DaoType::Memo, DaoType::LongBinary, DaoType::Guid,
                                    DaoType::Decimal, DaoType::Single, DaoType::Byte, DaoType::Integer, DaoType::Binary};
    std::vector<int> got;
    for (const ColumnInfo &c : (*rs)->fields())
        got.push_back(c.type);
    EXPECT_EQ(got, types);
}

INSTANTIATE_TEST_SUITE_P(Paths, AccessValues,
                         testing::Values(PathCase{"StraightFromTheFile", ""}, PathCase{"ThroughTheSnapshot", "[CustomerID]"}),
                         [](const testing::TestParamInfo<PathCase> &info) { return std::string(info.param.label); });

// A filter in Access syntax against the same rule written in C++ over the
// rows read straight from the file.
struct FilterCase {
    const char *label;
    // Read as UTF-8, so a table name may hold non-ASCII letters, as "Umsätze" does.
    const char *table;
    const char *filter;
    // The rule gets a function that returns the current row's value for a column name. It must be
    // written without the filter engine, or both sides could share the same mistake.
    std::function<bool(const std::function<Variant(const char *)> &row)> keep;
    // Guards against a rule and a filter that agree but are both wrong, for example when both keep
    // nothing.
    int expected; // the count, known from the data
};

class AccessFilters : public testing::TestWithParam<FilterCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Builds the expected list by running the C++ rule over the unfiltered table, then opens the same
// table with the filter and compares the first cells of the kept rows, in order.
TEST_P(AccessFilters, KeepTheRowsTheRuleKeeps)
{
    const FilterCase &c = GetParam();
    const QString spec = QString::fromUtf8(c.table); // "file:table", or a table of nwind.mdb
    // For "schema_v2000.mdb:Customers" the part before the colon is the file and the rest is the
    // table. A spec without a colon, such as "Orders", is a table of the default file.
    const QString file = spec.contains(u':') ? spec.section(u':', 0, 0) : QStringLiteral("nwind.mdb");
    const QString table = spec.contains(u':') ? spec.section(u':', 1) : spec;
    auto db = openFixture(file);
    ASSERT_TRUE(db);
    auto all = db->openRecordset(table);
    ASSERT_TRUE(all.ok());
    // The limit must stay above the size of the tables used in the cases. The filtered read below
    // uses the same limit.
    auto rows = (*all)->fetch(0, 100000);
    ASSERT_TRUE(rows.ok());
    QStringList expected;
    for (const auto &r : *rows) {
        // Holds a reference to the current row, so it must not outlive this turn of the loop.
        auto get = [&](const char *name) { return r[size_t(column(**all, QString::fromLatin1(name)))]; };
        // A row is represented by its first cell, so that column has to identify rows well enough
        // for the lists to be compared.
        if (c.keep(get))
            expected << r[0].toText();
    }
    // Checks the C++ rule against the known count before the filter is tried. It doesn't stop the
    // test, so a wrong rule and a wrong filter both show up in one run.
    EXPECT_EQ(expected.size(), c.expected) << "the rule itself";

    auto filtered = openFiltered(*db, table, {QString::fromUtf8(c.filter)});
    ASSERT_TRUE(filtered.ok()) << filtered.error().description.toStdString();
    QStringList got;
    // Each line is a row with its cells joined by '|', and section 0 to 0 cuts out the first one.
    for (const QString &line : rowsText(**filtered, 100000))
        got << line.section(u'|', 0, 0);
    // Lists compare element by element, so the filter must also leave the rows in their stored
    // order.
    EXPECT_EQ(got, expected);
    // The count is a separate call from fetching rows, so it is checked against the known number
    // on its own.
    EXPECT_EQ(*(*filtered)->rowCount(), qint64(c.expected));
}

// NULL matches nothing, not even empty text, as in Access. Case is ignored by default for the same
// reason: 'germany' has to find "Germany".
bool textIs(const Variant &v, const char *s, Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    return !v.isNull() && v.toText().compare(QString::fromUtf8(s), cs) == 0;
}

// A value that gives no number counts as 0. The rules below that use this all reject 0: it is
// under 10, not over 500 or 2000, and leaves 0 and not 5 modulo 10. A new rule such as "less than
// 5" would take those rows in.
double num(const Variant &v)
{
    return v.toDouble().valueOr(0);
}

// The counts support one another: of 91 customers, 11 are German and 13 American, which leaves 67
// for NotAndParentheses, and the 8 discontinued products and the 69 others make 77.
// NullNeverEquals works because comparing NULL with itself is not true, so rows without a
// ShippedDate drop out. In DateUsFormat, #9/1/94# is the first of September 1994, month first.
INSTANTIATE_TEST_SUITE_P(
    AccessSyntax, AccessFilters,
    testing::Values(
        FilterCase{"BracketedNameEqualsText", "Customers", "[Country] = 'Germany'",
                   [](auto r) { return textIs(r("Country"), "Germany"); }, 11},
        FilterCase{"TextComparesWithoutCase", "Customers", "Country = \"germany\"",
                   [](auto r) { return textIs(r("Country"), "Germany"); }, 11},
        FilterCase{"LikeWithStar", "Customers", "[CompanyName] Like 'A*'",
                   [](auto r) { return r("CompanyName").toText().startsWith(u'A', Qt::CaseInsensitive); }, 4},
        FilterCase{"LikeWithQuestionMark", "Customers", "[Country] Like 'Germ?ny'",
                   [](auto r) { return textIs(r("Country"), "Germany"); }, 11},
        FilterCase{"LikeWithCharacterList", "Customers", "[CustomerID] Like '[A-B]*'",
                   [](auto r) { return QStringLiteral("AB").contains(r("CustomerID").toText().left(1)); }, 11},
        FilterCase{"NotLike", "Customers", "[Country] Not Like 'U*'",
                   [](auto r) { return !r("Country").toText().startsWith(u'U'); }, 71},
        FilterCase{"IsNull", "Customers", "[Region] Is Null", [](auto r) { return r("Region").isNull(); }, 60},
        FilterCase{"IsNotNullAndText", "Customers", "[Region] Is Not Null And [Country] = 'USA'",
                   [](auto r) { return !r("Region").isNull() && textIs(r("Country"), "USA"); }, 13},
        FilterCase{"InList", "Customers", "[Country] In ('Germany', 'France')",
                   [](auto r) { return textIs(r("Country"), "Germany") || textIs(r("Country"), "France"); }, 22},
        FilterCase{"NotAndParentheses", "Customers", "Not ([Country] = 'Germany' Or [Country] = 'USA')",
                   [](auto r) { return !textIs(r("Country"), "Germany") && !textIs(r("Country"), "USA"); }, 67},
        FilterCase{"Concatenation", "Customers", "[City] & '-' & [Country] = 'Berlin-Germany'",
                   [](auto r) { return textIs(r("City"), "Berlin") && textIs(r("Country"), "Germany"); }, 1},
        FilterCase{"TextFunction", "Customers", "Left([CompanyName], 3) = 'Que'",
                   [](auto r) { return r("CompanyName").toText().startsWith(QStringLiteral("Que")); }, 2},
        FilterCase{"TrueAndFalse", "Products", "[Discontinued] = True", [](auto r) { return *r("Discontinued").toBool(); }, 8},
        FilterCase{"NoMeansFalse", "Products", "[Discontinued] = No", [](auto r) { return !*r("Discontinued").toBool(); }, 69},
        FilterCase{"CurrencyBetween", "Products", "[UnitPrice] Between 10 And 20",
                   [](auto r) { return num(r("UnitPrice")) >= 10 && num(r("UnitPrice")) <= 20; }, 29},
        FilterCase{"Arithmetic", "Products", "[UnitPrice] * [UnitsInStock] > 2000 And [ReorderLevel] Mod 10 = 5",
                   [](auto r) { return num(r("UnitPrice")) * num(r("UnitsInStock")) > 2000 && qint64(num(r("ReorderLevel"))) % 10 == 5; }, 4},
        FilterCase{"DateUsFormat", "Orders", "[OrderDate] < #9/1/94#",
                   [](auto r) { return r("OrderDate").dateValue() < QDateTime(QDate(1994, 9, 1), QTime(0, 0)); }, 22},
        FilterCase{"DateIsoFormatAndYear", "Orders", "[OrderDate] >= #1996-05-01# And Year([OrderDate]) = 1996",
                   [](auto r) { return r("OrderDate").dateValue().date() >= QDate(1996, 5, 1)
                                       && r("OrderDate").dateValue().date().year() == 1996; }, 88},
        FilterCase{"NullNeverEquals", "Orders", "[ShippedDate] = [ShippedDate]",
                   [](auto r) { return !r("ShippedDate").isNull(); }, 809},
        FilterCase{"NonAsciiTable", "Umsätze", "[Freight] > 500 And [ShipCountry] <> 'USA'",
                   [](auto r) { return num(r("Freight")) > 500 && !textIs(r("ShipCountry"), "USA"); }, 7},
        FilterCase{"EmptyIsNotNull", "schema_v2000.mdb:Customers", "[Country] = ''",
                   [](auto r) { return !r("Country").isNull() && r("Country").toText().isEmpty(); }, 1},
        FilterCase{"CurrencyExact", "schema_v2000.mdb:Customers", "[Credit] = 100.25",
                   [](auto r) { return r("Credit") == Variant::currencyScaled(1002500); }, 1},
        FilterCase{"MemoLike", "schema_v2000.mdb:Customers", "[Notes] Like '*cdef0123*'",
                   [](auto r) { return r("Notes").toText().contains(QStringLiteral("cdef0123")); }, 1}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.label); });

// Covers a descending text key, two keys with different directions, a sort on top of a filter, and
// letters outside ASCII.
TEST_F(AccessRecords, SortsInAccessSyntax)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto byName = openFiltered(*db, QStringLiteral("Customers"), {}, QStringLiteral("[CompanyName] DESC"));
    ASSERT_TRUE(byName.ok()) << byName.error().description.toStdString();
    // The two spaces in the company name are part of the stored value and must stay in the
    // expected text.
    EXPECT_EQ(rowsText(**byName, 1).front().section(u'|', 0, 1), QStringLiteral("WOLZA|Wolski  Zajazd"));
    // Two keys; ties keep the stored order.
    auto byCountry = openFiltered(*db, QStringLiteral("Customers"), {}, QStringLiteral("Country, [City] desc"));
    ASSERT_TRUE(byCountry.ok());
    const QStringList rows = rowsText(**byCountry, 3);
    // Argentina's three customers are all in Buenos Aires: ties in stored order.
    EXPECT_EQ(rows.at(0).section(u'|', 0, 0), QStringLiteral("CACTU"));
    EXPECT_EQ(rows.at(1).section(u'|', 0, 0), QStringLiteral("OCEAN"));
    EXPECT_EQ(rows.at(2).section(u'|', 0, 0), QStringLiteral("RANCH"));
    // Filter and sort are given together, so the first row must be the last city in the alphabet
    // among the German customers, not among all of them.
    auto germanCities = openFiltered(*db, QStringLiteral("Customers"), {QStringLiteral("[Country] = 'Germany'")},
                                     QStringLiteral("[City] DESC"));
    ASSERT_TRUE(germanCities.ok());
    // Sections count from 0, so 5 is the sixth column of Customers, the city.
    EXPECT_EQ(rowsText(**germanCities, 1).front().section(u'|', 5, 5), QStringLiteral("Stuttgart"));
    // Text sorts without regard to case, across non-ASCII letters too.
    auto schema = openFixture(QStringLiteral("schema_v2000.mdb"));
    auto names = openFiltered(*schema, QStringLiteral("Customers"), {}, QStringLiteral("[Name]"));
    ASSERT_TRUE(names.ok());
    QStringList order;
    for (const QString &r : rowsText(**names))
        order << r.section(u'|', 1, 1);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Alfreds"), QStringLiteral("Bólido Comidas"), QStringLiteral("Empty Notes")}));
}

// Follows a chain of record sets, each opened from the one before, to show what is handed on:
// filters add up, while a later sort takes the place of an earlier one.
TEST_F(AccessRecords, FiltersAccumulateAndASortReplacesTheLast)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto two = openFiltered(*db, QStringLiteral("Customers"),
                            {QStringLiteral("[Country] = 'Germany'"), QStringLiteral("[City] <> 'Berlin'")});
    ASSERT_TRUE(two.ok());
    // Both filters hold at once: 11 German customers less the one in Berlin leaves 10.
    EXPECT_EQ(*(*two)->rowCount(), 10);
    auto rs = *two;
    // Setting a sort doesn't reorder the rows of this record set. It takes effect in the one
    // opened from it on the next line.
    rs->setSort(QStringLiteral("[City]"));
    auto byCity = *rs->openRecordset(Recordset::Snapshot);
    byCity->setSort(QStringLiteral("[CustomerID] DESC"));
    auto byId = byCity->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(byId.ok());
    EXPECT_EQ(*(*byId)->rowCount(), 10) << "the filters stay";
    // If the city sort still led, the first row would be that of the first city in the alphabet,
    // not the highest CustomerID.
    EXPECT_EQ(rowsText(**byId, 1).front().section(u'|', 0, 0), QStringLiteral("WANDK")) << "the new sort replaced the old";
    // Section 8 is the country. The middle record set must stay readable after a sort was set on
    // it and another was opened from it.
    EXPECT_EQ(rowsText(*byCity, 1).front().section(u'|', 8, 8), QStringLiteral("Germany"));
}

// Bad filters and sorts fail with SyntaxError and leave the record set as it was.
struct BadCase {
    const char *label;
    // An empty filter or sort is not set at all. Each case fills in just one of the two, so the
    // error can come from nowhere else.
    const char *filter;
    const char *sort;
    const char *says; // part of the description
};

class AccessBadExpressions : public testing::TestWithParam<BadCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// The setters report nothing here; the error is expected from the openRecordset call that follows.
// Afterwards the record set that took the bad text is read again and must give the same rows.
TEST_P(AccessBadExpressions, FailWithSyntaxError)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto rs = *db->openRecordset(QStringLiteral("Customers"), Recordset::Snapshot);
    // Read before the bad text is set, to have something to compare with after the failure.
    const QStringList before = rowsText(*rs, 5);
    // Tests the first character: for an empty string it is the terminating zero, and the setter is
    // not called.
    if (*GetParam().filter)
        rs->setFilter(QString::fromUtf8(GetParam().filter));
    if (*GetParam().sort)
        rs->setSort(QString::fromUtf8(GetParam().sort));
    auto next = rs->openRecordset(Recordset::Snapshot);
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.error().number, ErrorNumber::SyntaxError);
    // Compared as part of the description and without regard to case, so a case can give a telling
    // word or the whole message.
    EXPECT_TRUE(next.error().description.contains(QString::fromUtf8(GetParam().says), Qt::CaseInsensitive))
        << next.error().description.toStdString();
    EXPECT_EQ(rowsText(*rs, 5), before);
    // The full size of Customers, which shows that the failed filter hasn't narrowed the count
    // either.
    EXPECT_EQ(*rs->rowCount(), 91);
}

// EscapingTheCondition closes a parenthesis it never opened: were the text simply placed inside
// one, the rest would become a second condition that is true for every row. SecondStatement does
// the same with a semicolon. Both must stop at the stray character. #13/45/2000# is no date in
// either order, as 13 is no month and 45 fits neither day nor month.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessBadExpressions,
    testing::Values(BadCase{"MissingOperand", "[Country] =", "", "ends too early"},
                    BadCase{"UnclosedText", "[Country] = 'Germany", "", "not closed"},
                    BadCase{"UnclosedName", "[Country = 'Germany'", "", "not closed"},
                    BadCase{"NoSuchField", "[Nation] = 'Germany'", "",
                            "The filter '[Nation] = 'Germany'' cannot be used: no such column: Nation."},
                    BadCase{"NotADate", "[Country] = #13/45/2000#", "", "not a date"},
                    BadCase{"UnknownFunction", "Format([Country], 'x') = 'y'", "", "Format"},
                    BadCase{"SecondStatement", "[Country] = 'x'; DROP TABLE Customers", "", "unexpected ';'"},
                    BadCase{"EscapingTheCondition", "[Country] = 'x') OR (1=1", "", "unexpected ')'"},
                    BadCase{"FormReference", "[CustomerID] = [Forms]![Orders]![CustomerID]", "", "form"},
                    BadCase{"BadSort", "", "[Country] upward", "unexpected"},
                    BadCase{"SortOfNoField", "", "[Nation]", "The sort '[Nation]' cannot be used: no such column: Nation."}),
    [](const testing::TestParamInfo<BadCase> &info) { return std::string(info.param.label); });

// Of filters that accumulate, the message names the one at fault.
TEST_F(AccessRecords, TheFilterAtFaultIsNamed)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto rs = *db->openRecordset(QStringLiteral("Customers"), Recordset::Snapshot);
    rs->setFilter(QStringLiteral("[Country] = 'Germany'"));
    auto germans = rs->openRecordset(Recordset::Snapshot);
    // The first filter must work by itself, or the failure below would say nothing about which of
    // the two is blamed.
    ASSERT_TRUE(germans.ok()) << germans.error().description.toStdString();
    (*germans)->setFilter(QStringLiteral("[Town] = 'Berlin'"));
    auto next = (*germans)->openRecordset(Recordset::Snapshot);
    ASSERT_FALSE(next.ok());
    // The whole message is compared, so it can't mention the valid country filter as well.
    EXPECT_EQ(next.error().description.toStdString(), "The filter '[Town] = 'Berlin'' cannot be used: no such column: Town.");
}

// Opens saved queries by name and SELECT statements by their text through the same call, then
// checks that a filter and a sort work on top of a query.
TEST_F(AccessRecords, QueriesAndSqlAsSources)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    struct Case {
        const char *source;
        qint64 rows;
        // Null where the first row is not checked, as for Invoices.
        const char *first; // first cell of the first row
    };
    // Each element names its type, since the loop can't deduce one from bare braces. Row counts
    // show that joins, unions, grouping and limits are carried out, and first cells show the order
    // where the source has one.
    for (const Case c : {Case{"Products Above Average Price", 25, "Côte de Blaye"},
                         Case{"Category Sales for 1995", 8, "Beverages"}, // a query over a query
                         Case{"Customers and Suppliers by City", 120, "Aachen"},
                         Case{"Ten Most Expensive Products", 10, "Côte de Blaye"},
                         Case{"Invoices", 2155, nullptr},
                         Case{"SELECT CompanyName FROM Customers WHERE Country = 'Germany' ORDER BY CompanyName", 11,
                              "Alfreds Futterkiste"},
                         Case{"SELECT [Order Details].OrderID, Sum([Quantity]) AS Units FROM [Order Details] "
                              "GROUP BY [Order Details].OrderID HAVING Sum([Quantity]) > 250 ORDER BY [Order Details].OrderID",
                              8, "10515"}}) {
        auto rs = db->openRecordset(QString::fromUtf8(c.source), Recordset::Snapshot);
        ASSERT_TRUE(rs.ok()) << c.source << ": " << rs.error().description.toStdString();
        EXPECT_EQ(*(*rs)->rowCount(), c.rows) << c.source;
        if (c.first) {
            EXPECT_EQ(rowsText(**rs, 1).front().section(u'|', 0, 0), QString::fromUtf8(c.first)) << c.source;
        }
    }
    auto invoices = *db->openRecordset(QStringLiteral("Invoices"));
    // The lookup takes whole names, so the table prefix must be part of the field's name. The
    // index also fixes where the column stands among the query's columns.
    EXPECT_EQ(column(*invoices, QStringLiteral("Customers.CompanyName")), 7) << "Access names the two CompanyName columns by table";
    EXPECT_EQ(column(*invoices, QStringLiteral("Shippers.CompanyName")), 18);
    // A column that comes through a query must keep the type it has in its table, not turn into
    // text.
    EXPECT_EQ(invoices->fields()[size_t(column(*invoices, QStringLiteral("OrderDate")))].type, DaoType::Date);

    auto filtered = openFiltered(*db, QStringLiteral("Current Product List"), {QStringLiteral("[ProductName] Like 'C*'")},
                                 QStringLiteral("[ProductID] DESC"));
    ASSERT_TRUE(filtered.ok()) << filtered.error().description.toStdString();
    const QStringList rows = rowsText(**filtered);
    // Without this the loop below would pass on an empty result, having checked nothing.
    ASSERT_FALSE(rows.isEmpty());
    // Starts at the largest int, so the first product passes. After that each ID must be strictly
    // lower, which rules out repeats as well as a wrong order.
    int previous = INT_MAX;
    for (const QString &r : rows) {
        EXPECT_TRUE(r.section(u'|', 1).startsWith(u'C')) << r.toStdString();
        const int id = r.section(u'|', 0, 0).toInt();
        EXPECT_LT(id, previous);
        previous = id;
    }
}

// The error number separates the reasons: NotSupported for a source that is understood but can't
// be browsed, SyntaxError for text that can't be used, ItemNotFound for a missing name. A query
// that refers to a form gives SyntaxError, the same as a filter that does.
TEST_F(AccessRecords, SourcesThatCannotBeBrowsedSayWhy)
{
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    struct Case {
        const char *source;
        int number;
        const char *says;
    };
    // The refusal must come from opening the source, before any row is asked for. The description
    // must hold the given word, so the user learns the cause.
    for (const Case c : {Case{"Quarterly Orders by Product", ErrorNumber::NotSupported, "crosstab"},
                         Case{"Employee Sales by Country", ErrorNumber::NotSupported, "parameters"},
                         Case{"Invoices Filter", ErrorNumber::SyntaxError, "form"},
                         Case{"No Such Table", ErrorNumber::ItemNotFound, "No Such Table"},
                         Case{"SELECT * FROM Nowhere", ErrorNumber::ItemNotFound, "Nowhere"},
                         Case{"SELECT CompanyName FROM Customers WHERE", ErrorNumber::SyntaxError, "ends too early"},
                         Case{"DELETE FROM Customers", ErrorNumber::NotSupported, "only SELECT"},
                         Case{"SELECT CompanyName INTO Copy FROM Customers", ErrorNumber::NotSupported, "make-table"}}) {
        auto rs = db->openRecordset(QString::fromLatin1(c.source));
        ASSERT_FALSE(rs.ok()) << c.source;
        EXPECT_EQ(rs.error().number, c.number) << c.source << ": " << rs.error().description.toStdString();
        EXPECT_TRUE(rs.error().description.contains(QString::fromLatin1(c.says), Qt::CaseInsensitive))
            << c.source << ": " << rs.error().description.toStdString();
    }
    auto actions = openFixture(QStringLiteral("queryTestV2003.mdb"));
    ASSERT_TRUE(actions);
    // Action, data definition and pass-through queries share one error number; their wording is
    // left open.
    for (const char *q : {"DeleteQuery", "UpdateQuery", "AppendQuery", "MakeTableQuery", "DataDefinitionQuery", "PassthroughQuery"}) {
        auto rs = actions->openRecordset(QString::fromLatin1(q));
        ASSERT_FALSE(rs.ok()) << q;
        EXPECT_EQ(rs.error().number, ErrorNumber::NotSupported) << q;
    }
    auto schema = openFixture(QStringLiteral("schema_v2000.mdb"));
    // A table linked through ODBC is refused, unlike RemoteLinked in the next test, which opens
    // and gives its rows.
    auto odbc = schema->openRecordset(QStringLiteral("OdbcLinked"));
    ASSERT_FALSE(odbc.ok());
    EXPECT_EQ(odbc.error().number, ErrorNumber::NotSupported);
}

TEST_F(AccessRecords, LinkedAndQueryRecordsOfSchemaV2000)
{
    auto db = openFixture(QStringLiteral("schema_v2000.mdb"));
    ASSERT_TRUE(db);
    auto linked = db->openRecordset(QStringLiteral("RemoteLinked"));
    ASSERT_TRUE(linked.ok()) << linked.error().description.toStdString();
    EXPECT_EQ(rowsText(**linked), (QStringList{QStringLiteral("1|remote one"), QStringLiteral("2|remote two")}));
    // Sorting a linked table has to work as it does for a local one, so the link must hold for
    // both ways of reading.
    auto sorted = openFiltered(*db, QStringLiteral("RemoteLinked"), {}, QStringLiteral("[RID] DESC"));
    ASSERT_TRUE(sorted.ok()) << sorted.error().description.toStdString();
    EXPECT_EQ(rowsText(**sorted).front(), QStringLiteral("2|remote two"));
    auto german = db->openRecordset(QStringLiteral("GermanCustomers"));
    ASSERT_TRUE(german.ok());
    EXPECT_EQ((*german)->fields()[1].type, DaoType::Currency);
    // Currency is written without padding to its four decimals: 100.25, not 100.2500. The same
    // goes for 30.5 and 99 below.
    EXPECT_EQ(rowsText(**german), QStringList{QStringLiteral("Alfreds|100.25")});
    auto totals = db->openRecordset(QStringLiteral("TotalsByCustomer"));
    ASSERT_TRUE(totals.ok());
    EXPECT_EQ(rowsText(**totals), (QStringList{QStringLiteral("Alfreds|30.5"), QStringLiteral("Bólido Comidas|99")}));
}

// Dates written as mdb-export writes them, to the nearest second: the stored
// fractions of MSysObjects' dates round, they are not cut (Access shows them
// so too).
TEST_F(AccessRecords, DatesRoundToTheSecondAsMdbExportWritesThem)
{
    const QString mdbExport = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (mdbExport.isEmpty())
        GTEST_SKIP() << "mdb-export (Debian's mdbtools) is not installed";
    // Counts the dates that really have milliseconds. If there were none, rounding and cutting
    // would give the same text and the comparison would prove nothing.
    int fractions = 0;
    for (const QString &file : {QStringLiteral("nwind.mdb"), QStringLiteral("ASampleDatabase.accdb")}) {
        SCOPED_TRACE(file.toStdString());
        QProcess p;
        // The -T format fixes how dates are written, and -e escapes line breaks inside values, so
        // that one line of output is one row when it is split below.
        p.start(mdbExport, {QStringLiteral("-b"), QStringLiteral("strip"), QStringLiteral("-e"), QStringLiteral("-T"),
                            QStringLiteral("%Y-%m-%d %H:%M:%S"), accessFixture(file),
                            QStringLiteral("MSysObjects")});
        ASSERT_TRUE(p.waitForFinished(30000));
        QStringList theirs = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Taking the header off leaves line i of the list as row i of the table; the size check
        // and the pairing below rely on that.
        const QStringList header = theirs.takeFirst().split(u',');
        // Each side looks up its own column positions by name, so the two may list the columns in
        // a different order.
        const qsizetype created = header.indexOf(QStringLiteral("DateCreate")), updated = header.indexOf(QStringLiteral("DateUpdate"));
        ASSERT_GE(created, 0);
        auto db = openFixture(file);
        ASSERT_TRUE(db);
        auto rs = db->openRecordset(QStringLiteral("MSysObjects"), Recordset::Snapshot);
        ASSERT_TRUE(rs.ok());
        auto rows = (*rs)->fetch(0, 100000);
        ASSERT_TRUE(rows.ok());
        // Rows are paired by position, not by a key, so the counts must agree before the loop
        // indexes one list with the other's range.
        ASSERT_EQ(rows->size(), size_t(theirs.size()));
        const int ourCreated = column(**rs, QStringLiteral("DateCreate")), ourUpdated = column(**rs, QStringLiteral("DateUpdate"));
        for (size_t i = 0; i < rows->size(); ++i) {
            // Their dates are quoted and come before any field that could hold a comma.
            const QStringList fields = theirs[qsizetype(i)].split(u',');
            for (const auto &[theirColumn, ourColumn] : {std::pair{created, ourCreated}, std::pair{updated, ourUpdated}}) {
                const Variant &v = (*rows)[i][size_t(ourColumn)];
                QString ours = Csv::valueText(v);
                // Ten characters are a bare date, written that way when the time is midnight. The
                // other tool writes the time too, so 2000-01-02 becomes 2000-01-02 00:00:00 before
                // comparing.
                if (ours.size() == 10)
                    ours += QStringLiteral(" 00:00:00");
                // A stored time of 10:20:30.700 must read 10:20:31 on both sides. If a column is
                // missing from their header, its index is -1 and value() gives empty text, which
                // shows up here as a mismatch.
                EXPECT_EQ(u'"' + ours + u'"', fields.value(theirColumn)) << "row " << i;
                // Looks at the stored value, which still has its milliseconds, and not at the
                // rounded text. The type is tested first, so dateValue is read for dates alone.
                fractions += v.type() == Variant::Date && v.dateValue().time().msec() != 0;
            }
        }
    }
    EXPECT_GT(fractions, 0) << "no date with a fraction of a second was read";
}

// Jumps from the start to the end, to the middle and back, so a page can't depend on the one read
// before it. IDs run from 1 in stored order, so the row at index n has ID n + 1.
TEST_F(AccessRecords, ABigTableIsPagedWithoutReadingItAll)
{
    auto db = openFixture(QStringLiteral("big_v2000.mdb"));
    ASSERT_TRUE(db);
    auto rs = db->openRecordset(QStringLiteral("Big"));
    ASSERT_TRUE(rs.ok());
    auto first = (*rs)->fetch(0, 3);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[2][0], Variant::longInt(3));
    EXPECT_EQ(*(*rs)->rowCount(), 300000);
    // Ten rows are asked for, but just two remain from index 299998, so the page comes back short
    // and without an error.
    auto last = (*rs)->fetch(299998, 10);
    ASSERT_TRUE(last.ok());
    ASSERT_EQ(last->size(), 2u);
    EXPECT_EQ((*last)[1][0], Variant::longInt(300000));
    auto middle = (*rs)->fetch(150000, 1);
    ASSERT_TRUE(middle.ok());
    EXPECT_EQ((*middle)[0][0], Variant::longInt(150001));
    // Going back to the start must work after later pages have been read.
    auto again = (*rs)->fetch(0, 1);
    EXPECT_EQ((*again)[0][0], Variant::longInt(1));
    // An offset equal to the row count is allowed and gives an empty page, not a failure.
    EXPECT_TRUE((*rs)->fetch(300000, 5)->empty());

    auto nullNotes = openFiltered(*db, QStringLiteral("Big"), {QStringLiteral("[Notes] Is Null")});
    ASSERT_TRUE(nullNotes.ok());
    EXPECT_EQ(*(*nullNotes)->rowCount(), 30000);
    auto desc = openFiltered(*db, QStringLiteral("Big"), {}, QStringLiteral("[ID] DESC"));
    ASSERT_TRUE(desc.ok());
    // In descending order index k holds ID 300000 - k, so checking both ends shows that the whole
    // table was sorted and not just a page of it.
    EXPECT_EQ((*(*desc)->fetch(0, 1))[0][0], Variant::longInt(300000));
    EXPECT_EQ((*(*desc)->fetch(299999, 1))[0][0], Variant::longInt(1));
}

} // namespace
} // namespace orv::test
