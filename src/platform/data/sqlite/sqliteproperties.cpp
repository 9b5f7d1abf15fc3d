// The properties of SQLite objects, in the order the tree lists them, and the
// writes a few of them accept (the design of fields and indexes is changed in
// sqlitedesign.cpp). Values that change or cost time to find are read when
// asked for; the others are taken when the list is made, and read again once
// this engine has changed the file.

#include "sqliteengine_p.h"
#include "sqlitesql.h"
#include "sqlitetypes.h"

#include "propertydefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>

namespace orv::sqlite {

namespace {

using props::computed;
using props::fieldValue;
using props::fixed;
using props::nameProperty;
using props::writable;

// What this engine reads again of the values taken when a list was made,
// once it has changed the file (a new design changes the table's SQL, a
// field's type its size ...): each is read again from the file, once per
// change. One for the engine, shared by all its lists.
class EngineValues final : public ValueSource {
public:
    // Held weakly because the engine itself owns this object through m_values: a strong pointer
    // would make a cycle, and the engine would never go and close its file.
    explicit EngineValues(std::weak_ptr<SqliteEngine> engine) : m_engine(std::move(engine)) {}
    // The engine's commit counter serves as the version of every value taken: one stamped at 4 is
    // stale once this gives 5. Nothing comes back after the engine has gone.
    std::optional<quint64> version() const override
    {
        const auto e = m_engine.lock();
        return e ? std::optional<quint64>(e->generation()) : std::nullopt;
    }
    Result<Variant> reread(const ObjectPath &owner, const QString &name) const override
    {
        // The locked pointer keeps the engine alive until the read is done, even if the last other
        // owner lets go meanwhile.
        const auto e = m_engine.lock();
        if (!e)
            return props::engineGone();
        // Makes the owner's whole list anew and picks one entry from it, so a reread value goes
        // through the same code as the first one. An owner that can no longer be found fails here
        // with the listing's own error.
        auto fresh = e->readProperties(owner);
        if (!fresh)
            return fresh.error();
        for (const PropertyDef &f : *fresh) {
            // An entry of the fresh list may have a reader instead of a value; then the reader is
            // run, as its stored value was not filled in here.
            if (f.name == name)
                return f.read ? f.read(owner) : Result<Variant>(f.value);
        }
        // Reached when the fresh list is shorter than the old one: ValidationRule, for example, is
        // listed only while the table's stored SQL can be read clause by clause.
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Sqlite", "The property '%1' is gone.").arg(name));
    }

private:
    std::weak_ptr<SqliteEngine> m_engine;
};

} // namespace

// Stamps each taken value with its source and the current generation. The name and the properties
// with a reader are passed over, the latter being read from the file whenever asked for. Call it
// once the list is complete, since a property added afterwards would keep its old value through
// every change.
void SqliteEngine::followChanges(std::vector<PropertyDef> &props)
{
    // Made on first use and not in the constructor, where weak_from_this() is still empty because
    // no shared_ptr owns the engine yet.
    if (!m_values)
        m_values = std::make_shared<EngineValues>(weak_from_this());
    for (PropertyDef &p : props) {
        if (p.isName || p.read)
            continue;
        p.source = m_values;
        p.takenAt = m_generation;
    }
}

// Builds the writer through a throwaway PropertyDef and keeps only its write function. The make
// argument counts on the first call alone; later calls return what the slot holds, so a slot must
// be given the same behaviour every time. The engine is passed weakly, as the slots are its own
// members.
template<class Make>
const PropertyWriter &SqliteEngine::sharedWriter(PropertyWriter &slot, Make make)
{
    if (!slot)
        slot = writable(PropertyDef(), weak_from_this(), make).write;
    return slot;
}

namespace {

// Room for every list made here (a field's is the longest).
constexpr size_t kMostProperties = 18;

// Keeps "there is none" apart from "it is empty": with present false the result is Null, whatever
// the string holds.
Variant textOrNull(const QString &s, bool present)
{
    return present ? Variant(s) : Variant::null();
}

// Gives a Long while the number fits 32 bits and a LongLong beyond: 2147483647 is still a Long,
// 2147483648 is not.
Variant count(qint64 n)
{
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return Variant::longInt(qint32(n));
    return Variant::longLong(n);
}

// A whole number in 32 bits from what a caller or the property dialog gives:
// integers, integral reals and their text in digits ("-42").
std::optional<qint32> toInt32(const Variant &v)
{
    qint64 n = 0;
    switch (v.type()) {
    case Variant::Integer: case Variant::Long: case Variant::Byte: case Variant::LongLong:
        n = *v.toInt64();
        break;
    case Variant::Single: case Variant::Double: {
        // The range test is written as a negation so that NaN, for which every comparison is
        // false, is refused too. The bound lies just below 2^63 (about 9.22e18). 3.0 gives 3,
        // while 3.5 differs from its truncated value and gives nothing.
        const double d = *v.toDouble();
        // Beyond 64 bits (and NaN) the conversion itself is undefined.
        if (!(std::fabs(d) < 9.2e18) || d != std::trunc(d))
            return std::nullopt;
        n = qint64(d);
        break;
    }
    case Variant::String: {
        // Text is taken in the C locale only, so it means the same number on
        // every machine; reading the user's own way of writing numbers is the
        // dialog's business.
        bool ok = false;
        // Surrounding blanks are allowed, so " 42 " gives 42; "4.0", an empty text and digits
        // beyond 64 bits leave ok false.
        n = v.toText().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    // Null and the types not named above are no numbers here; the caller decides what to say about
    // them.
    default:
        return std::nullopt;
    }
    // Everything is gathered in 64 bits first, so 2147483648 is refused here instead of wrapping
    // round to -2147483648 in the cast below.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

} // namespace

// ---- database ----

Result<std::vector<PropertyDef>> SqliteEngine::databaseProperties()
{
    const std::weak_ptr<SqliteEngine> self = weak_from_this();
    auto pragma = [](const char *name) {
        return [name](SqliteEngine &e, const ObjectPath &) {
            return queryValue(e.db(), QStringLiteral("PRAGMA main.%1").arg(QLatin1String(name)),
                              QCoreApplication::translate("orv::Sqlite", "Cannot read the property '%1'").arg(QLatin1String(name)));
        };
    };
    std::vector<PropertyDef> props;
    props.reserve(kMostProperties);
    props.push_back(nameProperty());
    props.push_back(fixed("Connect", DaoType::Text, QString()));
    props.push_back(fixed("Updatable", DaoType::Boolean, !m_readOnly));
    props.push_back(fixed("Version", DaoType::Text, QString::fromUtf8(sqlite3_libversion())));
    props.push_back(computed(self, "PageSize", DaoType::Long, pragma("page_size")));
    props.push_back(computed(self, "Encoding", DaoType::Text, pragma("encoding")));
    props.push_back(computed(self, "UserVersion", DaoType::Long, pragma("user_version"),
                             [](SqliteEngine &e, const ObjectPath &, const Variant &v) {
                                 return e.writeIntegerPragma("user_version", QStringLiteral("UserVersion"), v);
                             }));
    props.push_back(computed(self, "ApplicationID", DaoType::Long, pragma("application_id"),
                             [](SqliteEngine &e, const ObjectPath &, const Variant &v) {
                                 return e.writeIntegerPragma("application_id", QStringLiteral("ApplicationID"), v);
                             }));
    props.push_back(computed(self, "JournalMode", DaoType::Text, pragma("journal_mode"),
                             [](SqliteEngine &e, const ObjectPath &, const Variant &v) { return e.writeJournalMode(v); }));
    return props;
}

Status SqliteEngine::writeIntegerPragma(const char *pragma, const QString &property, const Variant &value)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot set the property '%1' of the database").arg(property);
    if (m_readOnly)
        return readOnlyError(context);
    const auto n = toInt32(value);
    if (!n)
        return makeError(ErrorNumber::TypeMismatch,
                         QCoreApplication::translate("orv::Sqlite", "%1: '%2' is not a whole number from -2147483648 to 2147483647 "
                                        "written in digits (such as 42 or -7).")
                             .arg(context, value.toText()));
    auto current = queryValue(db(), QStringLiteral("PRAGMA main.%1").arg(QLatin1String(pragma)), context);
    if (!current)
        return current.error();
    // When the current value is no integer, the fallback is a number that cannot equal the new
    // one, so the write goes ahead. Adding 1 in 64 bits keeps this right for 2147483647, where 32
    // bits would overflow.
    if (current->toInt64().valueOr(qint64(*n) + 1) == *n)
        return {};
    // The number is ours, formatted from an integer: no user text reaches the SQL.
    return change(context, [&] {
        return execute(db(), QStringLiteral("PRAGMA main.%1 = %2").arg(QLatin1String(pragma)).arg(*n), context);
    });
}

// Works outside change(), so it does not count as a new generation; that is enough because
// JournalMode is read from the file each time it is asked for.
Status SqliteEngine::writeJournalMode(const Variant &value)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot set the property 'JournalMode' of the database");
    if (m_readOnly)
        return readOnlyError(context);
    if (value.type() != Variant::String)
        return makeError(ErrorNumber::TypeMismatch,
                         QCoreApplication::translate("orv::Sqlite", "%1: the journal mode is a word such as WAL.").arg(context));
    // Lower case is the form the comparisons below use, so " WAL " is taken as wal. Messages still
    // quote the value as it was given.
    const QString mode = value.toText().trimmed().toLower();
    // MEMORY and OFF would let a failed change damage the file, and every
    // change here promises to be whole or not at all.
    if (mode == u"memory" || mode == u"off")
        return makeError(ErrorNumber::TypeMismatch,
                         QCoreApplication::translate("orv::Sqlite", "%1: the journal mode '%2' is not offered, as a failed change could "
                                        "then damage the database.").arg(context, value.toText()));
    static const QStringList modes = {QStringLiteral("delete"), QStringLiteral("truncate"),
                                      QStringLiteral("persist"), QStringLiteral("wal")};
    if (!modes.contains(mode))
        return makeError(ErrorNumber::TypeMismatch,
                         QCoreApplication::translate("orv::Sqlite", "%1: '%2' is not a journal mode; use DELETE, TRUNCATE, PERSIST or WAL.")
                             .arg(context, value.toText()));
    auto current = queryValue(db(), QStringLiteral("PRAGMA main.journal_mode"), context);
    if (!current)
        return current.error();
    // Setting the mode in force does nothing, which spares the exclusive access to the file that
    // leaving WAL needs.
    if (current->toText().toLower() == mode)
        return {};
    // The journal mode cannot change inside a transaction; the pragma is its own.
    auto result = queryValue(db(), QStringLiteral("PRAGMA main.journal_mode = %1").arg(mode), context);
    // SQLite reports a database file that was moved or deleted since it was opened with its own
    // code; that gets the same message as a refused change.
    if (!result)
        return result.error().engineCode == SQLITE_READONLY_DBMOVED ? movedError(context) : result.error();
    if (result->toText().toLower() != mode)
        return makeError(ErrorNumber::EngineError,
                         QCoreApplication::translate("orv::Sqlite", "%1: the engine kept the journal mode '%2'.").arg(context, result->toText()));
    return {};
}

// ---- tables ----

Result<std::vector<PropertyDef>> SqliteEngine::tableProperties(const QString &table)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot read the properties of table '%1'").arg(table);
    auto t = findTable(table, context);
    if (!t)
        return t.error();
    // Stays empty for sqlite_schema, which is not looked up with tableListRow; WithoutRowid and
    // Strict then both come out false.
    std::optional<TableListRow> listed;
    if (t->name != u"sqlite_schema") {
        auto row = tableListRow(*t, context);
        if (!row)
            return row.error();
        listed = *row;
    }
    auto entry = tableEntry(*t, listed);
    if (!entry)
        return entry.error();
    const quint32 attributes = entry->attributes.valueOr(0);
    const bool withoutRowid = listed && listed->withoutRowid;
    const bool strict = listed && listed->strict;
    const std::weak_ptr<SqliteEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.reserve(kMostProperties);
    props.push_back(nameProperty());
    // The bits are shown as a signed 32-bit number, so a table with the top bit set has a negative
    // value: 0x80000002 becomes -2147483646.
    props.push_back(fixed("Attributes", DaoType::Long, Variant::longInt(qint32(attributes))));
    props.push_back(fixed("Connect", DaoType::Text, entry->connect));
    props.push_back(fixed("SourceTableName", DaoType::Text, QString()));
    // Either of the two system bits is enough to make the table not updatable, even in a file
    // opened for writing.
    props.push_back(fixed("Updatable", DaoType::Boolean, !m_readOnly && !(attributes & kSystemAttributes)));
    // One reader serves every table of the engine, since it takes the table's name from the owner
    // passed to it and captures nothing. Counting can mean a walk through the whole table, so it
    // is left until someone asks.
    if (!m_recordCountReader)
        m_recordCountReader = computed(self, "RecordCount", DaoType::Long, [](SqliteEngine &e, const ObjectPath &owner) -> Result<Variant> {
            auto n = e.countRecords(owner.name);
            if (!n)
                return n.error();
            return count(*n);
        }).read;
    props.push_back(props::recordCount(knownRecordCount(t->name), m_recordCountReader));
    props.push_back(fixed("WithoutRowid", DaoType::Boolean, withoutRowid));
    props.push_back(fixed("Strict", DaoType::Boolean, strict));
    props.push_back(fixed("SQL", DaoType::Memo, textOrNull(t->sql, t->hasSql)));
    // Covers the fixed values above, such as SQL and Strict; RecordCount has a reader of its own
    // and is passed over.
    followChanges(props);
    return props;
}

