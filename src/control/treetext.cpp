#include "treetext.h"

#include "orvale.h"
#include "treeview.h"

namespace orv {

QString nodeLine(const Node &node, int depth)
{
    const Variant tag = node.tag().valueOr(Variant());
    return QString(depth * 2, u' ') + node.text().valueOr({}) + u'\t' + node.key().valueOr({}) + u'\t'
           + tag.toText() + u'\t' + node.image().valueOr({});
}

namespace {

void walk(TreeView &tv, const Node &node, int depth, int maxDepth, bool expand, QTextStream &out)
{
    out << nodeLine(node, depth) << '\n';
    if (expand && (maxDepth < 0 || depth < maxDepth))
        tv.userExpand(node);
    for (const Node &child : tv.childNodes(node))
        walk(tv, child, depth + 1, maxDepth, expand, out);
}

} // namespace

void printTree(const Orvale &control, QTextStream &out)
{
    TreeView &tv = *control.treeView();
    for (const Node &top : tv.topLevelNodes())
        walk(tv, top, 0, -1, false, out);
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
    TreeView &tv = *control.treeView();
    for (const Node &top : tv.topLevelNodes())
        walk(tv, top, 0, maxDepth, maxDepth != 0, out);
}

} // namespace orv
