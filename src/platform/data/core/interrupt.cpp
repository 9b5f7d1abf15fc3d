#include "interrupt.h"

#include <QElapsedTimer>

namespace orv {

namespace {
thread_local InterruptScope *innermost = nullptr;
thread_local int checksRunning = 0;

// How often a check may run: often enough that Escape feels immediate and
// the window repaints, rarely enough that a tight row loop does not pay for
// an event poll per row.
constexpr qint64 kCheckIntervalMs = 20;
} // namespace

InterruptScope::InterruptScope(std::function<bool()> check) : m_check(std::move(check)), m_outer(innermost)
{
    innermost = this;
}

InterruptScope::~InterruptScope()
{
    innermost = m_outer;
}

bool interruptRequested()
{
    InterruptScope *scope = innermost;
    if (!scope)
        return false;
    if (scope->m_interrupted)
        return true;
    if (scope->m_checking || !scope->m_check)
        return false; // the check itself reached an engine: it never stops itself
    static thread_local QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < kCheckIntervalMs)
        return false;
    sinceLast.start();
    scope->m_checking = true;
    ++checksRunning;
    const bool stop = scope->m_check();
    --checksRunning;
    scope->m_checking = false;
    if (stop)
        scope->m_interrupted = true;
    return scope->m_interrupted;
}

bool interruptCheckRunning()
{
    return checksRunning > 0;
}

Error cancelledError()
{
    return makeError(ErrorNumber::Cancelled, QStringLiteral("Stopped before it finished."));
}

} // namespace orv
