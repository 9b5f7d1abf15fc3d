#pragma once
// Write faults for SQLite files, as the operating system reports them: a
// VFS over the default one that, once armed for the files of one folder,
// fails their writes the way a full disk (ENOSPC: SQLITE_FULL) or a file
// system turned read-only (EROFS: no journal can be created, every write
// refused) does. The tests run as root, where chmod does not stop a write;
// a real tiny or read-only file system needs a mount, which CI may not allow.
//
// install() registers the VFS as the process's default once, so every
// connection opened afterwards (the engines' too) goes through it; while
// disarmed it only passes calls on.

#include <QString>

namespace orv::test {

class FaultVfs {
public:
    // DiskFull: every file of the folder; DiskFullInFile: only the database
    // file itself, so the journal is complete when the fault comes.
    enum class Fault { None, DiskFull, DiskFullInFile, ReadOnly };

    static FaultVfs &install();

    // Files whose path starts with folder fail from now on: the disk is full
    // once `budget` more bytes have been written to them, read-only at once.
    // A full disk with freedAfter > 0 has room again once that many writes
    // were refused, as when another program deletes a file.
    void arm(const QString &folder, Fault fault, qint64 budget = 0, int freedAfter = 0);
    void disarm();
    // Writes and opens refused since the last arm().
    int refusals() const;

private:
    FaultVfs() = default;
};

} // namespace orv::test
