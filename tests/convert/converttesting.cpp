/*
 * Finds the Access files to test with and proves a conversion by reading source and target through
 * the same engine interface and comparing them as text. proveConversion walks the report, reads
 * each converted table or view on both sides, pairs the columns and turns the rows into sorted
 * lines, so row order plays no part. Cells of tables are compared exactly, cells of queries with
 * rounded numbers. Both sides are formatted by the type of the source column, because the target
 * may hold the same value as another type.
 */
#include "converttesting.h"

#include "testenv.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace orv::test {

namespace {

// Brings equal numbers to one spelling: "1.2300" becomes "1.23", "5.0000" becomes "5" and "-0.0"
// becomes "0". Zeros are cut only behind a decimal point, so "100" stays as it is.
QString decimal(QString text)
{
    text = text.trimmed();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

// The test's own text of values, apart from the converter's.
QString currencyText(const Variant &v)
{
    // The value is a whole number of ten-thousandths, so the text is made from its digits without
    // rounding. Padding to five digits leaves one before the point: 5 becomes "00005" and then
    // "0.0005", and 2635000 becomes "263.5".
    const qint64 scaled = v.currencyScaledValue();
    const QString digits = QString::number(scaled < 0 ? -scaled : scaled).rightJustified(5, u'0');
    return decimal((scaled < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 4) + u'.' + digits.right(4));
}

QString dateText(const QDateTime &dt)
{
    // Milliseconds are written with three digits and dropped when they are zero, so a time on the
    // full second has one spelling.
    QString s = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (s.endsWith(QStringLiteral(".000")))
        s.chop(4);
    return s;
}

bool isNumberType(int daoType)
{
    switch (daoType) {
    case DaoType::Byte: case DaoType::Integer: case DaoType::Long: case DaoType::BigInt: case DaoType::Currency:
    case DaoType::Single: case DaoType::Double: case DaoType::Numeric: case DaoType::Decimal: case DaoType::Float:
        return true;
    default:
        return false;
    }
}

// A recordset read into memory. If error is not empty the reading failed, and rows may hold just
// the pages fetched before that.
struct Rows {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Variant>> rows;
    QString error;
};

Rows readAll(Database &db, const QString &source)
{
    Rows out;
    auto rs = db.openRecordset(source, Recordset::Snapshot);
    if (!rs) {
        out.error = rs.error().description;
        return out;
    }
    out.columns = (*rs)->fields();
    // A page with fewer than 1000 rows is the last one. With exactly 2000 rows a third fetch is
    // made, which comes back empty and ends the loop.
    for (qint64 first = 0;; first += 1000) {
        auto page = (*rs)->fetch(first, 1000);
        if (!page) {
            out.error = page.error().description;
            return out;
        }
        out.rows.insert(out.rows.end(), page->begin(), page->end());
        if (page->size() < 1000)
            break;
    }
    return out;
}

// Case is ignored because neither Access nor SQLite tells column names apart by it. The result is
// -1 if there is no such column.
int columnIndex(const std::vector<ColumnInfo> &columns, const QString &name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The rows as sorted lines, the cells of the given columns of each.
QStringList lines(const Rows &r, const std::vector<int> &columns, const std::vector<int> &types, bool computed)
{
    // columns and types run in parallel: types[i] belongs to the cell at columns[i]. Equal rows
    // stay as separate lines, so a lost duplicate shows up as a difference.
    QStringList out;
    for (const auto &row : r.rows) {
        QStringList cells;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Variant &v = row[size_t(columns[i])];
            cells << (computed ? computedCell(v, types[i]) : exactCell(v, types[i]));
        }
        out << cells.join(QStringLiteral(" | "));
    }
    out.sort();
    return out;
}

// What differs between two sorted lists of lines, for a message.
QString difference(const QStringList &expected, const QStringList &actual)
{
    QStringList missing, extra;
    // set_difference needs both lists sorted the same way, which lines() provides. It respects
    // repeats: a line found three times on one side and twice on the other is reported once.
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    // The two row texts go into one arg() call, which replaces both places in a single pass. In
    // separate calls a "%4" inside the first text would be taken for a place to fill.
    return QStringLiteral("%1 rows against %2; only in Access (first 3): %3; only in the target (first 3): %4")
        .arg(expected.size())
        .arg(actual.size())
        .arg(QStringList(missing.mid(0, 3)).join(QStringLiteral(" // ")),
             QStringList(extra.mid(0, 3)).join(QStringLiteral(" // ")));
}

} // namespace

QStringList accessFiles()
{
    QStringList out;
    auto add = [&](const QString &dir) {
        if (dir.isEmpty())
            return;
        for (const QFileInfo &f : QDir(dir).entryInfoList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")}, QDir::Files, QDir::Name))
            out << f.absoluteFilePath();
    };
    // Without this check an empty fixtures directory would turn into the path "/access" at the
    // root of the file system.
    if (!fixturesDir().isEmpty())
        add(fixturesDir() + QStringLiteral("/access"));
    // An unset variable gives an empty string, which add() ignores, so the additional directory is
    // optional.
    add(qEnvironmentVariable("ORVALE_CONVERT_FILES"));
    return out;
}

// daoType is the type of the source column for both sides. A Boolean may therefore arrive as
// another type from SQLite and still gives "1" or "0".
QString exactCell(const Variant &v, int daoType)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("<null>");
    switch (daoType) {
    case DaoType::Boolean:
        return v.toBool().valueOr(false) ? QStringLiteral("1") : QStringLiteral("0");
    case DaoType::Byte: case DaoType::Integer: case DaoType::Long: case DaoType::BigInt:
        return QString::number(v.toInt64().valueOr(0));
    case DaoType::Currency: case DaoType::Numeric: case DaoType::Decimal:
        return v.type() == Variant::Currency ? currencyText(v) : decimal(v.toText());
    case DaoType::Single:
        // SQLite stores a REAL as a double, so the value is narrowed to float first. Nine
        // significant digits tell floats apart, and 17 do the same for doubles below.
        return QString::number(float(v.toDouble().valueOr(0)), 'g', 9);
    case DaoType::Double:
        return QString::number(v.toDouble().valueOr(0), 'g', 17);
    case DaoType::Date:
        if (v.type() == Variant::Date)
            return dateText(v.dateValue());
        // A date that arrives as text is compared as it stands, so it must already have the layout
        // dateText() writes.
        if (v.type() == Variant::String)
            return v.toText();
        return QStringLiteral("<null>"); // a stored number no date holds: kept as Null, as the report says
    case DaoType::Guid: {
        // Case and surrounding braces are not part of the value: "{AB12...}" and "ab12..." give
        // the same text.
        QString g = v.toText().toLower();
        if (g.startsWith(u'{') && g.endsWith(u'}'))
            g = g.mid(1, g.size() - 2);
        return g;
    }
    case DaoType::Binary: case DaoType::LongBinary: case DaoType::VarBinary:
        return QString::fromLatin1(v.binaryValue().toHex());
    default:
        return v.type() == Variant::Binary ? QString::fromLatin1(v.binaryValue().toHex()) : v.toText();
    }
}

// Results of expressions may differ between two engines in their last digits. Nine significant
// digits let 0.30000000000000004 and 0.3 both become "0.3". What is not a Boolean, date or number
// goes to exactCell().
QString computedCell(const Variant &v, int daoType)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("<null>");
    if (daoType == DaoType::Boolean || v.type() == Variant::Boolean)
        return v.toBool().valueOr(false) ? QStringLiteral("1") : QStringLiteral("0");
    if (v.type() == Variant::Date)
        return dateText(v.dateValue());
    if (v.isNumeric() || isNumberType(daoType)) {
        if (auto d = v.toDouble(); d.ok())
            return QString::number(*d, 'g', 9);
    }
    return exactCell(v, daoType);
}

