// The conversion: the Access model read whole, a plan made of it for the
// target (names, types, keys, rules, child tables of complex columns), then
// the target filled step by step inside its one transaction, each step's
// losses noted for the report.

#include "convert.h"
#include "convert_p.h"

#include "accesssource.h"
#include "convertdialect.h"
#include "convertnames.h"
#include "target.h"

#include "dbengine.h"
#include "interrupt.h"
#include "mdbquerysql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <map>

namespace orv {

namespace conversion {

namespace {

using mdb::SqlColumn;
using mdb::SqlExpr;
using mdb::SqlType;

// These two names are requests only. plan() passes both through m_relations after the tables and
// views have taken theirs, so the names in use are those in m_queriesTable and m_reportTable.
const QString kQueriesTable = QStringLiteral("orvale_access_queries");
const QString kReportTable = QStringLiteral("orvale_conversion_report");

// ---- names ----

NameRules namesOf(const Target &t)
{
    // The rules keep a reference to the target, so each NameSpace built from them has to go before
    // the target does. convert() sees to this by declaring the target ahead of the Conversion that
    // holds the namespaces.
    return {t.product(), t.maxNameBytes(), t.namesIgnoreCase(), [&t](const QString &n) { return t.reservedName(n); }};
}

// ---- the report ----

class ReportBuilder {
public:
    // The entry of an object, made on first mention.
    ConvertReport::Entry &entry(const QString &kind, const QString &object)
    {
        // Kind and object are joined with a tab, so a table and a query of the same name get an
        // entry each.
        const QString key = kind + u'\t' + object;
        auto it = m_index.constFind(key);
        if (it == m_index.constEnd()) {
            // The index holds positions rather than pointers because the entries move when their
            // list grows. For the same reason a reference returned from here is good only until
            // the next entry is made.
            it = m_index.insert(key, r().entries.size());
            r().entries.push_back({kind, object, QString(), QString()});
        }
        return r().entries[*it];
    }
    void became(const QString &kind, const QString &object, const QString &what) { entry(kind, object).became = what; }
    void note(const QString &kind, const QString &object, const QString &text)
    {
        ConvertReport::Entry &e = entry(kind, object);
        // Notes add up on one entry, joined with "; ", whereas became() overwrites. copy() relies
        // on that to replace the text plan() gave a table with one that has the row count.
        e.note += (e.note.isEmpty() ? QString() : QStringLiteral("; ")) + text;
    }
    ConvertReport &report() { return m_report; }
    ConvertReportPrivate &data() { return ConvertReportPrivate::of(m_report); }

    // Each table with its fields and indexes after it, then the
    // relationships, queries, linked tables and the database.
    void order(const QStringList &tables)
    {
        // The sort key is a pair: the place of the owning table or of the trailing kind, then the
        // rank inside a table. With 3 tables, the entries of the second table get 1 with rank 0
        // for the table, 1 for fields and 2 for indexes, while relationships get 3, queries 4,
        // linked tables 5 and the database 6.
        auto group = [&](const ConvertReport::Entry &e) -> std::pair<int, int> {
            static const QStringList after = {QStringLiteral("relationship"), QStringLiteral("query"),
                                              QStringLiteral("linked table"), QStringLiteral("database")};
            if (after.contains(e.kind))
                return {int(tables.size()) + int(after.indexOf(e.kind)), 0};
            // An entry that matches no table keeps -1 and so sorts ahead of the first table.
            int owner = -1;
            qsizetype longest = -1;
            for (int i = 0; i < tables.size(); ++i) {
                // Fields and indexes are known as "table.name", so their owner is found by prefix.
                // The longest matching table wins: with tables "A" and "A.B", the entry "A.B.Id"
                // goes to "A.B", whichever of the two is listed first.
                const bool own = e.kind == u"table" ? e.object == tables[i]
                                                    : e.object.startsWith(tables[i] + u'.') && tables[i].size() > longest;
                if (own) {
                    owner = i;
                    longest = tables[i].size();
                }
            }
            return {owner, e.kind == u"table" ? 0 : e.kind == u"field" ? 1 : 2};
        };
        // The sort is stable, so entries with equal keys, such as the fields of one table, stay in
        // the order in which they were first mentioned.
        std::stable_sort(r().entries.begin(), r().entries.end(),
                         [&](const ConvertReport::Entry &a, const ConvertReport::Entry &b) { return group(a) < group(b); });
        // Sorting moved the entries, so the stored positions are stale. Without new ones a later
        // entry() would hand back some other object's entry.
        m_index.clear();
        for (size_t i = 0; i < r().entries.size(); ++i)
            m_index.insert(r().entries[i].kind + u'\t' + r().entries[i].object, i);
    }

private:
    ConvertReportPrivate &r() { return ConvertReportPrivate::of(m_report); }

