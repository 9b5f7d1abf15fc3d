/*
 * Keeps named property values either in a map in memory or as text in one group of a QSettings.
 * Both stores drop a key whose value equals the default given to the write, so a later read
 * recovers that value only if it passes the same default. The map hands a Variant back as it was
 * stored, while the settings store rebuilds it from text, guided by the type of the read's
 * default.
 */
#include "propertystore.h"

#include <QPointer>
#include <QSettings>

namespace orv {

PropertyStore::~PropertyStore() = default;

class MemoryPropertyStorePrivate {
public:
    QMap<QString, Variant> values;
};

MemoryPropertyStore::MemoryPropertyStore() : d(std::make_unique<MemoryPropertyStorePrivate>()) {}
MemoryPropertyStore::MemoryPropertyStore(const MemoryPropertyStore &other)
    : PropertyStore(), d(std::make_unique<MemoryPropertyStorePrivate>(*other.d))
{
}
MemoryPropertyStore &MemoryPropertyStore::operator=(const MemoryPropertyStore &other)
{
    *d = *other.d;
    return *this;
}
// Defaulted here, where the private class is complete, because unique_ptr needs the full type to
// delete it.
MemoryPropertyStore::~MemoryPropertyStore() = default;

Variant MemoryPropertyStore::read(const QString &key, const Variant &defaultValue)
{
    return d->values.value(key, defaultValue);
}

void MemoryPropertyStore::write(const QString &key, const Variant &value, const Variant &defaultValue)
{
    if (value == defaultValue)
        d->values.remove(key);
    else
        d->values.insert(key, value);
}

bool MemoryPropertyStore::contains(const QString &key) const { return d->values.contains(key); }
QMap<QString, Variant> MemoryPropertyStore::values() const { return d->values; }
void MemoryPropertyStore::set(const QString &key, const Variant &value) { d->values.insert(key, value); }

class SettingsPropertyStorePrivate {
public:
    QPointer<QSettings> settings; // not owned; null once the settings are gone
    QString group;
};

SettingsPropertyStore::SettingsPropertyStore(QSettings &settings, const QString &group)
    : d(std::make_unique<SettingsPropertyStorePrivate>(SettingsPropertyStorePrivate{&settings, group}))
{
}

SettingsPropertyStore::~SettingsPropertyStore() = default;

Variant SettingsPropertyStore::read(const QString &key, const Variant &defaultValue)
{
    const QString path = d->group + QLatin1Char('/') + key;
    if (!d->settings || !d->settings->contains(path))
        return defaultValue;
    const QString text = d->settings->value(path).toString();
    // Text that is no known Boolean spelling, such as "yes", gives the caller's default, not
    // False.
    if (defaultValue.type() == Variant::Boolean) {
        if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"-1" || text == u"1")
            return Variant(true);
        if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
            return Variant(false);
        return defaultValue;
    }
    return Variant(text);
}

void SettingsPropertyStore::write(const QString &key, const Variant &value, const Variant &defaultValue)
{
    if (!d->settings)
        return;
    const QString path = d->group + QLatin1Char('/') + key;
    // Removing the key clears an earlier value: ShowCounts saved as true, then written as false
    // under a false default, must not read back as true.
    if (value == defaultValue)
        d->settings->remove(path);
    else
        d->settings->setValue(path, value.toText());
}

} // namespace orv
