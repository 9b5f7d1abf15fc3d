/*
 * Feeds raw bytes to the readers, translators and writers of the program and aborts the process
 * when a result breaks a property that can be checked from outside. The entry points take a
 * pointer and a size and return 0 whether the input was accepted or refused; a finding shows up
 * only as a message on stderr and an abort. The main checks are round trips (decode, encode, edit,
 * decode again), containment of translated SQL, and files that must stay byte for byte the same
 * after a refused write. Entries that need a path write the input to a fixed name in one temporary
 * directory per process, so two runs of the same entry must not overlap within a process.
 */
#include "entries.h"

#include "querycodec.h"

#include "accesslock.h"
#include "accesssql.h"
#include "accesstokens.h"
#include "convertdialect.h"
#include "dao.h"
#include "dbengine.h"
#include "indexstore.h"
#include "mdbcatalog.h"
#include "mdbcomplex.h"
#include "mdbfile.h"
#include "mdbpropblob.h"
#include "mdbprops.h"
#include "mdbqueryrename.h"
#include "mdbtabledef.h"
#include "mdbwriter.h"
#include "mdbquerysql.h"
#include "mdbsnapshot.h"
#include "pgconninfo.h"
#include "pgsql.h"
#include "tablestore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace orv::fuzz {

namespace {

// Bounds on the walk, so that one input costs milliseconds, not minutes.
constexpr int kMaxTables = 64;
// Counts per table, so the forward pass of mdbFile reads at most 64 * 500 = 32000 rows of one
// input.
constexpr int kMaxRowsRead = 500;
constexpr int kRowsFetched = 20;

// A broken promise of a reader: report it the way a sanitizer would, so the
// fuzzer keeps the input.
[[noreturn]] void broken(const char *what, const QString &detail)
{
    // The QByteArray made by toUtf8() lives until the end of the full expression, so constData()
    // stays valid while fprintf runs.
    fprintf(stderr, "orvale fuzz: %s\n%s\n", what, detail.toUtf8().constData());
    // abort() need not flush stdio, so the message is pushed out first.
    fflush(stderr);
    abort();
}

// The input as a file of this process's own, rewritten for every input. The
// side files SQLite may leave (journal, WAL) go with each run.
QString lockFilePathFor(const QString &path)
{
    return mdb::store::lockFilePath(path, false);
}

// Ties a file on disk to a scope: the constructor writes it, the destructor removes it. Declare it
// before whatever opens the path, so that reverse destruction order closes those handles before
// the file is deleted. A copy would share the path, and the first destructor to run would delete
// the file for both.
class InputFile {
public:
    InputFile(const uint8_t *data, size_t size, const char *name)
    {
        // Removed when the process ends normally (a crash leaves it for a look).
        static const QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("orvale-fuzz-XXXXXX")));
        // The name is fixed per entry, so the next input of the same entry reuses the path.
        m_path = dir.filePath(QLatin1String(name));
        QFile f(m_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            broken("cannot write the input file", m_path);
        // The local QFile closes, and so flushes, when the constructor returns; by the time an
        // entry opens the path by name the buffered bytes have been handed over.
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ~InputFile()
    {
        // QFile::remove just returns false for a file that is not there, so side files that were
        // never created need no test.
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(m_path + QLatin1String(suffix));
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// Formatting a value as text makes the conversion code run over whatever the input decoded to; the
// text itself is dropped.
void touch(const Variant &v)
{
    (void)v.toText();
}

// SQL that a translation produced must keep every piece of the user's text
// inside a literal or a quoted name: outside them no statement separator, no
// comment, and parentheses that never close one they did not open (the text
// is pasted inside "(...)" and "SELECT * FROM (...)").
void checkContained(const QString &sql, const QString &input)
{
    // Counts the parentheses open outside quoted parts. It must not fall below 0 on the way and
    // must end at 0: "(a) OR (b)" goes 1, 0, 1, 0 and passes, while "a) OR (b" would also end at 0
    // but is caught at its first parenthesis, which takes the count to -1.
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Stays null unless c opens a quoted part; otherwise it holds the character that ends that
        // part.
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        if (!close.isNull()) {
            qsizetype j = i + 1;
            // Has no end condition of its own: it leaves at the closing character, or through
            // broken(), which does not return.
            for (;; ++j) {
                if (j >= sql.size())
                    broken("a quoted part of the translation is not closed", input + u'\n' + sql);
                if (sql[j] == close) {
                    // Two closing quotes in a row are one quote inside the text. In 'it''s' the
                    // quote at index 3 is followed by another at 4, so j skips both and the part
                    // ends at index 6. Brackets are left out because SQLite has no such escape for
                    // them: the first ] ends the name.
                    if (close != u']' && j + 1 < sql.size() && sql[j + 1] == close) {
                        ++j; // a doubled quote stays inside
                        continue;
                    }
                    break;
                }
            }
            // Lands on the closing character; the ++i of the outer loop then steps past it, so it
            // is not taken for the start of a new quoted part.
            i = j;
            continue;
        }
        if (c == u';')
            broken("the translation holds a statement separator", input + u'\n' + sql);
        // Only the pair makes a comment: "1 - -2" passes, "1--2" does not, because SQL would drop
        // everything after the dashes, including the parenthesis the callers paste behind the
        // text.
        if ((c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-')
            || (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*'))
            broken("the translation holds a comment", input + u'\n' + sql);
        if (c == u'(')
            ++depth;
        // The short circuit keeps the decrement from running for any character but a closing
        // parenthesis.
        if (c == u')' && --depth < 0)
            broken("the translation closes a parenthesis it did not open", input + u'\n' + sql);
    }
    // A parenthesis left open would swallow the one that the surrounding statement adds after the
    // text.
    if (depth != 0)
        broken("the translation leaves a parenthesis open", input + u'\n' + sql);
}

// Every action but reading and calling functions is a finding: the user's
// text must never make the snapshot write, attach or change its schema.
int onlyReads(void *, int action, const char *, const char *, const char *, const char *)
{
    // SQLite asks while it compiles a statement, so a forbidden action aborts inside
    // sqlite3_prepare_v2, before a row is read. SQLITE_RECURSIVE covers recursive common table
    // expressions, which still only read.
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        fprintf(stderr, "orvale fuzz: the translated SQL asked for action %d\n", action);
        abort();
    }
}

// SQLite calls this every 1000 virtual machine instructions, as registered in runTranslated. The
// 201st call returns true, so a statement is interrupted after roughly 201000 instructions;
// sqlite3_step then returns something other than SQLITE_ROW and the reading loop ends.
int stopRunaway(void *counter)
{
    return ++*static_cast<int *>(counter) > 200;
}

// Compiles and runs translated SQL over a small table of every kind of value,
// so the Access functions meet whatever arguments the text gives them.
// The table the translated SQL runs over, with a Decimal column and two
// complex fields whose items are kept as the snapshot keeps them.
const char *const kFields[] = {"Tags", "Files"};

// Tells the translator which columns of t are complex and where their items are kept. The table
// and column names come from the same helpers that runTranslated uses to create the item tables.
// If the two drifted apart, the SQL would name tables that do not exist and fail to compile, and
// the item lookups would go unexercised without a message.
mdb::FieldContext complexContext()
{
    mdb::FieldContext fields;
    fields.table = QStringLiteral("t");
    fields.ownerColumn = mdb::complexOwnerColumn();
    fields.itemColumn = mdb::complexItemColumn();
    fields.complex = {{mdb::FieldContext::Kind::MultiValue, QStringLiteral("Tags"),
                       mdb::complexValuesTable(QStringLiteral("t"), QStringLiteral("Tags"))},
                      {mdb::FieldContext::Kind::Attachment, QStringLiteral("Files"),
                       mdb::complexValuesTable(QStringLiteral("t"), QStringLiteral("Files"))}};
    return fields;
}

// Builds a fresh snapshot database, fills it, then locks it to reading and steps through the SQL.
// SQL that does not compile or that fails while running is accepted quietly; what counts as a
// finding is a crash, a sanitizer report or an action that onlyReads forbids.
void runTranslated(const QString &sql)
{
    auto snap = mdb::Snapshot::create();
    if (!snap)
        broken("cannot create the snapshot", snap.error().description);
    sqlite3 *db = (*snap)->db();
    // The rows mix ordinary values with awkward ones: NULL in every column, empty text, the
    // largest 64-bit integer, a REAL near the top of its range, the wildcards of Access (* ? [ ])
    // as well as those of SQL (% _), and text that is no number in the decimal column. The
    // collations named here are not SQLite's own, so a plain connection will not do.
    sqlite3_exec(db,
                 "CREATE TABLE t (ID INTEGER, Name TEXT COLLATE ACCESSTEXT, Amount REAL, Created REAL, Notes TEXT, "
                 "Flag INTEGER, Price DECIMALTEXT COLLATE ACCESSDECIMAL, Tags LONGTEXT COLLATE ACCESSTEXT, "
                 "Files LONGTEXT COLLATE ACCESSTEXT);"
                 "INSERT INTO t VALUES (1, 'Ann', 12.5, 45000.25, NULL, -1, '102030405060.654321', 'a, b', 'x.txt'), "
                 "(2, '', -3, 0, 'x*y?[z]', 0, '-0.0000000000000000000000000001', NULL, NULL), "
                 "(NULL, NULL, NULL, NULL, '', NULL, NULL, 'c', NULL), "
                 "(9223372036854775807, 'ÄÖü', 1e308, -657434, '%_', 1, 'not a number', NULL, 'y');",
                 nullptr, nullptr, nullptr);
    const QString owner = sqlite::quoteIdentifier(mdb::complexOwnerColumn());
    const QString item = sqlite::quoteIdentifier(mdb::complexItemColumn());
    // Owner 1 gets two items, owners 3 and 4 one each and owner 2 none, so lookups meet several
    // items, a single one and an empty set.
    for (const char *field : kFields) {
        const QString items =
            sqlite::quoteIdentifier(mdb::complexValuesTable(QStringLiteral("t"), QLatin1String(field)));
        // The multi-argument arg() replaces all three places in one pass, so a % inside a quoted
        // name is not taken for another placeholder.
        const QByteArray make = QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 LONGTEXT COLLATE ACCESSTEXT);"
                                               "INSERT INTO %1 VALUES (1, 'a'), (1, 'b'), (3, 'c'), (4, 'y');")
                                    .arg(items, owner, item).toUtf8();
        sqlite3_exec(db, make.constData(), nullptr, nullptr, nullptr);
    }
    // Must follow the setup: CREATE TABLE and INSERT would themselves reach the default branch of
    // onlyReads and abort.
    sqlite3_set_authorizer(db, onlyReads, nullptr);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    // SQLite reports SQLITE_OK with a null statement when the text holds nothing to run, hence the
    // second test.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail) == SQLITE_OK && stmt) {
        int steps = 0;
        sqlite3_progress_handler(db, 1000, stopRunaway, &steps);
        // Ends at 50 rows, at the end of the result, on an error, or when stopRunaway interrupts.
        for (int row = 0; row < 50 && sqlite3_step(stmt) == SQLITE_ROW; ++row) {
            // Asking for text makes SQLite evaluate the conversion of each result column, whatever
            // its type.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                (void)sqlite3_column_text(stmt, c);
        }
    }
    // Finalizing a null statement does nothing, so a failed compile can come through here too.
    sqlite3_finalize(stmt);
}

// Resolves whatever table name a query mentions to t, the one table that both runTranslated and
// plainPrepare create. No name is refused, so a translation does not stop at an unknown table and
// more of the text gets through to the checks.
mdb::SqlContext tableContext()
{
    mdb::SqlContext ctx;
    ctx.source = [](const QString &) -> Result<QString> { return QStringLiteral("t"); };
    return ctx;
}

// Takes the Result itself so callers can hand over what properties() returned; an error simply
// ends the walk, since a damaged input may well have unreadable properties.
void walkProperties(const Result<std::shared_ptr<Properties>> &props)
{
    if (!props)
        return;
    for (const auto &p : (*props)->items()) {
        (void)p->type();
        // A value can fail on its own; the remaining properties are still read.
        if (auto v = p->value())
            touch(*v);
    }
}

// Opens a table or a query by name and formats its first rows. A source that cannot be opened or
// fetched is no finding.
void walkRecords(Database &db, const QString &source)
{
    auto rs = db.openRecordset(source, Recordset::Snapshot);
    if (!rs)
        return;
    for (const ColumnInfo &c : (*rs)->fields())
        (void)c.name;
    (void)(*rs)->rowCount();
    if (auto rows = (*rs)->fetch(0, kRowsFetched))
        for (const auto &row : *rows)
            for (const Variant &v : row)
                touch(v);
}

// Works for any collection whose items offer properties(); openAnyFile uses it for fields and for
// indexes.
template<class Coll>
void walkMembers(const Result<std::shared_ptr<Coll>> &members)
{
    if (!members)
        return;
    for (const auto &m : (*members)->items())
        walkProperties(m->properties());
}

} // namespace

