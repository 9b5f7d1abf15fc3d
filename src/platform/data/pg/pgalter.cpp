// Changes to a PostgreSQL database: renames, deletes, comments and a view's
// SQL. Each is one transaction with a lock timeout (change()), so a refused
// or failed change leaves nothing behind; names go into the statements only
// as quoted identifiers, and nothing ever cascades.

#include "pgengine_p.h"
#include "pgnames.h"
#include "pgsql.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <libpq-fe.h>

namespace orv::pg {

namespace {

// text as an SQL string literal, quoted by libpq for this connection. Only
// for the statements that take no parameters (COMMENT, a view's options).
Result<QString> literal(PGconn *conn, const QString &text, const QString &context)
{
    // libpq is given the length in bytes, not characters: "é" counts as two. The answer comes with
    // its quotes, so it's comes back as 'it''s' and goes into a statement as it stands.
    const QByteArray utf8 = text.toUtf8();
    char *quoted = PQescapeLiteral(conn, utf8.constData(), size_t(utf8.size()));
    if (!quoted)
        return serverError(conn, nullptr, context);
    const QString result = QString::fromUtf8(quoted);
    // fromUtf8() has copied the bytes, so the buffer can go. It is libpq's allocation, to be
    // released with PQfreemem() and not with free() or delete.
    PQfreemem(quoted);
    return result;
}

// Tests for the Unicode category Cc: U+0000 to U+001F and U+007F to U+009F. Going through the
// UTF-16 units one by one misses none, since they all lie below U+10000.
bool hasControlCharacters(const QString &name)
{
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// Runs body inside one transaction and turns its outcome into the final Status. The order is
// BEGIN, lock timeout and server state, body, COMMIT; a failure after BEGIN ends in the rollback,
// except a connection lost during COMMIT. context opens the error messages, and relationOid, which
// may be empty, tells lockedError() whose lock to look for. The methods below look their objects
// up before they call this; body may also refuse by returning an error, which undoes what it has
// done so far.
Status PgEngine::change(const QString &context, const QString &relationOid, const std::function<Status()> &body)
{
    m_listedViews.reset(); // a list read before a change is read anew
    // If BEGIN fails there is no transaction yet, so this returns without a rollback.
    if (Status s = m_session->command(QStringLiteral("BEGIN"), context); !s)
        return s;
    // The server's state comes with the lock timeout: a standby promoted
    // since the last change writes now, and one that only reads refuses the
    // statement at once, in its own words.
    const QString recovery = m_catalog.hasFunction("pg_is_in_recovery") ? QStringLiteral("pg_catalog.pg_is_in_recovery()")
                                                                        : QStringLiteral("false");
    // set_config() is used because SET takes no parameters; its third argument, true, ends the
    // setting with this transaction. A timeout of 2500 goes in as "2500ms". Column 0 is
    // set_config's own answer, so the two flags are read from columns 1 and 2.
    auto state = m_session->query(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', $1, true), %1, "
                                                 "pg_catalog.current_setting('default_transaction_read_only') = 'on'")
                                      .arg(recovery),
                                  {QString::number(m_lockTimeoutMs) + QStringLiteral("ms")}, context);
    Status s = state ? Status() : Status(state.error());
    if (state && state->count() == 1)
        m_state = ServerState{state->boolean(0, 1), state->boolean(0, 2)};
    // body runs only once the timeout is set: without it a statement could wait for a lock as long
    // as the server's own setting lets it.
    if (s)
        s = withoutAllocationFailure(body, context); // rolled back below like any other failure
    if (s) {
        // COMMIT can still fail, for instance through a deferred constraint. Its error then
        // replaces s and goes the same way as one from body.
        s = m_session->command(QStringLiteral("COMMIT"), context);
        if (s)
            return {};
        // Nobody on this side can tell whether the server committed before the connection broke,
        // so this case must not end in a message that says nothing was changed.
        if (s.error().number == ErrorNumber::ConnectionFailed)
            return makeError(ErrorNumber::ConnectionFailed,
                             QCoreApplication::translate("orv::PostgreSQL", "%1: the connection to the server was lost while the change was being "
                                            "committed, so whether it was made is not known; Refresh shows it.")
                                 .arg(context));
    }
    // The rollback has to come before lockedError(), which queries the server: a transaction that
    // has failed refuses further queries until it is ended.
    m_session->rollback();
    // The server's own words stay in front; the reason, when one is known, follows in brackets.
    if (s.error().number == ErrorNumber::ReadOnlyDatabase) {
        if (const auto why = readOnlyReason())
            return makeError(ErrorNumber::ReadOnlyDatabase, QStringLiteral("%1 (%2).").arg(s.error().description, *why));
        return s;
    }
    if (s.error().number != ErrorNumber::DatabaseLocked)
        return s;
    return lockedError(s.error(), relationOid, true);
}

// Rewrites a lock timeout into a message that names the sessions in the way; any other error
// passes through unchanged. change picks the wording: true for a change that was rolled back,
// false for a read that gave up waiting. It sends a query of its own, so the session must be able
// to run one when this is called.
Error PgEngine::lockedError(const Error &e, const QString &relationOid, bool change)
{
    if (e.number != ErrorNumber::DatabaseLocked)
        return e;
    // The context the statement failed in: what the server said follows it.
    const qsizetype colon = e.description.indexOf(QStringLiteral(": "));
    // "Cannot delete table 'a': canceling statement due to lock timeout" leaves "Cannot delete
    // table 'a'"; a description without ": " is kept whole.
    const QString context = colon >= 0 ? e.description.left(colon) : e.description;
    // Who holds it, as far as this account may see: the sessions holding a
    // lock on the relation, or (not knowing it) the strongest lock on any
    // relation of this database.
    QStringList holders;
    const QString which = relationOid.isEmpty()
        ? QStringLiteral("l.mode = 'AccessExclusiveLock' AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d "
                         "WHERE d.datname = pg_catalog.current_database())")
        : QStringLiteral("l.relation = $1::oid");
    // Has to match the condition above: only the form with a relation has a $1 to fill.
    const std::vector<Param> params = relationOid.isEmpty() ? std::vector<Param>{} : std::vector<Param>{relationOid};
    if (m_catalog.hasTable("pg_locks") && m_catalog.hasTable("pg_stat_activity")) {
        // DISTINCT because one session may hold several locks on the same relation. The granted
        // test leaves out sessions that are themselves waiting, and the pid test leaves out this
        // connection.
        auto rows = m_session->query(
            QStringLiteral("SELECT DISTINCT a.pid, a.usename, a.application_name FROM pg_catalog.pg_locks l "
                           "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                           "WHERE %1 AND l.granted AND l.pid <> pg_catalog.pg_backend_pid() ORDER BY 1")
                .arg(which),
            params, context);
        // A failure of this query is not reported: the message then lacks the holders, and the
        // lock stays the error that is told.
        if (rows) {
            for (int i = 0; i < rows->count(); ++i) {
                // Each part is named only when the server gave it. With user 'app' and an empty
                // application name the entry reads "process 4711 of user 'app'".
                const bool user = !rows->isNull(i, 1);
                const bool application = !rows->isNull(i, 2) && !rows->text(i, 2).isEmpty();
                const QString pid = rows->text(i, 0), name = rows->text(i, 1), program = rows->text(i, 2);
                holders.append(user && application
                                   ? QCoreApplication::translate("orv::PostgreSQL", "process %1 of user '%2', application '%3'").arg(pid, name, program)
                               : user        ? QCoreApplication::translate("orv::PostgreSQL", "process %1 of user '%2'").arg(pid, name)
                               : application ? QCoreApplication::translate("orv::PostgreSQL", "process %1, application '%2'").arg(pid, program)
                                             : QCoreApplication::translate("orv::PostgreSQL", "process %1").arg(pid));
            }
        }
    }
    // Carries its own leading space and brackets, so an empty list leaves no gap in the sentence.
    const QString by = holders.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holders.join(QStringLiteral("; ")));
    if (change)
        return makeError(ErrorNumber::DatabaseLocked,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: another session holds a lock on it%2, so nothing was changed. Try again "
                                        "once that session's transaction has ended.")
                             .arg(context, by));
    // Milliseconds become seconds with at most three significant digits: 2500 gives "2.5" and
    // 10000 gives "10". The C locale keeps the decimal point the same for every user.
    return makeError(ErrorNumber::DatabaseLocked,
                     QCoreApplication::translate("orv::PostgreSQL", "%1: another session holds a lock on it%2, and reading it waited %3 seconds. Try "
                                    "again once that session's transaction has ended.")
                         .arg(context, by, QLocale::c().toString(m_lockTimeoutMs / 1000.0, 'g', 3)));
}

// Asks whether a change would be let through, without trying one: first whether the database can
// be written to, then whether this account has the rights of the relation's owner. writeViewSql()
// uses it when the SQL is unchanged. With an empty relationOid, or on a server without
// pg_has_role, only the first question is asked.
Status PgEngine::checkMayChange(const QString &relationOid, const QString &context)
{
    refreshState();
    if (const auto why = readOnlyReason())
        return makeError(ErrorNumber::ReadOnlyDatabase, QStringLiteral("%1: %2.").arg(context, *why));
    if (relationOid.isEmpty() || !m_catalog.hasFunction("pg_has_role"))
        return {};
    auto owner = m_session->value(QStringLiteral("SELECT pg_catalog.pg_has_role(c.relowner, 'USAGE') "
                                                 "FROM pg_catalog.pg_class c WHERE c.oid = $1::oid"),
                                  {relationOid}, context);
    if (!owner)
        return owner.error();
    // The answer arrives as text, "t" or "f". No value, as when the relation has gone in the
    // meantime, counts as "t", so only a clear no refuses here.
    if (owner->value_or(QStringLiteral("t")) != u"t")
        return makeError(ErrorNumber::NoPermission,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: only its owner (or a member of the owning role) may change it.").arg(context));
    return {};
}

// Works without asking the server. It judges one bare identifier, so a name that may carry a
// schema or quotes has to be taken apart first, as renameRelation() does.
Status PgEngine::checkNewName(const QString &newName, const QString &context) const
{
    if (newName.trimmed().isEmpty())
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::PostgreSQL", "%1: the new name is empty.").arg(context));
    if (hasControlCharacters(newName))
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: a name cannot hold control characters (tabs, line breaks).").arg(context));
    // Counted in UTF-8 bytes, because PostgreSQL cuts a longer name short with a mere notice
    // instead of refusing it. With a limit of 63, a name of 32 letters "ä" has 64 bytes and is
    // refused; one of exactly 63 bytes passes.
    if (newName.toUtf8().size() > m_maxIdentifierBytes)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: the server keeps names of at most %2 bytes.")
                             .arg(context, QString::number(m_maxIdentifierBytes)));
    return {};
}

// ---- renames ----

Status PgEngine::rename(const ObjectPath &object, const QString &newName)
{
    switch (object.kind) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef:
        return renameRelation(object, newName);
    case ObjectKind::Field:
        return renameField(object.table, object.name, newName);
    case ObjectKind::Index:
        return renameIndex(object.table, object.name, newName);
    default:
        return makeError(ErrorNumber::NotSupported, QCoreApplication::translate("orv::PostgreSQL", "This kind of object cannot be renamed."));
    }
}

