/*
 * Works out which texts of the saved queries must change when a table, a query or a field gets a
 * new name, and refuses when a text cannot be read or a name could mean something else. Texts are
 * split into tokens, the matching names are marked by position and replaced, and the rest of the
 * text stays as it was. Renaming a source handles each query by itself. Renaming a field edits a
 * working copy and follows the field through queries that pass it on, then reports the
 * differences. Nothing is written here: the callers get a list of changes or an error.
 */
#include "mdbqueryrename.h"

#include "accesstokens.h"
#include "mdbnames.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace orv::mdb {

namespace {

using Tok = AccessTokenKind;

namespace Attr {
// The attribute decides what the texts of a row mean. Name1 is the target table in a Kind row, the
// source in a Table row and the output name in a Column row; Name2 is the alias in a Table row and
// the target column in a Column row.
constexpr int Kind = 1, Parameter = 2, Options = 3, RemoteDb = 4, Table = 5, Column = 6, Join = 7, Where = 8,
              GroupBy = 9, Having = 10, OrderBy = 11;
}

// The kind row's Flag: what the query does.
namespace Kind {
constexpr int Select = 1, MakeTable = 2, Append = 3, Update = 4, Delete = 5, Crosstab = 6, Ddl = 7, PassThrough = 8,
              Union = 9;
}

// The flag of the kind row comes first; without one between 1 and 9 the object's flags decide.
int kindOf(const SavedQuery &q)
{
    for (const QueryRow &r : q.rows)
        if (r.attribute == Attr::Kind && r.flagValue() >= 1 && r.flagValue() <= 9)
            return r.flagValue();
    // Only the upper half of the low byte tells the kind: flags of 0x43 give 0x40, which is 64, an
    // append query.
    switch (q.flags & 0xf0) {
    case 16: return Kind::Crosstab;
    case 32: return Kind::Delete;
    case 48: return Kind::Update;
    case 64: return Kind::Append;
    case 80: return Kind::MakeTable;
    case 96: return Kind::Ddl;
    case 112: return Kind::PassThrough;
    case 128: return Kind::Union;
    default: return Kind::Select;
    }
}

// The names in such a query belong to the other database, so both kinds of rename leave it alone.
bool readsAnotherDatabase(const SavedQuery &q)
{
    return std::any_of(q.rows.begin(), q.rows.end(), [](const QueryRow &r) { return r.attribute == Attr::RemoteDb; });
}

// A bracketed name is always a name, even [Select]; a bare word only when it is not reserved.
bool isIdent(const AccessToken &t)
{
    return t.kind == Tok::Name || (t.kind == Tok::Word && !isAccessReservedWord(t.text.toLower()));
}

// Only bare words match, so a field written [From] is not taken for the keyword.
bool isWord(const AccessToken &t, const char *w)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const AccessToken &t, const char *s)
{
    return t.kind == Tok::Symbol && t.text == QLatin1String(s);
}

bool isQualifierDot(const AccessToken &t)
{
    return isSymbol(t, ".") || isSymbol(t, "!");
}

// The new name in the old one's style: in brackets where the old one was,
// unless the old one needed them and the new one does not (so a name taken
// through one that needs brackets and back is written as it was); bare
// where it can be, as the old one was.
QString replacement(const AccessToken &t, const QString &to)
{
    if (t.kind != Tok::Name)
        return accessSqlName(to);
    const bool oldNeeded = accessSqlName(t.text) != t.text;
    // [Orders] renamed to Items becomes [Items], while [Order Details], which needed its brackets,
    // becomes plain Items.
    return oldNeeded ? accessSqlName(to) : u'[' + to + u']';
}

// Replaces the characters from pos up to but not including end. The positions are those of the
// text before any replacement.
struct Splice {
    int pos, end;
    QString text;
};

QString spliced(QString text, std::vector<Splice> splices)
{
    // From the last to the first, so a replacement of another length does not shift the ones still
    // to come. In "A.x + A.y" the A at 6 goes before the A at 0. The ranges must not overlap.
    std::sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.pos > b.pos; });
    for (const Splice &s : splices)
        text.replace(s.pos, s.end - s.pos, s.text);
    return text;
}

QString quoted(const QString &name)
{
    return QStringLiteral("[%1]").arg(name);
}

// The error that stops a rename. As the callers give up on the first one, no partly rewritten set
// of queries comes out.
Error refusal(const SavedQuery &q, const QString &why)
{
    return makeError(ErrorNumber::NotSupported,
                     QCoreApplication::translate("orv::Access", "the query '%1' cannot be rewritten safely: %2").arg(q.name, why));
}

