#pragma once
// Access expressions and SELECT statements, translated into SQL: the SQLite
// of the snapshot (mdbsnapshot.h) they run in, or through a dialect of its
// own, a target's SQL (a converted database's views, rules and defaults). A
// tokenizer and a recursive-descent parser rebuild every part; nothing the
// user typed reaches the output except as a quoted identifier, a quoted
// literal or a token the parser produced itself.
//
// Understood: [bracketed] and bare names, table.column and table!column,
// "text" and 'text', numbers and &H hex, #dates# (month/day/year or
// year-month-day, optional time), True/False/Yes/No/On/Off, Null; the operators
// of Access with its precedence (^, unary -, * /, \, Mod, + -, &, comparisons,
// Like with * ? # [list] [!list], Is [Not] Null, [Not] Between, [Not] In, Not,
// And, Or, Xor, Eqv, Imp); IIf, Nz, IsNull and the common text, number and date
// functions; aggregates; subqueries. Statements: SELECT [DISTINCT|DISTINCTROW]
// [TOP n] ... FROM with joins and aliases, WHERE, GROUP BY, HAVING, ORDER BY,
// UNION [ALL]. Parameters, crosstabs, action queries and functions not listed
// fail with SyntaxError or NotSupported and a description that says what.
//
// Values in the snapshot follow Access: Booleans -1/0, dates as day numbers
// (days since 30 Dec 1899), so a #date# becomes a number. A target dialect
// writes them as its database holds them.

#include "error.h"
#include "sqlitedb.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orv::mdb {

// What a value is, as far as the translation can tell from the names and
// literals of an expression: what a target needs to know to write an
// operation on it as Access means it. ExactText is a number held as exact
// decimal text (a Decimal or Currency column of an SQLite target).
enum class SqlType { Unknown, Text, Number, ExactText, Boolean, Date, Binary };

// A translated expression: its SQL and its type.
struct SqlExpr {
    QString sql;
    SqlType type = SqlType::Unknown;
    std::optional<QString> literal; // a text literal: its text
    bool clock = false;             // it reads the clock (Date(), Now(), Time()), so it changes from call to call
};

// How translated SQL is written. The snapshot's dialect (snapshotDialect())
// writes SQLite calling the Access functions of snapshotfunctions.h; a
// target's dialect writes the target's own SQL and fails, with NotSupported
// and a reason, what it cannot write as Access means it.
class SqlDialect {
public:
    enum class Logical { Imp, Eqv, Xor, Or, And };
    enum class Arithmetic { Add, Subtract, Multiply, Divide, IntDivide, Mod, Power };

    virtual ~SqlDialect() = default;

    // An identifier; the default is SQLite's quoting (PostgreSQL's is the same).
    virtual QString quote(const QString &name) const;
    virtual SqlExpr number(const QString &text) const;
    virtual SqlExpr text(const QString &value) const;
    virtual Result<SqlExpr> date(double days) const = 0;
    virtual SqlExpr boolean(bool value) const = 0;
    virtual SqlExpr null() const;

    virtual Result<SqlExpr> logical(Logical op, const SqlExpr &a, const SqlExpr &b) const = 0;
    virtual Result<SqlExpr> negation(const SqlExpr &a) const;
    // op is one of = <> < > <= >=.
    virtual Result<SqlExpr> compare(const QString &op, const SqlExpr &a, const SqlExpr &b) const;
    virtual Result<SqlExpr> like(const SqlExpr &value, const SqlExpr &pattern, bool negated) const = 0;
    virtual Result<SqlExpr> between(const SqlExpr &value, const SqlExpr &low, const SqlExpr &high,
                                    bool negated) const;
    // list: the items (or a subquery) as written inside the parentheses.
    virtual Result<SqlExpr> in(const SqlExpr &value, const QString &list, bool negated) const;
    virtual Result<SqlExpr> isNull(const SqlExpr &value, bool negated) const;
    // a & b & c ...
    virtual Result<SqlExpr> concat(const std::vector<SqlExpr> &parts) const = 0;
    virtual Result<SqlExpr> arithmetic(Arithmetic op, const SqlExpr &a, const SqlExpr &b) const = 0;
    virtual Result<SqlExpr> minus(const SqlExpr &a) const;
    // A function of the list accesssql.cpp knows (IIf among them), by its
    // name in lower case, with its arguments already counted.
    virtual Result<SqlExpr> call(const QString &function, const std::vector<SqlExpr> &args) const = 0;
    // An item of ORDER BY (before its direction).
    virtual SqlExpr orderKey(const SqlExpr &e) const { return e; }

