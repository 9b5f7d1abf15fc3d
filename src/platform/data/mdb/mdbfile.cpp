/*
 * Opens an Access file through libmdb and turns the raw row bytes of its tables into Variants.
 * File::open checks the header, then owns the libmdb handle; openTable pairs our parsed definition
 * with libmdb's and hands out a TableReader. advance() or seek() moves through the table's data
 * pages, and a value call then cracks the current row and decodes one field from it. The row stays
 * in libmdb's main page buffer, while long values and page() go through its alternate buffer, so
 * reading a memo leaves the row in place. A reader borrows the File's handle and buffers, so the
 * File must outlive it and serve one reader at a time.
 */
#include "mdbfile.h"

#include "journal.h"
#include "libmdbloader.h"
#include "mdbengine.h"

#include "stderrcapture.h"

#include <QCoreApplication>
#include <QFileInfo>

// The header opens extern "C" before it includes glib, whose C++ parts then
// fail; glib first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace orv::mdb {

namespace {

// Rows between two remembered positions. Once the marks exist, a seek replays at most 255 rows
// from the nearest one before its target.
constexpr int kCheckpointEvery = 256;

// The handle is kept as void * so that mdbfile.h can be included without the headers of libmdb and
// glib.
MdbHandle *mdbOf(void *h)
{
    return static_cast<MdbHandle *>(h);
}

// Adds just the first line of what libmdb printed; with nothing printed the description stays as
// it is.
QString withLibraryMessage(QString description, const QString &printed)
{
    if (!printed.isEmpty())
        description += QStringLiteral(" (libmdb: %1)").arg(printed.section(u'\n', 0, 0));
    return description;
}

// memcpy, because the values lie at arbitrary offsets in a row, where reading through a cast
// pointer could be misaligned. The bytes are taken in the host's own order, so the host has to be
// little-endian.
template<class T>
T readLe(const unsigned char *p)
{
    T v;
    memcpy(&v, p, sizeof(T));
    return v;
}

// Decimal: a sign byte (0x80 negative), then the unsigned 96/128-bit integer as
// four little-endian 32-bit words, the most significant first; scale digits
// after the point.
Variant numericValue(const unsigned char *p, int scale)
{
    // The caller has checked for 17 bytes: the sign and four words. Words 0, 0, 0, 12345 with
    // scale 2 make 123.45.
    unsigned __int128 n = 0;
    for (int w = 0; w < 4; ++w)
        n = (n << 32) | readLe<quint32>(p + 1 + 4 * w);
    return Variant(decimalText(n, scale, p[0] & 0x80));
}

// A calculated Decimal: [uint16 length][scale][sign, 0x80 negative], then the
// integer in at most 16 bytes: a leading 4-byte word when the count is not a
// multiple of 8, then 8-byte words, each little-endian, the most significant
// first. A length of 0 means the rest of the payload.
std::optional<Variant> calculatedNumeric(QByteArrayView payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(payload.data());
    // The length counts scale, sign and integer.
    const int stored = readLe<quint16>(p);
    // The stored length includes the scale and sign bytes, hence the 2 taken off: a length of 14
    // leaves 12 bytes of integer. A length of 1 would give -1, which the clamp below turns into 0,
    // and a length beyond the payload is cut to what is there.
    qsizetype bytes = stored > 0 ? qsizetype(stored) - 2 : payload.size() - 4;
    bytes = std::clamp<qsizetype>(bytes, 0, payload.size() - 4);
    // Down to whole 4-byte words, and at most 16 bytes, which is what the 128-bit integer holds.
    bytes = std::min<qsizetype>(bytes / 4 * 4, 16);
    unsigned __int128 n = 0;
    qsizetype at = 4;
    for (qsizetype left = bytes; left > 0;) {
        // The odd 4-byte word can occur only at the start: 12 bytes are read as 4 and then 8, 16
        // bytes as 8 and 8.
        const int word = left % 8 != 0 ? 4 : 8;
        const quint64 v = word == 4 ? readLe<quint32>(p + at) : readLe<quint64>(p + at);
        n = (n << (8 * word)) | v;
        at += word;
        left -= word;
    }
    return Variant(decimalText(n, p[2], p[3] & 0x80));
}

// The wrapper of a calculated value: 16 bytes, the payload's length, the
// payload, 3 bytes.
constexpr int kCalcLengthAt = 16;
// The 16 leading bytes and the 4-byte length come before the payload.
constexpr int kCalcPayloadAt = 20;
constexpr int kCalcTrailer = 3;

} // namespace

