// The interrupt rule: a stop, once a scope's check has given it, is kept until
// that scope ends, whatever the check says afterwards; the scopes around it
// do not inherit it.
#include "interrupt.h"

#include <gtest/gtest.h>

#include <QThread>

using orv::InterruptScope;
using orv::interruptRequested;

namespace {

// Asks until the check has run (it runs at most every few milliseconds).
bool askUntilChecked(const int &checks)
{
    const int before = checks;
    bool stop = false;
    for (int i = 0; i < 200 && checks == before; ++i) {
        stop = interruptRequested();
        if (checks == before)
            QThread::msleep(2);
    }
    EXPECT_GT(checks, before) << "the check never ran";
    return stop;
}

TEST(InterruptRule, AStopIsKeptUntilItsScopeEnds)
{
    int outerChecks = 0;
    InterruptScope outer([&] {
        ++outerChecks;
        return false;
    });
    {
        int checks = 0;
        bool answer = true; // stop once, then never again
        InterruptScope inner([&] {
            ++checks;
            const bool a = answer;
            answer = false;
            return a;
        });
        EXPECT_TRUE(askUntilChecked(checks));
        EXPECT_TRUE(inner.interrupted());
        // Long after: the check would say to go on, but is not even asked.
        QThread::msleep(40);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(interruptRequested());
        EXPECT_EQ(checks, 1);
    }
    // Its enclosing scope goes on as its own check says.
    QThread::msleep(40);
    EXPECT_FALSE(askUntilChecked(outerChecks));
    EXPECT_FALSE(outer.interrupted());
}

// A command's time limit and Ctrl+C reach the work of the scopes opened
// inside its own (a window's load, a form's work), which answer first.
TEST(InterruptRule, AScopeReachingInnerScopesStopsTheirWork)
{
    for (const auto reach : {InterruptScope::Reach::ThisScope, InterruptScope::Reach::AndInnerScopes}) {
        const bool reaches = reach == InterruptScope::Reach::AndInnerScopes;
        SCOPED_TRACE(reaches ? "reaching inner scopes" : "for its own work only");
        int outerChecks = 0;
        InterruptScope command([&] {
            ++outerChecks;
            return true;
        }, reach);
        int innerChecks = 0;
        InterruptScope form([&] {
            ++innerChecks;
            return false;
        });
        bool stopped = false;
        for (int i = 0; i < 20 && !stopped; ++i) {
            stopped = interruptRequested();
            QThread::msleep(5);
        }
        EXPECT_EQ(stopped, reaches);
        EXPECT_GT(innerChecks, 0) << "the inner scope answers first";
        EXPECT_EQ(outerChecks > 0, reaches);
        EXPECT_FALSE(form.interrupted()) << "its own check never asked to stop";
        EXPECT_EQ(command.interrupted(), reaches);
    }
}

TEST(InterruptRule, WithoutAScopeNothingStops)
{
    EXPECT_FALSE(interruptRequested());
    int checks = 0;
    {
        InterruptScope scope([&] {
            ++checks;
            return true;
        });
        EXPECT_TRUE(askUntilChecked(checks));
    }
    EXPECT_FALSE(interruptRequested()) << "a stop ends with its scope";
}

} // namespace
