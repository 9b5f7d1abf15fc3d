#pragma once
// The saved queries that follow a renamed table, query or field: which of
// their rows in MSysQueries change, and to what. Texts are rewritten token by
// token (accesstokens.h), each changed name spliced in at its place, so the
// rest of every expression stays exactly as Access wrote it.
//
// A name is written in the style of the one it replaces: bare where that was
// and the new name allows, in brackets where that was in brackets by choice
// or the new name needs them.
//
// A table or query is named by the queries that read it (their table rows),
// by their joins, by qualified references ("[Orders].[Total]", "Orders!Total")
// in their expressions and subqueries, and as the target of an append or
// make-table query. A field is named by references qualified with its
// table's name or alias, by bare references that can only mean it, as an
// append query's target column, and through every query that passes it on
// under its own name (a column without alias, or *), which queries built on
// those then name in turn.
//
// A query whose SQL cannot be rewritten with certainty is refused, naming it:
// a bare field name that may belong to another of its sources (or to a source
// whose fields are not known), a parameter or alias of the same name, a
// subquery or union part that names the field, an alias that hides the
// renamed table's name, a data-definition query that names it, text that does
// not tokenize. Pass-through queries (their SQL is the server's) and queries
// that read another database are left as they are.
//
// Names are matched without regard to case, as Access matches them.

#include "mdbcatalog.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orv::mdb {

struct SavedQuery {
    QString name;
    quint32 flags = 0;           // its MSysObjects Flags (the kind, when no row says it)
    std::vector<QueryRow> rows;  // its rows of MSysQueries, any order
};

enum class QueryColumn { Name1, Name2, Expression };

struct QueryRowChange {
    size_t query = 0; // position in the list given
    size_t row = 0;   // position in that query's rows
    QueryColumn column = QueryColumn::Expression;
    QString text;     // the new value
};

// The fields of a table (or a query's output), by name; nullopt when they
// cannot be told (a linked table whose file is not there, say).
using FieldsOf = std::function<std::optional<QStringList>(const QString &source)>;

// The changes when table or query `from` becomes `to`.
Result<std::vector<QueryRowChange>> renameSourceInQueries(const std::vector<SavedQuery> &queries, const QString &from,
                                                          const QString &to);

// The changes when field `from` of table `table` becomes `to`. tableFields
// answers for tables; the queries' own output columns are worked out here.
Result<std::vector<QueryRowChange>> renameFieldInQueries(const std::vector<SavedQuery> &queries, const QString &table,
                                                         const QString &from, const QString &to,
                                                         const FieldsOf &tableFields);

// An expression of the table itself (its validation rule, a calculated
// field's expression) after its field `from` became `to`: bare references
// and those qualified with the table's name follow. Nullopt when it does not
// name the field; an error when it does not tokenize.
Result<std::optional<QString>> renameFieldInExpression(const QString &expression, const QString &table,
                                                       const QString &from, const QString &to);
// Whether such an expression names the field (text that does not tokenize
// is taken to name it).
bool expressionNamesField(const QString &expression, const QString &table, const QString &field);

// The queries that read `source` (a table or a query) in their table rows,
// in the order given: for the message of a refusal.
QStringList queriesReading(const std::vector<SavedQuery> &queries, const QString &source);

} // namespace orv::mdb
