#pragma once

#include <filesystem>
#include <string>

namespace pellisca {

// Where the preview looks for a model's mesh package, and its extension.
struct ModelPackagePath {
    std::filesystem::path Folder;
    std::string Extension;
};

// A model of the game: the game folder's "System/"; any other model: the
// home folder. The extension is ".U" in both cases.
ModelPackagePath GetModelPackagePath(bool gameIsUT, const std::filesystem::path& gameFolder);
// The same with the game folder found from the settings file of the home
// folder (FindGameFolder).
ModelPackagePath GetModelPackagePath(bool gameIsUT);

} // namespace pellisca
