/*
 * Wraps SQLite's C calls in owning objects and the layer's errors. SQL text passes through
 * sqlBytes into Statement::prepare, which refuses empty text and a second statement; the caller
 * then binds parameters, steps the statement and reads columns while a row is current. A failing
 * prepare or step goes to engineError, which reads the connection's latest message and so has to
 * run before the next call on that connection. queryValue and execute take the same path for
 * one-off statements.
 */
#include "sqlitedb.h"

#include "engine.h"
#include "interrupt.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace orv::sqlite {

QString quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString sqlFromBytes(const char *bytes, qsizetype size)
{
    // Nearly always valid UTF-8 (every schema's SQL is read this way): Qt's
    // own decoder then, a leading byte order mark kept as the character it is.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(QByteArrayView(bytes, size));
    if (!utf8.hasError())
        return decoded;
    // One bad byte is enough to drop Qt's result and decode the whole text again, since a
    // replacement character no longer tells which byte stood there.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QChar(b));
            ++i;
            continue;
        }
        // The length of the sequence b starts and the least code point it may
        // stand for (anything less is an overlong form).
        int length = 0;
        char32_t least = 0, cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, least = 0x80, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, least = 0x800, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, least = 0x10000, cp = b & 0x07;
        }
        bool valid = length > 0 && i + length <= size;
        // A continuation byte must have the form 10xxxxxx and adds six bits: E2 82 AC starts with
        // cp 2, goes to 0x82 and ends at 0x20AC.
        for (int k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Encoded surrogates are refused too: ED B2 80 would decode to U+DC80, which sqlBytes
        // would write back as the single byte 80. Refused, its three bytes come in one by one and
        // go back unchanged.
        valid = valid && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            // Only bytes from 0x80 up get here, so the result lies in U+DC80 to U+DCFF. Moving on
            // by one byte lets the next be judged afresh: E2 41 gives U+DCE2, then the letter A.
            out.append(QChar(char16_t(0xDC00 + b)));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += length;
    }
    return out;
}

QByteArray sqlBytes(const QString &sql)
{
    // Text without surrogates (nearly all) is plain UTF-8.
    const bool surrogates = std::any_of(sql.cbegin(), sql.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!surrogates)
        return sql.toUtf8();
    QByteArray out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = sql.at(i).unicode();
        char32_t cp = u;
        // A pair is looked for first, since its low half may itself lie in U+DC80 to U+DCFF and
        // would otherwise be taken for a stored byte.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(sql.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(u, sql.at(i + 1).unicode());
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out.append(char(u - 0xDC00)); // a byte that came in as no UTF-8
            continue;
        } else if (QChar::isSurrogate(u)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.append(char(cp));
        } else if (cp < 0x800) {
            out.append(char(0xC0 | (cp >> 6)));
            out.append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.append(char(0xE0 | (cp >> 12)));
            out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            out.append(char(0x80 | (cp & 0x3F)));
        } else {
            out.append(char(0xF0 | (cp >> 18)));
            out.append(char(0x80 | ((cp >> 12) & 0x3F)));
            out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            out.append(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void StatementFinalizer::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

std::optional<CompileProblem> compileProblem(sqlite3 *db, const QByteArray &head, const QString &expression,
                                             const QByteArray &tail)
{
    const QByteArray text = expression.toUtf8();
    const QByteArray sql = head + text + tail;
    sqlite3_stmt *raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    // After a failed prepare raw is null and finalizing it does nothing, so the message and offset
    // read below still belong to that prepare.
    sqlite3_finalize(raw);
    if (rc == SQLITE_OK)
        return std::nullopt;
    CompileProblem p{rc, QString::fromUtf8(sqlite3_errmsg(db)), {}};
    // The offset counts bytes from the start of the whole statement. It is -1 when SQLite names no
    // place, which is below head.size() and leaves the bare message.
    const int offset = sqlite3_error_offset(db);
    // An error at or after the end of the expression is taken to mean that it stopped short.
    // Otherwise the bytes before the error are decoded to count characters: in é+x, an error at x
    // lies 3 bytes in but follows 2 characters, so it is reported at character 3.
    if (p.message == u"incomplete input" || offset >= head.size() + text.size())
        p.reason = QCoreApplication::translate("orv::Sqlite", "it ends too early");
    else if (offset >= head.size())
        p.reason = QCoreApplication::translate("orv::Sqlite", "%1 at character %2")
                       .arg(p.message, QString::number(QString::fromUtf8(text.left(offset - head.size())).size() + 1));
    else
        p.reason = p.message;
    return p;
}

bool moreStatementsFollow(sqlite3 *db, const char *tail, const char *end)
{
    while (tail && tail < end && *tail) {
        sqlite3_stmt *next = nullptr;
        const char *nextTail = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &next, &nextTail);
        // Blanks and comments give no statement and SQLITE_OK. An error counts as another
        // statement, so text SQLite cannot parse is not passed over as if it were blank.
        const bool another = next != nullptr || rc != SQLITE_OK;
        sqlite3_finalize(next);
        if (another)
            return true;
        if (nextTail == tail)
            break;
        tail = nextTail;
    }
    return false;
}

namespace {

Error describedError(sqlite3 *db, int rc, const QString &context)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return makeError(ErrorNumber::DatabaseLocked,
                         QCoreApplication::translate("orv::Sqlite", "%1: the database is locked by another connection (%2).")
                             .arg(context, message));
    case SQLITE_READONLY:
        return makeError(ErrorNumber::ReadOnlyDatabase, QStringLiteral("%1: %2.").arg(context, message));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return makeError(ErrorNumber::NotADatabase, QStringLiteral("%1: %2.").arg(context, message));
    case SQLITE_INTERRUPT:
        return cancelledError();
    case SQLITE_NOMEM:
        return outOfMemoryError(context);
    default:
        return makeError(ErrorNumber::EngineError, QStringLiteral("%1: %2.").arg(context, message));
    }
}

} // namespace

