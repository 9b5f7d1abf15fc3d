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
// A second Ctrl+C ends the process at once. Either way the line of output
// being written (a record's line, under a LineGuard) is finished first, and
// "orvale COMMAND: interrupted" (or the time limit's message) is the last
// thing on standard error.

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace orv {

class CommandStop {
public:
    enum Reason { None, TimedOut, Interrupted };

    // For the program only: SIGINT asks the work to stop, and the backstop is
    // armed. command names the command in the messages.
    static void catchInterrupt(const char *command);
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

    // Once the work has stopped: out flushed, why on err ("orvale COMMAND:
    // interrupted", or that the time limit was reached), and the status to
    // end with: InterruptedStatus, with which the program then ends by
    // endInterrupted(), or 1.
    int report(QTextStream &out, QTextStream &err, const QString &command);
    static constexpr int InterruptedStatus = 130;

    // Held while one line of output is written: an interrupt or the backstop
    // that comes meanwhile ends the process once the guard is gone, so the
    // output never ends inside the line. Cheap; guards may nest.
    class LineGuard {
    public:
        LineGuard();
        ~LineGuard();
        LineGuard(const LineGuard &) = delete;
        LineGuard &operator=(const LineGuard &) = delete;
    };

private:
    double m_timeout;
    QElapsedTimer m_clock;
    Reason m_reason = None;
};

} // namespace orv
