#pragma once
// Record sets of Access files. A plain table is read straight from the file,
// page by page, as the grid asks for rows. Filters, sorts, queries and SQL
// run in a snapshot: an in-memory SQLite database into which each table is
// copied once, on first need, with the Access functions and collation of
// snapshotfunctions.h; queries named in SQL become views there.
//
// Values keep their Access types: Booleans, Byte/Integer/Long, Currency
// (scaled exactly; in the snapshot it is held as a double, exact below
// 450 billion), Single, Double, Date, text, memo (whole), binary and OLE
// (whole), GUID text, Decimal (exact text; compared and sorted as numbers by
// the collation ACCESSDECIMAL). NULL stays distinct from empty text.
//
// Calculated columns give their stored values, complex columns their items
// joined as the datasheet shows them (mdbcomplex.h). A copied table with
// complex columns gets, for each, a table of its items one per row
// (complexValuesTable), so that a filter can ask whether one of a record's
// values matches (accesssql.h FieldContext).
//
// Long work (copying a table, counting, filtering, sorting, running a query)
// stops when an InterruptScope asks it to (interrupt.h) and fails with
// ErrorNumber::Cancelled; a table whose copy was stopped is copied again from
// the start when next needed.

#include "mdbcomplex.h"
#include "mdbformat.h"

#include "engine.h"
#include "sqlitedb.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

struct sqlite3;

namespace orv::mdb {

class TableReader;

// Where a table's rows are read from: the file holding it (for a linked table
// the other file), the page of its definition there and its name there.
struct TableLocation {
    QString fileName;
    quint32 page = 0;
    QString name;
    // What the file says about the table's calculated and complex columns
    // (mdbcomplex.h), asked only of a definition that has such columns
    // (needsExtras): a table of plain columns costs nothing more. Without it
    // (or when it gives null) their values are Null. It may refer to the
    // engine that made the location: use it while that engine lives.
    std::function<std::shared_ptr<const TableExtras>()> extras;
};

// Gives the reader of that table what location.extras says, when its columns need it.
void applyExtras(TableReader &reader, const TableLocation &location);

// The column as record sets show it: calculated columns by their result type,
// complex ones (when extra says how to read them) as Memo text.
ColumnInfo columnInfoOf(const ColumnDef &c, const ColumnExtra *extra = nullptr);

// The snapshot's table of the items of a complex column of a copied table,
// and its two columns: the rowid of the record in the copied table, and one
// item. The names hold a control character, which no Access name can, so
// they never meet a name of the file.
QString complexValuesTable(const QString &table, const QString &column);
QString complexOwnerColumn();
QString complexItemColumn();

class Snapshot {
public:
    static Result<std::shared_ptr<Snapshot>> create();
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

    sqlite3 *db() const { return m_db.get(); }

    bool has(const QString &name) const { return m_objects.contains(name.toCaseFolded()); }
    // Copies the table's rows under `name` (the name the user sees), once.
    Status copyTable(const QString &name, const TableLocation &where);
    // Defines `name` as a view over translated SQL, once.
    Status createView(const QString &name, const QString &select);
    // The columns of a copied table, as the file defines them.
    std::vector<ColumnInfo> tableColumns(const QString &name) const { return m_columns.value(name.toCaseFolded()); }

private:
    Snapshot() = default;
    Status copyItems(TableReader &t, const std::vector<int> &columns, std::vector<sqlite::StatementPtr> &inserts,
                     qint64 record);
    sqlite::Connection m_db;
    QSet<QString> m_objects;  // case-folded names of tables and views made
    QHash<QString, std::vector<ColumnInfo>> m_columns;
};

// Rows of a table read directly from its file: opens the file again so the
// cursor has a page buffer of its own.
Result<std::unique_ptr<RecordCursor>> openTableCursor(const TableLocation &where);

// Rows of a copied table that pass `where` (SQLite, may be empty) in the order
// of `orderBy` (may be empty: stored order). limit is RecordRequest's: with
// one, only that many rows are sorted out and kept (the count is then made
// apart, when asked for).
Result<std::unique_ptr<RecordCursor>> openFilteredTableCursor(std::shared_ptr<Snapshot> snapshot,
                                                              const QString &table, const QString &where,
                                                              const QString &orderBy, qint64 limit = -1);

// Rows of a SELECT run in the snapshot; with a limit (RecordRequest's) it
// yields at most that many, from a top-N sort when it sorts.
Result<std::unique_ptr<RecordCursor>> openQueryCursor(std::shared_ptr<Snapshot> snapshot, const QString &select,
                                                      qint64 limit = -1);

// The most rows a limit may ask for and still be met by SQLite's top-N sort;
// beyond, sorting everything is faster.
constexpr qint64 MaxTopRows = 100'000;

// SQLite's message turned into the engine's error: SyntaxError for what the
// statement says, EngineError otherwise.
Error snapshotError(sqlite3 *db, const QString &context);

} // namespace orv::mdb
