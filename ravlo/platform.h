// The few things ravlo needs from the operating system, kept in one place: the batch folder,
// the entry names of one folder, and the wait for a key press at the end of a batch run.
#ifndef RAVLO_PLATFORM_H
#define RAVLO_PLATFORM_H

#include <cstddef>
#include <string>
#include <vector>

namespace ravlo {

// The batch folder, relative to the current directory, with its trailing separator.
#ifdef _WIN32
inline constexpr const char* kPatternFolder = ".\\patterns\\";
#else
inline constexpr const char* kPatternFolder = "./patterns/";
#endif

// Appends the names of every entry of the folder, in the order the system lists them
// (unsorted; "." and ".." included where the system lists them). False when the folder cannot
// be opened; then names is left alone.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// Writes "Press any key to continue . . ." to standard output and waits for one key press.
// Never blocks when standard input is not a terminal.
void WaitForKey();

// Memory for large tables that are looked up at random: where the system offers large pages
// they are asked for, which spares most address-translation misses. Aligned for any type;
// never null (throws std::bad_alloc). Free it with FreeLarge and the same size.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* memory, size_t bytes);

}  // namespace ravlo

#endif  // RAVLO_PLATFORM_H
