// Stand-in for the front end's solve entry point while it is not part of the tree: the terms
// as given, and every engine reporting an error, in the shape of the `nextterm --json` object.
#include <cctype>
#include <string>
#include <vector>

#include "solve_json.h"

std::string SolveJsonFor(const std::string& termsText, int count) {
  std::vector<std::string> terms;
  std::string term;
  for (const char c : termsText + "\n") {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!term.empty()) terms.push_back(term);
      term.clear();
    } else if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) {
      term += c;
    }
  }
  std::string json = "{\"terms\": [";
  for (std::size_t i = 0; i < terms.size(); ++i) json += (i ? ", \"" : "\"") + terms[i] + "\"";
  json += "], \"count\": " + std::to_string(count) + ", \"best\": null, \"engines\": [";
  const char* names[] = {"ravlo", "sepra", "Orvine"};
  for (int i = 0; i < 3; ++i) {
    json += std::string(i ? ", " : "") + "{\"name\": \"" + names[i] +
            "\", \"status\": \"error\", \"answer\": [], \"rule\": \"\", \"explanation\": "
            "\"not built into this page\", \"via\": null, \"seconds\": 0}";
  }
  return json + "]}";
}
