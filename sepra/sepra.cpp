// sepra: continues a sequence puzzle run by run. See sepra.h for the pieces.
#include "sepra.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <istream>
#include <limits>
#include <utility>

namespace {

// 32-bit results wrap, as the task files expect; unsigned arithmetic wraps by definition.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// The low 32 bits of a wide count, as a signed number.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// A byte as a signed 8-bit value, whatever the signedness of char.
int SignedByte(char c) {
  int v = static_cast<uint8_t>(c);
  return v < 128 ? v : v - 256;
}
// The low 8 bits of v, read as a signed 8-bit value.
int32_t Signed8(int32_t v) {
  return SignedByte(static_cast<char>(static_cast<uint32_t>(v) & 0xFFu));
}
// The character with the low 8 bits of v.
char LowByte(int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFFu); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the number text begins with, as StrToNum does; false when it lies beyond 32 bits
// (value is then the nearest limit).
bool ParseNumber(const std::string& text, int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Stops growing just past the 32-bit range, so any number of digits is safe.
  const int64_t past = int64_t{std::numeric_limits<int32_t>::max()} + 2;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = std::min(past, magnitude * 10 + (text[i] - '0'));
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  const int64_t low = std::numeric_limits<int32_t>::min();
  const int64_t high = std::numeric_limits<int32_t>::max();
  value = static_cast<int32_t>(std::clamp(signedValue, low, high));
  return signedValue >= low && signedValue <= high;
}

// The code of a run's character: its digit value in a digit run, its signed byte in a letter
// run.
int32_t Code(bool letters, char c) { return letters ? SignedByte(c) : CharToNum(c); }

// The step from code a to code b: their difference reduced to a signed 8-bit number. For
// digits the difference lies within -9 to 9 and stays as it is.
int32_t StepOf(int32_t a, int32_t b) { return Signed8(b - a); }

// One column of a produced run: a decimal text for digits, one character for letters.
void AppendColumn(bool letters, int32_t v, std::string& out) {
  if (letters) {
    out += LowByte(v);
  } else {
    out += NumToStr(v);
  }
}

// a * b for a >= 0, held at the int64 limits instead of overflowing. Run lengths are counted
// without wrap-around: a wrapped length would turn a shrinking run into an enormous one.
int64_t SaturatingMul(int64_t a, int64_t b) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  if (a != 0 && (b > max / a || b < -max / a)) return b > 0 ? max : -max;
  return a * b;
}

// Reads bytes and turns a carriage return before a line feed into the line feed alone, so
// CR LF files read like LF files on every platform.
class TextReader {
 public:
  explicit TextReader(std::istream& in) : in_(in) {}

  // The next byte (0 to 255), or EOF at the end.
  int Get() {
    int c = in_.get();
    if (c == '\r' && in_.peek() == '\n') c = in_.get();
    return c;
  }

  // Reads one line up to its line feed, which is consumed and not stored. The whole line is
  // kept however long it is. False at the end of the file.
  bool GetLine(std::string& line) {
    line.clear();
    int c = Get();
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = Get()) {
      line += static_cast<char>(c);
    }
    return true;
  }

 private:
  std::istream& in_;
};

bool IsDigitCode(int c) { return c >= '0' && c <= '9'; }

// The runs of term, in order.
std::vector<std::string> CutRuns(const std::string& term) {
  std::vector<std::string> runs;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const std::size_t begin = pos;
    EtsiSeuraava(term, pos, KirjainVaiNumero(term[pos]) == 0 ? 1 : 0);
    runs.push_back(term.substr(begin, pos - begin));
  }
  return runs;
}

// Smallest period p from 1 to n div 2 with which, in every residue class of term indices modulo
// p and in every column, the codes step by a constant; 0 when there is none.
// REQUIRES: every run has the length of runs[0].
int32_t FindPeriod(const std::vector<std::string>& runs, bool letters) {
  const std::size_t n = runs.size();
  const std::size_t width = runs[0].size();
  std::size_t p = 1;
  std::size_t offset = 0;
  bool fits = true;
  while (p <= n / 2 && offset < p) {
    fits = true;
    for (std::size_t c = 0; c < width && fits; ++c) {
      const int32_t step =
          StepOf(Code(letters, runs[offset][c]), Code(letters, runs[p + offset][c]));
      for (std::size_t k = p + offset; k < n && fits; k += p) {
        fits = Code(letters, runs[k][c]) - Code(letters, runs[k - p][c]) == step;
      }
    }
    if (fits) {
      ++offset;  // this residue class is done; on with the next one of the same period
    } else {
      offset = 0;  // the period is given up; the next one starts again at class 0
      ++p;
    }
  }
  return fits && p <= n / 2 ? static_cast<int32_t>(p) : 0;
}

