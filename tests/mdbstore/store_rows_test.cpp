// Rows changed through the storage layer on copies of the real Access files,
// read back by three readers that are not the writer: this program's engine
// (libmdb underneath), mdbtools' programs and the npm package mdb-reader.
// After each change the indexes read back sound and complete, and every
// reader sees the file as before but for the change.

#include "storetesting.h"

#include "accessreaders.h"
#include "datapage.h"
#include "indexkey.h"
#include "indexstore.h"
#include "usagemap.h"
#include "dao.h"
#include "tablestore.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace orv;
using namespace orv::mdb::store;
using namespace orv::test;

namespace {

// Copies of Access files are changed through WriteTransaction and TableStore, committed, and read
// back by several independent readers. The usual path is to dump the file, change it in one
// transaction, check the indexes, undo the change in another and expect the dumps to match the
// first ones. A transaction must be destroyed before the next one begins or a reader opens the
// file, which is why the work on an open table sits in inner scopes. Other tests look at page
// bytes and page maps directly, where a dump would not show whether a row moved, an index split or
// a page was freed.
constexpr quint32 kObjects = 2;

// Where mdb-reader is not installed its text is empty in every dump, so the comparison for it
// passes without saying anything.
struct Dumps {
    QString ours, tools, reader;
};

Dumps dumpAll(const QString &path)
{
    return Dumps{ourReaderDump(path), mdbToolsDump(path), mdbReaderDir().isEmpty() ? QString() : mdbReaderDump(path)};
}

// Compares by changed lines rather than whole dumps, so a failure prints just the lines that
// differ.
void expectSame(const Dumps &a, const Dumps &b)
{
    EXPECT_EQ(changedLines(a.ours, b.ours).join(u'\n').toStdString(), "") << "our reader";
    EXPECT_EQ(changedLines(a.tools, b.tools).join(u'\n').toStdString(), "") << "mdbtools";
    EXPECT_EQ(changedLines(a.reader, b.reader).join(u'\n').toStdString(), "") << "mdb-reader";
}

// Begins a transaction of its own, so the caller's must have ended. It is never committed and the
// file stays as it was. The first table that fails to open or to check ends the walk with its
// error.
Status checkAllIndexes(const QString &path)
{
    auto tx = WriteTransaction::begin(path);
    if (!tx)
        return tx.error();
    for (const CatalogTable &t : catalogTables(**tx)) {
        auto store = TableStore::open(**tx, t.page, t.name);
        if (!store)
            return store.error();
        if (auto st = (*store)->checkIndexes(); !st)
            return st;
    }
    return {};
}

// Renames the catalog row of an object (only its Name: enough for the
// storage layer; the schema operations do the rest of a rename).
Status renameCatalogRow(const QString &path, const QString &from, const QString &to, CommitStats *stats = nullptr)
{
    auto tx = WriteTransaction::begin(path);
    if (!tx)
        return tx.error();
    // kObjects is the page where the definition of MSysObjects starts, so the catalog can be
    // opened without being looked up in itself.
    auto objects = TableStore::open(**tx, kObjects, QStringLiteral("MSysObjects"));
    if (!objects)
        return objects.error();
    const int name = (*objects)->column(QStringLiteral("Name"));
    // A cell may be Null, so it is tested before its text is read.
    auto found = (*objects)->find([&](const Row &r) {
        return r.cells[size_t(name)] && textOf(*r.cells[size_t(name)]) == from;
    });
    if (!found)
        return found.error();
    // Neither no match nor several will do: with two rows of one name, renaming the first might
    // change the wrong object.
    if (found->size() != 1)
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("%1 rows named %2").arg(found->size()).arg(from));
    // A copy of the row: set() changes the copy, and nothing reaches the table until update().
    Row row = found->front().second;
    if (auto st = (*objects)->set(row, name, Variant(to)); !st)
        return st;
    if (auto st = (*objects)->update(found->front().first, row); !st)
        return st;
    // Checked inside the transaction, so a bad index returns before the commit.
    if (auto st = (*objects)->checkIndexes(); !st)
        return st;
    auto st = (*tx)->commit();
    // Read after the commit and before the transaction goes at the return. The counts are handed
    // over even if the commit failed, but an earlier return leaves the caller's stats untouched.
    if (stats)
        *stats = (*tx)->stats();
    return st;
}