Error engineError(sqlite3 *db, int rc, const QString &context)
{
    Error e = describedError(db, rc, context);
    e.engineCode = rc;
    return e;
}

void stopOnInterrupt(sqlite3 *db)
{
    // About every 10 to 50 microseconds of work: the check itself keeps to its
    // own pace (interrupt.h), so this only bounds how late a stop is seen.
    constexpr int StepsBetweenChecks = 4000;
    // A nonzero answer makes SQLite end the running statement. A connection has one progress
    // handler, so this call replaces an earlier one.
    sqlite3_progress_handler(
        db, StepsBetweenChecks, [](void *) { return interruptRequested() ? 1 : 0; }, nullptr);
}

Result<Statement> Statement::prepare(sqlite3 *db, const QString &sql, const QString &context)
{
    // tail points into this buffer, so it has to live until moreStatementsFollow has looked at the
    // rest.
    const QByteArray utf8 = sqlBytes(sql);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        return engineError(db, rc, context);
    // Ownership is taken before the next two checks, so an error return from either finalizes the
    // statement. Text of only blanks or comments prepares without error but leaves stmt null.
    Statement s(stmt, db, context);
    if (!stmt)
        return makeError(ErrorNumber::SyntaxError,
                         QCoreApplication::translate("orv::Sqlite", "%1: the statement is empty.").arg(context));
    if (moreStatementsFollow(db, tail, utf8.constData() + utf8.size()))
        return makeError(ErrorNumber::SyntaxError,
                         QCoreApplication::translate("orv::Sqlite", "%1: only one statement is allowed.").arg(context));
    return Result<Statement>(std::move(s));
}

Statement::Statement(sqlite3_stmt *stmt, sqlite3 *db, QString context)
    : m_stmt(stmt), m_db(db), m_context(std::move(context))
{
}

Statement::Statement(Statement &&other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_db(other.m_db), m_context(std::move(other.m_context))
{
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    // Without this test a self-move would finalize the handle and then store the same dead pointer
    // again.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_db = other.m_db;
        m_context = std::move(other.m_context);
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int parameter, const QString &text)
{
    // utf8 is gone when bind returns; SQLITE_TRANSIENT makes SQLite take its own copy before then.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement &Statement::bind(int parameter, qint64 value)
{
    sqlite3_bind_int64(m_stmt, parameter, value);
    return *this;
}

Statement &Statement::reset(const QString &context)
{
    // sqlite3_reset alone keeps the bound values, so they are cleared separately; a parameter not
    // bound again then reads as NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_context = context;
    return *this;
}

Result<bool> Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    return engineError(m_db, rc, m_context);
}

Status Statement::run()
{
    return eachRow([] {});
}

Status Statement::eachRow(const std::function<void()> &row)
{
    for (;;) {
        auto r = step();
        if (!r)
            return r.error();
        if (!*r)
            return {};
        // The columns belong to the current row, so the callback has to take what it needs before
        // the next step.
        row();
    }
}

QString Statement::text(int column) const
{
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count. SQL NULL gives a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QString Statement::sqlText(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return p ? sqlFromBytes(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Variant Statement::value(int column) const
{
    // The type is asked for before any read, because reading a column as another type may convert
    // it and leave its reported type undefined.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const qint64 v = integer(column);
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return Variant::longInt(qint32(v));
        return Variant::longLong(v);
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(m_stmt, column));
    // Text and BLOB both end here, so a BLOB's bytes are read as UTF-8 text.
    default:
        return Variant(text(column));
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

Result<Variant> queryValue(sqlite3 *db, const QString &sql, const QString &context)
{
    auto st = Statement::prepare(db, sql, context);
    if (!st)
        return st.error();
    auto row = st->step();
    if (!row)
        return row.error();
    // The Variant is built before st goes and finalizes the statement; further rows are not
    // fetched.
    return *row ? st->value(0) : Variant::null();
}

Status execute(sqlite3 *db, const QString &sql, const QString &context)
{
    auto st = Statement::prepare(db, sql, context);
    if (!st)
        return st.error();
    return st->run();
}

void ConnectionCloser::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

} // namespace orv::sqlite
