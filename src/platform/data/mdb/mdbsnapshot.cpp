/*
 * Serves the records of Access tables and queries through cursors that fetch rows by position. A
 * plain table is read straight from its file, while filters, sorts and SELECT statements run on an
 * in-memory SQLite database, which copyTable fills with rows and createView with named selects.
 * Values go in through bindVariant and come back through columnValue, and the type names in kTypes
 * carry the DAO type between the two. The tables and views a statement names have to be in the
 * Snapshot before a cursor is opened on it. Cursors over the Snapshot share its ownership, so the
 * connection outlives their statements.
 */
#include "mdbsnapshot.h"

#include "accesssql.h"
#include "interrupt.h"
#include "mdbfile.h"
#include "mdbprops.h"
#include "snapshotfunctions.h"
#include "stderrcapture.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cmath>

namespace orv::mdb {

namespace {

// Declared types of the snapshot's columns: they keep the DAO type for the
// way back, and give SQLite the affinity that keeps values as they were.
struct TypeName {
    int dao;
    // SQLite derives the column's affinity from this text, and daoTypeOfDeclared looks it up
    // again, so a name must be unique in the table and contain the right affinity keyword.
    const char *name;
    // Not one of SQLite's built-in collations, so the connection must have it registered before
    // such a column is compared or sorted. Null means SQLite's default.
    const char *collation;
};

// Affinity follows from substrings: BIGINT contains INT and gets INTEGER, DOUBLE gets REAL, names
// with TEXT get TEXT, names with BLOB get BLOB, and the rest, such as CURRENCY or DATETIME, fall
// to NUMERIC. NUMERIC stores a whole real as an integer, so a currency value of 5.0 is kept as 5.
// That is why columnValue accepts both storage classes for such types.
constexpr TypeName kTypes[] = {
    {DaoType::Boolean, "BOOLEAN", nullptr},       {DaoType::Byte, "BYTE", nullptr},
    {DaoType::Integer, "SHORT", nullptr},         {DaoType::Long, "LONG", nullptr},
    {DaoType::BigInt, "BIGINT", nullptr},         {DaoType::Currency, "CURRENCY", nullptr},
    {DaoType::Single, "SINGLE", nullptr},         {DaoType::Double, "DOUBLE", nullptr},
    {DaoType::Date, "DATETIME", nullptr},         {DaoType::Text, "TEXT", "ACCESSTEXT"},
    {DaoType::Memo, "LONGTEXT", "ACCESSTEXT"},    {DaoType::Guid, "GUIDTEXT", "ACCESSTEXT"},
    // Text affinity keeps every digit; the collation orders and compares as numbers.
    {DaoType::Decimal, "DECIMALTEXT", "ACCESSDECIMAL"},
    {DaoType::Binary, "BINARY_BLOB", nullptr},    {DaoType::LongBinary, "LONGBINARY_BLOB", nullptr},
};

// Builds the type part of a column definition, for example "TEXT COLLATE ACCESSTEXT" for
// DaoType::Text. A DAO type that kTypes lacks becomes UNSUPPORTED, which daoTypeOfDeclared does
// not find on the way back.
QString declaredType(int dao)
{
    for (const TypeName &t : kTypes)
        if (t.dao == dao)
            return QString::fromLatin1(t.name)
                + (t.collation ? QStringLiteral(" COLLATE ") + QLatin1String(t.collation) : QString());
    return QStringLiteral("UNSUPPORTED");
}

// Reverses declaredType. SQLite reports the declared type without its COLLATE clause, so comparing
// with the bare name is enough. The result is -1 for an unknown name and for null, which SQLite
// gives for an expression.
int daoTypeOfDeclared(const char *decl)
{
    if (!decl)
        return -1;
    for (const TypeName &t : kTypes)
        if (qstricmp(decl, t.name) == 0)
            return t.dao;
    return -1;
}

// Binds one value to parameter i, counted from 1, in the form columnValue expects to read. The
// statement must be fresh or reset, because SQLite refuses to bind on one that is still running.
int bindVariant(sqlite3_stmt *st, int i, const Variant &v)
{
    switch (v.type()) {
    case Variant::Empty:
    case Variant::Null:
        return sqlite3_bind_null(st, i);
    case Variant::Boolean:
    case Variant::Byte:
    case Variant::Integer:
    case Variant::Long:
    case Variant::LongLong:
        return sqlite3_bind_int64(st, i, v.toInt64().valueOr(0));
    case Variant::Currency:
        // Currency is held as an integer in ten-thousandths: 123456 is bound as 12.3456, and
        // columnValue multiplies by 10000 and rounds to get 123456 back.
        return sqlite3_bind_double(st, i, double(v.currencyScaledValue()) / 10000.0);
    case Variant::Single:
    case Variant::Double:
        return sqlite3_bind_double(st, i, v.toDouble().valueOr(0));
    case Variant::Date:
        return sqlite3_bind_double(st, i, v.oleDateValue());
    case Variant::Binary: {
        const QByteArray b = v.binaryValue();
        // The byte array is gone when this function returns, so SQLite has to make its own copy,
        // which SQLITE_TRANSIENT asks for. The text case below needs it for the same reason.
        return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    // Types without a case of their own travel as text, which lets a decimal keep its digits
    // instead of passing through a double.
    default: {
        const QByteArray u = v.toText().toUtf8();
        return sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

QString columnText(sqlite3_stmt *st, int i)
{
    // The text has to be requested before the byte count, since this call may convert the value
    // and the count then refers to the UTF-8 form. Passing the count also keeps text with embedded
    // zero characters whole.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString();
}

// Reads a value by its storage class alone, for expressions and for values whose storage does not
// fit the declared type.
Variant genericValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, i);
        // Integers take the narrower type when they fit 32 bits: 7 becomes a Long, 3000000000 a
        // LongLong.
        return v >= INT32_MIN && v <= INT32_MAX ? Variant::longInt(qint32(v)) : Variant::longLong(v);
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return Variant(columnText(st, i));
    case SQLITE_BLOB:
        return Variant::binary(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        return Variant::null();
    }
}

// Turns a stored value back into the Variant type named by dao. SQLite lets a column hold any
// storage class, so each typed case checks the class first and leaves a mismatch to genericValue
// instead of forcing a conversion. A dao of -1 goes straight to genericValue.
Variant columnValue(sqlite3_stmt *st, int i, int dao)
{
    // Read before any value is fetched, because SQLite leaves the reported type undefined once a
    // fetch has converted the value.
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL)
        return Variant::null();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (dao) {
    case DaoType::Boolean:
        return number ? Variant(sqlite3_column_double(st, i) != 0) : genericValue(st, i);
    case DaoType::Byte:
        return storage == SQLITE_INTEGER ? Variant::byte(quint8(sqlite3_column_int(st, i))) : genericValue(st, i);
    case DaoType::Integer:
        return storage == SQLITE_INTEGER ? Variant::integer(qint16(sqlite3_column_int(st, i))) : genericValue(st, i);
    case DaoType::Long:
        return storage == SQLITE_INTEGER ? Variant::longInt(sqlite3_column_int(st, i)) : genericValue(st, i);
    case DaoType::BigInt:
        return storage == SQLITE_INTEGER ? Variant::longLong(sqlite3_column_int64(st, i)) : genericValue(st, i);
    case DaoType::Currency:
        // Rounding is needed because the product of a binary fraction and 10000 can land just
        // beside the whole number; plain truncation could lose a ten-thousandth.
        return number ? Variant::currencyScaled(std::llround(sqlite3_column_double(st, i) * 10000.0)) : genericValue(st, i);
    case DaoType::Single:
        return number ? Variant::single(float(sqlite3_column_double(st, i))) : genericValue(st, i);
    case DaoType::Double:
        return number ? Variant(sqlite3_column_double(st, i)) : genericValue(st, i);
    case DaoType::Date:
        return number ? Variant::oleDate(sqlite3_column_double(st, i)) : genericValue(st, i);
    case DaoType::Decimal:
    case DaoType::Text:
    case DaoType::Memo:
    case DaoType::Guid:
        return storage == SQLITE_TEXT ? Variant(columnText(st, i)) : genericValue(st, i);
    default:
        return genericValue(st, i);
    }
}

// Picks a DAO type for a column that has no usable declared type. NULL falls to Text along with
// real text, since it says nothing about the column.
int daoTypeOfStorage(int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return DaoType::Long;
    case SQLITE_FLOAT: return DaoType::Double;
    case SQLITE_BLOB: return DaoType::LongBinary;
    default: return DaoType::Text;
    }
}

using Statement = sqlite::StatementPtr;

// Compiles one statement; SQLite ignores whatever follows the first one in sql. The context
// becomes the opening of the error message.
Result<Statement> prepare(sqlite3 *db, const QString &sql, const QString &context)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
        // On failure SQLite has set st to null, so this does nothing and the connection still
        // holds the error that snapshotError reads next.
        sqlite3_finalize(st);
        return snapshotError(db, context);
    }
    return Statement(st);
}