// The libmdb side of a reader. The table keeps a pointer to entry, so entry must stay at one
// address for as long as the table lives; holding Lib behind a unique_ptr ensures that. The
// cracked fields hold offsets into the page buffer, not data, and mean nothing once another page
// is loaded.
struct TableReader::Lib {
    MdbCatalogEntry entry{};
    MdbTableDef *table = nullptr;   // owned
    std::vector<int> libColumn;     // our column i -> index in table->columns
    std::vector<MdbField> fields;   // the current row, cracked
    bool onPage = false;            // pg_buf holds the data page being walked
    int rowStart = 0;               // the current row on that page
    size_t rowLength = 0;
};

// ---- File ----

Result<std::unique_ptr<File>> File::open(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return makeError(ErrorNumber::FileNotFound, QCoreApplication::translate("orv::Access", "Could not find file '%1'.").arg(fileName));
    // A change this program was writing when it was stopped is undone before
    // a page is read; a change being written now keeps the file closed.
    if (auto st = store::prepareForReading(fileName); !st)
        return st.error();
    // Our own header check runs before libmdb touches the file, and its result is compared with
    // libmdb's view further down.
    auto header = readHeader(fileName);
    if (!header)
        return header.error();

    std::unique_ptr<File> f(new File);
    f->m_fileName = fileName;
    f->m_header = *header;
    // This has to come before the first libmdb call, because asking is what loads the library.
    if (const auto why = libmdbLoadError())
        return makeError(ErrorNumber::EngineError, *why);
    StderrCapture capture;
    MdbHandle *mdb = mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS);
    if (!mdb)
        return damaged(withLibraryMessage(QCoreApplication::translate("orv::Access", "Cannot open the database file '%1'.").arg(fileName),
                                          capture.text()));
    // From here on f owns the handle, so the failing return below closes it through ~File.
    f->m_mdb = mdb;
    // Both sides must agree on the page size: libmdb fills its buffers by its own idea of it,
    // while the views made over those buffers are sized from our header.
    if (int(mdb->f->jet_version) != header->version || mdb->fmt->pg_size != header->pageSize)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' is damaged: its header is inconsistent.").arg(fileName));
    // Dates and booleans are decoded here, not by libmdb; its text output is unused.
    return f;
}

// m_mdb is null when open() failed before libmdb had the file. Anything printed while closing is
// captured too.
File::~File()
{
    if (m_mdb) {
        StderrCapture capture;
        mdb_close(mdbOf(m_mdb));
    }
}

// Reads into the alternate buffer, so the data page a reader is walking stays loaded. The returned
// array is a deep copy and survives the next read.
Result<QByteArray> File::page(quint32 number)
{
    MdbHandle *mdb = mdbOf(m_mdb);
    if (number >= pageCount(m_header))
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' is cut off: it has no page %2.")
                           .arg(m_fileName, QString::number(number)));
    if (mdb_read_alt_pg(mdb, number) != m_header.pageSize)
        return damaged(QCoreApplication::translate("orv::Access", "The database file '%1' cannot be read (page %2).")
                           .arg(m_fileName, QString::number(number)));
    return QByteArray(reinterpret_cast<const char *>(mdb->alt_pg_buf), m_header.pageSize);
}

PageReader File::pageReader()
{
    return [this](quint32 number) { return page(number); };
}

Result<QByteArray> File::tableDefBytes(quint32 page, const QString &name)
{
    return tableDefinitionBytes(m_header, page, name, pageReader());
}

Result<TableDef> File::tableDef(quint32 page, const QString &name)
{
    auto bytes = tableDefBytes(page, name);
    if (!bytes)
        return bytes.error();
    return parseTableDef(QByteArrayView(*bytes), isJet3(), m_header.codePage, name);
}

