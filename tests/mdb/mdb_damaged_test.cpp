// Every fixture read whole, and damaged copies of them made here (cut off,
// bytes flipped, pages wiped): opening either fails with NotADatabase and a
// description, or everything can be browsed, each failure a clean error. The
// ctest mdb_damaged_under_valgrind runs this under valgrind.
#include "mdbtesting.h"

#include "dbengine.h"
#include "mdbcatalog.h"
#include "mdbpages.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>
#include <random>

namespace orv::test {
namespace {

// Errors the engine may give for damaged data; anything else is a fault.
bool expectedError(const Error &e)
{
    switch (e.number) {
    case ErrorNumber::NotADatabase:
    case ErrorNumber::ItemNotFound:
    case ErrorNumber::FileNotFound:
    case ErrorNumber::NotSupported:
    case ErrorNumber::SyntaxError:
    case ErrorNumber::EngineError:
    case ErrorNumber::NoCurrentRecord:
        return !e.description.isEmpty();
    default:
        return false;
    }
}

#define EXPECT_CLEAN(result, what)                                                                            \
    do {                                                                                                      \
        if (!(result).ok()) {                                                                                 \
            EXPECT_TRUE(expectedError((result).error())) << (what) << ": " << (result).error().number << " " \
                                                         << (result).error().description.toStdString();       \
        }                                                                                                     \
    } while (0)

template<class Coll>
void browseProperties(const std::shared_ptr<Coll> &owner, const std::string &what)
{
    auto props = owner->properties();
    EXPECT_CLEAN(props, what + " properties");
    if (!props)
        return;
    for (const auto &p : (*props)->items()) {
        auto v = p->value();
        EXPECT_CLEAN(v, what + " property " + p->name().toStdString());
        if (v)
            (void)v->toText();
    }
}

// Reads everything the tree and the viewer could ask for. Returns the number
// of values read, so a test can see that something was read at all.
qint64 browseAll(Database &db, int rowLimit)
{
    qint64 values = 0;
    auto dbProps = db.properties();
    EXPECT_CLEAN(dbProps, "database properties");
    auto tables = db.tableDefs();
    EXPECT_CLEAN(tables, "tables");
    if (tables) {
        for (const auto &t : (*tables)->items()) {
            const std::string name = t->name().toStdString();
            browseProperties(t, name);
            auto fields = t->fields();
            EXPECT_CLEAN(fields, name + " fields");
            if (fields)
                for (const auto &f : (*fields)->items())
                    browseProperties(f, name + "." + f->name().toStdString());
            auto relations = t->relations();
            EXPECT_CLEAN(relations, name + " relationships");
            if (relations)
                for (const auto &r : (*relations)->items())
                    browseProperties(r, name + " relationship " + r->name().toStdString());
            auto indexes = t->indexes();
            EXPECT_CLEAN(indexes, name + " indexes");
            if (indexes)
                for (const auto &x : (*indexes)->items())
                    browseProperties(x, name + " index " + x->name().toStdString());
            auto rs = db.openRecordset(t->name(), Recordset::Snapshot);
            EXPECT_CLEAN(rs, name + " records");
            if (!rs)
                continue;
            auto rows = (*rs)->fetch(0, rowLimit);
            EXPECT_CLEAN(rows, name + " rows");
            if (rows)
                for (const auto &r : *rows)
                    for (const Variant &v : r) {
                        (void)v.toText();
                        ++values;
                    }
            auto count = (*rs)->rowCount();
            EXPECT_CLEAN(count, name + " row count");
        }
    }
    auto queries = db.queryDefs();
    EXPECT_CLEAN(queries, "queries");
    if (queries) {
        for (const auto &q : (*queries)->items()) {
            browseProperties(q, "query " + q->name().toStdString());
            auto rs = db.openRecordset(q->name(), Recordset::Snapshot);
            EXPECT_CLEAN(rs, "query " + q->name().toStdString() + " records");
            if (rs) {
                auto rows = (*rs)->fetch(0, 50);
                EXPECT_CLEAN(rows, "query rows");
            }
        }
    }
    return values;
}

class AccessDamaged : public testing::Test {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_F(AccessDamaged, EveryFixtureOpensOrFailsClearly)
{
    const QStringList unreadable = {QStringLiteral("encrypted.accdb"), QStringLiteral("truncated.mdb")};
    const QStringList all = {QStringLiteral("ASampleDatabase.accdb"), QStringLiteral("big_v2000.mdb"),
                             QStringLiteral("calcFieldTestV2010.accdb"), QStringLiteral("complexDataTestV2010.accdb"),
                             QStringLiteral("encrypted.accdb"),      QStringLiteral("linkeeTest.accdb"),
                             QStringLiteral("linkee_v2000.mdb"),     QStringLiteral("linkerTestV2007.accdb"),
                             QStringLiteral("nwind.mdb"),            QStringLiteral("odbcLinkerTestV2007.accdb"),
                             QStringLiteral("queryTestV2003.mdb"),   QStringLiteral("queryTestV2010.accdb"),
                             QStringLiteral("schema_v2000.mdb"),     QStringLiteral("testIndexPropertiesV2003.mdb"),
                             QStringLiteral("truncated.mdb")};
    for (const QString &name : all) {
        auto db = DBEngine::openDatabase(accessFixture(name));
        if (unreadable.contains(name)) {
            ASSERT_FALSE(db.ok()) << name.toStdString();
            EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase);
            EXPECT_TRUE(db.error().description.contains(QFileInfo(name).fileName())) << db.error().description.toStdString();
            continue;
        }
        ASSERT_TRUE(db.ok()) << name.toStdString() << ": " << db.error().description.toStdString();
        EXPECT_GT(browseAll(**db, 5000), 0) << name.toStdString();
    }
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = tempDir() + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray fixtureBytes(const QString &name)
{
    QFile f(accessFixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A damaged file either fails to open with NotADatabase, or opens and reads
// with clean errors only.
void checkDamaged(const QString &label, const QByteArray &bytes)
{
    SCOPED_TRACE(label.toStdString());
    const QString path = writeFile(label, bytes);
    auto db = DBEngine::openDatabase(path);
    if (!db.ok()) {
        EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase) << db.error().description.toStdString();
        EXPECT_FALSE(db.error().description.isEmpty());
        return;
    }
    browseAll(**db, 500);
}

TEST_F(AccessDamaged, CutOffCopies)
{
    for (const QString &name : {QStringLiteral("nwind.mdb"), QStringLiteral("schema_v2000.mdb"), QStringLiteral("queryTestV2010.accdb")}) {
        const QByteArray bytes = fixtureBytes(name);
        const int page = name == QStringLiteral("nwind.mdb") ? 2048 : 4096;
        for (qint64 keep : {qint64(0), qint64(10), qint64(page), qint64(3 * page), qint64(3 * page + 100), qint64(20 * page),
                            bytes.size() / 2, bytes.size() - page}) {
            checkDamaged(QStringLiteral("cut%1-%2").arg(keep).arg(name), bytes.left(keep));
        }
    }
}

TEST_F(AccessDamaged, CopiesWithFlippedBytesAndWipedPages)
{
    std::mt19937 random(20261220); // fixed: the same mutants every run
    for (const QString &name : {QStringLiteral("nwind.mdb"), QStringLiteral("schema_v2000.mdb"),
                                QStringLiteral("linkerTestV2007.accdb"), QStringLiteral("testIndexPropertiesV2003.mdb"),
                                QStringLiteral("complexDataTestV2010.accdb"), QStringLiteral("calcFieldTestV2010.accdb")}) {
        const QByteArray good = fixtureBytes(name);
        const int page = good[0x14] == 0 ? 2048 : 4096;
        const qint64 pages = good.size() / page;
        for (int mutant = 0; mutant < 12; ++mutant) {
            QByteArray bad = good;
            // Flip bytes in the pages that hold the schema (after the header),
            // where damage reaches every reader.
            const qint64 span = std::min<qint64>(pages - 1, 120);
            for (int k = 0; k < 40; ++k) {
                const qint64 at = page + qint64(random() % quint64(span * page));
                bad[at] = char(quint8(bad[at]) ^ quint8(1 + random() % 255));
            }
            checkDamaged(QStringLiteral("flip%1-%2").arg(mutant).arg(name), bad);
        }
        for (qint64 wipe : {qint64(1), qint64(2), qint64(3), pages / 2}) {
            QByteArray bad = good;
            bad.replace(int(wipe * page), page, QByteArray(page, '\xff'));
            checkDamaged(QStringLiteral("wipe%1-%2").arg(wipe).arg(name), bad);
        }
    }
}

// Damaged calculated and complex data: the cells that cannot be read are
// Null, the field says why, and every other value of the table reads as in
// the sound file.
struct ComplexDamage {
    const char *label;
    const char *file;
    const char *table;
    std::function<void(QByteArray &bytes, Database &sound)> damage;
    const char *column;            // the one column whose cells may change
    bool allNull;                  // every cell of it becomes Null
    std::vector<size_t> nullRows;  // or these rows' cells; the others keep their values
    const char *unsupported;       // part of the field's UnsupportedType; empty: it stays readable
    const char *flatTable = "";    // the field's FlatTable, where the case checks it
};

// By name: the bytes of the case (its padding too) are no reading for valgrind.
void PrintTo(const ComplexDamage &c, std::ostream *os)
{
    *os << c.label;
}

class AccessComplexDamaged : public testing::TestWithParam<ComplexDamage> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

// Replaces the first bytes of the one place that holds `from`.
void patchOnce(QByteArray &bytes, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = bytes.indexOf(from);
    ASSERT_GE(at, 0) << from.toHex().toStdString();
    ASSERT_EQ(bytes.indexOf(from, at + 1), -1) << "not unique: " << from.toHex().toStdString();
    bytes.replace(at, to.size(), to);
}

std::vector<std::vector<Variant>> allRows(Database &db, const QString &table, const QStringList &filters)
{
    auto rs = openFiltered(db, table, filters);
    EXPECT_TRUE(rs.ok()) << (rs.ok() ? "" : rs.error().description.toStdString());
    if (!rs)
        return {};
    auto rows = (*rs)->fetch(0, 1000);
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().description.toStdString());
    return rows ? *rows : std::vector<std::vector<Variant>>{};
}

TEST_P(AccessComplexDamaged, ShowsWhatCanBeRead)
{
    const ComplexDamage &c = GetParam();
    const QString file = QString::fromLatin1(c.file), table = QString::fromLatin1(c.table);
    auto sound = openFixture(file);
    ASSERT_TRUE(sound);
    QByteArray bytes = fixtureBytes(file);
    c.damage(bytes, *sound);
    if (HasFatalFailure())
        return;
    const QString path = writeFile(QString::fromLatin1(c.label) + u'-' + file, bytes);
    auto damagedDb = DBEngine::openDatabase(path);
    ASSERT_TRUE(damagedDb.ok()) << damagedDb.error().description.toStdString();
    Database &db = **damagedDb;

    auto fields = *tableOf(db, table)->fields();
    int column = -1;
    const auto members = fields->items();
    for (qsizetype i = 0; i < members.size(); ++i)
        if (members.at(i)->name() == QLatin1String(c.column))
            column = int(i);
    ASSERT_GE(column, 0);
    const QString unsupported = property(**(*fields->item(QLatin1String(c.column)))->properties(), QStringLiteral("UnsupportedType"));
    if (*c.unsupported)
        EXPECT_TRUE(unsupported.contains(QLatin1String(c.unsupported))) << unsupported.toStdString();
    else
        EXPECT_EQ(unsupported, QStringLiteral("MISSING"));
    if (*c.flatTable) {
        EXPECT_EQ(property(**(*fields->item(QLatin1String(c.column)))->properties(), QStringLiteral("FlatTable")),
                  QStringLiteral("FlatTable=") + QLatin1String(c.flatTable));
    }

    // Straight from the file, and through the snapshot (a filter keeping every row).
    for (const QStringList &filters : {QStringList{}, QStringList{QStringLiteral("True")}}) {
        SCOPED_TRACE(filters.isEmpty() ? "straight from the file" : "through the snapshot");
        const auto want = allRows(*sound, table, filters);
        const auto got = allRows(db, table, filters);
        ASSERT_EQ(got.size(), want.size());
        for (size_t r = 0; r < got.size(); ++r) {
            for (size_t k = 0; k < got[r].size(); ++k) {
                const bool nulled = int(k) == column
                                    && (c.allNull || std::find(c.nullRows.begin(), c.nullRows.end(), r) != c.nullRows.end());
                if (nulled) {
                    EXPECT_TRUE(got[r][k].isNull()) << "row " << r << ": " << got[r][k].toText().toStdString();
                    if (!c.allNull) {
                        EXPECT_FALSE(want[r][k].isNull()) << "row " << r << " had a value to lose";
                    }
                } else {
                    EXPECT_EQ(got[r][k], want[r][k]) << "row " << r << ", column " << k;
                }
            }
        }
    }
    browseAll(db, 500);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// The page of the table's definition, from the catalog as the engine reads it.
quint32 definitionPage(Database &db, const QString &table)
{
    auto rs = db.openRecordset(QStringLiteral("MSysObjects"), Recordset::Snapshot);
    EXPECT_TRUE(rs.ok());
    if (!rs)
        return 0;
    int id = -1, name = -1, type = -1;
    for (size_t i = 0; i < (*rs)->fields().size(); ++i) {
        const QString &field = (*rs)->fields()[i].name;
        if (field == u"Id")
            id = int(i);
        else if (field == u"Name")
            name = int(i);
        else if (field == u"Type")
            type = int(i);
    }
    auto rows = (*rs)->fetch(0, 100000);
    EXPECT_TRUE(rows.ok() && id >= 0 && name >= 0 && type >= 0);
    if (rows && id >= 0 && name >= 0 && type >= 0)
        for (const auto &row : *rows)
            if (row[size_t(name)].toText() == table && row[size_t(type)].toInt64().valueOr(0) == 1) // a local table
                return quint32(row[size_t(id)].toInt64().valueOr(0)) & 0x00ffffffu;
    return 0;
}

const QString kMultiValueFlat = QStringLiteral("f_FCC66D28D650455480D923D1BD446BA6_multi-value-data");

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessComplexDamaged,
    testing::Values(
        // Row 2's fixed part (column count, then three complex ids): its
        // multi-valued id now has no rows in the flat table.
        ComplexDamage{"IdWithoutFlatRows", "complexDataTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &) {
                          patchOnce(b, QByteArray::fromHex("0600020000000200000002000000"),
                                    QByteArray::fromHex("0600020000006300000002000000"));
                      },
                      "multi-value-data", false, {1}, ""},
        // Its row of MSysComplexColumns names a flat table the file does not have.
        ComplexDamage{"FlatTableMissing", "complexDataTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &) {
                          patchOnce(b, QByteArray::fromHex("250000003c0000006d00000003000000"),
                                    QByteArray::fromHex("25000000e70300006d00000003000000"));
                      },
                      "multi-value-data", true, {}, "Multi-valued field: its values cannot be read: the hidden table"},
        // Its row of MSysComplexColumns names a table that describes no kind
        // of values Access has (MSysACEs): the field still names its flat table.
        ComplexDamage{"TemplateOfUnknownKind", "complexDataTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &) {
                          patchOnce(b, QByteArray::fromHex("250000003c0000006d00000003000000"),
                                    QByteArray::fromHex("030000003c0000006d00000003000000"));
                      },
                      "multi-value-data", true, {}, "Complex field: its values cannot be read: its kind of values",
                      "f_FCC66D28D650455480D923D1BD446BA6_multi-value-data"},
        // The flat table's definition page wiped.
        ComplexDamage{"FlatTableWiped", "complexDataTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &sound) {
                          const quint32 page = definitionPage(sound, kMultiValueFlat);
                          ASSERT_GT(page, 0u);
                          b.replace(qsizetype(page) * 4096, 4096, QByteArray(4096, '\0'));
                      },
                      "multi-value-data", true, {}, "Multi-valued field"},
        // Row 1's wrapped "Wayne, Bruce" claims far more bytes than the row
        // has: the text the row holds is shown.
        ComplexDamage{"CalculatedHeaderClaimsTooMuch", "calcFieldTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &) {
                          patchOnce(b, QByteArray::fromHex("0e000000fffe5761796e65"), le32(0x7fffffff));
                      },
                      "LastFirst", false, {}, ""},
        // Row 1's wrapped Long claims no bytes: Null, the row's other values stay.
        ComplexDamage{"CalculatedHeaderClaimsNothing", "calcFieldTestV2010.accdb", "Table1",
                      [](QByteArray &b, Database &) {
                          patchOnce(b, QByteArray::fromHex("040000000c000000000000"), le32(0));
                      },
                      "LastFirstLen", false, {0}, ""}),
    [](const testing::TestParamInfo<ComplexDamage> &info) { return std::string(info.param.label); });

