#include "treemodel.h"

#include "treeicons.h"
#include "treeview.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orv {

namespace {
// How many rows ahead index() reads a node's record.
constexpr int kReadAhead = 8;
} // namespace

// ---- the records' pool ----

namespace {

// Node records of one size, handed out from blocks that are kept for the
// next tree: no allocator header on each, and a reload reuses the room.
// Like the nodes, used on the thread of the host's application.
class NodePool {
public:
    void *take()
    {
        if (!m_free) {
            auto block = std::make_unique<Slot[]>(kPerBlock);
            for (size_t i = 0; i < kPerBlock; ++i) {
                block[i].next = m_free;
                m_free = &block[i];
            }
            m_blocks.push_back(std::move(block));
        }
        Slot *s = m_free;
        m_free = s->next;
        return s;
    }
    void give(void *p)
    {
        Slot *s = static_cast<Slot *>(p);
        s->next = m_free;
        m_free = s;
    }

private:
    union Slot {
        Slot *next;
        alignas(NodeData) unsigned char bytes[sizeof(NodeData)];
    };
    static constexpr size_t kPerBlock = 1024;
    Slot *m_free = nullptr;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
};

NodePool &pool()
{
    static NodePool *p = new NodePool; // never destroyed: records may outlive every static
    return *p;
}

} // namespace

void *NodeData::operator new(size_t size)
{
    Q_ASSERT(size == sizeof(NodeData));
    return pool().take();
}

void NodeData::operator delete(void *p)
{
    pool().give(p);
}

NodeRef::NodeRef(NodeData *d) : m_d(d)
{
    if (m_d)
        ++m_d->refs;
}

void NodeRef::release(NodeData *d)
{
    if (d && --d->refs == 0) {
        Q_ASSERT(!d->model && !d->parent);
        NodeChildren::destroy(d->below);
        delete d;
    }
}

// ---- children ----

NodeChildren *NodeChildren::make(int capacity)
{
    void *p = std::malloc(sizeof(NodeChildren) + sizeof(NodeData *) * size_t(std::max(capacity, 1) - 1));
    if (!p)
        throw std::bad_alloc();
    auto *c = new (p) NodeChildren;
    c->capacity = std::max(capacity, 1);
    return c;
}

void NodeChildren::insert(NodeChildren *&block, int at, NodeData *node)
{
    if (block->size == block->capacity) {
        const int capacity = block->capacity < 4 ? 4 : block->capacity * 2;
        void *p = std::realloc(block, sizeof(NodeChildren) + sizeof(NodeData *) * size_t(capacity - 1));
        if (!p)
            throw std::bad_alloc();
        block = static_cast<NodeChildren *>(p);
        block->capacity = capacity;
    }
    std::memmove(block->items + at + 1, block->items + at, sizeof(NodeData *) * size_t(block->size - at));
    block->items[at] = node;
    ++block->size;
}

void NodeChildren::erase(NodeChildren *block, int at)
{
    std::memmove(block->items + at, block->items + at + 1, sizeof(NodeData *) * size_t(block->size - at - 1));
    --block->size;
}

void NodeChildren::destroy(NodeChildren *block)
{
    std::free(block); // trivially destructible
}

// ---- the text store ----