Result<std::unique_ptr<TableReader>> File::openTable(quint32 page, const QString &name)
{
    // The same two steps as tableDef(), done here because the raw bytes are needed again below to
    // find the table's page map.
    auto bytes = tableDefBytes(page, name);
    if (!bytes)
        return bytes.error();
    auto def = parseTableDef(QByteArrayView(*bytes), isJet3(), m_header.codePage, name);
    if (!def)
        return def.error();
    // The pages the rows are on, from the table's own map: libmdb's walk
    // would skip pages that are not the table's and end early at a page the
    // file lacks, both in silence.
    auto pages = tableDataPages(m_header, page, QByteArrayView(*bytes), name, pageReader());
    if (!pages)
        return pages.error();
    // The reader owns what is built from here on, so each failing return below also frees libmdb's
    // table through ~TableReader.
    std::unique_ptr<TableReader> reader(new TableReader(this, std::move(*def)));
    reader->m_firstPage = page;
    reader->m_pages = std::move(*pages);
    TableReader::Lib &lib = *reader->m_lib;
    // libmdb's catalog is not read, so the entry mdb_read_table() expects is filled in by hand.
    // The name is cut if it does not fit; loadPage() takes it from here for its messages.
    lib.entry.mdb = mdbOf(m_mdb);
    lib.entry.object_type = MDB_TABLE;
    lib.entry.table_pg = page;
    const QByteArray utf8 = name.toUtf8();
    snprintf(lib.entry.object_name, sizeof lib.entry.object_name, "%s", utf8.constData());

    StderrCapture capture;
    lib.table = mdb_read_table(&lib.entry);
    // Reads the capture at the moment of failure, so the message carries what libmdb had printed
    // by then.
    auto failed = [&](const QString &what) {
        return damaged(withLibraryMessage(QCoreApplication::translate("orv::Access", "The table '%1' cannot be read: %2.").arg(name, what),
                                          capture.text()));
    };
    if (!lib.table)
        return failed(QCoreApplication::translate("orv::Access", "its definition is damaged"));
    // libmdb 1.0.0 dereferences an empty page map while fetching.
    if (!lib.table->usage_map || lib.table->map_sz < 1)
        return failed(QCoreApplication::translate("orv::Access", "its page map is empty"));
    if (!mdb_read_columns(lib.table))
        return failed(QCoreApplication::translate("orv::Access", "its columns are damaged"));
    const auto &cols = reader->m_def.columns;
    // Equal counts are needed twice: for the pairing below, and because mdb_crack_row() writes one
    // field per libmdb column into an array sized by ours.
    if (lib.table->num_cols != cols.size() || lib.table->columns->len != cols.size())
        return failed(QCoreApplication::translate("orv::Access", "its column list is inconsistent"));
    // The two lists need not be in the same order, so columns are paired by number and type. If
    // our column 0 is libmdb's third, libColumn[0] becomes 2, and value() looks up the field
    // through that.
    for (size_t i = 0; i < cols.size(); ++i) {
        int found = -1;
        for (guint j = 0; j < lib.table->columns->len; ++j) {
            auto *c = static_cast<MdbColumn *>(g_ptr_array_index(lib.table->columns, j));
            if (c->col_num == cols[i].number && c->col_type == cols[i].type)
                found = int(j);
        }
        if (found < 0)
            return failed(QCoreApplication::translate("orv::Access", "column '%1' is inconsistent").arg(cols[i].name));
        lib.libColumn.push_back(found);
    }
    lib.fields.resize(cols.size());
    return reader;
}

// ---- TableReader ----

TableReader::TableReader(File *file, TableDef def)
    : m_file(file), m_def(std::move(def)), m_lib(std::make_unique<Lib>())
{
}

TableReader::~TableReader()
{
    if (m_lib->table) {
        StderrCapture capture;
        mdb_free_tabledef(m_lib->table);
    }
}

