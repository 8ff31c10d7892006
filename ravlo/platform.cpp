#include "platform.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#else
#include <dirent.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ravlo {

#ifdef _WIN32

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAA entry;
  HANDLE handle = FindFirstFileA((folder + "*").c_str(), &entry);
  if (handle == INVALID_HANDLE_VALUE) return false;
  do {
    names.push_back(entry.cFileName);
  } while (FindNextFileA(handle, &entry));
  FindClose(handle);
  return true;
}

void WaitForKey() {
  std::cout.flush();
  std::system("PAUSE");
}

#else

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) names.push_back(entry->d_name);
  closedir(dir);
  return true;
}

void WaitForKey() {
  std::cout << "Press any key to continue . . ." << std::flush;
  // Only a person at a terminal can press a key; pipes, files and CI never wait.
  termios saved;
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0) {
    // One key, without waiting for Enter and without echo; the terminal is restored after.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
      char key;
      while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
      }
      tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
  }
  std::cout << std::endl;
}

#endif

namespace {
// The large page size of x86-64 and ARM64 Linux; elsewhere the alignment only costs a little.
constexpr size_t kLargePage = size_t{2} << 20;
}  // namespace

void* AllocateLarge(size_t bytes) {
  if (bytes < kLargePage) {
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }
  const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Fresh pages straight from the system: memory the allocator hands out again was touched
  // before, in small pages.
  void* memory = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: failure changes nothing
  return memory;
#else
  void* memory = std::malloc(rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
#endif
}

void FreeLarge(void* memory, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (memory != nullptr && bytes >= kLargePage) {
    munmap(memory, (bytes + kLargePage - 1) / kLargePage * kLargePage);
    return;
  }
#else
  (void)bytes;
#endif
  std::free(memory);
}

}  // namespace ravlo
