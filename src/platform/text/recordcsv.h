#pragma once
// Record values as CSV text that reads the same on every machine: the output
// of `orvale records` and of the viewer's grid step in scripts.
//
// A field is quoted (RFC 4180: in double quotes, inner quotes doubled) when it
// holds a comma, a quote, a carriage return or a line feed. Null and Empty are
// an empty field; text is written as it is; numbers, currency and dates use
// the C locale (ISO dates), so the output does not depend on the user's
// settings. A real is written as SQLite writes one (sqlite3's own output),
// so that it reads back as a real: with a decimal point ("100.0", "0.5"),
// in fixed notation from 0.0001 up to 1e15 and with an exponent otherwise
// ("1.0e+20", "1.0e-05"), but in the fewest digits that read back as the
// same value (where SQLite keeps 15). Rows end with "\n".
//
// The append forms write into a caller's buffer, for writers of many rows.

#include "daotypes.h"
#include "variant.h"

#include <QString>

#include <vector>

namespace orv::Csv {

// One field as it stands in a row, quoted when it must be.
QString field(const QString &text);
void appendField(QStringView text, QString &out);
// A value's text without quoting (see above).
QString valueText(const Variant &value);
void appendValueText(const Variant &value, QString &out);
// A real's text (see above); single: a Single's value, in its own fewest digits.
void appendReal(double value, bool single, QString &out);
// The header row: the field names.
QString headerRow(const std::vector<ColumnInfo> &columns);
// One row of values.
QString row(const std::vector<Variant> &values);

} // namespace orv::Csv
