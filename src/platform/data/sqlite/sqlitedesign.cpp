// Changing a table's design through the properties of its fields and
// indexes: Required, DefaultValue, Type, Size, ValidationRule and
// ValidationText of a field, Unique and Primary of an index.
//
// Each write first reads what the file holds now: the current value is no
// change at all, so writing it back (as the Edit command does before its
// dialog opens) never touches the file. A real change rewrites the table's
// stored CREATE statement clause by clause (sqlitesql.h) and rebuilds the
// table with it (sqliterebuild.cpp); an index's Unique only makes the index
// again. The change is planned again inside its transaction, from the file
// as it is there. When rows stand in the way of the new design, SQLite
// refuses them and nothing is changed: the refusal counts them. A new type
// that would convert stored values (a table that is not STRICT) is first put
// to whoever asked for it (confirm.h), with how many would change.

#include "confirm.h"
#include "sqliteengine_p.h"
#include "sqliterebuild.h"
#include "sqlitesql.h"
#include "sqlitetypes.h"

#include <sqlite3.h>

#include <algorithm>

#include <QCoreApplication>

namespace orv::sqlite {

// What designedTable() hands back once a table has passed all its tests: decl was parsed from the
// text in entry.sql, and decl.columns and columns pair up one to one, by position and by name.
struct SqliteEngine::DesignedTable {
    SchemaEntry entry;
    bool withoutRowid = false;
    bool strict = false;
    TableDecl decl;
    std::vector<ColumnRow> columns;
};

// Where an index's key stands in the table's CREATE statement. The key is a pair of positions in
// table.decl, not a pointer, so it stays good when the table is moved into here.
struct SqliteEngine::KeyMapping {
    DesignedTable table;
    KeyRef key;
    bool primary = false; // what the key is now
};

namespace {

// Why a default or rule the user typed does not compile, in its own terms
// (the rebuild would otherwise report SQLite's words about the clause built
// around it, such as a bracket the user never typed); nothing when it does.
// An empty text removes the clause and is never compiled.
std::optional<QString> expressionProblem(sqlite3 *db, const QByteArray &head, const QString &text, const QByteArray &tail)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto problem = compileProblem(db, head, text, tail);
    if (!problem)
        return std::nullopt;
    return QCoreApplication::translate("orv::Sqlite", "'%1' cannot be used: %2.").arg(text, problem->reason);
}

Error refusal(int number, const QString &context, const QString &reason)
{
    // The context says what was attempted and the reason says why not, so a reason reads on after
    // the colon and carries its own full stop.
    return makeError(number, QStringLiteral("%1: %2").arg(context, reason));
}

QString spanText(const QString &sql, const TextSpan &span)
{
    // The end of a span is exclusive: begin 10 and end 15 give the five characters 10 to 14.
    return sql.mid(span.begin, span.end - span.begin);
}

// A value given for an SQL text (a default or a rule) as SQL reads it:
// numbers in the C locale, whatever the user's is.
std::optional<QString> sqlText(const Variant &v)
{
    // Null and Empty give an empty text, which the writers below take as "remove the clause". A
    // type not listed here gives nothing, which they refuse as a type mismatch, so the two answers
    // must stay apart.
    switch (v.type()) {
    case Variant::Null: case Variant::Empty:
        return QString();
    case Variant::String:
        // A string is taken as SQL and not quoted: the text none is read as a name, and a text
        // default has to arrive with its own quotes, as 'none'.
        return v.toText();
    case Variant::Integer: case Variant::Long: case Variant::LongLong: case Variant::Byte:
        return QString::number(*v.toInt64());
    case Variant::Single: case Variant::Double:
        // Seventeen significant digits bring back exactly the same double when the text is read
        // again. The price is a longer text: 0.1 becomes 0.10000000000000001.
        return QString::number(*v.toDouble(), 'g', 17);
    default:
        return std::nullopt;
    }
}

Result<qint64> countOf(sqlite3 *db, const QString &sql, const QString &context)
{
    auto n = queryValue(db, sql, context);
    if (!n)
        return n.error();
    // A result that does not convert to an integer counts as 0, which countedRefusal() reads as no
    // rows in the way.
    return n->toInt64().valueOr(0);
}

// The rows whose value in column a STRICT column of type could not hold:
// each value offered to such a column of a scratch table, as the copy would.
Result<qint64> misfits(sqlite3 *db, const QString &table, const QString &column, const QString &type, const QString &context)
{
    // The probe is a temporary table, so testing the values writes nothing to the user's file. It
    // is STRICT because an ordinary column would take values of other types and nothing would be
    // counted.
    const QString probe = QStringLiteral("temp.orv_type_probe");
    if (Status s = execute(db, QStringLiteral("CREATE TABLE %1 (k INTEGER PRIMARY KEY, v %2) STRICT").arg(probe, type), context); !s)
        return s.error();
    // The column is read from main by its quoted name, so a temporary table of the same name
    // cannot be read in its place.
    auto values = Statement::prepare(db, QStringLiteral("SELECT %1 FROM main.%2").arg(quoteIdentifier(column), quoteIdentifier(table)),
                                     context);
    if (!values)
        return values.error();
    // Each value is offered under key 1 and replaces the one before it, so the probe holds at most
    // one row however large the table is.
    auto offer = Statement::prepare(db, QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (1, ?1)").arg(probe), context);
    if (!offer)
        return offer.error();
    qint64 n = 0;
    const Status s = values->eachRow([&] {
        // SQLite refuses to bind to a statement that has been stepped and not reset. Without this,
        // every row after the first would be tried with an old value.
        sqlite3_reset(offer->handle());
        // The value is bound with its own storage class, so SQLite applies the same conversions as
        // a real copy: for INTEGER, the text '12' is converted and fits, while 'abc' or 1.5 is
        // refused and counted.
        sqlite3_bind_value(offer->handle(), 1, sqlite3_column_value(values->handle(), 0));
        if (!offer->run())
            ++n;
    });
    // The last offer is still open after the loop. Resetting it ends its use of the probe before
    // the function returns.
    sqlite3_reset(offer->handle());
    if (!s)
        return s.error();
    return n;
}

// The values of a column that a copy into a column of the declared type
// `type` (of a table that is not STRICT) would store in another form, as
// SQLite's type affinity converts them ('01234' to 1234, 5 to 5.0, 12 to
// '12'): how many, and the first of them with what it would become, both as
// SQL literals. Nulls and blobs never change; any other value changes exactly
// when its storage class does.
struct Conversions {
    qint64 count = 0;
    QString from, to;

    bool operator==(const Conversions &) const = default;
    // "3 values would change, such as '01234' to 1234"
    QString text() const
    {
        return count == 1 ? QCoreApplication::translate("orv::Sqlite", "1 value would change (%1 to %2)").arg(from, to)
                          : QCoreApplication::translate("orv::Sqlite", "%1 values would change, such as %2 to %3").arg(count).arg(from, to);
    }
};

// A value as an SQL literal, cut short when long.
QString literal(const QString &quoted)
{
    constexpr qsizetype kMost = 40;
    return quoted.size() <= kMost ? quoted : quoted.left(kMost - 3) + QStringLiteral("...");
}

Result<Conversions> conversions(sqlite3 *db, const QString &table, const QString &column, const QString &type,
                                const QString &context)
{
    // Each value beside itself in a column of no affinity, which keeps it as
    // it is, and in one of the new type, which converts it as the copy would.
    const QString probe = QStringLiteral("temp.orv_affinity_probe");
    if (Status s = execute(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(probe), context); !s)
        return s.error();
    if (Status s = execute(db, QStringLiteral("CREATE TABLE %1 (was, now %2)").arg(probe, type), context); !s)
        return s.error();
    const QString c = quoteIdentifier(column);
    Result<Conversions> found = Conversions{};
    if (Status s = execute(db, QStringLiteral("INSERT INTO %1 SELECT %2, %2 FROM main.%3 WHERE typeof(%2) IN ('text', 'integer', 'real')")
                                   .arg(probe, c, quoteIdentifier(table)),
                           context);
        !s) {
        found = s.error();
    } else {
        auto st = Statement::prepare(db,
                                     QStringLiteral("SELECT count(*), (SELECT quote(was) FROM %1 WHERE typeof(was) <> typeof(now) LIMIT 1), "
                                                    "(SELECT quote(now) FROM %1 WHERE typeof(was) <> typeof(now) LIMIT 1) "
                                                    "FROM %1 WHERE typeof(was) <> typeof(now)")
                                         .arg(probe),
                                     context);
        auto row = st ? st->step() : Result<bool>(st.error());
        if (!row)
            found = row.error();
        else if (*row)
            found = Conversions{st->integer(0), literal(st->text(1)), literal(st->text(2))};
    }
    (void)execute(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(probe), context);
    return found;
}

// What a rebuild answers when its copy fails with SQLite's code rc: for the
// code the new design's rule gives, the rows count() finds in the way,
// refused as number with reason (%1: the rows); nothing when it was some
// other failure or no row is in the way.
std::function<std::optional<Error>(int)> countedRefusal(int code, std::function<Result<qint64>()> count, int number,
                                                        const QString &context, const QString &reason)
{
    // Everything is captured by value because the function outlives this call: it travels in the
    // rebuild plan and runs only if the copy fails, so an ordinary change pays for no count.
    return [=](int rc) -> std::optional<Error> {
        if (rc != code)
            return std::nullopt;
        auto n = count();
        // A count that fails, or that finds nothing, must not produce a refusal saying that no
        // rows are in the way. Answering nothing leaves the original error to be reported.
        if (!n || *n == 0)
            return std::nullopt;
        return refusal(number, context, reason.arg(rowsText(*n)));
    };
}

} // namespace

Result<SqliteEngine::DesignedTable> SqliteEngine::designedTable(const QString &table, const QString &context)
{
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    auto listed = tableListRow(t->name, context);
    if (!listed)
        return listed.error();
    if (!*listed || (*listed)->type == u"virtual")
        return refusal(ErrorNumber::ReadOnlyProperty, context,
                       QCoreApplication::translate("orv::Sqlite", "the design of a virtual table is its module's."));
    if ((*listed)->type != u"table" || isSystemTable(t->name))
        return refusal(ErrorNumber::ReadOnlyProperty, context,
                       QCoreApplication::translate("orv::Sqlite", "the engine keeps the design of its own tables."));
    DesignedTable d;
    d.entry = *t;
    d.withoutRowid = (*listed)->withoutRowid;
    d.strict = (*listed)->strict;
    auto columns = readColumns(t->name, context);
    if (!columns)
        return columns.error();
    d.columns = std::move(*columns);
    auto decl = t->hasSql ? parseCreateTable(t->sql) : std::nullopt;
    // What is read from the SQL must be what SQLite read from it, column for column.
    bool matches = decl && decl->columns.size() == d.columns.size();
    for (size_t i = 0; matches && i < d.columns.size(); ++i)
        matches = sameName(decl->columns[i].name, d.columns[i].name);
    if (!matches)
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "its stored SQL cannot be read clause by clause."));
    d.decl = std::move(*decl);
    return d;
}