// ---- views ----

Result<std::vector<PropertyDef>> SqliteEngine::queryProperties(const QString &view)
{
    // Looks the view up now, although its SQL is read later, so that a view that does not exist
    // fails the listing and not just the first read of its SQL.
    if (auto v = findView(view,
                          QCoreApplication::translate("orv::Sqlite", "Cannot read the properties of view '%1'").arg(view)); !v)
        return v.error();
    const std::weak_ptr<SqliteEngine> self = weak_from_this();
    std::vector<PropertyDef> props;
    props.reserve(kMostProperties);
    props.push_back(nameProperty());
    props.push_back(computed(
        self, "SQL", DaoType::Memo,
        [](SqliteEngine &e, const ObjectPath &owner) -> Result<Variant> {
            auto v = e.findView(owner.name,
                                QCoreApplication::translate("orv::Sqlite", "Cannot read the SQL of view '%1'").arg(owner.name));
            if (!v)
                return v.error();
            // Shows only the SELECT part, which is also what a write replaces. When it cannot be
            // separated, the whole stored statement is shown; writeViewSelect refuses to change
            // such a view.
            const auto select = viewSelect(v->sql);
            return select ? Variant(*select) : Variant(v->sql);
        },
        [](SqliteEngine &e, const ObjectPath &owner, const Variant &value) { return e.writeViewSelect(owner.name, value); }));
    props.push_back(fixed("Type", DaoType::Integer, Variant::longInt(0)));
    props.push_back(fixed("Updatable", DaoType::Boolean, false));
    props.push_back(fixed("ReturnsRecords", DaoType::Boolean, true));
    // Without followChanges: SQL is read when asked for and the fixed values are the same for
    // every view.
    return props;
}

