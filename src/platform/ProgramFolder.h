#pragma once

#include <filesystem>

namespace pellisca {

// The folder of the running executable; argv0 helps where the system cannot
// tell.
std::filesystem::path ProgramFolder(const char* argv0);

// The home folder of a program started from programFolder when neither
// --home nor PELLISCA_HOME names one: the program's folder, or for an
// installed program the user's own folder, filled on the first start.
// Throws PelliscaError when that folder cannot be made.
std::filesystem::path DefaultHomeFolder(const std::filesystem::path& programFolder);

// Windows only. DefaultHomeFolder given whether programFolder is writable:
// the program's own folder when it is (an unpacked copy), else
// %APPDATA%\Pellisca, filled from the program's folder on the first start.
std::filesystem::path WindowsHomeFolder(const std::filesystem::path& programFolder,
                                        bool programFolderWritable);

} // namespace pellisca
