/*
 * Serves an Access database file through the Engine interface: its tables, queries, relations,
 * properties and records. Opening reads the header and the catalog; names are then looked up in
 * hashes that index the catalog, and definitions, property blocks, links and queries are parsed on
 * first need and cached until the catalog is loaded again. An unfiltered table is read straight
 * from the file, while filters, sorts and queries run in a SQLite snapshot, where tables are
 * copied and queries become views. Changes go through the writer by file name; the file is then
 * reopened, the caches are dropped and a generation counter rises, so that property lists handed
 * out earlier can tell that their values are old.
 */
#include "mdbengine.h"

#include "dao.h"

#include "accesssql.h"
#include "mdbcatalog.h"
#include "mdbcomplex.h"
#include "mdbfile.h"
#include "mdbprops.h"
#include "mdbquerysql.h"
#include "mdbsnapshot.h"
#include "mdbwriter.h"
#include "stderrcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

#include <sqlite3.h>

namespace orv {

namespace {

using namespace mdb;
using mdb::TableDef; // not the data-access object of dao.h

// Two bits in one mask, 0x80000000 and 0x00000002: a test with & is true when either of them is
// set, not only when both are.
constexpr quint32 kSystemBits = 0x80000002;
constexpr quint32 kHiddenBit = 0x00000001;
// Derived from the entry's type in tableEntry, not copied from the catalog flags; the same goes
// for the ODBC bit below.
constexpr quint32 kAccessLinkBit = 0x40000000;
constexpr quint32 kOdbcLinkBit = 0x20000000;
constexpr quint32 kLinkOptionBits = 0x00030000; // exclusive, password saved

// Local tables and both kinds of link share one set of names, so all three go into m_tables and
// into the list readTables gives. Code that needs a definition or rows must still tell them apart,
// as tableDefOf and locationOf do.
bool isTableType(int type)
{
    return type == ObjectType::Table || type == ObjectType::AccessLink || type == ObjectType::OdbcLink;
}

// Turns the version number of the file header into the text of the Version property: 2 gives
// "12.0", for instance. A number without a case of its own is reported as "17.0", so a newer file
// still gets a text instead of an error.
QString versionText(int version)
{
    switch (version) {
    case 0: return QStringLiteral("3.0");
    case 1: return QStringLiteral("4.0");
    case 2: return QStringLiteral("12.0");
    case 3: return QStringLiteral("14.0");
    case 4: return QStringLiteral("15.0");
    case 5: return QStringLiteral("16.0");
    default: return QStringLiteral("17.0");
    }
}

// The result is set into longer sentences such as "Cannot rename %1 to '%2': %3.", hence the lower
// case and the missing full stop. For fields and indexes p.table must be filled in as well as
// p.name.
QString describe(const ObjectPath &p)
{
    switch (p.kind) {
    case ObjectKind::Database: return QCoreApplication::translate("orv::Access", "the database");
    case ObjectKind::TableDef: return QCoreApplication::translate("orv::Access", "table '%1'").arg(p.name);
    case ObjectKind::QueryDef: return QCoreApplication::translate("orv::Access", "query '%1'").arg(p.name);
    // The two-argument arg() fills both places in one pass. With two chained calls, a "%1" inside
    // a field's name would be taken for the next place to fill.
    case ObjectKind::Field: return QCoreApplication::translate("orv::Access", "field '%1' of table '%2'").arg(p.name, p.table);
    case ObjectKind::Index: return QCoreApplication::translate("orv::Access", "index '%1' of table '%2'").arg(p.name, p.table);
    default: return QCoreApplication::translate("orv::Access", "the object '%1'").arg(p.name);
    }
}

// A change refused because the file is not written (whyReadOnly below); the
// message names the change and ends with the reason.
Error readOnly(const QString &message)
{
    return makeError(ErrorNumber::ReadOnlyDatabase, message);
}

// Names the value type of a multi-valued field for complexTypeText. Types without a case read as
// "Text", which is the same fallback complexDaoType uses; a type added here needs a case there
// too, or the properties Type and ComplexType of a field would disagree.
QString accessTypeName(int jetType)
{
    switch (jetType) {
    case JetType::Byte: return QStringLiteral("Byte");
    case JetType::Integer: return QStringLiteral("Integer");
    case JetType::Long: return QStringLiteral("Long Integer");
    case JetType::Float: return QStringLiteral("Single");
    case JetType::Double: return QStringLiteral("Double");
    case JetType::Guid: return QStringLiteral("Replication ID");
    case JetType::Numeric: return QStringLiteral("Decimal");
    default: return QStringLiteral("Text");
    }
}

// The type comes from the kind of the column first and, for a multi-valued one, from the type of
// its single values: a multi-valued column of JetType::Long is reported as ComplexLong. Called
// only where the column's extra information was found.
int complexDaoType(const ComplexColumn &x)
{
    switch (x.kind) {
    case ComplexKind::Attachment:
        return DaoType::Attachment;
    case ComplexKind::MultiValue:
        // Each case of this inner switch returns, the default included, so control cannot fall
        // through into VersionHistory.
        switch (x.valueType) {
        case JetType::Byte: return DaoType::ComplexByte;
        case JetType::Integer: return DaoType::ComplexInteger;
        case JetType::Long: return DaoType::ComplexLong;
        case JetType::Float: return DaoType::ComplexSingle;
        case JetType::Double: return DaoType::ComplexDouble;
        case JetType::Guid: return DaoType::ComplexGuid;
        case JetType::Numeric: return DaoType::ComplexDecimal;
        default: return DaoType::ComplexText;
        }
    case ComplexKind::VersionHistory:
        return DaoType::Memo; // its cells are the earlier texts
    default:
        return DaoType::Long; // the id, which shows nothing
    }
}

// Text for the ComplexType property that fieldProperties adds. A multi-valued column of doubles,
// for example, gives "Multi-valued Double", and a version history names the field whose earlier
// texts it keeps.
QString complexTypeText(const ComplexColumn &x)
{
    switch (x.kind) {
    case ComplexKind::Attachment: return QStringLiteral("Attachment");
    case ComplexKind::MultiValue: return QStringLiteral("Multi-valued %1").arg(accessTypeName(x.valueType));
    case ComplexKind::VersionHistory: return QStringLiteral("Version history of '%1'").arg(x.versionedField);
    default: return QStringLiteral("Unknown");
    }
}

// Explains a column that fieldProperties has already found unreadable; it does not test
// readability itself. `x` may be null, when nothing was found out about the column.
QString unsupportedReason(const ColumnDef &c, const ColumnExtra *x)
{
    // Tested before the type, because the type of a calculated column says how its result is
    // stored and would lead to a wrong explanation.
    if (c.calculated)
        return QStringLiteral("Calculated field: its result type is unknown, so its stored values cannot be read");
    switch (c.type) {
    case JetType::Complex:
        if (x && x->complex.kind == ComplexKind::Attachment)
            return QStringLiteral("Attachment field: its files cannot be read: %1").arg(x->complex.problem);
        if (x && x->complex.kind == ComplexKind::MultiValue)
            return QStringLiteral("Multi-valued field: its values cannot be read: %1").arg(x->complex.problem);
        if (x && x->complex.kind == ComplexKind::VersionHistory)
            return QStringLiteral("Version history field: its texts cannot be read: %1").arg(x->complex.problem);
        // Reached for the remaining kinds and also for a null `x`, the one case without a recorded
        // problem to quote.
        return QStringLiteral("Complex field: its values cannot be read: %1")
            .arg(x ? x->complex.problem : QStringLiteral("the file does not say where they are"));
    case JetType::ExtendedDate: return QStringLiteral("Extended date/time field: its values cannot be read from this file");
    // Hexadecimal, padded with zeros to two digits: a type of 5 shows as 0x05, one of 19 as 0x13.
    default: return QStringLiteral("Column type 0x%1 is unknown: its values cannot be read from this file").arg(c.type, 2, 16, QChar(u'0'));
    }
}

// A linked Access table, followed into the file it lives in.
struct LinkedTable {
    // Points at the source table: the file that was found, the page of its definition there and
    // the name it has there, which may differ from the link's name.
    TableLocation location;
    TableDef def;
    // Stays empty when these properties cannot be parsed; linked() does not refuse the link for
    // that.
    std::vector<PropertyBlock> blocks; // the source table's stored properties
    // Kept with the code page because the source's stored texts and column sizes must be read by
    // the rules of its own file, which may be of another format than the file holding the link.
    bool jet3 = false;                 // of the file it lives in
    quint16 codePage = 0;
    std::shared_ptr<const TableExtras> extras; // its calculated and complex columns, read there
};

// A file and folder the writer can change: writable to this process, and not
// marked read-only by their permissions (which a process run as root could
// otherwise write through). The journal and Access's lock file go in the folder.
// Why the file is not written, in a user's words, or nothing when it may be:
// Access 97 files and encrypted files (their pages encoded, which the reader
// decodes and the writer does not) are only read; the file, or its folder
// (where the journal and Access's lock file go), must be writable. A file or
// folder with no write permission bit at all counts as read-only also for a
// user (such as root) whom the system would let write it anyway.
QString whyReadOnly(const QString &fileName, const Header &header)
{
    // A mode of 0444 has none of these three bits, so the test below gives zero and the file
    // counts as read-only even where isWritable() says yes. With 0644 the owner's bit is set and
    // isWritable() decides.
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther; // the mode bits
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    // The first reason found is the one reported. Format and encryption come before the
    // permissions, since they would still hold after the user had made the file writable.
    if (header.isJet3())
        return QCoreApplication::translate("orv::Access", "the Access database '%1' is in the Access 97 (Jet 3) format, which this program keeps "
                              "read-only").arg(fileName);
    if (header.dbKey != 0)
        return QCoreApplication::translate("orv::Access", "the Access database '%1' is encrypted, which this program keeps read-only").arg(fileName);
    if (!file.isWritable() || !(file.permissions() & anyWrite))
        return QCoreApplication::translate("orv::Access", "the file '%1' cannot be written").arg(file.absoluteFilePath());
    if (!folder.isWritable() || !(folder.permissions() & anyWrite))
        return QCoreApplication::translate("orv::Access", "the folder '%1' cannot be written, and the file's journal and lock file go there")
            .arg(file.absolutePath());
    // open() takes an empty reason as leave to write and sets m_writable from it.
    return {};
}

// EngineValues refers to the engine and the engine creates EngineValues, so one of the two has to
// be declared ahead of the other.
class MdbEngine;

// What this engine reads again of the values taken when a list was made,
// once it has changed the file: each is read again, once per change. One for
// the engine, shared by all its lists.
class EngineValues final : public ValueSource {
public:
    // The link back to the engine is weak, because the engine itself holds this object through
    // m_values: a strong one would close a circle and neither would ever be freed. It also lets a
    // property list outlive the engine without keeping it open.
    explicit EngineValues(std::weak_ptr<MdbEngine> engine) : m_engine(std::move(engine)) {}
    // Both methods are defined below MdbEngine, since their bodies need the complete class.
    std::optional<quint64> version() const override;
    Result<Variant> reread(const ObjectPath &owner, const QString &name) const override;

private:
    std::weak_ptr<MdbEngine> m_engine;
};

// An engine handed out by open() lives in a shared_ptr, which writer() and offerWrites() depend on
// when they call weak_from_this(). The caches are derived from m_file and m_catalog and are valid
// only together with them; loadCatalog is the one place that clears them. Pointers into m_catalog
// must not be kept across a call that may reload it.
class MdbEngine final : public Engine, public std::enable_shared_from_this<MdbEngine> {
public:
    // Builds the engine in dependent steps: the header has to be read before whyReadOnly can judge
    // the file, and loadCatalog needs m_file in place. If the file or its catalog cannot be read,
    // the half-made engine is dropped and the error returned.
    static Result<std::shared_ptr<Engine>> open(const QString &fileName)
    {
        auto file = File::open(fileName);
        if (!file)
            return file.error();
        // The constructor is private, which make_shared could not get past.
        std::shared_ptr<MdbEngine> e(new MdbEngine);
        e->m_fileName = fileName;
        e->m_file = std::move(*file);
        e->m_readOnlyReason = whyReadOnly(fileName, e->m_file->header());
        e->m_writable = e->m_readOnlyReason.isEmpty();
        if (Status s = e->loadCatalog(); !s)
            return s.error();
        // The converted pointer shares ownership with `e`, so weak_from_this() keeps working
        // through it.
        return std::shared_ptr<Engine>(std::move(e));
    }

