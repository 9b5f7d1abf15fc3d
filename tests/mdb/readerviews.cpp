#include "readerviews.h"

#include "accessreaders.h"
#include "daotesting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <set>

namespace orv::test {

namespace {

// System tables whose rows a change of design may touch; the others
// (MSysObjects with its dates, MSysQueries under the queries' SQL) are seen
// through what they describe.
const QStringList kSystemRows = {
    QStringLiteral("MSysRelationships"),    QStringLiteral("MSysACEs"),
    QStringLiteral("MSysComplexColumns"),   QStringLiteral("MSysNavPaneObjectIDs"),
    QStringLiteral("MSysNavPaneGroupToObjects"),
};

// Properties a change of design moves on by itself.
const QStringList kVolatile = {QStringLiteral("LastUpdated")};

QString valueText(const Variant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.type() == Variant::Binary)
        return QString::fromLatin1(v.binaryValue().toHex());
    return v.toText();
}

QString propertiesText(Properties &props)
{
    QStringList lines;
    for (const auto &p : props.items()) {
        if (kVolatile.contains(p->name()))
            continue;
        auto v = p->value();
        lines << QStringLiteral("%1 (%2) = %3").arg(p->name()).arg(p->type()).arg(v ? valueText(*v) : QStringLiteral("ERROR %1").arg(v.error().number));
    }
    return lines.join(u'\n');
}

template<class T>
QString propertiesOf(T &object)
{
    auto props = object.properties();
    return props ? propertiesText(**props) : QStringLiteral("ERROR %1").arg(props.error().number);
}

QString rowsOf(Database &db, const QString &table)
{
    auto rs = db.openRecordset(table, Recordset::Snapshot);
    if (!rs)
        return QStringLiteral("ERROR %1").arg(rs.error().number);
    QStringList lines;
    QStringList header;
    for (const ColumnInfo &c : (*rs)->fields())
        header << c.name;
    lines << header.join(u'|');
    for (qint64 first = 0;; first += 500) {
        auto rows = (*rs)->fetch(first, 500);
        if (!rows)
            return QStringLiteral("ERROR %1").arg(rows.error().number);
        for (const auto &row : *rows) {
            QStringList cells;
            for (const Variant &v : row)
                cells << valueText(v);
            lines << cells.join(u'|');
        }
        if (rows->size() < 500)
            break;
    }
    std::sort(lines.begin() + 1, lines.end());
    return lines.join(u'\n');
}

Result<QString> run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return makeError(ErrorNumber::EngineError, QStringLiteral("%1 did not finish").arg(program));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitCode() != 0)
        return makeError(ErrorNumber::EngineError,
                         QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(p.readAllStandardError())));
    return out;
}

QString runText(const QString &program, const QStringList &args)
{
    auto out = run(program, args);
    return out ? out->trimmed() : QStringLiteral("ERROR ") + out.error().description;
}

QStringList lines(const QString &text)
{
    QStringList out = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString &l : out)
        l = l.trimmed();
    return out;
}

