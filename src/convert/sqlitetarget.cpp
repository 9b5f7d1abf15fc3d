// The SQLite target: a file, filled in one transaction on one connection.
// Keys, rules, defaults and references go into CREATE TABLE (SQLite has no
// other place for them); rows are loaded with the rules not checked
// (ignore_check_constraints), then each rule is asked of the rows: a rule
// that rows Access kept break (one added after them) is left out and
// reported, and no row is lost. Foreign keys are checked once every table is
// filled (foreign_key_check).

#include "convertdialect.h"
#include "target.h"

#include "mdbformat.h"

#include "dbengine.h"
#include "sqlitedb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

namespace orv::conversion {

namespace {

using sqlite::quoteIdentifier;

// Text that goes into a comment of the schema: never able to end it.
QString commentText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("*/"), QStringLiteral("* /"));
    t.remove(QChar(u'\0'));
    return t;
}

// Binds each row's values to the prepared INSERT, as the column's kind wants them.
class RowBinder {
public:
    // rows: how many rows one statement takes.
    RowBinder(std::vector<const TargetColumn *> columns, int rows)
        : m_columns(std::move(columns)), m_texts(m_columns.size() * size_t(rows)), m_dateLosses(m_columns.size(), 0)
    {
    }

    // Binds row as the slot-th row of insert (counting from 0).
    void bind(sqlite3_stmt *insert, int slot, const std::vector<Variant> &row)
    {
        // Kept for bindText, which works on the same statement. It is set on each call because one
        // binder serves two statements in turn: the one for many rows and the one for a single
        // row.
        m_insert = insert;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            // Parameters run row after row, and SQLite counts them from 1: with 3 columns, slot 2
            // and column 1 give at = 2 * 3 + 1 = 7, which is parameter 8. The slot must be below
            // the number of rows given to the constructor, or at runs past the end of m_texts.
            const size_t at = size_t(slot) * m_columns.size() + i;
            const int p = int(at) + 1;
            const Variant &v = row[i];
            // sqlite3_reset keeps old bindings, so a missing value must be bound as NULL: skipping
            // it would write again what the statement's previous run had in this place.
            if (v.isNull() || v.isEmpty()) {
                sqlite3_bind_null(m_insert, p);
                continue;
            }
            switch (m_columns[i]->kind) {
            case ValueKind::Integer:
                sqlite3_bind_int64(m_insert, p, v.toInt64().valueOr(0));
                break;
            case ValueKind::Boolean:
                sqlite3_bind_int(m_insert, p, v.toBool().valueOr(false) ? 1 : 0);
                break;
            case ValueKind::Real:
            case ValueKind::Single:
                sqlite3_bind_double(m_insert, p, v.toDouble().valueOr(0));
                break;
            case ValueKind::Blob:
                // SQLITE_STATIC makes SQLite read these bytes in place, without a copy, when the
                // statement runs. They therefore need an owner that lives that long, and one of
                // their own for each parameter, as a whole batch is bound before it is run.
                m_texts[at] = v.binaryValue();
                sqlite3_bind_blob(m_insert, p, m_texts[at].constData(), int(m_texts[at].size()), SQLITE_STATIC);
                break;
            case ValueKind::Date:
                // Only a value of type Date can be written as a date. Others become NULL and are
                // counted under the column, whichever slot they came in.
                if (v.type() != Variant::Date) {
                    ++m_dateLosses[i]; // a stored number no date holds
                    sqlite3_bind_null(m_insert, p);
                    break;
                }
                bindText(p, at, isoDateText(v.dateValue()));
                break;
            case ValueKind::Exact:
                bindText(p, at, exactText(v));
                break;
            case ValueKind::Text:
            case ValueKind::Guid:
                bindText(p, at, v.toText());
                break;
            }
        }
    }

    // Totals of all rows bound so far, so it is asked once the last row is in. A column that lost
    // nothing gets no entry.
    std::vector<ValueLoss> losses() const
    {
        std::vector<ValueLoss> out;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_dateLosses[i])
                out.push_back({m_columns[i]->name, m_dateLosses[i],
                               QStringLiteral("numbers outside the dates of the years 100 to 9999, kept as Null")});
        return out;
    }

