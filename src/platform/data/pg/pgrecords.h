#pragma once
// Record sets of a PostgreSQL database: a server-side cursor on a session of
// their own, in a read-only transaction.
//
// The source is a table or view when the lists name one so (pgnames.h; a
// qualified name of a visible one is found too), and is then quoted; anything
// else is the user's SQL, run as the query of a cursor, so it can only read
// and is one statement. Filters (applied in order) and the sort are
// PostgreSQL expressions; a bracketed name where a term begins ("[qty] desc")
// is taken as a quoted one. RecordRequest::limit bounds the cursor's query,
// so the server sorts only the top rows.
//
// The transaction is REPEATABLE READ READ ONLY, so the count and every page
// come from one snapshot, and nothing the user types can change the data.
// fetch(first, count) reads count rows at most: the cursor is moved on the
// server (MOVE ABSOLUTE) and the rows are fetched, so memory holds one page
// whatever the table's size. The row count is a count of the filtered rows
// on first request, kept after. While the server works, the stop check is
// asked; a stop cancels the statement (ErrorNumber::Cancelled), and the next
// call opens the cursor again. The session and its transaction end when the
// cursor is destroyed.
//
// Failures at open: SQL the server cannot read gives SyntaxError with its
// message; a source that is neither a table, a view nor a query gives
// ItemNotFound naming it; a table-type request on anything but a table gives
// NotSupported.

#include "engine.h"

namespace orv::pg {

class PgEngine;

Result<std::unique_ptr<RecordCursor>> openPgRecords(PgEngine &engine, const RecordRequest &request);

} // namespace orv::pg
