#pragma once
// The file operations of the Access writer, behind one small interface so
// that tests can put a fault (an I/O error, a full disk, a read-only medium,
// the process killed) at any single write or sync of a change. Everything
// the writer does to the database, its journal and its lock file goes
// through a Vfs; nothing else in the writer touches the file system.
//
// systemVfs() is the real one (POSIX calls, open file description locks).
// A VfsShim passes every call to another Vfs; a test overrides the calls it
// wants to fail and lets the rest through.

#include "error.h"

#include <QString>

#include <memory>

namespace orv::mdb::store {

enum class OpenMode {
    ReadOnly,
    ReadWrite,      // an existing file
    CreateNew,      // read-write; fails when the file exists
    CreateOrOpen,   // read-write; made when missing
};

enum class LockKind { Shared, Exclusive };

// How a failed operation failed; it decides the error's number and words.
enum class IoFault { NotFound, Exists, ReadOnly, DiskFull, Other };

// An open file. Reads and writes are whole or fail: a short read is an
// error (the file is shorter than expected), never a partial success.
class VfsFile {
public:
    virtual ~VfsFile() = default;
    virtual Result<qint64> size() = 0;
    virtual Status read(qint64 offset, char *data, qint64 length) = 0;
    virtual Status write(qint64 offset, const char *data, qint64 length) = 0;
    virtual Status truncate(qint64 size) = 0;
    // Makes the file's data (and its size) durable.
    virtual Status sync() = 0;

    // Byte-range locks held by this open file (not by the process: two opens
    // in one process conflict like two programs), released when it closes.
    // Ranges may lie beyond the end of the file. tryLock answers false when
    // another holder is in the way; an Exclusive lock needs a writable file.
    virtual Result<bool> tryLock(qint64 start, qint64 length, LockKind kind) = 0;
    virtual Status unlock(qint64 start, qint64 length) = 0;
    // Whether another holder has a lock that would stop a lock of this kind.
    virtual Result<bool> heldElsewhere(qint64 start, qint64 length, LockKind kind) = 0;
};

class Vfs {
public:
    virtual ~Vfs() = default;
    virtual Result<std::unique_ptr<VfsFile>> open(const QString &path, OpenMode mode) = 0;
    virtual Status remove(const QString &path) = 0;
    // Makes the folder's entries (a file made or removed in it) durable.
    virtual Status syncDirectory(const QString &path) = 0;
    virtual bool exists(const QString &path) = 0;
    // Written into Access's lock file beside a database we change.
    virtual QString computerName() = 0;
};

// The operating system's files.
Vfs &systemVfs();

// Every call passed to the Vfs given (not owned, must outlive the shim).
class VfsShim : public Vfs {
public:
    explicit VfsShim(Vfs &base) : m_base(base) {}
    Result<std::unique_ptr<VfsFile>> open(const QString &path, OpenMode mode) override
    {
        return m_base.open(path, mode);
    }
    Status remove(const QString &path) override { return m_base.remove(path); }
    Status syncDirectory(const QString &path) override { return m_base.syncDirectory(path); }
    bool exists(const QString &path) override { return m_base.exists(path); }
    QString computerName() override { return m_base.computerName(); }

protected:
    Vfs &base() { return m_base; }

private:
    Vfs &m_base;
};

// An I/O failure as an Error: what was being done, to which file, and the
// system's reason. Read-only media give ReadOnlyDatabase, a missing file
// FileNotFound, everything else EngineError; a full disk says so in words.
Error ioError(IoFault fault, const QString &what, const QString &path, const QString &reason);

} // namespace orv::mdb::store
