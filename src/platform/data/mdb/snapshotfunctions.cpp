/*
 * Gives SQLite the operators, functions and text orderings that queries written for Access expect.
 * registerAccessFunctions binds SQL names to small callbacks, which read their arguments through
 * helpers such as textArg, numberArg and dateArg and hand back a value, NULL or, through fail, an
 * error that stops the statement. Dates travel as plain numbers: whole days from kEpoch, with the
 * time of day as the fraction. The template numbers (Op, Part) choose a variant, so the
 * registration table and the code that tests them must be changed together. The two collations get
 * UTF-8 bytes with lengths and keep nothing between comparisons.
 */
#include "snapshotfunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace orv::mdb {

namespace {

// Day 0 of the date numbers: 1.5 is noon on 31 December 1899. dateArg, nowDays and dateSerial must
// share it, or dates would shift between them.
const QDate kEpoch(1899, 12, 30);

QString textArg(sqlite3_value *v)
{
    // The text must be fetched before its length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then counts the converted UTF-8. NULL gives a null QString, which
    // callers see as empty text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // The UTF-8 copy dies when this returns, so SQLITE_TRANSIENT makes SQLite take its own. An
    // empty string is returned as empty text, not as NULL.
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    // Asked before arguments are converted, since a conversion would hide the NULL: textArg makes
    // it empty text and sqlite3_value_double makes it 0.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// Numbers as Access converts them: text that reads as a number counts as one.
bool numberArg(sqlite3_value *v, double &out)
{
    // SQLite converts text here only if the whole of it reads as a number: '12' passes, '12 km'
    // does not. On false, out is left untouched, so callers must test the result before using it.
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    default:
        return false;
    }
}

// Banker's rounding, as Access rounds in CLng, CInt, Mod and \.
double roundEven(double x)
{
    // nearbyint follows the current rounding mode, which is to nearest, ties to even, unless the
    // process changes it: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(x);
}

// Splits a date number into its day and, if asked, its time of day. ok is false when the value is
// no number; the returned date is then null and the fraction is not written.
QDate dateArg(sqlite3_value *v, bool &ok, double *fraction = nullptr)
{
    double d = 0;
    ok = numberArg(v, d);
    if (!ok)
        return {};
    const double whole = std::floor(d);
    if (fraction)
        *fraction = std::fabs(d - std::trunc(d));
    // Before the epoch the day part still counts away from zero while the time runs forward, hence
    // ceil for negatives. -1.25 is day -1 with fraction 0.25, so 06:00 on 29 December 1899; floor
    // would give the 28th.
    return kEpoch.addDays(qint64(d < 0 ? std::ceil(d) : whole));
}

// `what` is marked for translation where it is written.
void fail(sqlite3_context *ctx, const char *what)
{
    // SQLite copies the message, so the temporary byte array may die after the call; -1 tells it
    // to read up to the terminating zero.
    sqlite3_result_error(ctx, QCoreApplication::translate("orv::Access", what).toUtf8().constData(), -1);
}

// ---- Like ----

bool likeAt(const QString &t, int ti, const QString &p, int pi)
{
    // Walks text and pattern together from ti and pi, and calls itself only to try the places
    // where a * may end. With text abc and pattern a*c, the a matches, the rest c fails at b, then
    // matches at the last letter, and both ends are reached.
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == u'*') {
            // A run of stars means the same as one; skipping it here avoids a level of recursion
            // for each star.
            while (pi < p.size() && p[pi] == u'*')
                ++pi;
            // A star at the end takes whatever text is left, even none.
            if (pi == p.size())
                return true;
            for (int k = ti; k <= t.size(); ++k)
                if (likeAt(t, k, p, pi))
                    return true;
            return false;
        }
        // Everything but a star uses up one character, so text that has run out cannot match. This
        // also guards the t[ti] reads below.
        if (ti >= t.size())
            return false;
        if (c == u'?') {
            ++ti;
            ++pi;
        } else if (c == u'#') {
            if (!t[ti].isDigit())
                return false;
            ++ti;
            ++pi;
        } else if (c == u'[') {
            // A ] directly after the [ belongs to the set, so the search for the closing one
            // starts behind it: []a] matches either ] or a.
            const int close = int(p.indexOf(u']', pi + 1 + (pi + 1 < p.size() && p[pi + 1] == u']' ? 1 : 0)));
            if (close < 0) { // an unclosed [ matches itself
                if (t[ti] != c)
                    return false;
                ++ti;
                ++pi;
                continue;
            }
            QString set = p.mid(pi + 1, close - pi - 1);
            bool negate = false;
            // A lone ! is an ordinary member, so [!] matches an exclamation mark; with more behind
            // it, it negates the set.
            if (set.startsWith(u'!') && set.size() > 1) {
                negate = true;
                set.remove(0, 1);
            }
            const QChar ch = t[ti].toCaseFolded();
            bool found = false;
            for (int k = 0; k < set.size(); ++k) {
                // A hyphen makes a range only with a character on both sides. In a-z the three
                // characters are taken at once; in a- the hyphen is compared as itself.
                if (k + 2 < set.size() && set[k + 1] == u'-') {
                    if (ch >= set[k].toCaseFolded() && ch <= set[k + 2].toCaseFolded())
                        found = true;
                    k += 2;
                } else if (set[k].toCaseFolded() == ch) {
                    found = true;
                }
            }
            // Fails when a plain set lacks the character or a negated set has it.
            if (found == negate)
                return false;
            ++ti;
            pi = close + 1;
        } else {
            if (t[ti].toCaseFolded() != c.toCaseFolded())
                return false;
            ++ti;
            ++pi;
        }
    }
    // The pattern is used up; this is a match only if the text is too, so pattern ab does not
    // match abc.
    return ti == t.size();
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // X LIKE Y calls like(Y, X).
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // The pattern comes first in argv, so the two are swapped for accessLike.
    sqlite3_result_int(ctx, accessLike(textArg(argv[1]), textArg(argv[0])) ? 1 : 0);
}

