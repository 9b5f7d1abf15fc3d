#pragma once
// Access expressions and SELECT statements, translated into SQLite for the
// snapshot (mdbsnapshot.h) they run in. A tokenizer and a recursive-descent
// parser rebuild every part; nothing the user typed reaches SQLite except as a
// quoted identifier, a quoted literal or a token the parser produced itself.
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
// (days since 30 Dec 1899), so a #date# becomes a number.

#include "error.h"
#include "sqlitedb.h"

#include <QString>

#include <functional>
#include <vector>

namespace orv::mdb {

struct SqlContext {
    // Makes a table or query named in a FROM clause available in the snapshot
    // and returns the name to use there (quoted by the caller).
    std::function<Result<QString>(const QString &name)> source;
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

// The day number of a #date# literal's text (without the #), or an error.
Result<double> parseDateLiteral(const QString &text);

// True when text is the start of a statement rather than an object name.
bool looksLikeSql(const QString &text);

// An identifier quoted for SQLite.
using sqlite::quoteIdentifier;

} // namespace orv::mdb