// The round trips compare with the readers that are there; these say when
// one is missing, and why.
TEST(StoreReaders, MdbToolsAndMdbReaderAreThere)
{
    ORV_REQUIRE_FIXTURES();
    const QString file = accessFixture(QStringLiteral("schema_v2000.mdb"));
    if (!mdbToolsAvailable())
        GTEST_SKIP() << "mdbtools' programs (mdb-tables, mdb-export ...) are not installed";
    EXPECT_TRUE(mdbToolsDump(file).contains(QLatin1String("table MSysObjects")));
    if (mdbReaderDir().isEmpty())
        GTEST_SKIP() << mdbReaderMissingMessage().toStdString();
    // This dump puts table names in quotes and the mdbtools one does not, so each reader is
    // searched for its own form.
    EXPECT_TRUE(mdbReaderDump(file).contains(QLatin1String("table \"MSysObjects\"")));
}

class StoreRows : public ::testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Every writable test file: a table's catalog row renamed to a much longer
// name (so that it moves) and back; its indexes (both text orders, keys of
// hyphens and accents included) read back complete, and every reader sees the
// file as before. The big file is checked by its indexes and pages only.
class StoreRenameEveryFile : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(StoreRenameEveryFile, AwayAndBackReadsAsBefore)
{
    const QString path = writableCopy(QString::fromLatin1(GetParam()));
    // Files over 8 MiB, 8,388,608 bytes, skip the dumps.
    const bool big = QFileInfo(path).size() > 8 * 1024 * 1024;
    QString table;
    {
        auto pages = FilePages::open(path);
        ASSERT_TRUE(pages);
        // Takes the first table with an ordinary name that both collations can encode. A name the
        // encoder refuses would make the rename fail for a reason this test is not about.
        for (const CatalogTable &t : catalogTables(**pages)) {
            if (!t.name.startsWith(QLatin1String("MSys")) && !t.name.startsWith(QLatin1String("f_"))
                && !t.name.startsWith(u'~') && encodeTextKey(Collation::GeneralLegacy, t.name, true)
                && encodeTextKey(Collation::General, t.name, true)) {
                table = t.name;
                break;
            }
        }
    }
    ASSERT_FALSE(table.isEmpty());
    // Adds 25 characters, enough to make the row outgrow its old space.
    const QString away = table + QStringLiteral("_Renamed_For_A_While_Here");
    const QByteArray bytesBefore = fileBytes(path);
    const Dumps before = big ? Dumps{} : dumpAll(path);
    // A few pages: the row's, its index leaf, the definition counting keys;
    // when it moves to a new page also that page, the table's page maps and
    // the free page map.
    CommitStats stats;
    ASSERT_TRUE(renameCatalogRow(path, table, away, &stats));
    EXPECT_LE(stats.pagesWritten, 8);
    ASSERT_TRUE(renameCatalogRow(path, away, table, &stats));
    EXPECT_LE(stats.pagesWritten, 8);
    const Status indexes = checkAllIndexes(path);
    // The streamed message is evaluated only when the expectation fails, so error() is not asked
    // of a success.
    EXPECT_TRUE(indexes) << indexes.error().description.toStdString();
    const QByteArray bytesAfter = fileBytes(path);
    int changedPages = 0;
    // Walks the new file in pages of 4096 bytes. Past the old end mid() gives nothing, so a page
    // that was added counts as changed too.
    for (qsizetype at = 0; at < bytesAfter.size(); at += 4096)
        changedPages += bytesAfter.mid(at, 4096) != bytesBefore.mid(at, 4096);
    // The limit is less than twice the eight pages of one rename because going away and coming
    // back touch mostly the same pages.
    EXPECT_LE(changedPages, 10) << "only the catalog's pages change";
    if (!big)
        expectSame(before, dumpAll(path));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreRenameEveryFile, ::testing::ValuesIn(writableFixtures()),
                         [](const auto &info) {
                             // Test names may hold letters, digits and underscores, so the dot of
                             // the file name is replaced.
                             QString name = QString::fromLatin1(info.param);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });

TEST_F(StoreRows, RenamingACatalogRowAwayAndBackLeavesEveryReaderSeeingTheSameFile)
{
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    const Dumps before = dumpAll(path);
    // A dump can report a failure as text. Two equal errors would compare as the same, so the
    // first dump is checked to be a real one.
    ASSERT_FALSE(before.ours.startsWith(QLatin1String("ERROR"))) << before.ours.toStdString();

    struct Step {
        const char *from, *to;
    };
    // Shorter (in place), much longer (moves: an overflow row), back (in its new place).
    const Step steps[] = {{"Orders", "Ord"}, {"Ord", "OrdersPlacedByCustomersOverTheYears"}, {"OrdersPlacedByCustomersOverTheYears", "Orders"}};
    // Each step starts from the file the step before left, so the last rename works on a row that
    // has already moved.
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.from) + " -> " + s.to);
        CommitStats stats;
        ASSERT_TRUE(renameCatalogRow(path, QString::fromLatin1(s.from), QString::fromLatin1(s.to), &stats));
        EXPECT_GT(stats.pagesWritten, 0);
        EXPECT_LE(stats.pagesWritten, 4);
        const Status indexes = checkAllIndexes(path);
        EXPECT_TRUE(indexes) << indexes.error().description.toStdString();
        const Dumps now = dumpAll(path);
        if (QString::fromLatin1(s.to) != QLatin1String("Orders")) {
            // Every reader sees the new name where the old one was, and nothing else changed.
            Dumps renamed = now;
            // Turns the new name back into "Orders" in each dump, after which they must equal the
            // first ones. The word boundaries keep "Ord" from matching inside an "Orders" that was
            // there all along.
            for (QString *d : {&renamed.ours, &renamed.tools, &renamed.reader})
                d->replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(s.to))), QStringLiteral("Orders"));
            expectSame(before, renamed);
        } else {
            expectSame(before, now);
        }
    }
}

