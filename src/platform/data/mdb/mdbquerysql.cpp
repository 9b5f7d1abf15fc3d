/*
 * Turns the MSysQueries rows of one saved query back into the SQL text they stand for. buildQuery
 * sorts the rows, splits them by attribute, settles the query's kind, and has the branch for that
 * kind put the clauses together from small lambdas that read the same row lists. fromClause builds
 * the FROM text by merging tables into join trees, which FromItem then renders. Data-definition
 * and pass-through queries leave early, because their SQL is stored whole in the kind row.
 */
#include "mdbquerysql.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace orv::mdb {

namespace {

namespace Attr {
// Values of a row's attribute. buildQuery sorts on these numbers first and then picks out one list
// of rows for each.
constexpr int Kind = 1, Parameter = 2, Options = 3, RemoteDb = 4, Table = 5, Column = 6, Join = 7,
              Where = 8, GroupBy = 9, Having = 10, OrderBy = 11;
}

namespace Option {
// Bits of the options row's flag, so they combine: 0x30 is TOP with PERCENT, and 0x09 is
// DISTINCTROW with a star column.
constexpr int Star = 0x01, Distinct = 0x02, OwnerAccess = 0x04, DistinctRow = 0x08, Top = 0x10, Percent = 0x20;
}

const QString kNewLine = QStringLiteral("\r\n");

// Maps the kind row's flag to a QueryKind. The -1 for an unlisted flag tells buildQuery to take
// the kind from the object's flags instead.
int kindFromRow(int flag)
{
    switch (flag) {
    case 1: return QueryKind::Select;
    case 2: return QueryKind::MakeTable;
    case 3: return QueryKind::Append;
    case 4: return QueryKind::Update;
    case 5: return QueryKind::Delete;
    case 6: return QueryKind::Crosstab;
    case 7: return QueryKind::Ddl;
    case 8: return QueryKind::PassThrough;
    case 9: return QueryKind::Union;
    default: return -1;
    }
}

// The type name for a PARAMETERS entry. An unlisted code becomes Value, so the entry still has a
// type and the clause keeps its form.
QString parameterType(int daoType)
{
    switch (daoType) {
    case 1: return QStringLiteral("Bit");
    case 2: return QStringLiteral("Byte");
    case 3: return QStringLiteral("Short");
    case 4: return QStringLiteral("Long");
    case 5: return QStringLiteral("Currency");
    case 6: return QStringLiteral("IEEESingle");
    case 7: return QStringLiteral("IEEEDouble");
    case 8: return QStringLiteral("DateTime");
    case 9: return QStringLiteral("Binary");
    case 10: return QStringLiteral("Text ( 255 )");
    case 11: return QStringLiteral("LongBinary");
    case 12: return QStringLiteral("LongText");
    case 15: return QStringLiteral("Guid");
    case 16: return QStringLiteral("BigInt");
    case 20: return QStringLiteral("Decimal");
    default: return QStringLiteral("Value");
    }
}

// The FROM clause: tables, then joins folded in one at a time. A join of two
// tables that are already joined adds its condition to that join, as Access
// stores one row per condition.
struct FromItem {
    QString table;                          // a single table (with its alias)
    // Filled for single tables; a join leaves it empty and asks its two sides instead.
    QStringList names;                      // names it can be referred to by
    // Owned by this item, and set both or neither: isJoin looks at left alone, and the other
    // methods then use right without a test.
    std::unique_ptr<FromItem> left, right;  // a join
    QString joinType;
    QStringList conditions;

