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
    return !(folder->childCount() == 1 && folder->model->text(folder->childAt(0)) == kPlaceholder);
}

NodeData *childTagged(const NodeData *node, const QString &tag)
{
    for (int i = 0; i < node->childCount(); ++i) {
        NodeData *c = node->childAt(i);
        const Variant &t = node->model->tag(c);
        if (t.type() == Variant::String && t.toText() == tag)
            return c;
    }
    return nullptr;
}

} // namespace

void OrvalePrivate::FilterState::takeTopLevel(TreeModel &model)
{
    generation = model.topLevelGeneration();
    const NodeData *root = model.root();
    const size_t count = size_t(root->childCount());
    nodes.clear();
    folded.clear();
    kinds.clear();
    nodes.reserve(count);
    folded.reserve(count);
    kinds.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        NodeData *n = root->childAt(int(i));
        nodes.push_back(n);
        folded.push_back(model.text(n).toCaseFolded());
        const Variant &t = model.tag(n);
        const QString tag = t.type() == Variant::String ? t.toText() : QString();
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
        const auto it = f.fields.constFind(model.text(f.nodes[size_t(i)]));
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
    for (int i = 0; i < folder->childCount(); ++i)
        if (NodeData *c = folder->childAt(i); names.contains(folder->model->text(c)))
            out.push_back(c);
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
