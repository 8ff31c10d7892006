#include "cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "judge.h"
#include "solve.h"
#include "terms.h"

namespace nextterm {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads at most limit bytes of a stream; false when there was more.
bool ReadLimited(std::istream& in, size_t limit, std::string& text) {
  text.clear();
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return true;
}

struct SolveRequest {
  std::vector<std::string> words;  // the positional arguments
  int64_t count = 1;
  bool countGiven = false;
  std::string engineNames;
  bool json = false;
};

int Fail(std::ostream& err, const std::string& message) {
  err << "nextterm: " << message << "\n";
  return 2;
}

int RunSolve(const SolveRequest& request, const std::vector<Engine>& all, std::istream& in,
             std::ostream& out, std::ostream& err) {
  std::vector<Engine> engines = all;
  if (!request.engineNames.empty()) {
    const std::string problem = SelectEngines(request.engineNames, all, engines);
    if (!problem.empty()) return Fail(err, problem);
  }
  if (engines.empty()) return Fail(err, "no engine is built into this program");
  std::vector<std::string> terms;
  int64_t count = request.count;
  const std::vector<std::string>& words = request.words;
  if (words.size() == 1 && (words[0] == "-" || EndsWith(words[0], ".luk"))) {
    std::string text;
    const bool stdinput = words[0] == "-";
    const std::string name = stdinput ? "standard input" : words[0];
    std::ifstream file;
    if (!stdinput) {
      file.open(words[0], std::ios::binary);
      if (!file) return Fail(err, words[0] + ": cannot open the task file");
    }
    std::istream& source = stdinput ? in : file;
    if (!ReadLimited(source, kMaxTextBytes, text)) {
      return Fail(err, name + ": too long: at most " + std::to_string(kMaxTextBytes) + " bytes");
    }
    if (!stdinput && (file.bad() || (text.empty() && !file.eof()))) {
      return Fail(err, words[0] + ": cannot read the task file");
    }
    if (stdinput) {
      terms = SplitTerms(text);
    } else {
      Task task;
      std::string problem;
      if (!ParseTask(text, task, problem)) return Fail(err, words[0] + ": " + problem);
      terms = task.terms;
      if (!request.countGiven) count = task.count;
    }
  } else {
    std::string joined;
    for (const std::string& w : words) joined += w + " ";
    terms = SplitTerms(joined);
  }
  const std::string problem = CheckPuzzle(terms, count);
  if (!problem.empty()) return Fail(err, problem);
  const Report report = SolvePuzzle(terms, static_cast<int32_t>(count), engines);
  if (request.json) {
    out << DumpJson(ReportToJson(report)) << "\n";
  } else {
    out << ReportToText(report);
  }
  out.flush();
  return report.best >= 0 ? 0 : 1;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const std::vector<Engine>& engines,
                   std::istream& in, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  CLI::App app(
      "Continues sequence puzzles with every engine, explains the rule, and judges "
      "folders of task files.",
      "nextterm");
  app.set_version_flag("--version", std::string("nextterm ") + NEXTTERM_VERSION);
  std::string engineList;
  for (const Engine& e : engines) engineList += (engineList.empty() ? "" : ", ") + e.name;
  app.footer("Engines: " + engineList +
             ".\n  ravlo    pattern search over letters, digits and growing terms\n"
             "  sepra    runs of digits and letters, each run continued on its own\n"
             "  Orvine   groups lined up in columns, each column by a cascade of rules\n"
             "  formula  exact formulas for integers: polynomials, recurrences, classics\n"
             "  steps    exam-style series: operation patterns, alphabet positions, mixed terms\n"
             "  blocks   groups: counting and growing runs, markers, mountains, groups of groups");
  SolveRequest request;
  app.add_option("-n,--count", request.count, "How many terms to continue (default 1)");
  app.add_option("--engine", request.engineNames, "Engines to ask, comma-separated (default: all)");
  app.add_flag("--json", request.json, "One JSON object instead of text");
  app.add_option("terms", request.words,
                 "The terms (\"2 4 6\", \"2, 4, 6\" or 2 4 6), a task file FILE.luk, or - to read "
                 "terms from standard input");
  app.require_subcommand(0, 1);
  app.fallthrough(false);

  CLI::App* judge =
      app.add_subcommand("judge", "Solve every .luk file under the paths and score the engines");
  std::vector<std::string> paths;
  bool judgeJson = false, tsv = false, noProgress = false;
  unsigned jobs = 0;
  judge->add_flag("--json", judgeJson, "JSON Lines: one solve object per task");
  judge->add_flag("--tsv", tsv, "One tab-separated row per task");
  judge->add_option("--jobs", jobs, "Threads (default: one per core)")
      ->check(CLI::Range(1u, 1024u));
  judge->add_flag("--no-progress", noProgress, "No progress line");
  judge->add_option("paths", paths, "Task files and folders")->required();

  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  if (argv.empty()) argv.push_back("nextterm");
  std::ostringstream helpText;
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << app.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    if (message.empty()) message = e.get_name();
    return Fail(err, message + " (see nextterm --help)");
  }

  if (judge->parsed()) {
    if (judgeJson && tsv) return Fail(err, "judge: --json and --tsv exclude each other");
    if (engines.empty()) return Fail(err, "no engine is built into this program");
    JudgeOptions options;
    options.format = judgeJson ? JudgeOptions::Format::JsonLines
                     : tsv     ? JudgeOptions::Format::Tsv
                               : JudgeOptions::Format::Table;
    options.jobs = jobs;
    options.progress = errIsTerminal && !noProgress;
    return Judge(paths, options, engines, out, err);
  }
  request.countGiven = app.count("--count") > 0;
  if (request.words.empty()) return Fail(err, "no terms given (see nextterm --help)");
  return RunSolve(request, engines, in, out, err);
}

int NextTermMain(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunCommandLine(args, BuiltinEngines(), std::cin, std::cout, std::cerr,
                        isatty(STDERR_FILENO) != 0);
}

}  // namespace nextterm
