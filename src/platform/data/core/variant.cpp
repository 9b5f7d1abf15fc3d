#include "variant.h"
#include "variantops.h"

#include "nearestsecond.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace orv {

namespace {

const QDate kOleEpoch(1899, 12, 30);

QLocale userLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Whether the user's locale writes whole numbers as QString::number does
// (ASCII digits, "-" before a negative one, no group separators): then they
// are written so, without building a locale's formatter for each. Asked again
// only when the default locale changes.
bool plainWholeNumbers()
{
    thread_local QLocale seen = QLocale::c();
    thread_local bool plain = true;
    const QLocale now;
    if (!(now == seen)) {
        seen = now;
        plain = now.zeroDigit() == u"0" && now.negativeSign() == u"-";
    }
    return plain;
}

Error nullError()
{
    return makeError(ErrorNumber::InvalidUseOfNull, QCoreApplication::translate("orv::Dao", "Invalid use of Null"));
}

Error mismatch()
{
    return makeError(ErrorNumber::TypeMismatch, QCoreApplication::translate("orv::Dao", "Type mismatch"));
}

QString doubleText(double d, int digits)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    QString s = userLocale().toString(d, 'g', digits);
    // The platform writes exponents as E+20, not e+20.
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        s[e] = u'E';
    }
    return s;
}

// The locale's short date with the year in full: a Date spans 100 to 9999,
// so "12/30/99" could be 1899 or 1999.
QString makeDateFormat(const QLocale &l)
{
    QString f = l.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

// The locale's long time without a time zone: a Date is a wall-clock value
// and has none ("1:30:05 PM", not "1:30:05 PM UTC").
QString makeTimeFormat(const QLocale &l)
{
    QString f = l.timeFormat(QLocale::LongFormat);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$|^\\s*t+\\s*")));
    return f.trimmed();
}

// Both formats are asked for with every Date written (a tree's dates, every
// date of an export), and making the time's compiles a pattern: made again
// only when the locale changes, as plainWholeNumbers() is.
struct DateFormats {
    QLocale locale;
    QString date;
    QString time;
};
const DateFormats &dateFormats(const QLocale &l)
{
    thread_local std::optional<DateFormats> kept;
    if (!kept || !(kept->locale == l))
        kept = DateFormats{l, makeDateFormat(l), makeTimeFormat(l)};
    return *kept;
}
QString dateFormat(const QLocale &l) { return dateFormats(l).date; }
QString timeFormat(const QLocale &l) { return dateFormats(l).time; }

} // namespace

Variant Variant::null()
{
    Variant v;
    v.m_type = Null;
    return v;
}

Variant Variant::integer(qint16 i)
{
    Variant v;
    v.m_type = Integer;
    v.m_v = qint64(i);
    return v;
}

Variant Variant::longInt(qint32 i)
{
    Variant v;
    v.m_type = Long;
    v.m_v = qint64(i);
    return v;
}

Variant Variant::longLong(qint64 i)
{
    Variant v;
    v.m_type = LongLong;
    v.m_v = i;
    return v;
}

Variant Variant::byte(quint8 b)
{
    Variant v;
    v.m_type = Byte;
    v.m_v = qint64(b);
    return v;
}

Variant Variant::single(float f)
{
    Variant v;
    v.m_type = Single;
    v.m_v = double(f);
    return v;
}

Variant Variant::currencyScaled(qint64 tenThousandths)
{
    Variant v;
    v.m_type = Currency;
    v.m_v = tenThousandths;
    return v;
}

Variant Variant::date(const QDateTime &dt)
{
    // A date is a wall-clock value with no time zone (as files store them):
    // keep its fields under UTC, which costs no time-zone look-ups and makes
    // equal dates compare equal wherever they came from.
    Variant v;
    v.m_type = Date;
    v.m_v = dt.timeSpec() == Qt::UTC ? dt : QDateTime(dt.date(), dt.time(), Qt::UTC);
    return v;
}

Variant Variant::oleDate(double days)
{
    // Outside the dates a file can hold (1 Jan 100 to 31 Dec 9999), or no
    // number at all (a damaged value): the stored number itself, as a Double.
    if (!(days >= -657434.0 && days < 2958466.0))
        return Variant(days);
    // Whole days count from the epoch; the fraction is the time of day, also
    // for negative days (-1.25 is 29 Dec 1899, 06:00).
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += days < 0 ? -1 : 1;
    }
    return date(QDateTime(kOleEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC));
}

Variant Variant::binary(const QByteArray &bytes)
{
    Variant v;
    v.m_type = Binary;
    v.m_v = bytes;
    return v;
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case Integer: case Long: case Single: case Double: case Currency: case Byte:
    case LongLong: case Boolean:
        return true;
    default:
        return false;
    }
}