private:
    // p (from 1) and i (from 0) name the same parameter. The UTF-8 form is stored before it is
    // bound, since a temporary would be gone when the statement runs.
    void bindText(int p, size_t i, const QString &text)
    {
        m_texts[i] = text.toUtf8();
        sqlite3_bind_text(m_insert, p, m_texts[i].constData(), int(m_texts[i].size()), SQLITE_STATIC);
    }

    sqlite3_stmt *m_insert = nullptr; // not owned: the statement being bound
    std::vector<const TargetColumn *> m_columns;
    std::vector<QByteArray> m_texts; // the bound bytes of the rows being written, by parameter
    // One count for each column, where m_texts has one entry for each column of each slot.
    std::vector<qint64> m_dateLosses;
};

// Lives through one conversion: begin() opens the connection, commit() or abandon() closes it, and
// the methods in between hand m_db to SQLite without asking whether it is open. A table goes
// through createTable, load and completeTable in that order; its indexes and counter come after,
// because completeTable may replace the table.
class SqliteTarget final : public Target {
public:
    explicit SqliteTarget(QString fileName) : m_fileName(std::move(fileName)) {}
    // A target destroyed before commit() takes everything back. The class is final, so the virtual
    // call from the destructor reaches the abandon() below.
    ~SqliteTarget() override
    {
        if (m_db)
            abandon();
    }