Result<std::vector<AccessToken>> tokensOf(const SavedQuery &q, const QString &text)
{
    auto tokens = tokenizeAccess(text);
    if (!tokens)
        return refusal(q, QCoreApplication::translate("orv::Access", "its SQL cannot be read (%1)").arg(tokens.error().description));
    return tokens;
}

// Whether the text names `name` as a word or bracketed name; text that does
// not tokenize is taken to name it.
bool mentions(const QString &text, const QString &name)
{
    // A quick way out before the costly split into tokens. A hit is not enough: "Orders" is also
    // found in "OldOrders", which the comparison of whole tokens below rules out.
    if (!text.contains(name, Qt::CaseInsensitive))
        return false;
    auto tokens = tokenizeAccess(text);
    if (!tokens)
        return true;
    return std::any_of(tokens->begin(), tokens->end(),
                       [&](const AccessToken &t) { return isIdent(t) && sameAccessName(t.text, name); });
}

// Looks for the bare keyword at any depth, without working out where the subquery begins or ends.
bool hasSubquery(const std::vector<AccessToken> &tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const AccessToken &t) { return isWord(t, "select"); });
}

// Rows that hold expressions: which of their texts are expressions in the
// query's own scope (an update query's target columns are).
bool expressionColumn(const QueryRow &r, int kind, QueryColumn column)
{
    switch (r.attribute) {
    case Attr::Column:
        // In an update query Name2 is the column being set, read in the query's own scope. In an
        // append query it is a column of the target table, which renameIn() handles apart.
        return column == QueryColumn::Expression || (column == QueryColumn::Name2 && kind == Kind::Update);
    case Attr::Join: case Attr::Where: case Attr::GroupBy: case Attr::Having: case Attr::OrderBy:
        return column == QueryColumn::Expression;
    default:
        return false;
    }
}

// Reads the same member that setText() writes; any column but the two names means the expression.
QString textOf(const QueryRow &r, QueryColumn c)
{
    switch (c) {
    case QueryColumn::Name1: return r.name1Text();
    case QueryColumn::Name2: return r.name2Text();
    default: return r.expressionText();
    }
}

void setText(QueryRow &r, QueryColumn c, const QString &text)
{
    switch (c) {
    case QueryColumn::Name1: r.name1 = Variant(text); break;
    case QueryColumn::Name2: r.name2 = Variant(text); break;
    default: r.expression = Variant(text); break;
    }
}

// One table or query the query reads. The rest of the query knows it by reference(), so once there
// is an alias the name itself no longer qualifies anything.
struct Source {
    QString name;  // Name1: the table or query read
    QString alias; // Name2, or empty
    QString reference() const { return alias.isEmpty() ? name : alias; }
};

// Table rows with an expression are the parts of a union, whole statements and not sources, and
// are left out.
std::vector<Source> sourcesOf(const SavedQuery &q)
{
    std::vector<Source> out;
    for (const QueryRow &r : q.rows)
        if (r.attribute == Attr::Table && r.expression.isNull() && !r.name1Text().isEmpty())
            out.push_back(Source{r.name1Text(), r.name2Text()});
    return out;
}

// ---- a table or query renamed ----

// Where the tables of a text's SELECTs stand: each token's scope (0 the text
// itself; each "(SELECT" a scope inside the one around it), the tables each
// scope reads without alias, the aliases it gives, and which tokens stand
// where a table is named (after FROM or JOIN, or a comma or parenthesis of a
// FROM clause outside its ON conditions).
struct TextScan {
    // One number per token, an index into parent, unaliased and aliases, which always grow
    // together.
    std::vector<int> scopeOf;
    // Scope 0 is there from the start and has no parent; -1 ends the walk in reads().
    std::vector<int> parent{-1};
    std::vector<QStringList> unaliased{QStringList()};
    std::vector<QStringList> aliases{QStringList()};
    std::vector<bool> tablePosition;

    // Looks in the scope itself and then in each one around it, as a subquery may also use the
    // tables of the queries that enclose it.
    bool reads(int scope, const QString &table) const
    {
        for (; scope >= 0; scope = parent[size_t(scope)])
            for (const QString &t : unaliased[size_t(scope)])
                if (sameAccessName(t, table))
                    return true;
        return false;
    }
};