// ---- operators ----

void concat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL results only when both sides are NULL. A single NULL goes through textArg as empty
    // text, so 'a' & NULL is 'a'. This is where & differs from +, which gives NULL if either side
    // is.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL && sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
}

void add(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // The original types are read first because sqlite3_value_numeric_type can turn text into a
    // number in place. Two texts are joined, '1' + '2' giving '12', while '1' + 2 goes on to the
    // numeric path and gives 3.
    const bool text0 = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    const bool text1 = sqlite3_value_type(argv[1]) == SQLITE_TEXT;
    if (text0 && text1)
        return resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
    // Whole numbers add exactly while the sum fits in 64 bits; beyond, as reals.
    qint64 sum = 0;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_numeric_type(argv[1]) == SQLITE_INTEGER
        && !__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &sum))
        return sqlite3_result_int64(ctx, sum);
    double a, b;
    if (!numberArg(argv[0], a) || !numberArg(argv[1], b))
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Type mismatch in +"));
    sqlite3_result_double(ctx, a + b);
}

void intOp(sqlite3_context *ctx, sqlite3_value **argv, bool modulo)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    double a, b;
    if (!numberArg(argv[0], a) || !numberArg(argv[1], b))
        return fail(ctx, modulo ? QT_TRANSLATE_NOOP("orv::Access", "Type mismatch in Mod")
                                 : QT_TRANSLATE_NOOP("orv::Access", "Type mismatch in \\"));
    const double ra = roundEven(a), rb = roundEven(b);
    // Beyond 64 bits (or no number at all) there is no exact result; the
    // conversion itself would be undefined.
    if (!(std::fabs(ra) < 9.2e18) || !(std::fabs(rb) < 9.2e18))
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Overflow"));
    const qint64 x = qint64(ra), y = qint64(rb);
    if (y == 0)
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Division by zero"));
    sqlite3_result_int64(ctx, modulo ? x % y : x / y);
}

void mod(sqlite3_context *ctx, int, sqlite3_value **argv) { intOp(ctx, argv, true); }
void intdiv(sqlite3_context *ctx, int, sqlite3_value **argv) { intOp(ctx, argv, false); }

void pow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a, b;
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    if (!numberArg(argv[0], a) || !numberArg(argv[1], b))
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Type mismatch in ^"));
    sqlite3_result_double(ctx, std::pow(a, b));
}

