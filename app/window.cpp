#include "gui.h"

#include "mainwindow.h"
#include "settingsfile.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

namespace orv {

int runWindow(const QString &file)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    MainWindow window(settings.get());
    window.show();
    // The one load of the start, once the window is up: a slow file (or one
    // that asks for another) finds it there.
    QTimer::singleShot(0, &window, [&window, file] { window.openAtStart(file); });
    return QApplication::exec();
}

} // namespace orv
