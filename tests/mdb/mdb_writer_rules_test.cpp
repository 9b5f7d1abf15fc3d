// What the Access writer refuses, with the words it uses, and what follows a
// change beyond the object itself: relationships, saved queries, other
// tables' relationship entries, a definition outgrowing its page, rows the
// new design would not take. One copy of a fixture per group of cases.
#include "mdbtesting.h"
#include "accessreaders.h"
#include "readerviews.h"

#include "mdbtabledef.h"
#include "tablestore.h"

#include "daoengine.h"
#include "dbengine.h"
#include "engine.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>

namespace orv::test {
namespace {

// Only standard output comes back, trimmed, so the expected texts below are written without a
// final newline. The wait ends after 60 seconds. A program that does not start yields an empty
// string, which the expectations on text that has to be there then report.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A change that is accepted turns into a text no expected message equals, so a comparison reports
// it as a mismatch and error() is not read from a Status that is ok.
QString failure(const Status &s)
{
    return s.ok() ? QStringLiteral("(went through)") : s.error().description;
}

// Each test works on a copy made by open(), since many of them write to the file. The members path
// and db belong together: a test that edits the file or its permissions behind the library first
// resets db, then opens path again.
class WriterRules : public testing::Test {
protected:
    // May be called several times in one test; path and db then move on to the new copy. The
    // companions are copied along with the fixture, as the source of a linked table has to be. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void open(const QString &fixture, const QStringList &companions = {})
    {
        const QString dir = copyFixtures(QStringList{fixture} + companions);
        path = dir + u'/' + fixture;
        auto opened = openDatabase(path);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        db = *opened;
    }
    std::shared_ptr<TableDef> table(const QString &name) { return tableOf(*db, name); }
    // The table has to exist, since its lookup is used unchecked; a missing field gives nullptr,
    // which a test can assert on. The lookup goes by the current name, so after a table is renamed
    // the new name has to be passed.
    std::shared_ptr<Field> field(const QString &t, const QString &f)
    {
        auto x = (*table(t)->fields())->item(f);
        return x ? *x : nullptr;
    }
    // The owner must not be null. A property the object does not have gives nullptr, as with
    // field().
    std::shared_ptr<Property> property(const std::shared_ptr<SchemaObject> &owner, const QString &name)
    {
        auto p = (*owner->properties())->item(name);
        return p ? *p : nullptr;
    }
    // Reads the file from disk and not through db, so two calls show whether a change in between
    // touched a single byte.
    QByteArray bytes() const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString path;
    std::shared_ptr<Database> db;
};

// Names Access refuses, and names another object already has (case ignored).
TEST_F(WriterRules, NamesAccessRefusesAreRefusedWithItsRule)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    // Taken before the cases are built, because building the array already runs the changes.
    const QByteArray before = bytes();
    auto customers = table(QStringLiteral("Customers"));
    auto name = field(QStringLiteral("Customers"), QStringLiteral("Name"));
    auto index = *(*customers->indexes())->item(QStringLiteral("UniqueName"));
    auto query = queryOf(*db, QStringLiteral("GermanCustomers"));
    struct Case {
        const char *what;
        Status status;
        int number;
        QString message;
    };
    // The initializers run in order, so all ten renames have been tried before the first one is
    // checked. They share one open database: a rename wrongly accepted would also alter what the
    // later cases meet.
    const Case cases[] = {
        {"too long", customers->setName(QString(65, u'T')), ErrorNumber::InvalidProcedureCall,
         QStringLiteral("Cannot rename table 'Customers' to '%1': an Access name is at most 64 characters long; this one "
                        "has 65.").arg(QString(65, u'T'))},
        {"a period", name->setName(QStringLiteral("first.last")), ErrorNumber::InvalidProcedureCall,
         QStringLiteral("Cannot rename field 'Name' of table 'Customers' to 'first.last': an Access name cannot contain a "
                        "period (.), an exclamation point (!), an accent grave (`) or brackets ([ ]); this one has '.'.")},
        {"a leading space", index->setName(QStringLiteral(" x")), ErrorNumber::InvalidProcedureCall,
         QStringLiteral("Cannot rename index 'UniqueName' of table 'Customers' to ' x': an Access name cannot begin with a space.")},
        {"a control character", query->setName(QStringLiteral("a\tb")), ErrorNumber::InvalidProcedureCall,
         QStringLiteral("Cannot rename query 'GermanCustomers' to 'a\tb': an Access name cannot contain control "
                        "characters (codes 0 to 31).")},
        {"a query's name, another case", customers->setName(QStringLiteral("germancustomers")), ErrorNumber::ObjectExists,
         QStringLiteral("Cannot rename table 'Customers' to 'germancustomers': there is already a query named "
                        "'GermanCustomers' (Access does not tell names apart by case, and tables and queries share their names).")},
        {"a table's name", query->setName(QStringLiteral("ORDERS")), ErrorNumber::ObjectExists,
         QStringLiteral("Cannot rename query 'GermanCustomers' to 'ORDERS': there is already a table named 'Orders' "
                        "(Access does not tell names apart by case, and tables and queries share their names).")},
        {"a field's name", name->setName(QStringLiteral("country")), ErrorNumber::ObjectExists,
         QStringLiteral("Cannot rename field 'Name' of table 'Customers' to 'country': the table already has a field named "
                        "'Country' (Access does not tell names apart by case).")},
        {"an index's name", index->setName(QStringLiteral("primarykey")), ErrorNumber::ObjectExists,
         QStringLiteral("Cannot rename index 'UniqueName' of table 'Customers' to 'primarykey': the table already has an "
                        "index named 'PrimaryKey' (Access does not tell names apart by case).")},
        {"a linked table's field", field(QStringLiteral("RemoteLinked"), QStringLiteral("Label"))->setName(QStringLiteral("L")),
         ErrorNumber::NotSupported,
         QStringLiteral("Cannot rename field 'Label' of table 'RemoteLinked' to 'L': 'RemoteLinked' is a linked table: its "
                        "design belongs to its source.")},
        {"a system table", table(QStringLiteral("MSysObjects"))->setName(QStringLiteral("Objects")), ErrorNumber::NotSupported,
         QStringLiteral("Cannot rename table 'MSysObjects' to 'Objects': it is a system table.")},
    };
    for (const Case &c : cases) {
        // Stops the test if a rename went through, as error() may only be read from a failed
        // Status.
        ASSERT_FALSE(c.status.ok()) << c.what;
        EXPECT_EQ(c.status.error().number, c.number) << c.what;
        EXPECT_EQ(c.status.error().description, c.message) << c.what;
    }
    // One comparison after the whole array covers every refusal in it.
    EXPECT_EQ(bytes(), before) << "a refusal changes nothing";
    // A change of case is a rename of its own.
    ASSERT_TRUE(customers->setName(QStringLiteral("CUSTOMERS")).ok());
    // With -1 the tool prints one name per line, so after the split a whole name has to match,
    // case included; a table still listed as 'Customers' would not do.
    EXPECT_TRUE(run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}).split(u'\n').contains(QStringLiteral("CUSTOMERS")));
}

