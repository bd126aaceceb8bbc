/*
 * Turns the names a caller gives into positions in the preview's lists and applies them through
 * the preview's own change calls. Lookup ignores letter case, and a name that is not found ends in
 * a PelliscaError listing the names there are. The skin goes first, since the team and the face
 * are looked up in the preview's lists as they stand after it. An empty field makes no call, but a
 * frame is shown at the end even for an empty choice.
 */
#include "cli/RenderChoice.h"

#include "platform/Error.h"
#include "platform/Strings.h"
#include "preview/TPreview.h"
#include "project/Project.h"

namespace pellisca::cli {

namespace {

// Index of the item matching text without letter case, or -1.
int FindItem(const TSelectionList& list, const std::string& text) {
    for (int i = 0; i < list.Count(); ++i) {
        if (SameText(list.Items[i], text)) {
            return i;
        }
    }
    return -1;
}

// Joins the items from index `from` on for an error message. Callers pass 1 to leave out a list's
// first entry: "< Default >", "<Red Team>" from 1 gives "<Red Team>", and a list with nothing past
// its first entry gives "none".
std::string Listed(const TSelectionList& list, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < list.Items.size(); ++i) {
        text += (text.empty() ? "" : ", ") + list.Items[i];
    }
    return text.empty() ? "none" : text;
}

// The first node that matches by code, description or list text wins. The result indexes SkinNodes
// but is then used as a position in skin_selection, so the two must keep the same order.
int FindSkin(const TPreview& preview, const std::string& name) {
    for (int i = 0; i < static_cast<int>(preview.SkinNodes.size()); ++i) {
        const ProjectNode* node = preview.SkinNodes[i];
        if (SameText(node->SkinCode(), name) || SameText(node->SkinDescription(), name) ||
            (i < preview.skin_selection.Count() &&
             SameText(preview.skin_selection.Items[i], name))) {
            return i;
        }
    }
    return -1;
}

} // namespace

std::optional<std::string> TeamLabel(const std::string& name) {
    static const char* const Teams[][2] = {{"red", "<Red Team>"},
                                           {"blue", "<Blue Team>"},
                                           {"green", "<Green Team>"},
                                           {"gold", "<Gold Team>"}};
    for (const auto& team : Teams) {
        if (SameText(name, team[0])) {
            return std::string(team[1]);
        }
    }
    return std::nullopt;
}

// Team 0 makes no team call: the preview keeps whatever team the skin change left. Neither index
// is checked here.
void ChooseSkinAndTeam(Project& project, TPreview& preview, int skin, int team) {
    preview.SkinSelectionChange(project, skin);
    if (team > 0) {
        preview.TeamSelectionChange(project, team);
    }
}

void UseHighResolution(Project& project, TPreview& preview) {
    // Tested before the preview is touched, so a refusal leaves it as it was.
    if (project.Options.HighResolution != HighResolutionCopy::Dxt1) {
        throw PelliscaError("The project makes no high-resolution copies: set "
                            "\"High-resolution copy\" to DXT1 (HighResolution=DXT1)");
    }
    preview.HighResolutionChange(project, true);
}

// A throw partway leaves the earlier choices applied: an unknown face is found only after the skin
// and team have changed.
void ApplyRenderChoice(const RenderChoice& choice, Project& project, TPreview& preview) {
    if (choice.Skin) {
        const int skin = FindSkin(preview, *choice.Skin);
        if (skin < 0) {
            throw PelliscaError("The project has no skin " + *choice.Skin +
                                " (skins: " + Listed(preview.skin_selection, 0) + ")");
        }
        preview.SkinSelectionChange(project, skin);
    }
    if (choice.Team) {
        const std::optional<std::string> label = TeamLabel(*choice.Team);
        if (!label) {
            throw PelliscaError("Unknown team " + *choice.Team + " (red, blue, green or gold)");
        }
        // The team list is searched for the label, not the colour word: "red" is looked up as
        // "<Red Team>". A known team can still be missing from this skin's list.
        const int team = FindItem(preview.team_selection, *label);
        if (team < 0) {
            throw PelliscaError("The skin " + preview.skin_selection.Text() + " has no " + *label +
                                " textures (teams: " + Listed(preview.team_selection, 1) + ")");
        }
        preview.TeamSelectionChange(project, team);
    }
    if (choice.Face) {
        const int face = FindItem(preview.face_selection, *choice.Face);
        if (face < 0) {
            throw PelliscaError("The skin " + preview.skin_selection.Text() + " has no face " +
                                *choice.Face + " (faces: " + Listed(preview.face_selection, 1) +
                                ")");
        }
        preview.FaceSelectionChange(project, face);
    }
    if (choice.NoMasking) {
        preview.EnableMaskingChange(project, false);
    }
    if (choice.HighResolution) {
        UseHighResolution(project, preview);
    }
    if (choice.Preset) {
        const int preset = FindItem(preview.presets, *choice.Preset);
        if (preset < 0) {
            throw PelliscaError("The model has no camera preset " + *choice.Preset +
                                " (presets: " + Listed(preview.presets, 0) + ")");
        }
        // The list's Selected is set by hand here, so that it agrees with the index given to
        // ApplyPreset.
        preview.presets.Selected = preset;
        preview.ApplyPreset(project.Model(), preset);
    }
    if (choice.Anim) {
        const int anim = FindItem(preview.animseq_selection, *choice.Anim);
        if (anim < 0) {
            throw PelliscaError("The mesh has no animation " + *choice.Anim +
                                " (animations: " + Listed(preview.animseq_selection, 1) + ")");
        }
        preview.animseq_selection.Selected = anim;
        preview.AnimationChoice(anim);
    }
    // A still picture: the chosen animation's frame, or the default one.
    preview.ShowFrame(choice.Frame.value_or(0));
}

} // namespace pellisca::cli
