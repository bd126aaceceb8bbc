/*
 * Argument helpers for the commands, built on one idea: what is recognised is removed from the
 * vector, and what remains at the end is an error. A command must take its flags and value options
 * before its positionals, because TakePositionals would count the value in "--name x" as a
 * positional.
 */
#include "cli/CliArguments.h"

#include <algorithm>
#include <ostream>

namespace pellisca::cli {

int UsageError(CommandContext& context, const std::string& message) {
    context.Err << "pellisca-cli: " << message << "\n"
                << "usage: pellisca-cli [--home DIR] [--game-dir DIR] " << context.Usage << "\n";
    return ExitUsage;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
    // Only the first occurrence goes; a repeated flag stays behind for RejectRemaining to report.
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

std::optional<std::string> TakeValueOption(std::vector<std::string>& args, const std::string& name,
                                           bool& missing) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                // The name is removed too, so it is not reported again as a leftover. Missing is
                // never cleared here, so the caller must start it at false.
                missing = true;
                args.erase(args.begin() + static_cast<long>(i));
                return std::nullopt;
            }
            // Copied before the erase, which would destroy the element.
            std::string value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            return value;
        }
        if (args[i].starts_with(name + "=")) {
            std::string value = args[i].substr(name.size() + 1);
            args.erase(args.begin() + static_cast<long>(i));
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> TakePositionals(std::vector<std::string>& args) {
    std::vector<std::string> positionals;
    std::vector<std::string> options;
    // A lone "-" also counts as an option.
    for (const auto& arg : args) {
        (arg.starts_with("-") ? options : positionals).push_back(arg);
    }
    args = std::move(options);
    return positionals;
}

int TakeProjectArgument(CommandContext& context, std::vector<std::string>& args,
                        std::string& file) {
    const auto positionals = TakePositionals(args);
    // Only options are left in args by now, so an unknown option is reported before a wrong number
    // of files.
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (positionals.size() != 1) {
        // With "a.plk b.plk" the message names b.plk, and file stays untouched.
        return UsageError(context, positionals.empty() ? "no project file given"
                                                       : "unexpected argument: " + positionals[1]);
    }
    file = positionals.front();
    return ExitSuccess;
}

} // namespace pellisca::cli