namespace {

// The column that is the table's rowid under another name: the one column
// of the primary key of a rowid table that needs no index of its own.
bool isRowidAlias(sqlite3 *db, const QString &table, bool withoutRowid, const QString &column)
{
    // Without a rowid there is nothing to be another name for, whatever the key's type.
    if (withoutRowid)
        return false;
    // The three answers are the number of key columns, this column's place in the key, and the
    // number of indexes made for the key. "a INTEGER PRIMARY KEY" gives 1, 1, 0 and is the rowid;
    // "a INT PRIMARY KEY" gives 1, 1, 1 because SQLite keeps an index for it.
    auto st = Statement::prepare(db,
                                 QStringLiteral("SELECT (SELECT count(*) FROM pragma_table_info(?1, 'main') WHERE pk > 0), "
                                                "(SELECT pk FROM pragma_table_info(?1, 'main') WHERE name = ?2), "
                                                "(SELECT count(*) FROM pragma_index_list(?1, 'main') WHERE origin = 'pk')"),
                                 QString());
    // The answer is a plain yes or no, so an error here has no way out and counts as no. That is
    // also why the statement is prepared with an empty context.
    if (!st)
        return false;
    st->bind(1, table).bind(2, column);
    auto row = st->step();
    return row && *row && st->integer(0) == 1 && st->integer(1) == 1 && st->integer(2) == 0;
}

} // namespace

