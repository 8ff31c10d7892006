// A deadline passes at its time or when cancelled from anywhere, copies included; a ticker asks
// it only every so often and stays passed once it has.
#include "common/deadline.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(DeadlineTest, PassesAtItsTimeOrWhenACopyIsCancelled) {
  EXPECT_FALSE(Deadline().Passed());
  EXPECT_FALSE(Deadline().Limited());
  EXPECT_FALSE(Deadline::After(0).Limited()) << "zero seconds means no limit";
  EXPECT_TRUE(Deadline::At(Deadline::Clock::now() - std::chrono::seconds(1)).Passed());
  EXPECT_FALSE(Deadline::After(3600).Passed());

  const Deadline original = Deadline::After(3600);
  const Deadline copy = original;
  std::thread([copy] { copy.Cancel(); }).join();
  EXPECT_TRUE(original.Passed());
  EXPECT_FALSE(Deadline::After(3600).Passed()) << "another deadline is not cancelled";
}

TEST(DeadlineTest, ATickerAsksEveryNthTimeAndStaysPassed) {
  Deadline deadline;
  Ticker ticker(deadline, 4);
  deadline.Cancel();
  EXPECT_FALSE(ticker.Passed());
  EXPECT_FALSE(ticker.Passed());
  EXPECT_FALSE(ticker.Passed());
  EXPECT_TRUE(ticker.Passed()) << "the fourth call reads the deadline";
  EXPECT_TRUE(ticker.Passed());
}

}  // namespace
}  // namespace engine