TEST_F(AccessDamaged, NotAccessFilesAtAll)
{
    const QByteArray header = fixtureBytes(QStringLiteral("schema_v2000.mdb")).left(4096);
    checkDamaged(QStringLiteral("header-only.mdb"), header);
    checkDamaged(QStringLiteral("header-and-zeros.mdb"), header + QByteArray(8 * 4096, '\0'));
    checkDamaged(QStringLiteral("header-and-noise.mdb"), header + QByteArray(8 * 4096, '\x5a'));
}

// ---- chains of long values that come back on themselves ----

// A memo or OLE value longer than a page is a chain of segments on LVAL data
// pages, each starting with the page and row of the next; the value's field in
// its row names the first. Here the chains of one table's values are made to
// come back: each segment to itself, or the second to the first. Reading such
// a value must end with the damaged-file error, never repeat data (or loop).
enum class Loop { ToItself, ToTheSegmentBefore };

struct PageReader {
    const QByteArray &bytes;
    quint16 u16(qsizetype at) const { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
};


QByteArray withLoopedChains(QByteArray bytes, quint32 tablePage, Loop loop, int *made)
{
    const PageReader r{bytes};
    const bool jet3 = bytes[0x14] == 0;
    const int page = jet3 ? 2048 : 4096;
    struct Segment {
        qsizetype at; // of its next-segment pointer
        quint32 next;
    };
    std::map<quint32, Segment> segments; // by page << 8 | row
    QByteArray tableRows;                // the table's data pages, end to end
    for (qsizetype p = 0; p < bytes.size() / page; ++p) {
        const qsizetype base = p * page;
        if (bytes[base] != 0x01)
            continue;
        if (bytes.mid(base + 4, 4) != "LVAL") {
            if (r.u32(base + 4) == tablePage)
                tableRows += bytes.mid(base, page);
            continue;
        }
        const int rows = r.u16(base + (jet3 ? 8 : 12));
        for (int row = 0; row < rows && row < 256; ++row) {
            const quint16 offset = r.u16(base + (jet3 ? 10 : 14) + 2 * row);
            if (offset & 0xc000) // deleted or moved away
                continue;
            const qsizetype at = base + (offset & 0x1fff);
            segments[quint32(p) << 8 | quint32(row)] = Segment{at, r.u32(at)};
        }
    }
    auto put32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(v >> (8 * i));
    };
    *made = 0;
    const PageReader rows{tableRows};
    for (const auto &[first, segment] : segments) {
        // Only chains a value of the table starts: its row holds the first segment's page and row.
        bool named = false;
        for (qsizetype at = 0; !named && at + 4 <= tableRows.size(); ++at)
            named = rows.u32(at) == first;
        const auto second = segments.find(segment.next);
        if (!named || segment.next == 0 || second == segments.end())
            continue;
        if (loop == Loop::ToItself)
            put32(segment.at, first);
        else if (second->second.next != 0)
            put32(second->second.at, first);
        else
            continue;
        ++*made;
    }
    return bytes;
}

