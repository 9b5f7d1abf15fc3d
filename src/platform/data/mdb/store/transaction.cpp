#include "transaction.h"

#include "accesslock.h"
#include "journal.h"
#include "usagemap.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace orv::mdb::store {

namespace {

Error finished()
{
    return makeError(ErrorNumber::InvalidProcedureCall,
                     QCoreApplication::translate("orv::AccessStore", "This change of the Access file is finished; begin another one."));
}

} // namespace

Result<std::unique_ptr<WriteTransaction>> WriteTransaction::begin(const QString &databasePath, const Options &options)
{
    Vfs &vfs = options.vfs ? *options.vfs : systemVfs();
    if (!vfs.exists(databasePath))
        return makeError(ErrorNumber::FileNotFound, QCoreApplication::translate("orv::AccessStore", "Could not find file '%1'.").arg(databasePath));
    // A file or folder nobody may write is not written, even by a user the
    // system would let through (root): its owner made it read-only.
    const QFileInfo info(databasePath);
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!(info.permissions() & anyWrite))
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' cannot be changed: the file is read-only.").arg(databasePath));
    if (!(QFileInfo(info.absolutePath()).permissions() & anyWrite))
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' cannot be changed: its folder '%2' is read-only.")
                             .arg(databasePath, info.absolutePath()));
    auto opened = vfs.open(databasePath, OpenMode::ReadWrite);
    if (!opened) {
        if (opened.error().number == ErrorNumber::ReadOnlyDatabase)
            return makeError(ErrorNumber::ReadOnlyDatabase,
                             QCoreApplication::translate("orv::AccessStore", "The database '%1' cannot be changed: the file is read-only (%2)")
                                 .arg(databasePath, opened.error().description));
        return opened.error();
    }
    std::unique_ptr<WriteTransaction> tx(new WriteTransaction);
    tx->m_vfs = &vfs;
    tx->m_path = databasePath;
    tx->m_file = std::move(*opened);

    auto readHeaderPage = [&]() -> Status {
        auto size = tx->m_file->size();
        if (!size)
            return size.error();
        QByteArray first(int(std::min<qint64>(*size, 4096)), '\0');
        if (auto st = tx->m_file->read(0, first.data(), first.size()); !st)
            return st;
        auto header = parseHeader(first, *size, databasePath);
        if (!header)
            return header.error();
        tx->m_header = *header;
        tx->m_originalPages = quint32(*size / header->pageSize);
        tx->m_pageCount = tx->m_originalPages;
        return {};
    };
    if (auto st = readHeaderPage(); !st)
        return st.error();
    if (tx->m_header.isJet3())
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' is an Access 97 (Jet 3) file, which this program only "
                                        "reads.").arg(databasePath));
    // Its pages are encoded; the storage layer reads and writes them as they stand.
    if (tx->m_header.dbKey != 0)
        return makeError(ErrorNumber::ReadOnlyDatabase,
                         QCoreApplication::translate("orv::AccessStore", "The database '%1' is encrypted, which this program only reads.").arg(databasePath));

    auto lock = WriterLock::acquire(databasePath, tx->m_header.version >= 2, *tx->m_file, vfs);
    if (!lock)
        return lock.error();
    tx->m_lock = std::move(*lock);

    // A change that was interrupted is undone first, under our lock.
    if (vfs.exists(journalPath(databasePath))) {
        if (auto st = rollBackJournal(vfs, databasePath, *tx->m_file, tx->m_header.pageSize); !st)
            return st.error();
        if (auto st = readHeaderPage(); !st)
            return st.error();
    }
    return tx;
}

WriteTransaction::~WriteTransaction() = default;

Status WriteTransaction::usable() const
{
    if (m_finished)
        return finished();
    return {};
}

Result<QByteArray> WriteTransaction::page(quint32 number)
{
    if (auto st = usable(); !st)
        return st.error();
    if (auto it = m_changed.find(number); it != m_changed.end())
        return it->second;
    if (auto it = m_original.find(number); it != m_original.end())
        return it->second;
    auto bytes = peek(number);
    if (!bytes)
        return bytes.error();
    m_original.emplace(number, *bytes);
    return bytes;
}

Result<QByteArray> WriteTransaction::peek(quint32 number)
{
    if (auto st = usable(); !st)
        return st.error();
    if (auto it = m_changed.find(number); it != m_changed.end())
        return it->second;
    if (auto it = m_original.find(number); it != m_original.end())
        return it->second;
    if (number >= m_originalPages)
        return damaged(QCoreApplication::translate("orv::AccessStore", "The database file '%1' is damaged: it refers to page %2, which the file "
                                      "does not have (it has %3 pages).")
                           .arg(m_path).arg(number).arg(m_pageCount));
    const qint64 size = m_header.pageSize;
    const bool sequential = number == m_lastPeeked + 1;
    m_lastPeeked = number;
    if (number >= m_aheadFirst && number < m_aheadFirst + quint32(m_ahead.size() / size))
        return m_ahead.mid(qint64(number - m_aheadFirst) * size, size);
    if (sequential) {
        // Read on in one go: the file does not change under the transaction,
        // and pages it has changed are answered above.
        constexpr quint32 kAhead = 64;
        const quint32 count = std::min(kAhead, m_originalPages - number);
        m_ahead = QByteArray(qsizetype(count) * size, '\0');
        m_aheadFirst = number;
        if (auto st = m_file->read(qint64(number) * size, m_ahead.data(), m_ahead.size()); !st) {
            m_ahead.clear();
            return st.error();
        }
        return m_ahead.first(size);
    }
    QByteArray bytes(size, '\0');
    if (auto st = m_file->read(qint64(number) * size, bytes.data(), bytes.size()); !st)
        return st.error();
    return bytes;
}

