// Deleting tables, queries, fields and indexes, with the rows that belong to
// them, refused where Access refuses (see mdbwriter.h).

#include "mdbwriter_p.h"

#include "mdbformat.h"
#include "mdbnames.h"
#include "usagemap.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace orv::mdb::write {

namespace {

// For refusal texts. A relationship over two fields has one record per field pair and would show
// up twice, so duplicates go first: A, B, A gives 'A', 'B'. The list must not be empty, or the
// result is a bare pair of quotes.
QString quotedList(QStringList names)
{
    names.removeDuplicates();
    return u'\'' + names.join(QStringLiteral("', '")) + u'\'';
}

// Removes the rows of a system table whose `column` holds the number.
Status removeRowsWhere(Change &c, const QString &table, const QString &column, qint64 value)
{
    return c.removeRows(table, [&](store::TableStore &t, const store::Row &row) -> Result<bool> {
        if (t.column(column) < 0)
            return false;
        auto v = Change::number(t, row, column);
        if (!v)
            return v.error();
        return *v == value;
    });
}

// An object's own rows elsewhere: its permissions and its Navigation Pane entries.
Status removeBookkeeping(Change &c, qint32 id)
{
    if (Status s = removeRowsWhere(c, QStringLiteral("MSysACEs"), QStringLiteral("ObjectId"), id); !s)
        return s;
    if (Status s = removeRowsWhere(c, QStringLiteral("MSysNavPaneObjectIDs"), QStringLiteral("Id"), id); !s)
        return s;
    return removeRowsWhere(c, QStringLiteral("MSysNavPaneGroupToObjects"), QStringLiteral("ObjectID"), id);
}

// A table's catalog row, its bookkeeping, and every page it holds.
Status dropTable(Change &c, CatalogRow &t)
{
    // Taken before removeObject, since all four are needed once the catalog row is gone.
    const qint32 id = t.id;
    const bool local = t.type == Type::Table;
    const quint32 page = t.tablePage();
    const QString name = t.name;
    if (Status s = c.removeObject(t); !s)
        return s;
    if (Status s = removeBookkeeping(c, id); !s)
        return s;
    // A linked table has no pages in this file; its catalog row and bookkeeping were all there was
    // to remove.
    if (!local)
        return {};
    // Opened by first page, not looked up by name, as the catalog no longer lists the table at
    // this point. The page number is the low 24 bits of the object id.
    auto store = store::TableStore::open(c.transaction(), page, name);
    if (!store)
        return store.error();
    return (*store)->release();
}

// One row of MSysComplexColumns: the table that shows the field, and the hidden table, named by
// object id, that stores its values.
struct ComplexRow {
    qint64 complexId = 0, tableId = 0, flatTableId = 0;
    QString columnName;
};

// A file without MSysComplexColumns has no complex fields, so the result is an empty list and not
// an error. One unreadable value refuses the whole change, because a skipped row could leave a
// hidden table behind with no owner.
Result<std::vector<ComplexRow>> complexRows(Change &c)
{
    std::vector<ComplexRow> out;
    auto t = c.system(QStringLiteral("MSysComplexColumns"));
    if (!t)
        return t.error();
    if (!*t)
        return out;
    auto rows = (*t)->find([](const store::Row &) { return true; });
    if (!rows)
        return rows.error();
    for (auto &[id, row] : *rows) {
        ComplexRow r;
        auto complexId = Change::number(**t, row, QStringLiteral("ComplexID"));
        auto tableId = Change::number(**t, row, QStringLiteral("ConceptualTableID"));
        auto flat = Change::number(**t, row, QStringLiteral("FlatTableID"));
        auto name = Change::text(**t, row, QStringLiteral("ColumnName"));
        if (!complexId || !tableId || !flat || !name)
            return c.refuse(ErrorNumber::NotADatabase, QCoreApplication::translate("orv::Access", "MSysComplexColumns cannot be read."));
        r.complexId = *complexId;
        r.tableId = *tableId;
        r.flatTableId = *flat;
        r.columnName = *name;
        out.push_back(r);
    }
    return out;
}

// The hidden table of one complex field and its row of MSysComplexColumns.
Status dropComplex(Change &c, const ComplexRow &r)
{
    // A hidden table that the catalog does not list is passed over, and the row that names it is
    // still removed.
    if (CatalogRow *flat = c.byId(qint32(r.flatTableId)))
        if (Status s = dropTable(c, *flat); !s)
            return s;
    return removeRowsWhere(c, QStringLiteral("MSysComplexColumns"), QStringLiteral("ComplexID"), r.complexId);
}

// Matches on either side, with names compared as Access compares them. A relationship of the table
// with itself is listed once per record, not twice, since one test covers both sides.
Result<std::vector<Change::Relationship>> relationshipsOf(Change &c, const QString &table)
{
    auto all = c.relationships();
    if (!all)
        return all.error();
    std::vector<Change::Relationship> out;
    for (const Change::Relationship &r : *all)
        if (sameAccessName(r.object, table) || sameAccessName(r.referencedObject, table))
            out.push_back(r);
    return out;
}

// The checks come first, so a refusal for a system table or a relationship leaves nothing changed.
// Only then do the hidden tables of complex fields go, and the table itself last.
Status removeTable(Change &c, const QString &name)
{
    CatalogRow *t = c.table(name);
    if (!t)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no table named '%1'.").arg(name));
    if (t->isSystem())
        return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "it is a system table."));
    auto rels = relationshipsOf(c, name);
    if (!rels)
        return rels.error();
    if (!rels->empty()) {
        QStringList names;
        for (const Change::Relationship &r : *rels)
            names << r.name;
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is part of the relationship %1; delete the relationship first.")
                            .arg(quotedList(names)));
    }
    // A link is left out because its complex fields, if it shows any, belong to the source file.
    if (t->type == Type::Table) {
        auto complex = complexRows(c);
        if (!complex)
            return complex.error();
        // ConceptualTableID is the owner's object id, so it is compared with t->id. The list is a
        // copy, which allows dropComplex to delete rows of the same system table while the loop
        // runs.
        for (const ComplexRow &r : *complex)
            if (r.tableId == t->id)
                if (Status s = dropComplex(c, r); !s)
                    return s;
    }
    return dropTable(c, *t);
}

