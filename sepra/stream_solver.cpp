// sepra's streaming solver.
#include "stream_solver.h"

#include <algorithm>
#include <utility>

#include "task_reader.h"

namespace sepra {

namespace {

// The number of runs of a term and the class of its first: a term's shape, since runs
// alternate. Calls each(run) for every run in order.
template <typename Each>
std::size_t ForEachRun(std::string_view term, Each each) {
  std::size_t runs = 0;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const bool digit = IsDigit(term[pos]);
    std::size_t end = pos + 1;
    while (end < term.size() && IsDigit(term[end]) == digit) ++end;
    each(term.substr(pos, end - pos));
    pos = end;
    ++runs;
  }
  return runs;
}

}  // namespace

void TaskSolver::AddTerm(std::string_view term) {
  if (present_ >= given_) return;
  ++present_;
  if (!sameShape_) return;
  if (present_ == 1) {
    shape_ = TermShape(std::string(term));
    wide_ = static_cast<int64_t>(shape_.size()) > given_;
    if (!wide_) {
      columns_.reserve(shape_.size());
      for (char kind : shape_) columns_.emplace_back(kind == 's');
    }
  }
  // Shapes alternate, so the same number of runs with the same first class is the same shape.
  const bool sameStart = term.empty() || shape_.empty() || IsDigit(term[0]) == (shape_[0] == 'i');
  std::size_t g = 0;
  const std::size_t runs = ForEachRun(term, [&](std::string_view run) {
    if (!wide_ && sameStart && g < columns_.size()) columns_[g].Add(run);
    ++g;
  });
  if (!sameStart || runs != shape_.size()) {
    sameShape_ = false;
    otherShape_ = TermShape(std::string(term));
    columns_.clear();
    std::vector<std::string>().swap(terms_);
    return;
  }
  if (wide_) terms_.emplace_back(term);
}

namespace {

// Rules packed one after another in a byte string, for tasks of millions of run positions:
// a kind byte and the rule's numbers in variable-length form, a column cycle with only the
// runs its answers are made from. Unpacked one at a time into a RunRule to make answers.
class PackedRules {
 public:
  void Add(const RunRule& rule) {
    bytes_ += static_cast<char>(static_cast<int>(rule.kind) | (rule.letters ? 8 : 0));
    switch (rule.kind) {
      case RunRule::Kind::kNone:
        return;
      case RunRule::Kind::kValue:
        PutSigned(rule.start);
        PutSigned(rule.step);
        return;
      case RunRule::Kind::kColumnCycle: {
        // An answer is made from a run among the last period runs (the last of its residue
        // class) and the run a period before it: the last two periods of runs find the same.
        const std::size_t n = rule.cells.size() / rule.width;
        const std::size_t p = static_cast<std::size_t>(rule.period);
        const std::size_t kept = 2 * p;  // at most n, as the period is at most n / 2
        PutUnsigned(rule.width);
        PutUnsigned(p);
        PutUnsigned(kept);
        bytes_.append(rule.cells, (n - kept) * rule.width, kept * rule.width);
        return;
      }
      case RunRule::Kind::kFirstChar:
      case RunRule::Kind::kCarryOver:
        PutSigned(rule.start);
        PutSigned(rule.step);
        PutSigned(rule.inner);
        PutSigned(rule.length);
        PutSigned(rule.lengthStep);
        // Last and of fixed size: the carry-over step changes it from answer to answer.
        for (int shift = 0; shift < 32; shift += 8) {
          bytes_ += static_cast<char>((static_cast<uint32_t>(rule.cur) >> shift) & 0xFFu);
        }
        return;
    }
  }