// mdb-queries glues a query's columns and tables in the order their rows are
// stored, not in the order the rows' Order column gives them: a row that
// outgrows its page moves, and the same query comes out with its parts in
// another order. The parts of its select list and its FROM list are sorted.
QString partsInOrder(const QString &sql)
{
    static const QRegularExpression shape(QStringLiteral("^(SELECT (?:DISTINCT )?)(.*?) FROM (.*?)( WHERE .*| ORDER BY .*|)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = shape.match(sql);
    if (!m.hasMatch())
        return sql;
    auto sorted = [](const QString &list) {
        QStringList parts = list.split(u',');
        parts.sort();
        return parts.join(u',');
    };
    return m.captured(1) + sorted(m.captured(2)) + QStringLiteral(" FROM ") + sorted(m.captured(3)) + m.captured(4);
}

// mdb-prop's output, a block per owner ("name: X", then its properties):
// libmdb keeps an owner's properties in a hash table, whose order tells
// nothing, so each block's lines are sorted. A field without a stored
// Required (or AllowZeroLength) is one where it is False: Access's designer
// stores it either way, so a stored False is left out.
QString propText(const QString &text)
{
    QStringList out, block;
    auto flush = [&] {
        block.sort();
        out += block;
        block.clear();
    };
    for (const QString &line : text.split(u'\n')) {
        if (line == QStringLiteral("\tRequired: no") || line == QStringLiteral("\tAllowZeroLength: no"))
            continue;
        if (!line.startsWith(u'\t')) {
            flush();
            out << line;
        } else {
            block << line;
        }
    }
    flush();
    return out.join(u'\n');
}

} // namespace

ReaderView ourView(const QString &path)
{
    ReaderView view;
    auto db = openDatabase(path);
    if (!db) {
        view.unavailable = db.error().description;
        return view;
    }
    view.sections[QStringLiteral("database: properties")] = propertiesOf(**db);
    auto tables = (*db)->tableDefs();
    if (tables) {
        QStringList names;
        for (const auto &t : (*tables)->items()) {
            const QString name = t->name();
            auto attributes = t->attributes();
            names << QStringLiteral("%1 (%2)").arg(name).arg(attributes ? qint64(*attributes) : -1);
            const QString key = QStringLiteral("table ") + name;
            view.sections[key + QStringLiteral(": properties")] = propertiesOf(*t);
            QStringList fields;
            if (auto f = t->fields()) {
                for (const auto &field : (*f)->items())
                    fields << field->name() + QStringLiteral(":\n") + propertiesOf(*field);
            } else {
                fields << QStringLiteral("ERROR %1").arg(f.error().number);
            }
            view.sections[key + QStringLiteral(": fields")] = fields.join(u'\n');
            QStringList indexes;
            if (auto x = t->indexes()) {
                for (const auto &index : (*x)->items())
                    indexes << index->name() + QStringLiteral(":\n") + propertiesOf(*index);
            } else {
                indexes << QStringLiteral("ERROR %1").arg(x.error().number);
            }
            view.sections[key + QStringLiteral(": indexes")] = indexes.join(u'\n');
            const bool system = attributes && (*attributes & 0x80000002u);
            const bool linked = attributes && (*attributes & 0x60000000u);
            if ((!system && !linked) || kSystemRows.contains(name))
                view.sections[key + QStringLiteral(": rows")] = rowsOf(**db, name);
        }
        names.sort();
        view.sections[QStringLiteral("tables")] = names.join(u'\n');
    }
    if (auto queries = (*db)->queryDefs()) {
        QStringList names;
        for (const auto &q : (*queries)->items()) {
            names << q->name();
            view.sections[QStringLiteral("query %1: properties").arg(q->name())] = propertiesOf(*q);
        }
        names.sort();
        view.sections[QStringLiteral("queries")] = names.join(u'\n');
    }
    return view;
}

ReaderView libmdbView(const QString &path)
{
    ReaderView view;
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-tables")).isEmpty()) {
        view.unavailable = QStringLiteral("mdbtools' programs are not installed (Debian package mdbtools)");
        return view;
    }
    QStringList all = lines(runText(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), QStringLiteral("-S"), path}));
    all.sort();
    view.sections[QStringLiteral("tables")] = all.join(u'\n');
    const QStringList user = lines(runText(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}));
    for (const QString &t : all) {
        if (!user.contains(t) && !kSystemRows.contains(t))
            continue;
        const QString key = QStringLiteral("table ") + t;
        QStringList rows = runText(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-D"),
                                                                  QStringLiteral("%Y-%m-%d %H:%M:%S"), path, t})
                               .split(u'\n');
        if (rows.size() > 1)
            std::sort(rows.begin() + 1, rows.end());
        view.sections[key + QStringLiteral(": rows")] = rows.join(u'\n');
        if (!user.contains(t))
            continue;
        view.sections[key + QStringLiteral(": schema")] =
            runText(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), t, QStringLiteral("--no-comments"), path});
        view.sections[key + QStringLiteral(": properties")] = propText(runText(QStringLiteral("mdb-prop"), {path, t}));
    }
    QStringList queries = lines(runText(QStringLiteral("mdb-queries"), {QStringLiteral("-L"), QStringLiteral("-1"), path}));
    queries.sort();
    view.sections[QStringLiteral("queries")] = queries.join(u'\n');
    for (const QString &q : std::as_const(queries)) {
        view.sections[QStringLiteral("query %1: SQL").arg(q)] = partsInOrder(runText(QStringLiteral("mdb-queries"), {path, q}));
        view.sections[QStringLiteral("query %1: properties").arg(q)] = propText(runText(QStringLiteral("mdb-prop"), {path, q}));
    }
    QStringList db;
    for (const char *owner : {"MSysDb", "SummaryInfo", "UserDefined"})
        db << propText(runText(QStringLiteral("mdb-prop"), {path, QLatin1String(owner)}));
    view.sections[QStringLiteral("database: properties")] = db.join(u'\n');
    return view;
}