namespace {

bool isNarrow(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

constexpr quint16 kWideBit = 0x8000;
constexpr quint16 kLongSize = 0x7fff;

} // namespace

quint32 TextStore::add(const QString &text, QStringView part)
{
    const bool shareable = part.isEmpty() && text.size() <= kMostShared;
    if (shareable) {
        const auto it = m_shared.constFind(text);
        if (it != m_shared.constEnd())
            return *it;
    }
    const bool textNarrow = isNarrow(text), partNarrow = isNarrow(part);
    const quint32 textBytes = quint32(text.size()) * (textNarrow ? 1 : 2);
    const quint32 partBytes = quint32(part.size()) * (partNarrow ? 1 : 2);
    const auto headerOf = [](qsizetype size) { return size >= kLongSize ? 6u : 2u; };
    // Records start at even places, and so does wide text within them.
    quint32 bytes = headerOf(text.size()) + headerOf(part.size()) + textBytes + 1 + partBytes;
    quint32 at = m_used + (m_used & 1);
    if (m_chunks.empty() || at + bytes > kChunk) {
        m_chunks.push_back(std::make_unique<char[]>(std::max(bytes, kChunk)));
        at = 0;
    }
    char *const begin = m_chunks.back().get() + at;
    char *out = begin;
    const auto header = [&out](qsizetype size, bool narrow) {
        const quint16 h = quint16((size >= kLongSize ? kLongSize : size) | (narrow ? 0 : kWideBit));
        std::memcpy(out, &h, 2);
        out += 2;
        if (size >= kLongSize) {
            const quint32 n = quint32(size);
            std::memcpy(out, &n, 4);
            out += 4;
        }
    };
    header(text.size(), textNarrow);
    header(part.size(), partNarrow);
    const auto body = [&out, begin](QStringView s, bool narrow) {
        if (narrow) {
            for (const QChar c : s)
                *out++ = char(c.unicode());
        } else {
            if ((out - begin) & 1)
                ++out;
            std::memcpy(out, s.data(), size_t(s.size()) * 2);
            out += s.size() * 2;
        }
    };
    body(text, textNarrow);
    body(part, partNarrow);
    const quint32 used = quint32(out - begin);
    m_used = bytes > kChunk ? kChunk : at + used;
    const quint32 record = (quint32(m_chunks.size() - 1) << kChunkBits) | at;
    if (shareable) {
        if (m_shared.size() >= kMostKnown)
            m_shared.clear(); // the texts that recur now are kept again as they come
        m_shared.insert(text, record);
    }
    return record;
}

TextStore::Layout TextStore::layout(quint32 record) const
{
    const char *const begin = m_chunks[record >> kChunkBits].get() + (record & (kChunk - 1));
    const char *p = begin;
    const auto header = [&p](quint32 *size, bool *wide) {
        quint16 h;
        std::memcpy(&h, p, 2);
        p += 2;
        *wide = h & kWideBit;
        *size = h & kLongSize;
        if (*size == kLongSize) {
            std::memcpy(size, p, 4);
            p += 4;
        }
    };
    Layout l;
    header(&l.textSize, &l.textWide);
    header(&l.partSize, &l.partWide);
    if (l.textWide && ((p - begin) & 1))
        ++p;
    l.text = p;
    p += l.textSize * (l.textWide ? 2 : 1);
    if (l.partWide && ((p - begin) & 1))
        ++p;
    l.part = p;
    return l;
}

void TextStore::appendText(quint32 record, QString &out, bool beforeEquals) const
{
    const Layout l = layout(record);
    if (l.textWide) {
        QStringView t(reinterpret_cast<const QChar *>(l.text), qsizetype(l.textSize));
        out += beforeEquals ? t.left(t.indexOf(u'=')) : t;
    } else {
        QLatin1StringView t(l.text, qsizetype(l.textSize));
        out += beforeEquals ? t.left(t.indexOf(u'=')) : t;
    }
}

void TextStore::appendPart(quint32 record, QString &out) const
{
    const Layout l = layout(record);
    if (l.partWide)
        out += QStringView(reinterpret_cast<const QChar *>(l.part), qsizetype(l.partSize));
    else
        out += QLatin1StringView(l.part, qsizetype(l.partSize));
}

QString TextStore::text(quint32 record) const
{
    const Layout l = layout(record);
    if (l.textWide)
        return QString(reinterpret_cast<const QChar *>(l.text), qsizetype(l.textSize));
    return QString::fromLatin1(l.text, qsizetype(l.textSize));
}

QString TextStore::part(quint32 record) const
{
    const Layout l = layout(record);
    if (l.partWide)
        return QString(reinterpret_cast<const QChar *>(l.part), qsizetype(l.partSize));
    return QString::fromLatin1(l.part, qsizetype(l.partSize));
}

void TextStore::clear()
{
    m_chunks.clear();
    m_shared.clear();
    m_used = kChunk;
}

// ---- keys ----

namespace {

// How a node's key is made: from whom (the low bits) and its own part (the high ones).
enum : quint8 {
    kNoKey = 0,
    kWhole = 1,       // the part is the whole key
    kAfterParent = 2, // the parent's key, then the part
    kAfterGrand = 3,  // the grandparent's key, then the part
    kAfterBoth = 4,   // the grandparent's key, the parent's, then the part
    kFrom = 0x0f,
    kPartStored = 0x00, // the part is in the store
    kPartText = 0x10,   // ">" and the text (as it was when the node was added)
    kPartName = 0x20,   // ">" and the text before its first "="
    kPart = 0xf0,
};

quint32 keyHashOf(QStringView key)
{
    return quint32(qHash(key));
}

} // namespace

QString TreeModel::keyPartOf(const NodeData *node) const
{
    QString part;
    appendKeyPart(node, part);
    return part;
}

void TreeModel::appendKeyPart(const NodeData *node, QString &out) const
{
    switch (node->keyForm & kPart) {
    case kPartText:
        out += u'>';
        m_store.appendText(node->record, out, false);
        break;
    case kPartName:
        out += u'>';
        m_store.appendText(node->record, out, true);
        break;
    default:
        m_store.appendPart(node->record, out);
        break;
    }
}

void TreeModel::appendKey(const NodeData *node, QString &out) const
{
    KeyCache &kept = m_keyCache[(reinterpret_cast<quintptr>(node) >> 6) % kKeptKeys];
    if (kept.node == node) {
        out += kept.key;
        return;
    }
    switch (node->keyForm & kFrom) {
    case kAfterParent:
        appendKey(node->parent, out);
        break;
    case kAfterGrand:
        appendKey(node->parent->parent, out);
        break;
    case kAfterBoth:
        appendKey(node->parent->parent, out);
        appendKey(node->parent, out);
        break;
    default:
        break;
    }
    appendKeyPart(node, out);
}

QString TreeModel::key(const NodeData *node) const
{
    if ((node->keyForm & kFrom) == kNoKey)
        return QString();
    // The keys of the nodes being filled and printed are asked for again and
    // again (each child's key is made from them): the last few are kept.
    KeyCache &kept = m_keyCache[(reinterpret_cast<quintptr>(node) >> 6) % kKeptKeys];
    if (kept.node == node)
        return kept.key;
    QString k;
    k.reserve(64);
    appendKey(node, k);
    kept = {node, k};
    return k;
}

QString TreeModel::formKey(NodeData *node, const QString &key, const QString &t)
{
    if (key.isEmpty()) {
        node->keyForm = kNoKey;
        return QString();
    }
    node->keyHash = keyHashOf(key);
    // The longest of the ancestors' keys the key starts with, so that only
    // what it adds is kept; then that part, when it is the node's text (or
    // name) after a ">", is not kept at all.
    const NodeData *parent = node->parent != &m_root ? node->parent : nullptr;
    const NodeData *grand = parent && parent->parent != &m_root ? parent->parent : nullptr;
    const QString parentKey = parent ? this->key(parent) : QString();
    const QString grandKey = grand ? this->key(grand) : QString();
    quint8 from = kWhole;
    qsizetype prefix = 0;
    if (grand && !grandKey.isEmpty() && !parentKey.isEmpty() && key.size() > grandKey.size() + parentKey.size()
        && key.startsWith(grandKey) && QStringView(key).mid(grandKey.size()).startsWith(parentKey)) {
        from = kAfterBoth;
        prefix = grandKey.size() + parentKey.size();
    } else if (parent && !parentKey.isEmpty() && key.size() > parentKey.size() && key.startsWith(parentKey)) {
        from = kAfterParent;
        prefix = parentKey.size();
    } else if (grand && !grandKey.isEmpty() && key.size() > grandKey.size() && key.startsWith(grandKey)) {
        from = kAfterGrand;
        prefix = grandKey.size();
    }
    const QStringView part = QStringView(key).mid(prefix);
    const qsizetype eq = t.indexOf(u'=');
    if (part.size() == t.size() + 1 && part.front() == u'>' && part.mid(1) == t) {
        node->keyForm = from | kPartText;
        return QString();
    }
    if (eq >= 0 && part.size() == eq + 1 && part.front() == u'>' && part.mid(1) == QStringView(t).left(eq)) {
        node->keyForm = from | kPartName;
        return QString();
    }
    node->keyForm = from | kPartStored;
    return part.toString();
}

quintptr TreeModel::slotFor(NodeData *node)
{
    const quintptr address = reinterpret_cast<quintptr>(node);
    if (m_tagged && (address & ~kSlotPointer)) {
        // An address that needs every bit: the slots hold addresses alone from now on.
        for (quintptr &slot : m_keySlots)
            slot &= kSlotPointer;
        m_tagged = false;
    }
    return m_tagged ? address | slotTag(node->keyHash) : address;
}

void TreeModel::growKeyIndex()
{
    std::vector<quintptr> more(std::max<size_t>(1024, m_keySlots.size() * 2), 0);
    m_keySlots.swap(more);
    for (const quintptr slot : more) {
        if (!slot)
            continue;
        size_t s = slotOf(slotNode(slot)->keyHash);
        while (m_keySlots[s])
            s = (s + 1) & (m_keySlots.size() - 1);
        m_keySlots[s] = slot;
    }
}

void TreeModel::indexKey(NodeData *node)
{
    if ((node->keyForm & kFrom) == kNoKey)
        return;
    // Up to 85% full: a probe reads only the slots, which lie side by side.
    if (size_t(m_keyed + 1) * 20 > m_keySlots.size() * 17)
        growKeyIndex();
    size_t s = slotOf(node->keyHash);
    while (m_keySlots[s])
        s = (s + 1) & (m_keySlots.size() - 1);
    m_keySlots[s] = slotFor(node);
    ++m_keyed;
}

void TreeModel::unindexKey(NodeData *node)
{
    if ((node->keyForm & kFrom) == kNoKey || m_keySlots.empty())
        return;
    const size_t mask = m_keySlots.size() - 1;
    size_t s = slotOf(node->keyHash);
    while (m_keySlots[s] && slotNode(m_keySlots[s]) != node)
        s = (s + 1) & mask;
    if (!m_keySlots[s])
        return;
    // Backward-shift deletion keeps every probe unbroken.
    size_t hole = s;
    for (size_t next = (hole + 1) & mask; m_keySlots[next]; next = (next + 1) & mask) {
        const size_t home = slotOf(slotNode(m_keySlots[next])->keyHash);
        // Moves back when its home does not lie cyclically in (hole, next].
        const bool stays = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!stays) {
            m_keySlots[hole] = m_keySlots[next];
            hole = next;
        }
    }
    m_keySlots[hole] = 0;
    --m_keyed;
}

