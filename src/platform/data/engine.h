#pragma once
// What a database engine offers the data-access objects (dao.h). One Engine is
// one open file; it is shared by every object read from it, so an object a host
// keeps holds its file open. Engines read and write only on request: the objects
// decide what is cached. Names are exact and case-sensitive throughout.
//
// Internal: the objects stand between a host and this interface, which is not
// installed and may change in any version.

#include "daotypes.h"
#include "error.h"
#include "variant.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

// Which schema object an operation is about, by its current names.
struct ObjectPath {
    ObjectKind kind = ObjectKind::Database;
    QString table; // TableDef: its own name; Field, Index: the table they belong to
    QString name;  // TableDef, QueryDef, Field, Index: the object's own name

    static ObjectPath database() { return {}; }
    static ObjectPath tableDef(const QString &t) { return {ObjectKind::TableDef, t, t}; }
    static ObjectPath queryDef(const QString &q) { return {ObjectKind::QueryDef, {}, q}; }
    static ObjectPath field(const QString &t, const QString &f) { return {ObjectKind::Field, t, f}; }
    static ObjectPath index(const QString &t, const QString &i) { return {ObjectKind::Index, t, i}; }
};

// One property as an engine describes it. The value is either fixed (value) or
// read on demand (read, for values that cost time or may fail). A property
// without write refuses every write as read-only. The Name property is marked,
// so that reading and writing it go through its owner (renaming).
struct PropertyDef {
    QString name;
    int type = DaoType::Text;
    Variant value;
    std::function<Result<Variant>(const ObjectPath &owner)> read;
    std::function<Status(const ObjectPath &owner, const Variant &value)> write;
    bool isName = false;
};

struct TableEntry {
    QString name;
    Result<quint32> attributes = quint32(0); // reading may fail: such a table counts as attached
    QString connect;
};

// What a record set is opened from. Filters are applied in order (each narrows
// the rows of the one before); the sort replaces any earlier one.
struct RecordRequest {
    QString source;      // a table or view name, or an SQL statement
    int type = 4;        // Recordset::Type
    QStringList filters; // expressions, applied in order
    QString sort;        // an ORDER BY expression, or empty
    // The most rows the caller will ever read (from the first), or -1 for all.
    // A hint: an engine may then sort only the top rows, but it still must not
    // fail a caller that reads fewer.
    qint64 limit = -1;
};

// Rows of an open record set, fetched in pages. Implementations must not load
// more than they are asked for.
class RecordCursor {
public:
    virtual ~RecordCursor() = default;
    virtual const std::vector<ColumnInfo> &columns() const = 0;
    virtual Result<qint64> rowCount() = 0;
    virtual Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) = 0;
};

struct EngineFeatures {
    bool canRename = false;
    bool canDelete = false;
    bool canWriteProperties = false;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual QString fileName() const = 0; // the full file name
    virtual EngineFeatures features() const = 0;

    // Tables (including system and linked ones) and queries in the file's order.
    virtual Result<std::vector<TableEntry>> readTables() = 0;
    virtual Result<QStringList> readQueries() = 0;
    virtual Result<QStringList> readFields(const QString &table) = 0;
    virtual Result<QStringList> readIndexes(const QString &table) = 0;
    // The columns of an index in its order. By default read from the index's
    // "Fields" property ("+a;-b"), which cannot tell a ";" inside a name from
    // the separator: engines whose names may hold one answer from the schema.
    virtual Result<std::vector<IndexColumn>> readIndexColumns(const QString &table, const QString &index);
    // Properties of the database, a table, a query, a field or an index, in order.
    virtual Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) = 0;
    // Whether the object is in the file as it is now (not as the objects read
    // it): for a selection to tell that another program dropped it. Fails only
    // when the file cannot be read. The default looks in the lists; engines
    // override it with one lookup.
    virtual Result<bool> exists(const ObjectPath &object);

    // Changes are whole or not at all; a refusal names the object.
    virtual Status rename(const ObjectPath &object, const QString &newName) = 0;
    virtual Status remove(const ObjectPath &object) = 0;

    virtual Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) = 0;
};

// The failure of a lookup by name in a collection (3265).
Error itemNotFound(const QString &name);

} // namespace orv
