#pragma once
// Stopping long work from the thread that runs it. Everything in the system
// runs on the host's user-interface thread, so work that may take long (a
// record source, a filter or sort, a count, reading a big schema) cannot be
// stopped from elsewhere: instead the engines ask, now and then, whether the
// work should stop, and whoever started it answers through the check of an
// InterruptScope. The check may also let the user interface breathe (repaint,
// note an Escape key); it must not start other engine work.
//
// An engine that sees interruptRequested() return true abandons the operation
// and fails it with ErrorNumber::Cancelled; what it held before stays as it was.
//
//   bool stop = false;
//   InterruptScope scope([&] { pumpEvents(); return stop; });
//   auto rs = database->openRecordset(sql);   // Cancelled once stop is set

#include "error.h"

#include <functional>

namespace orv {

class InterruptScope {
public:
    // Which work a scope's check answers for: only the work run directly in
    // it, or also the work of the scopes opened inside it (a window's load,
    // a form's stoppable work), whose own checks answer first. A check of
    // the second kind is called from inside that work too, so it must be
    // cheap and must not process events or start engine work: a command's
    // time limit and Ctrl+C.
    enum class Reach { ThisScope, AndInnerScopes };

    // check returns true when the work should stop. Scopes nest; the
    // innermost one answers, then every enclosing one of Reach
    // AndInnerScopes; a stop a scope gives is kept until it ends.
    explicit InterruptScope(std::function<bool()> check, Reach reach = Reach::ThisScope);
    ~InterruptScope();
    InterruptScope(const InterruptScope &) = delete;
    InterruptScope &operator=(const InterruptScope &) = delete;

    // Whether this scope's check has asked to stop.
    bool interrupted() const { return m_interrupted; }

private:
    // Calls the check, unless it is running already; true once it stopped.
    bool ask();

    std::function<bool()> m_check;
    Reach m_reach;
    InterruptScope *m_outer = nullptr; // not owned: the enclosing scope
    bool m_interrupted = false;
    bool m_checking = false;
    friend bool interruptRequested();
};

// Asked by the engines between units of work; cheap when no scope is open
// (false). Calls the innermost scope's check at most every few milliseconds.
bool interruptRequested();

// Whether a scope's check is running now, i.e. whatever runs is called from
// inside an engine's long work (a repaint the check let through, say). Code
// that would read through an engine (a model filling rows on paint) must not
// do so then: it shows what it has and reads later.
bool interruptCheckRunning();

// The failure of work that a scope stopped: ErrorNumber::Cancelled, with a
// description that can be shown to the user as it stands.
Error cancelledError();

} // namespace orv
