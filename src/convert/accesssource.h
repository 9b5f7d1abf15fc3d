#pragma once
// The Access database a conversion reads: its local tables with their
// columns, indexes and rules, its relationships, queries and linked tables,
// as one model read before anything is written. Properties come through the
// data-access objects (the engine's own reading: Required, DefaultValue,
// Description ..., the relationships); what they do not tell (a column's raw
// type and flags, the last AutoNumber given, where the values of complex
// columns live) comes from the file through the Access reader (mdbfile.h),
// which also gives the rows.

#include "dao.h"

#include "mdbcatalog.h"
#include "mdbcomplex.h"
#include "mdbfile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orv::conversion {

struct SourceColumn {
    QString name;
    int position = 0;          // in the table's definition (mdb::TableReader's column)
    mdb::ColumnDef def;        // raw type, size, flags
    int daoType = 0;           // the field's Type as the engine reports it
    int size = 0;              // characters for text, bytes for binary
    bool required = false;
    bool allowZeroLength = true;
    bool appendOnly = false;
    QString defaultValue;
    QString validationRule;
    QString validationText;
    QString description;
    QString expression;        // a calculated column's
    int resultType = 0;        // its stored values' JetType
    mdb::ColumnExtra extra;    // calculated and complex columns: how to read them
    QString unreadable;        // why its values cannot be read (UnsupportedType); empty when they can

    bool isComplex() const { return def.type == mdb::JetType::Complex; }
    bool isCalculated() const { return def.calculated; }
    bool isAutoNumber() const { return def.isAutoNumber() && def.type == mdb::JetType::Long; }
    // A Replication ID that Access fills with a new GUID.
    bool isAutoGuid() const { return def.type == mdb::JetType::Guid && (def.flags & 0x40); }
};

struct SourceIndex {
    QString name;
    std::vector<IndexColumn> columns;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
    bool foreign = false;      // Access made it for a relationship
    QString problem;           // the definition cannot be read reliably
};

struct SourceTable {
    QString name;
    quint32 page = 0;          // of its definition
    std::vector<SourceColumn> columns;
    std::vector<SourceIndex> indexes;
    QString description;
    QString validationRule;    // the table's own rule, over its fields
    QString validationText;
    qint64 rowCount = 0;       // as stored
    qint64 lastAutoNumber = 0; // the last AutoNumber value Access gave
    std::shared_ptr<const mdb::TableExtras> extras; // null when every column is plain

    const SourceColumn *column(const QString &name) const;
    const SourceIndex *primaryKey() const;
};

// A relationship: the table holding the foreign key (Access's "foreign"
// table) and the one it refers to, column by column.
struct SourceRelationship {
    QString name;
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
    quint32 attributes = 0;    // DAO's RelationAttributeEnum bits

    bool enforced() const { return !(attributes & 0x2); }
    bool cascadeUpdates() const { return attributes & 0x100; }
    bool cascadeDeletes() const { return attributes & 0x1000; }
    bool deletesSetNull() const { return attributes & 0x2000; }
};

struct SourceQuery {
    QString name;
    int kind = 0;              // mdb::QueryKind
    QString sql;
    QString description;
};

struct SourceLink {
    QString name;
    QString connect;           // where it comes from
    QString sourceTable;       // its name there
};

struct SourceDatabase {
    QString fileName;
    bool jet3 = false;
    std::vector<SourceTable> tables;   // local tables that are not system tables, in the file's order
    std::vector<SourceRelationship> relationships;
    std::vector<SourceQuery> queries;
    std::vector<SourceLink> links;
    QStringList problems;      // what could not be read at all (a table's definition, MSysRelationships)

    const SourceTable *table(const QString &name) const; // ignoring case, as Access names do
};

// Reads the model. Fails with NotADatabase when the file is no Access file,
// with the reader's error when it cannot be opened; a part that cannot be
// read (one table's definition) goes into problems and leaves the rest.
Result<SourceDatabase> readAccessDatabase(const QString &fileName);

// The rows of one table, straight from the file: a File of its own and a
// reader over it, with what it needs to read calculated columns.
struct TableRows {
    std::unique_ptr<mdb::File> file;
    std::unique_ptr<mdb::TableReader> reader;
};
Result<TableRows> openRows(const SourceDatabase &db, const SourceTable &table);
// The rows of a complex column's hidden table.
Result<TableRows> openComplexRows(const SourceDatabase &db, const SourceColumn &column);

// The file inside an attachment's FileData: Access keeps it behind a header
// saying whether it is compressed (zlib), then its own header (its length,
// the file type); the bytes of the file itself. Fails with NotADatabase when
// the data is not of that form.
Result<QByteArray> attachmentFile(const QByteArray &fileData);

} // namespace orv::conversion
