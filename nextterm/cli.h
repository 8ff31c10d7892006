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

struct Report;

// Runs the command line args (args[0] is the program name) with the given engines. Exit
// status: solving gives ExitStatusFor(report), 2 on a usage or input error (one line on err);
// judge gives 0 when the run completed, 2 on errors. Every message is nextterm's own wording,
// with unprintable bytes escaped.
// errIsTerminal: whether err is a terminal (the judge's progress line is shown only then).
int RunCommandLine(const std::vector<std::string>& args, const std::vector<Engine>& engines,
                   std::istream& in, std::ostream& out, std::ostream& err, bool errIsTerminal);

// The exit status of a solve that printed its report: 0 when the best answer is to be
// trusted, 1 when it is a guess or there is none. Usage and input errors exit 2 before this.
int ExitStatusFor(const Report& report);

// main(): the built-in engines and the process's standard streams.
int NextTermMain(int argc, char** argv);

}  // namespace nextterm

#endif  // NEXTTERM_CLI_H
