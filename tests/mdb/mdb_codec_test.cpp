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

constexpr int kPage = 4096;

const QStringList kWritable = {
    QStringLiteral("ASampleDatabase.accdb"),        QStringLiteral("big_v2000.mdb"),
    QStringLiteral("calcFieldTestV2010.accdb"),     QStringLiteral("complexDataTestV2010.accdb"),
    QStringLiteral("linkeeTest.accdb"),             QStringLiteral("linkee_v2000.mdb"),
    QStringLiteral("linkerTestV2007.accdb"),        QStringLiteral("odbcLinkerTestV2007.accdb"),
    QStringLiteral("queryTestV2003.mdb"),           QStringLiteral("queryTestV2010.accdb"),
    QStringLiteral("schema_v2000.mdb"),             QStringLiteral("testIndexPropertiesV2003.mdb"),
};

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

// A whole fixture in memory, read page by page here rather than by the code under test.
struct Pages {
    QByteArray bytes;
    QByteArray page(quint32 n) const { return bytes.mid(qsizetype(n) * kPage, kPage); }
    quint32 count() const { return quint32(bytes.size() / kPage); }

    // The chain starting at a definition page, and its bytes joined.
    std::vector<quint32> chain(quint32 first) const
    {
        std::vector<quint32> out;
        for (quint32 p = first; p != 0 && out.size() < 64; p = le32(page(p), 4))
            out.push_back(p);
        return out;
    }
    QByteArray joined(const std::vector<quint32> &chain) const
    {
        QByteArray out;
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
    std::set<quint32> continued;
    std::vector<quint32> defs;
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
        const quint32 length = le32(joined, 8);
        ASSERT_EQ(encoded.size(), qsizetype(length)) << where.toStdString();
        EXPECT_EQ(encoded.toHex(), joined.first(length).toHex()) << where.toStdString();

        // Laid out again on the same pages: the same pages, up to where the
        // definition ends (Access leaves what a longer one left behind there).
        ASSERT_EQ(tableDefPageCount(encoded.size(), kPage), int(chain.size())) << where.toStdString();
        const auto laid = layoutTableDef(QByteArrayView(encoded), chain, kPage);
        qsizetype left = encoded.size();
        for (size_t i = 0; i < chain.size(); ++i) {
            const qsizetype used = i == 0 ? std::min<qsizetype>(left, kPage) : 8 + std::min<qsizetype>(left, kPage - 8);
            left -= i == 0 ? used : used - 8;
            EXPECT_EQ(laid[i].first(used).toHex(), file.page(chain[i]).first(used).toHex()) << where.toStdString();
            EXPECT_EQ(laid[i].mid(used).count('\0'), kPage - used) << where.toStdString();
        }

        // What the display reader makes of the same bytes.
        auto shown = parseTableDef(QByteArrayView(joined), false, 0, where);
        ASSERT_TRUE(shown.ok()) << shown.error().description.toStdString();
        std::map<int, QString> byNumber;
        for (const StoredColumn &c : def->columns)
            byNumber[c.number()] = c.name;
        ASSERT_EQ(shown->columns.size(), byNumber.size());
        for (const ColumnDef &c : shown->columns)
            EXPECT_EQ(byNumber[c.number], c.name);
        ASSERT_EQ(shown->indexes.size(), def->logicalIndexes.size());
        for (size_t i = 0; i < shown->indexes.size(); ++i)
            EXPECT_EQ(shown->indexes[i].name, def->logicalIndexes[i].name);
        ++definitions;
    }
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
        if (e.lvProp.isEmpty())
            continue;
        auto blob = decodePropertyBlob(QByteArrayView(e.lvProp));
        ASSERT_TRUE(blob.ok()) << e.name.toStdString() << ": " << blob.error().description.toStdString();
        EXPECT_EQ(encodePropertyBlob(*blob).toHex(), e.lvProp.toHex()) << e.name.toStdString();

        auto shown = parsePropertyBlob(QByteArrayView(e.lvProp), false, 0);
        ASSERT_TRUE(shown.ok());
        for (const PropertyBlock &b : *shown) {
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
    QString n = info.param;
    return n.replace(u'.', u'_').toStdString();
});

} // namespace
} // namespace orv::test
