#include "pgrecords.h"

#include "pgengine_p.h"
#include "pgsql.h"
#include "pgtypes.h"

#include <QCoreApplication>

#include <libpq-fe.h>

namespace orv::pg {

namespace {

using Rows_ = std::vector<std::vector<Variant>>;

const QString kCursor = QStringLiteral("orv_records");

// How the server's rows become the record set's.
Rows_ rowsOf(PGresult *r, const std::vector<Oid> &types)
{
    const int got = PQntuples(r);
    const int columns = PQnfields(r);
    Rows_ out;
    out.reserve(size_t(got));
    for (int i = 0; i < got; ++i) {
        std::vector<Variant> row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(r, i, c))
                row.push_back(Variant::null());
            else
                row.push_back(valueOf(c < int(types.size()) ? types[size_t(c)] : 0, PQgetvalue(r, i, c),
                                      PQgetlength(r, i, c)));
        }
        out.push_back(std::move(row));
    }
    return out;
}

class PgRecordCursor final : public RecordCursor {
public:
    struct Plan {
        QString query;      // without the request's limit
        QString countQuery;
        qint64 limit = -1;  // the most rows the record set yields, -1: no bound
        QString context;
        QString relationOid; // the source's, when it is a table or view
        bool reading = false; // an EXPLAIN or SHOW: run as it is, its rows kept
    };
    PgRecordCursor(std::shared_ptr<PgEngine> engine, Plan plan) : m_engine(std::move(engine)), m_plan(std::move(plan)) {}
    ~PgRecordCursor() override;

    Status open();
    // After open() failed on the query: where in the query the server found
    // the fault (in characters from 1; 0 when it named no place), and its message.
    int errorPosition() const { return m_errorPosition; }
    const QString &errorMessage() const { return m_errorMessage; }
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override;
    Result<Rows_> fetch(qint64 first, int count) override;

private:
    // The engine's record session, made this record set's: the one that had
    // it before lets go of its transaction. Opens the transaction (and learns
    // the columns) when this record set has none open.
    Result<Session *> acquire();
    Result<Rows_> fetchOnce(qint64 first, int count);
    Error failed(const Error &e);
    QString limited(qint64 rows) const;

    std::shared_ptr<PgEngine> m_engine;
    Plan m_plan;
    std::vector<ColumnInfo> m_columns;
    std::vector<Oid> m_types;
    bool m_open = false;     // a transaction of this record set is open on the session
    bool m_declared = false; // and its cursor
    qint64 m_position = 0;   // the index of the row the cursor's next FETCH returns
    Rows_ m_firstPage;       // read by a plain query (the plans psql gets), from row 0
    bool m_firstPageRead = false;
    std::optional<Rows_> m_all; // an EXPLAIN's or SHOW's rows
    std::optional<qint64> m_count;
    int m_errorPosition = 0;
    QString m_errorMessage;
};

PgRecordCursor::~PgRecordCursor()
{
    const std::shared_ptr<RecordSession> &slot = m_engine->recordSession();
    if (slot->owner == this) {
        if (slot->session)
            slot->session->rollback();
        slot->owner = nullptr;
    }
}

QString PgRecordCursor::limited(qint64 rows) const
{
    const qint64 n = m_plan.limit >= 0 ? std::min(rows, m_plan.limit) : rows;
    return m_plan.query + QStringLiteral("\nLIMIT %1").arg(n);
}

Error PgRecordCursor::failed(const Error &e)
{
    return m_engine->lockedError(e, m_plan.relationOid, false);
}

