#pragma once
// The database a conversion writes: an SQLite file or a PostgreSQL schema,
// filled inside one transaction. The conversion plans every table (its
// columns with their types, keys, rules and references) and hands the plan
// here; each target puts the parts where its SQL wants them (SQLite inside
// CREATE TABLE, PostgreSQL by ALTER TABLE once the rows are in) and says
// which parts it could not take, for the report. Nothing is visible to other
// connections before commit(); abandon() leaves the target as it was (a file
// the conversion made is removed).

#include "accesssql.h"
#include "error.h"
#include "variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv::conversion {

// How a column's values are written.
enum class ValueKind { Integer, Real, Single, Boolean, Text, Blob, Date, Exact, Guid };

struct TargetColumn {
    QString name;             // in the target
    QString accessName;       // in the Access table; empty for a column the conversion adds
    ValueKind kind = ValueKind::Text;
    QString type;             // as declared
    mdb::SqlType sqlType = mdb::SqlType::Unknown;
    bool notNull = false;
    QString defaultSql;       // empty: none
    QString generatedSql;     // a generated column's expression; empty for a stored one
    bool identity = false;    // numbered by the target (an AutoNumber)
    QString comment;          // its Description
};

struct KeyPart {
    QString column;
    bool descending = false;
};

struct CheckConstraint {
    QString name;             // empty: the target names it
    QString column;           // the field it belongs to; empty for the table's own rule
    QString sql;
    QString comment;          // the text for a row that breaks it (ValidationText), where the name is not it
    QString origin;           // what it stands for, for the report ("ValidationRule '>=0' of field 'Qty'")
};

struct ForeignKey {
    QString name;
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
    QString onDelete;         // "CASCADE", "SET NULL", or empty
    QString onUpdate;
    QString origin;
};

struct IndexPlan {
    QString name;
    QString table;
    std::vector<KeyPart> columns;
    bool unique = false;
    QString where;            // a partial index's condition, or empty
};

struct TablePlan {
    QString name;
    std::vector<TargetColumn> columns;
    std::vector<KeyPart> primaryKey;
    bool countingKey = false; // SQLite: the one INTEGER key is the rowid and counts on (AUTOINCREMENT)
    std::vector<CheckConstraint> checks;
    std::vector<ForeignKey> foreignKeys; // made with the table where the target wants them there
    QString comment;

    // The columns rows are given for: all but the generated ones.
    std::vector<const TargetColumn *> storedColumns() const;
};

// A value the target could not keep as it was, counted by column.
struct ValueLoss {
    QString column;
    qint64 count = 0;
    QString what;             // "dates outside the range PostgreSQL holds, kept as Null"
};

// The rows of one table, one after another: fills row with the next row's
// values in storedColumns() order (as the Access reader gives them) and
// returns true, or false after the last.
using RowSource = std::function<Result<bool>(std::vector<Variant> &row)>;

// Something the target did differently from the plan, for the report.
struct TargetNote {
    TargetNote(QString object, QString text, QString constraint = {})
        : object(std::move(object)), text(std::move(text)), constraint(std::move(constraint))
    {
    }
    QString object;           // a table, or "table.column"
    QString text;
    QString constraint;       // the foreign key it is about, if any
};

class Target {
public:
    virtual ~Target() = default;

    virtual QString product() const = 0; // "SQLite", "PostgreSQL"
    virtual const mdb::SqlDialect &dialect() const = 0;
    QString quote(const QString &name) const { return dialect().quote(name); }

    // Naming rules: the most bytes of UTF-8 a name may take (0: any); whether
    // two names that differ only in case are one; whether a name is kept for
    // the target itself.
    virtual int maxNameBytes() const = 0;
    virtual bool namesIgnoreCase() const = 0;
    virtual bool reservedName(const QString &name) const = 0;
    // Whether the target keeps a table's columns and indexes apart from the
    // names of tables (SQLite: indexes share the tables' names; PostgreSQL:
    // tables, views, indexes and sequences all do).
    virtual bool indexesShareTableNames() const { return true; }