struct LoopCase {
    const char *name;
    const char *fixture;
    const char *table;
    Loop loop;
    // By name: gtest would otherwise print the bytes, padding and all, which valgrind reports.
    friend void PrintTo(const LoopCase &c, std::ostream *os) { *os << c.name; }
};

class AccessLongValueLoops : public testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(AccessLongValueLoops, EndWithTheDamagedFileError)
{
    const LoopCase &c = GetParam();
    const QString fixture = QString::fromLatin1(c.fixture);
    auto good = DBEngine::openDatabase(accessFixture(fixture));
    ASSERT_TRUE(good.ok()) << good.error().description.toStdString();
    const QString table = QString::fromLatin1(c.table);
    const quint32 tablePage = definitionPage(**good, table);
    ASSERT_NE(tablePage, 0u);
    int made = 0;
    const QString path = writeFile(QStringLiteral("looped-%1-%2").arg(QString::fromLatin1(c.name), fixture),
                                   withLoopedChains(fixtureBytes(fixture), tablePage, c.loop, &made));
    ASSERT_GT(made, 0) << "no chain to loop";
    auto bad = DBEngine::openDatabase(path);
    ASSERT_TRUE(bad.ok()) << bad.error().description.toStdString();
    auto goodRows = (*good)->openRecordset(table, Recordset::Snapshot);
    auto badRows = (*bad)->openRecordset(table, Recordset::Snapshot);
    ASSERT_TRUE(goodRows.ok() && badRows.ok());
    const qint64 total = *(*goodRows)->rowCount();
    int damaged = 0;
    for (qint64 i = 0; i < total; ++i) {
        auto expected = (*goodRows)->fetch(i, 1);
        ASSERT_TRUE(expected.ok()) << expected.error().description.toStdString();
        auto got = (*badRows)->fetch(i, 1);
        if (got.ok()) {
            EXPECT_TRUE(*got == *expected) << "row " << i << " read other data than the file holds";
            continue;
        }
        ++damaged;
        EXPECT_EQ(got.error().number, ErrorNumber::NotADatabase);
        EXPECT_TRUE(got.error().description.contains(QStringLiteral("cannot be read: the file is damaged")))
            << got.error().description.toStdString();
    }
    EXPECT_GT(damaged, 0) << "no looped value was read";
}