// The rows of a table (its catalog name), found by a transaction of their own.
struct Opened {
    // Declared before the table so that it is destroyed after it, as the table works on this
    // transaction.
    std::unique_ptr<WriteTransaction> tx;
    std::unique_ptr<TableStore> table;
};

// Uses EXPECT because ASSERT cannot return from a function with a result. On failure the members
// stay null, and the callers assert o.table before using it. The transaction sits on the heap, so
// returning the struct does not move the object the table was opened with.
Opened openTable(const QString &path, const QString &name)
{
    Opened o;
    auto tx = WriteTransaction::begin(path);
    EXPECT_TRUE(tx) << tx.error().description.toStdString();
    if (!tx)
        return o;
    o.tx = std::move(*tx);
    for (const CatalogTable &t : catalogTables(*o.tx)) {
        if (t.name != name)
            continue;
        auto store = TableStore::open(*o.tx, t.page, t.name);
        EXPECT_TRUE(store) << store.error().description.toStdString();
        if (store)
            o.table = std::move(*store);
    }
    EXPECT_TRUE(o.table) << "no table " << name.toStdString();
    return o;
}

// Every value of a column as our reader's record set gives it, in row order.
QStringList columnThroughOurReader(const QString &path, const QString &table, const QString &column)
{
    // Each failure is recorded and gives an empty list, so the caller's count fails too.
    QStringList out;
    auto db = openDatabase(path);
    EXPECT_TRUE(db) << db.error().description.toStdString();
    if (!db)
        return out;
    auto rs = (*db)->openRecordset(table, Recordset::Table);
    EXPECT_TRUE(rs);
    if (!rs)
        return out;
    int at = -1;
    for (size_t i = 0; i < (*rs)->fields().size(); ++i)
        if ((*rs)->fields()[i].name == column)
            at = int(i);
    // Reads from the first row with a limit of 100,000, far above the row counts expected here.
    auto rows = (*rs)->fetch(0, 100000);
    EXPECT_TRUE(rows);
    // Null becomes "<null>" to keep it apart from an empty text.
    if (rows)
        for (const auto &r : *rows)
            out << (r[size_t(at)].isNull() ? QStringLiteral("<null>") : r[size_t(at)].toText());
    return out;
}

// The arguments go as a list without a shell, so spaces in a path or in "Asset Items" need no
// quoting. Waits up to 60 seconds and returns standard output. A program that cannot start gives
// an empty string, so the callers ask mdbToolsAvailable() first.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(StoreRows, AGrowingRowKeepsItsPlaceWhereItsPageHasRoom)
{
    if (!mdbToolsAvailable())
        GTEST_SKIP() << "mdbtools' programs are not installed";
    const QString path = writableCopy(QStringLiteral("queryTestV2003.mdb"));
    // Readers meet the rows in their stored order: mdb-tables lists the
    // catalog so, mdb-queries a query's parts so.
    const QString tables = run(QStringLiteral("mdb-tables"), {QStringLiteral("-S"), QStringLiteral("-1"), path});
    const QString queries = run(QStringLiteral("mdb-queries"), {QStringLiteral("-L"), path});
    // Takes the first word of the listing. value(0) gives an empty string when there is no query,
    // which the next assertion catches.
    const QString query = queries.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(query.isEmpty());
    const QString sql = run(QStringLiteral("mdb-queries"), {path, query});
    const Status renamed = renameCatalogRow(path, query, query + QStringLiteral("WithAMuchLongerNameThanBefore"));
    ASSERT_TRUE(renamed) << query.toStdString() << ": " << renamed.error().description.toStdString();
    // The way back matters as much as the way out: the listings are compared in order, so a row
    // that ended up elsewhere would show even with its old name.
    ASSERT_TRUE(renameCatalogRow(path, query + QStringLiteral("WithAMuchLongerNameThanBefore"), query));
    EXPECT_EQ(run(QStringLiteral("mdb-tables"), {QStringLiteral("-S"), QStringLiteral("-1"), path}).toStdString(), tables.toStdString());
    EXPECT_EQ(run(QStringLiteral("mdb-queries"), {QStringLiteral("-L"), path}).toStdString(), queries.toStdString());
    EXPECT_EQ(run(QStringLiteral("mdb-queries"), {path, query}).toStdString(), sql.toStdString());
    EXPECT_TRUE(checkAllIndexes(path));
}

