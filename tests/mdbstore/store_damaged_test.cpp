// The writer over damaged copies of the real files: pages zeroed, swapped or
// with garbage in them, wherever the writer looks (the table of objects, its
// index pages, its usage maps, the free page map) and elsewhere. Whatever it
// refuses, at whichever step, the file stays byte for byte as it was; what it
// commits reads back sound. The check is the fuzzed entry's (fuzz/entries.h),
// which aborts on a broken promise.

#include "entries.h"
#include "storetesting.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

struct Damage {
    const char *name;
    std::function<void(QByteArray &, int page, QRandomGenerator &)> apply;
};

const Damage kDamages[] = {
    {"zeroed", [](QByteArray &f, int p, QRandomGenerator &) { memset(f.data() + p * 4096, 0, 4096); }},
    {"garbage_head", [](QByteArray &f, int p, QRandomGenerator &r) {
         for (int i = 0; i < 64; ++i)
             f[p * 4096 + i] = char(r.bounded(256));
     }},
    {"garbage_middle", [](QByteArray &f, int p, QRandomGenerator &r) {
         const int at = p * 4096 + int(r.bounded(4096 - 256));
         for (int i = 0; i < 256; ++i)
             f[at + i] = char(r.bounded(256));
     }},
    {"bytes_flipped", [](QByteArray &f, int p, QRandomGenerator &r) {
         for (int i = 0; i < 16; ++i) {
             const int at = p * 4096 + int(r.bounded(4096));
             f[at] = char(~quint8(f[at]));
         }
     }},
    {"swapped_with_next", [](QByteArray &f, int p, QRandomGenerator &) {
         const int q = (p + 1) % int(f.size() / 4096);
         const QByteArray a = f.mid(p * 4096, 4096);
         f.replace(p * 4096, 4096, f.mid(q * 4096, 4096));
         f.replace(q * 4096, 4096, a);
     }},
};

TEST(StoreDamaged, TheWriterRefusesDamagedFilesCleanlyAndChangesNothing)
{
    ORV_REQUIRE_FIXTURES();
    orv::fuzz::quietMessages();
    QRandomGenerator random(20270103);
    for (const char *name : {"schema_v2000.mdb", "queryTestV2010.accdb", "ASampleDatabase.accdb"}) {
        const QByteArray original = fileBytes(accessFixture(QString::fromLatin1(name)));
        const int pages = int(original.size() / 4096);
        // The pages the writer reads first, then some of every other kind.
        std::vector<int> targets = {1, 2};
        for (int p = 3; p < pages; p += std::max(1, pages / 12))
            targets.push_back(p);
        for (int page : targets) {
            for (const Damage &d : kDamages) {
                SCOPED_TRACE(std::string(name) + " page " + std::to_string(page) + " " + d.name);
                QByteArray file = original;
                d.apply(file, page, random);
                EXPECT_EQ(orv::fuzz::mdbWrite(reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size())), 0);
            }
        }
        // Cut off by a page, and by half a page.
        for (qsizetype cut : {qsizetype(4096), qsizetype(2048)}) {
            const QByteArray file = original.left(original.size() - cut);
            EXPECT_EQ(orv::fuzz::mdbWrite(reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size())), 0);
        }
    }
    qInstallMessageHandler(nullptr);
}

} // namespace
