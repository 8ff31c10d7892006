// The bundled example task files, for every test and benchmark that runs them: the `.luk`
// files of a folder, sorted by name. Other files there (answers a program wrote beside its
// tasks, notes) are not tasks and are left out.
#ifndef TESTS_SUPPORT_EXAMPLE_TASKS_H
#define TESTS_SUPPORT_EXAMPLE_TASKS_H

#include <algorithm>
#include <filesystem>
#include <vector>

namespace testsupport {

inline std::vector<std::filesystem::path> ExampleTaskFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".luk") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace testsupport

#endif  // TESTS_SUPPORT_EXAMPLE_TASKS_H
