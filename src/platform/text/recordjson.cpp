#include "recordjson.h"

#include "nearestsecond.h"
#include "recordcsv.h"

#include <QDateTime>

#include <cmath>

namespace orv::Json {

QString string(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString value(const Variant &v, Blobs blobs)
{
    switch (v.type()) {
    case Variant::Empty:
    case Variant::Null:
    case Variant::Object:
        return QStringLiteral("null");
    case Variant::Boolean:
        return v.toBool().valueOr(false) ? QStringLiteral("true") : QStringLiteral("false");
    case Variant::Single:
    case Variant::Double: {
        const double d = v.toDouble().valueOr(0);
        if (std::isnan(d))
            return string(QStringLiteral("NaN"));
        if (std::isinf(d))
            return string(d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
        return Csv::valueText(v);
    }
    case Variant::Integer:
    case Variant::Long:
    case Variant::LongLong:
    case Variant::Byte:
    case Variant::Currency:
        return Csv::valueText(v);
    case Variant::Date: {
        const QDateTime dt = toNearestSecond(v.dateValue());
        if (dt.time() == QTime(0, 0))
            return string(dt.date().toString(Qt::ISODate));
        return string(dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    }
    case Variant::Binary:
        if (blobs == Blobs::Base64)
            return string(QString::fromLatin1(v.binaryValue().toBase64()));
        return string(Csv::valueText(v));
    case Variant::String:
        return string(v.toText());
    }
    return string(v.toText());
}

} // namespace orv::Json
