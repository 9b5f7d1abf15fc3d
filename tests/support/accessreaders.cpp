/*
 * Renders an Access file as plain text through three readers, one inside this process and two run
 * as outside programs, and compares two such texts line by line. Each dump is first collected as
 * blocks that start with a table or query line, then put into a fixed order, so that two dumps can
 * be compared whatever order the reader met things in. Failures on the way become ERROR lines in
 * the text instead of stopping the test. The diff expects two finished dumps, usually taken before
 * and after a change.
 */
#include "accessreaders.h"

#include "dao.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace orv::test {

namespace {

// Gives a value as a single line, which the dump needs because it is later split at line breaks.
// Binary values show as hex and dates in ISO form with milliseconds. Other values carry their
// variant type in front, so the number 1 and the text 1 stay different.
QString valueText(const Result<Variant> &v)
{
    if (!v)
        return QStringLiteral("ERROR %1").arg(v.error().number);
    if (v->type() == Variant::Binary)
        return QStringLiteral("0x") + QString::fromLatin1(v->binaryValue().toHex());
    if (v->type() == Variant::Date)
        return v->dateValue().toString(Qt::ISODateWithMs);
    QString text = v->toText();
    // Backslashes are doubled first. Done last, the step would also double those just added for
    // line breaks, and a real line break could not be told from a backslash followed by n.
    text.replace(u'\\', QLatin1String("\\\\")).replace(u'\n', QLatin1String("\\n")).replace(u'\r', QLatin1String("\\r"));
    // The text goes in last, so a %1 or %2 inside it is not taken for a placeholder.
    return QStringLiteral("%1:%2").arg(int(v->type())).arg(text);
}

// Appends one line per property to out, or a single ERROR line when the list cannot be read, so
// the caller can go on with the next object.
void properties(QStringList &out, const QString &indent, SchemaObject &object)
{
    auto props = object.properties();
    if (!props) {
        out << indent + QStringLiteral("properties ERROR %1").arg(props.error().number);
        return;
    }
    for (const auto &p : (*props)->items())
        out << indent + QStringLiteral("property %1 (%2) = %3").arg(p->name()).arg(p->type()).arg(valueText(p->value()));
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    // Standard error is kept apart so that a tool's warnings do not end up among the lines of the
    // dump.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    // The limit is 120000 ms, two minutes. A program that could not be started gives the same
    // message, since waitForFinished returns false then too.
    if (!p.waitForFinished(120000))
        return QStringLiteral("ERROR %1 did not finish\n").arg(program);
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // What the program printed before it failed is kept, and the ERROR line follows it.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        out += QStringLiteral("ERROR %1 exited %2: %3\n").arg(program).arg(p.exitCode())
                   .arg(QString::fromUtf8(p.readAllStandardError()).trimmed());
    return out;
}

// Sorts the blocks of a dump (a block starts at a line that begins with
// `blockStart` or "query ") by that line, and within each block the lines that start
// with `rowPrefix`, keeping the other lines in place before the rows.
QString canonical(const QString &dump, const QString &blockStart, const QString &rowPrefix)
{
    // Lines before the first block, such as the database's properties, stay on top in the order
    // they came.
    QStringList head;
    std::vector<QStringList> blocks;
    for (const QString &line : dump.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(blockStart) || line.startsWith(QLatin1String("query ")))
            blocks.push_back({line});
        else if (blocks.empty())
            head << line;
        else
            blocks.back() << line;
    }
    for (QStringList &b : blocks) {
        QStringList rows, rest;
        for (const QString &line : b)
            (line.startsWith(rowPrefix) ? rows : rest) << line;
        rows.sort();
        // The block's first line does not start with the row prefix, so it stays in front, and the
        // sort below relies on that.
        b = rest + rows;
    }
    // The whole first line is the key, so query blocks come before table blocks. Blocks with the
    // same first line keep their order.
    std::stable_sort(blocks.begin(), blocks.end(), [](const QStringList &a, const QStringList &b) { return a.front() < b.front(); });
    QStringList out = head;
    for (const QStringList &b : blocks)
        out << b;
    return out.join(u'\n') + u'\n';
}

} // namespace

