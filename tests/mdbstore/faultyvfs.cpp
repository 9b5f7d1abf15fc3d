/*
 * Passes each operation that changes the disk through one counter before it runs. Opening a file
 * returns a wrapper around the real one that refers back to the counting object, so steps on
 * different files share one sequence and one log, and that object must outlive the files it
 * opened. The counter lets the operation go on, returns an error in its place or ends the process.
 * Reads, size queries and locks go straight through and use up no step.
 */
#include "faultyvfs.h"

#include <csignal>
#include <unistd.h>

namespace orv::test {

using namespace mdb::store;

namespace {

class FaultyFile : public VfsFile {
public:
    FaultyFile(FaultyVfs &vfs, std::unique_ptr<VfsFile> base, QString path)
        : m_vfs(vfs), m_base(std::move(base)), m_path(std::move(path)) {}

    Result<qint64> size() override { return m_base->size(); }
    Status read(qint64 offset, char *data, qint64 length) override { return m_base->read(offset, data, length); }
    Status write(qint64 offset, const char *data, qint64 length) override
    {
        // The callback writes length / 2 bytes, 2048 of 4096, and step() runs it only for
        // KillMidWrite; its result is dropped because the process dies right after.
        if (auto e = m_vfs.step(QStringLiteral("write"), m_path,
                                [&] { (void)m_base->write(offset, data, length / 2); }))
            return *e;
        return m_base->write(offset, data, length);
    }
    Status truncate(qint64 size) override
    {
        if (auto e = m_vfs.step(QStringLiteral("cut"), m_path))
            return *e;
        return m_base->truncate(size);
    }
    Status sync() override
    {
        if (auto e = m_vfs.step(QStringLiteral("sync"), m_path))
            return *e;
        return m_base->sync();
    }
    Result<bool> tryLock(qint64 start, qint64 length, LockKind kind) override { return m_base->tryLock(start, length, kind); }
    Status unlock(qint64 start, qint64 length) override { return m_base->unlock(start, length); }
    Result<bool> heldElsewhere(qint64 start, qint64 length, LockKind kind) override
    {
        return m_base->heldElsewhere(start, length, kind);
    }

private:
    FaultyVfs &m_vfs;
    std::unique_ptr<VfsFile> m_base;
    QString m_path;
};

} // namespace

// Count and log start afresh, so the steps of an armed run match those of an earlier counting run.
// The pause set by slowDown() stays.
void FaultyVfs::arm(Fault fault, int at)
{
    m_fault = fault;
    m_at = at;
    m_steps = 0;
    m_log.clear();
}

std::optional<Error> FaultyVfs::step(const QString &what, const QString &path, const std::function<void()> &partial)
{
    ++m_steps;
    m_log << what + u' ' + path;
    if (m_pause > 0)
        usleep(useconds_t(m_pause));
    // With DiskFull armed at 3, steps 1 and 2 pass while 3 and all later ones reach the switch;
    // with IoError only step 3 does.
    const bool due = m_fault != Fault::None && m_steps == m_at;
    const bool lasting = m_fault != Fault::None && m_steps >= m_at
                         && (m_fault == Fault::DiskFull || m_fault == Fault::ReadOnly);
    if (!due && !lasting)
        return std::nullopt;
    switch (m_fault) {
    case Fault::IoError:
        return ioError(IoFault::Other, what, path, QStringLiteral("Input/output error"));
    case Fault::DiskFull:
        // Removing and syncing still work on a full disk.
        if (what == QLatin1String("remove") || what == QLatin1String("sync") || what == QLatin1String("cut")
            || what == QLatin1String("sync the folder"))
            return std::nullopt;
        return ioError(IoFault::DiskFull, what, path, QStringLiteral("No space left on device"));
    case Fault::ReadOnly:
        return ioError(IoFault::ReadOnly, what, path, QStringLiteral("Read-only file system"));
    // Only write() hands over a callback, so at a sync, cut, removal or creation this acts as a
    // plain Kill.
    case Fault::KillMidWrite:
        if (partial)
            partial();
        [[fallthrough]];
    case Fault::Kill:
        ::kill(::getpid(), SIGKILL);
        for (;;)
            pause();
    case Fault::None:
        break;
    }
    return std::nullopt;
}

Result<std::unique_ptr<VfsFile>> FaultyVfs::open(const QString &path, OpenMode mode)
{
    if (mode == OpenMode::CreateNew || mode == OpenMode::CreateOrOpen) {
        // Creation is a step only when the file is not there yet.
        if (!exists(path))
            if (auto e = step(QStringLiteral("create"), path))
                return *e;
    } else if (mode == OpenMode::ReadWrite && m_fault == Fault::ReadOnly && m_steps >= m_at && m_at > 0) {
        // Refused without using up a step, and only once step m_at has been reached; until then
        // the open succeeds.
        return ioError(IoFault::ReadOnly, QStringLiteral("open"), path, QStringLiteral("Read-only file system"));
    }
    auto base = VfsShim::open(path, mode);
    if (!base)
        return base.error();
    return std::unique_ptr<VfsFile>(new FaultyFile(*this, std::move(*base), path));
}

Status FaultyVfs::remove(const QString &path)
{
    if (auto e = step(QStringLiteral("remove"), path))
        return *e;
    return VfsShim::remove(path);
}

Status FaultyVfs::syncDirectory(const QString &path)
{
    if (auto e = step(QStringLiteral("sync the folder"), path))
        return *e;
    return VfsShim::syncDirectory(path);
}

} // namespace orv::test
