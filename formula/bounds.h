// The bounds of formula, so that no input runs away: a task beyond them is refused, and an
// answer that would grow past them stops. Every family that writes an answer keeps to them.
#ifndef FORMULA_BOUNDS_H
#define FORMULA_BOUNDS_H

#include <cstddef>
#include <cstdint>

namespace formula {

constexpr std::size_t kMaxTerms = 64;
constexpr std::size_t kMaxTermDigits = 1000;
constexpr int32_t kMaxCount = 10000;
constexpr std::size_t kMaxAnswerDigits = std::size_t{1} << 20;  // answer text, line ends included

}  // namespace formula

#endif  // FORMULA_BOUNDS_H
