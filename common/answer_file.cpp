#include "common/answer_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace answerfile {

namespace {

// Set by tests only, before the writes they fault; read by every write, from any thread.
std::atomic<const testing::Faults*> activeFaults{nullptr};
const testing::Faults* Faulted() { return activeFaults.load(); }

std::string WithPlatformLineEnds(const std::string& text, LineEnds lineEnds) {
#ifdef _WIN32
  if (lineEnds == LineEnds::kPlatform) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    return converted;
  }
#else
  (void)lineEnds;
#endif
  return text;
}

bool Fail(std::string* error, const std::string& what, int number) {
  if (error != nullptr) *error = what + ": " + std::strerror(number);
  return false;
}

// The room the injected faults leave for one call, shared by everything the call writes.
class Room {
 public:
  Room() : left(Faulted() != nullptr ? Faulted()->room : -1) {}
  // How many of wanted new bytes fit; the rest fails with "no space".
  size_t Take(size_t wanted) {
    if (left < 0) return wanted;
    const size_t granted = wanted < static_cast<size_t>(left) ? wanted : static_cast<size_t>(left);
    left -= static_cast<long long>(granted);
    return granted;
  }
  bool Has(long long wanted) const { return left < 0 || wanted <= left; }

 private:
  long long left;
};

#ifdef _WIN32

// Windows: the new content goes beside the target and replaces it with one move; where no new
// file can be made there, the target is rewritten in place.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(error, "cannot open " + path, EACCES);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Fail(error, "cannot write " + path, EIO);
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Fail(error, path + " is a folder", EISDIR);
  }
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (exists) return WriteInPlace(path, bytes, error);
      return Fail(error, "cannot create " + temporary, EACCES);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return Fail(error, "cannot write " + temporary, ENOSPC);
    }
  }
  if (MoveFileExA(temporary.c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    std::remove(temporary.c_str());
    return Fail(error, "cannot replace " + path, EACCES);
  }
  return true;
}

#else

// Writes all of bytes at offset; new bytes (past end) count against the injected room.
bool WriteAt(int fd, const std::string& bytes, off_t offset, off_t end, Room& room, int& number) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    const off_t at = offset + static_cast<off_t>(done);
    if (at + static_cast<off_t>(chunk) > end) {
      const size_t old = at < end ? static_cast<size_t>(end - at) : 0;
      const size_t fresh = room.Take(chunk - old);
      if (fresh == 0 && old == 0) {
        number = ENOSPC;
        return false;
      }
      chunk = old + fresh;
    }
    const ssize_t written = pwrite(fd, bytes.data() + done, chunk, at);
    if (written < 0) {
      if (errno == EINTR) continue;
      number = errno;
      return false;
    }
    if (written == 0) {
      number = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
    if (offset + static_cast<off_t>(done) > end) end = offset + static_cast<off_t>(done);
  }
  return true;
}

// Writes everything to a stream that cannot seek (a pipe, a device).
bool WriteStream(int fd, const std::string& bytes, int& number) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      number = errno;
      return false;
    }
    if (written == 0) {
      number = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

bool CloseChecked(int fd, int& number) {
  if (close(fd) != 0 && errno != EINTR) {
    number = errno;
    return false;
  }
  return true;
}

// The file a path names once symbolic links are followed; the path itself when it is not a
// link. A dangling link gives the missing file it points to.
bool FollowLinks(const std::string& path, std::string& target, std::string* error) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT) return true;
      return Fail(error, "cannot reach " + target, errno);
    }
    if (!S_ISLNK(info.st_mode)) return true;
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), &link[0], link.size());
    if (length < 0) return Fail(error, "cannot read link " + target, errno);
    link.resize(static_cast<size_t>(length));
    if (link.empty()) return Fail(error, "empty link " + target, ENOENT);
    if (link[0] != '/') {
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
    }
    target = link;
  }
  return Fail(error, "too many links from " + path, ELOOP);
}