// Deletes Access refuses, naming what is in the way.
TEST_F(WriterRules, DeletesAccessRefusesNameWhatIsInTheWay)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    const QByteArray before = bytes();
    auto customers = table(QStringLiteral("Customers"));
    auto fields = *customers->fields();
    auto indexes = *customers->indexes();
    struct Case {
        const char *what;
        Status status;
        QString message;
    };
    // As with the renames, all the deletes run while the array is built. The relationship is tried
    // from both sides: Customers with its primary key is the referenced side, Orders with
    // CustomerID and the index 'CustomersOrders' the referencing one.
    const Case cases[] = {
        {"a table a relationship uses", (*db->tableDefs())->remove(QStringLiteral("Customers")),
         QStringLiteral("Cannot delete table 'Customers': it is part of the relationship 'CustomersOrders'; delete the "
                        "relationship first.")},
        {"a field a relationship uses", (*table(QStringLiteral("Orders"))->fields())->remove(QStringLiteral("CustomerID")),
         QStringLiteral("Cannot delete field 'CustomerID' of table 'Orders': it is part of the relationship "
                        "'CustomersOrders'; delete the relationship first.")},
        {"a field an index uses", fields->remove(QStringLiteral("Country")),
         QStringLiteral("Cannot delete field 'Country' of table 'Customers': it is part of the index 'CountrySinceDesc'; "
                        "delete the index first.")},
        {"the primary key a relationship needs", indexes->remove(QStringLiteral("PrimaryKey")),
         QStringLiteral("Cannot delete index 'PrimaryKey' of table 'Customers': the relationship 'CustomersOrders' needs "
                        "it; delete the relationship first.")},
        {"the index of a relationship", (*table(QStringLiteral("Orders"))->indexes())->remove(QStringLiteral("CustomersOrders")),
         QStringLiteral("Cannot delete index 'CustomersOrders' of table 'Orders': it is the index of the relationship "
                        "'CustomersOrders'; delete the relationship first.")},
        {"a system table", (*db->tableDefs())->remove(QStringLiteral("MSysACEs")),
         QStringLiteral("Cannot delete table 'MSysACEs': it is a system table.")},
    };
    // failure() makes an accepted delete fail only its own case, so the loop goes on and reports
    // the others too.
    for (const Case &c : cases)
        EXPECT_EQ(failure(c.status), c.message) << c.what;
    EXPECT_EQ(bytes(), before) << "a refusal changes nothing";
}