    QString fileName() const override { return m_fileName; }
    // Jet 4 and ACE files are written where the file and its folder can be.
    EngineFeatures features() const override { return {m_writable, m_writable, m_writable}; }
    std::optional<QString> readOnlyReason() const override
    {
        // The answer was settled in open(); a change to the permissions while the engine is open
        // does not alter it.
        if (m_writable)
            return std::nullopt;
        return m_readOnlyReason;
    }
    // Property lists store this number in takenAt when they are made. EngineValues::version()
    // gives the current one, and a difference means the values are old.
    quint64 generation() const { return m_generation; }
    // The file is only read; the copy the record sets query lives in memory.
    bool needsOrderlyClose() const override { return false; }

    Result<std::vector<TableEntry>> readTables() override
    {
        // The catalog that open() has just read serves the first call, so opening a file and
        // listing its tables reads it once. From the second call on it is loaded again, which also
        // empties the caches and lets go of the snapshot.
        if (m_catalogUsed) {
            // A second read is a refresh: pick up what other programs changed.
            if (Status s = loadCatalog(); !s)
                return s.error();
        }
        m_catalogUsed = true;
        std::vector<TableEntry> out;
        // System and hidden tables are in the list too, marked by their attribute bits, in the
        // order of the catalog.
        for (const CatalogEntry &e : m_catalog)
            if (isTableType(e.type))
                out.push_back(tableEntry(e));
        return out;
    }

    // Uses the catalog as it stands and never reloads it. A refresh therefore has to call
    // readTables first; both lists then come from the same reading.
    Result<QStringList> readQueries() override
    {
        QStringList out;
        for (const CatalogEntry &e : m_catalog)
            if (e.type == ObjectType::Query)
                out << e.name;
        return out;
    }

    // For a linked Access table these are the fields of its source table. An ODBC link gives an
    // error, because tableDefOf has no definition for it.
    Result<QStringList> readFields(const QString &table) override
    {
        auto def = tableDefOf(table);
        if (!def)
            return def.error();
        QStringList out;
        for (const ColumnDef &c : def->columns)
            out << c.name;
        return out;
    }

    // Leaves out the indexes that isListed rejects, by the same rule listedIndex applies when one
    // is asked for by name. An index with an inconsistent definition does appear here, and asking
    // for its details then reports the problem.
    Result<QStringList> readIndexes(const QString &table) override
    {
        auto def = tableDefOf(table);
        if (!def)
            return def.error();
        QStringList out;
        for (const IndexDef &x : def->indexes)
            if (isListed(x))
                out << x.name;
        return out;
    }

    // Relationships as MSysRelationships stores them: one row per pair of
    // fields, grouped by name in the order the first of each is stored, the
    // pairs by their place in the key; grbit is the attribute bits.
    Result<std::vector<RelationEntry>> readRelations(const QString &table) override
    {
        // An empty name asks for all relations. Any other name has to match a table exactly,
        // including case.
        if (!table.isEmpty() && !m_tables.contains(table))
            return itemNotFound(table);
        // All relations are read at once and kept; a call for one table picks from them. A file
        // without the system table has no relations, which gives an empty list and no error.
        if (!m_relations) {
            const auto sys = std::find_if(m_catalog.begin(), m_catalog.end(), [](const CatalogEntry &c) {
                return c.type == ObjectType::Table && c.name == QStringLiteral("MSysRelationships");
            });
            std::vector<RelationEntry> all;
            if (sys != m_catalog.end()) {
                auto rows = readRelationshipRows(*m_file, sys->tablePage());
                if (!rows)
                    return rows.error();
                // Maps a relation's name to its place in `all`; `pairs` runs parallel to `all`, so
                // one number serves both. The rows are pointed at, not copied, so *rows must stay
                // unchanged until the pairs have been used.
                QHash<QString, size_t> byName;
                std::vector<std::vector<const RelationshipRow *>> pairs;
                for (const RelationshipRow &r : *rows) {
                    auto it = byName.constFind(r.name);
                    if (it == byName.constEnd()) {
                        // The size before the append is the index the new relation will get: 0 for
                        // the first, 1 for the second. That is why the insertion into the hash has
                        // to come before the push_back below.
                        it = byName.insert(r.name, all.size());
                        RelationEntry e;
                        e.name = r.name;
                        e.table = r.table;
                        e.foreignTable = r.foreignTable;
                        // The attributes of the relation are taken from the first row stored for
                        // its name; later rows of that name add a pair of fields and nothing else.
                        e.unique = r.flags & RelationAttribute::Unique;
                        e.enforced = !(r.flags & RelationAttribute::DontEnforce);
                        e.onUpdate = r.flags & RelationAttribute::UpdateCascade ? QStringLiteral("CASCADE")
                                                                               : QStringLiteral("NO ACTION");
                        // Cascading is tested first, so it wins if a row has both delete bits set.
                        e.onDelete = r.flags & RelationAttribute::DeleteCascade   ? QStringLiteral("CASCADE")
                                     : r.flags & RelationAttribute::DeleteSetNull ? QStringLiteral("SET NULL")
                                                                                  : QStringLiteral("NO ACTION");
                        e.attributes = r.flags;
                        all.push_back(std::move(e));
                        pairs.emplace_back();
                    }
                    pairs[*it].push_back(&r);
                }
                for (size_t i = 0; i < all.size(); ++i) {
                    // Rows may be stored in any order, while the fields of a key must line up:
                    // rows with places 1, 0 become 0, 1. Rows with the same place keep their
                    // stored order.
                    std::stable_sort(pairs[i].begin(), pairs[i].end(),
                                     [](const RelationshipRow *a, const RelationshipRow *b) { return a->column < b->column; });
                    for (const RelationshipRow *r : pairs[i])
                        all[i].columns.push_back(RelationColumn{r->referredColumn, r->foreignColumn});
                }
            }
            // Set only after everything was read and grouped. An error above leaves it unset, so
            // the next call tries again instead of finding half a list.
            m_relations = std::move(all);
        }
        if (table.isEmpty())
            return *m_relations;
        std::vector<RelationEntry> mine;
        // One test covers both sides, so a relation of a table with itself is listed once.
        for (const RelationEntry &r : *m_relations)
            if (r.table == table || r.foreignTable == table)
                mine.push_back(r);
        return mine;
    }

    // The list is built anew on each call, from cached definitions and blocks where there are any.
    // EngineValues::reread relies on this to get current values after a change.
    Result<std::vector<PropertyDef>> readProperties(const ObjectPath &owner) override
    {
        switch (owner.kind) {
        case ObjectKind::Database: return databaseProperties();
        case ObjectKind::TableDef: return tableProperties(owner.name);
        case ObjectKind::QueryDef: return queryProperties(owner.name);
        case ObjectKind::Field: return fieldProperties(owner.table, owner.name);
        case ObjectKind::Index: return indexProperties(owner.table, owner.name);
        default:
            return makeError(ErrorNumber::NotSupported, QCoreApplication::translate("orv::Access", "This object has no properties."));
        }
    }

