// Changes to a PostgreSQL database: renames, deletes, comments and a view's
// SQL. Each is one transaction with a lock timeout (change()), so a refused
// or failed change leaves nothing behind; names go into the statements only
// as quoted identifiers, and nothing ever cascades.

#include "pgengine_p.h"
#include "pgnames.h"
#include "pgsql.h"

#include <QStringList>

#include <libpq-fe.h>

namespace orv::pg {

namespace {

// text as an SQL string literal, quoted by libpq for this connection. Only
// for the statements that take no parameters (COMMENT, a view's options).
Result<QString> literal(PGconn *conn, const QString &text, const QString &context)
{
    const QByteArray utf8 = text.toUtf8();
    char *quoted = PQescapeLiteral(conn, utf8.constData(), size_t(utf8.size()));
    if (!quoted)
        return serverError(conn, nullptr, context);
    const QString result = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return result;
}

bool hasControlCharacters(const QString &name)
{
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

Status PgEngine::change(const QString &context, const QString &relationOid, const std::function<Status()> &body)
{
    if (m_readOnly)
        return readOnlyError(context);
    if (Status s = m_session->command(QStringLiteral("BEGIN"), context); !s)
        return s;
    Status s = m_session->execute(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', $1, true)"),
                                  {QString::number(m_lockTimeoutMs) + QStringLiteral("ms")}, context);
    if (s)
        s = withoutAllocationFailure(body, context); // rolled back below like any other failure
    if (s) {
        s = m_session->command(QStringLiteral("COMMIT"), context);
        if (s)
            return {};
    }
    m_session->rollback();
    if (s.error().number != ErrorNumber::DatabaseLocked)
        return s;

    // Who holds it, as far as this account may see.
    QStringList holders;
    if (!relationOid.isEmpty()) {
        auto rows = m_session->query(
            QStringLiteral("SELECT DISTINCT a.pid, a.usename, a.application_name FROM pg_catalog.pg_locks l "
                           "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                           "WHERE l.relation = $1::oid AND l.granted AND l.pid <> pg_catalog.pg_backend_pid() ORDER BY 1"),
            {relationOid}, context);
        if (rows) {
            for (int i = 0; i < rows->count(); ++i) {
                QString who = QStringLiteral("process %1").arg(rows->text(i, 0));
                if (!rows->isNull(i, 1))
                    who += QStringLiteral(" of user '%1'").arg(rows->text(i, 1));
                if (!rows->isNull(i, 2) && !rows->text(i, 2).isEmpty())
                    who += QStringLiteral(", application '%1'").arg(rows->text(i, 2));
                holders.append(who);
            }
        }
    }
    const QString by = holders.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holders.join(QStringLiteral("; ")));
    return makeError(ErrorNumber::DatabaseLocked,
                     QStringLiteral("%1: another session holds a lock on it%2, so nothing was changed. Try again once "
                                    "that session's transaction has ended.")
                         .arg(context, by));
}

Status PgEngine::checkNewName(const QString &newName, const QString &context) const
{
    if (newName.trimmed().isEmpty())
        return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("%1: the new name is empty.").arg(context));
    if (hasControlCharacters(newName))
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("%1: a name cannot hold control characters (tabs, line breaks).").arg(context));
    if (newName.toUtf8().size() > m_maxIdentifierBytes)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("%1: the server keeps names of at most %2 bytes.")
                             .arg(context, QString::number(m_maxIdentifierBytes)));
    return {};
}

// ---- renames ----

Status PgEngine::rename(const ObjectPath &object, const QString &newName)
{
    if (m_readOnly)
        return readOnlyError(QStringLiteral("Cannot rename %1").arg(describe(object)));
    switch (object.kind) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef:
        return renameRelation(object, newName);
    case ObjectKind::Field:
        return renameField(object.table, object.name, newName);
    case ObjectKind::Index:
        return renameIndex(object.table, object.name, newName);
    default:
        return makeError(ErrorNumber::NotSupported, QStringLiteral("This kind of object cannot be renamed."));
    }
}

