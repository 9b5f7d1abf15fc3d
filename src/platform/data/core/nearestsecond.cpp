/*
 * Cuts off the milliseconds, then adds a second if they were 500 or more.
 */
#include "nearestsecond.h"

namespace orv {

QDateTime toNearestSecond(const QDateTime &dt)
{
    if (!dt.isValid())
        return dt;
    const int ms = dt.time().msec();
    const QDateTime whole = dt.addMSecs(-ms);
    // 23:59:59.500 becomes 00:00:00 of the next day.
    return ms >= 500 ? whole.addSecs(1) : whole;
}

} // namespace orv
