#pragma once
// An Access file's content as each of three readers sees it, in sections
// keyed by what they describe ("table Customers: rows", "query Q: SQL"), so
// that a test of a change can check that exactly the sections it should
// change did, and that every other one is as it was:
//   - ours: the data-access objects (tables, fields, indexes and queries with
//     all their properties, every row of the user tables and of the system
//     tables a change may touch);
//   - libmdb: mdbtools' programs (mdb-tables, mdb-schema, mdb-export,
//     mdb-prop, mdb-queries);
//   - mdb-reader: the npm package, through the harness the scripts install
//     (accessreaders.h): a section per table, its columns and rows, the
//     system tables' too (properties and queries live there for it).
// A view that cannot be had says why in `unavailable`.
// Values that a change of design moves on by itself (LastUpdated) are left
// out. Lists of tables and queries, and rows, are sorted: a row that grows
// moves to another page, as Access moves it, and readers then meet it (and
// list its object) elsewhere, which changes no content.

#include <QString>

#include <map>

namespace orv::test {

struct ReaderView {
    std::map<QString, QString> sections;
    QString unavailable; // why this reader could not be asked; sections then empty
};

ReaderView ourView(const QString &path);
ReaderView libmdbView(const QString &path);
ReaderView mdbReaderView(const QString &path);

// The keys whose sections differ between two views (added, removed or
// changed), sorted; empty when they agree.
QStringList changedSections(const ReaderView &before, const ReaderView &after);
// The lines of one section that differ, "-old" and "+new", for messages.
QString sectionDiff(const ReaderView &before, const ReaderView &after, const QString &key);

} // namespace orv::test
