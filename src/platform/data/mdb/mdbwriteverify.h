#pragma once
// The read-back of a schema change (mdbwriter.h): what the file as written
// must hold, checked before the change may last, once through our own reader
// (its catalog, definitions, stored properties and query rows) and once
// through libmdb alone (the rows of MSysObjects, MSysQueries and
// MSysRelationships as it binds them, its reading of the changed tables'
// definitions; not its own catalog reader, whose parser of stored
// properties loops on some damaged blobs). Either one disagreeing stops the change; the message says which
// reader saw what.

#include "error.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace orv::mdb {

struct ExpectedObject {
    qint32 id = 0;
    QString name;
    int type = 0;
    QByteArray lvProp;
};

struct ExpectedTable {
    QString name;
    quint32 page = 0;
    QStringList columns; // in the definition's order
    QStringList indexes; // logical indexes, in stored order
};

struct ExpectedQueryRow {
    int attribute = 0;
    QString name1, name2, expression;
    bool operator<(const ExpectedQueryRow &o) const;
    bool operator==(const ExpectedQueryRow &o) const = default;
};

struct ExpectedQuery {
    QString name;
    qint32 id = 0;
    quint32 flags = 0;
    std::vector<ExpectedQueryRow> rows; // every row of MSysQueries it has, any order
    QString sql;                        // as rebuilt from them
};

using RelationshipNames = std::array<QString, 5>; // name, object, column, referenced object, referenced column

struct Expectations {
    std::vector<ExpectedObject> catalog;      // every row of MSysObjects
    std::vector<ExpectedTable> tables;        // the definitions the change wrote
    std::vector<ExpectedQuery> queries;       // the queries whose rows it changed
    std::optional<std::vector<RelationshipNames>> relationships; // every row, when it changed them
};

Status verifyWritten(const QString &path, const Expectations &expected);

} // namespace orv::mdb
