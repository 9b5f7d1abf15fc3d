// fuzz_mkseeds FIXTURES_DIR OUT_DIR: seeds for the entries that do not read
// whole files, taken from the real Access files in FIXTURES_DIR:
//   OUT_DIR/propertyBlob/  every object's stored properties (LvProp)
//   OUT_DIR/queryRows/     every query's rows of MSysQueries (querycodec.h)
//   OUT_DIR/accessSql/     every query's SQL, its WHERE and ORDER BY parts,
//                          and filters and sorts as users type them
// Each seed is named by a hash of its bytes, so reruns add nothing twice.

#include "querycodec.h"

#include "mdbcatalog.h"
#include "mdbquerysql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

using namespace orv;

namespace {

int g_written = 0;

void writeSeed(const QString &dir, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    QFile f(dir + u'/' + name);
    if (f.exists())
        return;
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
        ++g_written;
    }
}

void writeSql(const QString &dir, char mode, const QString &text)
{
    if (!text.trimmed().isEmpty())
        writeSeed(dir, QByteArray(1, mode) + text.toUtf8());
}

void seedsOf(const QString &path, const QString &out)
{
    auto file = mdb::File::open(path);
    if (!file)
        return;
    auto catalog = mdb::readCatalog(**file);
    if (!catalog)
        return;
    const char blobFlags = char(((*file)->isJet3() ? 1 : 0) | ((*file)->header().codePage ? 2 : 0));
    QHash<qint32, quint32> queryFlags;
    quint32 queriesPage = 0;
    for (const mdb::CatalogEntry &e : *catalog) {
        if (!e.lvProp.isEmpty())
            writeSeed(out + QStringLiteral("/propertyBlob"), QByteArray(1, blobFlags) + e.lvProp);
        if (e.type == mdb::ObjectType::Query)
            queryFlags.insert(e.id, e.flags);
        if (e.type == mdb::ObjectType::Table && e.name == u"MSysQueries")
            queriesPage = e.tablePage();
    }
    if (queriesPage == 0)
        return;
    auto rows = mdb::readQueryRows(**file, queriesPage);
    if (!rows)
        return;
    QHash<qint32, fuzz::EncodedQuery> queries;
    for (const mdb::QueryRow &r : *rows) {
        fuzz::EncodedQuery &q = queries[r.objectId];
        q.objectFlags = queryFlags.value(r.objectId);
        q.rows.push_back(r);
        if (r.attribute == 8 || r.attribute == 10)
            writeSql(out + QStringLiteral("/accessSql"), 0, r.expressionText());
        if (r.attribute == 11)
            writeSql(out + QStringLiteral("/accessSql"), 1, r.expressionText());
    }
    for (const fuzz::EncodedQuery &q : std::as_const(queries)) {
        writeSeed(out + QStringLiteral("/queryRows"), fuzz::encodeQuery(q));
        const mdb::QueryDefinition def = mdb::buildQuery(q.rows, q.objectFlags);
        writeSql(out + QStringLiteral("/accessSql"), 2, def.sql);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: fuzz_mkseeds FIXTURES_DIR OUT_DIR\n";
        return 2;
    }
    const QString fixtures = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QDir dir(fixtures);
    for (const QString &name : dir.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")}, QDir::Files))
        seedsOf(dir.filePath(name), out);

    // Filters and sorts as users type them over the columns of the entry's table.
    const QString sql = out + QStringLiteral("/accessSql");
    for (const char *f : {"[Name] Like 'A*'", "ID Between 1 And 5 Or Name Is Null", "Amount > 10 And Not Flag",
                          "Created < #1/2/2020 10:00#", "Mid(Name, 2, 1) = 'n' Xor IsNull(Notes)",
                          "Nz(Notes, 'none') & Name = 'x'", "IIf(Amount Mod 2 = 0, True, False)",
                          "Name In ('Ann', \"Bob\") And Amount \\ 3 = 4", "Left$(Notes, 3) Like '[!a-c]*#?'",
                          "DateAdd('d', 1, Created) > Now()", "Format(Amount, '0.00') = '12.50'",
                          "Len(Trim(UCase(Name))) >= InStr(1, Notes, 'y')", "&HFF = 255 And Amount ^ 2 > 1"})
        writeSql(sql, 0, QString::fromUtf8(f));
    for (const char *s : {"[Name] DESC, ID", "Amount, Created DESC", "t.Name", "Len(Notes) DESC"})
        writeSql(sql, 1, QString::fromUtf8(s));
    for (const char *s : {"SELECT * FROM t WHERE ID = 1", "SELECT TOP 2 Name, Sum(Amount) AS Total FROM t GROUP BY Name "
                          "HAVING Count(*) > 0 ORDER BY Name", "SELECT a.ID FROM t AS a INNER JOIN t AS b ON a.ID = b.ID "
                          "UNION ALL SELECT ID FROM t"})
        writeSql(sql, 2, QString::fromUtf8(s));
    err << g_written << " seeds written to " << out << "\n";
    return 0;
}
