// Access relationships against what mdbtools reads of MSysRelationships, on
// every fixture that opens: the same relationships, tables, fields in key
// order, rules and enforce flag.
#include "mdbtesting.h"
#include "testenv.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace orv::test {
namespace {

// The fields of RFC 4180 lines, as mdb-export writes them.
std::vector<QStringList> parseCsv(const QString &text)
{
    // One pass over the text with a single state, `quoted`, that decides whether commas, quotes
    // and line ends are data or separators. For example, `"a ""b"", c",2` gives the two fields `a
    // "b", c` and `2`.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote. It has to be tested
            // before the closing quote below, and the extra `++i` skips its second half, which
            // would otherwise end the field.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // Text whose last line has no line end still has a row pending here. Text that ends in a
    // newline has left both empty, so no blank row is added.
    if (!field.isEmpty() || !row.isEmpty())
        rows.push_back(row << field);
    return rows;
}

// The relationships of MSysRelationships as mdb-export prints the table, in
// relationLines' form.
QStringList mdbtoolsRelations(const QString &program, const QString &file)
{
    QProcess p;
    p.start(program, {file, QStringLiteral("MSysRelationships")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(p.readAllStandardOutput()));
    // No output at all, not even a heading line, counts as no relationships.
    if (rows.empty())
        return {};
    const QStringList head = rows.front();
    // Columns are found by their heading, so their order in the export doesn't matter; a heading
    // that is absent gives -1, which the check below reports together with the whole heading line.
    const auto col = [&](const char *name) { return head.indexOf(QString::fromLatin1(name)); };
    const int cName = col("szRelationship"), cFlags = col("grbit"), cColumn = col("icolumn"), cObject = col("szObject"),
              cField = col("szColumn"), cTable = col("szReferencedObject"), cReferred = col("szReferencedColumn");
    EXPECT_GE(std::min({cName, cFlags, cColumn, cObject, cField, cTable, cReferred}), 0) << head.join(u',').toStdString();
    // The map sorts by name, but the comparison in the test depends on order, so the names are
    // also kept in the order of their first row.
    QStringList order;
    // A relationship over several fields has one row for each field pair. The inner map sorts
    // these rows by `icolumn` as a number, so column 10 comes after 9 and the key order doesn't
    // depend on the row order.
    std::map<QString, std::map<int, QStringList>> pairs; // name -> column -> row
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &r = rows[i];
        // A row with fewer fields than the heading can't be indexed by the column numbers above
        // and is left out.
        if (r.size() < head.size())
            continue;
        if (!order.contains(r[cName]))
            order << r[cName];
        pairs[r[cName]][r[cColumn].toInt()] = r;
    }
    QStringList out;
    for (const QString &name : order) {
        QStringList fields, foreignFields;
        // Tables and flags are taken from the row with the lowest column number; only the field
        // names are gathered from all the rows.
        const QStringList first = pairs[name].begin()->second;
        for (const auto &[column, r] : pairs[name]) {
            fields << r[cReferred];
            foreignFields << r[cField];
        }
        // The export gives the flags in decimal. 4352 is 0x1100, so both 0x100 and 0x1000 are set
        // and the line says CASCADE for update and delete and ends in [0x1100].
        const quint32 flags = first[cFlags].toUInt();
        const QString onUpdate = flags & 0x100 ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION");
        const QString onDelete = flags & 0x1000   ? QStringLiteral("CASCADE")
                                 : flags & 0x2000 ? QStringLiteral("SET NULL")
                                                  : QStringLiteral("NO ACTION");
        // All nine values go into one `arg` call, which fills the places in a single pass; a `%1`
        // inside a relationship's name would be replaced by chained calls.
        out << QStringLiteral("%1: %2(%3) -> %4(%5) ON UPDATE %6 ON DELETE %7%8 [0x%9]")
                   .arg(name, first[cObject], foreignFields.join(QStringLiteral(", ")), first[cTable],
                        fields.join(QStringLiteral(", ")), onUpdate, onDelete,
                        flags & 0x2 ? QStringLiteral(" not enforced") : QString(), QString::number(flags, 16));
    }
    return out;
}

TEST(MdbRelations, EveryFixtureSaysWhatMdbtoolsReadsOfItsRelationships)
{
    ORV_REQUIRE_FIXTURES();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (program.isEmpty())
        GTEST_SKIP() << "mdb-export (Debian's mdbtools) is not installed: the relationships are not compared";
    int compared = 0;
    int withRelations = 0;
    // Both kinds of file are taken from the directory itself, so a fixture added there is compared
    // without a change here.
    for (const QString &name : QDir(fixturesDir() + QStringLiteral("/access")).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")})) {
        auto db = openDatabase(accessFixture(name));
        if (!db)
            continue; // damaged, encrypted: nothing to compare
        SCOPED_TRACE(name.toStdString());
        auto relations = (*db)->relations();
        ASSERT_TRUE(relations) << relations.error().description.toStdString();
        const QStringList expected = mdbtoolsRelations(program, accessFixture(name));
        EXPECT_EQ(relationLines(**relations), expected);
        ++compared;
        withRelations += !expected.isEmpty();
    }
    // The loop passes over files that don't open, so it could end with nothing compared. These
    // minimums make such a run fail, and also one where hardly any file has relationships.
    EXPECT_GE(compared, 10);
    EXPECT_GE(withRelations, 5);
}

TEST(MdbRelations, ATableOfNorthwindListsItsKeysThenTheTablesThatReferToIt)
{
    ORV_REQUIRE_FIXTURES();
    auto db = openFixture(QStringLiteral("nwind.mdb"));
    ASSERT_TRUE(db);
    auto orders = tableOf(*db, QStringLiteral("Orders"));
    ASSERT_TRUE(orders);
    auto relations = orders->relations();
    ASSERT_TRUE(relations);
    // The table stands left of the arrow in the first three lines, where it holds the foreign key,
    // and right of it in the last, where it is referred to. The list is compared in order.
    EXPECT_EQ(relationLines(**relations),
              (QStringList{
                  "CustomersOrders: Orders(CustomerID) -> Customers(CustomerID) ON UPDATE CASCADE ON DELETE NO ACTION [0x100]",
                  "EmployeesOrders: Orders(EmployeeID) -> Employees(EmployeeID) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]",
                  "ShippersOrders: Orders(ShipVia) -> Shippers(ShipperID) ON UPDATE NO ACTION ON DELETE NO ACTION [0x0]",
                  "OrdersOrder Details: Order Details(OrderID) -> Orders(OrderID) ON UPDATE NO ACTION ON DELETE CASCADE [0x1000]",
              }));
}

TEST(MdbRelations, ARelationshipThatIsNotEnforcedSaysSo)
{
    ORV_REQUIRE_FIXTURES();
    auto db = openFixture(QStringLiteral("linkerTestV2007.accdb"));
    ASSERT_TRUE(db);
    auto relations = db->relations();
    ASSERT_TRUE(relations);
    auto r = (*relations)->item(QStringLiteral("Table1Table2"));
    ASSERT_TRUE(r);
    // The flag is checked twice, on the object and as the property shown for it, so that the two
    // can't disagree.
    EXPECT_FALSE((*r)->enforced());
    EXPECT_EQ(property(**(*r)->properties(), QStringLiteral("Enforced")), QStringLiteral("Enforced=False"));
}

} // namespace
} // namespace orv::test
