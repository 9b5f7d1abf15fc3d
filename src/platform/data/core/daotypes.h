#pragma once
/// @file daotypes.h
/// The small value types of the data-access objects (dao.h): what kind an
/// object is, the type codes of fields and properties, and the columns of
/// record sets and indexes.

#include <QString>

namespace orv {

/// The kind of a data-access object (DaoObject::kind()).
enum class ObjectKind {
    Database,   ///< a Database
    TableDefs,  ///< the TableDefs collection of a database
    TableDef,   ///< a table (TableDef)
    QueryDefs,  ///< the QueryDefs collection of a database
    QueryDef,   ///< a query or view (QueryDef)
    Fields,     ///< the Fields collection of a table
    Field,      ///< a table's column (Field)
    Indexes,    ///< the Indexes collection of a table
    Index,      ///< a table's index (Index)
    Properties, ///< the Properties collection of any schema object
    Property,   ///< one property (Property)
    Recordset,  ///< an open record set (Recordset)
    Relations,  ///< the Relations collection of a database or a table
    Relation,   ///< a relationship between two tables (Relation)
};

/// Type codes of fields, record set columns and properties (Field::type(),
/// ColumnInfo::type, Property::type()), numbered as the classic data-access
/// objects number them.
namespace DaoType {
constexpr int Boolean = 1;     ///< Yes/No
constexpr int Byte = 2;        ///< 8-bit unsigned integer
constexpr int Integer = 3;     ///< 16-bit integer
constexpr int Long = 4;        ///< 32-bit integer
constexpr int Currency = 5;    ///< fixed point, 4 decimals
constexpr int Single = 6;      ///< 32-bit real
constexpr int Double = 7;      ///< 64-bit real
constexpr int Date = 8;        ///< date and time
constexpr int Binary = 9;      ///< short binary
constexpr int Text = 10;       ///< text of a declared maximum size
constexpr int LongBinary = 11; ///< binary of any length (OLE object, BLOB)
constexpr int Memo = 12;       ///< text of any length
constexpr int Guid = 15;       ///< 16-byte identifier
constexpr int BigInt = 16;     ///< 64-bit integer
constexpr int VarBinary = 17;  ///< binary of variable length
constexpr int Char = 18;       ///< text of a fixed size
constexpr int Numeric = 19;    ///< exact decimal
constexpr int Decimal = 20;    ///< exact decimal
constexpr int Float = 21;      ///< real of the engine's own precision
constexpr int Time = 22;       ///< time of day
constexpr int TimeStamp = 23;  ///< date and time with fractions of seconds
// Access's complex fields: a cell holds several values, kept in a hidden table.
constexpr int Attachment = 101;     ///< attached files (a cell shows their names, joined with ", ")
constexpr int ComplexByte = 102;    ///< multi-valued Byte (a cell shows its values, joined with ", ")
constexpr int ComplexInteger = 103; ///< multi-valued Integer
constexpr int ComplexLong = 104;    ///< multi-valued Long Integer
constexpr int ComplexSingle = 105;  ///< multi-valued Single
constexpr int ComplexDouble = 106;  ///< multi-valued Double
constexpr int ComplexGuid = 107;    ///< multi-valued Replication ID
constexpr int ComplexDecimal = 108; ///< multi-valued Decimal
constexpr int ComplexText = 109;    ///< multi-valued Text
} // namespace DaoType

/// One column of a record set (Recordset::fields()).
struct ColumnInfo {
    QString name;             ///< the column's name, as the source names it
    int type = DaoType::Text; ///< its DaoType code
};

/// One pair of fields of a relationship (Relation::fields()): a field of the
/// table referred to and the field of the foreign table that holds its value.
struct RelationColumn {
    QString name;        ///< the field of the table referred to (Relation::table())
    QString foreignName; ///< the field of the table holding the key (Relation::foreignTable())
};

/// Attribute bits of a relationship (Relation::attributes()), numbered as the
/// classic data-access objects number them.
namespace RelationAttribute {
constexpr quint32 Unique = 0x1;            ///< one-to-one: the foreign table's key is unique too
constexpr quint32 DontEnforce = 0x2;       ///< the engine does not check the rows against it
constexpr quint32 Inherited = 0x4;         ///< it lives in the database an attached table comes from
constexpr quint32 UpdateCascade = 0x100;   ///< a changed key changes the rows that hold it
constexpr quint32 DeleteCascade = 0x1000;  ///< a deleted row deletes the rows that hold its key
constexpr quint32 DeleteSetNull = 0x2000;  ///< a deleted row sets the key of the rows that hold it to Null
} // namespace RelationAttribute

/// One column of an index (Index::columns()), in the index's order.
struct IndexColumn {
    QString name;            ///< the indexed field; for an expression, the expression as written
    bool descending = false; ///< true when the index sorts this column from the largest down
};

} // namespace orv