// Updates an existing file in place. For a regular file, room for a longer content is
// reserved first, so a full disk fails before the old content is touched.
bool WriteInPlace(const std::string& path, const std::string& bytes, const struct stat& info,
                  Room& room, std::string* error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open " + path, errno);
  int number = 0;
  if (!S_ISREG(info.st_mode)) {
    const bool written = WriteStream(fd, bytes, number);
    if (!CloseChecked(fd, number) || !written) return Fail(error, "cannot write " + path, number);
    return true;
  }
  const off_t oldSize = info.st_size;
  const off_t newSize = static_cast<off_t>(bytes.size());
  if (newSize > oldSize) {
    number = room.Has(newSize - oldSize) ? posix_fallocate(fd, oldSize, newSize - oldSize) : ENOSPC;
    // File systems without reservation just go on; any other refusal means no room.
    if (number != 0 && number != EINVAL && number != EOPNOTSUPP) {
      if (ftruncate(fd, oldSize) != 0) {
        // The size stays as it was on most systems anyway; the old bytes are untouched.
      }
      close(fd);
      return Fail(error, "no room for " + path, number);
    }
    number = 0;
    room.Take(static_cast<size_t>(newSize - oldSize));
  }
  // Every byte below lands inside the file's old or reserved extent.
  const off_t end = newSize > oldSize ? newSize : oldSize;
  bool ok = WriteAt(fd, bytes, 0, end, room, number);
  if (ok && ftruncate(fd, newSize) != 0) {
    number = errno;
    ok = false;
  }
  if (ok && fsync(fd) != 0 && errno != EINVAL) {
    number = errno;
    ok = false;
  }
  if (!CloseChecked(fd, number) || !ok) return Fail(error, "cannot write " + path, number);
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty()) return Fail(error, "no file name", ENOENT);
  std::string target;
  if (!FollowLinks(path, target, error)) return false;

  struct stat info;
  bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return Fail(error, "cannot reach " + target, errno);
  Room room;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return Fail(error, target + " is a folder", EISDIR);
    // A file the user may not write keeps its content, as it would with a plain write.
    if (access(target.c_str(), W_OK) != 0) return Fail(error, "cannot write " + target, errno);
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1) {
      return WriteInPlace(target, bytes, info, room, error);
    }
  }

  // A name of our own beside the target: hidden, and unique per process and attempt.
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  static std::atomic<unsigned> serial{0};  // threads writing beside one target get own names
  std::string temporary;
  int fd = -1;
  int number = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder + "." + base + "." + std::to_string(getpid()) + "-" +
                std::to_string(serial++) + ".tmp";
    if (const testing::Faults* faults = Faulted(); faults != nullptr && faults->createError != 0) {
      number = faults->createError;
      break;
    }
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    number = fd < 0 ? errno : 0;
    if (fd < 0 && number != EEXIST) break;
  }
  if (fd < 0) {
    if (exists) return WriteInPlace(target, bytes, info, room, error);
    return Fail(error, "cannot create " + temporary, number);
  }

  bool ok = true;
  if (exists) {
    // The new file takes the place of the old one, so it gets the old one's owner and mode.
    // Changing the owner needs privileges that a user rarely has; the mode is what matters.
    if (fchown(fd, info.st_uid, info.st_gid) != 0) {
      // Without the old owner, set-id bits must not carry over to the user's own file.
      info.st_mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    if (fchmod(fd, info.st_mode & 07777) != 0) {
      number = errno;
      ok = false;
    }
  }
  ok = ok && WriteAt(fd, bytes, 0, 0, room, number);
  if (ok && fsync(fd) != 0 && errno != EINVAL) {
    number = errno;
    ok = false;
  }
  if (!CloseChecked(fd, number)) ok = false;
  if (!ok) {
    unlink(temporary.c_str());
    return Fail(error, "cannot write " + temporary, number);
  }
  if (const testing::Faults* faults = Faulted(); faults != nullptr && faults->renameError != 0) {
    number = faults->renameError;
  } else {
    number = rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  }
  if (number != 0) {
    unlink(temporary.c_str());
    return Fail(error, "cannot replace " + target, number);
  }
  return true;
}

#endif

}  // namespace

bool WriteAnswerFile(const std::string& path, const std::string& text, LineEnds lineEnds,
                     std::string* error) {
  return WriteWhole(path, WithPlatformLineEnds(text, lineEnds), error);
}

namespace testing {

void SetFaults(const Faults* faults) { activeFaults.store(faults); }

}  // namespace testing

}  // namespace answerfile