// One pass over the tokens. A stack of parentheses tells which scope a closing one returns to, and
// each scope keeps its own state of the FROM clause, so a subquery does not disturb the clause it
// stands in.
TextScan scan(const std::vector<AccessToken> &t)
{
    TextScan out;
    out.scopeOf.assign(t.size(), 0);
    out.tablePosition.assign(t.size(), false);
    struct Paren {
        int scope;
        bool opensScope;
    };
    struct Clause {
        bool inFrom = false;
        bool inCondition = false;
        int conditionDepth = 0;
    };
    std::vector<Paren> parens;
    std::vector<Clause> clause{Clause{}};
    int scope = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const AccessToken &k = t[i];
        out.scopeOf[i] = scope;
        // This reference is lost when a subquery adds a clause below, so that branch must not use
        // it afterwards.
        Clause &c = clause[size_t(scope)];
        if (isSymbol(k, "(")) {
            // Only a parenthesis directly before SELECT opens a scope; those around joins,
            // conditions and arguments stay in the current one.
            const bool sub = i + 1 < t.size() && isWord(t[i + 1], "select");
            parens.push_back(Paren{scope, sub});
            if (sub) {
                out.parent.push_back(scope);
                out.unaliased.emplace_back();
                out.aliases.emplace_back();
                clause.emplace_back();
                scope = int(out.parent.size()) - 1;
            }
            continue;
        }
        if (isSymbol(k, ")")) {
            // A closing parenthesis without a partner is passed over and leaves the scope as it
            // is.
            if (!parens.empty()) {
                scope = parens.back().scope;
                parens.pop_back();
            }
            Clause &outer = clause[size_t(scope)];
            // Leaving the parenthesis around a join ends its ON condition. In "FROM (A JOIN B ON
            // A.x = B.x) JOIN C" the condition starts at depth 1 and ends when the depth falls to
            // 0. In "A JOIN B ON (A.x = B.x)" it starts at depth 0, so its own parentheses do not
            // end it.
            if (outer.inCondition && int(parens.size()) < outer.conditionDepth)
                outer.inCondition = false;
            continue;
        }
        if (isWord(k, "from")) {
            c.inFrom = true;
            continue;
        }
        // Any of these ends the list of tables, so a comma in ORDER BY is not taken to come before
        // a table.
        if (isWord(k, "where") || isWord(k, "group") || isWord(k, "order") || isWord(k, "having") || isWord(k, "union")) {
            c.inFrom = false;
            continue;
        }
        if (isWord(k, "on") && c.inFrom) {
            c.inCondition = true;
            c.conditionDepth = int(parens.size());
            continue;
        }
        // A further join ends the condition of the one before it, and the name that follows is a
        // table again.
        if (isWord(k, "join")) {
            c.inCondition = false;
            continue;
        }
        if (!isIdent(k) || i == 0)
            continue;
        const AccessToken &prev = t[i - 1];
        // A comma or parenthesis counts only outside an ON condition, where it would belong to an
        // expression, and a parenthesis only when it does not open a subquery.
        const bool position = c.inFrom && !c.inCondition
                              && (isWord(prev, "from") || isWord(prev, "join") || isSymbol(prev, ",")
                                  || (isSymbol(prev, "(") && !parens.empty() && !parens.back().opensScope));
        // Reading one token further relies on the list ending with a token that is no name. A name
        // followed by a dot or "!" is part of a longer path and not recorded as a table.
        if (!position || isQualifierDot(t[i + 1]))
            continue;
        out.tablePosition[i] = true;
        // "T AS x" and "T x" give an alias; "T" alone is read by its name.
        size_t next = i + 1;
        if (next < t.size() && isWord(t[next], "as"))
            ++next;
        // With an alias the table's own name is not recorded, so qualifiers of that name in this
        // scope are not taken for it.
        if (next < t.size() && isIdent(t[next])) {
            out.aliases[size_t(scope)] << t[next].text;
            for (size_t j = i + 1; j <= next; ++j)
                out.scopeOf[j] = scope;
            // Steps over the alias, which must not be looked at as a name of its own; its scope
            // has been set just above.
            i = next;
        } else {
            out.unaliased[size_t(scope)] << k.text;
        }
    }
    return out;
}

// Table references in one text: where its SELECTs name tables, and the
// qualifiers ("from.x", "from!x") of the scopes that read the table by its
// name (the query's own: readHere).
Result<std::optional<QString>> renameSourceInText(const SavedQuery &q, const QString &text, const QString &from,
                                                  const QString &to, bool readHere)
{
    // No value means the text stays as it is; that is a success and not an error.
    if (!text.contains(from, Qt::CaseInsensitive))
        return std::optional<QString>();
    auto tokens = tokensOf(q, text);
    if (!tokens)
        return tokens.error();
    const auto &t = *tokens;
    TextScan where = scan(t);
    // An alias equal to the old name would make "from.x" mean something else in part of the text,
    // so the whole rename stops, whatever scope gives the alias.
    for (const QStringList &aliases : where.aliases)
        for (const QString &a : aliases)
            if (sameAccessName(a, from))
                return refusal(q, QCoreApplication::translate("orv::Access", "it calls something else %1 (an alias)").arg(quoted(a)));
    // An expression has no FROM of its own at the outermost level; what the query reads comes from
    // its Table rows and is added to scope 0, where the subqueries find it through their parents.
    if (readHere)
        where.unaliased[0] << from;
    std::vector<Splice> splices;
    // The last token only marks the end, so it is never a candidate and t[i + 1] always exists.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const AccessToken &k = t[i];
        // A name after a dot or "!" is a field or member and never the table, even when it is
        // spelled the same.
        if (!isIdent(k) || !sameAccessName(k.text, from) || (i > 0 && isQualifierDot(t[i - 1])))
            continue;
        // In "(SELECT Max(D) FROM Orders WHERE Orders.K = 1)" both are replaced, the first by its
        // position and the second as a qualifier. A lone Orders in an expression may be a field
        // and stays.
        if (where.tablePosition[i] || (isQualifierDot(t[i + 1]) && where.reads(where.scopeOf[i], from)))
            splices.push_back(Splice{k.pos, k.end, replacement(k, to)});
    }
    if (splices.empty())
        return std::optional<QString>();
    return std::optional<QString>(spliced(text, std::move(splices)));
}

