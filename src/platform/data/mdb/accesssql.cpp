/*
 * Translates Access expressions and SELECT statements into the SQL of a dialect, by default SQLite
 * with the functions the snapshot registers. The translate functions tokenize a text and give it
 * to a Parser, which descends from the loosest operators to the tightest and builds an SqlExpr
 * from the operands upwards. The parser knows the grammar and resolves names; how most operators
 * and functions are written is asked of an SqlDialect. When a context supplies columns, a
 * statement is read twice over the same tokens, because a select list stands before the FROM
 * clause that gives its names a meaning. The first error ends the translation.
 */
#include "accesssql.h"
#include "accesstokens.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace orv::mdb {

namespace {

// Doubles every apostrophe, so O'Brien becomes 'O''Brien' and the text cannot end its literal
// early. It expects raw text: given something already quoted, it would quote the quotes as well.
QString quoteLiteral(const QString &text)
{
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// ---- tokens ----

using Tok = AccessTokenKind;
using Token = AccessToken;

Error syntax(const QString &what)
{
    return makeError(ErrorNumber::SyntaxError, what);
}

// The list is taken to close with an End token: Parser::advance() stops on the last token, and
// tokensOf() reads a list of one token as an empty text.
Result<std::vector<Token>> tokenize(const QString &s)
{
    return tokenizeAccess(s);
}


// ---- functions ----

struct Function {
    // Both bounds are inclusive, and functionCall() refuses a call outside them before the dialect
    // sees it. With {2, 3}, Mid(a, 2) and Mid(a, 2, 3) pass and Mid(a) is refused.
    int minArgs, maxArgs;
    QString sqlite;      // name of the SQLite function (built in or registered by the snapshot)
    bool aggregate = false;
};

// The keys must be lower case, because functionCall() lowers a name before it looks here. A name
// without an entry is refused, so a new function needs a line here and, for the snapshot, an
// SQLite function of the name given in that line. IIf has no entry: it becomes a CASE expression
// and is handled apart. Entries may share a target: CInt and CLng both call orv_clng and so give
// the same result.
const QHash<QString, Function> &functions()
{
    static const QHash<QString, Function> f = {
        {QStringLiteral("count"), {1, 1, QStringLiteral("count"), true}},
        {QStringLiteral("sum"), {1, 1, QStringLiteral("sum"), true}},
        {QStringLiteral("avg"), {1, 1, QStringLiteral("avg"), true}},
        {QStringLiteral("min"), {1, 1, QStringLiteral("min"), true}},
        {QStringLiteral("max"), {1, 1, QStringLiteral("max"), true}},
        {QStringLiteral("ucase"), {1, 1, QStringLiteral("orv_ucase")}},
        {QStringLiteral("lcase"), {1, 1, QStringLiteral("orv_lcase")}},
        {QStringLiteral("len"), {1, 1, QStringLiteral("length")}},
        {QStringLiteral("left"), {2, 2, QStringLiteral("orv_left")}},
        {QStringLiteral("right"), {2, 2, QStringLiteral("orv_right")}},
        {QStringLiteral("mid"), {2, 3, QStringLiteral("orv_mid")}},
        {QStringLiteral("instr"), {2, 3, QStringLiteral("orv_instr")}},
        {QStringLiteral("trim"), {1, 1, QStringLiteral("orv_trim")}},
        {QStringLiteral("ltrim"), {1, 1, QStringLiteral("orv_ltrim")}},
        {QStringLiteral("rtrim"), {1, 1, QStringLiteral("orv_rtrim")}},
        {QStringLiteral("nz"), {1, 2, QStringLiteral("orv_nz")}},
        {QStringLiteral("isnull"), {1, 1, QStringLiteral("orv_isnull")}},
        {QStringLiteral("year"), {1, 1, QStringLiteral("orv_year")}},
        {QStringLiteral("month"), {1, 1, QStringLiteral("orv_month")}},
        {QStringLiteral("day"), {1, 1, QStringLiteral("orv_day")}},
        {QStringLiteral("hour"), {1, 1, QStringLiteral("orv_hour")}},
        {QStringLiteral("minute"), {1, 1, QStringLiteral("orv_minute")}},
        {QStringLiteral("second"), {1, 1, QStringLiteral("orv_second")}},
        {QStringLiteral("weekday"), {1, 1, QStringLiteral("orv_weekday")}},
        {QStringLiteral("date"), {0, 0, QStringLiteral("orv_date")}},
        {QStringLiteral("now"), {0, 0, QStringLiteral("orv_now")}},
        {QStringLiteral("time"), {0, 0, QStringLiteral("orv_time")}},
        {QStringLiteral("dateserial"), {3, 3, QStringLiteral("orv_dateserial")}},
        {QStringLiteral("int"), {1, 1, QStringLiteral("orv_int")}},
        {QStringLiteral("fix"), {1, 1, QStringLiteral("orv_fix")}},
        {QStringLiteral("abs"), {1, 1, QStringLiteral("abs")}},
        {QStringLiteral("sgn"), {1, 1, QStringLiteral("orv_sgn")}},
        {QStringLiteral("sqr"), {1, 1, QStringLiteral("orv_sqr")}},
        {QStringLiteral("round"), {1, 2, QStringLiteral("orv_round")}},
        {QStringLiteral("ccur"), {1, 1, QStringLiteral("orv_ccur")}},
        {QStringLiteral("clng"), {1, 1, QStringLiteral("orv_clng")}},
        {QStringLiteral("cint"), {1, 1, QStringLiteral("orv_clng")}},
        {QStringLiteral("cdbl"), {1, 1, QStringLiteral("orv_cdbl")}},
        {QStringLiteral("csng"), {1, 1, QStringLiteral("orv_cdbl")}},
        {QStringLiteral("cstr"), {1, 1, QStringLiteral("orv_cstr")}},
        {QStringLiteral("val"), {1, 1, QStringLiteral("orv_val")}},
        {QStringLiteral("asc"), {1, 1, QStringLiteral("orv_asc")}},
        {QStringLiteral("chr"), {1, 1, QStringLiteral("orv_chr")}},
    };
    return f;
}

bool isReserved(const QString &lower)
{
    return isAccessReservedWord(lower);
}

// Sets only the SQL and the type. Whether an expression reads the clock is not decided here: the
// result of an operator gets that from its operands through carried().
SqlExpr typed(QString sql, SqlType type)
{
    SqlExpr e;
    e.sql = std::move(sql);
    e.type = type;
    return e;
}

// The longest SQL a dialect may make of one expression. Access's own limit
// is 64,000 characters a statement; a dialect that writes an operand more
// than once (a rounding, in SQLite) would grow nested ones without bound.
constexpr qsizetype kLongestExpressionSql = 1 << 20;

// What a dialect made of operands: it reads the clock when one of them does.
Result<SqlExpr> carried(Result<SqlExpr> r, std::initializer_list<const SqlExpr *> operands, bool clock = false)
{
    if (!r)
        return r;
    // Tested after each combination, so growth stops at the step that crosses 1,048,576 characters
    // and not after the whole expression has been written. A dialect that writes its operand twice
    // doubles the text at each level: twenty nested levels multiply it by 2^20, about a million.
    if (r->sql.size() > kLongestExpressionSql)
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::Access", "it nests too deeply to be written (more than %1 characters)").arg(kLongestExpressionSql));
    for (const SqlExpr *e : operands)
        clock = clock || e->clock;
    r->clock = r->clock || clock;
    return r;
}

// ---- the snapshot's dialect: SQLite calling the Access functions ----

class SnapshotSql final : public SqlDialect {
public:
    // Seventeen significant digits bring back the same double when the number is read again, so a
    // time of day, kept as the fraction of the day, is not shifted by its way through text.
    Result<SqlExpr> date(double days) const override { return typed(QString::number(days, 'g', 17), SqlType::Date); }
    // True is -1 in Access, not 1, so [Flag] = True has to become a comparison with -1.
    SqlExpr boolean(bool value) const override
    {
        return typed(value ? QStringLiteral("-1") : QStringLiteral("0"), SqlType::Boolean);
    }
    Result<SqlExpr> logical(Logical op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Imp, Eqv and Xor have no logical operator of their own in SQLite and go to registered
        // functions. And leaves the switch and is written below it, so that the function ends in a
        // return for every operator.
        switch (op) {
        case Logical::Imp: return typed(QStringLiteral("orv_imp(%1, %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Eqv: return typed(QStringLiteral("orv_eqv(%1, %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Xor: return typed(QStringLiteral("orv_xor(%1, %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Or: return typed(QStringLiteral("(%1 OR %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::And: break;
        }
        return typed(QStringLiteral("(%1 AND %2)").arg(a.sql, b.sql), SqlType::Boolean);
    }
    Result<SqlExpr> like(const SqlExpr &value, const SqlExpr &pattern, bool negated) const override
    {
        // like() is replaced by the snapshot with Access's wildcards.
        return typed(QStringLiteral("(%1 %2LIKE %3)").arg(value.sql, negated ? QStringLiteral("NOT ") : QString(),
                                                          pattern.sql),
                     SqlType::Boolean);
    }
    Result<SqlExpr> concat(const std::vector<SqlExpr> &parts) const override
    {
        // Needs at least one part, since front() of an empty list is undefined; Parser::concat()
        // calls it with two or more. The calls nest from the left: a & b & c becomes
        // orv_concat(orv_concat(a, b), c). SQLite's || would not do, because it gives Null as soon
        // as one side is Null, while Access's & joins a Null as empty text.
        QString sql = parts.front().sql;
        for (size_t i = 1; i < parts.size(); ++i)
            sql = QStringLiteral("orv_concat(%1, %2)").arg(sql, parts[i].sql);
        return typed(sql, SqlType::Text);
    }
    Result<SqlExpr> arithmetic(Arithmetic op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Add is typed Unknown because its result may be a text or a number, which is only known
        // when the rows are read. Power leaves the switch and is written after it.
        switch (op) {
        // + joins two texts in Access; orv_add does that and adds numbers.
        case Arithmetic::Add: return typed(QStringLiteral("orv_add(%1, %2)").arg(a.sql, b.sql), SqlType::Unknown);
        case Arithmetic::Subtract: return typed(QStringLiteral("(%1 - %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Multiply: return typed(QStringLiteral("(%1 * %2)").arg(a.sql, b.sql), SqlType::Number);
        // / always divides as real numbers in Access.
        case Arithmetic::Divide:
            // Without the cast SQLite would divide two integers as integers: 7 / 2 would give 3,
            // where Access gives 3.5. Casting one side is enough to make the division real.
            return typed(QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::IntDivide:
            return typed(QStringLiteral("orv_intdiv(%1, %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Mod: return typed(QStringLiteral("orv_mod(%1, %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Power: break;
        }
        return typed(QStringLiteral("orv_pow(%1, %2)").arg(a.sql, b.sql), SqlType::Number);
    }
    Result<SqlExpr> call(const QString &function, const std::vector<SqlExpr> &args) const override
    {
        // The three arguments are read unchecked, because functionCall() has counted them. As a
        // CASE, only the branch that is chosen gets evaluated. For the other functions the name
        // must be a lower-case key of functions(): value() would answer an unknown key with an
        // empty name, and the SQL would be a bare list in parentheses. The results are typed
        // Unknown since the table does not record what a function returns.
        if (function == QStringLiteral("iif"))
            return typed(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0].sql, args[1].sql, args[2].sql),
                         SqlType::Unknown);
        QStringList sql;
        for (const SqlExpr &a : args)
            sql << a.sql;
        return typed(functions().value(function).sqlite + u'(' + sql.join(QStringLiteral(", ")) + u')',
                     SqlType::Unknown);
    }
    // Turns on Parser::exactNumber(), which writes a long number compared with a column as a
    // quoted text.
    bool comparesLongNumbersAsText() const override { return true; }
};

// ---- parser ----

class Parser {
public:
    // The dialect is the one passed in, else the context's, else the snapshot's. It is kept by
    // reference and both contexts by pointer, so all of them must outlive the parser; the text is
    // copied for use in messages. Without a context no table can be named, and names are written
    // as they stand, unless setSubject() or ownNames() is called before reading starts.
    Parser(std::vector<Token> tokens, const QString &text, const SqlContext *ctx, const FieldContext *fields = nullptr,
           const SqlDialect *dialect = nullptr)
        : m_t(std::move(tokens)), m_text(text), m_ctx(ctx), m_fields(fields),
          m_d(dialect ? *dialect : (ctx && ctx->dialect ? *ctx->dialect : snapshotDialect()))
    {
    }

    // Names are resolved (SqlContext::columns): the statement is read twice,
    // first to learn the sources of every SELECT, then to write it.
    bool resolving() const { return m_ctx && m_ctx->columns; }

    // A rule's comparisons may leave out their left side: it is then subject.
    void setSubject(const SqlExpr &subject, const std::vector<SqlColumn> &columns)
    {
        // With the subject Age, the rule "Between 1 And 5" is read as "Age Between 1 And 5". The
        // subject's SQL is used as it was given; other names in the rule go through ownColumn(),
        // which looks them up in columns.
        m_subject = subject;
        m_ownColumns = columns;
        m_resolveOwn = true;
    }
    // Names are the table's own columns (none: a default value names none).
    void ownNames(const std::vector<SqlColumn> &columns)
    {
        // The flag turns the check on, not the list: with the flag set an empty list refuses every
        // name, while without the flag names would be quoted and passed on unchecked.
        m_ownColumns = columns;
        m_resolveOwn = true;
    }

    // The whole text has to be consumed. Without the test for the end, "1 2" would be translated
    // as 1 and the rest dropped without a word.
    Result<SqlExpr> condition()
    {
        auto e = expression();
        if (!e)
            return e;
        if (!atEnd())
            return Result<SqlExpr>(unexpected());
        return e;
    }

    // Reads a sort that was given without the words ORDER BY. It shares orderItems() with the
    // ORDER BY of a statement, so Asc and Desc work the same in both.
    Result<QString> orderByList()
    {
        auto l = orderItems();
        if (!l)
            return l;
        if (!atEnd())
            return unexpected();
        return l;
    }

    Result<TranslatedSelect> statement()
    {
        // The refusals come before any reading, so that the user is told why the statement cannot
        // be browsed and not merely that SELECT was expected. isWord() only looks and consumes
        // nothing.
        if (isWord("parameters"))
            return notSupported(QCoreApplication::translate("orv::Access", "it asks for parameters (PARAMETERS), which a record set cannot be given"));
        if (isWord("transform"))
            return notSupported(QCoreApplication::translate("orv::Access", "it is a crosstab query (TRANSFORM ... PIVOT)"));
        for (const char *w : {"delete", "update", "insert", "create", "alter", "drop"})
            if (isWord(w))
                return notSupported(QCoreApplication::translate("orv::Access", "it is an action or data-definition statement, which would "
                                                   "change the file; only SELECT statements can be browsed"));
        if (resolving()) {
            // The first reading learns which tables every SELECT reads.
            m_collecting = true;
            // The SQL of the first reading is thrown away; what remains is m_scopeOf, keyed by the
            // index of each SELECT's keyword. Both readings must therefore consume the same tokens
            // in the same way, or the second would look under the wrong keys. The output lists are
            // cleared so that no name in the second reading is found among leftovers of the first.
            const size_t start = m_i;
            auto first = selectUnion();
            if (!first)
                return first.error();
            m_collecting = false;
            m_i = start;
            m_lastOutputs.clear();
            m_unionOutputs.clear();
        }
        auto s = selectUnion();
        if (!s)
            return s.error();
        // One closing semicolon is accepted. Whatever follows it is refused, so a text with two
        // statements fails as a whole and is not cut down to its first.
        if (isSymbol(";"))
            advance();
        if (!atEnd())
            return Result<TranslatedSelect>(unexpected());
        return TranslatedSelect{*s, m_lastOutputs};
    }

private:
    // Nesting (parentheses, subqueries, joins in parentheses, chains of Not
    // and -) costs stack in every rule between two levels; a typed or stored
    // text nested deeply enough to exhaust the host's stack is refused. A
    // level of parentheses counts three (Not, sign, primary): about 40 levels.
    static constexpr int kMaxNesting = 120;
    struct Nested {
        // Counts on construction and uncounts on destruction, so that each early return with an
        // error leaves the counter right. The member pointer chooses the counter: the nesting by
        // default, the SELECT depth in selectCore(). The object has to be given a name where it is
        // used: an unnamed temporary would be destroyed at the end of its own line and count
        // nothing.
        explicit Nested(Parser &p, int Parser::*counter = &Parser::m_nesting) : parser(p), counter(counter)
        {
            ++(parser.*counter);
        }
        ~Nested() { --(parser.*counter); }
        Parser &parser;
        int Parser::*counter;
    };
    // Asked after the Nested of the same rule has counted itself, so the 120th level passes and
    // the 121st is refused.
    bool tooDeep() const { return m_nesting > kMaxNesting; }
    Error tooDeepError() const { return errorAt(QCoreApplication::translate("orv::Access", "it is nested too deeply")); }

    const Token &cur() const { return m_t[m_i]; }
    // The index is clamped to the last token, so a look past the end sees that token again and
    // callers need no bounds test.
    const Token &peek(int k = 1) const { return m_t[std::min(m_i + k, m_t.size() - 1)]; }
    void advance()
    {
        // Never moves beyond the last token. That keeps cur() valid after a text that ends too
        // early: the rules then meet End and report it.
        if (m_i + 1 < m_t.size())
            ++m_i;
    }
    bool atEnd() const { return cur().kind == Tok::End; }
    // Matches Word tokens only, without regard to case. A bracketed [like] is a Name token, so it
    // can name a field and never acts as a keyword.
    bool isWord(const char *w) const
    {
        return cur().kind == Tok::Word && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isWordAt(int k, const char *w) const
    {
        return peek(k).kind == Tok::Word && peek(k).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const { return cur().kind == Tok::Symbol && cur().text == QLatin1String(s); }
    // Consumes the word only when it matches, so that a caller can try one keyword after another
    // from the same position.
    bool accept(const char *w)
    {
        if (isWord(w)) {
            advance();
            return true;
        }
        return false;
    }
    bool acceptSymbol(const char *s)
    {
        if (isSymbol(s)) {
            advance();
            return true;
        }
        return false;
    }
    bool atComparisonOperator() const
    {
        return cur().kind == Tok::Symbol
               && QStringList{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                              QStringLiteral("<="), QStringLiteral(">=")}
                      .contains(cur().text);
    }

    Error errorAt(const QString &what) const
    {
        return syntax(QCoreApplication::translate("orv::Access", "Syntax error in '%1': %2.").arg(m_text, what));
    }
    Error unexpected() const
    {
        if (atEnd())
            return errorAt(QCoreApplication::translate("orv::Access", "it ends too early"));
        return errorAt(QCoreApplication::translate("orv::Access", "unexpected '%1' at position %2").arg(tokenText(cur()), QString::number(cur().pos + 1)));
    }
    Error notSupported(const QString &why) const
    {
        return makeError(ErrorNumber::NotSupported, QStringLiteral("'%1' %2: %3.").arg(m_text, m_d.refusal(), why));
    }
    // A dialect's refusal, about the whole text.
    Error refused(const Error &e) const
    {
        // A dialect gives only its reason, as in "it nests too deeply to be written"; the text it
        // is about is put in front here. Other errors are passed on as they are.
        if (e.number != ErrorNumber::NotSupported)
            return e;
        return makeError(ErrorNumber::NotSupported, QStringLiteral("'%1': %2.").arg(m_text, e.description));
    }
    template<class T>
    Result<T> checked(Result<T> r) const
    {
        // Meant for results that come straight from the dialect or from carried(). An error
        // returned by a nested rule is passed up without it: wrapped a second time, a NotSupported
        // message would name the text twice.
        if (!r)
            return refused(r.error());
        return r;
    }
    static QString tokenText(const Token &t)
    {
        // Puts the delimiters back, so a message shows [Total] for a bracketed name and Total for
        // a bare word.
        switch (t.kind) {
        case Tok::Name: return u'[' + t.text + u']';
        case Tok::String: return u'"' + t.text + u'"';
        case Tok::Date: return u'#' + t.text + u'#';
        default: return t.text;
        }
    }
    Status expect(const char *symbol)
    {
        // Consumes the symbol on success. A Status is true when all went well, so the callers'
        // "!e" is the failure branch.
        if (!acceptSymbol(symbol))
            return errorAt(atEnd() ? QCoreApplication::translate("orv::Access", "'%1' is missing at the end").arg(QLatin1String(symbol))
                                   : QCoreApplication::translate("orv::Access", "'%1' expected at position %2 instead of '%3'")
                                         .arg(QLatin1String(symbol), QString::number(cur().pos + 1), tokenText(cur())));
        return {};
    }

    // expression := imp
    Result<SqlExpr> expression() { return binaryChain(0); }

    // Logical operators from loosest to tightest; Not is handled below And.
    Result<SqlExpr> binaryChain(int level)
    {
        // The two arrays run in parallel, and their order is the precedence. Each level reads its
        // operands from the next tighter level and loops on its own word, so equal operators group
        // from the left. For "a Or b And c" the Or level reads a, then asks the And level for its
        // right side, which returns (b AND c); the result is (a OR (b AND c)). Level 5, past the
        // last word, hands over to Not.
        static const char *ops[] = {"imp", "eqv", "xor", "or", "and"};
        static const SqlDialect::Logical kinds[] = {SqlDialect::Logical::Imp, SqlDialect::Logical::Eqv,
                                                    SqlDialect::Logical::Xor, SqlDialect::Logical::Or,
                                                    SqlDialect::Logical::And};
        if (level == 5)
            return notExpr();
        auto left = binaryChain(level + 1);
        if (!left)
            return left;
        SqlExpr l = *left;
        while (isWord(ops[level])) {
            advance();
            auto right = binaryChain(level + 1);
            if (!right)
                return right;
            auto joined = checked(carried(m_d.logical(kinds[level], l, *right), {&l, &*right}));
            if (!joined)
                return joined;
            l = *joined;
        }
        return l;
    }

    Result<SqlExpr> notExpr()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<SqlExpr>(tooDeepError());
        // Not takes the whole comparison after it: Not a = b becomes (NOT (a = b)). It calls
        // itself to allow Not Not a, and that recursion is why the rule counts its nesting.
        if (accept("not")) {
            auto e = notExpr();
            if (!e)
                return e;
            return checked(carried(m_d.negation(*e), {&*e}));
        }
        return comparison();
    }

    // Whether a rule's comparison starts here without its left side.
    bool atImplicitSubject() const
    {
        // Inside arguments or a subquery a comparison must bring its own left side: in a rule,
        // IIf(> 5, 1, 2) is refused at the ">".
        if (!m_subject || m_inArguments > 0)
            return false;
        if (atComparisonOperator())
            return true;
        if (isWord("like") || isWord("between") || isWord("in") || isWord("is"))
            return true;
        return isWord("not") && (isWordAt(1, "like") || isWordAt(1, "between") || isWordAt(1, "in"));
    }

    Result<SqlExpr> comparison()
    {
        const size_t begin = m_i;
        const bool implicit = atImplicitSubject();
        Result<SqlExpr> left = implicit ? Result<SqlExpr>(*m_subject) : concat();
        if (!left)
            return left;
        SqlExpr l = *left;
        // These three questions compare begin with the spans noted while the left side was read.
        // They must be asked now, because the next operand overwrites those spans.
        const FieldContext::Complex *complex = implicit ? nullptr : complexOperand(begin);
        const bool leftIsColumn = implicit || isReference(begin);
        // Whether a number on the left meets a column is known only after the right side has been
        // read. Its exact form is prepared here, while the span still belongs to it, and put in
        // place once the right side proves to be a column.
        const SqlExpr leftExact = implicit ? l : exactNumber(begin, l);
        // Another operand read as the comparison's other side: exact when the first is a column.
        auto operand = [&]() -> Result<SqlExpr> {
            const size_t at = m_i;
            auto r = concat();
            if (!r || !leftIsColumn)
                return r;
            return exactNumber(at, *r);
        };
        bool compared = false;
        // Comparisons chain from the left: a = b = c is read as (a = b) = c. After the first
        // operator l holds a condition and no longer a field, which is why complex is cleared at
        // the end of each round.
        for (;;) {
            if (atComparisonOperator()) {
                const QString op = cur().text;
                advance();
                const size_t rightBegin = m_i;
                auto r = operand();
                if (!r)
                    return r;
                const FieldContext::Complex *rightComplex = complexOperand(rightBegin);
                if (isReference(rightBegin) && l.sql == left->sql) // the first operator, a number before a column
                    l = leftExact;
                // "<>" holds when no item equals.
                const bool none = op == QStringLiteral("<>");
                const QString itemOp = none ? QStringLiteral("=") : op;
                // When just one side is a complex field, its items take its place in turn and the
                // other side stays as it is. The order of the sides is kept, so 5 < [Scores] asks
                // whether 5 is less than some item. In all other cases the two sides are compared
                // directly.
                Result<SqlExpr> c = SqlExpr();
                if (complex && !rightComplex)
                    c = anyItem(*complex, none, [&](const SqlExpr &item) { return m_d.compare(itemOp, item, *r); });
                else if (rightComplex && !complex)
                    c = anyItem(*rightComplex, none, [&](const SqlExpr &item) { return m_d.compare(itemOp, l, item); });
                else
                    c = m_d.compare(op, l, *r);
                c = carried(c, {&l, &*r});
                if (!c)
                    return checked(c);
                l = *c;
                complex = nullptr;
                compared = true;
                continue;
            }
            bool negate = false;
            if (isWord("not") && (isWordAt(1, "like") || isWordAt(1, "between") || isWordAt(1, "in"))) {
                negate = true;
                advance();
            }
            // On a complex field the condition is asked of each item; Not asks
            // that no item meets it.
            auto applied = [&](const std::function<Result<SqlExpr>(const SqlExpr &, bool)> &make) -> Result<SqlExpr> {
                // On a plain operand the dialect writes the Not itself. On a complex field the
                // item's condition stays positive and the Not goes in front of the EXISTS:
                // [Colours] Not Like "r*" has to mean that no item begins with r, whereas a Not
                // inside would already hold when one item begins with something else.
                if (!complex)
                    return make(l, negate);
                return anyItem(*complex, negate, [&](const SqlExpr &item) { return make(item, false); });
            };
            Result<SqlExpr> c = SqlExpr();
            if (accept("like")) {
                auto r = concat();
                if (!r)
                    return r;
                c = carried(applied([&](const SqlExpr &x, bool no) { return m_d.like(x, *r, no); }), {&l, &*r});
            } else if (accept("between")) {
                // The bounds are read with concat(), which stops before logical operators, so the
                // And of Between is still there to be accepted. Read with expression(), "1 And 5"
                // would be swallowed as one logical And.
                auto lo = operand();
                if (!lo)
                    return lo;
                if (!accept("and"))
                    return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "Between needs And")));
                auto hi = operand();
                if (!hi)
                    return hi;
                c = carried(applied([&](const SqlExpr &x, bool no) { return m_d.between(x, *lo, *hi, no); }),
                            {&l, &*lo, &*hi});
            } else if (accept("in")) {
                if (Status e = expect("("); !e)
                    return e.error();
                QString inner;
                // Keeps the list's values as values. In the rule In ("M", "F") each text would
                // otherwise be taken for a bare value and turned into a comparison of the field
                // with "M".
                const ArgumentsScope args(*this);
                if (isWord("select")) {
                    auto s = subquery();
                    if (!s)
                        return s.error();
                    inner = s->sql;
                } else {
                    auto list = expressionList();
                    if (!list)
                        return list.error();
                    inner = *list;
                }
                if (Status e = expect(")"); !e)
                    return e.error();
                c = carried(applied([&](const SqlExpr &x, bool no) { return m_d.in(x, inner, no); }), {&l});
            } else if (!negate && accept("is")) {
                const bool isNot = accept("not");
                if (!accept("null"))
                    return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "Is must be followed by Null or Not Null")));
                c = carried(m_d.isNull(l, isNot), {&l});
            } else {
                break;
            }
            if (!c)
                return checked(c);
            l = *c;
            complex = nullptr;
            compared = true;
        }
        // A rule's bare value means "the field equals it" ("M" Or "F").
        if (m_subject && !compared && !implicit && m_inArguments == 0 && isLiteral(begin))
            return checked(carried(m_d.compare(QStringLiteral("="), *m_subject, l), {&l}));
        return l;
    }

    // The complex field that the tokens from begin up to here name, alone;
    // null for anything else.
    const FieldContext::Complex *complexOperand(size_t begin) const
    {
        return m_lastComplex.field && m_lastComplex.begin == begin && m_lastComplex.end == m_i ? m_lastComplex.field
                                                                                                : nullptr;
    }

    // Notes a bare name of the filtered table's complex fields, read from the
    // token at begin; names inside subqueries belong to other tables.
    void noteReference(size_t begin, const QString &name)
    {
        // Has to be called directly after reference(), while m_i stands just behind the name. The
        // span is noted before the early return because isReference() is also asked when there are
        // no complex fields. A qualified name such as T.Colours covers three tokens and is
        // therefore not taken for a complex field.
        m_lastReference = {begin, m_i};
        if (!m_fields || m_selectDepth > 0 || m_i != begin + 1)
            return;
        for (const FieldContext::Complex &c : m_fields->complex) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                m_lastComplex = {begin, m_i, &c};
                return;
            }
        }
    }

    // True only if the operand that starts at begin consists of the name and nothing more. For
    // "(a)" begin is the parenthesis while the noted span starts one token later, and for "a + 1"
    // m_i has moved past the span's end; both give false.
    bool isReference(size_t begin) const { return m_lastReference.begin == begin && m_lastReference.end == m_i; }
    bool isLiteral(size_t begin) const
    {
        return m_i == begin + 1 && (m_t[begin].kind == Tok::Number || m_t[begin].kind == Tok::String
                                    || m_t[begin].kind == Tok::Date);
    }

    // A number that a double cannot hold to the digit (more than 15
    // significant digits and not a whole number SQLite keeps exactly),
    // compared with a column: as text, so that a Decimal column (text of
    // exact digits, collation ACCESSDECIMAL) compares every digit; a numeric
    // column turns it into the same number as before.
    SqlExpr exactNumber(size_t begin, const SqlExpr &e) const
    {
        if (!m_d.comparesLongNumbersAsText() || m_lastNumber.begin != begin || m_lastNumber.end != m_i)
            return e;
        const QString &text = m_t[begin].text;
        // Counts significant digits: leading zeros do not count and an exponent ends the count, so
        // 0.00120 has three. Up to 15 digits survive a double, and whole numbers of up to 18
        // digits fit SQLite's 64-bit integers. Thus 12345678901234567 stays a number, while
        // 1234567890.1234567, also 17 digits but not whole, is written as '1234567890.1234567'.
        const bool whole = !text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive);
        int digits = 0;
        bool leading = true;
        for (const QChar c : text) {
            if (c.toLower() == u'e')
                break;
            if (!c.isDigit() || (leading && c == u'0'))
                continue;
            leading = false;
            ++digits;
        }
        if (digits <= 15 || (whole && digits <= 18))
            return e;
        return typed(quoteLiteral(text), SqlType::Number);
    }

    // "One of the record's items meets the condition", or with none, "no item does".
    Result<SqlExpr> anyItem(const FieldContext::Complex &c, bool none,
                            const std::function<Result<SqlExpr>(const SqlExpr &)> &make) const
    {
        // [Colours] = "red" becomes EXISTS over the items table, keeping the items whose owner
        // column equals the record's rowid and whose value equals 'red'. The record is reached
        // through the table's own name, so the condition works only in a query where that name is
        // visible. A record without items fails the positive form and meets the negated one.
        const QString items = quoteIdentifier(c.itemsTable);
        auto condition = make(typed(items + u'.' + quoteIdentifier(m_fields->itemColumn), SqlType::Unknown));
        if (!condition)
            return condition;
        return typed(QStringLiteral("(%1EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %4.rowid AND %5))")
                         .arg(none ? QStringLiteral("NOT ") : QString(), items, quoteIdentifier(m_fields->ownerColumn),
                              quoteIdentifier(m_fields->table), condition->sql),
                     SqlType::Boolean);
    }

    using Make = std::function<Result<SqlExpr>(const QString &op, const SqlExpr &, const SqlExpr &)>;
    template<class Next>
    Result<SqlExpr> leftAssoc(Next next, const QStringList &symbols, const char *word, const Make &make)
    {
        // Reads operands with next, the rule that binds tighter, and folds them from the left: 10
        // - 3 - 2 is (10 - 3) - 2 = 5. An operator is one of symbols or, if word is not null, that
        // word; make receives whichever was found.
        auto left = (this->*next)();
        if (!left)
            return left;
        SqlExpr l = *left;
        for (;;) {
            QString op;
            if (cur().kind == Tok::Symbol && symbols.contains(cur().text))
                op = cur().text;
            else if (word && isWord(word))
                op = QString::fromLatin1(word);
            else
                break;
            advance();
            auto r = (this->*next)();
            if (!r)
                return r;
            auto joined = checked(carried(make(op, l, *r), {&l, &*r}));
            if (!joined)
                return joined;
            l = *joined;
        }
        return l;
    }

    // a & b & c: the parts are handed over together.
    Result<SqlExpr> concat()
    {
        auto first = additive();
        if (!first)
            return first;
        // A single operand is returned untouched and keeps its type. Handed to the dialect as a
        // list of one, a number would come back typed as text.
        if (!isSymbol("&"))
            return first;
        std::vector<SqlExpr> parts{*first};
        while (acceptSymbol("&")) {
            auto next = additive();
            if (!next)
                return next;
            parts.push_back(*next);
        }
        // carried() takes a fixed list of operands, so the clock flag is collected from the parts
        // one by one.
        Result<SqlExpr> joined = m_d.concat(parts);
        for (const SqlExpr &p : parts)
            joined = carried(joined, {&p});
        return checked(joined);
    }
    Result<SqlExpr> additive()
    {
        // Binds tighter than & and looser than Mod: a + 1 & b joins the sum of a and 1 with b.
        return leftAssoc(&Parser::modulo, {QStringLiteral("+"), QStringLiteral("-")}, nullptr,
                         [this](const QString &op, const SqlExpr &a, const SqlExpr &b) {
                             return m_d.arithmetic(op == QStringLiteral("+") ? SqlDialect::Arithmetic::Add
                                                                             : SqlDialect::Arithmetic::Subtract,
                                                   a, b);
                         });
    }
    Result<SqlExpr> modulo()
    {
        // Looser than \, * and /, so 10 Mod 3 * 2 is 10 Mod 6 = 4 and not 1 * 2.
        return leftAssoc(&Parser::intDivision, {}, "mod", [this](const QString &, const SqlExpr &a, const SqlExpr &b) {
            return m_d.arithmetic(SqlDialect::Arithmetic::Mod, a, b);
        });
    }
    Result<SqlExpr> intDivision()
    {
        return leftAssoc(&Parser::multiplicative, {QStringLiteral("\\")}, nullptr,
                         [this](const QString &, const SqlExpr &a, const SqlExpr &b) {
                             return m_d.arithmetic(SqlDialect::Arithmetic::IntDivide, a, b);
                         });
    }
    Result<SqlExpr> multiplicative()
    {
        return leftAssoc(&Parser::unary, {QStringLiteral("*"), QStringLiteral("/")}, nullptr,
                         [this](const QString &op, const SqlExpr &a, const SqlExpr &b) {
                             return m_d.arithmetic(op == QStringLiteral("*") ? SqlDialect::Arithmetic::Multiply
                                                                             : SqlDialect::Arithmetic::Divide,
                                                   a, b);
                         });
    }
    Result<SqlExpr> unary()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<SqlExpr>(tooDeepError());
        // The sign binds looser than ^, so -2^2 is -(2^2) = -4. The recursion allows - - a and is
        // counted by Nested like that of Not.
        if (acceptSymbol("-")) {
            auto e = unary();
            if (!e)
                return e;
            return checked(carried(m_d.minus(*e), {&*e}));
        }
        // A plus sign leaves no trace in the SQL, and its operand keeps its type.
        if (acceptSymbol("+"))
            return unary();
        return power();
    }
    Result<SqlExpr> power()
    {
        auto base = primary();
        if (!base)
            return base;
        SqlExpr b = *base;
        // Powers group from the left: 2^3^2 is (2^3)^2 = 64. The exponent is read with primary(),
        // which knows no sign, hence the minus is accepted here; 2^-1 gives 0.5.
        while (acceptSymbol("^")) {
            const bool negative = acceptSymbol("-"); // 2^-1
            auto e = primary();
            if (!e)
                return e;
            SqlExpr exponent = *e;
            if (negative) {
                auto m = checked(carried(m_d.minus(exponent), {&exponent}));
                if (!m)
                    return m;
                exponent = *m;
            }
            auto p = checked(carried(m_d.arithmetic(SqlDialect::Arithmetic::Power, b, exponent), {&b, &exponent}));
            if (!p)
                return p;
            b = *p;
        }
        return b;
    }

    Result<QString> expressionList()
    {
        // Serves In and GROUP BY, which need the text only, so types are dropped here. At least
        // one expression is required: In () fails at the closing parenthesis.
        QStringList items;
        do {
            auto e = expression();
            if (!e)
                return e.error();
            items << e->sql;
        } while (acceptSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    // ---- names ----

    struct Source {
        size_t key = 0;     // the token where it is named
        QString written;    // the alias, or the table's name, as written
        QString visible;    // how references name it in the output
        std::vector<SqlColumn> columns;
    };
    struct Scope {
        std::vector<Source> sources;
        std::vector<SqlColumn> outputs;
    };

    // While set (a rule, a default), names are the table's own columns.
    Result<SqlExpr> ownColumn(const QString &name)
    {
        // The column is written in the table's spelling, not the rule's, and brings its type
        // along, so that a dialect can write the operators around it accordingly.
        for (const SqlColumn &c : m_ownColumns)
            if (c.isNamed(name)) {
                SqlExpr e = typed(m_d.quote(c.name), c.type);
                return e;
            }
        if (m_ownColumns.empty())
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "it refers to [%1], but a default value cannot refer to "
                                                          "fields").arg(name)));
        return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "the table has no field [%1]").arg(name)));
    }

    static const SqlColumn *columnNamed(const std::vector<SqlColumn> &columns, const QString &name)
    {
        for (const SqlColumn &c : columns)
            if (c.isNamed(name))
                return &c;
        return nullptr;
    }

    // A column reference, resolved (SqlContext::columns).
    Result<SqlExpr> resolved(const QStringList &parts)
    {
        const QString &column = parts.last();
        if (parts.size() == 2) {
            // The innermost SELECT is searched first, so an alias inside a subquery hides the same
            // name outside. The first source whose name matches decides: if it lacks the column,
            // that is an error, even when an outer source of the same name has it.
            for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s) {
                for (const Source &src : (*s)->sources) {
                    if (src.written.compare(parts[0], Qt::CaseInsensitive) != 0)
                        continue;
                    const SqlColumn *c = columnNamed(src.columns, column);
                    if (!c)
                        return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "[%1] has no field [%2]").arg(parts[0], column)));
                    SqlExpr e = typed(m_d.quote(src.visible) + u'.' + m_d.quote(c->name), c->type);
                    m_lastReferenceParts = {src.visible, c->name};
                    return e;
                }
            }
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "[%1] names no table or query it reads").arg(parts[0])));
        }
        // An unqualified name is looked for in all sources of one scope before the next scope is
        // tried. That is how an ID found in both Orders and Customers is reported as ambiguous,
        // while an ID of the enclosing SELECT is simply hidden by the inner one.
        for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s) {
            const SqlColumn *found = nullptr;
            for (const Source &src : (*s)->sources) {
                const SqlColumn *c = columnNamed(src.columns, column);
                if (!c)
                    continue;
                if (found)
                    return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "[%1] could be a field of more than one table it "
                                                                  "reads").arg(column)));
                found = c;
            }
            // Outputs are asked after the sources, so a real column wins over an alias of the same
            // name, and only for the innermost SELECT.
            if (!found && s == m_scopes.rbegin())
                found = columnNamed((*s)->outputs, column); // ORDER BY and HAVING may name an output
            if (found) {
                m_lastReferenceParts = {found->name};
                return typed(m_d.quote(found->name), found->type);
            }
        }
        // Reached when no scope knows the name. It serves the ORDER BY of a union, which is read
        // without the scope of any of its parts.
        if (const SqlColumn *c = columnNamed(m_unionOutputs, column)) {
            m_lastReferenceParts = {c->name};
            return typed(m_d.quote(c->name), c->type);
        }
        return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "it refers to [%1], which no table or query it reads has (Access "
                                                      "would ask for it as a parameter)").arg(column)));
    }

    // A name: name ( (.|!) name )* [ .* ]
    Result<SqlExpr> reference(const QString &first)
    {
        QStringList parts{first};
        // A separator is consumed only when a name follows. The "." of "T.*" thus stays for the
        // star test below.
        while ((isSymbol(".") || isSymbol("!")) && (peek().kind == Tok::Name || peek().kind == Tok::Word)) {
            advance();
            parts << cur().text;
            advance();
        }
        if (parts.size() > 1 && parts.first().compare(QStringLiteral("Forms"), Qt::CaseInsensitive) == 0)
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "it refers to a form ([Forms]!...), which only Access itself can evaluate")));
        if (parts.size() > 2)
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "the name '%1' has too many parts").arg(parts.join(u'.'))));
        const bool star = isSymbol(".") && peek().kind == Tok::Symbol && peek().text == QStringLiteral("*");
        if (star) {
            advance();
            advance();
        }
        // Set before anything is resolved, so that after "T.*" selectCore() finds T here and can
        // expand it. For a resolved column, resolved() replaces the parts with the names used in
        // the output.
        m_lastReferenceParts = parts;
        if (m_resolveOwn && !star) {
            if (parts.size() > 1)
                return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "a field's rule names only the table's own fields")));
            return ownColumn(parts[0]);
        }
        // While the sources are being collected a select list cannot be resolved, since its FROM
        // has not been read yet. Names are then written as they stand, which does no harm because
        // that SQL is discarded. The same path serves a context that supplies no columns.
        if (resolving() && !m_collecting && !star)
            return resolved(parts);
        QStringList quoted;
        for (const QString &p : parts)
            quoted << m_d.quote(p);
        SqlExpr r = typed(quoted.join(u'.'), SqlType::Unknown);
        if (star)
            r.sql += QStringLiteral(".*");
        return r;
    }

    // Inside a function's arguments or a subquery a rule's comparisons are whole.
    struct ArgumentsScope {
        explicit ArgumentsScope(Parser &p) : parser(p) { ++parser.m_inArguments; }
        ~ArgumentsScope() { --parser.m_inArguments; }
        Parser &parser;
    };

    Result<SqlExpr> primary()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<SqlExpr>(tooDeepError());
        const Token t = cur();
        switch (t.kind) {
        case Tok::Number:
            // Noted so that exactNumber() can tell an operand that is just this number from a
            // longer one. The digits go on as they were written and never pass through a double
            // here.
            m_lastNumber = {m_i, m_i + 1};
            advance();
            return m_d.number(t.text);
        case Tok::String:
            advance();
            return m_d.text(t.text);
        case Tok::Date: {
            // The error of parseDateLiteral() is not passed on: the one made here also quotes the
            // whole text in which the date stands.
            auto d = parseDateLiteral(t.text);
            if (!d)
                return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "#%1# is not a date").arg(t.text)));
            advance();
            return checked(m_d.date(*d));
        }
        case Tok::Name: {
            const size_t begin = m_i;
            advance();
            auto r = reference(t.text);
            noteReference(begin, t.text);
            return r;
        }
        case Tok::Symbol:
            if (t.text == QStringLiteral("(")) {
                advance();
                SqlExpr inner;
                if (isWord("select")) {
                    const ArgumentsScope args(*this);
                    auto s = subquery();
                    if (!s)
                        return s.error();
                    // A subquery used as a value takes the type of its first output column, or
                    // Unknown when no output is known, as for a "*" that was not expanded.
                    inner = typed(s->sql, s->columns.empty() ? SqlType::Unknown : s->columns.front().type);
                } else {
                    auto e = expression();
                    if (!e)
                        return e;
                    inner = *e;
                }
                if (Status e = expect(")"); !e)
                    return e.error();
                // The parentheses are kept around both forms. A subquery used as a value needs
                // them in SQL, and for an expression they preserve the grouping. The type stays
                // that of the inner part.
                inner.sql = u'(' + inner.sql + u')';
                return inner;
            }
            return Result<SqlExpr>(unexpected());
        case Tok::Word: {
            const QString w = t.text.toLower();
            // Only bare words are constants. A field called Yes has to be written [Yes], which
            // arrives as a Name token and is handled above.
            if (w == QStringLiteral("true") || w == QStringLiteral("yes") || w == QStringLiteral("on")) {
                advance();
                return m_d.boolean(true);
            }
            if (w == QStringLiteral("false") || w == QStringLiteral("no") || w == QStringLiteral("off")) {
                advance();
                return m_d.boolean(false);
            }
            if (w == QStringLiteral("null")) {
                advance();
                return m_d.null();
            }
            if (w == QStringLiteral("exists")) {
                advance();
                if (Status e = expect("("); !e)
                    return e.error();
                const ArgumentsScope args(*this);
                auto s = subquery();
                if (!s)
                    return s.error();
                if (Status e = expect(")"); !e)
                    return e.error();
                return typed(QStringLiteral("EXISTS (%1)").arg(s->sql), SqlType::Boolean);
            }
            // Tested before the reserved words, so that a word that is both still calls the
            // function when a parenthesis follows it.
            if (peek().kind == Tok::Symbol && peek().text == QStringLiteral("("))
                return functionCall();
            if (isReserved(w))
                return Result<SqlExpr>(unexpected());
            const size_t begin = m_i;
            advance();
            auto r = reference(t.text);
            noteReference(begin, t.text);
            return r;
        }
        case Tok::End:
            return Result<SqlExpr>(unexpected());
        }
        return Result<SqlExpr>(unexpected());
    }

    Result<SqlExpr> functionCall()
    {
        const QString name = cur().text;
        const QString lower = name.toLower();
        // Both steps go unchecked: primary() has already seen the word and the parenthesis behind
        // it.
        advance(); // name
        advance(); // (
        const ArgumentsScope args(*this);
        if (lower == QStringLiteral("iif")) {
            auto a = arguments();
            if (!a)
                return a.error();
            if (a->size() != 3)
                return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "IIf needs 3 arguments, not %1").arg(a->size())));
            return checked(called(lower, *a));
        }
        const auto it = functions().constFind(lower);
        if (it == functions().constEnd())
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "it uses the function %1(), which this program cannot evaluate").arg(name)));
        // Has to come before arguments(), because expression() would refuse the star. The closing
        // parenthesis is checked as well, so that only the exact form count(*) is taken.
        if (lower == QStringLiteral("count") && isSymbol("*") && peek().kind == Tok::Symbol && peek().text == QStringLiteral(")")) {
            advance();
            advance();
            return typed(QStringLiteral("count(*)"), SqlType::Number);
        }
        auto a = arguments();
        if (!a)
            return a.error();
        if (int(a->size()) < it->minArgs || int(a->size()) > it->maxArgs)
            return Result<SqlExpr>(errorAt(QCoreApplication::translate("orv::Access", "%1() does not take %2 arguments").arg(name, QString::number(a->size()))));
        return checked(called(lower, *a));
    }

    Result<SqlExpr> called(const QString &function, const std::vector<SqlExpr> &args) const
    {
        // A function that reads the clock must be named here, or its result is not marked. Others
        // inherit the mark: Year(Date()) is marked because its argument is.
        const bool clock = function == QStringLiteral("date") || function == QStringLiteral("now")
                           || function == QStringLiteral("time");
        Result<SqlExpr> r = carried(m_d.call(function, args), {}, clock);
        for (const SqlExpr &a : args)
            r = carried(r, {&a});
        return r;
    }

    // After the opening parenthesis; consumes the closing one.
    Result<std::vector<SqlExpr>> arguments()
    {
        // The list is empty only when the closing parenthesis follows at once, as in Now(). After
        // a comma another expression must come, so Left(a, ) is refused.
        std::vector<SqlExpr> args;
        if (acceptSymbol(")"))
            return args;
        do {
            auto e = expression();
            if (!e)
                return e.error();
            args.push_back(*e);
        } while (acceptSymbol(","));
        if (Status e = expect(")"); !e)
            return e.error();
        return args;
    }

    Result<QString> orderItems()
    {
        QStringList items;
        do {
            const size_t begin = m_i;
            auto e = expression();
            if (!e)
                return e.error();
            // Must be asked before Asc or Desc is consumed: complexOperand() compares its span
            // with the current position, and one token further a complex field would no longer be
            // recognised.
            if (const FieldContext::Complex *c = complexOperand(begin))
                return unsortable(*c);
            // The dialect may write the sort key differently from the expression itself. Asc is
            // consumed but not written, since ascending is the default order of SQL.
            QString item = m_d.orderKey(*e).sql;
            if (accept("desc"))
                item += QStringLiteral(" DESC");
            else
                accept("asc");
            items << item;
        } while (acceptSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    // ---- statements ----

    // A SELECT inside an expression or a FROM clause: its own sources, the
    // enclosing ones behind them.
    Result<TranslatedSelect> subquery()
    {
        // selectUnion() overwrites m_unionOutputs. The enclosing value is put back because a
        // subquery may stand in the middle of an ORDER BY whose later names still need it.
        const std::vector<SqlColumn> outer = m_unionOutputs;
        auto s = selectUnion();
        m_unionOutputs = outer;
        if (!s)
            return s.error();
        return TranslatedSelect{*s, m_lastOutputs};
    }

    Result<QString> selectUnion()
    {
        QString limit;
        // The position of the first SELECT's keyword, which is also the key of its scope. It is
        // kept for the ORDER BY, which is read when selectCore() has long moved on.
        const size_t firstKey = m_i;
        auto first = selectCore(&limit);
        if (!first)
            return first;
        const std::vector<SqlColumn> outputs = m_lastOutputs;
        QString sql = *first;
        bool united = false;
        while (accept("union")) {
            united = true;
            const bool all = accept("all");
            QString ignored;
            const bool parenthesized = acceptSymbol("(");
            auto next = selectCore(&ignored);
            if (!next)
                return next;
            if (parenthesized) {
                if (Status e = expect(")"); !e)
                    return e.error();
            }
            sql += all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            sql += *next;
        }
        // The order of a union names the columns of its first part; that of
        // one SELECT its sources too.
        m_unionOutputs = outputs;
        if (accept("order")) {
            if (!accept("by"))
                return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "ORDER must be followed by BY")));
            // selectCore() removed its scope when it returned. For a single SELECT the scope is
            // pushed again, so that the order may name any column of its sources. For a union it
            // is left out. The optional lets the guard exist in one case only, and it ends with
            // this block.
            std::optional<ScopeGuard> sources;
            if (!united)
                sources.emplace(*this, &m_scopeOf[firstKey]);
            auto o = orderItems();
            if (!o)
                return o;
            sql += QStringLiteral(" ORDER BY ") + *o;
        }
        // WITH OWNERACCESS OPTION is about whose permissions apply in Access. It is accepted and
        // leaves nothing in the output.
        if (accept("with")) {
            if (!(accept("owneraccess") && accept("option")))
                return unexpected();
        }
        // Subqueries in a later part or in the ORDER BY have replaced m_lastOutputs by now.
        // Callers take the columns of the whole from it, so those of the first part are put back.
        m_lastOutputs = outputs;
        // SQLite wants LIMIT at the very end, where Access has TOP at the start. SELECT TOP 3 ...
        // ORDER BY x becomes SELECT ... ORDER BY x LIMIT 3, which also cuts after sorting.
        return sql + limit;
    }

    Error unsortable(const FieldContext::Complex &c) const
    {
        switch (c.kind) {
        case FieldContext::Kind::Attachment:
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The attachment field '%1' cannot be sorted: it holds files, which have "
                                            "no order.").arg(c.name));
        case FieldContext::Kind::MultiValue:
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The multi-valued field '%1' cannot be sorted: a record holds several "
                                            "values in it.").arg(c.name));
        default:
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::Access", "The field '%1' holds the version history of an append-only memo field "
                                            "and cannot be sorted.").arg(c.name));
        }
    }

    // The scope of the SELECT whose keyword is at token key: made by the
    // first reading, used by the second.
    struct ScopeGuard {
        // The stack holds pointers it does not own, and the destructor removes the last one. This
        // is right only while guards end in the reverse order of their start, as local variables
        // do.
        ScopeGuard(Parser &p, Scope *scope) : parser(p) { parser.m_scopes.push_back(scope); }
        ~ScopeGuard() { parser.m_scopes.pop_back(); }
        Parser &parser;
    };

    Result<QString> selectCore(QString *limit)
    {
        // While this lives, noteReference() ignores complex fields, so a name in a subquery is not
        // mistaken for a field of the filtered table.
        const Nested select(*this, &Parser::m_selectDepth);
        const size_t key = m_i;
        if (!accept("select"))
            return Result<QString>(errorAt(atEnd() ? QCoreApplication::translate("orv::Access", "a SELECT is missing")
                                                   : QCoreApplication::translate("orv::Access", "SELECT expected instead of '%1'").arg(tokenText(cur()))));
        // Created empty by the first reading. In the second it is found again with all its
        // sources, which is what lets the select list below be resolved before FROM is reached.
        Scope &scope = m_scopeOf[key];
        const ScopeGuard inScope(*this, &scope);
        QString sql = QStringLiteral("SELECT ");
        if (accept("distinct"))
            sql += QStringLiteral("DISTINCT ");
        else if (accept("distinctrow") || accept("all")) {
            // DISTINCTROW drops rows whose underlying records repeat; the
            // records of the tables are distinct already.
        }
        if (accept("top")) {
            if (cur().kind != Tok::Number)
                return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "TOP needs a number")));
            // The number is not written here but handed back through limit, because only
            // selectUnion() knows where the statement ends.
            const QString n = cur().text;
            advance();
            if (accept("percent"))
                return notSupported(QCoreApplication::translate("orv::Access", "it uses TOP ... PERCENT"));
            *limit = QStringLiteral(" LIMIT ") + n;
        }
        struct Item {
            SqlExpr expr;
            QString alias;
            QStringList reference; // table and column of a plain column reference
            bool star = false;     // * or T.*, left as written
        };
        std::vector<Item> items;
        // "*" and "T.*" become the columns they stand for once those are known.
        auto expand = [&](const QString &qualifier) -> Status {
            // An empty qualifier takes the columns of every source, otherwise only those of the
            // source named. Each column is written with its source in front, so equal names stay
            // apart, and its reference is kept for the naming further down.
            bool any = false;
            for (const Source &src : scope.sources) {
                if (!qualifier.isEmpty() && src.written.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                any = true;
                for (const SqlColumn &c : src.columns)
                    items.push_back({typed(m_d.quote(src.visible) + u'.' + m_d.quote(c.name), c.type), {},
                                     {src.visible, c.name}, false});
            }
            if (!any && !qualifier.isEmpty())
                return errorAt(QCoreApplication::translate("orv::Access", "[%1] names no table or query it reads").arg(qualifier));
            return {};
        };
        // False in the first reading and also when the context supplies no columns. A star is then
        // written as it is and adds nothing to the known outputs.
        const bool expanding = resolving() && !m_collecting;
        do {
            if (acceptSymbol("*")) {
                if (expanding) {
                    if (Status s = expand(QString()); !s)
                        return s.error();
                } else {
                    items.push_back({typed(QStringLiteral("*"), SqlType::Unknown), {}, {}, true});
                }
                continue;
            }
            const size_t begin = m_i;
            m_lastReferenceParts.clear();
            auto e = expression();
            if (!e)
                return e.error();
            // Has to be settled before As is read, since isReference() compares with the current
            // position. A plain column lends its name to the output; a + 1 does not, although it
            // also ends in a known state of m_lastReferenceParts.
            const bool plain = isReference(begin) && !e->sql.endsWith(QStringLiteral(".*"));
            if (e->sql.endsWith(QStringLiteral(".*"))) {
                if (expanding) {
                    if (Status s = expand(m_lastReferenceParts.value(0)); !s)
                        return s.error();
                    continue;
                }
                items.push_back({*e, {}, {}, true});
                continue;
            }
            Item item{*e, {}, plain ? m_lastReferenceParts : QStringList(), false};
            if (accept("as")) {
                if (cur().kind != Tok::Name && cur().kind != Tok::Word)
                    return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "AS must be followed by a name")));
                item.alias = cur().text;
                advance();
            }
            items.push_back(item);
        } while (acceptSymbol(","));
        // Output columns get the names Access gives them: the column's name,
        // "Table.Column" when two columns share a name, Expr1000... for
        // unnamed expressions. (SQLite would name columns of nested joins
        // "Column:1".)
        QHash<QString, int> uses;
        // Only unnamed plain columns are counted, without regard to case. SELECT A.ID, B.id counts
        // "id" twice, so the outputs are called "A.ID" and "B.id"; with an alias on one of them
        // the other keeps its short name.
        for (const Item &i : items)
            if (i.alias.isEmpty() && !i.reference.isEmpty())
                ++uses[i.reference.last().toCaseFolded()];
        int expr = 1000;
        QStringList out;
        std::vector<SqlColumn> outputs;
        for (const Item &i : items) {
            QString name = i.alias;
            if (name.isEmpty() && !i.reference.isEmpty()) {
                name = i.reference.last();
                // Two parts are needed to tell equal names apart. A column known only by its own
                // name keeps it even when it repeats.
                if (uses.value(name.toCaseFolded()) > 1 && i.reference.size() == 2)
                    name = i.reference.join(u'.');
            } else if (name.isEmpty() && !i.star) {
                // The counter moves only when a name is made up: in SELECT a + 1, b, c + 1 the
                // outputs are Expr1000, b and Expr1001.
                name = QStringLiteral("Expr%1").arg(expr++);
            }
            out << (name.isEmpty() ? i.expr.sql : i.expr.sql + QStringLiteral(" AS ") + m_d.quote(name));
            if (!name.isEmpty())
                outputs.push_back({name, i.expr.type, {}});
        }
        // Stored before the clauses that follow are read, so that they can find an alias of this
        // list through the scope.
        scope.outputs = outputs;
        sql += out.join(QStringLiteral(", "));
        if (isWord("into"))
            return notSupported(QCoreApplication::translate("orv::Access", "it is a make-table query (SELECT ... INTO), which would change the file"));
        if (accept("from")) {
            QStringList sources;
            do {
                auto s = joinSource(scope);
                if (!s)
                    return s;
                sources << *s;
            } while (acceptSymbol(","));
            sql += QStringLiteral(" FROM ") + sources.join(QStringLiteral(", "));
            if (isWord("in"))
                return notSupported(QCoreApplication::translate("orv::Access", "it reads from another database (IN '...')"));
        }
        if (accept("where")) {
            auto e = expression();
            if (!e)
                return e.error();
            sql += QStringLiteral(" WHERE ") + e->sql;
        }
        if (accept("group")) {
            if (!accept("by"))
                return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "GROUP must be followed by BY")));
            auto l = expressionList();
            if (!l)
                return l;
            sql += QStringLiteral(" GROUP BY ") + *l;
        }
        if (accept("having")) {
            auto e = expression();
            if (!e)
                return e.error();
            sql += QStringLiteral(" HAVING ") + e->sql;
        }
        m_lastOutputs = outputs;
        return sql;
    }

    Result<QString> joinSource(Scope &scope)
    {
        // Joins chain from the left: the text so far becomes the left side of the next join. A
        // join in parentheses on either side is read by tablePrimary(), which comes back here with
        // the same scope, so its tables count as sources of the same SELECT.
        auto left = tablePrimary(scope);
        if (!left)
            return left;
        QString s = *left;
        for (;;) {
            QString type;
            if (accept("inner"))
                type = QStringLiteral("INNER");
            else if (accept("left"))
                type = QStringLiteral("LEFT");
            else if (accept("right"))
                type = QStringLiteral("RIGHT");
            else
                break;
            // Outer is optional and leaves nothing in the SQL. After Inner it is not accepted, so
            // INNER OUTER JOIN fails at the test for JOIN.
            if (type != QStringLiteral("INNER"))
                accept("outer");
            if (!accept("join"))
                return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "%1 must be followed by JOIN").arg(type)));
            auto right = tablePrimary(scope);
            if (!right)
                return right;
            if (!accept("on"))
                return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "a JOIN needs ON")));
            auto on = expression();
            if (!on)
                return on.error();
            s = QStringLiteral("%1 %2 JOIN %3 ON %4").arg(s, type, *right, on->sql);
        }
        return s;
    }

    // Records a source of the SELECT being read first; the second reading
    // learns the types of a subquery's columns.
    void noteSource(Scope &scope, size_t key, const QString &written, const QString &visible,
                    const std::vector<SqlColumn> &columns)
    {
        // The key, the token where the source is named, tells the second reading that it is
        // looking at the same source. Adding it again would make each of its columns seem to
        // belong to two tables.
        for (Source &s : scope.sources) {
            if (s.key == key) {
                s.columns = columns;
                return;
            }
        }
        if (m_collecting)
            scope.sources.push_back({key, written, visible, columns});
    }

    Result<QString> tablePrimary(Scope &scope)
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<QString>(tooDeepError());
        const size_t key = m_i;
        if (acceptSymbol("(")) {
            QString inner;
            bool isSubquery = false;
            std::vector<SqlColumn> columns;
            if (isWord("select")) {
                auto s = subquery();
                if (!s)
                    return s.error();
                inner = s->sql;
                columns = s->columns;
                isSubquery = true;
            } else {
                auto j = joinSource(scope);
                if (!j)
                    return j;
                inner = *j;
            }
            if (Status e = expect(")"); !e)
                return e.error();
            QString out = u'(' + inner + u')';
            // Only a subquery may take an alias here. The tables of a join in parentheses have
            // already entered the scope under their own names.
            if (isSubquery) {
                const QString a = alias();
                if (!a.isEmpty())
                    noteSource(scope, key, a, a, columns);
                if (!a.isEmpty())
                    out += QStringLiteral(" AS ") + m_d.quote(a);
            }
            return out;
        }
        if (cur().kind != Tok::Name && !(cur().kind == Tok::Word && !isReserved(cur().text.toLower())))
            return Result<QString>(errorAt(atEnd() ? QCoreApplication::translate("orv::Access", "a table name is missing at the end")
                                                   : QCoreApplication::translate("orv::Access", "a table name expected instead of '%1'").arg(tokenText(cur()))));
        const QString name = cur().text;
        advance();
        if (!m_ctx || !m_ctx->source)
            return Result<QString>(errorAt(QCoreApplication::translate("orv::Access", "tables cannot be named here")));
        // Turns the name as written into the one the output uses. The context's own error is
        // returned unchanged, since it concerns the table and not the syntax.
        auto resolvedName = m_ctx->source(name);
        if (!resolvedName)
            return resolvedName;
        const QString a = alias();
        if (resolving() && m_collecting) {
            auto columns = m_ctx->columns(*resolvedName);
            if (!columns)
                return columns.error();
            // References are matched against the written name and put out with the visible one.
            // After FROM Orders AS o both are o, so [Orders].ID no longer resolves; without an
            // alias, Orders is matched while the name given by the context is written. Columns are
            // asked for in the first reading only.
            noteSource(scope, key, a.isEmpty() ? name : a, a.isEmpty() ? *resolvedName : a, *columns);
        }
        return m_d.quote(*resolvedName) + (a.isEmpty() ? QString() : QStringLiteral(" AS ") + m_d.quote(a));
    }

    // An alias after a table or subquery, or empty.
    QString alias()
    {
        const bool explicitAs = accept("as");
        // A word that continues the statement must not be taken for an alias: in FROM A INNER JOIN
        // B the word INNER has to stay for joinSource(). That rests on isReserved() knowing such
        // words; a bracketed name is accepted whatever it says.
        if (cur().kind == Tok::Name || (cur().kind == Tok::Word && !isReserved(cur().text.toLower()))) {
            const QString a = cur().text;
            advance();
            return a;
        }
        (void)explicitAs;
        return QString();
    }

    std::vector<Token> m_t;
    // Index of the token being read. Besides advance(), only statement() changes it, when it goes
    // back for the second reading.
    size_t m_i = 0;
    QString m_text;
    const SqlContext *m_ctx;
    const FieldContext *m_fields; // null: every field is plain
    const SqlDialect &m_d;
    int m_nesting = 0;
    int m_selectDepth = 0;        // inside subqueries names belong to other tables
    int m_inArguments = 0;        // inside function arguments and subqueries
    struct ComplexReference {
        size_t begin = 0, end = 0;
        const FieldContext::Complex *field = nullptr;
    } m_lastComplex;               // the last bare name of a complex field read
    struct Span {
        // The defaults match no position, so nothing counts as the last name or number before one
        // has been read.
        size_t begin = SIZE_MAX, end = SIZE_MAX;
    };
    Span m_lastReference;          // the tokens of the last name read
    Span m_lastNumber;             // the token of the last number read
    QStringList m_lastReferenceParts; // the last name read: its table (if named) and its column

    // Resolving names (SqlContext::columns): the sources of each SELECT by the
    // token of its keyword, the scopes being read (innermost last), the output
    // columns of the SELECT (or union) read last, and of the union whose
    // ORDER BY is being read.
    bool m_collecting = false;
    std::map<size_t, Scope> m_scopeOf; // a map: scopes on the stack stay where they are while others are added
    std::vector<Scope *> m_scopes;     // not owned: in m_scopeOf
    std::vector<SqlColumn> m_lastOutputs;
    std::vector<SqlColumn> m_unionOutputs;

    // A rule or default value: the field a comparison may leave out, and the
    // names it may use.
    std::optional<SqlExpr> m_subject;
    std::vector<SqlColumn> m_ownColumns;
    bool m_resolveOwn = false;
};

} // namespace

