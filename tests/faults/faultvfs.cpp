/*
 * Wraps SQLite's default VFS so that file writes can be made to fail on demand. SQLite calls the
 * vfs* functions to open files and the x* functions to work on them; these hand the call to the
 * real VFS or to the real file stored behind each wrapper. One process-wide State joins the two
 * sides: arm() fills it, and vfsOpen, xWrite and xTruncate consult it on each call and count what
 * they refuse. install() has to run before any connection that should be affected is opened, since
 * a connection keeps the VFS it was opened with.
 */
#include "faultvfs.h"

#include <sqlite3.h>

#include <cstring>

namespace orv::test {

namespace {

struct State {
    sqlite3_vfs *real = nullptr;
    FaultVfs::Fault fault = FaultVfs::Fault::None;
    QByteArray folder;
    // Bytes that may still be written, shared by all the files the fault applies to.
    qint64 budget = 0;
    int refusals = 0;
    int freedAfter = 0; // > 0: the fault lifts once that many writes were refused
};

State &state()
{
    static State s;
    return s;
}

// Our file: SQLite allocates szOsFile bytes, the real file lives right after.
struct File {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, and asFile() casts it
    // straight back to File.
    sqlite3_file base;
    const char *name; // SQLite keeps it valid until the file is closed
    bool mainDb;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

File *asFile(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}

// Whether the armed folder holds the file; files opened before arming count too.
bool watched(const char *name)
{
    // An unnamed temporary file has a null name and never matches; neither does anything while the
    // folder is empty. The comparison is a plain byte prefix.
    const State &s = state();
    return name && !s.folder.isEmpty() && std::strncmp(name, s.folder.constData(), size_t(s.folder.size())) == 0;
}

bool faulty(File *f)
{
    // Read anew on each call, so arming or disarming takes effect on files that are already open.
    const FaultVfs::Fault fault = state().fault;
    return fault != FaultVfs::Fault::None && watched(f->name) && (fault != FaultVfs::Fault::DiskFullInFile || f->mainDb);
}

int xClose(sqlite3_file *f)
{
    File *p = asFile(f);
    return p->real()->pMethods ? p->real()->pMethods->xClose(p->real()) : SQLITE_OK;
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off)
{
    return asFile(f)->real()->pMethods->xRead(asFile(f)->real(), buf, n, off);
}
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    File *p = asFile(f);
    if (faulty(p)) {
        State &s = state();
        if (s.fault == FaultVfs::Fault::ReadOnly) {
            ++s.refusals;
            return SQLITE_IOERR_WRITE; // what SQLite makes of EROFS on write()
        }
        // A write is refused whole and leaves the budget alone. With 5000 left, a 4096-byte write
        // passes and leaves 904; the next 4096 bytes are refused, yet a 512-byte write would still
        // go through.
        if (s.budget < n) {
            // With freedAfter 2, the second refused write still returns SQLITE_FULL and the third
            // passes. The count is at least 1 here, so a freedAfter of 0 never matches and the
            // fault stays.
            if (++s.refusals == s.freedAfter)
                s.fault = FaultVfs::Fault::None;
            return SQLITE_FULL;
        }
        s.budget -= n;
    }
    return p->real()->pMethods->xWrite(p->real(), buf, n, off);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    File *p = asFile(f);
    // Only ReadOnly refuses this; on a full disk a file can still be cut, though that returns
    // nothing to the budget.
    if (faulty(p) && state().fault == FaultVfs::Fault::ReadOnly) {
        ++state().refusals;
        return SQLITE_IOERR_TRUNCATE;
    }
    return p->real()->pMethods->xTruncate(p->real(), size);
}
int xSync(sqlite3_file *f, int flags)
{
    return asFile(f)->real()->pMethods->xSync(asFile(f)->real(), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return asFile(f)->real()->pMethods->xFileSize(asFile(f)->real(), size);
}
int xLock(sqlite3_file *f, int l)
{
    return asFile(f)->real()->pMethods->xLock(asFile(f)->real(), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return asFile(f)->real()->pMethods->xUnlock(asFile(f)->real(), l);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return asFile(f)->real()->pMethods->xCheckReservedLock(asFile(f)->real(), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return asFile(f)->real()->pMethods->xFileControl(asFile(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return asFile(f)->real()->pMethods->xSectorSize(asFile(f)->real());
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return asFile(f)->real()->pMethods->xDeviceCharacteristics(asFile(f)->real());
}
int xShmMap(sqlite3_file *f, int pg, int sz, int extend, void volatile **out)
{
    return asFile(f)->real()->pMethods->xShmMap(asFile(f)->real(), pg, sz, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return asFile(f)->real()->pMethods->xShmLock(asFile(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    asFile(f)->real()->pMethods->xShmBarrier(asFile(f)->real());
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return asFile(f)->real()->pMethods->xShmUnmap(asFile(f)->real(), deleteFlag);
}
// SQLITE_OK with a null pointer means no mapping is available, and SQLite then falls back to
// xRead.
int xFetch(sqlite3_file *f, sqlite3_int64 off, int amt, void **pp)
{
    // No memory-mapped pages: every change must pass through xWrite.
    *pp = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch,
};

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    State &s = state();
    File *p = asFile(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until the
    // real file needs closing.
    p->base.pMethods = nullptr;
    p->name = name;
    p->mainDb = flags & SQLITE_OPEN_MAIN_DB;
    if (watched(name) && s.fault == FaultVfs::Fault::ReadOnly && (flags & SQLITE_OPEN_CREATE)) {
        ++s.refusals;
        return SQLITE_CANTOPEN; // a journal cannot be created on a read-only file system
    }
    // Cleared so that a real xOpen failing early leaves a null pMethods, which the test below
    // relies on.
    std::memset(p->real(), 0, size_t(s.real->szOsFile));
    const int rc = s.real->xOpen(s.real, name, p->real(), flags, outFlags);
    // A failed open may still have set the real methods and then needs a close; publishing
    // kMethods lets that close reach it.
    if (rc == SQLITE_OK || p->real()->pMethods)
        p->base.pMethods = &kMethods;
    return rc;
}

// This and the forwarders below pass state().real, not the VFS they were called with, because the
// real functions expect their own object.
int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return state().real->xDelete(state().real, name, syncDir);
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return state().real->xAccess(state().real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return state().real->xFullPathname(state().real, name, n, out);
}
void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return state().real->xDlOpen(state().real, name);
}
void vfsDlError(sqlite3_vfs *, int n, char *out)
{
    state().real->xDlError(state().real, n, out);
}
void (*vfsDlSym(sqlite3_vfs *, void *h, const char *sym))(void)
{
    return state().real->xDlSym(state().real, h, sym);
}
void vfsDlClose(sqlite3_vfs *, void *h)
{
    state().real->xDlClose(state().real, h);
}
int vfsRandomness(sqlite3_vfs *, int n, char *out)
{
    return state().real->xRandomness(state().real, n, out);
}
int vfsSleep(sqlite3_vfs *, int us)
{
    return state().real->xSleep(state().real, us);
}
int vfsCurrentTime(sqlite3_vfs *, double *out)
{
    return state().real->xCurrentTime(state().real, out);
}
int vfsGetLastError(sqlite3_vfs *, int n, char *out)
{
    return state().real->xGetLastError(state().real, n, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return state().real->xCurrentTimeInt64(state().real, out);
}

} // namespace

FaultVfs &FaultVfs::install()
{
    static FaultVfs instance;
    // Static because SQLite keeps the pointer after registration. The default VFS is looked up
    // here, before the registration below replaces it; in the other order real would be this VFS
    // and each call would recurse.
    static sqlite3_vfs vfs = [] {
        State &s = state();
        sqlite3_initialize();
        s.real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        // Version 2 is what makes SQLite look at xCurrentTimeInt64.
        v.iVersion = 2;
        // Room for the wrapper plus the real file that File::real() finds right behind it.
        v.szOsFile = int(sizeof(File)) + s.real->szOsFile;
        v.mxPathname = s.real->mxPathname;
        v.zName = "orvale-faults";
        v.xOpen = vfsOpen;
        v.xDelete = vfsDelete;
        v.xAccess = vfsAccess;
        v.xFullPathname = vfsFullPathname;
        v.xDlOpen = vfsDlOpen;
        v.xDlError = vfsDlError;
        v.xDlSym = vfsDlSym;
        v.xDlClose = vfsDlClose;
        v.xRandomness = vfsRandomness;
        v.xSleep = vfsSleep;
        v.xCurrentTime = vfsCurrentTime;
        v.xGetLastError = vfsGetLastError;
        v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    (void)registered;
    return instance;
}

void FaultVfs::arm(const QString &folder, Fault fault, qint64 budget, int freedAfter)
{
    State &s = state();
    // SQLite hands file names over in UTF-8, so the prefix is kept in the same encoding.
    s.folder = folder.toUtf8();
    s.fault = fault;
    s.budget = budget;
    s.refusals = 0;
    s.freedAfter = freedAfter;
}

void FaultVfs::disarm()
{
    // The refusal count is left alone, so it can still be read after disarming.
    state().fault = Fault::None;
}

int FaultVfs::refusals() const
{
    return state().refusals;
}

} // namespace orv::test
