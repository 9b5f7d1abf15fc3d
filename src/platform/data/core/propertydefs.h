#pragma once
// Making the property lists engines hand to the data-access objects
// (engine.h PropertyDef): fixed values, the Name property, a field's Value,
// and values read (and written) through an engine on demand; and how the
// engines' messages name an object.
//
// A computed property holds its engine weakly, so a property list kept
// alone does not keep a file or a connection open; once the engine is gone,
// reading or writing it fails with ObjectRequired.

#include "engine.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

namespace orv::props {

// A property's name from the engine's literal, made once per thread and then
// shared by every list that names it (a large schema lists the same dozen
// names a hundred thousand times). Found by where the text is, and checked
// against it, so that text in a reused buffer still gets its own name.
inline QString nameOf(const char *literal)
{
    thread_local QHash<const char *, QString> names;
    auto it = names.find(literal);
    if (it == names.end())
        it = names.insert(literal, QString::fromLatin1(literal));
    else if (*it != QLatin1StringView(literal))
        *it = QString::fromLatin1(literal);
    return *it;
}

inline PropertyDef fixed(const char *name, int type, Variant value)
{
    PropertyDef p;
    p.name = nameOf(name);
    p.type = type;
    p.value = std::move(value);
    return p;
}

// The Name property: read and written through its owner (renaming).
inline PropertyDef nameProperty()
{
    PropertyDef p;
    p.name = QStringLiteral("Name");
    p.type = DaoType::Text;
    p.isName = true;
    return p;
}

// A field's Value, which has no value outside a record set.
inline PropertyDef fieldValue(int type)
{
    PropertyDef p;
    p.name = QStringLiteral("Value");
    p.type = type;
    static const PropertyReader noRecord = [](const ObjectPath &) -> Result<Variant> {
        return makeError(ErrorNumber::NoCurrentRecord,
                         QCoreApplication::translate("orv::Dao", "No current record: a field's value can only be read in a record set."));
    };
    p.read = noRecord;
    return p;
}

// A table's RecordCount: read on its own, the exact count (count, which may
// take long and can be stopped); listed, what the engine knows without
// counting, saying which: the number it keeps, "N (estimated)" from its
// statistics, or "(not counted)".
inline PropertyDef recordCount(const Result<std::optional<KnownRecordCount>> &known, PropertyReader count)
{
    PropertyDef p;
    p.name = nameOf("RecordCount");
    p.type = DaoType::Long;
    p.read = std::move(count);
    p.listedValue = true;
    if (!known || !*known) {
        p.value = Variant(QStringLiteral("(not counted)"));
    } else {
        const qint64 n = (*known)->records;
        const Variant number = n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()
                                   ? Variant::longInt(qint32(n))
                                   : Variant::longLong(n);
        p.value = (*known)->estimated ? Variant(number.toText() + QStringLiteral(" (estimated)")) : number;
    }
    return p;
}

// How messages name objects: "table 'A'", "view 'V'", "field 'f' of table 'T'".
inline QString describe(const ObjectPath &path)
{
    switch (path.kind) {
    case ObjectKind::TableDef:
        return QCoreApplication::translate("orv::Dao", "table '%1'").arg(path.name);
    case ObjectKind::QueryDef:
        return QCoreApplication::translate("orv::Dao", "view '%1'").arg(path.name);
    case ObjectKind::Field:
        return QCoreApplication::translate("orv::Dao", "field '%1' of table '%2'").arg(path.name, path.table);
    case ObjectKind::Index:
        return QCoreApplication::translate("orv::Dao", "index '%1' of table '%2'").arg(path.name, path.table);
    default:
        return QCoreApplication::translate("orv::Dao", "the database");
    }
}

inline Error engineGone()
{
    return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::Dao", "The database is no longer open."));
}

template<class E>
using Reader = std::function<Result<Variant>(E &, const ObjectPath &)>;
template<class E>
using Writer = std::function<Status(E &, const ObjectPath &, const Variant &)>;

// The property p, written through the engine while it lives.
template<class E>
PropertyDef writable(PropertyDef p, const std::weak_ptr<E> &engine, std::type_identity_t<Writer<E>> write)
{
    p.write = [engine, write = std::move(write)](const ObjectPath &owner, const Variant &v) -> Status {
        auto e = engine.lock();
        if (!e)
            return engineGone();
        return write(*e, owner, v);
    };
    return p;
}

// A property read through the engine while it lives; without write it is read-only.
template<class E>
PropertyDef computed(const std::weak_ptr<E> &engine, const char *name, int type,
                     std::type_identity_t<Reader<E>> read, std::type_identity_t<Writer<E>> write = {})
{
    PropertyDef p;
    p.name = nameOf(name);
    p.type = type;
    p.read = [engine, read = std::move(read)](const ObjectPath &owner) -> Result<Variant> {
        auto e = engine.lock();
        if (!e)
            return engineGone();
        return read(*e, owner);
    };
    return write ? writable(std::move(p), engine, std::move(write)) : p;
}

} // namespace orv::props
