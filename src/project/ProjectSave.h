#pragma once

#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "project/Project.h"

#include <filesystem>
#include <string>

namespace pellisca {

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

} // namespace pellisca