// A renamed table and field: the relationship rows, the queries' SQL and the
// other table's relationship entry follow, in every reader.
TEST_F(WriterRules, RenamesFollowIntoRelationshipsAndQueries)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    ASSERT_TRUE(table(QStringLiteral("Customers"))->setName(QStringLiteral("Kunden")).ok());
    // The field is looked up under 'Kunden', because the table's old name is gone by now.
    ASSERT_TRUE(field(QStringLiteral("Kunden"), QStringLiteral("CustomerID"))->setName(QStringLiteral("KundenNr")).ok());
    ASSERT_TRUE(field(QStringLiteral("Kunden"), QStringLiteral("Name"))->setName(QStringLiteral("Firma")).ok());
    // Only the referenced side may change. Orders has a CustomerID of its own, which has to keep
    // its name although the renamed field was called the same.
    EXPECT_EQ(run(QStringLiteral("mdb-export"), {path, QStringLiteral("MSysRelationships")}),
              QStringLiteral("szRelationship,grbit,ccolumn,icolumn,szObject,szColumn,szReferencedObject,szReferencedColumn\n"
                             "\"CustomersOrders\",4096,1,0,\"Orders\",\"CustomerID\",\"Kunden\",\"KundenNr\""));
    // Looks the query up again on each call and reads its text from the SQL property, the way a
    // user of the library sees it.
    auto sql = [&](const QString &q) {
        auto p = (*queryOf(*db, q)->properties())->item(QStringLiteral("SQL"));
        return (*(*p)->value()).toText();
    };
    // The table's name has to change in the field list, FROM, WHERE and ORDER BY, and Name becomes
    // Firma in both places it stands. Country was not renamed and stays, with only its qualifier
    // changed.
    EXPECT_EQ(sql(QStringLiteral("GermanCustomers")),
              QStringLiteral("SELECT Kunden.Firma, Kunden.Credit\r\nFROM Kunden\r\nWHERE (((Kunden.Country)=\"Germany\"))\r\n"
                             "ORDER BY Kunden.Firma DESC;"));
    // The first 50 characters end inside the bracketed table name, at '[Kunde'. That is enough to
    // show the new names in both the field list and the FROM clause, while Orders.Amount stays as
    // it was.
    EXPECT_EQ(run(QStringLiteral("mdb-queries"), {path, QStringLiteral("TotalsByCustomer")}).left(50),
              QStringLiteral("SELECT Kunden.Firma,Sum(Orders.Amount) FROM [Kunde"));
    // libmdb reads the relationship of the renamed table from the definitions.
    const QString schema = run(QStringLiteral("mdb-schema"), {path, QStringLiteral("access")});
    EXPECT_TRUE(schema.contains(QStringLiteral("[KundenNr]"))) << schema.toStdString();
}

