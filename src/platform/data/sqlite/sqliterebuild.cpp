// The table rebuild: SQLite's own procedure for the schema changes ALTER
// TABLE cannot make, with everything the old table carried brought over.
//
//   foreign keys off; BEGIN;
//   plan the new design from the table's stored SQL as it is now;
//   remember the table's design, indexes, triggers, statistics, AUTOINCREMENT
//   counter and the rows that break a foreign key already;
//   CREATE TABLE new; INSERT INTO new SELECT ... FROM old (rowids kept);
//   DROP TABLE old; ALTER TABLE new RENAME TO old;
//   make the indexes and triggers again, put the counter and statistics back;
//   check the design came out as meant, the views still work, no row newly
//   breaks a foreign key; COMMIT; foreign keys on.
//
// The rename runs in legacy mode: SQLite's newer RENAME checks every view of
// the schema, and the views naming the old table cannot compile while it is
// gone. Nothing else refers to the new table, so legacy mode changes nothing
// else about the rename.

#include "sqliterebuild.h"

#include "sqliteengine_p.h"
#include "sqlitesql.h"

#include <QCoreApplication>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace orv::sqlite {

namespace {

ChangeStepHook &stepHook()
{
    static ChangeStepHook hook;
    return hook;
}

Error refusal(int number, const QString &context, const QString &reason)
{
    return makeError(number, QStringLiteral("%1: %2").arg(context, reason));
}

// Every row of a one-statement query, each the texts of its columns
// ("<null>" for Null), SQL texts byte for byte (sqlFromBytes).
Result<std::vector<QStringList>> rowsOf(sqlite3 *db, const QString &sql, const QStringList &args, const QString &context)
{
    auto st = Statement::prepare(db, sql, context);
    if (!st)
        return st.error();
    for (int i = 0; i < args.size(); ++i)
        st->bind(i + 1, args[i]);
    std::vector<QStringList> out;
    const Status s = st->eachRow([&] {
        QStringList cols;
        for (int c = 0; c < st->columnCount(); ++c)
            cols.append(st->isNull(c) ? QStringLiteral("<null>") : st->sqlText(c));
        out.push_back(std::move(cols));
    });
    if (!s)
        return s.error();
    return out;
}

// The first column of every row of a one-statement query.
Result<QStringList> lines(sqlite3 *db, const QString &sql, const QStringList &args, const QString &context)
{
    auto rows = rowsOf(db, sql, args, context);
    if (!rows)
        return rows.error();
    QStringList out;
    for (const QStringList &r : *rows)
        out.append(r.value(0));
    return out;
}

// Foreign keys off while the old table is dropped and the new one takes its
// place (with them on, DROP TABLE would delete the rows of the tables that
// refer to it, or fail); on again afterwards, also when the change failed.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(sqlite3 *db) : m_db(db) {}
    ~ForeignKeysOff()
    {
        if (m_wasOn)
            sqlite3_exec(m_db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }
    Status turnOff(const QString &context)
    {
        auto on = queryValue(m_db, QStringLiteral("PRAGMA foreign_keys"), context);
        if (!on)
            return on.error();
        if (on->toInt64().valueOr(0) == 0)
            return {};
        if (Status s = execute(m_db, QStringLiteral("PRAGMA foreign_keys = OFF"), context); !s)
            return s;
        m_wasOn = true;
        // The pragma does nothing inside a transaction: without it the drop
        // would cascade, so the change must not go on.
        auto off = queryValue(m_db, QStringLiteral("PRAGMA foreign_keys"), context);
        if (!off)
            return off.error();
        if (off->toInt64().valueOr(1) != 0)
            return refusal(ErrorNumber::EngineError, context,
                           QCoreApplication::translate("orv::Sqlite", "foreign keys could not be turned off for the change."));
        return {};
    }

private:
    sqlite3 *m_db; // not owned
    bool m_wasOn = false;
};

class LegacyRename {
public:
    explicit LegacyRename(sqlite3 *db) : m_db(db) { sqlite3_db_config(m_db, SQLITE_DBCONFIG_LEGACY_ALTER_TABLE, 1, nullptr); }
    ~LegacyRename() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_LEGACY_ALTER_TABLE, 0, nullptr); }

