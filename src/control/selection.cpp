// A node click: look up the schema object behind the node, keep it as the
// selected item and tell the host. When the object cannot be found (deleted
// behind the control's back) the selection becomes none, in the tree too, and
// the host hears nothing, so it never acts on an object other than the one
// clicked. A Delete of the selected item's node makes it none as well. The
// objects read before are asked for by name, then the file as it is now
// confirms the innermost of them with one lookup: an object another program
// dropped since is not handed out.

#include "orvale_p.h"

#include "daoengine.h"
#include "filterstate.h"

#include <QCoreApplication>
#include <QPointer>

namespace orv {

namespace {

// Result<shared_ptr<Derived>> as a DaoRef, or null.
template<class T>
DaoRef asRef(const Result<std::shared_ptr<T>> &r)
{
    return r ? DaoRef(*r) : DaoRef();
}

} // namespace

void OrvalePrivate::onNodeClick(const Node &N)
{
    CurrentNode = N;
    if (!N)
        return;
    const Lookup found = lookUp(N);
    if (!found.selects)
        return; // the attach-type node and other untagged nodes select nothing
    const QPointer<Orvale> alive(q);
    SelectedObject = found.object;
    SelectedNode = found.object ? N : Node();
    if (!found.object)
        tvDatabase->clearSelection(); // nothing is selected, in the tree as for the host
    announce();
    if (alive && found.object)
        reportItem(found.name, found.object, found.type);
}

OrvalePrivate::Lookup OrvalePrivate::lookUp(const Node &N) const
{
    Lookup found;
    auto tagValue = N.tag();
    if (!tagValue)
        return found;
    const QString tag = N.tagText();
    const std::shared_ptr<Database> D = CurrentDatabase;
    const QString text = N.text().valueOr({});
    const Node parent = N.parent().valueOr(Node());

    DaoRef object;
    QString itemName = text;
    ItemType kind = ItemType::Table;

    // The object found by name, if the file still has it.
    auto live = [&](auto found) -> decltype(found) {
        if (!found)
            return found;
        auto there = engineOf(*D)->exists(pathOf(**found));
        if (!there)
            return there.error();
        if (!*there)
            return itemNotFound((*found)->name());
        return found;
    };
    auto propertiesOf = [](const auto &owner) -> Result<std::shared_ptr<Properties>> {
        if (!owner)
            return owner.error();
        return (*owner)->properties();
    };
    auto fieldOf = [&](const Node &tableNode, const QString &name) -> Result<std::shared_ptr<Field>> {
        auto table = tableOf(tableNode);
        if (!table)
            return table.error();
        auto fields = (*table)->fields();
        if (!fields)
            return fields.error();
        return live((*fields)->item(name));
    };
    auto indexOf = [&](const Node &tableNode, const QString &name) -> Result<std::shared_ptr<Index>> {
        auto table = tableOf(tableNode);
        if (!table)
            return table.error();
        auto indexes = (*table)->indexes();
        if (!indexes)
            return indexes.error();
        return live((*indexes)->item(name));
    };
    auto queryOf = [&](const QString &name) -> Result<std::shared_ptr<QueryDef>> {
        if (!D)
            return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::Orvale", "No database is open."));
        auto queries = D->queryDefs();
        if (!queries)
            return queries.error();
        return live((*queries)->item(name));
    };
    auto databaseProperties = [&]() -> Result<std::shared_ptr<Properties>> {
        if (!D)
            return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::Orvale", "No database is open."));
        return D->properties();
    };
    auto property = [](const Result<std::shared_ptr<Properties>> &props, const QString &name) -> DaoRef {
        return props ? asRef((*props)->item(name)) : DaoRef();
    };

    if (tag == u"Query") {
        object = asRef(queryOf(text));
        kind = ItemType::Query;
    } else if (tag == u"Table") {
        object = asRef(live(tableOf(N)));
        kind = ItemType::Table;
    } else if (tag == u"Fields") {
        auto table = live(tableOf(parent));
        object = table ? asRef((*table)->fields()) : DaoRef();
        itemName = QStringLiteral("Fields");
        kind = ItemType::Fields;
    } else if (tag == u"Field") {
        object = asRef(fieldOf(parent.parent().valueOr(Node()), text));
        kind = ItemType::Field;
    } else if (tag == u"Indexes") {
        auto table = live(tableOf(parent));
        object = table ? asRef((*table)->indexes()) : DaoRef();
        kind = ItemType::Indexes;
    } else if (tag == u"Index") {
        object = asRef(indexOf(parent.parent().valueOr(Node()), text));
        kind = ItemType::Index;
    } else if (tag == u"Relations") {
        auto table = live(tableOf(parent));
        object = table ? asRef((*table)->relations()) : DaoRef();
        kind = ItemType::Relations;
    } else if (tag == u"Relation") {
        object = asRef(relationOf(N));
        kind = ItemType::Relation;
    } else if (tag == u"Properties") {
        if (!parent)
            object = asRef(databaseProperties());
        else if (parent.tagText() == u"Table")
            object = asRef(propertiesOf(live(tableOf(parent))));
        kind = ItemType::Properties;
    } else if (tag == u"Property") {
        const int eq = text.indexOf(u'=');
        itemName = eq >= 0 ? text.left(eq) : QString();
        const Node grand = parent ? parent.parent().valueOr(Node()) : Node();
        if (parent && !grand) {
            object = parent.tagText() == u"Query" ? property(propertiesOf(queryOf(parent.text().valueOr({}))), itemName)
                                               : property(databaseProperties(), itemName);
        } else if (parent) {
            const QString ptag = parent.tagText();
            if (ptag == u"Properties") {
                object = property(propertiesOf(live(tableOf(grand))), itemName);
            } else if (ptag == u"Field") {
                object = property(propertiesOf(fieldOf(grand.parent().valueOr(Node()), parent.text().valueOr({}))),
                                  itemName);
            } else if (ptag == u"Index") {
                object = property(propertiesOf(indexOf(grand.parent().valueOr(Node()), parent.text().valueOr({}))),
                                  itemName);
            } else if (ptag == u"Relation") {
                object = property(propertiesOf(relationOf(parent)), itemName);
            }
        }
        kind = ItemType::Property;
    } else {
        return found; // the attach-type node and other untagged nodes select nothing
    }
    found.selects = true;
    found.object = std::move(object);
    found.name = itemName;
    found.type = kind;
    return found;
}

void OrvalePrivate::nodeDeleted()
{
    // The selected item went with its node: the host is never handed an
    // object the user has just deleted.
    if (SelectedNode && !SelectedNode.isAlive()) {
        SelectedObject.reset();
        SelectedNode = Node();
        announce();
    }
}

void OrvalePrivate::renamed(const Node &node, const QString &from, const QString &to)
{
    const QString tag = node.tagText();
    if (tag == u"Table")
        countsRenamed(from, to);
    if (tag == u"Table" || tag == u"Field") {
        // The filter's field names were read by table, with their names: read anew.
        if (m_filter)
            m_filter->fieldsLoad = 0;
        rereadRelations();
    }
}

} // namespace orv
