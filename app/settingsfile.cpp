/*
 * Opens the window's settings as an INI file, first copying the values over from the older path
 * when only that one exists.
 */
#include "settingsfile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orv {

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

QString settingsFile()
{
    return configFolder() + QStringLiteral("/orvale/orvale.ini");
}

QString oldSettingsFile()
{
    return configFolder() + QStringLiteral("/Orvale/orvale.ini");
}

std::unique_ptr<QSettings> openSettings()
{
    const QString file = settingsFile();
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    const QString old = oldSettingsFile();
    // On a file system that ignores case both paths name one file, so nothing is copied.
    if (!QFileInfo::exists(file) && QFileInfo(old).isFile()) {
        const QSettings before(old, QSettings::IniFormat);
        for (const QString &key : before.allKeys())
            settings->setValue(key, before.value(key));
        // Written out at once, so that the next start finds the new file and does not copy again.
        settings->sync();
    }
    return settings;
}

} // namespace orv
