// What the tree's labels show beyond their text (TreeModel::extraData): the
// parts the filter matched, the muted text after a label (where a relation
// leads, the fields a table is shown for), and an object's Description as
// its tooltip. None of it is part of a node's text, which lookups read.
//
// Asked while painting, so nothing here reads through an engine while one is
// at work (interruptCheckRunning()): the tooltip then waits for the next
// hover.

#include "orvale_p.h"

#include "filterstate.h"
#include "interrupt.h"
#include "treekeys.h"

#include <QCoreApplication>

namespace orv {

namespace {

QString tagOf(const NodeData *n)
{
    if (!n)
        return {};
    const Variant &tag = n->model->tag(n);
    return tag.type() == Variant::String ? tag.toText() : QString();
}

// The Description property of a schema object, or "".
template<class T>
QString describedBy(const Result<std::shared_ptr<T>> &object)
{
    if (!object)
        return {};
    auto props = (*object)->properties();
    if (!props)
        return {};
    auto p = (*props)->item(QStringLiteral("Description"));
    if (!p)
        return {};
    auto v = (*p)->value();
    return v ? v->toText() : QString();
}

} // namespace

QString OrvalePrivate::descriptionOf(const NodeData *n)
{
    const std::shared_ptr<Database> D = CurrentDatabase;
    if (!D || !n || interruptCheckRunning())
        return {};
    const QString tag = tagOf(n);
    auto tableNamed = [&](const NodeData *tableNode) -> Result<std::shared_ptr<TableDef>> {
        auto tables = D->tableDefs();
        if (!tables)
            return tables.error();
        return (*tables)->item(tableNode ? tableNode->model->text(tableNode) : QString());
    };
    if (tag == u"Table")
        return describedBy(tableNamed(n));
    if (tag == u"Query") {
        auto queries = D->queryDefs();
        return queries ? describedBy((*queries)->item(n->model->text(n))) : QString();
    }
    if (tag == u"Field" || tag == u"Index") {
        const NodeData *table = n->parent ? n->parent->parent : nullptr;
        auto t = tableNamed(table);
        if (!t)
            return {};
        if (tag == u"Field") {
            auto fields = (*t)->fields();
            return fields ? describedBy((*fields)->item(n->model->text(n))) : QString();
        }
        auto indexes = (*t)->indexes();
        return indexes ? describedBy((*indexes)->item(n->model->text(n))) : QString();
    }
    return {};
}

QVariant OrvalePrivate::nodeExtra(const NodeData *n, int role)
{
    switch (role) {
    case Qt::ToolTipRole: {
        const QString text = descriptionOf(n);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case TreeView::HighlightRole: {
        if (Filter.isEmpty() || !m_filter)
            return {};
        const bool topLevel = n->parent == tvDatabase->treeModel().root();
        const QString tag = tagOf(n);
        if ((topLevel && (tag == u"Table" || tag == u"Query")) || (FilterFields && tag == u"Field")) {
            const QList<int> marks = m_filter->last.marks(n->model->text(n));
            return marks.isEmpty() ? QVariant() : QVariant::fromValue(marks);
        }
        return {};
    }
    case TreeView::SuffixRole: {
        QStringList parts;
        if (ShowCounts && n->parent == tvDatabase->treeModel().root() && tagOf(n) == u"Table") {
            const QString count = countText(n->model->text(n));
            if (!count.isEmpty())
                parts << count;
        }
        if (!m_relationSuffixes.isEmpty()) {
            const auto it = m_relationSuffixes.constFind(n->model->key(n));
            if (it != m_relationSuffixes.constEnd())
                parts << *it;
        }
        if (m_filter && !Filter.isEmpty() && m_filter->generation == tvDatabase->treeModel().topLevelGeneration()) {
            const auto it = m_filter->fieldMatches.constFind(n);
            if (it != m_filter->fieldMatches.constEnd())
                parts << QCoreApplication::translate("orv::Orvale", "fields: %1", "the fields a filter matched, after a table's name").arg(it->join(QStringLiteral(", ")));
        }
        return parts.isEmpty() ? QVariant() : QVariant(parts.join(QStringLiteral("  \u00b7  ")));
    }
    default:
        return {};
    }
}

} // namespace orv