NodeData *TreeModel::byKey(const QString &key) const
{
    if (m_keySlots.empty() || key.isEmpty())
        return nullptr;
    const quint32 hash = keyHashOf(key);
    const quintptr tag = slotTag(hash);
    for (size_t s = slotOf(hash); m_keySlots[s]; s = (s + 1) & (m_keySlots.size() - 1)) {
        const quintptr slot = m_keySlots[s];
        if (m_tagged && (slot & ~kSlotPointer) != tag)
            continue;
        NodeData *n = slotNode(slot);
        if (n->keyHash == hash && this->key(n) == key)
            return n;
    }
    return nullptr;
}

// ---- tags ----

const Variant &TreeModel::tag(const NodeData *node) const
{
    if (node->tag == kOverflowTag) {
        const auto it = m_tagOverflow.constFind(node);
        return it == m_tagOverflow.constEnd() ? m_tags.front() : *it;
    }
    return m_tags[node->tag];
}

void TreeModel::setTag(NodeData *node, const Variant &tag)
{
    if (node->tag == kOverflowTag)
        m_tagOverflow.remove(node);
    if (tag.type() == Variant::String && !m_tagIndex.isEmpty()) {
        const auto it = m_tagIndex.constFind(tag.toText());
        if (it != m_tagIndex.constEnd()) {
            node->tag = *it;
            return;
        }
    } else {
        for (size_t i = 0; i < m_tags.size(); ++i)
            if (m_tags[i].type() == tag.type() && m_tags[i] == tag) {
                node->tag = quint16(i);
                return;
            }
    }
    // A host may tag its nodes as it likes: past the few kinds of the
    // control's own, string tags are found by a hash, and past what a record
    // can number, a tag is kept beside its node.
    if (m_tags.size() >= kOverflowTag) {
        node->tag = kOverflowTag;
        m_tagOverflow.insert(node, tag);
        return;
    }
    node->tag = quint16(m_tags.size());
    m_tags.push_back(tag);
    if (tag.type() == Variant::String && (m_tags.size() > 32 || !m_tagIndex.isEmpty())) {
        if (m_tagIndex.isEmpty())
            for (size_t i = 0; i < m_tags.size(); ++i)
                if (m_tags[i].type() == Variant::String)
                    m_tagIndex.insert(m_tags[i].toText(), quint16(i));
        m_tagIndex.insert(tag.toText(), node->tag);
    }
}