Status WriteTransaction::writePage(quint32 number, const QByteArray &image)
{
    if (auto st = usable(); !st)
        return st;
    if (number == 0)
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::AccessStore", "The database header page is never written."));
    if (image.size() != m_header.pageSize)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::AccessStore", "A page of %1 bytes cannot be written to a file of %2-byte pages.")
                             .arg(image.size()).arg(m_header.pageSize));
    if (number >= m_pageCount)
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QCoreApplication::translate("orv::AccessStore", "Page %1 is beyond the end of the file.").arg(number));
    if (number < m_originalPages && !m_original.count(number)) {
        // The old image is kept for the journal.
        auto old = page(number);
        if (!old)
            return old.error();
    }
    m_changed[number] = image;
    return {};
}

Result<quint32> WriteTransaction::allocatePage()
{
    if (auto st = usable(); !st)
        return st.error();
    const quint32 number = m_pageCount++;
    m_changed[number] = QByteArray(m_header.pageSize, '\0');
    if (auto st = UsageMap::markUsed(*this, number); !st) {
        m_changed.erase(number);
        --m_pageCount;
        return st.error();
    }
    return number;
}

Status WriteTransaction::freePage(quint32 number)
{
    if (auto st = usable(); !st)
        return st;
    if (number == 0 || number == 1 || number >= m_originalPages)
        return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::AccessStore", "Page %1 cannot be freed.").arg(number));
    return UsageMap::markFree(*this, number);
}

void WriteTransaction::restore(const Savepoint &point)
{
    m_changed = point.changed;
    m_pageCount = point.pageCount;
}

std::set<quint32> WriteTransaction::changedPages() const
{
    std::set<quint32> pages;
    for (const auto &[number, image] : m_changed)
        pages.insert(number);
    return pages;
}

Status WriteTransaction::commit(const Verifier &verify)
{
    if (auto st = usable(); !st)
        return st;
    m_finished = true;
    struct Release {
        WriteTransaction *tx;
        ~Release() { tx->m_lock.reset(); }
    } release{this};
    // Pages whose content ends as it began need not be written at all.
    for (auto it = m_changed.begin(); it != m_changed.end();) {
        auto old = m_original.find(it->first);
        if (old != m_original.end() && old->second == it->second)
            it = m_changed.erase(it);
        else
            ++it;
    }
    if (m_changed.empty())
        return {};

    const int pageSize = m_header.pageSize;
    const qint64 originalSize = qint64(m_originalPages) * pageSize;
    std::map<quint32, QByteArray> oldImages;
    for (const auto &[number, image] : m_changed) {
        if (number < m_originalPages)
            oldImages.emplace(number, m_original.at(number));
    }
    if (auto st = writeJournal(*m_vfs, m_path, pageSize, originalSize, oldImages); !st)
        return makeError(st.error().number,
                         QCoreApplication::translate("orv::AccessStore", "Nothing was changed: %1").arg(st.error().description));
    m_stats.pagesJournaled = int(oldImages.size());

    // From here the database is touched: every failure undoes the change.
    auto undo = [&](const Error &why) -> Status {
        Status restored = [&]() -> Status {
            for (const auto &[number, image] : oldImages) {
                if (auto st = m_file->write(qint64(number) * pageSize, image.constData(), image.size()); !st)
                    return st;
            }
            if (auto st = m_file->truncate(originalSize); !st)
                return st;
            if (auto st = m_file->sync(); !st)
                return st;
            return removeJournal(*m_vfs, m_path);
        }();
        if (!restored)
            return makeError(why.number,
                             QCoreApplication::translate("orv::AccessStore", "%1 The file could not be restored at once (%2); it will be restored "
                                            "from its journal when it is next opened.")
                                 .arg(why.description, restored.error().description));
        return makeError(why.number, QCoreApplication::translate("orv::AccessStore", "%1 Nothing was changed.").arg(why.description));
    };

    for (const auto &[number, image] : m_changed) {
        if (auto st = m_file->write(qint64(number) * pageSize, image.constData(), image.size()); !st)
            return undo(st.error());
    }
    if (auto st = m_file->sync(); !st)
        return undo(st.error());
    m_stats.pagesWritten = int(m_changed.size());
    m_stats.pagesAdded = int(m_pageCount - m_originalPages);

    if (verify) {
        Status checked = [&] {
            VerifyingScope scope(m_path);
            return verify(m_path);
        }();
        if (!checked)
            return undo(makeError(checked.error().number,
                                  QCoreApplication::translate("orv::AccessStore", "The changed file did not read back as it should: %1")
                                      .arg(checked.error().description)));
    }
    // The commit point: once the journal is gone the change is made. Should
    // removing it fail, the journal is still there and the next open would
    // undo a change reported as made: undo it now, so that the report is true.
    if (auto st = m_vfs->remove(journalPath(m_path)); !st)
        return undo(st.error());
    // A folder that cannot be synced leaves the removal undurable: a power
    // cut may bring the journal back, and the next open then undoes the
    // change. Old or new, the file is whole either way.
    (void)m_vfs->syncDirectory(QFileInfo(m_path).absolutePath());
    return {};
}

} // namespace orv::mdb::store
