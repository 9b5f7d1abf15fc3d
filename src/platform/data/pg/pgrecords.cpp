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

Status PgRecordCursor::open()
{
    if (Status s = m_session->command(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), m_context); !s)
        return s;
    // Through the extended protocol: the user's text cannot bring a second statement.
    if (Status s = m_session->execute(QStringLiteral("DECLARE %1 SCROLL CURSOR FOR %2").arg(kCursor, m_query), {}, m_context); !s)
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
    for (const QString &filter : request.filters)
        query = QStringLiteral("SELECT * FROM (\n%1\n) AS orv_filtered WHERE (\n%2\n)").arg(query, bracketsToIdentifiers(filter));
    const QString countQuery = QStringLiteral("SELECT count(*) FROM (\n%1\n) AS orv_counted").arg(query);
    if (!request.sort.trimmed().isEmpty())
        query = QStringLiteral("SELECT * FROM (\n%1\n) AS orv_sorted ORDER BY %2\n").arg(query, bracketsToIdentifiers(request.sort));
    if (request.limit >= 0)
        query += QStringLiteral("\nLIMIT %1").arg(request.limit);

    auto session = engine.session().another();
    if (!session)
        return session.error();
    auto cursor = std::make_unique<PgRecordCursor>(std::move(*session), query, countQuery, request.limit, context);
    if (Status s = cursor->open(); !s) {
        Error e = s.error();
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
