/*
 * Turns three system tables of a database file into plain vectors of structs that stay usable
 * after the table reader is gone. The three readers follow one path: open the table by page
 * number, look up column positions by name, step through the rows with advance, and copy the cells
 * into a struct. The objects come first, because their ids give the page numbers the other two
 * readers are called with. An error while opening, stepping or reading a cell ends the whole read,
 * so a caller gets a complete list or none. Cells of an unexpected type are not errors; they fall
 * back to zero, Null or empty.
 */
#include "mdbcatalog.h"

#include "stderrcapture.h"

#include <QCoreApplication>

#include <algorithm>

namespace orv::mdb {

namespace {

// The table of objects always has its definition on page 2.
constexpr quint32 kObjectsPage = 2;

// The match is exact, case included. The result is the position TableReader::value expects; -1
// means absent, and each caller decides whether that is an error or simply an empty field.
int columnIndex(const TableReader &t, const char *name)
{
    const QString n = QString::fromLatin1(name);
    for (size_t i = 0; i < t.columns().size(); ++i)
        if (t.columns()[i].name == n)
            return int(i);
    return -1;
}

// Null and any type but String come back as an empty text, so callers cannot tell a missing text
// from an empty one.
QString textOf(const Variant &v)
{
    return v.type() == Variant::String ? v.toText() : QString();
}

} // namespace

Result<std::vector<CatalogEntry>> readCatalog(File &file)
{
    auto opened = file.openTable(kObjectsPage, QStringLiteral("MSysObjects"));
    // File name and reason go into a single arg call: Qt then fills both places in one pass, and a
    // file name that happens to contain "%2" is left as it is.
    if (!opened)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' cannot be read: its table of objects is "
                                      "unreadable (%2)").arg(file.fileName(), opened.error().description));
    TableReader &t = **opened;
    const int cId = columnIndex(t, "Id"), cParent = columnIndex(t, "ParentId"), cName = columnIndex(t, "Name"),
              cType = columnIndex(t, "Type"), cFlags = columnIndex(t, "Flags"),
              cDatabase = columnIndex(t, "Database"), cConnect = columnIndex(t, "Connect"),
              cForeign = columnIndex(t, "ForeignName"), cCreate = columnIndex(t, "DateCreate"),
              cUpdate = columnIndex(t, "DateUpdate"), cProps = columnIndex(t, "LvProp");
    // Only these five are required. Any other column may be absent: its index stays -1 and its
    // field ends up Null or empty for every row.
    if (cId < 0 || cName < 0 || cType < 0 || cFlags < 0 || cParent < 0)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' cannot be read: its table of objects lacks "
                                      "the columns Id, ParentId, Name, Type and Flags.").arg(file.fileName()));

    std::vector<CatalogEntry> out;
    // Lives until the function returns, so it spans each advance and value call of the loop;
    // openTable above runs before it exists.
    StderrCapture quiet;
    for (;;) {
        // Three outcomes: an error, false after the last row, or true with the reader placed on a
        // row whose cells value can fetch.
        auto more = t.advance();
        if (!more)
            return more.error();
        if (!*more)
            break;
        CatalogEntry e;
        // Maps an absent optional column to Null before the reader sees the index, so -1 never
        // reaches TableReader::value.
        auto get = [&](int col) -> Result<Variant> {
            if (col < 0)
                return Variant::null();
            return t.value(col);
        };
        Result<Variant> id = get(cId), parent = get(cParent), name = get(cName), type = get(cType),
                        flags = get(cFlags), db = get(cDatabase), connect = get(cConnect),
                        foreign = get(cForeign), created = get(cCreate), updated = get(cUpdate),
                        props = get(cProps);
        // One unreadable cell fails the whole catalog instead of dropping its row, since a missing
        // object would look like one that does not exist.
        for (const auto *r : {&id, &parent, &name, &type, &flags, &db, &connect, &foreign, &created, &updated, &props})
            if (!r->ok())
                return r->error();
        // A value that does not convert counts as 0. For tables the id also carries the definition
        // page in its low 24 bits (tablePage): an id of 42 means page 42.
        e.id = qint32(id->toInt64().valueOr(0));
        e.parentId = qint32(parent->toInt64().valueOr(0));
        e.name = textOf(*name);
        e.type = int(type->toInt64().valueOr(0));
        // The cast keeps the low 32 bits, so a flag word stored as a negative number keeps its top
        // bit: -2147483648 becomes 0x80000000.
        e.flags = quint32(flags->toInt64().valueOr(0));
        e.database = textOf(*db);
        e.connect = textOf(*connect);
        e.foreignName = textOf(*foreign);
        e.dateCreate = created->type() == Variant::Date ? *created : Variant::null();
        e.dateUpdate = updated->type() == Variant::Date ? *updated : Variant::null();
        if (props->type() == Variant::Binary)
            e.lvProp = props->binaryValue();
        out.push_back(std::move(e));
    }
    // Having no rows is an error here only; the readers for queries and relationships return an
    // empty vector.
    if (out.empty())
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' cannot be read: its table of objects is empty.")
                           .arg(file.fileName()));
    return out;
}

