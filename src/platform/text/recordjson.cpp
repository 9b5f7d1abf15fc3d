/*
 * Turns one Variant into JSON text at the end of a caller's QString. appendValue() picks the form
 * by type: null, true, false and finite numbers go out bare, the digits taken from the CSV writer,
 * while everything else passes through appendString(), the one place that adds quotes and escapes.
 * value() and string() run the append forms on a fresh buffer.
 */
#include "recordjson.h"

#include "nearestsecond.h"
#include "recordcsv.h"

#include <QDateTime>

#include <cmath>

namespace orv::Json {

void appendString(QStringView text, QString &out)
{
    out += u'"';
    qsizetype plain = 0; // characters since the last escaped one, appended in one go
    const auto flush = [&](qsizetype upTo) {
        if (upTo > plain)
            out += text.mid(plain, upTo - plain);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        // For a"b the quote at index 1 flushes a and moves plain to 2; the flush after the loop
        // then adds b.
        flush(i);
        plain = i + 1;
        switch (c) {
        case u'"': out += QLatin1StringView("\\\""); break;
        case u'\\': out += QLatin1StringView("\\\\"); break;
        case u'\n': out += QLatin1StringView("\\n"); break;
        case u'\r': out += QLatin1StringView("\\r"); break;
        case u'\t': out += QLatin1StringView("\\t"); break;
        case u'\b': out += QLatin1StringView("\\b"); break;
        case u'\f': out += QLatin1StringView("\\f"); break;
        default: {
            static const char hex[] = "0123456789abcdef";
            const char u[6] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf]};
            out += QLatin1StringView(u, 6);
        }
        }
    }
    flush(text.size());
    out += u'"';
}

QString string(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    appendString(text, out);
    return out;
}

void appendValue(const Variant &v, Blobs blobs, QString &out)
{
    switch (v.type()) {
    case Variant::Empty:
    case Variant::Null:
    case Variant::Object:
        out += QLatin1StringView("null");
        return;
    case Variant::Boolean:
        out += v.toBool().valueOr(false) ? QLatin1StringView("true") : QLatin1StringView("false");
        return;
    case Variant::Single:
    case Variant::Double: {
        const double d = v.toDouble().valueOr(0);
        // Non-finite values must be caught before the bare number is written. A finite one is
        // passed on as v, not d, so that the CSV writer still sees whether it is a Single.
        if (std::isnan(d))
            appendString(u"NaN", out);
        else if (std::isinf(d))
            appendString(d > 0 ? QStringView(u"Infinity") : QStringView(u"-Infinity"), out);
        else
            Csv::appendValueText(v, out);
        return;
    }
    case Variant::Integer:
    case Variant::Long:
    case Variant::LongLong:
    case Variant::Byte:
    case Variant::Currency:
        Csv::appendValueText(v, out);
        return;
    case Variant::Date: {
        // The midnight test looks at the rounded time, so date and time come from the same value;
        // midnight itself is written as the date alone.
        const QDateTime dt = toNearestSecond(v.dateValue());
        if (dt.time() == QTime(0, 0))
            appendString(dt.date().toString(Qt::ISODate), out);
        else
            appendString(dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")), out);
        return;
    }
    case Variant::Binary:
        if (blobs == Blobs::Base64)
            appendString(QString::fromLatin1(v.binaryValue().toBase64()), out);
        else
            appendString(Csv::valueText(v), out);
        return;
    case Variant::String:
        appendString(v.toText(), out);
        return;
    }
    // Reached by a type the switch does not list: its text, quoted.
    appendString(v.toText(), out);
}

QString value(const Variant &v, Blobs blobs)
{
    QString out;
    appendValue(v, blobs, out);
    return out;
}

} // namespace orv::Json