// Appends to out the changes one query needs. qi is the query's place in the caller's list and
// goes into every change.
Status renameSourceIn(const SavedQuery &q, size_t qi, const QString &from, const QString &to,
                      std::vector<QueryRowChange> &out)
{
    const int kind = kindOf(q);
    if (kind == Kind::PassThrough || readsAnotherDatabase(q))
        return {};
    // The SQL of a data-definition query is not rewritten, so naming the table at all is enough to
    // refuse.
    if (kind == Kind::Ddl) {
        for (const QueryRow &r : q.rows)
            if (r.attribute == Attr::Kind && mentions(r.expressionText(), from))
                return refusal(q, QCoreApplication::translate("orv::Access", "it is a data-definition query whose SQL names %1").arg(quoted(from)));
        return {};
    }
    const std::vector<Source> sources = sourcesOf(q);
    // Here the old name is only what the query calls another table. An alias equal to its own
    // table's name passes; it stays as it is, and so do the texts that use it.
    for (const Source &s : sources)
        if (sameAccessName(s.alias, from) && !sameAccessName(s.name, from))
            return refusal(q, QCoreApplication::translate("orv::Access", "it calls its table '%1' %2 (an alias)").arg(s.name, quoted(s.alias)));
    // With "Orders AS o" the joins and expressions say o, and only the Table row changes. They
    // need changing only when at least one source goes by the old name itself.
    const bool readUnaliased = std::any_of(sources.begin(), sources.end(), [&](const Source &s) {
        return sameAccessName(s.name, from) && s.alias.isEmpty();
    });

    auto change = [&](size_t row, QueryColumn column, const QString &text) {
        out.push_back(QueryRowChange{qi, row, column, text});
    };
    auto rewriteText = [&](size_t row, QueryColumn column) -> Status {
        // A union part is a statement of its own: it reads what it names.
        const bool own = q.rows[row].attribute != Attr::Table;
        auto text = renameSourceInText(q, textOf(q.rows[row], column), from, to, own && readUnaliased);
        if (!text)
            return text.error();
        if (*text)
            change(row, column, **text);
        return {};
    };
    for (size_t i = 0; i < q.rows.size(); ++i) {
        const QueryRow &r = q.rows[i];
        switch (r.attribute) {
        case Attr::Kind:
            // The table a make-table or append query writes to is named here, whether or not the
            // query also reads it.
            if ((kind == Kind::MakeTable || kind == Kind::Append) && sameAccessName(r.name1Text(), from))
                change(i, QueryColumn::Name1, to);
            break;
        case Attr::Table:
            if (!r.expression.isNull()) { // a part of a union: a statement of its own
                if (Status s = rewriteText(i, QueryColumn::Expression); !s)
                    return s;
            } else if (sameAccessName(r.name1Text(), from)) {
                change(i, QueryColumn::Name1, to);
            }
            break;
        case Attr::Join:
            // The two names of a join are references, as the expressions use them, so they follow
            // only a source without alias. The join's condition is then handled like any other
            // expression.
            if (readUnaliased && sameAccessName(r.name1Text(), from))
                change(i, QueryColumn::Name1, to);
            if (readUnaliased && sameAccessName(r.name2Text(), from))
                change(i, QueryColumn::Name2, to);
            [[fallthrough]];
        default:
            // Name2 is tried as well for the sake of update queries; expressionColumn() turns it
            // down for the other kinds.
            for (QueryColumn c : {QueryColumn::Name2, QueryColumn::Expression}) {
                if (!expressionColumn(r, kind, c))
                    continue;
                if (Status s = rewriteText(i, c); !s)
                    return s;
            }
            break;
        }
    }
    return {};
}

// ---- a field renamed ----

