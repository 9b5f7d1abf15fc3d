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

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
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

// A callable shared by every copy: copying one costs a reference count, not
// a copy of what it captured. Property lists are copied and kept by the
// thousand (every field of a large schema), mostly with the same few
// behaviours, which an engine can therefore make once and hand to each.
template<class Signature>
class SharedFunction;

template<class R, class... Args>
class SharedFunction<R(Args...)> {
public:
    SharedFunction() = default;
    template<class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, SharedFunction> && std::is_invocable_r_v<R, F &, Args...>)
    SharedFunction(F &&f) // NOLINT: converts from a lambda as std::function does
        : m_f(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(f)))
    {
    }
    R operator()(Args... args) const { return (*m_f)(std::forward<Args>(args)...); }
    explicit operator bool() const { return m_f && *m_f; }

private:
    std::shared_ptr<const std::function<R(Args...)>> m_f;
};

using PropertyReader = SharedFunction<Result<Variant>(const ObjectPath &owner)>;
using PropertyWriter = SharedFunction<Status(const ObjectPath &owner, const Variant &value)>;

// Where a value taken when its list was made may go stale: an engine that
// changes its file hands one of these (shared by all its lists) with every
// such value. While version() is the one the value was taken at, the value
// holds; after that it is read again through reread(), once per version.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    // Nothing once the source changes no more (its engine is gone): the
    // values taken then hold.
    virtual std::optional<quint64> version() const = 0;
    // The current value of the property of that name of owner.
    virtual Result<Variant> reread(const ObjectPath &owner, const QString &name) const = 0;
};

// One value a property takes, with what it means ("10 Text (TEXT)").
struct PropertyChoice {
    Variant value;
    QString text;
};

// One property as an engine describes it. The value is either fixed (value) or
// read on demand (read, for values that cost time or may fail). A fixed value
// with a source follows the source's changes. A property without write
// refuses every write as read-only. The Name property is marked, so that
// reading and writing it go through its owner (renaming). A property whose
// writes take only some values may list them (choices, shared by the
// engine's lists), for a dialog to offer.
//
// A value whose reading costs in proportion to the data (a database's size,
// which stats every file of it) may be listed without being read: with
// listedValue set, a listing of the properties shows value (what the engine
// knows cheaply, in words that say what it is), while reading the property on
// its own calls read.
struct PropertyDef {
    QString name;
    int type = DaoType::Text;
    Variant value;
    PropertyReader read;
    PropertyWriter write;
    std::shared_ptr<const ValueSource> source; // null: value holds for good
    quint64 takenAt = 0;                       // the source's version when value was taken
    bool isName = false;
    bool listedValue = false; // value is what a listing shows; read is the value itself
    std::shared_ptr<const std::vector<PropertyChoice>> choices; // null: any value
};

// One relationship as an engine reads it (dao.h's Relation says what each
// part means). Rules are "NO ACTION", "RESTRICT", "CASCADE", "SET NULL" or
// "SET DEFAULT".
struct RelationEntry {
    QString name;         // unique among the database's relationships
    QString table;        // the table referred to, as the table list names it
    QString foreignTable; // the table holding the key
    std::vector<RelationColumn> columns;
    QString onUpdate = QStringLiteral("NO ACTION");
    QString onDelete = QStringLiteral("NO ACTION");
    bool enforced = true;
    bool unique = false; // one-to-one
    // The RelationAttribute bits of the above, unless the engine stores its own.
    std::optional<quint32> attributes;
};

// The RelationAttribute bits a relationship's rules and flags stand for.
quint32 relationAttributes(const RelationEntry &relation);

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
    // A hint: an engine may then sort only the top rows, and leave rows equal
    // in the sort in its own order (no later page needs them as the full
    // order has them), but it still must not fail a caller that reads fewer.
    // A caller with a limit asks for no count on the way: rowCount() may then
    // count anew.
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

// A table's number of records as an engine knows it without reading them.
struct KnownRecordCount {
    qint64 records = 0;
    // True when it comes from statistics that may be out of date (as of the
    // engine's last analysis of the table); false when it is the count the
    // engine itself keeps with every change.
    bool estimated = false;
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
    // Why the database refuses every change now, in words a user can read as
    // the reason ("the server is a hot standby: it only allows reading"), or
    // nothing when changes may be tried: a file or folder that cannot be
    // written, a format only read, a server in recovery or whose sessions
    // are read-only by default. For a host to say so at once, before the user
    // tries; each change is still refused on its own, with its own reason.
    // Costs no I/O: it tells what the engine last saw (a server's state is
    // read when the database opens, after a lost connection is made again
    // and with each change), so it may change over the engine's life (a
    // standby promoted, a reconnection to another server).
    virtual std::optional<QString> readOnlyReason() const { return std::nullopt; }

