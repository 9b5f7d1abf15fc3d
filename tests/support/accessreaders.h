#pragma once
// A whole Access file as three independent readers see it, as text a test
// compares before and after a change:
//   ourReaderDump   this program's engine (libmdb underneath): every table
//                   (system tables too) with its fields, indexes, properties
//                   and rows, every query with its SQL and properties, the
//                   database's properties;
//   mdbToolsDump    mdbtools' programs: mdb-tables, mdb-schema, mdb-export
//                   of every table, mdb-prop of every table, mdb-queries;
//   mdbReaderDump   the npm package mdb-reader (scripts/mdbreader installs it
//                   into the build folder): every table with its columns and
//                   rows, system tables included (so properties, queries and
//                   relationships come through MSysObjects, MSysQueries and
//                   MSysRelationships).
// Each returns the text, or a line starting "ERROR" when the reader fails.
// Tables come in the order of their names and each table's rows sorted, not
// in the order the reader met them: a catalog row or a row that moves to
// another page (as an update may move it) changes where readers meet it,
// never what it holds.

#include <QString>
#include <QStringList>

namespace orv::test {

QString ourReaderDump(const QString &path);

// Whether mdbtools' programs are installed; the dump is empty otherwise.
bool mdbToolsAvailable();
QString mdbToolsDump(const QString &path);

// Where mdb-reader was installed (ORVALE_MDBREADER_DIR, else the build's
// folder); empty when it is absent (tests then skip, saying
// mdbReaderMissingMessage()).
QString mdbReaderDir();
QString mdbReaderMissingMessage();
QString mdbReaderDump(const QString &path);

// The lines of `after` that differ from `before`, as a short diff ("- line",
// "+ line"), for failure messages and for checking that only the expected
// lines changed.
QStringList changedLines(const QString &before, const QString &after);

} // namespace orv::test
