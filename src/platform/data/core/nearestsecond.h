#pragma once
// Dates and times as Access shows and writes them: to the nearest second, a
// half second rounding up and the day carried over at midnight (a value
// stored as 07:24:17.590 reads 07:24:18, as in Access and mdb-export). The
// value itself keeps its fraction; only its text is rounded.

#include <QDateTime>

namespace orv {

QDateTime toNearestSecond(const QDateTime &dt);

} // namespace orv