bool TableReader::isSupported(const ColumnDef &c)
{
    // The bytes of a calculated column are wrapped and follow its result type, so decoding them by
    // c.type would give wrong values; calculatedValue() unwraps them.
    if (c.calculated)
        return false;
    switch (c.type) {
    case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long:
    case JetType::Money: case JetType::Float: case JetType::Double: case JetType::DateTime:
    case JetType::Binary: case JetType::Text: case JetType::Ole: case JetType::Memo:
    case JetType::Guid: case JetType::Numeric: case JetType::BigInt: case JetType::ObjectData:
        return true;
    default:
        return false;
    }
}

// The checkpoints are kept, since the page list never changes after opening and the marks stay
// true. cur_row needs no reset: with onPage false, advance() sets it when it loads the first page.
void TableReader::rewind()
{
    m_lib->onPage = false;
    m_nextPage = 0;
    m_position = -1;
    m_cracked = false;
}

// Overwrites the page buffer, so the fields cracked from the previous page are void afterwards.
// The check also makes sure the page names this table's definition page as its owner.
Status TableReader::loadPage(size_t index)
{
    MdbHandle *mdb = m_lib->entry.mdb;
    const quint32 number = m_pages[index];
    if (mdb_read_pg(mdb, number) != m_file->header().pageSize)
        return damaged(QCoreApplication::translate("orv::Access", "The table '%1' cannot be read: page %2 of the file cannot be read.")
                           .arg(m_lib->entry.object_name, QString::number(number)));
    return checkDataPage(m_file->header(), QByteArrayView(mdb->pg_buf, m_file->header().pageSize), number,
                         m_firstPage, QString::fromUtf8(m_lib->entry.object_name));
}

// The loop of mdb_fetch_row without its text binding, over the pages of the
// table's own map: rows are walked here and cracked only when a value is
// asked for, once.
Result<bool> TableReader::advance()
{
    MdbTableDef *t = m_lib->table;
    MdbHandle *mdb = m_lib->entry.mdb;
    const qint64 upcoming = m_position + 1;
    // Records the state before row 0, 256, 512 and so on, each once and in order, so that the
    // index in the vector gives the row. Going from row 255 to 256 adds mark 1 if just mark 0
    // exists; passing there again adds nothing.
    if (upcoming % kCheckpointEvery == 0 && size_t(upcoming / kCheckpointEvery) == m_checkpoints.size())
        m_checkpoints.push_back(Checkpoint{m_nextPage, t->cur_row, m_lib->onPage});
    for (;;) {
        if (!m_lib->onPage) {
            if (m_nextPage >= m_pages.size())
                return false;
            // m_nextPage moves on only after a successful load, so calling again after a failure
            // meets the same page and fails again instead of skipping it.
            if (Status s = loadPage(m_nextPage); !s)
                return s.error();
            ++m_nextPage;
            m_lib->onPage = true;
            t->cur_row = 0;
        }
        const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        // The page is used up or has no rows. The loop goes on to the next one, so any run of
        // empty pages is passed over.
        if (rows < 0 || int(t->cur_row) >= rows) {
            m_lib->onPage = false;
            continue;
        }
        const int row = int(t->cur_row++);
        int start = 0;
        size_t len = 0;
        // Slots skipped here or below do not count as rows: if slot 1 of slots 0, 1 and 2 is
        // deleted, slots 0 and 2 become rows 0 and 1.
        if (mdb_find_row(mdb, row, &start, &len) != 0 || len == 0)
            continue;
        if (start & 0x4000) // deleted
            continue;
        // The low 13 bits are the offset within the page; the bits above them are flags.
        m_lib->rowStart = start & 0x1fff;
        m_lib->rowLength = len;
        m_position = upcoming;
        m_cracked = false;
        return true;
    }
}

