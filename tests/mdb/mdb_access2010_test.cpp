// The columns of Access 2010 and later as Access shows them, checked against
// what the files hold: calculated columns against their expressions evaluated
// over the other columns of the row, multi-valued, attachment and
// version-history cells against their hidden flat tables read as tables of
// their own, Decimals to the last digit.
#include "mdbtesting.h"

#include "mdbcatalog.h"
#include "testenv.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <map>

namespace orv::test {
namespace {

// The tests over this file rely on Table1 having four rows, IDs 1 to 4 in stored order, and 11
// fields with an Expression property; another copy of the fixture would need the expected lists
// below redone.
const QString kCalc = QStringLiteral("calcFieldTestV2010.accdb");
const QString kComplex = QStringLiteral("complexDataTestV2010.accdb");

// The two bits of DAO's dbSystemObject. The test below masks the attributes with it and asks for
// nonzero, so either bit marks a table as a system table.
constexpr quint32 kSystem = 0x80000002;
// DAO's dbAutoIncrField bit in a field's Attributes. flatTruth uses it to tell a flat table's own
// key from the column that points back to the row.
constexpr qint32 kAutoNumber = 16;

// A whole result copied into memory, so it can be read in any order after the record set is gone.
// rows[r][c] goes with fields[c].
struct Rows {
    std::vector<ColumnInfo> fields;
    std::vector<std::vector<Variant>> rows;

