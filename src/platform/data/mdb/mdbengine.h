#pragma once
// The Access engine: reads .mdb and .accdb files (Jet 3, Jet 4, ACE) through
// libmdb, always read-only.
//
// Tables are the local tables (system ones carry 0x80000002) and the links
// (0x40000000 to another Access file, Connect ";DATABASE=<file>"; 0x20000000
// through ODBC, Connect "ODBC;..."), in stored order; never forms, reports,
// macros or modules. The fields and indexes of an Access link come from the
// linked file, looked for as stored (relative names beside this file) and by
// its bare name beside this file. Queries are listed with their kind and SQL
// rebuilt from the file. Record sets read tables straight from the file and
// run filters, sorts, queries and SQL in an in-memory SQLite snapshot (see
// mdbsnapshot.h, accesssql.h).
//
// Every write (rename, delete, property value) fails with ReadOnlyDatabase
// naming the object; EngineFeatures are all false. Opening fails with
// FileNotFound for a missing file and NotADatabase, with a description, for
// a damaged, cut-off, encrypted or password-protected one.

#include "engine.h"

namespace orv {

Result<std::shared_ptr<Engine>> openMdbEngine(const QString &fileName);

// The version of libmdb in use ("1.0.0").
QString libmdbVersion();

} // namespace orv