// ---- the tree ----

TreeModel::TreeModel(TreeView *view) : QAbstractItemModel(view), m_view(view)
{
    m_root.model = this;
    m_root.below = NodeChildren::make(64);
    m_root.below->rowsShown = true; // the top level is always listed
    m_root.refs = 1;                // the model's own, never dropped
}

void TreeModel::unlinkSubtree(NodeData *top)
{
    // Depth first, without recursion: a record no Node holds is freed as soon
    // as its tree link goes.
    std::vector<NodeData *> pending{top};
    while (!pending.empty()) {
        NodeData *n = pending.back();
        pending.pop_back();
        n->model = nullptr;
        n->parent = nullptr;
        if (NodeChildren *c = std::exchange(n->below, nullptr)) {
            pending.insert(pending.end(), c->items, c->items + c->size);
            NodeChildren::destroy(c);
        }
        NodeRef::release(n);
    }
}

TreeModel::~TreeModel()
{
    NodeChildren *top = std::exchange(m_root.below, nullptr);
    for (int i = 0; i < top->size; ++i)
        unlinkSubtree(top->items[i]);
    NodeChildren::destroy(top);
}

NodeChildren &TreeModel::childrenOf(NodeData *node)
{
    if (!node->below)
        node->below = NodeChildren::make(1);
    return *node->below;
}

