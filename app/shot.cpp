#include "shot.h"

#include "dao.h"
#include "dbengine.h"
#include "frmdatagrid.h"
#include "frmproperty.h"
#include "mainwindow.h"
#include "orvale.h"
#include "treetext.h"
#include "treeview.h"

#include <QApplication>
#include <QPixmap>

namespace orv {


int runShot(const QStringList &args, QTextStream &err)
{
    const QString usage = QStringLiteral(
        "usage: orvale shot FILE OUT.png [--expand KEY]... [--select KEY] [--viewer SOURCE | --property KEY]\n");
    if (args.size() < 3) {
        err << usage;
        return 2;
    }
    const QString file = args[1];
    const QString out = args[2];
    QStringList expand;
    QString select;
    QString viewerSource;
    QString propertyKey;
    for (int i = 3; i < args.size(); ++i) {
        if (args[i] == u"--expand" && i + 1 < args.size())
            expand << args[++i];
        else if (args[i] == u"--select" && i + 1 < args.size())
            select = args[++i];
        else if (args[i] == u"--viewer" && i + 1 < args.size())
            viewerSource = args[++i];
        else if (args[i] == u"--property" && i + 1 < args.size())
            propertyKey = args[++i];
        else {
            err << usage;
            return 2;
        }
    }
    if (auto db = DBEngine::openDatabase(file); !db) {
        err << db.error().description << '\n';
        return 1;
    }
    MainWindow window(nullptr);
    window.resize(900, 620);
    window.openFile(file);
    window.show();
    TreeView &tv = *window.control().treeView();
    for (const QString &key : expand) {
        Node n = revealNode(tv, key);
        if (!n) {
            err << "no node with the key '" << key << "'\n";
            return 1;
        }
        if (!n.expanded().valueOr(false))
            tv.userExpand(n);
    }
    if (!select.isEmpty()) {
        Node n = revealNode(tv, select);
        if (!n) {
            err << "no node with the key '" << select << "'\n";
            return 1;
        }
        tv.scrollToItem(n.item());
        tv.userClick(n);
    }
    QWidget *target = &window;
    std::unique_ptr<QDialog> form;
    if (!viewerSource.isEmpty()) {
        auto viewer = std::make_unique<frmDataGrid>(&window);
        viewer->DB = window.control().databaseName();
        viewer->RS = viewerSource;
        if (!viewer->load()) {
            err << "cannot open the record source '" << viewerSource << "'\n";
            return 1;
        }
        viewer->show();
        form = std::move(viewer);
    } else if (!propertyKey.isEmpty()) {
        // The property behind the node, as the host learns it from a click.
        Node n = revealNode(tv, propertyKey);
        if (!n) {
            err << "no node with the key '" << propertyKey << "'\n";
            return 1;
        }
        tv.userClick(n);
        auto property = std::dynamic_pointer_cast<Property>(window.control().selectedItem());
        if (!property) {
            err << "'" << propertyKey << "' is not a property node\n";
            return 1;
        }
        auto dialog = std::make_unique<frmProperty>(&window);
        dialog->PropObject = property;
        dialog->AllowEdit = true;
        dialog->show();
        form = std::move(dialog);
    }
    if (form)
        target = form.get();
    QApplication::processEvents();
    if (!target->grab().save(out, "PNG")) {
        err << "cannot write " << out << '\n';
        return 1;
    }
    return 0;
}

} // namespace orv
