// The stored forms the Access writer changes, on every Jet 4 and ACE fixture:
// each table definition and each property blob decoded and encoded again is
// the same bytes, page for page; then the edits, read back by the display
// readers (mdbformat.h, mdbprops.h), which were written without them.
#include "mdbcatalog.h"
#include "mdbfile.h"
#include "mdbformat.h"
#include "mdbpropblob.h"
#include "mdbprops.h"
#include "mdbtabledef.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

namespace orv::test {
namespace {

using namespace orv::mdb;

// The page size of Jet 4 and ACE. Jet 3 uses another one, so this constant and the list of
// fixtures belong together.
constexpr int kPage = 4096;

// Every file here becomes one run of each AccessCodec test. A new one must be a Jet 4 or ACE file
// with more than five table definitions and more than three property blobs, or the lower bounds at
// the end of those tests fail.
const QStringList kWritable = {
    QStringLiteral("ASampleDatabase.accdb"),        QStringLiteral("big_v2000.mdb"),
    QStringLiteral("calcFieldTestV2010.accdb"),     QStringLiteral("complexDataTestV2010.accdb"),
    QStringLiteral("linkeeTest.accdb"),             QStringLiteral("linkee_v2000.mdb"),
    QStringLiteral("linkerTestV2007.accdb"),        QStringLiteral("odbcLinkerTestV2007.accdb"),
    QStringLiteral("queryTestV2003.mdb"),           QStringLiteral("queryTestV2010.accdb"),
    QStringLiteral("schema_v2000.mdb"),             QStringLiteral("testIndexPropertiesV2003.mdb"),
};

// The casts to quint8 matter: where char is signed, a byte of 0xff would widen to -1 and set all
// the higher bits of the result. The four bytes from at onwards must exist.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

// A whole fixture in memory, read page by page here rather than by the code under test.
struct Pages {
    QByteArray bytes;
    // A page number past the end gives an empty array, which must not be handed to le32.
    QByteArray page(quint32 n) const { return bytes.mid(qsizetype(n) * kPage, kPage); }
    quint32 count() const { return quint32(bytes.size() / kPage); }