Result<Session *> PgRecordCursor::acquire()
{
    const std::shared_ptr<RecordSession> &slot = m_engine->recordSession();
    if (!slot->session) {
        auto session = m_engine->session().another();
        if (!session)
            return session.error();
        slot->session = std::move(*session);
    }
    Session &session = *slot->session;
    if (slot->owner != this) {
        session.rollback(); // the record set before lets go: its next read opens again
        slot->owner = this;
        m_open = false;
    }
    // After a failure (a stop, a lost connection) the transaction is gone:
    // begun again, with the cursor at its start.
    if (m_open && (session.inFailedTransaction() || !session.inTransaction())) {
        session.rollback();
        m_open = false;
    }
    if (m_open)
        return &session;
    m_declared = false;
    m_position = 0;
    m_count.reset();
    m_firstPageRead = false;
    m_firstPage.clear();
    if (Status s = session.command(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), m_plan.context); !s)
        return failed(s.error());
    m_open = true;
    if (m_plan.reading) {
        // Through the extended protocol: one statement, inside the read-only transaction.
        auto rows = session.query(m_plan.query, {}, m_plan.context);
        if (!rows) {
            m_errorPosition = session.lastErrorPosition();
            m_errorMessage = session.lastErrorMessage();
            return failed(rows.error());
        }
        PGresult *r = rows->get();
        if (m_columns.empty())
            for (int i = 0; i < PQnfields(r); ++i) {
                m_types.push_back(PQftype(r, i));
                m_columns.push_back({QString::fromUtf8(PQfname(r, i)), daoTypeOf(PQftype(r, i))});
            }
        m_all = rowsOf(r, m_types);
        return &session;
    }
    if (m_columns.empty()) {
        // Parsed and checked, not run: the first page is read by a plain query.
        auto described = session.describe(m_plan.query, m_plan.context);
        if (!described) {
            m_errorPosition = session.lastErrorPosition();
            m_errorMessage = session.lastErrorMessage();
            return failed(described.error());
        }
        PGresult *r = described->get();
        for (int i = 0; i < PQnfields(r); ++i) {
            m_types.push_back(PQftype(r, i));
            m_columns.push_back({QString::fromUtf8(PQfname(r, i)), daoTypeOf(PQftype(r, i))});
        }
    }
    return &session;
}

Status PgRecordCursor::open()
{
    auto session = acquire();
    if (!session)
        return session.error();
    return {};
}

Result<qint64> PgRecordCursor::rowCount()
{
    if (m_count && m_engine->recordSession()->owner == this && m_open)
        return *m_count;
    if (m_all && m_engine->recordSession()->owner == this && m_open)
        return qint64(m_all->size());
    for (int attempt = 0;; ++attempt) {
        auto session = acquire();
        if (!session)
            return session.error();
        if (m_all)
            return qint64(m_all->size());
        if (m_count)
            return *m_count;
        auto n = (*session)->value(m_plan.countQuery, {}, m_plan.context);
        if (!n) {
            if (n.error().number == ErrorNumber::ConnectionFailed && attempt == 0)
                continue; // its transaction went with the connection: once more on a new one
            return failed(n.error());
        }
        m_count = n->value_or(QStringLiteral("0")).toLongLong();
        if (m_plan.limit >= 0)
            m_count = std::min(*m_count, m_plan.limit);
        return *m_count;
    }
}

Result<Rows_> PgRecordCursor::fetch(qint64 first, int count)
{
    if (first < 0 || count <= 0)
        return Rows_{};
    auto rows = fetchOnce(first, count);
    // A read whose connection was lost: its transaction is gone, so the
    // record set opens again on a new connection and reads once more.
    if (!rows && rows.error().number == ErrorNumber::ConnectionFailed)
        rows = fetchOnce(first, count);
    return rows;
}

