/*
 * Words a node for display and for a screen reader in the user's language, reading the node's
 * text, tag, key and picture and changing none of them. words() hands shown() and described() to
 * the tree view as a pair; described() joins the kind from kindName() with the depth that
 * levelOf() counts.
 */
#include "treewords.h"

namespace orv {

namespace {

// The attached table's source node: untagged, under its table, with this key's end.
bool isAttachType(const Node &node)
{
    const Result<QString> key = node.key();
    return key && key->endsWith(QLatin1String(">AttachType")) && node.tagText().isEmpty();
}

int levelOf(const Node &node)
{
    // Counts the node itself: a table is 1, its fields folder 2, a field in it 3. An empty node
    // gives 0, and a failed parent read ends the climb with the count so far.
    int level = 0;
    for (Node n = node; n;) {
        ++level;
        const Result<Node> up = n.parent();
        if (!up)
            break;
        n = *up;
    }
    return level;
}

} // namespace

TreeView::NodeWords TreeWords::words()
{
    return {&TreeWords::shown, &TreeWords::described};
}

QString TreeWords::shown(const Node &node)
{
    const QString text = node.text().valueOr(QString());
    const QString tag = node.tagText();
    // A folder is named after its kind; only a folder's own caption is translated.
    if (tag == text) {
        // Each caption is spelled out inside its tr() call because Qt's extraction tool collects
        // literals, not variables.
        if (tag == u"Fields")
            return tr("Fields", "the folder of a table's fields");
        if (tag == u"Indexes")
            return tr("Indexes", "the folder of a table's indexes");
        if (tag == u"Properties")
            return tr("Properties", "the folder of an object's properties");
        if (tag == u"Relations")
            return tr("Relations", "the folder of a table's relationships");
    }
    static const QLatin1String suffix(" Table");
    // A table may itself be called "My Table", so the ending alone does not decide. For "ODBC
    // Table" the six characters of the suffix are cut and "ODBC" fills %1.
    if (text.endsWith(suffix) && isAttachType(node))
        return tr("%1 Table", "where an attached table comes from: ODBC Table, Microsoft Access Table")
            .arg(text.chopped(suffix.size()));
    return text;
}

QString TreeWords::kindName(const Node &node)
{
    const QString tag = node.tagText();
    // Attached and local tables share one tag; only the picture tells them apart.
    if (tag == u"Table")
        return node.image().valueOr(QString()) == u"Attached" ? tr("attached table") : tr("table");
    if (tag == u"Query")
        return tr("query");
    if (tag == u"Fields")
        return tr("fields folder");
    if (tag == u"Field")
        return tr("field");
    if (tag == u"Indexes")
        return tr("indexes folder");
    if (tag == u"Index")
        return tr("index");
    if (tag == u"Properties")
        return tr("properties folder");
    if (tag == u"Property")
        return tr("property");
    if (tag == u"Relations")
        return tr("relationships folder");
    if (tag == u"Relation")
        return tr("relationship");
    if (isAttachType(node))
        return tr("source of the attached table");
    return QString();
}

QString TreeWords::described(const Node &node)
{
    const QString kind = kindName(node);
    const int level = levelOf(node);
    // A node of no known kind is still announced by its level.
    return kind.isEmpty() ? tr("level %1").arg(level) : tr("%1, level %2", "a node's kind and level").arg(kind).arg(level);
}

QString TreeWords::treeName()
{
    return tr("Database schema");
}

} // namespace orv