// Jumps to a checkpoint when that saves walking, then steps forward with advance(). After a jump
// rowStart still belongs to the old row, so no value may be asked for until the caller has called
// advance().
Result<bool> TableReader::seek(qint64 row)
{
    if (row < 0)
        return false;
    if (row != m_position + 1) {
        const qint64 mark = std::min<qint64>(row / kCheckpointEvery, qint64(m_checkpoints.size()) - 1);
        // Walking on from here is best when the target lies ahead and no mark lies between. At row
        // 100 with marks up to 512, seek(600) takes mark 2 and walks 88 rows; with just mark 0
        // known it walks on from row 100.
        const bool forwardIsShorter = row > m_position && (mark < 0 || m_position + 1 >= mark * kCheckpointEvery);
        if (!forwardIsShorter) {
            // Mark 0 is the state before the first row, the same as a rewind; -1 means there are
            // no marks yet.
            if (mark <= 0) {
                rewind();
            } else {
                // A checkpoint names the page to read next; on a page, the
                // one before it is the page being walked.
                const Checkpoint &cp = m_checkpoints[size_t(mark)];
                // The buffer may hold another page by now. Loading comes before the counters are
                // changed, so a failure leaves them as they were.
                if (cp.onPage)
                    if (Status s = loadPage(cp.nextPage - 1); !s)
                        return s.error();
                m_nextPage = cp.nextPage;
                m_lib->table->cur_row = cp.row;
                m_lib->onPage = cp.onPage;
                // One before the marked row, because the next advance() steps onto it: mark 2
                // gives 511.
                m_position = mark * kCheckpointEvery - 1;
                m_cracked = false;
            }
        }
    }
    // Stops one short of the target, which is left to the caller's advance().
    while (m_position + 1 < row) {
        auto moved = advance();
        if (!moved || !*moved)
            return moved;
    }
    return true;
}

bool TableReader::crack()
{
    MdbHandle *mdb = m_lib->entry.mdb;
    // libmdb reads the row's bytes straight from the page buffer, so a row that claims to run past
    // the page is refused first. The sum is 64-bit so that it cannot overflow.
    if (m_lib->rowStart + qint64(m_lib->rowLength) > mdb->fmt->pg_size)
        return false;
    return mdb_crack_row(m_lib->table, m_lib->rowStart, m_lib->rowLength, m_lib->fields.data()) >= 0;
}

// Collects the data of a memo or OLE field. The field begins with a 12-byte header: length and
// flags in the first four bytes, a pointer to the first segment in the next four. The segments are
// read through the alternate buffer, so field, a view into the main one, stays valid throughout.
Result<QByteArray> TableReader::longValue(int column, QByteArrayView field)
{
    MdbHandle *mdb = m_lib->entry.mdb;
    const ColumnDef &c = m_def.columns[size_t(column)];
    auto broken = [&] {
        return damaged(QCoreApplication::translate("orv::Access", "The value of column '%1' in row %2 cannot be read: the file is damaged.")
                           .arg(c.name, QString::number(m_position + 1)));
    };
    // An empty field is an empty value; 1 to 11 bytes cannot hold the header and count as damage.
    if (field.size() < 12)
        return field.isEmpty() ? QByteArray() : Result<QByteArray>(broken());
    const auto *h = reinterpret_cast<const unsigned char *>(field.data());
    const quint32 lenFlags = readLe<quint32>(h);
    // The low 30 bits are the length, the top two are flags.
    const qint64 total = lenFlags & 0x3fffffff;
    if (lenFlags & 0x80000000) // stored in the row itself
        return field.sliced(12, qsizetype(std::min<qint64>(total, field.size() - 12))).toByteArray();

    QByteArray out;
    // Reserves at most 64 MiB ahead, so a damaged length cannot demand a gigabyte before any data
    // has been seen.
    out.reserve(qsizetype(std::min<qint64>(total, 64 << 20)));
    const bool singlePage = lenFlags & 0x40000000;
    if (!singlePage && (lenFlags & 0xc0000000) != 0)
        return broken();
    // The page number is in the upper 24 bits and the row in the low byte: 0x00012A03 is row 3 of
    // page 298.
    int pgRow = int(readLe<quint32>(h + 4));
    const qint64 maxPages = m_file->header().fileSize / m_file->header().pageSize;
    // A chain that comes back to a segment it passed is damage: read on, it
    // would repeat that data until the length in the header is reached.
    std::set<int> passed;
    for (qint64 hops = 0; pgRow != 0 && out.size() < total; ++hops) {
        if (hops > maxPages || !passed.insert(pgRow).second)
            return broken();
        void *buf = nullptr;
        int off = 0;
        size_t len = 0;
        if (mdb_find_pg_row(mdb, pgRow, &buf, &off, &len) != 0)
            return broken();
        // The page is checked before its bytes are used, so a stray pointer into a page of another
        // kind is reported as damage, not returned as data.
        if (Status s = checkLongValuePage(m_file->header(), QByteArrayView(static_cast<const char *>(buf),
                                                                           m_file->header().pageSize),
                                          quint32(pgRow) >> 8,
                                          QCoreApplication::translate("orv::Access", "The value of column '%1' in row %2")
                                              .arg(c.name, QString::number(m_position + 1)));
            !s)
            return s.error();
        off &= 0x1fff;
        if (off + qint64(len) > mdb->fmt->pg_size)
            return broken();
        const auto *p = static_cast<const unsigned char *>(buf) + off;
        // A value in a single segment has no pointer to a next one, so all its bytes are data.
        if (singlePage) {
            out.append(reinterpret_cast<const char *>(p), qsizetype(len));
            break;
        }
        if (len < 4)
            return broken();
        // In a chain each segment starts with the pointer to the next, 0 in the last. A segment of
        // 2004 bytes thus adds 2000 bytes of data.
        pgRow = int(readLe<quint32>(p));
        out.append(reinterpret_cast<const char *>(p) + 4, qsizetype(len) - 4);
    }
    // The segments may hold more than the header's length, which decides.
    if (out.size() > total)
        out.truncate(qsizetype(total));
    return out;
}

