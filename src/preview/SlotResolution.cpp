/*
 * Resolves the chosen skin, team and face to project nodes. TextureNamesToTry turns team and face
 * into descriptions, best first; FindSlotNode searches a section with them, and FindSlotTexture
 * returns the texture of the node it finds. ChosenSkin maps the skin list's selected item to its
 * node.
 */
#include "preview/SlotResolution.h"

#include "project/Project.h"

#include <algorithm>

namespace pellisca {

std::vector<std::string> TextureNamesToTry(const TModeloPart& part, const TSelectionList& teams,
                                           const TSelectionList& faces) {
    using namespace SectionFlag;
    // Item 0 of both lists is the default entry, so only an index above 0 counts as a choice.
    const bool faceChosen = faces.HasSelection() && faces.Selected > 0;
    const bool teamChosen = teams.HasSelection() && teams.Selected > 0;
    // With both flags set, team "Red" and face "Jo" give "RedJo", "Red", "< Default >Jo", "<
    // Default >".
    std::vector<std::string> names;
    if (part.Has(Team) && part.Has(Face) && teams.HasSelection() && faceChosen) {
        names.push_back(teams.Text() + faces.Text());
    }
    if (part.Has(Team) && teamChosen) {
        names.push_back(teams.Text());
    }
    if (part.Has(Face) && faceChosen) {
        names.push_back(DefaultTextureLabel + faces.Text());
    }
    names.push_back(DefaultTextureLabel);
    return names;
}

const ProjectNode* FindSlotNode(const ProjectNode& section, const std::vector<std::string>& names) {
    // Matched on the description itself rather than the caption cut at its
    // first " (": a face typed with brackets ("Jo (old)") is still found.
    for (const auto& name : names) {
        // The names form the outer loop so that a better name wins over a child that comes earlier
        // in the tree.
        for (const auto& child : section.Children()) {
            // A texture whose file is missing has nothing to show.
            if (child->Level() == NodeLevel::Texture && !child->Texture().Missing &&
                child->Texture().Description == name) {
                return child.get();
            }
        }
    }
    return nullptr;
}

const TObjetoTextura* FindSlotTexture(const ProjectNode& section,
                                      const std::vector<std::string>& names) {
    const ProjectNode* node = FindSlotNode(section, names);
    return node ? &node->Texture() : nullptr;
}

const ProjectNode* ChosenSkin(Project& project, const TSelectionList& skins,
                              const std::vector<ProjectNode*>& nodes) {
    if (!skins.HasSelection() || skins.Selected >= static_cast<int>(nodes.size())) {
        return nullptr;
    }
    // nodes may still list a skin that was deleted, so the pointer is only compared with the live
    // skins, not read.
    const ProjectNode* chosen = nodes[static_cast<std::size_t>(skins.Selected)];
    const auto live = Skins(project);
    return std::find(live.begin(), live.end(), chosen) != live.end() ? chosen : nullptr;
}

} // namespace pellisca