    // Tables (including system and linked ones) and queries in the file's order.
    virtual Result<std::vector<TableEntry>> readTables() = 0;
    // The tables of readTables(), handed to each one at a time, in the same
    // order, for a listing of a large schema that keeps none of them: a schema
    // of many thousand tables is then never held as a list. Each may call the
    // engine. Stops early when each returns false. The default reads the list
    // and hands it over.
    virtual Status eachTable(const std::function<bool(const TableEntry &)> &each);
    virtual Result<QStringList> readQueries() = 0;
    virtual Result<QStringList> readFields(const QString &table) = 0;
    // The fields of every table readTables() lists, by table name, for a
    // search among all of them (the tree's filter): one pass where the engine
    // can, without keeping what readFields() keeps. A table whose fields cannot
    // be read (an ODBC link) is left out. The default asks readFields() of each.
    virtual Result<QHash<QString, QStringList>> readAllFields();
    virtual Result<QStringList> readIndexes(const QString &table) = 0;
    // The columns of an index in its order. By default read from the index's
    // "Fields" property ("+a;-b"), which cannot tell a ";" inside a name from
    // the separator: engines whose names may hold one answer from the schema.
    virtual Result<std::vector<IndexColumn>> readIndexColumns(const QString &table, const QString &index);
    // Properties of the database, a table, a query, a field or an index, in order.
    virtual Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) = 0;
    // The relationships the table takes part in (either side), or every one
    // of the database when table is empty, in the engine's order. The default
    // knows none.
    virtual Result<std::vector<RelationEntry>> readRelations(const QString &table);
    // Whether the object is in the file as it is now (not as the objects read
    // it): for a selection to tell that another program dropped it. Fails only
    // when the file cannot be read. The default looks in the lists; engines
    // override it with one lookup.
    virtual Result<bool> exists(const ObjectPath &object);

    // Record counts of a table (not of a view), for listings that show them
    // and for those who ask for the exact number.
    //
    // knownRecordCount: what the engine knows without reading the rows, a
    // count it keeps (exact) or its statistics (estimated); nothing when it
    // knows none (never analysed, a linked table). Its cost does not grow with
    // the table's rows, so a listing may ask it of every table. The default
    // knows none.
    //
    // countRecords: the exact number, counted. Its cost may grow with the rows
    // (the engine reads the table or its smallest index), so it is asked for
    // one table at a time, when the number is wanted on its own. Stoppable: the
    // engine asks interruptRequested() (interrupt.h) while it counts and fails
    // with ErrorNumber::Cancelled when told to stop, changing nothing. The
    // default counts the rows of a record set on the table.
    //
    // Both fail with ItemNotFound for a table that is not there.
    virtual Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &table);
    virtual Result<qint64> countRecords(const QString &table);
    // knownRecordCount of every table readTables() lists that has one, by
    // table name, at a cost that does not grow with their rows: one pass where
    // the engine can (a listing of thousands asks it at once). The default asks
    // knownRecordCount of each table.
    virtual Result<QHash<QString, KnownRecordCount>> knownRecordCounts();

    // Changes are whole or not at all; a refusal names the object.
    virtual Status rename(const ObjectPath &object, const QString &newName) = 0;
    virtual Status remove(const ObjectPath &object) = 0;

    virtual Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) = 0;

    // Whether the engine must be destroyed before its process ends: true when
    // ending without it would leave something another program notices (a
    // server session cut off, files that a close tidies away, a transaction
    // still open). A process about to exit may skip freeing what it read of
    // every engine that answers false.
    virtual bool needsOrderlyClose() const { return true; }
    // Settles, without freeing anything, what ending the process would leave
    // for another program to notice (closes a server's sessions), for a
    // process about to end without destroying the engine; the engine is not
    // used afterwards, and needsOrderlyClose() then tells whether anything
    // is still left. The default settles nothing.
    virtual void closeBeforeExit() {}
};

// The failure of a lookup by name in a collection (3265).
Error itemNotFound(const QString &name);

// The engine's out-of-memory error (7): "<context>: out of memory.", or
// "Out of memory." without a context.
Error outOfMemoryError(const QString &context = {});

// Runs f, an allocation failure inside it (std::bad_alloc) turned into
// outOfMemoryError(context): every call into an engine goes through this,
// so a value or a schema too large for the memory at hand fails that one
// call instead of ending the process. f returns a Result or Status; what it
// changed must undo itself when an exception passes (the engines' changes
// roll back their transaction).
template<class F>
auto withoutAllocationFailure(F &&f, const QString &context = {}) -> decltype(f())
{
    try {
        return f();
    } catch (const std::bad_alloc &) {
        return outOfMemoryError(context);
    }
}

} // namespace orv