    // Compares without regard to case, as Access does with names. A missing name records a failure
    // and answers 0, so the caller goes on with the first column and the test still ends as
    // failed; the result is an index to use, not a sign that the name was found.
    int column(const QString &name) const
    {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        ADD_FAILURE() << "no column " << name.toStdString();
        return 0;
    }
    // Looks the name up again on every call, which is fine for these small tables. The row is not
    // checked, so callers compare the row count with what they expect before they loop.
    const Variant &at(size_t row, const QString &name) const { return rows[row][size_t(column(name))]; }
};

// Reads a table name or a SELECT through the engine, with optional filters and a sort. Failures
// are recorded with EXPECT and not thrown: a source that can't be opened comes back with no fields
// and no rows, and the callers' ASSERT on the row count then stops them before they index into it.
Rows readAll(Database &db, const QString &source, const QStringList &filters = {}, const QString &sort = {})
{
    Rows out;
    auto rs = openFiltered(db, source, filters, sort);
    EXPECT_TRUE(rs.ok()) << source.toStdString() << ": " << (rs.ok() ? "" : rs.error().description.toStdString());
    if (!rs)
        return out;
    // Taken before the fetch, so that names still resolve when fetching the rows fails.
    out.fields = (*rs)->fields();
    auto rows = (*rs)->fetch(0, 100000);
    EXPECT_TRUE(rows.ok()) << source.toStdString();
    if (rows)
        out.rows = std::move(*rows);
    return out;
}

// The same rows straight from the file, and through the snapshot (a filter
// that keeps every row makes the copy; rows keep their stored order).
struct PathCase {
    // Ends up in the name of the test, where googletest accepts letters, digits and underscores
    // but no spaces.
    const char *label;
    const char *filter;
};

const PathCase kPaths[] = {{"StraightFromTheFile", ""}, {"ThroughTheSnapshot", "True"}};

// An empty filter has to become an empty list. A list holding one empty string would hand the
// engine a condition to parse, and the straight path would no longer be the one tested.
QStringList filtersOf(const PathCase &p)
{
    return *p.filter ? QStringList{QString::fromLatin1(p.filter)} : QStringList{};
}

std::string pathName(const testing::TestParamInfo<PathCase> &info)
{
    return info.param.label;
}

// ---- calculated columns ----

class CalculatedColumns : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Each calculated field's Expression, run by the engine over the row's other
// columns, gives the value stored in the row (to the precision the engine
// computes in: doubles; Access rounds Currency to 4 decimals).
TEST_P(CalculatedColumns, HoldTheirExpressionEvaluatedOverTheRow)
{
    auto db = openFixture(kCalc);
    ASSERT_TRUE(db);
    const Rows table = readAll(*db, QStringLiteral("Table1"), filtersOf(GetParam()));
    // The loops below pair rows by position, so the count is settled first; ASSERT leaves the test
    // here instead of running past the end of a vector.
    ASSERT_EQ(table.rows.size(), 4u);
    int checked = 0;
    // Walks the field definitions and not the record set's columns, because the Expression is a
    // property of the definition. The values come from the record set, and the two are joined by
    // the field's name.
    for (const auto &field : (*tableOf(*db, QStringLiteral("Table1"))->fields())->items()) {
        auto props = *field->properties();
        auto expression = props->item(QStringLiteral("Expression"));
        // An ordinary column has no Expression and nothing to compare.
        if (!expression)
            continue;
        SCOPED_TRACE(field->name().toStdString());
        // Elsewhere property() is compared with text of the form "Name=value"; the bare MISSING is
        // the answer for a property the field does not have. A calculated field must not be marked
        // as one the engine can't read.
        EXPECT_EQ(property(*props, QStringLiteral("UnsupportedType")), QStringLiteral("MISSING"));
        const QString expr = (*(*expression)->value()).toText();
        // The parentheses keep the whole expression one item of the select list, so column 0 is
        // the ID and column 1 the result whatever the expression contains. This read takes no
        // filter on either path: the path under test is that of the stored values, and the
        // expected ones are worked out the same way both times.
        const Rows computed = readAll(*db, QStringLiteral("SELECT [ID], (%1) FROM [Table1]").arg(expr));
        ASSERT_EQ(computed.rows.size(), table.rows.size()) << expr.toStdString();
        // The type comes from the record set column; the check after it ties it to the field
        // definition, so the switch below can rely on one type for both.
        const int type = table.fields[size_t(table.column(field->name()))].type;
        EXPECT_EQ(property(*props, QStringLiteral("Type")), QStringLiteral("Type=%1").arg(type))
            << "the field and its record set column agree";
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const Variant &stored = table.at(r, field->name());
            const Variant &want = computed.rows[r][1];
            // Both reads are paired by position. Without this check a difference in row order
            // would show up as wrong values instead of as wrong order.
            ASSERT_EQ(computed.rows[r][0], table.at(r, QStringLiteral("ID")));
            SCOPED_TRACE("row " + std::to_string(r) + ": stored " + stored.toText().toStdString() + ", expression "
                         + want.toText().toStdString());
            ASSERT_FALSE(stored.isNull());
            // Decimal cells arrive as exact text and have to be parsed; the other numbers convert
            // directly. What is no number becomes NAN, which fails EXPECT_NEAR since no comparison
            // with NAN holds. For Text and Memo the two doubles go unused.
            const double s = type == DaoType::Decimal ? stored.toText().toDouble() : stored.toDouble().valueOr(NAN);
            const double w = want.toDouble().valueOr(NAN);
            switch (type) {
            case DaoType::Text:
            case DaoType::Memo:
                EXPECT_EQ(stored, want);
                break;
            case DaoType::Boolean:
                // Compares truth and not number: Access expressions give -1 for True, and any
                // result other than 0 has to match a stored True.
                EXPECT_EQ(stored, Variant(w != 0));
                break;
            case DaoType::Long:
                // The cast cuts off a fraction, so it suits expressions that give whole numbers,
                // such as a length.
                EXPECT_EQ(stored, Variant::longInt(qint32(w)));
                break;
            case DaoType::Currency:
                EXPECT_EQ(stored.type(), Variant::Currency);
                // Half a unit of the fourth decimal, the most that rounding to Currency can move a
                // value: a stored 8.3333 against 8.33333... is off by about 0.000033 and passes,
                // 8.3334 is off by 0.000067 and fails.
                EXPECT_NEAR(s, w, 0.00005);
                break;
            case DaoType::Single:
                EXPECT_EQ(stored.type(), Variant::Single);
                // The tolerance is relative, since a Single keeps about seven digits at any size.
                // The floor of 1e-30 keeps it above zero when the expression gives exactly 0,
                // where a stored 0 must still pass.
                EXPECT_NEAR(s, w, 1e-6 * std::max(1e-30, std::fabs(w)));
                break;
            case DaoType::Decimal:
                EXPECT_EQ(stored.type(), Variant::String) << "exact text";
                // A coarse check, because the expression side is a double: at 56505085819.42 the
                // tolerance is about 0.057. The last digits are the business of
                // DecimalResultsKeepEveryDigit. Below 1 the tolerance stays at 1e-12, so tiny
                // results are not held to more than a double can show.
                EXPECT_NEAR(s, w, 1e-12 * std::max(1.0, std::fabs(w)));
                break;
            default:
                // A calculated column of a type without a case here fails, so it can't be counted
                // as checked without a comparison.
                ADD_FAILURE() << "no check for type " << type;
            }
        }
        ++checked;
    }
    // Keeps the test from passing on nothing: if the Expression property stopped being reported,
    // the loop would skip all the fields and compare no value at all.
    EXPECT_EQ(checked, 11) << "every calculated column of the file";
}

// Values no double holds, worked out independently from the row's other
// columns with exact decimal arithmetic (Access keeps 28 digits); the
// expression [Popularity] gives the source's digits back unchanged.
TEST_P(CalculatedColumns, DecimalResultsKeepEveryDigit)
{
    auto db = openFixture(kCalc);
    ASSERT_TRUE(db);
    const Rows t = readAll(*db, QStringLiteral("Table1"), filtersOf(GetParam()));
    ASSERT_EQ(t.rows.size(), 4u);
    // One column as text, in row order. Comparing text and not numbers is the point: two Decimals
    // that differ in the last digit can be the same double.
    auto col = [&](const char *name) {
        QStringList out;
        for (size_t r = 0; r < t.rows.size(); ++r)
            out << t.at(r, QString::fromLatin1(name)).toText();
        return out;
    };
    EXPECT_EQ(col("Popularity"), (QStringList{QStringLiteral("50.325"), QStringLiteral("-36.2222"), QStringLiteral("0.0123"),
                                              QStringLiteral("102030405060.654321")}));
    EXPECT_EQ(col("DecimalTest"), col("Popularity"));
    // [Salary]/52
    EXPECT_EQ(col("WeeklySalary"), (QStringList{QStringLiteral("19230.7692307692"), QStringLiteral("-0.0192307692307692"),
                                                QStringLiteral("0"), QStringLiteral("1.92307692307692")}));
    // ([Salary]*[MonthlySalary]/[DecimalTest])*34.12342134
    EXPECT_EQ(col("BigNumTest"), (QStringList{QStringLiteral("56505085819.42479129657228018"),
                                              QStringLiteral("-0.0784734499180612994241100748"), QStringLiteral("0"),
                                              QStringLiteral("0.000000278701928982421698083")}));
    // The cells are text, but the column still has to say Decimal; otherwise filters and sorts
    // could take it for a text column.
    EXPECT_EQ(t.fields[size_t(t.column(QStringLiteral("BigNumTest")))].type, DaoType::Decimal);
}

INSTANTIATE_TEST_SUITE_P(Paths, CalculatedColumns, testing::ValuesIn(kPaths), pathName);

// Filters and sorts over calculated and Decimal columns compare their values,
// Decimals to every digit.
struct ExactCase {
    // An empty filter or sort means none. The ids are those of the expected rows, joined with
    // commas in the order they must come; an empty string expects no rows at all.
    const char *label;
    const char *filter;
    const char *sort;
    const char *ids;
};

class ExactFiltersAndSorts : public testing::TestWithParam<ExactCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(ExactFiltersAndSorts, SelectAndOrderByTheStoredValues)
{
    const ExactCase &c = GetParam();
    auto db = openFixture(kCalc);
    ASSERT_TRUE(db);
    // The filter goes into the list only when there is one, while an empty sort can be passed as
    // it is, being readAll's own default.
    const Rows t = readAll(*db, QStringLiteral("Table1"), *c.filter ? QStringList{QString::fromUtf8(c.filter)} : QStringList{},
                           QString::fromUtf8(c.sort));
    QStringList ids;
    for (size_t r = 0; r < t.rows.size(); ++r)
        ids << t.at(r, QStringLiteral("ID")).toText();
    // The joined string checks selection and order at once: "4,1,3,2" fails when a row is missing
    // as well as when two are swapped.
    EXPECT_EQ(ids.join(u','), QString::fromLatin1(c.ids));
}

// The cases are chosen so that a wrong comparison shows. Sorted as text, descending, "50.325"
// would come before "102030405060.654321" and give 1,4,3,2 instead of 4,1,3,2. The Between bounds
// lie one unit of the 28th digit on either side of the stored value. The arithmetic case asks for
// more than 99 and not for 100, since 1.92307692307692 * 52 is a little under 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactFiltersAndSorts,
    testing::Values(
        ExactCase{"DecimalEqualsEveryDigit", "[Popularity] = 102030405060.654321", "", "4"},
        // The same double as the value above, a different Decimal.
        ExactCase{"DecimalDiffersInTheLastDigit", "[Popularity] = 102030405060.654322", "", ""},
        ExactCase{"DecimalOnTheRight", "102030405060.654321 <= [DecimalTest]", "", "4"},
        ExactCase{"DecimalGreaterThanAWholeNumber", "[Popularity] > 50", "", "1,4"},
        ExactCase{"DecimalBetween", "[BigNumTest] Between 56505085819.42479129657228017 And 56505085819.42479129657228019", "", "1"},
        ExactCase{"DecimalSortsAsNumbers", "", "[Popularity] DESC", "4,1,3,2"},
        ExactCase{"CalculatedDecimalSortsAsNumbers", "", "[BigNumTest]", "2,3,4,1"},
        ExactCase{"CalculatedDecimalInArithmetic", "[WeeklySalary] * 52 > 99", "", "1,4"},
        ExactCase{"CalculatedBoolean", "[IsRich] = True", "", "1"},
        ExactCase{"CalculatedLong", "[LastFirstLen] > 10", "[LastFirstLen] DESC", "2,1"},
        ExactCase{"CalculatedText", "[LastFirst] Like 'S*'", "", "2"},
        ExactCase{"CalculatedMemo", "[AllNames] Like '*=Doe, John'", "", "3"},
        ExactCase{"CalculatedCurrency", "[MonthlySalary] = 8.3333", "", "4"},
        ExactCase{"CalculatedSingle", "[FloatTest] > 1", "", "1"}),
    [](const testing::TestParamInfo<ExactCase> &info) { return std::string(info.param.label); });

