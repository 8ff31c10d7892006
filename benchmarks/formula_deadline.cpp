// How late formula returns after its deadline passes, on the slowest tasks known for it: each
// task is solved once without a limit, then with deadlines at several fractions of that time
// and at 0.2 s; the row shows the full time and the worst wall time from the deadline to the
// return. Wall times, so run it on a quiet machine; build in Release.
//
//   formula_deadline
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "formula/formula_api.h"

namespace {

using Terms = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

struct Task {
  const char* name;
  Terms terms;
  int32_t count;
};

Terms RandomTerms(int count, int digits, unsigned seed) {
  std::mt19937 random(seed);
  Terms terms;
  for (int i = 0; i < count; ++i) {
    std::string term(1, static_cast<char>('1' + random() % 9));
    for (int d = 1; d < digits; ++d) term += static_cast<char>('0' + random() % 10);
    terms.push_back(term);
  }
  return terms;
}

std::vector<Task> Tasks() {
  std::vector<Task> tasks;
  tasks.push_back({"30 random terms of 30 digits", RandomTerms(30, 30, 1), 10});
  tasks.push_back({"64 random terms of 3 digits", RandomTerms(64, 3, 2), 10});
  Terms zeros(20, "0");
  zeros[3] = "1";
  zeros[19] = "7";
  tasks.push_back({"mostly zeros", zeros, 10});
  tasks.push_back({"factorials, 10000 wanted", {"1", "2", "6", "24", "120", "720", "5040"}, 10000});
  tasks.push_back(
      {"Catalan numbers, 10000 wanted", {"1", "1", "2", "5", "14", "42", "132", "429"}, 10000});
  tasks.push_back({"partitions, 2000 wanted",
                   {"1", "1", "2", "3", "5", "7", "11", "15", "22", "30", "42", "56"},
                   2000});
  return tasks;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
  std::printf("%-32s %10s %14s\n", "task", "full (ms)", "worst late (ms)");
  double worstAll = 0;
  for (const Task& task : Tasks()) {
    const Clock::time_point start = Clock::now();
    FormulaSolve(task.terms, task.count);
    const double full = Seconds(Clock::now() - start);
    double worst = 0;
    std::vector<double> limits;
    for (double f : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) limits.push_back(f * full);
    limits.push_back(0.2);
    for (double limit : limits) {
      for (int repeat = 0; repeat < 3; ++repeat) {
        const engine::Deadline deadline = engine::Deadline::After(limit);
        const engine::Result result = FormulaSolve(task.terms, task.count, deadline);
        const Clock::time_point end = Clock::now();
        if (result.status != engine::Status::GaveUp) continue;
        worst = std::max(worst, Seconds(end - deadline.When()));
      }
    }
    worstAll = std::max(worstAll, worst);
    std::printf("%-32s %10.2f %14.2f\n", task.name, 1000 * full, 1000 * worst);
  }
  std::printf("worst wall time from the deadline to the return: %.2f ms\n", 1000 * worstAll);
  return 0;
}
