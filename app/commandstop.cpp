/*
 * Stops long work in two stages: signal handlers and a clock set the state that shouldStop
 * reports, and an alarm a second later ends the process if the work has not finished. The flags
 * and the real-time timer belong to the whole process, so two CommandStop objects with limits must
 * not overlap.
 */
#include "commandstop.h"

#include <csignal>
#include <cstring>

#include <sys/time.h>
#include <unistd.h>

namespace orv {

namespace {

// Written by the signal handlers, read by the check.
volatile std::sig_atomic_t g_interrupted = 0;
volatile std::sig_atomic_t g_timedOut = 0;
// While false, the timer is left alone and a time limit rests on the clock in shouldStop.
bool g_catching = false;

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
    std::raise(SIGINT);
    ::_exit(130);
}

void onInterrupt(int)
{
    // The next Ctrl+C is not caught: it ends the process at once.
    std::signal(SIGINT, SIG_DFL);
    g_interrupted = 1;
    // Replaces a pending time limit, as there is one timer.
    armAlarm(1.0);
}

void onAlarm(int)
{
    if (g_interrupted) {
        writeStderr("orvale: interrupted\n");
        raiseSigint();
    }
    if (!g_timedOut) {
        // The time limit itself: ask the work to stop, and come back once more.
        g_timedOut = 1;
        armAlarm(1.0);
        return;
    }
    writeStderr("orvale: stopped: the time limit (--timeout) was reached\n");
    ::_exit(1);
}

} // namespace

void CommandStop::catchInterrupt()
{
    struct sigaction sa{};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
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

} // namespace orv