std::shared_ptr<const TableDecl> SqliteEngine::parsedTable(const SchemaEntry &table)
{
    const auto parse = [&]() -> std::shared_ptr<const TableDecl> {
        auto decl = parseCreateTable(table.sql);
        return decl ? std::make_shared<const TableDecl>(std::move(*decl)) : nullptr;
    };
    auto cache = schema(QString());
    if (!cache)
        return parse();
    const int row = (*cache)->find(SchemaCache::Kind::Table, table.name);
    // Kept only for the statement the file holds (the caller's may be older).
    if (row < 0)
        return parse();
    auto stored = entryAt(**cache, row, QString());
    if (!stored || stored->sql != table.sql)
        return parse();
    TableDetails &d = details(**cache, table.name);
    if (!d.declRead) {
        d.decl = parse();
        d.declRead = true;
    }
    return d.decl;
}

// Collects what the stored SQL says about one field's CHECK constraints. The early returns leave
// readable at its default, which is how a caller tells "could not be read" from "has no rule".
SqliteEngine::FieldDesign SqliteEngine::fieldDesign(const SchemaEntry &table, const QString &column)
{
    FieldDesign f;
    // The first seven characters are exactly the length of "sqlite_", the prefix SQLite reserves
    // for its own tables.
    if (!table.hasSql || sameName(table.name.left(7), QStringLiteral("sqlite_")))
        return f;
    const std::shared_ptr<const TableDecl> decl = parsedTable(table);
    const ColumnDef *def = decl ? findColumn(*decl, column) : nullptr;
    if (!def)
        return f;
    f.readable = true;
    const auto checks = constraintsOf(*def, ConstraintDecl::Check);
    QStringList rules;
    // The body is cut from the original SQL and not put together from parsed parts, so the rule
    // shows the user's own spacing and spelling.
    for (const ConstraintDecl *c : checks)
        rules.append(spanText(table.sql, c->body));
    // A field without any CHECK also counts as having one rule, since a first rule can be given to
    // it.
    f.oneRule = checks.size() <= 1;
    if (checks.size() == 1) {
        f.rule = rules[0];
        f.ruleName = checks[0]->nameText;
    } else if (checks.size() > 1) {
        // Several rules are shown as one: "a > 0" and "a < 9" become "(a > 0) AND (a < 9)". The
        // brackets keep an OR inside one of them from changing the meaning. The name stays unset,
        // as no single one fits.
        f.rule = u'(' + rules.join(QStringLiteral(") AND (")) + u')';
    }
    return f;
}