// Op 0 is exclusive or, 1 is equivalence, 2 is implication, which is false only for a true left
// side and a false right side.
template<int Op>
void logical(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const bool a = sqlite3_value_double(argv[0]) != 0, b = sqlite3_value_double(argv[1]) != 0;
    const bool r = Op == 0 ? a != b : Op == 1 ? a == b : (!a || b);
    // True is -1 and false is 0, the same pair that isnull returns.
    sqlite3_result_int(ctx, r ? -1 : 0);
}

// ---- text ----

template<int Op>
void caseFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    const QString s = textArg(argv[0]);
    resultText(ctx, Op == 0 ? s.toUpper() : s.toLower());
}

// Op 0 trims both ends, 1 the left only, 2 the right only. Only the plain space counts; tabs and
// line breaks stay.
template<int Op>
void trimFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    QString s = textArg(argv[0]);
    int b = 0, e = int(s.size());
    if (Op != 2)
        while (b < e && s[b] == u' ')
            ++b;
    // Stopping at b keeps the length from going negative when the text is all spaces and the first
    // loop has already run to the end.
    if (Op != 1)
        while (e > b && s[e - 1] == u' ')
            --e;
    resultText(ctx, s.mid(b, e - b));
}

void left(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    // Refused here because QString::left takes a negative length to mean the whole string. A
    // length beyond the end simply gives all the text.
    if (n < 0)
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Left with a negative length"));
    resultText(ctx, textArg(argv[0]).left(qsizetype(n)));
}

void right(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    // As in left, a negative length would otherwise return the whole string.
    if (n < 0)
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Right with a negative length"));
    resultText(ctx, textArg(argv[0]).right(qsizetype(n)));
}

void mid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qint64 start = sqlite3_value_int64(argv[1]);
    // Positions count from 1 and QString counts from 0, hence start - 1 below. Mid('abcdef', 2, 3)
    // reads three characters from index 1: bcd. A start past the end gives empty text.
    if (start < 1)
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Mid starts at 1"));
    const QString s = textArg(argv[0]);
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const qint64 len = sqlite3_value_int64(argv[2]);
        // QString::mid reads a negative length as up to the end, so it has to be stopped before
        // the call.
        if (len < 0)
            return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Mid with a negative length"));
        return resultText(ctx, s.mid(qsizetype(start - 1), qsizetype(len)));
    }
    resultText(ctx, s.mid(qsizetype(start - 1)));
}

void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    qint64 start = 1;
    int i = 0;
    // The optional start comes first, not last, so with three arguments the two texts move up by
    // one; i holds that shift.
    if (argc == 3) {
        start = sqlite3_value_int64(argv[0]);
        i = 1;
        if (start < 1)
            return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: InStr starts at 1"));
    }
    const QString hay = textArg(argv[i]), needle = textArg(argv[i + 1]);
    const qsizetype at = hay.indexOf(needle, qsizetype(start - 1), Qt::CaseInsensitive);
    // The result counts from 1, with 0 for not found. InStr(3, 'abcabc', 'B') searches from index
    // 2, finds index 4 and returns 5.
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

void nz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The value is passed on as it is, so a number stays a number.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc == 2)
        return sqlite3_result_value(ctx, argv[1]);
    // With no replacement given, NULL becomes empty text. The literal lives as long as the
    // program, so SQLite need not copy it.
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void isnull(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// ---- dates ----

template<int Part>
void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    bool ok = false;
    double frac = 0;
    const QDate d = dateArg(argv[0], ok, &frac);
    if (!ok || !d.isValid())
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Type mismatch: not a date"));
    // Rounded to the nearest second because a time stored as a fraction is rarely exact: 0.75
    // gives 64800, so 18:00:00. The remainder turns a fraction that rounds up to 86400 into 0, so
    // the hour cannot read 24.
    const int secs = int(std::llround(frac * 86400.0)) % 86400;
    int r = 0;
    switch (Part) {
    case 0: r = d.year(); break;
    case 1: r = d.month(); break;
    case 2: r = d.day(); break;
    case 3: r = secs / 3600; break;
    case 4: r = (secs / 60) % 60; break;
    case 5: r = secs % 60; break;
    // Qt numbers Monday 1 to Sunday 7; the remainder takes Sunday to 0 before adding 1, so Monday
    // is 2 and Saturday 7.
    default: r = d.dayOfWeek() % 7 + 1; break; // Sunday is 1
    }
    sqlite3_result_int(ctx, r);
}

