// Every engine at once within a time limit: an engine still working at the limit gives up and
// never wins; the others' answers stand.
#include "timed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fake_engines.h"

namespace nextterm {
namespace {

// An engine that answers only once the test lets it.
struct Gate {
  // Guards `open`. The flag is changed under this lock so that a waiting thread cannot miss the
  // change between testing it and going to sleep.
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
};

TEST(TimedTest, AnEngineStillWorkingAtTheLimitGivesUpAndTheOthersStand) {
  // Static because the slow engine is still running when the solver returns and may touch the gate
  // after this function has ended.
  static Gate gate;
  std::vector<Engine> engines = {
      {"slow",
       [](const std::vector<std::string>& terms, int32_t count, const engine::Deadline&) {
         std::unique_lock<std::mutex> lock(gate.mutex);
         // The predicate is tested again after each wake-up, so a spurious one does not let the
         // engine through.
         gate.opened.wait(lock, [] { return gate.open; });
         engine::Result r = StepEngine(terms, count, engine::Deadline());
         r.answer = {"999"};  // would win as the first engine, were it in time
         return r;
       },
       false, /*keepsDeadline=*/false},
      {"step", StepEngine, false}};
  std::vector<std::string> progressed;
  TimedOptions options;
  options.seconds = 0.3;
  options.progressAfter = 0;
  // Each call overwrites the list, so what remains is the last report: by then the step engine is
  // done and only the slow one is working.
  options.progress = [&](double, const std::vector<std::string>& working) { progressed = working; };
  const Report report = SolvePuzzleTimed({"2", "4", "6"}, 1, engines, options);
  EXPECT_EQ(engine::Status::GaveUp, report.engines[0].result.status);
  EXPECT_NE(std::string::npos, report.engines[0].result.explanation.find("time limit"));
  ASSERT_EQ(1, report.best);
  EXPECT_EQ(std::vector<std::string>({"8"}), report.engines[1].result.answer);
  EXPECT_EQ(std::vector<std::string>({"slow"}), progressed);
  // Must be asked before the gate opens; afterwards the engine could finish at any moment and the
  // answer would depend on timing.
  EXPECT_TRUE(EnginesLeftRunning());
  {
    std::lock_guard<std::mutex> lock(gate.mutex);
    gate.open = true;
  }
  // Lets the engine left behind run to its end, so it does not stay blocked for the rest of the
  // test program.
  gate.opened.notify_all();
}

// This engine watches the deadline and returns by itself, so its own explanation must survive. The
// check looks for "levels", a word only the engine writes, since "time limit" could also come from
// the solver.
TEST(TimedTest, AnEngineThatKeepsTheDeadlineStopsWithWhatItKnows) {
  std::vector<Engine> engines = {
      {"patient",
       [](const std::vector<std::string>&, int32_t, const engine::Deadline& deadline) {
         int levels = 0;
         while (!deadline.Passed()) ++levels;
         engine::Result r;
         r.status = engine::Status::GaveUp;
         r.explanation = "stopped at the time limit after " + std::to_string(levels) + " levels";
         return r;
       },
       false},
      {"step", StepEngine, false}};
  TimedOptions options;
  options.seconds = 0.05;
  const Report report = SolvePuzzleTimed({"2", "4", "6"}, 1, engines, options);
  EXPECT_EQ(engine::Status::GaveUp, report.engines[0].result.status);
  EXPECT_NE(std::string::npos, report.engines[0].result.explanation.find("levels"))
      << report.engines[0].result.explanation;
  EXPECT_EQ(1, report.best);
}

TEST(TimedTest, QuickEnginesAnswerOnTheCallersThread) {
  // Static so that the lambda can write to it without a capture.
  static std::thread::id askedOn;
  std::vector<Engine> engines = {
      {"where",
       [](const std::vector<std::string>& terms, int32_t count, const engine::Deadline& d) {
         askedOn = std::this_thread::get_id();
         return StepEngine(terms, count, d);
       },
       false}};
  TimedOptions options;
  options.seconds = 2;
  const Report report = SolvePuzzleTimed({"2", "4", "6"}, 1, engines, options);
  EXPECT_EQ(0, report.best);
  EXPECT_EQ(std::this_thread::get_id(), askedOn);
}

// The engine always uses up whatever time it gets. It spends its first short slice on the caller's
// thread, gives up, and must then be called once more with the full limit, which makes two calls.
TEST(TimedTest, AnEngineCutShortOnTheCallersThreadIsAskedAgainWithTheWholeLimit) {
  // Atomic because the two calls may run on different threads.
  static std::atomic<int> calls{0};
  std::vector<Engine> engines = {
      {"patient",
       [](const std::vector<std::string>&, int32_t, const engine::Deadline& deadline) {
         ++calls;
         const auto start = std::chrono::steady_clock::now();
         while (!deadline.Passed()) std::this_thread::yield();
         engine::Result r;
         r.status = engine::Status::GaveUp;
         // The engine times its own call, so the figure shows how long a deadline it was handed.
         // The check asks for 0.2 of the 0.3 seconds to leave some slack.
         r.seconds =
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         return r;
       },
       false}};
  TimedOptions options;
  options.seconds = 0.3;
  const Report report = SolvePuzzleTimed({"2", "4", "6"}, 1, engines, options);
  EXPECT_EQ(2, calls.load());
  // The second call had the limit, not the slice it was first given.
  EXPECT_GE(report.engines[0].result.seconds, 0.2);
}

// Default options set no limit. The two runs are compared as text, which works only as long as
// that text shows no measured times.
TEST(TimedTest, WithoutALimitEveryEngineFinishesAsInTurn) {
  const std::vector<Engine> engines = FakeEngines();
  const Report timed = SolvePuzzleTimed({"2", "4", "6"}, 2, engines, TimedOptions());
  const Report plain = SolvePuzzle({"2", "4", "6"}, 2, engines);
  EXPECT_EQ(ReportToText(plain), ReportToText(timed));
}

}  // namespace
}  // namespace nextterm
