/*
 * Validates the face name and image file typed for a texture: CheckFaceRules returns the first
 * broken rule's message, and ApplyFaceRules shows it and reports failure. The cheap input checks
 * run before the walk over the skin's other textures.
 */
#include "project/FaceRules.h"

#include "platform/Strings.h"
#include "project/TextureNaming.h"

namespace pellisca {

std::optional<std::string> CheckFaceRules(const TModelo& model, const ProjectNode& skin,
                                          const TObjetoTextura* edited,
                                          const TextureDialogInput& input) {
    if (input.BitmapFile.empty()) {
        return "Please select a texture file.";
    }
    if (StartsWithText(input.Face, "t_")) {
        return "Faces cannot start with \"T_\".";
    }
    if (!model.FirstFourCheck || input.Face.empty()) {
        return std::nullopt;
    }
    const std::string typedFour = input.Face.substr(0, 4);
    const std::string typedFace = StripSpacesLower(input.Face);
    bool conflict = false;
    ForEachNode(skin, [&](const ProjectNode& node) {
        // Once a conflict is found the remaining nodes are skipped, since a later texture that
        // does not clash would set the flag back to false.
        if (conflict || node.Level() != NodeLevel::Texture) {
            return;
        }
        const TObjetoTextura& texture = node.Texture();
        if (edited && (&texture == edited || texture.Identifier == edited->Identifier)) {
            return;
        }
        std::string face = texture.FaceName();
        if (face.empty() || StripSpacesLower(face) == typedFace) {
            return;
        }
        // With "Marcus" typed, an existing "Marcel" conflicts because both begin with "Marc"; a
        // face shorter than four characters is compared whole.
        conflict = face.substr(0, 4) == typedFour;
    });
    if (conflict) {
        return "There can't be two faces starting with the same first four letters";
    }
    return std::nullopt;
}

bool ApplyFaceRules(const TModelo& model, const ProjectNode& skin, const TObjetoTextura* edited,
                    const TextureDialogInput& input, Prompt& prompt) {
    if (auto message = CheckFaceRules(model, skin, edited, input)) {
        prompt.Message("ERROR", *message, MessageKind::Error);
        return false;
    }
    return true;
}

} // namespace pellisca