// The count countSql gives, kept in count (negative: not counted yet).
Result<qint64> countOnce(sqlite3 *db, const QString &countSql, qint64 &count)
{
    if (count < 0) {
        auto st = prepare(db, countSql, QCoreApplication::translate("orv::Access", "Counting the records failed"));
        if (!st)
            return st.error();
        if (sqlite3_step(st->get()) != SQLITE_ROW)
            return snapshotError(db, QCoreApplication::translate("orv::Access", "Counting the records failed"));
        count = sqlite3_column_int64(st->get(), 0);
    }
    return count;
}

// ---- a table straight from the file ----

class TableCursor final : public RecordCursor {
public:
    TableCursor(std::unique_ptr<File> file, std::unique_ptr<TableReader> reader)
        : m_file(std::move(file)), m_reader(std::move(reader))
    {
        for (size_t i = 0; i < m_reader->columns().size(); ++i)
            m_columns.push_back(columnInfoOf(m_reader->columns()[i], m_reader->extra(int(i))));
    }
    ~TableCursor() override
    {
        m_reader.reset(); // before the file it reads
    }

    const std::vector<ColumnInfo> &columns() const override { return m_columns; }

    // Counts from where the reader stands rather than from the top. With the reader on row 4, five
    // rows are already accounted for, and three more advances give 8. An error or a cancel leaves
    // m_count unset, so a later call starts counting again from the position reached.
    Result<qint64> rowCount() override
    {
        if (m_count < 0) {
            // Counting passes every row once and leaves checkpoints behind,
            // so later jumps into the table are short.
            StderrCapture quiet;
            qint64 n = m_reader->position() + 1;
            for (;;) {
                auto more = m_reader->advance();
                if (!more)
                    return more.error();
                if (!*more)
                    break;
                if (interruptRequested())
                    return cancelledError(); // fetch finds its place again by itself
                ++n;
            }
            m_count = n;
        }
        return m_count;
    }

