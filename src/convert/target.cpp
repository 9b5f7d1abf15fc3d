#include "target.h"

#include <QDateTime>

namespace orv::conversion {

std::vector<const TargetColumn *> TablePlan::storedColumns() const
{
    std::vector<const TargetColumn *> out;
    for (const TargetColumn &c : columns)
        if (c.generatedSql.isEmpty())
            out.push_back(&c);
    return out;
}

QString exactText(const Variant &v)
{
    if (v.type() != Variant::Currency)
        return v.toText();
    // Ten-thousandths, written without a locale and without trailing zeros.
    const qint64 scaled = v.currencyScaledValue();
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

QString isoDateText(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                          t.hour(), t.minute(), t.second());
    if (t.msec())
        n += std::snprintf(buffer + n, sizeof buffer - size_t(n), ".%03d", t.msec());
    return QString::fromLatin1(buffer, n);
}

} // namespace orv::conversion
