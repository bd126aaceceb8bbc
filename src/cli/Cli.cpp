#include "cli/Cli.h"

#include <ostream>

namespace pellisca::cli {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    if (args.empty()) {
        err << "usage: pellisca-cli [--home DIR] [--game-dir DIR] COMMAND ...\n";
        return 2;
    }
    err << "unknown command: " << args.front() << "\n";
    return 2;
}

} // namespace pellisca::cli
