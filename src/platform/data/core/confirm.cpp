/*
 * Links a thread's confirmation scopes through m_outer and puts each question to the innermost.
 */
#include "confirm.h"

namespace orv {

namespace {
thread_local ConfirmScope *innermost = nullptr;
} // namespace

ConfirmScope::ConfirmScope(std::function<bool(const QString &)> ask) : m_ask(std::move(ask)), m_outer(innermost)
{
    innermost = this;
}

ConfirmScope::~ConfirmScope()
{
    // Scopes must therefore end in the reverse order of their making.
    innermost = m_outer;
}

bool changeConfirmed(const QString &question)
{
    ConfirmScope *scope = innermost;
    if (!scope || !scope->m_ask)
        return false;
    const bool yes = scope->m_ask(question);
    if (!yes)
        scope->m_declined = true;
    return yes;
}

} // namespace orv
