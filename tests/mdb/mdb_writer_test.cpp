// Renames, deletes and property values written to copies of every Jet 4
// and ACE fixture through the data-access objects, each step checked in the
// file as three readers see it (readerviews.h): ours, mdbtools' programs and
// mdb-reader. After a step the only sections that differ are those naming
// what changed; after its way back every section of every reader is as it
// was at the start.
#include "mdbtesting.h"
#include "readerviews.h"

#include "daoengine.h"
#include "dbengine.h"
#include "engine.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace orv::test {
namespace {

struct Views {
    ReaderView ours, libmdb, npm;
};

Views viewsOf(const QString &path)
{
    return Views{ourView(path), libmdbView(path), mdbReaderView(path)};
}

// Every reader sees the same file as before.
void expectSame(const Views &before, const Views &after, const QString &step)
{
    for (auto [name, a, b] : {std::tuple{"ours", &before.ours, &after.ours}, std::tuple{"libmdb", &before.libmdb, &after.libmdb},
                              std::tuple{"mdb-reader", &before.npm, &after.npm}}) {
        for (const QString &key : changedSections(*a, *b)) {
            ADD_FAILURE() << step.toStdString() << ": " << name << " sees '" << key.toStdString() << "' changed:\n"
                          << sectionDiff(*a, *b, key).toStdString();
        }
    }
}

// Every section a reader sees changed names one of `names` (in its key, or
// in the lines that changed); `always` lists sections that change with any
// change of design (the catalog's raw rows, for mdb-reader).
void expectOnlyNaming(const Views &before, const Views &after, const QStringList &names, const QString &step)
{
    const QStringList always = {QStringLiteral("table \"MSysObjects\""), QStringLiteral("table \"MSysQueries\"")};
    auto names_ = [&](const QString &text) {
        return std::any_of(names.begin(), names.end(), [&](const QString &n) { return text.contains(n, Qt::CaseInsensitive); });
    };
    for (auto [name, a, b] : {std::tuple{"ours", &before.ours, &after.ours}, std::tuple{"libmdb", &before.libmdb, &after.libmdb},
                              std::tuple{"mdb-reader", &before.npm, &after.npm}}) {
        for (const QString &key : changedSections(*a, *b)) {
            const QString diff = sectionDiff(*a, *b, key);
            if (always.contains(key) || names_(key) || names_(diff))
                continue;
            ADD_FAILURE() << step.toStdString() << ": " << name << " sees '" << key.toStdString()
                          << "' changed, which names none of " << names.join(u',').toStdString() << ":\n"
                          << diff.toStdString();
        }
    }
}

QString section(const ReaderView &v, const QString &key)
{
    const auto it = v.sections.find(key);
    return it == v.sections.end() ? QStringLiteral("<none>") : it->second;
}

// The fixtures the writer may change, and the files they link to.
struct Fixture {
    const char *file;
    QStringList companions;
};

const Fixture kFixtures[] = {
    {"ASampleDatabase.accdb", {}},
    {"calcFieldTestV2010.accdb", {}},
    {"complexDataTestV2010.accdb", {}},
    {"linkeeTest.accdb", {}},
    {"linkee_v2000.mdb", {}},
    {"linkerTestV2007.accdb", {QStringLiteral("linkeeTest.accdb")}},
    {"odbcLinkerTestV2007.accdb", {}},
    {"queryTestV2003.mdb", {}},
    {"queryTestV2010.accdb", {}},
    {"schema_v2000.mdb", {QStringLiteral("linkee_v2000.mdb")}},
    {"testIndexPropertiesV2003.mdb", {}},
};

void PrintTo(const Fixture &f, std::ostream *os) { *os << f.file; }

class RoundTrips : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override
    {
        ORV_REQUIRE_FIXTURES();
        const QString file = QString::fromLatin1(GetParam().file);
        const QString dir = copyFixtures(QStringList{file} + GetParam().companions);
        path = dir + u'/' + file;
        auto opened = openDatabase(path);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        db = *opened;
        ASSERT_TRUE(engineOf(*db)->features().canRename);
        start = viewsOf(path);
        current = start;
        for (const ReaderView *v : {&start.ours, &start.libmdb})
            ASSERT_TRUE(v->unavailable.isEmpty()) << v->unavailable.toStdString();
        if (!start.npm.unavailable.isEmpty())
            std::cerr << "mdb-reader left out: " << start.npm.unavailable.toStdString() << "\n";
    }

