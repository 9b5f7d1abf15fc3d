#include "libmdbloader.h"

#include "lazylibrary.h"

#include <QCoreApplication>

#include <glib.h> // before mdbtools.h, whose extern "C" would wrap glib's C++ parts
#include <mdbtools.h>

namespace orv::mdb {

namespace {

// The library's soname: what Debian's libmdb3 package installs and what
// linking against it (mdbtools-dev) would have recorded.
const LazyLibrary &library()
{
    static const LazyLibrary lib("libmdb.so.3");
    return lib;
}

} // namespace

std::optional<QString> libmdbLoadError()
{
    const LazyLibrary &lib = library();
    if (lib.isLoaded())
        return std::nullopt;
    return QCoreApplication::translate("orv::Access", "The Access library (%1) cannot be loaded: %2")
        .arg(QLatin1String(lib.soname()), lib.error());
}

} // namespace orv::mdb

// Each function is resolved once, on its first call. What it returns when
// the library is missing is what libmdb returns when it fails.
#define ORV_MDB_FORWARD(ret, name, params, args, missing) \
    ORV_LAZY_FORWARD(orv::mdb::library(), ret, name, params, args, missing)
#define ORV_MDB_FORWARD_VOID(name, params, args) ORV_LAZY_FORWARD_VOID(orv::mdb::library(), name, params, args)

// The file.
ORV_MDB_FORWARD(MdbHandle *, mdb_open, (const char *filename, MdbFileFlags flags), (filename, flags), nullptr)
ORV_MDB_FORWARD_VOID(mdb_close, (MdbHandle *mdb), (mdb))
ORV_MDB_FORWARD_VOID(mdb_set_bind_size, (MdbHandle *mdb, size_t bind_size), (mdb, bind_size))
ORV_MDB_FORWARD(const char *, mdb_get_version, (void), (), "")

// Pages and rows.
ORV_MDB_FORWARD(ssize_t, mdb_read_pg, (MdbHandle *mdb, unsigned long pg), (mdb, pg), -1)
ORV_MDB_FORWARD(ssize_t, mdb_read_alt_pg, (MdbHandle *mdb, unsigned long pg), (mdb, pg), -1)
ORV_MDB_FORWARD(int, mdb_get_int16, (void *buf, int offset), (buf, offset), 0)
ORV_MDB_FORWARD(int, mdb_find_row, (MdbHandle *mdb, int row, int *start, size_t *len), (mdb, row, start, len), -1)
ORV_MDB_FORWARD(int, mdb_find_pg_row, (MdbHandle *mdb, int pg_row, void **buf, int *off, size_t *len),
                (mdb, pg_row, buf, off, len), -1)
ORV_MDB_FORWARD(int, mdb_crack_row, (MdbTableDef *table, int row_start, size_t row_size, MdbField *fields),
                (table, row_start, row_size, fields), -1)

// Tables.
ORV_MDB_FORWARD(MdbTableDef *, mdb_read_table, (MdbCatalogEntry *entry), (entry), nullptr)
ORV_MDB_FORWARD_VOID(mdb_free_tabledef, (MdbTableDef *table), (table))
ORV_MDB_FORWARD(GPtrArray *, mdb_read_columns, (MdbTableDef *table), (table), nullptr)
ORV_MDB_FORWARD(GPtrArray *, mdb_read_indices, (MdbTableDef *table), (table), nullptr)
ORV_MDB_FORWARD(int, mdb_bind_column, (MdbTableDef *table, int col_num, void *bind_ptr, int *len_ptr),
                (table, col_num, bind_ptr, len_ptr), -1)
ORV_MDB_FORWARD(int, mdb_rewind_table, (MdbTableDef *table), (table), -1)
ORV_MDB_FORWARD(int, mdb_fetch_row, (MdbTableDef *table), (table), 0)