// newName is written as names are displayed, perhaps with a schema or in quotes. It is parsed,
// checked and compared with the form the renamed relation would be shown in, and only its bare
// part goes into the statement. After the RENAME, still inside the transaction, the catalogue is
// asked whether the relation really is shown under that name.
Status PgEngine::renameRelation(const ObjectPath &object, const QString &newName)
{
    const QString context = object.kind == ObjectKind::TableDef
        ? QCoreApplication::translate("orv::PostgreSQL", "Cannot rename table '%1' to '%2'").arg(object.name, newName)
        : QCoreApplication::translate("orv::PostgreSQL", "Cannot rename view '%1' to '%2'").arg(object.name, newName);
    auto r = object.kind == ObjectKind::TableDef ? findTable(object.name, context) : findQuery(object.name, context);
    if (!r)
        return r.error();
    if (r->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: system tables are not renamed.").arg(context));
    if (newName.trimmed().isEmpty()) // not a name with a "." gone wrong
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::PostgreSQL", "%1: the new name is empty.").arg(context));
    const auto parsed = parseDisplayName(newName);
    if (!parsed)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: a name with a \".\" is written in double quotes, as \"a.b\".").arg(context));
    if (Status s = checkNewName(parsed->name, context); !s)
        return s;
    // RENAME TO cannot move a relation, so a schema is accepted only when it repeats the present
    // one.
    if (!parsed->schema.isEmpty() && parsed->schema != r->schema)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: moving it to another schema is not offered here.").arg(context));
    // The tree names it bare only when the search path finds it, so the new
    // name keeps the form of the old one.
    const QString wanted = displayName(r->schema, parsed->name, r->visible);
    // Compared as text, so a name that parses to the right parts but is spelt another way is
    // refused too, with the accepted spelling in the message.
    if (wanted != newName)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: within its schema it is named '%2'.").arg(context, wanted));
    return change(context, r->oid, [&]() -> Status {
        // All three values go in through one arg() call, which does not look for markers in the
        // text it puts in: a table named "%3" stays as it is, where chained calls would replace
        // it. The other statements with several values are built the same way and for the same
        // reason.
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
        // The oid survives the rename, so this row is still the same relation. Returning an error
        // here makes change() roll the rename back.
        if (now->count() == 0 || displayName(r->schema, now->text(0, 0), now->boolean(0, 1)) != newName)
            return makeError(ErrorNumber::ObjectExists,
                             QCoreApplication::translate("orv::PostgreSQL", "%1: the search path finds another relation under that name first.").arg(context));
        return {};
    });
}

