#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellisca {

// The refusal message for a new project's file name, or nothing when the
// name (without folder and extension) begins with "<prefix>Skins" and has
// something more after it; letter case is ignored.
std::optional<std::string> CheckProjectFileName(const std::filesystem::path& file,
                                                const std::string& prefix);

// The Save As warning for a name that breaks the same rule (a question
// ending in "Save under this name anyway?"), or nothing when the name keeps it.
std::optional<std::string> SaveAsNameWarning(const std::filesystem::path& file,
                                             const std::string& prefix);

} // namespace pellisca
