#include "shot.h"

#include "dbengine.h"
#include "mainwindow.h"
#include "orvale.h"
#include "treeview.h"

#include <QApplication>
#include <QPixmap>

namespace orv {

namespace {

// Opens every node on the way to key: each round opens the longest closed
// node whose key starts the one asked for.
Node reveal(TreeView &tv, const QString &key)
{
    for (int round = 0; round < 64; ++round) {
        if (auto n = tv.node(key))
            return *n;
        Node best;
        qsizetype bestLength = 0;
        std::function<void(const Node &)> scan = [&](const Node &n) {
            const QString k = n.key().valueOr({});
            if (!k.isEmpty() && key.contains(k) && k.size() > bestLength && !n.expanded().valueOr(true))
                best = n, bestLength = k.size();
            for (const Node &c : tv.childNodes(n))
                scan(c);
        };
        for (const Node &top : tv.topLevelNodes())
            scan(top);
        if (!best)
            return Node();
        tv.userExpand(best);
        (void)best.setExpanded(true);
    }
    return Node();
}

} // namespace

int runShot(const QStringList &args, QTextStream &err)
{
    const QString usage = QStringLiteral("usage: orvale shot FILE OUT.png [--expand KEY]... [--select KEY]\n");
    if (args.size() < 3) {
        err << usage;
        return 2;
    }
    const QString file = args[1];
    const QString out = args[2];
    QStringList expand;
    QString select;
    for (int i = 3; i < args.size(); ++i) {
        if (args[i] == u"--expand" && i + 1 < args.size())
            expand << args[++i];
        else if (args[i] == u"--select" && i + 1 < args.size())
            select = args[++i];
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
        Node n = reveal(tv, key);
        if (!n) {
            err << "no node with the key '" << key << "'\n";
            return 1;
        }
        if (!n.expanded().valueOr(false))
            tv.userExpand(n);
    }
    if (!select.isEmpty()) {
        Node n = reveal(tv, select);
        if (!n) {
            err << "no node with the key '" << select << "'\n";
            return 1;
        }
        tv.scrollToItem(n.item());
        tv.userClick(n);
    }
    QApplication::processEvents();
    if (!window.grab().save(out, "PNG")) {
        err << "cannot write " << out << '\n';
        return 1;
    }
    return 0;
}

} // namespace orv
