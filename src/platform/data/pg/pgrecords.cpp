#include "pgrecords.h"

#include "pgengine_p.h"
#include "pgsql.h"
#include "pgtypes.h"

#include <libpq-fe.h>

namespace orv::pg {

namespace {

using Rows_ = std::vector<std::vector<Variant>>;

const QString kCursor = QStringLiteral("orv_records");

class PgRecordCursor final : public RecordCursor {
public:
    PgRecordCursor(std::unique_ptr<Session> session, QString query, QString countQuery, qint64 limit, QString context)
        : m_session(std::move(session)), m_query(std::move(query)), m_countQuery(std::move(countQuery)),
          m_limit(limit), m_context(std::move(context))
    {
    }

    Status open();
    // After open() failed on the query: where in the query the server found
    // the fault (in characters from 1; 0 when it named no place), and its message.
    int errorPosition() const;
    const QString &errorMessage() const { return m_session->lastErrorMessage(); }
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    Result<qint64> rowCount() override;
    Result<Rows_> fetch(qint64 first, int count) override;

private:
    // After a failure (a stop, say) the transaction is gone: begun again,
    // with the cursor at its start.
    Status reopenIfFailed();

    std::unique_ptr<Session> m_session; // owned: the cursor's own connection
    QString m_query;
    QString m_countQuery;
    qint64 m_limit = -1; // the most rows the cursor's query yields, -1: no bound
    QString m_context;
    std::vector<ColumnInfo> m_columns;
    std::vector<Oid> m_types;
    qint64 m_position = 0; // the index of the row the next FETCH returns
    std::optional<qint64> m_count;
};

QString declareCursor()
{
    return QStringLiteral("DECLARE %1 SCROLL CURSOR FOR ").arg(kCursor);
}

Status PgRecordCursor::open()
{
    if (Status s = m_session->command(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), m_context); !s)
        return s;
    // Through the extended protocol: the user's text cannot bring a second statement.
    if (Status s = m_session->execute(declareCursor() + m_query, {}, m_context); !s)
        return s;
    m_position = 0;
    if (!m_columns.empty())
        return {};
    auto described = m_session->describePortal(kCursor, m_context);
    if (!described)
        return described.error();
    PGresult *r = described->get();
    const int n = PQnfields(r);
    for (int i = 0; i < n; ++i) {
        const Oid type = PQftype(r, i);
        m_types.push_back(type);
        m_columns.push_back({QString::fromUtf8(PQfname(r, i)), daoTypeOf(type)});
    }
    return {};
}

int PgRecordCursor::errorPosition() const
{
    const int at = m_session->lastErrorPosition() - int(declareCursor().size());
    return at > 0 ? at : 0;
}

Status PgRecordCursor::reopenIfFailed()
{
    if (!m_session->inFailedTransaction() && m_session->inTransaction())
        return {};
    m_session->rollback();
    m_count.reset();
    return open();
}

Result<qint64> PgRecordCursor::rowCount()
{
    if (m_count)
        return *m_count;
    if (Status s = reopenIfFailed(); !s)
        return s.error();
    auto n = m_session->value(m_countQuery, {}, m_context);
    if (!n)
        return n.error();
    m_count = n->value_or(QStringLiteral("0")).toLongLong();
    if (m_limit >= 0)
        m_count = std::min(*m_count, m_limit);
    return *m_count;
}

Result<Rows_> PgRecordCursor::fetch(qint64 first, int count)
{
    if (first < 0 || count <= 0)
        return Rows_{};
    if (m_count) {
        if (first >= *m_count)
            return Rows_{};
        count = int(std::min<qint64>(count, *m_count - first));
    }
    if (Status s = reopenIfFailed(); !s)
        return s.error();
    if (first != m_position) {
        // MOVE ABSOLUTE n leaves the cursor on row n (from 1), so the next
        // FETCH starts at index n.
        if (Status s = m_session->command(QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(first).arg(kCursor), m_context); !s)
            return s.error();
        m_position = first;
    }
    auto rows = m_session->query(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(kCursor), {}, m_context);
    if (!rows)
        return rows.error();
    PGresult *r = rows->get();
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
                row.push_back(valueOf(c < int(m_types.size()) ? m_types[size_t(c)] : 0, PQgetvalue(r, i, c),
                                      PQgetlength(r, i, c)));
        }
        out.push_back(std::move(row));
    }
    m_position = first + got;
    if (got < count)
        m_count = m_position;
    return out;
}

