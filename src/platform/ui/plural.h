#pragma once
// The number that picks the grammatical form of a counted word in a
// translation (QCoreApplication::translate's n): the count itself where it
// fits an int, else a number the plural rules of every language treat alike
// (the same last two digits, above 100).

#include <QtGlobal>

#include <climits>

namespace orv {

inline int pluralCount(qint64 count)
{
    if (count >= 0 && count <= INT_MAX)
        return int(count);
    return int((count < 0 ? -count : count) % 100) + 100;
}

} // namespace orv