  // Calls each(RunRule&) with every rule in order while it returns true; a change it makes to
  // cur is kept for the next round. False when each returned false.
  template <class Each>
  bool ForEach(Each each) {
    std::size_t at = 0;
    while (at < bytes_.size()) {
      const int head = static_cast<unsigned char>(bytes_[at++]);
      rule_.kind = static_cast<RunRule::Kind>(head & 7);
      rule_.letters = (head & 8) != 0;
      switch (rule_.kind) {
        case RunRule::Kind::kNone:
          break;
        case RunRule::Kind::kValue:
          rule_.start = static_cast<int32_t>(GetSigned(at));
          rule_.step = static_cast<int32_t>(GetSigned(at));
          break;
        case RunRule::Kind::kColumnCycle: {
          rule_.width = static_cast<std::size_t>(GetUnsigned(at));
          rule_.period = static_cast<int32_t>(GetUnsigned(at));
          const std::size_t cells = static_cast<std::size_t>(GetUnsigned(at)) * rule_.width;
          rule_.cells.assign(bytes_, at, cells);
          at += cells;
          break;
        }
        case RunRule::Kind::kFirstChar:
        case RunRule::Kind::kCarryOver: {
          rule_.start = static_cast<int32_t>(GetSigned(at));
          rule_.step = static_cast<int32_t>(GetSigned(at));
          rule_.inner = static_cast<int32_t>(GetSigned(at));
          rule_.length = GetSigned(at);
          rule_.lengthStep = GetSigned(at);
          uint32_t cur = 0;
          for (int shift = 0; shift < 32; shift += 8) {
            cur |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at + shift / 8]))
                   << shift;
          }
          rule_.cur = static_cast<int32_t>(cur);
          const bool more = each(rule_);
          for (int shift = 0; shift < 32; shift += 8) {
            bytes_[at++] = static_cast<char>((static_cast<uint32_t>(rule_.cur) >> shift) & 0xFFu);
          }
          if (!more) return false;
          continue;
        }
      }
      if (!each(rule_)) return false;
    }
    return true;
  }

 private:
  void PutUnsigned(uint64_t v) {
    while (v >= 0x80) {
      bytes_ += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    bytes_ += static_cast<char>(v);
  }
  void PutSigned(int64_t v) {
    PutUnsigned((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  uint64_t GetUnsigned(std::size_t& at) const {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char byte = static_cast<unsigned char>(bytes_[at++]);
      v |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return v;
    }
  }
  int64_t GetSigned(std::size_t& at) const {
    const uint64_t v = GetUnsigned(at);
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }

  std::string bytes_;
  RunRule rule_;  // the rule unpacked last; its cells keep their room
};

// Whether the deadline, when there is one, has passed; asked at every `every`-th step only (a
// power of two), step 0 included.
bool Due(const engine::Deadline* deadline, uint64_t step, uint64_t every) {
  return deadline != nullptr && (step & (every - 1)) == 0 && deadline->Passed();
}

// What the deadline left of a solution: nothing but where it stopped.
Solution Stopped(std::string after) {
  Solution solution;
  solution.stopped = true;
  solution.stoppedAfter = std::move(after);
  return solution;
}

// "12 of 40 run positions".
std::string Of(uint64_t done, uint64_t all, const char* what) {
  return std::to_string(done) + " of " + std::to_string(all) + " " + what;
}

// Makes the answers one at a time, each run position appending its part in order; only whole
// answers that fit in maxBytes (line ends included) are kept. False when the deadline passed.
bool MakeAnswers(Solution& solution, PackedRules& packed, bool keepRules, int32_t m,
                 std::size_t maxBytes, const engine::Deadline* deadline) {
  std::vector<RunRule>& rules = solution.rules;
  std::string& text = solution.text;
  std::string answer;
  for (int64_t j = 0; j < m; ++j) {
    if (Due(deadline, static_cast<uint64_t>(j), 16)) return false;
    bool wrapped = false;  // in this answer; counts only when the answer is kept
    const std::size_t room = maxBytes - text.size();
    bool fits = room > 0;
    answer.clear();
    if (!fits) {
      // no room left, not even for a line end
    } else if (!solution.sameShape) {
      answer = "00";  // the fixed answer when the terms differ in shape; no rule is tried
    } else if (keepRules) {
      for (std::size_t g = 0; g < rules.size() && fits; ++g) {
        fits = AppendPart(rules[g], j, answer, room - 1, &wrapped);
      }
    } else {
      fits = packed.ForEach([&](RunRule& rule) { return AppendPart(rule, j, answer, room - 1); });
    }
    if (!fits || answer.size() > room - 1) {
      solution.cut = true;
      break;
    }
    text += answer;
    text += '\n';
    ++solution.answers;
    solution.wrapped = solution.wrapped || wrapped;
  }
  return true;
}

}  // namespace

template <class Keep>
bool TaskSolver::FitRules(Keep keep, const engine::Deadline* deadline, std::string& stoppedAt) {
  if (wide_ && sameShape_) {
    // Every kept term has the shape's runs: the g-th runs of all terms are taken together,
    // as the columns would have taken them term by term.
    std::vector<std::size_t> at(terms_.size(), 0);
    for (std::size_t g = 0; g < shape_.size(); ++g) {
      if (Due(deadline, g, 64)) {
        stoppedAt = Of(g, shape_.size(), "run positions fitted");
        return false;
      }
      RunColumn column(shape_[g] == 's');
      for (std::size_t t = 0; t < terms_.size(); ++t) {
        const std::string& term = terms_[t];
        const std::size_t start = at[t];
        const bool digit = IsDigit(term[start]);
        std::size_t end = start + 1;
        while (end < term.size() && IsDigit(term[end]) == digit) ++end;
        column.Add(std::string_view(term).substr(start, end - start));
        at[t] = end;
      }
      keep(column.Fit());
    }
    std::vector<std::string>().swap(terms_);
  } else {
    for (std::size_t g = 0; g < columns_.size(); ++g) {
      if (Due(deadline, g, 64)) {
        stoppedAt = Of(g, columns_.size(), "run positions fitted");
        return false;
      }
      keep(columns_[g].Fit());
    }
  }
  columns_.clear();
  return true;
}

Solution TaskSolver::Finish(int32_t m, std::size_t maxBytes, bool keepRules,
                            const engine::Deadline* deadline) {
  Solution solution;
  // Terms missing at the end of the file are empty and have the empty shape.
  if (sameShape_ && present_ < given_ && !shape_.empty()) {
    sameShape_ = false;
    otherShape_.clear();
    columns_.clear();
    std::vector<std::string>().swap(terms_);
  }
  solution.sameShape = sameShape_;
  solution.otherShape = otherShape_;
  std::vector<RunRule>& rules = solution.rules;
  PackedRules packed;
  if (keepRules) rules.reserve(wide_ && sameShape_ ? shape_.size() : columns_.size());
  const auto keep = [&](RunRule rule) {
    if (keepRules) {
      rules.push_back(std::move(rule));
    } else {
      packed.Add(rule);
    }
  };
  std::string stoppedAt;
  if (!FitRules(keep, deadline, stoppedAt)) return Stopped("after " + stoppedAt);
  solution.shape = std::move(shape_);  // a wide term's shape is as long as the term
  if (!MakeAnswers(solution, packed, keepRules, m, maxBytes, deadline)) {
    return Stopped("after " + Of(static_cast<uint64_t>(solution.answers), static_cast<uint64_t>(m),
                                 "answers made"));
  }
  return solution;
}

Solution SolveTaskFully(int32_t n, int32_t m, const std::vector<std::string>& terms,
                        std::size_t maxBytes, const engine::Deadline* deadline) {
  TaskSolver solver(n);
  const std::size_t given = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t taken = std::min(terms.size(), given);
  for (std::size_t t = 0; t < taken; ++t) {
    if (Due(deadline, t, 256)) return Stopped("after " + Of(t, taken, "terms read"));
    solver.AddTerm(terms[t]);
  }
  return solver.Finish(m, maxBytes, true, deadline);
}

std::string SolveTask(int32_t n, int32_t m, const std::vector<std::string>& terms,
                      std::size_t maxBytes) {
  return SolveTaskFully(n, m, terms, maxBytes).text;
}

}  // namespace sepra