// Changes the SELECT of a view by making the view again, as SQLite has no ALTER for it. The new
// text is put into the stored CREATE VIEW statement, so the view's name stays as it was.
Status SqliteEngine::writeViewSelect(const QString &view, const Variant &value)
{
    const QString context = QCoreApplication::translate("orv::Sqlite", "Cannot change the SQL of view '%1'").arg(view);
    if (m_readOnly)
        return readOnlyError(context);
    if (value.type() != Variant::String)
        return makeError(ErrorNumber::TypeMismatch,
                         QCoreApplication::translate("orv::Sqlite", "%1: the SQL must be text.").arg(context));
    auto v = findView(view, context);
    if (!v)
        return v.error();
    const QString select = value.toText();
    const auto current = viewSelect(v->sql);
    if (!current)
        return makeError(ErrorNumber::EngineError,
                         QCoreApplication::translate("orv::Sqlite", "%1: its stored SQL cannot be read.").arg(context));
    // Compared character by character, so even a change of blanks or comments alone makes the view
    // again.
    if (*current == select)
        return {};
    if (select.trimmed().isEmpty())
        return makeError(ErrorNumber::SyntaxError,
                         QCoreApplication::translate("orv::Sqlite", "%1: the SQL is empty.").arg(context));
    const auto createSql = replaceViewSelect(v->sql, select);
    if (!createSql)
        return makeError(ErrorNumber::EngineError,
                         QCoreApplication::translate("orv::Sqlite", "%1: its stored SQL cannot be read.").arg(context));
    // The lambda refers to locals of this method, which is sound because change() runs it before
    // returning. Passing the view's own name as the new one means no rename.
    return change(context, [&] { return recreateView(*v, *createSql, v->name, context); });
}

