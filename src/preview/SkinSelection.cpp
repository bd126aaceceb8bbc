// The skin, team and face lists beside the 3D view.

#include "platform/Error.h"
#include "platform/Strings.h"
#include "preview/SlotResolution.h"
#include "preview/TPreview.h"
#include "project/Project.h"

#include <algorithm>

namespace pellisca {

namespace {

// The skin chosen in the list, taken from the list's own nodes: the lists
// are filled right before their teams and faces.
const ProjectNode* ListedSkin(const TSelectionList& skins, const std::vector<ProjectNode*>& nodes) {
    // LoadSkins fills the list and the nodes in step, so one index serves both; the second test
    // keeps it within the nodes as well.
    if (!skins.HasSelection() || skins.Selected >= static_cast<int>(nodes.size())) {
        return nullptr;
    }
    return nodes[static_cast<std::size_t>(skins.Selected)];
}

// Visits the textures two levels down, section by section in tree order, which is also the order
// the teams and faces are listed in.
template <typename Visit> void ForEachSkinTexture(const ProjectNode& skin, Visit visit) {
    for (const auto& section : skin.Children()) {
        for (const auto& texture : section->Children()) {
            if (texture->Level() == NodeLevel::Texture) {
                visit(*texture);
            }
        }
    }
}

// Compares with SameText, whereas LoadFaces looks for an equal string.
bool ContainsText(const TSelectionList& list, const std::string& text) {
    return std::any_of(list.Items.begin(), list.Items.end(),
                       [&](const std::string& item) { return SameText(item, text); });
}

// An index outside the list means no choice: 5 in a list of three gives -1.
void SelectIndex(TSelectionList& list, int index) {
    list.Selected = index >= 0 && index < list.Count() ? index : -1;
}

void SelectFirst(TSelectionList& list) {
    list.Selected = list.Count() > 0 ? 0 : -1;
}

} // namespace

// Adds each caption together with its node, so that both have the same index. The first skin must
// be chosen before LoadTeams and LoadFaces run, because they read the chosen skin. SkinNodes holds
// plain pointers and does not keep the nodes alive.
void TPreview::LoadSkins(Project& project) {
    try {
        skin_selection.Clear();
        SkinNodes.clear();
        for (ProjectNode* skin : Skins(project)) {
            skin_selection.Add(skin->Caption());
            SkinNodes.push_back(skin);
        }
        SelectFirst(skin_selection);
        LoadTeams();
        LoadFaces();
    } catch (...) {
        RethrowWithContext("LoadSkins");
    }
}

void TPreview::LoadTeams() {
    try {
        team_selection.Clear();
        const ProjectNode* skin = ListedSkin(skin_selection, SkinNodes);
        if (skin) {
            // The default label is added first, so SelectFirst chooses it. Without a skin the list
            // stays empty and nothing is chosen.
            team_selection.Add(DefaultTextureLabel);
            ForEachSkinTexture(*skin, [&](const ProjectNode& texture) {
                const std::string caption = texture.Caption();
                if (caption.find(" Team>") == std::string::npos) {
                    return;
                }
                // Keeps the caption up to and including its first '>': "<Red Team> Body" gives
                // "<Red Team>". Several sections can have a texture of the same team, hence the
                // test before adding.
                const std::string team = caption.substr(0, caption.find('>') + 1);
                if (!ContainsText(team_selection, team)) {
                    team_selection.Add(team);
                }
            });
        }
        SelectFirst(team_selection);
    } catch (...) {
        RethrowWithContext("LoadTeams");
    }
}

void TPreview::LoadFaces() {
    try {
        face_selection.Clear();
        const ProjectNode* skin = ListedSkin(skin_selection, SkinNodes);
        if (skin) {
            face_selection.Add(DefaultTextureLabel);
            ForEachSkinTexture(*skin, [&](const ProjectNode& texture) {
                const std::string face = texture.Texture().FaceName();
                const auto& items = face_selection.Items;
                // Textures without a face name add nothing, and a face found in several sections
                // is listed once.
                if (!face.empty() && std::find(items.begin(), items.end(), face) == items.end()) {
                    face_selection.Add(face);
                }
            });
        }
        SelectFirst(face_selection);
    } catch (...) {
        RethrowWithContext("LoadFaces");
    }
}

void TPreview::SkinSelectionChange(Project& project, int index) {
    try {
        SelectIndex(skin_selection, index);
        // Teams and faces belong to a skin, so both lists are refilled and go back to their first
        // entry before Draw3D reads them.
        LoadTeams();
        LoadFaces();
        Draw3D(project);
    } catch (...) {
        RethrowWithContext("SkinSelectionChange");
    }
}

// The other two lists do not depend on the team, so only the drawing is renewed.
void TPreview::TeamSelectionChange(Project& project, int index) {
    try {
        SelectIndex(team_selection, index);
        Draw3D(project);
    } catch (...) {
        RethrowWithContext("TeamSelectionChange");
    }
}

void TPreview::FaceSelectionChange(Project& project, int index) {
    try {
        SelectIndex(face_selection, index);
        Draw3D(project);
    } catch (...) {
        RethrowWithContext("FaceSelectionChange");
    }
}

void TPreview::EnableMaskingChange(Project& project, bool on) {
    // Set before Draw3D, which hands the flag to DrawSlot for each actor.
    EnableMasking = on;
    Draw3D(project);
}

void TPreview::HighResolutionChange(Project& project, bool on) {
    HighResolution = on;
    Draw3D(project);
}

// Fills the lists again after a change in the project and keeps the choices by text, since indexes
// and nodes may no longer be the same.
void TPreview::RebuildLists(Project& project) {
    // Text() returns copies, which are needed because LoadSkins clears all three lists.
    const std::string skin = skin_selection.Text();
    const std::string team = team_selection.Text();
    const std::string face = face_selection.Text();
    LoadSkins(project);
    skin_selection.SelectText(skin);
    // The teams and faces are those of the skin chosen again, not of the
    // first skin LoadSkins chose.
    LoadTeams();
    LoadFaces();
    // A text that is gone leaves its list without a choice rather than on the first entry. When
    // the skin itself is gone, the teams and faces are empty, and so neither is chosen.
    team_selection.SelectText(team);
    face_selection.SelectText(face);
    // Drawn once at the end, when all three choices are in place; the Load methods do not draw.
    Draw3D(project);
}

} // namespace pellisca
