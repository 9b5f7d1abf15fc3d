#include "cli.h"

#include "orvale.h"

#include <QApplication>

namespace orv {

int runWindow(const QStringList &args)
{
    Orvale control;
    control.setWindowTitle(QStringLiteral("Orvale"));
    control.resize(420, 560);
    control.show();
    if (!args.isEmpty())
        control.setDatabaseName(args.first());
    return QApplication::exec();
}

} // namespace orv
