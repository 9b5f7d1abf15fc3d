/*
 * Finds out how calculated and complex columns are stored and reads the values of the complex
 * ones. readComplexColumns loads the list that links columns to hidden tables, describeColumns
 * uses it to build one ColumnExtra per column, and ComplexValues later reads the hidden tables by
 * those descriptions. Column positions found while describing are used again while reading, and
 * the index into TableExtras::columns is also the index ComplexValues takes. Its extras must not
 * be null, although describeColumns returns null for a table of plain columns: the constructor
 * sizes its cache from them at once. Trouble with one complex column stays in that column's
 * problem text.
 */
#include "mdbcomplex.h"

#include "mdbcatalog.h"
#include "mdbprops.h"

#include <QCoreApplication>

#include <algorithm>

namespace orv::mdb {

namespace {

// Ignores case and returns the first match, or -1.
int columnIndex(const std::vector<ColumnDef> &columns, const QString &name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The lowest position wins when several columns share the type; -1 when there is none.
int firstOfType(const std::vector<ColumnDef> &columns, int type)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].type == type)
            return int(i);
    return -1;
}

// Result types whose stored encoding is known.
bool isReadableResult(int type)
{
    // Types not listed, Ole and Complex among them, make resultTypeOf pass over a stored
    // ResultType and also rule out the column's own type as a fallback.
    switch (type) {
    case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long:
    case JetType::Money: case JetType::Float: case JetType::Double: case JetType::DateTime:
    case JetType::Guid: case JetType::Numeric: case JetType::Text: case JetType::Memo:
    case JetType::BigInt:
        return true;
    default:
        return false;
    }
}

// The template of a multi-valued field is one column of a simple type.
bool isMultiValueTemplate(const std::vector<ColumnDef> &columns)
{
    // Also protects columns[0] below from an empty list. A template with two or more columns goes
    // on to the attachment and version history tests in resolveComplex.
    if (columns.size() != 1)
        return false;
    // A narrower list than isReadableResult: a template of a single Memo or DateTime column, for
    // instance, is not taken for a multi-valued field.
    switch (columns[0].type) {
    case JetType::Byte: case JetType::Integer: case JetType::Long: case JetType::Float:
    case JetType::Double: case JetType::Guid: case JetType::Numeric: case JetType::Text:
        return true;
    default:
        return false;
    }
}

// The type must match as well as the id, so a link or query entry is never returned. The pointer
// points into the catalog vector and is valid only while that vector stays unchanged.
const CatalogEntry *tableWithId(const std::vector<CatalogEntry> &catalog, qint32 id)
{
    for (const CatalogEntry &e : catalog)
        if (e.id == id && e.type == ObjectType::Table)
            return &e;
    return nullptr;
}

// The block is matched to the column by exact name. A ResultType that is not readable does not end
// the search. Example: an Ole column whose property says Double gives Double; without the property
// it gives 0, because Ole is not readable either.
int resultTypeOf(const ColumnDef &c, const std::vector<PropertyBlock> &blocks)
{
    for (const PropertyBlock &b : blocks) {
        if (b.name != c.name)
            continue;
        for (const StoredProperty &p : b.properties) {
            if (p.name != QStringLiteral("ResultType"))
                continue;
            const int stored = int(storedValue(p, false, 0).toInt64().valueOr(0));
            if (isReadableResult(stored))
                return stored;
        }
    }
    // Without a usable ResultType the column's own type is the best guess.
    return isReadableResult(c.type) ? c.type : 0;
}

