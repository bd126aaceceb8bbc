#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pellisca::cli {

enum ExitCode { ExitSuccess = 0, ExitFailed = 1, ExitUsage = 2 };

// What a command gets: its own arguments (after its name), the streams and
// the global options.
struct CommandContext {
    std::vector<std::string> Args;
    std::ostream& Out;
    std::ostream& Err;
    std::optional<std::filesystem::path> GameDirOverride; // --game-dir
    std::string Usage;                                    // this command's usage line
};

// Reports a usage problem of a command ("pellisca-cli: <message>" and its
// usage line) and gives ExitUsage.
int UsageError(CommandContext& context, const std::string& message);

// Takes the flag out of the arguments; true when it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);
// ExitUsage for any argument left over, else ExitSuccess.
int RejectRemaining(CommandContext& context, const std::vector<std::string>& args);

} // namespace pellisca::cli
