/*
 * Reads an index's b-tree with full checking and changes it one entry at a time. Reading walks
 * depth first from the root and hands each subtree's greatest entry upwards, so that node entries
 * can be compared with what lies below them. A change descends to one leaf and keeps the pages on
 * the way in memory as a path; the leaf is edited, and the path then serves to split, unlink or
 * correct the pages above it. Some refusals come after pages were already written to the
 * transaction, so a failed change must be dropped whole.
 */
#include "indexstore.h"

#include "bytes.h"
#include "indexpage.h"
#include "transaction.h"
#include "usagemap.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <set>

namespace orv::mdb::store {

namespace {

// The root is depth 0, so a tree of 17 levels still passes. In descend() this bound is what ends a
// walk through damaged pages that point back at each other.
constexpr int kMaxDepth = 16;

// Several logical indexes can share one real index, and messages name all of them; if there is
// none, the real index's number stands in.
QString indexName(const TableLayout &table, const RealIndexLayout &index, const QString &tableName)
{
    QStringList names;
    for (const auto &[name, real] : table.logicalIndexes)
        if (real == index.number)
            names << name;
    // The joiner closes and reopens the quotes of the message: names A and B give Index 'A', 'B'
    // of table 'T'.
    return QCoreApplication::translate("orv::AccessStore", "Index '%1' of table '%2'")
        .arg(names.isEmpty() ? QString::number(index.number) : names.join(QStringLiteral("', '")), tableName);
}

// The suffix that turns a leaf entry into a node entry: page 0x1234 becomes 00 00 12 34.
// IndexPage::withoutChild() takes it off again.
QByteArray childBytes(quint32 page)
{
    QByteArray b(4, '\0');
    putBe32(b, 0, page);
    return b;
}

// Splits from the end, since only the place has a fixed length: of a 9-byte entry, bytes 0 to 4
// are the key, 5 to 7 the page and 8 the row. The entry must have at least 4 bytes.
IndexEntry entryOf(const QByteArray &leafEntry)
{
    IndexEntry e;
    e.key = leafEntry.left(leafEntry.size() - 4);
    e.page = be24(leafEntry, leafEntry.size() - 4);
    e.row = u8(leafEntry, leafEntry.size() - 1);
    return e;
}

QByteArray keyPart(const QByteArray &leafEntry)
{
    return leafEntry.left(leafEntry.size() - 4);
}

} // namespace

// With the place big-endian, plain byte comparison orders entries of equal keys by page, then row.
// Key 7F 41 with page 0x000123 and row 5 gives 7F 41 00 01 23 05. The page number has to fit in 3
// bytes.
QByteArray IndexEntry::stored() const
{
    QByteArray b = key;
    b.append(QByteArray(4, '\0'));
    putBe24(b, key.size(), page);
    put8(b, key.size() + 3, row);
    return b;
}

Result<std::vector<IndexEntry>> readIndex(PageSource &pages, const TableLayout &table, const RealIndexLayout &index,
                                          const QString &tableName)
{
    const QString what = indexName(table, index, tableName);
    std::vector<IndexEntry> out;
    std::vector<IndexPage> leaves;
    std::set<quint32> seen;
    // Returns the greatest entry below the page, without a child page, for the caller to compare
    // with its own entry. Leaves are met from left to right, so `leaves` records the order that
    // their links are checked against afterwards.
    std::function<Result<QByteArray>(quint32, int)> walk = [&](quint32 number, int depth) -> Result<QByteArray> {
        if (depth > kMaxDepth)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: its tree is too deep.").arg(what));
        // A second visit means a loop or two parents for one page; going on would repeat entries.
        if (!seen.insert(number).second)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: page %2 is reached twice.").arg(what).arg(number));
        auto page = readIndexPage(pages, number, what);
        if (!page)
            return page.error();
        if (page->owner != table.definitionPage)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: page %2 belongs to another table.").arg(what).arg(number));
        if (page->leaf) {
            // Only the root may be an empty leaf: that is an index without entries.
            if (page->entries.empty() && number != index.rootPage)
                return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: leaf page %2 is empty.").arg(what).arg(number));
            // Compares across the page border, with the last entry of the leaf before. It must be
            // strictly less, so a repeated entry is refused too.
            if (!out.empty() && !page->entries.empty() && !(out.back().stored() < page->entries.front()))
                return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: page %2 is out of order.").arg(what).arg(number));
            for (const QByteArray &e : page->entries)
                out.push_back(entryOf(e));
            // Copied before the page is moved away into `leaves`.
            QByteArray last = page->entries.empty() ? QByteArray() : page->entries.back();
            leaves.push_back(std::move(*page));
            return last;
        }
        if (page->entries.empty() && page->tail == 0)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: node page %2 is empty.").arg(what).arg(number));
        QByteArray last;
        for (const QByteArray &e : page->entries) {
            auto below = walk(IndexPage::childOf(e), depth + 1);
            if (!below)
                return below.error();
            // Equality is required, not just an upper bound: raiseMaximum() keeps these entries
            // exact and stops climbing when one is unchanged.
            if (*below != IndexPage::withoutChild(e))
                return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: an entry of page %2 does not match the page below it.")
                                   .arg(what).arg(number));
            last = *below;
        }
        // The tail has no entry to compare with. Its order is still checked in its leaves, and its
        // greatest entry becomes that of the whole node.
        if (page->tail != 0) {
            auto below = walk(page->tail, depth + 1);
            if (!below)
                return below.error();
            last = *below;
        }
        return last;
    };
    if (auto top = walk(index.rootPage, 0); !top)
        return top.error();
    // Leaves in tree order must form one chain with 0 at both ends: for leaves 7, 9 and 12, page 9
    // needs prev 7 and next 12. A root that is the only leaf needs 0 on both sides.
    for (size_t i = 0; i < leaves.size(); ++i) {
        const quint32 prev = i == 0 ? 0 : leaves[i - 1].number;
        const quint32 next = i + 1 == leaves.size() ? 0 : leaves[i + 1].number;
        if (leaves[i].prev != prev || leaves[i].next != next)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: leaf page %2 is not linked to its neighbours.")
                               .arg(what).arg(leaves[i].number));
    }
    return out;
}

