#pragma once

// Which project texture each model section shows for the chosen skin, team
// and face.

#include "models/TModelo.h"
#include "platform/Bitmap.h"
#include "preview/SelectionList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

class Project;
class ProjectNode;
class TObjetoTextura;

// The description of a skin's default texture, and the first item of the
// team and face lists.
inline constexpr const char* DefaultTextureLabel = "< Default >";

// One section's slot of a Draw3D run.
struct TDrawSlot {
    std::string Name = "wire"; // the texture file to load, "wire" or empty
    Bitmap Image;
    bool Masked = false;
    bool Translucent = false;
    bool Talk = false;
    bool Present = false;  // the model has this section
    bool Textured = false; // Image was obtained
    bool Paletted = false; // Image is an 8-bit bitmap used as it came
    // With "High resolution": the DXT1 copy's blocks, Image their decoding.
    std::vector<std::uint8_t> Dxt1;
};

// The texture descriptions a section tries, best first: team and face, the
// team alone, the default team with the face, the plain default.
std::vector<std::string> TextureNamesToTry(const TModeloPart& part, const TSelectionList& teams,
                                           const TSelectionList& faces);

// The texture below section whose description is the first of names that any
// texture has (textures marked Missing left out); nullptr when none has one.
const TObjetoTextura* FindSlotTexture(const ProjectNode& section,
                                      const std::vector<std::string>& names);
// The node of that texture.
const ProjectNode* FindSlotNode(const ProjectNode& section, const std::vector<std::string>& names);

// The skin node chosen in skins (nodes holds each item's node); nullptr
// without a choice or when that skin is no longer in the project.
const ProjectNode* ChosenSkin(Project& project, const TSelectionList& skins,
                              const std::vector<ProjectNode*>& nodes);

} // namespace pellisca
