#pragma once
// An engine over a schema held in memory, for tests of the control and the
// commands: every table, attribute, connect string, property and failure is
// what the test says. Install it with FakeDatabase; the control then opens it
// by its file name through DBEngine::openDatabase.

#include "dbengine.h"
#include "engine.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv::test {

struct FakeProperty {
    QString name;
    int type = DaoType::Text;
    Variant value;
    bool readFails = false;
    bool writable = false;
};

struct FakeMember { // a field or an index
    QString name;
    std::vector<FakeProperty> properties; // after the Name property the engine adds
};

struct FakeTable {
    QString name;
    Result<quint32> attributes = quint32(0);
    QString connect;
    std::vector<FakeMember> fields;
    std::vector<FakeMember> indexes;
    std::vector<FakeProperty> properties;
    bool fieldsFail = false;
};

struct FakeQuery {
    QString name;
    std::vector<FakeProperty> properties;
};

struct FakeSchema {
    QString fileName = QStringLiteral("/fake/test.mdb");
    // Relationships, in the engine's order.
    std::vector<RelationEntry> relations;
    // Record counts: what the engine knows without counting, by table, and
    // the exact count (none set: every table holds 0 records).
    QHash<QString, KnownRecordCount> knownCounts;
    std::function<Result<qint64>(const QString &table)> countRecords;
    std::vector<FakeProperty> databaseProperties;
    std::vector<FakeTable> tables;
    std::vector<FakeQuery> queries;
    // Names whose rename or delete (for a property: write) the engine refuses.
    // A rename to a name in use is refused as well (3012).
    QSet<QString> refuse;
    QSet<QString> brokenFiles; // file names that open as 'not a database'
    std::optional<QString> readOnlyReason; // what the engine says of why nothing can be written
    int opens = 0;        // how often the file was opened
    int propertyWrites = 0; // how many property writes the engine accepted
    std::vector<RecordRequest> recordRequests; // every record set asked for (none opens)
    // What the engine does while it reads the table list: a slow engine
    // asks, now and then, whether to stop (interrupt.h).
    std::function<void()> whileReadingTables;
    // The list of queries cannot be read: reading it fails with this error.
    std::optional<Error> queriesError;

    FakeTable *table(const QString &name);
};

// While alive, DBEngine::openDatabase opens schema->fileName from the schema;
// any other name is a missing file (3024).
class FakeDatabase {
public:
    explicit FakeDatabase(std::shared_ptr<FakeSchema> schema);
    ~FakeDatabase();
    std::shared_ptr<FakeSchema> schema;
};

// A schema with tables T1 (fields A, B; index PK) and T2, and query Q1.
std::shared_ptr<FakeSchema> smallSchema();

// An engine without a schema whose every record set is the cursor makeCursor
// makes, for tests of what reads records.
class CursorEngine : public Engine {
public:
    explicit CursorEngine(std::function<std::unique_ptr<RecordCursor>()> makeCursor);
    QString fileName() const override;
    EngineFeatures features() const override;
    Result<std::vector<TableEntry>> readTables() override;
    Result<QStringList> readQueries() override;
    Result<QStringList> readFields(const QString &table) override;
    Result<QStringList> readIndexes(const QString &table) override;
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override;
    Status rename(const ObjectPath &object, const QString &newName) override;
    Status remove(const ObjectPath &object) override;
    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;

private:
    std::function<std::unique_ptr<RecordCursor>()> m_makeCursor;
};

// A record set of a CursorEngine.
std::shared_ptr<Recordset> cursorRecords(std::function<std::unique_ptr<RecordCursor>()> makeCursor);

} // namespace orv::test