private:
    sqlite3 *m_db; // not owned
};

bool rewrites(const TableRebuild &plan, ConstraintDecl::Kind kind)
{
    return std::find(plan.clauses.begin(), plan.clauses.end(), kind) != plan.clauses.end();
}

// The design of a table as SQLite itself reads it (its pragmas), one row per
// column, index, index term and foreign key, each a list of its values (so a
// "|" in a name or a default is only a character). What the change is meant
// to alter reads "*", so the rows before and after a rebuild must be equal.
Result<std::vector<QStringList>> pragmaDesign(sqlite3 *db, const TableRebuild &plan, const QString &context)
{
    std::vector<QStringList> out;
    const bool keyChanges = !plan.keyIndex.isEmpty();
    auto columns = rowsOf(db, QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden "
                                             "FROM pragma_table_xinfo(?1, 'main') ORDER BY cid"),
                          {plan.table}, context);
    if (!columns)
        return columns.error();
    for (QStringList f : *columns) {
        if (!plan.column.isEmpty() && sameName(f[1], plan.column)) {
            if (plan.typeChanges)
                f[2] = QStringLiteral("*");
            if (rewrites(plan, ConstraintDecl::NotNull))
                f[3] = QStringLiteral("*");
            if (rewrites(plan, ConstraintDecl::Default))
                f[4] = QStringLiteral("*");
        }
        if (keyChanges)
            f[5] = QStringLiteral("*");
        f.prepend(QStringLiteral("column"));
        out.push_back(f);
    }
    auto indexes = rowsOf(db, QStringLiteral("SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1, 'main') "
                                             "ORDER BY name"),
                          {plan.table}, context);
    if (!indexes)
        return indexes.error();
    for (QStringList f : *indexes) {
        const QString name = f[0];
        if (name == plan.keyIndex)
            f[2] = QStringLiteral("*");
        f.prepend(QStringLiteral("index"));
        out.push_back(f);
        auto terms = rowsOf(db, QStringLiteral("SELECT seqno, cid, name, \"desc\", coll, key FROM pragma_index_xinfo(?1, 'main')"),
                            {name}, context);
        if (!terms)
            return terms.error();
        for (QStringList t : *terms) {
            t.prepend(name);
            t.prepend(QStringLiteral("term"));
            out.push_back(t);
        }
    }
    auto keys = rowsOf(db, QStringLiteral("SELECT id, seq, \"table\", \"from\", \"to\", on_update, on_delete, match "
                                          "FROM pragma_foreign_key_list(?1, 'main') ORDER BY id, seq"),
                       {plan.table}, context);
    if (!keys)
        return keys.error();
    for (QStringList k : *keys) {
        k.prepend(QStringLiteral("foreign key"));
        out.push_back(k);
    }
    return out;
}

// The table's stored SQL clause by clause, as written: each column's name and
// declared type, each clause of a column (its CHECK, COLLATE, generated
// expression, constraint name ... in one), each constraint of the table. What
// the change rewrites reads "*" or is left out.
Result<std::vector<QStringList>> sqlDesign(sqlite3 *db, const TableRebuild &plan, const QString &context)
{
    auto stored = rowsOf(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1"), {plan.table},
                         context);
    if (!stored)
        return stored.error();
    const QString sql = stored->empty() ? QString() : stored->front().value(0);
    const auto decl = parseCreateTable(sql);
    if (!decl)
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "its stored SQL cannot be read clause by clause."));
    const auto text = [&](const TextSpan &span) { return sql.mid(span.begin, span.end - span.begin); };
    const auto leftOut = [&](ConstraintDecl::Kind kind, bool ofTheColumn) {
        if (!plan.keyIndex.isEmpty() && (kind == ConstraintDecl::PrimaryKey || kind == ConstraintDecl::Unique))
            return true;
        return ofTheColumn && rewrites(plan, kind);
    };
    std::vector<QStringList> out;
    for (const ColumnDef &c : decl->columns) {
        const bool changing = !plan.column.isEmpty() && sameName(c.name, plan.column);
        out.push_back({QStringLiteral("declared"), c.name, changing && plan.typeChanges ? QStringLiteral("*") : text(c.type)});
        for (const ConstraintDecl &k : c.constraints) {
            if (!leftOut(k.kind, changing))
                out.push_back({QStringLiteral("clause"), c.name, text(k.whole)});
        }
    }
    for (const ConstraintDecl &k : decl->constraints) {
        if (!leftOut(k.kind, false))
            out.push_back({QStringLiteral("constraint"), text(k.whole)});
    }
    return out;
}