struct FieldRename {
    // A field is known by its source and name together, as other sources may have a field of the
    // same name.
    QString source; // the table or query whose field it is
    QString from, to;
};

// Carries one field's new name through all queries. Each step edits m_working, while questions
// about what a source offers are answered from m_original, so the answers do not depend on the
// order in which queries are visited.
class FieldRewriter {
public:
    FieldRewriter(const std::vector<SavedQuery> &original, const FieldsOf &tableFields)
        : m_original(original), m_working(original), m_tableFields(tableFields)
    {
        // Names are compared without regard to case, hence the folded key.
        for (size_t i = 0; i < original.size(); ++i)
            m_queryIndex.insert(original[i].name.toCaseFolded(), i);
    }

    // Works through a list that grows: if Q1 selects Orders.Qty, its own column Qty changes too,
    // so Q1.Qty is added and the queries that read Q1 are visited in turn. Any refusal ends the
    // whole run.
    Result<std::vector<QueryRowChange>> run(FieldRename first)
    {
        std::vector<FieldRename> work{std::move(first)};
        QSet<QString> seen;
        while (!work.empty()) {
            const FieldRename r = work.back();
            work.pop_back();
            // The new name is not part of the key, because every rename in one run has the same
            // one. Without the check, queries that read each other would keep the loop going.
            const QString key = r.source.toCaseFolded() + u'\n' + r.from.toCaseFolded();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            for (size_t qi = 0; qi < m_working.size(); ++qi) {
                std::vector<FieldRename> passedOn;
                if (Status s = renameIn(qi, r, passedOn); !s)
                    return s.error();
                work.insert(work.end(), passedOn.begin(), passedOn.end());
            }
        }
        // Compares the texts instead of logging the edits, so a text touched in several rounds
        // gives one change with its final form. The rows match by index, since rows are neither
        // added nor removed.
        std::vector<QueryRowChange> out;
        for (size_t qi = 0; qi < m_working.size(); ++qi) {
            for (size_t ri = 0; ri < m_working[qi].rows.size(); ++ri) {
                for (QueryColumn c : {QueryColumn::Name1, QueryColumn::Name2, QueryColumn::Expression}) {
                    const QString now = textOf(m_working[qi].rows[ri], c);
                    if (now != textOf(m_original[qi].rows[ri], c))
                        out.push_back(QueryRowChange{qi, ri, c, now});
                }
            }
        }
        return out;
    }

private:
    // The fields a source offers: a table's, or a query's output columns as
    // the file stands before the rename.
    std::optional<QStringList> fieldsOf(const QString &source, int depth = 0)
    {
        // A query of that name is looked for first, and only then the caller's tables. No value
        // means the fields cannot be told, which is not the same as an empty list.
        const auto q = m_queryIndex.constFind(source.toCaseFolded());
        if (q == m_queryIndex.constEnd())
            return m_tableFields(source);
        // Queries that read each other in a circle would never end; past 16 levels the fields
        // count as unknown.
        if (depth > 16)
            return std::nullopt;
        return outputOf(m_original[*q], depth + 1);
    }

    std::optional<QStringList> outputOf(const SavedQuery &q, int depth)
    {
        const int kind = kindOf(q);
        // The rows do not tell the columns of a union or pass-through query, so they are unknown.
        // Queries that change data or definitions offer no columns, and an empty list says so.
        if (kind != Kind::Select && kind != Kind::Crosstab)
            return kind == Kind::Union || kind == Kind::PassThrough ? std::nullopt : std::optional<QStringList>(QStringList());
        const std::vector<Source> sources = sourcesOf(q);
        QStringList out;
        for (const QueryRow &r : q.rows) {
            // The lowest bit of the options stands for SELECT *, which adds the fields of every
            // source to the listed columns.
            if (r.attribute == Attr::Options && (r.flagValue() & 1)) {
                for (const Source &s : sources) {
                    auto f = fieldsOf(s.name, depth);
                    if (!f)
                        return std::nullopt;
                    out += *f;
                }
            }
        }
        std::vector<const QueryRow *> columns;
        for (const QueryRow &r : q.rows)
            if (r.attribute == Attr::Column)
                columns.push_back(&r);
        // Columns count in their stored order, not that of the rows; rows of equal order stay as
        // they are.
        std::stable_sort(columns.begin(), columns.end(), [](const QueryRow *a, const QueryRow *b) { return a->order < b->order; });
        for (const QueryRow *r : columns) {
            if (!r->name1Text().isEmpty()) {
                out << r->name1Text();
                continue;
            }
            auto tokens = tokenizeAccess(r->expressionText());
            if (!tokens)
                return std::nullopt;
            const auto &t = *tokens;
            // The counts include the token that ends the list: "Qty" gives two tokens,
            // "Orders.Qty" and "Orders.*" four.
            if (t.size() == 2 && isIdent(t[0])) {
                out << t[0].text;
            } else if (t.size() == 4 && isIdent(t[0]) && isQualifierDot(t[1]) && isIdent(t[2])) {
                out << t[2].text;
            } else if (t.size() == 4 && isIdent(t[0]) && isSymbol(t[1], ".") && isSymbol(t[2], "*")) {
                const auto s = std::find_if(sources.begin(), sources.end(),
                                            [&](const Source &s) { return sameAccessName(s.reference(), t[0].text); });
                if (s == sources.end())
                    return std::nullopt;
                auto f = fieldsOf(s->name, depth);
                if (!f)
                    return std::nullopt;
                out += *f;
            } else {
                // A calculated column without a name of its own: what it is called cannot be read
                // from the rows, so the whole list is given up.
                return std::nullopt;
            }
        }
        return out;
    }