TEST_F(StoreRows, ARowOutgrowingAFullPageMovesAndEveryReaderFollowsIt)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    const QString text(250, u'w');
    RowId moved;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        auto ids = o.table->rowIds();
        ASSERT_TRUE(ids);
        // The row on the fullest page, grown past the room its page has.
        int least = 1 << 30;
        // Looks for the page with the least free space. On a tie the first row found is kept.
        for (const RowId &id : *ids) {
            auto page = o.tx->page(id.page);
            ASSERT_TRUE(page);
            // Bytes 2 and 3 of a data page hold its free space, low byte first: 34 01 reads as
            // 0x0134, 308 bytes.
            const int free = quint8((*page)[2]) | (quint8((*page)[3]) << 8);
            if (free < least) {
                least = free;
                moved = id;
            }
        }
        // The limit is 1000 bytes. With more room than that the longer row might still fit, and
        // nothing would move.
        ASSERT_LT(least, 2 * 250 * 2) << "no page is full enough";
        auto row = o.table->read(moved);
        ASSERT_TRUE(row);
        for (const char *column : {"Description", "Make", "Model", "Owner"}) {
            const int c = o.table->column(QString::fromLatin1(column));
            ASSERT_GE(c, 0) << column;
            // The layout gives the length in bytes and a character takes two, so a column of 100
            // bytes gets 50 letters. The text itself stops at 250.
            const int size = o.table->layout().columns[size_t(c)].length / 2;
            ASSERT_TRUE(o.table->set(*row, c, Variant(text.left(size))));
        }
        const Status st = o.table->update(moved, *row);
        ASSERT_TRUE(st) << st.error().description.toStdString();
        // Fetched again after the update, because the row entry is what has changed.
        auto page = o.tx->page(moved.page);
        ASSERT_TRUE(page);
        // Row entries start at offset 14 and take two bytes each, low byte first, so row 3 is at
        // offsets 20 and 21. The row id keeps naming the old place, whose entry now carries the
        // 0x4000 flag.
        const quint16 entry = quint8((*page)[14 + 2 * moved.row]) | (quint8((*page)[15 + 2 * moved.row]) << 8);
        EXPECT_TRUE(entry & 0x4000) << "the row moved, its old place points to it";
        ASSERT_TRUE(o.table->checkIndexes());
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_TRUE(checkAllIndexes(path));
    const QStringList ours = columnThroughOurReader(path, QStringLiteral("Asset Items"), QStringLiteral("Description"));
    // A reader that counted the row both at its pointer and at its new place would give 66.
    EXPECT_EQ(ours.size(), 65) << "every row once";
    EXPECT_EQ(ours.filter(QStringLiteral("wwwwwwwwww")).size(), 1);
    if (mdbToolsAvailable()) {
        const QString exported = run(QStringLiteral("mdb-export"), {path, QStringLiteral("Asset Items")});
        // One line for each of the 65 rows and one for the column names. This holds as long as no
        // value contains a line break.
        EXPECT_EQ(exported.count(u'\n'), 66);
        // Several columns of the row were filled, so the text may appear more than once.
        EXPECT_EQ(exported.count(QLatin1String("wwwwwwwwww")) > 0, true);
    }
    if (!mdbReaderDir().isEmpty()) {
        const QString dump = mdbReaderDump(path);
        EXPECT_TRUE(dump.contains(QLatin1String("table \"Asset Items\" rows=65")));
        EXPECT_TRUE(dump.contains(QLatin1String("wwwwwwwwww")));
    }
}