INSTANTIATE_TEST_SUITE_P(
    Chains, AccessLongValueLoops,
    testing::Values(LoopCase{"ole_to_itself_jet3", "nwind.mdb", "Employees", Loop::ToItself},
                    LoopCase{"ole_back_jet3", "nwind.mdb", "Categories", Loop::ToTheSegmentBefore},
                    LoopCase{"memo_to_itself_jet4", "schema_v2000.mdb", "Customers", Loop::ToItself},
                    LoopCase{"memo_back_jet4", "schema_v2000.mdb", "Customers", Loop::ToTheSegmentBefore}),
    [](const testing::TestParamInfo<LoopCase> &info) { return std::string(info.param.name); });

// ---- pages that are not what the table's map says ----

// A table read whole as text lines, or the error that stopped it.
struct TableRead {
    QStringList rows;
    std::optional<Error> error;
};

TableRead readWhole(Database &db, const QString &table)
{
    auto rs = db.openRecordset(table, Recordset::Snapshot);
    if (!rs)
        return {{}, rs.error()};
    auto count = (*rs)->rowCount();
    if (!count)
        return {{}, count.error()};
    TableRead out;
    auto rows = (*rs)->fetch(0, int(*count) + 1);
    if (!rows)
        return {{}, rows.error()};
    for (const auto &row : *rows) {
        QStringList cells;
        for (const Variant &v : row)
            cells << v.toText();
        out.rows << cells.join(u'|');
    }
    return out;
}