    // A local table's definition keeps its number of rows, but Jet writes it
    // back lazily: a file closed in a hurry keeps an older number (a table of
    // the fixtures holds 4 rows and says 3), so it is an estimate, and
    // countRecords (Engine's) counts the rows. A linked table's rows are in
    // its source, which keeps its own.
    Result<std::optional<KnownRecordCount>> knownRecordCount(const QString &name) override
    {
        auto e = table(name);
        if (!e)
            return e.error();
        // Decided before the definition is asked for: an ODBC link thereby answers "not known",
        // where tableDefOf would turn the question into an error.
        if ((*e)->type != ObjectType::Table)
            return std::optional<KnownRecordCount>();
        auto def = tableDefOf(name);
        if (!def)
            return def.error();
        return std::optional<KnownRecordCount>(KnownRecordCount{qint64(def->rowCount), true});
    }

    Status rename(const ObjectPath &object, const QString &newName) override
    {
        // Refused before the writer is called, so nothing on disk is touched. remove() and
        // setProperty() follow the same pattern.
        if (!m_writable)
            return readOnly(QCoreApplication::translate("orv::Access", "Cannot rename %1 to '%2': %3.")
                                .arg(describe(object), newName, m_readOnlyReason));
        // The writer works on the file by its name, not through m_file. Its result must pass
        // through changed(), or this engine would go on answering from the definitions it read
        // before the rename.
        return changed(renameObject(m_fileName, object, newName));
    }

    Status remove(const ObjectPath &object) override
    {
        if (!m_writable)
            return readOnly(QCoreApplication::translate("orv::Access", "Cannot delete %1: %2.").arg(describe(object), m_readOnlyReason));
        return changed(removeObject(m_fileName, object));
    }

    // Not part of the Engine interface: it is reached through the closures that writer() puts into
    // property definitions.
    Status setProperty(const ObjectPath &owner, const QString &name, const Variant &value)
    {
        if (!m_writable)
            return readOnly(QCoreApplication::translate("orv::Access", "Cannot change the property '%1' of %2: %3.")
                                .arg(name, describe(owner), m_readOnlyReason));
        return changed(writeProperty(m_fileName, owner, name, value));
    }

    Result<std::unique_ptr<RecordCursor>> openRecords(const RecordRequest &request) override;

private:
    // Engines are made in two places, by open() and, as a short-lived helper for a link to a link,
    // inside linked().
    MdbEngine() = default;

    // After a change made through the writer: the file is read anew (its
    // size may have grown), and the values lists took go stale.
    Status changed(Status change)
    {
        // A change that failed leaves the file, the caches and the generation as they are; only
        // the error goes back.
        if (!change)
            return change;
        // Raised before the file is opened again. The change is already on disk by now, so values
        // taken earlier are old even if the reopening fails.
        ++m_generation;
        auto file = File::open(m_fileName);
        // On this path the previous File and its caches stay in place. The caller gets an error
        // although the change itself was made.
        if (!file)
            return file.error();
        m_file = std::move(*file);
        return loadCatalog();
    }

    // Reads the new catalog completely before touching any member, so a failure leaves the old
    // catalog with its matching caches. The generation does not rise here: a refresh by readTables
    // is not a change made through this engine.
    Status loadCatalog()
    {
        auto catalog = readCatalog(*m_file);
        if (!catalog)
            return catalog.error();
        // From here on the pointers that table() and query() gave out earlier are invalid, and the
        // indexes in the two name hashes are meaningless until they are rebuilt below.
        m_catalog = std::move(*catalog);
        m_tables.clear();
        m_queries.clear();
        m_defs.clear();
        m_links.clear();
        m_blocks.clear();
        m_queryRows.reset();
        m_relations.reset();
        m_queryDefs.clear();
        m_extras.clear();
        m_complexRows.reset();
        // Gives up this engine's share only; a cursor still reading from the old snapshot keeps it
        // alive. The next filter or query copies its tables anew into a new one.
        m_snapshot.reset();
        for (int i = 0; i < int(m_catalog.size()); ++i) {
            const CatalogEntry &e = m_catalog[size_t(i)];
            // The first entry of a name wins, so a duplicate is not reachable by name. Tables and
            // queries have separate hashes and do not push each other out.
            if (isTableType(e.type) && !m_tables.contains(e.name))
                m_tables.insert(e.name, i);
            else if (e.type == ObjectType::Query && !m_queries.contains(e.name))
                m_queries.insert(e.name, i);
        }
        return {};
    }

    // Makes sure the string has its prefix exactly once: "DSN=Sales" becomes "ODBC;DSN=Sales",
    // while "odbc;DSN=Sales" is returned as it is, since case is ignored.
    QString odbcConnect(const CatalogEntry &e) const
    {
        if (e.connect.startsWith(QStringLiteral("ODBC;"), Qt::CaseInsensitive))
            return e.connect;
        return QStringLiteral("ODBC;") + e.connect;
    }

    // Finds tables and links by their exact name; matching without regard to case is left to
    // provide(). The pointer leads into m_catalog and is good until the catalog is next loaded.
    Result<const CatalogEntry *> table(const QString &name) const
    {
        const auto it = m_tables.constFind(name);
        if (it == m_tables.constEnd())
            return itemNotFound(name);
        return &m_catalog[size_t(*it)];
    }

    // The counterpart of table() for queries, with the same limit on the pointer's life. A name
    // that belongs to a table is not found here.
    Result<const CatalogEntry *> query(const QString &name) const
    {
        const auto it = m_queries.constFind(name);
        if (it == m_queries.constEnd())
            return itemNotFound(name);
        return &m_catalog[size_t(*it)];
    }

    // The referenced side of a relationship is a logical index too; DAO does
    // not list it among the table's indexes.
    static bool isListed(const IndexDef &x) { return !(x.type == 2 && x.foreignReference); }

    // Takes entries of this engine's own catalog only, since the blob is decoded with the format
    // and code page of m_file; linked() parses the blobs of another file itself. Failures are not
    // cached, so they are reported again on the next call.
    Result<std::vector<PropertyBlock>> blocksOf(const CatalogEntry &e)
    {
        const auto it = m_blocks.constFind(e.id);
        if (it != m_blocks.constEnd())
            return *it;
        auto blocks = parsePropertyBlob(QByteArrayView(e.lvProp), m_file->isJet3(), m_file->header().codePage);
        // Keeps the parser's error number and adds the object's name, which the parser is not
        // given.
        if (!blocks)
            return makeError(blocks.error().number,
                             QCoreApplication::translate("orv::Access", "The stored properties of '%1' cannot be read: %2").arg(e.name, blocks.error().description));
        m_blocks.insert(e.id, *blocks);
        return *blocks;
    }

    // Follows a link to its source table in three steps: find the file, find the table in that
    // file's catalog, then read its definition, properties and extra column information. A success
    // is cached under the link's name. A failure is not, so a file put in place later is found on
    // the next call.
    Result<LinkedTable> linked(const CatalogEntry &e, int depth = 0)
    {
        const auto cached = m_links.constFind(e.name);
        if (cached != m_links.constEnd())
            return *cached;
        // The stored name may be a path of another machine: try it as it is
        // (absolute, or relative to this file's folder), then the bare file
        // name beside this file.
        const QString stored = e.database;
        // A changed copy, because the error message below shows the path as it is stored.
        // Backslashes become slashes so that Qt can take paths apart on every platform.
        QString portable = stored;
        portable.replace(u'\\', u'/');
        const QDir here = QFileInfo(m_fileName).absoluteDir();
        QStringList candidates;
        // Take a stored "C:\Data\Sales.mdb". On Windows it is absolute and is tried first. On
        // Linux "C:/Data/Sales.mdb" counts as relative, so it is looked for under this file's
        // folder and most likely missed; the bare "Sales.mdb" beside this file then comes next.
        if (QFileInfo(portable).isAbsolute())
            candidates << portable;
        else if (!portable.isEmpty())
            candidates << here.absoluteFilePath(portable);
        // The part after the last slash. For a path without any it is the whole text, and the same
        // candidate is then tried twice with the same outcome.
        const QString bare = portable.section(u'/', -1);
        if (!bare.isEmpty())
            candidates << here.absoluteFilePath(bare);
        QString found;
        for (const QString &c : std::as_const(candidates)) {
            // The first candidate that is an existing file wins, so the stored place goes before a
            // file of the same name next door. A folder of that name does not count.
            if (QFileInfo(c).isFile()) {
                found = QFileInfo(c).absoluteFilePath();
                break;
            }
        }
        if (found.isEmpty())
            return makeError(ErrorNumber::FileNotFound,
                             QCoreApplication::translate("orv::Access", "The linked table '%1' refers to '%2', which cannot be found (also looked "
                                            "for '%3' in '%4').").arg(e.name, stored, bare, here.path()));
        auto file = File::open(found);
        if (!file)
            return makeError(file.error().number, QCoreApplication::translate("orv::Access", "The linked table '%1' cannot be read from '%2': %3")
                                                      .arg(e.name, found, file.error().description));
        auto catalog = readCatalog(**file);
        if (!catalog)
            return catalog.error();
        // Without a foreign name the source table is called the same as the link.
        const QString foreign = e.foreignName.isEmpty() ? e.name : e.foreignName;
        for (const CatalogEntry &source : *catalog) {
            // Tables are matched by exact name, and a query of the same name in the other file is
            // passed over.
            if (source.name != foreign || !isTableType(source.type))
                continue;
            if (source.type == ObjectType::AccessLink) {
                // Stops links that lead round in a circle, such as A to B and back to A. The first
                // call has depth 0 and each hop adds one, so depths 0 to 4 may follow another
                // link; at depth 5 the loop ends and the error below is returned.
                if (depth > 4)
                    break;
                // A link to a link: follow it from the other file.
                MdbEngine other;
                // This helper gets just what linked() needs: the name, so that relative paths are
                // resolved from the other file's folder, the file and the catalog. Its name hashes
                // stay empty, which does no harm because the entry is passed in directly.
                other.m_fileName = found;
                other.m_file = std::move(*file);
                // Copied, not moved, because `source` refers into the original catalog and is
                // still needed in the next call.
                other.m_catalog = *catalog;
                auto next = other.linked(source, depth + 1);
                // Stored under this engine's own link name, so the whole chain is walked once,
                // however long it is.
                if (next)
                    m_links.insert(e.name, *next);
                return next;
            }
            // What is left here is an ODBC link, which has no definition in the file; it ends in
            // the error after the loop.
            if (source.type != ObjectType::Table)
                break;
            auto def = (*file)->tableDef(source.tablePage(), source.name);
            if (!def)
                return def.error();
            // A failure to parse these is tolerated: the fields and rows can be read without them,
            // so the link is given an empty list instead.
            auto blocks = parsePropertyBlob(QByteArrayView(source.lvProp), (*file)->isJet3(), (*file)->header().codePage);
            // The location starts without a way to ask for extras. openRecords tests for that
            // before calling it, so a link to a table of plain columns needs nothing more.
            LinkedTable link{TableLocation{found, source.tablePage(), source.name, {}}, std::move(*def),
                             blocks ? std::move(*blocks) : std::vector<PropertyBlock>{}, (*file)->isJet3(),
                             (*file)->header().codePage, nullptr};
            // The values of calculated and complex columns are read from the file they live in.
            if (needsExtras(link.def)) {
                StderrCapture quiet;
                // Everything passed here comes from the other file. Its own catalog has to be
                // used, since the tables that hold complex values are found there and not in this
                // file.
                link.extras = describeColumns(**file, *catalog, readComplexColumns(**file, *catalog), source, link.def,
                                              link.blocks);
                // The closure holds its own share of the extras, so a copy of the location stays
                // usable after the cache entry, or this engine, is gone.
                link.location.extras = [extras = link.extras] { return extras; };
            }
            m_links.insert(e.name, link);
            return link;
        }
        return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "The linked table '%1' refers to table '%2', which "
                                                                   "'%3' does not have.").arg(e.name, foreign, found));
    }