// The column cycle, for runs that all have one length.
RunRule FitColumnCycle(const std::vector<std::string>& runs, bool letters) {
  RunRule rule;
  rule.letters = letters;
  rule.period = FindPeriod(runs, letters);
  if (rule.period > 0) {
    rule.kind = RunRule::Kind::kColumnCycle;
    rule.runs = runs;
  } else {
    rule.why = runs.size() < 2 ? "a single run has nothing to step from"
                               : "no column cycle with a period of at most half the terms fits";
  }
  return rule;
}

// True when len(Gi) - len(G(i-1)) is the same for every i; dl is that difference.
bool LengthStep(const std::vector<std::string>& runs, int64_t& dl) {
  dl = static_cast<int64_t>(runs[1].size()) - static_cast<int64_t>(runs[0].size());
  for (std::size_t i = 2; i < runs.size(); ++i) {
    if (static_cast<int64_t>(runs[i].size()) - static_cast<int64_t>(runs[i - 1].size()) != dl) {
      return false;
    }
  }
  return true;
}

// The rules for runs that grow or shrink by dl (not 0): the inner step must fit, then the
// first-character step or else the carry-over step.
// REQUIRES: at least two runs, not all of one length.
RunRule FitGrowingRuns(const std::vector<std::string>& runs, int64_t dl, bool letters) {
  RunRule rule;
  rule.letters = letters;
  const std::size_t n = runs.size();
  std::size_t i0 = 0;
  while (runs[i0].size() < 2) ++i0;  // there is one, since the lengths differ
  const int32_t s = StepOf(Code(letters, runs[i0][0]), Code(letters, runs[i0][1]));
  for (const std::string& run : runs) {
    for (std::size_t c = 1; c < run.size(); ++c) {
      if (Code(letters, run[c]) - Code(letters, run[c - 1]) != s) {
        rule.why = "the runs grow or shrink, but the characters within them do not step evenly";
        return rule;
      }
    }
  }
  const std::string& last = runs[n - 1];
  rule.inner = s;
  rule.length = static_cast<int64_t>(last.size());
  rule.lengthStep = dl;

  const int32_t f = StepOf(Code(letters, runs[0][0]), Code(letters, runs[1][0]));
  bool fits = true;
  for (std::size_t i = 2; i < n && fits; ++i) {
    fits = Code(letters, runs[i][0]) - Code(letters, runs[i - 1][0]) == f;
  }
  if (fits) {
    rule.kind = RunRule::Kind::kFirstChar;
    rule.start = Code(letters, last[0]);
    rule.step = f;
    return rule;
  }

  const int32_t e = StepOf(Code(letters, runs[0].back()), Code(letters, runs[1][0]));
  for (std::size_t i = 2; i < n; ++i) {
    if (Code(letters, runs[i][0]) - Code(letters, runs[i - 1].back()) != e) {
      rule.why =
          "the runs grow or shrink, but neither their first characters nor the step from one "
          "run's end to the next run's start are even";
      return rule;
    }
  }
  rule.kind = RunRule::Kind::kCarryOver;
  rule.step = e;
  rule.cur = Code(letters, last.back());
  return rule;
}

}  // namespace

int KirjainVaiNumero(const char& c) { return IsDigit(c) ? 0 : 1; }

void EtsiSeuraava(const std::string& text, std::size_t& pos, int flag) {
  const int wanted = flag != 0 ? 0 : 1;  // the class KirjainVaiNumero gives for the run
  while (pos < text.size() && KirjainVaiNumero(text[pos]) == wanted) ++pos;
}

int32_t CharToNum(char c) { return StrToNum(std::string(1, c)); }

int32_t StrToNum(std::string text) {
  int32_t value = 0;
  ParseNumber(text, value);
  return value;
}

std::string NumToStr(int32_t number) { return std::to_string(number); }