TEST_F(StoreRows, LongValuesOfEverySizeReadBackInEveryReader)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    const Dumps before = dumpAll(path);
    // In characters: inline, the longest inline, the shortest on a page of its
    // own, one page, past compression (UTF-16 from 1,025 characters), a chain
    // of pages; text that cannot be compressed; accented text that can.
    auto text = [](int n, char16_t base) {
        // Runs through 26 characters from the base and starts again, so a lost or repeated piece
        // of a long value shows up as a difference.
        QString s;
        for (int i = 0; i < n; ++i)
            s.append(QChar(char16_t(base + i % 26)));
        return s;
    };
    const QStringList values = {text(10, u'a'), text(62, u'a'), text(63, u'a'), text(1500, u'a'),
                                text(2100, u'A'), text(20000, u'a'), text(40, u'\u0391'), text(300, u'\u00e0')};
    QStringList old;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        const int comments = o.table->column(QStringLiteral("Comments"));
        auto ids = o.table->rowIds();
        ASSERT_TRUE(ids);
        // Each value goes into a row of its own, so the table needs at least eight.
        ASSERT_GE(ids->size(), size_t(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            auto row = o.table->read((*ids)[size_t(i)]);
            ASSERT_TRUE(row);
            // Kept as text before the cell is overwritten; the second transaction puts these back.
            old << o.table->value(*row, comments)->toText();
            ASSERT_TRUE(o.table->set(*row, comments, Variant(values[i])));
            const Status st = o.table->update((*ids)[size_t(i)], *row);
            ASSERT_TRUE(st) << st.error().description.toStdString();
            // Read back through the transaction before it is committed.
            auto again = o.table->read((*ids)[size_t(i)]);
            ASSERT_TRUE(again);
            EXPECT_EQ(o.table->value(*again, comments)->toText(), values[i]);
        }
        ASSERT_TRUE(o.table->checkIndexes());
        ASSERT_TRUE(o.tx->commit());
    }
    const QStringList seen = columnThroughOurReader(path, QStringLiteral("Asset Items"), QStringLiteral("Comments"));
    const QString tools = mdbToolsDump(path);
    const QString reader = mdbReaderDir().isEmpty() ? QString() : mdbReaderDump(path);
    // Our reader must return the value as a whole cell. In the other two dumps it is looked for as
    // part of the text.
    for (const QString &v : values) {
        EXPECT_TRUE(seen.contains(v)) << "our reader lacks a value of " << v.size() << " characters";
        if (mdbToolsAvailable()) {
            EXPECT_TRUE(tools.contains(v)) << "mdbtools lack a value of " << v.size() << " characters";
        }
        if (!reader.isEmpty()) {
            EXPECT_TRUE(reader.contains(v)) << "mdb-reader lacks a value of " << v.size() << " characters";
        }
    }
    // The old values back: every reader sees the file as before.
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        const int comments = o.table->column(QStringLiteral("Comments"));
        // Old values are matched to rows by position, so rowIds() has to list the rows in the same
        // order as in the first transaction, although some have changed size.
        auto ids = o.table->rowIds();
        ASSERT_TRUE(ids);
        for (int i = 0; i < old.size(); ++i) {
            auto row = o.table->read((*ids)[size_t(i)]);
            ASSERT_TRUE(row);
            // A Null was saved as an empty text, so an empty one goes back as Null and the dumps
            // match again.
            ASSERT_TRUE(o.table->set(*row, comments, old[i].isEmpty() ? Variant::null() : Variant(old[i])));
            ASSERT_TRUE(o.table->update((*ids)[size_t(i)], *row));
        }
        ASSERT_TRUE(o.tx->commit());
    }
    expectSame(before, dumpAll(path));
}

