// sepra continues a sequence puzzle. It reads the task file "sepra.luk" from the current
// directory, cuts every term into runs of digits and runs of letters, continues each run
// position with a fixed cascade of rules and writes the answer file "sepra.kir". It prints
// nothing.
#ifndef SEPRA_DRIVER_H
#define SEPRA_DRIVER_H

#include <string>

namespace sepra {

// Writes the answer text to path as a text file. False when it cannot be created or written.
bool WriteAnswer(const std::string& path, const std::string& text);

// The whole program, called by main and by tests in-process (the arguments are ignored).
// Exit status 0 after writing the answer file, 1 when "sepra.luk" cannot be opened (no answer
// file), 2 when "sepra.kir" cannot be written.
int SepraMain(int argc, char** argv);

}  // namespace sepra

#endif  // SEPRA_DRIVER_H