    // The chain starting at a definition page, and its bytes joined.
    std::vector<quint32> chain(quint32 first) const
    {
        std::vector<quint32> out;
        // Bytes 4 to 7 of a definition page hold the number of the next one, and 0 ends the chain.
        // The limit of 64 pages stops a damaged chain that leads back to itself.
        for (quint32 p = first; p != 0 && out.size() < 64; p = le32(page(p), 4))
            out.push_back(p);
        return out;
    }
    QByteArray joined(const std::vector<quint32> &chain) const
    {
        QByteArray out;
        // The first page goes in whole and the later ones without their 8-byte header, so two
        // pages give 4096 + 4088 = 8184 bytes. Offsets into the joined bytes therefore start at
        // the beginning of the first page, header included.
        for (quint32 p : chain)
            out += out.isEmpty() ? page(p) : page(p).mid(8);
        return out;
    }
};

Pages load(const QString &name)
{
    QFile f(accessFixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return Pages{f.readAll()};
}

// Every page of type 2 that no other one continues: the tables' definitions,
// also those of tables deleted and not yet compacted away.
std::vector<quint32> definitionHeads(const Pages &file)
{
    // Collects the link of every definition page, then drops the pages that some link leads to. If
    // page 24 links to 77, 77 is dropped and 24 stays as the head. Working from the pages and not
    // from the catalog is what also finds deleted tables.
    std::set<quint32> continued;
    std::vector<quint32> defs;
    // Page 0 is the file's header and no definition. Starting at 1 also makes the link value 0,
    // which marks the end of a chain, harmless in the set.
    for (quint32 p = 1; p < file.count(); ++p) {
        const QByteArray pg = file.page(p);
        if (pg[0] == 0x02) {
            defs.push_back(p);
            continued.insert(le32(pg, 4));
        }
    }
    std::erase_if(defs, [&](quint32 p) { return continued.contains(p); });
    return defs;
}

class AccessCodec : public testing::TestWithParam<QString> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(AccessCodec, EveryTableDefinitionRoundTripsPageForPage)
{
    const Pages file = load(GetParam());
    int definitions = 0;
    for (quint32 head : definitionHeads(file)) {
        const auto chain = file.chain(head);
        const QByteArray joined = file.joined(chain);
        const QString where = QStringLiteral("%1 page %2").arg(GetParam()).arg(head);
        auto def = decodeTableDef(QByteArrayView(joined), where);
        ASSERT_TRUE(def.ok()) << def.error().description.toStdString();
        const QByteArray encoded = encodeTableDef(*def);
        // The definition's own length, stored at offset 8. The joined bytes run on to the end of
        // the last page, so just this many of them can be compared with what the encoder gives.
        const quint32 length = le32(joined, 8);
        ASSERT_EQ(encoded.size(), qsizetype(length)) << where.toStdString();
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(encoded.toHex(), joined.first(length).toHex()) << where.toStdString();

        // Laid out again on the same pages: the same pages, up to where the
        // definition ends (Access leaves what a longer one left behind there).
        ASSERT_EQ(tableDefPageCount(encoded.size(), kPage), int(chain.size())) << where.toStdString();
        const auto laid = layoutTableDef(QByteArrayView(encoded), chain, kPage);
        qsizetype left = encoded.size();
        for (size_t i = 0; i < chain.size(); ++i) {
            // How much of this page the definition fills. A definition of 5000 bytes takes all
            // 4096 of the first page, then 8 + 904 = 912 of the second, since later pages begin
            // with a header that is not part of it.
            const qsizetype used = i == 0 ? std::min<qsizetype>(left, kPage) : 8 + std::min<qsizetype>(left, kPage - 8);
            // The 8 header bytes of a later page are taken off again, because left counts bytes of
            // the definition and not of the page.
            left -= i == 0 ? used : used - 8;
            EXPECT_EQ(laid[i].first(used).toHex(), file.page(chain[i]).first(used).toHex()) << where.toStdString();
            // The rest of the page must be zeros, and the count also shows that the page has its
            // full size: a page cut short would have too few of them.
            EXPECT_EQ(laid[i].mid(used).count('\0'), kPage - used) << where.toStdString();
        }

        // What the display reader makes of the same bytes.
        auto shown = parseTableDef(QByteArrayView(joined), false, 0, where);
        ASSERT_TRUE(shown.ok()) << shown.error().description.toStdString();
        // Columns are matched by number, so the two readers need not list them in the same order.
        // If two columns had the same number, the map would end up smaller and the size check
        // below would fail.
        std::map<int, QString> byNumber;
        for (const StoredColumn &c : def->columns)
            byNumber[c.number()] = c.name;
        ASSERT_EQ(shown->columns.size(), byNumber.size());
        for (const ColumnDef &c : shown->columns)
            EXPECT_EQ(byNumber[c.number], c.name);
        ASSERT_EQ(shown->indexes.size(), def->logicalIndexes.size());
        // Indexes are compared by position, so the order of the logical indexes has to survive as
        // well.
        for (size_t i = 0; i < shown->indexes.size(); ++i)
            EXPECT_EQ(shown->indexes[i].name, def->logicalIndexes[i].name);
        ++definitions;
    }
    // The loop alone would also pass on a file in which no definition was found.
    EXPECT_GT(definitions, 5);
}

TEST_P(AccessCodec, EveryPropertyBlobRoundTrips)
{
    auto file = File::open(accessFixture(GetParam()));
    ASSERT_TRUE(file.ok()) << file.error().description.toStdString();
    auto catalog = readCatalog(**file);
    ASSERT_TRUE(catalog.ok());
    int blobs = 0;
    for (const CatalogEntry &e : *catalog) {
        // An object without stored properties has no blob to decode.
        if (e.lvProp.isEmpty())
            continue;
        auto blob = decodePropertyBlob(QByteArrayView(e.lvProp));
        ASSERT_TRUE(blob.ok()) << e.name.toStdString() << ": " << blob.error().description.toStdString();
        // The bytes must be the same, not just the meaning: the order of blocks, names and entries
        // has to be kept by the decoded form, because an edit writes the whole blob back.
        EXPECT_EQ(encodePropertyBlob(*blob).toHex(), e.lvProp.toHex()) << e.name.toStdString();

        auto shown = parsePropertyBlob(QByteArrayView(e.lvProp), false, 0);
        ASSERT_TRUE(shown.ok());
        for (const PropertyBlock &b : *shown) {
            // Looked up by name, while the entries inside a block are compared by position, so
            // their order is checked too.
            const BlobBlock *mine = blob->block(b.name);
            ASSERT_TRUE(mine) << e.name.toStdString() << " / " << b.name.toStdString();
            ASSERT_EQ(mine->entries.size(), b.properties.size());
            for (size_t i = 0; i < b.properties.size(); ++i) {
                EXPECT_EQ(mine->entries[i].name, b.properties[i].name);
                EXPECT_EQ(mine->entries[i].value, b.properties[i].value);
            }
        }
        ++blobs;
    }
    EXPECT_GT(blobs, 3);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AccessCodec, testing::ValuesIn(kWritable), [](const auto &info) {
    // The parameter is const and replace() changes the string, hence the copy. googletest allows
    // no dot in a test name: big_v2000.mdb becomes big_v2000_mdb.
    QString n = info.param;
    return n.replace(u'.', u'_').toStdString();
});

// ---- the edits ----

class TableDefEdits : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        file = load(QStringLiteral("schema_v2000.mdb"));
        // 24 and 29 are the pages where the definitions of Customers and Orders start in this
        // fixture. Customers is also the page number that Orders' relationship refers to.
        customers = decoded(24);
        orders = decoded(29);
    }
    // Decodes afresh from the loaded bytes each time, so a test can call it again for the
    // unchanged definition after editing its own copy.
    StoredTableDef decoded(quint32 page)
    {
        auto d = decodeTableDef(QByteArrayView(file.joined(file.chain(page))), QStringLiteral("t"));
        EXPECT_TRUE(d.ok());
        return d.ok() ? *d : StoredTableDef{};
    }
    // The definition as the display reader sees it after the change: column
    // names by number, and each index as "name(type):real keys flags".
    static QString shown(const StoredTableDef &def)
    {
        // Goes through the encoder and back, so an edit that looks right in memory but is stored
        // wrongly also shows up.
        const QByteArray bytes = encodeTableDef(def);
        auto t = parseTableDef(QByteArrayView(bytes), false, 0, QStringLiteral("t"));
        // The error text takes the place of the description, so the comparison in the test fails
        // and prints the reason.
        if (!t)
            return t.error().description;
        QStringList parts;
        for (const ColumnDef &c : t->columns)
            parts << QStringLiteral("%1:%2").arg(c.number).arg(c.name);
        for (const IndexDef &x : t->indexes) {
            QStringList keys;
            for (const IndexKey &k : x.keys)
                keys << QString::number(k.column) + (k.descending ? QStringLiteral("-") : QString());
            // For example CountrySinceDesc(0):1[2,4-] is an index of type 0 on real index 1, with
            // column 2 ascending and column 4 descending.
            parts << QStringLiteral("%1(%2):%3[%4]").arg(x.name).arg(x.type).arg(x.realIndex).arg(keys.join(u','));
        }
        return parts.join(u' ');
    }
    Pages file;
    StoredTableDef customers, orders;
};

TEST_F(TableDefEdits, RenamesKeepEverythingElse)
{
    const QString before = shown(customers);
    ASSERT_TRUE(customers.renameColumn(QStringLiteral("Country"), QStringLiteral("Land und Region")).ok());
    ASSERT_TRUE(customers.renameIndex(QStringLiteral("UniqueName"), QStringLiteral("NameUnique")).ok());
    // The expected text is made from the text before the edit, so a change to anything else is
    // noticed. The search strings carry "2:" and "(" because a bare "Country" would also hit the
    // index CountrySinceDesc.
    QString expected = before;
    expected.replace(QStringLiteral("2:Country"), QStringLiteral("2:Land und Region"))
        .replace(QStringLiteral("UniqueName("), QStringLiteral("NameUnique("));
    EXPECT_EQ(shown(customers), expected);
    EXPECT_FALSE(customers.renameColumn(QStringLiteral("Nope"), QStringLiteral("X")).ok());
    EXPECT_FALSE(customers.renameIndex(QStringLiteral("Nope"), QStringLiteral("X")).ok());
}

TEST_F(TableDefEdits, RenamedIndexTakesItsSortedPlace)
{
    const Pages other = load(QStringLiteral("testIndexPropertiesV2003.mdb"));
    auto def = decodeTableDef(QByteArrayView(other.joined(other.chain(24))), QStringLiteral("t"));
    ASSERT_TRUE(def.ok());
    // The starting order the test depends on: DataIndex comes before PrimaryKey, and ZIndex has to
    // move behind it.
    ASSERT_EQ(def->logicalIndexes[0].name, QStringLiteral("DataIndex"));
    ASSERT_TRUE(def->renameIndex(QStringLiteral("DataIndex"), QStringLiteral("ZIndex")).ok());
    EXPECT_EQ(def->logicalIndexes[0].name, QStringLiteral("PrimaryKey"));
    EXPECT_EQ(def->logicalIndexes[1].name, QStringLiteral("ZIndex"));
    EXPECT_EQ(def->logicalIndexes[1].number(), 1u); // the number goes with it
    // Jackcess-made definitions are in the order they were made: kept so.
    ASSERT_TRUE(customers.renameIndex(QStringLiteral("PrimaryKey"), QStringLiteral("ZZ")).ok());
    EXPECT_EQ(customers.logicalIndexes[0].name, QStringLiteral("ZZ"));
}

TEST_F(TableDefEdits, RemovingAnIndexRenumbersWhatFollowsIt)
{
    // Customers: PrimaryKey 0/0, UniqueName 1/1, CountrySinceDesc 2/2, and the
    // referenced side of Orders' relationship, .rB number 3 on real index 0.
    auto removed = customers.removeIndex(QStringLiteral("UniqueName"));
    ASSERT_TRUE(removed.ok());
    // The caller needs all of this to finish the removal elsewhere: the logical number to correct
    // other tables' relationships, and the real index with its root page, since nothing in this
    // definition points to that tree any more.
    EXPECT_EQ(removed->number, 1u);
    EXPECT_EQ(removed->realIndex, 1);
    EXPECT_EQ(removed->real.rootPage(), 0x1bu);
    // What came after the removed index moves down by one: CountrySinceDesc goes from real index 2
    // to 1. The entry .rB keeps real index 0, which lies before the gap, and just its own number
    // drops from 3 to 2.
    EXPECT_EQ(shown(customers), QStringLiteral("0:CustomerID 1:Name 2:Country 3:Credit 4:Since 5:Active 6:Notes "
                                               "7:Photo 8:RowGuid 9:Score 10:Ratio 11:Tiny 12:Small 13:Raw "
                                               "PrimaryKey(1):0[0] CountrySinceDesc(0):1[2,4-] .rB(2):0[0]"));
    EXPECT_EQ(customers.logicalIndex(QStringLiteral("CountrySinceDesc"))->number(), 1u);
    EXPECT_EQ(customers.logicalIndex(QStringLiteral(".rB"))->number(), 2u);
    // Orders' relationship entry pointed at .rB (3) of Customers (page 24).
    EXPECT_TRUE(orders.shiftRelatedIndexes(24, removed->number));
    EXPECT_EQ(orders.logicalIndex(QStringLiteral("CustomersOrders"))->relatedIndex(), 2u);
    // A table without a relationship to the given page has nothing to change and says so, which
    // tells the caller that its definition need not be written.
    EXPECT_FALSE(orders.shiftRelatedIndexes(99, 0));

    // A logical index sharing its real index leaves the real one in place.
    auto shared = customers.removeIndex(QStringLiteral(".rB"));
    ASSERT_TRUE(shared.ok());
    // -1 says that no real index was removed, because PrimaryKey still uses number 0. Dropping it
    // here would take away the primary key's tree.
    EXPECT_EQ(shared->realIndex, -1);
    EXPECT_EQ(customers.realIndexes.size(), 2u);
}

TEST_F(TableDefEdits, RemovingAColumnKeepsTheRowsLayout)
{
    // Copied before the edits, so that the stored counts can be compared with the original ones
    // afterwards.
    const QByteArray header = customers.header;
    ASSERT_EQ(customers.columnMaps.size(), 2u); // Notes (6) and Photo (7)
    auto removed = customers.removeColumn(QStringLiteral("Notes"));
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed->number(), 6);
    ASSERT_EQ(customers.columnMaps.size(), 1u);
    // The maps belong to columns by number, not by place in the list. Removing Notes must drop its
    // entry and leave that of Photo alone.
    EXPECT_EQ(customers.columnMaps[0].column, 7);
    ASSERT_TRUE(customers.removeColumn(QStringLiteral("Credit")).ok());
    const QByteArray bytes = encodeTableDef(customers);
    // Row layout: the maximum column count and variable column count stay.
    EXPECT_EQ(bytes.mid(0x29, 4), header.mid(0x29, 4));
    // The current number of columns at 0x2d does go down: 14 less Notes and Credit is 12, stored
    // as 0c 00. The length is passed because the literal contains a zero byte.
    EXPECT_EQ(bytes.mid(0x2d, 2), QByteArray("\x0c\x00", 2));
    auto t = parseTableDef(QByteArrayView(bytes), false, 0, QStringLiteral("t"));
    ASSERT_TRUE(t.ok());
    for (const ColumnDef &c : t->columns)
        EXPECT_NE(c.name, QStringLiteral("Credit"));
    EXPECT_EQ(t->columns.size(), 12u);
    // Remaining columns keep their numbers and their places in the row.
    const auto since = std::find_if(t->columns.begin(), t->columns.end(),
                                    [](const ColumnDef &c) { return c.name == QStringLiteral("Since"); });
    EXPECT_EQ(since->number, 4);
    // Compared with a fresh copy of the definition: existing rows are not rewritten, so a
    // descriptor that changed would make Since read from the wrong place in them.
    EXPECT_EQ(customers.column(QStringLiteral("Since"))->descriptor,
              decoded(24).column(QStringLiteral("Since"))->descriptor);
}