    QString product() const override { return QStringLiteral("SQLite"); }
    const mdb::SqlDialect &dialect() const override { return sqliteDialect(); }
    int maxNameBytes() const override { return 0; }
    bool namesIgnoreCase() const override { return true; }
    bool reservedName(const QString &name) const override
    {
        // SQLite refuses to create objects whose names begin with this prefix, in either case.
        return name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive);
    }

    // SQLite derives a column's affinity from words inside the declared type, so the names matter.
    // TEXT inside "CURRENCY TEXT" and "DECIMAL TEXT(10,2)" gives text affinity; without it, SQLite
    // would turn the exact digits into numbers. A raw type without a case gives nullopt, which the
    // caller has to handle.
    std::optional<Type> typeFor(int jetType, int size, int precision, int scale) const override
    {
        using namespace mdb::JetType;
        using mdb::SqlType;
        switch (jetType) {
        case Boolean: return Type{QStringLiteral("BOOLEAN"), ValueKind::Boolean, SqlType::Boolean};
        case Byte: return Type{QStringLiteral("TINYINT"), ValueKind::Integer, SqlType::Number};
        case Integer: return Type{QStringLiteral("SMALLINT"), ValueKind::Integer, SqlType::Number};
        // Exactly this word is needed for a counting key: SQLite takes AUTOINCREMENT on an INTEGER
        // PRIMARY KEY and refuses it on BIGINT or SMALLINT.
        case Long: return Type{QStringLiteral("INTEGER"), ValueKind::Integer, SqlType::Number};
        case BigInt: return Type{QStringLiteral("BIGINT"), ValueKind::Integer, SqlType::Number};
        // Exact decimal text: an SQLite number would keep 15 digits only.
        case Money: return Type{QStringLiteral("CURRENCY TEXT"), ValueKind::Exact, SqlType::ExactText};
        case Numeric:
            return Type{precision > 0 ? QStringLiteral("DECIMAL TEXT(%1,%2)").arg(precision).arg(scale)
                                      : QStringLiteral("DECIMAL TEXT"),
                        ValueKind::Exact, SqlType::ExactText};
        case Float: return Type{QStringLiteral("FLOAT"), ValueKind::Single, SqlType::Number};
        case Double: return Type{QStringLiteral("DOUBLE"), ValueKind::Real, SqlType::Number};
        case DateTime: return Type{QStringLiteral("DATETIME"), ValueKind::Date, SqlType::Date};
        // The size is a declaration only; SQLite does not enforce it. Bytes bound as a blob stay a
        // blob under either name.
        case Binary:
            return Type{size > 0 ? QStringLiteral("BINARY(%1)").arg(size) : QStringLiteral("BLOB"), ValueKind::Blob,
                        SqlType::Binary};
        case Ole: return Type{QStringLiteral("BLOB"), ValueKind::Blob, SqlType::Binary};
        // Access compares text without regard to case.
        case Text:
            // SQLite does not enforce the length either, so longer text goes in whole. NOCASE
            // folds only the ASCII letters: "abc" equals "ABC", but an accented letter still
            // differs from its capital.
            return Type{size > 0 ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size)
                                 : QStringLiteral("TEXT COLLATE NOCASE"),
                        ValueKind::Text, SqlType::Text};
        case Memo: return Type{QStringLiteral("TEXT COLLATE NOCASE"), ValueKind::Text, SqlType::Text};
        case Guid: return Type{QStringLiteral("GUID"), ValueKind::Guid, SqlType::Text};
        default: return std::nullopt;
        }
    }
    QString textType() const override { return QStringLiteral("TEXT"); }

    Status begin(bool replace) override
    {
        const QFileInfo info(m_fileName);
        // Asked before opening, which makes a missing file. abandon() deletes the file only when
        // this is false.
        m_existed = info.exists();
        if (m_existed) {
            if (!info.isFile())
                return makeError(ErrorNumber::NotADatabase,
                                 QCoreApplication::translate("orv::Convert", "'%1' is %2, not a file to convert into.")
                                     .arg(m_fileName, DBEngine::nonRegularKind(m_fileName)));
            // An empty file passes: SQLite treats zero bytes as a new database. Since it existed,
            // abandon() will leave it in place.
            if (info.size() > 0 && DBEngine::sniff(m_fileName) != DBEngine::FileKind::Sqlite)
                return makeError(ErrorNumber::NotADatabase,
                                 QCoreApplication::translate("orv::Convert", "'%1' exists and is no SQLite database: it is left as it is.").arg(m_fileName));
        }
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(m_fileName).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Stored before rc is looked at, because SQLite mostly gives a handle even when opening
        // fails. The error is read from it, and abandon() closes it.
        m_db = db;
        if (rc != SQLITE_OK)
            return sqlite::engineError(db, rc, QCoreApplication::translate("orv::Convert", "Cannot open '%1'").arg(m_fileName));
        sqlite::stopOnInterrupt(m_db);
        // Foreign keys are checked at the end, so tables can be filled in any order.
        for (const char *pragma : {"PRAGMA foreign_keys = OFF", "BEGIN IMMEDIATE"})
            if (Status s = execute(QString::fromLatin1(pragma)); !s)
                return s;
        QStringList tables, views;
        // LIKE takes a bare underscore for any character, so it is escaped: a table named
        // "sqlite2" is listed, while SQLite's own "sqlite_sequence", which cannot be dropped, is
        // not.
        auto objects = sqlite::Statement::prepare(
            m_db, QStringLiteral("SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') AND "
                                 "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
            QCoreApplication::translate("orv::Convert", "Cannot read what '%1' holds").arg(m_fileName));
        if (!objects)
            return objects.error();
        // The names are gathered first and dropped afterwards, since SQLite will not drop a table
        // while a query on the connection is still being read.
        if (Status s = objects->eachRow([&] {
                (objects->text(0) == u"view" ? views : tables) << objects->text(1);
            });
            !s)
            return s;
        if (!tables.isEmpty() || !views.isEmpty()) {
            // The refusal comes before anything is dropped. The transaction stays open until the
            // caller abandons the target or destroys it.
            if (!replace)
                return makeError(ErrorNumber::ObjectExists,
                                 QCoreApplication::translate("orv::Convert", "The SQLite file '%1' already holds %2 table(s) and %3 view(s); it is "
                                                "replaced only when asked to.")
                                     .arg(m_fileName)
                                     .arg(tables.size())
                                     .arg(views.size()));
            for (const QString &v : std::as_const(views))
                if (Status s = execute(QStringLiteral("DROP VIEW ") + quoteIdentifier(v)); !s)
                    return s;
            // The order of the tables does not matter, as foreign keys are off: with them on,
            // dropping a table that others refer to could fail. Dropping a table also removes its
            // row in sqlite_sequence, so a new table of that name counts afresh.
            for (const QString &t : std::as_const(tables))
                if (Status s = execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(t)); !s)
                    return s;
        }
        // Rules are asked of the rows once they are in (completeTable).
        return execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    }

    // Builds one statement: first the columns, each with its own rules, then the constraints of
    // the table, because SQLite's grammar wants them last. completeTable calls it again with a
    // shortened plan, so it must depend on nothing but the plan.
    Status createTable(const TablePlan &t) override
    {
        QStringList parts;
        for (const TargetColumn &c : t.columns) {
            QString d = quoteIdentifier(c.name) + u' ' + c.type;
            // SQLite takes AUTOINCREMENT only in the column's own definition, as in Id INTEGER
            // PRIMARY KEY AUTOINCREMENT. The key clause further down is therefore skipped for such
            // a table. countingKey has to go with exactly one key column.
            if (t.countingKey && t.primaryKey.size() == 1 && t.primaryKey[0].column == c.name)
                d += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
            if (c.notNull)
                d += QStringLiteral(" NOT NULL");
            // Without the parentheses SQLite takes only a literal or a signed number as a default,
            // not an expression such as a function call.
            if (!c.defaultSql.isEmpty())
                d += QStringLiteral(" DEFAULT (%1)").arg(c.defaultSql);
            // SQLite works the value out on each write and refuses one given by an INSERT, which
            // is why the loading goes by storedColumns().
            if (!c.generatedSql.isEmpty())
                d += QStringLiteral(" GENERATED ALWAYS AS (%1) STORED").arg(c.generatedSql);
            // Rules that name this column are written beside it; those with an empty column wait
            // for the loop over the table's rules.
            for (const CheckConstraint &k : t.checks) {
                if (k.column != c.name)
                    continue;
                if (!k.name.isEmpty())
                    d += QStringLiteral(" CONSTRAINT ") + quoteIdentifier(k.name);
                d += QStringLiteral(" CHECK (%1)").arg(k.sql);
            }
            // SQLite keeps the text of CREATE TABLE in its schema, comments included, so the
            // description stays in the file.
            if (!c.comment.isEmpty())
                d += QStringLiteral(" /* %1 */").arg(commentText(c.comment));
            parts << d;
        }
        // Any key that does not count, of one column or several. The order of the parts and their
        // directions are those of the plan.
        if (!t.primaryKey.empty() && !t.countingKey) {
            QStringList keys;
            for (const KeyPart &k : t.primaryKey)
                keys << quoteIdentifier(k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
            parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
        }
        // The referenced table need not exist yet: SQLite looks it up only when it enforces or
        // checks the key.
        for (const ForeignKey &f : t.foreignKeys)
            parts << foreignKeySql(f);
        for (const CheckConstraint &k : t.checks) {
            if (!k.column.isEmpty())
                continue;
            parts << (k.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdentifier(k.name) + u' ')
                         + QStringLiteral("CHECK (%1)").arg(k.sql);
        }
        QString sql = QStringLiteral("CREATE TABLE ") + quoteIdentifier(t.name);
        if (!t.comment.isEmpty())
            sql += QStringLiteral(" /* %1 */").arg(commentText(t.comment));
        // The line breaks stay in the stored schema, so a tool that shows it has one part to a
        // line.
        sql += QStringLiteral(" (\n  ") + parts.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
        return execute(sql);
    }

    // Rows go in a few hundred to a statement: a statement's own cost (and an
    // AUTOINCREMENT table's counter, kept per statement) is paid once for them.
    Result<std::vector<ValueLoss>> load(const TablePlan &t, const RowSource &next) override
    {
        // The order in which next() fills a row, and so the order of names, marks and parameters
        // alike. The pointers lead into t, which must stay unchanged until the load ends.
        const std::vector<const TargetColumn *> columns = t.storedColumns();
        // SQLite limits the parameters of one statement, so wide tables get fewer rows: 10 columns
        // give min(256, 3200) = 256 rows, 200 columns give 32000 / 200 = 160. The inner max avoids
        // a division by zero, the outer one keeps at least one row.
        const int perStatement = std::max(1, std::min(256, 32000 / std::max<int>(1, int(columns.size()))));
        const QString context = QStringLiteral("Cannot copy the rows of table '%1'").arg(t.name);
        // For 3 columns and 2 rows the values read (?, ?, ?), (?, ?, ?). The marks are numbered
        // from left to right, which is the numbering RowBinder counts on.
        auto insert = [&](int rows) -> Result<sqlite::StatementPtr> {
            QStringList names, marks;
            for (const TargetColumn *c : columns) {
                names << quoteIdentifier(c->name);
                marks << QStringLiteral("?");
            }
            const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
            QStringList values;
            for (int i = 0; i < rows; ++i)
                values << row;
            const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                       .arg(quoteIdentifier(t.name), names.join(QStringLiteral(", ")),
                                            values.join(QStringLiteral(", ")))
                                       .toUtf8();
            sqlite3_stmt *raw = nullptr;
            const int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &raw, nullptr);
            sqlite::StatementPtr statement(raw);
            if (rc != SQLITE_OK)
                return sqlite::engineError(m_db, rc, context);
            return statement;
        };
        auto many = insert(perStatement);
        if (!many)
            return many.error();
        sqlite::StatementPtr one;
        // Sized for the full batch; the one-row statement uses slot 0 of the same binder, so the
        // losses of both end up in one total.
        RowBinder binder(columns, perStatement);
        // Made once and filled again for each batch. A row has its full width before next() sees
        // it.
        std::vector<std::vector<Variant>> rows(size_t(perStatement), std::vector<Variant>(columns.size()));
        auto run = [&](sqlite3_stmt *statement) -> Status {
            const int step = sqlite3_step(statement);
            // Reset before the result is judged: a statement that has been stepped takes no new
            // bindings until then.
            sqlite3_reset(statement);
            if (step != SQLITE_DONE)
                return sqlite::engineError(m_db, step, context);
            return {};
        };
        // With 256 rows to a statement, 600 rows make two full batches and 88 single inserts. With
        // 512, the third round reads nothing and writes nothing. An error from next() or from
        // SQLite ends the load at once, and the rows already written stay in the open transaction
        // for the caller to roll back.
        for (bool more = true; more;) {
            int filled = 0;
            while (filled < perStatement) {
                auto got = next(rows[size_t(filled)]);
                if (!got)
                    return got.error();
                if (!*got) {
                    more = false;
                    break;
                }
                ++filled;
            }
            if (filled == perStatement) {
                // Bound only once the batch is full, so that each parameter of the statement
                // belongs to a row just read.
                for (int i = 0; i < filled; ++i)
                    binder.bind(many->get(), i, rows[size_t(i)]);
                if (Status s = run(many->get()); !s)
                    return s.error();
                continue;
            }
            // The last few, one at a time.
            if (filled > 0 && !one) {
                // Prepared only when rows are left over, so a table whose rows fill its batches
                // exactly does without it.
                auto single = insert(1);
                if (!single)
                    return single.error();
                one = std::move(*single);
            }
            for (int i = 0; i < filled; ++i) {
                binder.bind(one.get(), 0, rows[size_t(i)]);
                if (Status s = run(one.get()); !s)
                    return s.error();
            }
        }
        return binder.losses();
    }

    // A rule the rows break is left out, so that the file stays one SQLite
    // finds sound (integrity_check asks every rule of every row): the table
    // is made again without it.
    Status completeTable(const TablePlan &t, std::vector<TargetNote> &notes) override
    {
        // A copy of the plan whose rules are collected afresh, while columns, keys and references
        // stay as planned. The caller's plan is not changed.
        TablePlan kept = t;
        kept.checks.clear();
        for (const CheckConstraint &k : t.checks) {
            // A rule that gives NULL counts as kept, just as CHECK itself treats it: for Qty >= 0
            // and the values -1, 5 and NULL, NOT (...) is true for -1 alone, so the count is 1.
            auto broken = count(QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(quoteIdentifier(t.name), k.sql));
            if (!broken)
                return broken.error();
            if (*broken == 0) {
                kept.checks.push_back(k);
                continue;
            }
            notes.push_back({k.column.isEmpty() ? t.name : t.name + u'.' + k.column,
                             QStringLiteral("%1 is not kept: %2 row(s) break it (Access kept them)").arg(k.origin).arg(*broken)});
        }
        // Nothing was left out, so the table made by createTable stays.
        if (kept.checks.size() == t.checks.size())
            return {};
        // The new table needs a name of its own while the old one still holds the rows. A table
        // "Orders" is rebuilt as "Orders (rebuilt)", so that name has to be free.
        kept.name = t.name + QStringLiteral(" (rebuilt)");
        QStringList stored;
        // Generated columns take no values in an INSERT; the new table works them out again.
        for (const TargetColumn *c : kept.storedColumns())
            stored << quoteIdentifier(c->name);
        if (Status s = createTable(kept); !s)
            return s;
        // Copy, drop, rename: the old name is free only after the drop. References to the table,
        // its own included, name it by its old name and fit again after the rename. The drop takes
        // the table's indexes with it, and an AUTOINCREMENT counter starts from the highest number
        // copied, so both createIndex and continueCounter belong after this.
        for (const QString &sql : {QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                       .arg(quoteIdentifier(kept.name), stored.join(QStringLiteral(", ")), quoteIdentifier(t.name)),
                                   QStringLiteral("DROP TABLE ") + quoteIdentifier(t.name),
                                   QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(kept.name), quoteIdentifier(t.name))})
            if (Status s = execute(sql); !s)
                return s;
        return {};
    }

    // Only reports: broken references stay in the rows, and the keys stay in the tables.
    // foreign_key_check gives one line for each broken reference, with the table in column 0 and
    // the parent in column 2.
    Status addForeignKeys(const std::vector<TablePlan> &tables, std::vector<TargetNote> &notes) override
    {
        // Made with each table; now every table is there to check them.
        auto check = sqlite::Statement::prepare(m_db, QStringLiteral("PRAGMA foreign_key_check"),
                                                QStringLiteral("Cannot check the foreign keys"));
        if (!check)
            return check.error();
        QHash<QString, qint64> broken; // "table -> parent" and how many rows
        // The pairs as first met, since QHash keeps no order and the notes should follow SQLite's.
        QStringList order;
        Status s = check->eachRow([&] {
            // Three orders without their customer give one entry "Orders", tab, "Customers" with
            // the count 3, and so one note instead of three.
            const QString key = QStringLiteral("%1\t%2").arg(check->text(0), check->text(2));
            if (!broken.contains(key))
                order << key;
            ++broken[key];
        });
        // Counted as a note and not as a failure, so the conversion goes on. What was counted
        // before the error is not reported.
        if (!s) {
            // A reference to columns without a unique key ("foreign key mismatch").
            notes.push_back({QString(), QStringLiteral("the foreign keys cannot be checked: %1").arg(s.error().description)});
            return {};
        }
        for (const QString &key : std::as_const(order)) {
            const QString table = key.section(u'\t', 0, 0), parent = key.section(u'\t', 1);
            QString constraint;
            // Looks the key's name up in the plans, comparing without case as SQLite does with
            // table names. With no match the note carries an empty constraint.
            for (const TablePlan &t : tables)
                if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                    for (const ForeignKey &f : t.foreignKeys)
                        if (constraint.isEmpty() && f.referencedTable.compare(parent, Qt::CaseInsensitive) == 0)
                            constraint = f.name;
            notes.push_back({table,
                             QStringLiteral("%1 row(s) refer to rows of '%2' that are not there (Access kept them); the "
                                            "foreign key holds for rows written from now on")
                                 .arg(broken.value(key))
                                 .arg(parent),
                             constraint});
        }
        return {};
    }

    // Needs a table made with AUTOINCREMENT, as SQLite creates sqlite_sequence with the first of
    // these. The table has no unique key, so an INSERT without looking first could leave two rows
    // for one name.
    Status continueCounter(const TablePlan &t, const TargetColumn &, qint64 last) override
    {
        // sqlite_sequence has a row for a table once a row went in.
        auto updated = count(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = %1").arg(literal(t.name)));
        if (!updated)
            return updated.error();
        // max() keeps the counter from going back: with seq at 50, a last of 40 leaves 50, while
        // 120 makes the next number 121.
        if (*updated)
            return execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %1) WHERE name = %2")
                               .arg(last)
                               .arg(literal(t.name)));
        return execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (%1, %2)").arg(literal(t.name)).arg(last));
    }

    Status createView(const QString &name, const QString &select, const QString &comment) override
    {
        // The savepoint lets a refused view be taken back alone, with the tables and rows of the
        // transaction left as they are.
        if (Status s = mark(QStringLiteral("view")); !s)
            return s;
        QString sql = QStringLiteral("CREATE VIEW ") + quoteIdentifier(name);
        if (!comment.isEmpty())
            sql += QStringLiteral(" /* %1 */").arg(commentText(comment));
        sql += QStringLiteral(" AS ") + select;
        Status made = execute(sql);
        // SQLite compiles a view only when it is used.
        if (made)
            made = sqlite::Statement::prepare(m_db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(name)),
                                              QStringLiteral("The view does not compile"))
                       ? Status()
                       : Status(sqlite::engineError(m_db, sqlite3_errcode(m_db), QStringLiteral("The view does not compile")));
        // Going back to a savepoint does not end it, so it is released in both cases. The results
        // of these two steps are dropped so that the caller gets the reason the view failed.
        if (!made)
            (void)backToMark(QStringLiteral("view"));
        (void)dropMark(QStringLiteral("view"));
        return made;
    }

    Status execute(const QString &sql) override
    {
        const QByteArray utf8 = sql.toUtf8();
        char *message = nullptr;
        const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
        // SQLite's copy of the message must be freed by the caller. It is not needed, as the error
        // is built from the connection and rc.
        sqlite3_free(message);
        if (rc != SQLITE_OK)
            return sqlite::engineError(m_db, rc, QStringLiteral("SQLite refused %1").arg(firstWords(sql)));
        return {};
    }

    Result<qint64> count(const QString &sql) override
    {
        auto v = sqlite::queryValue(m_db, sql, QStringLiteral("SQLite refused %1").arg(firstWords(sql)));
        if (!v)
            return v.error();
        // A result that is no whole number, such as NULL, counts as 0.
        return v->toInt64().valueOr(0);
    }

    Status commit() override
    {
        // While a step fails, m_db stays set, so abandon() or the destructor can still roll back.
        // Once it is null, both do nothing and the file is kept.
        if (Status s = execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF")); !s)
            return s;
        if (Status s = execute(QStringLiteral("COMMIT")); !s)
            return s;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return {};
    }

    void abandon() override
    {
        if (!m_db)
            return;
        // In autocommit mode no transaction is open: BEGIN was never reached or failed, or SQLite
        // has already rolled back after a serious error. ROLLBACK would then only fail.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        // After closing, since some systems do not delete an open file. The journal goes too: left
        // behind, it could be taken for that of a later database of the same name.
        if (!m_existed) {
            QFile::remove(m_fileName);
            QFile::remove(m_fileName + QStringLiteral("-journal"));
        }
    }

private:
    // A quote inside the text is doubled, so O'Brien becomes 'O''Brien'.
    static QString literal(const QString &text)
    {
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        return u'\'' + t + u'\'';
    }
    // The start of a statement, for messages.
    static QString firstWords(const QString &sql)
    {
        // Line breaks and runs of spaces become one space, so a CREATE TABLE fits on one line of a
        // message. Longer text is cut to 77 characters and three dots, 80 in all.
        const QString flat = sql.simplified();
        return flat.size() > 80 ? flat.left(77) + QStringLiteral("...") : flat;
    }
    // Columns pair up by position: the first of columns refers to the first of referencedColumns.
    // An empty onDelete or onUpdate leaves the clause out, which SQLite takes as NO ACTION.
    static QString foreignKeySql(const ForeignKey &f)
    {
        QStringList cols, refs;
        for (const QString &c : f.columns)
            cols << quoteIdentifier(c);
        for (const QString &c : f.referencedColumns)
            refs << quoteIdentifier(c);
        QString sql = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                          .arg(quoteIdentifier(f.name), cols.join(QStringLiteral(", ")), quoteIdentifier(f.referencedTable),
                               refs.join(QStringLiteral(", ")));
        if (!f.onDelete.isEmpty())
            sql += QStringLiteral(" ON DELETE ") + f.onDelete;
        if (!f.onUpdate.isEmpty())
            sql += QStringLiteral(" ON UPDATE ") + f.onUpdate;
        return sql;
    }

    QString m_fileName;
    // Null before begin() and again after commit() or abandon().
    sqlite3 *m_db = nullptr; // owned
    bool m_existed = false;
};

} // namespace

std::unique_ptr<Target> sqliteTarget(const QString &fileName)
{
    // Only the name is stored here; the disk is first touched in begin().
    return std::make_unique<SqliteTarget>(fileName);
}

} // namespace orv::conversion
