#include "accesssql.h"
#include "accesstokens.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <optional>
#include <vector>

namespace orv::mdb {

namespace {

// The parts of a translated plain column reference ("T"."C" or "C"), or none.
QStringList plainReference(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\"((?:[^\"]|\"\")*)\"(?:\\.\"((?:[^\"]|\"\")*)\")?$"));
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QStringList parts{m.captured(1)};
    if (m.capturedLength(2))
        parts << m.captured(2);
    for (QString &p : parts)
        p.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return parts;
}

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

Result<std::vector<Token>> tokenize(const QString &s)
{
    return tokenizeAccess(s);
}

// ---- functions ----

struct Function {
    int minArgs, maxArgs;
    QString sqlite;      // name of the SQLite function (built in or registered by the snapshot)
    bool aggregate = false;
};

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

// ---- parser ----

class Parser {
public:
    Parser(std::vector<Token> tokens, const QString &text, const SqlContext *ctx, const FieldContext *fields = nullptr)
        : m_t(std::move(tokens)), m_text(text), m_ctx(ctx), m_fields(fields) {}

    Result<QString> condition()
    {
        auto e = expression();
        if (!e)
            return e;
        if (!atEnd())
            return unexpected();
        return e;
    }

    Result<QString> orderByList()
    {
        auto l = orderItems();
        if (!l)
            return l;
        if (!atEnd())
            return unexpected();
        return l;
    }

    Result<QString> statement()
    {
        if (isWord("parameters"))
            return notSupported(QStringLiteral("it asks for parameters (PARAMETERS), which a record set cannot be given"));
        if (isWord("transform"))
            return notSupported(QStringLiteral("it is a crosstab query (TRANSFORM ... PIVOT)"));
        for (const char *w : {"delete", "update", "insert", "create", "alter", "drop"})
            if (isWord(w))
                return notSupported(QStringLiteral("it is an action or data-definition statement, which would "
                                                   "change the file; only SELECT statements can be browsed"));
        auto s = selectUnion();
        if (!s)
            return s;
        if (isSymbol(";"))
            advance();
        if (!atEnd())
            return unexpected();
        return s;
    }

private:
    // Nesting (parentheses, subqueries, joins in parentheses, chains of Not
    // and -) costs stack in every rule between two levels; a typed or stored
    // text nested deeply enough to exhaust the host's stack is refused. A
    // level of parentheses counts three (Not, sign, primary): about 40 levels.
    static constexpr int kMaxNesting = 120;
    struct Nested {
        explicit Nested(Parser &p, int Parser::*counter = &Parser::m_nesting) : parser(p), counter(counter)
        {
            ++(parser.*counter);
        }
        ~Nested() { --(parser.*counter); }
        Parser &parser;
        int Parser::*counter;
    };
    bool tooDeep() const { return m_nesting > kMaxNesting; }
    Error tooDeepError() const { return errorAt(QStringLiteral("it is nested too deeply")); }

