/*
 * Tells who has an Access database open and keeps others out while it is changed. Both rest on one
 * range of byte locks, used on the database file and on the lock file beside it, where a byte
 * stands for a user and a record at the same index names that user. WriterLock::acquire takes the
 * whole range on the database first, then on the lock file, and writes its own record; the
 * destructor undoes this in reverse. The caller's VfsFile and Vfs are kept as plain pointers and
 * must outlive the lock.
 */
#include "accesslock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace orv::mdb::store {

namespace {

// Names in a record: zero-padded bytes in the Windows code page; what is not
// ASCII is kept as Latin-1 (the names are for people to read).
QString recordText(const QByteArray &bytes)
{
    // A name that fills its field has no zero byte; then the whole field is taken.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.left(end < 0 ? bytes.size() : end)).trimmed();
}

QByteArray recordField(const QString &text)
{
    // A record is two such fields of equal size, computer then account. Characters outside
    // printable ASCII become underscores, so BÜRO is written as B_RO.
    QByteArray field(kLockRecordSize / 2, '\0');
    QByteArray latin;
    for (QChar c : text)
        latin.append(c.unicode() >= 0x20 && c.unicode() < 0x7f ? char(c.unicode()) : '_');
    // Copies at most one byte less than the field, so a long name is cut and a closing zero
    // remains.
    memcpy(field.data(), latin.constData(), size_t(std::min<qsizetype>(latin.size(), field.size() - 1)));
    return field;
}

Error inUse(const QString &databasePath, const std::vector<LockUser> &users)
{
    return makeError(ErrorNumber::DatabaseLocked,
                     QCoreApplication::translate("orv::AccessStore", "The database '%1' is open in %2; it cannot be changed until it is closed "
                                    "there.").arg(databasePath, describeUsers(users)));
}

} // namespace

// Only the last suffix is replaced: my.data.mdb gives my.data.ldb, or my.data.laccdb when ace is
// set. A name without a suffix just gets one added.
QString lockFilePath(const QString &databasePath, bool ace)
{
    const QFileInfo info(databasePath);
    const QString suffix = ace ? QStringLiteral("laccdb") : QStringLiteral("ldb");
    QString base = info.fileName();
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return info.dir().filePath(base + u'.' + suffix);
}

Result<std::vector<LockUser>> lockingUsers(const QString &databasePath, bool ace, Vfs &vfs)
{
    std::vector<LockUser> users;
    const QString path = lockFilePath(databasePath, ace);
    // No lock file means no users, which is not an error.
    if (!vfs.exists(path))
        return users;
    auto opened = vfs.open(path, OpenMode::ReadOnly);
    if (!opened)
        return opened.error();
    VfsFile &file = **opened;
    auto size = file.size();
    if (!size)
        return size.error();
    for (int record = 0; record < kUserLockCount; ++record) {
        // The lock decides, not the record: a record whose byte nobody holds is left over and is
        // skipped.
        auto held = file.heldElsewhere(kUserLockStart + record, 1, LockKind::Exclusive);
        if (!held)
            return held.error();
        if (!*held)
            continue;
        LockUser user;
        user.record = record;
        const qint64 at = qint64(record) * kLockRecordSize;
        // A file too short for this record, or a failed read, leaves the names empty. The user is
        // still listed, because the held lock alone shows that the database is in use.
        if (at + kLockRecordSize <= *size) {
            QByteArray bytes(kLockRecordSize, '\0');
            if (file.read(at, bytes.data(), bytes.size())) {
                user.computer = recordText(bytes.left(kLockRecordSize / 2));
                user.account = recordText(bytes.mid(kLockRecordSize / 2));
            }
        }
        users.push_back(user);
    }
    return users;
}

QString describeUsers(const std::vector<LockUser> &users)
{
    QStringList named;
    for (const LockUser &u : users) {
        // Users without any name are left out here; if none has one, the text falls back to
        // another program.
        if (u.computer.isEmpty() && u.account.isEmpty())
            continue;
        QString one = u.account.isEmpty() ? QCoreApplication::translate("orv::AccessStore", "a user") : u.account;
        if (!u.computer.isEmpty())
            one += QCoreApplication::translate("orv::AccessStore", " on computer %1").arg(u.computer);
        // The same account and computer may hold several records and is named once.
        if (!named.contains(one))
            named << one;
    }
    return named.isEmpty() ? QCoreApplication::translate("orv::AccessStore", "another program") : named.join(QStringLiteral(", "));
}

Result<bool> writerActive(VfsFile &database)
{
    // Looks at the database file itself, at the range WriterLock::acquire takes there, not at the
    // lock file.
    return database.heldElsewhere(kUserLockStart, kUserLockCount, LockKind::Exclusive);
}

