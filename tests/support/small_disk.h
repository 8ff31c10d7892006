// A small memory file system mounted for one test, to make a real full disk. Mounting needs the
// privileges a test run as the superuser has; elsewhere `mounted` is false and the test skips.
#ifndef TESTS_SUPPORT_SMALL_DISK_H
#define TESTS_SUPPORT_SMALL_DISK_H

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace smalldisk {

class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at, const char* size = "256k") : where(at) {
    std::filesystem::create_directories(where);
    const std::string options = std::string("size=") + size + ",mode=0777";
    mounted = mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted) umount2(where.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Fills every free byte with the file "filler".
  void Fill() const {
    std::FILE* file = std::fopen((where / "filler").c_str(), "wb");
    if (file == nullptr) return;
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    std::fclose(file);
    // What the buffered stream could not place is dropped; the disk is full to the page.
    std::FILE* more = std::fopen((where / "filler").c_str(), "ab");
    if (more != nullptr) {
      while (std::fputc('f', more) != EOF && std::fflush(more) == 0) {
      }
      std::fclose(more);
    }
  }

  std::filesystem::path where;
  bool mounted = false;
};

}  // namespace smalldisk

#endif  // TESTS_SUPPORT_SMALL_DISK_H