    // Gives the definition for any kind of table: a local one from this file, a linked one from
    // its source. The caller gets a copy, so pointers into it, as from listedIndex, last as long
    // as the caller's copy and not as long as the cache.
    Result<TableDef> tableDefOf(const QString &name)
    {
        auto e = table(name);
        if (!e)
            return e.error();
        const CatalogEntry &entry = **e;
        if (entry.type == ObjectType::OdbcLink)
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The fields and indexes of the ODBC-linked table '%1' are defined by its "
                                            "data source (%2), which this program does not connect to.")
                                 .arg(entry.name, odbcConnect(entry)));
        if (entry.type == ObjectType::AccessLink) {
            auto link = linked(entry);
            if (!link)
                return link.error();
            return link->def;
        }
        // Cached by the page of the definition, which identifies a local table within this file.
        // Definitions of links never enter this cache, as their page numbers belong to other files
        // and could coincide.
        const auto it = m_defs.constFind(entry.tablePage());
        if (it != m_defs.constEnd())
            return *it;
        auto def = m_file->tableDef(entry.tablePage(), entry.name);
        if (!def)
            return def.error();
        m_defs.insert(entry.tablePage(), *def);
        return def;
    }

    // Says where the rows of a table are, making the same three-way choice as tableDefOf. For a
    // local table nothing is read yet; the extras are fetched when the closure is called.
    Result<TableLocation> locationOf(const QString &name)
    {
        auto e = table(name);
        if (!e)
            return e.error();
        const CatalogEntry &entry = **e;
        if (entry.type == ObjectType::OdbcLink)
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The records of the ODBC-linked table '%1' live in its data source (%2), "
                                            "which this program does not connect to.").arg(entry.name, odbcConnect(entry)));
        if (entry.type == ObjectType::AccessLink) {
            auto link = linked(entry);
            if (!link)
                return link.error();
            return link->location;
        }
        // Only a definition with calculated or complex columns asks.
        auto extras = [this, name = entry.name]() -> std::shared_ptr<const TableExtras> {
            // Looks the table up again by name at the time of the call. A captured entry would
            // dangle once loadCatalog has replaced m_catalog. The engine itself is captured as a
            // bare pointer, so it has to be alive when this runs.
            auto t = table(name);
            if (!t)
                return nullptr;
            auto x = extrasOf(**t);
            // An error and a table of plain columns both come out as null here, since the closure
            // has no way to pass an error on.
            return x ? *x : nullptr;
        };
        return TableLocation{m_fileName, entry.tablePage(), entry.name, extras};
    }

    // What the file says about the calculated and complex columns of a table
    // (of this file or, for a link, of the file it lives in); null when all
    // its columns are plain.
    Result<std::shared_ptr<const TableExtras>> extrasOf(const CatalogEntry &entry)
    {
        if (entry.type == ObjectType::AccessLink) {
            auto link = linked(entry);
            if (!link)
                return link.error();
            return link->extras;
        }
        // Null is a valid cached answer, meaning that the columns are plain. That is why the test
        // is for the entry and not for its value.
        const auto cached = m_extras.constFind(entry.name);
        if (cached != m_extras.constEnd())
            return *cached;
        auto def = tableDefOf(entry.name);
        if (!def)
            return def.error();
        std::shared_ptr<const TableExtras> extras;
        if (needsExtras(*def)) {
            StderrCapture quiet;
            // One system table describes the complex columns of the whole file, so it is read once
            // for all tables. The Result is kept as it is, failure included, and describeColumns
            // is given it either way.
            if (!m_complexRows)
                m_complexRows = readComplexColumns(*m_file, m_catalog);
            auto blocks = blocksOf(entry);
            // Properties that cannot be parsed do not stop the description; it is made with an
            // empty list of blocks.
            extras = describeColumns(*m_file, m_catalog, *m_complexRows, entry, *def,
                                     blocks ? *blocks : std::vector<PropertyBlock>{});
        }
        m_extras.insert(entry.name, extras);
        return extras;
    }

    // Works in two stages: the rows of all queries are read once and grouped by object, because
    // they share one system table, and then a query is put together from its own rows when it is
    // first asked for.
    Result<QueryDefinition> queryDefinition(const CatalogEntry &e)
    {
        const auto it = m_queryDefs.constFind(e.id);
        if (it != m_queryDefs.constEnd())
            return *it;
        if (!m_queryRows) {
            QHash<qint32, std::vector<QueryRow>> grouped;
            const auto sys = std::find_if(m_catalog.begin(), m_catalog.end(), [](const CatalogEntry &c) {
                return c.type == ObjectType::Table && c.name == QStringLiteral("MSysQueries");
            });
            // Reported as damage to the database, since being here means that the catalog does
            // list a query.
            if (sys == m_catalog.end())
                return makeError(ErrorNumber::NotADatabase,
                                 QCoreApplication::translate("orv::Access", "The database '%1' has queries but no query table.").arg(m_fileName));
            auto rows = readQueryRows(*m_file, sys->tablePage());
            if (!rows)
                return rows.error();
            for (QueryRow &r : *rows)
                grouped[r.objectId].push_back(std::move(r));
            m_queryRows = std::move(grouped);
        }
        // value() gives an empty list for a query that has no rows, so buildQuery must cope with
        // none.
        QueryDefinition q = buildQuery(m_queryRows->value(e.id), e.flags);
        m_queryDefs.insert(e.id, q);
        return q;
    }

    // ---- properties ----

    PropertyDef fixed(const QString &name, int type, Variant value) const
    {
        // Makes a property that carries its value with it. It sets neither isName nor read, and
        // those two flags are how mergeStored and offerWrites recognize properties they must not
        // alter.
        PropertyDef p;
        p.name = name;
        p.type = type;
        p.value = std::move(value);
        // On a file this engine writes, a property without a writer is
        // simply read-only (the data-access objects say so); on another the
        // file's reason is the answer.
        if (!m_writable) {
            // Copied so that the closure owns the text. Capturing the engine instead would leave
            // it dangling when a property list outlives the engine.
            const QString reason = m_readOnlyReason;
            p.write = [name, reason](const ObjectPath &owner, const Variant &) -> Status {
                return readOnly(QCoreApplication::translate("orv::Access", "Cannot change the property '%1' of %2: %3.")
                                    .arg(name, describe(owner), reason));
            };
        }
        return p;
    }

    // A property written through the writer (mdbwriter.h).
    PropertyWriter writer(const QString &name) const
    {
        // The closure holds the engine weakly: a property list kept by a caller neither keeps the
        // database open nor reaches a dead object. The pointer is to const because this method is
        // const.
        return [engine = std::weak_ptr<const MdbEngine>(weak_from_this()), name](const ObjectPath &owner,
                                                                                const Variant &value) -> Status {
            // Setting a property changes the engine, so const is taken off again. This is allowed
            // because open() creates the engine as a non-const object.
            auto e = std::const_pointer_cast<MdbEngine>(engine.lock());
            if (!e)
                return makeError(ErrorNumber::ObjectRequired,
                                 QCoreApplication::translate("orv::Access", "The database this property belongs to is closed."));
            return e->setProperty(owner, name, value);
        };
    }

    // On a file this engine writes: writers for the built-in properties
    // given, the stored ones of writable types, and the properties Access
    // offers on every such object, listed empty where nothing is stored yet.
    // Values follow the engine's changes.
    void offerWrites(std::vector<PropertyDef> &props, ObjectKind kind, const QStringList &builtIns,
                     const QStringList &stored, const QStringList &notOffered = {})
    {
        if (m_writable) {
            // Only a writable file gets writers. On a read-only one the closures made by fixed(),
            // which refuse with the file's reason, stay in place.
            for (PropertyDef &p : props) {
                if (p.isName || p.read)
                    continue;
                // A built-in named by the caller gets its writer whatever its type. A stored one
                // also has to be of a kind, name and type that the writer can store.
                if (builtIns.contains(p.name) || (stored.contains(p.name) && isWritableStoredProperty(kind, p.name, p.type)))
                    p.write = writer(p.name);
            }
            for (const StandardProperty &s : standardProperties(kind)) {
                if (notOffered.contains(s.name))
                    continue;
                // Anything already listed, built in or stored, is kept, so no name appears twice.
                if (std::any_of(props.begin(), props.end(), [&](const PropertyDef &p) { return p.name == s.name; }))
                    continue;
                PropertyDef p = fixed(s.name, daoTypeOfJet(s.jetType), Variant(QString()));
                p.write = writer(s.name);
                props.push_back(std::move(p));
            }
        }
        // Made here and not in the constructor, because weak_from_this() gives a usable pointer
        // only once a shared_ptr owns the engine.
        if (!m_values)
            m_values = std::make_shared<EngineValues>(weak_from_this());
        // Done on read-only files too. A value taken at generation 3 is known to be old as soon as
        // version() returns 4.
        for (PropertyDef &p : props) {
            if (p.isName || p.read)
                continue;
            p.source = m_values;
            p.takenAt = m_generation;
        }
    }

    // Carries no value of its own: isName marks it as standing for the object's name, and
    // mergeStored will not fill it from a stored property.
    PropertyDef nameProperty() const
    {
        PropertyDef p = fixed(QStringLiteral("Name"), DaoType::Text, Variant());
        p.isName = true;
        return p;
    }

    // Stored properties replace built-in ones of the same name in place and
    // follow them otherwise, in stored order.
    void mergeStored(std::vector<PropertyDef> &props, const PropertyBlock *block, const QStringList &skip = {},
                     QStringList *stored = nullptr) const
    {
        // For blocks of this file. Those of a linked table's source have to go through the other
        // overload with the format and code page of their own file, or their values would be
        // decoded wrongly.
        mergeStored(props, block, m_file->isJet3(), m_file->header().codePage, skip, stored);
    }

    // `stored` collects the names taken from the block.
    void mergeStored(std::vector<PropertyDef> &props, const PropertyBlock *block, bool jet3, quint16 codePage,
                     const QStringList &skip, QStringList *stored = nullptr) const
    {
        // blockNamed gives null when an object has no such block; the built-in values then simply
        // stay.
        if (!block)
            return;
        for (const StoredProperty &s : block->properties) {
            if (skip.contains(s.name))
                continue;
            // Noted also when the property replaces a built-in one, so that offerWrites later
            // considers it for a writer.
            if (stored)
                *stored << s.name;
            const Variant v = storedValue(s, jet3, codePage);
            const int type = daoTypeOfJet(s.jetType);
            auto it = std::find_if(props.begin(), props.end(), [&](const PropertyDef &p) { return p.name == s.name; });
            if (it != props.end()) {
                // The stored type is taken along with the value, so a built-in property can change
                // its type here. If a block has the same name twice, the second finds the first
                // and replaces it.
                if (!it->isName && !it->read) {
                    it->value = v;
                    it->type = type;
                }
                continue;
            }
            props.push_back(fixed(s.name, type, v));
        }
    }

    // The result points into `blocks`, so the vector must outlive it. The first block of the name
    // is taken.
    static const PropertyBlock *blockNamed(const std::vector<PropertyBlock> &blocks, const QString &name)
    {
        for (const PropertyBlock &b : blocks)
            if (b.name == name)
                return &b;
        return nullptr;
    }

    // Puts values from the header first and then merges the stored properties of up to three
    // catalog entries over them.
    Result<std::vector<PropertyDef>> databaseProperties()
    {
        const Header &h = m_file->header();
        std::vector<PropertyDef> props;
        props.push_back(nameProperty());
        props.push_back(fixed(QStringLiteral("Connect"), DaoType::Text, Variant(QString())));
        props.push_back(fixed(QStringLiteral("Transactions"), DaoType::Boolean, Variant(true)));
        props.push_back(fixed(QStringLiteral("Updatable"), DaoType::Boolean, Variant(m_writable)));
        props.push_back(fixed(QStringLiteral("CollatingOrder"), DaoType::Long, Variant::longInt(h.sortOrder)));
        props.push_back(fixed(QStringLiteral("CodePage"), DaoType::Long, Variant::longInt(h.codePage)));
        props.push_back(fixed(QStringLiteral("QueryTimeout"), DaoType::Integer, Variant::integer(60)));
        props.push_back(fixed(QStringLiteral("Version"), DaoType::Text, Variant(versionText(h.version))));
        props.push_back(fixed(QStringLiteral("RecordsAffected"), DaoType::Long, Variant::longInt(0)));
        // The stored ones: the database object's own, then the summary
        // (Title, Author, Company...) and the user-defined properties.
        // The database object's own are the engine's; the summary and the
        // user-defined ones can be written.
        const QStringList owners = {QStringLiteral("MSysDb"), QStringLiteral("SummaryInfo"), QStringLiteral("UserDefined")};
        // Gathers the names that may get a writer. For MSysDb a null pointer is passed below
        // instead, which is what keeps that entry's properties read-only.
        QStringList writable;
        bool summary = false;
        // The order matters: a property found under two of these names ends up with the value of
        // the later one.
        for (const QString &owner : owners) {
            for (const CatalogEntry &e : m_catalog) {
                if (e.name != owner)
                    continue;
                // Set as soon as the entry exists, even if it has no properties yet, because what
                // counts is that there is a place to write them.
                summary = summary || owner == QStringLiteral("SummaryInfo");
                if (e.lvProp.isEmpty())
                    break;
                auto blocks = blocksOf(e);
                if (!blocks)
                    return blocks.error();
                mergeStored(props, blockNamed(*blocks, QString()), {QStringLiteral("Name")},
                            owner == QStringLiteral("MSysDb") ? nullptr : &writable);
                // Each name is looked for until its first entry; further entries of that name are
                // not read.
                break;
            }
        }
        QStringList notOffered;
        if (!summary) // nowhere to keep them
            for (const StandardProperty &s : standardProperties(ObjectKind::Database))
                notOffered << s.name;
        offerWrites(props, ObjectKind::Database, {}, writable, notOffered);
        return props;
    }

    Result<std::vector<PropertyDef>> tableProperties(const QString &name)
    {
        auto e = table(name);
        if (!e)
            return e.error();
        const CatalogEntry &entry = **e;
        // Built by the same function as the entries of readTables, so Connect and Attributes
        // cannot differ between the list and the properties.
        const TableEntry tables = tableEntry(entry);
        std::vector<PropertyDef> props;
        // The system bits are heeded for local tables only. A link that carries them is treated as
        // an ordinary link.
        const bool system = entry.type == ObjectType::Table && (entry.flags & kSystemBits);
        props.push_back(nameProperty());
        props.push_back(fixed(QStringLiteral("Updatable"), DaoType::Boolean,
                              Variant(m_writable && entry.type == ObjectType::Table && !system)));
        props.push_back(fixed(QStringLiteral("DateCreated"), DaoType::Date, entry.dateCreate));
        props.push_back(fixed(QStringLiteral("LastUpdated"), DaoType::Date, entry.dateUpdate));
        props.push_back(fixed(QStringLiteral("Connect"), DaoType::Text, Variant(tables.connect)));
        props.push_back(fixed(QStringLiteral("Attributes"), DaoType::Long,
                              Variant::longInt(qint32(tables.attributes.valueOr(0)))));
        const bool link = entry.type != ObjectType::Table;
        props.push_back(fixed(QStringLiteral("SourceTableName"), DaoType::Text,
                              Variant(link ? (entry.foreignName.isEmpty() ? entry.name : entry.foreignName) : QString())));
        qint32 count = -1; // DAO does not count the rows of linked tables
        // The definition is needed for the count alone. Skipping it for links lets the properties
        // of a link be shown even when its source file is missing or is an ODBC data source.
        if (!link) {
            auto def = tableDefOf(name);
            if (!def)
                return def.error();
            count = qint32(def->rowCount);
        }
        props.push_back(fixed(QStringLiteral("RecordCount"), DaoType::Long, Variant::longInt(count)));
        props.push_back(fixed(QStringLiteral("ValidationRule"), DaoType::Text, Variant(QString())));
        props.push_back(fixed(QStringLiteral("ValidationText"), DaoType::Text, Variant(QString())));
        // These are the properties stored in this file, so for a link they are the link's own and
        // not those of its source table.
        auto blocks = blocksOf(entry);
        if (!blocks)
            return blocks.error();
        QStringList stored;
        mergeStored(props, blockNamed(*blocks, QString()), {QStringLiteral("Name")}, &stored);
        // With no names left here and no built-ins given below, what is already listed for a
        // system table gets no writer.
        if (system)
            stored.clear();
        const QStringList rules = {QStringLiteral("ValidationRule"), QStringLiteral("ValidationText")};
        // An ordinary table can have both validation properties written, stored or not. For a link
        // they are neither given as built-ins nor offered, though one that is stored is still
        // judged by isWritableStoredProperty. A system table is not offered Description either.
        offerWrites(props, ObjectKind::TableDef, link || system ? QStringList() : rules, stored,
                    system ? QStringList{QStringLiteral("Description")} + rules : link ? rules : QStringList());
        return props;
    }

    // Composes the attribute bits. A hidden Access link with flags 0x00000001 gets 0x40000001; a
    // local table keeps its system and hidden bits, and other flags are dropped.
    TableEntry tableEntry(const CatalogEntry &e) const
    {
        TableEntry t;
        t.name = e.name;
        quint32 attributes = e.flags & (kSystemBits | kHiddenBit);
        if (e.type == ObjectType::AccessLink) {
            attributes = (e.flags & (kHiddenBit | kLinkOptionBits)) | kAccessLinkBit;
            // The path is shown as it is stored, which is not necessarily where linked() finds the
            // file.
            t.connect = QStringLiteral(";DATABASE=") + e.database;
        } else if (e.type == ObjectType::OdbcLink) {
            attributes = (e.flags & (kHiddenBit | kLinkOptionBits)) | kOdbcLinkBit;
            t.connect = odbcConnect(e);
        }
        t.attributes = attributes;
        return t;
    }

    // The kind, SQL, connect string and ReturnsRecords come from the query definition built out of
    // the system table's rows, the dates from the catalog, and the rest are constants or stored
    // properties.
    Result<std::vector<PropertyDef>> queryProperties(const QString &name)
    {
        auto e = query(name);
        if (!e)
            return e.error();
        const CatalogEntry &entry = **e;
        auto def = queryDefinition(entry);
        if (!def)
            return def.error();
        std::vector<PropertyDef> props;
        props.push_back(nameProperty());
        props.push_back(fixed(QStringLiteral("DateCreated"), DaoType::Date, entry.dateCreate));
        props.push_back(fixed(QStringLiteral("LastUpdated"), DaoType::Date, entry.dateUpdate));
        props.push_back(fixed(QStringLiteral("Type"), DaoType::Integer, Variant::integer(qint16(def->kind))));
        props.push_back(fixed(QStringLiteral("SQL"), DaoType::Memo, Variant(def->sql)));
        props.push_back(fixed(QStringLiteral("Updatable"), DaoType::Boolean, Variant(false)));
        props.push_back(fixed(QStringLiteral("Connect"), DaoType::Text, Variant(def->connect)));
        props.push_back(fixed(QStringLiteral("ReturnsRecords"), DaoType::Boolean, Variant(def->returnsRecords)));
        props.push_back(fixed(QStringLiteral("ODBCTimeout"), DaoType::Integer, Variant::integer(60)));
        props.push_back(fixed(QStringLiteral("RecordsAffected"), DaoType::Long, Variant::longInt(0)));
        props.push_back(fixed(QStringLiteral("MaxRecords"), DaoType::Long, Variant::longInt(0)));
        auto blocks = blocksOf(entry);
        if (!blocks)
            return blocks.error();
        QStringList stored;
        // Type and SQL are skipped so that stored copies cannot replace the values just derived
        // from the query's rows.
        mergeStored(props, blockNamed(*blocks, QString()), {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("SQL")},
                    &stored);
        offerWrites(props, ObjectKind::QueryDef, {}, stored);
        return props;
    }

    // Combines up to four sources: the column definition, the extra information for calculated and
    // complex columns, the properties stored for the field in this file and, for a link, those
    // stored in its source. The order of the steps decides which of them wins.
    Result<std::vector<PropertyDef>> fieldProperties(const QString &tableName, const QString &fieldName)
    {
        auto e = table(tableName);
        if (!e)
            return e.error();
        const CatalogEntry &entry = **e;
        auto def = tableDefOf(tableName);
        if (!def)
            return def.error();
        const auto col = std::find_if(def->columns.begin(), def->columns.end(),
                                      [&](const ColumnDef &c) { return c.name == fieldName; });
        if (col == def->columns.end())
            return itemNotFound(fieldName);
        const ColumnDef &c = *col;
        // Only calculated and complex fields ask what the file says about them.
        const ColumnExtra *x = nullptr;
        // Declared outside the block below because `x` points into it: the extras must live as
        // long as `x` is used, down to the end of this method.
        std::shared_ptr<const TableExtras> extras;
        if (c.calculated || c.type == JetType::Complex) {
            auto found = extrasOf(entry);
            if (!found)
                return found.error();
            extras = *found;
            // The extras list its columns in the order of the definition, so the position serves
            // for both. The bounds test leaves `x` null if the lists do not match in length.
            const size_t position = size_t(col - def->columns.begin());
            if (extras && position < extras->columns.size())
                x = &extras->columns[position];
        }
        // A complex column is typed by what it holds, an attachment for example. A complex column
        // with nothing known about it falls to columnInfoOf, as plain and calculated ones do.
        const int type = c.type == JetType::Complex && x ? complexDaoType(x->complex) : columnInfoOf(c, x).type;
        std::optional<LinkedTable> link;
        if (entry.type == ObjectType::AccessLink) {
            auto l = linked(entry);
            if (!l)
                return l.error();
            link = *l;
        }
        // The format of the file that defines the column decides how its text is measured, so for
        // a link it is the source file's.
        const bool defJet3 = link ? link->jet3 : m_file->isJet3();
        // Starts from the stored size in bytes and is corrected below. In a Jet 4 file a Text
        // column of 100 bytes gives 50 characters, while in a Jet 3 file it stays 100. Types
        // without a correction keep the stored size.
        int size = c.size;
        // Stays 0 for a column that is not calculated and for one whose result type is unknown;
        // both then go by the stored type in the second half of the chain.
        const int calculatedType = c.calculated && x ? x->resultType : 0;
        // A stored size of 533 gives (533 - 23) / 2 = 255 characters. The max() turns a size below
        // 23 into 0 instead of a negative number.
        if (calculatedType == JetType::Text)
            size = std::max(c.size - 23, 0) / 2; // the stored size counts the value's 23-byte header
        else if (calculatedType == JetType::Numeric)
            size = 16;
        else if (calculatedType == JetType::Memo)
            size = 0;
        else if (calculatedType != 0)
            size = fixedSizeOf(calculatedType);
        else if (c.type == JetType::Text && !defJet3)
            size = c.size / 2; // Jet 4 and ACE store text in UTF-16: DAO counts characters
        else if (c.type == JetType::Memo || c.type == JetType::Ole)
            size = 0;
        else if (c.type == JetType::Boolean)
            size = 1;
        else if (c.type == JetType::Numeric)
            size = 16;

        // Bits are added to one of two starting values: a fixed-length AutoNumber gives 1 + 16 =
        // 17, a variable-length hyperlink memo 2 + 32768 = 32770.
        qint32 attributes = c.isFixed() ? 1 : 2; // fixed or variable length
        if (c.isAutoNumber())
            attributes |= 16;
        if (c.type == JetType::Memo && c.isHyperlink())
            attributes |= 32768;

        std::vector<PropertyDef> props;
        // Value is listed, but reading and writing it both fail, since there is no record here to
        // take it from. Having a `read` also keeps mergeStored and offerWrites away from it.
        PropertyDef value;
        value.name = QStringLiteral("Value");
        value.type = type;
        value.read = [](const ObjectPath &owner) -> Result<Variant> {
            return makeError(ErrorNumber::NoCurrentRecord,
                             QCoreApplication::translate("orv::Access", "No current record: the value of field '%1' exists only in a record set.")
                                 .arg(owner.name));
        };
        value.write = [](const ObjectPath &owner, const Variant &) -> Status {
            return makeError(ErrorNumber::NoCurrentRecord,
                             QCoreApplication::translate("orv::Access", "No current record: the value of field '%1' exists only in a record set.")
                                 .arg(owner.name));
        };
        props.push_back(std::move(value));
        props.push_back(fixed(QStringLiteral("Attributes"), DaoType::Long, Variant::longInt(attributes)));
        props.push_back(fixed(QStringLiteral("CollatingOrder"), DaoType::Long, Variant::longInt(m_file->header().sortOrder)));
        PropertyDef typeProperty = fixed(QStringLiteral("Type"), DaoType::Integer, Variant::integer(qint16(type)));
        // On a writable file this gives the particular reason for the refusal. On a read-only one
        // the closure set by fixed() already gives the file's reason and must not be replaced.
        if (m_writable)
            typeProperty.write = [](const ObjectPath &owner, const Variant &) -> Status {
                return makeError(ErrorNumber::ReadOnlyProperty,
                                 QCoreApplication::translate("orv::Access", "Cannot set the property 'Type' of %1: a new type would have every row of "
                                                "the table written again, which this program does not do.")
                                     .arg(describe(owner)));
            };
        props.push_back(std::move(typeProperty));
        props.push_back(nameProperty());
        // The position counts from 0 and is the column's place in the definition, the same order
        // in which readFields lists the names.
        props.push_back(fixed(QStringLiteral("OrdinalPosition"), DaoType::Integer,
                              Variant::integer(qint16(col - def->columns.begin()))));
        props.push_back(fixed(QStringLiteral("Size"), DaoType::Long, Variant::longInt(size)));
        props.push_back(fixed(QStringLiteral("SourceField"), DaoType::Text, Variant(c.name)));
        props.push_back(fixed(QStringLiteral("SourceTable"), DaoType::Text,
                              Variant(entry.foreignName.isEmpty() ? entry.name : entry.foreignName)));
        props.push_back(fixed(QStringLiteral("DataUpdatable"), DaoType::Boolean, Variant(false)));
        props.push_back(fixed(QStringLiteral("DefaultValue"), DaoType::Text, Variant(QString())));
        props.push_back(fixed(QStringLiteral("ValidationRule"), DaoType::Text, Variant(QString())));
        props.push_back(fixed(QStringLiteral("ValidationText"), DaoType::Text, Variant(QString())));
        props.push_back(fixed(QStringLiteral("Required"), DaoType::Boolean, Variant(false)));
        props.push_back(fixed(QStringLiteral("AllowZeroLength"), DaoType::Boolean, Variant(false)));
        // A calculated Decimal keeps the scale of each value with the value.
        if (c.type == JetType::Numeric && !c.calculated) {
            props.push_back(fixed(QStringLiteral("Precision"), DaoType::Byte, Variant::byte(quint8(c.precision))));
            props.push_back(fixed(QStringLiteral("Scale"), DaoType::Byte, Variant::byte(quint8(c.scale))));
        }
        if (x && x->isComplex()) {
            props.push_back(fixed(QStringLiteral("ComplexType"), DaoType::Text, Variant(complexTypeText(x->complex))));
            props.push_back(fixed(QStringLiteral("FlatTable"), DaoType::Text, Variant(x->complex.flatTable)));
        }
        // Type and Value have been worked out above, and a stored property of the same name would
        // overwrite the type.
        const QStringList skip = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Value")};
        auto own = blocksOf(entry);
        if (!own)
            return own.error();
        // A link keeps its own copy of the column properties; the source
        // table's are the fallback.
        QStringList stored;
        // The fallback does not add to `stored`: those properties live in the source file, while
        // the writer changes this one, so they are shown without a writer. When the link has a
        // block for the field, the source's is not consulted at all.
        if (const PropertyBlock *block = blockNamed(*own, fieldName))
            mergeStored(props, block, skip, &stored);
        else if (link)
            mergeStored(props, blockNamed(link->blocks, fieldName), link->jet3, link->codePage, skip);
        // Readable means either that the table reader handles the type directly, or that the
        // extras make up for it: a known result type for a calculated column, values that can be
        // found for a complex one.
        const bool readable =
            TableReader::isSupported(c) || (x && (c.calculated ? x->resultType != 0 : x->hasValues()));
        if (!readable)
            props.push_back(fixed(QStringLiteral("UnsupportedType"), DaoType::Text, Variant(unsupportedReason(c, x))));
        // A link's design is its source's: only what Access shows of it can be set here.
        const QStringList design = {QStringLiteral("Required"), QStringLiteral("AllowZeroLength"),
                                    QStringLiteral("DefaultValue"), QStringLiteral("ValidationRule"),
                                    QStringLiteral("ValidationText")};
        const bool system = entry.type == ObjectType::Table && (entry.flags & kSystemBits);
        QStringList builtIns;
        if (entry.type == ObjectType::Table && !system) {
            builtIns = design;
            // The length can be set for plain text alone; for other types the size shown follows
            // from the type.
            if (c.type == JetType::Text && !c.calculated)
                builtIns << QStringLiteral("Size");
        } else {
            // Removed so that design properties stored with a link do not get a writer through the
            // stored names after all.
            for (const QString &d : design)
                stored.removeAll(d);
        }
        if (system)
            stored.clear();
        QStringList notOffered;
        // A system field is offered none of the standard properties, and a link's field all but
        // the design ones.
        if (system)
            for (const StandardProperty &s : standardProperties(ObjectKind::Field))
                notOffered << s.name;
        else if (entry.type != ObjectType::Table)
            notOffered = design;
        offerWrites(props, ObjectKind::Field, builtIns, stored, notOffered);
        return props;
    }

    // The listed index of that name, whose definition reads consistently.
    static Result<const IndexDef *> listedIndex(const TableDef &def, const QString &tableName,
                                                const QString &indexName)
    {
        // The result points into `def`, which the caller has to keep for as long as it uses the
        // index. A hidden foreign index cannot be reached by its name, just as readIndexes does
        // not show it.
        const auto x = std::find_if(def.indexes.begin(), def.indexes.end(),
                                    [&](const IndexDef &i) { return i.name == indexName && isListed(i); });
        if (x == def.indexes.end())
            return itemNotFound(indexName);
        // Refused here, so that both callers are spared from showing keys that may be wrong.
        if (!x->inconsistency.isEmpty())
            return makeError(ErrorNumber::EngineError,
                             QCoreApplication::translate("orv::Access", "The definition of index '%1' of table '%2' cannot be read reliably: %3.")
                                 .arg(indexName, tableName, x->inconsistency));
        return &*x;
    }

    // Keys refer to columns by number, which is not their position in the definition, hence the
    // search. A key without a matching column is kept with a blank name, so the number and order
    // of the keys stay true.
    static std::vector<IndexColumn> keysOf(const TableDef &def, const IndexDef &x)
    {
        std::vector<IndexColumn> keys;
        for (const IndexKey &k : x.keys) {
            const auto c = std::find_if(def.columns.begin(), def.columns.end(),
                                        [&](const ColumnDef &col) { return col.number == k.column; });
            keys.push_back(IndexColumn{c != def.columns.end() ? c->name : QString(), k.descending});
        }
        return keys;
    }

    Result<std::vector<IndexColumn>> readIndexColumns(const QString &tableName, const QString &indexName) override
    {
        auto def = tableDefOf(tableName);
        if (!def)
            return def.error();
        auto x = listedIndex(*def, tableName, indexName);
        if (!x)
            return x.error();
        return keysOf(*def, **x);
    }

    // The list does not go through offerWrites: index properties get no writer, and nothing marks
    // them for reading again after a change.
    Result<std::vector<PropertyDef>> indexProperties(const QString &tableName, const QString &indexName)
    {
        auto def = tableDefOf(tableName);
        if (!def)
            return def.error();
        auto found = listedIndex(*def, tableName, indexName);
        if (!found)
            return found.error();
        const IndexDef *x = *found;
        QStringList fields;
        // Each field is preceded by its direction: a key on LastName ascending and Hired
        // descending gives "+LastName;-Hired".
        for (const IndexColumn &k : keysOf(*def, *x))
            fields << (k.descending ? QStringLiteral("-") : QStringLiteral("+")) + k.name;
        const bool primary = x->type == 1;
        std::vector<PropertyDef> props;
        props.push_back(nameProperty());
        props.push_back(fixed(QStringLiteral("Primary"), DaoType::Boolean, Variant(primary)));
        // A primary key counts as unique, and further down as required, even if the flags do not
        // say so.
        props.push_back(fixed(QStringLiteral("Unique"), DaoType::Boolean, Variant(primary || (x->flags & 0x01))));
        props.push_back(fixed(QStringLiteral("Clustered"), DaoType::Boolean, Variant(false)));
        // The cast makes the Variant hold a boolean; without it the masked flag would be passed as
        // a number.
        props.push_back(fixed(QStringLiteral("IgnoreNulls"), DaoType::Boolean, Variant(bool(x->flags & 0x02))));
        props.push_back(fixed(QStringLiteral("Required"), DaoType::Boolean, Variant(primary || (x->flags & 0x08))));
        props.push_back(fixed(QStringLiteral("Foreign"), DaoType::Boolean, Variant(x->type == 2)));
        props.push_back(fixed(QStringLiteral("Fields"), DaoType::Text, Variant(fields.join(u';'))));
        return props;
    }

    // ---- records ----

    Result<std::shared_ptr<Snapshot>> snapshot()
    {
        // Created on first need, so browsing unfiltered tables never makes one. It is then shared
        // by all later filters and queries until loadCatalog lets it go.
        if (!m_snapshot) {
            auto s = Snapshot::create();
            if (!s)
                return s.error();
            m_snapshot = *s;
        }
        return m_snapshot;
    }

    // Makes a table or query named in SQL available in the snapshot. Access
    // names in SQL ignore case; exact matches win.
    Result<QString> provide(const QString &name, int depth)
    {
        // Ends queries that refer to each other in a circle. The test for an existing view further
        // down cannot do it, since a view is created only after its text is translated. Calls from
        // openRecords start at 0 and each query level adds one, so level 17 is refused.
        if (depth > 16)
            return makeError(ErrorNumber::SyntaxError,
                             QCoreApplication::translate("orv::Access", "The query '%1' refers to itself through other queries.").arg(name));
        auto snap = snapshot();
        if (!snap)
            return snap.error();
        // Tries the exact name first and only then walks through all names ignoring case. It
        // returns the name as the catalog spells it, which is the one the table or view gets in
        // the snapshot.
        auto findFolded = [&](const QHash<QString, int> &names) -> std::optional<QString> {
            if (names.contains(name))
                return name;
            for (auto it = names.constBegin(); it != names.constEnd(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return it.key();
            return std::nullopt;
        };
        // Tables come before queries, so even a table that matches only when case is ignored hides
        // a query with the exact name.
        if (auto t = findFolded(m_tables)) {
            auto where = locationOf(*t);
            if (!where)
                return where.error();
            if (Status s = (*snap)->copyTable(*t, *where); !s)
                return s.error();
            return *t;
        }
        if (auto q = findFolded(m_queries)) {
            // A query used in several places is translated once per snapshot; its view is found
            // again here.
            if ((*snap)->has(*q))
                return *q;
            // Translating the query calls back into provide() for the names it uses, so its
            // sources are in the snapshot before the view that refers to them is created.
            auto select = querySelect(*q, depth + 1);
            if (!select)
                return select.error();
            if (Status s = (*snap)->createView(*q, *select); !s)
                return s.error();
            return *q;
        }
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Access", "The database engine cannot find the input table or query '%1'.").arg(name));
    }

    // Turns a saved query into a SELECT that SQLite can run, and does not run it. Kinds that
    // change data, and others that are no plain SELECT, are refused before translation.
    Result<QString> querySelect(const QString &name, int depth)
    {
        auto e = query(name);
        if (!e)
            return e.error();
        auto def = queryDefinition(**e);
        if (!def)
            return def.error();
        if (def->kind != QueryKind::Select && def->kind != QueryKind::Union) {
            // The texts are only marked for translation here, as the table is built once; they are
            // translated when a message is made.
            static const QHash<int, const char *> kinds = {
                {QueryKind::Crosstab, QT_TRANSLATE_NOOP("orv::Access", "a crosstab query")},
                {QueryKind::Delete, QT_TRANSLATE_NOOP("orv::Access", "a delete query")},
                {QueryKind::Update, QT_TRANSLATE_NOOP("orv::Access", "an update query")},
                {QueryKind::Append, QT_TRANSLATE_NOOP("orv::Access", "an append query")},
                {QueryKind::MakeTable, QT_TRANSLATE_NOOP("orv::Access", "a make-table query")},
                {QueryKind::Ddl, QT_TRANSLATE_NOOP("orv::Access", "a data-definition query")},
                {QueryKind::PassThrough, QT_TRANSLATE_NOOP("orv::Access", "a pass-through query")},
            };
            const char *kind = kinds.value(def->kind, QT_TRANSLATE_NOOP("orv::Access", "not a select query"));
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The query '%1' is %2; only select and union queries can be browsed.")
                                 .arg(name, QCoreApplication::translate("orv::Access", kind)));
        }
        SqlContext ctx;
        // Passes its own depth on unchanged. The raise happens in provide(), once for each query
        // entered, so the number of tables in a query does not count.
        ctx.source = [this, depth](const QString &n) { return provide(n, depth); };
        auto select = translateSelect(def->sql, ctx);
        // Wrapped at every level, so an error in a nested query arrives with the names of the
        // queries that led to it.
        if (!select)
            return makeError(select.error().number,
                             QCoreApplication::translate("orv::Access", "The query '%1' cannot be run here: %2").arg(name, select.error().description));
        return select;
    }

    // The complex fields of a table whose copy in the snapshot a filter or
    // sort will run over.
    static FieldContext fieldContext(const QString &table, const TableExtras *extras)
    {
        // With no extras the list of complex fields is empty, and openRecords then passes no
        // context to the translation at all.
        FieldContext fields;
        if (!extras)
            return fields;
        fields.table = table;
        fields.ownerColumn = complexOwnerColumn();
        fields.itemColumn = complexItemColumn();
        for (const ColumnExtra &x : extras->columns) {
            // A complex field whose values cannot be read has no table of values to refer to, so
            // it is left out.
            if (!x.hasValues())
                continue;
            FieldContext::Kind kind = FieldContext::Kind::VersionHistory;
            if (x.complex.kind == ComplexKind::Attachment)
                kind = FieldContext::Kind::Attachment;
            else if (x.complex.kind == ComplexKind::MultiValue)
                kind = FieldContext::Kind::MultiValue;
            // The name of the values table is computed from the table and field names, so `table`
            // must be the very name under which the table is copied into the snapshot.
            fields.complex.push_back({kind, x.name, complexValuesTable(table, x.name)});
        }
        return fields;
    }

    QString m_fileName;
    // Owned by this engine and replaced whole after a change, so references into it must not be
    // held across changed().
    std::unique_ptr<File> m_file;
    std::vector<CatalogEntry> m_catalog;
    // Tells the first readTables from later ones, which have to reload.
    bool m_catalogUsed = false;
    // Indexes and not pointers, and valid only for the catalog they were built from in the same
    // call of loadCatalog.
    QHash<QString, int> m_tables;               // tables and links by name -> index in m_catalog
    QHash<QString, int> m_queries;
    QHash<quint32, TableDef> m_defs;            // by definition page
    QHash<QString, LinkedTable> m_links;        // by link name
    QHash<qint32, std::vector<PropertyBlock>> m_blocks; // by object id
    // Rows of all queries grouped by object id. Unset means not read yet, which differs from a
    // file that was read and had none.
    std::optional<QHash<qint32, std::vector<QueryRow>>> m_queryRows;
    std::optional<std::vector<RelationEntry>> m_relations; // MSysRelationships, read on first need
    QHash<qint32, QueryDefinition> m_queryDefs;
    QHash<QString, std::shared_ptr<const TableExtras>> m_extras;      // by table name; null: plain columns
    std::optional<Result<std::vector<ComplexColumnRow>>> m_complexRows; // MSysComplexColumns, read on first need
    std::shared_ptr<Snapshot> m_snapshot;       // shared with the record sets made from it
    bool m_writable = false;                    // a Jet 4 or ACE file whose file and folder can be written
    QString m_readOnlyReason;                   // why not, when not
    quint64 m_generation = 0;                   // changes made through this engine
    std::shared_ptr<const ValueSource> m_values; // shared by every list of properties
};

