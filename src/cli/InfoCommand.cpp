/*
 * Reports which folders and settings file the program works with, as text or JSON. The game folder
 * comes from the command line if given there, else from a search that starts with the configured
 * directory; both output forms then print the same values. A missing game folder is reported but
 * still counts as success.
 */
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "platform/GameFolder.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace pellisca::cli {

// info [--json]: the home folder, the settings file and the game folder with
// where it came from ("command line" for --game-dir), and a note when that
// folder does not exist.
int RunInfoCommand(CommandContext& context) {
    // Works on a copy, so taking the flag out leaves the context's own arguments alone.
    auto args = context.Args;
    bool json = TakeFlag(args, "--json");
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    // Needed even when the command line names the game folder, because the path of the settings
    // file is printed in both cases.
    Settings settings(Settings::DefaultFile());
    std::filesystem::path gameDir;
    std::string source;
    if (context.GameDirOverride) {
        gameDir = *context.GameDirOverride;
        source = "command line";
    } else {
        auto game = FindGameFolder(settings.UnrealTournamentDirectory());
        gameDir = game.Folder;
        source = GameFolderSourceName(game.Source);
    }
    std::error_code error;
    // The overload with an error code does not throw. A path that cannot be examined, or that is a
    // plain file, counts as not existing.
    const bool gameDirExists = std::filesystem::is_directory(gameDir, error);
    if (json) {
        nlohmann::ordered_json info;
        info["Home"] = HomeFolder::Get().string();
        info["SettingsFile"] = settings.File().string();
        info["GameDir"] = gameDir.string();
        info["GameDirSource"] = source;
        info["GameDirExists"] = gameDirExists;
        context.Out << info.dump(2) << "\n";
    } else {
        context.Out << "Home: " << HomeFolder::Get().string() << "\n"
                    << "Settings file: " << settings.File().string() << "\n"
                    << "Game folder: " << gameDir.string() << " (" << source << ")\n";
        if (!gameDirExists) {
            context.Out << "The game folder does not exist: " << gameDir.string() << "\n";
        }
    }
    return ExitSuccess;
}

} // namespace pellisca::cli