// One page between the root and a leaf, as a copy in memory: an edit counts only once writePage()
// has stored it. childPos has to move along when an entry is inserted before it in the parent.
struct IndexWriter::Step {
    IndexPage page;
    int childPos = -2; // in the parent: an entry's position, -1 the tail; -2 for the root
};

IndexWriter::IndexWriter(WriteTransaction &tx, const TableLayout &table, const RealIndexLayout &index, QString tableName)
    : m_tx(tx), m_table(table), m_index(index), m_tableName(std::move(tableName))
{
}

QString IndexWriter::what() const
{
    return indexName(m_table, m_index, m_tableName);
}

// Finds the leaf where target is or would go; path[0] is the root and the last step the leaf. The
// first entry not below target names the child: with entries 10 and 20 and a tail, 15 goes to the
// child of 20 and 25 to the tail.
Result<std::vector<IndexWriter::Step>> IndexWriter::descend(const QByteArray &target)
{
    std::vector<Step> path;
    quint32 number = m_index.rootPage;
    int childPos = -2;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: its tree is too deep.").arg(what()));
        auto page = readIndexPage(m_tx, number, what());
        if (!page)
            return page.error();
        if (page->owner != m_table.definitionPage)
            return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: page %2 belongs to another table.").arg(what()).arg(number));
        // Read before the page is moved into the path.
        const bool leaf = page->leaf;
        path.push_back(Step{std::move(*page), childPos});
        if (leaf)
            return path;
        const IndexPage &node = path.back().page;
        int pos = -1;
        for (size_t i = 0; i < node.entries.size(); ++i) {
            if (!(IndexPage::withoutChild(node.entries[i]) < target)) {
                pos = int(i);
                break;
            }
        }
        // Target is above everything in a node without a tail. The last child takes it, and after
        // an insertion raiseMaximum() lifts that child's entry to the new value.
        if (pos < 0 && node.tail == 0) {
            if (node.entries.empty())
                return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: node page %2 is empty.").arg(what()).arg(number));
            pos = int(node.entries.size()) - 1;
        }
        childPos = pos;
        number = pos < 0 ? node.tail : IndexPage::childOf(node.entries[size_t(pos)]);
    }
}

Status IndexWriter::writePage(const IndexPage &page)
{
    return m_tx.writePage(page.number, encodeIndexPage(page, m_tx.pageSize()));
}

