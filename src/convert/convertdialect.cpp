/*
 * Writes the parts of an Access expression as SQL text for one of two targets, SQLite or
 * PostgreSQL. Each dialect class takes operands already written as SQL, looks at the type each one
 * carries, and returns a new piece of SQL with its own type, so results nest into larger
 * expressions. What the target cannot express as Access means it comes back as an error whose text
 * gives the reason. Both classes share the small helpers at the top, the walk over Like patterns
 * and the date text at the end. They hold no state, so one constant instance of each serves all
 * callers.
 */
#include "convertdialect.h"

#include "target.h"
#include "variant.h"

#include <QDateTime>

#include <functional>

namespace orv::conversion {

using mdb::SqlDialect;
using mdb::SqlExpr;
using mdb::SqlType;

namespace {

// Every piece of SQL made here goes through this, so text and type are set together. The type
// matters as much as the text: the next operator out picks its SQL by it, for instance whether +
// joins, adds days or adds numbers. Other members of the result keep their defaults.
SqlExpr typed(QString sql, SqlType type)
{
    SqlExpr e;
    e.sql = std::move(sql);
    e.type = type;
    return e;
}

// Gives an Error that converts to either a Result or a Status, so the same call ends an operator,
// a function or the pattern walk.
Error refuse(const QString &why)
{
    return makeError(ErrorNumber::NotSupported, why);
}

// Keeps the order of the arguments, which suits a function whose target form takes them just as
// Access does.
QString joined(const std::vector<SqlExpr> &args)
{
    QStringList sql;
    for (const SqlExpr &a : args)
        sql << a.sql;
    return sql.join(QStringLiteral(", "));
}

// Compares the spelling, not the value: the SQL text must equal the given one exactly, so "(- 1)"
// matches but "-1" or "(-1)" would not. Change how a negated number is written and the Yes/No
// comparisons that ask for "(- 1)" stop matching.
bool isOne(const SqlExpr &e, const char *value)
{
    return e.type == SqlType::Number && e.sql == QLatin1String(value);
}

// The digits of Round(x, digits): a literal whole number from 0 to 28 (the
// most a Decimal has), which the dialects write out as a power of ten.
std::optional<int> roundingDigits(const SqlExpr &digits)
{
    // The number is read from the SQL text itself, so anything but a bare whole number fails in
    // toInt: "2" gives 2, while "2.5", a column name or "(- 1)" gives nothing, as does 29. The
    // limit also bounds the row of zeros the callers build from it.
    bool ok = false;
    const int n = digits.sql.toInt(&ok);
    if (digits.type != SqlType::Number || !ok || n < 0 || n > 28)
        return std::nullopt;
    return n;
}

// Access's Like wildcards in a pattern that is literal text: * ? # [list]
// [!list]. Calls literal for a plain character, and the others for the
// wildcards; fails on a class that is not closed.
struct PatternWriter {
    // All five functions must be set before the walk, since calling an empty std::function throws.
    // Characters arrive unescaped; each writer applies the quoting its own pattern language needs.
    std::function<void(QChar)> literal;
    std::function<void()> any, one, digit;
    std::function<void(const QString &chars, bool negated)> set;
};

// Reads the pattern once from left to right and reports each element in order, so a writer only
// has to append. When it fails, the elements before the open bracket have already been reported,
// and the caller must drop what it built.
Status walkPattern(const QString &pattern, const PatternWriter &w)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            w.any();
        } else if (c == u'?') {
            w.one();
        } else if (c == u'#') {
            w.digit();
        } else if (c == u'[') {
            // The first ] after the bracket closes the list, so a list cannot hold one. A ] met
            // outside a list falls through to the last branch and is a plain character.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                return refuse(QStringLiteral("its Like pattern '%1' opens a [ it does not close").arg(pattern));
            QString chars = pattern.mid(i + 1, close - i - 1);
            // The ! negates only when something follows it: [!abc] is the set abc negated, while
            // [!] is the character ! itself.
            const bool negated = chars.startsWith(u'!') && chars.size() > 1;
            if (negated)
                chars.remove(0, 1);
            if (chars.size() == 1) // [*], [?], [#], [[] stand for the character itself
                w.literal(chars[0]);
            else
                w.set(chars, negated);
            // Moves to the closing bracket, and the loop's own step then passes it. In a[bc]* the
            // list opens at 1 and closes at 4, its characters are the two from 2, and the walk
            // goes on at 5 with the star.
            i = close;
        } else {
            w.literal(c);
        }
    }
    return {};
}

// ---- SQLite ----

class SqliteSql final : public SqlDialect {
public:
    QString refusal() const override { return QStringLiteral("cannot be written in SQLite's SQL"); }
    Result<SqlExpr> date(double days) const override
    {
        // An empty text is how sqliteDateText reports a day number it cannot turn into a date, so
        // it must be tested before it is quoted.
        const QString text = sqliteDateText(days);
        if (text.isEmpty())
            return refuse(QStringLiteral("the date %1 is outside the dates SQLite's date functions know").arg(days));
        return typed(u'\'' + text + u'\'', SqlType::Date);
    }
    SqlExpr boolean(bool value) const override
    {
        return typed(value ? QStringLiteral("1") : QStringLiteral("0"), SqlType::Boolean);
    }