    // The first local table with fields, preferring one that queries read
    // and that has an index.
    std::shared_ptr<TableDef> table()
    {
        std::shared_ptr<TableDef> best;
        int bestScore = -1;
        for (const auto &t : (*db->tableDefs())->items()) {
            if (t->attributes().valueOr(0x40000000) & 0xe0000002u)
                continue;
            int score = 0;
            if (auto x = t->indexes(); x && (*x)->count() > 0)
                score += 1;
            for (const auto &[k, v] : start.ours.sections)
                if (k.startsWith(QStringLiteral("query ")) && v.contains(t->name()))
                    score += 2;
            if (score > bestScore) {
                best = t;
                bestScore = score;
            }
        }
        return best;
    }

    // A step that must go through, checked in every reader; its way back
    // must give the file as it was at the start.
    void roundTrip(const QString &step, const QStringList &names, const std::function<Status()> &forward,
                   const std::function<Status()> &back, const std::function<void(const Views &)> &check = {})
    {
        const Status s = forward();
        if (!s) {
            // A refusal changes nothing.
            refusals << step + QStringLiteral(": ") + s.error().description;
            expectSame(current, viewsOf(path), step + QStringLiteral(" (refused)"));
            return;
        }
        const Views after = viewsOf(path);
        expectOnlyNaming(current, after, names, step);
        if (check)
            check(after);
        const Status b = back();
        ASSERT_TRUE(b.ok()) << step.toStdString() << " back: " << b.error().description.toStdString();
        Views again = viewsOf(path);
        expectSame(current, again, step + QStringLiteral(" and back"));
        current = std::move(again); // one step's fault is reported once
    }

    QString path;
    std::shared_ptr<Database> db;
    Views start;
    Views current; // before the next step
    QStringList refusals;
};

TEST_P(RoundTrips, RenameEachKindAwayAndBack)
{
    auto t = table();
    ASSERT_TRUE(t);
    const QString tableName = t->name();
    const QString renamed = tableName + QStringLiteral("_2");
    roundTrip(QStringLiteral("rename table '%1'").arg(tableName), {tableName, renamed},
              [&] { return t->setName(renamed); }, [&] { return t->setName(tableName); }, [&](const Views &v) {
                  EXPECT_TRUE(section(v.ours, QStringLiteral("tables")).contains(renamed));
                  EXPECT_TRUE(section(v.libmdb, QStringLiteral("tables")).split(u'\n').contains(renamed));
                  EXPECT_FALSE(section(v.libmdb, QStringLiteral("tables")).split(u'\n').contains(tableName));
                  if (start.npm.unavailable.isEmpty()) {
                      EXPECT_TRUE(v.npm.sections.contains(QStringLiteral("table \"%1\"").arg(renamed)));
                  }
              });

    // A field that no complex column bookkeeping is named after.
    std::shared_ptr<Field> field;
    for (const auto &f : (*t->fields())->items())
        if (f->type().valueOr(0) < 101 && !field)
            field = f;
    ASSERT_TRUE(field);
    const QString fieldName = field->name();
    const QString renamedField = fieldName + QStringLiteral("_x");
    roundTrip(QStringLiteral("rename field '%1'").arg(fieldName), {fieldName, renamedField},
              [&] { return field->setName(renamedField); }, [&] { return field->setName(fieldName); },
              [&](const Views &v) {
                  EXPECT_TRUE(section(v.libmdb, QStringLiteral("table %1: schema").arg(tableName)).contains(u'[' + renamedField + u']'));
              });

    if (auto indexes = t->indexes(); indexes && (*indexes)->count() > 0) {
        auto index = (*indexes)->items().front();
        const QString indexName = index->name();
        roundTrip(QStringLiteral("rename index '%1'").arg(indexName), {indexName, indexName + QStringLiteral("_x")},
                  [&] { return index->setName(indexName + QStringLiteral("_x")); }, [&] { return index->setName(indexName); });
    }

    if (auto queries = db->queryDefs(); queries && (*queries)->count() > 0) {
        auto q = (*queries)->items().front();
        const QString queryName = q->name();
        roundTrip(QStringLiteral("rename query '%1'").arg(queryName), {queryName, queryName + QStringLiteral("_2")},
                  [&] { return q->setName(queryName + QStringLiteral("_2")); }, [&] { return q->setName(queryName); });
    }
    for (const QString &r : refusals)
        std::cerr << "refused: " << r.toStdString() << "\n";
}

