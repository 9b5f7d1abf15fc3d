// Lazy expansion: a node's children are read from the database the first time
// it is opened. The placeholder child only gives a node its expand button.

#include "orvale_p.h"

#include "daoengine.h"
#include "steps.h"
#include "treekeys.h"
#include "variantops.h"

#include <QStringBuilder>

namespace orv {

namespace {

// The placeholder is recognised by its text alone. filter.cpp compares with an equal constant to
// tell whether a folder has been read, so the two must change together.
const QString kPlaceholder = QStringLiteral("Dummy_Node");
constexpr int kShortValue = 50;

// A child count that cannot be had passes for no children.
bool hasChildren(const Node &n)
{
    return n.children().valueOr(0) > 0;
}

} // namespace

// Fills the node according to its tag. Once the placeholder is gone, any child still there means
// the node was read earlier, and the branch returns without asking the database again. Failures
// inside a step are reported and skipped, so a node may end up open with only some of its
// children, or none.
void OrvalePrivate::onExpand(const Node &node)
{
    Node N = node; // a handle: the copy refers to the same node
    TreeView &tv = *tvDatabase;
    // A failing step is left out and the rest goes on, without a message; the
    // host hears of it, as of every failure.
    Steps s = Steps::handled([this](const Error &e) {
        errorReported(e);
        return Steps::Flow::Next;
    });

    // Set before any early return, so even an expansion that adds nothing moves the current node.
    // rereadRelations() saves and restores it for this reason.
    CurrentNode = N;
    // Only a sole child can be the placeholder, and a real only child differs in text and stays.
    // This has to come before the hasChildren() tests below, which would otherwise take the
    // placeholder for contents already read.
    if (N.children().valueOr(0) == 1) {
        if (auto first = s(N.child()); first && first->text().valueOr({}) == kPlaceholder)
            s(tv.remove(*first));
    }
    auto tagValue = N.tag();
    if (!tagValue)
        return;
    const QString tag = N.tagText();
    const std::shared_ptr<Database> D = CurrentDatabase;
    if (!D)
        return;
    const QString nodeKey = N.key().valueOr({});
    const Node parent = N.parent().valueOr(Node());
    const QString parentKey = parent ? parent.key().valueOr({}) : QString();

    // Adds a schema object's node under N: tag and placeholder only when it landed.
    auto addObjectNode = [&](const QString &key, const QString &text, const QString &image, const QString &kind) {
        auto node = s(tv.addChild(N, key, text, image));
        if (!node)
            return;
        s(node->setTag(Variant(kind)));
        s(tv.addChild(*node, {}, kPlaceholder));
    };
    // The properties are listed from the engine's records, not kept: a
    // Property object (and its list) is made only for one a host or a command
    // asks for.
    auto addPropertyNode = [&](const QString &key, const QString &name, Result<Variant> value, bool shortValue) {
        // A value that cannot be read still gets its node, shown as name=N/A, and its error is not
        // reported. Only string values are shortened, and before the name is put in front, so the
        // name does not count towards the limit.
        Variant v = value ? std::move(*value) : Variant(QStringLiteral("N/A"));
        if (shortValue && v.type() == Variant::String)
            v = leftChars(v, kShortValue);
        auto node = s(tv.addChild(N, key, QString(name % QLatin1Char('=') % v.toText()), QStringLiteral("Property")));
        if (node)
            s(node->setTag(Variant(QStringLiteral("Property"))));
    };

    if (tag == u"Fields") {
        if (hasChildren(N))
            return;
        const QString folderKey = TreeKeys::child(parentKey, QStringLiteral("Fields"));
        if (auto table = s(tableOf(parent))) {
            if (auto fields = s((*table)->fields())) {
                for (const auto &F : (*fields)->items())
                    addObjectNode(TreeKeys::child(folderKey, F->name()), F->name(), QStringLiteral("Field"),
                                  QStringLiteral("Field"));
            }
        }
        s(N.setExpanded(true));
        // A quiet expansion tells the host nothing, but the filter must still be applied:
        // applyFilter() narrows only those fields folders that were already read, and this one has
        // just been filled.
        if (m_quietExpansions > 0) {
            filterExpanded(N);
            return;
        }
        // The collection is looked up again because the one above went out of scope with its
        // block. If it cannot be had now, the host gets no report but the nodes stay.
        if (auto table = s(tableOf(parent))) {
            if (auto fields = s((*table)->fields()))
                reportItem(QStringLiteral("Fields"), *fields, ItemType::Fields);
        }
        filterExpanded(N);
    } else if (tag == u"Indexes") {
        if (hasChildren(N))
            return;
        const QString folderKey = TreeKeys::child(parentKey, QStringLiteral("Indexes"));
        if (auto table = s(tableOf(parent))) {
            if (auto indexes = s((*table)->indexes())) {
                for (const auto &X : (*indexes)->items())
                    addObjectNode(TreeKeys::child(folderKey, X->name()), X->name(), QStringLiteral("Index"),
                                  QStringLiteral("Index"));
            }
        }
        s(N.setExpanded(true));
    } else if (tag == u"Field" || tag == u"Index") {
        if (hasChildren(N))
            return;
        const bool isField = tag == u"Field";
        // A field or index lies two levels below its table, with the folder between them, so the
        // table is the parent's parent.
        const Node tableNode = parent ? parent.parent().valueOr(Node()) : Node();
        std::shared_ptr<SchemaObject> object;
        if (auto table = s(tableOf(tableNode))) {
            if (isField) {
                if (auto fields = s((*table)->fields()))
                    if (auto f = s((*fields)->item(N.text().valueOr({}))))
                        object = *f;
            } else {
                if (auto indexes = s((*table)->indexes()))
                    if (auto x = s((*indexes)->item(N.text().valueOr({}))))
                        object = *x;
            }
        }
        // The object stays null when the table, the collection or the item could not be had; the
        // node then opens empty and no field is reported.
        if (object) {
            s(listProperties(*object, [&](const QString &name, Result<Variant> value) {
                if (isField && name == u"Value")
                    return; // it has no value outside a record set
                // The key joins the parent's key and the node's own key in full, then the escaped
                // name: with keys A and B it begins AB>.
                addPropertyNode(QString(parentKey % nodeKey % QLatin1Char('>') % TreeKeys::escapeName(name)), name,
                                std::move(value), false);
            }));
        }
        s(N.setExpanded(true));
        if (m_quietExpansions > 0)
            return; // a state restored: the selection is its own
        // Opening a field or an index also selects it, but only a field is reported to the host.
        s(tv.setSelectedNode(N));
        if (isField && object)
            reportItem(N.text().valueOr({}), object, ItemType::Field);
    } else if (tag == u"Relations") {
        if (hasChildren(N))
            return;
        const QString folderKey = TreeKeys::child(parentKey, QStringLiteral("Relations"));
        const QString table = parent.text().valueOr({});
        if (auto t = s(tableOf(parent))) {
            if (auto relations = s((*t)->relations())) {
                for (const auto &R : (*relations)->items()) {
                    const QString key = TreeKeys::child(folderKey, R->name());
                    addObjectNode(key, R->name(), QStringLiteral("Relation"), QStringLiteral("Relation"));
                    // Where it leads, drawn after the name: the table referred
                    // to, or the table that refers to this one.
                    const bool holds = R->foreignTable() == table;
                    // If Orders.CustomerID refers to Customers.ID, the relation reads "→ Customers
                    // (ID)" under Orders and "← Orders (CustomerID)" under Customers. A table that
                    // refers to itself counts as the holder and gets the right arrow.
                    QStringList fields;
                    for (const RelationColumn &c : R->fields())
                        fields << (holds ? c.name : c.foreignName); // the other end's
                    // Kept beside the node under the same key, so the node's text remains the bare
                    // relation name. Whoever removes the node must drop this entry too, as
                    // rereadRelations() does.
                    m_relationSuffixes.insert(key, QStringLiteral("%1 %2 (%3)")
                                                       .arg(holds ? QStringLiteral("\u2192") : QStringLiteral("\u2190"),
                                                            holds ? R->table() : R->foreignTable(),
                                                            fields.join(QStringLiteral(", "))));
                }
            }
        }
        s(N.setExpanded(true));
    } else if (tag == u"Relation") {
        if (hasChildren(N))
            return;
        if (auto relation = s(relationOf(N))) {
            if (auto props = s((*relation)->properties())) {
                const Properties &P = **props;
                for (int i = 0, n = propertyCount(P); i < n; ++i) {
                    const QString name = propertyName(P, i);
                    addPropertyNode(QString(parentKey % nodeKey % QLatin1Char('>') % TreeKeys::escapeName(name)), name,
                                    propertyValue(P, i), false);
                }
            }
        }
        s(N.setExpanded(true));
    } else if (tag == u"Properties" || tag == u"Query") {
        if (hasChildren(N))
            return;
        // Properties in a folder are keyed under the folder's owner, not the folder itself. A node
        // at the top level has no parent and uses its own key.
        const QString ownerKey = parent ? parentKey : nodeKey;
        const auto add = [&](const QString &name, Result<Variant> value) {
            // Only these two tags ask for shortened values; fields, indexes and relations show
            // theirs whole.
            addPropertyNode(TreeKeys::child(ownerKey, name), name, std::move(value), true);
        };
        if (tag == u"Query") {
            if (auto queries = s(D->queryDefs()))
                if (auto query = s((*queries)->item(N.text().valueOr({}))))
                    s(listProperties(**query, add));
        } else if (!parent) {
            // A properties folder without a parent is the database's own.
            s(listProperties(*D, add));
        } else if (parent.tagText() == u"Table") {
            if (auto table = s(tableOf(parent)))
                s(listProperties(**table, add));
        }
        s(N.setExpanded(true));
    }
}

// Renews the relation nodes of the tables whose folder already holds some. Open folders are filled
// again at once, while closed ones get a placeholder back and are read when next opened, so the
// database is asked only for what is in view.
void OrvalePrivate::rereadRelations()
{
    if (!ShowRelations)
        return;
    TreeView &tv = *tvDatabase;
    const Node current = CurrentNode;
    // A counter rather than a flag, so quiet stretches can nest. The loop below leaves only by
    // continue or break, which keeps the decrement after it in reach.
    ++m_quietExpansions;
    for (const Node &table : tv.topLevelNodes()) {
        if (table.tagText() != u"Table")
            continue;
        auto folder = tv.node(TreeKeys::child(table.key().valueOr({}), QStringLiteral("Relations")));
        if (!folder || !hasChildren(*folder))
            continue;
        if (auto first = folder->child(); first && first->text().valueOr({}) == kPlaceholder)
            continue; // never read
        // Taken before the children are removed, so the choice below rests on the state the folder
        // had with its contents.
        const bool open = folder->expanded().valueOr(false);
        // Removes the first child until none is left. This also makes the folder pass for unread,
        // without which onExpand() would return at its hasChildren() test.
        while (hasChildren(*folder)) {
            auto child = folder->child();
            if (!child)
                break;
            // The key has to be read while the node still exists, so the suffix goes first.
            m_relationSuffixes.remove(child->key().valueOr({}));
            (void)tv.remove(*child);
        }
        if (open)
            onExpand(*folder); // read again where it stands open
        else
            (void)tv.addChild(*folder, {}, kPlaceholder);
    }
    --m_quietExpansions;
    // Undoes what onExpand() did to the current node for each folder it filled again.
    CurrentNode = current;
}

} // namespace orv