// ---- the dialect's common forms ----

QString SqlDialect::refusal() const
{
    // The middle of the message in Parser::notSupported(), between the quoted text and the reason,
    // so it must read on from one and into the other.
    return QCoreApplication::translate("orv::Access", "cannot be run over a read-only copy of the file");
}

QString SqlDialect::quote(const QString &name) const
{
    return quoteIdentifier(name);
}

SqlExpr SqlDialect::number(const QString &text) const
{
    // The digits are passed on as written. Converting them would already lose those beyond what a
    // double holds.
    return typed(text, SqlType::Number);
}

SqlExpr SqlDialect::text(const QString &value) const
{
    SqlExpr e = typed(quoteLiteral(value), SqlType::Text);
    // Keeps the value without quotes or doubled apostrophes, for a dialect that must look at the
    // text itself and not at its SQL form.
    e.literal = value;
    return e;
}

SqlExpr SqlDialect::null() const
{
    return typed(QStringLiteral("NULL"), SqlType::Unknown);
}

Result<SqlExpr> SqlDialect::negation(const SqlExpr &a) const
{
    // Like the forms below, it brings its own parentheses, so the target's operator precedence
    // cannot regroup what the parser has grouped.
    return typed(QStringLiteral("(NOT %1)").arg(a.sql), SqlType::Boolean);
}