// ---- complex columns ----

// What the flat table of one complex column holds, read as a table of its
// own, and the cells the datasheet shows from it.
struct FlatTruth {
    QString column;
    QString flatTable;
    QString kind;               // "multi", "attachment", "history"
    // The values one by one and unformatted. An empty list is what tells a record without values,
    // since its entry in cells is then just an empty text.
    std::vector<QStringList> items; // per row of the table, in stored order
    QStringList cells;          // per row
};

// The ids the complex columns hold in each row, read from the row itself.
std::map<QString, std::vector<qint32>> complexIds(const QString &file, const QString &table)
{
    // Goes past the engine to the page reader, because the record set shows the joined text and
    // not the id behind it. Each complex column gets one entry per row in stored order, which lets
    // the results be matched with readAll's rows by position.
    std::map<QString, std::vector<qint32>> out;
    auto f = mdb::File::open(accessFixture(file));
    EXPECT_TRUE(f.ok());
    if (!f)
        return out;
    auto catalog = mdb::readCatalog(**f);
    EXPECT_TRUE(catalog.ok());
    for (const mdb::CatalogEntry &e : *catalog) {
        // Both name and type have to fit: the catalog also lists objects of other types, and a
        // name alone does not say that there is a table definition to open.
        if (e.name != table || e.type != mdb::ObjectType::Table)
            continue;
        auto reader = (*f)->openTable(e.tablePage(), e.name);
        EXPECT_TRUE(reader.ok());
        if (!reader)
            return out;
        // Ends on the last row or on an error; an error is recorded by the EXPECT and leaves the
        // lists shorter than the table, which the size check in ComplexCells then reports.
        for (;;) {
            auto more = (*reader)->advance();
            EXPECT_TRUE(more.ok());
            if (!more || !*more)
                break;
            for (size_t i = 0; i < (*reader)->columns().size(); ++i) {
                if ((*reader)->columns()[i].type != mdb::JetType::Complex)
                    continue;
                auto id = (*reader)->complexId(int(i));
                EXPECT_TRUE(id.ok());
                // A null or unreadable id still takes a place, as -1, so that the rows after it
                // keep their position.
                out[(*reader)->columns()[i].name].push_back(id && !id->isNull() ? qint32(id->toInt64().valueOr(0)) : -1);
            }
        }
    }
    return out;
}