// Deleting an index renumbers the indexes after it and the other table's
// relationship entry that points past it; the readers still pair each real
// index with its logical one.
TEST_F(WriterRules, DeletingAnIndexRenumbersWhatRefersToIt)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    auto indexes = *table(QStringLiteral("Customers"))->indexes();
    // UniqueName goes because no relationship needs it; the primary key would be refused, as the
    // test of the deletes shows.
    ASSERT_TRUE(indexes->remove(QStringLiteral("UniqueName")).ok());
    // The remaining indexes read as they did, by every reader.
    auto x = *indexes->item(QStringLiteral("CountrySinceDesc"));
    // Had the remaining index been paired with the wrong real index, its columns or their
    // directions would come out different here, so both the second column's name and its
    // descending order are checked.
    auto columns = x->columns();
    ASSERT_TRUE(columns.ok());
    ASSERT_EQ(columns->size(), 2u);
    EXPECT_EQ(columns->at(1).name, QStringLiteral("Since"));
    EXPECT_TRUE(columns->at(1).descending);
    // The postgres form writes the names in lower case, so the texts looked for below are in lower
    // case too.
    const QString schema = run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), QStringLiteral("Customers"), path,
                                                              QStringLiteral("postgres")});
    EXPECT_TRUE(schema.contains(QStringLiteral("CREATE INDEX \"customers_countrysincedesc_idx\" ON \"customers\" (\"country\", \"since\" DESC);")))
        << schema.toStdString();
    EXPECT_TRUE(schema.contains(QStringLiteral("ADD CONSTRAINT \"customers_pkey\" PRIMARY KEY (\"customerid\");")));
    // Means something only together with the two expectations above it, which show that the tool
    // did print the table's indexes.
    EXPECT_FALSE(schema.contains(QStringLiteral("uniquename")));
    // The relationship entries point at each other's new numbers: Orders'
    // at the referenced side of Customers (3, now 2), which shares the
    // primary key's real index.
    const QByteArray file = bytes();
    // Cuts one page of 4096 bytes out of the copy read above, so it suits a definition that fits a
    // single page. If the page does not decode, the failure is recorded and an empty definition
    // returned, in which the lookup of '.rB' finds nothing.
    auto definition = [&](quint32 page) {
        auto d = mdb::decodeTableDef(QByteArrayView(file.mid(qsizetype(page) * 4096, 4096)), QStringLiteral("t"));
        EXPECT_TRUE(d.ok());
        return d.ok() ? *d : mdb::StoredTableDef{};
    };
    // The definition pages of Customers and Orders in this fixture, given as page numbers: page 24
    // starts at byte 24 * 4096 = 98304. A fixture laid out differently needs other numbers here.
    const mdb::StoredTableDef customers = definition(24), orders = definition(29);
    const mdb::StoredLogicalIndex *referenced = customers.logicalIndex(QStringLiteral(".rB"));
    ASSERT_TRUE(referenced);
    EXPECT_EQ(referenced->number(), 2u);
    // Two logical indexes may stand on one real index, so the deletion must renumber logical and
    // real indexes separately: '.rB' gets a new number of its own and still has to lead to the
    // primary key's real index.
    EXPECT_EQ(referenced->realIndex(), customers.logicalIndex(QStringLiteral("PrimaryKey"))->realIndex());
    // This number is stored in the definition of Orders but counts the logical indexes of
    // Customers. Left at 3, it would point past the end or at the wrong index, though nothing in
    // Orders itself was changed.
    EXPECT_EQ(orders.logicalIndex(QStringLiteral("CustomersOrders"))->relatedIndex(), 2u);
    // PrimaryKey and CountrySinceDesc have one each; '.rB' adds none, as it shares the first.
    EXPECT_EQ(customers.realIndexes.size(), 2u);
}

// A definition that outgrows its page takes a second one, and reads back in
// every reader; renamed back, it fits one page again.
TEST_F(WriterRules, ADefinitionGrowingPastItsPage)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    // What libmdb reads before the change, kept to compare with the state after all the names are
    // put back.
    const ReaderView before = libmdbView(path);
    const qint64 size = QFileInfo(path).size();
    auto fields = *table(QStringLiteral("Customers"))->fields();
    // The old names are collected before the first rename, since afterwards the fields no longer
    // tell them.
    QStringList old;
    for (const auto &f : fields->items())
        old << f->name();
    // Goes by position, because the names change under the loop. The number is padded to two
    // places, 'Field  0' up to 'Field 13', so all the new names are distinct, equally long and
    // within the limit of 64 characters.
    for (int i = 0; i < old.size(); ++i)
        ASSERT_TRUE(fields->items()[size_t(i)]->setName(QStringLiteral("Field %1 with a name of sixty-four characters, near the limit__").arg(i, 2)).ok());
    EXPECT_GT(QFileInfo(path).size(), size) << "a page was added for the definition";
    const QString schema = run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), QStringLiteral("Customers"), path});
    EXPECT_TRUE(schema.contains(QStringLiteral("[Field 13 with a name of sixty-four characters, near the limit__]"))) << schema.toStdString();
    // The second reader is asked only where it is installed; without it the test rests on libmdb
    // and on the library itself.
    if (!mdbReaderDir().isEmpty()) {
        EXPECT_TRUE(mdbReaderDump(path).contains(QStringLiteral("Field 13 with a name")));
    }
    // Relies on the fields keeping their positions through the renames: position i gets back the
    // name it had when the list was made.
    for (int i = 0; i < old.size(); ++i)
        ASSERT_TRUE(fields->items()[size_t(i)]->setName(old[i]).ok());
    // The comparison is of what libmdb reads, not of bytes, since pages may be laid out
    // differently after growing and shrinking. Each section that differs is reported as a failure
    // of its own, with its difference.
    const ReaderView after = libmdbView(path);
    for (const QString &key : changedSections(before, after))
        ADD_FAILURE() << key.toStdString() << ":\n" << sectionDiff(before, after, key).toStdString();
}

