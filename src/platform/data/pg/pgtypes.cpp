#include "pgtypes.h"

#include "engine.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace orv::pg {

namespace {

// The built-in types' object identifiers, fixed in every server.
namespace TypeOid {
constexpr Oid Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
              ObjectId = 26, Xid = 28, Cid = 29, Json = 114, Xml = 142, Float4 = 700, Float8 = 701,
              Money = 790, BpChar = 1042, VarChar = 1043, Date = 1082, Time = 1083, Timestamp = 1114,
              TimestampTz = 1184, Interval = 1186, Numeric = 1700, Uuid = 2950, Jsonb = 3802;
}

QString text(const char *s, int n)
{
    return QString::fromUtf8(s, n);
}

// Digits of fixed width at s; -1 when any is not a digit.
int digits(const char *s, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD" (ISO, years 100 to 9999 only: a Date holds no more).
std::optional<QDate> isoDate(const char *s, int n)
{
    // The length is tested first, since the fixed positions are read without further checks. A
    // five-digit year puts a digit at position 4 and is refused here.
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    const int y = digits(s, 4), m = digits(s + 5, 2), d = digits(s + 8, 2);
    // The year test also catches the -1 that digits returns for a non-digit.
    if (y < 100 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<double> real(const char *s, int n)
{
    const QByteArray t(s, n);
    if (t == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (t == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (t == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double d = t.toDouble(&ok); // the C locale, whatever the user's is
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The plain number of money's text, "$1,234.56" or "-$0.10" as money reads
// under the C locale: "1234.56", "-0.10"; empty when it is not that.
QByteArray moneyNumber(const char *s, int n)
{
    QByteArray t(s, n);
    const bool negative = t.startsWith('-');
    if (negative)
        t.remove(0, 1);
    if (!t.startsWith('$'))
        return {};
    t.remove(0, 1);
    t.replace(",", "");
    for (const char c : t)
        if ((c < '0' || c > '9') && c != '.')
            return {};
    return negative ? '-' + t : t;
}

// Money as a Currency (4 decimals) where it fits one.
std::optional<qint64> money(const char *s, int n)
{
    QByteArray t = moneyNumber(s, n);
    if (t.isEmpty())
        return std::nullopt;
    const bool negative = t.startsWith('-');
    if (negative)
        t.remove(0, 1);
    const qsizetype dot = t.indexOf('.');
    const QByteArray whole = dot < 0 ? t : t.left(dot);
    QByteArray fraction = dot < 0 ? QByteArray() : t.mid(dot + 1);
    if (fraction.size() > 4)
        return std::nullopt;
    while (fraction.size() < 4)
        fraction += '0';
    bool ok1 = false, ok2 = false;
    const qint64 w = whole.toLongLong(&ok1);
    const qint64 f = fraction.toLongLong(&ok2);
    if (!ok1 || !ok2 || w > std::numeric_limits<qint64>::max() / 10000 - 1)
        return std::nullopt;
    const qint64 scaled = w * 10000 + f;
    return negative ? -scaled : scaled;
}

} // namespace

int daoTypeOf(Oid type)
{
    using namespace DaoType;
    switch (type) {
    case TypeOid::Bool: return Boolean;
    case TypeOid::Int2: return Integer;
    case TypeOid::Int4: return Long;
    case TypeOid::Int8: case TypeOid::ObjectId: case TypeOid::Xid: case TypeOid::Cid: return BigInt;
    case TypeOid::Float4: return Single;
    case TypeOid::Float8: return Double;
    case TypeOid::Numeric: return Decimal;
    case TypeOid::Money: return Currency;
    case TypeOid::Date: return Date;
    case TypeOid::Timestamp: return TimeStamp;
    case TypeOid::Time: return DaoType::Time;
    case TypeOid::Bytea: return LongBinary;
    case TypeOid::Uuid: return Guid;
    case TypeOid::Text: case TypeOid::Json: case TypeOid::Jsonb: case TypeOid::Xml: return Memo;
    case TypeOid::BpChar: return Char;
    default: return DaoType::Text;
    }
}

int daoSizeOf(Oid type, int typmod)
{
    switch (type) {
    case TypeOid::Bool: case TypeOid::Char: return 1;
    case TypeOid::Int2: return 2;
    case TypeOid::Int4: case TypeOid::Float4: return 4;
    case TypeOid::Int8: case TypeOid::Float8: case TypeOid::Money: case TypeOid::Timestamp:
    case TypeOid::TimestampTz: case TypeOid::Time: return 8;
    case TypeOid::ObjectId: case TypeOid::Xid: case TypeOid::Cid: case TypeOid::Date: return 4;
    case TypeOid::Uuid: case TypeOid::Interval: return 16;
    case TypeOid::Name: return 64;
    // The type modifier is the declared length plus 4: varchar(20) carries 24 and reports 20.
    // Without a declared length it is -1, which gives 0.
    case TypeOid::VarChar: case TypeOid::BpChar: return typmod > 4 ? typmod - 4 : 0;
    default: return 0;
    }
}

Variant valueOf(Oid type, const char *s, int n)
{
    switch (type) {
    case TypeOid::Bool:
        return Variant(n > 0 && s[0] == 't');
    case TypeOid::Int2:
    case TypeOid::Int4:
    case TypeOid::Int8:
    case TypeOid::ObjectId:
    case TypeOid::Xid:
    case TypeOid::Cid: {
        bool ok = false;
        const qint64 v = QByteArray(s, n).toLongLong(&ok);
        if (!ok)
            return Variant(text(s, n));
        if (type == TypeOid::Int2)
            return Variant::integer(qint16(v));
        if (type == TypeOid::Int4)
            return Variant::longInt(qint32(v));
        return Variant::longLong(v);
    }
    // NaN and the infinities keep the server's words, as numeric's do, so
    // every writer and the viewer show them alike.
    case TypeOid::Float4:
        if (const auto d = real(s, n); d && std::isfinite(*d))
            return Variant::single(float(*d));
        break;
    case TypeOid::Float8:
        if (const auto d = real(s, n); d && std::isfinite(*d))
            return Variant(*d);
        break;
    case TypeOid::Money:
        if (const auto m = money(s, n))
            return Variant::currencyScaled(*m);
        // Beyond a Currency: the exact number, as numeric's text.
        if (const QByteArray number = moneyNumber(s, n); !number.isEmpty())
            return Variant(QString::fromLatin1(number));
        break;
    case TypeOid::Date:
        if (n == 10)
            if (const auto d = isoDate(s, n))
                return Variant::date(QDateTime(*d, QTime(0, 0), Qt::UTC));
        break;
    // A timestamp keeps the server's text ("2024-03-01 00:00:00"): as a Date
    // its time would go at midnight, and it would hold some values of a
    // column exactly and others not at all.
    case TypeOid::Bytea:
        if (n >= 2 && s[0] == '\\' && s[1] == 'x')
            return Variant::binary(QByteArray::fromHex(QByteArray::fromRawData(s + 2, n - 2)));
        break;
    default:
        break;
    }
    return Variant(text(s, n));
}

} // namespace orv::pg
