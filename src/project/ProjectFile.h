#pragma once

#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "project/Project.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

using ModelCatalog = std::vector<std::unique_ptr<TModelo>>;

// The catalog entry whose prefix matches without regard to case (the last
// such entry), or nullptr.
const TModelo* FindModelByPrefix(const ModelCatalog& catalog, const std::string& prefix);

// The refusal message for a new project's file name, or nothing when the
// name (without folder and extension) begins with "<prefix>Skins" and has
// something more after it; letter case is ignored.
std::optional<std::string> CheckProjectFileName(const std::filesystem::path& file,
                                                const std::string& prefix);

// The Save As warning for a name that breaks the same rule (a question
// ending in "Save under this name anyway?"), or nothing when the name keeps it.
std::optional<std::string> SaveAsNameWarning(const std::filesystem::path& file,
                                             const std::string& prefix);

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

// The project file's text for the project as it stands (no question asked).
std::string ProjectFileText(const Project& project);

// Saves the project. With ask, "Save the project?" comes first and No
// stops (result false). Painted textures are offered for saving one by one.
// The file is replaced atomically; it then moves to the end of the
// recent-projects list of settings (when given), which is written.
bool SaveProject(Project& project, Prompt& prompt, bool ask, Settings* settings = nullptr);
// Saves under another name (no question); the root then shows only the
// file name. The prefix rule is the caller's: see SaveAsNameWarning.
void SaveProjectAs(Project& project, const std::filesystem::path& file, Prompt& prompt,
                   Settings* settings = nullptr);
// Before the project is closed or replaced: when modified, "Save the
// project?" with Yes (save), No (go on without saving) and Cancel. False
// for Cancel: the caller keeps everything as it was.
bool SaveIfModified(Project& project, Prompt& prompt, Settings* settings = nullptr);

// Compares every texture file's time with the one it had when loaded:
// deleted files are reported once ("WARNING"), changed ones reloaded. True
// when something changed.
bool CheckTextureFiles(Project& project, Prompt& prompt);
// The timer's work: CheckTextureFiles and, when something changed, the
// textures' refresh. Errors come back as "RefreshTextures: <text>".
bool RefreshTextures(Project& project, Prompt& prompt);

} // namespace pellisca