// The tables of the file itself: linked ones live elsewhere.
std::map<QString, TableRead> readEveryTable(Database &db)
{
    std::map<QString, TableRead> out;
    for (const QString &name : tableNames(db))
        if (tableOf(db, name)->connect().isEmpty())
            out[name] = readWhole(db, name);
    return out;
}

// The damaged copy opens, or fails with NotADatabase; every table of it
// reads exactly as in the sound file, or fails with NotADatabase: a table is
// never read short (or long) as a success. Returns the tables that failed.
QStringList expectNeverShort(const std::map<QString, TableRead> &sound, const QString &label, const QByteArray &bytes)
{
    SCOPED_TRACE(label.toStdString());
    auto db = DBEngine::openDatabase(writeFile(label, bytes));
    if (!db) {
        EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase) << db.error().description.toStdString();
        return {QStringLiteral("*")};
    }
    QStringList failed;
    for (const auto &[name, read] : readEveryTable(**db)) {
        const auto want = sound.find(name);
        if (want == sound.end() || want->second.error)
            continue; // no rows in the sound file either (a linked table)
        if (read.error) {
            EXPECT_EQ(read.error->number, ErrorNumber::NotADatabase)
                << name.toStdString() << ": " << read.error->description.toStdString();
            failed << name;
        } else {
            EXPECT_EQ(read.rows, want->second.rows) << name.toStdString() << " read other rows as a success";
        }
    }
    return failed;
}