// No value means that the engine is gone and there is nothing to compare with.
std::optional<quint64> EngineValues::version() const
{
    const auto e = m_engine.lock();
    return e ? std::optional<quint64>(e->generation()) : std::nullopt;
}

// Builds the owner's whole property list again and picks out one value, so the result follows the
// same rules as a new list. The owner is found by name: after it has been renamed or removed, the
// error from that lookup is returned.
Result<Variant> EngineValues::reread(const ObjectPath &owner, const QString &name) const
{
    const auto e = m_engine.lock();
    if (!e)
        return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::Access", "The database this property belongs to is closed."));
    auto fresh = e->readProperties(owner);
    if (!fresh)
        return fresh.error();
    // A property computed on demand is asked for its value; the others carry it with them.
    for (const PropertyDef &f : *fresh)
        if (f.name == name)
            return f.read ? f.read(owner) : Result<Variant>(f.value);
    return makeError(ErrorNumber::ItemNotFound, QCoreApplication::translate("orv::Access", "The property '%1' is gone.").arg(name));
}

// The user's filters and sort, translated, compiled one at a time against the
// rows they apply to (`from`: a table's quoted name, or a parenthesized
// SELECT): what SQLite refuses in one (a field the source does not have, say)
// is reported with the user's own expression, never with the SQL it was
// translated to. A table is named as it is, since conditions on its complex
// fields refer to its rowid.
Status checkExpressions(Snapshot &snapshot, const QString &from, const RecordRequest &request,
                        const QStringList &conditions, const QString &orderBy)
{
    // `refusal` is the message with the expression as %1 and the engine's words as %2.
    auto check = [&](const QString &sql, const char *refusal, const QString &expression) -> Status {
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        // The statement is compiled and never run, so this costs no reading of rows, and errors
        // that arise only while rows are computed are not caught here.
        const int rc = sqlite3_prepare_v2(snapshot.db(), utf8.constData(), int(utf8.size()), &st, nullptr);
        // After a failed compilation `st` is still null and finalizing it does nothing, so the
        // message fetched below is the one from the compilation.
        sqlite3_finalize(st);
        if (rc == SQLITE_OK)
            return {};
        return makeError(ErrorNumber::SyntaxError,
                         QCoreApplication::translate("orv::Access", refusal)
                             .arg(expression, QString::fromUtf8(sqlite3_errmsg(snapshot.db()))));
    };
    // Condition i is the translation of filter i. The two lists must keep the same length and
    // order, or the wrong filter would be blamed.
    for (qsizetype i = 0; i < conditions.size(); ++i)
        if (Status s = check(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(from, conditions[i]),
                             QT_TRANSLATE_NOOP("orv::Access", "The filter '%1' cannot be used: %2."), request.filters[i]);
            !s)
            return s;
    if (!orderBy.isEmpty())
        return check(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(from, orderBy),
                     QT_TRANSLATE_NOOP("orv::Access", "The sort '%1' cannot be used: %2."), request.sort);
    return {};
}