Status removeQuery(Change &c, const QString &name)
{
    CatalogRow *q = c.query(name);
    if (!q)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no query named '%1'.").arg(name));
    // Kept because the rows in MSysQueries and the bookkeeping are found by this id after the
    // catalog row has been removed.
    const qint32 id = q->id;
    if (Status s = c.removeObject(*q); !s)
        return s;
    if (Status s = c.removeQueryRows(id); !s)
        return s;
    return removeBookkeeping(c, id);
}


// The table's own expressions that name a field: its validation rule and
// its calculated fields' expressions.
QStringList expressionsNaming(const PropertyBlob &blob, const QString &table, const QString &field)
{
    QStringList out;
    for (const BlobSegment &segment : blob.segments) {
        for (const auto &chunk : segment.chunks) {
            const auto *block = std::get_if<BlobBlock>(&chunk);
            // The field's own block goes away with the field, so what it says about itself is no
            // obstacle.
            if (!block || block->name == field)
                continue;
            for (const BlobEntry &e : block->entries) {
                // The unnamed block belongs to the table and a named one to a field, so a
                // ValidationRule counts only in the first and an Expression only in the second.
                const bool rule = block->name.isEmpty() && e.name == QStringLiteral("ValidationRule");
                const bool expression = !block->name.isEmpty() && e.name == QStringLiteral("Expression");
                if ((rule || expression) && (e.type == JetType::Text || e.type == JetType::Memo)
                    && expressionNamesField(decodeText(e.value, false, 0), table, field))
                    out << (rule ? QCoreApplication::translate("orv::Access", "the table's validation rule")
                                 : QCoreApplication::translate("orv::Access", "the calculated field '%1'").arg(block->name));
            }
        }
    }
    return out;
}

