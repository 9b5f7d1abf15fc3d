#include "cli.h"

#include "mainwindow.h"
#include "orvale.h"

#include <QApplication>
#include <QSettings>

namespace orv {

int runWindow(const QStringList &args)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvale"), QStringLiteral("orvale"));
    MainWindow window(&settings);
    window.show();
    if (!args.isEmpty())
        window.openFile(args.first());
    return QApplication::exec();
}

} // namespace orv