// Builds the expected cells of one table without the code that joins them for display. MSysObjects
// turns ids into names, MSysComplexColumns names the flat table and the template of each complex
// column, and the flat table's rows are then handed out to the records by the ids from complexIds.
// The template's columns show which flat column holds the value and which ones link it.
std::vector<FlatTruth> flatTruth(Database &db, const QString &file, const QString &table)
{
    QHash<qint32, QString> names;
    const Rows objects = readAll(db, QStringLiteral("SELECT [Id], [Name] FROM [MSysObjects]"));
    for (const auto &r : objects.rows)
        names.insert(qint32(r[0].toInt64().valueOr(0)), r[1].toText());
    // QHash::key searches by value and gives 0 when the name is unknown. The callers check how
    // many columns were found or look one up, so a mistyped table does not pass unnoticed.
    const qint32 tableId = names.key(table);
    const auto ids = complexIds(file, table);
    std::vector<FlatTruth> out;
    const Rows complex = readAll(db, QStringLiteral("MSysComplexColumns"));
    for (size_t k = 0; k < complex.rows.size(); ++k) {
        if (complex.at(k, QStringLiteral("ConceptualTableID")).toInt64().valueOr(0) != tableId)
            continue;
        FlatTruth t;
        t.column = complex.at(k, QStringLiteral("ColumnName")).toText();
        t.flatTable = names.value(qint32(complex.at(k, QStringLiteral("FlatTableID")).toInt64().valueOr(0)));
        const QString templ = names.value(qint32(complex.at(k, QStringLiteral("ComplexTypeObjectID")).toInt64().valueOr(0)));
        // The kind follows from the template's name: the VH_ prefix for a version history, one
        // fixed name for attachments, and anything else counts as multi-valued.
        t.kind = templ.startsWith(QStringLiteral("MSysComplexTypeVH_")) ? QStringLiteral("history")
                 : templ == QStringLiteral("MSysComplexType_Attachment") ? QStringLiteral("attachment")
                                                                          : QStringLiteral("multi");
        // The flat table: the template's columns, an autonumber key and the
        // row's id (the Long that is neither).
        QStringList templateColumns;
        // Used for a history, whose template has one Memo with the text and one Date with the time
        // it was written. The other kinds ignore both.
        QString memo, date;
        for (const auto &f : (*tableOf(db, templ)->fields())->items()) {
            templateColumns << f->name();
            const QString type = property(**f->properties(), QStringLiteral("Type"));
            if (type == QStringLiteral("Type=%1").arg(DaoType::Memo))
                memo = f->name();
            if (type == QStringLiteral("Type=%1").arg(DaoType::Date))
                date = f->name();
        }
        QString owner, key;
        for (const auto &f : (*tableOf(db, t.flatTable)->fields())->items()) {
            if (templateColumns.contains(f->name()))
                continue;
            // After the template's columns are skipped, two fields should be left. The one with
            // the autonumber bit numbers the flat rows, the other holds the id of the record's
            // cell. They are told apart by the bit and not by name.
            const bool autoNumber = (*(*(*f->properties())->item(QStringLiteral("Attributes")))->value())
                                        .toInt64().valueOr(0) & kAutoNumber;
            (autoNumber ? key : owner) = f->name();
        }
        // The column a user sees: an attachment is shown by its file name, a history by its text,
        // and a multi-valued field by its template's first column.
        const QString value = t.kind == QStringLiteral("attachment") ? QStringLiteral("FileName")
                              : t.kind == QStringLiteral("history")  ? memo
                                                                     : templateColumns.value(0);
        // Says that the flat table is not laid out as assumed above. Without it an empty name
        // would reach column(), which falls back to the first column, and the lists would be
        // filled from the wrong one.
        EXPECT_FALSE(owner.isEmpty() || key.isEmpty() || value.isEmpty()) << t.flatTable.toStdString();
        const Rows flat = readAll(db, t.flatTable);
        // One round per record, in stored order. The lookup throws when the row reader met no
        // complex column of this name, or no row at all, which ends the test as failed instead of
        // comparing empty lists.
        for (qint32 id : ids.at(t.column)) {
            std::vector<size_t> mine;
            // The fallback of -2 differs from the -1 of a null id, so a flat row without an owner
            // is not given to a record without an id.
            for (size_t r = 0; r < flat.rows.size(); ++r)
                if (flat.at(r, owner).toInt64().valueOr(-2) == id)
                    mine.push_back(r);
            if (t.kind == QStringLiteral("history")) {
                // Newest first, as Access lists a field's history.
                std::stable_sort(mine.begin(), mine.end(), [&](size_t a, size_t b) {
                    const double da = flat.at(a, date).oleDateValue(), db = flat.at(b, date).oleDateValue();
                    // Versions saved at the same stored time are ordered by the autonumber, the
                    // higher one being the later. Without this the order of such a pair would
                    // depend on how the flat table happens to be stored.
                    return da != db ? da > db : flat.at(a, key).toInt64().valueOr(0) > flat.at(b, key).toInt64().valueOr(0);
                });
            }
            QStringList items, shown;
            for (size_t r : mine) {
                items << flat.at(r, value).toText();
                // A history entry is shown with its time, as "[time] text", and the entries are
                // joined with "; "; other kinds are joined with ", ", as in "value1, value4". The
                // unformatted text stays in items for the tests that look at single values.
                shown << (t.kind == QStringLiteral("history")
                              ? QStringLiteral("[%1] %2").arg(flat.at(r, date).toText(), items.back())
                              : items.back());
            }
            t.items.push_back(items);
            t.cells << shown.join(t.kind == QStringLiteral("history") ? QStringLiteral("; ") : QStringLiteral(", "));
        }
        out.push_back(std::move(t));
    }
    return out;
}

