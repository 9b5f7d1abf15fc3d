/*
 * Reads an Access file's schema into plain structures for a conversion, and opens its rows
 * afterwards. readAccessDatabase() opens the file twice: through DBEngine for properties,
 * relationships and queries, and through mdb::File for the catalog and the stored column
 * definitions; readTable() joins the two views by name. A table that cannot be read becomes a line
 * in problems and the others go on. openRows() and openComplexRows() open the file anew, using the
 * name and page numbers recorded in the first pass. attachmentFile() works on bytes alone and
 * unpacks one attached file.
 */
#include "accesssource.h"

#include "daoengine.h"
#include "dbengine.h"

#include "mdbprops.h"
#include "mdbquerysql.h"
#include "stderrcapture.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <map>

namespace orv::conversion {

namespace {

// Both masks are tested with a plain &, so one matching bit is enough to skip a table or to list
// it as a link.
constexpr quint32 kSystemBits = 0x80000002;
constexpr quint32 kLinkBits = 0x40000000 | 0x20000000;

// An object's properties by name, as the engine gives them; those that cannot be read are left out.
QHash<QString, Variant> propertiesOf(SchemaObject &object)
{
    QHash<QString, Variant> out;
    auto props = object.properties();
    // Properties that cannot be listed give an empty map, so the callers go on with their
    // fallbacks instead of failing.
    if (!props)
        return out;
    for (int i = 0; i < propertyCount(**props); ++i)
        if (auto v = propertyValue(**props, i))
            out.insert(propertyName(**props, i), *v);
    return out;
}

QString textOf(const QHash<QString, Variant> &p, const char *name)
{
    return p.value(QLatin1String(name)).toText();
}

bool flagOf(const QHash<QString, Variant> &p, const char *name, bool fallback)
{
    const auto it = p.constFind(QLatin1String(name));
    // The fallback covers both an absent property and one whose value does not convert to a bool.
    return it == p.constEnd() ? fallback : it->toBool().valueOr(fallback);
}

// Matches the name exactly and passes over catalog entries of other types. The pointer leads into
// the caller's vector and holds only while that vector is unchanged.
const mdb::CatalogEntry *catalogTable(const std::vector<mdb::CatalogEntry> &catalog, const QString &name)
{
    for (const mdb::CatalogEntry &e : catalog)
        if (e.type == mdb::ObjectType::Table && e.name == name)
            return &e;
    return nullptr;
}

// Adds one local table to db, and only as its last step, so an error returned on the way leaves no
// half-read table behind. A missing catalog entry, an unreadable definition or an unreadable field
// list fails the table; trouble with a single field or index does not.
Status readTable(SourceDatabase &db, mdb::File &file, const std::vector<mdb::CatalogEntry> &catalog,
                 const Result<std::vector<mdb::ComplexColumnRow>> &complexRows, orv::TableDef &dao)
{
    const mdb::CatalogEntry *entry = catalogTable(catalog, dao.name());
    if (!entry)
        return makeError(ErrorNumber::ItemNotFound, QStringLiteral("The table '%1' is not in the file's catalog.").arg(dao.name()));
    auto def = file.tableDef(entry->tablePage(), entry->name);
    if (!def)
        return def.error();
    SourceTable t;
    t.name = entry->name;
    t.page = entry->tablePage();
    t.rowCount = def->rowCount;
    t.lastAutoNumber = def->lastAutoNumber;
    // The property blob is parsed only for tables whose definition calls for extras. If it does
    // not parse, the columns are described with no property blocks.
    if (mdb::needsExtras(*def)) {
        auto blocks = mdb::parsePropertyBlob(QByteArrayView(entry->lvProp), file.isJet3(), file.header().codePage);
        t.extras = mdb::describeColumns(file, catalog, complexRows, *entry, *def,
                                        blocks ? *blocks : std::vector<mdb::PropertyBlock>{});
    }
    const QHash<QString, Variant> tableProps = propertiesOf(dao);
    t.description = textOf(tableProps, "Description");
    t.validationRule = textOf(tableProps, "ValidationRule");
    t.validationText = textOf(tableProps, "ValidationText");

    auto fields = dao.fields();
    if (!fields)
        return fields.error();
    // The stored definition leads, not the engine's field list. The extras are matched by the same
    // index i, the engine's fields by name, so the order of def->columns must stay as it was read.
    for (size_t i = 0; i < def->columns.size(); ++i) {
        const mdb::ColumnDef &c = def->columns[i];
        SourceColumn col;
        col.name = c.name;
        col.position = int(i);
        col.def = c;
        if (t.extras && i < t.extras->columns.size())
            col.extra = t.extras->columns[i];
        // A column the engine does not give is still added, with its stored definition and the
        // default values of SourceColumn for the rest.
        auto field = (*fields)->item(c.name);
        if (field) {
            const QHash<QString, Variant> p = propertiesOf(**field);
            col.daoType = int(p.value(QStringLiteral("Type")).toInt64().valueOr(0));
            col.size = int(p.value(QStringLiteral("Size")).toInt64().valueOr(0));
            col.required = flagOf(p, "Required", false);
            // Falls back to true where the other flags fall back to false: a missing property then
            // puts no restriction on the column.
            col.allowZeroLength = flagOf(p, "AllowZeroLength", true);
            col.appendOnly = flagOf(p, "AppendOnly", false);
            col.defaultValue = textOf(p, "DefaultValue");
            col.validationRule = textOf(p, "ValidationRule");
            col.validationText = textOf(p, "ValidationText");
            col.description = textOf(p, "Description");
            col.expression = textOf(p, "Expression");
            col.unreadable = textOf(p, "UnsupportedType");
        }
        col.resultType = col.extra.resultType;
        t.columns.push_back(col);
    }

    auto indexes = dao.indexes();
    if (indexes) {
        for (const std::shared_ptr<Index> &x : (*indexes)->items()) {
            SourceIndex si;
            si.name = x->name();
            auto cols = x->columns();
            if (!cols) {
                // The index is kept with the reason instead of being dropped; its flags are left
                // unread, and primaryKey() passes over it.
                si.problem = cols.error().description;
            } else {
                si.columns = *cols;
                const QHash<QString, Variant> p = propertiesOf(*x);
                si.primary = flagOf(p, "Primary", false);
                si.unique = flagOf(p, "Unique", false);
                si.ignoreNulls = flagOf(p, "IgnoreNulls", false);
                si.required = flagOf(p, "Required", false);
                si.foreign = flagOf(p, "Foreign", false);
            }
            t.indexes.push_back(si);
        }
    }
    db.tables.push_back(std::move(t));
    return {};
}

} // namespace

// Ignores case and returns the first match. The pointer is good only until columns changes.
const SourceColumn *SourceTable::column(const QString &name) const
{
    for (const SourceColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const SourceIndex *SourceTable::primaryKey() const
{
    for (const SourceIndex &x : indexes)
        if (x.primary && x.problem.isEmpty())
            return &x;
    return nullptr;
}

// Runs through all tables for the exact name before it ignores case. With "orders" listed before
// "Orders", asking for "Orders" finds the second; a single pass ignoring case would give the
// first.
const SourceTable *SourceDatabase::table(const QString &name) const
{
    for (const SourceTable &t : tables)
        if (t.name == name)
            return &t;
    for (const SourceTable &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

Result<SourceDatabase> readAccessDatabase(const QString &fileName)
{
    // A database of another kind is refused here; a file missing, unreadable
    // or no regular file, by the opening, in the words every command uses.
    const DBEngine::FileKind kind = DBEngine::isConnectionString(fileName) ? DBEngine::FileKind::Unknown
                                                                           : DBEngine::sniff(fileName);
    if (kind == DBEngine::FileKind::Sqlite || kind == DBEngine::FileKind::Unknown)
        return makeError(ErrorNumber::NotADatabase,
                         QCoreApplication::translate("orv::Convert", "'%1' is not an Access database: only Access files (.mdb, .accdb) are "
                                        "converted.").arg(fileName));
    auto dao = DBEngine::openDatabase(fileName);
    if (!dao)
        return dao.error();
    // Stays in scope until the function returns, and so spans the mdb calls made from readTable()
    // too.
    mdb::StderrCapture quiet;
    auto file = mdb::File::open(fileName);
    if (!file)
        return file.error();
    auto catalog = mdb::readCatalog(**file);
    if (!catalog)
        return catalog.error();
    // Not checked here: the result goes on to describeColumns() with its error, if any, so a
    // failure does not stop the tables that have no complex columns.
    const auto complexRows = mdb::readComplexColumns(**file, *catalog);

    SourceDatabase db;
    db.fileName = (*dao)->name();
    db.jet3 = (*file)->isJet3();
    auto tables = (*dao)->tableDefs();
    if (!tables)
        return tables.error();
    for (const std::shared_ptr<orv::TableDef> &t : (*tables)->items()) {
        // If the attributes cannot be read, the table is taken for a link: kLinkBits shares no bit
        // with kSystemBits, so it passes the first test and meets the second, and its rows are not
        // looked for in this file.
        const quint32 attributes = t->attributes().valueOr(kLinkBits);
        // Tested before the link bits, so a system table that is also linked is left out
        // altogether.
        if (attributes & kSystemBits)
            continue;
        if (attributes & kLinkBits) {
            const QHash<QString, Variant> p = propertiesOf(*t);
            db.links.push_back({t->name(), t->connect(), textOf(p, "SourceTableName")});
            continue;
        }
        if (Status s = readTable(db, **file, *catalog, complexRows, *t); !s)
            db.problems << QStringLiteral("table '%1': %2").arg(t->name(), s.error().description);
    }
    if (auto relations = (*dao)->relations()) {
        for (const std::shared_ptr<Relation> &r : (*relations)->items()) {
            SourceRelationship rel;
            rel.name = r->name();
            // The sides swap names here: the engine's foreign table holds the referencing columns
            // and becomes table, while its table() is the one referred to.
            rel.table = r->foreignTable();
            rel.referencedTable = r->table();
            for (const RelationColumn &c : r->fields()) {
                // Both lists grow together, so entry i of one belongs to entry i of the other,
                // also for a relationship over several columns.
                rel.columns << c.foreignName;
                rel.referencedColumns << c.name;
            }
            rel.attributes = r->attributes();
            db.relationships.push_back(std::move(rel));
        }
    } else {
        db.problems << QStringLiteral("the relationships: %1").arg(relations.error().description);
    }

    auto queries = (*dao)->queryDefs();
    // Unlike the relationships, whose failure is only noted in problems, an unreadable query list
    // fails the whole read.
    if (!queries)
        return queries.error();
    for (const std::shared_ptr<QueryDef> &q : (*queries)->items()) {
        const QHash<QString, Variant> p = propertiesOf(*q);
        db.queries.push_back({q->name(), int(p.value(QStringLiteral("Type")).toInt64().valueOr(0)), textOf(p, "SQL"),
                              textOf(p, "Description")});
    }
    return db;
}

// Each call opens the file for itself, so the reader it returns shares no mdb::File with another
// call's. The table must come from the same db, since its page number means nothing in another
// file.
Result<TableRows> openRows(const SourceDatabase &db, const SourceTable &table)
{
    mdb::StderrCapture quiet;
    auto file = mdb::File::open(db.fileName);
    if (!file)
        return file.error();
    auto reader = (*file)->openTable(table.page, table.name);
    if (!reader)
        return reader.error();
    // The extras found while reading the schema are handed over before the caller gets the reader;
    // a table without them is read by its plain definition.
    if (table.extras)
        (*reader)->setExtras(table.extras);
    // The file goes along with its reader so that it is not closed on return. Only the owning
    // pointers move; the File object stays where it is.
    return TableRows{std::move(*file), std::move(*reader)};
}

// Opens the separate table that holds a complex column's values, by the page and name in
// column.extra.complex, so it is meant for columns where these were filled in.
Result<TableRows> openComplexRows(const SourceDatabase &db, const SourceColumn &column)
{
    mdb::StderrCapture quiet;
    auto file = mdb::File::open(db.fileName);
    if (!file)
        return file.error();
    auto reader = (*file)->openTable(column.extra.complex.flatPage, column.extra.complex.flatTable);
    if (!reader)
        return reader.error();
    return TableRows{std::move(*file), std::move(*reader)};
}

// Undoes two layers: an outer header of two 32-bit numbers, the form (0 plain, 1 compressed) and
// the content's length, and then a header inside the content that stands before the file's own
// bytes.
Result<QByteArray> attachmentFile(const QByteArray &fileData)
{
    auto broken = [](const char *what) {
        return makeError(ErrorNumber::NotADatabase, QStringLiteral("An attached file's data is damaged: %1.").arg(QLatin1String(what)));
    };
    const mdb::ByteReader r{QByteArrayView(fileData)};
    // Guards the two reads below and also the subtractions of 4 and 8 from the size further down.
    if (!r.has(0, 8))
        return broken("it is shorter than its header");
    const quint32 compressed = r.u32(0);
    const quint32 length = r.u32(4);
    QByteArray content;
    if (compressed == 0) {
        if (!r.has(8, qsizetype(length)))
            return broken("it is shorter than its header says");
        // Takes exactly the stated length, so bytes after it are dropped.
        content = fileData.mid(8, qsizetype(length));
    } else if (compressed == 1) {
        // A zlib stream; qUncompress wants the length in front, big-endian.
        QByteArray framed;
        // Eight header bytes go and four length bytes come: 108 bytes in make 104 here.
        framed.reserve(fileData.size() - 4);
        // Highest byte first: a length of 258 is written as 0, 0, 1, 2.
        for (int shift : {24, 16, 8, 0})
            framed.append(char((length >> shift) & 0xff));
        framed.append(fileData.constData() + 8, fileData.size() - 8);
        content = qUncompress(framed);
        // qUncompress returns an empty array when it fails, so comparing the sizes catches damaged
        // data as well as a wrong length.
        if (content.size() != qsizetype(length))
            return broken("its compressed data does not unpack to the length it gives");
    } else {
        return broken("its header names no known form");
    }
    const mdb::ByteReader c{QByteArrayView(content)};
    const quint32 header = c.u32(0);
    if (!c.has(0, qsizetype(header)) || header < 12)
        return broken("the file's own header is cut off");
    // The inner header's first number is its own size, itself included: with 20 there, content of
    // 1020 bytes leaves a file of 1000. A header as long as the content gives an empty file, not
    // an error.
    return content.mid(qsizetype(header));
}

} // namespace orv::conversion