// Unlike in renameRelation(), newName is taken whole as one identifier: "a.b" becomes a column
// with a dot in its name.
Status PgEngine::renameField(const QString &table, const QString &field, const QString &newName)
{
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot rename field '%1' of table '%2' to '%3'").arg(field, table, newName);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    if (t->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: fields of system tables are not renamed.").arg(context));
    if (Status s = checkNewName(newName, context); !s)
        return s;
    // Looked up only so that a missing field is refused before a transaction starts; the column
    // itself is not used further.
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
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot rename index '%1' of table '%2' to '%3'").arg(index, table, newName);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    if (t->system)
        return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: indexes of system tables are not renamed.").arg(context));
    if (Status s = checkNewName(newName, context); !s)
        return s;
    auto ix = findIndex(*t, index, context);
    if (!ix)
        return ix.error();
    // Renaming the index of a constraint renames the constraint too.
    return change(context, t->oid, [&] {
        // An index lives in the schema of its table, hence t->schema. The new name goes in bare,
        // since RENAME TO accepts no schema.
        return m_session->execute(QStringLiteral("ALTER INDEX %1 RENAME TO %2")
                                      .arg(qualified(t->schema, index), quoteIdentifier(newName)),
                                  {}, context);
    });
}

// ---- deletes ----

