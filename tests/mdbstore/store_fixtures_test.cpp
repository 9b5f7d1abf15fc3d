// The storage layer's readers over every Jet 4 / ACE test file, against what
// Access itself wrote: every row splits into its values and is encoded back
// to its very bytes, every index tree reads back sound, and every index entry
// is the key our encoder makes for its row. Keys our encoder refuses (text
// with characters outside its checked tables) are counted, never guessed.

#include "storetesting.h"

#include "indexkey.h"
#include "indexstore.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <set>

using namespace orv;
using namespace orv::mdb::store;
using namespace orv::test;

namespace {

// Each test runs once per file name, with the file opened anew. A fatal failure in SetUp keeps the
// test body from running, so the tests can rely on `pages` being set and `tables` not being empty.
class StoreFixtures : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        auto opened = FilePages::open(accessFixture(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(opened) << opened.error().description.toStdString();
        pages = std::move(*opened);
        tables = catalogTables(*pages);
        ASSERT_FALSE(tables.empty());
    }

    std::unique_ptr<FilePages> pages;
    std::vector<CatalogTable> tables;
};

// Decodes each row and encodes it again, then compares the two byte strings. A row that differs is
// reported and the walk goes on, while a table whose layout cannot be read ends the test for this
// file.
TEST_P(StoreFixtures, EveryRowEncodesBackToItsBytes)
{
    int rows = 0;
    for (const CatalogTable &t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        auto layout = readTableLayout(*pages, t.page, t.name);
        ASSERT_TRUE(layout) << layout.error().description.toStdString();
        auto st = forEachRow(*pages, *layout, t.name, [&](const RowPlace &place, const QByteArray &bytes) {
            auto row = decodeRow(*layout, bytes, t.name);
            if (!row)
                return Status(row.error());
            // The column counts and the length come from the stored row, not from the layout, so
            // that the encoder has to reproduce the shape this very row has.
            const QByteArray again = encodeRow(*layout, *row, row->storedColumns, row->storedVarColumns, int(bytes.size()));
 EXPECT_EQ(again.toHex().toStdString(), bytes.toHex().toStdString()) << "page " << place.data.page << " row " << int(place.data.row);
            ++rows;
            return Status();
        });
        EXPECT_TRUE(st) << st.error().description.toStdString();
    }
    // Without this, a file in which no row was visited would pass.
    EXPECT_GT(rows, 0);
}

// Collects a table's rows first, then builds for each index the entries those rows should have and
// compares them with the entries read from the tree. The rows are kept because every index of the
// table goes through them again.
TEST_P(StoreFixtures, EveryIndexEntryIsTheKeyOfItsRow)
{
    int checked = 0, refused = 0;
    for (const CatalogTable &t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        auto layout = readTableLayout(*pages, t.page, t.name);
        ASSERT_TRUE(layout) << layout.error().description.toStdString();
        std::vector<std::pair<RowId, Row>> rows;
        auto st = forEachRow(*pages, *layout, t.name, [&](const RowPlace &place, const QByteArray &bytes) {
            auto row = decodeRow(*layout, bytes, t.name);
            if (!row)
                return Status(row.error());
            // The header place is kept, not the data place the other test prints: it is what the
            // entries built below carry as page and row, and they must equal the stored ones.
            rows.emplace_back(place.header, std::move(*row));
            return Status();
        });
        ASSERT_TRUE(st) << st.error().description.toStdString();
        for (const RealIndexLayout &index : layout->indexes) {
            auto entries = readIndex(*pages, *layout, index, t.name);
            ASSERT_TRUE(entries) << entries.error().description.toStdString();
            std::set<QByteArray> stored;
            for (const IndexEntry &e : *entries)
                stored.insert(e.stored());
            // Reset for each index: one refused key leaves `made` short, so the comparison of
            // sizes no longer holds for that index, though its other keys are still looked up.
            bool complete = true;
            std::set<QByteArray> made;
            for (const auto &item : rows) {
                const RowId &id = item.first;
                const Row &row = item.second;
                auto key = encodeKey(*layout, index, row);
                if (!key) {
                    // NotSupported is the one refusal tolerated; any other error fails the test.
                    EXPECT_EQ(key.error().number, ErrorNumber::NotSupported) << key.error().description.toStdString();
                    ++refused;
                    if (qEnvironmentVariableIsSet("ORVALE_STORE_SHOW_REFUSED")) std::printf("  %s\n", qPrintable(key.error().description));
                    complete = false;
                    continue;
                }
                // Such an index has no entry for a row whose key columns are all null. With two
                // key columns and only one of them null, the row is still expected in the index.
                if (index.ignoresNulls() && std::all_of(index.keys.begin(), index.keys.end(), [&](const IndexKeyColumn &k) {
                        const int at = layout->columnIndex(layout->columnNumbered(k.column)->name);
                        return !row.cells[size_t(at)].has_value();
                    }))
                    continue; // not indexed
                // The row's place goes in with the key, so a right key that points to another row
                // does not match.
                const QByteArray entry = IndexEntry{*key, id.page, id.row}.stored();
                made.insert(entry);
                EXPECT_TRUE(stored.count(entry)) << "index " << index.number << " lacks " << entry.toHex().toStdString();
                ++checked;
            }
            // Each made entry was looked up in `stored`, so equal sizes also show that the index
            // holds no entry without a row. With 100 stored and 2 keys refused, 98 against 100
            // would prove nothing.
            if (complete) {
                EXPECT_EQ(made.size(), stored.size()) << "index " << index.number;
            }
        }
    }
    EXPECT_GT(checked, 0);
    RecordProperty("keys_checked", checked);
    RecordProperty("keys_refused", refused);
    // Refusals do not fail the test, so their number is printed and recorded to be seen.
    std::printf("%s: %d keys as Access wrote them, %d refused\n", GetParam(), checked, refused);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreFixtures, ::testing::ValuesIn(writableFixtures()),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // schema_v2000.mdb becomes schema_v2000_mdb.
                             QString name = QString::fromLatin1(info.param);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });

} // namespace
