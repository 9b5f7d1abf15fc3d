// Renaming tables, queries, fields and indexes: every place the file names
// the object follows it (see mdbwriter.h).

#include "mdbwriter_p.h"

#include "mdbformat.h"
#include "mdbnames.h"

#include <QCoreApplication>

namespace orv::mdb::write {

namespace {

// Low byte first, the order the file stores text in: 'A' (0x0041) becomes 41 00. A character
// outside the basic plane stays two units, so the result has exactly twice s.size() bytes, with no
// byte order mark or terminator.
QByteArray utf16(const QString &s)
{
    QByteArray b;
    b.reserve(s.size() * 2);
    for (QChar c : s)
        b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return b;
}

// Whatever is not a query is called a table here, linked tables included.
QString kindName(const CatalogRow &c)
{
    return c.type == Type::Query ? QCoreApplication::translate("orv::Access", "a query") : QCoreApplication::translate("orv::Access", "a table");
}

// Tables and queries are tested against one set of names. The row being renamed goes along as
// self, because a change of case alone, such as 'orders' to 'Orders', would otherwise clash with
// the object itself.
Status refuseClash(Change &c, const QString &name, const CatalogRow *self)
{
    if (const CatalogRow *other = c.clash(name, self))
        return c.refuse(ErrorNumber::ObjectExists,
                        QCoreApplication::translate("orv::Access", "there is already %1 named '%2' (Access does not tell names apart by case, and "
                                       "tables and queries share their names).").arg(kindName(*other), other->name));
    return {};
}

// Turns a failed rewriting plan into a refusal of the whole change. The planner's number is kept,
// and its description gets the full stop that it comes without.
Result<std::vector<QueryRowChange>> queryChanges(Change &c, const Result<std::vector<QueryRowChange>> &changes)
{
    if (!changes)
        return c.refuse(changes.error().number, changes.error().description + u'.');
    return *changes;
}

// The Navigation Pane's own list of objects names them too.
Status renameInNavigationPane(Change &c, qint32 id, const QString &to)
{
    // Rows are matched by object number, not by name, so it makes no difference whether the
    // catalog row has been renamed yet. The callback returns true for a row it altered and false
    // for one it left as it was.
    return c.updateRows(QStringLiteral("MSysNavPaneObjectIDs"), [&](store::TableStore &t, store::Row &row) -> Result<bool> {
        auto rowId = Change::number(t, row, QStringLiteral("Id"));
        if (!rowId)
            return rowId.error();
        if (*rowId != id)
            return false;
        if (Status s = t.set(row, t.column(QStringLiteral("Name")), Variant(to)); !s)
            return s.error();
        return true;
    });
}

// Checks and plans come first and edits after: the clash test and the rewriting of the queries can
// both refuse, and by then nothing has been changed. The edits then run through the catalog row,
// the relationships, the navigation list and last the planned query rows.
Status renameTable(Change &c, const QString &from, const QString &to)
{
    CatalogRow *t = c.table(from);
    if (!t)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no table named '%1'.").arg(from));
    if (t->isSystem())
        return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "it is a system table."));
    if (Status s = refuseClash(c, to, t); !s)
        return s;
    auto queries = c.queries();
    if (!queries)
        return queries.error();
    // This only works out the new query rows; applyQueryChanges puts them in at the end. It fails
    // if a query cannot be rewritten, which has to be known before setName.
    auto changes = queryChanges(c, renameSourceInQueries(**queries, from, to));
    if (!changes)
        return changes.error();

    // A link without a ForeignName reads the table of its own name: it keeps
    // reading the one it read.
    if (t->type != Type::Table) {
        auto foreign = c.columnText(*t, QStringLiteral("ForeignName"));
        if (!foreign)
            return foreign.error();
        // A filled ForeignName already says which table is read and stays. An empty one gets the
        // old name: a link 'Orders' renamed to 'Sales' then holds ForeignName 'Orders'.
        if (foreign->isEmpty())
            if (Status s = c.setColumn(*t, QStringLiteral("ForeignName"), Variant(from)); !s)
                return s;
    }
    if (Status s = c.setName(*t, to); !s)
        return s;
    if (Status s = c.touch(*t); !s)
        return s;
    if (Status s = c.updateRows(QStringLiteral("MSysRelationships"), [&](store::TableStore &r, store::Row &row) -> Result<bool> {
            bool changed = false;
            // Both ends are tested for each row, without stopping at the first match, since a
            // table related to itself stands in both columns.
            for (const char *column : {"szObject", "szReferencedObject"}) {
                auto name = Change::text(r, row, QLatin1String(column));
                if (!name)
                    return name.error();
                if (!sameAccessName(*name, from))
                    continue;
                if (Status s = r.set(row, r.column(QLatin1String(column)), Variant(to)); !s)
                    return s.error();
                changed = true;
            }
            return changed;
        });
        !s)
        return s;
    if (Status s = renameInNavigationPane(c, t->id, to); !s)
        return s;
    return c.applyQueryChanges(*changes);
}

