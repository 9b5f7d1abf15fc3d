#pragma once
// One change of an Access file (Jet 4 or ACE), whole or not at all.
//
// begin() rolls back a hot journal, takes the writer's locks (accesslock.h)
// and checks the file can be written: a Jet 4 or ACE file, not encrypted, no
// database password, a whole number of pages. Jet 3 files, encrypted files
// and files with a password are refused with ReadOnlyDatabase.
//
// Until commit() nothing reaches the file: pages are read through the
// transaction and changed in memory. commit() then
//   1. writes the old image of every changed page, and the file's size, to
//      the journal (journal.h), syncs it and its folder;
//   2. writes the changed and added pages, syncs the database;
//   3. runs the caller's verification over the file as written (our reader,
//      libmdb: whatever the caller needs to see before the change may last);
//   4. removes the journal and syncs the folder: from here the change is
//      made.
// Any failure in 1 to 4, or a verification that fails, writes the old pages
// back from the journal and cuts the file to its old size: the file is
// exactly the old one and commit() says why. Should even that fail (the
// medium gone read-only, say), the journal stays hot and the next open rolls
// it back. Destroying a transaction that was not committed changes nothing.
//
// Pages are only ever added at the end of the file (never taken from the
// free page map), so a new page can never be one some object still uses; the
// database's free page map (page 1) records them as used. Freed pages are
// marked free there, their bytes left as they are, as Access leaves them.

#include "pagesource.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace orv::mdb::store {

class WriterLock;

// What a commit wrote, for the benchmarks and tests.
struct CommitStats {
    int pagesWritten = 0;    // database pages written, the added ones included
    int pagesJournaled = 0;  // old images saved
    int pagesAdded = 0;      // pages the file grew by
};

class WriteTransaction : public PageSource {
public:
    struct Options {
        Vfs *vfs = nullptr; // the system's files when null; not owned
    };
    // The check a commit runs on the file as written; an error stops the
    // change (its description is put into commit()'s error).
    using Verifier = std::function<Status(const QString &databasePath)>;

    static Result<std::unique_ptr<WriteTransaction>> begin(const QString &databasePath, const Options &options);
    static Result<std::unique_ptr<WriteTransaction>> begin(const QString &databasePath)
    {
        return begin(databasePath, Options{});
    }
    ~WriteTransaction() override;
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    const QString &path() const { return m_path; }
    const Header &header() const override { return m_header; }
    quint32 pageCount() const override { return m_pageCount; }
    // The page as this transaction sees it (its own changes included).
    Result<QByteArray> page(quint32 number) override;
    // The same, without keeping a page read from the file: for reading many
    // pages once (checking every page of a large table) in little memory.
    // Pages asked for in sequence are read from the file 64 at a time.
    Result<QByteArray> peek(quint32 number);

    // Replaces a page of the file (or one added by allocatePage()); the image
    // must be exactly one page. Page 0, the database header, is refused.
    Status writePage(quint32 number, const QByteArray &image);
    // A new page at the end of the file, all zero until written, marked used
    // in the free page map.
    Result<quint32> allocatePage();
    // Marks a page free in the free page map (where the map reaches it; a page
    // outside is left for a compaction, as Access does). Pages added in this
    // transaction cannot be freed.
    Status freePage(quint32 number);

    // Pages changed so far (added ones included), in order.
    std::set<quint32> changedPages() const;

    // The state of the change so far, to go back to when a step of it fails
    // half-way (the pages it changed and added are forgotten again).
    struct Savepoint {
        std::map<quint32, QByteArray> changed;
        quint32 pageCount = 0;
    };
    Savepoint savepoint() const { return Savepoint{m_changed, m_pageCount}; }
    void restore(const Savepoint &point);
    bool hasChanges() const { return !m_changed.empty(); }

    // Makes the change lasting, as described above; afterwards the
    // transaction is finished (every further call fails).
    Status commit(const Verifier &verify = {});
    const CommitStats &stats() const { return m_stats; }

private:
    WriteTransaction() = default;
    Status usable() const;

    Vfs *m_vfs = nullptr;
    QString m_path;
    Header m_header;
    std::unique_ptr<VfsFile> m_file;
    std::unique_ptr<WriterLock> m_lock;
    quint32 m_originalPages = 0;
    quint32 m_pageCount = 0;
    std::map<quint32, QByteArray> m_original; // pages as read from the file
    std::map<quint32, QByteArray> m_changed;  // pages as this change leaves them
    QByteArray m_ahead;                       // pages peek() read on from the file, not kept beyond the next
    quint32 m_aheadFirst = 0;
    quint32 m_lastPeeked = 0xffffffffu - 1;
    CommitStats m_stats;
    bool m_finished = false;
};

} // namespace orv::mdb::store
