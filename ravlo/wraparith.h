// Integer helpers shared by the solvers: 32-bit results that wrap around the way the task
// files expect, and byte reads that do not depend on the signedness of char.
#ifndef RAVLO_WRAPARITH_H
#define RAVLO_WRAPARITH_H

#include <cstdint>

// 32-bit results wrap; unsigned arithmetic wraps by definition.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// REQUIRES: b != 0. INT32_MIN / -1 wraps to INT32_MIN instead of trapping.
inline int32_t WrapDiv(int32_t a, int32_t b) { return b == -1 ? WrapSub(0, a) : a / b; }

// A byte as a signed 8-bit value, whatever the signedness of char.
inline int SignedByte(char c) {
  int v = static_cast<uint8_t>(c);
  return v < 128 ? v : v - 256;
}
// The character with the low 8 bits of v.
inline char LowByte(int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFFu); }

#endif  // RAVLO_WRAPARITH_H