// Swaps Qt's message handler for an empty one, so warnings about bad input do not flood the
// output. Reports from broken() still appear, as they go through fprintf, and qFatal still ends
// the process.
void quietMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// The first byte chooses how the rest is read. The bytes after it pass through two separate
// decoders, the writer's codec and then the reader's parser; a blob that the codec refuses still
// reaches the parser.
int propertyBlob(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Bit 0 and bit 1 act independently: a first byte of 3 gives jet3 with code page 1252, 2 gives
    // 1252 without jet3, and 0 gives neither.
    const bool jet3 = data[0] & 1;
    const quint16 codePage = (data[0] & 2) ? 1252 : 0;
    const QByteArrayView blob(data + 1, qsizetype(size - 1));
    // The writer's codec: what it decodes it encodes back byte for byte, and
    // its edits leave a blob that decodes again.
    if (auto stored = mdb::decodePropertyBlob(blob)) {
        if (mdb::encodePropertyBlob(*stored) != blob.toByteArray())
            broken("a property blob does not encode back to its bytes", QString::fromLatin1(blob.toByteArray().toHex()));
        // Edits go to a copy because the loop below walks the blocks of *stored; renaming and
        // removing in the structure being walked would change it underfoot.
        mdb::PropertyBlob edited = *stored;
        (void)edited.set(QString(), QStringLiteral("Description"), 10, 1, QByteArray("x\0", 2));
        for (const auto &segment : stored->segments)
            for (const auto &chunk : segment.chunks)
                if (const auto *b = std::get_if<mdb::BlobBlock>(&chunk)) {
                    edited.renameOwner(b->name, b->name + QStringLiteral("_2"));
                    // The owner was renamed just above, so the removal has to ask for the new
                    // name. The outcome of a single edit is not checked; the decode after the loop
                    // judges them all together.
                    if (!b->entries.empty())
                        edited.remove(b->name + QStringLiteral("_2"), b->entries.front().name);
                }
        if (!mdb::decodePropertyBlob(QByteArrayView(mdb::encodePropertyBlob(edited))))
            broken("an edited property blob does not decode", QString::fromLatin1(blob.toByteArray().toHex()));
    }
    auto blocks = mdb::parsePropertyBlob(blob, jet3, codePage);
    if (!blocks)
        return 0;
    for (const mdb::PropertyBlock &b : *blocks) {
        for (const mdb::StoredProperty &p : b.properties) {
            touch(mdb::storedValue(p, jet3, codePage));
            (void)mdb::daoTypeOfJet(p.jetType);
        }
    }
    return 0;
}

