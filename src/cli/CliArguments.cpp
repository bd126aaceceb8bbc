#include "cli/CliCommand.h"

#include <algorithm>
#include <ostream>

namespace pellisca::cli {

int UsageError(CommandContext& context, const std::string& message) {
    context.Err << "pellisca-cli: " << message << "\n"
                << "usage: pellisca-cli [--home DIR] [--game-dir DIR] " << context.Usage << "\n";
    return ExitUsage;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) {
        return false;
    }
    args.erase(it);
    return true;
}

int RejectRemaining(CommandContext& context, const std::vector<std::string>& args) {
    if (args.empty()) {
        return ExitSuccess;
    }
    return UsageError(context, "unexpected argument: " + args.front());
}

} // namespace pellisca::cli