NodeRef TreeModel::insert(NodeData *parent, int row, const QString &key, const QString &text, int image)
{
    Q_ASSERT(parent->model == this && row >= 0 && row <= parent->childCount());
    auto *node = new NodeData;
    node->refs = 1; // the tree's own link
    node->model = this;
    node->parent = parent;
    node->record = m_store.add(text, formKey(node, key, text));
    node->image = qint8(image);
    node->row = row;
    NodeRef handle(node);
    // Counted among the rows, and told to the views where they show them.
    const bool listed = listedOnInsert(parent, row);
    const bool told = listed && announces(parent);
    if (told) {
        ++m_announcing;
        beginInsertRows(indexOfRow(parent), row, row);
    }
    childrenOf(parent);
    NodeChildren::insert(parent->below, row, node);
    renumber(parent, row + 1);
    if (listed)
        ++parent->below->rows;
    indexKey(node);
    ++m_count;
    topLevelChanged(parent);
    if (told) {
        endInsertRows();
        --m_announcing;
    } else if (!listed && parent->childCount() == 1 && isRow(parent) && shown(parent) && expandButtonChanged)
        expandButtonChanged(parent);
    return handle;
}

void TreeModel::removeRun(NodeData *parent, int row, int count)
{
    Q_ASSERT(parent->model == this && row >= 0 && count > 0 && row + count <= parent->childCount());
    // The rows of the model among them (rows are the first children).
    const int listed = std::clamp(parent->rows() - row, 0, count);
    // The rows the views know them by, where they show them, told as one: a
    // narrowing lists children in tree order, so a run of children is a run
    // of its list too.
    auto *list = const_cast<std::vector<NodeData *> *>(narrowedChildren(parent));
    int firstShown = row;
    int shownCount = 0;
    if (list) {
        const auto byRow = [](const NodeData *n, int r) { return n->row < r; };
        const auto lo = std::lower_bound(list->begin(), list->end(), row, byRow);
        const auto hi = std::lower_bound(lo, list->end(), row + count, byRow);
        firstShown = int(lo - list->begin());
        shownCount = int(hi - lo);
    } else {
        shownCount = listed;
    }
    const bool told = shownCount > 0 && shown(parent);
    // Dead before the views hear of it: whatever they do about the rows going
    // (moving the current row, closing an editor on it) finds the Nodes gone.
    std::vector<std::vector<NodeData *>> subtrees;
    subtrees.reserve(size_t(count));
    for (int i = row; i < row + count; ++i)
        subtrees.push_back(kill(parent->childAt(i)));
    if (told) {
        ++m_announcing;
        beginRemoveRows(indexOfRow(parent), firstShown, firstShown + shownCount - 1);
    }
    // Found again: killing the children took their own lists out of the narrowing.
    list = const_cast<std::vector<NodeData *> *>(narrowedChildren(parent));
    if (list && shownCount > 0)
        list->erase(list->begin() + firstShown, list->begin() + firstShown + shownCount);
    // The records may live on in Node handles; the tree lets them go below (release).
    for (int i = row + count - 1; i >= row; --i)
        NodeChildren::erase(parent->below, i);
    renumber(parent, row);
    parent->below->rows -= listed;
    topLevelChanged(parent);
    if (told) {
        endRemoveRows();
        --m_announcing;
    }
    for (const auto &s : subtrees)
        release(s);
    if (listed == 0 && !told && parent->childCount() == 0 && isRow(parent) && shown(parent) && expandButtonChanged)
        expandButtonChanged(parent);
}

