#pragma once
// Record values as JSON (RFC 8259) for `orvale records --format json`, typed:
// whole numbers, reals and currency are numbers (reals as CSV writes them,
// recordcsv.h, with their decimal point; NaN and the infinities, which JSON cannot write as numbers,
// as the strings "NaN", "Infinity", "-Infinity"), Booleans true and false,
// Null and Empty null, dates ISO 8601 strings ("2024-01-31" or
// "2024-01-31T08:15:00"), text strings, and binary values strings in the
// encoding asked for: hex with a "0x" prefix (as CSV writes them) or plain
// base64.

#include "variant.h"

#include <QString>

namespace orv::Json {

enum class Blobs { Hex, Base64 };

// A JSON string literal, quotes included.
QString string(const QString &text);
void appendString(QStringView text, QString &out);
// The value as a JSON value.
QString value(const Variant &v, Blobs blobs);
void appendValue(const Variant &v, Blobs blobs, QString &out);

} // namespace orv::Json
