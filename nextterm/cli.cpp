/*
 * Turns a command line into one puzzle run or one judge run and gives back the exit status.
 * RunCommandLine answers help first, lets CLI11 sort the words, checks the values itself and hands
 * over to Judge or to RunSolve. RunSolve reads and checks the terms, then puts one of four
 * questions to the engines: fill the gaps, find the odd term, go backwards or go forwards. A usage
 * or input error is told through Fail, whose 2 travels up as the exit status, while 0 from a
 * reading helper means go on. Streams and engines come in as parameters; NextTermMain alone binds
 * them to the process.
 */
#include "cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "judge.h"
#include "questions.h"
#include "solve.h"
#include "terms.h"
#include "timed.h"

namespace nextterm {

namespace fs = std::filesystem;

namespace {

// The size test must come first: the subtraction is unsigned and would wrap for an s shorter than
// tail, making compare throw. For "a.luk" and ".luk" the comparison starts at position 1.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads at most limit bytes of a stream; false when there was more.
bool ReadLimited(std::istream& in, size_t limit, std::string& text) {
  text.clear();
  char buffer[65536];
  // The last block normally comes up short, which makes read report failure although its bytes are
  // in the buffer; the gcount test keeps them. 70000 bytes arrive as 65536 and then 4464, and the
  // third read gets 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after the append, so exactly limit bytes still pass, and on false text holds at most
    // one buffer more than limit, however long the stream is.
    if (text.size() > limit) return false;
  }
  return true;
}

// What each built-in engine is, in a few words, for the help and the manual page.
const char* EngineSummary(const std::string& name) {
  if (name == "ravlo") return "pattern search over letters, digits and growing terms";
  if (name == "sepra") return "letter and digit runs, each run continued on its own";
  if (name == "Orvine") return "column cascades: groups lined up in columns";
  if (name == "formula")
    return "exact formulas: recurrences, arithmetic functions, transforms, fractions";
  if (name == "steps") return "operation series of aptitude exams, alphabet positions";
  if (name == "blocks") return "groups: counting and growing runs, markers, groups of groups";
  // An engine not named above gets an empty summary, which HelpText replaces with "an engine"; the
  // names must match exactly, capitals included.
  return "";
}

std::string HelpText(const std::vector<Engine>& engines) {
  std::string text =
      "nextterm: continues sequence puzzles with every engine, says which answer is best\n"
      "and how sure it is.\n"
      "\n"
      "Usage: nextterm [OPTIONS] TERM...\n"
      "  or:  nextterm [OPTIONS] FILE\n"
      "  or:  nextterm [OPTIONS] -\n"
      "  or:  nextterm judge [OPTIONS] PATH...\n"
      "\n"
      "The terms come as words (2 4 6 or \"2, 4, 6\"), from a FILE (a task file or a plain\n"
      "list of terms), or from standard input (-). Blanks, commas and line ends separate\n"
      "terms; 1,000 2,000 3,000 is read as thousands when every term has its commas in the\n"
      "right places. A negative number is a term, not an option; after -- every word is a\n"
      "term (nextterm -- -a -b -c). A term ? or _ marks a missing one, anywhere: nextterm\n"
      "fills the gaps (and continues past the end only when -n is given).\n"
      "\n"
      "Options:\n"
      "  -n, --count N     how many terms to continue, 1 to 100000 (default 1; for a task\n"
      "                    file, its M)\n"
      "  --engine NAMES    ask only these engines, comma-separated (default: all)\n"
      "  --json            one JSON object instead of text\n"
      "  --before          the terms before the first instead of after the last\n"
      "  --odd-one-out     the term that breaks the rule, and the value the rule wants\n"
      "  --time-limit S    seconds for the engines, 0 for no limit (default 2); an engine\n"
      "                    still working then gives up\n"
      "  -h, --help        this help (nextterm judge --help for the judge)\n"
      "  --version         the version\n"
      "\n"
      "Task file:\n"
      "  The first line holds N and M, the given and the wanted count; then N terms, one per\n"
      "  line; then, optionally, the M expected terms (judge scores against them):\n"
      "      4 2\n"
      "      2\n"
      "      4\n"
      "      6\n"
      "      8\n"
      "      10\n"
      "      12\n"
      "  A file whose first line is not two counts is read as a plain list of terms.\n"
      "\n"
      "Engines:\n";
  // The table comes from the engines handed in, so the help shows what this program can really
  // ask.
  for (const Engine& e : engines) {
    const std::string kind = EngineSummary(e.name);
    // Pads the name to nine columns: "ravlo" gets 4 blanks. A name of nine or more letters gets
    // one; testing the size first keeps the unsigned subtraction from wrapping into a huge count.
    text += "  " + e.name + std::string(e.name.size() < 9 ? 9 - e.name.size() : 1, ' ') +
            (kind.empty() ? "an engine" : kind) + "\n";
  }
  text +=
      "\n"
      "Exit status:\n"
      "  0  the best answer is sure or likely\n"
      "  1  the best answer is a guess, or no engine found a rule (the guesses are printed)\n"
      "  2  a usage or input error, told in one line on standard error\n"
      "\n"
      "Examples:\n"
      "  nextterm 2 4 6 8                 the next term, the rule in words, each engine's say\n"
      "  nextterm -n 3 A1 B4 C9 D16       three more terms of a mixed puzzle\n"
      "  nextterm 2 6 ? 54 162            the missing term (quote ? where a shell expands it)\n"
      "  nextterm judge examples/         score every engine on a folder of task files\n";
  return text;
}

std::string JudgeHelpText() {
  return "nextterm judge: solves every task file under the paths with every engine and\n"
         "scores the answers against the expected ones the files hold.\n"
         "\n"
         "Usage: nextterm judge [OPTIONS] PATH...\n"
         "\n"
         "A PATH is a task file or a folder; a folder gives every file ending in .luk below\n"
         "it, sorted by name. No answer file is written.\n"
         "\n"
         "Options:\n"
         "  --json            JSON Lines: one solve object per task, with file and expected\n"
         "  --tsv             one tab-separated row per task\n"
         "  --jobs N          threads, 1 to 1024 (default: one per core)\n"
         "  --no-progress     no progress line (shown only when standard error is a terminal)\n"
         "  --time-limit S    seconds for each task's engines, 0 for no limit (default 2)\n"
         "  -h, --help        this help\n"
         "\n"
         "Task file:\n"
         "  The first line holds N and M; then N given terms, one per line; then the M "
         "expected\n"
         "  terms. A task without expected terms is solved and counted apart, not scored.\n"
         "  A first line \"N M before\" asks for the M terms before the first given one.\n"
         "\n"
         "Output:\n"
         "  A table per folder: tasks with and without an expected answer, right answers per\n"
         "  engine, by the best answer and by any engine, and the time; then the precision of\n"
         "  the best answer per verdict (sure, likely, guess, none); then the tasks where the\n"
         "  best answer was wrong but another engine was right, and those no engine got right.\n"
         "\n"
         "Exit status:\n"
         "  0  every task was judged\n"
         "  2  a usage error, a path that does not exist, or a task file that cannot be read\n"
         "     (told on standard error; no table after a path error)\n"
         "\n"
         "Examples:\n"
         "  nextterm judge examples/                 the table for a folder\n"
         "  nextterm judge --tsv a.luk b.luk         one row per task, for a spreadsheet\n"
         "  nextterm judge --json set/ | head -1     the first task's full object\n";
}

// What one solve run is asked to do. RunCommandLine fills it from the options; reading a task file
// may then still change count and before.
struct SolveRequest {
  std::vector<std::string> words;  // the positional arguments
  int64_t count = 1;
  // Whether -n stood on the command line. It makes count win over a task file's M, and in a puzzle
  // with gaps it decides whether terms past the end are wanted at all.
  bool countGiven = false;
  // Comma-separated; empty asks every engine.
  std::string engineNames;
  bool json = false;
  bool before = false;     // the terms before the first, not after the last
  bool oddOneOut = false;  // which term breaks the rule
  double timeLimit = kDefaultTimeLimit;
  bool progress = false;  // a line on err while the engines work
};

// Tells a failure in one place and returns 2, so a caller can write return Fail(...). The message
// may quote words or file names from the user, hence Printable.
int Fail(std::ostream& err, const std::string& message) {
  err << "nextterm: " << Printable(message) << "\n";
  return 2;
}

// A whole number from min to max in text, or a one-line reason naming the option.
bool ReadNumberOption(const std::string& option, const std::string& text, int64_t min, int64_t max,
                      int64_t& value, std::string& problem) {
  // Twelve digits at most keep stoll from overflowing, as 999999999999 fits easily. Signs, blanks
  // and points are refused; leading zeros are fine, so "007" is 7.
  bool ok = !text.empty() && text.size() <= 12;
  for (char c : text) ok = ok && c >= '0' && c <= '9';
  if (ok) value = std::stoll(text);
  // On a number out of range, value has already been overwritten, so a caller may use it only
  // after true.
  if (!ok || value < min || value > max) {
    problem = option + " wants a whole number from " + std::to_string(min) + " to " +
              std::to_string(max) + ", not \"" + text + "\"";
    return false;
  }
  return true;
}

// A time limit in seconds (a decimal from 0 to 3600; 0 for none), or a one-line error.
bool ReadSeconds(const std::string& option, const std::string& text, double& seconds,
                 std::ostream& err) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Leaves only digits and points, which shuts out the other forms strtod takes: "1e3", "inf",
  // "0x10", a sign or a leading blank. "1.2.3" gets past this test, but strtod stops after "1.2",
  // so the end test below refuses it; "." fails there too, since nothing is converted.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
  if (!digits || end != text.c_str() + text.size() || !(value >= 0 && value <= 3600)) {
    Fail(err, option + " wants seconds from 0 (no limit) to 3600, not \"" + text + "\"");
    return false;
  }
  seconds = value;
  return true;
}