Status PgEngine::renameRelation(const ObjectPath &object, const QString &newName)
{
    const QString context = QStringLiteral("Cannot rename %1 to '%2'").arg(describe(object), newName);
    auto r = object.kind == ObjectKind::TableDef ? findTable(object.name, context) : findQuery(object.name, context);
    if (!r)
        return r.error();
    if (r->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: system tables are not renamed.").arg(context));
    const auto parsed = parseDisplayName(newName);
    if (!parsed)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("%1: a name with a \".\" is written in double quotes, as \"a.b\".").arg(context));
    if (Status s = checkNewName(parsed->name, context); !s)
        return s;
    if (!parsed->schema.isEmpty() && parsed->schema != r->schema)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("%1: moving it to another schema is not offered here.").arg(context));
    // The tree names it bare only when the search path finds it, so the new
    // name keeps the form of the old one.
    const QString wanted = displayName(r->schema, parsed->name, r->visible);
    if (wanted != newName)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("%1: within its schema it is named '%2'.").arg(context, wanted));
    return change(context, r->oid, [&]() -> Status {
        if (Status s = m_session->execute(QStringLiteral("ALTER %1 %2 RENAME TO %3")
                                              .arg(kindKeyword(r->kind), qualified(r->schema, r->name),
                                                   quoteIdentifier(parsed->name)),
                                          {}, context);
            !s)
            return s;
        // Another relation of that name earlier in the search path would now
        // take the bare name.
        auto now = m_session->query(QStringLiteral("SELECT c.relname, pg_catalog.pg_table_is_visible(c.oid) "
                                                   "FROM pg_catalog.pg_class c WHERE c.oid = $1::oid"),
                                    {r->oid}, context);
        if (!now)
            return now.error();
        if (now->count() == 0 || displayName(r->schema, now->text(0, 0), now->boolean(0, 1)) != newName)
            return makeError(ErrorNumber::ObjectExists,
                             QStringLiteral("%1: the search path finds another relation under that name first.").arg(context));
        return {};
    });
}