// Fills the description step by step and returns at the first obstacle, so whatever was found
// before it, such as the flat table's name or the kind, is kept beside the problem text. An empty
// problem on return is what hasValues takes as success.
ComplexColumn resolveComplex(File &file, const std::vector<CatalogEntry> &catalog,
                             const std::vector<ComplexColumnRow> &rows, const CatalogEntry &table, const ColumnDef &c)
{
    ComplexColumn out;
    out.kind = ComplexKind::Unknown;
    const ComplexColumnRow *row = nullptr;
    // The id counts only together with the owning table. If entries repeat, this pass keeps the
    // last match, while the pass by name below keeps the first, since it stops matching once row
    // is set.
    for (const ComplexColumnRow &r : rows)
        if (r.complexId == qint32(c.complexId) && r.tableId == table.id)
            row = &r;
    // A file whose ids were renumbered still names the column.
    for (const ComplexColumnRow &r : rows)
        if (!row && r.tableId == table.id && r.columnName.compare(c.name, Qt::CaseInsensitive) == 0)
            row = &r;
    if (!row) {
        out.problem = QStringLiteral("MSysComplexColumns has no entry for it (complex id %1)").arg(c.complexId);
        return out;
    }
    // Named whatever else can be read, so a field whose values cannot be read
    // still tells where they are.
    const CatalogEntry *flat = tableWithId(catalog, row->flatTableId);
    if (flat)
        out.flatTable = flat->name;
    const CatalogEntry *type = tableWithId(catalog, row->typeTableId);
    if (!type) {
        out.problem = QStringLiteral("the table that describes its values (id %1) is missing from the file")
                          .arg(row->typeTableId);
        return out;
    }
    // Only the template's definition is read, never its rows: the column types are enough to tell
    // the kind.
    auto typeDef = file.tableDef(type->tablePage(), type->name);
    if (!typeDef) {
        out.problem = typeDef.error().description;
        return out;
    }
    // The template tells the kind.
    const std::vector<ColumnDef> &templ = typeDef->columns;
    // Positions within the template, not within the flat table; they are translated by column name
    // further down.
    int value = -1, date = -1;
    // The order of the tests matters. A template with Ole, Text, Memo and DateTime columns would
    // pass both of the later ones, and counts as an attachment because that test comes first.
    if (isMultiValueTemplate(templ)) {
        out.kind = ComplexKind::MultiValue;
        out.valueType = templ[0].type;
        value = 0;
    } else if (firstOfType(templ, JetType::Ole) >= 0 && firstOfType(templ, JetType::Text) >= 0) {
        out.kind = ComplexKind::Attachment;
        // An attachment template can have more than one Text column, so the name is tried before
        // the first Text column is taken.
        value = columnIndex(templ, QStringLiteral("FileName"));
        if (value < 0)
            value = firstOfType(templ, JetType::Text);
    } else if (firstOfType(templ, JetType::Memo) >= 0 && firstOfType(templ, JetType::DateTime) >= 0) {
        out.kind = ComplexKind::VersionHistory;
        value = firstOfType(templ, JetType::Memo);
        date = firstOfType(templ, JetType::DateTime);
        out.versionedField = templ[size_t(value)].name;
    } else {
        out.problem = QStringLiteral("its kind of values (described by '%1') is unknown").arg(type->name);
        return out;
    }

    // The flat table: the template's columns, an autonumber key and the row's id.
    if (!flat) {
        // Reported only now, after the template has been examined, so the kind is already known
        // even though the values are gone.
        out.problem = QStringLiteral("the hidden table that holds its values (id %1) is missing from the file")
                          .arg(row->flatTableId);
        return out;
    }
    out.flatPage = flat->tablePage();
    auto flatDef = file.tableDef(flat->tablePage(), flat->name);
    if (!flatDef) {
        out.problem = flatDef.error().description;
        return out;
    }
    const std::vector<ColumnDef> &cols = flatDef->columns;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Template columns are skipped by name first, because a multi-valued Long field has a
        // value column that would otherwise pass for the owner. Example: the template has Value,
        // the flat table has Value (Long), K (Long, autonumber) and R (Long). Position 0 is
        // skipped, K gives keyColumn 1 and R gives ownerColumn 2.
        if (columnIndex(templ, cols[i].name) >= 0 || cols[i].type != JetType::Long)
            continue;
        if (cols[i].isAutoNumber())
            out.keyColumn = int(i);
        else if (out.ownerColumn < 0)
            out.ownerColumn = int(i);
    }
    // The flat table may order its columns differently from the template, so the name, not the
    // position, is carried over.
    out.valueColumn = columnIndex(cols, templ[size_t(value)].name);
    if (date >= 0)
        out.dateColumn = columnIndex(cols, templ[size_t(date)].name);
    // A missing key column is tolerated: load then leaves each key at 0, which matters only for
    // breaking ties between versions. Without an owner or a value the rows could not be assigned
    // or shown.
    if (out.ownerColumn < 0 || out.valueColumn < 0
        || (out.kind == ComplexKind::VersionHistory && out.dateColumn < 0))
        out.problem = QStringLiteral("the hidden table '%1' that holds its values lacks the expected columns")
                          .arg(flat->name);
    return out;
}

} // namespace

// Counts only columns whose values can be read; a complex column with a problem does not make this
// true.
bool TableExtras::anyComplex() const
{
    return std::any_of(columns.begin(), columns.end(), [](const ColumnExtra &x) { return x.hasValues(); });
}