    // The type a column of this Access type gets: jetType is the raw type
    // (mdb::JetType) of the values, size the characters of a Text, precision
    // and scale those of a Decimal (0: not given).
    struct Type {
        QString name;
        ValueKind kind = ValueKind::Text;
        mdb::SqlType sqlType = mdb::SqlType::Unknown;
    };
    virtual std::optional<Type> typeFor(int jetType, int size, int precision, int scale) const = 0;
    // The type of a column of plain text of the conversion's own (its report).
    virtual QString textType() const = 0;

    // Starts the transaction. A target that holds tables or views is refused
    // (ObjectExists) unless replace, which drops them first.
    virtual Status begin(bool replace) = 0;
    virtual Status createTable(const TablePlan &table) = 0;
    // Copies the rows in; says which values it could not keep as they were.
    virtual Result<std::vector<ValueLoss>> load(const TablePlan &table, const RowSource &next) = 0;
    // After its rows: the keys, rules and comments the target takes only now,
    // and the check that the rows keep the rules; what did not hold is noted.
    virtual Status completeTable(const TablePlan &table, std::vector<TargetNote> &notes) = 0;
    // Makes the index with each column's direction (and its WHERE); a unique
    // index the rows break is made as an ordinary one, noted.
    Status createIndex(const IndexPlan &index, std::vector<TargetNote> &notes);
    // The relationships: where the target did not make them with the tables, now.
    virtual Status addForeignKeys(const std::vector<TablePlan> &tables, std::vector<TargetNote> &notes) = 0;
    // The counter of an AutoNumber column goes on after last.
    virtual Status continueCounter(const TablePlan &table, const TargetColumn &column, qint64 last) = 0;
    // Makes a view; a view the target refuses (or, for SQLite, that does not
    // compile) is not made and the target's reason returned.
    virtual Status createView(const QString &name, const QString &select, const QString &comment) = 0;

    // Plain statements of the conversion's own.
    virtual Status execute(const QString &sql) = 0;
    // The first column of the first row as a whole number (a count).
    virtual Result<qint64> count(const QString &sql) = 0;
    // Runs sql; a failure leaves the transaction as it was before it and is
    // returned (or the failure to go back, which ends the conversion).
    Status attempt(const QString &sql);
    // A point the transaction can go back to (SAVEPOINT), nested.
    Status mark(const QString &name) { return execute(QStringLiteral("SAVEPOINT ") + quote(name)); }
    Status backToMark(const QString &name) { return execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + quote(name)); }
    Status dropMark(const QString &name) { return execute(QStringLiteral("RELEASE SAVEPOINT ") + quote(name)); }
    // Whether the target takes sql (a definition to try), leaving nothing of it behind.
    Status trial(const QString &sql)
    {
        if (Status s = mark(QStringLiteral("trial")); !s)
            return s;
        const Status taken = execute(sql);
        if (Status s = backToMark(QStringLiteral("trial")); !s)
            return s;
        if (Status s = dropMark(QStringLiteral("trial")); !s)
            return s;
        return taken;
    }

    virtual Status commit() = 0;
    virtual void abandon() = 0;
};

// The two targets. An SQLite target is a file (made when missing: it is
// removed again when the conversion does not end); a PostgreSQL one a
// connection string and a schema (made when missing).
std::unique_ptr<Target> sqliteTarget(const QString &fileName);
struct PostgresTargetOptions {
    QString connection;
    QString schema;
    std::function<std::optional<QString>(const QString &prompt)> askPassword;
};
Result<std::unique_ptr<Target>> postgresTarget(const PostgresTargetOptions &options);

// Texts both targets write values in.
QString exactText(const Variant &v);        // a Currency or Decimal, exact ("18.25")
QString isoDateText(const QDateTime &dt);   // "YYYY-MM-DD HH:MM:SS[.mmm]"
// PostgreSQL's binary forms (as numeric_send and timestamp_send write them):
// a decimal text ("-12.3400") as a numeric, nothing when it is none; a date
// as a timestamp's microseconds since 2000-01-01.
std::optional<QByteArray> postgresNumeric(const QString &decimal);
qint64 postgresTimestamp(const QDateTime &dt);

} // namespace orv::conversion
