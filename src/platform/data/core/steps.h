#pragma once
// The three error modes the handlers run in, expressed once so that a handler
// reads as its list of steps:
//
//   Steps s = Steps::continueOnFailure();
//   if (auto db = s(openDatabase(name))) current = *db;   // a failed step is skipped
//   if (s.failed()) ...                                  // the failure stays pending
//
// continue-on-failure: a failed step leaves its error pending and the routine
//   goes on; report-and-continue: a failed step is shown through the reporter,
//   then the routine goes on; handler mode: a failed step goes to the routine's
//   handler, which answers whether to go on (Flow::Next) or end (Flow::End).
// Switching modes clears the pending error.

#include "error.h"

#include <functional>
#include <optional>

namespace orv {

class Steps {
public:
    enum class Flow { Next, End };
    using Reporter = std::function<void(const Error &)>;
    using Handler = std::function<Flow(const Error &)>;

    static Steps continueOnFailure() { return Steps(); }
    static Steps reportAndContinue(Reporter report)
    {
        Steps s;
        s.m_report = std::move(report);
        return s;
    }
    static Steps handled(Handler handler)
    {
        Steps s;
        s.m_handler = std::move(handler);
        return s;
    }

    void switchToContinueOnFailure() { *this = continueOnFailure(); }
    void switchToReportAndContinue(Reporter report) { *this = reportAndContinue(std::move(report)); }

    // One step: its value when it succeeded, nothing when it failed.
    template<class T>
    std::optional<T> operator()(Result<T> r)
    {
        if (r.ok())
            return std::move(r).value();
        fail(r.error());
        return std::nullopt;
    }
    bool operator()(const Status &r)
    {
        if (r.ok())
            return true;
        fail(r.error());
        return false;
    }

    // Records a failure found by the routine itself (a check that did not hold).
    void fail(const Error &e)
    {
        m_pending = e;
        if (m_report)
            m_report(e);
        else if (m_handler && m_handler(e) == Flow::End)
            m_ended = true;
    }

    // The handler ended the routine: the caller returns at once.
    bool ended() const { return m_ended; }
    bool failed() const { return m_pending.has_value(); }
    const Error &pending() const { return *m_pending; }
    void clear() { m_pending.reset(); }

private:
    Steps() = default;
    std::optional<Error> m_pending;
    Reporter m_report;
    Handler m_handler;
    bool m_ended = false;
};

} // namespace orv