struct ComplexTableCase {
    const char *label;
    const char *file;
    const char *table;
    // How many complex columns the table must turn out to have. With fewer, a column missed by
    // flatTruth would go unchecked and the test would still pass.
    int complexColumns;
};

class ComplexCells : public testing::TestWithParam<std::tuple<ComplexTableCase, PathCase>> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Compares the displayed cells with flatTruth by row position, which works because both read the
// table in stored order and the filter of the snapshot path drops no row.
TEST_P(ComplexCells, HoldExactlyTheirFlatTableValues)
{
    const auto &[c, path] = GetParam();
    const QString file = QString::fromLatin1(c.file), table = QString::fromLatin1(c.table);
    auto db = openFixture(file);
    ASSERT_TRUE(db);
    const std::vector<FlatTruth> truth = flatTruth(*db, file, table);
    ASSERT_EQ(int(truth.size()), c.complexColumns);
    const Rows t = readAll(*db, table, filtersOf(path));
    int nonEmpty = 0;
    for (const FlatTruth &f : truth) {
        SCOPED_TRACE(f.column.toStdString());
        ASSERT_EQ(f.cells.size(), qsizetype(t.rows.size()));
        // Whatever the kind, the record set gives the joined text as Memo. The field definition
        // still tells the kinds apart, see FieldsSayWhatTheyHoldAndWhere.
        EXPECT_EQ(t.fields[size_t(t.column(f.column))].type, DaoType::Memo);
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Variant &cell = t.at(r, f.column);
            // A record without values must show Null and not an empty text, or Is Null and Is Not
            // Null would give wrong rows.
            if (f.items[r].isEmpty()) {
                EXPECT_TRUE(cell.isNull()) << "row " << r << ": a record without values";
                continue;
            }
            ++nonEmpty;
            EXPECT_EQ(cell, Variant(f.cells[r])) << "row " << r;
        }
    }
    // At least one cell must have had values; a table of Nulls alone would say nothing about the
    // joining.
    EXPECT_GT(nonEmpty, 0);
}