// Checks the encoder against the input first, then edits a copy, lays it out on pages and puts the
// pages together again, as a reader would have to before decoding.
int tableDef(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    auto def = mdb::decodeTableDef(bytes, QStringLiteral("fuzzed"));
    if (!def)
        return 0;
    const QByteArray encoded = mdb::encodeTableDef(*def);
    // The definition states its own length in bytes 8 to 11, lowest byte first: 34 12 00 00 gives
    // 0x1234 = 4660. Reading them, and taking first(length) below, relies on a successful decode
    // meaning that at least that many bytes are present.
    const quint32 length = quint32(quint8(bytes[8])) | quint32(quint8(bytes[9])) << 8 | quint32(quint8(bytes[10])) << 16
                           | quint32(quint8(bytes[11])) << 24;
    // Only the stated length is compared, so extra input bytes after the definition do not count
    // as a difference.
    if (encoded != bytes.first(length).toByteArray())
        broken("a table definition does not encode back to its bytes", QString::fromLatin1(bytes.toByteArray().toHex()));
    // Every edit leaves a definition that decodes, on as many pages as it says.
    mdb::StoredTableDef edited = *def;
    // The name of the last column is read after the rename. With a single column the first and the
    // last are the same, and the removal then asks for it under its new name.
    if (!edited.columns.empty()) {
        (void)edited.renameColumn(edited.columns.front().name, QStringLiteral("renamed"));
        (void)edited.removeColumn(edited.columns.back().name);
    }
    if (!edited.logicalIndexes.empty()) {
        (void)edited.renameIndex(edited.logicalIndexes.front().name, QStringLiteral("an index"));
        // The number of the removed index is needed for the shift, so that step runs only when the
        // removal succeeded.
        if (auto removed = edited.removeIndex(edited.logicalIndexes.back().name))
            (void)edited.shiftRelatedIndexes(2, removed->number);
    }
    const QByteArray again = mdb::encodeTableDef(edited);
    // Taken from the edited bytes, since the edits can change how many pages of 4096 bytes are
    // needed.
    const int pages = mdb::tableDefPageCount(again.size(), 4096);
    std::vector<quint32> numbers;
    // Made-up but distinct page numbers: three pages become 100, 101 and 102.
    for (int i = 0; i < pages; ++i)
        numbers.push_back(quint32(100 + i));
    QByteArray joined;
    // The first page is kept whole and later ones lose their first 8 bytes, the page header, so
    // that the definition runs on without a gap. Two full pages give 4096 + 4088 = 8184 bytes.
    for (const QByteArray &page : mdb::layoutTableDef(QByteArrayView(again), numbers, 4096))
        joined += joined.isEmpty() ? page : page.mid(8);
    if (!mdb::decodeTableDef(QByteArrayView(joined), QStringLiteral("edited")))
        broken("an edited table definition does not decode", QString::fromLatin1(bytes.toByteArray().toHex()));
    return 0;
}

