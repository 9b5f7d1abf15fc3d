// Every fixture read whole, and damaged copies of them made here (cut off,
// bytes flipped, pages wiped): opening either fails with NotADatabase and a
// description, or everything can be browsed, each failure a clean error. The
// ctest mdb_damaged_under_valgrind runs this under valgrind.
#include "mdbtesting.h"

#include "dbengine.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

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
        if (!(result).ok())                                                                                   \
            EXPECT_TRUE(expectedError((result).error())) << (what) << ": " << (result).error().number << " " \
                                                         << (result).error().description.toStdString();       \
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
                                QStringLiteral("linkerTestV2007.accdb"), QStringLiteral("testIndexPropertiesV2003.mdb")}) {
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

TEST_F(AccessDamaged, NotAccessFilesAtAll)
{
    const QByteArray header = fixtureBytes(QStringLiteral("schema_v2000.mdb")).left(4096);
    checkDamaged(QStringLiteral("header-only.mdb"), header);
    checkDamaged(QStringLiteral("header-and-zeros.mdb"), header + QByteArray(8 * 4096, '\0'));
    checkDamaged(QStringLiteral("header-and-noise.mdb"), header + QByteArray(8 * 4096, '\x5a'));
}

} // namespace
} // namespace orv::test