QString ourReaderDump(const QString &path)
{
    QStringList out;
    auto db = openDatabase(path);
    if (!db)
        return QStringLiteral("ERROR %1 %2\n").arg(db.error().number).arg(db.error().description);
    auto dbProps = (*db)->properties();
    if (dbProps)
        for (const auto &p : (*dbProps)->items())
            if (p->name() != QLatin1String("Name"))
                out << QStringLiteral("database property %1 (%2) = %3").arg(p->name()).arg(p->type()).arg(valueText(p->value()));
    auto tables = (*db)->tableDefs();
    if (!tables)
        return QStringLiteral("ERROR %1 %2\n").arg(tables.error().number).arg(tables.error().description);
    for (const auto &t : (*tables)->items()) {
        // When the attributes cannot be read, the fallback sets a bit that the 0x60000000 test
        // further down catches. Such a table is still listed with its fields and indexes, but its
        // rows are not read.
        const quint32 attributes = t->attributes().valueOr(0x40000000);
        out << QStringLiteral("table %1 attributes=%2 connect=%3").arg(t->name()).arg(attributes, 0, 16).arg(t->connect());
        properties(out, QStringLiteral("  "), *t);
        if (auto fields = t->fields()) {
            for (const auto &f : (*fields)->items()) {
                out << QStringLiteral("  field %1").arg(f->name());
                properties(out, QStringLiteral("    "), *f);
            }
        } else {
            out << QStringLiteral("  fields ERROR %1").arg(fields.error().number);
        }
        if (auto indexes = t->indexes()) {
            for (const auto &x : (*indexes)->items()) {
                out << QStringLiteral("  index %1").arg(x->name());
                properties(out, QStringLiteral("    "), *x);
            }
        } else {
            out << QStringLiteral("  indexes ERROR %1").arg(indexes.error().number);
        }
        if (attributes & 0x60000000)
            continue; // rows of attached tables live elsewhere
        auto rs = (*db)->openRecordset(t->name(), Recordset::Table);
        if (!rs) {
            out << QStringLiteral("  rows ERROR %1").arg(rs.error().number);
            continue;
        }
        // Rows are read in pages of 500 until a page comes back short. 1200 rows take three
        // fetches of 500, 500 and 200, and exactly 1000 also take three, the last one empty.
        for (qint64 first = 0;; first += 500) {
            auto rows = (*rs)->fetch(first, 500);
            if (!rows) {
                out << QStringLiteral("  rows ERROR %1").arg(rows.error().number);
                break;
            }
            for (const auto &row : *rows) {
                QStringList cells;
                for (const Variant &v : row)
                    cells << valueText(v);
                out << QStringLiteral("  row ") + cells.join(QStringLiteral(" | "));
            }
            if (rows->size() < 500)
                break;
        }
    }
    auto queries = (*db)->queryDefs();
    if (queries) {
        for (const auto &q : (*queries)->items()) {
            out << QStringLiteral("query %1").arg(q->name());
            properties(out, QStringLiteral("  "), *q);
        }
    }
    return canonical(out.join(u'\n'), QStringLiteral("table "), QStringLiteral("  row "));
}

bool mdbToolsAvailable()
{
    // mdb-tables stands for the whole set of tools here; the others are not looked up.
    return !QStandardPaths::findExecutable(QStringLiteral("mdb-tables")).isEmpty();
}

QString mdbToolsDump(const QString &path)
{
    if (!mdbToolsAvailable())
        return {};
    QString out;
    QStringList tables = run(QStringLiteral("mdb-tables"), {QStringLiteral("-S"), QStringLiteral("-1"), path})
                             .split(u'\n', Qt::SkipEmptyParts);
    // The names are joined into one line below, and canonical orders whole lines but not what is
    // inside them, so they are sorted here.
    tables.sort();
    QStringList queries = run(QStringLiteral("mdb-queries"), {QStringLiteral("-L"), path}).split(u'\n', Qt::SkipEmptyParts);
    queries.sort();
    out += QStringLiteral("mdb-tables: ") + tables.join(u',') + u'\n';
    out += QStringLiteral("mdb-queries: ") + queries.join(u',') + u'\n';
    // libmdb gives a catalog row without stored properties those of the row
    // read before it, so what mdb-prop prints for such a table depends on the
    // order of the catalog's rows (which a row moving changes): it asks only
    // for the tables whose row holds properties.
    QSet<QString> withProperties;
    {
        // A control character as separator, with quoting turned off by -Q, lets a plain split find
        // the columns even where values contain commas or quotes.
        const QString sep(QChar(0x01));
        const QStringList lines = run(QStringLiteral("mdb-export"), {QStringLiteral("-Q"), QStringLiteral("-d"), sep,
                                                                      QStringLiteral("-b"), QStringLiteral("hex"), path,
                                                                      QStringLiteral("MSysObjects")})
                                      .split(u'\n', Qt::SkipEmptyParts);
        const QStringList header = lines.value(0).split(sep);
        const qsizetype name = header.indexOf(QStringLiteral("Name"));
        const qsizetype props = header.indexOf(QStringLiteral("LvProp"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(sep);
            // A line is used if it has as many cells as the header, which also keeps both indexes
            // in range. A piece of a row broken by a line break in a value is passed over.
            if (name >= 0 && props >= 0 && cells.size() == header.size() && !cells[props].isEmpty())
                withProperties.insert(cells[name]);
        }
    }
    for (const QString &t : std::as_const(tables)) {
        out += QStringLiteral("table %1\n").arg(t);
        out += run(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), t, path});
        if (withProperties.contains(t))
            out += run(QStringLiteral("mdb-prop"), {path, t});
        // The column header that mdb-export prints first gets the row prefix as well, so it is
        // sorted in among the rows.
        for (const QString &row : run(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("hex"), path, t})
                                      .split(u'\n', Qt::SkipEmptyParts))
            out += QStringLiteral("  row ") + row + u'\n';
    }
    return canonical(out, QStringLiteral("table "), QStringLiteral("  row "));
}