Status SqliteEngine::writeFieldProperty(const ObjectPath &field, FieldProperty which, const Variant &value,
                                        std::optional<qint32> number)
{
    static const char *const names[] = {"Required", "DefaultValue", "Type", "Size", "ValidationRule", "ValidationText"};
    const QString property = QString::fromLatin1(names[int(which)]);
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot set the property '%1' of %2").arg(property, describe(field));
    if (m_readOnly)
        return readOnlyError(context);
    // Planned on the file as read, so that the current value changes nothing
    // and takes no lock; then again inside the change, from the stored SQL as
    // it is there: another program may have changed the table in between.
    auto plan = planFieldChange(field, which, value, number, context);
    if (!plan)
        return plan.error();
    if (!*plan)
        return {};
    // A new type that converts values: the user says whether it may, before
    // the change takes its lock, and the change checks inside it that it
    // converts what the user agreed to.
    std::optional<Conversions> agreed;
    if (const QString type = (*plan)->convertsTo; !type.isEmpty()) {
        auto found = conversions(db(), (*plan)->table, (*plan)->column, type, context);
        if (!found)
            return found.error();
        if (found->count > 0) {
            const QString question =
                QCoreApplication::translate("orv::Sqlite", "%1. Change the type of field '%2' to %3 all the same?")
                    .arg(found->text(), field.name, type);
            if (!changeConfirmed(question))
                return refusal(ErrorNumber::ConversionLoss, context, found->text() + u'.');
            agreed = *found;
        }
    }
    return rebuildTable(
        [&]() -> Result<std::optional<TableRebuild>> {
            auto again = planFieldChange(field, which, value, number, context);
            if (again && *again && !(*again)->convertsTo.isEmpty()) {
                (*again)->check = [this, table = (*again)->table, column = (*again)->column, type = (*again)->convertsTo,
                                   agreed, context]() -> Status {
                    auto now = conversions(db(), table, column, type, context);
                    if (!now)
                        return now.error();
                    if (now->count == 0 || (agreed && *now == *agreed))
                        return {};
                    return refusal(ErrorNumber::ConversionLoss, context,
                                   QCoreApplication::translate("orv::Sqlite", "%1 (the field's values changed meanwhile).")
                                       .arg(now->text()));
                };
            }
            return again;
        },
        context);
}