// Rows the new design would not take are counted, never changed.
TEST_F(WriterRules, RowsTheNewDesignWouldNotTakeAreCounted)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    const QByteArray before = bytes();
    auto country = field(QStringLiteral("Customers"), QStringLiteral("Country"));
    auto photo = field(QStringLiteral("Customers"), QStringLiteral("Photo"));
    auto credit = field(QStringLiteral("Customers"), QStringLiteral("Credit"));
    // Kept for the last line of the test, where the same query has to give the same rows after the
    // accepted changes. The check that it is not empty keeps that comparison from passing on
    // nothing.
    auto rows = rowsText(**db->openRecordset(QStringLiteral("SELECT Country, Photo FROM Customers")));
    ASSERT_FALSE(rows.isEmpty());
    struct Case {
        const char *what;
        Status status;
        int number;
        QString message;
    };
    // The counts come from the rows themselves. Two texts in Country are longer than 2 characters
    // and only one is longer than 6, so the other has 3 to 6; the pair also tries both wordings,
    // '2 rows hold' and '1 row holds'. The value 256 lies just past the largest size, 255.
    const Case cases[] = {
        {"shorter than what it holds", property(country, QStringLiteral("Size"))->setValue(Variant(2)), ErrorNumber::ConversionLoss,
         QStringLiteral("Cannot set the property 'Size' of field 'Country' of table 'Customers': 2 rows hold longer text than 2 characters.")},
        {"Required over Nulls", property(photo, QStringLiteral("Required"))->setValue(Variant(true)), ErrorNumber::NullInRequired,
         QStringLiteral("Cannot set the property 'Required' of field 'Photo' of table 'Customers': 2 rows hold Null in it.")},
        {"shorter than one row's text", property(country, QStringLiteral("Size"))->setValue(Variant(6)), ErrorNumber::ConversionLoss,
         QStringLiteral("Cannot set the property 'Size' of field 'Country' of table 'Customers': 1 row holds longer text than 6 characters.")},
        {"a size out of range", property(country, QStringLiteral("Size"))->setValue(Variant(256)), ErrorNumber::InvalidProcedureCall,
         QStringLiteral("Cannot set the property 'Size' of field 'Country' of table 'Customers': a text field holds 1 to 255 characters.")},
        {"a number for a Boolean", property(country, QStringLiteral("Required"))->setValue(Variant(QStringLiteral("maybe"))),
         ErrorNumber::TypeMismatch,
         QStringLiteral("Cannot set the property 'Required' of field 'Country' of table 'Customers': 'maybe' is not True or False.")},
        {"a type change", property(credit, QStringLiteral("Type"))->setValue(Variant(4)), ErrorNumber::ReadOnlyProperty,
         QStringLiteral("Cannot set the property 'Type' of field 'Credit' of table 'Customers': a new type would have "
                        "every row of the table written again, which this program does not do.")},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(c.status.ok()) << c.what;
        // The number is checked besides the text because the refusals differ in kind: data that
        // does not fit, Null in a required field, a bad argument, a wrong type, a property that
        // cannot be set.
        EXPECT_EQ(c.status.error().number, c.number) << c.what << ": " << c.status.error().description.toStdString();
        EXPECT_EQ(c.status.error().description, c.message) << c.what;
    }
    EXPECT_EQ(bytes(), before) << "a refusal changes nothing";
    // A size the values fit, and Required where no value is Null, go through.
    ASSERT_TRUE(property(country, QStringLiteral("Size"))->setValue(Variant(12)).ok());
    // Asked of the Field object fetched before the change, which has to show the new size without
    // being looked up again.
    EXPECT_EQ(*country->size(), 12);
    EXPECT_TRUE(run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), QStringLiteral("Customers"), path}).contains(QStringLiteral("[Country]\t\t\tText (12)")));
    ASSERT_TRUE(property(country, QStringLiteral("Required"))->setValue(Variant(true)).ok());
    // The default value has to stand beside the new Required entry: setting one property must keep
    // the others stored for the field.
    EXPECT_TRUE(run(QStringLiteral("mdb-prop"), {path, QStringLiteral("Customers")}).contains(QStringLiteral("name: Country\n\tDefaultValue: \"Germany\"\n\tRequired: yes")));
    // Neither accepted change may touch the rows: the size was lowered only in the definition, and
    // the stored texts are as before.
    EXPECT_EQ(rowsText(**db->openRecordset(QStringLiteral("SELECT Country, Photo FROM Customers"))), rows);
}

