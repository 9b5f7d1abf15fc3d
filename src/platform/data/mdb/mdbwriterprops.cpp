// Writing property values where the file keeps them: a text field's size in
// its table's definition, everything else in the owner's stored properties
// (see mdbwriter.h).

#include "mdbwriter_p.h"

#include "mdbformat.h"
#include "mdbnames.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>
#include <cstring>

namespace orv::mdb {

namespace {

// Counted in UTF-16 units, as QString::size() does, so a full property takes 510 bytes in the
// blob. encodeValue applies it to Text values only; a Memo has no limit here.
constexpr int kMaxTextProperty = 255;
// In characters, while the definition stores bytes: writeSize doubles the number, so 255 becomes a
// column length of 510.
constexpr int kMaxTextField = 255;

// The summary and user-defined properties live on these objects of the
// Databases container (their Type is 0x800b, stored as a signed Integer).
constexpr int kDocumentType = -32757;

// Properties of which the file keeps no empty copy: writeProperty takes the entry away when one of
// these is given Null, Empty or "". A text property missing from this list, such as one a user
// added, is stored with an empty value instead. Names are matched exactly, case included.
const QStringList &removedWhenEmpty()
{
    static const QStringList names = {
        QStringLiteral("Description"),    QStringLiteral("Caption"),        QStringLiteral("Format"),
        QStringLiteral("InputMask"),      QStringLiteral("DefaultValue"),   QStringLiteral("ValidationRule"),
        QStringLiteral("ValidationText"),
    };
    return names;
}

} // namespace

// The type a property gets when the owner does not store it yet; once an entry exists,
// writeProperty goes by the type of that entry. The lists are built on first use and live as long
// as the program, so callers may keep the reference. A kind without a list gets the empty one,
// never an error.
const std::vector<StandardProperty> &standardProperties(ObjectKind owner)
{
    // DefaultValue is the one Memo here, so a new default may be longer than 255 characters, while
    // a new ValidationRule or Description may not.
    static const std::vector<StandardProperty> field = {
        {QStringLiteral("Required"), JetType::Boolean},     {QStringLiteral("AllowZeroLength"), JetType::Boolean},
        {QStringLiteral("DefaultValue"), JetType::Memo},    {QStringLiteral("ValidationRule"), JetType::Text},
        {QStringLiteral("ValidationText"), JetType::Text},  {QStringLiteral("Description"), JetType::Text},
        {QStringLiteral("Caption"), JetType::Text},         {QStringLiteral("Format"), JetType::Text},
        {QStringLiteral("InputMask"), JetType::Text},
    };
    static const std::vector<StandardProperty> table = {
        {QStringLiteral("Description"), JetType::Text},
        {QStringLiteral("ValidationRule"), JetType::Text},
        {QStringLiteral("ValidationText"), JetType::Text},
    };
    static const std::vector<StandardProperty> query = {{QStringLiteral("Description"), JetType::Text}};
    // These names also decide where a value goes: writeProperty puts a summary property that
    // neither document object holds yet into SummaryInfo, and refuses a name that is neither
    // stored nor listed here.
    static const std::vector<StandardProperty> database = {
        {QStringLiteral("Title"), JetType::Text},    {QStringLiteral("Subject"), JetType::Text},
        {QStringLiteral("Author"), JetType::Text},   {QStringLiteral("Manager"), JetType::Text},
        {QStringLiteral("Company"), JetType::Text},  {QStringLiteral("Category"), JetType::Text},
        {QStringLiteral("Keywords"), JetType::Text}, {QStringLiteral("Comments"), JetType::Text},
        {QStringLiteral("Hyperlink base"), JetType::Text},
    };
    static const std::vector<StandardProperty> none;
    switch (owner) {
    case ObjectKind::Field: return field;
    case ObjectKind::TableDef: return table;
    case ObjectKind::QueryDef: return query;
    case ObjectKind::Database: return database;
    default: return none;
    }
}

// Judges by owner, name and type alone and looks at no stored value, so a true answer does not
// promise that the write will succeed: writeProperty may still refuse the value or what the rows
// hold. The type must be the one the entry has, or the standard one when there is no entry.
bool isWritableStoredProperty(ObjectKind owner, const QString &name, int jetType)
{
    switch (jetType) {
    case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long: case JetType::Money:
    case JetType::Float: case JetType::Double: case JetType::DateTime: case JetType::Text: case JetType::Memo:
        break;
    default:
        return false; // binary values, GUIDs: nothing a text box can give
    }
    // What the engine keeps for itself: how a calculated field is computed,
    // an append-only memo's history, the text compression the definition
    // records, the names and types the objects carry.
    static const QStringList engines = {
        QStringLiteral("Name"),        QStringLiteral("Type"),          QStringLiteral("Expression"),
        QStringLiteral("ResultType"),  QStringLiteral("AppendOnly"),    QStringLiteral("UnicodeCompression"),
        QStringLiteral("GUID"),        QStringLiteral("NameMap"),       QStringLiteral("SQL"),
    };
    if (engines.contains(name))
        return false;
    // An index has no property that can be written this way, whatever its name or type.
    return owner != ObjectKind::Index;
}

namespace write {

namespace {

// Low byte first, with no terminator and no length: "A" gives 41 00. A character outside the basic
// plane is two QChars and so gives four bytes, and it counts as two against the 255 limit.
QByteArray utf16(const QString &s)
{
    QByteArray b;
    b.reserve(s.size() * 2);
    for (QChar c : s)
        b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return b;
}

// Copies the value's bytes as they lie in memory, so the result is little-endian only because the
// host is. The width is that of T, which is why callers cast first: qint16(5) gives 05 00,
// qint32(5) gives 05 00 00 00.
template<class T>
QByteArray littleEndian(T v)
{
    QByteArray b(int(sizeof(T)), '\0');
    memcpy(b.data(), &v, sizeof(T));
    return b;
}

// The value in the stored form of `type`; the old value's width kept for a
// Boolean (some are stored in 2 or 4 bytes).
Result<QByteArray> encodeValue(const Change &c, const QString &property, int type, const Variant &value,
                               const QByteArray &old)
{
    auto mismatch = [&](const QString &want) {
        return c.refuse(ErrorNumber::TypeMismatch, QCoreApplication::translate("orv::Access", "'%1' is not %2.").arg(value.toText(), want));
    };
    // Tells two failures apart: a value that is no whole number is a type mismatch, one outside
    // the limits is an invalid argument. Writing 300 to a Byte gives "300 is out of the range of a
    // Byte (0 to 255)". Callers can narrow the result without losing bits, since the limits are
    // those of the stored type.
    auto whole = [&](qint64 lo, qint64 hi, const QString &want) -> Result<qint64> {
        auto n = value.toInt64();
        if (!n)
            return mismatch(want);
        if (*n < lo || *n > hi)
            return c.refuse(ErrorNumber::InvalidProcedureCall,
                            QCoreApplication::translate("orv::Access", "%1 is out of the range of %2 (%3 to %4).").arg(*n).arg(want).arg(lo).arg(hi));
        return *n;
    };
    switch (type) {
    case JetType::Boolean: {
        auto b = value.toBool();
        if (!b)
            return mismatch(QCoreApplication::translate("orv::Access", "True or False"));
        // Only the widths 2 and 4 are kept; a new entry, or one of another width, gets a single
        // byte. The flag goes in the first byte and the rest stay zero, so True over an old
        // two-byte value becomes 01 00.
        QByteArray out(old.size() == 2 || old.size() == 4 ? old.size() : 1, '\0');
        out[0] = *b ? 1 : 0;
        return out;
    }
    case JetType::Byte: {
        auto n = whole(0, 255, QCoreApplication::translate("orv::Access", "a Byte"));
        if (!n)
            return n.error();
        return QByteArray(1, char(*n));
    }
    case JetType::Integer: {
        auto n = whole(-32768, 32767, QCoreApplication::translate("orv::Access", "an Integer"));
        if (!n)
            return n.error();
        return littleEndian(qint16(*n));
    }
    case JetType::Long: {
        auto n = whole(-2147483648LL, 2147483647LL, QCoreApplication::translate("orv::Access", "a Long Integer"));
        if (!n)
            return n.error();
        return littleEndian(qint32(*n));
    }
    // Currency is stored as a 64-bit count of ten-thousandths: 12.5 becomes 125000. A value that
    // is already Currency hands over its scaled number directly, which spares it a trip through
    // double and the rounding that brings.
    case JetType::Money: {
        if (value.type() == Variant::Currency)
            return littleEndian(qint64(value.currencyScaledValue()));
        auto d = value.toDouble();
        // The bound is the largest whole amount whose 10000-fold still fits a qint64, so llround
        // below cannot overflow. NaN and infinity have to be caught here too, as they have no
        // integer form.
        if (!d || !std::isfinite(*d) || std::abs(*d) > 922337203685477.0)
            return mismatch(QCoreApplication::translate("orv::Access", "a Currency amount"));
        return littleEndian(qint64(std::llround(*d * 10000)));
    }
    case JetType::Float: case JetType::Double: {
        auto d = value.toDouble();
        if (!d)
            return mismatch(QCoreApplication::translate("orv::Access", "a number"));
        return type == JetType::Float ? littleEndian(float(*d)) : littleEndian(*d);
    }
    // Tried in this order: a real date, then ISO text, then a number taken as the date serial
    // itself. The stored double counts days from 30 December 1899, so "2024-03-01" is written as
    // 45352.0 and a time of day is the fraction.
    case JetType::DateTime: {
        if (value.type() == Variant::Date)
            return littleEndian(value.oleDateValue());
        const QString text = value.toText().trimmed();
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (dt.isValid())
            return littleEndian(Variant::date(dt).oleDateValue());
        auto d = value.toDouble();
        if (!d)
            return mismatch(QCoreApplication::translate("orv::Access", "a date"));
        return littleEndian(*d);
    }
    case JetType::Text: case JetType::Memo: {
        // Null is written as no bytes at all, the same as "". That matters for text properties
        // outside removedWhenEmpty, which keep an entry with an empty value.
        const QString text = value.isNull() ? QString() : value.toText();
        if (type == JetType::Text && text.size() > kMaxTextProperty)
            return c.refuse(ErrorNumber::InvalidProcedureCall,
                            QCoreApplication::translate("orv::Access", "the value is %1 characters long; the property holds at most %2.")
                                .arg(text.size()).arg(kMaxTextProperty));
        return utf16(text);
    }
    default:
        return c.refuse(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::Access", "the property '%1' is read-only.").arg(property));
    }
}

// The rows of a table whose value in column satisfies `hit`.
Result<qint64> countRows(Change &c, const CatalogRow &table, int column,
                         const std::function<bool(const Variant &)> &hit)
{
    auto t = c.system(table.name);
    if (!t)
        return t.error();
    auto ids = (*t)->rowIds();
    if (!ids)
        return ids.error();
    qint64 n = 0;
    for (const store::RowId &id : *ids) {
        auto row = (*t)->read(id);
        if (!row)
            return row.error();
        auto v = (*t)->value(*row, column);
        if (!v)
            return v.error();
        if (hit(*v))
            ++n;
    }
    return n;
}

// A refusal that counts rows: `one` for a single row, `many` (with %1 the
// count) otherwise; whole sentences, so that a translation can word each.
QString rowsHold(qint64 n, const char *one, const char *many)
{
    return n == 1 ? QCoreApplication::translate("orv::Access", one)
                  : QCoreApplication::translate("orv::Access", many).arg(n);
}

// Changes the column length in the table definition and leaves the rows as they are. Checks run
// before the definition is altered, and the table's update time is set only when something was
// written.
Status writeSize(Change &c, CatalogRow &table, const QString &field, const Variant &value)
{
    auto def = c.definition(table);
    if (!def)
        return def.error();
    StoredColumn *col = def->column(field);
    if (!col)
        return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no field named '%1'.").arg(field));
    if (col->type() != JetType::Text || col->isCalculated())
        return c.refuse(ErrorNumber::ReadOnlyProperty,
                        QCoreApplication::translate("orv::Access", "only a text field's size can change without every row being written again."));
    auto n = value.toInt64();
    if (!n)
        return c.refuse(ErrorNumber::TypeMismatch, QCoreApplication::translate("orv::Access", "'%1' is not a number of characters.").arg(value.toText()));
    if (*n < 1 || *n > kMaxTextField)
        return c.refuse(ErrorNumber::InvalidProcedureCall,
                        QCoreApplication::translate("orv::Access", "a text field holds 1 to %1 characters.").arg(kMaxTextField));
    // The definition holds bytes at two per character: a size of 50 is a length of 100. Asking for
    // the size the field already has ends here without a write, so DateUpdate stays as it was.
    const int chars = int(*n);
    if (chars * 2 == col->length())
        return {};
    // Only shrinking can strand data, so a larger size skips the scan. Going from 50 to 20
    // compares 40 with 100 and counts the rows whose text has more than 20 characters; text of
    // exactly 20 still fits.
    if (chars * 2 < col->length()) {
        auto t = c.system(table.name);
        if (!t)
            return t.error();
        const int column = (*t)->column(field);
        auto longer = countRows(c, table, column, [&](const Variant &v) { return !v.isNull() && v.toText().size() > chars; });
        if (!longer)
            return longer.error();
        if (*longer > 0)
            return c.refuse(ErrorNumber::ConversionLoss,
                            rowsHold(*longer, QT_TRANSLATE_NOOP("orv::Access", "1 row holds longer text than %1 characters."),
                                     QT_TRANSLATE_NOOP("orv::Access", "%1 rows hold longer text than %2 characters."))
                                .arg(chars));
    }
    // `col` points into `*def`, so this edits the copy that writeDefinition takes next; without
    // that call the new length would be lost.
    col->setLength(chars * 2);
    if (Status s = c.writeDefinition(table, *def); !s)
        return s;
    return c.touch(table);
}

// What the rows hold that the new value of Required or AllowZeroLength would
// not take.
Status checkRows(Change &c, CatalogRow &table, const StoredColumn &col, const QString &property, bool on)
{
    // Turning Required off needs no look at the rows, as every row satisfies a looser rule.
    if (property == QStringLiteral("Required") && on) {
        if (col.isCalculated() || col.type() == JetType::Complex)
            return c.refuse(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "a calculated or complex field cannot be required."));
        auto t = c.system(table.name);
        if (!t)
            return t.error();
        // The store numbers columns in its own way, so the index is asked of it by name and not
        // taken from the definition's column.
        auto nulls = countRows(c, table, (*t)->column(col.name), [](const Variant &v) { return v.isNull(); });
        if (!nulls)
            return nulls.error();
        if (*nulls > 0)
            return c.refuse(ErrorNumber::NullInRequired, rowsHold(*nulls, QT_TRANSLATE_NOOP("orv::Access", "1 row holds Null in it."),
                                                                     QT_TRANSLATE_NOOP("orv::Access", "%1 rows hold Null in it.")));
    }
    if (property == QStringLiteral("AllowZeroLength")) {
        const bool text = col.type() == JetType::Text || col.type() == JetType::Memo;
        if (on && !text)
            return c.refuse(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::Access", "only text and memo fields hold zero-length text."));
        if (!on && text) {
            auto t = c.system(table.name);
            if (!t)
                return t.error();
            auto empty = countRows(c, table, (*t)->column(col.name),
                                   [](const Variant &v) { return !v.isNull() && v.toText().isEmpty(); });
            if (!empty)
                return empty.error();
            if (*empty > 0)
                return c.refuse(ErrorNumber::RuleBroken, rowsHold(*empty, QT_TRANSLATE_NOOP("orv::Access", "1 row holds zero-length text in it."),
                                                                     QT_TRANSLATE_NOOP("orv::Access", "%1 rows hold zero-length text in it.")));
        }
    }
    return {};
}

// Gives 0 for a property that is not standard for this kind of owner. writeProperty uses that both
// as "no type known", which it refuses, and as a plain yes or no.
int standardType(ObjectKind kind, const QString &property)
{
    for (const StandardProperty &p : standardProperties(kind))
        if (p.name == property)
            return p.jetType;
    return 0;
}

} // namespace

// Runs in three stages: find the catalog row and the block that hold the property, settle its type
// and whether the value is stored or taken away, then write the blob and touch the object. A
// field's Size leaves early for writeSize, as it lives in the definition. A value equal to the
// stored one returns success before any write.
Status writeProperty(Change &c, const ObjectPath &owner, const QString &property, const Variant &value)
{
    CatalogRow *object = nullptr;
    // Empty means the block of the object itself; for a field it becomes the field's name, so all
    // fields of a table share one blob on the table's catalog row.
    QString block; // the owner's block in the object's properties
    const StoredColumn *column = nullptr;
    StoredTableDef def;
    // Given to entries that are new; an existing entry keeps its own. Database properties use 0.
    quint8 newDdl = 1;
    switch (owner.kind) {
    case ObjectKind::Database: {
        CatalogRow *summary = c.object(QStringLiteral("SummaryInfo"), kDocumentType);
        CatalogRow *user = c.object(QStringLiteral("UserDefined"), kDocumentType);
        // Looks only in the unnamed block. An absent object or a blob that cannot be decoded
        // counts as not having the property, so the search goes on to the next candidate.
        auto has = [&](CatalogRow *r) {
            if (!r)
                return false;
            auto blob = decodePropertyBlob(QByteArrayView(r->lvProp));
            return blob && blob->block(QString()) && blob->block(QString())->entry(property);
        };
        // Where the property is already stored wins, SummaryInfo before UserDefined, so a value is
        // replaced in place and not doubled in the other object. A summary property stored
        // nowhere, say Title, goes to SummaryInfo; an unknown name stored nowhere leaves null and
        // is refused below.
        object = has(summary) ? summary : has(user) ? user : standardType(owner.kind, property) ? summary : nullptr;
        if (!object)
            return c.refuse(standardType(owner.kind, property) ? ErrorNumber::NotSupported : ErrorNumber::ReadOnlyProperty,
                            standardType(owner.kind, property)
                                ? QCoreApplication::translate("orv::Access", "the file has no summary information object to hold it.")
                                : QCoreApplication::translate("orv::Access", "the property '%1' is read-only.").arg(property));
        newDdl = 0;
        break;
    }
    case ObjectKind::TableDef:
        object = c.table(owner.name);
        if (!object || object->isSystem())
            return c.refuse(object ? ErrorNumber::NotSupported : ErrorNumber::ItemNotFound,
                            object ? QCoreApplication::translate("orv::Access", "it is a system table.")
                                   : QCoreApplication::translate("orv::Access", "there is no table named '%1'.").arg(owner.name));
        break;
    case ObjectKind::QueryDef:
        object = c.query(owner.name);
        if (!object)
            return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no query named '%1'.").arg(owner.name));
        break;
    case ObjectKind::Field: {
        object = c.table(owner.table);
        if (!object || object->isSystem())
            return c.refuse(object ? ErrorNumber::NotSupported : ErrorNumber::ItemNotFound,
                            object ? QCoreApplication::translate("orv::Access", "it belongs to a system table.")
                                   : QCoreApplication::translate("orv::Access", "there is no table named '%1'.").arg(owner.table));
        // Handled before the blob is read, since no property entry is involved. designable also
        // turns away linked tables, whose definition is not in this file.
        if (property == QStringLiteral("Size")) {
            auto t = c.designable(owner.table);
            if (!t)
                return t.error();
            return writeSize(c, **t, owner.name, value);
        }
        static const QStringList design = {QStringLiteral("Required"), QStringLiteral("AllowZeroLength"),
                                           QStringLiteral("DefaultValue"), QStringLiteral("ValidationRule"),
                                           QStringLiteral("ValidationText")};
        // A link still takes properties that only affect display, such as Caption or Format; those
        // in `design` would claim a rule that the source table does not enforce.
        if (object->type != Type::Table && design.contains(property))
            return c.refuse(ErrorNumber::NotSupported,
                            QCoreApplication::translate("orv::Access", "'%1' is a linked table: its design belongs to its source.").arg(owner.table));
        if (object->type == Type::Table) {
            auto d = c.definition(*object);
            if (!d)
                return d.error();
            // Moved into the variable declared outside the switch because `column` points into it
            // and is used after the switch ends. For a linked table `column` stays null: its
            // fields cannot be looked up here, so the name is taken as given.
            def = std::move(*d);
            column = def.column(owner.name);
            if (!column)
                return c.refuse(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "there is no field named '%1'.").arg(owner.name));
        }
        block = owner.name;
        break;
    }
    default:
        return c.refuse(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::Access", "the property '%1' is read-only.").arg(property));
    }

    auto blob = c.properties(*object);
    if (!blob)
        return blob.error();
    const BlobBlock *b = blob->block(block);
    const BlobEntry *existing = b ? b->entry(property) : nullptr;
    // The stored type takes precedence over the standard one, so a Description kept as Memo stays
    // Memo and is not held to 255 characters. A property with neither an entry nor a standard type
    // gives 0 and is refused as read-only.
    const int type = existing ? existing->type : standardType(owner.kind, property);
    if (type == 0 || !isWritableStoredProperty(owner.kind, property, type))
        return c.refuse(ErrorNumber::ReadOnlyProperty, QCoreApplication::translate("orv::Access", "the property '%1' is read-only.").arg(property));

    // The text test covers values that are neither Null nor Empty but read as "", such as an edit
    // box that was cleared.
    const bool empty = value.isNull() || value.isEmpty()
                       || ((type == JetType::Text || type == JetType::Memo) && value.toText().isEmpty());
    // A field's Required and AllowZeroLength are False where nothing is
    // stored: False is written by taking the stored one away.
    const bool offByDefault = owner.kind == ObjectKind::Field && type == JetType::Boolean
                              && (property == QStringLiteral("Required") || property == QStringLiteral("AllowZeroLength"))
                              && !value.isNull() && value.toBool().ok() && !*value.toBool();
    // The database's summary, too, holds only what was filled in.
    const bool summary = owner.kind == ObjectKind::Database && standardType(owner.kind, property) != 0;
    // Clearing a Caption removes its entry, and clearing one that was never stored returns without
    // a write. An empty value for a property outside the list goes on to encodeValue, where a
    // number or Boolean type may refuse it.
    if ((empty && (removedWhenEmpty().contains(property) || summary)) || offByDefault) {
        if (!existing)
            return {};
        blob->remove(block, property);
    } else {
        // The old bytes are passed along for the width of a Boolean. Thanks to that, the
        // comparison below sees equal bytes when True is written over a True stored as 01 00, and
        // no write takes place.
        auto bytes = encodeValue(c, property, type, value, existing ? existing->value : QByteArray());
        if (!bytes)
            return bytes.error();
        if (existing && existing->value == *bytes)
            return {};
        // `column` is set only for a field of a local table, so this scan is skipped for tables,
        // queries and the database. It must come before blob->set, so that a refusal leaves the
        // blob unchanged.
        if (column && type == JetType::Boolean)
            if (Status s = checkRows(c, *object, *column, property, (*bytes)[0] != 0); !s)
                return s;
        // The blob's own error is passed through refuse so that the message starts with the
        // context of this change, like the other refusals.
        if (Status s = blob->set(block, property, quint8(type), existing ? existing->ddl : newDdl, *bytes); !s)
            return c.refuse(s.error().number, s.error().description);
    }
    if (Status s = c.setProperties(*object, *blob); !s)
        return s;
    // The database's document objects are left without a new DateUpdate; tables and queries get
    // one, and for a field it is the table that is touched.
    return owner.kind == ObjectKind::Database ? Status() : c.touch(*object);
}

} // namespace write

} // namespace orv::mdb
