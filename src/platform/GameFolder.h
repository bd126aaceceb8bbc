#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellisca {

enum class GameFolderSource { Setting, WineRegistry, Registry, Default };

struct GameFolder {
    std::filesystem::path Folder; // no trailing separator
    GameFolderSource Source = GameFolderSource::Default;
};

// "setting", "wine registry", "registry" (Windows), "default"
const char* GameFolderSourceName(GameFolderSource source);

// The game's "\unreal\Shell\open\command" default value from a Wine prefix's
// system.reg text (HKEY_LOCAL_MACHINE\Software\Classes), unescaped; nullopt
// when the key or value is missing.
std::optional<std::string> ReadWineUnrealCommand(const std::string& systemRegText);
// The folder in front of "\System\" of the game's open command
// ("\"C:\UnrealTournament\System\UnrealTournament.exe\" \"%1\""), without a trailing
// separator; nullopt when the command names no System folder.
std::optional<std::string> GameFolderOfCommand(const std::string& command);
// A Windows path of the prefix ("C:\UnrealTournament") as a local path: the
// drive's dosdevices link when present, drive_c for C: otherwise.
std::optional<std::filesystem::path> MapWinePath(const std::filesystem::path& prefix,
                                                 const std::string& windowsPath);
// The Wine prefix: $WINEPREFIX, else ~/.wine.
std::filesystem::path WinePrefix();

// The game folder: the UnrealTournamentDirectory setting with one trailing
// separator removed; else the folder in front of "\System\" of the registry
// command, mapped into the Wine prefix; else the default "C:\UnrealTournament"
// mapped the same way.
GameFolder FindGameFolder(const std::string& settingValue);

// Why a folder is not the game's folder (it must hold System and Textures, in
// any letter case); nullopt when it is.
std::optional<std::string> GameFolderProblem(const std::filesystem::path& folder);

// Where the user sets the game folder, for messages about a missing one.
extern const char* const GameFolderHint;

} // namespace pellisca
