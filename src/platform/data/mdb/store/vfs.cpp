/*
 * Gives the store its file access on a POSIX system with open file description locks. systemVfs()
 * returns one shared object whose open() hands out files that own their descriptor. Reads and
 * writes name their offset, so no file position is shared between calls, and they carry on until
 * the full length is done or an error occurs. Failed system calls pass their errno through
 * errnoError() to ioError(), which picks the error number and builds a translated sentence; a lock
 * that another holder blocks is an ordinary result, not an error.
 */
#include "vfs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv::mdb::store {

namespace {

// The whole sentence for each action the files are put to, so that a
// translation can word it: %1 the path, %2 the reason.
const char *sentenceFor(const QString &what)
{
    // The first text of each pair is a key, not shown to the user: it must match the `what` of the
    // caller letter for letter. QT_TRANSLATE_NOOP only marks the sentence for translation;
    // ioError() looks the translation up.
    static const std::pair<const char *, const char *> sentences[] = {
        {"read", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot read '%1': %2.")},
        {"read the size of", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot read the size of '%1': %2.")},
        {"write", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot write '%1': %2.")},
        {"cut", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot cut '%1': %2.")},
        {"sync", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot sync '%1': %2.")},
        {"lock", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot lock '%1': %2.")},
        {"unlock", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot unlock '%1': %2.")},
        {"test the locks of", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot test the locks of '%1': %2.")},
        {"open", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot open '%1': %2.")},
        {"remove", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot remove '%1': %2.")},
        {"open the folder", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot open the folder '%1': %2.")},
        {"sync the folder", QT_TRANSLATE_NOOP("orv::AccessStore", "Cannot sync the folder '%1': %2.")},
    };
    for (const auto &[action, sentence] : sentences)
        if (what == QLatin1String(action))
            return sentence;
    // Null makes ioError() fall back on a general English sentence.
    return nullptr;
}

} // namespace

// Only ReadOnly and NotFound get an error number of their own; Exists, DiskFull and Other are all
// reported as EngineError. For a full disk the system's reason is kept in brackets.
Error ioError(IoFault fault, const QString &what, const QString &path, const QString &reason)
{
    int number = ErrorNumber::EngineError;
    if (fault == IoFault::ReadOnly)
        number = ErrorNumber::ReadOnlyDatabase;
    else if (fault == IoFault::NotFound)
        number = ErrorNumber::FileNotFound;
    QString why = reason;
    if (fault == IoFault::DiskFull)
        why = QCoreApplication::translate("orv::AccessStore", "the disk is full (%1)").arg(reason);
    // Both values go into one arg() call, which replaces them in a single pass: a path that itself
    // contains "%2" is left as it is.
    if (const char *sentence = sentenceFor(what))
        return makeError(number, QCoreApplication::translate("orv::AccessStore", sentence).arg(path, why));
    return makeError(number, QStringLiteral("Cannot %1 '%2': %3.").arg(what, path, why));
}

namespace {

// Missing permission counts as ReadOnly, like a read-only file system. A used-up quota and a file
// over the size limit count as DiskFull.
IoFault faultOfErrno(int e)
{
    switch (e) {
    case ENOENT: case ENOTDIR: return IoFault::NotFound;
    case EEXIST: return IoFault::Exists;
    case EROFS: case EACCES: case EPERM: return IoFault::ReadOnly;
    case ENOSPC: case EDQUOT: case EFBIG: return IoFault::DiskFull;
    default: return IoFault::Other;
    }
}

Error errnoError(int e, const QString &what, const QString &path)
{
    return ioError(faultOfErrno(e), what, path, QString::fromLocal8Bit(strerror(e)));
}

// Owns the descriptor from construction on and closes it when destroyed, which also lets go of the
// locks taken through it unless a duplicate of the descriptor is still open.
class PosixFile : public VfsFile {
public:
    PosixFile(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }

    Result<qint64> size() override
    {
        struct stat st;
        if (fstat(m_fd, &st) != 0)
            return errnoError(errno, QStringLiteral("read the size of"), m_path);
        return qint64(st.st_size);
    }

    // Fills the whole buffer or fails; after an error part of it may already be overwritten.
    Status read(qint64 offset, char *data, qint64 length) override
    {
        while (length > 0) {
            const ssize_t n = pread(m_fd, data, size_t(length), off_t(offset));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errnoError(errno, QStringLiteral("read"), m_path);
            }
            // The end of the file is an error here, not a short read. Reading 4096 bytes at 8192
            // from a file of 10,000 gets 1808 bytes, then 0, and the message names byte 10000.
            if (n == 0)
                return ioError(IoFault::Other, QStringLiteral("read"), m_path,
                               QCoreApplication::translate("orv::AccessStore", "the file ends at byte %1").arg(offset));
            data += n;
            offset += n;
            length -= n;
        }
        return {};
    }

    // pwrite may take fewer bytes than asked, so the rest is sent from where it stopped. A failure
    // part of the way leaves the earlier bytes written; writing past the end makes the file
    // longer.
    Status write(qint64 offset, const char *data, qint64 length) override
    {
        while (length > 0) {
            const ssize_t n = pwrite(m_fd, data, size_t(length), off_t(offset));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errnoError(errno, QStringLiteral("write"), m_path);
            }
            data += n;
            offset += n;
            length -= n;
        }
        return {};
    }

    Status truncate(qint64 size) override
    {
        while (ftruncate(m_fd, off_t(size)) != 0) {
            if (errno != EINTR)
                return errnoError(errno, QStringLiteral("cut"), m_path);
        }
        return {};
    }

    Status sync() override
    {
        while (fsync(m_fd) != 0) {
            if (errno != EINTR)
                return errnoError(errno, QStringLiteral("sync"), m_path);
        }
        return {};
    }

    // Tries once without waiting: true when the lock is taken, false when another holder is in the
    // way, an error for anything else. An exclusive lock needs a file opened for writing, a shared
    // one a file opened for reading.
    Result<bool> tryLock(qint64 start, qint64 length, LockKind kind) override
    {
        // The braces zero the whole structure; the F_OFD commands require l_pid to be 0.
        struct flock fl {};
        fl.l_type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(start);
        fl.l_len = off_t(length);
        // These locks belong to the open file, not to the process: two opens of one file within
        // this program block each other, and closing one does not drop the other's locks, as it
        // would with F_SETLK.
        if (fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        return errnoError(errno, QStringLiteral("lock"), m_path);
    }

    Status unlock(qint64 start, qint64 length) override
    {
        struct flock fl {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(start);
        fl.l_len = off_t(length);
        if (fcntl(m_fd, F_OFD_SETLK, &fl) != 0)
            return errnoError(errno, QStringLiteral("unlock"), m_path);
        return {};
    }

    // Asks whether a lock of this kind would be blocked, without taking it. Asked as Exclusive, it
    // finds shared and exclusive locks; otherwise exclusive ones only. Locks taken through this
    // same open file do not count, and the answer may be out of date as soon as it is returned.
    Result<bool> heldElsewhere(qint64 start, qint64 length, LockKind kind) override
    {
        struct flock fl {};
        fl.l_type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(start);
        fl.l_len = off_t(length);
        if (fcntl(m_fd, F_OFD_GETLK, &fl) != 0)
            return errnoError(errno, QStringLiteral("test the locks of"), m_path);
        // The call overwrites fl with a lock that is in the way, or sets only the type to F_UNLCK
        // when there is none.
        return fl.l_type != F_UNLCK;
    }

private:
    int m_fd;
    QString m_path;
};

class PosixVfs : public Vfs {
public:
    Result<std::unique_ptr<VfsFile>> open(const QString &path, OpenMode mode) override
    {
        // Closing on exec keeps a started program from inheriting the descriptor, which would keep
        // the locks alive after this file is closed.
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::ReadOnly: flags |= O_RDONLY; break;
        case OpenMode::ReadWrite: flags |= O_RDWR; break;
        // O_EXCL makes an existing file fail with EEXIST, so the test and the creation are one
        // step.
        case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
        case OpenMode::CreateOrOpen: flags |= O_RDWR | O_CREAT; break;
        }
        const QByteArray name = QFile::encodeName(path);
        int fd;
        do {
            fd = ::open(name.constData(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return errnoError(errno, QStringLiteral("open"), path);
        return std::unique_ptr<VfsFile>(new PosixFile(fd, path));
    }

    // A file that is not there is an error (NotFound), not a success.
    Status remove(const QString &path) override
    {
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            return errnoError(errno, QStringLiteral("remove"), path);
        return {};
    }

    // Makes the creation or removal of a name in the folder durable, which syncing the file alone
    // need not do; a commit relies on it after removing the journal.
    Status syncDirectory(const QString &path) override
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errnoError(errno, QStringLiteral("open the folder"), path);
        int rc;
        do {
            rc = fsync(fd);
        } while (rc != 0 && errno == EINTR);
        // Saved before close(), which may change errno.
        const int e = errno;
        ::close(fd);
        // Some file systems cannot sync a folder; their entries are durable
        // with the file's own sync.
        if (rc != 0 && e != EINVAL && e != EBADF)
            return errnoError(e, QStringLiteral("sync the folder"), path);
        return {};
    }

    // Follows symbolic links, and any failure of stat gives false: a link to nothing, or a folder
    // that may not be searched, looks like a missing file.
    bool exists(const QString &path) override
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0;
    }

    QString computerName() override
    {
        char name[256] = {};
        // One byte is held back so that a name cut to fit still ends in a zero.
        if (gethostname(name, sizeof name - 1) != 0)
            return QStringLiteral("localhost");
        return QString::fromLocal8Bit(name);
    }
};

} // namespace

Vfs &systemVfs()
{
    // Created on first use, which C++ makes safe across threads, and shared by all callers, who
    // must not delete it.
    static PosixVfs vfs;
    return vfs;
}

} // namespace orv::mdb::store
