#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellisca {

// The home folder: what the program calls its own folder (model files,
// CustomModels, the settings file, relative paths). --home, else
// PELLISCA_HOME, else the executable's folder; for an installed program
// (UserHome.h) the user's data folder, filled on the first start.
class HomeFolder {
public:
    // argv0 locates the executable; homeOption is the --home value when given.
    // Throws PelliscaError when an installed program's home cannot be made.
    static void Initialise(const char* argv0, std::optional<std::filesystem::path> homeOption);
    static void Set(const std::filesystem::path& folder); // tests
    static const std::filesystem::path& Get();

private:
    static std::filesystem::path folder_;
};

// Stored paths accept both '\' and '/'. A path is absolute when it starts with
// '/' or a drive letter ("C:\", "c:/").
bool IsAbsoluteStoredPath(std::string_view stored);
// Stored text with every '\' turned into '/'.
std::string NormaliseSeparators(std::string_view stored);
// A stored path made usable: relative ones are resolved against the home
// folder, then looked up case-insensitively (FindExistingPath); when no such
// file exists, the plain joined path is returned.
std::filesystem::path ResolveStoredPath(std::string_view stored);
// The text to store for a path: relative to the home folder ('/' separators)
// when it lies under it (compared without letter case), else absolute.
std::string ToStoredPath(const std::filesystem::path& path);

// The existing file or folder whose path matches without regard to letter
// case, component by component, when the exact path does not exist.
std::optional<std::filesystem::path> FindExistingPath(const std::filesystem::path& path);

// "Foo.plke" -> ".plke"; lowercased extension of a stored or real path.
std::string LowerExtension(std::string_view path);

} // namespace pellisca
