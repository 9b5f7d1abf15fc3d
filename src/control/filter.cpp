// The tree's filter (Filter, FilterFields): a narrowing of the tree view
// (TreeModel::Narrowing) to the tables and queries whose names match.
//
// A keystroke costs one pass over the top-level names, never the database:
// their case-folded texts are taken once after each change of the top level,
// and a text that only grows narrows what the last one showed. The field
// names FilterFields searches are read once per load, in one pass where the
// engine can (Engine::readAllFields). Nothing of this exists until a filter
// is first set.

#include "orvale_p.h"

#include "daoengine.h"
#include "filterstate.h"
#include "interrupt.h"
#include "treekeys.h"

namespace orv {

namespace {

const QString kPlaceholder = QStringLiteral("Dummy_Node");

bool isLoaded(const NodeData *folder)
{
    return !(folder->children.size() == 1 && folder->children.front()->text == kPlaceholder);
}

NodeData *childTagged(const NodeData *node, const QString &tag)
{
    for (const auto &c : node->children)
        if (c->tag.type() == Variant::String && c->tag.toText() == tag)
            return c.get();
    return nullptr;
}

} // namespace

void OrvalePrivate::FilterState::takeTopLevel(TreeModel &model)
{
    generation = model.topLevelGeneration();
    const auto &top = model.root()->children;
    nodes.clear();
    folded.clear();
    kinds.clear();
    nodes.reserve(top.size());
    folded.reserve(top.size());
    kinds.reserve(top.size());
    for (const auto &n : top) {
        nodes.push_back(n.get());
        folded.push_back(n->text.toCaseFolded());
        const QString tag = n->tag.type() == Variant::String ? n->tag.toText() : QString();
        kinds.push_back(tag == u"Table" ? Kind::Table : tag == u"Query" ? Kind::Query : Kind::Other);
    }
    last = {};
    lastShown.clear();
}

bool OrvalePrivate::FilterState::readFields(Database &database, quint64 load)
{
    if (fieldsLoad == load)
        return true;
    if (interruptCheckRunning())
        return false; // inside an engine's work: read on the next occasion
    auto all = engineOf(database)->readAllFields();
    fields.clear();
    if (all) {
        fields.reserve(all->size());
        for (auto it = all->cbegin(); it != all->cend(); ++it) {
            TableFields &f = fields[it.key()];
            f.names = it.value();
            for (const QString &name : it.value())
                f.folded.append(name.toCaseFolded());
        }
    }
    fieldsLoad = load;
    return true;
}

void OrvalePrivate::applyFilter()
{
    TreeView &tv = *tvDatabase;
    if (Filter.isEmpty()) {
        if (m_filter) {
            m_filter->fieldMatches.clear();
            m_filter->last = {};
            m_filter->lastShown.clear();
        }
        tv.setNarrowing(nullptr);
        return;
    }
    if (!m_filter)
        m_filter = std::make_unique<FilterState>();
    FilterState &f = *m_filter;
    TreeModel &model = tv.treeModel();
    if (f.generation != model.topLevelGeneration())
        f.takeTopLevel(model);

    const NamePattern pattern(Filter);
    const bool fields = FilterFields && CurrentDatabase && f.readFields(*CurrentDatabase, m_loads);
    // A text that only grows shows some of what the last one showed.
    const bool fromLast = f.lastFields == fields && !f.last.isEmpty() && pattern.narrows(f.last);
    std::vector<int> shown;
    f.fieldMatches.clear();
    auto consider = [&](int i) {
        if (f.kinds[size_t(i)] == FilterState::Kind::Other || pattern.matchesFolded(f.folded[size_t(i)])) {
            shown.push_back(i); // the database's properties folder is always there
            return;
        }
        if (!fields || f.kinds[size_t(i)] != FilterState::Kind::Table)
            return;
        const auto it = f.fields.constFind(f.nodes[size_t(i)]->text);
        if (it == f.fields.constEnd())
            return;
        QStringList matched;
        for (qsizetype k = 0; k < it->folded.size(); ++k)
            if (pattern.matchesFolded(it->folded[k]))
                matched << it->names[k];
        if (matched.isEmpty())
            return;
        shown.push_back(i);
        f.fieldMatches.insert(f.nodes[size_t(i)], matched);
    };
    if (fromLast) {
        for (int i : f.lastShown)
            consider(i);
    } else {
        for (int i = 0, n = int(f.nodes.size()); i < n; ++i)
            consider(i);
    }

    auto narrowing = std::make_unique<TreeModel::Narrowing>();
    narrowing->top.reserve(shown.size());
    for (int i : shown)
        narrowing->top.push_back(f.nodes[size_t(i)]);
    // A table shown for its fields shows its fields folder, and there, once
    // read, the fields that matched.
    for (auto it = f.fieldMatches.cbegin(); it != f.fieldMatches.cend(); ++it) {
        NodeData *table = const_cast<NodeData *>(it.key());
        NodeData *folder = childTagged(table, QStringLiteral("Fields"));
        if (!folder)
            continue;
        narrowing->below.insert(table, {folder});
        if (isLoaded(folder))
            narrowing->below.insert(folder, matchingChildren(folder, it.value()));
    }
    f.last = pattern;
    f.lastFields = fields;
    f.lastShown = std::move(shown);
    tv.setNarrowing(std::move(narrowing));
}

std::vector<NodeData *> OrvalePrivate::matchingChildren(const NodeData *folder, const QStringList &names)
{
    std::vector<NodeData *> out;
    for (const auto &c : folder->children)
        if (names.contains(c->text))
            out.push_back(c.get());
    return out;
}

void OrvalePrivate::filterExpanded(const Node &folderNode)
{
    TreeView &tv = *tvDatabase;
    // The tables shown for their fields are known by their records, which
    // hold only while the top level is as the filter took it.
    if (Filter.isEmpty() || !m_filter || m_filter->fieldMatches.isEmpty()
        || m_filter->generation != tv.treeModel().topLevelGeneration())
        return;
    NodeData *folder = tv.record(folderNode);
    if (!folder || !folder->parent)
        return;
    const auto it = m_filter->fieldMatches.constFind(folder->parent);
    if (it == m_filter->fieldMatches.constEnd())
        return;
    tv.narrowChildren(folderNode, matchingChildren(folder, *it), true);
}

} // namespace orv
