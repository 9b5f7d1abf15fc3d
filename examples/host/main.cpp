// A window holding the control: orvale-host-example FILE [--walk]
// Prints the name of every object the user selects. --walk steps through the
// first rows of the tree with the Down key, as a user would, then quits.
#include <orvale/orvale.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTreeView>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    orv::Orvale control;
    QObject::connect(&control, &orv::Orvale::ItemSelected,
                     [](const QString &name, const orv::DaoRef &, orv::Orvale::orvItemType type) {
                         std::printf("ItemSelected %s %d\n", qPrintable(name), int(type));
                     });
    control.setDatabaseName(app.arguments().value(1));
    control.show();

    if (app.arguments().contains(QStringLiteral("--walk"))) {
        auto *tree = control.findChild<QTreeView *>();
        for (int row = 0; row < 3; ++row) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(tree, &down);
        }
        return 0;
    }
    return app.exec();
}