void TreeModel::clear()
{
    std::vector<std::vector<NodeData *>> subtrees;
    for (int i = 0; i < m_root.below->size; ++i)
        subtrees.push_back(kill(m_root.below->items[i]));
    ++m_announcing;
    beginResetModel();
    m_root.below->size = 0;
    m_root.below->rows = 0;
    m_keySlots.clear();
    m_keyed = 0;
    m_count = 0;
    ++m_topGeneration;
    if (m_narrowing) // still narrowed, with nothing to show yet
        *m_narrowing = Narrowing{};
    endResetModel();
    --m_announcing;
    for (const auto &s : subtrees)
        release(s);
    // No live node is left to read what the store holds.
    m_store.clear();
}

void TreeModel::holdTopLevelRows(bool hold)
{
    // Calls must come in pairs: with two holds open, the first release only lowers the count to 1
    // and shows nothing.
    m_holdTop += hold ? 1 : -1;
    if (m_holdTop == 0)
        showRows(&m_root);
}

std::vector<NodeData *> TreeModel::kill(NodeData *node)
{
    std::vector<NodeData *> all{node};
    for (size_t i = 0; i < all.size(); ++i) {
        NodeData *n = all[i];
        if (n->below)
            all.insert(all.end(), n->below->items, n->below->items + n->below->size);
        unindexKey(n);
        // Its record may come back as another node's.
        if (KeyCache &kept = m_keyCache[(reinterpret_cast<quintptr>(n) >> 6) % kKeptKeys]; kept.node == n)
            kept = {};
        if (n->tag == kOverflowTag)
            m_tagOverflow.remove(n);
        n->model = nullptr;
        if (m_narrowing && n->childCount() > 0)
            m_narrowing->below.remove(n);
        --m_count;
    }
    return all;
}

void TreeModel::release(const std::vector<NodeData *> &subtree)
{
    // A Node kept by a handler holds only its own record, not the subtree
    // that hung below it.
    if (!subtree.empty())
        unlinkSubtree(subtree.front());
}

void TreeModel::renumber(NodeData *parent, int from)
{
    const NodeChildren &c = *parent->below;
    for (int i = from; i < c.size; ++i)
        c.items[i]->row = i;
}

