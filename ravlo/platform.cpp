#include "platform.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#else
#include <dirent.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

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