Result<Rows_> PgRecordCursor::fetchOnce(qint64 first, int count)
{
    auto acquired = acquire();
    if (!acquired)
        return acquired.error();
    Session &session = **acquired;
    if (m_all) {
        if (first >= qint64(m_all->size()))
            return Rows_{};
        const auto from = m_all->begin() + first;
        return Rows_(from, from + std::min<qint64>(count, qint64(m_all->size()) - first));
    }
    if (m_count) {
        if (first >= *m_count)
            return Rows_{};
        count = int(std::min<qint64>(count, *m_count - first));
    }
    if (m_plan.limit >= 0 && first >= m_plan.limit)
        return Rows_{};
    // The first page as psql would read it: a plain query with a limit gets
    // the plans a cursor never gets (a parallel scan, a top-N sort).
    if (!m_firstPageRead && first == 0 && !m_declared) {
        auto page = session.query(limited(count), {}, m_plan.context);
        if (!page) {
            m_errorPosition = session.lastErrorPosition();
            m_errorMessage = session.lastErrorMessage();
            return failed(page.error());
        }
        m_firstPage = rowsOf(page->get(), m_types);
        m_firstPageRead = true;
        if (int(m_firstPage.size()) < count)
            m_count = qint64(m_firstPage.size());
        return m_firstPage;
    }
    if (m_firstPageRead && first + count <= qint64(m_firstPage.size()))
        return Rows_(m_firstPage.begin() + first, m_firstPage.begin() + first + count);
    if (!m_declared) {
        // Through the extended protocol: the user's text cannot bring a second statement.
        const QString query = m_plan.limit >= 0 ? limited(m_plan.limit) : m_plan.query;
        if (Status s = session.execute(QStringLiteral("DECLARE %1 SCROLL CURSOR FOR ").arg(kCursor) + query, {},
                                       m_plan.context);
            !s)
            return failed(s.error());
        m_declared = true;
        m_position = 0;
    }
    if (first != m_position) {
        // MOVE ABSOLUTE n leaves the cursor on row n (from 1), so the next
        // FETCH starts at index n.
        if (Status s = session.command(QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(first).arg(kCursor), m_plan.context); !s)
            return failed(s.error());
        m_position = first;
    }
    auto rows = session.query(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(kCursor), {}, m_plan.context);
    if (!rows)
        return failed(rows.error());
    Rows_ out = rowsOf(rows->get(), m_types);
    const int got = int(out.size());
    m_position = first + got;
    if (got < count)
        m_count = m_position;
    return out;
}

// One of the user's filters or the sort, as it stands in the query built around it.
struct PlacedExpression {
    qsizetype start = 0;  // its first character in the query, from 0
    qsizetype length = 0; // as written into the query (brackets made quoted names)
    bool sort = false;    // the sort, else a filter
    QString given;        // as the user wrote it
};

// The first ')' of text (outside quotes) that closes a bracket text did not
// open, from 0; -1 when there is none.
qsizetype strayClosingBracket(const QString &text)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth < 0) {
            return i;
        }
    }
    return -1;
}

// The server's fault at position (from 1) of the query, told in the terms of
// the expression it lies in, or right after (which it then ended too early);
// nothing when it lies elsewhere (in the source).
std::optional<Error> faultOfExpression(const std::vector<PlacedExpression> &placed, int position, const QString &message)
{
    const qsizetype at = position - 1;
    for (const PlacedExpression &p : placed) {
        if (at < p.start || at > p.start + p.length + 2)
            continue;
        // Past its end, the fault is in the bracket or line put after it:
        // the expression closed a bracket too many, or ended too early.
        const qsizetype stray = strayClosingBracket(p.given);
        const QString reason =
            stray >= 0 ? QCoreApplication::translate("orv::PostgreSQL", "the ')' at character %1 closes a bracket that was not opened").arg(stray + 1)
            : at >= p.start + p.length || message.endsWith(QStringLiteral("at end of input"))
                ? QCoreApplication::translate("orv::PostgreSQL", "it ends too early")
                : QCoreApplication::translate("orv::PostgreSQL", "%1 at character %2").arg(message, QString::number(at - p.start + 1));
        return makeError(ErrorNumber::SyntaxError,
                         (p.sort ? QCoreApplication::translate("orv::PostgreSQL", "The sort '%1' cannot be used: %2.")
                                 : QCoreApplication::translate("orv::PostgreSQL", "The filter '%1' cannot be used: %2."))
                             .arg(p.given, reason));
    }
    return std::nullopt;
}

} // namespace