// Chooses between three ways to read: a table without filter or sort straight from its file, a
// filtered or sorted table from its copy in the snapshot, and a query or SQL text as a SELECT in
// the snapshot. A table name is recognized first, so it wins over a query of the same name.
Result<std::unique_ptr<RecordCursor>> MdbEngine::openRecords(const RecordRequest &request)
{
    const QString &source = request.source;
    const bool isTable = m_tables.contains(source);
    std::optional<TableLocation> location;
    FieldContext fields;
    if (isTable) {
        auto where = locationOf(source);
        if (!where)
            return where.error();
        location = *where;
        // The complex fields matter to filters and sorts only.
        if ((!request.filters.isEmpty() || !request.sort.trimmed().isEmpty()) && location->extras)
            fields = fieldContext(source, location->extras().get());
    }
    // Null tells the translators that there are no complex fields to look out for.
    const FieldContext *context = fields.complex.empty() ? nullptr : &fields;

    QStringList conditions;
    for (const QString &f : request.filters) {
        auto c = translateCondition(f, context);
        if (!c)
            return c.error();
        // The parentheses keep each filter whole when they are joined: "a OR b" and "c" become "(a
        // OR b) AND (c)", while without them AND would bind b and c first.
        conditions << u'(' + *c + u')';
    }
    const QString where = conditions.join(QStringLiteral(" AND "));
    QString orderBy;
    if (!request.sort.trimmed().isEmpty()) {
        auto o = translateOrderBy(request.sort, context);
        if (!o)
            return o.error();
        orderBy = *o;
    }

    if (isTable) {
        if (where.isEmpty() && orderBy.isEmpty())
            return openTableCursor(*location);
        auto snap = snapshot();
        if (!snap)
            return snap.error();
        // The copy has to exist before the check, which compiles the expressions against it.
        if (Status s = (*snap)->copyTable(source, *location); !s)
            return s.error();
        if (Status s = checkExpressions(**snap, sqlite::quoteIdentifier(source), request, conditions, orderBy);
            !s)
            return s.error();
        return openFilteredTableCursor(*snap, source, where, orderBy, request.limit);
    }

    Result<QString> select = QString();
    // Saved queries are matched by exact name before the text is tried as SQL, so a query whose
    // name looks like SQL can still be opened.
    if (m_queries.contains(source)) {
        select = querySelect(source, 0);
    } else if (looksLikeSql(source)) {
        SqlContext ctx;
        ctx.source = [this](const QString &n) { return provide(n, 0); };
        select = translateSelect(source, ctx);
    } else {
        return makeError(ErrorNumber::ItemNotFound,
                         QCoreApplication::translate("orv::Access", "The database engine cannot find the input table or query '%1'.").arg(source));
    }
    if (!select)
        return select.error();
    // The same snapshot that provide() filled during the translation. For a SELECT that names no
    // source it may be created only now.
    auto snap = snapshot();
    if (!snap)
        return snap.error();
    QString sql = *select;
    // The parentheses make the SELECT usable after FROM, so conditions are checked against the
    // columns it returns and not against those of its tables.
    if (Status s = checkExpressions(**snap, u'(' + sql + u')', request, conditions, orderBy); !s)
        return s.error();
    // Filter and sort go around the query and not into it, as in SELECT * FROM (...) WHERE (x > 5)
    // ORDER BY y. The query's own grouping and ordering therefore stay as written, and without
    // filter or sort it runs unwrapped.
    if (!where.isEmpty() || !orderBy.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM (%1)").arg(sql);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy;
    }
    return openQueryCursor(*snap, sql, request.limit);
}

} // namespace

// The engine class is in the unnamed namespace, so callers elsewhere get one through this function
// and see it as an Engine.
Result<std::shared_ptr<Engine>> openMdbEngine(const QString &fileName)
{
    return MdbEngine::open(fileName);
}

} // namespace orv
