// ravlo: continues the sequence of the task file ravlo.luk into ravlo.kir, or with "-a" every
// task file of the batch folder, checking the answers against the expected ones.
#include "Ravlo.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "PatternSolver.h"
#include "answer_file.h"
#include "platform.h"

bool ReadTask(const std::string& name, std::vector<std::string>& terms,
              std::vector<std::string>& expected, int32_t& answerCount) {
  std::ifstream file(name);
  // A folder opens as a stream on some systems but never holds a task: treat it alike
  // everywhere, as a file that cannot be opened.
  std::error_code error;
  if (!file || std::filesystem::is_directory(name, error)) {
    std::cout << "Could not open input file!" << std::endl;
    return false;
  }
  // A header that does not hold two 32-bit integers counts as 0 given and 0 wanted terms: no
  // terms are read, and the search then refuses the task, so it comes out unsolved.
  int32_t n = 0;
  int32_t m = 0;
  if (!(file >> n >> m)) {
    n = 0;
    m = 0;
  }
  answerCount = m;
  // Negative counts read nothing. Both loops stop at the first term that cannot be read (the
  // end of the file), so a huge count with few terms costs no more than the terms present;
  // a task with fewer than N terms keeps the terms it has.
  std::string term;
  for (int32_t i = 0; i < n; ++i) {
    if (!(file >> term)) break;
    terms.push_back(term);
  }
  for (int32_t i = 0; i < m; ++i) {
    term.clear();
    if (!(file >> term)) break;
    if (!term.empty()) expected.push_back(term);
  }
  return true;
}

void WriteAnswer(const std::string& name, const std::vector<std::string>& answer) {
  std::string text;
  for (const std::string& term : answer) {
    text += term;
    text += '\n';
  }
  // The console lines stay the same either way; a lost answer must not pass unnoticed. A
  // failed write leaves the old answer file as it was.
  if (!answerfile::WriteAnswerFile(name, text)) std::cerr << "ravlo: could not write answer file " << name << std::endl;
}

void FindPatternFiles(std::vector<std::string>& taskFiles, std::vector<std::string>& answerFiles) {
  std::cout << "Finding pattern files... " << std::flush;
  std::vector<std::string> names;
  // A folder that cannot be listed ends the scan here, in the middle of the line.
  if (!ListFolder(PatternDir, names)) return;
  const std::string marker = InPattern;
  int32_t count = 0;
  for (const std::string& name : names) {
    // Any kind of entry counts, folders included; only the first marker is replaced.
    const size_t at = name.find(marker);
    if (at == std::string::npos) continue;
    std::string answerName = name;
    answerName.replace(at, marker.size(), OutPattern);
    taskFiles.push_back(PatternDir + name);
    answerFiles.push_back(PatternDir + answerName);
    ++count;
  }
  std::cout << "Found " << count << " files." << std::endl;
}

void PrintArray(const std::vector<std::string>& terms) {
  for (const std::string& term : terms) std::cout << term << ",";
}

bool VerifyAnswer(const std::vector<std::string>& answer,
                  const std::vector<std::string>& expected) {
  return answer == expected;
}

int RavloMain(int argc, char** argv) {
  std::vector<std::string> taskFiles;
  std::vector<std::string> answerFiles;
  bool batch = false;
  if (argc > 1 && std::string(argv[1]) == "-a") {
    FindPatternFiles(taskFiles, answerFiles);
    batch = true;
  }
  if (taskFiles.empty()) {
    std::cout << "Solving default pattern: " << input << std::endl;
    taskFiles.push_back(input);
    answerFiles.push_back(output);
  }
  if (taskFiles.size() != answerFiles.size()) return -1;

  auto solver = std::make_unique<PatternSolver>();
  int64_t solved = 0;
  const int64_t taskCount = static_cast<int64_t>(taskFiles.size());
  for (size_t i = 0; i < taskFiles.size(); ++i) {
    std::vector<std::string> terms;
    std::vector<std::string> expected;
    int32_t answerCount = 0;
    if (!ReadTask(taskFiles[i], terms, expected, answerCount)) continue;
    solver->SetPattern(terms, answerCount);
    if (!solver->IterativeSolve()) {
      std::cout << "!! Unable to solve (" << answerCount << "): ";
      PrintArray(terms);
      std::cout << std::endl;
      continue;
    }
    ++solved;
    std::vector<std::string> answer;
    solver->GetAnswer(answer);
    WriteAnswer(answerFiles[i], answer);
    if (!expected.empty() && !VerifyAnswer(answer, expected)) {
      std::cout << "ERROR (" << taskFiles[i] << " - " << answerCount << "): ";
      PrintArray(terms);
      std::cout << " = " << solver->SolveString() << " = ";
      PrintArray(answer);
      std::cout << "[";
      PrintArray(expected);
      std::cout << "]" << std::endl;
    } else if (taskCount <= 10) {
      std::cout << "Solved: ";
      PrintArray(terms);
      std::cout << " => ";
      PrintArray(answer);
      std::cout << std::endl;
    }
  }
  // The percentage truncates.
  std::cout << "Total: " << solved << " / " << taskCount << " solved (" << solved * 100 / taskCount
            << "%)" << std::endl;
  solver.reset();
  if (batch) WaitForKey();
  return 0;
}
