// Record counts of SQLite tables. SQLite keeps no count of a table's rows:
// what it knows without reading them is its planner's statistics, the first
// number of each of the table's rows in sqlite_stat1 (written by ANALYZE, and
// only as fresh as its last run). The exact count reads the table, stoppably.

#include "sqliteengine_p.h"

#include "interrupt.h"

#include <sqlite3.h>

#include <QCoreApplication>

namespace orv::sqlite {

namespace {

// The leading whole number of a sqlite_stat1 stat ("1000 10 1" -> 1000):
// the rows the index (or, with no index named, the table) held when analysed.
std::optional<qint64> analysedRows(const QString &stat)
{
    const qsizetype end = stat.indexOf(u' ');
    bool ok = false;
    const qint64 n = QStringView(stat).left(end < 0 ? stat.size() : end).toLongLong(&ok);
    return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
}

// Sets the progress handler for the life of a count only: the connection's
// other reads (a load that lets the window repaint) must not be cut short.
class StoppableStatement {
public:
    explicit StoppableStatement(sqlite3 *db) : m_db(db) { stopOnInterrupt(db); }
    ~StoppableStatement() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    StoppableStatement(const StoppableStatement &) = delete;
    StoppableStatement &operator=(const StoppableStatement &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

Result<const QHash<QString, qint64> *> SqliteEngine::analysedCounts(const QString &context)
{
    auto cache = schema(context);
    if (!cache)
        return cache.error();
    unsigned dataVersion = 0;
    sqlite3_file_control(db(), "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion);
    Statistics &s = m_statistics;
    if (s.read && s.cookie == (*cache)->cookie && s.dataVersion == dataVersion && s.generation == m_generation)
        return &s.rows;
    s = Statistics();
    s.cookie = (*cache)->cookie;
    s.dataVersion = dataVersion;
    s.generation = m_generation;
    if ((*cache)->has(SchemaCache::Kind::Table, QStringLiteral("sqlite_stat1"))) {
        auto st = Statement::prepare(db(), QStringLiteral("SELECT tbl, stat FROM main.sqlite_stat1"), context);
        if (!st)
            return st.error();
        const Status read = st->eachRow([&] {
            // Of a table's rows (its indexes', or the table's own), the most:
            // a partial index holds fewer than the table.
            if (const auto n = analysedRows(st->text(1))) {
                qint64 &rows = s.rows[st->text(0)];
                rows = std::max(rows, *n);
            }
        });
        if (!read)
            return read.error();
    }
    s.read = true;
    return &s.rows;
}

Result<std::optional<KnownRecordCount>> SqliteEngine::knownRecordCount(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot read the statistics of table '%1'").arg(table);
    if (auto t = findTable(table, context); !t)
        return t.error();
    auto counts = analysedCounts(context);
    if (!counts)
        return counts.error();
    const auto it = (*counts)->constFind(table);
    if (it == (*counts)->constEnd())
        return std::optional<KnownRecordCount>();
    return std::optional<KnownRecordCount>(KnownRecordCount{*it, true});
}

Result<qint64> SqliteEngine::countRecords(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot count the records of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    // A bare count(*) is SQLite's b-tree count, one step of its machine that
    // no progress handler interrupts; with a WHERE clause it is a scan of the
    // smallest b-tree, some four times slower, but it asks as it goes.
    const StoppableStatement stoppable(db());
    auto n = queryValue(db(), QStringLiteral("SELECT count(*) FROM main.%1 WHERE 1").arg(quoteIdentifier(t->name)),
                        context);
    if (!n)
        return n.error();
    return n->toInt64().valueOr(0);
}

} // namespace orv::sqlite