Task ReadTask(std::istream& in) {
  TextReader reader(in);
  Task task;
  // The header, one character at a time: the digits of N, spaces (a tab does not count), the
  // digits of M. The character that ends M is dropped, so a well-formed header line ends there;
  // anything else on it is read as the first term line. At the end of the file each scan
  // simply stops, and a number without digits is 0.
  std::string nText;
  std::string mText;
  int c = reader.Get();
  for (; IsDigitCode(c); c = reader.Get()) nText += static_cast<char>(c);
  while (c == ' ') c = reader.Get();
  for (; IsDigitCode(c); c = reader.Get()) mText += static_cast<char>(c);
  task.n = StrToNum(nText);
  task.m = StrToNum(mText);
  // The terms, one whole line each, exactly as read (spaces included). Lines the file does not
  // hold are not stored: a huge N with a short file costs nothing.
  std::string line;
  for (int32_t t = 0; t < task.n && reader.GetLine(line); ++t) task.terms.push_back(line);
  return task;
}

std::string TermShape(const std::string& term) {
  std::string shape;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const bool digit = KirjainVaiNumero(term[pos]) == 0;
    shape += digit ? 'i' : 's';
    EtsiSeuraava(term, pos, digit ? 1 : 0);
  }
  return shape;
}

RunRule FitDigitRule(const std::vector<std::string>& runs) {
  RunRule rule;
  // A single run has no step to go by: the run position adds nothing.
  if (runs.size() < 2) {
    rule.why = "a single run has nothing to step from";
    return rule;
  }

  // Value step. A run whose value lies beyond 32 bits has no value to step by; the rules below
  // still read it digit by digit.
  std::vector<int32_t> values(runs.size());
  bool fits = true;
  for (std::size_t i = 0; i < runs.size() && fits; ++i) fits = ParseNumber(runs[i], values[i]);
  const int32_t d = WrapSub(values[1], values[0]);
  for (std::size_t i = 2; i < runs.size() && fits; ++i) {
    fits = WrapSub(values[i], values[i - 1]) == d;
  }
  if (fits) {
    rule.kind = RunRule::Kind::kValue;
    rule.start = values.back();
    rule.step = d;
    return rule;
  }

  int64_t dl = 0;
  if (!LengthStep(runs, dl)) {
    rule.why = "neither the values nor the run lengths step evenly";
    return rule;
  }
  if (dl == 0) return FitColumnCycle(runs, false);
  return FitGrowingRuns(runs, dl, false);
}

RunRule FitLetterRule(const std::vector<std::string>& runs) {
  bool sameLength = true;
  for (const std::string& run : runs) sameLength = sameLength && run.size() == runs[0].size();
  // With a single run this is the column cycle, which finds no period: nothing is added.
  if (sameLength) return FitColumnCycle(runs, true);
  int64_t dl = 0;
  if (!LengthStep(runs, dl)) {
    RunRule rule;
    rule.letters = true;
    rule.why = "the run lengths differ but do not step evenly";
    return rule;
  }
  return FitGrowingRuns(runs, dl, true);
}

bool AppendPart(RunRule& rule, int64_t j, std::string& answer, std::size_t limit) {
  switch (rule.kind) {
    case RunRule::Kind::kNone:
      return true;

    case RunRule::Kind::kValue:
      answer += NumToStr(WrapAdd(rule.start, WrapMul(Low32(j + 1), rule.step)));
      return answer.size() <= limit;

    case RunRule::Kind::kColumnCycle: {
      const int64_t n = static_cast<int64_t>(rule.runs.size());
      const int64_t p = rule.period;
      const int64_t t = n + j;
      // q: the last given term of t's residue class; it is at least p, as p <= n div 2.
      const int64_t q = (n - 1) - (n - 1 - t % p) % p;
      const int32_t k = Low32((t - q) / p);
      const std::string& runQ = rule.runs[static_cast<std::size_t>(q)];
      const std::string& runBefore = rule.runs[static_cast<std::size_t>(q - p)];
      for (std::size_t c = 0; c < runQ.size(); ++c) {
        const int32_t base = Code(rule.letters, runQ[c]);
        const int32_t step = StepOf(Code(rule.letters, runBefore[c]), base);
        AppendColumn(rule.letters, WrapAdd(base, WrapMul(k, step)), answer);
        if (answer.size() > limit) return false;
      }
      return true;
    }

    case RunRule::Kind::kFirstChar:
    case RunRule::Kind::kCarryOver: {
      // L = len(last) + (j + 1) x dl columns; none when L is 0 or below.
      const int64_t columns = rule.length + SaturatingMul(j + 1, rule.lengthStep);
      const bool carry = rule.kind == RunRule::Kind::kCarryOver;
      const int32_t base = carry ? WrapAdd(rule.step, rule.cur)
                                 : WrapAdd(rule.start, WrapMul(Low32(j + 1), rule.step));
      for (int64_t c = 0; c < columns; ++c) {
        // c stays below limit + 1, far inside 32 bits, since every column adds a character.
        AppendColumn(rule.letters, WrapAdd(base, WrapMul(Low32(c), rule.inner)), answer);
        if (answer.size() > limit) return false;
      }
      if (carry && columns > 0) {
        // The next answer carries on from the value just appended.
        const int32_t next = WrapAdd(base, WrapMul(Low32(columns - 1), rule.inner));
        rule.cur = rule.letters ? Signed8(next) : next;
      }
      return true;
    }
  }
  return true;
}

