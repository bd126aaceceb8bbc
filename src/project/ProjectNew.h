#pragma once

#include "models/ModelCatalog.h"
#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "project/Project.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pellisca {

// The catalog entry whose prefix matches without regard to case (the last
// such entry), or nullptr.
const TModelo* FindModelByPrefix(const ModelCatalog& catalog, const std::string& prefix);

// A new, empty project for the model, not yet written to disk. A file name
// that breaks the prefix rule is refused with its message (caption
// "Creating"): the result is then null. The refresh (may be null) is set on
// the project and told that the model changed.
std::unique_ptr<Project> NewProject(const std::filesystem::path& file, const TModelo& model,
                                    Prompt& prompt, ProjectRefresh* refresh = nullptr);
// The same with the model chosen by prefix; null with the message "The
// model data of the project is not installed!" when the catalog lacks it.
std::unique_ptr<Project> NewProject(const std::filesystem::path& file, const std::string& prefix,
                                    const ModelCatalog& catalog, Prompt& prompt,
                                    ProjectRefresh* refresh = nullptr);

} // namespace pellisca
