#pragma once
/// @file propertystore.h
/// The container's property store, in which a host's form saves the
/// control's properties (Orvale::readProperties(), Orvale::writeProperties()).

#include "orvale_export.h"
#include "variant.h"

#include <QMap>

class QSettings;

namespace orv {

/// A store of named values: read under a default (the default when the key
/// is missing) and written under a default (a value equal to the default is
/// omitted; values of different types are never equal, so a string is always
/// written when the default is a Boolean). A host implements it over its own
/// storage, or uses one of the two below.
class ORVALE_EXPORT PropertyStore {
public:
    virtual ~PropertyStore() = default;
    /// The value stored under key, or defaultValue when there is none.
    virtual Variant read(const QString &key, const Variant &defaultValue) = 0;
    /// Stores value under key, or removes the key when value equals
    /// defaultValue (same type and value).
    virtual void write(const QString &key, const Variant &value, const Variant &defaultValue) = 0;
};

/// A store in memory, for tests and for hosts that keep the values themselves.
class ORVALE_EXPORT MemoryPropertyStore : public PropertyStore {
public:
    /// As PropertyStore::read().
    Variant read(const QString &key, const Variant &defaultValue) override;
    /// As PropertyStore::write().
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;
    /// Whether a value is stored under key.
    bool contains(const QString &key) const { return m_values.contains(key); }
    /// Everything stored, by key.
    const QMap<QString, Variant> &values() const { return m_values; }
    /// Stores value under key, whatever the default (to prepare a store).
    void set(const QString &key, const Variant &value) { m_values.insert(key, value); }

private:
    QMap<QString, Variant> m_values;
};

/// A store in a group of a QSettings file. Booleans are kept as
/// "True"/"False", strings as they are; a read converts to the default's type.
class ORVALE_EXPORT SettingsPropertyStore : public PropertyStore {
public:
    /// The store in group of settings, which must outlive it (not owned).
    SettingsPropertyStore(QSettings &settings, const QString &group);
    /// As PropertyStore::read().
    Variant read(const QString &key, const Variant &defaultValue) override;
    /// As PropertyStore::write().
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;

private:
    QSettings &m_settings;
    QString m_group;
};

} // namespace orv