// ---- fields ----

Result<std::vector<PropertyDef>> SqliteEngine::fieldProperties(const QString &table, const QString &field)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot read the properties of field '%1' of table '%2'").arg(field, table);
    auto columns = readColumns(table, context);
    if (!columns)
        return columns.error();
    // Names are compared exactly, so "id" does not find a column stored as "ID", although SQL
    // would.
    const auto it = std::find_if(columns->begin(), columns->end(), [&](const ColumnRow &c) { return c.name == field; });
    if (it == columns->end())
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Sqlite", "%1: there is no field named '%2'.").arg(context, field));
    const ColumnRow &c = *it;

    // SQLite's default collation, which stands when the engine is not asked below or the call
    // fails.
    QString collation = QStringLiteral("BINARY");
    bool autoIncrement = false;
    // A failed lookup does not fail the listing: the engine is then asked for the collation, and
    // the field's design counts as unreadable, so its properties take no writes.
    const auto entry = findTable(table, context);
    // Only a COLLATE clause gives a column its collation and only AUTOINCREMENT
    // makes a key count up: for an ordinary table whose stored SQL has neither
    // word the engine is not asked, which costs a search of its whole schema
    // for each field (in a file of many thousands of tables, more than the rest
    // of the field's listing).
    const bool mayDeclareEither = !entry || !entry->hasSql ||
                                  !entry->sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive) ||
                                  entry->sql.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive) ||
                                  entry->sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    if (mayDeclareEither) {
        const char *type = nullptr, *coll = nullptr;
        int notNull = 0, pk = 0, autoinc = 0;
        // The strings handed back belong to SQLite, so the collation is copied at once. On failure
        // the defaults above stay.
        if (sqlite3_table_column_metadata(db(), "main", table.toUtf8().constData(), field.toUtf8().constData(),
                                          &type, &coll, &notNull, &pk, &autoinc) == SQLITE_OK) {
            if (coll)
                collation = QString::fromUtf8(coll);
            autoIncrement = autoinc != 0;
        }
    }
    QString generated, expression;
    // The column rows say that a column is generated but not from what, so its expression comes
    // from the stored SQL. When that cannot be read, Generated is still listed and Expression is
    // Null.
    if (c.hidden == 2 || c.hidden == 3) {
        auto t = findTable(table, context);
        if (t && t->hasSql) {
            if (const auto decls = parseTableColumns(t->sql)) {
                for (const ColumnDecl &d : *decls) {
                    if (sameName(d.name, field)) {
                        expression = d.expression;
                        break;
                    }
                }
            }
        }
        generated = c.hidden == 3 ? QStringLiteral("STORED") : QStringLiteral("VIRTUAL");
    }

    const int type = daoTypeOfDeclared(c.declaredType);
    const FieldDesign design = entry ? fieldDesign(*entry, field) : FieldDesign{};
    const std::weak_ptr<SqliteEngine> self = weak_from_this();
    // A design property: it takes writes where its table's SQL can be read,
    // and each write checks whether the design can take it.
    auto designed = [&](PropertyDef p, FieldProperty which) {
        if (!design.readable)
            return p;
        // The slot is picked by the property's place in FieldProperty: m_fieldWriters has six
        // places for its six values and must grow with them. The lambda copies which and gets the
        // field as owner, so one writer serves that property of every field.
        p.write = sharedWriter(m_fieldWriters[size_t(which)], [which](SqliteEngine &e, const ObjectPath &owner, const Variant &v) {
            // The number is passed beside the value itself: "42" arrives as text and as 42, while
            // "abc" arrives with no number.
            return e.writeFieldProperty(owner, which, v, toInt32(v));
        });
        return p;
    };
    // The type numbers a write of Type takes, as a list the dialog offers.
    PropertyDef typeProperty = designed(fixed("Type", DaoType::Integer, Variant::longInt(type)), FieldProperty::Type);
    // Only a Type that takes writes gets choices. There are two lists, as STRICT tables take other
    // types, each built once and shared by all fields; a failed lookup counts as not STRICT.
    if (typeProperty.write && entry) {
        const auto listed = tableListRow(*entry, context);
        const bool strict = listed && listed->strict;
        std::shared_ptr<const std::vector<PropertyChoice>> &kept = m_typeChoices[strict ? 1 : 0];
        if (!kept)
            kept = std::make_shared<const std::vector<PropertyChoice>>(typeChoices(strict));
        typeProperty.choices = kept;
    }
    std::vector<PropertyDef> props;
    props.reserve(kMostProperties);
    props.push_back(fieldValue(type));
    props.push_back(nameProperty());
    props.push_back(std::move(typeProperty));
    props.push_back(fixed("DeclaredType", DaoType::Text, textOrNull(c.declaredType, !c.declaredType.isEmpty())));
    props.push_back(designed(fixed("Size", DaoType::Long, Variant::longInt(daoSizeOfDeclared(c.declaredType))), FieldProperty::Size));
    props.push_back(designed(fixed("Required", DaoType::Boolean, c.notNull), FieldProperty::Required));
    props.push_back(designed(fixed("DefaultValue", DaoType::Text, c.defaultValue), FieldProperty::DefaultValue));
    // Without a readable declaration no CHECK can be told, so both properties are left out instead
    // of being shown empty.
    if (design.readable) {
        props.push_back(designed(fixed("ValidationRule", DaoType::Text, design.rule), FieldProperty::ValidationRule));
        props.push_back(designed(fixed("ValidationText", DaoType::Text, design.ruleName), FieldProperty::ValidationText));
    }
    props.push_back(fixed("OrdinalPosition", DaoType::Integer, Variant::longInt(c.cid)));
    props.push_back(fixed("Collation", DaoType::Text, collation));
    // The position counts from 1, so each column of a key over several columns shows true, not
    // just the first.
    props.push_back(fixed("PrimaryKey", DaoType::Boolean, c.primaryKey > 0));
    props.push_back(fixed("AutoIncrement", DaoType::Boolean, autoIncrement));
    if (c.hidden == 1)
        props.push_back(fixed("Hidden", DaoType::Boolean, true));
    if (!generated.isEmpty()) {
        props.push_back(fixed("Generated", DaoType::Text, generated));
        props.push_back(fixed("Expression", DaoType::Memo, textOrNull(expression, !expression.isEmpty())));
    }
    followChanges(props);
    return props;
}