int pageSizeOf(const QByteArray &bytes)
{
    return bytes[0x14] == 0 ? 2048 : 4096;
}

// The data pages the table whose definition starts at tablePage owns, by their headers.
std::vector<qint64> dataPagesOf(const QByteArray &bytes, quint32 tablePage)
{
    const PageReader r{bytes};
    const int page = pageSizeOf(bytes);
    std::vector<qint64> out;
    for (qint64 p = 0; p < bytes.size() / page; ++p)
        if (bytes[p * page] == 0x01 && r.u32(p * page + 4) == tablePage)
            out.push_back(p);
    return out;
}

TEST_F(AccessDamaged, CutAtAPageBoundaryIsNeverReadShort)
{
    // Every boundary of a Jet 4 file whose big tables have maps of bitmap
    // pages, and a spread of them in a Jet 3 file.
    for (const auto &[name, step] : {std::pair{QStringLiteral("schema_v2000.mdb"), 1},
                                     std::pair{QStringLiteral("nwind.mdb"), 61}}) {
        const QByteArray bytes = fixtureBytes(name);
        auto sound = openFixture(name);
        ASSERT_TRUE(sound);
        const auto soundTables = readEveryTable(*sound);
        const int page = pageSizeOf(bytes);
        int refused = 0, cuts = 0;
        for (qint64 keep = 3; keep < bytes.size() / page; keep += step, ++cuts)
            if (!expectNeverShort(soundTables, QStringLiteral("cut%1-%2").arg(keep).arg(name), bytes.left(keep * page))
                     .isEmpty())
                ++refused;
        EXPECT_EQ(refused, cuts) << name.toStdString() << ": every cut loses pages some table lists";
    }
}

