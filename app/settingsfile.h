#pragma once
// Where the window keeps its settings (the control's flags, the recent files,
// the window's size): orvale/orvale.ini in the user's configuration folder of
// the XDG base directories ($XDG_CONFIG_HOME, ~/.config when unset), found
// through QStandardPaths.
//
// Versions before kept them in Orvale/orvale.ini there; while the new file
// does not exist yet, what the old one holds is read into it once. The old
// file is left as it was.

#include <QString>

#include <memory>

class QSettings;

namespace orv {

// The settings file's path.
QString settingsFile();
// The path an earlier version used.
QString oldSettingsFile();
// The window's settings, taken over from the old file first when the new one
// does not exist yet.
std::unique_ptr<QSettings> openSettings();

} // namespace orv
