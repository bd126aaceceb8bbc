/*
 * Carries out the skin dialog's commands on the project tree. Adding and editing check the typed
 * fields before they touch anything, then change the tree, sort the skins, set Modified and only
 * then notify Refresh, so that listeners see the finished order.
 */
#include "project/SkinCommands.h"

#include "platform/Error.h"
#include "project/TextureNaming.h"

namespace pellisca {

bool CanAddSkin(const Project& project) {
    return !(project.Model().JustOneSkin && project.Root().HasChildren());
}

std::string NewSkinDescription(const std::string& typed) {
    return typed.empty() ? "NewSkin" : typed;
}

std::string SkinDialogRefusal(const SkinDialogFields& typed) {
    return SkinCodeRefusal(typed.Code, typed.Description);
}

ProjectNode& NewSkin(Project& project, const SkinDialogFields& typed) {
    // The default goes in before the check, so the refusal and the code are both worked out from
    // "NewSkin" when nothing was typed. EditSkin has no such default.
    const std::string description = NewSkinDescription(typed.Description);
    if (std::string refusal = SkinCodeRefusal(typed.Code, description); !refusal.empty()) {
        throw PelliscaError(refusal);
    }
    const std::string code = FormSkinCode(typed.Code, description);
    ProjectNode& skin = project.AddSkin(code, description);
    project.Root().SortChildren(false);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    project.Refresh().SkinAdded(project, skin);
    return skin;
}

SkinDialogFields SkinFields(const ProjectNode& skin) {
    // Filled by position: Description comes first in the struct, then Code.
    return {skin.SkinDescription(), skin.SkinCode()};
}

void EditSkin(Project& project, ProjectNode& skin, const SkinDialogFields& typed) {
    if (std::string refusal = SkinDialogRefusal(typed); !refusal.empty()) {
        throw PelliscaError(refusal);
    }
    skin.SetSkin(FormSkinCode(typed.Code, typed.Description), typed.Description);
    project.Root().SortChildren(false);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
}

void DeleteSkin(Project& project, ProjectNode& skin) {
    // This destroys the skin, so the reference must not be used afterwards; the notifications get
    // only the project.
    project.Root().RemoveChild(skin);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    project.Refresh().TexturesChanged(project);
}

} // namespace pellisca