Result<std::unique_ptr<RecordCursor>> openPgRecords(PgEngine &engine, const RecordRequest &request)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot open the record set '%1'").arg(request.source);
    auto source = engine.findSource(request.source, context);
    if (!source)
        return source.error();
    const bool isTableType = request.type == 1; // Recordset::Table
    if (isTableType && (!*source || (*source)->isView()))
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::PostgreSQL", "A table-type record set can only be opened on a table; '%1' is not one.")
                             .arg(request.source));
    PgRecordCursor::Plan plan;
    plan.context = context;
    plan.limit = request.limit;
    QString query;
    if (*source) {
        query = QStringLiteral("SELECT * FROM %1").arg(qualified((*source)->schema, (*source)->name));
        plan.relationOid = (*source)->oid;
    } else if (isReadingStatement(request.source)) {
        // EXPLAIN and SHOW return rows but cannot stand inside another query:
        // run as they are, in the read-only transaction, their rows kept.
        if (!request.filters.isEmpty() || !request.sort.trimmed().isEmpty())
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::PostgreSQL", "%1: the rows of EXPLAIN and SHOW come as the server gives them; they "
                                            "cannot be filtered or sorted.")
                                 .arg(context));
        plan.query = withoutClosingSemicolons(request.source);
        plan.reading = true;
        auto cursor = std::make_unique<PgRecordCursor>(engine.shared_from_this(), std::move(plan));
        if (Status s = cursor->open(); !s)
            return s.error();
        return std::unique_ptr<RecordCursor>(std::move(cursor));
    } else {
        const QString sql = withoutClosingSemicolons(request.source);
        if (sql.isEmpty())
            return makeError(ErrorNumber::SyntaxError, QCoreApplication::translate("orv::PostgreSQL", "%1: the query is empty.").arg(context));
        // Line breaks around the user's text, so a closing "--" comment ends there.
        query = QStringLiteral("SELECT * FROM (\n%1\n) AS orv_source").arg(sql);
    }
    // Where each of the user's expressions stands in the query, so that a
    // fault the server finds in one is told in its own terms.
    std::vector<PlacedExpression> placed;
    const QString around = QStringLiteral("SELECT * FROM (\n"); // what each step puts before the query so far
    for (const QString &filter : request.filters) {
        const QString head = around + query + QStringLiteral("\n) AS orv_filtered WHERE (\n");
        const QString text = bracketsToIdentifiers(filter);
        for (PlacedExpression &p : placed)
            p.start += around.size();
        placed.push_back({head.size(), text.size(), false, filter});
        query = head + text + QStringLiteral("\n)");
    }
    const QString countQuery = QStringLiteral("SELECT count(*) FROM (\n%1\n) AS orv_counted").arg(query);
    if (!request.sort.trimmed().isEmpty()) {
        const QString head = around + query + QStringLiteral("\n) AS orv_sorted ORDER BY ");
        const QString text = bracketsToIdentifiers(request.sort);
        for (PlacedExpression &p : placed)
            p.start += around.size();
        placed.push_back({head.size(), text.size(), true, request.sort});
        query = head + text + u'\n';
    }
    plan.query = query;
    plan.countQuery = countQuery;
    auto cursor = std::make_unique<PgRecordCursor>(engine.shared_from_this(), std::move(plan));
    if (Status s = cursor->open(); !s) {
        Error e = s.error();
        if (e.number != ErrorNumber::Cancelled)
            if (auto fault = faultOfExpression(placed, cursor->errorPosition(), cursor->errorMessage()))
                return *fault;
        if (!*source && !looksLikeQuery(request.source)
            && (e.number == ErrorNumber::SyntaxError || e.number == ErrorNumber::ItemNotFound)) {
            if (isStatement(request.source))
                return makeError(ErrorNumber::ReadOnlyDatabase,
                                 QCoreApplication::translate("orv::PostgreSQL", "%1: only queries that read the database can be run here.").arg(context));
            return makeError(ErrorNumber::ItemNotFound,
                             QCoreApplication::translate("orv::PostgreSQL", "Cannot find the table or query '%1'.").arg(request.source));
        }
        // A name the user's SQL or expression uses that the server does not
        // know is a fault of that text, as any other it cannot compile.
        if (e.number == ErrorNumber::ItemNotFound)
            e.number = ErrorNumber::SyntaxError;
        return e;
    }
    return std::unique_ptr<RecordCursor>(std::move(cursor));
}

} // namespace orv::pg
