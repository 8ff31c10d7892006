#include "web_solve.h"

#include <exception>
#include <new>
#include <string>

#include "solve_json.h"

namespace web {

namespace {

// A JSON string literal of arbitrary bytes: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ErrorJson(const std::string& what) { return "{\"error\": " + Quoted(what) + "}"; }

// The native program would end on an escaping exception; the page must stay usable and say
// what went wrong instead.
template <typename Call>
std::string Guarded(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return ErrorJson("out of memory");
  } catch (const std::exception& e) {
    return ErrorJson(std::string("internal error: ") + e.what());
  } catch (...) {
    return ErrorJson("internal error");
  }
}

}  // namespace

std::string Solve(const std::string& termsText, int count) { return Ask(termsText, count, -1); }

std::string Ask(const std::string& termsText, int count, int question) {
  return Guarded([&] {
    return question < 0 ? SolveJsonFor(termsText, count) : AskJsonFor(termsText, count, question);
  });
}

std::string Begin(const std::string& termsText, int count, int question, double seconds) {
  return Guarded([&] { return BeginJsonFor(termsText, count, question, seconds); });
}

std::string Step(int index, double secondsLeft) {
  return Guarded([&] { return StepJsonFor(index, secondsLeft); });
}

}  // namespace web