    // Returns up to count rows starting at first, fewer at the end of the table and none for a
    // position outside it. An error discards the rows gathered so far.
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) override
    {
        std::vector<std::vector<Variant>> rows;
        if (first < 0 || count <= 0 || (m_count >= 0 && first >= m_count))
            return rows;
        StderrCapture quiet;
        // The loop below advances before it reads, so seek has to leave the reader just in front
        // of row first. This is also what makes fetch independent of where rowCount stopped.
        auto there = m_reader->seek(first);
        if (!there)
            return there.error();
        if (!*there)
            return rows;
        rows.reserve(size_t(count));
        const int n = int(m_columns.size());
        while (int(rows.size()) < count) {
            auto more = m_reader->advance();
            if (!more)
                return more.error();
            if (!*more)
                break;
            if (interruptRequested())
                return cancelledError();
            std::vector<Variant> row;
            row.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                auto v = m_reader->value(i);
                if (!v)
                    return v.error();
                row.push_back(std::move(*v));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // Kept for the whole life of the cursor, because m_reader reads from it.
    std::unique_ptr<File> m_file;
    std::unique_ptr<TableReader> m_reader;
    std::vector<ColumnInfo> m_columns;
    qint64 m_count = -1;
};

// ---- a copied table, filtered and sorted ----

class FilteredTableCursor final : public RecordCursor {
public:
    // countSql counts the rows when rowids holds only the first of them.
    FilteredTableCursor(std::shared_ptr<Snapshot> snapshot, std::vector<ColumnInfo> columns,
                        std::vector<qint64> rowids, Statement byRowid, QString countSql)
        : m_snapshot(std::move(snapshot)), m_columns(std::move(columns)), m_rowids(std::move(rowids)),
          m_byRowid(std::move(byRowid)), m_countSql(std::move(countSql))
    {
    }
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    // Without a count query the row ids are complete and their number is the answer. Otherwise the
    // count can exceed the rows fetch is able to deliver.
    Result<qint64> rowCount() override
    {
        if (m_countSql.isEmpty())
            return qint64(m_rowids.size());
        return countOnce(m_snapshot->db(), m_countSql, m_count);
    }
    // A position is an index into m_rowids, so rows can be fetched in any order without rerunning
    // the sort: with ids 7, 2, 5, fetch(1, 2) reads rows 2 and 5. A negative first is treated as
    // 0, and a count of 0 or less gives no rows.
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) override
    {
        std::vector<std::vector<Variant>> rows;
        sqlite3_stmt *st = m_byRowid.get();
        for (qint64 k = std::max<qint64>(first, 0); k < qint64(m_rowids.size()) && int(rows.size()) < count; ++k) {
            // The reset must come before the bind, as the statement still stands on the row of the
            // previous round.
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, m_rowids[size_t(k)]);
            if (sqlite3_step(st) != SQLITE_ROW)
                return snapshotError(m_snapshot->db(), QCoreApplication::translate("orv::Access", "Reading the record set failed"));
            std::vector<Variant> row;
            // The statement selects * from the copied table, so result column i lines up with
            // m_columns[i].
            for (size_t i = 0; i < m_columns.size(); ++i)
                row.push_back(columnValue(st, int(i), m_columns[i].type));
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // Declared before m_byRowid so that it is destroyed after it: the statement is finalized while
    // the connection is still open.
    std::shared_ptr<Snapshot> m_snapshot;
    std::vector<ColumnInfo> m_columns;
    std::vector<qint64> m_rowids;
    Statement m_byRowid;
    QString m_countSql; // empty: m_rowids holds every row
    qint64 m_count = -1;
};

// ---- any SELECT ----

class QueryCursor final : public RecordCursor {
public:
    // select is the statement without the limit st may carry: it is counted.
    QueryCursor(std::shared_ptr<Snapshot> snapshot, QString select, Statement st)
        : m_snapshot(std::move(snapshot)), m_select(std::move(select)), m_st(std::move(st))
    {
    }

    // Must succeed before the cursor is used, since it fills the columns and places the statement
    // on row 0. Stepping first also brings out errors that appear only when the query runs.
    Status start()
    {
        if (Status s = stepFirst(); !s)
            return s;
        const int n = sqlite3_column_count(m_st.get());
        for (int i = 0; i < n; ++i) {
            ColumnInfo c;
            c.name = QString::fromUtf8(sqlite3_column_name(m_st.get(), i));
            // An expression has no declared type, so its column is typed from the first row: 3.5
            // gives Double, while NULL or an empty result gives Text. m_types keeps the -1, so
            // later rows are still read by their own storage class.
            m_types.push_back(daoTypeOfDeclared(sqlite3_column_decltype(m_st.get(), i)));
            c.type = m_types.back() >= 0 ? m_types.back()
                                         : daoTypeOfStorage(m_hasRow ? sqlite3_column_type(m_st.get(), i) : SQLITE_TEXT);
            m_columns.push_back(c);
        }
        return {};
    }

    const std::vector<ColumnInfo> &columns() const override { return m_columns; }

    Result<qint64> rowCount() override
    {
        return countOnce(m_snapshot->db(), QStringLiteral("SELECT count(*) FROM (%1)").arg(m_select), m_count);
    }

    // Works forward from the current row and restarts the query only to go back. After fetch(0,
    // 10) the statement stands on row 10, so fetch(10, 10) continues at once, while fetch(5, 10)
    // runs the query again and skips five rows.
    Result<std::vector<std::vector<Variant>>> fetch(qint64 first, int count) override
    {
        std::vector<std::vector<Variant>> rows;
        if (first < 0 || count <= 0)
            return rows;
        if (first < m_index) {
            if (Status s = stepFirst(); !s)
                return s.error();
        }
        // The m_hasRow test matters beyond the end: stepping a finished statement again would make
        // SQLite start it over.
        while (m_hasRow && m_index < first) {
            if (Status s = step(); !s)
                return s.error();
        }
        while (m_hasRow && int(rows.size()) < count) {
            std::vector<Variant> row;
            for (size_t i = 0; i < m_columns.size(); ++i)
                row.push_back(columnValue(m_st.get(), int(i), m_types[i]));
            rows.push_back(std::move(row));
            // Steps only after the row was copied, because the column values are valid just until
            // the next step. One row is therefore always read ahead.
            if (Status s = step(); !s)
                return s.error();
        }
        return rows;
    }

private:
    Status stepFirst()
    {
        sqlite3_reset(m_st.get());
        m_index = -1;
        return step();
    }
    // Moves one row on and keeps m_index in line. At the end the index moves too, so after three
    // rows it is 3 with m_hasRow false, and a fetch from 3 finds nothing without restarting.
    Status step()
    {
        const int rc = sqlite3_step(m_st.get());
        if (rc == SQLITE_ROW) {
            m_hasRow = true;
            ++m_index;
            return {};
        }
        m_hasRow = false;
        ++m_index;
        if (rc == SQLITE_DONE)
            return {};
        return snapshotError(m_snapshot->db(), QCoreApplication::translate("orv::Access", "Running the query failed"));
    }

    std::shared_ptr<Snapshot> m_snapshot;
    // Without the limit, so that rowCount gives the full number of rows.
    QString m_select;
    Statement m_st;
    std::vector<ColumnInfo> m_columns;
    std::vector<int> m_types; // declared DAO type per column, -1 when it is an expression
    bool m_hasRow = false;
    qint64 m_index = -1;      // the row the statement stands on
    qint64 m_count = -1;
};

} // namespace

