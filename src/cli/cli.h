// The command-line mode: quorvane calc|report|trend ... without a display.
#pragma once

#include <ostream>

namespace qv {

// Runs one verb; returns the exit status (0 done, 1 refused by the calculation, 2 bad arguments).
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace qv
