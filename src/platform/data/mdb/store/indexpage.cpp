/*
 * Turns an index page into a list of whole entries and back. On the page the entries lie end to
 * end, a bit mask marks where each one ends, and a prefix they share may be stored once, in the
 * first entry. Reading restores the prefix and rejects a page whose map, order or free space
 * disagree; encoding decides the prefix afresh from the entries, by the same rule that
 * encodedSize() uses to foretell the space needed.
 */
#include "indexpage.h"

#include "bytes.h"

#include <QCoreApplication>

namespace orv::mdb::store {

namespace {

constexpr int kFreeSpaceAt = 2;
constexpr int kOwnerAt = 4;
constexpr int kPrevAt = 12;
constexpr int kNextAt = 16;
constexpr int kTailAt = 20;
constexpr int kPrefixAt = 24;

int commonPrefix(const QByteArray &a, const QByteArray &b)
{
    const int n = int(std::min(a.size(), b.size()));
    int i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

int prefixFor(const IndexPage &page, int pageSize)
{
    int plain = 0;
    for (const QByteArray &e : page.entries)
        plain += int(e.size());
    // A prefix is used only when the whole entries would not fit, and it needs a second entry to
    // save anything.
    if (plain <= IndexPage::capacity(pageSize) || page.entries.size() < 2)
        return 0;
    // Entries are in order: what the first and the last share, all share.
    // The first entry is kept whole, so the prefix stops short of its end.
    return std::min(commonPrefix(page.entries.front(), page.entries.back()), int(page.entries.front().size()) - 1);
}

} // namespace

int IndexPage::capacity(int pageSize)
{
    // An entry needs both its bytes and a mask bit for its end, so the smaller limit counts.
    return std::min(pageSize - kEntriesAt, kMaskSize * 8);
}

int IndexPage::encodedSize(int pageSize) const
{
    const int prefix = prefixFor(*this, pageSize);
    // The prefix is counted once, for the first entry. On a 4096-byte page, 400 entries of 12
    // bytes (4800) sharing 5 take 5 + 400 * 7 = 2805.
    int size = prefix;
    for (const QByteArray &e : entries)
        size += int(e.size()) - prefix;
    return size;
}

quint32 IndexPage::childOf(const QByteArray &nodeEntry)
{
    // The child page number is the last four bytes of a node entry, big-endian unlike the page
    // header's fields, so the entry must have at least four bytes.
    return be32(nodeEntry, nodeEntry.size() - 4);
}

Result<IndexPage> readIndexPage(PageSource &pages, quint32 number, const QString &what)
{
    auto broken = [&](const QString &why) {
        return damaged(QCoreApplication::translate("orv::AccessStore", "%1 is damaged: %2.").arg(what, why));
    };
    if (number == 0 || number >= pages.pageCount())
        return broken(QCoreApplication::translate("orv::AccessStore", "it refers to page %1, which the file does not have").arg(number));
    auto bytes = pages.page(number);
    if (!bytes)
        return bytes.error();
    const QByteArray &b = *bytes;
    IndexPage p;
    p.number = number;
    // Kept so that encodeIndexPage() can carry over header bytes that have no field here, such as
    // 8 to 11.
    p.original = b;
    const quint8 type = u8(b, 0);
    if (type != IndexPage::kNode && type != IndexPage::kLeaf)
        return broken(QCoreApplication::translate("orv::AccessStore", "page %1 is not an index page").arg(number));
    p.leaf = type == IndexPage::kLeaf;
    p.owner = u32(b, kOwnerAt);
    p.prev = u32(b, kPrevAt);
    p.next = u32(b, kNextAt);
    p.tail = u32(b, kTailAt);
    const int prefixLength = u16(b, kPrefixAt);
    const int room = IndexPage::capacity(int(b.size()));
    int last = 0;
    QByteArray prefix;
    for (int i = 0; i < IndexPage::kMaskSize; ++i) {
        const quint8 bits = u8(b, IndexPage::kMaskAt + i);
        if (!bits)
            continue;
        for (int bit = 0; bit < 8; ++bit) {
            if (!(bits & (1 << bit)))
                continue;
            // Bits count from the lowest, and the offset is relative to kEntriesAt. Bit 2 of mask
            // byte 1 is end 10; if bit 5 of byte 2 (21) comes next, the second entry is bytes 10
            // to 20.
            const int end = i * 8 + bit;
            // Ends rise by the order of the scan, so the second test catches a set bit 0 of the
            // first mask byte, which would make an empty first entry.
            if (end > room || end <= last)
                return broken(QCoreApplication::translate("orv::AccessStore", "the entry map of page %1 is inconsistent").arg(number));
            QByteArray e = b.mid(IndexPage::kEntriesAt + last, end - last);
            if (p.entries.empty()) {
                if (prefixLength > e.size())
                    return broken(QCoreApplication::translate("orv::AccessStore", "page %1 claims a prefix longer than its first entry").arg(number));
                prefix = e.left(prefixLength);
            } else {
                e.prepend(prefix);
            }
            // Measured with the prefix restored, since the stored remainder may be shorter. A node
            // entry needs four bytes more than a leaf entry, for its child page number.
            const int minimum = p.leaf ? 5 : 9;
            if (e.size() < minimum)
                return broken(QCoreApplication::translate("orv::AccessStore", "an entry of page %1 is too short").arg(number));
            // The order is strict, so two equal entries are refused as well. The prefix rule
            // relies on this order.
            if (!p.entries.empty() && !(p.entries.back() < e))
                return broken(QCoreApplication::translate("orv::AccessStore", "the entries of page %1 are out of order").arg(number));
            p.entries.push_back(e);
            last = end;
        }
    }
    if (u16(b, kFreeSpaceAt) != int(b.size()) - IndexPage::kEntriesAt - last)
        return broken(QCoreApplication::translate("orv::AccessStore", "the free space of page %1 is wrong").arg(number));
    return p;
}

QByteArray encodeIndexPage(const IndexPage &page, int pageSize)
{
    // The entries must already fit, encodedSize() being at most capacity(): the copying below does
    // not check.
    QByteArray b = page.original.size() == pageSize ? page.original : QByteArray(pageSize, '\0');
    put8(b, 0, page.leaf ? IndexPage::kLeaf : IndexPage::kNode);
    put8(b, 1, 0x01);
    put32(b, kOwnerAt, page.owner);
    put32(b, kPrevAt, page.prev);
    put32(b, kNextAt, page.next);
    put32(b, kTailAt, page.tail);
    const int prefix = prefixFor(page, pageSize);
    put16(b, kPrefixAt, quint16(prefix));
    // Old mask bits must go, or they would be read back as ends of entries that no longer exist.
    memset(b.data() + IndexPage::kMaskAt, 0, size_t(pageSize - IndexPage::kMaskAt));
    int at = 0;
    for (size_t i = 0; i < page.entries.size(); ++i) {
        const QByteArray &e = page.entries[i];
        const QByteArray stored = i == 0 ? e : e.mid(prefix);
        memcpy(b.data() + IndexPage::kEntriesAt + at, stored.constData(), size_t(stored.size()));
        at += int(stored.size());
        // Set after at has advanced, so the bit marks the entry's end. Entries of 10 and 11 bytes
        // with a prefix of 4 end at 10 and 17.
        b[IndexPage::kMaskAt + at / 8] = char(u8(b, IndexPage::kMaskAt + at / 8) | (1 << (at % 8)));
    }
    put16(b, kFreeSpaceAt, quint16(pageSize - IndexPage::kEntriesAt - at));
    return b;
}

} // namespace orv::mdb::store