    Result<SqlExpr> logical(Logical op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Or and And can stay as they are because SQLite takes any number as a condition. Xor and
        // Eqv compare the two sides, so each is first reduced to 0 or 1 by <> 0: otherwise 2 Xor
        // 1, both true, would count as different.
        switch (op) {
        case Logical::Or: return typed(QStringLiteral("(%1 OR %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::And: return typed(QStringLiteral("(%1 AND %2)").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Xor:
            return typed(QStringLiteral("((%1 <> 0) <> (%2 <> 0))").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Eqv:
            return typed(QStringLiteral("((%1 <> 0) = (%2 <> 0))").arg(a.sql, b.sql), SqlType::Boolean);
        case Logical::Imp: break;
        }
        // Imp is false only for a true left side and a false right side, hence "left is false or
        // right is true". It stands after the switch so that every path returns.
        return typed(QStringLiteral("((%1 = 0) OR (%2 <> 0))").arg(a.sql, b.sql), SqlType::Boolean);
    }

    // A number held as exact text, where it must act as a number: compared,
    // sorted, the smallest or largest.
    static SqlExpr numeric(const SqlExpr &e)
    {
        // Other types pass unchanged, so callers can apply this to any operand. As text '10' comes
        // before '9'; as REAL values they compare as numbers. The result's type becomes Number, so
        // a second pass adds no second cast.
        if (e.type != SqlType::ExactText)
            return e;
        SqlExpr n = e;
        n.sql = QStringLiteral("CAST(%1 AS REAL)").arg(e.sql);
        n.type = SqlType::Number;
        return n;
    }
    // Access's True is -1; a Yes/No field here holds 1.
    static SqlExpr asStored(const SqlExpr &e, const SqlExpr &other)
    {
        // Only a -1 that faces a Yes/No operand is rewritten: Flag = -1 becomes a comparison with
        // 1, while Amount = -1 keeps its number.
        if (other.type == SqlType::Boolean && isOne(e, "(- 1)"))
            return typed(QStringLiteral("1"), SqlType::Boolean);
        return numeric(e);
    }

    Result<SqlExpr> compare(const QString &op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Each side is converted by looking at the other side as it came in, so the -1 is found
        // whether it stands left or right of the operator.
        return SqlDialect::compare(op, asStored(a, b), asStored(b, a));
    }
    Result<SqlExpr> between(const SqlExpr &value, const SqlExpr &low, const SqlExpr &high, bool negated) const override
    {
        return SqlDialect::between(numeric(value), numeric(low), numeric(high), negated);
    }
    Result<SqlExpr> in(const SqlExpr &value, const QString &list, bool negated) const override
    {
        // The list is already finished SQL text by now, so only the value before IN can still be
        // converted.
        return SqlDialect::in(numeric(value), list, negated);
    }
    // Without the cast an ORDER BY over exact text would sort by characters, putting '10' before
    // '9'.
    SqlExpr orderKey(const SqlExpr &e) const override { return numeric(e); }

    // Like becomes GLOB over upper case (SQLite's upper() folds ASCII, as its LIKE does).
    Result<SqlExpr> like(const SqlExpr &value, const SqlExpr &pattern, bool negated) const override
    {
        // The pattern is translated character by character while the SQL is written, so its text
        // must be known here; a column or a computed pattern has none to walk.
        if (!pattern.literal)
            return refuse(QStringLiteral("its Like pattern is no literal text, which SQLite cannot match as Access does"));
        QString glob;
        // Folds just what SQLite's upper() folds on the other side of the GLOB. Were é made É
        // here, the pattern could no longer match a value whose é upper() leaves alone.
        auto upper = [](QChar c) { return c.unicode() < 128 ? c.toUpper() : c; };
        PatternWriter w;
        w.literal = [&](QChar c) {
            // These three are wildcards to GLOB too, and it has no escape character, so each is
            // put in a list of its own: a pattern 5[*] becomes 5[*] again. A # needs nothing,
            // since GLOB gives it no meaning.
            if (c == u'*' || c == u'?' || c == u'[')
                glob += u'[' + QString(c) + u']';
            else
                glob += upper(c);
        };
        w.any = [&] { glob += u'*'; };
        w.one = [&] { glob += u'?'; };
        w.digit = [&] { glob += QStringLiteral("[0-9]"); };
        w.set = [&](const QString &chars, bool no) {
            glob += u'[';
            if (no)
                glob += u'^';
            // Folding every character also folds both ends of a range, so [a-f] becomes [A-F] and
            // still fits the value in upper case.
            for (QChar c : chars)
                glob += upper(c);
            glob += u']';
        };
        if (Status s = walkPattern(*pattern.literal, w); !s)
            return s.error();
        // Quotes are doubled last, on the finished pattern, so that no writer function has to
        // think of the SQL literal around it.
        QString quoted = glob;
        quoted.replace(u'\'', QStringLiteral("''"));
        // The value, the NOT and the pattern go in through one arg() call, which fills all markers
        // at once. Chained calls would scan text already put in and take a %1 inside the user's
        // pattern for a marker.
        return typed(QStringLiteral("(upper(%1) %2GLOB '%3')")
                         .arg(value.sql, negated ? QStringLiteral("NOT ") : QString(), quoted),
                     SqlType::Boolean);
    }

    Result<SqlExpr> concat(const std::vector<SqlExpr> &parts) const override
    {
        // pieces holds every operand in order, nullable a test for each that could be Null. For
        // First & ' ' & Last there are three pieces and two tests, so the text can never be Null
        // and no CASE is needed; for First & Last both counts are two and the CASE is written.
        QStringList pieces, nullable;
        for (const SqlExpr &p : parts) {
            if (p.type == SqlType::Date || p.type == SqlType::Boolean)
                return refuse(QStringLiteral("& makes text of a %1, which Access writes its own way")
                                  .arg(p.type == SqlType::Date ? QStringLiteral("date") : QStringLiteral("Yes/No value")));
            // A literal has a text of its own and so needs neither a coalesce nor a Null test. One
            // literal is enough to keep the counts below apart.
            if (p.literal) {
                pieces << p.sql;
            } else {
                pieces << QStringLiteral("coalesce(%1, '')").arg(p.sql);
                nullable << QStringLiteral("%1 IS NULL").arg(p.sql);
            }
        }
        const QString text = pieces.join(QStringLiteral(" || "));
        // Null & Null is Null; anything else joins the texts, Null as empty.
        if (nullable.size() == qsizetype(parts.size()))
            return typed(QStringLiteral("(CASE WHEN %1 THEN NULL ELSE %2 END)")
                             .arg(nullable.join(QStringLiteral(" AND ")), text),
                         SqlType::Text);
        return typed(u'(' + text + u')', SqlType::Text);
    }

    // Halves to the even number, at digits after the point (a literal), as Access rounds.
    static QString roundEven(const QString &x, const QString &digits = QString())
    {
        // The scale is written as digits, 1 and then a zero for each place: "2" gives 100, and no
        // digits or "0" gives 1, which leaves out the multiplication and the division. The digits
        // must already be checked, as toInt gives 0 for text that is no number.
        QString scale = QStringLiteral("1");
        if (!digits.isEmpty())
            scale = QStringLiteral("1") + QString(digits.toInt(), u'0');
        const QString v = scale == u"1" ? QStringLiteral("(%1)").arg(x) : QStringLiteral("(%1 * %2)").arg(x, scale);
        // SQLite's round() takes halves away from zero, so an exact half is halved, rounded and
        // doubled: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4. With two
        // places 0.125 becomes 12.5, then 12, then 0.12. The expression is repeated four times in
        // the SQL, so nested roundings grow quickly.
        QString r = QStringLiteral("(CASE WHEN abs(%1 - CAST(%1 AS INTEGER)) = 0.5 THEN 2 * round(%1 / 2.0) ELSE "
                                   "round(%1) END)").arg(v);
        if (scale != u"1")
            r = QStringLiteral("(%1 / %2)").arg(r, scale);
        return r;
    }

    Result<SqlExpr> arithmetic(Arithmetic op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Dates are text in SQLite, so arithmetic on them must go through julianday(), which
        // counts in days as Access does. Exact text needs no cast here, because SQLite's
        // arithmetic operators turn text into numbers themselves.
        const bool dateA = a.type == SqlType::Date, dateB = b.type == SqlType::Date;
        switch (op) {
        case Arithmetic::Add:
            if (a.type == SqlType::Text && b.type == SqlType::Text)
                return typed(QStringLiteral("(%1 || %2)").arg(a.sql, b.sql), SqlType::Text);
            if (dateA && dateB)
                return refuse(QStringLiteral("it adds two dates"));
            // The date may stand on either side of the +, so the two operands are put in the order
            // julianday() needs. A part of a day works as well: adding 0.5 moves the time by
            // twelve hours.
            if (dateA || dateB)
                return typed(QStringLiteral("datetime(julianday(%1) + %2)").arg(dateA ? a.sql : b.sql, dateA ? b.sql : a.sql),
                             SqlType::Date);
            return typed(QStringLiteral("(%1 + %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Subtract:
            if (dateA && dateB)
                return typed(QStringLiteral("(julianday(%1) - julianday(%2))").arg(a.sql, b.sql), SqlType::Number);
            if (dateA)
                return typed(QStringLiteral("datetime(julianday(%1) - %2)").arg(a.sql, b.sql), SqlType::Date);
            if (dateB)
                return refuse(QStringLiteral("it takes a date from a number"));
            return typed(QStringLiteral("(%1 - %2)").arg(a.sql, b.sql), SqlType::Number);
        default:
            break;
        }
        // Only Add and Subtract have a meaning for dates. They have returned by now, so one test
        // covers every operator that is left.
        if (dateA || dateB)
            return refuse(QStringLiteral("it multiplies or divides a date"));
        switch (op) {
        case Arithmetic::Multiply: return typed(QStringLiteral("(%1 * %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Divide:
            // SQLite divides two integers as integers, so without the cast 7 / 2 would give 3 and
            // not 3.5.
            return typed(QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::IntDivide:
            return typed(QStringLiteral("(CAST(%1 AS INTEGER) / CAST(%2 AS INTEGER))").arg(roundEven(a.sql), roundEven(b.sql)),
                         SqlType::Number);
        case Arithmetic::Mod:
            return typed(QStringLiteral("(CAST(%1 AS INTEGER) % CAST(%2 AS INTEGER))").arg(roundEven(a.sql), roundEven(b.sql)),
                         SqlType::Number);
        default:
            // What is left is the power operator. pow(), like sqrt() further down, is one of
            // SQLite's built-in math functions, which a build of SQLite can leave out.
            return typed(QStringLiteral("pow(%1, %2)").arg(a.sql, b.sql), SqlType::Number);
        }
    }

    // Names are compared in lower case, so f must come in that way. The arguments are read without
    // a check of their number, so the caller must have made sure there are enough. A name that
    // matches no branch ends in the refusal at the bottom.
    Result<SqlExpr> call(const QString &f, const std::vector<SqlExpr> &args) const override
    {
        // Two ways to read an argument: arg for one that must act as a number, casting exact text,
        // and text for one used just as it was written.
        auto arg = [&](size_t i) { return numeric(args[i]).sql; };
        auto text = [&](size_t i) { return args[i].sql; };
        // strftime() gives text with leading zeros, so March is '03'; the cast makes it the number
        // 3.
        auto datePart = [&](const char *format) {
            return typed(QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(format), text(0)),
                         SqlType::Number);
        };
        // The result has a type only when both branches agree on it. Unknown keeps the operators
        // outside from choosing SQL for a type that one of the branches does not have.
        if (f == u"iif")
            return typed(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0].sql, args[1].sql, args[2].sql),
                         args[1].type == args[2].type ? args[1].type : SqlType::Unknown);
        if (f == u"count" || f == u"sum" || f == u"avg")
            return typed(QStringLiteral("%1(%2)").arg(f, text(0)), SqlType::Number);
        // Unlike sum() and avg(), which turn text into numbers themselves, min() and max() compare
        // text as text: of '9' and '10' the largest would be '9'. The cast makes the result a
        // plain number, and the type follows.
        if (f == u"min" || f == u"max")
            return typed(QStringLiteral("%1(%2)").arg(f, arg(0)),
                         args[0].type == SqlType::ExactText ? SqlType::Number : args[0].type);
        if (f == u"ucase")
            return typed(QStringLiteral("upper(%1)").arg(text(0)), SqlType::Text);
        if (f == u"lcase")
            return typed(QStringLiteral("lower(%1)").arg(text(0)), SqlType::Text);
        if (f == u"len")
            return typed(QStringLiteral("length(%1)").arg(text(0)), SqlType::Number);
        if (f == u"left")
            return typed(QStringLiteral("substr(%1, 1, %2)").arg(text(0), arg(1)), SqlType::Text);
        // Starts at length - n + 1: the last 2 of 'abcde' start at 4. Asked for 5 characters of
        // 'ab' that would be -2, which substr() counts from the end, so max() holds it at 1 and
        // the whole text comes back.
        if (f == u"right")
            return typed(QStringLiteral("substr(%1, max(length(%1) - %2 + 1, 1))").arg(text(0), arg(1)), SqlType::Text);
        // substr() counts from 1 and may leave out the length, just as Mid() does, so two or three
        // arguments can be passed on as they are.
        if (f == u"mid")
            return typed(QStringLiteral("substr(%1)").arg(joined(args)), SqlType::Text);
        if (f == u"instr") {
            // With three arguments the first is the starting position and no longer the text to
            // search, so they must not reach the form below.
            if (args.size() == 3)
                return refuse(QStringLiteral("InStr() from a position has no SQLite counterpart"));
            return typed(QStringLiteral("instr(upper(%1), upper(%2))").arg(text(0), text(1)), SqlType::Number);
        }
        if (f == u"trim" || f == u"ltrim" || f == u"rtrim")
            return typed(QStringLiteral("%1(%2)").arg(f, text(0)), SqlType::Text);
        if (f == u"nz")
            return nz(args);
        if (f == u"isnull")
            return typed(QStringLiteral("(%1 IS NULL)").arg(text(0)), SqlType::Boolean);
        if (f == u"year") return datePart("%Y");
        if (f == u"month") return datePart("%m");
        if (f == u"day") return datePart("%d");
        if (f == u"hour") return datePart("%H");
        if (f == u"minute") return datePart("%M");
        if (f == u"second") return datePart("%S");
        // strftime's %w counts from 0 for Sunday; Access gives Sunday 1 and Saturday 7, hence the
        // added 1.
        if (f == u"weekday")
            return typed(QStringLiteral("(CAST(strftime('%w', %1) AS INTEGER) + 1)").arg(text(0)), SqlType::Number);
        // SQLite's 'now' is UTC, so 'localtime' is needed for the day on the user's clock. The
        // midnight is added so that the text has the same form as datetime() writes, since dates
        // compare here as text.
        if (f == u"date")
            return typed(QStringLiteral("(date('now', 'localtime') || ' 00:00:00')"), SqlType::Date);
        if (f == u"now")
            return typed(QStringLiteral("datetime('now', 'localtime')"), SqlType::Date);
        // A time without a date falls on Access's day zero, 1899-12-30.
        if (f == u"time")
            return typed(QStringLiteral("('1899-12-30 ' || time('now', 'localtime'))"), SqlType::Date);
        // Starts at 1 January and adds months, then days, so values out of range carry over as in
        // Access: year 2024, month 14, day 0 goes to 2025-02-01 and back one day to 2025-01-31.
        // The + in the format gives the sign a date modifier is written with.
        if (f == u"dateserial")
            return typed(QStringLiteral("datetime(printf('%04d-01-01', %1), printf('%+d months', %2 - 1), "
                                        "printf('%+d days', %3 - 1))").arg(arg(0), arg(1), arg(2)),
                         SqlType::Date);
        // Int() goes down while CAST cuts toward zero, so 1 is taken off when the cast came out
        // above the value: -2.5 casts to -2 and becomes -3, while 2.5 stays 2 and -2 stays -2.
        // Fix() below is the bare cast.
        if (f == u"int")
            return typed(QStringLiteral("(CASE WHEN %1 < CAST(%1 AS INTEGER) THEN CAST(%1 AS INTEGER) - 1 ELSE "
                                        "CAST(%1 AS INTEGER) END)").arg(arg(0)),
                         SqlType::Number);
        if (f == u"fix")
            return typed(QStringLiteral("CAST(%1 AS INTEGER)").arg(arg(0)), SqlType::Number);
        if (f == u"abs")
            return typed(QStringLiteral("abs(%1)").arg(arg(0)), SqlType::Number);
        if (f == u"sgn")
            return typed(QStringLiteral("(CASE WHEN %1 > 0 THEN 1 WHEN %1 < 0 THEN -1 ELSE 0 END)").arg(arg(0)),
                         SqlType::Number);
        if (f == u"sqr")
            return typed(QStringLiteral("sqrt(%1)").arg(arg(0)), SqlType::Number);
        if (f == u"round") {
            if (args.size() == 2 && args[1].type != SqlType::Number)
                return refuse(QStringLiteral("Round() to a number of digits that is no literal number"));
            // Must come before the rounding is written, since roundEven trusts the digits it is
            // given.
            if (args.size() == 2 && !roundingDigits(args[1]))
                return refuse(QStringLiteral("Round() to %1 digits, not a whole number from 0 to 28").arg(args[1].sql));
            return typed(roundEven(arg(0), args.size() == 2 ? args[1].sql : QString()), SqlType::Number);
        }
        // Currency keeps four decimal places, so 1.23456 becomes 1.2346.
        if (f == u"ccur")
            return typed(roundEven(arg(0), QStringLiteral("4")), SqlType::Number);
        if (f == u"clng" || f == u"cint")
            return typed(QStringLiteral("CAST(%1 AS INTEGER)").arg(roundEven(arg(0))), SqlType::Number);
        if (f == u"cdbl" || f == u"csng")
            return typed(QStringLiteral("CAST(%1 AS REAL)").arg(arg(0)), SqlType::Number);
        if (f == u"cstr") {
            if (args[0].type == SqlType::Date || args[0].type == SqlType::Boolean)
                return refuse(QStringLiteral("CStr() of a date or Yes/No value, which Access writes its own way"));
            return typed(QStringLiteral("CAST(%1 AS TEXT)").arg(text(0)), SqlType::Text);
        }
        if (f == u"asc")
            return typed(QStringLiteral("unicode(%1)").arg(text(0)), SqlType::Number);
        if (f == u"chr")
            return typed(QStringLiteral("char(%1)").arg(arg(0)), SqlType::Text);
        return refuse(QStringLiteral("%1() has no counterpart in SQLite").arg(f == u"val" ? QStringLiteral("Val") : f));
    }

    static Result<SqlExpr> nz(const std::vector<SqlExpr> &args)
    {
        // With a replacement given, the result is typed after the first argument. Without one the
        // replacement depends on that type: an empty text or 0.
        if (args.size() == 2)
            return typed(QStringLiteral("coalesce(%1, %2)").arg(args[0].sql, args[1].sql), args[0].type);
        switch (args[0].type) {
        case SqlType::Text: return typed(QStringLiteral("coalesce(%1, '')").arg(args[0].sql), SqlType::Text);
        case SqlType::Number: case SqlType::ExactText: case SqlType::Boolean:
            return typed(QStringLiteral("coalesce(%1, 0)").arg(args[0].sql), args[0].type);
        default:
            return refuse(QStringLiteral("Nz() without a value for Null, on a value whose type is unknown"));
        }
    }
};

// ---- PostgreSQL ----

class PostgresSql final : public SqlDialect {
public:
    QString refusal() const override { return QStringLiteral("cannot be written in PostgreSQL's SQL"); }
    Result<SqlExpr> date(double days) const override
    {
        const QString text = sqliteDateText(days);
        if (text.isEmpty())
            return refuse(QStringLiteral("the date %1 is outside the dates PostgreSQL holds").arg(days));
        // The text made for SQLite is also a valid timestamp literal here, so both dialects accept
        // the same span of dates.
        return typed(QStringLiteral("TIMESTAMP '%1'").arg(text), SqlType::Date);
    }
    SqlExpr boolean(bool value) const override
    {
        return typed(value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), SqlType::Boolean);
    }

    // Access takes any number for a condition: not 0 is true.
    static QString condition(const SqlExpr &e)
    {
        // PostgreSQL takes only a boolean as a condition and refuses a number, so numbers are
        // compared with 0. Any other type passes unchanged and is taken to be a boolean already.
        if (e.type == SqlType::Number || e.type == SqlType::ExactText)
            return QStringLiteral("(%1 <> 0)").arg(e.sql);
        return e.sql;
    }

    Result<SqlExpr> logical(Logical op, const SqlExpr &a, const SqlExpr &b) const override
    {
        // Once both sides are booleans, Xor and Eqv are simply <> and =, with no need to reduce
        // numbers first.
        const QString x = condition(a), y = condition(b);
        switch (op) {
        case Logical::Or: return typed(QStringLiteral("(%1 OR %2)").arg(x, y), SqlType::Boolean);
        case Logical::And: return typed(QStringLiteral("(%1 AND %2)").arg(x, y), SqlType::Boolean);
        case Logical::Xor: return typed(QStringLiteral("(%1 <> %2)").arg(x, y), SqlType::Boolean);
        case Logical::Eqv: return typed(QStringLiteral("(%1 = %2)").arg(x, y), SqlType::Boolean);
        case Logical::Imp: break;
        }
        return typed(QStringLiteral("((NOT %1) OR %2)").arg(x, y), SqlType::Boolean);
    }
    Result<SqlExpr> negation(const SqlExpr &a) const override
    {
        // NOT needs the same conversion: Not 5 is written as (NOT (5 <> 0)).
        return typed(QStringLiteral("(NOT %1)").arg(condition(a)), SqlType::Boolean);
    }

    // A Yes/No compared with Access's numbers for it: -1 is True, 0 False.
    static std::optional<SqlExpr> asBoolean(const SqlExpr &e, const SqlExpr &other)
    {
        // PostgreSQL has no comparison between a boolean and a number, so the number facing a
        // Yes/No must become a boolean. Nothing is returned when there is nothing to replace, and
        // the caller then keeps the operand it had.
        if (other.type != SqlType::Boolean || e.type != SqlType::Number)
            return std::nullopt;
        if (isOne(e, "(- 1)"))
            return typed(QStringLiteral("TRUE"), SqlType::Boolean);
        if (isOne(e, "0"))
            return typed(QStringLiteral("FALSE"), SqlType::Boolean);
        return std::nullopt;
    }
    Result<SqlExpr> compare(const QString &op, const SqlExpr &a, const SqlExpr &b) const override
    {
        return SqlDialect::compare(op, asBoolean(a, b).value_or(a), asBoolean(b, a).value_or(b));
    }

    // Like becomes a case-insensitive regular expression over the whole text.
    Result<SqlExpr> like(const SqlExpr &value, const SqlExpr &pattern, bool negated) const override
    {
        if (!pattern.literal)
            return refuse(QStringLiteral("its Like pattern is no literal text, which PostgreSQL cannot match as Access does"));
        // A regular expression matches anywhere in a text, so ^ here and $ at the end tie it to
        // the whole value. The pattern a?[0-9]* becomes ^a.[0-9].*$.
        QString re = QStringLiteral("^");
        auto escaped = [](QChar c) {
            static const QString special = QStringLiteral("\\.^$|()[]{}*+?-");
            return special.contains(c) ? u'\\' + QString(c) : QString(c);
        };
        PatternWriter w;
        w.literal = [&](QChar c) { re += escaped(c); };
        w.any = [&] { re += QStringLiteral(".*"); };
        w.one = [&] { re += u'.'; };
        w.digit = [&] { re += QStringLiteral("[0-9]"); };
        w.set = [&](const QString &chars, bool no) {
            re += u'[';
            if (no)
                re += u'^';
            // A - between two characters is a range and stays bare, as in [a-f]. At either end it
            // means itself and is escaped, as are the characters that would end the class or
            // change its meaning.
            for (qsizetype i = 0; i < chars.size(); ++i) {
                const QChar c = chars[i];
                // A range keeps its -, anything else is itself.
                if (c == u'-' && i > 0 && i + 1 < chars.size())
                    re += c;
                else if (c == u'\\' || c == u']' || c == u'[' || c == u'^' || c == u'-')
                    re += u'\\' + QString(c);
                else
                    re += c;
            }
            re += u']';
        };
        if (Status s = walkPattern(*pattern.literal, w); !s)
            return s.error();
        re += u'$';
        // Only quotes need doubling for the literal: PostgreSQL by default takes a backslash in an
        // ordinary string as it stands, so the escapes reach the regular expression whole.
        re.replace(u'\'', QStringLiteral("''"));
        // The ~* operator works on text, so a number or a value of unknown type is cast first.
        const QString subject = value.type == SqlType::Text ? value.sql : QStringLiteral("CAST(%1 AS text)").arg(value.sql);
        return typed(QStringLiteral("(%1 %2~* '%3')").arg(subject, negated ? QStringLiteral("!") : QString(), re),
                     SqlType::Boolean);
    }

    static QString asText(const SqlExpr &e)
    {
        return e.type == SqlType::Text ? e.sql : QStringLiteral("CAST(%1 AS text)").arg(e.sql);
    }

    Result<SqlExpr> concat(const std::vector<SqlExpr> &parts) const override
    {
        QStringList pieces, nullable;
        for (const SqlExpr &p : parts) {
            if (p.type == SqlType::Date || p.type == SqlType::Boolean)
                return refuse(QStringLiteral("& makes text of a %1, which Access writes its own way")
                                  .arg(p.type == SqlType::Date ? QStringLiteral("date") : QStringLiteral("Yes/No value")));
            if (p.literal) {
                pieces << p.sql;
            } else {
                // The cast comes before the coalesce because coalesce() wants one type for all its
                // arguments, and '' is no number. The Null test below uses the value uncast, which
                // is Null in the same cases.
                pieces << QStringLiteral("coalesce(%1, '')").arg(asText(p));
                nullable << QStringLiteral("%1 IS NULL").arg(p.sql);
            }
        }
        const QString text = pieces.join(QStringLiteral(" || "));
        if (nullable.size() == qsizetype(parts.size()))
            return typed(QStringLiteral("(CASE WHEN %1 THEN NULL ELSE %2 END)")
                             .arg(nullable.join(QStringLiteral(" AND ")), text),
                         SqlType::Text);
        return typed(u'(' + text + u')', SqlType::Text);
    }

    // Besides forcing division with a fraction, this picks the round() that is needed: the one for
    // numeric takes halves away from zero, so 2.5 would give 3 where Access gives 2.
    static QString real(const QString &x) { return QStringLiteral("CAST(%1 AS double precision)").arg(x); }

    // round() of a double precision rounds halves to the even number (rint).
    Result<SqlExpr> arithmetic(Arithmetic op, const SqlExpr &a, const SqlExpr &b) const override
    {
        const bool dateA = a.type == SqlType::Date, dateB = b.type == SqlType::Date;
        // + joins texts in Access, and Null joined to a text is Null.
        const bool texts = (a.type == SqlType::Text || a.sql == u"NULL") && (b.type == SqlType::Text || b.sql == u"NULL")
                           && (a.type == SqlType::Text || b.type == SqlType::Text);
        switch (op) {
        case Arithmetic::Add:
            if (texts)
                return typed(QStringLiteral("(%1 || %2)").arg(a.sql, b.sql), SqlType::Text);
            if (dateA && dateB)
                return refuse(QStringLiteral("it adds two dates"));
            // PostgreSQL adds no plain number to a timestamp, so the number is multiplied by an
            // interval of one day; 1.5 becomes a day and twelve hours.
            if (dateA || dateB)
                return typed(QStringLiteral("(%1 + %2 * INTERVAL '1 day')").arg(dateA ? a.sql : b.sql, dateA ? b.sql : a.sql),
                             SqlType::Date);
            return typed(QStringLiteral("(%1 + %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Subtract:
            // The difference of two timestamps is an interval; its seconds divided by the 86400 of
            // a day give Access's number of days. 36 hours are 129600 seconds, so 1.5.
            if (dateA && dateB)
                return typed(QStringLiteral("(EXTRACT(EPOCH FROM (%1 - %2)) / 86400)").arg(a.sql, b.sql), SqlType::Number);
            if (dateA)
                return typed(QStringLiteral("(%1 - %2 * INTERVAL '1 day')").arg(a.sql, b.sql), SqlType::Date);
            if (dateB)
                return refuse(QStringLiteral("it takes a date from a number"));
            return typed(QStringLiteral("(%1 - %2)").arg(a.sql, b.sql), SqlType::Number);
        default:
            break;
        }
        if (dateA || dateB)
            return refuse(QStringLiteral("it multiplies or divides a date"));
        switch (op) {
        case Arithmetic::Multiply: return typed(QStringLiteral("(%1 * %2)").arg(a.sql, b.sql), SqlType::Number);
        case Arithmetic::Divide: return typed(QStringLiteral("(%1 / %2)").arg(real(a.sql), b.sql), SqlType::Number);
        case Arithmetic::IntDivide:
            return typed(QStringLiteral("CAST(trunc(round(%1) / round(%2)) AS bigint)").arg(real(a.sql), real(b.sql)),
                         SqlType::Number);
        case Arithmetic::Mod:
            // % is not defined for double precision, so both operands become bigint once they are
            // rounded.
            return typed(QStringLiteral("(CAST(round(%1) AS bigint) % CAST(round(%2) AS bigint))").arg(real(a.sql), real(b.sql)),
                         SqlType::Number);
        default:
            return typed(QStringLiteral("power(%1, %2)").arg(real(a.sql), b.sql), SqlType::Number);
        }
    }

    Result<SqlExpr> call(const QString &f, const std::vector<SqlExpr> &args) const override
    {
        // Three ways to read an argument: text casts what is not text, value leaves it as written,
        // and whole casts to integer for functions such as left(), substr() and make_date(), which
        // take no other number for a length, position or date part.
        auto text = [&](size_t i) { return asText(args[i]); };
        auto value = [&](size_t i) { return args[i].sql; };
        auto whole = [&](size_t i) { return QStringLiteral("CAST(%1 AS integer)").arg(args[i].sql); };
        auto datePart = [&](const char *field) {
            return typed(QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS integer)").arg(QLatin1String(field), value(0)),
                         SqlType::Number);
        };
        // The condition may be any number in Access, so it goes through condition() before CASE,
        // which wants a boolean.
        if (f == u"iif")
            return typed(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(condition(args[0]), value(1), value(2)),
                         args[1].type == args[2].type ? args[1].type : SqlType::Unknown);
        if (f == u"count" || f == u"sum" || f == u"avg")
            return typed(QStringLiteral("%1(%2)").arg(f, value(0)), SqlType::Number);
        if (f == u"min" || f == u"max")
            return typed(QStringLiteral("%1(%2)").arg(f, value(0)), args[0].type);
        if (f == u"ucase")
            return typed(QStringLiteral("upper(%1)").arg(text(0)), SqlType::Text);
        if (f == u"lcase")
            return typed(QStringLiteral("lower(%1)").arg(text(0)), SqlType::Text);
        if (f == u"len")
            return typed(QStringLiteral("length(%1)").arg(text(0)), SqlType::Number);
        if (f == u"left" || f == u"right")
            return typed(QStringLiteral("%1(%2, %3)").arg(f, text(0), whole(1)), SqlType::Text);
        if (f == u"mid")
            return typed(args.size() == 3 ? QStringLiteral("substr(%1, %2, %3)").arg(text(0), whole(1), whole(2))
                                          : QStringLiteral("substr(%1, %2)").arg(text(0), whole(1)),
                         SqlType::Text);
        if (f == u"instr") {
            if (args.size() == 3)
                return refuse(QStringLiteral("InStr() from a position has no PostgreSQL counterpart"));
            return typed(QStringLiteral("strpos(upper(%1), upper(%2))").arg(text(0), text(1)), SqlType::Number);
        }
        if (f == u"trim")
            return typed(QStringLiteral("btrim(%1, ' ')").arg(text(0)), SqlType::Text);
        if (f == u"ltrim" || f == u"rtrim")
            return typed(QStringLiteral("%1(%2, ' ')").arg(f, text(0)), SqlType::Text);
        if (f == u"nz") {
            if (args.size() == 2)
                return typed(QStringLiteral("coalesce(%1, %2)").arg(value(0), value(1)), args[0].type);
            if (args[0].type == SqlType::Text)
                return typed(QStringLiteral("coalesce(%1, '')").arg(value(0)), SqlType::Text);
            if (args[0].type == SqlType::Number || args[0].type == SqlType::ExactText)
                return typed(QStringLiteral("coalesce(%1, 0)").arg(value(0)), SqlType::Number);
            if (args[0].type == SqlType::Boolean)
                return typed(QStringLiteral("coalesce(%1, FALSE)").arg(value(0)), SqlType::Boolean);
            return refuse(QStringLiteral("Nz() without a value for Null, on a value whose type is unknown"));
        }
        if (f == u"isnull")
            return typed(QStringLiteral("(%1 IS NULL)").arg(value(0)), SqlType::Boolean);
        if (f == u"year") return datePart("YEAR");
        if (f == u"month") return datePart("MONTH");
        if (f == u"day") return datePart("DAY");
        if (f == u"hour") return datePart("HOUR");
        if (f == u"minute") return datePart("MINUTE");
        // The seconds come with their fraction, and a cast alone would round 59.7 up to 60;
        // floor() keeps 59.
        if (f == u"second")
            return typed(QStringLiteral("CAST(floor(EXTRACT(SECOND FROM %1)) AS integer)").arg(value(0)), SqlType::Number);
        if (f == u"weekday")
            return typed(QStringLiteral("(CAST(EXTRACT(DOW FROM %1) AS integer) + 1)").arg(value(0)), SqlType::Number);
        if (f == u"date")
            return typed(QStringLiteral("CAST(CURRENT_DATE AS timestamp)"), SqlType::Date);
        // The 0 leaves whole seconds, and LOCALTIMESTAMP carries no time zone, like the timestamps
        // the other date functions here give.
        if (f == u"now")
            return typed(QStringLiteral("LOCALTIMESTAMP(0)"), SqlType::Date);
        if (f == u"time")
            return typed(QStringLiteral("(TIMESTAMP '1899-12-30' + LOCALTIME(0))"), SqlType::Date);
        // Months are added before days, so parts out of range carry over: year 2024, month 3, day
        // 0 goes to 1 March and back one day to 29 February.
        if (f == u"dateserial")
            return typed(QStringLiteral("(make_date(%1, 1, 1) + (%2 - 1) * INTERVAL '1 month' + (%3 - 1) * INTERVAL '1 day')")
                             .arg(whole(0), whole(1), whole(2)),
                         SqlType::Date);
        if (f == u"int")
            return typed(QStringLiteral("floor(%1)").arg(value(0)), SqlType::Number);
        if (f == u"fix")
            return typed(QStringLiteral("trunc(%1)").arg(value(0)), SqlType::Number);
        if (f == u"abs")
            return typed(QStringLiteral("abs(%1)").arg(value(0)), SqlType::Number);
        if (f == u"sgn")
            return typed(QStringLiteral("sign(%1)").arg(value(0)), SqlType::Number);
        if (f == u"sqr")
            return typed(QStringLiteral("sqrt(%1)").arg(real(value(0))), SqlType::Number);
        if (f == u"round") {
            if (args.size() == 1)
                return typed(QStringLiteral("round(%1)").arg(real(value(0))), SqlType::Number);
            if (args[1].type != SqlType::Number)
                return refuse(QStringLiteral("Round() to a number of digits that is no literal number"));
            const std::optional<int> digits = roundingDigits(args[1]);
            if (!digits)
                return refuse(QStringLiteral("Round() to %1 digits, not a whole number from 0 to 28").arg(args[1].sql));
            // The same power of ten as in the SQLite form, but round() of a double precision
            // already takes halves to even: 0.125 to 2 places is 12.5, then 12, then 0.12.
            const QString scale = QStringLiteral("1") + QString(*digits, u'0');
            return typed(QStringLiteral("(round(%1 * %2) / %2)").arg(real(value(0)), scale), SqlType::Number);
        }
        // The rounding is done on the double precision value, halves to even, before the cast;
        // numeric's own rounding to four places would take halves away from zero.
        if (f == u"ccur")
            return typed(QStringLiteral("CAST(round(%1 * 10000) / 10000 AS numeric(19,4))").arg(real(value(0))),
                         SqlType::Number);
        if (f == u"clng" || f == u"cint")
            return typed(QStringLiteral("CAST(round(%1) AS integer)").arg(real(value(0))), SqlType::Number);
        if (f == u"cdbl")
            return typed(real(value(0)), SqlType::Number);
        if (f == u"csng")
            return typed(QStringLiteral("CAST(%1 AS real)").arg(value(0)), SqlType::Number);
        if (f == u"cstr") {
            if (args[0].type == SqlType::Date || args[0].type == SqlType::Boolean)
                return refuse(QStringLiteral("CStr() of a date or Yes/No value, which Access writes its own way"));
            return typed(text(0), SqlType::Text);
        }
        if (f == u"asc")
            return typed(QStringLiteral("ascii(%1)").arg(text(0)), SqlType::Number);
        if (f == u"chr")
            return typed(QStringLiteral("chr(%1)").arg(whole(0)), SqlType::Text);
        return refuse(QStringLiteral("%1() has no counterpart in PostgreSQL").arg(f == u"val" ? QStringLiteral("Val") : f));
    }
};

} // namespace

// Takes Access's day number, whole days from 1899-12-30 with the time as the fraction. A number
// outside the dates a Variant holds gives a value of another type, and so an empty text, which
// both dialects turn into a refusal.
QString sqliteDateText(double days)
{
    const Variant v = Variant::oleDate(days);
    return v.type() == Variant::Date ? isoDateText(v.dateValue()) : QString();
}

const SqlDialect &sqliteDialect()
{
    // Made on the first call, once even when threads race for it, and kept until the program ends,
    // so callers may hold on to the reference.
    static const SqliteSql dialect;
    return dialect;
}

const SqlDialect &postgresDialect()
{
    static const PostgresSql dialect;
    return dialect;
}

} // namespace orv::conversion