Result<std::optional<TableRebuild>> SqliteEngine::planFieldChange(const ObjectPath &field, FieldProperty which,
                                                                  const Variant &value, std::optional<qint32> number,
                                                                  const QString &context)
{
    const std::optional<TableRebuild> nothing;
    auto t = designedTable(field.table, context);
    if (!t)
        return t.error();
    const auto c = std::find_if(t->columns.begin(), t->columns.end(), [&](const ColumnRow &r) { return r.name == field.name; });
    if (c == t->columns.end())
        return refusal(ErrorNumber::ItemNotFound, context,
                       QCoreApplication::translate("orv::Sqlite", "there is no field named '%1'.").arg(field.name));
    const FieldDesign design = fieldDesign(t->entry, c->name);
    const ColumnDef *def = findColumn(t->decl, c->name);
    const QString &sql = t->entry.sql;
    const QString table = t->entry.name;
    const QString column = c->name;

    std::optional<QString> newSql;
    TableRebuild plan;
    std::function<std::optional<Error>(int)> rowsInTheWay;
    switch (which) {
    case FieldProperty::Required: {
        if (t->withoutRowid && c->primaryKey > 0)
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "the primary key of a table WITHOUT ROWID is always required."));
        auto required = value.toBool();
        if (!required)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not True or False.").arg(value.toText()));
        if (*required == c->notNull)
            return nothing;
        newSql = withColumnRequired(sql, column, *required);
        plan.clauses = {ConstraintDecl::NotNull, ConstraintDecl::Null};
        const QString nulls = QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2 IS NULL")
                                  .arg(quoteIdentifier(table), quoteIdentifier(column));
        rowsInTheWay = countedRefusal(SQLITE_CONSTRAINT_NOTNULL, [this, nulls, context] { return countOf(db(), nulls, context); },
                                      ErrorNumber::NullInRequired, context,
                                      QCoreApplication::translate("orv::Sqlite", "it is empty (Null) in %1."));
        break;
    }
    case FieldProperty::DefaultValue: {
        if (c->hidden != 0)
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "a generated field has no default."));
        const auto text = sqlText(value);
        if (!text)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "a default is given as the SQL of its value, such as 0 or 'none'."));
        const QString current = c->defaultValue.isNull() ? QString() : c->defaultValue.toText();
        if (text->trimmed() == current.trimmed())
            return nothing;
        if (!text->trimmed().isEmpty() && !isSelfContainedExpression(*text))
            return refusal(ErrorNumber::SyntaxError, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not one expression.").arg(*text));
        // Compiled over the table, so that a default naming its fields is left
        // to SQLite's own word ("is not constant").
        if (auto problem = expressionProblem(db(), "SELECT\n", *text,
                                             QStringLiteral("\nFROM main.%1").arg(quoteIdentifier(table)).toUtf8()))
            return refusal(ErrorNumber::SyntaxError, context, *problem);
        newSql = withColumnDefault(sql, column, *text);
        plan.clauses = {ConstraintDecl::Default};
        break;
    }
    case FieldProperty::Type: {
        if (isRowidAlias(db(), table, t->withoutRowid, column))
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "it is the table's rowid (INTEGER PRIMARY KEY), "
                                                                      "whose type cannot change."));
        if (!number)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not a type number such as 4 (Long) or 10 (Text).").arg(value.toText()));
        if (*number == daoTypeOfDeclared(c->declaredType))
            return nothing;
        const auto declared = declaredTypeOfDao(*number, t->strict);
        if (!declared)
            return refusal(ErrorNumber::TypeMismatch, context,
                           t->strict ? QCoreApplication::translate("orv::Sqlite", "the fields of a STRICT table are 4 "
                                                                                  "(INTEGER), 7 (REAL), 10 (TEXT), 11 (BLOB) or 20 (ANY).")
                                     : QCoreApplication::translate("orv::Sqlite", "no SQLite type is shown as type %1.").arg(*number));
        // A lone key column declared INTEGER becomes the rowid, and its rows would take their rowids from it.
        if (*declared == u"INTEGER" && !t->withoutRowid) {
            const auto keys = std::count_if(t->columns.begin(), t->columns.end(), [](const ColumnRow &r) { return r.primaryKey > 0; });
            if (keys == 1 && c->primaryKey > 0)
                return refusal(ErrorNumber::NotSupported, context,
                               QCoreApplication::translate("orv::Sqlite", "as INTEGER the table's only key field would become its rowid."));
        }
        newSql = withColumnType(sql, column, *declared);
        plan.typeChanges = true;
        // The copy converts the values of a table that is not STRICT; a
        // generated field's are computed again, whatever their type.
        if (!t->strict && c->hidden == 0)
            plan.convertsTo = *declared;
        if (t->strict) {
            const QString type = *declared;
            rowsInTheWay = countedRefusal(SQLITE_CONSTRAINT_DATATYPE,
                                          [this, table, column, type, context] { return misfits(db(), table, column, type, context); },
                                          ErrorNumber::ConversionLoss, context,
                                          QCoreApplication::translate("orv::Sqlite", "the type %1 cannot hold the values of %2.")
                                              .arg(type, QStringLiteral("%1")));
        }
        break;
    }
    case FieldProperty::Size: {
        const int type = daoTypeOfDeclared(c->declaredType);
        if (!def || def->size.isEmpty() || !(type == DaoType::Text || type == DaoType::Binary || type == DaoType::VarBinary))
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "its declared type carries no size."));
        if (!number)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not a whole number written in digits (such as 40).").arg(value.toText()));
        if (*number == daoSizeOfDeclared(c->declaredType))
            return nothing;
        if (*number < 1)
            return refusal(ErrorNumber::InvalidProcedureCall, context,
                           QCoreApplication::translate("orv::Sqlite", "a size is a whole number from 1."));
        newSql = withColumnSize(sql, column, *number);
        plan.typeChanges = true;
        break;
    }
    case FieldProperty::ValidationRule: {
        if (!design.oneRule)
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "the field has more than one CHECK constraint."));
        const auto text = sqlText(value);
        if (!text)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "a rule is given as an SQL expression."));
        if (text->trimmed() == design.rule.trimmed())
            return nothing;
        if (!text->trimmed().isEmpty() && !isSelfContainedExpression(*text))
            return refusal(ErrorNumber::SyntaxError, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not one expression.").arg(*text));
        if (auto problem = expressionProblem(db(), QStringLiteral("SELECT * FROM main.%1 WHERE (\n").arg(quoteIdentifier(table)).toUtf8(),
                                             *text, "\n)"))
            return refusal(ErrorNumber::SyntaxError, context, *problem);
        newSql = withColumnCheck(sql, column, *text);
        plan.clauses = {ConstraintDecl::Check};
        // Counted once the new table has taken the rule: it is then an
        // expression on the table's columns alone.
        const QString failing = QStringLiteral("SELECT count(*) FROM main.%1 WHERE NOT (%2)").arg(quoteIdentifier(table), text->trimmed());
        rowsInTheWay = countedRefusal(SQLITE_CONSTRAINT_CHECK, [this, failing, context] { return countOf(db(), failing, context); },
                                      ErrorNumber::RuleBroken, context,
                                      QCoreApplication::translate("orv::Sqlite", "the rule fails for %1."));
        break;
    }
    case FieldProperty::ValidationText: {
        if (!design.oneRule)
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "the field has more than one CHECK constraint."));
        const auto text = sqlText(value);
        if (!text)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "the text must be text."));
        if (*text == design.ruleName)
            return nothing;
        if (design.rule.isEmpty())
            return refusal(ErrorNumber::InvalidProcedureCall, context,
                           QCoreApplication::translate("orv::Sqlite", "the field has no ValidationRule for the text to go with."));
        newSql = withColumnCheckName(sql, column, *text);
        plan.clauses = {ConstraintDecl::Check};
        break;
    }
    }
    if (!newSql)
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "its table's stored SQL cannot say it."));
    if (*newSql == sql)
        return nothing;
    plan.table = table;
    plan.createSql = *newSql;
    plan.column = column;
    plan.rowsInTheWay = std::move(rowsInTheWay);
    return std::optional<TableRebuild>(std::move(plan));
}

