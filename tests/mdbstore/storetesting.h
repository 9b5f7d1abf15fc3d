#pragma once
// Shared by the storage layer's tests: the Jet 4 / ACE test files, their
// tables as the catalog lists them, and file helpers.

#include "pagesource.h"
#include "rowcodec.h"
#include "tablelayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv::test {

// The fixtures the writer may change (Jet 4 and ACE, not encrypted).
const std::vector<const char *> &writableFixtures();

struct CatalogTable {
    QString name;
    quint32 page = 0;
};
// The local tables of a file (MSysObjects rows of type 1), read with the
// storage layer's own readers; fails the test when they cannot be read.
std::vector<CatalogTable> catalogTables(mdb::store::PageSource &pages);

// The whole file.
QByteArray fileBytes(const QString &path);
// A writable copy of a fixture in a fresh folder.
QString writableCopy(const QString &fixture);

} // namespace orv::test
