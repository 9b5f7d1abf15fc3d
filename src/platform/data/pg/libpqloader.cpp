/*
 * Defines functions with the names and signatures of libpq-fe.h, so the engine calls them as if it
 * were linked against libpq, while each forwards to the library opened at run time. All the
 * forwarders go through the one LazyLibrary behind library(). libpqLoadError() asks the same
 * object why the library is missing, which matters because a forwarder without its library only
 * gives back the fallback named in its macro line. libpqVersionIfLoaded() goes round that object
 * and asks the dynamic loader directly.
 */
#include "libpqloader.h"

#include "lazylibrary.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <dlfcn.h>

namespace orv::pg {

namespace {

// The library's soname: what Debian's libpq5 package installs and what
// linking against libpq-dev would have recorded.
constexpr char kLibrary[] = "libpq.so.5";

// The one object shared by libpqLoadError() and the forwarders. A static inside a function is
// built on the first call, and C++ makes that happen once even when threads race for it. The
// macros below stand outside the namespaces and can still write orv::pg::library(), because the
// members of an unnamed namespace are visible through the one around it.
const LazyLibrary &library()
{
    static const LazyLibrary lib(kLibrary);
    return lib;
}

} // namespace

std::optional<QString> libpqLoadError()
{
    const LazyLibrary &lib = library();
    // No value means success here: the caller tests for a text, not for true.
    if (lib.isLoaded())
        return std::nullopt;
    // Both values go in with one arg() call, so a percent sign in the loader's words is not taken
    // for a place marker.
    return QCoreApplication::translate("orv::PostgreSQL", "The PostgreSQL client library (%1) cannot be loaded: %2")
        .arg(QLatin1String(kLibrary), lib.error());
}

std::optional<int> libpqVersionIfLoaded()
{
    // RTLD_NOLOAD makes dlopen() give a handle only when the library is already in the process,
    // and null otherwise. library() is not used, since a question about the version must not
    // become the first use that loads it.
    void *loaded = dlopen(kLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (!loaded)
        return std::nullopt;
    std::optional<int> version;
    // dlsym() gives null for a missing symbol; the version then stays empty, as if nothing were
    // loaded.
    if (auto fn = reinterpret_cast<int (*)()>(dlsym(loaded, "PQlibVersion")))
        version = fn();
    // A successful dlopen() counts as one more reference even with RTLD_NOLOAD, so it is given
    // back here. The library stays loaded through the handle of whoever opened it.
    dlclose(loaded);
    return version;
}

} // namespace orv::pg

// Each function is resolved once, on its first call. What it returns when
// the library is missing is what libpq returns for a null connection or
// result.
#define ORV_PQ_FORWARD(ret, name, params, args, missing) \
    ORV_LAZY_FORWARD(orv::pg::library(), ret, name, params, args, missing)
// No fallback is passed, as a void function has nothing to return. For the others it must read as
// failure or emptiness by that function's own convention: PQsetClientEncoding gives -1 because 0
// is its success, PQsendQuery gives 0 because 1 is its success, PQntuples gives 0 so that a loop
// over the rows does not run, and PQerrorMessage gives an empty string, which can be read like any
// other message.
#define ORV_PQ_FORWARD_VOID(name, params, args) ORV_LAZY_FORWARD_VOID(orv::pg::library(), name, params, args)

// Connecting and the connection's state.
ORV_PQ_FORWARD(PGconn *, PQconnectdb, (const char *conninfo), (conninfo), nullptr)
ORV_PQ_FORWARD(PGconn *, PQconnectStartParams, (const char *const *keywords, const char *const *values, int expand_dbname),
               (keywords, values, expand_dbname), nullptr)
ORV_PQ_FORWARD(PostgresPollingStatusType, PQconnectPoll, (PGconn *conn), (conn), PGRES_POLLING_FAILED)
ORV_PQ_FORWARD_VOID(PQfinish, (PGconn *conn), (conn))
ORV_PQ_FORWARD(ConnStatusType, PQstatus, (const PGconn *conn), (conn), CONNECTION_BAD)
ORV_PQ_FORWARD(PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn), PQTRANS_UNKNOWN)
ORV_PQ_FORWARD(char *, PQerrorMessage, (const PGconn *conn), (conn), const_cast<char *>(""))
ORV_PQ_FORWARD(int, PQsocket, (const PGconn *conn), (conn), -1)
ORV_PQ_FORWARD(int, PQbackendPID, (const PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(char *, PQhost, (const PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD(char *, PQport, (const PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD(char *, PQuser, (const PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD(char *, PQdb, (const PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD(int, PQsslInUse, (PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(int, PQconnectionUsedPassword, (const PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(int, PQconnectionNeedsPassword, (const PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(int, PQsetClientEncoding, (PGconn *conn, const char *encoding), (conn, encoding), -1)
ORV_PQ_FORWARD(PGVerbosity, PQsetErrorVerbosity, (PGconn *conn, PGVerbosity verbosity), (conn, verbosity),
               PQERRORS_DEFAULT)
ORV_PQ_FORWARD(PQnoticeProcessor, PQsetNoticeProcessor, (PGconn *conn, PQnoticeProcessor proc, void *arg),
               (conn, proc, arg), nullptr)

// Connection strings.
ORV_PQ_FORWARD(PQconninfoOption *, PQconndefaults, (void), (), nullptr)
ORV_PQ_FORWARD(PQconninfoOption *, PQconninfoParse, (const char *conninfo, char **errmsg), (conninfo, errmsg), nullptr)
ORV_PQ_FORWARD(PQconninfoOption *, PQconninfo, (PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD_VOID(PQconninfoFree, (PQconninfoOption *connOptions), (connOptions))

// Queries and their results.
ORV_PQ_FORWARD(PGresult *, PQexec, (PGconn *conn, const char *query), (conn, query), nullptr)
ORV_PQ_FORWARD(int, PQsendQuery, (PGconn *conn, const char *query), (conn, query), 0)
ORV_PQ_FORWARD(int, PQsendQueryParams,
               (PGconn *conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues,
                const int *paramLengths, const int *paramFormats, int resultFormat),
               (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat), 0)
ORV_PQ_FORWARD(int, PQsendDescribePortal, (PGconn *conn, const char *portal), (conn, portal), 0)
ORV_PQ_FORWARD(int, PQsendPrepare,
               (PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes),
               (conn, stmtName, query, nParams, paramTypes), 0)
ORV_PQ_FORWARD(int, PQsendDescribePrepared, (PGconn *conn, const char *stmt), (conn, stmt), 0)
ORV_PQ_FORWARD(int, PQconsumeInput, (PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(int, PQisBusy, (PGconn *conn), (conn), 0)
ORV_PQ_FORWARD(PGresult *, PQgetResult, (PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD_VOID(PQclear, (PGresult *res), (res))
ORV_PQ_FORWARD(ExecStatusType, PQresultStatus, (const PGresult *res), (res), PGRES_FATAL_ERROR)
ORV_PQ_FORWARD(char *, PQresultErrorMessage, (const PGresult *res), (res), const_cast<char *>(""))
ORV_PQ_FORWARD(char *, PQresultErrorField, (const PGresult *res, int fieldcode), (res, fieldcode), nullptr)
ORV_PQ_FORWARD(int, PQntuples, (const PGresult *res), (res), 0)
ORV_PQ_FORWARD(int, PQnfields, (const PGresult *res), (res), 0)
ORV_PQ_FORWARD(char *, PQfname, (const PGresult *res, int field_num), (res, field_num), nullptr)
ORV_PQ_FORWARD(Oid, PQftype, (const PGresult *res, int field_num), (res, field_num), InvalidOid)
ORV_PQ_FORWARD(char *, PQgetvalue, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num), nullptr)
ORV_PQ_FORWARD(int, PQgetlength, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num), 0)
ORV_PQ_FORWARD(int, PQgetisnull, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num), 1)
ORV_PQ_FORWARD(char *, PQescapeLiteral, (PGconn *conn, const char *str, size_t len), (conn, str, len), nullptr)
ORV_PQ_FORWARD_VOID(PQfreemem, (void *ptr), (ptr))

// Copying rows in.
ORV_PQ_FORWARD(int, PQputCopyData, (PGconn *conn, const char *buffer, int nbytes), (conn, buffer, nbytes), -1)
ORV_PQ_FORWARD(int, PQputCopyEnd, (PGconn *conn, const char *errormsg), (conn, errormsg), -1)

// Cancelling.
ORV_PQ_FORWARD(PGcancel *, PQgetCancel, (PGconn *conn), (conn), nullptr)
ORV_PQ_FORWARD_VOID(PQfreeCancel, (PGcancel *cancel), (cancel))
ORV_PQ_FORWARD(int, PQcancel, (PGcancel *cancel, char *errbuf, int errbufsize), (cancel, errbuf, errbufsize), 0)