// ---- indexes ----

Result<std::vector<IndexColumn>> SqliteEngine::indexColumns(const SchemaEntry &entry, const QString &context)
{
    // Parsed only for the text of expression terms; an automatic index has no SQL and needs none,
    // since its terms are plain columns.
    const auto decl = entry.hasSql ? parseIndex(entry.sql) : std::nullopt;
    // The pragma itself (seqno, cid, name, desc, coll, key, in key order): its
    // table-valued form runs the same pragma behind a virtual table.
    auto query = Statement::prepare(db(), QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(quoteIdentifier(entry.name)),
                                    context);
    if (!query)
        return query.error();
    Statement *cols = &*query;
    std::vector<IndexColumn> columns;
    for (;;) {
        auto r = cols->step();
        if (!r)
            return r.error();
        if (!*r)
            break;
        // Column 5 is the key flag. An index on (a) of an ordinary table gives two rows, a and the
        // rowid; only the first is kept.
        if (cols->integer(5) == 0)
            continue; // the rowid or key columns the index carries beside its own
        const int seq = int(cols->integer(0));
        IndexColumn c;
        c.name = cols->text(2);
        // For an index on (a, lower(b)) the second row has seqno 1 and no name, so terms[1],
        // "lower(b)", is shown. When the SQL could not be parsed or has too few terms, a
        // placeholder stands in.
        if (cols->isNull(2)) // an expression: shown as written
            c.name = (decl && seq < decl->terms.size()) ? decl->terms[seq] : QStringLiteral("(expression)");
        c.descending = cols->integer(3) != 0;
        columns.push_back(std::move(c));
    }
    // Every index has a key column: none means another connection dropped it
    // since the schema was last read.
    if (columns.empty())
        return notFound(context, QStringLiteral("index"), entry.name);
    return columns;
}

