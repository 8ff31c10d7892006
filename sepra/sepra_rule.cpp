/*
 * Turns a fitted RunRule into an engine::Rule node and prints nodes as a sentence or as short rule
 * text. RunRuleNode stores the kind as the node's family and each number as named text parameters,
 * then has Words read them back for the node's sentence. RunRuleText and CopiesRuns later work
 * from the same parameters without the RunRule. Parameter names, their order and the signed number
 * format are therefore shared between writer and readers and must change together.
 */
#include "sepra_rule.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/bits.h"
#include "common/column_rules.h"
#include "task_reader.h"

namespace sepra {

namespace {

using Kind = RunRule::Kind;

// The kinds that are rules: all but kNone.
constexpr int kRuleKinds = 4;

// A step with its sign: "+1", "-2", "+0".
std::string Signed(int64_t step) { return (step < 0 ? "" : "+") + std::to_string(step); }

// A parameter's number.
long long Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// "goes up by 2", "goes down by 1", "stays the same".
std::string Change(long long step) {
  if (step == 0) return "stays the same";
  // The direction is in the words, so the amount is printed without its sign: -2 becomes "goes
  // down by 2".
  return (step > 0 ? "goes up by " : "goes down by ") + std::to_string(step > 0 ? step : -step);
}

// Lists and shows at most this many classes and columns of a column cycle, then "...".
constexpr std::size_t kShown = 6;

// The column steps of class r (of width columns each), joined by commas.
std::string ClassSteps(const std::vector<std::string>& steps, std::size_t width, std::size_t r) {
  std::string text;
  // The steps lie in one flat list, class after class: with width 3, column 2 of class 1 is at
  // index 5.
  for (std::size_t c = 0; c < width; ++c) {
    if (c == kShown) return text + ",...";
    if (c > 0) text += ",";
    text += steps[r * width + c];
  }
  return text;
}

// The steps of every class, classes split by " | ".
std::string AllSteps(const std::vector<std::string>& steps, std::size_t width, std::size_t period) {
  std::string text;
  for (std::size_t r = 0; r < period; ++r) {
    // Shortens the text only; the node keeps every step, and its cost counts them all.
    if (r == kShown) return text + " | ...";
    if (r > 0) text += " | ";
    text += ClassSteps(steps, width, r);
  }
  return text;
}

// The words of a node's rule, without the run position's name.
std::string Words(const engine::Rule& node) {
  const bool letters = engine::Param(node, "runs") == "letters";
  const std::string unit = letters ? "character code" : "digit";
  // A family that is no run rule kind, such as kRunPositionsFamily, matches no case and gives
  // empty words.
  switch (static_cast<Kind>(node.family)) {
    case Kind::kNone:
      return "no rule fits (" + engine::Param(node, "why") + "), so it adds nothing";
    case Kind::kValue:
      return "the number " + Change(Number(engine::Param(node, "step"))) + " from term to term";
    case Kind::kColumnCycle: {
      const std::vector<std::string> steps = engine::Params(node, "step");
      const std::size_t period = static_cast<std::size_t>(Number(engine::Param(node, "period")));
      const std::size_t width = static_cast<std::size_t>(Number(engine::Param(node, "width")));
      // Comparing texts is enough, as Signed writes a given number in just one way. A column cycle
      // node must hold at least one step, because front() is read below without a check.
      const bool one = std::all_of(steps.begin(), steps.end(),
                                   [&](const std::string& s) { return s == steps.front(); });
      const long long step = Number(steps.front());
      // With period 1 each term follows directly from the one before, so the words leave out the
      // cycle.
      if (period == 1) {
        if (one) return "each " + unit + " " + Change(step) + " from term to term";
        return "each column's " + unit + " steps by its own amount from term to term (" +
               ClassSteps(steps, width, 0) + ")";
      }
      const std::string cycle = "the terms go in a cycle of " + std::to_string(period) + "; ";
      if (one) return cycle + "each " + unit + " " + Change(step) + " from one cycle to the next";
      return cycle + "each column's " + unit +
             " steps by its own amount from one cycle to the next (" +
             AllSteps(steps, width, period) + ")";
    }
    case Kind::kFirstChar:
    case Kind::kCarryOver: {
      const long long dl = Number(engine::Param(node, "grow"));
      std::string words = "each run is " + std::to_string(dl > 0 ? dl : -dl) +
                          (dl > 0 ? " longer" : " shorter") + " than the one before, each " + unit +
                          " within a run " + Change(Number(engine::Param(node, "inner"))) +
                          " from the one before, ";
      // The two growing kinds differ in what the step is measured from: the first character of the
      // previous run here, its last character for a carry-over.
      if (static_cast<Kind>(node.family) == Kind::kFirstChar) {
        return words + "and the first " + unit + " " +
               Change(Number(engine::Param(node, "first"))) + " from run to run";
      }
      return words + "and each run starts " + engine::Param(node, "carry") +
             " from where the one before ended";
    }
  }
  return std::string();
}

// The runs the value step predicted: two fix it, and it must write every later run as given
// (a run written with leading zeros is not what the rule writes).
int ValueSpare(const std::vector<std::string>& runs, int32_t step) {
  const int n = static_cast<int>(runs.size());
  return engine::SpareTerms(n, 2, 1, [&](int t) {
    // Added in 64 bits so that a sum beyond int32_t shows up: 2147483647 with step +1 fails the
    // comparison with its own cast and counts as not predicted. The text must match as well, so
    // after "8" with step +1 a given "09" fails against the written "9".
    const int64_t next = int64_t{StrToNum(runs[t - 1])} + step;
    return next == static_cast<int32_t>(next) && NumToStr(static_cast<int32_t>(next)) == runs[t];
  });
}

}  // namespace

const char* RunRuleName(RunRule::Kind kind) {
  switch (kind) {
    case Kind::kNone:
      return "none";
    case Kind::kValue:
      return "value-step";
    case Kind::kColumnCycle:
      return "column-cycle";
    case Kind::kFirstChar:
      return "first-step";
    case Kind::kCarryOver:
      return "carry-over";
  }
  return "none";
}

engine::Rule RunRuleNode(const RunRule& rule, std::size_t position,
                         const std::vector<std::string>& runs) {
  engine::Rule node;
  // The readers cast the family back to a kind to choose their wording and which parameters to
  // look up.
  node.family = static_cast<int>(rule.kind);
  node.name = RunRuleName(rule.kind);
  const std::string runsOf = rule.letters ? "letters" : "digits";
  // Positions count from 0 in code and from 1 in text, in line with the "run1:" labels Report
  // writes.
  node.part.name = "run " + std::to_string(position + 1) + " (" + runsOf + ")";
  node.part.terms = runs;
  node.params.emplace_back("runs", runsOf);
  const int n = static_cast<int>(runs.size());
  double numbers = 0;  // the bits of the rule's numbers
  switch (rule.kind) {
    case Kind::kNone:
      node.params.emplace_back("why", rule.why);
      break;
    case Kind::kValue:
      node.params.emplace_back("step", Signed(rule.step));
      numbers = engine::IntegerBits(rule.step);
      node.spare = ValueSpare(runs, rule.step);
      break;
    case Kind::kColumnCycle: {
      // Period and width are stored because the step parameters form one flat list, which the
      // readers can split into classes only with these two numbers.
      node.params.emplace_back("period", std::to_string(rule.period));
      node.params.emplace_back("width", std::to_string(CycleWidth(rule)));
      numbers = engine::IntegerBits(rule.period);
      // Class by class and then column by column is the order ClassSteps indexes. With period 2
      // and width 2, the steps +2, +2, +2, +3 print as "+2,+2 | +2,+3".
      for (int32_t r = 0; r < rule.period; ++r) {
        for (std::size_t c = 0; c < CycleWidth(rule); ++c) {
          const int32_t step = CycleStep(rule, r, c);
          node.params.emplace_back("step", Signed(step));
          numbers += engine::IntegerBits(step);
        }
      }
      // The first two periods fix each class's start and step; every later run was checked.
      node.spare = std::max(0, n - 2 * rule.period);
      break;
    }
    case Kind::kFirstChar:
    case Kind::kCarryOver: {
      const bool carry = rule.kind == Kind::kCarryOver;
      node.params.emplace_back("grow", Signed(rule.lengthStep));
      node.params.emplace_back("inner", Signed(rule.inner));
      // The parameter's name depends on the kind, so a reader must ask for "carry" or "first" to
      // match the family.
      node.params.emplace_back(carry ? "carry" : "first", Signed(rule.step));
      numbers = engine::IntegerBits(rule.lengthStep) + engine::IntegerBits(rule.inner) +
                engine::IntegerBits(rule.step);
      // Two runs fix the length, its step and the steps; every later run was checked.
      node.spare = std::max(0, n - 2);
      break;
    }
  }
  // A position without a rule keeps the node's initial cost; the others pay for the choice among
  // the four kinds plus the bits of their numbers.
  if (rule.kind != Kind::kNone) node.cost = engine::ChoiceBits(kRuleKinds) + numbers;
  // Has to follow the switch, since Words reads the parameters added there.
  node.words = node.part.name + ": " + Words(node);
  return node;
}

std::string RunRuleText(const engine::Rule& node) {
  const std::string kind = engine::Param(node, "runs");
  const bool letters = kind == "letters";
  // Reads only the node's parameters, so the text can be printed at any time after the node is
  // built.
  switch (static_cast<Kind>(node.family)) {
    case Kind::kNone:
      return kind + " none";
    case Kind::kValue:
      return "digits step " + engine::Param(node, "step");
    case Kind::kColumnCycle: {
      const std::vector<std::string> steps = engine::Params(node, "step");
      const std::size_t period = static_cast<std::size_t>(Number(engine::Param(node, "period")));
      const std::size_t width = static_cast<std::size_t>(Number(engine::Param(node, "width")));
      const std::string columns = letters ? "letters" : "digit columns";
      // A period of 1 is left unsaid: "letters step +1" rather than "letters period 1 step +1".
      if (period == 1) return columns + " step " + ClassSteps(steps, width, 0);
      return columns + " period " + std::to_string(period) + " step " +
             AllSteps(steps, width, period);
    }
    case Kind::kFirstChar:
    case Kind::kCarryOver: {
      const bool carry = static_cast<Kind>(node.family) == Kind::kCarryOver;
      // Gives for example "digits grow +1 inner +1 carry +1"; the word before the last number
      // tells the two growing kinds apart.
      return kind + " grow " + engine::Param(node, "grow") + " inner " +
             engine::Param(node, "inner") + (carry ? " carry " : " first ") +
             engine::Param(node, carry ? "carry" : "first");
    }
  }
  return kind;
}

bool CopiesRuns(const engine::Rule& node) {
  const Kind kind = static_cast<Kind>(node.family);
  // Growing kinds and kNone are never copies, whatever their steps.
  if (kind != Kind::kValue && kind != Kind::kColumnCycle) return false;
  const std::vector<std::string> steps = engine::Params(node, "step");
  // Matches the exact text Signed writes for zero, so another spelling of zero there would make
  // this false for every copying rule. It checks the full list of steps, including those the
  // printed text cuts off.
  return std::all_of(steps.begin(), steps.end(), [](const std::string& s) { return s == "+0"; });
}

}  // namespace sepra
