#pragma once

#include "project/Project.h"

#include <string>

namespace pellisca {

// What the skin dialog shows and returns.
struct SkinDialogFields {
    std::string Description;
    std::string Code;
};

// False when the model allows just one skin and the project has one.
bool CanAddSkin(const Project& project);

// New skin: the description typed ("NewSkin" when empty), the code formed
// from the typed code (FormSkinCode); one section node per model part.
ProjectNode& NewSkin(Project& project, const SkinDialogFields& typed);
// The dialog's fields for editing a skin.
SkinDialogFields SkinFields(const ProjectNode& skin);
// Renames a skin; textures keep their identifiers.
void EditSkin(Project& project, ProjectNode& skin, const SkinDialogFields& typed);
// Removes a skin with its sections and textures, without question.
void DeleteSkin(Project& project, ProjectNode& skin);

} // namespace pellisca
