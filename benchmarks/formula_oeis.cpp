// Measures formula on a file of integer sequences, one a line: a name, then the terms separated
// by commas ("A000045 ,0,1,1,2,3,5,"). The first `given` terms (15) are handed over, the next
// `wanted` (10) are compared. Prints, per family of the rule found, how many answers had the
// next term right and wrong and how many had every wanted term right; then the totals, the
// slowest sequences, and optionally the answers on random sequences, which should get no rule.
//
//   formula_oeis FILE [--given 15] [--wanted 10] [--random 1000] [--list wrong|none|right]
//                     [--dump 1]
// --given 0 gives every term of a line but the last `wanted`.
// --dump 1 prints every sequence's whole result (status, answer, rule, words, cost, spare, tree)
// and nothing else, so that two builds can be compared line by line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

struct Tally {
  int answered = 0, right = 0, wrong = 0, allRight = 0;
};

// The rule tree on one line, for --dump.
std::string TreeText(const engine::Rule& node) {
  std::ostringstream out;
  out << std::setprecision(17) << "{" << node.family << " " << node.name << " cost=" << node.cost
      << " spare=" << node.spare << " part=" << node.part.name << "/" << node.part.firstTerm << "/"
      << node.part.termStep << "/" << node.part.firstChar << "/" << node.part.charCount;
  for (const std::string& t : node.part.terms) out << "," << t;
  for (const auto& [key, value] : node.params) out << " [" << key << "=" << value << "]";
  out << " words=" << node.words;
  for (const engine::Rule& child : node.children) out << " " << TreeText(child);
  return out.str() + "}";
}

// Every field of a result but its time, on one line.
void Dump(const std::string& name, const std::vector<std::string>& terms,
          const engine::Result& result) {
  std::cout << std::setprecision(17) << name << " " << engine::StatusName(result.status) << " |";
  for (const std::string& t : terms) std::cout << " " << t;
  std::cout << " | answer";
  for (const std::string& t : result.answer) std::cout << " " << t;
  std::cout << " | rule " << result.rule << " | words " << result.explanation << " | via "
            << result.via << " | cost " << result.cost << " | spare " << result.spare << " | flags "
            << result.flags << " | tree " << TreeText(result.tree) << "\n";
}

bool dumping = false;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The family of a rule for the table: the root's name, and its child's for a transform.
std::string FamilyOf(const engine::Result& result) {
  const engine::Rule& tree = result.tree;
  if (tree.empty()) return "(no tree)";
  std::string name = tree.name;
  for (const auto& param : tree.params) {
    if (param.first == "from-term") name += "@start";
  }
  if (!tree.children.empty() && !tree.children[0].name.empty()) {
    name += "/" + tree.children[0].name;
    for (const auto& param : tree.children[0].params) {
      if (param.first == "from-term") name += "@start";
    }
  }
  return name;
}