// A link that names no source table reads the table of its own name;
// renamed, it keeps reading the one it read.
TEST_F(WriterRules, ARenamedLinkKeepsItsSource)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
    // The handle is let go before the file is changed by a transaction of the test's own, so that
    // what is opened afterwards comes from the changed file.
    db.reset();
    {
        // The link made as some writers make it: ForeignName empty, the link named as its source.
        auto tx = mdb::store::WriteTransaction::begin(path);
        ASSERT_TRUE(tx.ok()) << tx.error().description.toStdString();
        auto objects = mdb::store::TableStore::open(**tx, 2, QStringLiteral("MSysObjects"));
        ASSERT_TRUE(objects.ok());
        // Takes every row of the system table; the loop then picks the link by its name. Each
        // result pairs the row's place, which update() needs, with its values.
        auto rows = (*objects)->find([](const mdb::store::Row &) { return true; });
        ASSERT_TRUE(rows.ok());
        for (auto &found : *rows) {
            auto name = (*objects)->value(found.second, (*objects)->column(QStringLiteral("Name")));
            if (!name || name->toText() != QStringLiteral("RemoteLinked"))
                continue;
            // The change is made on a copy of the row and reaches the table only through update()
            // with the place it was found at.
            mdb::store::Row row = found.second;
            // The link now bears the name of its source table and ForeignName is Null, so the
            // link's own name is the only thing left that tells which table to read. That is what
            // a rename could lose.
            ASSERT_TRUE((*objects)->set(row, (*objects)->column(QStringLiteral("Name")), Variant(QStringLiteral("Remote"))).ok());
            ASSERT_TRUE((*objects)->set(row, (*objects)->column(QStringLiteral("ForeignName")), Variant::null()).ok());
            ASSERT_TRUE((*objects)->update(found.first, row).ok());
        }
        // Without the commit the file would keep the link as it was. The block ends right after
        // it, so the transaction is gone before the database is opened again.
        ASSERT_TRUE((*tx)->commit().ok());
    }
    db = *openDatabase(path);
    // Shows that the link resolves by its own name before the rename; otherwise the last
    // expectation would say nothing about renaming.
    ASSERT_TRUE(field(QStringLiteral("Remote"), QStringLiteral("Label")));
    ASSERT_TRUE(table(QStringLiteral("Remote"))->setName(QStringLiteral("Far away")).ok());
    // Opened again so that the link is resolved from what the file now holds and not from what the
    // old handle remembered.
    db = *openDatabase(path);
    EXPECT_TRUE(field(QStringLiteral("Far away"), QStringLiteral("Label"))) << "the link lost its source";
}