// ---- indexes ----

namespace {

// The origin is SQLite's own code for where an index came from: "c" for CREATE INDEX, "u" for a
// UNIQUE constraint and "pk" for a primary key.
struct IndexState {
    bool unique = false;
    QString origin;
};

Result<IndexState> indexState(sqlite3 *db, const QString &table, const QString &index, const QString &context)
{
    auto st = Statement::prepare(db, QStringLiteral("SELECT \"unique\", origin FROM pragma_index_list(?1, 'main') WHERE name = ?2"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, table).bind(2, index);
    auto row = st->step();
    if (!row)
        return row.error();
    if (!*row)
        return refusal(ErrorNumber::ItemNotFound, context, QCoreApplication::translate("orv::Sqlite", "there is no such index."));
    return IndexState{st->integer(0) != 0, st->text(1)};
}

// The query that counts the rows holding the same key as another row, as
// the index compares keys: each term under its collation, rows with a Null
// in the key apart, only the rows of a partial index. Read while the index
// is there; nothing when its terms cannot be read.
Result<QString> duplicatesQuery(sqlite3 *db, const QString &table, const QString &index, const QString &indexSql,
                                const QString &context)
{
    // An empty query is a valid answer, not an error: the caller then reports SQLite's own message
    // without a count.
    const auto decl = parseIndex(indexSql);
    if (!decl)
        return QString();
    // key = 1 leaves out the extra columns SQLite stores in each index entry to find the row, such
    // as the rowid. With them in the key no two rows would ever be equal.
    auto st = Statement::prepare(db, QStringLiteral("SELECT seqno, name, coll FROM pragma_index_xinfo(?1, 'main') "
                                                    "WHERE key = 1 ORDER BY seqno"),
                                 context);
    if (!st)
        return st.error();
    st->bind(1, index);
    QStringList keys, present;
    const Status s = st->eachRow([&] {
        const int seq = int(st->integer(0));
        // SQLite gives no name for a term that is an expression, so its text is taken from the
        // parsed statement by position. For an index on (a, lower(b)), seqno 0 gives "a" quoted
        // and seqno 1 gives (lower(b)).
        const QString term = st->isNull(1) ? u'(' + decl->terms.value(seq) + u')' : quoteIdentifier(st->text(1));
        keys.append(QStringLiteral("%1 COLLATE %2").arg(term, quoteIdentifier(st->text(2))));
        // A UNIQUE index treats Nulls as different from each other, so a row with a Null in its
        // key is never a duplicate. GROUP BY would put such rows together, so they have to be left
        // out beforehand.
        present.append(term + QStringLiteral(" IS NOT NULL"));
    });
    if (!s)
        return s.error();
    if (keys.isEmpty())
        return QString();
    if (!decl->where.isEmpty())
        present.append(u'(' + decl->where + u')');
    // Every row of a repeated key is counted, not just the surplus: the values 5, 5, 5, 7, 7, 9
    // form groups of 3, 2 and 1, and the answer is 5. A sum over no groups is Null, which coalesce
    // turns into 0.
    return QStringLiteral("SELECT coalesce(sum(n), 0) FROM (SELECT count(*) AS n FROM main.%1 WHERE %2 "
                          "GROUP BY %3 HAVING count(*) > 1)")
        .arg(quoteIdentifier(table), present.join(QStringLiteral(" AND ")), keys.join(QStringLiteral(", ")));
}

} // namespace

Status SqliteEngine::writeIndexUnique(const ObjectPath &index, const Variant &value)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot set the property 'Unique' of %1").arg(describe(index));
    if (m_readOnly)
        return readOnlyError(context);
    // The index's statement as stored, and it with UNIQUE added or removed;
    // nothing when the index already is as asked.
    struct Plan {
        SchemaEntry entry;
        QString createSql;
    };
    const auto plan = [&]() -> Result<std::optional<Plan>> {
        auto e = findIndex(index.table, index.name, context);
        if (!e)
            return e.error();
        if (!e->hasSql)
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "the engine made it for a constraint of the "
                                                                      "table, which keeps it unique."));
        if (auto t = designedTable(e->table, context); !t)
            return t.error();
        auto unique = value.toBool();
        if (!unique)
            return refusal(ErrorNumber::TypeMismatch, context,
                           QCoreApplication::translate("orv::Sqlite", "'%1' is not True or False.").arg(value.toText()));
        auto state = indexState(db(), e->table, e->name, context);
        if (!state)
            return state.error();
        if (state->unique == *unique)
            return std::optional<Plan>();
        const auto createSql = withIndexUnique(e->sql, *unique);
        if (!createSql)
            return refusal(ErrorNumber::NotSupported, context,
                           QCoreApplication::translate("orv::Sqlite", "its stored SQL cannot be read."));
        return std::optional<Plan>(Plan{*e, *createSql});
    };
    // As for a field: planned on the file as read, then again inside the change.
    auto outside = plan();
    if (!outside)
        return outside.error();
    if (!*outside)
        return {};
    return change(context, [&]() -> Status {
        if (Status s = changeStep("read"); !s)
            return s;
        auto planned = plan();
        if (!planned)
            return planned.error();
        if (!*planned)
            return {};
        const SchemaEntry &e = (*planned)->entry;
        // DROP INDEX deletes the statistics that name the index exactly.
        auto stats = statisticsTables(db(), context);
        if (!stats)
            return stats.error();
        std::vector<SavedRows> saved;
        for (const QString &stat : *stats) {
            auto rows = SavedRows::read(db(), stat, QStringLiteral("idx = ?1"), {e.name}, context);
            if (!rows)
                return rows.error();
            saved.push_back(std::move(*rows));
        }
        auto countDuplicates = duplicatesQuery(db(), e.table, e.name, e.sql, context);
        if (!countDuplicates)
            return countDuplicates.error();
        if (Status s = changeStep("drop"); !s)
            return s;
        if (Status s = execute(db(), QStringLiteral("DROP INDEX main.%1").arg(quoteIdentifier(e.name)), context); !s)
            return s;
        if (Status s = changeStep("create"); !s)
            return s;
        if (Status s = execute(db(), (*planned)->createSql, context); !s) {
            if (s.error().engineCode != SQLITE_CONSTRAINT_UNIQUE || countDuplicates->isEmpty())
                return s;
            auto n = countOf(db(), *countDuplicates, context);
            if (!n || *n == 0)
                return s;
            return refusal(ErrorNumber::DuplicateValues, context,
                           QCoreApplication::translate("orv::Sqlite", "%1 hold the same values as another row.").arg(rowsText(*n)));
        }
        if (Status s = changeStep("statistics"); !s)
            return s;
        for (const SavedRows &rows : saved) {
            if (Status s = rows.restore(db(), context); !s)
                return s;
        }
        return changeStep("commit");
    });
}

