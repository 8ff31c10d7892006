// How the engines read a term's text: whole decimal integers, and letters by their place in the
// alphabet. One convention, position 0 for A; an engine that counts from 1 (A = 1) adds its
// offset where it reads and writes letters. Only the 26 ASCII letters are letters, whatever the
// locale.
#ifndef COMMON_TERM_TEXT_H
#define COMMON_TERM_TEXT_H

#include <string>

namespace common {

// True for an optional '-' and then one or more decimal digits: "12", "-3", also "007" and
// "-0". False for "", "-", "+3", "1.5", " 1".
inline bool IsDecimalInteger(const std::string& text) {
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

inline bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(char c) { return IsUpperLetter(c) || IsLowerLetter(c); }

// The alphabet position of a letter of either case: 'A' and 'a' give 0, 'Z' and 'z' give 25;
// any other character gives -1.
inline int LetterIndex(char c) {
  if (IsUpperLetter(c)) return c - 'A';
  if (IsLowerLetter(c)) return c - 'a';
  return -1;
}

// The letter at alphabet position index (REQUIRES: 0 <= index < 26), a capital when upper.
inline char LetterAt(int index, bool upper) {
  return static_cast<char>((upper ? 'A' : 'a') + index);
}

// The same letter in the other case wanted; any other character is returned as it is.
inline char InCase(char c, bool upper) {
  const int index = LetterIndex(c);
  return index < 0 ? c : LetterAt(index, upper);
}

}  // namespace common

#endif  // COMMON_TERM_TEXT_H
