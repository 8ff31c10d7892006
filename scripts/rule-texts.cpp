// Prints what sepra's and Orvine's library calls say about generated tasks, one line per task:
// status, rule text and answer. Built from two source trees by compare-rule-texts.sh, so that
// the rule texts of a change can be compared with those before it.
//   rule-texts sepra COUNT SEED      tasks from the sepra tests' generator
//   rule-texts orvine FILE...        task files ("N M", then one term per line)
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "generated_tasks.h"
#include "orvine/orvine_api.h"
#include "sepra/sepra_api.h"

// The calls live in the engines' namespaces now and in the global one before: either builds.
namespace sepra {}
namespace orvine {}
using namespace sepra;   // NOLINT(google-build-using-namespace)
using namespace orvine;  // NOLINT(google-build-using-namespace)

namespace {

void Print(const engine::Result& r) {
  std::cout << engine::StatusName(r.status) << " | " << r.rule << " |";
  for (const std::string& a : r.answer) std::cout << ' ' << a;
  std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string which = argv[1];
  if (which == "sepra" && argc == 4) {
    sepratest::TaskGenerator generator(static_cast<uint32_t>(std::atoi(argv[3])));
    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) {
      const sepratest::GeneratedTask task = generator.Next();
      Print(SepraSolve(task.terms, task.count));
    }
    return 0;
  }
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    int n = 0;
    int m = 0;
    std::string line;
    if (!(in >> n >> m)) continue;
    std::getline(in, line);
    std::vector<std::string> terms;
    while (static_cast<int>(terms.size()) < n && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      terms.push_back(line);
    }
    Print(OrvineSolve(terms, m));
  }
  return 0;
}