// Queries can be sources of other queries just as tables can, so the same rewriting of sources
// serves here. As with tables, it is planned before the first edit and applied last.
Status renameQuery(Change &c, const QString &from, const QString &to)
{
    CatalogRow *q = c.query(from);
    if (!q)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no query named '%1'.").arg(from));
    if (Status s = refuseClash(c, to, q); !s)
        return s;
    auto queries = c.queries();
    if (!queries)
        return queries.error();
    auto changes = queryChanges(c, renameSourceInQueries(**queries, from, to));
    if (!changes)
        return changes.error();
    if (Status s = c.setName(*q, to); !s)
        return s;
    if (Status s = c.touch(*q); !s)
        return s;
    if (Status s = renameInNavigationPane(c, q->id, to); !s)
        return s;
    return c.applyQueryChanges(*changes);
}


// A Boolean counts as true if at least one of its bytes is not zero: for the single byte 00 the
// count of zeros equals the size, 1 and 1, which gives false. An empty value gives 0 and 0, false
// too, as do a missing block, a missing entry and an entry of another type.
bool storedTrue(const BlobBlock *block, const QString &property)
{
    if (!block)
        return false;
    const BlobEntry *e = block->entry(property);
    return e && e->type == JetType::Boolean && e->value.count('\0') != e->value.size();
}

// Works on local copies, def for the table definition and blob for the stored properties. Each
// refusal and the query plan come before writeDefinition, so a rename that cannot be carried
// through everywhere changes nothing. A new place that names fields belongs in the same order:
// plan above, write below.
Status renameField(Change &c, const QString &table, const QString &from, const QString &to)
{
    auto t = c.designable(table);
    if (!t)
        return t.error();
    auto def = c.definition(**t);
    if (!def)
        return def.error();
    // Points into def->columns, which the loop below relies on when it compares addresses to skip
    // this column. Do not use it after def has been altered.
    const StoredColumn *col = def->column(from);
    if (!col)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no field named '%1'.").arg(from));
    // The column itself is left out, so 'qty' can become 'Qty' while another field named 'QTY'
    // still refuses it.
    for (const StoredColumn &other : def->columns)
        if (&other != col && sameAccessName(other.name, to))
            return c.refuse(ErrorNumber::ObjectExists,
                            QCoreApplication::translate("orv::Access", "the table already has a field named '%1' (Access does not tell names apart "
                                           "by case).").arg(other.name));
    if (col->type() == JetType::Complex)
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is a multi-valued, attachment or version history field, whose values live in "
                                       "a hidden table named after it."));
    auto blob = c.properties(**t);
    if (!blob)
        return blob.error();
    // Has to come before renameOwner, while the field's block can still be found under the old
    // name.
    if (storedTrue(blob->block(from), QStringLiteral("AppendOnly")))
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is an append-only memo field, whose history lives in a hidden table named "
                                       "after it."));

    // The table's own expressions: its validation rule, its calculated fields.
    blob->renameOwner(from, to);
    // Only chunks that were parsed into a block are looked at; the others stay in the blob as they
    // are and are handed on with it.
    for (BlobSegment &segment : blob->segments) {
        for (auto &chunk : segment.chunks) {
            auto *block = std::get_if<BlobBlock>(&chunk);
            if (!block)
                continue;
            for (BlobEntry &e : block->entries) {
                // The block without a name belongs to the table itself, a named one to a field.
                // Hence the rule is sought in the first and calculated expressions in the second.
                // The names are exclusive, so at most one of the two flags is set.
                const bool rule = block->name.isEmpty() && e.name == QStringLiteral("ValidationRule");
                const bool expression = !block->name.isEmpty() && e.name == QStringLiteral("Expression");
                if ((!rule && !expression) || (e.type != JetType::Text && e.type != JetType::Memo))
                    continue;
                // Three outcomes: an error refuses the whole rename, an empty optional means the
                // expression does not change, and a text replaces the old one.
                auto renamed = renameFieldInExpression(decodeText(e.value, false, 0), table, from, to);
                if (!renamed)
                    return c.refuse(ErrorNumber::NotSupported,
                                    QCoreApplication::translate("orv::Access", "%1 cannot be rewritten safely (%2).")
                                        .arg(rule ? QCoreApplication::translate("orv::Access", "the table's validation rule")
                                                  : QCoreApplication::translate("orv::Access", "the expression of the calculated field '%1'").arg(block->name),
                                             renamed.error().description));
                // An unaffected expression keeps its stored bytes exactly, rather than being
                // decoded and encoded again.
                if (*renamed)
                    e.value = utf16(**renamed);
            }
        }
    }

    auto queries = c.queries();
    if (!queries)
        return queries.error();
    // Planned while the stored table still has the field under its old name. The callback lets the
    // planner ask which fields a source has, which it needs to tell whose field an unqualified
    // name is.
    auto changes = queryChanges(c, renameFieldInQueries(**queries, table, from, to,
                                                        [&](const QString &source) { return c.fieldsOf(source); }));
    if (!changes)
        return changes.error();

    // Alters def only; the file's own definition follows with writeDefinition.
    if (Status s = def->renameColumn(from, to); !s)
        return s;
    if (Status s = c.writeDefinition(**t, *def); !s)
        return s;
    if (Status s = c.setProperties(**t, *blob); !s)
        return s;
    if (Status s = c.touch(**t); !s)
        return s;
    if (Status s = c.updateRows(QStringLiteral("MSysRelationships"), [&](store::TableStore &r, store::Row &row) -> Result<bool> {
            bool changed = false;
            // Table and field must match within the same pair, as a field name such as 'ID' can
            // occur in many tables. Renaming Customers.ID in a row that ties Orders.CustomerID to
            // it fails the first pair on the table and matches the second, so only
            // szReferencedColumn is set.
            for (auto [objectColumn, fieldColumn] : {std::pair{"szObject", "szColumn"},
                                                     std::pair{"szReferencedObject", "szReferencedColumn"}}) {
                auto object = Change::text(r, row, QLatin1String(objectColumn));
                auto field = Change::text(r, row, QLatin1String(fieldColumn));
                if (!object)
                    return object.error();
                if (!field)
                    return field.error();
                if (!sameAccessName(*object, table) || !sameAccessName(*field, from))
                    continue;
                if (Status s = r.set(row, r.column(QLatin1String(fieldColumn)), Variant(to)); !s)
                    return s.error();
                changed = true;
            }
            return changed;
        });
        !s)
        return s;
    return c.applyQueryChanges(*changes);
}

