/*
 * Reads a written database back with two separate readers, this program's own and then libmdb, and
 * compares what each finds with the expectations handed in. Both passes go the same way: the
 * catalog first, then the fields and indexes of the listed tables, then query rows and
 * relationships, whose pages come from the expected object numbers. The first difference ends the
 * check with an error that names the reader. Stored properties and the SQL built from the query
 * rows are compared only in the first pass.
 */
#include "mdbwriteverify.h"
#include "libmdbloader.h"

#include "mdbcatalog.h"
#include "mdbfile.h"
#include "mdbquerysql.h"
#include "stderrcapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>

// The header opens extern "C" before it includes glib, whose C++ parts then
// fail; glib first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <map>

namespace orv::mdb {

// Takes in all four fields, so that sorting brings equal sets of rows into the same order. The
// checks sort both sides and compare them whole: the order of rows in the file does not matter,
// but a doubled row does.
bool ExpectedQueryRow::operator<(const ExpectedQueryRow &o) const
{
    return std::tie(attribute, name1, name2, expression) < std::tie(o.attribute, o.name1, o.name2, o.expression);
}

namespace {

// The second argument continues a sentence and so starts with a verb and has no full stop: "libmdb
// finds that the file does not open."
Error disagrees(const QString &reader, const QString &what)
{
    return makeError(ErrorNumber::EngineError,
                     QCoreApplication::translate("orv::Access", "%1 finds that the file %2.").arg(reader, what));
}

// A function, so the text is translated at the time of each call; the library's name needs no
// translation and is a constant.
QString ours() { return QCoreApplication::translate("orv::Access", "this program's reader"); }
const QString kLibmdb = QStringLiteral("libmdb");

// The names A and B give 'A', 'B'. An empty list gives a bare pair of quotes.
QString listed(QStringList names)
{
    return u'\'' + names.join(QStringLiteral("', '")) + u'\'';
}

// ---- our reader ----

Status readRows(File &file, quint32 page, const QString &table, const QStringList &columns,
                std::vector<QStringList> &out)
{
    auto opened = file.openTable(page, table);
    if (!opened)
        return opened.error();
    TableReader &t = **opened;
    // For each column asked for, its position in the reader, or -1 if the table has none of
    // exactly that name. Working this out once spares a search by name for every row.
    std::vector<int> at;
    for (const QString &c : columns) {
        int found = -1;
        for (size_t i = 0; i < t.columns().size(); ++i)
            if (t.columns()[i].name == c)
                found = int(i);
        at.push_back(found);
    }
    for (;;) {
        auto more = t.advance();
        if (!more)
            return more.error();
        if (!*more)
            break;
        QStringList row;
        for (int c : at) {
            // A missing column still adds an item, so each row is as long as the list asked for.
            // The caller relies on that when it takes r[0] to r[4].
            if (c < 0) {
                row << QString();
                continue;
            }
            auto v = t.value(c);
            if (!v)
                return v.error();
            // libRows strips terminators in the same way, which lets both readers be held against
            // the same expected texts.
            row << QueryRow::withoutTerminator(v->toText());
        }
        out.push_back(row);
    }
    return {};
}

Status checkOurs(const QString &path, const Expectations &e)
{
    StderrCapture quiet;
    auto file = File::open(path);
    if (!file)
        return disagrees(ours(), QCoreApplication::translate("orv::Access", "does not open: %1").arg(file.error().description));
    auto catalog = readCatalog(**file);
    if (!catalog)
        return disagrees(ours(), QCoreApplication::translate("orv::Access", "has a catalog that cannot be read: %1").arg(catalog.error().description));
    // The map holds pointers into *catalog, so the catalog must stay alive and unchanged as long
    // as the map is used.
    QHash<qint32, const CatalogEntry *> byId;
    for (const CatalogEntry &c : *catalog)
        byId.insert(c.id, &c);
    // Counts distinct numbers: three entries of which two share a number count as 2. Together with
    // the lookup of each expected object below, an equal count also rules out objects that nobody
    // expected.
    if (byId.size() != qsizetype(e.catalog.size()))
        return disagrees(ours(), QCoreApplication::translate("orv::Access", "lists %1 objects where %2 were meant").arg(byId.size()).arg(e.catalog.size()));
    quint32 queriesPage = 0, relationshipsPage = 0;
    for (const ExpectedObject &o : e.catalog) {
        const CatalogEntry *c = byId.value(o.id);
        if (!c)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "has no object number %1 ('%2')").arg(o.id).arg(o.name));
        if (c->name != o.name || c->type != o.type)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "names object number %1 '%2' where '%3' was meant").arg(o.id).arg(c->name, o.name));
        if (c->lvProp != o.lvProp)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "holds other stored properties of '%1' than were written").arg(o.name));
        // The low 24 bits of a table's number are the page of its definition: number 42 leads to
        // page 42, and bits above the 24 are dropped. The page stays 0 if the expected catalog
        // does not list the table, so expected queries need it listed.
        if (o.type == 1 && o.name == QStringLiteral("MSysQueries"))
            queriesPage = quint32(o.id) & 0xffffff;
        if (o.type == 1 && o.name == QStringLiteral("MSysRelationships"))
            relationshipsPage = quint32(o.id) & 0xffffff;
    }
    for (const ExpectedTable &t : e.tables) {
        auto def = (*file)->tableDef(t.page, t.name);
        if (!def)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "has a definition of '%1' that cannot be read: %2").arg(t.name, def.error().description));
        QStringList columns, indexes;
        for (const ColumnDef &c : def->columns)
            columns << c.name;
        for (const IndexDef &x : def->indexes)
            indexes << x.name;
        // A sorted copy: a different order of fields is accepted, a missing, extra or differently
        // spelled one is not.
        QStringList meant = t.columns;
        columns.sort();
        meant.sort();
        if (columns != meant)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "gives '%1' the fields %2 where %3 were meant").arg(t.name, listed(columns), listed(meant)));
        // Not sorted, unlike the fields. The expectation must list the indexes in the order in
        // which they are read, and the libmdb pass compares with the same list.
        if (indexes != t.indexes)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "gives '%1' the indexes %2 where %3 were meant").arg(t.name, listed(indexes), listed(t.indexes)));
    }
    if (!e.queries.empty()) {
        // All query rows are read once and then picked out for each expected query. Rows of
        // queries that are not among the expected ones are not compared.
        auto rows = readQueryRows(**file, queriesPage);
        if (!rows)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "has query rows that cannot be read: %1").arg(rows.error().description));
        for (const ExpectedQuery &q : e.queries) {
            std::vector<QueryRow> mine;
            std::vector<ExpectedQueryRow> seen;
            for (const QueryRow &r : *rows) {
                if (r.objectId != q.id)
                    continue;
                // Two lists are kept because mine goes to buildQuery in the order read, while seen
                // is sorted for the comparison.
                mine.push_back(r);
                seen.push_back(ExpectedQueryRow{r.attribute, r.name1Text(), r.name2Text(), r.expressionText()});
            }
            std::vector<ExpectedQueryRow> meant = q.rows;
            std::sort(seen.begin(), seen.end());
            std::sort(meant.begin(), meant.end());
            if (seen != meant)
                return disagrees(ours(), QCoreApplication::translate("orv::Access", "holds other rows of the query '%1' than were written").arg(q.name));
            // Equal rows are not enough: the SQL built from them, with the expected flags, must
            // also be the one that was meant.
            const QString sql = buildQuery(mine, q.flags).sql;
            if (sql != q.sql)
                return disagrees(ours(), QCoreApplication::translate("orv::Access", "gives the query '%1' the SQL \"%2\" where \"%3\" was meant").arg(q.name, sql, q.sql));
        }
    }
    // Unset means the relationships are not checked at all. A list that is set but empty demands
    // that the table has no rows.
    if (e.relationships) {
        std::vector<QStringList> rows;
        if (Status s = readRows(**file, relationshipsPage, QStringLiteral("MSysRelationships"),
                                {QStringLiteral("szRelationship"), QStringLiteral("szObject"), QStringLiteral("szColumn"),
                                 QStringLiteral("szReferencedObject"), QStringLiteral("szReferencedColumn")},
                                rows);
            !s)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "has relationships that cannot be read: %1").arg(s.error().description));
        std::vector<RelationshipNames> seen, meant = *e.relationships;
        // The positions follow the column list passed to readRows: r[0] is the relationship's
        // name, r[1] and r[2] one side, r[3] and r[4] the referenced side.
        for (const QStringList &r : rows)
            seen.push_back(RelationshipNames{r[0], r[1], r[2], r[3], r[4]});
        std::sort(seen.begin(), seen.end());
        std::sort(meant.begin(), meant.end());
        if (seen != meant)
            return disagrees(ours(), QCoreApplication::translate("orv::Access", "holds other relationships than were written"));
    }
    return {};
}

