#pragma once
// What a server's catalog offers the engine, asked of the catalog itself
// when the database opens: which of the catalog tables and columns the
// engine reads are there and readable by the connecting role, and which of
// the functions it calls exist and may be called. Engines that speak
// PostgreSQL's protocol often lack parts of its catalog (foreign tables,
// partitions, identity columns, some functions), and a role may be denied
// some of it; the version a server reports says nothing reliable of either.
// The engine builds each query from what is there, leaving out what is not
// (a property missing, a list without that part), so one missing piece never
// takes the rest of the tree with it.
//
// When the probe itself cannot run (the server lacks what it asks with), the
// catalog counts as complete: each part of the tree then stands or fails on
// its own query.

#include "error.h"

#include <QSet>
#include <QString>

namespace orv::pg {

class Session;

class CatalogFeatures {
public:
    // Everything counts as there.
    CatalogFeatures() = default;
    // Asks the server; never fails (see above).
    static CatalogFeatures probe(Session &session);

    // "pg_class", "relispartition": the catalog column is there and readable.
    bool has(const char *table, const char *column) const;
    // The catalog table is there and every column the engine reads of it
    // that has() is asked about may be read; true for a table of which
    // nothing was found only when the probe did not run.
    bool hasTable(const char *table) const;
    // The function is there and may be called.
    bool hasFunction(const char *name) const;
    bool probed() const { return m_probed; }

    // The catalog tables, columns and functions the engine reads, for the
    // probe and the documentation.
    static const char *const *tables();
    static const char *const *functions();

private:
    bool m_probed = false;
    QSet<QByteArray> m_columns;   // "table.column"
    QSet<QByteArray> m_tables;
    QSet<QByteArray> m_functions;
};

// sql when the catalog has the column, else the fallback (a constant of the
// same type), for the optional parts of a query.
inline QString columnOr(const CatalogFeatures &catalog, const char *table, const char *column, const QString &sql,
                        const char *fallback)
{
    return catalog.has(table, column) ? sql : QString::fromLatin1(fallback);
}

} // namespace orv::pg