// One of the user's filters or the sort, as it stands in the query built around it.
struct PlacedExpression {
    qsizetype start = 0;  // its first character in the query, from 0
    qsizetype length = 0; // as written into the query (brackets made quoted names)
    QString what;         // "filter" or "sort"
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
            stray >= 0 ? QStringLiteral("the ')' at character %1 closes a bracket that was not opened").arg(stray + 1)
            : at >= p.start + p.length || message.endsWith(QStringLiteral("at end of input"))
                ? QStringLiteral("it ends too early")
                : QStringLiteral("%1 at character %2").arg(message, QString::number(at - p.start + 1));
        return makeError(ErrorNumber::SyntaxError,
                         QStringLiteral("The %1 '%2' cannot be used: %3.").arg(p.what, p.given, reason));
    }
    return std::nullopt;
}

} // namespace

Result<std::unique_ptr<RecordCursor>> openPgRecords(PgEngine &engine, const RecordRequest &request)
{
    const QString context = QStringLiteral("Cannot open the record set '%1'").arg(request.source);
    auto source = engine.findSource(request.source, context);
    if (!source)
        return source.error();
    const bool isTableType = request.type == 1; // Recordset::Table
    if (isTableType && (!*source || (*source)->isView()))
        return makeError(ErrorNumber::NotSupported,
                         QStringLiteral("A table-type record set can only be opened on a table; '%1' is not one.")
                             .arg(request.source));
    QString query;
    if (*source) {
        query = QStringLiteral("SELECT * FROM %1").arg(qualified((*source)->schema, (*source)->name));
    } else {
        const QString sql = withoutClosingSemicolons(request.source);
        if (sql.isEmpty())
            return makeError(ErrorNumber::SyntaxError, QStringLiteral("%1: the query is empty.").arg(context));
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
        placed.push_back({head.size(), text.size(), QStringLiteral("filter"), filter});
        query = head + text + QStringLiteral("\n)");
    }
    const QString countQuery = QStringLiteral("SELECT count(*) FROM (\n%1\n) AS orv_counted").arg(query);
    if (!request.sort.trimmed().isEmpty()) {
        const QString head = around + query + QStringLiteral("\n) AS orv_sorted ORDER BY ");
        const QString text = bracketsToIdentifiers(request.sort);
        for (PlacedExpression &p : placed)
            p.start += around.size();
        placed.push_back({head.size(), text.size(), QStringLiteral("sort"), request.sort});
        query = head + text + u'\n';
    }
    if (request.limit >= 0)
        query += QStringLiteral("\nLIMIT %1").arg(request.limit);

    auto session = engine.session().another();
    if (!session)
        return session.error();
    auto cursor = std::make_unique<PgRecordCursor>(std::move(*session), query, countQuery, request.limit, context);
    if (Status s = cursor->open(); !s) {
        Error e = s.error();
        if (e.number != ErrorNumber::Cancelled)
            if (auto fault = faultOfExpression(placed, cursor->errorPosition(), cursor->errorMessage()))
                return *fault;
        if (!*source && !looksLikeQuery(request.source)
            && (e.number == ErrorNumber::SyntaxError || e.number == ErrorNumber::ItemNotFound)) {
            if (isStatement(request.source))
                return makeError(ErrorNumber::ReadOnlyDatabase,
                                 QStringLiteral("%1: only queries that read the database can be run here.").arg(context));
            return makeError(ErrorNumber::ItemNotFound,
                             QStringLiteral("Cannot find the table or query '%1'.").arg(request.source));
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
