/*
 * Carries out the skin dialog's commands on the project tree. Each change alters the tree first,
 * sorts it where a caption is new, marks the project modified and calls the refresh hooks last, so
 * that they see the finished state.
 */
#include "project/SkinCommands.h"

#include "project/TextureNaming.h"

namespace pellisca {

bool CanAddSkin(const Project& project) {
    return !(project.Model().JustOneSkin && project.Root().HasChildren());
}

ProjectNode& NewSkin(Project& project, const SkinDialogFields& typed) {
    const std::string description = typed.Description.empty() ? "NewSkin" : typed.Description;
    // Gets the description after the default went in, so with both fields empty FormSkinCode still
    // sees "NewSkin".
    const std::string code = FormSkinCode(typed.Code, description);
    ProjectNode& skin = project.AddSkin(code, description);
    project.Root().SortChildren(false);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    // Comes after the list refresh, so the preview's list can hold the new skin before it is
    // selected.
    project.Refresh().SkinAdded(project, skin);
    return skin;
}

SkinDialogFields SkinFields(const ProjectNode& skin) {
    return {skin.SkinDescription(), skin.SkinCode()};
}

void EditSkin(Project& project, ProjectNode& skin, const SkinDialogFields& typed) {
    // An empty description is stored as it is, unlike in NewSkin.
    skin.SetSkin(FormSkinCode(typed.Code, typed.Description), typed.Description);
    project.Root().SortChildren(false);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
}

void DeleteSkin(Project& project, ProjectNode& skin) {
    // Destroys skin, so neither this method nor the caller may use it afterwards.
    project.Root().RemoveChild(skin);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    project.Refresh().TexturesChanged(project);
}

} // namespace pellisca
