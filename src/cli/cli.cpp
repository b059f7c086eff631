/*
 * Handles only help: "--help" or "-h" prints usage and returns 0, and any other verb, or none, is
 * reported as unknown with status 2.
 */
#include "cli/cli.h"

#include <string>

namespace qv {

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "--help" || verb == "-h") {
        out << "usage: quorvane [calc|report|trend] ...\n";
        return 0;
    }
    err << "quorvane: unknown command '" << verb << "' (try --help)\n";
    return 2;
}

}  // namespace qv