// Inlined into value(), whose plain columns pay for no call.
[[gnu::always_inline]] inline Result<Variant> TableReader::decoded(int type, const ColumnDef &c, int column,
                                                                  QByteArrayView bytes, Dates dates)
{
    // type is passed apart from c because a calculated value is decoded by its result type; c then
    // serves for the scale and the messages. Fixed-size types check their length before reading p.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    auto need = [&](int n) { return bytes.size() >= n; };
    auto tooShort = [&] {
        return damaged(QCoreApplication::translate("orv::Access", "The value of column '%1' in row %2 is cut off: the file is damaged.")
                           .arg(c.name, QString::number(m_position + 1)));
    };
    switch (type) {
    case JetType::Byte:
        return need(1) ? Variant::byte(p[0]) : Result<Variant>(tooShort());
    case JetType::Integer:
        return need(2) ? Variant::integer(readLe<qint16>(p)) : Result<Variant>(tooShort());
    case JetType::Long:
        return need(4) ? Variant::longInt(readLe<qint32>(p)) : Result<Variant>(tooShort());
    case JetType::BigInt:
        return need(8) ? Variant::longLong(readLe<qint64>(p)) : Result<Variant>(tooShort());
    case JetType::Money:
        // The stored integer is handed on as it is, without passing through a double, so currency
        // stays exact.
        return need(8) ? Variant::currencyScaled(readLe<qint64>(p)) : Result<Variant>(tooShort());
    case JetType::Float:
        return need(4) ? Variant::single(readLe<float>(p)) : Result<Variant>(tooShort());
    case JetType::Double:
        return need(8) ? Variant(readLe<double>(p)) : Result<Variant>(tooShort());
    case JetType::DateTime:
        if (!need(8))
            return tooShort();
        return dates == Dates::AsDayNumbers ? Variant(readLe<double>(p)) : Variant::oleDate(readLe<double>(p));
    case JetType::Guid:
        return need(16) ? Variant(guidText(p)) : Result<Variant>(tooShort());
    case JetType::Numeric:
        // The scale comes from the column's definition, unlike in a calculated Decimal, which
        // carries its own.
        return need(17) ? numericValue(p, c.scale) : Result<Variant>(tooShort());
    case JetType::Binary:
    case JetType::ObjectData:
        return Variant::binary(bytes.toByteArray());
    case JetType::Text:
        return Variant(m_file->decode(bytes));
    case JetType::Memo:
    case JetType::Ole: {
        auto data = longValue(column, bytes);
        if (!data)
            return data.error();
        if (type == JetType::Ole)
            return Variant::binary(*data);
        return Variant(m_file->decode(QByteArrayView(*data)));
    }
    default:
        return Variant::null();
    }
}