// Three tables times two paths make six tests, named like ComplexDataTable1_ThroughTheSnapshot.
INSTANTIATE_TEST_SUITE_P(
    Files, ComplexCells,
    testing::Combine(testing::Values(ComplexTableCase{"ComplexDataTable1", "complexDataTestV2010.accdb", "Table1", 3},
                                     ComplexTableCase{"ComplexDataResources", "complexDataTestV2010.accdb", "MSysResources", 1},
                                     ComplexTableCase{"TwoAttachments", "odbcLinkerTestV2007.accdb", "MSysResources", 1}),
                     testing::ValuesIn(kPaths)),
    [](const testing::TestParamInfo<std::tuple<ComplexTableCase, PathCase>> &info) {
        return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
    });

class AccessComplex : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(AccessComplex, TheAppendOnlyMemoShowsTheNewestTextOfItsHistory)
{
    auto db = openFixture(kComplex);
    ASSERT_TRUE(db);
    const auto truth = flatTruth(*db, kComplex, QStringLiteral("Table1"));
    const auto history = std::find_if(truth.begin(), truth.end(), [](const FlatTruth &f) { return f.kind == u"history"; });
    ASSERT_NE(history, truth.end());
    const Rows t = readAll(*db, QStringLiteral("Table1"));
    int versions = 0;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const Variant &memo = t.at(r, QStringLiteral("append-memo-data"));
        if (history->items[r].isEmpty()) {
            EXPECT_TRUE(memo.isNull());
            continue;
        }
        // flatTruth sorts a history newest first, so front() is the current text. The memo itself
        // is stored in the row, apart from its history, and the two must agree.
        EXPECT_EQ(memo.toText(), history->items[r].front()) << "row " << r;
        versions += int(history->items[r].size());
    }
    // Counts the versions over all rows. More versions than rows with a memo means that at least
    // one memo was changed, so "newest" is really put to the test.
    EXPECT_EQ(versions, 5);
    auto memo = *(*(*tableOf(*db, QStringLiteral("Table1"))->fields())->item(QStringLiteral("append-memo-data")))->properties();
    EXPECT_EQ(property(*memo, QStringLiteral("AppendOnly")), QStringLiteral("AppendOnly=True"));
}

TEST_F(AccessComplex, FieldsSayWhatTheyHoldAndWhere)
{
    auto db = openFixture(kComplex);
    ASSERT_TRUE(db);
    std::map<QString, QString> flats;
    for (const FlatTruth &f : flatTruth(*db, kComplex, QStringLiteral("Table1")))
        flats[f.column] = f.flatTable;
    struct Case {
        QString field;
        int type;
        QString complexType;
    };
    const QString history = QStringLiteral("VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880");
    // 109 and 101 are DAO's dbComplexText and dbAttachment. The history column has no complex type
    // number of its own and stays a Memo, so ComplexType is what sets it apart and names the memo
    // it belongs to.
    for (const Case &c : {Case{QStringLiteral("multi-value-data"), 109, QStringLiteral("Multi-valued Text")},
                          Case{QStringLiteral("attach-data"), 101, QStringLiteral("Attachment")},
                          Case{history, DaoType::Memo, QStringLiteral("Version history of 'append-memo-data'")}}) {
        SCOPED_TRACE(c.field.toStdString());
        auto field = (*tableOf(*db, QStringLiteral("Table1"))->fields())->item(c.field);
        ASSERT_TRUE(field.ok());
        auto props = *(*field)->properties();
        EXPECT_EQ(property(*props, QStringLiteral("Type")), QStringLiteral("Type=%1").arg(c.type));
        EXPECT_EQ(property(*props, QStringLiteral("ComplexType")), QStringLiteral("ComplexType=") + c.complexType);
        EXPECT_EQ(property(*props, QStringLiteral("FlatTable")), QStringLiteral("FlatTable=") + flats.at(c.field));
        EXPECT_EQ(property(*props, QStringLiteral("UnsupportedType")), QStringLiteral("MISSING"));
    }
}

