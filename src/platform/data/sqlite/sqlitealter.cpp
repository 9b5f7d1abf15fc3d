// Renaming and deleting tables, views, fields and indexes. Each change is
// checked first (so most refusals never open a transaction) and then runs
// whole in SqliteEngine::change.

#include "sqliteengine_p.h"
#include "sqliterebuild.h"
#include "sqlitesql.h"

#include <algorithm>

#include <QCoreApplication>

namespace orv::sqlite {

namespace {

// Every reason is worded to follow the context after a colon, as in "Cannot delete ...: it is a
// system table.", so a new reason should start in lower case and end with its own full stop.
Error refusal(int number, const QString &context, const QString &reason)
{
    // Both texts go in with one call of arg, which fills the two places in a single pass. With two
    // chained calls, a '%2' inside an object's name in the context would be taken for the place of
    // the reason.
    return makeError(number, QStringLiteral("%1: %2").arg(context, reason));
}

// One sentence for each kind of object the schema lists, so that a
// translation can word each one whole.
QString alreadyNamed(const QString &type, const QString &name)
{
    if (type == u"index")
        return QCoreApplication::translate("orv::Sqlite", "there is already an index named '%1'.").arg(name);
    if (type == u"view")
        return QCoreApplication::translate("orv::Sqlite", "there is already a view named '%1'.").arg(name);
    if (type == u"table")
        return QCoreApplication::translate("orv::Sqlite", "there is already a table named '%1'.").arg(name);
    // Takes any other type the schema may give for the clashing object. The type goes in as the
    // schema's own untranslated word, and as %1, so the name is %2 here and not %1 as in the
    // sentences above.
    return QCoreApplication::translate("orv::Sqlite", "there is already a %1 named '%2'.").arg(type, name);
}

} // namespace

// Tests what can be told from the name alone, the same for each kind of object, and then hands
// over to the method for the kind. Those methods look the object up, check the new name against
// the schema or the table's other fields, and only then open a change.
Status SqliteEngine::rename(const ObjectPath &object, const QString &newName)
{
    const QString what = describe(object);
    if (m_readOnly)
        return readOnlyError(QCoreApplication::translate("orv::Sqlite", "Cannot rename %1").arg(what));
    if (newName.isEmpty())
        return refusal(ErrorNumber::InvalidProcedureCall,
                       QCoreApplication::translate("orv::Sqlite", "Cannot rename %1").arg(what),
                       QCoreApplication::translate("orv::Sqlite", "the new name is empty."));
    // A null character is itself a control character, so this test has to stand before the general
    // one below for its own message to be seen.
    if (newName.contains(QChar(0)))
        return refusal(ErrorNumber::InvalidProcedureCall,
                       QCoreApplication::translate("orv::Sqlite", "Cannot rename %1").arg(what),
                       QCoreApplication::translate("orv::Sqlite", "a name cannot contain a null character."));
    // SQLite would take them, but a name with a tab, a line break or an
    // escape sequence cannot be told from another in the tree or typed again.
    if (std::any_of(newName.begin(), newName.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return refusal(ErrorNumber::InvalidProcedureCall,
                       QCoreApplication::translate("orv::Sqlite", "Cannot rename %1").arg(what),
                       QCoreApplication::translate("orv::Sqlite", "a name cannot contain control characters (tabs, "
                                                                  "line breaks and the like)."));
    // The comparison is exact, so 'Orders' to 'Orders' ends here with success and without a
    // lookup, while 'Orders' to 'orders' goes on as a real rename.
    if (newName == object.name)
        return {};
    // Fields and indexes are looked up within their table, so their methods get object.table too;
    // tables and views are found by name alone.
    switch (object.kind) {
    case ObjectKind::TableDef:
        return renameTable(object.name, newName);
    case ObjectKind::QueryDef:
        return renameView(object.name, newName);
    case ObjectKind::Field:
        return renameField(object.table, object.name, newName);
    case ObjectKind::Index:
        return renameIndex(object.table, object.name, newName);
    default:
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Sqlite", "The database cannot be renamed."));
    }
}

// The check shared by tables, views and indexes, whose names are looked up across the schema;
// field names need to differ only within their table and are checked in renameField. oldName must
// be spelled as the schema holds it, which is why the callers pass the name of the entry they
// found: with another spelling, a change of case would report the object as clashing with itself.
Status SqliteEngine::checkNewName(const QString &oldName, const QString &newName, const QString &context)
{
    // The prefix is 7 characters long and is compared without regard to case, so 'SQLite_x' is
    // refused as well. SQLite would reject such a name itself, but only once the change had begun.
    if (newName.size() >= 7 && sameName(newName.left(7), QStringLiteral("sqlite_")))
        return refusal(ErrorNumber::InvalidProcedureCall, context,
                       QCoreApplication::translate("orv::Sqlite", "names beginning with 'sqlite_' are kept for the engine's own tables."));
    // The result has two layers: it is false when the lookup failed, and the value inside it is
    // false when the name is free.
    auto clash = findClash(newName, context);
    if (!clash)
        return clash.error();
    // A change of case only finds the object itself, which is no clash.
    if (*clash && (*clash)->name != oldName)
        return refusal(ErrorNumber::ObjectExists, context,
                       alreadyNamed((*clash)->type, (*clash)->name));
    return {};
}

// Moves the table with ALTER TABLE, in two steps when only the case changes, and then moves the
// planner's statistics, all inside one change. A failure in any step returns its error from the
// change, so that a half-done rename does not stay.
Status SqliteEngine::renameTable(const QString &table, const QString &newName)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot rename table '%1' to '%2'").arg(table, newName);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    if (isSystemTable(t->name))
        return refusal(ErrorNumber::NotSupported, context, QCoreApplication::translate("orv::Sqlite", "it is a system table."));
    if (Status s = checkNewName(t->name, newName, context); !s)
        return s;
    // Kept as a pattern because a change of case runs it twice, with different names. Both names
    // are quoted where it is filled in.
    const QString alter = QStringLiteral("ALTER TABLE main.%1 RENAME TO %2");
    return change(context, [&]() -> Status {
        // The name the table has at this moment: the stored one at first, the passing one after
        // the extra step below. t->name stays the original throughout.
        QString from = t->name;
        // SQLite takes a change of case for a clash with the table itself, so
        // such a rename passes through a name that is surely free.
        if (sameName(from, newName)) {
            QString step;
            // Each n gives a different name, so the loop ends at the first one the schema does not
            // hold, normally at n = 0. It runs inside the change, so the name is tested against
            // the schema that the ALTER will meet.
            for (int n = 0;; ++n) {
                step = QStringLiteral("orv_rename_%1_%2").arg(n).arg(qHash(from));
                auto clash = findClash(step, context);
                if (!clash)
                    return clash.error();
                if (!*clash)
                    break;
            }
            if (Status s = execute(db(), alter.arg(quoteIdentifier(from), quoteIdentifier(step)), context); !s)
                return s;
            // The table now goes by the passing name, and the final ALTER below has to start from
            // it.
            from = step;
        }
        if (Status s = execute(db(), alter.arg(quoteIdentifier(from), quoteIdentifier(newName)), context); !s)
            return s;
        // Takes t->name and not from: the statistics have not followed the table through the
        // passing name and still stand under the original one.
        return renameStatistics(t->name, newName, context);
    });
}

// Rewrites table and index names in one UPDATE, whose CASE still sees the old values. With
// 'Orders' renamed to 'Sales', 'sqlite_autoindex_Orders_1' has its 17-character prefix, then
// 'Orders' at 18 to 23 and '_' at 24, so it becomes 'sqlite_autoindex_' + 'Sales' + '_1'. Indexes
// with names of their own, and rows whose idx is Null, fall to ELSE and keep idx. The %1 stays in
// the text for updateStatistics to fill.
Status SqliteEngine::renameStatistics(const QString &table, const QString &newName, const QString &context)
{
    // ALTER TABLE leaves the statistics under the old names. SQLite finds
    // them by table and index name, ignoring case; it names the automatic
    // indexes after their table (sqlite_autoindex_<table>_<n>), and the key
    // of a WITHOUT ROWID table by the table itself.
    return updateStatistics(db(),
                            QStringLiteral("UPDATE main.%1 SET tbl = ?2, idx = CASE "
                                           "WHEN idx = ?1 COLLATE NOCASE THEN ?2 "
                                           "WHEN substr(idx, 1, 17) = 'sqlite_autoindex_' COLLATE NOCASE "
                                           "AND substr(idx, 18, length(?1)) = ?1 COLLATE NOCASE "
                                           "AND substr(idx, 18 + length(?1), 1) = '_' "
                                           "THEN 'sqlite_autoindex_' || ?2 || substr(idx, 18 + length(?1)) "
                                           "ELSE idx END WHERE tbl = ?1 COLLATE NOCASE"),
                            {table, newName}, context);
}

// Uses ALTER TABLE ... RENAME COLUMN, by which SQLite also rewrites the uses of the column in the
// table's indexes and in triggers and views. The statistics need no move, since they are kept by
// table and index name.
Status SqliteEngine::renameField(const QString &table, const QString &field, const QString &newName)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot rename field '%1' of table '%2' to '%3'").arg(field, table, newName);
    auto columns = readColumns(table, context);
    if (!columns)
        return columns.error();
    // The field must be given in the exact spelling the table has; another case counts as not
    // found.
    const auto self = std::find_if(columns->begin(), columns->end(), [&](const ColumnRow &c) { return c.name == field; });
    if (self == columns->end())
        return refusal(ErrorNumber::ItemNotFound, context,
                       QCoreApplication::translate("orv::Sqlite", "there is no field named '%1'.").arg(field));
    if (isSystemTable(table))
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "it belongs to a system table."));
    for (const ColumnRow &c : *columns) {
        // The field itself is passed over, so 'Name' can become 'name', but 'Name' to 'city' is
        // refused when the table has a 'City'.
        if (c.name != field && sameName(c.name, newName))
            return refusal(ErrorNumber::ObjectExists, context,
                           QCoreApplication::translate("orv::Sqlite", "the table already has a field named '%1'.").arg(c.name));
    }
    return change(context, [&] {
        return execute(db(),
                       QStringLiteral("ALTER TABLE main.%1 RENAME COLUMN %2 TO %3")
                           .arg(quoteIdentifier(table), quoteIdentifier(field), quoteIdentifier(newName)),
                       context);
    });
}

