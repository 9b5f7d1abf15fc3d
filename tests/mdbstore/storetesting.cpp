/*
 * These helpers give the storage tests their input: fixture names, a catalog listing and file
 * copies. A test copies a fixture with writableCopy, opens the copy as a page source and passes
 * that to catalogTables, which walks the catalog rows with the readers under test. Failures there
 * go to the running test as non-fatal expectations, and the caller still gets a list, possibly
 * empty or partial.
 */
#include "storetesting.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace orv::test {

using namespace mdb::store;

const std::vector<const char *> &writableFixtures()
{
    static const std::vector<const char *> files = {
        "ASampleDatabase.accdb",   "big_v2000.mdb",        "calcFieldTestV2010.accdb", "complexDataTestV2010.accdb",
        "linkeeTest.accdb",        "linkee_v2000.mdb",     "linkerTestV2007.accdb",    "odbcLinkerTestV2007.accdb",
        "queryTestV2003.mdb",      "queryTestV2010.accdb", "schema_v2000.mdb",         "testIndexPropertiesV2003.mdb",
    };
    return files;
}

std::vector<CatalogTable> catalogTables(PageSource &pages)
{
    std::vector<CatalogTable> tables;
    auto layout = readTableLayout(pages, 2, QStringLiteral("MSysObjects"));
    EXPECT_TRUE(layout) << layout.error().description.toStdString();
    if (!layout)
        return tables;
    const int id = layout->columnIndex(QStringLiteral("Id"));
    const int type = layout->columnIndex(QStringLiteral("Type"));
    const int name = layout->columnIndex(QStringLiteral("Name"));
    auto st = forEachRow(pages, *layout, QStringLiteral("MSysObjects"), [&](const RowPlace &, const QByteArray &bytes) {
        auto row = decodeRow(*layout, bytes, QStringLiteral("MSysObjects"));
        // An undecodable row returns its error to forEachRow; a cell that cannot be read merely
        // leaves its row out.
        if (!row)
            return Status(row.error());
        auto t = cellValue(pages, layout->columns[size_t(type)], row->cells[size_t(type)], QString());
        auto i = cellValue(pages, layout->columns[size_t(id)], row->cells[size_t(id)], QString());
        auto n = cellValue(pages, layout->columns[size_t(name)], row->cells[size_t(name)], QString());
        // The mask keeps the low 24 bits of the Id as the page number, so 0x02000007 becomes page
        // 7.
        if (t && i && n && t->toInt64().valueOr(0) == 1)
            tables.push_back(CatalogTable{n->toText(), quint32(i->toInt64().valueOr(0)) & 0x00ffffff});
        return Status();
    });
    EXPECT_TRUE(st) << st.error().description.toStdString();
    return tables;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writableCopy(const QString &fixture)
{
    const QString source = accessFixture(fixture);
    if (source.isEmpty())
        return {};
    const QString target = QDir(tempDir()).filePath(fixture);
    // QFile::copy does not overwrite, so an earlier copy of that name must go first.
    QFile::remove(target);
    QFile::copy(source, target);
    // The copy takes on the source's permissions, and a read-only fixture would otherwise give a
    // read-only copy.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

} // namespace orv::test
