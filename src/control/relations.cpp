// A table's relationships in the tree (ShowRelations): the object behind a
// relation node, and going from it to the table at its other end.

#include "orvale_p.h"

#include "dialogs.h"

#include <QCoreApplication>

namespace orv {

Result<std::shared_ptr<Relation>> OrvalePrivate::relationOf(const Node &relationNode) const
{
    const Node folder = relationNode.parent().valueOr(Node());
    const Node table = folder ? folder.parent().valueOr(Node()) : Node();
    auto t = tableOf(table);
    if (!t)
        return t.error();
    auto relations = (*t)->relations();
    if (!relations)
        return relations.error();
    auto text = relationNode.text();
    if (!text)
        return text.error();
    return (*relations)->item(*text);
}

QString OrvalePrivate::otherTableOf(const Node &relationNode) const
{
    auto relation = relationOf(relationNode);
    if (!relation)
        return {};
    const Node folder = relationNode.parent().valueOr(Node());
    const QString table = folder ? folder.parent().valueOr(Node()).text().valueOr({}) : QString();
    // The key this table holds leads to the table it refers to; one that
    // refers to it, to the table holding that key.
    return (*relation)->foreignTable() == table ? (*relation)->table() : (*relation)->foreignTable();
}

void OrvalePrivate::goToOtherTable(const Node &relationNode)
{
    if (relationNode.tagText() != u"Relation")
        return;
    auto relation = relationOf(relationNode);
    if (!relation) {
        showError(relation.error());
        return;
    }
    const QString other = otherTableOf(relationNode);
    TreeView &tv = *tvDatabase;
    const Node target = objectNode(other);
    if (!target || target.tagText() != u"Table") {
        const Error e = makeError(ErrorNumber::ItemNotFound,
                                  QCoreApplication::translate("orv::Orvale", "The table '%1' is not in the tree.").arg(other));
        showError(e, MsgStyle::Warning);
        return;
    }
    if (!tv.isShown(target)) {
        const Error e = makeError(ErrorNumber::ItemNotFound,
                                  QCoreApplication::translate("orv::Orvale", "The table '%1' is hidden by the filter.").arg(other));
        showError(e, MsgStyle::Warning);
        return;
    }
    tv.userClick(target);
    tv.scrollTo(target.index());
}

} // namespace orv