Result<QStringList> schemaSql(sqlite3 *db, const QString &type, const QString &table, const QString &context)
{
    // Indexes and triggers belong to their table whatever the case their
    // tbl_name was written in: SQLite drops them with it either way.
    return lines(db,
                 QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = ?1 AND tbl_name = ?2 COLLATE NOCASE "
                                "AND sql IS NOT NULL ORDER BY rowid"),
                 {type, table}, context);
}

// The views that name table and work now: they must still work afterwards.
Result<QStringList> workingViewsNaming(sqlite3 *db, const QString &table, const QString &context)
{
    auto st = Statement::prepare(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"), context);
    if (!st)
        return st.error();
    QStringList out;
    const Status s = st->eachRow([&] {
        const QString name = st->text(0);
        if (mentionsIdentifier(st->text(1), table)
            && Statement::prepare(db, QStringLiteral("SELECT * FROM main.%1").arg(quoteIdentifier(name)), context))
            out.append(name);
    });
    if (!s)
        return s.error();
    return out;
}

// A name no table, view or index has (nor, ignoring case, could clash with).
Result<QString> freeName(sqlite3 *db, const QString &stem, const QString &context)
{
    auto st = Statement::prepare(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"), context);
    if (!st)
        return st.error();
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("%1_%2").arg(stem, QString::number(n));
        sqlite3_reset(st->handle());
        st->bind(1, name);
        auto row = st->step();
        if (!row)
            return row.error();
        if (!*row)
            return name;
    }
}

// The one value of a query with one text parameter.
Result<Variant> valueFor(sqlite3 *db, const QString &sql, const QString &arg, const QString &context)
{
    auto st = Statement::prepare(db, sql, context);
    if (!st)
        return st.error();
    st->bind(1, arg);
    auto row = st->step();
    if (!row)
        return row.error();
    return *row ? st->value(0) : Variant::null();
}

// The rows that break a foreign key, each {child table, rowid, parent table,
// key}, sorted: those of every foreign key of the table itself (a new type
// can change which parent row a value finds), and of the keys of other
// tables that refer to it.
Result<std::vector<QStringList>> foreignKeyViolations(sqlite3 *db, const QString &table, const QString &context)
{
    auto referring = lines(db,
                           QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema AS m, "
                                          "pragma_foreign_key_list(m.name) AS f "
                                          "WHERE m.type = 'table' AND m.name <> ?1 COLLATE NOCASE "
                                          "AND f.\"table\" = ?1 COLLATE NOCASE ORDER BY m.rowid"),
                           {table}, context);
    if (!referring)
        return referring.error();
    std::vector<QStringList> out;
    for (const QString &child : QStringList{table} + *referring) {
        const bool self = child == table;
        auto rows = rowsOf(db,
                           QStringLiteral("SELECT \"table\", rowid, parent, fkid FROM pragma_foreign_key_check(?1, 'main')")
                               + (self ? QString() : QStringLiteral(" WHERE parent = ?2 COLLATE NOCASE")),
                           self ? QStringList{child} : QStringList{child, table}, context);
        if (!rows)
            return rows.error();
        out.insert(out.end(), rows->begin(), rows->end());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Refuses rows the change made break a foreign key: those breaking one now
// that did not before (rows that broke one already are another matter, left
// as they are).
Status checkNewViolations(const std::vector<QStringList> &before, const std::vector<QStringList> &after,
                          const QString &context)
{
    std::vector<QStringList> made;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
    if (made.empty())
        return {};
    const QString child = made.front().value(0), parent = made.front().value(2);
    const auto n = std::count_if(made.begin(), made.end(),
                                 [&](const QStringList &r) { return r.value(0) == child && r.value(2) == parent; });
    return refusal(ErrorNumber::RelatedRecordRequired, context,
                   QCoreApplication::translate("orv::Sqlite", "%1 of table '%2' would not match their foreign key to table '%3'.")
                       .arg(rowsText(n), child, parent));
}

} // namespace

void setChangeStepHook(ChangeStepHook hook)
{
    stepHook() = std::move(hook);
}

Status changeStep(const char *step)
{
    return stepHook() ? stepHook()(step) : Status();
}

QString rowsText(qint64 n)
{
    return n == 1 ? QCoreApplication::translate("orv::Sqlite", "1 row") : QCoreApplication::translate("orv::Sqlite", "%1 rows").arg(n);
}

void ValueFree::operator()(sqlite3_value *v) const
{
    sqlite3_value_free(v);
}

Result<SavedRows> SavedRows::read(sqlite3 *db, const QString &table, const QString &condition, const QStringList &args,
                                  const QString &context)
{
    auto st = Statement::prepare(db, QStringLiteral("SELECT * FROM main.%1 WHERE %2").arg(quoteIdentifier(table), condition),
                                 context);
    if (!st)
        return st.error();
    for (int i = 0; i < args.size(); ++i)
        st->bind(i + 1, args[i]);
    SavedRows saved;
    saved.m_table = table;
    saved.m_columns = st->columnCount();
    bool copied = true;
    const Status s = st->eachRow([&] {
        std::vector<ValuePtr> values;
        for (int c = 0; c < saved.m_columns; ++c) {
            values.emplace_back(sqlite3_value_dup(sqlite3_column_value(st->handle(), c)));
            copied = copied && values.back();
        }
        saved.m_rows.push_back(std::move(values));
    });
    if (!s)
        return s.error();
    if (!copied)
        return refusal(ErrorNumber::EngineError, context, QCoreApplication::translate("orv::Sqlite", "out of memory."));
    return saved;
}

Status SavedRows::restore(sqlite3 *db, const QString &context) const
{
    if (m_rows.empty())
        return {};
    QStringList marks;
    for (int c = 0; c < m_columns; ++c)
        marks.append(QStringLiteral("?%1").arg(c + 1));
    auto st = Statement::prepare(db, QStringLiteral("INSERT INTO main.%1 VALUES (%2)").arg(quoteIdentifier(m_table), marks.join(u',')),
                                 context);
    if (!st)
        return st.error();
    for (const auto &row : m_rows) {
        sqlite3_reset(st->handle());
        for (int c = 0; c < m_columns; ++c)
            sqlite3_bind_value(st->handle(), c + 1, row[size_t(c)].get());
        if (Status s = st->run(); !s)
            return s;
    }
    return {};
}

Result<QStringList> statisticsTables(sqlite3 *db, const QString &context)
{
    return lines(db,
                 QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                "AND name IN ('sqlite_stat1', 'sqlite_stat3', 'sqlite_stat4') ORDER BY name"),
                 {}, context);
}

