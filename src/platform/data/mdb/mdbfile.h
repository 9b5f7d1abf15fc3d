#pragma once
// An Access file opened read-only through libmdb, and the rows of its tables.
//
// libmdb keeps one page buffer per handle, so a File serves one reader at a
// time: each record cursor opens a File of its own. libmdb's catalog, its
// property parser and its index reader are never used; table definitions are
// parsed by mdbformat.h and values decoded here from the row bytes, so NULL,
// empty text, long memos, binary data, currency and dates come out whole and
// exact. libmdb's messages are kept off the host's stderr (stderrcapture.h).

#include "mdbcomplex.h"
#include "mdbformat.h"
#include "mdbpages.h"

#include "variant.h"

#include <memory>
#include <vector>

namespace orv::mdb {

class TableReader;

class File {
public:
    // Fails with NotADatabase for anything libmdb or our own checks cannot read
    // (not an Access file, cut off, encrypted, password-protected, damaged
    // table of objects); FileNotFound when the file is missing. A change the
    // writer left half-done (its journal beside the file) is rolled back
    // first, and while another program writes the file it is not opened
    // (DatabaseLocked); see store/journal.h.
    static Result<std::unique_ptr<File>> open(const QString &fileName);
    ~File();
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    const QString &fileName() const { return m_fileName; }
    const Header &header() const { return m_header; }
    bool isJet3() const { return m_header.isJet3(); }
    QString decode(QByteArrayView bytes) const { return decodeText(bytes, isJet3(), m_header.codePage); }

    // The definition of the table whose definition starts at page.
    Result<TableDef> tableDef(quint32 page, const QString &name);
    // Rows of that table. The reader uses this File's page buffer: the File
    // must outlive it, and only one reader may be in use at a time.
    Result<std::unique_ptr<TableReader>> openTable(quint32 page, const QString &name);

    // Page `number` of the file, whole; fails for a page the file does not
    // have. Shares the page buffer long values are read through.
    Result<QByteArray> page(quint32 number);
    // page(), for the checks of mdbpages.h. Valid while this File is.
    PageReader pageReader();

    void *handle() const { return m_mdb; } // MdbHandle *

private:
    File() = default;
    Result<QByteArray> tableDefBytes(quint32 page, const QString &name);

    QString m_fileName;
    Header m_header;
    void *m_mdb = nullptr; // MdbHandle *, owned
};

// The rows of one table in stored order. Values are decoded only when asked
// for, so skipping rows costs little. Damaged values fail with NotADatabase.
class TableReader {
public:
    ~TableReader();
    TableReader(const TableReader &) = delete;
    TableReader &operator=(const TableReader &) = delete;

    const TableDef &definition() const { return m_def; }
    const std::vector<ColumnDef> &columns() const { return m_def.columns; }

    void rewind();
    // Moves to the next row: true on a row, false at the end. Fails with
    // NotADatabase when a page the table's map lists is not one of its data
    // pages (zeroed, of another table, of another kind), so a damaged table
    // never reads as a shorter one.
    Result<bool> advance();
    // The row advance() stood on, counting from 0; -1 before the first.
    qint64 position() const { return m_position; }
    // Positions the reader so that the following advance() gives row `row`
    // (0-based): true then, false past the end; fails as advance() does.
    // Cheap for rows already passed once.
    Result<bool> seek(qint64 row);

    // A value of the current row; NULL stays distinct from empty text. For
    // copying, dates can come as their day numbers (a Double), which spares
    // building a calendar date only to take it apart again.
    enum class Dates { AsDates, AsDayNumbers };
    Result<Variant> value(int column, Dates dates = Dates::AsDates);
    // Plain columns the reader decodes by itself; values of the others are
    // Null unless setExtras says how to read them.
    static bool isSupported(const ColumnDef &c);

    // How to read the calculated and complex columns (mdbcomplex.h): the
    // stored value of a calculated column, the joined items of a complex one.
    // Without it (or for columns it cannot read) their values are Null.
    void setExtras(std::shared_ptr<const TableExtras> extras);
    // Null for plain columns, and when no extras were set.
    const ColumnExtra *extra(int column) const;
    // The column has values this reader gives.
    bool isReadable(int column) const;
    // The id a complex column holds in the current row: the owner of its
    // items in the flat table. Null when the row holds none; fails like value().
    Result<Variant> complexId(int column);
    // The items of a complex column in the current row (values, file names,
    // or earlier texts), each a value of its own; empty for other columns.
    Result<std::vector<Variant>> complexItems(int column);

private:
    friend class File;
    TableReader(File *file, TableDef def);
    // Reads the page m_pages[index] into libmdb's page buffer, checked.
    Status loadPage(size_t index);
    bool crack();
    // The column exists and the current row is cracked.
    Status ready(int column);
    Result<QByteArray> longValue(int column, QByteArrayView header);
    Result<Variant> decoded(int type, const ColumnDef &c, int column, QByteArrayView bytes, Dates dates);
    Result<Variant> extendedValue(int column, QByteArrayView bytes, Dates dates);
    Result<Variant> calculatedValue(int column, QByteArrayView bytes, Dates dates);

    struct Checkpoint {
        size_t nextPage; // index into m_pages
        unsigned int row;
        bool onPage;
    };

    struct Lib; // libmdb's table and the structures it points into

    File *m_file; // not owned
    TableDef m_def;
    quint32 m_firstPage = 0;        // of the definition: what the data pages name as their table
    std::vector<quint32> m_pages;   // the data pages, from the table's usage map
    size_t m_nextPage = 0;          // index into m_pages of the page to read next
    std::unique_ptr<Lib> m_lib; // owned
    bool m_cracked = false;
    qint64 m_position = -1;
    std::vector<Checkpoint> m_checkpoints;          // before row k * kCheckpointEvery
    std::shared_ptr<const TableExtras> m_extras;    // null for tables of plain columns
    std::unique_ptr<ComplexValues> m_complex;       // owned; only when a column has complex values
};

} // namespace orv::mdb
