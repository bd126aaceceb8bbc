#pragma once

#include "models/ModelCatalog.h"
#include "platform/Prompt.h"
#include "project/Project.h"

#include <filesystem>
#include <memory>

namespace pellisca {

// Opens a project file. Null when the file names a model the catalog lacks
// (message "The model data of the project is not installed!", caption
// "ERROR"); the caller keeps its previous project then. A texture entry
// whose image file is missing is a texture marked Missing (with its stored
// path written back by the save as it came); entries whose image cannot be
// read are reported one by one, and they and entries naming no file are left
// out of the tree and written back by the save as they came. Throws PelliscaError when the file
// does not exist, cannot be read or is not a project (see ReadProjectFileContents). A file that
// breaks off in the middle loads what it holds, with a warning that it is incomplete. The wait
// window's bar moves per texture entry. The image files are read on threads threads (every core for
// 0); the tree and the messages do not depend on the count.
std::unique_ptr<Project> LoadProject(const std::filesystem::path& file, const ModelCatalog& catalog,
                                     Prompt& prompt, ProjectRefresh* refresh = nullptr,
                                     int threads = 0);

} // namespace pellisca
