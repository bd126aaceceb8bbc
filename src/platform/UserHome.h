#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace pellisca {

// Where an installed program keeps what a home folder starts with.
struct InstalledData {
    std::filesystem::path Data;   // <prefix>/share/pellisca: sample model, mesh, project
    std::filesystem::path Manual; // <prefix>/share/doc/pellisca
    // Which entries of Data a home starts with, when not all: a Windows
    // program's folder also holds the programs, their libraries and plugins.
    std::function<bool(const std::filesystem::directory_entry&)> IsHomeData;
};

// The installation's data when executableFolder is the bin/ of one: no
// CustomModels beside the programs and ../share/pellisca holding them.
// Nothing for a build's bin/ or an unpacked copy, which are home folders.
std::optional<InstalledData> FindInstalledData(const std::filesystem::path& executableFolder);

// $XDG_DATA_HOME/pellisca when that is an absolute path, else
// <home>/.local/share/pellisca with home from $HOME or the user database.
// Throws PelliscaError when no folder can be named.
std::filesystem::path UserHomeFolder(const char* xdgDataHome, const char* home);

// On the first start (home has no CustomModels folder) copies the installed
// sample model, mesh package and sample project into home and the manual
// into home/docs, never replacing a file the home already holds.
// CustomModels is put together under a temporary name and renamed last, so
// a start killed in the middle is redone by the next. Throws PelliscaError.
void FillHomeFolder(const std::filesystem::path& home, const InstalledData& data);

} // namespace pellisca
