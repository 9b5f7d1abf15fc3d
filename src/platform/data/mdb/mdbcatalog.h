#pragma once
// The system tables the schema comes from: MSysObjects (one row per
// object: tables, links, queries, forms... with their stored properties),
// MSysQueries (the parts of every query) and MSysRelationships (the fields
// of every relationship).

#include "mdbfile.h"

#include <vector>

namespace orv::mdb {

// Raw Type values of MSysObjects. libmdb keeps only Type & 0x7F, which makes an
// ODBC link and a report look alike; these are the stored values.
namespace ObjectType {
constexpr int Table = 1, Database = 2, Container = 3, OdbcLink = 4, Query = 5, AccessLink = 6,
              Relationship = 8;
}

struct CatalogEntry {
    qint32 id = 0;
    qint32 parentId = 0;
    QString name;
    int type = 0;          // raw, signed: forms and reports are negative
    quint32 flags = 0;
    QString database;      // linked tables: the other file
    QString connect;       // ODBC links: the connection string
    QString foreignName;   // linked tables: the table's name in its source
    Variant dateCreate;    // Date, or Null
    Variant dateUpdate;
    QByteArray lvProp;     // the stored properties, raw (mdbprops.h)

    quint32 tablePage() const { return quint32(id) & 0x00ffffff; }
};

// Every row of MSysObjects, in stored order. Fails when the table of objects
// cannot be read: the file is then damaged, encrypted or no Access file.
Result<std::vector<CatalogEntry>> readCatalog(File &file);

struct QueryRow {
    qint32 objectId = 0;
    int attribute = 0;
    Variant expression;    // Null or text
    Variant flag;          // Null or a number
    Variant name1;
    Variant name2;
    QByteArray order;      // binary sort key of the row within its attribute

    // Stored texts may end in a terminating zero, which is no part of the SQL.
    QString expressionText() const { return withoutTerminator(expression.toText()); }
    QString name1Text() const { return withoutTerminator(name1.toText()); }
    QString name2Text() const { return withoutTerminator(name2.toText()); }
    static QString withoutTerminator(QString s)
    {
        while (s.endsWith(QChar(u'\0')))
            s.chop(1);
        return s;
    }
    int flagValue() const { return flag.isNull() ? 0 : int(flag.toInt64().valueOr(0)); }
};

// Rows of MSysQueries, grouped by query, in stored order within a query;
// the table's page comes from the catalog.
Result<std::vector<QueryRow>> readQueryRows(File &file, quint32 page);

// One row of MSysRelationships: one pair of fields of a relationship.
struct RelationshipRow {
    QString name;            // szRelationship
    quint32 flags = 0;       // grbit (RelationAttribute bits)
    int column = 0;          // icolumn: the pair's place in the key
    QString foreignTable;    // szObject: the table holding the key
    QString foreignColumn;   // szColumn
    QString table;           // szReferencedObject: the table referred to
    QString referredColumn;  // szReferencedColumn
};

// Rows of MSysRelationships, in stored order; the table's page comes from the catalog.
Result<std::vector<RelationshipRow>> readRelationshipRows(File &file, quint32 page);

} // namespace orv::mdb