// The page is taken on trust from the caller. An open error is passed on unchanged, without the
// file name readCatalog adds.
Result<std::vector<QueryRow>> readQueryRows(File &file, quint32 page)
{
    auto opened = file.openTable(page, QStringLiteral("MSysQueries"));
    if (!opened)
        return opened.error();
    TableReader &t = **opened;
    const int cAttr = columnIndex(t, "Attribute"), cExpr = columnIndex(t, "Expression"),
              cFlag = columnIndex(t, "Flag"), cName1 = columnIndex(t, "Name1"), cName2 = columnIndex(t, "Name2"),
              cObject = columnIndex(t, "ObjectId"), cOrder = columnIndex(t, "Order");
    // A row is useless without its query and its kind, so these two are required; the others read
    // as Null when absent.
    if (cAttr < 0 || cObject < 0)
        return damaged(QCoreApplication::translate("orv::Access", "The query table of '%1' lacks the columns Attribute and ObjectId.")
                           .arg(file.fileName()));
    std::vector<QueryRow> out;
    StderrCapture quiet;
    for (;;) {
        auto more = t.advance();
        if (!more)
            return more.error();
        if (!*more)
            break;
        QueryRow q;
        auto get = [&](int col) -> Result<Variant> {
            if (col < 0)
                return Variant::null();
            return t.value(col);
        };
        Result<Variant> attr = get(cAttr), expr = get(cExpr), flag = get(cFlag), n1 = get(cName1),
                        n2 = get(cName2), obj = get(cObject), order = get(cOrder);
        for (const auto *r : {&attr, &expr, &flag, &n1, &n2, &obj, &order})
            if (!r->ok())
                return r->error();
        q.objectId = qint32(obj->toInt64().valueOr(0));
        q.attribute = int(attr->toInt64().valueOr(0));
        // These stay Variants so that Null remains distinct from an empty text or a zero; the
        // accessors of QueryRow convert them when asked.
        q.expression = *expr;
        q.flag = *flag;
        q.name1 = *n1;
        q.name2 = *n2;
        if (order->type() == Variant::Binary)
            q.order = order->binaryValue();
        out.push_back(std::move(q));
    }
    return out;
}

Result<std::vector<RelationshipRow>> readRelationshipRows(File &file, quint32 page)
{
    auto opened = file.openTable(page, QStringLiteral("MSysRelationships"));
    if (!opened)
        return opened.error();
    TableReader &t = **opened;
    const int cName = columnIndex(t, "szRelationship"), cFlags = columnIndex(t, "grbit"),
              cColumn = columnIndex(t, "icolumn"), cObject = columnIndex(t, "szObject"),
              cObjectColumn = columnIndex(t, "szColumn"), cReferenced = columnIndex(t, "szReferencedObject"),
              cReferencedColumn = columnIndex(t, "szReferencedColumn");
    // A single missing column makes the minimum -1, so this one test covers all seven. The loop
    // below relies on it and calls value without a guard for negative indexes.
    if (std::min({cName, cFlags, cColumn, cObject, cObjectColumn, cReferenced, cReferencedColumn}) < 0)
        return damaged(QCoreApplication::translate("orv::Access", "The relationships of '%1' cannot be read: MSysRelationships lacks the "
                                      "columns they are stored in.").arg(file.fileName()));
    std::vector<RelationshipRow> out;
    StderrCapture quiet;
    for (;;) {
        auto more = t.advance();
        if (!more)
            return more.error();
        if (!*more)
            break;
        Result<Variant> name = t.value(cName), flags = t.value(cFlags), column = t.value(cColumn),
                        object = t.value(cObject), objectColumn = t.value(cObjectColumn),
                        referenced = t.value(cReferenced), referencedColumn = t.value(cReferencedColumn);
        for (const auto *r : {&name, &flags, &column, &object, &objectColumn, &referenced, &referencedColumn})
            if (!r->ok())
                return r->error();
        // A relationship over two fields yields two of these, alike in name and differing in
        // column; joining them is left to the caller.
        RelationshipRow row;
        row.name = textOf(*name);
        row.flags = quint32(flags->toInt64().valueOr(0));
        row.column = int(column->toInt64().valueOr(0));
        row.foreignTable = textOf(*object);
        row.foreignColumn = textOf(*objectColumn);
        row.table = textOf(*referenced);
        row.referredColumn = textOf(*referencedColumn);
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace orv::mdb
