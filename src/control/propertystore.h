#pragma once
// The container's property store, in which a host's form saves the control's
// properties: read under a default (the default when the key is missing) and
// write under a default (a value equal to the default is omitted; values of
// different types are never equal, so a string is always written when the
// default is a Boolean).

#include "orvale_export.h"
#include "variant.h"

#include <QMap>

class QSettings;

namespace orv {

class ORVALE_EXPORT PropertyStore {
public:
    virtual ~PropertyStore() = default;
    virtual Variant read(const QString &key, const Variant &defaultValue) = 0;
    virtual void write(const QString &key, const Variant &value, const Variant &defaultValue) = 0;
};

// A store in memory, for tests and for hosts that keep the values themselves.
class ORVALE_EXPORT MemoryPropertyStore : public PropertyStore {
public:
    Variant read(const QString &key, const Variant &defaultValue) override;
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;
    bool contains(const QString &key) const { return m_values.contains(key); }
    const QMap<QString, Variant> &values() const { return m_values; }
    void set(const QString &key, const Variant &value) { m_values.insert(key, value); }

private:
    QMap<QString, Variant> m_values;
};

// A store in a group of a QSettings file (not owned). Booleans are kept as
// "True"/"False", strings as they are; a read converts to the default's type.
class ORVALE_EXPORT SettingsPropertyStore : public PropertyStore {
public:
    SettingsPropertyStore(QSettings &settings, const QString &group);
    Variant read(const QString &key, const Variant &defaultValue) override;
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override;

private:
    QSettings &m_settings;
    QString m_group;
};

} // namespace orv