Status PgEngine::refuseWithPartitions(const Relation &table, const QString &context)
{
    // Succeeds only for a table without partitions. pg_inherits is asked for direct children, so
    // the partitions of a partition are not counted. Where the server lacks pg_table_is_visible,
    // each one counts as off the search path, which affects how it is named and not whether the
    // delete is refused.
    const QString visible = m_catalog.hasFunction("pg_table_is_visible") ? QStringLiteral("pg_catalog.pg_table_is_visible(c.oid)")
                                                                         : QStringLiteral("false");
    auto rows = m_session->query(QStringLiteral("SELECT n.nspname, c.relname, %1 FROM pg_catalog.pg_inherits i "
                                                "JOIN pg_catalog.pg_class c ON c.oid = i.inhrelid "
                                                "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                "WHERE i.inhparent = $1::oid ORDER BY 1, 2")
                                     .arg(visible),
                                 {table.oid}, context);
    if (!rows)
        return rows.error();
    const int n = rows->count();
    if (n == 0)
        return {};
    constexpr int kNamed = 5;
    QStringList names;
    // With 7 partitions, min(7, 5) names the first five and the step after it adds "2 more"; the
    // message still gives the full count of 7.
    for (int i = 0; i < std::min(n, kNamed); ++i)
        names << displayName(rows->text(i, 0), rows->text(i, 1), rows->boolean(i, 2));
    if (n > kNamed)
        names << QCoreApplication::translate("orv::PostgreSQL", "%1 more").arg(n - kNamed);
    const QString listed = names.join(QStringLiteral(", "));
    // A single partition has its own sentence, because the other one puts the number into its
    // wording.
    if (n == 1)
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: it is partitioned, and deleting it would delete its partition (%2) "
                                                     "and every row in them. Detach or delete its partitions first.")
                             .arg(context, listed));
    return makeError(ErrorNumber::NotSupported,
                     QCoreApplication::translate("orv::PostgreSQL", "%1: it is partitioned, and deleting it would delete its %2 partitions "
                                                 "(%3) and every row in them. Detach or delete its partitions first.")
                         .arg(context, QString::number(n), listed));
}

