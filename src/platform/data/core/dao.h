#pragma once
/// @file dao.h
/// The data-access objects: a Database with its TableDefs, QueryDefs and
/// Properties; a table's Fields, Indexes and Properties; their members; and
/// the Recordset of a table, view or SQL statement.
///
/// **Ownership.** Every object is held by `std::shared_ptr` and is made by the
/// library only (openDatabase(), the objects' own accessors). An object keeps
/// what it needs to answer: its database engine, and so the database file
/// (or server connection), which stays open while any object read from it is
/// held, also after the Orvale control that handed it over has reloaded or is
/// gone. Holding one costs that open file or connection and the schema read
/// so far; drop the objects to close it.
///
/// **Reading.** Collections and properties are read from the file on first
/// use and then kept; Database::refreshTableDefs() reads the tables anew.
/// Lookups by name are exact and case-sensitive and take constant time. The
/// accessors that only read are const, also those that read on first use.
///
/// **Failures** come back as values (Result, Status) with an error number
/// and a description (error.h); nothing throws.
///
/// **Threads.** Objects are used on one thread at a time; the control uses
/// them on the thread of the host's QApplication.

#include "daotypes.h"
#include "error.h"
#include "orvale_export.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace orv {

class DaoObjectPrivate;
class Property;
class Field;
class Index;
class TableDef;
class QueryDef;
class Recordset;
class Database;

/// The base of every data-access object. A host that receives one (from
/// Orvale::ItemSelected, say) finds its class by kind() and
/// `std::dynamic_pointer_cast`.
class ORVALE_EXPORT DaoObject : public std::enable_shared_from_this<DaoObject> {
public:
    virtual ~DaoObject();
    DaoObject(const DaoObject &) = delete;
    DaoObject &operator=(const DaoObject &) = delete;

    /// What the object is; tells which class to cast it to.
    ObjectKind kind() const;
    /// The object's current name: a table's, field's ... name; a property's
    /// name; the collection's own name for a collection ("Fields"); the full
    /// file name for a Database; the source for a Recordset.
    QString name() const;
    /// The database the object was read from, whatever happened since: the
    /// control that handed it over may have reloaded (its own database is
    /// then another object over the file opened anew) or be gone. A Database
    /// answers itself. So a TableDef from Orvale::itemSelected() opens its
    /// records with `table->database()->openRecordset(table->name())`. While
    /// the object is held its database stays open; the Database returned is
    /// the one it came from while that is held anywhere, else a Database
    /// over the same open file, made for the asking.
    std::shared_ptr<Database> database() const;

protected:
    /// Made by the library only, with its hidden state.
    ORVALE_NO_EXPORT explicit DaoObject(std::unique_ptr<DaoObjectPrivate> d);
    /// The object's state, kept out of the public layout.
    const std::unique_ptr<DaoObjectPrivate> d_ptr;

private:
    friend class DaoObjectPrivate;
};

/// What every collection has, whatever its members: a Fields, Indexes,
/// Properties, TableDefs, QueryDefs or Relations collection.
class ORVALE_EXPORT CollectionBase : public DaoObject {
public:
    /// The number of members.
    int count() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit CollectionBase(std::unique_ptr<DaoObjectPrivate> d);
};

/// A collection of T, in the engine's order, looked up by exact name.
/// Only the collections named below exist.
template<class T, ObjectKind K>
class ORVALE_EXPORT Collection : public CollectionBase {
public:
    /// The members in enumeration order, as they are now: a list of its own
    /// (implicitly shared, so taking it costs no copy), which later changes of
    /// the collection (remove(), a rename, Database::refreshTableDefs()) leave
    /// as it is.
    QList<std::shared_ptr<T>> items() const;
    /// The member of that exact name; error 3265 when there is none.
    Result<std::shared_ptr<T>> item(const QString &name) const;
    /// Deletes the member from the database, then from the collection. Fails
    /// (and keeps the member) when the engine refuses, when there is no such
    /// member (3265), and for members of Properties and Relations, which
    /// cannot be deleted (3251).
    Status remove(const QString &name);

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Collection(std::unique_ptr<DaoObjectPrivate> d);
};

class Relation;

/// A database's, table's, query's, field's, index's or relation's properties.
using Properties = Collection<Property, ObjectKind::Properties>;
/// A table's fields.
using Fields = Collection<Field, ObjectKind::Fields>;
/// A table's indexes.
using Indexes = Collection<Index, ObjectKind::Indexes>;
/// A database's tables, system and attached ones included.
using TableDefs = Collection<TableDef, ObjectKind::TableDefs>;
/// A database's queries (for SQLite, its views).
using QueryDefs = Collection<QueryDef, ObjectKind::QueryDefs>;
/// A database's or a table's relationships (foreign keys).
using Relations = Collection<Relation, ObjectKind::Relations>;

