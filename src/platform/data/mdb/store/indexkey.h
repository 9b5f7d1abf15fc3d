#pragma once
// The bytes an index stores for a row: for each key column a flag byte
// (0x7f a value, 0x00 Null; 0x80 and 0xff in a descending column) and the
// value in an order-preserving form, so that entries sort as their bytes do.
// A descending column stores the same bytes inverted.
//
//   Byte                 the byte
//   Integer, Long, Currency, BigInt, complex ids
//                        big-endian, the sign bit flipped
//   Single, Double, Date/Time
//                        big-endian; positive values with the sign bit
//                        flipped, negative ones with every bit inverted
//   Yes/No               never Null: 0x00 Yes, 0xff No (after the flag)
//   GUID                 its 16 bytes in written order, then as Binary
//   Binary               8-byte groups, each followed by 9 when more follow
//                        or by the count of bytes it holds (zero-padded)
//   Text                 one weight per character in the column's collating
//                        order (trailing spaces and characters past the 255th
//                        ignored; upper and lower case weigh the same), 0x01,
//                        the accents (a byte per character up to the last
//                        accented one, 2 for none), then for apostrophes and
//                        hyphens (which sort as if absent) 0x01 0x01 0x01 and
//                        for each its position and code, then 0x00
//
// Text keys are made only for characters whose codes are certain: the
// printable ASCII characters, and in General (legacy) the Latin-1 letters with
// an acute, a diaeresis or a ring. Access's own keys in the test files show
// letters, digits, space and the punctuation of object names (hyphens
// included) in both orders and accented letters in General (legacy); the
// other weights of those groups come from the format's published code tables
// and work the same way. Any other character (accented letters in the General
// order of Access 2010, other accents, control characters, other scripts)
// fails with NotSupported, naming it, rather than risk a key that Access would
// sort elsewhere. Numeric and Memo key columns fail the same way.

#include "rowcodec.h"
#include "tablelayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv::mdb::store {

enum class Collation { GeneralLegacy, General };

// The collation of a text column: 1033 ("General") version 0 is General
// (legacy), the order of Jet 4 and Access 2007; version 1 the General order
// of Access 2010 and later. Nothing for another order.
std::optional<Collation> collationOf(const ColumnLayout &column);

// The key part of one column for a stored cell (see Row).
Result<QByteArray> encodeKeyColumn(const ColumnLayout &column, bool ascending, const std::optional<QByteArray> &cell);
Result<QByteArray> encodeTextKey(Collation collation, const QString &text, bool ascending);
// The whole key of a row for an index.
Result<QByteArray> encodeKey(const TableLayout &table, const RealIndexLayout &index, const Row &row);

} // namespace orv::mdb::store