// Looks the object up, refuses it when it belongs to the system, and drops it inside change(). The
// statements carry no CASCADE, so the server refuses while another object, such as a view, still
// depends on the one to go, and that error is what the caller gets.
Status PgEngine::remove(const ObjectPath &object)
{
    // The texts stand in the order table, view, field, index, database. The last is null because
    // no database is deleted here; that kind falls to the default case.
    const QString context = aboutObject(object, {QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot delete table '%1'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot delete view '%1'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot delete field '%1' of table '%2'"),
                                                 QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot delete index '%1' of table '%2'"),
                                                 nullptr});
    switch (object.kind) {
    case ObjectKind::TableDef:
    case ObjectKind::QueryDef: {
        auto r = object.kind == ObjectKind::TableDef ? findTable(object.name, context) : findQuery(object.name, context);
        if (!r)
            return r.error();
        if (r->system)
            return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: system tables are not deleted.").arg(context));
        return change(context, r->oid, [&]() -> Status {
            // Dropping a partitioned table drops its partitions and their
            // rows with it: a cascade, which this program never does. Asked
            // under the table's lock, so no partition is attached meanwhile.
            if (r->kind == 'p') {
                // This is the lock DROP TABLE takes anyway, so nobody is kept out whom the drop
                // would let in. Waiting for it is bounded by the timeout change() has set, and it
                // ends with the transaction.
                if (Status s = m_session->execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                                                      .arg(qualified(r->schema, r->name)),
                                                  {}, context);
                    !s)
                    return s;
                if (Status s = refuseWithPartitions(*r, context); !s)
                    return s;
            }
            return m_session->execute(QStringLiteral("DROP %1 %2").arg(kindKeyword(r->kind), qualified(r->schema, r->name)),
                                      {}, context);
        });
    }
    case ObjectKind::Field: {
        auto t = findTable(object.table, context);
        if (!t)
            return t.error();
        if (t->system)
            return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: fields of system tables are not deleted.").arg(context));
        auto c = findColumn(*t, object.name, context);
        if (!c)
            return c.error();
        // PostgreSQL drops the indexes and table constraints that involve the column along with
        // it, but refuses when something outside the table, such as a view, uses the column.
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
            return makeError(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::PostgreSQL", "%1: indexes of system tables are not deleted.").arg(context));
        auto ix = findIndex(*t, object.name, context);
        if (!ix)
            return ix.error();
        // The index of a primary key or unique constraint goes with its
        // constraint; foreign keys that need it make the server refuse.
        return change(context, t->oid, [&] {
            // The server refuses DROP INDEX for an index that a constraint requires, so a primary
            // key's index has to go by way of its table.
            if (!ix->constraint.isEmpty())
                return m_session->execute(QStringLiteral("ALTER %1 %2 DROP CONSTRAINT %3")
                                              .arg(kindKeyword(t->kind), qualified(t->schema, t->name),
                                                   quoteIdentifier(ix->constraint)),
                                          {}, context);
            return m_session->execute(QStringLiteral("DROP INDEX %1").arg(qualified(t->schema, object.name)), {}, context);
        });
    }
    default:
        return makeError(ErrorNumber::NotSupported, QCoreApplication::translate("orv::PostgreSQL", "This kind of object cannot be deleted."));
    }
}

// ---- property values ----