ReaderView mdbReaderView(const QString &path)
{
    ReaderView view;
    if (mdbReaderDir().isEmpty()) {
        view.unavailable = mdbReaderMissingMessage();
        return view;
    }
    // Blocks of the harness's dump, one per table; when an object's design
    // changes Access moves its DateUpdate on, which is no part of the change
    // to compare.
    static const QRegularExpression dateUpdate(QStringLiteral("DateUpdate=[^|]*"));
    // mdb-reader gives stored properties as raw bytes only; the other two
    // readers decode them (and Access leaves names no property uses in a
    // blob, so bytes may differ where the properties do not).
    static const QRegularExpression lvProp(QStringLiteral("LvProp=[^|]*"));
    QString key = QStringLiteral("head");
    QStringList body;
    auto flush = [&] {
        view.sections[key] = body.join(u'\n');
        body.clear();
    };
    for (QString line : mdbReaderDump(path).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("table "))) {
            flush();
            key = line.section(QStringLiteral(" rows="), 0, 0);
        }
        if (key == QStringLiteral("table \"MSysObjects\""))
            line.replace(dateUpdate, QStringLiteral("DateUpdate=?")).replace(lvProp, QStringLiteral("LvProp=?"));
        body << line;
    }
    flush();
    return view;
}

QStringList changedSections(const ReaderView &before, const ReaderView &after)
{
    std::set<QString> keys;
    for (const auto &[k, v] : before.sections)
        keys.insert(k);
    for (const auto &[k, v] : after.sections)
        keys.insert(k);
    QStringList out;
    for (const QString &k : keys) {
        const auto a = before.sections.find(k), b = after.sections.find(k);
        if (a == before.sections.end() || b == after.sections.end() || a->second != b->second)
            out << k;
    }
    return out;
}

QString sectionDiff(const ReaderView &before, const ReaderView &after, const QString &key)
{
    const auto a = before.sections.find(key), b = after.sections.find(key);
    const QStringList old = a == before.sections.end() ? QStringList() : a->second.split(u'\n');
    const QStringList now = b == after.sections.end() ? QStringList() : b->second.split(u'\n');
    // Lines counted, as a line may stand in a section more than once.
    std::map<QString, int> count;
    for (const QString &l : old)
        --count[l];
    for (const QString &l : now)
        ++count[l];
    QStringList out;
    for (const auto &[line, n] : count)
        for (int i = 0; i < std::abs(n); ++i)
            out << (n < 0 ? u'-' : u'+') + line;
    if (out.isEmpty() && old != now)
        out << QStringLiteral("(the same lines in another order)");
    return out.join(u'\n');
}

} // namespace orv::test
