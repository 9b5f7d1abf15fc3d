#pragma once
// Walking the data-access objects in tests: lookups that give null instead
// of an error, lists of names, record sets opened and read as text.

#include "dao.h"

#include <QStringList>

namespace orv::test {

std::shared_ptr<TableDef> tableOf(Database &db, const QString &name);
std::shared_ptr<QueryDef> queryOf(Database &db, const QString &name);
QStringList tableNames(Database &db);
QStringList queryNames(Database &db);

// Each relationship as one line: "name: ForeignTable(fields) -> Table(fields)
// ON UPDATE rule ON DELETE rule", then " not enforced" where it is not and
// the attribute bits in hex ("[0x1100]").
QStringList relationLines(const Relations &relations);

// Every row of a record set as "a|b|c" lines (Null as <null>); at most limit
// rows. A failed read fails the test.
QStringList rowsText(Recordset &rs, int limit = 1000);
// A record set opened from source with filters applied in order and a sort,
// each a record set opened from the one before, as the viewer does.
Result<std::shared_ptr<Recordset>> openFiltered(Database &db, const QString &source, const QStringList &filters,
                                                 const QString &sort = {});

} // namespace orv::test
