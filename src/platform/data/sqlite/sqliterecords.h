#pragma once
// Record sets of SQLite files: rows fetched in pages on a read-only connection
// of their own.
//
// The source is a table or view when it is exactly (case-sensitively) the name
// of one, and is then quoted as an identifier; anything else is taken as an SQL
// query. A query source and every filter and sort expression are the user's own
// text: they are run as written, but only as one statement, only if SQLite
// deems it read-only, and on a connection opened SQLITE_OPEN_READONLY with
// PRAGMA query_only on and an authorizer that allows nothing but reading (and
// what the modules of virtual tables do for themselves to read them, such as
// FTS5, FTS4 and R*Tree), so nothing the user types can change the file. The
// cursor keeps the connection open until it is destroyed; it never holds a
// transaction between fetches.
//
// Failures at open: SQL SQLite cannot compile, and more than one statement,
// give ErrorNumber::SyntaxError with SQLite's message. Each filter and the
// sort are checked alone first: a mistake in one gives SyntaxError with a
// description that quotes the expression and says what is wrong where in it,
// never the statement built around it. A source that is neither a table, a
// view nor a query gives ErrorNumber::ItemNotFound naming it; a statement that
// would write gives ErrorNumber::ReadOnlyDatabase; a table-type request on
// anything but a table, and a virtual table whose module this program lacks,
// give ErrorNumber::NotSupported; a sort whose text leaves a comment or a
// quoted text open gives SyntaxError. Any work on the connection (opening,
// counting, fetching) stops when an InterruptScope asks it to (interrupt.h)
// and then fails with ErrorNumber::Cancelled; the cursor stays usable.
//
// Paging: fetch(first, count) reads at most count rows. A table with rowids
// that is not sorted is paged by key (the keys of the rows seen are kept as
// sparse checkpoints, and pages near the end are read backwards from the last
// key), so any page costs about one page of reading. Other record sets step
// one statement forward (skipped rows are stepped inside SQLite, never read
// out). Going back, a sorted table reads the rows again by their keys, which
// it wrote to a temporary file as it passed them (8 bytes a record); a view
// or an SQL statement runs again from the start.
//
// Sorting: opening a sorted record set costs about one pass over its rows,
// not a sort of them all: its first rows (the request's limit, or about the
// viewer's first page when there is none) come from SQLite's top-N sort, and
// the full sort runs when a row beyond them is first fetched. Rows that sort
// alike come in the order of their key (or, without one, of their columns),
// the same both ways.
//
// The row count is computed on first request and kept; a sorted record set
// usually knows it from the pass that opened it, without counting again. Rows changed by another program while a record set
// is open may show at shifted positions; nothing is locked between fetches.

#include "engine.h"

namespace orv {

Result<std::unique_ptr<RecordCursor>> openSqliteRecords(const QString &fileName, const RecordRequest &request);

// The DAO type (DaoType) of a record set's column declared with this SQLite
// type name: the type its Field reports (sqlitetypes.h); an empty declaration
// (a computed column) is Text.
int daoTypeOfDeclared(const QString &declaredType);

} // namespace orv
