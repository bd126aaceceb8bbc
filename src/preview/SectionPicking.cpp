// A click on the model: the section under the mouse, what it shows, and the
// section selected in the tree tinted on the model.

#include "preview/SlotResolution.h"
#include "preview/TPreview.h"
#include "project/Project.h"
#include "render/ScenePick.h"

namespace pellisca {

int TPreview::SectionAt(int x, int y, int width, int height) const {
    return PickActor(Scene, width, height, static_cast<float>(x), static_cast<float>(y));
}

const ProjectNode* TPreview::NodeShownOn(Project& project, int sectionNumber) const {
    const ProjectNode* skin = ChosenSkin(project, skin_selection, SkinNodes);
    if (!skin || sectionNumber <= 0) {
        return nullptr;
    }
    for (const auto& child : skin->Children()) {
        if (child->Level() != NodeLevel::Section || child->SectionNumber() != sectionNumber) {
            continue;
        }
        const ProjectNode* texture =
            FindSlotNode(*child, TextureNamesToTry(child->Part(), team_selection, face_selection));
        return texture ? texture : child.get();
    }
    return nullptr;
}

void TPreview::ShowHighlight(int sectionNumber) {
    for (int n = 1; n <= TScene::ActorCount; ++n) {
        Scene.Actor(n).Highlighted = HighlightSection && n == sectionNumber;
    }
}

} // namespace pellisca