// Decodes the input into query rows and puts them to two uses: the rename rewriter, and the path
// from rows to SQL text to translated SQL. The rewriter comes first and works on a copy, because
// buildQuery takes the rows by move.
int queryRows(const uint8_t *data, size_t size)
{
    EncodedQuery q = decodeQuery(QByteArrayView(data, qsizetype(size)));
    // The rewriter over the same rows: a table it reads renamed, then a
    // field; what it changes must tokenize again.
    {
        const std::vector<mdb::SavedQuery> saved{mdb::SavedQuery{QStringLiteral("fuzzed"), q.objectFlags, q.rows}};
        QString table;
        // No break here, so the last row with attribute 5 and a name decides which table is
        // renamed.
        for (const mdb::QueryRow &r : q.rows)
            if (r.attribute == 5 && !r.name1Text().isEmpty())
                table = r.name1Text();
        if (!table.isEmpty()) {
            // Claims that whatever table is asked about has the fields a and b, so that renaming a
            // has something to find.
            auto fields = [](const QString &) { return std::optional<QStringList>(QStringList{QStringLiteral("a"), QStringLiteral("b")}); };
            // Both renames start from the same untouched rows; the second does not build on the
            // first. The new names contain a space, so a rewritten expression has to quote them to
            // stay readable.
            for (const auto &changes : {mdb::renameSourceInQueries(saved, table, QStringLiteral("New name")),
                                        mdb::renameFieldInQueries(saved, table, QStringLiteral("a"), QStringLiteral("b c"), fields)}) {
                if (!changes)
                    continue;
                for (const mdb::QueryRowChange &c : *changes) {
                    // saved holds a single query, so the row number of a change can index straight
                    // into its rows.
                    const mdb::QueryRow &r = saved[0].rows[c.row];
                    const QString before = c.column == mdb::QueryColumn::Name1 ? r.name1Text()
                                           : c.column == mdb::QueryColumn::Name2 ? r.name2Text() : r.expressionText();
                    // Judges only expressions that tokenized before the change; text that was
                    // unreadable from the start proves nothing about the rewriter.
                    if (c.column == mdb::QueryColumn::Expression && mdb::tokenizeAccess(before) && !mdb::tokenizeAccess(c.text))
                        broken("a rewritten expression does not tokenize", before + u'\n' + c.text);
                }
            }
        }
    }
    // The moved-from rows must not be used after this point.
    const mdb::QueryDefinition def = mdb::buildQuery(std::move(q.rows), q.objectFlags);
    if (def.kind == mdb::QueryKind::Select || def.kind == mdb::QueryKind::Union) {
        if (auto select = mdb::translateSelect(def.sql, tableContext()))
            checkContained(*select, def.sql);
    }
    return 0;
}

