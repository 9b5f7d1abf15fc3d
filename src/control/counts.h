#pragma once
// The tables' record counts the tree shows with ShowCounts (counts.cpp): what
// the engine knows without counting, read once per load for every table in
// one pass, and the exact counts made since, in the background or on request.

#include "engine.h"
#include "orvale_p.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <deque>

namespace orv {

struct OrvalePrivate::Counts {
    quint64 load = 0; // the load they were read for; 0: none yet
    bool knownRead = false;
    QHash<QString, KnownRecordCount> known;
    QHash<QString, qint64> exact;
    // Tables whose count would have kept the window from the user's input:
    // they keep what is known, and are counted on request.
    QSet<QString> tooLong;
    std::deque<QString> queue; // still to count in the background, in order
    QTimer next;               // the next slice of background counting
};

} // namespace orv
