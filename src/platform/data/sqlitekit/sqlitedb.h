#pragma once
// The one SQLite toolkit of the layer, used by the SQLite engine, its record
// sets and the Access engine's in-memory copy: identifier quoting, ownership
// of connections and prepared statements, the one-statement rule for text
// from outside, and the mapping of SQLite result codes to the layer's errors.
// Nothing here throws; every failure is an Error whose description carries
// SQLite's own message after the caller's context ("Cannot rename table 'A'").

#include "error.h"
#include "variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::sqlite {

// name as an SQL identifier: in double quotes, inner quotes doubled. The only
// way a name from a file or a user goes into SQL text.
QString quoteIdentifier(const QString &name);

// SQL text as SQLite holds it, byte for byte, so that stored SQL written back
// (a table made again, an index or trigger re-created) keeps bytes that are
// no UTF-8 (another program's, in a string or a comment): such a byte comes
// in as the lone surrogate U+DC80 + byte, which sqlBytes turns back into the
// byte; valid UTF-8 reads as QString::fromUtf8 reads it. Statement::prepare
// writes its text with sqlBytes.
QString sqlFromBytes(const char *bytes, qsizetype size);
QByteArray sqlBytes(const QString &sql);

// Owners of SQLite's own handles: finalized (closed with sqlite3_close_v2, so
// statements still open do not leak it) when they go.
struct StatementFinalizer {
    void operator()(sqlite3_stmt *stmt) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
struct ConnectionCloser {
    void operator()(sqlite3 *db) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Whether the text from tail to end holds another statement (or text SQLite
// cannot read) beyond blanks, comments and semicolons; tail is where
// sqlite3_prepare left off. The rule that user text is one statement only.
bool moreStatementsFollow(sqlite3 *db, const char *tail, const char *end);

// Why expression, put between head and tail as part of one statement, does
// not compile on db (the statement is only prepared, never run), said in the
// expression's own terms: SQLite's message with the character of the
// expression it points at ("no such column: x at character 3"), or "it ends
// too early"; never the statement built around it. Nothing when it compiles.
struct CompileProblem {
    int code = 0;    // SQLite's result code
    QString message; // SQLite's message as it stands
    QString reason;  // what is wrong, in the expression's terms
};
std::optional<CompileProblem> compileProblem(sqlite3 *db, const QByteArray &head, const QString &expression,
                                             const QByteArray &tail);

// The error for SQLite result code rc on db, described as context + ": " +
// SQLite's message, with rc (the extended code, as every connection of the
// layer reports them) as its engineCode. Busy and locked map to
// DatabaseLocked, read-only to ReadOnlyDatabase, damaged files to
// NotADatabase, a statement stopped by stopOnInterrupt to Cancelled
// (cancelledError()), the rest to EngineError.
Error engineError(sqlite3 *db, int rc, const QString &context);

// Lets an InterruptScope (interrupt.h) stop db's statements: a progress
// handler asks interruptRequested() every few thousand steps of SQLite's
// virtual machine, and a statement it stops fails with SQLITE_INTERRUPT. What
// the statement changed is rolled back as for any failure.
void stopOnInterrupt(sqlite3 *db);

// A prepared statement, finalized when it goes. Columns and parameters count from 0
// and 1 as in SQLite. The connection is not owned and must outlive the statement.
class Statement {
public:
    // Prepares one statement; fails when sql holds anything after it but
    // whitespace and comments, so user text can never smuggle in a second one.
    static Result<Statement> prepare(sqlite3 *db, const QString &sql, const QString &context);

    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    Statement &bind(int parameter, const QString &text);
    Statement &bind(int parameter, qint64 value);
    // Ready to run again from the start, its parameters unbound; failures then
    // carry context. For a statement a caller keeps prepared and runs often.
    Statement &reset(const QString &context);

    // true: a row is ready; false: done. Failures carry the context given to prepare.
    Result<bool> step();
    // Runs to the end, ignoring rows.
    Status run();
    // Runs to the end, calling row for each row (which reads the columns
    // from this statement); the first failure stops it.
    Status eachRow(const std::function<void()> &row);

    QString text(int column) const;
    // The column as SQL text read by sqlFromBytes: stored SQL, every byte kept.
    QString sqlText(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // The column as a property value: Null, Long (or LongLong when it does not fit), Double or String.
    Variant value(int column) const;
    int columnCount() const;
    // The statement itself, for the calls this class does not wrap (values
    // copied as SQLite holds them); still owned here.
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    Statement(sqlite3_stmt *stmt, sqlite3 *db, QString context);
    sqlite3_stmt *m_stmt = nullptr; // owned
    sqlite3 *m_db = nullptr;        // not owned
    QString m_context;
};

// Runs one statement that returns at most a value: its first column of the first row,
// or Null when there is no row.
Result<Variant> queryValue(sqlite3 *db, const QString &sql, const QString &context);
Status execute(sqlite3 *db, const QString &sql, const QString &context);

} // namespace orv::sqlite