Status PgEngine::writeDescription(const ObjectPath &owner, const Variant &value)
{
    // Each kind of owner is first turned into target, the object part of a COMMENT ON statement,
    // and lockOid, the relation to name when a lock is in the way. The text is quoted after that,
    // and one statement at the end serves all the kinds.
    const QString context = aboutObject(
        owner, {QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot set the description of table '%1'"),
                QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot set the description of view '%1'"),
                QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot set the description of field '%1' of table '%2'"),
                QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot set the description of index '%1' of table '%2'"),
                QT_TRANSLATE_NOOP("orv::PostgreSQL", "Cannot set the description of the database")});
    if (value.type() == Variant::Object)
        return makeError(ErrorNumber::TypeMismatch, QCoreApplication::translate("orv::PostgreSQL", "%1: a description is text.").arg(context));
    // lockOid stays empty for the database, which is no relation; lockedError() then looks for an
    // exclusive lock on any relation in it.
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
        // The index's own oid, where renameIndex() and remove() pass the table's, so holders are
        // looked for on the index itself.
        lockOid = ix->oid;
        break;
    }
    default:
        return makeError(ErrorNumber::NotSupported, QCoreApplication::translate("orv::PostgreSQL", "%1: it has no description.").arg(context));
    }
    // An empty description removes the comment, as the server itself treats it.
    QString text = QStringLiteral("NULL");
    // The value is also tested as text, so one that is neither null nor empty but reads as no text
    // removes the comment too.
    if (!value.isNull() && !value.isEmpty() && !value.toText().isEmpty()) {
        // Quoted before change() begins, so a failure here has no transaction to undo.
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
    // The view is replaced in place and not dropped, so its permissions and the objects that
    // depend on it stay. PostgreSQL asks in return that the new query give the present columns
    // with the same names, types and order; more may follow at the end. A query that breaks this
    // comes back as the server's error, and change() leaves the old view standing.
    const QString context = QCoreApplication::translate("orv::PostgreSQL", "Cannot change the SQL of view '%1'").arg(view);
    if (value.type() != Variant::String)
        return makeError(ErrorNumber::TypeMismatch, QCoreApplication::translate("orv::PostgreSQL", "%1: the SQL must be text.").arg(context));
    auto v = findQuery(view, context);
    if (!v)
        return v.error();
    if (v->kind != 'v')
        return makeError(ErrorNumber::ReadOnlyProperty,
                         QCoreApplication::translate("orv::PostgreSQL", "%1: a materialized view is made anew, not replaced.").arg(context));
    // pg_get_viewdef() ends its text with a semicolon and a user may or may not type one, so both
    // sides of the comparison below are stripped alike.
    const QString select = withoutClosingSemicolons(value.toText());
    if (select.isEmpty())
        return makeError(ErrorNumber::SyntaxError, QCoreApplication::translate("orv::PostgreSQL", "%1: the SQL is empty.").arg(context));
    // The second argument asks for the pretty-printed form. The comparison is by text, so SQL that
    // differs only in the spacing inside the query counts as a change and is sent to the server.
    auto current = m_session->value(QStringLiteral("SELECT pg_catalog.pg_get_viewdef($1::oid, true)"), {v->oid}, context);
    if (!current)
        return current.error();
    // Its own SQL written back changes nothing, but is refused where a change
    // would be: the Edit command asks so before it offers the dialog.
    if (*current && withoutClosingSemicolons(**current) == select)
        return checkMayChange(v->oid, context);
    // CREATE OR REPLACE sets the view's options anew: the ones it has stay.
    auto options = m_session->query(QStringLiteral("SELECT option_name, option_value "
                                                   "FROM pg_catalog.pg_class c, pg_catalog.pg_options_to_table(c.reloptions) "
                                                   "WHERE c.oid = $1::oid"),
                                    {v->oid}, context);
    if (!options)
        return options.error();
    QStringList with;
    // An option stored as security_barrier=true becomes "security_barrier" = 'true': the name as
    // an identifier, the value as a literal. A view without options gives no rows here and so no
    // clause. Quoting is done before the transaction starts, so a failure can simply return.
    for (int i = 0; i < options->count(); ++i) {
        auto quoted = literal(m_session->handle(), options->text(i, 1), context);
        if (!quoted)
            return quoted.error();
        with.append(quoteIdentifier(options->text(i, 0)) + QStringLiteral(" = ") + *quoted);
    }
    // The leading space belongs to the clause, so a view without options leaves nothing between
    // its name and AS.
    const QString withClause = with.isEmpty() ? QString() : QStringLiteral(" WITH (%1)").arg(with.join(QStringLiteral(", ")));
    // The user's text follows AS as the view's query; sent as one statement
    // of the extended protocol, it can be nothing more.
    return change(context, v->oid, [&] {
        // The user's text comes last, so a line comment at its end has nothing to swallow. The
        // single arg() call matters most here: in a query with LIKE '%1%' the %1 is the user's own
        // and must reach the server as typed.
        return m_session->execute(QStringLiteral("CREATE OR REPLACE VIEW %1%2 AS\n%3")
                                      .arg(qualified(v->schema, v->name), withClause, select),
                                  {}, context);
    });
}

} // namespace orv::pg