TEST_F(AccessComplex, FlatAndTemplateTablesAreSystemTables)
{
    // Both files are looked at, since the templates also occur in a database whose Table1 is there
    // for its calculated columns.
    for (const QString &file : {kComplex, kCalc}) {
        auto db = openFixture(file);
        ASSERT_TRUE(db);
        int hidden = 0;
        for (const auto &t : (*db->tableDefs())->items()) {
            if (!t->name().startsWith(QStringLiteral("f_")) && !t->name().startsWith(QStringLiteral("MSysComplexType")))
                continue;
            EXPECT_TRUE(t->attributes().valueOr(0) & kSystem) << t->name().toStdString() << ": listed only under AllowSys";
            ++hidden;
        }
        // A lower bound is enough: it shows that the prefixes matched something and the loop did
        // check tables.
        EXPECT_GE(hidden, 10) << file.toStdString();
        // The counterpart: an ordinary table must not carry the bits, or marking everything as a
        // system table would pass.
        EXPECT_FALSE(tableOf(*db, QStringLiteral("Table1"))->attributes().valueOr(0) & kSystem);
    }
}

// A condition on a multi-valued or attachment field holds when it holds for
// one of the record's values (file names); "<>" and Not when for none.
struct ComplexFilterCase {
    const char *label;
    const char *filter;
    // The rule in plain C++, given one record's values under the keys "multi", "attachment" and
    // "history". It is written without the engine's filter code, so the two can check each other.
    std::function<bool(const std::map<QString, QStringList> &items)> keep;
    int expected; // rows, known from the flat tables
};

class ComplexFilters : public testing::TestWithParam<ComplexFilterCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// False for an empty list, so a record without values passes no positive test. The negated rules
// below use !contains, which is true for an empty list and keeps such a record.
bool anyOf(const QStringList &items, const std::function<bool(const QString &)> &test)
{
    return std::any_of(items.begin(), items.end(), test);
}

TEST_P(ComplexFilters, AskEachValueOfTheRecord)
{
    const ComplexFilterCase &c = GetParam();
    auto db = openFixture(kComplex);
    ASSERT_TRUE(db);
    const auto truth = flatTruth(*db, kComplex, QStringLiteral("Table1"));
    const Rows all = readAll(*db, QStringLiteral("Table1"));
    QStringList expected;
    for (size_t r = 0; r < all.rows.size(); ++r) {
        std::map<QString, QStringList> items;
        // Keyed by kind and not by column name, which works because the three complex columns of
        // Table1 are one of each kind; a second one of the same kind would replace the first.
        for (const FlatTruth &f : truth)
            items[f.kind] = f.items[r];
        if (c.keep(items))
            expected << all.at(r, QStringLiteral("id")).toText();
    }
    // Checked before the engine is asked, so that a mistake in keep is not taken for a mistake in
    // the filter.
    EXPECT_EQ(expected.size(), c.expected) << "the rule itself";
    const Rows filtered = readAll(*db, QStringLiteral("Table1"), {QString::fromUtf8(c.filter)});
    QStringList got;
    for (size_t r = 0; r < filtered.rows.size(); ++r)
        got << filtered.at(r, QStringLiteral("id")).toText();
    // Both lists are in stored order, so this also shows that filtering does not move rows.
    EXPECT_EQ(got, expected);
}