// A page is taken in two steps: from the database, then into this index's own page map. dropPage()
// undoes both in the opposite order.
Result<quint32> IndexWriter::newPage()
{
    auto number = m_tx.allocatePage();
    if (!number)
        return number.error();
    auto owned = UsageMap::read(m_tx, m_index.ownedPages, QCoreApplication::translate("orv::AccessStore", "The page map of %1").arg(what()));
    if (!owned)
        return owned.error();
    if (auto st = owned->add(m_tx, *number); !st)
        return st.error();
    return *number;
}

// The greatest entry below a page (key and place, without any child page).
static Result<QByteArray> maximumOf(WriteTransaction &tx, const IndexPage &page, const QString &what)
{
    if (page.leaf)
        return page.entries.empty() ? QByteArray() : page.entries.back();
    // The entries say nothing of what the tail holds, so it is read, through nested tails down to
    // a leaf if need be. Only `page` itself comes from memory: changed pages below it must have
    // been written before.
    if (page.tail != 0) {
        auto tail = readIndexPage(tx, page.tail, what);
        if (!tail)
            return tail.error();
        return maximumOf(tx, *tail, what);
    }
    if (page.entries.empty())
        return QByteArray();
    // Without a tail the last entry already carries its subtree's greatest entry, so no page is
    // read.
    return IndexPage::withoutChild(page.entries.back());
}

// After the page at `level` changed its greatest entry, the entries above it
// follow, as far up as the greatest entry changes.
Status IndexWriter::raiseMaximum(std::vector<Step> &path, size_t level)
{
    // Climbs from the child at l to its parent at l - 1; for the root alone there is nothing to
    // do. The loop also lowers entries: when 30 is removed from a leaf 10, 20, 30, the entry above
    // it becomes 20.
    for (size_t l = level; l > 0; --l) {
        auto max = maximumOf(m_tx, path[l].page, what());
        if (!max)
            return max.error();
        Step &parent = path[l - 1];
        const int pos = path[l].childPos;
        if (pos == -1)
            continue; // a tail has no entry: the parent's own greatest entry changes with it
        QByteArray entry = *max + childBytes(path[l].page.number);
        // If this entry is unchanged, nothing above it can have changed.
        if (parent.page.entries[size_t(pos)] == entry)
            return {};
        parent.page.entries[size_t(pos)] = entry;
        // The new entry may be longer than the old one or share less prefix with the rest, so even
        // a replacement can overflow the node.
        if (!parent.page.fits(m_tx.pageSize()))
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::AccessStore", "%1 would need an inner page split, which this program does not do; "
                                            "compact the database in Access first.").arg(what()));
        if (auto st = writePage(parent.page); !st)
            return st;
        // The level above shows only the parent's greatest entry, which is another one when
        // entries follow pos or there is a tail.
        const bool last = pos + 1 == int(parent.page.entries.size()) && parent.page.tail == 0;
        if (!last)
            return {};
    }
    return {};
}