Status updateStatistics(sqlite3 *db, const QString &update, const QStringList &args, const QString &context)
{
    auto stats = statisticsTables(db, context);
    if (!stats)
        return stats.error();
    for (const QString &stat : *stats) {
        auto st = Statement::prepare(db, update.arg(quoteIdentifier(stat)), context);
        if (!st)
            return st.error();
        for (int i = 0; i < args.size(); ++i)
            st->bind(i + 1, args[i]);
        if (Status s = st->run(); !s)
            return s;
    }
    return {};
}

Status SqliteEngine::rebuildTable(const RebuildPlanner &planner, const QString &context)
{
    if (m_readOnly)
        return readOnlyError(context);
    if (Status s = changeStep("foreign keys off"); !s)
        return s;
    ForeignKeysOff keysOff(db());
    if (Status s = keysOff.turnOff(context); !s)
        return s;
    return change(context, [&]() -> Status {
        // ---- the plan, from the file as it is now that no other program can change it ----
        if (Status s = changeStep("read"); !s)
            return s;
        auto planned = planner();
        if (!planned)
            return planned.error();
        if (!*planned)
            return {}; // nothing to change any more
        const TableRebuild &plan = **planned;
        const QString table = plan.table;
        if (plan.check) {
            if (Status s = plan.check(); !s)
                return s;
        }
        // The whole design, the table's kind and options last, as the engine
        // reads them from its stored SQL (SQLite's table list would say the
        // same, but compiles every view of the file to say it).
        const auto design = [&]() -> Result<std::vector<QStringList>> {
            auto out = pragmaDesign(db(), plan, context);
            if (!out)
                return out.error();
            auto clauses = sqlDesign(db(), plan, context);
            if (!clauses)
                return clauses.error();
            out->insert(out->end(), clauses->begin(), clauses->end());
            auto listed = tableListRow(table, context);
            if (!listed)
                return listed.error();
            if (*listed)
                out->push_back({QStringLiteral("table"), (*listed)->type, QString::number(int((*listed)->withoutRowid)),
                                QString::number(int((*listed)->strict))});
            return out;
        };

        // ---- what the old table carries ----
        auto before = design();
        if (!before)
            return before.error();
        auto violations = foreignKeyViolations(db(), table, context);
        if (!violations)
            return violations.error();
        auto indexSql = schemaSql(db(), QStringLiteral("index"), table, context);
        if (!indexSql)
            return indexSql.error();
        auto triggerSql = schemaSql(db(), QStringLiteral("trigger"), table, context);
        if (!triggerSql)
            return triggerSql.error();
        auto views = workingViewsNaming(db(), table, context);
        if (!views)
            return views.error();
        // DROP TABLE deletes the rows of these that name the table exactly.
        auto stats = statisticsTables(db(), context);
        if (!stats)
            return stats.error();
        std::vector<SavedRows> savedStats;
        for (const QString &stat : *stats) {
            auto rows = SavedRows::read(db(), stat, QStringLiteral("tbl = ?1"), {table}, context);
            if (!rows)
                return rows.error();
            savedStats.push_back(std::move(*rows));
        }
        std::optional<SavedRows> savedSequence;
        {
            auto exists = queryValue(db(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'sqlite_sequence'"), context);
            if (!exists)
                return exists.error();
            if (exists->toInt64().valueOr(0) > 0) {
                auto rows = SavedRows::read(db(), QStringLiteral("sqlite_sequence"), QStringLiteral("name = ?1"), {table}, context);
                if (!rows)
                    return rows.error();
                savedSequence = std::move(*rows);
            }
        }
        auto columns = readColumns(table, context);
        if (!columns)
            return columns.error();
        auto listed = tableListRow(table, context);
        if (!listed)
            return listed.error();
        const bool withoutRowid = *listed && (*listed)->withoutRowid;

        // The columns copied: all but the generated ones, which the new
        // table computes again. A rowid table keeps its rowids: through its
        // INTEGER PRIMARY KEY, or under a name of the rowid no column took.
        QStringList copied;
        int keyColumns = 0;
        bool ownKeyIndex = false;
        for (const ColumnRow &c : *columns) {
            if (c.hidden == 0)
                copied.append(quoteIdentifier(c.name));
            if (c.primaryKey > 0)
                ++keyColumns;
        }
        {
            auto pk = valueFor(db(), QStringLiteral("SELECT count(*) FROM pragma_index_list(?1, 'main') WHERE origin = 'pk'"),
                               table, context);
            if (!pk)
                return pk.error();
            ownKeyIndex = pk->toInt64().valueOr(0) > 0;
        }
        if (!withoutRowid && !(keyColumns == 1 && !ownKeyIndex)) {
            QString rowid;
            for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
                const QString name = QString::fromLatin1(candidate);
                if (std::none_of(columns->begin(), columns->end(), [&](const ColumnRow &c) { return sameName(c.name, name); })) {
                    rowid = name;
                    break;
                }
            }
            if (rowid.isEmpty())
                return refusal(ErrorNumber::NotSupported, context,
                               QCoreApplication::translate("orv::Sqlite", "its columns are named rowid, _rowid_ and "
                                                                          "oid, so its rowids could not be kept."));
            copied.prepend(rowid);
        }

        auto temporary = freeName(db(), QStringLiteral("orv_rebuild"), context);
        if (!temporary)
            return temporary.error();
        const auto createSql = renameInCreate(plan.createSql, *temporary);
        if (!createSql)
            return refusal(ErrorNumber::EngineError, context,
                           QCoreApplication::translate("orv::Sqlite", "its new SQL cannot be read."));

        // ---- the new table ----
        if (Status s = changeStep("create"); !s)
            return s;
        if (Status s = execute(db(), *createSql, context); !s)
            return s;
        if (Status s = changeStep("copy"); !s)
            return s;
        {
            const QString list = copied.join(QStringLiteral(", "));
            const Status copied = execute(db(),
                                          QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3")
                                              .arg(quoteIdentifier(*temporary), list, quoteIdentifier(table)),
                                          context);
            if (!copied) {
                const int rc = copied.error().engineCode;
                if ((rc & 0xff) == SQLITE_CONSTRAINT && plan.rowsInTheWay) {
                    if (auto inTheWay = plan.rowsInTheWay(rc))
                        return *inTheWay;
                }
                return copied;
            }
        }
        if (Status s = changeStep("drop"); !s)
            return s;
        if (Status s = execute(db(), QStringLiteral("DROP TABLE main.%1").arg(quoteIdentifier(table)), context); !s)
            return s;
        if (Status s = changeStep("rename"); !s)
            return s;
        {
            LegacyRename legacy(db());
            if (Status s = execute(db(),
                                   QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(quoteIdentifier(*temporary), quoteIdentifier(table)),
                                   context);
                !s)
                return s;
        }

        // ---- what went with the old table ----
        if (Status s = changeStep("indexes"); !s)
            return s;
        for (const QString &sql : *indexSql) {
            if (Status s = execute(db(), sql, context); !s)
                return s;
        }
        if (Status s = changeStep("triggers"); !s)
            return s;
        for (const QString &sql : *triggerSql) {
            if (Status s = execute(db(), sql, context); !s)
                return s;
        }
        if (savedSequence) {
            if (Status s = changeStep("sequence"); !s)
                return s;
            // The copy counted the new table up to its largest rowid; the old
            // counter may have been further on.
            auto drop = Statement::prepare(db(), QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name = ?1"), context);
            if (!drop)
                return drop.error();
            if (Status s = drop->bind(1, table).run(); !s)
                return s;
            if (Status s = savedSequence->restore(db(), context); !s)
                return s;
        }
        if (Status s = changeStep("statistics"); !s)
            return s;
        for (const SavedRows &rows : savedStats) {
            if (Status s = rows.restore(db(), context); !s)
                return s;
        }

        // ---- checks ----
        if (Status s = changeStep("check"); !s)
            return s;
        auto after = design();
        if (!after)
            return after.error();
        if (*after != *before) {
            QString differs;
            for (size_t i = 0; i < std::max(before->size(), after->size()); ++i) {
                const QStringList was = i < before->size() ? (*before)[i] : QStringList();
                if (i >= after->size() || (*after)[i] != was) {
                    differs = (was.isEmpty() ? (*after)[i] : was).join(u'|');
                    break;
                }
            }
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "the table would not come out as it was besides the change (%1).").arg(differs));
        }
        for (const QString &view : *views) {
            if (auto st = Statement::prepare(db(), QStringLiteral("SELECT * FROM main.%1").arg(quoteIdentifier(view)), context); !st)
                return refusal(ErrorNumber::NotSupported, context,
                               QCoreApplication::translate("orv::Sqlite", "the view '%1' would no longer work (%2)").arg(view, st.error().description));
        }
        if (Status s = changeStep("foreign key check"); !s)
            return s;
        auto violationsAfter = foreignKeyViolations(db(), table, context);
        if (!violationsAfter)
            return violationsAfter.error();
        if (Status s = checkNewViolations(*violations, *violationsAfter, context); !s)
            return s;
        return changeStep("commit");
    });
}

} // namespace orv::sqlite