    const Token &cur() const { return m_t[m_i]; }
    const Token &peek(int k = 1) const { return m_t[std::min(m_i + k, m_t.size() - 1)]; }
    void advance()
    {
        if (m_i + 1 < m_t.size())
            ++m_i;
    }
    bool atEnd() const { return cur().kind == Tok::End; }
    bool isWord(const char *w) const
    {
        return cur().kind == Tok::Word && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isWordAt(int k, const char *w) const
    {
        return peek(k).kind == Tok::Word && peek(k).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const { return cur().kind == Tok::Symbol && cur().text == QLatin1String(s); }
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

    Error errorAt(const QString &what) const
    {
        return syntax(QStringLiteral("Syntax error in '%1': %2.").arg(m_text, what));
    }
    Error unexpected() const
    {
        if (atEnd())
            return errorAt(QStringLiteral("it ends too early"));
        return errorAt(QStringLiteral("unexpected '%1' at position %2").arg(tokenText(cur()), QString::number(cur().pos + 1)));
    }
    Error notSupported(const QString &why) const
    {
        return makeError(ErrorNumber::NotSupported,
                         QStringLiteral("'%1' cannot be run over a read-only copy of the file: %2.").arg(m_text, why));
    }
    static QString tokenText(const Token &t)
    {
        switch (t.kind) {
        case Tok::Name: return u'[' + t.text + u']';
        case Tok::String: return u'"' + t.text + u'"';
        case Tok::Date: return u'#' + t.text + u'#';
        default: return t.text;
        }
    }
    Result<QString> expect(const char *symbol)
    {
        if (!acceptSymbol(symbol))
            return Result<QString>(errorAt(atEnd() ? QStringLiteral("'%1' is missing at the end").arg(QLatin1String(symbol))
                                                   : QStringLiteral("'%1' expected at position %2 instead of '%3'")
                                                         .arg(QLatin1String(symbol), QString::number(cur().pos + 1), tokenText(cur()))));
        return QString();
    }

    // expression := imp
    Result<QString> expression() { return binaryChain(0); }

    // Logical operators from loosest to tightest; Not is handled below And.
    Result<QString> binaryChain(int level)
    {
        static const char *ops[] = {"imp", "eqv", "xor", "or", "and"};
        if (level == 5)
            return notExpr();
        auto left = binaryChain(level + 1);
        if (!left)
            return left;
        QString l = *left;
        while (isWord(ops[level])) {
            advance();
            auto right = binaryChain(level + 1);
            if (!right)
                return right;
            switch (level) {
            case 0: l = QStringLiteral("orv_imp(%1, %2)").arg(l, *right); break;
            case 1: l = QStringLiteral("orv_eqv(%1, %2)").arg(l, *right); break;
            case 2: l = QStringLiteral("orv_xor(%1, %2)").arg(l, *right); break;
            case 3: l = QStringLiteral("(%1 OR %2)").arg(l, *right); break;
            default: l = QStringLiteral("(%1 AND %2)").arg(l, *right); break;
            }
        }
        return l;
    }

    Result<QString> notExpr()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<QString>(tooDeepError());
        if (accept("not")) {
            auto e = notExpr();
            if (!e)
                return e;
            return QStringLiteral("(NOT %1)").arg(*e);
        }
        return comparison();
    }

    Result<QString> comparison()
    {
        const size_t begin = m_i;
        auto left = concat();
        if (!left)
            return left;
        QString l = *left;
        const FieldContext::Complex *complex = complexOperand(begin);
        const bool leftIsColumn = isReference(begin);
        const QString leftExact = exactNumber(begin, l);
        // Another operand read as the comparison's other side: exact when the first is a column.
        auto operand = [&]() -> Result<QString> {
            const size_t at = m_i;
            auto r = concat();
            if (!r || !leftIsColumn)
                return r;
            return exactNumber(at, *r);
        };
        for (;;) {
            if (cur().kind == Tok::Symbol
                && QStringList{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                               QStringLiteral("<="), QStringLiteral(">=")}.contains(cur().text)) {
                const QString op = cur().text;
                advance();
                const size_t rightBegin = m_i;
                auto r = operand();
                if (!r)
                    return r;
                const FieldContext::Complex *rightComplex = complexOperand(rightBegin);
                if (isReference(rightBegin) && l == *left) // the first operator, a number before a column
                    l = leftExact;
                // "<>" holds when no item equals.
                const bool none = op == QStringLiteral("<>");
                const QString itemOp = none ? QStringLiteral("=") : op;
                if (complex && !rightComplex)
                    l = anyItem(*complex, none,
                                [&](const QString &item) { return QStringLiteral("(%1 %2 %3)").arg(item, itemOp, *r); });
                else if (rightComplex && !complex)
                    l = anyItem(*rightComplex, none,
                                [&](const QString &item) { return QStringLiteral("(%1 %2 %3)").arg(l, itemOp, item); });
                else
                    l = QStringLiteral("(%1 %2 %3)").arg(l, op, *r);
                complex = nullptr;
                continue;
            }
            bool negate = false;
            if (isWord("not") && (isWordAt(1, "like") || isWordAt(1, "between") || isWordAt(1, "in"))) {
                negate = true;
                advance();
            }
            const QString no = negate ? QStringLiteral("NOT ") : QString();
            // On a complex field the condition is asked of each item; Not asks
            // that no item meets it.
            auto applied = [&](const std::function<QString(const QString &)> &make) {
                if (!complex)
                    return make(l);
                return anyItem(*complex, negate, make);
            };
            const QString itemNo = complex ? QString() : no;
            if (accept("like")) {
                auto r = concat();
                if (!r)
                    return r;
                l = applied([&](const QString &x) { return QStringLiteral("(%1 %2LIKE %3)").arg(x, itemNo, *r); });
            } else if (accept("between")) {
                auto lo = operand();
                if (!lo)
                    return lo;
                if (!accept("and"))
                    return Result<QString>(errorAt(QStringLiteral("Between needs And")));
                auto hi = operand();
                if (!hi)
                    return hi;
                l = applied([&](const QString &x) {
                    return QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(x, itemNo, *lo, *hi);
                });
            } else if (accept("in")) {
                if (auto e = expect("("); !e)
                    return e;
                QString inner;
                if (isWord("select")) {
                    auto s = selectUnion();
                    if (!s)
                        return s;
                    inner = *s;
                } else {
                    auto list = expressionList();
                    if (!list)
                        return list;
                    inner = *list;
                }
                if (auto e = expect(")"); !e)
                    return e;
                l = applied([&](const QString &x) { return QStringLiteral("(%1 %2IN (%3))").arg(x, itemNo, inner); });
            } else if (!negate && accept("is")) {
                const bool isNot = accept("not");
                if (!accept("null"))
                    return Result<QString>(errorAt(QStringLiteral("Is must be followed by Null or Not Null")));
                l = QStringLiteral("(%1 IS %2NULL)").arg(l, isNot ? QStringLiteral("NOT ") : QString());
            } else {
                break;
            }
            complex = nullptr;
        }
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

    bool isReference(size_t begin) const { return m_lastReference.begin == begin && m_lastReference.end == m_i; }

    // A number that a double cannot hold to the digit (more than 15
    // significant digits and not a whole number SQLite keeps exactly),
    // compared with a column: as text, so that a Decimal column (text of
    // exact digits, collation ACCESSDECIMAL) compares every digit; a numeric
    // column turns it into the same number as before.
    QString exactNumber(size_t begin, const QString &sql) const
    {
        if (m_lastNumber.begin != begin || m_lastNumber.end != m_i)
            return sql;
        const QString &text = m_t[begin].text;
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
            return sql;
        return quoteLiteral(text);
    }

    // "One of the record's items meets the condition", or with none, "no item does".
    QString anyItem(const FieldContext::Complex &c, bool none,
                    const std::function<QString(const QString &)> &make) const
    {
        const QString items = quoteIdentifier(c.itemsTable);
        return QStringLiteral("(%1EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %4.rowid AND %5))")
            .arg(none ? QStringLiteral("NOT ") : QString(), items, quoteIdentifier(m_fields->ownerColumn),
                 quoteIdentifier(m_fields->table), make(items + u'.' + quoteIdentifier(m_fields->itemColumn)));
    }

    template<class Next>
    Result<QString> leftAssoc(Next next, const QStringList &symbols, const char *word,
                              const std::function<QString(const QString &, const QString &, const QString &)> &make)
    {
        auto left = (this->*next)();
        if (!left)
            return left;
        QString l = *left;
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
            l = make(op, l, *r);
        }
        return l;
    }

    Result<QString> concat()
    {
        return leftAssoc(&Parser::additive, {QStringLiteral("&")}, nullptr,
                         [](const QString &, const QString &a, const QString &b) {
                             return QStringLiteral("orv_concat(%1, %2)").arg(a, b);
                         });
    }
    Result<QString> additive()
    {
        return leftAssoc(&Parser::modulo, {QStringLiteral("+"), QStringLiteral("-")}, nullptr,
                         [](const QString &op, const QString &a, const QString &b) {
                             // + joins two texts in Access; orv_add does that and adds numbers.
                             return op == QStringLiteral("+") ? QStringLiteral("orv_add(%1, %2)").arg(a, b)
                                                              : QStringLiteral("(%1 - %2)").arg(a, b);
                         });
    }
    Result<QString> modulo()
    {
        return leftAssoc(&Parser::intDivision, {}, "mod", [](const QString &, const QString &a, const QString &b) {
            return QStringLiteral("orv_mod(%1, %2)").arg(a, b);
        });
    }
    Result<QString> intDivision()
    {
        return leftAssoc(&Parser::multiplicative, {QStringLiteral("\\")}, nullptr,
                         [](const QString &, const QString &a, const QString &b) {
                             return QStringLiteral("orv_intdiv(%1, %2)").arg(a, b);
                         });
    }
    Result<QString> multiplicative()
    {
        return leftAssoc(&Parser::unary, {QStringLiteral("*"), QStringLiteral("/")}, nullptr,
                         [](const QString &op, const QString &a, const QString &b) {
                             // / always divides as real numbers in Access.
                             return op == QStringLiteral("*") ? QStringLiteral("(%1 * %2)").arg(a, b)
                                                              : QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a, b);
                         });
    }
    Result<QString> unary()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<QString>(tooDeepError());
        if (acceptSymbol("-")) {
            auto e = unary();
            if (!e)
                return e;
            return QStringLiteral("(- %1)").arg(*e);
        }
        if (acceptSymbol("+"))
            return unary();
        return power();
    }
    Result<QString> power()
    {
        auto base = primary();
        if (!base)
            return base;
        QString b = *base;
        while (acceptSymbol("^")) {
            const bool negative = acceptSymbol("-"); // 2^-1
            auto e = primary();
            if (!e)
                return e;
            b = QStringLiteral("orv_pow(%1, %2)").arg(b, negative ? QStringLiteral("(- %1)").arg(*e) : *e);
        }
        return b;
    }

    Result<QString> expressionList()
    {
        QStringList items;
        do {
            auto e = expression();
            if (!e)
                return e;
            items << *e;
        } while (acceptSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    // A name: name ( (.|!) name )* [ .* ]
    Result<QString> reference(const QString &first)
    {
        QStringList parts{first};
        while ((isSymbol(".") || isSymbol("!")) && (peek().kind == Tok::Name || peek().kind == Tok::Word)) {
            advance();
            parts << cur().text;
            advance();
        }
        if (parts.size() > 1 && parts.first().compare(QStringLiteral("Forms"), Qt::CaseInsensitive) == 0)
            return Result<QString>(errorAt(QStringLiteral("it refers to a form ([Forms]!...), which only Access itself can evaluate")));
        if (parts.size() > 2)
            return Result<QString>(errorAt(QStringLiteral("the name '%1' has too many parts").arg(parts.join(u'.'))));
        QStringList quoted;
        for (const QString &p : parts)
            quoted << quoteIdentifier(p);
        QString r = quoted.join(u'.');
        if (isSymbol(".") && peek().kind == Tok::Symbol && peek().text == QStringLiteral("*")) {
            advance();
            advance();
            r += QStringLiteral(".*");
        }
        return r;
    }

    Result<QString> primary()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<QString>(tooDeepError());
        const Token t = cur();
        switch (t.kind) {
        case Tok::Number:
            m_lastNumber = {m_i, m_i + 1};
            advance();
            return t.text;
        case Tok::String:
            advance();
            return quoteLiteral(t.text);
        case Tok::Date: {
            auto d = parseDateLiteral(t.text);
            if (!d)
                return Result<QString>(errorAt(QStringLiteral("#%1# is not a date").arg(t.text)));
            advance();
            return QString::number(*d, 'g', 17);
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
                QString inner;
                if (isWord("select")) {
                    auto s = selectUnion();
                    if (!s)
                        return s;
                    inner = *s;
                } else {
                    auto e = expression();
                    if (!e)
                        return e;
                    inner = *e;
                }
                if (auto e = expect(")"); !e)
                    return e;
                return u'(' + inner + u')';
            }
            return unexpected();
        case Tok::Word: {
            const QString w = t.text.toLower();
            if (w == QStringLiteral("true") || w == QStringLiteral("yes") || w == QStringLiteral("on")) {
                advance();
                return QStringLiteral("-1");
            }
            if (w == QStringLiteral("false") || w == QStringLiteral("no") || w == QStringLiteral("off")) {
                advance();
                return QStringLiteral("0");
            }
            if (w == QStringLiteral("null")) {
                advance();
                return QStringLiteral("NULL");
            }
            if (w == QStringLiteral("exists")) {
                advance();
                if (auto e = expect("("); !e)
                    return e;
                auto s = selectUnion();
                if (!s)
                    return s;
                if (auto e = expect(")"); !e)
                    return e;
                return QStringLiteral("EXISTS (%1)").arg(*s);
            }
            if (peek().kind == Tok::Symbol && peek().text == QStringLiteral("("))
                return functionCall();
            if (isReserved(w))
                return unexpected();
            const size_t begin = m_i;
            advance();
            auto r = reference(t.text);
            noteReference(begin, t.text);
            return r;
        }
        case Tok::End:
            return unexpected();
        }
        return unexpected();
    }

    Result<QString> functionCall()
    {
        const QString name = cur().text;
        const QString lower = name.toLower();
        advance(); // name
        advance(); // (
        if (lower == QStringLiteral("iif")) {
            auto args = arguments();
            if (!args)
                return args.error();
            if (args->size() != 3)
                return Result<QString>(errorAt(QStringLiteral("IIf needs 3 arguments, not %1").arg(args->size())));
            return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args->at(0), args->at(1), args->at(2));
        }
        const auto it = functions().constFind(lower);
        if (it == functions().constEnd())
            return Result<QString>(errorAt(QStringLiteral("it uses the function %1(), which this program cannot evaluate").arg(name)));
        if (lower == QStringLiteral("count") && isSymbol("*") && peek().kind == Tok::Symbol && peek().text == QStringLiteral(")")) {
            advance();
            advance();
            return QStringLiteral("count(*)");
        }
        auto args = arguments();
        if (!args)
            return args.error();
        if (args->size() < it->minArgs || args->size() > it->maxArgs)
            return Result<QString>(errorAt(QStringLiteral("%1() does not take %2 arguments").arg(name, QString::number(args->size()))));
        return it->sqlite + u'(' + args->join(QStringLiteral(", ")) + u')';
    }

    // After the opening parenthesis; consumes the closing one.
    Result<QStringList> arguments()
    {
        QStringList args;
        if (acceptSymbol(")"))
            return args;
        do {
            auto e = expression();
            if (!e)
                return e.error();
            args << *e;
        } while (acceptSymbol(","));
        if (auto e = expect(")"); !e)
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
                return e;
            if (const FieldContext::Complex *c = complexOperand(begin))
                return Result<QString>(unsortable(*c));
            QString item = *e;
            if (accept("desc"))
                item += QStringLiteral(" DESC");
            else
                accept("asc");
            items << item;
        } while (acceptSymbol(","));
        return items.join(QStringLiteral(", "));
    }

    // ---- statements ----

    Result<QString> selectUnion()
    {
        QString limit;
        auto first = selectCore(&limit);
        if (!first)
            return first;
        QString sql = *first;
        while (accept("union")) {
            const bool all = accept("all");
            QString ignored;
            const bool parenthesized = acceptSymbol("(");
            auto next = selectCore(&ignored);
            if (!next)
                return next;
            if (parenthesized) {
                if (auto e = expect(")"); !e)
                    return e;
            }
            sql += all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            sql += *next;
        }
        if (accept("order")) {
            if (!accept("by"))
                return Result<QString>(errorAt(QStringLiteral("ORDER must be followed by BY")));
            auto o = orderItems();
            if (!o)
                return o;
            sql += QStringLiteral(" ORDER BY ") + *o;
        }
        if (accept("with")) {
            if (!(accept("owneraccess") && accept("option")))
                return unexpected();
        }
        return sql + limit;
    }

    Error unsortable(const FieldContext::Complex &c) const
    {
        switch (c.kind) {
        case FieldContext::Kind::Attachment:
            return makeError(ErrorNumber::NotSupported,
                             QStringLiteral("The attachment field '%1' cannot be sorted: it holds files, which have "
                                            "no order.").arg(c.name));
        case FieldContext::Kind::MultiValue:
            return makeError(ErrorNumber::NotSupported,
                             QStringLiteral("The multi-valued field '%1' cannot be sorted: a record holds several "
                                            "values in it.").arg(c.name));
        default:
            return makeError(ErrorNumber::NotSupported,
                             QStringLiteral("The field '%1' holds the version history of an append-only memo field "
                                            "and cannot be sorted.").arg(c.name));
        }
    }

    Result<QString> selectCore(QString *limit)
    {
        const Nested select(*this, &Parser::m_selectDepth);
        if (!accept("select"))
            return Result<QString>(errorAt(atEnd() ? QStringLiteral("a SELECT is missing")
                                                   : QStringLiteral("SELECT expected instead of '%1'").arg(tokenText(cur()))));
        QString sql = QStringLiteral("SELECT ");
        if (accept("distinct"))
            sql += QStringLiteral("DISTINCT ");
        else if (accept("distinctrow") || accept("all")) {
            // DISTINCTROW drops rows whose underlying records repeat; the
            // records of the tables are distinct already.
        }
        if (accept("top")) {
            if (cur().kind != Tok::Number)
                return Result<QString>(errorAt(QStringLiteral("TOP needs a number")));
            const QString n = cur().text;
            advance();
            if (accept("percent"))
                return notSupported(QStringLiteral("it uses TOP ... PERCENT"));
            *limit = QStringLiteral(" LIMIT ") + n;
        }
        struct Item {
            QString sql, alias;
            QStringList reference; // table and column of a plain column reference
        };
        std::vector<Item> items;
        do {
            if (acceptSymbol("*")) {
                items.push_back({QStringLiteral("*"), {}, {}});
                continue;
            }
            auto e = expression();
            if (!e)
                return e;
            Item item{*e, {}, plainReference(*e)};
            if (accept("as")) {
                if (cur().kind != Tok::Name && cur().kind != Tok::Word)
                    return Result<QString>(errorAt(QStringLiteral("AS must be followed by a name")));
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
        for (const Item &i : items)
            if (i.alias.isEmpty() && !i.reference.isEmpty())
                ++uses[i.reference.last().toCaseFolded()];
        int expr = 1000;
        QStringList out;
        for (const Item &i : items) {
            QString name = i.alias;
            if (name.isEmpty() && !i.reference.isEmpty()) {
                name = i.reference.last();
                if (uses.value(name.toCaseFolded()) > 1 && i.reference.size() == 2)
                    name = i.reference.join(u'.');
            } else if (name.isEmpty() && i.sql != QStringLiteral("*") && !i.sql.endsWith(QStringLiteral(".*"))) {
                name = QStringLiteral("Expr%1").arg(expr++);
            }
            out << (name.isEmpty() ? i.sql : i.sql + QStringLiteral(" AS ") + quoteIdentifier(name));
        }
        sql += out.join(QStringLiteral(", "));
        if (isWord("into"))
            return notSupported(QStringLiteral("it is a make-table query (SELECT ... INTO), which would change the file"));
        if (accept("from")) {
            QStringList sources;
            do {
                auto s = joinSource();
                if (!s)
                    return s;
                sources << *s;
            } while (acceptSymbol(","));
            sql += QStringLiteral(" FROM ") + sources.join(QStringLiteral(", "));
            if (isWord("in"))
                return notSupported(QStringLiteral("it reads from another database (IN '...')"));
        }
        if (accept("where")) {
            auto e = expression();
            if (!e)
                return e;
            sql += QStringLiteral(" WHERE ") + *e;
        }
        if (accept("group")) {
            if (!accept("by"))
                return Result<QString>(errorAt(QStringLiteral("GROUP must be followed by BY")));
            auto l = expressionList();
            if (!l)
                return l;
            sql += QStringLiteral(" GROUP BY ") + *l;
        }
        if (accept("having")) {
            auto e = expression();
            if (!e)
                return e;
            sql += QStringLiteral(" HAVING ") + *e;
        }
        return sql;
    }

    Result<QString> joinSource()
    {
        auto left = tablePrimary();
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
            if (type != QStringLiteral("INNER"))
                accept("outer");
            if (!accept("join"))
                return Result<QString>(errorAt(QStringLiteral("%1 must be followed by JOIN").arg(type)));
            auto right = tablePrimary();
            if (!right)
                return right;
            if (!accept("on"))
                return Result<QString>(errorAt(QStringLiteral("a JOIN needs ON")));
            auto on = expression();
            if (!on)
                return on;
            s = QStringLiteral("%1 %2 JOIN %3 ON %4").arg(s, type, *right, *on);
        }
        return s;
    }

    Result<QString> tablePrimary()
    {
        const Nested nested(*this);
        if (tooDeep())
            return Result<QString>(tooDeepError());
        if (acceptSymbol("(")) {
            QString inner;
            bool isSubquery = false;
            if (isWord("select")) {
                auto s = selectUnion();
                if (!s)
                    return s;
                inner = *s;
                isSubquery = true;
            } else {
                auto j = joinSource();
                if (!j)
                    return j;
                inner = *j;
            }
            if (auto e = expect(")"); !e)
                return e;
            QString out = u'(' + inner + u')';
            if (isSubquery)
                out += alias();
            return out;
        }
        if (cur().kind != Tok::Name && !(cur().kind == Tok::Word && !isReserved(cur().text.toLower())))
            return Result<QString>(errorAt(atEnd() ? QStringLiteral("a table name is missing at the end")
                                                   : QStringLiteral("a table name expected instead of '%1'").arg(tokenText(cur()))));
        const QString name = cur().text;
        advance();
        if (!m_ctx || !m_ctx->source)
            return Result<QString>(errorAt(QStringLiteral("tables cannot be named here")));
        auto resolved = m_ctx->source(name);
        if (!resolved)
            return resolved;
        return quoteIdentifier(*resolved) + alias();
    }

    QString alias()
    {
        const bool explicitAs = accept("as");
        if (cur().kind == Tok::Name || (cur().kind == Tok::Word && !isReserved(cur().text.toLower()))) {
            const QString a = cur().text;
            advance();
            return QStringLiteral(" AS ") + quoteIdentifier(a);
        }
        (void)explicitAs;
        return QString();
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    QString m_text;
    const SqlContext *m_ctx;
    const FieldContext *m_fields; // null: every field is plain
    int m_nesting = 0;
    int m_selectDepth = 0;        // inside subqueries names belong to other tables
    struct ComplexReference {
        size_t begin = 0, end = 0;
        const FieldContext::Complex *field = nullptr;
    } m_lastComplex;               // the last bare name of a complex field read
    struct Span {
        size_t begin = SIZE_MAX, end = SIZE_MAX;
    };
    Span m_lastReference;          // the tokens of the last name read
    Span m_lastNumber;             // the token of the last number read
};

} // namespace

