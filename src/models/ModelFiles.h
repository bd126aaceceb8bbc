#pragma once

#include <filesystem>
#include <vector>

namespace pellisca {

// True for ".plke" (plain) and ".plkez" (packed) in any letter case.
bool IsModelFileName(const std::filesystem::path& file);
bool IsPackedModelFileName(const std::filesystem::path& file);

// Appends every model file of the folder, entries in name order; with
// recursive, every subfolder is searched where it comes in that order, depth
// first. Links to folders are not followed, so a loop cannot hang the search.
void FindModelFiles(const std::filesystem::path& folder, bool recursive,
                    std::vector<std::filesystem::path>& list);

} // namespace pellisca
