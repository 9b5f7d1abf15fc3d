#include "commandstop.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/time.h>
#include <unistd.h>

namespace orv {

namespace {

// Written by the signal handlers, read by the check and the line guard.
volatile std::sig_atomic_t g_interrupted = 0;
volatile std::sig_atomic_t g_timedOut = 0;
volatile std::sig_atomic_t g_linesOpen = 0;       // LineGuards alive
volatile std::sig_atomic_t g_endPending = 0;      // a Reason to end with once no line is open
bool g_catching = false;
// Made when the handlers are installed: the handlers write them as they are.
char g_interruptedLine[96];
char g_timedOutLine[128];

void writeStderr(const char *text)
{
    // write may be called in a signal handler; stdio and Qt streams may not.
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void armAlarm(double seconds)
{
    itimerval t{};
    t.it_value.tv_sec = time_t(seconds);
    t.it_value.tv_usec = suseconds_t((seconds - double(t.it_value.tv_sec)) * 1e6);
    // A zero time would disarm the timer instead of firing it. 2.25 seconds gives 2 and 250000.
    if (t.it_value.tv_sec == 0 && t.it_value.tv_usec == 0)
        t.it_value.tv_usec = 1;
    ::setitimer(ITIMER_REAL, &t, nullptr);
}

void disarmAlarm()
{
    itimerval t{};
    ::setitimer(ITIMER_REAL, &t, nullptr);
}

[[noreturn]] void raiseSigint()
{
    std::signal(SIGINT, SIG_DFL);
    // Called from the SIGINT handler too, where SIGINT is blocked: raised
    // there it would wait for the handler's return, which never comes, and
    // the process would end by the status below instead of by the signal.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGINT);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(SIGINT);
    ::_exit(CommandStop::InterruptedStatus);
}

[[noreturn]] void finish(std::sig_atomic_t reason)
{
    if (reason == CommandStop::Interrupted) {
        writeStderr(g_interruptedLine);
        raiseSigint();
    }
    writeStderr(g_timedOutLine);
    ::_exit(1);
}

// Ends the process now, or as soon as the line being written is out.
void endSoon(std::sig_atomic_t reason)
{
    if (g_linesOpen > 0) {
        if (!g_endPending)
            g_endPending = reason;
        return;
    }
    finish(reason);
}

void onInterrupt(int)
{
    if (g_interrupted) {
        endSoon(CommandStop::Interrupted); // the second Ctrl+C
        return;
    }
    g_interrupted = 1;
    armAlarm(1.0);
}

void onAlarm(int)
{
    if (g_interrupted) {
        endSoon(CommandStop::Interrupted);
        return;
    }
    if (!g_timedOut) {
        // The time limit itself: ask the work to stop, and come back once more.
        g_timedOut = 1;
        armAlarm(1.0);
        return;
    }
    endSoon(CommandStop::TimedOut);
}

} // namespace

void CommandStop::catchInterrupt(const char *command)
{
    std::snprintf(g_interruptedLine, sizeof g_interruptedLine, "orvale %s: interrupted\n", command);
    std::snprintf(g_timedOutLine, sizeof g_timedOutLine,
                  "orvale %s: stopped: the time limit (--timeout) was reached\n", command);
    struct sigaction sa{};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = onAlarm;
    ::sigaction(SIGALRM, &sa, nullptr);
    g_catching = true;
}

void CommandStop::endInterrupted()
{
    raiseSigint();
}

CommandStop::CommandStop(double timeoutSeconds) : m_timeout(timeoutSeconds)
{
    g_timedOut = 0;
    m_clock.start();
    if (g_catching && m_timeout > 0)
        armAlarm(m_timeout);
}

CommandStop::~CommandStop()
{
    // After Ctrl+C the alarm stays armed as the backstop.
    if (g_catching && m_timeout > 0 && !g_interrupted)
        disarmAlarm();
}

bool CommandStop::shouldStop()
{
    // The first reason sticks: Ctrl+C after a timeout still reports TimedOut.
    if (m_reason != None)
        return true;
    if (g_interrupted)
        m_reason = Interrupted;
    else if (g_timedOut || (m_timeout > 0 && double(m_clock.elapsed()) >= m_timeout * 1000.0))
        m_reason = TimedOut;
    return m_reason != None;
}

int CommandStop::report(QTextStream &out, QTextStream &err, const QString &command)
{
    // From here on the command ends by itself: no handler is to say it again.
    if (g_catching) {
        std::signal(SIGINT, SIG_IGN);
        disarmAlarm();
    }
    out.flush();
    if (m_reason == Interrupted) {
        err << "orvale " << command << ": interrupted\n";
        err.flush();
        return InterruptedStatus;
    }
    err << "orvale " << command << ": stopped: the time limit of " << QString::number(m_timeout)
        << " s (--timeout) was reached\n";
    err.flush();
    return 1;
}

CommandStop::LineGuard::LineGuard()
{
    g_linesOpen = g_linesOpen + 1;
}

CommandStop::LineGuard::~LineGuard()
{
    g_linesOpen = g_linesOpen - 1;
    if (g_linesOpen == 0 && g_endPending)
        finish(g_endPending);
}

} // namespace orv
