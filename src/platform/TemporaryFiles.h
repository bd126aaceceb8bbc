#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellisca {

// The name of a temporary file that is about to replace targetName in its
// folder: ".<targetName>.tmp-<process id>-<12 hex digits>".
std::string TemporaryFileName(std::string_view targetName);

// The process id in a name made by TemporaryFileName; nothing for any other name.
std::optional<long> TemporaryFileOwner(std::string_view name);

// Removes the temporary files of folder whose process is gone: what a
// process killed between naming its temporary file and renaming it left
// behind. Files of running processes and every other file stay; failures
// are ignored.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace pellisca