// Expects the new entry to be in the overfull leaf already. The path is left ready for
// raiseMaximum(), with one step more if the root was a leaf, so references into it taken before
// the call may no longer hold.
Status IndexWriter::split(std::vector<Step> &path)
{
    const int pageSize = m_tx.pageSize();
    const bool nested = path.size() == 1;
    if (nested) {
        // The root keeps its page number: its entries move to a new page
        // below it, which is then split like any other.
        auto moved = newPage();
        if (!moved)
            return moved.error();
        // Holds all entries for now and is written only after it has been halved. Its links stay
        // 0, as a root leaf has no neighbours.
        IndexPage child;
        child.number = *moved;
        child.leaf = path[0].page.leaf;
        child.owner = m_table.definitionPage;
        child.tail = path[0].page.tail;
        child.entries = path[0].page.entries;
        IndexPage &root = path[0].page;
        root.leaf = false;
        root.tail = 0;
        root.prev = root.next = 0;
        auto max = maximumOf(m_tx, child, what());
        if (!max)
            return max.error();
        // A provisional entry that lets the code below treat the moved leaf as an ordinary child
        // at position 0.
        root.entries = {*max + childBytes(child.number)};
        path.push_back(Step{std::move(child), 0});
    }
    // Taken only after the push above, which may move the steps in memory.
    Step &step = path.back();
    IndexPage &full = step.page;
    if (!full.leaf)
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "%1 would need an inner page split, which this program does not do; compact "
                                        "the database in Access first.").arg(what()));
    auto number = newPage();
    if (!number)
        return number.error();
    IndexPage head;
    head.number = *number;
    head.leaf = true;
    head.owner = m_table.definitionPage;
    // The lower half, rounded up, goes to the new page: of 5 entries, head takes 3 and full keeps
    // 2. As full keeps its page number and the upper entries, its next link and the parent's way
    // to it stay as they are.
    const size_t half = (full.entries.size() + 1) / 2;
    head.entries.assign(full.entries.begin(), full.entries.begin() + qsizetype(half));
    full.entries.erase(full.entries.begin(), full.entries.begin() + qsizetype(half));
    head.prev = full.prev;
    head.next = full.number;
    // The chain becomes before, head, full, so the leaf before needs a new next link.
    if (full.prev != 0) {
        auto before = readIndexPage(m_tx, full.prev, what());
        if (!before)
            return before.error();
        before->next = head.number;
        if (auto st = writePage(*before); !st)
            return st;
    }
    full.prev = head.number;
    if (auto st = writePage(head); !st)
        return st;
    if (auto st = writePage(full); !st)
        return st;

    Step &parentStep = path[path.size() - 2];
    IndexPage &parent = parentStep.page;
    // head belongs directly before full; when full is the tail, that is after all entries.
    const int pos = step.childPos < 0 ? int(parent.entries.size()) : step.childPos;
    parent.entries.insert(parent.entries.begin() + pos, head.entries.back() + childBytes(head.number));
    // The insertion pushed full's entry one place on. Without this, raiseMaximum() would overwrite
    // the entry of head.
    if (step.childPos >= 0)
        ++step.childPos;
    if (nested) {
        // A root just made: its last child becomes its tail, as the format
        // keeps a node's last child.
        parent.entries.pop_back();
        // The root now has head as its one entry and full as its tail, so greater keys added to
        // full later need no change in the root.
        parent.tail = full.number;
        step.childPos = -1;
    }
    if (!parent.fits(pageSize))
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "%1 would need an inner page split, which this program does not do; compact "
                                        "the database in Access first.").arg(what()));
    return writePage(parent);
}

// The repeated entry and the repeated unique key are both refused before anything is written.
Result<bool> IndexWriter::insert(const IndexEntry &entry, bool allNull)
{
    const QByteArray target = entry.stored();
    auto path = descend(target);
    if (!path)
        return path.error();
    IndexPage &leaf = path->back().page;
    auto at = std::lower_bound(leaf.entries.begin(), leaf.entries.end(), target);
    if (at != leaf.entries.end() && *at == target)
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 already holds the entry being added.").arg(what()));
    // The neighbours may be on the neighbouring leaves.
    auto neighbour = [&](bool before) -> Result<QByteArray> {
        if (before && at != leaf.entries.begin())
            return *(at - 1);
        if (!before && at != leaf.entries.end())
            return *at;
        // The leaf links lead to the adjacent leaf directly, even when it hangs under another
        // parent.
        const quint32 other = before ? leaf.prev : leaf.next;
        if (other == 0)
            return QByteArray();
        auto page = readIndexPage(m_tx, other, what());
        if (!page)
            return page.error();
        if (page->entries.empty())
            return QByteArray();
        return before ? page->entries.back() : page->entries.front();
    };
    bool distinct = true;
    // Entries with the same key stand side by side, ordered by place, so the two neighbours of the
    // gap are enough to find a repeated key.
    for (bool before : {true, false}) {
        auto n = neighbour(before);
        if (!n)
            return n.error();
        if (!n->isEmpty() && keyPart(*n) == entry.key)
            distinct = false;
    }
    // allNull lifts only the refusal; the result still tells whether the key was new.
    if (!distinct && m_index.unique() && !allNull)
        return makeError(ErrorNumber::DuplicateValues,
                         QCoreApplication::translate("orv::AccessStore", "%1 is unique and already holds this value.").arg(what()));
    // Settled before the insertion, which invalidates `at`.
    const bool atEnd = at == leaf.entries.end();
    leaf.entries.insert(at, target);
    if (!leaf.fits(m_tx.pageSize())) {
        if (auto st = split(*path); !st)
            return st.error();
    } else if (auto st = writePage(leaf); !st) {
        return st.error();
    }
    // The size is read afresh, as splitting a root leaf adds a step. An entry placed before the
    // end leaves the leaf's greatest entry alone.
    if (atEnd)
        if (auto st = raiseMaximum(*path, path->size() - 1); !st)
            return st.error();
    return distinct;
}

