#pragma once
/// @file propertystore.h
/// The container's property store, in which a host's form saves the
/// control's properties (Orvale::readProperties(), Orvale::writeProperties()).

#include "orvale_export.h"
#include "variant.h"

#include <QMap>

#include <memory>

class QSettings;

namespace orv {

/// A store of named values: read under a default (the default when the key
/// is missing) and written under a default (a value equal to the default is
/// omitted; values of different types are never equal, so a string is always
/// written when the default is a Boolean). A host implements it over its own
/// storage, or uses one of the two below.
///
/// **Growth.** Should the control come to need more of a store, the new
/// question is a virtual function declared after these two, with a default
/// implementation made of read() and write(), so a host's store compiles
/// unchanged; it comes with a new minor version while the version is 0.x.
class ORVALE_EXPORT PropertyStore {
public:
    virtual ~PropertyStore();
    /// The value stored under key, or defaultValue when there is none.
    virtual Variant read(const QString &key, const Variant &defaultValue) = 0;
    /// Stores value under key, or removes the key when value equals
    /// defaultValue (same type and value).
    virtual void write(const QString &key, const Variant &value, const Variant &defaultValue) = 0;
};

/// A store in memory, for tests and for hosts that keep the values themselves.
class ORVALE_EXPORT MemoryPropertyStore : public PropertyStore {
public:
    /// An empty store.
    MemoryPropertyStore();
    /// A store holding what other holds.
    MemoryPropertyStore(const MemoryPropertyStore &other);
    /// Holds what other holds.
    MemoryPropertyStore &operator=(const MemoryPropertyStore &other);
    ~MemoryPropertyStore() override;
    /// As PropertyStore::read().
    Variant read(const QString &key, const Variant &defaultValue) override;
    /// As PropertyStore::write().
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;
    /// Whether a value is stored under key.
    bool contains(const QString &key) const;
    /// Everything stored, by key, as it is now.
    QMap<QString, Variant> values() const;
    /// Stores value under key, whatever the default (to prepare a store).
    void set(const QString &key, const Variant &value);

private:
    std::unique_ptr<class MemoryPropertyStorePrivate> d;
};

/// A store in a group of a QSettings file. Booleans are kept as
/// "True"/"False", strings as they are; a read converts to the default's type.
class ORVALE_EXPORT SettingsPropertyStore : public PropertyStore {
public:
    /// The store in group of settings, which it does not own. Should the
    /// settings be destroyed first, the store holds nothing from then on:
    /// every read gives its default and writes are dropped.
    SettingsPropertyStore(QSettings &settings, const QString &group);
    ~SettingsPropertyStore() override;
    /// As PropertyStore::read().
    Variant read(const QString &key, const Variant &defaultValue) override;
    /// As PropertyStore::write().
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;

private:
    Q_DISABLE_COPY(SettingsPropertyStore)
    std::unique_ptr<class SettingsPropertyStorePrivate> const d;
};

} // namespace orv
