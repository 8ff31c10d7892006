// Random sepra tasks of the kinds its rules meet: runs that step, cycle, grow or shrink, with
// noise, shape mismatches, empty terms and bytes above 127 mixed in. Deterministic per seed.
#ifndef TESTS_SEPRA_GENERATED_TASKS_H
#define TESTS_SEPRA_GENERATED_TASKS_H

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sepratest {

struct GeneratedTask {
  std::vector<std::string> terms;
  int32_t count = 0;
};

class TaskGenerator {
 public:
  explicit TaskGenerator(uint32_t seed) : random_(seed) {}

  GeneratedTask Next() {
    GeneratedTask task;
    const int n = Pick(1, 9);
    task.count = Pick(0, 6);
    const int positions = Pick(0, 3);
    const bool digitsFirst = Pick(0, 1) == 1;
    task.terms.assign(static_cast<std::size_t>(n), std::string());
    for (int g = 0; g < positions; ++g) {
      const bool digits = (g % 2 == 0) == digitsFirst;
      const std::vector<std::string> runs = Runs(n, digits);
      for (int t = 0; t < n; ++t) task.terms[t] += runs[t];
    }
    // Now and then one term is spoilt: another shape, or a character changed.
    if (Pick(0, 9) == 0) {
      std::string& term = task.terms[Pick(0, n - 1)];
      term = Pick(0, 1) == 0 ? term + "7" : std::string("x") + term;
    }
    return task;
  }

  // One run sequence of n runs, all digits or all letters.
  std::vector<std::string> Runs(int n, bool digits) {
    std::vector<std::string> runs(static_cast<std::size_t>(n));
    const std::string alphabet = digits ? "0123456789" : Letters();
    // A character some steps from a base one: digits wrap within 0 to 9, letters keep their
    // code's low 8 bits but never turn into digits.
    auto at = [&](int base, int offset) { return Char(digits, alphabet, base, offset); };
    switch (Pick(0, 5)) {
      case 0: {  // every column steps by its own amount, with a period
        const int width = Pick(1, 3);
        const int period = Pick(1, 3);
        std::vector<int> base(static_cast<std::size_t>(period * width));
        std::vector<int> step(base.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
          base[i] = Pick(0, static_cast<int>(alphabet.size()) - 1);
          step[i] = Pick(-1, 1);
        }
        for (int t = 0; t < n; ++t) {
          for (int c = 0; c < width; ++c) {
            const std::size_t i = static_cast<std::size_t>((t % period) * width + c);
            runs[t] += at(base[i], (t / period) * step[i]);
          }
        }
        break;
      }
      case 1: {  // runs that grow or shrink, their characters stepping within
        const int length = Pick(1, 4);
        const int dl = Pick(-1, 2);
        const int inner = Pick(-1, 1);
        const int first = Pick(0, static_cast<int>(alphabet.size()) - 1);
        const int firstStep = Pick(-1, 1);
        for (int t = 0; t < n; ++t) {
          const int len = std::max(1, length + t * dl);
          for (int c = 0; c < len; ++c) runs[t] += at(first, t * firstStep + c * inner);
        }
        break;
      }
      case 2: {  // values that step (digits) or a constant run
        const int start = Pick(0, 120);
        const int step = Pick(-3, 9);
        for (int t = 0; t < n; ++t) {
          runs[t] = digits ? std::to_string(std::max(0, start + t * step)) : alphabet.substr(0, 2);
        }
        break;
      }
      case 3: {  // all equal but the last
        const std::string same = Random(alphabet, Pick(1, 3));
        for (int t = 0; t < n; ++t) runs[t] = same;
        runs[n - 1] = Random(alphabet, static_cast<int>(same.size()));
        break;
      }
      default:  // noise of one width
      {
        const int width = Pick(1, 3);
        for (int t = 0; t < n; ++t) runs[t] = Random(alphabet, width);
      }
    }
    return runs;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  // Letters, spaces, signs and bytes above 127: everything sepra counts as a letter.
  static std::string Letters() { return "abcxyzAZ -.{~\x7f\x80\x81\xc8\xfe\xff"; }

  static char Char(bool digits, const std::string& alphabet, int base, int offset) {
    const char from = alphabet[static_cast<std::size_t>(base) % alphabet.size()];
    if (digits) return static_cast<char>('0' + (((from - '0' + offset) % 10) + 10) % 10);
    const char c = static_cast<char>(static_cast<unsigned char>(from) + offset);
    if (c == '\n' || c == '\r') return '_';  // a task file cannot hold them inside a term
    return c >= '0' && c <= '9' ? static_cast<char>(c + 10) : c;
  }

  static char Clamp(const std::string& alphabet, int i) {
    const int size = static_cast<int>(alphabet.size());
    return alphabet[static_cast<std::size_t>(((i % size) + size) % size)];
  }

  std::string Random(const std::string& alphabet, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Clamp(alphabet, Pick(0, 99));
    return text;
  }

  std::mt19937 random_;
};

}  // namespace sepratest

#endif  // TESTS_SEPRA_GENERATED_TASKS_H