// The columns of the table t as a converted database would name them, for
// the resolving translations of the targets' dialects.
std::vector<mdb::SqlColumn> targetColumns()
{
    using mdb::SqlType;
    // Names and order follow the table that plainPrepare creates. "Price cut" alone carries a
    // source name, Price, so a text that mentions Price has to come out under a different name,
    // one that needs quoting.
    return {{QStringLiteral("ID"), SqlType::Number, {}},    {QStringLiteral("Name"), SqlType::Text, {}},
            {QStringLiteral("Amount"), SqlType::Number, {}}, {QStringLiteral("Created"), SqlType::Date, {}},
            {QStringLiteral("Notes"), SqlType::Text, {}},    {QStringLiteral("Flag"), SqlType::Boolean, {}},
            {QStringLiteral("Price cut"), SqlType::ExactText, QStringLiteral("Price")}};
}

// Prepares sql in a plain SQLite database holding t (no function of ours):
// it may fail to compile, never crash.
void plainPrepare(const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t (ID INTEGER, Name TEXT, Amount REAL, Created DATETIME, Notes TEXT, Flag BOOLEAN, "
                     "\"Price cut\" TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Compiles without stepping, so nothing is run, and a compile error is ignored.
    sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
    // Has to come before the close: sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// What a conversion makes of the text in both targets' dialects.
void targetSql(int mode, const QString &text)
{
    // Mode 2 takes the text as a whole query; any other mode tries it as a validation rule, an
    // expression and a default value. The containment check applies to both dialects, but only the
    // SQLite output can also be compiled here, as there is no PostgreSQL server to ask.
    const std::vector<mdb::SqlColumn> columns = targetColumns();
    for (const mdb::SqlDialect *d : {&conversion::sqliteDialect(), &conversion::postgresDialect()}) {
        // Compares addresses, which relies on sqliteDialect() returning a reference to the same
        // object on each call.
        const bool sqlite = d == &conversion::sqliteDialect();
        if (mode == 2) {
            mdb::SqlContext ctx = tableContext();
            ctx.dialect = d;
            // Captures columns by reference, which holds because ctx does not outlive this turn of
            // the loop. The answer is the same for any table, matching tableContext, where any
            // name means t.
            ctx.columns = [&](const QString &) -> Result<std::vector<mdb::SqlColumn>> { return columns; };
            if (auto q = mdb::translateQuery(text, ctx)) {
                checkContained(q->sql, text);
                if (sqlite)
                    plainPrepare(q->sql);
            }
            continue;
        }
        mdb::SqlExpr subject;
        // The column that a rule is tested against, already quoted as SQL, since the rule's text
        // may leave it unnamed.
        subject.sql = QStringLiteral("\"Amount\"");
        subject.type = mdb::SqlType::Number;
        // All three translations are made before the first is looked at. They succeed or fail
        // independently, and a refused one is skipped.
        for (auto e : {mdb::translateRule(text, subject, columns, *d), mdb::translateExpression(text, columns, *d),
                       mdb::translateDefault(text, *d)}) {
            if (!e)
                continue;
            checkContained(e->sql, text);
            if (sqlite)
                plainPrepare(QStringLiteral("SELECT * FROM t WHERE (%1)").arg(e->sql));
        }
    }
}

// The first byte selects the kind of text and whether complex fields are known; the rest is the
// text. Whatever a translator accepts is checked for containment before it is pasted into a
// statement and run.
int accessSql(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The remainder by 3 gives the mode and the quotient's parity the fields: 4 means mode 1 with
    // complex fields (4 / 3 = 1, odd), 6 means mode 0 without them (6 / 3 = 2, even). Mode 2
    // ignores the fields.
    const int mode = data[0] % 3;
    const mdb::FieldContext complex = complexContext();
    const mdb::FieldContext *fields = (data[0] / 3) % 2 ? &complex : nullptr;
    // Invalid UTF-8 turns into replacement characters instead of failing, so any bytes yield some
    // text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (mode) {
    case 0:
        if (auto c = mdb::translateCondition(text, fields)) {
            checkContained(*c, text);
            runTranslated(QStringLiteral("SELECT * FROM \"t\" WHERE (%1)").arg(*c));
        }
        break;
    case 1:
        if (auto o = mdb::translateOrderBy(text, fields)) {
            checkContained(*o, text);
            // An order list cannot be wrapped in parentheses as the other two kinds are, so it
            // stands bare at the end of the statement.
            runTranslated(QStringLiteral("SELECT * FROM \"t\" ORDER BY %1").arg(*o));
        }
        break;
    default:
        (void)mdb::looksLikeSql(text);
        if (auto s = mdb::translateSelect(text, tableContext())) {
            checkContained(*s, text);
            runTranslated(QStringLiteral("SELECT * FROM (%1)").arg(*s));
        }
        break;
    }
    // targetSql has no case for a sort order, so mode 1 stays out.
    if (mode != 1)
        targetSql(mode, text);
    return 0;
}

// Runs one write transaction over the input: renames up to three catalog rows, then removes and
// reinserts the first row of the listed tables, then commits with a check that reads the result
// back. Whether it is begin, the change or the commit that fails, the file must afterwards equal
// the input exactly.
int mdbWrite(const uint8_t *data, size_t size)
{
    using namespace mdb::store;
    InputFile input(data, size, "write.mdb");
    // InputFile clears only the file and SQLite's side files, so a lock file from an earlier input
    // under the same name is removed here.
    QFile::remove(lockFilePathFor(input.path()));
    const QByteArray before = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    // A file that can no longer be opened counts as changed too.
    auto unchanged = [&] {
        QFile f(input.path());
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != before)
            broken("the writer changed a file it refused to change", input.path());
    };
    // Every table of the catalog that reads, as the writer sees them.
    auto tablesOf = [](PageSource &pages) {
        // Takes any PageSource, so the same code lists tables through the open transaction and,
        // during the commit check, through the file reopened from disk.
        std::vector<std::pair<QString, quint32>> tables;
        auto objects = readTableLayout(pages, 2, QStringLiteral("MSysObjects"));
        if (!objects)
            return tables;
        const int id = objects->columnIndex(QStringLiteral("Id"));
        const int type = objects->columnIndex(QStringLiteral("Type"));
        const int name = objects->columnIndex(QStringLiteral("Name"));
        // columnIndex is tested for negative results because a damaged catalog may lack a column;
        // the list then stays empty.
        if (id < 0 || type < 0 || name < 0)
            return tables;
        (void)forEachRow(pages, *objects, QStringLiteral("MSysObjects"), [&](const RowPlace &, const QByteArray &bytes) {
            auto row = decodeRow(*objects, bytes, QStringLiteral("MSysObjects"));
            // An unreadable row is passed over by returning success, which lets the walk go on to
            // the next one.
            if (!row)
                return Status();
            auto t = cellValue(pages, objects->columns[size_t(type)], row->cells[size_t(type)], QString());
            auto i = cellValue(pages, objects->columns[size_t(id)], row->cells[size_t(id)], QString());
            auto n = cellValue(pages, objects->columns[size_t(name)], row->cells[size_t(name)], QString());
            // valueOr(0) makes a type that is not an integer drop out of the comparison with 1.
            // The low 24 bits of the id give the page of the table, so 0x01000005 leads to page 5.
            // At most 16 tables are listed.
            if (t && i && n && t->toInt64().valueOr(0) == 1 && tables.size() < 16)
                tables.emplace_back(n->toText(), quint32(i->toInt64().valueOr(0)) & 0x00ffffff);
            return Status();
        });
        return tables;
    };
    auto tx = WriteTransaction::begin(input.path());
    if (!tx) {
        unchanged();
        return 0;
    }
    // Read before the renames below, so the names in this list can be older than those in the
    // catalog by the time the tables are opened.
    const auto tables = tablesOf(**tx);
    // Returns the first error that should abandon the transaction; the caller then drops it and
    // compares the file.
    auto change = [&]() -> Status {
        auto objects = TableStore::open(**tx, 2, QStringLiteral("MSysObjects"));
        if (!objects)
            return objects.error();
        const int name = (*objects)->column(QStringLiteral("Name"));
        auto rows = (*objects)->rowIds();
        if (!rows)
            return rows.error();
        int renamed = 0;
        for (const RowId &id : *rows) {
            if (renamed == 3 || name < 0)
                break;
            auto row = (*objects)->read(id);
            if (!row)
                return row.error();
            auto old = (*objects)->value(*row, name);
            if (!old || old->isNull())
                continue;
            if (!(*objects)->set(*row, name, Variant(old->toText() + QStringLiteral("_renamed_here"))))
                continue;
            if (auto st = (*objects)->update(id, *row); !st) {
                // These two errors are the store's way of declining one row, so the loop tries the
                // next. Any other error ends the whole change.
                if (st.error().number == ErrorNumber::NotSupported || st.error().number == ErrorNumber::InvalidProcedureCall)
                    continue;
                return st;
            }
            ++renamed;
        }
        for (const auto &[tableName, page] : tables) {
            // Page 2 is the catalog, which the renames have already written to.
            if (page == 2)
                continue;
            auto table = TableStore::open(**tx, page, tableName);
            if (!table)
                return table.error();
            auto ids = (*table)->rowIds();
            if (!ids)
                return ids.error();
            if (ids->empty())
                continue;
            // Read before the removal, because the same cells are inserted again below. The table
            // ends with as many rows as it had, but the row has been through both a delete and an
            // insert.
            auto row = (*table)->read(ids->front());
            if (!row)
                return row.error();
            if (auto st = (*table)->remove(ids->front()); !st)
                return st;
            if (auto at = (*table)->insert(*row); !at)
                return at.error();
        }
        return {};
    };
    if (!change()) {
        // The transaction goes before the comparison, so that unchanged() sees the file as it
        // stands once nothing holds it any more.
        tx->reset();
        unchanged();
        return 0;
    }
    // The callback opens the path that commit hands it, not input.path(), and reads through new
    // FilePages, so nothing comes from the transaction's memory. The rows and indexes of the
    // listed tables must be readable to the end, or it returns an error.
    const Status committed = (*tx)->commit([&](const QString &path) -> Status {
        auto pages = FilePages::open(path);
        if (!pages)
            return pages.error();
        for (const auto &[tableName, page] : tablesOf(**pages)) {
            auto layout = readTableLayout(**pages, page, tableName);
            if (!layout)
                return layout.error();
            // The visitor does nothing because stepping over the rows is itself the test.
            if (auto st = forEachRow(**pages, *layout, tableName, [](const RowPlace &, const QByteArray &) { return Status(); }); !st)
                return st;
            for (const RealIndexLayout &index : layout->indexes)
                if (auto entries = readIndex(**pages, *layout, index, tableName); !entries)
                    return entries.error();
        }
        return {};
    });
    tx->reset();
    if (!committed)
        unchanged();
    return 0;
}

