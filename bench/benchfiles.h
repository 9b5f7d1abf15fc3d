#pragma once
// The files the benchmarks read, made once in the temporary folder and reused
// (a first run makes them, which takes a while for the largest).

#include <QString>

namespace orv::bench {

// The table big of `rows` records of mixed types (whole numbers, reals with
// two decimals, texts), in /tmp/orvale-bench-records-ROWS.db:
//   big(id INTEGER PRIMARY KEY, customer TEXT, amount REAL, qty INTEGER, code TEXT, note TEXT)
QString recordsTable(qint64 rows);

} // namespace orv::bench
