#pragma once
// The program's and the control's pictures, drawn from their SVG sources in
// this folder (compiled in as resources) at the sizes a window manager and
// Qt Designer ask for. Drawn with QSvgRenderer, so no image-format plugin
// needs to be installed. The first call needs a QGuiApplication.

#include <QIcon>

namespace orv::Icons {

// The orvale program's icon (its windows; the .desktop file names the same picture).
QIcon program();
// The control in Qt Designer's widget box.
QIcon widget();

} // namespace orv::Icons