// Two of the four records hold no multi-valued data, and the other two both contain 'value1'. So
// <> 'value1' must keep exactly the two empty ones, where an ordinary comparison with Null would
// drop them. NotOfACondition does the same across two fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComplexFilters,
    testing::Values(
        ComplexFilterCase{"OneValueEquals", "[multi-value-data] = 'value2'",
                          [](auto i) { return i.at("multi").contains(QStringLiteral("value2")); }, 1},
        ComplexFilterCase{"WithoutRegardToCase", "[multi-value-data] = 'VALUE4'",
                          [](auto i) { return i.at("multi").contains(QStringLiteral("value4")); }, 2},
        ComplexFilterCase{"ValueOnTheLeft", "'value1' = [multi-value-data]",
                          [](auto i) { return i.at("multi").contains(QStringLiteral("value1")); }, 2},
        ComplexFilterCase{"NoValueEquals", "[multi-value-data] <> 'value1'",
                          [](auto i) { return !i.at("multi").contains(QStringLiteral("value1")); }, 2},
        ComplexFilterCase{"Like", "[multi-value-data] Like '*3'",
                          [](auto i) { return anyOf(i.at("multi"), [](const QString &v) { return v.endsWith(u'3'); }); }, 1},
        ComplexFilterCase{"NotLike", "[multi-value-data] Not Like 'value4'",
                          [](auto i) { return !i.at("multi").contains(QStringLiteral("value4")); }, 2},
        ComplexFilterCase{"In", "[multi-value-data] In ('value3', 'none')",
                          [](auto i) { return i.at("multi").contains(QStringLiteral("value3")); }, 1},
        ComplexFilterCase{"Between", "[multi-value-data] Between 'value2' And 'value3'",
                          [](auto i) { return anyOf(i.at("multi"), [](const QString &v) { return v >= u"value2" && v <= u"value3"; }); }, 1},
        ComplexFilterCase{"NoValues", "[multi-value-data] Is Null", [](auto i) { return i.at("multi").isEmpty(); }, 2},
        ComplexFilterCase{"AFileName", "[attach-data] = 'test_data2.txt'",
                          [](auto i) { return i.at("attachment").contains(QStringLiteral("test_data2.txt")); }, 2},
        ComplexFilterCase{"FilesButNoValues", "[attach-data] Is Not Null And [multi-value-data] Is Null",
                          [](auto i) { return !i.at("attachment").isEmpty() && i.at("multi").isEmpty(); }, 1},
        ComplexFilterCase{"AnEarlierText", "[VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880] Like '*revised'",
                          [](auto i) { return anyOf(i.at("history"), [](const QString &v) { return v.endsWith(QStringLiteral("revised")); }); }, 1},
        ComplexFilterCase{"NotOfACondition", "Not ([multi-value-data] = 'value1' Or [attach-data] = 'test_data.txt')",
                          [](auto i) { return !i.at("multi").contains(QStringLiteral("value1"))
                                              && !i.at("attachment").contains(QStringLiteral("test_data.txt")); }, 2}),
    [](const testing::TestParamInfo<ComplexFilterCase> &info) { return std::string(info.param.label); });

TEST_F(AccessComplex, SortsOnComplexFieldsAreRefusedAndTheRecordSetStays)
{
    auto db = openFixture(kComplex);
    ASSERT_TRUE(db);
    auto rs = *db->openRecordset(QStringLiteral("Table1"), Recordset::Snapshot);
    const QStringList before = rowsText(*rs);
    struct Case {
        const char *sort;
        const char *says;
    };
    for (const Case c : {Case{"[attach-data]", "attachment field 'attach-data'"},
                         Case{"[id], [multi-value-data] DESC", "multi-valued field 'multi-value-data'"},
                         Case{"[VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880]", "version history"}}) {
        // As in DAO, setSort changes nothing in the open record set; it takes effect in the next
        // one opened from it. The refusal is therefore expected from openRecordset and not here.
        rs->setSort(QString::fromLatin1(c.sort));
        auto sorted = rs->openRecordset(Recordset::Snapshot);
        ASSERT_FALSE(sorted.ok()) << c.sort;
        EXPECT_EQ(sorted.error().number, ErrorNumber::NotSupported) << c.sort;
        EXPECT_TRUE(sorted.error().description.contains(QString::fromLatin1(c.says))) << sorted.error().description.toStdString();
        // The refused sort must leave the source record set as it was, with the same rows in the
        // same order.
        EXPECT_EQ(rowsText(*rs), before);
    }
    // Other fields of the same table sort; an expression over a complex field
    // sorts by the text shown.
    rs->setSort(QStringLiteral("[id] DESC"));
    auto byId = rs->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(byId.ok()) << byId.error().description.toStdString();
    // Each line of rowsText separates its cells with '|', so section 0 is the id. Descending by id
    // puts row4 first, which also shows that the refused sort text was replaced and not kept.
    EXPECT_EQ(rowsText(**byId).front().section(u'|', 0, 0), QStringLiteral("row4"));
    // Len makes the sort key a number taken from the joined text, so the record whose values make
    // the longest text, row3, comes first.
    rs->setSort(QStringLiteral("Len([multi-value-data]) DESC"));
    auto byLength = rs->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(byLength.ok()) << byLength.error().description.toStdString();
    EXPECT_EQ(rowsText(**byLength).front().section(u'|', 0, 0), QStringLiteral("row3"));
}

} // namespace
} // namespace orv::test