// SQLite has no statement that renames a view, so its stored CREATE text gets the new name and the
// view is dropped and made again by recreateView. Whatever can be refused by reading the schema is
// refused before the change opens.
Status SqliteEngine::renameView(const QString &view, const QString &newName)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot rename view '%1' to '%2'").arg(view, newName);
    auto v = findView(view, context);
    if (!v)
        return v.error();
    if (Status s = checkNewName(v->name, newName, context); !s)
        return s;
    // The result is empty when the stored text cannot be parsed. This has to be known before the
    // drop, as the text is all there is to make the view from.
    const auto createSql = renameInCreate(v->sql, newName);
    if (!createSql)
        return refusal(ErrorNumber::EngineError, context,
                       QCoreApplication::translate("orv::Sqlite", "its stored SQL cannot be read."));
    // A trigger that names the view in its body would be left pointing at a
    // view that is gone, and SQLite then refuses every later ALTER TABLE.
    auto triggers = Statement::prepare(db(), QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_schema WHERE type = 'trigger'"),
                                       context);
    if (!triggers)
        return triggers.error();
    for (auto row = triggers->step(); row && *row; row = triggers->step()) {
        // Triggers on the view itself are left out here, because recreateView makes them again
        // under the new name. For those on other tables nothing rewrites the body, so the rename
        // is refused.
        if (!sameName(triggers->text(1), v->name) && mentionsIdentifier(triggers->sqlText(2), v->name))
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "the trigger '%1' uses it.").arg(triggers->text(0)));
    }
    return change(context, [&] { return recreateView(*v, *createSql, newName, context); });
}