// Called before each access to a field. The row is cracked at the first request and then reused
// until advance() or a jump clears m_cracked, so rows that are just skipped never pay for it.
[[gnu::always_inline]] inline Status TableReader::ready(int column)
{
    if (column < 0 || size_t(column) >= m_def.columns.size())
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "No column %1.").arg(column));
    if (m_position < 0)
        return makeError(ErrorNumber::NoCurrentRecord, QCoreApplication::translate("orv::Access", "No current record."));
    if (!m_cracked) {
        if (!crack())
            return damaged(QCoreApplication::translate("orv::Access", "Row %1 of the table cannot be read: the file is damaged.")
                               .arg(m_position + 1));
        m_cracked = true;
    }
    return {};
}

Result<Variant> TableReader::value(int column, Dates dates)
{
    if (Status s = ready(column); !s)
        return s.error();
    const ColumnDef &c = m_def.columns[size_t(column)];
    const MdbField &f = m_lib->fields[size_t(m_lib->libColumn[size_t(column)])];
    // Comes before the null test, which would otherwise turn each False into Null. A calculated
    // Boolean has a payload byte instead and goes the longer way.
    if (c.type == JetType::Boolean && !c.calculated) // the value is the null bit itself
        return Variant(!f.is_null);
    if (f.is_null)
        return Variant::null();
    const bool plain = isSupported(c);
    if (!plain && !m_extras)
        return Variant::null();

    MdbHandle *mdb = m_lib->entry.mdb;
    // Offsets cracked from a damaged row can point anywhere, so they are checked against the page
    // before a view is made.
    if (f.start < 0 || f.siz < 0 || f.start + qint64(f.siz) > mdb->fmt->pg_size)
        return damaged(QCoreApplication::translate("orv::Access", "The value of column '%1' in row %2 cannot be read: the file is damaged.")
                           .arg(c.name, QString::number(m_position + 1)));
    // A view, not a copy: it holds until the next data page is loaded.
    const QByteArrayView bytes(mdb->pg_buf + f.start, f.siz);
    return plain ? decoded(c.type, c, column, bytes, dates) : extendedValue(column, bytes, dates);
}

Result<Variant> TableReader::extendedValue(int column, QByteArrayView bytes, Dates dates)
{
    const ColumnExtra *x = extra(column);
    if (!x)
        return Variant::null();
    if (m_def.columns[size_t(column)].calculated)
        return calculatedValue(column, bytes, dates);
    // The row itself holds just a 4-byte id for a complex column; the items it stands for are
    // fetched through m_complex.
    if (!m_complex || !x->hasValues() || bytes.size() < 4)
        return Variant::null();
    return m_complex->cell(column, readLe<qint32>(reinterpret_cast<const unsigned char *>(bytes.data())));
}

// The stored value of a calculated column, as its result type encodes it.
// The value is a copy Access keeps of what the expression gave, so a damaged
// one is Null (or, when its header claims more than the row holds, what the
// row does hold) rather than a failure of the whole row.
Result<Variant> TableReader::calculatedValue(int column, QByteArrayView bytes, Dates dates)
{
    const int type = m_extras->columns[size_t(column)].resultType;
    if (type == 0)
        return Variant::null();
    // Declared out here because wrapped may point into it until the value is decoded.
    QByteArray longData;
    QByteArrayView wrapped = bytes;
    if (type == JetType::Memo) {
        auto data = longValue(column, bytes);
        if (!data)
            return Variant::null();
        longData = std::move(*data);
        wrapped = QByteArrayView(longData);
    }
    if (wrapped.size() < kCalcPayloadAt)
        return Variant::null();
    const auto *w = reinterpret_cast<const unsigned char *>(wrapped.data());
    const qint64 claimed = readLe<quint32>(w + kCalcLengthAt);
    qint64 available = wrapped.size() - kCalcPayloadAt;
    // Without a believable length the 3 trailing bytes are taken off by hand. Of 40 wrapped bytes
    // 20 follow the length: a claim of 17 gives 17 bytes of payload, and a claim of 500 gives 17
    // as well.
    if (claimed > available)
        available = std::max<qint64>(available - kCalcTrailer, 0); // the header lies: keep what is there
    const QByteArrayView payload = wrapped.sliced(kCalcPayloadAt, qsizetype(std::min(claimed, available)));
    const auto *p = reinterpret_cast<const unsigned char *>(payload.data());
    switch (type) {
    case JetType::Boolean:
        return payload.isEmpty() ? Variant::null() : Variant(p[0] != 0);
    case JetType::Numeric:
        return calculatedNumeric(payload).value_or(Variant::null());
    case JetType::Text:
    case JetType::Memo:
        return Variant(m_file->decode(payload));
    default:
        // Checked here because decoded() would report a short payload as an error, while a damaged
        // calculated value is to be Null.
        if (payload.size() < fixedSizeOf(type))
            return Variant::null();
        return decoded(type, m_def.columns[size_t(column)], column, payload, dates);
    }
}

