#include "treetext.h"

#include "controlinternals.h"
#include "interrupt.h"
#include "orvale.h"
#include "recordtsv.h"
#include "treeview.h"

#include <algorithm>
#include <functional>
#include <new>

namespace orv {

namespace {

// Lines gathered in one buffer (whose room a tree of many thousand nodes
// reuses) and written a few thousand at a time. The fields are escaped as TSV
// fields are, so that a text with a line break (a table's SQL) still makes
// one line.
class LineWriter {
public:
    explicit LineWriter(QTextStream &out) : m_out(out) {}
    ~LineWriter()
    {
        // Also while an exception passes (memory ran out): what is gathered
        // goes out if it can, and a second failure must not end the process.
        try {
            flush();
        } catch (const std::bad_alloc &) {
        }
    }
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    void write(const Node &node, int depth, bool lineBreak = true)
    {
        const QString text = node.text().valueOr({});
        const QString key = node.key().valueOr({});
        const QString tag = node.tag().valueOr(Variant()).toText();
        const QString image = node.image().valueOr({});
        const qsizetype indent = depth * 2;
        const qsizetype start = m_buffer.size();
        // room for every escape
        m_buffer.resize(start + indent + 2 * (text.size() + key.size() + tag.size() + image.size()) + 4);
        QChar *p = m_buffer.data() + start;
        p = std::fill_n(p, indent, QChar(u' '));
        for (const QString *part : {&text, &key, &tag, &image}) {
            if (part != &text)
                *p++ = u'\t';
            p = Tsv::escapeInto(*part, p);
        }
        if (lineBreak)
            *p++ = u'\n';
        m_buffer.truncate(p - m_buffer.constData());
        if (m_buffer.size() >= kFlushAt)
            flush();
    }
    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        m_out << m_buffer;
        m_buffer.resize(0); // keeps its room
    }

private:
    static constexpr qsizetype kFlushAt = 32 * 1024;
    QTextStream &m_out;
    QString m_buffer;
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

void expandAndPrintTree(Orvale &control, QTextStream &out, int maxDepth)
{
    TreeView &tv = *treeViewOf(control);
    const TreeView::ManyExpansions many(tv);
    LineWriter lines(out);
    for (const Node &top : tv.topLevelNodes())
        if (tv.isShown(top))
            walk(tv, top, 0, maxDepth, maxDepth != 0, lines);
}

} // namespace orv
