#pragma once
// The proof of a conversion: the target read back through the data-access
// objects (Orvale's own SQLite and PostgreSQL engines) against Orvale's
// reading of the Access source, value for value.

#include "convert.h"
#include "dao.h"

#include <QString>
#include <QStringList>

namespace orv::test {

// Every Access file of the fixtures folder, and of the folder
// ORVALE_CONVERT_FILES names (files the tests were not written for), by path.
QStringList accessFiles();

// A value as the proof compares a table's cells: exact, in one text form
// whatever the engine made of it (a Yes/No as 1 or 0, a Currency or Decimal
// as its shortest exact text, a date as ISO text, a GUID in lower case
// without braces, bytes as hex), by the Access column's DAO type.
QString exactCell(const Variant &v, int daoType);
// The same for a query's values, which the targets compute in their own
// arithmetic: numbers to 9 significant digits.
QString computedCell(const Variant &v, int daoType);

struct Proof {
    QStringList problems; // each difference found, said in full
    int tables = 0;       // tables compared
    int views = 0;        // views compared
    qint64 rows = 0;      // rows compared
};

// Every table and view the report says the conversion made: each table's
// rows in target (the columns it kept, by name) equal the source table's,
// and each view's rows equal what Orvale's reader gives for the query on the
// source; rows are compared as sets with their counts.
Proof proveConversion(Database &source, Database &target, const ConvertReport &report);

// The name a report's "became" gives ("table \"Orders\", 830 rows" -> Orders).
QString madeName(const QString &became);

} // namespace orv::test