// The order of the tests decides: a calculated column takes its result type when one is known,
// then a column with several values is shown as Memo, and only then does the stored type count.
// extra may be null.
ColumnInfo columnInfoOf(const ColumnDef &c, const ColumnExtra *extra)
{
    ColumnInfo info;
    info.name = c.name;
    if (extra && c.calculated && extra->resultType != 0)
        info.type = daoTypeOfJet(extra->resultType);
    else if (extra && extra->hasValues())
        info.type = DaoType::Memo;
    else
        info.type = c.type == JetType::Complex ? DaoType::Long
                    : c.type == JetType::ExtendedDate ? DaoType::Date : daoTypeOfJet(c.type);
    return info;
}

// Has to run before the columns' extras are read, as both copyTable and openTableCursor do. The
// extras are requested only when the table definition needs them.
void applyExtras(TableReader &reader, const TableLocation &location)
{
    if (location.extras && needsExtras(reader.definition()))
        reader.setExtras(location.extras());
}

namespace {

// The type of one item of a complex column: a multi-valued field's values,
// otherwise text (file names, earlier texts).
int itemTypeOf(const ColumnExtra &x)
{
    return x.complex.kind == ComplexKind::MultiValue ? daoTypeOfJet(x.complex.valueType) : DaoType::Memo;
}

} // namespace