    ConvertReport m_report;
    QHash<QString, size_t> m_index;
};

QString fieldKey(const QString &table, const QString &field)
{
    // Builds the name under which a field or index is reported. ReportBuilder::order() finds the
    // owner by this same "table." prefix, so the two must change together.
    return table + u'.' + field;
}

// A linked table's connection string as the report may show and keep it: an
// ODBC link may hold its password (PWD=...), which is left out.
QString withoutPasswords(const QString &connect)
{
    // A value in braces is tried first because it may hold semicolons: "PWD={a;b};DATABASE=x"
    // becomes "PWD=(left out);DATABASE=x". A plain value ends at the next semicolon. The keyword
    // is put back as it was written, in whatever case.
    static const QRegularExpression secret(QStringLiteral("\\b(PWD|PASSWORD)=(\\{[^}]*\\}|[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = connect;
    out.replace(secret, QStringLiteral("\\1=(left out)"));
    return out;
}

// ---- the work ----

// A calculated column whose expression translates: made a generated column
// when the target's values of it are the ones Access stored.
struct Calculated {
    size_t column;     // in the plan
    QString sql;
};

// A complex column's child table: one row per value, keyed to its record.
struct ChildWork {
    // Points into the source database, as TableWork::source does, so that database must outlive
    // the work and stay unchanged.
    const SourceColumn *column = nullptr;
    TablePlan plan;
    // Rows are laid out with the record's key first and the values after it, so flatColumns[i]
    // belongs to plan column keys + i.
    size_t keys = 0;                    // the first plan columns: the record's key
    std::vector<int> flatColumns;       // the hidden table's column of each value column, -1: the file inside FileData
    int fileDataColumn = -1;
    QHash<qint32, std::vector<Variant>> owners; // the complex id of a record -> its key values
    // Counts the value rows whose complex id no copied record carries. copyChild() skips them and
    // reports the number.
    qint64 orphans = 0;
};

// What is known of one Access table through the whole run. The planning steps fill it, copy() may
// loosen its plan when rows break a rule, and the index and relationship stages read it
// afterwards. The plan is therefore final only once copy() has returned.
struct TableWork {
    const SourceTable *source = nullptr;
    TablePlan plan;
    // This list and complexIds run parallel to plan.storedColumns(): entry i says where the reader
    // finds stored column i. Whoever adds a stored column during planning must add to both lists
    // as well, or the values shift into the wrong columns.
    std::vector<int> positions;         // per stored plan column: the reader's column
    std::vector<bool> complexIds;       // per stored plan column: the column's complex id rather than its value
    std::vector<Calculated> calculated;
    std::vector<ChildWork> children;
    std::vector<IndexPlan> indexes;
    // Filled once in planChildren() and kept even when relax() later drops the primary key,
    // because the child tables still have the key columns planned from it.
    std::vector<std::pair<size_t, size_t>> keyPositions; // the record's key: (child key index, stored plan column)
    bool copied = false;
};

// Carries out one conversion; run() is called once per object. Failures come back as an error and
// leave the target's transaction open, and the caller then has to abandon it. What merely cannot
// be carried over becomes a note in the report and does not stop the run.
class Conversion {
public:
    // progress is what the stop check reports; it is kept up to date here.
    Conversion(const SourceDatabase &db, Target &target, const ConvertOptions &options, ConvertProgress &progress)
        : m_db(db), m_target(target), m_options(options), m_progress(progress), m_relations(namesOf(target))
    {
    }

    // The order of stages matters: rows are in place before indexes and foreign keys are made over
    // them, and views come after the tables they read. The report is written last, so that it can
    // tell what became of everything before it.
    Result<ConvertReport> run(const QString &targetName)
    {
        m_report.data().target = targetName;
        // The total counts the rows of the tables themselves. Values of complex columns are left
        // out of it, and copyChild() does not add them to rowsDone either, so the two figures stay
        // comparable.
        for (const SourceTable &t : m_db.tables)
            m_progress.rowsTotal += t.rowCount;
        stage(QStringLiteral("Starting"));
        // The target is opened before planning because planning already runs statements on it:
        // defaults and rules are tried out there to see whether the target takes them.
        if (Status s = m_target.begin(m_options.replace()); !s)
            return s.error();
        plan();
        for (TableWork &w : m_work)
            if (Status s = copy(w); !s)
                return s.error();
        stage(QStringLiteral("Indexes"));
        for (TableWork &w : m_work)
            for (const IndexPlan &x : w.indexes)
                if (Status s = index(w, x); !s)
                    return s.error();
        stage(QStringLiteral("Relationships"));
        if (Status s = relationships(); !s)
            return s.error();
        stage(QStringLiteral("Queries"));
        if (Status s = queries(); !s)
            return s.error();
        for (const SourceLink &l : m_db.links) {
            m_report.became(QStringLiteral("linked table"), l.name, QStringLiteral("not copied"));
            m_report.note(QStringLiteral("linked table"), l.name,
                          QStringLiteral("a linked table is not copied: its rows live in %1%2")
                              .arg(withoutPasswords(l.connect), l.sourceTable.isEmpty() || l.sourceTable == l.name
                                                  ? QString()
                                                  : QStringLiteral(" (as '%1')").arg(l.sourceTable)));
            ++m_report.data().linkedTables;
        }
        for (const QString &p : m_db.problems)
            m_report.note(QStringLiteral("database"), m_db.fileName, QStringLiteral("not read: %1").arg(p));
        if (m_target.product() == u"PostgreSQL")
            m_report.note(QStringLiteral("database"), m_db.fileName,
                          QStringLiteral("PostgreSQL compares text with regard to case, where Access does not: a view "
                                         "that compares text, or a unique index on text, may treat letters of "
                                         "another case as Access would not"));
        m_report.became(QStringLiteral("database"), m_db.fileName,
                        QStringLiteral("%1 (%2)").arg(m_target.product(), targetName));
        stage(QStringLiteral("Finishing"));
        QStringList tables;
        for (const SourceTable &t : m_db.tables)
            tables << t.name;
        // Entries were made in the order the work came upon them. They are sorted here, before
        // writeReport(), because the table is written in the order of the list.
        m_report.order(tables);
        if (Status s = writeReport(); !s)
            return s.error();
        // The last point at which a stop still leaves the target as it was; after the commit there
        // is nothing to take back.
        if (interruptRequested())
            return cancelledError();
        if (Status s = m_target.commit(); !s)
            return s.error();
        return m_report.report();
    }

private:
    void stage(const QString &what, const QString &object = {})
    {
        m_progress.stage = what;
        m_progress.object = object;
    }

    // Returns nothing when the target has no counterpart for the type, and planColumns() then
    // leaves the field out with a note.
    std::optional<Target::Type> typeOf(const SourceColumn &c) const
    {
        int jet = c.def.type;
        int precision = c.def.precision, scale = c.def.scale;
        // A calculated column is typed by the result of its expression, not by the type in its own
        // definition.
        if (c.isCalculated()) {
            jet = c.resultType;
            precision = scale = 0; // a calculated Decimal keeps each value's scale with it
        }
        int size = c.size;
        // A hyperlink field defined as short text is asked for as a Memo, the long text type,
        // rather than as text of the field's size.
        if (jet == mdb::JetType::Text && c.def.isHyperlink())
            jet = mdb::JetType::Memo;
        return m_target.typeFor(jet, size, precision, scale);
    }

    // ---- planning ----

    void plan()
    {
        // Tables (and their child tables) first, then what may share their
        // namespace: views, the conversion's own tables, indexes.
        for (const SourceTable &t : m_db.tables) {
            // The order of claims decides who keeps a name when two want the same one. Tables go
            // first and so have first choice; child tables, views, the two tables of the
            // conversion and ordinary indexes follow and have to give way.
            QString why;
            TableWork w;
            w.source = &t;
            w.plan.name = m_relations.claim(t.name, &why);
            m_report.became(QStringLiteral("table"), t.name, QStringLiteral("table \"%1\"").arg(w.plan.name));
            w.plan.comment = t.description;
            if (!why.isEmpty())
                m_report.note(QStringLiteral("table"), t.name, QStringLiteral("named \"%1\": %2").arg(w.plan.name, why));
            // The list grows only in this loop. Later steps keep references and pointers to its
            // elements, as workOf() returns them, and these would dangle if a table were added
            // afterwards.
            m_work.push_back(std::move(w));
        }
        for (TableWork &w : m_work)
            planColumns(w);
        for (TableWork &w : m_work)
            planChildren(w);
        for (const SourceQuery &q : m_db.queries) {
            // Other kinds of query cannot become views, so they claim no name here. view() refuses
            // them by the same test before it would look a name up.
            if (q.kind != mdb::QueryKind::Select && q.kind != mdb::QueryKind::Union)
                continue;
            QString why;
            m_viewNames.insert(q.name, m_relations.claim(q.name, &why));
            if (!why.isEmpty())
                m_report.note(QStringLiteral("query"), q.name, QStringLiteral("named \"%1\": %2").arg(m_viewNames.value(q.name), why));
        }
        m_queriesTable = m_relations.claim(kQueriesTable);
        m_reportTable = m_relations.claim(kReportTable);
        for (TableWork &w : m_work)
            planIndexes(w);
        planForeignKeys();
    }

    SqlColumn sqlColumn(const TargetColumn &c) const { return SqlColumn{c.name, c.sqlType, c.accessName}; }
    std::vector<SqlColumn> sqlColumns(const TablePlan &p) const
    {
        std::vector<SqlColumn> out;
        for (const TargetColumn &c : p.columns)
            out.push_back(sqlColumn(c));
        return out;
    }
    // Finds the target's column for an Access field name, without regard to case. Columns with an
    // empty accessName are passed over, so an empty name finds nothing. The pointer is good only
    // until a column is added to the plan.
    const TargetColumn *planColumn(const TablePlan &p, const QString &accessName) const
    {
        for (const TargetColumn &c : p.columns)
            if (!c.accessName.isEmpty() && c.accessName.compare(accessName, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    // A column definition the target must take as it is; its refusal, if any.
    Status tryColumn(const TargetColumn &c, const QString &extra)
    {
        // The four texts go in with one arg() call, which replaces them in a single pass. A
        // default that itself contains something like "%1" therefore stays as it is.
        return m_target.trial(QStringLiteral("CREATE TEMP TABLE %1 (%2 %3 %4)")
                                  .arg(m_target.quote(QStringLiteral("orvale probe")), m_target.quote(c.name), c.type, extra));
    }

    // Plans the ordinary columns in passes. The columns come first, then the rules and
    // calculations that may name any of them, then the primary key, and last the places the values
    // are read from. Complex columns are left to planChildren().
    void planColumns(TableWork &w)
    {
        const SourceTable &t = *w.source;
        NameSpace names(namesOf(m_target));
        const bool sqlite = m_target.product() == u"SQLite";
        const SourceIndex *pk = t.primaryKey();
        for (const SourceColumn &c : t.columns) {
            const QString key = fieldKey(t.name, c.name);
            if (c.isComplex())
                continue; // planChildren
            // Fields left out here still get a report entry. Having no plan column, they also
            // cause the primary key, indexes and relationships that use them to be dropped further
            // on, since planColumn() finds nothing for them.
            if (!c.unreadable.isEmpty()) {
                m_report.became(QStringLiteral("field"), key, QStringLiteral("not copied"));
                m_report.note(QStringLiteral("field"), key, c.unreadable);
                continue;
            }
            const auto type = typeOf(c);
            if (!type) {
                m_report.became(QStringLiteral("field"), key, QStringLiteral("not copied"));
                m_report.note(QStringLiteral("field"), key,
                              QStringLiteral("its type (0x%1) has no counterpart in %2").arg(c.def.type, 2, 16, QChar(u'0')).arg(m_target.product()));
                continue;
            }
            TargetColumn tc;
            QString why;
            tc.name = names.claim(c.name, &why);
            if (!why.isEmpty())
                m_report.note(QStringLiteral("field"), key, QStringLiteral("named \"%1\": %2").arg(tc.name, why));
            tc.accessName = c.name;
            tc.type = type->name;
            tc.kind = type->kind;
            tc.sqlType = type->sqlType;
            tc.comment = c.description;
            // A Yes/No value is never Null in Access, and No unless given.
            const bool yesNo = c.def.type == mdb::JetType::Boolean && !c.isCalculated();
            // Calculated columns get no NOT NULL even when marked required, as their values come
            // from an expression.
            tc.notNull = (c.required || yesNo) && !c.isCalculated();
            QString became = QStringLiteral("column \"%1\" %2").arg(tc.name, type->name);
            if (c.isAutoNumber()) {
                // SQLite numbers rows by itself only in a single-column INTEGER PRIMARY KEY, so an
                // AutoNumber counts on there only when it is the whole key. In a key of two fields
                // it keeps its values and gets a note instead. PostgreSQL can make it an identity
                // column in either case.
                const bool soleKey = pk && pk->columns.size() == 1 && pk->columns[0].name.compare(c.name, Qt::CaseInsensitive) == 0;
                if (sqlite && soleKey) {
                    w.plan.countingKey = true;
                    became += QStringLiteral(", the rowid, numbered on (AUTOINCREMENT)");
                } else if (sqlite) {
                    m_report.note(QStringLiteral("field"), key,
                                  QStringLiteral("AutoNumber: SQLite numbers only a table's one INTEGER PRIMARY KEY, so "
                                                 "the values are kept but new rows get no number of their own"));
                } else {
                    tc.identity = true;
                    became += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
                }
            }
            if (c.isAutoGuid()) {
                // Random blobs of 4, 2, 2, 2 and 6 bytes make 16 bytes, written in hex as groups
                // of 8, 4, 4, 4 and 12 digits: the braced, upper-case text form of a GUID.
                // PostgreSQL has a function of its own for this.
                tc.defaultSql = sqlite ? QStringLiteral("'{' || upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) "
                                                        "|| '-' || upper(hex(randomblob(2))) || '-' || "
                                                        "upper(hex(randomblob(2))) || '-' || upper(hex(randomblob(6))) || '}'")
                                       : QStringLiteral("gen_random_uuid()");
                became += QStringLiteral(", a new GUID for each new row");
            } else if (!c.defaultValue.trimmed().isEmpty()) {
                // This needs the name, type and kind set above, since the default is tried on a
                // column of exactly that definition.
                planDefault(tc, c, key);
            } else if (yesNo) {
                tc.defaultSql = m_target.dialect().boolean(false).sql;
            }
            if (c.isCalculated())
                became += QStringLiteral(", calculated");
            m_report.became(QStringLiteral("field"), key, became);
            w.plan.columns.push_back(tc);
        }
        // Rules and calculations name the table's columns.
        const std::vector<SqlColumn> columns = sqlColumns(w.plan);
        for (size_t i = 0; i < w.plan.columns.size(); ++i) {
            const TargetColumn &tc = w.plan.columns[i];
            // The lookup cannot fail: each plan column so far was made from a field of this table
            // and carries its name. Columns for complex ids are added later, in planChildren().
            const SourceColumn &c = *t.column(tc.accessName);
            const QString key = fieldKey(t.name, c.name);
            // A CHECK refuses a row only when its condition is false. For Null the comparison
            // gives Null, so this rule stops empty text and leaves Null to the Required setting.
            if (!c.allowZeroLength && tc.kind == ValueKind::Text && !c.isCalculated())
                addCheck(w, tc, QStringLiteral("(%1 <> '')").arg(m_target.quote(tc.name)), QString(),
                         QStringLiteral("AllowZeroLength No (no empty text) of field '%1'").arg(c.name), key);
            if (!c.validationRule.trimmed().isEmpty()) {
                SqlExpr subject;
                subject.sql = m_target.quote(tc.name);
                subject.type = tc.sqlType;
                // The field itself is passed as the subject because an Access field rule may leave
                // it out: a rule of ">0" on Price has to come out as a comparison with the Price
                // column.
                auto rule = mdb::translateRule(c.validationRule, subject, columns, m_target.dialect());
                const QString origin = QStringLiteral("ValidationRule '%1' of field '%2'").arg(c.validationRule, c.name);
                if (!rule)
                    m_report.note(QStringLiteral("field"), key,
                                  QStringLiteral("ValidationRule '%1' is not kept: %2").arg(c.validationRule, rule.error().description));
                else if (rule->clock && sqlite)
                    m_report.note(QStringLiteral("field"), key,
                                  QStringLiteral("ValidationRule '%1' is not kept: it reads the clock, which SQLite "
                                                 "allows in no rule").arg(c.validationRule));
                else
                    addCheck(w, tc, rule->sql, c.validationText, origin, key);
            }
            if (c.isCalculated()) {
                // Here a reading of the clock rules the expression out for both targets, as a
                // generated column must give the same value each time. What translates is only a
                // candidate: generate() decides once the rows are there to compare with.
                auto e = mdb::translateExpression(c.expression, columns, m_target.dialect());
                if (!e)
                    m_report.note(QStringLiteral("field"), key,
                                  QStringLiteral("calculated: kept as the values Access stored, as its expression '%1' "
                                                 "does not translate (%2)").arg(c.expression, e.error().description));
                else if (e->clock)
                    m_report.note(QStringLiteral("field"), key,
                                  QStringLiteral("calculated: kept as the values Access stored, as its expression '%1' "
                                                 "reads the clock").arg(c.expression));
                else
                    w.calculated.push_back({i, e->sql});
            }
        }
        if (!t.validationRule.trimmed().isEmpty()) {
            auto rule = mdb::translateExpression(t.validationRule, columns, m_target.dialect());
            if (!rule)
                m_report.note(QStringLiteral("table"), t.name,
                              QStringLiteral("ValidationRule '%1' is not kept: %2").arg(t.validationRule, rule.error().description));
            else if (rule->clock && sqlite)
                m_report.note(QStringLiteral("table"), t.name,
                              QStringLiteral("ValidationRule '%1' is not kept: it reads the clock, which SQLite allows "
                                             "in no rule").arg(t.validationRule));
            else
                addCheck(w, nullptr, rule->sql, t.validationText,
                         QStringLiteral("ValidationRule '%1' of table '%2'").arg(t.validationRule, t.name), t.name);
        }
        if (pk) {
            // The key is kept whole or not at all. If (OrderId, Part) lost Part, a key on OrderId
            // alone would refuse the second row of each order.
            bool whole = true;
            for (const IndexColumn &k : pk->columns) {
                const TargetColumn *c = planColumn(w.plan, k.name);
                if (!c) {
                    whole = false;
                    break;
                }
                w.plan.primaryKey.push_back({c->name, k.descending});
            }
            if (!whole) {
                w.plan.primaryKey.clear();
                // The counting key goes with the primary key, since in SQLite it is the key column
                // that does the numbering.
                w.plan.countingKey = false;
                m_report.note(QStringLiteral("table"), t.name,
                              QStringLiteral("its primary key is not kept: a field of it is not copied"));
            }
            // Access keeps no Null in a key (SQLite would, in one that is not an INTEGER).
            for (const KeyPart &k : w.plan.primaryKey)
                for (TargetColumn &c : w.plan.columns)
                    if (c.name == k.column)
                        c.notNull = true;
        }
        // Values come from the reader's columns.
        for (const TargetColumn *c : w.plan.storedColumns()) {
            // Nothing is generated yet, so the stored columns are all the plan columns. generate()
            // changes that later, but only after load() has used these positions for the last
            // time.
            w.positions.push_back(t.column(c->accessName)->position);
            w.complexIds.push_back(false);
        }
    }

    // The overload for rules of a whole table: nullptr stands in for the column. It passes on a
    // column without a name, and the empty name is what marks a table rule from here on.
    void addCheck(TableWork &w, std::nullptr_t, const QString &sql, const QString &text, const QString &origin,
                  const QString &noteKey)
    {
        TargetColumn none;
        addCheck(w, none, sql, text, origin, noteKey);
    }
    // A rule, if the target takes it: its ValidationText becomes the
    // constraint's name (the name SQLite tells when a row breaks it) where
    // the target takes that name.
    void addCheck(TableWork &w, const TargetColumn &column, const QString &sql, const QString &text,
                  const QString &origin, const QString &noteKey)
    {
        const QString kind = column.name.isEmpty() ? QStringLiteral("table") : QStringLiteral("field");
        // The trial table has all the columns planned so far, not just the one with the rule,
        // because a rule may name other fields.
        QStringList all;
        for (const TargetColumn &c : w.plan.columns)
            all << m_target.quote(c.name) + u' ' + c.type;
        if (Status s = m_target.trial(QStringLiteral("CREATE TEMP TABLE %1 (%2, CHECK (%3))")
                                          .arg(m_target.quote(QStringLiteral("orvale probe")), all.join(QStringLiteral(", ")), sql));
            !s) {
            // A refused rule costs only the rule: the table is still made, and the report names
            // the rule and the target's reason.
            m_report.note(kind, noteKey, QStringLiteral("%1 is not kept: %2 refuses it (%3)").arg(origin, m_target.product(),
                                                                                                   s.error().description));
            return;
        }
        CheckConstraint k;
        k.column = column.name;
        k.sql = sql;
        k.origin = origin;
        // A limit of zero or less means that names may have any length. The text is then taken as
        // it stands and may be empty, as it is for the AllowZeroLength rule.
        if (m_target.maxNameBytes() <= 0) {
            k.name = text; // SQLite tells a rule's name when a row breaks it
        } else {
            // A table's rules have names of their own: the text where it fits
            // and is free, and else the text goes with the rule as its comment.
            auto names = m_checkNames.find(w.plan.name);
            if (names == m_checkNames.end())
                names = m_checkNames.insert(w.plan.name, NameSpace(namesOf(m_target)));
            const QString fallback = (column.name.isEmpty() ? w.plan.name : column.name) + QStringLiteral("_check");
            // The length is measured in UTF-8 bytes, as the limit is: 40 letters of two bytes each
            // need 80. Text that is too long or already taken is kept whole in the comment, and
            // the constraint is called, for example, "Price_check" for a column or "Orders_check"
            // for a table.
            if (!text.isEmpty() && text.toUtf8().size() <= m_target.maxNameBytes() && !names->taken(text)) {
                k.name = names->claim(text);
            } else {
                k.name = names->claim(fallback);
                k.comment = text;
            }
        }
        w.plan.checks.push_back(k);
    }

    void planDefault(TargetColumn &tc, const SourceColumn &c, const QString &key)
    {
        // Translates and then tries the default. On either refusal the column is left without this
        // default and the report says why.
        auto d = mdb::translateDefault(c.defaultValue, m_target.dialect());
        if (!d) {
            m_report.note(QStringLiteral("field"), key,
                          QStringLiteral("DefaultValue '%1' is not kept: %2").arg(c.defaultValue, d.error().description));
            return;
        }
        QString sql = d->sql;
        // Access writes a Yes/No's default as a number as often as as a word.
        if (tc.kind == ValueKind::Boolean && d->type == SqlType::Number)
            sql = m_target.dialect().boolean(sql != u"0").sql;
        if (Status s = tryColumn(tc, QStringLiteral("DEFAULT (%1)").arg(sql)); !s) {
            m_report.note(QStringLiteral("field"), key,
                          QStringLiteral("DefaultValue '%1' is not kept: %2 refuses it (%3)")
                              .arg(c.defaultValue, m_target.product(), s.error().description));
            return;
        }
        tc.defaultSql = sql;
    }

    // Complex columns: a child table each, keyed to its record by the
    // record's primary key, or (without one) by the complex id kept in the
    // record as a column of its own.
    void planChildren(TableWork &w)
    {
        const SourceTable &t = *w.source;
        // Pairs each key part with the stored column that holds it. With a key of (OrderId, Part)
        // and columns Part, OrderId, Qty, the pairs are (0, 1) and (1, 0). The list points to the
        // plan's columns, so it is used up here, before the loop below may add a column and move
        // them.
        const auto stored = w.plan.storedColumns();
        for (size_t k = 0; k < w.plan.primaryKey.size(); ++k)
            for (size_t s = 0; s < stored.size(); ++s)
                if (stored[s]->name == w.plan.primaryKey[k].column)
                    w.keyPositions.emplace_back(k, s);
        for (const SourceColumn &c : t.columns) {
            if (!c.isComplex())
                continue;
            const QString key = fieldKey(t.name, c.name);
            const mdb::ComplexColumn &x = c.extra.complex;
            if (!c.extra.hasValues()) {
                m_report.became(QStringLiteral("field"), key, QStringLiteral("not copied"));
                m_report.note(QStringLiteral("field"), key,
                              QStringLiteral("its values cannot be read: %1").arg(
                                  !c.unreadable.isEmpty() ? c.unreadable : x.problem));
                continue;
            }
            // Opened here just for the column definitions of the hidden table. copyChild() opens
            // it again to read the rows. The reference taken below lives as long as this reader,
            // that is, for one round of the loop.
            auto flat = openComplexRows(m_db, c);
            if (!flat) {
                m_report.became(QStringLiteral("field"), key, QStringLiteral("not copied"));
                m_report.note(QStringLiteral("field"), key, QStringLiteral("its values cannot be read: %1").arg(flat.error().description));
                continue;
            }
            const std::vector<mdb::ColumnDef> &flatColumns = flat->reader->columns();
            ChildWork child;
            child.column = &c;
            QString childName, what;
            // A history is named after the field whose versions it holds, not after its own
            // column: field Notes of table Items gives "Items_Notes_history". The other kinds use
            // the complex column's name, as in "Items_Files".
            if (x.kind == mdb::ComplexKind::VersionHistory) {
                childName = t.name + u'_' + x.versionedField + QStringLiteral("_history");
                what = QStringLiteral("the version history of field '%1'").arg(x.versionedField);
            } else {
                childName = t.name + u'_' + c.name;
                what = x.kind == mdb::ComplexKind::Attachment ? QStringLiteral("the attached files")
                                                                : QStringLiteral("the values");
            }
            QString why;
            child.plan.name = m_relations.claim(childName, &why);
            // The key columns claim their names before the value columns do, so when a record's
            // key is called "Value" it is the column of values that has to take another name.
            NameSpace names(namesOf(m_target));
            // The record's key.
            if (!w.plan.primaryKey.empty()) {
                for (const KeyPart &k : w.plan.primaryKey) {
                    for (size_t i = 0; i < w.plan.columns.size(); ++i) {
                        const TargetColumn &pc = w.plan.columns[i];
                        if (pc.name != k.column)
                            continue;
                        // Starting from a copy gives the child column the very type of the key it
                        // refers to. What belongs to the record alone is then cleared: a child row
                        // must repeat its record's key, so it may not get a number or a default of
                        // its own.
                        TargetColumn kc = pc;
                        kc.name = names.claim(pc.name);
                        kc.accessName.clear();
                        kc.identity = false;
                        kc.defaultSql.clear();
                        kc.generatedSql.clear();
                        kc.comment.clear();
                        kc.notNull = true;
                        child.plan.columns.push_back(kc);
                        ++child.keys;
                    }
                }
            } else {
                // No key: the record keeps the complex id, which its child rows name.
                TargetColumn id;
                id.name = idColumnName(w, c.name);
                // With the field's name here, notes about this column land on the entry of the
                // complex field, and planColumn() finds the column under that name too.
                id.accessName = c.name;
                const auto type = m_target.typeFor(mdb::JetType::Long, 0, 0, 0);
                id.type = type->name;
                id.kind = ValueKind::Integer;
                id.sqlType = SqlType::Number;
                // Column, position and flag are added together to keep the three lists in step.
                // The flag tells load() to ask the reader for the complex id instead of the value.
                w.plan.columns.push_back(id);
                w.positions.push_back(c.position);
                w.complexIds.push_back(true);
                // A foreign key may only refer to columns known to be unique, and without a
                // primary key nothing else makes this one so. Being in w.indexes, the index is
                // made in the index stage, ahead of the foreign keys.
                IndexPlan unique;
                unique.table = w.plan.name;
                unique.unique = true;
                unique.columns = {{id.name, false}};
                unique.name = m_relations.claim(w.plan.name + u'_' + id.name);
                w.indexes.push_back(unique);
                m_report.note(QStringLiteral("field"), key,
                              QStringLiteral("the table has no primary key: the record keeps the number that ties it "
                                             "to its values, as column \"%1\"").arg(id.name));
                TargetColumn kc = id;
                kc.name = names.claim(id.name);
                kc.accessName.clear();
                kc.notNull = true;
                child.plan.columns.push_back(kc);
                child.keys = 1;
            }
            // Adds to the plan and to flatColumns together, so the two keep matching. A type the
            // target lacks adds to neither.
            auto valueColumn = [&](const QString &wanted, int flatColumn, int jetType, int size) {
                const auto type = m_target.typeFor(jetType, size, 0, 0);
                if (!type)
                    return;
                TargetColumn v;
                v.name = names.claim(wanted);
                v.type = type->name;
                v.kind = type->kind;
                v.sqlType = type->sqlType;
                child.plan.columns.push_back(v);
                child.flatColumns.push_back(flatColumn);
            };
            // Text sizes are in bytes. Jet 3 stores one byte per character and later formats two,
            // so a size of 100 is 100 characters in the first and 50 in the second.
            auto textSize = [&](int column) {
                const mdb::ColumnDef &d = flatColumns[size_t(column)];
                return m_db.jet3 ? d.size : d.size / 2;
            };
            // Gives the position of a hidden-table column by name, or -1 when there is none; the
            // attachment columns below are added only where they are found.
            auto named = [&](const char *name) {
                for (size_t i = 0; i < flatColumns.size(); ++i)
                    if (flatColumns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                        return int(i);
                return -1;
            };
            // This case does not use valueColumn() because the column's own precision and scale
            // have to be passed along, which a Decimal needs.
            if (x.kind == mdb::ComplexKind::MultiValue) {
                const mdb::ColumnDef &d = flatColumns[size_t(x.valueColumn)];
                const auto type = m_target.typeFor(d.type, textSize(x.valueColumn), d.precision, d.scale);
                if (type) {
                    TargetColumn v;
                    v.name = names.claim(QStringLiteral("Value"));
                    v.type = type->name;
                    v.kind = type->kind;
                    v.sqlType = type->sqlType;
                    child.plan.columns.push_back(v);
                    child.flatColumns.push_back(x.valueColumn);
                }
            } else if (x.kind == mdb::ComplexKind::Attachment) {
                const int fileName = named("FileName"), fileType = named("FileType"), fileData = named("FileData");
                if (fileName >= 0)
                    valueColumn(QStringLiteral("FileName"), fileName, mdb::JetType::Text, textSize(fileName));
                if (fileType >= 0)
                    valueColumn(QStringLiteral("FileType"), fileType, mdb::JetType::Text, textSize(fileType));
                if (fileData >= 0) {
                    valueColumn(QStringLiteral("FileData"), fileData, mdb::JetType::Ole, 0);
                    // A position in the child's plan, key columns included. copyChild() compares
                    // it with keys + i to know which value is a file to be unpacked.
                    child.fileDataColumn = int(child.plan.columns.size()) - 1;
                }
            } else {
                valueColumn(x.versionedField, x.valueColumn, mdb::JetType::Memo, 0);
                valueColumn(QStringLiteral("Modified"), x.dateColumn, mdb::JetType::DateTime, 0);
            }
            ForeignKey fk;
            fk.name = w.plan.name + u'_' + c.name;
            // Constraint names of this kind need to be unique only within their table, and a child
            // table has this one foreign key, so a fixed short name cannot clash.
            if (m_target.maxNameBytes() > 0 && fk.name.toUtf8().size() > m_target.maxNameBytes())
                fk.name = QStringLiteral("record");
            fk.table = child.plan.name;
            fk.referencedTable = w.plan.name;
            for (size_t k = 0; k < child.keys; ++k) {
                fk.columns << child.plan.columns[k].name;
                // Without a primary key the record's column is the complex id, which was added
                // last just above. Nothing may be added to the record's columns between that step
                // and this one, or back() would name a different column.
                fk.referencedColumns << (w.plan.primaryKey.empty() ? w.plan.columns.back().name : w.plan.primaryKey[k].column);
            }
            fk.onDelete = fk.onUpdate = QStringLiteral("CASCADE");
            fk.origin = QStringLiteral("the tie of %1 to their record").arg(what);
            // The target reports trouble by its own table and constraint names. This entry leads
            // relationships() back to the Access field that the note is about.
            m_foreignKeyOrigin.insert(fk.table + u'\t' + fk.name, {QStringLiteral("field"), key});
            child.plan.foreignKeys.push_back(fk);
            // Neither SQLite nor PostgreSQL indexes the referring side of a foreign key by itself.
            // Without this index, deleting a record would search the whole child table for the
            // rows to delete with it.
            IndexPlan byRecord;
            byRecord.table = child.plan.name;
            for (size_t k = 0; k < child.keys; ++k)
                byRecord.columns.push_back({child.plan.columns[k].name, false});
            byRecord.name = m_relations.claim(child.plan.name + QStringLiteral("_record"));
            m_childIndexes.push_back(byRecord);
            QString became = QStringLiteral("table \"%1\": %2, one row each, tied to the record by %3")
                                 .arg(child.plan.name, what, fk.columns.join(QStringLiteral(", ")));
            m_report.became(QStringLiteral("field"), key, became);
            if (!why.isEmpty())
                m_report.note(QStringLiteral("field"), key, QStringLiteral("table named \"%1\": %2").arg(child.plan.name, why));
            w.children.push_back(std::move(child));
        }
    }

    // Finds a free column name by counting up from 2: "Files", then "Files_2", then "Files_3". The
    // complex field itself has no plan column, so its own name is usually still free.
    QString idColumnName(const TableWork &w, const QString &wanted) const
    {
        QString name = wanted;
        for (int n = 2;; ++n) {
            bool taken = false;
            for (const TargetColumn &c : w.plan.columns)
                taken = taken || (m_target.namesIgnoreCase() ? c.name.compare(name, Qt::CaseInsensitive) == 0 : c.name == name);
            if (!taken)
                return name;
            name = wanted + QStringLiteral("_%1").arg(n);
        }
    }

    void planIndexes(TableWork &w)
    {
        const SourceTable &t = *w.source;
        // Holds the keys made so far for this table, each with whether it is unique. It starts
        // with the primary key, so a second unique index on the same columns is recognised as a
        // repeat.
        std::vector<std::pair<std::vector<KeyPart>, bool>> made;
        if (!w.plan.primaryKey.empty())
            made.emplace_back(w.plan.primaryKey, true);
        for (const SourceIndex &x : t.indexes) {
            const QString key = fieldKey(t.name, x.name);
            if (x.primary && !w.plan.primaryKey.empty()) {
                m_report.became(QStringLiteral("index"), key, QStringLiteral("the primary key of \"%1\"").arg(w.plan.name));
                continue;
            }
            if (!x.problem.isEmpty()) {
                m_report.became(QStringLiteral("index"), key, QStringLiteral("not made"));
                m_report.note(QStringLiteral("index"), key, x.problem);
                continue;
            }
            IndexPlan p;
            p.table = w.plan.name;
            p.unique = x.unique || x.primary;
            // An index is dropped when one of its columns is missing rather than made on the rest:
            // a unique index on fewer columns would refuse rows that Access allows.
            QStringList missing;
            for (const IndexColumn &k : x.columns) {
                const TargetColumn *c = planColumn(w.plan, k.name);
                if (!c)
                    missing << k.name;
                else
                    p.columns.push_back({c->name, k.descending});
            }
            if (!missing.isEmpty()) {
                m_report.became(QStringLiteral("index"), key, QStringLiteral("not made"));
                const SourceColumn *sc = t.column(missing.first());
                m_report.note(QStringLiteral("index"), key,
                              sc && sc->isComplex() ? QStringLiteral("it indexes a field whose values became a table of their own")
                                                    : QStringLiteral("it indexes a field that is not copied"));
                continue;
            }
            bool duplicate = false;
            // Two indexes count as the same when columns, their order, their directions and
            // uniqueness all agree. One on (City, Name) does not replace one on (Name, City), and
            // a plain index is kept beside a unique one on the same columns.
            for (const auto &[columns, unique] : made) {
                if (unique != p.unique || columns.size() != p.columns.size())
                    continue;
                bool same = true;
                for (size_t i = 0; i < columns.size(); ++i)
                    same = same && columns[i].column == p.columns[i].column && columns[i].descending == p.columns[i].descending;
                duplicate = duplicate || same;
            }
            if (duplicate) {
                m_report.became(QStringLiteral("index"), key, QStringLiteral("not made twice"));
                m_report.note(QStringLiteral("index"), key, QStringLiteral("another index has the same keys"));
                continue;
            }
            // Without the unique rule Nulls change nothing; an ordinary index may leave them out.
            if (x.ignoreNulls && !p.unique) {
                // For an index on City and Name this gives the condition that both are not Null,
                // so a row with a Null in either one is left out of the index.
                QStringList present;
                for (const KeyPart &k : p.columns)
                    present << QStringLiteral("%1 IS NOT NULL").arg(m_target.quote(k.column));
                p.where = present.join(QStringLiteral(" AND "));
            }
            QString why;
            // Access names indexes per table, so many tables may have one of the same name. Here
            // they share a namespace with tables and views, hence the table's name in front: index
            // City of table Orders asks for "Orders_City".
            p.name = m_relations.claim(w.plan.name + u'_' + x.name, &why);
            m_report.became(QStringLiteral("index"), key,
                            QStringLiteral("%1index \"%2\"").arg(p.unique ? QStringLiteral("unique ") : QString(), p.name));
            if (!why.isEmpty())
                m_report.note(QStringLiteral("index"), key, QStringLiteral("named \"%1\": %2").arg(p.name, why));
            if (x.primary)
                m_report.note(QStringLiteral("index"), key, QStringLiteral("the primary key is kept as a unique index"));
            made.emplace_back(p.columns, p.unique);
            w.indexes.push_back(p);
        }
    }

    // Finds a table by its Access name without regard to case, or returns null for one that is not
    // being converted, such as a linked or system table.
    TableWork *workOf(const QString &accessTable)
    {
        for (TableWork &w : m_work)
            if (w.source->name.compare(accessTable, Qt::CaseInsensitive) == 0)
                return &w;
        return nullptr;
    }

    void planForeignKeys()
    {
        // Foreign key names are kept apart per table, in a namespace made when a table's first
        // relationship comes up. They do not compete with the names in m_relations.
        QHash<QString, NameSpace> constraintNames;
        for (const SourceRelationship &r : m_db.relationships) {
            TableWork *from = workOf(r.table), *to = workOf(r.referencedTable);
            if (!from || !to)
                continue; // a relationship of system or linked tables
            const QString kind = QStringLiteral("relationship");
            if (!r.enforced()) {
                m_report.became(kind, r.name, QStringLiteral("no foreign key"));
                m_report.note(kind, r.name, QStringLiteral("Access does not enforce it, so no foreign key is made"));
                continue;
            }
            ForeignKey fk;
            QStringList missing;
            for (qsizetype i = 0; i < r.columns.size(); ++i) {
                const TargetColumn *a = planColumn(from->plan, r.columns[i]);
                // value() gives an empty string when the referenced list is shorter, and
                // planColumn() finds nothing for that, so an uneven pair counts as missing instead
                // of reading past the end.
                const TargetColumn *b = planColumn(to->plan, r.referencedColumns.value(i));
                // Names the field that is not there: the referenced one when only that side is
                // missing, and otherwise the referring one.
                if (!a || !b)
                    missing << (a ? r.referencedColumns.value(i) : r.columns[i]);
                else {
                    fk.columns << a->name;
                    fk.referencedColumns << b->name;
                }
            }
            if (!missing.isEmpty() || fk.columns.isEmpty()) {
                m_report.became(kind, r.name, QStringLiteral("no foreign key"));
                m_report.note(kind, r.name, QStringLiteral("a field of it is not copied (%1)").arg(missing.join(QStringLiteral(", "))));
                continue;
            }
            auto names = constraintNames.find(from->plan.name);
            if (names == constraintNames.end())
                names = constraintNames.insert(from->plan.name, NameSpace(namesOf(m_target)));
            QString why;
            fk.name = names->claim(r.name, &why);
            fk.table = from->plan.name;
            fk.referencedTable = to->plan.name;
            // When both are set, cascading deletes win over setting Null. Where neither applies
            // the action stays empty and is not mentioned in the report.
            if (r.cascadeDeletes())
                fk.onDelete = QStringLiteral("CASCADE");
            else if (r.deletesSetNull())
                fk.onDelete = QStringLiteral("SET NULL");
            if (r.cascadeUpdates())
                fk.onUpdate = QStringLiteral("CASCADE");
            fk.origin = QStringLiteral("relationship '%1'").arg(r.name);
            QString became = QStringLiteral("foreign key \"%1\" of \"%2\" (%3) to \"%4\" (%5)")
                                 .arg(fk.name, fk.table, fk.columns.join(QStringLiteral(", ")), fk.referencedTable,
                                      fk.referencedColumns.join(QStringLiteral(", ")));
            if (!fk.onDelete.isEmpty())
                became += QStringLiteral(" ON DELETE ") + fk.onDelete;
            if (!fk.onUpdate.isEmpty())
                became += QStringLiteral(" ON UPDATE ") + fk.onUpdate;
            m_report.became(kind, r.name, became);
            if (!why.isEmpty())
                m_report.note(kind, r.name, QStringLiteral("named \"%1\": %2").arg(fk.name, why));
            // Unknown bits lead to a note and nothing more; the foreign key is still made.
            // Attributes of 0x1100 pass silently, while 0x4100 is noted with 0x4000, the part
            // outside this set.
            const quint32 known = 0x1 | 0x2 | 0x4 | 0x100 | 0x1000 | 0x2000 | 0x1000000 | 0x2000000;
            if (r.attributes & ~known)
                m_report.note(kind, r.name, QStringLiteral("its attributes 0x%1 hold bits this program does not know")
                                                .arg(r.attributes & ~known, 0, 16));
            m_foreignKeyOrigin.insert(fk.table + u'\t' + fk.name, {kind, r.name});
            from->plan.foreignKeys.push_back(fk);
        }
    }

    // ---- copying ----

    // The rows of a table into its plan, again from the start after each
    // refusal the plan can meet by leaving a rule out (a Required field that
    // holds Null, a key the rows repeat).
    Status copy(TableWork &w)
    {
        const SourceTable &t = *w.source;
        stage(QStringLiteral("Copying rows"), t.name);
        // Each attempt makes the table and loads it behind a mark, so a failed one can be undone
        // without losing the tables already copied.
        for (int attempt = 0;; ++attempt) {
            if (Status s = m_target.mark(QStringLiteral("table")); !s)
                return s;
            const qint64 before = m_progress.rowsDone;
            auto loaded = load(w);
            if (loaded) {
                if (Status s = m_target.dropMark(QStringLiteral("table")); !s)
                    return s;
                m_copiedRows += *loaded;
                break;
            }
            const Error e = loaded.error();
            // The rows of the failed attempt are taken back from the progress, or they would be
            // counted twice.
            m_progress.rowsDone = before;
            // relax() returns true only after it has loosened the plan, and there is one NOT NULL
            // per column and one primary key to give up, so the loop must end. The limit backs
            // this up: with 5 columns, the attempt numbered 8 is the last. A stop by the user is
            // not retried.
            if (e.number == ErrorNumber::Cancelled || attempt > int(w.plan.columns.size()) + 2 || !relax(w, e.description))
                return e;
            if (Status s = m_target.backToMark(QStringLiteral("table")); !s)
                return s;
            if (Status s = m_target.dropMark(QStringLiteral("table")); !s)
                return s;
            // The next attempt fills these again. Entries from rows that were undone must not be
            // left to claim child values.
            for (ChildWork &c : w.children)
                c.owners.clear();
        }
        m_report.became(QStringLiteral("table"), t.name, QStringLiteral("table \"%1\", %2 rows").arg(w.plan.name).arg(m_lastRows));
        ++m_report.data().tables;
        // From here on the order counts. generate() may drop the table and make it again, so
        // completing the table and setting its counters come after it, or their effect would be
        // lost with the old table. The child tables come last, as they need the owners that load()
        // collected.
        if (Status s = generate(w); !s)
            return s;
        std::vector<TargetNote> notes;
        if (Status s = m_target.completeTable(w.plan, notes); !s)
            return s;
        for (const TargetNote &n : notes)
            noteFor(w, n);
        if (Status s = continueCounters(w); !s)
            return s;
        for (ChildWork &c : w.children)
            if (Status s = copyChild(w, c); !s)
                return s;
        return {};
    }

    // Leaves out the rule the target's refusal names; false when it names none.
    bool relax(TableWork &w, const QString &why)
    {
        // Works from the words of the refusal, as SQLite phrases them. For table Orders, "NOT NULL
        // constraint failed: Orders.City (...)" gives "City": the prefix is cut off, then
        // everything from " (" on.
        const QString notNull = QStringLiteral("NOT NULL constraint failed: ") + w.plan.name + u'.';
        const qsizetype at = why.indexOf(notNull);
        if (at >= 0) {
            const QString column = why.mid(at + notNull.size()).section(QStringLiteral(" ("), 0, 0).trimmed();
            for (TargetColumn &c : w.plan.columns) {
                // Asking for notNull as well makes sure that something changes. Were the column
                // already loosened, returning true would repeat the same failing load.
                if (c.name == column && c.notNull) {
                    c.notNull = false;
                    m_report.note(QStringLiteral("field"), fieldKey(w.source->name, c.accessName),
                                  QStringLiteral("Required is not kept: rows hold Null in it (Access kept them)"));
                    return true;
                }
            }
            return false;
        }
        // SQLite answers "datatype mismatch" when an INTEGER PRIMARY KEY is given something that
        // is no integer, so that too is met by giving up the key. The columns stay NOT NULL, and
        // the counter goes with the key.
        if ((why.contains(QStringLiteral("UNIQUE constraint failed")) || why.contains(QStringLiteral("datatype mismatch")))
            && !w.plan.primaryKey.empty()) {
            w.plan.primaryKey.clear();
            w.plan.countingKey = false;
            m_report.note(QStringLiteral("table"), w.source->name,
                          QStringLiteral("its primary key is not kept: %1").arg(why));
            return true;
        }
        return false;
    }

    // Makes the table and copies its rows, returning how many. The target calls the lambda for one
    // row at a time; false ends the rows and an error ends the load. copy() may call this more
    // than once, so nothing is noted until a load has succeeded.
    Result<qint64> load(TableWork &w)
    {
        const SourceTable &t = *w.source;
        if (Status s = m_target.createTable(w.plan); !s)
            return s.error();
        auto rows = openRows(m_db, t);
        if (!rows)
            return rows.error();
        mdb::TableReader &reader = *rows->reader;
        qint64 count = 0;
        std::vector<size_t> complexOf; // per child: the stored column of its complex id, or the reader's column
        std::vector<Variant> keyValues;
        auto loaded = m_target.load(w.plan, [&](std::vector<Variant> &row) -> Result<bool> {
            auto more = reader.advance();
            if (!more || !*more)
                return more;
            // The stop check runs at rows 0, 1024, 2048 and so on, which keeps its cost small.
            if ((count & 1023) == 0 && interruptRequested())
                return cancelledError();
            for (size_t i = 0; i < w.positions.size(); ++i) {
                auto v = w.complexIds[i] ? reader.complexId(w.positions[i]) : reader.value(w.positions[i]);
                if (!v)
                    return v.error();
                row[i] = std::move(*v);
            }
            // A record's key, for the child rows of its complex values.
            for (ChildWork &c : w.children) {
                auto id = reader.complexId(c.column->position);
                if (!id)
                    return id.error();
                // A record without a complex id has no values in this column and is not entered as
                // an owner.
                if (id->isNull())
                    continue;
                std::vector<Variant> key(c.keys);
                // The complex id is the key of a table planned without a primary key. If relax()
                // dropped the key later, keyPositions still has its columns, and the loop below
                // overwrites this with the real key value, which is what the child's columns were
                // planned for.
                if (w.plan.primaryKey.empty())
                    key[0] = *id;
                for (const auto &[k, stored] : w.keyPositions)
                    if (k < key.size())
                        key[k] = row[stored];
                c.owners.insert(qint32(id->toInt64().valueOr(0)), key);
            }
            ++count;
            ++m_progress.rowsDone;
            return true;
        });
        if (!loaded)
            return loaded.error();
        for (const ValueLoss &l : *loaded)
            noteLoss(w.plan, w.source->name, l);
        // generate() uses this for its "of so many rows" note, and copy() for the table's entry,
        // so both must run before another table is loaded.
        m_lastRows = count;
        return count;
    }

    void noteLoss(const TablePlan &plan, const QString &accessTable, const ValueLoss &l)
    {
        // The target speaks of its own column names. They are turned back into the Access name so
        // that the note joins the right entry, and a column without one is reported under the
        // target's name.
        QString accessName = l.column;
        for (const TargetColumn &c : plan.columns)
            if (c.name == l.column && !c.accessName.isEmpty())
                accessName = c.accessName;
        m_report.note(QStringLiteral("field"), fieldKey(accessTable, accessName),
                      QStringLiteral("%1 value(s): %2").arg(l.count).arg(l.what));
    }

    // Decides whom a target's note concerns: "table.column" in the target's names goes to that
    // Access field, and whatever matches no column goes to the table.
    void noteFor(const TableWork &w, const TargetNote &n)
    {
        for (const TargetColumn &c : w.plan.columns) {
            if (!c.accessName.isEmpty() && n.object == w.plan.name + u'.' + c.name) {
                m_report.note(QStringLiteral("field"), fieldKey(w.source->name, c.accessName), n.text);
                return;
            }
        }
        m_report.note(QStringLiteral("table"), w.source->name, n.text);
    }

    // Calculated columns whose expression gives, in the target, the values
    // Access stored become generated: the table is made again with them.
    Status generate(TableWork &w)
    {
        std::vector<Calculated> same;
        const QString table = m_target.quote(w.plan.name);
        const bool sqlite = m_target.product() == u"SQLite";
        for (const Calculated &c : w.calculated) {
            const TargetColumn &tc = w.plan.columns[c.column];
            const QString key = fieldKey(w.source->name, tc.accessName);
            QString differs;
            if (sqlite) {
                // The result is cast to the kind of value the column holds before comparing, or a
                // computed number 5 for a text column would be set against the text '5'. Kinds
                // that are neither whole numbers nor floating point are held as text.
                const char *affinity = tc.kind == ValueKind::Integer || tc.kind == ValueKind::Boolean ? "INTEGER"
                                       : tc.kind == ValueKind::Real || tc.kind == ValueKind::Single ? "REAL"
                                                                                                    : "TEXT";
                // IS treats two Nulls as equal, so a Null on both sides is no difference. The
                // binary collation makes case count: 'abc' computed where 'ABC' was stored is
                // another value.
                differs = QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (CAST((%2) AS %3) IS %4 COLLATE BINARY)")
                              .arg(table, c.sql, QLatin1String(affinity), m_target.quote(tc.name));
            } else {
                differs = QStringLiteral("SELECT count(*) FROM %1 WHERE CAST((%2) AS %3) IS DISTINCT FROM %4")
                              .arg(table, c.sql, tc.type, m_target.quote(tc.name));
            }
            // An expression may fail while it runs. In PostgreSQL a failed statement blocks the
            // whole transaction until it is taken back to a mark, so without this one a bad
            // calculation would end the conversion.
            if (Status s = m_target.mark(QStringLiteral("calculated")); !s)
                return s;
            auto n = m_target.count(differs);
            if (!n)
                (void)m_target.backToMark(QStringLiteral("calculated"));
            if (Status s = m_target.dropMark(QStringLiteral("calculated")); !s)
                return s;
            if (!n) {
                m_report.note(QStringLiteral("field"), key,
                              QStringLiteral("calculated: kept as the values Access stored, as %1 cannot compute its "
                                             "expression (%2)").arg(m_target.product(), n.error().description));
            } else if (*n > 0) {
                m_report.note(QStringLiteral("field"), key,
                              QStringLiteral("calculated: kept as the values Access stored, as its expression gives "
                                             "other values in %1 for %2 of %3 rows").arg(m_target.product()).arg(*n).arg(m_lastRows));
            } else {
                // One differing row is enough to keep the stored values; only columns without any
                // difference come this far. An empty table has none, so there each expression that
                // the target can run passes.
                same.push_back(c);
            }
        }
        // Together, as the target takes them (PostgreSQL computes no generated
        // column from another): one by one, each kept that the target takes
        // with those before it.
        std::vector<Calculated> taken;
        // Suppose Net is calculated and Total is calculated from Net. With Net first, PostgreSQL
        // takes Net and then refuses Total, which keeps its stored values. Had Total come first,
        // it would be taken and Net refused, so the order of the columns decides.
        for (const Calculated &c : same) {
            TablePlan probe = w.plan;
            probe.name = QStringLiteral("orvale probe");
            probe.foreignKeys.clear();
            for (const Calculated &t : taken)
                probe.columns[t.column].generatedSql = t.sql;
            probe.columns[c.column].generatedSql = c.sql;
            if (Status s = m_target.mark(QStringLiteral("probe")); !s)
                return s;
            const Status made = m_target.createTable(probe);
            // The probe table is undone whether or not it could be made. After a refusal the
            // transaction also has to return to the mark before it takes further statements.
            if (Status s = m_target.backToMark(QStringLiteral("probe")); !s)
                return s;
            if (Status s = m_target.dropMark(QStringLiteral("probe")); !s)
                return s;
            if (made)
                taken.push_back(c);
            else
                m_report.note(QStringLiteral("field"), fieldKey(w.source->name, w.plan.columns[c.column].accessName),
                              QStringLiteral("calculated: kept as the values Access stored, as %1 does not take its "
                                             "expression for a generated column (%2)").arg(m_target.product(), made.error().description));
        }
        if (taken.empty())
            return {};
        TablePlan rebuilt = w.plan;
        rebuilt.name = w.plan.name + QStringLiteral(" (rebuilt)");
        for (const Calculated &c : taken)
            rebuilt.columns[c.column].generatedSql = c.sql;
        QStringList stored;
        // Generated columns are missing from this list because no value may be inserted into them;
        // the target computes them as the rows arrive.
        for (const TargetColumn *c : rebuilt.storedColumns())
            stored << m_target.quote(c->name);
        // The steps run in this order: the empty text stands for making the new table, then the
        // rows are copied, the old table is dropped and the new one takes its name. Indexes,
        // foreign keys and counters do not exist yet, so the drop loses none of them.
        for (const QString &sql : {QString(), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                                  .arg(m_target.quote(rebuilt.name), stored.join(QStringLiteral(", ")), table),
                                   QStringLiteral("DROP TABLE ") + table,
                                   QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(m_target.quote(rebuilt.name), table)}) {
            if (Status s = sql.isEmpty() ? m_target.createTable(rebuilt) : m_target.execute(sql); !s)
                return s;
        }
        for (const Calculated &c : taken) {
            // The plan is updated only after the rebuild has succeeded, so that later steps see
            // the table as it now is.
            w.plan.columns[c.column].generatedSql = c.sql;
            m_report.entry(QStringLiteral("field"), fieldKey(w.source->name, w.plan.columns[c.column].accessName))
                .became += QStringLiteral(", generated as %1").arg(c.sql);
        }
        return {};
    }

    // Sets the counter to go on from the last number Access gave out, not from the highest one
    // still present. If Access had reached 120 and the rows up to 120 were since deleted, the next
    // row still gets a number after 120.
    Status continueCounters(TableWork &w)
    {
        for (const TargetColumn &c : w.plan.columns) {
            const bool counted = c.identity
                                 || (w.plan.countingKey && !w.plan.primaryKey.empty() && w.plan.primaryKey[0].column == c.name);
            if (!counted)
                continue;
            if (Status s = m_target.continueCounter(w.plan, c, w.source->lastAutoNumber); !s)
                return s;
            m_report.note(QStringLiteral("field"), fieldKey(w.source->name, c.accessName),
                          QStringLiteral("AutoNumber: the counter goes on after %1, as in Access").arg(w.source->lastAutoNumber));
        }
        return {};
    }

    // Copies the values of one complex column. It depends on the owners collected while the parent
    // was loaded, so it cannot run before that. There is no retry here: a refusal ends the
    // conversion.
    Status copyChild(TableWork &parent, ChildWork &c)
    {
        const QString key = fieldKey(parent.source->name, c.column->name);
        stage(QStringLiteral("Copying rows"), c.plan.name);
        if (Status s = m_target.createTable(c.plan); !s)
            return s;
        auto flat = openComplexRows(m_db, *c.column);
        if (!flat)
            return flat.error();
        mdb::TableReader &reader = *flat->reader;
        const mdb::ComplexColumn &x = c.column->extra.complex;
        qint64 count = 0, undecoded = 0;
        auto loaded = m_target.load(c.plan, [&](std::vector<Variant> &row) -> Result<bool> {
            // The loop passes over rows without an owner until it has one to deliver, since each
            // call of the lambda must fill a row or end the load.
            for (;;) {
                auto more = reader.advance();
                if (!more || !*more)
                    return more;
                // count stands still while ownerless rows are skipped, so during a run of them
                // that begins at a multiple of 1024 the check is made for each row.
                if ((count & 1023) == 0 && interruptRequested())
                    return cancelledError();
                auto owner = reader.value(x.ownerColumn);
                if (!owner)
                    return owner.error();
                const auto record = c.owners.constFind(qint32(owner->toInt64().valueOr(0)));
                // A Null owner was looked up as 0 above, so it is tested here too, or its row
                // could be given to a record whose complex id is 0.
                if (owner->isNull() || record == c.owners.constEnd()) {
                    ++c.orphans;
                    continue;
                }
                for (size_t k = 0; k < c.keys; ++k)
                    row[k] = record->at(k);
                for (size_t i = 0; i < c.flatColumns.size(); ++i) {
                    auto v = reader.value(c.flatColumns[i]);
                    if (!v)
                        return v.error();
                    // Access wraps an attached file in a form of its own. The file is taken out
                    // where that works; otherwise the stored bytes are copied unchanged and
                    // counted for the note.
                    if (int(c.keys + i) == c.fileDataColumn && v->type() == Variant::Binary) {
                        auto file = attachmentFile(v->binaryValue());
                        if (file)
                            v = Variant::binary(*file);
                        else
                            ++undecoded;
                    }
                    row[c.keys + i] = std::move(*v);
                }
                ++count;
                return true;
            }
        });
        if (!loaded)
            return loaded.error();
        for (const ValueLoss &l : *loaded)
            m_report.note(QStringLiteral("field"), key, QStringLiteral("%1 value(s) of \"%2\": %3").arg(l.count).arg(l.column, l.what));
        if (c.orphans)
            m_report.note(QStringLiteral("field"), key,
                          QStringLiteral("%1 value(s) belong to no record of the table (Access shows them nowhere): not copied")
                              .arg(c.orphans));
        if (undecoded)
            m_report.note(QStringLiteral("field"), key,
                          QStringLiteral("%1 attached file(s) are not in the form Access writes them: kept as stored").arg(undecoded));
        m_copiedRows += count;
        ++m_report.data().tables;
        std::vector<TargetNote> notes;
        if (Status s = m_target.completeTable(c.plan, notes); !s)
            return s;
        for (const TargetNote &n : notes)
            m_report.note(QStringLiteral("field"), key, n.text);
        return {};
    }

    // An index that cannot be made is noted and the conversion goes on, as the rows do not depend
    // on it. The only error returned from here is a request to stop.
    Status index(TableWork &w, const IndexPlan &x)
    {
        stage(QStringLiteral("Indexes"), x.table);
        std::vector<TargetNote> notes;
        Status s = m_target.createIndex(x, notes);
        for (const TargetNote &n : notes)
            m_report.note(QStringLiteral("table"), w.source->name, n.text);
        if (!s)
            m_report.note(QStringLiteral("table"), w.source->name,
                          QStringLiteral("index \"%1\" is not made: %2").arg(x.name, s.error().description));
        return interruptRequested() ? Status(cancelledError()) : Status();
    }

    Status relationships()
    {
        // The plans are gathered now rather than earlier because copying may have dropped keys,
        // loosened columns or made some generated.
        std::vector<TablePlan> plans;
        for (TableWork &w : m_work) {
            plans.push_back(w.plan);
            for (ChildWork &c : w.children)
                plans.push_back(c.plan);
        }
        std::vector<TargetNote> notes;
        if (Status s = m_target.addForeignKeys(plans, notes); !s)
            return s;
        for (const TargetNote &n : notes) {
            // The key is put together as planForeignKeys() and planChildren() did it: table, tab,
            // constraint. A note that matches no known foreign key goes to the database's entry,
            // with its table named in front.
            const auto origin = m_foreignKeyOrigin.constFind(n.object + u'\t' + n.constraint);
            if (origin != m_foreignKeyOrigin.constEnd())
                m_report.note(origin->first, origin->second, n.text);
            else
                m_report.note(QStringLiteral("database"), m_db.fileName,
                              n.object.isEmpty() ? n.text : n.object + QStringLiteral(": ") + n.text);
        }
        // These indexes only speed up finding a record's values, so a failure to make one is
        // neither reported nor allowed to stop the run.
        for (const IndexPlan &x : m_childIndexes) {
            std::vector<TargetNote> ignored;
            (void)m_target.createIndex(x, ignored);
        }
        return {};
    }

    // ---- queries ----

    static QString kindName(int kind, const QString &sql)
    {
        switch (kind) {
        case mdb::QueryKind::Select:
            // Access stores a parameter query as an ordinary select, so it is recognised by the
            // PARAMETERS clause that opens its text.
            return sql.trimmed().startsWith(QStringLiteral("PARAMETERS"), Qt::CaseInsensitive) ? QStringLiteral("parameter")
                                                                                              : QStringLiteral("select");
        case mdb::QueryKind::Crosstab: return QStringLiteral("crosstab");
        case mdb::QueryKind::Delete: return QStringLiteral("delete");
        case mdb::QueryKind::Update: return QStringLiteral("update");
        case mdb::QueryKind::Append: return QStringLiteral("append");
        case mdb::QueryKind::MakeTable: return QStringLiteral("make-table");
        case mdb::QueryKind::Ddl: return QStringLiteral("data-definition");
        case mdb::QueryKind::PassThrough: return QStringLiteral("pass-through");
        case mdb::QueryKind::Union: return QStringLiteral("union");
        default: return QStringLiteral("kind %1").arg(kind);
        }
    }

    static QString article(const QString &word)
    {
        // Goes by the first letter alone: "an append", "an update", "a delete".
        return QStringLiteral("aeiou").contains(word.left(1)) ? QStringLiteral("an") : QStringLiteral("a");
    }

    const SourceQuery *queryNamed(const QString &name) const
    {
        for (const SourceQuery &q : m_db.queries)
            if (q.name.compare(name, Qt::CaseInsensitive) == 0)
                return &q;
        return nullptr;
    }

    // A query made a view (after the ones it reads), or the reason it is not.
    Status view(const SourceQuery &q, int depth = 0)
    {
        // Both outcomes are remembered because a query may be reached twice: once from queries()
        // and once through another query that reads it. Its view is made a single time, and a
        // refusal is repeated with the same reason.
        if (m_views.contains(q.name))
            return {};
        if (m_notViews.contains(q.name))
            return m_notViews.value(q.name);
        // A query is entered in neither list while it is being worked on, so a circle of queries
        // would call itself without end. This depth ends it, and the refusal then passes back
        // through each query on the way.
        if (depth > 32)
            return makeError(ErrorNumber::SyntaxError, QStringLiteral("it reads itself through other queries"));
        if (q.kind != mdb::QueryKind::Select && q.kind != mdb::QueryKind::Union)
            return makeError(ErrorNumber::NotSupported, QStringLiteral("%1 %2 query has no view form")
                                                            .arg(article(kindName(q.kind, q.sql)), kindName(q.kind, q.sql)));
        mdb::SqlContext ctx;
        ctx.dialect = &m_target.dialect();
        // Turns a name in the query into the target's name, looking at tables first and then at
        // queries. A query not yet converted is made a view right here, which puts the views in
        // the order they need, whatever order Access lists them in.
        ctx.source = [&](const QString &name) -> Result<QString> {
            if (TableWork *w = workOf(name))
                return w->plan.name;
            if (const SourceQuery *other = queryNamed(name)) {
                if (Status s = view(*other, depth + 1); !s)
                    return makeError(s.error().number, QStringLiteral("it reads the query '%1', which is not a view: %2")
                                                           .arg(other->name, s.error().description));
                return m_viewNames.value(other->name);
            }
            for (const SourceLink &l : m_db.links)
                if (l.name.compare(name, Qt::CaseInsensitive) == 0)
                    return makeError(ErrorNumber::NotSupported, QStringLiteral("it reads the linked table '%1', which is not copied").arg(l.name));
            return makeError(ErrorNumber::ItemNotFound, QStringLiteral("it reads '%1', which the database does not have").arg(name));
        };
        // Receives the name that the function above returned, so it is compared exactly and with
        // the target's names. A view's columns are known only once it has been made, which source
        // has seen to by then.
        ctx.columns = [&](const QString &resolved) -> Result<std::vector<SqlColumn>> {
            for (TableWork &w : m_work)
                if (w.plan.name == resolved)
                    return sqlColumns(w.plan);
            for (auto it = m_viewNames.constBegin(); it != m_viewNames.constEnd(); ++it)
                if (it.value() == resolved && m_views.contains(it.key()))
                    return m_views.value(it.key());
            return makeError(ErrorNumber::ItemNotFound, QStringLiteral("'%1' has no columns known here").arg(resolved));
        };
        // On failure select holds no statement, so its error becomes the status; select is read
        // again further down only when the view was made.
        auto select = mdb::translateQuery(q.sql, ctx);
        Status made = select ? m_target.createView(m_viewNames.value(q.name), select->sql, q.description)
                             : Status(select.error());
        if (!made) {
            m_notViews.insert(q.name, made);
            return made;
        }
        m_views.insert(q.name, select->columns);
        return {};
    }

    Status queries()
    {
        // Points into the source database's queries, which stay in place for the whole run.
        std::vector<std::pair<const SourceQuery *, QString>> kept;
        for (const SourceQuery &q : m_db.queries) {
            stage(QStringLiteral("Queries"), q.name);
            if (interruptRequested())
                return cancelledError();
            const Status s = view(q);
            const QString kind = kindName(q.kind, q.sql);
            if (s) {
                m_report.became(QStringLiteral("query"), q.name, QStringLiteral("view \"%1\"").arg(m_viewNames.value(q.name)));
                ++m_report.data().views;
                continue;
            }
            // A request to stop is no verdict on the query, so it ends the stage instead of being
            // reported as the reason for having no view.
            if (s.error().number == ErrorNumber::Cancelled)
                return s;
            kept.emplace_back(&q, kind);
            m_report.became(QStringLiteral("query"), q.name, QStringLiteral("a row of %1 (%2 query)").arg(m_queriesTable, kind));
            // The reason, without the query's text (which the row keeps).
            QString reason = s.error().description;
            // A syntax error may quote the whole query. Its introduction is cut away, and the
            // query's text in quotes elsewhere is replaced with "it".
            reason.replace(QStringLiteral("Syntax error in '%1': ").arg(q.sql), QString());
            reason.replace(u'\'' + q.sql + u'\'', QStringLiteral("it"));
            if (q.kind != mdb::QueryKind::Select && q.kind != mdb::QueryKind::Union)
                reason = QStringLiteral("%1 %2 query has no view form").arg(article(kind), kind);
            else if (kind == u"parameter")
                reason = QStringLiteral("a parameter query has no view form: it asks for values each time it runs");
            // The reason is followed by a semicolon and more text, so closing full stops are
            // removed.
            while (reason.endsWith(u'.'))
                reason.chop(1);
            m_report.note(QStringLiteral("query"), q.name, QStringLiteral("not a view: %1; its Access SQL is kept").arg(reason));
        }
        if (kept.empty())
            return {};
        // Made only when some query could not become a view; a database whose queries all
        // converted gets no such table.
        TablePlan table = textTable(m_queriesTable, {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("sql")});
        if (Status s = m_target.createTable(table); !s)
            return s;
        size_t next = 0;
        auto loaded = m_target.load(table, [&](std::vector<Variant> &row) -> Result<bool> {
            if (next == kept.size())
                return false;
            row = {Variant(kept[next].first->name), Variant(kept[next].second), Variant(kept[next].first->sql)};
            ++next;
            return true;
        });
        if (!loaded)
            return loaded.error();
        m_report.data().keptQueries = int(kept.size());
        ++m_report.data().tables;
        return {};
    }

    // Plans a table of plain text columns without keys or rules, for the two tables the conversion
    // adds itself.
    TablePlan textTable(const QString &name, const QStringList &columns) const
    {
        TablePlan t;
        t.name = name;
        for (const QString &c : columns) {
            TargetColumn tc;
            tc.name = c;
            tc.type = m_target.textType();
            tc.kind = ValueKind::Text;
            t.columns.push_back(tc);
        }
        return t;
    }

    // Must come after everything that adds to the report, because what is noted later would be
    // missing from the table.
    Status writeReport()
    {
        ConvertReportPrivate &r = m_report.data();
        r.rows = m_copiedRows;
        // Counted before the table is made, so that the number of tables includes the report
        // itself.
        ++r.tables;
        TablePlan table = textTable(m_reportTable, {QStringLiteral("kind"), QStringLiteral("object"), QStringLiteral("became"),
                                                    QStringLiteral("note")});
        if (Status s = m_target.createTable(table); !s)
            return s;
        size_t next = 0;
        auto loaded = m_target.load(table, [&](std::vector<Variant> &row) -> Result<bool> {
            if (next == r.entries.size())
                return false;
            const ConvertReport::Entry &e = r.entries[next++];
            row = {Variant(e.kind), Variant(e.object), Variant(e.became),
                   e.note.isEmpty() ? Variant::null() : Variant(e.note)};
            return true;
        });
        if (!loaded)
            return loaded.error();
        return {};
    }

    const SourceDatabase &m_db;
    Target &m_target;
    const ConvertOptions &m_options;
    ConvertProgress &m_progress;
    ReportBuilder m_report;
    // Declared after m_target, and its rules refer to that same target. A name claimed here stays
    // taken for the whole run, even if the object it was meant for is not made.
    NameSpace m_relations;               // tables, views, indexes: one namespace in both targets
    std::vector<TableWork> m_work;
    std::vector<IndexPlan> m_childIndexes;
    // Holds names that were claimed, not views that exist. Whether a view was made is told by
    // m_views, so the two are checked together.
    QHash<QString, QString> m_viewNames; // Access query -> its view's name
    QHash<QString, std::vector<SqlColumn>> m_views; // queries made views, and their columns
    QHash<QString, Status> m_notViews;
    QHash<QString, NameSpace> m_checkNames; // per table, where rules have names of their own
    QHash<QString, std::pair<QString, QString>> m_foreignKeyOrigin; // "table\tconstraint" -> the report entry it is about
    QString m_queriesTable, m_reportTable;
    qint64 m_copiedRows = 0;
    qint64 m_lastRows = 0;
};

} // namespace

} // namespace conversion

// Reads the Access file whole, opens the target that the text asks for and runs the conversion. A
// connection string leads to PostgreSQL, and other text is taken as the target of an SQLite
// conversion. On failure the target is abandoned and the error returned.
Result<ConvertReport> convert(const QString &source, const QString &target, const ConvertOptions &options)
{
    // Every wait of the conversion (a server's answer too) asks the caller.
    ConvertProgress progress;
    progress.stage = QStringLiteral("Reading the Access file");
    // The caller's callback is asked during waits and answers false to stop; without a callback
    // nothing interrupts. progress is declared before the scope because the scope refers to it
    // until the end of the function.
    InterruptScope scope([&] { return options.progress() && !options.progress()(progress); });
    auto db = conversion::readAccessDatabase(source);
    if (!db)
        return db.error();
    std::unique_ptr<conversion::Target> t;
    QString shown = target;
    if (DBEngine::isConnectionString(target)) {
        // Tested before connecting, so a missing schema is told at once and no password is asked
        // for in vain.
        if (options.schema().isEmpty())
            return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::Convert", "No schema is named to convert into."));
        progress.stage = QStringLiteral("Connecting");
        auto pgTarget = conversion::postgresTarget({target, options.schema(), options.askPassword()});
        // A stop while connecting may surface as a connection error. The scope knows better, so
        // the caller is told that it was cancelled.
        if (!pgTarget)
            return scope.interrupted() ? cancelledError() : pgTarget.error();
        t = std::move(*pgTarget);
        // This text is written into the report and so into the new database itself, which is why
        // the password is taken out first.
        shown = DBEngine::withoutPassword(target) + QStringLiteral(", schema ") + options.schema();
    } else {
        t = conversion::sqliteTarget(target);
    }
    conversion::Conversion conversion(*db, *t, options, progress);
    auto report = conversion.run(shown);
    if (!report) {
        // Whatever the failure was, the open transaction is given up here. run() leaves this to
        // its caller, so its early returns need no clean-up of their own.
        t->abandon();
        if (scope.interrupted())
            return cancelledError();
        return report.error();
    }
    return report;
}

} // namespace orv