Result<double> parseDateLiteral(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(?:(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4}))?\\s*"
        "(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return syntax(QStringLiteral("#%1# is not a date").arg(text));
    double days = 0;
    if (m.capturedLength(1)) {
        int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
        int y, mo, d;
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
        if (!date.isValid())
            return syntax(QStringLiteral("#%1# is not a date").arg(text));
        days = double(QDate(1899, 12, 30).daysTo(date));
    }
    if (m.capturedLength(5)) {
        int h = m.captured(5).toInt();
        const int mi = m.captured(6).toInt(), s = m.captured(7).toInt();
        const QString ampm = m.captured(8).toLower();
        if (!ampm.isEmpty()) {
            if (h < 1 || h > 12)
                return syntax(QStringLiteral("#%1# is not a time").arg(text));
            h = (h % 12) + (ampm == QStringLiteral("pm") ? 12 : 0);
        }
        if (h > 23 || mi > 59 || s > 59)
            return syntax(QStringLiteral("#%1# is not a time").arg(text));
        const double frac = (h * 3600 + mi * 60 + s) / 86400.0;
        // Before the epoch the time still counts forward from midnight.
        days = days < 0 ? days - frac : days + frac;
    }
    return days;
}

bool looksLikeSql(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\(*\\s*(select|transform|parameters|delete|update|insert|"
                                                      "create|alter|drop)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

Result<QString> translateCondition(const QString &expression, const FieldContext *fields)
{
    auto tokens = tokenize(expression);
    if (!tokens)
        return syntax(QStringLiteral("Syntax error in '%1': %2.").arg(expression, tokens.error().description));
    if (tokens->size() == 1)
        return syntax(QStringLiteral("The expression is empty."));
    Parser p(std::move(*tokens), expression, nullptr, fields);
    return p.condition();
}

Result<QString> translateOrderBy(const QString &list, const FieldContext *fields)
{
    auto tokens = tokenize(list);
    if (!tokens)
        return syntax(QStringLiteral("Syntax error in '%1': %2.").arg(list, tokens.error().description));
    if (tokens->size() == 1)
        return syntax(QStringLiteral("The sort expression is empty."));
    Parser p(std::move(*tokens), list, nullptr, fields);
    return p.orderByList();
}

Result<QString> translateSelect(const QString &sql, const SqlContext &ctx)
{
    auto tokens = tokenize(sql);
    if (!tokens)
        return syntax(QStringLiteral("Syntax error in '%1': %2.").arg(sql, tokens.error().description));
    Parser p(std::move(*tokens), sql, &ctx);
    return p.statement();
}

} // namespace orv::mdb