    // Why a statement cannot be translated, after it: "cannot be run over a
    // read-only copy of the file" for the snapshot.
    virtual QString refusal() const;

    // The snapshot compares a long number with a column as text, so that a
    // Decimal column (exact text) compares every digit.
    virtual bool comparesLongNumbersAsText() const { return false; }
};

// The snapshot's SQLite.
const SqlDialect &snapshotDialect();

// A column of a table or query that a statement reads: its name as the
// target spells it, and its type.
struct SqlColumn {
    QString name;
    SqlType type = SqlType::Unknown;
    QString accessName; // the name Access SQL uses for it, when the target's differs

    bool isNamed(const QString &written) const
    {
        return (accessName.isEmpty() ? name : accessName).compare(written, Qt::CaseInsensitive) == 0;
    }
};

struct SqlContext {
    // Makes a table or query named in a FROM clause available and returns
    // the name to use for it (quoted by the caller).
    std::function<Result<QString>(const QString &name)> source;
    // When set, every column name is resolved: against the columns of the
    // tables and queries of its FROM clause (those of enclosing statements
    // after them, then the statement's own output names), ignoring case as
    // Access does, and written as found, with the column's type. A name that
    // resolves nowhere (which Access would ask for as a parameter) or to two
    // sources fails. Given the name source() returned.
    std::function<Result<std::vector<SqlColumn>>(const QString &source)> columns;
    // Null: the snapshot's dialect.
    const SqlDialect *dialect = nullptr;
};

// The complex fields of the one table a filter or sort applies to, and where
// the snapshot keeps their items (one row per item: the record's rowid, the
// item). A comparison, Like, Between or In with such a field on one side holds
// when it holds for one of the record's items (values, file names, earlier
// texts); "<>" and the Not forms hold when it holds for none. Is Null holds
// for a record without items. Sorting on such a field is refused
// (NotSupported), as Access refuses it. Names match without regard to case.
struct FieldContext {
    enum class Kind { MultiValue, Attachment, VersionHistory };
    struct Complex {
        Kind kind;
        QString name;
        QString itemsTable;
    };
    std::vector<Complex> complex;
    QString table;       // the filtered table, as named in the snapshot
    QString ownerColumn; // of the items tables
    QString itemColumn;
};

// A filter: a condition as typed after WHERE.
Result<QString> translateCondition(const QString &expression, const FieldContext *fields = nullptr);
// A sort: "[Name] DESC, City", as typed after ORDER BY.
Result<QString> translateOrderBy(const QString &list, const FieldContext *fields = nullptr);
// A whole SELECT statement or union of them, as stored in a query or typed as
// a record source. Tables and queries it names go through ctx.source.
Result<QString> translateSelect(const QString &sql, const SqlContext &ctx);

// A SELECT translated with the columns it gives: their names (Access's own:
// the alias, the column, "Table.Column" for two of one name, Expr1000 ...)
// and types; "*" gives every column of its sources, as resolved by
// ctx.columns (nothing without it).
struct TranslatedSelect {
    QString sql;
    std::vector<SqlColumn> columns;
};
Result<TranslatedSelect> translateQuery(const QString &sql, const SqlContext &ctx);

// A field's validation rule or default value, for a table's definition in a
// target. A rule is an Access expression whose comparisons may leave their
// left side out (">= 0", "Between 1 And 9", "Is Null Or Like 'A*'"): that side
// is then the field, subject. Names in it are the table's columns (columns);
// a default value names none. A leading "=" is dropped.
Result<SqlExpr> translateRule(const QString &rule, const SqlExpr &subject, const std::vector<SqlColumn> &columns,
                              const SqlDialect &dialect);
Result<SqlExpr> translateDefault(const QString &value, const SqlDialect &dialect);
// An expression over a table's columns: a calculated field's, a table's
// validation rule.
Result<SqlExpr> translateExpression(const QString &expression, const std::vector<SqlColumn> &columns,
                                    const SqlDialect &dialect);

// The day number of a #date# literal's text (without the #), or an error.
Result<double> parseDateLiteral(const QString &text);

// True when text is the start of a statement rather than an object name.
bool looksLikeSql(const QString &text);

// An identifier quoted for SQLite.
using sqlite::quoteIdentifier;

} // namespace orv::mdb
