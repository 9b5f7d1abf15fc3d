#pragma once
// PostgreSQL's types as the layer shows them: the DAO type a field reports
// and the Variant a value becomes. Values arrive as text (the session fixes
// the text forms: ISO dates, hex bytes, C money). Where a Variant holds the
// value exactly it becomes one (Boolean, Integer, Long, LongLong, Single,
// Double, Currency, Date, Binary); everything else stays the server's own
// text, faithfully: numeric, time-zone types, intervals, times, arrays, JSON,
// UUIDs, network types, and dates or timestamps a Date cannot hold (before
// the year 100, after 9999, infinity, finer than a millisecond).

#include "variant.h"

namespace orv::pg {

using Oid = unsigned int;

// The DAO type (engine.h DaoType) of a column of this type; typmod gives the
// declared length of character types.
int daoTypeOf(Oid type);
// The Size a field of this type reports: the declared length of character
// types (0 when unbounded), the storage size of fixed ones.
int daoSizeOf(Oid type, int typmod);

// The value of a column of this type from its text.
Variant valueOf(Oid type, const char *text, int length);

} // namespace orv::pg
