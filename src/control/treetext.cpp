#include "treetext.h"

#include "controlinternals.h"
#include "daoengine.h"
#include "interrupt.h"
#include "orvale.h"
#include "treelines.h"
#include "treeview.h"

#include <algorithm>
#include <functional>
#include <new>

namespace orv {

namespace {

// A node's line (treelines.h).
class LineWriter {
public:
    explicit LineWriter(QTextStream &out) : m_lines(out) {}
    void write(const Node &node, int depth, bool lineBreak = true)
    {
        m_lines.write(depth, node.text().valueOr({}), node.key().valueOr({}), node.tag().valueOr(Variant()).toText(),
                      node.image().valueOr({}), lineBreak);
    }

private:
    TreeLineWriter m_lines;
};

} // namespace

QString nodeLine(const Node &node, int depth)
{
    QString text;
    QTextStream out(&text);
    {
        LineWriter line(out);
        line.write(node, depth, false);
    }
    out.flush();
    return text;
}

namespace {

// Ends early once the work is asked to stop (interrupt.h): what is printed
// by then stays, and no more nodes are opened only to fail.
void walk(TreeView &tv, const Node &node, int depth, int maxDepth, bool expand, LineWriter &out)
{
    if (expand && interruptRequested())
        return;
    out.write(node, depth);
    if (expand && (maxDepth < 0 || depth < maxDepth))
        tv.userExpand(node);
    for (Node child = node.child().valueOr(Node()); child; child = child.next().valueOr(Node()))
        if (tv.isShown(child)) // what the filter hides is not printed
            walk(tv, child, depth + 1, maxDepth, expand, out);
}

} // namespace

void printTree(const Orvale &control, QTextStream &out)
{
    TreeView &tv = *treeViewOf(control);
    LineWriter lines(out);
    for (const Node &top : tv.topLevelNodes())
        if (tv.isShown(top))
            walk(tv, top, 0, -1, false, lines);
}

bool notLoaded(const Node &n)
{
    if (n.children().valueOr(0) != 1)
        return false;
    auto first = n.child();
    return first && first->text().valueOr({}) == QStringLiteral("Dummy_Node");
}

namespace {

// Opens the closed nodes above n, top first: a user sees a node only once its
// parent is open.
void openAncestors(TreeView &tv, const Node &n)
{
    QList<Node> ancestors;
    for (Node p = n.parent().valueOr(Node()); p; p = p.parent().valueOr(Node()))
        ancestors.prepend(p);
    for (const Node &a : std::as_const(ancestors))
        if (!a.expanded().valueOr(false))
            tv.userExpand(a);
}

} // namespace

Node revealNode(TreeView &tv, const QString &key)
{
    QList<Node> opened; // a few: one a round
    for (int round = 0; round < 256; ++round) {
        if (auto n = tv.node(key))
            return *n;
        // The deepest node whose key is part of the one asked for.
        Node best;
        qsizetype bestLength = 0;
        std::function<void(const Node &)> scan = [&](const Node &n) {
            const QString k = n.key().valueOr({});
            if (!k.isEmpty() && k.size() > bestLength && key.contains(k)) {
                best = n;
                bestLength = k.size();
            }
            for (const Node &c : tv.childNodes(n))
                scan(c);
        };
        for (const Node &top : tv.topLevelNodes())
            scan(top);
        if (!best)
            return Node();
        // Every key holds its parent's, but for a table's properties, keyed
        // by the table: only that folder is opened to look further, so a key
        // the database lacks opens nothing else (and tells the host nothing).
        Node next;
        if (!opened.contains(best))
            next = best;
        else
            for (const Node &c : tv.childNodes(best))
                if (notLoaded(c) && c.tagText() == u"Properties" && !opened.contains(c)) {
                    next = c;
                    break;
                }
        if (!next)
            return Node();
        opened.append(next);
        openAncestors(tv, next);
        if (!next.expanded().valueOr(false))
            tv.userExpand(next);
    }
    return Node();
}

Node showNode(TreeView &tv, const QString &key)
{
    const Node n = revealNode(tv, key);
    if (n)
        openAncestors(tv, n);
    return n;
}

QString treeText(const Orvale &control)
{
    QString text;
    QTextStream out(&text);
    printTree(control, out);
    out.flush();
    return text;
}

namespace {

// Takes a printed top-level node out of the tree and lets go of what its
// table's or query's objects read below them.
void release(Orvale &control, TreeView &tv, const Node &top)
{
    const QString kind = top.tagText();
    const std::shared_ptr<Database> D = control.currentDatabase();
    if (D && (kind == u"Table" || kind == u"Query")) {
        const QString name = top.text().valueOr({});
        if (kind == u"Table") {
            if (auto tables = D->tableDefs())
                if (auto table = (*tables)->item(name))
                    forgetChildren(**table);
        } else if (auto queries = D->queryDefs()) {
            if (auto query = (*queries)->item(name))
                forgetChildren(**query);
        }
    }
    (void)tv.remove(top);
}

} // namespace

void expandAndPrintTree(Orvale &control, QTextStream &out, int maxDepth, PrintedNodes printed)
{
    TreeView &tv = *treeViewOf(control);
    const TreeView::ManyExpansions many(tv);
    LineWriter lines(out);
    for (const Node &top : tv.topLevelNodes()) {
        if (!tv.isShown(top))
            continue;
        walk(tv, top, 0, maxDepth, maxDepth != 0, lines);
        if (printed == PrintedNodes::Released)
            release(control, tv, top);
    }
}

} // namespace orv