int32_t CycleStep(const RunRule& rule, int32_t r, std::size_t c) {
  const std::size_t from = static_cast<std::size_t>(r);
  const std::size_t to = from + static_cast<std::size_t>(rule.period);
  return StepOf(Code(rule.letters, rule.runs[from][c]), Code(rule.letters, rule.runs[to][c]));
}

std::size_t CycleWidth(const RunRule& rule) { return rule.runs.empty() ? 0 : rule.runs[0].size(); }

Solution SolveTaskFully(int32_t n, int32_t m, const std::vector<std::string>& terms,
                        std::size_t maxBytes) {
  Solution solution;
  const std::size_t given = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t present = std::min(given, terms.size());

  // Every term must have the shape of the first. Terms missing at the end of the file are
  // empty and have the empty shape; with no given term there is no run position at all.
  const std::string reference = present > 0 ? TermShape(terms[0]) : std::string();
  solution.shape = reference;
  bool sameShape = true;
  if (present < given && !reference.empty()) {
    sameShape = false;
    solution.otherShape.clear();  // a missing term is empty
  }
  for (std::size_t t = 0; t < present && sameShape; ++t) {
    std::string shape = TermShape(terms[t]);
    if (shape != reference) {
      sameShape = false;
      solution.otherShape = std::move(shape);
    }
  }
  solution.sameShape = sameShape;

  std::vector<RunRule>& rules = solution.rules;
  if (sameShape && !reference.empty()) {
    std::vector<std::vector<std::string>> runs(reference.size());
    for (std::size_t t = 0; t < present; ++t) {
      std::vector<std::string> cut = CutRuns(terms[t]);
      for (std::size_t g = 0; g < cut.size(); ++g) runs[g].push_back(std::move(cut[g]));
    }
    for (std::size_t g = 0; g < reference.size(); ++g) {
      rules.push_back(reference[g] == 'i' ? FitDigitRule(runs[g]) : FitLetterRule(runs[g]));
    }
  }

  // Answers are made one at a time, each run position appending its part in order; only
  // whole answers that fit in maxBytes (line ends included) are kept.
  std::string& text = solution.text;
  std::string answer;
  for (int64_t j = 0; j < m; ++j) {
    const std::size_t room = maxBytes - text.size();
    bool fits = room > 0;
    answer.clear();
    if (!fits) {
      // no room left, not even for a line end
    } else if (!sameShape) {
      answer = "00";  // the fixed answer when the terms differ in shape; no rule is tried
    } else {
      for (std::size_t g = 0; g < rules.size() && fits; ++g) {
        fits = AppendPart(rules[g], j, answer, room - 1);
      }
    }
    if (!fits || answer.size() > room - 1) {
      solution.cut = true;
      break;
    }
    text += answer;
    text += '\n';
    ++solution.answers;
  }
  return solution;
}

std::string SolveTask(int32_t n, int32_t m, const std::vector<std::string>& terms,
                      std::size_t maxBytes) {
  return SolveTaskFully(n, m, terms, maxBytes).text;
}

bool WriteAnswer(const std::string& path, const std::string& text) {
  std::ofstream out(path);  // text mode: "\n" becomes the platform's line end
  if (!out) return false;
  out << text;
  out.close();
  return !out.fail();
}

int SepraMain(int /*argc*/, char** /*argv*/) {
  std::ifstream file("sepra.luk", std::ios::binary);
  if (!file) return 1;
  const Task task = ReadTask(file);
  if (file.bad()) return 1;  // opened but unreadable, such as a folder of that name
  file.close();
  return WriteAnswer("sepra.kir", SolveTask(task.n, task.m, task.terms)) ? 0 : 2;
}