Result<SqliteEngine::KeyMapping> SqliteEngine::keyMapping(const QString &table, const QString &index, const QString &context)
{
    auto e = findIndex(table, index, context);
    if (!e)
        return e.error();
    const Error unclean = refusal(ErrorNumber::ReadOnlyProperty, context,
                                  QCoreApplication::translate("orv::Sqlite", "only a UNIQUE constraint of a rowid "
                                                                             "table without a primary key, or "
                                                 "its primary key, turns into the other."));
    if (e->hasSql)
        return refusal(ErrorNumber::ReadOnlyProperty, context,
                       QCoreApplication::translate("orv::Sqlite", "an index made by CREATE INDEX cannot be the table's primary key."));
    auto t = designedTable(e->table, context);
    if (!t)
        return t.error();
    if (t->withoutRowid)
        return refusal(ErrorNumber::ReadOnlyProperty, context,
                       QCoreApplication::translate("orv::Sqlite", "a table WITHOUT ROWID cannot be without its primary key."));
    auto state = indexState(db(), t->entry.name, e->name, context);
    if (!state)
        return state.error();
    const bool primary = state->origin == u"pk";
    if (!primary && state->origin != u"u")
        return unclean;
    // The index's key columns, which the constraint must name in this order.
    QStringList keys;
    {
        auto st = Statement::prepare(db(), QStringLiteral("SELECT name FROM pragma_index_xinfo(?1, 'main') WHERE key = 1 ORDER BY seqno"),
                                     context);
        if (!st)
            return st.error();
        st->bind(1, e->name);
        if (Status s = st->eachRow([&] { keys.append(st->text(0)); }); !s)
            return s.error();
    }
    const auto kind = primary ? ConstraintDecl::PrimaryKey : ConstraintDecl::Unique;
    auto sameKeys = [&](const QStringList &columns) {
        return columns.size() == keys.size()
               && std::equal(columns.begin(), columns.end(), keys.begin(), [](const QString &a, const QString &b) { return sameName(a, b); });
    };
    std::vector<KeyRef> found;
    for (size_t ci = 0; ci < t->decl.columns.size(); ++ci) {
        const ColumnDef &col = t->decl.columns[ci];
        for (size_t k = 0; k < col.constraints.size(); ++k) {
            if (col.constraints[k].kind == kind && sameKeys({col.name}))
                found.push_back({int(ci), int(k)});
        }
    }
    for (size_t k = 0; k < t->decl.constraints.size(); ++k) {
        if (t->decl.constraints[k].kind == kind && sameKeys(t->decl.constraints[k].columns))
            found.push_back({-1, int(k)});
    }
    if (found.size() != 1)
        return unclean;
    const KeyRef key = found[0];
    if (key.column >= 0 && t->decl.columns[size_t(key.column)].constraints[size_t(key.constraint)].ordered)
        return unclean;
    if (!primary) {
        if (std::any_of(t->columns.begin(), t->columns.end(), [](const ColumnRow &c) { return c.primaryKey > 0; }))
            return refusal(ErrorNumber::ReadOnlyProperty, context,
                           QCoreApplication::translate("orv::Sqlite", "the table has a primary key already."));
        // One INTEGER key column would become the rowid instead of a key with this index.
        if (keys.size() == 1) {
            const auto c = std::find_if(t->columns.begin(), t->columns.end(), [&](const ColumnRow &r) { return sameName(r.name, keys[0]); });
            if (c != t->columns.end() && c->declaredType.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0)
                return refusal(ErrorNumber::ReadOnlyProperty, context,
                               QCoreApplication::translate("orv::Sqlite", "as the primary key its INTEGER field would "
                                                                          "become the table's rowid."));
        }
    }
    KeyMapping m;
    m.table = std::move(*t);
    m.key = key;
    m.primary = primary;
    return m;
}

