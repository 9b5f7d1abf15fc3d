#pragma once
// The system's files with a fault put at one step of a change: every write,
// sync, cut, removal, folder sync and creation of a file is a step, counted
// across all files from 1. At the chosen step (and, for a full disk or a
// read-only medium, at every step after it) the operation fails as the
// system would fail it, or the process kills itself (SIGKILL, as kill -9 does),
// optionally after writing only the first half of what a write was to write.

#include "vfs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orv::test {

class FaultyVfs : public mdb::store::VfsShim {
public:
    enum class Fault { None, IoError, DiskFull, ReadOnly, Kill, KillMidWrite };

    FaultyVfs() : VfsShim(mdb::store::systemVfs()) {}
    // Puts the fault at step `at` (1 = the first step); None counts only.
    void arm(Fault fault, int at);
    int steps() const { return m_steps; }
    // Each step so far: "write /path", "sync /path", ...
    const QStringList &log() const { return m_log; }
    // Pauses every step for this long (microseconds), so that another
    // process can kill this one at a random moment of a change.
    void slowDown(int micros) { m_pause = micros; }

    Result<std::unique_ptr<mdb::store::VfsFile>> open(const QString &path, mdb::store::OpenMode mode) override;
    Status remove(const QString &path) override;
    Status syncDirectory(const QString &path) override;

    // A step: fails (returning the error) or kills the process when the
    // fault is due. For writes, `partial` is called first to write half.
    std::optional<Error> step(const QString &what, const QString &path, const std::function<void()> &partial = {});

private:
    Fault m_fault = Fault::None;
    int m_at = 0;
    int m_steps = 0;
    int m_pause = 0;
    QStringList m_log;
};

} // namespace orv::test
