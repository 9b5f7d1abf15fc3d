#pragma once
// The PostgreSQL engine: a database on a server, reached through libpq with
// a connection string (pgconninfo.h), read and written.
//
// The tree's objects: tables are the ordinary, partitioned and foreign
// tables of every user schema, named as pgnames.h says (bare when the search
// path finds them, else "schema.name"); foreign tables are attached
// (0x20000000) with Connect "<wrapper>;server=<server>;<options>"; partitions
// are tables like their parents, listed beside them and saying whose
// partitions they are. Everything in pg_catalog, information_schema and
// pg_toast is a system table (0x80000002), views included. Queries are the
// views and materialized views of the user schemas.
//
// Writes: renames and deletes of tables, views, fields and indexes, a view's
// SQL, and the Description (COMMENT ON) of the database and of every object.
// Each runs in a transaction of its own with a lock timeout, so a change is
// whole or not at all, and a lock another session holds is reported as
// DatabaseLocked naming that session; reads wait no longer, and are reported
// the same way. A delete never cascades: objects that depend on it make the
// server refuse it, with the server's message, and a partitioned table that
// still has partitions is refused (NotSupported), naming them. A server that
// only reads (a hot standby, a read-only default) refuses every change at once
// with ReadOnlyDatabase, in the server's words and saying why; readOnlyReason()
// tells it beforehand, as last seen.
//
// Opening fails with ConnectionFailed (the server's message), with Cancelled
// when stopped or when the user declines the password prompt. The catalog is
// probed for what the engine reads (pgcatalog.h); a lost connection is made
// again as pgsession.h says.

#include "engine.h"

#include <functional>
#include <optional>

namespace orv {

struct PgOpenOptions {
    // Asked once when the server wants a password that neither the
    // connection string nor libpq's standard sources gave.
    std::function<std::optional<QString>(const QString &prompt)> askPassword;
    int lockTimeoutMs = 2000; // how long a change or a read waits for a lock another session holds
};

Result<std::shared_ptr<Engine>> openPgEngine(const QString &connection, const PgOpenOptions &options = {});

} // namespace orv
