#pragma once

#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "project/ProjectTree.h"

#include <optional>
#include <string>

namespace pellisca {

// What the texture dialog holds when the user confirms it.
struct TextureDialogInput {
    std::string BitmapFile; // the image file chosen
    std::string Face;       // the face name as typed
};

// The rules a texture's face name must follow, in order; the message of the
// first one that fails, or nothing. skin is the skin the texture belongs to;
// edited the texture being edited (nullptr for a new one). Textures that
// carry the edited texture's identifier are renamed with it and so are no
// conflict, and a face equal to the typed one (blanks and case aside) is the
// same face in another section, not a second face.
std::optional<std::string> CheckFaceRules(const TModelo& model, const ProjectNode& skin,
                                          const TObjetoTextura* edited,
                                          const TextureDialogInput& input);

// CheckFaceRules; a failure is shown with the caption "ERROR". True when the
// rules pass.
bool ApplyFaceRules(const TModelo& model, const ProjectNode& skin, const TObjetoTextura* edited,
                    const TextureDialogInput& input, Prompt& prompt);

} // namespace pellisca