// ---- libmdb alone ----
//
// libmdb's own catalog reader also parses every object's stored properties,
// and its parser loops without end on some damaged blobs; the catalog is read
// here as libmdb reads any table (MSysObjects is always at page 2), and each
// table from its definition page.

struct Libmdb {
    // Stays null if the file does not open. The owner is declared before any LibTable in
    // checkLibmdb, so tables are freed before the handle they came from is closed.
    MdbHandle *mdb = nullptr;
    ~Libmdb()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// Owns one table definition, along with the catalog entry that is made up by hand because libmdb's
// catalog is not read. The entry sits beside the table since libmdb is given its address. Do not
// copy the struct: both copies would free the same table.
struct LibTable {
    MdbCatalogEntry entry{};
    MdbTableDef *table = nullptr;
    ~LibTable()
    {
        if (table)
            mdb_free_tabledef(table);
    }
    // Call it once per object, as a second call would overwrite table without freeing it. If only
    // the columns fail to load, the result is false and the destructor still frees the table.
    bool open(MdbHandle *mdb, quint32 page, const QString &name)
    {
        entry.mdb = mdb;
        entry.object_type = MDB_TABLE;
        entry.table_pg = page;
        // Cuts a long name to the field's size and always terminates it. The table is found by its
        // page, not by this name.
        snprintf(entry.object_name, sizeof entry.object_name, "%s", name.toUtf8().constData());
        table = mdb_read_table(&entry);
        return table && mdb_read_columns(table);
    }
};

// The rows of a table as libmdb binds them, the columns asked for as text.
bool libRows(MdbHandle *mdb, quint32 page, const QString &name, const QStringList &columns, std::vector<QStringList> &out)
{
    LibTable t;
    if (!t.open(mdb, page, name))
        return false;
    // Must equal the size given to mdb_set_bind_size in checkLibmdb, as libmdb writes into these
    // buffers up to that size.
    constexpr int kBind = 65536;
    // The buffers start out sharing one block of zeros; the non-const data() call below gives each
    // bound one its own memory. libmdb keeps those addresses, and those of lengths, so neither
    // vector nor any buffer may be resized while rows are fetched.
    std::vector<QByteArray> buffers(size_t(columns.size()), QByteArray(kBind, '\0'));
    std::vector<int> lengths(size_t(columns.size()), 0);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        for (guint j = 0; j < t.table->num_cols; ++j) {
            auto *c = static_cast<MdbColumn *>(g_ptr_array_index(t.table->columns, j));
            if (QString::fromUtf8(c->name) == columns[i]) {
                // libmdb numbers columns from 1, so index 0 is bound as column 1. A name that is
                // not found stays unbound and reads as empty text in every row.
                mdb_bind_column(t.table, int(j) + 1, buffers[size_t(i)].data(), &lengths[size_t(i)]);
                break;
            }
        }
    }
    mdb_rewind_table(t.table);
    while (mdb_fetch_row(t.table)) {
        QStringList row;
        // Each text ends at its first zero byte, or at the buffer's size if there is none.
        for (size_t i = 0; i < buffers.size(); ++i)
            row << QueryRow::withoutTerminator(QString::fromUtf8(buffers[i].constData(), qstrnlen(buffers[i].constData(), kBind)));
        out.push_back(row);
        // Empties each buffer, so that a value cannot carry over into the next row if a fetch
        // leaves the buffer unwritten.
        for (QByteArray &b : buffers)
            b[0] = '\0';
    }
    // An empty table is a success with no rows; false is kept for a definition that cannot be
    // read.
    return true;
}