bool needsExtras(const TableDef &def)
{
    return std::any_of(def.columns.begin(), def.columns.end(),
                       [](const ColumnDef &c) { return c.calculated || c.type == JetType::Complex; });
}

Result<std::vector<ComplexColumnRow>> readComplexColumns(File &file, const std::vector<CatalogEntry> &catalog)
{
    std::vector<ComplexColumnRow> out;
    const auto entry = std::find_if(catalog.begin(), catalog.end(), [](const CatalogEntry &e) {
        return e.type == ObjectType::Table && e.name == QStringLiteral("MSysComplexColumns");
    });
    // The absence of the table is not an error. If the file has complex columns all the same,
    // resolveComplex finds no entry and notes that for each of them.
    if (entry == catalog.end())
        return out;
    auto opened = file.openTable(entry->tablePage(), entry->name);
    if (!opened)
        return opened.error();
    TableReader &t = **opened;
    const int cId = columnIndex(t.columns(), QStringLiteral("ComplexID")),
              cTable = columnIndex(t.columns(), QStringLiteral("ConceptualTableID")),
              cFlat = columnIndex(t.columns(), QStringLiteral("FlatTableID")),
              cType = columnIndex(t.columns(), QStringLiteral("ComplexTypeObjectID")),
              cName = columnIndex(t.columns(), QStringLiteral("ColumnName"));
    // All five are required, so the loop can pass the indexes to value without checking them.
    if (cId < 0 || cTable < 0 || cFlat < 0 || cType < 0 || cName < 0)
        return damaged(QCoreApplication::translate("orv::Access", "The table of complex columns of '%1' lacks the columns ComplexID, "
                                      "ConceptualTableID, FlatTableID, ComplexTypeObjectID and ColumnName.")
                           .arg(file.fileName()));
    for (;;) {
        auto more = t.advance();
        if (!more)
            return more.error();
        if (!*more)
            break;
        Result<Variant> id = t.value(cId), table = t.value(cTable), flat = t.value(cFlat), type = t.value(cType),
                        name = t.value(cName);
        for (const auto *r : {&id, &table, &flat, &type, &name})
            if (!r->ok())
                return r->error();
        ComplexColumnRow row;
        row.complexId = qint32(id->toInt64().valueOr(0));
        row.tableId = qint32(table->toInt64().valueOr(0));
        row.flatTableId = qint32(flat->toInt64().valueOr(0));
        row.typeTableId = qint32(type->toInt64().valueOr(0));
        row.columnName = name->toText();
        out.push_back(std::move(row));
    }
    return out;
}

std::shared_ptr<const TableExtras> describeColumns(File &file, const std::vector<CatalogEntry> &catalog,
                                                   const Result<std::vector<ComplexColumnRow>> &complexRows,
                                                   const CatalogEntry &table, const TableDef &def,
                                                   const std::vector<PropertyBlock> &blocks)
{
    if (!needsExtras(def))
        return nullptr;
    auto extras = std::make_shared<TableExtras>();
    // Plain columns get an entry too, with only the name set. That keeps positions equal to those
    // in def.columns, which callers of ComplexValues depend on.
    for (const ColumnDef &c : def.columns) {
        ColumnExtra x;
        x.name = c.name;
        // Tested before the type, so a column marked calculated is never resolved as complex.
        if (c.calculated)
            x.resultType = resultTypeOf(c, blocks);
        else if (c.type == JetType::Complex && !complexRows) {
            // Kind Unknown keeps the column recognisable as complex (isComplex) while hasValues
            // stays false, so load will not try to read it. Calculated and plain columns are
            // unaffected.
            x.complex.kind = ComplexKind::Unknown;
            x.complex.problem =
                QStringLiteral("MSysComplexColumns cannot be read (%1)").arg(complexRows.error().description);
        } else if (c.type == JetType::Complex) {
            x.complex = resolveComplex(file, catalog, *complexRows, table, c);
        }
        extras->columns.push_back(std::move(x));
    }
    return extras;
}

// ---- ComplexValues ----

ComplexValues::ComplexValues(QString fileName, std::shared_ptr<const TableExtras> extras)
    : m_fileName(std::move(fileName)), m_extras(std::move(extras)), m_loaded(m_extras->columns.size())
{
}

// Defined here because the header only declares File, and unique_ptr needs the complete type to
// delete it.
ComplexValues::~ComplexValues() = default;

