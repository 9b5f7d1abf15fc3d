#include "vfs.h"

namespace orv::mdb::store {

Error ioError(IoFault fault, const QString &what, const QString &path, const QString &reason)
{
    int number = ErrorNumber::EngineError;
    if (fault == IoFault::ReadOnly)
        number = ErrorNumber::ReadOnlyDatabase;
    else if (fault == IoFault::NotFound)
        number = ErrorNumber::FileNotFound;
    return makeError(number, QStringLiteral("Cannot %1 '%2': %3").arg(what, path, reason));
}

} // namespace orv::mdb::store