struct WriterLock::State {
    Vfs *vfs = nullptr;
    VfsFile *database = nullptr; // not owned; holds the database's range
    QString lockPath;
    std::unique_ptr<VfsFile> lockFile;
    // Decides how the lock ends: a file we made is removed, one that was there gets its old
    // content back.
    bool madeLockFile = false;
    // The length before our record was written, needed to cut off what it added.
    qint64 oldSize = 0;
    QByteArray oldRecord; // the bytes our record replaced
};

Result<std::unique_ptr<WriterLock>> WriterLock::acquire(const QString &databasePath, bool ace, VfsFile &database,
                                                        Vfs &vfs)
{
    auto mine = database.tryLock(kUserLockStart, kUserLockCount, LockKind::Exclusive);
    if (!mine)
        return mine.error();
    if (!*mine) {
        // The names only improve the message; if they cannot be read, an empty list still gives a
        // usable one.
        auto users = lockingUsers(databasePath, ace, vfs);
        return inUse(databasePath, users ? *users : std::vector<LockUser>{});
    }
    auto state = std::make_unique<State>();
    state->vfs = &vfs;
    state->database = &database;
    state->lockPath = lockFilePath(databasePath, ace);
    // Must be asked before the open below, which creates the file.
    state->madeLockFile = !vfs.exists(state->lockPath);
    auto opened = vfs.open(state->lockPath, OpenMode::CreateOrOpen);
    if (!opened) {
        (void)database.unlock(kUserLockStart, kUserLockCount);
        if (opened.error().number == ErrorNumber::ReadOnlyDatabase)
            return makeError(ErrorNumber::ReadOnlyDatabase,
                             QCoreApplication::translate("orv::AccessStore", "The database '%1' cannot be changed: its folder does not let Access's "
                                            "lock file '%2' be made (%3)")
                                 .arg(databasePath, state->lockPath, opened.error().description));
        return opened.error();
    }
    state->lockFile = std::move(*opened);
    VfsFile &file = *state->lockFile;
    // Undoes what has been done so far and passes the error through, so a failing step can return
    // it directly. No WriterLock exists yet, so its destructor will not do this.
    auto release = [&](const Error &e) -> Error {
        if (state->madeLockFile)
            (void)vfs.remove(state->lockPath);
        state->lockFile.reset();
        (void)database.unlock(kUserLockStart, kUserLockCount);
        return e;
    };
    auto all = file.tryLock(kUserLockStart, kUserLockCount, LockKind::Exclusive);
    if (!all)
        return release(all.error());
    if (!*all) {
        // Another program has locked the file since we looked, so release must not delete it.
        state->madeLockFile = false; // someone else's now
        auto users = lockingUsers(databasePath, ace, vfs);
        return release(inUse(databasePath, users ? *users : std::vector<LockUser>{}));
    }
    auto size = file.size();
    if (!size)
        return release(size.error());
    state->oldSize = *size;
    // Saved before our record goes over it. A new file has size 0 and leaves this empty; a longer
    // one gives at most one record.
    state->oldRecord = QByteArray(int(std::min<qint64>(*size, kLockRecordSize)), '\0');
    if (auto st = file.read(0, state->oldRecord.data(), state->oldRecord.size()); !st)
        return release(st.error());
    // Written at offset 0, so we appear as the first user, with the account Admin.
    const QByteArray record = recordField(vfs.computerName()) + recordField(QStringLiteral("Admin"));
    if (auto st = file.write(0, record.constData(), record.size()); !st)
        return release(st.error());
    // Made only once nothing more can fail; from here the destructor does the undoing.
    std::unique_ptr<WriterLock> lock(new WriterLock);
    lock->m_state = std::move(state);
    return lock;
}

WriterLock::~WriterLock()
{
    if (!m_state || !m_state->lockFile)
        return;
    if (m_state->madeLockFile) {
        // Removed while still held, so no engine finds our record.
        (void)m_state->vfs->remove(m_state->lockPath);
    } else {
        // The old bytes go back first, then the file is cut to its old length, which removes the
        // rest of our record if the file was shorter than one.
        VfsFile &file = *m_state->lockFile;
        (void)file.write(0, m_state->oldRecord.constData(), m_state->oldRecord.size());
        (void)file.truncate(m_state->oldSize);
    }
    // The lock file is let go before the database range, the reverse of acquire, so the database
    // stays held until the lock file is done with.
    m_state->lockFile.reset();
    (void)m_state->database->unlock(kUserLockStart, kUserLockCount);
}

} // namespace orv::mdb::store
