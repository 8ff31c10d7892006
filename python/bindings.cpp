// The C++ half of the Python module nextterm: solving and judging with the same calls as the
// nextterm program, handed to Python as the --json objects turned into dicts and lists. The
// Python half (nextterm/__init__.py) turns terms into text and answers back into numbers.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engines.h"
#include "questions.h"
#include "solve.h"
#include "terms.h"

namespace py = pybind11;

namespace {

// Text as a Python str. Bytes that are not UTF-8 become U+FFFD, as in the --json text.
py::str Text(const std::string& s) {
  PyObject* text = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace");
  if (!text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

// A --json value as plain Python: dicts in the JSON's key order, lists, str, int, float, bool
// and None. Generic, so that every field the program writes reaches Python without a change
// here.
py::object ToPython(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      py::dict out;
      for (auto it = value.begin(); it != value.end(); ++it) out[Text(it.key())] = ToPython(*it);
      return std::move(out);
    }
    case nlohmann::ordered_json::value_t::array: {
      py::list out(value.size());
      for (size_t i = 0; i < value.size(); ++i) out[i] = ToPython(value[i]);
      return std::move(out);
    }
    case nlohmann::ordered_json::value_t::string:
      return Text(value.get_ref<const std::string&>());
    case nlohmann::ordered_json::value_t::boolean:
      return py::bool_(value.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
      return py::int_(value.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
      return py::int_(value.get<uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
      return py::float_(value.get<double>());
    default:
      return py::none();
  }
}

// The engines named in a comma-separated list, or all of them for None; ValueError with the
// console's message for an unknown name.
std::vector<nextterm::Engine> Engines(const py::object& names) {
  const std::vector<nextterm::Engine>& all = nextterm::BuiltinEngines();
  std::vector<nextterm::Engine> chosen = all;
  if (!names.is_none()) {
    const std::string problem = nextterm::SelectEngines(names.cast<std::string>(), all, chosen);
    if (!problem.empty()) throw py::value_error(problem);
  }
  if (chosen.empty()) throw py::value_error("no engine is built into this program");
  return chosen;
}

py::dict Solve(const std::vector<std::string>& terms, int64_t count, const py::object& names) {
  const std::string problem = nextterm::CheckPuzzle(terms, count);
  if (!problem.empty()) throw py::value_error(problem);
  const std::vector<nextterm::Engine> engines = Engines(names);
  nlohmann::ordered_json json;
  {
    py::gil_scoped_release release;
    json =
        nextterm::ReportToJson(nextterm::SolvePuzzle(terms, static_cast<int32_t>(count), engines));
  }
  return ToPython(json);
}

// The questions beyond the next term, as the console's --json objects: mode "before" is a
// solve object of the terms before the first; terms marked missing ("?") give the filling;
// "odd" names the term that breaks the rule.
py::dict Ask(const std::string& mode, const std::vector<std::string>& terms, int64_t count,
             const py::object& names) {
  const std::string problem = nextterm::CheckPuzzle(terms, std::max<int64_t>(count, 1));
  if (!problem.empty()) throw py::value_error(problem);
  const std::vector<nextterm::Engine> engines = Engines(names);
  const size_t gaps =
      static_cast<size_t>(std::count_if(terms.begin(), terms.end(), nextterm::IsGap));
  if (mode == "missing" && terms.size() - gaps < 3) {
    throw py::value_error("at least three known terms are needed");
  }
  if (mode != "missing" && gaps > 0) {
    throw py::value_error(
        "a term marked missing (? or None) goes with neither before nor odd_one_out");
  }
  nlohmann::ordered_json json;
  {
    py::gil_scoped_release release;
    if (mode == "before") {
      json = nextterm::ReportToJson(
          nextterm::SolveBefore(terms, static_cast<int32_t>(count), engines));
      json["mode"] = "before";
    } else if (mode == "missing") {
      json = nextterm::GapAnswerToJson(
          terms, nextterm::SolveGaps(terms, static_cast<int32_t>(count), engines));
    } else {
      json = nextterm::OddAnswerToJson(terms, nextterm::FindOddOneOut(terms, engines));
    }
  }
  return ToPython(json);
}

// terms, count, expected
using JudgeTask = std::tuple<std::vector<std::string>, int64_t, std::vector<std::string>>;

// Solves every task on jobs threads, without the GIL; each result is a judge --json line
// without the file: the solve object and the expected answer.
py::list Judge(const std::vector<JudgeTask>& tasks, const py::object& names, unsigned jobs) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    const std::string problem = nextterm::CheckPuzzle(std::get<0>(tasks[i]), std::get<1>(tasks[i]));
    if (!problem.empty()) throw py::value_error("task " + std::to_string(i) + ": " + problem);
  }
  const std::vector<nextterm::Engine> engines = Engines(names);
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<size_t>(jobs, std::max<size_t>(tasks.size(), 1)));
  std::vector<nlohmann::ordered_json> lines(tasks.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::exception_ptr failure;  // the first worker's exception, rethrown with the GIL held
  bool interrupted = false;
  {
    py::gil_scoped_release release;
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = jobs;
    auto work = [&] {
      try {
        for (size_t i = next++; i < tasks.size() && !stop; i = next++) {
          const auto& [terms, count, expected] = tasks[i];
          lines[i] = nextterm::ReportToJson(
              nextterm::SolvePuzzle(terms, static_cast<int32_t>(count), engines));
          lines[i]["expected"] = expected;
        }
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!stop.exchange(true)) failure = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(mutex);
      --running;
      finished.notify_one();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < jobs; ++t) pool.emplace_back(work);
    // This thread waits and looks for Ctrl+C now and then, so that a long judge can be
    // stopped from a console or a notebook: the workers finish the task in hand and stop.
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
      lock.unlock();
      {
        py::gil_scoped_acquire acquire;
        interrupted = PyErr_CheckSignals() != 0;  // the error stays set for below
      }
      lock.lock();
      if (interrupted) {
        stop = true;
        break;
      }
    }
    lock.unlock();
    for (std::thread& t : pool) t.join();
  }
  if (interrupted) throw py::error_already_set();
  if (failure) std::rethrow_exception(failure);
  py::list out(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) out[i] = ToPython(lines[i]);
  return out;
}

py::list TextList(const std::vector<std::string>& items) {
  py::list out(items.size());
  for (size_t i = 0; i < items.size(); ++i) out[i] = Text(items[i]);
  return out;
}

// Takes str or bytes: a task file's bytes need not be UTF-8.
py::tuple ReadTask(const std::string& text) {
  nextterm::Task task;
  std::string error;
  if (!nextterm::ParseTask(text, task, error)) throw py::value_error(error);
  return py::make_tuple(TextList(task.terms), task.count, TextList(task.expected));
}

std::vector<std::string> EngineNames() {
  std::vector<std::string> names;
  for (const nextterm::Engine& e : nextterm::BuiltinEngines()) names.push_back(e.name);
  return names;
}

}  // namespace