/// One property of a schema object: a name, a type and a value.
class ORVALE_EXPORT Property : public DaoObject {
public:
    /// The DaoType code the engine gives the property (1 for a Boolean).
    int type() const;
    /// The current value. Reading may fail (a field's "Value" exists only in
    /// a record set, for instance). The Name property reads its owner's
    /// current name, also after a rename.
    Result<Variant> value() const;
    /// Writes the value. Fails for read-only properties (3032, also when the
    /// value is the current one) and for values the engine does not accept;
    /// the property keeps its value then. Writing Name renames the owner.
    Status setValue(const Variant &value);

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Property(std::unique_ptr<DaoObjectPrivate> d);
};

/// A named schema object: TableDef, QueryDef, Field or Index.
class ORVALE_EXPORT SchemaObject : public DaoObject {
public:
    /// Renames the object in the database. On success the object, its
    /// collection and its Name property carry the new name and its children
    /// are read anew on next use; on failure nothing changes.
    Status setName(const QString &newName);
    /// The object's properties, read on first use.
    Result<std::shared_ptr<Properties>> properties() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit SchemaObject(std::unique_ptr<DaoObjectPrivate> d);
};

/// A column of a table. The typed accessors read the field's properties
/// "Type", "Size" and "Required" (and fail as reading them fails).
class ORVALE_EXPORT Field : public SchemaObject {
public:
    /// The field's DaoType code (DaoType::Long, DaoType::Text ...).
    Result<int> type() const;
    /// Its size in bytes; for text, the most characters it holds (0 when
    /// the engine sets no limit).
    Result<int> size() const;
    /// Whether the field refuses Null (NOT NULL).
    Result<bool> required() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Field(std::unique_ptr<DaoObjectPrivate> d);
};

/// An index of a table.
class ORVALE_EXPORT Index : public SchemaObject {
public:
    /// The indexed columns in the index's order, each with its direction.
    Result<std::vector<IndexColumn>> columns() const;
    /// Whether no two rows may share a key ("Unique").
    Result<bool> unique() const;
    /// Whether it is the table's primary key ("Primary").
    Result<bool> primary() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Index(std::unique_ptr<DaoObjectPrivate> d);
};

/// A saved query; for SQLite, a view.
class ORVALE_EXPORT QueryDef : public SchemaObject {
protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit QueryDef(std::unique_ptr<DaoObjectPrivate> d);
};

/// A relationship between two tables: the rows of foreignTable() hold, in
/// their fields, the key of a row of table() (a foreign key of foreignTable()
/// that refers to table()). What it is stays as it was read: a relationship
/// changed or dropped since is read anew by Database::refreshTableDefs().
class ORVALE_EXPORT Relation : public DaoObject {
public:
    /// The table referred to (the one side).
    QString table() const;
    /// The table whose fields hold the key (the many side).
    QString foreignTable() const;
    /// The pairs of fields, in the key's order: each field of table() with
    /// the field of foreignTable() that holds its value. A field's name is
    /// empty where the engine cannot tell it (the table referred to is missing).
    const std::vector<RelationColumn> &fields() const;
    /// What a change of the referred key does to the rows holding it:
    /// "NO ACTION", "RESTRICT", "CASCADE", "SET NULL" or "SET DEFAULT".
    QString onUpdate() const;
    /// What deleting the referred row does to the rows holding its key, in
    /// the same words.
    QString onDelete() const;
    /// Whether the engine checks the rows against it.
    bool enforced() const;
    /// The RelationAttribute bits that say the same.
    quint32 attributes() const;
    /// Its properties (Name, Table, ForeignTable, Fields, ForeignFields,
    /// OnUpdate, OnDelete, Enforced, Attributes), all read-only.
    Result<std::shared_ptr<Properties>> properties() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Relation(std::unique_ptr<DaoObjectPrivate> d);
};

/// A table.
class ORVALE_EXPORT TableDef : public SchemaObject {
public:
    /// The attribute bits: 0x80000002 a system table, 0x40000000 a table
    /// attached from another database, 0x20000000 one attached through ODBC.
    /// Fails when they cannot be read (the table then counts as attached).
    Result<quint32> attributes() const;
    /// For an attached table, where it comes from: the source type up to the
    /// first ";", then the connection details; empty for a local table.
    QString connect() const;
    /// The table's fields, read on first use.
    Result<std::shared_ptr<Fields>> fields() const;
    /// The table's indexes, read on first use.
    Result<std::shared_ptr<Indexes>> indexes() const;
    /// The relationships the table takes part in, read on first use: first
    /// those whose key it holds (it is their foreignTable()), then those of
    /// the tables that refer to it; one that refers to its own table once.
    Result<std::shared_ptr<Relations>> relations() const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit TableDef(std::unique_ptr<DaoObjectPrivate> d);
};

