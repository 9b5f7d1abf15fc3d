#include "recordcsv.h"

#include "nearestsecond.h"

#include <QDateTime>

#include <charconv>
#include <system_error>

namespace orv::Csv {

namespace {

template<class Real>
QString shortestReal(Real value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc())
        return QString::number(double(value), 'g', 17);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString currencyText(qint64 scaled)
{
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString field(const QString &text)
{
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString valueText(const Variant &value)
{
    switch (value.type()) {
    case Variant::Empty:
    case Variant::Null:
    case Variant::Object:
        return QString();
    case Variant::Integer:
    case Variant::Long:
    case Variant::LongLong:
    case Variant::Byte:
        return QString::number(value.toInt64().valueOr(0));
    case Variant::Single:
        return shortestReal(float(value.toDouble().valueOr(0)));
    case Variant::Double:
        return shortestReal(value.toDouble().valueOr(0));
    case Variant::Currency:
        return currencyText(value.currencyScaledValue());
    case Variant::Date: {
        const QDateTime dt = toNearestSecond(value.dateValue());
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case Variant::Boolean:
    case Variant::String:
    case Variant::Binary:
        return value.toText();
    }
    return value.toText();
}

QString headerRow(const std::vector<ColumnInfo> &columns)
{
    QString line;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i)
            line += QLatin1Char(',');
        line += field(columns[i].name);
    }
    return line + QLatin1Char('\n');
}

QString row(const std::vector<Variant> &values)
{
    QString line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            line += QLatin1Char(',');
        line += field(valueText(values[i]));
    }
    return line + QLatin1Char('\n');
}

} // namespace orv::Csv