enum class PageHarm { Zeroed, SwappedWithAnotherTables, AnotherTablesCopiedOver, LongValuePagesZeroed };

struct PageDamageCase {
    const char *label;
    const char *fixture;
    const char *table; // whose first data page is harmed
    const char *other; // the table whose page is swapped in or copied over
    PageHarm harm;
    friend void PrintTo(const PageDamageCase &c, std::ostream *os) { *os << c.label; }
};

class AccessPageDamage : public testing::TestWithParam<PageDamageCase> {
protected:
    void SetUp() override { ORV_REQUIRE_FIXTURES(); }
};

TEST_P(AccessPageDamage, TheTableFailsAndTheOthersReadWhole)
{
    const PageDamageCase &c = GetParam();
    const QString fixture = QString::fromLatin1(c.fixture), table = QString::fromLatin1(c.table);
    auto sound = openFixture(fixture);
    ASSERT_TRUE(sound);
    QByteArray bytes = fixtureBytes(fixture);
    const int page = pageSizeOf(bytes);
    const auto harmed = dataPagesOf(bytes, definitionPage(*sound, table));
    ASSERT_FALSE(harmed.empty());
    const qint64 at = harmed.front() * page;
    QStringList mustFail = {table};
    if (c.harm == PageHarm::LongValuePagesZeroed) {
        // The pages of long values the table's rows point at: its values
        // stored there cannot be read, and are never read as the zeros now
        // in their place.
        QByteArray rows;
        for (qint64 p : harmed)
            rows += bytes.mid(p * page, page);
        const PageReader r{bytes};
        int zeroed = 0;
        for (qint64 p = 0; p < bytes.size() / page; ++p) {
            if (bytes.mid(p * page + 4, 4) != "LVAL")
                continue;
            const int count = r.u16(p * page + (page == 2048 ? 8 : 12));
            bool named = false;
            for (int row = 0; row < count && row < 256 && !named; ++row)
                named = rows.contains(le32(quint32(p) << 8 | quint32(row)));
            if (named) {
                bytes.replace(p * page, page, QByteArray(page, '\0'));
                ++zeroed;
            }
        }
        ASSERT_GT(zeroed, 0);
        const QStringList failed = expectNeverShort(readEveryTable(*sound), QString::fromLatin1(c.label) + u'-' + fixture, bytes);
        EXPECT_TRUE(failed.contains(table)) << failed.join(u',').toStdString();
        return;
    }
    if (c.harm == PageHarm::Zeroed) {
        bytes.replace(at, page, QByteArray(page, '\0'));
    } else {
        const auto others = dataPagesOf(bytes, definitionPage(*sound, QString::fromLatin1(c.other)));
        ASSERT_FALSE(others.empty());
        const qint64 from = others.front() * page;
        const QByteArray theirs = bytes.mid(from, page);
        if (c.harm == PageHarm::SwappedWithAnotherTables) {
            bytes.replace(from, page, bytes.mid(at, page));
            mustFail << QString::fromLatin1(c.other);
        }
        bytes.replace(at, page, theirs);
    }
    const QStringList failed = expectNeverShort(readEveryTable(*sound), QString::fromLatin1(c.label) + u'-' + fixture, bytes);
    for (const QString &t : mustFail)
        EXPECT_TRUE(failed.contains(t)) << t.toStdString() << " read as a success";
    EXPECT_EQ(failed.size(), mustFail.size()) << failed.join(u',').toStdString();

    // The check a writer makes before it changes a table, over the bytes alone.
    auto header = mdb::parseHeader(QByteArrayView(bytes).first(page), bytes.size(), fixture);
    ASSERT_TRUE(header.ok());
    const mdb::PageReader pages = [&](quint32 n) -> Result<QByteArray> { return bytes.mid(qsizetype(n) * page, page); };
    for (const QString &t : mustFail) {
        const Status s = mdb::checkTablePages(*header, definitionPage(*sound, t), t, pages);
        ASSERT_FALSE(s.ok()) << t.toStdString();
        EXPECT_EQ(s.error().number, ErrorNumber::NotADatabase);
        EXPECT_TRUE(s.error().description.startsWith(QStringLiteral("The table '%1' cannot be read: the file is damaged").arg(t)))
            << s.error().description.toStdString();
    }
}