// Everything that could forbid the deletion is checked before the first change: last field,
// indexes, relationships, expressions, append-only history. After that the hidden table of a
// complex field goes, then the column and its properties.
Status removeField(Change &c, const QString &table, const QString &name)
{
    auto t = c.designable(table);
    if (!t)
        return t.error();
    auto def = c.definition(**t);
    if (!def)
        return def.error();
    const StoredColumn *col = def->column(name);
    if (!col)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no field named '%1'.").arg(name));
    if (def->columns.size() == 1)
        return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "it is the table's only field."));
    QStringList indexes;
    // Relationship indexes are left to the next check, which can name the relationship to delete;
    // reporting them here would tell the user to delete an index that removeIndex refuses.
    for (const StoredLogicalIndex *x : def->indexesUsing(col->number()))
        if (!x->isRelationship())
            indexes << x->name;
    if (!indexes.isEmpty())
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is part of the index %1; delete the index first.").arg(quotedList(indexes)));
    auto rels = relationshipsOf(c, table);
    if (!rels)
        return rels.error();
    QStringList used;
    // The column has to match on the same side as the table. If Orders.ID refers to Customers.ID,
    // deleting ID from either is refused, but a relationship on another column of the table does
    // not count.
    for (const Change::Relationship &r : *rels)
        if ((sameAccessName(r.object, table) && sameAccessName(r.column, name))
            || (sameAccessName(r.referencedObject, table) && sameAccessName(r.referencedColumn, name)))
            used << r.name;
    if (!used.isEmpty())
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is part of the relationship %1; delete the relationship first.").arg(quotedList(used)));
    auto blob = c.properties(**t);
    if (!blob)
        return blob.error();
    if (const QStringList naming = expressionsNaming(*blob, table, name); !naming.isEmpty())
        return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "%1 uses it.").arg(naming.join(QCoreApplication::translate("orv::Access", " and "))));
    if (const BlobBlock *own = blob->block(name)) {
        const BlobEntry *appendOnly = own->entry(QStringLiteral("AppendOnly"));
        // True if any byte is non-zero, because a stored Boolean may be one, two or four bytes
        // wide: 01 00 has one zero byte in two and counts as on, 00 00 counts as off.
        if (appendOnly && appendOnly->type == JetType::Boolean && appendOnly->value.count('\0') != appendOnly->value.size())
            return c.refuse(ErrorNumber::NotSupported,
                            QCoreApplication::translate("orv::Access", "it is an append-only memo field, whose history lives in a field of its own; "
                                           "turn AppendOnly off in Access first."));
    }
    // Has to come before removeColumn, as `col` points into the definition and its complexId picks
    // the row. The table id is compared as well, so only this table's entry can match.
    if (col->type() == JetType::Complex) {
        auto complex = complexRows(c);
        if (!complex)
            return complex.error();
        for (const ComplexRow &r : *complex)
            if (r.tableId == (*t)->id && quint32(r.complexId) == col->complexId())
                if (Status s = dropComplex(c, r); !s)
                    return s;
    }
    // Blob and definition are both changed in memory first and written afterwards, so a failing
    // removeColumn leaves neither of them written.
    blob->removeOwner(name);
    if (auto removed = def->removeColumn(name); !removed)
        return removed.error();
    if (Status s = c.writeDefinition(**t, *def); !s)
        return s;
    if (Status s = c.setProperties(**t, *blob); !s)
        return s;
    return c.touch(**t);
}