Result<std::vector<IndexColumn>> SqliteEngine::readIndexColumns(const QString &table, const QString &index)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot read the columns of index '%1' of table '%2'").arg(index, table);
    auto entry = findIndex(table, index, context);
    if (!entry)
        return entry.error();
    return indexColumns(*entry, context);
}

Result<std::vector<PropertyDef>> SqliteEngine::indexProperties(const QString &table, const QString &index)
{
    const QString context =
        QCoreApplication::translate("orv::Sqlite", "Cannot read the properties of index '%1' of table '%2'").arg(index, table);
    auto entry = findIndex(table, index, context);
    if (!entry)
        return entry.error();
    // Uniqueness, origin and the partial flag are not in sqlite_schema, so the index is looked up
    // a second time, among its table's index rows.
    auto rows = readIndexRows(entry->table, context);
    if (!rows)
        return rows.error();
    const auto listed = std::find_if(rows->begin(), rows->end(), [&](const IndexRow &r) { return r.name == index; });
    if (listed == rows->end())
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Sqlite", "%1: there is no such index.").arg(context));
    const bool unique = listed->unique;
    const bool primary = listed->origin == u"pk";
    const bool partial = listed->partial;

    const auto decl = entry->hasSql ? parseIndex(entry->sql) : std::nullopt;
    auto columns = indexColumns(*entry, context);
    if (!columns)
        return columns.error();
    // Each column gets its direction as a prefix: an index on (a, b DESC) gives "+a;-b".
    QStringList fields;
    for (const IndexColumn &c : *columns)
        fields.append((c.descending ? u'-' : u'+') + c.name);

    const std::weak_ptr<SqliteEngine> self = weak_from_this();
    // Unique of an index made by CREATE INDEX, Primary of one the engine
    // made for a constraint; each write checks whether the design can take it.
    PropertyDef uniqueProperty = fixed("Unique", DaoType::Boolean, unique);
    // An index has either Unique or Primary open to writes, not both: one with SQL of its own can
    // be made again from it, while an automatic one follows from a constraint of the table and
    // changes only with that.
    if (entry->hasSql)
        uniqueProperty.write = sharedWriter(m_indexUniqueWriter, [](SqliteEngine &e, const ObjectPath &owner, const Variant &v) {
            return e.writeIndexUnique(owner, v);
        });
    PropertyDef primaryProperty = fixed("Primary", DaoType::Boolean, primary);
    if (!entry->hasSql)
        primaryProperty.write = sharedWriter(m_indexPrimaryWriter, [](SqliteEngine &e, const ObjectPath &owner, const Variant &v) {
            return e.writeIndexPrimary(owner, v);
        });
    std::vector<PropertyDef> props;
    props.reserve(kMostProperties);
    props.push_back(nameProperty());
    props.push_back(std::move(uniqueProperty));
    props.push_back(std::move(primaryProperty));
    props.push_back(fixed("Fields", DaoType::Text, fields.join(u';')));
    props.push_back(fixed("IgnoreNulls", DaoType::Boolean, false));
    props.push_back(fixed("Partial", DaoType::Boolean, partial));
    // Null means either that the index is not partial or that its SQL could not be parsed; the
    // Partial property before it tells the two apart.
    props.push_back(fixed("Where", DaoType::Memo, textOrNull(decl ? decl->where : QString(), partial && decl)));
    // An automatic index shows an empty text here, where a table without SQL shows Null.
    props.push_back(fixed("SQL", DaoType::Memo, entry->hasSql ? entry->sql : QString()));
    // None of these values has a reader, so all but the name are stamped here and read again after
    // a change, such as a write of Unique.
    followChanges(props);
    return props;
}

} // namespace orv::sqlite
