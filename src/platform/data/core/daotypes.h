#pragma once
/// @file daotypes.h
/// The small value types of the data-access objects (dao.h): what kind an
/// object or a tree node is, the type codes of fields and properties, and the
/// columns of record sets and indexes.

#include "orvale_export.h"

#include <QObject>
#include <QString>

namespace orv {
Q_NAMESPACE_EXPORT(ORVALE_EXPORT)

/// What an item is, wherever the library names one: the object an Orvale
/// control reports (Orvale::itemSelected()), the kind of a tree node
/// (TreeNode::kind()) and of a data-access object (itemTypeOf(ObjectKind)).
/// The objects the classic enumeration names carry its numbers
/// (Orvale::orvTable 0 ... Orvale::orvProperty 4, Orvale::orvRelation 6);
/// each of the collections, which it calls Orvale::orvCollection (5) alike,
/// has a value of its own here (Orvale::classicItemType() goes back).
enum class ItemType {
    NoItem = -1,     ///< no item: a null node, or a node that stands for no object (an attached table's source)
    Table = 0,       ///< a table: a TableDef, a "Table" node; Orvale::orvTable
    Query = 1,       ///< a query or view: a QueryDef, a "Query" node; Orvale::orvQuery
    Field = 2,       ///< a table's column: a Field, a "Field" node; Orvale::orvField
    Index = 3,       ///< a table's index: an Index, an "Index" node; Orvale::orvIndex
    Property = 4,    ///< one property: a Property, a "Property" node; Orvale::orvProperty
    Relation = 6,    ///< a relationship: a Relation, a "Relation" node; Orvale::orvRelation
    Fields = 7,      ///< a table's Fields, its fields folder; Orvale::orvCollection
    Indexes = 8,     ///< a table's Indexes, its indexes folder; Orvale::orvCollection
    Properties = 9,  ///< an object's Properties, a properties folder; Orvale::orvCollection
    Relations = 10,  ///< a table's or a database's Relations, a table's relations folder; Orvale::orvCollection
    TableDefs = 11,  ///< a database's TableDefs collection
    QueryDefs = 12,  ///< a database's QueryDefs collection
    Database = 13,   ///< a Database
    Recordset = 14,  ///< a Recordset
};
Q_ENUM_NS(ItemType)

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

/// The ItemType of an object of that kind.
constexpr ItemType itemTypeOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Database: return ItemType::Database;
    case ObjectKind::TableDefs: return ItemType::TableDefs;
    case ObjectKind::TableDef: return ItemType::Table;
    case ObjectKind::QueryDefs: return ItemType::QueryDefs;
    case ObjectKind::QueryDef: return ItemType::Query;
    case ObjectKind::Fields: return ItemType::Fields;
    case ObjectKind::Field: return ItemType::Field;
    case ObjectKind::Indexes: return ItemType::Indexes;
    case ObjectKind::Index: return ItemType::Index;
    case ObjectKind::Properties: return ItemType::Properties;
    case ObjectKind::Property: return ItemType::Property;
    case ObjectKind::Recordset: return ItemType::Recordset;
    case ObjectKind::Relations: return ItemType::Relations;
    case ObjectKind::Relation: return ItemType::Relation;
    }
    return ItemType::NoItem;
}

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

/// One column of a record set (Recordset::fields()). A plain value whose
/// members are fixed: a later version describes more of a column in a type of
/// its own.
struct ColumnInfo {
    QString name;             ///< the column's name, as the source names it
    int type = DaoType::Text; ///< its DaoType code
};

/// One pair of fields of a relationship (Relation::fields()): a field of the
/// table referred to and the field of the foreign table that holds its value.
/// A plain value whose members are fixed, as ColumnInfo's are.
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

/// One column of an index (Index::columns()), in the index's order. A plain
/// value whose members are fixed, as ColumnInfo's are.
struct IndexColumn {
    QString name;            ///< the indexed field; for an expression, the expression as written
    bool descending = false; ///< true when the index sorts this column from the largest down
};

} // namespace orv