QString madeName(const QString &became)
{
    // A doubled quote inside the name does not end it, and what follows the closing quote is
    // ignored: table "Table1_attach-data": the attached files gives Table1_attach-data. Text of
    // another form gives an empty string.
    static const QRegularExpression quoted(QStringLiteral("^(?:table|view) \"((?:[^\"]|\"\")*)\""));
    return quoted.match(became).captured(1);
}

Proof proveConversion(Database &source, Database &target, const ConvertReport &report)
{
    Proof proof;
    for (const ConvertReport::Entry &e : report.entries()) {
        // Queries kept as text, linked tables and single fields have nothing here to compare row
        // by row, so their entries are passed over.
        const bool table = e.kind == u"table", query = e.kind == u"query" && e.became.startsWith(QStringLiteral("view "));
        if (!table && !query)
            continue;
        const QString made = madeName(e.became);
        const Rows from = readAll(source, e.object);
        const Rows to = readAll(target, made);
        if (!from.error.isEmpty() || !to.error.isEmpty()) {
            proof.problems << QStringLiteral("%1 '%2': cannot be read (%3%4)").arg(e.kind, e.object, from.error, to.error);
            continue;
        }
        std::vector<int> fromColumns, toColumns, types;
        for (size_t i = 0; i < from.columns.size(); ++i) {
            // Columns of a table are paired by name, so their order may differ. Those of a view
            // are paired by position, so their names are not compared.
            const int j = table ? columnIndex(to.columns, from.columns[i].name) : int(i);
            if (j < 0 || j >= int(to.columns.size())) {
                // A field not kept in the table is in the report: a complex one became a table of its own.
                bool reported = false;
                // A missing column is excused only by a field entry such as "Table1.attach-data"
                // that became something other than a column. The remaining columns are compared
                // either way.
                for (const ConvertReport::Entry &f : report.entries())
                    reported = reported || (f.kind == u"field" && f.object == e.object + u'.' + from.columns[i].name
                                            && !f.became.startsWith(QStringLiteral("column ")));
                if (!reported)
                    proof.problems << QStringLiteral("%1 '%2': column '%3' is missing").arg(e.kind, e.object, from.columns[i].name);
                continue;
            }
            fromColumns.push_back(int(i));
            toColumns.push_back(j);
            types.push_back(from.columns[i].type);
        }
        const QStringList expected = lines(from, fromColumns, types, query);
        const QStringList actual = lines(to, toColumns, types, query);
        if (expected != actual)
            proof.problems << QStringLiteral("%1 '%2': %3").arg(e.kind, e.object, difference(expected, actual));
        // Counts the rows read from the source. Tables and views are counted once they have been
        // compared, even if they differ; the differences are in problems.
        proof.rows += qint64(expected.size());
        (table ? proof.tables : proof.views)++;
    }
    return proof;
}

} // namespace orv::test