// The terms of a file or of standard input: a task file (always, when taskFile), or a plain
// list of terms.
int ReadTermsText(const std::string& name, const std::string& text, bool taskFile,
                  SolveRequest& request, std::vector<std::string>& terms, std::ostream& err) {
  // With taskFile set the kind is not asked, so a malformed task file ends in ParseTask's message
  // and is not quietly read as a plain list.
  if (taskFile || KindOfText(text) == TextKind::Task) {
    Task task;
    std::string problem;
    if (!ParseTask(text, task, problem)) return Fail(err, name + ": " + problem);
    terms = task.terms;
    // A count from the command line wins over the file's M.
    if (!request.countGiven) request.count = task.count;
    // Either side can ask for the terms before: the option or the file's first line.
    request.before = request.before || task.before;
  } else {
    terms = SplitTerms(text);
    if (terms.empty()) return Fail(err, name + ": no terms given");
  }
  return 0;
}

// The terms the request names: on standard input ("-"), in a file, or as the words themselves.
// A task file may set the request's count. Returns 0, or the exit status of a failure told on
// err.
int ReadRequestTerms(SolveRequest& request, std::istream& in, std::vector<std::string>& terms,
                     std::ostream& err) {
  const std::vector<std::string>& words = request.words;
  std::error_code code;
  // Only a single word other than "-" can name a file, so nothing else is looked up. The
  // error_code form keeps a word that cannot be a path, such as a very long one, from throwing;
  // its status then counts as not existing and the word is read as terms.
  const fs::file_status status =
      words.size() == 1 && words[0] != "-" ? fs::status(words[0], code) : fs::file_status();
  if (words.size() == 1 && words[0] == "-") {
    std::string text;
    if (!ReadLimited(in, kMaxTextBytes, text)) {
      return Fail(err,
                  "standard input: too long: at most " + std::to_string(kMaxTextBytes) + " bytes");
    }
    if (const int failed = ReadTermsText("standard input", text, false, request, terms, err)) {
      return failed;
    }
  } else if (words.size() == 1 && fs::is_directory(status)) {
    // Without this branch a folder would go on to be opened as a file; the message names the
    // command that takes folders.
    return Fail(
        err,
        words[0] + ": is a folder; to score the task files in it, run: nextterm judge " + words[0]);
  } else if (words.size() == 1 && (fs::exists(status) || EndsWith(words[0], ".luk"))) {
    // An existing file wins over a term of the same spelling: with a file called 7 in the current
    // folder, "nextterm 7" reads that file. A name ending in .luk comes here even when nothing is
    // there, so a mistyped task file is reported and not taken for a term.
    std::ifstream file(words[0], std::ios::binary);
    if (!file) return Fail(err, words[0] + ": cannot open the file");
    std::string text;
    if (!ReadLimited(file, kMaxTextBytes, text)) {
      return Fail(err,
                  words[0] + ": too long: at most " + std::to_string(kMaxTextBytes) + " bytes");
    }
    // ReadLimited stops alike at the end of the file and at a read error; the bad bit tells them
    // apart, so a half-read file is not solved as if it were whole.
    if (file.bad()) return Fail(err, words[0] + ": cannot read the file");
    // A .luk file is a task file by its name; any other file may hold a plain list.
    if (const int failed =
            ReadTermsText(words[0], text, EndsWith(words[0], ".luk"), request, terms, err)) {
      return failed;
    }
  } else {
    std::string joined;
    // Joining the words before splitting makes "2, 4, 6" in quotes and 2 4 6 as three words the
    // same input, and lets SplitTerms see every term at once when it weighs commas as thousands
    // marks.
    for (const std::string& w : words) joined += w + " ";
    terms = SplitTerms(joined);
  }
  return 0;
}