// Replaces a view by one made from createSql, under a new name or the same one. It must run inside
// a change: it drops the view before it knows that the new one and its dependents compile, and
// relies on the change to undo the drop when it returns an error. What the drop would destroy or
// break is collected first, so the order of the blocks matters.
Status SqliteEngine::recreateView(const SchemaEntry &view, const QString &createSql, const QString &newName,
                                  const QString &context)
{
    // Preparing the SELECT makes SQLite resolve every table and column behind the view without
    // reading a row. The result is returned whole so that a caller can quote the error.
    auto compiles = [&](const QString &name) {
        return Statement::prepare(db(), QStringLiteral("SELECT * FROM main.%1").arg(quoteIdentifier(name)), context);
    };
    // The other views that work now must still work afterwards.
    QStringList working;
    {
        auto others = Statement::prepare(db(), QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' AND name <> ?1"),
                                         context);
        if (!others)
            return others.error();
        others->bind(1, view.name);
        for (auto row = others->step(); row && *row; row = others->step()) {
            // A view that is broken already is not listed, so it cannot block the change later.
            if (compiles(others->text(0)))
                working.append(others->text(0));
        }
    }
    // INSTEAD OF triggers go with a dropped view; they are made again on the new one.
    QStringList triggerSql;
    {
        // Read in the order the schema stores them, so that they are made again in that order.
        auto triggers = Statement::prepare(db(), QStringLiteral("SELECT tbl_name, sql FROM sqlite_schema WHERE type = 'trigger' "
                                                                "ORDER BY rowid"),
                                           context);
        if (!triggers)
            return triggers.error();
        for (auto row = triggers->step(); row && *row; row = triggers->step()) {
            if (!sameName(triggers->text(0), view.name))
                continue;
            // With the name unchanged the stored text serves as it is. The comparison is exact, so
            // a rename that changes only the case still has its triggers pointed at the new
            // spelling.
            const auto sql = newName == view.name ? std::optional<QString>(triggers->sqlText(1))
                                                  : retargetTrigger(triggers->sqlText(1), newName);
            if (!sql)
                return refusal(ErrorNumber::EngineError, context,
                               QCoreApplication::translate("orv::Sqlite", "the stored SQL of one of its triggers cannot be read."));
            triggerSql.append(*sql);
        }
    }
    if (Status s = execute(db(), QStringLiteral("DROP VIEW main.%1").arg(quoteIdentifier(view.name)), context); !s)
        return s;
    if (Status s = execute(db(), createSql, context); !s)
        return s;
    // The triggers come after the view because SQLite makes a trigger only on a table or view that
    // exists.
    for (const QString &sql : triggerSql) {
        if (Status s = execute(db(), sql, context); !s)
            return s;
    }
    // SQLite accepts a view over tables that do not exist; its SELECT is
    // checked only when used, so use it now.
    if (auto st = compiles(newName); !st)
        return st.error();
    // No other view's SQL is rewritten. If view B selects from A and A becomes C, B no longer
    // compiles, and the whole rename is refused with SQLite's reason.
    for (const QString &other : working) {
        if (auto st = compiles(other); !st)
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "the view '%1' would no longer work (%2)").arg(other, st.error().description));
    }
    return {};
}