// Each property the writer writes gets a new value of its type, then its old
// value again (an empty one removes what was not stored before).
TEST_P(RoundTrips, EditEachWritablePropertyAndBack)
{
    auto t = table();
    ASSERT_TRUE(t);
    std::shared_ptr<Field> text, other;
    for (const auto &f : (*t->fields())->items()) {
        const int type = f->type().valueOr(0);
        if (!text && (type == DaoType::Text || type == DaoType::Memo))
            text = f;
        if (!other && type != DaoType::Text && type != DaoType::Memo && type < 101)
            other = f;
    }
    struct Edit {
        std::shared_ptr<SchemaObject> owner;
        QString ownerName, property;
        Variant value;
    };
    std::vector<Edit> edits;
    auto add = [&](const std::shared_ptr<SchemaObject> &owner, const QString &ownerName, const QString &property,
                   const Variant &value) { edits.push_back({owner, ownerName, property, value}); };
    for (const auto &f : {text, other}) {
        if (!f)
            continue;
        add(f, f->name(), QStringLiteral("Description"), Variant(QStringLiteral("Written by the writer's test")));
        add(f, f->name(), QStringLiteral("Caption"), Variant(QStringLiteral("A caption")));
        add(f, f->name(), QStringLiteral("Format"), Variant(f == text ? QStringLiteral(">") : QStringLiteral("Standard")));
        add(f, f->name(), QStringLiteral("DefaultValue"), Variant(f == text ? QStringLiteral("\"n/a\"") : QStringLiteral("0")));
        add(f, f->name(), QStringLiteral("ValidationRule"), Variant(f == text ? QStringLiteral("Is Not Null Or Is Null") : QStringLiteral(">=-1000000 Or Is Null")));
        add(f, f->name(), QStringLiteral("ValidationText"), Variant(QStringLiteral("Out of range")));
        add(f, f->name(), QStringLiteral("Required"), Variant(true));
    }
    if (text) {
        add(text, text->name(), QStringLiteral("AllowZeroLength"), Variant(true));
        if (text->type().valueOr(0) == DaoType::Text)
            add(text, text->name(), QStringLiteral("Size"), Variant(255));
    }
    add(t, t->name(), QStringLiteral("Description"), Variant(QStringLiteral("A table the test describes")));
    add(t, t->name(), QStringLiteral("ValidationRule"), Variant(QStringLiteral("True")));
    add(t, t->name(), QStringLiteral("ValidationText"), Variant(QStringLiteral("Never shown")));
    if (auto queries = db->queryDefs(); queries && (*queries)->count() > 0) {
        auto q = (*queries)->items().back();
        add(q, q->name(), QStringLiteral("Description"), Variant(QStringLiteral("A query the test describes")));
    }

    auto propertyOf = [&](const Edit &e) -> std::shared_ptr<Property> {
        auto props = e.owner->properties();
        if (!props)
            return nullptr;
        auto p = (*props)->item(e.property);
        return p ? *p : nullptr;
    };
    // One owner's edits at a time: each written on its own, read back typed,
    // then the file compared once in every reader; then each set back.
    for (size_t first = 0; first < edits.size();) {
        size_t end = first;
        while (end < edits.size() && edits[end].owner == edits[first].owner)
            ++end;
        const QString ownerName = edits[first].ownerName;
        QStringList names{ownerName};
        std::vector<std::pair<std::shared_ptr<Property>, Variant>> written;
        for (size_t i = first; i < end; ++i) {
            const Edit &e = edits[i];
            const QString step = QStringLiteral("%1 of '%2'").arg(e.property, ownerName);
            auto p = propertyOf(e);
            ASSERT_TRUE(p) << step.toStdString() << " is not listed";
            auto old = p->value();
            ASSERT_TRUE(old.ok()) << step.toStdString();
            const Variant before = *old;
            if (Status s = p->setValue(e.value); !s) {
                refusals << step + QStringLiteral(": ") + s.error().description;
                continue;
            }
            names << e.property << e.value.toText();
            written.emplace_back(p, before);
            auto now = p->value();
            ASSERT_TRUE(now.ok()) << step.toStdString();
            EXPECT_EQ(now->toText(), e.value.toText()) << step.toStdString();
            if (e.value.type() == Variant::Boolean) {
                EXPECT_EQ(p->type(), DaoType::Boolean) << step.toStdString();
                EXPECT_EQ(now->type(), Variant::Boolean) << step.toStdString();
            }
        }
        const QString step = QStringLiteral("the properties of '%1'").arg(ownerName);
        const Views after = viewsOf(path);
        expectOnlyNaming(current, after, names, step);
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            ASSERT_TRUE(it->first->setValue(it->second).ok()) << step.toStdString() << ": " << it->first->name().toStdString();
        Views again = viewsOf(path);
        expectSame(current, again, step + QStringLiteral(" set back"));
        current = std::move(again);
        first = end;
    }
    // The database's summary: Title, Subject, Author and Company, where the
    // file has a summary object to hold them.
    auto dbProps = *db->properties();
    if (auto title = dbProps->item(QStringLiteral("Title")); title.ok()) {
        std::vector<std::pair<std::shared_ptr<Property>, Variant>> written;
        for (const char *name : {"Title", "Subject", "Author", "Company"}) {
            auto p = *dbProps->item(QLatin1String(name));
            written.emplace_back(p, *p->value());
            ASSERT_TRUE(p->setValue(Variant(QStringLiteral("The test's %1").arg(QLatin1String(name)))).ok()) << name;
            EXPECT_EQ(p->value()->toText(), QStringLiteral("The test's %1").arg(QLatin1String(name)));
        }
        const Views after = viewsOf(path);
        expectOnlyNaming(current, after, {QStringLiteral("The test's"), QStringLiteral("SummaryInfo")}, QStringLiteral("the summary"));
        EXPECT_TRUE(section(after.libmdb, QStringLiteral("database: properties")).contains(QStringLiteral("\tTitle: The test's Title")));
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            ASSERT_TRUE(it->first->setValue(it->second).ok());
        Views again = viewsOf(path);
        expectSame(current, again, QStringLiteral("the summary set back"));
        current = std::move(again);
    }
    // Nulls in a field made required, for one: the refusal says how many rows.
    for (const QString &r : refusals)
        std::cerr << "refused: " << r.toStdString() << "\n";
}

