#pragma once
// Rows of one table of an Access file, read and changed inside a
// WriteTransaction: find rows, read their values, update, delete and insert
// them, each keeping the table's indexes, its row count, its usage maps and
// its long values right.
//
// The row format is Jet 4 / ACE's: the column count, the fixed columns, the
// variable ones, their offsets stored backwards, the null mask (which holds
// Yes/No values too). Long values (Memo, OLE) are kept in the row (up to 64
// bytes), in one row of a long-value page, or in a chain of such rows.
//
// Updates write a row in place when the new one fits its old space (the
// rest zero-filled, as Access pads a shorter row); otherwise the row moves to
// another page of the table and its old place keeps a pointer to it (an
// overflow row), so the row's id, and every index entry pointing at it,
// stay. A deleted row is flagged in its page's row table, its bytes left for
// a compaction, as Access does; the long values it or an update drops are
// flagged the same way.
//
// Index keys are made by indexkey.h; a value whose key cannot be made with
// certainty (text with a character outside the verified tables) fails the
// change with NotSupported before anything is changed.

#include "rowcodec.h"
#include "tablelayout.h"
#include "transaction.h"

#include "variant.h"

#include <functional>
#include <optional>

namespace orv::mdb::store {

class TableStore {
public:
    // The table whose definition starts at `definitionPage`; `name` is for
    // messages. Checks the definition and the pages its usage map names (data
    // pages of this table, in the file); fails with NotADatabase when the
    // table reads damaged.
    static Result<std::unique_ptr<TableStore>> open(WriteTransaction &tx, quint32 definitionPage,
                                                    const QString &name);

    const TableLayout &layout() const { return m_layout; }
    const QString &name() const { return m_name; }
    int column(const QString &name) const { return m_layout.columnIndex(name); }

    // The live rows in stored order (page by page; an overflow row under the
    // id of its first place).
    Result<std::vector<RowId>> rowIds();
    Result<Row> read(RowId id);
    // Rows for which `match` holds, in stored order.
    Result<std::vector<std::pair<RowId, Row>>> find(const std::function<bool(const Row &)> &match);

    // A value of the row: Yes/No a Boolean, numbers their own type, Currency,
    // dates, GUIDs as "{...}" text, Text and Memo as text, Binary and OLE as
    // Binary (long values read whole), Numeric as exact text.
    Result<Variant> value(const Row &row, int column);
    // Sets a value in the row (written by update() or insert()); Null is
    // allowed. Text and Memo take a String, Binary and OLE a Binary, numbers
    // their value; a value the column cannot hold fails with TypeMismatch or
    // InvalidProcedureCall (too long, out of range).
    Status set(Row &row, int column, const Variant &value);
    // A row of Nulls (Yes/No False) for insert().
    Row blankRow() const;

    Status update(RowId id, const Row &row);
    Status remove(RowId id);
    Result<RowId> insert(const Row &row);

    // Reads every index back: every live row has exactly its key in each
    // index, the keys are in order, the pages are linked as the format links
    // them. Fails with NotADatabase saying what is wrong.
    Status checkIndexes();

    // Replaces the table's definition (joined form, as readDefinitionBytes
    // gives it): its pages are rewritten, the chain grows by new pages or
    // gives back pages it no longer needs. The layout is read anew.
    Status writeDefinition(const QByteArray &definition);
    // Gives back every page the table holds (data, long values, indexes,
    // usage maps, its definition) to the free page map, for a deleted table.
    Status release();

private:
    TableStore() = default;
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    TableLayout m_layout;
    QString m_name;
};

} // namespace orv::mdb::store