QString Variant::toText() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return QString();
    case Boolean:
        return std::get<qint64>(m_v) ? QStringLiteral("True") : QStringLiteral("False");
    case Integer: case Long: case Byte: case LongLong:
        if (plainWholeNumbers())
            return QString::number(std::get<qint64>(m_v));
        return userLocale().toString(std::get<qint64>(m_v));
    case Single:
        return doubleText(std::get<double>(m_v), 7);
    case Double:
        return doubleText(std::get<double>(m_v), 15);
    case Currency: {
        const qint64 scaled = std::get<qint64>(m_v);
        const bool negative = scaled < 0;
        const quint64 a = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
        QString s = userLocale().toString(qulonglong(a / 10000));
        quint64 frac = a % 10000;
        if (frac) {
            QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
            while (digits.endsWith(u'0'))
                digits.chop(1);
            s += userLocale().decimalPoint() + digits;
        }
        return negative ? userLocale().negativeSign() + s : s;
    }
    case Date: {
        const QDateTime dt = toNearestSecond(std::get<QDateTime>(m_v));
        const QLocale l = userLocale();
        const bool hasTime = dt.time() != QTime(0, 0);
        if (dt.date() == kOleEpoch && hasTime)
            return l.toString(dt.time(), timeFormat(l));
        if (!hasTime)
            return l.toString(dt.date(), dateFormat(l));
        return l.toString(dt.date(), dateFormat(l)) + u' ' + l.toString(dt.time(), timeFormat(l));
    }
    case String:
        return std::get<QString>(m_v);
    case Binary: {
        // Straight into the text: a large value then costs its text once,
        // not the four copies of encoding, widening and upper-casing apart.
        static constexpr char16_t digits[] = u"0123456789ABCDEF";
        const QByteArray &bytes = std::get<QByteArray>(m_v);
        QString text(2 + 2 * bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        *out++ = u'0';
        *out++ = u'x';
        for (const char b : bytes) {
            *out++ = digits[quint8(b) >> 4];
            *out++ = digits[quint8(b) & 0xf];
        }
        return text;
    }
    case Object:
        return QString();
    }
    return QString();
}

Result<QString> Variant::toStringStrict() const
{
    if (m_type == Null)
        return nullError();
    if (m_type == Object)
        return mismatch();
    return toText();
}

Result<bool> Variant::toBool() const
{
    if (m_type == Null)
        return nullError();
    if (m_type == String) {
        const QString s = std::get<QString>(m_v).trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = userLocale().toDouble(s, &ok);
        if (!ok)
            return mismatch();
        return d != 0;
    }
    auto d = toDouble();
    if (!d)
        return d.error();
    return *d != 0;
}

Result<qint64> Variant::toInt64() const
{
    switch (m_type) {
    case Null:
        return nullError();
    case Empty:
        return qint64(0);
    case Integer: case Long: case Byte: case LongLong: case Boolean:
        return std::get<qint64>(m_v);
    case Currency:
        return qint64(std::llround(double(std::get<qint64>(m_v)) / 10000.0));
    case Single: case Double:
        return qint64(std::llround(std::get<double>(m_v)));
    case String: {
        bool ok = false;
        const QString s = std::get<QString>(m_v).trimmed();
        qint64 i = userLocale().toLongLong(s, &ok);
        if (ok)
            return i;
        i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = userLocale().toDouble(s, &ok);
        if (ok)
            return qint64(std::llround(d));
        return mismatch();
    }
    default:
        return mismatch();
    }
}

Result<double> Variant::toDouble() const
{
    switch (m_type) {
    case Null:
        return nullError();
    case Empty:
        return 0.0;
    case Integer: case Long: case Byte: case LongLong: case Boolean:
        return double(std::get<qint64>(m_v));
    case Currency:
        return double(std::get<qint64>(m_v)) / 10000.0;
    case Single: case Double:
        return std::get<double>(m_v);
    case Date:
        return oleDateValue();
    case String: {
        bool ok = false;
        const QString s = std::get<QString>(m_v).trimmed();
        double d = userLocale().toDouble(s, &ok);
        if (!ok)
            d = s.toDouble(&ok);
        if (!ok)
            return mismatch();
        return d;
    }
    default:
        return mismatch();
    }
}

qint64 Variant::currencyScaledValue() const
{
    return m_type == Currency ? std::get<qint64>(m_v) : 0;
}

QDateTime Variant::dateValue() const
{
    return m_type == Date ? std::get<QDateTime>(m_v) : QDateTime();
}

double Variant::oleDateValue() const
{
    if (m_type != Date)
        return 0;
    const QDateTime dt = std::get<QDateTime>(m_v);
    const double days = double(kOleEpoch.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - frac : days + frac;
}

QByteArray Variant::binaryValue() const
{
    return m_type == Binary ? std::get<QByteArray>(m_v) : QByteArray();
}

std::shared_ptr<DaoObject> Variant::objectValue() const
{
    return m_type == Object ? std::get<std::shared_ptr<DaoObject>>(m_v) : nullptr;
}

std::optional<bool> differsFromText(const Variant &value, const QString &text)
{
    if (value.isNull())
        return std::nullopt;
    return value.toText() != text;
}

bool Variant::operator==(const Variant &other) const
{
    return m_type == other.m_type && m_v == other.m_v;
}

Variant leftChars(const Variant &v, int n)
{
    if (v.type() != Variant::String)
        return v;
    const QString text = v.toText();
    // A character outside the basic plane takes two units: never half of one.
    if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    return Variant(text.left(n));
}

} // namespace orv
