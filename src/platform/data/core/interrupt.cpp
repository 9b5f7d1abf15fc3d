#include "interrupt.h"

#include <QCoreApplication>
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

InterruptScope::InterruptScope(std::function<bool()> check, Reach reach)
    : m_check(std::move(check)), m_reach(reach), m_outer(innermost)
{
    innermost = this;
}

InterruptScope::~InterruptScope()
{
    innermost = m_outer;
}

bool InterruptScope::ask()
{
    if (m_checking || !m_check)
        return false; // the check itself reached an engine: it never stops itself
    m_checking = true;
    ++checksRunning;
    const bool stop = m_check();
    --checksRunning;
    m_checking = false;
    if (stop)
        m_interrupted = true;
    return m_interrupted;
}

bool interruptRequested()
{
    InterruptScope *scope = innermost;
    if (!scope)
        return false;
    if (scope->m_interrupted)
        return true;
    for (InterruptScope *outer = scope->m_outer; outer; outer = outer->m_outer)
        if (outer->m_reach == InterruptScope::Reach::AndInnerScopes && outer->m_interrupted)
            return true;
    static thread_local QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < kCheckIntervalMs)
        return false;
    sinceLast.start();
    if (scope->ask())
        return true;
    for (InterruptScope *outer = scope->m_outer; outer; outer = outer->m_outer)
        if (outer->m_reach == InterruptScope::Reach::AndInnerScopes && outer->ask())
            return true;
    return false;
}

bool interruptCheckRunning()
{
    return checksRunning > 0;
}

Error cancelledError()
{
    return makeError(ErrorNumber::Cancelled, QCoreApplication::translate("orv::Dao", "Stopped before it finished."));
}

} // namespace orv