double nowDays(bool withDate, bool withTime)
{
    // The clock is read once, so date and time come from the same moment even around midnight.
    // With only the time asked for, noon is 0.5.
    const QDateTime now = QDateTime::currentDateTime();
    double d = withDate ? double(kEpoch.daysTo(now.date())) : 0;
    if (withTime)
        d += now.time().msecsSinceStartOfDay() / 86400000.0;
    return d;
}

void dateNow(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_double(ctx, nowDays(true, true)); }
void dateToday(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_double(ctx, nowDays(true, false)); }
void timeNow(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_double(ctx, nowDays(false, true)); }

void dateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const int y = int(sqlite3_value_int64(argv[0])), m = int(sqlite3_value_int64(argv[1])),
              d = int(sqlite3_value_int64(argv[2]));
    // Starting at 1 January and adding lets parts out of range carry over: month 14 of 2024 is
    // February 2025, and day 0 of March 2024 is 29 February. Months go first, from the 1st of a
    // month, so addMonths never has to shorten a day.
    const QDate date = QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
    if (!date.isValid())
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: DateSerial"));
    sqlite3_result_double(ctx, double(kEpoch.daysTo(date)));
}

// ---- numbers ----

template<int Op>
void numberFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Covers the optional digit count too: a NULL there also makes the result NULL.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    double x;
    if (!numberArg(argv[0], x))
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Type mismatch: not a number"));
    switch (Op) {
    // Int goes down and Fix, below, goes toward zero: -2.5 gives -3 here and -2 there.
    case 0: return sqlite3_result_double(ctx, std::floor(x));
    case 1: return sqlite3_result_double(ctx, std::trunc(x));
    case 2: return sqlite3_result_int(ctx, x > 0 ? 1 : x < 0 ? -1 : 0);
    case 3:
        if (x < 0)
            return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Sqr of a negative number"));
        return sqlite3_result_double(ctx, std::sqrt(x));
    case 4: {
        // Shifts the wanted digits before the point, rounds ties to even and shifts back: 2.125
        // with 2 digits becomes 212.5, then 212, then 2.12.
        const int digits = argc == 2 ? int(sqlite3_value_int64(argv[1])) : 0;
        const double scale = std::pow(10.0, digits);
        return sqlite3_result_double(ctx, roundEven(x * scale) / scale);
    }
    // The same shift with a fixed four decimal places.
    case 5: return sqlite3_result_double(ctx, roundEven(x * 10000.0) / 10000.0);
    case 6: return sqlite3_result_int64(ctx, qint64(roundEven(x)));
    default: return sqlite3_result_double(ctx, x);
    }
}

void cstr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]));
}

void val(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    QString s = textArg(argv[0]);
    // Spaces go everywhere, not just at the front, so '12 34 St' is read as 1234. The scan then
    // takes a sign, digits and points and stops at the first other character.
    s.remove(u' ');
    int k = 0;
    if (k < s.size() && (s[k] == u'-' || s[k] == u'+'))
        ++k;
    while (k < s.size() && (s[k].isDigit() || s[k] == u'.'))
        ++k;
    bool ok = false;
    const double d = s.left(k).toDouble(&ok);
    // Text that does not begin with a number leaves nothing to convert and gives 0 rather than an
    // error.
    sqlite3_result_double(ctx, ok ? d : 0);
}

void asc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    const QString s = textArg(argv[0]);
    if (s.isEmpty())
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Asc of empty text"));
    // Returns one UTF-16 unit, the counterpart of chr, which for that reason accepts nothing above
    // 0xffff.
    sqlite3_result_int(ctx, s[0].unicode());
}

void chr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (n < 0 || n > 0xffff)
        return fail(ctx, QT_TRANSLATE_NOOP("orv::Access", "Invalid procedure call: Chr"));
    resultText(ctx, QString(QChar(char16_t(n))));
}

