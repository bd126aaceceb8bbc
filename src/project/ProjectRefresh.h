#pragma once

namespace pellisca {

class Project;
class ProjectNode;

// What the rest of the program redoes after the project changed. The
// defaults do nothing; the palette generation and the preview plug in here.
class ProjectRefresh {
public:
    virtual ~ProjectRefresh() = default;
    // Textures were added, removed, reloaded or re-labelled: regenerate the
    // palettes and refresh the preview's skins.
    virtual void TexturesChanged(Project&) {}
    // Skins, teams or faces may have changed: refresh the preview's lists,
    // keeping their current choices.
    virtual void PreviewListsChanged(Project&) {}
    // A new skin was made: select it in the preview's skin list.
    virtual void SkinAdded(Project&, const ProjectNode&) {}
    // A project was created or loaded: reload the preview's mesh for the model.
    virtual void ModelChanged(Project&) {}
};

} // namespace pellisca