// Uses the reader to find real names in the input, then tries a series of schema changes on the
// same file. They run one after another on whatever the previous one left, so a later change can
// meet a file already altered.
int schemaWrite(const uint8_t *data, size_t size)
{
    InputFile input(data, size, "schema.mdb");
    QFile::remove(lockFilePathFor(input.path()));
    auto bytesNow = [&] {
        QFile f(input.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The first local table, one of its fields and indexes, and a query, as
    // our reader names them.
    QString table, field, index, query;
    {
        // The reader lives only inside this block, so the file is closed again before the first
        // change opens it for writing.
        auto file = mdb::File::open(input.path());
        if (!file)
            return 0;
        auto catalog = mdb::readCatalog(**file);
        if (!catalog)
            return 0;
        for (const mdb::CatalogEntry &e : *catalog) {
            if (e.type == mdb::ObjectType::Query && query.isEmpty())
                query = e.name;
            // Entries with either bit of the mask set are passed over. The loop does not stop once
            // a table is found, since the first query may come later in the catalog.
            if (e.type != mdb::ObjectType::Table || (e.flags & 0x80000002u) || !table.isEmpty())
                continue;
            auto def = (*file)->tableDef(e.tablePage(), e.name);
            if (!def || def->columns.empty())
                continue;
            // Set only after the definition was read and has a column, so field is filled whenever
            // table is; index may stay empty.
            table = e.name;
            field = def->columns.front().name;
            if (!def->indexes.empty())
                index = def->indexes.front().name;
        }
    }
    if (table.isEmpty())
        return 0;
    // Each change either lasts (and was read back) or leaves the file as it was.
    auto attempt = [&](const std::function<Status()> &change) {
        // Taken anew for each attempt, because an earlier change that succeeded has already
        // altered the bytes.
        const QByteArray before = bytesNow();
        if (!change() && bytesNow() != before)
            broken("the schema writer changed a file it refused to change", input.path());
    };
    attempt([&] { return mdb::renameObject(input.path(), ObjectPath::tableDef(table), table + QStringLiteral("_2")); });
    attempt([&] { return mdb::renameObject(input.path(), ObjectPath::field(table, field), field + QStringLiteral("_2")); });
    attempt([&] {
        return mdb::writeProperty(input.path(), ObjectPath::field(table, field), QStringLiteral("Description"),
                                  Variant(QStringLiteral("fuzzed")));
    });
    if (!index.isEmpty())
        attempt([&] { return mdb::removeObject(input.path(), ObjectPath::index(table, index)); });
    if (!query.isEmpty())
        attempt([&] { return mdb::renameObject(input.path(), ObjectPath::queryDef(query), query + QStringLiteral("_2")); });
    attempt([&] { return mdb::removeObject(input.path(), ObjectPath::tableDef(table)); });
    return 0;
}

// Reads a whole file the way the program's own reader does: the catalog, the properties of its
// entries, the rows of its tables, and last the saved queries, which are rebuilt and translated. A
// part that cannot be read is skipped, so one damaged table does not hide the others.
int mdbFile(const uint8_t *data, size_t size)
{
    InputFile input(data, size, "input.mdb");
    auto file = mdb::File::open(input.path());
    if (!file)
        return 0;
    mdb::File &f = **file;
    auto catalog = mdb::readCatalog(f);
    if (!catalog)
        return 0;
    // Filled while walking the catalog and looked up by object id at the end, when the query rows
    // are grouped by the same id.
    QHash<qint32, quint32> queryFlags;
    quint32 queriesPage = 0;
    int tables = 0;
    const auto complexRows = mdb::readComplexColumns(f, *catalog);
    for (const mdb::CatalogEntry &e : *catalog) {
        auto blocks = mdb::parsePropertyBlob(QByteArrayView(e.lvProp), f.isJet3(), f.header().codePage);
        if (blocks)
            for (const auto &b : *blocks)
                for (const auto &p : b.properties)
                    touch(mdb::storedValue(p, f.isJet3(), f.header().codePage));
        if (e.type == mdb::ObjectType::Query)
            queryFlags.insert(e.id, e.flags);
        // The count rises only for tables, as the first test short-circuits. Past the limit the
        // properties and query flags of later entries are still read, but their rows are not.
        if (e.type != mdb::ObjectType::Table || ++tables > kMaxTables)
            continue;
        // Noted before the table is opened, so the queries can still be tried when reading that
        // page as an ordinary table fails.
        if (e.name == u"MSysQueries")
            queriesPage = e.tablePage();
        auto reader = f.openTable(e.tablePage(), e.name);
        if (!reader)
            continue;
        mdb::TableReader &t = **reader;
        // Stands in when the property blob could not be parsed, so the columns are described
        // without properties.
        const std::vector<mdb::PropertyBlock> noBlocks;
        t.setExtras(mdb::describeColumns(f, *catalog, complexRows, e, t.definition(), blocks ? *blocks : noBlocks));
        // Treats a read error like the end of the table: either one stops the loop.
        auto more = [&t] {
            auto moved = t.advance();
            return moved && *moved;
        };
        for (int row = 0; row < kMaxRowsRead && more(); ++row) {
            for (int c = 0; c < int(t.columns().size()); ++c) {
                // Cells fail one by one, and complexItems is asked for each column, not just
                // complex ones, so its refusal of plain columns is exercised as well.
                if (auto v = t.value(c))
                    touch(*v);
                if (auto items = t.complexItems(c))
                    for (const Variant &i : *items)
                        touch(i);
            }
        }
        // Stepping back, as the grid does when the user scrolls up.
        if (auto there = t.seek(0); there && *there && more())
            (void)t.value(0);
    }
    if (queriesPage == 0)
        return 0;
    auto rows = mdb::readQueryRows(f, queriesPage);
    if (!rows)
        return 0;
    // Rows are appended in reading order, so each query keeps the order its rows had in the table.
    QHash<qint32, std::vector<mdb::QueryRow>> byQuery;
    for (mdb::QueryRow &r : *rows)
        byQuery[r.objectId].push_back(std::move(r));
    for (auto it = byQuery.begin(); it != byQuery.end(); ++it) {
        // value() gives 0 for an id without a catalog entry, so orphaned rows are still built into
        // a query.
        const mdb::QueryDefinition def = mdb::buildQuery(std::move(it.value()), queryFlags.value(it.key()));
        if (def.kind == mdb::QueryKind::Select || def.kind == mdb::QueryKind::Union)
            if (auto select = mdb::translateSelect(def.sql, tableContext()))
                checkContained(*select, def.sql);
    }
    return 0;
}

// Checks that taking the secrets out of a connection string leaves a string that is still
// recognised, can be split again and yields no more secrets. It then checks that text without an
// opening bracket comes back unchanged from the bracket conversion.
int pgText(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool connection = pg::isConnectionString(text);
    if (auto split = pg::splitSecrets(text)) {
        // An empty rest is allowed: a string that held nothing but a password has nothing left to
        // recognise.
        if (connection && !pg::isConnectionString(split->connection) && !split->connection.isEmpty())
            broken("a connection string is no longer one without its password", text);
        auto again = pg::splitSecrets(split->connection);
        // Matters only when the input was recognised as a connection string; for other text a
        // second split may fail.
        if (!again && connection)
            broken("what is left of a connection string cannot be read", split->connection);
        if (again && !again->secrets.empty())
            broken("a password is left in the connection string", split->connection);
    }
    const QString translated = pg::bracketsToIdentifiers(text);
    if (!text.contains(u'[') && translated != text)
        broken("an expression without brackets was changed", text);
    (void)pg::looksLikeQuery(text);
    (void)pg::isStatement(text);
    return 0;
}

// Opens the bytes through DBEngine, the general way in, and walks the resulting objects:
// properties, tables with their fields and indexes, queries, and the first rows of each source.
int openAnyFile(const uint8_t *data, size_t size)
{
    InputFile input(data, size, "input.db");
    auto opened = DBEngine::openDatabase(input.path());
    if (!opened)
        return 0;
    Database &db = **opened;
    walkProperties(db.properties());
    if (auto tables = db.tableDefs()) {
        // Tables and queries are counted separately, so each list gets the full limit of 64.
        int n = 0;
        for (const auto &t : (*tables)->items()) {
            if (++n > kMaxTables)
                break;
            (void)t->attributes();
            (void)t->connect();
            walkProperties(t->properties());
            walkMembers(t->fields());
            walkMembers(t->indexes());
            // Opens the table again by its name, so looking up the source is covered along with
            // reading the rows.
            walkRecords(db, t->name());
        }
    }
    if (auto queries = db.queryDefs()) {
        int n = 0;
        for (const auto &q : (*queries)->items()) {
            if (++n > kMaxTables)
                break;
            walkProperties(q->properties());
            walkRecords(db, q->name());
        }
    }
    // A refresh reads the table list again, as Refresh List does.
    (void)db.refreshTableDefs();
    return 0;
}

} // namespace orv::fuzz