// Jet 3 files stay read-only, with their own words; so do files the mode
// marks read-only.
TEST_F(WriterRules, Jet3AndReadOnlyFilesAreNotWritten)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("nwind.mdb"));
    // The engine announces through its features that it cannot rename, and the call made
    // regardless is refused as well.
    EXPECT_FALSE(engineOf(*db)->features().canRename);
    EXPECT_EQ(failure(table(QStringLiteral("Shippers"))->setName(QStringLiteral("Carriers"))),
              QStringLiteral("Cannot rename table 'Shippers' to 'Carriers': the Access database '%1' is in the Access 97 "
                             "(Jet 3) format, which this program keeps read-only.").arg(path));
    // The same reason as in the refusal above, but as a bare clause without 'Cannot rename' and
    // the full stop, so that callers can put it into a sentence of their own.
    EXPECT_EQ(engineOf(*db)->readOnlyReason(),
              QStringLiteral("the Access database '%1' is in the Access 97 (Jet 3) format, which this program keeps "
                             "read-only").arg(path));
    open(QStringLiteral("queryTestV2003.mdb"));
    db.reset();
    // Sets the whole set of permissions, so every write bit is gone. It is done while the database
    // is closed, since the next opening has to find the file in this state.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    db = *openDatabase(path);
    EXPECT_FALSE(engineOf(*db)->features().canDelete);
    EXPECT_EQ(failure((*db->queryDefs())->remove(QStringLiteral("SelectQuery"))),
              QStringLiteral("Cannot delete query 'SelectQuery': the file '%1' cannot be written.").arg(path));
    EXPECT_EQ(engineOf(*db)->readOnlyReason(), QStringLiteral("the file '%1' cannot be written").arg(path));
    // A folder the journal and the lock file cannot go into.
    open(QStringLiteral("queryTestV2003.mdb"));
    db.reset();
    const QString folder = QFileInfo(path).absolutePath();
    // The folder can still be listed and entered, and the file in it keeps its own permissions,
    // but no new file can be made there. So the reason has to name the folder, not the file.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    db = *openDatabase(path);
    EXPECT_EQ(failure((*db->queryDefs())->remove(QStringLiteral("SelectQuery"))),
              QStringLiteral("Cannot delete query 'SelectQuery': the folder '%1' cannot be written, and the file's "
                             "journal and lock file go there.").arg(folder));
    // Write permission is given back so that the copy can be removed afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The reason is expected to hold for the open database even though the folder can be written
    // again.
    EXPECT_TRUE(engineOf(*db)->readOnlyReason().has_value());
}

// An encrypted Jet 4 file (its pages encoded with RC4 under a key kept in the
// header, as Access's "encrypt database" leaves it) is read, and kept
// read-only with its own words: the writer's pages would be the encoded bytes.
TEST_F(WriterRules, AnEncryptedFileIsReadAndNotWritten)
{
    ORV_REQUIRE_FIXTURES();
    open(QStringLiteral("queryTestV2003.mdb"));
    db.reset();
    // RC4 in its plain form. The first loops mix the four key bytes, low byte first and repeated,
    // into a table of 256; the last one XORs the data with the stream drawn from it. Encoding and
    // decoding are the same operation, so the reader undoes it with the same key. The data is a
    // copy of the caller's.
    auto rc4 = [](quint32 key, QByteArray data) {
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + quint8(key >> (8 * (i % 4)))) & 0xff;
            std::swap(s[i], s[j]);
        }
        // The counters start from 0 on each call, so each page has its own stream and can be read
        // without the pages before it.
        for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            std::swap(s[i], s[j]);
            data[n] = char(quint8(data[n]) ^ s[(s[i] + s[j]) & 0xff]);
        }
        return data;
    };
    constexpr quint32 key = 0xa7b773e0;
    QByteArray file = bytes();
    // The key sits at 0x3e under the header's own mask, over a key of 0.
    for (int i = 0; i < 4; ++i)
        file[0x3e + i] = char(quint8(file[0x3e + i]) ^ quint8(key >> (8 * i)));
    // Page 0 stays out of this, as it holds the key itself. Each other page is encoded with the
    // key XOR its number: page 1 uses 0xa7b773e1, page 2 0xa7b773e2.
    for (qsizetype page = 1; page < file.size() / 4096; ++page)
        file.replace(page * 4096, 4096, rc4(key ^ quint32(page), file.mid(page * 4096, 4096)));
    {
        // The block closes the file, and so flushes it, before the database is opened again.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
    }
    db = *openDatabase(path);
    ASSERT_TRUE(table(QStringLiteral("Table1"))) << "the encrypted file reads";
    EXPECT_FALSE(engineOf(*db)->features().canRename);
    const QString reason = QStringLiteral("the Access database '%1' is encrypted, which this program keeps read-only").arg(path);
    EXPECT_EQ(engineOf(*db)->readOnlyReason(), reason);
    EXPECT_EQ(failure(table(QStringLiteral("Table1"))->setName(QStringLiteral("Table9"))),
              QStringLiteral("Cannot rename table 'Table1' to 'Table9': %1.").arg(reason));
    // Compared with the encoded bytes the test wrote, not with the fixture: neither reading nor
    // the refused rename may have changed them.
    EXPECT_EQ(bytes(), file);
}

