/*
 * Finds the game folder on Windows from the registry, or else from a list of usual install
 * locations. ReadRegistryUnrealCommand returns the open command as UTF-8, the form
 * GameFolderOfCommand takes, and FindWindowsGameFolder turns the folder cut from it back into a
 * path. A folder from the registry is returned without a look at the disk, while a listed location
 * must pass GameFolderProblem.
 */
#include "platform/GameFolderRegistry.h"

#include <cwchar>
#include <filesystem>
#include <vector>
#include <windows.h>

namespace pellisca {

namespace {

std::string Utf8(const std::wstring& wide) {
    const std::filesystem::path path(wide);
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// An unset variable gives an empty text, which the caller skips.
std::wstring Environment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value != nullptr ? value : L"";
}

// The default value of the key (an expandable one expanded); nullopt when it
// is missing or not a string.
std::optional<std::wstring> DefaultValue(HKEY root, const wchar_t* key) {
    DWORD bytes = 0;
    // The first call asks only for the size. RRF_RT_REG_SZ also lets an expandable string through,
    // since RegGetValueW expands it and then treats it as a plain one.
    if (::RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes == 0) {
        return std::nullopt;
    }
    // Leaves room for one more character than reported: 40 bytes give 21. If the value has
    // outgrown that by the second call, the call fails and the result is nullopt.
    std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value.data());
}

} // namespace

// The user's classes first, then the machine's: the merged view Windows calls
// HKEY_CLASSES_ROOT, read in its two parts (Wine merges only the machine's).
std::optional<std::string> ReadRegistryUnrealCommand() {
    const wchar_t* const key = L"Software\\Classes\\unreal\\Shell\\open\\command";
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        if (const auto value = DefaultValue(root, key)) {
            return Utf8(*value);
        }
    }
    return std::nullopt;
}

GameFolder FindWindowsGameFolder() {
    if (const auto command = ReadRegistryUnrealCommand()) {
        if (const auto folder = GameFolderOfCommand(*command)) {
            // The u8string makes the path read the bytes as UTF-8; from a plain std::string
            // Windows would take them in the ANSI code page.
            return {std::filesystem::path(std::u8string(folder->begin(), folder->end())),
                    GameFolderSource::Registry};
        }
    }
    const std::wstring programs = Environment(L"ProgramFiles(x86)");
    const std::wstring programs64 = Environment(L"ProgramFiles");
    std::vector<std::filesystem::path> usual = {L"C:\\UnrealTournament"};
    for (const std::wstring& base : {programs, programs64}) {
        if (!base.empty()) {
            usual.push_back(std::filesystem::path(base) / L"Steam" / L"steamapps" / L"common" /
                            L"Unreal Tournament");
            usual.push_back(std::filesystem::path(base) / L"GOG Galaxy" / L"Games" /
                            L"Unreal Tournament");
            usual.push_back(std::filesystem::path(base) / L"GOG.com" / L"Unreal Tournament");
            usual.push_back(std::filesystem::path(base) / L"Unreal Tournament");
        }
    }
    // The order of the list decides when several locations hold the game.
    for (const std::filesystem::path& folder : usual) {
        if (!GameFolderProblem(folder)) {
            return {folder, GameFolderSource::Default};
        }
    }
    // Nothing passed the check, so this folder may not exist.
    return {usual.front(), GameFolderSource::Default};
}

} // namespace pellisca