// ---- collation ----

int accessText(void *, int la, const void *a, int lb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    // Plain ASCII on both sides is compared byte by byte without building strings, as a sort calls
    // this very often. Both paths ignore case by folding to lower case, so ASCII and other text
    // still fall into one consistent order, which SQLite needs from a collation.
    bool ascii = true;
    for (int i = 0; i < la && ascii; ++i)
        ascii = pa[i] < 0x80;
    for (int i = 0; i < lb && ascii; ++i)
        ascii = pb[i] < 0x80;
    if (ascii) {
        const int n = std::min(la, lb);
        for (int i = 0; i < n; ++i) {
            const int ca = std::tolower(pa[i]), cb = std::tolower(pb[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        // Equal up to the shorter length: the shorter text sorts first.
        return la == lb ? 0 : la < lb ? -1 : 1;
    }
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lb);
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A number in text: sign, significant digits (no leading or trailing zeros,
// none for zero) and the power of ten of the first of them, value =
// 0.d1d2... x 10^exponent.
struct DecimalKey {
    bool negative = false;
    QByteArray digits;
    // 123.45 has digits 12345 and exponent 3; 0.005 has digits 5 and exponent -2.
    qint64 exponent = 0;
};

// Reads the bytes as one decimal number with optional spaces around it, and returns false for
// anything else. k must be freshly made, since digits and exponent are built up from their
// starting values.
bool parseDecimal(const unsigned char *p, int n, DecimalKey &k)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    if (i < n && (p[i] == '-' || p[i] == '+'))
        k.negative = p[i++] == '-';
    qint64 pointAt = -1, count = 0;
    bool any = false;
    for (; i < n; ++i) {
        if (p[i] == '.' && pointAt < 0) {
            pointAt = count;
        } else if (p[i] >= '0' && p[i] <= '9') {
            any = true;
            // Zeros before the first significant digit are not stored, so 007 and 7 get the same
            // key.
            if (k.digits.isEmpty() && p[i] == '0') {
                if (pointAt >= 0)
                    --k.exponent; // a zero after the point, before the first significant digit
                continue;
            }
            if (pointAt < 0)
                ++count;
            k.digits.append(char(p[i]));
        } else {
            break;
        }
    }
    if (!any)
        return false;
    // count is the number of significant digits before the point. 120.50 gives 3 and later loses
    // its last zero: digits 1205, exponent 3.
    k.exponent += count;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (p[i] == '-' || p[i] == '+'))
            negativeExponent = p[i++] == '-';
        qint64 e = 0;
        bool digits = false;
        for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
            // Capped so that a very long exponent cannot overflow.
            e = std::min<qint64>(e * 10 + (p[i] - '0'), 1 << 30);
            digits = true;
        }
        if (!digits)
            return false;
        k.exponent += negativeExponent ? -e : e;
    }
    while (i < n && p[i] == ' ')
        ++i;
    if (i != n)
        return false;
    // Without this 1.5 and 1.50 would have different digits and compare as unequal.
    while (k.digits.endsWith('0'))
        k.digits.chop(1);
    // Zero has a single form, so -0, 0.00 and 0e5 all compare equal.
    if (k.digits.isEmpty()) {
        k.negative = false;
        k.exponent = 0;
    }
    return true;
}