// Access names never hold control characters.
constexpr QChar kMark = QChar(0x01);

// Names the side table that holds a complex column's items. The marks keep it apart from Access
// names and separate the two parts, so table "A" with column "BC" differs from table "AB" with
// column "C".
QString complexValuesTable(const QString &table, const QString &column)
{
    return kMark + QStringLiteral("values") + kMark + table + kMark + column;
}

QString complexOwnerColumn()
{
    return kMark + QStringLiteral("record");
}

QString complexItemColumn()
{
    return kMark + QStringLiteral("item");
}

// Reads the last error of the connection, so it must be called before anything else runs there.
Error snapshotError(sqlite3 *db, const QString &context)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // Drops the extended part of the code: 266 becomes 10, the primary I/O error, which is
    // reported as an engine error.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_INTERRUPT)
        return cancelledError();
    return makeError(code == SQLITE_ERROR ? ErrorNumber::SyntaxError : ErrorNumber::EngineError,
                     QStringLiteral("%1: %2.").arg(context, message));
}

// ---- Snapshot ----

Result<std::shared_ptr<Snapshot>> Snapshot::create()
{
    std::shared_ptr<Snapshot> s(new Snapshot);
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // Taken over before rc is checked, because SQLite usually hands out a connection that needs
    // closing even when opening fails.
    s->m_db.reset(raw);
    if (rc != SQLITE_OK)
        return makeError(ErrorNumber::EngineError, QCoreApplication::translate("orv::Access", "Cannot create the in-memory copy for records."));
    sqlite::stopOnInterrupt(s->db());
    // A double-quoted name that matches no column must be an error, not
    // silently turned into a string: every name we emit is double-quoted.
    sqlite3_db_config(s->db(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(s->db(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!registerAccessFunctions(s->db()))
        return makeError(ErrorNumber::EngineError, QCoreApplication::translate("orv::Access", "Cannot prepare the in-memory copy for records."));
    return s;
}

// Copies the whole table once; a name already present, in any letter case, returns at once. The
// SQLite row ids follow the stored order, which openFilteredTableCursor relies on to break ties.
Status Snapshot::copyTable(const QString &name, const TableLocation &where)
{
    if (has(name))
        return {};
    auto file = File::open(where.fileName);
    if (!file)
        return file.error();
    auto reader = (*file)->openTable(where.page, where.name);
    if (!reader)
        return reader.error();
    TableReader &t = **reader;
    applyExtras(t, where);

    std::vector<ColumnInfo> infos;
    QStringList defs, marks;
    std::vector<int> complexColumns; // those with a table of their items
    for (size_t i = 0; i < t.columns().size(); ++i) {
        const ColumnDef &c = t.columns()[i];
        infos.push_back(columnInfoOf(c, t.extra(int(i))));
        // A column that cannot be read still gets its place, so that definitions, parameters and
        // infos keep the same indexes as the reader's columns.
        defs << quoteIdentifier(c.name) + u' '
                    + (t.isReadable(int(i)) ? declaredType(infos.back().type) : QStringLiteral("UNSUPPORTED"));
        marks << QStringLiteral("?");
        if (const ColumnExtra *x = t.extra(int(i)); x && x->hasValues())
            complexColumns.push_back(int(i));
    }
    const QString table = quoteIdentifier(name);
    auto run = [&](const QString &sql) -> Status {
        char *msg = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_exec(db(), u.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            const QString m = QString::fromUtf8(msg ? msg : "");
            sqlite3_free(msg);
            return makeError(ErrorNumber::EngineError, QCoreApplication::translate("orv::Access", "Copying table '%1' failed: %2").arg(name, m));
        }
        return {};
    };
    QStringList created{table};
    // The tables are created before BEGIN, so a rollback removes only their rows and they have to
    // be dropped separately.
    auto dropAll = [&] {
        for (const QString &q : std::as_const(created))
            (void)run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q));
    };
    if (Status s = run(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")))); !s)
        return s;
    auto insert = prepare(db(), QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u',')),
                          QCoreApplication::translate("orv::Access", "Copying table '%1' failed").arg(name));
    if (!insert)
        return insert.error();
    // Runs parallel to complexColumns: statement k inserts the items of column complexColumns[k].
    std::vector<Statement> itemInserts;
    for (int i : complexColumns) {
        const ColumnExtra &x = *t.extra(i);
        const int itemType = itemTypeOf(x);
        const QString items = quoteIdentifier(complexValuesTable(name, x.name));
        // Listed before the CREATE runs, so dropAll also covers a table whose index could not be
        // made; IF EXISTS covers one that was never created.
        created << items;
        Status made = run(QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 %4); CREATE INDEX %5 ON %1 (%2)")
                              .arg(items, quoteIdentifier(complexOwnerColumn()), quoteIdentifier(complexItemColumn()),
                                   declaredType(itemType),
                                   quoteIdentifier(complexValuesTable(name, x.name) + kMark
                                                   + QStringLiteral("index"))));
        auto st = made ? prepare(db(), QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(items),
                                 QCoreApplication::translate("orv::Access", "Copying table '%1' failed").arg(name))
                       : Result<Statement>(made.error());
        if (!st) {
            dropAll();
            return st.error();
        }
        itemInserts.push_back(std::move(*st));
    }
    // A single transaction spans all rows, which spares SQLite a commit for every insert.
    if (Status s = run(QStringLiteral("BEGIN")); !s) {
        dropAll();
        return s;
    }
    // The error is passed in ready-made, because the ROLLBACK and the drops would overwrite the
    // connection's last error.
    auto fail = [&](Error e) -> Status {
        (void)run(QStringLiteral("ROLLBACK"));
        dropAll();
        return e;
    };
    const int n = int(infos.size());
    StderrCapture quiet;
    for (;;) {
        auto more = t.advance();
        if (!more)
            return fail(more.error());
        if (!*more)
            break;
        if (interruptRequested())
            return fail(cancelledError());
        sqlite3_stmt *st = insert->get();
        sqlite3_reset(st);
        for (int i = 0; i < n; ++i) {
            auto v = t.value(i, TableReader::Dates::AsDayNumbers);
            if (!v)
                return fail(v.error());
            bindVariant(st, i + 1, *v);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            return fail(snapshotError(db(), QCoreApplication::translate("orv::Access", "Copying table '%1' failed").arg(name)));
        if (!complexColumns.empty()) {
            // The row id has to be taken here, before any item is inserted, since those inserts
            // change SQLite's last row id.
            if (Status s = copyItems(t, complexColumns, itemInserts, sqlite3_last_insert_rowid(db())); !s)
                return fail(s.error());
        }
    }
    if (Status s = run(QStringLiteral("COMMIT")); !s)
        return s;
    // Registered only after the commit, so a failed copy is not mistaken for a finished one and
    // can be tried again.
    m_objects.insert(name.toCaseFolded());
    m_columns.insert(name.toCaseFolded(), std::move(infos));
    return {};
}

// Writes one row per item, tied to its record by row id: record 3 with items a and b gives (3, a)
// and (3, b). A record without items leaves no row. Runs inside copyTable's transaction, which
// handles the failure.
Status Snapshot::copyItems(TableReader &t, const std::vector<int> &columns, std::vector<sqlite::StatementPtr> &inserts,
                           qint64 record)
{
    for (size_t k = 0; k < columns.size(); ++k) {
        auto items = t.complexItems(columns[k]);
        if (!items)
            return items.error();
        sqlite3_stmt *st = inserts[k].get();
        for (const Variant &item : *items) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, record);
            bindVariant(st, 2, item);
            if (sqlite3_step(st) != SQLITE_DONE)
                return snapshotError(db(), QCoreApplication::translate("orv::Access", "Copying the values of '%1' failed")
                                               .arg(t.columns()[size_t(columns[k])].name));
        }
    }
    return {};
}