Result<SqlExpr> SqlDialect::compare(const QString &op, const SqlExpr &a, const SqlExpr &b) const
{
    // All parts go into one call of arg(), which replaces the places in a single pass. With
    // chained calls, a "%2" inside an operand, such as a Like pattern, would be taken for a place
    // to fill. The same holds for the other forms with several parts.
    return typed(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql), SqlType::Boolean);
}

Result<SqlExpr> SqlDialect::between(const SqlExpr &value, const SqlExpr &low, const SqlExpr &high, bool negated) const
{
    return typed(QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
                     .arg(value.sql, negated ? QStringLiteral("NOT ") : QString(), low.sql, high.sql),
                 SqlType::Boolean);
}

Result<SqlExpr> SqlDialect::in(const SqlExpr &value, const QString &list, bool negated) const
{
    // The list is finished SQL, either values joined by commas or a SELECT; both may stand between
    // the parentheses.
    return typed(QStringLiteral("(%1 %2IN (%3))").arg(value.sql, negated ? QStringLiteral("NOT ") : QString(), list),
                 SqlType::Boolean);
}

Result<SqlExpr> SqlDialect::isNull(const SqlExpr &value, bool negated) const
{
    return typed(QStringLiteral("(%1 IS %2NULL)").arg(value.sql, negated ? QStringLiteral("NOT ") : QString()),
                 SqlType::Boolean);
}

