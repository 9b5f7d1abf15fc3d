#pragma once
// The number that picks the grammatical form of a counted word in a
// translation (QCoreApplication::translate's n): the count itself where it
// fits an int, else a number the plural rules of every language treat alike
// (the same last two digits, above 100).

#include <QLocale>
#include <QString>

#include <climits>

namespace orv {

inline int pluralCount(qint64 count)
{
    if (count >= 0 && count <= INT_MAX)
        return int(count);
    return int((count < 0 ? -count : count) % 100) + 100;
}

// A counted text, translated with pluralCount(count), with the count put in
// at %1 in the user's locale. A language may say a count in words alone in
// some forms (Arabic's dual: "two tables" is one word), so %1 is filled only
// where it stands.
inline QString withCount(const QString &text, qint64 count)
{
    return text.contains(QLatin1String("%1")) ? text.arg(QLocale().toString(count)) : text;
}

} // namespace orv