TEST_F(StoreRows, AnIndexOutgrowingItsPageSplitsAndGivesItsPagesBackWhenItShrinks)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    const Dumps before = dumpAll(path);
    const qint64 sizeBefore = QFileInfo(path).size();
    quint32 root = 0;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        const int key = o.table->column(QStringLiteral("Asset No"));
        // Kept for after the commit: the root keeps its page number when the index splits, while
        // its content changes from keys to references to other pages.
        root = o.table->layout().indexes.at(0).rootPage;
        // The numbers are padded to three digits, so the keys run from Z-000 to Z-599. They share
        // a prefix by which they are found and removed later.
        for (int i = 0; i < 600; ++i) {
            Row row = o.table->blankRow();
            const Status set = o.table->set(row, key, Variant(QStringLiteral("Z-%1").arg(i, 3, 10, QChar(u'0'))));
            ASSERT_TRUE(set) << set.error().description.toStdString();
            auto at = o.table->insert(row);
            ASSERT_TRUE(at) << at.error().description.toStdString();
        }
        // A key the unique index holds already is refused, and changes nothing.
        Row dup = o.table->blankRow();
        ASSERT_TRUE(o.table->set(dup, key, Variant(QStringLiteral("Z-007"))));
        // Z-007 was inserted by the loop in this same transaction, so the duplicate must be found
        // among keys not yet committed.
        auto refused = o.table->insert(dup);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().number, ErrorNumber::DuplicateValues);
        // Checked after the refused insert, so a key or row left half-added would be found before
        // the commit.
        const Status st = o.table->checkIndexes();
        ASSERT_TRUE(st) << st.error().description.toStdString();
        ASSERT_TRUE(o.tx->commit());
    }
    {
        auto pages = FilePages::open(path);
        ASSERT_TRUE(pages);
        auto rootPage = (*pages)->page(root);
        ASSERT_TRUE(rootPage);
        // The first byte of a page is its type, and 0x03 marks an index node.
        EXPECT_EQ(quint8((*rootPage)[0]), 0x03) << "the root became a node page";
    }
    EXPECT_TRUE(checkAllIndexes(path));
    // The 65 rows of the file and the 600 added.
    EXPECT_EQ(columnThroughOurReader(path, QStringLiteral("Asset Items"), QStringLiteral("Asset No")).size(), 665);
    if (!mdbReaderDir().isEmpty()) {
        EXPECT_TRUE(mdbReaderDump(path).contains(QLatin1String("table \"Asset Items\" rows=665")));
    }
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        const int key = o.table->column(QStringLiteral("Asset No"));
        auto added = o.table->find([&](const Row &r) {
            return r.cells[size_t(key)] && textOf(*r.cells[size_t(key)]).startsWith(QLatin1String("Z-"));
        });
        ASSERT_TRUE(added);
        // Exactly 600 shows that no row of the original file begins with "Z-", so the loop below
        // removes nothing but what this test added.
        ASSERT_EQ(added->size(), 600u);
        // The rows were collected beforehand, so removing them does not disturb the loop.
        for (const auto &[id, row] : *added) {
            const Status st = o.table->remove(id);
            ASSERT_TRUE(st) << st.error().description.toStdString();
        }
        ASSERT_TRUE(o.table->checkIndexes());
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_TRUE(checkAllIndexes(path));
    expectSame(before, dumpAll(path));
    EXPECT_GT(QFileInfo(path).size(), sizeBefore) << "pages are added at the end; freed ones are only marked free";
}

TEST_F(StoreRows, RowsDeletedAndInsertedAgainReadAsBeforeInEveryReader)
{
    const QString path = writableCopy(QStringLiteral("schema_v2000.mdb"));
    const Dumps before = dumpAll(path);
    // Filled in the first transaction and used in the second, so these are copies rather than
    // references into the table.
    std::vector<Row> removed;
    {
        Opened o = openTable(path, QStringLiteral("Customers"));
        ASSERT_TRUE(o.table);
        auto ids = o.table->rowIds();
        ASSERT_TRUE(ids);
        // With three rows the first and the last are different ones, and the table is not left
        // empty.
        ASSERT_GE(ids->size(), 3u);
        for (size_t i : {size_t(0), ids->size() - 1}) {
            auto row = o.table->read((*ids)[i]);
            ASSERT_TRUE(row);
            // Copied before the removal, since afterwards the row can no longer be read.
            removed.push_back(*row);
            ASSERT_TRUE(o.table->remove((*ids)[i]));
            EXPECT_FALSE(o.table->read((*ids)[i])) << "a deleted row is gone";
        }
        ASSERT_TRUE(o.table->checkIndexes());
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_TRUE(checkAllIndexes(path));
    const Dumps fewer = dumpAll(path);
    // The four lines are the two missing rows and the row count in its old and new form. Without
    // mdb-reader both dumps are empty and nothing differs.
    EXPECT_EQ(changedLines(before.reader, fewer.reader).size(), mdbReaderDir().isEmpty() ? 0u : 4u)
        << "two rows gone, the row count changed: " << changedLines(before.reader, fewer.reader).join(u'\n').toStdString();
    {
        Opened o = openTable(path, QStringLiteral("Customers"));
        ASSERT_TRUE(o.table);
        for (const Row &r : removed) {
            // Takes just the cells of the removed row. The rest comes from a fresh blank row, so
            // nothing of its old storage is carried over.
            Row row = o.table->blankRow();
            row.cells = r.cells;
            auto at = o.table->insert(row);
            ASSERT_TRUE(at) << at.error().description.toStdString();
        }
        ASSERT_TRUE(o.table->checkIndexes());
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_TRUE(checkAllIndexes(path));
    expectSame(before, dumpAll(path));
}

TEST_F(StoreRows, ADefinitionGrowsOntoANewPageAndShrinksBackReadingTheSameInEveryReader)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    const Dumps before = dumpAll(path);
    const QByteArray fileBefore = fileBytes(path);
    quint32 added = 0;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        // The test starts from a definition on one page, so the second page can only come from the
        // write below.
        ASSERT_EQ(o.table->layout().chain.size(), 1u);
        auto first = o.tx->page(o.table->layout().definitionPage);
        ASSERT_TRUE(first);
        // The same definition, and a second page of its chain holding nothing
        // the definition needs (as after a shrink that kept its pages).
        QByteArray second(4096, '\0');
        // The page header: type 02 01, then the free space with its low byte first. 4096 - 8 is
        // 4088, 0x0ff8, stored as f8 0f, so everything after the first eight bytes counts as free.
        second[0] = 0x02;
        second[1] = 0x01;
        second[2] = char((4096 - 8) & 0xff);
        second[3] = char((4096 - 8) >> 8);
        // The caller gives page contents without a number for the new page. writeDefinition finds
        // the page and updates layout(), from which the number is read afterwards.
        const Status st = o.table->writeDefinition({*first, second});
        ASSERT_TRUE(st) << st.error().description.toStdString();
        ASSERT_EQ(o.table->layout().chain.size(), 2u);
        added = o.table->layout().chain[1];
        EXPECT_GE(added, o.tx->pageCount() - 1) << "the new page is added at the end";
        ASSERT_TRUE(o.tx->commit());
    }
    expectSame(before, dumpAll(path));
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        // Opened anew, so the chain is now read from the file. In this file the definition of the
        // table starts at page 42.
        ASSERT_EQ(o.table->layout().chain, (std::vector<quint32>{42, added}));
        auto first = o.tx->page(42);
        ASSERT_TRUE(first);
        // Given a single page, the write has to shorten the chain as well as store the content.
        ASSERT_TRUE(o.table->writeDefinition({*first}));
        EXPECT_EQ(o.table->layout().chain, std::vector<quint32>{42});
        ASSERT_TRUE(o.tx->commit());
    }
    expectSame(before, dumpAll(path));
    const QByteArray fileAfter = fileBytes(path);
    // Compares pages 0 to 41. Page 1, which holds the free page map, is first taken over from the
    // new file so that its change does not count; page 42 and what follows lie outside the
    // comparison.
    EXPECT_EQ(fileAfter.left(42 * 4096), fileBefore.left(42 * 4096).replace(4096, 4096, fileAfter.mid(4096, 4096)))
        << "only the free page map and the definition's own page changed below it";
}

