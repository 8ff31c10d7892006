#include "timed.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace nextterm {

namespace {

std::atomic<int> leftRunning{0};

// One engine's call, shared between its thread and the caller: whoever outlives the other
// frees it.
struct Slot {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;  // the caller went on without it
  EngineAnswer answer;
};

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// Quick engines answer on this thread, one after another, each within a short slice: most
// puzzles are done before any thread starts. An engine still working at the end of its slice is
// asked again from the start on a thread of its own, with the whole limit.
std::vector<std::shared_ptr<Slot>> StartEngines(const std::vector<std::string>& terms,
                                                int32_t count, const std::vector<Engine>& engines,
                                                const engine::Deadline& stop,
                                                std::chrono::steady_clock::time_point start) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::shared_ptr<Slot>> slots;
  // A tenth of a short limit at most, so that the engines after a slow one keep most of it.
  Clock::duration inlineTime = std::chrono::milliseconds(kInlineMilliseconds);
  if (stop.Limited()) inlineTime = std::min(inlineTime, (stop.When() - start) / 10);
  const Clock::time_point inlineEnd = start + inlineTime;
  for (const Engine& e : engines) {
    auto slot = std::make_shared<Slot>();
    slots.push_back(slot);
    if (!e.keepsDeadline || Clock::now() >= inlineEnd) continue;
    const engine::Deadline slice = engine::Deadline::At(std::min(inlineEnd, stop.When()));
    EngineAnswer answer = AskEngine(e, terms, count, slice);
    const bool cutShort =
        answer.result.status == engine::Status::GaveUp && slice.Passed() && !stop.Passed();
    if (cutShort) continue;
    slot->answer = std::move(answer);
    slot->finished = true;
  }
  for (size_t i = 0; i < engines.size(); ++i) {
    if (slots[i]->finished) continue;
    std::thread([slot = slots[i], e = engines[i], terms, count, stop] {
      EngineAnswer answer = AskEngine(e, terms, count, stop);
      std::lock_guard<std::mutex> lock(slot->mutex);
      slot->answer = std::move(answer);
      slot->finished = true;
      if (slot->abandoned) --leftRunning;
      slot->done.notify_all();
    }).detach();
  }
  return slots;
}

}  // namespace

bool EnginesLeftRunning() { return leftRunning.load() > 0; }

Report SolvePuzzleTimed(const std::vector<std::string>& terms, int32_t count,
                        const std::vector<Engine>& engines, const TimedOptions& options) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const bool limited = options.seconds > 0;
  // Every engine call holds the deadline and stops itself at the limit with what it knows. The
  // limit is for the whole answer: ranking and writing 100000 wanted terms take a good part of
  // a second, so the engines stop that much earlier.
  const double reserve = std::min(options.seconds * 0.75, count * kWriteSecondsPerTerm);
  const engine::Deadline stop = engine::Deadline::After(options.seconds - reserve);
  std::vector<std::shared_ptr<Slot>> slots = StartEngines(terms, count, engines, stop, start);
  // An engine gets a moment past the limit to notice it and report its own "gave-up"; one that
  // takes longer is left behind.
  const Clock::time_point deadline =
      limited ? stop.When() + std::chrono::milliseconds(kGraceMilliseconds)
              : Clock::time_point::max();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::vector<EngineAnswer> answers(engines.size());
  std::vector<bool> finished(engines.size(), false);
  for (;;) {
    std::vector<std::string> working;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (finished[i]) continue;
      std::unique_lock<std::mutex> lock(slots[i]->mutex);
      // Wait on the first unfinished engine a tenth of a second at most, then look again.
      if (working.empty()) {
        slots[i]->done.wait_until(lock,
                                  std::min(deadline, Clock::now() + std::chrono::milliseconds(100)),
                                  [&] { return slots[i]->finished; });
      }
      if (slots[i]->finished) {
        answers[i] = std::move(slots[i]->answer);
        finished[i] = true;
      } else {
        working.push_back(engines[i].name);
      }
    }
    if (working.empty() || Clock::now() >= deadline) break;
    if (options.progress && elapsed() >= options.progressAfter)
      options.progress(elapsed(), working);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (finished[i]) continue;
    stop.Cancel();
    {
      std::lock_guard<std::mutex> lock(slots[i]->mutex);
      if (slots[i]->finished) {  // it finished just now: take its answer after all
        answers[i] = std::move(slots[i]->answer);
        continue;
      }
      slots[i]->abandoned = true;
      ++leftRunning;
    }
    EngineAnswer& a = answers[i];
    a.result.engine = engines[i].name;
    a.result.status = engine::Status::GaveUp;
    a.result.explanation = "still working at the time limit of " + Seconds(options.seconds) + " s";
    a.result.seconds = elapsed();
  }
  return BuildReport(terms, count, engines, std::move(answers));
}

}  // namespace nextterm
