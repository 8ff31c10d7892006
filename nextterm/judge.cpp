/*
 * Turns a list of paths into one record per task file, has a pool of threads fill the records, and
 * then writes them out as a table, JSON lines or tab-separated text. Judge drives it all:
 * FindTaskFiles lists the files, the workers take indexes from a shared counter and run JudgeOne
 * on their own record, and the writers start only after the threads have been joined. The vector
 * of records is sized before the first thread starts and never grows, so workers need no lock to
 * write to it. Per-engine figures are matched by index, which relies on a report listing its
 * engines in the order of the engine table.
 */
#include "judge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "questions.h"
#include "solve.h"
#include "terms.h"
#include "timed.h"

namespace nextterm {

namespace fs = std::filesystem;

namespace {

// A task file bigger than this is not a puzzle anyone meant; it is refused unread.
constexpr std::uintmax_t kMaxTaskFileBytes = 16u << 20;

// One task file and what came of it, written by the one worker that took its index. When error is
// set, the report and the flags were never filled in, so the writers test error first.
struct Judged {
  std::string file;
  std::string folder;
  std::string error;  // why the file could not be judged; empty when it was
  Task task;
  Report report;
  std::vector<bool> correct;  // per engine: a rule whose answer equals the expected one
  bool bestCorrect = false;
  bool anyCorrect = false;
  bool timedOut = false;  // an engine was still working at the time limit
  double seconds = 0;     // all engines' time on this task
};

// Reads the whole file into text, or returns false with a reason in error. The reason has no path
// in it; Judge puts the path in front.
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code code;
  if (fs::is_directory(path, code)) {
    error = "is a folder, not a task file";
    return false;
  }
  // On failure file_size returns the largest possible value, so code is tested before the size;
  // otherwise an unreadable file would be called too large. The failure itself is left for the
  // open below to report.
  const std::uintmax_t size = fs::file_size(path, code);
  if (!code && size > kMaxTaskFileBytes) {
    error = "too large for a task file (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Reads, parses, solves and scores one file. A failure in the first two steps leaves its reason in
// j.error and ends the work on this file alone.
void JudgeOne(Judged& j, const std::vector<Engine>& engines, double timeLimit) {
  std::string text;
  if (!ReadFile(j.file, text, j.error)) return;
  if (!ParseTask(text, j.task, j.error)) return;
  if (j.task.before) {
    j.report = SolveBefore(j.task.terms, j.task.count, engines);
  } else if (timeLimit > 0) {
    TimedOptions timed;
    timed.seconds = timeLimit;
    j.report = SolvePuzzleTimed(j.task.terms, j.task.count, engines, timed);
  } else {
    j.report = SolvePuzzle(j.task.terms, j.task.count, engines);
  }
  // Pushes one entry to correct per engine in the report's order, so report.best can index it
  // afterwards.
  for (const EngineAnswer& a : j.report.engines) {
    j.timedOut = j.timedOut || a.result.status == engine::Status::GaveUp;
    // A task without an expected answer never counts as right, and neither does an answer without
    // a rule behind it. The comparison is of whole lists of text: the same terms, in the same
    // order and spelling.
    const bool ok = !j.task.expected.empty() && a.result.status == engine::Status::Rule &&
                    a.result.answer == j.task.expected;
    j.correct.push_back(ok);
    j.anyCorrect = j.anyCorrect || ok;
    j.seconds += a.result.seconds;
  }
  j.bestCorrect = j.report.best >= 0 && j.correct[static_cast<size_t>(j.report.best)];
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out;
}

// snprintf cuts the text at the buffer's size, so even a huge value cannot write past it.
std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Sums for one folder, or for all of them. correct has one counter per engine and must be sized
// before the first task is added.
struct Tally {
  size_t checked = 0, open = 0, best = 0, any = 0;
  std::vector<size_t> correct;
  double seconds = 0;
};

// Pads on the left to width w. The test keeps the unsigned subtraction from wrapping, and a longer
// text is written in full: Cell("best", 6) gives two blanks and the word.
std::string Cell(const std::string& s, size_t w) {
  return std::string(w > s.size() ? w - s.size() : 0, ' ') + s;
}

std::string Answer(const std::vector<std::string>& answer) {
  return answer.empty() ? "-" : Joined(answer, ", ");
}

// The best answer's precision per verdict level, over the tasks with an expected answer.
void WriteVerdictTable(const std::vector<Judged>& judged, std::ostream& out) {
  // The verdict's numeric value indexes both arrays, so these four levels must have the values 0
  // to 3.
  const Verdict levels[] = {Verdict::Sure, Verdict::Likely, Verdict::Guess, Verdict::None};
  size_t tasks[4] = {}, right[4] = {};
  for (const Judged& j : judged) {
    if (!j.error.empty() || j.task.expected.empty()) continue;
    const size_t level = static_cast<size_t>(j.report.verdict);
    ++tasks[level];
    right[level] += j.bestCorrect ? 1 : 0;
  }
  out << "\nBest answer by verdict (checked tasks):\n"
      << "verdict" << Cell("tasks", 8) << Cell("right", 8) << Cell("precision", 11) << "\n";
  // With 4 tasks at a level and 3 of them right the precision reads 75.0%. A level without tasks
  // shows a dash instead of dividing by zero, and so does None, where there is no answer to be
  // right.
  for (const Verdict v : levels) {
    const size_t i = static_cast<size_t>(v);
    const std::string name = VerdictName(v);
    const std::string precision =
        tasks[i] && v != Verdict::None ? Fixed(100.0 * right[i] / tasks[i], 1) + "%" : "-";
    // 7 is the length of the heading "verdict". A longer verdict name would make this unsigned
    // subtraction wrap.
    out << name << std::string(7 - name.size(), ' ') << Cell(std::to_string(tasks[i]), 8)
        << Cell(v == Verdict::None ? "-" : std::to_string(right[i]), 8) << Cell(precision, 11)
        << "\n";
  }
}

void WriteTable(const std::vector<Judged>& judged, const std::vector<Engine>& engines,
                double wallSeconds, double timeLimit, std::ostream& out) {
  // Keeps the folders in the order they first turn up, which the map alone would not do.
  std::vector<std::string> folders;
  std::map<std::string, Tally> tallies;
  Tally total;
  total.correct.assign(engines.size(), 0);
  for (const Judged& j : judged) {
    if (!j.error.empty()) continue;
    if (!tallies.count(j.folder)) {
      folders.push_back(j.folder);
      tallies[j.folder].correct.assign(engines.size(), 0);
    }
    // Adds the task to its folder and to the total in one go, so the two cannot drift apart. The
    // flags add as 0 or 1.
    for (Tally* t : {&tallies[j.folder], &total}) {
      (j.task.expected.empty() ? t->open : t->checked) += 1;
      t->best += j.bestCorrect;
      t->any += j.anyCorrect;
      t->seconds += j.seconds;
      for (size_t e = 0; e < engines.size(); ++e) t->correct[e] += j.correct[e];
    }
  }
  // Starts at the length of "folder", so the padding of the heading, and of the shorter "total",
  // never goes below zero.
  size_t width = 6;
  for (const std::string& f : folders) width = std::max(width, f.size());
  std::string header =
      "folder" + std::string(width - 6, ' ') + Cell("checked", 9) + Cell("open", 6);
  // The same width formula is used for the rows below and must stay equal to it. A five-letter
  // name gets 7 columns, a six-letter one 8.
  for (const Engine& e : engines) header += Cell(e.name, std::max<size_t>(e.name.size(), 5) + 2);
  header += Cell("best", 6) + Cell("any", 6) + Cell("seconds", 9);
  out << header << "\n";
  auto row = [&](const std::string& name, const Tally& t) {
    std::string line = name + std::string(width - name.size(), ' ') +
                       Cell(std::to_string(t.checked), 9) + Cell(std::to_string(t.open), 6);
    for (size_t e = 0; e < engines.size(); ++e) {
      line += Cell(std::to_string(t.correct[e]), std::max<size_t>(engines[e].name.size(), 5) + 2);
    }
    line += Cell(std::to_string(t.best), 6) + Cell(std::to_string(t.any), 6) +
            Cell(Fixed(t.seconds, 3), 9);
    out << line << "\n";
  };
  for (const std::string& f : folders) row(f, tallies[f]);
  row("total", total);
  out << "Wall time " << Fixed(wallSeconds, 3) << " s\n"
      << "checked: tasks with an expected answer (scored); open: tasks without one (solved "
         "only)\n";
  const size_t late = static_cast<size_t>(
      std::count_if(judged.begin(), judged.end(), [](const Judged& j) { return j.timedOut; }));
  if (late > 0) {
    out << late << " task(s) hit the time limit of " << Fixed(timeLimit, 1)
        << " s: an engine still working then gave up\n";
  }
  WriteVerdictTable(judged, out);

  bool heading = false;
  for (const Judged& j : judged) {
    // Leaves the tasks where choosing between the engines went wrong: the right answer was there
    // but was not ranked first.
    if (!j.error.empty() || j.task.expected.empty() || j.bestCorrect || !j.anyCorrect) continue;
    if (!heading) out << "\nThe best answer was wrong, another engine right:\n";
    heading = true;
    const engine::Result* best =
        j.report.best >= 0 ? &j.report.engines[static_cast<size_t>(j.report.best)].result : nullptr;
    std::vector<std::string> right;
    for (size_t e = 0; e < j.report.engines.size(); ++e) {
      if (j.correct[e]) right.push_back(j.report.engines[e].result.engine);
    }
    out << "  " << j.file << ": " << Joined(j.task.terms, ", ") << " => "
        << Joined(j.task.expected, ", ") << "\n"
        << "    best: "
        << (best
                ? best->engine + " (" + VerdictName(j.report.verdict) + "): " + Answer(best->answer)
                : std::string("none"))
        << "\n    right: " << Joined(right, ", ") << "\n";
  }
  heading = false;
  for (const Judged& j : judged) {
    if (!j.error.empty() || j.task.expected.empty() || j.anyCorrect) continue;
    if (!heading) out << "\nNo engine got these right:\n";
    heading = true;
    out << "  " << j.file << ": " << Joined(j.task.terms, ", ") << " => "
        << Joined(j.task.expected, ", ") << "\n";
    for (const EngineAnswer& a : j.report.engines) {
      out << "    " << a.result.engine << " " << engine::StatusName(a.result.status) << ": "
          << Answer(a.result.answer) << "\n";
    }
  }
}

// Files that failed get a line too, holding just the path and the error, so the output has one
// line per task file.
void WriteJsonLines(const std::vector<Judged>& judged, std::ostream& out) {
  for (const Judged& j : judged) {
    nlohmann::ordered_json line;
    if (!j.error.empty()) {
      line = {{"file", j.file}, {"error", j.error}};
    } else {
      // ordered_json keeps insertion order, so file and expected come after the report's own keys.
      line = ReportToJson(j.report);
      line["file"] = j.file;
      line["expected"] = j.task.expected;
    }
    out << DumpJson(line) << "\n";
  }
}

// One line per solved file, with three columns per engine after the six common ones. Files that
// failed are left out here; Judge names them on err.
void WriteTsv(const std::vector<Judged>& judged, const std::vector<Engine>& engines,
              std::ostream& out) {
  out << "file\tterms\texpected\tbest_engine\tbest_answer\tbest_ok";
  for (const Engine& e : engines)
    out << "\t" << e.name << "_status\t" << e.name << "_answer\t" << e.name << "_ok";
  out << "\n";
  for (const Judged& j : judged) {
    if (!j.error.empty()) continue;
    const EngineAnswer* best =
        j.report.best >= 0 ? &j.report.engines[static_cast<size_t>(j.report.best)] : nullptr;
    out << j.file << "\t" << Joined(j.task.terms, ",") << "\t" << Joined(j.task.expected, ",")
        << "\t" << (best ? best->result.engine : "") << "\t"
        << (best ? Joined(best->result.answer, ",") : "") << "\t" << (j.bestCorrect ? 1 : 0);
    for (size_t e = 0; e < j.report.engines.size(); ++e) {
      const engine::Result& r = j.report.engines[e].result;
      out << "\t" << engine::StatusName(r.status) << "\t" << Joined(r.answer, ",") << "\t"
          << (j.correct[e] ? 1 : 0);
    }
    out << "\n";
  }
}

}  // namespace

// The order of the paths is kept and sorting is done within each folder. A file reached through
// two paths is listed, and judged, twice.
std::vector<std::string> FindTaskFiles(const std::vector<std::string>& paths, std::ostream& err,
                                       int& errors) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code || !fs::exists(status)) {
      err << "nextterm judge: " << Printable(path) << ": no such file or folder\n";
      ++errors;
      continue;
    }
    if (!fs::is_directory(status)) {
      files.push_back(path);
      continue;
    }
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, code);
    // The increment takes an error code instead of throwing. A failure ends the walk and is
    // reported below.
    for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
      std::error_code typeCode;
      // typeCode is separate from code so that one entry whose type cannot be read is passed over
      // without ending the walk. The extension must match in lower case.
      if (it->path().extension() == ".luk" && it->is_regular_file(typeCode)) {
        found.push_back(it->path().string());
      }
    }
    if (code) {
      err << "nextterm judge: " << Printable(path) << ": " << code.message() << "\n";
      ++errors;
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

int Judge(const std::vector<std::string>& paths, const JudgeOptions& options,
          const std::vector<Engine>& engines, std::ostream& out, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  int errors = 0;
  const std::vector<std::string> files = FindTaskFiles(paths, err, errors);
  // A mistyped path is told before any work, and no table of the rest follows it.
  if (errors) return 2;
  if (files.empty()) {
    err << "nextterm judge: no task files (.luk) under " << Printable(Joined(paths, ", ")) << "\n";
    return 2;
  }
  // Sized once, before any thread starts: workers hold references to elements, and growing the
  // vector would break them.
  std::vector<Judged> judged(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    judged[i].file = files[i];
    judged[i].folder = fs::path(files[i]).parent_path().string();
    if (judged[i].folder.empty()) judged[i].folder = ".";
  }

  // hardware_concurrency may return 0 when the count is unknown, so at least one job is assumed.
  // The next line caps jobs at the number of files: 8 jobs for 3 files become 3.
  unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<size_t>(jobs, std::max<size_t>(files.size(), 1)));
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<size_t> late{0};
  std::mutex mutex;
  std::condition_variable finished;
  // Run by each thread until the indexes run out. The atomic post-increment gives an index to one
  // thread alone.
  auto work = [&] {
    for (size_t i = next++; i < judged.size(); i = next++) {
      JudgeOne(judged[i], engines, options.timeLimit);
      if (judged[i].timedOut) ++late;
      ++done;
      // The progress loop holds the mutex from its test of done until it waits. Taking the mutex
      // here keeps the notification from falling between the two and being missed.
      std::lock_guard<std::mutex> lock(mutex);
      finished.notify_one();
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread is one of the jobs. With one job the pool stays empty
  // and the call to work() below does everything.
  for (unsigned t = 1; t < jobs; ++t) pool.emplace_back(work);
  if (options.progress) {
    // This thread reports progress while the pool works; it joins in only at the end.
    std::unique_lock<std::mutex> lock(mutex);
    while (done < judged.size() && !pool.empty()) {
      const double spent =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      err << "\rjudging " << done << " / " << judged.size() << " tasks, "
          << Fixed(done > 0 ? spent / static_cast<double>(done) : 0, 3) << " s a task, " << late
          << " hit the limit" << std::flush;
      // Wakes when a task ends, or after 200 ms so that the line keeps moving during slow tasks.
      finished.wait_for(lock, std::chrono::milliseconds(200));
    }
  }
  // Without a progress line this thread takes its share of tasks here. After the progress loop has
  // seen the last task done, it finds no index left and returns at once.
  work();
  // The records may be read only from here on, when no worker can still be writing.
  for (std::thread& t : pool) t.join();
  if (options.progress) err << "\r" << std::string(72, ' ') << "\r" << std::flush;

  // Errors are written by one thread after the work, so they come in file order and never mix with
  // the progress line.
  for (const Judged& j : judged) {
    if (!j.error.empty()) {
      err << "nextterm judge: " << Printable(j.file) << ": " << Printable(j.error) << "\n";
      ++errors;
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  switch (options.format) {
    case JudgeOptions::Format::Table: {
      // The table quotes terms from the task files: nothing unprintable reaches a terminal.
      std::ostringstream table;
      WriteTable(judged, engines, wall, options.timeLimit, table);
      out << Printable(table.str(), /*keepLineEnds=*/true);
    } break;
    case JudgeOptions::Format::JsonLines:
      WriteJsonLines(judged, out);
      break;
    case JudgeOptions::Format::Tsv:
      WriteTsv(judged, engines, out);
      break;
  }
  out.flush();
  return errors ? 2 : 0;
}

}  // namespace nextterm
