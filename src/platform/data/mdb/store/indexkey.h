#pragma once
// The bytes an index stores for a row: for each key column a flag byte
// (0x7f a value, 0x00 Null; 0x80 and 0xff in a descending column) and the
// value in an order-preserving form, so entries sort as their bytes do.
//
//   Byte                 the byte (inverted when descending)
//   Integer, Long, Currency, BigInt, complex ids
//                        big-endian, sign bit flipped
//   Single, Double, Date/Time
//                        big-endian; positive values sign bit flipped,
//                        negative ones every bit inverted
//   Yes/No               no flag byte: 0x00 False, 0xff True (descending
//                        0xff, 0x00)... as the format stores them
//   GUID, Binary         8-byte groups, each followed by the count of its
//                        bytes used (9: more follow)
//   Text, Memo           one code per character in the collating order of
//                        the column, then 0x01 0x00 (with further codes for
//                        characters the order ranks by more than one weight)
//
// Text keys are made only for the characters whose codes were checked
// against keys Access itself wrote (every indexed text of the test files):
// anything else fails with NotSupported, naming the character, rather than
// risk a key Access would sort differently.

#include "tablelayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv::mdb::store {

enum class Collation { GeneralLegacy, General };

// The collation of a text column, or nothing for an order we cannot encode.
std::optional<Collation> collationOf(const ColumnLayout &column);

// The key part of one column: `stored` is the value as the row stores it
// (null for Null; Yes/No one byte 0 or 1; text after decoding).
Result<QByteArray> encodeKeyColumn(const ColumnLayout &column, bool ascending, const std::optional<QByteArray> &stored);
Result<QByteArray> encodeTextKey(Collation collation, const QString &text, bool ascending);

} // namespace orv::mdb::store