void TreeModel::setText(NodeData *node, const QString &text)
{
    // A key made from the text keeps the text it was made from.
    QString part;
    if ((node->keyForm & kFrom) != kNoKey) {
        part = keyPartOf(node);
        node->keyForm = (node->keyForm & kFrom) | kPartStored;
    }
    node->record = m_store.add(text, part);
    topLevelChanged(node->parent);
    if (shown(node)) {
        const QModelIndex index = indexOfRow(node);
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TreeModel::extraDataChanged(const NodeData *node)
{
    if (!node) {
        const int rows = rowCountOf(&m_root);
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0));
        return;
    }
    if (node->model == this && shown(node)) {
        const QModelIndex i = indexOfRow(node);
        Q_EMIT dataChanged(i, i);
    }
}

QModelIndex TreeModel::indexOf(NodeData *node)
{
    if (!node || node->model != this || node == &m_root)
        return {};
    if (m_narrowing && !passesNarrowing(node))
        return {};
    std::vector<NodeData *> hidden; // ancestors whose children are not all rows yet, nearest first
    for (NodeData *n = node; n->parent; n = n->parent) {
        if (!narrowedChildren(n->parent) && n->row >= n->parent->rows())
            hidden.push_back(n->parent);
    }
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        showRows(*it);
    return createIndex(rowOf(node), 0, node);
}

QModelIndex TreeModel::indexOfRow(const NodeData *node) const
{
    if (node == &m_root)
        return {};
    return createIndex(rowOf(node), 0, const_cast<NodeData *>(node));
}

int TreeModel::rowOf(const NodeData *node) const
{
    const NodeData *parent = node->parent;
    if (!parent)
        return -1;
    if (const auto *list = narrowedChildren(parent)) {
        // In tree order, so in the order of their places among the children.
        const auto it = std::lower_bound(list->begin(), list->end(), node->row,
                                         [](const NodeData *n, int row) { return n->row < row; });
        return it != list->end() && *it == node ? int(it - list->begin()) : -1;
    }
    return node->row < parent->rows() ? node->row : -1;
}

bool TreeModel::shown(const NodeData *node) const
{
    for (const NodeData *n = node; n != &m_root; n = n->parent) {
        if (!n->parent || rowOf(n) < 0)
            return false;
    }
    return true;
}

bool TreeModel::passesNarrowing(const NodeData *node) const
{
    if (!m_narrowing)
        return true;
    for (const NodeData *n = node; n && n != &m_root; n = n->parent) {
        const auto *list = narrowedChildren(n->parent);
        if (list && !std::binary_search(list->begin(), list->end(), n,
                                        [](const NodeData *a, const NodeData *b) { return a->row < b->row; }))
            return false;
    }
    return true;
}

void TreeModel::relayout(const std::function<void()> &change)
{
    ++m_announcing;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<NodeData *> nodes;
    nodes.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        nodes.push_back(nodeAt(index));
    change();
    QModelIndexList after;
    after.reserve(before.size());
    for (NodeData *node : nodes)
        after.append(node && node->model == this && shown(node) ? createIndex(rowOf(node), 0, node) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
    --m_announcing;
}

void TreeModel::setNarrowing(std::unique_ptr<Narrowing> n)
{
    if (!n && !m_narrowing)
        return;
    relayout([&] {
        m_narrowing = std::move(n);
        if (m_narrowing)
            for (auto it = m_narrowing->below.begin(); it != m_narrowing->below.end(); ++it)
                allRows(const_cast<NodeData *>(it.key()));
    });
}

void TreeModel::allRows(NodeData *owner)
{
    // The children of a narrowed node are read: they all count as rows, for
    // when it shows them all again.
    NodeChildren &c = childrenOf(owner);
    c.rowsShown = true;
    c.rows = c.size;
}

void TreeModel::setNarrowedChildren(const NodeData *owner, std::vector<NodeData *> shownChildren, bool narrowed)
{
    if (!m_narrowing || owner == &m_root)
        return;
    relayout([&] {
        if (narrowed) {
            m_narrowing->below.insert(owner, std::move(shownChildren));
            allRows(const_cast<NodeData *>(owner));
        } else
            m_narrowing->below.remove(owner);
    });
}

void TreeModel::showRows(NodeData *node)
{
    NodeChildren &c = childrenOf(node);
    c.rowsShown = true;
    const int count = c.size;
    if (c.rows >= count)
        return;
    if (!announces(node)) {
        // Rows the views do not show: the next narrowing shows them.
        c.rows = count;
        return;
    }
    // Appended after the last row: Qt moves no persistent index.
    ++m_announcing;
    beginInsertRows(indexOfRow(node), c.rows, count - 1);
    node->below->rows = count;
    endInsertRows();
    --m_announcing;
}

// ---- QAbstractItemModel ----

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || parent.column() > 0)
        return {};
    const NodeData *p = nodeOrRoot(parent);
    const int rows = rowCountOf(p);
    if (row >= rows)
        return {};
    // Views lay rows out one after the other, asking each one's children
    // next: its record read ahead, a long list costs no wait on memory a row.
    if (row + kReadAhead < rows)
        __builtin_prefetch(childAtRow(p, row + kReadAhead));
    return createIndex(row, 0, childAtRow(p, row));
}

