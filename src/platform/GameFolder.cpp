/*
 * Works out where the game is installed and tells whether a folder looks like the game's.
 * FindGameFolder prefers the setting; without one, FolderFromRegistry takes the open command from
 * Wine's system.reg, cuts the folder out of it and maps that to a local path. Each step on that
 * way returns nullopt when it cannot go on, and the default folder then applies. Windows builds
 * hand the search to FindWindowsGameFolder instead. The folder found may not exist, so
 * GameFolderProblem is the separate check for that.
 */
#include "platform/GameFolder.h"

#include "platform/AtomicFile.h"
#include "platform/GameFolderRegistry.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <cstdlib>
#include <sstream>

namespace pellisca {

namespace {

constexpr const char* UnrealCommandKey = "Software\\Classes\\unreal\\Shell\\open\\command";
constexpr const char* DefaultGameFolder = "C:\\UnrealTournament";

// Returns -1 for anything but a hex digit, which is how ReadQuoted sees the end of an \x escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A quoted value of a Wine registry file starting at text[at] == '"', with
// its escapes undone; nullopt when the closing quote is missing.
std::optional<std::string> ReadQuoted(std::string_view text, std::size_t at) {
    std::string out;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            return out;
        }
        // A backslash that ends the text has nothing to escape and is kept as a plain character.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char e = text[++i];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '0':
            out += '\0';
            break;
        case 'x': {
            int value = 0, digits = 0;
            // Takes at most four digits and stops early at the first character that is not one:
            // \x41 followed by "g" gives 65, the letter A. A value that does not fit one byte,
            // such as \x20ac (8364), becomes "?".
            while (digits < 4 && i + 1 < text.size() && HexValue(text[i + 1]) >= 0) {
                value = value * 16 + HexValue(text[++i]);
                ++digits;
            }
            out += value < 256 ? static_cast<char>(value) : '?';
            break;
        }
        default:
            out += e; // \\ and \" and anything else: the character itself
            break;
        }
    }
    return std::nullopt;
}

// "[Software\\Classes\\...] 1234" -> "Software\Classes\..."
std::optional<std::string> KeyOfHeader(std::string_view line) {
    if (line.empty() || line[0] != '[') {
        return std::nullopt;
    }
    const auto close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string key;
    const std::string_view raw = line.substr(1, close - 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Skips the first of two backslashes and adds the second; a single one is kept as it
        // stands.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\') {
            ++i;
        }
        key += raw[i];
    }
    return key;
}

bool HasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// Removes one separator at most, and leaves a text of one character alone so that the root "/"
// survives.
std::string WithoutTrailingSeparator(std::string text) {
    if (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) {
        text.pop_back();
    }
    return text;
}

// The folder in front of "\System\" of the game's open command, mapped into the prefix.
std::optional<std::filesystem::path> FolderFromRegistry(const std::filesystem::path& prefix) {
    std::string text;
    try {
        const auto bytes = ReadFileBytes(prefix / "system.reg", 512u << 20);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return std::nullopt; // no prefix, no registry: the default applies
    }
    std::optional<std::string> command = ReadWineUnrealCommand(text);
    if (!command) {
        return std::nullopt;
    }
    const std::optional<std::string> folder = GameFolderOfCommand(*command);
    if (!folder) {
        return std::nullopt;
    }
    return MapWinePath(prefix, *folder);
}

} // namespace

std::optional<std::string> GameFolderOfCommand(const std::string& command) {
    std::string value = Trim(command);
    if (!value.empty() && value[0] == '"') {
        value.erase(0, 1);
    }
    // The search runs on a lower-case copy but the cut is made in the original, which keeps the
    // folder's own spelling; this relies on ToLower keeping the length. With
    // "C:\UnrealTournament\System\UnrealTournament.exe" the match is at 19, and the first 19
    // characters are the folder. A match at 0 has no folder in front of it and is refused.
    const std::string lower = ToLower(value);
    const auto cut = lower.find("\\system\\");
    if (cut == std::string::npos || cut == 0) {
        return std::nullopt;
    }
    return WithoutTrailingSeparator(value.substr(0, cut));
}

const char* GameFolderSourceName(GameFolderSource source) {
    switch (source) {
    case GameFolderSource::Setting:
        return "setting";
    case GameFolderSource::WineRegistry:
        return "wine registry";
    case GameFolderSource::Registry:
        return "registry";
    case GameFolderSource::Default:
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        break;
    }
    return "default";
}