    // Applies one rename to one query of the working copy and adds to passedOn when the query's
    // own output column changes its name with it.
    Status renameIn(size_t qi, const FieldRename &r, std::vector<FieldRename> &passedOn)
    {
        SavedQuery &q = m_working[qi];
        const int kind = kindOf(q);
        if (kind == Kind::PassThrough || readsAnotherDatabase(q))
            return {};
        // Without rewriting such SQL it is enough to refuse when both the field and its source
        // occur in it, even if they do not belong together.
        if (kind == Kind::Ddl) {
            for (const QueryRow &row : q.rows)
                if (row.attribute == Attr::Kind && mentions(row.expressionText(), r.from)
                    && mentions(row.expressionText(), r.source))
                    return refusal(q, QCoreApplication::translate("orv::Access", "it is a data-definition query whose SQL names %1 of '%2'")
                                          .arg(quoted(r.from), r.source));
            return {};
        }
        // The parts of a union are not rewritten for a field either. A part that names the field
        // but not the source lets the rename go on.
        for (const QueryRow &row : q.rows)
            if (row.attribute == Attr::Table && !row.expression.isNull() && mentions(row.expressionText(), r.from)
                && mentions(row.expressionText(), r.source))
                return refusal(q, QCoreApplication::translate("orv::Access", "a part of the union names %1").arg(quoted(r.from)));

        // An append query names its target's columns as they are.
        const bool appendsToIt = kind == Kind::Append && std::any_of(q.rows.begin(), q.rows.end(), [&](const QueryRow &row) {
                                     return row.attribute == Attr::Kind && sameAccessName(row.name1Text(), r.source);
                                 });
        // Done before the sources are looked at, because the target of an append query need not be
        // among the tables it reads.
        if (appendsToIt)
            for (QueryRow &row : q.rows)
                if (row.attribute == Attr::Column && sameAccessName(row.name2Text(), r.from))
                    setText(row, QueryColumn::Name2, r.to);

        const std::vector<Source> sources = sourcesOf(q);
        // More than one when the query reads the source twice under different aliases; a qualifier
        // may be any of them.
        QStringList refs; // what the renamed field's source is called in this query
        // Points into sources, which must not change from here on.
        std::vector<const Source *> others;
        for (const Source &s : sources) {
            if (sameAccessName(s.name, r.source))
                refs << s.reference();
            else
                others.push_back(&s);
        }
        if (refs.isEmpty()) {
            // Not read here; a subquery might read it.
            for (const QueryRow &row : q.rows)
                for (QueryColumn c : {QueryColumn::Name2, QueryColumn::Expression})
                    if (expressionColumn(row, kind, c) && mentions(textOf(row, c), r.source) && mentions(textOf(row, c), r.from))
                        if (auto t = tokenizeAccess(textOf(row, c)); !t || hasSubquery(*t))
                            return refusal(q, QCoreApplication::translate("orv::Access", "a subquery in it names %1").arg(quoted(r.from)));
            return {};
        }
        QStringList parameters, aliases;
        for (const QueryRow &row : q.rows) {
            if (row.attribute == Attr::Parameter)
                parameters << row.name1Text();
            if (row.attribute == Attr::Column && !row.name1Text().isEmpty())
                aliases << row.name1Text();
        }
        auto refersTo = [&](const QString &ref) {
            return std::any_of(refs.begin(), refs.end(), [&](const QString &x) { return sameAccessName(x, ref); });
        };
        // A bare name that is also what a source is called is taken for the source and not for the
        // field.
        auto isSourceReference = [&](const QString &name) {
            return refersTo(name) || std::any_of(others.begin(), others.end(), [&](const Source *s) {
                       return sameAccessName(s->reference(), name);
                   });
        };
        // A bare name that is the renamed field: only when nothing else in
        // the query can be meant by it.
        auto bareIsOurs = [&]() -> Status {
            // A parameter goes before a field of the same name nowhere here: the two cannot be
            // told apart, so the rename stops.
            for (const QString &p : parameters)
                if (sameAccessName(p, r.from))
                    return refusal(q, QCoreApplication::translate("orv::Access", "%1 is also one of its parameters").arg(quoted(r.from)));
            for (const QString &a : aliases)
                if (sameAccessName(a, r.from))
                    return refusal(q, QCoreApplication::translate("orv::Access", "%1 is also the name of one of its columns").arg(quoted(r.from)));
            // Every other source must be known not to have such a field. If one cannot list its
            // fields, the name stays in doubt and the rename is refused.
            for (const Source *s : others) {
                auto f = fieldsOf(s->name);
                if (!f)
                    return refusal(q, QCoreApplication::translate("orv::Access", "the bare name %1 may mean a field of '%2', whose fields cannot be told")
                                          .arg(quoted(r.from), s->name));
                if (std::any_of(f->begin(), f->end(), [&](const QString &n) { return sameAccessName(n, r.from); }))
                    return refusal(q, QCoreApplication::translate("orv::Access", "the bare name %1 may also mean the field of '%2'")
                                          .arg(quoted(r.from), s->name));
            }
            return {};
        };
        // Gives the new text, or no value when nothing changes. single is set when the text is
        // nothing but the renamed reference.
        auto rewrite = [&](const QString &text, bool &single) -> Result<std::optional<QString>> {
            single = false;
            if (!text.contains(r.from, Qt::CaseInsensitive))
                return std::optional<QString>();
            auto tokens = tokensOf(q, text);
            if (!tokens)
                return tokens.error();
            const auto &t = *tokens;
            // Unlike a table rename, this one does not work out scopes, so the field's name next
            // to a subquery is refused, wherever in the text it stands.
            if (hasSubquery(t) && std::any_of(t.begin(), t.end(), [&](const AccessToken &k) {
                    return isIdent(k) && sameAccessName(k.text, r.from);
                }))
                return refusal(q, QCoreApplication::translate("orv::Access", "a subquery in it names %1").arg(quoted(r.from)));
            std::vector<Splice> splices;
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                if (!isIdent(t[i]) || (i > 0 && isQualifierDot(t[i - 1])))
                    continue;
                // The chain of names starting here: a, a.b, a!b.c ...
                std::vector<size_t> chain{i};
                // Takes names two tokens apart with a dot or "!" between them: "Orders.Qty" gives
                // the positions 0 and 2.
                while (chain.back() + 2 < t.size() && isQualifierDot(t[chain.back() + 1]) && isIdent(t[chain.back() + 2]))
                    chain.push_back(chain.back() + 2);
                const size_t last = chain.back();
                // A bare name before a parenthesis is a function and not the field, as in Qty(1).
                const bool call = isSymbol(t[last + 1], "(");
                const AccessToken &head = t[chain[0]];
                std::optional<size_t> field;
                // After one of our references only the second name can be the field. A path with
                // another head, such as Forms!Entry!Qty, is left alone although it ends in the
                // same name.
                if (chain.size() >= 2 && refersTo(head.text)) {
                    if (sameAccessName(t[chain[1]].text, r.from))
                        field = chain[1];
                } else if (!call && sameAccessName(head.text, r.from) && !isSourceReference(head.text)) {
                    // Asked only now, so a doubtful name that is always qualified in the query
                    // does not stop the rename.
                    if (Status s = bareIsOurs(); !s)
                        return s.error();
                    field = chain[0];
                }
                if (field) {
                    splices.push_back(Splice{t[*field].pos, t[*field].end, replacement(t[*field], r.to)});
                    // A column that is just this reference passes the field on under its name.
                    single = chain.size() <= 2 && chain[0] == 0 && last + 2 == t.size() && *field == last;
                }
                // Goes on after the whole chain, so its later names are not taken as the start of
                // another.
                i = last;
            }
            if (splices.empty())
                return std::optional<QString>();
            return std::optional<QString>(spliced(text, std::move(splices)));
        };

