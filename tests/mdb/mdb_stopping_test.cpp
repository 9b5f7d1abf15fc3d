// Long record work on an Access file stopped through an InterruptScope: the
// copy into the snapshot, a sort there, the count of a table read from the
// file; afterwards the same work runs whole. And a caller's limit on a sort.
#include "mdbtesting.h"

#include "interrupt.h"
#include "testenv.h"

#include <QElapsedTimer>

namespace orv::test {
namespace {

class AccessStopping : public testing::Test {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        db = openFixture(QStringLiteral("big_v2000.mdb"));
        ASSERT_TRUE(db);
    }
    // The check of a scope that stops the work at its first question.
    static bool stopAtOnce() { return true; }
    std::shared_ptr<Database> db;
};

void expectCancelled(const Error &e)
{
    EXPECT_EQ(e.number, ErrorNumber::Cancelled) << e.description.toStdString();
    EXPECT_EQ(e.description, cancelledError().description);
}

TEST_F(AccessStopping, ACopyStoppedPartWayIsMadeAgainWhole)
{
    {
        InterruptScope scope(stopAtOnce);
        auto sorted = openFiltered(*db, QStringLiteral("Big"), {}, QStringLiteral("[ID] DESC"));
        ASSERT_FALSE(sorted.ok());
        expectCancelled(sorted.error());
    }
    auto sorted = openFiltered(*db, QStringLiteral("Big"), {}, QStringLiteral("[ID] DESC"));
    ASSERT_TRUE(sorted.ok()) << sorted.error().description.toStdString();
    EXPECT_EQ(*(*sorted)->rowCount(), 300000);
    EXPECT_EQ((*(*sorted)->fetch(0, 1))[0][0], Variant::longInt(300000));
}

TEST_F(AccessStopping, ASortInTheCopyStopsAndRunsAgainLater)
{
    // The table copied first, so that the stop meets the sort itself.
    auto filtered = openFiltered(*db, QStringLiteral("Big"), {QStringLiteral("[ID] > 0")});
    ASSERT_TRUE(filtered.ok()) << filtered.error().description.toStdString();
    {
        QElapsedTimer running;
        running.start();
        InterruptScope scope([&] { return running.elapsed() > 20; });
        auto sorted = openFiltered(*db, QStringLiteral("Big"), {}, QStringLiteral("[Notes] DESC, [ID] DESC"));
        ASSERT_FALSE(sorted.ok());
        expectCancelled(sorted.error());
    }
    auto sorted = openFiltered(*db, QStringLiteral("Big"), {QStringLiteral("[Notes] Is Null")}, QStringLiteral("[ID] DESC"));
    ASSERT_TRUE(sorted.ok()) << sorted.error().description.toStdString();
    EXPECT_EQ(*(*sorted)->rowCount(), 30000);
}

TEST_F(AccessStopping, CountingATableFromTheFileStopsAndItsRowsStayReadable)
{
    auto rs = db->openRecordset(QStringLiteral("Big"), Recordset::Snapshot);
    ASSERT_TRUE(rs.ok());
    {
        InterruptScope scope(stopAtOnce);
        auto n = (*rs)->rowCount();
        ASSERT_FALSE(n.ok());
        expectCancelled(n.error());
    }
    auto rows = (*rs)->fetch(10, 2);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0], Variant::longInt(11));
    EXPECT_EQ(*(*rs)->rowCount(), 300000);
    EXPECT_EQ((*(*rs)->fetch(299999, 5))[0][0], Variant::longInt(300000));
}

TEST_F(AccessStopping, ALimitSortsOnlyTheTopRowsAndTheCountStaysWhole)
{
    auto rs = db->openRecordset(QStringLiteral("Big"), Recordset::Snapshot, 3);
    ASSERT_TRUE(rs.ok());
    (*rs)->setSort(QStringLiteral("[ID] DESC"));
    auto top = (*rs)->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(top.ok()) << top.error().description.toStdString();
    auto rows = (*top)->fetch(0, 3);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0][0], Variant::longInt(300000));
    EXPECT_EQ((*rows)[2][0], Variant::longInt(299998));
    EXPECT_EQ(*(*top)->rowCount(), 300000);

    (*top)->setFilter(QStringLiteral("[Notes] Is Null"));
    auto filtered = (*top)->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(filtered.ok());
    EXPECT_EQ(*(*filtered)->rowCount(), 30000);
    EXPECT_EQ(rowsText(**filtered, 10).size(), 3) << "only the rows the limit asks for are kept";
}

TEST_F(AccessStopping, ALimitOnAQuerySortsOnlyTheTopRows)
{
    auto rs = db->openRecordset(QStringLiteral("SELECT ID FROM Big WHERE ID > 10"), Recordset::Snapshot, 2);
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    (*rs)->setSort(QStringLiteral("[ID] DESC"));
    auto top = (*rs)->openRecordset(Recordset::Snapshot);
    ASSERT_TRUE(top.ok()) << top.error().description.toStdString();
    EXPECT_EQ(rowsText(**top, 5), (QStringList{QStringLiteral("300000"), QStringLiteral("299999")}));
    EXPECT_EQ(*(*top)->rowCount(), 299990);
}

// The query's own text goes into the limited statement as it is: a "%1" in
// it is no placeholder for the limit.
TEST_F(AccessStopping, ALimitKeepsTheQueryAsWritten)
{
    auto rs = db->openRecordset(QStringLiteral("SELECT ID, '%1 of %2' AS Label FROM Big WHERE ID <= 3"),
                                Recordset::Snapshot, 2);
    ASSERT_TRUE(rs.ok()) << rs.error().description.toStdString();
    auto rows = (*rs)->fetch(0, 5);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][1].toText(), QStringLiteral("%1 of %2"));
}

} // namespace
} // namespace orv::test