void RandomSequences(int count, int given) {
  std::mt19937_64 random(20261217);
  // Three kinds: small numbers, growing numbers, and numbers of 1 to 30 digits.
  int rules = 0;
  for (int t = 0; t < count; ++t) {
    std::vector<std::string> terms;
    const int kind = t % 3;
    long long last = 0;
    for (int i = 0; i < given; ++i) {
      if (kind == 0) {
        terms.push_back(std::to_string(random() % 100));
      } else if (kind == 1) {
        last += 1 + static_cast<long long>(random() % 50);
        terms.push_back(std::to_string(last));
      } else {
        const int digits = 1 + static_cast<int>(random() % 30);
        std::string term(1, static_cast<char>('1' + random() % 9));
        for (int d = 1; d < digits; ++d) term += static_cast<char>('0' + random() % 10);
        terms.push_back(term);
      }
    }
    const engine::Result result = FormulaSolve(terms, 1);
    if (dumping) {
      Dump("random" + std::to_string(t), terms, result);
      continue;
    }
    if (result.status == engine::Status::Rule) {
      ++rules;
      std::cout << "random rule: " << result.rule << " on";
      for (const std::string& s : terms) std::cout << " " << s;
      std::cout << "\n";
    }
  }
  if (dumping) return;
  std::printf("random sequences: %d, with a rule: %d (%.2f%%)\n", count, rules,
              100.0 * rules / count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: formula_oeis FILE [--given N] [--wanted M] [--random K] [--list KIND]\n";
    return 2;
  }
  int given = 15, wanted = 10, randomCount = 0;
  std::string list;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--given") given = std::atoi(argv[i + 1]);
    if (flag == "--wanted") wanted = std::atoi(argv[i + 1]);
    if (flag == "--random") randomCount = std::atoi(argv[i + 1]);
    if (flag == "--list") list = argv[i + 1];
    if (flag == "--dump") dumping = std::atoi(argv[i + 1]) != 0;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  std::map<std::string, Tally> families;
  Tally total;
  int sequences = 0;
  std::vector<double> times;
  std::vector<std::pair<double, std::string>> slowest;
  std::string line;
  while (std::getline(file, line)) {
    std::stringstream in(line);
    std::string name, term;
    std::getline(in, name, ' ');
    std::vector<std::string> terms;
    while (std::getline(in, term, ',')) {
      if (!term.empty()) terms.push_back(term);
    }
    // --given 0: every term but the last `wanted` is given (puzzles of several lengths).
    const int take = given > 0 ? given : static_cast<int>(terms.size()) - wanted;
    if (take < 1 || static_cast<int>(terms.size()) < take + 1) continue;
    ++sequences;
    const std::vector<std::string> head(terms.begin(), terms.begin() + take);
    const std::vector<std::string> next(terms.begin() + take,
                                        terms.begin() + std::min<int>(take + wanted, terms.size()));
    const double start = CpuSeconds();
    const engine::Result result = FormulaSolve(head, static_cast<int32_t>(next.size()));
    const double seconds = CpuSeconds() - start;
    if (dumping) {
      Dump(name, head, result);
      continue;
    }
    times.push_back(seconds);
    slowest.emplace_back(seconds, name);
    std::string outcome = "none";
    if (result.status == engine::Status::Rule && !result.answer.empty()) {
      Tally& tally = families[FamilyOf(result)];
      ++tally.answered;
      ++total.answered;
      const bool right = result.answer[0] == next[0];
      outcome = right ? "right" : "wrong";
      (right ? tally.right : tally.wrong)++;
      (right ? total.right : total.wrong)++;
      if (result.answer == next) {
        ++tally.allRight;
        ++total.allRight;
      }
    }
    if (outcome == list) {
      std::cout << outcome << " " << name << " " << result.rule << " | " << result.explanation;
      if (!result.answer.empty())
        std::cout << " | next " << result.answer[0] << " want " << next[0];
      std::cout << "\n";
    }
  }
  if (dumping) {
    if (randomCount > 0) RandomSequences(randomCount, given);
    return 0;
  }
  std::printf("%-34s %8s %6s %6s %9s\n", "family", "answered", "right", "wrong", "all-right");
  for (const auto& [family, t] : families) {
    std::printf("%-34s %8d %6d %6d %9d\n", family.c_str(), t.answered, t.right, t.wrong,
                t.allRight);
  }
  std::printf("%-34s %8d %6d %6d %9d\n", "total", total.answered, total.right, total.wrong,
              total.allRight);
  std::printf("sequences: %d; right %.1f%%; wrong %.2f%% of answers\n", sequences,
              100.0 * total.right / std::max(sequences, 1),
              100.0 * total.wrong / std::max(total.answered, 1));
  std::sort(times.begin(), times.end());
  std::sort(slowest.rbegin(), slowest.rend());
  if (!times.empty()) {
    std::printf("CPU per sequence: median %.2f ms, worst %.2f ms (%s)\n",
                1000 * times[times.size() / 2], 1000 * times.back(), slowest[0].second.c_str());
  }
  if (randomCount > 0) RandomSequences(randomCount, given);
  return 0;
}
