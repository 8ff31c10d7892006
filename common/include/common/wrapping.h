// 32-bit arithmetic that wraps around the way the task files expect, and byte reads that do not
// depend on the signedness of char: shared by the programs that compute in fixed width.
#ifndef COMMON_WRAPPING_H
#define COMMON_WRAPPING_H

#include <cstdint>

namespace common {

// Unsigned arithmetic wraps by definition; the result is read back as signed.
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

// The low 32 bits of a wide count, as a signed number.
inline int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// A byte as a signed 8-bit value, whatever the signedness of char.
inline int SignedByte(char c) {
  int v = static_cast<uint8_t>(c);
  return v < 128 ? v : v - 256;
}
// The character with the low 8 bits of v.
inline char LowByte(int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFFu); }
// The low 8 bits of v, read as a signed 8-bit value.
inline int32_t Signed8(int32_t v) { return SignedByte(LowByte(v)); }

}  // namespace common

#endif  // COMMON_WRAPPING_H