Status IndexWriter::dropPage(std::vector<Step> &path, size_t level)
{
    // The page at `level` lost its last entry; it goes, unless it is the root.
    if (level == 0) {
        // The index is found by its root page number, so the root stays and becomes the empty leaf
        // that readIndex() accepts.
        IndexPage &root = path[0].page;
        root.leaf = true;
        root.entries.clear();
        root.tail = 0;
        return writePage(root);
    }
    IndexPage &gone = path[level].page;
    if (!gone.leaf)
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "%1 would lose an inner page, which this program does not do; compact the "
                                        "database in Access first.").arg(what()));
    // Joins the neighbours to each other: in the chain 7, 9, 12, dropping 9 makes 12 the next of 7
    // and 7 the prev of 12.
    for (auto [neighbour, isPrev] : {std::pair{gone.prev, true}, std::pair{gone.next, false}}) {
        if (neighbour == 0)
            continue;
        auto page = readIndexPage(m_tx, neighbour, what());
        if (!page)
            return page.error();
        if (isPrev)
            page->next = gone.next;
        else
            page->prev = gone.prev;
        if (auto st = writePage(*page); !st)
            return st;
    }
    auto owned = UsageMap::read(m_tx, m_index.ownedPages, QCoreApplication::translate("orv::AccessStore", "The page map of %1").arg(what()));
    if (!owned)
        return owned.error();
    if (auto st = owned->remove(m_tx, gone.number); !st)
        return st;
    if (auto st = m_tx.freePage(gone.number); !st)
        return st;
    IndexPage &parent = path[level - 1].page;
    const int pos = path[level].childPos;
    // Settled before the parent changes, since it depends on the old position and tail.
    const bool wasGreatest = pos == -1 || (pos + 1 == int(parent.entries.size()) && parent.tail == 0);
    if (pos == -1)
        parent.tail = 0;
    else
        parent.entries.erase(parent.entries.begin() + pos);
    // The last child is gone: a root turns back into an empty leaf, while any other node would
    // have to go itself and is refused.
    if (parent.entries.empty() && parent.tail == 0)
        return level - 1 == 0 ? dropPage(path, 0)
                              : makeError(ErrorNumber::NotSupported,
                                          QCoreApplication::translate("orv::AccessStore", "%1 would lose an inner page, which this program does not "
                                                         "do; compact the database in Access first.").arg(what()));
    if (parent.entries.empty() && parent.tail != 0 && level - 1 == 0) {
        // A root with only its tail: the tail becomes its one entry.
        auto tail = readIndexPage(m_tx, parent.tail, what());
        if (!tail)
            return tail.error();
        auto max = maximumOf(m_tx, *tail, what());
        if (!max)
            return max.error();
        // The root held no key for its tail, so the key is fetched from below.
        parent.entries = {*max + childBytes(parent.tail)};
        parent.tail = 0;
    }
    if (auto st = writePage(parent); !st)
        return st;
    // Takes off the dropped page's step, so that raiseMaximum() starts at the parent.
    path.resize(level);
    if (wasGreatest)
        return raiseMaximum(path, level - 1);
    return {};
}

// descend() leads to the only leaf that could hold the entry, so a miss there means that the index
// lacks it.
Status IndexWriter::remove(const IndexEntry &entry)
{
    const QByteArray target = entry.stored();
    auto path = descend(target);
    if (!path)
        return path.error();
    IndexPage &leaf = path->back().page;
    auto at = std::lower_bound(leaf.entries.begin(), leaf.entries.end(), target);
    if (at == leaf.entries.end() || *at != target)
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: it lacks the entry of a row (page %2, row %3).")
                           .arg(what()).arg(entry.page).arg(entry.row));
    const bool wasLast = at + 1 == leaf.entries.end();
    leaf.entries.erase(at);
    // The emptied leaf is not written here: dropPage() takes it out, or rewrites it if it is the
    // root.
    if (leaf.entries.empty())
        return dropPage(*path, path->size() - 1);
    if (auto st = writePage(leaf); !st)
        return st;
    // The entry above still carries the removed one and has to come down to the entry that is now
    // last.
    if (wasLast)
        return raiseMaximum(*path, path->size() - 1);
    return {};
}

} // namespace orv::mdb::store
