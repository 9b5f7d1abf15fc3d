// The data-access contract (contract_suite.h), engine by engine.
#include "contract_suite.h"

#include "daoengine.h"
#include "daotesting.h"
#include "dbengine.h"
#include "testenv.h"

namespace orv::test {

// The label becomes the last part of the test's name, so GoogleTest needs it to be unique within
// an instantiation and made of letters, digits and underscores.
std::string contractCaseName(const testing::TestParamInfo<ContractCase> &info)
{
    return info.param.label;
}

// Runs before each test body. A skip or a failed assertion here keeps the body from running, so
// the tests can use m_db without checking it.
void DataAccessContract::SetUp()
{
    m_file = GetParam().file();
    if (m_file.isEmpty())
        GTEST_SKIP() << (GetParam().missing ? GetParam().missing() : fixturesMissingMessage()).toStdString();
    auto db = DBEngine::openDatabase(m_file);
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    m_db = *db;
}

namespace {

// Gives the names in the collection's own order, unsorted, because the callers compare order as
// well as content.
template<class Coll>
QStringList memberNames(const Coll &c)
{
    QStringList names;
    for (const auto &m : c.items())
        names.append(m->name());
    return names;
}

// name with its case changed, or empty when it has no letters to change.
QString otherCase(const QString &name)
{
    // Upper case is tried first, and lower case only if the name is already in capitals: "Orders"
    // gives "ORDERS", "ORDERS" gives "orders", and "123" is the same both ways and gives an empty
    // string.
    const QString flipped = name.toUpper() != name ? name.toUpper() : name.toLower();
    return flipped == name ? QString() : flipped;
}


} // namespace

TEST_P(DataAccessContract, EnumerationOrderIsStable)
{
    // The lists are taken before the refresh, so they can be compared with the same connection
    // after it and then with a second one.
    const QStringList tables = tableNames(*m_db);
    const QStringList queries = queryNames(*m_db);
    ASSERT_TRUE(tables.contains(GetParam().table));
    ASSERT_TRUE(queries.contains(GetParam().query));
    ASSERT_TRUE(m_db->refreshTableDefs().ok());
    EXPECT_EQ(tableNames(*m_db), tables) << "a refresh keeps the order";

    // The first database is still open here, so an engine must allow the same file to be opened
    // twice at once.
    auto again = DBEngine::openDatabase(m_file);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(tableNames(**again), tables) << "another open gives the same order";
    EXPECT_EQ(queryNames(**again), queries);

    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    const QStringList fields = memberNames(**t->fields());
    // The case lists only the first fields of the table, so just that many are compared; the
    // second connection is then checked against the full list.
    EXPECT_EQ(fields.mid(0, GetParam().fields.size()), GetParam().fields);
    EXPECT_EQ(memberNames(**tableOf(**again, GetParam().table)->fields()), fields);
    EXPECT_EQ(memberNames(**tableOf(**again, GetParam().table)->indexes()), memberNames(**t->indexes()));
}

TEST_P(DataAccessContract, ItemLookupIsExactAndCaseSensitive)
{
    auto tables = *m_db->tableDefs();
    auto t = tables->item(GetParam().table);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ((*t)->name(), GetParam().table);
    // Three near misses: the other case, a trailing space and a leading space. They catch a lookup
    // that folds case or trims. A name without letters has no other case, and its empty string is
    // skipped rather than looked up.
    for (const QString &near : {otherCase(GetParam().table), GetParam().table + u' ', u' ' + GetParam().table}) {
        if (near.isEmpty())
            continue;
        auto miss = tables->item(near);
        ASSERT_FALSE(miss.ok()) << near.toStdString();
        EXPECT_EQ(miss.error().number, ErrorNumber::ItemNotFound);
    }
    auto fields = *(*t)->fields();
    const QString field = GetParam().fields.front();
    EXPECT_TRUE(fields->item(field).ok());
    if (const QString flipped = otherCase(field); !flipped.isEmpty()) {
        EXPECT_EQ(fields->item(flipped).error().number, ErrorNumber::ItemNotFound);
    }
    // Property names follow the same rule as tables and fields: "Name" is found and "name" is not.
    auto props = *m_db->properties();
    EXPECT_TRUE(props->item(QStringLiteral("Name")).ok());
    EXPECT_EQ(props->item(QStringLiteral("name")).error().number, ErrorNumber::ItemNotFound);
}

TEST_P(DataAccessContract, MissingNamesFailWith3265)
{
    // The accented letter makes the name non-ASCII, so the check on the description below also
    // shows that the message carries such a name unharmed.
    const QString missing = QStringLiteral("no such object \u00e9");
    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    // Only the success flag of each lookup is kept, which lets collections of different types
    // share one table.
    const std::vector<std::pair<const char *, bool>> lookups = {
        {"table", (*m_db->tableDefs())->item(missing).ok()},
        {"query", (*m_db->queryDefs())->item(missing).ok()},
        {"field", (*t->fields())->item(missing).ok()},
        {"index", (*t->indexes())->item(missing).ok()},
        {"property", (*t->properties())->item(missing).ok()},
    };
    for (const auto &[what, found] : lookups)
        EXPECT_FALSE(found) << what;
    auto err = (*m_db->tableDefs())->item(missing);
    EXPECT_EQ(err.error().number, ErrorNumber::ItemNotFound);
    EXPECT_TRUE(err.error().description.contains(missing)) << err.error().description.toStdString();
    // Removing an unknown name must fail as looking it up does, with the same number, and not pass
    // as having nothing to do.
    auto del = (*m_db->tableDefs())->remove(missing);
    ASSERT_FALSE(del.ok());
    EXPECT_EQ(del.error().number, ErrorNumber::ItemNotFound);
}

// The engine answers whether an object is in the file now, for every kind,
// exactly (case-sensitively) and without failing for a name it lacks.
TEST_P(DataAccessContract, ExistsAnswersForEveryKind)
{
    Engine &e = *engineOf(*m_db);
    const QString t = GetParam().table;
    const QString missing = QStringLiteral("no such object \u00e9");
    // Each row is a label for messages, the path asked about and the expected answer. The index
    // row expects true only if the case names an index; otherwise it asks for an empty name and
    // expects false.
    const std::vector<std::tuple<const char *, ObjectPath, bool>> asked = {
        {"table", ObjectPath::tableDef(t), true},
        {"table in another case", ObjectPath::tableDef(t.toUpper() == t ? t.toLower() : t.toUpper()), false},
        {"missing table", ObjectPath::tableDef(missing), false},
        {"query", ObjectPath::queryDef(GetParam().query), true},
        {"missing query", ObjectPath::queryDef(missing), false},
        {"field", ObjectPath::field(t, GetParam().fields.value(0)), true},
        {"missing field", ObjectPath::field(t, missing), false},
        {"field of a missing table", ObjectPath::field(missing, GetParam().fields.value(0)), false},
        {"index", ObjectPath::index(t, GetParam().index), !GetParam().index.isEmpty()},
        {"missing index", ObjectPath::index(t, missing), false},
        {"database", ObjectPath::database(), true},
    };
    for (const auto &[what, path, expected] : asked) {
        auto there = e.exists(path);
        // "Not there" has to be a successful result holding false. An error fails the test, even
        // for a field whose table does not exist.
        ASSERT_TRUE(there.ok()) << what << ": " << there.error().description.toStdString();
        EXPECT_EQ(*there, expected) << what;
    }
}

TEST_P(DataAccessContract, ObjectsOutliveTheirDatabase)
{
    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    auto field = *(*t->fields())->item(GetParam().fields.front());
    auto queries = *m_db->queryDefs();
    // The weak pointer shows that the database object is really gone after the reset. If a table,
    // field or collection held a strong reference, the checks below would pass without proving
    // anything.
    std::weak_ptr<Database> gone = m_db;
    m_db.reset();
    ASSERT_TRUE(gone.expired());

    auto props = field->properties();
    ASSERT_TRUE(props.ok()) << props.error().description.toStdString();
    EXPECT_EQ((*(*props)->item(QStringLiteral("Name")))->value()->toText(), GetParam().fields.front());
    // The indexes are first asked for after the database has gone, so the table must reach the
    // engine by itself and cannot lean on a list read earlier.
    auto indexes = t->indexes();
    ASSERT_TRUE(indexes.ok());
    if (!GetParam().index.isEmpty()) {
        auto ix = (*indexes)->item(GetParam().index);
        ASSERT_TRUE(ix.ok());
        EXPECT_TRUE((*ix)->properties().ok());
    }
    // The same holds for a collection: it must still look up its members, and they must still read
    // their properties.
    auto q = queries->item(GetParam().query);
    ASSERT_TRUE(q.ok());
    EXPECT_TRUE((*q)->properties().ok());
}

// An engine whose files nothing here can change (the Access engine: libmdb
// only reads) checks the rest: a refresh with nothing added keeps the list and
// the objects of its tables.
TEST_P(DataAccessContract, RefreshPicksUpATableAddedElsewhere)
{
    const QStringList before = tableNames(*m_db);
    // Held across the refresh so that the comparisons below are of pointers: the refreshed list
    // must hand out the same object, not a new one with the same name.
    auto held = tableOf(*m_db, GetParam().table);
    if (!GetParam().addTable) {
        ASSERT_TRUE(m_db->refreshTableDefs().ok());
        EXPECT_EQ(tableNames(*m_db), before);
        EXPECT_EQ(tableOf(*m_db, GetParam().table), held) << "objects of tables still there are kept";
        return;
    }
    GetParam().addTable(m_file, QStringLiteral("added_elsewhere"));
    // The new table is already in the file, yet the list must not change until it is refreshed.
    EXPECT_EQ(tableNames(*m_db), before) << "the list is read once until refreshed";
    ASSERT_TRUE(m_db->refreshTableDefs().ok());
    const QStringList after = tableNames(*m_db);
    EXPECT_TRUE(after.contains(QStringLiteral("added_elsewhere")));
    // The count shows that nothing else came or went, which finding the new name alone would not.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(tableOf(*m_db, GetParam().table), held) << "objects of tables still there are kept";
}

TEST_P(DataAccessContract, PropertiesEnumerateAndRead)
{
    auto dbProps = *m_db->properties();
    ASSERT_GT(dbProps->count(), 0);
    // Name must come first among the database's properties, and its value is the path the file was
    // opened with.
    EXPECT_EQ(dbProps->items().front()->name(), QStringLiteral("Name"));
    EXPECT_EQ((*(*dbProps->item(QStringLiteral("Name")))->value()).toText(), m_file);

    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    // One property list of each kind of object: database, table, field and query, with an index
    // added if the case has one. The same checks then run over all of them.
    auto owners = std::vector<std::shared_ptr<Properties>>{dbProps, *t->properties(),
                                                           *(*(*t->fields())->item(GetParam().fields.front()))->properties(),
                                                           *(*(*m_db->queryDefs())->item(GetParam().query))->properties()};
    if (!GetParam().index.isEmpty())
        owners.push_back(*(*(*t->indexes())->item(GetParam().index))->properties());
    for (const auto &props : owners) {
        QStringList names;
        for (const auto &p : props->items()) {
            names.append(p->name());
            auto v = p->value();
            if (!v.ok()) { // reading may fail, but always says why
                EXPECT_FALSE(v.error().description.isEmpty()) << p->name().toStdString();
            }
        }
        // removeDuplicates returns how many entries it took out, so 0 means that no property is
        // listed twice.
        EXPECT_EQ(names.removeDuplicates(), 0) << names.join(u',').toStdString();
        EXPECT_TRUE(names.contains(QStringLiteral("Name")));
        // Looks up the last listed property, so that listing and lookup are shown to agree beyond
        // the Name every list must have.
        auto again = props->item(names.back());
        ASSERT_TRUE(again.ok());
        EXPECT_EQ((*again)->name(), names.back());
    }
    auto tableName = (*(*t->properties())->item(QStringLiteral("Name")))->value();
    ASSERT_TRUE(tableName.ok());
    EXPECT_EQ(*tableName, Variant(GetParam().table));
}

// The typed accessors give what the properties say, in the property's own
// type: a host reads a field's type or an index's columns without parsing.
TEST_P(DataAccessContract, TypedAccessorsAgreeWithTheProperties)
{
    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    // Reads one property by name. A missing one is reported and gives an empty Variant, so the
    // loop goes on to the other fields. ASSERT_TRUE could not be used here, as it needs a function
    // returning void.
    auto propertyOf = [](SchemaObject &o, const char *name) {
        auto p = (*o.properties())->item(QString::fromLatin1(name));
        EXPECT_TRUE(p.ok()) << name;
        return p ? (*p)->value().valueOr(Variant()) : Variant();
    };
    for (const auto &f : (*t->fields())->items()) {
        const std::string field = f->name().toStdString();
        ASSERT_TRUE(f->type().ok()) << field;
        // The fallback of -1 cannot pass for a real type, since the next check requires the type
        // to be above 0. A property that fails to convert therefore shows up as a difference.
        EXPECT_EQ(*f->type(), propertyOf(*f, "Type").toInt64().valueOr(-1)) << field;
        EXPECT_GT(*f->type(), 0) << field;
        ASSERT_TRUE(f->size().ok()) << field;
        EXPECT_EQ(*f->size(), propertyOf(*f, "Size").toInt64().valueOr(-1)) << field;
        ASSERT_TRUE(f->required().ok()) << field;
        EXPECT_EQ(*f->required(), propertyOf(*f, "Required").toBool().valueOr(false)) << field;
    }
    if (GetParam().index.isEmpty())
        return;
    auto x = *(*t->indexes())->item(GetParam().index);
    auto columns = x->columns();
    ASSERT_TRUE(columns.ok()) << columns.error().description.toStdString();
    ASSERT_FALSE(columns->empty());
    // Rebuilds the text of the Fields property from the typed columns: Last ascending then Hired
    // descending gives "+Last;-Hired". The order of the columns counts as well as their
    // directions.
    QStringList terms;
    for (const IndexColumn &c : *columns)
        terms.append((c.descending ? u'-' : u'+') + c.name);
    EXPECT_EQ(terms.join(u';'), propertyOf(*x, "Fields").toText());
    // The two fallbacks are opposite on purpose of the comparison: if both reads fail, false is
    // compared with true and the test fails, where equal fallbacks would look like agreement.
    EXPECT_EQ(x->unique().valueOr(false), propertyOf(*x, "Unique").toBool().valueOr(true));
    EXPECT_EQ(x->primary().valueOr(false), propertyOf(*x, "Primary").toBool().valueOr(true));
}

TEST_P(DataAccessContract, AFieldsValueCannotBeReadOutsideARecordset)
{
    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    for (const QString &f : GetParam().fields) {
        // The Value property must be found on a table's field, but reading it must fail with
        // NoCurrentRecord, because a field reached through its table has no record to take a value
        // from.
        auto props = *(*(*t->fields())->item(f))->properties();
        auto value = props->item(QStringLiteral("Value"));
        ASSERT_TRUE(value.ok()) << f.toStdString();
        auto read = (*value)->value();
        ASSERT_FALSE(read.ok()) << f.toStdString();
        EXPECT_EQ(read.error().number, ErrorNumber::NoCurrentRecord);
    }
}

// The count an engine keeps (not an estimate) and the one it counts are the
// records a record set on the table holds; a table that is not there has none.
TEST_P(DataAccessContract, RecordCountsAreTheTablesRecords)
{
    const std::shared_ptr<Engine> engine = engineOf(*m_db);
    auto records = m_db->openRecordset(GetParam().table, Recordset::Snapshot);
    ASSERT_TRUE(records.ok()) << records.error().description.toStdString();
    // The record set's row count is the yardstick; both of the engine's counts are measured
    // against it.
    const qint64 rows = *(*records)->rowCount();

    auto counted = engine->countRecords(GetParam().table);
    ASSERT_TRUE(counted.ok()) << counted.error().description.toStdString();
    EXPECT_EQ(*counted, rows);
    auto known = engine->knownRecordCount(GetParam().table);
    ASSERT_TRUE(known.ok()) << known.error().description.toStdString();
    // The result holds an optional, empty when the engine keeps no count. An estimate is let
    // through unchecked because it may differ from the real number of rows.
    if (*known && !(*known)->estimated) {
        EXPECT_EQ((*known)->records, rows);
    }

    const QString missing = GetParam().table + QStringLiteral("_missing");
    auto noCount = engine->countRecords(missing);
    ASSERT_FALSE(noCount.ok());
    EXPECT_EQ(noCount.error().number, ErrorNumber::ItemNotFound);
    // For a table that does not exist the answer must be an error; an empty optional would only
    // say that no count is kept.
    auto noKnown = engine->knownRecordCount(missing);
    ASSERT_FALSE(noKnown.ok());
    EXPECT_EQ(noKnown.error().number, ErrorNumber::ItemNotFound);
}

TEST_P(DataAccessContract, RefusedWritesFailCleanly)
{
    auto t = tableOf(*m_db, GetParam().table);
    ASSERT_TRUE(t);
    // The database's Name is its file: never written.
    auto dbName = *(*m_db->properties())->item(QStringLiteral("Name"));
    EXPECT_FALSE(dbName->setValue(Variant(QStringLiteral("elsewhere"))).ok());
    // Read again after the refusal, to show that the failed write did not change the value.
    EXPECT_EQ(dbName->value()->toText(), m_file);

    // A clash (or a read-only engine) refuses, and every object keeps its name.
    Status clash = t->setName(GetParam().secondTable);
    ASSERT_FALSE(clash.ok());
    EXPECT_FALSE(clash.error().description.isEmpty());
    // Only a writable engine gets as far as the clash and must name it as ObjectExists. A
    // read-only one may refuse with another number, as long as it gives a description.
    if (GetParam().writable) {
        EXPECT_EQ(clash.error().number, ErrorNumber::ObjectExists);
    }
    // The old name must survive in three places: the object, the collection and, through a fresh
    // open, the file itself.
    EXPECT_EQ(t->name(), GetParam().table);
    EXPECT_TRUE((*m_db->tableDefs())->item(GetParam().table).ok());
    auto reopened = DBEngine::openDatabase(m_file);
    ASSERT_TRUE(reopened.ok());
    EXPECT_TRUE(tableOf(**reopened, GetParam().table));

    // The same call with a free name succeeds exactly when the engine is writable, so there the
    // earlier refusal came from the clash. The error's text is read only if the rename failed, as
    // a success has none.
    Status renamed = t->setName(GetParam().table + QStringLiteral("_renamed"));
    EXPECT_EQ(renamed.ok(), GetParam().writable) << (renamed.ok() ? "" : renamed.error().description.toStdString());
    if (!GetParam().writable) {
        EXPECT_EQ(t->name(), GetParam().table);
        // A read-only engine must refuse removal too, and the query must still be found
        // afterwards.
        EXPECT_EQ((*m_db->queryDefs())->remove(GetParam().query).ok(), false);
        EXPECT_TRUE((*m_db->queryDefs())->item(GetParam().query).ok());
    }
}

} // namespace orv::test
