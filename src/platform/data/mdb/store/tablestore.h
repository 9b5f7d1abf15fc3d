#pragma once
// Rows of one table of an Access file, read and changed inside a
// WriteTransaction: find rows, read their values, update, delete and insert
// them, each keeping the table's indexes, its row count, its usage maps and
// its long values right.
//
// The row format is Jet 4 / ACE's (rowcodec.h). Long values (Memo, OLE) of up
// to 64 bytes stay in the row, longer ones go to a row of one of the column's
// long-value pages (up to 4,076 bytes) or to a chain of such rows.
//
// An update writes the row in place when the new one fits its old space (the
// rest zero-filled, as Access pads a shorter row); a longer one where its page
// has the room, the page repacked around it (every row keeping its number,
// so the rows stay in the order readers meet them); otherwise the row moves
// to another data page of the table (or a new one) and its old place keeps a
// pointer to it (an overflow row, flagged so), so the row's id, and every
// index entry pointing at it, stay. A deleted row is flagged in its page's row
// table, its bytes left for a compaction, as Access does; the long values a
// delete or an update drops are flagged the same way.
//
// Every change is whole or not at all within the transaction: a step that
// fails (a key that cannot be made, a unique index that already holds the
// value, an index page that would need an inner split) puts the transaction
// back as it was before the call and returns the error.

#include "rowcodec.h"
#include "tablelayout.h"
#include "transaction.h"

#include "variant.h"

#include <functional>
#include <memory>

namespace orv::mdb::store {

class TableStore {
public:
    // The table whose definition starts at `definitionPage`; `name` is for
    // messages. Checks the definition, its usage maps, that every page they
    // list is in the file and one of the table's data pages (checkTablePages
    // in mdbpages.h, what the reader checks as it reads the rows) and that its
    // index roots are index pages of this table; fails with NotADatabase when
    // the table reads damaged. Opening reads each data page once without
    // keeping it; each data, index or long-value page is checked further (its
    // row table or entries) when it is read or before it is changed.
    static Result<std::unique_ptr<TableStore>> open(WriteTransaction &tx, quint32 definitionPage,
                                                    const QString &name);
    ~TableStore();

    const TableLayout &layout() const;
    const QString &name() const;
    // The column's place in the layout (and in a Row), -1 when none.
    int column(const QString &columnName) const;

    // The live rows in stored order (an overflow row under its first place).
    Result<std::vector<RowId>> rowIds();
    Result<Row> read(RowId id);
    // Rows for which `match` holds, in stored order.
    Result<std::vector<std::pair<RowId, Row>>> find(const std::function<bool(const Row &)> &match);

    // A value of the row (see cellValue in rowcodec.h); long values read
    // whole, a long value set but not yet written as it was set.
    Result<Variant> value(const Row &row, int column);
    // Sets a value in the row, to be written by update() or insert(); Null is
    // allowed. Text and Memo take a String, Binary and OLE a Binary, numbers
    // their value; a value the column cannot hold fails with TypeMismatch or
    // InvalidProcedureCall (too long, out of range).
    Status set(Row &row, int column, const Variant &value);
    // A row of Nulls (Yes/No False) for insert().
    Row blankRow() const;

    Status update(RowId id, const Row &row);
    Status remove(RowId id);
    Result<RowId> insert(const Row &row);

    // Reads every index back: every live row has exactly its key in each index
    // (keys this program cannot make are left out of the check), the trees
    // are sound (indexstore.h). Fails with NotADatabase saying what is wrong.
    Status checkIndexes();

    // Replaces the table's definition with these page images (the first page
    // first, each of the file's page size, as a definition codec lays them
    // out): the pages of the chain are reused in order, new ones added at the
    // end of the file, those no longer needed given back; the next-page
    // pointers (bytes 4 to 7) are set here. The layout is read anew.
    Status writeDefinition(const std::vector<QByteArray> &pages);
    // Gives back every page the table holds (its data and long-value pages,
    // its index pages, the map pages of its usage maps, its definition) in the
    // free page map, and flags the rows of its usage maps deleted: for a
    // deleted table. The store is of no use afterwards.
    Status release();

private:
    TableStore() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orv::mdb::store
