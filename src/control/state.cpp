// The tree's state by key, for Refresh with KeepState and for a host's next
// run (saveState, restoreState): the open nodes, the selected node, the
// filter and the node at the top of the view.
//
// Opening the nodes again reads their children as an expansion does, but
// raises nothing (the host has heard of them before) and selects nothing on
// the way; then the selection is made as it was.

#include "orvale_p.h"

#include "treetext.h"

#include <QDataStream>
#include <QIODevice>
#include <QScrollBar>
#include <QSet>

namespace orv {

namespace {

constexpr quint32 kMagic = 0x4f52564eu; // "ORVN"
constexpr quint16 kVersion = 1;

struct TreeState {
    QString filter;
    QStringList open; // parents before their children
    QString selected;
    QString top;
    int scroll = 0;
};

} // namespace

QByteArray OrvalePrivate::saveState() const
{
    TreeView &tv = *tvDatabase;
    TreeState state;
    state.filter = Filter;
    // Only what the user sees open: a node under a closed one is not.
    QSet<QString> open;
    for (const Node &n : tv.openNodes()) {
        const QString key = n.key().valueOr({});
        const Node parent = n.parent().valueOr(Node());
        if (key.isEmpty() || (parent && !open.contains(parent.key().valueOr({}))))
            continue;
        open.insert(key);
        state.open << key;
    }
    state.selected = tv.keptSelection().key().valueOr({}); // also where the filter hides it
    state.top = tv.nodeOf(tv.indexAt(QPoint(0, 0))).key().valueOr({});
    state.scroll = tv.verticalScrollBar()->value();

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << state.filter << state.open << state.selected << state.top << qint32(state.scroll);
    return bytes;
}

bool OrvalePrivate::restoreState(const QByteArray &bytes, bool asReload)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    TreeState state;
    qint32 scroll = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return false;
    in >> state.filter >> state.open >> state.selected >> state.top >> scroll;
    if (in.status() != QDataStream::Ok)
        return false;
    state.scroll = scroll;

    TreeView &tv = *tvDatabase;
    if (!asReload && state.filter != Filter)
        q->setFilter(state.filter);
    {
        const TreeView::ManyExpansions many(tv);
        ++m_quietExpansions;
        for (const QString &key : std::as_const(state.open)) {
            auto n = tv.node(key);
            if (n && !n->expanded().valueOr(true))
                tv.userExpand(*n);
        }
        --m_quietExpansions;
    }
    if (auto selected = tv.node(state.selected)) {
        if (asReload)
            (void)tv.setSelectedNode(*selected); // the selected item stays the object it was
        else
            tv.userClick(*selected);
    }
    if (auto top = tv.node(state.top); top && tv.isShown(*top))
        tv.scrollTo(top->index(), QAbstractItemView::PositionAtTop);
    else
        tv.verticalScrollBar()->setValue(state.scroll);
    return true;
}

} // namespace orv