// SQLite cannot rename an index either, so it is dropped and made again from its stored SQL under
// the new name. CREATE INDEX reads the whole table, so the time this takes grows with the number
// of rows.
Status SqliteEngine::renameIndex(const QString &table, const QString &index, const QString &newName)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot rename index '%1' of table '%2' to '%3'").arg(index, table, newName);
    auto e = findIndex(table, index, context);
    if (!e)
        return e.error();
    // An index that SQLite made for a UNIQUE or PRIMARY KEY constraint has no SQL in the schema,
    // so there is no statement to make it again from.
    if (!e->hasSql)
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "the engine made it for a constraint of the table, "
                                                                  "and its name cannot change."));
    if (Status s = checkNewName(e->name, newName, context); !s)
        return s;
    const auto createSql = renameInCreate(e->sql, newName);
    if (!createSql)
        return refusal(ErrorNumber::EngineError, context,
                       QCoreApplication::translate("orv::Sqlite", "its stored SQL cannot be read."));
    return change(context, [&]() -> Status {
        // DROP INDEX deletes the statistics that name the index exactly, so
        // they move to the new name first.
        if (Status s = updateStatistics(db(),
                                        QStringLiteral("UPDATE main.%1 SET idx = ?2 WHERE idx = ?1 COLLATE NOCASE "
                                                       "AND tbl = ?3 COLLATE NOCASE"),
                                        {e->name, newName, e->table}, context);
            !s)
            return s;
        // The drop has to come before the create: for a change of case the old index would still
        // hold the name. This order also spares indexes the passing name that renameTable needs.
        if (Status s = execute(db(), QStringLiteral("DROP INDEX main.%1").arg(quoteIdentifier(e->name)), context); !s)
            return s;
        return execute(db(), *createSql, context);
    });
}

