#pragma once
// Record values as CSV text that reads the same on every machine: the output
// of `orvale records` and of the viewer's grid step in scripts.
//
// A field is quoted (RFC 4180: in double quotes, inner quotes doubled) when it
// holds a comma, a quote, a carriage return or a line feed. Null and Empty are
// an empty field; text is written as it is; numbers, currency and dates use
// the C locale (shortest round-trip reals, ISO dates), so the output does not
// depend on the user's settings. Rows end with "\n".

#include "daotypes.h"
#include "variant.h"

#include <QString>

#include <vector>

namespace orv::Csv {

// One field as it stands in a row, quoted when it must be.
QString field(const QString &text);
// A value's text without quoting (see above).
QString valueText(const Variant &value);
// The header row: the field names.
QString headerRow(const std::vector<ColumnInfo> &columns);
// One row of values.
QString row(const std::vector<Variant> &values);

} // namespace orv::Csv