        bool passesOn = false;
        for (const QueryRow &row : q.rows) {
            // The star passes the field on without naming it: no text here changes, yet the
            // readers of this query see the new name.
            if (row.attribute == Attr::Options && (row.flagValue() & 1))
                passesOn = true; // SELECT *
        }
        for (QueryRow &row : q.rows) {
            for (QueryColumn c : {QueryColumn::Name2, QueryColumn::Expression}) {
                if (!expressionColumn(row, kind, c))
                    continue;
                bool single = false;
                auto text = rewrite(textOf(row, c), single);
                if (!text)
                    return text.error();
                if (*text)
                    setText(row, c, **text);
                // Without a name of its own the column is called after the field, so the query's
                // output changes too. Where the column has one, the readers see no difference and
                // the rename ends here.
                if (single && c == QueryColumn::Expression && row.attribute == Attr::Column && row.name1Text().isEmpty())
                    passesOn = true;
            }
            // "[Orders].*" passes on every field of the table.
            if (row.attribute == Attr::Column && row.name1Text().isEmpty()) {
                auto t = tokenizeAccess(row.expressionText());
                if (t && t->size() == 4 && isIdent((*t)[0]) && refersTo((*t)[0].text) && isSymbol((*t)[1], ".")
                    && isSymbol((*t)[2], "*"))
                    passesOn = true;
            }
        }
        // Only these two kinds have output columns that others can read by name. The next rename
        // starts from this query as the source, with the same old and new name.
        if (passesOn && (kind == Kind::Select || kind == Kind::Crosstab))
            passedOn.push_back(FieldRename{m_original[qi].name, r.from, r.to});
        return {};
    }

    // A reference, so the caller's list must outlive the rewriter.
    const std::vector<SavedQuery> &m_original;
    // The same queries and rows with the edits made so far; a later round sees the texts an
    // earlier one has rewritten.
    std::vector<SavedQuery> m_working;
    FieldsOf m_tableFields;
    QHash<QString, size_t> m_queryIndex; // by case-folded name
};

} // namespace

