#pragma once

#include "models/ModelCatalog.h"
#include "platform/Prompt.h"
#include "project/Project.h"

#include <filesystem>
#include <memory>

namespace pellisca {

// Opens a project file. Null when the file names a model the catalog lacks
// (message "The model data of the project is not installed!", caption
// "ERROR"); the caller keeps its previous project then. Texture entries
// whose image is missing are left out of the tree silently, those whose
// image cannot be read are reported one by one; both are kept and written
// back by the save. Throws PelliscaError when the file does not exist,
// cannot be read or is not a project (see ReadProjectFileContents). A file
// that breaks off in the middle loads what it holds, with a warning that it
// is incomplete. The wait window's bar moves per texture entry. The image
// files are read on threads threads (every core for 0); the tree and the
// messages do not depend on the count.
std::unique_ptr<Project> LoadProject(const std::filesystem::path& file, const ModelCatalog& catalog,
                                     Prompt& prompt, ProjectRefresh* refresh = nullptr,
                                     int threads = 0);

} // namespace pellisca