// A query, an index, a field and a table deleted in turn: after each, the
// only sections that differ are those of what was deleted (and the rows
// that kept its permissions and its place in the Navigation Pane). A
// refusal names what is in the way and changes nothing.
TEST_P(RoundTrips, DeleteEachKind)
{
    // The system tables that keep an object's rows (their row counts follow),
    // and the hidden tables of a deleted table's complex fields.
    const QStringList bookkeeping = {QStringLiteral("MSys"), QStringLiteral("f_")};
    auto deleted = [&](const QString &step, const QStringList &names, const std::function<Status()> &remove) {
        const Status s = remove();
        const Views after = viewsOf(path);
        if (!s) {
            refusals << step + QStringLiteral(": ") + s.error().description;
            EXPECT_TRUE(s.error().description.contains(QStringLiteral("Cannot delete"))) << s.error().description.toStdString();
            expectSame(current, after, step + QStringLiteral(" (refused)"));
            return;
        }
        expectOnlyNaming(current, after, names + bookkeeping, step);
        current = after;
    };

    if (auto queries = db->queryDefs(); queries && (*queries)->count() > 0) {
        const QString q = (*queries)->items().back()->name();
        deleted(QStringLiteral("delete query '%1'").arg(q), {q}, [&] { return (*queries)->remove(q); });
        EXPECT_FALSE(section(current.libmdb, QStringLiteral("queries")).split(u'\n').contains(q));
    }
    auto t = table();
    ASSERT_TRUE(t);
    const QString tableName = t->name();
    if (auto indexes = t->indexes(); indexes && (*indexes)->count() > 0) {
        const QString x = (*indexes)->items().back()->name();
        deleted(QStringLiteral("delete index '%1'").arg(x), {x, tableName}, [&] { return (*indexes)->remove(x); });
    }
    {
        auto fields = *t->fields();
        const QString f = fields->items().back()->name();
        deleted(QStringLiteral("delete field '%1'").arg(f), {f, tableName}, [&] { return fields->remove(f); });
    }
    // A table: the last local one, which may differ from the one above.
    QString victim;
    for (const auto &other : (*db->tableDefs())->items())
        if (!(other->attributes().valueOr(0x40000000) & 0xe0000002u))
            victim = other->name();
    const qsizetype before = refusals.size();
    deleted(QStringLiteral("delete table '%1'").arg(victim), {victim}, [&] { return (*db->tableDefs())->remove(victim); });
    if (refusals.size() > before) { // only a relationship keeps a table
        EXPECT_TRUE(refusals.back().contains(QStringLiteral("relationship"))) << refusals.back().toStdString();
    }
    for (const QString &r : refusals)
        std::cerr << "refused: " << r.toStdString() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrips, testing::ValuesIn(kFixtures), [](const auto &info) {
    return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString();
});

} // namespace
} // namespace orv::test