    bool isJoin() const { return bool(left); }
    bool contains(const QString &name) const
    {
        if (isJoin())
            return left->contains(name) || right->contains(name);
        return names.contains(name);
    }
    // The join that brings two tables together: the deepest one that has
    // one of them on each side.
    FromItem *joinOf(const QString &a, const QString &b)
    {
        // A single table has no join to give, so a join row naming the same table twice ends here
        // and fromClause adds nothing for it.
        if (!isJoin())
            return nullptr;
        // Expects both names to be somewhere below this item. In (A join B) join C, the pair A, B
        // goes down to the inner join, while A, C are on different sides and stay at the outer
        // one.
        if (left->contains(a) && left->contains(b))
            return left->joinOf(a, b);
        if (right->contains(a) && right->contains(b))
            return right->joinOf(a, b);
        return this;
    }
    // Nested joins get parentheses and the outermost does not, giving "(A INNER JOIN B ON x) INNER
    // JOIN C ON y".
    QString render(bool nested) const
    {
        if (!isJoin())
            return table;
        // With several conditions each gets its own parentheses, so an OR inside one does not mix
        // with the ANDs between them. A join is created with one condition, so the list is not
        // empty here.
        QString on = conditions.size() == 1 ? conditions.first()
                                            : QStringLiteral("(") + conditions.join(QStringLiteral(") AND (")) + u')';
        QString s = left->render(true) + u' ' + joinType + QStringLiteral(" JOIN ") + right->render(true)
                    + QStringLiteral(" ON ") + on;
        return nested ? u'(' + s + u')' : s;
    }
};

// Starts with one item per table and lets each join row merge two of them. Items that no join
// connects stay apart and are listed with commas.
QString fromClause(const std::vector<const QueryRow *> &tables, const std::vector<const QueryRow *> &joins)
{
    std::vector<std::unique_ptr<FromItem>> items;
    for (const QueryRow *t : tables) {
        auto item = std::make_unique<FromItem>();
        const QString name = t->name1Text();
        const QString alias = t->name2Text();
        item->table = sqlName(name);
        if (!alias.isEmpty()) {
            item->table += QStringLiteral(" AS ") + sqlName(alias);
            // An aliased table is found by its alias alone, so two copies of one table can be told
            // apart in the join rows.
            item->names << alias;
        } else {
            item->names << name;
        }
        items.push_back(std::move(item));
    }
    // Gives the position of the item holding the name, or -1. Positions shift as joins are merged,
    // so they are looked up anew for each join row.
    auto find = [&](const QString &name) -> int {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->contains(name))
                return int(i);
        return -1;
    };
    for (const QueryRow *j : joins) {
        const int l = find(j->name1Text());
        const int r = find(j->name2Text());
        const QString condition = j->expressionText();
        if (l < 0 || r < 0)
            continue; // a join of a table the query does not list: nothing to attach it to
        // Both tables are already in one tree, so this row is a further condition and not a new
        // join.
        if (l == r) {
            if (FromItem *join = items[size_t(l)]->joinOf(j->name1Text(), j->name2Text()))
                join->conditions << condition;
            continue;
        }
        auto join = std::make_unique<FromItem>();
        const int flag = j->flagValue();
        join->joinType = flag == 2 ? QStringLiteral("LEFT") : flag == 3 ? QStringLiteral("RIGHT") : QStringLiteral("INNER");
        // The sides follow Name1 and Name2, not the list positions, since swapping them would
        // reverse a LEFT or RIGHT join. Both slots are null after the moves, so find must not run
        // until they are refilled and erased below.
        join->left = std::move(items[size_t(l)]);
        join->right = std::move(items[size_t(r)]);
        join->conditions << condition;
        // The join takes the lower slot and the higher one is erased, so the erase cannot move the
        // new join. With A, B, C and a join from C to A, l is 2 and r is 0: the list becomes (C
        // join A), B.
        const int keep = std::min(l, r);
        items[size_t(keep)] = std::move(join);
        items.erase(items.begin() + std::max(l, r));
    }
    QStringList parts;
    for (const auto &item : items)
        parts << item->render(false);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Leaves a name bare when it is made of ASCII letters, digits and underscores and does not start
// with a digit; otherwise brackets it. "Orders" stays as it is, "Order Details" becomes "[Order
// Details]".
QString sqlName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch())
        return name;
    return u'[' + name + u']';
}