Status checkLibmdb(const QString &path, const Expectations &e)
{
    StderrCapture quiet;
    // Comes before the first libmdb call, which needs the library loaded. The error is passed on
    // as it is, because it says nothing about the file.
    if (const auto why = libmdbLoadError())
        return makeError(ErrorNumber::EngineError, *why);
    Libmdb lib;
    lib.mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!lib.mdb)
        return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "does not open"));
    mdb_set_bind_size(lib.mdb, 65536);
    // The catalog: every object by its number, name and type.
    std::vector<QStringList> objects;
    if (!libRows(lib.mdb, 2, QStringLiteral("MSysObjects"), {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Type")},
                 objects))
        return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "has a table of objects that cannot be read"));
    QStringList seen, meant;
    for (const QStringList &o : objects)
        seen << QStringLiteral("%1:%2:%3").arg(o[0], o[2], o[1]);
    quint32 queriesPage = 0, relationshipsPage = 0;
    for (const ExpectedObject &o : e.catalog) {
        // The name goes in last, so that a '%1' inside it is not taken for a place to fill.
        meant << QStringLiteral("%1:%2:%3").arg(o.id).arg(o.type).arg(o.name);
        if (o.type == 1 && o.name == QStringLiteral("MSysQueries"))
            queriesPage = quint32(o.id) & 0xffffff;
        if (o.type == 1 && o.name == QStringLiteral("MSysRelationships"))
            relationshipsPage = quint32(o.id) & 0xffffff;
    }
    seen.sort();
    meant.sort();
    // Whole lists are compared, so a missing, extra, doubled or renamed object shows. The two
    // pages found above are used only once this has passed.
    if (seen != meant)
        return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "lists other objects than were meant"));
    for (const ExpectedTable &t : e.tables) {
        LibTable table;
        if (!table.open(lib.mdb, t.page, t.name))
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "cannot read the definition of '%1'").arg(t.name));
        // A separate step after open, which loads only the columns; without it there would be no
        // index names to compare.
        mdb_read_indices(table.table);
        QStringList columns, indexes;
        for (guint j = 0; j < table.table->num_cols; ++j)
            columns << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(table.table->columns, j))->name);
        if (table.table->indices)
            for (guint j = 0; j < table.table->num_idxs; ++j)
                indexes << QString::fromUtf8(static_cast<MdbIndex *>(g_ptr_array_index(table.table->indices, j))->name);
        QStringList meantColumns = t.columns;
        columns.sort();
        meantColumns.sort();
        if (columns != meantColumns)
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "gives '%1' the fields %2 where %3 were meant").arg(t.name, listed(columns), listed(meantColumns)));
        if (indexes != t.indexes)
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "gives '%1' the indexes %2 where %3 were meant").arg(t.name, listed(indexes), listed(t.indexes)));
    }
    if (!e.queries.empty()) {
        std::vector<QStringList> rows;
        if (!libRows(lib.mdb, queriesPage, QStringLiteral("MSysQueries"),
                     {QStringLiteral("ObjectId"), QStringLiteral("Attribute"), QStringLiteral("Name1"), QStringLiteral("Name2"),
                      QStringLiteral("Expression")},
                     rows))
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "cannot read the query rows"));
        for (const ExpectedQuery &q : e.queries) {
            std::vector<ExpectedQueryRow> seenRows, meantRows = q.rows;
            for (const QStringList &r : rows)
                if (r[0].toLongLong() == q.id)
                    seenRows.push_back(ExpectedQueryRow{r[1].toInt(), r[2], r[3], r[4]});
            std::sort(seenRows.begin(), seenRows.end());
            std::sort(meantRows.begin(), meantRows.end());
            // The comparison ends with the rows here; no SQL is built from what libmdb read.
            if (seenRows != meantRows)
                return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "holds other rows of the query '%1' than were written").arg(q.name));
        }
    }
    if (e.relationships) {
        std::vector<QStringList> rows;
        if (!libRows(lib.mdb, relationshipsPage, QStringLiteral("MSysRelationships"),
                     {QStringLiteral("szRelationship"), QStringLiteral("szObject"), QStringLiteral("szColumn"),
                      QStringLiteral("szReferencedObject"), QStringLiteral("szReferencedColumn")},
                     rows))
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "cannot read the relationships"));
        std::vector<RelationshipNames> seenRows, meantRows = *e.relationships;
        for (const QStringList &r : rows)
            seenRows.push_back(RelationshipNames{r[0], r[1], r[2], r[3], r[4]});
        std::sort(seenRows.begin(), seenRows.end());
        std::sort(meantRows.begin(), meantRows.end());
        if (seenRows != meantRows)
            return disagrees(kLibmdb, QCoreApplication::translate("orv::Access", "holds other relationships than were written"));
    }
    return {};
}

} // namespace

// Both readers open the file by its path, so everything written must have reached it before the
// call. libmdb is asked only once this program's reader agrees, and success needs both.
Status verifyWritten(const QString &path, const Expectations &expected)
{
    if (Status s = checkOurs(path, expected); !s)
        return s;
    return checkLibmdb(path, expected);
}

} // namespace orv::mdb