TEST_F(AccessDamaged, EveryTableOfTheSoundFilesPassesThePageChecks)
{
    for (const QString &name : {QStringLiteral("ASampleDatabase.accdb"), QStringLiteral("big_v2000.mdb"),
                                QStringLiteral("calcFieldTestV2010.accdb"), QStringLiteral("complexDataTestV2010.accdb"),
                                QStringLiteral("linkeeTest.accdb"), QStringLiteral("nwind.mdb"),
                                QStringLiteral("odbcLinkerTestV2007.accdb"), QStringLiteral("queryTestV2003.mdb"),
                                QStringLiteral("schema_v2000.mdb"), QStringLiteral("testIndexPropertiesV2003.mdb")}) {
        auto file = mdb::File::open(accessFixture(name));
        ASSERT_TRUE(file.ok()) << name.toStdString();
        auto catalog = mdb::readCatalog(**file);
        ASSERT_TRUE(catalog.ok()) << name.toStdString();
        int tables = 0;
        for (const mdb::CatalogEntry &e : *catalog) {
            if (e.type != mdb::ObjectType::Table)
                continue;
            ++tables;
            const Status s = mdb::checkTablePages((*file)->header(), e.tablePage(), e.name, (*file)->pageReader());
            EXPECT_TRUE(s.ok()) << name.toStdString() << " " << e.name.toStdString() << ": "
                                << (s.ok() ? "" : s.error().description.toStdString());
        }
        EXPECT_GT(tables, 0) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AccessPageDamage,
    testing::Values(
        PageDamageCase{"zeroed_jet3", "nwind.mdb", "Orders", "", PageHarm::Zeroed},
        PageDamageCase{"swapped_jet3", "nwind.mdb", "Orders", "Customers", PageHarm::SwappedWithAnotherTables},
        PageDamageCase{"copied_over_jet3", "nwind.mdb", "Orders", "Customers", PageHarm::AnotherTablesCopiedOver},
        PageDamageCase{"zeroed_jet4", "schema_v2000.mdb", "Customers", "", PageHarm::Zeroed},
        PageDamageCase{"long_values_zeroed_jet3", "nwind.mdb", "Employees", "", PageHarm::LongValuePagesZeroed},
        PageDamageCase{"long_values_zeroed_jet4", "schema_v2000.mdb", "Customers", "", PageHarm::LongValuePagesZeroed},
        PageDamageCase{"swapped_ace", "linkeeTest.accdb", "Table1", "Table2", PageHarm::SwappedWithAnotherTables},
        PageDamageCase{"copied_over_ace", "linkeeTest.accdb", "Table2", "Table1", PageHarm::AnotherTablesCopiedOver}),
    [](const testing::TestParamInfo<PageDamageCase> &info) { return std::string(info.param.label); });

} // namespace
} // namespace orv::test
