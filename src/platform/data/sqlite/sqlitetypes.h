#pragma once
// The DAO type of an SQLite column from its declared type: common type names
// first (INTEGER is Long, BIGINT BigInt, BOOLEAN Boolean, MONEY Currency,
// DATE and DATETIME Date, CLOB Memo ...), then SQLite's affinity rules for
// every other name (a name containing INT is Long, CHAR or TEXT Text, BLOB or
// no name LongBinary, REAL, FLOA or DOUB Double, the rest Decimal).

#include "engine.h"

#include <QString>

#include <optional>
#include <vector>

namespace orv::sqlite {

int daoTypeOfDeclared(const QString &declaredType);

// The size DAO reports for a field: bytes for fixed-size types, the declared
// length for text (VARCHAR(40) is 40), 0 where there is no limit.
int daoSizeOfDeclared(const QString &declaredType);

// The declared type a column is given for a DAO type code: the type name
// daoTypeOfDeclared maps back to that code (INTEGER for Long, TEXT for Text,
// CLOB for Memo, BINARY BLOB for Binary ...), whose affinity keeps values of
// that kind as they are. A STRICT table takes only INTEGER, REAL, TEXT, BLOB and
// ANY (Long, Double, Text, LongBinary and Decimal). Nothing for codes no
// declared type is shown as.
std::optional<QString> declaredTypeOfDao(int daoType, bool strict);

// The type numbers a field of such a table takes, in number order, each with
// its name and the declared type it is given: "4 Long (INTEGER)".
std::vector<PropertyChoice> typeChoices(bool strict);

} // namespace orv::sqlite
