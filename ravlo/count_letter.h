// How ravlo reads a count written as a letter (the slice and trim solvers' count letters): the
// letter's code less that of 'A', so A = 0, B = 1, ... Any byte reads, as a signed 8-bit value:
// characters below 'A' and bytes above 127 give negative counts, which the callers treat as no
// count. Not the alphabet position of common/term_text.h: 'a' reads as 32 here.
#ifndef RAVLO_COUNT_LETTER_H
#define RAVLO_COUNT_LETTER_H

#include <cstdint>

#include "common/wrapping.h"

namespace ravlo {

inline int32_t CountOfLetter(char letter) { return common::SignedByte(letter) - 'A'; }

}  // namespace ravlo

#endif  // RAVLO_COUNT_LETTER_H