Result<std::vector<QueryRowChange>> renameSourceInQueries(const std::vector<SavedQuery> &queries, const QString &from,
                                                          const QString &to)
{
    std::vector<QueryRowChange> out;
    // The first query that refuses ends it, and the changes gathered so far are dropped with it.
    for (size_t i = 0; i < queries.size(); ++i)
        if (Status s = renameSourceIn(queries[i], i, from, to, out); !s)
            return s.error();
    return out;
}

Result<std::vector<QueryRowChange>> renameFieldInQueries(const std::vector<SavedQuery> &queries, const QString &table,
                                                         const QString &from, const QString &to,
                                                         const FieldsOf &tableFields)
{
    // The rewriter refers to queries only while this call lasts; what it returns holds copies.
    FieldRewriter rewriter(queries, tableFields);
    return rewriter.run(FieldRename{table, from, to});
}

Result<std::optional<QString>> renameFieldInExpression(const QString &expression, const QString &table,
                                                       const QString &from, const QString &to)
{
    // For an expression that belongs to the table itself: there are no other sources, so a bare
    // name is taken for the field without asking what else it could mean. No value means nothing
    // changes.
    if (!expression.contains(from, Qt::CaseInsensitive))
        return std::optional<QString>();
    auto tokens = tokenizeAccess(expression);
    if (!tokens)
        return tokens.error();
    const auto &t = *tokens;
    std::vector<Splice> splices;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!isIdent(t[i]) || (i > 0 && isQualifierDot(t[i - 1])))
            continue;
        std::optional<size_t> field;
        // Only the first two names of a path count, as table and field. With table Orders,
        // "Orders.Qty" matches at its third token, "Items.Qty" does not.
        if (isQualifierDot(t[i + 1]) && i + 2 < t.size() && isIdent(t[i + 2])) {
            if (sameAccessName(t[i].text, table) && sameAccessName(t[i + 2].text, from))
                field = i + 2;
            // Steps over both names whether or not they matched. A third one follows a dot and is
            // passed over by the check above.
            i += 2;
        } else if (!isSymbol(t[i + 1], "(") && sameAccessName(t[i].text, from)) {
            field = i;
        }
        if (field)
            splices.push_back(Splice{t[*field].pos, t[*field].end, replacement(t[*field], to)});
    }
    if (splices.empty())
        return std::optional<QString>();
    return std::optional<QString>(spliced(expression, std::move(splices)));
}

bool expressionNamesField(const QString &expression, const QString &table, const QString &field)
{
    // The new name does not matter, only whether there was something to replace. An expression
    // that cannot be read counts as naming the field, so a caller errs on the side of caution.
    auto renamed = renameFieldInExpression(expression, table, field, QStringLiteral("x"));
    return !renamed || renamed->has_value();
}

QStringList queriesReading(const std::vector<SavedQuery> &queries, const QString &source)
{
    QStringList out;
    for (const SavedQuery &q : queries) {
        // Goes by the Table rows alone and compares the name, not the alias. Tables named only in
        // a subquery or in a part of a union are not found this way.
        const auto sources = sourcesOf(q);
        if (std::any_of(sources.begin(), sources.end(), [&](const Source &s) { return sameAccessName(s.name, source); }))
            out << q.name;
    }
    return out;
}

} // namespace orv::mdb
