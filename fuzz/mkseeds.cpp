// fuzz_mkseeds FIXTURES_DIR OUT_DIR: seeds for the entries that do not read
// whole files, taken from the real Access files in FIXTURES_DIR:
//   OUT_DIR/propertyBlob/  every object's stored properties (LvProp)
//   OUT_DIR/tableDef/      every Jet 4 / ACE table's definition, its pages joined
//   OUT_DIR/queryRows/     every query's rows of MSysQueries (querycodec.h)
//   OUT_DIR/accessSql/     every query's SQL, its WHERE and ORDER BY parts,
//                          and filters and sorts as users type them
//   OUT_DIR/openAnyFile/   an SQLite file of awkward names and kinds of object
// Each seed is named by a hash of its bytes, so reruns add nothing twice.

#include "querycodec.h"

#include "mdbcatalog.h"
#include "mdbquerysql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <sqlite3.h>

using namespace orv;

namespace {

// Counts the files created in this run, for the closing message of main. A seed already in its
// folder is not counted, so a rerun over the same fixtures reports far fewer.
int g_written = 0;

// The file name is the SHA-1 of the content in hex, so equal bytes from two databases meet at one
// path and the second call returns at the exists() check, with the file untouched and the count
// unchanged.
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

// Puts the mode byte that accessSql reads in front of the text. Blank text gives no seed; other
// text is written as it came, outer spaces included, since trimming serves the test alone.
void writeSql(const QString &dir, char mode, const QString &text)
{
    if (!text.trimmed().isEmpty())
        writeSeed(dir, QByteArray(1, mode) + text.toUtf8());
}

// Takes the seeds of one database. A step that fails ends the function without a message, and what
// was written before it stays: a file whose query rows cannot be read still gives its property and
// table seeds.
void seedsOf(const QString &path, const QString &out)
{
    auto file = mdb::File::open(path);
    if (!file)
        return;
    auto catalog = mdb::readCatalog(**file);
    if (!catalog)
        return;
    // The first byte propertyBlob expects: bit 0 for Jet 3, bit 1 for a code page other than 0. A
    // Jet 4 file with a code page gives 2, a Jet 3 file with one gives 3.
    const char blobFlags = char(((*file)->isJet3() ? 1 : 0) | ((*file)->header().codePage ? 2 : 0));
    // The walk below computes offsets with 4096-byte pages, which would land in the wrong places
    // in a Jet 3 file with its 2048-byte pages.
    if (!(*file)->isJet3()) {
        QFile raw(path);
        if (raw.open(QIODevice::ReadOnly)) {
            const QByteArray all = raw.readAll();
            for (const mdb::CatalogEntry &e : *catalog) {
                if (e.type != mdb::ObjectType::Table)
                    continue;
                QByteArray joined;
                // Follows the chain of pages until a link of 0. The limit of 16 also ends a chain
                // that loops back on itself.
                for (quint32 page = e.tablePage(), n = 0; page != 0 && n < 16; ++n) {
                    // Widened before multiplying: in 32 bits the offset would wrap from page
                    // 1048576 on. An offset past the end of the file yields a short or empty
                    // array, which the size check below turns into the end of the walk, keeping
                    // the pages joined so far.
                    const QByteArray p = all.mid(qsizetype(page) * 4096, 4096);
                    if (p.size() != 4096 || p[0] != 0x02)
                        break;
                    // The first page is kept whole and later ones lose their first 8 bytes, so
                    // three pages join to 4096 + 4088 + 4088 = 12272 bytes.
                    joined += joined.isEmpty() ? p : p.mid(8);
                    // The next page number is little-endian in bytes 4 to 7: 34 12 00 00 gives
                    // 0x1234, page 4660. Without the quint8 casts a byte from 0x80 up would be
                    // sign-extended where char is signed and spoil the higher bits.
                    page = quint32(quint8(p[4])) | quint32(quint8(p[5])) << 8 | quint32(quint8(p[6])) << 16
                           | quint32(quint8(p[7])) << 24;
                }
                if (!joined.isEmpty())
                    writeSeed(out + QStringLiteral("/tableDef"), joined);
            }
        }
    }
    // Both are filled in one pass over the catalog before any query row is read, so it does not
    // matter whether MSysQueries comes before or after the queries.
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
    // Regroups the rows by the object they belong to, keeping their order within each query. An id
    // that the catalog does not list as a query gets flags 0.
    QHash<qint32, fuzz::EncodedQuery> queries;
    for (const mdb::QueryRow &r : *rows) {
        fuzz::EncodedQuery &q = queries[r.objectId];
        q.objectFlags = queryFlags.value(r.objectId);
        q.rows.push_back(r);
        // Attributes 8 and 10 go out as filters (mode 0) and 11 as sorts (mode 1), one seed for
        // each row with text.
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

// Names that need quoting, every kind of schema object and of value.
const char *kAwkwardSchema = R"sql(
CREATE TABLE "we""ird [name]" ("col ""q""" INTEGER PRIMARY KEY, [br k] TEXT DEFAULT 'x''y', `b``t` BLOB,
  c4 NUMERIC(10,2) NOT NULL DEFAULT 0 CHECK (c4 >= 0));
CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE);
CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent(id) ON DELETE CASCADE, note TEXT,
  made DATETIME, flag BOOLEAN, amount CURRENCY);
CREATE INDEX "ix ""child""" ON child (parent_id DESC, note COLLATE NOCASE) WHERE note IS NOT NULL;
CREATE UNIQUE INDEX ix_expr ON child (lower(note));
CREATE TABLE norow (a TEXT PRIMARY KEY, b INT) WITHOUT ROWID;
CREATE TABLE gen (a INT, b INT GENERATED ALWAYS AS (a * 2) VIRTUAL);
CREATE VIEW v1 AS SELECT p.name, count(*) AS n FROM parent p JOIN child c ON c.parent_id = p.id GROUP BY p.name;
CREATE TRIGGER tr AFTER INSERT ON child BEGIN UPDATE parent SET name = name WHERE id = NEW.parent_id; END;
INSERT INTO parent VALUES (1, 'Ann'), (2, NULL);
INSERT INTO child VALUES (1, 1, 'x', '2024-03-05 06:00:00', 1, 10.25), (2, 2, NULL, 45000.5, 0, NULL),
  (3, NULL, 'ÄÖ', x'00ff', -1, 1e300);
INSERT INTO "we""ird [name]" VALUES (1, 'a', x'0001', 1.5);
INSERT INTO gen (a) VALUES (21);
PRAGMA user_version = 7;
)sql";