// SQLite does not look up the tables of a view until it is used. A syntax error is therefore
// reported here, but a missing table only when a cursor is opened on the view.
Status Snapshot::createView(const QString &name, const QString &select)
{
    if (has(name))
        return {};
    // Both arguments go into one arg call, so a percent sign followed by a digit in the name or
    // the select is not taken for a placeholder.
    const QByteArray u = QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteIdentifier(name), select).toUtf8();
    char *msg = nullptr;
    if (sqlite3_exec(db(), u.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString m = QString::fromUtf8(msg ? msg : "");
        sqlite3_free(msg);
        return makeError(ErrorNumber::SyntaxError, QCoreApplication::translate("orv::Access", "The query '%1' cannot be run: %2.").arg(name, m));
    }
    m_objects.insert(name.toCaseFolded());
    return {};
}

// ---- cursors ----

Result<std::unique_ptr<RecordCursor>> openTableCursor(const TableLocation &where)
{
    auto file = File::open(where.fileName);
    if (!file)
        return file.error();
    auto reader = (*file)->openTable(where.page, where.name);
    if (!reader)
        return reader.error();
    applyExtras(**reader, where);
    return std::unique_ptr<RecordCursor>(new TableCursor(std::move(*file), std::move(*reader)));
}

// Sorts once and keeps only the row ids; the cursor reads full rows by id later. The table must
// have been copied with copyTable, because a view has no row ids of its own. where and orderBy are
// inserted as they are and must already be SQLite SQL.
Result<std::unique_ptr<RecordCursor>> openFilteredTableCursor(std::shared_ptr<Snapshot> snapshot, const QString &table,
                                                              const QString &where, const QString &orderBy, qint64 limit)
{
    QString rows = QStringLiteral("SELECT rowid FROM %1").arg(quoteIdentifier(table));
    if (!where.isEmpty())
        rows += QStringLiteral(" WHERE ") + where;
    // Rows that sort alike keep their stored order.
    QString sql = rows + QStringLiteral(" ORDER BY ")
                  + (orderBy.isEmpty() ? QString() : orderBy + QStringLiteral(", ")) + QStringLiteral("rowid");
    // A negative limit, or one above MaxTopRows, means no limit at all.
    const bool limited = limit >= 0 && limit <= MaxTopRows;
    if (limited)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    auto ids = prepare(snapshot->db(), sql, QCoreApplication::translate("orv::Access", "The filter or sort cannot be applied to '%1'").arg(table));
    if (!ids)
        return ids.error();
    std::vector<qint64> rowids;
    for (;;) {
        const int rc = sqlite3_step(ids->get());
        if (rc == SQLITE_ROW) {
            rowids.push_back(sqlite3_column_int64(ids->get(), 0));
            continue;
        }
        if (rc != SQLITE_DONE)
            return snapshotError(snapshot->db(), QCoreApplication::translate("orv::Access", "The filter or sort cannot be applied to '%1'").arg(table));
        break;
    }
    auto byRowid = prepare(snapshot->db(), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdentifier(table)),
                           QCoreApplication::translate("orv::Access", "Reading '%1' failed").arg(table));
    if (!byRowid)
        return byRowid.error();
    // A full list may have been cut short, so the real number must be counted. With a limit of
    // 100, finding 40 ids proves that these are all, while 100 ids leave it open.
    const bool cut = limited && qint64(rowids.size()) == limit;
    return std::unique_ptr<RecordCursor>(
        new FilteredTableCursor(snapshot, snapshot->tableColumns(table), std::move(rowids), std::move(*byRowid),
                                cut ? QStringLiteral("SELECT count(*) FROM (%1)").arg(rows) : QString()));
}

// Runs any SELECT up to its first row, so failures in compiling or starting it are returned here.
// The limit wraps the statement from outside, and the cursor also gets the unwrapped select to
// count from.
Result<std::unique_ptr<RecordCursor>> openQueryCursor(std::shared_ptr<Snapshot> snapshot, const QString &select,
                                                      qint64 limit)
{
    const QString limited = limit >= 0 && limit <= MaxTopRows
                                ? QStringLiteral("SELECT * FROM (%1) LIMIT %2").arg(select, QString::number(limit))
                                : select;
    auto st = prepare(snapshot->db(), limited, QCoreApplication::translate("orv::Access", "The statement cannot be run"));
    if (!st)
        return st.error();
    std::unique_ptr<QueryCursor> cursor(new QueryCursor(snapshot, select, std::move(*st)));
    if (Status s = cursor->start(); !s)
        return s.error();
    return std::unique_ptr<RecordCursor>(std::move(cursor));
}

} // namespace orv::mdb