Result<SqlExpr> SqlDialect::minus(const SqlExpr &a) const
{
    // Negating exact digits kept as text makes a number of them, so the type changes with it.
    // Other types stay as they are.
    return typed(QStringLiteral("(- %1)").arg(a.sql), a.type == SqlType::ExactText ? SqlType::Number : a.type);
}

const SqlDialect &snapshotDialect()
{
    // Built on the first call and kept until the program ends, so a Parser may hold a reference to
    // it. It has no state of its own and can serve several parsers.
    static const SnapshotSql dialect;
    return dialect;
}

Result<double> parseDateLiteral(const QString &text)
{
    // Date and time are both optional. The \2 demands that the second separator equal the first,
    // so 1/2-2024 does not match. As both parts may be missing, blank text matches too and is
    // refused separately.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(?:(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4}))?\\s*"
        "(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return syntax(QCoreApplication::translate("orv::Access", "#%1# is not a date").arg(text));
    double days = 0;
    if (m.capturedLength(1)) {
        int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
        int y, mo, d;
        // Four digits in front mean year first: 2024-01-02 is 2 January. Otherwise the month comes
        // first, so 1/2/2024 is the same day. Years of one or two digits are completed below: 29
        // becomes 2029 and 30 becomes 1930.
        if (m.capturedLength(1) == 4) { // year-month-day
            y = a;
            mo = b;
            d = c;
        } else { // month/day/year, as Access SQL always writes dates
            mo = a;
            d = b;
            y = c;
            if (m.capturedLength(4) <= 2)
                y += y < 30 ? 2000 : 1900;
        }
        const QDate date(y, mo, d);
        // The pattern checks only the number of digits; QDate finds days that do not exist, such
        // as 2/30/2024.
        if (!date.isValid())
            return syntax(QCoreApplication::translate("orv::Access", "#%1# is not a date").arg(text));
        // Access counts days from 30 December 1899, which is 0; 1/2/2024 gives 45293 and earlier
        // dates are negative. A literal with a time alone leaves days at 0.
        days = double(QDate(1899, 12, 30).daysTo(date));
    }
    if (m.capturedLength(5)) {
        int h = m.captured(5).toInt();
        const int mi = m.captured(6).toInt(), s = m.captured(7).toInt();
        const QString ampm = m.captured(8).toLower();
        if (!ampm.isEmpty()) {
            if (h < 1 || h > 12)
                return syntax(QCoreApplication::translate("orv::Access", "#%1# is not a time").arg(text));
            // The remainder turns 12 into 0 before the afternoon is added: 12:30 am is 0:30, 12:30
            // pm is 12:30 and 6:00 pm is 18:00.
            h = (h % 12) + (ampm == QStringLiteral("pm") ? 12 : 0);
        }
        if (h > 23 || mi > 59 || s > 59)
            return syntax(QCoreApplication::translate("orv::Access", "#%1# is not a time").arg(text));
        // The time as a part of the day: 18:00 is 64800 / 86400 = 0.75. Below zero it is
        // subtracted, so 12/29/1899 6:00 is -1.25, where the whole part names the day and the
        // fraction the time.
        const double frac = (h * 3600 + mi * 60 + s) / 86400.0;
        // Before the epoch the time still counts forward from midnight.
        days = days < 0 ? days - frac : days + frac;
    }
    return days;
}