int compareMagnitude(const DecimalKey &a, const DecimalKey &b)
{
    // No digits means zero, which is below every other magnitude.
    if (a.digits.isEmpty() || b.digits.isEmpty())
        return a.digits.isEmpty() == b.digits.isEmpty() ? 0 : a.digits.isEmpty() ? -1 : 1;
    // The first stored digit is never zero, so the larger exponent is the larger number whatever
    // the digits: 12.3 (exponent 2) is above 9.87 (exponent 1).
    if (a.exponent != b.exponent)
        return a.exponent < b.exponent ? -1 : 1;
    // With equal exponents the digits line up from the left, so text order is number order: 12
    // comes before 123, as 0.12 is below 0.123.
    const int c = std::strcmp(a.digits.constData(), b.digits.constData());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Exact Decimal values stored as text, ordered as numbers; text that is no
// number sorts after every number.
int accessDecimal(void *, int la, const void *a, int lb, const void *b)
{
    DecimalKey ka, kb;
    const bool na = parseDecimal(static_cast<const unsigned char *>(a), la, ka);
    const bool nb = parseDecimal(static_cast<const unsigned char *>(b), lb, kb);
    // Two texts that are no numbers fall back to accessText, so they too have a fixed order.
    if (!na || !nb)
        return na == nb ? accessText(nullptr, la, a, lb, b) : na ? -1 : 1;
    if (ka.negative != kb.negative)
        return ka.negative ? -1 : 1;
    const int m = compareMagnitude(ka, kb);
    // Among negatives the larger magnitude is the smaller number, so -5 sorts before -3.
    return ka.negative ? -m : m;
}

// One SQL name with one argument count. A function with an optional argument needs an entry for
// each count, as orv_mid has for 2 and 3.
struct Registration {
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

} // namespace

bool accessLike(const QString &text, const QString &pattern)
{
    return likeAt(text, 0, pattern, 0);
}

bool registerAccessFunctions(sqlite3 *db)
{
    static const Registration list[] = {
        {"like", 2, like},
        {"orv_concat", 2, concat},
        {"orv_add", 2, add},
        {"orv_mod", 2, mod},
        {"orv_intdiv", 2, intdiv},
        {"orv_pow", 2, pow},
        {"orv_xor", 2, logical<0>},
        {"orv_eqv", 2, logical<1>},
        {"orv_imp", 2, logical<2>},
        {"orv_ucase", 1, caseFn<0>},
        {"orv_lcase", 1, caseFn<1>},
        {"orv_trim", 1, trimFn<0>},
        {"orv_ltrim", 1, trimFn<1>},
        {"orv_rtrim", 1, trimFn<2>},
        {"orv_left", 2, left},
        {"orv_right", 2, right},
        {"orv_mid", 2, mid},
        {"orv_mid", 3, mid},
        {"orv_instr", 2, instr},
        {"orv_instr", 3, instr},
        {"orv_nz", 1, nz},
        {"orv_nz", 2, nz},
        {"orv_isnull", 1, isnull},
        {"orv_year", 1, datePart<0>},
        {"orv_month", 1, datePart<1>},
        {"orv_day", 1, datePart<2>},
        {"orv_hour", 1, datePart<3>},
        {"orv_minute", 1, datePart<4>},
        {"orv_second", 1, datePart<5>},
        {"orv_weekday", 1, datePart<6>},
        {"orv_date", 0, dateToday},
        {"orv_now", 0, dateNow},
        {"orv_time", 0, timeNow},
        {"orv_dateserial", 3, dateSerial},
        {"orv_int", 1, numberFn<0>},
        {"orv_fix", 1, numberFn<1>},
        {"orv_sgn", 1, numberFn<2>},
        {"orv_sqr", 1, numberFn<3>},
        {"orv_round", 1, numberFn<4>},
        {"orv_round", 2, numberFn<4>},
        {"orv_ccur", 1, numberFn<5>},
        {"orv_clng", 1, numberFn<6>},
        {"orv_cdbl", 1, numberFn<7>},
        {"orv_cstr", 1, cstr},
        {"orv_val", 1, val},
        {"orv_asc", 1, asc},
        {"orv_chr", 1, chr},
    };
    for (const Registration &r : list) {
        // Date() and Now() change between calls; the rest are deterministic.
        const bool volatileFn = !strcmp(r.name, "orv_date") || !strcmp(r.name, "orv_now") || !strcmp(r.name, "orv_time");
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a function that
        // reads the clock must not carry it.
        const int flags = SQLITE_UTF8 | (volatileFn ? 0 : SQLITE_DETERMINISTIC);
        // Stops at the first refusal; functions registered before it stay on the connection.
        if (sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_create_collation_v2(db, "ACCESSTEXT", SQLITE_UTF8, nullptr, accessText, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, "ACCESSDECIMAL", SQLITE_UTF8, nullptr, accessDecimal, nullptr) == SQLITE_OK;
}

} // namespace orv::mdb