// The environment variable wins over the folder built in. If it names a folder without the
// package, the result is empty and the built-in folder is not tried.
QString mdbReaderDir()
{
    QString dir = qEnvironmentVariable("ORVALE_MDBREADER_DIR");
#ifdef ORVALE_MDBREADER_DIR_DEFAULT
    if (dir.isEmpty())
        dir = QStringLiteral(ORVALE_MDBREADER_DIR_DEFAULT);
#endif
    if (dir.isEmpty() || !QFileInfo::exists(QDir(dir).filePath(QStringLiteral("node_modules/mdb-reader")))
        || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return {};
    return dir;
}

QString mdbReaderMissingMessage()
{
    return QStringLiteral("the npm package mdb-reader is not installed (run scripts/mdbreader, or set "
                          "ORVALE_MDBREADER_DIR to the folder holding its node_modules), or node is missing");
}

QString mdbReaderDump(const QString &path)
{
    const QString dir = mdbReaderDir();
    if (dir.isEmpty())
        return QStringLiteral("ERROR mdb-reader is not installed\n");
    // The script's output has to use the same "table " and "  row " line starts as the other
    // dumps, because the sorting goes by them.
    return canonical(run(QStringLiteral("node"), {QDir(dir).filePath(QStringLiteral("dump.mjs")), path}),
                     QStringLiteral("table "), QStringLiteral("  row "));
}

QStringList changedLines(const QString &before, const QString &after)
{
    const QStringList a = before.split(u'\n');
    const QStringList b = after.split(u'\n');
    // A plain longest-common-subsequence diff: the dumps are small enough.
    const int n = int(a.size()), m = int(b.size());
    // The table below needs about n times m ints, so 40 million cells are some 160 MB. Beyond that
    // a single line reports the difference, and equal dumps still give an empty list. The product
    // is taken in 64 bits because it could overflow an int.
    if (qint64(n) * m > 40000000LL) {
        QStringList out;
        if (before != after)
            out << QStringLiteral("(dumps of %1 and %2 lines differ)").arg(n).arg(m);
        return out;
    }
    // lcs[i][j] is the length of the longest common subsequence of a from i on and b from j on.
    // The extra row and column of zeros stand for an exhausted side, and the loops run backwards
    // because each cell needs its later neighbours.
    std::vector<std::vector<int>> lcs(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[size_t(i)][size_t(j)] = a[i] == b[j] ? lcs[size_t(i + 1)][size_t(j + 1)] + 1
                                                     : std::max(lcs[size_t(i + 1)][size_t(j)], lcs[size_t(i)][size_t(j + 1)]);
    QStringList out;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i;
            // On a tie the added line comes first: a, b, c against a, x, c gives "+ x" and then "-
            // b". Testing i == n first keeps the row i + 1 from being read past the end.
            ++j;
        } else if (j < m && (i == n || lcs[size_t(i)][size_t(j + 1)] >= lcs[size_t(i + 1)][size_t(j)])) {
            out << QStringLiteral("+ ") + b[j++];
        } else {
            out << QStringLiteral("- ") + a[i++];
        }
    }
    return out;
}

} // namespace orv::test
