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

// The description a new skin gets: the typed one, "NewSkin" when empty.
std::string NewSkinDescription(const std::string& typed);
// Why the dialog's fields give no skin code (SkinCodeRefusal); empty when
// they do. The description is the one the skin gets.
std::string SkinDialogRefusal(const SkinDialogFields& typed);

// New skin: the description typed ("NewSkin" when empty), the code formed
// from the typed code (FormSkinCode); one section node per model part.
// Throws PelliscaError with the refusal when the fields give no skin code.
ProjectNode& NewSkin(Project& project, const SkinDialogFields& typed);
// The dialog's fields for editing a skin.
SkinDialogFields SkinFields(const ProjectNode& skin);
// Renames a skin; textures keep their identifiers. Throws PelliscaError
// with the refusal when the fields give no skin code; nothing changes then.
void EditSkin(Project& project, ProjectNode& skin, const SkinDialogFields& typed);
// Removes a skin with its sections and textures, without question.
void DeleteSkin(Project& project, ProjectNode& skin);

} // namespace pellisca
