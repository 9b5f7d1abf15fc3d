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
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class ConvertOptionsPrivate;
class ConvertReportPrivate;

/// How far a conversion has come. A plain value whose members are fixed: what
/// a later version tells of a conversion's progress comes in a type of its own.
struct ConvertProgress {
    QString stage;        ///< what is being done ("Copying rows", "Indexes", "Queries" ...)
    QString object;       ///< the table or query at hand; empty between them
    qint64 rowsDone = 0;  ///< rows copied so far
    qint64 rowsTotal = 0; ///< rows to copy in all, as the Access file counts them
};

/// How a conversion goes (convert()). A value (copied whole); its settings
/// are kept behind a d-pointer, so a later version adds options without
/// changing its layout. Made as it is, it fills the schema "public", refuses
/// a target that holds tables, reports no progress and asks for no password.
class ORVALE_EXPORT ConvertOptions {
public:
    /// Called every few milliseconds while the conversion runs (also while it
    /// waits for a server), with where it is; returning false stops it: the
    /// conversion then fails with error 3059 and the target is left as it was.
    using ProgressFunction = std::function<bool(const ConvertProgress &)>;
    /// Asked once when a PostgreSQL server wants a password that neither the
    /// connection string nor libpq's own sources gave; nothing declines.
    using PasswordFunction = std::function<std::optional<QString>(const QString &prompt)>;

    /// The options as described above: schema "public", nothing else.
    ConvertOptions();
    /// A copy: the same settings, callbacks included.
    ConvertOptions(const ConvertOptions &other);
    /// Takes other's settings, callbacks included.
    ConvertOptions &operator=(const ConvertOptions &other);
    ~ConvertOptions();

    /// PostgreSQL: the schema to fill; made when it does not exist.
    QString schema() const;
    /// Names the schema to fill.
    void setSchema(const QString &schema);
    /// Whether a target that already holds tables or views has them dropped
    /// first (never cascading: an object of another schema that depends on
    /// one stops the conversion). Without it such a target is refused.
    bool replace() const;
    /// Replaces what the target holds, or refuses such a target.
    void setReplace(bool on);
    /// The progress callback, or none.
    const ProgressFunction &progress() const;
    /// Sets the progress callback (an empty function for none).
    void setProgress(ProgressFunction progress);
    /// The password question, or none.
    const PasswordFunction &askPassword() const;
    /// Sets the password question (an empty function for none).
    void setAskPassword(PasswordFunction askPassword);

private:
    std::unique_ptr<ConvertOptionsPrivate> d;
};

/// What a conversion made of each object. A value (copied whole) that only
/// convert() fills; its contents are kept behind a d-pointer, so a later
/// version tells more without changing its layout.
class ORVALE_EXPORT ConvertReport {
public:
    /// One object of the Access file. A plain value whose members are fixed:
    /// what a later version tells of an object comes in a type of its own.
    struct Entry {
        QString kind;   ///< "database", "table", "field", "index", "relationship", "query", "linked table"
        QString object; ///< its Access name; a field or index as "table.name"
        QString became; ///< what it became in the target
        QString note;   ///< every loss or change, "; " between them; empty when it came over whole
    };

    /// An empty report: no entries, nothing counted.
    ConvertReport();
    /// A copy of every entry and count.
    ConvertReport(const ConvertReport &other);
    /// Takes other's entries and counts.
    ConvertReport &operator=(const ConvertReport &other);
    ~ConvertReport();

    /// The objects: each table with its fields and indexes, the
    /// relationships, queries and linked tables, the database.
    const std::vector<Entry> &entries() const;
    /// The target, as named (without a password).
    QString target() const;
    /// Rows copied, child tables' included.
    qint64 rows() const;
    /// Tables made, child tables and the report's included.
    int tables() const;
    /// Queries made views.
    int views() const;
    /// Queries kept in orvale_access_queries.
    int keptQueries() const;
    /// Linked tables, not copied.
    int linkedTables() const;

    /// The entries with a note.
    int notes() const;
    /// The report as tab-separated lines (kind, object, became, note), a
    /// header line first; a tab, line break, carriage return or backslash
    /// inside a value is written as a backslash and t, n, r or a second
    /// backslash.
    QString text() const;
    /// One line: what was made, and how many entries have a note.
    QString summary() const;

private:
    friend class ConvertReportPrivate;
    std::unique_ptr<ConvertReportPrivate> d;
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