QModelIndex TreeModel::parent(const QModelIndex &child) const
{
    const NodeData *n = nodeAt(child);
    if (!n || !n->parent || n->parent == &m_root)
        return {};
    return indexOfRow(n->parent);
}

QModelIndex TreeModel::sibling(int row, int column, const QModelIndex &index) const
{
    const NodeData *n = nodeAt(index);
    if (!n || !n->parent || column != 0 || row < 0 || row >= rowCountOf(n->parent))
        return {};
    return createIndex(row, 0, childAtRow(n->parent, row));
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return rowCountOf(nodeOrRoot(parent));
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TreeModel::hasChildren(const QModelIndex &parent) const
{
    return parent.column() <= 0 && nodeOrRoot(parent)->childCount() > 0;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    const NodeData *n = nodeAt(index);
    if (!n || n->model != this)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return shownText && n->alive() ? shownText(n) : text(n);
    case Qt::AccessibleDescriptionRole: {
        // What is drawn after the label (a count, where a relation leads) is heard after the description.
        QString told = description && n->alive() ? description(n) : QString();
        const QString after = extraData ? extraData(n, TreeView::SuffixRole).toString() : QString();
        if (!after.isEmpty())
            told += told.isEmpty() ? after : QStringLiteral(", ") + after;
        return told.isEmpty() ? QVariant() : QVariant(told);
    }
    case Qt::DecorationRole:
        if (n->image < 0)
            return {};
        if (m_icons[n->image].isNull())
            m_icons[n->image] = TreeIcons::icon(TreeIcons::allKeys().at(n->image));
        return m_icons[n->image];
    default:
        return extraData ? extraData(n, role) : QVariant();
    }
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole && m_view)
        return m_view->accessibleName();
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    NodeData *n = nodeAt(index);
    // A killed record has a null model, so an editor closing late on a removed node changes
    // nothing.
    if (!n || n->model != this || role != Qt::EditRole)
        return false;
    setText(n, value.toString());
    return true;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    // Nothing is dragged or dropped: no node has mime data, none takes a drop.
    const NodeData *n = nodeAt(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->alive() && editable && editable(n))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TreeModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    // Nothing is fetched while a change is being announced: a listener that
    // fetches from its slot would start a second change inside the first.
    if (m_announcing > 0)
        return false;
    const NodeData *p = nodeOrRoot(parent);
    return !narrowedChildren(p) && p->rows() < p->childCount() && !(holdRows && holdRows(parent));
}

void TreeModel::fetchMore(const QModelIndex &parent)
{
    // Checks again, so a direct call cannot get past a hold or a running announcement.
    if (canFetchMore(parent))
        showRows(const_cast<NodeData *>(nodeOrRoot(parent)));
}

bool TreeModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.column() > 0)
        return false;
    NodeData *p = const_cast<NodeData *>(nodeOrRoot(parent));
    if (row < 0 || count < 0 || row + count > rowCountOf(p))
        return false;
    if (narrowedChildren(p)) {
        // Rows of a narrowed list need not be children side by side.
        for (int i = row + count - 1; i >= row; --i)
            remove(childAtRow(p, i));
    } else if (count > 0) {
        removeRun(p, row, count);
    }
    return true;
}

} // namespace orv