// Takes the request by value because reading the terms may change it. Everything that can be
// refused without an engine's help is refused before one is asked.
int RunSolve(SolveRequest request, const std::vector<Engine>& all, std::istream& in,
             std::ostream& out, std::ostream& err) {
  std::vector<Engine> engines = all;
  if (!request.engineNames.empty()) {
    const std::string problem = SelectEngines(request.engineNames, all, engines);
    if (!problem.empty()) return Fail(err, problem);
  }
  if (engines.empty()) return Fail(err, "no engine is built into this program");
  std::vector<std::string> terms;
  if (const int failed = ReadRequestTerms(request, in, terms, err)) return failed;
  // Has to follow the reading of the terms, since a task file may have replaced the count that -n
  // or the default gave.
  const std::string problem = CheckPuzzle(terms, request.count);
  if (!problem.empty()) return Fail(err, problem);
  const int32_t count = static_cast<int32_t>(request.count);
  const size_t gaps = static_cast<size_t>(std::count_if(terms.begin(), terms.end(), IsGap));
  // Cannot be checked with the other options: a task file's first line may have set before by now.
  if (request.before && request.oddOneOut) {
    return Fail(err, "--before and --odd-one-out ask different questions; ask one");
  }
  if (gaps > 0 && (request.before || request.oddOneOut)) {
    return Fail(err, "a term marked missing (? or _) goes with neither --before nor --odd-one-out");
  }
  // The questions ask the engines in turn, all within the one time limit.
  const engine::Deadline deadline = engine::Deadline::After(request.timeLimit);
  if (gaps > 0) {
    // gaps never exceeds the number of terms, so the subtraction cannot wrap. "2 ? 6" has two
    // known terms and is refused; "2 6 ? 54 162" has four.
    if (terms.size() - gaps < 3) return Fail(err, "at least three known terms are needed");
    // Without -n the count passed is 0, which asks for the gaps alone; request.count would hold 1
    // or the file's M here.
    const GapAnswer answer = SolveGaps(terms, request.countGiven ? count : 0, engines, deadline);
    out << (request.json ? DumpJson(GapAnswerToJson(terms, answer)) + "\n"
                         : Printable(GapAnswerToText(terms, answer), /*keepLineEnds=*/true));
    out.flush();
    // Verdicts are ordered from best to worst, so anything above Likely is a guess or nothing and
    // gives status 1, as does an answer without values.
    return answer.values.empty() || answer.verdict > Verdict::Likely ? 1 : 0;
  }
  if (request.oddOneOut) {
    const OddAnswer answer = FindOddOneOut(terms, engines, deadline);
    out << (request.json ? DumpJson(OddAnswerToJson(terms, answer)) + "\n"
                         : Printable(OddAnswerToText(terms, answer), /*keepLineEnds=*/true));
    out.flush();
    // A negative position means that no term was singled out, which gives status 1 whatever the
    // verdict.
    return answer.position >= 0 && answer.verdict <= Verdict::Likely ? 0 : 1;
  }
  Report report;
  if (request.before) {
    report = SolveBefore(terms, count, engines, deadline);
  } else {
    TimedOptions timed;
    timed.seconds = request.timeLimit;
    bool shown = false;
    if (request.progress) {
      // The lambda refers to shown and err, which both outlive the SolvePuzzleTimed call it is
      // made for.
      timed.progress = [&](double elapsed, const std::vector<std::string>& working) {
        std::string names;
        for (const std::string& n : working) names += (names.empty() ? "" : ", ") + n;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
        // Blanks between two carriage returns wipe the old line first; otherwise the tail of a
        // longer list of names would stay visible once an engine has finished.
        err << "\r" << std::string(70, ' ') << "\rworking " << seconds << " s: " << names
            << " still at it" << std::flush;
        shown = true;
      };
    }
    report = SolvePuzzleTimed(terms, count, engines, timed);
    // Wipes the progress line before the answer is printed, as both often go to the same terminal.
    // If no line was ever shown, err gets nothing.
    if (shown) err << "\r" << std::string(70, ' ') << "\r" << std::flush;
  }
  if (request.json) {
    nlohmann::ordered_json json = ReportToJson(report);
    if (request.before) json["mode"] = "before";
    out << DumpJson(json) << "\n";
  } else {
    std::string text = ReportToText(report);
    // Swaps the five characters of "Next:" at the very start, so "Next: 8" becomes "Before: 8"; a
    // report that opens otherwise is left as it is.
    if (request.before && text.rfind("Next:", 0) == 0) text.replace(0, 5, "Before:");
    out << Printable(text, /*keepLineEnds=*/true);
  }
  out.flush();
  return ExitStatusFor(report);
}