std::optional<std::string> ReadWineUnrealCommand(const std::string& systemRegText) {
    std::istringstream in(systemRegText);
    std::string line;
    // True while the lines read belong to the wanted key; each header line sets it anew.
    bool inKey = false;
    while (std::getline(in, line)) {
        // std::getline removes only the line feed, so a file with CRLF endings would leave a
        // carriage return on each line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '[') {
            if (inKey) {
                return std::nullopt; // the key ended without a default value
            }
            const auto key = KeyOfHeader(line);
            inKey = key && SameText(*key, UnrealCommandKey);
            continue;
        }
        // In Wine's registry files "@=" marks a key's default value; named values and other lines
        // of the key are passed over.
        if (!inKey || line.rfind("@=", 0) != 0) {
            continue;
        }
        // The opening quote is expected right after "@=", at 2, or after "str(2):", at 9.
        std::size_t at = 2;
        if (line.compare(at, 7, "str(2):") == 0) {
            at += 7; // an expandable string
        }
        if (at >= line.size() || line[at] != '"') {
            return std::nullopt; // not a string value
        }
        return ReadQuoted(line, at);
    }
    return std::nullopt;
}

// Picks a base folder for the drive, then appends the rest of the path name by name. Without a
// drive letter, or for a drive other than C: that dosdevices does not hold, there is no answer.
std::optional<std::filesystem::path> MapWinePath(const std::filesystem::path& prefix,
                                                 const std::string& windowsPath) {
    if (!HasDriveLetter(windowsPath)) {
        return std::nullopt;
    }
    const char drive = static_cast<char>(ToLower(windowsPath.substr(0, 1))[0]);
    const std::filesystem::path devices = prefix / "dosdevices";
    const std::filesystem::path link = devices / (std::string(1, drive) + ":");
    std::error_code ec;
    std::filesystem::path base;
    if (std::filesystem::is_symlink(link, ec)) {
        const auto target = std::filesystem::read_symlink(link, ec);
        // A relative link target counts from dosdevices, not from the working directory:
        // "../drive_c" becomes drive_c in the prefix. If the link cannot be read, its own path
        // serves as the base.
        base = ec ? link : (target.is_absolute() ? target : (devices / target).lexically_normal());
    } else if (std::filesystem::is_directory(link, ec)) {
        base = link;
    } else if (drive == 'c') {
        base = prefix / "drive_c";
    } else {
        return std::nullopt;
    }
    std::filesystem::path out = base;
    std::string part;
    // Starts at 2, behind the drive and colon, and runs one step past the end so that the last
    // name is added too. Empty names are dropped, so doubled separators do no harm, and no name
    // starts with a separator, which would make the path operator discard the base.
    for (std::size_t i = 2; i <= windowsPath.size(); ++i) {
        if (i == windowsPath.size() || windowsPath[i] == '\\' || windowsPath[i] == '/') {
            if (!part.empty()) {
                out /= part;
            }
            part.clear();
        } else {
            part += windowsPath[i];
        }
    }
    // On a disk that minds letter case the names may be spelled differently from the Windows path,
    // so the existing spelling wins. A path that is not there is returned as built; callers that
    // need a real folder must check.
    if (auto existing = FindExistingPath(out)) {
        return *existing;
    }
    return out;
}

std::filesystem::path WinePrefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    // An empty WINEPREFIX counts as unset. Without HOME the result is the relative path ".wine".
    if (prefix != nullptr && *prefix != '\0') {
        return prefix;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".wine";
}

GameFolder FindGameFolder(const std::string& settingValue) {
    const std::string setting = WithoutTrailingSeparator(Trim(settingValue));
#ifdef _WIN32
    if (!setting.empty()) {
        return {setting, GameFolderSource::Setting};
    }
    return FindWindowsGameFolder();
#endif
    if (!setting.empty()) {
        GameFolder folder{setting, GameFolderSource::Setting};
        if (HasDriveLetter(setting)) {
            // A folder written on Windows: inside the prefix when it is there.
            std::error_code ec;
            const auto mapped = MapWinePath(WinePrefix(), setting);
            // The mapped path replaces the setting only when it is a folder; otherwise the text
            // stays as the user wrote it, and messages can show it. The source is Setting in both
            // cases.
            if (mapped && std::filesystem::is_directory(*mapped, ec)) {
                folder.Folder = *mapped;
            }
        }
        return folder;
    }
    const std::filesystem::path prefix = WinePrefix();
    if (auto fromRegistry = FolderFromRegistry(prefix)) {
        return {*fromRegistry, GameFolderSource::WineRegistry};
    }
    return {
        MapWinePath(prefix, DefaultGameFolder).value_or(prefix / "drive_c" / "UnrealTournament"),
        GameFolderSource::Default};
}

const char* const GameFolderHint =
    "Choose the game folder with File > \"Game Folder...\" in the desktop program, or set "
    "UnrealTournamentDirectory in pellisca.ini.";

// Reports the first problem met. The error_code forms keep a failing disk query from throwing; it
// counts as a missing folder.
std::optional<std::string> GameFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return "The folder does not exist: " + folder.string();
    }
    for (const char* name : {"System", "Textures"}) {
        // Looks the name up without regard to letter case, so a folder "textures" passes for
        // "Textures".
        const auto found = FindExistingPath(folder / name);
        if (!found || !std::filesystem::is_directory(*found, error)) {
            return "The folder " + folder.string() + " has no " + name +
                   " folder: it is not the game's folder.";
        }
    }
    return std::nullopt;
}

} // namespace pellisca
