// nextterm's command line: solving one puzzle (terms as arguments, a task file, or standard
// input) and the judge subcommand. main() only forwards here, so tests run it in-process.
#ifndef NEXTTERM_CLI_H
#define NEXTTERM_CLI_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engines.h"

namespace nextterm {

// Runs the command line args (args[0] is the program name) with the given engines. Exit
// status: solving gives 0 when some engine found a rule, 1 when none did, 2 on a usage or input
// error (one line on err); judge gives 0 when the run completed, 2 on errors.
// errIsTerminal: whether err is a terminal (the judge's progress line is shown only then).
int RunCommandLine(const std::vector<std::string>& args, const std::vector<Engine>& engines,
                   std::istream& in, std::ostream& out, std::ostream& err, bool errIsTerminal);

// main(): the built-in engines and the process's standard streams.
int NextTermMain(int argc, char** argv);

}  // namespace nextterm

#endif  // NEXTTERM_CLI_H