// A table whose pages read damaged to the reader (a data page zeroed,
// another table's page copied over one of its own) is not changed, not even
// in its definition alone: each change is refused with the reader's words,
// and the file stays as it was.
TEST_F(WriterRules, ATableThatReadsDamagedKeepsItsDesign)
{
    ORV_REQUIRE_FIXTURES();
    struct Harm {
        const char *what;
        bool copyOther; // another table's data page over its first one, else zeros
    };
    // Each round opens a fresh copy, since the one before it is left damaged.
    for (const Harm &harm : {Harm{"zeroed", false}, Harm{"another table's page", true}}) {
        SCOPED_TRACE(harm.what);
        open(QStringLiteral("schema_v2000.mdb"), {QStringLiteral("linkee_v2000.mdb")});
        // The first data page of Customers, and one of Orders, by their headers.
        auto pageOf = [&](const QString &name) -> quint32 {
            // The low 24 bits of a table's Id in MSysObjects are the page of its definition.
            // Unless exactly one row is found the result is 0, which the assertions below reject.
            auto rows = rowsText(**db->openRecordset(
                QStringLiteral("SELECT Id FROM MSysObjects WHERE Name = '%1' AND Type = 1").arg(name)));
            return rows.size() == 1 ? quint32(rows.front().toLongLong()) & 0xffffffu : 0;
        };
        const quint32 customers = pageOf(QStringLiteral("Customers")), orders = pageOf(QStringLiteral("Orders"));
        ASSERT_NE(customers, 0u);
        ASSERT_NE(orders, 0u);
        db.reset();
        QByteArray file = bytes();
        // A data page begins with 0x01 and holds its owner's definition page in bytes 4 to 7, low
        // byte first, which is compared with the number as it lies in memory. Gives -1 if the
        // table has no such page.
        auto firstDataPage = [&](quint32 owner) -> qsizetype {
            for (qsizetype p = 0; p < file.size() / 4096; ++p)
                if (file[p * 4096] == 0x01 && file.mid(p * 4096 + 4, 4) == QByteArray::fromRawData(
                                                  reinterpret_cast<const char *>(&owner), 4))
                    return p;
            return -1;
        };
        const qsizetype harmed = firstDataPage(customers), other = firstDataPage(orders);
        ASSERT_GT(harmed, 0);
        ASSERT_GT(other, 0);
        // Both replacements are one page long, so the other pages keep their places. The zeroed
        // page has lost its type; the copied one is well formed, and only the owner in its header
        // shows that it does not belong here.
        file.replace(harmed * 4096, 4096, harm.copyOther ? file.mid(other * 4096, 4096) : QByteArray(4096, '\0'));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(file);
        }
        db = *openDatabase(path);
        auto rs = db->openRecordset(QStringLiteral("Customers"), Recordset::Snapshot);
        // The damage may show on opening or only while rows are fetched, so either error counts.
        // The high row count makes the fetch go through the table's pages instead of stopping at
        // the first rows.
        Result<std::vector<std::vector<Variant>>> read = rs ? (*rs)->fetch(0, 100000) : rs.error();
        ASSERT_FALSE(read.ok()) << "the reader reads the table as damaged";
        const QString readerSays = read.error().description;
        auto customersTable = table(QStringLiteral("Customers"));
        // Only a data page was harmed, so the table, its fields and its indexes can still be
        // looked up by their definitions.
        auto name = field(QStringLiteral("Customers"), QStringLiteral("Name"));
        // One change of each kind: a rename, a field deleted, an index deleted, a property set.
        // All four run before the first is checked.
        const Status refused[] = {
            name->setName(QStringLiteral("Full name")),
            (*customersTable->fields())->remove(QStringLiteral("Photo")),
            (*customersTable->indexes())->remove(QStringLiteral("UniqueName")),
            property(name, QStringLiteral("Required"))->setValue(Variant(true)),
        };
        for (const Status &s : refused) {
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.error().number, ErrorNumber::NotADatabase) << s.error().description.toStdString();
            // Only the end is compared, as each refusal may begin with its own words about what
            // could not be done.
            EXPECT_TRUE(s.error().description.endsWith(readerSays)) << s.error().description.toStdString() << "\n"
                                                                      << readerSays.toStdString();
        }
        EXPECT_EQ(bytes(), file) << "a refusal changes nothing";
    }
}

} // namespace
} // namespace orv::test
