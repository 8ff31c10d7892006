#include "orvine/orvine_api.h"

#include <chrono>
#include <sstream>

#include "common/column_rules.h"
#include "frm_orvine.h"
#include "orvine_rule.h"
#include "runtime.h"

namespace orvine {

namespace {

constexpr int kMaxTerms = 10;   // given and wanted terms together: the rows of the tables
constexpr int kMaxGroups = 10;  // groups of one term: the columns of the tables

// Why a term cannot stand on a line of a task file as it is, or "" when it can: the reader
// ends a term at a comma or a line end, drops blanks around it and reads a leading double
// quote as the start of a quoted text.
std::string Unwritable(const std::string& term) {
  if (term.find_first_of("\r\n") != std::string::npos) return "holds a line end";
  if (term.find(',') != std::string::npos) return "holds a comma";
  if (term.find('"') != std::string::npos) return "holds a double quote";
  if (!term.empty() &&
      (term.front() == ' ' || term.front() == '\t' || term.back() == ' ' || term.back() == '\t')) {
    return "starts or ends with a blank";
  }
  return "";
}

int GroupCount(const std::string& term) {
  int groups = term.empty() ? 0 : 1;
  for (std::size_t i = 1; i < term.size(); ++i) {
    const bool digit = static_cast<unsigned char>(term[i]) < 58;
    const bool before = static_cast<unsigned char>(term[i - 1]) < 58;
    if (digit != before) ++groups;
  }
  return groups;
}

std::string Refusal(const std::vector<std::string>& terms, int32_t count) {
  const long long together = static_cast<long long>(terms.size()) + (count > 0 ? count : 0);
  if (together > kMaxTerms) {
    return "more than " + std::to_string(kMaxTerms) + " given and wanted terms together (" +
           std::to_string(together) + ")";
  }
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const std::string why = Unwritable(terms[i]);
    if (!why.empty()) return "term " + std::to_string(i + 1) + " " + why;
    if (GroupCount(terms[i]) > kMaxGroups) {
      return "term " + std::to_string(i + 1) + " has more than " + std::to_string(kMaxGroups) +
             " groups of digits and letters";
    }
  }
  return "";
}

// The lines of an answer file, each without its leading blank and its line end.
std::vector<std::string> AnswerTerms(const std::string& file) {
  std::vector<std::string> terms;
  std::size_t from = 0;
  while (from < file.size()) {
    std::size_t end = file.find("\r\n", from);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(from, end - from);
    if (!line.empty() && line.front() == ' ') line.erase(0, 1);
    terms.push_back(line);
    from = end + 2;
  }
  return terms;
}

// Fills result from a run that ended in a run-time error.
void ReportError(int error, engine::Result& result) {
  const std::string what =
      "run-time error " + std::to_string(error) + ": " + runtime::ErrorMessage(error);
  if (error == runtime::kSubscript) {
    result.status = engine::Status::Refused;
    result.explanation =
        "beyond the limits of Orvine's tables (a group over 20 characters "
        "that reaches the character rules, or too many terms for a rule): " +
        what;
  } else if (error == runtime::kOverflow) {
    result.status = engine::Status::Refused;
    result.explanation = "a value beyond 16 bits: " + what;
  } else {
    result.status = engine::Status::Error;
    result.explanation = what;
  }
}

// Fills result from a run that wrote its answer file.
void ReportAnswer(const frmOrvine& form, const std::string& answerFile,
                  const std::vector<std::string>& terms, engine::Result& result) {
  result.answer = AnswerTerms(answerFile);
  if (terms.empty()) {
    result.status = engine::Status::NoRule;
    result.explanation = "no given terms: empty terms";
    return;
  }
  bool fallback = false;
  bool copies = false;
  engine::Rule& tree = result.tree;
  tree.family = kColumnsFamily;
  tree.name = "columns";
  for (const frmOrvine::ColumnRule& column : form.ColumnRules()) {
    const std::string sep = tree.children.empty() ? "" : "; ";
    result.rule +=
        sep + "col" + std::to_string(tree.children.size() + 1) + ": " + ColumnRuleText(column.node);
    fallback = fallback || column.fallback;
    copies = copies || (!column.fallback && CopiesGroups(column.node) && column.node.spare == 0);
    tree.children.push_back(column.node);
  }
  engine::CombineParts(tree);
  result.explanation = tree.words;
  result.status = fallback ? engine::Status::NoRule : engine::Status::Rule;
  if (!fallback) {
    result.cost = tree.cost;
    result.spare = tree.spare;
  }
  if (engine::HasForeignCharacters(terms, result.answer))
    result.flags |= engine::kForeignCharacters;
  if (copies) result.flags |= engine::kOnlyCopies;
}

// Runs the form on the task in memory and fills result from what it did.
void RunForm(const std::vector<std::string>& terms, int32_t count, const engine::Deadline& deadline,
             engine::Result& result) {
  const std::string folder = "memory";
  runtime::MemoryFiles files;
  files.files[folder + runtime::kPathSeparator + "Orvine.luk"] = OrvineTaskText(terms, count);
  frmOrvine form(folder, files);
  form.StopAt(deadline);
  int error = 0;
  std::ostringstream report;
  const int status = runtime::RunProgram(
      [&]() {
        try {
          form.Form_Load();
        } catch (const runtime::RuntimeErrorSignal& e) {
          error = e.number;
          throw;
        }
      },
      report);
  if (status != 0) {
    ReportError(error, result);
  } else if (form.Stopped()) {
    result.status = engine::Status::GaveUp;
    result.explanation = "stopped at the time limit after solving " +
                         std::to_string(form.ColumnsSolved()) + " of " +
                         std::to_string(form.ColumnCount()) + " columns";
  } else {
    ReportAnswer(form, files.files[folder + runtime::kPathSeparator + "Orvine.kir"], terms, result);
  }
}

}  // namespace

engine::Result OrvineSolve(const std::vector<std::string>& terms, int32_t count) {
  return OrvineSolve(terms, count, engine::Deadline());
}

engine::Result OrvineSolve(const std::vector<std::string>& terms, int32_t count,
                           const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  result.engine = "Orvine";
  const std::string refusal = Refusal(terms, count);
  if (!refusal.empty()) {
    result.status = engine::Status::Refused;
    result.explanation = refusal;
  } else {
    RunForm(terms, count, deadline, result);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace orvine
