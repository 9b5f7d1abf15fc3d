/*
 * Keeps named values in a map or in a group of a QSettings. Both stores drop a value equal to its
 * default, so a read needs the default used for writing: True written under True leaves no entry
 * and would read as False under False.
 */
#include "propertystore.h"

#include <QSettings>

namespace orv {

Variant MemoryPropertyStore::read(const QString &key, const Variant &defaultValue)
{
    return m_values.value(key, defaultValue);
}

void MemoryPropertyStore::write(const QString &key, const Variant &value, const Variant &defaultValue)
{
    // Removing the key also clears an older value: after False, writing True under True must not
    // leave False behind.
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

SettingsPropertyStore::SettingsPropertyStore(QSettings &settings, const QString &group)
    : m_settings(settings), m_group(group)
{
}

Variant SettingsPropertyStore::read(const QString &key, const Variant &defaultValue)
{
    const QString path = m_group + QLatin1Char('/') + key;
    if (!m_settings.contains(path))
        return defaultValue;
    const QString text = m_settings.value(path).toString();
    if (defaultValue.type() == Variant::Boolean) {
        if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"-1" || text == u"1")
            return Variant(true);
        if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
            return Variant(false);
        // Text that is neither form counts as missing: "yes" reads as True under True and as False
        // under False.
        return defaultValue;
    }
    return Variant(text);
}

void SettingsPropertyStore::write(const QString &key, const Variant &value, const Variant &defaultValue)
{
    const QString path = m_group + QLatin1Char('/') + key;
    if (value == defaultValue)
        m_settings.remove(path);
    else
        m_settings.setValue(path, value.toText());
}

} // namespace orv