// Reads the whole flat table of one column and groups its rows by owner id, so later lookups need
// no file access.
void ComplexValues::load(int column)
{
    Loaded &l = m_loaded[size_t(column)];
    // Set before any work, so a failure is remembered as well: the column then stays empty, or
    // partly filled, and is not read again for each cell.
    l.done = true;
    const ColumnExtra &x = m_extras->columns[size_t(column)];
    if (!x.hasValues())
        return;
    const ComplexColumn &cc = x.complex;
    // One File serves all columns of this object. If opening fails, m_file stays null and the next
    // column to be loaded tries again.
    if (!m_file) {
        auto f = File::open(m_fileName);
        if (!f)
            return;
        m_file = std::move(*f);
    }
    auto reader = m_file->openTable(cc.flatPage, cc.flatTable);
    if (!reader)
        return;
    TableReader &t = **reader;
    const int n = int(t.columns().size());
    // The positions were found through another File object, so they are checked against the
    // definition just opened. A dateColumn or keyColumn of -1 passes and is skipped below; owner
    // and value cannot be -1 here, because resolveComplex would have set a problem.
    if (cc.ownerColumn >= n || cc.valueColumn >= n || cc.dateColumn >= n || cc.keyColumn >= n)
        return;
    // Damage ends the items here as a damaged value does: the cells show
    // what could be read.
    for (;;) {
        auto more = t.advance();
        if (!more || !*more)
            break;
        auto owner = t.value(cc.ownerColumn);
        if (!owner)
            break;
        // A row without an owner belongs to no cell; unlike an unreadable owner, it does not end
        // the reading.
        if (owner->isNull())
            continue;
        Item item;
        auto value = t.value(cc.valueColumn);
        // Leaving here discards the unfinished item; only complete ones are added.
        if (!value)
            break;
        item.value = *value;
        if (cc.dateColumn >= 0) {
            auto date = t.value(cc.dateColumn);
            if (!date)
                break;
            item.date = *date;
        }
        if (cc.keyColumn >= 0) {
            auto key = t.value(cc.keyColumn);
            if (!key)
                break;
            item.key = qint32(key->toInt64().valueOr(0));
        }
        // Appending keeps the stored order within each owner, and that is the final order for
        // multi-valued fields and attachments.
        l.byOwner[qint32(owner->toInt64().valueOr(0))].push_back(std::move(item));
    }
    if (cc.kind == ComplexKind::VersionHistory) {
        // Newest first, as Access lists a field's history; the key breaks ties.
        auto when = [](const Item &i) {
            // Far below any real date, so versions without a date sort to the end.
            return i.date.type() == Variant::Date ? i.date.oleDateValue() : -1e300;
        };
        // Example: versions (date 45000.5, key 3), (45001.0, key 4) and (45000.5, key 5) come out
        // with keys 4, 5, 3. When date and key are both equal, as with undated versions in a table
        // without a key column, the stable sort keeps the stored order.
        for (auto &versions : l.byOwner)
            std::stable_sort(versions.begin(), versions.end(), [&](const Item &a, const Item &b) {
                return when(a) != when(b) ? when(a) > when(b) : a.key > b.key;
            });
    }
}

// The reference stays valid as long as this object: m_loaded is never resized, and a column's hash
// is not changed after its load.
const std::vector<ComplexValues::Item> &ComplexValues::items(int column, qint32 id)
{
    // Static, so that a reference to it can be returned for an unknown column or id.
    static const std::vector<Item> none;
    if (column < 0 || size_t(column) >= m_loaded.size())
        return none;
    if (!m_loaded[size_t(column)].done)
        load(column);
    const auto &byOwner = m_loaded[size_t(column)].byOwner;
    // constFind adds nothing for an id without items, so asking for one leaves the hash as it was.
    const auto it = byOwner.constFind(id);
    return it == byOwner.constEnd() ? none : *it;
}

Variant ComplexValues::cell(int column, qint32 id)
{
    const std::vector<Item> &all = items(column, id);
    // Also catches a column out of range, for which items returns the empty list, before the index
    // is used on m_extras below.
    if (all.empty())
        return Variant::null();
    QStringList parts;
    parts.reserve(qsizetype(all.size()));
    if (m_extras->columns[size_t(column)].complex.kind == ComplexKind::VersionHistory) {
        for (const Item &i : all)
            parts << QStringLiteral("[%1] %2").arg(i.date.toText(), i.value.toText());
        return Variant(parts.join(QStringLiteral("; ")));
    }
    // Values "red" and "blue" give "red, blue". Separators inside a value are not escaped, so the
    // text is for display and cannot be split back reliably; use items for the separate values.
    for (const Item &i : all)
        parts << i.value.toText();
    return Variant(parts.join(QStringLiteral(", ")));
}

} // namespace orv::mdb