TEST_F(StoreRows, APageMapOutgrowingItsRowBecomesAReferenceMapThatEveryReaderFollows)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    int rowsPerPage = 0;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        auto owned = UsageMap::read(*o.tx, o.table->layout().ownedPages, QStringLiteral("map"));
        ASSERT_TRUE(owned);
        // The test is about the change of form, so the map must start out as an inline one.
        ASSERT_TRUE(owned->isInline());
        // Any data page of the table serves as a pattern; this takes the first in its map.
        const quint32 sample = *owned->pages().begin();
        auto page = o.tx->page(sample);
        ASSERT_TRUE(page);
        // The low byte of the page's row count, which is enough for fewer than 256 rows.
        rowsPerPage = quint8((*page)[12]);
        // Copies of a data page of the table, reaching 600 pages past the end:
        // further than the 512 pages an inline map covers.
        for (int i = 0; i < 600; ++i) {
            auto n = o.tx->allocatePage();
            ASSERT_TRUE(n);
            // Copying a page copies its rows but adds no keys for them, so this test counts rows
            // and leaves the indexes unchecked.
            ASSERT_TRUE(o.tx->writePage(*n, *page));
            // Enters pages 0, 100, 200, 300, 400, 500 and 599 of the run, seven in all. The last
            // lies beyond the reach of an inline map, which forces the new form.
            if (i % 100 == 0 || i == 599) {
                ASSERT_TRUE(owned->add(*o.tx, *n));
            }
        }
        EXPECT_FALSE(owned->isInline());
        ASSERT_TRUE(o.tx->commit());
    }
    auto rows = [](const QString &dump) {
        return dump.count(QLatin1String("\n  row "));
    };
    // The original 65 rows and seven copies of one page. Pages that were allocated but not entered
    // in the map must not be counted.
    const int expected = 65 + 7 * rowsPerPage;
    EXPECT_EQ(columnThroughOurReader(path, QStringLiteral("Asset Items"), QStringLiteral("Asset No")).size(), expected);
    if (mdbToolsAvailable()) {
        QProcess p;
        p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("Asset Items")});
        ASSERT_TRUE(p.waitForFinished(60000));
        // The extra line is the header with the column names.
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).count(QLatin1String("\n")), expected + 1);
    }
    if (!mdbReaderDir().isEmpty()) {
        QProcess p;
        // The dump script is run directly and given the table's name, unlike the whole-file dumps
        // elsewhere.
        p.start(QStringLiteral("node"), {QDir(mdbReaderDir()).filePath(QStringLiteral("dump.mjs")), path,
                                         QStringLiteral("Asset Items")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(rows(QString::fromUtf8(p.readAllStandardOutput())), expected);
    }
}

TEST_F(StoreRows, ADeletedTableGivesItsPagesBackToTheFreePageMap)
{
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    std::vector<quint32> held;
    {
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        // Page numbers are noted before the release, while the layout still describes a live
        // table.
        held = o.table->layout().chain;
        held.push_back(o.table->layout().indexes.at(0).rootPage);
        ASSERT_TRUE(o.table->release());
        // Its catalog row goes too, as the schema operations remove it.
        auto objects = TableStore::open(*o.tx, kObjects, QStringLiteral("MSysObjects"));
        ASSERT_TRUE(objects);
        const int name = (*objects)->column(QStringLiteral("Name"));
        auto rows = (*objects)->find([&](const Row &r) {
            return r.cells[size_t(name)] && textOf(*r.cells[size_t(name)]) == QLatin1String("Asset Items");
        });
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        ASSERT_TRUE((*objects)->remove(rows->front().first));
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_TRUE(checkAllIndexes(path));
    auto pages = FilePages::open(path);
    ASSERT_TRUE(pages);
    // The free page map is row 0 of page 1.
    auto freeMap = UsageMap::read(**pages, MapRef{1, 0}, QStringLiteral("free page map"));
    ASSERT_TRUE(freeMap);
    for (quint32 p : held)
        EXPECT_TRUE(freeMap->contains(p)) << "page " << p << " is not free";
    // One reader quotes table names and another does not, so both forms are searched for in each
    // dump.
    for (const QString &dump : {ourReaderDump(path), mdbToolsDump(path), mdbReaderDir().isEmpty() ? QString() : mdbReaderDump(path)})
        EXPECT_FALSE(dump.contains(QLatin1String("table \"Asset Items\"")) || dump.contains(QLatin1String("table Asset Items")))
            << dump.left(2000).toStdString();
}

TEST_F(StoreRows, AReferenceFreePageMapWithLeftoverBytesInASlotNamesNoPageThere)
{
    // The free page map as a reference map whose slots name no map page, the
    // last one holding leftover bytes with the top bit set (0xFFFFFF80), as
    // a file of another library's test suite has it.
    const QString path = writableCopy(QStringLiteral("ASampleDatabase.accdb"));
    QByteArray file = fileBytes(path);
    // Page 1 starts at byte 4096. The page is edited in memory and then put back into the file's
    // bytes.
    QByteArray page = file.mid(4096, 4096);
    auto bounds = datapage::rowBounds(page, 0);
    ASSERT_TRUE(bounds);
    const int length = bounds->second - bounds->first;
    // Nine bytes hold the type and two slots of four, so at least one empty slot stands before the
    // odd one.
    ASSERT_GE(length, 9);
    QByteArray row(length, '\0');
    // A first byte of 0x01 marks the row as a reference map.
    row[0] = 0x01;
    // The start of the last whole slot after the type byte. A row of 9 bytes gives 1 + 8 - 4 = 5,
    // one of 69 gives 65; a remainder of fewer than four bytes at the end is left out.
    const int last = 1 + (length - 1) / 4 * 4 - 4;
    row[last] = char(0x80);
    row[last + 1] = row[last + 2] = row[last + 3] = char(0xff);
    // The new row is as long as the old one, so it stays where it was and the bounds found above
    // remain valid for the last check.
    datapage::replaceRow(page, 0, row);
    file.replace(4096, 4096, page);
    {
        QFile f(path);
        // WriteOnly empties the file first, so the whole content is written again.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), file.size());
    }
    {
        auto pages = FilePages::open(path);
        ASSERT_TRUE(pages);
        auto freeMap = UsageMap::read(**pages, MapRef{1, 0}, QStringLiteral("free page map"));
        ASSERT_TRUE(freeMap) << freeMap.error().description.toStdString();
        EXPECT_FALSE(freeMap->isInline());
        // Had the odd slot been taken as a page number it would be listed here, or the read above
        // would have failed on a page far past the end.
        EXPECT_TRUE(freeMap->mapPages().empty());
        EXPECT_TRUE(freeMap->pages().empty());
    }
    {
        // Giving pages back where the map has no page for them leaves them
        // for a compaction; the map's row stays as it was.
        Opened o = openTable(path, QStringLiteral("Asset Items"));
        ASSERT_TRUE(o.table);
        // The release must succeed even though this map has nowhere to enter the pages.
        const Status released = o.table->release();
        ASSERT_TRUE(released) << released.error().description.toStdString();
        ASSERT_TRUE(o.tx->commit());
    }
    EXPECT_EQ(fileBytes(path).mid(4096 + bounds->first, length), row);
}

} // namespace