// Works on three things that must stay in step: the definition's list of indexes, the pages of the
// real index, and the index numbers that relationship entries hold, here and in related tables.
Status removeIndex(Change &c, const QString &table, const QString &name)
{
    auto t = c.designable(table);
    if (!t)
        return t.error();
    auto def = c.definition(**t);
    if (!def)
        return def.error();
    const StoredLogicalIndex *x = def->logicalIndex(name);
    // An entry for the referenced side of a relationship is reported as missing, since it is not
    // an index the user made or can delete by name.
    if (!x || x->isReferencedSide())
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no index named '%1'.").arg(name));
    auto rels = relationshipsOf(c, table);
    if (!rels)
        return rels.error();
    if (x->isRelationship())
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is the index of the relationship '%1'; delete the relationship first.").arg(name));
    // The referenced side of an enforced relationship shares the keys of
    // the index it needs (the primary key, mostly).
    for (const StoredLogicalIndex &other : def->logicalIndexes) {
        if (!other.isReferencedSide() || other.realIndex() != x->realIndex())
            continue;
        QStringList names;
        for (const Change::Relationship &r : *rels)
            if (sameAccessName(r.referencedObject, table))
                names << r.name;
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "the relationship %1 needs it; delete the relationship first.")
                            .arg(names.isEmpty() ? QCoreApplication::translate("orv::Access", "of another table") : quotedList(names)));
    }
    // Read while the definition on the page still describes the index; the page map is looked up
    // in it further down, after the index has left `def`.
    auto layout = store::readTableLayout(c.transaction(), (*t)->tablePage(), table);
    if (!layout)
        return layout.error();
    auto removed = def->removeIndex(name);
    if (!removed)
        return removed.error();
    // A negative number means that no real index went with the logical one, so no pages are
    // released.
    if (removed->realIndex >= 0) {
        // Its pages go back to the free page map; the row of its usage map
        // stays on the table's map page until a compaction, as other unused
        // rows there do.
        const auto real = std::find_if(layout->indexes.begin(), layout->indexes.end(),
                                       [&](const store::RealIndexLayout &r) { return r.number == removed->realIndex; });
        // The definition and the layout come from the same table, so a number that one has and the
        // other lacks means the file contradicts itself. Freeing pages on a guess could hit
        // another index, hence the refusal.
        if (real == layout->indexes.end())
            return c.refuse(ErrorNumber::NotADatabase, QCoreApplication::translate("orv::Access", "the definition of '%1' is inconsistent.").arg(table));
        auto map = store::UsageMap::read(c.transaction(), real->ownedPages,
                                         QCoreApplication::translate("orv::Access", "the page map of index '%1'").arg(name));
        if (!map)
            return map.error();
        for (quint32 page : map->pages())
            if (Status s = c.transaction().freePage(page); !s)
                return s;
    }
    // Relationship entries pointing past the removed number: this table's own
    // (a relationship with itself) and the related tables'.
    def->shiftRelatedIndexes((*t)->tablePage(), removed->number);
    if (Status s = c.writeDefinition(**t, *def); !s)
        return s;
    // A set, because two relationships with the same table would otherwise have its definition
    // shifted twice, moving numbers that were already corrected. The table itself is left out,
    // having been handled above.
    QSet<QString> related;
    for (const Change::Relationship &r : *rels)
        for (const QString &other : {r.object, r.referencedObject})
            if (!sameAccessName(other, table))
                related.insert(other);
    for (const QString &other : related) {
        CatalogRow *o = c.table(other);
        // A related name with no local table behind it has no definition in this file to correct.
        if (!o || o->type != Type::Table)
            continue;
        auto odef = c.definition(*o);
        if (!odef)
            return odef.error();
        // Written back only when an entry was in fact shifted, so related tables that point below
        // the removed number keep their pages untouched.
        if (odef->shiftRelatedIndexes((*t)->tablePage(), removed->number))
            if (Status s = c.writeDefinition(*o, *odef); !s)
                return s;
    }
    return c.touch(**t);
}

} // namespace

// Works inside the transaction of `c` and does not commit. A step can fail after earlier ones have
// changed pages, so the caller must call commit only when this returns success.
Status remove(Change &c, const ObjectPath &object)
{
    switch (object.kind) {
    case ObjectKind::TableDef: return removeTable(c, object.name);
    case ObjectKind::QueryDef: return removeQuery(c, object.name);
    case ObjectKind::Field: return removeField(c, object.table, object.name);
    case ObjectKind::Index: return removeIndex(c, object.table, object.name);
    default: return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "the database cannot be deleted."));
    }
}

} // namespace orv::mdb::write
