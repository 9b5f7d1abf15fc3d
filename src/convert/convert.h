#pragma once
/// @file convert.h
/// Converting an Access database (.mdb, .accdb) into a new SQLite file or an
/// empty PostgreSQL schema: its tables with their rows, keys, indexes and
/// rules, its relationships as foreign keys, its select and union queries as
/// views, and a report of every object, what it became and every loss or
/// change, printed by the caller and kept in the target as the table
/// orvale_conversion_report. Queries that have no view form are kept as
/// text in orvale_access_queries (name, kind, sql); linked tables are not
/// copied.
///
/// Everything is written in one transaction: a conversion that fails or is
/// stopped leaves the target as it was (an SQLite file it made is removed).
/// A target that already holds tables or views is refused unless
/// ConvertOptions::replace. Names are quoted, never changed, except where
/// the target cannot take them (a PostgreSQL name of more than 63 bytes, an
/// SQLite name starting with "sqlite_", an index name taken in the target's
/// one namespace): the report says so.

#include "error.h"
#include "orvale_export.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orv {

/// How far a conversion has come.
struct ConvertProgress {
    QString stage;        ///< what is being done ("Copying rows", "Indexes", "Queries" ...)
    QString object;       ///< the table or query at hand; empty between them
    qint64 rowsDone = 0;  ///< rows copied so far
    qint64 rowsTotal = 0; ///< rows to copy in all, as the Access file counts them
};

/// How a conversion goes (convert()).
struct ConvertOptions {
    /// PostgreSQL: the schema to fill; made when it does not exist.
    QString schema = QStringLiteral("public");
    /// A target that already holds tables or views has them dropped first
    /// (never cascading: an object of another schema that depends on one
    /// stops the conversion). Without it such a target is refused.
    bool replace = false;
    /// Called every few milliseconds while the conversion runs (also while it
    /// waits for a server), with where it is; returning false stops it: the
    /// conversion then fails with error 3059 and the target is left as it was.
    std::function<bool(const ConvertProgress &)> progress;
    /// Asked once when a PostgreSQL server wants a password that neither the
    /// connection string nor libpq's own sources gave; nothing declines.
    std::function<std::optional<QString>(const QString &prompt)> askPassword;
};

/// What a conversion made of each object.
struct ORVALE_EXPORT ConvertReport {
    /// One object of the Access file.
    struct Entry {
        QString kind;   ///< "database", "table", "field", "index", "relationship", "query", "linked table"
        QString object; ///< its Access name; a field or index as "table.name"
        QString became; ///< what it became in the target
        QString note;   ///< every loss or change, "; " between them; empty when it came over whole
    };
    std::vector<Entry> entries; ///< the objects: each table with its fields and indexes, the relationships, queries and linked tables, the database
    QString target;          ///< the target, as named (without a password)
    qint64 rows = 0;         ///< rows copied, child tables' included
    int tables = 0;          ///< tables made, child tables and the report's included
    int views = 0;           ///< queries made views
    int keptQueries = 0;     ///< queries kept in orvale_access_queries
    int linkedTables = 0;    ///< linked tables, not copied

    /// The entries with a note.
    int notes() const;
    /// The report as tab-separated lines (kind, object, became, note), a
    /// header line first; a tab, line break, carriage return or backslash
    /// inside a value is written as a backslash and t, n, r or a second
    /// backslash.
    QString text() const;
    /// One line: what was made, and how many entries have a note.
    QString summary() const;
};

/// Converts the Access file source into target: an SQLite file to make (or,
/// with replace, to empty first), or a PostgreSQL connection string
/// (postgresql://..., key=value) whose schema options.schema is filled. Fails
/// with 3024 when source does not exist, 3343 when it is no Access file or
/// target is neither a new file nor an SQLite database, 3012 when target
/// holds tables and replace is not set, 3151 when the server cannot be
/// reached, 3059 when stopped, and with the target's error when it refuses
/// what the conversion must write; the target is then as it was.
ORVALE_EXPORT Result<ConvertReport> convert(const QString &source, const QString &target,
                                            const ConvertOptions &options = {});

} // namespace orv