// Touches just the table definition and its catalog row; queries, stored properties and
// relationships are not gone through for an index name.
Status renameIndex(Change &c, const QString &table, const QString &from, const QString &to)
{
    auto t = c.designable(table);
    if (!t)
        return t.error();
    auto def = c.definition(**t);
    if (!def)
        return def.error();
    const StoredLogicalIndex *x = def->logicalIndex(from);
    // The referenced side of a relationship is an entry in the same list, but is answered as if
    // there were no such index.
    if (!x || x->isReferencedSide())
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no index named '%1'.").arg(from));
    if (x->isRelationship())
        return c.refuse(ErrorNumber::NotSupported,
                        QCoreApplication::translate("orv::Access", "it is the index of the relationship '%1', which bears the relationship's name.")
                            .arg(from));
    // Goes over the whole list, so the new name may not equal that of a relationship's entry
    // either, even one that the lookup above reports as not found.
    for (const StoredLogicalIndex &other : def->logicalIndexes)
        if (&other != x && sameAccessName(other.name, to))
            return c.refuse(ErrorNumber::ObjectExists,
                            QCoreApplication::translate("orv::Access", "the table already has an index named '%1' (Access does not tell names apart "
                                           "by case).").arg(other.name));
    if (Status s = def->renameIndex(from, to); !s)
        return s;
    if (Status s = c.writeDefinition(**t, *def); !s)
        return s;
    return c.touch(**t);
}

} // namespace

// The single way in. The new name is tested here once, before the kinds part, so the functions
// above take it as well formed and look only for clashes.
Status rename(Change &c, const ObjectPath &object, const QString &newName)
{
    if (const QString rule = nameRuleBroken(newName); !rule.isEmpty())
        return c.refuse(ErrorNumber::InvalidProcedureCall, rule + u'.');
    // For a field or an index, object.table is the owning table and object.name the old name;
    // tables and queries need the name alone.
    switch (object.kind) {
    case ObjectKind::TableDef: return renameTable(c, object.name, newName);
    case ObjectKind::QueryDef: return renameQuery(c, object.name, newName);
    case ObjectKind::Field: return renameField(c, object.table, object.name, newName);
    case ObjectKind::Index: return renameIndex(c, object.table, object.name, newName);
    default: return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "the database cannot be renamed."));
    }
}

} // namespace orv::mdb::write