TEST_F(TableDefEdits, DefinitionGrowingPastItsPageTakesMorePages)
{
    // All 14 names grow to about 146 characters of two bytes each, roughly 4 KB of names alone, so
    // the definition can't fit one page. The number in the name keeps them distinct.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(customers.renameColumn(customers.columns[size_t(i)].name,
                                           QStringLiteral("A rather long column name number %1, padded out").arg(i)
                                               + QString(100, u'x')).ok());
    const QByteArray bytes = encodeTableDef(customers);
    ASSERT_GT(bytes.size(), kPage);
    ASSERT_EQ(tableDefPageCount(bytes.size(), kPage), 2);
    const auto pages = layoutTableDef(QByteArrayView(bytes), {24, 77}, kPage);
    ASSERT_EQ(pages.size(), 2u);
    // The pages are linked in the order of the list passed in: 24 leads to 77, and the 0 on the
    // last one ends the chain.
    EXPECT_EQ(le32(pages[0], 4), 77u);
    EXPECT_EQ(le32(pages[1], 4), 0u);
    EXPECT_EQ(pages[0].mid(2, 2), QByteArray(2, '\0'));
    EXPECT_EQ(quint8(pages[1][0]), 0x02);
    const qsizetype onSecond = bytes.size() - kPage;
    // Bytes 2 and 3 hold the free space, counted 8 less than what is really left on the page. With
    // 1000 bytes on the second page, 4096 - 8 - 1000 leaves 3088 and 3080 is stored. The full
    // first page has 0.
    EXPECT_EQ(quint16(quint8(pages[1][2]) | quint8(pages[1][3]) << 8), kPage - 8 - onSecond - 8);
    // Joined as every reader joins them: the same definition (but for the
    // first page's own free space and link, which the layout sets).
    const QByteArray joined = pages[0] + pages[1].mid(8);
    auto again = decodeTableDef(QByteArrayView(joined), QStringLiteral("t"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(encodeTableDef(*again).mid(8), bytes.mid(8));
    // And shrinking back fits one page again.
    ASSERT_EQ(tableDefPageCount(encodeTableDef(decoded(24)).size(), kPage), 1);
}

TEST(TableDefDamage, ContradictionsFailCleanly)
{
    ORV_REQUIRE_FIXTURES();
    const Pages file = load(QStringLiteral("schema_v2000.mdb"));
    const QByteArray good = file.joined(file.chain(24));
    // Each case overwrites a few bytes of a good definition at one offset, so that one field
    // contradicts the rest and nothing else is wrong.
    struct Case {
        const char *name;
        int at;
        QByteArray bytes;
    };
    // Numbers are little-endian: ff ff 00 00 at offset 8 claims 65535 bytes, 40 00 00 00 just 64.
    // At 0x2d, ff 0f claims 4095 columns, and at 0x2f, 00 01 00 00 claims 256 indexes, far more
    // than the bytes that follow can describe.
    const Case cases[] = {
        {"length beyond the bytes", 8, QByteArray("\xff\xff\x00\x00", 4)},
        {"length before the end", 8, QByteArray("\x40\x00\x00\x00", 4)},
        {"too many columns", 0x2d, QByteArray("\xff\x0f", 2)},
        {"too many indexes", 0x2f, QByteArray("\x00\x01\x00\x00", 4)},
        {"not a definition", 0, QByteArray("\x01", 1)},
    };
    for (const Case &c : cases) {
        QByteArray bad = good;
        // Replaces as many bytes as it inserts, so the size and all later offsets stay the same.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        auto d = decodeTableDef(QByteArrayView(bad), QStringLiteral("Customers"));
        ASSERT_FALSE(d.ok()) << c.name;
        // The error must name the table it was given and report damage; a decoder that failed for
        // some other reason would not pass.
        EXPECT_TRUE(d.error().description.startsWith(QStringLiteral("The definition of table 'Customers' is damaged")))
            << c.name;
    }
}

// ---- property blobs ----

TEST(PropertyBlobEdits, SetAddRemoveAndRenameReadBackTyped)
{
    ORV_REQUIRE_FIXTURES();
    auto file = File::open(accessFixture(QStringLiteral("schema_v2000.mdb")));
    ASSERT_TRUE(file.ok());
    auto catalog = readCatalog(**file);
    ASSERT_TRUE(catalog.ok());
    const auto customers = std::find_if(catalog->begin(), catalog->end(),
                                        [](const CatalogEntry &e) { return e.name == QStringLiteral("Customers"); });
    ASSERT_NE(customers, catalog->end());
    auto blob = decodePropertyBlob(QByteArrayView(customers->lvProp));
    ASSERT_TRUE(blob.ok());
    // Counted before the edits, to see afterwards how many names were added.
    const qsizetype names = blob->segments[0].names.size();
    const QByteArray yes("\x01", 1);

    // A stored value changes in place, a new one adds its name once, a new
    // column block goes after the others.
    ASSERT_TRUE(blob->set(QStringLiteral("Name"), QStringLiteral("Required"), JetType::Boolean, 1, QByteArray(1, '\0')).ok());
    ASSERT_TRUE(blob->set(QStringLiteral("Country"), QStringLiteral("Fancy"), JetType::Boolean, 1, yes).ok());
    // The same name as on Country but another type: the type belongs to the entry and not to the
    // name, so one name can serve both. The value is the number 7 as four little-endian bytes.
    ASSERT_TRUE(blob->set(QStringLiteral("Credit"), QStringLiteral("Fancy"), JetType::Long, 0, QByteArray("\x07\0\0\0", 4)).ok());
    // Text values are passed as they are stored, two bytes per character, so "Raw" takes 6. Raw
    // had no block yet.
    ASSERT_TRUE(blob->set(QStringLiteral("Raw"), QStringLiteral("Description"), JetType::Text, 1, QByteArray("R\0a\0w\0", 6)).ok());
    // Four values were set but one name was new: Fancy, used twice and listed once. Required and
    // Description were in the list already.
    EXPECT_EQ(blob->segments[0].names.size(), names + 1);
    EXPECT_TRUE(blob->remove(QStringLiteral("Since"), QStringLiteral("Format")));
    EXPECT_TRUE(blob->remove(QStringLiteral("Since"), QStringLiteral("DefaultValue"))); // the last: the block goes
    // A second removal finds neither the entry nor its block and reports that nothing was changed.
    EXPECT_FALSE(blob->remove(QStringLiteral("Since"), QStringLiteral("Format")));
    EXPECT_TRUE(blob->renameOwner(QStringLiteral("CustomerID"), QStringLiteral("Kundennummer")));
    // Takes away the whole block, including the Fancy value set above; the expected text has no
    // Country.
    EXPECT_TRUE(blob->removeOwner(QStringLiteral("Country")));
    EXPECT_FALSE(blob->renameOwner(QStringLiteral("Nope"), QStringLiteral("X")));
    // A value's length is stored in two bytes, which end at 65535, so 70000 has to be refused here
    // and not cut off when the blob is encoded. The empty owner name stands for the object itself.
    EXPECT_FALSE(blob->set(QString(), QStringLiteral("Big"), JetType::Memo, 0, QByteArray(70000, 'x')).ok());

    const QByteArray bytes = encodePropertyBlob(*blob);
    auto shown = parsePropertyBlob(QByteArrayView(bytes), false, 0);
    ASSERT_TRUE(shown.ok()) << shown.error().description.toStdString();
    QStringList text;
    for (const PropertyBlock &b : *shown) {
        QStringList props;
        // Every property is written as name=value/type with the DAO type number, so a value stored
        // under the wrong type shows as well.
        for (const StoredProperty &p : b.properties)
            props << p.name + u'=' + storedValue(p, false, 0).toText() + u'/' + QString::number(daoTypeOfJet(p.jetType));
        text << (b.name.isEmpty() ? QStringLiteral("(table)") : b.name) + u'{' + props.join(u',') + u'}';
    }
    // The order is part of the check. Required changed where it stood, Fancy went to the end of
    // Credit's block, Kundennummer kept the place of CustomerID, and Raw came last. Since and
    // Country are gone.
    EXPECT_EQ(text.join(u' '), QStringLiteral("Name{Description=Company name/12,Required=False/1,AllowZeroLength=False/1,Caption=Company/12} "
                                              "Credit{DefaultValue=0/12,Format=Currency/10,"
                                              "ValidationText=Credit must not be negative/10,ValidationRule=>=0/10,Fancy=7/4} "
                                              "(table){Description=Customer master data/12} "
                                              "Kundennummer{Description=Surrogate key/12,Caption=Customer #/12} "
                                              "Raw{Description=Raw/10}"));
    auto again = decodePropertyBlob(QByteArrayView(bytes));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(encodePropertyBlob(*again), bytes);
}

TEST(PropertyBlobEdits, ANewBlobStartsWithItsNames)
{
    PropertyBlob blob;
    // Without blocks not even the signature is written, matching the catalog, where an object
    // without properties has an empty blob.
    EXPECT_TRUE(encodePropertyBlob(blob).isEmpty());
    ASSERT_TRUE(blob.set(QString(), QStringLiteral("Description"), JetType::Text, 1, QByteArray("H\0i\0", 4)).ok());
    const QByteArray bytes = encodePropertyBlob(blob);
    // Block lengths include themselves. The names: 4 for the length, 2 for the type, 2 + 22 for
    // "Description", together 30 or 1e. The object's block: 4 + 2, then 6 for its empty name, then
    // the entry of 12, together 24 or 18. In the entry, 0c00 is its length, 01 the flag passed to
    // set, 0a the type, 0000 the index of the name, and 0400 the length of the value.
    EXPECT_EQ(bytes.toHex(), QByteArray("4d523200"                       // MR2
                                        "1e0000008000" "16004400650073006300720069007000740069006f006e00" // names
                                        "180000000000" "060000000000"   // the object's block, unnamed
                                        "0c0001" "0a" "0000" "0400" "48006900")); // Description, Text, "Hi"
    auto shown = parsePropertyBlob(QByteArrayView(bytes), false, 0);
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(storedValue(shown->at(0).properties.at(0), false, 0).toText(), QStringLiteral("Hi"));
}

TEST(PropertyBlobDamage, RefusedNotGuessed)
{
    // The same 58 bytes that ANewBlobStartsWithItsNames expects from the encoder. They must decode
    // before anything is changed, otherwise the refusals below would prove nothing.
    const QByteArray good = QByteArray::fromHex("4d5232001e00000080001600440065007300630072006900700074006900"
                                                "6f006e001800000000000600000000000c0001" "0a00000400" "48006900");
    ASSERT_TRUE(decodePropertyBlob(QByteArrayView(good)).ok());
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Offsets count back from the end: the value takes the last 4 bytes, its length the 2 before,
    // so the name index is at -8 and the entry's length at -12. Index 5 points past the single
    // name, and 13 is one more than the entry's 12 bytes. The last case repeats the 30-byte block
    // of names that follows the signature.
    const Case cases[] = {
        {"Jet 3", QByteArray("KKD\0", 4) + good.mid(4)},
        {"cut off", good.first(good.size() - 3)},
        {"name index out of range", QByteArray(good).replace(good.size() - 8, 2, QByteArray("\x05\x00", 2))},
        {"entry longer than its value", QByteArray(good).replace(good.size() - 12, 2, QByteArray("\x0d\x00", 2))},
        {"two lists of names", good.first(4) + good.mid(4, 30) + good.mid(4)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(decodePropertyBlob(QByteArrayView(c.bytes)).ok()) << c.name;
}

} // namespace
} // namespace orv::test