// This file has a fixed name, so an old one is removed first: the CREATE statements would fail on
// tables that already exist. It is therefore rebuilt and counted on a rerun too.
void writeAwkwardDatabase(const QString &dir)
{
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/awkward.db");
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, kAwkwardSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
        ++g_written;
    // Closed whether or not the steps above succeeded, because sqlite3_open usually hands back a
    // handle even when it fails, and closing null does nothing.
    sqlite3_close(db);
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
    // Adjacent literals join, so these are three statements; a comma added at a line break would
    // split one into two broken seeds.
    for (const char *s : {"SELECT * FROM t WHERE ID = 1", "SELECT TOP 2 Name, Sum(Amount) AS Total FROM t GROUP BY Name "
                          "HAVING Count(*) > 0 ORDER BY Name", "SELECT a.ID FROM t AS a INNER JOIN t AS b ON a.ID = b.ID "
                          "UNION ALL SELECT ID FROM t"})
        writeSql(sql, 2, QString::fromUtf8(s));
    // Over the complex fields (mode + 3) and the Decimal column.
    for (const char *f : {"[Tags] = 'a'", "'b' <> Tags And Files Is Not Null",
                          "Tags Not Like 'c*' Or Files In ('x.txt')",
                          "[Tags] Between 'a' And Price", "Price = 102030405060.654321 Or Price > -1e-30",
                          "Not ([Files] = [Name]) And ID In (1, 2) Or Tags Not In ('a', Files)"})
        writeSql(sql, 3, QString::fromUtf8(f));
    for (const char *s : {"[Tags]", "ID, Files DESC", "Len(Tags), Price DESC"})
        writeSql(sql, 4, QString::fromUtf8(s));
    writeAwkwardDatabase(out + QStringLiteral("/openAnyFile"));
    err << g_written << " seeds written to " << out << "\n";
    return 0;
}
