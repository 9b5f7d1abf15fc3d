#pragma once
// A query's SQL, rebuilt from its rows in MSysQueries, as Access itself shows
// it: SELECT with DISTINCT/DISTINCTROW/TOP, joins nested the way Access nests
// them, aliases, WHERE, GROUP BY, HAVING, ORDER BY and PARAMETERS; TRANSFORM ...
// PIVOT for crosstabs; DELETE, UPDATE ... SET, INSERT INTO, SELECT ... INTO;
// the stored text of DDL and pass-through queries; the parts of a union.
//
// Rows of MSysQueries (Attribute):
//   0 start, 255 end; 1 kind (Flag 1..9; Name1 target table or connect string,
//   Expression the SQL of DDL and pass-through); 2 parameter (Name1, Flag = its
//   type); 3 options (Flag bits: 1 *, 2 DISTINCT or plain UNION, 4 OWNERACCESS,
//   8 DISTINCTROW, 16 TOP Name1, 32 PERCENT); 4 other database (Name1 file,
//   Expression connect); 5 table (Name1, Name2 alias; a union part's SQL in
//   Expression); 6 column (Expression, Name1 alias, Name2 target column; Flag in
//   crosstabs: 0 value, 2 row heading, 1 column heading); 7 join (Name1 left,
//   Name2 right, Flag 1 inner, 2 left, 3 right, Expression the condition);
//   8 WHERE; 9 GROUP BY; 10 HAVING; 11 ORDER BY (Name1 "D" descending).
// Rows of one attribute are ordered by their binary Order column.

#include "mdbcatalog.h"

#include <QStringList>

namespace orv::mdb {

// The DAO Type of a query.
namespace QueryKind {
constexpr int Select = 0, Crosstab = 16, Delete = 32, Update = 48, Append = 64, MakeTable = 80,
              Ddl = 96, PassThrough = 112, Union = 128;
}

struct QueryDefinition {
    int kind = QueryKind::Select;
    QString sql;
    QString connect;        // pass-through queries: the connection string
    bool returnsRecords = true;
    QStringList tables;     // the tables and queries it reads, by name
};

// Rebuilds one query from its rows (any order). objectFlags are the query's
// Flags in MSysObjects, whose 0xF0 bits give the kind when no kind row exists.
QueryDefinition buildQuery(std::vector<QueryRow> rows, quint32 objectFlags);

// A name as Access writes it in SQL: bare when it is a plain identifier,
// otherwise in brackets.
QString sqlName(const QString &name);

} // namespace orv::mdb
