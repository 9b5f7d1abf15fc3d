#pragma once
// Record sets of a PostgreSQL database, read in a read-only transaction on
// the engine's record session: one session for all the record sets of an
// engine (of a viewer), handed from one to the next (pgengine_p.h), so a
// record set never waits on what the one before it holds.
//
// The source is a table or view when the lists name one so (pgnames.h; a
// qualified name of a visible one is found too), and is then quoted; anything
// else is the user's SQL, run as a query inside the record set's own, so it
// can only read and is one statement; EXPLAIN and SHOW, which cannot stand
// inside another query, run as they are (their rows kept, neither filtered
// nor sorted). Filters (applied in order) and the sort are PostgreSQL
// expressions; a bracketed name where a term begins ("[qty] desc") is taken
// as a quoted one. RecordRequest::limit bounds the query, so the server
// sorts only the top rows.
//
// The transaction is REPEATABLE READ READ ONLY, so the count and every page
// come from one snapshot, and nothing the user types can change the data
// (a function the role may call still does what it does, as in psql). The
// first page is read by a plain query with a LIMIT, so it gets the plans
// psql gets (a parallel scan, a top-N sort); from then on fetch(first,
// count) reads count rows at most through a server-side cursor: it is moved
// (MOVE ABSOLUTE) and the rows are fetched, so memory holds one page
// whatever the table's size. The row count is a count of the filtered rows
// on first request, kept after. While the server works, the stop check is
// asked; a stop cancels the statement (ErrorNumber::Cancelled), and the next
// call opens the record set again, as does a read whose connection was lost
// (once, on a new connection). A read that waits longer than the lock
// timeout for a lock another session holds fails with DatabaseLocked, naming
// it. The transaction ends when the record set is destroyed or another one
// takes the session.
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