void TableReader::setExtras(std::shared_ptr<const TableExtras> extras)
{
    // Built from the previous extras, so it must go even when the new ones bring no complex
    // columns.
    m_complex.reset();
    m_extras = std::move(extras);
    // extra() uses our column index in this list, so the two must be equally long.
    if (m_extras && m_extras->columns.size() != m_def.columns.size())
        m_extras.reset(); // describes another definition
    if (m_extras && m_extras->anyComplex())
        m_complex = std::make_unique<ComplexValues>(m_file->fileName(), m_extras);
}

const ColumnExtra *TableReader::extra(int column) const
{
    if (!m_extras || column < 0 || size_t(column) >= m_extras->columns.size())
        return nullptr;
    const ColumnExtra &x = m_extras->columns[size_t(column)];
    // The pointer leads into m_extras and is good until the next setExtras().
    return m_def.columns[size_t(column)].calculated || x.isComplex() ? &x : nullptr;
}

bool TableReader::isReadable(int column) const
{
    if (column < 0 || size_t(column) >= m_def.columns.size())
        return false;
    if (isSupported(m_def.columns[size_t(column)]))
        return true;
    const ColumnExtra *x = extra(column);
    // Follows the choices of extendedValue(): a calculated column needs a known result type, a
    // complex one needs values that can be fetched.
    return x && (m_def.columns[size_t(column)].calculated ? x->resultType != 0 : x->hasValues());
}

// Works without extras, since the id lies in the row itself. A row that cannot be cracked is an
// error, but a field that is too short or lies outside the page gives Null.
Result<Variant> TableReader::complexId(int column)
{
    if (Status s = ready(column); !s)
        return s.error();
    if (m_def.columns[size_t(column)].type != JetType::Complex)
        return Variant::null();
    const MdbField &f = m_lib->fields[size_t(m_lib->libColumn[size_t(column)])];
    if (f.is_null || f.siz < 4 || f.start < 0 || f.start + qint64(f.siz) > m_lib->entry.mdb->fmt->pg_size)
        return Variant::null();
    return Variant::longInt(readLe<qint32>(m_lib->entry.mdb->pg_buf + f.start));
}

Result<std::vector<Variant>> TableReader::complexItems(int column)
{
    std::vector<Variant> out;
    const ColumnExtra *x = extra(column);
    if (!x || !x->hasValues() || !m_complex)
        return out;
    auto id = complexId(column);
    if (!id)
        return id.error();
    if (id->isNull())
        return out;
    // The id came from a 32-bit integer, so the cast back loses nothing.
    for (const ComplexValues::Item &i : m_complex->items(column, qint32(id->toInt64().valueOr(0))))
        out.push_back(i.value);
    return out;
}

} // namespace orv::mdb

namespace orv {

// Here, where libmdb's header is included (mdbengine.h). Asking loads the
// library.
QString libmdbVersion()
{
    // Must precede mdb_get_version(), which can be called only once the library is loaded. The
    // third argument of translate() is a note that tells translators what the phrase refers to.
    if (mdb::libmdbLoadError())
        return QCoreApplication::translate("orv::Access", "cannot be loaded", "a library's version");
    return QString::fromLatin1(mdb_get_version());
}

} // namespace orv
