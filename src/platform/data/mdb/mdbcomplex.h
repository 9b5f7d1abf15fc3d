#pragma once
// What ACE (Access 2010 and later) adds to a table's plain columns, and how
// their values are read.
//
// A calculated column stores the value of its expression in the row, wrapped
// in a 23-byte header (the payload's length at offset 16, the payload at 20);
// the payload is encoded as the field's ResultType property says, which may
// differ from the column's own type.
//
// A complex column (type 0x12) holds an id per row; its values are rows of a
// hidden flat table ("f_<GUID>_<column>") that MSysComplexColumns names
// (ComplexID, ColumnName, ConceptualTableID, FlatTableID, ComplexTypeObjectID).
// The flat table has the columns of the complex type's template table
// (MSysComplexType_*), an autonumber key and a Long holding the row's id. The
// template tells the kind: one column of a simple type, a multi-valued field;
// FileName, FileData and the other attachment columns; a Memo and a date, the
// version history of an append-only memo field (the template's Memo column is
// named after that field).

#include "mdbformat.h"

#include "variant.h"

#include <QHash>

#include <memory>
#include <vector>

namespace orv::mdb {

class File;
struct CatalogEntry;
struct PropertyBlock;

enum class ComplexKind { None, MultiValue, Attachment, VersionHistory, Unknown };

struct ComplexColumn {
    ComplexKind kind = ComplexKind::None;
    QString flatTable;       // the hidden table holding the values
    quint32 flatPage = 0;    // its definition
    int ownerColumn = -1;    // flat table column holding the row's id
    int keyColumn = -1;      // its autonumber key: the order values were added in
    int valueColumn = -1;    // the value, the file name, or the earlier text
    int dateColumn = -1;     // version history: when the text was written
    int valueType = 0;       // multi-valued: JetType of the values
    QString versionedField;  // version history: the append-only memo field it belongs to
    QString problem;         // why the values cannot be read; empty when they can
};

struct ColumnExtra {
    QString name;
    int resultType = 0;      // calculated: JetType of the stored value; 0 for other columns
    ComplexColumn complex;   // kind None for other columns

    bool isComplex() const { return complex.kind != ComplexKind::None; }
    // A complex column whose values can be read.
    bool hasValues() const
    {
        return complex.kind != ComplexKind::None && complex.kind != ComplexKind::Unknown && complex.problem.isEmpty();
    }
};

// One entry per column of the table's definition, in its order.
struct TableExtras {
    std::vector<ColumnExtra> columns;
    bool anyComplex() const;
};

// True when the definition has a calculated or complex column, which only
// describeColumns can read.
bool needsExtras(const TableDef &def);

// One row of MSysComplexColumns.
struct ComplexColumnRow {
    qint32 complexId = 0;
    qint32 tableId = 0;      // ConceptualTableID: the table's id in MSysObjects
    qint32 flatTableId = 0;
    qint32 typeTableId = 0;  // ComplexTypeObjectID: the template table
    QString columnName;
};

// Every row of MSysComplexColumns; none when the file has no such table.
Result<std::vector<ComplexColumnRow>> readComplexColumns(File &file, const std::vector<CatalogEntry> &catalog);

// What the file says about the calculated and complex columns of one table:
// ResultType from the table's stored properties, each complex column resolved
// to its flat table. Damage (an id MSysComplexColumns lacks, a flat or template
// table missing or unreadable) is recorded in ComplexColumn::problem, never an
// error: the other columns stay readable. Null when needsExtras is false.
std::shared_ptr<const TableExtras> describeColumns(File &file, const std::vector<CatalogEntry> &catalog,
                                                   const Result<std::vector<ComplexColumnRow>> &complexRows,
                                                   const CatalogEntry &table, const TableDef &def,
                                                   const std::vector<PropertyBlock> &blocks);

// The values of one table's complex columns, each flat table read whole on
// first need from a File of its own (a reader's page buffer is its own) and
// kept. A flat table that fails part way keeps what was read before.
class ComplexValues {
public:
    struct Item {
        Variant value;       // the value, the file name, or the text
        Variant date;        // version history: when; Null otherwise
        qint32 key = 0;
    };

    ComplexValues(QString fileName, std::shared_ptr<const TableExtras> extras);
    ~ComplexValues();
    ComplexValues(const ComplexValues &) = delete;
    ComplexValues &operator=(const ComplexValues &) = delete;

    // The items of row id in column: values and attachments in stored order,
    // versions newest first.
    const std::vector<Item> &items(int column, qint32 id);
    // The cell as the datasheet shows it: values and file names joined with
    // ", "; versions as "[date] text" joined with "; "; Null when there are none.
    Variant cell(int column, qint32 id);

private:
    struct Loaded {
        bool done = false;
        QHash<qint32, std::vector<Item>> byOwner;
    };
    void load(int column);

    QString m_fileName;
    std::shared_ptr<const TableExtras> m_extras;
    std::vector<Loaded> m_loaded;  // per column
    std::unique_ptr<File> m_file;  // owned; opened on first need
};

} // namespace orv::mdb