// The option among args whose value is missing, for CLI11's "expected a value" errors.
std::string OptionWithoutValue(const std::vector<std::string>& args) {
  // Starts at 1 to skip the program's name.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") break;
    // A value counts as missing at the end of the line or before a word that begins with two
    // dashes: "-n --json" names -n, and so does "-n -- 3". A single dash, as in "-n -5", is not
    // reported here.
    if ((a == "-n" || a == "--count" || a == "--engine" || a == "--jobs") &&
        (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0)) {
      return a;
    }
  }
  return "";
}

// Our own wording for whatever CLI11 could not read.
std::string UsageProblem(const CLI::ParseError& e, const std::vector<std::string>& args) {
  // Asked first because CLI11 raises ArgumentMismatch for a missing value too, and the wording
  // below would then mislead.
  const std::string missing = OptionWithoutValue(args);
  if (!missing.empty()) return missing + " needs a value";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    return "an option is given too often, or with a value it takes none of";
  }
  return "cannot read the command line";
}

// Whether args ask for help (before any "--"), and whether for the judge's.
bool WantsHelp(const std::vector<std::string>& args, bool& judge) {
  judge = false;
  bool help = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "-h" || args[i] == "--help") help = true;
    // judge counts only as the first word after the program's name; "nextterm 2 4 judge --help"
    // gives the general help.
    if (args[i] == "judge" && i == 1) judge = true;
  }
  return help;
}

}  // namespace