// Finds the object first, so that a missing one is reported under this context, then refuses
// system tables and indexes that belong to a constraint, and runs a single statement inside a
// change.
Status SqliteEngine::remove(const ObjectPath &object)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot delete %1").arg(describe(object));
    if (m_readOnly)
        return readOnlyError(context);
    switch (object.kind) {
    case ObjectKind::TableDef: {
        auto t = findTable(object.name, context);
        if (!t)
            return t.error();
        if (isSystemTable(t->name))
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "it is a system table."));
        // Dropping a table others refer to would delete their rows too (ON
        // DELETE CASCADE) or leave them pointing at nothing; as with the
        // platform's relations, the references must go first.
        auto referring = Statement::prepare(db(),
                                            QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema AS m, "
                                                           "pragma_foreign_key_list(m.name) AS f "
                                                           "WHERE m.type = 'table' AND m.name <> ?1 "
                                                           "AND f.\"table\" = ?1 COLLATE NOCASE ORDER BY m.rowid"),
                                            context);
        if (!referring)
            return referring.error();
        referring->bind(1, t->name);
        QStringList others;
        for (auto row = referring->step(); row && *row; row = referring->step())
            others.append(u'\'' + referring->text(0) + u'\'');
        if (!others.isEmpty())
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "other tables refer to it with foreign keys: %1.").arg(others.join(QStringLiteral(", "))));
        // SQLite drops the table's indexes and triggers together with it.
        return change(context, [&] {
            return execute(db(), QStringLiteral("DROP TABLE main.%1").arg(quoteIdentifier(t->name)), context);
        });
    }
    case ObjectKind::QueryDef: {
        auto v = findView(object.name, context);
        if (!v)
            return v.error();
        return change(context, [&] {
            return execute(db(), QStringLiteral("DROP VIEW main.%1").arg(quoteIdentifier(v->name)), context);
        });
    }
    case ObjectKind::Field: {
        auto columns = readColumns(object.table, context);
        if (!columns)
            return columns.error();
        // As in renameField, the spelling must match exactly.
        if (std::none_of(columns->begin(), columns->end(), [&](const ColumnRow &c) { return c.name == object.name; }))
            return refusal(ErrorNumber::ItemNotFound, context,
                           QCoreApplication::translate("orv::Sqlite", "there is no field named '%1'.").arg(object.name));
        if (isSystemTable(object.table))
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "it belongs to a system table."));
        return change(context, [&] {
            // SQLite refuses to drop a column that is part of the primary key, is UNIQUE, or is
            // used by an index, among other cases. None of that is tested beforehand here, so the
            // refusal comes from execute in SQLite's own words.
            return execute(db(),
                           QStringLiteral("ALTER TABLE main.%1 DROP COLUMN %2")
                               .arg(quoteIdentifier(object.table), quoteIdentifier(object.name)),
                           context);
        });
    }
    case ObjectKind::Index: {
        auto e = findIndex(object.table, object.name, context);
        if (!e)
            return e.error();
        if (!e->hasSql)
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "the engine made it for a constraint of the "
                                                                      "table; it goes only with the table."));
        return change(context, [&] {
            return execute(db(), QStringLiteral("DROP INDEX main.%1").arg(quoteIdentifier(e->name)), context);
        });
    }
    default:
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Sqlite", "The database cannot be deleted from itself."));
    }
}

} // namespace orv::sqlite