PYBIND11_MODULE(_nextterm, m) {
  m.doc() = "The compiled core of nextterm; use the nextterm package instead.";
  m.def("ask", &Ask, py::arg("mode"), py::arg("terms"), py::arg("count"), py::arg("engines"),
        "One of the questions beyond the next term: mode is before, missing or odd.");
  m.def("solve", &Solve, py::arg("terms"), py::arg("count"), py::arg("engines"),
        "Solves one puzzle of terms as text; returns the --json object as a dict.");
  m.def("judge", &Judge, py::arg("tasks"), py::arg("engines"), py::arg("jobs"),
        "Solves (terms, count, expected) tasks on jobs threads (0: one per core); returns the "
        "judge --json objects without their file.");
  m.def("split_terms", &nextterm::SplitTerms, py::arg("text"),
        "Splits text into terms at blanks, tabs, line ends and commas.");
  m.def("read_task", &ReadTask, py::arg("text"),
        "Reads the text of a task file: (terms, count, expected).");
  m.def("engine_names", &EngineNames, "The built-in engines' names, in their order.");
  m.attr("__version__") = NEXTTERM_VERSION;
  m.attr("MAX_COUNT") = nextterm::kMaxCount;
  m.attr("MAX_TERMS") = nextterm::kMaxTerms;
}
