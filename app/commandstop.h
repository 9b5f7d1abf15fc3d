#pragma once
// Stopping a command's long work: Ctrl+C and a time limit. Both only raise a
// flag that the work's InterruptScope check (interrupt.h) answers, so the
// engine abandons what it is doing, the command prints what it has and says
// why it stopped.
//
// In the program (after catchInterrupt), a backstop ends the process one
// second after the stop was asked for if the work has not noticed by then (an
// engine busy in a step that does not poll): with status 1 for the time
// limit, by SIGINT for Ctrl+C, as a shell expects of an interrupted command.
// A second Ctrl+C ends the process at once.

#include <QElapsedTimer>

namespace orv {

class CommandStop {
public:
    enum Reason { None, TimedOut, Interrupted };

    // For the program only: SIGINT asks the work to stop, and the backstop is armed.
    static void catchInterrupt();
    // Ends the process as an interrupted command ends (by SIGINT).
    [[noreturn]] static void endInterrupted();

    // timeoutSeconds <= 0: no time limit.
    explicit CommandStop(double timeoutSeconds);
    ~CommandStop();
    CommandStop(const CommandStop &) = delete;
    CommandStop &operator=(const CommandStop &) = delete;

    // The InterruptScope check: true once Ctrl+C came or the time is up.
    bool shouldStop();
    Reason reason() const { return m_reason; }
    double timeoutSeconds() const { return m_timeout; }

private:
    double m_timeout;
    QElapsedTimer m_clock;
    Reason m_reason = None;
};

} // namespace orv
