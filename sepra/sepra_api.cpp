#include "sepra_api.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

#include "sepra.h"

namespace {

// A step with its sign: "+1", "-2", "+0".
std::string Signed(int64_t step) { return (step < 0 ? "" : "+") + std::to_string(step); }

// "goes up by 2", "goes down by 1", "stays the same".
std::string Change(int64_t step) {
  if (step == 0) return "stays the same";
  return (step > 0 ? "goes up by " : "goes down by ") + std::to_string(step > 0 ? step : -step);
}

// A shape in words: "letters, digits"; "empty" for the empty shape.
std::string ShapeWords(const std::string& shape) {
  if (shape.empty()) return "empty";
  std::string words;
  for (char kind : shape) {
    if (!words.empty()) words += ", ";
    words += kind == 'i' ? "digits" : "letters";
  }
  return words;
}

// Lists and shows at most this many classes and columns of a column cycle, then "...".
constexpr std::size_t kShown = 6;

// The column steps of class r, joined by commas.
std::string ClassSteps(const RunRule& rule, int32_t r) {
  std::string steps;
  const std::size_t width = CycleWidth(rule);
  for (std::size_t c = 0; c < width; ++c) {
    if (c == kShown) return steps + ",...";
    if (c > 0) steps += ",";
    steps += Signed(CycleStep(rule, r, c));
  }
  return steps;
}

// The steps of every class, classes split by " | ".
std::string AllSteps(const RunRule& rule) {
  std::string steps;
  for (int32_t r = 0; r < rule.period; ++r) {
    if (static_cast<std::size_t>(r) == kShown) return steps + " | ...";
    if (r > 0) steps += " | ";
    steps += ClassSteps(rule, r);
  }
  return steps;
}

// True when every column of every class steps by the same amount; step is that amount.
bool OneStep(const RunRule& rule, int32_t& step) {
  step = CycleStep(rule, 0, 0);
  for (int32_t r = 0; r < rule.period; ++r) {
    for (std::size_t c = 0; c < CycleWidth(rule); ++c) {
      if (CycleStep(rule, r, c) != step) return false;
    }
  }
  return true;
}

// sepra's short text for one run position's rule.
std::string RuleText(const RunRule& rule) {
  const std::string kind = rule.letters ? "letters" : "digits";
  switch (rule.kind) {
    case RunRule::Kind::kNone:
      return kind + " none";
    case RunRule::Kind::kValue:
      return "digits step " + Signed(rule.step);
    case RunRule::Kind::kColumnCycle: {
      const std::string columns = rule.letters ? "letters" : "digit columns";
      if (rule.period == 1) return columns + " step " + ClassSteps(rule, 0);
      return columns + " period " + std::to_string(rule.period) + " step " + AllSteps(rule);
    }
    case RunRule::Kind::kFirstChar:
      return kind + " grow " + Signed(rule.lengthStep) + " inner " + Signed(rule.inner) +
             " first " + Signed(rule.step);
    case RunRule::Kind::kCarryOver:
      return kind + " grow " + Signed(rule.lengthStep) + " inner " + Signed(rule.inner) +
             " carry " + Signed(rule.step);
  }
  return kind;
}

// The same rule in words.
std::string RuleWords(const RunRule& rule) {
  const std::string unit = rule.letters ? "character code" : "digit";
  switch (rule.kind) {
    case RunRule::Kind::kNone:
      return std::string("no rule fits (") + rule.why + "), so it adds nothing";
    case RunRule::Kind::kValue:
      return "the number " + Change(rule.step) + " from term to term";
    case RunRule::Kind::kColumnCycle: {
      int32_t step = 0;
      const bool one = OneStep(rule, step);
      if (rule.period == 1) {
        if (one) return "each " + unit + " " + Change(step) + " from term to term";
        return "each column's " + unit + " steps by its own amount from term to term (" +
               ClassSteps(rule, 0) + ")";
      }
      const std::string cycle = "the terms go in a cycle of " + std::to_string(rule.period) + "; ";
      if (one) return cycle + "each " + unit + " " + Change(step) + " from one cycle to the next";
      return cycle + "each column's " + unit +
             " steps by its own amount from one cycle to the next (" + AllSteps(rule) + ")";
    }
    case RunRule::Kind::kFirstChar:
    case RunRule::Kind::kCarryOver: {
      const int64_t dl = rule.lengthStep;
      std::string words = "each run is " + std::to_string(dl > 0 ? dl : -dl) +
                          (dl > 0 ? " longer" : " shorter") + " than the one before, each " + unit +
                          " within a run " + Change(rule.inner) + " from the one before, ";
      if (rule.kind == RunRule::Kind::kFirstChar) {
        return words + "and the first " + unit + " " + Change(rule.step) + " from run to run";
      }
      return words + "and each run starts " + Signed(rule.step) +
             " from where the one before ended";
    }
  }
  return std::string();
}

// Why no task file can hold the task, or empty when one can.
std::string RefusalReason(const std::vector<std::string>& terms, int32_t count) {
  if (count < 0) return "fewer than 0 wanted terms (" + std::to_string(count) + ")";
  if (terms.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    return "more given terms than a task file's header can count";
  }
  for (std::size_t t = 0; t < terms.size(); ++t) {
    const std::string& term = terms[t];
    if (term.find('\n') != std::string::npos) {
      return "term " + std::to_string(t + 1) + " holds a line feed, which a task file cannot";
    }
    if (!term.empty() && term.back() == '\r') {
      return "term " + std::to_string(t + 1) +
             " ends in a carriage return, which a task file reads as part of the line end";
    }
  }
  return std::string();
}

// Fills result from a solved task.
void Report(const Solution& solution, std::size_t given, int32_t count, engine::Result& result) {
  std::size_t begin = 0;
  for (std::size_t end = solution.text.find('\n'); end != std::string::npos;
       end = solution.text.find('\n', begin)) {
    result.answer.push_back(solution.text.substr(begin, end - begin));
    begin = end + 1;
  }

  bool allFit = !solution.rules.empty();
  std::string words;
  if (!solution.sameShape) {
    allFit = false;
    words = "the terms differ in run shape (" + ShapeWords(solution.shape) + " against " +
            ShapeWords(solution.otherShape) + "), so every answer is the fixed 00";
  } else if (solution.rules.empty()) {
    words = given == 0 ? "no given terms, so every answer is empty"
                       : "every term is empty: no runs to continue, so every answer is empty";
  }
  for (std::size_t g = 0; g < solution.rules.size(); ++g) {
    const RunRule& rule = solution.rules[g];
    allFit = allFit && rule.kind != RunRule::Kind::kNone;
    const std::string position = std::to_string(g + 1);
    if (g > 0) {
      result.rule += "; ";
      words += "; ";
    }
    result.rule += "run" + position + ": " + RuleText(rule);
    words +=
        "run " + position + " (" + (rule.letters ? "letters" : "digits") + "): " + RuleWords(rule);
  }
  if (solution.cut) {
    allFit = false;
    words += "; only the first " + std::to_string(solution.answers) + " of " +
             std::to_string(count) + " answers fit in the answer file's size bound";
  }
  result.status = allFit ? engine::Status::Rule : engine::Status::NoRule;
  result.explanation = words;
}

}  // namespace

engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count) {
  return SepraSolve(terms, count, kMaxAnswerBytes);
}

engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count,
                          std::size_t maxBytes) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  result.engine = "sepra";
  result.cost = -1;
  const std::string refusal = RefusalReason(terms, count);
  if (!refusal.empty()) {
    result.status = engine::Status::Refused;
    result.explanation = refusal;
  } else {
    const Solution solution =
        SolveTaskFully(static_cast<int32_t>(terms.size()), count, terms, maxBytes);
    Report(solution, terms.size(), count, result);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}
