#pragma once

#include "writers/UmodOptions.h"

#include <filesystem>

namespace pellisca {

// Writes <project path without extension>.umod from the package file (.utx)
// and the package definition file (.int) beside the project, plus the
// options' read-me and bitmap when set. Every input is read before anything
// is written; the archive replaces an existing one only when complete.
// Throws PelliscaError naming the file or field at fault.
void WriteUmod(const std::filesystem::path& projectFile, const TUmodOptions& options);

} // namespace pellisca
