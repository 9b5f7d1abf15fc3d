// The three error modes of the handlers, as the Steps helper carries them out.
#include "steps.h"

#include <gtest/gtest.h>

using orv::Error;
using orv::Result;
using orv::Status;
using orv::Steps;

namespace {

// Pins down what Steps does with good and failed results in its three modes. The helpers here make
// the results, and passing one to the Steps object gives something that tests as true only on
// success and holds the value of a Result. When continuing on failure, the error is kept as
// pending; when reporting, it goes to a callback; when handled, the callback's Flow answer decides
// whether the routine has ended. The last test switches modes on one object.
Result<int> good(int v) { return v; }
Result<int> bad(int number) { return orv::makeError(number, QStringLiteral("failure %1").arg(number)); }
Status badStatus(int number) { return orv::makeError(number, QStringLiteral("failure %1").arg(number)); }

TEST(StepsContinueOnFailure, AFailedStepIsSkippedAndStaysPending)
{
    Steps s = Steps::continueOnFailure();
    int target = 7;
    if (auto v = s(bad(3024)))
        target = *v; // an assignment of a failed step does not happen
    EXPECT_EQ(target, 7);
    ASSERT_TRUE(s.failed());
    EXPECT_EQ(s.pending().number, 3024);
    // A success delivers its value even while an error is pending: target goes from 7 to 5 and
    // 3024 stays.
    if (auto v = s(good(5)))
        target = *v;
    EXPECT_EQ(target, 5);
    EXPECT_TRUE(s.failed()) << "a later success does not clear the pending error";
    EXPECT_EQ(s.pending().number, 3024);
    EXPECT_FALSE(s.ended());
}

TEST(StepsContinueOnFailure, TheLastFailureIsTheOnePending)
{
    Steps s = Steps::continueOnFailure();
    EXPECT_FALSE(s(badStatus(13)));
    EXPECT_FALSE(s(badStatus(94)));
    // There is one pending error, not a queue: 94 has replaced 13.
    EXPECT_EQ(s.pending().number, 94);
    s.clear();
    EXPECT_FALSE(s.failed());
}

TEST(StepsReportAndContinue, EachFailureIsReportedOnceAndTheRoutineGoesOn)
{
    std::vector<QString> shown;
    Steps s = Steps::reportAndContinue([&](const Error &e) { shown.push_back(e.description); });
    EXPECT_TRUE(s(Status()));
    EXPECT_FALSE(s(bad(3265)).has_value());
    EXPECT_EQ(s(good(1)), std::optional<int>(1));
    // fail() takes an error the routine found by itself, with no result to unwrap, and it reaches
    // the same callback.
    s.fail(orv::makeError(5, QStringLiteral("own check")));
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("failure 3265"), QStringLiteral("own check")}));
    EXPECT_FALSE(s.ended());
}

TEST(StepsHandled, TheHandlerDecidesWhetherToGoOn)
{
    std::vector<int> seen;
    Steps s = Steps::handled([&](const Error &e) {
        seen.push_back(e.number);
        return e.number == 3024 ? Steps::Flow::End : Steps::Flow::Next;
    });
    EXPECT_FALSE(s(badStatus(35602)));
    EXPECT_FALSE(s.ended()) << "Next: the routine goes on with the next step";
    EXPECT_FALSE(s(bad(3024)).has_value());
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(seen, (std::vector<int>{35602, 3024}));
}

TEST(StepsSwitching, SwitchingModesClearsThePendingError)
{
    int reports = 0;
    Steps s = Steps::reportAndContinue([&](const Error &) { ++reports; });
    EXPECT_FALSE(s(badStatus(3032)));
    EXPECT_EQ(reports, 1);
    s.switchToContinueOnFailure();
    EXPECT_FALSE(s.failed());
    EXPECT_FALSE(s(badStatus(3032))); // not reported any more
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(s.failed());
    // The pending 3032 is dropped, not handed to the new callback; otherwise the next failure
    // would bring reports to 3, not 2.
    s.switchToReportAndContinue([&](const Error &) { ++reports; });
    EXPECT_FALSE(s.failed());
    EXPECT_FALSE(s(badStatus(3032)));
    EXPECT_EQ(reports, 2);
}

} // namespace