// Status 0 needs both an answer (best not negative) and a verdict of sure or likely; a guess is
// printed but still gives 1.
int ExitStatusFor(const Report& report) {
  return report.best >= 0 && report.verdict <= Verdict::Likely ? 0 : 1;
}

int RunCommandLine(const std::vector<std::string>& args, const std::vector<Engine>& engines,
                   std::istream& in, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  bool judgeHelp = false;
  // Looked for before any parsing, so help is given even when the rest of the command line is
  // faulty.
  if (WantsHelp(args, judgeHelp)) {
    out << (judgeHelp ? JudgeHelpText() : HelpText(engines));
    return 0;
  }
  // CLI11 reads the shape of the command line; every value and every error message is ours,
  // so values are read as text and checked below, and unknown words are left over as extras.
  CLI::App app("nextterm", "nextterm");
  // Called without a name this removes CLI11's own help option, whose text would differ from ours.
  app.set_help_flag();
  app.set_version_flag("--version", std::string("nextterm ") + NEXTTERM_VERSION);
  app.allow_extras();
  SolveRequest request;
  std::string countText;
  // Kept as text so that "abc" or "0" meets ReadNumberOption's wording and not CLI11's conversion
  // error.
  app.add_option("-n,--count", countText);
  app.add_option("--engine", request.engineNames);
  app.add_flag("--json", request.json);
  app.add_flag("--before", request.before);
  app.add_flag("--odd-one-out", request.oddOneOut);
  std::string timeText;
  app.add_option("--time-limit", timeText);
  app.add_option("terms", request.words);
  app.require_subcommand(0, 1);
  // Words after judge stay with judge: an option it lacks, such as -n, ends among its extras and
  // is reported, not taken by the solve option. That is why judge declares --json and --time-limit
  // again below.
  app.fallthrough(false);

  CLI::App* judge = app.add_subcommand("judge");
  judge->set_help_flag();
  judge->allow_extras();
  std::vector<std::string> paths;
  bool judgeJson = false, tsv = false, noProgress = false;
  std::string jobsText;
  judge->add_flag("--json", judgeJson);
  judge->add_flag("--tsv", tsv);
  judge->add_option("--jobs", jobsText);
  judge->add_flag("--no-progress", noProgress);
  std::string judgeTimeText;
  judge->add_option("--time-limit", judgeTimeText);
  judge->add_option("paths", paths);

  // Words after "--" are terms (or judge's paths) whatever they look like; CLI11 sees only
  // the words before it.
  std::vector<const char*> argv;
  std::vector<std::string> afterDashes;
  bool dashes = false;
  for (const std::string& a : args) {
    if (dashes) {
      afterDashes.push_back(a);
    } else if (a == "--" && !argv.empty()) {
      dashes = true;
    } else {
      // Points into the strings of args, which must stay unchanged until parse is done.
      argv.push_back(a.c_str());
    }
  }
  // CLI11 takes the first entry for the program's name, so an empty args needs one to skip.
  if (argv.empty()) argv.push_back("nextterm");
  try {
    // CallForVersion must be caught before ParseError, its base class, or --version would end as a
    // usage error.
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForVersion&) {
    out << app.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(err, UsageProblem(e, args) + " (see nextterm --help)");
  }
  // Goes through the words that allow_extras let pass; the first one found ends the run, with the
  // help hint for the part it was given to.
  for (CLI::App* part : {&app, judge}) {
    for (const std::string& extra : part->remaining()) {
      if (extra.size() > 1 && extra[0] == '-') {
        return Fail(err, "unknown option " + extra + " (see nextterm " +
                             (part == judge ? "judge " : "") + "--help)");
      }
      return Fail(err, "unexpected argument \"" + extra + "\" (see nextterm --help)");
    }
  }

  // A reference, so the words after "--" join whichever list is used from here on. In "nextterm --
  // judge" CLI11 never saw the word judge, so it is a term.
  std::vector<std::string>& positional = judge->parsed() ? paths : request.words;
  positional.insert(positional.end(), afterDashes.begin(), afterDashes.end());

  if (judge->parsed()) {
    if (judgeJson && tsv) return Fail(err, "judge: --json and --tsv exclude each other");
    if (paths.empty()) {
      return Fail(err, "judge: no task file or folder given (see nextterm judge --help)");
    }
    if (engines.empty()) return Fail(err, "no engine is built into this program");
    JudgeOptions options;
    options.format = judgeJson ? JudgeOptions::Format::JsonLines
                     : tsv     ? JudgeOptions::Format::Tsv
                               : JudgeOptions::Format::Table;
    // Without --jobs the default in JudgeOptions stands.
    if (!jobsText.empty()) {
      int64_t jobs = 0;
      std::string problem;
      if (!ReadNumberOption("judge: --jobs", jobsText, 1, 1024, jobs, problem)) {
        return Fail(err, problem);
      }
      options.jobs = static_cast<unsigned>(jobs);
    }
    options.progress = errIsTerminal && !noProgress;
    if (!judgeTimeText.empty() &&
        !ReadSeconds("judge: --time-limit", judgeTimeText, options.timeLimit, err)) {
      // ReadSeconds has already told the error, so only the status is left to return.
      return 2;
    }
    return Judge(paths, options, engines, out, err);
  }
  // -n and --count are two names of one option, so this counts both.
  request.countGiven = app.count("--count") > 0;
  if (request.countGiven) {
    std::string problem;
    if (!ReadNumberOption("the count (-n)", countText, 1, kMaxCount, request.count, problem)) {
      return Fail(err, problem);
    }
  }
  if (!timeText.empty() && !ReadSeconds("--time-limit", timeText, request.timeLimit, err)) {
    return 2;
  }
  // No progress line with --json, nor when err goes to a file or a pipe, where carriage returns
  // would pile up as text.
  request.progress = errIsTerminal && !request.json;
  // Comes after the words behind "--" were added, so "nextterm -- -a -b -c" is not taken for an
  // empty request.
  if (request.words.empty()) return Fail(err, "no terms given (see nextterm --help)");
  return RunSolve(request, engines, in, out, err);
}

int NextTermMain(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  const int status = RunCommandLine(args, BuiltinEngines(), std::cin, std::cout, std::cerr,
                                    isatty(STDERR_FILENO) != 0);
  // An engine left behind at the time limit still runs on its own thread: end the process
  // without running static destructors under it.
  if (EnginesLeftRunning()) {
    // _Exit does not flush the C++ streams, so an answer still in the buffer would be lost.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
  }
  return status;
}

}  // namespace nextterm
