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

} // namespace pellisca