/// The rows of a table, view or SQL statement, read a page at a time.
class ORVALE_EXPORT Recordset : public DaoObject {
public:
    /// Record set types.
    enum Type {
        Table = 1,   ///< the table itself; cannot be filtered or sorted
        Dynaset = 2, ///< rows that may be updated
        Snapshot = 4 ///< a read-only picture of the rows
    };

    /// The Type it was opened as.
    int type() const;
    /// The columns, in order.
    const std::vector<ColumnInfo> &fields() const;

    /// The filter for the record set opened next from this one (a condition
    /// in the engine's SQL); empty for none.
    void setFilter(const QString &expression);
    /// The sort order for the record set opened next from this one (an ORDER
    /// BY list); empty for this one's order.
    void setSort(const QString &expression);
    /// A new record set from this one: the rows of this one that pass the
    /// filter set here, in the order of the sort set here (or this one's
    /// order). Filters accumulate from one record set to the next. An
    /// expression the engine refuses fails (3075), and a Table-type record
    /// set refuses both (3251).
    Result<std::shared_ptr<Recordset>> openRecordset(int type) const;

    /// The number of rows.
    Result<qint64> rowCount() const;
    /// At most count rows from row first (0-based), each a value per column.
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Recordset(std::unique_ptr<DaoObjectPrivate> d);
};

/// An open database file.
class ORVALE_EXPORT Database : public DaoObject {
public:
    /// The tables, read on first use and kept; system and attached tables
    /// included.
    Result<std::shared_ptr<TableDefs>> tableDefs() const;
    /// The queries (views), read on first use.
    Result<std::shared_ptr<QueryDefs>> queryDefs() const;
    /// The database's own properties, read on first use.
    Result<std::shared_ptr<Properties>> properties() const;
    /// Every relationship between its tables, read on first use and kept,
    /// each under a name of its own: Access's relationships as stored;
    /// PostgreSQL's foreign key constraints by their names (qualified by
    /// their table, "table.constraint", where two tables use the same
    /// name); SQLite's foreign keys, which have no names, named by their
    /// table and fields ("Orders_CustomerID_fkey").
    Result<std::shared_ptr<Relations>> relations() const;
    /// Reads the tables anew, picking up tables other programs added or
    /// dropped (and the relationships, on their next use). The TableDef of a
    /// table that is still there stays the same object, so objects a host
    /// holds keep their identity.
    Status refreshTableDefs();

    /// Opens a record set on a table or view name, or on an SQL statement
    /// (one statement that only reads). type is a Recordset::Type; limit is
    /// the most records the caller will read (from the first), kept by every
    /// record set opened from this one, or -1 for all: a hint that lets the
    /// engine sort only the rows asked for.
    Result<std::shared_ptr<Recordset>> openRecordset(const QString &source, int type = Recordset::Dynaset,
                                                     qint64 limit = -1) const;

protected:
    /// Made by the library only.
    ORVALE_NO_EXPORT explicit Database(std::unique_ptr<DaoObjectPrivate> d);
};

/// Opens a database without the widget, as the control opens DatabaseName: a
/// file, whose first bytes (never its name) choose the engine, an SQLite file
/// (read and write) or an Access .mdb/.accdb file (read only); or a
/// PostgreSQL server named by a connection string (postgresql://...,
/// postgres://..., or libpq's key=value form), whose password comes from the
/// string, from an earlier open in this process or from libpq's own sources,
/// as nobody is asked. Fails with 3024 when there is no such file (nothing
/// is created), with 3343 when it is of no known kind or no regular file,
/// with 3151 when a server cannot be reached or refuses the login, and with
/// the engine's error when it cannot be read. The database stays open while
/// the returned object, or any object read from it, is held.
ORVALE_EXPORT Result<std::shared_ptr<Database>> openDatabase(const QString &name);

// The collections are made in the library, once.
extern template class ORVALE_EXPORT Collection<Property, ObjectKind::Properties>;
extern template class ORVALE_EXPORT Collection<Field, ObjectKind::Fields>;
extern template class ORVALE_EXPORT Collection<Index, ObjectKind::Indexes>;
extern template class ORVALE_EXPORT Collection<TableDef, ObjectKind::TableDefs>;
extern template class ORVALE_EXPORT Collection<QueryDef, ObjectKind::QueryDefs>;
extern template class ORVALE_EXPORT Collection<Relation, ObjectKind::Relations>;

} // namespace orv
