/*
 * Writes values, column names and whole records as comma-separated text. headerRow and row build
 * one line each, with commas between fields and a line feed at the end. appendValueText picks a
 * layout by the value's type and does no quoting; appendField adds the quotes, so a caller of the
 * former has to see to them itself, as row does. The helpers append to the caller's string.
 */
#include "recordcsv.h"

#include "nearestsecond.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <system_error>

namespace orv::Csv {

namespace {

void appendCurrency(qint64 scaled, QString &out)
{
    const bool negative = scaled < 0;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    char buffer[32];
    char *p = buffer;
    if (negative)
        *p++ = '-';
    p = std::to_chars(p, buffer + sizeof buffer, magnitude / 10000).ptr;
    // Digits are filled from the right so that leading zeros stay, then trailing zeros are
    // dropped: 10500 leaves 500, which becomes 0500 and then 05, giving 1.05. A whole amount such
    // as 20000 is just 2.
    if (quint64 fraction = magnitude % 10000) {
        char digits[4];
        for (int i = 3; i >= 0; --i, fraction /= 10)
            digits[i] = char('0' + fraction % 10);
        int n = 4;
        while (n > 0 && digits[n - 1] == '0')
            --n;
        *p++ = '.';
        for (int i = 0; i < n; ++i)
            *p++ = digits[i];
    }
    out += QLatin1StringView(buffer, p - buffer);
}

template<class Integer>
void appendInteger(Integer n, QString &out)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    out += QLatin1StringView(buffer, end - buffer);
}

bool needsQuotes(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The comma has the highest code of the four, so letters and digits are ruled out by the
        // first comparison.
        if (u <= u',' && (u == u',' || u == u'"' || u == u'\r' || u == u'\n'))
            return true;
    }
    return false;
}

} // namespace

// With single set the value is narrowed to float first, so a single 0.1 gives 0.1 and not
// 0.10000000149011612.
void appendReal(double value, bool single, QString &out)
{
    char buffer[64];
    if (!std::isfinite(value)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out += QLatin1StringView(buffer, end - buffer);
        return;
    }
    // The fewest digits that read back as the value: d.ddde±XX.
    const auto r = single ? std::to_chars(buffer, buffer + sizeof buffer, float(value), std::chars_format::scientific)
                          : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *p = buffer;
    const char *const end = r.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int n = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[n++] = *p;
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over. For 125 the
    // text 1.25e+02 leaves the digits 125 and exponent 2.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (n > 1 && digits[n - 1] == '0')
        --n;

    char text[64];
    char *t = text;
    if (negative)
        *t++ = '-';
    // 0.0001 (exponent -4) is still written plainly, while 0.00001 becomes 1.0e-05 and 1e15
    // becomes 1.0e+15.
    if (exponent < -4 || exponent >= 15) { // as SQLite's %!.15g lays it out
        *t++ = digits[0];
        *t++ = '.';
        if (n > 1)
            for (int i = 1; i < n; ++i)
                *t++ = digits[i];
        else
            *t++ = '0';
        *t++ = 'e';
        *t++ = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e < 10)
            *t++ = '0';
        t = std::to_chars(t, text + sizeof text, e).ptr;
    } else if (exponent < 0) {
        *t++ = '0';
        *t++ = '.';
        // For 0.00125 the exponent is -3, so two zeros go between the point and the digits 125.
        for (int i = -1; i > exponent; --i)
            *t++ = '0';
        for (int i = 0; i < n; ++i)
            *t++ = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            *t++ = i < n ? digits[i] : '0';
        *t++ = '.';
        // A whole number still gets a decimal, which tells it from an integer: 1500 has the digits
        // 15 and exponent 3, is filled up to 1500 and ends as 1500.0.
        if (n > exponent + 1)
            for (int i = exponent + 1; i < n; ++i)
                *t++ = digits[i];
        else
            *t++ = '0';
    }
    out += QLatin1StringView(text, t - text);
}

void appendField(QStringView text, QString &out)
{
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

QString field(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString out;
    appendField(text, out);
    return out;
}

void appendValueText(const Variant &value, QString &out)
{
    switch (value.type()) {
    case Variant::Empty:
    case Variant::Null:
    case Variant::Object:
        return;
    case Variant::Integer:
    case Variant::Long:
    case Variant::LongLong:
    case Variant::Byte:
        appendInteger(value.toInt64().valueOr(0), out);
        return;
    case Variant::Single:
        appendReal(value.toDouble().valueOr(0), true, out);
        return;
    case Variant::Double:
        appendReal(value.toDouble().valueOr(0), false, out);
        return;
    case Variant::Currency:
        appendCurrency(value.currencyScaledValue(), out);
        return;
    case Variant::Date: {
        // The midnight test and the printed text both use the rounded value, so the choice of
        // layout cannot disagree with the time shown.
        const QDateTime dt = toNearestSecond(value.dateValue());
        if (dt.time() == QTime(0, 0))
            out += dt.date().toString(Qt::ISODate);
        else
            out += dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return;
    }
    case Variant::Boolean:
    case Variant::String:
    case Variant::Binary:
        out += value.toText();
        return;
    }
    out += value.toText();
}

QString valueText(const Variant &value)
{
    if (value.type() == Variant::String)
        return value.toText();
    QString out;
    appendValueText(value, out);
    return out;
}

QString headerRow(const std::vector<ColumnInfo> &columns)
{
    QString line;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i)
            line += QLatin1Char(',');
        appendField(columns[i].name, line);
    }
    return line + QLatin1Char('\n');
}

QString row(const std::vector<Variant> &values)
{
    QString line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            line += QLatin1Char(',');
        if (values[i].type() == Variant::String) {
            appendField(values[i].toText(), line);
        } else {
            // The text is written straight into the line and checked from this position on. Only
            // if it needs quotes is it copied out, cut off and added again through appendField.
            const qsizetype at = line.size();
            appendValueText(values[i], line);
            if (needsQuotes(QStringView(line).mid(at))) {
                const QString text = line.mid(at);
                line.truncate(at);
                appendField(text, line);
            }
        }
    }
    return line + QLatin1Char('\n');
}

} // namespace orv::Csv