bool looksLikeSql(const QString &text)
{
    // The \b demands a whole word, so a table called Selections is not taken for a statement.
    // Action words count as SQL as well: such a text given to translateQuery() is then refused
    // with its reason.
    static const QRegularExpression re(QStringLiteral("^\\s*\\(*\\s*(select|transform|parameters|delete|update|insert|"
                                                      "create|alter|drop)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

namespace {

Result<std::vector<Token>> tokensOf(const QString &text, const char *emptyMessage)
{
    auto tokens = tokenize(text);
    // The tokenizer's description is only the reason, so the text is put in front here, in the
    // same form as Parser::errorAt() gives.
    if (!tokens)
        return syntax(QCoreApplication::translate("orv::Access", "Syntax error in '%1': %2.").arg(text, tokens.error().description));
    // Only the End token is left, so the text held nothing. The message arrives marked by
    // QT_TRANSLATE_NOOP and is looked up here, at run time.
    if (tokens->size() == 1)
        return syntax(QCoreApplication::translate("orv::Access", emptyMessage));
    return tokens;
}

} // namespace

Result<QString> translateCondition(const QString &expression, const FieldContext *fields)
{
    auto tokens = tokensOf(expression, QT_TRANSLATE_NOOP("orv::Access", "The expression is empty."));
    if (!tokens)
        return tokens.error();
    // There is no context, so names are quoted but not checked against a table, and a subquery
    // that names a table is refused. The snapshot's dialect is used.
    Parser p(std::move(*tokens), expression, nullptr, fields);
    auto c = p.condition();
    if (!c)
        return c.error();
    return c->sql;
}

Result<QString> translateOrderBy(const QString &list, const FieldContext *fields)
{
    auto tokens = tokensOf(list, QT_TRANSLATE_NOOP("orv::Access", "The sort expression is empty."));
    if (!tokens)
        return tokens.error();
    Parser p(std::move(*tokens), list, nullptr, fields);
    return p.orderByList();
}

Result<TranslatedSelect> translateQuery(const QString &sql, const SqlContext &ctx)
{
    // Does not go through tokensOf(): an empty text reaches the parser, which reports that a
    // SELECT is missing.
    auto tokens = tokenize(sql);
    if (!tokens)
        return syntax(QCoreApplication::translate("orv::Access", "Syntax error in '%1': %2.").arg(sql, tokens.error().description));
    Parser p(std::move(*tokens), sql, &ctx);
    return p.statement();
}

Result<QString> translateSelect(const QString &sql, const SqlContext &ctx)
{
    auto q = translateQuery(sql, ctx);
    if (!q)
        return q.error();
    return q->sql;
}

namespace {

QString withoutEquals(const QString &text)
{
    // Access lets a rule or default begin with "=", as in =Date(), where the sign is no operator.
    // Just one is removed, and ">=5" is untouched. A rule "=5" becomes the bare value 5, which the
    // parser then compares with the field.
    QString t = text.trimmed();
    if (t.startsWith(u'='))
        t = t.mid(1);
    return t;
}

} // namespace

Result<SqlExpr> translateRule(const QString &rule, const SqlExpr &subject, const std::vector<SqlColumn> &columns,
                              const SqlDialect &dialect)
{
    const QString text = withoutEquals(rule);
    auto tokens = tokensOf(text, QT_TRANSLATE_NOOP("orv::Access", "The rule is empty."));
    if (!tokens)
        return tokens.error();
    // Messages quote the text without its leading "=", and the positions in them count in that
    // same text.
    Parser p(std::move(*tokens), text, nullptr, nullptr, &dialect);
    p.setSubject(subject, columns);
    return p.condition();
}

Result<SqlExpr> translateDefault(const QString &value, const SqlDialect &dialect)
{
    const QString text = withoutEquals(value);
    auto tokens = tokensOf(text, QT_TRANSLATE_NOOP("orv::Access", "The default value is empty."));
    if (!tokens)
        return tokens.error();
    Parser p(std::move(*tokens), text, nullptr, nullptr, &dialect);
    // The empty list makes ownColumn() refuse any name. Without this call a name in a default
    // value would be quoted and let through.
    p.ownNames({});
    return p.condition();
}

Result<SqlExpr> translateExpression(const QString &expression, const std::vector<SqlColumn> &columns,
                                    const SqlDialect &dialect)
{
    const QString text = withoutEquals(expression);
    auto tokens = tokensOf(text, QT_TRANSLATE_NOOP("orv::Access", "The expression is empty."));
    if (!tokens)
        return tokens.error();
    Parser p(std::move(*tokens), text, nullptr, nullptr, &dialect);
    // Unlike in translateRule() there is no subject, so a bare value stays a value and a
    // comparison without its left side is a syntax error.
    p.ownNames(columns);
    return p.condition();
}

} // namespace orv::mdb