Status PgEngine::renameField(const QString &table, const QString &field, const QString &newName)
{
    const QString context = QStringLiteral("Cannot rename field '%1' of table '%2' to '%3'").arg(field, table, newName);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    if (t->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: fields of system tables are not renamed.").arg(context));
    if (Status s = checkNewName(newName, context); !s)
        return s;
    auto c = findColumn(*t, field, context);
    if (!c)
        return c.error();
    return change(context, t->oid, [&] {
        return m_session->execute(QStringLiteral("ALTER %1 %2 RENAME COLUMN %3 TO %4")
                                      .arg(kindKeyword(t->kind), qualified(t->schema, t->name), quoteIdentifier(field),
                                           quoteIdentifier(newName)),
                                  {}, context);
    });
}

Status PgEngine::renameIndex(const QString &table, const QString &index, const QString &newName)
{
    const QString context = QStringLiteral("Cannot rename index '%1' of table '%2' to '%3'").arg(index, table, newName);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    if (t->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: indexes of system tables are not renamed.").arg(context));
    if (Status s = checkNewName(newName, context); !s)
        return s;
    auto ix = findIndex(*t, index, context);
    if (!ix)
        return ix.error();
    // Renaming the index of a constraint renames the constraint too.
    return change(context, t->oid, [&] {
        return m_session->execute(QStringLiteral("ALTER INDEX %1 RENAME TO %2")
                                      .arg(qualified(t->schema, index), quoteIdentifier(newName)),
                                  {}, context);
    });
}

// ---- deletes ----

Status PgEngine::remove(const ObjectPath &object)
{
    const QString context = QStringLiteral("Cannot delete %1").arg(describe(object));
    if (m_readOnly)
        return readOnlyError(context);
    switch (object.kind) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: {
        auto r = object.kind == ObjectKind::TableDef ? findTable(object.name, context) : findQuery(object.name, context);
        if (!r)
            return r.error();
        if (r->system)
            return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: system tables are not deleted.").arg(context));
        return change(context, r->oid, [&] {
            return m_session->execute(QStringLiteral("DROP %1 %2").arg(kindKeyword(r->kind), qualified(r->schema, r->name)),
                                      {}, context);
        });
    }
    case ObjectKind::Field: {
        auto t = findTable(object.table, context);
        if (!t)
            return t.error();
        if (t->system)
            return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: fields of system tables are not deleted.").arg(context));
        auto c = findColumn(*t, object.name, context);
        if (!c)
            return c.error();
        return change(context, t->oid, [&] {
            return m_session->execute(QStringLiteral("ALTER %1 %2 DROP COLUMN %3")
                                          .arg(kindKeyword(t->kind), qualified(t->schema, t->name), quoteIdentifier(object.name)),
                                      {}, context);
        });
    }
    case ObjectKind::Index: {
        auto t = findTable(object.table, context);
        if (!t)
            return t.error();
        if (t->system)
            return makeError(ErrorNumber::ReadOnlyProperty, QStringLiteral("%1: indexes of system tables are not deleted.").arg(context));
        auto ix = findIndex(*t, object.name, context);
        if (!ix)
            return ix.error();
        // The index of a primary key or unique constraint goes with its
        // constraint; foreign keys that need it make the server refuse.
        return change(context, t->oid, [&] {
            if (!ix->constraint.isEmpty())
                return m_session->execute(QStringLiteral("ALTER %1 %2 DROP CONSTRAINT %3")
                                              .arg(kindKeyword(t->kind), qualified(t->schema, t->name),
                                                   quoteIdentifier(ix->constraint)),
                                          {}, context);
            return m_session->execute(QStringLiteral("DROP INDEX %1").arg(qualified(t->schema, object.name)), {}, context);
        });
    }
    default:
        return makeError(ErrorNumber::NotSupported, QStringLiteral("This kind of object cannot be deleted."));
    }
}

// ---- property values ----

Status PgEngine::writeDescription(const ObjectPath &owner, const Variant &value)
{
    const QString context = QStringLiteral("Cannot set the description of %1").arg(describe(owner));
    if (m_readOnly)
        return readOnlyError(context);
    if (value.type() == Variant::Object)
        return makeError(ErrorNumber::TypeMismatch, QStringLiteral("%1: a description is text.").arg(context));
    QString target, lockOid;
    switch (owner.kind) {
    case ObjectKind::Database: {
        auto name = m_session->value(QStringLiteral("SELECT pg_catalog.current_database()"), {}, context);
        if (!name)
            return name.error();
        target = QStringLiteral("DATABASE ") + quoteIdentifier(name->value_or(QString()));
        break;
    }
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: {
        auto r = owner.kind == ObjectKind::TableDef ? findTable(owner.name, context) : findQuery(owner.name, context);
        if (!r)
            return r.error();
        target = kindKeyword(r->kind) + u' ' + qualified(r->schema, r->name);
        lockOid = r->oid;
        break;
    }
    case ObjectKind::Field: {
        auto t = findTable(owner.table, context);
        if (!t)
            return t.error();
        if (auto c = findColumn(*t, owner.name, context); !c)
            return c.error();
        target = QStringLiteral("COLUMN ") + qualified(t->schema, t->name) + u'.' + quoteIdentifier(owner.name);
        lockOid = t->oid;
        break;
    }
    case ObjectKind::Index: {
        auto t = findTable(owner.table, context);
        if (!t)
            return t.error();
        auto ix = findIndex(*t, owner.name, context);
        if (!ix)
            return ix.error();
        target = QStringLiteral("INDEX ") + qualified(t->schema, owner.name);
        lockOid = ix->oid;
        break;
    }
    default:
        return makeError(ErrorNumber::NotSupported, QStringLiteral("%1: it has no description.").arg(context));
    }
    // An empty description removes the comment, as the server itself treats it.
    QString text = QStringLiteral("NULL");
    if (!value.isNull() && !value.isEmpty() && !value.toText().isEmpty()) {
        auto quoted = literal(m_session->handle(), value.toText(), context);
        if (!quoted)
            return quoted.error();
        text = *quoted;
    }
    return change(context, lockOid, [&] {
        return m_session->execute(QStringLiteral("COMMENT ON %1 IS %2").arg(target, text), {}, context);
    });
}

Status PgEngine::writeViewSql(const QString &view, const Variant &value)
{
    const QString context = QStringLiteral("Cannot change the SQL of view '%1'").arg(view);
    if (m_readOnly)
        return readOnlyError(context);
    if (value.type() != Variant::String)
        return makeError(ErrorNumber::TypeMismatch, QStringLiteral("%1: the SQL must be text.").arg(context));
    auto v = findQuery(view, context);
    if (!v)
        return v.error();
    if (v->kind != 'v')
        return makeError(ErrorNumber::ReadOnlyProperty,
                         QStringLiteral("%1: a materialized view is made anew, not replaced.").arg(context));
    const QString select = withoutClosingSemicolons(value.toText());
    if (select.isEmpty())
        return makeError(ErrorNumber::SyntaxError, QStringLiteral("%1: the SQL is empty.").arg(context));
    auto current = m_session->value(QStringLiteral("SELECT pg_catalog.pg_get_viewdef($1::oid, true)"), {v->oid}, context);
    if (!current)
        return current.error();
    if (*current && withoutClosingSemicolons(**current) == select)
        return {};
    // CREATE OR REPLACE sets the view's options anew: the ones it has stay.
    auto options = m_session->query(QStringLiteral("SELECT option_name, option_value "
                                                   "FROM pg_catalog.pg_class c, pg_catalog.pg_options_to_table(c.reloptions) "
                                                   "WHERE c.oid = $1::oid"),
                                    {v->oid}, context);
    if (!options)
        return options.error();
    QStringList with;
    for (int i = 0; i < options->count(); ++i) {
        auto quoted = literal(m_session->handle(), options->text(i, 1), context);
        if (!quoted)
            return quoted.error();
        with.append(quoteIdentifier(options->text(i, 0)) + QStringLiteral(" = ") + *quoted);
    }
    const QString withClause = with.isEmpty() ? QString() : QStringLiteral(" WITH (%1)").arg(with.join(QStringLiteral(", ")));
    // The user's text follows AS as the view's query; sent as one statement
    // of the extended protocol, it can be nothing more.
    return change(context, v->oid, [&] {
        return m_session->execute(QStringLiteral("CREATE OR REPLACE VIEW %1%2 AS\n%3")
                                      .arg(qualified(v->schema, v->name), withClause, select),
                                  {}, context);
    });
}

} // namespace orv::pg
