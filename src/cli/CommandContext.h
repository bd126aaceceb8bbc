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

} // namespace pellisca::cli
