#pragma once
// Opening a database: a file, or a PostgreSQL server named by a connection
// string. A file's engine is chosen from its first bytes, never from its
// name: SQLite files and Access (Jet 3, Jet 4, ACE) files. A missing file
// fails with error 3024 and nothing is created; a file that is neither fails
// with error 3343. Only regular files are read: a directory, a FIFO, a socket
// or a device fails with 3343 before anything opens it (a FIFO would block the
// reader until some writer came, a device could read for ever). A connection
// string opens the PostgreSQL engine (pg/pgengine.h) instead: a URI
// (postgresql://..., postgres://...) always, libpq's key=value form unless a
// file of exactly that name exists.

#include "dao.h"
#include "engine.h"

#include <functional>
#include <optional>
#include <vector>

namespace orv::DBEngine {

enum class FileKind { Missing, NotRegular, Unreadable, Unknown, Sqlite, Access };

// What the file's header says it is; NotRegular without opening it.
FileKind sniff(const QString &fileName);
// What kind of thing other than a regular file the name is ("a directory",
// "a FIFO", ...), for messages; empty for a regular or a missing file.
QString nonRegularKind(const QString &fileName);

// Whether name is a connection string rather than a file name, decided on
// the name exactly as given: a URI always is; key=value pairs of libpq's keys
// are, unless a file of exactly that name exists; a name from which this
// process took secrets (withoutPassword) always is, whatever files exist.
// Checks for missing or unreadable files leave such a name alone.
bool isConnectionString(const QString &name);

// The name to keep, show and persist: a connection string without its
// secrets (its password and every other option libpq hides), which this
// process then keeps in memory for later opens of the same name; any other
// name as it is.
QString withoutPassword(const QString &name);

// Whether a program's word may hold a connection string's secret, told from
// its text alone (libpq is not loaded for words that plainly hold none).
bool mayHoldSecret(const char *word);

struct OpenOptions {
    // Asked once, when a server wants a password that the connection string,
    // the memory of this process and libpq's standard sources did not give;
    // returns nothing when the user declines. Empty: nobody is asked.
    std::function<std::optional<QString>(const QString &prompt)> askPassword;
};

// A library the engines are built on, as an About box names it.
struct Library {
    QString name;    // "SQLite"
    QString version; // "3.40.1", or how it comes to be loaded
    QString licence; // its licence, in a few words of the user's language
};
// SQLite, libmdb and libpq, in that order. libpq's version is told once it
// is loaded (with the first connection string), "not loaded yet" (in the
// user's language) before: asking never loads it.
std::vector<Library> libraries();

Result<std::shared_ptr<Database>> openDatabase(const QString &name);
Result<std::shared_ptr<Database>> openDatabase(const QString &name, const OpenOptions &options);

// The records of one request, for a caller that reads them and nothing more
// (`orvale records`): an SQLite file's are read through the record set's own
// connection alone, without the one that reads and checks the schema for the
// objects, which is half of a small job. Fails as openDatabase() would, then
// as the record set would.
struct RecordsOnly {
    std::shared_ptr<Database> database; // what the cursor needs kept open; null when nothing
    std::unique_ptr<RecordCursor> cursor;
};
Result<RecordsOnly> openRecordsOnly(const QString &name, const RecordRequest &request);

// For tests: while set, every open goes through opener instead of the file
// engines (a missing file still fails first with 3024 unless the opener
// answers for it). Pass an empty function to restore.
using Opener = std::function<Result<std::shared_ptr<Engine>>(const QString &fileName)>;
void setOpenerForTesting(Opener opener);

} // namespace orv::DBEngine