Status SqliteEngine::writeIndexPrimary(const ObjectPath &index, const Variant &value)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot set the property 'Primary' of %1").arg(describe(index));
    if (m_readOnly)
        return readOnlyError(context);
    // As for a field: planned on the file as read, then again inside the change.
    auto plan = planIndexPrimary(index, value, context);
    if (!plan)
        return plan.error();
    if (!*plan)
        return {};
    return rebuildTable([&] { return planIndexPrimary(index, value, context); }, context);
}

Result<std::optional<TableRebuild>> SqliteEngine::planIndexPrimary(const ObjectPath &index, const Variant &value,
                                                                   const QString &context)
{
    auto m = keyMapping(index.table, index.name, context);
    if (!m)
        return m.error();
    auto primary = value.toBool();
    if (!primary)
        return refusal(ErrorNumber::TypeMismatch, context,
                       QCoreApplication::translate("orv::Sqlite", "'%1' is not True or False.").arg(value.toText()));
    if (m->primary == *primary)
        return std::optional<TableRebuild>();
    const auto createSql = withKeyPrimary(m->table.entry.sql, m->key, *primary);
    if (!createSql)
        return refusal(ErrorNumber::NotSupported, context,
                       QCoreApplication::translate("orv::Sqlite", "its table's stored SQL cannot say it."));
    TableRebuild plan;
    plan.table = m->table.entry.name;
    plan.createSql = *createSql;
    plan.keyIndex = index.name;
    return std::optional<TableRebuild>(std::move(plan));
}

} // namespace orv::sqlite