// Takes the rows by value because it sorts its own copy. The lists made below point into that
// copy, so rows must not be resized or reordered after the sort.
QueryDefinition buildQuery(std::vector<QueryRow> rows, quint32 objectFlags)
{
    // Stable, so rows with equal attribute and order keep the sequence they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const QueryRow &a, const QueryRow &b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.order < b.order;
    });
    auto of = [&](int attribute) {
        std::vector<const QueryRow *> out;
        for (const QueryRow &r : rows)
            if (r.attribute == attribute)
                out.push_back(&r);
        return out;
    };
    const auto kindRows = of(Attr::Kind);
    const auto params = of(Attr::Parameter);
    const auto options = of(Attr::Options);
    const auto remote = of(Attr::RemoteDb);
    const auto tables = of(Attr::Table);
    const auto columns = of(Attr::Column);
    const auto joins = of(Attr::Join);
    const auto wheres = of(Attr::Where);
    const auto groups = of(Attr::GroupBy);
    const auto havings = of(Attr::Having);
    const auto orders = of(Attr::OrderBy);

    QueryDefinition q;
    // With no kind row, or an unlisted flag in it, the bits under 0xf0 become the kind unchanged:
    // object flags of 0x53 give 0x50.
    q.kind = kindRows.empty() ? -1 : kindFromRow(kindRows.front()->flagValue());
    if (q.kind < 0)
        q.kind = int(objectFlags & 0xf0);
    const QueryRow *kindRow = kindRows.empty() ? nullptr : kindRows.front();
    const int opts = options.empty() ? 0 : options.front()->flagValue();
    // Collects source names, not aliases. A table listed twice appears twice.
    for (const QueryRow *t : tables)
        if (!t->name1Text().isEmpty())
            q.tables << t->name1Text();

    // The stored text is returned as it is, with no parameters, options or closing semicolon
    // added.
    if (q.kind == QueryKind::Ddl || q.kind == QueryKind::PassThrough) {
        q.sql = kindRow ? kindRow->expressionText() : QString();
        if (q.kind == QueryKind::PassThrough && kindRow)
            q.connect = kindRow->name1Text();
        q.returnsRecords = q.kind == QueryKind::PassThrough;
        return q;
    }

    QString sql;
    if (!params.empty()) {
        QStringList p;
        for (const QueryRow *r : params)
            p << u'[' + r->name1Text() + QStringLiteral("] ") + parameterType(r->flagValue());
        sql += QStringLiteral("PARAMETERS ") + p.join(QStringLiteral(", ")) + u';' + kNewLine;
    }

    auto expressions = [](const std::vector<const QueryRow *> &list, auto &&pick) {
        QStringList out;
        for (const QueryRow *r : list)
            if (pick(*r))
                out << r->expressionText();
        return out;
    };
    auto withAlias = [](const QueryRow &r) {
        const QString alias = r.name1Text();
        return alias.isEmpty() ? r.expressionText() : r.expressionText() + QStringLiteral(" AS ") + sqlName(alias);
    };
    QString remoteIn;
    // Name1 goes in quotes and a non-empty Expression follows in brackets. Without such a row the
    // text stays empty and can be appended anywhere.
    if (!remote.empty()) {
        remoteIn = QStringLiteral(" IN '") + remote.front()->name1Text() + u'\'';
        if (!remote.front()->expressionText().isEmpty())
            remoteIn += QStringLiteral(" [") + remote.front()->expressionText() + u']';
    }
    const QString target = kindRow ? sqlName(kindRow->name1Text()) : QString();
    // For these two kinds the IN clause belongs to the target table, so tail leaves it off the
    // FROM clause and the branches below put it after the target.
    const bool remoteIsTarget = q.kind == QueryKind::Append || q.kind == QueryKind::MakeTable;

    // The clauses from FROM to HAVING, each left out when it has no rows. The group rows are
    // passed in because a crosstab groups by a part of them.
    auto tail = [&](const std::vector<const QueryRow *> &groupRows) {
        QString s;
        const QString from = fromClause(tables, joins);
        if (!from.isEmpty())
            s += kNewLine + QStringLiteral("FROM ") + from + (remoteIsTarget ? QString() : remoteIn);
        const QStringList where = expressions(wheres, [](const QueryRow &) { return true; });
        if (!where.isEmpty())
            s += kNewLine + QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
        QStringList group;
        for (const QueryRow *g : groupRows)
            group << g->expressionText();
        if (!group.isEmpty())
            s += kNewLine + QStringLiteral("GROUP BY ") + group.join(QStringLiteral(", "));
        const QStringList having = expressions(havings, [](const QueryRow &) { return true; });
        if (!having.isEmpty())
            s += kNewLine + QStringLiteral("HAVING ") + having.join(QStringLiteral(" AND "));
        return s;
    };
    auto orderBy = [&] {
        QStringList o;
        for (const QueryRow *r : orders)
            o << r->expressionText()
                     + (r->name1Text().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" DESC")
                                                                                                : QString());
        return o.isEmpty() ? QString() : kNewLine + QStringLiteral("ORDER BY ") + o.join(QStringLiteral(", "));
    };
    auto selectHead = [&] {
        QString s = QStringLiteral("SELECT ");
        if (opts & Option::DistinctRow)
            s += QStringLiteral("DISTINCTROW ");
        else if (opts & Option::Distinct)
            s += QStringLiteral("DISTINCT ");
        // The count is text from the options row's Name1: flag 0x30 with "10" gives "SELECT TOP 10
        // PERCENT ".
        if (opts & Option::Top) {
            s += QStringLiteral("TOP ") + (options.empty() ? QString() : options.front()->name1Text()) + u' ';
            if (opts & Option::Percent)
                s += QStringLiteral("PERCENT ");
        }
        return s;
    };
    // The star is an option bit and not a column row, so it is put in front: with one column Total
    // the list reads "*, Total".
    auto selectList = [&](auto &&pick) {
        QStringList cols;
        if (opts & Option::Star)
            cols << QStringLiteral("*");
        for (const QueryRow *c : columns)
            if (pick(*c))
                cols << withAlias(*c);
        return cols.join(QStringLiteral(", "));
    };
    const QString ownerAccess = (opts & Option::OwnerAccess) ? kNewLine + QStringLiteral("WITH OWNERACCESS OPTION")
                                                             : QString();

    switch (q.kind) {
    case QueryKind::Union: {
        QStringList parts;
        for (const QueryRow *t : tables)
            parts << t->expressionText().trimmed();
        // The Distinct bit has a second use here: set, it drops duplicate rows through UNION;
        // clear, it keeps them through UNION ALL.
        const QString glue = kNewLine + ((opts & Option::Distinct) ? QStringLiteral("UNION") : QStringLiteral("UNION ALL")) + kNewLine;
        sql += parts.join(glue) + orderBy();
        // A union's table rows carry the SELECT of each part in Expression, so names gathered from
        // them above are not kept as sources.
        q.tables.clear();
        break;
    }
    case QueryKind::Crosstab: {
        QString value;
        QString pivot;
        for (const QueryRow *c : columns) {
            // The column's flag gives its role: 0 the value, 1 the pivot, 2 a row heading.
            // Sum(Amount), Month and Region in these roles give TRANSFORM Sum(Amount), SELECT
            // Region, PIVOT Month.
            if (c->flagValue() == 0 && value.isEmpty())
                value = withAlias(*c);
            else if (c->flagValue() == 1)
                pivot = c->expressionText();
        }
        std::vector<const QueryRow *> rowGroups;
        for (const QueryRow *g : groups)
            if (g->flagValue() != 1) // the column heading's group is the PIVOT itself
                rowGroups.push_back(g);
        sql += QStringLiteral("TRANSFORM ") + value + kNewLine + selectHead()
               + selectList([](const QueryRow &c) { return c.flagValue() == 2; }) + tail(rowGroups) + orderBy()
               + kNewLine + QStringLiteral("PIVOT ") + pivot;
        break;
    }
    case QueryKind::Delete:
        sql += QStringLiteral("DELETE ") + (opts & Option::DistinctRow ? QStringLiteral("DISTINCTROW ") : QString())
               + selectList([](const QueryRow &) { return true; }) + tail(groups);
        q.returnsRecords = false;
        break;
    case QueryKind::Update: {
        QStringList sets;
        // Name2 is the field to set and goes in as stored, without sqlName; Expression is its new
        // value.
        for (const QueryRow *c : columns)
            sets << c->name2Text() + QStringLiteral(" = ") + c->expressionText();
        // The joined tables stand before SET here, so tail, which starts with FROM, cannot be used
        // and WHERE is added separately.
        sql += QStringLiteral("UPDATE ") + (opts & Option::DistinctRow ? QStringLiteral("DISTINCTROW ") : QString())
               + fromClause(tables, joins) + remoteIn + kNewLine + QStringLiteral("SET ") + sets.join(QStringLiteral(", "));
        const QStringList where = expressions(wheres, [](const QueryRow &) { return true; });
        if (!where.isEmpty())
            sql += kNewLine + QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
        q.returnsRecords = false;
        break;
    }
    case QueryKind::Append: {
        QStringList targets;
        for (const QueryRow *c : columns)
            if (!c->name2Text().isEmpty()) // the target column's name as it is
                targets << (c->name2Text().startsWith(u'[') ? c->name2Text() : sqlName(c->name2Text()));
        sql += QStringLiteral("INSERT INTO ") + target + remoteIn;
        if (!targets.isEmpty())
            sql += QStringLiteral(" ( ") + targets.join(QStringLiteral(", ")) + QStringLiteral(" )");
        sql += kNewLine + selectHead() + selectList([](const QueryRow &) { return true; }) + tail(groups) + orderBy();
        q.returnsRecords = false;
        break;
    }
    case QueryKind::MakeTable:
        // INTO stands between the column list and FROM, which is why the head, the list and the
        // tail are separate pieces.
        sql += selectHead() + selectList([](const QueryRow &) { return true; }) + QStringLiteral(" INTO ") + target
               + remoteIn + tail(groups) + orderBy();
        q.returnsRecords = false;
        break;
    // Plain selects, and any kind from the object's flags that matches no case above, are written
    // as a SELECT.
    default:
        sql += selectHead() + selectList([](const QueryRow &) { return true; }) + tail(groups) + orderBy();
        break;
    }
    q.sql = sql + ownerAccess + u';';
    return q;
}

} // namespace orv::mdb
